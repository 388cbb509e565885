// The per-user store kept as one text file in the form of a registry export:
// a "[HKEY_CURRENT_USER\key path]" line per key, then "name"="text" or
// "name"=dword:xxxxxxxx lines.
#pragma once

#include "core/user_store.h"

#include <QByteArray>
#include <QString>
#include <vector>

class RegistryFileStore : public UserStore {
public:
    // Writes hold the per-user lock in the file "lock" beside the store,
    // the one every read-modify-write of the user's files takes.
    explicit RegistryFileStore(QString filePath);

    std::optional<StoreValue> Read(const QString& keyPath, const QString& name) const override;
    // Re-reads the file under the lock, changes the one value and replaces
    // the file atomically, so two processes writing at once lose nothing. A
    // value that is already stored as given leaves the file untouched.
    // Within a batch the value is only noted (and true returned).
    bool Write(const QString& keyPath, const QString& name, const StoreValue& value) override;
    // The batch's values are set the same way as one Write: the file re-read
    // under the lock, every value set, and replaced once, atomically. A
    // batch that changes nothing writes nothing.
    void BeginBatch() override;
    bool EndBatch() override;

    struct Entry {
        QString name;
        StoreValue value;
    };
    struct Key {
        QString path;
        std::vector<Entry> entries;
    };
    // The text form and back; lines that do not parse are passed over, so a
    // damaged file reads as far as it makes sense.
    static std::vector<Key> Parse(const QByteArray& text);
    static QByteArray Format(const std::vector<Key>& keys);
    // The text with one value set: every line that holds the value is
    // replaced, or a line is added at the end of the key (the key at the end
    // of the text when it is missing). Every other line, including the ones
    // Parse passes over, comes back byte for byte.
    static QByteArray Rewrite(
        const QByteArray& text, const QString& keyPath, const QString& name, const StoreValue& value);

private:
    struct PendingWrite {
        QString keyPath;
        QString name;
        StoreValue value;
    };
    // Sets values in the file under the lock, as Write describes.
    bool Store(const std::vector<PendingWrite>& writes);
    // The text with the batch's values set so far.
    QByteArray WithPending(QByteArray text) const;

    // The file's bytes; empty when there is no file, nothing when the file
    // is there but cannot be read.
    std::optional<QByteArray> ReadFile() const;

    QString m_filePath;
    QString m_lockPath;
    int m_batchDepth = 0;
    std::vector<PendingWrite> m_pending;
};

// The lock file that guards the store at storePath.
QString UserDataLockPath(const QString& storePath);
