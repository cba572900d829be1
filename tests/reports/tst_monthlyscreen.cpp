#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "common/db.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/reportframe.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/spreadsheet.h"
#include "reports/frm综合月报表B.h"
#include "reports/monthlyform.h"
#include "reports/monthlypanels.h"
#include "reports/tablenumbers.h"
#include "support/demosession.h"
#include "support/exportwindow.h"
#include "support/monthlyscreens.h"
#include "support/testdb.h"

namespace monthlyform = reports::monthlyform;

namespace {

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

using monthlyscreens::tickOffice;
using namespace monthlyscreens::byname;

} // namespace

// Report B's screen on the demo: the scope choices as the controls show them, the
// picker, the numbers file, the run, the drill button and panel, the month sheet.
class TestMonthlyScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    QTemporaryDir m_folder;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }

    void opensWithItsDefaults()
    {
        frm综合月报表B w;
        QCOMPARE(w.windowTitle(), U("综合月报表"));
        monthlyscreens::checkOpening(w, 29);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(ctl<Grid>(w, "MSFlexGrid1")->TextMatrix(1, 1), U("管理项目"));
        QCOMPARE(ctl<QLabel>(w, "StatusBar1_1")->text(), U("操作员"));
    }

    // Ticks set in code run their handlers as clicks do.
    void officeTicksSetTheGroupings()
    {
        frm综合月报表B w;
        tickOffice(w, 0);
        QVERIFY(ctl<QPushButton>(w, "Command1")->isEnabled());
        QVERIFY(ctl<QRadioButton>(w, "Option1_3")->isEnabled());
        QVERIFY(ctl<QListWidget>(w, "List2")->count() > 0); // the office's buildings
        if (ctl<QListWidget>(w, "Combo1")->count() >= 2) {
            tickOffice(w, 1);
            QVERIFY(ctl<QRadioButton>(w, "Option1_0")->isChecked());
            QVERIFY(!ctl<QRadioButton>(w, "Option1_2")->isEnabled());
            QVERIFY(!ctl<QCheckBox>(w, "Check4")->isEnabled());
            QVERIFY(!ctl<QFrame>(w, "Picture2")->isHidden());
            QCOMPARE(ctl<QListWidget>(w, "List2")->count(), 0);
            tickOffice(w, 1, false);
        }
        tickOffice(w, 0, false);
        QVERIFY(!ctl<QPushButton>(w, "Command1")->isEnabled());
        // "全部" forces the office grouping, even with one office.
        ctl<QCheckBox>(w, "Check3")->click();
        QVERIFY(ctl<QRadioButton>(w, "Option1_0")->isChecked());
        QVERIFY(!ctl<QRadioButton>(w, "Option1_1")->isEnabled());
        QVERIFY(ctl<QPushButton>(w, "Command1")->isEnabled());
        ctl<QCheckBox>(w, "Check3")->click();
        QVERIFY(!ctl<QPushButton>(w, "Command1")->isEnabled());
    }

    // An operator whose building range holds none of the office's buildings is still
    // offered every one of them.
    void everyBuildingOfTheOfficeIsOffered()
    {
        Session& session = Session::current();
        const QString operatorNo = session.CurrentUserNo;
        session.CurrentUserNo = QStringLiteral("无楼域");
        auto back = qScopeGuard([&] { session.CurrentUserNo = operatorNo; });
        frm综合月报表B w;
        tickOffice(w, 0);
        QList<qint64> expected;
        QSqlQuery q = Db::shared().exec(QStringLiteral("SELECT L_ID FROM 楼表 WHERE 管理处 = ?"),
                                        {ctl<QListWidget>(w, "Combo1")->item(0)->text().section(QLatin1Char(' '), 0, 0)});
        while (q.next())
            expected << q.value(0).toLongLong();
        QVERIFY(!expected.isEmpty());
        QList<qint64> offered = placePicker(w)->allBuildings();
        std::sort(expected.begin(), expected.end());
        std::sort(offered.begin(), offered.end());
        QCOMPARE(offered, expected);
    }

    // A list that cannot be read is told by the handler's name after the error number,
    // without an icon; an office's handling stops there (the run stays disabled).
    void unreadableListsAreToldByTheHandlersName_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("handler");
        QTest::newRow("buildings") << U("楼表") << U("Combo1_Click");
        QTest::newRow("units") << U("室表") << U("加载单元");
    }
    void unreadableListsAreToldByTheHandlersName()
    {
        QFETCH(QString, table);
        QFETCH(QString, handler);
        MessageRecorder rec;
        frm综合月报表B w;
        const bool units = handler == U("加载单元");
        if (units) {
            tickOffice(w, 0);
            ctl<QRadioButton>(w, "Option1_3")->click();
        }
        Db& db = Db::shared();
        db.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %1_暂存").arg(table));
        auto back = qScopeGuard([&] { db.execute(QStringLiteral("ALTER TABLE %1_暂存 RENAME TO %1").arg(table)); });
        if (units) {
            placePicker(w)->tickTreeBuilding(placePicker(w)->allBuildings().first(), true);
            QVERIFY(placePicker(w)->tickedUnits().isEmpty());
        } else {
            tickOffice(w, 0);
            QVERIFY(!ctl<QPushButton>(w, "Command1")->isEnabled());
            QCOMPARE(ctl<QListWidget>(w, "List2")->count(), 0);
        }
        QCOMPARE(rec.messages.size(), 1);
        const MessageRequest& m = rec.messages.first();
        QVERIFY2(m.text.endsWith(QLatin1Char(' ') + handler), qPrintable(m.text));
        bool numbered = false;
        m.text.section(QLatin1Char(' '), 0, 0).toInt(&numbered);
        QVERIFY(numbered);
        QCOMPARE(m.icon, MsgIcon::None);
    }

    // An opening that cannot read its lists is told as "<number> Form_Load", without an icon.
    void failedOpeningIsToldAsFormLoad()
    {
        Db& db = Db::shared();
        db.execute(QStringLiteral("ALTER TABLE SetupSFXM RENAME TO SetupSFXM_暂存"));
        auto back = qScopeGuard([&] { db.execute(QStringLiteral("ALTER TABLE SetupSFXM_暂存 RENAME TO SetupSFXM")); });
        MessageRecorder rec;
        frm综合月报表B w;
        QCOMPARE(rec.messages.size(), 1);
        const MessageRequest& m = rec.messages.first();
        QVERIFY2(m.text.endsWith(U(" Form_Load")), qPrintable(m.text));
        bool numbered = false;
        m.text.section(QLatin1Char(' '), 0, 0).toInt(&numbered);
        QVERIFY(numbered);
        QCOMPARE(m.icon, MsgIcon::None);
        QCOMPARE(m.title, Messages::appTitle());
    }

    // Choosing another parking grouping disables the garage button and leaves the list
    // and the button's caption as they are.
    void garageListStaysAsItWas()
    {
        frm综合月报表B w;
        tickOffice(w, 0);
        ctl<QRadioButton>(w, "Option3_1")->click();
        ctl<QRadioButton>(w, "Option4_2")->click();
        QVERIFY(ctl<QPushButton>(w, "Command9")->isEnabled());
        QVERIFY(ctl<QListWidget>(w, "List3")->count() > 0);
        ctl<QPushButton>(w, "Command9")->click();
        QVERIFY(!ctl<QListWidget>(w, "List3")->isHidden());
        QCOMPARE(ctl<QPushButton>(w, "Command9")->text(), U("选择确定"));
        ctl<QRadioButton>(w, "Option4_0")->click();
        QVERIFY(!ctl<QPushButton>(w, "Command9")->isEnabled());
        QVERIFY(!ctl<QListWidget>(w, "List3")->isHidden());
        QCOMPARE(ctl<QPushButton>(w, "Command9")->text(), U("选择确定"));
    }

    void pickerTicksBuildingsAndUnits()
    {
        frm综合月报表B w;
        w.show();
        tickOffice(w, 0);
        QVERIFY(ctl<QListWidget>(w, "List2")->count() > 0);
        const qint64 first = placePicker(w)->allBuildings().first();
        // Unit mode: ticking a building loads and ticks its units.
        ctl<QRadioButton>(w, "Option1_3")->click();
        QVERIFY(ctl<QPushButton>(w, "Command5")->isEnabled());
        ctl<QPushButton>(w, "Command5")->click();
        QVERIFY(placePicker(w)->isVisible());
        QCOMPARE(placePicker(w)->unitCount(first), 0);
        placePicker(w)->tickTreeBuilding(first, true);
        QVERIFY(placePicker(w)->unitCount(first) > 0);
        QCOMPARE(placePicker(w)->tickedUnits().size(), placePicker(w)->unitCount(first));
        QCOMPARE(w.choices().places, placePicker(w)->tickedUnits());
        placePicker(w)->tickTreeBuilding(first, false);
        QVERIFY(placePicker(w)->tickedUnits().isEmpty());
        ctl<QPushButton>(w, "Command6_1")->click();
        QVERIFY(!placePicker(w)->isVisible());

        // Building mode: reopening without a unit tick since the grouping changed drops the ticks.
        ctl<QRadioButton>(w, "Option1_2")->click();
        ctl<QCheckBox>(w, "Check4")->click();
        QVERIFY(ctl<QPushButton>(w, "Command5")->isEnabled());
        ctl<QPushButton>(w, "Command5")->click();
        placePicker(w)->tickListBuilding(first, true);
        ctl<QPushButton>(w, "Command6_1")->click(); // "取消" keeps the ticks
        QCOMPARE(w.choices().places, QList<qint64>{first});
        ctl<QPushButton>(w, "Command5")->click();
        QVERIFY(placePicker(w)->tickedBuildings().isEmpty());
        // After a unit-tree tick the building ticks stay.
        placePicker(w)->tickListBuilding(first, true);
        placePicker(w)->tickTreeUnit(-1, true); // no such unit: nothing
        placePicker(w)->tickTreeBuilding(first, true);
        ctl<QPushButton>(w, "Command5")->click();
        QCOMPARE(placePicker(w)->tickedBuildings(), QList<qint64>{first});
        // Without "有选择统计" every listed building counts.
        ctl<QCheckBox>(w, "Check4")->click();
        QCOMPARE(w.choices().places, placePicker(w)->allBuildings());
    }

    // "全部" of the unit tree ticks or clears every node, units changed by hand too; its
    // own ticks are no tick on the tree, so the building ticks still drop at the next
    // opening of the building list.
    void pickerAllCoversEveryUnit()
    {
        frm综合月报表B w;
        w.show();
        tickOffice(w, 0);
        monthlyform::PlacePicker* picker = placePicker(w);
        const qint64 first = picker->allBuildings().first();
        ctl<QRadioButton>(w, "Option1_3")->click();
        ctl<QPushButton>(w, "Command5")->click();
        picker->tickTreeBuilding(first, true);
        QTreeWidgetItem* building = ctl<TickTree>(*picker, "TreeView1")->topLevelItem(0);
        QVERIFY(building->childCount() >= 2);
        building->child(0)->setCheckState(0, Qt::Unchecked);
        ctl<QCheckBox>(*picker, "Check8")->click();
        int units = 0;
        for (int i = 0; i < ctl<TickTree>(*picker, "TreeView1")->topLevelItemCount(); ++i)
            units += ctl<TickTree>(*picker, "TreeView1")->topLevelItem(i)->childCount();
        QCOMPARE(picker->tickedUnits().size(), units);
        building->setCheckState(0, Qt::Unchecked);
        building->child(1)->setCheckState(0, Qt::Checked);
        ctl<QCheckBox>(*picker, "Check8")->click();
        QVERIFY(picker->tickedUnits().isEmpty());
        QVERIFY(ctl<TickTree>(*picker, "TreeView1")->tickedKeys().isEmpty());

        // The grouping changes while the tree is open; its "全部" leaves the mark empty.
        ctl<QRadioButton>(w, "Option1_2")->click();
        ctl<QCheckBox>(w, "Check4")->click();
        picker->tickListBuilding(first, true);
        ctl<QCheckBox>(*picker, "Check8")->click();
        ctl<QCheckBox>(*picker, "Check8")->click();
        ctl<QPushButton>(w, "Command5")->click();
        QVERIFY(picker->tickedBuildings().isEmpty());
    }

    void numbersAreSavedAndRead()
    {
        const QString path = monthlyform::tableNumbersPath();
        QFile::remove(path);
        {
            frm综合月报表B w;
            ctl<QLineEdit>(w, "Text3_1")->setText(U("统9,9表"));
            ctl<QLineEdit>(w, "Text3_2")->setText(U("\"统8\""));
            conditionsPanel(w)->saveNumbersClicked();
        }
        frm综合月报表B again;
        QCOMPARE(ctl<QLineEdit>(again, "Text3_1")->text(), U("统9,9表"));
        QCOMPARE(ctl<QLineEdit>(again, "Text3_2")->text(), U("\"统8\""));
        QFile::remove(path);
    }

    void monthSheetNeedsAFileName()
    {
        MessageRecorder rec;
        frm综合月报表B w;
        w.show();
        ctl<QPushButton>(w, "Command13")->click();
        QVERIFY(monthSheetPanel(w)->isVisible());
        ctl<QPushButton>(w, "Command8")->click();
        QCOMPARE(rec.last(), U("请输入输出文件名"));
        QCOMPARE(rec.messages.last().title, Messages::programName());
        QCOMPARE(rec.messages.last().icon, MsgIcon::None);
        QVERIFY(monthSheetPanel(w)->isVisible());

        // Before any run: the heading block, no fee items, the legend under it.
        const QString typed = m_folder.filePath(QStringLiteral("first.xls"));
        ctl<QLineEdit>(w, "Text2")->setText(typed);
        ctl<QLineEdit>(w, "Text1")->setText(QStringLiteral("202403"));
        ctl<QPushButton>(w, "Command8")->click();
        QVERIFY(!monthSheetPanel(w)->isVisible());
        Worksheet ws;
        QVERIFY(readWorksheet(typed + QStringLiteral("x"), U("202403实收"), &ws));
        QCOMPARE(ws.text(2, 0), U("(收费类别：)"));
        QCOMPARE(ws.text(5, 1), U("门牌号"));
        QCOMPARE(ws.text(8, 0), monthlyform::reportB().legend);

        // A file that cannot be written: the message, the panel stays open.
        ctl<QPushButton>(w, "Command13")->click();
        ctl<QLineEdit>(w, "Text2")->setText(m_folder.filePath(QStringLiteral("no/such/folder/b.xlsx")));
        rec.clear();
        ctl<QPushButton>(w, "Command8")->click();
        QVERIFY(!rec.last().isEmpty());
        QVERIFY(monthSheetPanel(w)->isVisible());
    }

    void drillBeforeAnyRunDoesNothing()
    {
        frm综合月报表B w;
        w.show();
        w.drillClicked();
        QVERIFY(!drillPanel(w)->isVisible());
        w.reportCellClicked(1, 5);
        QVERIFY(!ctl<QToolButton>(w, "Command10")->isVisible());
    }

    // After a drill the status keeps the listing's text; the detail panel follows the
    // grid's left and width; a failed drill tells the database's words without an icon.
    void detailPanelStatusPlaceAndFailure()
    {
        MessageRecorder rec;
        frm综合月报表B w;
        w.resize(1200, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        tickOffice(w, 0);
        ctl<QRadioButton>(w, "Option1_0")->click();
        ctl<QCheckBox>(w, "Check6")->click();
        monthlyscreens::runToTotals(w, rec);
        if (QTest::currentTestFailed()) return;
        w.reportCellClicked(3, 5);
        w.drillClicked();
        QVERIFY(QTest::qWaitFor([&] { return !w.isRunning(); }, 20000));
        QVERIFY(drillPanel(w)->isVisible());
        QCOMPARE(ctl<QLabel>(w, "StatusBar1_8")->text(), U("正在列表从数据库获得的数据,稍等..."));
        Grid* list = ctl<Grid>(w, "MSFlexGrid2");
        QStringList heads;
        for (int c = 0; c < list->Cols(); ++c) heads << list->TextMatrix(0, c);
        QCOMPARE(heads.join(QLatin1Char('|')),
                 U("序 |地址/车位               |建筑面积|年月   |项目              |金额     |收款日期    |结账日期    |"
                   "调整日期    |补打日期    |退款日期    "));

        Grid* g = ctl<Grid>(w, "MSFlexGrid1");
        const auto overGrid = [&] { return drillPanel(w)->x() == g->mapTo(&w, QPoint(0, 0)).x() && drillPanel(w)->width() == g->width(); };
        QVERIFY(overGrid());
        w.leftToggleClicked(); // the left panel comes back and the grid narrows
        QVERIFY(overGrid());
        w.resize(1100, 760);
        QVERIFY(QTest::qWaitFor(overGrid, 2000));

        Db& db = Db::shared();
        db.execute(QStringLiteral("ALTER TABLE WYZQ RENAME TO WYZQ_暂存"));
        auto back = qScopeGuard([&] { db.execute(QStringLiteral("ALTER TABLE WYZQ_暂存 RENAME TO WYZQ")); });
        rec.clear();
        w.reportCellClicked(3, 5);
        w.drillClicked();
        QVERIFY(QTest::qWaitFor([&] { return !w.isRunning(); }, 20000));
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY(rec.last().contains(QStringLiteral("WYZQ")));
        QCOMPARE(rec.messages.last().icon, MsgIcon::None);
        QCOMPARE(rec.messages.last().title, Messages::appTitle());
    }

    // A run over the demo office's buildings; the drill button on the 18 columns of
    // data rows only; the detail panel over the grid; a second export of the month.
    void runDrillAndExport()
    {
        MessageRecorder rec;
        frm综合月报表B w;
        w.resize(1200, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        tickOffice(w, 0);
        ctl<QCheckBox>(w, "Check6")->click();
        ctl<QLineEdit>(w, "Text1")->setText(QDate::currentDate().toString(QStringLiteral("yyyyMM")));
        monthlyscreens::runToTotals(w, rec);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(w.lastRun().has_value());
        Grid* g = ctl<Grid>(w, "MSFlexGrid1");
        // The completed run flipped both panels and left its totals row current.
        QVERIFY(ctl<QFrame>(w, "Picture6")->isHidden());
        QVERIFY(conditionsPanel(w)->isVisible());
        QCOMPARE(g->Row(), g->Rows() - 1);

        for (int c = 0; c <= 28; ++c) {
            w.reportCellClicked(3, c);
            QCOMPARE(ctl<QToolButton>(w, "Command10")->isVisible(), monthlyform::reportB().isDrillColumn(c));
            if (ctl<QToolButton>(w, "Command10")->isVisible()) {
                // At the cell's top left corner, as tall as the cell.
                const QRect cell = g->visualItemRect(g->item(3, c));
                QCOMPARE(ctl<QToolButton>(w, "Command10")->pos(), g->viewport()->mapTo(&w, cell.topLeft()));
                QCOMPARE(ctl<QToolButton>(w, "Command10")->height(), cell.height());
            }
        }
        QCOMPARE(monthlyform::reportB().drillColumns.size(), 18);
        w.reportCellClicked(4, 2);
        QVERIFY(g->CellBackColor(3, 2) != QColor(192, 192, 255));
        QCOMPARE(g->CellBackColor(4, 2), QColor(192, 192, 255));
        QVERIFY(g->CellBackColor(4, 1) != QColor(192, 192, 255)); // the label column is never marked
        w.reportCellClicked(g->Rows() - 1, 2);
        QVERIFY(!ctl<QToolButton>(w, "Command10")->isVisible());

        // The drill of [2] of the first row: the panel over the grid, the totals row last.
        w.reportCellClicked(3, 2);
        w.drillClicked();
        QVERIFY(QTest::qWaitFor([&] { return !w.isRunning(); }, 20000));
        QVERIFY(drillPanel(w)->isVisible());
        QVERIFY(!feeItemFrame(w)->isEnabled());
        Grid* list = ctl<Grid>(w, "MSFlexGrid2");
        QCOMPARE(list->TextMatrix(0, 1).trimmed(), U("地址/车位"));
        QCOMPARE(list->TextMatrix(list->Rows() - 1, 1), U("合计"));
        QCOMPARE(report::shownNumber(list->TextMatrix(list->Rows() - 1, 5)), report::shownNumber(g->TextMatrix(3, 2)));
        if (list->Rows() > 3) {
            QCOMPARE(list->CellBackColor(2, 2), QColor(208, 218, 250));
            QVERIFY(list->CellBackColor(2, 1) != QColor(208, 218, 250));
            QVERIFY(list->CellBackColor(1, 2) != QColor(208, 218, 250));
        }
        // The list's export: every column ticked, the list's title and table name, the date.
        ctl<QPushButton>(w, "Command11")->click();
        frmToExcel* excel = frmToExcel::shared();
        QVERIFY(excel->isConfiguredFor(list));
        QCOMPARE(exportwindow::field(excel, 1)->text(), U("详细列表"));
        QCOMPARE(exportwindow::field(excel, 2)->text(), U(" 详细列表"));
        QCOMPARE(excel->Tag, U("统计日期：") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(exportwindow::columns(excel)->Cols(), 11);
        for (int c = 0; c < 11; ++c) QCOMPARE(exportwindow::columns(excel)->TextMatrix(1, c), U("√"));
        exportwindow::field(excel, 0)->setText(m_folder.filePath(QStringLiteral("detail.xlsx")));
        excel->exportClicked();
        QVERIFY2(QFile::exists(m_folder.filePath(QStringLiteral("detail.xlsx"))), qPrintable(rec.last()));
        excel->close();
        QCOMPARE(ctl<QPushButton>(w, "Command12")->text(), QStringLiteral("关闭"));
        ctl<QPushButton>(w, "Command12")->click();
        QVERIFY(!drillPanel(w)->isVisible());
        QVERIFY(!feeItemFrame(w)->isEnabled()); // until the left panel is toggled
        w.leftToggleClicked();
        QVERIFY(feeItemFrame(w)->isEnabled());

        // The month twice into one workbook, beside another month.
        const QString path = m_folder.filePath(QStringLiteral("run.xlsx"));
        ctl<QLineEdit>(w, "Text2")->setText(path);
        for (const char* month : {"202401", "", ""}) {
            if (*month)
                ctl<QLineEdit>(w, "Text1")->setText(QString::fromLatin1(month));
            else
                ctl<QLineEdit>(w, "Text1")->setText(w.lastRun()->month);
            ctl<QPushButton>(w, "Command13")->click();
            ctl<QPushButton>(w, "Command8")->click();
            QVERIFY2(!monthSheetPanel(w)->isVisible(), qPrintable(rec.last()));
        }
        QCOMPARE(worksheetNames(path), (QStringList{U("Sheet1"), U("202401实收"), w.lastRun()->month + U("实收")}));
        Worksheet ws;
        QVERIFY(readWorksheet(path, w.lastRun()->month + U("实收"), &ws));
        QCOMPARE(ws.text(8, 1), g->TextMatrix(3, 1));
        QCOMPARE(ws.text(8 + g->Rows() - 3, 0), monthlyform::reportB().legend);
    }
};

QTEST_MAIN(TestMonthlyScreen)
#include "tst_monthlyscreen.moc"
