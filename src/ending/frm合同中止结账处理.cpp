/*
 * Takes a terminated contract from the list to its final settlement, with the worksheet m_sheet as
 * the shared state. Picking an office lists its contracts, picking a contract loads its header,
 * charge periods and payee account, and settling computes the sheet, after which the user can save
 * and print a refund claim or confirm. The parts of the screen report back through callbacks, and
 * showSheet redraws the list, both tabs and the buttons from the sheet. m_computed allows the
 * confirmation only after a successful computation, and claimSaved keeps the voucher button from
 * saving a claim twice.
 */
#include "ending/frm合同中止结账处理.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "collection/sheetentries.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "collection/claimprint.h"
#include "collection/deskchoices.h"
#include "common/text.h"
#include "ending/endedcontractlist.h"
#include "ending/settlementaccountpanel.h"
#include "ending/settlementcontractframe.h"
#include "ending/settlementlinelist.h"
#include "ending/settlementreceiptpage.h"
#include "ending/settlementrefundpage.h"

using namespace ending::settlement;

namespace {

QString errorText(const QString& head, const DbError& e)
{
    return head + S("\n") + e.plainLead() + S("错误代码：") + e.nativeCode() + S(" 错误描述：") + e.description();
}

QIcon markIcon()
{
    return QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
}

} // namespace

frm合同中止结账处理::frm合同中止结账处理(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm合同中止结账处理"));
    setWindowTitle(S("合同中止结账处理"));
    buildUi();
    maximiseOnActivation(this);

    const Session& user = Session::current();
    // Both pages get the same payment methods, as money may be collected or refunded. If a read
    // fails, the screen still opens with whatever was added before.
    runGuarded([&] {
        Db& db = Db::shared();
        m_contractList->loadChoices(db, user);
        for (const collection::PaymentMethod& m : collection::paymentMethods(db)) {
            m_receiptPage->addMethod(m.name, m.id);
            m_refundPage->addMethod(m.name, m.id);
        }
    });
    // The accounts are read under a guard of their own, so a failure in the choices above does not
    // keep them from loading.
    对应科目();
    m_contractList->chooseNoOffice();
    m_receiptPage->chooseFirstMethod();
    m_refundPage->chooseFirstMethod();
    m_refundPage->setClaimMaker(user.CurrentUserName);
    m_receiptPage->chooseNoType();
    clearContract();
}

void frm合同中止结账处理::对应科目()
{
    // The member is assigned only once the read has succeeded; a failure leaves it as it was.
    runGuarded([&] { FeeItemAccounts = feeItemAccounts(Db::shared()); });
}

// A refusal names a box but not the page it is on, so both pages are asked.
void frm合同中止结账处理::focusConfirmBox(ConfirmBox box)
{
    m_receiptPage->focusBox(box);
    m_refundPage->focusBox(box);
}

void frm合同中止结账处理::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(3, 3, 3, 3);
    root->setSpacing(3);
    auto* main = new QHBoxLayout;
    root->addLayout(main, 1);

    // Left: the office and its terminated contracts.
    m_contractList = new EndedContractList(this);
    main->addWidget(m_contractList, 1);

    // Right: the contract, the settlement list and the two tabs.
    auto* right = new QVBoxLayout;
    main->addLayout(right, 3);
    m_contractFrame = new SettlementContractFrame(this);
    right->addWidget(m_contractFrame, 3);
    // This has to come before the two pages are made, because it creates m_panels, the stack they
    // are added to.
    buildSettlementList(right);
    // The pages are made without a parent, and the stack takes them over in addWidget. The first
    // one added becomes the visible one, which agrees with tab 0 being current.
    m_receiptPage = new SettlementReceiptPage;
    m_panels->addWidget(m_receiptPage);
    m_refundPage = new SettlementRefundPage;
    m_panels->addWidget(m_refundPage);
    buildBottomCommands(right);

    operatorStatus = makeOperatorStatusBar(this);
    root->addWidget(operatorStatus);

    // The account panel is in no layout; openBesideBank places it when the user asks for it.
    m_bankPanel = new RefundAccountPanel(this);

    // The note is in no layout either, so that it can lie over the other controls. settleClicked
    // centres it each time, as the window may have been resized.
    computingNote = new QLabel(S("正在做结账计算,请稍等......"), this);
    computingNote->setObjectName(S("Picture4"));
    computingNote->setAlignment(Qt::AlignCenter);
    computingNote->setFrameShape(QFrame::Box);
    computingNote->setAutoFillBackground(true);
    computingNote->resize(320, 60);
    computingNote->hide();

    // Connected last, because the callbacks use widgets from all the steps above. Adding the first
    // tab already emits currentChanged, which would otherwise reach pageTabClicked before the
    // pages exist.
    connectSignals();
}

