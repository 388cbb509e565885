/*
 * Reads a text/uri-list line by line. Blank and comment lines are skipped, and only file: URLs
 * with no host or with localhost are kept. Each path is percent-decoded to bytes and read as
 * UTF-8. A path with bytes that are not UTF-8, with no leading slash or with a NUL is dropped.
 */
#include "files/dropped_files.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QUrl>

namespace DroppedFiles {

QStringList LocalPaths(const QByteArray& uriList)
{
    QStringList paths;
    QSet<QString> seen;
    for (const QByteArray& rawLine : uriList.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QUrl url = QUrl::fromEncoded(line);
        if (!url.isValid() || url.scheme().compare(u"file", Qt::CaseInsensitive) != 0)
            continue;
        if (!url.host().isEmpty() && url.host().compare(u"localhost", Qt::CaseInsensitive) != 0)
            continue;
        const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString path = utf8.decode(bytes);
        if (utf8.hasError() || !path.startsWith(u'/') || path.contains(QChar(0)))
            continue;
        // "file:////srv/a.jpg" names /srv/a.jpg, as Linux reads repeated
        // slashes; kept as "//srv", it would read as a network share's name.
        static const QRegularExpression repeatedSlashes(QStringLiteral("//+"));
        path.replace(repeatedSlashes, QStringLiteral("/"));
        if (!seen.contains(path)) {
            seen.insert(path);
            paths << path;
        }
    }
    return paths;
}

} // namespace DroppedFiles
