// The properties dialog driven like a user would: mouse clicks on the grid's
// cells, typing into its editors, the buttons, the close box and F1, over a
// real settings file in a temporary folder.
#include "core/app_settings.h"
#include "core/screen_twips.h"
#include "properties/frm_properties.h"
#include "properties/grid/ctl_edit_grid.h"
#include <test_files.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Each value with commas holds the current value first and then the choices its list offers; data
// rows follow this order, so row 8 is Wallpaper Size, 9 Window Width, 10 Window Height and 11 Log
// File.
const QByteArray DefaultSettings = "Image Path=/home/u/Pictures/\r\n"
                                   "Music Path=/home/u/Music/\r\n"
                                   "Wallpaper Style=Stretch,Center,Tile,Stretch\r\n"
                                   "Rotate Wallpaper Timer=30,0,10,30,60\r\n"
                                   "Screen Saver Active Timer=600,60,300,600\r\n"
                                   "Screen Saver with Lock=0,1\r\n"
                                   "Music Volume=50,0,25,50,75,100\r\n"
                                   "Wallpaper Size=Stretch\r\n"
                                   "Window Width=9600\r\n"
                                   "Window Height=7200\r\n"
                                   "Log File=/tmp/backdropcycle.log\r\n";

// Each test gets its own temporary folder, settings file and owner window, with help, questions
// and warnings replaced by recorders.
class PropertiesDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The user config folder moves into the temporary folder so nothing outside it is read or
        // written.
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
        path = dir.filePath("Backdropcycle.ini");
    }

    // Reads the given file (or none) and opens the dialog over an owner window.
    void Open(const QByteArray& file)
    {
        // A null array writes no file, giving the missing-file case; an empty but non-null array
        // would write an empty file.
        if (!file.isNull()) {
            ASSERT_TRUE(TestFiles::WriteBytes(path, file));
        }
        settings = std::make_unique<AppSettings>(path);
        settings->Load();
        owner = std::make_unique<QWidget>();
        owner->setWindowTitle("Backdropcycle");
        owner->setGeometry(100, 100, 640, 480);
        owner->show();
        frmProperties::Services services = frmProperties::DefaultServices();
        // Help requests are only counted.
        services.OpenHelp = [this] { ++helps; };
        // Unless real boxes are wanted, each question is recorded as title|text and answered with
        // answerYes, and each warning is recorded.
        if (!realMessageBoxes) {
            services.AskYesNo = [this](QWidget*, const QString& title, const QString& text) {
                questions << title + "|" + text;
                return answerYes;
            };
            services.Warn = [this](QWidget*, const QString&, const QString& text) { warnings << text; };
        }
        dialog = new frmProperties(*settings, owner.get(), services);
        dialog->ShowProperty(owner.get(), owner->windowTitle());
        // Waits until the dialog is shown and active so simulated clicks and keys reach it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    }

    ctlEditGrid* Grid() const { return dialog->grdProperty(); }

    // Cell positions are kept in twips; the centre is the cell's left or top plus half its width
    // or height, converted to pixels for the mouse.
    QPoint CellCentre(int row, int col) const
    {
        const GridModel& m = Grid()->Model();
        return { Twips::ToPixels(m.CellLeftOf(row, col) + m.ColWidth(col) / 2),
            Twips::ToPixels(m.CellTopOf(row, col) + m.RowHeight(row) / 2) };
    }
    void ClickCell(int row, int col)
    {
        QTest::mouseClick(Grid()->InnerGrid(), Qt::LeftButton, {}, CellCentre(row, col));
    }
    void DoubleClickCell(int row, int col)
    {
        QTest::mouseDClick(Grid()->InnerGrid(), Qt::LeftButton, {}, CellCentre(row, col));
    }
    // Editor 0 is the text box and combo 1 the list; tests check which of them is visible after a
    // click.
    QLineEdit* TextBox() const { return Grid()->GetCellTextBox(0); }
    QComboBox* List() const { return Grid()->GetComboCtl(1); }
    QString Cell(int row, int col) const { return Grid()->TextMatrix(row, col); }
    QByteArray File() const { return TestFiles::ReadBytes(path); }
    void ClickButton(int index) { QTest::mouseClick(dialog->cmdButton(index), Qt::LeftButton); }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<QWidget> owner;
    frmProperties* dialog = nullptr; // a child of owner
    int helps = 0;
    // The answer given to each recorded question.
    bool answerYes = true;
    // Set before Open to leave the real message boxes in place.
    bool realMessageBoxes = false;
    QStringList questions;
    QStringList warnings;
};

} // namespace

