// The large payer screen's receivables list without a database: which rows are ticked
// and shaded, what the cells and totals show, ticking by click, columns that only
// widen; and the order in which the list's conditions are refused.
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "collection/bulkconditionpanel.h"
#include "collection/bulklistpanel.h"
#include "collection/frm大业主收款处理_columns.h"
#include "common/grid.h"
#include "support/findcontrol.h"

using namespace collection;

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// The list's grid MSFlexGrid1 and totals Label1(9), Label1(2); the conditions' ticks
// Check1 and boxes Text2, and their fee items TreeView3, which open over the screen.
Grid* listGrid(const QWidget& list)
{
    return ui::control<Grid>(&list, S("MSFlexGrid1"));
}

QLabel* listTotal(const QWidget& list)
{
    return ui::control<QLabel>(&list, S("Label1(9)"));
}

QLabel* tickedSum(const QWidget& list)
{
    return ui::control<QLabel>(&list, S("Label1(2)"));
}

QCheckBox* useCondition(const QWidget& panel, int i)
{
    return ui::control<QCheckBox>(&panel, S("Check1(%1)").arg(i));
}

QLineEdit* conditionBox(const QWidget& panel, int i)
{
    return ui::control<QLineEdit>(&panel, S("Text2(%1)").arg(i));
}

QTreeWidget* itemTree(const QWidget& screen)
{
    return ui::control<QTreeWidget>(&screen, S("TreeView3"));
}

BulkListRow row(qint64 id, const char* month, const char* amount, bool tenant = true, const char* contract = "HT-001")
{
    BulkListRow r;
    r.r.id = id;
    r.r.month = S(month);
    r.hasAmount = amount != nullptr;
    if (amount) r.r.amount = Decimal::fromText(S(amount));
    r.r.contractNo = S(contract);
    r.r.itemCode = S("01");
    r.tenant = tenant;
    r.address = S("A座1层A101");
    r.payerName = S("远景商贸");
    r.itemName = S("租金");
    return r;
}

const QColor kDue(249, 243, 214);
const QString kTicked = QStringLiteral("☑");
const QString kUnticked = QStringLiteral("☐");

} // namespace

