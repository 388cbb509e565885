/*
 * Holds the file names of one folder as a flat Qt list model and reads them off the GUI thread.
 * SetFolder either empties the list for a new folder or patterns, or re-reads the same ones. Read
 * numbers each reading, runs BrowserFiles::List in the pool and posts the result back to Show.
 * Show drops readings that a newer one overtook, fills a new folder with one reset and merges
 * later readings row by row. Each change the watcher sees restarts a short single-shot timer, so a
 * burst of changes ends in one Read.
 */
#include "browser/file_list_model.h"

#include "browser/browser_files.h"

#include <QSet>
#include <utility>

FileListModel::FileListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // Each change restarts the 100 ms wait, so a reading starts only after 100 ms pass with no
    // change.
    m_changed.setSingleShot(true);
    m_changed.setInterval(100);
    connect(&m_changed, &QTimer::timeout, this, &FileListModel::Read);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { m_changed.start(); });
}

FileListModel::~FileListModel()
{
    // A reading still under way posts its result to this object.
    m_readers.waitForDone();
}

void FileListModel::SetFolder(const QString& folder, const QStringList& patterns)
{
    // The same folder and patterns keep the rows, and a re-read goes through Merge, so the
    // selection on the rows that stay survives.
    if (folder == m_folder && patterns == m_patterns) {
        // Being read already: that reading is fresh enough.
        if (!m_waiting)
            Read();
        return;
    }
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    beginResetModel();
    m_folder = folder;
    m_patterns = patterns;
    m_names.clear();
    // The next Show then replaces the rows in one reset instead of merging into an empty list.
    m_fresh = true;
    endResetModel();
    if (!folder.isEmpty())
        m_watcher.addPath(folder);
    Read();
}

void FileListModel::Read()
{
    // A direct Read makes a pending timer reading needless.
    m_changed.stop();
    // Example: SetFolder(A) then SetFolder(B) starts readings 1 and 2; if reading 1 arrives last,
    // Show drops it because m_reading is 2.
    const std::uint64_t reading = ++m_reading;
    m_waiting = true;
    // Folder and patterns are captured by value, so the worker lists what was asked for even if
    // SetFolder changes the members meanwhile.
    m_readers.start([this, reading, folder = m_folder, patterns = m_patterns] {
        QStringList names = BrowserFiles::List(folder, patterns);
        // Queued, so Show runs on this object's thread; the destructor waits for the pool before
        // this object goes.
        QMetaObject::invokeMethod(
            this, [this, reading, names = std::move(names)]() mutable { Show(reading, std::move(names)); },
            Qt::QueuedConnection);
    });
}

void FileListModel::Show(std::uint64_t reading, QStringList names)
{
    if (reading != m_reading)
        return;
    m_waiting = false;
    if (m_fresh) {
        // A new folder fills in one go.
        beginResetModel();
        m_names = std::move(names);
        m_fresh = false;
        endResetModel();
    } else if (names != m_names) {
        Merge(names);
    }
    emit Loaded(m_folder);
}

void FileListModel::Merge(const QStringList& names)
{
    // Both lists are in the same order, so the names that stay form the
    // same sequence in each: remove the names gone, then insert the new
    // ones where they fall.
    const QSet<QString> kept(names.begin(), names.end());
    // Walks from the bottom, so a removal never shifts rows still to visit, and each run of gone
    // names leaves in one call. Example: [a,b,c,d] against [a,d,e] removes rows 1–2 in one call,
    // leaving [a,d].
    for (int row = static_cast<int>(m_names.size()) - 1; row >= 0;) {
        if (kept.contains(m_names[row])) {
            --row;
            continue;
        }
        int first = row;
        while (first > 0 && !kept.contains(m_names[first - 1]))
            --first;
        beginRemoveRows(QModelIndex(), first, row);
        m_names.remove(first, row - first + 1);
        endRemoveRows();
        row = first - 1;
    }
    // Example: [a,d] against [a,x,y,d]: at row 1 the next kept name is d, so x and y go in as rows
    // 1–2; a name past the end, such as e in [a,d,e], has a null next and runs to the end.
    for (int row = 0; row < names.size();) {
        if (row < m_names.size() && m_names[row] == names[row]) {
            ++row;
            continue;
        }
        // New names up to the next name that stays.
        const QString next = row < m_names.size() ? m_names[row] : QString();
        int last = row;
        while (last + 1 < names.size() && (next.isNull() || names[last + 1] != next))
            ++last;
        beginInsertRows(QModelIndex(), row, last);
        // Empty placeholders are filled before endInsertRows, so views read only the final names.
        m_names.insert(row, last - row + 1, QString());
        for (int i = row; i <= last; ++i)
            m_names[i] = names[i];
        endInsertRows();
        row = last + 1;
    }
}

QString FileListModel::Name(const QModelIndex& index) const
{
    return index.isValid() && index.row() < m_names.size() ? m_names[index.row()] : QString();
}

QModelIndex FileListModel::IndexOf(const QString& name) const
{
    const qsizetype row = m_names.indexOf(name);
    return row < 0 ? QModelIndex() : index(static_cast<int>(row));
}

int FileListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_names.size());
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_names.size())
        return {};
    // The display, edit and accessible text roles all give the name; any other role gives an empty
    // QVariant.
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::AccessibleTextRole)
        return m_names[index.row()];
    return {};
}

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const
{
    return QAbstractListModel::flags(index) | Qt::ItemNeverHasChildren;
}
