#include "platform/store/registry_file_store.h"

#include "core/atomic_file.h"
#include "core/private_files.h"
#include "core/user_data_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Hive = QStringLiteral("HKEY_CURRENT_USER\\");
const QByteArray Header = "Windows Registry Editor Version 5.00";

// Registry key paths and value names compare without regard to case.
bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString Escape(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Reads a quoted text starting at line[pos] == '"'; pos ends after the
// closing quote. Returns false when the quote is never closed.
bool ReadQuoted(const QString& line, qsizetype& pos, QString& out)
{
    if (pos >= line.size() || line.at(pos) != u'"')
        return false;
    ++pos;
    out.clear();
    while (pos < line.size()) {
        // The plain run up to the next quote or backslash in one piece.
        qsizetype end = pos;
        while (end < line.size() && line.at(end) != u'"' && line.at(end) != u'\\')
            ++end;
        out += QStringView(line).sliced(pos, end - pos);
        pos = end;
        if (pos >= line.size())
            break;
        const QChar c = line.at(pos++);
        if (c == u'"')
            return true;
        if (pos < line.size()) {
            const QChar e = line.at(pos++);
            out += e == u'n' ? QChar(u'\n') : e == u'r' ? QChar(u'\r') : e == u't' ? QChar(u'\t') : e;
        } else {
            out += c;
        }
    }
    return false;
}

std::optional<RegistryFileStore::Entry> ParseValueLine(const QString& line)
{
    qsizetype pos = 0;
    QString name;
    if (!ReadQuoted(line, pos, name) || pos >= line.size() || line.at(pos) != u'=')
        return std::nullopt;
    ++pos;
    const QStringView rest = QStringView(line).mid(pos);
    if (rest.startsWith(u'"')) {
        QString text;
        if (!ReadQuoted(line, pos, text) || pos != line.size())
            return std::nullopt;
        return RegistryFileStore::Entry { name, StoreValue::Text(text) };
    }
    if (rest.startsWith(QStringLiteral("dword:")) && rest.size() == 14) {
        bool ok = false;
        const uint n = rest.mid(6).toUInt(&ok, 16);
        if (ok)
            return RegistryFileStore::Entry { name, StoreValue::Number(n) };
    }
    return std::nullopt;
}

QString KeyLine(const QString& keyPath)
{
    return u'[' + Hive + keyPath + u']';
}

QString ValueLine(const QString& name, const StoreValue& value)
{
    QString out = u'"' + Escape(name) + QStringLiteral("\"=");
    if (value.type == StoreValue::Type::Text)
        out += u'"' + Escape(value.text) + u'"';
    else
        out += QStringLiteral("dword:%1").arg(value.number, 8, 16, QLatin1Char('0'));
    return out;
}

// One line of the file as text, without the CR of a CR LF end.
QString LineText(QByteArrayView bytes)
{
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    return QString::fromUtf8(bytes);
}

// Only a line that starts a key or a value can change what the file holds;
// every other line is passed over without being decoded. A byte order mark
// may stand before either.
bool MayStartKey(QByteArrayView line)
{
    return line.startsWith('[') || line.startsWith("\xef\xbb\xbf");
}
bool MayMatter(QByteArrayView line)
{
    return MayStartKey(line) || line.startsWith('"');
}

// A "[...]" line that opens a key; ours tells whether the key belongs to
// the hive this store keeps.
struct KeyHeader {
    bool ours = false;
    QString path;
};
std::optional<KeyHeader> KeyHeaderOf(const QString& line)
{
    if (!line.startsWith(u'[') || !line.endsWith(u']'))
        return std::nullopt;
    const QString section = line.mid(1, line.size() - 2);
    // Other hives are never written by this application; their values are
    // not ours to read.
    if (!section.startsWith(Hive, Qt::CaseInsensitive))
        return KeyHeader {};
    return KeyHeader { true, section.mid(Hive.size()) };
}

} // namespace

QString UserDataLockPath(const QString& storePath)
{
    return QFileInfo(storePath).absolutePath() + QStringLiteral("/lock");
}

RegistryFileStore::FileIdentity RegistryFileStore::IdentityOf(const struct stat& st)
{
    return { static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino),
        static_cast<qint64>(st.st_size), static_cast<qint64>(st.st_mtim.tv_sec),
        static_cast<qint64>(st.st_mtim.tv_nsec), static_cast<qint64>(st.st_ctim.tv_sec),
        static_cast<qint64>(st.st_ctim.tv_nsec) };
}

RegistryFileStore::RegistryFileStore(QString filePath)
    : m_filePath(std::move(filePath))
    , m_lockPath(UserDataLockPath(m_filePath))
{
}

