// Text from outside (a command-line argument, a file name) made safe to
// echo on a terminal or in a log.
#pragma once

#include <QString>

namespace PrintableText {

// The text with every control character written out as an escape (\n, \r,
// \t, \e by name, the rest as \xHH), so echoing it can never move the
// cursor, change the terminal's colours or title, or hide what follows.
// Everything else stays as it is.
QString Escaped(const QString& text);

} // namespace PrintableText
