/*
 * Paints landscape pictures from a fixed list of scenes. Scenes holds each scene's colours and sun
 * placement. Paint fills a sky gradient, lays a translucent glow and a solid disc for the sun,
 * then draws two rows of hills made by Hills, the far row first so the near row covers its lower
 * part. Preview paints the first scene.
 */
#include "display/built_in_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace BuiltInPicture {

const std::vector<Scene>& Scenes()
{
    // Built once on first call, so the returned reference stays valid. Values follow Scene's field
    // order, ending with nearHills then farHills.
    static const std::vector<Scene> scenes = {
        { QStringLiteral("Morning Hills"), qRgb(70, 130, 200), qRgb(250, 210, 150), qRgb(255, 240, 190), 0.72,
            0.38, qRgb(60, 110, 60), qRgb(120, 150, 120) },
        { QStringLiteral("Lagoon Dusk"), qRgb(40, 30, 90), qRgb(240, 120, 90), qRgb(255, 200, 120), 0.3, 0.55,
            qRgb(40, 40, 70), qRgb(110, 70, 110) },
        { QStringLiteral("Winter Moon"), qRgb(10, 20, 50), qRgb(60, 90, 140), qRgb(235, 240, 255), 0.2, 0.22,
            qRgb(200, 210, 230), qRgb(120, 140, 170) },
        { QStringLiteral("Desert Noon"), qRgb(30, 120, 220), qRgb(180, 220, 250), qRgb(255, 255, 230), 0.5,
            0.18, qRgb(200, 150, 80), qRgb(225, 190, 130) },
    };
    return scenes;
}

namespace {
// A row of soft hills: a sum of two waves above the given base line.
QPainterPath Hills(int width, int height, double base, double amplitude, double phase)
{
    QPainterPath path;
    // Starting and ending at the bottom corners closes the path under the ridge, so the fill
    // covers everything below it.
    path.moveTo(0, height);
    const int steps = 64;
    for (int i = 0; i <= steps; ++i) {
        const double x = width * i / double(steps);
        // t runs from 0 to about 2π across the width, using 65 points.
        const double t = i / double(steps) * 6.283;
        // The wave weights 0.6 and 0.4 sum to 1, so the ridge stays within base ± amplitude; for
        // base 0.84 and amplitude 0.07 that is 77% to 91% of the height.
        const double y = height
            * (base - amplitude * (std::sin(t * 1.3 + phase) * 0.6 + std::sin(t * 3.1 + phase * 2) * 0.4));
        path.lineTo(x, y);
    }
    path.lineTo(width, height);
    path.closeSubpath();
    return path;
}
} // namespace

QImage Paint(const Scene& scene, int width, int height)
{
    // A zero or negative size still yields a 1×1 image; the drawing below uses width and height as
    // given.
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, height * 0.75);
    sky.setColorAt(0, QColor(scene.skyTop));
    sky.setColorAt(1, QColor(scene.skyHorizon));
    p.fillRect(image.rect(), sky);

    // The sun's radius is 9% of the shorter side; at 800×600 it is 54, with a glow radius of 189.
    const double r = std::min(width, height) * 0.09;
    const QPointF sun(width * scene.sunX, height * scene.sunY);
    QRadialGradient glow(sun, r * 3.5);
    QColor glowColour(scene.sun);
    // With alpha 120 of 255, the sky shows through the glow, which fades to transparent at its
    // edge.
    glowColour.setAlpha(120);
    glow.setColorAt(0, glowColour);
    glow.setColorAt(1, Qt::transparent);
    p.fillRect(image.rect(), glow);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(scene.sun));
    p.drawEllipse(sun, r, r);

    p.setBrush(QColor(scene.farHills));
    p.drawPath(Hills(width, height, 0.68, 0.08, 0.7));
    p.setBrush(QColor(scene.nearHills));
    p.drawPath(Hills(width, height, 0.84, 0.07, 2.1));
    return image;
}

QImage Preview(int width, int height)
{
    return Paint(Scenes().front(), width, height);
}

} // namespace BuiltInPicture
