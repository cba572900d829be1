/*
 * Averages the rent of let units for each day of a period. rentRows only narrows the rows in SQL;
 * whether a row counts on a given day is decided in memory, by rentFiguresOn for a single day and
 * by rentRun for all days in one sweep. The two state the same rules in different form, so a
 * change to one has to be made in the other. Both leave the division to RentFigures::value, which
 * forms and rounds the average.
 */
#include "reports/rent.h"

#include <QSqlQuery>
#include <algorithm>
#include <limits>
#include <vector>

#include "common/db.h"
#include "common/reportframe.h"
#include "property/board_data.h"
#include "reports/occupancy.h"

namespace reports {

namespace {

// A start holds on D from its first day; an end "after D" holds through the day before it.
bool startedBy(const QDateTime& start, const QDate& d)
{
    const QDate first = firstDayFrom(start);
    // Without a valid first day the row counts on no day, whereas a missing end below leaves it
    // open without limit.
    return first.isValid() && first <= d;
}

bool notEndedBy(const QDateTime& end, const QDate& d)
{
    const QDate last = lastDayBefore(end);
    return !end.isValid() || last >= d;
}

} // namespace

double leadingNumber(const QString& text)
{
    return report::shownNumber(text.trimmed()).toDouble();
}

RentBoundsCheck rentBoundsCheck(const QString& topText, const QString& bottomText, bool byArea)
{
    RentBoundsCheck c;
    const double top = leadingNumber(topText);
    const double bottom = leadingNumber(bottomText);
    // A top of 0 ends the check without a question. Otherwise both texts can be set: by units, a
    // top of 3000 and a bottom of 3500 bring the question and the refusal.
    if (top == 0) {
        c.refusal = QStringLiteral("请设置纵坐标最大租金额");
        return c;
    }
    if (!byArea && top < 4000)
        c.question = QStringLiteral("按套数统计平均月租金,最高租金请设置大于4000元\n是否要继续？");
    else if (byArea && top > 10)
        c.question = QStringLiteral("按面积统计平均租金单价,最高租金请设置小于10元\n是否要继续？");
    if (bottom >= top) c.refusal = QStringLiteral("最高租金额不能小于等于最低租金额");
    return c;
}

double RentFigures::value(bool byArea) const
{
    if (letArea.isZero() || letUnits == 0) return 0.0;
    const Decimal v = byArea ? areaRentTotal / letArea : monthlyRentTotal / Decimal(letUnits);
    // Rounds by way of the formatted text: 1000 over 3 units gives 333.3333.
    return report::shownNumber(report::formatNumber(v, QStringLiteral("#0.0000"))).toDouble();
}

QList<RentRow> rentRows(Db& db, const QList<qint64>& officeIds, const QDate& from, const QDate& to)
{
    QList<RentRow> out;
    if (officeIds.isEmpty()) return out;
    QVariantList binds;
    for (qint64 id : officeIds) binds << id;
    // Compared with <, the day after the period admits a start at any hour of the last day, such
    // as 15:00 on 31 March.
    const QVariant afterEnd = dateParam(to.addDays(1));
    const QVariant first = dateParam(from);
    binds << afterEnd << afterEnd << first << first << first;
    // The contract's two ends are joined by OR because each series reads its own: a row stays when
    // either one reaches into the period, and the day tests drop it from the other series.
    QSqlQuery q = db.exec(QStringLiteral("SELECT c.ID, i.面积, r.单位租金, r.月租金, r.设置日期, r.终止日期, c.起租日期, c.终止日期, c.合同中止日期 "
                                         "FROM 合同单元 r JOIN 合同单元信息 l ON l.ID = r.合同单元信息ID JOIN 合同信息 c ON c.ID = l.合同ID "
                                         "JOIN 单元信息 i ON i.ID = r.单元ID WHERE c.区域ID IN (%1) AND c.起租日期 < ? AND r.设置日期 < ? "
                                         "AND (r.终止日期 IS NULL OR r.终止日期 > ?) "
                                         "AND (c.终止日期 IS NULL OR c.终止日期 > ? OR c.合同中止日期 IS NULL OR c.合同中止日期 > ?)")
                              .arg(bindMarks(officeIds.size())),
                          binds);
    while (q.next()) {
        RentRow r;
        r.contractId = q.value(0).toLongLong();
        r.area = Decimal::fromVariant(q.value(1));
        r.unitRent = Decimal::fromVariant(q.value(2));
        r.monthlyRent = Decimal::fromVariant(q.value(3));
        r.set = property::boarddata::storedMoment(q.value(4));
        r.end = property::boarddata::storedMoment(q.value(5));
        r.contractStart = property::boarddata::storedMoment(q.value(6));
        r.contractEnd = property::boarddata::storedMoment(q.value(7));
        r.contractStop = property::boarddata::storedMoment(q.value(8));
        out.append(r);
    }
    return out;
}

RentFigures rentFiguresOn(const QList<RentRow>& rows, const QDate& d, bool actual)
{
    RentFigures f;
    for (const RentRow& r : rows) {
        if (!startedBy(r.contractStart, d) || !startedBy(r.set, d) || !notEndedBy(r.end, d)) continue;
        // The actual figures look at 合同中止日期 alone, so a contract past its agreed end still counts
        // while no stop is recorded.
        if (!notEndedBy(actual ? r.contractStop : r.contractEnd, d)) continue;
        if (r.area > Decimal(0)) {
            f.letArea += r.area;
            ++f.letUnits;
        }
        // Rents add for each counted row, while area and units grow only for a positive area;
        // rentRun keeps the same split.
        f.areaRentTotal += r.area * r.unitRent;
        f.monthlyRentTotal += r.monthlyRent;
    }
    return f;
}

RentSeries rentRun(Db& db, const QList<qint64>& officeIds, const QDate& from, const QDate& to, bool byArea, report::RunControl& run)
{
    RentSeries s;
    run.step(QStringLiteral("正在读取合同单元租金..."));
    const QList<RentRow> rows = rentRows(db, officeIds, from, to);
    run.step(QStringLiteral("正在统计平均租金..."));
    const qint64 first = from.toJulianDay(), last = to.toJulianDay();
    const qint64 n = last - first + 1;
    if (n < 1) return s;
    // Each row counts over one run of days per series: its figures are added on the
    // first day and taken off the day after the last.
    struct Delta {
        // Holds whole raw values, so what is added and later taken off cancels exactly, without a
        // floating-point remainder.
        qint64 area = 0, units = 0, areaRent = 0, monthly = 0;
    };
    // Index 0 is the theoretical series, 1 the actual. Slot n, past the last day, takes the
    // removals of rows that run to the end.
    std::vector<Delta> delta[2] = {std::vector<Delta>(size_t(n + 1)), std::vector<Delta>(size_t(n + 1))};
    const auto firstOf = [](const QDateTime& t) {
        const QDate d = firstDayFrom(t);
        return d.isValid() ? d.toJulianDay() : std::numeric_limits<qint64>::max();
    };
    const auto lastOf = [](const QDateTime& t) {
        return t.isValid() ? lastDayBefore(t).toJulianDay() : std::numeric_limits<qint64>::max();
    };
    for (const RentRow& r : rows) {
        // In a period of 1 to 31 March, a start on the 10th and an end at 00:00 on the 20th give
        // offsets 9 and 18, so the figures enter at 9 and leave at 19: ten days.
        const qint64 a = std::max({first, firstOf(r.contractStart), firstOf(r.set)});
        const qint64 rowLast = std::min(last, lastOf(r.end));
        const bool positive = r.area > Decimal(0);
        const Delta add{positive ? r.area.raw() : 0, positive ? 1 : 0, (r.area * r.unitRent).raw(), r.monthlyRent.raw()};
        for (int k = 0; k < 2; ++k) {
            const qint64 b = std::min(rowLast, lastOf(k == 1 ? r.contractStop : r.contractEnd));
            // A row without a day in this series is skipped, as b may lie before the period and
            // give a negative offset.
            if (a > b) continue;
            Delta& in = delta[k][size_t(a - first)];
            Delta& out = delta[k][size_t(b + 1 - first)];
            in.area += add.area, in.units += add.units, in.areaRent += add.areaRent, in.monthly += add.monthly;
            out.area -= add.area, out.units -= add.units, out.areaRent -= add.areaRent, out.monthly -= add.monthly;
        }
    }
    double letAreaSum = 0;
    s.theoretical.reserve(n);
    s.actual.reserve(n);
    for (int k = 0; k < 2; ++k) {
        Delta running;
        for (qint64 i = 0; i < n; ++i) {
            const Delta& d = delta[k][size_t(i)];
            running.area += d.area, running.units += d.units, running.areaRent += d.areaRent, running.monthly += d.monthly;
            RentFigures f;
            f.letArea = Decimal::fromRaw(running.area);
            f.letUnits = running.units;
            f.areaRentTotal = Decimal::fromRaw(running.areaRent);
            f.monthlyRentTotal = Decimal::fromRaw(running.monthly);
            (k == 0 ? s.theoretical : s.actual).append(float(f.value(byArea)));
            if (k == 1) letAreaSum += f.letArea.toDouble();
        }
    }
    // Days with nothing let count as 0: 100 let on 15 of 30 days averages 50. The early return
    // above ensures n is at least 1.
    s.letAreaAverage = letAreaSum / double(n);
    return s;
}

} // namespace reports
