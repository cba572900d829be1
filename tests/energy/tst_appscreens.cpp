// The difference-rate screen and the app reading import screen as a user works them:
// rates typed (two decimals, copied down), a zero refused, saved one by one and all at
// once without doubling a row, exported and read back (merges, fills, fonts); the
// import screen's query, confirmation and import.
#include <QtTest/QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>

#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/spreadsheet.h"
#include "common/text.h"
#include "energy/appreadings.h"
#include "energy/differencerates.h"
#include "energy/frm抄表数据差异率设置.h"
#include "energy/frm抄表数据差异率设置_columns.h"
#include "energy/frm能耗APP抄见数导入.h"
#include "energy/frm能耗APP抄见数导入_columns.h"
#include "support/demosession.h"
#include "support/testdb.h"
#include "support/findcontrol.h"

namespace {

using namespace energy;

// The screens' controls, found by their names.
QComboBox* monthBox(const frm能耗APP抄见数导入& w) { return ui::control<QComboBox>(&w, S("Combo5")); }
Grid* tenantGrid(const frm能耗APP抄见数导入& w) { return ui::control<Grid>(&w, S("MSFlexGrid1")); }

Grid* rateGrid(const frm抄表数据差异率设置& w) { return ui::control<Grid>(&w, S("MSFlexGrid1")); }
QLineEdit* rateEditor(const frm抄表数据差异率设置& w) { return ui::control<QLineEdit>(&w, S("txtGRD")); }

int rateRowsOf(const QString& kind)
{
    return Db::shared().scalar(S("SELECT COUNT(*) FROM 能耗差异率设置 WHERE 表具种类 = ?"), {kind}).toInt();
}

void typeRate(frm抄表数据差异率设置& w, int row, const QString& text)
{
    rateGrid(w)->setRow(row);
    rateGrid(w)->setCol(rategrid::Rate);
    w.rateGridClicked();
    QVERIFY(rateEditor(w)->isVisible());
    rateEditor(w)->setText(text);
    w.commitRate();
}

} // namespace

class TestAppScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }
    void cleanupTestCase() { m_db.reset(); }

    void rateCells_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "5" << "5.00";
        QTest::newRow("one decimal") << "12.5" << "12.50";
        QTest::newRow("rounded") << "12.345" << "12.35";
        QTest::newRow("empty") << "" << "";
    }
    void rateCells()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(rateCellText(typed), shown);
    }

    void ratesTypedSavedAndExported()
    {
        MessageRecorder rec;
        frm抄表数据差异率设置 w;
        w.show();
        // The status bar: the operator, the department, the date and the time.
        QStringList status;
        for (const QLabel* l : ui::control<QStatusBar>(&w, S("StatusBar1"))->findChildren<QLabel*>()) status << l->text();
        QVERIFY2(status.contains(QDate::currentDate().toString(S("yyyy-MM-dd"))), qPrintable(status.join(S("|"))));
        QVERIFY2(!status.filter(QRegularExpression(S("^\\d{2}:\\d{2}$"))).isEmpty(), qPrintable(status.join(S("|"))));
        // Nothing chosen: the two buttons say so, the export does nothing.
        w.saveAllClicked();
        QCOMPARE(rec.last(), S("请选择表具种类!"));
        QVERIFY(!w.exportTo(m_dir.filePath(S("none.xlsx"))));
        ui::control<QComboBox>(&w, S("Combo1"))->setCurrentIndex(ui::control<QComboBox>(&w, S("Combo1"))->findText(S("水表")));
        w.refreshClicked();
        const int offices = rateGrid(w)->Rows() - 1;
        QVERIFY(offices >= 1);
        QCOMPARE(rateGrid(w)->TextMatrix(1, rategrid::Kind), S("水表"));
        const int before = rateRowsOf(S("水表"));
        // A row without a rate: its "保存" cell refuses and opens the editor there.
        rateGrid(w)->setRow(1);
        rateGrid(w)->setCol(rategrid::Rate);
        w.rateGridClicked();
        rateEditor(w)->setText(QString());
        w.commitRate();
        rateGrid(w)->setRow(1);
        rateGrid(w)->setCol(rategrid::Save);
        rec.clear();
        w.rateGridClicked();
        QCOMPARE(rec.last(), S("【") + rateGrid(w)->TextMatrix(1, rategrid::Office) + S("】能耗差异率不能为 0 !"));
        QVERIFY(rateEditor(w)->isVisible());
        QCOMPARE(rateRowsOf(S("水表")), before);
        // Typed and saved twice: one row.
        typeRate(w, 1, S("12.5"));
        QCOMPARE(rateGrid(w)->TextMatrix(1, rategrid::Rate), S("12.50"));
        rateGrid(w)->setRow(1);
        rateGrid(w)->setCol(rategrid::Save);
        w.rateGridClicked();
        QCOMPARE(rec.last(), S("【") + rateGrid(w)->TextMatrix(1, rategrid::Office) + S("】能耗差异率已保存!"));
        w.rateGridClicked();
        const int afterOne = rateRowsOf(S("水表"));
        QVERIFY(afterOne <= before + 1);
        // Copy-down fills every row below; all are saved at once, none doubled.
        ui::control<QCheckBox>(&w, S("Check1"))->setChecked(true);
        typeRate(w, 1, S("5"));
        for (int r = 1; r <= offices; ++r) QCOMPARE(rateGrid(w)->TextMatrix(r, rategrid::Rate), S("5.00"));
        w.saveAllClicked();
        QCOMPARE(rec.last(), S("全部管理处的能耗差异率已保存!"));
        w.saveAllClicked();
        QCOMPARE(rateRowsOf(S("水表")), std::max(before, offices));
        w.refreshClicked();
        QCOMPARE(rateGrid(w)->TextMatrix(offices, rategrid::Rate), S("5.00"));

        // The workbook: named with the spreadsheet's extension, its title rows and fonts.
        QVERIFY(w.exportTo(m_dir.filePath(S("rates.xls"))));
        QCOMPARE(rec.last(), S("年度水表表导出成功 ！"));
        Worksheet back;
        QString error;
        QVERIFY2(readWorksheet(m_dir.filePath(S("rates.xlsx")), QString(), &back, &error), qPrintable(error));
        QCOMPARE(back.text(0, 0), S("年度 水表"));
        QCOMPARE(back.text(1, 0), S(" 考核项目: 水表"));
        QCOMPARE(back.text(3, 3), S("能耗差异率%"));
        // The number and the rate are numbers, not numbers stored as text.
        QCOMPARE(back.text(4, 3), S("5"));
        QVERIFY(back.cells().value({4, 3}).numeric);
        QCOMPARE(back.cells().value({4, 3}).format.numFmt, 2); // 0.00
        QCOMPARE(back.text(4, 0), S("1"));
        QVERIFY(back.cells().value({4, 0}).numeric);
        QVERIFY(!back.cells().value({4, 1}).numeric);
        QCOMPARE(back.text(4, 1), rateGrid(w)->TextMatrix(1, rategrid::Office));
        QCOMPARE(back.text(4, 2), S("水表"));
        QVERIFY(back.merges().contains(QRect(0, 0, 10, 1)));
        QVERIFY(back.merges().contains(QRect(0, 1, 3, 1)));
        const SheetFormat title = back.cells().value({0, 0}).format;
        QVERIFY(title.bold);
        QCOMPARE(title.fontName, S("微软雅黑"));
        const SheetFormat head = back.cells().value({3, 9}).format;
        QCOMPARE(head.fill, QColor(192, 192, 255));
        QVERIFY(head.border);
        QCOMPARE(head.fontSize, 10.0);
        QVERIFY(back.cells().value({4 + offices - 1, 0}).format.border);
    }

    void copyDownFromRowTwoOfFive()
    {
        MessageRecorder rec;
        frm抄表数据差异率设置 w;
        w.show();
        QList<RateRow> rows(5);
        for (RateRow& r : rows) r.rate = S("1.00");
        w.showRows(rows, S("水表"));
        ui::control<QCheckBox>(&w, S("Check1"))->setChecked(true);
        typeRate(w, 2, S("3"));
        QCOMPARE(rateGrid(w)->TextMatrix(1, rategrid::Rate), S("1.00"));
        for (int r = 2; r <= 5; ++r) QCOMPARE(rateGrid(w)->TextMatrix(r, rategrid::Rate), S("3.00"));
        QCOMPARE(rateGrid(w)->Row(), 3);
        QVERIFY(rateEditor(w)->isVisible());
        // Enter on the last row hides the box and stays there.
        typeRate(w, 5, S("4"));
        QVERIFY(!rateEditor(w)->isVisible());
        QCOMPARE(rateGrid(w)->Row(), 5);
    }

    void importScreenQueriesConfirmsAndImports()
    {
        MessageRecorder rec;
        frm能耗APP抄见数导入 w;
        w.show();
        QCOMPARE(ui::control<QComboBox>(&w, S("Combo1"))->currentIndex(), 0);
        QVERIFY(ui::control<QRadioButton>(&w, S("Option1_0"))->isChecked());
        QCOMPARE(tenantGrid(w)->Rows(), 1);
        QCOMPARE(tenantGrid(w)->Cols(), int(tenantgrid::Count));
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid2"))->Cols(), int(othergrid::Count));
        w.readClicked();
        QCOMPARE(rec.last(), S("请选择管理处!"));
        // A month without app readings.
        ui::control<QComboBox>(&w, S("Combo1"))->setCurrentIndex(ui::control<QComboBox>(&w, S("Combo1"))->findText(S("电表")));
        ui::control<CodedCombo>(&w, S("Combo2"))->setCurrentIndex(ui::control<CodedCombo>(&w, S("Combo2"))->indexOfCode(S("32")));
        w.officeChosen();
        QVERIFY(ui::control<QListWidget>(&w, S("List1"))->count() > 0);
        ui::control<QComboBox>(&w, S("Combo4"))->setCurrentText(S("2031"));
        monthBox(w)->setCurrentText(S("02"));
        rec.clear();
        w.readClicked();
        QCOMPARE(rec.last(), S("没有203102的能耗APP抄表数据\r\n或者203102的能耗APP抄见数已导入！"));
        // A reading of a meter the register does not know is listed nowhere: the message names it.
        monthBox(w)->setCurrentText(S("01"));
        const qint64 stray = writeAppReading(Db::shared(), S("32"), S("电表"), S("STRAY-1"), Decimal(12), QDateTime(QDate(2031, 1, 9), QTime(8, 0)), S("张三"));
        w.readClicked();
        QCOMPARE(rec.last(), S("没有203101的能耗APP抄表数据\r\n或者203101的能耗APP抄见数已导入！\r\n另有1条APP抄见数未列出：\r\n"
                               "表具STRAY-1：表具不在表具设置中，APP抄见数12未列出，未导入，未核对"));
        Db::shared().execute(S("DELETE FROM 能耗APP抄见数 WHERE ID = ?"), {stray});
        monthBox(w)->setCurrentText(S("02"));
        // Readings of that month: one tenant meter, confirmed by a click and imported.
        Db& db = Db::shared();
        const QDateTime taken(QDate(2031, 2, 3), QTime(8, 0));
        writeAppReading(db, S("32"), S("电表"), S("DB32-01"), Decimal(5000), taken, S("张三"));
        rec.clear();
        w.readClicked();
        QVERIFY(rec.texts().isEmpty());
        QCOMPARE(tenantGrid(w)->Rows(), 2);
        QCOMPARE(w.records(true).size(), 1);
        const int confirmed = tenantgrid::Confirmed;
        tenantGrid(w)->setRow(1);
        tenantGrid(w)->setCol(confirmed);
        w.gridClick(true);
        QCOMPARE(tenantGrid(w)->TextMatrix(1, confirmed), S("√"));
        w.gridClick(true);
        QVERIFY(tenantGrid(w)->TextMatrix(1, confirmed).isEmpty());
        w.gridClick(true);
        w.importClicked();
        QVERIFY2(rec.last().startsWith(S("APP抄表数据已导入完成!\r\n导入1行。")), qPrintable(rec.last()));
        QCOMPARE(w.lastImportReport().size(), 1);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 单元抄表信息 WHERE 表具编号 = 'DB32-01' AND 年月 = '203102'")).toInt(), 1);
        // Next month the meter reads the same: nothing is imported, and the message says so and why.
        writeAppReading(db, S("32"), S("电表"), S("DB32-01"), Decimal(5000), QDateTime(QDate(2031, 3, 3), QTime(8, 0)), S("张三"));
        monthBox(w)->setCurrentText(S("03"));
        w.readClicked();
        QCOMPARE(tenantGrid(w)->Rows(), 2);
        w.importClicked();
        QVERIFY2(rec.last().startsWith(S("没有导入任何APP抄表数据！\r\n未导入1行：\r\n第1行 表具DB32-01：本期耗量为0，未导入，已核对")), qPrintable(rec.last()));
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 单元抄表信息 WHERE 表具编号 = 'DB32-01' AND 年月 = '203103'")).toInt(), 0);
        // The other grid keeps its own (empty) listing.
        ui::control<QRadioButton>(&w, S("Option1_1"))->setChecked(true);
        w.metersReadClicked();
        QVERIFY(ui::control<Grid>(&w, S("MSFlexGrid2"))->isVisible());
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid2"))->Rows(), 1);
        rec.clear();
        w.importClicked();
        QVERIFY(rec.texts().isEmpty());
    }
};

QTEST_MAIN(TestAppScreens)
#include "tst_appscreens.moc"
