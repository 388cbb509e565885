#include "core/help.h"
#include "mainwindow/user_guide.h"
#include "test_files.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// The message box that F1 left open over the window, if any.
QMessageBox* OpenMessage(QWidget& window)
{
    for (QMessageBox* box : window.findChildren<QMessageBox*>())
        if (box->isVisible())
            return box;
    return nullptr;
}
} // namespace

TEST(UserGuide, F1OpensTheGuideOrSaysWhereItIs)
{
    QWidget window;
    window.show();
    const QString path = HelpFilePath();
    // The guide beside the test program, as it ships beside the application.
    const bool existed = QFile::exists(path);
    const QByteArray original = existed ? TestFiles::ReadBytes(path) : QByteArray("<html></html>");
    TestFiles::WriteBytes(path, original);

    QList<QUrl> asked;
    ShowUserGuide(&window, [&](const QUrl& url) {
        asked << url;
        return true;
    });
    EXPECT_EQ(asked, QList<QUrl>({ QUrl::fromLocalFile(path) }));
    EXPECT_EQ(OpenMessage(window), nullptr) << "no message when the desktop opened it";

    // No program to open it (no xdg-open): the user is told where it is.
    ShowUserGuide(&window, [](const QUrl&) { return false; });
    QMessageBox* box = OpenMessage(window);
    ASSERT_NE(box, nullptr) << "F1 failed without a word";
    EXPECT_TRUE(box->text().contains(path));
    EXPECT_TRUE(box->text().contains("xdg-utils"));
    box->close();
    QApplication::processEvents();

    // A guide that is missing altogether is reported the same way.
    QFile::remove(path);
    asked.clear();
    ShowUserGuide(&window, [&](const QUrl& url) {
        asked << url;
        return true;
    });
    EXPECT_TRUE(asked.isEmpty());
    box = OpenMessage(window);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().contains(path));
    box->close();
    if (existed)
        TestFiles::WriteBytes(path, original);
}
