/*
 * Turns the units, letting states and contract links of a period into day numbers and works out,
 * for each day, how much of the counted stock is let. occupancyRun reads the data once, builds an
 * OccupancySweep from it and asks that for two series, one by agreed contract ends and one by
 * actual ends. The rule for a single unit on a single day sits in unitOn, which both figuresOn and
 * figuresOver call, so the one-day and whole-period figures follow the same rule. The date helpers
 * hide times of day, so the sweep compares plain integers. statisticsRefusal checks the typed
 * conditions and is separate from the run.
 */
#include "reports/occupancy.h"

#include <algorithm>
#include <array>
#include <vector>
#include <limits>
#include <QHash>

#include "common/dateparse.h"
#include "common/reportframe.h"

namespace reports {

namespace {

// The same largest value serves both meanings: a start at it lies after every real day, an end at
// it is never passed, so plain comparisons need no special case. Nothing may be added to it, as
// that would overflow.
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

// A start on the 1st at 00:00 holds from the 1st; at 00:01 it holds from the 2nd.
QDate firstDayFrom(const QDateTime& start)
{
    if (!start.isValid()) return QDate();
    return atMidnight(start) ? start.date() : start.date().addDays(1);
}

// An end on the 10th at 00:00 gives the 9th; at 08:00 it gives the 10th, since that day had
// already begun.
QDate lastDayBefore(const QDateTime& end)
{
    if (!end.isValid()) return QDate();
    return atMidnight(end) ? end.date().addDays(-1) : end.date();
}

// One day later than lastDayBefore: an end on the 10th at 00:00 gives the 10th, at 08:00 the 11th.
QDate lastDayThrough(const QDateTime& end)
{
    if (!end.isValid()) return QDate();
    return atMidnight(end) ? end.date() : end.date().addDays(1);
}

// The zero test covers both figures whichever way is asked for, so units whose areas sum to zero
// give 0 by number too.
double OccupancyFigures::rate(bool byArea) const
{
    if (countedArea.isZero() || countedUnits == 0) return 0.0;
    if (byArea) return letArea.toDouble() / countedArea.toDouble();
    return double(letUnits) / double(countedUnits);
}

// The plain mean of the daily rates: each day weighs the same, however much area was counted on
// it.
double OccupancySeries::averageActual() const
{
    double s = 0;
    for (float v : actual) s += v;
    return actual.isEmpty() ? 0.0 : s / double(actual.size());
}

StatisticsRefusal statisticsRefusal(const QString& startText, const QString& endText, const QStringList& offices)
{
    const QDate from = parseUserDate(startText);
    if (!from.isValid()) return {QStringLiteral("起始日期非法"), 0, false};
    const QDate to = parseUserDate(endText);
    if (!to.isValid()) return {QStringLiteral("截止日期非法"), 1, false};
    if (from > to) return {QStringLiteral("起始日期大于截止日期！"), -1, false};
    if (offices.isEmpty()) return {QStringLiteral("未选择任何区域,请至少选择一个区域"), -1, true};
    // Reversed dates have already returned, so this catches equal dates only: the 1st to the 1st
    // is 1 day and refused, the 1st to the 2nd is 2 and passes.
    if (from.daysTo(to) + 1 <= 1) return {QStringLiteral("日期不能为一天"), -1, false};
    return {};
}

// States and links find their units by id, and those of an id not among the units are dropped.
// When an id occurs twice, each of its rows gets all the states and links.
OccupancySweep::OccupancySweep(const property::boarddata::PeriodInput& in)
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
        // A missing or unlettable state is stored with 0 rather than skipped, because it must
        // still replace an earlier counted state from its day on.
        const int kept = s.hasState && s.rec.state != kNotLettable ? 1 : 0;
        // Milliseconds on one scale, so two states set on the same day still sort by their time.
        const qint64 moment = s.set.date().toJulianDay() * 86400000 + s.set.time().msecsSinceStartOfDay();
        for (int ui : *it) m_units[ui].states.append({from, moment, kept});
    }
    // By moment, so by the day each takes effect too.
    for (auto& u : m_units)
        std::stable_sort(u.states.begin(), u.states.end(), [](const auto& a, const auto& b) { return a.moment < b.moment; });
    m_links.reserve(in.links.size());
    for (const auto& l : in.links) {
        const auto it = unitsById.constFind(l.rec.unitId);
        if (it == unitsById.cend()) continue;
        // A link runs from the later of its own start and its contract's start. If either is
        // missing the maximum is kNever and the link is dropped below; a missing end leaves that
        // side open.
        Link x{std::max(firstJd(l.start), firstJd(l.contractStart)), lastThroughJd(l.end), lastThroughJd(l.contractEnd),
               lastThroughJd(l.contractStop)};
        if (x.first == kNever) continue;
        const int li = int(m_links.size());
        m_links.append(x);
        for (int ui : *it) m_units[ui].links.append(li);
    }
}

