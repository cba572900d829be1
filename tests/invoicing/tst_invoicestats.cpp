// The invoicing statistics: which sheets and lines count, the order with the
// exchange invoices last, the amounts rounded as shown and summed, and the payer
// filter over the result grid.
#include <QtTest>

#include "common/db.h"
#include "common/grid.h"
#include "invoicing/invoicestats.h"
#include "support/testdb.h"

using namespace invoicing;

namespace {

Db& db()
{
    return Db::shared();
}

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// The day is fixed rather than taken from the clock, so the expected dates in the grid can be
// written out.
const QDate kDay(2026, 3, 10);

// Adds a sheet for department T34 and returns its ID for the lines. Leaving out the method leaves
// both the collection date and the method NULL, which is how the tests make an uncollected sheet;
// otherwise the collection time equals the issue time.
qint64 addSheet(const char* book, const char* number, const char* payer, const QDateTime& issued, const char* method = nullptr)
{
    return db().insert(S("INSERT INTO 票据 (入库单编号, 票据编号, 付款人, 开票日期, 开票人, 收款日期, 收款方式, 开票部门编号) "
                         "VALUES (?, ?, ?, ?, '王芳', ?, ?, 'T34')"),
                       {S(book), S(number), S(payer), issued.isValid() ? dateTimeParam(issued) : QVariant(),
                        method ? dateTimeParam(issued) : QVariant(), method ? QVariant(S(method)) : QVariant()});
}

// A null tax is stored as NULL, not as 0. The two differ on screen: NULL shows as an empty cell.
void addLine(qint64 sheet, const char* item, const char* code, const char* amount, const char* tax, const char* summary = "")
{
    db().execute(S("INSERT INTO 票据开票数据 (票据ID, 项目, 收费项目代号, 金额, 税额, 摘要) VALUES (?, ?, ?, ?, ?, ?)"),
                 {sheet, S(item), S(code), S(amount), tax ? QVariant(S(tax)) : QVariant(), S(summary)});
}

// The base conditions, of which each test changes one or two. They leave out on purpose fee item
// 04 and the method 刷卡, both present in the data, so that the filters have something to remove.
StatsConditions all()
{
    StatsConditions c;
    c.office = S("34");
    c.start = kDay;
    c.end = kDay;
    c.feeItems = QStringList{S("01"), S("02"), S("03")};
    c.receiptTypes = QStringList{S("SJ"), S("ZP")};
    c.methods = QStringList{S("现金"), S("银行转账")};
    return c;
}

// Turns lines into texts such as 00000101/租金 in the order given, so comparing the lists checks the
// sort as well as the selection.
QStringList numbers(const QList<StatsLine>& lines)
{
    QStringList out;
    for (const StatsLine& l : lines) out << l.number + QLatin1Char('/') + l.item;
    return out;
}

} // namespace

