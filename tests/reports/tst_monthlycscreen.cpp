#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QFontMetrics>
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
#include <QtTest>
#include <cmath>
#include <memory>

#include "common/db.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/reportframe.h"
#include "common/settings.h"
#include "common/spreadsheet.h"
#include "common/textcodec.h"
#include "reports/frm综合月报表C.h"
#include "reports/monthlychoices.h"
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

using monthlyscreens::tickEntryOf;
using namespace monthlyscreens::byname;

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Report C's screen on the demo: its opening state, the condition panels, the office
// handling and pickers, the numbers file, closing, the run, the drill button and panel
// with its export, and the month sheet.
class TestMonthlyCScreen : public QObject {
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
        QFile::remove(monthlyform::tableNumbersPath());
        frm综合月报表C w;
        QCOMPARE(w.objectName(), U("frm综合月报表C"));
        QCOMPARE(w.windowTitle(), U("综合月报表C(营改增)"));
        QCOMPARE(ctl<QLabel>(w, "Label1_0")->text(), U("综合月报表(营改增)"));
        monthlyscreens::checkOpening(w, 35);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(ctl<QListWidget>(w, "List1")->count() > 0);
        QVERIFY(ctl<TickTree>(w, "TreeView2")->topLevelItem(0)->font(0).bold());
        QCOMPARE(ctl<TickTree>(w, "TreeView2")->topLevelItem(0)->foreground(0).color(), QColor(0, 0, 255));
        QCOMPARE(ctl<Grid>(w, "MSFlexGrid1")->TextMatrix(1, 1), U("小区（项目）"));
        // The figure columns: "累计回收率率" in the window's font (微软雅黑, 9 point) and 90 twips.
        QFont yahei(U("微软雅黑"));
        yahei.setPointSizeF(9);
        QCOMPARE(w.font(), yahei);
        const double sample = QFontMetrics(yahei).horizontalAdvance(U("累计回收率率")) * double(Grid::kTwipsPerPixel);
        QCOMPARE(ctl<Grid>(w, "MSFlexGrid1")->ColWidth(2), int(std::lround(sample)) + 90);
        QVERIFY(ctl<QFrame>(w, "Picture6")->isHidden());
        QVERIFY(conditionsPanel(w)->isHidden());
        QVERIFY(drillPanel(w)->isHidden());
    }

    // A fee item without a category stands under a node of its own, and the status
    // bar names it.
    void itemWithoutCategoryIsListedAndNamed()
    {
        Db& db = Db::shared();
        db.exec(QStringLiteral("INSERT INTO SetupSFXM (DH, XM) VALUES ('Z9', ?)"), {U("无类别项目")});
        frm综合月报表C w;
        QTreeWidgetItem* item = ctl<TickTree>(w, "TreeView2")->node(QStringLiteral("XZ9"));
        QVERIFY(item);
        QCOMPARE(item->parent()->text(0), U("（无类别）"));
        QCOMPARE(ctl<QLabel>(w, "StatusBar1_8")->text(), U("收费项目没有收费类别: Z9"));
        db.exec(QStringLiteral("DELETE FROM SetupSFXM WHERE DH = 'Z9'"));
    }

    // One panel open at a time; a resize closes both and shows the opening chevrons.
    void panelsOpenOneAtATime()
    {
        frm综合月报表C w;
        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int barTop = ctl<QFrame>(w, "Picture4")->y();
        w.leftChevronClicked(0);
        QVERIFY(ctl<QFrame>(w, "Picture6")->isVisible());
        QCOMPARE(ctl<QFrame>(w, "Picture3")->x(), ctl<QFrame>(w, "Picture6")->x() + ctl<QFrame>(w, "Picture6")->width());
        QVERIFY(ctl<QToolButton>(w, "Image1_1")->isVisible());
        w.bottomChevronClicked(0);
        QVERIFY(conditionsPanel(w)->isVisible());
        QVERIFY(ctl<QFrame>(w, "Picture6")->isHidden());
        QCOMPARE(ctl<QFrame>(w, "Picture3")->x(), 1);
        QCOMPARE(ctl<QFrame>(w, "Picture4")->y(), conditionsPanel(w)->y() - ctl<QFrame>(w, "Picture4")->height());
        QCOMPARE(conditionsPanel(w)->x() + conditionsPanel(w)->width(), w.width() - 2); // to the window's right edge
        w.leftChevronClicked(0);
        QVERIFY(conditionsPanel(w)->isHidden());
        QCOMPARE(ctl<QFrame>(w, "Picture4")->y(), barTop);
        w.resize(1100, 720);
        QVERIFY(ctl<QFrame>(w, "Picture6")->isHidden());
        QVERIFY(conditionsPanel(w)->isHidden());
        QVERIFY(ctl<QToolButton>(w, "Image1_0")->isVisible());
        QVERIFY(ctl<QToolButton>(w, "Image2_0")->isVisible());
        // The grid reaches from the strip to the bar.
        QCOMPARE(ctl<Grid>(w, "MSFlexGrid1")->y() + ctl<Grid>(w, "MSFlexGrid1")->height(), ctl<QFrame>(w, "Picture4")->y() - 6);
    }

    // The office ticks choose and enable the groupings; ticks set in code run their
    // handlers as clicks do.
    void officeHandling()
    {
        frm综合月报表C w;
        ctl<QRadioButton>(w, "Option3_1")->click(); // parking fees: their frame enabled
        tickEntryOf(ctl<QListWidget>(w, "Combo1"), 0);
        QVERIFY(ctl<QPushButton>(w, "Command1")->isEnabled());
        QVERIFY(ctl<QRadioButton>(w, "Option1_3")->isEnabled());
        QVERIFY(ctl<QListWidget>(w, "List2")->count() > 0); // every building of the office
        if (ctl<QListWidget>(w, "Combo1")->count() >= 2) {
            tickEntryOf(ctl<QListWidget>(w, "Combo1"), 1);
            QVERIFY(ctl<QRadioButton>(w, "Option1_0")->isChecked());
            QVERIFY(ctl<QRadioButton>(w, "Option4_0")->isChecked());
            QVERIFY(!ctl<QRadioButton>(w, "Option1_2")->isEnabled());
            QVERIFY(!ctl<QRadioButton>(w, "Option4_2")->isEnabled());
            QCOMPARE(ctl<QListWidget>(w, "List2")->count(), 0);
            tickEntryOf(ctl<QListWidget>(w, "Combo1"), 1, false);
        }
        ctl<QRadioButton>(w, "Option4_2")->click();
        tickEntryOf(ctl<QListWidget>(w, "Combo1"), 0, false);
        QVERIFY(!ctl<QPushButton>(w, "Command1")->isEnabled());
        QVERIFY(ctl<QRadioButton>(w, "Option4_2")->isEnabled());
        QVERIFY(!ctl<QRadioButton>(w, "Option4_2")->isChecked());
        // "全部" forces the office grouping and hides the picker.
        ctl<QCheckBox>(w, "Check3")->click();
        QVERIFY(ctl<QRadioButton>(w, "Option1_0")->isChecked());
        QVERIFY(ctl<QPushButton>(w, "Command1")->isEnabled());
        QVERIFY(placePicker(w)->isHidden());
        ctl<QCheckBox>(w, "Check3")->click();
        QVERIFY(!ctl<QPushButton>(w, "Command1")->isEnabled());
        // The fee tree: a category ticks its items; "全部" ticks every node.
        QTreeWidgetItem* category = ctl<TickTree>(w, "TreeView2")->topLevelItem(0);
        category->setCheckState(0, Qt::Checked);
        QCOMPARE(category->child(0)->checkState(0), Qt::Checked);
        category->child(0)->setCheckState(0, Qt::Unchecked);
        QCOMPARE(category->checkState(0), Qt::Checked);
        ctl<QCheckBox>(w, "Check7")->click();
        QCOMPARE(w.choices().natures.size(), ctl<QListWidget>(w, "List1")->count());
    }

    // A building's units in the order 2, 10, 1A; "全部" of the unit tree loads the units
    // not yet loaded; reopening in the building grouping without a mark drops the ticks,
    // a click on the nature list keeps them.
    void pickers()
    {
        Db& db = Db::shared();
        const QString office = [] {
            frm综合月报表C probe;
            return ctl<QListWidget>(probe, "Combo1")->item(0)->data(Qt::UserRole).toString();
        }();
        const qint64 building =
            db.insert(QStringLiteral("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES (?, 'ZZ', '幢')"), {office}, QStringLiteral("L_ID"));
        for (const char* room : {"10", "2", "1A"})
            db.exec(QStringLiteral("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)"), {building, QString::fromLatin1(room)});
        QStringList rooms;
        for (const monthlyform::PlaceChoice& u : monthlyform::buildingUnits(db, building))
            rooms << u.text;
        QCOMPARE(rooms, (QStringList{QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("1A")}));

        frm综合月报表C w;
        w.resize(1000, 700);
        w.show();
        tickEntryOf(ctl<QListWidget>(w, "Combo1"), 0);
        QVERIFY(placePicker(w)->allBuildings().contains(building));
        w.bottomChevronClicked(0);
        ctl<QRadioButton>(w, "Option1_3")->click();
        ctl<QPushButton>(w, "Command5")->click();
        QVERIFY(placePicker(w)->isVisible());
        QVERIFY(w.rect().contains(placePicker(w)->geometry()));
        QCOMPARE(placePicker(w)->unitCount(building), 0);
        ctl<QCheckBox>(w, "Check8")->click();
        QCOMPARE(placePicker(w)->unitCount(building), 3);
        QVERIFY(placePicker(w)->tickedUnits().size() >= 3);
        ctl<QCheckBox>(w, "Check8")->click();
        QVERIFY(placePicker(w)->tickedUnits().isEmpty());
        ctl<QPushButton>(w, "Command6_0")->click();

        ctl<QRadioButton>(w, "Option1_2")->click();
        ctl<QCheckBox>(w, "Check4")->click();
        ctl<QPushButton>(w, "Command5")->click();
        placePicker(w)->tickListBuilding(building, true);
        ctl<QPushButton>(w, "Command6_1")->click(); // "取消" keeps the ticks
        QCOMPARE(w.choices().places, QList<qint64>{building});
        ctl<QPushButton>(w, "Command5")->click();
        QVERIFY(placePicker(w)->tickedBuildings().isEmpty());
        placePicker(w)->tickListBuilding(building, true);
        ctl<QListWidget>(w, "List1")->itemClicked(ctl<QListWidget>(w, "List1")->item(0));
        ctl<QPushButton>(w, "Command5")->click();
        QCOMPARE(placePicker(w)->tickedBuildings(), QList<qint64>{building});
        // Closing the bottom panel leaves the picker open; opening the left panel closes it.
        w.bottomChevronClicked(1);
        QVERIFY(conditionsPanel(w)->isHidden());
        QVERIFY(placePicker(w)->isVisible());
        w.leftChevronClicked(0);
        QVERIFY(placePicker(w)->isHidden());
        w.leftChevronClicked(1);
        w.bottomChevronClicked(0);
        ctl<QPushButton>(w, "Command5")->click();
        QVERIFY(placePicker(w)->isVisible());
        // A resize closes the picker with the panels.
        w.resize(1010, 700);
        QVERIFY(placePicker(w)->isHidden());
    }

    // A click on the office list runs its handling even when no tick changes: with one
    // office ticked the buildings are listed again and their ticks are gone.
    void anOfficeClickListsTheBuildingsAgain()
    {
        frm综合月报表C w;
        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.leftChevronClicked(0);
        QListWidget* offices = ctl<QListWidget>(w, "Combo1");
        tickEntryOf(offices, 0);
        const qint64 building = placePicker(w)->allBuildings().value(0);
        QVERIFY(building > 0);
        placePicker(w)->tickListBuilding(building, true);
        QCOMPARE(placePicker(w)->tickedBuildings(), QList<qint64>{building});
        // On the entry's text, not its tick box.
        const QRect entry = offices->visualItemRect(offices->item(0));
        QTest::mouseClick(offices->viewport(), Qt::LeftButton, {}, QPoint(entry.right() - 4, entry.center().y()));
        QCOMPARE(offices->item(0)->checkState(), Qt::Checked);
        QVERIFY(placePicker(w)->allBuildings().contains(building));
        QVERIFY(placePicker(w)->tickedBuildings().isEmpty());
    }

    // What cannot be read is told with the error number and the handler's name, without
    // an icon: the lists at opening ("Form_Load", the rest of the opening goes on), an
    // office's buildings ("Combo1_Click": its lists stay empty and the run disabled) and a
    // building's units ("Form_Load").
    void unreadableListsAreToldByTheHandlersName_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("handler");
        QTest::newRow("opening") << U("FWXZK") << U("Form_Load");
        QTest::newRow("buildings") << U("楼表") << U("Combo1_Click");
        QTest::newRow("units") << U("室表") << U("Form_Load");
    }
    void unreadableListsAreToldByTheHandlersName()
    {
        QFETCH(QString, table);
        QFETCH(QString, handler);
        MessageRecorder rec;
        Db& db = Db::shared();
        auto hide = [&] { db.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %1_暂存").arg(table)); };
        auto back = qScopeGuard([&] {
            if (db.tableExists(table + U("_暂存"))) db.execute(QStringLiteral("ALTER TABLE %1_暂存 RENAME TO %1").arg(table));
        });
        if (table == U("FWXZK")) hide();
        frm综合月报表C w;
        if (table == U("FWXZK")) {
            QCOMPARE(ctl<Grid>(w, "MSFlexGrid1")->Cols(), 35);
            QCOMPARE(ctl<QLineEdit>(w, "Text1")->text(), QDate::currentDate().toString(QStringLiteral("yyyyMM")));
        } else if (table == U("楼表")) {
            hide();
            tickEntryOf(ctl<QListWidget>(w, "Combo1"), 0);
            QVERIFY(!ctl<QPushButton>(w, "Command1")->isEnabled());
            QCOMPARE(ctl<QListWidget>(w, "List2")->count(), 0);
            QCOMPARE(ctl<TickTree>(w, "TreeView1")->topLevelItemCount(), 0);
        } else {
            tickEntryOf(ctl<QListWidget>(w, "Combo1"), 0);
            ctl<QRadioButton>(w, "Option1_3")->click();
            hide();
            placePicker(w)->tickTreeBuilding(placePicker(w)->allBuildings().first(), true);
            QVERIFY(placePicker(w)->tickedUnits().isEmpty());
        }
        QCOMPARE(rec.messages.size(), 1);
        const MessageRequest& m = rec.messages.first();
        QVERIFY2(m.text.endsWith(QLatin1Char(' ') + handler), qPrintable(m.text));
        bool numbered = false;
        m.text.section(QLatin1Char(' '), 0, 0).toInt(&numbered);
        QVERIFY2(numbered, qPrintable(m.text));
        QCOMPARE(m.icon, MsgIcon::None);
    }

    // "全部" of the unit tree is no check of the user's: after it, the next change of
    // grouping still leaves the building ticks to be dropped at the picker's openings.
    void tickAllOfTheUnitTreeKeepsNoBuildingTicks()
    {
        frm综合月报表C w;
        w.resize(1000, 700);
        w.show();
        tickEntryOf(ctl<QListWidget>(w, "Combo1"), 0);
        w.bottomChevronClicked(0);
        ctl<QRadioButton>(w, "Option1_3")->click();
        ctl<QPushButton>(w, "Command5")->click();
        ctl<QCheckBox>(w, "Check8")->click();
        QVERIFY(!placePicker(w)->tickedUnits().isEmpty());
        ctl<QPushButton>(w, "Command6_0")->click();
        // The building grouping: reopening unticks "全部" and the unit tree with it.
        ctl<QRadioButton>(w, "Option1_2")->click();
        ctl<QCheckBox>(w, "Check4")->click();
        ctl<QPushButton>(w, "Command5")->click();
        QVERIFY(placePicker(w)->tickedUnits().isEmpty());
        const qint64 building = placePicker(w)->allBuildings().value(0);
        placePicker(w)->tickListBuilding(building, true);
        ctl<QPushButton>(w, "Command6_0")->click();
        ctl<QPushButton>(w, "Command5")->click();
        QVERIFY(placePicker(w)->tickedBuildings().isEmpty());
    }

    // The month sheet names the fee items a run gathered, even when a later check
    // refused the run: the items are taken once the offices are.
    void refusedRunNamesItsItemsInTheSheet()
    {
        MessageRecorder rec;
        frm综合月报表C w;
        tickEntryOf(ctl<QListWidget>(w, "Combo1"), 0);
        QTreeWidgetItem* category = ctl<TickTree>(w, "TreeView2")->topLevelItem(0);
        category->setCheckState(0, Qt::Checked);
        QStringList codes, names;
        feeItemFrame(w)->tickedItems(codes, names);
        QVERIFY(!names.isEmpty());
        ctl<QLineEdit>(w, "Text1")->setText(QStringLiteral("202413"));
        w.runClicked();
        QCOMPARE(rec.last(), U("请确定房屋性质目"));
        const QString path = m_folder.filePath(QStringLiteral("refused.xlsx"));
        ctl<QLineEdit>(w, "Text2")->setText(path);
        ctl<QPushButton>(w, "Command13")->click();
        ctl<QPushButton>(w, "Command8")->click();
        Worksheet ws;
        QVERIFY2(readWorksheet(path, U("202413实收"), &ws), qPrintable(rec.last()));
        QCOMPARE(ws.text(2, 0), U("(收费类别：") + names.join(U("、")) + U(")"));
    }

    // Numbers holding a comma, quotes and blanks at either end come back as saved; a file
    // of one line changes only the first.
    void numbersFile()
    {
        const QString path = monthlyform::tableNumbersPath();
        {
            frm综合月报表C w;
            ctl<QLineEdit>(w, "Text3_1")->setText(U(" 统9,9表 "));
            ctl<QLineEdit>(w, "Text3_2")->setText(U("\"统8\""));
            conditionsPanel(w)->saveNumbersClicked();
        }
        {
            frm综合月报表C again;
            QCOMPARE(ctl<QLineEdit>(again, "Text3_1")->text(), U(" 统9,9表 "));
            QCOMPARE(ctl<QLineEdit>(again, "Text3_2")->text(), U("\"统8\""));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(encodeAnsiText(U("统7表\r\n")));
        f.close();
        frm综合月报表C one;
        QCOMPARE(ctl<QLineEdit>(one, "Text3_1")->text(), U("统7表"));
        QCOMPARE(ctl<QLineEdit>(one, "Text3_2")->text(), U("统01-2表"));
        QFile::remove(path);
    }

    // Closing drops nothing: tables of these names belong to other programs.
    void closingLeavesOtherTables()
    {
        Db& db = Db::shared();
        db.exec(QStringLiteral("CREATE TABLE Danju (ID INTEGER)"));
        db.exec(QStringLiteral("CREATE TABLE QCB (ID INTEGER)"));
        {
            auto* w = new frm综合月报表C;
            w->show();
            ctl<QPushButton>(*w, "Command4")->click();
            QTest::qWait(10);
            delete w;
        }
        QVERIFY(db.tableExists(QStringLiteral("Danju")));
        QVERIFY(db.tableExists(QStringLiteral("QCB")));
        db.exec(QStringLiteral("DROP TABLE Danju"));
        db.exec(QStringLiteral("DROP TABLE QCB"));
    }

    void runRefusalsAndDrillBeforeAnyRun()
    {
        MessageRecorder rec;
        frm综合月报表C w;
        w.show();
        w.drillClicked();
        QVERIFY(!drillPanel(w)->isVisible());
        w.reportCellClicked(1, 5);
        QVERIFY(!ctl<QToolButton>(w, "Command10")->isVisible());
        tickEntryOf(ctl<QListWidget>(w, "Combo1"), 0);
        w.runClicked();
        QCOMPARE(rec.last(), U("请确定收费项目"));
        QCOMPARE(rec.messages.last().title, U("系统提示"));
        ctl<QCheckBox>(w, "Check6")->click();
        w.runClicked();
        QCOMPARE(rec.last(), U("请确定房屋性质目"));
        QCOMPARE(rec.messages.last().icon, MsgIcon::Information);
        // The month is refused with the exclamation mark.
        ctl<QCheckBox>(w, "Check7")->click();
        ctl<QLineEdit>(w, "Text1")->setText(QStringLiteral("202413"));
        w.runClicked();
        QCOMPARE(rec.last(), U("统计年月非法！"));
        QCOMPARE(rec.messages.last().title, U("系统提示"));
        QCOMPARE(rec.messages.last().icon, MsgIcon::Warning);
        QVERIFY(!w.isRunning());
    }

    // A run the database fails shows the failure's description alone, without an icon,
    // and leaves no half-computed rows.
    void failedRunIsToldWithoutAnIcon()
    {
        MessageRecorder rec;
        frm综合月报表C w;
        tickEntryOf(ctl<QListWidget>(w, "Combo1"), 0);
        ctl<QCheckBox>(w, "Check6")->click();
        ctl<QCheckBox>(w, "Check7")->click();
        Db& db = Db::shared();
        db.execute(QStringLiteral("ALTER TABLE WYZQ RENAME TO WYZQ_暂存"));
        auto back = qScopeGuard([&] { db.execute(QStringLiteral("ALTER TABLE WYZQ_暂存 RENAME TO WYZQ")); });
        QVERIFY(monthlyscreens::runAndWait(w));
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY(!rec.last().isEmpty());
        QCOMPARE(rec.messages.last().title, Messages::appTitle());
        QCOMPARE(rec.messages.last().icon, MsgIcon::None);
        QCOMPARE(ctl<Grid>(w, "MSFlexGrid1")->Rows(), 3);
        QVERIFY(!w.lastRun().has_value());
    }

    // A run over the demo office's buildings; the drill button on the 17 drill columns of
    // data rows only, with the column in its tag; the detail panel over the grid and its
    // export; the month sheet twice into one workbook.
    void runDrillAndExport()
    {
        MessageRecorder rec;
        frm综合月报表C w;
        w.resize(1200, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        tickEntryOf(ctl<QListWidget>(w, "Combo1"), 0);
        ctl<QCheckBox>(w, "Check6")->click();
        ctl<QCheckBox>(w, "Check7")->click();
        monthlyscreens::runToTotals(w, rec);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(w.lastRun().has_value());
        Grid* g = ctl<Grid>(w, "MSFlexGrid1");
        QCOMPARE(g->TextMatrix(1, 1), U("门牌号"));

        for (int c = 0; c <= 34; ++c) {
            w.reportCellClicked(3, c);
            QCOMPARE(ctl<QToolButton>(w, "Command10")->isVisible(), monthlyform::reportC().isDrillColumn(c));
        }
        QCOMPARE(monthlyform::reportC().drillColumns.size(), 17);
        w.reportCellClicked(3, 12);
        QVERIFY(!ctl<QToolButton>(w, "Command10")->isVisible());
        QCOMPARE(g->CellBackColor(3, 12), QColor(192, 192, 255));
        w.reportCellClicked(3, 13);
        QVERIFY(ctl<QToolButton>(w, "Command10")->isVisible());
        QCOMPARE(w.drillTag(), QStringLiteral("13"));
        const QRect cell = g->visualItemRect(g->item(3, 13));
        QCOMPARE(ctl<QToolButton>(w, "Command10")->pos(), g->viewport()->mapTo(&w, cell.topLeft()));
        QCOMPARE(ctl<QToolButton>(w, "Command10")->height(), cell.height());
        // A size change leaves the button over its cell.
        w.resize(1210, 800);
        QVERIFY(ctl<QToolButton>(w, "Command10")->isVisible());
        QCOMPARE(ctl<QToolButton>(w, "Command10")->pos(), g->viewport()->mapTo(&w, cell.topLeft()));
        w.reportCellClicked(g->Rows() - 1, 2);
        QVERIFY(!ctl<QToolButton>(w, "Command10")->isVisible());
        QCOMPARE(g->CellBackColor(3, 2), QColor(192, 192, 255)); // the mark stays

        // The drill of [28] of the first row: the panel over the grid, the totals row last.
        w.reportCellClicked(3, 28);
        w.drillClicked();
        QVERIFY(QTest::qWaitFor([&] { return !w.isRunning(); }, 20000));
        QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.last()));
        QVERIFY(drillPanel(w)->isVisible());
        QCOMPARE(drillPanel(w)->geometry(),
                 QRect(g->x(), ctl<QLabel>(w, "Label1_0")->y(), g->width(), g->height() + ctl<QFrame>(w, "Picture4")->height()));
        QVERIFY(!feeItemFrame(w)->isEnabled());
        QVERIFY(!natureFrame(w)->isEnabled());
        QVERIFY(!conditionsPanel(w)->isEnabled());
        Grid* list = ctl<Grid>(w, "MSFlexGrid2");
        QCOMPARE(list->Cols(), 10);
        QCOMPARE(list->TextMatrix(0, 0), U("序     "));
        QCOMPARE(list->TextMatrix(0, 1), U("地址/车位               "));
        QCOMPARE(list->TextMatrix(0, 3), U("项目                         "));
        QCOMPARE(list->TextMatrix(list->Rows() - 1, 3), U("合计"));
        // The status keeps the listing's last text.
        QCOMPARE(ctl<QLabel>(w, "StatusBar1_8")->text(), U("正在列表从数据库获得的数据,稍等..."));
        // The panel's title in its middle.
        const QLabel* title = drillPanel(w)->titleLabel();
        const int middle = title->mapTo(drillPanel(w), title->rect().center()).x();
        QVERIFY2(qAbs(middle - drillPanel(w)->width() / 2) <= 4, qPrintable(QString::number(middle - drillPanel(w)->width() / 2)));

        // The list's export: every column ticked, "详细信息" in the data folder, not modal.
        ctl<QPushButton>(w, "Command11")->click();
        frmToExcel* excel = frmToExcel::shared();
        QVERIFY(excel->isConfiguredFor(list));
        QCOMPARE(exportwindow::field(excel, 0)->text(), AppSettings::dataFile(U("详细信息.xlsx")));
        QCOMPARE(exportwindow::field(excel, 1)->text(), U("详细信息"));
        QCOMPARE(exportwindow::field(excel, 2)->text(), U("详细信息"));
        QCOMPARE(excel->Tag, U("统计日期：") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        for (int c = 0; c < 10; ++c) QCOMPARE(exportwindow::columns(excel)->TextMatrix(1, c), U("√"));
        exportwindow::field(excel, 0)->setText(m_folder.filePath(QStringLiteral("detail.xlsx")));
        excel->exportClicked();
        QVERIFY2(QFile::exists(m_folder.filePath(QStringLiteral("detail.xlsx"))), qPrintable(rec.last()));
        excel->close();
        QCOMPARE(ctl<QPushButton>(w, "Command12")->text(), QStringLiteral("关闭"));
        ctl<QPushButton>(w, "Command12")->click();
        QVERIFY(!drillPanel(w)->isVisible());
        QVERIFY(feeItemFrame(w)->isEnabled());
        QVERIFY(conditionsPanel(w)->isEnabled());

        // The month sheet: a name is needed; the month twice into one workbook beside another.
        ctl<QPushButton>(w, "Command13")->click();
        QVERIFY(monthSheetPanel(w)->isVisible());
        rec.clear();
        ctl<QPushButton>(w, "Command8")->click();
        QCOMPARE(rec.last(), U("请输入输出文件名"));
        QCOMPARE(rec.messages.last().title, U("系统提示"));
        QCOMPARE(rec.messages.last().icon, MsgIcon::Information);
        const QString path = m_folder.filePath(QStringLiteral("run.xlsx"));
        ctl<QLineEdit>(w, "Text2")->setText(path);
        const QString month = w.lastRun()->month;
        for (const QString& m : {QStringLiteral("202401"), month, month}) {
            ctl<QLineEdit>(w, "Text1")->setText(m);
            ctl<QPushButton>(w, "Command13")->click();
            ctl<QPushButton>(w, "Command8")->click();
            QVERIFY2(!monthSheetPanel(w)->isVisible(), qPrintable(rec.last()));
        }
        QCOMPARE(worksheetNames(path), (QStringList{U("Sheet1"), U("202401实收"), month + U("实收")}));
        Worksheet ws;
        QVERIFY(readWorksheet(path, month + U("实收"), &ws));
        QCOMPARE(ws.text(1, 0), U("综合月报表(营改增)"));
        QCOMPARE(ws.text(8, 1), g->TextMatrix(3, 1));
        QCOMPARE(ws.text(8 + g->Rows() - 3, 0), monthlyform::reportC().legend);

        // A workbook that cannot be read back: the message, the file as it was, the panel open.
        const QString broken = m_folder.filePath(QStringLiteral("broken.xlsx"));
        QFile bad(broken);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a workbook");
        bad.close();
        const QByteArray before = bytesOf(broken);
        ctl<QLineEdit>(w, "Text2")->setText(broken);
        ctl<QPushButton>(w, "Command13")->click();
        rec.clear();
        ctl<QPushButton>(w, "Command8")->click();
        QVERIFY(!rec.last().isEmpty());
        QVERIFY(monthSheetPanel(w)->isVisible());
        QCOMPARE(bytesOf(broken), before);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

QTEST_MAIN(TestMonthlyCScreen)
#include "tst_monthlycscreen.moc"
