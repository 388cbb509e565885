// The saved settings of a placed grid: named values kept with the window that
// holds the control. Only values that differ from their write default are
// stored; reading a missing value gives the caller's read default.
#pragma once

#include <QMap>
#include <QString>

class GridPropertyBag {
public:
    bool Contains(const QString& name) const { return m_values.contains(name); }
    QString ReadText(const QString& name, const QString& readDefault) const;
    long ReadNumber(const QString& name, long readDefault) const;
    bool ReadBool(const QString& name, bool readDefault) const;

    void WriteText(const QString& name, const QString& value, const QString& writeDefault);
    void WriteNumber(const QString& name, long value, long writeDefault);
    void WriteBool(const QString& name, bool value, bool writeDefault);
    void Remove(const QString& name) { m_values.remove(name); }
    const QMap<QString, QString>& Values() const { return m_values; }

    // Text form, one "Name = Value" line per setting, names in sorted order;
    // a value is written in double quotes with \\, \" and \n escaped.
    QString ToText() const;
    // Lines that do not parse are skipped; a bag is never half-read.
    static GridPropertyBag FromText(const QString& text);

    // File form of the text above. Saving replaces the file atomically and
    // creates missing folders; both return false on failure.
    bool Save(const QString& path) const;
    static bool Load(const QString& path, GridPropertyBag& bag);
    // Where a container keeps a grid's settings for this user:
    // $XDG_CONFIG_HOME/Backdropcycle/<name>.grid (name reduced to a plain file name).
    static QString UserPath(const QString& name);

    // The stored settings of the properties dialog's grid.
    static GridPropertyBag PropertiesDialogGrid();

private:
    QMap<QString, QString> m_values;
};
