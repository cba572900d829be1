#pragma once
// Owner billing in the database: the owners of an office and their household
// accounts, the fee registrations (WYDJ) of ticked accounts, generation of their
// monthly receivables, the receivable view and the owner's difference row. Data
// access only: takes Db&, throws DbError (a refusal the user can mend as
// DbError::refusal) and never shows a message. Each write is one transaction that
// reads the month closing of the department inside it.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "common/decimal.h"
#include "common/session.h"

class Db;

namespace ownerbilling {

// ---- the screen's lists ----

struct Owner {
    QString code; // 业主编号
    QString name; // 业主姓名
    bool ended = false;
    QString text() const { return code + QLatin1Char(' ') + name; }
};
// The owners whose 区域 is the office, by code.
QList<Owner> ownersOf(Db& db, const QString& office);

struct Account {
    qint64 id = 0;   // 业主表.ZH_ID
    QString address; // building address followed by the unit number
    bool movedOut = false;
    std::optional<Decimal> area; // the holding's 面积
    QString text() const;        // the address, " [已转入]" after it for a moved-out account
};
// The household accounts of the owner's holdings, ended holdings included, by
// address, then the unit number's length, then the unit number.
QList<Account> accountsOf(Db& db, const QString& owner);

struct FeeItemEntry {
    QString code, name;
    QString text() const { return code + QLatin1Char(' ') + name; }
};
// The fee items the main window loaded at sign-in (retired ones too, by the length of
// their code, then the code), code and name trimmed.
QList<FeeItemEntry> feeItemEntries(const QList<FeeItem>& items);

// ---- generation ----

// A ticked household account: its owner, the label the grid shows and its area.
struct TickedAccount {
    qint64 account = 0;
    QString owner;
    QString label; // account text, two blanks, owner text
    std::optional<Decimal> area;
};

// One registration collected for a ticked account.
struct FeeRegistration {
    QString label;
    QString item; // DH
    bool byArea = false;
    std::optional<Decimal> area;
    std::optional<Decimal> rate; // JE; none when the column is empty
    QString precision, rounding;
    QDate start, end;
    QString remark, department;
    qint64 account = 0;
    QString owner;
};

// The registrations of the accounts (in their order; each account's by ID) whose
// fee item is one of `items` and that apply to some month of first..last.
QList<FeeRegistration> collectRegistrations(Db& db, const QList<TickedAccount>& accounts, const QStringList& items, int first, int last);

// A receivable a run writes (the grid row of it).
struct GeneratedRow {
    int registration = 0; // index into the run's registrations
    int month = 0;
    Decimal amount;
    QString note; // by area: "product 精度：… [rounding]"
};

struct GenerationRun {
    QList<FeeRegistration> registrations;
    QList<GeneratedRow> rows;
};

// The rows to write, as a plain rule: for each registration, each month of the
// range it applies to, unless the account already has a row of the item and month
// (`taken` says so). A registration without rate, and a by-area one whose account
// has no area, write nothing.
QList<GeneratedRow> planRows(const QList<FeeRegistration>& registrations, const QList<int>& months,
                             const std::function<bool(qint64 account, const QString& item, int month)>& taken);

// The refusal of a stored registration whose rate is below zero (written by another
// program, or before the rate was checked), naming the account or household and the
// item; empty for any other rate. Nothing is generated from such a registration.
QString negativeRateRefusal(const QString& who, const QString& item, const Decimal& rate);

// Generates the accounts' receivables of the items over the months first..last
// (either order) in one transaction: one row per registration and month it applies
// to, unless the account already has a row of that item and month. A month closed
// for `deptNo` refuses the whole run (DbError::refusal naming the month), as does a
// registration whose rate is below zero (negativeRateRefusal).
GenerationRun generate(Db& db, const QString& deptNo, const QList<TickedAccount>& accounts, const QStringList& items, int first, int last);

// ---- the receivable view ----

struct ViewRow {
    qint64 id = 0;
    QString month, item, owner;
    Decimal amount;
    QString price; // 单价, plain, empty when none
    QString usage; // 实耗数, plain, empty when none or 0
    QString note;  // 费用说明
};
// Every receivable of the owners and items charged first..last (text order, either
// way round), in any state, by owner, item and month.
QList<ViewRow> viewReceivables(Db& db, const QStringList& owners, const QStringList& items, QString first, QString last);

// ---- the owner's difference row ----

struct DifferenceRow {
    qint64 id = 0;
    QString item;
    int month = 0;
    Decimal rate;
    std::optional<Decimal> area; // the owner's total area; none for a fixed registration or 0
    Decimal amount;
    QString note; // 费用说明 as stored
};

// For each item in order and each collected registration of the owner and item that
// applies to the month: the owner's amount (fixed: the rate; by area: the owner's
// holdings' area valid in the month x rate, to the cent, then rounded by
// roundOwnerAmount) less the sum of the owner's rows of the item and month, written
// as one row when not zero. One transaction; a closed month refuses it, as does a
// registration whose rate is below zero.
QList<DifferenceRow> addDifferenceRows(Db& db, const QString& deptNo, int month, const QString& owner, const QStringList& items,
                                       const QList<FeeRegistration>& collected);

} // namespace ownerbilling
