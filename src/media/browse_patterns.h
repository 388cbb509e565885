// The files the folder browser offers for each of the list's modes.
#pragma once

#include "media/list_mode.h"

#include <QString>

inline QString BrowsePattern(ListMode mode)
{
    if (mode == ListMode::Images)
        return QStringLiteral("*.bmp;*.gif;*.jpg");
    if (mode == ListMode::Music)
        return QStringLiteral("*.mp3;*.wma;*.wav");
    return {};
}
