// Replacing a fee period's receivables in the database: the stored rows, the
// refusals that leave every row as it was, and two users generating at once.
#include <QtTest/QtTest>
#include <atomic>
#include <latch>
#include <thread>

#include "common/db.h"
#include "receivables/periodwriter.h"
#include "periodfixture.h"
#include "support/testdb.h"

using namespace receivables;

namespace {

// Runs regenerateReceivables against a test database and checks what it leaves in WYZJ. Each test
// inserts the worked-example period into 合同收费标准设置, calls the function with that period's id and
// reads the rows back by 收费时段ID. The table-driven refusals generate rows first, then change a row,
// the period or the month closing through SQL, and expect a status, a message and unchanged row
// ids. The tests share the connection behind db(), while the concurrency test also opens one per
// thread. The calls pass kDept as the department whose month closing counts.
const QString kDept = QStringLiteral("0101");

// The worked example: 2023-03-10 to 2023-08-31 at 20.00 a day, every two months from
// the 1st, March on its own, April wholly and ten days of June rent-free.
qint64 insertExamplePeriod(Db& db, const QString& contract)
{
    // 减免月份 and 减免天数 are parallel lists: '4,6' with '0,10' pairs April with 0, which waives the
    // whole month, and June with 10 days. The daily 20 sits in 固定金额 with 按天计费 = 1; 单价 stays 0
    // until the area test sets it.
    return db.insert(QStringLiteral("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, "
                                    "按数量, 按面积, 按抄见数, 单价, 固定金额, 说明, 减免月份, 减免天数, 计费间隔, 计费日期, 账期, "
                                    "滞纳金费率, 首月独立, 按年营业额提成) "
                                    "VALUES (?, '01', '租金', ?, ?, 1, 0, 0, 0, 0, 20, '商铺租金', '4,6', '0,10', 2, 1, 15, 0.5, 1, 0)"),
                     {contract, QDate(2023, 3, 10), QDate(2023, 8, 31)});
}

QList<qint64> rowIds(Db& db, qint64 period)
{
    QList<qint64> ids;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ZJ_ID FROM WYZJ WHERE 收费时段ID = ? ORDER BY ZJ_ID"), {period});
    while (q.next()) ids << q.value(0).toLongLong();
    return ids;
}

} // namespace

// Qt Test runs initTestCase first, init before every test and every data row, and cleanupTestCase
// at the end. A slot ending in _data fills the table for the slot of the same name without that
// ending.
class TestPeriodWriter : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    Db& db() { return Db::shared(); }

