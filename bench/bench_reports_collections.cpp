// The daily collection report of one office for 31 days and the collection summary of
// every office for a year, over the generated mall (2,000 contracts x 36 months) with a
// receipt of one line for three in four collected receivables (the fourth collected
// without receipt), each beside its floor. The floors read what the grids list, once:
// - daily report: the office's counted receipt lines of the days in the list's order,
//   beside the collections without receipt of the days (read once by their partial
//   index) grouped by payer as the grid shows them: a contract's by its first unit's
//   address and the merchant, a parking registration's by its owner; then the refunds
//   of the days grouped the same way;
// - collection summary: the counted receipt lines of every office and the collections
//   without receipt of contracts, parking registrations and spaces, each summed by
//   office and fee item, with the office's and the item's names, in the grid's order.
// Goal: a ratio of at most 2 on both back ends. --quick makes a small mall.
#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

#include "benchmall.h"
#include "common/db.h"
#include "reports/collectionsummary.h"
#include "reports/dailycollections.h"
#include "receivables/receivablestate.h"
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
    db.execute(QStringLiteral(
        "INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 开票部门编号, 付款人, 收款日期, 收款人, 收款方式, 开票人, 开票日期, 合同编号) "
        "SELECT 'BK', w.发票号码, w.ZJ_ID, h.区域代号, h.合同名称, w.ZJ_SKRQ, '收款员', '现金', '开票员', w.ZJ_SKRQ, h.合同编号 "
        "FROM WYZJ w JOIN 合同信息 h ON h.合同编号 = w.合同编号 WHERE w.票据入库单编号 = 'BK'"));
    db.execute(QStringLiteral("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 收费项目代号, 项目, 摘要, 金额, 税额) "
                              "SELECT p.ID, p.入库单编号, p.票据编号, w.ZJ_LX, f.XM, w.ZJ_CNY, w.ZJ_JE, NULL FROM 票据 p "
                              "JOIN WYZJ w ON w.ZJ_ID = p.流水号 JOIN SetupSFXM f ON f.DH = w.ZJ_LX"));
    tx.commit();
    for (const char* table : {"WYZJ", "票据", "票据开票数据", "收款方式列表"})
        db.exec(QStringLiteral("ANALYZE %1").arg(QString::fromUtf8(table)));
}

QString floorMarks(int n)
{
    return bindMarks(n);
}

void floorBindAll(QVariantList& binds, const QStringList& values)
{
    for (const QString& v : values) binds << v;
}

// The condition of the collections without receipt as their partial index states it.
QString floorWithoutReceipt()
{
    return receivables::has(receivables::Mark::Collected, QStringLiteral("w")) + QStringLiteral(" AND ") +
           receivables::lacks(receivables::Mark::Receipted, QStringLiteral("w"));
}

// A receipt counts unless refunded, voided, replaced or exchanged for an internal one.
const char* const kFloorCounted =
    "p.退票日期 IS NULL AND p.作废日期 IS NULL AND COALESCE(p.被换票票据编号, '') = '' "
    "AND NOT EXISTS (SELECT 1 FROM 票据 xc WHERE xc.内换票据编号 = p.票据编号 AND xc.开票部门编号 = p.开票部门编号 "
    "AND xc.内换日期 IS NOT NULL AND xc.内换票据编号 <> '')";

// The payer a contract's row shows: its first unit's building address and room, and the merchant.
const char* const kFloorContractPayer =
    "COALESCE(b.地址1, '') || COALESCE(b.字1, '') || COALESCE(b.地址2, '') || COALESCE(b.字2, '') || COALESCE(b.地址3, '') || "
    "COALESCE(b.字3, '') || COALESCE(b.地址4, '') || COALESCE(b.字4, '') || COALESCE(s.室, '') || '室 ' || COALESCE(h.对方单位, '')";
