#include "core/settings_file.h"

#include "core/atomic_file.h"
#include "core/lossless_utf8.h"
#include "core/settings_table.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A name that holds "=" cannot be written plainly: the reader splits a line
// at its first "=". Such a name is written as "=" escaped-name "=" value,
// the escaped name holding "%3D" for "=" and "%25" for "%". No writer ever
// put a line starting with "=" in the file (an empty name is not written),
// so every other line keeps its plain form.
QString EscapeName(const QString& name)
{
    QString escaped = name;
    escaped.replace(u'%', QStringLiteral("%25"));
    escaped.replace(u'=', QStringLiteral("%3D"));
    return escaped;
}

QString UnescapeName(QStringView escaped)
{
    QString name;
    name.reserve(escaped.size());
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        const QStringView code = escaped.mid(i, 3);
        if (code.compare(u"%25", Qt::CaseInsensitive) == 0) {
            name += u'%';
            i += 2;
        } else if (code.compare(u"%3D", Qt::CaseInsensitive) == 0) {
            name += u'=';
            i += 2;
        } else {
            name += escaped.at(i);
        }
    }
    return name;
}

} // namespace

QString MakeIniFileName(const QString& title)
{
    if (title.toLower().contains(QStringLiteral(".ini")))
        return title;
    return title + QStringLiteral(".ini");
}

bool ReadSettingsFile(const QString& path, SettingsTable& table)
{
    return ReadSettingsFileChecked(path, table) == SettingsFileRead::Read;
}

SettingsFileRead ReadSettingsFileChecked(const QString& path, SettingsTable& table)
{
    if (path.isEmpty())
        return SettingsFileRead::Missing;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return SettingsFileRead::Missing;
    if (!info.isFile())
        return SettingsFileRead::Unreadable;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return SettingsFileRead::Unreadable;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return SettingsFileRead::Unreadable;

    // Bytes that are not UTF-8 (an old 8-bit code page, junk) survive a
    // read and rewrite unchanged.
    const QString text = LosslessUtf8::Decode(bytes);

    // Lines end in CR LF, LF or a lone CR; a last line without an end counts.
    int i = 0;
    qsizetype pos = 0;
    const qsizetype size = text.size();
    while (pos < size) {
        qsizetype end = pos;
        while (end < size && text.at(end) != u'\n' && text.at(end) != u'\r')
            ++end;
        const QStringView line = QStringView(text).mid(pos, end - pos);
        ++i;
        if (i > table.UpperBound())
            table.Resize(i);
        SettingEntry& entry = table.Entry(i);
        const qsizetype equals = line.indexOf(u'=');
        const qsizetype escapedEnd = equals == 0 ? line.indexOf(u'=', 1) : -1;
        if (escapedEnd > 1) {
            entry.Name = UnescapeName(line.mid(1, escapedEnd - 1));
            entry.Value = line.mid(escapedEnd + 1).toString();
        } else if (equals < 0) {
            entry.Name = line.toString();
            entry.Value.clear();
        } else {
            entry.Name = line.left(equals).toString();
            entry.Value = line.mid(equals + 1).toString();
        }
        pos = end;
        if (pos < size)
            pos += (text.at(pos) == u'\r' && pos + 1 < size && text.at(pos + 1) == u'\n') ? 2 : 1;
    }
    return i > 0 ? SettingsFileRead::Read : SettingsFileRead::Empty;
}

bool WriteSettingsFile(const SettingsTable& table, const QString& path)
{
    QString text;
    for (int i = 1; i <= table.UpperBound(); ++i) {
        const SettingEntry& e = table.Entry(i);
        if (e.Name.isEmpty())
            continue;
        if (!e.Group.isEmpty())
            text += e.Group + u':';
        if (e.Name.contains(u'='))
            text += u'=' + EscapeName(e.Name) + u'=';
        else
            text += e.Name + u'=';
        // A leading "^" marks a value in memory only; the file never holds it.
        // Every leading "^" goes, or "^^x" would lose one more at each save.
        qsizetype start = 0;
        while (start < e.Value.size() && e.Value.at(start) == u'^')
            ++start;
        text += QStringView(e.Value).mid(start);
        text += QStringLiteral("\r\n");
    }
    const QByteArray bytes = LosslessUtf8::Encode(text);

    return AtomicFile::Write(path, bytes);
}
