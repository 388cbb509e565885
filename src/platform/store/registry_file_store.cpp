#include "platform/store/registry_file_store.h"

#include "core/atomic_file.h"
#include "core/private_files.h"
#include "core/user_data_lock.h"

#include <QFile>
#include <QFileInfo>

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
        const QChar c = line.at(pos++);
        if (c == u'"')
            return true;
        if (c == u'\\' && pos < line.size()) {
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

RegistryFileStore::RegistryFileStore(QString filePath)
    : m_filePath(std::move(filePath))
    , m_lockPath(UserDataLockPath(m_filePath))
{
}

std::vector<RegistryFileStore::Key> RegistryFileStore::Parse(const QByteArray& bytes)
{
    std::vector<Key> keys;
    Key* current = nullptr;
    for (const QByteArray& bytesOfLine : bytes.split('\n')) {
        const QString line = LineText(bytesOfLine);
        if (const std::optional<KeyHeader> header = KeyHeaderOf(line)) {
            current = nullptr;
            if (!header->ours)
                continue;
            for (Key& key : keys)
                if (SameName(key.path, header->path))
                    current = &key;
            if (!current) {
                keys.push_back({ header->path, {} });
                current = &keys.back();
            }
            continue;
        }
        if (!current)
            continue;
        if (const std::optional<Entry> entry = ParseValueLine(line)) {
            auto it = std::find_if(current->entries.begin(), current->entries.end(),
                [&](const Entry& e) { return SameName(e.name, entry->name); });
            if (it != current->entries.end())
                it->value = entry->value;
            else
                current->entries.push_back(*entry);
        }
    }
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
    // Lines without their LF; joining them again gives the text back.
    QByteArrayList lines = text.isEmpty() ? QByteArrayList { Header, {} } : text.split('\n');
    const QByteArray newLine = ValueLine(name, value).toUtf8();
    bool inKey = false;
    bool replaced = false;
    qsizetype insertAt = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = LineText(lines.at(i));
        if (const std::optional<KeyHeader> header = KeyHeaderOf(line)) {
            inKey = header->ours && SameName(header->path, keyPath);
            if (inKey)
                insertAt = i + 1;
            continue;
        }
        if (!inKey)
            continue;
        // A value is added after the key's last line that is not blank.
        if (!line.trimmed().isEmpty())
            insertAt = i + 1;
        const std::optional<Entry> entry = ParseValueLine(line);
        if (entry && SameName(entry->name, name)) {
            lines[i] = lines.at(i).endsWith('\r') ? newLine + '\r' : newLine;
            replaced = true;
        }
    }
    if (replaced)
        return lines.join('\n');
    // The text may end without a line end; a line added at the end starts a
    // line of its own and gets one.
    if ((insertAt < 0 || insertAt == lines.size()) && !lines.last().isEmpty())
        lines.append(QByteArray());
    if (insertAt < 0) {
        lines.insert(lines.size() - 1, QByteArray());
        lines.insert(lines.size() - 1, KeyLine(keyPath).toUtf8());
        insertAt = lines.size() - 1;
    }
    // A file written with CR LF line ends keeps them.
    const bool crlf = insertAt > 0 && lines.at(insertAt - 1).endsWith('\r');
    lines.insert(insertAt, crlf ? newLine + '\r' : newLine);
    return lines.join('\n');
}

std::optional<QByteArray> RegistryFileStore::ReadFile() const
{
    const QFileInfo info(m_filePath);
    if (!info.exists() && !info.isSymLink())
        return QByteArray();
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

std::optional<StoreValue> RegistryFileStore::Read(const QString& keyPath, const QString& name) const
{
    for (const Key& key : Parse(WithPending(ReadFile().value_or(QByteArray())))) {
        if (!SameName(key.path, keyPath))
            continue;
        for (const Entry& e : key.entries)
            if (SameName(e.name, name))
                return e.value;
    }
    return std::nullopt;
}

QByteArray RegistryFileStore::WithPending(QByteArray text) const
{
    for (const PendingWrite& write : m_pending)
        text = Rewrite(text, write.keyPath, write.name, write.value);
    return text;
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
    const std::vector<PendingWrite> writes = std::move(m_pending);
    m_pending.clear();
    return writes.empty() || Store(writes);
}

bool RegistryFileStore::Store(const std::vector<PendingWrite>& writes)
{
    const QFileInfo info(m_filePath);
    if (!PrivateFiles::MakeFolder(info.absolutePath()))
        return false;
    const UserDataLock lock(m_lockPath);
    if (!lock.Held())
        return false;

    // A store that cannot be read, or that the user made read-only, is left
    // alone: writing it would replace every value in it with these.
    const std::optional<QByteArray> text = ReadFile();
    if (!text || AtomicFile::IsReadOnly(m_filePath))
        return false;
    QByteArray changed = *text;
    for (const PendingWrite& write : writes)
        changed = Rewrite(changed, write.keyPath, write.name, write.value);
    // Each replacement is flushed to the disk, which takes far longer than
    // everything else here; values stored as they were need none.
    if (changed == *text)
        return true;
    // The store names the user's pictures and folders: for this user only.
    return AtomicFile::Write(m_filePath, changed, AtomicFile::Access::OwnerOnly);
}
