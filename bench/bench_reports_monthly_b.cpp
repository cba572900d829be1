// Comprehensive monthly reports B and C (the VAT edition) over a generated mall of the
// size the report is built for (1,000,000 receivables by default, --receivables for
// another: 2,000 contracts x 36 months x about 14 fee items, with owners, parking and
// opening balances). The owners get
// household accounts, committees serving two buildings each, an opening balance with two
// collections each, and the registrations their garage. Each grouping (office, building,
// unit, committee, parking by car) is timed against its floor alternately in one run: the
// rows the grid lists with their labels; one plain grouped select of the same lines (the
// same joins and month window, grouped by key and months) with a conditional sum for
// every figure column the rules fill, by row key; then, for the daily groupings, the opening balances by row key. The
// goal is a ratio of at most 2. The back end is the run's (CORVANTA_TEST_BACKEND);
// --quick makes a small mall for the smoke run.
// Each run times half the size (a third under --third) and then the whole, each on a
// database of its own.
#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>

#include "benchfloor.h"
#include "benchmall.h"
#include "common/db.h"
#include "reports/monthlyb.h"
#include "reports/monthlyc.h"
#include "support/mallgenerator.h"
#include "support/testdb.h"

namespace monthlyrules = reports::monthlyrules;
namespace monthlyb = reports::monthlyb;
namespace monthlyc = reports::monthlyc;

