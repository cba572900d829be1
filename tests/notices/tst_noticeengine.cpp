// The notice layout engine and its bar code on a recording surface, without a
// database or a window: what each element kind writes, where, and in which font;
// the rows of per-receivable and detail-line fields; the half-size divisor; the
// second screen's options; and the Codabar bars.
#include <QtTest/QtTest>

#include <QImage>
#include <QTemporaryDir>

#include "common/db.h"
#include "common/printsurface.h"
#include "notices/barcode.h"
#include "notices/noticeengine.h"

using namespace notices::noticeprint;

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// A twip is 1/1440 inch and an inch is 25.4 mm, so one millimetre is about 56.69 twips. The
// recorded operations hold twips even though the surface is drawn on in millimetres.
constexpr double kTwipsPerMm = 1440 / 25.4;

double mm(double twips)
{
    return twips / kTwipsPerMm;
}

// Builds a layout element that is printed unless the caller clears its flag. An empty font with
// size 0 makes the element take the font left by the one before it; the defaults give every other
// element the same known font, so that expected widths and line heights can be measured
// separately.
NoticeLayoutRecord element(int type, const QString& name, double x, double y, const QString& tag = {}, const QString& font = S("宋体"),
                           double size = 10)
{
    NoticeLayoutRecord r;
    r.name = name;
    r.type = type;
    r.flag = -1;
    r.x = x;
    r.y = y;
    r.fontName = font;
    r.fontSize = size;
    r.tag = tag;
    return r;
}

// A surface measuring in millimetres, as the screens hand it to the engine.
struct Page {
    RecordingSurface surface;
    Page() { surface.setScaleMode(UnitMillimeters); }
    // Runs the engine over one notice and closes the document before the record is read. If the
    // engine throws, EndDoc is not reached. The arguments run from the most to the least often
    // changed, so a test that needs a divisor must pass the context and options as well.
    Outcome draw(const QList<NoticeLayoutRecord>& elements, const Notice& n, const Context& c = {}, const Options& o = {}, int divisor = 1)
    {
        Outcome out = PrintSource(surface, divisor, elements, n, c, o);
        surface.EndDoc();
        return out;
    }
    QStringList texts() const { return surface.textStrings(); }
    // The height of "等" in a font, in millimetres.
    double lineHeight(const QString& face, double size)
    {
        // Measuring sets the font of the same surface that is drawn on. Tests therefore measure
        // either before drawing or after they have copied the recorded operations.
        surface.setFont(face, size);
        return surface.TextHeight(S("等"));
    }
    double width(const QString& face, double size, const QString& text)
    {
        surface.setFont(face, size);
        return surface.TextWidth(text);
    }
};

