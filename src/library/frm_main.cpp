#include "frm_main.h"

#include "app_settings.h"
#include "app_texts.h"
#include "balloon_tooltip.h"
#include "built_in_picture.h"
#include "frm_properties.h"
#include "help.h"
#include "main_texts.h"
#include "screen_twips.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>

frmMain::frmMain(AppSettings& settings, QWidget* parent)
    : QWidget(parent)
    , m_settings(settings)
{
    setWindowTitle(AppTexts::Title);

    m_pathCaption = new QLabel(MainTexts::CurrentFolderLabel, this);
    m_path = new QLabel(this);
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstImages"));
    // Light peach with dark blue text, as the list has always looked.
    m_list->setStyleSheet(QStringLiteral("QListWidget { background: #FFE0C0; color: #0000C0; }"));

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("Pd"));
    m_preview->setMinimumSize(160, 120);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setStyleSheet(QStringLiteral("QLabel#Pd { background: black; }"));
    // Until a picture is previewed the preview shows its own painted picture.
    m_preview->setScaledContents(true);
    m_preview->setPixmap(QPixmap::fromImage(BuiltInPicture::Preview(640, 400)));

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_list);
    splitter->addWidget(m_preview);
    splitter->setStretchFactor(1, 2);

    auto* buttons = new QHBoxLayout;
    const QString captions[] = { MainTexts::CloseButton, MainTexts::SetScreenSaverButton,
        MainTexts::SetToWallpaperButton, MainTexts::ReloadImagesButton };
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i] = new QPushButton(captions[i], this);
        // The buttons act on the mouse press only, never from the keyboard.
        m_buttons[i]->setFocusPolicy(Qt::NoFocus);
        m_buttons[i]->installEventFilter(this);
        buttons->addWidget(m_buttons[i]);
    }
    m_buttons[2]->setEnabled(false);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_pathCaption);
    pathRow->addWidget(m_path, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pathRow);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    m_formMenu = new QMenu(MainTexts::FormMenu, this);
    m_formMenu->addAction(MainTexts::PropertiesMenu, this, &frmMain::PropertiesMenu_Click);
}

void frmMain::ShowPictureFolder(const QString& folder, const QMap<QString, QString>& imagePaths)
{
    m_path->setText(folder);
    m_pathCaption->setText(MainTexts::ImageFolderLabel);
    m_imagePaths = imagePaths;
    m_list->clear();
    const QString selection = m_settings.Table().GetSettingValue(folder);
    QStringList names = imagePaths.keys();
    std::sort(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(selection.contains(name + u',') ? Qt::Checked : Qt::Unchecked);
    }
}

double frmMain::Dpi() const
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

int frmMain::WidthTwips() const
{
    return Twips::FromPixels(width(), Dpi());
}

int frmMain::HeightTwips() const
{
    return Twips::FromPixels(height(), Dpi());
}

void frmMain::ShowNormal(int widthTwips, int heightTwips)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(std::max(Twips::ToPixels(widthTwips, Dpi()), minimumSizeHint().width()),
        std::max(Twips::ToPixels(heightTwips, Dpi()), minimumSizeHint().height()));
    show();
}

void frmMain::ShowFullScreenSlideshow()
{
    m_pdTag = QStringLiteral("1");
    // Without a window manager nobody honours the full-screen request, so
    // the window also takes the whole screen itself.
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        setGeometry(s->geometry());
    showFullScreen();
}

void frmMain::CreateToolTip()
{
    if (!m_toolTip)
        m_toolTip = new CBalloonToolTip(this);
}

void frmMain::ShowEndMsg()
{
    m_settings.Table().SetSettingValue(SettingNames::WindowWidth, QString::number(WidthTwips()));
    m_settings.Table().SetSettingValue(SettingNames::WindowHeight, QString::number(HeightTwips()));
    m_settings.SaveProperties();
    QCoreApplication::exit(0);
}

void frmMain::PropertiesMenu_Click()
{
    frmProperties::ShowProperty(this, windowTitle(), m_settings);
}

void frmMain::mousePressEvent(QMouseEvent* event)
{
    // Any button on the window background opens the window menu.
    m_formMenu->popup(event->globalPosition().toPoint());
}

void frmMain::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        OpenHelp();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == m_buttons[0]) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            ShowEndMsg();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
