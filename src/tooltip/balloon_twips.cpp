/*
 * Converts a twip position into the balloon's pixel position.
 */
#include "tooltip/balloon_twips.h"

#include "core/screen_twips.h"

int BalloonPixelFromTwips(double twips, double logicalDpi)
{
    return Twips::Round(Twips::ExactPixels(twips, logicalDpi) - 1.0);
}
