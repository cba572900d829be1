// The two detail summary runs (明细汇总表 and 综合月明细汇总表) over a generated mall
// (default 2,000 contracts x 36 months, 72,000 receivables), every office and fee item,
// the report month in the mall's second year. Each is timed beside its floor in the same
// run: one aggregate scan of the same receivables (the contracts' first units and their
// buildings' offices) grouped as the run groups them, by office, charge month and the
// months they were collected, refunded, settled and adjusted. Goal: a ratio of at most 2 on both back ends
// (CORVANTA_TEST_BACKEND). --quick makes a small mall for the smoke run.
#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

#include "benchmall.h"
#include "common/db.h"
#include "reports/detailsummary.h"
#include "support/mallgenerator.h"
#include "support/testdb.h"

using namespace reports::detailsummary;

namespace {

int floorScan(Db& db, const Conditions& c)
{
    QVariantList binds;
    for (const QString& o : c.offices) binds << o;
    for (const QString& i : c.itemCodes) binds << i;
    const Dialect& d = db.dialect();
    const QString months = QStringLiteral("%1, %2, %3, %4")
                               .arg(d.monthKey(QStringLiteral("z.ZJ_SKRQ")), d.monthKey(QStringLiteral("z.ZJ_TKRQ")),
                                    d.monthKey(QStringLiteral("z.ZJ_Jzrq")), d.monthKey(QStringLiteral("z.ZJ_TZRQ")));
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT b.管理处, z.ZJ_CNY, %3, SUM(z.ZJ_JE) FROM WYZJ z JOIN 合同信息 h ON h.合同编号 = z.合同编号 "
                               "JOIN (SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID) u ON u.合同ID = h.ID "
                               "JOIN 室表 s ON s.S_ID = u.单元ID JOIN 楼表 b ON b.L_ID = s.L_ID "
                               "WHERE b.管理处 IN (%1) AND z.ZJ_LX IN (%2) GROUP BY b.管理处, z.ZJ_CNY, %3")
                    .arg(bindMarks(c.offices.size()), bindMarks(c.itemCodes.size()), months),
                binds);
    int n = 0;
    while (q.next()) {
        for (int k = 0; k < 7; ++k) (void)q.value(k).toString();
        ++n;
    }
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    benchfloor::takeQuickFlag(argc, argv);
    QCoreApplication app(argc, argv);
    benchfloor::forTwoMallSizes(app.arguments(), [&](const mallgen::MallSize& size) {
        TestDb db(false);
        Db& shared = Db::shared();
        mallgen::generateAndTell(shared, size);

        Conditions c;
        c.offices = mallgen::officeCodes();
        QSqlQuery items = shared.exec(QStringLiteral("SELECT DH, XM FROM SetupSFXM ORDER BY DH"));
        while (items.next()) {
            c.itemCodes << items.value(0).toString();
            c.itemNames << items.value(1).toString();
        }
        c.month = size.firstMonth.addMonths(size.months / 2);
        const int groups = int(summaryGroups(shared, c).size());
        const int floorRows = floorScan(shared, c);
        std::printf("%lld offices, %lld fee items, %d month groups read by the run, %d by the floor\n",
                    static_cast<long long>(c.offices.size()), static_cast<long long>(c.itemCodes.size()), groups, floorRows);
        for (Kind kind : {Kind::Detail, Kind::Monthly}) {
            qsizetype rows = 0;
            benchfloor::compare(
                kind == Kind::Detail ? "明细汇总表 run" : "综合月明细汇总表 run", [&] { rows = summaryReport(shared, kind, c).size(); },
                [&] { floorScan(shared, c); }, 9, 2);
            std::printf("  grid rows %lld\n", static_cast<long long>(rows));
        }
    });
    return 0;
}
