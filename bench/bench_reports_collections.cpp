// The daily collection report of one office for 31 days and the collection summary of
// every office for a year, over the generated mall (2,000 contracts x 36 months) with a
// receipt of one line for three in four collected receivables (the fourth collected
// without receipt), each beside its floor: one aggregate scan of the same receipt lines
// grouped by fee item (the office's department and the days; every department and the
// year). Goal: a ratio of at most 3 on both back ends. --quick makes a small mall.
#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

#include "benchmall.h"
#include "common/db.h"
#include "reports/collectionsummary.h"
#include "reports/dailycollections.h"
#include "support/mallgenerator.h"
#include "support/testdb.h"

namespace {

// Receipts for the collected contract rows: book "BK", number the row's ZJ_ID, issued by
// the office's department on the collection day, one line each; every fourth collected
// row stays without receipt. Methods and collectors on both.
void addReceipts(Db& db)
{
    Transaction tx(db);
    db.execute(QStringLiteral("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金'), ('转帐')"));
    db.execute(QStringLiteral("UPDATE WYZJ SET 收款方式 = '现金', 收款人 = '收款员' WHERE ZJ_SKRQ IS NOT NULL"));
    db.execute(QStringLiteral("UPDATE WYZJ SET 票据入库单编号 = 'BK', 发票号码 = CAST(ZJ_ID AS TEXT) "
                              "WHERE ZJ_SKRQ IS NOT NULL AND 合同编号 IS NOT NULL AND ZJ_ID % 4 <> 0"));
    db.execute(QStringLiteral("INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 开票部门编号, 付款人, 收款日期, 收款人, 收款方式, 开票人, 开票日期, 合同编号) "
                              "SELECT 'BK', w.发票号码, w.ZJ_ID, h.区域代号, h.合同名称, w.ZJ_SKRQ, '收款员', '现金', '开票员', w.ZJ_SKRQ, h.合同编号 "
                              "FROM WYZJ w JOIN 合同信息 h ON h.合同编号 = w.合同编号 WHERE w.票据入库单编号 = 'BK'"));
    db.execute(QStringLiteral("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 收费项目代号, 项目, 摘要, 金额, 税额) "
                              "SELECT p.ID, p.入库单编号, p.票据编号, w.ZJ_LX, f.XM, w.ZJ_CNY, w.ZJ_JE, NULL FROM 票据 p "
                              "JOIN WYZJ w ON w.ZJ_ID = p.流水号 JOIN SetupSFXM f ON f.DH = w.ZJ_LX"));
    tx.commit();
    for (const char* table : {"WYZJ", "票据", "票据开票数据", "收款方式列表"}) db.exec(QStringLiteral("ANALYZE %1").arg(QString::fromUtf8(table)));
}

int floorScan(Db& db, const QStringList& departments, const QDate& from, const QDate& to)
{
    QVariantList binds;
    for (const QString& d : departments) binds << d;
    binds << dateParam(from) << dateParam(to.addDays(1));
    QSqlQuery q = db.exec(QStringLiteral("SELECT l.收费项目代号, SUM(l.金额) FROM 票据开票数据 l JOIN 票据 p ON p.ID = l.票据ID "
                                         "WHERE p.开票部门编号 IN (%1) AND p.收款日期 >= ? AND p.收款日期 < ? GROUP BY l.收费项目代号")
                              .arg(bindMarks(departments.size())),
                          binds);
    return benchfloor::drainRows(q, 1);
}

} // namespace

int main(int argc, char** argv)
{
    benchfloor::takeQuickFlag(argc, argv);
    QCoreApplication app(argc, argv);
    const mallgen::MallSize size = benchfloor::mallSize(app.arguments());
    TestDb db(false);
    Db& shared = Db::shared();
    mallgen::generateAndTell(shared, size);
    addReceipts(shared);
    const QStringList offices = mallgen::officeCodes();
    QStringList items;
    {
        QSqlQuery q = shared.exec(QStringLiteral("SELECT DH FROM SetupSFXM"));
        while (q.next()) items << q.value(0).toString();
    }
    std::printf("receipts %lld, lines %lld, collected without receipt %lld\n",
                shared.scalar(QStringLiteral("SELECT COUNT(*) FROM 票据")).toLongLong(),
                shared.scalar(QStringLiteral("SELECT COUNT(*) FROM 票据开票数据")).toLongLong(),
                shared.scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL AND 票据入库单编号 IS NULL")).toLongLong());

    // The office's 31 days of the mall's third month, when a collection day falls in it.
    const QDate month = size.firstMonth.addMonths(2);
    reports::DailyConditions day;
    day.office = offices.first();
    day.items = items;
    day.methods = {QStringLiteral("现金"), QStringLiteral("转帐")};
    day.from = month;
    day.to = month.addDays(30);
    qsizetype dailyRows = 0;
    int dailyFloor = 0;
    benchfloor::compare(
        "daily collection report, one office, 31 days",
        [&] { dailyRows = reports::dailyGrid(reports::dailyCollections(shared, day, report::quietRun())).size(); },
        [&] { dailyFloor = floorScan(shared, {day.office}, day.from, day.to); }, benchfloor::sized(9, 2), 3);
    std::printf("  daily grid rows %lld, floor groups %d\n", static_cast<long long>(dailyRows), dailyFloor);

    reports::SummaryConditions year;
    year.offices = offices;
    year.items = items;
    year.methods = day.methods;
    year.from = size.firstMonth;
    year.to = size.firstMonth.addYears(1).addDays(-1);
    qsizetype summaryRows = 0;
    int summaryFloor = 0;
    benchfloor::compare(
        "collection summary, every office, a year",
        [&] { summaryRows = reports::summaryGrid(reports::collectionSummary(shared, year, report::quietRun())).size(); },
        [&] { summaryFloor = floorScan(shared, offices, year.from, year.to); }, benchfloor::sized(9, 2), 3);
    std::printf("  summary grid rows %lld, floor groups %d\n", static_cast<long long>(summaryRows), summaryFloor);
    return 0;
}
