#include <QtTest/QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "invoicing/frm内部凭证换税控发票处理.h"
#include "support/testdb.h"

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

QTreeWidgetItem* findNode(QTreeWidgetItem* parent, const QString& keyStart)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* c = parent->child(i);
        if (c->data(0, Qt::UserRole).toString().startsWith(keyStart)) return c;
        if (QTreeWidgetItem* d = findNode(c, keyStart)) return d;
    }
    return nullptr;
}

} // namespace

// A cashier on the demo picks the tenant in the payer picker, lists its receipts,
// adds them (the older tax invoice marked red) and exchanges them without printing.
class TestInternalExchangeScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session& s = Session::current();
        s.CurrentDeptNo = S("0101");
        s.CurrentUserNo = S("0001");
        s.CurrentUserName = S("管理员");
        // The picker offers the offices of the exchanges' kind. The demo's mall office
        // holds no tenants (the desk's offices are of commercial property); here the
        // first mall is one of that kind too, as in an installation whose mall office
        // holds the tenants, so that its tenants can be picked.
        Db::shared().execute(S("UPDATE 设置管理处 SET 商用物业 = 3 WHERE GYD_DH = '32'"));
    }

    void exchangesWithoutPrinting()
    {
        MessageRecorder rec;
        frm内部凭证换税控发票处理 w;
        w.resize(1004, 658);
        w.show();
        QVERIFY(w.m_newInvoice->m_office->currentIndex() >= 0);
        QVERIFY(!w.m_searchPanel->isVisible());

        // The payer picker: office, building, contract.
        w.openSearchClicked();
        QVERIFY(w.m_searchPanel->isVisible());
        w.m_searchPanel->options[1]->setChecked(true);
        w.pickPayerClicked();
        w.m_payerPicker->offices->setCurrentIndex(w.m_payerPicker->offices->findText(S("32"), Qt::MatchStartsWith));
        w.m_payerPicker->officeChosen();
        QTreeWidgetItem* contract = findNode(w.m_payerPicker->tree->invisibleRootItem(), S("*HT32-0001*"));
        QVERIFY(contract);
        w.m_payerPicker->nodeClicked(contract);
        QVERIFY(w.m_payerPicker->confirmButton->isEnabled());
        const QString shots = qEnvironmentVariable("CORVANTA_SHOTS");
        if (!shots.isEmpty()) w.grab().save(QStringLiteral("%1/internalexchange_picker.png").arg(shots));
        w.m_payerPicker->confirm();
        if (!shots.isEmpty()) w.grab().save(QStringLiteral("%1/internalexchange_search.png").arg(shots));
        QVERIFY(!w.m_payerPicker->isVisible());
        w.searchClicked();
        QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.last()));
        QCOMPARE(w.workArea->finder->m_found->topLevelItemCount(), 3);

        // Add every receipt.
        w.m_newInvoice->m_invoiceType->setCurrentIndex(w.m_newInvoice->m_invoiceType->findText(S("ZP"), Qt::MatchStartsWith));
        w.m_newInvoice->typeChosen();
        for (int guard = 0; guard < 10 && w.workArea->finder->m_found->topLevelItemCount() > 0; ++guard) {
            w.workArea->TreeView1_NodeClick(w.workArea->finder->m_found->topLevelItem(0));
            QVERIFY(w.workArea->addToList->isEnabled());
            rec.answers << MsgAnswer::Yes;
            w.addToListClicked();
        }
        QCOMPARE(w.workArea->rows.size(), 3);
        QVERIFY(w.m_newInvoice->m_confirm->isEnabled());
        int red = -1;
        for (int i = 0; i < w.workArea->rows.size(); ++i)
            if (w.workArea->rows.at(i).red) red = i;
        QVERIFY(red >= 0);
        const QString invoiceBook = w.workArea->rows.at(red).key.book;

        // The new invoice's type, book and number.
        w.m_newInvoice->m_noPrint->setChecked(true);
        w.m_newInvoice->noPrintClicked();
        w.m_newInvoice->m_invoiceType->setCurrentIndex(w.m_newInvoice->m_invoiceType->findText(w.workArea->rows.at(red).key.typeCode + QLatin1Char(' '), Qt::MatchStartsWith));
        w.m_newInvoice->typeChosen();
        w.m_newInvoice->m_book->setCurrentIndex(w.m_newInvoice->m_book->findText(invoiceBook));
        w.m_newInvoice->bookChosen();
        QVERIFY(!w.m_newInvoice->m_invoiceNumber->text().isEmpty());
        QCOMPARE(w.m_newInvoice->m_invoiceLines->Rows(), 3); // 物业管理费 merged, 电费

        // The red sheet, picked from the book's blank sheets.
        w.workArea->MSFlexGrid2_Click(red + 1, 9);
        QCOMPARE(rec.last(), S("请选择票据簿"));
        QVERIFY(w.workArea->redBooks->count() > 0);
        const QList<QListWidgetItem*> books = w.workArea->redBooks->findItems(invoiceBook, Qt::MatchExactly);
        QCOMPARE(books.size(), 1);
        w.workArea->redBooks->setCurrentItem(books.first());
        w.workArea->List2_Click();
        w.workArea->MSFlexGrid2_Click(red + 1, 9);
        QVERIFY(w.workArea->redSheets->count() > 1);
        w.workArea->redSheets->setCurrentRow(1);
        w.workArea->List3_Click();
        QCOMPARE(w.workArea->listGrid->TextMatrix(red + 1, 9), w.workArea->redSheets->item(1)->text());

        if (!shots.isEmpty())
            for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)}) {
                w.resize(size.width() - 20, size.height() - 110);
                QTest::qWait(50);
                w.grab().save(QStringLiteral("%1/internalexchange_%2.png").arg(shots).arg(size.width()));
            }

        const QString number = w.m_newInvoice->m_invoiceNumber->text();
        const QList<internalexchange::ListedReceipt> listed = w.workArea->rows;
        rec.clear();
        rec.answers << MsgAnswer::Yes;
        w.confirmClicked();
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(w.workArea->rows.size(), 0);
        Db& db = Db::shared();
        QCOMPARE(
            db.scalar(S("SELECT COUNT(*) FROM 票据 WHERE 对应调换票据入库单 = ? AND 对应调换票据编号 = ?"), {invoiceBook, number}).toInt(),
            3);

        // None is found again.
        internalexchange::SearchRequest all;
        all.department = S("0101");
        all.from = QDate::currentDate().addMonths(-2);
        all.to = QDate::currentDate();
        const QList<internalexchange::ReceiptKey> left = internalexchange::findReceipts(db, all);
        for (const internalexchange::ListedReceipt& r : listed)
            for (const internalexchange::ReceiptKey& k : left) QVERIFY(k.id != r.key.id);
    }
};

QTEST_MAIN(TestInternalExchangeScreen)
#include "tst_internalexchange_screen.moc"
