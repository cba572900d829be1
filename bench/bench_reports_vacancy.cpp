// The vacant units list and the receivable statistics over a generated mall (default 2,000
// contracts x 36 months; --contracts and --months change it), each timed against its floor
// alternately in one run:
//  - the vacant units of every office on the mall's middle day with 90 days' warning and three
//    detail names, against one plain grouped SELECT of the rows the list shows (the vacancy
//    test and the contract ends by the warning date) with their buildings, offices and
//    details in the list's order;
//  - the receivable statistics by contract over the whole three years and every fee item,
//    against one plain SUM of the same receivables by contract and fee item.
// The goal is a ratio of at most 2. The back end is the run's (CORVANTA_TEST_BACKEND);
// --quick makes a small mall for the smoke run.
#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

#include "benchmall.h"
#include "common/db.h"
#include "common/reportframe.h"
#include "reports/receivablestats.h"
#include "reports/vacancy.h"
#include "support/mallgenerator.h"
#include "support/testdb.h"

namespace {} // namespace

int main(int argc, char** argv)
{
    benchfloor::takeQuickFlag(argc, argv);
    QCoreApplication app(argc, argv);
    benchfloor::forTwoMallSizes(app.arguments(), [&](const mallgen::MallSize& size) {
        TestDb db(false);
        Db& shared = Db::shared();
        mallgen::generateAndTell(shared, size);

        // The generated mall has no customers, holdings or details: every contract's customer on
        // record, a fifth of the links ended in the first half year (vacant units), every seventh
        // contract ending within the warning, every eleventh unit held by an owner, and three
        // detail rows a unit.
        const QDate day = size.firstMonth.addMonths(size.months / 2);
        {
            Transaction tx(shared);
            shared.execute(
                QStringLiteral("INSERT INTO 客户信息 (客户编号, 客户名称, 区域) SELECT 客户编号, 合同名称, 区域代号 FROM 合同信息"));
            shared.execute(QStringLiteral("UPDATE 合同单元信息 SET 终止日期 = ? WHERE 单元ID % 5 = 0"),
                           {dateParam(size.firstMonth.addMonths(6))});
            shared.execute(QStringLiteral("UPDATE 合同信息 SET 终止日期 = ? WHERE ID % 7 = 0"), {dateParam(day.addDays(30))});
            shared.execute(QStringLiteral("INSERT INTO 业主信息 (区域, 业主编号, 业主姓名) VALUES ('51', 'YB1', '业主')"));
            shared.execute(QStringLiteral("INSERT INTO 业主产业 (业主编号, S_ID) SELECT 'YB1', S_ID FROM 室表 WHERE S_ID % 11 = 0"));
            for (const char* name : {"朝向", "层高", "电量"})
                shared.execute(
                    QStringLiteral("INSERT INTO 室详细 (S_ID, 名称, 大小) SELECT S_ID, ?, %1 FROM 室表")
                        .arg(shared.dialect().isPostgres() ? QStringLiteral("CAST(S_ID % 9 AS TEXT)") : QStringLiteral("S_ID % 9")),
                    {QString::fromUtf8(name)});
            tx.commit();
            shared.refreshStatistics({QStringLiteral("客户信息"), QStringLiteral("合同单元信息"), QStringLiteral("合同信息"),
                                      QStringLiteral("业主产业"), QStringLiteral("室详细")});
        }
        const QStringList offices = mallgen::officeCodes();
        const QVariantList officeBinds(offices.begin(), offices.end());

        const reports::VacancyConditions vacancy{
            offices, {QStringLiteral("朝向"), QStringLiteral("层高"), QStringLiteral("电量")}, day, QStringLiteral("90")};
        int rows = 0, floorRows = 0;
        benchfloor::compare(
            "vacant units, every office, 3 detail names", [&] { rows = int(reports::vacantUnits(shared, vacancy).size()); },
            [&] {
                // The rows the list shows: the units in force on the day in the offices, once
                // when vacant (no contract link in force with its customer on record, no owner
                // holding in force) and once for each end by the warning date of a contract
                // linked in force; each with its office, building (number and address parts),
                // floor, number, area, the end and the three details' greatest values, in the
                // list's order.
                const QVariant nextDay = dateParam(day.addDays(1));
                const QString linkInForce = QStringLiteral(
                    "FROM 合同单元信息 l JOIN 合同信息 c ON c.ID = l.合同ID JOIN 客户信息 k ON k.客户编号 = c.客户编号 "
                    "WHERE l.起始日期 < ? AND (l.终止日期 IS NULL OR l.终止日期 >= ?)");
                QSqlQuery q = shared.exec(
                    QStringLiteral(
                        "SELECT s.S_ID, s.室, s.层次, s.建筑面积, o.GYD_Name, b.楼编号, b.地址1, b.字1, b.地址2, b.字2, b.地址3, b.字3, "
                        "b.地址4, b.字4, x.e, MAX(CASE WHEN d.名称 = ? THEN d.大小 END), MAX(CASE WHEN d.名称 = ? THEN d.大小 END), "
                        "MAX(CASE WHEN d.名称 = ? THEN d.大小 END) FROM 楼表 b JOIN 设置管理处 o ON o.GYD_DH = b.管理处 "
                        "JOIN 室表 s ON s.L_ID = b.L_ID "
                        "JOIN (SELECT u.S_ID AS id, NULL AS e FROM 室表 u WHERE NOT EXISTS (SELECT 1 %1 AND l.单元ID = u.S_ID) "
                        "AND NOT EXISTS (SELECT 1 FROM 业主产业 h JOIN 业主信息 y ON y.业主编号 = h.业主编号 WHERE h.S_ID = u.S_ID "
                        "AND (h.中止日期 IS NULL OR h.中止日期 > ?)) "
                        "UNION ALL SELECT DISTINCT l.单元ID, c.终止日期 %1 AND c.终止日期 <= ?) x ON x.id = s.S_ID "
                        "LEFT JOIN 室详细 d ON d.S_ID = s.S_ID WHERE b.管理处 IN (%2) AND (s.开始日期 IS NULL OR s.开始日期 < ?) "
                        "AND (s.结束日期 IS NULL OR s.结束日期 >= ?) "
                        "GROUP BY s.S_ID, s.室, s.层次, s.建筑面积, o.GYD_Name, b.楼编号, b.地址1, b.字1, b.地址2, b.字2, b.地址3, "
                        "b.字3, b.地址4, b.字4, x.e ORDER BY LENGTH(b.楼编号), b.楼编号, LENGTH(b.地址1), b.地址1, "
                        "s.层次, LENGTH(s.室), s.室, s.S_ID, x.e")
                        .arg(linkInForce, bindMarks(offices.size())),
                    QVariantList{QStringLiteral("朝向"), QStringLiteral("层高"), QStringLiteral("电量"), nextDay, nextDay,
                                 dateTimeParam(QDateTime(day, QTime(0, 0))), nextDay, nextDay,
                                 dateTimeParam(QDateTime(vacancy.date.addDays(90), QTime(0, 0)))}
                        + officeBinds + QVariantList{nextDay, nextDay});
                floorRows = benchfloor::drainRows(q, 1);
            },
            9, 2);
        std::printf("  listed units %d; floor units %d\n", rows, floorRows);

        reports::ReceivableStatConditions stats;
        stats.grouping = reports::StatGrouping::ByContract;
        {
            QSqlQuery q = shared.exec(QStringLiteral("SELECT L_ID FROM 楼表"));
            while (q.next()) stats.buildings << q.value(0).toLongLong();
            QSqlQuery items = shared.exec(QStringLiteral("SELECT DH FROM SetupSFXM"));
            while (items.next()) stats.items << items.value(0).toString();
        }
        stats.fromMonth = monthKeyOf(size.firstMonth);
        stats.toMonth = monthKeyOf(size.firstMonth.addMonths(size.months - 1));
        benchfloor::compare(
            "receivable statistics by contract, whole period", [&] { rows = int(reports::receivableStats(shared, stats).size()); },
            [&] {
                QSqlQuery q = shared.exec(
                    QStringLiteral("SELECT c.合同编号, z.ZJ_LX, SUM(z.ZJ_JE) FROM WYZJ z JOIN 合同信息 c ON c.合同编号 = z.合同编号 "
                                   "WHERE z.ZJ_CNY >= ? AND z.ZJ_CNY <= ? GROUP BY c.合同编号, z.ZJ_LX"),
                    {stats.fromMonth, stats.toMonth});
                floorRows = benchfloor::drainRows(q, 1);
            },
            9, 2);
        std::printf("  statistics rows %d; floor groups %d\n", rows, floorRows);
    });
    return 0;
}
