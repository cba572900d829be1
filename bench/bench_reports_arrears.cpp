// The arrears summary by office and fee item and the monthly receivables analysis over
// a generated mall (default 2,000 contracts x 36 months; --receivables 1000000 for more
// rows and fee items), each timed against its floor alternately in one run: one
// aggregate scan of the same receivables (the same join and dated window, one plain SUM
// by office and item; for the analysis by item, age class and collection class, as its
// grid groups them). The goal is a ratio of at most 2. The back end is the run's
// (CORVANTA_TEST_BACKEND); --quick makes a small mall for the smoke run.
#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>

#include "benchmall.h"
#include "common/db.h"
#include "reports/arrears.h"
#include "reports/receivablesanalysis.h"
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

        QStringList items;
        {
            QSqlQuery q = shared.exec(QStringLiteral("SELECT DH, XM FROM SetupSFXM ORDER BY DH"));
            while (q.next()) items << q.value(0).toString();
        }
        const QStringList offices = mallgen::officeCodes();

        // Arrears at the middle of the mall's months (the first half is collected).
        reports::ArrearsConditions a;
        a.kind = reports::ArrearsKind::ArrearsByOffice;
        a.cutoff = size.firstMonth.addMonths(size.months * 2 / 3).addDays(14);
        a.offices = offices;
        a.items = items;
        qsizetype arrearsRows = 0;
        int arrearsFloorRows = 0;
        const QString arrearsFloor =
            QStringLiteral("SELECT h.区域代号, z.ZJ_LX, SUM(z.ZJ_JE) FROM WYZJ z JOIN 合同信息 h ON h.合同编号 = z.合同编号 "
                           "WHERE z.ZJ_CNY <= ? AND (z.ZJ_SKRQ IS NULL OR z.ZJ_SKRQ > ?) AND (z.ZJ_TZRQ IS NULL OR z.ZJ_TZRQ > ?) "
                           "AND h.区域代号 IN (%1) AND z.ZJ_LX IN (%2) GROUP BY h.区域代号, z.ZJ_LX")
                .arg(bindMarks(offices.size()), bindMarks(items.size()));
        QVariantList arrearsBinds{monthKeyOf(a.cutoff), QDateTime(a.cutoff, QTime(0, 0)), QDateTime(a.cutoff, QTime(0, 0))};
        for (const QString& o : offices) arrearsBinds << o;
        for (const QString& i : items) arrearsBinds << i;
        benchfloor::compare(
            "arrears by office and item", [&] { arrearsRows = reports::arrearsRows(shared, a).size(); },
            [&] {
                QSqlQuery q = shared.exec(arrearsFloor, arrearsBinds);
                arrearsFloorRows = benchfloor::drainRows(q, -1);
            },
            9, 2);
        std::printf("  rows: report %lld, floor %d\n", static_cast<long long>(arrearsRows), arrearsFloorRows);

        // The analysis of one office for the last month, every item ticked.
        reports::AnalysisConditions c;
        c.office = offices.first();
        c.month = size.firstMonth.addMonths(size.months - 1);
        for (const QString& i : items) c.items << reports::AnalysisItem{i, i};
        int analysisFloorRows = 0;
        // The grouping the grid shows: the office's receivables of the ticked items due by M,
        // summed by item, age class of the due month (M, M-1, M-2, M-3, M-6..M-4, before)
        // and the class of their collection (none, after M, in M, one, two, three, four to
        // six or more months before).
        const QStringList m = [&] {
            QStringList out;
            for (int k = 0; k <= 7; ++k) out << monthKeyOf(c.month.addMonths(-k));
            return out;
        }();
        const QString analysisFloor =
            QStringLiteral("SELECT z.ZJ_LX, CASE WHEN z.ZJ_NY = ? THEN 0 WHEN z.ZJ_NY = ? THEN 1 WHEN z.ZJ_NY = ? THEN 2 "
                           "WHEN z.ZJ_NY = ? THEN 3 WHEN z.ZJ_NY >= ? THEN 4 ELSE 5 END AS k, "
                           "CASE WHEN z.ZJ_SKRQ IS NULL THEN -1 WHEN z.ZJ_SKRQ >= ? THEN 9 WHEN z.ZJ_SKRQ >= ? THEN 0 "
                           "WHEN z.ZJ_SKRQ >= ? THEN 1 WHEN z.ZJ_SKRQ >= ? THEN 2 WHEN z.ZJ_SKRQ >= ? THEN 3 "
                           "WHEN z.ZJ_SKRQ >= ? THEN 4 ELSE 5 END AS p, SUM(z.ZJ_JE) FROM WYZJ z "
                           "JOIN 合同信息 h ON h.合同编号 = z.合同编号 WHERE h.区域代号 = ? AND z.ZJ_LX IN (%1) AND z.ZJ_NY <= ? "
                           "GROUP BY z.ZJ_LX, k, p")
                .arg(bindMarks(items.size()));
        const QDate first(c.month.year(), c.month.month(), 1);
        QVariantList analysisBinds{m.at(0), m.at(1), m.at(2), m.at(3), m.at(6)};
        for (int k : {-1, 0, 1, 2, 3, 6}) analysisBinds << dateParam(first.addMonths(-k));
        analysisBinds << c.office;
        for (const QString& i : items) analysisBinds << i;
        analysisBinds << monthKeyOf(c.month);
        QString figure;
        benchfloor::compare(
            "receivables analysis, every item", [&] { figure = reports::analysisRows(shared, c).at(reports::GrandTotal).at(2).toString(); },
            [&] {
                QSqlQuery q = shared.exec(analysisFloor, analysisBinds);
                analysisFloorRows = benchfloor::drainRows(q, -1);
            },
            9, 2);
        std::printf("  grand total due %s; floor rows %d\n", qPrintable(figure), analysisFloorRows);
    });
    return 0;
}
