// How the inner grid looks and reacts: colours, grid lines, highlighting,
// scroll bars and the other display properties a container may set. Values
// start as a freshly placed flex grid has them.
#pragma once

#include "properties/grid/ole_color.h"

#include <QMap>
#include <QString>

struct GridLook {
    OleColor backColor = GridColors::WindowBackground;
    OleColor foreColor = GridColors::WindowText;
    OleColor backColorFixed = GridColors::ButtonFace;
    OleColor foreColorFixed = GridColors::ButtonText;
    OleColor backColorSel = GridColors::Highlight;
    OleColor foreColorSel = GridColors::HighlightText;
    OleColor gridColor = GridColors::Rgb(192, 192, 192);
    OleColor gridColorFixed = 0;
    int gridLines = 1; // 0 none, 1 flat, 2 inset, 3 raised
    int gridLinesFixed = 2;
    int gridLineWidth = 1;
    int highLight = 1; // 0 never, 1 always, 2 while the grid has the focus
    int focusRect = 1; // 0 none, 1 light, 2 heavy
    int allowUserResizing = 0; // 0 none, 1 columns, 2 rows, 3 both
    int scrollBars = 3; // 0 none, 1 horizontal, 2 vertical, 3 both
    bool scrollTrack = false;
    int selectionMode = 0; // 0 free, 1 by row, 2 by column
    bool wordWrap = false;
    int textStyle = 0;
    int textStyleFixed = 0;
    int appearance = 1;
    int borderStyle = 1;
    bool causesValidation = true;
    int mergeCells = 0;
    int mousePointer = 0;
    int oleDropMode = 0;
    int pictureType = 0;
    bool redraw = true;
    bool rightToLeft = false;
    float fontWidth = 0;
    int whatsThisHelpID = 0;
    QString formatString;
    QString mouseIcon;
    QString picture;
    QString cellPicture;
    QMap<int, bool> mergeRow;
    QMap<int, bool> mergeCol;
};
