// Owner billing: generating the receivables of 2,000 household accounts with three
// fee registrations each (one fixed, two by area with precision and rounding) over
// twelve months (72,000 rows), through the one transaction the screen's button runs
// (registrations read, the accounts' rows of the range read, rows planned, months
// checked against the closing, rows written), beside the floor: the same rows made
// beforehand and written in one transaction by the back end's fastest plain insert. Timed alternately
// from an empty table; the run ends with medians and the ratio.
// Runs on the back end that CORVANTA_TEST_BACKEND names; "--quick" for a smoke run.
#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "common/db.h"
#include "ownerbilling/billingdata.h"
#include "support/testdb.h"

#include "benchfloor.h"

namespace {

int g_accounts = 2000;
const QString kBillingDept = QStringLiteral("0101");
const QStringList kBillingItems{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("04")};
QList<ownerbilling::TickedAccount> g_ticked;
QList<QVariantList> g_floorRows;
const QStringList kBillingColumns{QStringLiteral("ZH_ID"), QStringLiteral("ZJ_LX"),       QStringLiteral("ZJ_CNY"),
                                  QStringLiteral("ZJ_JE"), QString::fromUtf8("收费部门"), QString::fromUtf8("业主编号")};

void seedAccounts(Db& db)
{
    Transaction tx(db);
    QList<QVariantList> registrations;
    for (int i = 1; i <= g_accounts; ++i) {
        const QString owner = QStringLiteral("OB%1").arg(i / 2, 5, 10, QLatin1Char('0'));
        const qint64 zh = db.insert(QString::fromUtf8("INSERT INTO 业主表 (S_ID, 姓名, 业主编号, 说明) VALUES (NULL, '户', ?, '旧户')"),
                                    {owner}, QStringLiteral("ZH_ID"));
        ownerbilling::TickedAccount t;
        t.account = zh;
        t.owner = owner;
        t.label = owner;
        t.area = Decimal::fromText(QStringLiteral("%1.37").arg(60 + i % 90));
        g_ticked << t;
        registrations << QVariantList{zh, QStringLiteral("01"), QStringLiteral("150"), QVariant(), QString::fromUtf8("元"), QString()}
                      << QVariantList{zh,
                                      QStringLiteral("02"),
                                      QStringLiteral("3.25"),
                                      QString::fromUtf8("单价*建筑面积"),
                                      QString::fromUtf8("角"),
                                      QString::fromUtf8("余数进位")}
                      << QVariantList{zh,
                                      QStringLiteral("04"),
                                      QStringLiteral("1.125"),
                                      QString::fromUtf8("单价*建筑面积"),
                                      QString::fromUtf8("分"),
                                      QString::fromUtf8("四舍五入")};
    }
    db.insertRows(QStringLiteral("WYDJ"),
                  {QStringLiteral("ZH_ID"), QStringLiteral("DH"), QStringLiteral("JE"), QString::fromUtf8("计算方式"),
                   QString::fromUtf8("精度"), QString::fromUtf8("取舍")},
                  registrations);
    tx.commit();
    db.refreshStatistics({QStringLiteral("WYDJ"), QString::fromUtf8("业主表")});
}

void clearBilled()
{
    Db::shared().execute(QStringLiteral("DELETE FROM WYZJ"));
}

qsizetype g_generated = 0;

void generateBilling()
{
    const ownerbilling::GenerationRun run = ownerbilling::generate(Db::shared(), kBillingDept, g_ticked, kBillingItems, 202401, 202412);
    g_generated = run.rows.size();
}

// The floor writes the rows by the back end's fastest plain insert: on PostgreSQL one
// INSERT ... SELECT of the rows bound as one array a column (unnest), on the embedded
// database multi-row inserts (Db::insertRows).
void floorBilling()
{
    Db& db = Db::shared();
    Transaction tx(db);
    if (db.dialect().isPostgres()) {
        QList<QStringList> columns(kBillingColumns.size());
        for (const QVariantList& r : std::as_const(g_floorRows))
            for (int c = 0; c < kBillingColumns.size(); ++c)
                columns[c] << (c == 3 ? r.at(c).value<Decimal>().toPlainString() : r.at(c).toString());
        QVariantList binds;
        for (const QStringList& c : std::as_const(columns)) binds << db.dialect().textListParam(c);
        db.execute(QStringLiteral("INSERT INTO WYZJ (%1) SELECT * FROM unnest(CAST(CAST(? AS TEXT[]) AS BIGINT[]), CAST(? AS TEXT[]), "
                                  "CAST(? AS TEXT[]), CAST(CAST(? AS TEXT[]) AS NUMERIC[]), CAST(? AS TEXT[]), CAST(? AS TEXT[]))")
                       .arg(kBillingColumns.join(QStringLiteral(", "))),
                   binds);
    } else {
        db.insertRows(QStringLiteral("WYZJ"), kBillingColumns, g_floorRows);
    }
    tx.commit();
}

// The floor's rows: what one run wrote, read back.
void makeFloorRows()
{
    clearBilled();
    generateBilling();
    QSqlQuery q = Db::shared().exec(QStringLiteral("SELECT ") + kBillingColumns.join(QStringLiteral(", ")) +
                                    QStringLiteral(" FROM WYZJ ORDER BY ZJ_ID"));
    while (q.next()) {
        QVariantList r;
        for (int c = 0; c < kBillingColumns.size(); ++c) r << q.value(c);
        r[3] = QVariant::fromValue(Decimal::fromVariant(r[3]));
        g_floorRows << r;
    }
    clearBilled();
}

void BM_OwnerGeneration(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        clearBilled();
        state.ResumeTiming();
        generateBilling();
    }
    state.counters["rows"] = double(g_generated);
}
BENCHMARK(BM_OwnerGeneration)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchfloor::takeQuickFlag(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Two sizes in one run: the time per row should stay flat.
    for (const int accounts : {benchfloor::sized(1000, 20), benchfloor::sized(2000, 40)}) {
        g_accounts = accounts;
        g_ticked.clear();
        g_floorRows.clear();
        TestDb db;
        seedAccounts(Db::shared());
        makeFloorRows();
        if (accounts == benchfloor::sized(2000, 40)) benchmark::RunSpecifiedBenchmarks();
        std::printf("\n%s, %d accounts x 3 registrations x 12 months: program %lld rows, floor %lld rows\n",
                    TestDb::isPostgres() ? "PostgreSQL" : "SQLite", g_accounts, static_cast<long long>(g_generated),
                    static_cast<long long>(g_floorRows.size()));
        benchfloor::compare("owner receivable generation against the fastest plain insert", generateBilling, floorBilling, 5, 2,
                            clearBilled);
    }
    benchmark::Shutdown();
    return 0;
}
