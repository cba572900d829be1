// Print completion of the print-file screen: books with free sheets, sheets given
// to a batch in order, the batch and single confirmations, the void, and what the
// callers are handed back.
#include <QtTest>

#include "common/db.h"
#include "common/session.h"
#include "invoicing/printcompletion.h"
#include "support/testdb.h"

using namespace invoicing::printfile;

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// Type and issue record are created only if they are missing, so several books can share them.
// Unlike the range in the window test, the last argument is a count: 101 and 3 give sheets 101 to
// 103, and a count of 0 leaves a book without sheets.
void addBook(Db& db, const QString& type, const QString& book, const QString& issue, const QString& dept, int from, int count)
{
    if (!db.exists(S("SELECT 1 FROM 票据类型 WHERE 票据类型代号 = ?"), {type}))
        db.execute(S("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES (?, ?, 0)"), {type, S("地税通用发票")});
    db.execute(S("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, ?)"), {book, type});
    if (!db.exists(S("SELECT 1 FROM 票据领用记录 WHERE 票据领用记录编号 = ?"), {issue}))
        db.execute(S("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES (?, ?)"), {issue, dept});
    db.execute(S("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES (?, ?)"), {issue, book});
    for (int n = from; n < from + count; ++n)
        db.execute(S("INSERT INTO 票据 (入库单编号, 票据编号) VALUES (?, ?)"),
                   {book, QString::number(n).rightJustified(8, QLatin1Char('0'))});
}

// Only the payer is filled in. A receipt without a sheet ID is one that still has to be given a
// sheet.
QList<BatchReceipt> batchReceipts(int n)
{
    QList<BatchReceipt> out;
    for (int i = 0; i < n; ++i) {
        BatchReceipt r;
        r.付款方 = S("付款方%1").arg(i + 1);
        out << r;
    }
    return out;
}

// A receipt keeps the sheet ID as text, so it is turned into a number before it is bound.
QVariant actualNumber(Db& db, const QString& id)
{
    return db.scalar(S("SELECT 实际票据编号 FROM 票据 WHERE ID = ?"), {id.toLongLong()});
}

} // namespace