namespace {

// What report B reads beyond the generator's mall.
void addMonthlyBSources(Db& db, const mallgen::MallSize& size)
{
    Transaction tx(db);
    db.execute(QStringLiteral("INSERT INTO 业主表 (S_ID, 业主编号, 姓名, 说明) SELECT s.S_ID, y.业主编号, y.业主姓名, '新进户' "
                              "FROM 业主信息 y JOIN 室表 s ON s.室 = 'U' || substr(y.业主编号, 2)"));
    db.execute(QStringLiteral("UPDATE WYZJ SET ZH_ID = (SELECT ho.ZH_ID FROM 业主表 ho WHERE ho.业主编号 = WYZJ.业主编号) "
                              "WHERE 业主编号 IS NOT NULL"));
    // Five committees an office, each serving two of its buildings.
    for (const QString& office : mallgen::officeCodes()) {
        QList<qint64> buildings;
        QSqlQuery q = db.exec(QStringLiteral("SELECT L_ID FROM 楼表 WHERE 管理处 = ? ORDER BY L_ID"), {office});
        while (q.next()) buildings << q.value(0).toLongLong();
        for (int k = 0; k < 5; ++k) {
            const qint64 ywh = db.insert(QStringLiteral("INSERT INTO YWH (YWH_MC, GYD_DH) VALUES (?, ?)"),
                                         {QStringLiteral("街坊%1-%2").arg(office).arg(k), office}, QStringLiteral("YWH_ID"));
            for (int b = 2 * k; b < 2 * k + 2 && b < buildings.size(); ++b)
                db.execute(QStringLiteral("INSERT INTO YWH_FW (YWH_ID, L_ID) VALUES (?, ?)"), {ywh, buildings.at(b)});
        }
        db.execute(QStringLiteral("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES (?, 'G1', '车库')"), {office});
    }
    // An opening balance of each household, collected twice: before the mall's first
    // month and in its middle.
    db.execute(QStringLiteral("INSERT INTO WYZQ (ZH_ID, QC_lx, QC_yszj) SELECT ZH_ID, '02', 1000 + ZH_ID FROM 业主表"));
    for (const QDate& when : {size.firstMonth.addDays(-20), size.firstMonth.addMonths(size.months / 2).addDays(3)})
        db.execute(QStringLiteral("INSERT INTO WYSZ (QC_ID, SZ_je, sz_szrq) SELECT QC_ID, 100, ? FROM WYZQ"), {dateParam(when)});
    tx.commit();
    db.refreshStatistics({QStringLiteral("业主表"), QStringLiteral("WYZJ"), QStringLiteral("YWH"), QStringLiteral("YWH_FW"),
                          QStringLiteral("车库名"), QStringLiteral("WYZQ"), QStringLiteral("WYSZ")});
}

// The rows the grid lists whatever their lines: the offices, buildings, units (with the
// merchant of the contract whose first unit it is), committees or parking registrations
// of the choice, with their labels, in the grid's order. Rows read.
int floorHeads(Db& db, const monthlyb::Choices& c)
{
    const QString address = QStringLiteral(
        "COALESCE(b.地址1, '') || COALESCE(b.字1, '') || COALESCE(b.地址2, '') || COALESCE(b.字2, '') || COALESCE(b.地址3, '') || "
        "COALESCE(b.字3, '') || COALESCE(b.地址4, '') || COALESCE(b.字4, '')");
    const QString buildingOrder =
        QStringLiteral("LENGTH(COALESCE(b.地址1, '')), COALESCE(b.地址1, ''), LENGTH(COALESCE(b.地址2, '')), COALESCE(b.地址2, ''), "
                       "LENGTH(COALESCE(b.地址3, '')), COALESCE(b.地址3, ''), LENGTH(COALESCE(b.地址4, '')), COALESCE(b.地址4, '')");
    const Dialect& d = db.dialect();
    QSqlQuery q;
    switch (c.grouping) {
    case monthlyb::Grouping::Office:
        q = db.exec(QStringLiteral("SELECT o.GYD_DH, '[' || o.GYD_DH || '] ' || COALESCE(o.GYD_Name, '') FROM 设置管理处 o WHERE %1 "
                                   "ORDER BY o.GYD_DH")
                        .arg(d.inTextList(QStringLiteral("o.GYD_DH"))),
                    {d.textListParam(c.offices)});
        break;
    case monthlyb::Grouping::Building:
        q = db.exec(QStringLiteral("SELECT b.L_ID, %1 FROM 楼表 b WHERE %2 ORDER BY %3, b.L_ID")
                        .arg(address, d.inIdList(QStringLiteral("b.L_ID")), buildingOrder),
                    {d.idListParam(c.places)});
        break;
    case monthlyb::Grouping::Unit:
        q = db.exec(QStringLiteral(
                        "SELECT s.S_ID, %1 || COALESCE(s.室, '') || COALESCE(s.字, ''), COALESCE(h.对方单位, '') FROM 楼表 b "
                        "JOIN 室表 s ON s.L_ID = b.L_ID JOIN (SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID) fu "
                        "ON fu.单元ID = s.S_ID JOIN 合同信息 h ON h.ID = fu.合同ID WHERE %2 "
                        "ORDER BY %3, LENGTH(COALESCE(s.室, '')), COALESCE(s.室, ''), s.S_ID, h.ID")
                        .arg(address, d.inIdList(QStringLiteral("s.S_ID")), buildingOrder),
                    {d.idListParam(c.places)});
        break;
    case monthlyb::Grouping::Committee:
        q = db.exec(QStringLiteral("SELECT w.YWH_ID, COALESCE(w.YWH_MC, '') FROM YWH w WHERE %1 ORDER BY COALESCE(w.YWH_MC, ''), w.YWH_ID")
                        .arg(d.inTextList(QStringLiteral("w.GYD_DH"))),
                    {d.textListParam(c.offices)});
        break;
    case monthlyb::Grouping::ParkingCar:
        q = db.exec(
            QStringLiteral("SELECT r.登记ID, r.车库编号, r.车位编号, r.地址, r.车主姓名, r.牌照号 FROM 车位申请登记表 r WHERE %1 AND %2 "
                           "ORDER BY r.车库编号, CASE WHEN r.车位编号 IS NULL THEN 0 ELSE 1 END, r.车位编号, r.登记ID")
                .arg(d.inTextList(QStringLiteral("r.管理处")), d.inTextList(QStringLiteral("r.车库编号"))),
            {d.textListParam(c.offices), d.textListParam(c.garages)});
        break;
    default: return 0;
    }
    const int columns = q.record().count();
    int n = 0;
    while (q.next()) {
        for (int col = 0; col < columns; ++col) (void)q.value(col);
        ++n;
    }
    return n;
}

// The floor's statement text with named periods (":M" the report month, ":Y0" January
// of its year, ":Y1" and ":Y2" January of the two years before, ":D0" the first day of
// the year and ":DN" the first day after the month, both as dates) made into "?" marks,
// their values appended to binds in the order the marks stand; a "?" of the text takes
// the next of `lists`.
QString bindPeriods(const QString& sql, const QString& month, const QVariantList& lists, QVariantList& binds)
{
    qsizetype nextList = 0;
    const int year = month.left(4).toInt();
    const QDate first(year, month.mid(4).toInt(), 1);
    const QHash<QString, QVariant> values{{QStringLiteral("M"), month},
                                          {QStringLiteral("Y0"), QString::number(year) + QStringLiteral("01")},
                                          {QStringLiteral("Y1"), QString::number(year - 1) + QStringLiteral("01")},
                                          {QStringLiteral("Y2"), QString::number(year - 2) + QStringLiteral("01")},
                                          {QStringLiteral("D0"), dateParam(QDate(year, 1, 1))},
                                          {QStringLiteral("DN"), dateParam(first.addMonths(1))}};
    QString out;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        if (sql.at(i) == QLatin1Char('?')) binds << lists.at(nextList++);
        if (sql.at(i) != QLatin1Char(':') || i + 1 >= sql.size() || !sql.at(i + 1).isUpper()) {
            out += sql.at(i);
            continue;
        }
        qsizetype j = i + 1;
        while (j < sql.size() && (sql.at(j).isUpper() || sql.at(j).isDigit())) ++j;
        binds << values.value(sql.mid(i + 1, j - i - 1));
        out += QLatin1Char('?');
        i = j - 1;
    }
    return out;
}