namespace {
// Goes through the lines of the text once: onKey(path) at each line that
// opens a key of ours, onEntry(entry) at each value line under one. Lines
// of other hives and lines that hold neither are passed over undecoded.
template <typename OnKey, typename OnEntry>
void ScanLines(const QByteArray& bytes, OnKey onKey, OnEntry onEntry)
{
    bool inOurs = false;
    for (qsizetype start = 0; start <= bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView raw(bytes.constData() + start, end - start);
        start = end + 1;
        if (!MayMatter(raw) || (!inOurs && !MayStartKey(raw)))
            continue;
        const QString line = LineText(raw);
        if (const std::optional<KeyHeader> header = KeyHeaderOf(line)) {
            inOurs = header->ours;
            if (inOurs)
                onKey(header->path);
            continue;
        }
        if (!inOurs)
            continue;
        if (std::optional<RegistryFileStore::Entry> entry = ParseValueLine(line))
            onEntry(std::move(*entry));
    }
}
} // namespace

std::vector<RegistryFileStore::Key> RegistryFileStore::Parse(const QByteArray& bytes)
{
    std::vector<Key> keys;
    // Where each key and each of its values is: every line costs the same
    // however many values came before it.
    QHash<RegistryName, size_t> keyAt;
    std::vector<QHash<RegistryName, size_t>> entryAt;
    size_t current = 0;
    ScanLines(
        bytes,
        [&](const QString& path) {
            RegistryName name { path };
            const auto found = keyAt.constFind(name);
            if (found != keyAt.constEnd()) {
                current = *found;
                return;
            }
            current = keys.size();
            keyAt.insert(std::move(name), current);
            keys.push_back({ path, {} });
            entryAt.emplace_back();
        },
        [&](Entry&& entry) {
            std::vector<Entry>& entries = keys[current].entries;
            QHash<RegistryName, size_t>& at = entryAt[current];
            RegistryName name { entry.name };
            const auto found = at.constFind(name);
            if (found != at.constEnd()) {
                entries[*found].value = std::move(entry.value);
                return;
            }
            at.insert(std::move(name), entries.size());
            entries.push_back(std::move(entry));
        });
    return keys;
}

QByteArray RegistryFileStore::Format(const std::vector<Key>& keys)
{
    QString out = QString::fromLatin1(Header) + QStringLiteral("\n");
    for (const Key& key : keys) {
        out += u'\n' + KeyLine(key.path) + u'\n';
        for (const Entry& e : key.entries)
            out += ValueLine(e.name, e.value) + u'\n';
    }
    return out.toUtf8();
}

QByteArray RegistryFileStore::Rewrite(
    const QByteArray& text, const QString& keyPath, const QString& name, const StoreValue& value)
{
    return Rewrite(text, { { keyPath, name, value } });
}

namespace {
// The changes to one key, gathered so that one pass over the text makes
// them all: what each value is set to, and where lines for the values not
// found go.
struct KeyChanges {
    QString path; // as the first change spelled it, for a key that is added
    std::vector<QByteArray> lines; // in the order the values were first set
    QHash<RegistryName, size_t> lineOf; // value name -> index in lines
    std::vector<bool> found;
    qsizetype insertAt = -1;
};
} // namespace

