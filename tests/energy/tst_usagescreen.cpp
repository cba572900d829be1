// The quantity screen as an operator uses it: the demo item's contracts listed,
// quantities typed through the cell editor and saved (twice without new rows),
// billed with the surcharge receivable, printed and exported; a bad date refused;
// a saved quantity deleted; a closed month refusing the delete; the month buttons.
#include <QtTest/QtTest>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/text.h"
#include "energy/frm使用数量输入.h"
#include "energy/frm使用数量输入_columns.h"
#include "energy/readingrules.h"
#include "support/demosession.h"
#include "support/exportwindow.h"
#include "support/testdb.h"
#include "support/findcontrol.h"

namespace {

// The screen's controls, found by their names.
CodedCombo* feeItemBox(const frm使用数量输入& w) { return ui::control<CodedCombo>(&w, S("Combo2")); }
QLineEdit* monthBox(const frm使用数量输入& w) { return ui::control<QLineEdit>(&w, S("Text1")); }
Grid* quantityGrid(const frm使用数量输入& w) { return ui::control<Grid>(&w, S("MSFlexGrid1")); }
QLineEdit* cellEditor(const frm使用数量输入& w) { return ui::control<QLineEdit>(&w, S("Text2")); }

using namespace energy;

QString usageScreenMonth(int ahead)
{
    return monthKeyOf(QDate::currentDate().addMonths(ahead));
}

// The demo's quantity item of office 32 at a month.
void chooseQuantities(frm使用数量输入& w, const QString& month)
{
    ui::control<CodedCombo>(&w, S("Combo1"))->setCurrentIndex(ui::control<CodedCombo>(&w, S("Combo1"))->indexOfCode(S("32")));
    w.officeChosen();
    feeItemBox(w)->setCurrentIndex(feeItemBox(w)->indexOfCode(S("04")));
    monthBox(w)->setText(month);
    w.fillQuantities();
}

void typeUsage(frm使用数量输入& w, int row, int col, const QString& text)
{
    quantityGrid(w)->setRow(row);
    quantityGrid(w)->setCol(col);
    w.quantityGridClicked();
    QVERIFY(cellEditor(w)->isVisible());
    cellEditor(w)->setText(text);
    QVERIFY(w.confirmEditor());
}

// A click on a grid cell as the mouse makes it.
void clickUsageCell(Grid* g, int row, int col)
{
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, col)).center());
}

int usageRowsOf(const QString& month)
{
    return Db::shared().scalar(S("SELECT COUNT(*) FROM 使用数量信息 WHERE 收费项目代号 = '04' AND 应收年月 = ?"), {month}).toInt();
}

} // namespace

class TestUsageScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
        // The fee items as the main window loads them for the run.
        QList<FeeItem>& items = AppContext::current().FeeItems;
        items.clear();
        QSqlQuery q = Db::shared().exec(S("SELECT XM, DH, ID FROM SetupSFXM ORDER BY LENGTH(DH), DH"));
        while (q.next()) items << FeeItem{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt()};
        QVERIFY(!items.isEmpty());
    }
    void cleanupTestCase()
    {
        AppContext::current().FeeItems.clear();
        m_db.reset();
    }

    // The item list is the run's fee-item list in its order, whatever the catalogue
    // holds now (an item ended since sign-in included); the one blank entry of an empty
    // catalogue is no item, and the screen says so.
    void feeItemsAreTheRunsList()
    {
        QList<FeeItem>& items = AppContext::current().FeeItems;
        const QList<FeeItem> loaded = items;
        {
            MessageRecorder rec;
            items = {FeeItem{S("水费 "), S("04"), 4}, FeeItem{S("租金"), S("01"), 1}, FeeItem{S("其他费用"), S("112"), 9}};
            frm使用数量输入 w;
            QCOMPARE(feeItemBox(w)->count(), 3);
            QCOMPARE(feeItemBox(w)->itemText(0), S("04 水费"));
            QCOMPARE(feeItemBox(w)->itemText(1), S("01 租金"));
            QCOMPARE(feeItemBox(w)->itemText(2), S("112 其他费用"));
            QCOMPARE(feeItemBox(w)->currentIndex(), -1);
            QVERIFY(rec.texts().isEmpty());
        }
        {
            MessageRecorder rec;
            items = {FeeItem{}};
            frm使用数量输入 w;
            QCOMPARE(feeItemBox(w)->count(), 0);
            QCOMPARE(rec.texts(), QStringList{S("请在[基本信息设置]中设置收费项目!")});
            QCOMPARE(rec.messages.at(0).title, S("使用数量输入"));
            QCOMPARE(rec.messages.at(0).icon, MsgIcon::Warning);
        }
        items = loaded;
    }

    void opensEmptyOnThisMonthAtJiao()
    {
        MessageRecorder rec;
        frm使用数量输入 w;
        QCOMPARE(monthBox(w)->text(), usageScreenMonth(0));
        QVERIFY(ui::control<QRadioButton>(&w, S("Option1_1"))->isChecked());
        QVERIFY(!ui::control<QCheckBox>(&w, S("Check1"))->isChecked());
        QCOMPARE(quantityGrid(w)->Rows(), 1);
        QCOMPARE(ui::control<CodedCombo>(&w, S("Combo1"))->currentIndex(), -1);
        QCOMPARE(quantityGrid(w)->ColWidth(usagegrid::Contract), 0);
        QCOMPARE(quantityGrid(w)->ColWidth(usagegrid::RowId), 0);
        // The month buttons step over the year's end.
        monthBox(w)->setText(S("202612"));
        w.monthStepClicked(1);
        QCOMPARE(monthBox(w)->text(), S("202701"));
        w.monthStepClicked(0);
        w.monthStepClicked(0);
        QCOMPARE(monthBox(w)->text(), S("202611"));
        QVERIFY(rec.texts().isEmpty());
    }

    void demoMonthsShowSavedAndBilled()
    {
        MessageRecorder rec;
        frm使用数量输入 w;
        chooseQuantities(w, usageScreenMonth(-1));
        QCOMPARE(quantityGrid(w)->Rows(), 4);
        for (int r = 1; r < 4; ++r) QCOMPARE(quantityGrid(w)->TextMatrix(r, usagegrid::Billed), S("√"));
        QCOMPARE(quantityGrid(w)->TextMatrix(1, usagegrid::SurchargeItemName), S("物业管理费"));
        QVERIFY(ui::control<QLabel>(&w, S("StatusBar1_7"))->text().contains(S("记录数")));
        // A billed row is shown in the editor, never changed, and cannot be deleted.
        quantityGrid(w)->setRow(1);
        quantityGrid(w)->setCol(usagegrid::Quantity);
        w.quantityGridClicked();
        // The click selects the whole row.
        QCOMPARE(quantityGrid(w)->selectedRanges().size(), 1);
        QCOMPARE(quantityGrid(w)->selectedRanges().at(0).leftColumn(), 0);
        QCOMPARE(quantityGrid(w)->selectedRanges().at(0).rightColumn(), int(usagegrid::Count) - 1);
        QCOMPARE(quantityGrid(w)->selectedRanges().at(0).topRow(), 1);
        QVERIFY(cellEditor(w)->isReadOnly());
        QVERIFY(!ui::control<QPushButton>(&w, S("Command5"))->isEnabled());
        const QString before = quantityGrid(w)->TextMatrix(1, usagegrid::Quantity);
        cellEditor(w)->setText(S("99"));
        QVERIFY(w.confirmEditor());
        QCOMPARE(quantityGrid(w)->TextMatrix(1, usagegrid::Quantity), before);
        QVERIFY(rec.texts().isEmpty());
    }

    void typedSavedBilledPrintedAndExported()
    {
        MessageRecorder rec;
        frm使用数量输入 w;
        w.resize(1024, 700);
        w.show();
        const QString month = usageScreenMonth(2);
        chooseQuantities(w, month);
        Grid* g = quantityGrid(w);
        QCOMPARE(g->Rows(), 4);
        // The month's water and management fee receivables of other screens are taken
        // away; one made by hand for the second contract stands in the way of its quantity.
        Db::shared().execute(S("DELETE FROM WYZJ WHERE ZJ_LX IN ('02', '04') AND ZJ_CNY = ? AND 合同编号 IN (?, ?, ?)"),
                             {month, g->TextMatrix(1, usagegrid::Contract), g->TextMatrix(2, usagegrid::Contract), g->TextMatrix(3, usagegrid::Contract)});
        Db::shared().execute(S("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_JE, 合同编号) VALUES ('04', ?, 10, ?)"), {month, g->TextMatrix(2, usagegrid::Contract)});
        QVERIFY(g->TextMatrix(1, usagegrid::Quantity).isEmpty());
        QCOMPARE(g->TextMatrix(1, usagegrid::Price), S("5.2"));
        QCOMPARE(g->TextMatrix(1, usagegrid::Rate), S("5"));
        // Quantity, then the date the editor offers, then on to the next row's quantity.
        typeUsage(w, 1, usagegrid::Quantity, S("3"));
        QCOMPARE(g->TextMatrix(1, usagegrid::Amount), S("15.6"));
        QCOMPARE(g->TextMatrix(1, usagegrid::Surcharge), S("0.8"));
        QCOMPARE(g->Col(), int(usagegrid::EntryDate));
        QCOMPARE(cellEditor(w)->text(), w.defaultDate());
        cellEditor(w)->setText(S("2026-02-30"));
        QVERIFY(!w.confirmEditor());
        QCOMPARE(rec.last(), S("输入非法的抄表日期"));
        const QString day = userDateText(QDate::currentDate().addDays(-1));
        cellEditor(w)->setText(day);
        QCOMPARE(w.defaultDate(), day);
        QVERIFY(w.confirmEditor());
        QCOMPARE(g->Row(), 2);
        QCOMPARE(g->Col(), int(usagegrid::Quantity));
        // At fen the second row's amount has two decimals; its date is the one typed last.
        ui::control<QRadioButton>(&w, S("Option1_2"))->setChecked(true);
        typeUsage(w, 2, usagegrid::Quantity, S("3"));
        QCOMPARE(g->TextMatrix(2, usagegrid::Amount), S("13.50"));
        QCOMPARE(cellEditor(w)->text(), day);
        QVERIFY(w.confirmEditor());
        // The third row, typed with the keys: Enter moves to the date, which the editor
        // offers; closed without reaching the cell (as a scroll closes it), the save
        // names the empty date and stores nothing.
        g->setRow(3);
        g->setCol(usagegrid::Quantity);
        w.quantityGridClicked();
        cellEditor(w)->selectAll();
        QTest::keyClicks(cellEditor(w), S("4"));
        QTest::keyClick(cellEditor(w), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(g->TextMatrix(3, usagegrid::Quantity), S("4"));
        QVERIFY(cellEditor(w)->isVisible());
        QCOMPARE(g->Col(), int(usagegrid::EntryDate));
        cellEditor(w)->hide();
        rec.clear();
        w.saveClicked();
        QCOMPARE(rec.last(), S("第3行【输入日期】没有输入日期，不能存盘"));
        QCOMPARE(usageRowsOf(month), 0);
        // The refusal opens the editor on the date, which Enter puts into the cell.
        QCOMPARE(g->Row(), 3);
        QCOMPARE(g->Col(), int(usagegrid::EntryDate));
        QCOMPARE(cellEditor(w)->text(), day);
        QVERIFY(w.confirmEditor());
        QCOMPARE(g->TextMatrix(3, usagegrid::EntryDate), day);

        rec.clear();
        w.saveClicked();
        QCOMPARE(rec.last(), S("存盘成功！"));
        QCOMPARE(usageRowsOf(month), 3);
        QVERIFY(!g->TextMatrix(1, usagegrid::RowId).isEmpty());
        QVERIFY(!g->TextMatrix(3, usagegrid::RowId).isEmpty());
        w.saveClicked();
        QCOMPARE(usageRowsOf(month), 3);

        rec.clear();
        w.billClicked();
        QCOMPARE(g->TextMatrix(1, usagegrid::Billed), S("√"));
        QVERIFY(g->TextMatrix(2, usagegrid::Billed).isEmpty());
        QCOMPARE(g->TextMatrix(3, usagegrid::Billed), S("√"));
        QCOMPARE(ui::control<QLabel>(&w, S("StatusBar1_7"))->text(), S("生成单据完成"));
        QCOMPARE(rec.texts(), QStringList{S("以下合同本月已有该项目的应收帐，未生成：\r\n") + g->TextMatrix(2, usagegrid::Contract)});
        const QString contract = g->TextMatrix(1, usagegrid::Contract);
        QCOMPARE(Db::shared().scalar(S("SELECT ZJ_bz FROM WYZJ WHERE 合同编号 = ? AND ZJ_CNY = ? AND ZJ_LX = '02'"), {contract, month}).toString(),
                 S("[附加费费率][备注：5]"));

        RecordingSurface paper;
        {
            SharedPrinterScope scope(paper);
            w.printClicked();
        }
        QVERIFY(paper.findText(S("使用数一览表")));
        QVERIFY(paper.findText(contract) == nullptr); // the hidden columns stay off the paper
        QVERIFY(paper.findText(S("13.50")));

        w.exportClicked();
        frmToExcel* x = frmToExcel::shared();
        // Every column is offered ticked, the hidden contract and key too, in a modal window.
        QCOMPARE(exportwindow::columns(x)->Cols(), int(usagegrid::Count));
        for (int c = 0; c < usagegrid::Count; ++c) QCOMPARE(exportwindow::columns(x)->TextMatrix(1, c), S("√"));
        QCOMPARE(x->windowModality(), Qt::ApplicationModal);
        QCOMPARE(exportwindow::field(x, 1)->text(), AppContext::current().CompanyName);
        QCOMPARE(exportwindow::field(x, 2)->text(), S("使用数一览表"));
        QVERIFY(x->Tag.contains(S("月份：") + month));
        QVERIFY(x->Tag.contains(S("区域：")));
        x->close();
    }

    // A month typed after the listing, refused as no month or another one, leaves the
    // listed rows on screen; neither the save nor the billing writes them under the
    // listed month while the box shows another. Back at the listed month they do.
    void writesOnlyTheMonthTheBoxShows()
    {
        MessageRecorder rec;
        frm使用数量输入 w;
        w.show();
        const QString month = usageScreenMonth(5);
        chooseQuantities(w, month);
        const QString contract = quantityGrid(w)->TextMatrix(1, usagegrid::Contract);
        Db::shared().execute(S("DELETE FROM WYZJ WHERE ZJ_LX IN ('02', '04') AND ZJ_CNY = ? AND 合同编号 = ?"), {month, contract});
        const auto stored = [&] {
            return Db::shared().scalar(S("SELECT 数量 FROM 使用数量信息 WHERE 收费项目代号 = '04' AND 应收年月 = ? AND 合同编号 = ?"), {month, contract});
        };
        const auto billed = [&] {
            return Db::shared().scalar(S("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '04' AND ZJ_CNY = ? AND 合同编号 = ?"), {month, contract}).toInt();
        };
        typeUsage(w, 1, usagegrid::Quantity, S("6"));
        QVERIFY(w.confirmEditor());
        w.saveClicked();
        QCOMPARE(rec.last(), S("存盘成功！"));
        typeUsage(w, 1, usagegrid::Quantity, S("7"));

        const QString noMonth = month.left(4) + S("13");
        monthBox(w)->setText(noMonth);
        w.fillQuantities();
        QCOMPARE(rec.last(), monthFormatRefusal());
        QCOMPARE(quantityGrid(w)->TextMatrix(1, usagegrid::Quantity), S("7"));
        const QString other = usageScreenMonth(6);
        const QString otherRefused = S("列表中是%1的数据，与年月%2不符，请先重新列出该月数据。").arg(month, other);
        for (const auto& [shown, refusal] : {std::pair{noMonth, monthFormatRefusal()}, std::pair{other, otherRefused}}) {
            monthBox(w)->setText(shown);
            rec.clear();
            w.saveClicked();
            QCOMPARE(rec.texts(), QStringList{refusal});
            rec.clear();
            w.billClicked();
            QCOMPARE(rec.texts(), QStringList{refusal});
            QCOMPARE(Decimal::fromVariant(stored()), Decimal(6));
            QCOMPARE(billed(), 0);
            QCOMPARE(usageRowsOf(shown), 0);
        }
        monthBox(w)->setText(month);
        w.saveClicked();
        QCOMPARE(rec.last(), S("存盘成功！"));
        QCOMPARE(Decimal::fromVariant(stored()), Decimal(7));
        w.billClicked();
        QCOMPARE(billed(), 1);
    }

    // The date the editor shows is the date kept: offered after Enter and left for
    // another cell, or typed and left for "存盘", it is the date stored; a text that is
    // no date left for "存盘" refuses the save.
    void shownDateIsTheDateKept()
    {
        MessageRecorder rec;
        frm使用数量输入 w;
        w.resize(1024, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString month = usageScreenMonth(7);
        chooseQuantities(w, month);
        Grid* g = quantityGrid(w);
        const auto typeKeys = [&](const QString& text) {
            cellEditor(w)->selectAll();
            QTest::keyClicks(cellEditor(w), text);
        };
        g->setRow(1);
        g->setCol(usagegrid::Quantity);
        w.quantityGridClicked();
        typeKeys(S("5"));
        QTest::keyClick(cellEditor(w), Qt::Key_Return);
        QCOMPARE(g->Col(), int(usagegrid::EntryDate));
        const QString offered = cellEditor(w)->text();
        QVERIFY(parseUserDate(offered).isValid());
        clickUsageCell(g, 2, usagegrid::Quantity);
        QCOMPARE(g->TextMatrix(1, usagegrid::EntryDate), offered);
        QVERIFY(cellEditor(w)->isVisible());
        typeKeys(S("3"));
        QTest::keyClick(cellEditor(w), Qt::Key_Return);
        typeKeys(S("2030-05-06"));
        QTest::mouseClick(ui::control<QPushButton>(&w, S("Command1")), Qt::LeftButton);
        QCOMPARE(rec.last(), S("存盘成功！"));
        QCOMPARE(g->TextMatrix(2, usagegrid::EntryDate), S("2030-05-06"));
        const auto storedDate = [&](int row) {
            return toDate(Db::shared().scalar(S("SELECT 输入日期 FROM 使用数量信息 WHERE 收费项目代号 = '04' AND 应收年月 = ? AND 合同编号 = ?"),
                                              {month, g->TextMatrix(row, usagegrid::Contract)}));
        };
        QCOMPARE(storedDate(1), parseUserDate(offered));
        QCOMPARE(storedDate(2), QDate(2030, 5, 6));

        g->setRow(3);
        g->setCol(usagegrid::Quantity);
        w.quantityGridClicked();
        typeKeys(S("4"));
        QTest::keyClick(cellEditor(w), Qt::Key_Return);
        typeKeys(S("2030-02-30"));
        rec.clear();
        QTest::mouseClick(ui::control<QPushButton>(&w, S("Command1")), Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList{S("输入非法的抄表日期")});
        QCOMPARE(usageRowsOf(month), 2);
        QVERIFY(g->TextMatrix(3, usagegrid::EntryDate).isEmpty());
    }

    void unbilledQuantityDeletedClosedMonthRefused()
    {
        MessageRecorder rec;
        frm使用数量输入 w;
        w.show();
        const QString month = usageScreenMonth(3);
        chooseQuantities(w, month);
        typeUsage(w, 2, usagegrid::Quantity, S("2"));
        QVERIFY(w.confirmEditor());
        cellEditor(w)->hide();
        w.saveClicked();
        QCOMPARE(usageRowsOf(month), 1);
        quantityGrid(w)->setRow(2);
        rec.answers << MsgAnswer::No;
        w.deleteClicked();
        QCOMPARE(usageRowsOf(month), 1);
        rec.answers << MsgAnswer::Yes;
        w.deleteClicked();
        QCOMPARE(usageRowsOf(month), 0);
        QVERIFY(quantityGrid(w)->TextMatrix(2, usagegrid::Quantity).isEmpty());
        QVERIFY(quantityGrid(w)->TextMatrix(2, usagegrid::RowId).isEmpty());
        QVERIFY(!quantityGrid(w)->TextMatrix(2, usagegrid::Price).isEmpty());

        // The office closed the demo's month three back: nothing is asked or deleted.
        chooseQuantities(w, usageScreenMonth(-3));
        QVERIFY(quantityGrid(w)->Rows() > 1);
        quantityGrid(w)->setRow(1);
        rec.clear();
        w.deleteClicked();
        QCOMPARE(rec.texts(), QStringList{S("该月已封帐,不能处理!")});
        QCOMPARE(rec.messages.at(0).title, S("警告"));
        QCOMPARE(rec.messages.at(0).icon, MsgIcon::None);
    }
};

QTEST_MAIN(TestUsageScreen)
#include "tst_usagescreen.moc"
