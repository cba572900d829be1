#include "reports/occupancy.h"

#include <algorithm>
#include <limits>
#include <QHash>

#include "common/dateparse.h"
#include "common/reportframe.h"

namespace reports {

namespace {

constexpr qint64 kNever = std::numeric_limits<qint64>::max();
constexpr qint64 kOpen = std::numeric_limits<qint64>::max();

bool atMidnight(const QDateTime& t)
{
    return t.time() == QTime(0, 0);
}

// Julian day forms of the date rules: a start never reached is kNever, an open end kOpen.
qint64 firstJd(const QDateTime& start)
{
    const QDate d = firstDayFrom(start);
    return d.isValid() ? d.toJulianDay() : kNever;
}
qint64 lastBeforeJd(const QDateTime& end)
{
    const QDate d = lastDayBefore(end);
    return d.isValid() ? d.toJulianDay() : kOpen;
}
qint64 lastThroughJd(const QDateTime& end)
{
    const QDate d = lastDayThrough(end);
    return d.isValid() ? d.toJulianDay() : kOpen;
}

const QString kNotLettable = QStringLiteral("不可出租");

} // namespace

QDate firstDayFrom(const QDateTime& start)
{
    if (!start.isValid()) return QDate();
    return atMidnight(start) ? start.date() : start.date().addDays(1);
}

QDate lastDayBefore(const QDateTime& end)
{
    if (!end.isValid()) return QDate();
    return atMidnight(end) ? end.date().addDays(-1) : end.date();
}

QDate lastDayThrough(const QDateTime& end)
{
    if (!end.isValid()) return QDate();
    return atMidnight(end) ? end.date() : end.date().addDays(1);
}

double OccupancyFigures::rate(bool byArea) const
{
    if (countedArea.isZero() || countedUnits == 0) return 0.0;
    if (byArea) return letArea.toDouble() / countedArea.toDouble();
    return double(letUnits) / double(countedUnits);
}

double OccupancySeries::averageActual() const
{
    double s = 0;
    for (float v : actual) s += v;
    return actual.isEmpty() ? 0.0 : s / double(actual.size());
}

double OccupancySeries::averageTheoretical() const
{
    double s = 0;
    for (float v : theoretical) s += v;
    return theoretical.isEmpty() ? 0.0 : s / double(theoretical.size());
}

StatisticsRefusal statisticsRefusal(const QString& startText, const QString& endText, const QStringList& offices)
{
    const QDate from = parseUserDate(startText);
    if (!from.isValid()) return {QStringLiteral("起始日期非法"), 0, false};
    const QDate to = parseUserDate(endText);
    if (!to.isValid()) return {QStringLiteral("截止日期非法"), 1, false};
    if (from > to) return {QStringLiteral("起始日期大于截止日期！"), -1, false};
    if (offices.isEmpty()) return {QStringLiteral("未选择任何区域,请至少选择一个区域"), -1, true};
    if (from.daysTo(to) + 1 <= 1) return {QStringLiteral("日期不能为一天"), -1, false};
    return {};
}

OccupancySweep::OccupancySweep(const boarddata::PeriodInput& in)
{
    QHash<qint64, QList<int>> unitsById; // a unit id may come twice only through bad data; keep each row
    m_units.reserve(in.units.size());
    for (const auto& u : in.units) {
        Unit x{u.rec.id, u.rec.area.raw(), firstJd(u.start), lastBeforeJd(u.end), {}, {}};
        unitsById[u.rec.id].append(int(m_units.size()));
        m_units.append(std::move(x));
    }
    for (const auto& s : in.states) {
        const auto it = unitsById.constFind(s.rec.unitId);
        if (it == unitsById.cend()) continue;
        const qint64 from = firstJd(s.set);
        if (from == kNever) continue;
        const int kept = s.hasState && s.rec.state != kNotLettable ? 1 : 0;
        for (int ui : *it) m_units[ui].states.append({from, kept});
    }
    for (auto& u : m_units) std::sort(u.states.begin(), u.states.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    m_links.reserve(in.links.size());
    for (const auto& l : in.links) {
        const auto it = unitsById.constFind(l.rec.unitId);
        if (it == unitsById.cend()) continue;
        Link x{std::max(firstJd(l.start), firstJd(l.contractStart)), lastThroughJd(l.end), lastThroughJd(l.contractEnd),
               lastThroughJd(l.contractStop)};
        if (x.first == kNever) continue;
        const int li = int(m_links.size());
        m_links.append(x);
        for (int ui : *it) m_units[ui].links.append(li);
    }
}

OccupancyFigures OccupancySweep::figuresOn(const QDate& d, bool actual) const
{
    const qint64 day = d.toJulianDay();
    qint64 countedArea = 0, letArea = 0;
    OccupancyFigures f;
    for (const Unit& u : m_units) {
        if (u.first > day || u.last < day || u.states.isEmpty()) continue;
        // The rows set on the latest day on or before D.
        auto end = std::upper_bound(u.states.cbegin(), u.states.cend(), day, [](qint64 v, const auto& s) { return v < s.first; });
        if (end == u.states.cbegin()) continue;
        const qint64 latest = (end - 1)->first;
        qint64 keptRows = 0;
        for (auto it = end; it != u.states.cbegin();) {
            --it;
            if (it->first != latest) break;
            keptRows += it->second;
        }
        if (keptRows == 0) continue;
        qint64 live = 0;
        for (int li : u.links) {
            const Link& l = m_links.at(li);
            const qint64 contractLast = actual ? l.lastStop : l.lastAgreed;
            if (l.first <= day && l.lastLink >= day && contractLast >= day) ++live;
        }
        const qint64 rows = keptRows * std::max<qint64>(live, 1);
        const qint64 letRows = keptRows * live;
        countedArea += u.areaRaw * rows;
        letArea += u.areaRaw * letRows;
        f.countedUnits += rows;
        f.letUnits += letRows;
    }
    f.countedArea = Decimal::fromRaw(countedArea);
    f.letArea = Decimal::fromRaw(letArea);
    return f;
}

OccupancySeries occupancyRun(Db& db, const QStringList& offices, const QDate& from, const QDate& to, bool byArea,
                             report::RunControl& run)
{
    OccupancySeries s;
    s.from = from;
    s.to = to;
    run.step(QStringLiteral("正在读取单元、出租状态和合同单元..."));
    const OccupancySweep sweep(boarddata::loadPeriod(db, offices, from, to));
    const qint64 n = from.daysTo(to) + 1;
    s.theoretical.reserve(n);
    s.actual.reserve(n);
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        run.step(QStringLiteral("正在统计 %1").arg(d.toString(QStringLiteral("yyyy-MM-dd"))));
        s.theoretical.append(float(sweep.figuresOn(d, false).rate(byArea)));
        s.actual.append(float(sweep.figuresOn(d, true).rate(byArea)));
    }
    return s;
}

} // namespace reports
