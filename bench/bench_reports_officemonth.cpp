// The receivables of each office and month over a generated mall (default 2,000
// contracts x 36 months, 72,000 receivables; --receivables 1000000 for the size of the
// comprehensive reports). Prints the mall's build time, then times the report and its
// floor alternately: one aggregate scan of the same rows (the same join and months,
// one plain SUM by office and month). Medians and their ratio at the end; the goal is
// a ratio of at most 3. The back end is the run's (CORVANTA_TEST_BACKEND); --quick makes a
// small mall for the smoke run.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

#include "benchmall.h"
#include "common/db.h"
#include "reports/officemonth.h"
#include "support/mallgenerator.h"
#include "support/testdb.h"

namespace {

double medianOf(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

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
        QList<double> reportMs, floorMs;
        qsizetype rows = 0;
        int floorRows = 0;
        QElapsedTimer t;
        for (int i = 0; i < 9; ++i) {
            t.start();
            rows = reports::receivablesByOfficeMonth(shared, c).size();
            reportMs << t.nsecsElapsed() / 1e6;
            t.start();
            floorRows = floorScan(shared, c.fromMonth, c.toMonth);
            floorMs << t.nsecsElapsed() / 1e6;
        }
        const double r = medianOf(reportMs), f = medianOf(floorMs);
        std::printf("receivables by office and month (%lld rows; floor %d): report %.2f ms, floor %.2f ms, ratio %.2f\n",
                    static_cast<long long>(rows), floorRows, r, f, r / f);
    });
    return 0;
}
