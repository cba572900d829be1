/*
 * Lets six savers create records of one kind at once, then compares the lines they report with the
 * rows in the table. The body runs once for each data row, on one database kept for the whole
 * class, so row counts are measured against the count taken before the run. Each create should
 * report one line starting with "ok", and two equal lines count as one number given twice.
 */
#include <QtTest/QtTest>

#include "common/db.h"
#include "support/savers.h"
#include "support/testdb.h"

// Six users creating customers, owners and attribute entries at the same moment:
// every create succeeds, each with its own number, and every row is stored.
class TestConcurrentSaves : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase() { m_db = std::make_unique<TestDb>(true); }
    void cleanupTestCase() { m_db.reset(); }

    void sixUsersNumberWithoutLoss_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("numberColumn");
        QTest::newRow("customers") << "customers"
                                   << "客户信息"
                                   << "客户编号";
        QTest::newRow("owners") << "owners"
                                << "业主信息"
                                << "业主编号";
        QTest::newRow("attributes") << "attributes"
                                    << "客户属性"
                                    << "编号";
    }
    void sixUsersNumberWithoutLoss()
    {
        QFETCH(QString, command);
        QFETCH(QString, table);
        QFETCH(QString, numberColumn);
        constexpr int kUsers = 6;
        constexpr int kEach = 40;
        Db& db = Db::shared();
        const int before = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
        // Six equal argument lists, one for each saver, which makes them compete for the same
        // numbers.
        SaverRun run(QList<QStringList>(kUsers, {command, QString::number(kEach)}));
        QVERIFY2(run.go(), qPrintable(run.diagnostics()));
        const QStringList ok = run.linesStarting(QStringLiteral("ok"));
        const int distinct = int(QSet<QString>(ok.begin(), ok.end()).size());
        // Logged ahead of the checks, so the figures are there even when one fails. With 240 lines
        // of which 239 differ, one number was given twice.
        qInfo("%s: %d of %d creates failed, %d numbers given twice", qPrintable(command), int(kUsers * kEach - ok.size()), kUsers * kEach,
              int(ok.size() - distinct));
        QVERIFY2(ok.size() == kUsers * kEach, qPrintable(run.allLines().join(QLatin1Char('\n')).left(2000)));
        QCOMPARE(QSet<QString>(ok.begin(), ok.end()).size(), kUsers * kEach); // no number given twice
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), before + kUsers * kEach);
        // COUNT(DISTINCT) passes over NULL, so a row stored without a number fails here as well.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(DISTINCT %1) FROM %2").arg(numberColumn, table)).toInt(), before + kUsers * kEach);
    }
};

QTEST_GUILESS_MAIN(TestConcurrentSaves)
#include "tst_concurrent_saves.moc"
