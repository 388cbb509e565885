// The tray icon's menu: next and previous wallpaper, pause or resume, the
// interval, the current picture, the window, the slideshow and quit. It only holds the items; the tray
// connects them.
#pragma once

#include <QMenu>
#include <cstdint>
#include <vector>

namespace TrayTexts {
inline const QString NextWallpaper = QStringLiteral("Next Wallpaper");
inline const QString PreviousWallpaper = QStringLiteral("Previous Wallpaper");
inline const QString SkipCurrent = QStringLiteral("Don't Show This Picture Again");
inline const QString OpenCurrent = QStringLiteral("Open Current Picture");
inline const QString PauseRotation = QStringLiteral("Pause Rotation");
inline const QString ResumeRotation = QStringLiteral("Resume Rotation");
inline const QString ChangeEvery = QStringLiteral("Change Every");
inline const QString RandomOrder = QStringLiteral("Random Order");
inline const QString OpenWindow = QStringLiteral("Open Backdrop Cycle");
inline const QString StartSlideshow = QStringLiteral("Start Slideshow");
inline const QString Quit = QStringLiteral("Quit");
} // namespace TrayTexts

// The icon's tooltip: what the rotation is doing, and the picture on the
// desktop when one is known.
QString TrayToolTip(bool paused, std::uint32_t seconds, const QString& pictureName = {});

class TrayMenu : public QMenu {
    Q_OBJECT
public:
    explicit TrayMenu(QWidget* parent = nullptr);

    // "Pause Rotation" while rotating, "Resume Rotation" while paused.
    void ShowPaused(bool paused);
    // Checks the choice with these seconds; none when no choice has them.
    void ShowInterval(std::uint32_t seconds);
    // The items about the current picture work only while there is one.
    void ShowPicture(bool known);

    QAction* NextWallpaper = nullptr;
    QAction* PreviousWallpaper = nullptr;
    QAction* PauseRotation = nullptr;
    QMenu* ChangeEvery = nullptr;
    // One per interval choice, in the order offered; the data holds the seconds.
    std::vector<QAction*> Intervals;
    // Checked while the rotation takes the ticked pictures in a random order.
    QAction* RandomOrder = nullptr;
    QAction* SkipCurrent = nullptr;
    QAction* OpenCurrent = nullptr;
    QAction* OpenWindow = nullptr;
    QAction* StartSlideshow = nullptr;
    QAction* Quit = nullptr;

signals:
    void IntervalChosen(std::uint32_t seconds);
};
