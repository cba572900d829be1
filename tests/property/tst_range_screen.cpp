/*
 * Takes the building range screen through refused and successful saves: buildings are ticked in
 * one tree, a staff post is chosen in the other, and the grid is compared with what the storage
 * functions return. It is one long test on a single form, so ticks, the chosen staff member and
 * the grid rows carry over from step to step. A new building is stored before the form is created,
 * which gives the first successful save exactly one building to add.
 */
#include <QtTest>
#include <QCheckBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QTreeWidget>

#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "property/buildingrange.h"
#include "property/buildings.h"
#include "property/frm楼域范围设置.h"
#include "support/testdb.h"

class TestRangeScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        // The department has to be set before the form is created, as it decides what the staff
        // tree offers.
        Session::current().CurrentDeptNo = QStringLiteral("0101");
        Session::current().CurrentDeptName = QStringLiteral("商业管理部");
    }
    void cleanupTestCase() { m_db.reset(); }

    void tickAndSave()
    {
        MessageRecorder rec;
        BuildingRecord b;
        b.office = QStringLiteral("32");
        b.addr[0] = QStringLiteral("新楼");
        // Belongs to office 32 but is in nobody's range yet.
        const qint64 added = property::buildings::insert(Db::shared(), b);

        frm楼域范围设置 w;
        auto* staff = w.findChild<QTreeWidget*>(QStringLiteral("TreeView2"));
        auto* offices = w.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        auto* grid = w.findChild<Grid*>(QStringLiteral("MSFlexGrid1"));
        QCOMPARE(staff->topLevelItemCount(), 1); // without the special right: his own department only

        // Nothing ticked; then ticked but no staff member chosen: both refused.
        w.save();
        QCOMPARE(rec.last(), QStringLiteral("请至少勾选一个楼宇！"));
        QTreeWidgetItem* office32 = offices->topLevelItem(0);
        QCOMPARE(office32->text(0), QStringLiteral("32 购物中心一期"));
        office32->setCheckState(0, Qt::Checked); // carries its buildings
        QCOMPARE(office32->child(0)->checkState(0), Qt::Checked);
        w.save();
        QCOMPARE(rec.last(), QStringLiteral("请先在左边选择有员工的岗位！"));

        // Department click lists its posts once; the admin's post shows his range.
        w.chooseStaffNode(staff->topLevelItem(0));
        // The second click is deliberate: if the posts were appended again, the count below would
        // be 4 instead of 2.
        w.chooseStaffNode(staff->topLevelItem(0));
        QTreeWidgetItem* dept = staff->topLevelItem(0);
        QCOMPARE(dept->childCount(), 2);
        w.chooseStaffNode(dept->child(0));
        QCOMPARE(w.chosenStaffNo(), QStringLiteral("admin"));
        // Rows() includes the heading row, so one is taken off to get the number of buildings.
        const int before = grid->Rows() - 1;
        QCOMPARE(before, property::buildingrange::rangeOf(Db::shared(), QStringLiteral("admin"),
                                                          {QStringLiteral("32"), QStringLiteral("33"), QStringLiteral("34")})
                             .size());

        // The tick on office 32 from the earlier step still stands, so all its buildings are saved
        // for admin. Only the new one was missing from his range, hence one more grid row.
        w.save();
        QCOMPARE(rec.last(), QStringLiteral("员工楼宇范围设置保存成功！"));
        QVERIFY(property::buildingrange::buildingIds(Db::shared(), QStringLiteral("admin")).contains(added));
        QCOMPARE(grid->Rows() - 1, before + 1);

        // A range only grows: buildings left unticked at the next save stay in it, one ticked
        // again is not added twice, and the screen offers no removal.
        QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("Command3")));
        // Clears the ticks of the previous save, so that the new building is the only one ticked
        // for the next.
        office32->setCheckState(0, Qt::Unchecked);
        QTreeWidgetItem* newNode = nullptr;
        // The entry's text begins with a blank, which belongs to the comparison.
        for (int i = 0; i < office32->childCount(); ++i)
            if (office32->child(i)->text(0) == QStringLiteral(" 新楼")) newNode = office32->child(i);
        QVERIFY(newNode);
        newNode->setCheckState(0, Qt::Checked);
        w.save();
        QCOMPARE(rec.last(), QStringLiteral("员工楼宇范围设置保存成功！"));
        QVERIFY(property::buildingrange::buildingIds(Db::shared(), QStringLiteral("admin")).contains(added));
        QCOMPARE(grid->Rows() - 1, before + 1);
        // The columns have widened to their texts.
        QVERIFY(grid->ColWidth(2) >= QFontMetrics(w.font()).horizontalAdvance(grid->TextMatrix(1, 2)) * Grid::kTwipsPerPixel + 90 - Grid::kTwipsPerPixel);

        QVERIFY(w.grab().save(QDir::tempPath() + QStringLiteral("/range_screen.png")));
    }

private:
    std::unique_ptr<TestDb> m_db;
};

QTEST_MAIN(TestRangeScreen)
#include "tst_range_screen.moc"
