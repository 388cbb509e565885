#include "platform/store/registry_file_store.h"

#include "core/atomic_file.h"
#include "core/private_files.h"
#include "core/user_data_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Registry key paths and value names compare without regard to case.
bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

QString UserDataLockPath(const QString& storePath)
{
    return QFileInfo(storePath).absolutePath() + QStringLiteral("/lock");
}

RegistryFileStore::FileIdentity RegistryFileStore::IdentityOf(const struct stat& st)
{
    return { static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino),
        static_cast<qint64>(st.st_size), static_cast<qint64>(st.st_mtim.tv_sec),
        static_cast<qint64>(st.st_mtim.tv_nsec), static_cast<qint64>(st.st_ctim.tv_sec),
        static_cast<qint64>(st.st_ctim.tv_nsec) };
}

RegistryFileStore::RegistryFileStore(QString filePath)
    : m_filePath(std::move(filePath))
    , m_lockPath(UserDataLockPath(m_filePath))
{
}

namespace {
QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString ErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
} // namespace

void RegistryFileStore::Report(const QString& failure) const
{
    m_failure = failure;
    // Said once for each thing that went wrong, however often it is met.
    if (m_reported.contains(failure))
        return;
    m_reported.insert(failure);
    std::fprintf(stderr, "Backdropcycle: %s.\n", failure.toLocal8Bit().constData());
}

const RegistryFileStore::Loaded* RegistryFileStore::Load() const
{
    struct stat st { };
    if (::lstat(QFile::encodeName(m_filePath).constData(), &st) != 0) {
        if (errno != ENOENT) {
            Report(QStringLiteral("%1 cannot be read (%2), so the rotation's values are not kept")
                       .arg(Shown(m_filePath), ErrorText(errno)));
            return nullptr;
        }
        m_loaded = Loaded {};
        return &*m_loaded;
    }
    const FileIdentity identity = IdentityOf(st);
    // The file as read last time: nothing to read again.
    if (m_loaded && m_loaded->identity == identity)
        return &*m_loaded;
    m_loaded.reset();
    // A link here is not the store: nothing is read through it, and nothing
    // is written while it stands where the store should be.
    const int fd = ::open(QFile::encodeName(m_filePath).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        Report(QStringLiteral("%1 cannot be read (%2), so the rotation's values are not kept")
                   .arg(Shown(m_filePath),
                       error == ELOOP ? QStringLiteral("it is a symbolic link") : ErrorText(error)));
        return nullptr;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    struct stat opened { };
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        Report(QStringLiteral("%1 is not a plain file, so the rotation's values are not kept")
                   .arg(Shown(m_filePath)));
        return nullptr;
    }
    if (opened.st_size > MaxFileBytes) {
        Report(QStringLiteral("%1 is larger than %2 MB, far more than Backdropcycle ever writes; it is "
                              "left untouched and not read, so the rotation's values are not kept")
                   .arg(Shown(m_filePath))
                   .arg(MaxFileBytes >> 20));
        return nullptr;
    }
    Loaded loaded { IdentityOf(opened), file.readAll(), {}, false };
    if (file.error() != QFileDevice::NoError) {
        Report(QStringLiteral("%1 cannot be read (%2), so the rotation's values are not kept")
                   .arg(Shown(m_filePath), file.errorString()));
        return nullptr;
    }
    m_loaded = std::move(loaded);
    return &*m_loaded;
}

std::optional<StoreValue> RegistryFileStore::Read(const QString& keyPath, const QString& name) const
{
    // The batch's values first: they are what the file will hold.
    for (auto it = m_pending.crbegin(); it != m_pending.crend(); ++it)
        if (SameName(it->keyPath, keyPath) && SameName(it->name, name))
            return it->value;
    const Loaded* loaded = Load();
    if (!loaded)
        return std::nullopt;
    if (!loaded->parsed) {
        auto& values = m_loaded->values;
        QHash<RegistryName, StoreValue>* inKey = nullptr;
        ScanLines(
            loaded->bytes, [&](const QString& path) { inKey = &values[RegistryName { path }]; },
            [&](Entry&& entry) {
                inKey->insert(RegistryName { std::move(entry.name) }, std::move(entry.value));
            });
        m_loaded->parsed = true;
    }
    const auto key = loaded->values.constFind(RegistryName { keyPath });
    if (key == loaded->values.constEnd())
        return std::nullopt;
    const auto value = key->constFind(RegistryName { name });
    if (value == key->constEnd())
        return std::nullopt;
    return *value;
}

bool RegistryFileStore::Write(const QString& keyPath, const QString& name, const StoreValue& value)
{
    if (m_batchDepth > 0) {
        m_pending.push_back({ keyPath, name, value });
        return true;
    }
    return Store({ { keyPath, name, value } });
}

void RegistryFileStore::BeginBatch()
{
    ++m_batchDepth;
}

bool RegistryFileStore::EndBatch()
{
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return true;
    const std::vector<Change> writes = std::move(m_pending);
    m_pending.clear();
    return writes.empty() || Store(writes);
}

bool RegistryFileStore::Store(const std::vector<Change>& writes)
{
    const QFileInfo info(m_filePath);
    if (!PrivateFiles::MakeFolder(info.absolutePath())) {
        Report(QStringLiteral("the folder %1 cannot be made, so the rotation's values are not kept")
                   .arg(Shown(info.absolutePath())));
        return false;
    }
    const UserDataLock lock(m_lockPath);
    if (!lock.Held())
        return false;

    // A store that cannot be read, or that the user made read-only, is left
    // alone: writing it would replace every value in it with these.
    const Loaded* loaded = Load();
    if (!loaded)
        return false;
    if (AtomicFile::IsReadOnly(m_filePath)) {
        struct stat st { };
        const bool others
            = ::stat(QFile::encodeName(m_filePath).constData(), &st) == 0 && st.st_uid != ::geteuid();
        Report(QStringLiteral("%1 cannot be written (%2), so the rotation's values are not kept")
                   .arg(Shown(m_filePath),
                       others ? QStringLiteral("it belongs to another user")
                              : QStringLiteral("it is read-only")));
        return false;
    }
    const QByteArray changed = Rewrite(loaded->bytes, writes);
    // Each replacement is flushed to the disk, which takes far longer than
    // everything else here; values stored as they were need none.
    if (changed == loaded->bytes)
        return true;
    // The store names the user's pictures and folders: for this user only.
    if (!AtomicFile::Write(m_filePath, changed, AtomicFile::Access::OwnerOnly)) {
        Report(QStringLiteral("%1 cannot be written (%2), so the rotation's values are not kept")
                   .arg(Shown(m_filePath), ErrorText(errno)));
        return false;
    }
    // What was written is what the next read finds, unless another process
    // replaces the file first (none of ours can while the lock is held).
    // Its values are the ones read before with these set, so a large store
    // is not parsed again.
    struct stat st { };
    if (::lstat(QFile::encodeName(m_filePath).constData(), &st) != 0) {
        m_loaded.reset();
        return true;
    }
    Loaded written { IdentityOf(st), changed, {}, loaded->parsed };
    if (written.parsed) {
        written.values = std::move(m_loaded->values);
        for (const Change& write : writes)
            written.values[RegistryName { write.keyPath }].insert(RegistryName { write.name }, write.value);
    }
    m_loaded = std::move(written);
    return true;
}
