#include "ending/frm合同中止结账处理.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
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

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "collection/claimprint.h"
#include "collection/deskchoices.h"
#include "property/buildingrange.h"
#include "reference/reference_data.h"
#include "common/text.h"

using namespace settlement;

namespace {

// The settlement rows' columns; the amount due is the one typed into.
enum SettleCol { kSettleNo, kSettleItem, kSettleSpan, kSettleDue, kSettleBilled, kSettleCollected, kSettleDifference, kSettleAction, kSettleKey };

constexpr int KeyRole = Qt::UserRole;

QComboBox* combo(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromUtf8(name));
    return c;
}

void setupGrid(Grid* g, const QStringList& heads, const QList<int>& aligns, int hidden)
{
    g->setRows(1);
    g->setCols(int(heads.size()));
    g->setFixedRows(1);
    g->setFixedCols(0);
    const QFontMetrics fm(g->font());
    for (int c = 0; c < heads.size(); ++c) {
        g->setTextMatrix(0, c, heads[c]);
        g->setFixedAlignment(c, Grid::AlignCenter);
        g->setColAlignment(c, aligns.value(c, Grid::AlignLeft));
        g->setColWidth(c, c >= heads.size() - hidden ? 0 : fm.horizontalAdvance(heads[c]) * Grid::kTwipsPerPixel + 360);
    }
}

// Widens the visible columns (all but the last `hidden`) to the row's texts plus 90 twips.
void fitColumns(Grid* g, int row, int hidden)
{
    const QFontMetrics fm(g->font());
    for (int c = 0; c < g->Cols() - hidden; ++c) {
        const int w = fm.horizontalAdvance(g->TextMatrix(row, c)) * Grid::kTwipsPerPixel + 90;
        if (w > g->ColWidth(c)) g->setColWidth(c, w);
    }
}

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
    runGuarded([&] {
        Db& db = Db::shared();
        for (const reference::OfficeChoice& o : reference::userOffices(db, user)) m_office->addItem(o.text(), o.code);
        m_buildings = buildingrange::buildingIds(db, user.CurrentUserNo);
        for (const collection::PaymentMethod& m : collection::paymentMethods(db)) {
            receiptMethods->addItem(m.name, m.id);
            refundMethods->addItem(m.name, m.id);
        }
    });
    对应科目();
    m_office->setCurrentIndex(-1);
    receiptMethods->setCurrentIndex(receiptMethods->count() > 0 ? 0 : -1);
    refundMethods->setCurrentIndex(refundMethods->count() > 0 ? 0 : -1);
    claimMakers->setEditText(user.CurrentUserName);
    m_receiptType->setCurrentIndex(-1);
    clearContract();
}

void frm合同中止结账处理::对应科目()
{
    runGuarded([&] { FeeItemAccounts = feeItemAccounts(Db::shared()); });
}

Decimal frm合同中止结账处理::总金额(const contracts::FeePeriod& terms) const
{
    return periodTotal(terms, leaseArea());
}

Decimal frm合同中止结账处理::leaseArea() const
{
    return m_contract ? m_contract->area.round(2) : Decimal();
}

QWidget* frm合同中止结账处理::confirmBox(ConfirmBox box) const
{
    switch (box) {
    case ConfirmBox::CollectionMethod: return receiptMethods;
    case ConfirmBox::Book: return m_receiptBook;
    case ConfirmBox::Sheet: return m_receiptSheet;
    case ConfirmBox::RefundMethod: return refundMethods;
    case ConfirmBox::ClaimMaker: return claimMakers;
    case ConfirmBox::None: break;
    }
    return nullptr;
}

QString frm合同中止结账处理::BuildingRangeList() const
{
    QStringList ids;
    for (qint64 id : m_buildings) ids << QString::number(id);
    return ids.join(QLatin1Char(','));
}