TEST_F(PropertiesDialogTest, MissingSettingsFileShowsOneEmptyRowIn25)
{
    Open(QByteArray());
    EXPECT_EQ(dialog->windowTitle(), "Properties - Backdropcycle");
    // Even a missing file gives 25 rows: the header, one empty row and spare rows.
    EXPECT_EQ(Grid()->Rows(), 25);
    EXPECT_EQ(Grid()->Cols(), 2);
    EXPECT_EQ(Cell(0, 0), "Property");
    EXPECT_EQ(Cell(0, 1), "Value");
    EXPECT_EQ(Cell(1, 0), QString());
    EXPECT_EQ(Cell(1, 1), QString());
    EXPECT_EQ(dialog->cmdButton(0)->text(), "Save");
    EXPECT_EQ(dialog->cmdButton(1)->text(), "Close");
    EXPECT_EQ(dialog->Sheet().SaveTag(), "0");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dialog->parentWidget(), owner.get());
}

TEST_F(PropertiesDialogTest, GridLoadsWithItsStoredDesignValuesAndHeaderColours)
{
    Open(DefaultSettings);
    EXPECT_EQ(Grid()->BackColor(), GridColors::Rgb(255, 255, 192));
    EXPECT_EQ(Grid()->AllowUserResizing(), 1);
    EXPECT_EQ(Grid()->RowHeightMin(), 285);
    EXPECT_EQ(Grid()->FixedAlignment(0), 9);
    EXPECT_EQ(Grid()->BackColorFixed(), GridColors::Rgb(192, 255, 192));
    EXPECT_EQ(Grid()->ForeColorFixed(), GridColors::Rgb(0, 0, 128));
    EXPECT_EQ(Grid()->FixedRows(), 1);
    EXPECT_EQ(Grid()->FixedCols(), 0);
    EXPECT_EQ(Grid()->ColAlignment(1), 1);
    EXPECT_EQ(Grid()->CellCtlKind(0), 0);
}

TEST_F(PropertiesDialogTest, ThirtyEntriesGiveThirtyTwoRows)
{
    QByteArray file;
    for (int i = 1; i <= 30; ++i)
        file += "Setting " + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
    Open(file);
    // 30 entries plus the header and one empty row give 32, above the floor of 25.
    EXPECT_EQ(Grid()->Rows(), 32);
    EXPECT_EQ(Cell(30, 0), "Setting 30");
    EXPECT_EQ(Cell(30, 1), "30");
    EXPECT_EQ(Cell(31, 0), QString());
}

TEST_F(PropertiesDialogTest, ValueFormsOfferTextOrListAndAChoiceIsStored)
{
    // Wallpaper Size has no choices, Screen Saver with Lock has one after its current value, and
    // Wallpaper Style has three.
    Open("Wallpaper Size=Stretch\r\nScreen Saver with Lock=Center,Tile\r\n"
         "Wallpaper Style=Center,Center,Tile,Stretch\r\n");
    EXPECT_EQ(Cell(1, 1), "Stretch");
    EXPECT_EQ(Cell(2, 1), "Center");
    EXPECT_EQ(Cell(3, 1), "Center");

    // Both rows open the text box, filled with the cell's text.
    for (int row : { 1, 2 }) {
        ClickCell(row, 1);
        EXPECT_TRUE(TextBox()->isVisible()) << row;
        EXPECT_FALSE(List()->isVisible()) << row;
        EXPECT_EQ(TextBox()->text(), Cell(row, 1));
    }

    ClickCell(3, 1);
    ASSERT_TRUE(List()->isVisible());
    EXPECT_FALSE(TextBox()->isVisible());
    QStringList items;
    for (int i = 0; i < List()->count(); ++i)
        items << List()->itemText(i);
    // The choices after the current value, without the current value itself.
    EXPECT_EQ(items, QStringList({ "Center", "Tile", "Stretch" }));
    EXPECT_EQ(List()->currentText(), "Center");

    QTest::keyClick(List(), Qt::Key_Down);
    EXPECT_EQ(List()->currentText(), "Tile");
    // Leaving the cell stores the pick.
    ClickCell(1, 1);
    EXPECT_EQ(Cell(3, 1), "Tile");
    // Only the first part becomes Tile; the choices stay as they were.
    EXPECT_EQ(settings->Table().Entry(3).Value, "Tile,Center,Tile,Stretch");
}

