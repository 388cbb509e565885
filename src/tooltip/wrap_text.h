// Breaking a balloon message into lines of a given width.
#pragma once

#include <QString>

// Wraps a message for a balloon: within each window of maxLength characters
// the last space becomes CR LF. The first window starts at the beginning of
// the text, every later one at the LF just inserted. Wrapping stops at the
// first window without a space, so a word longer than the window leaves the
// rest of the text on one line. maxLength 0 or less returns the message as is.
QString WrapText(const QString& message, int maxLength);
