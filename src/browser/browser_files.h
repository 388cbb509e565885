// The files that the folder browser lists: one pass over a folder, kept to
// the names a pattern such as "*.bmp;*.gif;*.jpg" lets through, in the order
// a person reads them.
#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace BrowserFiles {

// The visible files of folder (a link counts as the file it leads to;
// hidden names, subfolders, broken links and devices are left out) whose
// names match one of the patterns, without regard to case. No patterns
// lets every file through. Sorted with SortNames.
QStringList List(const QString& folder, const QStringList& patterns);

// By name as a person looks for a file, in the user's language: letters
// without regard to case, numbers by their value ("photo 2" before "photo
// 10"; the plain "C" locale compares characters).
void SortNames(QStringList& names);

// Whether name matches one of the patterns, without regard to case.
class NameFilter {
public:
    explicit NameFilter(const QStringList& patterns);
    bool Matches(const QString& name) const;

private:
    // "*.jpg" and its like need no expression: the ending is compared.
    QStringList m_endings;
    QList<QRegularExpression> m_wildcards;
    bool m_all = false;
};

} // namespace BrowserFiles
