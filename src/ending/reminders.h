#pragma once
// Reminders: the settings a department and post keep (contract expiry and
// arrears), the list of running contracts that end soon, and the list of open
// receivables that have fallen due by the rules file "应收帐款提醒设置.INI".
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "common/decimal.h"

class Db;

namespace ending::reminders {

// ---------------------------------------------------------------- settings

// The whole number a typed text begins with (leading blanks skipped, a sign
// allowed); 0 when it begins with none. At most nine digits are read.
int leadingInteger(const QString& text);
// Why a typed days text cannot be stored: one that begins with no number (letters), or
// with a number longer than nine digits; empty when it can (an empty box is 0).
QString daysAheadRefusal(const QString& text);

struct ExpirySetting {
    int daysAhead = 0;
    bool enabled = false;
};
// The settings of a department and post; none when they have kept none.
std::optional<ExpirySetting> readExpirySetting(Db& db, const QString& dept, const QString& post);
std::optional<bool> readArrearsSetting(Db& db, const QString& dept, const QString& post);
// Keeps them (one row per department and post); true when the row was new.
bool saveExpirySetting(Db& db, const QString& dept, const QString& post, const ExpirySetting& s);
bool saveArrearsSetting(Db& db, const QString& dept, const QString& post, bool enabled);

// ---------------------------------------------------------------- expiry list

struct ExpiryRow {
    QString officeCode;
    QString officeName;
    QString location;
    QString contractNumber;
    QString tenant;
    QDate end;
};
// The running contracts (no 合同中止日期) with a unit link of any validity in one of
// the buildings: with `daysAhead` (set) those ending on or before today + days, else
// those ending from `from` to `to`. Once per office, by office, location, tenant, end.
QList<ExpiryRow> expiringContracts(Db& db, const QList<qint64>& buildings, std::optional<int> daysAhead, const QDate& today,
                                   const QDate& from, const QDate& to);

// What the office and building tree of the expiry list shows.
struct BuildingNode {
    qint64 id = 0;
    QString address; // 地址1 字1 … 地址4 字4
};
QList<BuildingNode> officeBuildings(Db& db, const QString& officeCode, const QList<qint64>& range);

// ---------------------------------------------------------------- due list

// One record of the rules file: a fee item by name, the last day of the month on
// which the first offset applies, and the two month offsets.
struct ReminderRule {
    QString itemName;
    int dueDay = 0;
    int monthsByDueDay = 0;
    int monthsAfterDueDay = 0;
};

struct RulesRead {
    QList<ReminderRule> rules; // the records read before any error
    QString error;             // empty when the whole file was read
};
// Reads the records of the rules file's text: values end at a comma or a line end,
// text may stand in double quotes, blanks around numbers are ignored, an empty
// number is 0; numbers are 16-bit whole numbers. A value that is no number, one out
// of range or a last record cut short ends the reading with an error.
RulesRead parseRules(const QString& text);
// The rules file of the program folder.
QString rulesFilePath();

// The first rule of an item name (exact comparison), or none.
std::optional<ReminderRule> ruleFor(const QList<ReminderRule>& rules, const QString& itemName);
// The month (YYYYMM) before which a charge month counts as due today.
QString cutOffMonth(const ReminderRule& rule, const QDate& today);

struct DueCondition {
    QString itemCode;
    QString cutOff; // YYYYMM
};
struct DueRow {
    QString officeCode;
    QString officeName;
    QString contractNumber;
    QString tenant;
    QString location;
    QString itemName;
    QString firstMonth, lastMonth;
    std::optional<Decimal> amount;
};
// Open receivables (no collection, adjustment or settlement date) of the items
// before their cut-off, of contracts with a unit link of any validity in the
// buildings; per office, contract and item name.
QList<DueRow> dueReceivables(Db& db, const QList<qint64>& buildings, const QList<DueCondition>& conditions);

struct DueDetailRow {
    QString contractNumber;
    QString tenant;
    QString itemName;
    QString month;
    std::optional<Decimal> amount;
};
// Every receivable of the contract and item name from the first to the last month.
QList<DueDetailRow> dueDetail(Db& db, const QString& contractNumber, const QString& itemName, const QString& firstMonth,
                              const QString& lastMonth);

} // namespace ending::reminders