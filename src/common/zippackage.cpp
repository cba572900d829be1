/*
 * Reads zip packages whole into named parts, writes them back through a temporary file, and
 * streams a single part under a size limit. The part list and the part data must stay in step,
 * since the writer goes by the list and looks each name up in the data. The stream reader is
 * opened first and then drained chunk by chunk until its end or a failure; readZipPart is that
 * loop with the chunks gathered in one buffer.
 */
#include "common/zippackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <quazipnewinfo.h>

void ZipPackage::put(const QString& n, const QByteArray& data)
{
    // A replaced part keeps its place, and a name enters the order only once; a second entry would
    // be written twice.
    if (!parts.contains(n)) order << n;
    parts.insert(n, data);
}

void ZipPackage::remove(const QString& n)
{
    parts.remove(n);
    // A name left in the order would be written out as an empty part.
    order.removeAll(n);
}

bool readZipPackage(const QString& path, ZipPackage* pkg, QString* error)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip)) {
        *error = QStringLiteral("无法打开文件：%1").arg(path);
        return false;
    }
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile f(&zip);
        if (!f.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("文件已损坏：%1").arg(path);
            return false;
        }
        pkg->put(zip.getCurrentFileName(), f.readAll());
    }
    // Stepping on returns false both after the last entry and on an error; only the error code
    // tells them apart.
    if (zip.getZipError() != 0) {
        *error = QStringLiteral("文件已损坏：%1").arg(path);
        return false;
    }
    return true;
}

namespace {

// The mode a file the user makes gets: read and write for all that the user's file
// mode mask leaves (the mask as the system reports it, without changing it).
std::filesystem::perms usualMode()
{
    using std::filesystem::perms;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const int mask = line.mid(6).trimmed().toInt(&ok, 8);
                // The mask is octal text: 0022 takes the write bits of group and others from 0666
                // and leaves 0644.
                if (ok) return perms(0666 & ~mask) & perms::all;
            }
    }
    return perms::owner_read | perms::owner_write | perms::group_read | perms::others_read;
}

} // namespace

bool writeZipPackage(const QString& path, const ZipPackage& pkg, QString* error)
{
    constexpr int kDeflated = 8; // zip's deflate method
    const QFileInfo fi(path);
    // Being in the target's own directory keeps the later rename within one file system, where it
    // can replace the target in one step.
    QTemporaryFile tmp(fi.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(fi.fileName())));
    if (!tmp.open()) {
        *error = QStringLiteral("无法写入文件：%1").arg(path);
        return false;
    }
    // Closing keeps the name and the file, so QuaZip can open it by path; on the early returns
    // below tmp's destructor deletes it.
    tmp.close();
    {
        QuaZip zip(tmp.fileName());
        if (!zip.open(QuaZip::mdCreate)) {
            *error = QStringLiteral("无法写入文件：%1").arg(path);
            return false;
        }
        for (const QString& name : pkg.order) {
            QuaZipFile f(&zip);
            const bool stored = name == QLatin1String("mimetype");
            if (!f.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, stored ? 0 : kDeflated, stored ? 0 : -1) ||
                f.write(pkg.parts.value(name)) < 0) {
                *error = QStringLiteral("无法写入文件：%1").arg(path);
                return false;
            }
            f.close();
        }
        zip.close();
        // Closing writes the zip's central directory, so a full disk may show only here.
        if (zip.getZipError() != 0) {
            *error = QStringLiteral("无法写入文件：%1").arg(path);
            return false;
        }
    }
    // The finished file takes the mode of the file it replaces, or the user's usual
    // mode when it is new; it is the writer's own only while it is being written.
    std::error_code ec;
    const std::filesystem::path target(fi.absoluteFilePath().toStdString());
    const std::filesystem::file_status old = std::filesystem::status(target, ec);
    const std::filesystem::perms mode =
        !ec && std::filesystem::exists(old) ? old.permissions() & std::filesystem::perms::mask : usualMode();
    // Set before the rename, so the target never appears under its name with the temporary file's
    // private mode.
    std::filesystem::permissions(tmp.fileName().toStdString(), mode, ec);
    if (ec) {
        *error = QStringLiteral("无法写入文件：%1").arg(path);
        return false;
    }
    std::filesystem::rename(tmp.fileName().toStdString(), target, ec);
    if (ec) {
        *error = QStringLiteral("无法保存文件（可能正被其他程序打开）：%1").arg(path);
        return false;
    }
    // The file now lives under the target's name, so there is nothing left for tmp to delete.
    tmp.setAutoRemove(false);
    return true;
}

