// The in-cell editors driven through real key and mouse events.
#include "core/screen_twips.h"
#include "properties/grid/ctl_edit_grid.h"
#include "properties/grid/edit_grid_rows.h"
#include "properties/grid/grid_editors.h"
#include "properties/grid/key_codes.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A window with a grid: column 0 holds names (no editor), columns 1 and 2
// are data columns; rows 1 to 4 below one header row.
class GridEditorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(700, 400);
        grid = new ctlEditGrid(&window);
        grid->SetControlGeometry(150, 150, 9000, 5000);
        grid->SetCols(3);
        grid->SetRows(5);
        grid->SetFixedCols(0);
        grid->SetFixedRows(1);
        for (int c = 0; c < 3; ++c)
            grid->SetColWidth(c, 1500);
        grid->Setup();
        // Both data columns get kind 3, which the tests below reach through the single text box
        // that Text() returns.
        grid->SetCellCtl(1, 3);
        grid->SetCellCtl(2, 3);
        grid->SetTextMatrix(1, 0, "Name");
        grid->SetTextMatrix(1, 1, "12");
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->InnerGrid()->setFocus();
        grid->SetRow(1);
        // Every test starts on cell (1,1), which holds "12", with the inner grid focused, so a
        // bare key press lands there.
        grid->SetCol(1);
    }

    QPoint CellCenter(int row, int col) const
    {
        const GridModel& m = grid->Model();
        // Model geometry is in twips: the centre is the cell's left or top edge plus half its
        // width or height, converted to pixels in the inner grid's coordinates.
        return QPoint(Twips::ToPixels(m.CellLeftOf(row, col) + m.ColWidth(col) / 2),
            Twips::ToPixels(m.CellTopOf(row, col) + m.RowHeight(row) / 2));
    }
    void ClickCell(int row, int col)
    {
        QTest::mouseClick(grid->InnerGrid(), Qt::LeftButton, {}, CellCenter(row, col));
    }
    QLineEdit* Text() const { return grid->GetCellTextBox(0); }

    QWidget window;
    ctlEditGrid* grid = nullptr;
};

TEST_F(GridEditorsTest, TypingOverACellAndClickingIt)
{
    // A typed key replaces the cell's text rather than appending: the editor holds just "7", with
    // the caret after it and nothing selected.
    QTest::keyClick(grid->InnerGrid(), Qt::Key_7);
    ASSERT_TRUE(Text()->isVisible());
    EXPECT_EQ(Text()->text(), "7");
    EXPECT_EQ(Text()->cursorPosition(), 1);
    EXPECT_FALSE(Text()->hasSelectedText());
    EXPECT_TRUE(Text()->hasFocus());
    // The editor lies over the cell.
    EXPECT_TRUE(Text()->geometry().contains(CellCenter(1, 1) + grid->InnerGrid()->pos()));

    grid->CloseEditors();
    // Opening by a click instead keeps the stored text and selects all of it.
    ClickCell(1, 1);
    ASSERT_TRUE(Text()->isVisible());
    EXPECT_EQ(Text()->text(), "12");
    EXPECT_EQ(Text()->selectedText(), "12");
}

TEST_F(GridEditorsTest, NoEditorWhileThePointerRestsOverColumnZero)
{
    // A plain move event: QTest::mouseMove only moves the cursor when no button is down.
    const QPoint pos = CellCenter(2, 0);
    QMouseEvent move(QEvent::MouseMove, pos, grid->InnerGrid()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
        Qt::NoModifier);
    // MouseCol follows this move event to column 0, and a key press then must open no editor even
    // though the current cell (1,1) is a data column.
    QApplication::sendEvent(grid->InnerGrid(), &move);
    ASSERT_EQ(grid->MouseCol(), 0);
    QTest::keyClick(grid->InnerGrid(), Qt::Key_7);
    EXPECT_FALSE(Text()->isVisible());
    EXPECT_EQ(grid->TextMatrix(1, 1), "12");
}

TEST_F(GridEditorsTest, EscUndoesTypingThenCloses)
{
    ClickCell(1, 1);
    QTest::keyClicks(Text(), "15");
    ASSERT_EQ(Text()->text(), "15");
    // Esc works in two steps. The first restores the text the editor opened with and stays open;
    // the second closes without storing anything.
    QTest::keyClick(Text(), Qt::Key_Escape);
    EXPECT_TRUE(Text()->isVisible());
    EXPECT_EQ(Text()->text(), "12");
    QTest::keyClick(Text(), Qt::Key_Escape);
    EXPECT_FALSE(Text()->isVisible());
    EXPECT_EQ(grid->TextMatrix(1, 1), "12");
}

