// What the fuzz targets share: a property check that stops the run on the
// input that breaks it, and a private folder for the targets that read files.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

// A broken property is reported like a crash, so libFuzzer keeps the input.
inline void FuzzCheck(bool holds, const char* property)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz: property broken: %s\n", property);
    std::abort();
}

namespace FuzzFiles {

// A path in a folder of the process's own, removed when it ends.
inline QString Path(const QString& name)
{
    static QTemporaryDir dir;
    FuzzCheck(dir.isValid(), "a private temporary folder can be made");
    return dir.filePath(name);
}

inline void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    FuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
        "the input can be written to a file");
}

inline QByteArray Get(const QString& path)
{
    QFile file(path);
    FuzzCheck(file.open(QIODevice::ReadOnly), "a written file can be read back");
    return file.readAll();
}

} // namespace FuzzFiles
