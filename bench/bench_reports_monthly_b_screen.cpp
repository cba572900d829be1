// Report B's screen work on the generated mall (1,000,000 receivables by default; a
// small mall with --quick): the drill of [9] (old arrears collected in the month) for
// the building with the most receivables, beside its floor, one plain scan of the same
// lines with the joins the list shows (contract, first unit, building, fee item); and
// the month sheet of a 300-row grid, beside writing the same cells as a plain worksheet.
// The back end is the run's (CORVANTA_TEST_BACKEND). Goal: ratio <= 3.
// Each run times half the size (a third under --third) and then the whole, each on a
// database of its own.
#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

#include "benchmall.h"
#include "benchmonthlyscreen.h"
#include "common/db.h"
#include "reports/monthlydrill.h"
#include "support/testdb.h"

namespace monthlyb = reports::monthlyb;
namespace monthlyform = reports::monthlyform;

namespace {

// The building's old arrears (charged before the year of `month`, still open) collected
// on the 10th of that month, so that the drill of [9] lists them.
int collectOldArrears(Db& db, qint64 building, const QDate& month)
{
    Transaction tx(db);
    const int n = db.execute(
        QStringLiteral(
            "UPDATE WYZJ SET ZJ_SKRQ = ?, 收入 = ZJ_JE WHERE ZJ_SKRQ IS NULL AND ZJ_CNY < ? AND 合同编号 IN "
            "(SELECT h.合同编号 FROM 合同信息 h JOIN (SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID) fu "
            "ON fu.合同ID = h.ID JOIN 室表 s ON s.S_ID = fu.单元ID WHERE s.L_ID = ?)"),
        {QDateTime(month.addDays(9), QTime(0, 0)), month.toString(QStringLiteral("yyyy")) + QStringLiteral("01"), building});
    tx.commit();
    db.refreshStatistics({QStringLiteral("WYZJ")});
    return n;
}

// The floor of the drill: the same lines of the building, charged before January and
// collected or refunded in the month, with the list's joins, in the list's order.
qsizetype floorScan(Db& db, const monthlyb::Choices& c, qint64 building)
{
    const Dialect& d = db.dialect();
    const QString january = c.month.left(4) + QStringLiteral("01");
    QVariantList binds{building, january, c.month, c.month};
    for (const QString& i : c.items) binds << i;
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT h.座落, h.对方单位, z.ZJ_CNY, f.XM, z.ZJ_JE, z.ZJ_SKRQ, z.ZJ_Jzrq, z.ZJ_Tzrq, z.ZJ_BDRQ, z.ZJ_TKRQ "
                               "FROM WYZJ z JOIN 合同信息 h ON h.合同编号 = z.合同编号 "
                               "JOIN (SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID) fu ON fu.合同ID = h.ID "
                               "JOIN 室表 s ON s.S_ID = fu.单元ID JOIN 楼表 b ON b.L_ID = s.L_ID JOIN SetupSFXM f ON f.DH = z.ZJ_LX "
                               "WHERE b.L_ID = ? AND z.ZJ_CNY < ? AND (%1 = ? OR %2 = ?) AND f.DH IN (%3) "
                               "ORDER BY s.S_ID, z.ZJ_LX, z.ZJ_CNY")
                    .arg(d.monthKey(QStringLiteral("z.ZJ_SKRQ")), d.monthKey(QStringLiteral("z.ZJ_TKRQ")), bindMarks(c.items.size())),
                binds);
    qsizetype n = 0;
    while (q.next()) {
        (void)q.value(0).toString();
        (void)q.value(4).toString();
        (void)toDate(q.value(5));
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
        monthlyb::Choices c;
        const QDate lastMonth = size.firstMonth.addMonths(size.months - 1);
        const int collectedNow = collectOldArrears(shared, largest.building, lastMonth);
        c.month = lastMonth.toString(QStringLiteral("yyyyMM"));
        c.offices = {largest.office};
        c.items = benchmonthly::itemCodes(shared);
        c.grouping = monthlyb::Grouping::Building;
        c.places = {largest.building};
        monthlyb::DrillRequest r;
        r.choices = c;
        r.column = 9;
        r.key = QString::number(largest.building);
        const qsizetype listed = monthlyb::drillLines(shared, r).size();
        const qsizetype scanned = floorScan(shared, c, largest.building);
        std::printf("drill of [9] for building %lld in %s (%d old arrears collected in it): %lld lines listed, %lld scanned by the floor\n",
                    static_cast<long long>(largest.building), qPrintable(c.month), collectedNow, static_cast<long long>(listed),
                    static_cast<long long>(scanned));
        benchfloor::compare(
            "drill of [9], largest building",
            [&] {
                QList<monthlyb::DrillLine> lines = monthlyb::drillLines(shared, r);
                lines += monthlyb::openingLines(shared, r);
                (void)monthlyb::drillTable(lines);
            },
            [&] { (void)floorScan(shared, c, largest.building); }, benchfloor::sized(9, 2), 2);

        // The month sheet of a grid, and the same cells as a plain worksheet. Its rows follow the mall
        // (300 for the whole, 150 for half), so that its time per row is compared between the sizes.
        const int sheetRows = int(qint64(benchfloor::sized(300, 30)) * size.contracts / whole.contracts);
        benchmonthly::compareMonthSheet(monthlyform::reportB(), c.month, QStringLiteral("小区（项目）"),
                                        benchmonthly::syntheticRows(sheetRows, 27, 17, 20));
    }
    return 0;
}
