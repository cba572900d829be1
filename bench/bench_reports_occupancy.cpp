// The statistics of the occupancy, rent and assessment screens over a generated mall
// (default 2,000 contracts x 36 months; --contracts and --months change it): a 365-day
// occupancy run and average-rent run over every office, each against plain selects of
// the same rows with every value the day-by-day figures need (the units with their
// states, then the links with their contracts' dates; the rent rows with their dates);
// the collection assessment of one department for a year up to June, both tabs, each timed
// against its floor alternately in one run: one aggregate scan of the same collected
// receivables (the contract's office as stored, one plain SUM by fee item and charge
// month). The goal is a ratio of at most 2. The back end is the run's
// (CORVANTA_TEST_BACKEND); --quick makes a small mall for the smoke run.
#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>

#include "benchmall.h"
#include "common/db.h"
#include "common/reportframe.h"
#include "reports/assessment.h"
#include "reports/occupancy.h"
#include "reports/rent.h"
#include "support/mallgenerator.h"
#include "support/testdb.h"

namespace {

// Every value of every row, each fetched once.
int drainValues(QSqlQuery& q)
{
    int n = 0;
    const int columns = q.record().count();
    while (q.next()) {
        for (int c = 0; c < columns; ++c) (void)q.value(c);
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
        int rows = 0, floorRows = 0;

        // The generated mall has no letting states, unit dates or rents: every unit in use
        // from the first month with one state, and a rent row per contract unit.
        {
            Transaction tx(shared);
            shared.execute(QStringLiteral("UPDATE 室表 SET 开始日期 = ?"), {size.firstMonth});
            shared.execute(QStringLiteral("INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) SELECT S_ID, ?, CASE WHEN S_ID % 10 = 0 "
                                          "THEN '不可出租' ELSE '可出租' END FROM 室表"),
                           {size.firstMonth});
            shared.execute(QStringLiteral("INSERT INTO 单元信息 (ID, 面积) SELECT S_ID, 建筑面积 FROM 室表"));
            shared.execute(
                QStringLiteral("UPDATE 合同信息 SET 区域ID = (SELECT o.GYD_ID FROM 设置管理处 o WHERE o.GYD_DH = 合同信息.区域代号)"));
            shared.execute(QStringLiteral("INSERT INTO 合同单元 (合同单元信息ID, 单元ID, 设置日期, 终止日期, 单位租金, 月租金) "
                                          "SELECT l.ID, l.单元ID, l.起始日期, l.终止日期, 3 + (l.单元ID % 5) * 0.5, "
                                          "s.建筑面积 * (3 + (l.单元ID % 5) * 0.5) FROM 合同单元信息 l JOIN 室表 s ON s.S_ID = l.单元ID"));
            tx.commit();
            shared.refreshStatistics({QStringLiteral("室表"), QStringLiteral("单元出租状态"), QStringLiteral("单元信息"),
                                      QStringLiteral("合同信息"), QStringLiteral("合同单元")});
        }
        const QStringList offices = mallgen::officeCodes();
        QList<qint64> officeIds;
        {
            QSqlQuery q = shared.exec(QStringLiteral("SELECT GYD_ID FROM 设置管理处 WHERE GYD_DH IN (%1)").arg(bindMarks(offices.size())),
                                      QVariantList(offices.begin(), offices.end()));
            while (q.next()) officeIds << q.value(0).toLongLong();
        }
        const QDate yearFrom = QDate(size.firstMonth.addMonths(size.months / 2).year(), 1, 1);
        const QDate yearTo = yearFrom.addDays(364);
        QVariantList officeBinds(offices.begin(), offices.end());
        // The floors read the rows the runs read, every value the day-by-day figures need.
        const QVariant afterEnd = dateParam(yearTo.addDays(1)), first = dateParam(yearFrom), dayBefore = dateParam(yearFrom.addDays(-1));
        int floorLinks = 0;
        double average = 0;
        benchfloor::compare(
            "occupancy rate, 365 days",
            [&] {
                const auto s = reports::occupancyRun(shared, offices, yearFrom, yearTo, true, report::quietRun());
                average = s.averageActual();
            },
            [&] {
                QSqlQuery u = shared.exec(QStringLiteral("SELECT s.S_ID, s.建筑面积, s.开始日期, s.结束日期, z.设置日期, z.状态 FROM 室表 s "
                                                         "JOIN 楼表 b ON b.L_ID = s.L_ID "
                                                         "LEFT JOIN 单元出租状态 z ON z.单元ID = s.S_ID AND z.设置日期 < ? "
                                                         "WHERE s.开始日期 < ? AND (s.结束日期 IS NULL OR s.结束日期 > ?) "
                                                         "AND b.管理处 IN (%1)")
                                              .arg(bindMarks(offices.size())),
                                          QVariantList{afterEnd, afterEnd, first} + officeBinds);
                floorRows = drainValues(u);
                QSqlQuery l = shared.exec(QStringLiteral("SELECT l.单元ID, l.起始日期, l.终止日期, c.起租日期, c.终止日期, c.合同中止日期 "
                                                         "FROM 合同单元信息 l JOIN 合同信息 c ON c.ID = l.合同ID "
                                                         "WHERE c.区域代号 IN (%1) AND c.起租日期 < ? AND l.起始日期 < ? "
                                                         "AND (l.终止日期 IS NULL OR l.终止日期 > ?) "
                                                         "AND (c.终止日期 IS NULL OR c.终止日期 > ? OR c.合同中止日期 IS NULL OR c.合同中止日期 > ?)")
                                              .arg(bindMarks(offices.size())),
                                          officeBinds + QVariantList{afterEnd, afterEnd, dayBefore, dayBefore, dayBefore});
                floorLinks = drainValues(l);
            },
            9, 2);
        std::printf("  average actual rate %.4f; floor unit and state rows %d, link rows %d\n", average, floorRows, floorLinks);

        QVariantList idBinds;
        for (qint64 id : officeIds) idBinds << id;
        benchfloor::compare(
            "average rent, 365 days",
            [&] {
                const auto s = reports::rentRun(shared, officeIds, yearFrom, yearTo, true, report::quietRun());
                average = s.letAreaAverage;
            },
            [&] {
                QSqlQuery q = shared.exec(QStringLiteral("SELECT i.面积, r.单位租金, r.月租金, r.设置日期, r.终止日期, c.起租日期, c.终止日期, "
                                                         "c.合同中止日期 FROM 合同单元 r JOIN 合同单元信息 l ON l.ID = r.合同单元信息ID "
                                                         "JOIN 合同信息 c ON c.ID = l.合同ID JOIN 单元信息 i ON i.ID = r.单元ID "
                                                         "WHERE c.区域ID IN (%1) AND c.起租日期 < ? AND r.设置日期 < ? "
                                                         "AND (r.终止日期 IS NULL OR r.终止日期 > ?) "
                                                         "AND (c.终止日期 IS NULL OR c.终止日期 > ? OR c.合同中止日期 IS NULL OR c.合同中止日期 > ?)")
                                              .arg(bindMarks(officeIds.size())),
                                          idBinds + QVariantList{afterEnd, afterEnd, first, first, first});
                floorRows = drainValues(q);
            },
            9, 2);
        std::printf("  average let area %.3f; floor rent rows %d\n", average, floorRows);

        // The department of the first office, every fee item, the year of the mall's middle up to June.
        reports::AssessmentConditions c;
        c.department = mallgen::officeCodes().first();
        c.year = size.firstMonth.addMonths(size.months / 2).year();
        c.month = 6;
        c.items = reports::assessmentItems(shared);
        QVariantList binds{c.department};
        for (const reports::AssessmentItem& i : c.items) binds << i.code;
        const QDate yearStart(c.year, 1, 1), end(c.year, 7, 1);
        const QString floorSql =
            QStringLiteral("SELECT z.ZJ_LX, z.ZJ_CNY, SUM(z.ZJ_JE) FROM WYZJ z JOIN 合同信息 h ON h.合同编号 = z.合同编号 "
                           "WHERE h.区域代号 = ? AND z.ZJ_LX IN (%1) AND z.ZJ_SKRQ < ? AND %2 GROUP BY z.ZJ_LX, z.ZJ_CNY")
                .arg(bindMarks(c.items.size()));

        QString collected;
        const QVariantList collectionBinds = binds + QVariantList{QDateTime(end, QTime(0, 0)), QDateTime(yearStart, QTime(0, 0))};
        benchfloor::compare(
            "collection assessment, collections of a year",
            [&] {
                const QList<QStringList> table = reports::collectionRows(c, reports::collectionsOfYear(shared, c));
                rows = int(table.size());
                collected = table.last().at(1);
            },
            [&] {
                QSqlQuery q = shared.exec(floorSql.arg(QStringLiteral("z.ZJ_SKRQ >= ?")), collectionBinds);
                floorRows = benchfloor::drainRows(q, 2);
            },
            9, 2);
        std::printf("  table rows %d, collected %s; floor groups %d\n", rows, qPrintable(collected), floorRows);

        const QVariantList prepaymentBinds =
            binds + QVariantList{QDateTime(end, QTime(0, 0)), QString::number(c.year) + QStringLiteral("01")};
        benchfloor::compare(
            "collection assessment, prepayment matrix",
            [&] { rows = int(reports::prepaymentRows(c, reports::prepaymentsOfYear(shared, c)).size()); },
            [&] {
                QSqlQuery q = shared.exec(floorSql.arg(QStringLiteral("z.ZJ_CNY >= ?")), prepaymentBinds);
                floorRows = benchfloor::drainRows(q, 2);
            },
            9, 2);
        std::printf("  matrix rows %d; floor groups %d\n", rows, floorRows);
    });
    return 0;
}