// One figure column of the floor: the conditions over a group's months (C the charge
// month, bd, jz, tz, sk, tk the months changed, settled, adjusted, collected and
// refunded, NULL when the date is absent) under which its amount is added, and taken
// off again.
struct FloorColumn {
    const char* amount; // a0 gross, a1 net, a2 tax
    const char* adds;
    const char* takesOff; // nullptr: nothing taken off
};

// Shared tests over a group's months: the line exists at M, is not settled away at M.
#define EXISTS "(g.bd IS NULL OR g.bd <= :M)"
#define UNSETTLED "((g.jz IS NULL AND g.tz IS NULL) OR (g.jz IS NOT NULL AND (g.tz > :M OR (g.tz <= :M AND g.jz > g.C))))"
#define UNREFUNDED "(g.tk IS NULL OR g.tk > :M)"

// Report B's figure columns in its grid's order, the three arrears bands (before the
// year before last, the year before last, last year) taken as one: charged before :Y0.
const QList<FloorColumn>& floorColumnsB()
{
    static const QList<FloorColumn> columns{
        {"a0", "g.C = :M AND " EXISTS " AND " UNSETTLED, nullptr},                                                           // [2]
        {"a0", "g.C >= :Y0 AND g.C < :M AND g.bd = :M",
         "g.C >= :Y0 AND g.C < :M AND " EXISTS " AND g.jz <= g.C AND g.tz = :M AND g.C < g.tz"},                             // [3]
        {"a0", "g.C >= :Y0 AND g.C <= :M AND (g.bd IS NULL OR (g.bd >= :Y0 AND g.bd <= :M)) AND " UNSETTLED, nullptr},       // [4]
        {"a0", "g.C < :Y0 AND (g.sk IS NULL OR g.sk >= :Y0) AND " EXISTS " AND " UNSETTLED, nullptr},                        // [5]
        {"a0", "g.C = :M AND g.sk = :M", nullptr},                                                                           // [7]
        {"a0", "g.C >= :Y0 AND g.C < :M AND g.sk = :M", "g.C >= :Y0 AND g.C < :M AND g.tk = :M"},                            // [8]
        {"a0", "g.C < :Y0 AND g.sk = :M", "g.C < :Y0 AND g.tk = :M"},                                                        // [9]
        {"a0", "g.C > :M AND g.sk = :M", "g.C > :M AND g.tk = :M"},                                                          // [10]
        {"a0", "g.C = :M AND g.sk < :M AND (g.tk IS NULL OR g.tk >= :M) AND " UNSETTLED, nullptr},                           // [12]
        {"a0", "g.C > :M AND g.sk <= :M AND " UNREFUNDED " AND " UNSETTLED, nullptr},                                        // [13]
        {"a0", "g.C >= :Y0 AND g.C <= :M AND g.sk <= :M AND " UNREFUNDED, nullptr},                                          // [14]
        {"a0", "g.C < :Y0 AND g.sk >= :Y0 AND g.sk <= :M", "g.C < :Y0 AND g.sk >= :Y0 AND g.sk <= :M AND g.tk >= :Y0 AND g.tk <= :M"}, // [15]
        {"a0", "g.C < :Y0 AND g.sk < :Y0 AND g.tk >= :Y0 AND g.tk <= :M", nullptr},                                          // [16]
        {"a0", "g.sk >= :Y0 AND g.sk <= :M", "g.sk IS NOT NULL AND g.tk >= :Y0 AND g.tk <= :M"},                             // [24]
        {"a0", "g.sk <= :M AND g.jz IS NOT NULL AND g.tz <= :M AND g.C >= g.jz AND " UNREFUNDED, nullptr},                   // [25]
    };
    return columns;
}