QByteArray RegistryFileStore::Rewrite(const QByteArray& text, const std::vector<Change>& changes)
{
    // One change after another gives the same text: a value set twice
    // keeps its first place and its last value, and a key is added in the
    // order it was first named.
    std::vector<KeyChanges> keys;
    QHash<RegistryName, size_t> keyOf;
    for (const Change& change : changes) {
        const RegistryName foldedKey { change.keyPath };
        auto key = keyOf.constFind(foldedKey);
        if (key == keyOf.constEnd()) {
            key = keyOf.insert(foldedKey, keys.size());
            keys.push_back({ change.keyPath, {}, {}, {}, -1 });
        }
        KeyChanges& changed = keys[*key];
        const QByteArray line = ValueLine(change.name, change.value).toUtf8();
        const RegistryName foldedName { change.name };
        const auto at = changed.lineOf.constFind(foldedName);
        if (at != changed.lineOf.constEnd()) {
            changed.lines[*at] = line;
        } else {
            changed.lineOf.insert(foldedName, changed.lines.size());
            changed.lines.push_back(line);
            changed.found.push_back(false);
        }
    }
    if (keys.empty())
        return text;

    // Lines without their LF; joining them again gives the text back.
    QByteArrayList lines = text.isEmpty() ? QByteArrayList { Header, {} } : text.split('\n');
    KeyChanges* inKey = nullptr;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Only lines of a key being changed, and key lines, are looked at.
        if (!inKey && !MayStartKey(lines.at(i)))
            continue;
        const QString line = LineText(lines.at(i));
        if (const std::optional<KeyHeader> header = KeyHeaderOf(line)) {
            const auto key = header->ours ? keyOf.constFind(RegistryName { header->path }) : keyOf.constEnd();
            inKey = key == keyOf.constEnd() ? nullptr : &keys[*key];
            if (inKey)
                inKey->insertAt = i + 1;
            continue;
        }
        if (!inKey)
            continue;
        // A value is added after the key's last line that is not blank.
        if (!line.trimmed().isEmpty())
            inKey->insertAt = i + 1;
        // The name alone first: most lines name a value nobody changes, and
        // their values need not be read.
        qsizetype pos = 0;
        QString name;
        if (!ReadQuoted(line, pos, name))
            continue;
        const auto at = inKey->lineOf.constFind(RegistryName { name });
        if (at != inKey->lineOf.constEnd() && ParseValueLine(line)) {
            const QByteArray& newLine = inKey->lines[*at];
            lines[i] = lines.at(i).endsWith('\r') ? newLine + '\r' : newLine;
            inKey->found[*at] = true;
        }
    }

    // The text may end without a line end; a line added at the end starts a
    // line of its own and gets one.
    auto endWithEmptyLine = [&lines] {
        if (!lines.last().isEmpty())
            lines.append(QByteArray());
    };
    // Values of keys already there, from the last place upwards, so each
    // place stays where it was found.
    std::vector<KeyChanges*> present;
    std::vector<KeyChanges*> missing;
    for (KeyChanges& key : keys)
        (key.insertAt < 0 ? missing : present).push_back(&key);
    std::sort(present.begin(), present.end(),
        [](const KeyChanges* a, const KeyChanges* b) { return a->insertAt > b->insertAt; });
    if (!present.empty() && present.front()->insertAt == lines.size()
        && std::find(present.front()->found.begin(), present.front()->found.end(), false)
            != present.front()->found.end())
        endWithEmptyLine();
    if (!missing.empty())
        endWithEmptyLine();
    // Keys that are missing go at the end, each after an empty line.
    for (KeyChanges* key : missing) {
        lines.insert(lines.size() - 1, QByteArray());
        lines.insert(lines.size() - 1, KeyLine(key->path).toUtf8());
        for (const QByteArray& line : key->lines)
            lines.insert(lines.size() - 1, line);
    }
    for (KeyChanges* key : present) {
        // A file written with CR LF line ends keeps them.
        const bool crlf = key->insertAt > 0 && lines.at(key->insertAt - 1).endsWith('\r');
        qsizetype at = key->insertAt;
        for (size_t i = 0; i < key->lines.size(); ++i)
            if (!key->found[i])
                lines.insert(at++, crlf ? key->lines[i] + '\r' : key->lines[i]);
    }
    return lines.join('\n');
}

namespace {
QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString ErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
} // namespace

void RegistryFileStore::Report(const QString& failure) const
{
    m_failure = failure;
    // Said once for each thing that went wrong, however often it is met.
    if (m_reported.contains(failure))
        return;
    m_reported.insert(failure);
    std::fprintf(stderr, "Backdropcycle: %s.\n", failure.toLocal8Bit().constData());
}

const RegistryFileStore::Loaded* RegistryFileStore::Load() const
{
    struct stat st { };
    if (::lstat(QFile::encodeName(m_filePath).constData(), &st) != 0) {
        if (errno != ENOENT) {
            Report(QStringLiteral("%1 cannot be read (%2), so the rotation's values are not kept")
                       .arg(Shown(m_filePath), ErrorText(errno)));
            return nullptr;
        }
        m_loaded = Loaded {};
        return &*m_loaded;
    }
    const FileIdentity identity = IdentityOf(st);
    // The file as read last time: nothing to read again.
    if (m_loaded && m_loaded->identity == identity)
        return &*m_loaded;
    m_loaded.reset();
    // A link here is not the store: nothing is read through it, and nothing
    // is written while it stands where the store should be.
    const int fd = ::open(QFile::encodeName(m_filePath).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        Report(QStringLiteral("%1 cannot be read (%2), so the rotation's values are not kept")
                   .arg(Shown(m_filePath),
                       error == ELOOP ? QStringLiteral("it is a symbolic link") : ErrorText(error)));
        return nullptr;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    struct stat opened { };
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        Report(QStringLiteral("%1 is not a plain file, so the rotation's values are not kept")
                   .arg(Shown(m_filePath)));
        return nullptr;
    }
    if (opened.st_size > MaxFileBytes) {
        Report(QStringLiteral("%1 is larger than %2 MB, far more than Backdropcycle ever writes; it is "
                              "left untouched and not read, so the rotation's values are not kept")
                   .arg(Shown(m_filePath))
                   .arg(MaxFileBytes >> 20));
        return nullptr;
    }
    Loaded loaded { IdentityOf(opened), file.readAll(), {}, false };
    if (file.error() != QFileDevice::NoError) {
        Report(QStringLiteral("%1 cannot be read (%2), so the rotation's values are not kept")
                   .arg(Shown(m_filePath), file.errorString()));
        return nullptr;
    }
    m_loaded = std::move(loaded);
    return &*m_loaded;
}

