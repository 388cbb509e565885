/*
 * Defines the five kinds of write the kill harness interrupts, each as a setup that makes the
 * starting files, a step that a worker process repeats with rising generations, a check that reads
 * back what a kill left, and a count of the files that check read. The settings, registry and
 * xscreensaver kinds keep a generation inside the file, so the check can say whether the old or
 * the new write survived, while 400 filler entries or the user's own lines must come through every
 * write unchanged. The cache and copy kinds keep no generation: their checks return 0 and only
 * demand that each file under its real name is whole. All() binds the functions into one table,
 * which the worker and the harness both look up by name.
 */
#include "kill_kinds.h"

#include "core/settings_file.h"
#include "core/settings_table.h"
#include "display/bitmap_cache.h"
#include "display/bitmap_file.h"
#include "files/safe_copy.h"
#include "platform/screensaver/xscreensaver_config.h"
#include "platform/screensaver/xscreensaver_host.h"
#include "platform/store/registry_file_store.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <map>

namespace KillKinds {

namespace {

// Returns an empty array when the file cannot be opened, so a missing file reaches the parsers and
// comparisons as empty input rather than as an error.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Plain truncating write used only to lay down starting files; if the open fails, nothing is
// written and the caller is not told.
void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// Enough other entries that a save takes long enough to be cut.
constexpr int Fillers = 400;

// The text depends only on the index, so a check can rebuild the expected value of Filler i
// without keeping a copy; index 7 gives "value 7 of a setting that must survive every kill".
QString FillerValue(int i)
{
    return QStringLiteral("value %1 of a setting that must survive every kill").arg(i);
}

// --- Backdropcycle.ini ---

QString IniPath(const QString& dir)
{
    return dir + QStringLiteral("/Backdropcycle.ini");
}

// Builds a fresh table with the generation and all 400 fillers and writes the whole file, so each
// step rewrites a file large enough for a kill to land during the save.
void SettingsStep(const QString& dir, int gen)
{
    SettingsTable table;
    table.SetSettingValue(QStringLiteral("Generation"), QString::number(gen));
    for (int i = 0; i < Fillers; ++i)
        table.SetSettingValue(QStringLiteral("Filler %1").arg(i), FillerValue(i));
    WriteSettingsFile(table, IniPath(dir));
}

void SettingsSetup(const QString& dir)
{
    SettingsStep(dir, 0);
}

// The read must report Read, and all 400 fillers must match exactly, before the Generation is
// trusted; a lost or changed filler means a partial or mixed file and fails the check even when
// the generation parses.
std::optional<int> SettingsHeld(const QString& dir, QString* problem)
{
    SettingsTable table;
    if (ReadSettingsFileChecked(IniPath(dir), table) != SettingsFileRead::Read) {
        *problem = QStringLiteral("Backdropcycle.ini cannot be read");
        return std::nullopt;
    }
    for (int i = 0; i < Fillers; ++i)
        if (table.GetSettingValue(QStringLiteral("Filler %1").arg(i)) != FillerValue(i)) {
            *problem = QStringLiteral("Backdropcycle.ini lost Filler %1").arg(i);
            return std::nullopt;
        }
    bool ok = false;
    const int gen = table.GetSettingValue(QStringLiteral("Generation")).toInt(&ok);
    if (!ok)
        *problem = QStringLiteral("Backdropcycle.ini has no Generation");
    return ok ? std::optional<int>(gen) : std::nullopt;
}

// --- registry.reg ---

const QString StoreKey = QStringLiteral("Software\\Backdropcycle\\Settings");

QString StorePath(const QString& dir)
{
    return dir + QStringLiteral("/registry.reg");
}

// A step writes only the Generation value through the store, so the fillers from setup survive
// only if each write carries the rest of the file over.
void RegistryStep(const QString& dir, int gen)
{
    RegistryFileStore store(StorePath(dir));
    store.Write(StoreKey, QStringLiteral("Generation"), StoreValue::Number(static_cast<std::uint32_t>(gen)));
}

// Lays the starting file down through Format and Put rather than through the store, with
// Generation 0 first and the fillers after it, all under the one key.
void RegistrySetup(const QString& dir)
{
    std::vector<RegistryFileStore::Key> keys(1);
    keys[0].path = StoreKey;
    keys[0].entries.push_back({ QStringLiteral("Generation"), StoreValue::Number(0) });
    for (int i = 0; i < Fillers; ++i)
        keys[0].entries.push_back({ QStringLiteral("Filler %1").arg(i), StoreValue::Text(FillerValue(i)) });
    Put(StorePath(dir), RegistryFileStore::Format(keys));
}

std::optional<int> RegistryHeld(const QString& dir, QString* problem)
{
    // One parse for all the values: a Read per value would parse the file
    // each time.
    std::map<QString, StoreValue> values;
    // Only entries under StoreKey are collected, and emplace keeps the first value when a name
    // appears twice.
    for (const auto& key : RegistryFileStore::Parse(ReadAll(StorePath(dir))))
        if (key.path == StoreKey)
            for (const auto& entry : key.entries)
                values.emplace(entry.name, entry.value);
    for (int i = 0; i < Fillers; ++i) {
        const auto found = values.find(QStringLiteral("Filler %1").arg(i));
        if (found == values.end() || found->second != StoreValue::Text(FillerValue(i))) {
            *problem = QStringLiteral("registry.reg lost Filler %1").arg(i);
            return std::nullopt;
        }
    }
    const auto gen = values.find(QStringLiteral("Generation"));
    // A Generation stored as anything but a Number counts as missing, the same as no entry at all.
    if (gen == values.end() || gen->second.type != StoreValue::Type::Number) {
        *problem = QStringLiteral("registry.reg has no Generation");
        return std::nullopt;
    }
    return static_cast<int>(gen->second.number);
}

// --- ~/.xscreensaver ---

QString XsPath(const QString& dir)
{
    return dir + QStringLiteral("/.xscreensaver");
}

// The user's own lines, which every install must leave as they are.
const QByteArray XsUserLines = "# XScreenSaver Preferences File\n"
                               "# my notes:\tkeep   these   spaces  \n"
                               "cycle:\t\t0:10:00\n"
                               "fade:\t\tTrue\n"
                               "programs:\t\t\t\t\t\t\t\t      \\\n"
                               "\t\t\t\tmaze -root\t\t\t    \\n\\\n"
                               "-\t\t\t\tattraction -root\t\t    \\n\n";

// The generation is the timeout past one minute.
const QByteArray XsSeed = XsUserLines + "timeout:\t0:01:00\nlock:\t\tFalse\nmode:\t\trandom\nselected:\t-1\n";

void XsStep(const QString& dir, int gen)
{
    // Each step uses its own store file, xs-registry.reg, beside the config, and a presence
    // function that returns a default Presence.
    RegistryFileStore store(dir + QStringLiteral("/xs-registry.reg"));
    XScreenSaverHost host(XsPath(dir), store, [] { return XScreenSaverHost::Presence {}; });
    // Passes 60 + gen, which XsHeld undoes by taking 60 off the timeout, and flips the last
    // argument between odd and even generations.
    host.Install(QStringLiteral("/opt/backdropcycle/Backdropcycle"), 60 + gen, gen % 2 == 1);
}

void XsSetup(const QString& dir)
{
    // The seed's timeout of 0:01:00 is 60 seconds, which XsHeld reads as generation 0.
    Put(XsPath(dir), XsSeed);
}

std::optional<int> XsHeld(const QString& dir, QString* problem)
{
    const QByteArray text = ReadAll(XsPath(dir));
    // An empty result from Damage means the text is accepted; any other result fails the check and
    // becomes the reason.
    if (const QString damage = XScreenSaverConfig::Damage(text); !damage.isEmpty()) {
        *problem = QStringLiteral(".xscreensaver does not parse: ") + damage;
        return std::nullopt;
    }
    // Each user line must still appear verbatim with its newline, tabs and trailing spaces; the
    // lines of the multi-line programs resource, which start with "programs", a tab or a dash, are
    // left out of this check.
    for (const QByteArray& line : XsUserLines.split('\n'))
        if (!line.startsWith("programs") && !line.startsWith('\t') && !line.startsWith('-')
            && !text.contains(line + '\n')) {
            *problem = QStringLiteral(".xscreensaver lost the user's line ") + QString::fromUtf8(line);
            return std::nullopt;
        }
    const auto timeout = XScreenSaverConfig::ResourceValue(text, "timeout");
    const QList<QByteArray> parts = timeout ? timeout->split(':') : QList<QByteArray>();
    if (parts.size() != 3) {
        *problem = QStringLiteral(".xscreensaver has no timeout");
        return std::nullopt;
    }
    // Turns h:m:s into seconds; "0:01:05" gives 0 + 60 + 5 = 65, so generation 5.
    const int seconds = parts[0].toInt() * 3600 + parts[1].toInt() * 60 + parts[2].toInt();
    return seconds - 60;
}

// --- a cache bitmap ---

const QSize Wide(1600, 1000);
const QSize Tall(1000, 1600);

QString CacheBitmap(const QString& dir)
{
    return dir + QStringLiteral("/cache/pic.bmp");
}

void CacheSetup(const QString& dir)
{
    QDir(dir).mkpath(QStringLiteral("cache"));
    for (const QSize& size : { Wide, Tall }) {
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x % 256, y % 256, (x ^ y) % 256));
        // Names each picture by its size, such as 1600x1000.jpg, the same name CacheSource and the
        // harness build to find it.
        image.save(dir + QStringLiteral("/%1x%2.jpg").arg(size.width()).arg(size.height()), "JPG");
    }
}

