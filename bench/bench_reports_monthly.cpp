// The monthly report's building tab over 36 months and the per-contract monthly analysis
// of one office, on a generated mall (default 2,000 contracts x 36 months). Each is timed
// beside its floor alternately in one run: for the building tab one aggregate scan of the
// same receivables (the same joins and conditions) grouped by what its figures class a
// receivable by, the charge month and the months it was collected, settled, adjusted,
// refunded and added; for the
// analysis one row per contract of the office with the sums its row shows. Goal: a ratio of at most 2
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

namespace {} // namespace

int main(int argc, char** argv)
{
    benchfloor::takeQuickFlag(argc, argv);
    QCoreApplication app(argc, argv);
    benchfloor::forTwoMallSizes(app.arguments(), [](const mallgen::MallSize& size) {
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
            "monthly report, building tab", [&] { monthRows = int(reports::monthly::byBuilding(db, b, start).size()); },
            [&] {
                floorMonths = benchfloor::drainRows(
                    db.exec(QStringLiteral(
                                "SELECT z.ZJ_CNY, %3, %4, %5, %6, %7, SUM(z.ZJ_JE) FROM WYZJ z JOIN 合同信息 h ON h.合同编号 = z.合同编号 "
                                "JOIN (SELECT 合同ID, MIN(单元ID) AS 首单元 FROM 合同单元信息 GROUP BY 合同ID) f ON f.合同ID = h.ID "
                                "JOIN 室表 s ON s.S_ID = f.首单元 JOIN 楼表 l ON l.L_ID = s.L_ID "
                                "JOIN 设置管理处 o ON o.GYD_DH = l.管理处 WHERE %1 AND %2 GROUP BY 1, 2, 3, 4, 5, 6")
                                .arg(d.inIdList(QStringLiteral("l.L_ID")), d.inTextList(QStringLiteral("z.ZJ_LX")),
                                     d.monthKey(QStringLiteral("z.ZJ_SKRQ")), d.monthKey(QStringLiteral("z.ZJ_Jzrq")),
                                     d.monthKey(QStringLiteral("z.ZJ_TZRQ")), d.monthKey(QStringLiteral("z.ZJ_TKRQ")),
                                     d.monthKey(QStringLiteral("z.ZJ_Bdrq"))),
                            {d.idListParam(buildings), d.textListParam(items)}),
                    1);
            },
            rounds, 2);
        std::printf("  %d grid rows (36 months and the closing row expected: %d); floor %d groups of months\n", monthRows, size.months + 1,
                    floorMonths);

        // The monthly analysis of the first office, in the middle month of the mall.
        const QString office = mallgen::officeCodes().value(0);
        const QDate middle = size.firstMonth.addMonths(size.months / 2);
        const reports::analysis::MonthConditions a{office, middle.toString(QStringLiteral("yyyyMM")), items};
        int contractRows = 0, floorRows = 0;
        // Its floor: one row per contract of the office with the fourteen sums the row shows
        // (the three arrears with what of them was collected before the month), the
        // receivables joined by contract.
        const QString month = a.month, year = month.left(4), lastYear = QString::number(year.toInt() - 1),
                      january = year + QStringLiteral("01");
        const QString collectedMonth = d.monthKey(QStringLiteral("z.ZJ_SKRQ"));
        const auto sumWhen = [&](const QString& rows, const QString& collected) {
            QString cond = rows;
            if (!collected.isEmpty()) cond += QStringLiteral(" AND ") + collectedMonth + collected;
            return QStringLiteral("SUM(CASE WHEN %1 THEN z.ZJ_JE END)").arg(cond);
        };
        const QString beforeLastYear = QStringLiteral("SUBSTR(z.ZJ_CNY, 1, 4) < '%1'").arg(lastYear);
        const QString inLastYear = QStringLiteral("SUBSTR(z.ZJ_CNY, 1, 4) = '%1'").arg(lastYear);
        const QString thisYearBefore = QStringLiteral("z.ZJ_CNY >= '%1' AND z.ZJ_CNY < '%2'").arg(january, month);
        const QString inMonth = QStringLiteral("z.ZJ_CNY = '%1'").arg(month);
        const QString later = QStringLiteral("z.ZJ_CNY > '%1'").arg(month);
        const QString before = QStringLiteral(" < '%1'").arg(month), equal = QStringLiteral(" = '%1'").arg(month),
                      byMonth = QStringLiteral(" <= '%1'").arg(month);
        const QStringList sums{sumWhen(beforeLastYear, {}),    sumWhen(beforeLastYear, before), sumWhen(inLastYear, {}),
                               sumWhen(inLastYear, before),    sumWhen(thisYearBefore, {}),     sumWhen(thisYearBefore, before),
                               sumWhen(inMonth, {}),           sumWhen(beforeLastYear, equal),  sumWhen(inLastYear, equal),
                               sumWhen(thisYearBefore, equal), sumWhen(inMonth, equal),         sumWhen(later, equal),
                               sumWhen(inMonth, before),       sumWhen(later, byMonth)};
        const QString analysisFloor =
            QStringLiteral(
                "SELECT h.合同编号, h.对方单位, h.合同中止日期, %1 FROM 合同信息 h LEFT JOIN WYZJ z ON z.合同编号 = h.合同编号 AND %2 "
                "WHERE h.区域代号 = ? GROUP BY h.合同编号, h.对方单位, h.合同中止日期 ORDER BY h.合同编号")
                .arg(sums.join(QStringLiteral(", ")), d.inTextList(QStringLiteral("z.ZJ_LX")));
        benchfloor::compare(
            "monthly analysis, one office", [&] { contractRows = int(reports::analysis::contractRows(db, a).size()); },
            [&] {
                QSqlQuery q = db.exec(analysisFloor, {d.textListParam(items), office});
                floorRows = 0;
                while (q.next()) {
                    for (int c = 0; c < 3 + int(sums.size()); ++c) (void)q.value(c);
                    ++floorRows;
                }
            },
            rounds, 2);
        std::printf("  %d rows with the totals row; floor %d contracts\n", contractRows, floorRows);
    });
    return 0;
}
