// The monthly report's building tab over 36 months and the per-contract monthly analysis
// of one office, on a generated mall (default 2,000 contracts x 36 months). Each is timed
// beside its floor, one aggregate scan of the same receivables grouped by charge month
// (the same joins and conditions), alternately in one run. Goal: a ratio of at most 3
// on both back ends (CORVANTA_TEST_BACKEND); --quick makes a small mall for the smoke run.
#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>
#include <cstdio>

#include "benchmall.h"
#include "common/db.h"
#include "reports/monthlyanalysis.h"
#include "reports/monthlyreport.h"
#include "support/mallgenerator.h"
#include "support/testdb.h"

namespace {

} // namespace

int main(int argc, char** argv)
{
    benchfloor::takeQuickFlag(argc, argv);
    QCoreApplication app(argc, argv);
    const mallgen::MallSize size = benchfloor::mallSize(app.arguments());
    TestDb testDb(false);
    Db& db = Db::shared();
    mallgen::generateAndTell(db, size);
    const Dialect& d = db.dialect();

    QList<qint64> buildings;
    for (QSqlQuery q = db.exec(QStringLiteral("SELECT L_ID FROM 楼表")); q.next();) buildings << q.value(0).toLongLong();
    QStringList items;
    for (QSqlQuery q = db.exec(QStringLiteral("SELECT DH FROM SetupSFXM")); q.next();) items << q.value(0).toString();
    const int from = size.firstMonth.year() * 100 + size.firstMonth.month();
    const QDate lastDay = size.firstMonth.addMonths(size.months - 1);
    const int to = lastDay.year() * 100 + lastDay.month();

    // The building tab: every building, every item, the mall's months.
    const reports::monthly::BuildingConditions b{buildings, items, from, to};
    int monthRows = 0, floorMonths = 0;
    const QDateTime start = QDateTime::currentDateTime();
    const int rounds = benchfloor::sized(7, 2);
    benchfloor::compare(
        "monthly report, building tab",
        [&] { monthRows = int(reports::monthly::byBuilding(db, b, start).size()); },
        [&] {
            floorMonths = benchfloor::drainRows(db.exec(QStringLiteral("SELECT z.ZJ_CNY, SUM(z.ZJ_JE) FROM WYZJ z JOIN 合同信息 h ON h.合同编号 = z.合同编号 "
                                                         "JOIN (SELECT 合同ID, MIN(单元ID) AS 首单元 FROM 合同单元信息 GROUP BY 合同ID) f ON f.合同ID = h.ID "
                                                         "JOIN 室表 s ON s.S_ID = f.首单元 JOIN 楼表 l ON l.L_ID = s.L_ID "
                                                         "JOIN 设置管理处 o ON o.GYD_DH = l.管理处 WHERE %1 AND %2 GROUP BY z.ZJ_CNY")
                                              .arg(d.inIdList(QStringLiteral("l.L_ID")), d.inTextList(QStringLiteral("z.ZJ_LX"))),
                                          {d.idListParam(buildings), d.textListParam(items)}),
                                                  1);
        },
        rounds, 3);
    std::printf("  %d grid rows (36 months and the closing row expected: %d); floor %d charge months\n", monthRows, size.months + 1, floorMonths);

    // The monthly analysis of the first office, in the middle month of the mall.
    const QString office = mallgen::officeCodes().value(0);
    const QDate middle = size.firstMonth.addMonths(size.months / 2);
    const reports::analysis::MonthConditions a{office, middle.toString(QStringLiteral("yyyyMM")), items};
    int contractRows = 0, floorRows = 0;
    benchfloor::compare(
        "monthly analysis, one office",
        [&] { contractRows = int(reports::analysis::contractRows(db, a).size()); },
        [&] {
            floorRows = benchfloor::drainRows(db.exec(QStringLiteral("SELECT z.ZJ_CNY, SUM(z.ZJ_JE) FROM WYZJ z JOIN 合同信息 c ON c.合同编号 = z.合同编号 "
                                                       "WHERE c.区域代号 = ? AND %1 GROUP BY z.ZJ_CNY")
                                            .arg(d.inTextList(QStringLiteral("z.ZJ_LX"))),
                                        {office, d.textListParam(items)}),
                                                1);
        },
        rounds, 3);
    std::printf("  %d rows with the totals row; floor %d charge months\n", contractRows, floorRows);
    return 0;
}
