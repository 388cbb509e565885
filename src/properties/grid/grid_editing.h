// Small rules of in-cell editing that need no window: where an editor goes
// over a cell, how the inner grid fits the control, which header commands an
// option text offers and how typed text in an editable combo is completed.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

namespace GridEditing {

constexpr int DefaultRowHeight = 285;
constexpr int SpinButtonWidth = 240;
// List editors keep their height when placed: one standard row plus the
// overlap editors have with the lines around a cell.
constexpr int ListHeight = 305;

enum class EditorShape { SpinButtons, TextBox, ListBox };

// Cell and current editor rectangles in twips; the result is the editor's
// new rectangle (a list keeps its height, and its width and left change only
// when the new value is positive).
QRect PlaceEditor(EditorShape shape, const QRect& cell, const QRect& editor);

struct GridFit {
    int width = 0;
    int height = 0;
    // 0 none, 1 horizontal, 2 vertical, 3 both; -1 leaves the scroll bars as they are.
    int scrollBars = -1;
};
// Fits the inner grid into a control of the given size from the sum of the
// column widths (kept in 16 bits, as the stored layouts expect), the height
// of row 1 and the row count.
GridFit FitGrid(
    const std::vector<int>& colWidths, int rowHeight1, int rows, int controlWidth, int controlHeight);
// Fits the width to one the container computed; the vertical bar is assumed.
GridFit FitGridWidth(int callerWidth, int controlWidth, int innerHeight);

struct HeaderCommand {
    int code = 0;
    QString text;
};
// Commands 0 to 11 whose decimal digits occur in the option text, in code order.
std::vector<HeaderCommand> HeaderCommandsFor(const QString& option);

// Index of the first item whose lower-case text starts with the lower-case
// typed text, or -1 (also for an empty typed text).
int CompletionIndex(const QStringList& items, const QString& typed);
// Index of the first item equal to text, or -1.
int ExactIndex(const QStringList& items, const QString& text);

} // namespace GridEditing
