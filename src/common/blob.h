#pragma once
// Attachments kept whole in large binary columns (scanned contracts, pictures,
// documents), moved between the database and files or memory piece by piece.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "common/messages.h"

class Db;

// One large binary column of one row: either a stored row, found by its key, or
// the row a screen is adding. Reads continue where the last one stopped; appends
// extend the value, and the first append replaces what the row had stored.
// Appended pieces are kept until the caller saves the row: a new row binds
// pendingValue() in its INSERT, a stored row calls save() (inside the caller's
// transaction). Database failures throw DbError.
class BlobField {
public:
    // The field of a row being added: Null until a piece is appended.
    BlobField() = default;
    // The column of the stored row whose keyColumn equals key. Table and column
    // names come from the calling code; anything but a plain name is refused.
    BlobField(Db& db, const QString& table, const QString& column, const QString& keyColumn, const QVariant& key);

    bool isNull();
    qint64 actualSize();
    // The next n bytes from the read position (fewer at the end of the value).
    QByteArray getChunk(qint64 n);
    // Appends bytes to the value (the first append replaces a stored value).
    void appendChunk(const QByteArray& bytes);
    // Makes room for `bytes` more appended bytes, so that a value appended piece by
    // piece is not moved each time it outgrows its room. Changes nothing else.
    void reserveAppend(qint64 bytes);

    // True once a piece was appended and not yet saved.
    bool isModified() const { return m_modified; }
    // What the row should store: the appended bytes, or Null when nothing was appended.
    QVariant pendingValue() const;
    // Writes the appended value into the stored row; nothing when not modified.
    void save();

private:
    void loadHeader();
    Db* m_db = nullptr;
    QString m_table, m_column, m_keyColumn;
    QVariant m_key;
    bool m_headerLoaded = false;
    bool m_storedNull = true;
    qint64 m_storedSize = 0;
    bool m_modified = false;
    QByteArray m_pending; // appended bytes (the value once modified)
    qint64 m_readPos = 0;
    QByteArray m_window; // bytes fetched ahead from the stored value
    qint64 m_windowStart = 0;
};

// Size of the pieces a transfer moves; the transfer buffer never holds more.
constexpr qint64 kBlobPieceSize = 2048;
// The pieces a content of `size` bytes moves in: first the remainder of
// size / 2048 (when not 0), then the full pieces.
QList<qint64> blobPieceSizes(qint64 size);

// Copies the field into `bytes`. False when the field is Null (bytes untouched);
// database failures throw DbError for the caller to report.
bool ReadBlobToBytes(BlobField& field, QByteArray& bytes);
// How a transfer between a file and a field ended. A failure carries the box the
// caller shows: the description, its title and icon. The transfer shows nothing.
struct BlobTransfer {
    bool ok = false;
    MessageRequest failure; // empty text when there is nothing to tell
    explicit operator bool() const { return ok; }
};

// Appends the whole file to the field. A failure is titled "写图像数据出错!"
// (pieces already appended stay). An empty file appends nothing and succeeds.
BlobTransfer WriteFileToBlob(BlobField& field, const QString& filePath);
// Writes the field into the file, replacing any file of that name. Fails with
// nothing to tell when the field is Null or shorter than 8 bytes (no file is made);
// any other failure is titled "下载文件出错!" and leaves no partly written file behind.
BlobTransfer SaveBlobToFile(BlobField& field, const QString& filePath);

// Where an attachment is put to be shown or opened: the "Temp" folder of the
// program folder (created when missing). The name, as stored in the database, is
// reduced to a plain file name inside that folder: any folder part (with "/" or
// "\"), drive letter or ".." is dropped.
QString attachmentTempPath(const QString& storedName);
// The plain-file-name reduction alone ("附件" when nothing usable is left).
QString plainAttachmentName(const QString& storedName);

// The working copy of a stored attachment, for opening: "<attachment ID>_<plain
// name>" in the folder `folder` of "Temp" in the program folder, so that no stored
// name writes outside it and no two attachments share a copy.
QString workingCopyPath(const QString& folder, qint64 attachmentId, const QString& storedName);
// Writes a working copy (any size, empty included), replacing an earlier one: the
// folders are made when missing and kept to their owner, the file is readable and
// writable by its owner only and never executable. Empty on success, else the reason.
QString writeWorkingCopy(const QString& path, const QByteArray& bytes);
// A file type that runs a program when opened: never opened from an attachment.
bool isExecutableType(const QString& fileName);
// A document, drawing or picture type that an attachment's working copy may be opened
// as. Test the path that is handed to the desktop, not the stored name: a stored name
// is cleaned to make the copy's name ("x.jar " becomes "x.jar").
bool isOpenableAttachment(const QString& path);
// Opens a working copy with the program the desktop associates with its type;
// tests put a recorder in its place.
std::function<void(const QString&)>& attachmentOpener();
