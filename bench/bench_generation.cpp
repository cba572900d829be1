// Generating the receivables of 2,000 contracts, each with one rent period of three
// years billed monthly (72,000 rows), beside the stored receivables of each contract's
// three years before (as many rows, with the table's statistics): every period through the writer the fee
// standard screen calls (its own transaction, lock, checks, delete and insert),
// beside the floor, the same rows made beforehand, a plain transaction a period (the
// screen saves a period an action), each period's rows in one statement of the fastest
// plain insert of the back end: on SQLite one prepared statement run per row, on
// PostgreSQL multi-row INSERT statements of literal values (the driver formats them),
// each sent once without a prepared statement's extra round trips. The two are timed
// alternately; the run ends with medians and the ratio. Beside them, for reference,
// every row in one transaction, which shows how much of the time the commits take.
// Runs on the back end that CORVANTA_TEST_BACKEND names; "--quick" for a smoke run.
// Each run times half the size and then the whole, each on a database of its own.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlField>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "common/db.h"
#include "receivables/generation.h"
#include "receivables/periodwriter.h"
#include "support/testdb.h"

#include "benchfloor.h"

using namespace receivables;

namespace {

int g_contracts = 2000;
const QString kDept = QStringLiteral("0101");
QList<qint64> g_periods;
QList<QVariantList> g_rows;      // every period's generated rows, made once
QList<qsizetype> g_periodStarts; // where each period's rows begin in g_rows

qint64 g_firstPeriod = 0; // the first of the periods generated in the timed runs

// A period row of the contract, three years from `first`; every third contract pays
// by area and day, the others a daily rent; ten days of February free.
qint64 addPeriod(Db& db, const QString& contract, bool area, const QDate& first)
{
    return db.insert(
        QStringLiteral("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, "
                       "按天计费, 按数量, 按面积, 按抄见数, 单价, 固定金额, 说明, 减免月份, 减免天数, 计费间隔, "
                       "计费日期, 账期, 滞纳金费率, 首月独立, 按年营业额提成) "
                       "VALUES (?, '01', '租金', ?, ?, 1, 0, ?, 0, ?, ?, '商铺租金', '2', '10', 1, 1, 15, 0.5, 0, 1)"),
        {contract, first, first.addYears(3).addDays(-1), area ? 1 : 0, area ? QStringLiteral("3.25") : QStringLiteral("0"),
         area ? QStringLiteral("0") : QStringLiteral("310")});
}

// The contracts with their three years before (2020 to 2022), whose receivables are
// stored, as a mall in use holds them, and the three years the runs generate.
void seed(Db& db)
{
    Transaction tx(db);
    QList<qint64> earlier;
    for (int i = 1; i <= g_contracts; ++i) {
        const QString contract = QStringLiteral("HT-B%1").arg(i, 5, 10, QLatin1Char('0'));
        db.execute(QStringLiteral("INSERT INTO 合同信息 (合同编号, 客户编号, 面积) VALUES (?, ?, ?)"),
                   {contract, QStringLiteral("KH-B%1").arg(i), QStringLiteral("85.5")});
        earlier << addPeriod(db, contract, i % 3 == 0, QDate(2020, 1, 1));
    }
    QList<QVariantList> stored;
    for (qint64 id : earlier) {
        const contracts::FeePeriod p = *readFeePeriod(db, id);
        for (const GeneratedRow& r : generateRows(p, 2).rows) stored.append(generatedValues(p, r));
    }
    db.insertRows(QStringLiteral("WYZJ"), generatedColumns(), stored);
    for (int i = 1; i <= g_contracts; ++i)
        g_periods << addPeriod(db, QStringLiteral("HT-B%1").arg(i, 5, 10, QLatin1Char('0')), i % 3 == 0, QDate(2023, 1, 1));
    g_firstPeriod = g_periods.first();
    tx.commit();
    db.refreshStatistics({QStringLiteral("合同信息"), QStringLiteral("合同收费标准设置"), QStringLiteral("WYZJ")});
}

// Each round starts with none of the generated periods' rows. On PostgreSQL the deleted
// rows stay until the table is vacuumed: in use its background vacuum clears them,
// here nothing does in time, and every round would look up past (and insert beside)
// more of them than the last, or meet the background vacuum in the middle of its
// timing. The reset clears them, untimed, for the program and the floor alike.
void clearReceivables(Db& db)
{
    db.execute(QStringLiteral("DELETE FROM WYZJ WHERE 收费时段ID >= ?"), {g_firstPeriod});
    if (db.dialect().isPostgres()) db.exec(QStringLiteral("VACUUM WYZJ"));
}

void makeRows(Db& db)
{
    for (qint64 id : g_periods) {
        g_periodStarts << g_rows.size();
        const contracts::FeePeriod p = *readFeePeriod(db, id);
        for (const GeneratedRow& r : generateRows(p, 2).rows) g_rows.append(generatedValues(p, r));
    }
}

// A value as the database's own literal, formatted by the driver.
QString literal(QSqlDriver* driver, const QVariant& v)
{
    QVariant value = v;
    if (v.typeId() == qMetaTypeId<Decimal>()) value = v.value<Decimal>().toDbValue();
    if (v.typeId() == QMetaType::QDate) value = dateParam(v.toDate());
    QSqlField f(QString(), value.metaType());
    f.setValue(value);
    return driver->formatValue(f);
}

// Rows [from, to) as one plain multi-row INSERT of literal values.
void insertLiterally(Db& db, qsizetype from, qsizetype to)
{
    QSqlDriver* driver = db.handle().driver();
    QString sql = QStringLiteral("INSERT INTO WYZJ (%1) VALUES ").arg(generatedColumns().join(QStringLiteral(", ")));
    for (qsizetype i = from; i < to; ++i) {
        if (i > from) sql += QLatin1Char(',');
        sql += QLatin1Char('(');
        const QVariantList& r = g_rows.at(i);
        for (int c = 0; c < r.size(); ++c) {
            if (c > 0) sql += QLatin1Char(',');
            sql += literal(driver, r.at(c));
        }
        sql += QLatin1Char(')');
    }
    db.exec(sql);
}

// The floor: the rows in one transaction.
void floorInsert()
{
    Db& db = Db::shared();
    Transaction tx(db);
    if (!db.dialect().isPostgres()) {
        db.insertRows(QStringLiteral("WYZJ"), generatedColumns(), g_rows);
    } else {
        constexpr int perStatement = 1000;
        for (qsizetype from = 0; from < g_rows.size(); from += perStatement)
            insertLiterally(db, from, std::min<qsizetype>(g_rows.size(), from + perStatement));
    }
    tx.commit();
}

// The floor of a save a period: each period a transaction of its own, holding the
// period's rows (or, for the benchmark's own line, only its first row) in one plain
// statement, as the bulk floor's driver sends them.
void commitPerPeriod(bool wholePeriod)
{
    Db& db = Db::shared();
    for (qsizetype p = 0; p < g_periodStarts.size(); ++p) {
        const qsizetype from = g_periodStarts.at(p);
        const qsizetype to = wholePeriod ? (p + 1 < g_periodStarts.size() ? g_periodStarts.at(p + 1) : g_rows.size()) : from + 1;
        Transaction tx(db);
        if (db.dialect().isPostgres())
            insertLiterally(db, from, to);
        else
            db.insertRows(QStringLiteral("WYZJ"), generatedColumns(), g_rows.mid(from, to - from));
        tx.commit();
    }
}

// The program: every period through the writer, one call (and transaction) each.
void generateAll()
{
    Db& db = Db::shared();
    qint64 rows = 0;
    for (qint64 id : g_periods) {
        const GenerationResult r = regenerateReceivables(db, id, 2, kDept);
        if (!r.ok) {
            std::fprintf(stderr, "refused: %s\n", qPrintable(r.message));
            std::abort();
        }
        rows += r.rowCount;
    }
    if (rows != g_rows.size()) std::abort();
}

void BM_FloorInsert(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        clearReceivables(Db::shared());
        state.ResumeTiming();
        floorInsert();
    }
    state.counters["rows"] = double(g_rows.size());
}
BENCHMARK(BM_FloorInsert)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_GenerateAndWrite(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        clearReceivables(Db::shared());
        state.ResumeTiming();
        generateAll();
    }
    state.counters["rows"] = double(g_rows.size());
}
BENCHMARK(BM_GenerateAndWrite)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_CommitPerPeriodFloor(benchmark::State& state)
{
    const bool wholePeriod = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        clearReceivables(Db::shared());
        state.ResumeTiming();
        commitPerPeriod(wholePeriod);
    }
    state.SetLabel(wholePeriod ? "each period's rows" : "one row a period");
}
BENCHMARK(BM_CommitPerPeriodFloor)->Arg(0)->Arg(1)->Iterations(2)->Unit(benchmark::kMillisecond);

