/*
 * Reads and writes the fit-out documents, violations and natures in the database. Files and
 * violations come back through readFile() and readViolation(), which take columns by position. An
 * added file is read from disk first, then stored inside a transaction that checks that its owner
 * still accepts it; opening one goes the other way, from the stored content through writeCopy() to
 * a working copy. A write refused inside a transaction throws before commit().
 */
#include "fitout/violations.h"

#include <QFileInfo>
#include <QSqlQuery>

#include "common/blob.h"
#include "common/prompter.h"
#include "common/db.h"
#include "common/text.h"

namespace fitout::violationsql {

// Stored in 类别 and compared by isPicture(); a changed text would no longer match the rows already
// stored.
const char* const kPicture = "图片";

StoredFile readFile(QSqlQuery& q)
{
    // Fixed order: ID, name, kind. The registration queries select a constant as the third value,
    // so that one reader fits both tables.
    return StoredFile{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
}

Violation readViolation(QSqlQuery& q)
{
    // The positions follow violationColumns(); a column inserted or moved there shifts the values
    // read here.
    Violation v;
    v.id = q.value(0).toLongLong();
    v.found = toDate(q.value(1));
    v.reporter = q.value(2).toString();
    v.nature = q.value(3).toString();
    v.situation = q.value(4).toString();
    v.law = q.value(5).toString();
    v.onSite = q.value(6).toString();
    v.opinion = q.value(7).toString();
    v.handler = q.value(8).toString();
    v.handling = q.value(9).toString();
    v.ended = toDate(q.value(10));
    v.reported = toDate(q.value(11));
    return v;
}

// A text stored as typed, empty rather than Null.
QVariant typedText(const QString& s)
{
    // A QString that was never assigned is null, and Qt binds that as a database Null.
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

QString violationColumns()
{
    return S("ID, 发现日期, 报告人, 违章性质, 违章情况, 法规依据, 现场处置, 处理意见, 处理人, 处理情况, 处理结束日期, 提交日期");
}

// The file's content as a new row binds it; nullopt when it could not be read, which
// the prompter tells (before any transaction opens).
std::optional<QVariant> fileContent(const QString& path, Prompter& prompter)
{
    BlobField field;
    if (const BlobTransfer read = WriteFileToBlob(field, path); !read) {
        prompter.show(read.failure);
        return std::nullopt;
    }
    return field.isModified() ? field.pendingValue() : QVariant(QByteArray(""));
}

// Reads the stored content into its working copy.
QString writeCopy(Db& db, const QString& table, const QString& column, qint64 id, const QString& path)
{
    BlobField field(db, table, column, S("ID"), id);
    QByteArray bytes;
    ReadBlobToBytes(field, bytes); // a Null content makes an empty copy
    // writeWorkingCopy() answers with a message, empty on success; it is thrown as a refusal so
    // that callers handle it like a database one.
    const QString failure = writeWorkingCopy(path, bytes);
    if (!failure.isEmpty()) throw DbError::refusal(failure);
    return path;
}

} // namespace fitout::violationsql

namespace fitout {

using namespace violationsql;

bool StoredFile::isPicture() const
{
    return kind == S(kPicture);
}

QString registrationCopyPath(const StoredFile& file)
{
    // Registration and violation files are numbered in separate tables, so file 7 may exist in
    // both; the folder keeps their copies apart.
    return workingCopyPath(S("装修资料"), file.id, file.name);
}

QString violationCopyPath(const StoredFile& file)
{
    return workingCopyPath(S("违章资料"), file.id, file.name);
}

// --- registration documents ----------------------------------------------------------

QList<StoredFile> registrationFiles(Db& db, qint64 registrationId)
{
    QSqlQuery q = db.exec(S("SELECT ID, 文件名, '' FROM 装修附件情况 WHERE 装修ID = ? ORDER BY ID"), {registrationId});
    QList<StoredFile> out;
    while (q.next()) out << readFile(q);
    return out;
}

std::optional<StoredFile> addRegistrationFile(Db& db, qint64 registrationId, const QString& path, Prompter& prompter)
{
    // Read before the transaction, so neither a slow file nor the prompter's message holds it
    // open.
    const std::optional<QVariant> content = fileContent(path, prompter);
    if (!content) return std::nullopt;
    StoredFile f;
    f.name = QFileInfo(path).fileName(); // as chosen; only the working copy's name is cleaned
    Transaction tx(db);
    // The registration may have been deleted since the caller read it, so it is checked within the
    // transaction that inserts.
    if (!db.exists(S("SELECT 1 FROM 装修登记 WHERE ID = ?"), {registrationId})) throw DbError::refusal(S("该装修登记已不存在"));
    f.id = db.insert(S("INSERT INTO 装修附件情况 (装修ID, 文件名, 内容) VALUES (?, ?, ?)"), {registrationId, f.name, *content}, S("ID"));
    tx.commit();
    return f;
}

bool deleteRegistrationFile(Db& db, qint64 registrationId, qint64 fileId)
{
    // The registration is part of the condition, so a file ID of another one matches no row and
    // gives false.
    return db.execute(S("DELETE FROM 装修附件情况 WHERE ID = ? AND 装修ID = ?"), {fileId, registrationId}) > 0;
}

QString registrationFileCopy(Db& db, qint64 fileId)
{
    QSqlQuery q = db.exec(S("SELECT ID, 文件名, '' FROM 装修附件情况 WHERE ID = ?"), {fileId});
    if (!q.next()) throw DbError::refusal(S("该资料已经被删除"));
    const StoredFile f = readFile(q);
    // The name is already copied out; the result is closed before the content is read over the
    // same database.
    q.finish();
    return writeCopy(db, S("装修附件情况"), S("内容"), f.id, registrationCopyPath(f));
}

// --- violations ---------------------------------------------------------------------------

QList<Violation> violations(Db& db, qint64 registrationId)
{
    // Violations found on the same day come latest entered first through the second key.
    QSqlQuery q = db.exec(S("SELECT ") + violationColumns() + S(" FROM 装修违章记录 WHERE 登记ID = ? ORDER BY 发现日期 DESC, ID DESC"),
                          {registrationId});
    QList<Violation> out;
    while (q.next()) out << readViolation(q);
    return out;
}

std::optional<Violation> violation(Db& db, qint64 id)
{
    QSqlQuery q = db.exec(S("SELECT ") + violationColumns() + S(" FROM 装修违章记录 WHERE ID = ?"), {id});
    if (!q.next()) return std::nullopt;
    return readViolation(q);
}

qint64 addViolation(Db& db, qint64 registrationId, const Violation& v)
{
    Transaction tx(db);
    if (!db.exists(S("SELECT 1 FROM 装修登记 WHERE ID = ?"), {registrationId})) throw DbError::refusal(S("该装修登记已不存在"));
    // The id, handling, ended and reported fields of v are not written: the new ID is returned,
    // and closeViolation() fills the end date and the handling.
    const qint64 id = db.insert(S("INSERT INTO 装修违章记录 (登记ID, 发现日期, 报告人, 违章性质, 违章情况, 法规依据, 现场处置, 处理意见, 处理人) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                {registrationId, dateParam(v.found), typedText(v.reporter), typedText(v.nature), typedText(v.situation), textOrNull(v.law), typedText(v.onSite),
                                 textOrNull(v.opinion), textOrNull(v.handler)},
                                S("ID"));
    tx.commit();
    return id;
}

void updateViolation(Db& db, const Violation& v)
{
    Transaction tx(db);
    const int n = db.execute(S("UPDATE 装修违章记录 SET 发现日期 = ?, 报告人 = ?, 违章性质 = ?, 违章情况 = ?, 法规依据 = ?, 现场处置 = ?, "
                               "处理意见 = ?, 处理人 = ? WHERE ID = ? AND 处理结束日期 IS NULL"),
                             {dateParam(v.found), typedText(v.reporter), typedText(v.nature), typedText(v.situation), textOrNull(v.law), typedText(v.onSite), textOrNull(v.opinion),
                              textOrNull(v.handler), v.id});
    // The condition on 处理结束日期 sits in the UPDATE itself, so nobody can end the violation between
    // check and write. An ID that no longer exists matches no row either and gets the same
    // refusal.
    if (n != 1) throw DbError::refusal(S("此违章已经处理结束，不能再修改"));
    tx.commit();
}

void closeViolation(Db& db, qint64 id, const QDate& date, const QString& opinion, const QString& handler)
{
    if (opinion.isEmpty()) throw DbError::refusal(S("请输入处理情况或处理结果"));
    if (handler.isEmpty()) throw DbError::refusal(S("请输入或选择处理人"));
    Transaction tx(db);
    // Of two users closing the same violation, the second matches no row and is refused, so the
    // first one's date, opinion and handler stand.
    const int n = db.execute(S("UPDATE 装修违章记录 SET 处理结束日期 = ?, 处理意见 = ?, 处理人 = ?, 处理情况 = '处理结束' "
                               "WHERE ID = ? AND 处理结束日期 IS NULL"),
                             {dateParam(date), opinion, handler, id});
    if (n != 1) throw DbError::refusal(S("此违章已经处理结束"));
    tx.commit();
}

// --- natures ---------------------------------------------------------------------------------

QList<Nature> natures(Db& db)
{
    // Index_Text separates the natures from other entries of this table; each statement on natures
    // repeats it.
    QSqlQuery q = db.exec(S("SELECT ID, NewAdd_Text FROM 编辑列表信息 WHERE Index_Text = '装修违章性质' ORDER BY ID"));
    QList<Nature> out;
    while (q.next()) out << Nature{q.value(0).toLongLong(), q.value(1).toString()};
    return out;
}

qint64 addNature(Db& db, const QString& text)
{
    // Checked here too, so the rule holds for any caller, not just the panel. Only the test is
    // trimmed.
    if (text.trimmed().isEmpty()) throw DbError::refusal(S("请输入违章性质"));
    Transaction tx(db);
    const qint64 id = db.insert(S("INSERT INTO 编辑列表信息 (Index_Text, NewAdd_Text) VALUES ('装修违章性质', ?)"), {text}, S("ID"));
    tx.commit();
    return id;
}

void renameNature(Db& db, qint64 id, const QString& text)
{
    if (text.trimmed().isEmpty()) throw DbError::refusal(S("请输入违章性质"));
    Transaction tx(db);
    // No row matches when another user has deleted the nature meanwhile; the refusal avoids a
    // rename that silently does nothing.
    if (db.execute(S("UPDATE 编辑列表信息 SET NewAdd_Text = ? WHERE ID = ? AND Index_Text = '装修违章性质'"), {text, id}) != 1)
        throw DbError::refusal(S("该违章性质已被删除"));
    tx.commit();
}

void deleteNature(Db& db, qint64 id)
{
    // The row count is ignored: deleting a nature already gone is no failure.
    db.execute(S("DELETE FROM 编辑列表信息 WHERE ID = ? AND Index_Text = '装修违章性质'"), {id});
}

// --- a violation's pictures and documents ---------------------------------------------------------

QList<StoredFile> violationFiles(Db& db, qint64 violationId)
{
    QSqlQuery q = db.exec(S("SELECT ID, 名称, 类别 FROM 装修违章记录附件 WHERE 违章ID = ? ORDER BY ID"), {violationId});
    QList<StoredFile> out;
    while (q.next()) out << readFile(q);
    return out;
}

std::optional<StoredFile> addViolationFile(Db& db, qint64 violationId, const QString& path, bool picture, Prompter& prompter)
{
    const std::optional<QVariant> content = fileContent(path, prompter);
    if (!content) return std::nullopt;
    StoredFile f;
    f.name = QFileInfo(path).fileName(); // as chosen; only the working copy's name is cleaned
    f.kind = picture ? S(kPicture) : S("文件");
    Transaction tx(db);
    // An ended violation takes no more files. A violation deleted meanwhile also fails this test
    // and gets the same message.
    if (!db.exists(S("SELECT 1 FROM 装修违章记录 WHERE ID = ? AND 处理结束日期 IS NULL"), {violationId}))
        throw DbError::refusal(S("此违章已经处理结束，不能再添加资料"));
    f.id = db.insert(S("INSERT INTO 装修违章记录附件 (违章ID, 名称, 附件, 类别) VALUES (?, ?, ?, ?)"), {violationId, f.name, *content, f.kind},
                     S("ID"));
    tx.commit();
    return f;
}

bool deleteViolationFile(Db& db, qint64 violationId, qint64 fileId)
{
    Transaction tx(db);
    // A violation that has ended keeps its files, also when another workstation ended it
    // after this one listed them.
    if (!db.exists(S("SELECT 1 FROM 装修违章记录 WHERE ID = ? AND 处理结束日期 IS NULL"), {violationId}))
        throw DbError::refusal(S("此违章已经处理结束，不能再删除资料"));
    const bool deleted = db.execute(S("DELETE FROM 装修违章记录附件 WHERE ID = ? AND 违章ID = ?"), {fileId, violationId}) > 0;
    tx.commit();
    return deleted;
}

QString violationFileCopy(Db& db, const StoredFile& file)
{
    // Name and ID come from the caller's StoredFile, without the lookup that
    // registrationFileCopy() makes.
    return writeCopy(db, S("装修违章记录附件"), S("附件"), file.id, violationCopyPath(file));
}

} // namespace fitout
