// The settlement screen on the demo installation, driven as an accountant would: the
// office, the terminated contract, "结账", one amount corrected, the receipt on a free
// sheet, the payee's bank account, the refund claim and "结账确定".
#include <QtTest/QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QTreeWidget>

#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "collection/claimprint.h"
#include "ending/frm合同中止结账处理.h"
#include "ending/settlementaccountpanel.h"
#include "ending/settlementcontractframe.h"
#include "ending/settlementlinelist.h"
#include "ending/settlementreceiptpage.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace {

// Decodes the literal as UTF-8, so the Chinese texts compare equal to what the screen and the
// database give back; QStringLiteral serves the plain ASCII ones.
QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// Saves a picture only when CORVANTA_SCREENSHOTS names a directory. With the variable unset or
// empty this does nothing, so no check may depend on the picture.
void shoot(QWidget& w, const QString& name)
{
    const QString dir = qEnvironmentVariable("CORVANTA_SCREENSHOTS");
    if (!dir.isEmpty()) w.grab().save(dir + QLatin1Char('/') + name);
}

// Finds a top-level entry by its number. The space added to the prefix keeps a shorter number from
// matching a longer one: "HT33-009" does not find "HT33-0090 ...". Gives nullptr when the entry is
// not listed, which the tests also use to prove that a contract has left the tree.
QTreeWidgetItem* node(QTreeWidget* tree, const QString& number)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0).startsWith(number + QLatin1Char(' '))) return tree->topLevelItem(i);
    return nullptr;
}

// First row whose cell contains the text, or -1. The search starts at 1 because row 0 holds the
// headings.
int rowOf(Grid* g, int col, const QString& text)
{
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, col).contains(text)) return r;
    return -1;
}

SettlementContractFrame* settlementFrame(frm合同中止结账处理& w)
{
    return ui::control<SettlementContractFrame>(&w, QStringLiteral("Frame1"));
}

RefundAccountPanel* accountPanel(frm合同中止结账处理& w)
{
    return ui::control<RefundAccountPanel>(&w, QStringLiteral("Picture3"));
}

SettlementReceiptPage* receiptPage(frm合同中止结账处理& w)
{
    return ui::control<SettlementReceiptPage>(&w, QStringLiteral("Picture1"));
}

SettlementLineList* settlementLines(frm合同中止结账处理& w)
{
    return ui::control<SettlementLineList>(&w, QStringLiteral("MSFlexGrid2"));
}

} // namespace

