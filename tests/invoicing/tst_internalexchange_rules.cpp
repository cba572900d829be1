/*
 * Checks the rules for exchanging internal receipts for a tax invoice, calling plain functions
 * with hand-built data and no window or database. Small builders make mapping rows and stored
 * receipt lines; a FeeItemTaxTable is filled from the first, then addToInvoice folds the second
 * into a list that later calls keep extending. The same table drives the negative lines of a red
 * sheet. The remaining checks feed a search or exchange request to a refusal function and compare
 * its message, an empty one meaning that nothing stands in the way.
 */
#include <QtTest/QtTest>

#include "invoicing/internalexchange.h"
#include "exchange/taxmapping.h"

using namespace invoicing::internalexchange;

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

Decimal D(const char* t)
{
    return Decimal::fromText(S(t));
}

// The code doubles as the name. Passing "" for account and goods builds an item that has a rate
// but counts as unmapped.
collection::FeeItemTax item(const char* code, const char* percent, const char* account = "222101", const char* goods = "30405")
{
    collection::FeeItemTax t;
    t.code = S(code);
    t.name = S(code);
    t.ratePercent = D(percent);
    t.taxAccount = S(account);
    t.goodsCode = S(goods);
    // The goods name follows the goods code, so an item built without a code has no name either.
    t.goodsName = S(goods).isEmpty() ? QString() : S("服务费");
    return t;
}

StoredLine line(const char* itemName, const char* code, const char* summary, const char* quantity, const char* price, const char* amount)
{
    StoredLine l;
    l.item = S(itemName);
    l.feeItem = S(code);
    l.summary = S(summary);
    // A null quantity leaves the field as StoredLine initialises it, which differs from passing
    // "0"; redLinesAtTheCurrentMapping relies on it.
    if (quantity) l.quantity = D(quantity);
    l.unitPrice = D(price);
    l.amount = D(amount);
    // No mapping here has a rate of 99 %, so a result that took the stored rate would fail the
    // comparisons with 0.06.
    l.rate = D("0.99"); // what the receipt once stored; never used
    return l;
}

} // namespace

class TestInternalExchangeRules : public QObject {
    Q_OBJECT

private slots:
    // Lines of one item at one unit price (to the cent) merge, summaries joined and
    // quantity and amount summed; the tax comes from the merged amount.
    void mergesByItemAndPrice_data()
    {
        QTest::addColumn<QString>("secondPrice");
        QTest::addColumn<int>("lines");
        QTest::addRow("same price") << S("2.50") << 1;
        QTest::addRow("another price") << S("2.55") << 2;
        // 2.499 rounds to 2.50 and joins the first line, while 2.55 above differs by five cents
        // and stays apart.
        QTest::addRow("same to the cent") << S("2.499") << 1;
    }
    void mergesByItemAndPrice()
    {
        QFETCH(QString, secondPrice);
        QFETCH(int, lines);
        exchange::FeeItemTaxTable taxes;
        taxes.setRows({item("04", "9")});
        QList<InvoiceLine> out;
        QVERIFY(addToInvoice(out, {line("水费", "04", "202401", "100", "2.50", "250.00")}, taxes).isEmpty());
        StoredLine second = line("水费", "04", "202402", "120", "2.50", "300.00");
        // Just the price changes; the amount stays 300.00 although 120 x 2.499 is 299.88. The
        // expected total of 550 therefore shows that stored amounts are added, not worked out
        // again from the price.
        second.unitPrice = Decimal::fromText(secondPrice);
        QVERIFY(addToInvoice(out, {second}, taxes).isEmpty());
        QCOMPARE(out.size(), lines);
        if (lines == 1) {
            const QStringList c = out.first().cells(1);
            QCOMPARE(c.at(2), S("202401 202402"));
            QCOMPARE(c.at(4), S("220"));
            QCOMPARE(c.at(6), S("550"));
            QCOMPARE(c.at(8), S("45.41")); // 550 x 0.09 / 1.09
            QCOMPARE(amountOf(out).toString(2), S("550.00"));
        }
    }

