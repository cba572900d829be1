#pragma once
// The invoicing computer's identity: the serial number of its first hard disk (as
// the drive's IDENTIFY data gives it) and the serial numbers of its volumes. A key
// row may name the disk of the computer the department invoices on.
#include <QByteArray>
#include <QString>
#include <optional>

class Db;

namespace invoicing {

// The first 256 bytes of a drive's IDENTIFY data: the serial is bytes 20 to 39, the
// model bytes 54 to 93, taken as stored (the bytes of a word are not exchanged), trimmed.
QString identifySerial(const QByteArray& block);
QString identifyModel(const QByteArray& block);
// kind 1: model; 2: serial; other: model "," serial. Empty for a block shorter than 94 bytes.
QString hardDiskInfo(const QByteArray& block, int kind);

// The IDENTIFY block of physical drive 0 to 3; nullopt when the drive does not answer
// (any other number is not tried).
std::optional<QByteArray> readIdentifyBlock(int drive);
// The disk serial text of a drive, empty when it does not answer.
QString diskSerial(int drive, int kind = 2);
// "硬盘物理系列号:" + serial of drive 0, or "读取错误".
QString hardDiskListText();

// A volume serial as eight upper-case hex digits split "XXXX-XXXX"; empty for 0.
QString volumeSerialText(quint32 serial);

// The 32-bit volume serial a file system's identifier carries: "XXXX-XXXX" (FAT,
// exFAT) as it stands, sixteen hex digits (NTFS) by their low half; 0 for any other
// identifier (a file system without such a serial).
quint32 volumeSerialOfIdentifier(const QString& identifier);
// The serial of the volume whose root is `drive`: a drive letter ("C" for "C:") or a
// mount point; 0 when there is none or it cannot be read.
quint32 volumeSerial(const QString& drive);
// volumeSerialText of that serial: empty when it is 0.
QString diskVolume(const QString& drive);

} // namespace invoicing
