#pragma once
// The average rent of management offices day by day over a period, from the dated
// rent rows of contract units (合同单元 with the unit's area in 单元信息): per square
// metre of let area ("按面积") or per let unit and month ("按套数"), once with
// contracts counted until their agreed end (theoretical), once until they were
// actually ended (actual). Unlike the occupancy rate an end day no longer counts.
// The rows are read once for the period and the days swept in memory.
#include <QDate>
#include <QList>
#include <QString>

#include "common/decimal.h"

class Db;
namespace report {
class RunControl;
}

namespace reports {

// The rent axis bounds' checks, in the window's order. Top and bottom are the
// leading numbers of their texts (0 without one).
struct RentBoundsCheck {
    QString refusal;  // "请设置纵坐标最大租金额" or "最高租金额不能小于等于最低租金额"
    QString question; // the Yes/No question asked before the last check, or empty
};
// The question comes first when it applies; the caller asks it and stops on No, then
// refuses with `refusal` when that is set.
RentBoundsCheck rentBoundsCheck(const QString& topText, const QString& bottomText, bool byArea);
double leadingNumber(const QString& text);

struct RentRow {
    qint64 contractId = 0;
    Decimal area, unitRent, monthlyRent;
    QDateTime set, end;                                 // 合同单元.设置日期, 终止日期
    QDateTime contractStart, contractEnd, contractStop; // 合同信息.起租日期, 终止日期, 合同中止日期
};

struct RentFigures {
    Decimal letArea; // rows whose area is above 0
    qint64 letUnits = 0;
    Decimal areaRentTotal, monthlyRentTotal;
    // AreaRentTotal / LetArea or MonthlyRentTotal / LetUnits, rounded to four decimals;
    // 0 unless let area and count are both non-zero.
    double value(bool byArea) const;
};

// The rows of the offices (合同信息.区域ID) that may count on some day of the period (one statement).
QList<RentRow> rentRows(Db& db, const QList<qint64>& officeIds, const QDate& from, const QDate& to);
RentFigures rentFiguresOn(const QList<RentRow>& rows, const QDate& d, bool actual);

struct RentSeries {
    QList<float> theoretical, actual;
    double letAreaAverage = 0; // the actual let area added over the days, over n
};
RentSeries rentRun(Db& db, const QList<qint64>& officeIds, const QDate& from, const QDate& to, bool byArea, report::RunControl& run);

} // namespace reports
