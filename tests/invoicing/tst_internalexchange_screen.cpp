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
    }

    void exchangesWithoutPrinting()
    {
        MessageRecorder rec;
        frm内部凭证换税控发票处理 w;
        w.resize(1004, 658);
        w.show();
        QVERIFY(w.Combo6->currentIndex() >= 0);
        QVERIFY(!w.Picture2->isVisible());

        // The payer picker: office, building, contract.
        w.Command12_Click();
        QVERIFY(w.Picture2->isVisible());
        w.Option1[1]->setChecked(true);
        w.Command10_Click();
        w.Combo5->setCurrentIndex(w.Combo5->findText(S("32"), Qt::MatchStartsWith));
        w.Combo5_Click();
        QTreeWidgetItem* contract = findNode(w.TreeView2->invisibleRootItem(), S("*HT32-0001*"));
        QVERIFY(contract);
        w.TreeView2_NodeClick(contract);
        QVERIFY(w.Command14->isEnabled());
        const QString shots = qEnvironmentVariable("CORVANTA_SHOTS");
        if (!shots.isEmpty()) w.grab().save(QStringLiteral("%1/internalexchange_picker.png").arg(shots));
        w.Command14_Click();
        if (!shots.isEmpty()) w.grab().save(QStringLiteral("%1/internalexchange_search.png").arg(shots));
        QVERIFY(!w.Picture6->isVisible());
        w.Command1_Click();
        QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.last()));
        QCOMPARE(w.TreeView1->topLevelItemCount(), 3);

        // Add every receipt.
        w.Combo2->setCurrentIndex(w.Combo2->findText(S("ZP"), Qt::MatchStartsWith));
        w.Combo2_Click();
        for (int guard = 0; guard < 10 && w.TreeView1->topLevelItemCount() > 0; ++guard) {
            w.TreeView1_NodeClick(w.TreeView1->topLevelItem(0));
            QVERIFY(w.Command3->isEnabled());
            rec.answers << MsgAnswer::Yes;
            w.Command3_Click();
        }
        QCOMPARE(w.workArea->rows.size(), 3);
        QVERIFY(w.Command5->isEnabled());
        int red = -1;
        for (int i = 0; i < w.workArea->rows.size(); ++i)
            if (w.workArea->rows.at(i).red) red = i;
        QVERIFY(red >= 0);
        const QString invoiceBook = w.workArea->rows.at(red).key.book;

        // The new invoice's type, book and number.
        w.Check1->setChecked(true);
        w.Check1_Click();
        w.Combo2->setCurrentIndex(w.Combo2->findText(w.workArea->rows.at(red).key.typeCode + QLatin1Char(' '), Qt::MatchStartsWith));
        w.Combo2_Click();
        w.Combo3->setCurrentIndex(w.Combo3->findText(invoiceBook));
        w.Combo3_Click();
        QVERIFY(!w.Text3->text().isEmpty());
        QCOMPARE(w.MSFlexGrid3->Rows(), 3); // 物业管理费 merged, 电费

        // The red sheet, picked from the book's blank sheets.
        w.MSFlexGrid2_Click(red + 1, 9);
        QCOMPARE(rec.last(), S("请选择票据簿"));
        QVERIFY(w.List2->count() > 0);
        const QList<QListWidgetItem*> books = w.List2->findItems(invoiceBook, Qt::MatchExactly);
        QCOMPARE(books.size(), 1);
        w.List2->setCurrentItem(books.first());
        w.List2_Click();
        w.MSFlexGrid2_Click(red + 1, 9);
        QVERIFY(w.List3->count() > 1);
        w.List3->setCurrentRow(1);
        w.List3_Click();
        QCOMPARE(w.MSFlexGrid2->TextMatrix(red + 1, 9), w.List3->item(1)->text());

        if (!shots.isEmpty())
            for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)}) {
                w.resize(size.width() - 20, size.height() - 110);
                QTest::qWait(50);
                w.grab().save(QStringLiteral("%1/internalexchange_%2.png").arg(shots).arg(size.width()));
            }

        const QString number = w.Text3->text();
        const QList<internalexchange::ListedReceipt> listed = w.workArea->rows;
        rec.clear();
        rec.answers << MsgAnswer::Yes;
        w.Command5_Click();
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
