/*
 * Works the building editor as a user would, filling boxes found by object name, saving and
 * deleting, and checks the outcome in the recorded message, the list and the database. The first
 * test takes one form through a chain of refused entries to a stored building and then deletes it,
 * so each step builds on what the boxes held before. The second sends key presses to whichever
 * widget has the focus and follows where it goes. One database, opened for the whole class, serves
 * both.
 */
#include <QtTest>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "common/db.h"
#include "common/messages.h"
#include "property/buildingrange.h"
#include "property/buildings.h"
#include "property/frm楼域信息编辑.h"
#include "support/testdb.h"

class TestBuildingEditor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_db = std::make_unique<TestDb>(true); }
    void cleanupTestCase() { m_db.reset(); }

    void addCheckAndDelete()
    {
        MessageRecorder rec;
        frm楼域信息编辑 w;
        w.setOffice(QStringLiteral("32"));
        w.setBuildingList(
            QString::number(property::buildingrange::buildingIds(Db::shared(), QStringLiteral("admin"), QStringLiteral("32")).first()));
        // The office and the building ids must be set before loading. Only the first id of admin's
        // range in office 32 is passed, hence exactly one entry.
        w.loadList();
        auto* list = w.findChild<QComboBox*>(QStringLiteral("Combo1"));
        QCOMPARE(list->count(), 1);
        QVERIFY(!w.isAdding());

        // A building with units cannot be deleted.
        w.chooseEntry(0);
        // Only the end of the message is compared, so the test does not depend on which building
        // comes first in the data.
        w.remove();
        QVERIFY(rec.last().endsWith(QStringLiteral("已经设置了商铺，不能删除！")));

        w.toggleAddMode();
        QVERIFY(w.isAdding());
        // Finds QLineEdit boxes only. Text1_4 is a QPlainTextEdit, for which this would return
        // null, so it is looked up separately below.
        auto box = [&w](const char* n) { return w.findChild<QLineEdit*>(QString::fromLatin1(n)); };
        box("txtDZ1")->setText(QStringLiteral("A"));
        box("txtZ1")->setText(QStringLiteral("座"));
        box("Text1_2")->setText(QStringLiteral("2024-01-01"));
        // Text1_0 is left alone here; the number A in the message, and later D in the stored row,
        // are what was typed into txtDZ1. A refused save keeps the entries, so each next step
        // corrects just the box at fault.
        w.save();
        QCOMPARE(rec.last(), QStringLiteral("楼号及楼层【A】已经被使用，请重新输入地址1！"));
        box("txtDZ1")->setText(QStringLiteral("D"));
        box("Text1_1")->setText(QStringLiteral("12x"));
        w.save();
        QCOMPARE(rec.last(), QStringLiteral("建筑面积必须是数字！"));
        // An area the column cannot hold is refused as it stands, nothing stored.
        box("Text1_1")->setText(QStringLiteral("9223372036854.775807"));
        // The value has 13 digits before the point where 9 are allowed; its six decimals alone
        // would pass.
        w.save();
        QCOMPARE(rec.last(), QStringLiteral("建筑面积超出可以保存的范围：整数部分最多9位，小数最多6位！"));
        QCOMPARE(list->count(), 1);
        box("Text1_1")->setText(QStringLiteral("1500.25"));
        box("Text1_2")->setText(QStringLiteral("-2024-01-01"));
        w.save();
        QCOMPARE(rec.last(), QStringLiteral("请输入正确的开始日期！"));
        box("Text1_2")->setText(QStringLiteral("2024-01-01"));
        w.findChild<QPlainTextEdit*>(QStringLiteral("Text1_4"))->setPlainText(QStringLiteral("  二层\n  "));
        box("txtZ2")->setText(QStringLiteral("  ")); // blanks are stored as blanks, an empty box as NULL
        w.save();
        QCOMPARE(rec.last(), QStringLiteral("楼宇【D】信息保存成功！"));
        QCOMPARE(list->count(), 2);
        // After the save the list stands on the new building, and the entry's data is its id.
        const qint64 id = list->currentData().toLongLong();
        QCOMPARE(property::buildings::load(Db::shared(), id)->area->toString(2), QStringLiteral("1500.25"));
        QCOMPARE(property::buildings::load(Db::shared(), id)->remark, QStringLiteral("  二层\n  ")); // stored as typed
        // Boxes left empty must arrive as NULL, while 楼层 must hold a value although the test never
        // fills in a floor.
        QVERIFY(Db::shared().exists(QStringLiteral("SELECT 1 FROM 楼表 WHERE L_ID = ? AND 楼编号 = 'D' AND 字2 = '  ' "
                                                    "AND 地址2 IS NULL AND 地址1_ENG IS NULL AND 终止日期 IS NULL AND 楼层 IS NOT NULL"),
                                     {id}));
        // A successful save also leaves add mode, so the remove() below acts on the building just
        // stored.
        QVERIFY(!w.isAdding());
        QVERIFY(w.grab().save(QDir::tempPath() + QStringLiteral("/building_editor.png")));

        // This building has no units, so unlike the first one it may be deleted.
        w.remove();
        QCOMPARE(rec.last(), QStringLiteral("楼宇【D】删除成功！"));
        QVERIFY(!property::buildings::load(Db::shared(), id));
    }

    // Enter walks the number, the Chinese address boxes and on along the tab order;
    // the English boxes pass Enter on to nobody.
    void enterFollowsTabOrder()
    {
        frm楼域信息编辑 w;
        w.show();
        // Without an exposed window QApplication::focusWidget() could be null, and the key presses
        // would have no target.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto box = [&w](const QString& n) { return w.findChild<QWidget*>(n); };
        const QStringList walk{"Text1_0", "txtDZ1", "txtZ1", "txtDZ2", "txtZ2", "txtDZ3", "txtZ3", "txtDZ4", "txtZ4", "txtDZ1_ENG"};
        box(walk.first())->setFocus();
        for (int i = 1; i < walk.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), walk.at(i));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // an English box keeps the focus
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtDZ1_ENG"));
        const QStringList tail{"Text1_1", "Text1_2", "Text1_3", "Text1_4", "Command1"};
        // The English box above keeps the focus, so the second stretch has to be started by hand.
        box(tail.first())->setFocus();
        for (int i = 1; i < tail.size(); ++i) {
            // Key_Enter is the keypad key, whereas the first walk used Key_Return; both have to
            // move on. Text1_4 is a multi-line box, where the key would normally insert a line
            // break but here must lead to Command1.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
            QCOMPARE(QApplication::focusWidget()->objectName(), tail.at(i));
        }
    }

private:
    std::unique_ptr<TestDb> m_db;
};

QTEST_MAIN(TestBuildingEditor)
#include "tst_building_editor.moc"
