// The cache folder name of any folder text: never a path outside Images/.
#include "core/cache_paths.h"
#include "fuzz_support.h"

#include <QDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString folder
        = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString name = CachePaths::CacheFolderName(folder);
    // An empty name means Images/ itself; otherwise the trailing slash lets a file name be
    // appended directly.
    FuzzCheck(name.isEmpty() || name.endsWith(u'/'), "a cache folder name ends in /");
    FuzzCheck(!name.startsWith(u'/'), "a cache folder name is relative");
    for (const QString& segment : name.split(u'/', Qt::SkipEmptyParts))
        FuzzCheck(segment != QLatin1String(".") && segment != QLatin1String(".."),
            "a cache folder name has no . or .. segment");

    // A fixed application folder makes the Images/ prefix known.
    const QString images = CachePaths::GetDefaultImageFolder(QStringLiteral("/app"));
    // cleanPath resolves any .. left in the name, so a name escaping Images/ would make the joined
    // path fail the prefix check below.
    const QString cleaned = QDir::cleanPath(images + name + QStringLiteral("picture.BMP"));
    FuzzCheck(cleaned.startsWith(images), "a cached picture stays inside Images/");
    return 0;
}
