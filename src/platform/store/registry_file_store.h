// The per-user store kept as one text file in the form of a registry export:
// a "[HKEY_CURRENT_USER\key path]" line per key, then "name"="text" or
// "name"=dword:xxxxxxxx lines.
#pragma once

#include "core/user_store.h"
#include "platform/store/registry_name.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

struct stat;

class RegistryFileStore : public UserStore {
public:
    // Writes hold the per-user lock in the file "lock" beside the store,
    // the one every read-modify-write of the user's files takes.
    explicit RegistryFileStore(QString filePath);

    // Larger than anything this application writes by far: such a file is
    // refused (said once), left as it is, and nothing is written over it.
    static constexpr qint64 MaxFileBytes = 16 << 20;

    // The file is parsed once and read again only when it changed (its
    // size, times or identity), so a run of reads costs one parse.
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
    // damaged file reads as far as it makes sense. Both take time in
    // proportion to the text's length.
    static std::vector<Key> Parse(const QByteArray& text);
    // Goes through the text's lines once: onKey(path) at each line that
    // opens a key of ours, onEntry(entry) at each value line under one.
    // Lines of other hives, and lines that hold neither, are passed over
    // without being decoded.
    static void ScanLines(const QByteArray& text, const std::function<void(const QString& path)>& onKey,
        const std::function<void(Entry&& entry)>& onEntry);
    static QByteArray Format(const std::vector<Key>& keys);
    // The text with one value set: every line that holds the value is
    // replaced, or a line is added at the end of the key (the key at the end
    // of the text when it is missing). Every other line, including the ones
    // Parse passes over, comes back byte for byte.
    static QByteArray Rewrite(
        const QByteArray& text, const QString& keyPath, const QString& name, const StoreValue& value);
    struct Change {
        QString keyPath;
        QString name;
        StoreValue value;
    };
    // The same for several values in one pass: the text that setting them
    // one after another gives.
    static QByteArray Rewrite(const QByteArray& text, const std::vector<Change>& changes);

    // Why the store could not be read or written (which file, why), the last
    // time that happened; "" when it never did. Each kind of failure is also
    // said once on stderr.
    QString Failure() const { return m_failure; }

private:
    // Sets values in the file under the lock, as Write describes.
    bool Store(const std::vector<Change>& writes);

    struct FileIdentity {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = -1;
        qint64 modified = 0;
        qint64 modifiedNs = 0;
        qint64 changed = 0;
        qint64 changedNs = 0;
        bool operator==(const FileIdentity&) const = default;
    };
    static FileIdentity IdentityOf(const struct stat& st);
    struct Loaded {
        FileIdentity identity;
        QByteArray bytes; // empty when there is no file
        // Key path -> value name -> value, once parsed.
        QHash<RegistryName, QHash<RegistryName, StoreValue>> values;
        bool parsed = false;
    };
    // The file as it is now, read again only when it changed; null when it
    // is there but cannot be read (said by Report).
    const Loaded* Load() const;
    void Report(const QString& failure) const;

    QString m_filePath;
    QString m_lockPath;
    int m_batchDepth = 0;
    std::vector<Change> m_pending;
    mutable std::optional<Loaded> m_loaded;
    mutable QString m_failure;
    mutable QSet<QString> m_reported;
};

// The lock file that guards the store at storePath.
QString UserDataLockPath(const QString& storePath);
