#pragma once
// The rules of turnover rent without a database: the commission of a turnover by
// band or progressively under a mode's cap, the months a yearly commission can be
// charged in, the window of the guaranteed rent, and how an unsettled turnover
// record becomes a commission receivable (which road, which texts).
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/decimal.h"

namespace commission::turnover {

// "月营业额自动" / "年营业额手动": how a fee period takes its commission.
QString monthlyBasis();
QString yearlyBasis();

// One band of a contract's commission standard of a period under one mode.
struct StandardBand {
    Decimal lower;
    Decimal upper;
    std::optional<Decimal> rate;     // percent
    std::optional<Decimal> fixedFee;
    QString takeHigherCodes;         // "01,02"; empty when none
};
struct Standard {
    QList<StandardBand> bands; // by lower bound
    Decimal cap;               // the mode's 提成上限金额; 0 or less: none
    QString modeCode;
    // The largest upper bound of the period's rows under the mode code, read even
    // when the mode itself is gone (then `bands` is empty).
    Decimal largestUpper;
};

enum class CommissionFault { None, Negative, NoStandard, Zero, OutOfRange };

// The commission of a turnover with what the row keeps of the band that gave it.
struct Commission {
    CommissionFault fault = CommissionFault::None;
    Decimal amount;
    Decimal cap;
    QString takeHigherCodes;
    std::optional<Decimal> rate;  // band algorithm: the matched band's
    std::optional<Decimal> fixedFee;
    std::optional<Decimal> upper; // band algorithm only
    std::optional<Decimal> lower;
    QString modeCode;
};

// The whole turnover at the rate or fixed amount of the band holding it (lower bound
// included, upper excluded; a rate wins over a fixed amount), each figure rounded to
// cents, then capped.
Commission bandCommission(const Decimal& turnover, const Standard& s);
// Every band below the turnover counted whole, the band holding it for the part above
// its lower bound, fixed amount and rate part each rounded to cents and added; the
// running sum capped after every band used. A turnover above the largest upper bound
// (of `bands` or `largestUpper`) is out of range, tested before a missing mode.
Commission progressiveCommission(const Decimal& turnover, const Standard& s);

// The messages of a computation that gives no commission (empty for Zero and None).
QString commissionFaultMessage(CommissionFault f, const QString& contractName, const QString& itemName);

// The months ("yyyy-MM") a yearly commission of a period can be charged in: the
// twelfth month of each contract year from the start, as many as the end's calendar
// year exceeds the start's (eleven months on, a day beyond the month's end runs on into
// the next month; the step to the next year's first month keeps within its month).
QStringList yearlyMonths(const QDate& start, const QDate& end);

// The receivable month the screen opens on: the month before `today`'s, "YYYYMM".
QString previousMonth(const QDate& today);
// The first month "YYYYMM" of the guaranteed rent's window ending with `month`: the
// month itself on a monthly basis, eleven months before it on a yearly one.
QString guaranteeFrom(const QString& month, bool yearly);

// What the generation reads of one grid row.
struct GenerationRow {
    QString month;          // 应收年月
    QString turnoverText;   // 营业额 as shown
    QString amountText;     // 应收金额 as shown
    QString takeHigherCodes;
    QString rateText;
    QString fixedText;
    bool settled = false;   // 应收生成 "是"
};

enum class Road { Skip, Direct, TakeHigher };
// Which road a row takes: a settled row, or one whose amount is not above zero, is
// passed over; without a take-higher item a monthly row is charged directly and a
// yearly row compared with the fee item's own receivables.
Road roadOf(const GenerationRow& r);
// The fee items whose receivables are the row's guaranteed rent.
QStringList guaranteeItems(const GenerationRow& r, bool yearly, const QString& feeItem);

enum class Outcome { Direct, NoItemReceivable, BelowGuarantee, Difference };
// One receivable of a row, or the remark that settles it.
struct Plan {
    Outcome outcome = Outcome::Direct;
    QString chargeMonth;
    Decimal amount;
    QString description; // 费用说明
    QString remark;      // 备注 of the new row, or the one written on the month's receivable
    bool addedAfterwards = false; // ZJ_Bdrq
};
// The plan of a row; `guarantee` and `itemReceivableId` are read only on the
// take-higher road. `modeEntry` is the period's mode as listed ("code name").
// A direct row is charged to its own month; the take-higher roads to the selected month.
Plan planRow(const GenerationRow& r, bool yearly, const QString& selectedMonth, const QString& modeEntry, const Decimal& guarantee,
             qint64 itemReceivableId);

} // namespace commission::turnover