const char* const kFloorFirstUnit =
    "JOIN 合同信息 h ON h.合同编号 = w.合同编号 JOIN (SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID) u "
    "ON u.合同ID = h.ID JOIN 室表 s ON s.S_ID = u.单元ID JOIN 楼表 b ON b.L_ID = s.L_ID";

int floorReadAll(QSqlQuery& q, int columns)
{
    int n = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c) (void)q.value(c);
        ++n;
    }
    return n;
}

// The daily report's two lists: collections (receipt lines, then contract and parking
// collections without receipt) and refunds. Rows read.
int dailyFloor(Db& db, const reports::DailyConditions& c)
{
    const QString payer = QString::fromUtf8(kFloorContractPayer);
    const QString firstUnit = QString::fromUtf8(kFloorFirstUnit);
    QVariantList binds{dateParam(c.from), dateParam(c.to.addDays(1))};
    floorBindAll(binds, c.items);
    floorBindAll(binds, c.methods);
    binds << c.office << dateParam(c.from) << dateParam(c.to.addDays(1));
    floorBindAll(binds, c.methods);
    floorBindAll(binds, c.items);
    binds << c.office << c.office;
    const QString collections =
        QStringLiteral(
            "WITH nr AS (SELECT w.合同编号, w.DJ_ID, w.ZJ_LX, w.ZJ_CNY, w.ZJ_JE, w.ZJ_SKRQ, w.收款人, w.收款方式 FROM WYZJ w "
            "WHERE w.ZJ_SKRQ >= ? AND w.ZJ_SKRQ < ? AND %1 AND w.ZJ_LX IN (%2) AND w.收款方式 IN (%3)) "
            "SELECT * FROM ("
            "SELECT 1 AS part, p.入库单编号 AS book, p.票据编号 AS number, p.付款人 AS payer, l.项目 AS item, l.摘要 AS summary, "
            "l.金额 AS amount, p.收款日期 AS day, p.收款人 AS collector, l.ID AS seq "
            "FROM 票据开票数据 l JOIN 票据 p ON p.ID = l.票据ID JOIN 设置管理处 o ON o.对应部门代号 = p.开票部门编号 "
            "WHERE o.GYD_DH = ? AND (COALESCE(p.管理处, '') = '' OR p.管理处 = o.GYD_DH) AND p.收款日期 >= ? AND p.收款日期 < ? AND %4 AND p.收款方式 IN (%3) AND l.收费项目代号 IN (%2) "
            "UNION ALL SELECT 2, '', '', %5, f.XM, MIN(w.ZJ_CNY) || '-' || MAX(w.ZJ_CNY), SUM(w.ZJ_JE), w.ZJ_SKRQ, w.收款人, 0 "
            "FROM nr w %6 JOIN SetupSFXM f ON f.DH = w.ZJ_LX WHERE b.管理处 = ? "
            "GROUP BY %5, f.XM, w.ZJ_SKRQ, w.收款人, w.收款方式 "
            "UNION ALL SELECT 3, '', '', r.车主姓名, f.XM, MIN(w.ZJ_CNY) || '-' || MAX(w.ZJ_CNY), SUM(w.ZJ_JE), w.ZJ_SKRQ, w.收款人, 0 "
            "FROM nr w JOIN 车位申请登记表 r ON r.登记ID = w.DJ_ID JOIN SetupSFXM f ON f.DH = w.ZJ_LX WHERE r.管理处 = ? "
            "GROUP BY r.车主姓名, f.XM, w.ZJ_SKRQ, w.收款人, w.收款方式"
            ") t ORDER BY t.part, t.book, t.number, t.payer, t.seq")
            .arg(floorWithoutReceipt(), floorMarks(c.items.size()), floorMarks(c.methods.size()), QString::fromUtf8(kFloorCounted), payer,
                 firstUnit);
    QSqlQuery q = db.exec(collections, binds);
    int rows = floorReadAll(q, 9);

    QVariantList refundBinds{dateParam(c.from), dateParam(c.to.addDays(1))};
    floorBindAll(refundBinds, c.items);
    refundBinds << c.office << c.office;
    const QString refunds =
        QStringLiteral(
            "WITH rf AS (SELECT w.合同编号, w.DJ_ID, w.ZJ_LX, w.ZJ_CNY, w.ZJ_JE, w.ZJ_SKRQ, w.ZJ_TKRQ, w.收款人, w.收款方式, "
            "w.票据入库单编号, w.发票号码 FROM WYZJ w WHERE w.ZJ_TKRQ >= ? AND w.ZJ_TKRQ < ? AND %1 AND w.ZJ_LX IN (%2)) "
            "SELECT * FROM ("
            "SELECT 1 AS part, w.票据入库单编号 AS book, w.发票号码 AS number, %3 AS payer, f.XM AS item, "
            "MIN(w.ZJ_CNY) || '-' || MAX(w.ZJ_CNY) AS summary, SUM(w.ZJ_JE) AS amount, w.ZJ_TKRQ AS day "
            "FROM rf w %4 JOIN SetupSFXM f ON f.DH = w.ZJ_LX WHERE b.管理处 = ? "
            "GROUP BY w.票据入库单编号, w.发票号码, %3, f.XM, w.ZJ_SKRQ, w.收款人, w.ZJ_TKRQ, w.收款方式 "
            "UNION ALL SELECT 2, w.票据入库单编号, w.发票号码, r.车主姓名, f.XM, MIN(w.ZJ_CNY) || '-' || MAX(w.ZJ_CNY), SUM(w.ZJ_JE), "
            "w.ZJ_TKRQ FROM rf w JOIN 车位申请登记表 r ON r.登记ID = w.DJ_ID JOIN SetupSFXM f ON f.DH = w.ZJ_LX WHERE r.管理处 = ? "
            "GROUP BY w.票据入库单编号, w.发票号码, r.车主姓名, f.XM, w.ZJ_SKRQ, w.收款人, w.ZJ_TKRQ, w.收款方式"
            ") t ORDER BY t.part, t.payer, t.day, t.book, t.number, t.item")
            .arg(receivables::has(receivables::Mark::Refunded, QStringLiteral("w")), floorMarks(c.items.size()), payer, firstUnit);
    QSqlQuery r = db.exec(refunds, refundBinds);
    rows += floorReadAll(r, 7);
    return rows;
}

