#include "platform/screensaver/xscreensaver_config.h"

#include <QRegularExpression>
#include <QStringList>
#include <vector>

namespace XScreenSaverConfig {

namespace {
// The file is handled as Latin-1 text, which maps every byte to one
// character and back, so lines we do not edit keep their bytes whatever
// their encoding.
QString FromBytes(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

QByteArray ToBytes(const QString& text)
{
    return text.toLatin1();
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype end = text.indexOf(u'\n', start);
        if (end < 0) {
            lines << text.mid(start);
            break;
        }
        lines << text.mid(start, end - start + 1);
        start = end + 1;
    }
    return lines;
}

// The line without its line end.
QString Body(const QString& line)
{
    QString body = line;
    if (body.endsWith(u'\n'))
        body.chop(1);
    if (body.endsWith(u'\r'))
        body.chop(1);
    return body;
}

QString Ending(const QString& line)
{
    return line.mid(Body(line).size());
}

bool Continues(const QString& line)
{
    return Body(line).endsWith(u'\\');
}

// One resource, comment or blank line with the lines that continue it.
struct Logical {
    int First = 0;
    int Count = 1;
    QString Name; // empty for a comment or a blank line
    bool Damaged = false;
};

const QRegularExpression& ResourceStart()
{
    static const QRegularExpression re(QStringLiteral("^\\s*([A-Za-z0-9_.*-]+)\\s*:"));
    return re;
}

std::vector<Logical> Group(const QStringList& lines)
{
    std::vector<Logical> groups;
    for (int i = 0; i < lines.size();) {
        Logical group;
        group.First = i;
        while (i + group.Count - 1 < lines.size() - 1 && Continues(lines.at(i + group.Count - 1)))
            ++group.Count;
        const QString first = Body(lines.at(i)).trimmed();
        if (!first.isEmpty() && !first.startsWith(u'#') && !first.startsWith(u'!')) {
            const QRegularExpressionMatch match = ResourceStart().match(first);
            if (match.hasMatch())
                group.Name = match.captured(1);
            else
                group.Damaged = true;
        }
        groups.push_back(group);
        i += group.Count;
    }
    return groups;
}

const Logical* Find(const std::vector<Logical>& groups, const QString& name)
{
    for (const Logical& group : groups)
        if (group.Name == name)
            return &group;
    return nullptr;
}

// The resource's value: its lines joined without the continuation marks.
QString JoinedValue(const QStringList& lines, const Logical& group)
{
    QString joined;
    for (int i = group.First; i < group.First + group.Count; ++i) {
        QString body = Body(lines.at(i));
        if (i < group.First + group.Count - 1 && body.endsWith(u'\\'))
            body.chop(1);
        joined += body;
    }
    return joined.mid(joined.indexOf(u':') + 1);
}

bool IsOurEntry(const QString& piece)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*-?\\s*(?:[A-Za-z0-9_-]+:\\s*)?\"") + EntryName + QStringLiteral("\""));
    return re.match(piece).hasMatch();
}

const QString Programs = QStringLiteral("programs");
const QString ProgramsHeader = QStringLiteral("programs:\t\t\\\n");
const QString EntryEnd = QStringLiteral("\\n");

// Our line among the continuation lines of the programs list; -1 when absent.
int OurLine(const QStringList& lines, const Logical& programs)
{
    for (int i = programs.First + 1; i < programs.First + programs.Count; ++i)
        if (IsOurEntry(Body(lines.at(i))))
            return i;
    return -1;
}

QString Joined(const QStringList& lines)
{
    return lines.join(QString());
}

// The text with lines [first, first + count) replaced.
QStringList Replaced(QStringList lines, int first, int count, const QStringList& with)
{
    lines.remove(first, count);
    for (qsizetype i = 0; i < with.size(); ++i)
        lines.insert(first + i, with.at(i));
    return lines;
}

// The text with whole lines added: before its first setting, where no
// setting's continued lines can take them in, or else at the end. A last
// line that continues (a comment's) gets the empty line that ends it first.
QString Added(QString text, const QString& added)
{
    QStringList lines = SplitLines(text);
    for (const Logical& group : Group(lines)) {
        if (!group.Name.isEmpty()) {
            lines.insert(group.First, added);
            return Joined(lines);
        }
    }
    if (text.isEmpty())
        return added;
    if (!text.endsWith(u'\n'))
        text += u'\n';
    if (Continues(lines.constLast()))
        text += u'\n';
    return text + added;
}

// Where the value starts on a setting's first line: after the colon and the
// blanks that follow it.
qsizetype ValueStart(const QString& body)
{
    qsizetype start = body.indexOf(u':') + 1;
    while (start < body.size() && (body.at(start) == u' ' || body.at(start) == u'\t'))
        ++start;
    return start;
}

QString SetResource(const QString& text, const QString& name, const QString& value)
{
    QStringList lines = SplitLines(text);
    const std::vector<Logical> groups = Group(lines);
    if (const Logical* found = Find(groups, name)) {
        const QString first = Body(lines.at(found->First));
        const qsizetype valueStart = ValueStart(first);
        const QString ending = Ending(lines.at(found->First + found->Count - 1));
        const QString line
            = first.left(valueStart) + value + (ending.isEmpty() ? QStringLiteral("\n") : ending);
        return Joined(Replaced(lines, found->First, found->Count, { line }));
    }
    return Added(text, name + QStringLiteral(":\t\t") + value + u'\n');
}

