// The edit grid's property table. One row per property that ctlEditGrid
// forwards from its inner grid or keeps itself, in the order the saved
// settings are read back when the window holding the grid is created. The
// forwarded accessors, the settings reader and the settings writer are all
// expanded from these rows, so a property is added, renamed or given another
// default here and nowhere else.
//
// Kinds of row, each a macro the user of the table supplies:
//   LOOK(Access, Type, Name, member, readDefault, writeDefault)
//       a display value kept in GridLook::member.
//   MODEL(Access, Type, Name, readDefault, writeDefault)
//       a value of the cells' model, under the same name there.
//   MODEL_AT(Type, Name, Setter, readDefault, writeDefault)
//       an indexed value of the model, Name(index) and Setter(index, value);
//       only element 0 is saved, under the name followed by "0".
//   OWN(Type, Name, readDefault, writeDefault)
//       a property ctlEditGrid defines itself (widget state, the orientation).
//   OWN_AT(Type, Name, Setter, readDefault, writeDefault)
//       an indexed property ctlEditGrid defines itself; element 0 is saved.
// Access is RW, or R for a property that has no setter (the saved setting is
// still applied when it is read). A setting equal to its write default is not
// stored; a missing one is read as the read default. NotRead and NotWritten
// mark a setting that is never read back or never stored; ContainerFont is the
// font of the window that holds the grid. The defaults are expressions in the
// GridColors namespace.
#pragma once

