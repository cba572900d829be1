/*
 * Moves attachment bytes between one database column, memory and files, and builds the names and
 * local copies used to open them. A BlobField reads the stored value through a length loaded on
 * demand and a window of fetched bytes. The first append switches it to a pending buffer, which
 * then answers every read until save() writes it to the row. The transfer functions work piece by
 * piece through getChunk() and appendChunk(), and reading starts wherever the field's read
 * position stands. Filling a field from a file changes no row until save() is called.
 */
#include "common/blob.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <QSqlQuery>
#include <QUrl>

#include "common/db.h"
#include "common/settings.h"

namespace {

// Bytes fetched from PostgreSQL per round trip when reading a stored value; the
// pieces handed out stay as small as the caller asks. Slices are kept large (one
// megabyte: a 5 MB attachment in five round trips instead of eighty). SQLite is
// not asked for slices: it reads the whole stored value for every slice it cuts
// (the value's pages are a chain walked from its start), so five slices of a 5 MB
// value cost five whole reads; there the value is fetched whole, once.
constexpr qint64 kFetchSize = 1024 * 1024;

} // namespace

// The three names are put into the SQL text, where a placeholder cannot stand for an identifier,
// so they pass checkedSqlName() first; the key is bound as a value. Only a pointer to `db` is
// kept, so it must outlive the field.
BlobField::BlobField(Db& db, const QString& table, const QString& column, const QString& keyColumn, const QVariant& key)
    : m_db(&db), m_table(checkedSqlName(table)), m_column(checkedSqlName(column)), m_keyColumn(checkedSqlName(keyColumn)), m_key(key)
{}

// Runs its query once and keeps the result until save() clears m_headerLoaded. A missing row
// throws, which keeps it distinct from a row whose value is Null.
void BlobField::loadHeader()
{
    if (m_headerLoaded || !m_db) return;
    // The length alone (Null for a Null value): SQLite answers it from the value's
    // header, where a test of the value itself reads its pages.
    QSqlQuery q = m_db->exec(QStringLiteral("SELECT LENGTH(%1) FROM %2 WHERE %3 = ?").arg(m_column, m_table, m_keyColumn), {m_key});
    if (!q.next()) throw DbError(QStringLiteral("找不到 %1 中 %2 为 %3 的记录").arg(m_table, m_keyColumn, m_key.toString()));
    m_storedNull = q.value(0).isNull();
    m_storedSize = m_storedNull ? 0 : q.value(0).toLongLong();
    m_headerLoaded = true;
}

bool BlobField::isNull()
{
    if (m_modified) return false;
    loadHeader();
    return m_storedNull;
}

qint64 BlobField::actualSize()
{
    if (m_modified) return m_pending.size();
    loadHeader();
    return m_storedSize;
}

// Returns up to `n` bytes and moves m_readPos past them. An empty result means the end, a Null
// value or a non-positive `n`; stored data that ends before its announced length throws instead.
QByteArray BlobField::getChunk(qint64 n)
{
    if (n <= 0) return QByteArray();
    if (m_modified) {
        const QByteArray piece = m_pending.mid(m_readPos, n);
        m_readPos += piece.size();
        return piece;
    }
    loadHeader();
    if (m_storedNull || m_readPos >= m_storedSize) return QByteArray();
    // Without this limit, a request past the end would keep the loop fetching until it threw.
    n = qMin(n, m_storedSize - m_readPos);
    QByteArray out;
    out.reserve(n);
    while (out.size() < n) {
        // The position inside the window; outside its bounds, new bytes are needed first. An empty
        // window always lands there.
        const qint64 offset = m_readPos - m_windowStart;
        if (offset < 0 || offset >= m_window.size()) {
            const bool whole = !m_db->dialect().isPostgres();
            // The whole value is already in memory and the position lies behind its end. Fetching
            // it again would bring the same bytes and the loop would never finish.
            if (whole && !m_window.isEmpty())
                throw DbError(QStringLiteral("读取 %1.%2 时数据意外结束").arg(m_table, m_column)); // shorter than its length said
            // SUBSTR counts from 1 while m_readPos counts from 0, hence the + 1.
            const QVariant v =
                whole ? m_db->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(m_column, m_table, m_keyColumn), {m_key})
                      : m_db->scalar(QStringLiteral("SELECT SUBSTR(%1, ?, ?) FROM %2 WHERE %3 = ?").arg(m_column, m_table, m_keyColumn),
                                     {m_readPos + 1, kFetchSize, m_key});
            m_window = v.toByteArray();
            m_windowStart = whole ? 0 : m_readPos;
            if (m_window.isEmpty()) throw DbError(QStringLiteral("读取 %1.%2 时数据意外结束").arg(m_table, m_column));
            continue;
        }
        // A request may span two windows. On PostgreSQL, with a window starting at 0, position
        // 1048000 and n = 1000, the first pass takes the last 576 bytes, the next pass fetches
        // from 1048576 and takes the remaining 424.
        const qint64 take = qMin<qint64>(n - out.size(), m_window.size() - offset);
        out.append(m_window.constData() + offset, take);
        m_readPos += take;
    }
    return out;
}