class TestBulkList : public QObject {
    Q_OBJECT

private slots:
    // Rows of last month, this month, next month and without a month, the last without
    // an amount: the due ones ticked and shaded, the others ticked only without "due only".
    void ticksAndShading_data()
    {
        QTest::addColumn<bool>("dueOnly");
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QString>("ticked");
        QTest::newRow("every row ticked") << false << QStringList{kTicked, kTicked, kTicked, kTicked} << S("3300.50");
        QTest::newRow("only the due ones") << true << QStringList{kTicked, kTicked, kUnticked, kUnticked} << S("2000.50");
    }
    void ticksAndShading()
    {
        QFETCH(bool, dueOnly);
        QFETCH(QStringList, ticks);
        QFETCH(QString, ticked);
        QWidget screen;
        BulkListPanel list(&screen);
        list.showRows({row(1, "202405", "1000.50"), row(2, "202406", "1000"), row(3, "202407", "1300.00"), row(4, "", nullptr)},
                      CodeName{S("01"), S("租金")}, S("202406"), dueOnly);
        const bool shaded[] = {true, true, false, false};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(listGrid(list)->TextMatrix(i + 1, bulkview::kListTick), ticks.at(i));
            QCOMPARE(listGrid(list)->CellBackColor(i + 1, bulkview::kListTick) == kDue, shaded[i]);
            QCOMPARE(listGrid(list)->CellBackColor(i + 1, bulkview::kListId) == kDue, shaded[i]);
            QVERIFY(listGrid(list)->CellBackColor(i + 1, bulkview::kListSeq) != kDue);
        }
        QCOMPARE(listTotal(list)->text(), S("3300.50"));
        QCOMPARE(tickedSum(list)->text(), ticked);
        QCOMPARE(list.tickedTotal().toString(2), ticked);
        // Plain amounts without trailing zeros, a missing one "0".
        QCOMPARE(listGrid(list)->TextMatrix(1, bulkview::kListAmount), S("1000.5"));
        QCOMPARE(listGrid(list)->TextMatrix(3, bulkview::kListAmount), S("1300"));
        QCOMPARE(listGrid(list)->TextMatrix(4, bulkview::kListAmount), S("0"));
        QCOMPARE(listGrid(list)->TextMatrix(4, bulkview::kListSeq), S("4"));
    }

    // A tenant's row names its contract; an owner household's row leaves it empty even
    // when the receivable carries a contract number.
    void contractColumnOnlyForTenants()
    {
        QWidget screen;
        BulkListPanel list(&screen);
        list.showRows({row(1, "202401", "10", true, "HT-7"), row(2, "202401", "10", false, "HT-8")}, CodeName{S("01"), S("租金")},
                      S("202406"), false);
        QCOMPARE(listGrid(list)->TextMatrix(1, bulkview::kListContract), S("HT-7"));
        QCOMPARE(listGrid(list)->TextMatrix(2, bulkview::kListContract), QString());
        QCOMPARE(list.rows().at(1).r.contractNo, S("HT-8")); // kept for the booking
    }

    void clickTogglesTheTick()
    {
        QWidget screen;
        BulkListPanel list(&screen);
        int hooks = 0;
        list.ticking = [&] { ++hooks; };
        list.MSFlexGrid1_Click(1); // an empty list: nothing happens
        QCOMPARE(hooks, 0);
        list.showRows({row(1, "202401", "100"), row(2, "209912", "250.25")}, CodeName{S("01"), S("租金")}, S("202406"), true);
        QCOMPARE(tickedSum(list)->text(), S("100.00"));
        list.MSFlexGrid1_Click(2);
        QCOMPARE(listGrid(list)->TextMatrix(2, bulkview::kListTick), kTicked);
        QCOMPARE(tickedSum(list)->text(), S("350.25"));
        list.MSFlexGrid1_Click(2);
        QCOMPARE(listGrid(list)->TextMatrix(2, bulkview::kListTick), kUnticked);
        QCOMPARE(tickedSum(list)->text(), S("100.00"));
        QCOMPARE(hooks, 2);
        QCOMPARE(listTotal(list)->text(), S("350.25"));
    }

    void columnsOnlyWiden()
    {
        QWidget screen;
        BulkListPanel list(&screen);
        BulkListRow wide = row(1, "202401", "100");
        wide.address = S("某某市某某区某某路一千二百三十四号某某大厦东座十八层");
        list.showRows({wide}, CodeName{S("01"), S("租金")}, S("202406"), false);
        const int width = listGrid(list)->ColWidth(bulkview::kListAddress);
        list.showRows({row(1, "202401", "100")}, CodeName{S("01"), S("租金")}, S("202406"), false);
        QCOMPARE(listGrid(list)->ColWidth(bulkview::kListAddress), width);
        QCOMPARE(listGrid(list)->ColWidth(bulkview::kListId), 0);
    }

    // The nature, then the fee item, then the last month; the payer name may be blank.
    void refusalsInOrder()
    {
        QWidget screen;
        BulkConditionPanel p(&screen);
        FeeItemTax rent;
        rent.code = S("01");
        rent.name = S("租金");
        p.setFeeItems({rent});
        for (int i = 0; i < 3; ++i) useCondition(p, i)->setChecked(true);
        conditionBox(p, 2)->clear();
        QCOMPARE(p.conditions(S("32")).refusal, S("请选择房屋性质"));
        useCondition(p, 1)->setChecked(false);
        QCOMPARE(p.conditions(S("32")).refusal, S("请选择收费项目"));
        QTreeWidgetItem* item = itemTree(screen)->topLevelItem(0)->child(0);
        p.TreeView3_NodeClick(itemTree(screen)->topLevelItem(0)); // a category: nothing chosen
        QVERIFY(conditionBox(p, 3)->text().isEmpty());
        p.TreeView3_NodeClick(item);
        QCOMPARE(conditionBox(p, 3)->text(), S("01 租金"));
        QCOMPARE(p.conditions(S("32")).refusal, S("输入截止年月"));
        p.startConditions(S("202406"));
        QVERIFY(p.conditions(S("32")).refusal == S("请选择收费项目")); // a new list asks for the item again
        p.TreeView3_NodeClick(item);
        const BulkConditionPanel::Conditions c = p.conditions(S("32"));
        QVERIFY(c.refusal.isEmpty());
        QCOMPARE(c.query.itemCode, S("01"));
        QVERIFY(c.query.name && c.query.name->isEmpty());
        QVERIFY(c.query.lastMonth == S("202406"));
        QVERIFY(!c.query.nature);
        QVERIFY(!c.query.tenants); // neither kind chosen lists owner households
    }
};

QTEST_MAIN(TestBulkList)
#include "tst_bulklist.moc"