std::optional<StoreValue> RegistryFileStore::Read(const QString& keyPath, const QString& name) const
{
    // The batch's values first: they are what the file will hold.
    for (auto it = m_pending.crbegin(); it != m_pending.crend(); ++it)
        if (SameName(it->keyPath, keyPath) && SameName(it->name, name))
            return it->value;
    const Loaded* loaded = Load();
    if (!loaded)
        return std::nullopt;
    if (!loaded->parsed) {
        auto& values = m_loaded->values;
        QHash<RegistryName, StoreValue>* inKey = nullptr;
        ScanLines(
            loaded->bytes, [&](const QString& path) { inKey = &values[RegistryName { path }]; },
            [&](Entry&& entry) {
                inKey->insert(RegistryName { std::move(entry.name) }, std::move(entry.value));
            });
        m_loaded->parsed = true;
    }
    const auto key = loaded->values.constFind(RegistryName { keyPath });
    if (key == loaded->values.constEnd())
        return std::nullopt;
    const auto value = key->constFind(RegistryName { name });
    if (value == key->constEnd())
        return std::nullopt;
    return *value;
}

bool RegistryFileStore::Write(const QString& keyPath, const QString& name, const StoreValue& value)
{
    if (m_batchDepth > 0) {
        m_pending.push_back({ keyPath, name, value });
        return true;
    }
    return Store({ { keyPath, name, value } });
}

void RegistryFileStore::BeginBatch()
{
    ++m_batchDepth;
}

bool RegistryFileStore::EndBatch()
{
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return true;
    const std::vector<Change> writes = std::move(m_pending);
    m_pending.clear();
    return writes.empty() || Store(writes);
}

bool RegistryFileStore::Store(const std::vector<Change>& writes)
{
    const QFileInfo info(m_filePath);
    if (!PrivateFiles::MakeFolder(info.absolutePath())) {
        Report(QStringLiteral("the folder %1 cannot be made, so the rotation's values are not kept")
                   .arg(Shown(info.absolutePath())));
        return false;
    }
    const UserDataLock lock(m_lockPath);
    if (!lock.Held())
        return false;

    // A store that cannot be read, or that the user made read-only, is left
    // alone: writing it would replace every value in it with these.
    const Loaded* loaded = Load();
    if (!loaded)
        return false;
    if (AtomicFile::IsReadOnly(m_filePath)) {
        struct stat st { };
        const bool others
            = ::stat(QFile::encodeName(m_filePath).constData(), &st) == 0 && st.st_uid != ::geteuid();
        Report(QStringLiteral("%1 cannot be written (%2), so the rotation's values are not kept")
                   .arg(Shown(m_filePath),
                       others ? QStringLiteral("it belongs to another user")
                              : QStringLiteral("it is read-only")));
        return false;
    }
    const QByteArray changed = Rewrite(loaded->bytes, writes);
    // Each replacement is flushed to the disk, which takes far longer than
    // everything else here; values stored as they were need none.
    if (changed == loaded->bytes)
        return true;
    // The store names the user's pictures and folders: for this user only.
    if (!AtomicFile::Write(m_filePath, changed, AtomicFile::Access::OwnerOnly)) {
        Report(QStringLiteral("%1 cannot be written (%2), so the rotation's values are not kept")
                   .arg(Shown(m_filePath), ErrorText(errno)));
        return false;
    }
    // What was written is what the next read finds, unless another process
    // replaces the file first (none of ours can while the lock is held).
    // Its values are the ones read before with these set, so a large store
    // is not parsed again.
    struct stat st { };
    if (::lstat(QFile::encodeName(m_filePath).constData(), &st) != 0) {
        m_loaded.reset();
        return true;
    }
    Loaded written { IdentityOf(st), changed, {}, loaded->parsed };
    if (written.parsed) {
        written.values = std::move(m_loaded->values);
        for (const Change& write : writes)
            written.values[RegistryName { write.keyPath }].insert(RegistryName { write.name }, write.value);
    }
    m_loaded = std::move(written);
    return true;
}
