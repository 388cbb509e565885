// The text form of a selection: every selected name followed by ",".
#pragma once

#include <QString>
#include <QStringList>

namespace SelectionList {

// A name is selected when the list holds the name immediately followed by
// "," anywhere (so xa.jpg, selects a.jpg too).
bool IsSelected(const QString& list, const QString& name);

// "a.jpg,c.jpg," for the names given, in their order; "" for none.
QString Make(const QStringList& names);

// "Pattern " followed by the number.
QString PatternName(int number);

// The catalogue's rows: patterns 1 to 41.
constexpr int ListedPatterns = 41;

} // namespace SelectionList
