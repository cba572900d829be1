// The report printer on a recording surface: the pattern formatter, the picture text,
// the paging, what each item draws and where, the print control window's pens, and
// the format readers and queries on the run's database.
#include <QtTest/QtTest>

#include "common/db.h"
#include "common/printsurface.h"
#include "common/text.h"
#include "notices/printformats.h"
#include "notices/reportprinter.h"
#include "support/testdb.h"

using notices::printformats::PrintFormat;
using notices::printformats::PrintFormatItem;

namespace {

// 1440 twips to the inch and 25.4 mm to the inch give about 56.69 twips per millimetre.
constexpr double kRpTwipsPerMm = 1440 / 25.4;

// The surface records positions in twips while formats are laid out in millimetres; a recorded
// 5726 becomes about 101.
double rpMm(double twips)
{
    return twips / kRpTwipsPerMm;
}

// Builds an item in 宋体 at 10 points with single line spacing. The top counts from the head, the
// list row or the foot, depending on the category. For line items, width and height hold the end
// point, not an extent. Alignment 1 is right, 2 centred, anything else left.
PrintFormatItem rpItem(const QString& category, const QString& content, double left, double top, double width = 50,
                       double height = 0, qint16 align = 0)
{
    PrintFormatItem i;
    i.category = category;
    i.content = content;
    i.left = left;
    i.top = top;
    i.width = width;
    i.height = height;
    i.fontName = S("宋体");
    i.fontSize = QStringLiteral("10");
    i.lineSpacing = 1;
    i.alignment = align;
    return i;
}

// With the defaults the list runs from 100 to 267 mm (297 less the foot of 30). Those 167 mm hold
// 20 whole rows of 8 mm, and many expected positions and page counts below rest on these numbers.
// No statements are set.
PrintFormat rpFormat(double head = 100, double list = 8, double foot = 30)
{
    PrintFormat f;
    f.name = S("测试格式");
    f.head = head;
    f.list = list;
    f.foot = foot;
    f.paperHeight = 297;
    f.paperWidth = 210;
    return f;
}

// Replaces the clock and keeps the caller's other options, since the argument is a copy. Text that
// depends on the date then comes out as May 2024 on every run.
notices::reportprinter::Options rpFixedClock(notices::reportprinter::Options o = {})
{
    o.now = [] { return QDateTime(QDate(2024, 5, 7), QTime(9, 30, 0)); };
    return o;
}

// Draws a document from collected data on a fresh surface and ends it.
struct RpPage {
    RecordingSurface surface;
    void draw(const PrintFormat& f, const QList<PrintFormatItem>& items, const notices::reportprinter::ReportData& d,
              const notices::reportprinter::Options& o = rpFixedClock(), double pageHeight = 297)
    {
        notices::reportprinter::drawReport(surface, f, items, d, pageHeight, o);
        // drawReport leaves the document open so that several reports can share one job; the
        // caller ends it.
        surface.EndDoc();
    }
};

// The names and lines a format's items give, without running any query.
notices::reportprinter::ReportData rpNames(const PrintFormat& f, const QList<PrintFormatItem>& items,
                                  const notices::reportprinter::Options& o = {})
{
    // Works on a copy without statements, so the names are collected but rows, head values and
    // totals stay for the test to fill in by hand. Those values must follow the order in which the
    // items name their fields.
    PrintFormat noQueries = f;
    noQueries.sql.clear();
    noQueries.listSql.clear();
    return notices::reportprinter::collectReport(Db::shared(), noQueries, items, {}, {}, o);
}

} // namespace

