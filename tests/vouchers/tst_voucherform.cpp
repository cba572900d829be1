// The printed voucher form on a recording surface: the kinds' texts, sheets of a
// long voucher with page totals and the voucher's totals, the cell rule, and the
// payment voucher's payee, approvers and continuation sheets.
#include <QtTest/QtTest>

#include "common/amountwords.h"
#include "common/printsurface.h"
#include "common/text.h"
#include "vouchers/claimvoucher.h"
#include "vouchers/voucherform.h"
#include "vouchers/voucherprint.h"

using vouchers::VoucherLine;

namespace {

// The surface records positions in twips, 1440 to the inch, while the form is laid out in
// millimetres. A text at x 95 mm is recorded near 5386 twips, so callers round the result before
// comparing it.
double mmOf(double twips)
{
    return twips * 25.4 / 1440.0;
}

// Credits run 100, 200, 300 and so on, which lets a test work out any sheet's sum: three lines
// make 600.00, ten make 5500.00. The fifth field is a default Decimal rather than an empty
// optional, so the debit side holds a zero.
vouchers::VoucherPages linesOf(int count)
{
    vouchers::VoucherPages pages;
    for (int i = 1; i <= count; ++i)
        pages.append(VoucherLine{S("第%1行").arg(i), S("510101"), S("租金收入"), Decimal(i * 100), Decimal()});
    return pages;
}

// The two total texts are fixed and fit linesOf(10) only. They do not follow the lines a test
// passes, so finding them on a sheet shows that the form prints the header's own texts there.
vouchers::StoredVoucherHeader headerOf(bool transfer)
{
    vouchers::StoredVoucherHeader h;
    h.number = S("I202401000001");
    h.date = S("2024-01-31");
    h.department = S("商业管理部");
    h.method = transfer ? QString() : S("现金");
    h.attachments = S("3");
    h.makerText = S("制单人：管理员");
    h.creditTotalText = S("贷方总计：5500.00");
    h.debitTotalText = S("借方总计：0.00");
    h.transfer = transfer;
    return h;
}

// Returns the first match in drawing order, or null; page 0 searches every page. The result points
// at an element of s.ops(), so use it while the surface lives and before drawing more on it.
const PrintOp* textStartingWith(const RecordingSurface& s, const QString& prefix, int page = 0)
{
    for (const PrintOp& op : s.ops())
        if (op.kind == PrintOp::Text && (page == 0 || op.page == page) && op.text.startsWith(prefix)) return &op;
    return nullptr;
}

// A text of `unit` repeated until it is wider than `from` mm at the size.
QString widerThan(double from, double points, const QString& unit)
{
    // Measures on a surface of its own, so the caller's font and scale stay untouched. The unit
    // must have a width, since an empty one would never end the loop.
    RecordingSurface s;
    s.setScaleMode(UnitMillimeters);
    s.setFont(S("宋体"), points);
    QString text;
    while (s.TextWidth(text) <= from) text += unit;
    return text;
}

// A printer that jams on a page: the first text drawn there fails.
class JammingSurface : public RecordingSurface {
public:
    // The page counts from 1 as Page() does, so JammingSurface(2) records the whole first sheet
    // before it fails.
    explicit JammingSurface(int page) : m_page(page) {}

protected:
    void drawText(const QPointF& at, const QString& line, const QFont& font) override
    {
        // Throws before the base class records anything, so the text that jams leaves no trace in
        // the recording.
        if (Page() == m_page) throw PrintError("paper jam");
        RecordingSurface::drawText(at, line, font);
    }

private:
    int m_page;
};

} // namespace

