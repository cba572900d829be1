// The plain rules of fit-out registration: the composed address, the required
// fields, the checks before a fee save, the print groups and the refund amount.
#include <QtTest/QtTest>

#include "common/text.h"
#include "fitout/fitoutrules.h"

using namespace fitout;

namespace {
// Builds an unsaved row with quantity 1 and the unit price equal to the amount, so quantity times
// price agrees with the amount until a test changes one of them. A test that overrides only the
// amount may therefore run into the product check instead of the rule it is after.
FeeRow newRow(const char* item, const char* amount, const char* type = "SJ 收据", bool ticked = false, bool tax = false,
              const char* number = "")
{
    FeeRow r;
    r.item = S(item);
    r.amount = S(amount);
    r.quantity = S("1");
    r.unitPrice = S(amount);
    r.typeText = S(type);
    r.ticked = ticked;
    r.taxControl = tax;
    r.number = S(number);
    return r;
}
// Flattens the groups into one string, so a single comparison covers group order, the split into
// sheets and the row indexes. "SJ 收据:0,1,2|3" is one group with two sheets, rows 0 to 2 on the
// first and row 3 on the second. A tax-control group prints 税控 instead of its type text because it
// can hold rows of several types. No groups give an empty string.
QString groupsText(const QList<PrintGroup>& groups)
{
    QStringList out;
    for (const PrintGroup& g : groups) {
        QStringList sheets;
        for (const QList<int>& s : g.sheets) {
            QStringList rows;
            for (int i : s) rows << QString::number(i);
            sheets << rows.join(QLatin1Char(','));
        }
        out << (g.taxControl ? S("税控") : g.typeText) + QLatin1Char(':') + sheets.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char(' '));
}
} // namespace

// The slots share no state: each builds its own rows and calls the rule functions directly. QtTest
// runs a slot once per row of the _data slot with the same name, and a QFETCH type must match the
// type its column was added with.
class TestFitOutRules : public QObject {
    Q_OBJECT
private slots:
    void address_data()
    {
        // One character per unit, in the order of the list built in address(): "101" ticks the
        // first and third units, which leaves one room in each building's bracket.
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two buildings") << S("111") << S("[1号楼 101、102] [2号楼 201]");
        QTest::newRow("none ticked") << S("000") << QString();
        QTest::newRow("one of each") << S("101") << S("[1号楼 101] [2号楼 201]");
        QTest::newRow("last only") << S("001") << S("[2号楼 201]");
    }
    void address()
    {
        QFETCH(QString, ticks);
        QFETCH(QString, expected);
        QList<PartyUnit> units{{1, S("1号楼"), S("101"), false}, {2, S("1号楼"), S("102"), false}, {3, S("2号楼"), S("201"), false}};
        // Reads one character for every unit, so a ticks string must be at least as long as the
        // unit list.
        for (int i = 0; i < units.size(); ++i) units[i].ticked = ticks.at(i) == QLatin1Char('1');
        QCOMPARE(composeAddress(units), expected);
    }

