/*
 * Reads the figures behind the energy charts with bound SQL and shapes them into tree nodes, list
 * items and month rows. The pie groups sub-meter readings by attribute, while the pivots all come
 * from yearPivots, which monthPivot calls with a single year. yearPivots has yearTotalsRead build
 * one statement over the distinct years, and each total comes back tagged with its year's position
 * in that list. It spreads the totals into month columns first and reads the ticked attributes'
 * names afterwards. The functions share no state beyond the connection passed in.
 */
#include "energy/charts/chartdata.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "common/db.h"
#include "common/namedquery.h"
#include "common/text.h"
#include "property/buildings.h"
#include "reference/hierarchy.h"

namespace charts {

namespace {

QString chartNullText(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// The reading's consumption: normal and valley time, each Null as 0.
const char* const kConsumption = "COALESCE(r.耗量, 0) + COALESCE(r.谷时耗量, 0)";

} // namespace

QList<reference::OfficeChoice> chartOffices(Db& db, const Session& user, bool everyCommercial)
{
    QList<reference::OfficeChoice> out = reference::departmentOffices(db, user, everyCommercial);
    // Stable, so offices that compare equal keep the order departmentOffices gave them.
    std::stable_sort(out.begin(), out.end(),
                     [](const reference::OfficeChoice& a, const reference::OfficeChoice& b) { return codeLengthLess(a.code, b.code); });
    return out;
}

// Builds the tree in one pass over rows sorted by level, so a master is placed before its
// sub-meters are looked at. The LEFT JOIN returns a meter once for each household linked to it:
// the first row creates the node, and the later ones find it by key and just add their household
// to its text.
QList<MeterNode> meterTree(Db& db, const QString& office, const QString& kind)
{
    const QString households =
        S("SELECT %1 AS 楼栋, s.室 AS 室, y.姓名 AS 姓名, y.说明 AS 说明, k.表具编号 AS 表具编号, k.设置ID AS 设置ID "
          "FROM 楼表 l JOIN 室表 s ON s.L_ID = l.L_ID JOIN 业主表 y ON y.S_ID = s.S_ID JOIN 单元表具设置 k ON k.ZH_ID = y.ZH_ID "
          "WHERE l.管理处 = ?")
            .arg(buildingAddressSql(S("l")));
    // The office is bound twice: the first placeholder sits inside the households subquery, the
    // second in the outer WHERE.
    QSqlQuery q = db.exec(S("SELECT m.电表编号, m.类型, m.对应总表, m.器具名称, a.属性, a.业户表, m.状态, h.楼栋, h.室, h.姓名, h.说明, h.设置ID "
                            "FROM 电表设置 m JOIN 表具属性设置 a ON a.编号 = m.属性 LEFT JOIN (") +
                              households +
                              S(") h ON h.表具编号 = m.电表编号 WHERE m.管理处 = ? AND m.种类 = ? ORDER BY m.类型, m.电表编号, h.设置ID"),
                          {office, office, kind});
    QList<MeterNode> nodes;
    QHash<QString, int> byKey;
    QSet<QString> keys{S("Root")};
    while (q.next()) {
        // A NULL level would read as 0 through toInt, so such a row is dropped before a key is
        // made from it.
        if (q.value(1).isNull()) continue;
        const int level = q.value(1).toInt();
        const QString meter = q.value(0).toString();
        const QString key = S("L") + QString::number(level) + meter;
        QString description;
        // The setting's ID is NULL when the LEFT JOIN found no household; the meter then gets no
        // description.
        if (!q.value(11).isNull()) {
            description = chartNullText(q.value(7));
            if (!q.value(8).isNull()) description += q.value(8).toString() + S("室");
            description += chartNullText(q.value(9));
            if (chartNullText(q.value(10)) == S("迁出")) description += S("(迁出)");
        }
        // Holds an index, not a pointer or reference, because `nodes` may reallocate as it grows.
        int at = byKey.value(key, -1);
        if (at < 0) {
            if (level < 1) continue;
            // A level 2 meter "M5" under master "M1" has the key "L2M5" and looks for the parent
            // "L1M1". The master must therefore stand exactly one level above.
            const QString parent = level == 1 ? S("Root") : S("L") + QString::number(level - 1) + chartNullText(q.value(2));
            // Leaves out a meter whose master is not in the tree. Its own key is then never added,
            // so everything below it is left out too.
            if (!keys.contains(parent)) continue;
            MeterNode n;
            n.key = key;
            n.parentKey = parent;
            n.meter = meter;
            n.level = level;
            n.text = meter;
            if (!q.value(3).isNull()) n.text += QLatin1Char(' ') + q.value(3).toString();
            // A NULL flag counts as not a household meter here, whereas pieAttributes adds no
            // suffix at all for NULL.
            const bool household = !q.value(5).isNull() && q.value(5).toInt() != 0;
            n.text += S("【") + chartNullText(q.value(4)) + (household ? S(" 业户表】") : S(" 非业户】"));
            const bool inUse = !q.value(6).isNull() && q.value(6).toInt() != 0;
            n.image = !inUse ? 4 : level == 1 ? 2 : 3;
            at = int(nodes.size());
            nodes << n;
            byKey.insert(key, at);
            keys.insert(key);
        }
        if (!description.isEmpty()) nodes[at].text += S(" 【") + description + S("】");
    }
    return nodes;
}

// Matches on the master's number (对应总表), so a ticked meter's own reading counts only if its master
// is ticked too. The kind is bound twice, once for the readings and once for the attributes, with
// the ticked list between them.
QList<PieAttribute> pieAttributes(Db& db, const QString& office, const QString& kind, const ChartPeriod& period, const QStringList& ticked)
{
    QSqlQuery q = db.exec(S("SELECT a.编号, a.属性, a.业户表, x.平时, x.谷时 FROM 表具属性设置 a JOIN ("
                            "SELECT m.属性 AS 属性, SUM(r.耗量) AS 平时, SUM(r.谷时耗量) AS 谷时 FROM 单元抄表信息 r "
                            "JOIN 电表设置 m ON m.电表编号 = r.表具编号 "
                            "WHERE r.管理处 = ? AND r.年月 >= ? AND r.年月 <= ? AND r.表具种类 = ? AND ") +
                              db.dialect().inTextList(S("m.对应总表")) +
                              S(" GROUP BY m.属性) x ON x.属性 = a.编号 "
                                "WHERE a.表具种类 = ? AND (x.平时 IS NOT NULL OR x.谷时 IS NOT NULL) ORDER BY a.编号"),
                          {office, period.fromKey(), period.toKey(), kind, db.dialect().textListParam(ticked), kind});
    QList<PieAttribute> out;
    while (q.next()) {
        PieAttribute a;
        a.code = q.value(0).toString();
        a.name = chartNullText(q.value(1));
        if (!q.value(2).isNull()) a.name += q.value(2).toInt() != 0 ? S("【业户表】") : S("【非业户】");
        // The query keeps an attribute when either sum is present, so one of the two may be NULL
        // here.
        a.consumption = Decimal::fromVariant(q.value(3)) + Decimal::fromVariant(q.value(4));
        out << a;
    }
    return out;
}

// Filters on the reading's own meter number, unlike pieAttributes, which filters on the master's.
// The join drops readings whose meter has no settings row.
Decimal tickedConsumption(Db& db, const QString& office, const QString& kind, const ChartPeriod& period, const QStringList& ticked)
{
    QSqlQuery q = db.exec(S("SELECT SUM(r.耗量), SUM(r.谷时耗量) FROM 单元抄表信息 r JOIN 电表设置 m ON m.电表编号 = r.表具编号 "
                            "WHERE r.管理处 = ? AND r.年月 >= ? AND r.年月 <= ? AND r.表具种类 = ? AND ") +
                              db.dialect().inTextList(S("r.表具编号")),
                          {office, period.fromKey(), period.toKey(), kind, db.dialect().textListParam(ticked)});
    // A SUM without GROUP BY yields one row even when no reading matches, with both sums NULL;
    // this covers a query that returns no row.
    if (!q.next()) return Decimal(0);
    return Decimal::fromVariant(q.value(0)) + Decimal::fromVariant(q.value(1));
}

QList<AttributeItem> attributeItems(Db& db, const QString& kind)
{
    // Sorting by length first puts "2" before "10", which plain text order would reverse.
    QSqlQuery q = db.exec(S("SELECT 编号, 属性, 业户表 FROM 表具属性设置 WHERE 表具种类 = ? ORDER BY LENGTH(编号), 编号"), {kind});
    QList<AttributeItem> out;
    while (q.next()) {
        AttributeItem a;
        a.code = q.value(0).toString();
        a.household = !q.value(2).isNull() && q.value(2).toInt() != 0;
        a.text = a.code + QLatin1Char(' ') + chartNullText(q.value(1)) + (a.household ? S("【单元表具】") : QString());
        out << a;
    }
    return out;
}

QList<int> meterLevels(Db& db, const QString& kind, const QString& office)
{
    QSqlQuery q = db.exec(S("SELECT DISTINCT 类型 FROM 电表设置 WHERE 种类 = ? AND 管理处 = ? AND 类型 IS NOT NULL ORDER BY 类型"), {kind, office});
    QList<int> out;
    while (q.next()) out << q.value(0).toInt();
    return out;
}

QString levelText(int level)
{
    return S("%1 第%1层级表具").arg(level);
}

MonthPivot monthPivot(Db& db, const QString& office, const QString& kind, int level, const ChartPeriod& period, const QStringList& codes)
{
    // constFirst needs a non-empty list; yearPivots returns one pivot for each year given, here
    // exactly one.
    return yearPivots(db, office, kind, level, {period.year}, period.first, period.last, codes).constFirst();
}

ChartRead yearTotalsRead(const QString& office, const QString& kind, int level, const QStringList& distinct, const QString& first,
                         const QString& last)
{
    // Totals by attribute and month over every attribute of the level, in every year's
    // months: the scale's largest of each year, and the ticked attributes' figures. The
    // server tells which year's months a total falls in, comparing as it filtered.
    ChartRead read;
    // For 2023 and 2024, months 01 to 03, the binds are from0=202301, to0=202303, from1=202401 and
    // to1=202403. A reading of 202402 passes the second range, and the CASE gives it 1, the index
    // of 2024 in `distinct`.
    QStringList inYear, whichYear;
    for (qsizetype i = 0; i < distinct.size(); ++i) {
        const ChartPeriod period{distinct[i], first, last};
        inYear << S("(r.年月 >= :from%1 AND r.年月 <= :to%1)").arg(i);
        whichYear << S("WHEN x.年月 >= :from%1 AND x.年月 <= :to%1 THEN %1").arg(i);
        read.values.insert(S("from%1").arg(i), period.fromKey());
        read.values.insert(S("to%1").arg(i), period.toKey());
    }
    read.values.insert(S("office"), office);
    read.values.insert(S("kind"), kind);
    read.values.insert(S("level"), level);
    // On SQLite, the earliest and the latest month around every year's months: one range
    // its index of a meter's months reads, where the years' ranges alone take one lookup
    // a year and a meter and a set of the rows found. Keys of digits alone order alike
    // under any collation. PostgreSQL scans the readings and would only test each row
    // twice more.
    QString around;
    static const QRegularExpression digits(S("^[0-9]{4}$"));
    static const QRegularExpression monthDigits(S("^[0-9]{2}$"));
    // A single year needs no outer range, since its own already is one. Fixed widths let
    // min_element and max_element compare years as text: 2023 and 2024 with 01 to 03 give 202301
    // to 202403, and the years' own ranges still exclude the months between.
    if (distinct.size() > 1 && monthDigits.match(first).hasMatch() && monthDigits.match(last).hasMatch() &&
        std::all_of(distinct.cbegin(), distinct.cend(), [](const QString& y) { return digits.match(y).hasMatch(); })) {
        around = S("r.年月 >= :earliest AND r.年月 <= :latest AND ");
        read.values.insert(S("earliest"), *std::min_element(distinct.cbegin(), distinct.cend()) + first);
        read.values.insert(S("latest"), *std::max_element(distinct.cbegin(), distinct.cend()) + last);
    }
    // `range` goes directly before the parenthesised OR list, so it must be empty or end in AND.
    // Without the parentheses the office, kind and level tests would not apply to every year.
    const auto textWith = [&](const QString& range) {
        return S("SELECT x.属性, x.年月, x.合计, CASE %1 END FROM (SELECT m.属性 AS 属性, r.年月 AS 年月, SUM(%2) AS 合计 "
                 "FROM 单元抄表信息 r JOIN 电表设置 m ON m.电表编号 = r.表具编号 "
                 "WHERE r.管理处 = :office AND %3(%4) AND r.表具种类 = :kind AND m.类型 = :level GROUP BY m.属性, r.年月) x")
            .arg(whichYear.join(QLatin1Char(' ')), QString::fromUtf8(kConsumption), range, inYear.join(S(" OR ")));
    };
    read.query = NamedQuery{S("能耗年度合计"), textWith(around), textWith(QString())};
    return read;
}

QList<MonthPivot> yearPivots(Db& db, const QString& office, const QString& kind, int level, const QStringList& years, const QString& first,
                             const QString& last, const QStringList& codes)
{
    QList<MonthPivot> out(years.size());
    // With no year the CASE would have no WHEN and the OR list would be empty, which is not valid
    // SQL.
    if (years.isEmpty()) return out;
    // Each year once; `yearOf` gives each pivot its year's place among them.
    QStringList distinct;
    // Years 2024, 2023, 2024 give `distinct` 2024, 2023 and `yearOf` 0, 1, 0. Repeats must be
    // merged because CASE stops at its first match, which would leave the second 2024 without
    // totals.
    QList<int> yearOf;
    for (const QString& y : years) {
        qsizetype at = distinct.indexOf(y);
        if (at < 0) {
            at = distinct.size();
            distinct << y;
        }
        yearOf << int(at);
    }
    const int firstMonth = first.toInt();
    const int lastMonth = last.toInt();
    // Zero when the last month precedes the first; the month test in the loop then rejects every
    // total, so no empty row is indexed.
    const int months = qMax(0, lastMonth - firstMonth + 1);
    const ChartRead read = yearTotalsRead(office, kind, level, distinct, first, last);
    const BoundStatement statement = read.query.boundFor(db, read.values);
    QSqlQuery totals = db.exec(statement.sql, statement.binds);
    QList<QHash<QString, QList<Decimal>>> byCode(distinct.size());
    QList<bool> any(distinct.size(), false);
    QList<Decimal> largest(distinct.size());
    while (totals.next()) {
        if (totals.value(3).isNull()) continue;
        const int y = totals.value(3).toInt();
        const Decimal sum = Decimal::fromVariant(totals.value(2));
        // The `any` flag lets the first total set the maximum even if it is negative.
        if (!any[y] || sum > largest[y]) largest[y] = sum;
        any[y] = true;
        // A total without an attribute still counts towards the scale's largest but has no row to
        // go to.
        if (totals.value(0).isNull()) continue;
        // Characters 5 and 6 of the key are the month: "202403" gives 3, which is index 2 when the
        // first month is 1.
        const int month = totals.value(1).toString().mid(4, 2).toInt();
        if (month < firstMonth || month > lastMonth) continue;
        QList<Decimal>& row = byCode[y][totals.value(0).toString()];
        if (row.isEmpty()) row = QList<Decimal>(months);
        row[month - firstMonth] += sum;
    }
    totals.finish();
    for (qsizetype j = 0; j < years.size(); ++j) out[j].largest = any[yearOf[j]] ? largest[yearOf[j]] : Decimal(0);
    // `largest` is already set, so with nothing ticked the caller still gets a scale, just no
    // rows.
    if (codes.isEmpty()) return out;
    QSqlQuery q = db.exec(S("SELECT 编号, 属性, 业户表 FROM 表具属性设置 WHERE 表具种类 = ? AND ") + db.dialect().inTextList(S("编号")) +
                              S(" ORDER BY 编号"),
                          {kind, db.dialect().textListParam(codes)});
    while (q.next()) {
        PivotRow r;
        r.code = q.value(0).toString();
        r.bareName = chartNullText(q.value(1));
        r.name = r.bareName + (!q.value(2).isNull() && q.value(2).toInt() != 0 ? S("【单元表具】") : QString());
        for (qsizetype j = 0; j < years.size(); ++j) {
            // An attribute without readings gets a row of default values, so every year's pivot
            // has the same rows in the same order.
            r.months = byCode[yearOf[j]].value(r.code, QList<Decimal>(months));
            out[j].rows << r;
        }
    }
    return out;
}

} // namespace charts
