// ButtonOptions: the option menu that a right press on the screen-saver or
// the wallpaper button opens, filled from the option settings each time.
#pragma once

#include <QMenu>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class SettingsTable;

// What filling one group of the menu makes of its items.
struct OptionGroupFill {
    // Captions of the items this filling sets, in order; they are shown.
    QStringList Captions;
    // For every item of the group after filling (set or left over from an
    // earlier filling): whether it is checked.
    std::vector<bool> Checked;
};

// A group filled from an option setting's offered list and current value,
// over a group that already holds existingCount items with those captions.
OptionGroupFill FillOptionGroup(
    const QString& offeredList, const QString& currentValue, const QStringList& existingCaptions);

namespace OptionMenuTexts {
inline const QString Menu = QStringLiteral("sButtonOption");
inline const QString Caption1 = QStringLiteral("OptionCaption1");
inline const QString Caption2 = QStringLiteral("OptionCaption2");
inline const QString Caption3 = QStringLiteral("OptionCaption3");
inline const QString Item = QStringLiteral("ButtonOption");
inline const QString RotateEvery = QStringLiteral("Rotate Every");
inline const QString PicturePerMonitor = QStringLiteral("One Picture Per Monitor");
inline const QString RandomOrder = QStringLiteral("Random Order");
} // namespace OptionMenuTexts

class ButtonOptionsMenu : public QMenu {
    Q_OBJECT
public:
    explicit ButtonOptionsMenu(QWidget* parent = nullptr);

    // Sets the menu's caption and both groups for the button that opened it:
    // wallpaper (style, slideshow pause, the tray's "Rotate Every",
    // rotateEvery seconds as stored, the picture per monitor and the random
    // order switches) or
    // screen saver (delay).
    void Prepare(const QString& buttonCaption, bool wallpaperButton, const SettingsTable& settings,
        std::uint32_t rotateEvery = 0, bool picturePerMonitor = false, bool randomOrder = false);

    QMenu* OptionCaption1 = nullptr;
    QMenu* OptionCaption2 = nullptr;
    QMenu* OptionCaption3 = nullptr;
    // Index 0 holds item 1.
    std::vector<QAction*> ButtonOption1;
    std::vector<QAction*> ButtonOption2;
    std::vector<QAction*> ButtonOption3;
    // The tray's rotation interval, wallpaper button only; one item per
    // choice, the seconds in its data.
    QMenu* RotateEvery = nullptr;
    std::vector<QAction*> RotateEveryItems;
    // Checked while every monitor gets a picture of its own; wallpaper button only.
    QAction* PicturePerMonitor = nullptr;
    // Checked while the rotation takes the ticked pictures in a random order; wallpaper button only.
    QAction* RandomOrder = nullptr;

signals:
    // An item was chosen; index counts from 1.
    void ButtonOption1Clicked(int index);
    void ButtonOption3Clicked(int index);
    void RotateEveryClicked(std::uint32_t seconds);
    void PicturePerMonitorClicked(bool on);
    void RandomOrderClicked(bool on);

private:
    void FillGroup(QMenu* heading, std::vector<QAction*>& items, const QString& settingName,
        const SettingsTable& settings, void (ButtonOptionsMenu::*clicked)(int));
};
