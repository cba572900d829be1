#pragma once
// The figures of a contract's early settlement, as plain functions: the length and
// amount of a fee period, the amount due up to the termination date, the difference
// against what was collected, the rule of a commission month, and the write-back of
// one settlement row into the period's receivables (S1, S2 and the remainder R).
// The renewal's data check counts with the same functions.
//
// A receivable counts as collected while it has a collection date and has not been
// refunded since (ZJ_TKRQ empty); it is open while its collection, settlement and
// adjustment dates are empty (the receipt number is not tested).
#include <QDate>
#include <QList>
#include <QString>

#include "common/decimal.h"
#include "contracts/feeperiods.h"

namespace ending::settlement {

// Calendar days from `from` to `to`, negative when `to` is earlier.
int dayCount(const QDate& from, const QDate& to);
// (year of `to` − year of `from`) × 12 + (month of `to` − month of `from`), days ignored.
int monthCount(const QDate& from, const QDate& to);
// A rent-free field as one count: the sum of its values, separated by "," or "，"
// ("15" gives 15, "10，5" gives 15, empty or unreadable parts give 0).
int rentFreeUnits(const QString& field);

// A period's rent-free units as the settlement counts them: rentFreeUnits of 减免天数.
int rentFreeUnits(const contracts::FeePeriod& p);

// How the renewal's and the settlement's period lists show a period's charging method
// (计费方式) and rate (收费标准). A period with none of 按数量, 按面积 and 按抄见数 set is
// charged its fixed amount, whatever its usage flags: "租赁天数×收费标准" by day, else
// "月份数×收费标准", with 固定金额 as its rate; every other one "租赁天数×租赁面积×收费标准"
// with 单价. The rate has three decimals, and is empty where the column holds none.
QString listedMethodText(const contracts::FeePeriod& p);
QString listedRateText(const contracts::FeePeriod& p);

// The amount of a whole period as the period list shows it (总金额): with a fixed amount,
// (days or months from start to end, plus one, less the rent-free units) × the fixed
// amount; without one, (days plus one less the rent-free units) × the unit price × the
// contract area. Rounded to the cent.
Decimal periodTotal(const contracts::FeePeriod& t, const Decimal& area);

// Billing units of a period computed from its start to `end`: per day the days plus one;
// per month the months, plus one when the stored billing day is 1 (a period without one
// gets nothing added, as its receivables were generated); less the rent-free units in
// every mode. Never floored: an end before the start gives a negative count.
int settlementUnits(const contracts::FeePeriod& t, const QDate& end);

// The amount due of a period up to `end` (the termination date for an item's last
// period, else the period's own end): units × unit price × area by area, else units ×
// fixed amount; rounded to the cent.
Decimal amountDue(const contracts::FeePeriod& t, const QDate& end, const Decimal& area);

// What a settlement row asks for.
enum class Action { None, MakeUp, Refund };
// "补收", "退款" or empty.
QString actionWord(Action a);
// The action of a difference (already to the cent): above zero a make-up, below a refund.
Action actionOf(const Decimal& difference);

// One fee period's row of the settlement list.
struct PeriodFigures {
    Decimal due;        // 应收金额
    Decimal billed;     // 生成应收: every receivable of the period
    Decimal collected;  // 实收金额: the collected ones
    Decimal difference; // 差额 = due − collected, to the cent
    Action action = Action::None;
};
PeriodFigures periodFigures(const Decimal& due, const Decimal& billed, const Decimal& collected);

// One commission receivable's row: the month up to and including the termination month
// is due (collected now when still uncollected); a later month is not due (refunded when
// collected). Due and billed both show the amount.
struct CommissionFigures {
    Decimal due;
    Decimal billed;
    Decimal collected;
    Decimal difference;
    Action action = Action::None;
};
CommissionFigures commissionFigures(const QString& chargeMonth, const Decimal& amount, bool collected, const QString& endMonth);

// A receivable of a fee period (or the one commission receivable) as the write-back reads it.
struct Receivable {
    qint64 id = 0;
    QString month; // ZJ_CNY, YYYYMM
    Decimal amount;
    bool collected = false; // ZJ_SKRQ set
    bool refunded = false;  // ZJ_TKRQ set
    bool settled = false;   // ZJ_JZRQ set
    bool adjusted = false;  // ZJ_TZRQ set

    bool isOpen() const { return !collected && !settled && !adjusted; }
    bool countsCollected() const { return collected && !refunded; }
};

// What one settlement row writes back (E is the end month, A the row's difference):
// open rows up to E booked as collected (S1), collected and not yet refunded rows after
// E booked as refunded (S2), uncollected rows after E deleted (fee periods only), and a
// difference row of R = A − S1 + S2 in the end month when R is not zero.
struct WriteBack {
    QList<qint64> bookIds;
    Decimal s1;
    QList<qint64> refundIds;
    Decimal s2;
    QList<qint64> deleteIds;
    Decimal remainder;
};
WriteBack planWriteBack(const QList<Receivable>& rows, const QString& endMonth, const Decimal& amount, bool deleteLater);

// The collected sum of a period's receivables (refunded ones left out).
Decimal collectedSum(const QList<Receivable>& rows);
Decimal billedSum(const QList<Receivable>& rows);

// A refund claim's number: year, "-", department, "-", the serial with at least six digits.
QString claimNumberPrefix(int year, const QString& department);
QString claimNumber(int year, const QString& department, qint64 serial);
// The reason of a one-matter-one-report claim: each summary followed by CR LF.
QString claimReason(const QStringList& summaries);

} // namespace ending::settlement