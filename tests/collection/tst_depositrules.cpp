// The deposit screen's plain rules: receipt lines kept in step with ticks and
// unticks under the receipt kind's line limit, the account groups of a refund, the
// chain of contracts a contract renews, and shown totals compared by value.
#include <QtTest>

#include "collection/depositrules.h"

namespace deposits = collection::deposits;
using namespace deposits;

namespace {

// Decodes the literal as UTF-8, so the Chinese item names and messages compare correctly as long
// as this source is saved as UTF-8.
QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// The listed rows the operations tick: three deposits of one item and amount, then
// rows that each open a line of their own.
QList<SourceRow> fixture()
{
    // The item gets two trailing spaces, so a padded name has to work as input. Account and item
    // code are the same on every row, which leaves item and amount as what sets one line apart
    // from another.
    auto row = [](int id, const char* item, const char* month, int amount) {
        SourceRow r;
        r.id = id;
        r.item = S(item) + S("  ");
        r.month = S(month);
        r.amount = Decimal(amount);
        r.account = S("2241");
        r.itemCode = S("05");
        return r;
    };
    // Ids run from 1 in list order, and the operations pick rows by position, so a new row belongs
    // at the end. Row 5 shares its item with row 1 but not its amount; rows 6 and 7 share an
    // amount but not an item.
    return {row(1, "押金", "202401", 1000),     row(2, "押金", "202402", 1000), row(3, "押金", "202403", 1000),
            row(4, "装修押金", "202401", 3000), row(5, "押金", "202401", 2000), row(6, "水费押金", "202401", 500),
            row(7, "电费押金", "202401", 500)};
}

// Flattens the lines to item|months|quantity|amount joined by semicolons, so one string comparison
// covers count, order and content. No lines gives an empty string. Trimming the item drops the
// fixture's padding, so these tests don't show whether a line keeps it.
QString linesText(const ReceiptLines& l)
{
    QStringList out;
    for (const receipts::ReceiptLine& x : l.lines())
        out << QStringLiteral("%1|%2|%3|%4").arg(x.项目.trimmed(), x.摘要, quantityText(x.数量), amountText(x.金额));
    return out.join(QLatin1Char(';'));
}

} // namespace

