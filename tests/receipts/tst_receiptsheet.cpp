/*
 * Checks how receipt data and a layout become a filled sheet, and how that sheet is drawn. The
 * tests build a layout with slip() and data with threeLines(), pass both to fillSheet(), then read
 * the resulting values or the operations that printSheet() leaves on a RecordingSurface. Layout
 * positions are in millimetres and recorded positions in twips, so comparisons convert between
 * them. Refusals come from two places: fillSheet() sets one when the layout has too few rows,
 * while printRefusal() also takes the surface, against which summaries are measured.
 */
#include <QtTest/QtTest>

#include "common/printsurface.h"
#include "receipts/receiptsheet.h"

using namespace receipts;

namespace {
QString S(const char* s)
{
    return QString::fromUtf8(s);
}
// An inch is 1440 twips or 25.4 mm, so one millimetre is about 56.69 twips and the right edge at
// 190 mm is about 10771.65. A tolerance of one twip is therefore less than 0.02 mm.
constexpr double kTwipsPerMm = 1440.0 / 25.4;

// Line fields are tied to receipt lines by their row number: row r sits at y = 20 + 8r, so row 1
// is at 28 and row 3 at 44. Fields that belong to the whole receipt carry row 1 as well. Row 8
// would land at 84, below the start of the total at 80, so the tests stay with a few rows.
ReceiptLayout slip(int lineRows)
{
    ReceiptLayout l;
    l.name = S("收据");
    l.width = 200;
    l.height = 100;
    l.code = S("ZDY");
    // Runs horizontally from (10, 20) to (190, 20) with pen 3; the drawing test reads these
    // numbers back.
    l.lines << LayoutLine{0, 10, 20, 190, 20, 3};
    l.texts << LayoutText{0, S("收款收据"), 80, 5, S("宋体"), 16, true};
    l.fields << LayoutField{0, S("付款人"), 20, 12, 60, 1, S("宋体"), 10, false};
    l.fields << LayoutField{0, S("合计金额"), 150, 80, 40, 1, S("宋体"), 10, false};
    l.fields << LayoutField{0, S("大写"), 20, 80, 100, 1, S("宋体"), 10, false};
    l.fields << LayoutField{0, S("收款方式"), 20, 90, 30, 1, S("宋体"), 10, false};
    l.fields << LayoutField{0, S("开票方式"), 60, 90, 30, 1, S("宋体"), 10, false};
    for (int r = 1; r <= lineRows; ++r) {
        l.fields << LayoutField{0, S("项目"), 10, 20.0 + 8 * r, 40, r, S("宋体"), 10, false};
        l.fields << LayoutField{0, S("摘要"), 52, 20.0 + 8 * r, 30, r, S("宋体"), 9, false};
        // Left 150 plus width 40 puts the right edge at 190 mm, the same as the total's field. The
        // alignment checks depend on that edge.
        l.fields << LayoutField{0, S("金额"), 150, 20.0 + 8 * r, 40, r, S("宋体"), 10, false};
        l.fields << LayoutField{0, S("税率"), 120, 20.0 + 8 * r, 20, r, S("宋体"), 10, false};
    }
    return l;
}

// The amounts add up to 100.5 + 20 + 0.25 = 120.75, which the total and its capital-character form
// are checked against. The source is left at its default, and tests that need another one set it
// on their copy.
receipts::ReceiptData threeLines()
{
    receipts::ReceiptData d;
    d.issueDate = QDate(2024, 5, 6);
    d.paymentMethod = S("现金");
    d.payer = S("张三商行");
    for (const char* amount : {"100.5", "20", "0.25"}) {
        receipts::ReceiptLine l;
        l.项目 = S("物业管理费");
        l.摘要 = S("202401");
        // The parse result is dereferenced directly, so the literals in the loop must be valid
        // decimals.
        l.金额 = *Decimal::parse(QString::fromUtf8(amount));
        l.税率 = *Decimal::parse(QStringLiteral("0.06"));
        d.lines << l;
    }
    return d;
}

QString valueOf(const ReceiptSheet& s, const QString& name, int row = 1)
{
    for (int i = 0; i < s.layout.fields.size(); ++i)
        if (s.layout.fields[i].name == name && s.layout.fields[i].row == row) return s.values[i];
    return S("<none>");
}
} // namespace

