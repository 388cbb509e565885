/*
 * Holds a control's properties as name-to-text pairs. Write calls drop any name whose value equals
 * the given default, so Read calls fall back to their own default for it. ToText writes one line
 * of name = "value" per pair with backslash escapes, and FromText parses such lines back, skipping
 * malformed ones. Save writes that text as UTF-8 after making the folder; Load replaces the whole
 * bag with the parsed file.
 */
#include "properties/grid/grid_property_bag.h"

#include "core/atomic_file.h"
#include "core/private_files.h"
#include "properties/grid/ole_color.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

QString GridPropertyBag::ReadText(const QString& name, const QString& readDefault) const
{
    return m_values.value(name, readDefault);
}

long GridPropertyBag::ReadNumber(const QString& name, long readDefault) const
{
    // A signed parse is tried first, then an unsigned one whose value is cast to long. A text that
    // is neither gives the default.
    auto it = m_values.find(name);
    if (it == m_values.end())
        return readDefault;
    bool ok = false;
    const qlonglong value = it->trimmed().toLongLong(&ok);
    if (ok)
        return static_cast<long>(value);
    // Colours may be stored as unsigned values with the top bit set.
    const qulonglong unsignedValue = it->trimmed().toULongLong(&ok);
    return ok ? static_cast<long>(unsignedValue) : readDefault;
}

bool GridPropertyBag::ReadBool(const QString& name, bool readDefault) const
{
    // Booleans are stored as -1 and 0; any nonzero number reads as true.
    return ReadNumber(name, readDefault ? -1 : 0) != 0;
}

void GridPropertyBag::WriteText(const QString& name, const QString& value, const QString& writeDefault)
{
    // A value equal to its default is removed rather than stored, so later reads see the reader's
    // default.
    if (value == writeDefault)
        m_values.remove(name);
    else
        m_values.insert(name, value);
}

void GridPropertyBag::WriteNumber(const QString& name, long value, long writeDefault)
{
    if (value == writeDefault)
        m_values.remove(name);
    else
        m_values.insert(name, QString::number(value));
}

void GridPropertyBag::WriteBool(const QString& name, bool value, bool writeDefault)
{
    WriteNumber(name, value ? -1 : 0, writeDefault ? -1 : 0);
}

QString GridPropertyBag::ToText() const
{
    QString out;
    for (auto it = m_values.begin(); it != m_values.end(); ++it) {
        QString value = it.value();
        // Backslashes are doubled first; doing this after the other escapes would double the
        // backslashes those escapes add.
        value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        value.replace(QLatin1Char('"'), QLatin1String("\\\""));
        value.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        value.replace(QLatin1Char('\r'), QLatin1String("\\r"));
        out += it.key() + QLatin1String(" = \"") + value + QLatin1String("\"\n");
    }
    return out;
}

GridPropertyBag GridPropertyBag::FromText(const QString& text)
{
    GridPropertyBag bag;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        // The name ends at the first "=". Lines with no "=", or one at the start, are skipped.
        // trimmed also strips the CR of a CRLF line end.
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString name = line.left(eq).trimmed();
        QString raw = line.mid(eq + 1).trimmed();
        // The value must be quoted on both ends, or the line is skipped.
        if (raw.size() < 2 || !raw.startsWith(QLatin1Char('"')) || !raw.endsWith(QLatin1Char('"')))
            continue;
        raw = raw.mid(1, raw.size() - 2);
        QString value;
        bool ok = true;
        for (int i = 0; i < raw.size(); ++i) {
            QChar c = raw.at(i);
            if (c == QLatin1Char('\\')) {
                // A trailing lone backslash rejects the whole line.
                if (++i >= raw.size()) {
                    ok = false;
                    break;
                }
                const QChar e = raw.at(i);
                value += e == QLatin1Char('n') ? QChar('\n') : e == QLatin1Char('r') ? QChar('\r') : e;
            } else {
                value += c;
            }
        }
        if (ok && !name.isEmpty())
            bag.m_values.insert(name, value);
    }
    return bag;
}

bool GridPropertyBag::Save(const QString& path) const
{
    // The folder is the per-user configuration folder.
    PrivateFiles::MakeFolder(QFileInfo(path).absolutePath());
    // The text is written as UTF-8 with owner-only access.
    return AtomicFile::Write(path, ToText().toUtf8(), AtomicFile::Access::OwnerOnly);
}

bool GridPropertyBag::Load(const QString& path, GridPropertyBag& bag)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The bag is replaced only when the file opens. A file that opens but holds no valid line
    // yields an empty bag and still returns true.
    bag = FromText(QString::fromUtf8(file.readAll()));
    return true;
}

QString GridPropertyBag::UserPath(const QString& name)
{
    // XDG_CONFIG_HOME is used when set, otherwise ~/.config.
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QLatin1String("/.config");
    // Only a plain file name: a control name can never reach another folder.
    QString file = QFileInfo(name).fileName();
    file.remove(QLatin1Char('/'));
    // An empty name, ".", or ".." falls back to "grid".
    if (file.isEmpty() || file == QLatin1String(".") || file == QLatin1String(".."))
        file = QStringLiteral("grid");
    return base + QLatin1String("/Backdropcycle/") + file + QLatin1String(".grid");
}

GridPropertyBag GridPropertyBag::PropertiesDialogGrid()
{
    using namespace GridColors;
    // Entries go straight into m_values, so they are kept even where they equal a writer's
    // default.
    GridPropertyBag bag;
    bag.m_values.insert(QStringLiteral("BackColor"), QString::number(Rgb(255, 255, 192)));
    bag.m_values.insert(QStringLiteral("ScrollBars"), QStringLiteral("0"));
    bag.m_values.insert(QStringLiteral("Rows"), QStringLiteral("10"));
    bag.m_values.insert(QStringLiteral("RowHeightMin"), QStringLiteral("285"));
    bag.m_values.insert(QStringLiteral("RowHeight0"), QStringLiteral("240"));
    bag.m_values.insert(QStringLiteral("FixedAlignment0"), QStringLiteral("9"));
    bag.m_values.insert(QStringLiteral("ColWidth0"), QStringLiteral("960"));
    bag.m_values.insert(QStringLiteral("Cols"), QStringLiteral("5"));
    bag.m_values.insert(QStringLiteral("ColAlignment0"), QStringLiteral("9"));
    bag.m_values.insert(QStringLiteral("AllowUserResizing"), QStringLiteral("1"));
    return bag;
}