// The same calls inside one outer transaction (each writer's own becomes a save point):
// the work per row without a commit per period.
void BM_GenerateAndWriteOneCommit(benchmark::State& state)
{
    Db& db = Db::shared();
    for (auto _ : state) {
        state.PauseTiming();
        clearReceivables(db);
        state.ResumeTiming();
        Transaction tx(db);
        generateAll();
        tx.commit();
    }
}
BENCHMARK(BM_GenerateAndWriteOneCommit)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchfloor::takeQuickFlag(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Half the contracts and then all of them, each on a database of its own.
    for (const int part : {2, 1}) {
        g_contracts = benchfloor::sized(2000, 40) / part;
        g_periods.clear();
        g_rows.clear();
        g_periodStarts.clear();
        TestDb db;
        seed(Db::shared());
        makeRows(Db::shared());
        if (part == 1) benchmark::RunSpecifiedBenchmarks();
        std::printf("\n%s, %d contracts, %lld rows:\n", TestDb::isPostgres() ? "PostgreSQL" : "SQLite", g_contracts,
                    static_cast<long long>(g_rows.size()));
        // Each round starts from an empty table, cleared outside the timing. The screen
        // saves one period an action, so its floor is a plain transaction a period with
        // the period's rows; the single bulk insert of every row is shown beside it.
        benchfloor::compare("receivable generation, a save a period, against a plain transaction a period",
                            generateAll, [] { commitPerPeriod(true); }, 5, 2, [] { clearReceivables(Db::shared()); });
        benchfloor::compare("receivable generation against one bulk insert (for reference)", generateAll, floorInsert, 5, 0,
                            [] { clearReceivables(Db::shared()); });
        if (TestDb::isPostgres()) {
            // For the note: the same pair with commits that do not wait for the disk. The
            // program commits once per period (a sync of the write-ahead log each), the
            // floor once; the difference of the two lines is what those syncs cost.
            Db::shared().execute(QStringLiteral("SET synchronous_commit TO off"));
            benchfloor::compare("the same, commits not waiting for the disk (for reference)", generateAll, floorInsert, 5, 0,
                                [] { clearReceivables(Db::shared()); });
            Db::shared().execute(QStringLiteral("SET synchronous_commit TO on"));
        }
    }
    benchmark::Shutdown();
    return 0;
}
