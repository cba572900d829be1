/*
 * Drives the report windows through their named controls and checks the grids, messages and
 * workbooks that result. initTestCase adds rows to both databases of one ReportCheck and sets the
 * shared session to department 41 and user W01; the test slots run under that state until
 * cleanupTestCase puts the session back. Each slot makes its own window, so ticks and dates do not
 * pass from one slot to the next. A typical walk tries a refused run, sets the conditions, starts
 * a run, waits for runEnded and only then reads resultGrid(). The expected figures rest on the
 * fixture's rows together with the receivables added at the start, so changing either changes the
 * numbers.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "common/db.h"
#include "common/reportframe.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/spreadsheet.h"
#include "reports/frm应收明细.h"
#include "reports/frm租金收缴情况.h"
#include "reports/frm线上收费查询.h"
#include "reports/frm项目实收年度汇总统计.h"
#include "support/collectionextras.h"
#include "support/findcontrol.h"
#include "support/reportcheck.h"

// A date control by its name: the name is its text box's, inside the date box.
static DateBox* dateControl(const QObject* owner, const QString& name)
{
    // The cast gives null when the text box sits in anything but a DateBox. Callers use the result
    // without a check, so the name must belong to a date control.
    return qobject_cast<DateBox*>(ui::control<QLineEdit>(owner, name)->parentWidget());
}

namespace {

// With CORVANTA_SHOTS naming a folder, each walk leaves a picture of its window there.
void keepShot(QWidget* w, const QString& name)
{
    // An unset variable and an empty one both mean no pictures. The folder is made on demand, and
    // a picture of the same name from an earlier run is overwritten.
    const QString folder = qEnvironmentVariable("CORVANTA_SHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    w->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

QString walkCell(const Grid* g, int row, int col)
{
    // Row 0 holds the headings, so the first row of figures is row 1.
    return g->TextMatrix(row, col);
}

} // namespace

// The four collection report windows worked as a user would: conditions ticked and
// typed, a run, the drill-downs and the exports, on the report fixture.
class TestCollectionScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportCheck> m_check;
    // Copy of the shared session as it stood before initTestCase changed it; cleanupTestCase
    // writes it back.
    Session m_session;

private slots:
    void initTestCase()
    {
        m_check = std::make_unique<ReportCheck>();
        // Both databases get the same rows, each in a transaction of its own, so the expected
        // figures do not depend on which of them a window reads.
        for (Db* db : m_check->both()) {
            Transaction tx(*db);
            db->execute(QStringLiteral("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('41', '41'), ('41', '42')"));
            // Gives W01 every building in 楼表. The number must match the CurrentUserNo set further
            // down.
            db->execute(QStringLiteral("INSERT INTO 楼域范围设置 (工号, L_ID) SELECT 'W01', L_ID FROM 楼表"));
            db->execute(QStringLiteral("INSERT INTO 税控盘收费项目设置 (管理处, DH, 税率) VALUES ('41', '01', 5), ('41', '02', 6)"));
            extras::ReceivableSpec paid{QStringLiteral("H41-02"), QStringLiteral("01"), QStringLiteral("202511"), QStringLiteral("10.00"),
                                        QDateTime(QDate(2025, 11, 20), QTime(15, 0))};
            // Both receivables carry this one order number: 10.00 for item 01 and 5.00 for item
            // 02. The online payment test counts on it for its total of 15.00 and for the
            // transaction number merged over two rows.
            paid.order = QStringLiteral("42000020251120150000");
            extras::addReceivable(*db, paid);
            paid.item = QStringLiteral("02");
            paid.amount = QStringLiteral("5.00");
            extras::addReceivable(*db, paid);
            tx.commit();
        }
        // Must come before the assignments below, or the changed department and user would be what
        // cleanupTestCase restores.
        m_session = Session::current();
        Session::current().CurrentDeptNo = QStringLiteral("41");
        Session::current().CurrentUserNo = QStringLiteral("W01");
        AppContext::current().HasSpecialReview = true;
    }
    void cleanupTestCase()
    {
        Session::current() = m_session;
        // The flag is set to false whatever it was before the tests, unlike the session, which
        // gets its saved value back.
        AppContext::current().HasSpecialReview = false;
        m_check.reset();
    }

    void receivableDetailWithArrears()
    {
        // Declared before the window, so it is already there while the window is built and is
        // destroyed after it.
        MessageRecorder rec;
        frm应收明细 screen;
        auto* places = ui::control<TickTree>(&screen, QStringLiteral("TreeView2"));
        auto* feeItems = ui::control<TickTree>(&screen, QStringLiteral("TreeView1"));
        auto* fromMonth = dateControl(&screen, QStringLiteral("DTPicker1"));
        auto* toMonth = dateControl(&screen, QStringLiteral("DTPicker2"));
        auto* conditionsButton = ui::control<QPushButton>(&screen, QStringLiteral("cmdTJ"));
        auto* conditionsPanel = ui::control<OverlayPanel>(&screen, QStringLiteral("Picture3"));
        auto* panelRunButton = ui::control<QPushButton>(&screen, QStringLiteral("Command2_1"));
        auto* arrearsButton = ui::control<QPushButton>(&screen, QStringLiteral("Command1"));
        auto* arrearsPanel = ui::control<OverlayPanel>(&screen, QStringLiteral("Picture4"));
        auto* arrearsGrid = ui::control<Grid>(&screen, QStringLiteral("mxGrid"));
        auto* arrearsCloseButton = ui::control<QPushButton>(&screen, QStringLiteral("Command5"));
        screen.resize(1024, 768);
        screen.show();
        QCOMPARE(places->topLevelItemCount(), 2);
        QVERIFY(!screen.统计());
        // Compares the whole list, not just the last text, so a message shown while the window was
        // opening would fail here too.
        QCOMPARE(rec.texts(), QStringList{"请选择统计区域！"});
        places->setTicked(QStringLiteral("Q41"), true); // the cascade ticks A座 and B座
        QCOMPARE(screen.conditions().buildings.size(), 2);
        feeItems->setTicked(QStringLiteral("X01"), true);
        feeItems->setTicked(QStringLiteral("X02"), true);
        fromMonth->setDate(QDate(2025, 3, 1));
        toMonth->setDate(QDate(2025, 5, 1));
        // The spy is connected before the click. wait() counts only signals that arrive while it
        // is waiting, so the run has to end after click() has returned, once events are processed
        // again. The 30 seconds are an upper limit, not a delay.
        QSignalSpy ended(&screen, &ReportScreen::runEnded);
        conditionsButton->click();
        QVERIFY(conditionsPanel->isVisible());
        panelRunButton->click();
        QVERIFY(!conditionsPanel->isVisible());
        QVERIFY(ended.wait(30000));
        const Grid* g = screen.resultGrid();
        // Row 0 is the heading, rows 1 to 3 are contracts and row 4 is the total.
        QCOMPARE(g->Rows(), 5);
        QCOMPARE(walkCell(g, 1, 1), QStringLiteral("H41-01"));
        QCOMPARE(walkCell(g, 1, 10), QStringLiteral("155.08"));
        QCOMPARE(walkCell(g, 4, 1), QStringLiteral("合计"));
        // The headings align as their columns: text left, figures right, 明细 general.
        QCOMPARE(g->FixedAlignment(1), int(Grid::AlignLeft));
        QCOMPARE(g->FixedAlignment(4), int(Grid::AlignRight));
        QCOMPARE(g->FixedAlignment(g->Cols() - 1), int(Grid::AlignGeneral));
        QVERIFY2(screen.progressLine()->text().startsWith(QStringLiteral("统计完成！耗时")), qPrintable(screen.progressLine()->text()));
        QVERIFY(screen.progressLine()->text().endsWith(QStringLiteral("秒")));
        // The grid keeps its own colours; the trees show their pictures.
        QCOMPARE(g->CellBackColor(2, 5), g->palette().color(QPalette::Base));
        QVERIFY(!places->node(QStringLiteral("Q41"))->icon(0).isNull());
        QVERIFY(!feeItems->node(QStringLiteral("X01"))->icon(0).isNull());
        keepShot(&screen, QStringLiteral("应收明细"));

        // Arrears of H41-02 for months it still owes: the months are changed first.
        fromMonth->setDate(QDate(2025, 10, 1));
        toMonth->setDate(QDate(2025, 12, 1));
        g = screen.resultGrid();
        // The totals row offers no list; the button lists the row it was placed on,
        // whichever cell is current.
        emit screen.resultGrid()->cellClickedAt(4, g->Cols() - 1);
        // The signal is emitted directly with the row and column as arguments, so no mouse
        // position is needed and the grid's current cell is not moved by the test.
        QVERIFY(!arrearsButton->isVisible());
        emit screen.resultGrid()->cellClickedAt(2, g->Cols() - 1);
        QVERIFY(arrearsButton->isVisible());
        QCOMPARE(arrearsButton->geometry(), g->visualRect(g->model()->index(2, g->Cols() - 1))); // the whole cell
        // Makes the totals row current while the button still sits on row 2. If the click went by
        // the current row, the list would be asked for a row that offers none. The cast is needed
        // because g is a pointer to const.
        const_cast<Grid*>(g)->setRow(4);
        arrearsButton->click();
        QVERIFY(arrearsPanel->isVisible());
        QCOMPARE(arrearsGrid->Rows(), 1 + 6 + 1); // 租金 and 物业管理费 of 202510 to 202512, then 合计
        QCOMPARE(walkCell(arrearsGrid, 7, 1), QStringLiteral("合计"));
        QCOMPARE(walkCell(arrearsGrid, 7, 5), QStringLiteral("6450.00"));
        // The list's design: a fixed first column, every column at least as wide as its
        // head with the blanks after it, no row coloured.
        const Grid* list = arrearsGrid;
        QCOMPARE(list->FixedCols(), 1);
        const QFontMetrics listFont(list->font());
        const QStringList padded{"合同编号                            ", "客户名称                                     "};
        // ColWidth is in twips while the font measures pixels, hence the factor. Entry c - 1 of
        // the list belongs to column c, as column 0 is not checked.
        for (int c = 1; c <= 2; ++c) QVERIFY(list->ColWidth(c) >= listFont.horizontalAdvance(padded.at(c - 1)) * Grid::kTwipsPerPixel);
        QCOMPARE(list->CellBackColor(2, 3), list->palette().color(QPalette::Base));
        keepShot(&screen, QStringLiteral("应收明细_欠费"));
        arrearsCloseButton->click();
        QVERIFY(!arrearsPanel->isVisible());
    }

    void writeOffHalfYear()
    {
        MessageRecorder rec;
        frm租金收缴情况 screen;
        auto* firstMonth = ui::control<QLineEdit>(&screen, QStringLiteral("txtsMon"));
        auto* lastMonth = ui::control<QLineEdit>(&screen, QStringLiteral("txteMon"));
        auto* period = ui::control<QComboBox>(&screen, QStringLiteral("Combo3"));
        auto* year = ui::control<QLineEdit>(&screen, QStringLiteral("Text1"));
        auto* places = ui::control<TickTree>(&screen, QStringLiteral("TreeView2"));
        auto* conditionsButton = ui::control<QPushButton>(&screen, QStringLiteral("cmdTJ"));
        auto* conditionsPanel = ui::control<OverlayPanel>(&screen, QStringLiteral("Picture2"));
        auto* allFeeItems = ui::control<QCheckBox>(&screen, QStringLiteral("Check3"));
        auto* feeItems = ui::control<TickTree>(&screen, QStringLiteral("TreeView1"));
        screen.resize(1024, 768);
        screen.show();
        QCOMPARE(firstMonth->text(), QStringLiteral("01"));
        QCOMPARE(lastMonth->text(), QStringLiteral("06"));
        // Choosing the other half of the year rewrites the month box from 01 to 07, so the period
        // has to be chosen before a month is typed.
        period->setCurrentIndex(1);
        QCOMPARE(firstMonth->text(), QStringLiteral("07"));
        year->setText(QStringLiteral("2025"));
        places->setTicked(QStringLiteral("Q42"), true);
        conditionsButton->click();
        // Three digits are refused although the number would be 7. The single digit typed next
        // gets past this check, as the following refusal is about the fee items; the month format
        // is therefore tested before them.
        firstMonth->setText(QStringLiteral("007"));
        QVERIFY(!screen.runClicked());
        QVERIFY(conditionsPanel->isVisible()); // a refusal leaves the panel open
        QCOMPARE(rec.last(), QStringLiteral("月份格式不正确，请重新输入(例：01)"));
        firstMonth->setText(QStringLiteral("7"));
        QVERIFY(!screen.runClicked());
        QCOMPARE(rec.last(), QStringLiteral("请选择收费项目!"));
        // Ticks the fee items and so removes the last reason for a refusal.
        allFeeItems->click();
        QSignalSpy ended(&screen, &ReportScreen::runEnded);
        QVERIFY(screen.runClicked());
        QVERIFY(ended.wait(30000));
        QVERIFY(!conditionsPanel->isVisible());
        const Grid* g = screen.resultGrid();
        QCOMPARE(g->Cols(), 19);
        QCOMPARE(walkCell(g, 0, 4), QStringLiteral("7月"));
        QCOMPARE(walkCell(g, g->Rows() - 1, 1), QStringLiteral("按金额统计收缴率："));
        QCOMPARE(walkCell(g, g->Rows() - 1, 17), QStringLiteral("50.00%"));
        QCOMPARE(g->FixedCols(), 3);
        // Each column is as wide as its widest text and 90 twips, the heading included
        // with the blanks its format text pads it with.
        const QFontMetrics fm(screen.font());
        // Pairs of a column and its heading with the padding blanks. The grid's own heading cell
        // is not measured, so the loop below starts at row 1.
        const QList<QPair<int, QString>> heads{{0, "序   "}, {1, "合同编号/座落                      "}, {4, "7月  "}, {18, "合计欠收  "}};
        for (const auto& [col, padded] : heads) {
            // The 90 is added after the conversion to twips: a text 40 pixels wide needs 40 *
            // kTwipsPerPixel + 90. The widths must match exactly, so the measuring font has to be
            // the window's.
            int widest = fm.horizontalAdvance(padded) * Grid::kTwipsPerPixel + 90;
            for (int r = 1; r < g->Rows(); ++r) widest = qMax(widest, fm.horizontalAdvance(g->TextMatrix(r, col)) * Grid::kTwipsPerPixel + 90);
            QCOMPARE(g->ColWidth(col), widest);
        }
        // No row is coloured, and the trees show their pictures.
        for (int r = 1; r < g->Rows(); ++r) QCOMPARE(g->CellBackColor(r, 5), g->CellBackColor(1, 5));
        // The loop shows only that the rows share one colour; this line fixes that colour as the
        // plain background.
        QCOMPARE(g->CellBackColor(2, 5), g->palette().color(QPalette::Base));
        QVERIFY(!places->node(QStringLiteral("Q42"))->icon(0).isNull());
        QVERIFY(!feeItems->node(QStringLiteral("X01"))->icon(0).isNull());
        QVERIFY(screen.messagePanel()->text().startsWith(QStringLiteral("统计完成!耗时")));
        keepShot(&screen, QStringLiteral("应收帐款销帐情况"));
    }

    void yearlyWithUnitDetail()
    {
        MessageRecorder rec;
        frm项目实收年度汇总统计 screen;
        auto* offices = ui::control<QListWidget>(&screen, QStringLiteral("List1"));
        auto* allOffices = ui::control<QCheckBox>(&screen, QStringLiteral("Check1"));
        auto* allFeeItems = ui::control<QCheckBox>(&screen, QStringLiteral("Check2"));
        auto* fromDate = dateControl(&screen, QStringLiteral("DTPicker1"));
        auto* toDate = dateControl(&screen, QStringLiteral("DTPicker2"));
        auto* detailButton = ui::control<QPushButton>(&screen, QStringLiteral("Command4"));
        auto* detailPanel = ui::control<OverlayPanel>(&screen, QStringLiteral("Picture2"));
        auto* detailGrid = ui::control<Grid>(&screen, QStringLiteral("MSFlexGrid2"));
        auto* feeItems = ui::control<TickTree>(&screen, QStringLiteral("TreeView1"));
        screen.resize(1024, 768);
        screen.show();
        // Replaces the offices the window loaded with the two of the fixture. Each entry is given
        // its code beside the text shown.
        offices->clear();
        report::addCodedEntry(offices, QStringLiteral("41 东区商场"), QStringLiteral("41"));
        report::addCodedEntry(offices, QStringLiteral("42 西区商场"), QStringLiteral("42"));
        QVERIFY(!screen.runClicked());
        QCOMPARE(rec.last(), QStringLiteral("您没有选择管理项目，无法进行统计！"));
        QCOMPARE(rec.messages.last().icon, MsgIcon::None); // the window's own messages carry no icon
        allOffices->click();
        // Offices and fee items are both ticked before the empty period is tried, so the next
        // refusal can only come from finding no records.
        allFeeItems->click();
        fromDate->setDate(QDate(2030, 1, 1));
        toDate->setDate(QDate(2030, 1, 31));
        // The refusal is the return value of runClicked itself, so the lack of records is noticed
        // before the call returns and there is no runEnded to wait for.
        QVERIFY(!screen.runClicked());
        QCOMPARE(rec.last(), QStringLiteral("未找到相应记录，无法统计！"));
        QCOMPARE(rec.messages.last().icon, MsgIcon::None);
        // The period crosses a new year, from December 2024 to February 2025, and the first year's
        // column is headed 2024年度.
        fromDate->setDate(QDate(2024, 12, 1));
        toDate->setDate(QDate(2025, 2, 10));
        QSignalSpy ended(&screen, &ReportScreen::runEnded);
        QVERIFY(screen.runClicked());
        QVERIFY(ended.wait(30000));
        Grid* g = screen.resultGrid();
        QCOMPARE(walkCell(g, 0, 2), QStringLiteral("2024年度"));
        QCOMPARE(walkCell(g, 3, 1), QStringLiteral("实收小计"));
        emit g->cellClickedAt(3, 2);
        QVERIFY(!detailButton->isVisible()); // the subtotal row
        // The current cell and the signal's arguments name the same cell, so the check holds
        // whichever of the two the window reads.
        g->setRow(2);
        g->setCol(4);
        emit g->cellClickedAt(2, 4);
        QVERIFY(detailButton->isVisible());
        detailButton->click();
        QVERIFY(detailPanel->isVisible());
        QCOMPARE(walkCell(detailGrid, detailGrid->Rows() - 1, 4), QStringLiteral("13000.00"));
        // The detail's design: a fixed first column, its rows in the grid's own colours
        // but the total row's.
        QCOMPARE(detailGrid->FixedCols(), 1);
        QCOMPARE(detailGrid->CellBackColor(1, 2), detailGrid->palette().color(QPalette::Base));
        QVERIFY(!feeItems->node(QStringLiteral("X01"))->icon(0).isNull());
        keepShot(&screen, QStringLiteral("项目实收年度汇总"));
    }

    void onlinePaymentsAndWorkbook()
    {
        MessageRecorder rec;
        frm线上收费查询 screen;
        auto* offices = ui::control<TickTree>(&screen, QStringLiteral("TreeView1"));
        auto* fromDate = dateControl(&screen, QStringLiteral("DTPicker1"));
        auto* toDate = dateControl(&screen, QStringLiteral("DTPicker2"));
        auto* allOffices = ui::control<QCheckBox>(&screen, QStringLiteral("Check1"));
        auto* exportButton = ui::control<QPushButton>(&screen, QStringLiteral("Command2"));
        auto* exitButton = ui::control<QPushButton>(&screen, QStringLiteral("Command1"));
        screen.resize(1024, 768);
        screen.show();
        // The fixture's offices are not among the installation's commercial offices.
        offices->clear();
        // The key is a letter followed by the office code. Nodes are ticked by this key, not by
        // the text shown.
        offices->addNode(nullptr, QStringLiteral("L41"), QStringLiteral("41 东区商场"));
        offices->addNode(nullptr, QStringLiteral("L42"), QStringLiteral("42 西区商场"));
        fromDate->setDate(QDate(2025, 11, 1));
        toDate->setDate(QDate(2025, 11, 30));
        QVERIFY(!screen.queryClicked());
        QCOMPARE(rec.last(), QStringLiteral("请选择小区！"));
        allOffices->click();
        QSignalSpy ended(&screen, &ReportScreen::runEnded);
        QVERIFY(screen.queryClicked());
        QVERIFY(ended.wait(30000));
        Grid* g = screen.resultGrid();
        // One heading, the two receivables from initTestCase and the total: 10.00 + 5.00 = 15.00
        // in row 3.
        QCOMPARE(g->Rows(), 4);
        QCOMPARE(walkCell(g, 3, 6), QStringLiteral("15.00"));
        // Called before the merged ranges are read. Rows 1 and 2 share one number in column 7,
        // giving a height of 2; their amounts in column 6 differ, 10.00 and 5.00, so that cell
        // stays at 1.
        g->refreshMerges();
        QCOMPARE(g->MergedRange(1, 7).height(), 2); // one transaction number over both rows
        QCOMPARE(g->MergedRange(1, 6).height(), 1);
        // No row is coloured; the heads' blanks set the widths the columns open with
        // (地址 and 16 blanks is narrower than 缴费项目 and 13).
        QCOMPARE(g->CellBackColor(2, 6), g->palette().color(QPalette::Base));
        QVERIFY(g->ColWidth(1) < g->ColWidth(4));
        keepShot(&screen, QStringLiteral("线上收费查询"));

        QTemporaryDir dir;
        // Takes the place of the save dialog, which would otherwise block the test. It runs inside
        // exportClicked, so the folder made below exists by then.
        screen.chooseFile = [&](const QString& proposal) {
            // QVERIFY leaves its function with a plain return, which would not compile in a lambda
            // that returns a QString; the inner lambda returns nothing. A failure is still
            // recorded, but the path is returned and the export goes on.
            [&] { QVERIFY(proposal.startsWith(QStringLiteral("线上收费查询_"))); }();
            return dir.filePath(QStringLiteral("a.b/线上.xls"));
        };
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("a.b")));
        QVERIFY(screen.exportClicked());
        QCOMPARE(rec.last(), QStringLiteral("线上收费查询表导出成功!"));
        QVERIFY(exportButton->isVisible());
        Worksheet ws;
        // The chosen name ended in .xls, yet the workbook is found as .xlsx. The dot in the folder
        // name a.b shows that only the file's own ending is exchanged.
        QVERIFY(readWorksheet(dir.filePath(QStringLiteral("a.b/线上.xlsx")), QString(), &ws));
        // Sheet rows count from 0 and lie three below the grid's: the total in grid row 3 is in
        // sheet row 6, and grid row 1 is in sheet row 4. The columns keep their numbers.
        QCOMPARE(ws.text(6, 1), QStringLiteral("合计"));
        QCOMPARE(ws.text(4, 7), QStringLiteral("42000020251120150000"));
        // QFile::copy does not overwrite, so a workbook left by an earlier run stays as it is. The
        // folder exists already, because keepShot made it above.
        if (const QString folder = qEnvironmentVariable("CORVANTA_SHOTS"); !folder.isEmpty())
            QFile::copy(dir.filePath(QStringLiteral("a.b/线上.xlsx")), QDir(folder).filePath(QStringLiteral("线上收费查询.xlsx")));
        // An empty path stands for a cancelled dialog, and the export then reports false. The
        // assignment also drops the lambda that refers to dir, which is destroyed before the
        // window.
        screen.chooseFile = [](const QString&) { return QString(); };
        QVERIFY(!screen.exportClicked());
        QVERIFY(exitButton->isVisible());
    }

    // The window's own save dialog: a workbook chosen under a name that exists is
    // replaced without a question.
    void onlineWorkbookReplacesAnExistingFileWithoutAQuestion()
    {
        // chooseFile is left untouched in this test, so exportClicked opens the window's real
        // dialog.
        MessageRecorder rec;
        frm线上收费查询 screen;
        auto* offices = ui::control<TickTree>(&screen, QStringLiteral("TreeView1"));
        auto* fromDate = dateControl(&screen, QStringLiteral("DTPicker1"));
        auto* toDate = dateControl(&screen, QStringLiteral("DTPicker2"));
        screen.resize(1024, 768);
        screen.show();
        offices->clear();
        offices->addNode(nullptr, QStringLiteral("L41"), QStringLiteral("41 东区商场"));
        offices->setTicked(QStringLiteral("L41"), true);
        fromDate->setDate(QDate(2025, 11, 1));
        toDate->setDate(QDate(2025, 11, 30));
        QSignalSpy ended(&screen, &ReportScreen::runEnded);
        QVERIFY(screen.queryClicked());
        QVERIFY(ended.wait(30000));

        QTemporaryDir dir;
        const QString existing = dir.filePath(QStringLiteral("线上.xlsx"));
        {
            // The inner block closes the file before the export starts. Its content is no
            // workbook, so reading a worksheet from this path later proves that the file was
            // replaced.
            QFile f(existing);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        // Answers the dialog with the existing name; a question about replacing it is
        // noted and answered yes.
        bool asked = false;
        // QPointer turns null when its window is destroyed, so a later window created at the same
        // address is not mistaken for one already answered.
        QList<QPointer<QWidget>> answered;
        QTimer answer;
        answer.setInterval(100);
        // exportClicked does not return while its dialog is open, so the answers have to come from
        // a timer, which keeps firing in the dialog's own event loop.
        connect(&answer, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // A window may still be open at the next tick, since its answer is only queued;
            // without this list it would be answered twice.
            if (!modal || answered.contains(modal)) return;
            answered << modal;
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                // The name typed in, as a user does (the dialog's own selection may
                // still be settling when it first shows).
                if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    edit->setText(existing);
                else
                    dialog->selectFile(existing);
                // Queued so that the dialog closes after this handler has returned. It is called
                // by name because accept is protected in QFileDialog.
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                asked = true;
                if (QAbstractButton* yes = box->button(QMessageBox::Yes)) QMetaObject::invokeMethod(yes, "click", Qt::QueuedConnection);
            }
        });
        // Has to run before exportClicked, which would otherwise wait for an answer that never
        // comes.
        answer.start();
        const bool written = screen.exportClicked();
        answer.stop();
        QVERIFY(!asked);
        QVERIFY(written);
        Worksheet ws;
        QVERIFY(readWorksheet(existing, QString(), &ws));
        QCOMPARE(ws.text(0, 0), QStringLiteral("线上收费查询"));
    }
};

// Creates the QApplication the windows need and runs the private slots in the order of their
// declaration. The .moc file is included because a class with Q_OBJECT is defined in this source
// file, not in a header.
QTEST_MAIN(TestCollectionScreens)
#include "tst_collectionscreens.moc"
