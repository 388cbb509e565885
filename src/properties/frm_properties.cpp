#include "properties/frm_properties.h"

#include "core/screen_twips.h"
#include "properties/edit_grid_cells.h"
#include "properties/grid/ctl_edit_grid.h"
#include "properties/grid/grid_property_bag.h"
#include "properties/properties_layout.h"
#include "properties/properties_texts.h"

#include "core/app_settings.h"
#include "core/app_texts.h"
#include "core/help.h"
#include "core/window_placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <limits>

namespace {

// Where the grid and the buttons sit, in twips.
constexpr int GridLeft = 90;
constexpr int GridTop = 90;
constexpr int ButtonWidth = 1200;
constexpr int ButtonHeight = 375;
// The flex grid's "left, centred vertically" column alignment.
constexpr int AlignLeftCenter = 1;

const OleColor HeaderBack = GridColors::Rgb(192, 255, 192);
const OleColor HeaderText = GridColors::Rgb(0, 0, 128);

// The window manager's frame around a top-level window; none while unknown.
QMargins FrameOf(const QWidget& window)
{
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return { inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
        outer.bottom() - inner.bottom() };
}

} // namespace

frmProperties::Services frmProperties::DefaultServices()
{
    Services services;
    // Without a program to open the guide, the user learns where it is.
    services.OpenHelp = [] {
        if (!OpenHelp())
            QMessageBox::information(QApplication::activeWindow(), AppTexts::Title, HelpNotOpenedMessage());
    };
    services.AskYesNo = [](QWidget* parent, const QString& title, const QString& text) {
        return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes;
    };
    services.Warn = [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox::warning(parent, title, text);
    };
    return services;
}