struct ZipPartReader::Impl {
    // Declared before the file, which points to it: built first and destroyed last.
    QuaZip zip;
    QuaZipFile file;
    explicit Impl(const QString& path) : zip(path), file(&zip) {}
};

ZipPartReader::ZipPartReader() = default;
ZipPartReader::~ZipPartReader() = default;

ZipPartReader::Open ZipPartReader::open(const QString& path, const QString& part, qint64 maxBytes)
{
    m_impl = std::make_unique<Impl>(path);
    m_limit = maxBytes;
    m_declared = m_inflated = 0;
    m_atEnd = m_tooLarge = false;
    if (!m_impl->zip.open(QuaZip::mdUnzip)) return Open::Failed;
    // A missing part and a damaged directory both give false; error code 0 means the name was just
    // not found.
    if (!m_impl->zip.setCurrentFile(part, QuaZip::csSensitive)) return m_impl->zip.getZipError() == 0 ? Open::Missing : Open::Failed;
    QuaZipFileInfo64 info;
    if (!m_impl->zip.getCurrentFileInfo(&info)) return Open::Failed;
    m_declared = qint64(info.uncompressedSize);
    if (m_declared > maxBytes) {
        m_tooLarge = true;
        return Open::TooLarge;
    }
    if (!m_impl->file.open(QIODevice::ReadOnly)) return Open::Failed;
    return Open::Ok;
}

bool ZipPartReader::next(QByteArray* chunk)
{
    constexpr qint64 kChunk = 256 * 1024;
    chunk->clear();
    // After the end this keeps returning true with an empty chunk; before open() or past the limit
    // it returns false.
    if (!m_impl || m_atEnd || m_tooLarge) return !m_tooLarge && m_impl != nullptr;
    chunk->resize(kChunk);
    const qint64 n = m_impl->file.read(chunk->data(), kChunk);
    if (n < 0) {
        chunk->clear();
        return false;
    }
    chunk->resize(n);
    m_inflated += n;
    // With a limit of 1 MB, four full chunks of 256 KB just fit and one byte more is refused.
    if (m_inflated > m_limit) {
        // The entry said less than its data holds: stop here all the same.
        m_tooLarge = true;
        chunk->clear();
        return false;
    }
    if (n == 0) {
        m_atEnd = true;
        m_impl->file.close();
        // Closing compares the checksum, so damage may show only after all chunks have been handed
        // out; a caller must not rely on the data before this returns true.
        return m_impl->file.getZipError() == 0;
    }
    return true;
}

bool readZipPart(const QString& path, const QString& part, qint64 maxBytes, QByteArray* out, QString* error)
{
    ZipPartReader r;
    out->clear();
    switch (r.open(path, part, maxBytes)) {
    case ZipPartReader::Open::Ok:
        break;
    case ZipPartReader::Open::Missing:
        *error = QStringLiteral("文件中没有%1：%2").arg(part, path);
        return false;
    case ZipPartReader::Open::TooLarge:
        *error = QStringLiteral("文件的%1解压后超过%2MB，无法读取：%3").arg(part).arg(maxBytes / (1024 * 1024)).arg(path);
        return false;
    case ZipPartReader::Open::Failed:
        *error = QStringLiteral("文件已损坏：%1").arg(path);
        return false;
    }
    QByteArray chunk;
    while (!r.atEnd()) {
        if (!r.next(&chunk)) {
            *error = r.tooLarge() ? QStringLiteral("文件的%1解压后超过%2MB，无法读取：%3").arg(part).arg(maxBytes / (1024 * 1024)).arg(path)
                                  : QStringLiteral("文件已损坏：%1").arg(path);
            // Drops the chunks gathered so far, so a failure never leaves half a part in the
            // result.
            out->clear();
            return false;
        }
        out->append(chunk);
    }
    return true;
}