// The collection summary's groups: counted receipt lines and the collections without
// receipt of contracts, parking registrations and spaces, by office and fee item.
int summaryFloor(Db& db, const reports::SummaryConditions& c)
{
    const QString offices = floorMarks(c.offices.size());
    const QString items = floorMarks(c.items.size());
    const QString methods = floorMarks(c.methods.size());
    const QString sql =
        QStringLiteral(
            "WITH nr AS (SELECT w.合同编号, w.DJ_ID, w.CW_ID, w.ZH_ID, w.ZJ_LX, w.ZJ_JE, w.收入 FROM WYZJ w "
            "WHERE w.ZJ_SKRQ >= ? AND w.ZJ_SKRQ < ? AND %1 AND w.ZJ_LX IN (%2) AND w.收款方式 IN (%3)), "
            "g AS ("
            "SELECT o.GYD_DH AS office, l.收费项目代号 AS item, SUM(l.金额) AS je, SUM(l.金额 - COALESCE(l.税额, 0)) AS sr "
            "FROM 票据开票数据 l JOIN 票据 p ON p.ID = l.票据ID JOIN 设置管理处 o ON o.对应部门代号 = p.开票部门编号 "
            "WHERE o.GYD_DH IN (%4) AND (COALESCE(p.管理处, '') = '' OR p.管理处 = o.GYD_DH) AND p.收款日期 >= ? AND p.收款日期 < ? AND %5 AND p.收款方式 IN (%3) AND l.收费项目代号 IN (%2) "
            "GROUP BY o.GYD_DH, l.收费项目代号 "
            "UNION ALL SELECT b.管理处, w.ZJ_LX, SUM(w.ZJ_JE), SUM(CASE WHEN COALESCE(w.收入, 0) <> 0 THEN w.收入 ELSE w.ZJ_JE END) FROM nr w %6 WHERE b.管理处 IN (%4) GROUP BY b.管理处, w.ZJ_LX "
            "UNION ALL SELECT r.管理处, w.ZJ_LX, SUM(w.ZJ_JE), SUM(CASE WHEN COALESCE(w.收入, 0) <> 0 THEN w.收入 ELSE w.ZJ_JE END) FROM nr w JOIN 车位申请登记表 r ON r.登记ID = w.DJ_ID "
            "WHERE r.管理处 IN (%4) AND w.ZH_ID IS NULL GROUP BY r.管理处, w.ZJ_LX "
            "UNION ALL SELECT v.管理处, w.ZJ_LX, SUM(w.ZJ_JE), SUM(CASE WHEN COALESCE(w.收入, 0) <> 0 THEN w.收入 ELSE w.ZJ_JE END) FROM nr w JOIN 车位说明表 v ON v.ID = w.CW_ID "
            "WHERE v.管理处 IN (%4) AND w.ZH_ID IS NULL GROUP BY v.管理处, w.ZJ_LX) "
            "SELECT o.GYD_DH, o.GYD_Name, f.收费类别, f.DH, f.XM, g.je, g.sr FROM g "
            "JOIN 设置管理处 o ON o.GYD_DH = g.office JOIN SetupSFXM f ON f.DH = g.item ORDER BY f.收费类别, f.DH, o.GYD_DH")
            .arg(floorWithoutReceipt(), items, methods, offices, QString::fromUtf8(kFloorCounted), QString::fromUtf8(kFloorFirstUnit));
    // The statement's marks in order: the rows' window, items and methods; the lines'
    // offices, window, methods and items; the three sources' offices.
    QVariantList ordered{dateParam(c.from), dateParam(c.to.addDays(1))};
    floorBindAll(ordered, c.items);
    floorBindAll(ordered, c.methods);
    floorBindAll(ordered, c.offices);
    ordered << dateParam(c.from) << dateParam(c.to.addDays(1));
    floorBindAll(ordered, c.methods);
    floorBindAll(ordered, c.items);
    for (int i = 0; i < 3; ++i) floorBindAll(ordered, c.offices);
    QSqlQuery q = db.exec(sql, ordered);
    return floorReadAll(q, 7);
}

} // namespace

