// Where a ready-made balloon is shown, from the twips the caller gives.
#pragma once

// twips / (twips per pixel) - 1, rounded to the nearest whole pixel, halves
// to the even neighbour (the 1 is taken off before rounding).
int BalloonPixelFromTwips(double twips, double logicalDpi);