void frm合同中止结账处理::buildSettlementList(QVBoxLayout* right)
{
    right->addWidget(new QLabel(S("结账清单"), this));
    // The list gets m_sheet here and showRows later takes no argument, so whatever is assigned to
    // that member is what the list shows. After an edit in the list, showSheet brings the tabs and
    // buttons into line.
    m_settlementLines = new SettlementLineList(this, m_sheet, FeeItemAccounts);
    right->addWidget(m_settlementLines, 2);

    m_pageTabs = new QTabBar(this);
    m_pageTabs->setObjectName(S("TabStrip1"));
    m_pageTabs->addTab(S("收款及票据打印处理"));
    m_pageTabs->addTab(S("退款凭证"));
    right->addWidget(m_pageTabs);
    m_panels = new QStackedWidget(this);
    right->addWidget(m_panels, 2);
}

void frm合同中止结账处理::buildBottomCommands(QVBoxLayout* right)
{
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    m_oneClaimEach = new QCheckBox(S("退款凭证采用一事一报格式"), this);
    m_oneClaimEach->setObjectName(S("Check1"));
    bottom->addWidget(m_oneClaimEach);
    m_printReceipt = namedButton(this, S("票据打印"), S("Command4"));
    m_printVoucher = namedButton(this, S("凭证打印"), S("Command8"));
    m_confirm = namedButton(this, S("结账确定"), S("Command3"));
    bottom->addWidget(m_printReceipt);
    bottom->addWidget(m_printVoucher);
    bottom->addWidget(m_confirm);
    right->addLayout(bottom);
}

void frm合同中止结账处理::connectSignals()
{
    m_contractList->officeActivated = [this] { officeChosen(); };
    m_contractList->contractClicked = [this](QTreeWidgetItem* n) { contractClicked(n); };
    m_contractFrame->settle = [this] { settleClicked(); };
    m_contractFrame->leave = [this] { closeScreen(this); };
    m_settlementLines->edited = [this] { showSheet(); };
    connect(m_pageTabs, &QTabBar::currentChanged, this, [this] { pageTabClicked(); });
    m_receiptPage->changed = [this] { updateButtons(); };
    connect(m_printReceipt, &QPushButton::clicked, this, [this] { printReceiptClicked(); });
    m_refundPage->bankClicked = [this] { bankClicked(); };
    connect(m_printVoucher, &QPushButton::clicked, this, [this] { printVoucherClicked(); });
    connect(m_confirm, &QPushButton::clicked, this, [this] { confirmClicked(); });
}

// Returns to the state without a contract. showSheet comes last, so that everything is drawn from
// the emptied sheet and the confirmation is disabled. The office and its list stay, and the next
// contract can be picked at once.
void frm合同中止结账处理::clearContract()
{
    m_contractFrame->clear();
    m_sheet.clear();
    m_computed = false;
    m_claimId = 0;
    m_claimNumber.clear();
    m_settlementLines->hideEditor();
    showSheet();
}