void OccupancySweep::unitOn(const Unit& u, qint64 day, bool actual, qint64& rows, qint64& letRows) const
{
    rows = letRows = 0;
    if (u.first > day || u.last < day || u.states.isEmpty()) return;
    // The rows set at the latest moment on or before D's start (two rows set that same
    // moment both count; an earlier one of the same day does not).
    auto end = std::upper_bound(u.states.cbegin(), u.states.cend(), day, [](qint64 v, const auto& s) { return v < s.first; });
    if (end == u.states.cbegin()) return;
    const qint64 latest = (end - 1)->moment;
    qint64 keptRows = 0;
    for (auto it = end; it != u.states.cbegin();) {
        --it;
        // States set on the 3rd at 08:00 and 15:00 both take effect on the 4th, but only the 15:00
        // one is counted then.
        if (it->moment != latest) break;
        keptRows += it->kept;
    }
    // When the latest state is not a counted one, the unit leaves both figures, even if a link is
    // live.
    if (keptRows == 0) return;
    qint64 live = 0;
    for (int li : u.links) {
        const Link& l = m_links.at(li);
        const qint64 contractLast = actual ? l.lastStop : l.lastAgreed;
        if (l.first <= day && l.lastLink >= day && contractLast >= day) ++live;
    }
    // An unlet unit still counts once. With one counted state row and two live links both results
    // are 2, so the unit weighs double in both figures and let never exceeds counted.
    rows = keptRows * std::max<qint64>(live, 1);
    letRows = keptRows * live;
}

OccupancyFigures OccupancySweep::figuresOn(const QDate& d, bool actual) const
{
    const qint64 day = d.toJulianDay();
    qint64 countedArea = 0, letArea = 0;
    OccupancyFigures f;
    for (const Unit& u : m_units) {
        qint64 rows = 0, letRows = 0;
        unitOn(u, day, actual, rows, letRows);
        countedArea += u.areaRaw * rows;
        letArea += u.areaRaw * letRows;
        f.countedUnits += rows;
        f.letUnits += letRows;
    }
    f.countedArea = Decimal::fromRaw(countedArea);
    f.letArea = Decimal::fromRaw(letArea);
    return f;
}

// Each stretch of unchanged days is entered as an addition at its start and a subtraction just
// after its end; a running sum then gives every day. The cost follows the number of changes, not
// units times days.
QList<OccupancyFigures> OccupancySweep::figuresOver(const QDate& from, const QDate& to, bool actual) const
{
    const qint64 first = from.toJulianDay(), last = to.toJulianDay();
    const qint64 n = last - first + 1;
    QList<OccupancyFigures> out;
    if (n < 1) return out;
    // Changes by day (index n is past the end): counted area, let area, rows, let rows.
    std::vector<std::array<qint64, 4>> delta(size_t(n + 1), {0, 0, 0, 0});
    std::vector<qint64> breaks;
    for (const Unit& u : m_units) {
        // Clipping to the period also keeps b finite when the unit has no end, so b + 1 below
        // cannot overflow.
        const qint64 a = std::max(first, u.first), b = std::min(last, u.last);
        if (a > b) continue;
        breaks.clear();
        breaks.push_back(a);
        // Changes on or before a are already seen when the unit is evaluated at a, and those after
        // b do not matter.
        const auto at = [&](qint64 d) {
            if (d > a && d <= b) breaks.push_back(d);
        };
        for (const auto& st : u.states) at(st.first);
        for (int li : u.links) {
            const Link& l = m_links.at(li);
            at(l.first);
            // The last day still counts, so the change falls on the day after. An open end has
            // none, and adding 1 to it would overflow.
            if (l.lastLink != kOpen) at(l.lastLink + 1);
            const qint64 contractLast = actual ? l.lastStop : l.lastAgreed;
            if (contractLast != kOpen) at(contractLast + 1);
        }
        std::sort(breaks.begin(), breaks.end());
        breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
        for (size_t i = 0; i < breaks.size(); ++i) {
            qint64 rows = 0, letRows = 0;
            unitOn(u, breaks[i], actual, rows, letRows);
            if (rows == 0) continue;
            const size_t from0 = size_t(breaks[i] - first);
            // With first = 100 and breaks at 103 and 106, the figures are added at index 3 and
            // taken off at index 6, so they hold for days 103 to 105. The last stretch ends at b +
            // 1, at most index n.
            const size_t to0 = size_t((i + 1 < breaks.size() ? breaks[i + 1] : b + 1) - first);
            const std::array<qint64, 4> add{u.areaRaw * rows, u.areaRaw * letRows, rows, letRows};
            for (int k = 0; k < 4; ++k) {
                delta[from0][k] += add[k];
                delta[to0][k] -= add[k];
            }
        }
    }
    out.reserve(n);
    std::array<qint64, 4> running{0, 0, 0, 0};
    for (qint64 i = 0; i < n; ++i) {
        for (int k = 0; k < 4; ++k) running[k] += delta[size_t(i)][k];
        OccupancyFigures f;
        f.countedArea = Decimal::fromRaw(running[0]);
        f.letArea = Decimal::fromRaw(running[1]);
        f.countedUnits = running[2];
        f.letUnits = running[3];
        out.append(f);
    }
    return out;
}

// Index i of both series is the day from + i. run.step is called before the read and before each
// of the two passes.
OccupancySeries occupancyRun(Db& db, const QStringList& offices, const QDate& from, const QDate& to, bool byArea,
                             report::RunControl& run)
{
    OccupancySeries s;
    s.from = from;
    s.to = to;
    run.step(QStringLiteral("正在读取单元、出租状态和合同单元..."));
    const OccupancySweep sweep(property::boarddata::loadPeriod(db, offices, from, to));
    const qint64 n = from.daysTo(to) + 1;
    s.theoretical.reserve(n);
    s.actual.reserve(n);
    run.step(QStringLiteral("正在统计理论出租率..."));
    for (const OccupancyFigures& f : sweep.figuresOver(from, to, false)) s.theoretical.append(float(f.rate(byArea)));
    run.step(QStringLiteral("正在统计实际出租率..."));
    for (const OccupancyFigures& f : sweep.figuresOver(from, to, true)) s.actual.append(float(f.rate(byArea)));
    return s;
}

} // namespace reports