frmProperties::frmProperties(AppSettings& settings, QWidget* owner, Services services)
    : QWidget(owner, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , m_settings(settings)
    , m_services(std::move(services))
    , m_sheet(settings.Table(), [this] { return m_settings.SaveProperties(); })
    , m_owner(owner)
{
    setObjectName(QStringLiteral("frmProperties"));
    m_buttons[0] = new QPushButton(PropertiesTexts::Save, this);
    m_buttons[1] = new QPushButton(PropertiesTexts::Close, this);
    m_buttons[0]->setObjectName(QStringLiteral("cmdButton0"));
    m_buttons[1]->setObjectName(QStringLiteral("cmdButton1"));
    for (QPushButton* button : m_buttons) {
        // Enter in the grid belongs to the grid, never to a button.
        button->setAutoDefault(false);
        button->resize(Twips::ToPixels(ButtonWidth), Twips::ToPixels(ButtonHeight));
    }
    connect(m_buttons[0], &QPushButton::clicked, this, &frmProperties::OnSaveClicked);
    connect(m_buttons[1], &QPushButton::clicked, this, &frmProperties::close);
    resize(Twips::ToPixels(DialogDesignWidth), Twips::ToPixels(DialogDesignHeight));
}

frmProperties::~frmProperties() = default;

frmProperties* frmProperties::ShowProperty(QWidget* owner, const QString& caption, AppSettings& settings)
{
    static QPointer<frmProperties> ownerless;
    frmProperties* dialog
        = owner ? owner->findChild<frmProperties*>(QString(), Qt::FindDirectChildrenOnly) : ownerless.data();
    if (!dialog) {
        dialog = new frmProperties(settings, owner);
        if (!owner)
            ownerless = dialog;
    }
    dialog->ShowProperty(owner, caption);
    return dialog;
}

void frmProperties::ShowProperty(QWidget* caller, const QString& strKey)
{
    if (caller && parentWidget() != caller)
        setParent(caller, windowFlags());
    const bool freshlyLoaded = !m_windowLoaded;
    if (freshlyLoaded) {
        // The columns are laid out from the design size, as a window that
        // is loaded anew has it, whatever size it had when it was closed.
        resize(Twips::ToPixels(DialogDesignWidth), Twips::ToPixels(DialogDesignHeight));
        Load();
    }
    const QScreen* screen = caller && caller->screen() ? caller->screen() : this->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    QSize size = this->size();
    if (m_userSize)
        size = *m_userSize;
    else if (freshlyLoaded)
        size = FitToGrid(room);
    QPoint topLeft = pos();
    if (caller) {
        const QRect owner = caller->frameGeometry();
        const DialogPlacement place = PlaceBesideOwner(Twips::FromPixels(owner.left()),
            Twips::FromPixels(owner.top()), Twips::FromPixels(owner.width()));
        topLeft = QPoint(Twips::ToPixels(place.Left), Twips::ToPixels(place.Top));
    }
    // Beside a window near the screen's edge the dialog would reach past it.
    // Before its first showing the dialog has no frame yet; the window
    // manager frames it as it framed its owner.
    if (!room.isEmpty()) {
        QMargins frame = FrameOf(*this);
        if (frame.isNull() && caller)
            frame = FrameOf(*caller->window());
        topLeft = WindowPlacement::KeepInside(QRect(topLeft, size.grownBy(frame)), room);
    }
    move(topLeft);
    resize(size);
    m_givenSize = size;
    m_tag = strKey;
    setWindowTitle(PropertiesTexts::CaptionPrefix + strKey);
    m_owner = caller;
    m_sheet.Show();
    ShowSaveCaption();
    show();
    raise();
    activateWindow();
    // A fresh window starts in the grid, so that typing edits a value.
    if (freshlyLoaded)
        m_grid->InnerGrid()->setFocus(Qt::ActiveWindowFocusReason);
    m_grid->setEnabled(true);
    for (QPushButton* button : m_buttons)
        button->setEnabled(true);
}

QSize frmProperties::FitToGrid(const QRect& room)
{
    const QFontMetrics metrics = m_grid->InnerGrid()->fontMetrics();
    // A cell's text stands off its grid lines on both sides.
    const auto textWidth = [&](const QString& text) {
        return text.isEmpty() ? 0 : Twips::FromPixels(metrics.horizontalAdvance(text) + 12);
    };
    int widestName = 0;
    int widestValue = 0;
    int lastFilled = 0;
    for (int row = 0; row < m_grid->Rows(); ++row) {
        const int name = textWidth(m_grid->TextMatrix(row, 0));
        const int value = textWidth(m_grid->TextMatrix(row, 1));
        widestName = std::max(widestName, name);
        widestValue = std::max(widestValue, value);
        if (name > 0 || value > 0)
            lastFilled = row;
    }
    // The filled rows and one spare row below them, where a new setting is typed.
    int rowsHeight = 0;
    for (int row = 0; row < std::min(lastFilled + 2, m_grid->Rows()); ++row)
        rowsHeight += m_grid->RowHeight(row);
    // Without a screen there is no room to keep to.
    const int roomWidth = room.isEmpty() ? std::numeric_limits<int>::max() : Twips::FromPixels(room.width());
    const int roomHeight
        = room.isEmpty() ? std::numeric_limits<int>::max() : Twips::FromPixels(room.height());
    const ContentFit fit
        = FitToContent(m_grid->ColWidth(0), widestName, widestValue, rowsHeight, roomWidth, roomHeight);
    m_grid->SetColWidth(0, fit.NameWidth);
    return { Twips::ToPixels(fit.Width), Twips::ToPixels(fit.Height) };
}

void frmProperties::Load()
{
    m_sheet.BeginLoad();
    // Closing dropped the grid with everything typed into it; a new one starts
    // from its stored design settings.
    delete m_grid;
    m_grid = new ctlEditGrid(this);
    m_grid->setObjectName(QStringLiteral("grdProperty"));
    m_grid->InnerGrid()->setAccessibleName(PropertiesTexts::GridName);
    m_grid->ReadProperties(GridPropertyBag::PropertiesDialogGrid());
    m_cells = std::make_unique<EditGridCells>(m_grid);
    connect(m_grid, &ctlEditGrid::RowColChange, this, &frmProperties::OnRowColChange);
    connect(m_grid, &ctlEditGrid::DblClick, this, &frmProperties::OnDblClick);
    setTabOrder(m_grid->InnerGrid(), m_buttons[0]);
    setTabOrder(m_buttons[0], m_buttons[1]);
    m_grid->SetRows(PropertySheet::InitialRows);
    SetupGrid();
    FillGrid();
    m_grid->show();
    m_sheet.EnterCurrentCell(*m_cells);
    SetupRowEditor();
    m_windowLoaded = true;
    m_sheet.EndLoad();
    LayoutControls();
    raise();
}

void frmProperties::SetupGrid()
{
    m_grid->SetColFormat(QStringLiteral(",,"));
    m_grid->SetCols(2);
    m_grid->SetFixedCols(0);
    const InitialGridSize size = InitialGrid(Twips::FromPixels(width()), Twips::FromPixels(width()));
    m_grid->SetColWidth(0, size.NameWidth);
    m_grid->SetColWidth(1, size.ValueWidth);
    m_grid->SetColAlignment(1, AlignLeftCenter);
    // The height follows from the layout once the grid is filled.
    m_grid->SetControlGeometry(GridLeft, GridTop, size.GridWidth, m_grid->ControlHeight());
    m_grid->Setup();
    m_grid->SetFixedRows(1);
    m_grid->SetCellCtl(1, RowEditorKind::Text);
    m_grid->SetCellCtl(1, RowEditorKind::List);
    m_grid->GetComboCtl(1)->hide();
    SetHeaders();
}

void frmProperties::SetHeaders()
{
    m_grid->SetBackColorFixed(HeaderBack);
    m_grid->SetForeColorFixed(HeaderText);
    m_grid->SetTextMatrix(0, 0, PropertiesTexts::PropertyHeader);
    m_grid->SetTextMatrix(0, 1, PropertiesTexts::ValueHeader);
}

void frmProperties::FillGrid()
{
    m_grid->Clear();
    SetHeaders();
    m_sheet.FillGrid(*m_cells);
}

void frmProperties::OnRowColChange()
{
    m_sheet.RowColChange(*m_cells);
    SetupRowEditor();
    ShowSaveCaption();
}

void frmProperties::SetupRowEditor()
{
    const std::optional<RowEditor> editor = m_sheet.SetupRowEditor(*m_cells);
    if (!editor)
        return;
    QComboBox* list = m_grid->GetComboCtl(1);
    list->clear();
    list->addItems(editor->Choices);
    // Only the kind is chosen here; the grid shows the editor over the cell
    // when editing begins. An editor shown now would stand over the old cell
    // and write its stale text into the next cell left.
    if (editor->Kind == RowEditorKind::List) {
        m_grid->SetCellCtlID(1, RowEditorKind::List);
        m_grid->GetCellTextBox(0)->hide();
    } else {
        m_grid->SetCellCtlID(1, RowEditorKind::Text);
        list->hide();
    }
}

void frmProperties::OnDblClick()
{
    const QString before = m_grid->TextMatrix(m_grid->Row(), 1);
    m_sheet.DblClick(*m_cells);
    if (m_grid->TextMatrix(m_grid->Row(), 1) != before) {
        // An editor still open over the value would write the old text back.
        m_grid->CloseEditors();
    }
}

void frmProperties::OnSaveClicked()
{
    // The grid's editor has written its text into the cell when it lost the
    // focus to the button.
    const bool written = m_sheet.PressSave(*m_cells);
    ShowSaveCaption();
    if (!written)
        m_services.Warn(this, PropertiesTexts::SaveQuestionTitle, PropertiesTexts::WriteFailed);
}

void frmProperties::ShowSaveCaption()
{
    m_buttons[0]->setText(m_sheet.SaveCaption());
}

void frmProperties::closeEvent(QCloseEvent* event)
{
    if (m_windowLoaded) {
        m_grid->CommitEditor();
        m_sheet.CommitPendingEdit(*m_cells);
        ShowSaveCaption();
    }
    bool save = false;
    if (m_sheet.NeedsSaveQuestion())
        save = m_services.AskYesNo(
            this, PropertiesTexts::SaveQuestionTitle, PropertiesTexts::SaveQuestion(windowTitle()));
    const bool written = m_windowLoaded ? m_sheet.Close(*m_cells, save) : true;
    if (!written)
        m_services.Warn(this, PropertiesTexts::SaveQuestionTitle, PropertiesTexts::WriteFailed);
    // Closing unloads the window: the next showing refills the grid from the table.
    m_windowLoaded = false;
    if (size() != m_givenSize)
        m_userSize = size();
    event->accept();
}

void frmProperties::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutControls();
}

