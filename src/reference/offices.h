#pragma once
// Management offices (设置管理处): listing the current ones, checking and writing
// one office, refusing to delete an office still in use, and the office's
// property-editing lock (房产信息编辑设定).
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/outcome.h"

class Db;
struct Session;

namespace reference::offices {

// The office kinds; the position is the stored 商用物业.
QStringList kinds();

// The editor boxes, by their index in the screen's box array.
enum Box {
    Code,
    Name,
    Address,
    Head,
    Tel,
    RepairTel,
    Department,
    Fax,
    Phone1,
    Phone2,
    Description,
    NameEng,
    AddressEng,
    BaseAmount,
    Entity,
    Bank,
    BankAccount,
    BoxCount
};

struct Record {
    qint64 id = 0;
    QStringList boxes; // BoxCount texts; the department box holds the code alone
    int kind = -1;     // 商用物业; -1 when Null
};

// The current offices (no 终止日期), by code as text.
QList<Record> listCurrent(Db& db);
std::optional<Record> load(Db& db, qint64 id);

struct Input {
    QStringList boxes; // BoxCount texts as typed; the department box as "code name"
    int kind = -1;
};

struct Check {
    QString message; // empty when every check passes
    QString title;   // the title the message carries
    int focus = -1;  // the box to put the cursor into
};
// The first failed check. Blank-only boxes count as empty; a settlement base that
// is not a number is refused.
Check validate(const Input& in);
// The department code of the department box: its first word.
QString departmentCode(const QString& box);

struct Outcome : ::Outcome {
    QString title;
    qint64 id = 0;
};

// Adds an office; a code present on any row (retired ones too, or saved a moment ago by
// another workstation) gives "项目代号重复,请重新填写！".
Outcome insert(Db& db, const Input& in, const Session& user);
// Writes the boxes into the office with this identity (its code stays); a vanished
// office is reported and nothing is written.
Outcome update(Db& db, qint64 id, const Input& in, const Session& user);
// Where other rows still use an office code ("楼宇资料", ...), empty when nowhere.
QString usage(Db& db, const QString& code);
// Deletes an office unless it is in use.
Outcome remove(Db& db, qint64 id);

// The property-editing lock of an office: 1 locked, 0 not locked, 2 no lock row yet.
struct Lock {
    int state = 2;
    qint64 rowId = 0;
};
Lock readLock(Db& db, const QString& code);
// Records the lock: updates row `rowId` (state and audit columns), or adds the office's
// first row when rowId is 0. Returns the lock row that now counts.
Lock saveLock(Db& db, qint64 rowId, const QString& code, bool locked, const Session& user);

} // namespace reference::offices
