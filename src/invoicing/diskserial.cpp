#include "invoicing/diskserial.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/hdreg.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace invoicing {

namespace {

QString field(const QByteArray& block, int from, int to)
{
    if (block.size() <= to) return QString();
    QByteArray bytes = block.mid(from, to - from + 1);
    const int nul = bytes.indexOf('\0');
    if (nul >= 0) bytes.truncate(nul);
    return QString::fromLatin1(bytes).trimmed();
}

} // namespace

QString identifySerial(const QByteArray& block)
{
    return field(block, 20, 39);
}

QString identifyModel(const QByteArray& block)
{
    return field(block, 54, 93);
}

QString hardDiskInfo(const QByteArray& block, int kind)
{
    if (block.size() < 94) return QString();
    if (kind == 1) return identifyModel(block);
    if (kind == 2) return identifySerial(block);
    return identifyModel(block) + QLatin1Char(',') + identifySerial(block);
}

std::optional<QByteArray> readIdentifyBlock(int drive)
{
    if (drive < 0 || drive > 3) return std::nullopt;
#ifdef Q_OS_LINUX
    const QByteArray device = QByteArray("/dev/sd") + char('a' + drive);
    const int fd = ::open(device.constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    unsigned char buffer[512] = {};
    const int rc = ::ioctl(fd, HDIO_GET_IDENTITY, buffer);
    ::close(fd);
    if (rc != 0) return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(buffer), 256);
#else
    return std::nullopt;
#endif
}

QString diskSerial(int drive, int kind)
{
    const std::optional<QByteArray> block = readIdentifyBlock(drive);
    return block ? hardDiskInfo(*block, kind) : QString();
}

QString hardDiskListText()
{
    const std::optional<QByteArray> block = readIdentifyBlock(0);
    return block ? QString::fromUtf8("硬盘物理系列号:") + identifySerial(*block) : QString::fromUtf8("读取错误");
}

QString volumeSerialText(quint32 serial)
{
    if (serial == 0) return QString();
    const QString hex = QStringLiteral("%1").arg(serial, 8, 16, QLatin1Char('0')).toUpper();
    return hex.left(4) + QLatin1Char('-') + hex.mid(4);
}

quint32 volumeSerialOfIdentifier(const QString& identifier)
{
    static const QRegularExpression fat(QStringLiteral("^([0-9A-Fa-f]{4})-([0-9A-Fa-f]{4})$"));
    static const QRegularExpression ntfs(QStringLiteral("^[0-9A-Fa-f]{16}$"));
    const QString id = identifier.trimmed();
    if (const QRegularExpressionMatch m = fat.match(id); m.hasMatch())
        return (m.captured(1) + m.captured(2)).toUInt(nullptr, 16);
    if (ntfs.match(id).hasMatch()) return id.right(8).toUInt(nullptr, 16);
    return 0;
}

quint32 volumeSerial(const QString& drive)
{
    QString root = drive.trimmed();
    if (root.isEmpty()) return 0;
    if (root.size() == 1 && root.at(0).isLetter()) root += QStringLiteral(":/");
    const QStorageInfo volume(root);
    if (!volume.isValid() || !volume.isReady() || QDir::cleanPath(volume.rootPath()) != QDir::cleanPath(QFileInfo(root).absoluteFilePath()))
        return 0;
    // The system lists each volume's identifier as a link to its device.
    const QString device = QFileInfo(QString::fromLocal8Bit(volume.device())).canonicalFilePath();
    if (device.isEmpty()) return 0;
    const QFileInfoList ids = QDir(QStringLiteral("/dev/disk/by-uuid")).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& id : ids)
        if (id.canonicalFilePath() == device) return volumeSerialOfIdentifier(id.fileName());
    return 0;
}

QString diskVolume(const QString& drive)
{
    return volumeSerialText(volumeSerial(drive));
}

} // namespace invoicing
