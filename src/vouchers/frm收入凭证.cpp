/*
 * Lets the user fetch an income or transfer draft, save it as a voucher, and submit, void or print
 * stored ones. The list, page and command panels only report clicks through callbacks; this window
 * does the work and writes the results back to them. m_holds says what the page shows: nothing,
 * one of the two drafts, or a stored voucher. It decides what confirming saves and whether
 * printing is possible, so it has to change together with the page. Database work runs under
 * runGuarded into local variables, and members are set only after it succeeds.
 */
#include "vouchers/frm收入凭证.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "vouchers/frm收款凭证打印.h"
#include "vouchers/voucherattachmentlist.h"
#include "vouchers/vouchercommandpanel.h"
#include "vouchers/voucherlistpanel.h"
#include "vouchers/voucherpageview.h"

using namespace vouchers;

frm收入凭证::frm收入凭证(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm收入凭证"));
    setWindowTitle(S("收入凭证"));
    resize(1180, 720);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(3, 3, 3, 0);
    outer->setSpacing(3);

    m_list = new VoucherListPanel(this);
    outer->addWidget(m_list, 1);

    auto* lower = new QHBoxLayout;
    lower->setSpacing(3);
    outer->addLayout(lower);
    m_page = new VoucherPageView(this);
    lower->addWidget(m_page, 1);
    m_commands = new VoucherCommandPanel(this);
    lower->addWidget(m_commands);

    m_list->exitRequested = [this] { closeScreen(this); };
    // Designated initialisers have to follow the order in which the struct declares its members,
    // so a new request goes in at its declared place.
    m_commands->setRequests({
        .fetch = [this] { fetchClicked(); },
        .confirm = [this] { confirmClicked(); },
        .submit = [this] { submitClicked(); },
        .voidVoucher = [this] { voidClicked(); },
        .printVoucher = [this] { printVoucherClicked(); },
        .printAttachments = [this] { printAttachmentsClicked(); },
        .exportAttachments = [this] { exportAttachmentsClicked(); },
    });
    m_list->voucherClicked = [this] { voucherClicked(); };
    // Submission and voiding act on a voucher the user chose or has just saved, never
    // on the row a new fill leaves current.
    m_list->listRefilled = [this] { m_commands->offerNoStateChange(); };

    m_statusBar = newStatusBar(this);
    m_statusBar->setObjectName(S("StatusBar2"));
    const Session& s = Session::current();
    // The two empty texts at the end are indexes 7 and 8, which the date and time clocks below
    // write into. A panel added before them shifts both indexes.
    const QList<QLabel*> panels = addStatusPanels(m_statusBar,
                                                  {S("操作员"), s.CurrentUserName, S("部门"), s.CurrentDeptName, S("岗位"),
                                                   s.CurrentPostName, S("V2020.03.001"), QString(), QString()},
                                                  6);
    runStatusClock(panels.at(7), QStringLiteral("yyyy-MM-dd"), 60000);
    runStatusClock(panels.at(8), QStringLiteral("hh:mm:ss"));
    outer->addWidget(m_statusBar);

    // Loading: the payment methods, the default list.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Guarded on its own, so a failure to load the payment methods does not keep the list from
    // being filled.
    runGuarded([&] { m_commands->收费方式刷新(); });
    m_list->fillList();
    QApplication::restoreOverrideCursor();
    maximiseOnActivation(this);
}

// The income path sets its own wait cursor, because it may first have to show a refusal. A
// transfer draft brings no attachment rows, so the list is emptied before it is fetched.
void frm收入凭证::fetchClicked()
{
    if (m_commands->incomeChosen()) {
        收入凭证数据获取();
        return;
    }
    m_page->clearAttachments();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    转帐凭证数据获取();
    QApplication::restoreOverrideCursor();
}

// Drops both drafts, so at most one exists at a time. It leaves m_holds alone; each caller sets
// that to match what the page shows next.
void frm收入凭证::forgetDrafts()
{
    m_transfer = TransferDraft{};
    m_income = IncomeDraft{};
}

