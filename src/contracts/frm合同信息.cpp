#include "contracts/frm合同信息.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/dateparse.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "contracts/contractdata.h"
#include "contracts/openers.h"
#include "contracts/route.h"
#include "contracts/routepanel.h"
#include "contracts/satellites.h"
#include "contracts/screenkit.h"
#include "property/buildingrange.h"
#include "reference/reference_data.h"

using namespace contracts;

namespace {

const int kScreenTwips = Grid::kTwipsPerPixel;

} // namespace

Frm合同信息::Frm合同信息(QWidget* parent) : ListScreen(QStringLiteral("Frm合同信息"), QStringLiteral("合同信息"), parent)
{
    resize(17460 / kScreenTwips, 11760 / kScreenTwips);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 0);
    root->setSpacing(4);

    buildLeft();
    buildPage();
    auto* middle = new QHBoxLayout;
    middle->setSpacing(4);
    middle->addWidget(leftColumn);
    middle->addWidget(Picture2, 1);
    root->addLayout(middle, 1);
    buildBar();
    root->addWidget(Picture1);
    operatorStatus = makeOperatorStatusBar(this);
    root->addWidget(operatorStatus);
    bindPage();

    // The panels over the screen talk to the page through what they hand back.
    Picture8 = new ContractUnitsPanel(this);
    Picture8->setPage([this] { return ContractUnitsPanel::Page{officeCode(), Text1[6]->text(), contractId(), isNewMode()}; });
    connect(Picture8, &ContractUnitsPanel::unitsTaken, this, [this](const LeasedUnitsText& t) {
        Text1[3]->setText(t.text);
        Text1[4]->setText(t.area.toPlainString());
    });
    Picture9 = new TenantPicker(this);
    connect(Picture9, &TenantPicker::tenantChosen, this, [this](const QString& name, const QString& no) { setTenant(name, no); });
    Picture12 = new PaymentModePanel(this);
    Picture12->setLeaseEndBox(Text1[7]);
    Picture13 = new BaseRentPanel(this);
    Picture13->setLocked({Picture1, Picture2, TreeView1, leftColumn});
    const RoutePanel route = makeRoutePanel(contractPage, 9825 / kScreenTwips - 8);
    Picture10 = route.frame;
    MSFlexGrid1 = route.grid;
    Command27 = route.close;

    // The offices the user serves and the buildings of the operator's range.
    guarded([this] {
        Db& db = Db::shared();
        for (const reference::OfficeChoice& o : reference::userOffices(db, Session::current(), AppContext::current().HasSpecialReview))
            Combo1->addItem(o.text(), o.code);
        Combo1->setCurrentIndex(-1);
        m_buildings = buildingrange::buildingIds(db, Session::current().CurrentUserNo);
    });
    QDir().mkpath(QDir(AppSettings::dataFolder()).filePath(QStringLiteral("Temp")));
    Option2[0]->setChecked(true);
    showListButton->hide();
    合同界面清空();
    contractPage->setEnabled(false);
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Command30->setEnabled(false);
}

// ---------------------------------------------------------------- building

void Frm合同信息::buildLeft()
{
    leftColumn = new QFrame(this);
    leftColumn->setObjectName(QStringLiteral("Picture5"));
    leftColumn->setFixedWidth(300);
    auto* l = new QVBoxLayout(leftColumn);
    l->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(namedLabel(leftColumn, QStringLiteral("商场")));
    Combo1 = namedComboBox(leftColumn, QStringLiteral("Combo1"));
    top->addWidget(Combo1, 1);
    l->addLayout(top);
    TreeView1 = new QTreeWidget(leftColumn);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(false);
    l->addWidget(TreeView1, 1);
    auto* frame2 = new QGroupBox(QStringLiteral("合同状态"), leftColumn);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* g = new QGridLayout(frame2);
    g->setContentsMargins(6, 2, 6, 2);
    const char* captions[] = {"履行中", "已中止", "未提交", "审批中", "待签定", "待生效", "审批未通过", "全部"};
    for (int i = 0; i < 8; ++i) {
        Option2[i] = new QRadioButton(QString::fromUtf8(captions[i]), frame2);
        Option2[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        g->addWidget(Option2[i], i / 4, i % 4);
        connect(Option2[i], &QRadioButton::clicked, this, [this] { Combo1_Click(); });
    }
    l->addWidget(frame2);
    connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
    connect(TreeView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* it, int) { TreeView1_NodeClick(it->data(0, Qt::UserRole).toString()); });
}

