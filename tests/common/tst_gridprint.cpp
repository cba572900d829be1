/*
 * Prints generated grids onto a recording surface and checks the recorded texts and lines by page
 * and position, so layout is tested in twips without a printer. A test builds a grid, hands it to
 * the report printer or the list printer, then works out the expected positions from column
 * widths, row height and text height. Page capacities are measured by printing, because text
 * heights depend on the fonts at hand. Settings and footer files live in a temporary directory
 * that is set up before the first test. The last test sends a report through a printer surface
 * into a PDF file.
 */
#include <QtTest/QtTest>

#include <QStringEncoder>
#include <QTemporaryDir>
#include <memory>

#include "common/grid.h"
#include "common/gridprint.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/settings.h"
#include "common/textcodec.h"

namespace {
constexpr double kRowHeight = 450;

QByteArray gbk(const QString& text)
{
    // GB18030 extends GBK, so these characters get the same bytes as in a GBK file.
    QStringEncoder enc("GB18030");
    return enc.encode(text);
}

// A grid with a header row "H0".."Hn" and data rows "r<i>c<k>", every column
// 1500 twips wide and rows 450 twips high.
std::unique_ptr<Grid> makeGrid(int dataRows, int cols = 3, int colWidth = 1500)
{
    auto g = std::make_unique<Grid>();
    g->setCols(cols);
    g->setRows(dataRows + 1);
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(10);
    g->setFont(f);
    g->setRowHeight(0, int(kRowHeight));
    for (int c = 0; c < cols; ++c) {
        g->setColWidth(c, colWidth);
        // The generated texts double as addresses: "r3c1" can stand only for row 3, column 1.
        // Tests search for them, so a test that overwrites a cell also takes that cell out of the
        // results of columnTexts.
        g->setTextMatrix(0, c, QStringLiteral("H%1").arg(c));
        for (int r = 1; r <= dataRows; ++r) g->setTextMatrix(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
    }
    return g;
}

// Data-row texts of one column on a page, in printed order.
QStringList columnTexts(const RecordingSurface& rec, int page, const QString& suffix)
{
    // Row 12 of column 0 reads "r12c0" and is picked by the suffix "c0". The leading "r" keeps out
    // titles, headings and footer texts.
    QStringList out;
    for (const PrintOp& op : rec.texts(page))
        if (op.text.endsWith(suffix) && op.text.startsWith(QLatin1Char('r'))) out << op.text;
    return out;
}

// Horizontal lines on a page whose y is `y` and that start at `x`.
int horizontalLinesAt(const RecordingSurface& rec, int page, double x, double y)
{
    // Returns a count and not a flag, so that a test can also tell a line drawn twice from one
    // drawn once. The start point p1 is compared with x, so a line drawn from right to left would
    // not be found at its left end.
    int n = 0;
    for (const PrintOp& op : rec.lines(page))
        if (qAbs(op.p1.y() - y) < 0.01 && qAbs(op.p2.y() - y) < 0.01 && qAbs(op.p1.x() - x) < 0.01) ++n;
    return n;
}

// Finds the top of the table body from the drawing itself: a vertical line that starts at or above
// the text "H0" and ends at or below it must be the heading cell's side, and its lower end is the
// result. The page must carry the heading "H0", and lines must run downwards. Gives -1 when no
// line spans the heading; if several do, the last one drawn counts.
double headerBottom(const RecordingSurface& rec, int page)
{
    // The header row's left line runs from its top down to the body top.
    const PrintOp* h0 = rec.findText(QStringLiteral("H0"), page);
    double best = -1;
    for (const PrintOp& op : rec.lines(page))
        if (op.p1.x() == op.p2.x() && op.p1.y() <= h0->p1.y() && op.p2.y() >= h0->p2.y()) best = op.p2.y();
    return best;
}
} // namespace

// Keeps two things between tests, both prepared in initTestCase: the temporary directory, which
// lasts as long as the object, and the measured page capacity. Grids and surfaces are created anew
// in each test that needs them.
class TestGridPrint : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    int m_capacity = 0; // data rows a report page takes: standard grid, no subtitle

    // Data rows a report page takes, found by printing a long grid.
    static int capacity(const QString& subtitle)
    {
        RecordingSurface rec;
        // The grid must be longer than one page, or the count on page 1 would be the number of
        // rows and not the capacity. That is why it has 200 rows.
        auto g = makeGrid(200);
        PrintGridReport(*g, UnitTwips, QStringLiteral("标题"), subtitle, false, 0, QString(), rec);
        return int(columnTexts(rec, 1, QStringLiteral("c0")).size());
    }

