/*
 * Checks the pure calculation and checking rules of receipt exchange without a window or a
 * database. Small builders turn text into mapping rows, grid lines and packed receipts, and the
 * tests feed these to the functions and compare exact decimals and message texts. Most cases are
 * table driven: a _data slot lists rows that the slot of the same name fetches one by one. Line
 * cells are addressed by the Col constants, so the builders and the assertions share one column
 * layout. Each test builds its own table or receipt set, so no state passes between them.
 */
#include <QtTest/QtTest>

#include "exchange/exchangerules.h"
#include "exchange/reddocument.h"
#include "exchange/taxmapping.h"

using namespace exchange;

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// The rate goes in as a percentage, so "6" means six percent and becomes 0.06 when the table is
// asked for it. The code doubles as the name, and a goods code doubles as its name, so a test sets
// just what it looks at.
collection::FeeItemTax item(const char* code, const char* percent, const char* taxAccount = "", const char* goods = "")
{
    collection::FeeItemTax f;
    f.code = S(code);
    f.name = S(code);
    f.ratePercent = Decimal::fromText(S(percent));
    f.taxAccount = S(taxAccount);
    f.goodsCode = S(goods);
    f.goodsName = S(goods);
    return f;
}

// All kLineCols cells must exist before any is set by index, since assigning past the end of a
// list is not allowed. Cells not set here, such as tax and net price, stay empty until a pricing
// function fills them.
QStringList line(const char* item, const char* quantity, const char* price, const char* amount, const char* feeItem)
{
    QStringList cells;
    for (int c = 0; c < kLineCols; ++c) cells << QString();
    cells[ColItem] = S(item);
    cells[ColQuantity] = S(quantity);
    cells[ColPrice] = S(price);
    cells[ColAmount] = S(amount);
    cells[ColFeeItem] = S(feeItem);
    return cells;
}

// The amount is summed from the lines instead of being passed in, so both agree at the start. It
// is plain text without trailing zeros: 100.00 and 50.50 give "150.5". The defaults give a receipt
// with a book but no number.
NewReceipt receipt(const QList<QStringList>& lines, const char* book = "B1", const char* number = "")
{
    NewReceipt r;
    r.book = S(book);
    r.number = S(number);
    r.lines = packLines(lines);
    r.amount = columnSum(lines, ColAmount).toPlainString();
    return r;
}

} // namespace

