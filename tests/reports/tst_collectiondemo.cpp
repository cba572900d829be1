#include <QSqlQuery>
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "collection/deskmergepanel.h"
#include "collection/deskpayerfinder.h"
#include "collection/deskreceivableslist.h"
#include "collection/depositcollectionstrip.h"
#include "collection/depositcontracttree.h"
#include "collection/frm前台收款处理.h"
#include "collection/frm押金处理.h"
#include "collection/receiptchoices.h"
#include "collection/receiptpanel.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "support/demoroads.h"
#include "ending/frm合同中止结账处理.h"
#include "ending/settlementaccountpanel.h"
#include "ending/settlementreceiptpage.h"
#include "invoicing/invoicestats.h"
#include "receipts/receiptstore.h"
#include "reports/collectionlists.h"
#include "reports/collectionsummary.h"
#include "reports/dailycollections.h"
#include "support/demosession.h"
#include "support/deskcontrols.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// A sheet a road filled, with what it should carry.
struct Taken {
    QString book, number;
    QString office, payer, contract; // payer and contract: empty when not looked at
};

// Office 32's first two tenants merged at the desk and collected on one sheet of book
// RK0001 without printing.
Taken mergedAtTheDesk()
{
    using namespace collection;
    MessageRecorder rec;
    frm前台收款处理 w;
    w.show(); // the merge list and the panels take clicks while shown
    desk::office(w)->setCurrentIndex(desk::office(w)->findData(QStringLiteral("32")));
    w.chooseOffice();
    auto contract = [&](const QString& number) -> QTreeWidgetItem* {
        for (QTreeWidgetItem* n : desk::finder(w)->nodes(PayerType::Merchant))
            if (n->data(0, Qt::UserRole + 1).toString().startsWith(QStringLiteral("H") + number)) return n;
        return nullptr;
    };
    w.merchantNodeClicked(contract(QStringLiteral("HT32-0001")));
    const QString tenant = ui::control<QLineEdit>(desk::choices(w), QStringLiteral("Text5_0"))->text();
    w.mergeContractsClicked();
    w.merchantNodeClicked(contract(QStringLiteral("HT32-0002")));
    w.loadMergedClicked();
    // The first row, and the first of the other contract (the description names it).
    desk::receivables(w)->rowClicked(1, 1);
    Grid* rows = desk::receivablesGrid(w);
    for (int r = 2; r < rows->Rows(); ++r)
        if (rows->TextMatrix(r, 7).contains(QStringLiteral("HT32-0001")) != rows->TextMatrix(1, 7).contains(QStringLiteral("HT32-0001"))) {
            desk::receivables(w)->rowClicked(r, 1);
            break;
        }
    w.receiptDetailsClicked();
    ReceiptPanel* p = desk::receipt(w);
    ui::control<QCheckBox>(desk::choices(w), QStringLiteral("Check6"))->setChecked(true);
    p->noPrintClicked();
    ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo5"))->setCurrentIndex(0);
    desk::choices(w)->chooseBook();
    ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))
        ->setCurrentIndex(ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))->findText(S("现金")));
    const Taken t{desk::choices(w)->chosenBook(), desk::choices(w)->chosenSheet(), QStringLiteral("32"), tenant,
                  QStringLiteral("HT32-0001")};
    w.confirmClicked();
    if (rec.last() != S("收款记录处理完成！")) qWarning() << rec.texts();
    return t;
}

// The two deposits of office 32's contract HT32-0103 collected on a sheet of RK0001
// without printing.
Taken depositCollected()
{
    const demoroads::DepositsTaken d = demoroads::collectDemoDepositsWithoutPrinting();
    if (d.messages.value(d.messages.size() - 1) != S("收款记录处理完成！")) qWarning() << d.messages;
    return Taken{QStringLiteral("RK0001"), d.sheet, QStringLiteral("32"), {}, {}};
}

// Office 33's terminated contract HT33-0090 settled, its make-up on a sheet of JZ0001
// without printing.
Taken settled()
{
    MessageRecorder rec;
    frm合同中止结账处理 w;
    w.show();
    auto* office = ui::control<QComboBox>(&w, QStringLiteral("Combo1"));
    office->setCurrentIndex(office->findData(QStringLiteral("33")));
    w.officeChosen();
    QTreeWidget* tree = ui::control<QTreeWidget>(&w, QStringLiteral("TreeView1"));
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0).startsWith(QStringLiteral("HT33-0090 "))) w.contractClicked(tree->topLevelItem(i));
    w.settleClicked();
    auto* receipt = ui::control<SettlementReceiptPage>(&w, QStringLiteral("Picture1"));
    ui::control<QComboBox>(receipt, QStringLiteral("Combo2"))->setCurrentIndex(2); // 收据
    receipt->typeChosen();
    ui::control<QCheckBox>(receipt, QStringLiteral("Check6"))->setChecked(true);
    receipt->noPrintClicked();
    auto* book = ui::control<QComboBox>(receipt, QStringLiteral("Combo5"));
    book->setCurrentIndex(book->findData(QStringLiteral("JZ0001")));
    receipt->bookChosen();
    const Taken t{QStringLiteral("JZ0001"), ui::control<QComboBox>(receipt, QStringLiteral("Combo8"))->currentText(), QStringLiteral("33"), {},
                  QStringLiteral("HT33-0090")};
    w.bankClicked();
    auto* account = ui::control<RefundAccountPanel>(&w, QStringLiteral("Picture3"));
    ui::control<QLineEdit>(account, QStringLiteral("Text2_1"))->setText(S("工商银行杭州分行"));
    ui::control<QLineEdit>(account, QStringLiteral("Text2_2"))->setText(QStringLiteral("6222020200112233"));
    account->saveClicked();
    account->closeClicked();
    rec.answers = {MsgAnswer::Yes};
    w.confirmClicked();
    if (!rec.last().startsWith(S("结帐处理完成"))) qWarning() << rec.texts();
    return t;
}

} // namespace