#define BDC_EDIT_GRID_PROPERTIES(LOOK, MODEL, MODEL_AT, OWN, OWN_AT)                                         \
    LOOK(RW, OleColor, ForeColor, foreColor, WindowText, WindowText)                                         \
    /* Left out only when it equals what reading assumes, so every colour comes back as stored. */           \
    LOOK(RW, OleColor, BackColor, backColor, HighlightText, HighlightText)                                   \
    OWN(bool, Enabled, true, true)                                                                           \
    OWN(QFont, Font, ContainerFont, ContainerFont)                                                           \
    LOOK(R, int, BorderStyle, borderStyle, 1, 1)                                                             \
    LOOK(RW, bool, WordWrap, wordWrap, false, false)                                                         \
    LOOK(RW, int, WhatsThisHelpID, whatsThisHelpID, 0, 0)                                                    \
    OWN(QString, ToolTipText, QString(), QString())                                                          \
    LOOK(RW, int, TextStyleFixed, textStyleFixed, 0, 0)                                                      \
    LOOK(RW, int, TextStyle, textStyle, 0, 0)                                                                \
    OWN_AT(QString, TextArray, SetTextArray, QString(), QString())                                           \
    LOOK(RW, int, SelectionMode, selectionMode, 0, 0)                                                        \
    LOOK(RW, bool, ScrollTrack, scrollTrack, false, false)                                                   \
    LOOK(RW, int, ScrollBars, scrollBars, 3, 3)                                                              \
    MODEL(RW, int, Rows, 2, 2)                                                                               \
    OWN_AT(int, RowPosition, SetRowPosition, 0, NotWritten)                                                  \
    /* Read back as the editors' row height whatever was stored (see ReadProperties). */                     \
    MODEL(RW, int, RowHeightMin, 0, 0)                                                                       \
    MODEL_AT(int, RowHeight, SetRowHeightOf, 0, 0)                                                           \
    MODEL_AT(long, RowData, SetRowData, 0, 0)                                                                \
    LOOK(RW, bool, RightToLeft, rightToLeft, false, false)                                                   \
    LOOK(RW, bool, Redraw, redraw, true, true)                                                               \
    LOOK(RW, int, PictureType, pictureType, 0, 0)                                                            \
    OWN(long, Orientation, 0, 0)                                                                             \
    LOOK(RW, int, OLEDropMode, oleDropMode, 0, 0)                                                            \
    LOOK(RW, int, MousePointer, mousePointer, 0, 0)                                                          \
    LOOK(RW, QString, MouseIcon, mouseIcon, QString(), QString())                                            \
    OWN_AT(bool, MergeRow, SetMergeRow, false, false)                                                        \
    OWN_AT(bool, MergeCol, SetMergeCol, false, false)                                                        \
    LOOK(RW, int, MergeCells, mergeCells, 0, 0)                                                              \
    LOOK(RW, int, HighLight, highLight, 1, 1)                                                                \
    LOOK(RW, int, GridLineWidth, gridLineWidth, 1, 1)                                                        \
    LOOK(RW, int, GridLinesFixed, gridLinesFixed, 2, 2)                                                      \
    LOOK(RW, int, GridLines, gridLines, 1, 1)                                                                \
    LOOK(RW, OleColor, GridColorFixed, gridColorFixed, 0, 0)                                                 \
    LOOK(RW, OleColor, GridColor, gridColor, Rgb(192, 192, 192), Rgb(192, 192, 192))                         \
    LOOK(RW, QString, FormatString, formatString, QString(), QString())                                      \
    LOOK(RW, float, FontWidth, fontWidth, 0.0F, 0.0F)                                                        \
    LOOK(RW, int, FocusRect, focusRect, 1, 1)                                                                \
    MODEL(RW, int, FixedRows, 1, 1)                                                                          \
    MODEL(RW, int, FixedCols, 1, 1)                                                                          \
    MODEL_AT(int, FixedAlignment, SetFixedAlignment, 0, 0)                                                   \
    MODEL(RW, int, FillStyle, 0, 0)                                                                          \
    MODEL_AT(int, ColWidth, SetColWidth, 0, 0)                                                               \
    MODEL(RW, int, Cols, 2, 2)                                                                               \
    OWN_AT(int, ColPosition, SetColPosition, 0, NotWritten)                                                  \
    MODEL_AT(long, ColData, SetColData, 0, 0)                                                                \
    MODEL_AT(int, ColAlignment, SetColAlignment, 0, 0)                                                       \
    LOOK(RW, QString, CellPicture, cellPicture, QString(), QString())                                        \
    LOOK(RW, bool, CausesValidation, causesValidation, true, true)                                           \
    LOOK(RW, int, Appearance, appearance, 1, 1)                                                              \
    LOOK(RW, int, AllowUserResizing, allowUserResizing, 0, 0)                                                \
    /* Stored but never read back: a placed grid shows its own colours until the container sets them. */     \
    LOOK(RW, OleColor, ForeColorSel, foreColorSel, NotRead, HighlightText)                                   \
    LOOK(RW, OleColor, ForeColorFixed, foreColorFixed, NotRead, ButtonText)                                  \
    LOOK(RW, OleColor, BackColorSel, backColorSel, NotRead, Highlight)                                       \
    LOOK(RW, OleColor, BackColorFixed, backColorFixed, NotRead, ButtonFace)                                  \
    /* Forwarded, never saved. */                                                                            \
    LOOK(R, QString, Picture, picture, NotRead, NotWritten)                                                  \
    MODEL(RW, OleColor, CellForeColor, NotRead, NotWritten)                                                  \
    MODEL(RW, bool, CellFontStrikeThrough, NotRead, NotWritten)                                              \
    MODEL(RW, int, Col, NotRead, NotWritten)                                                                 \
    MODEL(RW, int, Row, NotRead, NotWritten)                                                                 \
    MODEL(RW, int, RowSel, NotRead, NotWritten)                                                              \
    /* Kept writable: the row operations select ranges. */                                                   \
    MODEL(RW, int, ColSel, NotRead, NotWritten)                                                              \
    MODEL(RW, int, TopRow, NotRead, NotWritten)                                                              \
    MODEL(R, int, CellHeight, NotRead, NotWritten)                                                           \
    MODEL(R, int, CellLeft, NotRead, NotWritten)                                                             \
    MODEL(R, int, CellTop, NotRead, NotWritten)                                                              \
    MODEL(R, int, CellWidth, NotRead, NotWritten)

// Declarations of the accessors a row gives ctlEditGrid; OWN rows declare
// what ctlEditGrid then defines by hand.
#define BDC_GRID_DECLARE_R(Type, Name) Type Name() const;
#define BDC_GRID_DECLARE_RW(Type, Name)                                                                      \
    Type Name() const;                                                                                       \
    void Set##Name(Type value);
#define BDC_GRID_DECLARE_LOOK(Access, Type, Name, member, readDefault, writeDefault)                         \
    BDC_GRID_DECLARE_##Access(Type, Name)
#define BDC_GRID_DECLARE_MODEL(Access, Type, Name, readDefault, writeDefault)                                \
    BDC_GRID_DECLARE_##Access(Type, Name)
#define BDC_GRID_DECLARE_OWN(Type, Name, readDefault, writeDefault) BDC_GRID_DECLARE_RW(Type, Name)
#define BDC_GRID_DECLARE_AT(Type, Name, Setter, readDefault, writeDefault)                                   \
    Type Name(int index) const;                                                                              \
    void Setter(int index, Type value);
