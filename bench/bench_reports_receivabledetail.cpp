// Receivables with their tax, write-off status and collections by charge year over a
// generated mall (default 2,000 contracts x 36 months, 72,000 receivables): the
// receivable detail over every building and item for a year, the write-off status for a
// half-year and the yearly collections over three years, each beside its floor, one
// aggregate scan of the same receivables grouped by contract (for the yearly report,
// the collected ones of the window). Goal: a ratio of at most 3. The back end is the
// run's (CORVANTA_TEST_BACKEND); --quick makes a small mall for the smoke run.
#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

#include "benchmall.h"
#include "common/db.h"
#include "reports/receivabledetail.h"
#include "reports/writeoff.h"
#include "reports/yearlycollections.h"
#include "support/mallgenerator.h"
#include "support/testdb.h"

namespace {

int scanByContract(Db& db, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = db.exec(sql, binds);
    return benchfloor::drainRows(q, 1);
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
        const QString byContract = QStringLiteral("SELECT z.合同编号, SUM(z.ZJ_JE) FROM WYZJ z WHERE z.合同编号 IS NOT NULL "
                                                  "AND z.ZJ_CNY >= ? AND z.ZJ_CNY <= ? GROUP BY z.合同编号");
        benchfloor::compare(
            "receivable detail, a year", [&] { detailRows = reports::receivableDetailRows(shared, detail).size(); },
            [&] {
                floorRows = scanByContract(shared, byContract, {monthKeyOf(detail.fromMonth), monthKeyOf(detail.toMonth)});
            },
            rounds, 3);
        std::printf("  rows: report %lld (with the 合计 row), floor %d contracts\n", static_cast<long long>(detailRows), floorRows);

        // Write-off status: a half-year.
        reports::WriteOffConditions writeOff;
        writeOff.buildings = buildings;
        writeOff.items = codes;
        writeOff.year = QString::number(yearStart.year());
        writeOff.fromMonth = QStringLiteral("01");
        writeOff.toMonth = QStringLiteral("06");
        const QString half0 = writeOff.year + QStringLiteral("01"), half1 = writeOff.year + QStringLiteral("06");
        qsizetype writeOffRows = 0;
        benchfloor::compare(
            "write-off status, a half-year", [&] { writeOffRows = reports::writeOffRows(shared, writeOff).size(); },
            [&] {
                floorRows = scanByContract(shared, byContract, {half0, half1});
            },
            rounds, 3);
        std::printf("  rows: report %lld (with the totals and rate rows), floor %d contracts\n", static_cast<long long>(writeOffRows),
                    floorRows);

        // Yearly collections: every office and item, collections of three years.
        const reports::YearlyConditions yearly{mallgen::officeCodes(), codes, size.firstMonth, size.firstMonth.addYears(3).addDays(-1)};
        qsizetype yearlyRows = 0;
        const QString collectedByContract =
            QStringLiteral("SELECT z.合同编号, SUM(z.ZJ_JE) FROM WYZJ z WHERE z.合同编号 IS NOT NULL "
                           "AND z.ZJ_SKRQ >= ? AND z.ZJ_SKRQ < ? AND z.ZJ_TKRQ IS NULL GROUP BY z.合同编号");
        benchfloor::compare(
            "yearly collections, three years",
            [&] {
                const auto years = reports::yearlyYearRange(shared, yearly);
                yearlyRows = years ? reports::yearlyRows(shared, yearly, years->first, years->second).size() : 0;
            },
            [&] {
                floorRows = scanByContract(
                    shared, collectedByContract,
                    {dateTimeParam(QDateTime(yearly.from, QTime(0, 0))), dateTimeParam(QDateTime(yearly.to.addDays(1), QTime(0, 0)))});
            },
            rounds, 3);
        std::printf("  rows: report %lld offices (with the subtotal row), floor %d contracts\n", static_cast<long long>(yearlyRows),
                    floorRows);
    });
    return 0;
}
