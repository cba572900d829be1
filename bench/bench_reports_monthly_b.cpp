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
// goal is a ratio of at most 3. The back end is the run's (CORVANTA_TEST_BACKEND);
// --quick makes a small mall for the smoke run.
// Each run times half the size and then the whole, each on a database of its own.
#include <QCoreApplication>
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

// The lines' months as the rules compare them: the charge month and the month of each
// date, of the lines themselves (alias z) or of the floor's groups (alias l).
monthly::Cond::SqlTerms lineMonths(const Dialect& d, bool derived)
{
    monthly::Cond::SqlTerms t;
    if (derived) {
        t.months.insert(monthly::Field::Charge, QStringLiteral("l.m_cny"));
        t.months.insert(monthly::Field::Changed, QStringLiteral("l.m_bd"));
        t.months.insert(monthly::Field::Settled, QStringLiteral("l.m_jz"));
        t.months.insert(monthly::Field::Adjusted, QStringLiteral("l.m_tz"));
        t.months.insert(monthly::Field::Collected, QStringLiteral("l.m_sk"));
        t.months.insert(monthly::Field::Refunded, QStringLiteral("l.m_tk"));
        return t;
    }
    t.months.insert(monthly::Field::Charge, QStringLiteral("z.ZJ_CNY"));
    t.months.insert(monthly::Field::Changed, d.monthKey(QStringLiteral("z.ZJ_Bdrq")));
    t.months.insert(monthly::Field::Settled, d.monthKey(QStringLiteral("z.ZJ_Jzrq")));
    t.months.insert(monthly::Field::Adjusted, d.monthKey(QStringLiteral("z.ZJ_TZRQ")));
    t.months.insert(monthly::Field::Collected, d.monthKey(QStringLiteral("z.ZJ_SKRQ")));
    t.months.insert(monthly::Field::Refunded, d.monthKey(QStringLiteral("z.ZJ_TKRQ")));
    return t;
}

// The floor's line sums: one plain grouped select of the grouping's lines inside the
// month window (the rows the run reads: a charge month and an amount), with one
// conditional sum for each figure column the rules fill, by row key. The lines are
// grouped by key and the months the rules compare first, so that each line's months are
// taken once (a derived table of single lines is flattened by both back ends, and each
// condition would work its months out again), and the rules' conditions then weigh each
// group. The columns the grid sets from others of its row, the rates and the total row
// are a program's own arithmetic on these sums and need no SQL.
QString floorSumsSql(const Dialect& d, const monthlyb::Choices& c, const monthly::RuleTable& rules, const QStringList& amounts,
                     QVariantList& binds)
{
    const monthly::LineSource s = monthlyb::lineSource(d, c, monthlyb::Pass::Lines);
    const monthly::Periods p = monthly::Periods::of(c.month);
    const monthly::Cond::SqlTerms raw = lineMonths(d, false);
    const monthly::Cond::SqlTerms derived = lineMonths(d, true);
    QStringList outer;
    for (int column : monthly::columnsOf(rules)) {
        QStringList terms;
        for (const monthly::Rule& r : rules) {
            if (r.column != column) continue;
            const QString a = QStringLiteral("l.a%1").arg(r.amount);
            terms << QStringLiteral("CASE WHEN %1 THEN %2 ELSE 0 END").arg(r.adds.sql(derived, p, binds), a);
            if (r.subtracts) terms << QStringLiteral("-CASE WHEN %1 THEN %2 ELSE 0 END").arg(r.takesOff.sql(derived, p, binds), a);
        }
        outer << QStringLiteral("SUM(%1)").arg(terms.join(QStringLiteral(" + ")));
    }
    QStringList inner{s.key + QStringLiteral(" AS k"), raw.months.value(monthly::Field::Charge) + QStringLiteral(" AS m_cny")};
    QStringList groupBy{s.key, raw.months.value(monthly::Field::Charge)};
    const std::pair<monthly::Field, const char*> named[] = {{monthly::Field::Changed, "m_bd"},
                                                            {monthly::Field::Settled, "m_jz"},
                                                            {monthly::Field::Adjusted, "m_tz"},
                                                            {monthly::Field::Collected, "m_sk"},
                                                            {monthly::Field::Refunded, "m_tk"}};
    for (const auto& [field, name] : named) {
        inner << raw.months.value(field) + QStringLiteral(" AS ") + QString::fromUtf8(name);
        groupBy << raw.months.value(field);
    }
    for (int i = 0; i < amounts.size(); ++i) inner << QStringLiteral("SUM(%1) AS a%2").arg(amounts.at(i)).arg(i);
    inner << QStringLiteral("COUNT(*) AS n");
    binds << s.binds;
    const QString window = monthlyb::lineWindowSql(d, c.month, binds);
    return QStringLiteral("SELECT l.k, SUM(l.n), %1 FROM (SELECT %2 FROM %3 WHERE (%4) AND z.ZJ_CNY IS NOT NULL AND z.ZJ_CNY <> '' "
                          "AND z.ZJ_JE IS NOT NULL AND %5 GROUP BY %6) l GROUP BY l.k")
        .arg(outer.join(QStringLiteral(", ")), inner.join(QStringLiteral(", ")), s.from, s.where, window, groupBy.join(QStringLiteral(", ")));
}

// The opening balances the daily groupings add to their rows: each household balance of
// the ticked fee items in the choice's offices or places, by row key, with its
// collections before the report year, in the month and from January to it.
int floorOpenings(Db& db, const monthlyb::Choices& c)
{
    const Dialect& d = db.dialect();
    const monthly::Periods p = monthly::Periods::of(c.month);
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
int floorRun(Db& db, const monthlyb::Choices& c, const monthly::RuleTable& rules, const QStringList& amounts)
{
    floorHeads(db, c);
    QVariantList binds;
    const QString sql = floorSumsSql(db.dialect(), c, rules, amounts, binds);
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
    // Half the mall and then the whole, each on a database of its own.
    for (const mallgen::MallSize& size : {benchfloor::halfOf(whole), whole}) {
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
                [&] { floorRows = floorRun(shared, c, monthly::ruleTableB(), monthlyb::editionB().amounts); }, rounds, 3);
            std::printf("  %s: %lld grid rows, %d keys on the floor\n", k.name, static_cast<long long>(rows), floorRows);
            std::fflush(stdout);
            // Report C (the VAT edition) on the same choices, beside its own floor.
            monthlyc::Choices vat;
            static_cast<monthlyb::Choices&>(vat) = c;
            vat.natures = {QStringLiteral("01")};
            const QString whatC = QStringLiteral("report C by %1, %2").arg(QString::fromUtf8(k.name), c.month);
            benchfloor::compare(
                whatC.toUtf8().constData(), [&] { rows = monthlyc::runTexts(shared, vat).size(); },
                [&] { floorRows = floorRun(shared, vat, monthly::ruleTableC(), monthlyc::edition().amounts); }, rounds, 3);
            std::printf("  %s (C): %lld grid rows, %d keys on the floor\n", k.name, static_cast<long long>(rows), floorRows);
            std::fflush(stdout);
        }
    }
    return 0;
}