TEST_F(PropertiesDialogTest, EmptiedImagePathIsRestoredAndNothingStored)
{
    Open(DefaultSettings);
    ClickCell(1, 1);
    ASSERT_TRUE(TextBox()->isVisible());
    QTest::keyClick(TextBox(), Qt::Key_Backspace); // the whole text is selected
    EXPECT_EQ(TextBox()->text(), QString());
    // Leaving an emptied Image Path puts the old value back in both the cell and the table.
    ClickCell(2, 1);
    EXPECT_EQ(Cell(1, 1), "/home/u/Pictures/");
    EXPECT_EQ(settings->Table().GetSettingValue("Image Path"), "/home/u/Pictures/");
    // Moving from row 1 to row 2 turns the button to Apply even though nothing was stored.
    EXPECT_EQ(dialog->cmdButton(0)->text(), "Apply");
}

TEST_F(PropertiesDialogTest, TypedValueIsStoredAndSavedWhenClosingWithYes)
{
    Open(DefaultSettings);
    ClickCell(9, 1); // Window Width
    // The click selects the cell's 9600, so typing replaces it.
    QTest::keyClicks(TextBox(), "12000");
    ClickCell(10, 1);
    EXPECT_EQ(settings->Table().GetSettingValue("Window Width"), "12000");
    EXPECT_TRUE(File().contains("Window Width=9600\r\n")); // not written yet

    // Close, button 1, asks once; the recorder answers yes, so the file gets the new value and
    // keeps its other lines.
    ClickButton(1);
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], "Save Property|Do you want to save the Properties - Backdropcycle?");
    EXPECT_TRUE(File().contains("Window Width=12000\r\n"));
    EXPECT_TRUE(File().contains("Wallpaper Style=Stretch,Center,Tile,Stretch\r\n"));
}

TEST_F(PropertiesDialogTest, KeyboardAloneMovesTypesAndStores)
{
    Open(DefaultSettings);
    QWidget* cells = Grid()->InnerGrid();
    // The dialog opens with focus in the grid, on row 1.
    EXPECT_EQ(QApplication::focusWidget(), cells); // the dialog opens in the grid
    for (int i = 1; i < 9; ++i)
        QTest::keyClick(cells, Qt::Key_Down);
    ASSERT_EQ(Grid()->Row(), 9); // Window Width
    EXPECT_EQ(dialog->cmdButton(0)->text(), "Apply");
    // The typed 1 starts the editor's text, and 2000 completes 12000.
    QTest::keyClick(cells, '1'); // typing over the cell opens its editor
    ASSERT_TRUE(TextBox()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), TextBox());
    QTest::keyClicks(TextBox(), "2000");
    // Return stores the value and moves down to row 10.
    QTest::keyClick(TextBox(), Qt::Key_Return);
    EXPECT_EQ(Grid()->Row(), 10);
    EXPECT_EQ(Cell(9, 1), "12000");
    EXPECT_EQ(settings->Table().GetSettingValue("Window Width"), "12000");
}

