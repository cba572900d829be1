#pragma once
// Zip packages (.xlsx, .docx, .odt): every part read into memory in its order, and
// written back whole. The spreadsheet layer and the contract document fill parts of
// such packages and leave the others byte for byte.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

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

// One part of a zip package read as it is inflated, chunk by chunk, without the rest of
// the package: for parts that may be large (a worksheet). A part whose inflated size
// passes `maxBytes` is refused, whether its entry declares that size or only its data
// reaches it.
class ZipPartReader {
public:
    ZipPartReader();
    ~ZipPartReader();
    ZipPartReader(const ZipPartReader&) = delete;
    ZipPartReader& operator=(const ZipPartReader&) = delete;

    enum class Open { Ok, Missing, Failed, TooLarge };
    Open open(const QString& path, const QString& part, qint64 maxBytes);
    // The next piece of the inflated data (empty at the end); false on a damaged part or
    // once the part has passed its limit (tooLarge() then says so).
    bool next(QByteArray* chunk);
    bool atEnd() const { return m_atEnd; }
    bool tooLarge() const { return m_tooLarge; }
    qint64 declaredSize() const { return m_declared; }
    qint64 inflated() const { return m_inflated; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    qint64 m_limit = 0;
    qint64 m_declared = 0;
    qint64 m_inflated = 0;
    bool m_atEnd = false;
    bool m_tooLarge = false;
};

// A part read whole when it is no larger than maxBytes; false with *error otherwise
// (missing, damaged or too large: the message says which).
bool readZipPart(const QString& path, const QString& part, qint64 maxBytes, QByteArray* out, QString* error);
