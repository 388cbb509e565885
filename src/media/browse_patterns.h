// The files the folder browser offers for each of the list's modes.
#pragma once

#include "media/list_modes.h"

#include <QString>

inline QString BrowsePattern(const QString& listMode)
{
    if (listMode == ListModes::Images)
        return QStringLiteral("*.bmp;*.gif;*.jpg");
    if (listMode == ListModes::Music)
        return QStringLiteral("*.mp3;*.wma;*.wav");
    return {};
}
