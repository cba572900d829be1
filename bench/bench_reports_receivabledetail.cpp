// Receivables with their tax, write-off status and collections by charge year over a
// generated mall (default 2,000 contracts x 36 months, 72,000 receivables): the
// receivable detail over every building and item for a year, the write-off status for a
// half-year and the yearly collections over three years, each beside its floor: the
// least plain SQL that reads what the grid shows, in its order. The receivables of the
// window are grouped by their row key (contract and item; contract; contract and charge
// year of the collected ones) with a conditional sum for each figure the grid shows
// (due, collected and tax paid; due and collected of each month), then joined to the names, areas, rates and offices the rows show. The
// totals, rate and subtotal rows are the program's own arithmetic on these sums. Goal: a
// ratio of at most 2. The back end is the run's (CORVANTA_TEST_BACKEND); --quick makes
// a small mall for the smoke run.
#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>

#include "benchmall.h"
#include "common/db.h"
#include "reports/receivabledetail.h"
#include "reports/writeoff.h"
#include "reports/yearlycollections.h"
#include "support/mallgenerator.h"
#include "support/testdb.h"

namespace {

// Runs a floor and reads every value of every row, as the report reads its own.
int floorScan(Db& db, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = db.exec(sql, binds);
    const int count = q.record().count();
    int n = 0;
    while (q.next()) {
        for (int c = 0; c < count; ++c) (void)q.value(c).toString();
        ++n;
    }
    return n;
}

// The receivable detail's floor: due, collected and tax paid by contract and item, with
// the contract's name, place and area and the item's rate at the contract's office.
const QString detailFloor = QStringLiteral(
    "SELECT g.合同编号, h.对方单位, h.座落, h.面积, g.ZJ_LX, t.税率, g.due, g.got, g.paid FROM "
    "(SELECT z.合同编号, z.ZJ_LX, SUM(z.ZJ_JE) AS due, SUM(CASE WHEN z.ZJ_SKRQ IS NOT NULL THEN z.ZJ_JE END) AS got, "
    "SUM(CASE WHEN z.ZJ_SKRQ IS NOT NULL THEN z.ZJ_JE - CASE WHEN COALESCE(z.收入, 0) <> 0 THEN z.收入 ELSE z.ZJ_JE END END) AS paid "
    "FROM WYZJ z WHERE z.ZJ_CNY >= ? AND z.ZJ_CNY <= ? GROUP BY z.合同编号, z.ZJ_LX) g "
    "JOIN 合同信息 h ON h.合同编号 = g.合同编号 LEFT JOIN 税控盘收费项目设置 t ON t.DH = g.ZJ_LX AND t.管理处 = h.区域代号 "
    "ORDER BY g.合同编号, g.ZJ_LX");

// The write-off status's floor: one conditional sum of the due and the collected for
// each month shown and the totals by contract, with the contract's place, name, end and
// area. (Grouping by contract and month first and weighing the groups was slower on both
// back ends: the months here are compared by equality only.)
QString writeOffFloor(const QStringList& months, QVariantList& binds)
{
    QStringList sums;
    for (const QString& m : months) {
        sums << QStringLiteral("SUM(CASE WHEN z.ZJ_CNY = ? THEN z.ZJ_JE END), "
                               "SUM(CASE WHEN z.ZJ_CNY = ? AND z.ZJ_SKRQ IS NOT NULL THEN z.ZJ_JE END)");
        binds << m << m;
    }
    return QStringLiteral("SELECT g.*, h.座落, h.对方单位, h.合同中止日期, h.面积 FROM "
                          "(SELECT z.合同编号, %1, SUM(z.ZJ_JE), SUM(CASE WHEN z.ZJ_SKRQ IS NOT NULL THEN z.ZJ_JE END) "
                          "FROM WYZJ z WHERE z.ZJ_CNY >= ? AND z.ZJ_CNY <= ? GROUP BY z.合同编号) g "
                          "JOIN 合同信息 h ON h.合同编号 = g.合同编号 ORDER BY g.合同编号")
        .arg(sums.join(QStringLiteral(", ")));
}

// The yearly collections' floor: the collected receivables of the window by contract and
// charge year, then by office (through the contract's first unit and its building) and
// year, with the office's name.
const QString yearlyFloor = QStringLiteral(
    "SELECT b.管理处, o.GYD_Name, l.y, SUM(l.a) FROM "
    "(SELECT z.合同编号, SUBSTR(z.ZJ_CNY, 1, 4) AS y, SUM(z.ZJ_JE) AS a FROM WYZJ z "
    "WHERE z.ZJ_SKRQ >= ? AND z.ZJ_SKRQ < ? AND z.ZJ_TKRQ IS NULL GROUP BY z.合同编号, SUBSTR(z.ZJ_CNY, 1, 4)) l "
    "JOIN 合同信息 h ON h.合同编号 = l.合同编号 "
    "JOIN (SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID) f ON f.合同ID = h.ID "
    "JOIN 室表 u ON u.S_ID = f.单元ID JOIN 楼表 b ON b.L_ID = u.L_ID JOIN 设置管理处 o ON o.GYD_DH = b.管理处 "
    "GROUP BY b.管理处, o.GYD_Name, l.y ORDER BY LENGTH(b.管理处), b.管理处, l.y");

} // namespace