// Report C's: B's columns with collections net of tax, and the three tax columns.
const QList<FloorColumn>& floorColumnsC()
{
    static const QList<FloorColumn> columns = [] {
        const QList<FloorColumn>& b = floorColumnsB();
        // B's columns [7] [8] [9] [14] [15] [16] [24] collect net in C.
        QList<FloorColumn> c = b;
        for (int i : {4, 5, 6, 10, 11, 12, 13}) c[i].amount = "a1";
        c << FloorColumn{"a2", "g.sk = :M", nullptr};                                       // [11] the month's tax
        c << FloorColumn{"a2", "g.sk >= :Y0 AND g.sk <= :M AND " UNREFUNDED, nullptr};      // [16] the year's tax
        c << FloorColumn{"a2", b[13].adds, b[13].takesOff};                                 // [29] the book tax
        return c;
    }();
    return columns;
}

#undef EXISTS
#undef UNSETTLED
#undef UNREFUNDED

// The floor's line sums, written by hand: the grouping's lines (the same joins and
// filters as the run: the contract's first unit, its building and office, the owner's
// unit and its committee, or the parking registration) with a charge month and an
// amount inside the month window, the window tested on the raw dates (a date against
// the first day of the year or of the month after, only a settlement against the
// charge month by its month); grouped by key and the six months the rules compare
// with each amount summed as cent figures (on SQLite in whole cents, as the report
// adds them); then by key, one conditional sum a figure column. The columns the grid
// sets from others of its row, the rates and the total row are a program's own
// arithmetic on these sums and need no SQL.
QString floorSumsSql(const Dialect& d, const monthlyb::Choices& c, const QList<FloorColumn>& columns, bool vat, QVariantList& binds)
{
    const QString firstUnits = QStringLiteral("(SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID)");
    const QString contractLines = QStringLiteral("WYZJ z JOIN 合同信息 h ON h.合同编号 = z.合同编号 JOIN SetupSFXM f ON f.DH = z.ZJ_LX "
                                                 "JOIN %1 fu ON fu.合同ID = h.ID JOIN 室表 s ON s.S_ID = fu.单元ID "
                                                 "JOIN 楼表 b ON b.L_ID = s.L_ID")
                                      .arg(firstUnits);
    QString from, key, label = QStringLiteral("''"), where;
    QVariantList whereBinds;
    switch (c.grouping) {
    case monthlyb::Grouping::Office:
        from = contractLines + QStringLiteral(" JOIN 设置管理处 o ON o.GYD_DH = b.管理处");
        key = QStringLiteral("b.管理处");
        where = d.inTextList(QStringLiteral("b.管理处"));
        whereBinds << d.textListParam(c.offices);
        break;
    case monthlyb::Grouping::Building:
    case monthlyb::Grouping::Unit:
        from = contractLines;
        key = c.grouping == monthlyb::Grouping::Building ? QStringLiteral("b.L_ID") : QStringLiteral("s.S_ID");
        where = d.inIdList(key);
        whereBinds << d.idListParam(c.places);
        break;
    case monthlyb::Grouping::Committee:
        from = QStringLiteral("WYZJ z JOIN 业主表 ho ON ho.ZH_ID = z.ZH_ID JOIN SetupSFXM f ON f.DH = z.ZJ_LX "
                              "JOIN 室表 s ON s.S_ID = ho.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID JOIN 设置管理处 o ON o.GYD_DH = b.管理处 "
                              "JOIN YWH_FW wf ON wf.L_ID = b.L_ID JOIN YWH w ON w.YWH_ID = wf.YWH_ID");
        key = QStringLiteral("w.YWH_ID");
        label = QStringLiteral("COALESCE(w.YWH_MC, '')"); // a committee of another office gets a row by its label
        where = d.inTextList(QStringLiteral("b.管理处"));
        whereBinds << d.textListParam(c.offices);
        break;
    case monthlyb::Grouping::ParkingCar:
        from = QStringLiteral("WYZJ z JOIN 车位申请登记表 r ON r.登记ID = z.DJ_ID JOIN SetupSFXM f ON f.DH = z.ZJ_LX");
        key = QStringLiteral("r.登记ID");
        where = d.inTextList(QStringLiteral("r.管理处")) + QStringLiteral(" AND ") + d.inTextList(QStringLiteral("r.车库编号"));
        whereBinds << d.textListParam(c.offices) << d.textListParam(c.garages);
        break;
    default: return QString();
    }
    where += QStringLiteral(" AND ") + d.inTextList(QStringLiteral("f.DH"));
    whereBinds << d.textListParam(c.items);

    // A line's cent figure: ROUND on the server; on SQLite whole cents from the
    // ten-thousandths, half away from zero.
    const auto cents = [&](const QString& x) {
        if (d.isPostgres()) return QStringLiteral("SUM(ROUND(%1, 2))").arg(x);
        return QStringLiteral("SUM((CAST(round((%1) * 10000) AS INTEGER) + CASE WHEN (%1) < 0 THEN -50 ELSE 50 END) / 100)").arg(x);
    };
    const QString net = QStringLiteral("CASE WHEN COALESCE(z.收入, 0) <> 0 THEN z.收入 ELSE z.ZJ_JE END");
    QString amounts = cents(QStringLiteral("z.ZJ_JE")) + QStringLiteral(" AS a0");
    if (vat)
        amounts += QStringLiteral(", %1 AS a1, %2 AS a2").arg(cents(net), cents(QStringLiteral("z.ZJ_JE - ") + net));

    const QString bd = d.monthKey(QStringLiteral("z.ZJ_Bdrq")), jz = d.monthKey(QStringLiteral("z.ZJ_Jzrq")),
                  tz = d.monthKey(QStringLiteral("z.ZJ_TZRQ")), sk = d.monthKey(QStringLiteral("z.ZJ_SKRQ")),
                  tk = d.monthKey(QStringLiteral("z.ZJ_TKRQ"));
    // The month window: every line the columns could count at M.
    const QString window = QStringLiteral(
        "((z.ZJ_CNY >= :Y0 AND z.ZJ_CNY <= :M) OR z.ZJ_SKRQ IS NULL OR z.ZJ_SKRQ >= :D0 "
        "OR (z.ZJ_CNY > :M AND z.ZJ_SKRQ < :DN) OR z.ZJ_TZRQ >= :D0 OR z.ZJ_TKRQ >= :D0 "
        "OR (z.ZJ_Bdrq >= :D0 AND z.ZJ_Bdrq < :DN) "
        "OR (z.ZJ_Jzrq IS NOT NULL AND z.ZJ_TZRQ IS NOT NULL AND (z.ZJ_TKRQ IS NULL OR z.ZJ_TKRQ >= :DN) AND %1 >= z.ZJ_CNY) "
        "OR (z.ZJ_TZRQ IS NOT NULL AND z.ZJ_TKRQ IS NULL AND %1 < z.ZJ_CNY))")
                               .arg(jz);
    QStringList sums;
    for (const FloorColumn& col : columns) {
        QString sum = QStringLiteral("SUM(CASE WHEN %1 THEN g.%2 ELSE 0 END)").arg(QString::fromUtf8(col.adds), QString::fromUtf8(col.amount));
        if (col.takesOff)
            sum += QStringLiteral(" - SUM(CASE WHEN %1 THEN g.%2 ELSE 0 END)").arg(QString::fromUtf8(col.takesOff), QString::fromUtf8(col.amount));
        sums << sum;
    }
    const QString sql = QStringLiteral(
        "SELECT g.k, MIN(g.label), SUM(g.n), %1 FROM (SELECT %2 AS k, MIN(%3) AS label, z.ZJ_CNY AS C, %4 AS bd, %5 AS jz, %6 AS tz, "
        "%7 AS sk, %8 AS tk, %9, COUNT(*) AS n FROM %10 WHERE %11 AND z.ZJ_CNY IS NOT NULL AND z.ZJ_CNY <> '' AND z.ZJ_JE IS NOT NULL "
        "AND %12 GROUP BY %2, z.ZJ_CNY, %4, %5, %6, %7, %8) g GROUP BY g.k")
                            .arg(sums.join(QStringLiteral(", ")), key, label, bd, jz, tz, sk, tk, amounts, from, where, window);
    return bindPeriods(sql, c.month, whereBinds, binds);
}