TEST_F(GridEditorsTest, EnterStoresFormattedTextAndMovesOn)
{
    // With this list both data columns show two decimals: "3" is stored as "3.00" and later "4.5"
    // as "4.50".
    grid->SetColFormat(",0.00,0.00");
    QTest::keyClick(grid->InnerGrid(), Qt::Key_3);
    // Enter stores the formatted text and moves one column right, opening the next cell's editor
    // empty, since that cell has no text.
    QTest::keyClick(Text(), Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(1, 1), "3.00");
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 2);
    ASSERT_TRUE(Text()->isVisible()) << "the next cell's editor opens";
    EXPECT_EQ(Text()->text(), "");

    // From the last column Enter goes to column 1 of the next row.
    QTest::keyClicks(Text(), "4.5");
    QTest::keyClick(Text(), Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(1, 2), "4.50");
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 1);
}

TEST_F(GridEditorsTest, LeavingACellCommitsBeforeTheRowChangeEvent)
{
    QString seen;
    // The slot reads the old cell when the current cell changes; seeing "99" there proves the
    // typed text was stored before the signal.
    QObject::connect(grid, &ctlEditGrid::RowColChange, grid, [&] { seen = grid->TextMatrix(1, 1); });
    ClickCell(1, 1);
    QTest::keyClicks(Text(), "99");
    ClickCell(3, 1);
    EXPECT_EQ(seen, "99");
    EXPECT_EQ(grid->TextMatrix(1, 1), "99");
    EXPECT_TRUE(Text()->isVisible());
    EXPECT_EQ(grid->Row(), 3);
}

TEST_F(GridEditorsTest, SpinButtons)
{
    // Kind 2 on column 1 adds spin buttons beside the text box. The cases follow
    // ColumnFormat::Spin: numbers step by one, non-negative results get a leading space, dates
    // step by a day, and plain text or an empty cell stays unchanged.
    grid->SetCellCtl(1, 2);
    struct Case {
        const char* start;
        bool up;
        const char* expected;
    };
    const Case cases[] = {
        { "3", false, " 2" },
        { "3", true, " 4" },
        { "3.50", false, " 2.5" },
        { "abc", false, "abc" },
        { "", true, "" },
        { "2026-03-01", false, "2026-02-28" },
    };
    auto* spin = qobject_cast<GridSpinButtons*>(grid->GetUpDownCtl());
    ASSERT_NE(spin, nullptr);
    for (const Case& c : cases) {
        // Each case closes the editor first, so the click reopens it on the new start value.
        grid->CloseEditors();
        grid->SetTextMatrix(1, 1, c.start);
        ClickCell(1, 1);
        ASSERT_TRUE(spin->isVisible()) << c.start;
        EXPECT_NEAR(spin->x(), Text()->geometry().right(), 2) << "the buttons sit right of the cell";
        QTest::mouseClick(c.up ? spin->UpButton() : spin->DownButton(), Qt::LeftButton);
        EXPECT_EQ(Text()->text(), c.expected) << c.start;
        EXPECT_TRUE(Text()->hasFocus()) << "the text box keeps the focus";
    }
}

TEST_F(GridEditorsTest, TypeAheadCompletesEditableCombo)
{
    grid->SetCellCtl(1, 4);
    grid->AddCellComboEditItem(1, "Apple");
    grid->AddCellComboEditItem(1, "Banana");
    grid->SetTypeCheckingTime(20);
    QComboBox* combo = grid->GetCellComboEdit(1);
    ASSERT_NE(combo, nullptr);

    // The key that opens the editable combo also goes into it, in the case it was typed.
    QTest::keyClick(grid->InnerGrid(), Qt::Key_B);
    ASSERT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->currentText(), "b");
    QTest::keyClick(combo, Qt::Key_A);
    EXPECT_EQ(combo->currentText(), "ba");
    // The 120 ms wait gives the completion time to run: the first item starting with "ba", case
    // ignored, fills in with its untyped tail selected.
    QTest::qWait(120);
    EXPECT_EQ(combo->currentText(), "Banana");
    EXPECT_EQ(combo->lineEdit()->selectedText(), "nana");
    // Typing replaces the completed part.
    QTest::keyClick(combo, Qt::Key_N);
    EXPECT_EQ(combo->currentText(), "Ban");

    combo->setEditText(QString());
    QTest::keyClick(combo, Qt::Key_X);
    QTest::qWait(120);
    // No item starts with "x", so the typed text stands and Enter stores it as is.
    EXPECT_EQ(combo->currentText(), "x");
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(1, 1), "x");
}

