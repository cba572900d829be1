// The receivables of each office and month over a generated mall (default 2,000
// contracts x 36 months, 72,000 receivables; --receivables 1000000 for the size of the
// comprehensive reports). Prints the mall's build time, then times the report and its
// floor alternately: one aggregate scan of the same rows (the same join and months,
// one plain SUM by office and month). Medians and their ratio at the end; the goal is
// a ratio of at most 2. The back end is the run's (CORVANTA_TEST_BACKEND); --quick makes a
// small mall for the smoke run.
#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

#include "benchmall.h"
#include "common/db.h"
#include "reports/officemonth.h"
#include "support/mallgenerator.h"
#include "support/testdb.h"

namespace {

int floorScan(Db& db, const QDate& from, const QDate& to)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT COALESCE(h.区域代号, z.GYD), z.ZJ_CNY, SUM(z.ZJ_JE) FROM WYZJ z "
                                         "LEFT JOIN 合同信息 h ON h.合同编号 = z.合同编号 WHERE z.ZJ_CNY BETWEEN ? AND ? "
                                         "GROUP BY COALESCE(h.区域代号, z.GYD), z.ZJ_CNY"),
                          {monthKeyOf(from), monthKeyOf(to)});
    int n = 0;
    while (q.next()) {
        (void)q.value(2).toString();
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

        // A year in the middle of the mall's months, every office.
        const reports::OfficeMonthConditions c{mallgen::officeCodes(), size.firstMonth.addMonths(size.months / 3),
                                               size.firstMonth.addMonths(size.months / 3 + 11)};
        qsizetype rows = 0;
        int floorRows = 0;
        benchfloor::compare(
            "receivables by office and month", [&] { rows = reports::receivablesByOfficeMonth(shared, c).size(); },
            [&] { floorRows = floorScan(shared, c.fromMonth, c.toMonth); }, 9, 2);
        std::printf("  rows: report %lld, floor %d\n", static_cast<long long>(rows), floorRows);
    });
    return 0;
}