void frm合同中止结账处理::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(3, 3, 3, 3);
    root->setSpacing(3);
    auto* main = new QHBoxLayout;
    root->addLayout(main, 1);

    buildContractList(main);

    // Right: the contract, the settlement list and the two tabs.
    auto* right = new QVBoxLayout;
    main->addLayout(right, 3);
    buildContractFrame(right);
    buildSettlementList(right);
    buildReceiptPanel();
    buildRefundPanel();
    buildBottomCommands(right);

    operatorStatus = makeOperatorStatusBar(this);
    root->addWidget(operatorStatus);

    buildBankPanel();

    computingNote = new QLabel(S("正在做结账计算,请稍等......"), this);
    computingNote->setObjectName(S("Picture4"));
    computingNote->setAlignment(Qt::AlignCenter);
    computingNote->setFrameShape(QFrame::Box);
    computingNote->setAutoFillBackground(true);
    computingNote->resize(320, 60);
    computingNote->hide();

    setupGrids();

    m_receiptBook->setEnabled(false);
    m_receiptSheet->setEnabled(false);
    receiptBookLabel->setEnabled(false);
    receiptLabel->setEnabled(false);

    connectSignals();
}

void frm合同中止结账处理::buildContractList(QHBoxLayout* main)
{
    // Left: the office and its terminated contracts.
    auto* left = new QVBoxLayout;
    auto* officeRow = new QHBoxLayout;
    officeRow->addWidget(new QLabel(S("选择商场"), this));
    m_office = combo(this, "Combo1");
    officeRow->addWidget(m_office, 1);
    left->addLayout(officeRow);
    left->addWidget(new QLabel(S("已中止商户合同列表"), this));
    m_contracts = new QTreeWidget(this);
    m_contracts->setObjectName(S("TreeView1"));
    m_contracts->setHeaderHidden(true);
    m_contracts->setRootIsDecorated(false);
    left->addWidget(m_contracts, 1);
    auto* leftBox = new QWidget(this);
    leftBox->setLayout(left);
    leftBox->setMinimumWidth(220);
    leftBox->setMaximumWidth(320);
    main->addWidget(leftBox, 1);
}