int main(int argc, char** argv)
{
    benchfloor::takeQuickFlag(argc, argv);
    QCoreApplication app(argc, argv);
    benchfloor::forTwoMallSizes(app.arguments(), [&](const mallgen::MallSize& size) {
        TestDb db(false);
        Db& shared = Db::shared();
        mallgen::generateAndTell(shared, size);
        shared.exec(
            QStringLiteral("INSERT INTO 税控盘收费项目设置 (管理处, DH, 税率) SELECT o.GYD_DH, s.DH, 6 FROM 设置管理处 o, SetupSFXM s"));
        shared.refreshStatistics({QStringLiteral("税控盘收费项目设置")});

        QList<qint64> buildings;
        QSqlQuery b = shared.exec(QStringLiteral("SELECT L_ID FROM 楼表 ORDER BY L_ID"));
        while (b.next()) buildings << b.value(0).toLongLong();
        QList<reports::FeeItemNode> items;
        QStringList codes;
        QSqlQuery i = shared.exec(QStringLiteral("SELECT DH, XM FROM SetupSFXM ORDER BY DH"));
        while (i.next()) {
            items.append({i.value(0).toString(), i.value(1).toString()});
            codes << i.value(0).toString();
        }
        const int rounds = benchfloor::sized(7, 2);
        const QDate yearStart = size.firstMonth.addMonths(size.months / 3);

        // Receivable detail: every building and item for a year.
        const reports::ReceivableDetailConditions detail{buildings, items, yearStart, yearStart.addMonths(11)};
        qsizetype detailRows = 0;
        int floorRows = 0;
        benchfloor::compare(
            "receivable detail, a year", [&] { detailRows = reports::receivableDetailRows(shared, detail).size(); },
            [&] {
                floorRows = floorScan(shared, detailFloor, {monthKeyOf(detail.fromMonth), monthKeyOf(detail.toMonth)});
            },
            rounds, 2);
        std::printf("  rows: report %lld (with the 合计 row), floor %d contracts and items\n", static_cast<long long>(detailRows), floorRows);

        // Write-off status: a half-year.
        reports::WriteOffConditions writeOff;
        writeOff.buildings = buildings;
        writeOff.items = codes;
        writeOff.year = QString::number(yearStart.year());
        writeOff.fromMonth = QStringLiteral("01");
        writeOff.toMonth = QStringLiteral("06");
        const QString half0 = writeOff.year + QStringLiteral("01"), half1 = writeOff.year + QStringLiteral("06");
        QStringList halfMonths;
        for (int m = 1; m <= 6; ++m) halfMonths << writeOff.year + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        QVariantList writeOffBinds;
        const QString writeOffSql = writeOffFloor(halfMonths, writeOffBinds);
        writeOffBinds << half0 << half1;
        qsizetype writeOffRows = 0;
        benchfloor::compare(
            "write-off status, a half-year", [&] { writeOffRows = reports::writeOffRows(shared, writeOff).size(); },
            [&] {
                floorRows = floorScan(shared, writeOffSql, writeOffBinds);
            },
            rounds, 2);
        std::printf("  rows: report %lld (with the totals and rate rows), floor %d contracts\n", static_cast<long long>(writeOffRows),
                    floorRows);

        // Yearly collections: every office and item, collections of three years.
        const reports::YearlyConditions yearly{mallgen::officeCodes(), codes, size.firstMonth, size.firstMonth.addYears(3).addDays(-1)};
        qsizetype yearlyRows = 0;
        benchfloor::compare(
            "yearly collections, three years",
            [&] {
                const auto sums = reports::yearlyCollections(shared, yearly);
                yearlyRows = sums ? reports::yearlyRows(*sums).size() : 0;
            },
            [&] {
                floorRows = floorScan(
                    shared, yearlyFloor,
                    {dateTimeParam(QDateTime(yearly.from, QTime(0, 0))), dateTimeParam(QDateTime(yearly.to.addDays(1), QTime(0, 0)))});
            },
            rounds, 2);
        std::printf("  rows: report %lld offices (with the subtotal row), floor %d offices and years\n", static_cast<long long>(yearlyRows),
                    floorRows);
    });
    return 0;
}
