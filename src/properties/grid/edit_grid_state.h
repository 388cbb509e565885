// What the edit grid keeps besides the cells: the editor chosen per column,
// column formats, the recorded text lengths, the last edited row, the editing
// switches and the one-row clipboard.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace EditorKind {
constexpr int None = 0;
constexpr int DropDownList = 1;
constexpr int SpinText = 2;
constexpr int TextBox = 3;
constexpr int EditableCombo = 4;
} // namespace EditorKind

struct ColumnEditor {
    int kind = EditorKind::None;
    bool enabled = false;
};

struct EditGridState {
    // Indexed 0 to Cols (one more than there are columns), sized by Setup.
    std::vector<ColumnEditor> editors;
    std::vector<int> textLengths;
    QStringList colFormats;
    int lastEditRow = 0;
    bool editingAllowed = true;
    bool enterMovesDown = false;

    QString savedText;
    long savedKey = 0;
    int cutRow = 0;

    const ColumnEditor& Editor(int col) const
    {
        static const ColumnEditor none;
        return col >= 0 && col < static_cast<int>(editors.size()) ? editors[static_cast<std::size_t>(col)]
                                                                  : none;
    }
    ColumnEditor& EditorAt(int col)
    {
        if (col >= static_cast<int>(editors.size()))
            editors.resize(static_cast<std::size_t>(col) + 1);
        return editors[static_cast<std::size_t>(col)];
    }
    QString ColFormat(int col) const
    {
        return col >= 0 && col < colFormats.size() ? colFormats[col] : QString();
    }
    int TextLength(int col) const
    {
        return col >= 0 && col < static_cast<int>(textLengths.size())
            ? textLengths[static_cast<std::size_t>(col)]
            : 0;
    }
};
