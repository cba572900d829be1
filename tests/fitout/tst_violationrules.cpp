// The plain rules of fit-out documents and violations: the tile flow of the strip,
// the state line, file names and copy names, the duplicate check, the nature row
// under the pointer, and the violation sheet as printed.
#include <QtTest/QtTest>

#include "common/blob.h"
#include "common/dateparse.h"
#include "common/printsurface.h"
#include "common/settings.h"
#include "common/text.h"
#include "fitout/violationrules.h"
#include "fitout/violations.h"
#include "fitout/violationsheet.h"

using namespace fitout;

// Checks the free functions and the tile flow on plain values, with no database and no window.
// Each `_data` slot supplies rows to the slot of the same name, and QTEST compares a result with
// the column named in its second argument. The slots share no state, so the order they run in does
// not matter. The sheet slot draws on a RecordingSurface and then reads the recorded texts and
// lines back.
class TestViolationRules : public QObject {
    Q_OBJECT

private slots:
    // Tiles stand 814 apart and fourteen make a row: the fourteenth is at 60 + 13 * 814 = 10642,
    // and the fifteenth goes back to x 60, 600 lower. Each further row adds 1 to the scroll
    // maximum and 705 to the canvas height, so 29 tiles make three rows, maximum 2 and height
    // 2115.
    void tileFlow_data()
    {
        QTest::addColumn<int>("tiles");
        QTest::addColumn<QPoint>("last");
        QTest::addColumn<int>("scrollMaximum");
        QTest::addColumn<int>("canvasHeight");
        QTest::newRow("first") << 1 << QPoint(60, 60) << 0 << 705;
        QTest::newRow("fourteenth ends the row") << 14 << QPoint(10642, 60) << 0 << 705;
        QTest::newRow("fifteenth opens the next") << 15 << QPoint(60, 660) << 1 << 1410;
        QTest::newRow("twenty-ninth") << 29 << QPoint(60, 1260) << 2 << 2115;
    }
    void tileFlow()
    {
        QFETCH(int, tiles);
        QFETCH(QPoint, last);
        TileFlow flow;
        QPoint at;
        // place() moves the flow on with each call, so the earlier tiles have to be placed too;
        // the last answer is the one compared.
        for (int i = 0; i < tiles; ++i) at = flow.place();
        QCOMPARE(at, last);
        QCOMPARE(flow.placed(), tiles);
        QTEST(flow.scrollMaximum(), "scrollMaximum");
        QTEST(flow.canvasHeight(), "canvasHeight");
    }
    // One scroll step lifts the canvas by 690, so step 3 gives -3 * 690 = -2070.
    void scrollStepsByRows()
    {
        QCOMPARE(canvasTop(0), 0);
        QCOMPARE(canvasTop(1), -690);
        QCOMPARE(canvasTop(3), -2070);
    }

    // An ending date decides the text before a reporting date does, and a reporting date before
    // the finding alone. A null QDate stands for a step not yet taken.
    void stateLine_data()
    {
        QTest::addColumn<QDate>("found");
        QTest::addColumn<QDate>("reported");
        QTest::addColumn<QDate>("ended");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        const QDate none;
        const QDate d10(2026, 3, 10);
        QTest::newRow("open, found 3 days ago") << d10.addDays(-3) << none << none << d10 << S("此违章尚未处理，至今已近3天") << QColor(255, 0, 0);
        QTest::newRow("found today") << d10 << none << none << d10 << S("此违章尚未处理，至今已近0天") << QColor(255, 0, 0);
        // Days run from the finding even when a report date is present: 1 March to 10 March is 9,
        // while counting from the report on 5 March would give 5.
        QTest::newRow("reported: days from the finding")
            << QDate(2026, 3, 1) << QDate(2026, 3, 5) << none << d10
            << S("此违章已经在") + userDateText(QDate(2026, 3, 5)) + S("上报上级处理，处理还未结束，至今已经9天") << QColor(255, 0, 255);
        QTest::newRow("ended") << QDate(2026, 3, 1) << QDate(2026, 3, 5) << QDate(2026, 3, 8) << d10
                               << S("此违章已经在") + userDateText(QDate(2026, 3, 8)) + S("处理结束") << QColor(0, 255, 0);
    }
    void stateLine()
    {
        QFETCH(QDate, found);
        QFETCH(QDate, reported);
        QFETCH(QDate, ended);
        QFETCH(QDate, today);
        // `today` is an argument, so the day counts come out the same whenever the test runs.
        const ViolationState s = violationState(found, reported, ended, today);
        QTEST(s.text, "text");
        QTEST(s.colour, "colour");
    }