TEST_F(GridEditorsTest, DropDownListSelectsTheCellValueAndCommitsTheChoice)
{
    grid->SetCellCtl(1, 1);
    for (const char* item : { "Center", "Tile", "Stretch" })
        grid->AddCellComboItem(1, item);
    QComboBox* list = grid->GetCellCombo(1);
    // A freshly filled list has no current item; a choice appears only once a cell value matches
    // an item.
    EXPECT_EQ(list->currentIndex(), -1) << "filling a list selects nothing";
    grid->SetTextMatrix(1, 1, "Tile");
    ClickCell(1, 1);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentText(), "Tile");
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentText(), "Stretch");
    // Clicking another cell commits the list's choice to the old cell, then moves the same list to
    // the new cell.
    ClickCell(2, 1);
    EXPECT_EQ(grid->TextMatrix(1, 1), "Stretch");
    // The list now serves the clicked cell, which has no value yet.
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentIndex(), -1);
    // Within 2 pixels, the list's top matches the new current cell's top converted from twips.
    EXPECT_NEAR(list->y(), Twips::ToPixels(grid->CellTop()), 2);
}

TEST_F(GridEditorsTest, EventsReachTheContainerFirst)
{
    bool editorOpenAtKeyPress = true;
    // keyAscii is passed by reference; setting it to 0 swallows the key before the grid acts on
    // it.
    QObject::connect(grid, &ctlEditGrid::KeyPress, grid, [&](int& keyAscii) {
        editorOpenAtKeyPress = Text()->isVisible();
        if (keyAscii == '9')
            keyAscii = 0; // the container takes this key
    });
    QTest::keyClick(grid->InnerGrid(), Qt::Key_9);
    // The handler saw no open editor, so the container runs before the editor opens and can refuse
    // the key.
    EXPECT_FALSE(editorOpenAtKeyPress);
    EXPECT_FALSE(Text()->isVisible());
    QTest::keyClick(grid->InnerGrid(), Qt::Key_8);
    EXPECT_EQ(Text()->text(), "8");

    QSignalSpy clicks(grid, &ctlEditGrid::Click);
    int downs = 0;
    QObject::connect(grid, &ctlEditGrid::MouseDown, grid, [&](int&, int&, float&, float&) { ++downs; });
    grid->CloseEditors();
    ClickCell(2, 2);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks.count(), 1);
    QSignalSpy dbl(grid, &ctlEditGrid::DblClick);
    QTest::mouseDClick(grid->InnerGrid(), Qt::LeftButton, {}, CellCenter(3, 0));
    EXPECT_EQ(dbl.count(), 1);

    // Custom sorting asks the container.
    for (int r = 1; r < 5; ++r)
        grid->SetTextMatrix(r, 1, QString::number(r));
    QObject::connect(grid, &ctlEditGrid::Compare, grid, [&](int row1, int row2, int& cmp) {
        // Comparing row2 against row1 reverses plain string order, so code 9 with this handler
        // sorts descending: "4" first and "1" last.
        cmp = grid->TextMatrix(row2, 1).compare(grid->TextMatrix(row1, 1));
    });
    grid->SetRow(1);
    grid->SetCol(1);
    grid->RowOps().Sort(9);
    EXPECT_EQ(grid->TextMatrix(1, 1), "4");
    EXPECT_EQ(grid->TextMatrix(4, 1), "1");
}