void frm合同中止结账处理::officeChosen()
{
    if (!m_contractList->hasOffice()) return;
    clearContract();
    m_bankPanel->clear();
    if (!m_contractList->listOffice()) return;
    m_pageTabs->setCurrentIndex(0);
    // Set directly as well, because setCurrentIndex emits nothing when tab 0 is already current.
    m_panels->setCurrentWidget(m_receiptPage);
}

void frm合同中止结账处理::contractClicked(QTreeWidgetItem* node)
{
    if (!node) return;
    const QString number = EndedContractList::numberOf(node);
    clearContract();
    std::optional<ContractHeader> h;
    std::optional<BankAccount> bank;
    QList<PeriodListLine> lines;
    // The reads go into locals, and the screen is filled only when all of them have succeeded. The
    // return inside leaves just the lambda, so a contract that was not found is tested again
    // below.
    if (!runGuarded([&] {
            Db& db = Db::shared();
            h = readContract(db, number);
            if (!h) return;
            lines = periodList(db, number, h->area.round(2));
            bank = bankAccount(db, h->tenant);
        }))
        return;
    if (!h) return;
    // A tenant without a stored account gets the name with empty bank fields, which have to be
    // filled in before a refund claim can be saved.
    m_bankPanel->fill(h->tenant, bank ? bank->bank : QString(), bank ? bank->account : QString());
    m_contractFrame->showContract(*h, lines);
    m_contractList->markChosen(node);
}

void frm合同中止结账处理::settleClicked()
{
    const std::optional<ContractHeader>& contract = m_contractFrame->contract();
    if (!contract) return;
    // A claim saved for this contract stays saved: a new computation writes no second one.
    const bool claimSaved = m_sheet.claimSaved;
    m_sheet.clear();
    m_sheet.claimSaved = claimSaved;
    m_computed = false;
    m_settlementLines->hideEditor();
    showSheet();
    // Centred by hand: in a screen 800 wide, the note of 320 starts at x = 240.
    computingNote->move((width() - computingNote->width()) / 2, (height() - computingNote->height()) / 2);
    computingNote->show();
    computingNote->raise();
    // The computation blocks the event loop, so the note has to be painted now or it would not
    // appear until the work is over.
    QApplication::processEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Covers the case that an exception leaves the function. On the normal path it is dismissed
    // and the same two steps run by hand, so the cursor and note are gone before the closing
    // message. Without the dismissal the override cursor, which is kept on a stack, would be
    // restored twice.
    auto restore = qScopeGuard([this] {
        QApplication::restoreOverrideCursor();
        computingNote->hide();
    });
    ComputeInput in;
    in.lines = m_contractFrame->periodLines();
    in.terminated = contract->terminated;
    in.area = m_contractFrame->leaseArea();
    in.accounts = FeeItemAccounts;
    Worksheet computed;
    const bool ok = runGuarded([&] { computed = computeSettlement(Db::shared(), in); },
                               [](const DbError& e) { Messages::tell(errorText(S("结账计算出错！"), e)); });
    restore.dismiss();
    QApplication::restoreOverrideCursor();
    computingNote->hide();
    // After a failure m_sheet is still the cleared one and m_computed is false, so there is
    // nothing to confirm.
    if (!ok) return;
    m_sheet = computed;
    // The computed sheet replaced the whole member, so the mark has to be put back a second time.
    m_sheet.claimSaved = claimSaved;
    m_computed = true;
    showSheet();
    // When both marks are set, the receipt tab comes first; when neither is, the current tab
    // stays.
    if (m_sheet.receiptMark)
        m_pageTabs->setCurrentIndex(0);
    else if (m_sheet.refundMark)
        m_pageTabs->setCurrentIndex(1);
    pageTabClicked();
    Messages::tell(S("结账计算完成，请做进一步结账操作！"));
}

