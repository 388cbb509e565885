/*
 * Window-free helpers in twips: PlaceEditor positions an editor over a cell, FitGrid and
 * FitGridWidth size the inner grid and pick scroll bars, HeaderCommandsFor turns an option text
 * into header commands, and CompletionIndex and ExactIndex find combo items. Nothing is shared
 * between them; each result depends only on the arguments.
 */
#include "properties/grid/grid_editing.h"

#include <cstdint>

namespace GridEditing {

QRect PlaceEditor(EditorShape shape, const QRect& cell, const QRect& editor)
{
    // Every editor shape starts 10 twips above the cell.
    const int top = cell.top() - 10;
    switch (shape) {
    case EditorShape::SpinButtons:
        // Spin buttons go just right of the cell: a cell at left 1000 and width 1500 gets buttons
        // at 2500, 240 wide.
        return QRect(cell.left() + cell.width(), top, SpinButtonWidth, cell.height());
    case EditorShape::TextBox:
        // A text box overhangs 10 twips each side: for that cell, left 990 and width 1520.
        return QRect(cell.left() - 10, top, cell.width() + 20, cell.height());
    case EditorShape::ListBox:
    default: {
        const int width = cell.width() + 10 > 0 ? cell.width() + 10 : editor.width();
        // A cell at left 5 would give -5, so the editor keeps its current left.
        const int left = cell.left() - 10 > 0 ? cell.left() - 10 : editor.left();
        return QRect(left, top, width, editor.height());
    }
    }
}

GridFit FitGrid(
    const std::vector<int>& colWidths, int rowHeight1, int rows, int controlWidth, int controlHeight)
{
    // 300 twips are added to the column widths before comparing with the control.
    int sum = 300;
    for (int w : colWidths)
        sum += w;
    // The total was a 16-bit value; layouts past 32767 twips wrap as they always did.
    const int total = static_cast<std::int16_t>(static_cast<std::uint16_t>(sum & 0xffff));
    GridFit fit;
    // Widths 1000 and 2000 give 3300; in a control 3000 wide the grid is 3000 wide with a
    // horizontal bar.
    const bool horizontal = total > controlWidth;
    fit.width = horizontal ? controlWidth : total;
    // Computed in 64 bits so a large row count times the row height cannot overflow before the
    // comparison.
    const long long needed = static_cast<long long>(rowHeight1) * rows;
    const bool vertical = controlHeight < needed;
    fit.height = vertical ? controlHeight : static_cast<int>(needed);
    if (horizontal && vertical)
        fit.scrollBars = 3;
    else if (horizontal)
        fit.scrollBars = 1;
    else if (vertical)
        fit.scrollBars = 2;
    return fit;
}

GridFit FitGridWidth(int callerWidth, int controlWidth, int innerHeight)
{
    GridFit fit;
    fit.height = innerHeight;
    const bool horizontal = callerWidth > controlWidth;
    // A grid that fits gets the caller's width plus 290.
    fit.width = horizontal ? controlWidth : callerWidth + 290;
    fit.scrollBars = horizontal ? 3 : 2;
    return fit;
}

std::vector<HeaderCommand> HeaderCommandsFor(const QString& option)
{
    static const char* const names[] = { "Sort None", "Generic Ascending", "Generic Descending",
        "Numeric Ascending", "Numeric Descending", "No Case Asending", "No Case Descending",
        "String Ascending", "String Descending", "Auto Column Fit", "Find" };
    std::vector<HeaderCommand> out;
    // Matching is by substring, so option text "10" offers codes 0, 1 and 10.
    for (int code = 0; code <= 11; ++code) {
        // Code 11 is recognised but offers nothing.
        if (code < 11 && option.contains(QString::number(code)))
            out.push_back({ code, QString::fromLatin1(names[code]) });
    }
    return out;
}

int CompletionIndex(const QStringList& items, const QString& typed)
{
    if (typed.isEmpty())
        return -1;
    // Case-insensitive prefix match; the first matching item wins.
    const QString lowered = typed.toLower();
    for (int i = 0; i < items.size(); ++i)
        if (items[i].toLower().startsWith(lowered))
            return i;
    return -1;
}

int ExactIndex(const QStringList& items, const QString& text)
{
    // Unlike completion, this match is exact and case-sensitive.
    return items.indexOf(text);
}

} // namespace GridEditing