TEST_F(GridEditorsTest, HeaderCommandList)
{
    grid->SetColComboOption("10");
    QComboBox* commands = grid->GetColCombo();
    ASSERT_EQ(commands->count(), 3);
    grid->SetTextMatrix(1, 1, "b");
    grid->SetTextMatrix(3, 1, "a");
    ClickCell(0, 1);
    // Clicking the header cell selects the whole column down to the last row, 4.
    EXPECT_EQ(grid->RowSel(), 4) << "a header click selects the column";
    ASSERT_TRUE(commands->isVisible());
    EXPECT_EQ(commands->currentIndex(), -1);
    emit commands->activated(0); // "Sort None" is first and never acts
    EXPECT_EQ(grid->TextMatrix(1, 1), "b");
    emit commands->activated(1);
    // The ascending command puts the two values first, "a" then "b", with the blank rows after
    // them.
    EXPECT_EQ(grid->TextMatrix(1, 1), "a");
    EXPECT_EQ(grid->TextMatrix(2, 1), "b");
    EXPECT_EQ(grid->TextMatrix(3, 1), "");
    // Calling again appends the commands again.
    grid->SetColComboOption("9");
    // Three entries plus the one added for "9" make four; nothing is cleared first.
    EXPECT_EQ(commands->count(), 4);
}

TEST_F(GridEditorsTest, SettingUpAListTwiceKeepsRunning)
{
    // The comma operator runs SetCellCtl first, so first is the list that exists after the first
    // setup.
    QComboBox* first = (grid->SetCellCtl(1, 1), grid->GetCellCombo(1));
    grid->AddCellComboItem(1, "kept");
    grid->SetCellCtl(1, 1);
    grid->SetCellCtl(0, 1);
    EXPECT_EQ(grid->GetCellCombo(1), first);
    // Repeating the setup, then giving column 1 kind 0, keeps the same list object and its one
    // item.
    EXPECT_EQ(first->count(), 1);
    EXPECT_EQ(grid->GetCellTextBox(1), nullptr);
}

TEST_F(GridEditorsTest, StruckRowsAndDisallowedEditingRefuseEditors)
{
    // Editors stay shut on a struck-out row, on a row marked not editable, and when the column's
    // editor is hidden.
    grid->RowOps().SetRowStrikeThrough(true);
    grid->SetCol(1);
    QTest::keyClick(grid->InnerGrid(), Qt::Key_5);
    EXPECT_FALSE(Text()->isVisible());
    grid->RowOps().SetRowStrikeThrough(false);
    grid->SetCol(1);
    grid->SetEditableRow(false);
    QTest::keyClick(grid->InnerGrid(), Qt::Key_5);
    EXPECT_FALSE(Text()->isVisible());
    grid->SetEditableRow(true);
    grid->SetCellCtlVisible(1, false);
    QTest::keyClick(grid->InnerGrid(), Qt::Key_5);
    EXPECT_FALSE(Text()->isVisible());
    // A hidden editor still counts as an edit: row 1 is recorded as edited even though nothing
    // opened.
    EXPECT_EQ(grid->RowOps().GetLastEditRow(), 1) << "the edit began even without an editor";
}

// Types text the way a keyboard layout does: the key number Qt gives a
// letter is its upper-case code (for a Cyrillic letter above 0x400), and a
// punctuation key's number is its ASCII code.
void TypeAsKeyboard(const QString& text)
{
    for (const QChar c : text) {
        // The focus widget is fetched for each character, because the first key moves the focus
        // from the grid to the editor it opens.
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        // The key number is the upper-case code point and the event text is the character itself,
        // so "(" arrives as key 40 and "Л" as key 0x41B.
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(c.toUpper().unicode()), QString(c), {});
    }
}

// Punctuation whose ASCII codes are the codes of Page Up, End, Home, the
// arrows and Delete, and Cyrillic letters whose key numbers end in those
// codes or in Esc's (Л, С, Т, Ф, Ш, Ю).
const QString Typed[] = { QStringLiteral("!\"#$%&'(."), QString::fromUtf8("Люди-Сеть-Фото-Шум-Юг"),
    QString::fromUtf8("Ωμέγα") };