QString RemoveResource(const QString& text, const QString& name)
{
    const QStringList lines = SplitLines(text);
    const std::vector<Logical> groups = Group(lines);
    const Logical* found = Find(groups, name);
    if (!found)
        return text;
    return Joined(Replaced(lines, found->First, found->Count, {}));
}

int IndexIn(const QString& text)
{
    const QStringList lines = SplitLines(text);
    const std::vector<Logical> groups = Group(lines);
    const Logical* programs = Find(groups, Programs);
    if (!programs)
        return -1;
    int index = 0;
    for (const QString& piece : JoinedValue(lines, *programs).split(EntryEnd)) {
        if (piece.trimmed().isEmpty())
            continue;
        if (IsOurEntry(piece))
            return index;
        ++index;
    }
    return -1;
}
} // namespace

QString Damage(const QByteArray& text)
{
    if (text.contains('\0'))
        return QStringLiteral("it holds binary data");
    const QStringList lines = SplitLines(FromBytes(text));
    for (const Logical& group : Group(lines)) {
        if (group.Damaged)
            return QStringLiteral("line %1 is neither a comment nor a setting").arg(group.First + 1);
    }
    return {};
}

std::optional<QByteArray> EntryLine(const QString& exePath)
{
    // Single quotes make every other character literal for the shell, so a
    // path that holds one (or a backslash, which the settings file itself
    // would read as an escape, or a control character) is refused.
    if (exePath.isEmpty() || exePath.contains(u'\'') || exePath.contains(u'\\'))
        return std::nullopt;
    for (const QChar c : exePath)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return std::nullopt;
    const QByteArray path = exePath.toUtf8();
    return QByteArray("\t\t\t\t\"") + EntryName.toLatin1() + "\"  '" + path + "' /s\t\t\t\t    \\n";
}

std::optional<QByteArray> ResourceValue(const QByteArray& text, const QByteArray& name)
{
    const QStringList lines = SplitLines(FromBytes(text));
    const std::vector<Logical> groups = Group(lines);
    const Logical* found = Find(groups, FromBytes(name));
    if (!found)
        return std::nullopt;
    return ToBytes(JoinedValue(lines, *found).trimmed());
}

int EntryIndex(const QByteArray& text)
{
    return IndexIn(FromBytes(text));
}

QByteArray WithEntry(const QByteArray& bytes, const QByteArray& entryLine, int timeoutSeconds, bool lock)
{
    const QString entry = FromBytes(entryLine);
    const QString continued = entry + QStringLiteral("\\\n");
    const QString last = entry + u'\n';
    QString text = FromBytes(bytes);
    QStringList lines = SplitLines(text);
    const std::vector<Logical> groups = Group(lines);
    if (const Logical* programs = Find(groups, Programs)) {
        const int ours = OurLine(lines, *programs);
        if (ours >= 0) {
            lines[ours] = Continues(lines.at(ours)) ? continued : last;
        } else if (Continues(lines.at(programs->First))) {
            const QString header = Body(lines.at(programs->First));
            const qsizetype valueStart = ValueStart(header);
            const QString value = header.mid(valueStart).chopped(1); // without the continuation mark
            const QString blank = QStringLiteral(" \t");
            qsizetype end = value.size();
            while (end > 0 && blank.contains(value.at(end - 1)))
                --end;
            // Only blanks and tabs separate programs: other spaces (0xA0)
            // would be part of the next program, which must not be ours.
            if (end == 0 || value.left(end).endsWith(EntryEnd)) {
                // A first line that ends the file has no line end yet.
                if (!lines.at(programs->First).endsWith(u'\n'))
                    lines[programs->First] += u'\n';
                lines.insert(programs->First + 1, continued);
            } else {
                // A program begun on the list's first line and continued
                // below: ours cannot go between its parts, so that part
                // moves below ours, whole.
                lines = Replaced(lines, programs->First, 1,
                    { header.left(valueStart).trimmed() + QStringLiteral("\t\t\\\n"), continued,
                        QStringLiteral("\t\t\t\t") + header.mid(valueStart)
                            + Ending(lines.at(programs->First)) });
            }
        } else {
            // A list written on one line: it moves below ours.
            // What ends the line stays: a backslash followed by blanks does
            // not continue it, and without them it would.
            const QString header = Body(lines.at(programs->First));
            const QString rest = header.mid(ValueStart(header));
            const QStringList block = rest.trimmed().isEmpty()
                ? QStringList { ProgramsHeader, last }
                : QStringList { ProgramsHeader, continued, QStringLiteral("\t\t\t\t") + rest + u'\n' };
            lines = Replaced(lines, programs->First, programs->Count, block);
        }
        text = Joined(lines);
    } else {
        text = Added(text, ProgramsHeader + last);
    }
    text = SetResource(text, QStringLiteral("mode"), QStringLiteral("one"));
    text = SetResource(text, QStringLiteral("selected"), QString::number(IndexIn(text)));
    text = SetResource(text, QStringLiteral("timeout"), FromBytes(Duration(timeoutSeconds)));
    // Without a lock of our own the user's setting stands: a screen the
    // user locks is never left unlocked because the screen saver changed.
    if (lock)
        text = SetResource(text, QStringLiteral("lock"), QStringLiteral("True"));
    return ToBytes(text);
}

