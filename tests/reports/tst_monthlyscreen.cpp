#include <QCheckBox>
#include <QFile>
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
#include "support/monthlyscreens.h"
#include "support/testdb.h"

namespace {

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

using monthlyscreens::tickOffice;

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
        QCOMPARE(w.MSFlexGrid1->TextMatrix(1, 1), U("管理项目"));
        QCOMPARE(w.StatusBar1[0]->text(), U("操作员"));
    }

    // Ticks set in code run their handlers as clicks do.
    void officeTicksSetTheGroupings()
    {
        frm综合月报表B w;
        tickOffice(w, 0);
        QVERIFY(w.Command1->isEnabled());
        QVERIFY(w.Option1[3]->isEnabled());
        QVERIFY(w.Frame2->List2->count() > 0); // the office's buildings
        if (w.Combo1->count() >= 2) {
            tickOffice(w, 1);
            QVERIFY(w.Option1[0]->isChecked());
            QVERIFY(!w.Option1[2]->isEnabled());
            QVERIFY(!w.Check4->isEnabled());
            QVERIFY(!w.Picture2->isHidden());
            QCOMPARE(w.Frame2->List2->count(), 0);
            tickOffice(w, 1, false);
        }
        tickOffice(w, 0, false);
        QVERIFY(!w.Command1->isEnabled());
        // "全部" forces the office grouping, even with one office.
        w.Check3->click();
        QVERIFY(w.Option1[0]->isChecked());
        QVERIFY(!w.Option1[1]->isEnabled());
        QVERIFY(w.Command1->isEnabled());
        w.Check3->click();
        QVERIFY(!w.Command1->isEnabled());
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
        QSqlQuery q = Db::shared().exec(QStringLiteral("SELECT L_ID FROM 楼表 WHERE 管理处 = ?"), {w.Combo1->item(0)->text().section(QLatin1Char(' '), 0, 0)});
        while (q.next())
            expected << q.value(0).toLongLong();
        QVERIFY(!expected.isEmpty());
        QList<qint64> offered = w.Frame2->allBuildings();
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
            w.Option1[3]->click();
        }
        Db& db = Db::shared();
        db.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %1_暂存").arg(table));
        auto back = qScopeGuard([&] { db.execute(QStringLiteral("ALTER TABLE %1_暂存 RENAME TO %1").arg(table)); });
        if (units) {
            w.Frame2->tickTreeBuilding(w.Frame2->allBuildings().first(), true);
            QVERIFY(w.Frame2->tickedUnits().isEmpty());
        } else {
            tickOffice(w, 0);
            QVERIFY(!w.Command1->isEnabled());
            QCOMPARE(w.Frame2->List2->count(), 0);
        }
        QCOMPARE(rec.messages.size(), 1);
        const MessageRequest& m = rec.messages.first();
        QVERIFY2(m.text.endsWith(QLatin1Char(' ') + handler), qPrintable(m.text));
        bool numbered = false;
        m.text.section(QLatin1Char(' '), 0, 0).toInt(&numbered);
        QVERIFY(numbered);
        QCOMPARE(m.icon, MsgIcon::None);
    }

    // Choosing another parking grouping disables the garage button and leaves the list
    // and the button's caption as they are.
    void garageListStaysAsItWas()
    {
        frm综合月报表B w;
        tickOffice(w, 0);
        w.Option3[1]->click();
        w.Option4[2]->click();
        QVERIFY(w.Command9->isEnabled());
        QVERIFY(w.List3->count() > 0);
        w.Command9->click();
        QVERIFY(!w.List3->isHidden());
        QCOMPARE(w.Command9->text(), U("选择确定"));
        w.Option4[0]->click();
        QVERIFY(!w.Command9->isEnabled());
        QVERIFY(!w.List3->isHidden());
        QCOMPARE(w.Command9->text(), U("选择确定"));
    }

    void pickerTicksBuildingsAndUnits()
    {
        frm综合月报表B w;
        w.show();
        tickOffice(w, 0);
        QVERIFY(w.Frame2->List2->count() > 0);
        const qint64 first = w.Frame2->allBuildings().first();
        // Unit mode: ticking a building loads and ticks its units.
        w.Option1[3]->click();
        QVERIFY(w.Command5->isEnabled());
        w.Command5->click();
        QVERIFY(w.Frame2->isVisible());
        QCOMPARE(w.Frame2->unitCount(first), 0);
        w.Frame2->tickTreeBuilding(first, true);
        QVERIFY(w.Frame2->unitCount(first) > 0);
        QCOMPARE(w.Frame2->tickedUnits().size(), w.Frame2->unitCount(first));
        QCOMPARE(w.choices().places, w.Frame2->tickedUnits());
        w.Frame2->tickTreeBuilding(first, false);
        QVERIFY(w.Frame2->tickedUnits().isEmpty());
        w.Frame2->Command6[1]->click();
        QVERIFY(!w.Frame2->isVisible());

        // Building mode: reopening without a unit tick since the grouping changed drops the ticks.
        w.Option1[2]->click();
        w.Check4->click();
        QVERIFY(w.Command5->isEnabled());
        w.Command5->click();
        w.Frame2->tickListBuilding(first, true);
        w.Frame2->Command6[1]->click(); // "取消" keeps the ticks
        QCOMPARE(w.choices().places, QList<qint64>{first});
        w.Command5->click();
        QVERIFY(w.Frame2->tickedBuildings().isEmpty());
        // After a unit-tree tick the building ticks stay.
        w.Frame2->tickListBuilding(first, true);
        w.Frame2->tickTreeUnit(-1, true); // no such unit: nothing
        w.Frame2->tickTreeBuilding(first, true);
        w.Command5->click();
        QCOMPARE(w.Frame2->tickedBuildings(), QList<qint64>{first});
        // Without "有选择统计" every listed building counts.
        w.Check4->click();
        QCOMPARE(w.choices().places, w.Frame2->allBuildings());
    }

    void numbersAreSavedAndRead()
    {
        const QString path = monthlyform::tableNumbersPath();
        QFile::remove(path);
        {
            frm综合月报表B w;
            w.Frame10->receivables->setText(U("统9,9表"));
            w.Frame10->collections->setText(U("\"统8\""));
            w.Command2_Click();
        }
        frm综合月报表B again;
        QCOMPARE(again.Frame10->receivables->text(), U("统9,9表"));
        QCOMPARE(again.Frame10->collections->text(), U("\"统8\""));
        QFile::remove(path);
    }

    void monthSheetNeedsAFileName()
    {
        MessageRecorder rec;
        frm综合月报表B w;
        w.show();
        w.Command13->click();
        QVERIFY(w.Frame3->isVisible());
        w.Frame3->Command8->click();
        QCOMPARE(rec.last(), U("请输入输出文件名"));
        QCOMPARE(rec.messages.last().title, Messages::programName());
        QCOMPARE(rec.messages.last().icon, MsgIcon::None);
        QVERIFY(w.Frame3->isVisible());

        // Before any run: the heading block, no fee items, the legend under it.
        const QString typed = m_folder.filePath(QStringLiteral("first.xls"));
        w.Frame3->Text2->setText(typed);
        w.Text1->setText(QStringLiteral("202403"));
        w.Frame3->Command8->click();
        QVERIFY(!w.Frame3->isVisible());
        Worksheet ws;
        QVERIFY(readWorksheet(typed + QStringLiteral("x"), U("202403实收"), &ws));
        QCOMPARE(ws.text(2, 0), U("(收费类别：)"));
        QCOMPARE(ws.text(5, 1), U("门牌号"));
        QCOMPARE(ws.text(8, 0), monthlyform::reportB().legend);

        // A file that cannot be written: the message, the panel stays open.
        w.Command13->click();
        w.Frame3->Text2->setText(m_folder.filePath(QStringLiteral("no/such/folder/b.xlsx")));
        rec.clear();
        w.Frame3->Command8->click();
        QVERIFY(!rec.last().isEmpty());
        QVERIFY(w.Frame3->isVisible());
    }

    void drillBeforeAnyRunDoesNothing()
    {
        frm综合月报表B w;
        w.show();
        w.Command10_Click();
        QVERIFY(!w.Picture1->isVisible());
        w.MSFlexGrid1_Click(1, 5);
        QVERIFY(!w.Command10->isVisible());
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
        w.Check6->click();
        w.Text1->setText(QDate::currentDate().toString(QStringLiteral("yyyyMM")));
        monthlyscreens::runToTotals(w, rec);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(w.lastRun().has_value());
        Grid* g = w.MSFlexGrid1;
        // The completed run flipped both panels.
        QVERIFY(w.Picture6->isHidden());
        QVERIFY(w.Frame7->isVisible());

        for (int c = 0; c <= 28; ++c) {
            w.MSFlexGrid1_Click(3, c);
            QCOMPARE(w.Command10->isVisible(), monthlyform::reportB().isDrillColumn(c));
            if (w.Command10->isVisible()) {
                // At the cell's top left corner, as tall as the cell.
                const QRect cell = g->visualItemRect(g->item(3, c));
                QCOMPARE(w.Command10->pos(), g->viewport()->mapTo(&w, cell.topLeft()));
                QCOMPARE(w.Command10->height(), cell.height());
            }
        }
        QCOMPARE(monthlyform::reportB().drillColumns.size(), 18);
        w.MSFlexGrid1_Click(4, 2);
        QVERIFY(g->CellBackColor(3, 2) != QColor(192, 192, 255));
        QCOMPARE(g->CellBackColor(4, 2), QColor(192, 192, 255));
        QVERIFY(g->CellBackColor(4, 1) != QColor(192, 192, 255)); // the label column is never marked
        w.MSFlexGrid1_Click(g->Rows() - 1, 2);
        QVERIFY(!w.Command10->isVisible());

        // The drill of [2] of the first row: the panel over the grid, the totals row last.
        w.MSFlexGrid1_Click(3, 2);
        w.Command10_Click();
        QVERIFY(QTest::qWaitFor([&] { return !w.isRunning(); }, 20000));
        QVERIFY(w.Picture1->isVisible());
        QVERIFY(!w.Frame4->isEnabled());
        Grid* list = w.Picture1->MSFlexGrid2;
        QCOMPARE(list->TextMatrix(0, 1), U("地址/车位"));
        QCOMPARE(list->TextMatrix(list->Rows() - 1, 1), U("合计"));
        QCOMPARE(report::shownNumber(list->TextMatrix(list->Rows() - 1, 5)), report::shownNumber(g->TextMatrix(3, 2)));
        if (list->Rows() > 3) {
            QCOMPARE(list->CellBackColor(2, 2), QColor(208, 218, 250));
            QVERIFY(list->CellBackColor(2, 1) != QColor(208, 218, 250));
            QVERIFY(list->CellBackColor(1, 2) != QColor(208, 218, 250));
        }
        // The list's export: every column ticked, the list's title and table name, the date.
        w.Picture1->Command11->click();
        frmToExcel* excel = frmToExcel::shared();
        QCOMPARE(excel->Grid.data(), list);
        QCOMPARE(excel->Text1[1]->text(), U("详细列表"));
        QCOMPARE(excel->Text1[2]->text(), U(" 详细列表"));
        QCOMPARE(excel->Tag, U("统计日期：") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(excel->Grid1->Cols(), 11);
        for (int c = 0; c < 11; ++c)
            QCOMPARE(excel->Grid1->TextMatrix(1, c), U("√"));
        excel->Text1[0]->setText(m_folder.filePath(QStringLiteral("detail.xlsx")));
        excel->exportClicked();
        QVERIFY2(QFile::exists(m_folder.filePath(QStringLiteral("detail.xlsx"))), qPrintable(rec.last()));
        excel->close();
        QCOMPARE(w.Picture1->Command12->text(), QStringLiteral("关闭"));
        w.Picture1->Command12->click();
        QVERIFY(!w.Picture1->isVisible());
        QVERIFY(!w.Frame4->isEnabled()); // until the left panel is toggled
        w.Label6_Click();
        QVERIFY(w.Frame4->isEnabled());

        // The month twice into one workbook, beside another month.
        const QString path = m_folder.filePath(QStringLiteral("run.xlsx"));
        w.Frame3->Text2->setText(path);
        for (const char* month : {"202401", "", ""}) {
            if (*month)
                w.Text1->setText(QString::fromLatin1(month));
            else
                w.Text1->setText(w.lastRun()->month);
            w.Command13->click();
            w.Frame3->Command8->click();
            QVERIFY2(!w.Frame3->isVisible(), qPrintable(rec.last()));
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
