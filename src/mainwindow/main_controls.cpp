/*
 * Builds every control of the main window as a child of the window, with object names, accessible
 * texts and focus policies, and hands out two fixed lists of them. The hidden source box and the
 * preview both start with one built-in picture. The four buttons take their captions from a table
 * in index order, and the splitter is made of two widgets: a handle that takes the mouse and a bar
 * that only shows the drag.
 */
#include "mainwindow/main_controls.h"

#include "core/app_texts.h"
#include "display/built_in_picture.h"
#include "display/preview_widget.h"
#include "display/screen_saver.h"
#include "mainwindow/button_options_menu.h"
#include "mainwindow/main_popup_menu.h"
#include "mainwindow/main_texts.h"
#include "media/media_list_widget.h"
#include "media/media_texts.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

MainControls::MainControls(QWidget& window)
    : Window(window)
{
    Pathlabel = new QLabel(MediaTexts::CurrentFolderLabel, &window);
    lblPath = new QLabel(&window);
    lblPath->setObjectName(QStringLiteral("lblPath"));
    lblPath->setAccessibleName(QStringLiteral("Current folder"));
    lblPath->setAccessibleDescription(QStringLiteral("Click to choose another folder"));
    lblPath->setCursor(Qt::PointingHandCursor);
    // The buddy makes the caption label's mnemonic move the focus to the folder label.
    Pathlabel->setBuddy(lblPath);

    lstImages = new MediaListWidget(&window);
    hsclImageSelection = new QScrollBar(Qt::Horizontal, &window);
    hsclImageSelection->setObjectName(QStringLiteral("hsclImageSelection"));
    hsclImageSelection->setAccessibleName(QStringLiteral("Move through the list"));
    hsclImageSelection->setAccessibleDescription(QStringLiteral("Ctrl+A walks through every row"));
    hsclImageSelection->setFocusPolicy(Qt::StrongFocus);

    Pd = new PreviewWidget(&window);
    // Both boxes show the built-in picture until a picture is previewed.
    const QImage builtIn = BuiltInPicture::Preview(640, 400);
    Ps.SetPicture(builtIn);
    Pd->Box().SetPicture(builtIn);

    // Ordered as the cmdOperation indexes: 0 close, 1 screen saver, 2 wallpaper, 3 reload; the
    // loop runs over the array's four slots.
    const QString captions[] = { MainTexts::CloseButton, ScreenSaverTexts::SetButton,
        MainTexts::SetToWallpaperButton, MainTexts::ReloadImagesButton };
    for (std::size_t i = 0; i < cmdOperation.size(); ++i) {
        cmdOperation[i] = new QPushButton(captions[i], &window);
        // The buttons act on the mouse press only, never from the keyboard.
        cmdOperation[i]->setFocusPolicy(Qt::NoFocus);
    }
    // The caption keeps its old spelling; a screen reader says what it does.
    cmdOperation[0]->setAccessibleName(QStringLiteral("Close"));
    // Stays disabled until a left press on the list in a mode enables it.
    cmdOperation[2]->setEnabled(false);

    // The splitter: an invisible handle between list and preview, and the
    // bar that follows the mouse while it is dragged.
    imgSplitter = new QWidget(&window);
    imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
    imgSplitter->setAccessibleName(QStringLiteral("Divider between list and preview"));
    imgSplitter->setCursor(Qt::SplitHCursor);
    picSplitter = new QFrame(&window);
    picSplitter->setObjectName(QStringLiteral("picSplitter"));
    picSplitter->setAccessibleName(QStringLiteral("Divider while it is dragged"));
    picSplitter->setFrameShape(QFrame::Panel);
    picSplitter->setAutoFillBackground(true);
    picSplitter->setBackgroundRole(QPalette::Dark);
    // Mouse events pass through the bar to the widgets under it, so the drag keeps reaching the
    // handle.
    picSplitter->setAttribute(Qt::WA_TransparentForMouseEvents);
    picSplitter->hide();

    FormMenu = new QMenu(MainTexts::FormMenu, &window);
    PopupMenu = new MainPopupMenu(&window);
    ButtonOptions = new ButtonOptionsMenu(&window);
}

std::vector<QWidget*> MainControls::WithWindowEvents() const
{
    return { cmdOperation[0], cmdOperation[1], cmdOperation[2], cmdOperation[3], lblPath, imgSplitter,
        hsclImageSelection };
}

std::vector<QWidget*> MainControls::AllButPreview() const
{
    // The preview is the only control left out; the buttons come in the order 0, 3, 1, 2.
    return { Pathlabel, lblPath, imgSplitter, picSplitter, lstImages, hsclImageSelection, cmdOperation[0],
        cmdOperation[3], cmdOperation[1], cmdOperation[2] };
}
