// The income voucher's rules without a database: charge-month natures, the credit
// lines of a gathered receipt (each receipt once), the handling fee and where its line
// goes, the attachment list's rows (marks, amounts by the cut-off day, book ranges and
// their count, totals) and which voucher columns the save writes on each sheet.
#include <QtTest/QtTest>

#include "common/dateparse.h"
#include "common/text.h"
#include "vouchers/incomedraft.h"

using namespace vouchers;

namespace {

// The fixed reference day for the tests below, so no result depends on the day they run. Mid-March
// leaves months of the same year on both sides: 202001 lies behind it and 202012 ahead.
const QDate kCutOff(2020, 3, 15);

// Moments are given as days from the cut-off: at(-1, 10) is 14 March 2020, 10:00, and at(0, 16) is
// still the cut-off day, in the afternoon.
QDateTime at(int dayOffset, int hour = 0)
{
    // Keep hour within 0 to 23. QTime is invalid outside that range, and the moment would not be
    // the one the row means.
    return QDateTime(kCutOff.addDays(dayOffset), QTime(hour, 0));
}

// Gives n credit lines with summaries 行1, 行2 and so on, and account codes 60010, 60011 and so on,
// so no two lines are alike. The credits sum to n times amount; n = 0 gives an empty list.
QList<VoucherLine> plainLines(int n, int amount = 100)
{
    QList<VoucherLine> out;
    for (int i = 0; i < n; ++i) out << VoucherLine{S("行%1").arg(i + 1), QStringLiteral("6001%1").arg(i), S("收入"), Decimal(amount), {}};
    return out;
}

// Builds the input for a 刷卡 draft. The fee text does two jobs: empty means a method without a fee,
// while anything else, even "0", means a method with one. The amount flag says whether the figure
// is money or a rate.
IncomeDraftInput feeInput(const QString& fee, bool amount)
{
    IncomeDraftInput in;
    in.cutOff = kCutOff;
    in.methodText = S("刷卡");
    in.methods = {S("刷卡")};
    // Decided by the text and not by its value, so that "0" stays a fee method whose fee is nil.
    // The row "fee box 0" relies on this difference.
    in.feeMethod = !fee.isEmpty();
    in.feeIsAmount = amount;
    in.fee = Decimal::fromText(fee);
    in.feeAccount = QStringLiteral("660301");
    in.feeAccountName = S("手续费");
    return in;
}

// A receipt of 1060.00 with 60.00 tax, issued on the 1st of the cut-off month.
ReceiptFacts receiptFacts(qint64 id, const QString& number = QStringLiteral("000001"))
{
    // Collection, exchange and refund dates and voucher numbers stay unset here, so the receipt
    // starts unpaid and unbooked; each test adds just the events it needs.
    ReceiptFacts r;
    r.id = id;
    r.book = QStringLiteral("B1");
    r.number = number;
    r.issued = QDateTime(QDate(2020, 3, 1), QTime(9, 0));
    r.payer = S("张三");
    r.address = S("A101");
    // The amount includes the tax, so the net income expected throughout is 1060 - 60 = 1000.
    r.amount = Decimal(1060);
    r.tax = Decimal(60);
    r.method = S("现金");
    // Gives the receipt a row of its own in the attachment list. bookRows clears this and sets
    // fixedValue instead, to have sheets gathered into ranges.
    r.listed = true;
    return r;
}

// Flattens lines to "account summary credit" for comparison. The order is kept as delivered, so
// the tests that use it also fix the order of the lines.
QStringList lineTexts(const QList<VoucherLine>& lines)
{
    QStringList out;
    for (const VoucherLine& l : lines) out << QStringLiteral("%1 %2 %3").arg(l.accountCode, l.summary, amountCell(l.credit));
    return out;
}

} // namespace