// The tests read one set of sheets built at the start. Those that add their own do so inside a
// transaction they do not commit, since the later grid test expects exactly four lines.
class TestInvoiceStats : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        // The sheets name a department, not an office; this link is what brings them into the
        // statistics of office 34.
        db().execute(S("UPDATE 设置管理处 SET 对应部门代号 = 'T34' WHERE GYD_DH = '34'"));
        // The receipt type belongs to the book: sheets in B1 count as SJ and those in B2 as ZP.
        db().execute(S("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B1', 'SJ'), ('B2', 'ZP')"));
        const QDateTime at(kDay, QTime(16, 45));
        const qint64 a = addSheet("B1", "00000101", "cabd商贸", at, "现金");
        // Three decimals on purpose: 12.346 has to appear as 12.35 in the grid.
        addLine(a, "租金", "01", "12.346", "1.02", "2026年3月");
        addLine(a, "物业管理费", "02", "100", nullptr);
        addLine(a, "水费", "04", "50", "1");                             // an item not chosen
        addSheet("B1", "00000102", "AB公司", at, "刷卡");                // another method: out
        const qint64 pending = addSheet("B1", "00000103", "AB公司", at); // not collected: in
        addLine(pending, "电费", "03", "20.004", "2.3");
        const qint64 voided = addSheet("B1", "00000104", "ab", at, "现金");
        addLine(voided, "租金", "01", "1", "0");
        db().execute(S("UPDATE 票据 SET 作废日期 = ? WHERE ID = ?"), {dateTimeParam(at), voided});
        const qint64 refunded = addSheet("B1", "00000105", "ab", at, "现金");
        addLine(refunded, "租金", "01", "1", "0");
        db().execute(S("UPDATE 票据 SET 退票日期 = ? WHERE ID = ?"), {dateTimeParam(at), refunded});
        const qint64 replacement = addSheet("B1", "00000106", "ab", at, "现金");
        addLine(replacement, "租金", "01", "1", "0");
        // A sheet that names the one it replaced is left out, although it was collected on the day
        // by a listed method.
        db().execute(S("UPDATE 票据 SET 被换票入库单编号 = 'B1', 被换票票据编号 = '00000100' WHERE ID = ?"), {replacement});
        // A tax invoice that replaced an internal receipt of the office, and that receipt.
        const qint64 invoice = addSheet("B2", "00000123", "ab餐饮", at, "银行转账");
        addLine(invoice, "租金", "01", "-5", "-0.41");
        // Issued 20 days earlier, so the receipt itself lies outside the range. It matters through
        // the book and number of the invoice it was exchanged for, which mark 00000123 as 换票.
        const qint64 receipt = addSheet("B1", "00000099", "ab餐饮", QDateTime(kDay.addDays(-20), QTime(9, 0)), "现金");
        db().execute(S("UPDATE 票据 SET 内换日期 = ?, 内换票据编号 = '00000123', 对应调换票据入库单 = 'B2', 对应调换票据编号 = '00000123' "
                       "WHERE ID = ?"),
                     {dateTimeParam(at), receipt});
        const qint64 other = addSheet("B2", "00000124", "ab", at.addDays(1), "现金"); // the next day
        addLine(other, "租金", "01", "7", "0");
    }

    void linesThatCount_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QStringList>("expected");
        const QStringList ordinary{S("00000101/租金"), S("00000101/物业管理费"), S("00000103/电费")};
        QTest::newRow("all methods") << 0 << (ordinary + QStringList{S("00000123(换票)/租金")});
        QTest::newRow("uncollected only") << 1 << QStringList{S("00000103/电费")};
        // Dropping 银行转账 removes the exchange invoice, which was paid that way; the uncollected
        // sheet has no method to be tested against and stays.
        QTest::newRow("one method keeps the uncollected")
            << 2 << QStringList{S("00000101/租金"), S("00000101/物业管理费"), S("00000103/电费")};
        QTest::newRow("receipt type ZP only") << 3 << QStringList{S("00000123(换票)/租金")};
        // The exchange invoice comes last even though its number, 123, is lower than 124.
        QTest::newRow("two days") << 4 << (ordinary + QStringList{S("00000124/租金"), S("00000123(换票)/租金")});
        // An empty method list does not mean no filter: collected sheets drop out and the
        // uncollected one remains.
        QTest::newRow("no method listed: uncollected") << 5 << QStringList{S("00000103/电费")};
    }
    void linesThatCount()
    {
        QFETCH(int, variant);
        QFETCH(QStringList, expected);
        // Each variant alters one condition of the base set, so a failure points to that
        // condition; variant 0 runs it unchanged.
        StatsConditions c = all();
        if (variant == 1) c.uncollectedOnly = true;
        if (variant == 2) c.methods = QStringList{S("现金")};
        if (variant == 3) c.receiptTypes = QStringList{S("ZP")};
        if (variant == 4) c.end = kDay.addDays(1);
        if (variant == 5) c.methods.clear();
        QCOMPARE(numbers(invoiceStatistics(db(), c)), expected);
    }

    // A department serving two offices: a receipt counts in the office it names alone,
    // one naming none in each office of the department, so no receipt counts twice.
    void receiptCountsInTheOfficeItNames()
    {
        // Left uncommitted, so the second office's link to T34 and the two sheets are gone before
        // the next test.
        Transaction tx(db());
        db().execute(S("UPDATE 设置管理处 SET 对应部门代号 = 'T34' WHERE GYD_DH = '32'"));
        const qint64 own = addSheet("B1", "00000201", "ab", QDateTime(kDay, QTime(11, 0)), "现金");
        addLine(own, "租金", "01", "30", "0");
        db().execute(S("UPDATE 票据 SET 管理处 = '34' WHERE ID = ?"), {own});
        const qint64 others = addSheet("B1", "00000202", "ab", QDateTime(kDay, QTime(11, 0)), "现金");
        addLine(others, "租金", "01", "40", "0");
        db().execute(S("UPDATE 票据 SET 管理处 = '32' WHERE ID = ?"), {others});
        StatsConditions in34 = all();
        StatsConditions in32 = all();
        in32.office = S("32");
        const QStringList got34 = numbers(invoiceStatistics(db(), in34));
        const QStringList got32 = numbers(invoiceStatistics(db(), in32));
        QVERIFY(got34.contains(S("00000201/租金")));
        QVERIFY(!got34.contains(S("00000202/租金")));
        QVERIFY(got32.contains(S("00000202/租金")));
        QVERIFY(!got32.contains(S("00000201/租金")));
        // Naming none: in both.
        QVERIFY(got34.contains(S("00000101/租金")) && got32.contains(S("00000101/租金")));
    }

    // A replacement sheet is left out by its own row: another book's sheet that carries
    // the same number is a sheet of its own and counts.
    void replacementLeftOutByItsOwnSheet()
    {
        Transaction tx(db());
        // Same number as the replacement sheet, but in B2. Leaving sheets out by number alone
        // would lose this one too.
        const qint64 sameNumber = addSheet("B2", "00000106", "ab", QDateTime(kDay, QTime(10, 0)), "现金");
        addLine(sameNumber, "租金", "01", "3", "0");
        QStringList books;
        for (const StatsLine& l : invoiceStatistics(db(), all()))
            if (l.number == S("00000106")) books << l.book;
        QCOMPARE(books, QStringList{S("B2")});
    }

    // An exchange that recorded the book of the invoice it gave marks that invoice
    // alone: an ordinary sheet of the same number in another book stays ordinary.
    void exchangedInvoiceFoundByBookAndNumber()
    {
        Transaction tx(db());
        // The ordinary sheet shares the number 00000123 with the exchange invoice in B2. The
        // exchanged receipt recorded B2 as the book, so only that sheet gets the mark, and it must
        // appear once.
        const qint64 sameNumber = addSheet("B1", "00000123", "ab", QDateTime(kDay, QTime(10, 0)), "现金");
        addLine(sameNumber, "租金", "01", "3", "0");
        const QStringList got = numbers(invoiceStatistics(db(), all()));
        QVERIFY2(got.contains(S("00000123/租金")), qPrintable(got.join(u',')));
        QVERIFY2(got.contains(S("00000123(换票)/租金")), qPrintable(got.join(u',')));
        QCOMPARE(got.count(S("00000123(换票)/租金")), 1);
    }

    void refusals()
    {
        StatsConditions c = all();
        // An empty text means the conditions are accepted. Start and end are the same day here, so
        // a range of one day is valid.
        QCOMPARE(statsRefusal(c), QString());
        c.start = kDay.addDays(1);
        QCOMPARE(statsRefusal(c), S("收款日期起始日期不能大于终止日期，请重新选择！"));
        c = all();
        c.feeItems.clear();
        QCOMPARE(statsRefusal(c), S("请选择收费项目!"));
        c = all();
        c.receiptTypes.clear();
        QCOMPARE(statsRefusal(c), S("请选择票据类型!"));
    }

    void gridRowsAndTotal()
    {
        const QList<StatsLine> lines = invoiceStatistics(db(), all());
        Grid grid;
        declareStatsGrid(&grid);
        showStatsLines(&grid, lines);
        // The header, four lines and the total row.
        QCOMPARE(grid.Rows(), 6);
        QCOMPARE(grid.TextMatrix(1, 0), S("1"));
        QCOMPARE(grid.TextMatrix(1, 1), S("B1"));
        QCOMPARE(grid.TextMatrix(1, 3), S("cabd商贸"));
        // The summary is shown in square brackets; row 2 has none and gets an empty cell, not an
        // empty pair of brackets.
        QCOMPARE(grid.TextMatrix(1, 5), S("[2026年3月]"));
        QCOMPARE(grid.TextMatrix(1, 6), S("12.35"));
        QCOMPARE(grid.TextMatrix(1, 7), S("1.02"));
        // The time of day, 16:45, is dropped from both date columns.
        QCOMPARE(grid.TextMatrix(1, 8), S("2026-03-10"));
        QCOMPARE(grid.TextMatrix(1, 9), S("王芳"));
        QCOMPARE(grid.TextMatrix(1, 10), S("2026-03-10"));
        QCOMPARE(grid.TextMatrix(2, 5), QString());
        // The tax of this line is NULL, which shows as empty and counts as nothing in the total.
        QCOMPARE(grid.TextMatrix(2, 7), QString());
        // Row 3 is the uncollected sheet, so it has no collection date to show.
        QCOMPARE(grid.TextMatrix(3, 10), QString());
        QCOMPARE(grid.TextMatrix(4, 2), S("00000123(换票)"));
        // 12.35 + 100.00 + 20.00 - 5.00; 1.02 + 0 + 2.30 - 0.41.
        QCOMPARE(grid.TextMatrix(5, 1), S("合计："));
        QCOMPARE(grid.TextMatrix(5, 6), S("127.35"));
        QCOMPARE(grid.TextMatrix(5, 7), S("2.91"));
        QVERIFY(grid.CellFontBold(5, 6));
        QCOMPARE(grid.CellBackColor(5, 1), QColor(224, 224, 224));
        // A width of 0 keeps column 11 in the grid but out of sight.
        QCOMPARE(grid.ColWidth(11), 0);

        // Payer filter: letter case counts, the total row is never copied.
        Grid filter;
        declareStatsGrid(&filter);
        // The text may stand anywhere in the payer's name: ab finds cabd商贸 and ab餐饮 but not AB公司.
        // That gives three lines, with the header and a new total five rows.
        QVERIFY(filterByPayer(lines, &grid, &filter, S("ab")));
        QCOMPARE(filter.Rows(), 5);
        QCOMPARE(filter.TextMatrix(1, 0), S("1"));
        QCOMPARE(filter.TextMatrix(1, 3), S("cabd商贸"));
        QCOMPARE(filter.TextMatrix(3, 2), S("00000123(换票)"));
        QCOMPARE(filter.TextMatrix(4, 1), S("合计"));
        // The filter sums its own lines: 12.35 + 100.00 - 5.00 = 107.35. The tax column gets no
        // total here.
        QCOMPARE(filter.TextMatrix(4, 6), S("107.35"));
        QCOMPARE(filter.TextMatrix(4, 7), QString());
        // No payer contains 合计, so the label of the total row is not found by the search. The
        // earlier result is cleared down to the header.
        QVERIFY(!filterByPayer(lines, &grid, &filter, S("合计")));
        QCOMPARE(filter.Rows(), 1);

        // Nothing found: the header row alone, no total.
        StatsConditions none = all();
        // Both ends move to the day before, on which no sheet was issued.
        none.start = none.end = kDay.addDays(-1);
        showStatsLines(&grid, invoiceStatistics(db(), none));
        QCOMPARE(grid.Rows(), 1);
    }

private:
    std::unique_ptr<TestDb> m_db;
};

// The grid is a widget, so this test needs a full QApplication although it opens no screen.
QTEST_MAIN(TestInvoiceStats)
#include "tst_invoicestats.moc"