void frm合同中止结账处理::buildContractFrame(QVBoxLayout* right)
{
    contractFrame = new QGroupBox(this);
    contractFrame->setObjectName(S("Frame1"));
    auto* frame = new QGridLayout(contractFrame);
    frame->setContentsMargins(6, 6, 6, 6);
    const char* labels[8] = {"合同编号", "合同名", "合同起始日期", "合同中止日期", "租赁天数", "商户名", "租赁商铺", "租赁面积"};
    for (int i = 0; i < 8; ++i) {
        m_fields[i] = new QLineEdit(contractFrame);
        m_fields[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        m_fields[i]->setReadOnly(true);
        frame->addWidget(new QLabel(S(labels[i]), contractFrame), i / 4, (i % 4) * 2);
        frame->addWidget(m_fields[i], i / 4, (i % 4) * 2 + 1);
    }
    // The contract's and the merchant's names take the room the dates and figures spare.
    for (int c = 1; c < 8; c += 2) frame->setColumnStretch(c, c == 3 ? 3 : 1);
    m_feePeriods = new Grid(contractFrame);
    m_feePeriods->setObjectName(S("MSFlexGrid1"));
    frame->addWidget(m_feePeriods, 2, 0, 1, 8);
    auto* frameButtons = new QHBoxLayout;
    frameButtons->addStretch();
    settleButton = namedButton(contractFrame, S("结账"), S("Command1"));
    closeButton = namedButton(contractFrame, S("退出"), S("Command2"));
    frameButtons->addWidget(settleButton);
    frameButtons->addWidget(closeButton);
    frame->addLayout(frameButtons, 3, 0, 1, 8);
    frame->setRowStretch(2, 1);
    right->addWidget(contractFrame, 3);
}

void frm合同中止结账处理::buildSettlementList(QVBoxLayout* right)
{
    right->addWidget(new QLabel(S("结账清单"), this));
    m_settlementLines = new Grid(this);
    m_settlementLines->setObjectName(S("MSFlexGrid2"));
    right->addWidget(m_settlementLines, 2);
    m_lineEditor = new QLineEdit(m_settlementLines->viewport());
    m_lineEditor->setObjectName(S("Text3"));
    m_lineEditor->hide();

    m_pageTabs = new QTabBar(this);
    m_pageTabs->setObjectName(S("TabStrip1"));
    m_pageTabs->addTab(S("收款及票据打印处理"));
    m_pageTabs->addTab(S("退款凭证"));
    right->addWidget(m_pageTabs);
    m_panels = new QStackedWidget(this);
    right->addWidget(m_panels, 2);
}

void frm合同中止结账处理::buildReceiptPanel()
{
    // The receipt of the make-up amount.
    receiptPage = new QWidget;
    receiptPage->setObjectName(S("Picture1"));
    auto* p1 = new QVBoxLayout(receiptPage);
    p1->setContentsMargins(3, 3, 3, 3);
    auto* receiptRow = new QHBoxLayout;
    receiptRow->addWidget(new QLabel(S("收款方式"), receiptPage));
    receiptMethods = combo(receiptPage, "Combo3");
    receiptRow->addWidget(receiptMethods);
    receiptRow->addWidget(new QLabel(S("票据类型"), receiptPage));
    m_receiptType = combo(receiptPage, "Combo2");
    m_receiptType->addItems({S("税控发票"), S("非税控发票"), S("收据"), S("不记录票据信息!")});
    receiptRow->addWidget(m_receiptType);
    m_noReceiptPrint = new QCheckBox(S("无需打印票据"), receiptPage);
    m_noReceiptPrint->setObjectName(S("Check6"));
    receiptRow->addWidget(m_noReceiptPrint);
    receiptBookLabel = new QLabel(S("票据簿"), receiptPage);
    receiptBookLabel->setObjectName(S("Label1_18"));
    receiptRow->addWidget(receiptBookLabel);
    m_receiptBook = combo(receiptPage, "Combo5");
    m_receiptBook->setMinimumWidth(150);
    receiptRow->addWidget(m_receiptBook);
    receiptLabel = new QLabel(S("票据"), receiptPage);
    receiptLabel->setObjectName(S("Label1_19"));
    receiptRow->addWidget(receiptLabel);
    m_receiptSheet = combo(receiptPage, "Combo8");
    m_receiptSheet->setMinimumWidth(110);
    receiptRow->addWidget(m_receiptSheet);
    receiptRow->addStretch();
    p1->addLayout(receiptRow);
    m_receiptLines = new Grid(receiptPage);
    m_receiptLines->setObjectName(S("MSFlexGrid3"));
    p1->addWidget(m_receiptLines, 1);
    m_panels->addWidget(receiptPage);
}

void frm合同中止结账处理::buildRefundPanel()
{
    // The refund claim.
    refundPage = new QWidget;
    refundPage->setObjectName(S("Picture2"));
    auto* p2 = new QVBoxLayout(refundPage);
    p2->setContentsMargins(3, 3, 3, 3);
    auto* claimRow = new QHBoxLayout;
    claimRow->addWidget(new QLabel(S("退款方式"), refundPage));
    refundMethods = combo(refundPage, "Combo4");
    claimRow->addWidget(refundMethods);
    claimRow->addWidget(new QLabel(S("报销类型：非预算"), refundPage));
    claimRow->addWidget(new QLabel(S("付款方式：转账-网上银行"), refundPage));
    claimRow->addWidget(new QLabel(S("制单人"), refundPage));
    claimMakers = combo(refundPage, "Combo9");
    claimMakers->setEditable(true);
    claimRow->addWidget(claimMakers);
    claimRow->addWidget(new QLabel(S("报销类别：结账退款"), refundPage));
    bankButton = namedButton(refundPage, S("开户银行信息"), S("Command5"));
    claimRow->addWidget(bankButton);
    claimRow->addStretch();
    p2->addLayout(claimRow);
    m_refundLines = new Grid(refundPage);
    m_refundLines->setObjectName(S("MSFlexGrid4"));
    p2->addWidget(m_refundLines, 1);
    m_panels->addWidget(refundPage);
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

void frm合同中止结账处理::buildBankPanel()
{
    // The payee's bank account.
    m_bankPanel = new OverlayPanel(this, S("Picture3"), S("账号信息"), S("Command7_close"));
    auto* bank = new QGridLayout;
    const char* bankLabels[3] = {"名称", "银行", "账号"};
    for (int i = 0; i < 3; ++i) {
        m_refundAccount[i] = new QLineEdit(m_bankPanel->body());
        m_refundAccount[i]->setObjectName(QStringLiteral("Text2_%1").arg(i));
        m_refundAccount[i]->setMinimumWidth(260);
        bank->addWidget(new QLabel(S(bankLabels[i]), m_bankPanel->body()), i, 0);
        bank->addWidget(m_refundAccount[i], i, 1);
    }
    m_bankPanel->bodyLayout()->addLayout(bank);
    auto* bankButtons = new QHBoxLayout;
    bankButtons->addStretch();
    saveBankButton = namedButton(m_bankPanel->body(), S("保存"), S("Command6"));
    closeBankButton = namedButton(m_bankPanel->body(), S("退出"), S("Command7"));
    bankButtons->addWidget(saveBankButton);
    bankButtons->addWidget(closeBankButton);
    m_bankPanel->bodyLayout()->addLayout(bankButtons);
    m_bankPanel->onClose = [this] { closeBankClicked(); };
}

void frm合同中止结账处理::setupGrids()
{
    setupGrid(m_feePeriods,
              {S("序"), S("项目"), S("设置时段"), S("计费方式"), S("收费标准"), S("减免天数"), S("时段总金额"), S("需结账"), QString(),
               QString()},
              {Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignRight, Grid::AlignRight, Grid::AlignRight,
               Grid::AlignCenter},
              2);
    setupGrid(m_settlementLines,
              {S("序"), S("收费项目"), S("结账时段"), S("应收金额"), S("生成应收"), S("实收金额"), S("差额"), S("处理"), QString()},
              {Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignRight, Grid::AlignRight, Grid::AlignRight, Grid::AlignRight,
               Grid::AlignLeft},
              1);
    setupGrid(m_receiptLines, {S("项  目"), S("摘  要"), S("单位"), S("数量"), S("单价"), S("金额"), QString(), S("对应科目"), QString()},
              {Grid::AlignLeft, Grid::AlignLeft, Grid::AlignCenter, Grid::AlignRight, Grid::AlignRight, Grid::AlignRight, Grid::AlignLeft,
               Grid::AlignLeft},
              1);
    m_receiptLines->setColWidth(6, 150);
    m_receiptLines->setCellBackColor(0, 6, QColor(255, 128, 128));
    setupGrid(m_refundLines, {S("序"), S("摘要"), S("科目编号"), S("科目名称"), S("借方金额"), QString()},
              {Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignRight}, 1);
}

void frm合同中止结账处理::connectSignals()
{
    connect(m_office, &QComboBox::activated, this, [this] { officeChosen(); });
    connect(m_contracts, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { contractClicked(n); });
    connect(settleButton, &QPushButton::clicked, this, [this] { settleClicked(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(m_settlementLines, &Grid::cellClickedAt, this, [this](int r, int c) { settlementLineClicked(r, c); });
    connect(m_lineEditor, &QLineEdit::returnPressed, this, [this] { lineEntered(); });
    connect(m_pageTabs, &QTabBar::currentChanged, this, [this] { pageTabClicked(); });
    connect(m_receiptType, &QComboBox::activated, this, [this] { receiptTypeChosen(); });
    connect(m_noReceiptPrint, &QCheckBox::clicked, this, [this] { noReceiptPrintClicked(); });
    connect(m_receiptBook, &QComboBox::activated, this, [this] { receiptBookChosen(); });
    connect(m_printReceipt, &QPushButton::clicked, this, [this] { printReceiptClicked(); });
    connect(bankButton, &QPushButton::clicked, this, [this] { bankClicked(); });
    connect(saveBankButton, &QPushButton::clicked, this, [this] { saveBankClicked(); });
    connect(closeBankButton, &QPushButton::clicked, this, [this] { closeBankClicked(); });
    connect(m_printVoucher, &QPushButton::clicked, this, [this] { printVoucherClicked(); });
    connect(m_confirm, &QPushButton::clicked, this, [this] { confirmClicked(); });
}

QString frm合同中止结账处理::contractNo() const
{
    return m_contract ? m_contract->number : QString();
}

void frm合同中止结账处理::clearContract()
{
    m_contract.reset();
    m_lines.clear();
    m_sheet.clear();
    m_computed = false;
    m_claimId = 0;
    m_claimNumber.clear();
    for (QLineEdit* t : m_fields) t->clear();
    m_feePeriods->clearBody();
    m_lineEditor->hide();
    showSheet();
}

void frm合同中止结账处理::officeChosen()
{
    if (m_office->currentIndex() < 0) return;
    clearContract();
    for (QLineEdit* t : m_refundAccount) t->clear();
    if (m_buildings.isEmpty()) {
        Messages::info(S("尚未设置该操作人员对应的楼域范围，请先设置楼域范围！"), Messages::programName());
        return;
    }
    const QString office = m_office->currentData().toString();
    QList<ContractEntry> contracts;
    if (!runGuarded([&] { contracts = terminatedContracts(Db::shared(), office, m_buildings); })) return;
    m_contracts->setUpdatesEnabled(false);
    m_contracts->clear();
    for (const ContractEntry& c : contracts) {
        auto* n = new QTreeWidgetItem(m_contracts);
        n->setText(0, c.number + QLatin1Char(' ') + c.tenant);
        n->setData(0, KeyRole, QStringLiteral("H") + c.number);
        n->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    }
    m_contracts->setUpdatesEnabled(true);
    m_pageTabs->setCurrentIndex(0);
    m_panels->setCurrentWidget(receiptPage);
}

void frm合同中止结账处理::contractClicked(QTreeWidgetItem* node)
{
    if (!node) return;
    const QString number = node->data(0, KeyRole).toString().mid(1);
    clearContract();
    std::optional<ContractHeader> h;
    std::optional<BankAccount> bank;
    QList<PeriodListLine> lines;
    if (!runGuarded([&] {
            Db& db = Db::shared();
            h = readContract(db, number);
            if (!h) return;
            lines = periodList(db, number, h->area.round(2));
            bank = bankAccount(db, h->tenant);
        }))
        return;
    if (!h) return;
    m_contract = h;
    m_lines = lines;
    m_refundAccount[0]->setText(h->tenant);
    m_refundAccount[1]->setText(bank ? bank->bank : QString());
    m_refundAccount[2]->setText(bank ? bank->account : QString());
    m_fields[0]->setText(h->number);
    m_fields[1]->setText(h->name);
    m_fields[2]->setText(h->start.isValid() ? h->start.toString(QStringLiteral("yyyy-MM-dd")) : QString());
    m_fields[3]->setText(h->terminated.isValid() ? h->terminated.toString(QStringLiteral("yyyy-MM-dd")) : QString());
    m_fields[4]->setText(QString::number(h->leaseDays()));
    m_fields[5]->setText(h->tenant);
    m_fields[6]->setText(h->location);
    m_fields[7]->setText(h->area.toString(2));
    // A text longer than its box shows from its start, and whole as the box's tip.
    for (QLineEdit* box : m_fields) {
        box->setCursorPosition(0);
        box->setToolTip(box->text());
    }

    m_feePeriods->setRedraw(false);
    int n = 0;
    for (const PeriodListLine& l : lines) {
        ++n;
        const int row = m_feePeriods->AddItem({QString::number(n), l.itemText(), l.spanText, l.methodText, l.standardText,
                                              l.commission ? QString() : l.rentFreeText, l.total.toString(2), S("√"), l.itemCode,
                                              QString::number(l.key)});
        fitColumns(m_feePeriods, row, 2);
    }
    m_feePeriods->setRedraw(true);
    for (QTreeWidgetItemIterator it(m_contracts); *it; ++it) (*it)->setBackground(0, palette().base());
    node->setBackground(0, QColor(0, 192, 192));
}

void frm合同中止结账处理::settleClicked()
{
    if (!m_contract) return;
    m_sheet.clear();
    m_computed = false;
    m_lineEditor->hide();
    showSheet();
    computingNote->move((width() - computingNote->width()) / 2, (height() - computingNote->height()) / 2);
    computingNote->show();
    computingNote->raise();
    QApplication::processEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto restore = qScopeGuard([this] {
        QApplication::restoreOverrideCursor();
        computingNote->hide();
    });
    ComputeInput in;
    in.lines = m_lines;
    in.terminated = m_contract->terminated;
    in.area = leaseArea();
    in.accounts = FeeItemAccounts;
    Worksheet computed;
    const bool ok = runGuarded([&] { computed = computeSettlement(Db::shared(), in); },
                               [](const DbError& e) { Messages::tell(errorText(S("结账计算出错！"), e)); });
    restore.dismiss();
    QApplication::restoreOverrideCursor();
    computingNote->hide();
    if (!ok) return;
    m_sheet = computed;
    m_computed = true;
    showSheet();
    if (m_sheet.receiptMark)
        m_pageTabs->setCurrentIndex(0);
    else if (m_sheet.refundMark)
        m_pageTabs->setCurrentIndex(1);
    pageTabClicked();
    Messages::tell(S("结账计算完成，请做进一步结账操作！"));
}

void frm合同中止结账处理::showSheet()
{
    m_settlementLines->setRedraw(false);
    m_settlementLines->clearBody();
    for (int i = 0; i < m_sheet.rows.size(); ++i) {
        const SheetRow& r = m_sheet.rows.at(i);
        const int row = m_settlementLines->AddItem({QString::number(i + 1), r.itemText(), r.periodText, r.dueText, r.billed.toString(2),
                                              r.collected.toString(2), r.difference.toString(2), r.actionText(), QString::number(r.key)});
        fitColumns(m_settlementLines, row, 1);
    }
    m_settlementLines->setRedraw(true);

    m_receiptLines->setRedraw(false);
    m_receiptLines->clearBody();
    for (const ReceiptLine& l : m_sheet.receipt) {
        const int row = m_receiptLines->AddItem(
            {l.item, l.summary, QString(), QString(), QString(), l.amount.toString(2), QString(), l.accountText(), l.itemCode});
        m_receiptLines->setCellBackColor(row, 6, QColor(255, 128, 128));
        fitColumns(m_receiptLines, row, 1);
    }
    m_receiptLines->setRedraw(true);

    m_refundLines->setRedraw(false);
    m_refundLines->clearBody();
    for (int i = 0; i < m_sheet.refund.size(); ++i) {
        const RefundLine& l = m_sheet.refund.at(i);
        const int row = m_refundLines->AddItem({QString::number(i + 1), l.summary, l.accountCode, l.accountName, l.amount.toString(2),
                                              l.claimLineId ? QString::number(l.claimLineId) : l.itemCode});
        fitColumns(m_refundLines, row, 1);
    }
    m_refundLines->setRedraw(true);

    m_pageTabs->setTabIcon(0, m_sheet.receiptMark ? markIcon() : QIcon());
    m_pageTabs->setTabIcon(1, m_sheet.refundMark ? markIcon() : QIcon());
    updateButtons();
}

void frm合同中止结账处理::updateButtons()
{
    // The print button serves a receipt that is to be printed; one recorded without
    // printing ("无需打印票据") is written by the confirmation, which stays open.
    const bool noPrint = m_noReceiptPrint->isChecked() && m_noReceiptPrint->isEnabled();
    m_printReceipt->setEnabled(m_sheet.receiptMark && receiptRecorded() && !noPrint);
    m_confirm->setEnabled(m_computed);
    m_printVoucher->setEnabled(m_sheet.refundMark);
}

void frm合同中止结账处理::pageTabClicked()
{
    m_panels->setCurrentWidget(m_pageTabs->currentIndex() == 0 ? receiptPage : refundPage);
}

void frm合同中止结账处理::placeEditor(int row)
{
    m_editRow = row;
    m_settlementLines->setRow(row);
    m_settlementLines->setCol(kSettleDue);
    const QRect cell = m_settlementLines->visualRect(m_settlementLines->model()->index(row, kSettleDue));
    m_lineEditor->setGeometry(cell);
    m_lineEditor->setText(row >= 1 && row <= m_sheet.rows.size() ? m_sheet.rows.at(row - 1).dueText : QString());
    m_lineEditor->show();
    m_lineEditor->setFocus();
    m_lineEditor->selectAll();
}

void frm合同中止结账处理::settlementLineClicked(int row, int col)
{
    if (m_settlementLines->Rows() <= 1 || row < 1) return;
    if (col != kSettleDue || !m_sheet.editable(row - 1)) {
        m_lineEditor->hide();
        return;
    }
    placeEditor(row);
}

void frm合同中止结账处理::lineEntered()
{
    const int index = m_editRow - 1;
    if (index < 0 || index >= m_sheet.rows.size()) return;
    const QString text = m_lineEditor->text().trimmed();
    if (text.isEmpty()) {
        Messages::tell(S("请输入金额！"));
        m_lineEditor->setFocus();
        return;
    }
    const std::optional<Decimal> due = Decimal::parse(text);
    if (!due) {
        Messages::tell(S("请输入数字！"));
        m_lineEditor->setFocus();
        return;
    }
    const QString refusal = numberColumnRefusal(S("应收金额"), *due, NumberColumn::Money);
    if (!refusal.isEmpty()) {
        Messages::tell(refusal);
        m_lineEditor->setFocus();
        return;
    }
    m_sheet.editDue(index, *due, FeeItemAccounts);
    showSheet();
    const int next = m_sheet.nextEditableRow(index);
    if (next >= 0 && m_sheet.editable(next))
        placeEditor(next + 1);
    else
        m_lineEditor->hide();
}

bool frm合同中止结账处理::receiptRecorded() const
{
    return m_receiptType->currentIndex() != m_receiptType->count() - 1;
}

void frm合同中止结账处理::receiptTypeChosen()
{
    if (!receiptRecorded()) {
        for (QWidget* w : QList<QWidget*>{receiptBookLabel, receiptLabel, m_receiptBook, m_receiptSheet, m_noReceiptPrint}) w->setEnabled(false);
        updateButtons();
        return;
    }
    m_noReceiptPrint->setEnabled(true);
    noReceiptPrintClicked();
}

void frm合同中止结账处理::noReceiptPrintClicked()
{
    const bool ticked = m_noReceiptPrint->isChecked();
    for (QWidget* w : QList<QWidget*>{receiptBookLabel, receiptLabel, m_receiptBook, m_receiptSheet}) w->setEnabled(ticked);
    if (ticked) LoadReceiptBooks();
    updateButtons();
}

void frm合同中止结账处理::LoadReceiptBooks()
{
    collection::BookKind kind = collection::BookKind::AnyPlain;
    switch (m_receiptType->currentIndex()) {
    case 0: kind = collection::BookKind::TaxControl; break;
    case 1: kind = collection::BookKind::PlainInvoice; break;
    case 2: kind = collection::BookKind::PlainReceipt; break;
    default: break;
    }
    m_receiptBook->clear();
    m_receiptSheet->clear();
    QList<collection::ReceiptBook> books;
    runGuarded([&] { books = collection::receiptBooksOfKind(Db::shared(), Session::current().CurrentDeptNo, kind); },
               [](const DbError& e) { Messages::info(e.nativeCode() + QLatin1Char(' ') + e.text(), Messages::programName()); });
    for (const collection::ReceiptBook& b : books) m_receiptBook->addItem(b.text(), b.book);
    m_receiptBook->setCurrentIndex(-1);
}

void frm合同中止结账处理::receiptBookChosen()
{
    LoadReceiptSheets();
}

void frm合同中止结账处理::LoadReceiptSheets()
{
    m_receiptSheet->clear();
    if (m_receiptBook->currentIndex() < 0) return;
    QList<collection::BlankSheet> sheets;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    runGuarded([&] { sheets = collection::blankSheets(Db::shared(), m_receiptBook->currentData().toString()); },
               [](const DbError& e) { Messages::error(e.text()); });
    QApplication::restoreOverrideCursor();
    for (const collection::BlankSheet& s : sheets) m_receiptSheet->addItem(s.number, s.id);
    m_receiptSheet->setCurrentIndex(sheets.isEmpty() ? -1 : 0);
}

void frm合同中止结账处理::printReceiptClicked()
{
    Messages::tell(S("无发票打印接口，票据打印功能还不能使用，请选择无需打印票据选项"));
}

void frm合同中止结账处理::bankClicked()
{
    const QPoint corner = bankButton->mapTo(this, QPoint(bankButton->width(), bankButton->height()));
    m_bankPanel->adjustSize();
    m_bankPanel->openAt(corner - QPoint(m_bankPanel->width(), m_bankPanel->height()));
    m_bankPanel->raise();
}

void frm合同中止结账处理::closeBankClicked()
{
    m_bankPanel->close();
}

void frm合同中止结账处理::saveBankClicked()
{
    const QString name = m_refundAccount[0]->text().trimmed();
    const QString bank = m_refundAccount[1]->text().trimmed();
    const QString account = m_refundAccount[2]->text().trimmed();
    if (name.isEmpty() || bank.isEmpty() || account.isEmpty()) {
        Messages::show(S("开户银行信息不完整，请核对"), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        return;
    }
    bool exists = false;
    if (!runGuarded([&] { exists = bankAccountExists(Db::shared(), name); })) return;
    if (exists && Messages::show(name + S("的银行账号信息已经存在，是否要用当前的信息替换？"), Messages::appTitle(), MsgIcon::None,
                                 MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    runGuarded([&] { saveBankAccount(Db::shared(), name, bank, account); });
}

void frm合同中止结账处理::printVoucherClicked()
{
    if (!m_contract) return;
    const QString form = m_oneClaimEach->isChecked() ? S("frm一事一报凭证打印") : S("frm财务凭证打印");
    if (!m_sheet.claimSaved) {
        if (!Messages::ask(S("退款凭证还未保存，是否要保存凭证？"))) return;
        if (m_refundAccount[0]->text().trimmed().isEmpty() || m_refundAccount[1]->text().trimmed().isEmpty() || m_refundAccount[2]->text().trimmed().isEmpty()) {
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
        in.payeeName = m_refundAccount[0]->text().trimmed();
        in.payeeBank = m_refundAccount[1]->text().trimmed();
        in.payeeAccount = m_refundAccount[2]->text().trimmed();
        in.contractNo = m_fields[0]->text();
        in.contractName = m_fields[1]->text();
        in.tenant = m_fields[5]->text();
        in.user = Session::current();
        in.now = QDateTime::currentDateTime();
        SavedClaim saved;
        const QString head = in.oneMatter ? S("一事一报凭证保存出错！") : S("凭证保存出错！");
        if (!runGuarded([&] { saved = saveRefundClaim(Db::shared(), m_sheet, in); },
                        [&](const DbError& e) { Messages::tell(e.isRefusal() ? e.text() : errorText(head, e)); }))
            return;
        m_claimId = saved.id;
        m_claimNumber = saved.number;
        for (int i = 0; i < m_sheet.refund.size() && i < saved.lineIds.size(); ++i) m_sheet.refund[i].claimLineId = saved.lineIds.at(i);
        m_sheet.claimSaved = true;
        m_lineEditor->hide();
        showSheet();
    }
    if (!claims::claimPrintOpener()(form, m_claimId)) Messages::tell(claims::claimPrintMissing(form));
}

void frm合同中止结账处理::confirmClicked()
{
    if (!m_contract || !m_computed) return;
    if (!Messages::ask(S("一旦结账确定，数据将不能做任何修改了，请核对结账数据\n\n确认继续做结账确定处理？"))) return;
    ConfirmChecks checks;
    checks.recordReceipt = receiptRecorded();
    checks.noPrint = m_noReceiptPrint->isChecked();
    checks.collectionMethodChosen = receiptMethods->currentIndex() >= 0;
    checks.bookChosen = m_receiptBook->currentIndex() >= 0;
    checks.sheetChosen = m_receiptSheet->currentIndex() >= 0;
    checks.refundMethodChosen = refundMethods->currentIndex() >= 0;
    checks.payeeName = m_refundAccount[0]->text().trimmed();
    checks.payeeBank = m_refundAccount[1]->text().trimmed();
    checks.payeeAccount = m_refundAccount[2]->text().trimmed();
    checks.claimMaker = claimMakers->currentText().trimmed();
    if (const std::optional<Refusal> r = confirmRefusal(m_sheet, checks)) {
        Messages::tell(r->message);
        if (QWidget* w = confirmBox(r->focus)) w->setFocus();
        return;
    }
    ConfirmInput in;
    in.contractNo = m_contract->number;
    in.terminated = m_contract->terminated;
    in.today = QDate::currentDate();
    in.user = Session::current();
    in.recordReceipt = checks.recordReceipt;
    in.book = m_receiptBook->currentData().toString();
    in.sheetNumber = m_receiptSheet->currentText();
    in.sheetId = m_receiptSheet->currentData().toLongLong();
    in.payer = m_fields[5]->text().trimmed();
    in.collectionMethod = receiptMethods->currentText();
    in.refundMethod = refundMethods->currentText();
    in.claimMaker = checks.claimMaker;
    in.claim.oneMatter = m_oneClaimEach->isChecked();
    in.claim.payeeName = checks.payeeName;
    in.claim.payeeBank = checks.payeeBank;
    in.claim.payeeAccount = checks.payeeAccount;
    in.claim.contractNo = m_fields[0]->text();
    in.claim.contractName = m_fields[1]->text();
    in.claim.tenant = m_fields[5]->text();
    in.claim.user = in.user;
    in.claim.now = QDateTime::currentDateTime();
    ConfirmResult result;
    if (!runGuarded([&] { result = confirmSettlement(Db::shared(), m_sheet, in); },
                    [](const DbError& e) { Messages::tell(e.isRefusal() ? e.text() : errorText(S("结账确定出错！"), e)); }))
        return;
    Messages::tell(S("结帐处理完成，请核对合同信息中对应的应收帐款信息！"));
    const QString number = m_contract->number;
    for (QTreeWidgetItemIterator it(m_contracts); *it; ++it) {
        if ((*it)->data(0, KeyRole).toString() == QStringLiteral("H") + number) {
            delete *it;
            break;
        }
    }
    clearContract();
}
