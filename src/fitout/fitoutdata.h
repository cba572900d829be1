#pragma once
// Fit-out registrations (装修登记, its units 装修登记单元, its fees 装修收款): the
// registration tree of an office, the chooser's parties and units, the save of a
// registration, the end of fit-out, the fee save on receipt sheets and the refund of
// a fee as an approved payment claim. Every write is one transaction; a refusal is
// thrown as DbError::refusal with the message to show, before anything is written.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "common/decimal.h"
#include "fitout/fitoutrules.h"

class Db;

namespace fitout {

// The signed-in user as the writes need them.
struct Operator {
    QString userNo, userName, deptNo, postClassNo;
};

// --- the tree --------------------------------------------------------------------

struct TreeEntry {
    qint64 id = 0;
    bool owner = false;
    bool finished = false;
    QString text; // 地址 + " [" + 业主姓名 + "]"
    // "Y"/"K" + ID while running, "J" + ID once ended.
    QString key() const;
};
// Node text of a registration.
QString nodeText(const QString& address, const QString& name);
// The key's registration ID (0 for a branch key) and its letter.
qint64 keyId(const QString& key);

// The office's registrations with a unit in one of the buildings: every running one,
// and those ended within [from, to] by day; by 完工日期 (running first), then 登记日期.
// One statement.
QList<TreeEntry> registrationTree(Db& db, const QString& office, const QList<qint64>& buildings, const QDate& from, const QDate& to);

// --- the chooser -------------------------------------------------------------------

struct Party {
    qint64 key = 0;   // 合同信息.ID or 业主信息.业主ID
    QString number;   // 合同编号 or 业主编号
    QString name;     // 对方单位 or 业主姓名
    QString location; // 座落 (tenants)
};
// Running contracts of the office (in force, not ended) with a unit in the buildings.
QList<Party> tenants(Db& db, const QString& office, const QList<qint64>& buildings);
// Owners not ended with a unit recorded in the office's buildings.
QList<Party> owners(Db& db, const QString& office, const QList<qint64>& buildings);
// The units of a contract (every link) or an owner (holdings not ended), ordered by
// building address parts and unit number as numbers.
QList<PartyUnit> partyUnits(Db& db, bool owner, const Party& party);

// --- registration -------------------------------------------------------------------

struct NewRegistration {
    bool owner = false;
    qint64 partyKey = 0; // ZH_ID
    QString office;
    QString address, name;
    RegistrationForm form;
    bool design = false, rules = false, approved = false; // 设计图, 领取须知, 认可
    QList<qint64> units;                                   // ticked S_IDs, list order
    QString userName;
};
// Saves the registration, its unit rows and the units' fit-out marks (today) in one
// transaction; returns the new ID. Refuses a form the rules refuse, and a
// registration without party or unit with the chooser's message.
qint64 saveRegistration(Db& db, const NewRegistration& r, const QDate& today);

struct Registration {
    qint64 id = 0;
    bool owner = false;
    qint64 partyKey = 0;
    QString office, address, name, phone, contractor, manager, managerPhone;
    QDate registered, start, finished;
    bool design = false, rules = false, approved = false;
};
std::optional<Registration> registration(Db& db, qint64 id);

struct UnitRow {
    qint64 rowId = 0;  // 装修登记单元.ID
    qint64 unitId = 0; // 单元ID
    QString building, unit;
    QDate finished;
};
// The registration's units, running ones first (by 完工日期, then 装修日期).
QList<UnitRow> unitRows(Db& db, qint64 registrationId);

// --- end of fit-out ------------------------------------------------------------------

struct EndOutcome {
    int openLeft = 0;       // unit rows still running afterwards
    bool unsettled = false; // a fee row with 处理结束 = 0
    bool alreadyEnded = false;
};
// Gives the ticked unit rows of the registration `date` (a row ended by an earlier
// press takes it again) and clears the marks of the units that were still running,
// in one transaction; then counts what is left.
EndOutcome endUnits(Db& db, qint64 registrationId, const QList<qint64>& rowIds, const QDate& date);
// Gives the registration its completion day, only while running and without a
// running unit; false when it was not ended by this call (ended already, or units left).
bool endRegistration(Db& db, qint64 registrationId, const QDate& today);

// --- fees -------------------------------------------------------------------------------

// The fit-out fee items with an account: name, code, account and account name.
struct FeeItem {
    QString name, code, account, accountName;
};
QList<FeeItem> feeItems(Db& db);

struct ReceiptType {
    QString code, name;
    bool taxControl = false;
    QString text() const { return code + QLatin1Char(' ') + name; }
};
QList<ReceiptType> receiptTypes(Db& db);

// The saved fee rows of a registration, by ID.
QList<FeeRow> feeRows(Db& db, qint64 registrationId);

struct FeeSave {
    qint64 registrationId = 0;
    QDate registered;  // the registration date shown: the sheets' issue and collection day
    QString payer;     // the party's name
    Operator user;
    QList<FeeRow> rows; // the rows taking part, grid order; saved ones are skipped
};
// Books every new row's sheet (rows of one sheet on one receipt, their amounts summed;
// a sheet chosen by hand only while still blank, a handed-back one unless voided) and
// inserts the fee rows, in one transaction. Returns the new IDs, one per row handed
// in (0 for a saved row). A sheet taken meanwhile refuses the whole save naming the row.
QList<qint64> saveFees(Db& db, const FeeSave& s);

// --- refund ------------------------------------------------------------------------------

struct Refund {
    qint64 feeId = 0;
    QDate date;
    bool budget = true; // 预算 / 非预算
    QString payee, explanation, summary, account, item;
    QString amountText;
    Operator user;
};
struct RefundDone {
    qint64 claimId = 0;
    QString voucher;
};
// Refunds the fee as an approved cash claim (claim, line, attachment row) and ends
// the fee row, in one transaction; the fee only while 处理结束 is 0 and the amount
// not above what it collected.
RefundDone saveRefund(Db& db, const Refund& r, const QDate& today);

struct StoredRefund {
    QString voucher, budgetKind, account, summary, accountName, maker, payee, explanation;
    Decimal amount;
    QDate date;
    qint64 claimId = 0;
};
// The refund of a fee row, from its claim; nullopt when it has none.
std::optional<StoredRefund> storedRefund(Db& db, qint64 feeId);

} // namespace fitout
