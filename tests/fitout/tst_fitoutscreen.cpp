// The fit-out screen on the demo: the office's tree, a registration loaded with its
// fee rows, a fee typed on a sheet chosen by hand and saved, its refund, the end of
// fit-out moving the node; screenshots of the fee grid and the refund panel.
#include <QtTest/QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/text.h"
#include "collection/frm票据打印.h"
#include "fitout/frm装修登记.h"
#include "support/demosession.h"
#include "support/testdb.h"

namespace {
Db& db()
{
    return Db::shared();
}
void shoot(QWidget& w, const char* name)
{
    w.grab().save(QDir::temp().filePath(S("fitout_%1.png").arg(S(name))));
}
} // namespace

class TestFitOutScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }
    void cleanupTestCase() { m_db.reset(); }

    // A ticked row of a plain receipt type shows the fixed receipt form with the row's
    // figures as plain numbers; the form hands nothing back, so nothing is written.
    void plainTypePrintWritesNothing()
    {
        MessageRecorder rec;
        frm装修登记 w;
        w.Combo1->setCurrentIndex(w.Combo1->findText(S("32"), Qt::MatchStartsWith));
        w.Combo1_Click();
        QTreeWidgetItem* running = w.nodeOf(S("装修中"));
        QVERIFY(running && running->childCount() >= 1);
        w.TreeView1_NodeClick(running->child(0));
        const int before = db().scalar(S("SELECT COUNT(*) FROM 装修收款")).toInt();
        w.clickFeeCell(2, 1);
        w.List1_Click(1);
        w.Text2->setText(S("2"));
        w.Text2->textEdited(S("2"));
        w.clickFeeCell(2, 4);
        w.Text2->setText(S("400"));
        w.Text2->textEdited(S("400"));
        w.Text2_Enter();
        QCOMPARE(w.MSFlexGrid1->TextMatrix(2, 5), S("800.00"));
        w.clickFeeCell(2, 6);
        const QList<QListWidgetItem*> types = w.List2->findItems(S("ZXSJ"), Qt::MatchStartsWith);
        QVERIFY(!types.isEmpty());
        w.List2_Click(w.List2->row(types.first()));
        w.clickFeeCell(2, 7);
        QVERIFY(w.feeRowRecords()[1].ticked);
        QStringList shown;
        QTimer::singleShot(0, [&] {
            auto* form = dynamic_cast<frm票据打印*>(QApplication::activeModalWidget());
            if (!form) return;
            shown = QStringList{form->property("Tag").toString(), form->Text[15]->text(), form->Text[1]->text(),
                                form->Text[2]->text(), form->Text[3]->text(), form->Text[4]->text()};
            form->reject();
        });
        w.Command9_Click();
        QCOMPARE(shown, (QStringList{S("装修登记"), w.Text1[5]->text(), S("装修管理费"), S("400"), S("2"), S("800")}));
        QVERIFY(w.feeRowRecords()[1].isNew());
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 装修收款")).toInt(), before);
    }

    void feeOnSheetRefundAndEnd()
    {
        MessageRecorder rec;
        frm装修登记 w;
        w.resize(1280, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int office = w.Combo1->findText(S("32"), Qt::MatchStartsWith);
        QVERIFY(office >= 0);
        w.Combo1->setCurrentIndex(office);
        w.Combo1_Click();
        QTreeWidgetItem* running = w.nodeOf(S("装修中"));
        QVERIFY(running && running->childCount() >= 1);
        QTreeWidgetItem* node = running->child(0);
        w.TreeView1->setCurrentItem(node);
        w.TreeView1_NodeClick(node);
        QVERIFY(w.loadedId() != 0);
        QCOMPARE(w.feeRowRecords().size(), 2); // the demo deposit and the new row
        QCOMPARE(w.MSFlexGrid1->TextMatrix(1, 5), S("5000.00"));

        // A fee on a sheet chosen by hand.
        w.clickFeeCell(2, 1);
        w.List1_Click(1); // 装修管理费
        QCOMPARE(w.MSFlexGrid1->TextMatrix(2, 2), S("510102"));
        w.Text2->setText(S("1"));
        w.Text2->textEdited(S("1"));
        w.clickFeeCell(2, 4);
        w.Text2->setText(S("800"));
        w.Text2->textEdited(S("800"));
        w.Text2_Enter();
        QCOMPARE(w.MSFlexGrid1->TextMatrix(2, 5), S("800.00"));
        w.clickFeeCell(2, 6);
        const int type = [&] {
            for (int i = 0; i < w.List2->count(); ++i)
                if (w.List2->item(i)->text().startsWith(S("ZXSJ"))) return i;
            return -1;
        }();
        QVERIFY(type >= 0);
        w.List2_Click(type);
        QVERIFY(w.List3->count() >= 1);
        w.List3_Click(0);
        QVERIFY(w.List4->count() >= 1);
        w.List4_Click(0);
        QCOMPARE(w.feeRowRecords().size(), 3);
        // The new last row is offered the sheet row 2 holds: rows on one sheet share its receipt.
        w.clickFeeCell(3, 6);
        w.List2_Click(type);
        w.List3_Click(0);
        QVERIFY(!w.List4->findItems(w.feeRowRecords()[1].number, Qt::MatchExactly).isEmpty());
        w.Command8_Click(); // the last row emptied again
        QVERIFY(w.feeRowRecords()[2].book.isEmpty());
        shoot(w, "feegrid");
        w.Command9_Click();
        QVERIFY2(w.feeRowRecords()[1].id != 0, qPrintable(rec.last()));
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 装修收款 WHERE 装修ID = ?"), {w.loadedId()}).toInt(), 2);

        // Refund part of the deposit.
        w.clickFeeCell(1, 1);
        QVERIFY(w.Command10->isEnabled());
        w.Command10_Click();
        QVERIFY(w.Picture2->isVisible());
        QCOMPARE(w.Text3[0]->text(), S("退装修押金"));
        QCOMPARE(w.Text3[2]->text(), S("其他应付款"));
        w.Text3[3]->setText(S("6000"));
        w.Command6_Click();
        QCOMPARE(rec.last(), S("所退金额不能大于收款金额，请核对"));
        w.Text3[3]->setText(S("3000"));
        w.Command6_Click();
        QVERIFY(w.Label1_19->text().startsWith(S("TK-")));
        QVERIFY(w.Command15->isEnabled() && !w.Command6->isEnabled());
        shoot(w, "refund");
        w.Picture2->close();
        w.clickFeeCell(1, 1);
        QVERIFY(!w.Command10->isEnabled());

        // End both units: the registration moves under "装修结束" with its finished key.
        w.Command3_Click();
        w.Check3->setChecked(true);
        w.Check3_Click();
        w.Command21_Click();
        QVERIFY(w.nodeOf(S("J%1").arg(w.loadedId())));
        QVERIFY(db().scalar(S("SELECT 完工日期 FROM 装修登记 WHERE ID = ?"), {w.loadedId()}).isValid());
    }
};

QTEST_MAIN(TestFitOutScreen)
#include "tst_fitoutscreen.moc"
