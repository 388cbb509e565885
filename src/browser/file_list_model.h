// The file list of the folder browser: the names of one folder's files,
// read in the background in one pass, sorted once and shown in one go.
// Changes to the folder while it is shown are read again and merged, so
// the rows that stay keep their selection.
#pragma once

#include <QAbstractListModel>
#include <QFileSystemWatcher>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <cstdint>

class FileListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit FileListModel(QObject* parent = nullptr);
    ~FileListModel() override;

    // Shows the files of folder that match patterns ("*.jpg" and the
    // like; none lets every file through). Another folder or other
    // patterns empty the list at once, and it fills when the folder has
    // been read; the same ones are read again and merged.
    void SetFolder(const QString& folder, const QStringList& patterns);
    const QString& Folder() const { return m_folder; }
    // The names shown, top to bottom.
    const QStringList& Names() const { return m_names; }
    QString Name(const QModelIndex& index) const;
    // The row of a shown name; invalid when it is not shown.
    QModelIndex IndexOf(const QString& name) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The shown folder has been read and the rows show every file of it.
    void Loaded(const QString& folder);

private:
    void Read();
    void Show(std::uint64_t reading, QStringList names);
    void Merge(const QStringList& names);

    QString m_folder;
    QStringList m_patterns;
    QStringList m_names;
    // Each reading has its number; a reading that a newer one overtook is
    // dropped when it arrives.
    std::uint64_t m_reading = 0;
    bool m_waiting = false;
    bool m_fresh = true;
    QFileSystemWatcher m_watcher;
    // Many changes in a row (a copy of many files) are read once.
    QTimer m_changed;
    // Readings run here, so a slow or hung mount never stops the window.
    QThreadPool m_readers;
};