void frm合同中止结账处理::showSheet()
{
    m_settlementLines->showRows();
    m_receiptPage->showLines(m_sheet.receipt);
    m_refundPage->showLines(m_sheet.refund);
    m_pageTabs->setTabIcon(0, m_sheet.receiptMark ? markIcon() : QIcon());
    m_pageTabs->setTabIcon(1, m_sheet.refundMark ? markIcon() : QIcon());
    updateButtons();
}

void frm合同中止结账处理::updateButtons()
{
    // The print button serves a receipt that is to be printed; one recorded without
    // printing ("无需打印票据") is written by the confirmation, which stays open.
    m_printReceipt->setEnabled(m_sheet.receiptMark && m_receiptPage->recorded() && !m_receiptPage->unprinted());
    // This depends only on the computation. Choices still missing on the pages do not disable the
    // button; confirmRefusal reports them with a message.
    m_confirm->setEnabled(m_computed);
    m_printVoucher->setEnabled(m_sheet.refundMark);
}

void frm合同中止结账处理::pageTabClicked()
{
    // The cast gives both arms of the conditional one common pointer type, which two different
    // page classes would not have.
    m_panels->setCurrentWidget(m_pageTabs->currentIndex() == 0 ? static_cast<QWidget*>(m_receiptPage) : m_refundPage);
}

void frm合同中止结账处理::printReceiptClicked()
{
    Messages::tell(S("无发票打印接口，票据打印功能还不能使用，请选择无需打印票据选项"));
}

void frm合同中止结账处理::bankClicked()
{
    m_refundPage->openBesideBank(*m_bankPanel);
}

