// Payment claims printed as payment vouchers on a real database: what a claim's
// voucher reads (lines of known accounts, attachment total, approved steps from the
// last, the holder of a post on the day), the print run that stamps every claim or
// none, the voucher dialog in its modes, and the settlement's road to both windows.
#include <QtTest/QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTreeWidget>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "common/db.h"
#include "common/messages.h"
#include "common/module.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/text.h"
#include "collection/claimprint.h"
#include "ending/frm合同中止结账处理.h"
#include "ending/settlementaccountpanel.h"
#include "support/demosession.h"
#include "support/findcontrol.h"
#include "support/testdb.h"
#include "vouchers/claimsheet.h"
#include "vouchers/claimvoucher.h"
#include "vouchers/frm一事一报凭证打印.h"
#include "vouchers/frm财务凭证打印.h"
#include "vouchers/surfaceview.h"
#include "vouchers/vouchers_module.h"

namespace {

// One line of a claim to be stored. The amount is text and goes to the database as such; nullptr
// is bound as NULL, which differs from "0".
struct ClaimLineRow {
    const char* account;
    const char* summary;
    const char* amount; // nullptr: no amount
    int attachments;    // 0: no attachment row
};

// Stores a claim with its lines and returns the new 报销单ID. Department, claimant and date are fixed
// (0101, 张三, 2024-05-06), and 凭证打印日期 is left out of the statement, so a test sees a stamp only
// after a print run. An empty list gives a claim without lines.
qint64 addClaim(Db& db, const QString& method, const QList<ClaimLineRow>& lines)
{
    const qint64 id = db.insert(S("INSERT INTO 报销单表 (部门代号, 付款方式, 报销日期, 制单人, 报销人, 银行卡号, 对方单位名称, 凭证编号) "
                                  "VALUES ('0101', ?, ?, '管理员', '张三', '6222000011112222', '杭州恒远贸易有限公司', NULL)"),
                                {method, dateParam(QDate(2024, 5, 6))}, S("报销单ID"));
    for (const ClaimLineRow& l : lines) {
        // The line's own new key is kept because an attachment row hangs on the line, not on the
        // claim.
        const qint64 line = db.insert(S("INSERT INTO 报销单明细 (报销单ID, 科目代号, 摘要, 金额) VALUES (?, ?, ?, ?)"),
                                      {id, S(l.account), S(l.summary), l.amount ? QVariant(S(l.amount)) : QVariant()});
        if (l.attachments) db.execute(S("INSERT INTO 报销附件 (报销单明细ID, 附件数量) VALUES (?, ?)"), {line, l.attachments});
    }
    return id;
}

// Keeps the approval level items in their order; a non-empty result shows that the sheet has drawn
// approval rows.
QList<vouchers::SheetItem> ofLevel(const QList<vouchers::SheetItem>& items)
{
    QList<vouchers::SheetItem> out;
    for (const vouchers::SheetItem& i : items)
        if (i.kind == vouchers::SheetItem::Level) out << i;
    return out;
}

// The day a claim was stamped as printed. The tests read a null date as "not stamped".
QDate stampOf(Db& db, qint64 id)
{
    return toDate(db.scalar(S("SELECT 凭证打印日期 FROM 报销单表 WHERE 报销单ID = ?"), {id}));
}

// The print window's controls, found by their names: the page shown (Picture1), the
// page label (Label1), "打印" (Command1) and the page turners (Command4(0) … (3)).
RecordingSurface& shownSurface(const QWidget& w)
{
    // The surface belongs to the window's page view, so the reference is used only while that
    // window lives.
    return ui::control<SurfacePageView>(&w, QStringLiteral("Picture1"))->surface();
}

QLabel* pageLabel(const QWidget& w)
{
    return ui::control<QLabel>(&w, QStringLiteral("Label1"));
}

QPushButton* printButton(const QWidget& w)
{
    return ui::control<QPushButton>(&w, QStringLiteral("Command1"));
}

QList<QPushButton*> pageTurners(const QWidget& w)
{
    // The position in the list is the control's index, the same number that turnPageClicked takes:
    // 1 goes one page on, 3 to the last page.
    QList<QPushButton*> out;
    for (int i = 0; i < 4; ++i) out << ui::control<QPushButton>(&w, QStringLiteral("Command4_%1").arg(i));
    return out;
}

} // namespace

