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

namespace receivables {

// One fee period as stored (合同收费标准设置), with its contract's lease area.
struct FeePeriod {
    qint64 id = 0;
    QString contractNo;              // 合同编号
    QString itemCode;                // 收费项目代号
    QDate start;                     // 起始日期, first day charged
    QDate end;                       // 终止日期, last day charged
    bool byDay = false;              // 按天计费
    bool byQuantity = false;         // 按数量
    bool byArea = false;             // 按面积
    bool byMeter = false;            // 按抄见数
    Decimal fixedAmount;             // 固定金额: per day when charged by day, else per row
    Decimal unitPrice;               // 单价
    QString description;             // 说明
    QString rentFreeMonths;          // 减免月份, month numbers separated by ","
    QString rentFreeDays;            // 减免天数, one day count per month, 0 = the whole month
    Decimal interval = 1;            // 计费间隔 in months, as stored (a bad value must be seen)
    Decimal billingDay = 1;          // 计费日期
    QVariant paymentTerm;            // 账期, copied into the rows as stored
    QVariant lateFeeRate;            // 滞纳金费率, copied into the rows as stored
    bool firstMonthSeparate = false; // 首月独立
    bool annualCommission = false;   // 按年营业额提成
    Decimal leaseArea;               // 合同信息.面积
};

// The charging methods that make receivables here.
enum class ChargeMethod {
    FixedByDay,  // days × fixed amount
    FixedPerRow, // the fixed amount for every row
    AreaByDays,  // days × unit price × lease area
    Other,       // by meter reading, by quantity, by area without days: not generated here
};
ChargeMethod chargeMethod(const FeePeriod& p);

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
QString checkPeriod(const FeePeriod& p);

// The rows of a period that checkPeriod accepts. `precision` is the number of
// decimals of the amounts (0 元, 1 角, 2 分); a half in the last kept place goes
// away from zero.
Generation generateRows(const FeePeriod& p, int precision);

// The number of days of a month (0 for a month outside 1 to 12).
int 减免天数计算(int month, int year);

// The note that every twelfth row of a period with annual-turnover commission carries.
QString annualCommissionNote();

} // namespace receivables