// The demo installation's day at the cashier's desk: a new user opening the daily
// report on today finds office 32's receipt lines, and in offices 33 and 34 collections
// without receipt and refunds; office 34 is the one the daily report's office list offers.
class TestCollectionDemo : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    static QStringList column(const QString& sql)
    {
        QStringList out;
        QSqlQuery q = Db::shared().exec(sql);
        while (q.next()) out << q.value(0).toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }
    void cleanupTestCase() { m_db.reset(); }

    void dailyReportOffersTheStreetOffice()
    {
        QStringList offices;
        for (const reference::OfficeChoice& o : reports::departmentCommercialOffices(Db::shared(), QStringLiteral("0101"))) offices << o.text();
        QVERIFY2(offices.contains(QStringLiteral("34 商业街")), qPrintable(offices.join(QLatin1Char('|'))));
    }

    // The offices share the demo department; the day's receipts name office 32 and count
    // there alone, so the street and the second mall list only their own collections
    // without receipt and refunds, never office 32's receipts.
    void todayHasEveryKindOfLine_data()
    {
        QTest::addColumn<QString>("office");
        QTest::addColumn<bool>("receipts");
        QTest::addColumn<bool>("withoutReceipt");
        QTest::newRow("office 32") << "32" << true << false;
        QTest::newRow("office 33") << "33" << false << true;
        QTest::newRow("office 34") << "34" << false << true;
    }
    void todayHasEveryKindOfLine()
    {
        QFETCH(QString, office);
        QFETCH(bool, receipts);
        QFETCH(bool, withoutReceipt);
        reports::DailyConditions c;
        c.office = office;
        c.items = column(QStringLiteral("SELECT DH FROM SetupSFXM"));
        c.methods = column(QStringLiteral("SELECT 收款方式 FROM 收款方式列表"));
        c.from = c.to = QDate::currentDate();
        const reports::DailyLists lists = reports::dailyCollections(Db::shared(), c, report::quietRun());
        int onReceipt = 0, noReceipt = 0;
        for (const reports::DailyLine& l : lists.collections) ++(l.book.isEmpty() ? noReceipt : onReceipt);
        QCOMPARE(onReceipt > 0, receipts);
        QCOMPARE(noReceipt > 0, withoutReceipt);
        QCOMPARE(!lists.refunds.isEmpty(), withoutReceipt);
    }

    // Receipt numbers repeat in every book. The demo's internal exchange gave ZP0001
    // 00000003 for ZP0001 00000030: that invoice alone is the document given, and stays
    // out of the cash reports, marked "(换票)" in the invoice statistics. The same number
    // in another book is a receipt of its own and counts: ZZ0001 00000003 of the demo,
    // and ZDY 00000003, the street's third desk receipt of the day.
    void onlyTheExchangesOwnDocumentLeavesTheCashReports_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("office");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("counted");
        QTest::newRow("the exchange's invoice") << "ZP0001" << "32" << "03" << false;
        QTest::newRow("the demo's special invoice") << "ZZ0001" << "32" << "04" << true;
        QTest::newRow("a desk receipt of the street") << "ZDY" << "34" << "02" << true;
    }
    void onlyTheExchangesOwnDocumentLeavesTheCashReports()
    {
        QFETCH(QString, book);
        QFETCH(QString, office);
        QFETCH(QString, item);
        QFETCH(bool, counted);
        Db& db = Db::shared();
        const QString number = QStringLiteral("00000003");
        const QDate today = QDate::currentDate();
        if (!db.exists(QStringLiteral("SELECT 1 FROM 票据 WHERE 入库单编号 = 'ZDY' AND 票据编号 = ?"), {number})) {
            // The street's desk receipts of the day, numbered by the printer: the third is 750.00.
            receipts::ReceiptData d;
            d.layoutName = QStringLiteral("商业收款收据");
            d.paymentMethod = QStringLiteral("现金");
            d.issueDate = d.collectionDate = today;
            d.payer = QStringLiteral("商业街散户");
            d.office = QStringLiteral("34");
            receipts::ReceiptLine l;
            l.项目 = QStringLiteral("物业管理费");
            l.收费项目代号 = QStringLiteral("02");
            l.数量 = Decimal(1);
            d.lines = {l};
            QString stored;
            for (const char* amount : {"100.00", "200.00", "750.00"}) {
                d.lines[0].单价 = d.lines[0].金额 = Decimal::fromText(QString::fromLatin1(amount));
                stored = receipts::storeNumbered(db, QStringLiteral("ZDY"), d,
                                                 {QStringLiteral("0101"), QStringLiteral("0001"), QStringLiteral("管理员")})
                             .number;
            }
            QCOMPARE(stored, number);
        }
        const QStringList items = column(QStringLiteral("SELECT DH FROM SetupSFXM"));
        const QStringList methods = column(QStringLiteral("SELECT 收款方式 FROM 收款方式列表"));
        const QDate from = today.addMonths(-1);

        reports::DailyConditions daily;
        daily.office = office;
        daily.items = items;
        daily.methods = methods;
        daily.from = from;
        daily.to = today;
        QStringList listed;
        for (const reports::DailyLine& l : reports::dailyCollections(db, daily, report::quietRun()).collections)
            listed << l.book + QLatin1Char('/') + l.number;
        QCOMPARE(listed.contains(book + QLatin1Char('/') + number), counted);

        const reports::DetailConditions detail{office, item, methods, from, today};
        QStringList summed;
        for (const reports::ShownRow& r : reports::collectionDetail(db, detail, report::quietRun()))
            summed << r.cells.at(1) + QLatin1Char('/') + r.cells.at(2);
        QCOMPARE(summed.contains(book + QLatin1Char('/') + number), counted);

        invoicing::StatsConditions stats;
        stats.office = office;
        stats.start = from;
        stats.end = today;
        stats.feeItems = items;
        stats.receiptTypes = column(QStringLiteral("SELECT 票据类型代号 FROM 票据类型"));
        stats.methods = methods;
        QStringList numbers;
        for (const invoicing::StatsLine& l : invoicing::invoiceStatistics(db, stats))
            if (l.book == book && l.number.startsWith(number)) numbers << l.number;
        QCOMPARE(numbers.size(), 1);
        for (const QString& n : numbers) QCOMPARE(n.endsWith(QStringLiteral("(换票)")), !counted);
    }

    // Sheets recorded without printing by the desk's merged collection, the deposit
    // screen and the early settlement carry the office they were taken for (the merged
    // one its payer and first contract, the settlement's its contract), so that the daily
    // report of that office lists them and no other office's does.
    void sheetsWithoutPrintingCountInTheirOffice_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("desk, merged contracts") << "desk";
        QTest::newRow("deposits") << "deposits";
        QTest::newRow("early settlement") << "settlement";
    }
    void sheetsWithoutPrintingCountInTheirOffice()
    {
        QFETCH(QString, road);
        const Taken t = road == QLatin1String("desk") ? mergedAtTheDesk() : road == QLatin1String("deposits") ? depositCollected() : settled();
        QVERIFY(!t.number.isEmpty());
        QSqlQuery q = Db::shared().exec(QStringLiteral("SELECT 开票日期, 管理处, 付款人, 合同编号 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?"),
                                        {t.book, t.number});
        QVERIFY(q.next());
        QVERIFY2(!q.value(0).isNull(), qPrintable(t.book + QLatin1Char(' ') + t.number)); // recorded
        QCOMPARE(q.value(1).toString(), t.office);
        if (!t.payer.isEmpty()) QCOMPARE(q.value(2).toString(), t.payer);
        if (!t.contract.isEmpty()) QCOMPARE(q.value(3).toString(), t.contract);
        if (road == QLatin1String("desk")) // both contracts' receivables on the one sheet
            QCOMPARE(Db::shared()
                         .scalar(QStringLiteral("SELECT COUNT(DISTINCT 合同编号) FROM WYZJ WHERE 票据入库单编号 = ? AND 发票号码 = ?"), {t.book, t.number})
                         .toInt(),
                     2);

        for (const QString& office : {QStringLiteral("32"), QStringLiteral("33"), QStringLiteral("34")}) {
            reports::DailyConditions c;
            c.office = office;
            c.items = column(QStringLiteral("SELECT DH FROM SetupSFXM"));
            c.methods = column(QStringLiteral("SELECT 收款方式 FROM 收款方式列表"));
            c.from = c.to = QDate::currentDate();
            bool listed = false;
            for (const reports::DailyLine& l : reports::dailyCollections(Db::shared(), c, report::quietRun()).collections)
                listed = listed || (l.book == t.book && l.number == t.number);
            QVERIFY2(listed == (office == t.office), qPrintable(office));
        }
    }
};

QTEST_MAIN(TestCollectionDemo)
#include "tst_collectiondemo.moc"