    void writeFile(const QString& name, const QByteArray& bytes)
    {
        // The file is flushed and closed when f goes out of scope, so a caller can print right
        // after this returns. An existing file of that name is replaced.
        QFile f(AppSettings::dataFile(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The order matters: the variable names the settings file, reload makes the settings
        // follow it, and only then is the data folder stored. Stored earlier, the value could end
        // up in the settings in use before.
        qputenv("CORVANTA_SETTINGS", (m_dir.path() + QStringLiteral("/settings.ini")).toLocal8Bit());
        AppSettings::reload();
        AppSettings::setValue(QStringLiteral("Installation/DataFolder"), m_dir.path());

        m_capacity = capacity(QString());
        // report_mergedRunClosedAtPageEnd counts back from this number to m_capacity - 2, so it
        // has to be well above a handful of rows.
        QVERIFY(m_capacity > 10);
    }

    // ---- the surface ------------------------------------------------------

    void surface_unitsPositionsAndDocuments()
    {
        RecordingSurface rec(QSizeF(14400, 7200));
        rec.setScaleMode(UnitMillimeters);
        // 14400 twips are 10 inches, which is 254 mm. The other way round, 10 mm are 10 / 25.4 ×
        // 1440 = 566.929 twips.
        QVERIFY(qAbs(rec.ScaleWidth() - 254.0) < 1e-9);
        QVERIFY(qAbs(rec.toTwips(10) - 566.929) < 0.01);
        rec.setScaleMode(99); // unknown codes fall back to twips
        QCOMPARE(rec.ScaleMode(), int(UnitTwips));

        rec.setFont(QStringLiteral("宋体"), 12, true);
        const double lineH = rec.TextHeight(QStringLiteral("的"));
        QVERIFY(lineH > 200 && lineH < 400); // about 12 pt = 240 twips
        // A carriage return with its line feed is one break, so this text has two lines and not
        // three. The width of a text with breaks is that of its widest line, as the next check
        // shows.
        QCOMPARE(rec.TextHeight(QStringLiteral("a\r\nb")), 2 * lineH);
        QCOMPARE(rec.TextWidth(QStringLiteral("中文\n中")), rec.TextWidth(QStringLiteral("中文")));
        QCOMPARE(rec.TextWidth(QString()), 0.0);

        QCOMPARE(rec.documentOpen(), false);
        rec.EndDoc(); // nothing printed: no document
        QCOMPARE(rec.documentsEnded(), 0);

        rec.PrintAt(100, 200, QStringLiteral("甲"));
        // PrintAt ends its line: x goes back to 0 and y moves down by one line height. PrintInline
        // further down stays on its line and moves x past the text instead.
        QCOMPARE(rec.CurrentX(), 0.0);
        QCOMPARE(rec.CurrentY(), 200 + lineH);
        rec.setCurrentXY(50, 60);
        rec.PrintInline(QStringLiteral("乙"));
        QCOMPARE(rec.CurrentX(), 50 + rec.TextWidth(QStringLiteral("乙")));
        QCOMPARE(rec.CurrentY(), 60.0);
        rec.NewPage();
        rec.Line(0, 0, 100, 0);
        rec.EndDoc();
        // The two texts are on page 1. NewPage puts the line on page 2, where it is the only one.
        QCOMPARE(rec.pageCount(), 2);
        QCOMPARE(rec.documentsEnded(), 1);
        const PrintOp* t = rec.findText(QStringLiteral("甲"), 1);
        QVERIFY(t);
        QCOMPARE(t->p1, QPointF(100, 200));
        QVERIFY(t->bold);
        QCOMPARE(rec.lines(2).size(), 1);

        // A killed document leaves nothing behind and the next one starts clean.
        rec.PrintAt(0, 0, QStringLiteral("丙"));
        rec.KillDoc();
        // The recorder is empty although an earlier document was ended normally: what it holds
        // belongs to the current or latest document, while the counters run on over all of them.
        QCOMPARE(rec.documentsKilled(), 1);
        QVERIFY(rec.ops().isEmpty());
        QCOMPARE(rec.documentOpen(), false);
    }

    void textcodec_utf8OrGbk_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("utf-8") << QByteArray("审核人：张三") << QStringLiteral("审核人：张三");
        QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF"
                                                       "制单")
                                         << QStringLiteral("制单");
        QTest::newRow("gbk") << gbk(QStringLiteral("经办人：李四")) << QStringLiteral("经办人：李四");
        // ASCII bytes mean the same in both encodings, so this text must come out unchanged
        // whichever one is picked.
        QTest::newRow("ascii") << QByteArray("Tel 123") << QStringLiteral("Tel 123");
    }
    void textcodec_utf8OrGbk()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeAnsiText(bytes), text);
    }

    // ---- report printer ------------------------------------------------------

    void report_pageBreaks_data()
    {
        QTest::addColumn<int>("extraRows"); // data rows beyond one full page
        QTest::addColumn<int>("pages");
        // The rows are given relative to the capacity because that is known only after measuring.
        // If a page took 30 rows, the three cases would print 30, 31 and 60 rows. The first and
        // last guard against an empty page at the end when the rows fill their pages exactly.
        QTest::newRow("exactly one page") << 0 << 1;
        QTest::newRow("one row more") << 1 << 2;
        QTest::newRow("two full pages") << -1 << 2; // -1: 2 × capacity
    }
    void report_pageBreaks()
    {
        QFETCH(int, extraRows);
        QFETCH(int, pages);
        const QString subtitle = QStringLiteral("2024-03-01至2024-03-31");
        // Measured with the same subtitle as the report below, since m_capacity holds for reports
        // without one and may be larger.
        const int perPage = capacity(subtitle);
        // The subtitle takes room: two lines of the grid's face, which cost a row or fit
        // in what a page leaves over, as the face's height goes.
        QVERIFY(perPage > 10 && perPage <= m_capacity);
        const int dataRows = extraRows < 0 ? 2 * perPage : perPage + extraRows;
        auto g = makeGrid(dataRows);
        RecordingSurface rec;
        PrintGridReport(*g, UnitTwips, QStringLiteral("收款汇总表"), subtitle, false, 0, QString(), rec);
        QCOMPARE(rec.pageCount(), pages);
        QCOMPARE(rec.documentsEnded(), 1);
        QCOMPARE(rec.ScaleMode(), int(UnitTwips));
        QCOMPARE(rec.DrawWidth(), 3);

        const double H = rec.ScaleHeight();
        const double W = rec.ScaleWidth();
        int printed = 0;
        for (int page = 1; page <= pages; ++page) {
            // The head repeats: title (bold, centred), subtitle and every heading.
            const PrintOp* title = rec.findText(QStringLiteral("收款汇总表"), page);
            QVERIFY(title);
            QVERIFY(title->bold);
            // The middle of the title, its left end plus half its width, must lie within one twip
            // of the middle of the page.
            QVERIFY(qAbs(title->p1.x() + title->width / 2 - W / 2) < 1);
            QVERIFY(rec.findText(subtitle, page));
            for (int c = 0; c < 3; ++c) QVERIFY(rec.findText(QStringLiteral("H%1").arg(c), page));

            // Page number line, same total on every page, at the foot of the page.
            const QString number = QStringLiteral("第%1页 共%2页").arg(page).arg(pages);
            // The total on page 1 already includes the pages after it, so the printer has to know
            // the page count by the time it writes this line.
            const PrintOp* num = rec.findText(number, page);
            QVERIFY2(num, qPrintable(number));
            // The text's top plus its height is the page height: the line sits on the very bottom
            // of the printable area.
            QVERIFY(qAbs(num->p1.y() + num->height - H) < 1);
            QCOMPARE(rec.textStrings(page).filter(QStringLiteral("页 共")).size(), 1);

            // The data rows of this page, in order, and none reaching the page line.
            const QStringList rows = columnTexts(rec, page, QStringLiteral("c0"));
            // With 30 rows to a page and 31 in all, page 1 must hold 30 and page 2 qMin(30, 31 -
            // 30) = 1. The first row on page 2 is then "r31c0", as the numbering goes on across
            // pages.
            QCOMPARE(rows.size(), qMin(perPage, dataRows - printed));
            for (int n = 0; n < rows.size(); ++n) QCOMPARE(rows.at(n), QStringLiteral("r%1c0").arg(printed + n + 1));
            for (const PrintOp& op : rec.texts(page))
                if (op.text.startsWith(QLatin1Char('r'))) QVERIFY(op.p2.y() < num->p1.y());
            printed += int(rows.size());
            // The date line stands under the table, ending on the table's right edge.
            const PrintOp* date = rec.findText(QStringLiteral("打印日期 ") + QDate::currentDate().toString(Qt::ISODate), page);
            QVERIFY(date);
            // The table is 3 × 1500 = 4500 twips wide and centred, so its right edge is 2250 twips
            // right of the page's middle.
            QVERIFY(qAbs(date->p1.x() + date->width - (W / 2 + 3 * 1500 / 2.0)) < 0.01);
        }
        // Together with the ordered texts above, this shows that no row was lost or printed twice
        // at a page break.
        QCOMPARE(printed, dataRows);
    }

    void report_mergedRuns()
    {
        // Column 0 merges; column 1 has equal texts too but does not merge.
        auto g = makeGrid(6, 2);
        const QStringList col0{"甲", "甲", "甲", "", "", "乙"};
        for (int r = 1; r <= 6; ++r) {
            g->setTextMatrix(r, 0, col0.at(r - 1));
            g->setTextMatrix(r, 1, QStringLiteral("同"));
        }
        g->setMergeCol(0, true);
        RecordingSurface rec;
        PrintGridReport(*g, UnitTwips, QStringLiteral("清单"), QString(), false, 0, QString(), rec);

        // The height of row 0 serves as the height of every body slot too, so positions below are
        // bodyTop plus a multiple of it.
        const double rh = g->RowHeight(0);
        const double left = (rec.ScaleWidth() - 3000) / 2;
        const double bodyTop = headerBottom(rec, 1);
        QVERIFY(bodyTop > 0);
        const QStringList all = rec.textStrings(1);
        // A merged run prints its text once, while the equal texts in the column that does not
        // merge are printed for all six rows.
        QCOMPARE(all.count(QStringLiteral("甲")), 1);
        QCOMPARE(all.count(QStringLiteral("同")), 6);
        // One block three slots high with its text at the vertical centre.
        const PrintOp* jia = rec.findText(QStringLiteral("甲"));
        // Rows 1 to 3 fill the slots from 0 to 3 row heights. Their middle is 1.5 × 450 = 675
        // twips below the body's top.
        QVERIFY(qAbs(jia->p1.y() + jia->height / 2 - (bodyTop + 1.5 * rh)) < 0.01);
        // The run has a line above its first slot and none at the two borders inside it. The lines
        // are told apart by where they start, here at the table's left edge.
        QCOMPARE(horizontalLinesAt(rec, 1, left, bodyTop), 1);
        QCOMPARE(horizontalLinesAt(rec, 1, left, bodyTop + rh), 0);
        QCOMPARE(horizontalLinesAt(rec, 1, left, bodyTop + 2 * rh), 0);
        // Empty cells do not merge: each of slots 4 and 5 has its top line.
        QCOMPARE(horizontalLinesAt(rec, 1, left, bodyTop + 3 * rh), 1);
        QCOMPARE(horizontalLinesAt(rec, 1, left, bodyTop + 4 * rh), 1);
        // The column that does not merge keeps a line above every row.
        for (int s = 0; s < 6; ++s) QCOMPARE(horizontalLinesAt(rec, 1, left + 1500, bodyTop + s * rh), 1);
    }

    void report_mergedRunClosedAtPageEnd()
    {
        // The last three rows of page 1 and the first two of page 2 hold one text.
        auto g = makeGrid(m_capacity + 2, 2);
        // If a page took 30 rows, the text would go into rows 28 to 32: three at the foot of page
        // 1 and two at the top of page 2. The run must be closed at the break and started again,
        // so each page shows the text once.
        for (int r = m_capacity - 2; r <= m_capacity + 2; ++r) g->setTextMatrix(r, 0, QStringLiteral("跨页"));
        g->setMergeCol(0, true);
        RecordingSurface rec;
        PrintGridReport(*g, UnitTwips, QStringLiteral("清单"), QString(), false, 0, QString(), rec);
        QCOMPARE(rec.pageCount(), 2);
        QCOMPARE(rec.textStrings(1).count(QStringLiteral("跨页")), 1);
        QCOMPARE(rec.textStrings(2).count(QStringLiteral("跨页")), 1);
        const double bodyTop = headerBottom(rec, 2);
        const PrintOp* second = rec.findText(QStringLiteral("跨页"), 2);
        QVERIFY(qAbs(second->p1.y() + second->height / 2 - (bodyTop + g->RowHeight(0))) < 0.01); // centred on two slots
    }

    void report_cellAlignment_data()
    {
        QTest::addColumn<int>("align");
        QTest::addColumn<bool>("right");
        QTest::newRow("right centre") << int(Grid::AlignRight) << true;
        QTest::newRow("left") << int(Grid::AlignLeft) << false;
        // Only right alignment changes a body cell. Centred and general columns start at the left
        // inset, just like left-aligned ones.
        QTest::newRow("centre") << int(Grid::AlignCenter) << false;
        QTest::newRow("general") << int(Grid::AlignGeneral) << false;
    }
    void report_cellAlignment()
    {
        QFETCH(int, align);
        QFETCH(bool, right);
        auto g = makeGrid(1, 2);
        g->setColAlignment(1, align);
        g->setTextMatrix(1, 1, QStringLiteral("1,234.50"));
        RecordingSurface rec;
        PrintGridReport(*g, UnitTwips, QStringLiteral("清单"), QString(), false, 0, QString(), rec);
        // The table is two columns, 3000 twips, wide and centred. Column 1 begins 1500 twips after
        // its left edge, and texts keep 45 twips away from the cell's sides.
        const double cellLeft = (rec.ScaleWidth() - 3000) / 2 + 1500;
        const PrintOp* t = rec.findText(QStringLiteral("1,234.50"));
        QVERIFY(t);
        if (right)
            QVERIFY(qAbs(t->p2.x() - (cellLeft + 1500 - 45)) < 0.01);
        else
            QVERIFY(qAbs(t->p1.x() - (cellLeft + 45)) < 0.01);
        // Headings are centred whatever the alignment.
        const PrintOp* h = rec.findText(QStringLiteral("H1"));
        QVERIFY(qAbs(h->p1.x() + h->width / 2 - (cellLeft + 750)) < 0.01);
    }

    void report_omittedColumnIsNeitherPrintedNorCounted()
    {
        auto g = makeGrid(2, 3);
        RecordingSurface rec;
        // The 1 drops the last of the three columns, so the table is centred on 2 × 1500 = 3000
        // twips. The true before it asks for the reviewer and maker line checked below.
        PrintGridReport(*g, UnitTwips, QStringLiteral("凭证附件清单"), QString(), true, 1, QString(), rec);
        QVERIFY(!rec.findText(QStringLiteral("H2")));
        QVERIFY(!rec.findText(QStringLiteral("r1c2")));
        const double left = (rec.ScaleWidth() - 3000) / 2;
        double rightmost = 0;
        for (const PrintOp& op : rec.lines()) rightmost = qMax(rightmost, qMax(op.p1.x(), op.p2.x()));
        QCOMPARE(rightmost, left + 3000);
        // The reviewer and maker line.
        const QString sign =
            QStringLiteral("审核") + QString(16, QLatin1Char(' ')) + QStringLiteral("制单") + QString(14, QLatin1Char(' '));
        const PrintOp* s = rec.findText(sign);
        QVERIFY(s);
        // Dividing by 2.5 and not by 2 puts the line left of the centre: with 5000 twips to spare
        // it starts at 2000, where a centred line would start at 2500.
        QVERIFY(qAbs(s->p1.x() - (rec.ScaleWidth() - s->width) / 2.5) < 0.01);
    }

    // A hidden column (width 0, such as a row's key) is printed as it is shown: the
    // table keeps its width and neither its heading nor its texts reach the paper.
    void report_hiddenColumnPrintsNoText()
    {
        auto g = makeGrid(2, 3);
        // Unlike an omitted column, this one still belongs to the printed range, since the omit
        // count below is 0. It is the zero width alone that has to suppress its texts.
        g->setColWidth(2, 0);
        RecordingSurface rec;
        PrintGridReport(*g, UnitTwips, QStringLiteral("标题"), QString(), false, 0, QString(), rec);
        QVERIFY(rec.findText(QStringLiteral("r1c1")));
        QVERIFY(!rec.findText(QStringLiteral("H2")));
        QVERIFY(!rec.findText(QStringLiteral("r1c2")));
        QVERIFY(!rec.findText(QStringLiteral("r2c2")));
    }

    void report_tooWideAsksFirst_data()
    {
        QTest::addColumn<int>("colWidth");
        QTest::addColumn<double>("pageWidth");
        QTest::addColumn<int>("answer"); // -1: no question expected
        QTest::addColumn<bool>("printed");
        const double a4 = RecordingSurface::a4PrintableTwips().width();
        // The table has four columns, so the widths are 4 × 1995 = 7980, 4 × 3990 = 15960 and 4 ×
        // 3000 = 12000 twips. The last equals its page width and must not raise the question: only
        // a wider table does.
        QTest::newRow("fits") << 1995 << a4 << -1 << true;
        // The answers work against first expectation: Yes gives up the print, No goes ahead on the
        // paper that is too narrow.
        QTest::newRow("wider, Yes prints nothing") << 3990 << a4 << int(MsgAnswer::Yes) << false;
        QTest::newRow("wider, No prints anyway") << 3990 << a4 << int(MsgAnswer::No) << true;
        QTest::newRow("exactly page wide") << 3000 << 12000.0 << -1 << true;
    }
    void report_tooWideAsksFirst()
    {
        QFETCH(int, colWidth);
        QFETCH(double, pageWidth);
        QFETCH(int, answer);
        QFETCH(bool, printed);
        auto g = makeGrid(3, 4, colWidth);
        RecordingSurface rec(QSizeF(pageWidth, RecordingSurface::a4PrintableTwips().height()));
        // Has to exist before the print call, as it supplies the queued answer and keeps the
        // question for the checks that follow.
        MessageRecorder msgs;
        if (answer >= 0) msgs.answers << MsgAnswer(answer);
        PrintGridReport(*g, UnitTwips, QStringLiteral("清单"), QString(), false, 0, QString(), rec);
        if (answer < 0) {
            QVERIFY(msgs.messages.isEmpty());
        } else {
            QCOMPARE(msgs.messages.size(), 1);
            QCOMPARE(msgs.last(), gridprint::paperTooNarrowQuestion());
            QCOMPARE(msgs.messages.first().buttons, MsgButtons::YesNo);
            QCOMPARE(msgs.messages.first().icon, MsgIcon::None);
        }
        QCOMPARE(rec.documentsEnded(), printed ? 1 : 0);
        QCOMPARE(rec.ops().isEmpty(), !printed);
        if (printed) {
            // Centred: the table's left edge mirrors its right edge.
            const double left = (rec.ScaleWidth() - 4.0 * colWidth) / 2;
            QCOMPARE(horizontalLinesAt(rec, 1, left, headerBottom(rec, 1)), 1);
        }
    }

    void report_footerFile_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file
        QTest::addColumn<QStringList>("lines");
        // The empty line in the middle is there to show that it keeps its place in the footer.
        // Both encodings must give the same three lines, with or without a final break.
        const QString body = QStringLiteral("收款单位：商场管理处\r\n\r\n经办人：");
        QTest::newRow("gbk") << gbk(body + QStringLiteral("\r\n")) << QStringList{"收款单位：商场管理处", "", "经办人："};
        QTest::newRow("utf-8, no final break") << body.toUtf8() << QStringList{"收款单位：商场管理处", "", "经办人："};
        QTest::newRow("missing file") << QByteArray() << QStringList{};
    }
    void report_footerFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, lines);
        const QString name = QStringLiteral("水电费明细清单尾部");
        // The directory is shared by all data rows, so a file from an earlier one would still be
        // there and spoil the case of the missing file.
        QFile::remove(AppSettings::dataFile(name + QStringLiteral(".INI")));
        if (!content.isEmpty()) writeFile(name + QStringLiteral(".INI"), content);

        // One row more than a page takes without a footer forces a second page, which shows that
        // the footer is repeated. The footer may cost further rows, so the page count is only
        // given a lower bound.
        auto g = makeGrid(m_capacity + 1);
        RecordingSurface rec;
        PrintGridReport(*g, UnitTwips, QStringLiteral("明细清单"), QString(), true, 0, name, rec);
        QVERIFY(rec.pageCount() >= 2);
        const double left = (rec.ScaleWidth() - 4500) / 2;
        // Changing the font after printing adds nothing to the recording. It makes the text height
        // below that of the grid's face at 10 points, whatever font the printer used last.
        rec.setFont(g->font().family(), 10);
        const double hText = rec.TextHeight(QStringLiteral("的"));
        for (int page = 1; page <= rec.pageCount(); ++page) {
            const QStringList texts = rec.textStrings(page);
            // Reports that name a footer file carry no date line, and this holds even when the
            // file is missing.
            QVERIFY(texts.filter(QStringLiteral("打印日期")).isEmpty());
            // The closing line under the page's last row is the footer's top.
            const QString lastRow = columnTexts(rec, page, QStringLiteral("c0")).last();
            const PrintOp* last = rec.findText(lastRow, page);
            double footerTop = 0;
            // Looks for horizontal lines over the full table width, from left to left + 4500,
            // below the top of the last row's text. The last match is kept, and footerTop stays 0
            // if there is none.
            for (const PrintOp& op : rec.lines(page))
                if (op.p1.y() == op.p2.y() && op.p1.y() > last->p1.y() && op.p1.x() == left && op.p2.x() == left + 4500)
                    footerTop = op.p1.y();
            QVERIFY(footerTop > 0);
            for (int n = 1; n <= lines.size(); ++n) {
                if (lines.at(n - 1).isEmpty()) continue;
                const PrintOp* op = rec.findText(lines.at(n - 1), page);
                QVERIFY2(op, qPrintable(lines.at(n - 1)));
                QCOMPARE(op->p1.x(), left);
                QVERIFY(qAbs(op->p1.y() - (footerTop + 1.5 * hText * n)) < 0.01);
            }
            // The reviewer and maker line sits half a line above the file's first line.
            const PrintOp* sign = nullptr;
            for (const PrintOp& op : rec.texts(page))
                if (op.text.startsWith(QStringLiteral("审核"))) sign = &op;
            QVERIFY(sign);
            QVERIFY(qAbs(sign->p1.y() - (footerTop + hText)) < 0.01);
        }
    }

    // A report without data rows still prints its head and page number. The list printer differs
    // here, see list_headerOnlyPrintsNothing.
    void report_headerOnlyGridPrintsOneEmptyPage()
    {
        auto g = makeGrid(0);
        RecordingSurface rec;
        PrintGridReport(*g, UnitTwips, QStringLiteral("清单"), QString(), false, 0, QString(), rec);
        QCOMPARE(rec.pageCount(), 1);
        QVERIFY(rec.findText(QStringLiteral("H0")));
        QVERIFY(rec.findText(QStringLiteral("第1页 共1页")));
    }

    void report_pageTooShortPrintsNothing()
    {
        auto g = makeGrid(5);
        // A height of 1500 twips is little more than three rows of 450, so title, heading and foot
        // leave no room for a data row. The printer has to notice before it opens a document.
        RecordingSurface rec(QSizeF(11000, 1500));
        MessageRecorder msgs;
        PrintGridReport(*g, UnitTwips, QStringLiteral("清单"), QString(), false, 0, QString(), rec);
        QCOMPARE(msgs.last(), gridprint::paperTooShortMessage());
        QVERIFY(rec.ops().isEmpty());
        QVERIFY(!rec.documentOpen());

        int perPage = -1;
        // Emptied so that the next last() can only see the message of the list printer.
        msgs.clear();
        PrintGrid(*g, QStringLiteral("清单"), QString(), QStringLiteral("宋体"), 10, 1000, perPage, true, 100, true, rec);
        QCOMPARE(msgs.last(), gridprint::paperTooShortMessage());
        QVERIFY(perPage < 1);
        QVERIFY(rec.ops().isEmpty());
    }

    // ---- list printer ------------------------------------------------------

    void list_pagesAndFooters_data()
    {
        QTest::addColumn<bool>("rowRules");
        QTest::newRow("row rules") << true;
        QTest::newRow("no row rules") << false;
    }
    void list_pagesAndFooters()
    {
        QFETCH(bool, rowRules);
        // Find the rows a page takes, then print exactly two pages' worth.
        RecordingSurface rec;
        // One data row is enough here, because the list printer reports the rows per page through
        // its perPage argument. The report printer has no such argument, so capacity() has to fill
        // a page and count.
        auto probe = makeGrid(1);
        int perPage = 0;
        PrintGrid(*probe, QStringLiteral("抄表清单"), QString(), QStringLiteral("宋体"), 10, 1000, perPage, true, 100, rowRules, rec);
        QVERIFY(perPage > 10);

        auto g = makeGrid(2 * perPage);
        // The list printer leaves out columns with general alignment, see list_columnPlacement, so
        // the columns need an explicit one to be printed at all.
        for (int c = 0; c < 3; ++c) g->setFixedAlignment(c, Grid::AlignCenter);
        int got = 0;
        PrintGrid(*g, QStringLiteral("抄表清单"), QStringLiteral("2024年3月"), QStringLiteral("宋体"), 10, 1000, got, true, 100, rowRules,
                  rec);
        // The probe had no subtitle and this list has one, yet both must get the same count: in
        // the list printer a subtitle costs no rows.
        QCOMPARE(got, perPage);
        QCOMPARE(rec.pageCount(), 2);
        // The probe went to the same surface, so its document is counted too. The page count and
        // the texts are those of the second document alone.
        QCOMPARE(rec.documentsEnded(), 2);
        for (int page = 1; page <= 2; ++page) {
            QVERIFY(rec.findText(QStringLiteral("抄表清单"), page));
            QVERIFY(rec.findText(QStringLiteral("2024年3月"), page));
            QVERIFY(rec.findText(QStringLiteral("H1"), page));
            QVERIFY(rec.findText(QStringLiteral("第%1页 ").arg(page), page));
            QVERIFY(rec.findText(QStringLiteral("审核"), page));
            QVERIFY(rec.findText(QStringLiteral("打印日期 ") + QDate::currentDate().toString(Qt::ISODate), page));
            QCOMPARE(columnTexts(rec, page, QStringLiteral("c0")).size(), perPage);
            // If a page took 40 rows, page 2 would have to start with "r41c0".
            QCOMPARE(columnTexts(rec, page, QStringLiteral("c0")).first(), QStringLiteral("r%1c0").arg((page - 1) * perPage + 1));
            // Two rules between three centred columns, on every page.
            int vertical = 0;
            // Only vertical lines have equal x at both ends, so the count stays 2 whether or not
            // lines are drawn between rows. The table's outer sides have none.
            for (const PrintOp& op : rec.lines(page)) vertical += op.p1.x() == op.p2.x() ? 1 : 0;
            QCOMPARE(vertical, 2);
            // Nothing runs off the foot of the page.
            for (const PrintOp& op : rec.texts(page)) QVERIFY(op.p2.y() <= rec.ScaleHeight());
        }
        // Printing moves the grid's current cell and leaves it on the last row and column, so the
        // position from before the call is not kept.
        QCOMPARE(g->currentRow(), 2 * perPage);
        QCOMPARE(g->currentColumn(), 2);
    }

    void list_headerOnlyPrintsNothing()
    {
        auto g = makeGrid(0);
        RecordingSurface rec;
        int perPage = 0;
        PrintGrid(*g, QStringLiteral("清单"), QString(), QStringLiteral("宋体"), 10, 1000, perPage, true, 100, true, rec);
        QVERIFY(rec.ops().isEmpty());
        QCOMPARE(rec.documentsEnded(), 0);
    }

    void list_columnPlacement()
    {
        // Columns: left, general (prints nothing), right, centred. Widths on paper are
        // the screen widths times printer width / screen width of the sample text.
        auto g = makeGrid(1, 4);
        const int aligns[] = {Grid::AlignLeft, Grid::AlignGeneral, Grid::AlignRight, Grid::AlignCenter};
        for (int c = 0; c < 4; ++c) g->setFixedAlignment(c, aligns[c]);
        RecordingSurface rec;
        rec.setFont(QStringLiteral("宋体"), 10);
        const double L = rec.TextWidth(QStringLiteral("测试123"));
        const double ratio = 2.0; // the screen sets the sample half as wide
        const double gap = 50;
        int perPage = 0;
        // The printer sets the sample text L wide and is told that the screen sets it L / 2 wide.
        // Its scale is therefore 2, and a column of 1500 twips takes 3000 on paper.
        PrintGrid(*g, QStringLiteral("清单"), QString(), QStringLiteral("宋体"), 10, L / ratio, perPage, false, gap, false, rec);
        const double w = 1500 * ratio;
        const double x0 = L + 100;
        QCOMPARE(rec.findText(QStringLiteral("r1c0"))->p1.x(), x0);
        QVERIFY(!rec.findText(QStringLiteral("r1c1")));
        QVERIFY(!rec.findText(QStringLiteral("H1")));
        // The general column prints nothing but still takes up its 3000 twips, without a gap. The
        // right-aligned text therefore ends at x0 + 9000, after three column widths.
        QVERIFY(qAbs(rec.findText(QStringLiteral("r1c2"))->p2.x() - (x0 + 3 * w)) < 0.01);
        const PrintOp* c3 = rec.findText(QStringLiteral("r1c3"));
        // The gap of 50 after the right-aligned column shifts the next one to x0 + 9050, which
        // puts the centre of its text at x0 + 10550.
        QVERIFY(qAbs(c3->p1.x() + c3->width / 2 - (x0 + 3 * w + gap + w / 2)) < 0.01);
        // Rules: none after the left column (a column that prints nothing follows),
        // none after the general one, after the right one at its end plus the gap.
        QList<double> xs;
        for (const PrintOp& op : rec.lines())
            if (op.p1.x() == op.p2.x()) xs << op.p1.x();
        QCOMPARE(xs.size(), 1);
        QVERIFY(qAbs(xs.first() - (x0 + 3 * w + gap)) < 0.01);
    }

    // ---- a real document ------------------------------------------------------

    void pdf_reportThroughPrinter()
    {
        const QString path = m_dir.filePath(QStringLiteral("report.pdf"));
        // Five columns of 1700 make 8500 twips, about 15 cm, which is narrower than an A4 sheet.
        // The question about narrow paper is not expected, and no recorder is set up to answer it.
        auto g = makeGrid(40, 5, 1700);
        g->setMergeCol(0, true);
        g->setColAlignment(4, Grid::AlignRight);
        const QStringList units{"一楼", "一楼", "一楼", "二楼", "二楼"};
        for (int r = 1; r <= 40; ++r) {
            // Rows 1 to 3 read "一楼1区", rows 4 and 5 "二楼1区", and row 6 starts over with "一楼2区". The
            // merging column thus gets runs of three and two rows in turn.
            g->setTextMatrix(r, 0, units.at((r - 1) % 5) + QString::number((r - 1) / 5 + 1) + QStringLiteral("区"));
            g->setTextMatrix(r, 1, QStringLiteral("A-%1").arg(100 + r));
            g->setTextMatrix(r, 2, QStringLiteral("商户%1").arg(r));
            g->setTextMatrix(r, 3, QStringLiteral("物业管理费"));
            g->setTextMatrix(r, 4, QString::number(1234.5 * r, 'f', 2));
        }
        for (int c = 0; c < 5; ++c) g->setTextMatrix(0, c, QStringList{"区域", "铺位", "客户", "收费项目", "金额"}.at(c));
        {
            // The surface lives in a block of its own so that it is destroyed, and the PDF
            // finished, before the file is opened for reading.
            auto pdf = PrinterSurface::pdf(path);
            PrintGridReport(*g, UnitTwips, QStringLiteral("收款汇总表"), QStringLiteral("2024-03-01 至 2024-03-31"), true, 0, QString(),
                            *pdf);
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.size() > 1000);
        QCOMPARE(f.read(5), QByteArray("%PDF-"));
        // The temporary directory is deleted with the test object. Setting this variable to a path
        // keeps a copy of the PDF to look at; an older copy is removed first because QFile::copy
        // does not overwrite.
        const QString keep = qEnvironmentVariable("CORVANTA_KEEP_PDF");
        if (!keep.isEmpty()) {
            QFile::remove(keep);
            QVERIFY(QFile::copy(path, keep));
        }
    }
};

// Supplies main() with an application object, which the fonts and grid widgets need. The moc file
// is included after the class because a class with Q_OBJECT declared in a source file needs its
// generated code compiled there.
QTEST_MAIN(TestGridPrint)
#include "tst_gridprint.moc"
