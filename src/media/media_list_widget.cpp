/*
 * A QListWidget with one checkable item per row, filled wholesale or row by row by the view, that
 * turns user actions into signals. It reports presses with the row under the mouse, releases with
 * the global position, check marks toggled by mouse or keyboard, and dropped uri lists. A toggle
 * is detected by comparing the current row's check state before and after the base class handles
 * the event.
 */
#include "media/media_list_widget.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>

MediaListWidget::MediaListWidget(QWidget* parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("lstImages"));
    setAccessibleName(QStringLiteral("Media list"));
    setAccessibleDescription(
        QStringLiteral("Pictures, patterns or music; the ticked rows are the selection"));
    // Light peach with dark blue text, as the list has always looked.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor(0xFF, 0xE0, 0xC0));
    colours.setColor(QPalette::Text, QColor(0x00, 0x00, 0xC0));
    setPalette(colours);
    // Every row has the same height, which keeps a list of many thousand
    // rows quick to fill and to scroll.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Files from a file manager can be dropped on the list; rows are never
    // dragged within it.
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
}

QListWidgetItem* MediaListWidget::MakeItem(const QString& text, bool checked) const
{
    auto* item = new QListWidgetItem(text);
    // Without editable or drag flags, a row can be ticked and selected but not renamed or dragged.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

void MediaListWidget::SetRows(const std::vector<Row>& rows)
{
    // Painting is suspended while the rows are rebuilt, so a large list is drawn once after the
    // last addItem.
    setUpdatesEnabled(false);
    clear();
    for (const Row& row : rows)
        addItem(MakeItem(row.text, row.checked));
    setUpdatesEnabled(true);
}

void MediaListWidget::InsertAt(int index, const QString& text, bool checked)
{
    // An index outside the list is clamped: -3 inserts at the top, count() + 5 appends.
    insertItem(std::clamp(index, 0, count()), MakeItem(text, checked));
}

void MediaListWidget::RemoveAt(int index)
{
    // takeItem detaches the item without deleting it, so it is deleted here; an invalid index
    // gives null, and deleting null does nothing.
    delete takeItem(index);
}

bool MediaListWidget::IsChecked(int row) const
{
    const QListWidgetItem* it = item(row);
    return it && it->checkState() == Qt::Checked;
}

void MediaListWidget::SetChecked(int row, bool checked)
{
    if (QListWidgetItem* it = item(row))
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QString MediaListWidget::RowText(int row) const
{
    const QListWidgetItem* it = item(row);
    return it ? it->text() : QString();
}

QStringList MediaListWidget::CheckedTexts() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i) {
        if (item(i)->checkState() == Qt::Checked)
            texts << item(i)->text();
    }
    return texts;
}

template <typename Handler> void MediaListWidget::ReportToggle(Handler handler)
{
    const int row = currentRow();
    const bool before = IsChecked(row);
    handler();
    const int after = currentRow();
    // Reported only when the handler left the same valid row current and flipped its mark; a key
    // that moves to another row reports nothing.
    if (after == row && row >= 0 && IsChecked(row) != before)
        emit CheckToggledByUser(row);
}

void MediaListWidget::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // The row under the mouse becomes current first, so the handler sees
    // the row that was pressed.
    if (index.isValid() && event->button() == Qt::LeftButton)
        setCurrentRow(index.row());
    // Emitted before the base handler runs, with -1 over empty space; other buttons do not move
    // the current row first.
    emit Pressed(event->button(), index.isValid() ? index.row() : -1);
    QListWidget::mousePressEvent(event);
}

void MediaListWidget::mouseReleaseEvent(QMouseEvent* event)
{
    ReportToggle([&] { QListWidget::mouseReleaseEvent(event); });
    // Released follows the base handler and any CheckToggledByUser it caused.
    emit Released(event->button(), event->globalPosition().toPoint());
}

void MediaListWidget::keyPressEvent(QKeyEvent* event)
{
    ReportToggle([&] { QListWidget::keyPressEvent(event); });
}

namespace {
const QString UriList = QStringLiteral("text/uri-list");
}

void MediaListWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Drags without a uri list are refused, so dropEvent only sees uri lists.
    if (event->mimeData()->hasFormat(UriList))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MediaListWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(UriList))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MediaListWidget::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(UriList)) {
        event->ignore();
        return;
    }
    // The files are copied, never moved, whatever the source offered.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit UriListDropped(event->mimeData()->data(UriList));
}
