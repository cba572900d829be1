#pragma once
// Zip packages (.xlsx, .docx, .odt): every part read into memory in its order, and
// written back whole. The spreadsheet layer and the contract document fill parts of
// such packages and leave the others byte for byte.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

struct ZipPackage {
    QStringList order;
    QHash<QString, QByteArray> parts;
    bool has(const QString& n) const { return parts.contains(n); }
    // Replaces a part, or adds it behind the others.
    void put(const QString& n, const QByteArray& data);
    void remove(const QString& n);
};

// Reads every part of the file. False with *error ("无法打开文件：…" or "文件已损坏：…")
// when the file is no zip package or a part cannot be read.
bool readZipPackage(const QString& path, ZipPackage* pkg, QString* error);

// Writes the parts in their order into a temporary file beside `path` and renames it
// over `path`, so a failure leaves the file as it was (*error says why). A part named
// "mimetype" (an OpenDocument package's first part) is stored uncompressed.
bool writeZipPackage(const QString& path, const ZipPackage& pkg, QString* error);