QString CacheSource(const QString& dir, int gen)
{
    // Odd generations use the tall picture and even ones the wide one; generation 5 converts
    // 1000x1600.jpg.
    const QSize size = gen % 2 ? Tall : Wide;
    return dir + QStringLiteral("/%1x%2.jpg").arg(size.width()).arg(size.height());
}

void CacheStep(const QString& dir, int gen)
{
    // Every fourth step converts from scratch; the others write the
    // bitmap over the one there, so most kills find a bitmap to replace.
    if (gen % 4 == 0) {
        // With the bitmap removed first, a kill before the conversion ends can leave no bitmap at
        // all, which CacheHeld accepts.
        QFile::remove(CacheBitmap(dir));
        BitmapCache::ConvertToCachedBitmap(
            CacheSource(dir, gen), CacheBitmap(dir), WallpaperMode::Keep, QSize());
        return;
    }
    // Static, so each picture is decoded once per worker process and reused by later steps; slot
    // gen % 2 matches the picture CacheSource picks, slot 1 tall and slot 0 wide.
    static QImage decoded[2];
    QImage& image = decoded[gen % 2];
    if (image.isNull())
        image = QImage(CacheSource(dir, gen));
    BitmapFile::Save(image, CacheBitmap(dir), false);
}

std::optional<int> CacheHeld(const QString& dir, QString* problem)
{
    const QString path = CacheBitmap(dir);
    // No bitmap is an accepted state, since every fourth step deletes it before converting.
    if (!QFile::exists(path))
        return 0;
    const QImage image(path);
    // The bitmap counts as whole only when it looks complete, loads, and has exactly one of the
    // two source sizes.
    if (!BitmapFile::LooksComplete(path) || image.isNull()
        || (image.size() != Wide && image.size() != Tall)) {
        *problem = QStringLiteral("the cache bitmap is not whole");
        return std::nullopt;
    }
    // The kind is not generational, so the harness takes this result only as pass or fail.
    return 0;
}

