/*
 * Stores, voids and looks up receipts in a test database and reads the results back, largely with
 * plain SQL. storeNumbered() gives a receipt the next number of its book, while storeOnSheet()
 * fills a stock sheet that already has a number. The database is set up once for the class and
 * reached through Db::shared(), so rows left by one test are still there for later ones. Tests
 * therefore use separate book names where a leftover row would change the outcome. The last test
 * runs two savers on one book to check numbering under contention.
 */
#include <QtTest/QtTest>

#include "common/db.h"
#include "receipts/receiptstore.h"
#include "support/savers.h"
#include "support/testdb.h"

using namespace receipts;

namespace {
QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// The line amounts add up to 100.01 + 0.99 = 101.00, the receipt amount expected after storing.
// The receipt's tax equals the first line's tax, since the second line sets none. That second line
// also leaves out summary, quantity, price and rate, which covers storing a sparse line.
receipts::ReceiptData twoLines()
{
    receipts::ReceiptData d;
    d.issueDate = QDate(2024, 5, 6);
    d.collectionDate = QDate(2024, 5, 7);
    d.paymentMethod = S("现金");
    d.payer = S("张三商行");
    d.address = S("一号楼101");
    d.tax = *Decimal::parse(QStringLiteral("5.66"));
    d.householdId = 17;
    receipts::ReceiptLine a;
    a.项目 = S("物业管理费");
    a.摘要 = S("202401,202402");
    a.数量 = Decimal(2);
    // Three decimals are deliberate input: 2 × 50.005 = 100.01, and the stored price is later
    // compared with 50.005, so rounding it to cents would show.
    a.单价 = *Decimal::parse(QStringLiteral("50.005"));
    a.金额 = *Decimal::parse(QStringLiteral("100.01"));
    a.税率 = *Decimal::parse(QStringLiteral("0.06"));
    a.税额 = *Decimal::parse(QStringLiteral("5.66"));
    receipts::ReceiptLine b;
    b.项目 = S("水费");
    b.金额 = *Decimal::parse(QStringLiteral("0.99"));
    b.非日常 = true;
    d.lines << a << b;
    return d;
}

// The checks below find these as the issuing department, the user number written on a void, and
// the name written as the issuer.
const Issuer kWho{QStringLiteral("0101"), QStringLiteral("S1"), S("收款员")};
} // namespace

class TestReceiptStore : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    // Inserts directly, without the store's numbering. A null serial makes the row a stock sheet:
    // its number is taken, but it doesn't count towards the largest serial.
    void addRow(const QString& book, const QString& number, const QVariant& serial)
    {
        Db::shared().execute(S("INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES (?, ?, ?)"), {book, number, serial});
    }

