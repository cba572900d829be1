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

namespace {
QTreeWidgetItem* firstFreeUnit(QTreeWidget* picker)
{
    for (int i = 0; i < picker->topLevelItemCount(); ++i)
        for (int j = 0; j < picker->topLevelItem(i)->childCount(); ++j)
            if (picker->topLevelItem(i)->child(j)->text(0).endsWith(S("<无关联表具>"))) return picker->topLevelItem(i)->child(j);
    return nullptr;
}
} // namespace

class TestLinkScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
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
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const auto enterIn = [](QWidget* box) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Return);
            return QApplication::focusWidget();
        };
        QCOMPARE(enterIn(w.m_entry->m_linkFields[0]), static_cast<QWidget*>(w.m_entry->m_linkFields[1]));
        QCOMPARE(enterIn(w.m_entry->m_linkFields[5]), static_cast<QWidget*>(w.m_entry->m_linkFields[6]));
        QCOMPARE(enterIn(w.m_entry->m_linkFields[6]), static_cast<QWidget*>(w.m_entry->m_linkFields[6]));
        QCOMPARE(enterIn(w.m_entry->remarkBox), static_cast<QWidget*>(w.m_entry->m_linkFields[8]));
        QVERIFY(w.m_entry->remarkBox->toPlainText().isEmpty());
        QCOMPARE(enterIn(w.m_entry->m_linkFields[8]), static_cast<QWidget*>(w.m_entry->m_linkFields[8]));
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
        w.m_kindBox->setCurrentIndex(w.m_kindBox->findText(S("电表")));
        w.kindChosen();
        w.m_officeBox->setCurrentIndex(w.m_officeBox->indexOfCode(S("32")));
        w.officeChoice();
        QSqlQuery link = db.exec(S("SELECT 合同编号, 单元ID FROM 单元表具设置 WHERE 表具编号 = 'DB32-01' AND 表具种类 = '电表' "
                                   "AND ZH_ID IS NULL AND 终止日期 IS NULL ORDER BY 设置ID"));
        QVERIFY(link.next());
        const QString contract = link.value(0).toString();
        const qint64 unitId = link.value(1).toLongLong();
        QVERIFY(!contract.isEmpty());
        QTreeWidgetItem* linked = w.m_meters->meterNode(S("DB32-01"));
        QVERIFY(linked);
        w.meterNodeClicked(linked);
        QCOMPARE(w.chosenMeter(), S("DB32-01"));
        QCOMPARE(w.currentContractNo(), contract);
        QCOMPARE(w.currentUnitId(), unitId);
        QVERIFY(linked->child(0));
        w.meterNodeClicked(linked->child(0));
        QCOMPARE(w.chosenMeter(), S("DB32-01"));
        QCOMPARE(w.currentContractNo(), contract);
        QCOMPARE(w.currentUnitId(), unitId);

        // An unlinked meter has no contract; the picker's unit brings its own.
        w.meterNodeClicked(w.m_meters->meterNode(S("SUB-9")));
        QCOMPARE(w.chosenMeter(), S("SUB-9"));
        QVERIFY(w.currentContractNo().isEmpty());
        w.contractClicked();
        QTreeWidgetItem* unit = firstFreeUnit(w.m_unitPicker->m_unitTree);
        QVERIFY(unit);
        w.m_unitPicker->m_unitTree->setCurrentItem(unit);
        w.m_unitPicker->pickUnitClicked();
        const energy::LinkScope scope{S("32"), S("电表"), Session::current().CurrentUserNo};
        QString picked;
        for (const energy::PickerUnit& u : energy::contractUnits(db, scope, false))
            if (u.unitId == w.currentUnitId() && u.meter.isEmpty()) picked = u.contract;
        QVERIFY(!picked.isEmpty());
        QCOMPARE(w.currentContractNo(), picked);
        QVERIFY(unit->parent()->text(0).startsWith(picked));
        QCOMPARE(w.chosenMeter(), S("SUB-9"));
    }

    void linkSaveEndAndDelete()
    {
        MessageRecorder rec;
        frm单元对应表具设置 w;
        w.resize(960, 600);
        w.show();
        w.m_kindBox->setCurrentIndex(w.m_kindBox->findText(S("电表")));
        w.kindChosen();
        w.m_officeBox->setCurrentIndex(w.m_officeBox->indexOfCode(S("32")));
        QVERIFY(w.m_officeBox->currentIndex() >= 0);
        // The wait panel stands while the tree fills, and is gone afterwards.
        struct ShowCount : QObject {
            int shown = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Show) ++shown;
                return false;
            }
        } waits;
        w.m_meters->m_collectingNote->installEventFilter(&waits);
        w.officeChoice();
        w.m_meters->m_collectingNote->removeEventFilter(&waits);
        QCOMPARE(waits.shown, 1);
        QVERIFY(w.m_meters->m_collectingNote->isHidden());
        QCOMPARE(w.m_meters->m_collectingNote->text(), S("正在收集表具，请稍等..."));
        QTreeWidgetItem* linked = w.m_meters->meterNode(S("DB32-01"));
        QVERIFY(linked);
        QVERIFY(linked->text(0).contains(QChar(0x2192)));
        w.meterNodeClicked(linked);
        QVERIFY(w.m_saveButton->isEnabled() && w.m_endButton->isEnabled() && !w.m_contractButton->isEnabled());
        QCOMPARE(linked->childCount(), 1);
        QVERIFY(w.m_chosenLink->toPlainText().contains(QLatin1Char('\n')));
        w.meterNodeClicked(linked);
        QCOMPARE(linked->childCount(), 1); // the unit node is fetched once
        // The search walks the unit nodes too, after the meter nodes.
        QTreeWidgetItem* unitNode = linked->child(0);
        w.m_meters->m_searchKey->setText(unitNode->text(0));
        bool reached = false;
        for (int i = 0; i < 5 && !reached; ++i) {
            w.m_meters->findClicked();
            reached = w.m_meters->m_meterTree->currentItem() == unitNode;
        }
        QVERIFY(reached);
        w.m_meters->m_searchKey->clear();

        QTreeWidgetItem* sub = w.m_meters->meterNode(S("SUB-9"));
        QVERIFY(sub);
        w.meterNodeClicked(sub);
        QVERIFY(w.m_contractButton->isEnabled());
        QVERIFY(w.m_entry->m_linkFields[2]->text().isEmpty()); // no price offered
        QVERIFY(!w.m_entry->m_attributeBox->text().isEmpty());
        w.contractClicked();
        QVERIFY(w.m_unitPicker->isVisible());
        QTreeWidgetItem* unit = firstFreeUnit(w.m_unitPicker->m_unitTree);
        QVERIFY(unit);
        w.grab().save(QDir::temp().filePath(S("frm单元对应表具设置-picker.png")));
        w.m_unitPicker->m_unitTree->setCurrentItem(unit);
        w.m_unitPicker->pickUnitClicked();
        QVERIFY(!w.m_unitPicker->isVisible());
        QVERIFY(w.m_saveButton->isEnabled());
        const QString contract = w.currentContractNo();
        QVERIFY(!contract.isEmpty());
        // Refused first: method 0 without price.
        w.m_entry->m_linkFields[1]->setText(S("202401"));
        w.m_entry->m_methodBox->setCurrentIndex(0);
        w.saveLinkClicked();
        QCOMPARE(rec.last(), S("请输入固定单价!"));
        w.m_entry->m_linkFields[2]->setText(S("1.35"));
        w.m_entry->m_feeItemBox->setCurrentIndex(w.m_entry->m_feeItemBox->findText(S("03"), Qt::MatchStartsWith));
        QVERIFY(w.m_entry->m_feeItemBox->currentIndex() >= 0);
        w.saveLinkClicked();
        Db& db = Db::shared();
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 单元表具设置 WHERE 表具编号 = 'SUB-9' AND 终止日期 IS NULL")).toInt(), 1);
        sub = w.m_meters->meterNode(S("SUB-9"));
        QVERIFY(sub && sub->text(0).startsWith(S("SUB-9") + QChar(0x2192) + contract));
        // Saved again: still one row.
        w.meterNodeClicked(sub);
        QCOMPARE(w.m_entry->m_linkFields[2]->text(), S("1.35"));
        w.m_entry->m_apportioned->setChecked(true);
        w.saveLinkClicked();
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 单元表具设置 WHERE 表具编号 = 'SUB-9'")).toInt(), 1);
        QCOMPARE(db.scalar(S("SELECT 分摊 FROM 单元表具设置 WHERE 表具编号 = 'SUB-9'")).toInt(), 1);
        w.grab().save(QDir::temp().filePath(S("frm单元对应表具设置-linked.png")));

        // Ended today; the end date picked before is kept when the panel opens again.
        w.endLinkClicked();
        QVERIFY(w.m_endPanel->isVisible());
        w.m_endPanel->m_endDate->setDate(QDate::currentDate().addDays(-2));
        w.m_endPanel->m_endClose->click();
        w.endLinkClicked();
        QCOMPARE(w.m_endPanel->m_endDate->date(), QDate::currentDate().addDays(-2));
        w.m_endPanel->m_endDate->setDate(QDate::currentDate());
        w.confirmEndClicked();
        QVERIFY(!w.m_endPanel->isVisible());
        QVERIFY(db.exists(S("SELECT 1 FROM 单元表具设置 WHERE 表具编号 = 'SUB-9' AND 终止日期 IS NOT NULL")));
        QVERIFY(!w.m_meters->meterNode(S("SUB-9"))->text(0).contains(QChar(0x2192)));

        // The ended view: the ended link is deleted after the question.
        w.m_meters->m_viewChoice[1]->setChecked(true);
        QTreeWidgetItem* ended = w.m_meters->meterNode(S("SUB-9"));
        QVERIFY(ended);
        w.meterNodeClicked(ended);
        QVERIFY(w.m_deleteButton->isEnabled() && !w.m_saveButton->isEnabled());
        rec.answers << MsgAnswer::No;
        w.deleteLinkClicked();
        QVERIFY(db.exists(S("SELECT 1 FROM 单元表具设置 WHERE 表具编号 = 'SUB-9'")));
        w.meterNodeClicked(w.m_meters->meterNode(S("SUB-9")));
        w.deleteLinkClicked();
        QVERIFY(!db.exists(S("SELECT 1 FROM 单元表具设置 WHERE 表具编号 = 'SUB-9'")));
        QVERIFY(!w.m_meters->meterNode(S("SUB-9")));
        w.m_meters->m_viewChoice[0]->setChecked(true);

        // A kind change resets the entry area.
        w.meterNodeClicked(w.m_meters->meterNode(S("DB32-01")));
        QVERIFY(w.m_saveButton->isEnabled());
        w.m_kindBox->setCurrentIndex(w.m_kindBox->findText(S("水表")));
        w.kindChosen();
        QVERIFY(w.m_entry->m_meterBox->text().isEmpty());
        QVERIFY(!w.m_saveButton->isEnabled());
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
        energy::saveLink(db, energy::LinkTarget{S("电表"), S("SUB-9"), free->unitId, free->contract, S("0001")}, v);

        MessageRecorder rec;
        frm单元对应表具设置 w;
        w.show();
        w.m_kindBox->setCurrentIndex(w.m_kindBox->findText(S("电表")));
        w.kindChosen();
        w.m_officeBox->setCurrentIndex(w.m_officeBox->indexOfCode(S("32")));
        w.officeChoice();
        QTreeWidgetItem* first = w.m_meters->meterNode(S("DB32-01"));
        QTreeWidgetItem* later = w.m_meters->meterNode(S("SUB-9"));
        QVERIFY(first && later);
        QVERIFY(w.m_meters->m_meterTree->topLevelItem(0)->indexOfChild(first) <
                w.m_meters->m_meterTree->topLevelItem(0)->indexOfChild(later));
        w.meterNodeClicked(later);
        w.meterNodeClicked(first);
        QCOMPARE(later->childCount(), 1);
        QCOMPARE(first->childCount(), 1);
        w.m_meters->m_searchKey->setText(S("室"));
        QTreeWidgetItem* root = w.m_meters->m_meterTree->topLevelItem(0);
        for (int i = 0; i <= root->childCount() && w.m_meters->m_meterTree->currentItem()->parent() == root; ++i) w.m_meters->findClicked();
        QCOMPARE(w.m_meters->m_meterTree->currentItem(), later->child(0));
        w.m_meters->m_searchKey->clear();

        w.meterNodeClicked(later);
        QVERIFY(w.m_saveButton->isEnabled());
        w.m_entry->remarkBox->setPlainText(S("东侧配电间"));
        w.m_entry->m_linkFields[0]->setText(S("12.5"));
        db.execute(S("UPDATE 电表设置 SET 种类 = '水表' WHERE 电表编号 = 'SUB-9'"));
        const auto restoreKind = qScopeGuard([&db] { db.execute(S("UPDATE 电表设置 SET 种类 = '电表' WHERE 电表编号 = 'SUB-9'")); });
        w.saveLinkClicked();
        QVERIFY(rec.last().contains(S("不能按电表保存关联")));
        QCOMPARE(w.m_entry->remarkBox->toPlainText(), S("东侧配电间"));
        QCOMPARE(w.m_entry->m_linkFields[0]->text(), S("12.5"));
        QVERIFY(db.scalar(S("SELECT 备注 FROM 单元表具设置 WHERE 表具编号 = 'SUB-9'")).isNull());
    }
};

QTEST_MAIN(TestLinkScreen)
#include "tst_linkscreen.moc"