namespace {
// The text without our entry; a programs list that held only ours goes too.
QString WithoutOurEntry(const QString& original)
{
    QStringList lines = SplitLines(original);
    const std::vector<Logical> groups = Group(lines);
    const Logical* programs = Find(groups, Programs);
    const int ours = programs ? OurLine(lines, *programs) : -1;
    if (ours < 0)
        return original;
    const bool wasLast = !Continues(lines.at(ours));
    Logical block = *programs;
    lines.removeAt(ours);
    --block.Count;
    if (wasLast) {
        // The line before ours continued into it; now it ends the list.
        QString& before = lines[ours - 1];
        const QString ending = Ending(before);
        QString body = Body(before);
        body.chop(1);
        before = body + ending;
    }
    if (JoinedValue(lines, block).trimmed().isEmpty())
        lines = Replaced(lines, block.First, block.Count, {});
    return Joined(lines);
}
} // namespace

QByteArray WithoutEntry(
    const QByteArray& bytes, const std::optional<QByteArray>& mode, const std::optional<QByteArray>& selected)
{
    if (EntryIndex(bytes) < 0)
        return bytes;
    QString text = WithoutOurEntry(FromBytes(bytes));
    text = mode ? SetResource(text, QStringLiteral("mode"), FromBytes(*mode))
                : RemoveResource(text, QStringLiteral("mode"));
    text = selected ? SetResource(text, QStringLiteral("selected"), FromBytes(*selected))
                    : RemoveResource(text, QStringLiteral("selected"));
    return ToBytes(text);
}

std::optional<QByteArray> ResourceLines(const QByteArray& text, const QByteArray& name)
{
    const QStringList lines = SplitLines(FromBytes(text));
    const std::vector<Logical> groups = Group(lines);
    const Logical* found = Find(groups, FromBytes(name));
    if (!found)
        return std::nullopt;
    return ToBytes(Joined(lines.mid(found->First, found->Count)));
}

QByteArray WithResourceLines(
    const QByteArray& text, const QByteArray& name, const std::optional<QByteArray>& lines)
{
    const QStringList current = SplitLines(FromBytes(text));
    const std::vector<Logical> groups = Group(current);
    const Logical* found = Find(groups, FromBytes(name));
    if (!found)
        return text;
    QString with = lines ? FromBytes(*lines) : QString();
    // Lines that ended the file before may now have lines after them.
    if (!with.isEmpty() && !with.endsWith(u'\n') && found->First + found->Count < current.size())
        with += u'\n';
    return ToBytes(Joined(Replaced(current, found->First, found->Count, SplitLines(with))));
}

QList<QByteArray> ProgramEntries(const QByteArray& text)
{
    const QStringList lines = SplitLines(FromBytes(text));
    const std::vector<Logical> groups = Group(lines);
    const Logical* programs = Find(groups, Programs);
    if (!programs)
        return {};
    QList<QByteArray> entries;
    // Spacing is the writer's; xscreensaver-settings lays the list out anew.
    for (const QString& piece : JoinedValue(lines, *programs).split(EntryEnd))
        if (!piece.trimmed().isEmpty())
            entries << ToBytes(piece.simplified());
    return entries;
}

QByteArray Restored(const QByteArray& text, const Snapshot& snapshot)
{
    const QByteArray before = snapshot.Before.value_or(QByteArray());
    // Untouched since installing: the file goes back exactly as it was.
    if (text == snapshot.Installed)
        return before;
    const int ours = EntryIndex(text);
    QByteArray result = ToBytes(WithoutOurEntry(FromBytes(text)));
    if (ProgramEntries(result) == ProgramEntries(before))
        result = WithResourceLines(result, "programs", ResourceLines(before, "programs"));
    // A value the user set since installing is the user's newer choice.
    for (const QByteArray& name : InstalledResources) {
        const std::optional<QByteArray> value = ResourceValue(result, name);
        if (value == ResourceValue(snapshot.Installed, name)) {
            result = WithResourceLines(result, name, ResourceLines(before, name));
            continue;
        }
        // The user's choice of program counted our entry; once it is gone,
        // the programs after it move up by one, and the choice with them.
        bool isNumber = false;
        const int selected = name == "selected" && value ? value->toInt(&isNumber) : -1;
        if (!isNumber || ours < 0 || selected < ours)
            continue;
        if (selected == ours)
            result = WithResourceLines(result, name, ResourceLines(before, name));
        else
            result = ToBytes(SetResource(FromBytes(result), FromBytes(name), QString::number(selected - 1)));
    }
    return result;
}

QByteArray Duration(int seconds)
{
    seconds = std::max(seconds, 0);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .toLatin1();
}

} // namespace XScreenSaverConfig