// Counts the bitmap only when it exists, so a kill that left none adds nothing to the files
// checked.
int CacheFiles(const QString& dir)
{
    return QFile::exists(CacheBitmap(dir)) ? 1 : 0;
}

// --- a copy into a picture folder ---

QString CopySource(const QString& dir)
{
    return dir + QStringLiteral("/source.jpg");
}

QStringList CopiesIn(const QString& dir)
{
    // QDir::Files without QDir::Hidden lists only visible regular files in pics.
    return QDir(dir + QStringLiteral("/pics")).entryList(QDir::Files);
}

void CopySetup(const QString& dir)
{
    QDir(dir).mkpath(QStringLiteral("pics"));
    // 6 << 20 bytes is 6 MiB, each byte set from its index so the content varies along the file.
    QByteArray bytes(6 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
    Put(CopySource(dir), bytes);
}

void CopyStep(const QString& dir, int gen)
{
    const QString pics = dir + QStringLiteral("/pics");
    // Copies under the new generation's name, then removes the previous copy; a kill between the
    // two leaves both, and CopyHeld requires any copy present to be whole.
    SafeCopy::CopyInto(CopySource(dir), pics, QStringLiteral("copy-%1.jpg").arg(gen));
    QFile::remove(pics + QStringLiteral("/copy-%1.jpg").arg(gen - 1));
}

std::optional<int> CopyHeld(const QString& dir, QString* problem)
{
    const QByteArray source = ReadAll(CopySource(dir));
    // Each file in pics must equal the source byte for byte; an empty folder passes.
    for (const QString& name : CopiesIn(dir))
        if (ReadAll(dir + QStringLiteral("/pics/") + name) != source) {
            *problem = QStringLiteral("the copy %1 is not whole").arg(name);
            return std::nullopt;
        }
    return 0;
}

int CopyFiles(const QString& dir)
{
    return static_cast<int>(CopiesIn(dir).size());
}

// Used by the kinds that keep a single file under a fixed name.
int OneFile(const QString&)
{
    return 1;
}

} // namespace

const std::vector<Kind>& All()
{
    // Built once on the first call; its order is the order in which the harness instantiates the
    // tests, and the last field marks the three kinds whose check returns a real generation.
    static const std::vector<Kind> kinds {
        { QStringLiteral("settings"), SettingsSetup, SettingsStep, SettingsHeld, OneFile, true },
        { QStringLiteral("registry"), RegistrySetup, RegistryStep, RegistryHeld, OneFile, true },
        { QStringLiteral("xscreensaver"), XsSetup, XsStep, XsHeld, OneFile, true },
        { QStringLiteral("cache"), CacheSetup, CacheStep, CacheHeld, CacheFiles, false },
        { QStringLiteral("copy"), CopySetup, CopyStep, CopyHeld, CopyFiles, false },
    };
    return kinds;
}

// Linear search by exact name; the pointer points into All()'s static table, and an unknown name
// gives nullptr.
const Kind* Find(const QString& name)
{
    for (const Kind& kind : All())
        if (kind.name == name)
            return &kind;
    return nullptr;
}

} // namespace KillKinds