void BlobField::appendChunk(const QByteArray& bytes)
{
    // The first append starts a new value rather than extending the stored one, so the read
    // position and the window of old bytes are dropped with it.
    if (!m_modified) {
        m_pending.truncate(0); // keeps what reserveAppend() made room for
        m_modified = true;
        m_readPos = 0;
        m_window.clear();
    }
    m_pending.append(bytes);
}

void BlobField::reserveAppend(qint64 bytes)
{
    // Before the first append, anything left in m_pending is about to be discarded, so only the
    // new bytes count.
    if (bytes > 0) m_pending.reserve((m_modified ? m_pending.size() : 0) + bytes);
}

QVariant BlobField::pendingValue() const
{
    // An untouched field yields a Null that still carries the byte array type.
    if (!m_modified) return QVariant(QMetaType(QMetaType::QByteArray));
    // An appended empty value is stored as zero bytes, not as Null.
    return m_pending.isNull() ? QVariant(QByteArray("")) : QVariant(m_pending);
}

// Does nothing unless something was appended. The state is reset only after the UPDATE returns, so
// an exception from it leaves the pending bytes in place. Afterwards reads start at 0 and load the
// length again from the row.
void BlobField::save()
{
    if (!m_modified || !m_db) return;
    m_db->execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(m_table, m_column, m_keyColumn), {pendingValue(), m_key});
    m_modified = false;
    m_headerLoaded = false;
    m_pending.clear();
    m_readPos = 0;
    m_window.clear();
}

// ---------------------------------------------------------------- transfers

QList<qint64> blobPieceSizes(qint64 size)
{
    QList<qint64> pieces;
    if (size <= 0) return pieces;
    const qint64 rest = size % kBlobPieceSize;
    // The odd remainder goes first, then the full pieces: a size of two pieces plus 10 bytes gives
    // 10, full, full. The sizes always add up to `size`.
    if (rest > 0) pieces.append(rest);
    for (qint64 k = 0; k < size / kBlobPieceSize; ++k) pieces.append(kBlobPieceSize);
    return pieces;
}

// Returns false only for a Null value. `bytes` is assigned at the very end, so it keeps its old
// content on false or when an exception is thrown.
bool ReadBlobToBytes(BlobField& field, QByteArray& bytes)
{
    if (field.isNull()) return false;
    const qint64 size = field.actualSize();
    QByteArray result;
    result.reserve(size);
    for (qint64 piece : blobPieceSizes(size)) {
        const QByteArray chunk = field.getChunk(piece);
        if (chunk.size() != piece) throw DbError(QStringLiteral("读取附件时数据意外结束"));
        result.append(chunk);
    }
    if (result.isNull()) result = QByteArray(""); // present but empty
    bytes = result;
    return true;
}

