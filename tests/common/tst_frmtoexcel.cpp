/*
 * Follows a report grid through the export window into an .xlsx file and reads the file back.
 * Config() fills a chooser grid from the report's headings, with names in row 0 and ticks in row
 * 1; the ticks decide which columns are written. exportClicked() checks the boxes and tells the
 * user what failed, while To_Execl() does the writing and reports through its return value and
 * lastError(). buildWorksheet() makes the same sheet in memory, which lets layout rules be checked
 * without a file.
 */
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "common/frmtoexcel.h"
#include "common/messages.h"
#include "common/settings.h"
#include "common/spreadsheet.h"
#include "support/exportwindow.h"

// The temporary folder is a member, so it lives until all tests have run and is then deleted with
// its contents. Tests that name a file in it use different names so that they don't meet each
// other's output.
class TestFrmToExcel : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // A report grid with two heading rows: 单元 | 本期 本期 | 上期 | (no heading).
    static void twoHeadingGrid(Grid& g)
    {
        g.setCols(5);
        g.setRows(2);
        g.setFixedRows(2);
        // Equal neighbours are what the export merges: the same text in both rows makes a heading
        // two rows deep, and the same text side by side makes one that spans columns. The last
        // column has no heading at all, to test how unnamed columns are treated.
        const QStringList h0{QStringLiteral("单元"), QStringLiteral("本期"), QStringLiteral("本期"), QStringLiteral("上期"), QString()};
        const QStringList h1{QStringLiteral("单元"), QStringLiteral("应收"), QStringLiteral("实收"), QStringLiteral("上期"), QString()};
        for (int c = 0; c < 5; ++c) {
            g.setTextMatrix(0, c, h0[c]);
            g.setTextMatrix(1, c, h1[c]);
        }
        // AddItem() appends below the two heading rows, so the body is grid rows 2 and 3 and the
        // grid has four rows in all. The texts mix a number with a thousands comma, plain numbers,
        // a date and words.
        g.AddItem({QStringLiteral("A-101"), QStringLiteral("1,200.00"), QStringLiteral("800"), QStringLiteral("0"), QStringLiteral("x")});
        g.AddItem(
            {QStringLiteral("A-102"), QStringLiteral("50.5"), QStringLiteral("50.5"), QStringLiteral("2024-03-05"), QStringLiteral("y")});
        // These widths cover the export's cases: 1200 / 120 = 10, 20000 / 120 = 166.7 which is
        // capped at 140, 0 for a hidden column, and 1500 / 120 = 12.5.
        g.setColWidth(0, 1200);
        g.setColWidth(1, 20000);
        g.setColWidth(2, 0);
        g.setColWidth(3, 1500);
    }

