// The demo installation's day in the income voucher: rent taken at the desk on a book
// sheet without printing and on the department's own slip, and a contract's deposits,
// all paid by 支付宝 today. The voucher drafted for 支付宝 lists each receipt once and
// books what each receipt it lists brings.
#include <QtTest/QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QSet>
#include <QTreeWidget>

#include "collection/depositcollectionstrip.h"
#include "collection/depositcontracttree.h"
#include "collection/deskpayerfinder.h"
#include "collection/deskreceivableslist.h"
#include "collection/frm前台收款处理.h"
#include "collection/frm押金处理.h"
#include "collection/receiptchoices.h"
#include "collection/receiptdispatch.h"
#include "collection/receiptpanel.h"
#include "common/db.h"
#include "common/messages.h"
#include "support/demoroads.h"
#include "common/printsurface.h"
#include "common/text.h"
#include "receipts/frm自定义票据打印.h"
#include "support/demosession.h"
#include "support/deskcontrols.h"
#include "support/findcontrol.h"
#include "support/testdb.h"
#include "vouchers/incomedraft.h"

using namespace vouchers;

namespace {

const char* const kMethod = "支付宝"; // no other demo receipt is paid so

// Office 32's first tenant pays the oldest open receivables at the desk: two on a sheet
// of book RK0001 without printing, then one on the department's own slip.
void rentAtTheDesk()
{
    using namespace collection;
    MessageRecorder rec;
    frm前台收款处理 w;
    w.show();
    desk::office(w)->setCurrentIndex(desk::office(w)->findData(QStringLiteral("32")));
    w.chooseOffice();
    auto payer = [&] {
        for (QTreeWidgetItem* n : desk::finder(w)->nodes(PayerType::Merchant))
            if (n->data(0, Qt::UserRole + 1).toString().startsWith(QStringLiteral("HHT32-0001"))) return n;
        return static_cast<QTreeWidgetItem*>(nullptr);
    };
    ReceiptPanel* p = desk::receipt(w);
    w.merchantNodeClicked(payer());
    desk::receivables(w)->rowClicked(1, 1);
    desk::receivables(w)->rowClicked(2, 1);
    w.receiptDetailsClicked();
    ui::control<QCheckBox>(desk::choices(w), QStringLiteral("Check6"))->setChecked(true);
    p->noPrintClicked();
    ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo5"))->setCurrentIndex(0);
    desk::choices(w)->chooseBook();
    ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))
        ->setCurrentIndex(ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))->findText(S(kMethod)));
    w.confirmClicked();
    if (rec.last() != S("收款记录处理完成！")) qWarning() << rec.texts();

    w.setPrinting(std::make_unique<demoroads::RecordingReceiptPrinter>(), nullptr);
    desk::merchantTree(w)->setCurrentItem(payer());
    w.merchantNodeClicked(payer());
    desk::receivables(w)->rowClicked(1, 1);
    w.receiptDetailsClicked();
    ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo2"))
        ->setCurrentIndex(ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo2"))->count() - 2); // the department's layout
    p->chooseReceiptType();
    ui::control<QCheckBox>(desk::choices(w), QStringLiteral("Check6"))->setChecked(false);
    ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))
        ->setCurrentIndex(ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))->findText(S(kMethod)));
    w.confirmClicked(); // "是否要开始打印票据？" and "是否正常打印票据了？" answered Yes
}

// The two deposits of office 32's contract HT32-0103 on a sheet of RK0001 without printing.
void depositsCollected()
{
    const QStringList messages = demoroads::collectDemoDepositsWithoutPrinting(S(kMethod)).messages;
    if (messages.value(messages.size() - 1) != S("收款记录处理完成！")) qWarning() << messages;
}

} // namespace

class TestIncomeDemo : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }
    void cleanupTestCase() { m_db.reset(); }

    void todaysReceiptsAddUpInTheVoucher()
    {
        Db& db = Db::shared();
        IncomeDraftInput in;
        in.dept = QStringLiteral("0101");
        in.cutOff = QDate::currentDate();
        in.methodText = S(kMethod);
        in.methods = {S(kMethod)};
        // What a draft lists (each sheet once) and what its lines book, net and tax apart.
        struct Figures {
            QSet<qint64> listed;
            Decimal listedAmount, listedTax, net, vat;
        };
        auto figures = [&](const IncomeDraft& d) {
            Figures f;
            for (const DraftAttachment& a : d.attachments) {
                for (qint64 id : a.sheets) f.listed.insert(id);
                f.listedAmount += a.row.amount;
                f.listedTax += a.row.tax;
            }
            for (const VoucherLine& l : d.pages.lines()) (l.summary == S("增值税额") ? f.vat : f.net) += l.credit.value_or(Decimal());
            return f;
        };
        // The demo's own receipts the draft takes already (those issued ahead of payment
        // are taken for their tax whatever their method), then today's.
        const IncomeDraft before = draftIncome(db, in);
        QVERIFY2(before.refusal.isEmpty(), qPrintable(before.refusal));
        rentAtTheDesk();
        depositsCollected();
        QSet<qint64> paid;
        QSqlQuery q = db.exec(S("SELECT ID FROM 票据 WHERE 收款方式 = ?"), {S(kMethod)});
        while (q.next()) paid.insert(q.value(0).toLongLong());
        QCOMPARE(paid.size(), 3);
        const IncomeDraft after = draftIncome(db, in);
        QVERIFY2(after.refusal.isEmpty(), qPrintable(after.refusal));

        const Figures was = figures(before), is = figures(after);
        QCOMPARE(is.listed, was.listed + paid);
        QCOMPARE(int(after.attachments.size() - before.attachments.size()), 3); // each receipt once
        QCOMPARE(after.count - before.count, 3);
        // Today's receipts add to the lines what they add to the list: their net and their tax.
        QCOMPARE((is.vat - was.vat).toString(2), (is.listedTax - was.listedTax).toString(2));
        QCOMPARE((is.net - was.net).toString(2), ((is.listedAmount - is.listedTax) - (was.listedAmount - was.listedTax)).toString(2));
    }
};

QTEST_MAIN(TestIncomeDemo)
#include "tst_incomedemo.moc"