class TestExchangeRules : public QObject {
    Q_OBJECT

private slots:
    // These rows fix a limit of 40 positions, where a Chinese character takes two. Up to there the
    // text stays as it is, even if it holds a run. Beyond it, runs of months are joined first, and
    // what is still too long is cut.
    void modelText_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // Three months take 20 positions, so the run is left written out.
        QTest::newRow("fits") << "202301,202302,202303"
                              << "202301,202302,202303";
        // Six months with their commas take 41 positions, one over the limit, which is what starts
        // the joining.
        QTest::newRow("one run") << "202301,202302,202303,202304,202305,202306"
                                 << "202301-06";
        QTest::newRow("two runs") << "202301,202302,202303,202305,202306,202307"
                                  << "202301-03,202305-07";
        // 202312 and 202401 are neighbouring months, yet the run ends at the year: the short end
        // after the dash gives only the month and relies on the year before it.
        QTest::newRow("year change") << "202311,202312,202401,202402,202403,202404"
                                     << "202311-12,202401-04";
        QTest::newRow("run then single") << "202301,202302,202303,202304,202305,202307"
                                         << "202301-05,202307";
        // No two months adjoin, so the 48 positions cannot shrink by joining. The cut is made by
        // length alone and splits the sixth month, leaving "20231".
        QTest::newRow("no runs cut") << "202301,202303,202305,202307,202309,202311,202401"
                                     << "202301,202303,202305,202307,202309,20231";
        // The 21 characters count as 42 positions, so 20 of them remain.
        QTest::newRow("one wide part") << S("一二三四五六七八九十一二三四五六七八九十一") << S("一二三四五六七八九十一二三四五六七八九十");
        QTest::newRow("step of 13") << "202301,202314,202315,202316,202317,202318"
                                    << "202301-18";
    }
    void modelText()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(规格型号处理(input), expected);
    }

    void containedTax_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("tax");
        QTest::newRow("113 at 13") << "113.00"
                                   << "13"
                                   << "13.00";
        // The amount already includes the tax: 100 / 1.13 * 0.13 = 11.504, rounded to 11.50.
        // Adding 13 percent on top would give 13.00 instead.
        QTest::newRow("100 at 13") << "100.00"
                                   << "13"
                                   << "11.50";
        QTest::newRow("106 at 6") << "106.00"
                                  << "6"
                                  << "6.00";
        QTest::newRow("nothing") << "0"
                                 << "13"
                                 << "0.00";
        // The sign passes through the calculation: -100 / 1.06 * 0.06 = -5.660, so a red amount
        // yields a negative tax.
        QTest::newRow("red 100 at 6") << "-100.00"
                                      << "6"
                                      << "-5.66";
    }
    void containedTax()
    {
        QFETCH(QString, amount);
        QFETCH(QString, percent);
        QFETCH(QString, tax);
        FeeItemTaxTable t;
        // The bytes made by toUtf8 live until the end of this statement, which is long enough
        // because item copies the text into a QString.
        t.setRows({item("02", percent.toUtf8().constData())});
        const Decimal r = t.查找当前税率(S("02"));
        QCOMPARE(r * Decimal(100), Decimal::fromText(percent)); // a mapped 13 is exactly 0.13
        QCOMPARE(增值税计算(Decimal::fromText(amount), r).toString(2), tax);
    }

    void lookupWithoutMatchEmptiesTheItemCodes()
    {
        // A lookup returns the rate and also leaves the item's codes in the table's ItemTax
        // fields. A caller must read those fields before the next lookup replaces them.
        FeeItemTaxTable t;
        QCOMPARE(t.查找当前税率(QString()), Decimal()); // the one empty row before any load
        // Item 03 is mapped but has rate 0 and no codes, so its rate alone cannot be told from
        // that of an unknown item.
        t.setRows({item("02", "6", "222101", "30405"), item("03", "0")});
        QCOMPARE(t.查找当前税率(S("02")), Decimal::fromText(S("0.06")));
        QCOMPARE(t.ItemTaxCode, S("30405"));
        // A retired or unknown item never keeps the previous item's goods code.
        QCOMPARE(t.查找当前税率(S("99")), Decimal());
        QVERIFY(t.ItemTaxCode.isEmpty() && t.ItemTaxableAccount.isEmpty() && t.ItemTaxName.isEmpty());
        // Fills the codes again first; without this the empty code after looking up 03 would prove
        // nothing.
        t.查找当前税率(S("02"));
        QCOMPARE(t.查找当前税率(S("03")), Decimal()); // mapped without a rate: 0 and its own empty codes
        QVERIFY(t.ItemTaxCode.isEmpty());
    }

    // The two functions start from different cells. Pricing a copied line splits the amount it
    // finds, 212.00 into 200.00 and 12.00, while recounting first makes a new amount from quantity
    // times price.
    void copiedAndRecountedLine()
    {
        QStringList cells = line("物业管理费", "2", "106", "212.00", "02");
        cells[ColRate] = S("0.06");
        priceCopiedLine(cells, Decimal::fromText(S("0.06")));
        QCOMPARE(cells.at(ColExTaxPrice), S("100.000000"));
        QCOMPARE(cells.at(ColExTaxAmount), S("200.00"));
        QCOMPARE(cells.at(ColTax), S("12.00"));
        QCOMPARE(cells.at(ColAmount), S("212.00")); // stays as copied
        QCOMPARE(cells.at(ColRate), S("0.06"));
        // With quantity 1 the price of 106 gives the amount 106.00, which splits at 0.06 into
        // 100.00 net and 6.00 tax. The old 212.00 is overwritten.
        cells[ColQuantity] = S("1");
        recountLine(cells, Decimal::fromText(S("0.06")));
        QCOMPARE(cells.at(ColAmount), S("106.00"));
        QCOMPARE(cells.at(ColExTaxAmount), S("100.00"));
        QCOMPARE(cells.at(ColTax), S("6.00"));
        // Without a mapping the net price is the price and the tax nothing.
        QStringList free = line("押金", "1", "500", "500.00", "05");
        priceCopiedLine(free, Decimal());
        QCOMPARE(free.at(ColExTaxPrice), S("500.000000"));
        QCOMPARE(free.at(ColTax), S("0.00"));
    }

    // A red line keeps its quantity positive and turns the price negative, so 2 * -50.00 gives
    // -100.00. Rate, tax and goods code come from the mapping table handed in, as a cancelled line
    // brings only its item code.
    void redLinesAtTheCurrentMapping()
    {
        FeeItemTaxTable t;
        t.setRows({item("02", "6", "222101", "30405")});
        CancelledLine a;
        a.item = S("物业管理费");
        a.feeItem = S("02");
        a.quantity = Decimal(2);
        a.unitPrice = Decimal::fromText(S("50.00"));
        a.amount = Decimal::fromText(S("100.00"));
        CancelledLine b = a;
        b.quantity.reset(); // a missing quantity counts 1
        // 99 is not in the table, so the second line gets no tax and an empty goods code, although
        // the line before it found 30405.
        b.feeItem = S("99");
        const QList<receipts::ReceiptLine> red = redLines({a, b}, t);
        QCOMPARE(red.at(0).数量, Decimal(2));
        QCOMPARE(red.at(0).单价.toString(2), S("-50.00"));
        QCOMPARE(red.at(0).金额.toString(2), S("-100.00"));
        QCOMPARE(red.at(0).税率.toString(2), S("0.06"));
        QCOMPARE(red.at(0).税额.toString(2), S("-5.66"));
        QCOMPARE(red.at(0).goodsCode, S("30405"));
        QCOMPARE(red.at(1).数量, Decimal(1));
        QCOMPARE(red.at(1).税额, Decimal());
        QVERIFY(red.at(1).goodsCode.isEmpty());
        QCOMPARE(redReason(S("A01"), S("00000007")), S("红冲 A01 00000007"));
        // Printed as plain numbers: a tax of -6.00 prints as -6.
        receipts::ReceiptLine six = red.at(0);
        six.税额 = Decimal(-6);
        QCOMPARE(invoiceLinesOf({six}, false).at(0).tax, S("-6"));
        QCOMPARE(invoiceLinesOf({six}, false).at(0).rate, S("0.06"));
    }

    void lineLimits_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QVariant>("rows");
        QTest::addColumn<int>("limit");
        // A positive row count from the type is used as it stands. The following rows show the
        // other outcomes: 0 gives 100, while a null count or a type that was not found gives 12.
        QTest::newRow("行数 5") << int(KindInvoice) << true << QVariant(5) << 5;
        QTest::newRow("行数 0") << int(KindReceipt) << true << QVariant(0) << 100;
        QTest::newRow("行数 Null") << int(KindInvoice) << true << QVariant() << 12;
        QTest::newRow("no type row") << int(KindInvoice) << false << QVariant() << 12;
        // For a layout the stored count of 5 is ignored and the limit stays 12.
        QTest::newRow("layout") << int(KindManagedLayout) << true << QVariant(5) << 12;
        QTest::newRow("own layout") << int(KindLayout) << false << QVariant() << 12;
    }
    void lineLimits()
    {
        QFETCH(int, kind);
        QFETCH(bool, found);
        QFETCH(QVariant, rows);
        QFETCH(int, limit);
        QCOMPARE(lineLimit(kind, found, rows), limit);
    }

    // Each line opens with ┓ and each cell is closed by ┃, even an empty one. The empty second
    // cell therefore shows as two ┃ in a row, and unpacking restores it in its place.
    void packingKeepsEmptyCells()
    {
        const QList<QStringList> lines = {{S("房租"), QString(), S("1000.00")}, {S("水费"), S("3月"), S("20.00")}};
        QCOMPARE(packLines(lines), S("┓房租┃┃1000.00┃┓水费┃3月┃20.00┃"));
        QCOMPARE(unpackLines(packLines(lines)), lines);
        QCOMPARE(packLines({}), QString());
        QVERIFY(unpackLines(QString()).isEmpty());
        // Either mark inside a cell would be read as a boundary when unpacking, so text has to be
        // tested for both before it is packed.
        QVERIFY(holdsPackMark(S("a┃b")) && holdsPackMark(S("┓")) && !holdsPackMark(S("ab")));
    }

    void setSumsExactly()
    {
        NewReceiptSet set;
        const NewReceipt r = receipt({line("租金", "1", "100", "100.00", "01"), line("租金", "1", "50.5", "50.50", "01")});
        QCOMPARE(r.amount, S("150.5"));
        set.append(r);
        set.append(receipt({line("租金", "1", "0.5", "0.50", "01")}, "B1", "0002"));
        QCOMPARE(set.totalAmount().toString(2), S("151.00"));
        // The position may be one past the count: this is the caption while a second receipt is
        // being entered and only one is stored.
        QCOMPARE(positionCaption(2, 1), S("第 2 份共 1 份"));
        QVERIFY(set.numberTaken(S("0002")));
        // The second argument is the position, counted from 1, of the receipt being rewritten.
        // Receipt 2 holds 0002 itself, so that receipt is left out of the comparison.
        QVERIFY(!set.numberTaken(S("0002"), 2)); // its own number on a rewrite
    }

    // In the rewriting column 0 means a new receipt and 1 means that stored receipt 1 is replaced.
    // The opens column tells whether the list of sheets should be shown along with the message,
    // which is so where picking another sheet is the way on.
    void panelRefusals_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("rewriting");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("opens");
        QTest::newRow("no book") << ""
                                 << "" << 1 << 0 << S("请选择票据簿及票据编号") << false;
        QTest::newRow("no number") << "B1"
                                   << "" << 1 << 0 << S("请选择票据簿编号及票据编号") << true;
        QTest::newRow("no lines") << "B1"
                                  << "0009" << 0 << 0 << S("无新增票据的任何数据") << false;
        QTest::newRow("taken") << "B1"
                               << "0001" << 1 << 0 << S("票据编号【0001】已经被使用，请选择其他票据编号") << true;
        // Same book and number as in the row above, yet accepted, because the receipt found under
        // 0001 is the one being rewritten.
        QTest::newRow("rewrite own") << "B1"
                                     << "0001" << 1 << 1 << QString() << false;
        QTest::newRow("rewrite no book") << ""
                                         << "0001" << 1 << 1 << S("请选择新票据的票据簿编号") << false;
        QTest::newRow("fine") << "B1"
                              << "0009" << 1 << 0 << QString() << false;
    }
    void panelRefusals()
    {
        QFETCH(QString, book);
        QFETCH(QString, number);
        QFETCH(int, lines);
        QFETCH(int, rewriting);
        QFETCH(QString, message);
        QFETCH(bool, opens);
        NewReceiptSet set;
        set.append(receipt({line("租金", "1", "1", "1.00", "01")}, "B1", "0001"));
        // The fifth argument says that numbers are needed, as they are without printing. With
        // false, the last check below passes even without a book, a number or lines.
        const PanelCheck c = panelRefusal(set, book, number, lines, true, rewriting);
        QCOMPARE(c.message, message);
        QCOMPARE(c.openSheets, opens);
        QVERIFY(panelRefusal(set, QString(), QString(), 0, false).message.isEmpty()); // printing: the printer numbers
    }

    // The old lines and the two new receipts each total 300.00, and each refused row changes one
    // thing, so its message can be traced to one check. The last column tells whether the message
    // appears under the program's title.
    void confirmationRefusals_data()
    {
        QTest::addColumn<QString>("oldTotal");
        QTest::addColumn<bool>("noPrint");
        QTest::addColumn<QString>("secondNumber");
        QTest::addColumn<QString>("secondItem");
        QTest::addColumn<QString>("redNumber");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("appTitle");
        QTest::newRow("fine") << "300.00" << true << "0002"
                              << "物业管理费"
                              << "0009" << QString() << false;
        QTest::newRow("0.01 short") << "300.01" << true << "0002"
                                    << "物业管理费"
                                    << "0009" << S("所换票据金额合计不等于原票据金额，请核对") << false;
        // The new receipts still total 300.00, so the comparison of totals passes and only the
        // comparison item by item finds the difference.
        QTest::newRow("missing item") << "300.00" << true << "0002"
                                      << "水费"
                                      << "0009" << S("新票据中没有找到 物业管理费 这个收费项目，请核对!") << false;
        // An empty number and the placeholder in the next row are both unusable without printing,
        // but they get different messages.
        QTest::newRow("receipt 2 unnumbered") << "300.00" << true << ""
                                              << "物业管理费"
                                              << "0009" << S("第2份票据的编号不完整，请核对") << true;
        QTest::newRow("receipt 2 without a chosen number") << "300.00" << true << "<自动生成>"
                                                           << "物业管理费"
                                                           << "0009" << S("第2份票据还没有选择票据编号，请选择票据编号或取消“无需打印”") << true;
        QTest::newRow("printing needs no numbers") << "300.00" << false << ""
                                                   << "物业管理费"
                                                   << "" << QString() << false;
        QTest::newRow("printing numbers them") << "300.00" << false << "<自动生成>"
                                               << "物业管理费"
                                               << "" << QString() << false;
        QTest::newRow("no red number") << "300.00" << true << "0002"
                                       << "物业管理费"
                                       << "" << S("请选择负票编票据号") << false;
        QTest::newRow("red sheet = new sheet") << "300.00" << true << "0002"
                                               << "物业管理费"
                                               << "0002" << S("负票票据与新票据重复，请核对") << true;
    }
    void confirmationRefusals()
    {
        QFETCH(QString, oldTotal);
        QFETCH(bool, noPrint);
        QFETCH(QString, secondNumber);
        QFETCH(QString, secondItem);
        QFETCH(QString, redNumber);
        QFETCH(QString, message);
        QFETCH(bool, appTitle);
        ConfirmCheck c;
        // The old total is given separately from the old lines, so 300.01 upsets the comparison of
        // totals while the lines still match.
        c.oldTotal = Decimal::fromText(oldTotal);
        // Two lines of one item are summed; a line without an item is ignored.
        c.oldLines = {line("租金", "1", "100", "100.00", "01"), line("租金", "1", "100", "100.00", "01"),
                      line("物业管理费", "1", "100", "100.00", "02"), line("", "", "", "", "")};
        c.noPrint = noPrint;
        c.red = true;
        c.redBook = S("B1");
        c.redNumber = redNumber;
        NewReceiptSet set;
        set.append(receipt({line("租金", "2", "100", "200.00", "01")}, "B1", "0001"));
        set.append(receipt({line(secondItem.toUtf8().constData(), "1", "100", "100.00", "02")}, "B1", secondNumber.toUtf8().constData()));
        const ConfirmRefusal refusal = confirmationRefusal(c, set);
        QCOMPARE(refusal.message, message);
        QCOMPARE(refusal.appTitle, appTitle);
    }

    // A layout numbered when it prints has neither book nor number to store without printing.
    void layoutNumberedWhenPrintedIsRefusedWithoutPrinting()
    {
        ConfirmCheck c;
        c.oldTotal = Decimal::fromText("200.00");
        c.oldLines = {line("租金", "2", "100", "200.00", "01")};
        c.noPrint = true;
        NewReceiptSet set;
        set.append(receipt({line("租金", "2", "100", "200.00", "01")}, "<自动生成>", "<自动生成>"));
        const ConfirmRefusal refusal = confirmationRefusal(c, set);
        QCOMPARE(refusal.message, S("第1份票据的票据类型在打印时才生成编号，无需打印时不能使用，请选择其他票据类型或取消“无需打印”"));
        QVERIFY(refusal.appTitle);
        // Nothing but the print mode changes; the same set is now accepted because printing
        // supplies the number.
        c.noPrint = false;
        QVERIFY(confirmationRefusal(c, set).isEmpty());
    }

    void itemSplitOverReceiptsMatchesItsTotal()
    {
        NewReceiptSet set;
        set.append(receipt({line("租金", "1", "60", "60.00", "01")}));
        set.append(receipt({line("租金", "1", "40", "40.00", "01"), line("滞纳金", "1", "1", "1.00", "09")}));
        // The rent is summed over all receipts, 60 + 40 = 100. An item that is only on the new
        // receipts, here for 1.00, is not reported by this check.
        QVERIFY(itemCheck({line("租金", "1", "100", "100.00", "01")}, set).isEmpty());
        // Now 60 + 40.01 misses the old 100 by 0.01. Only the packed lines are replaced and the
        // receipt's amount is left alone, so the refusal must come from the lines.
        set.edit(2).lines = packLines({line("租金", "1", "40.01", "40.01", "01")});
        QCOMPARE(itemCheck({line("租金", "1", "100", "100.00", "01")}, set), S("租金 的新票据金额合计与原票据的金额不符，请核对!"));
    }

    // Blanks are skipped, even between digits, so " 1 0.5 " reads as 10.5. Reading stops at the
    // first character that cannot belong to a number, and text without a leading number counts as
    // 0.
    void leadingNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "12.50"
                               << "12.50";
        QTest::newRow("unit after") << S("12.5元") << "12.50";
        QTest::newRow("blanks") << " 1 0.5 "
                                << "10.50";
        QTest::newRow("letters") << "abc"
                                 << "0.00";
        QTest::newRow("negative") << "-5.66"
                                  << "-5.66";
        QTest::newRow("empty") << ""
                               << "0.00";
    }
    void leadingNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        QCOMPARE(leadingNumber(text).toString(2), value);
    }
};

// This main creates no GUI application, so a test that needs a widget cannot be added here.
QTEST_GUILESS_MAIN(TestExchangeRules)
#include "tst_exchangerules.moc"
