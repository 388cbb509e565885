// "Don't show this picture again": the current picture leaves the picture
// folder's selection, so no later step sets it.
#pragma once

#include "rotation/rotation_step.h"

#include <QString>

struct UntickResult {
    // The name that was unticked; empty when nothing was.
    QString name;
    // Why nothing was unticked; empty on success or when the picture was
    // not ticked in the first place.
    QString failure;
};

// Reads the settings file under the per-user lock, takes the picture that
// "CurrentImage" names out of the selection of the folder "Image Path"
// names, and writes the file back before the lock is let go, so a tick the
// window saved meanwhile is kept.
UntickResult UntickCurrentPicture(const RotationStepContext& context, const Registry& registry);
