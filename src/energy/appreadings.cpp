#include "energy/appreadings.h"

#include <QHash>
#include <QSet>
#include <utility>

#include "common/blob.h"
#include "common/db.h"
#include "common/schema.h"
#include "common/text.h"
#include "energy/meterrules.h"
#include "energy/readingrules.h"
#include "energy/readings.h"
#include "property/buildings.h"

namespace energy {

bool withinDifference(const Decimal& p, const Decimal& reference, const Decimal& ratePercent)
{
    if (reference.isZero()) return true;
    const Decimal t = (p - reference).abs() * ratePercent / Decimal(100);
    return reference - t <= p && p <= reference + t;
}

AppChecks appChecks(const QString& consumption, const QString& lastYear, const QString& average, const QString& rate)
{
    const Decimal p = leadingNumber(consumption);
    const Decimal r = leadingNumber(rate);
    return {withinDifference(p, leadingNumber(lastYear), r), withinDifference(p, leadingNumber(average), r)};
}

QString appConsumption(const QString& reading, const QString& last, const QString& multiplier)
{
    return ((leadingNumber(reading) - leadingNumber(last)) * leadingNumber(multiplier)).toString(1);
}

QString appAverage(const Decimal& sum)
{
    return (sum / Decimal(12)).toString(1);
}

QList<bool> secondReadings(const QList<std::pair<QString, QString>>& meterAndMonth)
{
    QHash<std::pair<QString, QString>, int> seen;
    for (const auto& key : meterAndMonth) ++seen[key];
    QList<bool> marked;
    marked.reserve(meterAndMonth.size());
    for (const auto& key : meterAndMonth) marked << (seen.value(key) > 1);
    return marked;
}

bool appRowAccepted(const QString& consumption, bool normal, bool confirmed)
{
    return !leadingNumber(consumption).isZero() && (normal || confirmed);
}

namespace {

// The month's bounds as reading times: [first day, first day of the next month).
std::pair<QDateTime, QDateTime> appMonthBounds(const QString& month)
{
    const QDate first(month.left(4).toInt(), month.mid(4, 2).toInt(), 1);
    return {QDateTime(first, QTime(0, 0)), QDateTime(first.addMonths(1), QTime(0, 0))};
}

QString appNumberText(const QVariant& v, int places)
{
    return v.isNull() ? QString() : Decimal::fromVariant(v).toString(places);
}

Decimal appDecimal(const QVariant& v)
{
    return v.isNull() ? Decimal() : Decimal::fromVariant(v);
}

// The history of the review's meters: per key the previous reading (and its price),
// the consumption of the same month last year and the sum of the twelve months before.
struct AppHistory {
    QString last;
    QString lastMonth;
    Decimal lastPrice;
    bool hasLast = false;
    Decimal lastYear;
    bool hasLastYear = false; // a reading of the same month last year
    Decimal sum;
    bool hasSum = false;
};

// The latest month's reading of a group as "YYYYMM:reading" (and ":price"): months are
// fixed-width text, so the greatest text is the latest month.
const QString kAppLatestReading = S("年月 || ':' || COALESCE(CAST(本月抄见数 AS VARCHAR(40)), '')");
const QString kAppLatestReadingAndPrice =
    S("年月 || ':' || COALESCE(CAST(本月抄见数 AS VARCHAR(40)), '') || ':' || COALESCE(CAST(单价 AS VARCHAR(40)), '')");

// 12 months back and 1 month back.
std::pair<QString, QString> appWindow(const QString& month)
{
    return {stepMonth(month, -12).value_or(month), stepMonth(month, -1).value_or(month)};
}

// The meter's name from the register, when it has a row there.
void nameMeter(AppLine& l, const QVariant& name, bool stopped)
{
    if (!name.isNull()) l.meterName = name.toString();
    l.meterStopped = stopped;
}

// The line's figures from the record and the history; the checks from the figures as shown.
void fillAppFigures(AppLine& l, const AppHistory& h, const QVariant& rate)
{
    const AppReadingRow& r = l.record;
    l.multiplier = plainNumber(r.multiplier);
    l.date = r.readingTime.isValid() ? isoDateText(r.readingTime.date()) : QString();
    l.rate = appNumberText(rate, 2);
    if (!r.unreadable.isEmpty()) {
        // Listed as stored, with no figures: no comparison passes, never normal.
        l.reading = r.reading;
        l.last = h.hasLast ? leadingNumber(r.last).toString(1) : QString();
        l.lastYear = h.hasLastYear ? h.lastYear.toString(1) : S("0");
        l.average = h.hasSum ? appAverage(h.sum) : QString();
        return;
    }
    l.reading = r.reading.isEmpty() ? QString() : leadingNumber(r.reading).toString(1);
    l.last = h.hasLast ? leadingNumber(r.last).toString(1) : QString();
    l.consumption = appConsumption(l.reading, l.last, l.multiplier);
    l.lastYear = h.hasLastYear ? h.lastYear.toString(1) : S("0");
    l.average = h.hasSum ? appAverage(h.sum) : QString();
    const AppChecks checks = appChecks(l.consumption, l.lastYear, l.average, l.rate);
    l.sameOk = checks.same;
    l.averageOk = checks.average;
    // A negative reading is never a normal one, with or without history to compare with.
    l.normal = !leadingNumber(r.reading).isNegative() && checks.average;
}

// Marks the second readings: 重复抄表 and, of a tenant meter, not normal.
void markSecondReadings(QList<AppLine>& lines, bool tenant)
{
    if (lines.size() < 2) return;
    QList<std::pair<QString, QString>> keys;
    keys.reserve(lines.size());
    for (const AppLine& l : lines) keys << std::pair{l.record.meter, l.date.left(7)};
    const QList<bool> twice = secondReadings(keys);
    for (int i = 0; i < lines.size(); ++i) {
        if (!twice.at(i)) continue;
        lines[i].duplicate = true;
        if (tenant) lines[i].normal = false;
    }
}

const char* const kAppReadingColumns = "a.ID, a.抄表日期, a.抄见数, a.抄表人, CASE WHEN a.图片 IS NULL THEN 0 ELSE LENGTH(a.图片) END";

void readAppColumns(const QSqlQuery& q, int from, AppReadingRow& r)
{
    r.appId = q.value(from).toLongLong();
    r.readingTime = q.value(from + 1).isNull() ? QDateTime() : toDateTime(q.value(from + 1));
    if (!q.value(from + 2).isNull()) {
        try {
            r.reading = plainNumber(Decimal::fromVariant(q.value(from + 2)));
        } catch (const DecimalOverflow& e) {
            // The app stores what it is given: this reading alone cannot be imported.
            QString value = e.value();
            if (value.contains(QLatin1Char('.'))) {
                while (value.endsWith(QLatin1Char('0'))) value.chop(1);
                if (value.endsWith(QLatin1Char('.'))) value.chop(1);
            }
            r.reading = value;
            r.unreadable = S("抄见数%1超出可以保存的范围，不能导入").arg(value);
        }
    }
    r.reader = nullableText(q.value(from + 3));
    r.hasPhoto = q.value(from + 4).toLongLong() > 0;
}

} // namespace

AppWindowRead appWindowReadOf(const Dialect& d)
{
    return d.bareColumnsOfOnlyMax() ? AppWindowRead::BareColumns : AppWindowRead::Keyed;
}

QList<AppLine> tenantAppLines(Db& db, const AppQuery& query)
{
    return tenantAppLines(db, query, appWindowReadOf(db.dialect()));
}

QList<AppLine> otherAppLines(Db& db, const AppQuery& query)
{
    return otherAppLines(db, query, appWindowReadOf(db.dialect()));
}

QList<AppLine> tenantAppLines(Db& db, const AppQuery& query, AppWindowRead how)
{
    if (!isMonthText(query.month)) return {};
    const auto [from, to] = appMonthBounds(query.month);
    const Dialect& d = db.dialect();
    QVariantList binds{query.office, query.office, from, to, query.office, query.kind};
    binds << linkMonthBinds(query.month);
    QSqlQuery q = db.exec(
        S("SELECT k.设置ID, k.表具编号, m.器具名称, k.终止日期, p.属性, %1, s.室, c.对方单位, k.合同编号, k.项目ID, k.附加费项目ID, k.倍率, "
          "k.固定单价, k.固定补贴金额, k.附加费费率, r.差异率, %2 "
          "FROM 单元表具设置 k JOIN 表具属性设置 p ON p.编号 = k.表具属性编号 AND p.业户表 = 1 "
          "JOIN 室表 s ON s.S_ID = k.单元ID JOIN 楼表 l ON l.L_ID = s.L_ID AND l.管理处 = ? "
          "JOIN 合同信息 c ON c.合同编号 = k.合同编号 AND EXISTS (SELECT 1 FROM 合同单元信息 u WHERE u.单元ID = k.单元ID AND u.合同ID = c.ID) "
          "JOIN 电表设置 m ON m.电表编号 = k.表具编号 "
          "JOIN 能耗APP抄见数 a ON a.管理处ID = ? AND a.表具种类 = k.表具种类 AND a.表具编号 = k.表具编号 AND a.抄表日期 >= ? AND a.抄表日期 < ? "
          "AND a.核对日期 IS NULL "
          "LEFT JOIN 能耗差异率设置 r ON r.管理处ID = ? AND r.表具种类 = k.表具种类 "
          "WHERE k.表具种类 = ? AND %3 AND EXISTS (SELECT 1 FROM SetupSFXM f WHERE f.DH = k.项目ID) "
          "ORDER BY LENGTH(s.室), s.室, k.合同编号, a.抄表日期, a.ID")
            .arg(buildingAddressSql(S("l")), S(kAppReadingColumns), linkCountsInSql(d, S("k"))),
        binds);
    struct Found {
        AppLine line;
        QVariant rate;
    };
    QList<Found> found;
    while (q.next()) {
        Found f;
        AppReadingRow& r = f.line.record;
        r.linkId = q.value(0).toLongLong();
        r.meter = q.value(1).toString();
        r.contract = nullableText(q.value(8));
        r.item = nullableText(q.value(9));
        r.surchargeItem = nullableText(q.value(10));
        r.multiplier = appDecimal(q.value(11));
        r.price = Decimal::fromText(appNumberText(q.value(12), 2));
        r.subsidy = appDecimal(q.value(13));
        r.surchargeRate = appDecimal(q.value(14));
        r.kind = query.kind;
        r.office = query.office;
        r.month = query.month;
        f.rate = q.value(15);
        readAppColumns(q, 16, r);
        nameMeter(f.line, q.value(2), !q.value(3).isNull());
        f.line.attribute = nullableText(q.value(4));
        f.line.address = nullableText(q.value(5)) + nullableText(q.value(6));
        f.line.tenant = nullableText(q.value(7));
        found << f;
    }
    q.finish();
    if (found.isEmpty()) return {};

    // The links' history: the previous reading (latest month before), then the
    // twelve months before with the same month of last year, by link and meter.
    QHash<qint64, AppHistory> byLink;
    QList<qint64> linkIds;
    QStringList meters;
    linkIds.reserve(found.size());
    meters.reserve(found.size());
    for (const Found& f : found) {
        linkIds << f.line.record.linkId;
        meters << f.line.record.meter;
    }
    // The twelve months before, by link and meter: count, sum, last year's consumption and
    // the latest month's reading (the previous reading when the link has any in the window),
    // taken from the greatest "YYYYMM:reading" text.
    const auto [first, lastMonth] = appWindow(query.month);
    struct WindowGroup {
        QVariant link;
        QString meter;
        bool counted = false;
        Decimal sum;
        QVariant lastYear;
        bool hasLatest = false;
        QString latestMonth, latestReading;
    };
    const auto readWindow = [&](const QStringList& of) {
        QList<WindowGroup> groups;
        QSqlQuery w = db.exec(S("SELECT 设置ID, 表具编号, COUNT(*), SUM(耗量), MAX(CASE WHEN 年月 = ? THEN 耗量 END), MAX(%1) FROM 单元抄表信息 "
                                "WHERE %2 AND 年月 >= ? AND 年月 <= ? AND 管理处 = ? AND 表具种类 = ? GROUP BY 设置ID, 表具编号")
                                  .arg(kAppLatestReading, d.inTextList(S("表具编号"))),
                              {first, d.textListParam(of), first, lastMonth, query.office, query.kind});
        while (w.next()) {
            WindowGroup g{w.value(0), w.value(1).toString(), w.value(2).toLongLong() > 0, appDecimal(w.value(3)), w.value(4), false, {}, {}};
            const QStringList latest = nullableText(w.value(5)).split(QLatin1Char(':'));
            if (latest.size() >= 2) {
                g.hasLatest = true;
                g.latestMonth = latest.at(0);
                g.latestReading = latest.at(1);
            }
            groups << g;
        }
        return groups;
    };
    // The groups in whichever order they come: the sum by link and meter; a link's latest
    // month (a link has one row a month, so no two of its groups share their latest); last
    // year's consumption of a meter from its first group by link that has one (rows
    // without a link first), as the grouping by link and meter gives them in its order.
    QHash<std::pair<qint64, QString>, std::pair<Decimal, bool>> sums;
    struct LastYear {
        bool linked = false;
        qint64 link = 0;
        Decimal value;
    };
    QHash<QString, LastYear> lastYearOf;
    const auto take = [&](const WindowGroup& g) {
        const bool linked = !g.link.isNull();
        const qint64 link = linked ? g.link.toLongLong() : 0;
        if (linked) {
            sums.insert({link, g.meter}, {g.sum, g.counted});
            AppHistory& h = byLink[link];
            if (g.hasLatest && (!h.hasLast || g.latestMonth > h.lastMonth)) {
                h.hasLast = true;
                h.lastMonth = g.latestMonth;
                h.last = g.latestReading.isEmpty() ? QString() : Decimal::fromText(g.latestReading).toString(3);
            }
        }
        if (g.lastYear.isNull()) return;
        const auto held = lastYearOf.constFind(g.meter);
        if (held == lastYearOf.cend() || std::pair(linked, link) < std::pair(held->linked, held->link))
            lastYearOf.insert(g.meter, LastYear{linked, link, appDecimal(g.lastYear)});
    };
    if (how == AppWindowRead::Keyed || !d.bareColumnsOfOnlyMax()) {
        for (const WindowGroup& g : readWindow(meters)) take(g);
    } else {
        // SQLite groups the window by meter, in the order its index of meter and month gives
        // the rows, so that no group waits for a sort of every row. A meter whose rows are of
        // one link, or all without one, is the one group of that link and meter. SQLite gives
        // the bare columns of a group the row holding its only MAX (the latest month), so the
        // window is read once without a text key per row. Such a group holds one row a month
        // (the unique keys of a link and month, and of a meter and month without a link), so
        // that row is the one the key picks, unless a month of the group is not six characters
        // (a shorter one, followed by the colon, can sort above a later month); last year's
        // month read by SUM is its one consumption. A meter whose rows are of several links, or
        // of a link and none, and one with such a month are read again by link and meter with
        // the key.
        QSqlQuery w = db.exec(S("SELECT 表具编号, 设置ID, COUNT(*), COUNT(设置ID), COUNT(DISTINCT 设置ID), SUM(耗量), "
                                "SUM(CASE WHEN 年月 = ? THEN 耗量 END), COUNT(CASE WHEN LENGTH(年月) <> 6 THEN 1 END), MAX(年月), "
                                "CAST(本月抄见数 AS VARCHAR(40)) FROM 单元抄表信息 "
                                "WHERE %1 AND 年月 >= ? AND 年月 <= ? AND 管理处 = ? AND 表具种类 = ? GROUP BY 表具编号")
                                  .arg(d.inTextList(S("表具编号"))),
                              {first, d.textListParam(meters), first, lastMonth, query.office, query.kind});
        QStringList againMeters;
        while (w.next()) {
            const QString meter = w.value(0).toString();
            const qint64 rows = w.value(2).toLongLong();
            const qint64 linkedRows = w.value(3).toLongLong();
            const bool oneGroup = linkedRows == 0 || (linkedRows == rows && w.value(4).toLongLong() == 1);
            if (!oneGroup || w.value(7).toLongLong() > 0) {
                againMeters << meter;
                continue;
            }
            take(WindowGroup{linkedRows == 0 ? QVariant() : w.value(1), meter, rows > 0, appDecimal(w.value(5)), w.value(6), true,
                             w.value(8).toString(), nullableText(w.value(9))});
        }
        w.finish();
        if (!againMeters.isEmpty())
            for (const WindowGroup& g : readWindow(againMeters)) take(g);
    }
    // Links without a reading in the window: their latest reading before it.
    QList<qint64> older;
    for (qint64 link : linkIds)
        if (!byLink.value(link).hasLast) older << link;
    if (!older.isEmpty()) {
        QSqlQuery p = db.exec(S("SELECT h.设置ID, h.本月抄见数 FROM 单元抄表信息 h JOIN (SELECT 设置ID, MAX(年月) AS 月 FROM 单元抄表信息 "
                                "WHERE %1 AND 年月 < ? GROUP BY 设置ID) x ON x.设置ID = h.设置ID AND x.月 = h.年月")
                                  .arg(d.inIdList(S("设置ID"))),
                              {d.idListParam(older), query.month});
        while (p.next()) {
            AppHistory& h = byLink[p.value(0).toLongLong()];
            if (h.hasLast) continue;
            h.hasLast = true;
            h.last = appNumberText(p.value(1), 3);
        }
    }

    QList<AppLine> lines;
    lines.reserve(found.size());
    for (Found& f : found) {
        AppReadingRow& r = f.line.record;
        AppHistory h = byLink.value(r.linkId);
        r.last = h.hasLast ? h.last : QString();
        const auto sum = sums.value({r.linkId, r.meter});
        h.sum = sum.first;
        h.hasSum = sum.second;
        h.lastYear = lastYearOf.value(r.meter).value;
        h.hasLastYear = lastYearOf.contains(r.meter);
        fillAppFigures(f.line, h, f.rate);
        lines << std::move(f.line);
    }
    markSecondReadings(lines, true);
    return lines;
}

QList<AppLine> otherAppLines(Db& db, const AppQuery& query, AppWindowRead how)
{
    if (!isMonthText(query.month)) return {};
    const auto [from, to] = appMonthBounds(query.month);
    const Dialect& d = db.dialect();
    QSqlQuery q = db.exec(
        S("SELECT m.电表编号, m.器具名称, m.停用日期, p.属性, m.倍率, r.差异率, %1 "
          "FROM 电表设置 m JOIN 能耗APP抄见数 a ON a.管理处ID = m.管理处 AND a.表具编号 = m.电表编号 AND a.抄表日期 >= ? AND a.抄表日期 < ? "
          "AND a.核对日期 IS NULL "
          "LEFT JOIN 表具属性设置 p ON p.编号 = m.属性 "
          "LEFT JOIN 能耗差异率设置 r ON r.管理处ID = m.管理处 AND r.表具种类 = m.种类 "
          "WHERE m.种类 = ? AND m.管理处 = ? AND (m.安装日期 IS NULL OR %2 <= ?) "
          "AND (p.业户表 = 0 OR EXISTS (SELECT 1 FROM 电表设置 s WHERE s.对应总表 = m.电表编号)) "
          "ORDER BY m.电表编号, a.抄表日期, a.ID")
            .arg(S(kAppReadingColumns), d.monthKey(S("m.安装日期"))),
        {from, to, query.kind, query.office, query.month});
    struct Found {
        AppLine line;
        QVariant rate;
    };
    QList<Found> found;
    while (q.next()) {
        Found f;
        AppReadingRow& r = f.line.record;
        r.meter = q.value(0).toString();
        r.multiplier = appDecimal(q.value(4));
        r.kind = query.kind;
        r.office = query.office;
        r.month = query.month;
        f.rate = q.value(5);
        readAppColumns(q, 6, r);
        nameMeter(f.line, q.value(1), !q.value(2).isNull());
        f.line.attribute = nullableText(q.value(3));
        found << f;
    }
    q.finish();
    if (found.isEmpty()) return {};

    // The meters' history, whichever link a reading belongs to.
    QHash<QString, AppHistory> byMeter;
    QStringList meters;
    meters.reserve(found.size());
    for (const Found& f : found) meters << f.line.record.meter;
    const auto [first, lastMonth] = appWindow(query.month);
    // The window's figures of the meters given, their latest month's reading and price taken
    // from the greatest "YYYYMM:reading:price" text.
    const auto readWindow = [&](const QStringList& of) {
        QSqlQuery w = db.exec(S("SELECT 表具编号, COUNT(*), SUM(耗量), MAX(CASE WHEN 年月 = ? THEN 耗量 END), MAX(%1) FROM 单元抄表信息 "
                                "WHERE %2 AND 年月 >= ? AND 年月 <= ? AND 管理处 = ? AND 表具种类 = ? GROUP BY 表具编号")
                                  .arg(kAppLatestReadingAndPrice, d.inTextList(S("表具编号"))),
                              {first, d.textListParam(of), first, lastMonth, query.office, query.kind});
        while (w.next()) {
            AppHistory& h = byMeter[w.value(0).toString()];
            h = AppHistory{};
            h.hasSum = w.value(1).toLongLong() > 0;
            h.sum = appDecimal(w.value(2));
            h.lastYear = appDecimal(w.value(3));
            h.hasLastYear = !w.value(3).isNull();
            const QStringList latest = nullableText(w.value(4)).split(QLatin1Char(':'));
            if (latest.size() >= 3) {
                h.hasLast = true;
                h.last = latest.at(1).isEmpty() ? QString() : Decimal::fromText(latest.at(1)).toString(3);
                h.lastPrice = latest.at(2).isEmpty() ? Decimal() : Decimal::fromText(Decimal::fromText(latest.at(2)).toString(2));
            }
        }
    };
    if (how == AppWindowRead::Keyed || !d.bareColumnsOfOnlyMax()) {
        readWindow(meters);
    } else {
        // SQLite gives the bare columns of a group the row holding its only MAX (the latest
        // month), so the window is read once without a text key per row. That row is the
        // one the key picks when the latest month is last month with a single row in it;
        // last year's month read by SUM equals its MAX with at most one consumption in it.
        // Any other meter (an older latest month, or several rows in a month that counts)
        // is read again by the key.
        QSqlQuery w = db.exec(S("SELECT 表具编号, COUNT(*), SUM(耗量), SUM(CASE WHEN 年月 = ? THEN 耗量 END), "
                                "COUNT(CASE WHEN 年月 = ? THEN 耗量 END), SUM(CASE WHEN 年月 = ? THEN 1 ELSE 0 END), MAX(年月), "
                                "CAST(本月抄见数 AS VARCHAR(40)), CAST(单价 AS VARCHAR(40)) FROM 单元抄表信息 "
                                "WHERE %1 AND 年月 >= ? AND 年月 <= ? AND 管理处 = ? AND 表具种类 = ? GROUP BY 表具编号")
                                  .arg(d.inTextList(S("表具编号"))),
                              {first, first, lastMonth, d.textListParam(meters), first, lastMonth, query.office, query.kind});
        QStringList again;
        while (w.next()) {
            const QString meter = w.value(0).toString();
            if (w.value(4).toLongLong() > 1 || w.value(5).toLongLong() != 1 || w.value(6).toString() != lastMonth) {
                again << meter;
                continue;
            }
            AppHistory& h = byMeter[meter];
            h.hasSum = w.value(1).toLongLong() > 0;
            h.sum = appDecimal(w.value(2));
            h.lastYear = appDecimal(w.value(3));
            h.hasLastYear = !w.value(3).isNull();
            h.hasLast = true;
            const QString reading = nullableText(w.value(7));
            const QString price = nullableText(w.value(8));
            h.last = reading.isEmpty() ? QString() : Decimal::fromText(reading).toString(3);
            h.lastPrice = price.isEmpty() ? Decimal() : Decimal::fromText(Decimal::fromText(price).toString(2));
        }
        w.finish();
        if (!again.isEmpty()) readWindow(again);
    }
    // Meters without a reading in the window: their latest reading before it.
    QStringList older;
    for (const QString& m : meters)
        if (!byMeter.value(m).hasLast) older << m;
    if (!older.isEmpty()) {
        QSqlQuery p = db.exec(S("SELECT h.表具编号, h.本月抄见数, h.单价 FROM 单元抄表信息 h JOIN (SELECT 表具编号, MAX(年月) AS 月 FROM 单元抄表信息 "
                                "WHERE %1 AND 年月 < ? AND 管理处 = ? GROUP BY 表具编号) x ON x.表具编号 = h.表具编号 AND x.月 = h.年月 "
                                "WHERE h.管理处 = ? AND h.表具种类 = ? ORDER BY h.ID")
                                  .arg(d.inTextList(S("表具编号"))),
                              {d.textListParam(older), query.month, query.office, query.office, query.kind});
        while (p.next()) {
            AppHistory& h = byMeter[p.value(0).toString()];
            if (h.hasLast) continue;
            h.hasLast = true;
            h.last = appNumberText(p.value(1), 3);
            h.lastPrice = Decimal::fromText(appNumberText(p.value(2), 2));
        }
    }

    QList<AppLine> lines;
    lines.reserve(found.size());
    for (Found& f : found) {
        AppReadingRow& r = f.line.record;
        const AppHistory h = byMeter.value(r.meter);
        r.last = h.hasLast ? h.last : QString();
        r.price = h.lastPrice;
        fillAppFigures(f.line, h, f.rate);
        lines << std::move(f.line);
    }
    markSecondReadings(lines, false);
    return lines;
}

namespace {

QVariant appNullIfZero(const Decimal& v)
{
    return v.isZero() ? QVariant() : v.toDbValue();
}

QVariant appNullIfEmpty(const QString& s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

QVariant appNumberOrNull(const QString& s)
{
    return s.isEmpty() ? QVariant() : leadingNumber(s).toDbValue();
}

} // namespace

bool appLineAccepted(const AppImportLine& line)
{
    if (!line.record.unreadable.isEmpty()) return false;
    const bool negative = leadingNumber(line.record.reading).isNegative();
    return appRowAccepted(line.consumption, !negative && line.normal, line.confirmed);
}

QString appLineRefusal(int row, const AppImportLine& line, bool tenant)
{
    const AppReadingRow& r = line.record;
    const QString cell = S("第%1行（表具%2）的").arg(row).arg(r.meter);
    struct Value {
        const char* what;
        Decimal v;
        NumberColumn column;
    };
    QList<Value> values{{"本月抄见数", leadingNumber(r.reading), NumberColumn::Dec},
                        {"上月抄见数", leadingNumber(r.last), NumberColumn::Dec},
                        {"本期耗量", leadingNumber(line.consumption), NumberColumn::Dec},
                        {"倍率", r.multiplier, NumberColumn::Dec},
                        {"单价", r.price, NumberColumn::Dec}};
    if (tenant) {
        values.append({"固定补贴金额", r.subsidy, NumberColumn::Money});
        values.append({"附加费率", r.surchargeRate, NumberColumn::Dec});
    }
    for (const Value& v : values) {
        const QString why = numberColumnRefusal(cell + S("【") + S(v.what) + S("】"), v.v, v.column);
        if (!why.isEmpty()) return why;
    }
    return {};
}

QStringList appImportLines(const QList<AppImportRow>& rows)
{
    QStringList out;
    out.reserve(rows.size());
    for (const AppImportRow& r : rows)
        out << (r.row > 0 ? S("第%1行 表具%2：%3").arg(r.row).arg(r.meter, r.what) : S("表具%1：%2").arg(r.meter, r.what));
    return out;
}

AppImportResult importAppReadings(Db& db, bool tenant, const QList<AppImportLine>& lines, const QString& userName)
{
    AppImportResult result = ::Outcome::done<AppImportResult>();
    if (lines.isEmpty()) return result;
    // Every value is checked before anything is written.
    for (int i = 0; i < lines.size(); ++i) {
        if (!appLineAccepted(lines.at(i))) continue;
        const QString why = appLineRefusal(i + 1, lines.at(i), tenant);
        if (!why.isEmpty()) return ::Outcome::refused<AppImportResult>(why);
    }
    Transaction tx(db);
    db.lockUntilCommit(S("能耗APP抄见数-导入"));
    // The month's reading rows of the office and kind by meter (the first of each), with
    // their billed mark, read once; rows added below join them.
    struct Stored {
        qint64 id = 0;
        bool billed = false;
    };
    QHash<QString, Stored> stored;
    const AppReadingRow& head = lines.constFirst().record;
    QSqlQuery s = db.exec(S("SELECT 表具编号, ID, 单据生成 FROM 单元抄表信息 WHERE 年月 = ? AND 管理处 = ? AND 表具种类 = ? ORDER BY ID"),
                          {head.month, head.office, head.kind});
    while (s.next())
        if (!stored.contains(s.value(0).toString())) stored.insert(s.value(0).toString(), Stored{s.value(1).toLongLong(), s.value(2).toInt() == 1});
    s.finish();
    // A row is written only for a meter the register holds.
    {
        QStringList meters;
        for (const AppImportLine& line : lines)
            if (appLineAccepted(line) && !meters.contains(line.record.meter)) meters << line.record.meter;
        QSet<QString> known;
        if (!meters.isEmpty()) {
            QSqlQuery k = db.exec(S("SELECT 电表编号 FROM 电表设置 WHERE ") + db.dialect().inTextList(S("电表编号")),
                                  {db.dialect().textListParam(meters)});
            while (k.next()) known.insert(k.value(0).toString());
        }
        for (int i = 0; i < lines.size(); ++i) {
            if (!appLineAccepted(lines.at(i)) || known.contains(lines.at(i).record.meter)) continue;
            return ::Outcome::refused<AppImportResult>(
                S("第%1行的表具%2不在表具设置中，不能导入。").arg(i + 1).arg(lines.at(i).record.meter.isEmpty() ? S("（空）") : lines.at(i).record.meter));
        }
    }
    // A tenant's reading is stored with the amount of its consumption at its price, as the
    // readings screen works them out (under a master's time-of-use price, that month's
    // price), so that no amount of an earlier consumption is billed for it.
    struct Priced {
        QVariant price, amount, surcharge;
    };
    QHash<int, Priced> priced; // by line
    if (tenant) {
        QList<qint64> links;
        for (const AppImportLine& line : lines)
            if (appLineAccepted(line) && line.record.linkId > 0) links << line.record.linkId;
        const QHash<qint64, LinkPricing> pricing = linkPricing(db, head.month, links);
        for (int i = 0; i < lines.size(); ++i) {
            const AppImportLine& line = lines.at(i);
            if (!appLineAccepted(line)) continue;
            const AppReadingRow& r = line.record;
            const LinkPricing p = pricing.value(r.linkId);
            const Decimal price = leadingNumber(priceText({std::nullopt, p.method, p.estimated, r.price}));
            const ReadingAmounts a =
                readingAmounts(leadingNumber(line.consumption), price, r.subsidy, contractShare(p.method, p.coefficient, p.area), r.surchargeRate);
            const QString cell = S("第%1行（表具%2）的").arg(i + 1).arg(r.meter);
            QString why = numberColumnRefusal(cell + S("【应收金额】"), a.amount, NumberColumn::Money);
            if (why.isEmpty() && a.surcharge) why = numberColumnRefusal(cell + S("【附加费】"), *a.surcharge, NumberColumn::Money);
            if (!why.isEmpty()) return ::Outcome::refused<AppImportResult>(why);
            priced.insert(i, Priced{appNullIfZero(price), a.amount.toDbValue(), a.surcharge ? a.surcharge->toDbValue() : QVariant()});
        }
    }
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < lines.size(); ++i) {
        const AppImportLine& line = lines.at(i);
        const int gridRow = i + 1;
        const AppReadingRow& r = line.record;
        const bool accepted = appLineAccepted(line);
        const QString& meter = r.meter;
        const Stored existing = stored.value(meter);
        if (accepted && existing.billed) {
            result.billed << meter;
            result.skipped << AppImportRow{gridRow, meter, S("本月抄见数已生成应收帐，未导入，未核对")};
            continue;
        }
        const int stamped = db.execute(S("UPDATE 能耗APP抄见数 SET 核对日期 = ?, 核对人 = ? WHERE ID = ? AND 核对日期 IS NULL"), {now, userName, r.appId});
        if (stamped != 1) {
            result.elsewhere << meter;
            result.skipped << AppImportRow{gridRow, meter, S("APP抄见数已由他人导入，未导入")};
            continue;
        }
        ++result.stamped;
        if (!accepted) {
            QString why;
            if (!r.unreadable.isEmpty())
                why = r.unreadable;
            else if (leadingNumber(line.consumption).isZero())
                why = S("本期耗量为0");
            else if (leadingNumber(r.reading).isNegative())
                why = S("抄见数为负数且未检查确认");
            else
                why = S("耗量不正常且未检查确认");
            result.skipped << AppImportRow{gridRow, meter, why + S("，未导入，已核对")};
            continue;
        }
        const QVariant date = r.readingTime.isValid() ? dateParam(r.readingTime.date()) : QVariant();
        QStringList columns{S("上月抄见数"), S("本月抄见数"), S("抄表日期"), S("耗量"), S("倍率"), S("单价"), S("抄表人")};
        QVariantList values{appNumberOrNull(r.last), appNumberOrNull(r.reading), date, leadingNumber(line.consumption).toDbValue(),
                            appNullIfZero(r.multiplier), appNullIfZero(r.price), appNullIfEmpty(r.reader)};
        if (tenant) {
            const Priced p = priced.value(i);
            values[columns.indexOf(S("单价"))] = p.price;
            columns << S("固定补贴金额") << S("附加费率") << S("收费项目") << S("附加收费项目") << S("应收") << S("附加金额");
            values << appNullIfZero(r.subsidy) << appNullIfZero(r.surchargeRate) << appNullIfEmpty(r.item) << appNullIfEmpty(r.surchargeItem)
                   << p.amount << p.surcharge;
        }
        if (existing.id > 0) {
            QStringList set;
            for (const QString& c : columns) set << c + S(" = ?");
            if (r.hasPhoto) set << S("抄表图片 = (SELECT 图片 FROM 能耗APP抄见数 WHERE ID = ?)");
            QVariantList binds = values;
            if (r.hasPhoto) binds << r.appId;
            binds << existing.id;
            db.execute(S("UPDATE 单元抄表信息 SET ") + set.join(S(", ")) + S(" WHERE ID = ? AND COALESCE(单据生成, 0) = 0"), binds);
        } else {
            columns << S("管理处") << S("表具种类") << S("年月") << S("表具编号");
            values << r.office << r.kind << r.month << meter;
            if (tenant) {
                columns << S("合同编号") << S("设置ID");
                values << appNullIfEmpty(r.contract) << (r.linkId > 0 ? QVariant(r.linkId) : QVariant());
            }
            QString marks = bindMarks(columns.size());
            if (r.hasPhoto) {
                columns << S("抄表图片");
                marks += S(", (SELECT 图片 FROM 能耗APP抄见数 WHERE ID = ?)");
                values << r.appId;
            }
            const qint64 id = db.insert(S("INSERT INTO 单元抄表信息 (%1) VALUES (%2)").arg(columns.join(S(", ")), marks), values, S("ID"));
            stored.insert(meter, Stored{id, false});
        }
        ++result.imported;
        result.taken << AppImportRow{gridRow, meter, S("已导入，抄见数") + plainNumber(leadingNumber(r.reading)) + S("，耗量") +
                                                         plainNumber(leadingNumber(line.consumption))};
    }
    // The month's readings of meters the register does not know: no grid lists them.
    result.skipped += unknownMeterAppReadings(db, AppQuery{head.office, head.kind, head.month});
    db.statisticsAfterLargeWrite(result.imported + result.stamped, {S("单元抄表信息"), S("能耗APP抄见数")});
    tx.commit();
    return result;
}

QList<AppImportRow> unknownMeterAppReadings(Db& db, const AppQuery& query)
{
    QList<AppImportRow> rows;
    if (!isMonthText(query.month)) return rows;
    const auto [from, to] = appMonthBounds(query.month);
    QSqlQuery u = db.exec(S("SELECT a.表具编号, a.抄见数 FROM 能耗APP抄见数 a WHERE a.管理处ID = ? AND a.表具种类 = ? AND a.抄表日期 >= ? "
                            "AND a.抄表日期 < ? AND a.核对日期 IS NULL AND NOT EXISTS (SELECT 1 FROM 电表设置 m WHERE m.电表编号 = a.表具编号) "
                            "ORDER BY a.表具编号, a.ID"),
                          {query.office, query.kind, from, to});
    while (u.next())
        rows << AppImportRow{0, nullableText(u.value(0)),
                             S("表具不在表具设置中，APP抄见数") + (u.value(1).isNull() ? QString() : plainNumber(Decimal::fromVariant(u.value(1)))) +
                                 S("未列出，未导入，未核对")};
    return rows;
}

QList<AppBuilding> appBuildings(Db& db, const QString& office)
{
    QSqlQuery q = db.exec(S("SELECT L_ID, %1 FROM 楼表 WHERE 管理处 = ? ORDER BY LENGTH(地址1), 地址1, LENGTH(地址2), 地址2, LENGTH(地址3), 地址3, "
                            "LENGTH(地址4), 地址4")
                              .arg(buildingAddressSql()),
                          {office});
    QList<AppBuilding> list;
    while (q.next()) list << AppBuilding{q.value(0).toLongLong(), q.value(1).toString()};
    return list;
}

qint64 writeAppReading(Db& db, const QString& office, const QString& kind, const QString& meter, const Decimal& reading, const QDateTime& taken,
                       const QString& reader, const QByteArray& photo)
{
    BlobField picture;
    if (!photo.isEmpty()) picture.appendChunk(photo);
    return db.insert(S("INSERT INTO 能耗APP抄见数 (管理处ID, 表具种类, 表具编号, 抄见数, 抄表日期, 抄表人, 图片) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {office, kind, meter, reading.toDbValue(), taken, reader, picture.pendingValue()}, S("ID"));
}

void createAppReadings(Db& db)
{
    schema::createTable(db, S("能耗APP抄见数"),
                        S("CREATE TABLE 能耗APP抄见数 (ID {id}, 管理处ID {text}, 表具种类 {text}, 表具编号 {text}, 抄见数 {dec}, 抄表日期 {datetime}, "
                          "抄表人 {text}, 图片 {blob}, 核对日期 {datetime}, 核对人 {text})"));
    schema::createIndex(db, S("ix_能耗APP抄见数_表具月"), S("能耗APP抄见数"), S("管理处ID, 表具编号, 抄表日期"));
}

} // namespace energy