// The opening balances the daily groupings add to their rows: each household balance of
// the ticked fee items in the choice's offices or places, by row key, with its
// collections before the report year, in the month and from January to it.
int floorOpenings(Db& db, const monthlyb::Choices& c)
{
    const Dialect& d = db.dialect();
    const monthlyrules::Periods p = monthlyrules::Periods::of(c.month);
    QString key;
    QString joins;
    QString where;
    QVariantList binds{p.yearStart, p.m, p.yearStart, p.m};
    switch (c.grouping) {
    case monthlyb::Grouping::Office: key = QStringLiteral("b.管理处"); break;
    case monthlyb::Grouping::Committee:
        key = QStringLiteral("wf.YWH_ID");
        joins = QStringLiteral(" JOIN YWH_FW wf ON wf.L_ID = b.L_ID");
        break;
    case monthlyb::Grouping::Building: key = QStringLiteral("b.L_ID"); break;
    case monthlyb::Grouping::Unit: key = QStringLiteral("s.S_ID"); break;
    default: return 0;
    }
    if (c.grouping == monthlyb::Grouping::Building || c.grouping == monthlyb::Grouping::Unit) {
        where = d.inIdList(key);
        binds << d.idListParam(c.places);
    } else {
        where = d.inTextList(QStringLiteral("b.管理处"));
        binds << d.textListParam(c.offices);
    }
    binds << d.textListParam(c.items);
    const QString m = d.monthKey(QStringLiteral("sz.sz_szrq"));
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1, q.QC_yszj, SUM(CASE WHEN %2 < ? THEN sz.SZ_je END), SUM(CASE WHEN %2 = ? THEN sz.SZ_je END), "
                                         "SUM(CASE WHEN %2 >= ? AND %2 <= ? THEN sz.SZ_je END) FROM WYZQ q JOIN 业主表 ho ON ho.ZH_ID = q.ZH_ID "
                                         "JOIN 室表 s ON s.S_ID = ho.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID%3 LEFT JOIN WYSZ sz ON sz.QC_ID = q.QC_ID "
                                         "WHERE %4 AND %5 GROUP BY q.QC_ID, %1, q.QC_yszj")
                              .arg(key, m, joins, where, d.inTextList(QStringLiteral("q.QC_lx"))),
                          binds);
    return benchfloor::drainRows(q, -1);
}