private slots:
    void configNamesColumnsAndTicksThem()
    {
        Grid g;
        twoHeadingGrid(g);
        // One column gets a centred heading so that both width rules of the chooser can be seen:
        // copied from the report, or fitted to the text.
        g.setFixedAlignment(3, Grid::AlignCenter);
        frmToExcel f;
        f.Config(&g, QStringLiteral("收费"), QStringLiteral("收费报表"));
        QVERIFY(f.isConfiguredFor(&g));
        Grid* chooser = exportwindow::columns(&f);
        QCOMPARE(chooser->Cols(), 5);
        QCOMPARE(chooser->TextMatrix(0, 0), QStringLiteral("单元"));
        // Two different headings join as upper(lower). Where both rows hold the same text, as in
        // columns 0 and 3, it appears once.
        QCOMPARE(chooser->TextMatrix(0, 1), QStringLiteral("本期(应收)"));
        QCOMPARE(chooser->TextMatrix(0, 2), QStringLiteral("本期(实收)"));
        QCOMPARE(chooser->TextMatrix(0, 3), QStringLiteral("上期"));
        for (int c = 0; c < 4; ++c) QCOMPARE(chooser->TextMatrix(1, c), QStringLiteral("√"));
        QCOMPARE(chooser->TextMatrix(1, 4), QString()); // no heading: hidden, not exported
        QCOMPARE(chooser->ColWidth(4), 0);
        QCOMPARE(chooser->ColWidth(0), 1200);  // general heading alignment: width copied
        QVERIFY(chooser->ColWidth(3) != 1500); // centred heading: fitted to its text
        // A tick set by Config() leaves the cell's alignment general; a tick set by clicking,
        // tested below, centres it.
        QCOMPARE(chooser->CellAlignment(1, 0), int(Grid::AlignGeneral));
        // The text boxes are reached by number: 0 is the file, 1 the title, 2 the worksheet name.
        // Config() takes the worksheet name before the title.
        QCOMPARE(exportwindow::field(&f, 1)->text(), QStringLiteral("收费报表"));
        QCOMPARE(exportwindow::field(&f, 2)->text(), QStringLiteral("收费"));
        QVERIFY(exportwindow::field(&f, 0)->text().isEmpty());
        QVERIFY(ui::control<QCheckBox>(&f, QStringLiteral("Check1"))->isChecked());
    }

    void clickTicksAndDoubleClickUnticks()
    {
        frmToExcel f;
        Grid* chooser = exportwindow::columns(&f);
        // The current cell is set by hand because the signal is emitted directly, without the
        // mouse press that would have moved it.
        chooser->setRow(1);
        chooser->setCol(2);
        emit chooser->cellClickedAt(1, 2);
        QCOMPARE(chooser->TextMatrix(1, 2), QStringLiteral("√"));
        QCOMPARE(chooser->CellAlignment(1, 2), int(Grid::AlignCenter));
        emit chooser->cellDoubleClickedAt(1, 2);
        QCOMPARE(chooser->TextMatrix(1, 2), QString());
    }

    // The browse button opens in the program folder; cancelling leaves the file box as it was.
    void browseStartsInTheProgramFolder()
    {
        frmToExcel f;
        exportwindow::field(&f, 0)->setText(QStringLiteral("keep.xlsx"));
        QString folder;
        QTimer poll;
        // browseClicked() doesn't return while its dialog is open, so the dialog has to be
        // inspected and closed from inside its own event loop. The timer keeps ticking there,
        // notes the folder as soon as a file dialog is the active modal window, and rejects it.
        // Without this the test would hang.
        connect(&poll, &QTimer::timeout, this, [&] {
            if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                folder = d->directory().absolutePath();
                d->reject();
            }
        });
        poll.start(10);
        f.browseClicked();
        QCOMPARE(folder, QDir(AppSettings::dataFolder()).absolutePath());
        QCOMPARE(exportwindow::field(&f, 0)->text(), QStringLiteral("keep.xlsx"));
    }

    void exportRefusesWithoutTitleOrFile()
    {
        MessageRecorder rec;
        Grid g;
        twoHeadingGrid(g);
        auto* f = new frmToExcel;
        f->Config(&g, QString(), QStringLiteral("标题"));
        // The title box is filled and the worksheet name is empty. The refusal shown here goes
        // away once box 2, the worksheet name, is filled.
        f->exportClicked();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("请输入标题内容")});
        rec.clear();
        exportwindow::field(f, 2)->setText(QStringLiteral("S"));
        f->exportClicked();
        // The missing file name gives two messages, the second being the general failure text with
        // no reason after it. The extra parentheses are needed because a comma inside braces would
        // otherwise split the macro's arguments.
        QCOMPARE(rec.texts(), (QStringList{QStringLiteral("请确定输出的文件名"), QStringLiteral("输出到Execl失败: ")}));
        QCOMPARE(rec.messages.first().title, Messages::programName());
        delete f;
    }

    void noTickedColumnFailsAndSavesNothing()
    {
        MessageRecorder rec;
        Grid g;
        twoHeadingGrid(g);
        frmToExcel f;
        f.Config(&g, QStringLiteral("S"), QStringLiteral("T"));
        // Config() ticks the named columns, so the ticks have to be wiped after it.
        for (int c = 0; c < 5; ++c) exportwindow::columns(&f)->setTextMatrix(1, c, QString());
        const QString path = m_dir.filePath(QStringLiteral("none.xlsx"));
        exportwindow::field(&f, 0)->setText(path);
        f.exportClicked();
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY(rec.last().startsWith(QStringLiteral("输出到Execl失败: ")));
        // Being longer than the fixed prefix shows that a reason follows, without tying the test
        // to its wording.
        QVERIFY(rec.last().size() > QStringLiteral("输出到Execl失败: ").size());
        QVERIFY(!QFile::exists(path));
    }

    void exportWritesTheLaidOutWorksheet()
    {
        MessageRecorder rec;
        Grid g;
        twoHeadingGrid(g);
        frmToExcel f;
        f.Tag = QStringLiteral("日期范围:2024年03月01日至2024年03月31日");
        f.Config(&g, QStringLiteral("收费"), QStringLiteral("收费报表"));
        // The unnamed column is hidden in the chooser, but the tick alone decides: once ticked it
        // is exported like the others, which makes the sheet five columns wide.
        exportwindow::columns(&f)->setTextMatrix(1, 4, QStringLiteral("√")); // caller ticks the unnamed column too
        // A fixed print date keeps the expected third line the same on any day the test runs.
        f.setPrintDate(QDate(2024, 3, 5));
        const QString path = m_dir.filePath(QStringLiteral("report.xlsx"));
        exportwindow::field(&f, 0)->setText(path);
        // To_Execl() takes the title first and the worksheet name second, the reverse of Config().
        // Both are strings, so the compiler won't notice a swap. The target path comes from the
        // file box.
        QVERIFY2(f.To_Execl(&g, exportwindow::field(&f, 1)->text(), exportwindow::field(&f, 2)->text()), qPrintable(f.lastError()));
        Worksheet ws;
        QVERIFY(readWorksheet(path, QStringLiteral("收费"), &ws));
        QCOMPARE(ws.text(0, 0), QStringLiteral("收费报表"));
        QCOMPARE(ws.text(1, 0), f.Tag);
        QCOMPARE(ws.text(2, 0), QStringLiteral("打印日期：2024年03月05日"));
        // Widths: twips / 120, at most 140; a hidden column stays 0.
        QCOMPARE(ws.columnWidths().value(0), 10.0);
        QCOMPARE(ws.columnWidths().value(1), 140.0);
        QCOMPARE(ws.columnWidths().value(2), 0.0);
        QCOMPARE(ws.columnWidths().value(3), 12.5);
        // Headings from row 4: 单元 and 上期 down two rows, 本期 across two columns.
        QCOMPARE(ws.text(3, 0), QStringLiteral("单元"));
        // A merged heading keeps its text in the top left cell alone; the cells it covers stay
        // empty.
        QCOMPARE(ws.text(4, 0), QString());
        QCOMPARE(ws.text(3, 1), QStringLiteral("本期"));
        QCOMPARE(ws.text(3, 2), QString());
        QCOMPARE(ws.text(4, 1), QStringLiteral("应收"));
        QCOMPARE(ws.text(4, 2), QStringLiteral("实收"));
        const QList<QRect> merges = ws.merges();
        // A QRect here is x = column, y = row, then width and height. The first three are the
        // title, the tag line and the print date, each across all five columns. QRect(1, 3, 2, 1)
        // is 本期 over two columns, and the two rectangles of size 1 by 2 are 单元 and 上期.
        for (const QRect& m :
             {QRect(0, 0, 5, 1), QRect(0, 1, 5, 1), QRect(0, 2, 5, 1), QRect(0, 3, 1, 2), QRect(1, 3, 2, 1), QRect(3, 3, 1, 2)})
            QVERIFY2(merges.contains(m),
                     qPrintable(QStringLiteral("missing merge %1,%2 %3x%4").arg(m.x()).arg(m.y()).arg(m.width()).arg(m.height())));
        // Body: numbers arrive as numbers.
        QCOMPARE(ws.text(5, 0), QStringLiteral("A-101"));
        // "1,200.00" loses its comma and its zero decimals because it is stored as a number, which
        // a spreadsheet can add up.
        QCOMPARE(ws.text(5, 1), QStringLiteral("1200"));
        QVERIFY(ws.cells().value({5, 1}).numeric);
        QCOMPARE(ws.text(6, 4), QStringLiteral("y"));
        // Formats.
        QCOMPARE(ws.cells().value({0, 0}).format.fontSize, 14.0);
        QCOMPARE(ws.cells().value({0, 0}).format.hAlign, SheetFormat::HCenter);
        // Cell keys are {row, column}, the other way round from the rectangles above. This cell
        // lies in the covered part of the tag line: formats must reach each cell of a merged line,
        // not just its first.
        QCOMPARE(ws.cells().value({1, 3}).format.fontSize, 10.0);
        QCOMPARE(ws.cells().value({2, 4}).format.hAlign, SheetFormat::HRight);
        QCOMPARE(ws.cells().value({3, 2}).format.hAlign, SheetFormat::HCenter);
        QVERIFY(ws.cells().value({3, 0}).format.border);
        QVERIFY(ws.cells().value({6, 4}).format.border);
        QCOMPARE(ws.cells().value({6, 4}).format.fontSize, 10.5);
        // Three lines on top plus four grid rows fill sheet rows 0 to 6, so row 7 must not exist.
        QVERIFY(!ws.cells().contains({7, 0}));

        // A second export of another sheet into the same workbook keeps the first.
        frmToExcel f2;
        f2.Config(&g, QStringLiteral("第二"), QStringLiteral("另一个"));
        exportwindow::field(&f2, 0)->setText(path);
        QVERIFY(f2.To_Execl(&g, QStringLiteral("另一个"), QStringLiteral("第二")));
        QCOMPARE(worksheetNames(path), (QStringList{QStringLiteral("收费"), QStringLiteral("第二")}));
        // A name that matches only without letter case fails.
        exportwindow::field(&f2, 2)->setText(QStringLiteral("x"));
        QVERIFY(f2.To_Execl(&g, QStringLiteral("t"), QStringLiteral("Sheet")));
        QVERIFY(!f2.To_Execl(&g, QStringLiteral("t"), QStringLiteral("sheet")));
        QVERIFY(!f2.lastError().isEmpty());
        // Even the failed call above raised no message: To_Execl() leaves telling the user to its
        // caller.
        QVERIFY(rec.texts().isEmpty());
    }

    void emptyTagLeavesA2EmptyButMerged()
    {
        Grid g;
        g.setCols(2);
        g.setTextMatrix(0, 0, QStringLiteral("a"));
        g.setTextMatrix(0, 1, QStringLiteral("b"));
        frmToExcel f;
        f.Config(&g, QStringLiteral("S"), QStringLiteral("T"));
        Worksheet ws;
        QVERIFY(f.buildWorksheet(g, QStringLiteral("T"), QStringLiteral("S"), &ws));
        QCOMPARE(ws.text(1, 0), QString());
        // The tag line keeps its place and its merge across both columns when it has no text, so
        // the rows below don't move up.
        QVERIFY(ws.merges().contains(QRect(0, 1, 2, 1)));
        QCOMPARE(ws.cells().value({1, 1}).format.fontSize, 10.0);
    }

    // The heading row goes in as typed input like every other row: a year or a day
    // heading is a number, a code with a leading zero stays text.
    void headingsAreTypedLikeTheRows()
    {
        Grid g;
        g.setCols(3);
        g.setTextMatrix(0, 0, QStringLiteral("单元"));
        g.setTextMatrix(0, 1, QStringLiteral("2024"));
        g.setTextMatrix(0, 2, QStringLiteral("01"));
        g.AddItem({QStringLiteral("A-101"), QStringLiteral("12.5"), QStringLiteral("3")});
        frmToExcel f;
        f.Config(&g, QStringLiteral("S"), QStringLiteral("T"));
        Worksheet ws;
        QVERIFY(f.buildWorksheet(g, QStringLiteral("T"), QStringLiteral("S"), &ws));
        QVERIFY(!ws.cells().value({3, 0}).numeric);
        QVERIFY(ws.cells().value({3, 1}).numeric);
        // As a number "01" would come back as 1, which is why a leading zero keeps the cell as
        // text.
        QCOMPARE(ws.text(3, 1), QStringLiteral("2024"));
        QVERIFY(!ws.cells().value({3, 2}).numeric);
        QCOMPARE(ws.text(3, 2), QStringLiteral("01"));
        // Grid row r lands in sheet row r + 3, so the last one, Rows() - 1, is at Rows() + 2.
        // Counting from Rows() keeps the check right however many rows an untouched grid starts
        // with.
        QVERIFY(ws.cells().value({g.Rows() + 2, 1}).numeric);
    }

    void screenshot()
    {
        Grid g;
        twoHeadingGrid(g);
        for (int c = 0; c < 5; ++c) g.setFixedAlignment(c, Grid::AlignCenter);
        frmToExcel f;
        f.Config(&g, QStringLiteral("收费"), QStringLiteral("收费报表"));
        exportwindow::field(&f, 0)->setText(QStringLiteral("/home/cashier/收费报表.xlsx"));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QImage shot = f.grab().toImage();
        QVERIFY(!shot.isNull());
        const QString out = qEnvironmentVariable("CORVANTA_SHOT_DIR");
        // The picture is saved when the environment variable names a folder. Otherwise the test
        // still checks that the window can be shown and grabbed.
        if (!out.isEmpty()) shot.save(out + QStringLiteral("/frmToExcel.png"));
    }
};

QTEST_MAIN(TestFrmToExcel)
#include "tst_frmtoexcel.moc"
