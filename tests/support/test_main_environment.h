// What every test program sets before its first test: where the sources and
// the build are, unless the caller said otherwise.
#pragma once

#include <QByteArray>
#include <QtGlobal>

inline void SetTestMainEnvironment()
{
    if (qEnvironmentVariableIsEmpty("BDC_SOURCE_DIR"))
        qputenv("BDC_SOURCE_DIR", QByteArray(BDC_SOURCE_DIR_DEFAULT));
    if (qEnvironmentVariableIsEmpty("BDC_BINARY_DIR"))
        qputenv("BDC_BINARY_DIR", QByteArray(BDC_BINARY_DIR_DEFAULT));
}