TEST_F(PropertiesDialogTest, LogFileDoubleClickEmptiesAndStoresTheValue)
{
    Open(DefaultSettings);

    // Double-clicking the name cell of a setting whose name ends in file empties its value.
    DoubleClickCell(11, 0);
    EXPECT_EQ(Cell(11, 1), QString());
    ClickCell(1, 1);
    EXPECT_EQ(Cell(11, 1), QString());
    EXPECT_EQ(settings->Table().GetSettingValue("Log File"), QString());

    // The cleared value is a change like any other: closing offers to save it.
    answerYes = true;
    // Closing asks once and, answered yes, writes the empty value as Log File= with nothing after
    // it.
    dialog->close();
    EXPECT_EQ(questions.size(), 1);
    EXPECT_TRUE(File().contains("Log File=\r\n"));

    // A setting whose name does not end in "file" is left alone.
    dialog->ShowProperty(owner.get(), "Backdropcycle");
    DoubleClickCell(1, 0);
    EXPECT_EQ(Cell(1, 1), "/home/u/Pictures/");
}

TEST_F(PropertiesDialogTest, MovingBetweenRowsWithoutEditingAsksOnClose)
{
    // A snapshot to compare after the No answer.
    Open(DefaultSettings);
    const QByteArray before = File();
    ClickCell(1, 1);
    EXPECT_EQ(dialog->cmdButton(0)->text(), "Save");
    ClickCell(2, 1);
    EXPECT_EQ(dialog->cmdButton(0)->text(), "Apply");
    answerYes = false;
    // Answering no leaves the file byte for byte as it was.
    dialog->close();
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(File(), before);
}

TEST_F(PropertiesDialogTest, SavePressedTwiceWritesTwiceAndOnlyThenClosesSilently)
{
    Open(DefaultSettings);
    ClickCell(8, 1); // Wallpaper Size
    QTest::keyClicks(TextBox(), "Fit");
    ASSERT_EQ(dialog->cmdButton(0)->text(), "Apply");

    // Pressed straight from the open editor: its text is saved too.
    ClickButton(0);
    // The save writes the open editor's text and turns the button back to Save.
    EXPECT_EQ(dialog->cmdButton(0)->text(), "Save");
    EXPECT_TRUE(File().contains("Wallpaper Size=Fit\r\n"));

    // The file is deleted so the second press can be seen to write it again.
    ASSERT_TRUE(QFile::remove(path));
    ClickButton(0);
    // The second press leaves the button at Apply, and closing afterwards asks nothing and warns
    // nothing.
    EXPECT_EQ(dialog->cmdButton(0)->text(), "Apply");
    EXPECT_TRUE(File().contains("Wallpaper Size=Fit\r\n"));

    dialog->close();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(PropertiesDialogTest, FailedWriteIsReportedAndClosingStillAsks)
{
    Open(DefaultSettings);
    ClickCell(8, 1);
    QTest::keyClicks(TextBox(), "Fit");
    // A folder where the file should be: no write can succeed.
    ASSERT_TRUE(QFile::remove(path));
    // A folder at the file's path makes every write fail.
    ASSERT_TRUE(QDir().mkdir(path));
    ClickButton(0);
    ClickButton(0);
    // Each failed press gives one warning, and the unsaved change still leads to one question on
    // close.
    EXPECT_EQ(warnings.size(), 2);
    answerYes = false;
    dialog->close();
    EXPECT_EQ(questions.size(), 1);
}

TEST_F(PropertiesDialogTest, ShowingAgainKeepsTheGridAndDropsThePendingQuestion)
{
    Open(DefaultSettings);
    ClickCell(9, 1);
    QTest::keyClicks(TextBox(), "1");
    ClickCell(10, 1);
    settings->Table().SetSettingValue("Image Path", "/elsewhere/");

    // Shown again while open, the grid keeps the unsaved 1 and ignores the table's new Image Path,
    // and the question due on close is dropped.
    dialog->ShowProperty(owner.get(), "Backdropcycle");
    EXPECT_EQ(Cell(9, 1), "1");
    EXPECT_EQ(Cell(1, 1), "/home/u/Pictures/");
    dialog->close();
    EXPECT_TRUE(questions.isEmpty());

    // Opened after closing, the grid is filled again from the table.
    dialog->ShowProperty(owner.get(), "Backdropcycle");
    // After a close the grid is filled from the table again, so the new path shows and the button
    // starts at Save.
    EXPECT_EQ(Cell(1, 1), "/elsewhere/");
    EXPECT_EQ(dialog->cmdButton(0)->text(), "Save");
}

TEST_F(PropertiesDialogTest, OwnerKeepsOneDialogAndItOpensBesideIt)
{
    Open(DefaultSettings);
    // The dialog from Open is deleted so the static ShowProperty has to build its own.
    delete dialog;
    frmProperties* first = frmProperties::ShowProperty(owner.get(), "Backdropcycle", *settings);
    first->close();
    frmProperties* second = frmProperties::ShowProperty(owner.get(), "Backdropcycle", *settings);
    // The closed dialog is reused for the same owner rather than built again.
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->Owner(), owner.get());
    const QRect o = owner->frameGeometry();
    // At the owner's middle, moved in from the screen's edge when it would reach past it.
    const QRect room = second->screen()->availableGeometry();
    // The left edge sits at the owner's horizontal middle unless the right edge would then pass
    // the screen's available area; 1 pixel of rounding is allowed.
    EXPECT_NEAR(second->frameGeometry().left(),
        std::min(o.left() + o.width() / 2, room.right() + 1 - second->frameGeometry().width()), 1);
    EXPECT_EQ(second->frameGeometry().top(), o.top());
    // Never below the design size, and wide enough for the longest value.
    EXPECT_GE(second->width(), Twips::ToPixels(4755) - 1);
    EXPECT_GE(second->height(), Twips::ToPixels(6165) - 1);
    const QFontMetrics metrics = second->grdProperty()->InnerGrid()->fontMetrics();
    // The value column is at least as wide as the longest value in DefaultSettings.
    EXPECT_GE(Twips::ToPixels(second->grdProperty()->ColWidth(1)),
        metrics.horizontalAdvance("/tmp/backdropcycle.log"))
        << "the paths can be read whole";
    EXPECT_LE(second->frameGeometry().right(), second->screen()->availableGeometry().right());
}

