/*
 * Runs the numbering code against a test database that lives for the whole class.
 * DocumentNumberPrefix turns a row of Temp_Type into a prefix, and RunningNumberSeries finds the
 * next number either from a serial column or from the digits at the end of a text column. next
 * only reads, while insertNext also runs the caller's insert and repeats it when the number turns
 * out to be taken. The tests share their tables, so those that depend on the rows present first
 * replace or delete them.
 */
#include <QtTest/QtTest>

#include "common/db.h"
#include "common/numbering.h"
#include "common/schema.h"
#include "common/session.h"
#include "support/testdb.h"

// Numbering-rule prefixes and running numbers that stay unique between two users.
class TestNumbering : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    static void setRules(const QList<QVariantList>& rows)
    {
        // Replaces the whole rule table, so a test sees exactly the rows it lists. Each row is
        // type name, value, character, in the order of the INSERT.
        Db& db = Db::shared();
        db.execute(QStringLiteral("DELETE FROM Temp_Type"));
        for (const QVariantList& r : rows)
            db.execute(QStringLiteral("INSERT INTO Temp_Type (TypeName, Value, Character) VALUES (?, ?, ?)"), r);
    }
    // A null that still carries the string type, unlike a default QVariant, which has no type at
    // all.
    static QVariant null() { return QVariant(QMetaType(QMetaType::QString)); }

