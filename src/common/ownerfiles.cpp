/*
 * Creates folders and files for one user and keeps no state between calls. A folder is built level
 * by level below the deepest one that exists. A whole file goes to a temporary neighbour that is
 * then renamed over the name, while a file for another writer is only emptied and narrowed. The
 * file functions return an error text, empty on success.
 */
#include "common/ownerfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QFileDevice::Permissions kOwnerOnlyFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

std::filesystem::path ownerFsPath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

} // namespace

bool makeOwnerFolder(const QString& path)
{
    const QString target = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(target).isDir()) return true;
    // The missing levels, from the top one down.
    QStringList missing;
    QString at = target;
    while (!QFileInfo::exists(at)) {
        missing.prepend(at);
        const QString up = QFileInfo(at).absolutePath();
        // The root is its own parent, so the climb ends there even if it does not exist.
        if (up == at) break;
        at = up;
    }
    // A failed mkdir is accepted if the level is a folder by now, as when another process made it
    // meanwhile.
    for (const QString& level : missing)
        if (!QDir().mkdir(level, kOwnerOnlyFolder) && !QFileInfo(level).isDir()) return false;
    return QFileInfo(target).isDir();
}

QString writeOwnerFile(const QString& path, const QByteArray& bytes, ExistingMode existing)
{
    const QFileInfo info(path);
    const bool keepMode = existing == ExistingMode::Kept && info.isFile() && !info.isSymLink();
    if (info.fileName().isEmpty()) return QStringLiteral("文件名为空");
    // A temporary file is created owner-only, under a name no one else has.
    QTemporaryFile part(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    if (!part.open()) return part.errorString();
    if (part.write(bytes) != bytes.size() || !part.flush()) return part.errorString();
#ifdef Q_OS_UNIX
    // The bytes must reach the disk before the rename, or a crash could leave the name on an
    // incomplete file.
    if (::fsync(part.handle()) != 0) return QString::fromLocal8Bit(std::strerror(errno));
#endif
    const QString partName = part.fileName();
    part.close();
    if (keepMode && !QFile::setPermissions(partName, info.permissions())) return QStringLiteral("无法设置文件权限");
    std::error_code ec;
    // A rename takes the place of the name itself: a link there is replaced, not followed.
    std::filesystem::rename(ownerFsPath(partName), ownerFsPath(info.absoluteFilePath()), ec);
    if (ec) return QString::fromStdString(ec.message());
    // Until here each early return lets the destructor delete the temporary file; after the rename
    // that name is gone.
    part.setAutoRemove(false);
    return QString();
}

QString prepareOwnerFile(const QString& path)
{
    const QFileInfo info(path);
    // The link test stands apart because exists() follows links and is false for a dangling one.
    if ((info.isSymLink() || (info.exists() && !info.isFile())) && !QFile::remove(path))
        return QStringLiteral("无法删除“%1”").arg(QDir::toNativeSeparators(path));
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return QString::fromLocal8Bit(std::strerror(errno));
    // The mode given to open() counts only for a file it creates, so an existing one is narrowed
    // here.
    const bool narrowed = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    if (!narrowed) return QStringLiteral("无法设置“%1”的权限").arg(QDir::toNativeSeparators(path));
#else
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return f.errorString();
    f.close();
#endif
    return QString();
}
