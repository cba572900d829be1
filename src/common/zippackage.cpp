#include "common/zippackage.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

void ZipPackage::put(const QString& n, const QByteArray& data)
{
    if (!parts.contains(n)) order << n;
    parts.insert(n, data);
}

void ZipPackage::remove(const QString& n)
{
    parts.remove(n);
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
    if (zip.getZipError() != 0) {
        *error = QStringLiteral("文件已损坏：%1").arg(path);
        return false;
    }
    return true;
}

bool writeZipPackage(const QString& path, const ZipPackage& pkg, QString* error)
{
    constexpr int kDeflated = 8; // zip's deflate method
    const QFileInfo fi(path);
    QTemporaryFile tmp(fi.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(fi.fileName())));
    if (!tmp.open()) {
        *error = QStringLiteral("无法写入文件：%1").arg(path);
        return false;
    }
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
        if (zip.getZipError() != 0) {
            *error = QStringLiteral("无法写入文件：%1").arg(path);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp.fileName().toStdString(), fi.absoluteFilePath().toStdString(), ec);
    if (ec) {
        *error = QStringLiteral("无法保存文件（可能正被其他程序打开）：%1").arg(path);
        return false;
    }
    tmp.setAutoRemove(false);
    return true;
}
