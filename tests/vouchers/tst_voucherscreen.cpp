// The voucher screen as an accountant uses it on the demo installation: the list
// under "默认", a transfer voucher drafted for next month, paged, saved once and
// submitted; another saved and voided, after which a new draft finds its
// receivables again. Screenshots go to the temp folder.
#include <QtTest/QtTest>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/text.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/frmtoexcel.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/spreadsheet.h"
#include "support/demosession.h"
#include "support/exportwindow.h"
#include "support/testdb.h"
#include "vouchers/frm收入凭证.h"
#include "vouchers/voucherattachmentlist.h"
#include "vouchers/vouchercommandpanel.h"
#include "vouchers/voucherlistpanel.h"
#include "vouchers/voucherpageview.h"

namespace {

int rowOf(const Grid* g, const QString& number)
{
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        if (g->TextMatrix(r, 1) == number) return r;
    return -1;
}

} // namespace

class TestVoucherScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }
    void cleanupTestCase() { m_db.reset(); }

    void demoVouchersAreListed()
    {
        frm收入凭证 w;
        const Grid* g = w.listPanel()->m_vouchers;
        QStringList states;
        for (int r = g->FixedRows(); r < g->Rows(); ++r) states << g->TextMatrix(r, 9);
        QVERIFY2(states.contains(S("已作废")) && states.contains(S("审核中")), qPrintable(states.join(QLatin1Char(','))));
        QVERIFY(g->TextMatrix(g->FixedRows(), 1).startsWith(QLatin1Char('C')));
        QVERIFY(g->TextMatrix(g->FixedRows(), 4).isEmpty());
        QVERIFY(!g->TextMatrix(g->FixedRows(), 5).isEmpty());
        QCOMPARE(g->CellBackColor(g->FixedRows(), 1), QColor(255, 255, 128));
        // The card method's fee rate shows, locked.
        const int card = w.commandPanel()->m_paymentMethod->findText(S("刷卡"));
        QVERIFY(card >= 0);
        w.commandPanel()->m_paymentMethod->setCurrentIndex(card);
        w.commandPanel()->paymentMethodChosen();
        QCOMPARE(w.commandPanel()->m_feeRate->text(), S("0.006"));
        QVERIFY(w.commandPanel()->m_feeRate->isReadOnly());
        QCOMPARE(w.commandPanel()->methodAccount(), S("660301*手续费"));
        QCOMPARE(w.commandPanel()->m_paymentMethod->itemText(w.commandPanel()->m_paymentMethod->count() - 1), S("全部无手续费方式"));
    }

    void transferVoucherFromDraftToSubmission()
    {
        // Rent (prepaid on the demo's 220305) and two more prepaid items, so that next
        // month's voucher has two pages.
        Db& db = Db::shared();
        const QDate next = QDate::currentDate().addMonths(1);
        db.execute(S("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('220306', '预收广告位费'), ('220307', '预收场地费')"));
        db.execute(S("INSERT INTO SetupSFXM (DH, XM, 对应科目) VALUES ('91', '广告位费', '510101'), ('92', '场地费', '510101')"));
        db.execute(S("INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES "
                     "('91', '广告位费', '预收当年', '220306'), ('92', '场地费', '预收当年', '220307')"));
        for (const char* item : {"01", "91", "92"})
            db.execute(S("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, ZH_ID, ZJ_SKRQ) SELECT ?, ?, ?, 88, MIN(ZH_ID), ? FROM WYZJ "
                         "WHERE ZH_ID IS NOT NULL"),
                       {QString::fromLatin1(item), monthKeyOf(next), monthKeyOf(next), dateTimeParam(QDateTime(QDate::currentDate(), QTime(9, 0)))});
        MessageRecorder rec;
        frm收入凭证 w;
        w.resize(1280, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int listed = w.listPanel()->m_vouchers->Rows();
        w.commandPanel()->m_kind[1]->click();
        QVERIFY(w.commandPanel()->m_transferMonthBox->isVisible());
        QVERIFY(!w.commandPanel()->m_paymentMethod->isVisible());
        w.commandPanel()->m_transferMonth->setDate(next);
        w.commandPanel()->m_fetch->click();
        QCOMPARE(w.pageHolds(), frm收入凭证::PageHolds::TransferDraft);
        const int pages = w.pageView()->pages().pageCount();
        QCOMPARE(pages, 2);
        QVERIFY(w.commandPanel()->m_confirm->isEnabled());
        QCOMPARE(w.pageView()->m_pageShown->text(), S("第 1 张 共 %1 张").arg(pages));
        QCOMPARE(w.pageView()->m_headFields[0]->text(), S("-01"));
        QVERIFY(w.pageView()->m_summaries[0]->text().contains(S("预收")));
        QCOMPARE(w.pageView()->m_totalsCaptions[0]->text(), S("贷方总计：") + w.pageView()->pages().credit().toString(2));
        QCOMPARE(w.pageView()->pages().credit(), w.pageView()->pages().debit());
        w.pageView()->m_pageTurners[3]->click();
        QCOMPARE(w.pageView()->shownPage(), pages);
        w.pageView()->m_pageTurners[2]->click();
        QCOMPARE(w.pageView()->shownPage(), pages);
        QCOMPARE(w.pageView()->m_pageShown->text(), S("第 2 张 共 2 张"));
        QCOMPARE(w.pageView()->m_credits[7]->text(), w.pageView()->pages().pageCredit(2).toString(2));
        w.grab().save(QDir::temp().filePath(QStringLiteral("vouchers_transfer_draft_page%1.png").arg(pages)));
        w.pageView()->m_pageTurners[0]->click();
        QCOMPARE(w.pageView()->shownPage(), 1);

        // Choosing the income kind before saving does not change what is saved.
        w.commandPanel()->m_kind[0]->click();
        w.commandPanel()->m_confirm->click();
        QCOMPARE(w.pageHolds(), frm收入凭证::PageHolds::Stored);
        QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
        QCOMPARE(w.listPanel()->m_vouchers->Rows(), listed + 1);
        const int row = w.listPanel()->m_vouchers->Row();
        const QString number = w.listPanel()->m_vouchers->TextMatrix(row, 1);
        QVERIFY2(number.startsWith(QStringLiteral("C") + next.toString(QStringLiteral("yyyyMM"))), qPrintable(number));
        QCOMPARE(w.listPanel()->m_vouchers->TextMatrix(row, 9), S("未提交"));
        QCOMPARE(w.pageView()->m_headFields[0]->text(), number + QStringLiteral("-01"));
        QCOMPARE(w.pageView()->m_headFields[1]->text(), userDateText(QDate::currentDate())); // made today, dated next month
        QVERIFY(!w.commandPanel()->m_confirm->isEnabled());
        QVERIFY(w.commandPanel()->m_submit->isEnabled() && w.commandPanel()->m_void->isEnabled());
        w.commandPanel()->m_confirm->click(); // saved once
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM 收入凭证 WHERE 凭证编号 LIKE ?"), {QStringLiteral("C") + next.toString(QStringLiteral("yyyyMM")) + QLatin1Char('%')}).toInt(), 1);

        w.commandPanel()->m_submit->click();
        QCOMPARE(w.listPanel()->m_vouchers->TextMatrix(row, 9), S("审核中"));
        QCOMPARE(w.listPanel()->m_vouchers->TextMatrix(row, 7), userDateText(QDate::currentDate()));
        QVERIFY(!w.commandPanel()->m_submit->isEnabled() && !w.commandPanel()->m_void->isEnabled());

        // The stored voucher shown from the list: its lines, no attachments, 凭证打印 enabled.
        w.listPanel()->m_vouchers->setRow(row);
        w.voucherClicked();
        QCOMPARE(w.pageView()->pages().pageCount(), pages);
        QCOMPARE(w.pageView()->m_maker->text(), S("制单人：管理员"));
        QCOMPARE(w.pageView()->m_headFields[1]->text(), userDateText(next));
        QVERIFY(w.commandPanel()->m_printVoucher->isEnabled());
        QVERIFY(!w.commandPanel()->m_submit->isEnabled());
        QCOMPARE(w.pageView()->m_debits[1]->text(), S("0.00")); // a stored blank amount reads 0
    }

    void voidedReceivablesAreFoundAgain()
    {
        MessageRecorder rec;
        frm收入凭证 w;
        w.commandPanel()->m_kind[1]->click();
        const QDate last = QDate::currentDate().addMonths(-1);
        w.commandPanel()->m_transferMonth->setDate(last);
        w.commandPanel()->m_fetch->click();
        QVERIFY(w.commandPanel()->m_confirm->isEnabled());
        const vouchers::VoucherPages drafted = w.pageView()->pages();
        w.commandPanel()->m_confirm->click();
        const int row = w.listPanel()->m_vouchers->Row();
        const QString number = w.listPanel()->m_vouchers->TextMatrix(row, 1);
        w.commandPanel()->m_fetch->click();
        QVERIFY(w.pageView()->pages().isEmpty());
        QVERIFY(!w.commandPanel()->m_confirm->isEnabled());
        QCOMPARE(w.pageView()->m_pageShown->text(), S("第 0 张 共 0 张"));

        w.listPanel()->m_vouchers->setRow(rowOf(w.listPanel()->m_vouchers, number));
        w.voucherClicked();
        QVERIFY(w.commandPanel()->m_void->isEnabled());
        rec.answers << MsgAnswer::No;
        w.commandPanel()->m_void->click();
        QCOMPARE(rec.last(), S("是否确认要作废 %1 ？").arg(number));
        QCOMPARE(w.listPanel()->m_vouchers->TextMatrix(row, 9), S("未提交"));
        rec.answers << MsgAnswer::Yes;
        w.commandPanel()->m_void->click();
        QCOMPARE(w.listPanel()->m_vouchers->TextMatrix(row, 9), S("已作废"));
        QCOMPARE(w.listPanel()->m_vouchers->CellBackColor(row, 9), QColor(255, 200, 200));
        QVERIFY(!w.commandPanel()->m_void->isEnabled());
        w.commandPanel()->m_fetch->click();
        QCOMPARE(w.pageView()->pages().lines(), drafted.lines());
    }

    // Submitting a voucher another user voided meanwhile: told, and the row shows it.
    // An accountant drafts the cash receipts up to today, saves the voucher, opens it
    // from the list, prints and exports its attachment list; a second draft finds nothing.
    void incomeVoucherFromDraftToExport()
    {
        MessageRecorder rec;
        frm收入凭证 w;
        w.resize(1280, 860);
        w.commandPanel()->m_paymentMethod->setCurrentIndex(w.commandPanel()->m_paymentMethod->findText(S("现金")));
        w.commandPanel()->paymentMethodChosen();
        w.fetchClicked();
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
        QCOMPARE(w.pageHolds(), frm收入凭证::PageHolds::IncomeDraft);
        QVERIFY(w.commandPanel()->m_confirm->isEnabled());
        QVERIFY(!w.commandPanel()->m_printAttachments->isEnabled());
        const Grid* list = w.pageView()->m_attachments;
        const int rows = list->Rows();
        QVERIFY(rows > 3);
        QCOMPARE(list->TextMatrix(rows - 1, 1), S("合计"));
        QStringList marks;
        for (int r = list->FixedRows(); r < rows - 1; ++r) marks << list->TextMatrix(r, 2);
        const QString joined = marks.join(QLatin1Char(' '));
        for (const char* m : {"(退票)", "(换票)", "(预开)"}) QVERIFY2(joined.contains(S(m)), qPrintable(joined));
        QVERIFY2(joined.contains(QLatin1Char('-')), qPrintable(joined)); // a fixed-value book's range
        QVERIFY(w.pageView()->m_headFields[5]->text().toInt() >= rows - 2);
        QCOMPARE(w.pageView()->m_totalsCaptions[0]->text(), S("总计：") + w.pageView()->pages().credit().toString(2));
        w.grab().save(QDir::temp().filePath(QStringLiteral("vouchers_income_draft.png")));

        w.confirmClicked();
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
        QVERIFY(!w.commandPanel()->m_confirm->isEnabled() && w.commandPanel()->m_void->isEnabled());
        const QString number = w.pageView()->m_headFields[0]->text().section(QLatin1Char('-'), 0, 0);
        QVERIFY2(number.startsWith(QLatin1Char('I')), qPrintable(number));
        const int row = rowOf(w.listPanel()->m_vouchers, number);
        QVERIFY(row > 0);
        w.listPanel()->m_vouchers->setRow(row);
        w.voucherClicked();
        QCOMPARE(list->Rows(), rows);
        QVERIFY(w.commandPanel()->m_printAttachments->isEnabled());

        const QSizeF a4 = RecordingSurface::a4PrintableTwips();
        RecordingSurface printer(a4.transposed()); // landscape: the list is wider than a portrait page
        {
            SharedPrinterScope scope(printer);
            w.printAttachmentsClicked();
        }
        QStringList printed;
        for (const PrintOp& op : printer.texts()) printed << op.text.trimmed();
        QVERIFY2(printer.findText(number + S("凭证附件清单")), qPrintable(printed.join(QLatin1Char('|')) + rec.texts().join(QLatin1Char('|'))));
        QVERIFY(printer.findText(list->TextMatrix(1, 2)));
        QVERIFY(printed.contains(S("收入")) && printed.contains(S("合计")));
        int highest = 0;
        for (int r = list->FixedRows(); r < rows - 1; ++r) highest = std::max(highest, list->TextMatrix(r, 11).toInt());
        QVERIFY(highest > rows);
        QVERIFY(!printer.findText(QString::number(highest))); // the ID column is left out

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("attachments.xlsx"));
        w.exportAttachmentsClicked();
        frmToExcel* x = frmToExcel::shared();
        QCOMPARE(exportwindow::field(x, 2)->text(), S("收入凭证附件列表"));
        exportwindow::field(x, 0)->setText(path);
        x->exportClicked();
        Worksheet sheet;
        QVERIFY(readWorksheet(path, S("收入凭证附件列表"), &sheet));
        QStringList texts;
        for (const SheetCell& c : sheet.cells()) texts << c.text;
        QVERIFY(texts.contains(list->TextMatrix(1, 2)));
        QVERIFY(texts.contains(S("收入凭证附件列表")));
        QVERIFY(!texts.contains(QString::number(highest)));
        x->close();

        w.commandPanel()->m_kind[0]->setChecked(true);
        w.fetchClicked();
        QVERIFY(!w.commandPanel()->m_confirm->isEnabled());
        QCOMPARE(list->Rows(), list->FixedRows());
        QCOMPARE(w.pageView()->m_headFields[5]->text(), QStringLiteral("0"));
    }

    void incomeDraftChecksAreToldPlainly()
    {
        // No method chosen, or a method with a fee whose fee box is empty: a note
        // without an icon under the program's title, and no draft.
        MessageRecorder rec;
        frm收入凭证 w;
        w.fetchClicked();
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.messages.last().text, S("请选择收款方式"));
        QCOMPARE(rec.messages.last().title, Messages::appTitle());
        QCOMPARE(rec.messages.last().icon, MsgIcon::None);
        w.commandPanel()->m_paymentMethod->setCurrentIndex(w.commandPanel()->m_paymentMethod->findText(S("微信")));
        w.commandPanel()->paymentMethodChosen();
        QCOMPARE(w.commandPanel()->m_feeRateCaption->text(), S("手续费费用"));
        QVERIFY(w.commandPanel()->m_feeRate->isEnabled() && !w.commandPanel()->m_feeRate->isReadOnly() && w.commandPanel()->m_feeRate->text().isEmpty());
        w.fetchClicked();
        QCOMPARE(rec.messages.size(), 2);
        QCOMPARE(rec.messages.last().text, S("您没有输入微信的手续费费用\r\n【提醒】本次不计算手续费，请输入0"));
        QCOMPARE(rec.messages.last().title, Messages::appTitle());
        QCOMPARE(rec.messages.last().icon, MsgIcon::None);
        QCOMPARE(w.pageHolds(), frm收入凭证::PageHolds::Nothing);
        QVERIFY(!w.commandPanel()->m_confirm->isEnabled());
    }

    void staleRowIsToldAndShown()
    {
        MessageRecorder rec;
        frm收入凭证 w;
        w.commandPanel()->m_kind[1]->click();
        w.commandPanel()->m_transferMonth->setDate(QDate::currentDate().addMonths(-1));
        w.commandPanel()->m_fetch->click();
        w.commandPanel()->m_confirm->click();
        const int row = w.listPanel()->m_vouchers->Row();
        Db::shared().execute(S("UPDATE 收入凭证 SET 作废日期 = ? WHERE ID = ?"),
                             {dateParam(QDate::currentDate()), w.listPanel()->m_vouchers->TextMatrix(row, 11).toLongLong()});
        w.commandPanel()->m_submit->click();
        QVERIFY2(rec.last().contains(S("已作废")), qPrintable(rec.last()));
        QCOMPARE(w.listPanel()->m_vouchers->TextMatrix(row, 9), S("已作废"));
        QVERIFY(Db::shared().scalar(S("SELECT 交审日期 FROM 收入凭证 WHERE ID = ?"), {w.listPanel()->m_vouchers->TextMatrix(row, 11).toLongLong()}).isNull());
    }

    // A new fill leaves its last row current, which nobody chose: a voucher chosen
    // before it is neither submitted nor voided through that row.
    void refreshedListAsksForAVoucherAgain()
    {
        MessageRecorder rec;
        frm收入凭证 w;
        const Grid* g = w.listPanel()->m_vouchers;
        int pending = -1;
        for (int r = g->FixedRows(); r < g->Rows() && pending < 0; ++r)
            if (g->TextMatrix(r, 9) == S("未提交")) pending = r;
        QVERIFY(pending >= 0);
        w.listPanel()->m_vouchers->setRow(pending);
        w.voucherClicked();
        QVERIFY(w.commandPanel()->m_submit->isEnabled() && w.commandPanel()->m_void->isEnabled());
        const int submitted = Db::shared().scalar(S("SELECT COUNT(*) FROM 收入凭证 WHERE 交审日期 IS NOT NULL")).toInt();
        w.listPanel()->m_refresh->click();
        QVERIFY(!w.commandPanel()->m_submit->isEnabled() && !w.commandPanel()->m_void->isEnabled());
        w.commandPanel()->m_submit->click();
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM 收入凭证 WHERE 交审日期 IS NOT NULL")).toInt(), submitted);
        // Chosen again, it can be.
        w.listPanel()->m_vouchers->setRow(pending);
        w.voucherClicked();
        QVERIFY(w.commandPanel()->m_submit->isEnabled());
    }

    void filterDatesAreChecked()
    {
        MessageRecorder rec;
        frm收入凭证 w;
        const int rows = w.listPanel()->m_vouchers->Rows();
        w.listPanel()->m_statusFilter[3]->setChecked(true);
        w.listPanel()->m_dateRange[0]->edit()->setText(QString());
        w.listPanel()->m_refresh->click();
        QCOMPARE(rec.last(), S("起始日期不能为空!"));
        QCOMPARE(w.listPanel()->m_vouchers->Rows(), rows);
        w.listPanel()->m_dateRange[0]->edit()->setText(S("2020-13-01"));
        w.listPanel()->m_refresh->click();
        QCOMPARE(rec.last(), S("日期格式输入不正确!"));
    }
};

QTEST_MAIN(TestVoucherScreen)
#include "tst_voucherscreen.moc"
