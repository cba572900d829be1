// Receipt lines with their tax and totals, lines entered by hand, and the receipt
// stock the front desk reads and fills: books, blank sheets, located sheets, the
// other-items receipts of a payer, and the store of an other-items receipt.
#include <QtTest>

#include "collection/deskchoices.h"
#include "collection/confirmation.h"
#include "collection/deskreceipt.h"
#include "collection/frontdesk.h"
#include "collection/receiptlineseditor.h"
#include "common/db.h"
#include "support/testdb.h"

using namespace collection;

namespace {

Decimal dec(const char* t)
{
    return Decimal::fromText(QString::fromLatin1(t));
}

// Makes a row in memory without touching the database, so the desk tests can choose their ids
// freely. The name follows from the code: 01 gives 项目01.
OpenReceivable row(qint64 id, const char* item, const char* month, const char* amount)
{
    OpenReceivable r;
    r.id = id;
    r.itemCode = QString::fromLatin1(item);
    r.itemName = QStringLiteral("项目") + r.itemCode;
    r.month = QString::fromLatin1(month);
    r.amount = dec(amount);
    r.hasAmount = true;
    return r;
}

// Item 01 gets 9 %, 02 gets 6 % and any other code 1.5 %, so item 03 below means 1.5 %. The taxes
// expected from FrontDeskState in this class rest on these three rates.
LineTax taxOf(const QString& code)
{
    LineTax t;
    t.rate = code == QStringLiteral("01") ? dec("0.09") : code == QStringLiteral("02") ? dec("0.06") : dec("0.015");
    t.taxAccount = QStringLiteral("222101");
    return t;
}

} // namespace

