/*
 * Builds the tray menu's items in the order they are shown, keeps their texts, checks and enabled
 * states in step with the tray through the Show methods, and composes the tooltip. Each interval
 * item reports its choice through IntervalChosen, carrying the seconds captured when the item was
 * made, so listeners need not read the action's data.
 */
#include "tray/tray_menu.h"

#include "core/rotation_interval.h"

#include <QActionGroup>

namespace {
// Off is tested before paused, so with no interval the pause state is not mentioned. A running
// interval is shown by its choice caption, or, when CaptionOf gives none, as a count: 90 seconds
// with no caption gives "a new wallpaper every 90 seconds".
QString RotationState(bool paused, std::uint32_t seconds)
{
    if (seconds == 0)
        return QStringLiteral("Backdropcycle: the wallpaper does not rotate");
    if (paused)
        return QStringLiteral("Backdropcycle: rotation paused");
    QString every = RotationInterval::CaptionOf(seconds);
    if (every.isEmpty())
        every = QStringLiteral("%1 seconds").arg(seconds);
    return QStringLiteral("Backdropcycle: a new wallpaper every %1").arg(every);
}
} // namespace

QString TrayToolTip(bool paused, std::uint32_t seconds, const QString& pictureName)
{
    const QString state = RotationState(paused, seconds);
    // The second line is added only when a picture name is known.
    return pictureName.isEmpty() ? state : state + QStringLiteral("\nNow showing: ") + pictureName;
}

TrayMenu::TrayMenu(QWidget* parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("TrayMenu"));
    NextWallpaper = addAction(TrayTexts::NextWallpaper);
    PreviousWallpaper = addAction(TrayTexts::PreviousWallpaper);
    PauseRotation = addAction(TrayTexts::PauseRotation);
    ChangeEvery = addMenu(TrayTexts::ChangeEvery);
    // The group is a child of the submenu, so it is destroyed with it, and keeps at most one
    // choice checked.
    auto* group = new QActionGroup(ChangeEvery);
    // A stored interval that is none of the choices leaves all unchecked.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const RotationInterval::Choice& choice : RotationInterval::Choices()) {
        QAction* item = ChangeEvery->addAction(choice.caption);
        item->setCheckable(true);
        item->setData(choice.seconds);
        group->addAction(item);
        // The seconds are copied into the lambda so that each item emits its own value.
        const std::uint32_t seconds = choice.seconds;
        connect(item, &QAction::triggered, this, [this, seconds] { emit IntervalChosen(seconds); });
        Intervals.push_back(item);
    }
    RandomOrder = addAction(TrayTexts::RandomOrder);
    RandomOrder->setCheckable(true);
    addSeparator();
    SkipCurrent = addAction(TrayTexts::SkipCurrent);
    OpenCurrent = addAction(TrayTexts::OpenCurrent);
    addSeparator();
    OpenWindow = addAction(TrayTexts::OpenWindow);
    StartSlideshow = addAction(TrayTexts::StartSlideshow);
    addSeparator();
    Quit = addAction(TrayTexts::Quit);
}

void TrayMenu::ShowPaused(bool paused)
{
    PauseRotation->setText(paused ? TrayTexts::ResumeRotation : TrayTexts::PauseRotation);
}

void TrayMenu::ShowPicture(bool known)
{
    SkipCurrent->setEnabled(known);
    OpenCurrent->setEnabled(known);
}

void TrayMenu::ShowInterval(std::uint32_t seconds)
{
    // An exact match on the seconds stored as each item's data; a value that no choice has
    // unchecks every item, which the optional exclusion policy allows.
    for (QAction* item : Intervals)
        item->setChecked(item->data().toUInt() == seconds);
}