// Price and amount are given as text so that the decimals are exact: "1.2" stays 1.2 instead of
// passing through a binary fraction.
Detail detail(const QString& code, const char* price, const char* amount = "0")
{
    Detail d;
    d.ItemCode = code;
    d.UnitPrice = Decimal::fromText(QString::fromLatin1(price));
    d.Amount = Decimal::fromText(QString::fromLatin1(amount));
    return d;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows with
// which the slot of the same name is repeated. Each test builds its own notice and page, so the
// tests here do not depend on each other's order.
class TestNoticeEngine : public QObject {
    Q_OBJECT

private slots:
    // The tag picks the form of a header field. On the month 202405, L4 takes the first four
    // characters (2024), R2 the last two (05) and T the whole text; C gives a number two decimals,
    // so 1234.5 becomes 1234.50. A tag that does not fit the field writes nothing at all.
    void headerFormats_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("expected"); // empty: nothing written
        QTest::newRow("amount C") << S("本月应收") << S("C") << S("1234.50");
        QTest::newRow("month L4") << S("单据年月") << S("L4") << S("2024");
        QTest::newRow("month R2") << S("单据年月") << S("R2") << S("05");
        QTest::newRow("month T") << S("单据年月") << S("T") << S("202405");
        QTest::newRow("tag XZ") << S("单据年月") << S("XZ") << QString();
        QTest::newRow("empty tag") << S("合同编号") << QString() << QString();
        QTest::newRow("date YYYY") << S("生成日期") << S("YYYY") << S("2024");
        QTest::newRow("date MM") << S("生成日期") << S("MM") << S("05");
        QTest::newRow("date DD") << S("生成日期") << S("DD") << S("03");
        QTest::newRow("month is no date") << S("单据年月") << S("YYYY") << QString();
        QTest::newRow("C of no number") << S("客户名称") << S("C") << QString();
        // The test leaves the area unset, and the N form still writes 0 for it; an unset number is
        // not treated as nothing to print.
        QTest::newRow("area 0 N") << S("面积") << S("N") << S("0");
        // The name of the total belongs to kind 7 elements. As a kind 1 header field it is
        // unknown, even with a tag that would otherwise print any text.
        QTest::newRow("合计金额 is no header") << S("合计金额") << S("T") << QString();
    }
    void headerFormats()
    {
        QFETCH(QString, name);
        QFETCH(QString, tag);
        QFETCH(QString, expected);
        Notice n;
        n.header.AmountDue = S("1234.5");
        n.header.BillMonth = S("202405");
        n.header.ContractNo = S("HT-01");
        n.header.CustomerName = S("东方商贸");
        n.header.CreatedOn = S("2024-05-03");
        Page page;
        page.draw({element(1, name, 30, 40, tag)}, n);
        // Nothing written means an empty list. A list holding one empty string would be a
        // different result: a text operation that happens to be blank.
        QCOMPARE(page.texts(), expected.isEmpty() ? QStringList() : QStringList{expected});
        if (expected.isEmpty()) return;
        const PrintOp* op = page.surface.findText(expected);
        QCOMPARE(mm(op->p1.x()), 30.0);
        QCOMPARE(mm(op->p1.y()), 40.0);
    }

    // Elements without the print flag, and kinds that draw nothing, only leave their font.
    void passedOverElementsAndFontCarry()
    {
        Notice n;
        NoticeLayoutRecord off = element(4, S("文字0"), 10, 10, S("不打印"));
        off.flag = 0;
        // This element sets 14 point and prints nothing under the default options, yet the next
        // element, which names no font, must come out in its font. The unprinted element before it
        // sets 10 point, so a result of 14 shows that the latest font wins.
        NoticeLayoutRecord detailField = element(10, S("明细项目名称"), 10, 20, {}, S("黑体"), 14);
        NoticeLayoutRecord noFont = element(4, S("文字1"), 10, 30, S("跟随"), QString(), 0);
        Page page;
        page.draw({off, detailField, noFont}, n);
        QCOMPARE(page.texts(), QStringList{S("跟随")});
        const PrintOp* op = page.surface.findText(S("跟随"));
        QCOMPARE(op->fontName, S("黑体"));
        QCOMPARE(op->fontSize, 14.0);
    }

    void officeLineDateTotalAndCapitals()
    {
        Notice n;
        n.total = S("1234.50");
        Context c;
        c.officeName = S("第一商场");
        c.officePhone = S("0571-1234");
        c.printDate = QDate(2024, 5, 6);
        NoticeLayoutRecord line = element(3, S("线0"), 10, 20);
        line.x2 = 100;
        line.y2 = 20;
        Page page;
        // Kind 2 chooses between office name and phone by the element's name, so the third one,
        // with an unknown name, writes nothing. The line is recorded as a line and not as text,
        // which leaves five texts from seven elements.
        page.draw({element(2, S("区域名称"), 10, 10), element(2, S("联系电话"), 60, 10), element(2, S("别的"), 90, 10), line,
                   element(6, S("打印日期"), 10, 30), element(7, S("合计金额"), 100, 40), element(8, S("合计金额(大写)"), 10, 50)},
                  n, c);
        QCOMPARE(page.texts(), (QStringList{S("第一商场"), S("0571-1234"), S("2024-05-06"), S("1234.50"), S("壹仟贰佰叁拾肆圆伍角")}));
        QCOMPARE(page.surface.lines().size(), 1);
        QCOMPARE(mm(page.surface.lines().first().p2.x()), 100.0);
        // The total ends at X.
        const PrintOp* total = page.surface.findText(S("1234.50"));
        // The total is right-aligned: its start plus its recorded width must come to X = 100.
        // Widths are sums of floating-point values, hence the small tolerance instead of an exact
        // comparison.
        QVERIFY(qAbs(mm(total->p1.x() + total->width) - 100.0) < 1e-6);
    }

    // Per receivable: one row per line at Y, Y + 1.5h, Y + 3h; numbers right-placed by
    // their digits, written with a blank before and after.
    void perReceivableRows()
    {
        Notice n;
        n.details = {detail(S("001"), "1.2"), detail(S("003"), "12.5"), detail(S("003"), "-3")};
        Context c;
        c.itemEntries = {S("001 租金"), S("003 电费")};
        Page page;
        const double h = page.lineHeight(S("宋体"), 10);
        // The measuring above already used this surface, so its record is emptied before the
        // drawing under test. The positions expected below still count on millimetres after the
        // clearing.
        page.surface.clear();
        page.draw({element(5, S("单价"), 80, 100)}, n, c);
        // A positive number gets a blank where a minus sign would stand, and every number gets one
        // behind it: 1.2 becomes " 1.2 ", while -3 becomes "-3 ".
        QCOMPARE(page.texts(), (QStringList{S(" 1.2 "), S(" 12.5 "), S("-3 ")}));
        const QList<PrintOp> ops = page.surface.texts();
        for (int k = 0; k < 3; ++k) QVERIFY(qAbs(mm(ops[k].p1.y()) - (100 + k * 1.5 * h)) < 1e-6);
        // " 12.5 " starts where "12.5" would end at X: its digits end a blank-width right of X.
        QVERIFY(qAbs(mm(ops[1].p1.x()) - (80 - page.width(S("宋体"), 10, S("12.5")))) < 1e-6);
        // For a negative number the sign is part of the measured text, so the text starts at X
        // less the width of "-3". The trailing blank is again left out of the measurement.
        QVERIFY(qAbs(mm(ops[2].p1.x()) - (80 - page.width(S("宋体"), 10, S("-3")))) < 1e-6);
    }

    // The part of the name before the underscore picks the field, and the code before the blank in
    // the tag picks the lines. The part after the underscore does not select: names ending in 水费
    // still print the lines of 003 when the tag says 003 电费. A tag without a blank yields no code
    // and so no lines.
    void perReceivableSelectionByTagCode_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("the tag's code") << S("实耗数_电费") << S("003 电费") << QStringList{S(" 5 "), S(" 7 ")};
        QTest::newRow("tag without blank") << S("实耗数_电费") << S("003") << QStringList{};
        QTest::newRow("item name by List1") << S("收费项目名称") << QString() << QStringList{S("003 电费"), S("003 电费")};
        QTest::newRow("readings as the designer names them")
            << S("上次抄见数_电费") << S("003 电费") << QStringList{S(" 100 "), S(" 100 ")};
        // 附加费 is also the beginning of 附加费率, so the longer name has to be recognised first. Tested
        // the other way round, the rate element would print the surcharge 1.5 instead of 0.05.
        QTest::newRow("surcharge rate before surcharge") << S("附加费率_水费") << S("003 电费") << QStringList{S("0.05"), S("0.05")};
        QTest::newRow("surcharge") << S("附加费_水费") << S("003 电费") << QStringList{S("1.5"), S("1.5")};
    }
    void perReceivableSelectionByTagCode()
    {
        QFETCH(QString, name);
        QFETCH(QString, tag);
        QFETCH(QStringList, expected);
        Notice n;
        Detail rent = detail(S("001"), "1");
        Detail a = detail(S("003"), "0.8");
        a.Usage = Decimal(5);
        a.PreviousReading = Decimal(100);
        a.SurchargeRate = S("0.05");
        a.Surcharge = S("1.5");
        // The second line is a copy with another usage, so readings and surcharges come out twice
        // the same, while 5 and 7 show that the lines keep their order.
        Detail b = a;
        b.Usage = Decimal(7);
        // The rent line stands between the two power lines on purpose: it shows whether a line
        // that is not selected takes up a row.
        n.details = {a, rent, b};
        Context c;
        c.itemEntries = {S("003 电费")}; // 001 is not in the list: its row stays empty
        Page page;
        page.draw({element(5, name, 50, 60, tag)}, n, c);
        QCOMPARE(page.texts(), expected);
        // Selected lines take rows 0, 1 without a gap for the line between them.
        if (expected.size() == 2 && name.contains(QLatin1Char('_'))) {
            const QList<PrintOp> ops = page.surface.texts();
            const double h = page.lineHeight(S("宋体"), 10);
            QVERIFY(qAbs(mm(ops[1].p1.y()) - (60 + 1.5 * h)) < 1e-6);
        }
    }

    void byDisplayName()
    {
        Notice n;
        // By display name, the part after the underscore is matched with the item's name and the
        // part before it picks the field. There is no item 电费, so its element writes nothing, and
        // 88.5 is written with two decimals and without blanks.
        n.items = {Item{S("202403-202405"), S("水费"), Decimal::fromText(S("88.5")), S("2024-03-01至2024-05-31")}};
        Context c;
        c.byDisplayName = true;
        Page page;
        page.draw({element(5, S("本月应收_水费"), 10, 10), element(5, S("项目应收年月_水费"), 40, 10),
                   element(5, S("本月应收_电费"), 70, 10), element(5, S("日期范围_水费"), 10, 20)},
                  n, c);
        QCOMPARE(page.texts(), (QStringList{S("88.50"), S("202403-202405"), S("2024-03-01至2024-05-31")}));
    }

    // A notice without fee lines of a type by display name draws its other elements.
    void noItemsStillDrawsTheRest()
    {
        Notice n;
        n.total = S("0");
        Context c;
        c.byDisplayName = true;
        Page page;
        const Outcome out = page.draw({element(5, S("本月应收_水费"), 10, 10), element(4, S("文字0"), 10, 20, S("请按时缴费"))}, n, c,
                                      Options::secondScreen([](const QString&) { return Decimal(); }));
        QVERIFY(out.failure.isEmpty());
        QCOMPARE(page.texts(), QStringList{S("请按时缴费")});
    }

    // Divisor 2 halves positions, line ends and fonts (and so the row pitch), not pictures.
    void divisorTwo()
    {
        // The engine is given only the picture's path, so the directory must live until both pages
        // have been drawn; it removes the file when it goes out of scope.
        QTemporaryDir dir;
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString picture = dir.filePath(QStringLiteral("logo.png"));
        QVERIFY(image.save(picture));
        Notice n;
        n.details = {detail(S("001"), "1"), detail(S("001"), "2")};
        NoticeLayoutRecord line = element(3, S("线0"), 20, 40);
        line.x2 = 120;
        line.y2 = 40;
        Page full, half;
        const QList<NoticeLayoutRecord> elements{element(4, S("文字0"), 40, 60, S("通知"), S("宋体"), 12), line,
                                                 element(99, S("图"), 10, 10, picture), element(5, S("单价"), 100, 80)};
        full.draw(elements, n);
        half.draw(elements, n, {}, {}, 2);
        const PrintOp* a = half.surface.findText(S("通知"));
        // With divisor 2 the text at 40, 60 moves to 20, 30, its 12 point font becomes 6 point,
        // and the line that ended at 120 ends at 60.
        QCOMPARE(mm(a->p1.x()), 20.0);
        QCOMPARE(mm(a->p1.y()), 30.0);
        QCOMPARE(a->fontSize, 6.0);
        QCOMPARE(mm(half.surface.lines().first().p2.x()), 60.0);
        // Rows keep 1.5 line heights of the halved font and end at X / 2.
        const QList<PrintOp> rows = half.surface.texts().mid(1);
        QVERIFY(qAbs(mm(rows[1].p1.y() - rows[0].p1.y()) - 1.5 * half.lineHeight(S("宋体"), 5)) < 1e-6);
        QVERIFY(qAbs(mm(rows[0].p1.x()) - (50 - half.width(S("宋体"), 5, S("1")))) < 1e-6);
        // The picture keeps its place and size.
        auto picture0 = [](const RecordingSurface& s) {
            for (const PrintOp& op : s.ops())
                if (op.kind == PrintOp::Picture) return op;
            return PrintOp{};
        };
        QCOMPARE(picture0(half.surface).p1, picture0(full.surface).p1);
        QCOMPARE(picture0(half.surface).p2, picture0(full.surface).p2);
        // Equal places on both pages do not yet say where the picture is. It stands at its full 10
        // mm; the divisor would have put it at 5.
        QCOMPARE(mm(picture0(half.surface).p1.x()), 10.0);
    }

    // A picture that cannot be loaded is left out and named once; the rest is drawn.
    void missingPictureReportedOnce()
    {
        Notice n;
        const QString missing = QStringLiteral("/nonexistent/logo.bmp");
        Page page;
        const Outcome out = page.draw(
            {element(99, S("图"), 10, 10, missing), element(4, S("文字0"), 10, 20, S("其后")), element(99, S("图2"), 10, 30, missing)}, n);
        // The same path fails twice, at 10 and at 30 mm, but makes one entry in the problems. The
        // text between the two shows that a failed picture does not stop the drawing.
        QCOMPARE(out.problems.size(), 1);
        QVERIFY(out.problems.first().contains(missing));
        QCOMPARE(page.texts(), QStringList{S("其后")});
    }

    void secondScreenAmountsAndSums_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("endsAtX"); // the written text ends at X
        // With the second screen's options the amounts have two decimals and end at X. With the
        // default options the same field is written in number form, as " 1234.5 ".
        QTest::newRow("per receivable 本月应收") << S("本月应收") << 5 << QString() << QStringList{S("1234.50"), S("-0.50")} << true;
        QTest::newRow("item sum") << S("合计金额_电费") << 7 << S("01 电费") << QStringList{S(" 1234.5 ")} << false;
        // Without a blank the tag yields no code 01. The sum is still asked for once, the lookup
        // finds nothing under what it is given, and the zero is printed, not left out.
        QTest::newRow("item sum, tag without blank") << S("合计金额_电费") << 7 << S("01") << QStringList{S(" 0 ")} << false;
        QTest::newRow("empty tag: the total") << S("合计金额_电费") << 7 << QString() << QStringList{S("1234.00")} << true;
        QTest::newRow("no _: the total") << S("合计金额") << 7 << S("01 电费") << QStringList{S("1234.00")} << true;
        QTest::newRow("detail amount") << S("明细本月应收") << 10 << QString() << QStringList{S("1234.50"), S("-0.50")} << false;
        QTest::newRow("detail item code: no such field") << S("明细项目代号") << 10 << QString() << QStringList{} << false;
        // Remark and note are joined without a separator: 月结 and 电费 give 月结电费. The second line has
        // no remark, so the note stands alone.
        QTest::newRow("remark then note") << S("备注") << 10 << QString() << QStringList{S("月结电费"), S("电费")} << false;
        QTest::newRow("note") << S("说明") << 10 << QString() << QStringList{S("电费"), S("电费")} << false;
        QTest::newRow("unit price") << S("单价") << 10 << QString() << QStringList{S(" 1.2 "), S(" 0 ")} << false;
        QTest::newRow("name must match whole") << S("明细单价") << 10 << QString() << QStringList{} << false;
    }
    void secondScreenAmountsAndSums()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(QString, tag);
        QFETCH(QStringList, expected);
        QFETCH(bool, endsAtX);
        Notice n;
        n.total = S("1234.00");
        // Kind 5 elements read the details and kind 10 elements the detail lines. Both lists carry
        // the same two amounts so that one set of expectations serves either kind.
        n.details = {detail(S("01"), "1", "1234.5"), detail(S("02"), "1", "-0.5")};
        DetailLine a;
        a.ItemCode = S("01");
        a.Amount = Decimal::fromText(S("1234.5"));
        a.Remark = S("月结");
        a.FeeNote = S("电费");
        a.UnitPrice = Decimal::fromText(S("1.2"));
        DetailLine b = a;
        b.ItemCode = S("02");
        b.Amount = Decimal::fromText(S("-0.5"));
        b.Remark.clear();
        b.UnitPrice = Decimal();
        n.detailLines = {a, b};
        QStringList asked;
        // The lookup stands in for the database: it knows code 01 only and notes every code it is
        // asked for. It holds a reference to the list above, so the options must not outlive this
        // test.
        const Options o = Options::secondScreen([&](const QString& code) {
            asked << code;
            return code == QLatin1String("01") ? Decimal::fromText(S("1234.5")) : Decimal();
        });
        Page page;
        page.draw({element(kind, name, 120, 100, tag)}, n, {}, o);
        QCOMPARE(page.texts(), expected);
        const QList<PrintOp> ops = page.surface.texts();
        for (int k = 0; k < ops.size(); ++k) {
            if (endsAtX) QVERIFY(qAbs(mm(ops[k].p1.x() + ops[k].width) - 120) < 1e-6);
            // Detail lines start at X instead of ending there, and follow each other at 1.5 line
            // heights: 100, then 100 + 1.5h.
            if (kind == 10) {
                QCOMPARE(mm(ops[k].p1.x()), 120.0);
                QVERIFY(qAbs(mm(ops[k].p1.y()) - (100 + k * 1.5 * page.lineHeight(S("宋体"), 10))) < 1e-6);
            }
        }
        // An item total is asked for once per element, and only when the element has both a tag
        // and an underscore in its name. The rows printing the notice's own total are not checked
        // here.
        if (kind == 7 && !tag.isEmpty() && name.contains(QLatin1Char('_'))) QCOMPARE(asked.size(), 1);
    }

    // Without the second screen's options: kind 10 draws nothing and amounts keep the number form.
    void firstScreenLeavesDetailLinesOut()
    {
        Notice n;
        n.details = {detail(S("01"), "1", "1234.5")};
        DetailLine l;
        l.ItemName = S("电费");
        n.detailLines = {l};
        Page page;
        page.draw({element(10, S("明细项目名称"), 10, 10), element(5, S("本月应收"), 50, 10),
                   element(7, S("合计金额_电费"), 90, 10, S("01 电费"))},
                  n);
        // The receivable's amount keeps its blanks and single decimal. The kind 7 element does not
        // print the item's 1234.5 although its tag names 01, since these options bring no lookup.
        QCOMPARE(page.texts(), (QStringList{S(" 1234.5 "), S("0")}));
    }

    // A failing item sum ends the notice with its message; the elements after it are left out.
    void secondScreenFailureEndsTheNotice()
    {
        Notice n;
        // The return type has to be written out: a body that only throws would be taken as
        // returning void, which does not fit a lookup that returns a Decimal.
        const Options o = Options::secondScreen([](const QString&) -> Decimal { throw DbError(QStringLiteral("connection lost")); });
        Page page;
        const Outcome out = page.draw({element(4, S("文字0"), 10, 10, S("之前")), element(7, S("合计金额_电费"), 90, 10, S("01 电费")),
                                       element(4, S("文字1"), 10, 20, S("之后"))},
                                      n, {}, o);
        QCOMPARE(out.failure, QStringLiteral("connection lost"));
        // What was drawn before the failure stays on the page, so a caller has to look at the
        // failure text to know that the notice is incomplete.
        QCOMPARE(page.texts(), QStringList{S("之前")});
        // Without the option the failure reaches the caller.
        Page plain;
        // The second screen's options report failures in the outcome; a copy with that switched
        // off lets the same exception pass through the engine and through Page::draw.
        Options thrown = o;
        thrown.reportFailures = false;
        QVERIFY_THROWS_EXCEPTION(DbError, plain.draw({element(7, S("合计金额_电费"), 90, 10, S("01 电费"))}, n, {}, thrown));
    }

    // Digits is the number of significant digits kept. 12345678 has eight digits before the point,
    // more than seven, so it turns to the exponent form 1.234568E+07. Rounding 99999999.6 to seven
    // digits carries over into 10.00000E+07, which has to be normalised to 1E+08 with its trailing
    // zeros dropped.
    void generalNumbers_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("expected");
        QTest::newRow("12.5") << "12.5" << 15 << "12.5";
        QTest::newRow("negative") << "-3" << 15 << "-3";
        QTest::newRow("zero") << "0" << 7 << "0";
        QTest::newRow("small") << "0.000001" << 7 << "0.000001";
        QTest::newRow("single rounds") << "1234.56789" << 7 << "1234.568";
        QTest::newRow("single beyond 7 digits") << "12345678" << 7 << "1.234568E+07";
        QTest::newRow("carry into exponent") << "99999999.6" << 7 << "1E+08";
    }
    void generalNumbers()
    {
        QFETCH(QString, value);
        QFETCH(int, digits);
        QFETCH(QString, expected);
        QCOMPARE(generalNumber(Decimal::fromText(value), digits), expected);
    }

    // The Codabar table zint gives, as published: one wide bar and one wide space per
    // digit, one wide bar and two wide spaces for the start and stop characters.
    void codabarPatterns_data()
    {
        QTest::addColumn<QChar>("c");
        QTest::addColumn<QString>("wide");
        // Each pattern lists the seven elements of a character from left to right, bars at the
        // even positions and spaces between them, with 1 for wide. For 0, 0000011 has a wide last
        // space and a wide last bar. The order must match the characters below.
        const char* table[] = {"0000011", "0000110", "0001001", "1100000", "0010010", "1000010",
                               "0100001", "0100100", "0110000", "1001000", "0011010", "0101001"};
        const QString chars = QStringLiteral("0123456789AB");
        for (int i = 0; i < 12; ++i) QTest::newRow(qPrintable(chars.mid(i, 1))) << chars.at(i) << QString::fromLatin1(table[i]);
    }
    void codabarPatterns()
    {
        QFETCH(QChar, c);
        QFETCH(QString, wide);
        const notices::barcode::Pattern p = notices::barcode::pattern(c);
        QString got;
        for (bool w : p) got += w ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(got, wide);
    }

    // Widths are in millimetres: 4.1225 for a digit and 4.7226 for a start or stop character,
    // which has three wide elements instead of two. Empty text leaves the two frame characters,
    // 9.4452; twelve digits add 49.47 and give 58.9152.
    void barCodeWidths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("sameAs");
        QTest::newRow("empty") << QString() << 1 << 9.4452 << QString();
        QTest::newRow("12 digits") << S("123456789012") << 1 << 58.9152 << QString();
        QTest::newRow("hyphen skipped") << S("12-34") << 1 << 9.4452 + 4 * 4.1225 << S("1234");
        // Lower case letters are dropped instead of being raised to A and B, so only the 1
        // remains. An upper case A inside the text, as in the next row, is drawn and has the width
        // of a frame character.
        QTest::newRow("lower case skipped") << S("a1b") << 1 << 9.4452 + 4.1225 << S("1");
        QTest::newRow("A inside") << S("1A2") << 1 << 9.4452 + 2 * 4.1225 + 4.7226 << QString();
        QTest::newRow("divisor 2") << S("123456789012") << 2 << 58.9152 / 2 << QString();
    }
    void barCodeWidths()
    {
        QFETCH(QString, text);
        QFETCH(int, divisor);
        QFETCH(double, width);
        QFETCH(QString, sameAs);
        auto draw = [&](const QString& t) {
            auto s = std::make_unique<RecordingSurface>();
            s->setScaleMode(UnitMillimeters);
            BarPrint(*s, divisor, t, 20, 30);
            s->EndDoc();
            return s;
        };
        const auto s = draw(text);
        QList<PrintOp> bars;
        for (const PrintOp& op : s->ops())
            if (op.kind == PrintOp::Box) bars << op;
        // Every character has four bars, including the start and stop characters that framed()
        // adds around the text. Twelve digits make 14 characters and 56 bars; empty text still
        // makes 8.
        QCOMPARE(bars.size(), int(notices::barcode::framed(text).size()) * 4);
        for (const PrintOp& b : bars) {
            QVERIFY(b.filled);
            QVERIFY(qAbs(mm(b.p1.y()) - 30.0 / divisor) < 1e-6);
            QVERIFY(qAbs(mm(b.p2.y()) - 37.0 / divisor) < 1e-6);
        }
        // The first bar starts after the gap, the last ends at the code's width.
        QVERIFY(qAbs(mm(bars.first().p1.x()) - (20.0 / divisor + 0.561 / divisor)) < 1e-6);
        QVERIFY(qAbs(mm(bars.last().p2.x()) - (20.0 / divisor + width)) < 1e-6);
        QVERIFY(qAbs(notices::barcode::codeWidth(text, divisor) - width) < 1e-9);
        if (!sameAs.isEmpty()) {
            const auto other = draw(sameAs);
            // The counts are compared first because the loop reads both records by the same index.
            // Equal far corners for each operation show that a skipped character leaves no gap
            // behind.
            QCOMPARE(s->ops().size(), other->ops().size());
            for (int i = 0; i < s->ops().size(); ++i) QCOMPARE(s->ops()[i].p2, other->ops()[i].p2);
        }
    }

    // The engine draws the notice's number as the bar code.
    void barCodeElementEncodesTheNumber()
    {
        Notice n;
        n.header.Number = S("1024");
        Page page;
        page.draw({element(9, S("条码"), 20, 100)}, n);
        int bars = 0;
        for (const PrintOp& op : page.surface.ops())
            if (op.kind == PrintOp::Box) ++bars;
        // The four digits of 1024 plus the start and stop characters make six characters with four
        // bars each, 24 boxes.
        QCOMPARE(bars, 6 * 4);
    }
};

// Supplies the main function with the Qt application object that font measuring needs. The moc
// include after it is required because the class with Q_OBJECT is defined in a source file and not
// in a header.
QTEST_MAIN(TestNoticeEngine)
#include "tst_noticeengine.moc"