TEST_F(PropertiesDialogTest, ResizedTo300TwipsTheGridCollapsesAndButtonsKeepTheirFloor)
{
    Open(DefaultSettings);
    // At 300 twips the grid gets width 0 and so does its value column.
    dialog->resize(Twips::ToPixels(300), dialog->height());
    EXPECT_EQ(Grid()->ControlWidth(), 0);
    EXPECT_EQ(Grid()->ColWidth(1), 0);
    QPushButton* save = dialog->cmdButton(0);
    QPushButton* close = dialog->cmdButton(1);
    // Close's x equals its own width and Save sits at 200 twips, on the same row.
    EXPECT_EQ(close->x(), close->width());
    EXPECT_EQ(save->x(), Twips::ToPixels(200));
    EXPECT_EQ(save->y(), close->y());

    // Back at the design size the buttons sit under the grid, Close on the right.
    dialog->resize(Twips::ToPixels(4755), Twips::ToPixels(6165));
    EXPECT_GT(Grid()->ColWidth(1), 0);
    EXPECT_GT(close->x(), save->x() + save->width());
    EXPECT_GT(close->y(), Grid()->y() + Grid()->height());
    EXPECT_LE(close->geometry().right(), dialog->width());
    EXPECT_LE(close->geometry().bottom(), dialog->height());
}

TEST_F(PropertiesDialogTest, F1OpensHelpFromTheGridAndFromAnOpenEditor)
{
    Open(DefaultSettings);
    // F1 on the grid calls the help service once.
    QTest::keyClick(Grid()->InnerGrid(), Qt::Key_F1);
    EXPECT_EQ(helps, 1);
    ClickCell(1, 1);
    ASSERT_TRUE(TextBox()->isVisible());
    QTest::keyClick(TextBox(), Qt::Key_F1);
    EXPECT_EQ(helps, 2);
    // F1 in the editor opens help without changing its text.
    EXPECT_EQ(TextBox()->text(), "/home/u/Pictures/");
}

TEST_F(PropertiesDialogTest, CloseBoxAsksInARealMessageBoxAndYesWritesTheFile)
{
    realMessageBoxes = true;
    Open(DefaultSettings);
    ClickCell(10, 1); // Window Height
    QTest::keyClicks(TextBox(), "8000"); // still in the editor when closing

    QString title;
    QString text;
    // close() waits in the modal box, so a zero-delay timer runs inside the box's event loop,
    // reads its title and text and clicks Yes.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });
    // The editor is still open; its 8000 is stored and written when Yes is clicked.
    dialog->close();
    EXPECT_EQ(title, "Save Property");
    EXPECT_EQ(text, "Do you want to save the Properties - Backdropcycle?");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(File().contains("Window Height=8000\r\n"));
}

