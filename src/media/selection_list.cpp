#include "media/selection_list.h"

#include <algorithm>

namespace SelectionList {

bool IsSelected(const QString& list, const QString& name)
{
    return list.contains(name + u',');
}

namespace {
QString Reversed(QString text)
{
    std::reverse(text.begin(), text.end());
    return text;
}
} // namespace

Lookup::Lookup(QString list)
    : m_list(std::move(list))
{
    // Only a text followed by a comma counts; what follows the last comma
    // does not.
    const qsizetype lastComma = m_list.lastIndexOf(u',');
    if (lastComma < 0)
        return;
    for (const QStringView entry : QStringView(m_list).first(lastComma + 1).split(u','))
        m_reversedEntries.push_back(Reversed(entry.toString()));
    // split gives one empty text after the final comma.
    m_reversedEntries.pop_back();
    std::sort(m_reversedEntries.begin(), m_reversedEntries.end());
}

bool Lookup::IsSelected(const QString& name) const
{
    // A name with a comma of its own can span entries: searched for as it is.
    if (name.contains(u','))
        return SelectionList::IsSelected(m_list, name);
    // Without one, it is selected when it ends an entry, which is when,
    // read backwards, it begins one.
    const QString reversed = Reversed(name);
    const auto at = std::lower_bound(m_reversedEntries.begin(), m_reversedEntries.end(), reversed);
    return at != m_reversedEntries.end() && at->startsWith(reversed);
}

QString Make(const QStringList& names)
{
    QString list;
    for (const QString& name : names)
        list += name + u',';
    return list;
}

QString PatternName(int number)
{
    return QStringLiteral("Pattern ") + QString::number(number);
}

} // namespace SelectionList