int main(int argc, char** argv)
{
    benchfloor::takeQuickFlag(argc, argv);
    QCoreApplication app(argc, argv);
    benchfloor::forTwoMallSizes(app.arguments(), [](const mallgen::MallSize& size) {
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
        std::printf(
            "receipts %lld, lines %lld, collected without receipt %lld\n",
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
        int dailyFloorRows = 0;
        benchfloor::compare(
            "daily collection report, one office, 31 days",
            [&] { dailyRows = reports::dailyGrid(reports::dailyCollections(shared, day, report::quietRun())).size(); },
            [&] { dailyFloorRows = dailyFloor(shared, day); }, benchfloor::sized(9, 2), 2);
        std::printf("  daily grid rows %lld, floor rows %d\n", static_cast<long long>(dailyRows), dailyFloorRows);

        reports::SummaryConditions year;
        year.offices = offices;
        year.items = items;
        year.methods = day.methods;
        year.from = size.firstMonth;
        year.to = size.firstMonth.addYears(1).addDays(-1);
        qsizetype summaryRows = 0;
        int summaryFloorRows = 0;
        benchfloor::compare(
            "collection summary, every office, a year",
            [&] { summaryRows = reports::summaryGrid(reports::collectionSummary(shared, year, report::quietRun())).size(); },
            [&] { summaryFloorRows = summaryFloor(shared, year); }, benchfloor::sized(9, 2), 2);
        std::printf("  summary grid rows %lld, floor rows %d\n", static_cast<long long>(summaryRows), summaryFloorRows);
    });
    return 0;
}