    void requiredFields_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("message");
        // With everything empty the phone is reported, which fixes it as the first field checked.
        QTest::newRow("all empty") << QStringList{"", "", "", "", ""} << S("请输入业主的联系方式");
        // A single blank satisfies the text fields here, unlike a fee's item, where blanks are
        // refused. The start day still has to be a real date.
        QTest::newRow("blanks count as filled") << QStringList{" ", "2024-05-01", " ", " ", " "} << QString();
        QTest::newRow("no start") << QStringList{"1", "", "", "", ""} << S("请输入开工日期");
        QTest::newRow("no manager phone") << QStringList{"1", "2024-05-01", "c", "m", ""} << S("请输入装修负责人的联系电话");
        // All five fields are filled, so only the date check can refuse this row.
        QTest::newRow("start no date") << QStringList{"1", "明天", "c", "m", "2"} << S("开工日期不是有效的日期，请核对");
    }
    void requiredFields()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, message);
        QCOMPARE(formRefusal({fields[0], fields[1], fields[2], fields[3], fields[4]}), message);
    }

    void feeChecks_data()
    {
        // The expected texts name 第2行 because the tested row stands behind a saved one. The
        // message counts rows from 1, while FeeRefusal::row counts from 0 and is expected to be 1.
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("complete") << S("2") << S("10") << S("押金") << S("0001") << QString();
        QTest::newRow("empty quantity reads 0") << S("") << S("10") << S("押金") << S("0001") << QString();
        QTest::newRow("no item") << S("2") << S("10") << S("") << S("0001") << S("第2行数据不完整，请核对");
        QTest::newRow("item of blanks") << S("2") << S("10") << S("   ") << S("0001") << S("第2行数据不完整，请核对");
        QTest::newRow("no amount") << S("2") << S("") << S("押金") << S("0001") << S("第2行数据不完整，请核对");
        QTest::newRow("amount no number") << S("2") << S("十元") << S("押金") << S("0001") << S("第2行数据不完整，请核对");
        QTest::newRow("quantity no number") << S("x") << S("10") << S("押金") << S("0001") << S("第2行数据不完整，请核对");
        QTest::newRow("no sheet") << S("2") << S("10") << S("押金") << S("") << S("请输入票据编号");
    }
    void feeChecks()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QFETCH(QString, item);
        QFETCH(QString, number);
        QFETCH(QString, message);
        // Its amount "abc" would be refused as row 1 if it were checked, so every case here also
        // proves the skip.
        FeeRow saved = newRow("旧", "abc"); // a saved row is never checked again
        saved.id = 7;
        // The unit price stays empty, which is why quantity 2 with amount 10 passes without a
        // product check. The row is unticked, so it does need a sheet number.
        FeeRow r = newRow("", "", "SJ 收据", false, false, "");
        r.item = item;
        r.amount = amount;
        r.quantity = quantity;
        r.number = number;
        const FeeRefusal f = feeRefusal({saved, r});
        QCOMPARE(f.message, message);
        if (!message.isEmpty()) QCOMPARE(f.row, 1);
        // The screen opens the row's item cell for its data, not for a missing sheet number.
        const FeeRefusal::Kind kind = message.isEmpty()                    ? FeeRefusal::Kind::None
                                      : message == S("请输入票据编号") ? FeeRefusal::Kind::SheetNumber
                                                                           : FeeRefusal::Kind::RowData;
        QCOMPARE(f.kind, kind);
    }

    // Money no receipt should carry is refused on the row that holds it.
    void feeMoney_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::newRow("deposit -500") << S("") << S("") << S("-500") << S("第1行数量、单价和金额不能小于零，请核对");
        // -1 times 100 equals the amount of -100, so only the sign check can refuse this row.
        QTest::newRow("quantity -1") << S("-1") << S("100") << S("-100") << S("第1行数量、单价和金额不能小于零，请核对");
        // The product, -100, also differs from the amount; the expected message shows that the
        // sign is checked first.
        QTest::newRow("price -100") << S("1") << S("-100") << S("100") << S("第1行数量、单价和金额不能小于零，请核对");
        QTest::newRow("deposit 100.005") << S("") << S("") << S("100.005") << S("第1行金额最多两位小数，请核对");
        QTest::newRow("2 at 100 for 50") << S("2") << S("100") << S("50") << S("第1行金额不等于数量乘单价（200.00），请核对");
        QTest::newRow("2 at 100 for 200") << S("2") << S("100") << S("200.00") << QString();
        // 3 times 33.333 is 99.999, which matches 100.00 once rounded to cents.
        QTest::newRow("3 at 33.333 for 100.00") << S("3") << S("33.333") << S("100.00") << QString();
        // The product is compared only when both quantity and price are given and not zero; here
        // the price is empty, in the next row the quantity is 0.
        QTest::newRow("quantity alone") << S("2") << S("") << S("50") << QString();
        QTest::newRow("price alone") << S("0") << S("100") << S("50") << QString();
        QTest::newRow("zero amount") << S("") << S("") << S("0") << QString();
    }
    void feeMoney()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        // Ticked, so the empty sheet number is no reason for refusal and only the money rules
        // decide.
        FeeRow r = newRow("押金", "", "SJ 收据", true);
        r.quantity = quantity;
        r.unitPrice = price;
        r.amount = amount;
        FeeRow saved = newRow("旧", "-5"); // a saved row is never checked again
        saved.id = 7;
        const FeeRefusal f = feeRefusal({r, saved});
        QCOMPARE(f.message, message);
        if (!message.isEmpty()) QCOMPARE(f.row, 0);
        QCOMPARE(f.kind, message.isEmpty() ? FeeRefusal::Kind::None : FeeRefusal::Kind::RowData);
    }

    void ticketRowNeedsNoSheet()
    {
        QVERIFY(feeRefusal({newRow("押金", "10", "SJ 收据", true)}).ok());
        // An untouched last row is left out, while one filled field, here the amount, is enough to
        // bring it in.
        QVERIFY(!lastRowTakesPart(FeeRow()));
        FeeRow onlyAmount;
        onlyAmount.amount = S("5");
        QVERIFY(lastRowTakesPart(onlyAmount));
    }

    void groups_data()
    {
        QTest::addColumn<QList<FeeRow>>("rows");
        QTest::addColumn<QString>("expected");
        // A sheet takes three rows, so the fourth starts a second sheet in the same group.
        QTest::newRow("four of one type") << QList<FeeRow>{newRow("a", "1", "SJ 收据", true), newRow("b", "1", "SJ 收据", true),
                                                           newRow("c", "1", "SJ 收据", true), newRow("d", "1", "SJ 收据", true)}
                                          << S("SJ 收据:0,1,2|3");
        // Tax-control rows merge whatever their type and come first, although the plain row 0
        // precedes them in the list.
        QTest::newRow("two tax-control types share a group")
            << QList<FeeRow>{newRow("a", "1", "SJ 收据", true), newRow("b", "1", "SKP 税控", true, true), newRow("c", "1", "ZP 普票", true, true)}
            << S("税控:1,2 SJ 收据:0");
        // Groups follow the first appearance of their type, not the alphabet, and row 2 joins row
        // 0 across the row between them.
        QTest::newRow("A then B") << QList<FeeRow>{newRow("a", "1", "B 乙", true), newRow("b", "1", "A 甲", true), newRow("c", "1", "B 乙", true)}
                                  << S("B 乙:0,2 A 甲:1");
        // Row 0 drops out for being unticked, row 1 for having an id although it is ticked.
        QTest::newRow("unticked and saved rows left out")
            << QList<FeeRow>{newRow("a", "1", "SJ 收据", false, false, "1"), [] {
                                 FeeRow r = newRow("b", "1", "SJ 收据", true);
                                 r.id = 3;
                                 return r;
                             }()}
            << QString();
    }
    void groups()
    {
        QFETCH(QList<FeeRow>, rows);
        QFETCH(QString, expected);
        QCOMPARE(groupsText(printGroups(rows)), expected);
    }

    void formNumbers_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("shown");
        // Trailing zeros are dropped, and text that is no number comes back unchanged.
        QTest::newRow("whole amount") << S("800.00") << S("800");
        QTest::newRow("cents kept") << S("12.50") << S("12.5");
        QTest::newRow("as typed") << S("3") << S("3");
        QTest::newRow("blank") << QString() << QString();
        QTest::newRow("no number") << S("十元") << S("十元");
    }
    void formNumbers()
    {
        QFETCH(QString, cell);
        QFETCH(QString, shown);
        QCOMPARE(formNumber(cell), shown);
    }

    void refundAmount_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::newRow("equal") << S("100.00") << QString();
        QTest::newRow("less") << S("40") << QString();
        QTest::newRow("a cent above") << S("100.01") << S("所退金额不能大于收款金额，请核对");
        QTest::newRow("zero") << S("0") << S("退款金额应是大于零的数字，请核对");
        QTest::newRow("negative") << S("-1") << S("退款金额应是大于零的数字，请核对");
        QTest::newRow("text") << S("abc") << S("退款金额应是大于零的数字，请核对");
        QTest::newRow("empty") << S("") << S("退款金额应是大于零的数字，请核对");
        // A refund may have three decimals, whereas a fee amount of 100.005 is refused.
        QTest::newRow("three places, kept as typed") << S("99.005") << QString();
        // 10.00001 is positive and below the fee, so only the limit of four decimals can refuse
        // it.
        QTest::newRow("more places than the column keeps")
            << S("10.00001") << S("退款金额超出可以保存的范围：整数部分最多11位，小数最多4位！");
    }
    void refundAmount()
    {
        QFETCH(QString, amount);
        QFETCH(QString, message);
        // The fee is fixed at 100, so "equal" and "a cent above" test both sides of that limit. An
        // empty result means the amount is accepted.
        QCOMPARE(refundRefusal(amount, Decimal::fromText(S("100"))), message);
    }
};

QTEST_MAIN(TestFitOutRules)
#include "tst_fitoutrules.moc"