TEST_F(GridEditorsTest, TypedCharactersNeverActAsControlKeys)
{
    for (const QString& text : Typed) {
        // Kinds 3 and 2 are the plain text box and the one with spin buttons used above.
        for (const int kind : { 3, 2 }) {
            grid->SetCellCtlID(1, kind);
            grid->SetRow(1);
            grid->SetCol(1);
            grid->InnerGrid()->setFocus();
            TypeAsKeyboard(text);
            EXPECT_TRUE(Text()->isVisible()) << kind;
            // Every character, including those whose codes equal the arrow, Home, End, Page Up or
            // Delete codes, must land as text, and the current cell must not move.
            EXPECT_EQ(Text()->text(), text) << kind;
            EXPECT_EQ(grid->Row(), 1);
            EXPECT_EQ(grid->Col(), 1);
            grid->CloseEditors();
        }
    }

    grid->SetCellCtl(2, 4);
    grid->AddCellComboEditItem(2, "Apple");
    QComboBox* combo = grid->GetCellComboEdit(2);
    grid->SetCellCtl(1, 1);
    for (const char* item : { "Center", "Tile", "Stretch" })
        grid->AddCellComboItem(1, item);
    QComboBox* list = grid->GetCellCombo(1);
    grid->SetTextMatrix(1, 1, "Tile");
    for (const QString& text : Typed) {
        grid->SetCol(2);
        grid->InnerGrid()->setFocus();
        TypeAsKeyboard(text);
        // The editable combo on column 2 likewise takes each character as text.
        EXPECT_TRUE(combo->isVisible());
        EXPECT_EQ(combo->currentText(), text);
        EXPECT_EQ(grid->Col(), 2);

        ClickCell(1, 1);
        ASSERT_TRUE(list->isVisible());
        TypeAsKeyboard(text);
        EXPECT_TRUE(list->isVisible()) << "no character closes the list";
        EXPECT_EQ(list->currentText(), "Tile") << "nor moves or clears its choice";
        EXPECT_EQ(grid->Row(), 1);
    }
}

TEST(KeyCodes, SpecialKeysKeepTheirCodesAndTextKeysGoByTheirText)
{
    // Special keys keep their own codes, and letters and digits give their upper-case character.
    // Punctuation gives its key's code: ! and $ give '1' and '4', . and " give 190 and 222, and л
    // gives 231, all outside the 33 to 46 range of Page Up to Delete. A key with neither text nor
    // a code gives no value.
    const struct {
        int key;
        QString text;
        std::optional<int> code;
    } cases[] = {
        { Qt::Key_PageUp, {}, 33 },
        { Qt::Key_Delete, {}, 46 },
        { Qt::Key_Escape, QStringLiteral("\x1b"), 27 },
        { Qt::Key_F1, {}, 112 },
        { Qt::Key_A, QStringLiteral("a"), 'A' },
        { Qt::Key_7, QStringLiteral("7"), '7' },
        { Qt::Key_Exclam, QStringLiteral("!"), '1' },
        { Qt::Key_Dollar, QStringLiteral("$"), '4' },
        { Qt::Key_Period, QStringLiteral("."), 190 },
        { Qt::Key_QuoteDbl, QStringLiteral("\""), 222 },
        { 0x41B, QString::fromUtf8("л"), 231 },
        { Qt::Key_MediaPlay, {}, std::nullopt },
    };
    for (const auto& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
        EXPECT_EQ(KeyCodes::KeyCode(&event), c.code) << c.key;
    }
}

} // namespace

namespace {

TEST(GridFitTest, InnerGridFitsTheControl)
{
    // At 3000 the grid shrinks to 2300, the two 1000 columns plus 300, and the scroll bars stay 0.
    // At 2000 the grid fills the control and ScrollBars becomes 1.
    for (const int controlWidth : { 3000, 2000 }) {
        ctlEditGrid grid;
        grid.SetControlGeometry(0, 0, controlWidth, 3000);
        grid.SetCols(2);
        grid.SetRows(4);
        grid.SetColWidth(0, 1000);
        grid.SetColWidth(1, 1000);
        grid.SetScrollBars(0);
        grid.Setup();
        if (controlWidth > 2300) {
            EXPECT_NEAR(grid.Width(), 2300, 15);
            EXPECT_EQ(grid.ScrollBars(), 0) << "no need leaves the scroll bars alone";
        } else {
            EXPECT_NEAR(grid.Width(), controlWidth, 15);
            EXPECT_EQ(grid.ScrollBars(), 1);
        }
        // Setup fits before it sets the row heights; fitting again uses them.
        grid.SetGridSize();
        // Four rows of 285 make 1140.
        EXPECT_NEAR(grid.Height(), 4 * 285, 15);
    }
}

} // namespace

TEST(EditGridScrolling, DroppingTheFixedColumnShowsColumnZero)
{
    ctlEditGrid grid;
    grid.resize(300, 200);
    grid.show();
    grid.SetCols(2);
    grid.SetFixedCols(0);
    grid.Setup();
    // With no fixed column, column 0 is the first column shown.
    EXPECT_EQ(grid.Model().LeftCol(), 0);
}
