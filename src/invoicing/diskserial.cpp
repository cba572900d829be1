#include "invoicing/diskserial.h"

#include <QFile>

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

} // namespace invoicing
