/*
 * Lists a folder's files for the browser. NameFilter sorts its patterns into plain endings,
 * compiled wildcard expressions or a match-all flag. List takes the visible names from
 * FolderFiles, drops those the filter rejects and orders the rest with SortNames, which collates
 * numerically without regard to case and falls back to plain string order on ties.
 */
#include "browser/browser_files.h"

#include "core/folder_files.h"

#include <QCollator>
#include <algorithm>
#include <utility>
#include <vector>

namespace BrowserFiles {

NameFilter::NameFilter(const QStringList& patterns)
{
    for (const QString& pattern : patterns) {
        const QString trimmed = pattern.trimmed();
        if (trimmed.isEmpty())
            continue;
        // A lone "*" lets every name through, so the other patterns no longer matter.
        if (trimmed == u"*") {
            m_all = true;
            continue;
        }
        const QString tail = trimmed.mid(1);
        // Example: "*.jpg" leaves the tail ".jpg", tested with endsWith; "img*.jpg" or "*.jp?"
        // become case-insensitive expressions instead.
        if (trimmed.startsWith(u'*') && !tail.contains(u'*') && !tail.contains(u'?') && !tail.contains(u'['))
            m_endings << tail;
        else
            m_wildcards << QRegularExpression(QRegularExpression::wildcardToRegularExpression(trimmed),
                QRegularExpression::CaseInsensitiveOption);
    }
    // Blank patterns only, or none at all, also let every name through.
    m_all = m_all || (m_endings.isEmpty() && m_wildcards.isEmpty());
}

bool NameFilter::Matches(const QString& name) const
{
    if (m_all)
        return true;
    for (const QString& ending : m_endings) {
        if (name.endsWith(ending, Qt::CaseInsensitive))
            return true;
    }
    for (const QRegularExpression& wildcard : m_wildcards) {
        if (wildcard.match(name).hasMatch())
            return true;
    }
    return false;
}

void SortNames(QStringList& names)
{
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names equal to the collator ("a.jpg", "A.jpg") keep one order.
    const auto byCollator
        = [](int order, const QString& a, const QString& b) { return order != 0 ? order < 0 : a < b; };
    // The "C" locale compares plainly, and its sort keys would not ignore
    // case as its comparison does.
    if (collator.locale().language() == QLocale::C) {
        // Here the collator is asked once per comparison, with no sort keys.
        std::sort(names.begin(), names.end(),
            [&](const QString& a, const QString& b) { return byCollator(collator.compare(a, b), a, b); });
        return;
    }
    // One key per name, so the sort compares bytes instead of asking the
    // collator again for every pair.
    std::vector<std::pair<QCollatorSortKey, QString>> keyed;
    keyed.reserve(static_cast<std::size_t>(names.size()));
    // The names are moved into keyed and stay empty until the loop below writes them back.
    for (QString& name : names)
        keyed.emplace_back(collator.sortKey(name), std::move(name));
    std::sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        return byCollator(a.first.compare(b.first), a.second, b.second);
    });
    // keyed holds exactly one entry per name, so every index of names is filled again, now in
    // sorted order.
    for (std::size_t i = 0; i < keyed.size(); ++i)
        names[static_cast<qsizetype>(i)] = std::move(keyed[i].second);
}

QStringList List(const QString& folder, const QStringList& patterns)
{
    const NameFilter filter(patterns);
    QStringList names = FolderFiles::VisibleFiles(folder);
    // Filtering first keeps the sort, and its keys, to the names that will be shown.
    names.removeIf([&](const QString& name) { return !filter.Matches(name); });
    SortNames(names);
    return names;
}

} // namespace BrowserFiles
