#include "core/app_folder.h"

#include "core/app_settings.h"
#include "core/app_texts.h"
#include "core/atomic_file.h"
#include "core/media_files.h"
#include "core/settings_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace AppFolder {

namespace {

QString WithSlash(QString folder)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString SettingsFileName()
{
    return MakeIniFileName(AppTexts::Title);
}

// access() asks the kernel, so a read-only mount, ACLs and the effective
// user all count, unlike a look at the permission bits.
bool IsWritableFolder(const QString& folder)
{
    return QFileInfo(folder).isDir() && ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

// Copies one file unless target exists. QFile::copy writes a temporary file
// and renames it into place without replacing anything, so a reader never
// sees half a file. The copy is made writable for its owner: installed
// defaults are read-only for users, and the settings file must not be.
bool CopyMissing(const QString& source, const QString& target)
{
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return true;
    if (!QFile::copy(source, target))
        return QFileInfo::exists(target);
    QFile copy(target);
    bool ok = copy.setPermissions(copy.permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    // The copy keeps the source's date, so that a later package's files
    // can be told apart as newer (RefreshGuide).
    if (copy.open(QIODevice::ReadWrite))
        copy.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
    return ok;
}

QString Resolve()
{
    const QString executableFolder = QFileInfo(ExecutablePath()).absolutePath();
    const QString folder = Choose(executableFolder, DataHome());
    if (folder == WithSlash(executableFolder))
        return folder;
    const QString defaults = InstalledDefaults(executableFolder);
    if (NeedsSeeding(folder)) {
        Seed(defaults, folder);
        if (!NeedsSeeding(folder))
            SelectSamplePictures(folder);
    }
    RefreshGuide(defaults, folder);
    return folder;
}

} // namespace

QString ExecutablePath()
{
    // /proc/self/exe names the real file even when started through a link.
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return exe.isEmpty() ? QCoreApplication::applicationFilePath() : exe;
}

QString Path()
{
    static const QString folder = Resolve();
    return folder;
}

QString SettingsFilePath()
{
    return Path() + SettingsFileName();
}

QString Choose(const QString& executableFolder, const QString& dataHome)
{
    // Only a portable copy brings its own settings file. Writability alone
    // would make /usr/bin the application folder for root.
    if (IsWritableFolder(executableFolder)
        && QFileInfo(WithSlash(executableFolder) + SettingsFileName()).isFile())
        return WithSlash(executableFolder);
    return WithSlash(dataHome) + AppTexts::Title + u'/';
}

QString DataHome()
{
    // Only an absolute XDG_DATA_HOME counts; the base-directory rules say a
    // relative one is to be ignored.
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg);
    return QDir::homePath() + QStringLiteral("/.local/share");
}

QString InstalledDefaults(const QString& executableFolder)
{
    return WithSlash(QDir::cleanPath(executableFolder + QStringLiteral("/../share/backdropcycle")));
}

bool NeedsSeeding(const QString& folder)
{
    return !QFileInfo::exists(WithSlash(folder) + SettingsFileName());
}

bool Seed(const QString& defaults, const QString& folder)
{
    const QString target = WithSlash(folder);
    const QString source = WithSlash(defaults);
    bool ok
        = QDir().mkpath(target + QStringLiteral("Images")) && QDir().mkpath(target + QStringLiteral("Music"));
    const QString settingsFile = SettingsFileName();
    QDirIterator it(source, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString relative = entry.filePath().mid(source.size());
        if (entry.isSymLink() || relative == settingsFile)
            continue;
        if (entry.isDir())
            ok = QDir().mkpath(target + relative) && ok;
        else if (entry.isFile())
            ok = CopyMissing(entry.filePath(), target + relative) && ok;
    }
    if (QFileInfo(source + settingsFile).isFile() && !QFileInfo(source + settingsFile).isSymLink())
        ok = CopyMissing(source + settingsFile, target + settingsFile) && ok;
    return ok;
}

bool RefreshGuide(const QString& defaults, const QString& folder)
{
    const QFileInfo source(WithSlash(defaults) + AppTexts::HelpFileName);
    const QString targetPath = WithSlash(folder) + AppTexts::HelpFileName;
    const QFileInfo target(targetPath);
    if (!source.isFile() || source.isSymLink() || target.isSymLink() || !QFileInfo(folder).isDir())
        return true;
    if (target.exists() && (!target.isFile() || target.lastModified() >= source.lastModified()))
        return true;
    QFile in(source.filePath());
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // Written whole beside the old copy and renamed over it: a reader sees
    // the old guide or the new one, never half of one.
    const QByteArray guide = in.readAll();
    if (guide.size() != in.size() || !AtomicFile::Write(targetPath, guide))
        return false;
    QFile written(targetPath);
    return written.open(QIODevice::ReadWrite)
        && written.setFileTime(source.lastModified(), QFileDevice::FileModificationTime);
}

bool SelectSamplePictures(const QString& folder)
{
    AppSettings settings(WithSlash(folder) + SettingsFileName());
    settings.Load();
    SettingsTable& table = settings.Table();
    if (!table.GetSettingValue(SettingNames::ImagePath).isEmpty())
        return true;
    const QString pictures = WithSlash(folder) + QStringLiteral("Images/");
    QString selection;
    for (const QString& name : QDir(pictures).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (IsImageFile(name))
            selection += name + u',';
    table.SetSettingValue(SettingNames::ImagePath, pictures);
    table.SetSettingValue(pictures, selection);
    return settings.SaveProperties();
}

} // namespace AppFolder