// The floor: the grid's rows with their labels, then the line sums of every figure the
// rules give, then (daily groupings) the opening balances. Keys with lines.
int floorRun(Db& db, const monthlyb::Choices& c, bool vat)
{
    floorHeads(db, c);
    QVariantList binds;
    const QString sql = floorSumsSql(db.dialect(), c, vat ? floorColumnsC() : floorColumnsB(), vat, binds);
    QSqlQuery q = db.exec(sql, binds);
    const int columns = q.record().count();
    int keys = 0;
    while (q.next()) {
        for (int col = 0; col < columns; ++col) (void)q.value(col);
        ++keys;
    }
    floorOpenings(db, c);
    return keys;
}

} // namespace

int main(int argc, char** argv)
{
    benchfloor::takeQuickFlag(argc, argv);
    QCoreApplication app(argc, argv);
    mallgen::MallSize whole;
    whole.targetReceivables = 1000000;
    if (benchfloor::quick()) {
        whole.contracts = 100;
        whole.targetReceivables = 5000;
    }
    whole = mallgen::sizeFromArguments(app.arguments(), whole);
    // Half the mall (or a third) and then the whole, each on a database of its own.
    for (const mallgen::MallSize& size : {benchfloor::firstSizeOf(app.arguments(), whole), whole}) {
        TestDb db(false);
        Db& shared = Db::shared();
        mallgen::generateAndTell(shared, size);
        addMonthlyBSources(shared, size);

        monthlyb::Choices base;
        base.month = monthKeyOf(size.firstMonth.addMonths(size.months / 2));
        base.offices = mallgen::officeCodes();
        {
            QSqlQuery q = shared.exec(QStringLiteral("SELECT DH FROM SetupSFXM ORDER BY DH"));
            while (q.next()) base.items << q.value(0).toString();
        }
        const auto ids = [&](const QString& sql) {
            QList<qint64> out;
            QSqlQuery q = shared.exec(sql);
            while (q.next()) out << q.value(0).toLongLong();
            return out;
        };
        struct Case {
            const char* name;
            monthlyb::Grouping grouping;
        };
        const Case cases[] = {{"office", monthlyb::Grouping::Office},
                              {"building", monthlyb::Grouping::Building},
                              {"unit", monthlyb::Grouping::Unit},
                              {"committee", monthlyb::Grouping::Committee},
                              {"parking by car", monthlyb::Grouping::ParkingCar}};
        const int rounds = benchfloor::sized(5, 2);
        for (const Case& k : cases) {
            monthlyb::Choices c = base;
            c.grouping = k.grouping;
            if (k.grouping == monthlyb::Grouping::Building) c.places = ids(QStringLiteral("SELECT L_ID FROM 楼表"));
            if (k.grouping == monthlyb::Grouping::Unit) c.places = ids(QStringLiteral("SELECT S_ID FROM 室表"));
            if (k.grouping == monthlyb::Grouping::ParkingCar) {
                c.garages = {QStringLiteral("G1")};
                c.parkingLines = monthlyb::ParkingLines::RentersOnly;
            }
            qsizetype rows = 0;
            int floorRows = 0;
            const QString what = QStringLiteral("report B by %1, %2").arg(QString::fromUtf8(k.name), c.month);
            benchfloor::compare(
                what.toUtf8().constData(), [&] { rows = monthlyb::runTexts(shared, c).size(); },
                [&] { floorRows = floorRun(shared, c, false); }, rounds, 2);
            std::printf("  %s: %lld grid rows, %d keys on the floor\n", k.name, static_cast<long long>(rows), floorRows);
            std::fflush(stdout);
            // Report C (the VAT edition) on the same choices, beside its own floor.
            monthlyc::Choices vat;
            static_cast<monthlyb::Choices&>(vat) = c;
            vat.natures = {QStringLiteral("01")};
            const QString whatC = QStringLiteral("report C by %1, %2").arg(QString::fromUtf8(k.name), c.month);
            benchfloor::compare(
                whatC.toUtf8().constData(), [&] { rows = monthlyc::runTexts(shared, vat).size(); },
                [&] { floorRows = floorRun(shared, vat, true); }, rounds, 2);
            std::printf("  %s (C): %lld grid rows, %d keys on the floor\n", k.name, static_cast<long long>(rows), floorRows);
            std::fflush(stdout);
        }
    }
    return 0;
}