    // Backslash and slash both end a folder part; a name with neither comes back whole.
    void fileNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("after the last backslash") << S("D:\\现场\\照片1.jpg") << S("照片1.jpg");
        QTest::newRow("after the last slash") << S("/home/li/现场/照片1.jpg") << S("照片1.jpg");
        QTest::newRow("no folder: whole") << S("照片1.jpg") << S("照片1.jpg");
    }
    void fileNames()
    {
        QFETCH(QString, path);
        QTEST(fileNamePart(path), "name");
    }

    // Copies stay inside "Temp" whatever the stored name, one per attachment.
    void copyNames_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("copy");
        // The part after the last separator is kept and the attachment's ID goes in front: 7 and x
        // give 7_x.
        QTest::newRow("climbing out") << S("../x") << S("7_x");
        QTest::newRow("a folder part") << S("a/b") << S("7_b");
        QTest::newRow("a Windows path") << S("C:\\a\\..\\b.pdf") << S("7_b.pdf");
    }
    void copyNames()
    {
        QFETCH(QString, stored);
        const QString path = violationCopyPath({7, stored, S("文件")});
        const QString folder = QDir(AppSettings::dataFolder()).filePath(S("Temp/违章资料"));
        // Both sides are made absolute, so a relative data folder compares equal; a name that kept
        // a folder part would make them differ.
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(folder).absoluteFilePath());
        QTEST(QFileInfo(path).fileName(), "copy");
    }
    // The ID separates two violation files named alike. A registration file and a violation file
    // may share both ID and name, so their paths have to differ in something more.
    void twoFilesNamedAlikeHaveCopiesOfTheirOwn()
    {
        QVERIFY(violationCopyPath({1, S("照片.jpg"), S("图片")}) != violationCopyPath({2, S("照片.jpg"), S("图片")}));
        QVERIFY(registrationCopyPath({1, S("a.pdf"), QString()}) != violationCopyPath({1, S("a.pdf"), S("文件")}));
    }

    // The listed name counts wherever it stands in the path, with letter case respected:
    // `data.doc` is refused because it contains `a.doc`, while `A.doc` passes. An empty result
    // means the file may be added.
    void duplicates_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("refused");
        QTest::newRow("the same name") << S("/home/li/a.doc") << true;
        QTest::newRow("a listed name inside") << S("/home/li/data.doc") << true;
        QTest::newRow("other letter case") << S("/home/li/A.doc") << false;
        QTest::newRow("other name") << S("/home/li/b.pdf") << false;
    }
    void duplicates()
    {
        QFETCH(QString, path);
        QFETCH(bool, refused);
        const QString r = duplicateRefusal({S("a.doc"), S("说明.pdf")}, path);
        QCOMPARE(!r.isEmpty(), refused);
        // The refusal opens with the whole path as chosen, not with the bare file name.
        if (refused) QCOMPARE(r, path + S("资料已经添加。如果是不同的资料，请改变文件名称"));
    }

    // The border takes 15 and each row 300, so the row is (y - 15) / 300 plus the first one shown:
    // 320 scrolled by two gives 305 / 300 = 1, and 1 + 2 = 3. A height within the border counts as
    // the first row. With four rows, 1215 would come to row 4 and gives -1.
    void natureRow_data()
    {
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("firstShown");
        QTest::addColumn<int>("row");
        QTest::newRow("in the border") << 10.0 << 0 << 0;
        QTest::newRow("first row") << 314.0 << 0 << 0;
        QTest::newRow("second row starts") << 315.0 << 0 << 1;
        // The rounding comes after the border is taken off: 313.5 leaves 298.5, which goes to 298
        // and row 0, while 314.5 leaves 299.5, which goes to 300 and row 1.
        QTest::newRow("a half down to the even twip") << 313.5 << 0 << 0;
        QTest::newRow("a half up to the even twip") << 314.5 << 0 << 1;
        QTest::newRow("last row") << 1214.0 << 0 << 3;
        QTest::newRow("below the last row") << 1215.0 << 0 << -1;
        QTest::newRow("scrolled by two") << 320.0 << 2 << 3;
    }
    void natureRow()
    {
        QFETCH(double, y);
        QFETCH(int, firstShown);
        QTEST(natureRowAt(y, firstShown, 4), "row");
    }

    void sheetAsPrinted()
    {
        RecordingSurface rec;
        ViolationSheet s;
        s.company = S("Tesselby集团");
        s.found = QDate(2026, 3, 1);
        s.ended = QDate(2026, 3, 9);
        s.reporter = S("张三");
        s.handler = S("李四");
        s.nature = S("违规动火作业");
        s.situation = S("第一行\r\n第二行\r\n第三行");
        s.onSite = S("一行很长的文字不换行");
        drawViolationSheet(rec, s);
        rec.EndDoc();
        QCOMPARE(rec.pageCount(), 1);
        // A text that was not drawn gives (-1, -1), so the comparison fails with readable values
        // instead of reading through a null pointer.
        const auto at = [&](const char* text) {
            const PrintOp* op = rec.findText(S(text));
            return op ? op->p1.toPoint() : QPoint(-1, -1);
        };
        QCOMPARE(at("装修违章处理单"), QPoint(1740, 1680));
        QCOMPARE(at("Tesselby集团"), QPoint(2325, 1080));
        QCOMPARE(at("2026-03-01"), QPoint(6330, 840));
        QCOMPARE(at("2026-03-09"), QPoint(9570, 810));
        // Reached only when the title's position matched above, since a failed QCOMPARE leaves the
        // slot; the pointer is therefore not null here.
        QVERIFY(rec.findText(S("装修违章处理单"))->bold);
        QCOMPARE(rec.findText(S("装修违章处理单"))->fontSize, 14.25);
        // Three lines 1.5 heights of "的" apart, at the area's left.
        const PrintOp* l1 = rec.findText(S("第一行"));
        const PrintOp* l3 = rec.findText(S("第三行"));
        QVERIFY(l1 && l3);
        QCOMPARE(l1->p1, QPointF(540, 3090));
        // TextHeight measures in the current font, so the font of these lines is set again before
        // the expected height is worked out. The third line lies two steps below the first.
        rec.setFont(S("宋体"), 10.5, false);
        QCOMPARE(l3->p1.y(), 3090 + 2 * 1.5 * rec.TextHeight(S("的")));
        QVERIFY(rec.findText(S("一行很长的文字不换行")));
        // 处理状态 is printed empty: nothing at its value's place.
        for (const PrintOp& t : rec.texts()) QVERIFY2(t.p1 != QPointF(6330, 2160), qPrintable(t.text));
        // The rules with three printer pixels per unit of width.
        const QList<PrintOp> lines = rec.lines();
        // One line is recorded for each rule, in the same order: width 2 gives pen 6 and width 1
        // gives pen 3.
        QCOMPARE(lines.size(), sheetRules().size());
        QCOMPARE(lines[0].pen, 6);
        QCOMPARE(lines[4].pen, 3);
        QCOMPARE(lines[17].p1, QPointF(420, 15840));
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in this .cpp and not
// in a header.
QTEST_MAIN(TestViolationRules)
#include "tst_violationrules.moc"
