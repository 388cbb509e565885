/*
 * Writes one stderr line per distinct path-and-reason pair, remembering every pair already
 * reported in a process-wide set guarded by a mutex.
 */
#include "media/skipped_names.h"

#include "core/printable_text.h"

#include <QSet>
#include <cstdio>
#include <mutex>

namespace SkippedNames {

bool Report(const QString& path, const QString& why)
{
    // Scans run on background threads too.
    static std::mutex mutex;
    static QSet<QString> reported;
    const std::lock_guard guard(mutex);
    // The same path skipped for a different reason gives a different key and is reported again.
    const QString key = path + u'\n' + why;
    if (reported.contains(key))
        return false;
    reported.insert(key);
    std::fprintf(stderr, "Backdropcycle: %s is passed over: %s.\n",
        PrintableText::Escaped(path).toLocal8Bit().constData(), why.toLocal8Bit().constData());
    return true;
}

} // namespace SkippedNames
