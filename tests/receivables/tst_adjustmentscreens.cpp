// The two adjustment screens and the split dialog on the demo installation, driven
// as an accountant would: choose an office, a fee item and a payer, tick rows, add,
// save, re-date, copy and split. Screenshots go to the temp folder.
#include <QtTest/QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QStatusBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "collection/frm前台收款处理.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "receivables/adjustmentbatchpanel.h"
#include "receivables/adjustmenteditarea.h"
#include "receivables/frm停车应收帐款调整.h"
#include "receivables/frm应收帐调整.h"
#include "receivables/frm应收金额调整.h"
#include "support/demosession.h"
#include "support/findcontrol.h"
#include "support/deskcontrols.h"
#include "support/testdb.h"

namespace {

// The screen's controls, found by their names.
Grid* rows(const AdjustmentFrame& s)
{
    return ui::control<Grid>(&s, QStringLiteral("MSFlexGrid1"));
}
// Text1(i) of the edit area (Frame1).
QLineEdit* box(const AdjustmentFrame& s, int i)
{
    return ui::control<QLineEdit>(&s, QStringLiteral("Text1(%1)").arg(i));
}
QPushButton* addButton(const AdjustmentFrame& s)
{
    return ui::control<QPushButton>(&s, QStringLiteral("SSCommand3"));
}
QPushButton* saveButton(const AdjustmentFrame& s)
{
    return ui::control<QPushButton>(&s, QStringLiteral("SSCommand4"));
}
QPushButton* deleteButton(const AdjustmentFrame& s)
{
    return ui::control<QPushButton>(&s, QStringLiteral("SSCommand5"));
}
// Picture1: the batch panel over the ticked rows.
QWidget* batchPanel(const AdjustmentFrame& s)
{
    return ui::control<QWidget>(&s, QStringLiteral("Picture1"));
}
// A box of the batch panel: Text3 the collection date, Text4 the ticked rows, Text7 the copies' amount.
QLineEdit* batchBox(const AdjustmentFrame& s, const QString& name)
{
    return ui::control<QLineEdit>(batchPanel(s), name);
}

void chooseOffice(AdjustmentFrame& s, const QString& code)
{
    s.officeChoice()->setCode(code);
    s.showOfficePayers();
}

void chooseItem(AdjustmentFrame& s, const QString& code)
{
    ui::control<CodedCombo>(&s, QStringLiteral("Combo3"))->setCode(code);
}

// The key of the first tree node whose text starts with `text`.
QString nodeKey(const AdjustmentFrame& s, const QString& text)
{
    for (QTreeWidgetItemIterator it(ui::control<QTreeWidget>(&s, QStringLiteral("TreeView1"))); *it; ++it)
        if ((*it)->text(0).startsWith(text)) return (*it)->data(0, Qt::UserRole).toString();
    return {};
}

// The texts of the screen's status bar panels, in order.
QStringList statusPanels(const QWidget& w, const QString& name)
{
    QStringList out;
    if (const auto* bar = w.findChild<QStatusBar*>(name))
        for (const QLabel* l : bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) out << l->text();
    return out;
}

void shoot(QWidget& w, const QString& name)
{
    for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)}) {
        w.resize(size);
        QCoreApplication::processEvents();
        const QString file = QDir::temp().filePath(QStringLiteral("%1_%2x%3.png").arg(name).arg(size.width()).arg(size.height()));
        QVERIFY(w.grab().save(file));
    }
}

} // namespace

class TestAdjustmentScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    Db& db() { return Db::shared(); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }
    void cleanupTestCase() { m_db.reset(); }

    void contractScreenCorrectsAndCopies()
    {
        MessageRecorder rec;
        frm应收帐调整 s;
        s.show();
        const Session& user = Session::current();
        QCOMPARE(statusPanels(s, QStringLiteral("StatusBar1")),
                 (QStringList{QStringLiteral("部门"), QLatin1Char(' ') + user.CurrentDeptName, QStringLiteral("岗位"),
                              QLatin1Char(' ') + user.CurrentPostName + QLatin1Char(' ') + user.CurrentUserName}));
        chooseOffice(s, QStringLiteral("32"));
        QVERIFY(ui::control<QTreeWidget>(&s, QStringLiteral("TreeView1"))->topLevelItemCount() > 0);
        const QString contract = nodeKey(s, QStringLiteral("HT32-0001"));
        QVERIFY(!contract.isEmpty());
        // A contract clicked before a fee item is chosen asks for one.
        QVERIFY(s.chooseNode(contract));
        QCOMPARE(rec.last(), QStringLiteral("请选择收费项目!"));
        chooseItem(s, QStringLiteral("01"));
        QVERIFY(s.chooseNode(contract));
        QVERIFY(s.statusText().startsWith(QStringLiteral("合同编号：HT32-0001")));
        const int listed = rows(s)->Rows() - 1;
        QVERIFY(listed >= 3);

        // A click selects; only the tick box ticks.
        s.rowClicked(listed, 3);
        QVERIFY(!s.isTicked(listed));
        QCOMPARE(box(s, 0)->text(), rows(s)->TextMatrix(listed, 2));
        s.rowClicked(listed, 1);
        s.rowClicked(listed - 1, 1);
        QCOMPARE(s.tickedRows(), (QList<int>{listed - 1, listed}));

        // A new row, saved, then saved again: one row more, updated in place.
        s.addClicked();
        QCOMPARE(addButton(s)->text(), QStringLiteral("取消"));
        box(s, 0)->setText(QStringLiteral("203001"));
        box(s, 2)->setText(QStringLiteral("321.5"));
        box(s, 11)->setText(QStringLiteral("手工补收"));
        s.saveClicked();
        QCOMPARE(rec.last(), QStringLiteral("新增成功，请核对新增的数据！"));
        QCOMPARE(rows(s)->Rows() - 1, listed + 1);
        QCOMPARE(addButton(s)->text(), QStringLiteral("新增"));
        const qint64 id = rows(s)->RowData(listed + 1).toLongLong();
        QCOMPARE(box(s, 1)->text(), QStringLiteral("%1").arg(id, 8, 10, QLatin1Char('0')));
        QVERIFY(!box(s, 4)->text().isEmpty());
        box(s, 11)->setText(QStringLiteral("手工补收，已核"));
        s.saveClicked();
        QCOMPARE(rec.last(), QStringLiteral("修改成功，请核对修改的数据！"));
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ WHERE ZJ_CNY = '203001'")).toInt(), 1);
        QCOMPARE(db().scalar(QStringLiteral("SELECT 备注 FROM WYZJ WHERE ZJ_ID = ?"), {id}).toString(), QStringLiteral("手工补收，已核"));

        // The batch panel re-dates the two ticked rows, then copies them.
        s.batchClicked();
        QVERIFY(batchPanel(s)->isVisible());
        QCOMPARE(batchBox(s, QStringLiteral("Text4"))->text(), QStringLiteral("2"));
        QCOMPARE(batchBox(s, QStringLiteral("Text3"))->text(), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
        shoot(s, QStringLiteral("frm应收帐调整_panel"));
        batchBox(s, QStringLiteral("Text3"))->setText(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
        rec.answers = {MsgAnswer::Yes};
        s.changeDatesClicked();
        QVERIFY(!batchPanel(s)->isVisible());
        QCOMPARE(rows(s)->TextMatrix(listed, 5), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        s.batchClicked();
        batchBox(s, QStringLiteral("Text7"))->setText(QStringLiteral("88"));
        rec.answers = {MsgAnswer::Yes};
        s.copyOrCancelClicked();
        QCOMPARE(rows(s)->Rows() - 1, listed + 3);
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ WHERE 备注 = '复制' AND 合同编号 = 'HT32-0001'")).toInt(), 2);
        shoot(s, QStringLiteral("frm应收帐调整"));

        // With its month closed the new row is refused a delete before any question, in a
        // plain box, and can still be saved.
        db().execute(QStringLiteral("INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES (?, '203001', ?)"),
                     {Session::current().CurrentDeptNo, dateParam(QDate(2000, 1, 31))});
        int row = 0;
        for (int r = 1; r < rows(s)->Rows(); ++r)
            if (rows(s)->RowData(r).toLongLong() == id) row = r;
        QVERIFY(row > 0);
        s.rowClicked(row, 3);
        rec.clear();
        s.deleteClicked();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("该月已封帐,不能删除!")});
        QCOMPARE(rec.messages.last().title, QStringLiteral("警告"));
        QCOMPARE(rec.messages.last().icon, MsgIcon::None);
        QVERIFY(db().exists(QStringLiteral("SELECT 1 FROM WYZJ WHERE ZJ_ID = ?"), {id}));
        s.rowClicked(row, 3);
        s.saveClicked();
        QCOMPARE(rec.last(), QStringLiteral("修改成功，请核对修改的数据！"));
        db().execute(QStringLiteral("DELETE FROM 封帐 WHERE 封帐年月 = '203001'"));

        // Once on a receipt the row takes no tick, and saving and deleting it are off.
        db().execute(QStringLiteral("UPDATE WYZJ SET 发票号码 = '0000099' WHERE ZJ_ID = ?"), {id});
        QVERIFY(s.chooseNode(contract));
        for (int r = 1; r < rows(s)->Rows(); ++r)
            if (rows(s)->RowData(r).toLongLong() == id) row = r;
        s.rowClicked(row, 1);
        QVERIFY(!s.isTicked(row));
        QVERIFY(!saveButton(s)->isEnabled() && !deleteButton(s)->isEnabled());
        db().execute(QStringLiteral("DELETE FROM WYZJ WHERE ZJ_ID = ?"), {id});
    }

    void parkingScreenListsRegistrations()
    {
        MessageRecorder rec;
        frm停车应收帐款调整 s;
        s.show();
        QCOMPARE(statusPanels(s, QStringLiteral("StatusBar2")), operatorPanelTexts(Session::current()));
        chooseOffice(s, QStringLiteral("32"));
        const QString garage = nodeKey(s, QStringLiteral("G2 "));
        QVERIFY(!garage.isEmpty());
        QVERIFY(nodeKey(s, QStringLiteral("何家伟")).isEmpty());
        ui::control<QCheckBox>(&s, QStringLiteral("Check1"))->setChecked(true);
        QVERIFY(nodeKey(s, QStringLiteral("何家伟")).size() > 1);
        chooseItem(s, QStringLiteral("06"));
        QVERIFY(s.chooseNode(nodeKey(s, QStringLiteral("陈志强"))));
        QCOMPARE(rows(s)->Rows() - 1, 4);
        QVERIFY(rows(s)->TextMatrix(1, 17).startsWith(QStringLiteral("车库:G2 车位:P-01")));
        // The remark box holds the stored remark, never the space shown in the list.
        s.rowClicked(4, 2);
        QVERIFY(box(s, 11)->text().isEmpty());
        box(s, 2)->setText(QStringLiteral("280"));
        s.saveClicked();
        QCOMPARE(rec.last(), QStringLiteral("修改成功，请核对修改的数据！"));
        QVERIFY(db().scalar(QStringLiteral("SELECT 备注 FROM WYZJ WHERE ZJ_ID = ?"), {rows(s)->RowData(4)}).isNull());
        // The saved row shows its values on the grid's own background, as the user is asked to check them.
        QCOMPARE(rows(s)->TextMatrix(4, 4), QStringLiteral("280"));
        // ... and its stored remark (none) where the list showed the space.
        QCOMPARE(rows(s)->TextMatrix(4, 17), QString());
        for (int c = 1; c < 17; ++c) QCOMPARE(rows(s)->CellBackColor(4, c), rows(s)->palette().color(QPalette::Base));
        s.rowClicked(1, 2);
        QCOMPARE(rows(s)->CellBackColor(4, 2), rows(s)->palette().color(QPalette::Base));
        // The batch change of collection dates asks nothing on this screen.
        s.rowClicked(4, 1);
        s.batchClicked();
        QCOMPARE(batchBox(s, QStringLiteral("Text3"))->text(), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
        batchBox(s, QStringLiteral("Text3"))->setText(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
        rec.clear();
        s.changeDatesClicked();
        QVERIFY(rec.texts().isEmpty());
        QVERIFY(!batchPanel(s)->isVisible());
        QVERIFY(!db().scalar(QStringLiteral("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?"), {rows(s)->RowData(4)}).isNull());
        shoot(s, QStringLiteral("frm停车应收帐款调整"));

        // A click on a row while a new row is entered keeps the new-row state: the boxes
        // take the clicked row's values and the save adds a row, the clicked one unchanged.
        const QVariant template_ = rows(s)->RowData(2);
        const QVariant templateAmount = db().scalar(QStringLiteral("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?"), {template_});
        const int listedRows = rows(s)->Rows() - 1;
        s.addClicked();
        s.rowClicked(2, 2);
        QCOMPARE(addButton(s)->text(), QStringLiteral("取消"));
        QCOMPARE(box(s, 0)->text(), rows(s)->TextMatrix(2, 2));
        box(s, 2)->setText(QStringLiteral("12.5"));
        box(s, 3)->clear();
        s.saveClicked();
        QCOMPARE(rec.last(), QStringLiteral("新增成功，请核对新增的数据！"));
        QCOMPARE(rows(s)->Rows() - 1, listedRows + 1);
        QCOMPARE(db().scalar(QStringLiteral("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?"), {template_}), templateAmount);
        db().execute(QStringLiteral("DELETE FROM WYZJ WHERE ZJ_ID = ?"), {rows(s)->RowData(listedRows + 1)});
        // A row on a receipt leaves save and delete as they were: they refuse it themselves.
        db().execute(QStringLiteral("UPDATE WYZJ SET 发票号码 = 'X0002' WHERE ZJ_ID = ?"), {template_});
        QVERIFY(s.chooseNode(nodeKey(s, QStringLiteral("陈志强"))));
        s.rowClicked(2, 2);
        QVERIFY(saveButton(s)->isEnabled() && deleteButton(s)->isEnabled());
        db().execute(QStringLiteral("UPDATE WYZJ SET 发票号码 = NULL WHERE ZJ_ID = ?"), {template_});
        QVERIFY(s.chooseNode(nodeKey(s, QStringLiteral("陈志强"))));

        // A row on a receipt is refused before the delete asks anything.
        const QVariant receipted = rows(s)->RowData(1);
        db().execute(QStringLiteral("UPDATE WYZJ SET 发票号码 = 'X0001' WHERE ZJ_ID = ?"), {receipted});
        s.rowClicked(1, 2);
        rec.clear();
        s.deleteClicked();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("已收款，不可删除！")});
        QCOMPARE(rec.messages.last().icon, MsgIcon::Information);
        QVERIFY(db().exists(QStringLiteral("SELECT 1 FROM WYZJ WHERE ZJ_ID = ?"), {receipted}));
        db().execute(QStringLiteral("UPDATE WYZJ SET 发票号码 = NULL WHERE ZJ_ID = ?"), {receipted});

        // A new row on a garage node is refused with a message.
        QVERIFY(s.chooseNode(garage));
        s.addClicked();
        box(s, 0)->setText(QStringLiteral("203001"));
        box(s, 2)->setText(QStringLiteral("300"));
        const int before = db().scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ")).toInt();
        s.saveClicked();
        QCOMPARE(rec.last(), QStringLiteral("请先在左边选择车主登记！"));
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ")).toInt(), before);

        // A list that cannot be read ends the node click under its handler's name and
        // leaves the new-row state as it was; a delete that fails tells the error's
        // number and description with the stop icon.
        QCOMPARE(addButton(s)->text(), QStringLiteral("取消"));
        db().execute(QStringLiteral("ALTER TABLE FWXZK RENAME TO FWXZK_away"));
        rec.clear();
        QVERIFY(s.chooseNode(nodeKey(s, QStringLiteral("陈志强"))));
        QVERIFY2(rec.last().endsWith(QStringLiteral(" TreeView1_NodeClick")), qPrintable(rec.last()));
        QCOMPARE(addButton(s)->text(), QStringLiteral("取消"));
        db().execute(QStringLiteral("ALTER TABLE FWXZK_away RENAME TO FWXZK"));
        QVERIFY(s.chooseNode(nodeKey(s, QStringLiteral("陈志强"))));
        QCOMPARE(addButton(s)->text(), QStringLiteral("新增"));
        s.rowClicked(1, 2);
        db().execute(QStringLiteral("ALTER TABLE WYZJ RENAME TO WYZJ_away"));
        rec.clear();
        s.deleteClicked();
        db().execute(QStringLiteral("ALTER TABLE WYZJ_away RENAME TO WYZJ"));
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.messages.last().icon, MsgIcon::Critical);
        QCOMPARE(rec.messages.last().title, Messages::programName());
        QCOMPARE(rows(s)->Rows() - 1, 4);
    }

    void splitDialogStoresTheParts()
    {
        MessageRecorder rec;
        const qint64 id =
            db().scalar(QStringLiteral("SELECT MIN(ZJ_ID) FROM WYZJ WHERE ZJ_LX = '06' AND ZJ_SKRQ IS NULL AND ZJ_JE = 300")).toLongLong();
        QVERIFY(id > 0);
        frm应收金额调整 d;
        d.setSource({id, QStringLiteral("停车费"), QStringLiteral("202401"), QStringLiteral("300"), QStringLiteral("510103"),
                     QStringLiteral("06")});
        d.show();
        d.typeAmount(1, QStringLiteral("100"));
        d.addClicked();
        d.typeAmount(2, QStringLiteral("150"));
        QCOMPARE(ui::control<QLineEdit>(&d, QStringLiteral("Text3"))->text(), QStringLiteral("250.00"));
        QCOMPARE(ui::control<QLineEdit>(&d, QStringLiteral("Text4"))->text(), QStringLiteral("50.00"));
        rec.answers = {MsgAnswer::Yes};
        d.saveClicked();
        QCOMPARE(rec.last(), QStringLiteral("拆分后金额合计为：250.00 与被拆分金额不符，请核对"));
        d.addClicked();
        d.typeAmount(3, QStringLiteral("50"));
        shoot(d, QStringLiteral("frm应收金额调整"));
        d.resize(620, 340);
        rec.answers = {MsgAnswer::Yes};
        d.saveClicked();
        QVERIFY(d.saved());
        QCOMPARE(d.newIds().size(), 2);
        QVERIFY(!ui::control<QPushButton>(&d, QStringLiteral("Command3"))->isEnabled());
        QCOMPARE(db().scalar(QStringLiteral("SELECT ZJ_BZ FROM WYZJ WHERE ZJ_ID = ?"), {id}).toString(), QStringLiteral("被拆分"));
        QCOMPARE(Decimal::fromVariant(db().scalar(QStringLiteral("SELECT SUM(ZJ_JE) FROM WYZJ WHERE ZJ_ID = ? OR 备注 = '拆分'"), {id})),
                 Decimal(300));
    }

    // The cashier splits a household's open month at the desk; the list shows both parts.
    void frontDeskSplitsAnUntickedRow()
    {
        MessageRecorder rec;
        frm前台收款处理 w;
        desk::office(w)->setCurrentIndex(0);
        w.chooseOffice();
        w.choosePayerKind(0);
        QTreeWidgetItem* building = desk::householdTree(w)->topLevelItem(0);
        QVERIFY(building);
        w.householdNodeClicked(building);
        w.householdNodeClicked(building->child(0));
        const int listed = desk::receivablesGrid(w)->Rows() - 1;
        QVERIFY(listed > 0);
        desk::receivables(w)->rowClicked(1, 1);
        desk::receivables(w)->rowClicked(1, 6);
        QCOMPARE(rec.last(), QStringLiteral("您已经选择了该行作收款，不能拆分！\n先取消选择，然后再作拆分"));
        desk::receivables(w)->rowClicked(1, 1);
        desk::receivables(w)->rowClicked(listed, 1);
        const qint64 tickedId = w.state().rows().at(listed - 1).id;

        const Decimal amount = Decimal::fromText(desk::receivablesGrid(w)->TextMatrix(1, 4));
        const QString rest = (amount - Decimal(100)).toString(2);
        bool filled = false;
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<frm应收金额调整*>(QApplication::activeModalWidget());
            if (!d) return;
            d->typeAmount(1, QStringLiteral("100"));
            d->addClicked();
            d->typeAmount(2, rest);
            filled = true;
            d->saveClicked();
        });
        rec.answers = {MsgAnswer::Yes};
        desk::receivables(w)->rowClicked(1, 6);
        QVERIFY(filled);
        QCOMPARE(desk::receivablesGrid(w)->Rows() - 1, listed + 1);
        QStringList amounts;
        for (int r = 1; r < desk::receivablesGrid(w)->Rows(); ++r)
            amounts << Decimal::fromText(desk::receivablesGrid(w)->TextMatrix(r, 4)).toString(2);
        QVERIFY(amounts.contains(QStringLiteral("100.00")));
        QVERIFY(amounts.contains(rest));
        // The row ticked before the split is still ticked, and on the receipt.
        QCOMPARE(w.state().tickedIds(), QList<qint64>{tickedId});
    }
};

QTEST_MAIN(TestAdjustmentScreens)
#include "tst_adjustmentscreens.moc"