// The slots share one database. booksWithFreeSheets expects exactly two books of type T9, so the
// later tests add their books under types of their own.
class TestPrintCompletion : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session::current().CurrentDeptNo = S("D9");
        Session::current().CurrentUserNo = S("0007");
        Db& db = Db::shared();
        addBook(db, S("T9"), S("PB1"), S("PI1"), S("D9"), 101, 3);
        addBook(db, S("T9"), S("PB2"), S("PI1"), S("D9"), 201, 4);
        addBook(db, S("T9"), S("PB0"), S("PI1"), S("D9"), 1, 0); // no free sheet: not offered
        addBook(db, S("T8"), S("PX1"), S("PI1"), S("D9"), 1, 2); // another type
    }
    void cleanupTestCase() { m_db.reset(); }

    void booksWithFreeSheets()
    {
        const QList<CompletionBook> books = completionBooks(Db::shared(), S("D9"), S("T9"));
        QCOMPARE(books.size(), 2);
        QCOMPARE(books.at(0).book, S("PB1"));
        QCOMPARE(books.at(0).freeSheets, 3);
        QCOMPARE(books.at(1).freeSheets, 4);

        // Books are chosen by the type code alone: a fixed-amount type's books and
        // books whose type has no row are offered as well.
        Db& db = Db::shared();
        // No commit follows in this slot, and singleAndVoid later adds a book PD1 of its own.
        Transaction tx(db);
        db.execute(S("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('T5', ?, 1)"), {S("定额发票")});
        addBook(db, S("T5"), S("PD1"), S("PI1"), S("D9"), 1, 2);
        // Written out by hand because addBook would create the missing type row, and T4 has to
        // stay without one.
        db.execute(S("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('PE1', 'T4')"));
        db.execute(S("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('PI1', 'PE1')"));
        db.execute(S("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('PE1', '00000001')"));
        const QList<CompletionBook> fixed = completionBooks(db, S("D9"), S("T5"));
        QCOMPARE(fixed.size(), 1);
        QCOMPARE(fixed.at(0).book, S("PD1"));
        QCOMPARE(fixed.at(0).freeSheets, 2);
        const QList<CompletionBook> untyped = completionBooks(db, S("D9"), S("T4"));
        QCOMPARE(untyped.size(), 1);
        QCOMPARE(untyped.at(0).book, S("PE1"));
    }

    // Five receipts over a book of three free sheets: 1 to 3 get its sheets in order,
    // the next book gives 4 and 5; a receipt without a sheet stops the confirmation.
    void batchOverTwoBooks()
    {
        Db& db = Db::shared();
        QList<BatchReceipt> b = batchReceipts(5);
        // The result is the index of the first receipt still without a sheet: starting at 0 with
        // three sheets gives 3. It is passed back as the start for the next book.
        const int left = assignSheets(b, 0, freeSheets(db, S("PB1")), S("PB1"));
        QCOMPARE(left, 3);
        QCOMPARE(b.at(0).票据编号, S("00000101"));
        QCOMPARE(b.at(2).票据编号, S("00000103"));
        QCOMPARE(b.at(2).入库单编号, S("PB1"));
        QVERIFY(b.at(3).票据ID.isEmpty());
        // Messages count receipts from 1, so index 3 is reported as the fourth.
        QCOMPARE(confirmBatch(db, b), S("第4份票据没有确认票据编号"));
        QVERIFY(actualNumber(db, b.at(0).票据ID).isNull());

        // Starting at 3, only two of the four sheets of PB2 are needed. The result 5 equals the
        // number of receipts, which means that all of them have a sheet.
        QCOMPARE(assignSheets(b, left, freeSheets(db, S("PB2")), S("PB2")), 5);
        QCOMPARE(b.at(3).票据编号, S("00000201"));
        QCOMPARE(b.at(4).入库单编号, S("PB2"));
        // Another receipt's sheet cannot be chosen twice.
        QVERIFY(sheetConflict(b, 4, b.at(0).票据ID));
        // A receipt does not conflict with the sheet it holds itself, so choosing the same one
        // again is allowed.
        QVERIFY(!sheetConflict(b, 0, b.at(0).票据ID));

        b[0].实际票据编号 = S("A0101");
        QCOMPARE(confirmBatch(db, b), QString());
        QCOMPARE(actualNumber(db, b.at(0).票据ID).toString(), S("A0101"));
        // A receipt without an actual number leaves the column NULL.
        QVERIFY(actualNumber(db, b.at(1).票据ID).isNull());
    }

    // A sheet issued meanwhile stops the batch, names the receipt, writes nothing.
    void sheetTakenMeanwhile()
    {
        Db& db = Db::shared();
        addBook(db, S("T7"), S("PC1"), S("PI2"), S("D9"), 1, 3);
        QList<BatchReceipt> b = batchReceipts(3);
        QCOMPARE(assignSheets(b, 0, freeSheets(db, S("PC1")), S("PC1")), 3);
        // Each receipt gets an actual number, so that a partly written batch would show in the
        // first sheet.
        for (BatchReceipt& r : b) r.实际票据编号 = S("X");
        db.execute(S("UPDATE 票据 SET 开票日期 = ? WHERE ID = ?"), {QDate::currentDate(), b.at(2).票据ID.toLongLong()});
        QCOMPARE(confirmBatch(db, b), S("第3份票据所用的票据 PC1 00000003 已经开具或作废，请重新选择票据"));
        // The third receipt is the one refused, yet the first is unchanged too: the batch is
        // written as a whole or not at all.
        QVERIFY(actualNumber(db, b.at(0).票据ID).isNull());
        // Receipt 2 now holds the sheet of receipt 1. The third sheet is still issued, but the
        // doubled choice is what gets reported.
        b[1].票据ID = b.at(0).票据ID;
        QCOMPARE(confirmBatch(db, b), S("第2份票据的票据编号已经被其他票据选择"));
    }

    void singleAndVoid()
    {
        Db& db = Db::shared();
        addBook(db, S("T6"), S("PD1"), S("PI3"), S("D9"), 1, 3);
        const QList<collection::BlankSheet> sheets = freeSheets(db, S("PD1"));
        // An empty actual number is accepted and stored as NULL, so the printed number is not
        // required for a confirmation.
        QCOMPARE(confirmSingle(db, sheets.at(0).id, QString()), QString());
        QVERIFY(db.scalar(S("SELECT 实际票据编号 FROM 票据 WHERE ID = ?"), {sheets.at(0).id}).isNull());
        QCOMPARE(confirmSingle(db, sheets.at(1).id, S("N2")), QString());

        QCOMPARE(voidSheet(db, sheets.at(2).id, S("0007")), QString());
        QSqlQuery q = db.exec(S("SELECT 作废原因, 作废人, 作废日期 FROM 票据 WHERE ID = ?"), {sheets.at(2).id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), S("打印错误"));
        QCOMPARE(q.value(1).toString(), S("0007"));
        QVERIFY(!q.value(2).isNull());
        // Of three sheets only the voided one has gone. The two confirmed ones still count as
        // free, because confirming records the actual number and does not take a sheet off the
        // free list.
        QCOMPARE(freeSheets(db, S("PD1")).size(), 2);
        // A voided sheet can neither be voided again nor confirmed.
        QVERIFY(!voidSheet(db, sheets.at(2).id, S("0007")).isEmpty());
        // The refusal comes before the write, so N3 does not reach the voided sheet.
        QCOMPARE(confirmSingle(db, sheets.at(2).id, S("N3")), S("所选票据已经开具或作废，请重新选择票据"));
        QVERIFY(db.scalar(S("SELECT 实际票据编号 FROM 票据 WHERE ID = ?"), {sheets.at(2).id}).isNull());
    }

    // Front desk and fit-out get book, number and ID back for a single sheet, the bank gets
    // nothing for one, and all three get the fixed text after a batch. An unlisted caller gets an
    // empty text either way.
    void handBacks_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<bool>("batch");
        QTest::addColumn<QString>("text");
        QTest::newRow("front desk single") << S("前台收款") << false << S("B1,00000105,77");
        QTest::newRow("fit-out single") << S("装修登记") << false << S("B1,00000105,77");
        QTest::newRow("bank single") << S("银行扣缴处理") << false << QString();
        QTest::newRow("other single") << S("其他") << false << QString();
        QTest::newRow("front desk batch") << S("前台收款") << true << S("批处理完成");
        QTest::newRow("fit-out batch") << S("装修登记") << true << S("批处理完成");
        QTest::newRow("bank batch") << S("银行扣缴处理") << true << S("批处理完成");
        QTest::newRow("other batch") << S("其他") << true << QString();
    }
    void handBacks()
    {
        QFETCH(QString, caller);
        QFETCH(bool, batch);
        QFETCH(QString, text);
        QCOMPARE(handBackText(caller, batch, S("B1"), S("00000105"), 77), text);
    }
};

QTEST_MAIN(TestPrintCompletion)
#include "tst_printcompletion.moc"
