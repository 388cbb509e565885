/*
 * Builds and refills the option menu opened from a button: three caption submenus of checkable
 * items, a rotation-interval submenu and two switches, with each click re-emitted as a signal
 * carrying the item's 1-based index, its seconds or its on state. The constructor makes one item
 * per group and hides what only the wallpaper button uses. Prepare must run before each showing:
 * it sets the captions, grows and refills the groups through FillGroup, and shows or hides the
 * wallpaper parts. FillOptionGroup works out one group's captions and checks from strings alone,
 * and FillGroup applies them to the actions.
 */
#include "mainwindow/button_options_menu.h"

#include "core/app_texts.h"
#include "core/rotation_interval.h"
#include "core/settings_table.h"

OptionGroupFill FillOptionGroup(
    const QString& offeredList, const QString& currentValue, const QStringList& existingCaptions)
{
    OptionGroupFill fill;
    // A list without a comma offers nothing to choose from.
    if (offeredList.contains(u','))
        fill.Captions = offeredList.split(u',');
    // The check list covers the new captions plus any older items past them, so it has one entry
    // per item the group will hold. For example, offered "Center,Tile,Stretch", current " Tile"
    // and five existing captions give three Captions and a Checked list that starts false, true,
    // false. Its last two entries compare the old fourth and fifth captions with the current
    // value.
    QStringList captions = fill.Captions;
    for (qsizetype i = captions.size(); i < existingCaptions.size(); ++i)
        captions << existingCaptions.at(i);
    const QString current = currentValue.trimmed();
    for (const QString& caption : captions) {
        const QString trimmed = caption.trimmed();
        // An empty or blank caption is never checked, even when the current value is blank too.
        fill.Checked.push_back(!trimmed.isEmpty() && trimmed == current);
    }
    return fill;
}

ButtonOptionsMenu::ButtonOptionsMenu(QWidget* parent)
    : QMenu(OptionMenuTexts::Menu, parent)
{
    setObjectName(QStringLiteral("ButtonOptions"));
    // Each group starts with one checkable item, so front() below always has an item to return;
    // FillGroup adds the rest later.
    OptionCaption1 = addMenu(OptionMenuTexts::Caption1);
    OptionCaption2 = addMenu(OptionMenuTexts::Caption2);
    OptionCaption3 = addMenu(OptionMenuTexts::Caption3);
    ButtonOption1.push_back(OptionCaption1->addAction(OptionMenuTexts::Item));
    ButtonOption2.push_back(OptionCaption2->addAction(QStringLiteral("1")));
    ButtonOption3.push_back(OptionCaption3->addAction(QStringLiteral("1")));
    for (auto* group : { &ButtonOption1, &ButtonOption2, &ButtonOption3 })
        group->front()->setCheckable(true);
    // Only the first items of groups 1 and 3 are wired here, and both always report index 1. Items
    // that FillGroup adds get their own index when created. Group 2's item is never connected.
    connect(ButtonOption1.front(), &QAction::triggered, this, [this] { emit ButtonOption1Clicked(1); });
    connect(ButtonOption3.front(), &QAction::triggered, this, [this] { emit ButtonOption3Clicked(1); });
    // The second group exists as designed but never has anything to offer.
    OptionCaption2->menuAction()->setVisible(false);

    RotateEvery = addMenu(OptionMenuTexts::RotateEvery);
    for (const RotationInterval::Choice& choice : RotationInterval::Choices()) {
        QAction* item = RotateEvery->addAction(choice.caption);
        item->setCheckable(true);
        // The seconds are kept in two places: the item's data, which Prepare compares to tick the
        // matching choice, and the lambda capture that the signal sends.
        item->setData(choice.seconds);
        const std::uint32_t seconds = choice.seconds;
        connect(item, &QAction::triggered, this, [this, seconds] { emit RotateEveryClicked(seconds); });
        RotateEveryItems.push_back(item);
    }
    // Hidden until Prepare is called for the wallpaper button.
    RotateEvery->menuAction()->setVisible(false);

    PicturePerMonitor = addAction(OptionMenuTexts::PicturePerMonitor);
    PicturePerMonitor->setCheckable(true);
    connect(PicturePerMonitor, &QAction::triggered, this, &ButtonOptionsMenu::PicturePerMonitorClicked);
    PicturePerMonitor->setVisible(false);

    RandomOrder = addAction(OptionMenuTexts::RandomOrder);
    RandomOrder->setCheckable(true);
    connect(RandomOrder, &QAction::triggered, this, &ButtonOptionsMenu::RandomOrderClicked);
    RandomOrder->setVisible(false);
}