// Every test draws on recording surfaces it creates itself, so no state passes between tests and
// their order does not matter. Qt Test runs a slot once for each row of the slot with the same
// name plus "_data".
class TestVoucherForm : public QObject {
    Q_OBJECT

private slots:
    void kindsDifferInTheirTexts_data()
    {
        QTest::addColumn<bool>("transfer");
        QTest::addColumn<QString>("kind");
        QTest::newRow("income") << false << S("凭证类型：收款凭证");
        QTest::newRow("transfer") << true << S("凭证类型：转帐凭证");
    }
    void kindsDifferInTheirTexts()
    {
        QFETCH(bool, transfer);
        QFETCH(QString, kind);
        RecordingSurface s;
        const vouchers::VoucherPages pages = linesOf(3);
        QVERIFY(vouchers::printStoredVoucher(s, pages, headerOf(transfer), S("某某商业管理有限公司")).isEmpty());
        QCOMPARE(s.pageCount(), 1);
        QVERIFY(s.findText(kind));
        const PrintOp* method = s.findText(S("收款方式："));
        // Searched by prefix because the caption and the amount in capitals are drawn as one text.
        const PrintOp* capitals = textStartingWith(s, S("大写："));
        if (transfer) {
            QVERIFY(!method);
            QVERIFY(!capitals);
        } else {
            QVERIFY(method);
            // Compared in tenths of a millimetre: 780 means the caption starts at x 78.0.
            QCOMPARE(qRound(mmOf(method->p1.x()) * 10), 780);
            QVERIFY(capitals);
            QCOMPARE(capitals->text, S("大写：") + AmountInCapitals(S("600.00")));
        }
        // The payment method stands at x 95 in both.
        if (!transfer) QCOMPARE(qRound(mmOf(s.findText(S("现金"))->p1.x())), 95);
    }

