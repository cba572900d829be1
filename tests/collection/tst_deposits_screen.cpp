// The deposit screen on the demo installation, as a cashier uses it: the renewed
// contract picked in the tree, its two deposits collected on a free sheet, one
// refunded through a claim and the old contract's deposit turned into rent; a
// building node clears the header; a tax invoice handed back books the receipt, and so
// does a receipt printed on the fixed receipt form.
#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QApplication>

#include "collection/depositbooking.h"
#include "collection/depositrules.h"
#include "collection/frm押金处理.h"
#include "collection/frm押金处理_columns.h"
#include "collection/frm票据打印.h"
#include "common/printsurface.h"
#include "collection/invoicewindows.h"
#include "common/db.h"
#include "common/decimal.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "support/demosession.h"
#include "support/depositcontrols.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

QTreeWidgetItem* node(frm押金处理& w, const QString& keyPrefix)
{
    for (QTreeWidgetItem* n : deposit::contracts(w)->nodes())
        if (n->data(0, Qt::UserRole).toString().startsWith(keyPrefix)) return n;
    return nullptr;
}

void open(frm押金处理& w, const QString& contract)
{
    auto* office = deposit::in<QComboBox>(deposit::contracts(w), "Combo3");
    office->setCurrentIndex(office->findData(S("32")));
    deposit::contracts(w)->Combo3_Click();
    QTreeWidgetItem* n = node(w, S("H") + contract + S("L"));
    QVERIFY2(n, qPrintable(contract));
    w.TreeView4_NodeClick(n);
}

int rowOf(Grid* g, int col, const QString& text)
{
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, col).trimmed() == text) return r;
    return -1;
}

void shoot(QWidget& w, const QSize& size, const QString& name)
{
    w.resize(size);
    w.show();
    QCoreApplication::processEvents();
    const QString dir = qEnvironmentVariable("CORVANTA_SCREENSHOTS");
    if (!dir.isEmpty()) w.grab().save(dir + QLatin1Char('/') + name);
}

// The invoice-file window as a test sees it: prints on the first free sheet of the demo book.
class FakeInvoiceFileWindow : public collection::InvoiceFileWindow {
public:
    static inline collection::InvoiceFileRequest last;
    collection::InvoiceFileResult print(const collection::InvoiceFileRequest& request, QWidget*) override
    {
        last = request;
        QSqlQuery q =
            Db::shared().exec(S("SELECT 票据编号, ID FROM 票据 WHERE 入库单编号 = 'RK0001' AND 开票日期 IS NULL ORDER BY 票据编号"));
        if (!q.next()) return {};
        return collection::InvoiceFileResult{S("RK0001"), q.value(0).toString(), q.value(1).toLongLong()};
    }
};

} // namespace

class TestDepositsScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }
    void cleanupTestCase() { m_db.reset(); }

    // Collect both deposits on a free sheet, refund one, convert the old one into rent.
    void cashierRound()
    {
        MessageRecorder rec;
        frm押金处理 w;
        open(w, S("HT32-0103"));
        QCOMPARE(deposit::in<QLineEdit>(deposit::header(w), "Text2_10")->text(), S("HT32-0103"));
        QCOMPARE(deposit::in<QLineEdit>(deposit::header(w), "Text2_4")->text(), S("HT32-0003"));
        QCOMPARE(deposit::header(w)->renewedContracts(), QStringList{S("HT32-0003")});
        auto* grid1 = deposit::in<Grid>(deposit::openDeposits(w), "MSFlexGrid1");
        QCOMPARE(grid1->Rows(), 3);
        w.MSFlexGrid1_Click(1);
        w.MSFlexGrid1_Click(2);
        QCOMPARE(deposit::in<QLineEdit>(deposit::strip(w), "Text1_0")->text(), S("13000.00"));
        QCOMPARE(deposit::receipt(w)->lines().lines().size(), 2);
        w.Command17_Click();
        QVERIFY(deposit::receipt(w)->isVisibleTo(&w));
        QCOMPARE(deposit::in<Grid>(deposit::receipt(w), "MSFlexGrid2")->Rows(), 3);
        // The lines as listed: no unit, the count whole, "#0.00" price and amount.
        QStringList listed;
        for (int r = 1; r < 3; ++r) {
            QStringList cells;
            for (int c = collection::depositview::kLineItem; c < collection::depositview::kLineCols; ++c)
                cells << deposit::in<Grid>(deposit::receipt(w), "MSFlexGrid2")->TextMatrix(r, c);
            listed << cells.join(QLatin1Char('|'));
        }
        QCOMPARE(listed, (QStringList{S("押金  |202612||1|10000.00|10000.00||2241|05"), S("押金  |202701||1|3000.00|3000.00||2241|05")}));
        QCOMPARE(deposit::in<QLineEdit>(deposit::receipt(w), "Text1_1")->text(), S("13000.00"));
        shoot(w, QSize(1024, 768), S("deposits_receipt_1024.png"));

        deposit::in<QComboBox>(deposit::strip(w), "Combo2")->setCurrentIndex(2); // 收据
        deposit::in<QCheckBox>(deposit::strip(w), "Check6")->setChecked(true);
        deposit::strip(w)->Check6_Click();
        auto* books = deposit::in<QComboBox>(deposit::strip(w), "Combo5");
        // The deposits' receipt book among the department's receipt books.
        const int rk = books->findText(S("RK0001 收据"));
        QVERIFY(rk >= 0);
        books->setCurrentIndex(rk);
        deposit::strip(w)->Combo5_Click();
        auto* sheets = deposit::in<QComboBox>(deposit::strip(w), "Combo8");
        QVERIFY(sheets->count() > 0);
        const QString sheet = sheets->currentText();
        w.Command1_Click();
        QCOMPARE(rec.last(), S("收款记录处理完成！"));
        QCOMPARE(grid1->Rows(), 1);
        QCOMPARE(deposit::in<QLineEdit>(deposit::strip(w), "Text1_0")->text(), S("0"));
        QVERIFY(sheets->findText(sheet) < 0);
        // Nothing ticked after a booking: the screen says so and writes nothing.
        w.Command1_Click();
        QCOMPARE(rec.last(), S("没有选择任何收费项目，请至少选择一个收费项目!"));

        w.Command20_Click();
        QVERIFY(deposit::status(w)->isVisibleTo(&w));
        QCOMPARE(deposit::in<Grid>(deposit::status(w), "MSFlexGrid3")->Rows(), 4);
        shoot(w, QSize(1024, 768), S("deposits_status_1024.png"));

        // Refund the new deposit of 10000.00.
        w.Command2_Click();
        auto* grid4 = deposit::in<Grid>(deposit::refunds(w), "MSFlexGrid4");
        QCOMPARE(grid4->Rows(), 4);
        const int big = rowOf(grid4, 6, S("10000.00"));
        QVERIFY(big > 0);
        deposit::refunds(w)->MSFlexGrid4_Click(big);
        QCOMPARE(deposit::in<QLineEdit>(deposit::refunds(w), "Text3")->text(), S("10000.00"));
        QCOMPARE(deposit::refunds(w)->押金科目汇总().size(), 1);
        w.Command4_Click();
        QCOMPARE(rec.last(), S("退款成功！"));
        QCOMPARE(grid4->TextMatrix(big, 2), S("已退"));
        // Pressed again: refused, no second claim.
        const int claims = Db::shared().scalar(S("SELECT COUNT(*) FROM 报销单表")).toInt();
        w.Command4_Click();
        QCOMPARE(rec.last(), collection::deposits::alreadyRefundedMessage());
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM 报销单表")).toInt(), claims);

        // Convert the old contract's 8000.00 into one month of rent.
        w.Command2_Click();
        const int old = rowOf(grid4, 6, S("8000.00"));
        QVERIFY(old > 0);
        QVERIFY(grid4->TextMatrix(rowOf(grid4, 6, S("10000.00")), 0).isEmpty()); // refunded: no tick box
        deposit::refunds(w)->MSFlexGrid4_Click(old);
        w.Command5_Click();
        QVERIFY(deposit::in<QWidget>(deposit::refunds(w), "Picture1")->isVisibleTo(&w));
        auto* grid5 = deposit::in<Grid>(deposit::refunds(w), "MSFlexGrid5");
        QCOMPARE(grid5->Rows(), 4);
        w.MSFlexGrid5_Click(1);
        QCOMPARE(deposit::in<QLineEdit>(deposit::strip(w), "Text1_0")->text(), S("8000.00"));
        shoot(w, QSize(1024, 768), S("deposits_conversion_1024.png"));
        shoot(w, QSize(1920, 1080), S("deposits_conversion_1920.png"));
        books->setCurrentIndex(0);
        deposit::strip(w)->Combo5_Click();
        w.Command7_Click();
        QCOMPARE(rec.last(), S("收款记录处理完成！"));
        QCOMPARE(grid5->Rows(), 3);
        QCOMPARE(grid4->TextMatrix(old, 2), S("已退"));
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM 报销单表 WHERE 报销费用类别 = '押金'")).toInt(), 1);
        // Pressed again: the totals differ now (the receivable left the list).
        w.Command7_Click();
        QCOMPARE(rec.last(), collection::deposits::totalsDifferMessage());
        w.Command2_Click();
        shoot(w, QSize(1024, 768), S("deposits_refund_list_1024.png"));
    }

    // The search bar finds contracts by their node text, one after the other.
    void searchFindsContracts()
    {
        MessageRecorder rec;
        frm押金处理 w;
        open(w, S("HT32-0103"));
        deposit::in<QLineEdit>(deposit::contracts(w), "Text13")->setText(S("HT32-0"));
        auto* button = deposit::in<QPushButton>(deposit::contracts(w), "Command21");
        deposit::contracts(w)->Command21_Click();
        QCOMPARE(button->text(), S("下一个"));
        const QString first = deposit::in<QLineEdit>(deposit::header(w), "Text2_10")->text();
        QVERIFY(first.startsWith(S("HT32-0")));
        int found = 1;
        while (button->text() == S("下一个") && found < 50) {
            deposit::contracts(w)->Command21_Click();
            ++found;
        }
        QCOMPARE(rec.last(), S("查询结束！"));
        QVERIFY(found > 2);
        deposit::in<QLineEdit>(deposit::contracts(w), "Text13")->setText(S("没有这个客户"));
        deposit::contracts(w)->Command21_Click();
        QCOMPARE(rec.last(), S("未能定位到您所查询的客户信息！"));
    }

    // A building or group node leaves no contract on the screen.
    void buildingNodeClearsTheHeader()
    {
        MessageRecorder rec;
        frm押金处理 w;
        open(w, S("HT32-0103"));
        w.TreeView4_NodeClick(deposit::contracts(w)->nodes().first());
        QVERIFY(deposit::in<QLineEdit>(deposit::header(w), "Text2_10")->text().isEmpty());
        QVERIFY(deposit::in<QLineEdit>(deposit::header(w), "Text2_4")->text().isEmpty());
        QVERIFY(deposit::header(w)->renewedContracts().isEmpty());
        w.Command2_Click();
        QCOMPARE(rec.last(), S("尚未选择客户,请选择客户!"));
    }

    // "税控发票": the invoice-file window prints and hands the sheet back; the deposit
    // takes its number, the sheet its lines and issue fields.
    void taxInvoiceHandBack()
    {
        Db& db = Db::shared();
        const qint64 id =
            db.insert(S("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, 合同编号) VALUES ('05', '203001', '203001', 500, 'HT32-0103')"), {},
                      S("ZJ_ID"));
        collection::installInvoiceFileWindow([] { return std::make_unique<FakeInvoiceFileWindow>(); });
        MessageRecorder rec;
        frm押金处理 w;
        open(w, S("HT32-0103"));
        deposit::in<QComboBox>(deposit::strip(w), "Combo2")->setCurrentIndex(0);
        w.MSFlexGrid1_Click(rowOf(deposit::in<Grid>(deposit::openDeposits(w), "MSFlexGrid1"), 3, S("203001")));
        w.Command1_Click(); // answered Yes: printed at once
        collection::installInvoiceFileWindow({});
        QCOMPARE(FakeInvoiceFileWindow::last.source, S("押金处理"));
        QCOMPARE(FakeInvoiceFileWindow::last.lines.size(), 1);
        // The line carries the item's tax goods code, not its fee item code.
        QCOMPARE(FakeInvoiceFileWindow::last.lines.first().goodsCode, S("30405"));
        const collection::InvoiceFileLine& line = FakeInvoiceFileWindow::last.lines.first();
        QCOMPARE(QStringList({line.goodsName, line.model, line.unit, line.quantity, line.unitPrice, line.amount}),
                 QStringList({S("押金"), S("203001"), QString(), S("1"), S("500.00"), S("500.00")}));
        const QString number = db.scalar(S("SELECT 发票号码 FROM WYZJ WHERE ZJ_ID = ?"), {id}).toString();
        QVERIFY(!number.isEmpty());
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'RK0001' AND 票据编号 = ?"), {number}).toInt(), 1);
        QVERIFY(!deposit::in<QPushButton>(deposit::strip(w), "Command16")->isEnabled());
    }

    // The demo's renewal of A103 holds the unit alone from its start: the old contract's
    // link ended the day the old contract did, so no report finds A103 still held by it.
    void renewedUnitHasOneCurrentLink()
    {
        Db& db = Db::shared();
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 合同单元信息 u JOIN 合同信息 h ON h.ID = u.合同ID JOIN 室表 s ON s.S_ID = u.单元ID "
                             "WHERE s.室 = 'A103' AND u.终止日期 IS NULL"))
                     .toInt(),
                 1);
        QCOMPARE(db.scalar(S("SELECT h.合同编号 FROM 合同单元信息 u JOIN 合同信息 h ON h.ID = u.合同ID JOIN 室表 s ON s.S_ID = u.单元ID "
                             "WHERE s.室 = 'A103' AND u.终止日期 IS NULL"))
                     .toString(),
                 S("HT32-0103"));
        QVERIFY(!db.scalar(S("SELECT u.终止日期 FROM 合同单元信息 u JOIN 合同信息 h ON h.ID = u.合同ID WHERE h.合同编号 = 'HT32-0003'")).isNull());
    }

    // "收据" to be printed: the fixed receipt form hands nothing back, so the deposit
    // stays open, with no collection date, method or collector, and the screen says so.
    void printedReceiptWithoutHandBackLeavesTheDepositOpen()
    {
        Db& db = Db::shared();
        const qint64 id =
            db.insert(S("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, 合同编号) VALUES ('05', '203002', '203002', 700, 'HT32-0103')"), {},
                      S("ZJ_ID"));
        MessageRecorder rec;
        frm押金处理 w;
        open(w, S("HT32-0103"));
        deposit::in<QComboBox>(deposit::strip(w), "Combo2")->setCurrentIndex(2); // 收据
        w.MSFlexGrid1_Click(rowOf(deposit::in<Grid>(deposit::openDeposits(w), "MSFlexGrid1"), 3, S("203002")));
        QTimer::singleShot(0, [] {
            if (QWidget* form = QApplication::activeModalWidget()) form->close();
        });
        w.Command1_Click(); // answered Yes: the receipt form opens and is closed
        QCOMPARE(rec.last(), collection::deposits::notCollectedMessage());
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NULL AND 收款方式 IS NULL AND 收款人 IS NULL"), {id})
                     .toInt(),
                 1);
        QVERIFY(deposit::in<QPushButton>(deposit::strip(w), "Command16")->isEnabled());
        QVERIFY(rowOf(deposit::in<Grid>(deposit::openDeposits(w), "MSFlexGrid1"), 3, S("203002")) > 0);
    }

    // "收据" to be printed: the fixed receipt form shows the receipt's face (payer, line,
    // total), offers the department's books of receipts with their free sheets, and the
    // sheet it prints on is handed back: the deposit is collected on that receipt, and
    // only then is the collection said to be done.
    void printedReceiptCollectsTheDeposit()
    {
        Db& db = Db::shared();
        const qint64 id =
            db.insert(S("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, 合同编号) VALUES ('05', '203003', '203003', 750, 'HT32-0103')"), {},
                      S("ZJ_ID"));
        RecordingSurface paper;
        SharedPrinterScope printer(paper);
        MessageRecorder rec;
        frm押金处理 w;
        open(w, S("HT32-0103"));
        deposit::in<QComboBox>(deposit::strip(w), "Combo2")->setCurrentIndex(2); // 收据
        w.MSFlexGrid1_Click(rowOf(deposit::in<Grid>(deposit::openDeposits(w), "MSFlexGrid1"), 3, S("203003")));
        const QString payer = collection::deposits::payerOf(deposit::header(w)->party());
        QVERIFY(!payer.isEmpty());
        QString face, sheet;
        QTimer::singleShot(0, [&] {
            auto* form = dynamic_cast<frm票据打印*>(QApplication::activeModalWidget());
            if (!form) return;
            face = QStringList{ui::control<QLineEdit>(form, S("Text15"))->text(), ui::control<QLineEdit>(form, S("Text1"))->text(),
                               ui::control<QLineEdit>(form, S("Text2"))->text(),  ui::control<QLineEdit>(form, S("Text3"))->text(),
                               ui::control<QLineEdit>(form, S("Text4"))->text(),  form->findChild<QLabel*>(S("Label_total"))->text()}
                       .join(QLatin1Char('|'));
            ui::control<QComboBox>(form, S("Combo2"))->setCurrentIndex(ui::control<QComboBox>(form, S("Combo2"))->findData(S("RK0001")));
            form->chooseBook();
            sheet = ui::control<QComboBox>(form, S("Combo1"))->currentText();
            form->printClicked();
            if (QApplication::activeModalWidget() == form) form->reject();
        });
        w.Command1_Click(); // answered Yes: the receipt form opens and prints
        QCOMPARE(face, QStringList({payer, S("押金"), S("750.00"), S("1"), S("750.00"), S("￥750.00")}).join(QLatin1Char('|')));
        QVERIFY(!sheet.isEmpty());
        QCOMPARE(rec.texts(), (QStringList{collection::deposits::printFirstQuestion(), S("收款记录处理完成！")}));
        QSqlQuery r = db.exec(S("SELECT 发票号码, 票据入库单编号, ZJ_SKRQ, 收款方式 FROM WYZJ WHERE ZJ_ID = ?"), {id});
        QVERIFY(r.next());
        QCOMPARE(r.value(0).toString(), sheet);
        QCOMPARE(r.value(1).toString(), S("RK0001"));
        QVERIFY(!r.value(2).isNull());
        QVERIFY(!r.value(3).toString().isEmpty());
        QSqlQuery p = db.exec(S("SELECT 付款人, 金额, 开票日期 FROM 票据 WHERE 入库单编号 = 'RK0001' AND 票据编号 = ?"), {sheet});
        QVERIFY(p.next());
        QCOMPARE(p.value(0).toString(), payer);
        QCOMPARE(Decimal::fromVariant(p.value(1)), Decimal(750));
        QVERIFY(!p.value(2).isNull());
        QCOMPARE(Decimal::fromVariant(db.scalar(S("SELECT 单价 FROM 票据开票数据 WHERE 入库单编号 = 'RK0001' AND 票据编号 = ?"), {sheet})),
                 Decimal(750));
        // What went to the printer is the face: the sheet, the payer, the amount.
        const QStringList printed = paper.textStrings();
        for (const QString& t : {S("发票号码：") + sheet, S("付款单位（个人）：") + payer, S("750.00"), S("￥750.00")})
            QVERIFY2(printed.contains(t), qPrintable(t));
        QVERIFY(!deposit::in<QPushButton>(deposit::strip(w), "Command16")->isEnabled());
        QCOMPARE(rowOf(deposit::in<Grid>(deposit::openDeposits(w), "MSFlexGrid1"), 3, S("203003")), -1);
    }

    // The receipt form prints only on a sheet chosen from the books it was offered: with
    // none offered printing is not set up, and an offered book without a free sheet
    // leaves nothing to print on. Neither prints nor hands anything back.
    void receiptFormPrintsOnlyOnAChosenSheet()
    {
        RecordingSurface paper;
        SharedPrinterScope printer(paper);
        for (const bool offered : {false, true}) {
            MessageRecorder rec;
            frm票据打印 form;
            form.fill(S("押金处理"), S("付款人"), {{S("押金"), S("05"), S("100.00"), S("1"), S("100.00")}});
            if (offered) form.offerBooks({collection::deposits::BookEntry{S("NOSUCH"), S("收据")}});
            form.printClicked();
            QCOMPARE(rec.texts(), QStringList{offered ? S("请选择票据") : S("未设置")});
            QCOMPARE(form.handBack(), QString());
            QCOMPARE(paper.documentsEnded(), 0);
        }
    }

    // The ticked total adds each amount to the total as shown, to the cent: a cleared or
    // "0" total counts 0, and amounts below a cent are lost one by one as before.
    void tickedTotalAddsToTheShownTotal_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("shown");
        QTest::newRow("from the first total") << S("0.00") << QStringList{S("1000"), S("250.5")} << S("1250.50");
        QTest::newRow("after a booking") << S("0") << QStringList{S("300")} << S("300.00");
        QTest::newRow("cleared") << QString() << QStringList{S("12.345")} << S("12.35");
        QTest::newRow("ticked and unticked") << S("0") << QStringList{S("500"), S("-500")} << S("0.00");
        QTest::newRow("below a cent each") << S("0") << QStringList{S("0.004"), S("0.004"), S("0.004")} << S("0.00");
        QTest::newRow("each rounded as shown") << S("0") << QStringList{S("0.005"), S("0.005")} << S("0.02");
    }
    void tickedTotalAddsToTheShownTotal()
    {
        QFETCH(QString, start);
        QFETCH(QStringList, amounts);
        QFETCH(QString, shown);
        QWidget screen;
        collection::DepositCollectionStrip strip(&screen);
        QCOMPARE(strip.totalText(), S("0.00"));
        strip.setTotalText(start);
        QCOMPARE(deposit::in<QLineEdit>(&strip, "Text1_0")->text(), start);
        for (const QString& a : amounts) strip.addToTotal(*Decimal::parse(a));
        QCOMPARE(strip.totalText(), shown);
        QCOMPARE(deposit::in<QLineEdit>(&strip, "Text1_0")->text(), shown);
    }
};

QTEST_MAIN(TestDepositsScreen)
#include "tst_deposits_screen.moc"
