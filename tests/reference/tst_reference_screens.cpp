/*
 * Opens the fee item screen and the office screen on a database with demo data and checks the
 * grids, one text field and the hand-over to the export window. The session is filled before the
 * first screen is built, and the tests then call the screens' own handlers instead of sending
 * mouse events. Pictures are saved along the way for a person to look at; no check depends on
 * them.
 */
#include <QtTest/QtTest>

#include <QDir>
#include <QLineEdit>

#include "common/db.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/session.h"
#include "reference/departmentpicker.h"
#include "reference/frm收费项目设置.h"
#include "reference/frm管理处设置.h"
#include "support/exportwindow.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

// Both screens on the demo installation: what a user sees when opening them,
// and the office list going to the export window.
class TestReferenceScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session::current().CurrentUserNo = QStringLiteral("admin");
        Session::current().CurrentUserName = QStringLiteral("管理员");
        Session::current().CurrentDeptName = QStringLiteral("商业管理部");
        Session::current().CurrentPostName = QStringLiteral("经理");
    }
    void cleanupTestCase() { m_db.reset(); }

    void feeItemScreenOnDemoData()
    {
        frm收费项目设置 w;
        w.show();
        // The wait gives false when the window is not exposed in time, and QVERIFY then leaves the
        // test.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Row 0 holds the heads, so a blank row 9 means eight items in rows 1 to 8.
        QCOMPARE(w.blankRow(), 9); // the two fit-out items included
        QCOMPARE(ui::control<Grid>(&w, QStringLiteral("Grid1"))->TextMatrix(1, 1), QStringLiteral("01"));
        ui::control<Grid>(&w, QStringLiteral("Grid1"))->setRow(2);
        // The row is set first, because this call loads the fields from the grid's current row.
        w.selectCurrentRow();
        QCOMPARE(ui::control<QLineEdit>(&w, QStringLiteral("Text2"))->text(), QStringLiteral("510102 物业管理费收入"));
        // The name is fixed, so a later run overwrites the picture in the temporary folder.
        w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_feeitems.png")));
        w.toggleAccountTree(false);
        w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_feeitems_tree.png")));
    }

    void officeScreenExportsItsList()
    {
        frm管理处设置 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(ui::control<Grid>(&w, QStringLiteral("Grid6"))->Rows(), 5); // the demo's four offices
        QCOMPARE(ui::control<Grid>(&w, QStringLiteral("Grid6"))->TextMatrix(1, 4), QStringLiteral("商业管理部"));
        w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_offices.png")));
        // The button is pressed once before the picture of the tree and once after it, ahead of
        // the export.
        ui::control<DepartmentPicker>(&w, QStringLiteral("departmentPicker"))->buttonClicked();
        w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_offices_tree.png")));
        ui::control<DepartmentPicker>(&w, QStringLiteral("departmentPicker"))->buttonClicked();

        w.exportListClicked();
        frmToExcel* x = frmToExcel::shared();
        QVERIFY(x->isConfiguredFor(ui::control<Grid>(&w, QStringLiteral("Grid6"))));
        QCOMPARE(exportwindow::field(x, 1)->text(), QStringLiteral("管理处信息列表"));
        QCOMPARE(exportwindow::field(x, 2)->text(), QStringLiteral("管理处信息列表"));
        QCOMPARE(exportwindow::columns(x)->TextMatrix(0, 2), QStringLiteral("名称"));
        QCOMPARE(exportwindow::columns(x)->TextMatrix(1, 11), QString()); // the identity column is not offered
        // Row 1 does hold data in column 2, so the empty cell in column 11 above is not just a
        // blank row.
        QVERIFY(!exportwindow::columns(x)->TextMatrix(1, 2).isEmpty());
        x->close();
        // The export window goes first, while the screen whose grid it was configured for still
        // exists; w is destroyed at the end of the function.
        delete x;
    }
};

QTEST_MAIN(TestReferenceScreens)
#include "tst_reference_screens.moc"