// QtTest runs each private slot as a test. Where a slot with the same name plus _data exists, it
// runs first and the test is then called once per row, so the column names and types there must
// match the QFETCH calls.
class TestDepositRules : public QObject {
    Q_OBJECT

private slots:
    void lines_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("noPrint");
        QTest::addColumn<QStringList>("ops"); // "+n" ticks row n, "-n" unticks it
        QTest::addColumn<QString>("expected");
        // A refusal of an earlier operation is overwritten and would show only through the
        // resulting lines.
        QTest::addColumn<QString>("refusal"); // of the last operation
        // The kind travels as an int, so the column needs no metatype for the enum; lines() casts
        // it back.
        const int tax = int(ReceiptKind::TaxInvoice), receipt = int(ReceiptKind::Receipt);
        QTest::newRow("same item and amount") << receipt << false << QStringList{S("+1"), S("+2")} << S("押金|202401,202402|2|2000.00")
                                              << QString();
        QTest::newRow("untick the first") << receipt << false << QStringList{S("+1"), S("+2"), S("-1")} << S("押金|202402|1|1000.00")
                                          << QString();
        QTest::newRow("month removed at the start")
            << receipt << false << QStringList{S("+1"), S("+2"), S("+3"), S("-1")} << S("押金|202402,202403|2|2000.00") << QString();
        QTest::newRow("month removed in the middle")
            << receipt << false << QStringList{S("+1"), S("+2"), S("+3"), S("-2")} << S("押金|202401,202403|2|2000.00") << QString();
        QTest::newRow("month removed at the end")
            << receipt << false << QStringList{S("+1"), S("+2"), S("+3"), S("-3")} << S("押金|202401,202402|2|2000.00") << QString();
        // Taking the last month off a line removes the line itself instead of leaving one with
        // quantity 0.
        QTest::newRow("month removed alone: line goes") << receipt << false << QStringList{S("+1"), S("-1")} << QString() << QString();
        QTest::newRow("other amount, other line")
            << receipt << false << QStringList{S("+1"), S("+5")} << S("押金|202401|1|1000.00;押金|202401|1|2000.00") << QString();
        // Rows 1, 4 and 5 fill the three lines a tax invoice may hold. Row 6 would need a fourth,
        // so the tick returns the message and the three lines stay as they were.
        QTest::newRow("tax invoice: fourth line refused")
            << tax << false << QStringList{S("+1"), S("+4"), S("+5"), S("+6")}
            << S("押金|202401|1|1000.00;装修押金|202401|1|3000.00;押金|202401|1|2000.00") << S("税控发票只能输入3个收费项目");
        // The limit counts lines, not ticks: row 2 is the fourth tick but joins row 1's line,
        // making it 2 x 1000 = 2000.00.
        QTest::newRow("tax invoice: joining a line passes")
            << tax << false << QStringList{S("+1"), S("+4"), S("+5"), S("+2")}
            << S("押金|202401,202402|2|2000.00;装修押金|202401|1|3000.00;押金|202401|1|2000.00") << QString();
        QTest::newRow("receipt: fifth line refused")
            << receipt << false << QStringList{S("+1"), S("+4"), S("+5"), S("+6"), S("+7")}
            << S("押金|202401|1|1000.00;装修押金|202401|1|3000.00;押金|202401|1|2000.00;水费押金|202401|1|500.00")
            << S("只能输入4个收费项目");
        // With noPrint set, even the tax invoice kind takes five lines, past both limits.
        QTest::newRow("no print: no limit")
            << tax << true << QStringList{S("+1"), S("+4"), S("+5"), S("+6"), S("+7")}
            << S("押金|202401|1|1000.00;装修押金|202401|1|3000.00;押金|202401|1|2000.00;水费押金|202401|1|500.00;电费押金|202401|1|500.00")
            << QString();
    }
    void lines()
    {
        QFETCH(int, kind);
        QFETCH(bool, noPrint);
        QFETCH(QStringList, ops);
        QFETCH(QString, expected);
        QFETCH(QString, refusal);
        const QList<SourceRow> rows = fixture();
        ReceiptLines l;
        QString last;
        // "+4" becomes index 3 and a tick; any other sign is an untick. All operations of a case
        // act on the same ReceiptLines, so their order matters.
        for (const QString& op : ops)
            last = l.apply(rows[op.mid(1).toInt() - 1], op.startsWith(QLatin1Char('+')), ReceiptKind(kind), noPrint);
        QCOMPARE(linesText(l), expected);
        QCOMPARE(last, refusal);
        // The total must agree with the lines after unticks and refusals too. In the refused tax
        // invoice case it is 1000 + 3000 + 2000 = 6000, without the 500 of the refused row.
        Decimal sum;
        for (const receipts::ReceiptLine& x : l.lines()) sum += x.金额;
        QCOMPARE(l.total(), sum);
    }

    void removeMonth_data()
    {
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("found");
        QTest::newRow("start") << S("202401,202402,202403") << S("202401") << S("202402,202403") << true;
        QTest::newRow("middle") << S("202401,202402,202403") << S("202402") << S("202401,202403") << true;
        QTest::newRow("end") << S("202401,202402,202403") << S("202403") << S("202401,202402") << true;
        // An emptied summary is still a success and differs from the next case, where the month
        // isn't there and no value comes back.
        QTest::newRow("alone") << S("202401") << S("202401") << QString() << true;
        QTest::newRow("missing") << S("202401") << S("202402") << QString() << false;
    }
    void removeMonth()
    {
        QFETCH(QString, summary);
        QFETCH(QString, month);
        QFETCH(QString, expected);
        QFETCH(bool, found);
        // The namespace is needed because the slot of the same name hides the free function inside
        // this class.
        const std::optional<QString> r = deposits::removeMonth(summary, month);
        QCOMPARE(r.has_value(), found);
        // QCOMPARE leaves the function on failure, so the value is read only when there is one.
        if (found) QCOMPARE(*r, expected);
    }

    // An untick whose month is not on its line is refused and changes nothing.
    void untickOfUnknownMonthChangesNothing()
    {
        QList<SourceRow> rows = fixture();
        ReceiptLines l;
        QVERIFY(l.apply(rows[0], true, ReceiptKind::Receipt, false).isEmpty());
        // Row 2 has the item and amount of the line row 1 opened, so the month alone makes this
        // untick fail.
        SourceRow other = rows[1];
        other.month = S("209912");
        QVERIFY(!l.apply(other, false, ReceiptKind::Receipt, false).isEmpty());
        QCOMPARE(linesText(l), S("押金|202401|1|1000.00"));
    }

    void groups_data()
    {
        QTest::addColumn<QStringList>("accounts");
        QTest::addColumn<QString>("expected");
        QTest::newRow("A,A,B") << QStringList{S("A"), S("A"), S("B")} << S("A 项A 202401,202402 300.00;B 项B 202403 300.00");
        // Rows of one account are merged even when another stands between them: A gets 100 + 300 =
        // 400. Groups keep the order in which their accounts first appear.
        QTest::newRow("A,B,A") << QStringList{S("A"), S("B"), S("A")} << S("A 项A 202401,202403 400.00;B 项B 202402 200.00");
        QTest::newRow("A,A,B,C") << QStringList{S("A"), S("A"), S("B"), S("C")}
                                 << S("A 项A 202401,202402 300.00;B 项B 202403 300.00;C 项C 202404 400.00");
    }
    void groups()
    {
        QFETCH(QStringList, accounts);
        QFETCH(QString, expected);
        QList<RefundRow> rows;
        // Row i gets month i + 1 and amount 100 * (i + 1), so a wrong grouping shows in both the
        // months and the sum.
        for (int i = 0; i < accounts.size(); ++i)
            rows << RefundRow{i + 1,
                              S("项") + accounts[i],
                              accounts[i],
                              QStringLiteral("2024%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                              Decimal(100 * (i + 1)),
                              true,
                              false};
        QStringList out;
        for (const AccountGroup& g : accountGroups(rows))
            out << QStringLiteral("%1 %2 %3 %4").arg(g.account, g.item, g.months, amountText(g.amount));
        QCOMPARE(out.join(QLatin1Char(';')), expected);
        // The summary is the months, a space and the item. The fixed item means every case must
        // start with account A, and first() needs at least one group.
        QCOMPARE(accountGroups(rows).first().summary(), accountGroups(rows).first().months + S(" 项A"));
    }

    void renewalChains_data()
    {
        QTest::addColumn<QStringList>("links"); // "contract>predecessor"; a contract without ">" has none
        QTest::addColumn<QString>("expected");
        QTest::newRow("two links") << QStringList{S("C3>C2"), S("C2>C1"), S("C1")} << S("C2,C1");
        // C0 has no entry of its own but is still listed, because C2 names it; the chain ends
        // there.
        QTest::newRow("missing predecessor") << QStringList{S("C3>C2"), S("C2>C0")} << S("C2,C0");
        // C1 leads back to the starting contract, so the walk must stop without listing C3 or
        // looping forever.
        QTest::newRow("cycle") << QStringList{S("C3>C2"), S("C2>C1"), S("C1>C3")} << S("C2,C1");
        QTest::newRow("renews itself") << QStringList{S("C3>C3")} << QString();
        QTest::newRow("first contract") << QStringList{S("C3")} << QString();
    }
    void renewalChains()
    {
        QFETCH(QStringList, links);
        QFETCH(QString, expected);
        QHash<QString, QString> before;
        // A link without ">" stores an empty predecessor, which keeps a known first contract
        // distinct from an unknown one.
        for (const QString& l : links) before.insert(l.section(QLatin1Char('>'), 0, 0), l.section(QLatin1Char('>'), 1));
        // The lookup has two ways to end a chain: no value for an unknown contract, and an empty
        // string for one that renews nothing.
        const QStringList chain = renewalChain(S("C3"), [&](const QString& no) -> std::optional<QString> {
            if (!before.contains(no)) return std::nullopt;
            return before.value(no);
        });
        QCOMPARE(chain.join(QLatin1Char(',')), expected);
    }

    void totals_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("120.00 against 120") << S("120.00") << S("120") << true;
        QTest::newRow("0.01 off") << S("120.01") << S("120") << false;
        // An empty field counts as zero, so it matches "0.00" although the texts differ.
        QTest::newRow("empty is 0") << QString() << S("0.00") << true;
    }
    void totals()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(sameAmount(a, b), same);
    }

    void payer()
    {
        // The code before the space is dropped and the name kept; text without a code comes back
        // whole.
        QCOMPARE(payerOf(S("KH-000002 蓝湾服饰贸易有限公司")), S("蓝湾服饰贸易有限公司"));
        QCOMPARE(payerOf(S("蓝湾服饰")), S("蓝湾服饰"));
    }
};

// Runs the tests under QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDepositRules)
#include "tst_depositrules.moc"
