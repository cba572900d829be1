// The charts on a recording surface: where the pie puts its labels for a slice that
// crosses from the back to the front, one on the back and one on the front; the bars
// with their three texts; a scale top of 0 draws no points or bars; the one-page
// print's layout; the workbook read back with its merges, fills and picture.
#include <QtTest/QtTest>

#include <QTemporaryDir>

#include "common/printsurface.h"
#include "common/spreadsheet.h"
#include "common/text.h"
#include "energy/charts/chartdraw.h"

using namespace charts;

namespace {

Palette plainPalette()
{
    Palette p(kPaletteSize);
    for (int i = 0; i < kPaletteSize; ++i) p[i] = PaletteEntry{200, 160 + i % 50, 130};
    return p;
}

const PrintOp* textStarting(const RecordingSurface& rec, const QString& start)
{
    for (const PrintOp& op : rec.ops())
        if (op.kind == PrintOp::Text && op.text.startsWith(start)) return &op;
    return nullptr;
}

} // namespace

class TestChartDraw : public QObject {
    Q_OBJECT

private slots:
    // The preview shows and prints the table as the result grid holds it: as many cells
    // a row as the header has columns.
    void shownCellsKeepTheHeadersColumns_data()
    {
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("whole") << QStringList{S("1"), S("照明"), S("12")} << QStringList{S("1"), S("照明"), S("12")};
        QTest::newRow("short, filled") << QStringList{S("1")} << QStringList{S("1"), QString(), QString()};
        QTest::newRow("long, cut") << QStringList{S("1"), S("照明"), S("12"), S("100%")} << QStringList{S("1"), S("照明"), S("12")};
    }
    void shownCellsKeepTheHeadersColumns()
    {
        QFETCH(QStringList, row);
        QFETCH(QStringList, shown);
        ChartTable t;
        t.header = QStringList{S("序"), S("表具属性"), S("耗量")};
        QCOMPARE(t.shownCells(), QList<QStringList>{t.header});
        t.rows << row << row;
        QCOMPARE(t.shownCells(), (QList<QStringList>{t.header, shown, shown}));
    }

