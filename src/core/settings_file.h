// Reading and writing the settings file: one "Name=Value" line per entry.
#pragma once

#include <QString>

class SettingsTable;

// The title unchanged when it already names an .ini file, else title + ".ini".
QString MakeIniFileName(const QString& title);

// Reads every line of the file into entries 1, 2, ... of the table; returns
// true when at least one line was read. A missing file or an empty path
// leaves the table untouched and returns false.
bool ReadSettingsFile(const QString& path, SettingsTable& table);

// What reading the settings file came to. Unreadable means the file is
// there but its bytes could not be had (read denied, an I/O error, not a
// plain file): the table then holds nothing trustworthy of it.
enum class SettingsFileRead { Read, Missing, Empty, Unreadable };
SettingsFileRead ReadSettingsFileChecked(const QString& path, SettingsTable& table);

// Rewrites the whole file from the table, lines ended by CR LF. The new file
// replaces the old one only once it is complete, so a failed write leaves the
// previous file as it was. Returns whether the file was written.
bool WriteSettingsFile(const SettingsTable& table, const QString& path);
