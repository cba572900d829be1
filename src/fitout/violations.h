#pragma once
// Documents kept with a fit-out registration (装修附件情况), the violations found
// during its works (装修违章记录) with their pictures and documents
// (装修违章记录附件), and the pick list of violation natures (编辑列表信息). Every
// write is one transaction; a refusal is thrown as DbError::refusal with the
// message to show, before anything is written.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class Db;
class Prompter;

namespace fitout {

// A stored file: its ID, the name it was stored under and, for a violation's
// files, "图片" or "文件".
struct StoredFile {
    qint64 id = 0;
    QString name;
    QString kind;
    bool isPicture() const;
};

// --- registration documents ----------------------------------------------------------

QList<StoredFile> registrationFiles(Db& db, qint64 registrationId);
// Stores the file with the registration under its plain file name; nullopt when the
// file could not be read (told through the prompter), and then no row is stored.
std::optional<StoredFile> addRegistrationFile(Db& db, qint64 registrationId, const QString& path, Prompter& prompter);
// Deletes a document of this registration (never one of another); false when gone.
bool deleteRegistrationFile(Db& db, qint64 registrationId, qint64 fileId);
// Writes the document's working copy and returns its path; a refusal when it is gone
// or the copy cannot be written.
QString registrationFileCopy(Db& db, qint64 fileId);

// --- violations ---------------------------------------------------------------------------

struct Violation {
    qint64 id = 0;
    QDate found;       // 发现日期
    QString reporter;  // 报告人 (现场处置人)
    QString nature;    // 违章性质
    QString situation; // 违章情况
    QString law;       // 法规依据
    QString onSite;    // 现场处置
    QString opinion;   // 处理意见
    QString handler;   // 处理人
    QString handling;  // 处理情况: empty, or "处理结束"
    QDate ended;       // 处理结束日期
    QDate reported;    // 提交日期
    bool isEnded() const { return ended.isValid(); }
};
// The registration's violations, the latest found first.
QList<Violation> violations(Db& db, qint64 registrationId);
std::optional<Violation> violation(Db& db, qint64 id);
// Records a new violation as typed (law, opinion and handler Null when empty).
qint64 addViolation(Db& db, qint64 registrationId, const Violation& v);
// Stores the fields of a violation still open; an ended one is refused.
void updateViolation(Db& db, const Violation& v);
// Ends a violation: refused without opinion, then without handler, then when it has
// ended meanwhile (another user closed it).
void closeViolation(Db& db, qint64 id, const QDate& date, const QString& opinion, const QString& handler);

// --- natures ---------------------------------------------------------------------------------

struct Nature {
    qint64 id = 0;
    QString text;
};
// The natures in the order stored.
QList<Nature> natures(Db& db);
// An empty or blank nature is refused with "请输入违章性质"; the text is kept as typed.
qint64 addNature(Db& db, const QString& text);
void renameNature(Db& db, qint64 id, const QString& text);
void deleteNature(Db& db, qint64 id);

// --- a violation's pictures and documents ---------------------------------------------------------

// In the order stored.
QList<StoredFile> violationFiles(Db& db, qint64 violationId);
// Stores the file with a violation still open, as a picture or a document; nullopt when
// the file could not be read (told through the prompter, nothing stored).
std::optional<StoredFile> addViolationFile(Db& db, qint64 violationId, const QString& path, bool picture, Prompter& prompter);
// Deletes a file of a violation still open; false when it was already gone (another
// workstation deleted it). An ended violation is refused and keeps its files.
bool deleteViolationFile(Db& db, qint64 violationId, qint64 fileId);
// Writes the working copy of a violation's file and returns its path; a refusal when
// it is gone or the copy cannot be written.
QString violationFileCopy(Db& db, const StoredFile& file);

// Where the copies go: "<ID>_<plain name>" in a folder of "Temp" per table, so that
// no two files share a copy.
QString registrationCopyPath(const StoredFile& file);
QString violationCopyPath(const StoredFile& file);

} // namespace fitout