    void mapsEachLine()
    {
        exchange::FeeItemTaxTable taxes;
        // Item 05 has a rate but neither tax account nor goods code: a rate alone does not make a
        // line mapped.
        taxes.setRows({item("02", "6"), item("05", "6", "", ""), item("03", "13")});
        QList<InvoiceLine> out;
        QVERIFY(addToInvoice(out, {line("物业管理费", "02", "202401", "1", "106.00", "106.00")}, taxes).isEmpty());
        // The percentage 6 becomes the fraction 0.06, and the amount includes the tax: 106.00 x
        // 0.06 / 1.06 = 6.00.
        QCOMPARE(out.first().rate.toString(2), S("0.06"));
        QCOMPARE(out.first().tax.toString(2), S("6.00"));
        QCOMPARE(out.first().goodsCode, S("30405"));
        QVERIFY(allMapped(out));

        // Three lines, the middle one unmapped: its message, every line kept.
        const QString msg = addToInvoice(out,
                                         {line("电费", "03", "202401", "1", "113.00", "113.00"), line("停车费", "05", "", "1", "10", "10"),
                                          line("物业管理费", "02", "202402", "1", "106.00", "106.00")},
                                         taxes);
        QCOMPARE(msg, S("未设置停车费05对应增值税税率或对应开票项目等信息，暂时不能换票"));
        // One line was there before the call. 03 and 05 add two, and the second 02 line merges
        // into the first at 106.00, so four stored lines give three.
        QCOMPARE(out.size(), 3);
        QVERIFY(!allMapped(out));

        // A retired item after a mapped one takes none of its codes; a later good
        // add leaves the set unmapped.
        QList<InvoiceLine> retired;
        // Code 99 has no row in the table. Its line must come out with blank fields, not with
        // those looked up for 03 just before it.
        addToInvoice(retired, {line("电费", "03", "", "1", "113", "113"), line("旧项目", "99", "", "1", "5", "5")}, taxes);
        QCOMPARE(retired.at(1).taxAccount, QString());
        QCOMPARE(retired.at(1).goodsCode, QString());
        QCOMPARE(retired.at(1).goodsName, QString());
        // The returned message covers just the lines of this call, so it is empty here, while
        // allMapped looks at the whole list and still finds the line of 99.
        QVERIFY(addToInvoice(retired, {line("电费", "03", "", "1", "113", "113")}, taxes).isEmpty());
        QVERIFY(!allMapped(retired));
    }

    void redLinesAtTheCurrentMapping()
    {
        exchange::FeeItemTaxTable taxes;
        taxes.setRows({item("02", "6")});
        const QList<receipts::ReceiptLine> red = redLinesOf(
            {line("物业管理费", "02", "202401", "1", "106.00", "106.00"), line("物业管理费", "02", "", nullptr, "53", "53")}, taxes);
        // The quantity stays positive and the sign sits on price, amount and tax: 1 x -106.00, of
        // which -106.00 x 0.06 / 1.06 = -6.00 is tax.
        QCOMPARE(red.at(0).数量.toPlainString(), S("1"));
        QCOMPARE(red.at(0).单价.toString(2), S("-106.00"));
        QCOMPARE(red.at(0).金额.toString(2), S("-106.00"));
        QCOMPARE(red.at(0).税率.toString(2), S("0.06"));
        QCOMPARE(red.at(0).税额.toString(2), S("-6.00"));
        QCOMPARE(red.at(1).数量.toPlainString(), S("1")); // no quantity counts 1
    }

