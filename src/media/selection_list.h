// The text form of a selection: every selected name followed by ",".
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace SelectionList {

// A name is selected when the list holds the name immediately followed by
// "," anywhere (so xa.jpg, selects a.jpg too).
bool IsSelected(const QString& list, const QString& name);

// IsSelected for many names against one list, each answered in about the
// time of a lookup instead of a search through the whole list (a folder of
// thousands of pictures is ticked on every start).
class Lookup {
public:
    explicit Lookup(QString list);
    // The same answer as IsSelected(list, name).
    bool IsSelected(const QString& name) const;

private:
    QString m_list;
    // The texts between the commas, each read backwards, sorted: the names
    // that end one of them are the prefixes found by a binary search.
    std::vector<QString> m_reversedEntries;
};

// "a.jpg,c.jpg," for the names given, in their order; "" for none.
QString Make(const QStringList& names);

// "Pattern " followed by the number.
QString PatternName(int number);

// The catalogue's rows: patterns 1 to 41.
constexpr int ListedPatterns = 41;

} // namespace SelectionList