// The slots share one demo database and run in the order they are declared. Claims and stamps of
// earlier slots stay in it, so a new slot should check its own ids or allow for those rows.
class TestClaimPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    // The windows under test are given no connection; reading through Db::shared() shows the test
    // the rows they write.
    Db& db() { return Db::shared(); }

private slots:
    void initTestCase()
    {
        // The demo rows are needed later: the claim marked 一事一报 and the contract HT33-0090 are not
        // inserted by the suite. The database comes first, as everything after it works on the
        // shared connection.
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
        AppContext::current().CompanyName = S("某某商业管理有限公司");
    }
    void cleanupTestCase() { m_db.reset(); }

    void holderOnTheDay_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("holder");
        // Both 甲 (from 2020-01-01) and 乙 (from 2022-01-01) hold P9 on this day; the earlier start
        // decides.
        QTest::newRow("earliest of two spells") << QDate(2023, 6, 1) << S("甲");
        // 丙 held a post on this day, but it was P8, so the empty result also shows that spells of
        // other posts are passed over.
        QTest::newRow("before the first") << QDate(2019, 1, 1) << QString();
        QTest::newRow("after the first ended") << QDate(2024, 6, 1) << S("乙");
        // The last day still counts as held. 乙 holds the post that day too, so 甲 can win only if
        // the end date is inclusive.
        QTest::newRow("on the day it ended") << QDate(2023, 12, 31) << S("甲");
        // A null day asks for the spell without an end date: 甲 began earlier but has left, so 乙 is
        // named.
        QTest::newRow("current holder") << QDate() << S("乙");
    }
    void holderOnTheDay()
    {
        QFETCH(QDate, day);
        QFETCH(QString, holder);
        // The later spell of P9 stands first in the list, so taking the first match would name 乙
        // where 甲 is expected.
        const QList<vouchers::PostSpell> spells{{S("P9"), QDate(2022, 1, 1), QDate(), S("乙")},
                                                {S("P9"), QDate(2020, 1, 1), QDate(2023, 12, 31), S("甲")},
                                                {S("P8"), QDate(2000, 1, 1), QDate(), S("丙")}};
        QCOMPARE(vouchers::holderOn(spells, S("P9"), day), holder);
    }

    // Reads a claim back through readClaimVoucher with rows that each hit one edge: an unknown
    // account, a missing amount, an unapproved step and a step without department or post.
    void claimReadsAsItsVoucherShowsIt()
    {
        db().execute(S("INSERT INTO 员工档案 (工号, 姓名) VALUES ('T001', '赵一'), ('T002', '钱二')"));
        db().execute(S("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号) VALUES ('PT1', '复核', '0101')"));
        // PT1 held by two on 2024-05-10: the one who began first is named.
        db().execute(S("INSERT INTO 岗位员工new (员工代号, 岗位代号, 入岗日期, 离岗日期) VALUES "
                       "('T002', 'PT1', '2024-03-01', NULL), ('T001', 'PT1', '2024-01-01', '2024-12-31')"));
        // Attachments are 2 + none + 1, which gives the "3" expected below. Account 999999 is the
        // one missing from the chart.
        const qint64 id = addClaim(db(), S("网上银行"),
                                   {{"2241", "退还押金", "2000", 2}, {"999999", "未知科目", "50", 0}, {"510101", "退还租金", nullptr, 1}});
        // Step 2 has no approval date and so must not appear. Step 3 is approved but names nobody,
        // and step 1 resolves to 赵一, so two entries remain, in the order 3, 1.
        const struct {
            const char* dept;
            const char* post;
            int order;
            const char* day;
        } steps[] = {{"0101", "PT1", 1, "2024-05-10"}, {"0101", "P01", 2, nullptr}, {"", "", 3, "2024-05-12"}};
        for (const auto& st : steps)
            db().execute(S("INSERT INTO 报销单审批 (报销单ID, 部门代号, 岗位代号, 审批日期, 审批环节序号) VALUES (?, ?, ?, ?, ?)"),
                         {id, textOrNull(S(st.dept)), textOrNull(S(st.post)), st.day ? QVariant(S(st.day)) : QVariant(), st.order});
        const std::optional<vouchers::ClaimVoucher> c = vouchers::readClaimVoucher(db(), id);
        QVERIFY(c);
        QCOMPARE(c->deptName, S("商业管理部"));
        QCOMPARE(c->attachments, S("3"));
        // The line of an account missing from the chart is neither drawn nor totalled.
        QCOMPARE(c->lines.size(), 2);
        // Index 1 is the 510101 line, moved up because the unknown account is gone. Its NULL
        // amount reads as a present zero, not as an empty optional.
        QCOMPARE(c->lines.at(1).debit, std::optional<Decimal>(Decimal()));
        // Approved steps only, the highest sequence first; a step without department
        // or post names nobody.
        QCOMPARE(c->approvers, (QStringList{S(" "), S("商业管理部 赵一")}));

        // Without lines and steps the claim is still found; its attachment text is empty rather
        // than "0".
        const qint64 bare = addClaim(db(), S("现金"), {});
        const std::optional<vouchers::ClaimVoucher> b = vouchers::readClaimVoucher(db(), bare);
        QVERIFY(b);
        QVERIFY(b->attachments.isEmpty());
        QVERIFY(b->approvers.isEmpty());
        // 987654 serves throughout the suite as an id that no claim has.
        QVERIFY(!vouchers::readClaimVoucher(db(), 987654));
    }

    // Runs printClaimVouchers twice over the same three claims, first whole and then with a
    // missing id in the middle, to hold pages and stamps to all or nothing.
    void printingStampsEveryClaimOrNone()
    {
        QList<qint64> ids;
        for (int i = 0; i < 3; ++i) ids << addClaim(db(), S("现金"), {{"2241", "退款", "100", 1}});
        {
            // The block gives this run its own surface; the second run counts pages and documents
            // from zero on another.
            RecordingSurface s;
            const Outcome out = vouchers::printClaimVouchers(db(), s, ids, S("公司"), QDate::currentDate());
            QVERIFY2(out.ok, qPrintable(out.message));
            QCOMPARE(s.pageCount(), 3);
            // Three pages but one document: the claims go to the printer as a single job.
            QCOMPARE(s.documentsEnded(), 1);
            for (qint64 id : ids) QCOMPARE(stampOf(db(), id), QDate::currentDate());
            // Counts over the whole table, so a claim outside the list stamped by mistake would
            // show. It also means that no earlier slot may stamp a claim with today's date; a
            // printing slot moved above this one would raise the count.
            QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 报销单表 WHERE 凭证打印日期 = ?"), {dateParam(QDate::currentDate())}).toInt(), 3);
        }
        // A failure at the second claim throws the job away and stamps none.
        db().execute(S("UPDATE 报销单表 SET 凭证打印日期 = NULL WHERE ") + db().dialect().inIdList(S("报销单ID")),
                     {db().dialect().idListParam(ids)});
        // The missing id stands second, so one good claim has already been handled when the run
        // fails. The message must give both the position and the id.
        const QList<qint64> broken{ids.at(0), 987654, ids.at(2)};
        RecordingSurface s;
        const Outcome out = vouchers::printClaimVouchers(db(), s, broken, S("公司"), QDate::currentDate());
        QVERIFY(!out.ok);
        QVERIFY2(out.message.contains(S("第 2 张")) && out.message.contains(S("987654")), qPrintable(out.message));
        QCOMPARE(s.documentsKilled(), 1);
        QCOMPARE(s.documentsEnded(), 0);
        // Includes the first claim, which was readable and came before the failure.
        for (qint64 id : ids) QVERIFY(stampOf(db(), id).isNull());
    }

    // Takes the dialog through its single-claim mode: empty, loaded, printed. The window is never
    // shown, so the test calls Form_Activate itself.
    void voucherDialogPrintsOneClaim()
    {
        const qint64 id = addClaim(db(), S("现金"), {{"2241", "退还押金", "300", 0}, {"510101", "退还租金", "200", 0}});
        // Declared before the window that prints on it, so it is destroyed after that window.
        RecordingSurface printer;
        MessageRecorder rec;
        frm财务凭证打印 w;
        w.setPrintSurface(&printer);
        // Nothing loaded: nothing to print.
        w.Form_Activate();
        QVERIFY(!printButton(w)->isEnabled());
        w.openClaim(id);
        w.Form_Activate();
        QCOMPARE(w.sheetCount(), 1);
        QVERIFY(printButton(w)->isEnabled());
        // One claim on one sheet leaves nothing to turn. A list of payment confirmations keeps its
        // buttons enabled even with one claim, so the two modes are checked apart.
        for (QPushButton* b : pageTurners(w)) QVERIFY(!b->isEnabled());
        // isHidden rather than isVisible: in a window that was never shown, every child counts as
        // not visible, and the check would prove nothing.
        QVERIFY(pageLabel(w)->isHidden());
        QVERIFY(shownSurface(w).findText(S("退还押金")));
        QVERIFY(shownSurface(w).findText(S("受款人：")));
        w.printClicked();
        QCOMPARE(rec.last(), S("打印完成！"));
        QCOMPARE(printer.pageCount(), 1);
        QCOMPARE(stampOf(db(), id), QDate::currentDate());
    }

    void voucherDialogTellsAMissingClaim()
    {
        MessageRecorder rec;
        frm财务凭证打印 w;
        // Neither call fails on the unknown id; the user is told by a message that names it.
        w.openClaim(987654);
        w.Form_Activate();
        QVERIFY(rec.last().contains(S("987654")));
        QVERIFY(!printButton(w)->isEnabled());
        // The empty form stays on the preview: title, captions, rules, headings and
        // "合计", no total, capitals or approvers.
        const RecordingSurface& shown = shownSurface(w);
        QVERIFY(shown.findText(S("核  算  凭  证")));
        QVERIFY(shown.findText(S("合计")));
        QVERIFY(shown.findText(S("付款方式：")));
        for (const char* text : {"大写：", "0.00", "审批："}) QVERIFY2(!shown.findText(S(text)), text);
    }

    // Tag puts the dialog into list mode and Command1Tag picks the list by payment method.
    // setPaymentConfirmation takes the cash ids first and the bank ids second, and all of this has
    // to stand before Form_Activate fills the window.
    void paymentConfirmationListsTheTickedClaims()
    {
        QList<qint64> ids;
        // Only the second claim carries the summary 第二张, so finding that text proves which page is
        // drawn.
        for (int i = 1; i <= 3; ++i)
            ids << addClaim(db(), S("网上银行"), {{"2241", i == 2 ? "第二张" : "退款", "10", 0}});
        RecordingSurface printer;
        MessageRecorder rec;
        frm财务凭证打印 w;
        w.setPrintSurface(&printer);
        w.Tag = S("报销支付确认");
        w.Command1Tag = S("网上银行");
        w.setPaymentConfirmation({{}, ids});
        w.Form_Activate();
        QCOMPARE(w.claimIds(), ids);
        QCOMPARE(pageLabel(w)->text(), S("第 1 张 共 3 张"));
        w.turnPageClicked(1);
        QCOMPARE(pageLabel(w)->text(), S("第 2 张 共 3 张"));
        QVERIFY(shownSurface(w).findText(S("第二张")));
        w.turnPageClicked(3);
        w.turnPageClicked(1); // past the last: unchanged, redrawn
        QCOMPARE(pageLabel(w)->text(), S("第 3 张 共 3 张"));
        w.printClicked();
        QCOMPARE(printer.pageCount(), 3);
        // The 2 limits the search to the printer's second page, so the print order is checked as
        // well as the content.
        QVERIFY(printer.findText(S("第二张"), 2));
        // The cash list is empty: the window stays as it was.
        frm财务凭证打印 cash;
        // No lists were handed over, so the cash list this tag selects is empty.
        cash.Tag = S("报销支付确认");
        cash.Command1Tag = S("现金");
        cash.Form_Activate();
        QVERIFY(cash.claimIds().isEmpty());
        QVERIFY(!printButton(cash)->isEnabled());
        // A list of one claim keeps its paging buttons and text.
        frm财务凭证打印 one;
        one.Tag = S("报销支付确认");
        one.Command1Tag = S("现金");
        one.setPaymentConfirmation({{ids.at(0)}, {}});
        one.Form_Activate();
        for (QPushButton* b : pageTurners(one)) QVERIFY(b->isEnabled());
        QVERIFY(!pageLabel(one)->isHidden());
        QCOMPARE(pageLabel(one)->text(), S("第 1 张 共 1 张"));
    }

    // A claim of the list deleted meanwhile is named and left out; the others print,
    // one page each, and only they are stamped.
    void listWithAMissingClaimPrintsTheOthers()
    {
        QList<qint64> ids;
        for (int i = 1; i <= 2; ++i) ids << addClaim(db(), S("现金"), {{"2241", "退款", "10", 0}});
        RecordingSurface printer;
        MessageRecorder rec;
        frm财务凭证打印 w;
        w.setPrintSurface(&printer);
        w.Tag = S("报销支付确认");
        w.Command1Tag = S("现金");
        // The missing id sits between two good ones. printClaimVouchers fails a whole run on such
        // an id, so the window has to drop it before printing.
        w.setPaymentConfirmation({{ids.at(0), 987654, ids.at(1)}, {}});
        w.Form_Activate();
        QVERIFY(rec.last().contains(S("987654")));
        // What is left keeps the order of the list.
        QCOMPARE(w.printableClaimIds(), ids);
        QVERIFY(printButton(w)->isEnabled());
        w.printClicked();
        QCOMPARE(rec.last(), S("打印完成！"));
        QCOMPARE(printer.pageCount(), 2);
        for (qint64 id : ids) QCOMPARE(stampOf(db(), id), QDate::currentDate());
    }

    // Opens both windows along the two roads the program has: through claimPrintOpener, as the
    // settlement does, and by form name through the registry.
    void settlementReachesBothWindows()
    {
        ScreenRegistry registry;
        vouchersModule().screens(registry);
        QVERIFY(registry.has(S("frm财务凭证打印")));
        QVERIFY(registry.has(S("frm一事一报凭证打印")));
        const qint64 id = db().scalar(S("SELECT MAX(报销单ID) FROM 报销单表 WHERE 一事一报 = 1")).toLongLong();
        QVERIFY(id > 0);
        MessageRecorder rec;
        int sheets = 0;
        // Queued before the opener is called, because the voucher dialog is modal and the call
        // does not return until it closes. The timer fires inside the dialog's own event loop,
        // notes the sheet count and cancels; without that the test would hang.
        QTimer::singleShot(0, [&] {
            if (auto* w = dynamic_cast<frm财务凭证打印*>(QApplication::activeModalWidget())) {
                if (w->sheetCount() == 0) w->Form_Activate(); // not yet activated on this platform
                sheets = w->sheetCount();
                w->cancelClicked();
            }
        });
        QVERIFY(collection::claims::claimPrintOpener()(S("frm财务凭证打印"), id));
        QCOMPARE(sheets, 2); // the demo claim's seven lines
        QVERIFY(collection::claims::claimPrintOpener()(S("frm一事一报凭证打印"), id));
        frm一事一报凭证打印* sheet = nullptr;
        // The sheet window does not block its opener and is not returned by it, so it is looked up
        // among the top-level windows.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = dynamic_cast<frm一事一报凭证打印*>(w)) sheet = s;
        QVERIFY(sheet);
        // The sheet fills only once events are processed; QTRY_VERIFY runs the event loop while it
        // waits.
        QTRY_VERIFY(sheet->sheetLoaded());
        bool reason = false;
        for (const vouchers::SheetItem& i : sheet->items()) reason |= i.kind == vouchers::SheetItem::Reason && !i.text.isEmpty();
        QVERIFY(reason);
        QVERIFY(!rec.last().contains(S("尚未提供")));
        sheet->close();
        // The opener is shared by the whole process. From here it opens nothing;
        // settlementPrintsItsRefundClaim calls screens() again before it needs the windows.
        collection::claims::claimPrintOpener() = [](const QString&, qint64) { return false; };

        // A window made by form name is handed its claim by its opener.
        std::unique_ptr<QWidget> byName(registry.create(S("frm财务凭证打印")));
        auto* dialog = dynamic_cast<frm财务凭证打印*>(byName.get());
        QVERIFY(dialog);
        dialog->openClaim(id);
        dialog->Form_Activate();
        QCOMPARE(dialog->claimIds(), QList<qint64>{id});
        QCOMPARE(dialog->sheetCount(), 2);
        std::unique_ptr<QWidget> sheetByName(registry.create(S("frm一事一报凭证打印")));
        // The unique_ptr owns this window. If closing it also deleted it, it would be deleted
        // twice.
        sheetByName->setAttribute(Qt::WA_DeleteOnClose, false);
        auto* named = dynamic_cast<frm一事一报凭证打印*>(sheetByName.get());
        QVERIFY(named);
        named->setClaim(id);
        named->Form_Activate();
        // The window's Tag carries the claim id as text, by which a sheet can be found among
        // several open ones.
        QCOMPARE(named->Tag, QString::number(id));
        QVERIFY(!ofLevel(named->items()).isEmpty());
    }

    // The demo claim on paper, as payment voucher and as sheet (PDF files in the temp folder).
    void demoClaimPrintsToPdf()
    {
        const qint64 id = db().scalar(S("SELECT MAX(报销单ID) FROM 报销单表 WHERE 一事一报 = 1")).toLongLong();
        const QString voucherFile = QDir::temp().filePath(S("corvanta-claim-voucher.pdf"));
        std::unique_ptr<PrinterSurface> voucher = PrinterSurface::pdf(voucherFile);
        const Outcome out = vouchers::printClaimVouchers(db(), *voucher, {id}, S("某某商业管理有限公司"), QDate::currentDate());
        QVERIFY2(out.ok, qPrintable(out.message));
        // The surface is released before the file's size is read, so that the PDF is finished by
        // then.
        voucher.reset();
        QVERIFY(QFileInfo(voucherFile).size() > 0);
        const std::optional<vouchers::ClaimSheetData> data = vouchers::readClaimSheet(db(), id);
        QVERIFY(data);
        const QString sheetFile = QDir::temp().filePath(S("corvanta-claim-sheet.pdf"));
        std::unique_ptr<PrinterSurface> sheet = PrinterSurface::pdf(sheetFile);
        // printSheet returns the failure text, so empty means success. The items are built from a
        // pointer into data, which must still hold its value here.
        QVERIFY(vouchers::printSheet(*sheet, vouchers::sheetItems(&*data, S("某某商业管理有限公司"))).isEmpty());
        sheet.reset();
        QVERIFY(QFileInfo(sheetFile).size() > 0);
    }

    // From the settlement of a terminated lease: the refund claim printed as a payment
    // voucher, then, with "退款凭证采用一事一报格式" ticked, shown as the sheet.
    void settlementPrintsItsRefundClaim()
    {
        ScreenRegistry registry;
        vouchersModule().screens(registry);
        Session::current().CurrentDeptClassCode = S("01");
        RecordingSurface printer;
        // The dialog is created inside the settlement window, out of reach of setPrintSurface, so
        // the printer is supplied through this scope instead.
        SharedPrinterScope scope(printer);
        MessageRecorder rec;
        frm合同中止结账处理 w;
        auto* office = ui::control<QComboBox>(&w, QStringLiteral("Combo1"));
        // The office is chosen by its code, not by its caption; officeChosen is then called
        // directly for the selection.
        office->setCurrentIndex(office->findData(S("33")));
        w.officeChosen();
        QTreeWidgetItem* contract = nullptr;
        auto* contracts = ui::control<QTreeWidget>(&w, QStringLiteral("TreeView1"));
        // The blank after the number ends it, so a longer number with the same beginning does not
        // match.
        for (int i = 0; i < contracts->topLevelItemCount(); ++i)
            if (contracts->topLevelItem(i)->text(0).startsWith(S("HT33-0090 "))) contract = contracts->topLevelItem(i);
        QVERIFY(contract);
        w.contractClicked(contract);
        // The settlement goes first, then the bank refund with its account saved and closed, and
        // only then the voucher is printed from the second tab.
        w.settleClicked();
        w.bankClicked();
        auto* account = ui::control<RefundAccountPanel>(&w, QStringLiteral("Picture3"));
        ui::control<QLineEdit>(account, QStringLiteral("Text2_1"))->setText(S("工商银行杭州分行"));
        ui::control<QLineEdit>(account, QStringLiteral("Text2_2"))->setText(S("6222020200112233"));
        account->saveClicked();
        account->closeClicked();
        ui::control<QTabBar>(&w, S("TabStrip1"))->setCurrentIndex(1);
        QString shown;
        // Queued ahead of printVoucherClicked for the same reason as in
        // settlementReachesBothWindows. If no voucher dialog is active, shown stays empty and the
        // check on 付款凭证 fails. The texts are copied out before printing, since that closes the
        // dialog.
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<frm财务凭证打印*>(QApplication::activeModalWidget());
            if (!d) return;
            if (d->sheetCount() == 0) d->Form_Activate();
            shown = shownSurface(*d).textStrings().join(QLatin1Char('|'));
            d->printClicked(); // prints, reports and closes
        });
        // The reply for the question that printing raises has to be ready before the click.
        rec.answers = {MsgAnswer::Yes};
        w.printVoucherClicked();
        const qint64 id = w.savedClaimId();
        QVERIFY(id > 0);
        QVERIFY2(shown.contains(S("凭证类型：付款凭证")), qPrintable(shown));
        QCOMPARE(printer.pageCount(), 1);
        QCOMPARE(stampOf(db(), id), QDate::currentDate());
        // Looks through all messages, as the dialog's report need not be the last one told.
        QVERIFY(rec.texts().contains(S("打印完成！")));

        // The second click must show the claim already saved: the sheet is looked up by the id
        // read after the first.
        ui::control<QCheckBox>(&w, S("Check1"))->setChecked(true);
        w.printVoucherClicked();
        frm一事一报凭证打印* sheet = nullptr;
        // Matching the Tag as well keeps a sheet left over from an earlier slot from being taken
        // for this one.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* s = dynamic_cast<frm一事一报凭证打印*>(top); s && s->Tag == QString::number(id)) sheet = s;
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->sheetLoaded());
        bool contractShown = false;
        for (const vouchers::SheetItem& i : sheet->items()) contractShown |= i.text == S("HT33-0090");
        QVERIFY(contractShown);
        sheet->close();
        collection::claims::claimPrintOpener() = [](const QString&, qint64) { return false; };
    }
};

QTEST_MAIN(TestClaimPrint)
#include "tst_claimprint.moc"