// Pieces appended before a failure stay pending in the field, so check the result before calling
// save().
BlobTransfer WriteFileToBlob(BlobField& field, const QString& filePath)
{
    const auto failed = [](const QString& why) {
        return BlobTransfer{false, {why, QStringLiteral("写图像数据出错!"), MsgIcon::Information, MsgButtons::Ok}};
    };
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return failed(file.exists() ? file.errorString() : QStringLiteral("文件未找到：%1").arg(filePath));
    try {
        field.reserveAppend(file.size());
        for (qint64 piece : blobPieceSizes(file.size())) {
            const QByteArray chunk = file.read(piece);
            // A short read without a device error means the file ended earlier than the size taken
            // before the loop.
            if (chunk.size() != piece)
                return failed(file.error() != QFileDevice::NoError ? file.errorString()
                                                                   : QStringLiteral("读取文件时数据意外结束：%1").arg(filePath));
            field.appendChunk(chunk);
        }
    } catch (const DbError& e) {
        return failed(e.text());
    }
    return {true, {}};
}

BlobTransfer SaveBlobToFile(BlobField& field, const QString& filePath)
{
    const auto failed = [](const QString& why) {
        return BlobTransfer{false, {why, QStringLiteral("下载文件出错!"), MsgIcon::Critical, MsgButtons::Ok}};
    };
    try {
        if (field.isNull()) return {};
        const qint64 size = field.actualSize();
        // Null and anything under 8 bytes return a default result before the target is opened: 7
        // bytes stop here, 8 are written.
        if (size < 8) return {};
        // Written beside the target and put in its place only when complete.
        QSaveFile file(filePath);
        if (!file.open(QIODevice::WriteOnly)) return failed(file.errorString());
        for (qint64 piece : blobPieceSizes(size)) {
            const QByteArray chunk = field.getChunk(piece);
            // Caught below and turned into a failed result; the QSaveFile is destroyed
            // uncommitted, so an existing target keeps its content.
            if (chunk.size() != piece) throw DbError(QStringLiteral("读取附件时数据意外结束"));
            if (file.write(chunk) != chunk.size()) {
                // Read before cancelWriting(), so that the message describes the write that
                // failed.
                const QString why = file.errorString();
                file.cancelWriting();
                return failed(why);
            }
        }
        if (!file.commit()) return failed(file.errorString());
        return {true, {}};
    } catch (const DbError& e) {
        return failed(e.text());
    }
}

// Reduces a stored name to a single path component. Both kinds of slash count as separators on
// every platform: "x\docs/C:a.pdf" becomes "C:a.pdf", then "a.pdf".
QString plainAttachmentName(const QString& storedName)
{
    QString name = storedName;
    const qsizetype cut = qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (cut >= 0) name = name.mid(cut + 1);
    // A drive-relative name such as "C:a.pdf".
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter()) name = name.mid(2);
    QString clean;
    for (QChar c : name)
        if (c.unicode() >= 0x20 && c != QChar(0x7F) && c != QLatin1Char(':')) clean.append(c);
    // Trimming and the dot test must follow the filtering, which can expose such names: ":.." only
    // becomes ".." once its colon is gone.
    clean = clean.trimmed();
    if (clean.isEmpty() || clean == QLatin1String(".") || clean == QLatin1String("..")) return QStringLiteral("附件");
    return clean;
}

// Stored names that reduce to the same plain name share one path here; workingCopyPath() tells
// them apart by the attachment id.
QString attachmentTempPath(const QString& storedName)
{
    QDir dir(AppSettings::dataFolder());
    dir.mkpath(QStringLiteral("Temp"));
    return dir.filePath(QStringLiteral("Temp/") + plainAttachmentName(storedName));
}

// Folder "bills", id 42 and name "a.pdf" give Temp/bills/42_a.pdf under the data folder. Only the
// path is built; writeWorkingCopy() creates the folder.
QString workingCopyPath(const QString& folder, qint64 attachmentId, const QString& storedName)
{
    return QDir(AppSettings::dataFolder())
        .filePath(QStringLiteral("Temp/%1/%2_%3").arg(plainAttachmentName(folder)).arg(attachmentId).arg(plainAttachmentName(storedName)));
}