    void redMark_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDate>("issued");
        QTest::addColumn<bool>("red");
        const QDate today(2024, 4, 30);
        // The dates of 31 March and 1 April lie on either side of the month boundary before the
        // reference day, 30 April 2024. Receipts and layouts stay unmarked however old they are.
        QTest::addRow("invoice of March") << int(exchange::KindInvoice) << QDate(2024, 3, 31) << true;
        QTest::addRow("invoice of April") << int(exchange::KindInvoice) << QDate(2024, 4, 1) << false;
        QTest::addRow("receipt of March") << int(exchange::KindReceipt) << QDate(2024, 3, 31) << false;
        QTest::addRow("layout of last year") << int(exchange::KindLayout) << QDate(2023, 12, 1) << false;
        Q_UNUSED(today);
    }
    void redMark()
    {
        QFETCH(int, kind);
        QFETCH(QDate, issued);
        QFETCH(bool, red);
        // The reference day is passed in, so the result does not depend on the day the test runs.
        QCOMPARE(redByDefault(kind, issued, QDate(2024, 4, 30)), red);
    }

    void searchRefusals_data()
    {
        // The option travels through the table as an int and is cast back to PayerOption in the
        // test. An empty message means the search may run.
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addRow("none") << int(PayerOption::None) << QString() << QString() << QString();
        QTest::addRow("payer empty") << int(PayerOption::Payer) << QString() << QString() << S("请输入付款人");
        QTest::addRow("no contract") << int(PayerOption::Contract) << QString() << QString() << S("请选择客户");
        QTest::addRow("plate empty") << int(PayerOption::Car) << S("按车牌号") << QString() << S("请输入车牌");
        QTest::addRow("owner empty") << int(PayerOption::Car) << S("按车主姓名") << QString() << S("请输入车主姓名");
        // A typed plate does not help while no mode is chosen: the missing mode is what gets
        // reported.
        QTest::addRow("no mode") << int(PayerOption::Car) << QString() << S("浙A") << S("请确定检索方式");
        QTest::addRow("space empty") << int(PayerOption::Space) << QString() << QString() << S("请输入车位产权人姓名");
        QTest::addRow("space typed") << int(PayerOption::Space) << QString() << S("王") << QString();
    }
    void searchRefusals()
    {
        QFETCH(int, option);
        QFETCH(QString, mode);
        QFETCH(QString, text);
        QFETCH(QString, message);
        SearchRequest r;
        r.option = PayerOption(option);
        r.carMode = mode;
        r.text = text;
        QCOMPARE(searchRefusal(r), message);
    }

    // The missing red number names the row's receipt; a red sheet equal to the new one is refused.
    void confirmationChecks()
    {
        ExchangeRequest r;
        r.noPrint = true;
        r.type = exchange::TypeEntry{S("ZP 增值税普通发票"), S("ZP"), exchange::KindInvoice};
        r.book = S("A01");
        r.number = S("00000015");
        ListedReceipt row;
        row.key.book = S("RK0001");
        row.key.number = S("00000007");
        row.red = true;
        r.rows << row;
        // The row is marked red but has no red book or number yet. The refusal carries the row's
        // index counted from 0.
        Refusal f = confirmRefusal(r);
        QVERIFY(f.stop);
        QCOMPARE(f.row, 0);
        QVERIFY2(f.message.startsWith(S("请输入对应的退票负票号码")) && f.message.contains(S("RK0001")) &&
                     f.message.contains(S("00000007")),
                 qPrintable(f.message));
        // Book and number both equal the new invoice's here; changing the number alone to 00000016
        // is enough to lift the refusal.
        r.rows[0].redBook = S("A01");
        r.rows[0].redNumber = S("00000015");
        QCOMPARE(confirmRefusal(r).message, S("您所选择的负票与新票据的编号一致，请核对！"));
        r.rows[0].redNumber = S("00000016");
        QVERIFY(!confirmRefusal(r).stop);
        // With the red row in order, the new invoice's own number is still required.
        r.number.clear();
        QCOMPARE(confirmRefusal(r).message, S("请输入新发票的编号"));
    }
};

QTEST_GUILESS_MAIN(TestInternalExchangeRules)
#include "tst_internalexchange_rules.moc"
