/*
 * Drives the monthly report window through its own controls and checks what it shows, reports and
 * prints. The tests share one fixture database, while each test function builds a new window, sets
 * lists and month fields by control name, and starts a calculation with runClicked(). A run goes
 * on after that call returns, so a test waits for it before reading a grid. MessageRecorder
 * collects the message boxes and RecordingSurface stands in for the printer, so both can be
 * compared as data. Tests that rename tables, add rows or replace the font chooser put things back
 * themselves, because later tests use the same state.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>
#include <QtTest>
#include <cmath>

#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "reports/Frm月报表.h"
#include "reports/monthlyreport.h"
#include "reports/monthwindowchoices.h"
#include "reports/monthwindowprint.h"
#include "reports/monthwindowrun.h"
#include "reports/monthwindowtabs.h"
#include "support/findcontrol.h"
#include "support/reportfixture.h"
#include "support/testdb.h"

namespace {

// The window's controls, found by their form names, and its fee items and months panel.
template <class T> T* ctl(const QWidget& w, const char* name)
{
    // Many form names hold Chinese characters, as in "cbo小区_1", so the narrow literal has to be
    // decoded as UTF-8; a Latin-1 conversion would look for a different name.
    return ui::control<T>(&w, QString::fromUtf8(name));
}
reports::monthwindow::FeeItemsAndMonths* choices(const QWidget& w)
{
    return ctl<reports::monthwindow::FeeItemsAndMonths>(w, "Frame1");
}

// Keeps the event loop turning until the window reports no run, for at most 30 seconds. It returns
// false on a timeout, so the result has to be checked before anything in the grid is read.
bool waitForRun(const Frm月报表& w)
{
    return QTest::qWaitFor([&] { return !w.isRunning(); }, 30000);
}

// Ticks the rows whose text begins with the given prefix and leaves the others as they are.
// Callers pass the code with its trailing space, so "01 " cannot also match a longer code such as
// "010". A prefix that matches nothing ticks nothing and gives no sign of it.
void tick(QListWidget* list, const QString& startsWith)
{
    for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->text().startsWith(startsWith)) list->item(r)->setCheckState(Qt::Checked);
}

// Replaces the contents of the office combo and the office list with two known offices, so the
// tests can pick by index or by code. It does not fill the building list: a test gets that by
// emitting activated on the combo.
void addOffices(Frm月报表& w)
{
    ctl<QComboBox>(w, "cbo小区_1")->clear();
    ctl<QListWidget>(w, "List1")->clear();
    for (const char* o : {"41 东区商场", "42 西区商场"}) {
        // The first two characters are the code: "41 东区商场" gives "41", which both lists carry as
        // item data beside the full text.
        const QString code = QString::fromUtf8(o).left(2);
        ctl<QComboBox>(w, "cbo小区_1")->addItem(QString::fromUtf8(o), code);
        // Giving the list as parent appends the item and hands its ownership to the list, so
        // nothing here deletes it.
        auto* item = new QListWidgetItem(QString::fromUtf8(o), ctl<QListWidget>(w, "List1"));
        item->setData(Qt::UserRole, code);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state, so the user-checkable flag
        // alone would not be enough.
        item->setCheckState(Qt::Unchecked);
    }
}

} // namespace

// The monthly report window on the report fixture: the month check, the "(所有)" rules,
// the tabs' runs and refusals, and the printed report.
class TestMonthlyWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    // TestDb has to exist before the fixture is built through Db::shared(), and it lives until
    // cleanupTestCase. Whatever one test changes in the tables is therefore seen by the next.
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>();
        reportfixture::build(Db::shared());
    }
    void cleanupTestCase() { m_db.reset(); }

    // An accepted row expects the two months in ascending order afterwards; a refused row expects
    // the text as typed and names the field that must get the focus.
    void monthCheck_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("fromAfter");
        QTest::newRow("swapped") << "202512" << "202501" << true << "" << "202501";
        QTest::newRow("from five characters") << "20251" << "202512" << false << "txtNY_0" << "20251";
        QTest::newRow("to month 13") << "202501" << "202513" << false << "txtNY_1" << "202501";
        // 202500 is numerically below 202501, so order alone would let this pair through; the
        // month part has to be checked by itself.
        QTest::newRow("from month 00") << "202500" << "202501" << false << "txtNY_0" << "202500";
    }
    // Calls DateCheck() directly, so no run is involved, and then looks at its traces: the return
    // value, the text of the fields, the message and the focus.
    void monthCheck()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, ok);
        QFETCH(QString, focus);
        QFETCH(QString, fromAfter);
        MessageRecorder rec;
        Frm月报表 w;
        w.show();
        // Keyboard focus is only given within an active window, so the window is shown and
        // activated before the check that may move it.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        ctl<QLineEdit>(w, "txtNY_0")->setText(from);
        ctl<QLineEdit>(w, "txtNY_1")->setText(to);
        QCOMPARE(choices(w)->DateCheck(), ok);
        QCOMPARE(ctl<QLineEdit>(w, "txtNY_0")->text(), fromAfter);
        if (ok) {
            QVERIFY(rec.messages.isEmpty());
            // After the swap the second field holds what was typed in the first: 202512 and 202501
            // become 202501 and 202512.
            QCOMPARE(ctl<QLineEdit>(w, "txtNY_1")->text(), from);
        } else {
            QCOMPARE(rec.texts(), QStringList{"非法年月设置"});
            QCOMPARE(rec.messages[0].title, QStringLiteral("月报表"));
            // Activation can arrive later than the call, so the focus is polled. No widget may
            // have it yet, hence the null test before objectName().
            QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
        }
    }

    // Ticking "(所有)" ticks every building, unticking it unticks them; unticking one
    // building unticks "(所有)" and leaves the others.
    void allRowRules()
    {
        Frm月报表 w;
        addOffices(w);
        ctl<QComboBox>(w, "cbo小区_1")->setCurrentIndex(0);
        // Qt emits activated for a user's choice and not for setCurrentIndex(), so the signal that
        // fills the building list is sent by hand.
        emit ctl<QComboBox>(w, "cbo小区_1")->activated(0);
        QCOMPARE(ctl<QListWidget>(w, "lst楼")->count(), 3);
        QCOMPARE(ctl<QListWidget>(w, "lst楼")->item(0)->text(), QStringLiteral("(所有)"));
        // Writes the list as one character per row, "(所有)" first: "..x" means that row and the
        // first building are unticked and the second building is ticked.
        const auto states = [&] {
            QString s;
            for (int r = 0; r < ctl<QListWidget>(w, "lst楼")->count(); ++r)
                s += ctl<QListWidget>(w, "lst楼")->item(r)->checkState() == Qt::Checked ? QLatin1Char('x') : QLatin1Char('.');
            return s;
        };
        ctl<QListWidget>(w, "lst楼")->item(0)->setCheckState(Qt::Checked);
        QCOMPARE(states(), QStringLiteral("xxx"));
        // Here row 0 loses its tick as a consequence, not by the user's hand. That change must not
        // set off the rule that unticking row 0 clears the buildings; if it did, the result would
        // be "..." instead of "..x".
        ctl<QListWidget>(w, "lst楼")->item(1)->setCheckState(Qt::Unchecked);
        QCOMPARE(states(), QStringLiteral("..x"));
        // Starts from the mixed state "..x", so the tick and untick of row 0 must reach both
        // buildings whatever they held before.
        ctl<QListWidget>(w, "lst楼")->item(0)->setCheckState(Qt::Checked);
        ctl<QListWidget>(w, "lst楼")->item(0)->setCheckState(Qt::Unchecked);
        QCOMPARE(states(), QStringLiteral("..."));
        QCOMPARE(w.buildingConditions().buildings.size(), 0);
    }

    // Tab 0 computes nothing; tab 1 refuses without a building, then without a fee item.
    void refusals()
    {
        MessageRecorder rec;
        Frm月报表 w;
        addOffices(w);
        ctl<QLineEdit>(w, "txtNY_0")->setText(QStringLiteral("202509"));
        ctl<QLineEdit>(w, "txtNY_1")->setText(QStringLiteral("202602"));
        ctl<QTabWidget>(w, "STab")->setCurrentIndex(0);
        QVERIFY(!w.runClicked());
        // A refused click leaves the grid at its header and one row.
        QCOMPARE(ctl<Grid>(w, "Grd单元")->Rows(), 2);
        ctl<QTabWidget>(w, "STab")->setCurrentIndex(1);
        QVERIFY(!w.runClicked());
        ctl<QComboBox>(w, "cbo小区_1")->setCurrentIndex(0);
        emit ctl<QComboBox>(w, "cbo小区_1")->activated(0);
        // Ticking "(所有)" ticks the buildings too, so the next click gets past the building check
        // and stops at the fee item.
        ctl<QListWidget>(w, "lst楼")->item(0)->setCheckState(Qt::Checked);
        QVERIFY(!w.runClicked());
        // The three refusals are compared in the order of the clicks. The extra parentheses keep
        // the commas inside the braces from being read as separators of macro arguments.
        QCOMPARE(rec.texts(), (QStringList{"商用物业无法按单元进行统计！", "请选择楼号", "请选择收费项目"}));
        QCOMPARE(rec.messages[1].title, QStringLiteral("月报表"));
        // The unit tab's refusal is a plain box under the program's title.
        QCOMPARE(rec.messages[0].title, Messages::appTitle());
        QCOMPARE(rec.messages[0].icon, MsgIcon::None);
        QVERIFY(!w.isRunning());
    }

    // The office tab fills its grid (five months and the closing row) and prints it:
    // title from the current fee item, the range in the subtitle, the closing row.
    void officeRunAndPrint()
    {
        MessageRecorder rec;
        Frm月报表 w;
        w.resize(1024, 768);
        w.show();
        addOffices(w);
        ctl<QTabWidget>(w, "STab")->setCurrentIndex(2);
        tick(ctl<QListWidget>(w, "List1"), QStringLiteral("41 "));
        ctl<QCheckBox>(w, "Check1")->click();
        // One click on Check1 must tick every row of List3, and tickedItems() must report them
        // all.
        QCOMPARE(choices(w)->tickedItems().size(), ctl<QListWidget>(w, "List3")->count());
        ctl<QCheckBox>(w, "Check1")->click();
        tick(ctl<QListWidget>(w, "List3"), QStringLiteral("01 "));
        tick(ctl<QListWidget>(w, "List3"), QStringLiteral("02 "));
        // The current row is separate from the ticks. It matters later in this test, where the
        // printed title is taken from row 1.
        ctl<QListWidget>(w, "List3")->setCurrentRow(1);
        // The months are typed in reverse, so this also shows that a run swaps them: the first
        // field reads 202509 afterwards.
        ctl<QLineEdit>(w, "txtNY_0")->setText(QStringLiteral("202602"));
        ctl<QLineEdit>(w, "txtNY_1")->setText(QStringLiteral("202509"));
        QVERIFY(w.runClicked());
        QVERIFY(waitForRun(w));
        QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.texts().join(QLatin1Char('|'))));
        QCOMPARE(ctl<QLineEdit>(w, "txtNY_0")->text(), QStringLiteral("202509"));
        const Grid* g = ctl<Grid>(w, "MSFlexGrid1");
        // Row 0 is the header, rows 1 to 6 are the months 202509 to 202602, and row 7 is the
        // closing row, which makes 8.
        QCOMPARE(g->Rows(), 8);
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("202509"));
        QCOMPARE(g->TextMatrix(1, 16), QStringLiteral("100.00"));
        QCOMPARE(g->TextMatrix(7, 1), QStringLiteral("结余/合计"));
        QCOMPARE(g->TextMatrix(7, 5), QStringLiteral("18051.25"));
        // No amount loses its first figures: each column holds its widest text in the
        // grid's own font with the cell's margins beside it.
        const QFontMetrics fm(g->font());
        // Column widths are kept in twips and text is measured in pixels, so the width is divided
        // by kTwipsPerPixel before comparing. The 8 pixels are the margins. The header row and the
        // first two columns are left out of this check.
        for (int c = 2; c < g->Cols(); ++c)
            for (int r = 1; r < g->Rows(); ++r)
                QVERIFY2(fm.horizontalAdvance(g->TextMatrix(r, c)) + 8 <= g->ColWidth(c) / Grid::kTwipsPerPixel,
                         qPrintable(QStringLiteral("column %1 cuts \"%2\"").arg(c).arg(g->TextMatrix(r, c))));
        // Only the start of the text is compared, because the elapsed time that follows differs
        // from run to run.
        QVERIFY(ctl<QLabel>(w, "StatusBar1_7")->text().startsWith(QStringLiteral("统计完成!耗时")));
        w.grab().save(QDir::temp().filePath(QStringLiteral("monthlyreport.png")));

        // This text is what the subtitle must show as the range of the report, "统计范围：东区".
        ctl<QLineEdit>(w, "txt标题")->setText(QStringLiteral("东区"));
        RecordingSurface paper;
        w.printTab(2, paper);
        QVERIFY(rec.messages.isEmpty());
        QCOMPARE(paper.documentsEnded(), 1);
        QCOMPARE(paper.pageCount(), 1);
        // Takes everything after the first space, so the code is dropped and a name that itself
        // contains spaces stays whole.
        const QString item2 = ctl<QListWidget>(w, "List3")->item(1)->text().section(QLatin1Char(' '), 1);
        QVERIFY(paper.findText(item2 + QStringLiteral("月表报")));
        QVERIFY(paper.findText(QStringLiteral("统计范围：东区 统计性质： 统计日期：202509 - 202602")));
        QVERIFY(paper.findText(QStringLiteral("202512")));
        QVERIFY(paper.findText(QStringLiteral("结余/合计")));
        QVERIFY(paper.findText(QStringLiteral("18051.25")));
        QCOMPARE(ctl<QLabel>(w, "StatusBar1_7")->text(), QStringLiteral("输出到打印机完成"));
        // Nothing printed is never told as printed: a preview closed without printing,
        // a printer that failed (its own message first).
        {
            // The document still ends, but it is marked as not printed. The status text has to
            // follow that mark, not the fact that a document was completed.
            struct ClosedPreview : RecordingSurface {
                void documentEnded() override { setDocumentPrinted(false); }
            } closed;
            w.printTab(2, closed);
            QCOMPARE(closed.documentsEnded(), 1);
            QCOMPARE(ctl<QLabel>(w, "StatusBar1_7")->text(), QStringLiteral("您取消了打印操作!"));
            // Throws at the first line drawn, in the middle of the output. printTab() must not let
            // the exception out: it turns it into one message and leaves the status panel empty.
            struct Jammed : RecordingSurface {
                void drawLine(const QPointF&, const QPointF&, int, const QColor&) override { throw PrintError("paper jam"); }
            } jammed;
            w.printTab(2, jammed);
            QCOMPARE(rec.messages.size(), 1);
            QVERIFY(rec.last().contains(QStringLiteral("paper jam")));
            QVERIFY(ctl<QLabel>(w, "StatusBar1_7")->text().isEmpty());
            // The jam message has been checked; clearing the recorder keeps it out of later
            // comparisons.
            rec.clear();
        }

        // Every column reaches the paper, in portrait and in landscape: the table prints
        // smaller rather than losing its right-hand columns and the page number.
        for (const QSizeF& page : {RecordingSurface::a4PrintableTwips(), RecordingSurface::a4PrintableTwips().transposed()}) {
            // transposed() exchanges width and height, which gives the landscape sheet.
            RecordingSurface sheet(page);
            w.printTab(2, sheet);
            QCOMPARE(sheet.pageCount(), 1);
            QStringList heads;
            for (const PrintOp& op : sheet.texts()) {
                // The right edge of each text is its left position plus its width, in twips; half
                // a twip is allowed for rounding.
                QVERIFY2(op.p1.x() + op.width <= page.width() + 0.5, qPrintable(op.text));
                heads << op.text.trimmed();
            }
            // These headings and the page number must be among the texts drawn, since a column
            // left out altogether would pass the edge check above.
            for (const char* head : {"收缴率", "溢收", "退款", "结账调整", "补打调整", "第1页"})
                QVERIFY2(heads.contains(QString::fromUtf8(head)), head);
        }
        // A table that fits keeps the window's font size; a wider one shrinks by half
        // points until it fits.
        Grid narrow;
        narrow.setCols(2);
        // Two columns of 1000 twips need about 2000, well within the page, so the requested 9
        // points come back unchanged.
        narrow.setColWidth(-1, 1000);
        RecordingSurface a4;
        QCOMPARE(reports::monthly::printFontSize(a4, narrow, QStringLiteral("微软雅黑"), 9, 800, 90), 9.0);
        // Two columns of 10000 twips make 20000, more than the width of an A4 sheet (about 11900),
        // so the size has to go down.
        narrow.setColWidth(-1, 10000);
        const double smaller = reports::monthly::printFontSize(a4, narrow, QStringLiteral("微软雅黑"), 9, 800, 90);
        QVERIFY(smaller < 9 && smaller >= 1);
        // Twice a multiple of one half is a whole number: 8.5 gives 17 and passes, while 8.3 gives
        // 16.6 and fails.
        QCOMPARE(smaller * 2, std::floor(smaller * 2));
    }

    // A run whose copy of the receivables fails says so under the operation's name and
    // leaves the header and one empty row, not the figures of the run before.
    void officeRunThatFailsLeavesAnEmptyRow()
    {
        MessageRecorder rec;
        Frm月报表 w;
        addOffices(w);
        ctl<QTabWidget>(w, "STab")->setCurrentIndex(2);
        tick(ctl<QListWidget>(w, "List1"), QStringLiteral("41 "));
        tick(ctl<QListWidget>(w, "List3"), QStringLiteral("01 "));
        ctl<QLineEdit>(w, "txtNY_0")->setText(QStringLiteral("202509"));
        ctl<QLineEdit>(w, "txtNY_1")->setText(QStringLiteral("202602"));
        QVERIFY(w.runClicked());
        QVERIFY(waitForRun(w));
        // The first run has to succeed and fill the grid; otherwise the empty grid checked below
        // would prove nothing.
        QCOMPARE(ctl<Grid>(w, "MSFlexGrid1")->Rows(), 8);
        // With the table under another name, the run's statements that use it fail at the
        // database.
        Db::shared().exec(QStringLiteral("ALTER TABLE 合同单元信息 RENAME TO 合同单元信息_停用"));
        // Both outcomes are kept in variables until the table has its name back. QVERIFY leaves
        // the function on failure, and a check made here could leave the table renamed for the
        // tests that follow. If the run did not start, the && skips the wait.
        const bool started = w.runClicked();
        const bool ended = started && waitForRun(w);
        Db::shared().exec(QStringLiteral("ALTER TABLE 合同单元信息_停用 RENAME TO 合同单元信息"));
        QVERIFY(ended);
        QCOMPARE(rec.messages.size(), 1);
        // The window's own wording comes first and the error detail follows, so only the beginning
        // is compared.
        QVERIFY(rec.last().startsWith(QStringLiteral("按小区统计出错\n错误为：")));
        const Grid* g = ctl<Grid>(w, "MSFlexGrid1");
        QCOMPARE(g->Rows(), 2);
        for (int c = 0; c < g->Cols(); ++c) QVERIFY(g->TextMatrix(1, c).isEmpty());
    }

    // Without an office no table is made: the month pass has none to read and says so
    // in a sentence, over the laid-out months (number and month, the closing row the
    // month after).
    void officeRunWithoutAnOfficeTellsTheMonthPass()
    {
        MessageRecorder rec;
        Frm月报表 w;
        addOffices(w);
        ctl<QTabWidget>(w, "STab")->setCurrentIndex(2);
        tick(ctl<QListWidget>(w, "List3"), QStringLiteral("01 "));
        ctl<QLineEdit>(w, "txtNY_0")->setText(QStringLiteral("202512"));
        ctl<QLineEdit>(w, "txtNY_1")->setText(QStringLiteral("202601"));
        // Unlike the missing building on tab 1, a missing office does not stop the click: the run
        // starts, and the message comes out of it.
        QVERIFY(w.runClicked());
        QVERIFY(waitForRun(w));
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY2(rec.messages[0].text.startsWith(QStringLiteral("没有勾选管理处")), qPrintable(rec.messages[0].text));
        QCOMPARE(rec.messages[0].title, Messages::programName());
        QCOMPARE(rec.messages[0].icon, MsgIcon::Information);
        const Grid* g = ctl<Grid>(w, "MSFlexGrid1");
        // Header, 202512, 202601 and the closing row make 4. The closing row is numbered 3 and
        // carries 202602, the month after the last one asked for.
        QCOMPARE(g->Rows(), 4);
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("202512"));
        QCOMPARE(g->TextMatrix(2, 1), QStringLiteral("202601"));
        QCOMPARE(g->TextMatrix(3, 0), QStringLiteral("3"));
        QCOMPARE(g->TextMatrix(3, 1), QStringLiteral("202602"));
        // Columns 0 and 1 hold the number and the month; from column 2 on, no figure may appear.
        for (int r = 1; r < g->Rows(); ++r)
            for (int c = 2; c < g->Cols(); ++c) QVERIFY(g->TextMatrix(r, c).isEmpty());
    }

    // The building tab with its own buildings; a right-click asks before exporting.
    void buildingRunAndExportQuestion()
    {
        MessageRecorder rec;
        // The answer is queued before the question comes up, so the test goes on without a user,
        // and No declines the export.
        rec.answers << MsgAnswer::No;
        Frm月报表 w;
        addOffices(w);
        ctl<QTabWidget>(w, "STab")->setCurrentIndex(1);
        ctl<QComboBox>(w, "cbo小区_1")->setCurrentIndex(1);
        // Index 1 is office 42, whose buildings now fill the list. Row 0 there is "(所有)", so row 1
        // below is the first building.
        emit ctl<QComboBox>(w, "cbo小区_1")->activated(1);
        ctl<QListWidget>(w, "lst楼")->item(1)->setCheckState(Qt::Checked); // C座
        tick(ctl<QListWidget>(w, "List3"), QStringLiteral("03 "));
        ctl<QLineEdit>(w, "txtNY_0")->setText(QStringLiteral("202601"));
        ctl<QLineEdit>(w, "txtNY_1")->setText(QStringLiteral("202601"));
        QVERIFY(w.runClicked());
        QVERIFY(!w.runClicked()); // one run at a time
        QVERIFY(waitForRun(w));
        // A single month gives three rows: header, month and closing row.
        QCOMPARE(ctl<Grid>(w, "Grd楼")->Rows(), 3);
        QCOMPARE(ctl<Grid>(w, "Grd楼")->TextMatrix(1, 5), QStringLiteral("0.02"));
        emit ctl<Grid>(w, "Grd楼")->customContextMenuRequested(QPoint(5, 5));
        // The export question is the only message recorded, so the second click, refused while a
        // run was going, said nothing.
        QCOMPARE(rec.texts(), QStringList{"是否要输出到Execl文件?"});
        QCOMPARE(rec.messages[0].title, Messages::programName());
        QCOMPARE(rec.messages[0].icon, MsgIcon::None);
    }

    // A run that fails is told under the window's own error title and empties its
    // grid: the rows of the run before stay nowhere to be taken for its figures.
    void aFailedRunEmptiesItsGrid()
    {
        MessageRecorder rec;
        Frm月报表 w;
        addOffices(w);
        ctl<QComboBox>(w, "cbo小区_1")->setCurrentIndex(1);
        emit ctl<QComboBox>(w, "cbo小区_1")->activated(1);
        ctl<QListWidget>(w, "lst楼")->item(1)->setCheckState(Qt::Checked);
        tick(ctl<QListWidget>(w, "List1"), QStringLiteral("41 "));
        tick(ctl<QListWidget>(w, "List3"), QStringLiteral("03 "));
        ctl<QLineEdit>(w, "txtNY_0")->setText(QStringLiteral("202512"));
        ctl<QLineEdit>(w, "txtNY_1")->setText(QStringLiteral("202601"));
        // Both tabs are tried in one window, with the building, office and fee item chosen
        // beforehand. Each pass makes a good run first, so there are rows for the failed run to
        // remove.
        for (int tab : {1, 2}) {
            ctl<QTabWidget>(w, "STab")->setCurrentIndex(tab);
            QVERIFY(w.runClicked());
            QVERIFY(waitForRun(w));
            Grid* g = tab == 1 ? ctl<Grid>(w, "Grd楼") : ctl<Grid>(w, "MSFlexGrid1");
            // Header, two months and the closing row.
            QCOMPARE(g->Rows(), 4);
            Db::shared().exec(QStringLiteral("ALTER TABLE WYZJ RENAME TO WYZJ_aside"));
            // The results are checked only after the table is renamed back, so a failed check
            // cannot leave it missing for the next test.
            const bool started = w.runClicked();
            const bool ended = started && waitForRun(w);
            Db::shared().exec(QStringLiteral("ALTER TABLE WYZJ_aside RENAME TO WYZJ"));
            QVERIFY(ended);
            QCOMPARE(rec.messages.size(), 1);
            const QString operation = tab == 1 ? QStringLiteral("按楼统计") : QStringLiteral("按小区统计");
            QVERIFY2(rec.messages[0].text.startsWith(operation + QStringLiteral("出错\n错误为：")), qPrintable(rec.messages[0].text));
            QCOMPARE(rec.messages[0].title, QStringLiteral("Quillmere"));
            QCOMPARE(g->Rows(), 2);
            for (int c = 0; c < g->Cols(); ++c) QVERIFY(g->TextMatrix(1, c).isEmpty());
            // Emptying the grid must keep the headings.
            QCOMPARE(g->TextMatrix(0, 1), QStringLiteral("年月"));
            // Each pass expects exactly one message, so the first pass's message must not be
            // carried into the second.
            rec.messages.clear();
        }
    }

    // The status bar: "操作员", the name, "部门", the department, "岗位", the post, the
    // message panel, the date and the time.
    void statusPanels()
    {
        Frm月报表 w;
        // Only direct children count as panels; labels nested deeper would upset the number and
        // the positions used below.
        const QList<QLabel*> panels =
            w.findChild<QStatusBar*>(QStringLiteral("StatusBar1"))->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(panels.size(), 9);
        const Session& s = Session::current();
        QStringList texts;
        for (int i = 0; i < 6; ++i) texts << panels.at(i)->text();
        QCOMPARE(texts, (QStringList{"操作员", s.CurrentUserName, "部门", s.CurrentDeptName, "岗位", s.CurrentPostName}));
        QCOMPARE(panels.at(6), ctl<QLabel>(w, "StatusBar1_7"));
        QVERIFY(ctl<QLabel>(w, "StatusBar1_7")->text().isEmpty());
        // The date panel can be compared with today's date; the time panel after it changes while
        // the test runs, so its text is not compared.
        QCOMPARE(panels.at(7)->text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    }

    // A building's name leaves out an empty address part with its suffix; units are
    // listed shorter numbers first. A list that cannot be read is told by the window's
    // own error report under the handler's name.
    void choiceListsAndTheirFailures()
    {
        Db& db = Db::shared();
        db.execute(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号, 商用物业) VALUES ('77', '七七商场', '77', 1)"));
        // The name is built from four pairs of address part and suffix. Here they are A with 座,
        // nothing with 层, 3 with no suffix, and 4 with 号. The second pair drops out whole and the
        // third leaves a bare 3, so the name is "A座34号".
        const qint64 lid = db.insert(QStringLiteral("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1, 地址2, 字2, 地址3, 字3, 地址4, 字4) "
                                                    "VALUES ('77', 'Q1', 'A', '座', NULL, '层', '3', NULL, '4', '号')"),
                                     {}, QStringLiteral("L_ID"));
        // The order tells the sortings apart: as inserted it is 10, 2, 9 and as plain text 10, 2,
        // 9 as well, while shorter numbers first gives 2, 9, 10.
        for (const char* room : {"10", "2", "9"})
            db.execute(QStringLiteral("INSERT INTO 室表 (L_ID, 室, 层次) VALUES (?, ?, 1)"), {lid, QString::fromLatin1(room)});
        MessageRecorder rec;
        Frm月报表 w;
        ctl<QComboBox>(w, "cbo小区_1")->clear();
        ctl<QComboBox>(w, "cbo小区_1")->addItem(QStringLiteral("77 七七商场"), QStringLiteral("77"));
        ctl<QComboBox>(w, "cbo小区_0")->clear();
        ctl<QComboBox>(w, "cbo小区_0")->addItem(QStringLiteral("77 七七商场"), QStringLiteral("77"));
        ctl<QComboBox>(w, "cbo小区_1")->setCurrentIndex(0);
        emit ctl<QComboBox>(w, "cbo小区_1")->activated(0);
        // One row for "(所有)" and one for the building just inserted.
        QCOMPARE(ctl<QListWidget>(w, "lst楼")->count(), 2);
        QCOMPARE(ctl<QListWidget>(w, "lst楼")->item(1)->text(), QStringLiteral("A座34号"));
        ctl<QComboBox>(w, "cbo小区_0")->setCurrentIndex(0);
        // The unit tab has its own chain: the office combo fills the building combo, and choosing
        // a building there fills the unit list.
        emit ctl<QComboBox>(w, "cbo小区_0")->activated(0);
        QCOMPARE(ctl<QComboBox>(w, "cbo楼")->itemText(0), QStringLiteral("A座34号"));
        ctl<QComboBox>(w, "cbo楼")->setCurrentIndex(0);
        emit ctl<QComboBox>(w, "cbo楼")->activated(0);
        QStringList units;
        for (int r = 0; r < ctl<QListWidget>(w, "lst单元")->count(); ++r) units << ctl<QListWidget>(w, "lst单元")->item(r)->text();
        QCOMPARE(units, (QStringList{"(所有)", "2", "9", "10"}));
        QVERIFY(rec.messages.isEmpty());

        // The handler runs inside emit, so the table needs to be away only for that one line. Each
        // table is renamed back before the next is taken and before the results are checked.
        db.exec(QStringLiteral("ALTER TABLE 楼表 RENAME TO 楼表_aside"));
        emit ctl<QComboBox>(w, "cbo小区_1")->activated(0);
        db.exec(QStringLiteral("ALTER TABLE 楼表_aside RENAME TO 楼表"));
        db.exec(QStringLiteral("ALTER TABLE 室表 RENAME TO 室表_aside"));
        emit ctl<QComboBox>(w, "cbo楼")->activated(0);
        db.exec(QStringLiteral("ALTER TABLE 室表_aside RENAME TO 室表"));
        QCOMPARE(rec.messages.size(), 2);
        QVERIFY2(rec.messages[0].text.startsWith(QStringLiteral("cbo小区_Click出错\n错误为：")), qPrintable(rec.messages[0].text));
        QVERIFY2(rec.messages[1].text.startsWith(QStringLiteral("cbo楼_Click出错\n错误为：")), qPrintable(rec.messages[1].text));
        for (const MessageRequest& m : rec.messages) {
            QCOMPARE(m.title, QStringLiteral("Quillmere"));
            QCOMPARE(m.icon, MsgIcon::None);
        }
        // The lists keep what was added before the failure.
        QCOMPARE(ctl<QListWidget>(w, "lst楼")->count(), 1);
        QCOMPARE(ctl<QListWidget>(w, "lst单元")->count(), 1);

        // Units go before their building, and the building before its office, so no row is left
        // pointing at a deleted one, and the other tests find the fixture as it was.
        db.execute(QStringLiteral("DELETE FROM 室表 WHERE L_ID = ?"), {lid});
        db.execute(QStringLiteral("DELETE FROM 楼表 WHERE L_ID = ?"), {lid});
        db.execute(QStringLiteral("DELETE FROM 设置管理处 WHERE GYD_DH = '77'"));
    }

    // Replaces the font dialog with functions that answer at once. The first returns a font; the
    // second returns an empty optional, as for a cancelled dialog, and must leave the earlier
    // choice in place.
    void fontChoiceIsThePrintFont()
    {
        Frm月报表 w;
        QCOMPARE(w.printFont().family(), QStringLiteral("微软雅黑"));
        auto saved = reports::monthwindow::Printing::fontChooser();
        reports::monthwindow::Printing::fontChooser() = [](QWidget*, const QFont&) { return std::optional<QFont>(QFont(QStringLiteral("宋体"), 12, QFont::Bold)); };
        ctl<QPushButton>(w, "Command1")->click();
        reports::monthwindow::Printing::fontChooser() = [](QWidget*, const QFont&) { return std::optional<QFont>(); };
        ctl<QPushButton>(w, "Command1")->click();
        // The chooser is shared by all windows, so it is restored before the comparisons, which
        // would leave the function on a failure.
        reports::monthwindow::Printing::fontChooser() = saved;
        QCOMPARE(w.printFont().family(), QStringLiteral("宋体"));
        QCOMPARE(w.printFont().pointSizeF(), 12.0);
        // Family and size are taken from the choice, but bold is not.
        QVERIFY(!w.printFont().bold());
    }

    // The print is titled by a fee item: with none current and none ticked it prints
    // nothing and says so, the panel as it was; a ticked item alone titles it.
    void printNeedsAFeeItem_data()
    {
        // The same rule is checked for the grids of all three tabs, by the tab number passed to
        // printTab().
        QTest::addColumn<int>("tab");
        QTest::newRow("units") << 0;
        QTest::newRow("buildings") << 1;
        QTest::newRow("offices") << 2;
    }
    void printNeedsAFeeItem()
    {
        QFETCH(int, tab);
        MessageRecorder rec;
        Frm月报表 w;
        QListWidget* items = ctl<QListWidget>(w, "List3");
        // Row 1 is ticked further down, so the list must have at least two items.
        QVERIFY(items->count() >= 2);
        // Row -1 means no current item. The ticks are cleared as well, because either one could
        // supply the title.
        items->setCurrentRow(-1);
        for (int r = 0; r < items->count(); ++r) items->item(r)->setCheckState(Qt::Unchecked);
        // Puts a known text in the panel, so that the comparison after the refusal can show it was
        // not touched.
        ctl<QLabel>(w, "StatusBar1_7")->setText(QStringLiteral("统计完成!耗时1秒"));
        RecordingSurface paper;
        w.printTab(tab, paper);
        QCOMPARE(paper.documentsEnded(), 0);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("没有选择收费项目，无法生成打印标题，没有打印！")});
        QCOMPARE(rec.messages.first().title, Messages::programName());
        QCOMPARE(ctl<QLabel>(w, "StatusBar1_7")->text(), QStringLiteral("统计完成!耗时1秒"));

        // Ticking an item does not make it current, so the title can only come from the tick. No
        // run has been made in this window, and the document is still printed.
        items->item(1)->setCheckState(Qt::Checked);
        RecordingSurface ticked;
        w.printTab(tab, ticked);
        QCOMPARE(ticked.documentsEnded(), 1);
        QVERIFY(ticked.findText(items->item(1)->text().section(QLatin1Char(' '), 1) + QStringLiteral("月表报")));
    }
};

// Supplies main() with a QApplication, which the widgets need. The class is declared in a source
// file, so its generated moc code has to be included after it.
QTEST_MAIN(TestMonthlyWindow)
#include "tst_monthlywindow.moc"
