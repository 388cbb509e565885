/*
 * Lays out the main window by converting between pixels and twips at the DPI of the window's
 * screen. Caption widths and control heights are measured into MainLayout metrics, MainLayout's
 * rules turn the outer window size into twip rectangles kept in m_geometry, and PlaceControls
 * converts those back to pixel geometry. The splitter drag edits m_geometry directly: a press
 * shows the bar, moves follow the pointer, and a release applies the new split, places the
 * controls and asks the window to redraw through the callback. Arrange must run first, since
 * PlaceControls, ApplySplitter and SplitterEvent all work on the geometry it stores.
 */
#include "mainwindow/layout_controller.h"

#include "core/screen_twips.h"
#include "display/preview_widget.h"
#include "display/screen_saver.h"
#include "mainwindow/main_controls.h"
#include "mainwindow/main_texts.h"
#include "media/media_list_widget.h"
#include "media/media_texts.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>

LayoutController::LayoutController(
    MainControls& controls, const MainWindowState& state, std::function<void()> redraw)
    : m_controls(controls)
    , m_state(state)
    , m_redraw(std::move(redraw))
{
}

double LayoutController::Dpi() const
{
    return Twips::Dpi(m_controls.Window.screen());
}

MainLayout::Metrics LayoutController::CaptionMetrics() const
{
    const double dpi = Dpi();
    const auto twips = [dpi](int pixels) { return Twips::FromPixels(pixels, dpi); };
    MainLayout::Metrics metrics;
    // Each button is measured with the widest caption it can carry, so a
    // changing caption never needs a wider button than the layout gave it.
    const QStringList buttonCaptions[] = { { MainTexts::CloseButton },
        { ScreenSaverTexts::SetButton, ScreenSaverTexts::RemoveButton }, { MainTexts::SetToWallpaperButton },
        { MainTexts::ReloadImagesButton, MainTexts::ReloadImages, MainTexts::ReloadMusic } };
    int buttonHeight = 0;
    // buttonCaptions has four entries, matched to cmdOperation by index, so there must be no more
    // than four operation buttons.
    for (std::size_t i = 0; i < m_controls.cmdOperation.size(); ++i) {
        QPushButton* button = m_controls.cmdOperation[i];
        QStyleOptionButton option;
        option.initFrom(button);
        int width = 0;
        for (const QString& caption : buttonCaptions[i]) {
            option.text = caption;
            // The text is measured as shown, with '&' drawn as an underline rather than counted.
            // The width is what the style asks for around it, and the row height is the tallest
            // result over every button and caption.
            const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, caption);
            const QSize needed
                = button->style()->sizeFromContents(QStyle::CT_PushButton, &option, text, button);
            width = std::max(width, needed.width());
            buttonHeight = std::max(buttonHeight, needed.height());
        }
        metrics.ButtonWidth[i] = twips(width);
    }
    metrics.ButtonHeight = twips(buttonHeight);
    const QLabel* pathLabel = m_controls.Pathlabel;
    int labelWidth = 0;
    for (const QString& caption :
        { MediaTexts::CurrentFolderLabel, MediaTexts::ImageFolderLabel, MediaTexts::MusicFolderLabel })
        labelWidth = std::max(labelWidth, pathLabel->fontMetrics().horizontalAdvance(caption) + 4);
    metrics.PathLabelWidth = twips(labelWidth);
    const int labelHeight = std::max(m_controls.lblPath->sizeHint().height(), pathLabel->sizeHint().height());
    metrics.LabelHeight = twips(labelHeight);
    // The path row is two pixels taller than the taller of the two labels.
    metrics.PathRowHeight = twips(labelHeight + 2);
    metrics.ScrollBarHeight = twips(m_controls.hsclImageSelection->sizeHint().height());
    return metrics;
}

QSize LayoutController::MinimumSize() const
{
    const MainLayout::Metrics metrics = CaptionMetrics();
    const double dpi = Dpi();
    return { Twips::ToPixels(MainLayout::MinimumWidth(metrics), dpi),
        Twips::ToPixels(MainLayout::MinimumHeight(metrics), dpi) };
}

QSize LayoutController::PixelSize(int widthTwips, int heightTwips) const
{
    const QWidget& window = m_controls.Window;
    const double dpi = Dpi();
    // A stored size below the minimum, including 0, is raised to the window's minimum in pixels.
    return { std::max(Twips::ToPixels(widthTwips, dpi), window.minimumWidth()),
        std::max(Twips::ToPixels(heightTwips, dpi), window.minimumHeight()) };
}

int LayoutController::WidthTwips() const
{
    return Twips::FromPixels(m_controls.Window.width(), Dpi());
}

