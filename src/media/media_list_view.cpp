/*
 * Mirrors a MediaLibrary into the list widget, the two labels and the scroll bar, and passes the
 * user's edits back to the library. The constructor connects the widget's signals to library
 * setters and registers the view as the library's single listener. Each listener callback that
 * touches the list runs inside Follow, which raises m_following so the widget's own itemChanged
 * and currentRowChanged signals are not echoed back. Follow then copies the library's current row
 * into the widget. The destructor unregisters the view so the library cannot call it once it is
 * gone.
 */
#include "media/media_list_view.h"

#include "media/media_list_widget.h"

#include <QLabel>
#include <QScrollBar>

MediaListView::MediaListView(
    MediaLibrary& library, MediaListWidget& list, QLabel& lblPath, QLabel& pathLabel, QScrollBar& scrollBar)
    : m_library(library)
    , m_list(list)
    , m_lblPath(lblPath)
    , m_pathLabel(pathLabel)
    , m_scrollBar(scrollBar)
{
    connect(&m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // Check marks written by the view itself while following are dropped, so only the user's
        // clicks reach the library.
        if (m_following)
            return;
        const int row = m_list.row(item);
        m_library.SetChecked(row, m_list.IsChecked(row));
    });
    connect(&m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_following)
            m_library.SetCurrentRow(row);
    });
    // Also when the range itself moves the value, as the scroll bar always did.
    connect(&m_scrollBar, &QScrollBar::valueChanged, this,
        [this](int value) { m_library.ScrollBarChanged(value); });

    m_library.SetListener(this);
    // Fills the list and labels from the library's present state; the scroll range is left until
    // the library reports ScrollRangeChanged.
    RowsReset();
    FolderChanged();
}

MediaListView::~MediaListView()
{
    m_library.SetListener(nullptr);
}

template <typename Change> void MediaListView::Follow(Change change)
{
    // Only the outermost Follow realigns the current row and lowers the flag, so a nested callback
    // cannot unmute the widget's signals early.
    const bool outer = !m_following;
    m_following = true;
    change();
    if (outer) {
        ShowCurrentRow();
        m_following = false;
    }
}

void MediaListView::ShowCurrentRow()
{
    if (m_list.currentRow() != m_library.CurrentRow())
        m_list.setCurrentRow(m_library.CurrentRow());
}

void MediaListView::RowsReset()
{
    Follow([this] {
        std::vector<MediaListWidget::Row> rows;
        rows.reserve(static_cast<std::size_t>(m_library.RowCount()));
        for (int row = 0; row < m_library.RowCount(); ++row)
            rows.push_back({ m_library.RowName(row), m_library.IsChecked(row) });
        m_list.SetRows(rows);
    });
}

void MediaListView::RowInserted(int row)
{
    Follow([this, row] { m_list.InsertAt(row, m_library.RowName(row), m_library.IsChecked(row)); });
}

void MediaListView::RowRemoved(int row)
{
    Follow([this, row] { m_list.RemoveAt(row); });
}

void MediaListView::CheckChanged(int row)
{
    Follow([this, row] { m_list.SetChecked(row, m_library.IsChecked(row)); });
}

void MediaListView::CurrentRowChanged()
{
    // An empty change: Follow's closing step alone copies the library's current row into the
    // widget with its signals muted.
    Follow([] {});
}

void MediaListView::FolderChanged()
{
    m_lblPath.setText(m_library.CurrentFolder());
    m_pathLabel.setText(m_library.FolderCaption());
}

void MediaListView::ScrollRangeChanged()
{
    m_scrollBar.setMinimum(0);
    m_scrollBar.setMaximum(m_library.ScrollMaximum());
    m_scrollBar.setSingleStep(1);
}
