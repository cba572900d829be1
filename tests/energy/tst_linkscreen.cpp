// The link screen as a new user works it: a sub-meter linked to a demo contract
// unit through the picker, saved again, ended, and its ended link deleted; a kind
// change resets the entry area.
#include <QtTest/QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTreeWidget>

#include "common/db.h"
#include "common/fields.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/text.h"
#include "energy/frm单元对应表具设置.h"
#include "energy/meterlinks.h"
#include "energy/meterregister.h"
#include "support/demosession.h"
#include "support/testdb.h"
#include "support/findcontrol.h"

namespace {

// The links screen's panels and controls, found by their names.
using Screen = frm单元对应表具设置;
// These helpers look the control up by object name on each call, so a test keeps no pointer of its
// own. The names have to match those the form gives its controls.
energy::MeterLinkTree* meterTree(const Screen& w) { return ui::control<energy::MeterLinkTree>(&w, S("meterLinkTree")); }
energy::MeterLinkEntry* entry(const Screen& w) { return ui::control<energy::MeterLinkEntry>(&w, S("Frame1")); }
energy::LinkUnitPicker* unitPicker(const Screen& w) { return ui::control<energy::LinkUnitPicker>(&w, S("Picture1")); }
energy::LinkEndPanel* endPanel(const Screen& w) { return ui::control<energy::LinkEndPanel>(&w, S("Picture2")); }
QComboBox* kindBox(const Screen& w) { return ui::control<QComboBox>(&w, S("Combo1")); }
CodedCombo* officeBox(const Screen& w) { return ui::control<CodedCombo>(&w, S("Combo2")); }
QPushButton* saveButton(const Screen& w) { return ui::control<QPushButton>(&w, S("Command8")); }
QTreeWidget* meterTreeView(const Screen& w) { return ui::control<QTreeWidget>(&w, S("TreeView1")); }
// Text1(i): the entry's box i (0 the reading … 8 谷时; 6 the end date's box).
QLineEdit* linkField(const Screen& w, int i) { return ui::control<QLineEdit>(entry(w), S("Text1_%1").arg(i)); }

// The picker has two levels, contracts on top and their units below, and a free unit is known only
// by the ending of its text. It gives nullptr when every unit is taken, so callers check before
// they select it.
QTreeWidgetItem* firstFreeUnit(QTreeWidget* picker)
{
    for (int i = 0; i < picker->topLevelItemCount(); ++i)
        for (int j = 0; j < picker->topLevelItem(i)->childCount(); ++j)
            if (picker->topLevelItem(i)->child(j)->text(0).endsWith(S("<无关联表具>"))) return picker->topLevelItem(i)->child(j);
    return nullptr;
}
} // namespace

