// Comprehensive monthly reports B and C (the VAT edition) over a generated mall of the
// size the report is built for (1,000,000 receivables by default, --receivables for
// another: 2,000 contracts x 36 months x about 14 fee items, with owners, parking and
// opening balances). The owners get
// household accounts, committees serving two buildings each, an opening balance with two
// collections each, and the registrations their garage. Each grouping (office, building,
// unit, committee, parking by car) is timed against its floor alternately in one run: the
// rows the grid lists with their labels, then one aggregate scan of the same lines (the
// same joins and month window, one plain SUM by key). The goal is a ratio of at most 3. The back end is the run's
// (CORVANTA_TEST_BACKEND); --quick makes a small mall for the smoke run.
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
    int n = 0;
    while (q.next()) {
        for (int col = 0; col < q.record().count(); ++col) (void)q.value(col);
        ++n;
    }
    return n;
}

// The floor: the grid's rows, then the grouping's lines inside the month window, one
// plain SUM by key.
int floorScan(Db& db, const monthlyb::Choices& c, monthlyb::Pass pass)
{
    floorHeads(db, c);
    const monthly::LineSource s = monthlyb::lineSource(db.dialect(), c, pass);
    QVariantList binds = s.binds;
    const QString window = monthlyb::lineWindowSql(db.dialect(), c.month, binds);
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT %1, SUM(z.ZJ_JE), COUNT(*) FROM %2 WHERE (%3) AND %4 GROUP BY %1").arg(s.key, s.from, s.where, window),
        binds);
    return benchfloor::drainRows(q, -1);
}

// Report C's floor: the grid's rows, then the same lines, one sum by key of the gross,
// net and tax amounts.
int floorScanC(Db& db, const monthlyb::Choices& c, monthlyb::Pass pass)
{
    floorHeads(db, c);
    const monthly::LineSource s = monthlyb::lineSource(db.dialect(), c, pass);
    QVariantList binds = s.binds;
    const QString window = monthlyb::lineWindowSql(db.dialect(), c.month, binds);
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1, SUM(z.ZJ_JE), SUM(CASE WHEN COALESCE(z.收入, 0) <> 0 THEN z.收入 ELSE z.ZJ_JE END), "
                                         "SUM(z.ZJ_JE - CASE WHEN COALESCE(z.收入, 0) <> 0 THEN z.收入 ELSE z.ZJ_JE END), COUNT(*) "
                                         "FROM %2 WHERE (%3) AND %4 GROUP BY %1")
                              .arg(s.key, s.from, s.where, window),
                          binds);
    return benchfloor::drainRows(q, -1);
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
                [&] { floorRows = floorScan(shared, c, monthlyb::Pass::Lines); }, rounds, 3);
            std::printf("  %s: %lld grid rows, %d keys on the floor\n", k.name, static_cast<long long>(rows), floorRows);
            std::fflush(stdout);
            // Report C (the VAT edition) on the same choices, beside its own floor.
            monthlyc::Choices vat;
            static_cast<monthlyb::Choices&>(vat) = c;
            vat.natures = {QStringLiteral("01")};
            const QString whatC = QStringLiteral("report C by %1, %2").arg(QString::fromUtf8(k.name), c.month);
            benchfloor::compare(
                whatC.toUtf8().constData(), [&] { rows = monthlyc::runTexts(shared, vat).size(); },
                [&] { floorRows = floorScanC(shared, c, monthlyb::Pass::Lines); }, rounds, 3);
            std::printf("  %s (C): %lld grid rows, %d keys on the floor\n", k.name, static_cast<long long>(rows), floorRows);
            std::fflush(stdout);
        }
    }
    return 0;
}
