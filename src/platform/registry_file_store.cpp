/*
 * Keeps named text and dword values in a registry export file under HKEY_CURRENT_USER, and
 * compares key paths and value names without regard to case. Parse turns the file into keys with
 * their entries, and Format writes them back in the same layout. Read and Write each load the
 * whole file again on every call. Write holds a lock file while it loads, updates or appends the
 * value, and replaces the file through AtomicFile. The file is rewritten only from what Parse
 * kept.
 */
#include "registry_file_store.h"

#include "atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace {

const QString Hive = QStringLiteral("HKEY_CURRENT_USER\\");
const QByteArray Header = "Windows Registry Editor Version 5.00";

// Registry key paths and value names compare without regard to case.
bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Writes backslash, quote, newline, carriage return and tab as two-character escapes, which
// ReadQuoted turns back. For example, a"b becomes a\"b.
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

// Accepts only "name"="text" with nothing after the closing quote, or "name"=dword: with exactly
// eight hex digits (6 + 8 = 14 characters). For example, dword:0000000a gives 10. Other lines give
// nothing and Parse skips them.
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

} // namespace

std::vector<RegistryFileStore::Key> RegistryFileStore::Parse(const QByteArray& bytes)
{
    std::vector<Key> keys;
    Key* current = nullptr;
    const QString text = QString::fromUtf8(bytes);
    // Splitting on \n and then chopping a trailing \r reads both LF and CRLF files.
    for (QStringView view : QStringView(text).split(u'\n')) {
        QString line = view.toString();
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString section = line.mid(1, line.size() - 2);
            // Resetting current before the hive check makes values under another hive's section
            // fall to the !current skip.
            current = nullptr;
            // Other hives are never written by this application; their values
            // are not ours to read.
            if (!section.startsWith(Hive, Qt::CaseInsensitive))
                continue;
            const QString path = section.mid(Hive.size());
            // A section repeated in any case joins the earlier key, and a later value of the same
            // name overwrites the earlier one. current only points into keys between headers,
            // where keys does not grow, so the pointer stays valid.
            for (Key& key : keys)
                if (SameName(key.path, path))
                    current = &key;
            if (!current) {
                keys.push_back({ path, {} });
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
        out += QStringLiteral("\n[") + Hive + key.path + QStringLiteral("]\n");
        for (const Entry& e : key.entries) {
            out += u'"' + Escape(e.name) + QStringLiteral("\"=");
            if (e.value.type == StoreValue::Type::Text)
                out += u'"' + Escape(e.value.text) + u'"';
            else
                out += QStringLiteral("dword:%1").arg(e.value.number, 8, 16, QLatin1Char('0'));
            out += u'\n';
        }
    }
    return out.toUtf8();
}

std::vector<RegistryFileStore::Key> RegistryFileStore::Load() const
{
    QFile file(m_filePath);
    // A missing or unreadable file reads as no keys, so Read finds nothing and Write starts a new
    // file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return Parse(file.readAll());
}

std::optional<StoreValue> RegistryFileStore::Read(const QString& keyPath, const QString& name) const
{
    for (const Key& key : Load()) {
        if (!SameName(key.path, keyPath))
            continue;
        for (const Entry& e : key.entries)
            if (SameName(e.name, name))
                return e.value;
    }
    return std::nullopt;
}

bool RegistryFileStore::Write(const QString& keyPath, const QString& name, const StoreValue& value)
{
    const QFileInfo info(m_filePath);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QLockFile lock(m_filePath + QStringLiteral(".lock"));
    // The lock counts as stale after 10 s, and waiting gives up after 5 s with the file untouched.
    // The lock is held from the load through AtomicFile::Write, so two writers using it cannot
    // lose each other's values.
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(5000))
        return false;

    std::vector<Key> keys = Load();
    auto key
        = std::find_if(keys.begin(), keys.end(), [&](const Key& k) { return SameName(k.path, keyPath); });
    if (key == keys.end()) {
        keys.push_back({ keyPath, {} });
        key = keys.end() - 1;
    }
    auto entry = std::find_if(
        key->entries.begin(), key->entries.end(), [&](const Entry& e) { return SameName(e.name, name); });
    // A key or value that already exists keeps the spelling it has in the file. Only new ones take
    // keyPath and name as given.
    if (entry != key->entries.end())
        entry->value = value;
    else
        key->entries.push_back({ name, value });
    return AtomicFile::Write(m_filePath, Format(keys));
}