TEST_F(PropertiesDialogTest, ListsShowTheirValueWhileEditedAndLeftWithoutAPickKeepIt)
{
    // Log File here has choices, so it edits as a list; Selected Patterns ends in a comma, so its
    // last choice is empty.
    Open("Log File=/tmp/mine.log,/var/a.log,/var/b.log\r\nImage Path=/pics/\r\n"
         "Selected Patterns=Pattern 1,Pattern 2,Pattern 7,\r\n");
    // A value that is not among the choices still shows in the open list.
    ClickCell(3, 1);
    ASSERT_TRUE(List()->isVisible());
    EXPECT_EQ(List()->currentText(), "Pattern 1");
    ClickCell(2, 1);
    // Leaving without a pick keeps the whole stored value, choices and trailing comma included.
    EXPECT_EQ(settings->Table().GetSettingValue("Selected Patterns"), "Pattern 1,Pattern 2,Pattern 7,");

    ClickCell(1, 1);
    ASSERT_TRUE(List()->isVisible());
    EXPECT_EQ(List()->currentText(), "/tmp/mine.log");
    ClickCell(2, 1);
    EXPECT_EQ(Cell(1, 1), "/tmp/mine.log");
    EXPECT_EQ(settings->Table().GetSettingValue("Log File"), "/tmp/mine.log,/var/a.log,/var/b.log");

    ClickCell(1, 1);
    // Down picks the next item, /var/a.log after the current one.
    QTest::keyClick(List(), Qt::Key_Down);
    ClickCell(2, 1);
    // Only the first part takes the pick; the choices stay.
    EXPECT_EQ(settings->Table().GetSettingValue("Log File"), "/var/a.log,/var/a.log,/var/b.log");
}

TEST_F(PropertiesDialogTest, PastedLineBreaksNeverReachTheFile)
{
    Open(DefaultSettings);
    ClickCell(1, 1);
    ASSERT_TRUE(TextBox()->isVisible());
    // setText bypasses typing, as a paste would.
    TextBox()->setText("/new/\r\nWindow Width=1"); // as pasted
    ClickCell(2, 1);
    ClickButton(0);
    // The line break is dropped, so the text joins into one Image Path line and the file keeps its
    // own Window Width line.
    EXPECT_TRUE(File().contains("Image Path=/new/Window Width=1\r\nMusic Path=")) << File().toStdString();
    EXPECT_TRUE(File().contains("\r\nWindow Width=9600\r\n"));
}

TEST_F(PropertiesDialogTest, TheSizeTheUserGivesItStaysForTheRun)
{
    Open(DefaultSettings);
    // The size at the first showing, before any resize.
    const QSize opened = dialog->size();
    dialog->close();
    dialog->ShowProperty(owner.get(), "Backdropcycle");
    EXPECT_EQ(dialog->size(), opened) << "untouched, it opens at the same size";

    const int nameWidth = Grid()->ColWidth(0);
    const int valueWidth = Grid()->ColWidth(1);
    ASSERT_GT(valueWidth, 0);
    // 150 by 40 pixels larger than the opened size.
    const QSize chosen(opened.width() + 150, opened.height() + 40);
    dialog->resize(chosen);
    dialog->close();
    // Two further showings check that the size holds each time, not just once.
    for (int showing = 0; showing < 2; ++showing) {
        dialog->ShowProperty(owner.get(), "Backdropcycle");
        EXPECT_EQ(dialog->size(), chosen) << showing;
        EXPECT_EQ(Grid()->ColWidth(0), nameWidth) << "the name column keeps its width";
        // The extra 150 pixels go to the value column, within 20 twips for rounding.
        EXPECT_NEAR(Grid()->ColWidth(1), valueWidth + Twips::FromPixels(150), 20)
            << "the values take the room";
        dialog->close();
    }
}