private slots:
    void initTestCase() { m_db = periodfixture::openWithContract(120.5); }
    void cleanupTestCase() { m_db.reset(); }
    // Clearing between runs matters beyond the row counts: a closing still in force from the last
    // refusal row would refuse the tests after it.
    void init() { periodfixture::clearPeriods(db()); }

    void storesTheRowsOfTheStoredPeriod()
    {
        const qint64 period = insertExamplePeriod(db(), QStringLiteral("HT-1"));
        const GenerationResult r = regenerateReceivables(db(), period, 2, kDept);
        QVERIFY2(r.ok, qPrintable(r.message));
        // March alone has 22 days, April and May 31 (April's 30 waived), June and July 51 (10 of
        // 61 waived), August 31. At 20 a day that is 440 + 620 + 1020 + 620 = 2700.
        QCOMPARE(r.rowCount, 4);
        QCOMPARE(r.total, Decimal(2700));

        QSqlQuery q = db().exec(QStringLiteral("SELECT ZJ_LX, 合同编号, ZJ_CNY, 日期, 帐期, 收滞纳金费率, 实耗数, 单价, ZJ_JE, 日期范围, "
                                               "费用说明, ZJ_NY, ZJ_SKRQ, ZJ_HM FROM WYZJ WHERE 收费时段ID = ? ORDER BY 日期"),
                                {period});
        QStringList rows;
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < 3; ++c) cells << q.value(c).toString();
            cells << toDate(q.value(3)).toString(Qt::ISODate) << q.value(4).toString();
            // Going through Decimal gives each number one text form whatever type and scale the
            // driver returns, so 20.00 and 20 both read as 20.
            for (int c = 5; c < 9; ++c) cells << Decimal::fromVariant(q.value(c)).toPlainString();
            cells << q.value(9).toString() << q.value(10).toString();
            for (int c = 11; c < 14; ++c) QVERIFY(q.value(c).isNull());
            rows << cells.join(QLatin1Char('|'));
        }
        QCOMPARE(rows, (QStringList{
                           "01|HT-1|202303|2023-03-10|15|0.5|22|20|440|从2023-03-10至2023-03-31止|20.00×22 商铺租金",
                           "01|HT-1|202304|2023-04-01|15|0.5|31|20|620|从2023-04-01至2023-05-31止|20.00×31 商铺租金",
                           "01|HT-1|202306|2023-06-01|15|0.5|51|20|1020|从2023-06-01至2023-07-31止|20.00×51 商铺租金",
                           "01|HT-1|202308|2023-08-01|15|0.5|31|20|620|从2023-08-01至2023-08-31止|20.00×31 商铺租金",
                       }));
    }

    void areaFormulaTakesTheStoredLeaseArea()
    {
        const qint64 period = insertExamplePeriod(db(), QStringLiteral("HT-1"));
        // Switches from a fixed daily amount to 单价 × area × days over one whole month of 31 days.
        // The rent-free lists and 首月独立 are cleared so that nothing else alters the result.
        db().execute(QStringLiteral("UPDATE 合同收费标准设置 SET 按面积 = 1, 单价 = 3.5, 固定金额 = 0, 起始日期 = ?, 终止日期 = ?, "
                                    "减免月份 = NULL, 减免天数 = NULL, 首月独立 = 0 WHERE ID = ?"),
                     {QDate(2023, 3, 1), QDate(2023, 3, 31), period});
        const GenerationResult r = regenerateReceivables(db(), period, 1, kDept);
        QVERIFY2(r.ok, qPrintable(r.message));
        // 3.5 × 120.5 × 31 is 13074.25, with 120.5 from initTestCase. The third argument 1 asks
        // for one decimal, so the half rounds up to 13074.3; rounding the daily 421.75 first would
        // give 421.8 × 31 = 13075.8.
        QCOMPARE(Decimal::fromVariant(db().scalar(QStringLiteral("SELECT ZJ_JE FROM WYZJ WHERE 收费时段ID = ?"), {period})).toString(2),
                 QStringLiteral("13074.30"));
        QCOMPARE(db().scalar(QStringLiteral("SELECT 费用说明 FROM WYZJ WHERE 收费时段ID = ?"), {period}).toString(),
                 QStringLiteral("3.5×120.5×31 商铺租金"));
    }

    void regenerationReplacesUntouchedRows()
    {
        const qint64 period = insertExamplePeriod(db(), QStringLiteral("HT-1"));
        // The second period has the same contract, so a delete by contract instead of by period
        // would show in the last check.
        const qint64 other = insertExamplePeriod(db(), QStringLiteral("HT-1"));
        QVERIFY(regenerateReceivables(db(), period, 2, kDept).ok);
        QVERIFY(regenerateReceivables(db(), other, 2, kDept).ok);
        const QList<qint64> before = rowIds(db(), period);
        db().execute(QStringLiteral("UPDATE 合同收费标准设置 SET 计费间隔 = 1 WHERE ID = ?"), {period});
        const GenerationResult r = regenerateReceivables(db(), period, 2, kDept);
        QVERIFY2(r.ok, qPrintable(r.message));
        // Monthly billing gives March, May, June, July and August; April is wholly waived and
        // yields no row, hence five and not six.
        QCOMPARE(r.rowCount, 5);
        const QList<qint64> after = rowIds(db(), period);
        QCOMPARE(after.size(), 5);
        for (qint64 id : before) QVERIFY(!after.contains(id));
        QCOMPARE(rowIds(db(), other).size(), 4); // the other period keeps its rows
    }

    void refusalsChangeNothing_data()
    {
        // change is the part of an UPDATE after that keyword: table, SET and a placeholder, which
        // value fills. The month-closing row holds just the table name 封帐 and takes its own branch
        // in the test.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString processed = QStringLiteral("已经做过收费处理，不能重新生成应收帐！\n您可以用手工处理方式添加或删除应收帐！");
        const QVariant day = QDate(2023, 4, 2);
        // One stored row of the period, changed by another screen.
        QTest::newRow("collected") << "WYZJ SET ZJ_SKRQ = ?" << day << int(GenerationResult::Processed) << processed;
        // The statement has one placeholder for value, used for 发票号码, so the other receipt column
        // is a literal. No collection date is set: the receipt columns alone must block.
        QTest::newRow("on a receipt without a collection date")
            << "WYZJ SET 票据入库单编号 = 'RK0001', 发票号码 = ?" << QVariant("00000001") << int(GenerationResult::Processed) << processed;
        QTest::newRow("receipt issued") << "WYZJ SET 开票日期 = ?" << day << int(GenerationResult::Processed) << processed;
        QTest::newRow("settled") << "WYZJ SET ZJ_Jzrq = ?" << day << int(GenerationResult::Processed) << processed;
        QTest::newRow("adjusted") << "WYZJ SET ZJ_TZRQ = ?" << day << int(GenerationResult::Processed) << processed;
        QTest::newRow("booked on a voucher") << "WYZJ SET 凭证号码 = ?" << QVariant("PZ-1") << int(GenerationResult::Processed)
                                             << processed;
        QTest::newRow("on a payment notice")
            << "WYZJ SET 收费通知ID = ?" << QVariant(5) << int(GenerationResult::OnNotice)
            << QStringLiteral("应收帐已经开出收费通知单，不能重新生成应收帐！\n您可以用手工处理方式添加或删除应收帐！");
        QTest::newRow("on an owner bill") << "WYZJ SET HBDJHM = ?" << QVariant(5) << int(GenerationResult::OnNotice)
                                          << QStringLiteral(
                                                 "应收帐已经开出收费通知单，不能重新生成应收帐！\n您可以用手工处理方式添加或删除应收帐！");
        // The period itself, changed after its rows were made.
        QTest::newRow("interval 0 stored") << "合同收费标准设置 SET 计费间隔 = ?" << QVariant(0) << int(GenerationResult::InvalidPeriod)
                                           << QStringLiteral("计费间隔至少为1个月！");
        QTest::newRow("billing day 40 stored") << "合同收费标准设置 SET 计费日期 = ?" << QVariant(40)
                                               << int(GenerationResult::InvalidPeriod)
                                               << QStringLiteral("计费日期必须是1到31之间的整数，请核对！");
        QTest::newRow("rent-free day not a number")
            << "合同收费标准设置 SET 减免天数 = ?" << QVariant("0,十") << int(GenerationResult::InvalidPeriod)
            << QStringLiteral("减免天数必须是用“,”隔开的整数，请核对！");
        QTest::newRow("charged by meter reading")
            << "合同收费标准设置 SET 按抄见数 = ?" << QVariant(1) << int(GenerationResult::InvalidPeriod)
            << QStringLiteral("只有按固定标准收费或按单价×租赁面积×实际天数收费的时段才能生成应收帐！");
        // Month closing of the signed-in department: a stored row's month (March 2023) is closed.
        QTest::newRow("month closed") << "封帐" << QVariant(QDate(2023, 3, 31)) << int(GenerationResult::MonthClosed)
                                      << QStringLiteral("该月已封帐,不能做任何处理!");
    }

    void refusalsChangeNothing()
    {
        QFETCH(QString, change);
        QFETCH(QVariant, value);
        QFETCH(int, status);
        QFETCH(QString, message);
        const qint64 period = insertExamplePeriod(db(), QStringLiteral("HT-1"));
        QVERIFY(regenerateReceivables(db(), period, 2, kDept).ok);
        const QList<qint64> before = rowIds(db(), period);
        if (change == QStringLiteral("封帐")) {
            db().execute(QStringLiteral("INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES ('0202', '202312', '2024-01-05')"));
            QVERIFY(regenerateReceivables(db(), period, 2, kDept).ok); // another department's closing does not count
            // 封帐年月 says February, but 封帐日期 falls in March 2023, and for period rows the month of
            // the closing date counts. The row of 202303 is therefore closed.
            db().execute(QStringLiteral("INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES (?, '202302', ?)"), {kDept, value});
        } else if (change.startsWith(QLatin1String("WYZJ"))) {
            // One changed row, the one with the highest id, must keep the whole period from being
            // replaced.
            db().execute(QStringLiteral("UPDATE %1 WHERE ZJ_ID = ?").arg(change), {value, rowIds(db(), period).last()});
        } else {
            db().execute(QStringLiteral("UPDATE %1 WHERE ID = ?").arg(change), {value, period});
        }
        // Read again because the 封帐 branch regenerates once more and so gives the rows new ids.
        // For the other changes the ids must still be those of the first generation, which the
        // last line checks.
        const QList<qint64> stored = rowIds(db(), period);

        const GenerationResult r = regenerateReceivables(db(), period, 2, kDept);
        QCOMPARE(int(r.status), status);
        QCOMPARE(r.message, message);
        QCOMPARE(rowIds(db(), period), stored);
        if (change != QStringLiteral("封帐")) QCOMPARE(stored, before);
    }

    void rowsWithDueMonthsAreReplacedLikeTheOthers()
    {
        // Due months given to the rows do not hold the period back: the new rows come
        // without them, to be given again.
        const qint64 period = insertExamplePeriod(db(), QStringLiteral("HT-1"));
        QVERIFY(regenerateReceivables(db(), period, 2, kDept).ok);
        const QList<qint64> before = rowIds(db(), period);
        db().execute(QStringLiteral("UPDATE WYZJ SET ZJ_NY = '202304' WHERE 收费时段ID = ?"), {period});
        const GenerationResult r = regenerateReceivables(db(), period, 2, kDept);
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(r.rowCount, 4);
        const QList<qint64> after = rowIds(db(), period);
        QCOMPARE(after.size(), 4);
        for (qint64 id : before) QVERIFY(!after.contains(id));
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ WHERE 收费时段ID = ? AND ZJ_NY IS NOT NULL"), {period}).toInt(), 0);
    }

    void aCollectedRowNoListShowsStillBlocks()
    {
        // Another desk adds and collects a row of the period after this user's list was filled.
        const qint64 period = insertExamplePeriod(db(), QStringLiteral("HT-1"));
        // No generation has run for this period, and 202309 lies after its end in August. The row
        // blocks through its 收费时段ID and collection date, and the refusal adds nothing beside it.
        db().execute(QStringLiteral("INSERT INTO WYZJ (收费时段ID, 合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) "
                                    "VALUES (?, 'HT-1', '01', '202309', 100, ?, '现金')"),
                     {period, QDate(2023, 9, 3)});
        const GenerationResult r = regenerateReceivables(db(), period, 2, kDept);
        QCOMPARE(int(r.status), int(GenerationResult::Processed));
        QCOMPARE(rowIds(db(), period).size(), 1);
    }

    void aPeriodDeletedMeanwhileIsReported()
    {
        const qint64 period = insertExamplePeriod(db(), QStringLiteral("HT-1"));
        db().execute(QStringLiteral("DELETE FROM 合同收费标准设置 WHERE ID = ?"), {period});
        // With the stored period gone there are no terms to generate from: the call answers with a
        // status instead of throwing, and no row appears under the old id.
        const GenerationResult r = regenerateReceivables(db(), period, 2, kDept);
        QCOMPARE(int(r.status), int(GenerationResult::PeriodGone));
        QVERIFY(!periodHasReceivables(db(), period));
    }

    void twoUsersGeneratingAtOnceLeaveOneSetOfRows()
    {
        const qint64 period = insertExamplePeriod(db(), QStringLiteral("HT-1"));
        QVERIFY(regenerateReceivables(db(), period, 2, kDept).ok);
        constexpr int kUsers = 3;
        constexpr int kRounds = 5;
        // The latch holds each thread until all three have opened their connection, so that the
        // calls can overlap.
        std::latch start(kUsers);
        std::atomic<int> written{0};
        QStringList failures;
        std::mutex failuresLock;
        std::vector<std::thread> users;
        for (int u = 0; u < kUsers; ++u) {
            users.emplace_back([&, u] {
                // A Qt SQL connection may only be used in the thread that created it, so each user
                // opens and closes its own here.
                Db own(QStringLiteral("user-%1").arg(u));
                m_db->openSecond(own);
                start.arrive_and_wait();
                for (int i = 0; i < kRounds; ++i) {
                    try {
                        const GenerationResult r = regenerateReceivables(own, period, 2, kDept);
                        if (r.ok)
                            ++written;
                        else {
                            std::lock_guard<std::mutex> g(failuresLock);
                            failures << r.message;
                        }
                    } catch (const DbError& e) {
                        // An exception leaving the thread function would end the process, so a
                        // database error is recorded as text and compared after the join.
                        std::lock_guard<std::mutex> g(failuresLock);
                        failures << e.text();
                    }
                }
                own.close();
            });
        }
        for (std::thread& t : users) t.join();
        QCOMPARE(failures, QStringList());
        QCOMPARE(written.load(), kUsers * kRounds);
        // Fifteen successful runs still leave four rows adding up to 2700. Two runs that both
        // deleted the old rows before either inserted would leave eight rows and 5400.
        QCOMPARE(rowIds(db(), period).size(), 4);
        QCOMPARE(Decimal::fromVariant(db().scalar(QStringLiteral("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 收费时段ID = ?"), {period})),
                 Decimal(2700));
    }
};

// Starts a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestPeriodWriter)
#include "tst_periodwriter.moc"
