// What --help and --version print.
#pragma once

#include <QString>

namespace UsageText {
// The usage: start modes, options and the files used. program is the name
// the user typed.
QString Help(const QString& program);
// "Backdropcycle 0.1.0".
QString Version();
// The line printed after a usage error.
QString TryHelp(const QString& program);
} // namespace UsageText
