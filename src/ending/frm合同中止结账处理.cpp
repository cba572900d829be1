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
        for (const reference::OfficeChoice& o : reference::userOffices(db, user)) Combo1->addItem(o.text(), o.code);
        m_buildings = buildingrange::buildingIds(db, user.CurrentUserNo);
        for (const collection::PaymentMethod& m : collection::paymentMethods(db)) {
            receiptMethods->addItem(m.name, m.id);
            refundMethods->addItem(m.name, m.id);
        }
    });
    对应科目();
    Combo1->setCurrentIndex(-1);
    receiptMethods->setCurrentIndex(receiptMethods->count() > 0 ? 0 : -1);
    refundMethods->setCurrentIndex(refundMethods->count() > 0 ? 0 : -1);
    claimMakers->setEditText(user.CurrentUserName);
    Combo2->setCurrentIndex(-1);
    clearContract();
}

void frm合同中止结账处理::对应科目()
{
    runGuarded([&] { FeeItemAccounts = feeItemAccounts(Db::shared()); });
}

Decimal frm合同中止结账处理::总金额(const contracts::FeePeriod& terms) const
{
    return periodTotal(terms, Decimal::fromText(Text1[7]->text()));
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

    Combo5->setEnabled(false);
    Combo8->setEnabled(false);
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
    Combo1 = combo(this, "Combo1");
    officeRow->addWidget(Combo1, 1);
    left->addLayout(officeRow);
    left->addWidget(new QLabel(S("已中止商户合同列表"), this));
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(S("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(false);
    left->addWidget(TreeView1, 1);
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
        Text1[i] = new QLineEdit(contractFrame);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setReadOnly(true);
        frame->addWidget(new QLabel(S(labels[i]), contractFrame), i / 4, (i % 4) * 2);
        frame->addWidget(Text1[i], i / 4, (i % 4) * 2 + 1);
    }
    // The contract's and the merchant's names take the room the dates and figures spare.
    for (int c = 1; c < 8; c += 2) frame->setColumnStretch(c, c == 3 ? 3 : 1);
    MSFlexGrid1 = new Grid(contractFrame);
    MSFlexGrid1->setObjectName(S("MSFlexGrid1"));
    frame->addWidget(MSFlexGrid1, 2, 0, 1, 8);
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
    MSFlexGrid2 = new Grid(this);
    MSFlexGrid2->setObjectName(S("MSFlexGrid2"));
    right->addWidget(MSFlexGrid2, 2);
    Text3 = new QLineEdit(MSFlexGrid2->viewport());
    Text3->setObjectName(S("Text3"));
    Text3->hide();

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(S("TabStrip1"));
    TabStrip1->addTab(S("收款及票据打印处理"));
    TabStrip1->addTab(S("退款凭证"));
    right->addWidget(TabStrip1);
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
    Combo2 = combo(receiptPage, "Combo2");
    Combo2->addItems({S("税控发票"), S("非税控发票"), S("收据"), S("不记录票据信息!")});
    receiptRow->addWidget(Combo2);
    Check6 = new QCheckBox(S("无需打印票据"), receiptPage);
    Check6->setObjectName(S("Check6"));
    receiptRow->addWidget(Check6);
    receiptBookLabel = new QLabel(S("票据簿"), receiptPage);
    receiptBookLabel->setObjectName(S("Label1_18"));
    receiptRow->addWidget(receiptBookLabel);
    Combo5 = combo(receiptPage, "Combo5");
    Combo5->setMinimumWidth(150);
    receiptRow->addWidget(Combo5);
    receiptLabel = new QLabel(S("票据"), receiptPage);
    receiptLabel->setObjectName(S("Label1_19"));
    receiptRow->addWidget(receiptLabel);
    Combo8 = combo(receiptPage, "Combo8");
    Combo8->setMinimumWidth(110);
    receiptRow->addWidget(Combo8);
    receiptRow->addStretch();
    p1->addLayout(receiptRow);
    MSFlexGrid3 = new Grid(receiptPage);
    MSFlexGrid3->setObjectName(S("MSFlexGrid3"));
    p1->addWidget(MSFlexGrid3, 1);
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
    MSFlexGrid4 = new Grid(refundPage);
    MSFlexGrid4->setObjectName(S("MSFlexGrid4"));
    p2->addWidget(MSFlexGrid4, 1);
    m_panels->addWidget(refundPage);
}

void frm合同中止结账处理::buildBottomCommands(QVBoxLayout* right)
{
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    Check1 = new QCheckBox(S("退款凭证采用一事一报格式"), this);
    Check1->setObjectName(S("Check1"));
    bottom->addWidget(Check1);
    Command4 = namedButton(this, S("票据打印"), S("Command4"));
    Command8 = namedButton(this, S("凭证打印"), S("Command8"));
    Command3 = namedButton(this, S("结账确定"), S("Command3"));
    bottom->addWidget(Command4);
    bottom->addWidget(Command8);
    bottom->addWidget(Command3);
    right->addLayout(bottom);
}

void frm合同中止结账处理::buildBankPanel()
{
    // The payee's bank account.
    Picture3 = new OverlayPanel(this, S("Picture3"), S("账号信息"), S("Command7_close"));
    auto* bank = new QGridLayout;
    const char* bankLabels[3] = {"名称", "银行", "账号"};
    for (int i = 0; i < 3; ++i) {
        Text2[i] = new QLineEdit(Picture3->body());
        Text2[i]->setObjectName(QStringLiteral("Text2_%1").arg(i));
        Text2[i]->setMinimumWidth(260);
        bank->addWidget(new QLabel(S(bankLabels[i]), Picture3->body()), i, 0);
        bank->addWidget(Text2[i], i, 1);
    }
    Picture3->bodyLayout()->addLayout(bank);
    auto* bankButtons = new QHBoxLayout;
    bankButtons->addStretch();
    saveBankButton = namedButton(Picture3->body(), S("保存"), S("Command6"));
    closeBankButton = namedButton(Picture3->body(), S("退出"), S("Command7"));
    bankButtons->addWidget(saveBankButton);
    bankButtons->addWidget(closeBankButton);
    Picture3->bodyLayout()->addLayout(bankButtons);
    Picture3->onClose = [this] { Command7_Click(); };
}

void frm合同中止结账处理::setupGrids()
{
    setupGrid(MSFlexGrid1,
              {S("序"), S("项目"), S("设置时段"), S("计费方式"), S("收费标准"), S("减免天数"), S("时段总金额"), S("需结账"), QString(),
               QString()},
              {Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignRight, Grid::AlignRight, Grid::AlignRight,
               Grid::AlignCenter},
              2);
    setupGrid(MSFlexGrid2,
              {S("序"), S("收费项目"), S("结账时段"), S("应收金额"), S("生成应收"), S("实收金额"), S("差额"), S("处理"), QString()},
              {Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignRight, Grid::AlignRight, Grid::AlignRight, Grid::AlignRight,
               Grid::AlignLeft},
              1);
    setupGrid(MSFlexGrid3, {S("项  目"), S("摘  要"), S("单位"), S("数量"), S("单价"), S("金额"), QString(), S("对应科目"), QString()},
              {Grid::AlignLeft, Grid::AlignLeft, Grid::AlignCenter, Grid::AlignRight, Grid::AlignRight, Grid::AlignRight, Grid::AlignLeft,
               Grid::AlignLeft},
              1);
    MSFlexGrid3->setColWidth(6, 150);
    MSFlexGrid3->setCellBackColor(0, 6, QColor(255, 128, 128));
    setupGrid(MSFlexGrid4, {S("序"), S("摘要"), S("科目编号"), S("科目名称"), S("借方金额"), QString()},
              {Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignRight}, 1);
}

void frm合同中止结账处理::connectSignals()
{
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); });
    connect(settleButton, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(MSFlexGrid2, &Grid::cellClickedAt, this, [this](int r, int c) { MSFlexGrid2_Click(r, c); });
    connect(Text3, &QLineEdit::returnPressed, this, [this] { Text3_Enter(); });
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(Check6, &QCheckBox::clicked, this, [this] { Check6_Click(); });
    connect(Combo5, &QComboBox::activated, this, [this] { Combo5_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(bankButton, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(saveBankButton, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(closeBankButton, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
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
    for (QLineEdit* t : Text1) t->clear();
    MSFlexGrid1->clearBody();
    Text3->hide();
    showSheet();
}

void frm合同中止结账处理::Combo1_Click()
{
    if (Combo1->currentIndex() < 0) return;
    clearContract();
    for (QLineEdit* t : Text2) t->clear();
    if (m_buildings.isEmpty()) {
        Messages::info(S("尚未设置该操作人员对应的楼域范围，请先设置楼域范围！"), Messages::programName());
        return;
    }
    const QString office = Combo1->currentData().toString();
    QList<ContractEntry> contracts;
    if (!runGuarded([&] { contracts = terminatedContracts(Db::shared(), office, m_buildings); })) return;
    TreeView1->setUpdatesEnabled(false);
    TreeView1->clear();
    for (const ContractEntry& c : contracts) {
        auto* n = new QTreeWidgetItem(TreeView1);
        n->setText(0, c.number + QLatin1Char(' ') + c.tenant);
        n->setData(0, KeyRole, QStringLiteral("H") + c.number);
        n->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    }
    TreeView1->setUpdatesEnabled(true);
    TabStrip1->setCurrentIndex(0);
    m_panels->setCurrentWidget(receiptPage);
}

void frm合同中止结账处理::TreeView1_NodeClick(QTreeWidgetItem* node)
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
    Text2[0]->setText(h->tenant);
    Text2[1]->setText(bank ? bank->bank : QString());
    Text2[2]->setText(bank ? bank->account : QString());
    Text1[0]->setText(h->number);
    Text1[1]->setText(h->name);
    Text1[2]->setText(h->start.isValid() ? h->start.toString(QStringLiteral("yyyy-MM-dd")) : QString());
    Text1[3]->setText(h->terminated.isValid() ? h->terminated.toString(QStringLiteral("yyyy-MM-dd")) : QString());
    Text1[4]->setText(QString::number(h->leaseDays()));
    Text1[5]->setText(h->tenant);
    Text1[6]->setText(h->location);
    Text1[7]->setText(h->area.toString(2));
    // A text longer than its box shows from its start, and whole as the box's tip.
    for (QLineEdit* box : Text1) {
        box->setCursorPosition(0);
        box->setToolTip(box->text());
    }

    MSFlexGrid1->setRedraw(false);
    int n = 0;
    for (const PeriodListLine& l : lines) {
        ++n;
        const int row = MSFlexGrid1->AddItem({QString::number(n), l.itemText(), l.spanText, l.methodText, l.standardText,
                                              l.commission ? QString() : l.rentFreeText, l.total.toString(2), S("√"), l.itemCode,
                                              QString::number(l.key)});
        fitColumns(MSFlexGrid1, row, 2);
    }
    MSFlexGrid1->setRedraw(true);
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) (*it)->setBackground(0, palette().base());
    node->setBackground(0, QColor(0, 192, 192));
}

void frm合同中止结账处理::Command1_Click()
{
    if (!m_contract) return;
    m_sheet.clear();
    m_computed = false;
    Text3->hide();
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
    in.area = Decimal::fromText(Text1[7]->text());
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
        TabStrip1->setCurrentIndex(0);
    else if (m_sheet.refundMark)
        TabStrip1->setCurrentIndex(1);
    TabStrip1_Click();
    Messages::tell(S("结账计算完成，请做进一步结账操作！"));
}

void frm合同中止结账处理::showSheet()
{
    MSFlexGrid2->setRedraw(false);
    MSFlexGrid2->clearBody();
    for (int i = 0; i < m_sheet.rows.size(); ++i) {
        const SheetRow& r = m_sheet.rows.at(i);
        const int row = MSFlexGrid2->AddItem({QString::number(i + 1), r.itemText(), r.periodText, r.dueText, r.billed.toString(2),
                                              r.collected.toString(2), r.difference.toString(2), r.actionText(), QString::number(r.key)});
        fitColumns(MSFlexGrid2, row, 1);
    }
    MSFlexGrid2->setRedraw(true);

    MSFlexGrid3->setRedraw(false);
    MSFlexGrid3->clearBody();
    for (const ReceiptLine& l : m_sheet.receipt) {
        const int row = MSFlexGrid3->AddItem(
            {l.item, l.summary, QString(), QString(), QString(), l.amount.toString(2), QString(), l.accountText(), l.itemCode});
        MSFlexGrid3->setCellBackColor(row, 6, QColor(255, 128, 128));
        fitColumns(MSFlexGrid3, row, 1);
    }
    MSFlexGrid3->setRedraw(true);

    MSFlexGrid4->setRedraw(false);
    MSFlexGrid4->clearBody();
    for (int i = 0; i < m_sheet.refund.size(); ++i) {
        const RefundLine& l = m_sheet.refund.at(i);
        const int row = MSFlexGrid4->AddItem({QString::number(i + 1), l.summary, l.accountCode, l.accountName, l.amount.toString(2),
                                              l.claimLineId ? QString::number(l.claimLineId) : l.itemCode});
        fitColumns(MSFlexGrid4, row, 1);
    }
    MSFlexGrid4->setRedraw(true);

    TabStrip1->setTabIcon(0, m_sheet.receiptMark ? markIcon() : QIcon());
    TabStrip1->setTabIcon(1, m_sheet.refundMark ? markIcon() : QIcon());
    updateButtons();
}

void frm合同中止结账处理::updateButtons()
{
    // The print button serves a receipt that is to be printed; one recorded without
    // printing ("无需打印票据") is written by the confirmation, which stays open.
    const bool noPrint = Check6->isChecked() && Check6->isEnabled();
    Command4->setEnabled(m_sheet.receiptMark && receiptRecorded() && !noPrint);
    Command3->setEnabled(m_computed);
    Command8->setEnabled(m_sheet.refundMark);
}

void frm合同中止结账处理::TabStrip1_Click()
{
    m_panels->setCurrentWidget(TabStrip1->currentIndex() == 0 ? receiptPage : refundPage);
}

void frm合同中止结账处理::placeEditor(int row)
{
    m_editRow = row;
    MSFlexGrid2->setRow(row);
    MSFlexGrid2->setCol(kSettleDue);
    const QRect cell = MSFlexGrid2->visualRect(MSFlexGrid2->model()->index(row, kSettleDue));
    Text3->setGeometry(cell);
    Text3->setText(row >= 1 && row <= m_sheet.rows.size() ? m_sheet.rows.at(row - 1).dueText : QString());
    Text3->show();
    Text3->setFocus();
    Text3->selectAll();
}

void frm合同中止结账处理::MSFlexGrid2_Click(int row, int col)
{
    if (MSFlexGrid2->Rows() <= 1 || row < 1) return;
    if (col != kSettleDue || !m_sheet.editable(row - 1)) {
        Text3->hide();
        return;
    }
    placeEditor(row);
}

void frm合同中止结账处理::Text3_Enter()
{
    const int index = m_editRow - 1;
    if (index < 0 || index >= m_sheet.rows.size()) return;
    const QString text = Text3->text().trimmed();
    if (text.isEmpty()) {
        Messages::tell(S("请输入金额！"));
        Text3->setFocus();
        return;
    }
    const std::optional<Decimal> due = Decimal::parse(text);
    if (!due) {
        Messages::tell(S("请输入数字！"));
        Text3->setFocus();
        return;
    }
    const QString refusal = numberColumnRefusal(S("应收金额"), *due, NumberColumn::Money);
    if (!refusal.isEmpty()) {
        Messages::tell(refusal);
        Text3->setFocus();
        return;
    }
    m_sheet.editDue(index, *due, FeeItemAccounts);
    showSheet();
    const int next = m_sheet.nextEditableRow(index);
    if (next >= 0 && m_sheet.editable(next))
        placeEditor(next + 1);
    else
        Text3->hide();
}

bool frm合同中止结账处理::receiptRecorded() const
{
    return Combo2->currentIndex() != Combo2->count() - 1;
}

void frm合同中止结账处理::Combo2_Click()
{
    if (!receiptRecorded()) {
        for (QWidget* w : QList<QWidget*>{receiptBookLabel, receiptLabel, Combo5, Combo8, Check6}) w->setEnabled(false);
        updateButtons();
        return;
    }
    Check6->setEnabled(true);
    Check6_Click();
}

void frm合同中止结账处理::Check6_Click()
{
    const bool ticked = Check6->isChecked();
    for (QWidget* w : QList<QWidget*>{receiptBookLabel, receiptLabel, Combo5, Combo8}) w->setEnabled(ticked);
    if (ticked) LoadReceiptBooks();
    updateButtons();
}

void frm合同中止结账处理::LoadReceiptBooks()
{
    collection::BookKind kind = collection::BookKind::AnyPlain;
    switch (Combo2->currentIndex()) {
    case 0: kind = collection::BookKind::TaxControl; break;
    case 1: kind = collection::BookKind::PlainInvoice; break;
    case 2: kind = collection::BookKind::PlainReceipt; break;
    default: break;
    }
    Combo5->clear();
    Combo8->clear();
    QList<collection::ReceiptBook> books;
    runGuarded([&] { books = collection::receiptBooksOfKind(Db::shared(), Session::current().CurrentDeptNo, kind); },
               [](const DbError& e) { Messages::info(e.nativeCode() + QLatin1Char(' ') + e.text(), Messages::programName()); });
    for (const collection::ReceiptBook& b : books) Combo5->addItem(b.text(), b.book);
    Combo5->setCurrentIndex(-1);
}

void frm合同中止结账处理::Combo5_Click()
{
    LoadReceiptSheets();
}

void frm合同中止结账处理::LoadReceiptSheets()
{
    Combo8->clear();
    if (Combo5->currentIndex() < 0) return;
    QList<collection::BlankSheet> sheets;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    runGuarded([&] { sheets = collection::blankSheets(Db::shared(), Combo5->currentData().toString()); },
               [](const DbError& e) { Messages::error(e.text()); });
    QApplication::restoreOverrideCursor();
    for (const collection::BlankSheet& s : sheets) Combo8->addItem(s.number, s.id);
    Combo8->setCurrentIndex(sheets.isEmpty() ? -1 : 0);
}

void frm合同中止结账处理::Command4_Click()
{
    Messages::tell(S("无发票打印接口，票据打印功能还不能使用，请选择无需打印票据选项"));
}

void frm合同中止结账处理::Command5_Click()
{
    const QPoint corner = bankButton->mapTo(this, QPoint(bankButton->width(), bankButton->height()));
    Picture3->adjustSize();
    Picture3->openAt(corner - QPoint(Picture3->width(), Picture3->height()));
    Picture3->raise();
}

void frm合同中止结账处理::Command7_Click()
{
    Picture3->close();
}

void frm合同中止结账处理::Command6_Click()
{
    const QString name = Text2[0]->text().trimmed();
    const QString bank = Text2[1]->text().trimmed();
    const QString account = Text2[2]->text().trimmed();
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

void frm合同中止结账处理::Command8_Click()
{
    if (!m_contract) return;
    const QString form = Check1->isChecked() ? S("frm一事一报凭证打印") : S("frm财务凭证打印");
    if (!m_sheet.claimSaved) {
        if (!Messages::ask(S("退款凭证还未保存，是否要保存凭证？"))) return;
        if (Text2[0]->text().trimmed().isEmpty() || Text2[1]->text().trimmed().isEmpty() || Text2[2]->text().trimmed().isEmpty()) {
            Messages::tell(S("开户银行信息不完整，请核对！"));
            return;
        }
        if (m_sheet.refund.isEmpty()) {
            // The one-matter form says so as a note of the system, the plain form in a bare box.
            if (Check1->isChecked())
                Messages::tell(S("至少有一条详细内容！"));
            else
                Messages::show(S("至少有一条详细内容"), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
            return;
        }
        ClaimInput in;
        in.oneMatter = Check1->isChecked();
        in.payeeName = Text2[0]->text().trimmed();
        in.payeeBank = Text2[1]->text().trimmed();
        in.payeeAccount = Text2[2]->text().trimmed();
        in.contractNo = Text1[0]->text();
        in.contractName = Text1[1]->text();
        in.tenant = Text1[5]->text();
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
        Text3->hide();
        showSheet();
    }
    if (!claims::claimPrintOpener()(form, m_claimId)) Messages::tell(claims::claimPrintMissing(form));
}

void frm合同中止结账处理::Command3_Click()
{
    if (!m_contract || !m_computed) return;
    if (!Messages::ask(S("一旦结账确定，数据将不能做任何修改了，请核对结账数据\n\n确认继续做结账确定处理？"))) return;
    ConfirmChecks checks;
    checks.recordReceipt = receiptRecorded();
    checks.noPrint = Check6->isChecked();
    checks.collectionMethodChosen = receiptMethods->currentIndex() >= 0;
    checks.bookChosen = Combo5->currentIndex() >= 0;
    checks.sheetChosen = Combo8->currentIndex() >= 0;
    checks.refundMethodChosen = refundMethods->currentIndex() >= 0;
    checks.payeeName = Text2[0]->text().trimmed();
    checks.payeeBank = Text2[1]->text().trimmed();
    checks.payeeAccount = Text2[2]->text().trimmed();
    checks.claimMaker = claimMakers->currentText().trimmed();
    if (const std::optional<Refusal> r = confirmRefusal(m_sheet, checks)) {
        Messages::tell(r->message);
        if (QWidget* w = findChild<QWidget*>(r->focus); w && !r->focus.isEmpty()) w->setFocus();
        return;
    }
    ConfirmInput in;
    in.contractNo = m_contract->number;
    in.terminated = m_contract->terminated;
    in.today = QDate::currentDate();
    in.user = Session::current();
    in.recordReceipt = checks.recordReceipt;
    in.book = Combo5->currentData().toString();
    in.sheetNumber = Combo8->currentText();
    in.sheetId = Combo8->currentData().toLongLong();
    in.payer = Text1[5]->text().trimmed();
    in.collectionMethod = receiptMethods->currentText();
    in.refundMethod = refundMethods->currentText();
    in.claimMaker = checks.claimMaker;
    in.claim.oneMatter = Check1->isChecked();
    in.claim.payeeName = checks.payeeName;
    in.claim.payeeBank = checks.payeeBank;
    in.claim.payeeAccount = checks.payeeAccount;
    in.claim.contractNo = Text1[0]->text();
    in.claim.contractName = Text1[1]->text();
    in.claim.tenant = Text1[5]->text();
    in.claim.user = in.user;
    in.claim.now = QDateTime::currentDateTime();
    ConfirmResult result;
    if (!runGuarded([&] { result = confirmSettlement(Db::shared(), m_sheet, in); },
                    [](const DbError& e) { Messages::tell(e.isRefusal() ? e.text() : errorText(S("结账确定出错！"), e)); }))
        return;
    Messages::tell(S("结帐处理完成，请核对合同信息中对应的应收帐款信息！"));
    const QString number = m_contract->number;
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) {
        if ((*it)->data(0, KeyRole).toString() == QStringLiteral("H") + number) {
            delete *it;
            break;
        }
    }
    clearContract();
}