private slots:
    // Passing true asks for the demo data; book RK0001 and its free sheets are used below without
    // being inserted here.
    void initTestCase() { m_db = std::make_unique<TestDb>(true); }
    void cleanupTestCase() { m_db.reset(); }

    // Which number the next receipt of a book gets.
    void numbering_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QStringList>("rows"); // number:serial, serial "" for a stock sheet
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty book") << "B1" << QStringList{} << "00000001";
        // The largest serial is neither first nor last in insertion order, so taking the latest
        // row would give 4 instead of 8.
        QTest::newRow("after the largest serial") << "B2" << QStringList{"00000001:1", "00000007:7", "00000003:3"} << "00000008";
        // The largest serial is 41, which suggests 42. Sheets 42 and 43 exist without a serial, so
        // the search goes on to 44.
        QTest::newRow("a taken number is passed over") << "B3" << QStringList{"00000041:41", "00000042:", "00000043:"} << "00000044";
        QTest::newRow("gaps are not filled") << "B4" << QStringList{"00000002:2", "00000009:9"} << "00000010";
        // Eight digits is a minimum width, not a limit: 99999999 + 1 is written with nine.
        QTest::newRow("beyond eight digits") << "B5" << QStringList{"99999999:99999999"} << "100000000";
        // 2147483647 + 1 no longer fits a signed 32-bit integer, so both the column and the
        // calculation need a wider type.
        QTest::newRow("largest 32-bit serial") << "B6" << QStringList{"2147483647:2147483647"} << "2147483648";
        // With no serial at all counting starts at 1, and the two sheets in stock push the result
        // to 3.
        QTest::newRow("stock sheets only") << "B7" << QStringList{"00000001:", "00000002:"} << "00000003";
    }
    void numbering()
    {
        QFETCH(QString, book);
        QFETCH(QStringList, rows);
        QFETCH(QString, expected);
        for (const QString& r : rows) {
            // A trailing colon still yields a second, empty part, which becomes a null serial.
            // Each entry must contain the colon, or p[1] would not exist.
            const QStringList p = r.split(QLatin1Char(':'));
            addRow(book, p[0], p[1].isEmpty() ? QVariant() : QVariant(p[1].toLongLong()));
        }
        const StoredReceipt s = storeNumbered(Db::shared(), book, twoLines(), kWho);
        QCOMPARE(s.number, expected);
        // The serial must be stored as the numeric value of the number, because the next number is
        // derived from it.
        QCOMPARE(Db::shared().scalar(S("SELECT 流水号 FROM 票据 WHERE ID = ?"), {s.id}).toLongLong(), expected.toLongLong());
    }

    void bookAndNumberAreUniqueInTheDatabase()
    {
        addRow(S("U1"), S("00000001"), 1);
        try {
            // Both rows bypass the store, so it is the database itself that has to reject the
            // second one.
            addRow(S("U1"), S("00000001"), 1);
            // QFAIL records the failure and returns; it raises no DbError, so the handler below
            // can't mistake it for the expected refusal.
            QFAIL("a second 00000001 in one book was stored");
        } catch (const DbError& e) {
            QVERIFY(e.isUniqueViolation());
        }
    }

    void numberedReceiptStoresItsRowAndLines()
    {
        Db& db = Db::shared();
        const StoredReceipt s = storeNumbered(db, S("ZN"), twoLines(), kWho);
        // The values are read by position below, so a change to this column list has to be matched
        // in the indexes.
        QSqlQuery q =
            db.exec(S("SELECT 入库单编号, 票据编号, 开票部门编号, 金额, 税额, 开票人, 收款人, 收款方式, 付款人, 地址, ZH_ID, DJ_ID, "
                      "收款日期, 预开, 作废日期 FROM 票据 WHERE ID = ?"),
                    {s.id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), S("ZN"));
        QCOMPARE(q.value(1).toString(), s.number);
        QCOMPARE(q.value(2).toString(), S("0101"));
        QCOMPARE(Decimal::fromVariant(q.value(3)), *Decimal::parse(QStringLiteral("101.00")));
        QCOMPARE(Decimal::fromVariant(q.value(4)), *Decimal::parse(QStringLiteral("5.66")));
        QCOMPARE(q.value(5).toString(), S("收款员"));
        QCOMPARE(q.value(7).toString(), S("现金"));
        QCOMPARE(q.value(8).toString(), S("张三商行"));
        QCOMPARE(q.value(10).toLongLong(), 17);
        // The receipt has a household only: 17 went to ZH_ID, and DJ_ID must be null rather than
        // 0.
        QVERIFY(q.value(11).isNull());
        QCOMPARE(toDate(q.value(12)), QDate(2024, 5, 7));
        QVERIFY(q.value(14).isNull());
        // Ordering by ID returns the lines in the order they were stored, so the first row is the
        // management fee and the second the water charge.
        QSqlQuery lines =
            db.exec(S("SELECT 项目, 单价, 金额, 税率, 非日常, 票据编号 FROM 票据开票数据 WHERE 票据ID = ? ORDER BY ID"), {s.id});
        QVERIFY(lines.next());
        QCOMPARE(lines.value(0).toString(), S("物业管理费"));
        QCOMPARE(Decimal::fromVariant(lines.value(1)), *Decimal::parse(QStringLiteral("50.005")));
        QCOMPARE(Decimal::fromVariant(lines.value(3)), *Decimal::parse(QStringLiteral("0.06")));
        QCOMPARE(lines.value(4).toInt(), 0);
        QCOMPARE(lines.value(5).toString(), s.number);
        QVERIFY(lines.next());
        QCOMPARE(lines.value(4).toInt(), 1);
        QVERIFY(!lines.next());
    }

    // twoLines() does set a collection date, so the null read back shows that the flag overrides
    // it.
    void preIssuedReceiptHasNoCollectionDate()
    {
        receipts::ReceiptData d = twoLines();
        d.preIssued = true;
        const StoredReceipt s = storeNumbered(Db::shared(), S("ZP"), d, kWho);
        QSqlQuery q = Db::shared().exec(S("SELECT 收款日期, 预开 FROM 票据 WHERE ID = ?"), {s.id});
        QVERIFY(q.next());
        QVERIFY(q.value(0).isNull());
        QCOMPARE(q.value(1).toInt(), 1);
    }

    void stockSheetStoresTaxAndSerialAndRefusesAUsedSheet()
    {
        Db& db = Db::shared();
        const QList<SheetEntry> free = freeSheets(db, S("RK0001"));
        // Two free sheets are needed: one is filled, and the other must then head the list of free
        // ones.
        QVERIFY(free.size() >= 2);
        const StoredReceipt s = storeOnSheet(db, free[0].id, twoLines(), kWho);
        QCOMPARE(s.number, free[0].number);
        QSqlQuery q = db.exec(S("SELECT 税额, 流水号, 金额, ZH_ID FROM 票据 WHERE ID = ?"), {s.id});
        QVERIFY(q.next());
        QCOMPARE(Decimal::fromVariant(q.value(0)), *Decimal::parse(QStringLiteral("5.66")));
        // A stock sheet gets its serial when it is filled, taken from the number it already has.
        QCOMPARE(q.value(1).toLongLong(), free[0].number.toLongLong());
        QCOMPARE(Decimal::fromVariant(q.value(2)), Decimal(101));
        QCOMPARE(q.value(3).toLongLong(), 17);
        QCOMPARE(freeSheets(db, S("RK0001")).first().id, free[1].id);
        // Filled again by the same print (a reprint): one set of lines.
        storeOnSheet(db, free[0].id, twoLines(), kWho, free[0].id);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?"), {s.id}).toInt(), 2);
        // Another print may not take it.
        try {
            storeOnSheet(db, free[0].id, twoLines(), kWho);
            QFAIL("a used sheet was filled again");
        } catch (const DbError& e) {
            QVERIFY(e.isRefusal());
        }
        try {
            // Id 0 stands for no sheet chosen and has its own message.
            storeOnSheet(db, 0, twoLines(), kWho);
            QFAIL("a print without a chosen sheet was stored");
        } catch (const DbError& e) {
            QCOMPARE(e.text(), S("请确定票据编号"));
        }
    }

    void voidRecordsUserNumberDateAndTimeOnce()
    {
        Db& db = Db::shared();
        const StoredReceipt s = storeNumbered(db, S("ZV"), twoLines(), kWho);
        // The two seconds leave room for a stored time with less precision than the local clock.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
        QVERIFY(voidSheet(db, s.id, S("打印失败"), kWho));
        // The second void returns false and must leave the first reason in place, which is checked
        // below.
        QVERIFY(!voidSheet(db, s.id, S("打印错误"), kWho));
        QSqlQuery q = db.exec(S("SELECT 作废日期, 作废原因, 作废人 FROM 票据 WHERE ID = ?"), {s.id});
        QVERIFY(q.next());
        QVERIFY(toDateTime(q.value(0)) >= before);
        QCOMPARE(q.value(1).toString(), S("打印失败"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("S1"));
        // The voided number still counts: the book goes on after it.
        QCOMPARE(storeNumbered(db, S("ZV"), twoLines(), kWho).number, numberText(s.number.toLongLong() + 1));
    }

    // Amounts the database cannot hold, and a tax that is not part of its amount.
    void unstorableAmountsAreRefused_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("tax");
        QTest::newRow("amount past the column") << "123456789012" << "5.66";
        QTest::newRow("tax larger than its amount") << "100.01" << "200";
        QTest::newRow("tax of the other sign") << "100.01" << "-5.66";
        QTest::newRow("credit with a positive tax") << "-100.01" << "5.66";
    }
    void unstorableAmountsAreRefused()
    {
        QFETCH(QString, amount);
        QFETCH(QString, tax);
        receipts::ReceiptData d = twoLines();
        d.lines[0].金额 = *Decimal::parse(amount);
        d.lines[0].税额 = *Decimal::parse(tax);
        try {
            storeNumbered(Db::shared(), S("ZR"), d, kWho);
            QFAIL("a receipt the database must not hold was stored");
        } catch (const DbError& e) {
            QVERIFY(e.isRefusal());
        }
        // A refusal must leave no receipt row behind. The cases share one book, so this holds for
        // all of them together.
        QVERIFY(!Db::shared().exists(S("SELECT 1 FROM 票据 WHERE 入库单编号 = 'ZR'")));
    }

    void openBooksOfTheDepartment()
    {
        const QList<BookEntry> books = openBooks(Db::shared(), S("SJ"), S("0101"));
        QCOMPARE(books.size(), 1);
        QCOMPARE(books[0].book, S("RK0001"));
        QCOMPARE(books[0].typeName, S("收据"));
        // The same type asked for by a department without such a book gives an empty list.
        QVERIFY(openBooks(Db::shared(), S("SJ"), S("0202")).isEmpty());
    }

    // Books shared by another department are offered only for types whose sheets print
    // summary, item, price and quantity.
    void sharedBooksOfTypesThatPrintEveryLineColumn()
    {
        Db& db = Db::shared();
        db.execute(
            S("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 摘要, 项目, 单价, 数量) VALUES ('GX', '共用收据', 0, 1, 1, 1, 1)"));
        db.execute(
            S("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 摘要, 项目, 单价, 数量) VALUES ('GY', '简易收据', 0, 1, 1, 1, 0)"));
        for (const char* book : {"GX01", "GY01"}) {
            const QString b = S(book);
            // The first two characters of the book number serve as its type code. The next two
            // inserts link the book to a record that hands it to department 0303.
            db.execute(S("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, ?)"), {b, b.left(2)});
            db.execute(S("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES (?, '0303')"), {S("LY") + b});
            db.execute(S("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES (?, ?)"), {S("LY") + b, b});
        }
        // The spaces around 0303 are intended: the sharing must be recognised although the stored
        // code is padded.
        db.execute(S("INSERT INTO 票据共用设置 (领用部门编号, 共用部门编号) VALUES (' 0303 ', '0404')"));
        const QList<BookEntry> shared = openBooks(db, S("GX"), S("0404"));
        QCOMPARE(shared.size(), 1);
        QCOMPARE(shared[0].book, S("GX01"));
        QCOMPARE(shared[0].typeName, S("共用收据"));
        QVERIFY(openBooks(db, S("GY"), S("0404")).isEmpty());
        QCOMPARE(openBooks(db, S("GY"), S("0303")).size(), 1); // the department's own books of any type
    }

    // A void over a lost connection opens it again and goes through.
    void voidRetriesOverALostConnection()
    {
        Db& db = Db::shared();
        const StoredReceipt s = storeNumbered(db, S("ZV"), twoLines(), kWho);
        // Closes the shared connection itself. As db refers to that same object, the queries after
        // the void run on the connection it opened again.
        db.close();
        QVERIFY(voidSheetRetrying(db, s.id, S("打印失败"), kWho));
        QVERIFY(db.isOpen());
        QCOMPARE(db.scalar(S("SELECT 作废原因 FROM 票据 WHERE ID = ?"), {s.id}).toString(), S("打印失败"));
    }

    // Two users printing from one book at once: no number twice, each receipt stored once.
    void twoUsersNumberOneBook()
    {
        constexpr int kEach = 40;
        Db& db = Db::shared();
        // Starts two savers with equal arguments, each told to store 40 receipts in book ZC, so 80
        // successes are expected.
        SaverRun run(QList<QStringList>(2, {QStringLiteral("receipts"), QStringLiteral("ZC"), QString::number(kEach)}));
        QVERIFY2(run.go(), qPrintable(run.diagnostics()));
        const QStringList ok = run.linesStarting(QStringLiteral("ok"));
        QVERIFY2(ok.size() == 2 * kEach, qPrintable(run.allLines().join(QLatin1Char('\n')).left(2000)));
        QSet<QString> numbers;
        // The second word of an "ok" line is taken as the number. A number given out twice would
        // make the set smaller than 80.
        for (const QString& line : ok) numbers << line.split(QLatin1Char(' ')).value(1);
        QCOMPARE(numbers.size(), 2 * kEach);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'ZC'")).toInt(), 2 * kEach);
        // 80 receipts with a largest serial of 80 also mean that no number was skipped. The line
        // count below shows that no receipt was stored with its lines doubled.
        QCOMPARE(db.scalar(S("SELECT MAX(流水号) FROM 票据 WHERE 入库单编号 = 'ZC'")).toInt(), 2 * kEach);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'ZC'")).toInt(), 2 * kEach);
    }
};

// Runs without a GUI application object, since nothing here draws or measures text.
QTEST_GUILESS_MAIN(TestReceiptStore)
#include "tst_receiptstore.moc"
