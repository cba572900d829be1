// Report C's screen work on the generated mall (1,000,000 receivables by default; a
// small mall with --quick): the drills of [28] (net of tax), [29] (tax) and [2] (gross)
// for the building with the most receivables, its lines made owner households' lines
// (one household per unit, the contracts' lines moved to the household of their first
// unit, collected lines net of 6% tax), each beside its floor, one plain scan of the
// same lines with the joins the list shows (household, unit, building) in the list's
// order; and the month sheet of a 300-row grid, beside writing the same cells as a
// plain worksheet. The back end is the run's (CORVANTA_TEST_BACKEND). Goal: ratio <= 3.
// Each run times half the size (a third under --third) and then the whole, each on a
// database of its own.
#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

#include "benchmall.h"
#include "benchmonthlyscreen.h"
#include "common/db.h"
#include "property/buildings.h"
#include "reports/monthlycdrill.h"
#include "support/testdb.h"

namespace monthlyc = reports::monthlyc;
namespace monthlyform = reports::monthlyform;

namespace {

// One household per unit of the building; the contracts' lines of the building go to the
// household of their contract's first unit, of nature 01, collected ones net of 6% tax.
int makeHouseholdLines(Db& db, qint64 building)
{
    Transaction tx(db);
    db.execute(QStringLiteral(
        "INSERT INTO FWXZK (FWXZ_DH, FWXZ_xz) SELECT '01', '商铺' WHERE NOT EXISTS (SELECT 1 FROM FWXZK WHERE FWXZ_DH = '01')"));
    db.execute(QStringLiteral("INSERT INTO 业主表 (S_ID, 姓名) SELECT S_ID, 'B' || CAST(S_ID AS VARCHAR(20)) FROM 室表 WHERE L_ID = ?"),
               {building});
    const int n = db.execute(QStringLiteral("UPDATE WYZJ SET FWXZ_DH = '01', "
                                            "收入 = CASE WHEN ZJ_SKRQ IS NULL THEN NULL ELSE ROUND(ZJ_JE * 100 / 106, 2) END, "
                                            "ZH_ID = (SELECT MIN(ho.ZH_ID) FROM 业主表 ho JOIN %1 fu ON fu.单元ID = ho.S_ID "
                                            "JOIN 合同信息 h ON h.ID = fu.合同ID WHERE h.合同编号 = WYZJ.合同编号) "
                                            "WHERE 合同编号 IN (SELECT h.合同编号 FROM 合同信息 h JOIN %1 fu ON fu.合同ID = h.ID "
                                            "JOIN 室表 s ON s.S_ID = fu.单元ID WHERE s.L_ID = ?)")
                                 .arg(QString::fromUtf8(benchmonthly::kFirstUnits)),
                             {building});
    tx.commit();
    db.refreshStatistics({QStringLiteral("WYZJ"), QStringLiteral("业主表"), QStringLiteral("FWXZK")});
    return n;
}

// The floor of a drill: the same lines (the column's condition), with the joins the list
// shows and in its order, each value read.
qsizetype floorScanC(Db& db, const monthlyc::Choices& c, int column, qint64 building)
{
    const Dialect& d = db.dialect();
    QVariantList binds{building};
    for (const QString& i : c.items) binds << i;
    const QString cond = monthlyc::drillColumnSql(d, column, c.month, binds);
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT %1 || COALESCE(s.室 || '室', ''), z.ZJ_CNY, z.ZJ_LX, z.ZJ_JE, z.收入, z.ZJ_SKRQ, z.ZJ_Jzrq, "
                               "z.ZJ_Tzrq, z.ZJ_BDRQ, z.ZJ_TKRQ FROM WYZJ z JOIN 业主表 ho ON ho.ZH_ID = z.ZH_ID "
                               "JOIN 室表 s ON s.S_ID = ho.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID "
                               "WHERE b.L_ID = ? AND z.ZJ_LX IN (%2) AND z.FWXZ_DH = '01'%3 "
                               "ORDER BY LENGTH(COALESCE(s.室, '')), COALESCE(s.室, ''), s.S_ID, z.ZJ_LX, z.ZJ_CNY, z.ZJ_ID")
                    .arg(buildingAddressSql(QStringLiteral("b")), bindMarks(c.items.size()),
                         cond.isEmpty() ? QString() : QStringLiteral(" AND ") + cond),
                binds);
    qsizetype n = 0;
    while (q.next()) {
        for (int i = 0; i < 5; ++i) (void)q.value(i);
        for (int i = 5; i < 10; ++i) (void)toDate(q.value(i));
        ++n;
    }
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    benchfloor::takeQuickFlag(argc, argv);
    QCoreApplication app(argc, argv);
    const mallgen::MallSize whole = benchmonthly::mallSize(app.arguments());
    // Half the mall (or a third) and then the whole, each on a database of its own.
    for (const mallgen::MallSize& size : {benchfloor::firstSizeOf(app.arguments(), whole), whole}) {
        TestDb db(false);
        Db& shared = Db::shared();
        mallgen::generateAndTell(shared, size);

        const benchmonthly::Largest largest = benchmonthly::largestBuilding(shared);
        const int moved = makeHouseholdLines(shared, largest.building);
        monthlyc::Choices c;
        // The month of the building's last collection, so that [28] and [29] list the year's.
        const QDate lastCollected = toDate(shared.scalar(QStringLiteral("SELECT MAX(ZJ_SKRQ) FROM WYZJ WHERE ZH_ID IS NOT NULL")));
        const QDate lastMonth = lastCollected.isValid() ? lastCollected : size.firstMonth.addMonths(size.months - 1);
        c.month = lastMonth.toString(QStringLiteral("yyyyMM"));
        c.offices = {largest.office};
        c.items = benchmonthly::itemCodes(shared);
        c.natures = {QStringLiteral("01")};
        c.grouping = monthlyc::Grouping::Building;
        c.places = {largest.building};
        std::printf("building %lld of office %s: %d lines made households' lines; month %s\n", static_cast<long long>(largest.building),
                    qPrintable(largest.office), moved, qPrintable(c.month));

        for (const int column : {28, 29, 2}) {
            monthlyc::DrillRequest r;
            r.choices = c;
            r.column = column;
            r.key = QString::number(largest.building);
            const qsizetype listed = monthlyc::drillLines(shared, r).size();
            const qsizetype scanned = floorScanC(shared, c, column, largest.building);
            std::printf("drill of [%d]: %lld lines listed, %lld scanned by the floor\n", column, static_cast<long long>(listed),
                        static_cast<long long>(scanned));
            const QByteArray name = QStringLiteral("drill of [%1], largest building").arg(column).toUtf8();
            benchfloor::compare(
                name.constData(),
                [&] {
                    QList<monthlyc::DrillLine> lines = monthlyc::drillLines(shared, r);
                    lines += monthlyc::openingLines(shared, r);
                    (void)monthlyc::drillTable(lines);
                },
                [&] { (void)floorScanC(shared, c, column, largest.building); }, benchfloor::sized(9, 2), 2);
        }

        // The month sheet of a grid, and the same cells as a plain worksheet. Its rows follow the mall
        // (300 for the whole, 150 for half), so that its time per row is compared between the sizes.
        const int sheetRows = int(qint64(benchfloor::sized(300, 30)) * size.contracts / whole.contracts);
        benchmonthly::compareMonthSheet(monthlyform::reportC(), c.month, QStringLiteral("门牌号"),
                                        benchmonthly::syntheticRows(sheetRows, 33, 19, 24));
    }
    return 0;
}