void ButtonOptionsMenu::FillGroup(QMenu* heading, std::vector<QAction*>& items, const QString& settingName,
    const SettingsTable& settings, void (ButtonOptionsMenu::*clicked)(int))
{
    // The submenu heading shows the setting's name.
    heading->setTitle(settingName);
    QStringList existing;
    for (const QAction* item : items)
        existing << item->text();
    const OptionGroupFill fill = FillOptionGroup(
        settings.GetOptionList(settingName), settings.GetOptionValue(settingName), existing);
    // Items only ever grow. A shorter list later leaves the extra items in place, hidden but still
    // counted, so their captions are passed to FillOptionGroup to make Checked the same length as
    // items.
    while (items.size() < static_cast<std::size_t>(fill.Captions.size())) {
        QAction* item = heading->addAction(QString());
        item->setCheckable(true);
        // The index is fixed at creation as the item's 1-based position, so it stays correct
        // across later refills.
        const int index = static_cast<int>(items.size()) + 1;
        connect(item, &QAction::triggered, this, [this, clicked, index] { (this->*clicked)(index); });
        items.push_back(item);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        QAction* item = items[i];
        const bool set = i < static_cast<std::size_t>(fill.Captions.size());
        if (set) {
            item->setText(fill.Captions.at(static_cast<qsizetype>(i)));
            // The item's tag is its caption; the caption is what the click handlers read.
            item->setData(fill.Captions.at(static_cast<qsizetype>(i)));
        }
        // Items past the offered captions keep their old text and are hidden rather than removed.
        item->setVisible(set);
        // Checked has exactly items.size() entries, because both equal the larger of the old item
        // count and the new caption count.
        item->setChecked(fill.Checked.at(i));
    }
}

void ButtonOptionsMenu::Prepare(const QString& buttonCaption, bool wallpaperButton,
    const SettingsTable& settings, std::uint32_t rotateEvery, bool picturePerMonitor, bool randomOrder)
{
    setTitle(buttonCaption);
    if (wallpaperButton) {
        FillGroup(OptionCaption1, ButtonOption1, SettingNames::WallpaperStyle, settings,
            &ButtonOptionsMenu::ButtonOption1Clicked);
        FillGroup(OptionCaption3, ButtonOption3, SettingNames::RotateWallpaperTimer, settings,
            &ButtonOptionsMenu::ButtonOption3Clicked);
        // Group 3 is shown only for the wallpaper button; in the other branch its items are not
        // refilled, only hidden along with their heading.
        OptionCaption3->menuAction()->setVisible(true);
        for (QAction* item : RotateEveryItems)
            item->setChecked(item->data().toUInt() == rotateEvery);
        RotateEvery->menuAction()->setVisible(true);
        PicturePerMonitor->setChecked(picturePerMonitor);
        PicturePerMonitor->setVisible(true);
        RandomOrder->setChecked(randomOrder);
        RandomOrder->setVisible(true);
    } else {
        FillGroup(OptionCaption1, ButtonOption1, SettingNames::ScreenSaverActiveTimer, settings,
            &ButtonOptionsMenu::ButtonOption1Clicked);
        OptionCaption3->menuAction()->setVisible(false);
        RotateEvery->menuAction()->setVisible(false);
        PicturePerMonitor->setVisible(false);
        RandomOrder->setVisible(false);
    }
    // Group 2 stays hidden whichever button opened the menu.
    OptionCaption2->menuAction()->setVisible(false);
}
