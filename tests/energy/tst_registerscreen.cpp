// The meter register as a new user works it: a master and two sub-meters added,
// one moved under the other, a move cancelled, one stopped, searched for; the kind
// and attribute dialogs opened from the register at the usual screen sizes.
#include <QtTest/QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QCalendarWidget>
#include <QTreeWidget>

#include "common/db.h"
#include "common/fields.h"
#include "common/messages.h"
#include "common/text.h"
#include "energy/frm表具属性设置.h"
#include "energy/frm表具类型设置.h"
#include "energy/frm表具设置.h"
#include "support/demosession.h"
#include "support/testdb.h"

namespace {

void addMeterOnScreen(frm表具设置& w, const QString& number, QTreeWidgetItem* master)
{
    w.TreeView1->setCurrentItem(w.TreeView1->topLevelItem(0));
    w.Command1_Click();
    QCOMPARE(w.Command1->text(), S("取消添加"));
    if (master) w.TreeView1_NodeClick(master);
    w.Text1[0]->setText(number);
    w.List1_Click(0);
    w.Command2_Click();
}

} // namespace

class TestRegisterScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }
    void cleanupTestCase() { m_db.reset(); }

    void addMoveStopAndSearch()
    {
        MessageRecorder rec;
        frm表具设置 w;
        w.show();
        QVERIFY(w.Combo4->count() >= 2);
        QCOMPARE(w.TreeView1->topLevelItemCount(), 1); // no office: the root alone
        w.Combo1->setCurrentIndex(w.Combo1->indexOfCode(S("32")));
        QVERIFY(w.Combo1->currentIndex() >= 0);
        w.Combo4->setCurrentIndex(w.Combo4->findText(S("电表")));
        w.Combo4_Click();
        QVERIFY(w.nodeOf(S("DB32-Z01")));
        // The demo's level-2 sub-meters hang under the root beside their master.
        QCOMPARE(w.nodeOf(S("DB32-01"))->parent(), w.TreeView1->topLevelItem(0));

        addMeterOnScreen(w, S("TM-1"), nullptr);
        QVERIFY2(w.nodeOf(S("TM-1")), qPrintable(rec.texts().join(QLatin1Char('|'))));
        addMeterOnScreen(w, S("TM-2"), w.nodeOf(S("TM-1")));
        addMeterOnScreen(w, S("TM-3"), w.nodeOf(S("TM-1")));
        Db& db = Db::shared();
        QCOMPARE(db.scalar(S("SELECT 类型 FROM 电表设置 WHERE 电表编号 = 'TM-3'")).toInt(), 2);
        QCOMPARE(w.Text1[0]->text(), S("TM-3")); // the saved meter is shown
        QVERIFY(w.Text1[0]->isReadOnly());

        // A number taken anywhere is refused with its message.
        rec.clear();
        addMeterOnScreen(w, S("DB33-01"), nullptr);
        QCOMPARE(rec.last(), S("[DB33-01] 编号已经存在，请输入新的编号。"));
        w.Command1_Click(); // cancel the add
        // The taken number is told before a missing attribute.
        rec.clear();
        w.TreeView1->setCurrentItem(w.TreeView1->topLevelItem(0));
        w.Command1_Click();
        w.Text1[0]->setText(S("DB33-01"));
        w.Command2_Click();
        QCOMPARE(rec.last(), S("[DB33-01] 编号已经存在，请输入新的编号。"));
        QCOMPARE(w.Command1->text(), S("取消添加"));
        w.Command1_Click(); // cancel the add

        // TM-3 under TM-2: level 3, under TM-2's node after the rebuild.
        w.TreeView1_NodeClick(w.nodeOf(S("TM-3")));
        w.Command10_Click();
        QVERIFY(w.masterPickMode());
        w.TreeView1_NodeClick(w.nodeOf(S("TM-3")));
        QCOMPARE(rec.last(), S("上级表具号非法,请重新选择表具!"));
        w.TreeView1_NodeClick(w.nodeOf(S("TM-2")));
        QCOMPARE(w.Text2->text(), S("TM-2"));
        w.Command2_Click();
        QCOMPARE(db.scalar(S("SELECT 类型 FROM 电表设置 WHERE 电表编号 = 'TM-3'")).toInt(), 3);
        QCOMPARE(w.nodeOf(S("TM-3"))->parent(), w.nodeOf(S("TM-2")));
        QCOMPARE(w.Command10->text(), S("调整上级表具"));

        // A cancelled move shows the stored master and level again.
        w.Command10_Click();
        w.TreeView1_NodeClick(w.TreeView1->topLevelItem(0));
        QVERIFY(w.Text2->text().isEmpty());
        w.Command10_Click();
        QCOMPARE(w.Text2->text(), S("TM-2"));
        QCOMPARE(w.masterLevel(), 3);

        // Stopped through the buttons a user presses: "停用处理" shows the stop-date
        // button, which opens the calendar; the picked date empties the start date,
        // the reason is asked for, the save stores it. The dates take no typing.
        QVERIFY(w.Text1[10]->isReadOnly() && w.Text1[8]->isReadOnly());
        QTest::mouseClick(w.Command7, Qt::LeftButton);
        QToolButton* stopButton = w.dateBox[10]->button();
        QVERIFY(stopButton->isVisible());
        QVERIFY(stopButton->isEnabled());
        QTest::mouseClick(stopButton, Qt::LeftButton);
        QCOMPARE(w.message(), S("请输入停用日期"));
        QVERIFY(w.dateBox[10]->calendar() && w.dateBox[10]->calendar()->isVisible());
        rec.clear();
        emit w.dateBox[10]->calendar()->clicked(QDate(2026, 3, 4));
        QVERIFY(!w.dateBox[10]->calendar()->isVisible());
        QCOMPARE(w.Text1[10]->text(), S("2026-03-04"));
        QCOMPARE(rec.last(), S("请输入停用原因"));
        QCOMPARE(w.Text1[9]->text(), S("停止使用"));
        QVERIFY(w.Text1[8]->text().isEmpty());
        w.Text1[11]->setText(S("损坏"));
        w.Command2_Click();
        QSqlQuery q = db.exec(S("SELECT 状态, 启用日期, 停用日期, 停用原因 FROM 电表设置 WHERE 电表编号 = 'TM-3'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        QVERIFY(q.value(1).isNull());
        QCOMPARE(toDate(q.value(2)), QDate(2026, 3, 4));
        QCOMPARE(q.value(3).toString(), S("损坏"));
        q.finish();

        // Adding after a meter was shown: both date buttons can be pressed.
        w.Command1_Click();
        QVERIFY(w.dateBox[8]->button()->isEnabled() && w.dateBox[10]->button()->isEnabled());
        // The initial readings take digits and one point, without a message.
        rec.clear();
        QTest::keyClicks(w.Text1[5], S("-1a2.3.4"));
        QCOMPARE(w.Text1[5]->text(), S("12.34"));
        QVERIFY(rec.messages.isEmpty());
        w.Command1_Click(); // cancel the add

        // Search by number walks the matches, then says none is left.
        w.Combo2->setCurrentIndex(0);
        w.Text3->setText(S("tm-"));
        QStringList found;
        for (int i = 0; i < 3; ++i) {
            w.Command11_Click();
            found << w.Text1[0]->text();
        }
        QCOMPARE(found, (QStringList{S("TM-1"), S("TM-2"), S("TM-3")}));
        rec.clear();
        w.Command11_Click();
        QCOMPARE(rec.last(), S("未找到符合条件的表具"));
        QCOMPARE(w.Command11->text(), S("查找"));
        // By attribute: the tenant attribute's line.
        w.Combo2->setCurrentIndex(2);
        w.Text3->setText(S("租户用"));
        w.Command11_Click();
        QVERIFY(w.Text1[3]->text().contains(S("[租户用]")));

        // A meter with a sub-meter is not deleted; the leaf is.
        w.TreeView1_NodeClick(w.nodeOf(S("TM-2")));
        rec.clear();
        w.Command4_Click();
        QVERIFY(rec.last().contains(S("有下级计量器具")));
        w.TreeView1_NodeClick(w.nodeOf(S("TM-3")));
        w.Command4_Click();
        QVERIFY(!w.nodeOf(S("TM-3")));
        QVERIFY(!db.exists(S("SELECT 1 FROM 电表设置 WHERE 电表编号 = 'TM-3'")));

        // Another kind: the panel no longer shows the meter of the other tree, and the
        // commands on a shown meter wait for a meter of this one.
        w.TreeView1_NodeClick(w.nodeOf(S("TM-2")));
        QVERIFY(w.Command7->isEnabled());
        const int other = w.Combo4->findText(S("电表")) == 0 ? 1 : 0;
        w.Combo4->setCurrentIndex(other);
        w.Combo4_Click();
        QVERIFY(w.Text1[0]->text().isEmpty());
        for (QPushButton* b : {w.Command2, w.Command4, w.Command7, w.Command8, w.Command10}) QVERIFY(!b->isEnabled());
    }

    void dialogsOpenWholeFromTheRegister_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("kinds");
        QTest::newRow("kinds at 1024x768") << QSize(1024, 768) << true;
        QTest::newRow("attributes at 1024x768") << QSize(1024, 768) << false;
        QTest::newRow("kinds at 1920x1080") << QSize(1920, 1080) << true;
        QTest::newRow("attributes at 1920x1080") << QSize(1920, 1080) << false;
    }
    void dialogsOpenWholeFromTheRegister()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, kinds);
        frm表具设置 w;
        w.resize(std::min(screen.width() - 40, 940), std::min(screen.height() - 120, 600));
        w.show();
        QString seen;
        QTimer::singleShot(0, this, [&] {
            QWidget* d = QApplication::activeModalWidget();
            if (!d) return;
            seen = d->objectName();
            const QRect area(QPoint(0, 0), screen);
            QVERIFY(d->width() <= area.width() && d->height() <= area.height());
            for (QWidget* c : d->findChildren<QWidget*>())
                if (c->isVisible() && !c->isWindow()) QVERIFY2(d->rect().contains(QRect(c->mapTo(d, QPoint(0, 0)), c->size())), qPrintable(c->objectName()));
            d->grab().save(QDir::temp().filePath(S("%1-%2x%3.png").arg(seen).arg(screen.width()).arg(screen.height())));
            if (auto* k = qobject_cast<QDialog*>(d)) k->accept();
        });
        if (kinds)
            w.Label4_Click();
        else
            w.Label5_Click();
        QCOMPARE(seen, kinds ? S("frm表具类型设置") : S("frm表具属性设置"));
        QCOMPARE(w.Combo4->currentText(), S("水表") == w.Combo4->currentText() ? S("水表") : S("电表"));
        w.grab().save(QDir::temp().filePath(S("frm表具设置-%1x%2.png").arg(screen.width()).arg(screen.height())));
    }

    void kindDialogAddsAKindWithPicture()
    {
        MessageRecorder rec;
        frm表具类型设置 d;
        QVERIFY(d.List1->count() >= 2);
        d.Command1_Click();
        d.Text1->setText(S(" 电表 "));
        d.Command2_Click();
        QCOMPARE(rec.last(), S("计量器具类型【电表】已存在"));
        QCOMPARE(d.List1->currentItem()->text(), S("电表"));
        QVERIFY(!d.picture().isEmpty()); // the selected kind's picture is shown
        d.Command1_Click();
        d.Text1->setText(S("热量表"));
        QTemporaryDir dir;
        const QString file = dir.filePath(S("pic.jpg"));
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(file, "JPG"));
        QVERIFY(d.loadPicture(file));
        QVERIFY(!d.loadPicture(dir.filePath(S("none.jpg"))));
        d.Command2_Click();
        const qint64 id = Db::shared().scalar(S("SELECT ID FROM 表具类型列表 WHERE 表具类型 = '热量表'")).toLongLong();
        QVERIFY(id > 0);
        QVERIFY(!Db::shared().scalar(S("SELECT 图片 FROM 表具类型列表 WHERE ID = ?"), {id}).isNull());
        QVERIFY(!d.Command2->isEnabled());

        // Attributes of the new kind in the attribute dialog.
        frm表具属性设置 a;
        a.Combo1->setCurrentIndex(a.Combo1->findText(S("热量表")));
        a.Combo1_Click();
        a.Command1_Click();
        QCOMPARE(a.Text1[0]->text(), S("[自动生成]"));
        a.Text1[1]->setText(S("商铺热量"));
        a.Check1->setChecked(true);
        a.Command2_Click();
        QCOMPARE(a.List1->count(), 1);
        QVERIFY(a.List1->item(0)->text().endsWith(S("商铺热量[租户用]")));
        QCOMPARE(a.List1->currentRow(), 0);
        // The kind now named by an attribute stays.
        rec.clear();
        d.List1->setCurrentRow(d.List1->count() - 1);
        d.Command3_Click();
        QVERIFY(rec.last().contains(S("不能删除")));
        QVERIFY(Db::shared().exists(S("SELECT 1 FROM 表具类型列表 WHERE ID = ?"), {id}));
    }
};

QTEST_MAIN(TestRegisterScreen)
#include "tst_registerscreen.moc"