// The line and cell tests work on a FrontDeskState in memory. The database serves the two stock
// tests, booksAndSheets and otherItemReceiptsByPayer, and rows of the first are still there in the
// second.
class TestReceiptLines : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase() { m_db = std::make_unique<TestDb>(false); }
    void cleanupTestCase() { m_db.reset(); }

    // The figures fit one chain: amount is quantity times price to the cent, netUnit is price
    // divided by 1 + rate to six decimals, and net plus tax gives the amount exactly. For 3 at 100
    // and 6 % that is 300.00, 94.339623, then 283.02 and 16.98. A new row has to keep net plus tax
    // equal to amount.
    void lineFigures_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("netUnit");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("net");
        QTest::newRow("rate 0") << "1"
                                << "100"
                                << "0"
                                << "100.00"
                                << "100.000000"
                                << "0.00"
                                << "100.00";
        QTest::newRow("six percent") << "1"
                                     << "100"
                                     << "0.06"
                                     << "100.00"
                                     << "94.339623"
                                     << "5.66"
                                     << "94.34";
        QTest::newRow("three at six percent") << "3"
                                              << "100"
                                              << "0.06"
                                              << "300.00"
                                              << "94.339623"
                                              << "16.98"
                                              << "283.02";
        // A rate cut to two decimals would be 0.02 and give 98.04 net and 1.96 tax; 98.52 and 1.48
        // show that the third decimal is used.
        QTest::newRow("1.5 percent kept whole") << "1"
                                                << "100"
                                                << "0.015"
                                                << "100.00"
                                                << "98.522167"
                                                << "1.48"
                                                << "98.52";
        QTest::newRow("a credit") << "1"
                                  << "-106"
                                  << "0.06"
                                  << "-106.00"
                                  << "-100.000000"
                                  << "-6.00"
                                  << "-100.00";
        // 2.5 times 10.01 is 25.025, which rounds up to 25.03. Of that 22.96 is net, and the
        // remaining 2.07 is tax.
        QTest::newRow("half a unit") << "2.5"
                                     << "10.01"
                                     << "0.09"
                                     << "25.03"
                                     << "9.183486"
                                     << "2.07"
                                     << "22.96";
    }
    // recomputeLine works in place from quantity, unit price and rate. The two figures before tax
    // are optional, so they are checked before being dereferenced; QVERIFY leaves the function if
    // either is missing.
    void lineFigures()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, rate);
        receipts::ReceiptLine l;
        l.数量 = Decimal::fromText(quantity);
        l.单价 = Decimal::fromText(price);
        l.税率 = Decimal::fromText(rate);
        recomputeLine(l);
        QTEST(l.金额.toString(2), "amount");
        QVERIFY(l.不含税单价 && l.不含税金额);
        QTEST(l.不含税单价->toString(6), "netUnit");
        QTEST(l.税额.toString(2), "tax");
        QTEST(l.不含税金额->toString(2), "net");
    }

    // At least two decimals are shown and further ones are kept: 0 becomes 0.00, while 0.015 stays
    // whole.
    void rateShownAsGiven()
    {
        QCOMPARE(rateText(dec("0.06")), QStringLiteral("0.06"));
        QCOMPARE(rateText(dec("0.015")), QStringLiteral("0.015"));
        QCOMPARE(rateText(Decimal()), QStringLiteral("0.00"));
    }

    // The grid's cells of a line: a daily line's item as the grid shows it, trimmed, a
    // hand line's as chosen; a fresh hand line shows no figures; the fee item's tax
    // settings and the figures without tax in the hidden columns.
    void lineCellsAsTheGridShows()
    {
        FrontDeskState s;
        // Adds goods code and name built from the item code, so they can be recognised in the
        // cells: 01 has to show up as G01 and 货物01.
        s.setTaxLookup([](const QString& code) {
            LineTax t = taxOf(code);
            t.goodsCode = QStringLiteral("G") + code;
            t.goodsName = QStringLiteral("货物") + code;
            return t;
        });
        OpenReceivable r = row(1, "01", "202401", "1000");
        r.account = QStringLiteral("510101");
        s.load(Payer{PayerKind::Contract, {"HT1"}, {}, {}}, {r});
        QVERIFY(s.tick(0).ok);
        const int hand = s.addHandLine(false);
        // With false, a second hand line is accepted while the first is still blank; with true
        // that gives -1, as ticksMakeLinesWithTax shows.
        const int fresh = s.addHandLine(false);
        s.setHandItem(hand, QStringLiteral("02"), QStringLiteral(" 物业管理费 "), QStringLiteral("510102"));
        // Hand cells are addressed by grid column: 1 summary, 2 unit, 3 quantity, 4 unit price, 5
        // amount. An empty answer means the text was accepted; otherwise it is the message for the
        // cashier.
        QCOMPARE(s.setHandCell(hand, 1, QStringLiteral("五月")), QString());
        QCOMPARE(s.setHandCell(hand, 2, QStringLiteral("月")), QString());
        QCOMPARE(s.setHandCell(hand, 3, QStringLiteral("2")), QString());
        QCOMPARE(s.setHandCell(hand, 4, QStringLiteral("53")), QString());
        // 1000.00 at 9 % gives 917.431193 per unit and 917.43 net, leaving 82.57 tax. The cells
        // come in a fixed column order, so a column added or moved shifts this list and the two
        // below.
        QCOMPARE(lineCells(s.lines().at(0)), (QStringList{"项目01", "202401", "", "1", "1000.00", "1000.00", "0.09", "82.57", "", "510101",
                                                          "01", "222101", "G01", "货物01", "917.431193", "917.43"}));
        // 2 times 53 is 106.00; at 6 % that is 100.00 net, 6.00 tax and 50.000000 per unit.
        QCOMPARE(lineCells(s.lines().at(hand)), (QStringList{" 物业管理费 ", "五月", "月", "2", "53.00", "106.00", "0.06", "6.00", "",
                                                             "510102", "02", "222101", "G02", "货物02", "50.000000", "100.00"}));
        QCOMPARE(lineCells(s.lines().at(fresh)), (QStringList{"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}));
    }

    // Ticks group by fee item code and amount, carry the item's tax, and the totals
    // always equal the lines, whatever is ticked, unticked or typed.
    void ticksMakeLinesWithTax()
    {
        FrontDeskState s;
        s.setTaxLookup(taxOf);
        OpenReceivable other = row(5, "02", "202401", "1000");
        other.itemName = QStringLiteral("项目01"); // same name, another item: its own line
        s.load(Payer{PayerKind::Contract, {"HT1"}, {}, {}}, {row(1, "01", "202401", "1000"), row(2, "01", "202402", "1000"),
                                                             row(3, "01", "202403", "1200"), row(4, "03", "202401", "100"), other});
        for (int i = 0; i < 5; ++i) QVERIFY(s.tick(i).ok);
        // Rows 1 and 2 share item 01 and 1000 and make the first line. Row 3 has another amount,
        // rows 4 and 5 have other item codes, so five ticks give four lines, in the order in which
        // they first came up.
        QCOMPARE(s.lines().size(), 4);
        const receipts::ReceiptLine& rent = s.lines().at(0).line;
        QCOMPARE(rent.数量, Decimal(2));
        QCOMPARE(rent.金额.toString(2), QStringLiteral("2000.00"));
        QCOMPARE(rent.税率, dec("0.09"));
        QCOMPARE(netUnitPriceOf(rent).toString(6), QStringLiteral("917.431193"));
        // 2000.00 at 9 % is 1834.86 net, which leaves 165.14.
        QCOMPARE(rent.税额.toString(2), QStringLiteral("165.14"));
        QCOMPARE(rent.摘要, QStringLiteral("202401-202402"));
        QCOMPARE(s.lines().at(2).line.税率, dec("0.015"));
        QCOMPARE(s.lines().at(3).line.收费项目代号, QStringLiteral("02"));
        ReceiptTotals t = s.totals();
        // The ticks come to 4300.00. Net is compared with total less tax, so the three totals have
        // to agree to the cent although each line is rounded by itself.
        QCOMPARE(t.total, s.tickedTotal());
        QCOMPARE(t.net, t.total - t.tax);

        // A hand line added after the daily lines; a tick after it still finds its line.
        const int hand = s.addHandLine(true);
        QCOMPARE(hand, 4);
        QCOMPARE(s.addHandLine(true), -1); // a blank last line blocks another
        s.setHandItem(hand, QStringLiteral("02"), QStringLiteral("物业管理费"), QStringLiteral("510102"));
        QCOMPARE(s.setHandCell(hand, 3, QStringLiteral("3")), QString());
        QCOMPARE(s.setHandCell(hand, 4, QStringLiteral("100")), QString());
        QCOMPARE(s.lines().at(hand).line.税额.toString(2), QStringLiteral("16.98"));
        // Refused text must leave the line alone: the amount stays at the 300.00 made by 3 times
        // 100, and the readable 12 at the front is not taken over.
        QCOMPARE(s.setHandCell(hand, 4, QStringLiteral("12x")), QStringLiteral("只能输入金额"));
        QCOMPARE(s.lines().at(hand).line.金额.toString(2), QStringLiteral("300.00"));
        // Index 1 is the second 1000 of item 01, so the first line drops to quantity 1 but
        // remains, and the hand line keeps index 4. The ticks now come to 3300.00, and with the
        // hand line's 300 the total is 3600.00.
        QVERIFY(s.untick(1).ok);
        QCOMPARE(s.lines().at(0).line.数量, Decimal(1));
        t = s.totals();
        QCOMPARE(t.total, s.tickedTotal() + dec("300"));
        // A daily line belongs to ticked rows and shrinks by unticking; removing it here would
        // leave a tick without its line.
        QCOMPARE(s.removeHandLine(0), QStringLiteral("日常收费项目，不能删除数据"));
        QCOMPARE(s.removeHandLine(hand), QString());
        QCOMPARE(s.totals().total, s.tickedTotal());
    }

    void handLineLimit()
    {
        FrontDeskState s;
        // The limit is one line and the ticked row's daily line already fills it, so the first
        // hand line is turned away: daily and hand lines count together.
        s.setReceiptChoice({true, 1});
        s.load(Payer{PayerKind::Contract, {"HT1"}, {}, {}}, {row(1, "01", "202401", "10")});
        s.tick(0);
        QString msg;
        QCOMPARE(s.addHandLine(true, &msg), -1);
        QCOMPARE(msg, QStringLiteral("税控发票只能输入1行数据"));
        QCOMPARE(s.addHandLine(false), 1); // the other-items strip has no limit
    }

    // The row under test is the second line, after a complete first one. The messages therefore
    // say 第2行, counting from 1 where line indexes count from 0. A line with nothing entered
    // passes, a half-entered one is refused.
    void handLinesRefusal_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("complete") << "02"
                                  << "5"
                                  << "";
        QTest::newRow("blank line left out") << ""
                                             << ""
                                             << "";
        QTest::newRow("amount without item") << ""
                                             << "5"
                                             << "第2行没有选择收费项目，请选择收费项目或删除该行";
        QTest::newRow("item without amount") << "02"
                                             << ""
                                             << "第2行没有输入金额";
    }
    // A typed cell of a hand line: a negative figure would take money off the receipt's
    // receivables, an amount is kept to the cent; a refused cell leaves the line as it was.
    void handCellRefusals_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        // One message covers both limits, too many decimals and too many whole digits:
        // 100000000000 has 12 digits where 11 fit.
        const QString cents = QStringLiteral("金额超出可以保存的范围：整数部分最多11位，小数最多2位！");
        QTest::newRow("negative quantity") << 3 << "-1" << "数量不能为负数";
        QTest::newRow("negative unit price") << 4 << "-100" << "单价不能为负数";
        QTest::newRow("negative amount") << 5 << "-100" << "金额不能为负数";
        QTest::newRow("amount of three decimals") << 5 << "12.345" << cents;
        QTest::newRow("amount of four decimals") << 5 << "12.3456" << cents;
        QTest::newRow("amount past the column") << 5 << "100000000000" << cents;
        // Seven decimals in a unit price are refused with the general message about figures, not
        // with the range message that amounts get.
        QTest::newRow("price of seven decimals") << 4 << "1.0000001" << "只能输入金额";
        QTest::newRow("amount to the cent") << 5 << "12.34" << "";
    }
    void handCellRefusals()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        FrontDeskState s;
        s.setTaxLookup(taxOf);
        const int l = s.addHandLine(false);
        s.setHandItem(l, QStringLiteral("02"), QStringLiteral("物业管理费"), {});
        // Puts the line in a known state, 2 times 50 making 100.00, by which an unchanged line can
        // be recognised after a refusal.
        QCOMPARE(s.setHandCell(l, 3, QStringLiteral("2")), QString());
        QCOMPARE(s.setHandCell(l, 4, QStringLiteral("50")), QString());
        QCOMPARE(s.setHandCell(l, column, text), refusal);
        const receipts::ReceiptLine& line = s.lines().at(l).line;
        if (refusal.isEmpty()) {
            // The one accepted row types 12.34, so that value is fixed here; a further accepted
            // row with another figure would need its own expected amount.
            QCOMPARE(line.金额, dec("12.34"));
            return;
        }
        QCOMPARE(line.数量, Decimal(2));
        QCOMPARE(line.单价, Decimal(50));
        QCOMPARE(line.金额, Decimal(100));
    }

    // Choosing a hand line's item, or reading the invoicing items again, keeps the amount
    // the cashier typed and works its tax out of it; a line priced by quantity and unit
    // price follows them.
    void itemChosenAfterTheFigures_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("tax");   // at 6 %
        QTest::addColumn<QString>("retax"); // at 9 %
        // 106.00 holds 6.00 tax at 6 % and 8.75 at 9 %, where the net amount is 97.25. The third
        // row reaches the same taxes by 2 times 53.
        QTest::newRow("amount typed alone") << ""
                                            << ""
                                            << "106"
                                            << "6.00"
                                            << "8.75";
        // 2 times 50 would be 100.00 with 5.66 tax. The typed 90 wins: 84.91 net and 5.09 tax at 6
        // %, then 82.57 net and 7.43 tax at 9 %.
        QTest::newRow("amount typed over the price") << "2"
                                                     << "50"
                                                     << "90"
                                                     << "5.09"
                                                     << "7.43";
        QTest::newRow("quantity and price") << "2"
                                            << "53"
                                            << ""
                                            << "6.00"
                                            << "8.75";
    }
    void itemChosenAfterTheFigures()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        FrontDeskState s;
        QString code = QStringLiteral("02");
        // The lookup ignores the code it is asked for and reads the local variable by reference.
        // Changing that variable later acts like new tax settings for the same item, while the
        // line's own code stays 02.
        s.setTaxLookup([&code](const QString&) { return taxOf(code); });
        const int l = s.addHandLine(false);
        if (!quantity.isEmpty()) QCOMPARE(s.setHandCell(l, 3, quantity), QString());
        if (!price.isEmpty()) QCOMPARE(s.setHandCell(l, 4, price), QString());
        // Typed last, so in the second case it replaces the 100.00 that quantity and price gave
        // before.
        if (!amount.isEmpty()) QCOMPARE(s.setHandCell(l, 5, amount), QString());
        // Taken before an item is chosen. The amount must be the same after the choice and after
        // refreshTax; just its split into net and tax may move.
        const Decimal before = s.lines().at(l).line.金额;
        s.setHandItem(l, QStringLiteral("02"), QStringLiteral("物业管理费"), {});
        QCOMPARE(s.lines().at(l).line.金额, before);
        QTEST(s.lines().at(l).line.税额.toString(2), "tax");
        QCOMPARE(netAmountOf(s.lines().at(l).line), before - s.lines().at(l).line.税额);
        code = QStringLiteral("01");
        // Asks the lookup again for lines already there, so the 9 % applies without the item being
        // chosen anew.
        s.refreshTax();
        QCOMPARE(s.lines().at(l).line.金额, before);
        QTEST(s.lines().at(l).line.税额.toString(2), "retax");
    }

    void handLinesRefusal()
    {
        QFETCH(QString, code);
        QFETCH(QString, amount);
        FrontDeskState s;
        s.setTaxLookup(taxOf);
        s.setHandItem(s.addHandLine(false), QStringLiteral("01"), QStringLiteral("租金"), {});
        s.setHandCell(0, 5, QStringLiteral("10"));
        const int l = s.addHandLine(false);
        if (!code.isEmpty()) s.setHandItem(l, code, QStringLiteral("物业管理费"), {});
        s.setHandCell(l, 5, amount);
        // The qualifier is needed: this test method has the same name and hides the free function
        // inside the class.
        QTEST(collection::handLinesRefusal(s.lines()), "refusal");
    }

    // --- the receipt stock ---------------------------------------------------------

    void booksAndSheets()
    {
        Db& db = Db::shared();
        db.execute(QStringLiteral("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('T1', '收据', 0)"));
        // B2 goes in before B1, so the sorted answer expected below cannot be mere insertion
        // order.
        for (const char* b : {"B2", "B1", "B9", "BX"})
            db.execute(QStringLiteral("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, 'T1')"), {QString::fromLatin1(b)});
        db.execute(QStringLiteral("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('R1', 'D1'), ('R2', 'D2')"));
        // B2 and B1 were drawn by D1 and are still out, and B9 is out with D2. BX was drawn by D1
        // as well but has a return date, so it must not be offered.
        db.execute(
            QStringLiteral("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 归还日期) VALUES ('R1', 'B2', NULL), ('R1', 'B1', NULL), "
                           "('R2', 'B9', NULL), ('R1', 'BX', ?)"),
            {dateParam(QDate(2024, 1, 1))});
        // D2 shares its books with D1, which is how B9 comes into D1's list. The code is stored
        // with blanks around it, so the comparison has to trim; an exact match would lose B9.
        db.execute(QStringLiteral("INSERT INTO 票据共用设置 (领用部门编号, 共用部门编号) VALUES (' D2 ', 'D1')"));
        QStringList books;
        for (const ReceiptBook& b : receiptBooks(db, QStringLiteral("D1"), QStringLiteral("T1"))) books << b.text();
        QCOMPARE(books, (QStringList{"B1 收据", "B2 收据", "B9 收据"}));

        // As text 100 sorts before 99, but the expected order is 99, 100, so sheets are ordered by
        // numeric value. 98 is voided and 101 issued next, which takes both off the list of
        // blanks.
        for (const char* n : {"100", "99", "101", "98"})
            db.execute(QStringLiteral("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', ?)"), {QString::fromLatin1(n)});
        db.execute(QStringLiteral("UPDATE 票据 SET 作废日期 = ? WHERE 票据编号 = '98'"), {dateTimeParam(QDateTime::currentDateTime())});
        db.execute(QStringLiteral("UPDATE 票据 SET 开票日期 = ? WHERE 票据编号 = '101'"), {dateTimeParam(QDateTime::currentDateTime())});
        QStringList sheets;
        for (const BlankSheet& s : blankSheets(db, QStringLiteral("B1"))) sheets << s.number;
        QCOMPARE(sheets, (QStringList{"99", "100"}));

        // The typed number is trimmed, and the type is matched by its code T1; passing the name 收据
        // finds nothing.
        const auto at = locateSheet(db, QStringLiteral(" 100 "), QStringLiteral("T1"));
        QVERIFY(at);
        QCOMPARE(at->book, QStringLiteral("B1"));
        QVERIFY(!locateSheet(db, QStringLiteral("100"), QStringLiteral("收据")));
    }

    // A typed payer name matches literally: % and _ are no wildcards.
    void otherItemReceiptsByPayer()
    {
        Db& db = Db::shared();
        db.execute(QStringLiteral("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 收款日期, 付款人) "
                                  "VALUES ('OB', '0001', 'D1', ?, ?, '100%_付款人')"),
                   {dateTimeParam(QDateTime(QDate(2024, 5, 10), QTime())), dateTimeParam(QDateTime(QDate(2024, 5, 10), QTime()))});
        // One line has 非日常 set and the other has not; the query gives a single entry for the
        // sheet.
        db.execute(QStringLiteral("INSERT INTO 票据开票数据 (票据编号, 入库单编号, 项目, 数量, 单价, 金额, 非日常) "
                                  "VALUES ('0001', 'OB', '押金', 1, 10, 10, 1), ('0001', 'OB', '租金', 1, 10, 10, 0)"));
        QCOMPARE(otherItemReceipts(db, QStringLiteral("D1"), QStringLiteral("100%_"), true).size(), 1);
        QCOMPARE(otherItemReceipts(db, QStringLiteral("D1"), QString(), false).size(), 1);
        QCOMPARE(otherItemReceipts(db, QStringLiteral("D1"), QStringLiteral("1000"), true).size(), 0);
        // Read as a pattern, 0%付 would match 100%_付款人, with % covering what lies between. Taken
        // literally it is not in the name, because _ stands between % and 付.
        QCOMPARE(otherItemReceipts(db, QStringLiteral("D1"), QStringLiteral("0%付"), true).size(), 0);
    }

    // Every line the screen counts goes to the confirmation: hand lines with no
    // receivable, daily lines with theirs; a blank line is left out.
    void linesHandedToConfirmation()
    {
        FrontDeskState s;
        s.setTaxLookup(taxOf);
        s.load(Payer{PayerKind::Contract, {"HT1"}, {}, {}}, {row(7, "01", "202401", "1000"), row(8, "01", "202402", "1000")});
        // Ticked in reverse, yet the confirmation line must list receivables 7 and 8 in row order.
        s.tick(1);
        s.tick(0);
        const int hand = s.addHandLine(false);
        s.setHandItem(hand, QStringLiteral("02"), QStringLiteral("物业管理费"), QStringLiteral("510102"));
        // The amount is typed alone, without quantity or unit price; 50.00 at 6 % is 47.17 net and
        // 2.83 tax.
        s.setHandCell(hand, 5, QStringLiteral("50"));
        s.addHandLine(false);
        const QList<receipts::ReceiptLine> lines = confirmLinesOfReceipt(s);
        QCOMPARE(lines.size(), 2);
        QVERIFY(!lines.at(0).非日常);
        QCOMPARE(lines.at(0).receivables, (QList<qint64>{7, 8}));
        QCOMPARE(lines.at(0).项目, QStringLiteral("项目01"));
        QCOMPARE(lines.at(0).税额, s.lines().at(0).line.税额);
        QVERIFY(lines.at(1).非日常);
        QVERIFY(lines.at(1).receivables.isEmpty());
        QCOMPARE(lines.at(1).税额.toString(2), QStringLiteral("2.83"));
        QCOMPARE(lines.at(1).税率, dec("0.06"));
    }

    // A summary that fits passes unchanged; a longer one has consecutive months joined into runs
    // such as 202401-07. Length is not counted in characters alone: the gap case gives 26 ASCII
    // characters, while 21 Chinese characters are cut to 20.
    void modelTextOfSummary_data()
    {
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("model");
        QTest::newRow("fits") << "202401-202403,202405"
                              << "202401-202403,202405";
        QTest::newRow("seven months") << "202401,202402,202403,202404,202405,202406,202407"
                                      << "202401-07";
        QTest::newRow("a gap") << "202401,202402,202403,202405,202406,202407,202409"
                               << "202401-03,202405-07,202409";
        // A run ends with the year, because its short end names just the month: the seven months
        // are consecutive but give 202311-12 and 202401-05.
        QTest::newRow("over the year") << "202311,202312,202401,202402,202403,202404,202405"
                                       << "202311-12,202401-05";
        QTest::newRow("20 Chinese characters") << QString(20, QChar(0x6C34)) << QString(20, QChar(0x6C34));
        // There are no months to join here, so the text is simply cut after 20 characters; the row
        // above shows that exactly 20 still fit.
        QTest::newRow("21 Chinese characters") << QString(21, QChar(0x6C34)) << QString(20, QChar(0x6C34));
    }
    void modelTextOfSummary()
    {
        QFETCH(QString, summary);
        QTEST(collection::modelText(summary), "model");
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in this source and not
// in a header.
QTEST_MAIN(TestReceiptLines)
#include "tst_receiptlines.moc"
