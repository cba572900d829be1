#pragma once
// Cutting a fee period into receivables: one row per billing interval, the
// intervals beginning on the period's billing day, each with its days less the
// rent-free days and an amount by the period's charging method. A plain function of
// the period's stored values; periodwriter.h stores its rows.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include "common/decimal.h"
#include "contracts/feeperiods.h"

namespace receivables {

// The charging methods that make receivables here.
enum class ChargeMethod {
    FixedByDay,  // days × fixed amount
    FixedPerRow, // the fixed amount for every row
    AreaByDays,  // days × unit price × lease area
    Other,       // by meter reading, by quantity, by area without days: not generated here
};
ChargeMethod chargeMethod(const contracts::FeePeriod& p);

// One receivable the period makes.
struct GeneratedRow {
    QDate first;         // 日期; its month is the charge month ZJ_CNY
    QDate last;          // last day covered
    int days = 0;        // 实耗数: the row's days after rent-free days
    Decimal unitPrice;   // 单价: the fixed amount or the unit price
    Decimal amount;      // ZJ_JE, rounded to the chosen precision
    QString description; // 费用说明
    QString chargeMonth() const;
    QString dateRange() const; // 日期范围
};

struct Generation {
    QList<GeneratedRow> rows; // in date order
    Decimal total;            // sum of the rows' amounts
};

// Empty when the period can be generated; otherwise the message that refuses it
// (dates, method, interval, billing day, rent-free lists).
QString checkPeriod(const contracts::FeePeriod& p);

// The rows of a period that checkPeriod accepts. `precision` is the number of
// decimals of the amounts (0 元, 1 角, 2 分); a half in the last kept place goes
// away from zero.
Generation generateRows(const contracts::FeePeriod& p, int precision);

// The number of days of a month (0 for a month outside 1 to 12).
int 减免天数计算(int month, int year);

// The note that every twelfth row of a period with annual-turnover commission carries.
QString annualCommissionNote();

} // namespace receivables
