// Pictures the application paints itself: the preview's built-in picture and
// the sample pictures that ship in Images/.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace BuiltInPicture {

struct Scene {
    QString name; // file base name of the sample
    QRgb skyTop; // sky gradient, top to horizon
    QRgb skyHorizon;
    QRgb sun; // the sun or moon
    double sunX; // its centre, as a fraction of the width
    double sunY; // ... and of the height
    QRgb nearHills; // the two rows of hills, far and near
    QRgb farHills;
};

// The scenes of the sample pictures, the first being the preview's own.
const std::vector<Scene>& Scenes();

// A landscape of gradient sky, sun and two rows of hills at the given size.
QImage Paint(const Scene& scene, int width, int height);

// The preview's built-in picture.
QImage Preview(int width, int height);

} // namespace BuiltInPicture