// Returns an empty text on success, otherwise the reason for the failure.
QString writeWorkingCopy(const QString& path, const QByteArray& bytes)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) return QStringLiteral("无法建立附件文件夹：%1").arg(folder);
    // The copies are the owner's alone: the folder and the "Temp" above it.
    const QFileDevice::Permissions ownerFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QFile::setPermissions(folder, ownerFolder);
    const QString temp = QDir(AppSettings::dataFolder()).filePath(QStringLiteral("Temp"));
    if (folder.startsWith(temp)) QFile::setPermissions(temp, ownerFolder);
    QSaveFile f(path);
    // The tests run in order, so commit() is reached only after a full write; until then an
    // earlier copy at `path` stays as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) return f.errorString();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return QString();
}

// Only the part after the last dot counts, in any case: "a.pdf.EXE" is true. A name without a
// suffix, such as "README", is also treated as executable.
bool isExecutableType(const QString& fileName)
{
    static const QStringList kinds = {
        QStringLiteral("exe"),     QStringLiteral("com"), QStringLiteral("bat"),  QStringLiteral("cmd"), QStringLiteral("msi"),
        QStringLiteral("msp"),     QStringLiteral("scr"), QStringLiteral("pif"),  QStringLiteral("cpl"), QStringLiteral("hta"),
        QStringLiteral("vbs"),     QStringLiteral("vbe"), QStringLiteral("js"),   QStringLiteral("jse"), QStringLiteral("wsf"),
        QStringLiteral("wsh"),     QStringLiteral("ps1"), QStringLiteral("psm1"), QStringLiteral("reg"), QStringLiteral("lnk"),
        QStringLiteral("inf"),     QStringLiteral("dll"), QStringLiteral("jar"),  QStringLiteral("sh"),  QStringLiteral("bash"),
        QStringLiteral("csh"),     QStringLiteral("zsh"), QStringLiteral("run"),  QStringLiteral("bin"), QStringLiteral("appimage"),
        QStringLiteral("desktop"), QStringLiteral("py"),  QStringLiteral("pl"),   QStringLiteral("rb"),  QStringLiteral("so"),
        QStringLiteral("deb"),     QStringLiteral("rpm"), QStringLiteral("apk"),  QStringLiteral("app"), QStringLiteral("command"),
    };
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix.isEmpty() || kinds.contains(suffix);
}

// Accepts listed types only, so it is not the opposite of isExecutableType(): "a.zip" is false in
// both.
bool isOpenableAttachment(const QString& path)
{
    static const QStringList kinds = {
        QStringLiteral("pdf"),  QStringLiteral("doc"),  QStringLiteral("docx"), QStringLiteral("xls"), QStringLiteral("xlsx"),
        QStringLiteral("ppt"),  QStringLiteral("pptx"), QStringLiteral("wps"),  QStringLiteral("et"),  QStringLiteral("dps"),
        QStringLiteral("odt"),  QStringLiteral("ods"),  QStringLiteral("odp"),  QStringLiteral("rtf"), QStringLiteral("txt"),
        QStringLiteral("csv"),  QStringLiteral("ofd"),  QStringLiteral("dwg"),  QStringLiteral("dxf"), QStringLiteral("jpg"),
        QStringLiteral("jpeg"), QStringLiteral("png"),  QStringLiteral("bmp"),  QStringLiteral("gif"), QStringLiteral("tif"),
        QStringLiteral("tiff"), QStringLiteral("webp"),
    };
    // The last dot of the name itself decides; a name ending in a blank or a dot has
    // no type of these.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at index 0 does not count, so ".pdf" is refused, as is a name without a dot (-1).
    return dot > 0 && kinds.contains(name.mid(dot + 1).toLower());
}

// Returns a reference to one shared function, so assigning to it replaces the opener for every
// later caller. It does not look at the file type itself.
std::function<void(const QString&)>& attachmentOpener()
{
    static std::function<void(const QString&)> f = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    return f;
}