void frmProperties::LayoutControls()
{
    if (!m_grid)
        return;
    ResizeInput in;
    in.DialogWidth = Twips::FromPixels(width());
    in.DialogHeight = Twips::FromPixels(height());
    in.GridLeft = m_grid->ControlLeft();
    in.GridTop = m_grid->ControlTop();
    in.NameWidth = m_grid->ColWidth(0);
    in.CloseWidth = Twips::FromPixels(m_buttons[1]->width());
    in.SaveWidth = Twips::FromPixels(m_buttons[0]->width());
    const ResizeResult out = ResizeLayout(in);
    m_grid->SetControlGeometry(in.GridLeft, in.GridTop, out.GridWidth, out.GridHeight);
    m_grid->SetColWidth(1, out.ValueWidth);
    m_grid->SetGridSize();
    m_buttons[1]->move(Twips::ToPixels(out.CloseLeft), Twips::ToPixels(out.ButtonTop));
    m_buttons[0]->move(Twips::ToPixels(out.SaveLeft), Twips::ToPixels(out.ButtonTop));
}

void frmProperties::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The dialog sees F1 before whichever of its controls has the focus.
    qApp->installEventFilter(this);
}

void frmProperties::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    QWidget::hideEvent(event);
}

bool frmProperties::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this) {
            m_services.OpenHelp();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
