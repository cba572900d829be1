// Cashiers confirming collections from one shared receipt book at once, each in its
// own process: eight on the server, two on one embedded database file. Each takes
// the first blank sheet and the next one when another cashier took it first; some
// receivables are wanted by every cashier. No sheet is used twice, no receipt is
// lost, every receivable is collected once and the totals match.
#include <QElapsedTimer>
#include <QtTest>

#include "common/db.h"
#include "support/savers.h"
#include "support/testdb.h"

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

constexpr int kOwn = 12;   // receivables each cashier alone collects
constexpr int kShared = 6; // receivables every cashier tries to collect

} // namespace

class TestConcurrentCollection : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase() { m_db = std::make_unique<TestDb>(true); }

    void sharedBook()
    {
        Db& db = Db::shared();
        const int cashiers = TestDb::isPostgres() ? 8 : 2;
        const int wanted = cashiers * kOwn + kShared;
        // A shared book with a sheet for every receipt and a few to spare.
        db.execute(S("INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库时间) VALUES ('GX01', 'SJ', ?)"), {QDate::currentDate()});
        QList<QVariantList> sheets;
        for (int i = 1; i <= wanted + 20; ++i) sheets << QVariantList{S("GX01"), QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'))};
        db.insertRows(S("票据"), {S("入库单编号"), S("票据编号")}, sheets);

        const qint64 zh = db.scalar(S("SELECT MIN(ZH_ID) FROM 业主表")).toLongLong();
        auto receivable = [&](int n) {
            return db.insert(S("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, ZH_ID) VALUES ('02', '203001', '203001', ?, ?)"),
                             {QStringLiteral("%1.%2").arg(100 + n).arg(n % 100, 2, 10, QLatin1Char('0')), zh}, S("ZJ_ID"));
        };
        QStringList shared;
        for (int i = 0; i < kShared; ++i) shared << QString::number(receivable(1000 + i));
        QList<QStringList> commands;
        for (int c = 0; c < cashiers; ++c) {
            QStringList cmd{S("collect"), S("GX01")};
            for (int i = 0; i < kOwn; ++i) {
                cmd << QString::number(receivable(c * kOwn + i));
                if (i % 2 == 1 && i / 2 < kShared) cmd << shared.at((c + i / 2) % kShared); // each cashier in its own order
            }
            commands << cmd;
        }

        SaverRun run(commands);
        QElapsedTimer t;
        t.start();
        QVERIFY2(run.go(120000), qPrintable(run.diagnostics()));
        const qint64 ms = t.elapsed();

        const QStringList ok = run.linesStarting(S("ok"));
        const QStringList refused = run.linesStarting(S("refused"));
        QVERIFY2(run.linesStarting(S("error")).isEmpty(), qPrintable(run.linesStarting(S("error")).join(QLatin1Char('\n'))));
        QCOMPARE(ok.size(), wanted);
        for (const QString& r : refused) QVERIFY2(r.contains(S("已被收取")), qPrintable(r));
        QCOMPARE(refused.size(), cashiers * kShared - kShared);
        int retries = 0;
        for (const QString& line : run.linesStarting(S("retries"))) retries += line.section(QLatin1Char(' '), 1).toInt();

        QSet<QString> numbers;
        for (const QString& line : ok) numbers << line.section(QLatin1Char(' '), 1, 1);
        QCOMPARE(numbers.size(), wanted);

        // Every receivable once, on its own receipt; each issued sheet holds one line.
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM WYZJ WHERE 票据入库单编号 = 'GX01' AND ZJ_SKRQ IS NOT NULL")).toInt(), wanted);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'GX01' AND 开票日期 IS NOT NULL")).toInt(), wanted);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'GX01'")).toInt(), wanted);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM (SELECT 发票号码 FROM WYZJ WHERE 票据入库单编号 = 'GX01' GROUP BY 发票号码 "
                             "HAVING COUNT(*) > 1) x"))
                     .toInt(),
                 0);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 票据 s WHERE s.入库单编号 = 'GX01' AND s.开票日期 IS NOT NULL AND NOT EXISTS "
                             "(SELECT 1 FROM WYZJ w WHERE w.票据入库单编号 = s.入库单编号 AND w.发票号码 = s.票据编号)"))
                     .toInt(),
                 0);

        // Totals: the sheets' amounts are the receivables', income plus tax is the amount.
        const Decimal sheetTotal = Decimal::fromVariant(db.scalar(S("SELECT SUM(金额) FROM 票据 WHERE 入库单编号 = 'GX01'")));
        const Decimal sheetTax = Decimal::fromVariant(db.scalar(S("SELECT SUM(税额) FROM 票据 WHERE 入库单编号 = 'GX01'")));
        const Decimal collected = Decimal::fromVariant(db.scalar(S("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 票据入库单编号 = 'GX01'")));
        const Decimal income = Decimal::fromVariant(db.scalar(S("SELECT SUM(收入) FROM WYZJ WHERE 票据入库单编号 = 'GX01'")));
        const Decimal lineTotal = Decimal::fromVariant(db.scalar(S("SELECT SUM(金额) FROM 票据开票数据 WHERE 入库单编号 = 'GX01'")));
        QCOMPARE(sheetTotal, collected);
        QCOMPARE(lineTotal, collected);
        QCOMPARE(income + sheetTax, collected);

        qInfo("%d cashiers, %d receipts (%d receivables wanted by all), %d refused, %d sheet retries, %lld ms, %.1f receipts/s", cashiers,
              int(ok.size()), kShared, int(refused.size()), retries, ms, ms ? ok.size() * 1000.0 / ms : 0.0);
    }

    // Cashiers on the layout road killed between the written receipt and its booking:
    // the receipt dies with them, so no receipt exists without its receivables, which
    // stay open; the next cashiers collect them, each receipt with its own.
    void killedBetweenStoreAndBook()
    {
        Db& db = Db::shared();
        // One book each (the embedded database lets one writer through at a time).
        const int cashiers = TestDb::isPostgres() ? 4 : 1;
        const qint64 zh = db.scalar(S("SELECT MIN(ZH_ID) FROM 业主表")).toLongLong();
        QList<QStringList> dying, living;
        QList<qint64> ids;
        for (int c = 0; c < cashiers; ++c) {
            QStringList args{QStringLiteral("BJ%1").arg(c)};
            for (int i = 0; i < 2; ++i) {
                const qint64 id = db.insert(S("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, ZH_ID) VALUES ('02', '203101', '203101', ?, ?)"),
                                            {QStringLiteral("%1.50").arg(300 + c * 10 + i), zh}, S("ZJ_ID"));
                ids << id;
                args << QString::number(id);
            }
            dying << (QStringList{S("layout-die")} + args);
            living << (QStringList{S("layout")} + args);
        }
        const QString inBooks = S("入库单编号 LIKE 'BJ%'");
        {
            SaverRun run(dying);
            QVERIFY2(run.goAndKillAt("stored", 120000), qPrintable(run.diagnostics()));
        }
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 票据 WHERE ") + inBooks).toInt(), 0);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 票据开票数据 WHERE ") + inBooks).toInt(), 0);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM WYZJ WHERE ZJ_CNY = '203101' AND ZJ_SKRQ IS NULL AND 发票号码 IS NULL")).toInt(),
                 int(ids.size()));

        SaverRun run(living);
        QVERIFY2(run.go(120000), qPrintable(run.diagnostics()));
        QCOMPARE(run.linesStarting(S("ok")).size(), cashiers);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 票据 WHERE ") + inBooks).toInt(), cashiers);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 票据 s WHERE s.入库单编号 LIKE 'BJ%' AND NOT EXISTS "
                             "(SELECT 1 FROM WYZJ w WHERE w.票据入库单编号 = s.入库单编号 AND w.发票号码 = s.票据编号)"))
                     .toInt(),
                 0);
        const Decimal sheets = Decimal::fromVariant(db.scalar(S("SELECT SUM(金额) FROM 票据 WHERE ") + inBooks));
        const Decimal settled = Decimal::fromVariant(db.scalar(S("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 票据入库单编号 LIKE 'BJ%'")));
        QCOMPARE(sheets, settled);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM WYZJ WHERE ZJ_CNY = '203101' AND ZJ_SKRQ IS NULL")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestConcurrentCollection)
#include "tst_concurrent_collection.moc"