// The slots share one demo database and run in the order they are declared, so what one slot
// leaves behind is the next one's starting point. Slots that change contract HT33-0090 either
// restore it or are followed by one that resets what it needs.
class TestSettlementScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    Db& db() { return Db::shared(); }

    // Brings a fresh window to the state most slots start from. The combo box is set by its item
    // data, not by position, and the handlers officeChosen and contractClicked are then called
    // directly, the first one filling the tree the second one needs.
    void chooseDemoContract(frm合同中止结账处理& w)
    {
        auto* office = ui::control<QComboBox>(&w, QStringLiteral("Combo1"));
        office->setCurrentIndex(office->findData(QStringLiteral("33")));
        w.officeChosen();
        QTreeWidgetItem* n = node(ui::control<QTreeWidget>(&w, QStringLiteral("TreeView1")), QStringLiteral("HT33-0090"));
        QVERIFY(n);
        w.contractClicked(n);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session& s = Session::current();
        s.CurrentUserNo = QStringLiteral("admin");
        s.CurrentUserName = S("管理员");
        s.CurrentDeptNo = QStringLiteral("0101");
        s.CurrentDeptName = S("商业管理部");
        s.CurrentDeptClassCode = QStringLiteral("01");
    }
    void cleanupTestCase() { m_db.reset(); }

    // The window is built while the session names "nobody", and the session goes back to admin
    // before the office is chosen. The message must therefore come from the user the window took
    // in when it was built. Restoring before the checks also matters because a failing QCOMPARE
    // returns at once and later slots share the session.
    void aUserWithoutBuildingRangeIsTold()
    {
        MessageRecorder rec;
        Session::current().CurrentUserNo = QStringLiteral("nobody");
        frm合同中止结账处理 w;
        Session::current().CurrentUserNo = QStringLiteral("admin");
        ui::control<QComboBox>(&w, QStringLiteral("Combo1"))->setCurrentIndex(0);
        w.officeChosen();
        QCOMPARE(rec.last(), S("尚未设置该操作人员对应的楼域范围，请先设置楼域范围！"));
        QCOMPARE(ui::control<QTreeWidget>(&w, QStringLiteral("TreeView1"))->topLevelItemCount(), 0);
    }

    void contractLoads()
    {
        MessageRecorder rec;
        frm合同中止结账处理 w;
        chooseDemoContract(w);
        QCOMPARE(ui::control<QLineEdit>(settlementFrame(w), QStringLiteral("Text1_0"))->text(), QStringLiteral("HT33-0090"));
        QCOMPARE(ui::control<QLineEdit>(settlementFrame(w), QStringLiteral("Text1_7"))->text(), QStringLiteral("120.00"));
        QCOMPARE(ui::control<QLineEdit>(accountPanel(w), QStringLiteral("Text2_0"))->text(), S("杭州锦绣服饰有限公司"));
        // Four rows are the heading plus three receivables, so row 3, checked next, is the
        // commission month.
        QCOMPARE(ui::control<Grid>(&w, QStringLiteral("MSFlexGrid1"))->Rows(), 4); // rent, fee, one commission month
        QVERIFY(ui::control<Grid>(&w, QStringLiteral("MSFlexGrid1"))->TextMatrix(3, 3).contains(S("提成比例")));
        // Command3 stays disabled until "结账" has been run; settlesTheDemoContract checks that it
        // is enabled afterwards.
        QVERIFY(!ui::control<QPushButton>(&w, S("Command3"))->isEnabled());
    }

    // The settlement counts with the lease area as the contract box shows it, to the cent.
    void settlementCountsTheAreaAsShown()
    {
        Db& db = Db::shared();
        const QVariant area = db.scalar(S("SELECT 面积 FROM 合同信息 WHERE 合同编号 = 'HT33-0090'"));
        db.execute(S("UPDATE 合同信息 SET 面积 = 120.005 WHERE 合同编号 = 'HT33-0090'"));
        // Runs on every way out, including a failed check, and puts the area read above back for
        // the later slots. It is declared before the window, so the window is gone by the time the
        // contract row changes.
        const auto restore = qScopeGuard([&] { db.execute(S("UPDATE 合同信息 SET 面积 = ? WHERE 合同编号 = 'HT33-0090'"), {area}); });
        MessageRecorder rec;
        frm合同中止结账处理 w;
        chooseDemoContract(w);
        QCOMPARE(ui::control<QLineEdit>(settlementFrame(w), QStringLiteral("Text1_7"))->text(), QStringLiteral("120.01"));
        // The stored 120.005 is shown as 120.01, and the value used for counting must equal that
        // rounded figure, not the stored one.
        QCOMPARE(settlementFrame(w)->leaseArea(), *Decimal::parse(QStringLiteral("120.01")));
    }

    // Once the refund claim is saved, running "结账" again writes no second claim for the
    // contract, neither from the print button nor from the confirmation.
    void aSavedClaimIsNotWrittenAgainAfterANewComputation()
    {
        QList<qint64> printed;
        // Replaces the shared hook that opens the claim for printing, so the test records the
        // claim's id instead. The lambda holds a reference to the local list and must be replaced
        // before that list goes away; the guard below does so, as it is destroyed first.
        collection::claims::claimPrintOpener() = [&](const QString&, qint64 id) {
            printed << id;
            return true;
        };
        const auto cleanUp = qScopeGuard([&] {
            collection::claims::claimPrintOpener() = [](const QString&, qint64) { return false; };
            // The detail lines go first, because they are found through the claim rows that the
            // next statement deletes.
            db().execute(S("DELETE FROM 报销单明细 WHERE 报销单ID IN (SELECT 报销单ID FROM 报销单表 WHERE 合同编号 = 'HT33-0090')"));
            db().execute(S("DELETE FROM 报销单表 WHERE 合同编号 = 'HT33-0090'"));
        });
        const auto claims = [this] { return db().scalar(S("SELECT COUNT(*) FROM 报销单表 WHERE 合同编号 = 'HT33-0090'")).toInt(); };
        MessageRecorder rec;
        frm合同中止结账处理 w;
        chooseDemoContract(w);
        w.settleClicked();
        QVERIFY(ui::control<QPushButton>(&w, S("Command8"))->isEnabled());
        ui::control<QLineEdit>(accountPanel(w), QStringLiteral("Text2_1"))->setText(S("工商银行杭州分行"));
        ui::control<QLineEdit>(accountPanel(w), QStringLiteral("Text2_2"))->setText(QStringLiteral("6222020200112233"));
        rec.answers = {MsgAnswer::Yes};
        // The first print finds no saved claim, so the Yes queued above lets it save one before
        // opening it.
        w.printVoucherClicked();
        QCOMPARE(claims(), 1);
        const qint64 saved = w.savedClaimId();
        QVERIFY(saved > 0);

        w.settleClicked();
        QVERIFY(w.sheet().claimSaved);
        // Forgets the messages of the first print, so the check below sees only the second. Yes is
        // queued again so that, were the question asked after all, a second claim would be written
        // and the count would show it.
        rec.clear();
        rec.answers = {MsgAnswer::Yes};
        w.printVoucherClicked();
        QVERIFY(!rec.texts().contains(S("退款凭证还未保存，是否要保存凭证？")));
        QCOMPARE(claims(), 1);
        // Both prints open the same claim, the second without creating a new one.
        QCOMPARE(printed, (QList<qint64>{saved, saved}));
    }

    // Walks the whole settlement through to its confirmation and leaves the results in the
    // database: the contract has its 结账日期, the claim exists and the sheet is used. The steps build
    // on each other, so their order matters.
    void settlesTheDemoContract()
    {
        QList<QPair<QString, qint64>> printed;
        collection::claims::claimPrintOpener() = [&](const QString& form, qint64 id) {
            printed << qMakePair(form, id);
            return true;
        };
        MessageRecorder rec;
        frm合同中止结账处理 w;
        w.resize(1280, 900);
        // The window has to be shown, since isVisible() is false for any child of a hidden window
        // and the editor checks below would mean nothing.
        w.show();
        chooseDemoContract(w);
        w.settleClicked();
        QCOMPARE(rec.last(), S("结账计算完成，请做进一步结账操作！"));
        Grid* list = settlementLines(w);
        QCOMPARE(list->Rows(), 4);
        const int rent = rowOf(list, 1, S("租金"));
        const int fee = rowOf(list, 1, S("物业管理费"));
        const int commission = rowOf(list, 2, S("提成"));
        QCOMPARE(list->TextMatrix(rent, 7), S("退款"));
        QCOMPARE(list->TextMatrix(fee, 7), S("补收"));
        QCOMPARE(list->TextMatrix(commission, 7), S("退款"));
        // The one 补收 line goes to the receipt grid and the two 退款 lines to the refund grid, each
        // with a heading row: 1 + 1 and 2 + 1.
        QCOMPARE(ui::control<Grid>(&w, QStringLiteral("MSFlexGrid3"))->Rows(), 2);
        QCOMPARE(ui::control<Grid>(&w, QStringLiteral("MSFlexGrid4"))->Rows(), 3);
        QVERIFY(ui::control<QPushButton>(&w, S("Command3"))->isEnabled());
        QVERIFY(ui::control<QPushButton>(&w, S("Command8"))->isEnabled());

        // A commission amount does not open the editor; the fee's does.
        settlementLines(w)->lineClicked(commission, 3);
        QVERIFY(!ui::control<QLineEdit>(&w, QStringLiteral("Text3"))->isVisible());
        settlementLines(w)->lineClicked(fee, 3);
        QVERIFY(ui::control<QLineEdit>(&w, QStringLiteral("Text3"))->isVisible());
        ui::control<QLineEdit>(&w, QStringLiteral("Text3"))->setText(QStringLiteral("abc"));
        // A refused entry leaves the fee's row as it was and still being edited, which is why the
        // next amount is entered without clicking the row again.
        settlementLines(w)->lineEntered();
        QCOMPARE(rec.last(), S("请输入数字！"));
        QCOMPARE(list->TextMatrix(fee, 7), S("补收"));
        // Correct the fee due down by 100.
        const Decimal due = Decimal::fromText(list->TextMatrix(fee, 3));
        // Column 3 is the amount due, column 5 what was collected and column 6 their difference.
        // Both are read before the edit changes the row. With 1000 due and 300 collected, entering
        // 900 must give 600.00 in column 6 and the same in the receipt line.
        const Decimal collected = Decimal::fromText(list->TextMatrix(fee, 5));
        ui::control<QLineEdit>(&w, QStringLiteral("Text3"))->setText((due - Decimal(100)).toPlainString());
        settlementLines(w)->lineEntered();
        QCOMPARE(list->TextMatrix(fee, 6), (due - Decimal(100) - collected).toString(2));
        QCOMPARE(ui::control<Grid>(&w, QStringLiteral("MSFlexGrid3"))->TextMatrix(1, 5), (due - Decimal(100) - collected).toString(2));
        // The whole receipt line as listed: no unit, quantity or price, the account's code and name.
        QStringList receiptCells;
        for (int c = 0; c < 9; ++c) receiptCells << ui::control<Grid>(&w, QStringLiteral("MSFlexGrid3"))->TextMatrix(1, c);
        // Neighbouring bars stand for empty cells: columns 2 to 4 and column 6 are blank, the
        // amount is column 5, the account column 7.
        QCOMPARE(receiptCells.join(QLatin1Char('|')), S("物业管理费|补收2025-01-01至2025-12-31收费时段的物业管理费款||||") +
                                                          (due - Decimal(100) - collected).toString(2) + S("||510102 物业管理费收入|02"));
        shoot(w, QStringLiteral("settlement_list.png"));
        for (const QSize& size : {QSize(1016, 660), QSize(1912, 980)}) {
            w.resize(size);
            // Lets the pending resize and layout events run, so the picture shows the new size.
            QCoreApplication::processEvents();
            shoot(w, QStringLiteral("settlement_%1.png").arg(size.width()));
        }

        // The receipt on a free sheet of the settlement book.
        ui::control<QComboBox>(&w, QStringLiteral("Combo2"))->setCurrentIndex(2); // 收据
        receiptPage(w)->typeChosen();
        ui::control<QCheckBox>(&w, QStringLiteral("Check6"))->setChecked(true);
        receiptPage(w)->noPrintClicked();
        QVERIFY(!ui::control<QPushButton>(&w, S("Command4"))->isEnabled());
        const int book = ui::control<QComboBox>(&w, QStringLiteral("Combo5"))->findData(QStringLiteral("JZ0001"));
        // findData gives -1 for a book that is not offered, so this stops before an empty choice
        // is made.
        QVERIFY(book >= 0);
        ui::control<QComboBox>(&w, QStringLiteral("Combo5"))->setCurrentIndex(book);
        receiptPage(w)->bookChosen();
        // Choosing the book offers its first sheet; the end of this slot checks that this very
        // sheet has got its 开票日期.
        QCOMPARE(ui::control<QComboBox>(&w, QStringLiteral("Combo8"))->currentText(), QStringLiteral("00000001"));

        // Without the payee's bank the confirmation stops.
        rec.answers = {MsgAnswer::Yes};
        // The confirmation is answered Yes, yet it ends at the bank check, as only the payee's
        // name has been filled in so far.
        w.confirmClicked();
        QCOMPARE(rec.last(), S("开户银行信息不完整，请核对！"));

        // The payee's bank data, then the claim saved and printed from the refund tab.
        w.bankClicked();
        QVERIFY(accountPanel(w)->isVisible());
        ui::control<QLineEdit>(accountPanel(w), QStringLiteral("Text2_1"))->setText(S("工商银行杭州分行"));
        ui::control<QLineEdit>(accountPanel(w), QStringLiteral("Text2_2"))->setText(QStringLiteral("6222020200112233"));
        accountPanel(w)->saveClicked();
        accountPanel(w)->closeClicked();
        QVERIFY(!accountPanel(w)->isVisible());
        // Table and column are both called 银行帐号; the row is found by the payee's name, the one the
        // panel showed on loading the contract.
        QCOMPARE(db().scalar(S("SELECT 银行帐号 FROM 银行帐号 WHERE 对方单位 = ?"), {S("杭州锦绣服饰有限公司")}).toString(),
                 QStringLiteral("6222020200112233"));
        ui::control<QTabBar>(&w, S("TabStrip1"))->setCurrentIndex(1);
        rec.answers = {MsgAnswer::Yes};
        w.printVoucherClicked();
        QVERIFY(w.savedClaimId() > 0);
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed.at(0).first, S("frm财务凭证打印"));
        QCOMPARE(printed.at(0).second, w.savedClaimId());
        // After the claim is saved amounts stay as they are.
        settlementLines(w)->lineClicked(rent, 3);
        QVERIFY(!ui::control<QLineEdit>(&w, QStringLiteral("Text3"))->isVisible());
        shoot(w, QStringLiteral("settlement_refund.png"));

        rec.answers = {MsgAnswer::Yes};
        w.confirmClicked();
        QCOMPARE(rec.last(), S("结帐处理完成，请核对合同信息中对应的应收帐款信息！"));
        // A settled contract is no longer listed in the tree, and the line list falls back to its
        // heading row.
        QVERIFY(!node(ui::control<QTreeWidget>(&w, QStringLiteral("TreeView1")), QStringLiteral("HT33-0090")));
        QCOMPARE(settlementLines(w)->Rows(), 1);
        QVERIFY(toDate(db().scalar(S("SELECT 结账日期 FROM 合同信息 WHERE 合同编号 = 'HT33-0090'"))).isValid());
        // Still one claim: the confirmation uses the one saved from the refund tab and adds no
        // other.
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 报销单表 WHERE 合同编号 = 'HT33-0090'")).toInt(), 1);
        QVERIFY(!db().scalar(S("SELECT 开票日期 FROM 票据 WHERE 入库单编号 = 'JZ0001' AND 票据编号 = '00000001'")).isNull());
        collection::claims::claimPrintOpener() = [](const QString&, qint64) { return false; };
    }

    void answeringNoWritesNothing()
    {
        MessageRecorder rec;
        // The slot before has settled the contract, which took it out of the tree. Clearing the
        // date lists it again; without this chooseDemoContract would not find it.
        db().execute(S("UPDATE 合同信息 SET 结账日期 = NULL WHERE 合同编号 = 'HT33-0090'"));
        frm合同中止结账处理 w;
        chooseDemoContract(w);
        w.settleClicked();
        rec.answers = {MsgAnswer::No};
        w.confirmClicked();
        QVERIFY(db().scalar(S("SELECT 结账日期 FROM 合同信息 WHERE 合同编号 = 'HT33-0090'")).isNull());
        // Declining keeps the computed lines on the screen, the heading and three items, so the
        // user can go on from there.
        QCOMPARE(settlementLines(w)->Rows(), 4);
        // The print button only says it cannot print.
        w.printReceiptClicked();
        QCOMPARE(rec.last(), S("无发票打印接口，票据打印功能还不能使用，请选择无需打印票据选项"));
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the slots. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestSettlementScreen)
#include "tst_settlement_screen.moc"