void frm合同中止结账处理::printVoucherClicked()
{
    if (!m_contractFrame->contract()) return;
    const QString form = m_oneClaimEach->isChecked() ? S("frm一事一报凭证打印") : S("frm财务凭证打印");
    // Once a claim is saved, this block is skipped and the claim in m_claimId is opened directly,
    // so printing again writes nothing.
    if (!m_sheet.claimSaved) {
        if (!Messages::ask(S("退款凭证还未保存，是否要保存凭证？"))) return;
        // The payee's name, bank and account must all be filled in; this is tested before anything
        // is written.
        if (m_bankPanel->payeeName().isEmpty() || m_bankPanel->payeeBank().isEmpty() || m_bankPanel->payeeAccount().isEmpty()) {
            Messages::tell(S("开户银行信息不完整，请核对！"));
            return;
        }
        if (m_sheet.refund.isEmpty()) {
            // The one-matter form says so as a note of the system, the plain form in a bare box.
            if (m_oneClaimEach->isChecked())
                Messages::tell(S("至少有一条详细内容！"));
            else
                Messages::show(S("至少有一条详细内容"), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
            return;
        }
        ClaimInput in;
        in.oneMatter = m_oneClaimEach->isChecked();
        in.payeeName = m_bankPanel->payeeName();
        in.payeeBank = m_bankPanel->payeeBank();
        in.payeeAccount = m_bankPanel->payeeAccount();
        in.contractNo = m_contractFrame->shownNumber();
        in.contractName = m_contractFrame->shownName();
        in.tenant = m_contractFrame->shownTenant();
        in.user = Session::current();
        in.now = QDateTime::currentDateTime();
        SavedClaim saved;
        const QString head = in.oneMatter ? S("一事一报凭证保存出错！") : S("凭证保存出错！");
        // A refusal carries its own message and is shown alone; any other database error gets the
        // heading, code and description. In both cases the claim stays marked as unsaved and the
        // user can try again.
        if (!runGuarded([&] { saved = saveRefundClaim(Db::shared(), m_sheet, in); },
                        [&](const DbError& e) { Messages::tell(e.isRefusal() ? e.text() : errorText(head, e)); }))
            return;
        m_claimId = saved.id;
        m_claimNumber = saved.number;
        // Ids are matched to refund lines by position, so saveRefundClaim has to return them in
        // the order of the lines. The loop stops at the shorter list: with three lines and two
        // ids, the third line gets none.
        for (int i = 0; i < m_sheet.refund.size() && i < saved.lineIds.size(); ++i) m_sheet.refund[i].claimLineId = saved.lineIds.at(i);
        m_sheet.claimSaved = true;
        m_settlementLines->hideEditor();
        showSheet();
    }
    // A false result is taken to mean that the form is not available, and the user is told so; a
    // claim saved above remains saved.
    if (!collection::claims::claimPrintOpener()(form, m_claimId)) Messages::tell(collection::claims::claimPrintMissing(form));
}

void frm合同中止结账处理::confirmClicked()
{
    // A copy, not a reference, so the number and termination date stay the same through the
    // message boxes below, whatever happens in the frame.
    const std::optional<ContractHeader> contract = m_contractFrame->contract();
    if (!contract || !m_computed) return;
    if (!Messages::ask(S("一旦结账确定，数据将不能做任何修改了，请核对结账数据\n\n确认继续做结账确定处理？"))) return;
    const SettlementReceiptPage& receipt = *m_receiptPage;
    ConfirmChecks checks;
    checks.recordReceipt = receipt.recorded();
    checks.noPrint = receipt.noPrintTicked();
    checks.collectionMethodChosen = receipt.hasMethod();
    checks.bookChosen = receipt.hasBook();
    checks.sheetChosen = receipt.hasSheet();
    checks.refundMethodChosen = m_refundPage->hasMethod();
    checks.payeeName = m_bankPanel->payeeName();
    checks.payeeBank = m_bankPanel->payeeBank();
    checks.payeeAccount = m_bankPanel->payeeAccount();
    checks.claimMaker = m_refundPage->claimMaker();
    // The first refusal shows its message, moves the focus to the box concerned and ends here,
    // before anything is written. The contract stays loaded, so the user can correct the choice
    // and confirm again.
    if (const std::optional<Refusal> r = confirmRefusal(m_sheet, checks)) {
        Messages::tell(r->message);
        focusConfirmBox(r->focus);
        return;
    }
    ConfirmInput in;
    in.contractNo = contract->number;
    in.terminated = contract->terminated;
    in.today = QDate::currentDate();
    in.user = Session::current();
    // This flag, the claim maker and the payee fields are taken from the checks rather than read
    // again, so the values written are the ones that were tested.
    in.recordReceipt = checks.recordReceipt;
    in.book = receipt.bookCode();
    in.sheetNumber = receipt.sheetNumber();
    in.sheetId = receipt.sheetId();
    in.payer = m_contractFrame->shownTenant().trimmed();
    in.office = m_contractList->officeCode();
    in.collectionMethod = receipt.methodText();
    in.refundMethod = m_refundPage->methodText();
    in.claimMaker = checks.claimMaker;
    in.claim.oneMatter = m_oneClaimEach->isChecked();
    in.claim.payeeName = checks.payeeName;
    in.claim.payeeBank = checks.payeeBank;
    in.claim.payeeAccount = checks.payeeAccount;
    in.claim.contractNo = m_contractFrame->shownNumber();
    in.claim.contractName = m_contractFrame->shownName();
    in.claim.tenant = m_contractFrame->shownTenant();
    in.claim.user = in.user;
    in.claim.now = QDateTime::currentDateTime();
    ConfirmResult result;
    // On failure the sheet and m_computed are left alone, so the confirmation can be repeated
    // without a new computation.
    if (!runGuarded([&] { result = confirmSettlement(Db::shared(), m_sheet, in); },
                    [](const DbError& e) { Messages::tell(e.isRefusal() ? e.text() : errorText(S("结账确定出错！"), e)); }))
        return;
    Messages::tell(S("结帐处理完成，请核对合同信息中对应的应收帐款信息！"));
    // The settled contract is taken out of the tree without reading the list again. clearContract
    // then resets m_computed, so the same settlement cannot be confirmed a second time from here.
    m_contractList->remove(contract->number);
    clearContract();
}