class TestReceiptSheet : public QObject {
    Q_OBJECT

private slots:
    void drawnOnTheRecordingSurfaceAtItsPositions()
    {
        // Three rows for three lines is just enough, so no refusal is expected.
        const ReceiptSheet sheet = fillSheet(slip(3), threeLines(), S("收款员"));
        QVERIFY(sheet.refusal.isEmpty());
        RecordingSurface rec;
        printSheet(rec, sheet);
        QCOMPARE(rec.documentsEnded(), 1);
        QCOMPARE(rec.pageCount(), 1);
        const QList<PrintOp> lines = rec.lines();
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].pen, 3);
        QVERIFY(qAbs(lines[0].p1.x() - 10 * kTwipsPerMm) < 1);
        QVERIFY(qAbs(lines[0].p2.y() - 20 * kTwipsPerMm) < 1);
        const PrintOp* title = rec.findText(S("收款收据"));
        QVERIFY(title);
        QVERIFY(title->bold);
        QCOMPARE(title->fontSize, 16.0);
        QVERIFY(qAbs(title->p1.x() - 80 * kTwipsPerMm) < 1 && qAbs(title->p1.y() - 5 * kTwipsPerMm) < 1);
        const PrintOp* payer = rec.findText(S("张三商行"));
        QVERIFY(payer);
        QVERIFY(qAbs(payer->p1.x() - 20 * kTwipsPerMm) < 1);
        // Amounts end on their field's right edge, the total too.
        const PrintOp* amount = rec.findText(S("100.5"));
        QVERIFY(amount);
        // p1 is the left end of the drawn text, so adding its width gives the right end, expected
        // at 150 + 40 = 190 mm.
        QVERIFY(qAbs(amount->p1.x() + amount->width - 190 * kTwipsPerMm) < 2);
        const PrintOp* total = rec.findText(S("120.75"));
        QVERIFY(total);
        QVERIFY(qAbs(total->p1.x() + total->width - 190 * kTwipsPerMm) < 2);
        QVERIFY(rec.findText(S("壹佰贰拾圆柒角伍分")));
        // The rate 0.06 is printed as a percentage without decimals here; bulk collection uses
        // another form, checked in the next test.
        QVERIFY(rec.findText(S("6%")));
    }

    // The same data object is changed step by step, so each check depends on the settings made
    // before it. The pre-issue flag stays on through the bulk collection checks and the first
    // internal exchange checks.
    void namedFieldsFollowThePreIssueFlag()
    {
        receipts::ReceiptData d = threeLines();
        ReceiptSheet normal = fillSheet(slip(3), d, S("收款员"));
        QCOMPARE(valueOf(normal, S("收款方式")), S("现金"));
        QCOMPARE(valueOf(normal, S("开票方式")), QString());
        d.preIssued = true;
        ReceiptSheet pre = fillSheet(slip(3), d, S("收款员"));
        // The two fields exclude each other: a pre-issued receipt leaves the payment method empty
        // and fills the other field, and a normal one does the reverse.
        QCOMPARE(valueOf(pre, S("收款方式")), QString());
        QCOMPARE(valueOf(pre, S("开票方式")), S("预开"));
        d.source = receipts::ReceiptSource::BulkCollection;
        // The two leading spaces are part of the expected text: 0.06 becomes 6.00 with two
        // decimals, padded on the left.
        QCOMPARE(valueOf(fillSheet(slip(3), d, S("x")), S("税率")), S("  6.00%"));
        // The internal exchange prints no rate and numbers its receipt while printing.
        ReceiptLayout numbered = slip(3);
        numbered.fields << LayoutField{0, S("票据编号"), 150, 5, 40, 1, S("宋体"), 10, false};
        QCOMPARE(valueOf(fillSheet(numbered, d, S("x")), S("票据编号")), S("<打印完成后自动生成>"));
        d.source = receipts::ReceiptSource::InternalExchange;
        QCOMPARE(valueOf(fillSheet(numbered, d, S("x")), S("税率")), QString());
        QCOMPARE(valueOf(fillSheet(numbered, d, S("x")), S("票据编号")), S("<打印时自动生成>"));
        // Nor its address, account name or payment method.
        d.preIssued = false;
        d.address = S("人民路1号");
        d.accountName = S("张三");
        numbered.fields << LayoutField{0, S("地址"), 20, 17, 60, 1, S("宋体"), 10, false};
        numbered.fields << LayoutField{0, S("户名"), 100, 17, 60, 1, S("宋体"), 10, false};
        const ReceiptSheet internal = fillSheet(numbered, d, S("x"));
        QCOMPARE(valueOf(internal, S("收款方式")), QString());
        QCOMPARE(valueOf(internal, S("地址")), QString());
        QCOMPARE(valueOf(internal, S("户名")), QString());
        // The payer is still printed, so the source empties chosen fields and not the whole
        // heading.
        QCOMPARE(valueOf(internal, S("付款人")), S("张三商行"));
    }

    // The internal exchange's lines print their figures as its lines grid shows them.
    void internalExchangeLinesPrintAsShown()
    {
        ReceiptLayout l = slip(1);
        l.fields << LayoutField{0, S("数量"), 90, 28, 10, 1, S("宋体"), 10, false};
        l.fields << LayoutField{0, S("单价"), 100, 28, 15, 1, S("宋体"), 10, false};
        receipts::ReceiptData d = threeLines();
        // The layout has one row, so the data is cut to one line to avoid a refusal.
        d.lines.resize(1);
        d.lines[0].单价 = *Decimal::parse(QStringLiteral("12.50"));
        d.lines[0].金额 = *Decimal::parse(QStringLiteral("100.00"));
        d.source = receipts::ReceiptSource::InternalExchange;
        // Lines that carry no shown texts are written from their figures.
        QCOMPARE(valueOf(fillSheet(l, d, S("x")), S("单价")), S("12.5"));
        // The texts stand for quantity, unit price and amount in that order. The empty first one
        // must print as empty rather than fall back to the line's numeric quantity.
        d.lines[0].shown = receipts::ReceiptLine::ShownFigures{QString(), S("12.50"), S("100.00")};
        const ReceiptSheet s = fillSheet(l, d, S("x"));
        QCOMPARE(valueOf(s, S("数量")), QString());
        QCOMPARE(valueOf(s, S("单价")), S("12.50"));
        QCOMPARE(valueOf(s, S("金额")), S("100.00"));
        // With a single line, the total is expected with the same two decimals as the amount.
        QCOMPARE(valueOf(s, S("合计金额")), S("100.00"));
    }

    // A value typed on the preview into an empty amount field still ends on the field's right edge.
    void lineAmountsAreAlwaysRightAligned()
    {
        receipts::ReceiptData one = threeLines();
        one.lines.resize(1);
        ReceiptSheet sheet = fillSheet(slip(3), one, S("x"));
        // Only one receipt line exists, so row 3 was filled with nothing. Writing to the value
        // with the field's index imitates typing, and the alignment must then come from the field,
        // not from how the value was made.
        for (int i = 0; i < sheet.layout.fields.size(); ++i)
            if (sheet.layout.fields[i].name == S("金额") && sheet.layout.fields[i].row == 3) sheet.values[i] = S("7.5");
        RecordingSurface rec;
        printSheet(rec, sheet);
        const PrintOp* typed = rec.findText(S("7.5"));
        QVERIFY(typed);
        QVERIFY(qAbs(typed->p1.x() + typed->width - 190 * kTwipsPerMm) < 2);
    }

    // A refused sheet still carries a total. The third line has no row in a two-row layout, yet
    // its 0.25 is included in 120.75.
    void tooFewLayoutLinesRefusedWithEveryAmountInTheTotal()
    {
        const ReceiptSheet s = fillSheet(slip(2), threeLines(), S("收款员"));
        QCOMPARE(s.refusal, S("您所选择的自定义票据格式的行数少于应打票据的行数，请重新选择自定义票据格式"));
        QCOMPARE(valueOf(s, S("合计金额")), S("120.75"));
        // Lines after the first one without room are not added.
        receipts::ReceiptData four = threeLines();
        // The copy adds another 100.5. With two rows the third line is still counted but the
        // fourth is not, giving 120.75; with four rows all are counted, giving 221.25.
        four.lines << four.lines.first();
        QCOMPARE(valueOf(fillSheet(slip(2), four, S("收款员")), S("合计金额")), S("120.75"));
        QCOMPARE(valueOf(fillSheet(slip(4), four, S("收款员")), S("合计金额")), S("221.25"));
    }

    void emptyQuantityAndTaxAreZero()
    {
        // Callers convert empty boxes with fromText: zero, not a failure.
        QCOMPARE(Decimal::fromText(QString()), Decimal(0));
        receipts::ReceiptData d = threeLines();
        d.tax = Decimal::fromText(QString());
        // This string is empty but not null, unlike the QString() used for the tax, so both kinds
        // of empty input go through the filling.
        d.lines[0].数量 = Decimal::fromText(S(""));
        const ReceiptSheet s = fillSheet(slip(3), d, S("x"));
        QVERIFY(s.refusal.isEmpty());
    }

    // Consecutive months in a comma-separated list collapse to first-last. The whole list must
    // consist of months for that to happen.
    void summaryMonthsJoined_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("run") << "202401,202402,202403"
                             << "202401-202403";
        // Once a list is joined, a month standing alone is written as a range too, so 202405
        // becomes 202405-202405.
        QTest::newRow("run and a gap") << "202401,202402,202403,202405"
                                       << "202401-202403,202405-202405";
        // 202401 follows 202312 as a month, although the numbers differ by 89.
        QTest::newRow("over the year") << "202312,202401"
                                       << "202312-202401";
        // One entry that is no month leaves the entire text as it was, including the run before
        // it.
        QTest::newRow("run before a text") << "202401,202402,水费"
                                           << "202401,202402,水费";
        QTest::newRow("texts") << "水费,电费"
                               << "水费,电费";
        QTest::newRow("single month") << "202401"
                                      << "202401";
        // A repeated month does not continue a run, so each occurrence becomes a range of its own.
        QTest::newRow("repeat") << "202401,202401"
                                << "202401-202401,202401-202401";
    }
    void summaryMonthsJoined()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(simplifySummary(in), out);
    }

    void longSummaryWrapsInsideItsField()
    {
        RecordingSurface rec;
        rec.setScaleMode(UnitMillimeters);
        rec.setFont(S("宋体"), 9);
        // The character measured is the one the text is made of. A limit of 10.5 widths takes ten
        // characters with half a width to spare for rounding, so thirty characters give three
        // lines.
        const double w = rec.TextWidth(S("汉"));
        const QStringList lines = wrapSummary(rec, QString(30, QChar(0x6C49)), 10 * w + w / 2);
        QCOMPARE(lines.size(), 3);
        for (const QString& l : lines) QCOMPARE(l.size(), 10);
        // Empty text yields one empty line, not an empty list.
        QCOMPARE(wrapSummary(rec, QString(), 10), QStringList{QString()});
    }

    void summaryOfMoreThanFourLinesRefusedNotCut()
    {
        receipts::ReceiptData d = threeLines();
        d.lines[1].摘要 = S("装修期间临时用电与用水的费用分摊说明，含公共区域照明、空调、排风、电梯、消防、保洁及垃圾清运等各项费用");
        const ReceiptSheet s = fillSheet(slip(3), d, S("x"));
        RecordingSurface rec;
        // The message counts rows from 1, so lines[1] is reported as row 2.
        QVERIFY(printRefusal(rec, s).contains(S("第2行的摘要超过4行")));
        // Six consecutive months are one run, drawn as the short range looked up below.
        d.lines[1].摘要 = S("202401,202402,202403,202404,202405,202406");
        const ReceiptSheet fits = fillSheet(slip(3), d, S("x"));
        QCOMPARE(printRefusal(rec, fits), QString());
        printSheet(rec, fits);
        QVERIFY(rec.findText(S("202401-202406")));
    }

    // A printer that fails mid-document: the document is thrown away, the error reaches the caller.
    void printerErrorEndsTheDocument()
    {
        // Throws when the payer is drawn and passes other text on to the recording, so the failure
        // comes after the document was opened.
        class Failing : public RecordingSurface {
        protected:
            void drawText(const QPointF& p, const QString& line, const QFont& f) override
            {
                if (line == QString::fromUtf8("张三商行")) throw PrintError("paper jam");
                RecordingSurface::drawText(p, line, f);
            }
        };
        Failing rec;
        const ReceiptSheet s = fillSheet(slip(3), threeLines(), S("x"));
        QVERIFY_THROWS_EXCEPTION(PrintError, printSheet(rec, s));
        // Checking both counters tells a document that was killed from one that was ended
        // normally.
        QVERIFY(!rec.documentOpen());
        QCOMPARE(rec.documentsKilled(), 1);
        QCOMPARE(rec.documentsEnded(), 0);
    }
};

QTEST_MAIN(TestReceiptSheet)
#include "tst_receiptsheet.moc"