private slots:
    void initTestCase()
    {
        // The test database has to exist before Db::shared() is used to create tables.
        m_db = std::make_unique<TestDb>();
        Db& db = Db::shared();
        // The constraints matter to the tests: UNIQUE on 流水号 makes a repeated serial fail in
        // refusedNumberIsRetried, and NOT NULL gives otherErrorsAreNotRetried an error of another
        // kind.
        schema::createTable(
            db, QStringLiteral("编号测试"),
            QStringLiteral("CREATE TABLE 编号测试 (ID {id}, 流水号 {int} NOT NULL UNIQUE, 编号 {text} NOT NULL, 用户 {text})"));
        schema::createTable(db, QStringLiteral("单据测试"),
                            QStringLiteral("CREATE TABLE 单据测试 (ID {id}, 单据号 {text} NOT NULL UNIQUE)"));
    }
    void cleanupTestCase() { m_db.reset(); }

    void prefix_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("character");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("prefix");
        const QDate jan5(2024, 1, 5);
        QTest::newRow("year, two letters") << QVariant(QStringLiteral("年份")) << QVariant(QStringLiteral("KH")) << jan5
                                           << QStringLiteral("KH2024");
        // The result is the character text followed by the expanded value. A Null character adds
        // nothing, and January is padded to 01, giving 202401.
        QTest::newRow("year+month, Null text") << QVariant(QStringLiteral("年份+月份")) << null() << jan5 << QStringLiteral("202401");
        QTest::newRow("date, day padded") << QVariant(QStringLiteral("日期")) << QVariant(QStringLiteral("HT")) << jan5
                                          << QStringLiteral("HT20240105");
        QTest::newRow("date, December") << QVariant(QStringLiteral("日期")) << QVariant(QString()) << QDate(2023, 12, 31)
                                        << QStringLiteral("20231231");
        QTest::newRow("department name") << QVariant(QStringLiteral("部门名称")) << QVariant(QStringLiteral("Z-")) << jan5
                                         << QStringLiteral("Z-商业管理部");
        QTest::newRow("department number") << QVariant(QStringLiteral("部门编号")) << null() << jan5 << QStringLiteral("0101");
        // Near misses of a keyword are copied as they stand.
        QTest::newRow("blank after keyword") << QVariant(QStringLiteral("年份 ")) << QVariant(QStringLiteral("A")) << jan5
                                             << QStringLiteral("A年份 ");
        QTest::newRow("full-width plus") << QVariant(QStringLiteral("年份＋月份")) << null() << jan5 << QStringLiteral("年份＋月份");
        QTest::newRow("literal text") << QVariant(QStringLiteral("SY")) << QVariant(QStringLiteral("B")) << jan5 << QStringLiteral("BSY");
        // A Null value leaves just the character text; it is not an error.
        QTest::newRow("Null value") << null() << QVariant(QStringLiteral("KH")) << jan5 << QStringLiteral("KH");
    }
    void prefix()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, character);
        QFETCH(QDate, today);
        QFETCH(QString, prefix);
        // The second rule is a decoy: its X or Y in the result would mean the row was not chosen
        // by type name.
        setRules({{QStringLiteral("商用物业客户"), value, character}, {QStringLiteral("其它"), QStringLiteral("X"), QStringLiteral("Y")}});
        // Session and date are passed in, so the expected text depends neither on the signed-in
        // user nor on the day the test runs.
        Session s;
        s.CurrentDeptName = QStringLiteral("商业管理部");
        s.CurrentDeptNo = QStringLiteral("0101");
        QCOMPARE(DocumentNumberPrefix(Db::shared(), QStringLiteral("商用物业客户"), s, today), prefix);
    }

    void prefixOfMissingRuleIsEmpty()
    {
        // A rule does exist here, so an empty result means that no row matched, not that the table
        // was empty.
        setRules({{QStringLiteral("租赁合同"), QStringLiteral("年份"), QStringLiteral("HT")}});
        QCOMPARE(DocumentNumberPrefix(QStringLiteral("商用物业客户")), QString());
        // Matched exactly: no trimming, no wildcard.
        QCOMPARE(DocumentNumberPrefix(QStringLiteral("租赁合同 ")), QString());
        QCOMPARE(DocumentNumberPrefix(QStringLiteral("租赁%")), QString());
    }

    void prefixUsesSignedInUserAndToday()
    {
        setRules({{QStringLiteral("商用物业客户"), QStringLiteral("部门编号"), QStringLiteral("KH")},
                  {QStringLiteral("租赁合同"), QStringLiteral("年份+月份"), QStringLiteral("HT")}});
        Session& s = Session::current();
        // Session::current() is shared by the whole process, so a copy is kept and put back once
        // the department checks are done.
        const Session saved = s;
        s.CurrentDeptNo = QStringLiteral("0101");
        QCOMPARE(DocumentNumberPrefix(QStringLiteral("商用物业客户")), QStringLiteral("KH0101"));
        // Changing the department between two calls shows that the session is read anew each time
        // and the prefix is not cached.
        s.CurrentDeptNo = QStringLiteral("0202");
        QCOMPARE(DocumentNumberPrefix(QStringLiteral("商用物业客户")), QStringLiteral("KH0202"));
        s = saved;
        QCOMPARE(DocumentNumberPrefix(QStringLiteral("租赁合同")),
                 QStringLiteral("HT") + QDate::currentDate().toString(QStringLiteral("yyyyMM")));
    }

    void prefixWithTwoRowsTakesOne()
    {
        setRules(
            {{QStringLiteral("商用物业客户"), QStringLiteral("A"), null()}, {QStringLiteral("商用物业客户"), QStringLiteral("B"), null()}});
        const QString p = DocumentNumberPrefix(QStringLiteral("商用物业客户"));
        // Nothing ranks one row above the other, so either is accepted. What must not happen is an
        // error or a mixture such as AB.
        QVERIFY2(p == QStringLiteral("A") || p == QStringLiteral("B"), qPrintable(p));
    }

    void prefixReportsMissingTable()
    {
        Db second(QStringLiteral("numbering-closed"));
        // A failed lookup has to throw. Returning an empty prefix would look the same as a type
        // that has no rule.
        QVERIFY_THROWS_EXCEPTION(DbError, DocumentNumberPrefix(second, QStringLiteral("租赁合同"), Session(), QDate(2024, 1, 1)));
    }

    void serialColumnSeries()
    {
        Db& db = Db::shared();
        db.execute(QStringLiteral("DELETE FROM 编号测试"));
        const auto series =
            RunningNumberSeries::bySerialColumn(QStringLiteral("编号测试"), QStringLiteral("流水号"), QStringLiteral("KH2024-"), 6);
        // An empty table starts the series at 1, padded to the six digits given above.
        QCOMPARE(series.next(db).text, QStringLiteral("KH2024-000001"));
        // The whole table is one series, whatever prefix earlier rows carry.
        db.execute(QStringLiteral("INSERT INTO 编号测试 (流水号, 编号) VALUES (41, 'OLD-000041'), (7, 'X-000007')"));
        // The highest serial is 41, so the next is 42, although neither row has the prefix
        // KH2024-.
        const RunningNumber n = series.next(db);
        QCOMPARE(n.serial, qint64(42));
        QCOMPARE(n.text, QStringLiteral("KH2024-000042"));
        // Past the width the number simply grows.
        QCOMPARE(series.format(1234567), QStringLiteral("KH2024-1234567"));
        // A number typed by hand (serial 0) is stepped over when the series is told
        // where numbers live, and only then.
        db.execute(QStringLiteral("INSERT INTO 编号测试 (流水号, 编号) VALUES (0, 'KH2024-000042'), (-1, 'KH2024-000043')"));
        // The highest serial is still 41, so the plain series offers 42 even though that text is
        // already in 编号. The second typed row uses -1 because serials are unique and 0 is taken.
        QCOMPARE(series.next(db).text, QStringLiteral("KH2024-000042"));
        // Here candidates are also looked up in 编号: 42 and 43 are found there, so 44 is the first
        // free one. Serial and text move on together.
        const RunningNumber free = series.skippingNumbersIn(QStringLiteral("编号")).next(db);
        QCOMPARE(free.serial, qint64(44));
        QCOMPARE(free.text, QStringLiteral("KH2024-000044"));
    }

    void numberColumnSeries()
    {
        Db& db = Db::shared();
        db.execute(QStringLiteral("DELETE FROM 单据测试"));
        // Only the first two rows count for SK202401- and give 11. The others have another month,
        // a letter among the digits, or an extra 0 before the dash.
        for (const char* n : {"SK202401-0009", "SK202401-0010", "SK202402-0500", "SK202401-X999", "SK2024010-0999"})
            db.execute(QStringLiteral("INSERT INTO 单据测试 (单据号) VALUES (?)"), {QString::fromLatin1(n)});
        const auto jan =
            RunningNumberSeries::byNumberColumn(QStringLiteral("单据测试"), QStringLiteral("单据号"), QStringLiteral("SK202401-"), 4);
        QCOMPARE(jan.next(db).text, QStringLiteral("SK202401-0011"));
        const auto march =
            RunningNumberSeries::byNumberColumn(QStringLiteral("单据测试"), QStringLiteral("单据号"), QStringLiteral("SK202403-"), 4);
        // Each prefix is a series of its own here, so a new month starts at 1, unlike the serial
        // column, which runs on across prefixes.
        QCOMPARE(march.next(db).text, QStringLiteral("SK202403-0001"));
        // A prefix with LIKE wildcards matches only itself.
        const auto wild =
            RunningNumberSeries::byNumberColumn(QStringLiteral("单据测试"), QStringLiteral("单据号"), QStringLiteral("SK_0240%-"), 4);
        // Used as a raw LIKE pattern, this prefix would also match SK202401-0010 and the serial
        // would not be 1.
        QCOMPARE(wild.next(db).serial, qint64(1));
        // A full fixed-width series is refused rather than starting again at 1.
        db.execute(QStringLiteral("INSERT INTO 单据测试 (单据号) VALUES ('SK202404-9999')"));
        const auto april =
            RunningNumberSeries::byNumberColumn(QStringLiteral("单据测试"), QStringLiteral("单据号"), QStringLiteral("SK202404-"), 4);
        // The next number, 10000, does not fit four digits. A serial-column series grows past its
        // width, but this one throws.
        QVERIFY_THROWS_EXCEPTION(DbError, april.next(db));
    }

    void namesAreCheckedBeforeSql()
    {
        // Table and column names cannot be bound as values, so they are checked when the series is
        // made. No Db is involved yet, which shows that the refusal comes before any SQL.
        QVERIFY_THROWS_EXCEPTION(DbError, RunningNumberSeries::bySerialColumn(QStringLiteral("编号测试; DROP TABLE 编号测试"),
                                                                              QStringLiteral("流水号"), QString(), 6));
    }

    // A number refused by the unique key (a row written without the numbering
    // lock, such as a number typed by hand on another workstation) is not an error:
    // the attempt is rolled back and the series reads again. Two users of the
    // numbering itself never meet here: the second waits for the first one's lock
    // (the concurrent-saves tests run that with several processes).
    void refusedNumberIsRetried()
    {
        Db& db = Db::shared();
        db.execute(QStringLiteral("DELETE FROM 编号测试"));
        const auto series =
            RunningNumberSeries::bySerialColumn(QStringLiteral("编号测试"), QStringLiteral("流水号"), QStringLiteral("HT-"), 6);
        // Builds an insert callback for a given user. The callback keeps a reference to the Db, so
        // it must not outlive it, but it has its own copy of the user name.
        auto insert = [&series](Db& d, const QString& user) {
            return [&d, user](const RunningNumber& n) {
                d.execute(QStringLiteral("INSERT INTO 编号测试 (流水号, 编号, 用户) VALUES (?, ?, ?)"), {n.serial, n.text, user});
            };
        };
        int attempts = 0;
        const RunningNumber first = series.insertNext(db, [&](const RunningNumber& n) {
            // The first attempt writes serial 1 as 乙 and then again as 甲, which breaks the unique
            // key. Rolling back removes both, so the second attempt reads 1 again and only 甲 is
            // stored.
            if (++attempts == 1) insert(db, QStringLiteral("乙"))(n);
            insert(db, QStringLiteral("甲"))(n);
        });
        QCOMPARE(first.text, QStringLiteral("HT-000001"));
        QCOMPARE(attempts, 2);
        // Neither the failed nor the successful attempt may leave a transaction open.
        QCOMPARE(db.transactionDepth(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM 编号测试")).toInt(), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT 用户 FROM 编号测试 WHERE 流水号 = 1")).toString(), QStringLiteral("甲"));
        // Takes serial 2, so the part below has to receive 3.
        insert(db, QStringLiteral("乙"))(series.next(db));

        // Inside the caller's own transaction the retry rolls back only its save point.
        {
            Transaction tx(db);
            db.execute(QStringLiteral("INSERT INTO 单据测试 (单据号) VALUES ('keep-me')"));
            attempts = 0;
            const RunningNumber n = series.insertNext(db, [&](const RunningNumber& r) {
                if (++attempts == 1) {
                    // The first of these inserts succeeds and the second repeats its serial and
                    // throws, so the 丙 insert is not reached in this attempt. Undoing to the save
                    // point frees serial 3 for the second attempt.
                    db.execute(QStringLiteral("INSERT INTO 编号测试 (流水号, 编号) VALUES (?, 'taken')"), {r.serial});
                    db.execute(QStringLiteral("INSERT INTO 编号测试 (流水号, 编号) VALUES (?, 'dup')"), {r.serial});
                }
                insert(db, QStringLiteral("丙"))(r);
            });
            QCOMPARE(n.serial, qint64(3));
            tx.commit();
        }
        // keep-me was written before insertNext inside the same transaction. Rolling back the
        // whole transaction on a retry would have lost it, while the rows of the failed attempt
        // must be gone.
        QVERIFY(db.exists(QStringLiteral("SELECT 1 FROM 单据测试 WHERE 单据号 = 'keep-me'")));
        QVERIFY(!db.exists(QStringLiteral("SELECT 1 FROM 编号测试 WHERE 编号 IN ('taken', 'dup')")));
    }

    void otherErrorsAreNotRetried()
    {
        Db& db = Db::shared();
        const auto series = RunningNumberSeries::bySerialColumn(QStringLiteral("编号测试"), QStringLiteral("流水号"), QString(), 6);
        int attempts = 0;
        // A missing value fails however often it is tried, so the error goes straight to the
        // caller after one attempt. Only a number already taken is worth a fresh read.
        QVERIFY_THROWS_EXCEPTION(DbError, series.insertNext(db, [&](const RunningNumber&) {
            ++attempts;
            db.execute(QStringLiteral("INSERT INTO 编号测试 (流水号) VALUES (NULL)"));
        }));
        QCOMPARE(attempts, 1);
        // The error path must close the transaction too, or later work on the shared connection
        // would run inside it.
        QCOMPARE(db.transactionDepth(), 0);
    }
};

QTEST_GUILESS_MAIN(TestNumbering)
#include "tst_numbering.moc"
