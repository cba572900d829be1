// Drawing an owner notice from layout elements on a recorded page: notice fields by
// format code, list columns 1.5 line heights apart, matched fee-item fields, the
// total ending at X, failures, and the elements a database format becomes.
#include <QtTest/QtTest>

#include "common/printsurface.h"
#include "common/text.h"
#include "ownerbilling/ownernoticedrawing.h"

using namespace ownerbilling;

namespace {
// An inch is 1440 twips and 25.4 mm, so a millimetre is about 56.69 twips. Recorded positions and
// widths are divided by this to compare them with layout coordinates.
constexpr double kTwipsPerMm = 1440 / 25.4;

// Builds an element that gets drawn: flag -1 keeps it in, and leftOutElementKeepsTheFont sets 0 to
// leave one out. Without a font name the size is 0 as well, so the element brings no font of its
// own and is drawn in the one already set on the page.
NoticeLayoutRecord element(int type, const QString& name, double x, double y, const QString& tag = {}, const QString& font = {})
{
    NoticeLayoutRecord r;
    r.type = type;
    r.flag = -1;
    r.name = name;
    r.x = x;
    r.y = y;
    r.tag = tag;
    r.fontName = font;
    r.fontSize = font.isEmpty() ? 0 : 12;
    return r;
}

// The rate 0.05 and the surcharge 3 differ on purpose: a field that takes one for the other shows
// at once in matchedFields.
NoticeItemLine line(const char* code, const char* price, const char* reading)
{
    NoticeItemLine l;
    l.itemCode = S(code);
    l.itemName = S("项目") + S(code);
    l.unitPrice = Decimal::fromText(S(price));
    l.currentReading = Decimal::fromText(S(reading));
    l.surchargeRate = S("0.05");
    l.surcharge = S("3");
    return l;
}

// Each line has its own code, price and reading, so a drawn value tells which line it came from.
// The amount due has a single decimal, which lets a test see it filled up to 1234.50, while the
// item total is already finished text.
OwnerNoticeDrawing sample()
{
    OwnerNoticeDrawing d;
    d.notice.owner = S("O1");
    d.notice.ownerName = S("张三");
    d.notice.month = S("202403");
    d.notice.amountDue = S("1234.5");
    d.notice.inWords = S("壹仟");
    d.items.lines = {line("01", "2.5", "10"), line("02", "3", "20"), line("03", "4.25", "30")};
    d.items.total = S("1234.50");
    d.officeChosen = true;
    d.officeName = S("一期");
    return d;
}

// Draws the elements in its constructor, so a test only reads the finished page and the failure
// text, which is empty when the drawing succeeded.
struct Drawn {
    RecordingSurface page;
    QString failure;
    // Height in millimetres of one line in the starting font, the measure for the expected row
    // distances.
    double h = 0;
    Drawn(const QList<NoticeLayoutRecord>& elements, const OwnerNoticeDrawing& data = sample())
    {
        // Scale and font are set before measuring because TextHeight answers in the current unit
        // and font. Measured earlier, h would not fit the millimetre positions it is added to.
        page.setScaleMode(UnitMillimeters);
        page.setFontName(S("宋体"));
        page.setFontSize(10);
        h = page.TextHeight(S("等"));
        failure = drawOwnerNotice(page, 1, elements, data);
    }
    // The texts with their top-left corners in millimetres, in drawing order.
    QList<std::tuple<QString, double, double>> texts() const
    {
        QList<std::tuple<QString, double, double>> out;
        for (const PrintOp& op : page.texts()) out << std::tuple{op.text, op.p1.x() / kTwipsPerMm, op.p1.y() / kTwipsPerMm};
        return out;
    }
    QStringList strings() const { return page.textStrings(); }
};
} // namespace

