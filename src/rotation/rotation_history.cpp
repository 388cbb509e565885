#include "rotation/rotation_history.h"

QStringList ReadRotationHistory(const QString& filePath)
{
    // Nothing is recorded yet.
    (void)filePath;
    return {};
}
