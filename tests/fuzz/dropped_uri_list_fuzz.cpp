// The text/uri-list of a drop. Nothing crashes, every path is absolute and
// given once, and the paths written back as a uri-list read back the same.
#include "files/dropped_files.h"
#include "fuzz_support.h"

#include <QSet>
#include <QUrl>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray list(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList paths = DroppedFiles::LocalPaths(list);
    QSet<QString> seen;
    QByteArray again;
    for (const QString& path : paths) {
        FuzzCheck(path.startsWith(u'/'), "every path is absolute");
        FuzzCheck(!path.contains(QChar(0)), "no path holds a NUL");
        FuzzCheck(!seen.contains(path), "every path is given once");
        seen.insert(path);
        again += QUrl::fromLocalFile(path).toEncoded() + "\r\n";
    }
    FuzzCheck(DroppedFiles::LocalPaths(again) == paths, "the paths written as a uri-list read back the same");
    return 0;
}