void Frm合同信息::buildBar()
{
    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedHeight(450 / kScreenTwips);
    auto* l = new QHBoxLayout(Picture1);
    l->setContentsMargins(0, 0, 0, 0);
    hideListButton = namedButton(Picture1, QStringLiteral("◀"), QStringLiteral("Command29"));
    showListButton = namedButton(Picture1, QStringLiteral("▶"), QStringLiteral("Command28"));
    hideListButton->setToolTip(QStringLiteral("隐藏合同列表"));
    showListButton->setToolTip(QStringLiteral("显示合同列表"));
    for (QPushButton* b : {hideListButton, showListButton}) {
        b->setFixedWidth(28);
        l->addWidget(b);
    }
    l->addWidget(namedLabel(Picture1, QStringLiteral("定位")));
    Combo6 = namedComboBox(Picture1, QStringLiteral("Combo6"));
    Combo6->addItems({QStringLiteral("按客户名称"), QStringLiteral("按单元名称")});
    Combo6->setCurrentIndex(-1);
    Combo6->setMinimumWidth(110);
    l->addWidget(Combo6);
    l->addWidget(namedLabel(Picture1, QStringLiteral("值")));
    Text13 = namedLineEdit(Picture1, QStringLiteral("Text13"));
    Text13->setFixedWidth(150);
    l->addWidget(Text13);
    Command4 = namedButton(Picture1, QStringLiteral("查询"), QStringLiteral("Command4"));
    l->addWidget(Command4);
    l->addStretch(1);
    Command1 = namedButton(Picture1, QStringLiteral("新增"), QStringLiteral("Command1"));
    Command2 = namedButton(Picture1, QStringLiteral("确定"), QStringLiteral("Command2"));
    Command9 = namedButton(Picture1, QStringLiteral("提交"), QStringLiteral("Command9"));
    Command3 = namedButton(Picture1, QStringLiteral("删除"), QStringLiteral("Command3"));
    voidButton = namedButton(Picture1, QStringLiteral("作废"), QStringLiteral("Command10"));
    Command30 = namedButton(Picture1, QStringLiteral("合同文本生成"), QStringLiteral("Command30"));
    closeButton = namedButton(Picture1, QStringLiteral("退出"), QStringLiteral("Command6"));
    voidButton->hide();
    // The record buttons 50 twips apart; "合同文本生成" touches "退出", which ends 400 from the edge.
    auto* right = new QHBoxLayout;
    right->setSpacing(50 / kScreenTwips);
    for (QPushButton* b : {Command1, Command2, Command9, Command3, voidButton}) right->addWidget(b);
    right->addSpacing(90 / kScreenTwips);
    auto* last = new QHBoxLayout;
    last->setSpacing(0);
    last->addWidget(Command30);
    last->addWidget(closeButton);
    right->addLayout(last);
    l->addLayout(right);
    l->addSpacing(400 / kScreenTwips);

    connect(hideListButton, &QPushButton::clicked, this, [this] { Command29_Click(); });
    connect(showListButton, &QPushButton::clicked, this, [this] { Command28_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Combo6, &QComboBox::activated, this, [this](int) {
        if (!Text13->text().isEmpty()) {
            Text13->setFocus();
            Text13->selectAll();
        }
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // "新增" opens an empty page; while adding the same button reads "取消".
    connect(this, &ListScreen::modeChanged, Command1,
            [this](Mode m) { Command1->setText(m == Mode::Adding ? QStringLiteral("取消") : QStringLiteral("新增")); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command30, &QPushButton::clicked, this, [this] { Command30_Click(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { Command6_Click(); });
}

void Frm合同信息::buildPage()
{
    Picture2 = new QFrame(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setFrameShape(QFrame::StyledPanel);
    Picture2->setAutoFillBackground(true);
    QPalette pal = Picture2->palette();
    pal.setColor(QPalette::Window, QColor(171, 171, 171));
    Picture2->setPalette(pal);
    auto* centre = new QHBoxLayout(Picture2);
    centre->setContentsMargins(2, 2, 2, 2);
    contractPage = new QFrame(Picture2);
    contractPage->setObjectName(QStringLiteral("Picture3"));
    contractPage->setFrameShape(QFrame::StyledPanel);
    contractPage->setAutoFillBackground(true);
    contractPage->setPalette(QApplication::palette());
    contractPage->setMaximumWidth(9825 / kScreenTwips + 40);
    centre->addStretch(1);
    centre->addWidget(contractPage, 100);
    centre->addStretch(1);

    // The lease dates are typed or chosen; signing, effect and termination dates are chosen.
    const QHash<int, QString> dateButtons{{6, QStringLiteral("Command13")},
                                          {7, QStringLiteral("Command14")},
                                          {11, QStringLiteral("Command15")},
                                          {14, QStringLiteral("Command26")},
                                          {12, QStringLiteral("Command12")}};
    for (int i = 0; i < 17; ++i) {
        if (i == 8 || i == 13) continue;
        if (dateButtons.contains(i)) {
            auto* d = new DateBox(contractPage, QStringLiteral("Text1_%1").arg(i), dateButtons.value(i));
            dateBoxes.insert(i, d);
            Text1[i] = d->edit();
        } else {
            Text1[i] = namedLineEdit(contractPage, QStringLiteral("Text1_%1").arg(i));
        }
    }
    leaseStartCalendar = dateBoxes.value(6)->button();
    leaseEndCalendar = dateBoxes.value(7)->button();
    signedOnCalendar = dateBoxes.value(11)->button();
    effectiveOnCalendar = dateBoxes.value(14)->button();
    endedOnCalendar = dateBoxes.value(12)->button();
    Text1_8 = new QPlainTextEdit(contractPage);
    Text1_8->setObjectName(QStringLiteral("Text1_8"));
    Text1_8->setMinimumHeight(60);
    for (int i : {2, 3, 4}) Text1[i]->setReadOnly(true);
    for (int i : {11, 12, 14}) dateBoxes.value(i)->setPickOnly(true);
    Check1 = new QCheckBox(QStringLiteral("采用自动编号"), contractPage);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(true);
    Label1_17 = namedLabel(contractPage, QStringLiteral("共承租  天"));
    Label1_17->setObjectName(QStringLiteral("Label1_17"));
    tenantButton = namedButton(contractPage, QStringLiteral("选择商户"), QStringLiteral("Command16"));
    unitsButton = namedButton(contractPage, QStringLiteral("租赁商铺信息"), QStringLiteral("Command5"));
    feesButton = namedButton(contractPage, QStringLiteral("租赁费用设置"), QStringLiteral("Command7"));
    baseRentButton = namedButton(contractPage, QStringLiteral("基本租金设置"), QStringLiteral("Command35"));
    paymentModesButton = namedButton(contractPage, QStringLiteral("支付方式设置"), QStringLiteral("Command20"));
    saveTemplateButton = namedButton(contractPage, QStringLiteral("主要条款保存为模板"), QStringLiteral("Command17"));

    auto* page = new QVBoxLayout(contractPage);
    page->setContentsMargins(8, 6, 8, 6);
    page->setSpacing(4);
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    auto withUnit = [this](QWidget* box, const char* unit) {
        auto* row = new QHBoxLayout;
        row->addWidget(box);
        row->addWidget(namedLabel(contractPage, QString::fromUtf8(unit)));
        return row;
    };
    g->addWidget(namedLabel(contractPage, QStringLiteral("合同名称")), 0, 0);
    g->addWidget(Text1[0], 0, 1, 1, 3);
    g->addWidget(namedLabel(contractPage, QStringLiteral("合同编号")), 0, 4);
    g->addWidget(Text1[1], 0, 5);
    g->addWidget(Check1, 0, 6);
    g->addWidget(namedLabel(contractPage, QStringLiteral("承租方")), 1, 0);
    g->addWidget(Text1[2], 1, 1, 1, 5);
    g->addWidget(tenantButton, 1, 6);
    g->addWidget(namedLabel(contractPage, QStringLiteral("承租商铺")), 2, 0);
    g->addWidget(Text1[3], 2, 1, 1, 5);
    g->addWidget(unitsButton, 2, 6);
    g->addWidget(namedLabel(contractPage, QStringLiteral("租赁面积")), 3, 0);
    g->addLayout(withUnit(Text1[4], "平方米"), 3, 1, 1, 3);
    g->addWidget(namedLabel(contractPage, QStringLiteral("合同金额")), 3, 4);
    g->addLayout(withUnit(Text1[5], "元"), 3, 5);
    g->addWidget(namedLabel(contractPage, QStringLiteral("承租期 从")), 4, 0);
    g->addWidget(dateBoxes.value(6), 4, 1);
    g->addWidget(namedLabel(contractPage, QStringLiteral("至")), 4, 2, Qt::AlignCenter);
    g->addWidget(dateBoxes.value(7), 4, 3);
    g->addWidget(Label1_17, 4, 4, 1, 2);
    auto* terms = new QHBoxLayout;
    terms->addWidget(namedLabel(contractPage, QStringLiteral("主要条款")));
    terms->addStretch(1);
    for (QPushButton* b : {feesButton, baseRentButton, paymentModesButton}) terms->addWidget(b);
    g->addLayout(terms, 5, 0, 1, 7);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 2);
    g->setColumnStretch(5, 2);
    page->addLayout(g);
    page->addWidget(Text1_8, 1);
    auto* signers = new QHBoxLayout;
    signers->addWidget(namedLabel(contractPage, QStringLiteral("承租方签字人")));
    signers->addWidget(Text1[9], 1);
    signers->addWidget(namedLabel(contractPage, QStringLiteral("本方经办人")));
    signers->addWidget(Text1[10], 1);
    signers->addWidget(saveTemplateButton);
    page->addLayout(signers);
    Frame3 = new ContractAttachments(contractPage);
    page->addWidget(Frame3);
    buildStatusFrame(page);

    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(tenantButton, &QPushButton::clicked, this, [this] { Command16_Click(); });
    connect(unitsButton, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(feesButton, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(baseRentButton, &QPushButton::clicked, this, [this] { Command35_Click(); });
    connect(paymentModesButton, &QPushButton::clicked, this, [this] { Command20_Click(); });
    connect(saveTemplateButton, &QPushButton::clicked, this, [this] { Command17_Click(); });
    for (int i : {6, 7}) connect(Text1[i], &QLineEdit::textChanged, this, [this, i] { Text1_Change(i); });
    // Entering a contract box selects its whole text.
    QList<QWidget*> boxes;
    for (QLineEdit* box : Text1)
        if (box) boxes << box;
    selectAllOnFocus(boxes);
}

// The contract's state: signing, entry into force, termination.
void Frm合同信息::buildStatusFrame(QVBoxLayout* page)
{
    Frame1 = new QGroupBox(QStringLiteral("合同状态信息"), contractPage);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    for (int i : {11, 14, 12}) dateBoxes.value(i)->setParent(Frame1);
    for (int i : {15, 16}) Text1[i]->setParent(Frame1);
    Check2 = new QCheckBox(QStringLiteral("签定即生效"), Frame1);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setChecked(true);
    Command18 = namedButton(Frame1, QStringLiteral("合同签订"), QStringLiteral("Command18"));
    Command19 = namedButton(Frame1, QStringLiteral("合同中止"), QStringLiteral("Command19"));
    Label1_18 = namedLabel(Frame1, QString());
    Label1_18->setObjectName(QStringLiteral("Label1_18"));
    QFont bold = Label1_18->font();
    bold.setBold(true);
    Label1_18->setFont(bold);

    auto* f1 = new QGridLayout(Frame1);
    f1->setContentsMargins(6, 2, 6, 4);
    f1->setVerticalSpacing(4);
    f1->addWidget(namedLabel(Frame1, QStringLiteral("签订日期")), 0, 0);
    f1->addWidget(dateBoxes.value(11), 0, 1);
    f1->addWidget(namedLabel(Frame1, QStringLiteral("生效日期")), 0, 2);
    f1->addWidget(dateBoxes.value(14), 0, 3);
    f1->addWidget(namedLabel(Frame1, QStringLiteral("中止日期")), 0, 4);
    f1->addWidget(dateBoxes.value(12), 0, 5);
    f1->addWidget(namedLabel(Frame1, QStringLiteral("正式合同编号")), 1, 0);
    f1->addWidget(Text1[16], 1, 1);
    f1->addWidget(namedLabel(Frame1, QStringLiteral("中止原因")), 1, 2);
    f1->addWidget(Text1[15], 1, 3, 1, 3);
    f1->addWidget(Check2, 2, 0, 1, 2);
    f1->addWidget(Command18, 2, 2);
    f1->addWidget(Command19, 2, 3);
    auto* st = new QHBoxLayout;
    st->addWidget(namedLabel(Frame1, QStringLiteral("合同状态：")));
    st->addWidget(Label1_18, 1);
    f1->addLayout(st, 2, 4, 1, 2);
    page->addWidget(Frame1);

    connect(Command18, &QPushButton::clicked, this, [this] { Command18_Click(); });
    connect(Command19, &QPushButton::clicked, this, [this] { Command19_Click(); });
}

// The page's boxes as typed: the rules check them, the save converts them.
void Frm合同信息::bindPage()
{
    using F = ContractForm;
    const QList<std::pair<QLineEdit*, QString F::*>> boxes{
        {Text1[0], &F::name},         {Text1[1], &F::number},     {Text1[2], &F::tenantName}, {Text1[3], &F::location},
        {Text1[4], &F::area},         {Text1[5], &F::amount},     {Text1[6], &F::start},      {Text1[7], &F::end},
        {Text1[9], &F::tenantSigner}, {Text1[10], &F::ownSigner}, {Text1[11], &F::signedOn},  {Text1[12], &F::terminatedOn},
        {Text1[14], &F::effectiveOn}, {Text1[15], &F::reason},    {Text1[16], &F::archiveNo}};
    for (const auto& [box, member] : boxes) m_page.text(box, member, box->objectName(), RecordBinder<F>::Optional, false);
    m_page.text(Text1_8, &F::terms, Text1_8->objectName(), RecordBinder<F>::Optional, false);
}

ContractForm Frm合同信息::typedForm() const
{
    ContractForm f;
    m_page.read(f, false);
    f.tenantNo = m_tenantNo;
    f.office = officeCode();
    return f;
}

void Frm合同信息::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (Picture13 && Picture13->isVisible()) Picture13->follow(Picture2->geometry());
}

void Frm合同信息::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The screen works maximised in the main window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !sub->isMaximized()) sub->showMaximized();
}

// ---------------------------------------------------------------- state

QString Frm合同信息::officeCode() const
{
    return Combo1->currentIndex() < 0 ? QString() : Combo1->currentData().toString();
}

bool Frm合同信息::isNewMode() const
{
    return mode() == Mode::Adding;
}

qint64 Frm合同信息::contractId() const
{
    return m_contractId;
}

void Frm合同信息::setTenant(const QString& name, const QString& customerNo)
{
    Text1[2]->setText(name);
    m_tenantNo = customerNo;
}

// ---------------------------------------------------------------- list and search

void Frm合同信息::Combo1_Click()
{
    if (Combo1->currentIndex() < 0) return;
    合同界面清空();
    if (m_buildings.isEmpty()) {
        Messages::show(QStringLiteral("尚未设置该操作人员对应的楼域范围，请先设置楼域范围！"), Messages::programName(), MsgIcon::None,
                       MsgButtons::Ok);
        return;
    }
    int filter = 0;
    for (int i = 0; i < 8; ++i)
        if (Option2[i]->isChecked()) filter = i;
    TreeView1->setUpdatesEnabled(false);
    const bool listed = guarded([&] {
        const QList<ListEntry> entries = list(Db::shared(), officeCode(), m_buildings, filter);
        TreeView1->clear();
        for (const ListEntry& e : entries) {
            auto* it = new QTreeWidgetItem(TreeView1, {e.text()});
            it->setData(0, Qt::UserRole, QStringLiteral("H") + e.number);
            it->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
            if (e.terminated) it->setForeground(0, QColor(255, 0, 0));
        }
    });
    TreeView1->setUpdatesEnabled(true);
    if (!listed) return;
    Picture2->setEnabled(true);
    Command1->setEnabled(true);
    setMode(Mode::Browse);
    contractPage->setEnabled(false);
}

void Frm合同信息::Command4_Click()
{
    if (Text13->text().isEmpty()) return;
    guarded([&] {
        QString key;
        if (Combo6->currentIndex() == 0) {
            key = Text13->text().trimmed();
        } else {
            key = contractWithUnit(Db::shared(), officeCode(), Text13->text());
            if (key.isEmpty()) return;
        }
        const int n = TreeView1->topLevelItemCount();
        for (int i = 0; i < n; ++i)
            if (TreeView1->topLevelItem(i)->text(0).contains(key)) TreeView1->topLevelItem(i)->setBackground(0, QColor(255, 229, 153));
        auto mark = [&](QTreeWidgetItem* it, bool on) {
            QFont f = it->font(0);
            f.setBold(on);
            it->setFont(0, f);
            if (on) {
                it->setBackground(0, QColor(217, 233, 253));
                TreeView1->setCurrentItem(it);
                TreeView1->scrollToItem(it);
            } else {
                it->setSelected(false);
                it->setForeground(0, QColor(0, 0, 0));
            }
        };
        int found = 0;
        for (int i = (m_searchNext ? m_searchPos : 0); i < n && !found; ++i)
            if (TreeView1->topLevelItem(i)->text(0).contains(key)) found = i + 1;
        if (!m_searchNext) {
            if (!found) {
                Messages::info(QStringLiteral("未能定位到您所查询的客户信息！"), Messages::programName());
                return;
            }
            mark(TreeView1->topLevelItem(found - 1), true);
            Command4->setText(QStringLiteral("下一个"));
            m_searchNext = true;
            m_searchPos = found;
        } else {
            QTreeWidgetItem* old = m_searchPos >= 1 && m_searchPos <= n ? TreeView1->topLevelItem(m_searchPos - 1) : nullptr;
            if (!found) {
                for (int i = 0; i < n; ++i)
                    if (TreeView1->topLevelItem(i)->text(0).contains(key))
                        TreeView1->topLevelItem(i)->setBackground(0, QColor(255, 255, 255));
                if (old) mark(old, false);
                m_searchPos = 0;
                Command4->setText(QStringLiteral("查询"));
                m_searchNext = false;
                Messages::info(QStringLiteral("查询结束！"), Messages::programName());
                return;
            }
            if (old) mark(old, false);
            mark(TreeView1->topLevelItem(found - 1), true);
            m_searchPos = found;
        }
        TreeView1_NodeClick(TreeView1->topLevelItem(found - 1)->data(0, Qt::UserRole).toString());
    }, [](const DbError& e) { Messages::info(e.plainLead() + e.nativeCode() + QLatin1Char(' ') + e.description(), Messages::programName()); });
}

void Frm合同信息::Command28_Click()
{
    leftColumn->show();
    showListButton->hide();
    hideListButton->show();
}

void Frm合同信息::Command29_Click()
{
    leftColumn->hide();
    hideListButton->hide();
    showListButton->show();
}

// ---------------------------------------------------------------- loading

void Frm合同信息::合同界面清空()
{
    m_page.show(ContractForm());
    m_contractId = 0;
    m_tenantNo.clear();
    Label1_17->setText(QStringLiteral("共承租  天"));
    Label1_18->clear();
    Picture8->clear();
    Picture9->clear();
    Picture12->clear();
    Picture13->clear();
    for (QPushButton* b :
         {Command3, unitsButton, feesButton, baseRentButton, paymentModesButton, Command9, voidButton, tenantButton, Command18, Command19, saveTemplateButton})
        b->setEnabled(false);
    Frame3->setEditable(false);
    for (QToolButton* b : {endedOnCalendar, signedOnCalendar, effectiveOnCalendar}) b->hide();
    Command9->setText(QStringLiteral("提交"));
    m_submits = true;
    Command18->setText(QStringLiteral("合同签订"));
    m_signs = true;
    // The attachments of the contract shown before go with it.
    Frame3->clear();
}

void Frm合同信息::TreeView1_NodeClick(const QString& key)
{
    contractPage->setEnabled(true);
    合同界面清空();
    if (!key.startsWith(QLatin1Char('H'))) return;
    guarded([&] {
        const std::optional<ContractHeader> c = loadByNumber(Db::shared(), key.mid(1));
        if (!c) return;
        showContract(*c);
        Frame3->list(c->id);
        Picture8->showRows(currentUnits(Db::shared(), c->id, QDate::currentDate(), true));
    });
}

void Frm合同信息::showContract(const ContractHeader& c)
{
    m_page.show(formOf(c));
    m_contractId = c.id;
    m_tenantNo = c.tenantNo;
    Text1[1]->setReadOnly(true);
    Label1_18->setText(stateCaption(c, QDate::currentDate()));
    Command30->setEnabled(true);
    applyCommands(c);
}

void Frm合同信息::applyCommands(const ContractHeader& c)
{
    const Commands k = commandsFor(c);
    setMode(k.save ? Mode::Editing : Mode::Browse);
    Command2->setEnabled(k.save);
    Command9->setEnabled(k.submitOrRoute);
    Command9->setText(k.submitCaption);
    m_submits = k.submits;
    Command3->setEnabled(k.remove);
    voidButton->setEnabled(k.voidIt);
    Command18->setText(k.signCaption);
    m_signs = k.signs;
    Command18->setEnabled(k.sign);
    Command19->setEnabled(k.terminate);
    Frame3->setEditable(k.attachments);
    tenantButton->setEnabled(k.chooseTenant);
    Picture8->setPicking(k.unitPicking);
    leaseStartCalendar->setVisible(k.save);
    leaseEndCalendar->setVisible(k.save);
    signedOnCalendar->setVisible(k.datePicker == 11);
    effectiveOnCalendar->setVisible(k.datePicker == 14);
    endedOnCalendar->setVisible(k.datePicker == 12);
    for (QPushButton* b : {feesButton, baseRentButton, paymentModesButton, unitsButton}) b->setEnabled(true);
    saveTemplateButton->setEnabled(true);
    // Boxes of a contract that may no longer change are read-only.
    for (int i : {0, 5, 6, 7, 9, 10}) Text1[i]->setReadOnly(!k.save);
    Text1_8->setReadOnly(!k.save);
    Text1[15]->setReadOnly(!k.terminate);
    Text1[16]->setReadOnly(!k.sign);
}

void Frm合同信息::Text1_Change(int index)
{
    if (index != 6 && index != 7) return;
    const QDate s = parseUserDate(Text1[6]->text()), e = parseUserDate(Text1[7]->text());
    if (s.isValid() && e.isValid()) Label1_17->setText(leaseDaysCaption(s, e));
}

// ---------------------------------------------------------------- record

void Frm合同信息::Command1_Click()
{
    if (isNewMode()) {
        setMode(Mode::Browse);
        合同界面清空();
        contractPage->setEnabled(false);
        Command2->setEnabled(false);
        return;
    }
    setMode(Mode::Adding);
    合同界面清空();
    contractPage->setEnabled(true);
    Check1_Click();
    for (int i : {0, 5, 6, 7, 9, 10}) Text1[i]->setReadOnly(false);
    Text1_8->setReadOnly(false);
    leaseStartCalendar->show();
    leaseEndCalendar->show();
    Text1[0]->setFocus();
    Command2->setEnabled(true);
    unitsButton->setEnabled(true);
    tenantButton->setEnabled(true);
    saveTemplateButton->setEnabled(true);
    Text1_8->setPlainText(readTermsTemplate());
}

void Frm合同信息::Check1_Click()
{
    if (!isNewMode()) return;
    if (Check1->isChecked()) {
        Text1[1]->setText(automaticNumberPlaceholder());
        Text1[1]->setReadOnly(true);
    } else {
        Text1[1]->setText(typedNumberPlaceholder());
        Text1[1]->setReadOnly(false);
    }
}

void Frm合同信息::Command2_Click()
{
    const bool isNew = isNewMode();
    if (!isNew && contractId() == 0) return;
    ContractForm f = typedForm();
    f.isNew = isNew;
    f.automaticNumber = Check1->isChecked();
    f.unitRows = Picture8->count();
    const FormCheck check = checkForm(f);
    auto focus = [this](const QString& name) {
        if (name.isEmpty()) return;
        if (QWidget* w = findChild<QWidget*>(name)) w->setFocus();
    };
    if (!check.ok) {
        if (!check.message.isEmpty()) Messages::tell(check.message);
        focus(check.focus);
        return;
    }
    SaveInput in;
    in.header = check.header;
    in.header.id = isNew ? 0 : contractId();
    in.automaticNumber = isNew && Check1->isChecked();
    in.units = Picture8->rows();
    SaveOutcome out;
    if (!guarded([&] { out = save(Db::shared(), in, Session::current(), QDateTime::currentDateTime()); },
                 [](const DbError& e) { Messages::tell(failureWithCode(QStringLiteral("合同保存出错！"), e)); }))
        return;
    if (!out.ok) {
        if (out.message.endsWith(QStringLiteral("编号的合同已经存在，请输入其他的合同编号")))
            Messages::show(out.message, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        else
            Messages::tell(out.message);
        focus(out.focus);
        return;
    }
    m_contractId = out.id;
    Picture8->showRows(out.units);
    Frame3->setEditable(true);
    for (QPushButton* b : {feesButton, baseRentButton, paymentModesButton, unitsButton}) b->setEnabled(true);
    Picture8->setPicking(true);
    if (isNew) {
        auto* it = new QTreeWidgetItem({out.number + QLatin1Char(' ') + in.header.tenantName});
        it->setData(0, Qt::UserRole, QStringLiteral("H") + out.number);
        it->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
        TreeView1->insertTopLevelItem(0, it);
        TreeView1->setCurrentItem(it);
        TreeView1_NodeClick(QStringLiteral("H") + out.number);
    }
    // A saved contract stays on the page for changes.
    if (isNewMode()) setMode(Mode::Editing);
}

void Frm合同信息::Command3_Click()
{
    const qint64 id = contractId();
    if (id == 0) return;
    bool removed = false;
    const bool ran = guarded(
        [&] {
            Db& db = Db::shared();
            const std::optional<ContractHeader> c = loadById(db, id);
            if (!c) return;
            if (!isEditable(*c)) {
                Messages::tell(QStringLiteral("该合同已经提交审批或已经中止，不能删除！"));
                return;
            }
            if (Messages::show(QStringLiteral("确定要删除合同编号为 %1 的合同信息吗？").arg(c->number), Messages::appTitle(), MsgIcon::None,
                               MsgButtons::YesNo) == MsgAnswer::No)
                return;
            const contracts::Outcome o = remove(db, id, QDate::currentDate());
            if (!o.ok) {
                Messages::info(o.message, o.message.startsWith(QStringLiteral("已设置合同对应的收费标准")) ? QStringLiteral("提醒！")
                                                                                                           : Messages::systemTitle());
                return;
            }
            removed = true;
        },
        [](const DbError& e) { Messages::tell(failureWithCode(QStringLiteral("合同删除出错！"), e)); });
    if (!ran || !removed) return;
    Messages::tell(QStringLiteral("删除操作完成！"));
    Combo1_Click();
}

void Frm合同信息::Command6_Click()
{
    closeScreen(this);
}

void Frm合同信息::Command9_Click()
{
    const qint64 id = contractId();
    if (id <= 0) return;
    guarded([&] {
        if (!m_submits) {
            const std::optional<ContractHeader> c = loadById(Db::shared(), id);
            if (!c) return;
            fillRouteGrid(MSFlexGrid1, this, routeSteps(Db::shared(), c->number), Session::current(), true);
            showRoutePanel({Picture10, MSFlexGrid1, Command27}, contractPage);
            return;
        }
        // Without a route the user may approve the contract at once.
        SubmitOutcome o = submit(Db::shared(), id, QDate::currentDate(), false);
        if (o.result == SubmitOutcome::NoRoute) {
            if (!Messages::ask(noRouteQuestion())) return;
            o = submit(Db::shared(), id, QDate::currentDate(), true);
        }
        if (!o.ok) {
            Messages::tell(o.message);
            return;
        }
        // The contract again with the commands its new state allows.
        const std::optional<ContractHeader> c = loadById(Db::shared(), id);
        if (c) TreeView1_NodeClick(QStringLiteral("H") + c->number);
        Command9->setText(QStringLiteral("流转信息"));
        m_submits = false;
    });
}

// ---------------------------------------------------------------- the panels

void Frm合同信息::Command16_Click()
{
    Picture9->openBelow(officeCode(), tenantButton);
}

void Frm合同信息::Command5_Click()
{
    if (Text1[6]->text().isEmpty()) {
        Messages::tell(QStringLiteral("请输入承租期范围！"));
        return;
    }
    openBelow(Picture8, unitsButton);
}

void Frm合同信息::Command20_Click()
{
    if (Picture12->load(contractId())) openBelow(Picture12, paymentModesButton);
}

void Frm合同信息::Command35_Click()
{
    Picture13->open(contractId(), Picture2->geometry());
}

void Frm合同信息::Command7_Click()
{
    const QDate s = parseUserDate(Text1[6]->text()), e = parseUserDate(Text1[7]->text());
    if (!s.isValid() || !e.isValid()) {
        Messages::tell(QStringLiteral("请输入正确合同的起止日期！"));
        return;
    }
    if (!feeStandardScreen()) {
        Messages::tell(QStringLiteral("收费标准设置界面尚未开放，暂时不能设置租赁费用！"));
        return;
    }
    feeStandardScreen()({leaseSummary(Text1[1]->text(), Text1[0]->text(), Text1[2]->text(), s, e, Text1[4]->text(), Text1[5]->text()),
                         Text1[1]->text(), Text1[4]->text()});
}

// ---------------------------------------------------------------- signing

void Frm合同信息::Command18_Click()
{
    const qint64 id = contractId();
    if (id == 0) return;
    const bool signing = m_signs;
    contracts::Outcome o;
    if (!guarded([&] {
            const ContractForm f = typedForm();
            o = signing ? sign(Db::shared(), id, f.signedOn, f.archiveNo, Check2->isChecked())
                        : putInForce(Db::shared(), id, f.effectiveOn, f.archiveNo);
        }))
        return;
    if (!o.ok) {
        if (o.focus == QStringLiteral("Text1_11"))
            Messages::show(o.message, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        else if (o.focus == QStringLiteral("Text1_16"))
            Messages::info(o.message, Messages::programName());
        else
            Messages::tell(o.message);
        if (o.focus == QStringLiteral("Text1_16")) Text1[16]->setFocus();
        return;
    }
    std::optional<ContractHeader> c;
    if (guarded([&] { c = loadById(Db::shared(), id); }) && c) TreeView1_NodeClick(QStringLiteral("H") + c->number);
}

void Frm合同信息::Command19_Click()
{
    const qint64 id = contractId();
    if (id == 0) return;
    if (Messages::show(QStringLiteral("确定要中止本合同履行吗？"), Messages::appTitle(), MsgIcon::None, MsgButtons::YesNo) == MsgAnswer::No)
        return;
    contracts::Outcome o;
    const ContractForm f = typedForm();
    if (!guarded([&] { o = terminate(Db::shared(), id, f.terminatedOn, f.reason); })) return;
    if (!o.ok) {
        Messages::info(o.message, QStringLiteral("提醒！"));
        return;
    }
    std::optional<ContractHeader> c;
    if (!guarded([&] { c = loadById(Db::shared(), id); }) || !c) return;
    const QString number = c->number;
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = TreeView1->topLevelItem(i);
        if (it->data(0, Qt::UserRole).toString() == QStringLiteral("H") + number && !it->text(0).endsWith(QStringLiteral(" 已终止"))) {
            it->setText(0, it->text(0) + QStringLiteral(" 已终止"));
            it->setForeground(0, QColor(255, 0, 0));
        }
    }
    TreeView1_NodeClick(QStringLiteral("H") + number);
}

// ---------------------------------------------------------------- template and document

void Frm合同信息::Command17_Click()
{
    if (Messages::show(QStringLiteral("确认要把当前的主要条款内容保存为模块？"), Messages::appTitle(), MsgIcon::None, MsgButtons::YesNo) !=
        MsgAnswer::Yes)
        return;
    QString error;
    if (!writeTermsTemplate(Text1_8->toPlainText(), &error)) Messages::tell(QStringLiteral("主要条款模板保存失败：") + error);
}

void Frm合同信息::Command30_Click()
{
    if (!contractPrinter()) {
        Messages::tell(QStringLiteral("合同文本生成的功能尚未开放！"));
        return;
    }
    contractPrinter()({Text1[1]->text(), Text1[2]->text(), Text1[3]->text(), Text1[4]->text(), Text1[5]->text(), Text1[6]->text(),
                       Text1[7]->text(), Text1_8->toPlainText()});
}
