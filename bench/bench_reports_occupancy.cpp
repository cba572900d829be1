// The statistics of the occupancy, rent and assessment screens over a generated mall
// (default 2,000 contracts x 36 months; --contracts and --months change it): the
// collection assessment of one department for a year up to June, both tabs, each timed
// against its floor alternately in one run: one aggregate scan of the same collected
// receivables (the contract's office as stored, one plain SUM by fee item and charge
// month). The goal is a ratio of at most 3. The back end is the run's
// (CORVANTA_TEST_BACKEND); --quick makes a small mall for the smoke run.
#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

#include "benchfloor.h"
#include "common/db.h"
#include "reports/assessment.h"
#include "support/mallgenerator.h"
#include "support/testdb.h"

namespace {

int readAll(QSqlQuery& q)
{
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
    mallgen::MallSize size;
    if (benchfloor::quick()) size.contracts = 100;
    size = mallgen::sizeFromArguments(app.arguments(), size);
    TestDb db(false);
    Db& shared = Db::shared();
    mallgen::generateAndTell(shared, size);

    // The department of the first office, every fee item, the year of the mall's middle up to June.
    reports::AssessmentConditions c;
    c.department = mallgen::officeCodes().first();
    c.year = size.firstMonth.addMonths(size.months / 2).year();
    c.month = 6;
    c.items = reports::assessmentItems(shared);
    QVariantList binds{c.department};
    for (const reports::AssessmentItem& i : c.items) binds << i.code;
    const QDate yearStart(c.year, 1, 1), end(c.year, 7, 1);
    const QString floorSql = QStringLiteral(
        "SELECT z.ZJ_LX, z.ZJ_CNY, SUM(z.ZJ_JE) FROM WYZJ z JOIN 合同信息 h ON h.合同编号 = z.合同编号 "
        "WHERE h.区域代号 = ? AND z.ZJ_LX IN (%1) AND z.ZJ_SKRQ < ? AND %2 GROUP BY z.ZJ_LX, z.ZJ_CNY")
                                 .arg(bindMarks(c.items.size()));

    int rows = 0, floorRows = 0;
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
            floorRows = readAll(q);
        },
        9, 3);
    std::printf("  table rows %d, collected %s; floor groups %d\n", rows, qPrintable(collected), floorRows);

    const QVariantList prepaymentBinds = binds + QVariantList{QDateTime(end, QTime(0, 0)), QString::number(c.year) + QStringLiteral("01")};
    benchfloor::compare(
        "collection assessment, prepayment matrix",
        [&] { rows = int(reports::prepaymentRows(c, reports::prepaymentsOfYear(shared, c)).size()); },
        [&] {
            QSqlQuery q = shared.exec(floorSql.arg(QStringLiteral("z.ZJ_CNY >= ?")), prepaymentBinds);
            floorRows = readAll(q);
        },
        9, 3);
    std::printf("  matrix rows %d; floor groups %d\n", rows, floorRows);
    return 0;
}