void frm收入凭证::收入凭证数据获取()
{
    IncomeDraftInput in;
    // An empty refusal means the input was accepted and filled in. On a refusal the page and any
    // earlier draft stay as they are.
    const QString refusal = m_commands->incomeInput(&in);
    if (!refusal.isEmpty()) {
        // A plain note under the program's title, without an icon.
        Messages::info(refusal, Messages::appTitle(), MsgIcon::None);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    IncomeDraft draft;
    const bool ok = runGuarded([&] { draft = draftIncome(Db::shared(), in); });
    QApplication::restoreOverrideCursor();
    if (!ok) return; // the screen keeps what it showed
    if (!draft.refusal.isEmpty()) {
        // Receipts whose money the voucher could not carry: nothing is drafted.
        Messages::info(draft.refusal, Messages::appTitle(), MsgIcon::Information);
        return;
    }
    // Has to come before the assignment, since it clears m_income as well.
    forgetDrafts();
    m_income = draft;
    // An empty draft counts as nothing, so confirming it does nothing.
    m_holds = draft.isEmpty() ? PageHolds::Nothing : PageHolds::IncomeDraft;
    // Starting from a blank header keeps the date and submission day of the voucher shown before
    // from lingering on the draft.
    StoredVoucherHeader head;
    head.department = Session::current().CurrentDeptName.trimmed();
    head.method = in.methodText;
    head.makerText = S("制单人");
    m_page->setHead(head);
    m_page->showPages(draft.pages, QString());
    if (draft.isEmpty()) m_page->setNumberField(QString());
    // The draft's head shows its credit total alone.
    head = m_page->head();
    // The head was read back after showPages, so only the fields changed here differ from what the
    // page already holds.
    head.creditTotalText = S("总计：") + draft.pages.credit().toString(2);
    head.debitTotalText.clear();
    m_page->showDraftAttachments(draft.attachments);
    head.attachments = QString::number(draft.count);
    m_page->setHead(head);
    m_commands->offerDraft(!draft.isEmpty());
}

// Saves only while the page holds an income draft and the panel does not offer voiding.
void frm收入凭证::收入凭证确定()
{
    if (m_holds != PageHolds::IncomeDraft || m_commands->voidOffered()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SavedVoucher saved;
    VoucherRow stored;
    const bool ok = runGuarded([&] {
        saved = saveIncome(Db::shared(), m_income, Session::current(), QDate::currentDate());
        stored = readVoucher(Db::shared(), saved.id);
    });
    QApplication::restoreOverrideCursor();
    if (!ok) return; // the draft stays on the page
    // An ID of 0 means the saved voucher was not found on reading it back. m_holds still says
    // income draft, so the user can confirm again.
    if (stored.id == 0) {
        Messages::info(S("凭证保存失败，请重新保存"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    // Copied out now because showSaved forgets the drafts and would blank m_income. The method
    // goes into the head afterwards, as showSaved does not set it.
    const QString method = m_income.input.methodText;
    showSaved(stored);
    StoredVoucherHeader head = m_page->head();
    head.method = method;
    m_page->setHead(head);
}

void frm收入凭证::转帐凭证数据获取()
{
    TransferDraft draft;
    // On failure the method ends here, with m_holds and the earlier draft unchanged.
    if (!runGuarded([&] { draft = draftTransfer(Db::shared(), Session::current().CurrentDeptNo, m_commands->transferMonth()); })) return;
    forgetDrafts();
    m_transfer = draft;
    m_holds = draft.isEmpty() ? PageHolds::Nothing : PageHolds::TransferDraft;
    StoredVoucherHeader head;
    head.department = Session::current().CurrentDeptName.trimmed();
    head.attachments = QStringLiteral("0");
    head.makerText = S("制单人");
    m_page->setHead(head);
    m_page->showPages(draft.pages, QString());
    if (draft.isEmpty()) m_page->setNumberField(QString());
    m_commands->offerDraft(!draft.isEmpty());
}

void frm收入凭证::confirmClicked()
{
    // The page's own kind decides the save, whatever kind is chosen now.
    if (m_holds == PageHolds::TransferDraft) 转帐凭证确定();
    // At most one of the two saves runs. A saved transfer leaves m_holds at Stored and a failed
    // one leaves it at TransferDraft, so this second test cannot match after the first.
    if (m_holds == PageHolds::IncomeDraft) 收入凭证确定();
}

void frm收入凭证::转帐凭证确定()
{
    if (m_holds != PageHolds::TransferDraft) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SavedVoucher saved;
    VoucherRow stored;
    const bool ok = runGuarded([&] {
        saved = saveTransfer(Db::shared(), m_transfer, Session::current());
        stored = readVoucher(Db::shared(), saved.id);
    });
    QApplication::restoreOverrideCursor();
    if (!ok) return; // the draft stays on the page, to be fetched again or saved again
    showSaved(stored);
    // The page tells the day the voucher was made; the list shows its transfer date.
    StoredVoucherHeader head = m_page->head();
    // Replaces the stored date that showSaved has just written, so it has to come after that call.
    head.date = userDateText(QDate::currentDate());
    m_page->setHead(head);
}

// Common end of both saves: the page turns from draft to stored voucher and the list gains its
// row. The head is read back and changed in part, so totals and attachment count from the draft
// stay visible.
void frm收入凭证::showSaved(const VoucherRow& stored)
{
    m_holds = PageHolds::Stored;
    forgetDrafts();
    m_list->appendCurrent(stored);
    // Printing works from this ID and m_shownTransfer, while submitting and voiding take their ID
    // from the list's current row.
    m_shownId = stored.id;
    m_shownTransfer = stored.transfer;
    m_page->showSavedNumber(stored.number);
    StoredVoucherHeader head = m_page->head();
    head.date = userDateText(stored.date);
    head.department = Session::current().CurrentDeptName.trimmed();
    head.submitted.clear();
    head.makerText = S("制单人：") + stored.maker;
    m_page->setHead(head);
    m_commands->offerSaved();
}

void frm收入凭证::submitClicked()
{
    const int row = m_list->currentRow();
    const qint64 id = m_list->idAt(row);
    // An ID of 0 means there is no voucher on the current row.
    if (id == 0) return;
    changeState(row, [id] { return submitVoucher(Db::shared(), id, QDate::currentDate()); });
}

// Shared by submitting and voiding. The row is fixed by the caller before the work starts, so the
// result is written to the row the ID came from. If the work throws, neither the row nor the
// buttons change.
void frm收入凭证::changeState(int row, const std::function<StateChange()>& work)
{
    StateChange c;
    if (!runGuarded([&] { c = work(); })) return;
    // The row is rewritten even when the change was refused, as long as a stored voucher came
    // back, so the list shows the state the database has.
    if (c.stored.id != 0) m_list->writeRow(row, c.stored);
    // Both actions are withdrawn after a refusal too; the user has to choose a voucher again to
    // get them back.
    m_commands->offerNoStateChange();
    if (!c.ok) Messages::info(c.message);
}

void frm收入凭证::voidClicked()
{
    const int row = m_list->currentRow();
    const qint64 id = m_list->idAt(row);
    if (id == 0) return;
    // Relies on listedAt giving a row whenever idAt gave an ID other than 0; the check above has
    // to stay before this line.
    const QString number = m_list->listedAt(row)->number;
    if (!Messages::askYesNo(S("是否确认要作废 ") + number + S(" ？"), Messages::appTitle(), MsgIcon::Information)) return;
    changeState(row, [id] { return voidVoucher(Db::shared(), id, QDate::currentDate()); });
}

void frm收入凭证::printVoucherClicked()
{
    // The voucher the page shows, whatever row the list has come to since.
    if (m_holds != PageHolds::Stored || m_shownId == 0) return;
    // The head is a copy. The number is taken from the page's own field and the transfer flag from
    // m_shownTransfer.
    StoredVoucherHeader h = m_page->head();
    h.number = m_page->number();
    h.transfer = m_shownTransfer;
    frm收款凭证打印 w(this);
    w.setVoucher(m_shownId, h);
    if (printWindowHook()) printWindowHook()(w);
    else w.exec();
}

// One hook shared by all windows of this class. Returning a reference lets a caller assign it;
// while it is set, it receives the prepared print window in place of exec.
std::function<void(frm收款凭证打印&)>& frm收入凭证::printWindowHook()
{
    static std::function<void(frm收款凭证打印&)> hook;
    return hook;
}

void frm收入凭证::printAttachmentsClicked()
{
    const VoucherRow* listed = m_list->listedAt(m_list->currentRow());
    // The title begins with the number on the list's current row; without such a row it is just
    // 凭证附件清单.
    m_page->printAttachments((listed ? listed->number : QString()) + S("凭证附件清单"));
}

void frm收入凭证::exportAttachmentsClicked()
{
    m_page->exportAttachments();
}

void frm收入凭证::voucherClicked()
{
    m_page->clearAttachments();
    const VoucherRow* listed = m_list->listedAt(m_list->currentRow());
    if (!listed) return;
    // The row is copied, so the values used after the reads and page updates do not depend on the
    // pointer into the list.
    const VoucherRow v = *listed;
    const qint64 id = v.id;
    const QString number = v.number;
    const bool transfer = v.transfer;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    VoucherPages pages;
    int receipts = 0;
    QList<AttachmentRow> attachments;
    // All reads go into locals, so a failure in any of them leaves m_holds, the drafts and the
    // shown ID as they were. The handler shows the database text without an icon.
    const bool ok = runGuarded(
        [&] {
            pages = readStoredLines(Db::shared(), id);
            receipts = countBookedReceipts(Db::shared(), number);
            if (!transfer) attachments = readAttachments(Db::shared(), id);
        },
        [](const DbError& e) { Messages::info(e.text(), Messages::appTitle(), MsgIcon::None); });
    QApplication::restoreOverrideCursor();
    if (!ok) return;
    m_holds = PageHolds::Stored;
    forgetDrafts();
    m_shownId = id;
    m_shownTransfer = transfer;
    m_page->showPages(pages, number);
    // With no lines to show, the number is put into its field directly.
    if (pages.isEmpty()) m_page->setNumberField(number);
    StoredVoucherHeader head = m_page->head();
    head.date = userDateText(v.date);
    head.department = Session::current().CurrentDeptName;
    head.method = v.method;
    head.submitted = userDateText(v.submitted);
    head.makerText = S("制单人：") + v.maker;
    // A transfer counts the receipts booked under its number; other vouchers count from their
    // attachment rows, which are not read for a transfer.
    head.attachments = QString::number(transfer ? receipts : attachmentCount(attachments));
    m_page->setHead(head);
    m_list->selectWholeRow();
    // This appends, so it depends on the list having been cleared at the start of the method;
    // otherwise rows of the last voucher would remain above these.
    if (!transfer && !attachments.isEmpty()) m_page->appendStoredAttachments(attachments);
    m_commands->offerStored(v.state == notSubmittedWord());
}
