/*
 * Checks which folder LoadImageFolder keeps for each Image Path value, and that the chosen folder
 * is saved back as the file's only line.
 */
#include "app_settings.h"
#include "media_folder.h"
#include "test_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(MediaFolder, ImagePathIsKeptOnlyWhenItHoldsFiles)
{
    QTemporaryDir dir;
    const QString app = dir.path() + "/app/";
    const QString pics = dir.path() + "/pics/";
    const QString empty = dir.path() + "/empty/";
    TestFiles::WriteBytes(pics + "a.jpg", "x");
    QDir().mkpath(empty);
    struct Case {
        QString value, folder;
    };
    // Only a folder that has files and ends with a slash is kept; the same folder without its
    // slash, an empty folder, a missing one and a blank value all fall back to Images under the
    // application folder.
    const Case cases[] = {
        { pics, pics },
        { dir.path() + "/pics", app + "Images/" },
        { empty, app + "Images/" },
        { dir.path() + "/none/", app + "Images/" },
        { "", app + "Images/" },
    };
    for (const Case& c : cases) {
        AppSettings settings(dir.filePath("Backdropcycle.ini"));
        settings.Table().SetSettingValue("Image Path", c.value);
        settings.SaveProperties();
        EXPECT_EQ(MediaFolder::LoadImageFolder(settings, app), c.folder) << c.value.toStdString();
        EXPECT_EQ(TestFiles::ReadBytes(settings.FilePath()), ("Image Path=" + c.folder + "\r\n").toUtf8())
            << "a fallback is stored and written";
    }
}