int LayoutController::HeightTwips() const
{
    return Twips::FromPixels(m_controls.Window.height(), Dpi());
}

int LayoutController::OuterWidthTwips() const
{
    return Twips::FromPixels(m_controls.Window.frameGeometry().width(), Dpi());
}

void LayoutController::Arrange()
{
    const double dpi = Dpi();
    // The rules are written for the window's outer size, frame included.
    const QSize outer = m_controls.Window.frameGeometry().size();
    // PreviewFillsWindow changes which rules apply, and the computed rectangles replace the whole
    // stored geometry.
    m_geometry = MainLayout::ArrangeControls(Twips::FromPixels(outer.width(), dpi),
        Twips::FromPixels(outer.height(), dpi), m_state.PreviewFillsWindow(), CaptionMetrics());
    PlaceControls();
}

void LayoutController::PlaceControls()
{
    const double dpi = Dpi();
    // Edges are converted, not lengths, so neighbours never gain a gap or
    // an overlap from rounding.
    const auto pixels = [dpi](const MainLayout::Rect& r) {
        const int left = Twips::ToPixels(r.Left, dpi);
        const int top = Twips::ToPixels(r.Top, dpi);
        return QRect(left, top, Twips::ToPixels(r.Left + r.Width, dpi) - left,
            Twips::ToPixels(r.Top + r.Height, dpi) - top);
    };
    MainControls& c = m_controls;
    const bool fullScreen = m_state.PreviewFillsWindow();
    // When the preview fills the window, it takes the client rectangle and the other controls are
    // left where they were.
    c.Pd->setGeometry(fullScreen ? c.Window.rect() : pixels(m_geometry.Preview));
    // The preview box and the stored picture are sized to the widget, so the next draw matches it.
    c.Pd->Box().SetSize(c.Pd->size());
    c.Ps.SetSize(c.Pd->size());
    if (fullScreen)
        return;
    c.Pathlabel->setGeometry(pixels(m_geometry.Pathlabel));
    c.lblPath->setGeometry(pixels(m_geometry.lblPath));
    c.lstImages->setGeometry(pixels(m_geometry.lstImages));
    c.hsclImageSelection->setGeometry(pixels(m_geometry.hsclImageSelection));
    c.imgSplitter->setGeometry(pixels(m_geometry.imgSplitter));
    c.picSplitter->setGeometry(pixels(m_geometry.picSplitter));
    for (std::size_t i = 0; i < c.cmdOperation.size(); ++i)
        c.cmdOperation[i]->setGeometry(pixels(m_geometry.cmdOperation[i]));
}

void LayoutController::ApplySplitter()
{
    // The split is taken from the bar's current left edge; then the bar is hidden, everything is
    // placed again and the window is redrawn.
    m_geometry = MainLayout::ApplySplitter(m_geometry, m_geometry.picSplitter.Left, OuterWidthTwips());
    m_controls.picSplitter->hide();
    PlaceControls();
    m_redraw();
}

bool LayoutController::SplitterEvent(QEvent* event)
{
    const double dpi = Dpi();
    const int width = OuterWidthTwips();
    MainLayout::Rect& bar = m_geometry.picSplitter;
    QFrame* picSplitter = m_controls.picSplitter;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press puts the bar 25 twips to the right of the splitter's left edge, clamped to the
        // window width, and raises it above the other controls.
        bar.Left = MainLayout::ClampSplitterBar(m_geometry.imgSplitter.Left + 25, width);
        bar.Top = m_geometry.imgSplitter.Top;
        picSplitter->move(Twips::ToPixels(bar.Left, dpi), Twips::ToPixels(bar.Top, dpi));
        picSplitter->show();
        picSplitter->raise();
        return true;
    case QEvent::MouseMove: {
        // The pointer's x is relative to the splitter, so it is turned into twips and added to the
        // splitter's left edge. At 96 DPI, with 15 twips per pixel, x = 4 puts the bar 60 twips to
        // the right of that edge before clamping.
        const int x = static_cast<QMouseEvent*>(event)->position().toPoint().x();
        bar.Left
            = MainLayout::ClampSplitterBar(m_geometry.imgSplitter.Left + Twips::FromPixels(x, dpi), width);
        bar.Top = m_geometry.imgSplitter.Top;
        picSplitter->move(Twips::ToPixels(bar.Left, dpi), Twips::ToPixels(bar.Top, dpi));
        return true;
    }
    case QEvent::MouseButtonRelease:
        ApplySplitter();
        return true;
    // Other events on the splitter are not taken and go on to the usual handling.
    default:
        return false;
    }
}