// Qt Test runs a slot once per row of the slot with the same name plus _data. A QFETCH must
// therefore repeat the column's name and type exactly, or the test aborts at run time.
class TestIncomeRules : public QObject {
    Q_OBJECT

private slots:
    // Within the cut-off's year the month decides: up to and including 202003 is 收当年, later is
    // 预收当年. Outside it the year alone decides, so 201912 is 收历年 though only three months back, and
    // 202101 is 预收明年.
    void natureOfChargeMonth_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("nature");
        QTest::newRow("the cut-off month") << "202003" << S("收当年");
        QTest::newRow("January") << "202001" << S("收当年");
        QTest::newRow("last December") << "201912" << S("收历年");
        QTest::newRow("next month") << "202004" << S("预收当年");
        QTest::newRow("this December") << "202012" << S("预收当年");
        QTest::newRow("next January") << "202101" << S("预收明年");
    }
    void natureOfChargeMonth()
    {
        QFETCH(QString, month);
        QFETCH(QString, nature);
        QCOMPARE(natureOfMonth(month, kCutOff), nature);
    }

    // The list's date text: the day alone at midnight, else with the time of day.
    void dateTextOfList_data()
    {
        // Midnight stands for "no time given", so a moment at exactly 00:00:00 shows its day only.
        // A default QDateTime is invalid and has to give an empty text, not a made-up date.
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("text");
        QTest::newRow("midnight") << QDateTime(QDate(2020, 3, 31), QTime(0, 0)) << "2020-03-31";
        QTest::newRow("morning") << QDateTime(QDate(2020, 3, 1), QTime(9, 5, 7)) << "2020-03-01 09:05:07";
        QTest::newRow("evening") << QDateTime(QDate(2020, 12, 9), QTime(23, 59, 59)) << "2020-12-09 23:59:59";
        QTest::newRow("none") << QDateTime() << "";
    }
    void dateTextOfList()
    {
        QFETCH(QDateTime, when);
        QFETCH(QString, text);
        QCOMPARE(attachmentDateText(when), text);
    }

    // Numbers as spans: "book first-last" texts in order. Runs of one book and one width
    // merge across at most one missing number; other numbers stand alone.
    void numberSpansOfBooks_data()
    {
        QTest::addColumn<QStringList>("numbers"); // "book number"
        QTest::addColumn<QStringList>("spans");
        QTest::newRow("none") << QStringList{} << QStringList{};
        // A lone number is still written as a span, with the same first and last.
        QTest::newRow("one") << QStringList{"B1 000123"} << QStringList{"B1 000123-000123"};
        // Input order and repeats must not matter: 103, 101, 102, 101 become one span, 101 to 103.
        QTest::newRow("run, unsorted and twice")
            << QStringList{"B1 000103", "B1 000101", "B1 000102", "B1 000101"} << QStringList{"B1 000101-000103"};
        // From 101 to 103 only 102 is missing, so the span bridges it. In the next row 102 and 103
        // are both missing before 104, and the numbers stay apart.
        QTest::newRow("one missing between") << QStringList{"B1 000101", "B1 000103"} << QStringList{"B1 000101-000103"};
        QTest::newRow("two missing between") << QStringList{"B1 000101", "B1 000104"}
                                             << QStringList{"B1 000101-000101", "B1 000104-000104"};
        QTest::newRow("two books") << QStringList{"B2 000102", "B1 000101"} << QStringList{"B1 000101-000101", "B2 000102-000102"};
        // "100" sorts before "99": numbers of two widths never share a span.
        QTest::newRow("widths") << QStringList{"B1 98", "B1 99", "B1 100", "B1 101"} << QStringList{"B1 100-101", "B1 98-99"};
        // Only pure digits can form a run. 0012 and 0013 are neighbours, but in text order 0012X
        // falls between them and breaks the run, so they stand alone too.
        QTest::newRow("letters") << QStringList{"B1 A1", "B1 A2", "B1 0012", "B1 0012X", "B1 0013"}
                                 << QStringList{"B1 0012-0012", "B1 0012X-0012X", "B1 0013-0013", "B1 A1-A1", "B1 A2-A2"};
        // These two are consecutive, yet at 19 digits they are not treated as numbers that can be
        // counted on, so each keeps its own span.
        QTest::newRow("too long for a number") << QStringList{"B1 1000000000000000001", "B1 1000000000000000002"}
                                               << QStringList{"B1 1000000000000000001-1000000000000000001",
                                                              "B1 1000000000000000002-1000000000000000002"};
        // An empty number is kept and not dropped: it shows as a bare "-", sorts before "1" and
        // does not join it.
        QTest::newRow("empty number") << QStringList{"B1 ", "B1 1"} << QStringList{"B1 -", "B1 1-1"};
    }
    void numberSpansOfBooks()
    {
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, spans);
        QList<QPair<QString, QString>> in;
        // Splits at the first space: the part before it is the book and the rest is the number.
        // "B1 " thus yields an empty number, which the last row needs.
        for (const QString& n : numbers) in << qMakePair(n.section(QLatin1Char(' '), 0, 0), n.section(QLatin1Char(' '), 1));
        QStringList out;
        for (const NumberSpan& s : numberSpans(in)) out << s.book + QLatin1Char(' ') + s.first + QLatin1Char('-') + s.last;
        QCOMPARE(out, spans);
    }

    // A receipt collected and refunded before the cut-off, neither booked, is gathered
    // once: its income by nature and its reversal by line cancel, and so does its VAT.
    // A receivable without net income counts its whole amount.
    void collectedAndRefundedReceiptNetsToNothing()
    {
        // Both events fall before the cut-off, on 13 and 14 March, and no voucher number is set,
        // so collection and refund enter the same draft.
        IncomeSources s;
        ReceiptFacts r = receiptFacts(1);
        r.collected = at(-2, 10);
        r.refunded = at(-1, 10);
        s.receipts << r;
        s.lines << ReceiptLineFacts{1, true, QStringLiteral("02"), S("物业管理费"), Decimal(1060), Decimal(60), QStringLiteral("510102"),
                                    QStringLiteral("222101")};
        s.receivables << ReceivableFacts{7, 1, QStringLiteral("202003"), Decimal(1000), QStringLiteral("02")};
        // The same receivable, 7, a second time. It has to be recognised by its id; counted twice,
        // the income would be 2000.00 and no longer cancel the reversal of 1000.00.
        s.receivables << ReceivableFacts{7, 1, QStringLiteral("202003"), Decimal(1000), QStringLiteral("02")}; // read twice
        s.accountNames = {{QStringLiteral("510102"), S("物业管理费收入")}, {QStringLiteral("222101"), S("销项税额")}};
        // The key pairs the charge's code with its nature. The account comes from the entry found,
        // and the summary joins nature and name: 收当年 and 物业管理费.
        s.natures.insert({QStringLiteral("02"), S("收当年")}, NatureAccount{QStringLiteral("510102"), S("物业管理费")});
        IncomeDraftInput in = feeInput(QString(), false);
        // receiptFacts pays by 现金 while feeInput sets 刷卡; the methods must name the receipt's own
        // method.
        in.methods = {S("现金")};
        const QList<VoucherLine> lines = incomeLines(s, in);
        // Income is +1000.00 by nature, the reversal -(1060 - 60) = -1000.00. They keep separate
        // lines because their summaries differ. The VAT, 60 less 60, comes to nothing and leaves
        // no line at all.
        QCOMPARE(lineTexts(lines), (QStringList{S("510102 收当年物业管理费 1000.00"), S("510102 物业管理费 -1000.00")}));
        QCOMPARE(VoucherPages(lines).credit(), Decimal());

        // Not refunded: income and VAT stand.
        s.receipts[0].refunded = QDateTime();
        // Without the refund the two credits make up the whole receipt: 60 + 1000 = 1060.
        QCOMPARE(lineTexts(incomeLines(s, in)), (QStringList{S("222101 增值税额 60.00"), S("510102 收当年物业管理费 1000.00")}));
    }

    // A refund reverses each line by its own amount less its tax, once.
    void refundReversesEachLineOnce()
    {
        // The three lines split the receipt's 1060 into 530, 318 and 212, and its 60 of tax into
        // 30, 18 and 12.
        IncomeSources s;
        ReceiptFacts r = receiptFacts(1);
        r.collected = at(-30);
        // With both numbers filled, the collection and its tax count as booked on an earlier
        // voucher. Only the refund is left to draft, so no positive line may appear.
        r.collectionVoucher = r.taxVoucher = QStringLiteral("I202002000001");
        // A refund at 16:00 on the cut-off day itself still belongs to this draft: the day counts,
        // not its midnight.
        r.refunded = at(0, 16);
        s.receipts << r;
        s.lines << ReceiptLineFacts{1, false, QString(), S("租金"), Decimal(530), Decimal(30), QStringLiteral("6001"), QString()}
                << ReceiptLineFacts{1, false, QString(), S("租金"), Decimal(318), Decimal(18), QStringLiteral("6001"), QString()}
                << ReceiptLineFacts{1, false, QString(), S("押金"), Decimal(212), Decimal(12), QStringLiteral("2241"), QString()};
        s.accountNames = {{QStringLiteral("6001"), S("租金收入")}, {QStringLiteral("2241"), S("其他应付款")}};
        IncomeDraftInput in = feeInput(QString(), false);
        in.methods = {S("现金")};
        // Lines with the same account and summary add up: 530 - 30 and 318 - 18 give 500 + 300 =
        // 800 on 6001. On 2241 it is 212 - 12 = 200.
        QCOMPARE(lineTexts(incomeLines(s, in)), (QStringList{S("2241 押金 -200.00"), S("6001 租金 -800.00")}));
    }

    void feeLine_data()
    {
        // The number of plain lines of 100.00; -1 stands for a single line of 1000.00, which suits
        // the rate row.
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<bool>("amountMode");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("feePage"); // 0: no fee line
        QTest::addColumn<QString>("feeAmount");
        QTest::addColumn<QString>("total");
        // One line of 1000.00 at 0.006.
        QTest::newRow("rate") << -1 << "0.006" << false << 1 << 1 << "-6.00" << "994.00";
        // The fee is rounded to cents before it is taken off: 12.345 becomes 12.35, and 200.00 -
        // 12.35 = 187.65.
        QTest::newRow("amount") << 2 << "12.345" << true << 1 << 1 << "-12.35" << "187.65";
        // A fee of 0 is valid input but gives no line, rather than a line of 0.00.
        QTest::newRow("fee box 0") << 3 << "0" << false << 1 << 0 << "" << "300.00";
        QTest::newRow("no fee method") << 3 << "" << false << 1 << 0 << "" << "300.00";
        // Seven lines fill one page without starting a second.
        QTest::newRow("7 lines: one page") << 7 << "" << false << 1 << 0 << "" << "700.00";
        QTest::newRow("7 lines and a fee") << 7 << "1" << true << 2 << 2 << "-1.00" << "699.00";
        // The fee would fit as the seventh line here, but it still goes to page 2. Only with five
        // lines or fewer does it stay on the first page, as the next row shows.
        QTest::newRow("6 lines and a fee") << 6 << "1" << true << 2 << 2 << "-1.00" << "599.00";
        QTest::newRow("5 lines and a fee") << 5 << "1" << true << 1 << 1 << "-1.00" << "499.00";
        // With nothing gathered there is nothing to charge a fee on: no page appears, although a
        // fee of 1 was given.
        QTest::newRow("no lines") << 0 << "1" << true << 0 << 0 << "" << "0.00";
    }
    void feeLine()
    {
        QFETCH(int, lines);
        QFETCH(QString, fee);
        QFETCH(bool, amountMode);
        QFETCH(int, pages);
        QFETCH(int, feePage);
        QFETCH(QString, feeAmount);
        QFETCH(QString, total);
        const VoucherPages p = incomePages(lines < 0 ? plainLines(1, 1000) : plainLines(lines), feeInput(fee, amountMode));
        QCOMPARE(p.pageCount(), pages);
        QCOMPARE(p.credit().toString(2), total);
        // Rows without a fee line end here. In the row "no lines" the list is empty, and the call
        // to last() further down must not be reached.
        if (feePage == 0) {
            for (const VoucherLine& l : p.lines()) QVERIFY(!l.summary.endsWith(S("手续费")));
            return;
        }
        // The fee is looked for at the very end: last of all lines and, below, last on its own
        // page.
        const VoucherLine f = p.lines().last();
        QCOMPARE(f.summary, S("刷卡手续费"));
        QCOMPARE(f.accountCode, QStringLiteral("660301"));
        QCOMPARE(amountCell(f.credit), feeAmount);
        const QList<VoucherLine> page = p.page(feePage);
        QCOMPARE(page.last(), f);
        if (feePage == 2) {
            QCOMPARE(page.size(), 1); // first on its page
            // Seven even when only six plain lines were given: page 1 is filled up so that the fee
            // starts page 2. The filler adds no credit, as the next check shows with 600.00.
            QCOMPARE(p.page(1).size(), 7);
            // The fee must not count on page 1: seven lines give 700.00 there, while the voucher's
            // total is 699.00.
            QCOMPARE(p.pageCredit(1).toString(2), QStringLiteral("%1.00").arg(lines * 100));
        }
    }

    // The draft's checks: method, fee box, cut-off day.
    void draftRefusals_data()
    {
        // An index into the items built in draftRefusals: 0 现金, 1 刷卡, 2 转账, 3 全部无手续费方式, and -1 for
        // no choice.
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("feeText");
        // Selects the wording of the refusal: with "0" it asks for the 费用, an amount, and with an
        // empty tag for the 费率, a rate.
        QTest::addColumn<QString>("feeTag");
        QTest::addColumn<bool>("dated");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("methods");
        const QStringList none;
        QTest::newRow("nothing chosen") << -1 << "" << "" << true << S("请选择收款方式") << none;
        // A single space counts as blank. Leaving out the fee has to be stated with a 0, so an
        // empty box is refused rather than read as none.
        QTest::newRow("rate blank") << 1 << " " << "" << true << S("您没有输入刷卡的手续费费率\r\n【提醒】本次不计算手续费，请输入0") << none;
        QTest::newRow("amount blank") << 1 << "" << "0" << true << S("您没有输入刷卡的手续费费用\r\n【提醒】本次不计算手续费，请输入0") << none;
        // The box is not empty, but "." is no number and is refused with the same message as a
        // blank one.
        QTest::newRow("amount no number") << 1 << "." << "0" << true << S("您没有输入刷卡的手续费费用\r\n【提醒】本次不计算手续费，请输入0")
                                          << none;
        QTest::newRow("no date") << 0 << "0" << "" << false << S("请输入正确的截止日期！") << none;
        QTest::newRow("cash") << 0 << "0" << "" << true << QString() << QStringList{S("现金")};
        QTest::newRow("card with 0") << 1 << "0" << "0" << true << QString() << QStringList{S("刷卡")};
        // The collective entry is replaced by the methods it stands for, 现金 and 转账. 刷卡 stays out
        // because it carries a fee, and the entry's own text does not appear as a method.
        QTest::newRow("all without fee") << 3 << "0" << "" << true << QString() << QStringList{S("现金"), S("转账")};
    }
    void draftRefusals()
    {
        QFETCH(int, chosen);
        QFETCH(QString, feeText);
        QFETCH(QString, feeTag);
        QFETCH(bool, dated);
        QFETCH(QString, message);
        QFETCH(QStringList, methods);
        QList<PaymentMethodItem> items;
        // Of the four entries only 刷卡 has an account and a name between its asterisks, and only
        // choosing it may turn feeMethod on.
        items << PaymentMethodItem{QStringLiteral("1***0"), S("现金"), 2, Decimal()}
              << PaymentMethodItem{S("2*660301*手续费*1"), S("刷卡"), 1, Decimal()}
              << PaymentMethodItem{QStringLiteral("3***0"), S("转账"), 2, Decimal()}
              << PaymentMethodItem{QStringLiteral("***2"), S("全部无手续费方式"), 3, Decimal()};
        IncomeDraftInput in;
        // QDate() is an invalid date and plays the unreadable cut-off. The input is an output
        // parameter, examined below only when no refusal came back.
        QCOMPARE(incomeDraftRefusal(items, chosen, S("660301*手续费"), feeText, feeTag, dated ? kCutOff : QDate(), &in), message);
        if (message.isEmpty()) {
            QCOMPARE(in.methods, methods);
            QCOMPARE(in.feeMethod, chosen == 1);
        }
    }

    // One receipt row: its marks, amount, tax and income by the cut-off day, and its row value.
    void receiptRow_data()
    {
        QTest::addColumn<bool>("preIssued");
        // Offsets are whole days: 0 is the cut-off day itself, which still counts, and 1 is the
        // first day that does not.
        QTest::addColumn<int>("collected"); // days after the cut-off; 99: not collected
        QTest::addColumn<int>("exchanged"); // 99: not exchanged
        QTest::addColumn<bool>("refunded");
        QTest::addColumn<QString>("vouchers"); // "C" collection booked, "T" tax booked
        QTest::addColumn<bool>("replacedBooked");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("figures"); // amount tax income
        // Follows what is booked: 0 while the collection is not, 2 when the collection is but the
        // tax is not, 1 when both are. sheetColumns derives its row value by the same rule.
        QTest::addColumn<int>("rowValue");
        QTest::newRow("collected") << false << -1 << 99 << false << "" << false << "000001" << "1060.00 60.00 1000.00" << 0;
        // Until payment only the tax is due, so the amount equals the tax and the income is 60 -
        // 60 = 0.
        QTest::newRow("pre-issued, unpaid") << true << 99 << 99 << false << "" << false << S("000001(预开)") << "60.00 60.00 0.00" << 0;
        // Payment at 23:00 on the cut-off day turns the row into an ordinary one: the full 1060.00
        // and no (预开) mark. A day later, in the next row, it still counts as unpaid.
        QTest::newRow("pre-issued, paid late on the day") << true << 0 << 99 << false << "" << false << "000001" << "1060.00 60.00 1000.00" << 0;
        QTest::newRow("pre-issued, paid the day after") << true << 1 << 99 << false << "" << false << S("000001(预开)") << "60.00 60.00 0.00"
                                                        << 0;
        // The collection is already on a voucher and drops out; the tax is not, so the amount is
        // just the 60.00 of tax.
        QTest::newRow("pre-issued, collection booked, tax not") << true << -3 << 99 << true << "C" << false << S("000001(退票)")
                                                                << "60.00 60.00 0.00" << 2;
        // The tax already booked is taken out of both figures: 1060 - 60 = 1000 for the amount,
        // and 0 for the tax.
        QTest::newRow("collected, tax booked earlier") << true << -1 << 99 << false << "T" << false << "000001" << "1000.00 0.00 1000.00"
                                                       << 0;
        // The receipt it replaces has had its exchange booked, so this one brings nothing,
        // although it is collected and unbooked itself.
        QTest::newRow("replaced a booked exchange") << false << -1 << 99 << false << "" << true << "000001" << "0.00 0.00 0.00" << 0;
        // Collection and tax were booked earlier, so the exchange takes both back and the figures
        // turn negative.
        QTest::newRow("booked exchange") << false << -20 << -1 << false << "CT" << false << S("000001(换票)") << "-1060.00 -60.00 -1000.00"
                                         << 1;
        // Both marks show, 退票 before 换票, but the receipt is taken back once: -1060.00, not twice
        // that.
        QTest::newRow("refunded and exchanged") << false << -20 << -1 << true << "CT" << false << S("000001(退票)(换票)")
                                                << "-1060.00 -60.00 -1000.00" << 1;
        // Collected and exchanged within the cut-off with neither booked, the two cancel to
        // nothing. In the next row the exchange comes a day late: the collection counts in full,
        // yet the mark already shows, so the mark does not wait for the cut-off and the amounts
        // do.
        QTest::newRow("unbooked exchange on the day") << false << -20 << 0 << false << "" << false << S("000001(换票)") << "0.00 0.00 0.00"
                                                      << 0;
        QTest::newRow("unbooked exchange the day after") << false << -20 << 1 << false << "" << false << S("000001(换票)")
                                                         << "1060.00 60.00 1000.00" << 0;
    }
    void receiptRow()
    {
        QFETCH(bool, preIssued);
        QFETCH(int, collected);
        QFETCH(int, exchanged);
        QFETCH(bool, refunded);
        QFETCH(QString, vouchers);
        QFETCH(bool, replacedBooked);
        QFETCH(QString, number);
        QFETCH(QString, figures);
        QFETCH(int, rowValue);
        ReceiptFacts r = receiptFacts(5);
        r.preIssued = preIssued;
        // Placed at 23:00 so that a comparison with the cut-off's midnight, instead of its whole
        // day, would fail the row with offset 0.
        if (collected != 99) r.collected = at(collected, 23);
        if (exchanged != 99) r.exchanged = at(exchanged, 15);
        if (refunded) r.refunded = at(-1);
        if (vouchers.contains(QLatin1Char('C'))) r.collectionVoucher = QStringLiteral("I202001000001");
        if (vouchers.contains(QLatin1Char('T'))) r.taxVoucher = QStringLiteral("I202001000001");
        if (replacedBooked) {
            r.replacedBook = QStringLiteral("B0");
            r.replacedNumber = QStringLiteral("000009");
            r.replacedExchangeBooked = true;
        }
        IncomeSources s;
        s.receipts << r;
        const QList<DraftAttachment> rows = attachmentRows(s, kCutOff);
        QCOMPARE(rows.size(), 1);
        const AttachmentRow& a = rows.first().row;
        QCOMPARE(a.number, number);
        // The income is not a field of the row; it is worked out here as amount less tax.
        QCOMPARE(QStringLiteral("%1 %2 %3").arg(a.amount.toString(2), a.tax.toString(2), (a.amount - a.tax).toString(2)), figures);
        QCOMPARE(rows.first().rowValue, rowValue);
        QCOMPARE(a.payer, S("A101 张三"));
        QCOMPARE(a.id, qint64(5));
    }

    // The receipt rows stand in book and number order, whatever order they were read in.
    void receiptRowsInBookAndNumberOrder()
    {
        IncomeSources s;
        // Receipt 1 is read first but must come last, since the book ranks above the number: B1
        // 000002 precedes B2 000001.
        for (const auto& [id, book, number] : {std::tuple{1, "B2", "000001"}, std::tuple{2, "B1", "000002"}, std::tuple{3, "B1", "000001"}}) {
            ReceiptFacts r = receiptFacts(id, QString::fromLatin1(number));
            r.book = QString::fromLatin1(book);
            s.receipts << r;
        }
        QStringList order;
        for (const DraftAttachment& a : attachmentRows(s, kCutOff)) order << a.row.book + QLatin1Char(' ') + a.row.number;
        QCOMPARE(order, (QStringList{"B1 000001", "B1 000002", "B2 000001"}));
    }

    // A receipt of a book whose code a layout without books numbers too (the
    // department's own slip, registered as a book of its type) stands once.
    void receiptOfABookALayoutAlsoNumbersStandsOnce()
    {
        // The receipt keeps listed from receiptFacts and gains layoutNoBook, so two grounds for
        // listing it hold at once. They must still give one row and a count of 1.
        IncomeSources s;
        ReceiptFacts r = receiptFacts(1);
        r.book = QStringLiteral("ZDY");
        r.collected = at(-1);
        r.layoutNoBook = true;
        s.receipts << r;
        const QList<DraftAttachment> rows = attachmentRows(s, kCutOff);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(draftAttachmentCount(rows), 1);
    }

    // Fixed-value books: one row per group of equal values, the numbers as a range,
    // counted first to last; replacement rows count nothing.
    void bookRows_data()
    {
        QTest::addColumn<QStringList>("sheets"); // number:payer
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("count");
        QTest::newRow("one sheet") << QStringList{"000123:A"} << QStringList{"000123-000123 10.00"} << 1;
        // The amount follows the sheets, the count follows the range: two sheets of 10.00 make
        // 20.00, while 000101 to 000105 counts 105 - 101 + 1 = 5.
        QTest::newRow("two sheets, a gap") << QStringList{"000105:A", "000101:A"} << QStringList{"000101-000105 20.00"} << 5;
        // The numbers are adjacent, but the payers differ, so the sheets may not share a range.
        QTest::newRow("two payers") << QStringList{"000101:A", "000102:B"} << QStringList{"000101-000101 10.00", "000102-000102 10.00"} << 2;
    }
    void bookRows()
    {
        QFETCH(QStringList, sheets);
        QFETCH(QStringList, rows);
        QFETCH(int, count);
        IncomeSources s;
        qint64 id = 0;
        QList<qint64> ids;
        for (const QString& sheet : sheets) {
            ReceiptFacts r = receiptFacts(++id, sheet.section(QLatin1Char(':'), 0, 0));
            r.payer = sheet.section(QLatin1Char(':'), 1);
            r.collected = at(-1);
            r.amount = Decimal(10);
            r.tax = Decimal();
            // These two flags move the sheet from the rows of single receipts to the ranges of
            // fixed-value books.
            r.listed = false;
            r.fixedValue = true;
            s.receipts << r;
            ids << id;
        }
        // A replacement comes first in the list and shows 0.00 although its facts say 1060; the
        // loop below therefore starts at the second row.
        ReceiptFacts replacement = receiptFacts(50, QStringLiteral("000777"));
        s.replacements << replacement;
        const QList<DraftAttachment> out = attachmentRows(s, kCutOff);
        QStringList texts;
        QList<qint64> marked;
        for (const DraftAttachment& a : out.mid(1)) {
            // A range stands for several sheets, so it has no receipt id of its own; their ids are
            // found in its sheets.
            QCOMPARE(a.row.id, qint64(0));
            texts << a.row.number + QLatin1Char(' ') + a.row.amount.toString(2);
            marked << a.sheets;
        }
        QCOMPARE(out.first().row.number, QStringLiteral("000777"));
        QCOMPARE(out.first().row.amount.toString(2), QStringLiteral("0.00"));
        QCOMPARE(texts, rows);
        // The row with a gap is given 000105 as id 1 and 000101 as id 2, so number order and id
        // order differ. Only the set of ids matters here.
        std::sort(marked.begin(), marked.end());
        QCOMPARE(marked, ids); // the sheets themselves, not the numbers of the range
        // The replacement in front adds nothing: the row with a gap stays at 5, not 6.
        QCOMPARE(draftAttachmentCount(out), count);
    }

    void totalsRow()
    {
        // The third row keeps its defaults and must add nothing: 10 - 3 + 0 = 7.00.
        QList<AttachmentRow> rows(3);
        rows[0].amount = Decimal(10);
        rows[1].amount = Decimal(-3);
        rows[1].tax = Decimal::fromText(QStringLiteral("-0.005"));
        const AttachmentRow t = attachmentTotals(rows);
        QCOMPARE(t.book, S("合计"));
        QCOMPARE(t.amount.toString(2), QStringLiteral("7.00"));
        // Half a cent rounds away from zero for negative figures too: -0.005 shows as -0.01.
        QCOMPARE(t.tax.toString(2), QStringLiteral("-0.01"));
    }

    // Which voucher columns the save writes on a sheet, and the value each must still
    // hold: by the row's mark and row value, never over another voucher's number
    // except the tax of a refund or exchange.
    void sheetColumns_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("held"); // C collection, T tax booked on "OLD"
        QTest::addColumn<QString>("columns");
        // A name followed by a bare "=" means the column is written on condition that it is still
        // empty.
        QTest::newRow("plain, nothing booked") << "" << "" << S("收款凭证编号= 税额凭证编号=");
        // The tax column holds OLD from another voucher, so a plain row leaves it alone and writes
        // the collection only.
        QTest::newRow("plain, tax booked") << "" << "T" << S("收款凭证编号=");
        QTest::newRow("plain, collection booked") << "" << "C" << S("税额凭证编号=");
        // No collection has taken place yet, so its column stays out even though it is empty.
        QTest::newRow("pre-issued") << S("(预开)") << "" << S("税额凭证编号=");
        QTest::newRow("pre-issued, all booked") << S("(预开)") << "CT" << QString();
        // The exception for tax: OLD may be replaced, but only if the sheet still holds exactly
        // that number.
        QTest::newRow("refund") << S("(退票)") << "CT" << S("税额凭证编号=OLD 退票凭证编号=");
        QTest::newRow("refund, collection unbooked") << S("(退票)") << "" << S("收款凭证编号= 税额凭证编号= 退票凭证编号=");
        // With both marks the exchange decides: 内换凭证编号 is written and 退票凭证编号 is not.
        QTest::newRow("refund and exchange") << S("(退票)(换票)") << "CT" << S("内换凭证编号= 税额凭证编号=OLD");
        QTest::newRow("exchange, collection booked") << S("(换票)") << "C" << S("内换凭证编号= 税额凭证编号=");
        // An exchange whose collection was never booked settles that as well, so three columns are
        // written; with the collection booked, in the row above, there are two.
        QTest::newRow("exchange, collection unbooked") << S("(换票)") << "" << S("内换凭证编号= 收款凭证编号= 税额凭证编号=");
    }
    void sheetColumns()
    {
        QFETCH(QString, mark);
        QFETCH(QString, held);
        QFETCH(QString, columns);
        ReceiptFacts r = receiptFacts(9);
        if (held.contains(QLatin1Char('C'))) r.collectionVoucher = QStringLiteral("OLD");
        if (held.contains(QLatin1Char('T'))) r.taxVoucher = QStringLiteral("OLD");
        DraftAttachment a;
        a.row.id = 9;
        a.row.number = r.number + mark;
        // Keeps the row value in step with the voucher numbers set above: "" and "T" give 0, "C"
        // gives 2, "CT" gives 1. A value that contradicts them would test a row attachmentRows
        // does not produce.
        a.rowValue = r.collectionVoucher.isEmpty() ? 0 : r.taxVoucher.isEmpty() ? 2 : 1;
        a.sheets = {9};
        const QList<SheetMark> m = sheetMarks({a}, {r}, {});
        QStringList got;
        // When nothing is to be written, the result may be an empty list or a sheet without
        // columns; both leave got empty and satisfy the row "pre-issued, all booked".
        if (!m.isEmpty())
            for (auto c = m.first().columns.cbegin(); c != m.first().columns.cend(); ++c)
                got << QString::fromUtf8(receipts::voucherColumnOf(c.key())) + QLatin1Char('=') + c.value();
        // Both sides are sorted because the columns come in the order of their keys, not of their
        // names, and that order is no part of the rule.
        std::sort(got.begin(), got.end());
        // Without SkipEmptyParts an empty expectation would split into one empty text and never
        // equal an empty list.
        QStringList want = columns.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        std::sort(want.begin(), want.end());
        QCOMPARE(got, want);
    }
};

// The class with Q_OBJECT is declared in this source and not in a header, so its moc output has to
// be included after it, or the test does not link.
QTEST_MAIN(TestIncomeRules)
#include "tst_incomerules.moc"
