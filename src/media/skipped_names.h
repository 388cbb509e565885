// Files a scan passes over because of their names, said once.
#pragma once

#include <QString>

namespace SkippedNames {

// Says on stderr that the file at path is passed over and why, the first
// time this process meets that path for that reason; later scans stay
// quiet. The path is echoed with its control characters escaped. True when
// it was said now.
bool Report(const QString& path, const QString& why);

} // namespace SkippedNames
