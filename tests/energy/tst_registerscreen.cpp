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
#include "energy/meterrecordpanel.h"
#include "energy/meterregister.h"
#include "energy/registercommandbar.h"
#include "energy/registerscopechoice.h"
#include "energy/registertree.h"
#include "support/demosession.h"
#include "support/testdb.h"
#include "support/findcontrol.h"

namespace {

// The register's panels and controls, found by their names.
energy::RegisterTree* tree(const frm表具设置& w) { return ui::control<energy::RegisterTree>(&w, S("registerTree")); }
energy::RegisterScopeChoice* scope(const frm表具设置& w) { return ui::control<energy::RegisterScopeChoice>(&w, S("registerScope")); }
energy::MeterRecordPanel* record(const frm表具设置& w) { return ui::control<energy::MeterRecordPanel>(&w, S("Frame1")); }
QTreeWidget* meterTree(const frm表具设置& w) { return ui::control<QTreeWidget>(&w, S("TreeView1")); }
CodedCombo* officeBox(const frm表具设置& w) { return ui::control<CodedCombo>(&w, S("Combo1")); }
QComboBox* kindBox(const frm表具设置& w) { return ui::control<QComboBox>(&w, S("Combo4")); }
// Text1(i): the record's box i (0 number … 12 multiplier); its date boxes 4, 8 and 10.
QLineEdit* meterField(const frm表具设置& w, int i) { return ui::control<QLineEdit>(record(w), S("Text1_%1").arg(i)); }
DateBox* dateBox(const frm表具设置& w, int i) { return ui::control<DateBox>(record(w), S("dateBox_%1").arg(i)); }
QPushButton* button(const frm表具设置& w, const char* name) { return ui::control<QPushButton>(&w, QString::fromLatin1(name)); }

void addMeterOnScreen(frm表具设置& w, const QString& number, QTreeWidgetItem* master, const QString& name = QString())
{
    meterTree(w)->setCurrentItem(meterTree(w)->topLevelItem(0));
    w.addClicked();
    QCOMPARE(button(w, "Command1")->text(), S("取消添加"));
    if (master) w.meterNodeClicked(master);
    meterField(w, 0)->setText(number);
    meterField(w, 1)->setText(name);
    record(w)->attributePicked(0);
    w.saveClicked();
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
        QVERIFY(kindBox(w)->count() >= 2);
        QCOMPARE(meterTree(w)->topLevelItemCount(), 1); // no office: the root alone
        officeBox(w)->setCurrentIndex(officeBox(w)->indexOfCode(S("32")));
        QVERIFY(officeBox(w)->currentIndex() >= 0);
        kindBox(w)->setCurrentIndex(kindBox(w)->findText(S("电表")));
        w.kindChosen();
        QVERIFY(tree(w)->nodeOf(S("DB32-Z01")));
        // The demo's level-2 sub-meters hang under the root beside their master.
        QCOMPARE(tree(w)->nodeOf(S("DB32-01"))->parent(), meterTree(w)->topLevelItem(0));

        addMeterOnScreen(w, S("TM-1"), nullptr);
        QVERIFY2(tree(w)->nodeOf(S("TM-1")), qPrintable(rec.texts().join(QLatin1Char('|'))));
        addMeterOnScreen(w, S("TM-2"), tree(w)->nodeOf(S("TM-1")), S("东区甲 乙表丙"));
        addMeterOnScreen(w, S("TM-3"), tree(w)->nodeOf(S("TM-1")));
        Db& db = Db::shared();
        QCOMPARE(db.scalar(S("SELECT 类型 FROM 电表设置 WHERE 电表编号 = 'TM-3'")).toInt(), 2);
        QCOMPARE(meterField(w, 0)->text(), S("TM-3")); // the saved meter is shown
        QVERIFY(meterField(w, 0)->isReadOnly());

        // A number taken anywhere is refused with its message.
        rec.clear();
        addMeterOnScreen(w, S("DB33-01"), nullptr);
        QCOMPARE(rec.last(), S("[DB33-01] 编号已经存在，请输入新的编号。"));
        w.addClicked(); // cancel the add
        // The taken number is told before a missing attribute.
        rec.clear();
        meterTree(w)->setCurrentItem(meterTree(w)->topLevelItem(0));
        w.addClicked();
        meterField(w, 0)->setText(S("DB33-01"));
        w.saveClicked();
        QCOMPARE(rec.last(), S("[DB33-01] 编号已经存在，请输入新的编号。"));
        QCOMPARE(button(w, "Command1")->text(), S("取消添加"));
        w.addClicked(); // cancel the add

        // TM-3 under TM-2: level 3, under TM-2's node after the rebuild.
        w.meterNodeClicked(tree(w)->nodeOf(S("TM-3")));
        w.moveClicked();
        QVERIFY(w.masterPickMode());
        w.meterNodeClicked(tree(w)->nodeOf(S("TM-3")));
        QCOMPARE(rec.last(), S("上级表具号非法,请重新选择表具!"));
        w.meterNodeClicked(tree(w)->nodeOf(S("TM-2")));
        QCOMPARE(ui::control<QLineEdit>(&w, S("Text2"))->text(), S("TM-2"));
        w.saveClicked();
        QCOMPARE(db.scalar(S("SELECT 类型 FROM 电表设置 WHERE 电表编号 = 'TM-3'")).toInt(), 3);
        QCOMPARE(tree(w)->nodeOf(S("TM-3"))->parent(), tree(w)->nodeOf(S("TM-2")));
        QCOMPARE(button(w, "Command10")->text(), S("调整上级表具"));

        // A cancelled move shows the stored master and level again.
        w.moveClicked();
        w.meterNodeClicked(meterTree(w)->topLevelItem(0));
        QVERIFY(ui::control<QLineEdit>(&w, S("Text2"))->text().isEmpty());
        w.moveClicked();
        QCOMPARE(ui::control<QLineEdit>(&w, S("Text2"))->text(), S("TM-2"));
        QCOMPARE(record(w)->masterLevel(), 3);

        // Stopped through the buttons a user presses: "停用处理" shows the stop-date
        // button, which opens the calendar; the picked date empties the start date,
        // the reason is asked for, the save stores it. The dates take no typing.
        QVERIFY(meterField(w, 10)->isReadOnly() && meterField(w, 8)->isReadOnly());
        QTest::mouseClick(button(w, "Command7"), Qt::LeftButton);
        QToolButton* stopButton = dateBox(w, 10)->button();
        QVERIFY(stopButton->isVisible());
        QVERIFY(stopButton->isEnabled());
        QTest::mouseClick(stopButton, Qt::LeftButton);
        QCOMPARE(w.message(), S("请输入停用日期"));
        QVERIFY(dateBox(w, 10)->calendar() && dateBox(w, 10)->calendar()->isVisible());
        rec.clear();
        emit dateBox(w, 10)->calendar()->clicked(QDate(2026, 3, 4));
        QVERIFY(!dateBox(w, 10)->calendar()->isVisible());
        QCOMPARE(meterField(w, 10)->text(), S("2026-03-04"));
        QCOMPARE(rec.last(), S("请输入停用原因"));
        QCOMPARE(meterField(w, 9)->text(), S("停止使用"));
        QVERIFY(meterField(w, 8)->text().isEmpty());
        meterField(w, 11)->setText(S("损坏"));
        w.saveClicked();
        QSqlQuery q = db.exec(S("SELECT 状态, 启用日期, 停用日期, 停用原因 FROM 电表设置 WHERE 电表编号 = 'TM-3'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        QVERIFY(q.value(1).isNull());
        QCOMPARE(toDate(q.value(2)), QDate(2026, 3, 4));
        QCOMPARE(q.value(3).toString(), S("损坏"));
        q.finish();

        // Adding after a meter was shown: both date buttons can be pressed.
        w.addClicked();
        QVERIFY(dateBox(w, 8)->button()->isEnabled() && dateBox(w, 10)->button()->isEnabled());
        // The initial readings take digits and one point, without a message.
        rec.clear();
        QTest::keyClicks(meterField(w, 5), S("-1a2.3.4"));
        QCOMPARE(meterField(w, 5)->text(), S("12.34"));
        QVERIFY(rec.messages.isEmpty());
        w.addClicked(); // cancel the add

        // Search by number walks the matches, then says none is left.
        ui::control<QComboBox>(&w, S("Combo2"))->setCurrentIndex(0);
        ui::control<QLineEdit>(&w, S("Text3"))->setText(S("tm-"));
        QStringList found;
        for (int i = 0; i < 3; ++i) {
            tree(w)->findClicked();
            found << meterField(w, 0)->text();
        }
        QCOMPARE(found, (QStringList{S("TM-1"), S("TM-2"), S("TM-3")}));
        rec.clear();
        tree(w)->findClicked();
        QCOMPARE(rec.last(), S("未找到符合条件的表具"));
        QCOMPARE(ui::control<QPushButton>(&w, S("Command11"))->text(), S("查找"));
        // By name: the name's first word; a meter without a name is passed over.
        ui::control<QComboBox>(&w, S("Combo2"))->setCurrentIndex(1);
        for (const QString& word : {S("乙表丙"), S("东区甲")}) {
            ui::control<QLineEdit>(&w, S("Text3"))->setText(word);
            rec.clear();
            tree(w)->restartSearch();
            tree(w)->findClicked();
            if (word == S("东区甲"))
                QCOMPARE(meterField(w, 0)->text(), S("TM-2"));
            else
                QCOMPARE(rec.last(), S("未找到符合条件的表具"));
        }
        // By attribute: the tenant attribute's line.
        ui::control<QComboBox>(&w, S("Combo2"))->setCurrentIndex(2);
        ui::control<QLineEdit>(&w, S("Text3"))->setText(S("租户用"));
        tree(w)->findClicked();
        QVERIFY(meterField(w, 3)->text().contains(S("[租户用]")));

        // A meter with a sub-meter is not deleted; the leaf is.
        w.meterNodeClicked(tree(w)->nodeOf(S("TM-2")));
        rec.clear();
        w.deleteClicked();
        QVERIFY(rec.last().contains(S("有下级计量器具")));
        w.meterNodeClicked(tree(w)->nodeOf(S("TM-3")));
        w.deleteClicked();
        QVERIFY(!tree(w)->nodeOf(S("TM-3")));
        QVERIFY(!db.exists(S("SELECT 1 FROM 电表设置 WHERE 电表编号 = 'TM-3'")));

        // Another kind: the panel no longer shows the meter of the other tree, and the
        // commands on a shown meter wait for a meter of this one.
        w.meterNodeClicked(tree(w)->nodeOf(S("TM-2")));
        QVERIFY(button(w, "Command7")->isEnabled());
        const int other = kindBox(w)->findText(S("电表")) == 0 ? 1 : 0;
        kindBox(w)->setCurrentIndex(other);
        w.kindChosen();
        QVERIFY(meterField(w, 0)->text().isEmpty());
        for (QPushButton* b : {button(w, "Command2"), button(w, "Command4"), button(w, "Command7"), button(w, "Command8"), button(w, "Command10")}) QVERIFY(!b->isEnabled());
    }

    // Enter moves on from every box of the record: the attribute, the three dates and
    // the state as well as the boxes typed into.
    void enterMovesOnFromEveryBox_data()
    {
        QTest::addColumn<int>("box");
        for (int i : {0, 3, 4, 8, 9, 10, 12}) QTest::newRow(qPrintable(S("box %1").arg(i))) << i;
    }
    void enterMovesOnFromEveryBox()
    {
        QFETCH(int, box);
        frm表具设置 w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QLineEdit* edit = meterField(w, box);
        edit->setFocus();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != edit);
    }

    // A new meter belongs to the office chosen: with none chosen nothing can be added,
    // and the register refuses a meter without office or kind whoever asks.
    void addingNeedsAnOffice()
    {
        MessageRecorder rec;
        frm表具设置 w;
        QVERIFY(scope(w)->officeCode().isEmpty());
        QVERIFY(!button(w, "Command1")->isEnabled());
        officeBox(w)->setCurrentIndex(officeBox(w)->indexOfCode(S("32")));
        w.officeChosen();
        QVERIFY(button(w, "Command1")->isEnabled());

        Db& db = Db::shared();
        energy::MeterRow row;
        row.number = S("NO-OFFICE");
        row.attribute = S("0001");
        for (const auto& [office, kind] : {std::pair{QString(), S("电表")}, std::pair{S("32"), QString()}}) {
            QString refusal;
            try {
                energy::saveMeter(db, energy::MeterSaveMode::Add, office, kind, row);
            } catch (const DbError& e) {
                refusal = e.text();
            }
            QCOMPARE(refusal, S("请先选择管理处(项目)和表具类型！"));
        }
        QVERIFY(!db.exists(S("SELECT 1 FROM 电表设置 WHERE 电表编号 = 'NO-OFFICE'")));
    }

    // A save that fails at the register tells why and marks the status line.
    void failedSaveMarksTheStatusLine()
    {
        MessageRecorder rec;
        frm表具设置 w;
        officeBox(w)->setCurrentIndex(officeBox(w)->indexOfCode(S("32")));
        kindBox(w)->setCurrentIndex(kindBox(w)->findText(S("电表")));
        w.kindChosen();
        addMeterOnScreen(w, S("GONE-1"), nullptr);
        QCOMPARE(record(w)->number(), S("GONE-1"));
        Db::shared().execute(S("DELETE FROM 电表设置 WHERE 电表编号 = 'GONE-1'"));
        rec.clear();
        w.saveClicked();
        QVERIFY(rec.last().contains(S("GONE-1")));
        QCOMPARE(w.message(), S("存在错误！"));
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
            scope(w)->editKindsClicked();
        else
            record(w)->editAttributesClicked();
        QCOMPARE(seen, kinds ? S("frm表具类型设置") : S("frm表具属性设置"));
        QCOMPARE(kindBox(w)->currentText(), S("水表") == kindBox(w)->currentText() ? S("水表") : S("电表"));
        w.grab().save(QDir::temp().filePath(S("frm表具设置-%1x%2.png").arg(screen.width()).arg(screen.height())));
    }

    // Enter in a dialog's name box leaves the dialog open with the typed name: it is
    // not taken as a click on one of the dialog's buttons.
    void enterInTheNameBoxKeepsTheDialogOpen_data()
    {
        QTest::addColumn<bool>("kinds");
        QTest::newRow("kinds") << true;
        QTest::newRow("attributes") << false;
    }
    void enterInTheNameBoxKeepsTheDialogOpen()
    {
        QFETCH(bool, kinds);
        MessageRecorder rec;
        std::unique_ptr<QDialog> dialog;
        QLineEdit* name = nullptr;
        if (kinds) {
            auto* d = new frm表具类型设置;
            dialog.reset(d);
            d->show();
            d->addClicked();
            name = ui::control<QLineEdit>(d, S("Text1"));
        } else {
            auto* a = new frm表具属性设置;
            dialog.reset(a);
            a->show();
            ui::control<QComboBox>(a, S("Combo1"))->setCurrentIndex(0);
            a->kindChosen();
            a->addClicked();
            name = ui::control<QLineEdit>(a, S("Text1_%1").arg(1));
        }
        QApplication::setActiveWindow(dialog.get());
        name->setFocus();
        name->insert(S("回车不关"));
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(name->text(), S("回车不关"));
        QVERIFY(rec.messages.isEmpty());
        QVERIFY(!Db::shared().exists(kinds ? S("SELECT 1 FROM 表具类型列表 WHERE 表具类型 = '回车不关'")
                                           : S("SELECT 1 FROM 表具属性设置 WHERE 属性 = '回车不关'")));
    }

    void kindDialogAddsAKindWithPicture()
    {
        MessageRecorder rec;
        frm表具类型设置 d;
        QVERIFY(ui::control<QListWidget>(&d, S("List1"))->count() >= 2);
        d.addClicked();
        ui::control<QLineEdit>(&d, S("Text1"))->setText(S(" 电表 "));
        d.saveClicked();
        QCOMPARE(rec.last(), S("计量器具类型【电表】已存在"));
        QCOMPARE(ui::control<QListWidget>(&d, S("List1"))->currentItem()->text(), S("电表"));
        QVERIFY(!d.picture().isEmpty()); // the selected kind's picture is shown
        d.addClicked();
        ui::control<QLineEdit>(&d, S("Text1"))->setText(S("热量表"));
        QTemporaryDir dir;
        const QString file = dir.filePath(S("pic.jpg"));
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(file, "JPG"));
        QVERIFY(d.loadPicture(file));
        QVERIFY(!d.loadPicture(dir.filePath(S("none.jpg"))));
        d.saveClicked();
        const qint64 id = Db::shared().scalar(S("SELECT ID FROM 表具类型列表 WHERE 表具类型 = '热量表'")).toLongLong();
        QVERIFY(id > 0);
        QVERIFY(!Db::shared().scalar(S("SELECT 图片 FROM 表具类型列表 WHERE ID = ?"), {id}).isNull());
        QVERIFY(!ui::control<QPushButton>(&d, S("Command2"))->isEnabled());

        // Attributes of the new kind in the attribute dialog.
        frm表具属性设置 a;
        ui::control<QComboBox>(&a, S("Combo1"))->setCurrentIndex(ui::control<QComboBox>(&a, S("Combo1"))->findText(S("热量表")));
        a.kindChosen();
        a.addClicked();
        QCOMPARE(ui::control<QLineEdit>(&a, S("Text1_%1").arg(0))->text(), S("[自动生成]"));
        ui::control<QLineEdit>(&a, S("Text1_%1").arg(1))->setText(S("商铺热量"));
        ui::control<QCheckBox>(&a, S("Check1"))->setChecked(true);
        a.confirmClicked();
        QCOMPARE(ui::control<QListWidget>(&a, S("List1"))->count(), 1);
        QVERIFY(ui::control<QListWidget>(&a, S("List1"))->item(0)->text().endsWith(S("商铺热量[租户用]")));
        QCOMPARE(ui::control<QListWidget>(&a, S("List1"))->currentRow(), 0);
        // The kind now named by an attribute stays.
        rec.clear();
        ui::control<QListWidget>(&d, S("List1"))->setCurrentRow(ui::control<QListWidget>(&d, S("List1"))->count() - 1);
        d.deleteClicked();
        QVERIFY(rec.last().contains(S("不能删除")));
        QVERIFY(Db::shared().exists(S("SELECT 1 FROM 表具类型列表 WHERE ID = ?"), {id}));
    }
};

QTEST_MAIN(TestRegisterScreen)
#include "tst_registerscreen.moc"
