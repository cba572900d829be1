// The apportioning screen as an operator works it on the demo: office 32's masters of
// the month, a fresh master computed (the summary boxes, the shares adding up to the
// difference), saved and posted, the buttons of each state, undo of a saved master, the
// refusal of an empty own-use list, the month step and the export.
#include <QtTest/QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "common/db.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/text.h"
#include "energy/frm总分表差额分摊处理.h"
#include "energy/frm总分表差额分摊处理_columns.h"
#include "energy/readings.h"
#include "receivables/receivablewriter.h"
#include "support/demosession.h"
#include "support/exportwindow.h"
#include "support/testdb.h"
#include "support/findcontrol.h"

namespace {

// The screen's controls, found by their names.
QLineEdit* monthBox(const frm总分表差额分摊处理& w) { return ui::control<QLineEdit>(&w, S("Text1")); }
// The screen comes in as const, but the control found can still be changed through the pointer,
// and the tests rely on that.
Grid* masterGrid(const frm总分表差额分摊处理& w) { return ui::control<Grid>(&w, S("MSFlexGrid1")); }
Grid* shareGrid(const frm总分表差额分摊处理& w) { return ui::control<Grid>(&w, S("MSFlexGrid2")); }
QPushButton* saveButton(const frm总分表差额分摊处理& w) { return ui::control<QPushButton>(&w, S("Command2")); }

using namespace energy;

// Months are counted from today, 0 being this month and -1 the last, so the tests follow the
// demo's data. addMonths shortens the day where needed, so 31 March less one month still falls in
// February.
QString apportionMonth(int ahead)
{
    return monthKeyOf(QDate::currentDate().addMonths(ahead));
}

// Sets office, meter kind and month first and then calls the listing itself; typing a month alone
// does not refresh the grid, which savesOnlyTheMonthTheBoxShows depends on.
void listMasters(frm总分表差额分摊处理& w, const QString& month)
{
    ui::control<CodedCombo>(&w, S("Combo1"))->setCurrentIndex(ui::control<CodedCombo>(&w, S("Combo1"))->indexOfCode(S("32")));
    ui::control<QComboBox>(&w, S("Combo2"))->setCurrentIndex(ui::control<QComboBox>(&w, S("Combo2"))->findText(S("电表")));
    monthBox(w)->setText(month);
    w.总表列表();
}

// Row 0 is the heading, so the search starts at 1. The cell is compared up to its first space,
// which leaves out whatever follows the number; -1 means not listed.
int masterRow(const frm总分表差额分摊处理& w, const QString& master)
{
    for (int r = 1; r < masterGrid(w)->Rows(); ++r)
        if (masterGrid(w)->TextMatrix(r, mastergrid::Meter).section(QLatin1Char(' '), 0, 0) == master) return r;
    return -1;
}

// A failed check here returns from this helper but not from the calling test, which runs on with
// the failure recorded.
void clickMaster(frm总分表差额分摊处理& w, const QString& master)
{
    const int r = masterRow(w, master);
    QVERIFY2(r > 0, qPrintable(master));
    // The row has to be current before the handler runs, since the handler is given no row of its
    // own.
    masterGrid(w)->setRow(r);
    w.masterGridClicked();
}

// Enabled states of Command1 to Command4 in that order. The tests expect true, false, false, false
// for a fresh master, false, false, true, true for a saved one, and all false for a posted one or
// when nothing is chosen.
QList<bool> commands(const frm总分表差额分摊处理& w)
{
    return {ui::control<QPushButton>(&w, S("Command1"))->isEnabled(), saveButton(w)->isEnabled(), ui::control<QPushButton>(&w, S("Command3"))->isEnabled(), ui::control<QPushButton>(&w, S("Command4"))->isEnabled()};
}

} // namespace