// One database and one signed-in user serve all tests, and SUB-9 passes from one to the next. It
// must be without a link when a test starts: the second test picks a unit but saves nothing, the
// third deletes its link again, and the last leaves its link in place, so a test added after it
// would find SUB-9 linked.
class TestLinkScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    // The sign-in comes before any window is made, since the tests take the operator's number for
    // their scope from the session. SUB-9 hangs below the master meter DB32-Z01 and starts without
    // a link.
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
        energy::MeterRow r;
        r.number = S("SUB-9");
        r.attribute = S("0001");
        r.master = S("DB32-Z01");
        energy::saveMeter(Db::shared(), energy::MeterSaveMode::Add, S("32"), S("电表"), r);
    }
    void cleanupTestCase() { m_db.reset(); }

    // Enter moves on by box number; the end date and the last box keep the focus, and
    // the remark moves on instead of taking a line break.
    void enterMovesByBoxNumber()
    {
        frm单元对应表具设置 w;
        w.show();
        w.activateWindow();
        // Focus can only be asked for once the window is active; until then focusWidget gives no
        // box of this window and every compare below would fail.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const auto enterIn = [](QWidget* box) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Return);
            return QApplication::focusWidget();
        };
        // Both sides are brought to QWidget*, as QCOMPARE wants the same type twice.
        QCOMPARE(enterIn(linkField(w, 0)), static_cast<QWidget*>(linkField(w, 1)));
        QCOMPARE(enterIn(linkField(w, 5)), static_cast<QWidget*>(linkField(w, 6)));
        QCOMPARE(enterIn(linkField(w, 6)), static_cast<QWidget*>(linkField(w, 6)));
        QCOMPARE(enterIn(ui::control<QPlainTextEdit>(entry(w), S("Text1_7"))), static_cast<QWidget*>(linkField(w, 8)));
        QVERIFY(ui::control<QPlainTextEdit>(entry(w), S("Text1_7"))->toPlainText().isEmpty());
        QCOMPARE(enterIn(linkField(w, 8)), static_cast<QWidget*>(linkField(w, 8)));
    }

    // A linked meter node, its unit node and a unit the picker gives each hand on the
    // meter, contract and unit they stand for, whatever their texts show.
    void chosenNodesGiveTheirNumbers()
    {
        Db& db = Db::shared();
        MessageRecorder rec;
        frm单元对应表具设置 w;
        w.resize(960, 600);
        w.show();
        // The indexes are set from code and the handlers then called directly, kind before office,
        // so the test does not depend on which signals a change made in code sends.
        kindBox(w)->setCurrentIndex(kindBox(w)->findText(S("电表")));
        w.kindChosen();
        officeBox(w)->setCurrentIndex(officeBox(w)->indexOfCode(S("32")));
        w.officeChoice();
        // The expected contract and unit are read from the table and not from the node's text. The
        // lowest 设置ID comes first, the same link the tree shows for a meter with several.
        QSqlQuery link = db.exec(S("SELECT 合同编号, 单元ID FROM 单元表具设置 WHERE 表具编号 = 'DB32-01' AND 表具种类 = '电表' "
                                   "AND ZH_ID IS NULL AND 终止日期 IS NULL ORDER BY 设置ID"));
        QVERIFY(link.next());
        const QString contract = link.value(0).toString();
        const qint64 unitId = link.value(1).toLongLong();
        QVERIFY(!contract.isEmpty());
        QTreeWidgetItem* linked = meterTree(w)->meterNode(S("DB32-01"));
        QVERIFY(linked);
        w.meterNodeClicked(linked);
        QCOMPARE(w.chosenMeter(), S("DB32-01"));
        QCOMPARE(w.currentContractNo(), contract);
        QCOMPARE(w.currentUnitId(), unitId);
        QVERIFY(linked->child(0));
        // The unit node exists only since the click on its meter. Clicking it must lead to the
        // same meter, contract and unit as the meter node did.
        w.meterNodeClicked(linked->child(0));
        QCOMPARE(w.chosenMeter(), S("DB32-01"));
        QCOMPARE(w.currentContractNo(), contract);
        QCOMPARE(w.currentUnitId(), unitId);

        // An unlinked meter has no contract; the picker's unit brings its own.
        w.meterNodeClicked(meterTree(w)->meterNode(S("SUB-9")));
        QCOMPARE(w.chosenMeter(), S("SUB-9"));
        // The contract of DB32-01, chosen just before, must not linger here, or a save could put
        // SUB-9 under it.
        QVERIFY(w.currentContractNo().isEmpty());
        w.contractClicked();
        QTreeWidgetItem* unit = firstFreeUnit(ui::control<QTreeWidget>(&w, S("TreeView3")));
        QVERIFY(unit);
        // pickUnitClicked takes the picker's current item, so the unit is made current first.
        ui::control<QTreeWidget>(&w, S("TreeView3"))->setCurrentItem(unit);
        unitPicker(w)->pickUnitClicked();
        const energy::LinkScope scope{S("32"), S("电表"), Session::current().CurrentUserNo};
        // Nothing has been saved yet, so the picked unit still counts as free and is found in a
        // fresh read. picked stays empty, and the check fails, if the screen holds a unit that is
        // not a free one.
        QString picked;
        for (const energy::PickerUnit& u : energy::contractUnits(db, scope, false))
            if (u.unitId == w.currentUnitId() && u.meter.isEmpty()) picked = u.contract;
        QVERIFY(!picked.isEmpty());
        QCOMPARE(w.currentContractNo(), picked);
        QVERIFY(unit->parent()->text(0).startsWith(picked));
        QCOMPARE(w.chosenMeter(), S("SUB-9"));
    }

    // One link taken through its whole life on the screen. Each step builds on the one before, and
    // the deletion near the end leaves SUB-9 free for the next test.
    void linkSaveEndAndDelete()
    {
        // Stands in for the message boxes: it keeps the texts shown and gives the queued answers.
        // Declared before the window, it is destroyed after it.
        MessageRecorder rec;
        frm单元对应表具设置 w;
        w.resize(960, 600);
        w.show();
        kindBox(w)->setCurrentIndex(kindBox(w)->findText(S("电表")));
        w.kindChosen();
        officeBox(w)->setCurrentIndex(officeBox(w)->indexOfCode(S("32")));
        QVERIFY(officeBox(w)->currentIndex() >= 0);
        // The wait panel stands while the tree fills, and is gone afterwards.
        struct ShowCount : QObject {
            int shown = 0;
            // Show events are counted because the panel is hidden again by the time officeChoice
            // returns, so a later look at its visibility would miss it. Returning false lets the
            // event go on to the label.
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Show) ++shown;
                return false;
            }
        } waits;
        ui::control<QLabel>(&w, S("Picture3"))->installEventFilter(&waits);
        w.officeChoice();
        // Taken off at once, so only the fill started by officeChoice is counted.
        ui::control<QLabel>(&w, S("Picture3"))->removeEventFilter(&waits);
        QCOMPARE(waits.shown, 1);
        QVERIFY(ui::control<QLabel>(&w, S("Picture3"))->isHidden());
        QCOMPARE(ui::control<QLabel>(&w, S("Picture3"))->text(), S("正在收集表具，请稍等..."));
        QTreeWidgetItem* linked = meterTree(w)->meterNode(S("DB32-01"));
        QVERIFY(linked);
        // The arrow joins a meter's number to its contract in the node's text, so its presence
        // tells a linked meter from an unlinked one.
        QVERIFY(linked->text(0).contains(QChar(0x2192)));
        w.meterNodeClicked(linked);
        QVERIFY(saveButton(w)->isEnabled() && ui::control<QPushButton>(&w, S("Command2"))->isEnabled() && !ui::control<QPushButton>(&w, S("Command1"))->isEnabled());
        QCOMPARE(linked->childCount(), 1);
        QVERIFY(ui::control<QPlainTextEdit>(&w, S("Text6"))->toPlainText().contains(QLatin1Char('\n')));
        w.meterNodeClicked(linked);
        QCOMPARE(linked->childCount(), 1); // the unit node is fetched once
        // The search walks the unit nodes too, after the meter nodes.
        QTreeWidgetItem* unitNode = linked->child(0);
        ui::control<QLineEdit>(&w, S("Text5"))->setText(unitNode->text(0));
        bool reached = false;
        // Other nodes may hold the same text and come up first, so several steps are allowed. Each
        // call moves the tree's current item on to the next match.
        for (int i = 0; i < 5 && !reached; ++i) {
            meterTree(w)->findClicked();
            reached = meterTreeView(w)->currentItem() == unitNode;
        }
        QVERIFY(reached);
        ui::control<QLineEdit>(&w, S("Text5"))->clear();

        QTreeWidgetItem* sub = meterTree(w)->meterNode(S("SUB-9"));
        QVERIFY(sub);
        w.meterNodeClicked(sub);
        QVERIFY(ui::control<QPushButton>(&w, S("Command1"))->isEnabled());
        QVERIFY(linkField(w, 2)->text().isEmpty()); // no price offered
        QVERIFY(!ui::control<QLineEdit>(entry(w), S("Text3"))->text().isEmpty());
        w.contractClicked();
        QVERIFY(unitPicker(w)->isVisible());
        QTreeWidgetItem* unit = firstFreeUnit(ui::control<QTreeWidget>(&w, S("TreeView3")));
        QVERIFY(unit);
        // A picture for looking at afterwards. The result of save is not checked, so a folder that
        // cannot be written to does not fail the test.
        w.grab().save(QDir::temp().filePath(S("frm单元对应表具设置-picker.png")));
        ui::control<QTreeWidget>(&w, S("TreeView3"))->setCurrentItem(unit);
        unitPicker(w)->pickUnitClicked();
        QVERIFY(!unitPicker(w)->isVisible());
        QVERIFY(saveButton(w)->isEnabled());
        const QString contract = w.currentContractNo();
        QVERIFY(!contract.isEmpty());
        // Refused first: method 0 without price.
        linkField(w, 1)->setText(S("202401"));
        // The price box is still empty, as nothing was offered for an unlinked meter, so method 0
        // has to be refused.
        ui::control<QComboBox>(entry(w), S("Combo4"))->setCurrentIndex(0);
        w.saveLinkClicked();
        QCOMPARE(rec.last(), S("请输入固定单价!"));
        linkField(w, 2)->setText(S("1.35"));
        // The item is found by the code its text starts with. findText gives -1 when there is
        // none, which the next check catches before the save could fail for another reason.
        ui::control<CodedCombo>(entry(w), S("Combo3"))->setCurrentIndex(ui::control<CodedCombo>(entry(w), S("Combo3"))->findText(S("03"), Qt::MatchStartsWith));
        QVERIFY(ui::control<CodedCombo>(entry(w), S("Combo3"))->currentIndex() >= 0);
        // The unit is not picked again after the refusal, so this save also shows that a refused
        // one keeps the chosen unit and contract.
        w.saveLinkClicked();
        Db& db = Db::shared();
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 单元表具设置 WHERE 表具编号 = 'SUB-9' AND 终止日期 IS NULL")).toInt(), 1);
        // The node is looked up again after the save instead of reusing the old pointer, which a
        // refill of the tree may leave dangling. The same is done after ending and after the
        // change of view.
        sub = meterTree(w)->meterNode(S("SUB-9"));
        QVERIFY(sub && sub->text(0).startsWith(S("SUB-9") + QChar(0x2192) + contract));
        // Saved again: still one row.
        w.meterNodeClicked(sub);
        QCOMPARE(linkField(w, 2)->text(), S("1.35"));
        ui::control<QCheckBox>(entry(w), S("Check3"))->setChecked(true);
        w.saveLinkClicked();
        // Ended links are counted here too, unlike in the check after the first save, so ending
        // the old row and adding a new one would not pass.
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 单元表具设置 WHERE 表具编号 = 'SUB-9'")).toInt(), 1);
        QCOMPARE(db.scalar(S("SELECT 分摊 FROM 单元表具设置 WHERE 表具编号 = 'SUB-9'")).toInt(), 1);
        w.grab().save(QDir::temp().filePath(S("frm单元对应表具设置-linked.png")));

        // Ended today; the end date picked before is kept when the panel opens again.
        w.endLinkClicked();
        QVERIFY(endPanel(w)->isVisible());
        // Two days back cannot be mistaken for a date freshly set to today, so the check after
        // reopening shows the picked one was kept.
        ui::control<DateBox>(endPanel(w), S("endDatePicker"))->setDate(QDate::currentDate().addDays(-2));
        ui::control<QPushButton>(endPanel(w), S("Command11"))->click();
        w.endLinkClicked();
        QCOMPARE(ui::control<DateBox>(endPanel(w), S("endDatePicker"))->date(), QDate::currentDate().addDays(-2));
        // Set back to today before confirming, so that the link counts as ended in the current
        // view checked next.
        ui::control<DateBox>(endPanel(w), S("endDatePicker"))->setDate(QDate::currentDate());
        w.confirmEndClicked();
        QVERIFY(!endPanel(w)->isVisible());
        QVERIFY(db.exists(S("SELECT 1 FROM 单元表具设置 WHERE 表具编号 = 'SUB-9' AND 终止日期 IS NOT NULL")));
        QVERIFY(!meterTree(w)->meterNode(S("SUB-9"))->text(0).contains(QChar(0x2192)));

        // The ended view: the ended link is deleted after the question.
        ui::control<QRadioButton>(&w, S("Option1_1"))->setChecked(true);
        QTreeWidgetItem* ended = meterTree(w)->meterNode(S("SUB-9"));
        QVERIFY(ended);
        w.meterNodeClicked(ended);
        QVERIFY(ui::control<QPushButton>(&w, S("Command9"))->isEnabled() && !saveButton(w)->isEnabled());
        // The first question is answered No and the row must stay. Nothing is queued for the
        // second deletion, which is expected to go through on the recorder's own answer.
        rec.answers << MsgAnswer::No;
        w.deleteLinkClicked();
        QVERIFY(db.exists(S("SELECT 1 FROM 单元表具设置 WHERE 表具编号 = 'SUB-9'")));
        w.meterNodeClicked(meterTree(w)->meterNode(S("SUB-9")));
        w.deleteLinkClicked();
        QVERIFY(!db.exists(S("SELECT 1 FROM 单元表具设置 WHERE 表具编号 = 'SUB-9'")));
        QVERIFY(!meterTree(w)->meterNode(S("SUB-9")));
        // Back to the current view, where DB32-01 shows its running link; the step after needs it
        // to get the save button enabled.
        ui::control<QRadioButton>(&w, S("Option1_0"))->setChecked(true);

        // A kind change resets the entry area.
        w.meterNodeClicked(meterTree(w)->meterNode(S("DB32-01")));
        QVERIFY(saveButton(w)->isEnabled());
        kindBox(w)->setCurrentIndex(kindBox(w)->findText(S("水表")));
        w.kindChosen();
        // The entry was filled and saving enabled just before, so an empty box and a disabled
        // button can only come from the change of kind.
        QVERIFY(ui::control<QLineEdit>(entry(w), S("Text4"))->text().isEmpty());
        QVERIFY(!saveButton(w)->isEnabled());
    }

    // The search reaches the unit nodes in the order the clicks added them, and a save
    // the database refuses leaves the entry area as typed.
    void searchOrderAndFailedSave()
    {
        Db& db = Db::shared();
        const energy::LinkScope scope{S("32"), S("电表"), Session::current().CurrentUserNo};
        std::optional<energy::PickerUnit> free;
        for (const energy::PickerUnit& u : energy::contractUnits(db, scope, false))
            if (u.meter.isEmpty()) {
                free = u;
                break;
            }
        QVERIFY(free);
        energy::LinkValues v;
        v.feeItem = S("03");
        v.startMonth = S("202401");
        v.method = 1;
        // Saved directly, not through the screen, with no remark. The last check of the test
        // relies on that: 备注 must still be NULL after the refused save.
        energy::saveLink(db, energy::LinkTarget{S("电表"), S("SUB-9"), free->unitId, free->contract, S("0001")}, v);

        MessageRecorder rec;
        frm单元对应表具设置 w;
        w.show();
        kindBox(w)->setCurrentIndex(kindBox(w)->findText(S("电表")));
        w.kindChosen();
        officeBox(w)->setCurrentIndex(officeBox(w)->indexOfCode(S("32")));
        w.officeChoice();
        QTreeWidgetItem* first = meterTree(w)->meterNode(S("DB32-01"));
        QTreeWidgetItem* later = meterTree(w)->meterNode(S("SUB-9"));
        QVERIFY(first && later);
        // A premise of the test: DB32-01 stands above SUB-9. Clicking SUB-9 first then makes the
        // order of the clicks differ from the order in the tree, and only the click order may
        // decide which unit node the search reaches first.
        QVERIFY(meterTreeView(w)->topLevelItem(0)->indexOfChild(first) <
                meterTreeView(w)->topLevelItem(0)->indexOfChild(later));
        w.meterNodeClicked(later);
        w.meterNodeClicked(first);
        QCOMPARE(later->childCount(), 1);
        QCOMPARE(first->childCount(), 1);
        ui::control<QLineEdit>(&w, S("Text5"))->setText(S("室"));
        QTreeWidgetItem* root = meterTreeView(w)->topLevelItem(0);
        // Steps on while the current item is still a meter node directly under the root, and stops
        // at the first unit node. The bound of one step more than there are meters ends the loop
        // if none is ever reached.
        for (int i = 0; i <= root->childCount() && meterTreeView(w)->currentItem()->parent() == root; ++i) meterTree(w)->findClicked();
        QCOMPARE(meterTreeView(w)->currentItem(), later->child(0));
        ui::control<QLineEdit>(&w, S("Text5"))->clear();

        // The search has moved the current item to a unit node, so SUB-9 is clicked again to load
        // its link into the entry before anything is typed.
        w.meterNodeClicked(later);
        QVERIFY(saveButton(w)->isEnabled());
        ui::control<QPlainTextEdit>(entry(w), S("Text1_7"))->setPlainText(S("东侧配电间"));
        linkField(w, 0)->setText(S("12.5"));
        // The meter's kind is changed behind the screen's back, so the screen still allows the
        // save and the refusal comes from the database side. The guard on the next line puts the
        // kind back however the test ends.
        db.execute(S("UPDATE 电表设置 SET 种类 = '水表' WHERE 电表编号 = 'SUB-9'"));
        const auto restoreKind = qScopeGuard([&db] { db.execute(S("UPDATE 电表设置 SET 种类 = '电表' WHERE 电表编号 = 'SUB-9'")); });
        w.saveLinkClicked();
        QVERIFY(rec.last().contains(S("不能按电表保存关联")));
        QCOMPARE(ui::control<QPlainTextEdit>(entry(w), S("Text1_7"))->toPlainText(), S("东侧配电间"));
        // The reading and the remark must stand as typed, so the user can try again. A screen that
        // reloaded the stored link after the failure would lose both.
        QCOMPARE(linkField(w, 0)->text(), S("12.5"));
        QVERIFY(db.scalar(S("SELECT 备注 FROM 单元表具设置 WHERE 表具编号 = 'SUB-9'")).isNull());
    }
};

QTEST_MAIN(TestLinkScreen)
#include "tst_linkscreen.moc"