    void pieLabelsOfTheThreeCases()
    {
        // 25 % on the back, 50 % from the back round to the front, 25 % on the front.
        ChartTable t;
        t.rows = {{S("1"), S("照明【非业户】"), S("250"), S("25.00%")},
                  {S("2"), S("空调【非业户】"), S("500"), S("50.00%")},
                  {S("3"), S("负载损耗"), S("250"), S("25.00%")},
                  {S("4"), S("合计"), S("1000"), S("100%")}};
        t.colourIndexes = {46, 93, 140, -1};
        RecordingSurface rec(QSizeF(9000, 5000));
        drawPie(rec, 9000, t, plainPalette(), 1);
        rec.EndDoc();
        // R 3000, b 1620, wall 648, centre (4500, 2769).
        const PrintOp* back = textStarting(rec, S("照明 25.00%"));
        const PrintOp* across = textStarting(rec, S("空调 50.00%"));
        const PrintOp* front = textStarting(rec, S("负载损耗 25.00%"));
        QVERIFY(back && across && front);
        QVERIFY2(qAbs(back->p1.x() - (4500.0 * 2 / 3 - 700)) <= 1, qPrintable(QString::number(back->p1.x())));
        QVERIFY2(qAbs(back->p1.y() - (2769 - 1620)) <= 1, qPrintable(QString::number(back->p1.y())));
        QVERIFY2(qAbs(across->p1.x() - (7500 + 200)) <= 0.5, qPrintable(QString::number(across->p1.x())));
        QVERIFY2(across->p1.y() <= 2769 && across->p1.y() >= 2769 - 60, qPrintable(QString::number(across->p1.y())));
        // The front slice runs leftwards to the left end: past it, 400 right, a wall and 51 low.
        QVERIFY2(qAbs(front->p1.x() - (1500 + 400)) <= 1, qPrintable(QString::number(front->p1.x())));
        QVERIFY2(front->p1.y() >= 2769 + 648 + 51 && front->p1.y() <= 2769 + 648 + 51 + 60, qPrintable(QString::number(front->p1.y())));
        // Strokes in the slices' colours, the front ones on a darker wall.
        bool wall = false;
        for (const PrintOp& op : rec.lines())
            if (op.color == QColor(140, 140, 70)) wall = true;
        QVERIFY(wall);
    }
    void pieOfNothingDrawsNothing()
    {
        ChartTable t;
        t.rows = {{S("1"), S("合计"), S("0"), S("100%")}};
        RecordingSurface rec(QSizeF(9000, 5000));
        drawPie(rec, 9000, t, plainPalette(), 1);
        rec.EndDoc();
        QCOMPARE(rec.pageCount(), 0);
    }
    void barsCarryYearMonthAndValue()
    {
        ChartTable t;
        t.header = {S("序"), S("表具属性"), S("同比年度"), S("03月能耗")};
        t.rows = {{S("1"), S("照明"), S("2024"), S("800")}, {S("2"), S("照明"), S("2023"), S("400")}};
        t.colours = {QColor(200, 150, 150), QColor(150, 200, 150)};
        RecordingSurface rec(QSizeF(8400, 4250));
        QVERIFY(drawBars(rec, 8400, 4250, t, 800));
        rec.EndDoc();
        // H 4000; one month: top 800 + 800/4, group width 4000, bars 2000 wide.
        QList<PrintOp> bars;
        for (const PrintOp& op : rec.ops())
            if (op.kind == PrintOp::Box && op.filled) bars << op;
        QCOMPARE(bars.size(), 2);
        QCOMPARE(bars[0].p1.x(), 400.0);
        QCOMPARE(bars[0].p2.x(), 2400.0);
        QCOMPARE(bars[0].p1.y(), 4000.0 - 4000.0 * 800 / 1000);
        QCOMPARE(bars[0].p2.y(), 3960.0);
        QCOMPARE(bars[1].p1.y(), 4000.0 - 4000.0 * 400 / 1000);
        const QStringList texts = rec.textStrings();
        for (const QString& t2 : {S("2024"), S("2023"), S("800"), S("400"), S("03月")}) QVERIFY2(texts.contains(t2), qPrintable(t2));
        const PrintOp* year = rec.findText(S("2024"));
        const PrintOp* value = rec.findText(S("800"));
        QVERIFY(year->p1.y() < value->p1.y());
        QVERIFY(qAbs((year->p1.x() + year->width / 2) - 1400) <= 1); // centred on its bar
    }
    void zeroScaleDrawsNoPointsOrBars()
    {
        ChartTable t;
        t.header = {S("序"), S("表具属性"), S("05月能耗"), S("06月能耗"), S("07月能耗")};
        t.rows = {{S("1"), S("照明"), S("0"), S("0"), S("0")}};
        t.colours = {QColor(200, 150, 150)};
        RecordingSurface rec(QSizeF(8000, 4000));
        drawTrend(rec, 8000, 4000, t, 0);
        rec.EndDoc();
        for (const PrintOp& op : rec.ops()) QVERIFY(op.kind != PrintOp::Circle);
        QVERIFY(!drawBars(rec, 8000, 4000, t, 0));
    }
    void trendPointsAndValues()
    {
        ChartTable t;
        t.header = {S("序"), S("表具属性"), S("05月能耗"), S("06月能耗"), S("07月能耗")};
        t.rows = {{S("1"), S("照明"), S("300"), S("0"), S("900")}};
        t.colours = {QColor(200, 150, 150)};
        RecordingSurface rec(QSizeF(8400, 4250));
        drawTrend(rec, 8400, 4250, t, 900);
        rec.EndDoc();
        // Five grid lines labelled 216 … 1080, three month lines, three points.
        for (const QString& label : {S(" 216"), S(" 432"), S(" 648"), S(" 864"), S(" 1080"), S("05月"), S("07月")})
            QVERIFY2(rec.findText(label), qPrintable(label));
        int circles = 0;
        for (const PrintOp& op : rec.ops()) circles += op.kind == PrintOp::Circle && op.filled;
        QCOMPARE(circles, 3);
        // The values are printed as numbers (a blank before them), zero values not at all.
        QVERIFY(rec.findText(S(" 900")));
        QVERIFY(rec.findText(S(" 300")));
        QVERIFY(!rec.findText(S("900")));
        QVERIFY(!rec.findText(S(" 0")) || rec.findText(S(" 0"))->p1.x() < 400);
        QCOMPARE(rec.findText(S(" 900"))->color, QColor(128, 0, 0));
    }
    void printedPageLayout()
    {
        PreviewPage page = previewLayout(ChartKind::Pie);
        page.chart = QImage(820, 322, QImage::Format_RGB32);
        page.chart.fill(Qt::white);
        page.cells = {{S("序"), S("表具属性")}, {S("1"), S("照明")}};
        page.columnWidths = {600, 3000};
        page.rowHeights = {300, 300};
        RecordingSurface rec;
        printPreviewPage(rec, page);
        QCOMPARE(rec.documentsEnded(), 1);
        const PrintOp* title = rec.findText(S("能耗分析统计饼图"));
        QVERIFY(title);
        QCOMPARE(title->p1.y(), 495.0);
        QVERIFY(title->bold);
        const double pageWidth = std::floor(RecordingSurface::a4PrintableTwips().width());
        QVERIFY(qAbs(title->p1.x() + title->width / 2 - pageWidth / 2) <= 1);
        const PrintOp* picture = nullptr;
        for (const PrintOp& op : rec.ops())
            if (op.kind == PrintOp::Picture) picture = &op;
        QVERIFY(picture);
        QCOMPARE(picture->p1.y(), 930.0);
        QCOMPARE(picture->p1.x(), (pageWidth - 12300) / 2 + 200);
        // Table top 420 + 450 + 4830 = 5700: the first rule 150 below it, the last 300 below the last row's.
        const QList<PrintOp> rules = rec.lines();
        QCOMPARE(rules[0].p1.y(), 5850.0);
        QCOMPARE(rules[2].p1.y(), 6150.0 + 300);
        QCOMPARE(rec.findText(S("照明"))->p1.y(), 5700.0 + 200 + 300);
    }
    void workbookReadBack()
    {
        QTemporaryDir dir;
        ChartTable t;
        t.header = {S("序"), S("表具属性"), S("同比年度"), S("05月能耗")};
        t.rows = {{S("1"), S("照明"), S("2024"), S("2.5")}, {S("2"), S("照明"), S("2023"), S("1234.4")}};
        t.colours = {QColor(200, 150, 150), QColor(150, 200, 150)};
        QImage chart(120, 60, QImage::Format_RGB32);
        chart.fill(Qt::red);
        const Worksheet out = chartWorksheet(ChartKind::Year, t, S("商业一部"), S("2024"), S("05"), S("05"), chart);
        const QString path = dir.filePath(S("chart.xlsx"));
        QString error;
        QVERIFY2(writeWorksheet(path, out, &error), qPrintable(error));
        Worksheet in;
        QVERIFY2(readWorksheet(path, QString(), &in, &error), qPrintable(error));
        QCOMPARE(in.text(0, 0), S("能耗年度同比分析数据"));
        QCOMPARE(in.text(1, 0), S(" 管理处: 商业一部"));
        QCOMPARE(in.text(2, 0), S(" 同比月份: 05 至 05 月"));
        QVERIFY(in.merges().contains(QRect(QPoint(0, 0), QPoint(3, 0))));
        QVERIFY(in.merges().contains(QRect(QPoint(0, 1), QPoint(3, 1))));
        QCOMPARE(in.text(3, 3), S("05月能耗"));
        QCOMPARE(in.cells().value({3, 0}).format.fill, QColor(192, 192, 255));
        QCOMPARE(in.text(4, 3), S("3"));
        QCOMPARE(in.text(5, 3), S("1234"));
        QCOMPARE(in.cells().value({4, 1}).format.fill, QColor(200, 150, 150));
        QVERIFY(!in.cells().value({4, 0}).format.fill.isValid());
        QCOMPARE(in.cells().value({0, 0}).format.fontName, S("微软雅黑"));
        QVERIFY(in.cells().value({0, 0}).format.bold);
        QCOMPARE(in.cells().value({5, 2}).format.fontSize, 10.0);
        QVERIFY(in.cells().value({5, 2}).format.border);
        QCOMPARE(in.columnWidths().value(1), 12.0);
        // R = 3 grid rows: the picture's corner in column A of sheet row 9.
        QCOMPARE(in.pictures().size(), 1);
        QCOMPARE(in.pictures()[0].row, 8);
        QCOMPARE(in.pictures()[0].col, 0);
        QCOMPARE(in.pictures()[0].image.size(), QSize(120, 60));
    }
};

QTEST_MAIN(TestChartDraw)
#include "tst_chartdraw.moc"