class TestOwnerNoticeDrawing : public QObject {
    Q_OBJECT
private slots:
    void noticeFieldsByFormatCode_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("drawn"); // "-": nothing
        // The code picks a part of the text: from 202403, L4 takes the first four characters,
        // 2024, and R2 the last two, 03.
        QTest::newRow("L4") << S("单据年月") << S("L4") << S("2024");
        QTest::newRow("R2") << S("单据年月") << S("R2") << S("03");
        QTest::newRow("C") << S("本月应收") << S("C") << S("1234.50");
        QTest::newRow("T") << S("业主名称") << S("T") << S("张三");
        QTest::newRow("empty code") << S("业主名称") << QString() << S("-");
        QTest::newRow("unknown code") << S("业主名称") << S("X") << S("-");
        // This name belongs to the office element of type 2, used in the failure test. As a notice
        // field it draws nothing.
        QTest::newRow("not a notice field") << S("区域名称") << S("T") << S("-");
    }
    void noticeFieldsByFormatCode()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(QString, drawn);
        const Drawn d({element(1, name, 20, 30, code)});
        // Holds for the rows that draw nothing too: an empty code, an unknown code or a foreign
        // name skips the element without stopping the notice.
        QVERIFY(d.failure.isEmpty());
        if (drawn == QLatin1String("-")) QVERIFY(d.strings().isEmpty());
        else QCOMPARE(d.strings(), QStringList{drawn});
    }

    // The sign survives the formatting and a whole number gets its two decimals: -3 becomes -3.00.
    void negativeAmountInTwoDecimals()
    {
        OwnerNoticeDrawing data = sample();
        data.notice.amountDue = S("-3");
        QCOMPARE(Drawn({element(1, S("本月应收"), 1, 1, S("C"))}, data).strings(), QStringList{S("-3.00")});
    }

    // A list column: one entry per receivable, 1.5 line heights apart, numbers with
    // their blanks.
    void listColumnSteps()
    {
        // A type 5 name without an underscore is a whole column, which needs no tag; with one it
        // is a matched field, as in matchedFields.
        const Drawn d({element(5, S("单价"), 30, 40)});
        const auto t = d.texts();
        QCOMPARE(t.size(), 3);
        QCOMPARE(std::get<0>(t[0]), S(" 2.5 "));
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(std::get<1>(t[k]), 30.0);
            // The first entry sits at 40 itself, the second at 40 + 1.5 h, the third at 40 + 3 h.
            // The tolerance of 0.01 mm leaves room for rounding between units.
            QVERIFY(qAbs(std::get<2>(t[k]) - (40 + 1.5 * d.h * k)) < 0.01);
        }
    }

    // Matched fields: the line of the code before the blank; the current reading at
    // its own line's row; 附加费率 is not 附加费.
    void matchedFields()
    {
        // The tag "03 水费" selects the line with code 03, the third of the sample.
        const Drawn d({element(5, S("单价_水费"), 50, 60, S("03 水费")), element(5, S("本月抄见数_水费"), 80, 60, S("03 水费")),
                       element(5, S("附加费率_1"), 100, 60, S("01 电")), element(5, S("单价_无"), 120, 60, S("09 无"))});
        const auto t = d.texts();
        // Four elements give three texts, because no line has the code 09.
        QCOMPARE(t.size(), 3);
        QCOMPARE(std::get<0>(t[0]), S(" 4.25 "));
        QCOMPARE(std::get<2>(t[0]), 60.0);
        QCOMPARE(std::get<0>(t[1]), S(" 30 "));
        // Code 03 is the line at index 2, so its reading stands 2 * 1.5 = 3 line heights below Y,
        // while the price above stays at Y itself.
        QVERIFY(qAbs(std::get<2>(t[1]) - (60 + 3 * d.h)) < 0.01);
        QCOMPARE(std::get<0>(t[2]), S("0.05"));
    }

    void totalEndsAtX()
    {
        const Drawn d({element(7, S("合计"), 150, 70)});
        const PrintOp& op = d.page.texts().first();
        QCOMPARE(op.text, S("1234.50"));
        // The recorded point is the left corner of the text, so the right edge is that point plus
        // the width.
        QVERIFY(qAbs((op.p1.x() + op.width) / kTwipsPerMm - 150) < 0.01);
    }

    // An element left out changes nothing, not even the font.
    void leftOutElementKeepsTheFont()
    {
        // The left-out element names another font. Were that font set before the flag is looked
        // at, the second element, which names none, would be drawn in it.
        NoticeLayoutRecord off = element(4, S("t"), 1, 1, S("文字"), S("黑体"));
        off.flag = 0;
        const Drawn d({off, element(4, S("t"), 1, 1, S("文字"))});
        QCOMPARE(d.page.texts().first().fontName, S("宋体"));
        QCOMPARE(d.strings().size(), 1);
    }

    void failuresStopTheDrawing_data()
    {
        QTest::addColumn<bool>("office");
        QTest::addColumn<QList<NoticeLayoutRecord>>("elements");
        // An office name cannot be drawn while no office is chosen. The text element in front is
        // there to show that earlier output remains.
        QTest::newRow("no office") << false << QList<NoticeLayoutRecord>{element(4, S("a"), 1, 1, S("先")), element(2, S("区域名称"), 1, 1)};
        // The tag has no blank, so there is no code in front of one to match a line with.
        QTest::newRow("matched field without code") << true << QList<NoticeLayoutRecord>{element(4, S("a"), 1, 1, S("先")),
                                                                                        element(5, S("单价_水费"), 1, 1, S("03"))};
    }
    void failuresStopTheDrawing()
    {
        QFETCH(bool, office);
        QFETCH(QList<NoticeLayoutRecord>, elements);
        OwnerNoticeDrawing data = sample();
        data.officeChosen = office;
        // The text appended last could be drawn, so its absence proves that the drawing ended at
        // the failing element.
        const Drawn d(elements + QList<NoticeLayoutRecord>{element(4, S("b"), 1, 1, S("后"))}, data);
        QVERIFY(!d.failure.isEmpty());
        QCOMPARE(d.strings(), QStringList{S("先")}); // what was drawn before stays
        QVERIFY(!Drawn({}).failure.isEmpty());       // nothing to draw at all
    }

    // A database format's items become elements by their words and bands.
    void formatItemsBecomeElements()
    {
        notices::printformats::PrintFormat f;
        f.paperHeight = 148;
        f.head = 50;
        f.foot = 30;
        // Top comes before left here, the reverse of the x, y order in element(). The font size is
        // always left empty to reach the default.
        auto item = [](const char* word, const char* name, const char* content, double t, double l, double w, double h,
                       const char* format = "") {
            notices::printformats::PrintFormatItem i;
            i.category = S(word);
            i.name = S(name);
            i.content = S(content);
            i.top = t;
            i.left = l;
            i.width = w;
            i.height = h;
            i.fontName = S("宋体");
            i.fontSize = S("");
            i.formatString = S(format);
            return i;
        };
        // Head items keep their own top, list items are moved down by the head of 50, and foot
        // items count from 148 - 30 = 118.
        const QList<NoticeLayoutRecord> e =
            elementsOf(f, {item("字段", "年", "单据年月", 5, 10, 20, 6, "L4"), item("列表字段", "03 水费", "单价_水费", 2, 30, 20, 6),
                           item("底部合计", "合计", "ZJ_JE", 4, 150, 30, 6), item("底部线段", "线", "", 0, 10, 190, 0),
                           item("页码", "页", "", 1, 1, 1, 1), item("字段", "户", "业主编号", 1, 1, 1, 1)});
        QCOMPARE(e[0].type, 1);
        QCOMPARE(e[0].tag, S("L4"));
        // An empty font size becomes 9.
        QCOMPARE(e[0].fontSize, 9.0);
        QCOMPARE(e[1].type, 5);
        QCOMPARE(e[1].y, 52.0);
        // For a list field the tag is the item's name, not its format string, since it carries the
        // code to match.
        QCOMPARE(e[1].tag, S("03 水费"));
        QCOMPARE(e[2].type, 7);
        // A total ends at X, so X is the item's right edge: 150 + 30 = 180.
        QCOMPARE(e[2].x, 180.0);
        QCOMPARE(e[2].y, 122.0);
        QCOMPARE(e[3].type, 3);
        QCOMPARE(e[3].y2, 118.0);
        // An item with an unknown word still takes its place in the list, with type 0.
        QCOMPARE(e[4].type, 0);
        // A field without a format string gets the code N.
        QCOMPARE(e[5].tag, S("N"));
    }
};

QTEST_MAIN(TestOwnerNoticeDrawing)
#include "tst_ownernoticedrawing.moc"
