// Turning the twips that windows measure in into pixels for the balloon.
#pragma once

class QScreen;
class QWidget;

// Twips per pixel at a logical dpi: 1440 twips make an inch, so 15 at 96 dpi.
double TwipsPerPixel(double logicalDpi);

// The point a ready-made balloon is shown at: twips / (twips per pixel) - 1,
// rounded to the nearest whole pixel, halves to the even neighbour.
int BalloonPixelFromTwips(double twips, double logicalDpi);

// The screen whose logical dpi converts a widget's twips: the widget's own,
// else the primary screen (nullptr when there is none).
QScreen* ScreenForTwips(const QWidget* widget);
