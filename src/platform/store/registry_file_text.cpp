// The text form of registry.reg: reading its lines, writing them, and
// setting values in a text while every other line stays as it was.
#include "platform/store/registry_file_store.h"

#include <algorithm>

namespace {

const QString Hive = QStringLiteral("HKEY_CURRENT_USER\\");
const QByteArray Header = "Windows Registry Editor Version 5.00";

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

void RegistryFileStore::ScanLines(const QByteArray& bytes,
    const std::function<void(const QString& path)>& onKey, const std::function<void(Entry&& entry)>& onEntry)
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
