#pragma once
// The writes of a fee period (合同收费标准设置) that areas built on contracts ask for:
// a period's delete, the commission mode named in a period, and the rows the demo
// seeds store. Each runs inside the caller's transaction and opens none of its own;
// the checked save of a period stays in feeperiods.h.
#include <QDate>
#include <QString>
#include <optional>

#include "common/decimal.h"

class Db;

namespace contracts {

// Deletes the period row itself; the caller has removed or refused what hangs on it
// (its receivables, its commission bands).
void deletePeriod(Db& db, qint64 periodId);

// Names the commission mode of a period (提成模式编号, 提成模式名称); an empty code or
// name is stored as NULL.
void setPeriodMode(Db& db, qint64 periodId, const QString& modeCode, const QString& modeName);

// A period as a demo seed stores it. What is left unset is stored as NULL; an empty
// text that is set is stored as an empty text.
struct DemoPeriod {
    QString contractNo; // 合同编号
    QString itemCode;   // 收费项目代号
    QString itemName;   // 收费项目名称
    QDate start;        // 起始日期
    QDate end;          // 终止日期
    bool byDay = false;      // 按天计费
    bool byQuantity = false; // 按数量
    bool byArea = false;     // 按面积
    bool byReading = false;  // 按抄见数
    Decimal unitPrice;       // 单价
    std::optional<QString> unit;          // 计量单位
    std::optional<Decimal> fixedAmount;   // 固定金额
    std::optional<QString> remark;        // 说明
    std::optional<QString> surchargeCode; // 附加费项目代号
    std::optional<QString> surchargeName; // 附加费项目名称
    std::optional<Decimal> surchargeRate; // 附加费费率
    std::optional<QString> rentFreeMonths; // 减免月份
    std::optional<QString> rentFreeDays;   // 减免天数
    std::optional<int> interval;           // 计费间隔
    std::optional<int> billingDay;         // 计费日期
    std::optional<int> paymentTerm;        // 账期
    std::optional<Decimal> lateFeeRate;    // 滞纳金费率
    std::optional<int> noticeMonths;       // 通知单打印月份数
    std::optional<bool> firstMonthApart;   // 首月独立
    std::optional<bool> yearlyTurnover;    // 按年营业额提成
    std::optional<QString> modeCode;       // 提成模式编号
    std::optional<QString> modeName;       // 提成模式名称
};
// Inserts the period and gives its ID.
qint64 insertDemoPeriod(Db& db, const DemoPeriod& p);

} // namespace contracts