    // A sheet takes seven lines, and the count is rounded up but never falls below one: 7 lines
    // stay on one sheet, 8 open a second, 14 just fill two and 0 still give one.
    void sheetsOfALongVoucher_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("sheets");
        QTest::newRow("none") << 0 << 1;
        QTest::newRow("7") << 7 << 1;
        QTest::newRow("8") << 8 << 2;
        QTest::newRow("10") << 10 << 2;
        QTest::newRow("14") << 14 << 2;
    }
    void sheetsOfALongVoucher()
    {
        QFETCH(int, lines);
        QFETCH(int, sheets);
        RecordingSurface s;
        QVERIFY(vouchers::printStoredVoucher(s, linesOf(lines), headerOf(false), QString()).isEmpty());
        QCOMPARE(s.pageCount(), sheets);
        // All sheets belong to one print job, so the document ends once however many pages it has.
        QCOMPARE(s.documentsEnded(), 1);
        for (int p = 1; p <= sheets; ++p) QVERIFY(s.findText(S("I202401000001-%1").arg(p, 2, 10, QLatin1Char('0')), p));
    }

    // Ten lines need two sheets, so the jam comes when sheet 1 is already drawn. The error must
    // come back as a text naming page, sheet number and cause, not escape as an exception, and the
    // job must be killed so that half a voucher is not printed.
    void aFailingSheetThrowsTheJobAway()
    {
        JammingSurface s(2);
        const QString failure = vouchers::printStoredVoucher(s, linesOf(10), headerOf(false), QString());
        QVERIFY2(failure.contains(S("第 2 页")) && failure.contains(S("I202401000001-02")) && failure.contains(S("paper jam")),
                 qPrintable(failure));
        QCOMPARE(s.documentsKilled(), 1);
        QCOMPARE(s.documentsEnded(), 0);
    }

    void voucherWithoutLinesIsOneEmptySheet()
    {
        RecordingSurface s;
        QVERIFY(vouchers::printStoredVoucher(s, vouchers::VoucherPages(), headerOf(false), QString()).isEmpty());
        QCOMPARE(s.pageCount(), 1);
        int zeros = 0;
        // Whole texts are compared, so the header's "借方总计：0.00" is not counted. A count above 2
        // would mean that unused line slots had been filled with zeros.
        for (const PrintOp& op : s.texts()) zeros += op.text == S("0.00") ? 1 : 0;
        QCOMPARE(zeros, 2); // both page totals
        QVERIFY(s.findText(S("大写：")));
    }

    void secondSheetHoldsItsLinesWithTheirTotals()
    {
        RecordingSurface s;
        QVERIFY(vouchers::printStoredVoucher(s, linesOf(10), headerOf(false), QString()).isEmpty());
        QCOMPARE(s.pageCount(), 2);
        QVERIFY(s.findText(S("第8行"), 2));
        QVERIFY(s.findText(S("第10行"), 2));
        QVERIFY(!s.findText(S("第7行"), 2));
        // Lines 8 to 10 make 2700.00; the total row and the capitals show that sum,
        // the texts under the table the whole voucher's.
        const PrintOp* total = s.findText(S("2700.00"), 2);
        // Stops the test here if the sum is missing, because the pointer is read again further
        // down.
        QVERIFY(total);
        const PrintOp* capitals = textStartingWith(s, S("大写："), 2);
        QVERIFY(capitals);
        QCOMPARE(capitals->text, S("大写：") + AmountInCapitals(S("2700")));
        QVERIFY(s.findText(S("贷方总计：5500.00"), 2));
        QVERIFY(s.findText(S("借方总计：0.00"), 2));
        // The total row lies under the seven slots: ten horizontal rules a sheet.
        int horizontal = 0;
        // A rule is horizontal when both ends share the same y. Ten rules bound nine rows although
        // this sheet holds only three lines, so the unused slots are ruled too.
        for (const PrintOp& l : s.lines(2)) horizontal += l.p1.y() == l.p2.y() ? 1 : 0;
        QCOMPARE(horizontal, 10);
        QVERIFY(total->p1.y() > s.findText(S("第10行"), 2)->p1.y());
        // Income lines store no debit: each line's debit cell and the page's show 0.00.
        QVERIFY(s.findText(S("0.00"), 2));
    }

    // "size" and "pieces" are the expected results: the font size the cell ends up with and the
    // number of texts it is drawn as.
    void cellRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("right");
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("pieces");
        QTest::newRow("fits at 10.5") << S("预收物业管理费") << 66.0 << false << 10.5 << 1;
        // The shortest run of this character that is too wide at 10.5 pt. Being only just over 66
        // mm, it fits again once the size drops to 8.
        QTest::newRow("fits at 8") << widerThan(66, 10.5, S("测")) << 66.0 << false << 8.0 << 1;
        // A full-width character at 8 pt is about 2.82 mm wide, so thirty need some 85 mm. That is
        // too much for 66 mm even at the small size, and the text goes onto two lines.
        QTest::newRow("split at 8") << QString(30, QChar(0x6D4B)) << 66.0 << false << 8.0 << 2;
        // With digits half as wide as the font size, these 15 characters take about 27.8 mm at
        // 10.5 pt, 21.2 at 8 and 18.5 at 7, so only the last fits into 19 mm.
        QTest::newRow("right at 7") << S("123456789012.00") << 19.0 << true << 7.0 << 1;
    }
    void cellRule()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(bool, right);
        QFETCH(double, size);
        QFETCH(int, pieces);
        QVERIFY(!text.isEmpty());
        RecordingSurface s;
        s.setScaleMode(UnitMillimeters);
        s.setFont(S("宋体"), 10.5);
        // The cell's top is y 50 and its left edge x 10; the position checks below are worked out
        // from these two numbers.
        vouchers::drawVoucherCell(s, text, 50, 10, width, right);
        const QList<PrintOp> ops = s.texts();
        QCOMPARE(ops.size(), pieces);
        QString joined;
        for (const PrintOp& op : ops) {
            QCOMPARE(op.fontSize, size);
            joined += op.text;
        }
        QCOMPARE(joined, text); // nothing lost in a split
        if (pieces == 2) {
            // The first line holds as many characters as the average width gives.
            s.setFontSize(8);
            const double average = s.TextWidth(text) / text.size();
            // Width divided by average character width, rounded to the nearest whole number: 66 /
            // 2.82 is about 23.4, so 23 characters go on the first line and 7 on the second.
            QCOMPARE(ops.first().text.size(), qsizetype(std::nearbyint(width / average)));
            QCOMPARE(qRound(mmOf(ops.first().p1.y()) * 10), 505);
        } else if (right) {
            s.setFontSize(size);
            // Right-aligned text ends 1 mm inside the cell's right edge: for width 19 that is 10 +
            // 19 - 1 = 28 mm. TextWidth measures at the current font size, so the expected size
            // has to be set first.
            QVERIFY(qAbs(mmOf(ops.first().p1.x()) + s.TextWidth(text) - (10 + width - 1)) < 0.05);
        } else {
            s.setFontSize(size);
            // A single line is centred vertically in a row 6.2 mm high.
            QVERIFY(qAbs(mmOf(ops.first().p1.y()) - (50 + (6.2 - s.TextHeight(text)) / 2)) < 0.05);
        }
    }

    void accountCodeFitsThePreviewButNotThePaper()
    {
        // A code between 24 and 25 mm wide at 10.5 pt.
        RecordingSurface m;
        m.setScaleMode(UnitMillimeters);
        m.setFont(S("宋体"), 10.5);
        QString code;
        // Units of different widths are tried because a wide character can step right over the 1
        // mm window. A digit 1.85 mm wide lands in it: thirteen make about 24.08 mm.
        for (const QString& unit : {S("1"), S("A"), S("W"), S("测")}) {
            QString t;
            while (m.TextWidth(t) <= 24) t += unit;
            if (m.TextWidth(t) <= 25) {
                code = t;
                break;
            }
        }
        if (code.isEmpty()) QSKIP("no text of this font measures between 24 and 25 mm");
        vouchers::VoucherPages pages;
        pages.append(VoucherLine{S("租金"), code, S("租金收入"), Decimal(1), Decimal()});
        // The last argument of storedVoucherSheet picks the paper layout. The same code keeps 10.5
        // pt in the preview and drops to 8 pt on paper, so its cell must be narrower there.
        for (bool paper : {false, true}) {
            RecordingSurface s;
            vouchers::drawVoucherSheet(s, vouchers::storedVoucherSheet(pages, 1, headerOf(false), QString(), paper));
            const PrintOp* op = s.findText(code);
            QVERIFY(op);
            QCOMPARE(op->fontSize, paper ? 8.0 : 10.5);
        }
    }

    void paymentVoucherPayeeBlock_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("size");
        QTest::newRow("cash") << S("现金") << S("受款人：") << S("张三") << 10.5;
        QTest::newRow("bank") << S("网上银行") << S("对方单位：") << S("杭州恒远贸易有限公司") << 9.0;
        // An empty method is treated like a bank payment: only cash names the claimant, otherwise
        // the counterparty is shown.
        QTest::newRow("none") << QString() << S("对方单位：") << S("杭州恒远贸易有限公司") << 9.0;
    }
    void paymentVoucherPayeeBlock()
    {
        QFETCH(QString, method);
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        QFETCH(double, size);
        vouchers::ClaimVoucher c;
        c.method = method;
        c.claimant = S("张三");
        c.counterparty = S("杭州恒远贸易有限公司");
        c.deptName = S("商业管理部");
        RecordingSurface s;
        // The claim has no lines, and first() relies on claimSheets still giving one sheet for it.
        vouchers::drawVoucherSheet(s, vouchers::claimSheets(c, QString()).first());
        QVERIFY(s.findText(S("凭证类型：付款凭证")));
        QVERIFY(s.findText(S("付款方式：")));
        const PrintOp* cap = s.findText(caption);
        QVERIFY(cap);
        QCOMPARE(qRound(mmOf(cap->p1.x())), 121);
        QCOMPARE(s.findText(shown)->fontSize, size);
        // No attachment rows: nothing after "附件张数：", nothing at all in the total's capitals.
        for (const PrintOp& op : s.texts()) QVERIFY2(qRound(mmOf(op.p1.x())) != 177, qPrintable(op.text));
        QVERIFY(s.findText(S("大写：")));
        QVERIFY(s.findText(S("审批：")));
    }

    void approversWrapPast135Millimetres_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("lines");
        // Widths are character counts here: "A" + " |  " is 5 wide.
        const QString exact(123, QLatin1Char('x')); // "abcd |  " (8) + 123 + four blanks = 135
        QTest::newRow("exactly 135 stays") << QStringList{S("abcd"), exact}
                                           << QStringList{S("abcd |  ") + exact + S(" |  ")};
        QTest::newRow("136 wraps") << QStringList{S("abcd"), exact + QLatin1Char('x')}
                                   << QStringList{S("abcd |  "), exact + S("x |  ")};
        // The line is broken before an entry that does not fit, even when nothing stands on it
        // yet. An entry too wide by itself therefore leaves an empty line in front and is kept
        // whole.
        QTest::newRow("too wide alone") << QStringList{QString(140, QLatin1Char('y'))}
                                        << QStringList{QString(), QString(140, QLatin1Char('y')) + S(" |  ")};
    }
    void approversWrapPast135Millimetres()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, lines);
        // The caller supplies the measure, so counting characters makes the limit exact and
        // independent of any font.
        QCOMPARE(vouchers::approverLines(entries, [](const QString& t) { return double(t.size()); }), lines);
    }

    void sevenClaimLinesMakeTwoSheets()
    {
        vouchers::ClaimVoucher c;
        c.voucherNumber = S("TK-202400000001");
        // The amount is in the debit field and the credit is an empty optional, the reverse of
        // linesOf.
        for (int i = 1; i <= 7; ++i) c.lines << VoucherLine{S("退款%1").arg(i), S("2241"), S("其他应付款"), {}, Decimal(i * 10)};
        c.approvers = {S("商业管理部 刘洋")};
        const QList<vouchers::VoucherSheet> sheets = vouchers::claimSheets(c, QString());
        // A payment sheet takes six lines where a stored voucher's takes seven. The seventh goes
        // to sheet 2, giving 10 + ... + 60 = 210 on the first and 70 on the second.
        QCOMPARE(sheets.size(), 2);
        QCOMPARE(sheets.at(0).number, S("TK-202400000001-01"));
        QCOMPARE(sheets.at(1).lines.size(), 1);
        RecordingSurface s;
        for (int i = 0; i < 2; ++i) {
            // drawVoucherSheet draws on the current page, so the caller turns pages, and only
            // between sheets; turning before the first would shift both sheets by one page.
            if (i) s.NewPage();
            vouchers::drawVoucherSheet(s, sheets.at(i));
        }
        s.EndDoc();
        // Each sheet totals its own lines, in figures and capitals; no credit column.
        QVERIFY(s.findText(S("210.00"), 1));
        QCOMPARE(textStartingWith(s, S("大写："), 1)->text, S("大写：") + AmountInCapitals(S("210")));
        QVERIFY(s.findText(S("70.00"), 2));
        QCOMPARE(textStartingWith(s, S("大写："), 2)->text, S("大写：") + AmountInCapitals(S("70")));
        QVERIFY(!s.findText(S("退款7"), 1));
        // Six line rows: nine horizontal rules.
        int horizontal = 0;
        for (const PrintOp& l : s.lines(1)) horizontal += l.p1.y() == l.p2.y() ? 1 : 0;
        QCOMPARE(horizontal, 9);
        // The approvers are repeated on the continuation sheet, and the separator follows the last
        // name too.
        QVERIFY(s.findText(S("商业管理部 刘洋 |  "), 2));
    }
};

// Creates the application object before the tests run, which Qt needs for measuring fonts.
QTEST_MAIN(TestVoucherForm)
#include "tst_voucherform.moc"
