#pragma once
// The commission standard of a fee period (the rows of 合同收费提成标准设置 with its
// 收费时段ID): the bands as the fee standard screen's commission panel types them,
// their check, the save that replaces them and names the mode in the period, the
// delete of a period with them, and what the panel shows. This area alone writes
// those rows.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/outcome.h"
#include "receivables/periodrows.h"

class Db;

namespace commission {

struct CommissionBand {
    QString method;   // 提成额方式: "按比例" or "固定额"
    QString lower;    // 营业额下限, as typed
    QString upper;    // 营业额上限
    QString rate;     // 提成比例, empty: NULL
    QString fixedFee; // 提成固定额, empty: NULL
};
struct CommissionStandard {
    QString modeCode; // 提成模式设置.编号
    QString modeName;
    bool takeHigher = false; // 取高收费
    QString takeHigherCodes; // 取高对应项目代号
    QString takeHigherNames;
    bool progressive = false; // 进阶算法
    QDate periodStart;
    QDate periodEnd;
    QList<CommissionBand> bands;
    // The fee item's name as the screen shows it, stored with every band (a name the
    // item was given after the period was made); empty: the period's stored name.
    QString itemName;
};

// The band field a commission refusal concerns; the screens place it in their grids.
enum class BandField { None, Method, Bounds, Rate, FixedAmount };
// The first refusal of the bands, with the band's index and the field it concerns
// (None for a refusal of the whole standard); empty message when accepted.
struct CommissionRefusal {
    QString message;
    int row = -1;
    BandField field = BandField::None;
};
CommissionRefusal checkCommission(const CommissionStandard& s);

// Replaces the period's commission standard by `s` and writes the mode into the
// period, in one transaction. Refuses as checkCommission does, and a period that is gone.
::Outcome saveCommission(Db& db, qint64 periodId, const CommissionStandard& s, const QString& operatorNo);

// Deletes a fee period with its receivables (receivables::deletePeriodWithReceivables)
// and its commission standard, in one transaction; refused, with nothing deleted, as
// that delete refuses.
receivables::PeriodRowsResult deleteFeePeriod(Db& db, qint64 periodId, const QString& deptNo);

// ---- What the commission panel shows.

struct CommissionMode {
    QString code; // 提成模式设置.编号
    QString name;
    bool takeHigher = false; // 取高收费
};
QList<CommissionMode> commissionModes(Db& db);

// One band as the band grid shows it; id 0 for a template band.
struct ShownBand {
    qint64 id = 0;
    QString itemName;
    CommissionBand band;     // texts: bounds, rate and fixed amount as "0.00", empty when NULL
    QString takeHigherItems; // "code name" pairs joined by ","
};
// The stored standard of a period under one mode (bands by lower bound), with its
// take-higher items, its algorithm and its dates; bands empty when none is stored.
struct ShownStandard {
    QList<ShownBand> bands;
    QString takeHigherCodes;
    QString takeHigherNames;
    bool progressive = false;
    QDate periodStart;
    QDate periodEnd;
};
ShownStandard readCommissionStandard(Db& db, qint64 periodId, const QString& modeCode);
// The bands of a mode, the template of a period's standard (ids 0, item name empty).
QList<ShownBand> modeTemplate(Db& db, const QString& modeCode);
// The amount methods a mode's bands use; "按比例" and "固定额" when it has none.
QStringList amountMethods(Db& db, const QString& modeCode);
// Codes "A,B" with names "X,Y" give "A X,B Y".
QString takeHigherPairs(const QString& codes, const QString& names);

} // namespace commission