// The tests share one database and run in the order declared, so what one stores the next one
// finds. DB32-Z02 of this month must stay unsaved until savesOnlyTheMonthTheBoxShows has counted
// its rows.
class TestApportioningScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    // The database must exist before the sign-in. If this function fails, Qt Test runs none of the
    // tests after it.
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }

    void opensWithNothingChosen()
    {
        frm总分表差额分摊处理 w;
        QCOMPARE(ui::control<CodedCombo>(&w, S("Combo1"))->currentIndex(), -1);
        QCOMPARE(monthBox(w)->text(), apportionMonth(0));
        QVERIFY(ui::control<QRadioButton>(&w, S("Option1_1"))->isChecked());
        QVERIFY(ui::control<QRadioButton>(&w, S("Option3"))->isChecked());
        QCOMPARE(commands(w), (QList<bool>{false, false, false, false}));
        // One row means the heading alone.
        QCOMPARE(masterGrid(w)->Rows(), 1);
    }

    // Last month: the first master posted, the second saved only.
    void savedAndPostedMastersOfTheDemo()
    {
        MessageRecorder rec;
        frm总分表差额分摊处理 w;
        listMasters(w, apportionMonth(-1));
        // Makes sure the master is listed before its row number is used to read a cell.
        QVERIFY(masterRow(w, S("DB32-Z01")) > 0);
        QCOMPARE(masterGrid(w)->TextMatrix(masterRow(w, S("DB32-Z01")), mastergrid::Posted), S("√"));
        clickMaster(w, S("DB32-Z01"));
        // The heading and three sub-meters.
        QCOMPARE(shareGrid(w)->Rows(), 4);
        QCOMPARE(shareGrid(w)->TextMatrix(1, sharegrid::Posted), S("√"));
        QCOMPARE(commands(w), (QList<bool>{false, false, false, false}));
        // The shares shown add up to the difference.
        QCOMPARE(ui::control<QLineEdit>(&w, S("Text2_3"))->text(), ui::control<QLineEdit>(&w, S("Text2_1"))->text());
        clickMaster(w, S("DB32-Z02"));
        QCOMPARE(commands(w), (QList<bool>{false, false, true, true}));
        // Undo takes the saved master back to a fresh list.
        rec.answers << MsgAnswer::Yes;
        // Undo asks before it acts, so the answer has to be queued before this call.
        w.undoClicked();
        QCOMPARE(commands(w), (QList<bool>{true, false, false, false}));
        QVERIFY(shareGrid(w)->TextMatrix(1, sharegrid::Share).isEmpty());
        // Reads the table itself, because blank cells on the screen would not prove that the
        // stored shares are gone.
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM 差额分摊 WHERE 总表编号 = 'DB32-Z02' AND 年月 = ?"), {apportionMonth(-1)}).toInt(), 0);
    }

    // In the window a 1024x768 screen gives it, the master list and the sub-meter grid
    // show every column, the posted mark included, without a sideways scroll.
    void shareGridFitsTheSmallWindow()
    {
        frm总分表差额分摊处理 w;
        w.resize(1020, 640);
        w.show();
        // Scroll ranges are settled by the layout of a shown window, so measuring before it is
        // exposed could pass without meaning anything.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        listMasters(w, apportionMonth(-1));
        clickMaster(w, S("DB32-Z01"));
        // Lets pending layout events finish after the grids were filled, so the ranges read below
        // are current.
        QCoreApplication::processEvents();
        // The picture is for looking at by eye; the test does not depend on it being written.
        w.grab().save(QDir::temp().filePath(QStringLiteral("apportioning_1020.png")));
        // A maximum of 0 means the columns fit and there is nowhere to scroll.
        QCOMPARE(masterGrid(w)->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(shareGrid(w)->horizontalScrollBar()->maximum(), 0);
    }

    // This month: compute, save and post the first master's difference.
    void computeSaveAndPost()
    {
        Db& db = Db::shared();
        MessageRecorder rec;
        frm总分表差额分摊处理 w;
        // A constant draw fixes which line takes the remainder, so the shares are the same on each
        // run.
        w.setRemainderDraw([] { return 0.0; });
        listMasters(w, apportionMonth(0));
        clickMaster(w, S("DB32-Z01"));
        QCOMPARE(commands(w), (QList<bool>{true, false, false, false}));
        QCOMPARE(shareGrid(w)->Rows(), 4);
        const Decimal master = Decimal::fromText(ui::control<QLineEdit>(&w, S("Text3"))->text());
        Decimal own;
        for (int r = 1; r < 4; ++r) own += Decimal::fromText(shareGrid(w)->TextMatrix(r, sharegrid::OwnUse));
        // Checked while the option the screen opened with still stands: the difference is the
        // master's figure less the three own uses.
        QCOMPARE(Decimal::fromText(ui::control<QLineEdit>(&w, S("Text2_1"))->text()), master - own);
        ui::control<QRadioButton>(&w, S("Option1_2"))->setChecked(true);
        w.apportionClicked();
        QVERIFY(saveButton(w)->isEnabled());
        // Counts the digits after the point: the coefficient keeps its eight decimals even when
        // they end in zeros.
        QCOMPARE(ui::control<QLineEdit>(&w, S("Text2_2"))->text().section(QLatin1Char('.'), 1).size(), 8);
        Decimal shares;
        for (int r = 1; r < 4; ++r) shares += Decimal::fromText(shareGrid(w)->TextMatrix(r, sharegrid::Share));
        // Adds up the grid's own cells; the next check compares the total box with the difference
        // box, so the grid and the boxes must agree.
        QCOMPARE(shares, Decimal::fromText(ui::control<QLineEdit>(&w, S("Text2_1"))->text()));
        QCOMPARE(ui::control<QLineEdit>(&w, S("Text2_3"))->text(), ui::control<QLineEdit>(&w, S("Text2_1"))->text());

        rec.answers << MsgAnswer::Yes;
        w.saveClicked();
        QCOMPARE(rec.last(), S("分摊数据已保存!"));
        QCOMPARE(commands(w), (QList<bool>{false, false, true, true}));
        // The share's ID is filled in once its row is stored, so a value here ties the grid line
        // to the database.
        QVERIFY(!shareGrid(w)->TextMatrix(1, sharegrid::ShareId).isEmpty());

        // The sub-meters' receivables of this month are made first, as the readings screen does.
        const ReadingScope scope{S("32"), S("电表"), apportionMonth(0), S("管理员")};
        // Rows without a link are left out, as there is no ID to hand to the billing. The lambda
        // runs at once, so its query is gone before billReadings writes through the same
        // connection.
        const QList<qint64> links = [&] {
            QList<qint64> ids;
            QSqlQuery q = db.exec(S("SELECT 设置ID FROM 单元抄表信息 WHERE 管理处 = '32' AND 年月 = ? AND 设置ID IS NOT NULL"), {scope.month});
            while (q.next()) ids << q.value(0).toLongLong();
            return ids;
        }();
        // This has to come before billClicked: the check at the end looks for the share on the
        // sub-meter's receivable of the month, which must exist by then.
        QVERIFY(billReadings(db, scope, links, Precision::Jiao).ok);
        rec.answers << MsgAnswer::Yes;
        w.billClicked();
        // Posting shows two messages, the question about the precision and then the completion, so
        // the question is the last but one.
        QCOMPARE(rec.texts().at(rec.texts().size() - 2), S("请确认金额精度为[分]\n是否要继续？"));
        QCOMPARE(rec.last(), S("本次应收账生成完毕！"));
        QCOMPARE(commands(w), (QList<bool>{false, false, false, false}));
        QCOMPARE(masterGrid(w)->TextMatrix(masterRow(w, S("DB32-Z01")), mastergrid::Posted), S("√"));
        const Decimal first = Decimal::fromText(shareGrid(w)->TextMatrix(1, sharegrid::Share));
        // The posted share must equal the one in the grid, read from the receivable's own share
        // column by meter and month.
        QCOMPARE(Decimal::fromVariant(db.scalar(S("SELECT 分摊金额 FROM WYZJ WHERE 表具编号 = ? AND ZJ_CNY = ? AND ZJ_LX = '03'"),
                                                {shareGrid(w)->TextMatrix(1, sharegrid::Meter), scope.month})),
                 first);
    }

    void averageOverNothingAndZeroOwnUseAreRefused()
    {
        MessageRecorder rec;
        frm总分表差额分摊处理 w;
        // The sub-meters' readings of the month carry no amount: no own use to share by.
        Db& db = Db::shared();
        const QString month = apportionMonth(0);
        // The query and the update use the same condition, so exactly the rows whose amounts were
        // kept are blanked.
        const QString subReadings = S("FROM 单元抄表信息 WHERE 年月 = ? AND 表具编号 IN (SELECT 电表编号 FROM 电表设置 WHERE 对应总表 = 'DB32-Z02')");
        // The old amounts by row ID, nulls included, so they can be put back as they were.
        QHash<qint64, QVariant> amounts;
        QSqlQuery q = db.exec(S("SELECT ID, 应收 ") + subReadings, {month});
        while (q.next()) amounts.insert(q.value(0).toLongLong(), q.value(1));
        // Ends the read before the same connection updates the table it was reading.
        q.finish();
        // Without rows to blank, the refusal below would say nothing about missing amounts.
        QVERIFY(!amounts.isEmpty());
        db.execute(S("UPDATE 单元抄表信息 SET 应收 = NULL WHERE ID IN (SELECT ID ") + subReadings + S(")"), {month});
        listMasters(w, month);
        clickMaster(w, S("DB32-Z02"));
        // The grid has already taken the blank amounts, so they are restored at once. A check
        // failing further down then leaves the shared database intact for the next test.
        for (auto it = amounts.cbegin(); it != amounts.cend(); ++it)
            db.execute(S("UPDATE 单元抄表信息 SET 应收 = ? WHERE ID = ?"), {it.value(), it.key()});
        QVERIFY(shareGrid(w)->Rows() > 1);
        // A missing amount shows as an empty cell, not as 0.
        QCOMPARE(shareGrid(w)->TextMatrix(1, sharegrid::OwnUse), QString());
        ui::control<QLineEdit>(&w, S("Text2_0"))->setText(S("0.00"));
        w.apportionClicked();
        QVERIFY(rec.last().endsWith(S(" 没有分表抄见数，不能分摊")));
        QVERIFY(rec.last().startsWith(S("DB32-Z02")));
        QVERIFY(!saveButton(w)->isEnabled());
        // Cutting the grid to its heading leaves no line at all, so ticking Check1 must meet the
        // same refusal.
        shareGrid(w)->setRows(1);
        ui::control<QCheckBox>(&w, S("Check1"))->setChecked(true);
        w.apportionClicked();
        QVERIFY(rec.last().endsWith(S(" 没有分表抄见数，不能分摊")));
    }

    // A month typed after the listing: the save refuses, naming both months, and no
    // share of the listed month is stored.
    void savesOnlyTheMonthTheBoxShows()
    {
        MessageRecorder rec;
        frm总分表差额分摊处理 w;
        w.setRemainderDraw([] { return 0.0; });
        const QString month = apportionMonth(0);
        listMasters(w, month);
        clickMaster(w, S("DB32-Z02"));
        w.apportionClicked();
        // Shows that saving was possible, so the refusal below comes from the changed month and
        // not from a disabled button.
        QVERIFY(saveButton(w)->isEnabled());
        const QString other = apportionMonth(1);
        monthBox(w)->setText(other);
        rec.answers << MsgAnswer::Yes;
        // Drops the earlier messages, so the comparison below can require the refusal to be the
        // single one.
        rec.clear();
        w.saveClicked();
        QCOMPARE(rec.texts(), QStringList{S("列表中是%1的数据，与年月%2不符，请先重新列出该月数据。").arg(month, other)});
        // Counts both months: the shares must be stored neither under the month listed nor under
        // the one typed.
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM 差额分摊 WHERE 总表编号 = 'DB32-Z02' AND 年月 IN (?, ?)"), {month, other}).toInt(), 0);
    }

    void monthStepAndExport()
    {
        MessageRecorder rec;
        frm总分表差额分摊处理 w;
        // A January is used so that the steps cross the year: back to 202512, then forward twice
        // to 202602.
        listMasters(w, S("202601"));
        w.monthStepClicked(0);
        QCOMPARE(monthBox(w)->text(), S("202512"));
        w.monthStepClicked(1);
        w.monthStepClicked(1);
        QCOMPARE(monthBox(w)->text(), S("202602"));
        // Month 13 cannot be stepped from; the message appears and the box keeps what was typed,
        // so the operator can correct it.
        monthBox(w)->setText(S("202613"));
        w.monthStepClicked(1);
        QCOMPARE(rec.last(), S("日期输入格式错误,请重新输入! 格式[yyyymm]"));
        QCOMPARE(monthBox(w)->text(), S("202613"));

        listMasters(w, apportionMonth(-1));
        clickMaster(w, S("DB32-Z01"));
        w.exportClicked();
        // The export fills one shared window, so it is fetched here rather than created, and
        // closed at the end.
        frmToExcel* x = frmToExcel::shared();
        QCOMPARE(x->Tag, S(" 统计年月:") + apportionMonth(-1));
        QVERIFY(exportwindow::field(x, 1)->text().endsWith(S(" 总分表差额分摊及分表明细费用")));
        x->close();
    }
};

QTEST_MAIN(TestApportioningScreen)
#include "tst_apportioningscreen.moc"