class tst_reportprinter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_db = std::make_unique<TestDb>(false); }
    void cleanupTestCase() { m_db.reset(); }

    void formatPattern_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "1234.5" << "" << "1234.5";
        // Zeros in the pattern are digits that must print; a # prints a digit when there is one,
        // which is why 0.5 with "#.00" loses its leading zero further down.
        QTest::newRow("two decimals") << "1234.5" << "0.00" << "1234.50";
        QTest::newRow("grouped") << "1234567.891" << "#,##0.00" << "1,234,567.89";
        QTest::newRow("no leading zero") << "0.5" << "#.00" << ".50";
        QTest::newRow("optional decimals") << "3.10" << "0.##" << "3.1";
        // Rounding to even would give 2.34 here and 12 for the 12.5 below.
        QTest::newRow("rounded half away") << "2.345" << "0.00" << "2.35";
        QTest::newRow("negative") << "-3" << "0.00" << "-3.00";
        QTest::newRow("padded") << "7" << "000" << "007";
        // The percent sign multiplies by 100 before the decimals are applied: 0.256 becomes 25.6.
        QTest::newRow("percent") << "0.256" << "0.0%" << "25.6%";
        QTest::newRow("literals") << "12" << S("第0页") << S("第12页");
        QTest::newRow("grouped whole") << "1234567" << "#,##0" << "1,234,567";
        QTest::newRow("grouped zero") << "0" << "#,##0.00" << "0.00";
        // Padding zeros are grouped like real digits, so the four places of the pattern print as
        // 0,005.
        QTest::newRow("grouped padding") << "5" << "0,000" << "0,005";
        // Rounding has to come before grouping: 999.995 becomes 1000.00 and needs a separator that
        // the unrounded whole part 999 would not get.
        QTest::newRow("rounded into a group") << "999.995" << "#,##0.00" << "1,000.00";
        QTest::newRow("negative grouped") << "-1234.5" << "#,##0.00" << "-1,234.50";
        // The sign is settled after rounding. Taken from the raw value, it would print -0.00.
        QTest::newRow("rounded to zero has no sign") << "-0.004" << "0.00" << "0.00";
        QTest::newRow("whole rounded half away") << "12.5" << "0" << "13";
        QTest::newRow("nothing for zero") << "0" << "#" << "";
        // With no decimals after the point, 3.7 rounds to 4 and the point itself still prints.
        QTest::newRow("point without decimals") << "3.7" << "0." << "4.";
        // The pattern asks for eight decimals and gets six, the most the formatter writes.
        QTest::newRow("decimals beyond six") << "1234.5" << "0.00000000" << "1234.500000";
        QTest::newRow("blanks around a number") << " 42 " << "0.0" << "42.0";
        // A value that cannot be read as the pattern wants passes through unchanged rather than
        // failing.
        QTest::newRow("not a number") << "abc" << "0.00" << "abc";
        QTest::newRow("month") << "2024-05-07" << "yyyy-mm" << "2024-05";
        // Minutes are nn, because mm stands for the month.
        QTest::newRow("date and time") << "2024-05-07 13:04:09" << S("yyyy年mm月dd日 hh:nn:ss") << S("2024年05月07日 13:04:09");
    }
    void formatPattern()
    {
        QFETCH(QString, value);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(notices::reportprinter::formatPattern(value, pattern), expected);
    }

    void pictureText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("pixels"); // row-major, 2 × 2; -2 white background
        const QString crlf = QStringLiteral("\r\n");
        // The text holds decimal colours, a blank after each and CR-LF after each row. The low
        // byte is red, so 255 is expected as 0xFF0000 in the image's order. Both 16777215 and -1
        // come out white.
        QTest::newRow("two rows") << "0 255 " + crlf + "16777215 -1 " + crlf + crlf
                                  << QList<int>{0x000000, 0xFF0000, 0xFFFFFF, 0xFFFFFF};
        // A row counts only when a further CR-LF follows its own. Here the second row, 0 0, is not
        // painted and stays white instead of turning black.
        QTest::newRow("without the last CR-LF") << "0 255 " + crlf + "0 0 " + crlf
                                                << QList<int>{0x000000, 0xFF0000, 0xFFFFFF, 0xFFFFFF};
        // A number counts only with a blank after it, so the 255 is ignored and its pixel stays
        // white.
        QTest::newRow("row without trailing blank") << "0 255" + crlf + crlf << QList<int>{0x000000, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
        // 16711680 is 0xFF0000, which puts 255 in the high byte, blue; 65280 fills the middle
        // byte, green.
        QTest::newRow("blue in the high byte") << "16711680 65280 " + crlf + crlf << QList<int>{0x0000FF, 0x00FF00, 0xFFFFFF, 0xFFFFFF};
    }
    void pictureText()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, pixels);
        const QImage img = notices::reportprinter::pictureFromText(text, 30, 30); // 2 × 2 pixels
        QCOMPARE(img.size(), QSize(2, 2));
        // The index runs along the rows: i % 2 is the column and i / 2 the row. The mask removes
        // the alpha byte, which the expected values do not carry.
        for (int i = 0; i < 4; ++i) QCOMPARE(int(img.pixel(i % 2, i / 2) & 0xFFFFFF), pixels.at(i));
    }
    void pictureTextEmptyPieceIsBlack()
    {
        // The double blank encloses an empty piece. It takes a pixel of its own and counts as 0,
        // so 255 lands in the third pixel, not the second. The width of 45 twips is 3 pixels.
        const QImage img = notices::reportprinter::pictureFromText(QStringLiteral("0  255 \r\n\r\n"), 45, 15);
        QCOMPARE(img.size(), QSize(3, 1));
        QCOMPARE(int(img.pixel(0, 0) & 0xFFFFFF), 0);
        QCOMPARE(int(img.pixel(1, 0) & 0xFFFFFF), 0);
        QCOMPARE(int(img.pixel(2, 0) & 0xFFFFFF), 0xFF0000);
        // Pixels beyond the canvas are clipped, not a failure.
        QCOMPARE(notices::reportprinter::pictureFromText(QStringLiteral("1 2 3 4 \r\n5 \r\n6 \r\n\r\n"), 15, 15).size(), QSize(1, 1));
    }

    void paging_data()
    {
        QTest::addColumn<double>("page");
        QTest::addColumn<double>("head");
        QTest::addColumn<double>("foot");
        QTest::addColumn<double>("list");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        // The value is the index of the last row on a page, one less than the rows that fit: 297 -
        // 100 - 30 = 167, over 8 gives 20 whole rows, so 19. Forty rows then fill two pages
        // exactly.
        QTest::newRow("20 a page, 40 rows") << 297.0 << 100.0 << 30.0 << 8.0 << 19 << 40 << 2;
        QTest::newRow("41 rows") << 297.0 << 100.0 << 30.0 << 8.0 << 19 << 41 << 3;
        // The millimetres are rounded to whole numbers before the division: 166 over 8 gives 20,
        // so 19. Dividing 166.5 by 7.5 directly would give 22 rows and a value of 21.
        QTest::newRow("halves to even") << 296.5 << 100.0 << 30.0 << 7.5 << 19 << 1 << 1;
        // A row height of 0 must not be divided by; it counts as one row a page, so three rows
        // take three pages.
        QTest::newRow("list height 0") << 297.0 << 100.0 << 30.0 << 0.0 << 0 << 3 << 3;
        // The band is 17 mm and a row 20 mm, so no row fits. The value is held at 0 instead of
        // falling to -1, and each row gets its own page.
        QTest::newRow("band lower than a row") << 297.0 << 250.0 << 30.0 << 20.0 << 0 << 2 << 2;
        // A report without rows still has one page, for its head and foot.
        QTest::newRow("no rows") << 297.0 << 100.0 << 30.0 << 8.0 << 19 << 0 << 1;
    }
    void paging()
    {
        QFETCH(double, page);
        QFETCH(double, head);
        QFETCH(double, foot);
        QFETCH(double, list);
        QFETCH(int, value);
        QFETCH(int, rows);
        QFETCH(int, pages);
        QCOMPARE(notices::reportprinter::rowsPerPageValue(page, head, foot, list), value);
        QCOMPARE(notices::reportprinter::pageCount(rows, value), pages);
    }

    // 41 rows at 20 a page: three pages, every page with its head and page number,
    // the running number going on across pages, no empty trailing page.
    void listRowsPageAndNumber()
    {
        const PrintFormat f = rpFormat();
        QList<PrintFormatItem> items = {rpItem(S("页码"), {}, 10, 10), rpItem(S("页数"), {}, 30, 10),
                                        rpItem(S("序号"), {}, 10, 1), rpItem(S("列表字段"), S("月 份"), 30, 1)};
        notices::reportprinter::ReportData d = rpNames(f, items);
        // The blank inside "月 份" is removed when the field name is collected.
        QCOMPARE(d.listNames, QStringList{S("月份")});
        for (int i = 0; i < 41; ++i) d.rows << QStringList{QStringLiteral("M%1").arg(i + 1)};
        RpPage p;
        p.draw(f, items, d);
        QCOMPARE(p.surface.pageCount(), 3);
        QVERIFY(p.surface.findText(QStringLiteral("3"), 1)); // 页数
        // The first page takes numbers 1 to 20, so the second opens with 21.
        const PrintOp* eleven = p.surface.findText(QStringLiteral("21"), 2);
        QVERIFY(eleven);
        // The head ends at 100 mm and the item lies 1 mm below the top of its row. The list starts
        // at the same height on a following page.
        QCOMPARE(qRound(rpMm(eleven->p1.y())), 101); // first row of page 2
        QVERIFY(p.surface.findText(QStringLiteral("M41"), 3));
        // The one row left over gives two texts, its number 41 and M41, beside the two of the
        // head.
        QCOMPARE(p.surface.texts(3).size(), 4); // 页码, 页数, one row
    }

    // Each list item writes every row with its own pattern: the row number, an amount,
    // a month, and a value its pattern cannot read, which prints as it stands.
    void listItemsKeepTheirPatterns()
    {
        const PrintFormat f = rpFormat();
        // The row number is counted while drawing and takes no column, so the rows below hold two
        // values, amount and date, for three items.
        QList<PrintFormatItem> items = {rpItem(S("序号"), {}, 10, 1), rpItem(S("列表字段"), S("金额"), 30, 1),
                                        rpItem(S("列表字段"), S("日期"), 90, 1)};
        items[0].formatString = QStringLiteral("000");
        items[1].formatString = QStringLiteral("#,##0.00");
        items[2].formatString = QStringLiteral("yyyy-mm");
        notices::reportprinter::ReportData d = rpNames(f, items);
        d.rows = {{QStringLiteral("1234.5"), QStringLiteral("2024-05-07")},
                  {QStringLiteral("-0.004"), QStringLiteral("2024-12-01")},
                  {S("待定"), S("未收")}};
        RpPage p;
        p.draw(f, items, d);
        // The texts come row by row, across the items, not item by item down the page. The second
        // amount also shows that -0.004 loses its sign in a list.
        QCOMPARE(p.surface.textStrings(),
                 (QStringList{QStringLiteral("001"), QStringLiteral("1,234.50"), QStringLiteral("2024-05"), QStringLiteral("002"),
                              QStringLiteral("0.00"), QStringLiteral("2024-12"), QStringLiteral("003"), S("待定"), S("未收")}));
    }

    void alignment_data()
    {
        QTest::addColumn<int>("align");
        QTest::addColumn<double>("reference"); // end, centre or start
        // The item starts at 20 mm and is 50 wide, so its right edge is at 70 and its centre at
        // 45.
        QTest::newRow("right") << 1 << 70.0;
        QTest::newRow("centred") << 2 << 45.0;
        QTest::newRow("left") << 0 << 20.0;
        QTest::newRow("other") << 3 << 20.0;
    }
    void alignment()
    {
        QFETCH(int, align);
        QFETCH(double, reference);
        const PrintFormat f = rpFormat();
        const QList<PrintFormatItem> items = {rpItem(S("文字"), S("缴款通知"), 20, 10, 50, 0, qint16(align))};
        RpPage p;
        p.draw(f, items, rpNames(f, items));
        const PrintOp* t = p.surface.findText(S("缴款通知"));
        QVERIFY(t);
        // Compares the point that the alignment fixes: the end of the text for right, the middle
        // for centred and the start otherwise. The other points move with the font's widths.
        const double x = align == 1 ? t->p2.x() : align == 2 ? (t->p1.x() + t->p2.x()) / 2 : t->p1.x();
        // One twip is about 0.018 mm, so the tolerance of 0.05 mm covers rounding by a twip or
        // two.
        QVERIFY2(qAbs(rpMm(x) - reference) < 0.05, qPrintable(QString::number(rpMm(x))));
    }

    void footTotalsTitleAndFonts()
    {
        const PrintFormat f = rpFormat();
        PrintFormatItem keep = rpItem(S("文字"), S("保留字体"), 10, 40);
        // A font name of "1" keeps the font already set on the surface, and an empty size falls
        // back to 9 points. Both are checked at the end of the test.
        keep.fontName = QStringLiteral("1");
        keep.fontSize.clear();
        QList<PrintFormatItem> items = {rpItem(S("底部文字"), S("脚注"), 10, 5),
                                        rpItem(S("合计"), S("金额"), 10, 20),
                                        rpItem(S("底部合计"), S("金额"), 10, 10),
                                        rpItem(S("文字"), S("商场缴字"), 10, 30, 80, 0, 1),
                                        rpItem(S("底部文字"), S("商场缴字"), 10, 15),
                                        keep,
                                        rpItem(S("字段"), S("无此字段"), 10, 50)};
        items[0].fontName = S("黑体");
        items[2].formatString = QStringLiteral("0.00");
        notices::reportprinter::ReportData d = rpNames(f, items);
        // Set by hand because rpNames runs no query. Each list is matched by position with the
        // total items of its part of the page.
        d.totals = {Decimal::fromText(QStringLiteral("1234.5"))};
        d.footTotals = d.totals;
        notices::reportprinter::Options o = rpFixedClock();
        // A head text equal to this title gets the year and month of the clock appended. The foot
        // item with the same text has to stay without them.
        o.datedTitleText = S("商场缴字");
        RpPage p;
        p.draw(f, items, d, o);
        const PrintOp* foot = p.surface.findText(S("脚注"));
        QVERIFY(foot);
        // The foot begins at 297 - 30 = 267 mm and the item lies 5 mm below that. Multiplying by
        // ten compares tenths of a millimetre.
        QCOMPARE(qRound(rpMm(foot->p1.y()) * 10), 2720);
        QVERIFY(p.surface.findText(QStringLiteral("1234.5")));
        QVERIFY(p.surface.findText(QStringLiteral("1234.50")));
        const PrintOp* title = p.surface.findText(S("商场缴字2024-05"));
        QVERIFY(title);
        // Placed by the width of the title alone: the title (not the date) ends at L + W.
        RecordingSurface probe;
        // The probe needs the same unit and font as the printed title, otherwise its width cannot
        // be compared.
        probe.setScaleMode(UnitMillimeters);
        probe.setFont(S("宋体"), 10);
        QVERIFY(qAbs(rpMm(title->p1.x()) + probe.TextWidth(S("商场缴字")) - 90) < 0.05);
        QVERIFY(p.surface.findText(S("商场缴字"))); // the foot one, without the date
        const PrintOp* kept = p.surface.findText(S("保留字体"));
        QCOMPARE(kept->fontName, title->fontName);
        QCOMPARE(kept->fontSize, 9.0);
        // Seven items give six texts, since the empty one is not counted among them.
        QCOMPARE(p.surface.texts().size(), 6); // the unknown field prints an empty text
    }

    void wrapping_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<int>>("lineSteps"); // line index of each printed piece
        // The width is two and a half letters. A line breaks after the letter that passes the
        // width, so it holds three letters and runs slightly over, rather than stopping at two.
        QTest::newRow("ABCDE") << "ABCDE" << 1.0 << QStringList{"ABC", "DE"} << QList<int>{0, 1};
        QTest::newRow("ABCDEF then next line") << "ABCDEF\r\nG" << 1.0 << QStringList{"ABC", "DEF", "G"} << QList<int>{0, 1, 3};
        QTest::newRow("empty line kept") << "A\r\n\r\nB" << 1.0 << QStringList{"A", "B"} << QList<int>{0, 2};
        // The spacing multiplies the step between lines, so the second piece lies two text heights
        // down.
        QTest::newRow("double spacing") << "ABCDE" << 2.0 << QStringList{"ABC", "DE"} << QList<int>{0, 2};
        QTest::newRow("empty value") << "" << 1.0 << QStringList{} << QList<int>{};
    }
    void wrapping()
    {
        QFETCH(QString, value);
        QFETCH(double, spacing);
        QFETCH(QStringList, lines);
        QFETCH(QList<int>, lineSteps);
        const PrintFormat f = rpFormat();
        RecordingSurface probe;
        probe.setScaleMode(UnitMillimeters);
        probe.setFont(S("宋体"), 10);
        const double letter = probe.TextWidth(QStringLiteral("A"));
        // Line steps are measured by the height of a Chinese character in the item's font, even
        // where the text itself is Latin.
        const double h = probe.TextHeight(S("的"));
        PrintFormatItem it = rpItem(S("字段"), S("备注"), 10, 20, letter * 2.5);
        it.wrap = true;
        it.lineSpacing = spacing;
        notices::reportprinter::ReportData d = rpNames(f, {it});
        // The single 字段 item reads the first head value.
        d.headValues = {value};
        RpPage p;
        p.draw(f, {it}, d);
        // A failed comparison leaves the test here, so the loop below does not index lineSteps
        // beyond its end.
        QCOMPARE(p.surface.textStrings(), lines);
        const QList<PrintOp> texts = p.surface.texts();
        for (int i = 0; i < texts.size(); ++i)
            QVERIFY(qAbs(rpMm(texts.at(i).p1.y()) - (20 + lineSteps.at(i) * h)) < 0.05);
    }

    void pens_data()
    {
        QTest::addColumn<bool>("printControl");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("width");
        // Outside the print control window a head line ignores the item's values: font "3" and
        // size "5" still give style 0 and width 2.
        QTest::newRow("line: fixed pen") << false << S("线段") << "3" << "5" << 0 << 2;
        // For lines, the font name holds the pen style counted from 1, so "2" is style 1, and the
        // size holds the width.
        QTest::newRow("list line") << false << S("列表线段") << "2" << "1" << 1 << 2;
        // The print control window reads the pen of a head line from the item too and takes four
        // times the size: 1.5 gives 6, and 1 in the next row gives 4.
        QTest::newRow("control: line from the item") << true << S("线段") << "2" << "1.5" << 1 << 6;
        QTest::newRow("control: list line") << true << S("列表线段") << "1" << "1" << 0 << 4;
        QTest::newRow("clamped") << false << S("列表线段") << "" << "" << 0 << 1;
        // Style 9 would be pen 8 and is held at 6. An empty size still draws a pen of width 1.
        QTest::newRow("control: clamped") << true << S("线段") << "9" << "" << 6 << 1;
    }
    void pens()
    {
        QFETCH(bool, printControl);
        QFETCH(QString, category);
        QFETCH(QString, font);
        QFETCH(QString, size);
        QFETCH(int, style);
        QFETCH(int, width);
        const PrintFormat f = rpFormat();
        // A level line from 10 to 180 mm, 6 mm below the top of its part. As 6 is less than the
        // row height of 8, a list line of this kind belongs to the row and is repeated with it.
        PrintFormatItem line = rpItem(category, {}, 10, 6, 180, 6);
        line.fontName = font;
        line.fontSize = size;
        // The list field is there because the list part is not drawn without one.
        const QList<PrintFormatItem> items = {line, rpItem(S("列表字段"), S("月份"), 10, 1)};
        const notices::reportprinter::Options o = printControl ? notices::reportprinter::Options::printControl() : rpFixedClock();
        notices::reportprinter::ReportData d = rpNames(f, items, o);
        d.rows = {{QStringLiteral("202405")}, {QStringLiteral("202406")}};
        RpPage p;
        p.draw(f, items, d, o);
        const QList<PrintOp> lines = p.surface.lines();
        // A head line is drawn once, a list line once for each of the two rows.
        QCOMPARE(lines.size(), category == S("线段") ? 1 : 2);
        QCOMPARE(lines.first().penStyle, style);
        QCOMPARE(lines.first().pen, width);
        // The second row's line lies one row height lower: 100 + 6 + 8 = 114 mm.
        if (category != S("线段")) QCOMPARE(qRound(rpMm(lines.at(1).p1.y())), 100 + 6 + 8);
    }

    void columnLinesReachTheFoot()
    {
        const PrintFormat f = rpFormat();
        // Both lines end at 50 mm, below the row height of 8, which makes them column lines
        // instead of row lines. The first is upright, with 30 as start and end; the second runs
        // from 10 to 180 as it falls.
        const QList<PrintFormatItem> items = {rpItem(S("列表线段"), {}, 30, 0, 30, 50), rpItem(S("列表线段"), {}, 10, 0, 180, 50),
                                              rpItem(S("列表字段"), S("月份"), 10, 1)};
        notices::reportprinter::ReportData d = rpNames(f, items);
        d.rows = {{QStringLiteral("202405")}};
        RpPage p;
        p.draw(f, items, d);
        const QList<PrintOp> lines = p.surface.lines();
        QCOMPARE(lines.size(), 1); // the slanting one is dropped
        QCOMPARE(qRound(rpMm(lines.first().p1.y())), 100);
        // One row of 8 mm is printed, yet the line goes down to the foot at 297 - 30 = 267 mm, not
        // to the 50 the item gives.
        QCOMPARE(qRound(rpMm(lines.first().p2.y())), 267);
        // Without a list field no list part at all.
        const QList<PrintFormatItem> noField = {items.at(0), rpItem(S("列表文字"), S("月"), 10, 1)};
        RpPage q;
        q.draw(f, noField, rpNames(f, noField));
        QCOMPARE(q.surface.lines().size(), 0);
        // The fixed list text is left out together with the line.
        QCOMPARE(q.surface.texts().size(), 0);
    }

    // Readers: the department and screen filters, formats named alike, by name.
    void readers()
    {
        Db& db = Db::shared();
        // The department and the screen list vary from call to call; the measures and the
        // statement are the same. Returns the new ID, which the lookup by name is checked against.
        auto addFormat = [&](const QString& name, const QString& dept, const QString& screens) {
            return db.insert(S("INSERT INTO 自定义打印格式 (格式名称, 使用部门, 窗体名称, Sql, LSql, PaperHeight, PaperWidth, 头部, 列表, 底部) "
                               "VALUES (?, ?, ?, ?, ?, 297, 210, 100, 8, 30)"),
                             {name, dept, screens, QStringLiteral("SELECT 1 AS one"), QString()}, QStringLiteral("ID"));
        };
        // One format can serve several screens, listed in the same column.
        addFormat(S("甲"), S("01 商业管理部"), S("frm催缴通知单打印,frm缴款通知书打印"));
        addFormat(S("乙"), S("01 财务部"), S("frm催缴通知单打印"));
        // The screen name stands inside other letters here, so the match is for a name contained
        // in the column, not for a whole entry of the list.
        const QVariant twinA = addFormat(S("同名"), S("02 招商部"), S("xxfrm缴款通知书打印yy"));
        addFormat(S("同名"), S("01 商业管理部"), S("frm缴款通知书打印"));

        const QList<PrintFormat> dept = notices::printformats::departmentFormats(db, S("01 商业管理部"), S("frm催缴通知单打印"));
        // 乙 serves the same screen but belongs to another department.
        QCOMPARE(dept.size(), 1);
        QCOMPARE(dept.first().name, S("甲"));
        const QList<PrintFormat> screen = notices::printformats::screenFormats(db, S("frm缴款通知书打印"));
        // The lookup by screen does not ask for the department: 甲 and both formats called 同名 are
        // found.
        QCOMPARE(screen.size(), 3);
        PrintFormat byName;
        QVERIFY(notices::printformats::formatByName(db, S("同名"), &byName));
        // Of two formats with the same name, the one stored first is taken.
        QCOMPARE(notices::printformats::formatNumber(byName.id), twinA.toLongLong());
        QVERIFY(!notices::printformats::formatByName(db, S("无此格式"), nullptr));
    }

    // The queries with bound conditions: head values, totals and capitals over every
    // row, a head query without record draws nothing, a failing one names the format.
    void queries()
    {
        Db& db = Db::shared();
        db.exec(S("CREATE TABLE rp_欠费 (合同编号 VARCHAR(20), 月份 VARCHAR(6), 金额 NUMERIC(15,4))"));
        db.exec(S("INSERT INTO rp_欠费 VALUES ('HT1', '202405', 100.5), ('HT1', '202406', 200), ('HT1', '202407', NULL), "
                  "('HT2', '202405', 9)"));
        PrintFormat f = rpFormat();
        // HT1 has three rows, so DISTINCT reduces the head to one record.
        f.sql = S("SELECT DISTINCT 合同编号 FROM rp_欠费");
        f.listSql = S("SELECT 月份, 金额 FROM rp_欠费");
        const QList<PrintFormatItem> items = {rpItem(S("字段"), S("合同编号"), 10, 10), rpItem(S("合计"), S("金额"), 10, 20),
                                              rpItem(S("底部大写"), S("金额"), 10, 5), rpItem(S("列表字段"), S("月份"), 10, 1),
                                              rpItem(S("列表字段"), S("金额"), 40, 1)};
        const notices::reportprinter::Condition head{S("合同编号 = ?"), {S("HT1")}};
        // The condition is joined to a statement that has no WHERE of its own, and its ORDER BY
        // ends up last in the result.
        const notices::reportprinter::Condition list{S("合同编号 = ? ORDER BY 月份"), {S("HT1")}};
        RecordingSurface rec;
        notices::reportprinter::printReport(db, rec, f, items, head, list, rpFixedClock());
        rec.EndDoc();
        QVERIFY(rec.findText(S("HT1")));
        // 100.5 and 200 with the NULL counted as 0; the 9 of HT2 is kept out by the bound
        // condition.
        QVERIFY(rec.findText(QStringLiteral("300.5")));
        QVERIFY(rec.findText(S("叁佰圆伍角")));
        QVERIFY(rec.findText(QStringLiteral("202407")));
        // An amount column prints in plain decimal form on either back end.
        QVERIFY(rec.findText(QStringLiteral("100.5")));
        QVERIFY(rec.findText(QStringLiteral("200")));
        QCOMPARE(rec.texts().size(), 3 + 3 + 2); // head items, months, two amounts (NULL prints empty)

        RecordingSurface none;
        // The list condition still finds the three rows of HT1, so it is the missing head record
        // alone that keeps the page empty.
        notices::reportprinter::printReport(db, none, f, items, {S("合同编号 = ?"), {S("HT9")}}, list, rpFixedClock());
        QCOMPARE(none.ops().size(), 0);

        f.listSql = S("SELECT 月份, 无此列 FROM rp_欠费");
        try {
            notices::reportprinter::printReport(db, none, f, items, head, list, rpFixedClock());
            // QFAIL returns from the test and throws nothing, so the handler below cannot catch it
            // by mistake.
            QFAIL("a failing statement must throw");
        } catch (const DbError& e) {
            QVERIFY(e.isRefusal());
            QVERIFY(e.text().contains(S("测试格式")));
        }
    }

    // A summed field whose value is no number ends the document with the format's
    // name; NULL still counts 0.
    void totalOfATextEndsTheDocument_data()
    {
        QTest::addColumn<QString>("category");
        QTest::newRow("head total") << S("合计");
        QTest::newRow("head capitals") << S("大写");
        QTest::newRow("foot total") << S("底部合计");
        QTest::newRow("foot capitals") << S("底部大写");
    }
    void totalOfATextEndsTheDocument()
    {
        QFETCH(QString, category);
        Db& db = Db::shared();
        // The test runs once for each of the four data rows on the same database, so the table is
        // created on the first run only.
        if (!db.tableExists(S("rp_备注"))) {
            db.exec(S("CREATE TABLE rp_备注 (序 INTEGER, 说明 VARCHAR(20))"));
            db.exec(S("INSERT INTO rp_备注 VALUES (1, '12.5'), (2, NULL), (3, '见附件')"));
        }
        PrintFormat f = rpFormat();
        f.listSql = S("SELECT 序, 说明 FROM rp_备注");
        // The summed column 说明 has no list field of its own; it is enough that the list statement
        // returns it.
        const QList<PrintFormatItem> items = {rpItem(category, S("说明"), 10, 20), rpItem(S("列表字段"), S("序"), 10, 1)};
        RecordingSurface rec;
        try {
            // The limit 3 takes in the row with the text 见附件. The limit 2 used further down stops
            // before it.
            notices::reportprinter::printReport(db, rec, f, items, {}, {S("序 <= ?"), {3}}, rpFixedClock());
            QFAIL("a total of a text must end the document");
        } catch (const DbError& e) {
            QVERIFY(e.isRefusal());
            QVERIFY(e.text().contains(S("测试格式")) && e.text().contains(S("见附件")));
        }
        // The totals are worked out before anything is drawn, so a failure leaves no half-printed
        // page.
        QCOMPARE(rec.ops().size(), 0);
        // Numbers and NULL add up as before.
        const notices::reportprinter::ReportData d = notices::reportprinter::collectReport(db, f, items, {}, {S("序 <= ?"), {2}}, {});
        // The ending tells amounts from capitals and the prefix 底部 tells foot from head, which
        // leads each of the four categories to its own result list.
        if (category.endsWith(S("合计"))) {
            const QList<Decimal>& totals = category.startsWith(S("底部")) ? d.footTotals : d.totals;
            QCOMPARE(totals.value(0).toString(2), S("12.50"));
        } else {
            const QStringList& capitals = category.startsWith(S("底部")) ? d.footCapitals : d.capitals;
            QCOMPARE(capitals.value(0), S("壹拾贰圆伍角"));
        }
    }

    // A 字号 that holds no number ends the document; an empty one prints at 9 points.
    void fontSizeWithoutNumberEndsTheDocument()
    {
        PrintFormat f = rpFormat();
        PrintFormatItem empty = rpItem(S("文字"), S("甲"), 10, 10);
        empty.fontSize.clear();
        PrintFormatItem word = rpItem(S("文字"), S("乙"), 10, 20);
        // 小四 is the name of a type size, not a number, and is not converted.
        word.fontSize = S("小四");
        RpPage ok;
        ok.draw(f, {empty}, rpNames(f, {empty}));
        QCOMPARE(ok.surface.findText(S("甲"))->fontSize, 9.0);
        RecordingSurface rec;
        // The first item alone would print; the second one's size stops the whole document.
        QVERIFY_THROWS_EXCEPTION(DbError, notices::reportprinter::drawReport(rec, f, {empty, word}, rpNames(f, {empty, word}), 297, rpFixedClock()));
    }

    // A picture value beyond a 32-bit number ends the document instead of painting white.
    void pictureValueBeyondRangeEndsTheDocument()
    {
        // 2147483648 is one more than a signed 32-bit number can hold. The largest that fits,
        // 2147483647, is accepted in the next line and paints white.
        QVERIFY_THROWS_EXCEPTION(DbError, notices::reportprinter::pictureFromText(QStringLiteral("0 2147483648 \r\n\r\n"), 30, 15));
        QCOMPARE(notices::reportprinter::pictureFromText(QStringLiteral("0 2147483647 \r\n\r\n"), 30, 15).pixel(1, 0), qRgb(255, 255, 255));
    }

    // A stored statement runs alone and reads only: a second statement, or one that
    // writes, is refused and the table stays as it was, on either back end.
    void storedStatementsOnlyRead_data()
    {
        QTest::addColumn<QString>("headSql");
        QTest::addColumn<QString>("listSql");
        QTest::newRow("second statement in the head") << S("SELECT 名称 FROM rp_保留; DROP TABLE rp_保留") << QString();
        QTest::newRow("second statement in the list") << QString() << S("SELECT 名称 FROM rp_保留; DELETE FROM rp_保留");
        // A COMMIT would end a transaction opened around the reading, so undoing that transaction
        // afterwards would not bring the table back.
        QTest::newRow("commit and drop") << S("SELECT 名称 FROM rp_保留; COMMIT; DROP TABLE rp_保留") << QString();
        // This is a single statement, so counting statements does not stop it; the refusal has to
        // come from the reading being read-only.
        QTest::newRow("a write alone") << QString() << S("DELETE FROM rp_保留");
        // The semicolon inside the comment is no separator, but the one after it is, and the
        // UPDATE behind it must still be noticed.
        QTest::newRow("a write in a comment's shadow") << S("SELECT 名称 FROM rp_保留 /* ; */ ; UPDATE rp_保留 SET 名称 = 'x'") << QString();
    }
    void storedStatementsOnlyRead()
    {
        QFETCH(QString, headSql);
        QFETCH(QString, listSql);
        Db& db = Db::shared();
        if (!db.tableExists(S("rp_保留"))) {
            db.exec(S("CREATE TABLE rp_保留 (名称 VARCHAR(20))"));
            db.exec(S("INSERT INTO rp_保留 VALUES ('甲'), ('乙')"));
        }
        PrintFormat f = rpFormat();
        f.sql = headSql;
        f.listSql = listSql;
        // The items name the column that the statements return, so a refusal comes from the
        // statement and not from an unknown field.
        const QList<PrintFormatItem> items = {rpItem(S("字段"), S("名称"), 10, 10), rpItem(S("列表字段"), S("名称"), 10, 1)};
        QVERIFY_THROWS_EXCEPTION(DbError, notices::reportprinter::collectReport(db, f, items, {}, {}, {}));
        QVERIFY(db.tableExists(S("rp_保留")));
        // Counts the two original names, so a deleted row and one renamed to 'x' both show.
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM rp_保留 WHERE 名称 IN ('甲', '乙')")).toInt(), 2);
        // The connection writes again afterwards, and a plain read still prints.
        db.execute(S("UPDATE rp_保留 SET 名称 = 名称 WHERE 名称 = '甲'"));
        f.sql = S("SELECT 名称 FROM rp_保留");
        // The semicolon stands on its own line after a comment. It closes the one statement and
        // starts no second.
        f.listSql = S("SELECT 名称 FROM rp_保留 -- the list\n;");
        // The head condition picks 乙, while the empty list condition leaves both rows in the list.
        const notices::reportprinter::ReportData d = notices::reportprinter::collectReport(db, f, items, {S("名称 = ?"), {S("乙")}}, {}, {});
        QCOMPARE(d.headValues, QStringList{S("乙")});
        QCOMPARE(d.rows.size(), 2);
    }

    void singleStatements_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("single");
        QTest::newRow("plain") << S("SELECT 1") << true;
        QTest::newRow("closing semicolon") << S("SELECT 1 ;  ") << true;
        QTest::newRow("semicolon in a text") << S("SELECT 'a;b' AS x") << true;
        // The doubled quote is a quote within the text, so the text goes on and the semicolon is
        // still inside it.
        QTest::newRow("doubled quote") << S("SELECT 'it''s; fine' AS x") << true;
        QTest::newRow("semicolon in a name") << S("SELECT 1 AS \"a;b\"") << true;
        // The comment runs to the end of the line and nothing follows it, so DROP is never a
        // statement.
        QTest::newRow("semicolon in a comment") << S("SELECT 1 -- ; DROP\n") << true;
        // PostgreSQL's dollar quoting: all between the two $q$ marks is text.
        QTest::newRow("dollar quoted") << S("SELECT $q$;DROP$q$ AS x") << true;
        QTest::newRow("two statements") << S("SELECT 1; DROP TABLE WYZJ") << false;
        // A comment after the semicolon does not count as the end; the scan has to go on and find
        // the DROP.
        QTest::newRow("after a comment") << S("SELECT 1; /* x */ DROP TABLE WYZJ") << false;
        // The semicolon lies inside the text, but the text is never closed. Where it ends cannot
        // be told, so the statement is refused, as is the unclosed comment below.
        QTest::newRow("open text") << S("SELECT 'a; DROP TABLE WYZJ") << false;
        QTest::newRow("open comment") << S("SELECT 1 /* ; DROP TABLE WYZJ") << false;
    }
    void singleStatements()
    {
        QFETCH(QString, sql);
        QFETCH(bool, single);
        QCOMPARE(notices::reportprinter::isSingleStatement(sql), single);
    }

private:
    std::unique_ptr<TestDb> m_db;
};

// Q_OBJECT stands in a .cpp file, so the generated meta-object code has to be included after the
// class.
QTEST_MAIN(tst_reportprinter)
#include "tst_reportprinter.moc"
