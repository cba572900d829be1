#include "collection/frm押金处理.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "collection/frm押金处理_legend.h"
#include "common/controls.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"

using namespace deposits;

namespace {

using collection::depositlegend::kAheadCollected;
using collection::depositlegend::kAheadOpen;
using collection::depositlegend::kDueCollected;
using collection::depositlegend::kDueOpen;

Grid* newGrid(QWidget* parent, const QString& name, const QList<std::pair<QString, int>>& columns, int fixedCols)
{
    auto* g = new Grid(parent);
    g->setObjectName(name);
    g->setCols(int(columns.size()));
    g->setRows(1);
    g->setFixedRows(1);
    g->setFixedCols(fixedCols);
    for (int c = 0; c < columns.size(); ++c) {
        g->setTextMatrix(0, c, columns[c].first);
        g->setColAlignment(c, columns[c].second);
    }
    return g;
}

// The first columns (row number, ticks, marks) at their own small widths.
void narrow(Grid* g, const QList<int>& twips)
{
    for (int c = 0; c < twips.size(); ++c) g->setColWidth(c, twips[c]);
}

// The columns of the lists the receipt lines come from (open deposits, convertible receivables).
QList<std::pair<QString, int>> sourceColumns()
{
    return {{QStringLiteral("序"), Grid::AlignLeft},
            {QStringLiteral("收"), Grid::AlignCenter},
            {QStringLiteral("项目").leftJustified(17), Grid::AlignLeft},
            {QStringLiteral("应收年月"), Grid::AlignLeft},
            {QStringLiteral("应收金额"), Grid::AlignRight},
            {QStringLiteral("对应科目").leftJustified(11), Grid::AlignLeft},
            {QStringLiteral("拆分"), Grid::AlignLeft},
            {QStringLiteral("备注").leftJustified(42), Grid::AlignLeft}};
}

// A caption and its box side by side in `row`; gives back the caption.
QLabel* addLabelled(QBoxLayout* row, QLabel* caption, QWidget* w)
{
    row->addWidget(caption);
    row->addWidget(w);
    return caption;
}

} // namespace

// Frame captions are bold; a style sheet's font stays with the frame itself.
QGroupBox* frm押金处理::frame(const QString& name, const QString& title)
{
    auto* g = new QGroupBox(title, this);
    g->setObjectName(name);
    g->setStyleSheet(QStringLiteral("QGroupBox#%1 { font-weight: bold; }").arg(name));
    return g;
}

void frm押金处理::plain(QWidget* w)
{
    w->setFont(font());
}

void frm押金处理::buildControls()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 0);
    auto* body = new QHBoxLayout;
    root->addLayout(body, 1);

    buildTreeColumn(body);

    auto* right = new QVBoxLayout;
    body->addLayout(right, 3);
    buildContractHeader(right);
    buildDepositList(right);
    buildStatusList(right);
    buildRefundList(right);
    buildReceiptLines(right);
    buildCollectionStrip(right);

    buildStatusBar(root);
    connectControls();
}

// Left: office, tree, search bar.
void frm押金处理::buildTreeColumn(QHBoxLayout* body)
{
    auto* left = new QVBoxLayout;
    auto* officeRow = new QHBoxLayout;
    auto* l6 = namedLabel(this, QStringLiteral("管理项目"), QStringLiteral("Label6_0"));
    Combo3 = namedComboBox(this, QStringLiteral("Combo3"));
    officeRow->addWidget(l6);
    officeRow->addWidget(Combo3, 1);
    left->addLayout(officeRow);
    TreeView4 = new QTreeWidget(this);
    TreeView4->setObjectName(QStringLiteral("TreeView4"));
    TreeView4->setHeaderHidden(true);
    TreeView4->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TreeView4->header()->setStretchLastSection(false);
    left->addWidget(TreeView4, 1);
    auto* search = new QWidget(this);
    search->setObjectName(QStringLiteral("Picture4"));
    auto* sl = new QGridLayout(search);
    sl->setContentsMargins(0, 0, 0, 0);
    Combo9 = namedComboBox(search, QStringLiteral("Combo9"));
    Combo9->addItem(QStringLiteral("按客户名称"));
    Text13 = namedLineEdit(search, QStringLiteral("Text13"));
    Command21 = namedButton(search, QStringLiteral("查询"), QStringLiteral("Command21"));
    sl->addWidget(namedLabel(search, QStringLiteral("定位")), 0, 0);
    sl->addWidget(Combo9, 0, 1, 1, 2);
    sl->addWidget(namedLabel(search, QStringLiteral("值")), 1, 0);
    sl->addWidget(Text13, 1, 1);
    sl->addWidget(Command21, 1, 2);
    left->addWidget(search);
    auto* leftBox = new QWidget(this);
    leftBox->setLayout(left);
    leftBox->setMinimumWidth(220);
    leftBox->setMaximumWidth(330);
    body->addWidget(leftBox, 1);
}

// Contract header.
void frm押金处理::buildContractHeader(QVBoxLayout* right)
{
    Frame10 = frame(QStringLiteral("Frame10"), QStringLiteral("合同信息"));
    auto* hl = new QGridLayout(Frame10);
    hl->setContentsMargins(6, 4, 6, 4);
    hl->setVerticalSpacing(3);
    auto box = [&](int index) {
        auto* e = namedLineEdit(Frame10, QStringLiteral("Text2_%1").arg(index));
        e->setReadOnly(true);
        plain(e);
        Text2[index] = e;
        return e;
    };
    auto label = [&](const QString& t) {
        QLabel* l = namedLabel(Frame10, t);
        plain(l);
        return l;
    };
    hl->addWidget(label(QStringLiteral("合同编号")), 0, 0);
    hl->addWidget(box(10), 0, 1);
    hl->addWidget(label(QStringLiteral("客户名称")), 0, 2);
    hl->addWidget(box(11), 0, 3, 1, 3);
    hl->addWidget(label(QStringLiteral("座    落")), 1, 0);
    hl->addWidget(box(12), 1, 1, 1, 3);
    hl->addWidget(label(QStringLiteral("租赁面积")), 1, 4);
    hl->addWidget(box(0), 1, 5);
    hl->addWidget(label(QStringLiteral("合同金额")), 2, 0);
    hl->addWidget(box(1), 2, 1);
    hl->addWidget(label(QStringLiteral("承租期 从")), 2, 2);
    hl->addWidget(box(2), 2, 3);
    hl->addWidget(label(QStringLiteral("至")), 2, 4);
    hl->addWidget(box(3), 2, 5);
    hl->addWidget(label(QStringLiteral("原对应合同编号")), 3, 0);
    hl->addWidget(box(4), 3, 1, 1, 5);
    right->addWidget(Frame10);
}

// The middle: open deposits, or the status list, or the refund list.
void frm押金处理::buildDepositList(QVBoxLayout* right)
{
    Frame3 = frame(QStringLiteral("Frame3"), QStringLiteral("押金列表"));
    auto* f3 = new QVBoxLayout(Frame3);
    f3->setContentsMargins(4, 2, 4, 4);
    MSFlexGrid1 = newGrid(Frame3, QStringLiteral("MSFlexGrid1"), sourceColumns(), 2);
    narrow(MSFlexGrid1, {500, 450});
    plain(MSFlexGrid1);
    f3->addWidget(MSFlexGrid1, 1);
    Command20 = namedButton(Frame3, QStringLiteral("收款情况查询"), QStringLiteral("Command20"));
    plain(Command20);
    auto* f3b = new QHBoxLayout;
    f3b->addStretch(1);
    f3b->addWidget(Command20);
    f3->addLayout(f3b);
    right->addWidget(Frame3, 1);
}

void frm押金处理::buildStatusList(QVBoxLayout* right)
{
    Frame8 = frame(QStringLiteral("Frame8"), QStringLiteral("收款情况列表"));
    auto* f8 = new QVBoxLayout(Frame8);
    f8->setContentsMargins(4, 2, 4, 4);
    MSFlexGrid3 = newGrid(Frame8, QStringLiteral("MSFlexGrid3"),
                          {{QStringLiteral("序"), Grid::AlignLeft},
                           {QStringLiteral("收"), Grid::AlignCenter},
                           {QStringLiteral("项目").leftJustified(10), Grid::AlignLeft},
                           {QStringLiteral("应收年月"), Grid::AlignLeft},
                           {QStringLiteral("应收金额"), Grid::AlignRight},
                           {QStringLiteral("收款日期").leftJustified(10), Grid::AlignLeft},
                           {QStringLiteral("收款方式"), Grid::AlignLeft},
                           {QStringLiteral("收款人"), Grid::AlignGeneral},
                           {QStringLiteral("发票号码"), Grid::AlignLeft},
                           {QStringLiteral("票据入库单编号"), Grid::AlignLeft},
                           {QStringLiteral("换票信息"), Grid::AlignLeft},
                           {QStringLiteral("备注"), Grid::AlignLeft}},
                          1);
    plain(MSFlexGrid3);
    narrow(MSFlexGrid3, {500, 600});
    f8->addWidget(MSFlexGrid3, 1);
    auto* f8b = new QHBoxLayout;
    Option3[3] = new QRadioButton(QStringLiteral("按年月排序"), Frame8);
    Option3[3]->setObjectName(QStringLiteral("Option3_3"));
    Option3[2] = new QRadioButton(QStringLiteral("按项目排序"), Frame8);
    Option3[2]->setObjectName(QStringLiteral("Option3_2"));
    Option3[3]->setChecked(true);
    f8b->addWidget(Option3[3]);
    f8b->addWidget(Option3[2]);
    const std::tuple<int, const char*, QColor> legend[] = {
        {23, "到期已收", kDueCollected}, {22, "到期未收", kDueOpen}, {21, "未到期已收", kAheadCollected}, {20, "未到期未收", kAheadOpen}};
    for (const auto& [index, text, colour] : legend) {
        QLabel* l = namedLabel(Frame8, S(text), QStringLiteral("Label1"), index);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, colour);
        l->setPalette(p);
        l->setMargin(3);
        Label1[index] = l;
        f8b->addWidget(l);
    }
    f8b->addStretch(1);
    Command19 = namedButton(Frame8, QStringLiteral("关闭"), QStringLiteral("Command19"));
    f8b->addWidget(Command19);
    f8->addLayout(f8b);
    for (QWidget* w : Frame8->findChildren<QWidget*>()) plain(w);
    right->addWidget(Frame8, 1);
    Frame8->hide();
}

void frm押金处理::buildRefundList(QVBoxLayout* right)
{
    Frame1 = frame(QStringLiteral("Frame1"), QStringLiteral("押金收退款情况列表"));
    auto* f1 = new QVBoxLayout(Frame1);
    f1->setContentsMargins(4, 2, 4, 4);
    MSFlexGrid4 = newGrid(Frame1, QStringLiteral("MSFlexGrid4"),
                          {{QStringLiteral("序"), Grid::AlignLeft},
                           {QStringLiteral("收"), Grid::AlignCenter},
                           {QStringLiteral("退"), Grid::AlignCenter},
                           {QStringLiteral("项目"), Grid::AlignLeft},
                           {QStringLiteral("科目代号"), Grid::AlignGeneral},
                           {QStringLiteral("应收年月"), Grid::AlignLeft},
                           {QStringLiteral("应收金额"), Grid::AlignRight},
                           {QStringLiteral("收款日期"), Grid::AlignLeft},
                           {QStringLiteral("收款方式"), Grid::AlignLeft},
                           {QStringLiteral("收款人"), Grid::AlignGeneral},
                           {QStringLiteral("票据号码"), Grid::AlignLeft},
                           {QStringLiteral("票据入库单编号"), Grid::AlignLeft},
                           {QStringLiteral("换票信息"), Grid::AlignLeft},
                           {QStringLiteral("备注"), Grid::AlignLeft}},
                          1);
    narrow(MSFlexGrid4, {450, 600, 600});
    f1->addWidget(MSFlexGrid4, 1);
    auto* f1b = new QHBoxLayout;
    auto* l3 = namedLabel(Frame1, QStringLiteral("合计金额"), QStringLiteral("Label3"));
    Text3 = namedLineEdit(Frame1, QStringLiteral("Text3"));
    Text3->setReadOnly(true);
    Text3->setAlignment(Qt::AlignRight);
    Text3->setMaximumWidth(130);
    Command4 = namedButton(Frame1, QStringLiteral("退款确定"), QStringLiteral("Command4"));
    Command5 = namedButton(Frame1, QStringLiteral("押金转换"), QStringLiteral("Command5"));
    Command3 = namedButton(Frame1, QStringLiteral("关闭"), QStringLiteral("Command3"));
    f1b->addWidget(l3);
    f1b->addWidget(Text3);
    f1b->addStretch(1);
    f1b->addWidget(Command4);
    f1b->addWidget(Command5);
    f1b->addWidget(Command3);
    f1->addLayout(f1b);
    Picture1 = new QWidget(Frame1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* p1 = new QVBoxLayout(Picture1);
    p1->setContentsMargins(0, 0, 0, 0);
    auto* p1t = new QHBoxLayout;
    auto* l2 = namedLabel(Picture1, QStringLiteral("请选择对应应收帐款"), QStringLiteral("Label2"));
    Command7 = namedButton(Picture1, QStringLiteral("转换确定"), QStringLiteral("Command7"));
    p1t->addWidget(l2);
    p1t->addStretch(1);
    p1t->addWidget(Command7);
    p1->addLayout(p1t);
    MSFlexGrid5 = newGrid(Picture1, QStringLiteral("MSFlexGrid5"), sourceColumns(), 2);
    narrow(MSFlexGrid5, {500, 450});
    p1->addWidget(MSFlexGrid5, 1);
    f1->addWidget(Picture1, 1);
    Picture1->hide();
    for (QWidget* w : Frame1->findChildren<QWidget*>()) plain(w);
    right->addWidget(Frame1, 1);
    Frame1->hide();
}

// Receipt lines.
void frm押金处理::buildReceiptLines(QVBoxLayout* right)
{
    Frame5 = frame(QStringLiteral("Frame5"), QStringLiteral("票据"));
    auto* f5 = new QVBoxLayout(Frame5);
    f5->setContentsMargins(4, 2, 4, 4);
    MSFlexGrid2 = newGrid(Frame5, QStringLiteral("MSFlexGrid2"),
                          {{QStringLiteral("项  目"), Grid::AlignLeft},
                           {QStringLiteral("摘  要"), Grid::AlignLeft},
                           {QStringLiteral("单位"), Grid::AlignLeft},
                           {QStringLiteral("数量"), Grid::AlignRight},
                           {QStringLiteral("单价"), Grid::AlignRight},
                           {QStringLiteral("金额"), Grid::AlignRight},
                           {QString(), Grid::AlignLeft},
                           {QStringLiteral("对应科目"), Grid::AlignLeft},
                           {QString(), Grid::AlignLeft}},
                          0);
    MSFlexGrid2->setColWidth(0, 2200);
    MSFlexGrid2->setColWidth(1, 2600);
    MSFlexGrid2->setColWidth(6, 0);
    MSFlexGrid2->setColWidth(8, 0);
    MSFlexGrid2->setMinimumHeight(110);
    f5->addWidget(MSFlexGrid2, 1);
    auto* f5b = new QHBoxLayout;
    Combo6 = namedComboBox(Frame5, QStringLiteral("Combo6"));
    Combo7 = namedComboBox(Frame5, QStringLiteral("Combo7"));
    Text1[1] = namedLineEdit(Frame5, QStringLiteral("Text1_1"));
    Text1[1]->setReadOnly(true);
    Text1[1]->setAlignment(Qt::AlignRight);
    Text1[1]->setText(QStringLiteral("0.00"));
    addLabelled(f5b, namedLabel(Frame5, QStringLiteral("开票人"), QStringLiteral("Label6_1")), Combo6);
    addLabelled(f5b, namedLabel(Frame5, QStringLiteral("收款人"), QStringLiteral("Label6_2")), Combo7);
    f5b->addStretch(1);
    addLabelled(f5b, namedLabel(Frame5, QStringLiteral("票据合计金额"), QStringLiteral("Label1_4")), Text1[1]);
    f5->addLayout(f5b);
    for (QWidget* w : Frame5->findChildren<QWidget*>()) plain(w);
    right->addWidget(Frame5);
    Frame5->hide();
}

// Collection.
void frm押金处理::buildCollectionStrip(QVBoxLayout* right)
{
    Frame4 = frame(QStringLiteral("Frame4"), QStringLiteral("收费处理"));
    auto* f4 = new QVBoxLayout(Frame4);
    f4->setContentsMargins(6, 2, 6, 4);
    auto* r1 = new QHBoxLayout;
    Text1[0] = namedLineEdit(Frame4, QStringLiteral("Text1_0"));
    Text1[0]->setReadOnly(true);
    Text1[0]->setAlignment(Qt::AlignRight);
    Text1[0]->setText(QStringLiteral("0.00"));
    Text1[0]->setMaximumWidth(140);
    DTPicker1 = new DateBox(Frame4, QStringLiteral("DTPicker1"));
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setAlwaysDated(true);
    Combo1 = namedComboBox(Frame4, QStringLiteral("Combo1"));
    Label1[2] = addLabelled(r1, namedLabel(Frame4, QStringLiteral("合计金额"), QStringLiteral("Label1_2")), Text1[0]);
    Label1[6] = addLabelled(r1, namedLabel(Frame4, QStringLiteral("收款日期"), QStringLiteral("Label1_6")), DTPicker1);
    Label1[3] = addLabelled(r1, namedLabel(Frame4, QStringLiteral("收款方式"), QStringLiteral("Label1_3")), Combo1);
    r1->addStretch(1);
    f4->addLayout(r1);
    auto* r2 = new QHBoxLayout;
    Combo2 = namedComboBox(Frame4, QStringLiteral("Combo2"));
    Combo2->addItems(receiptKindTexts());
    Check6 = new QCheckBox(QStringLiteral("无需打印票据"), Frame4);
    Check6->setObjectName(QStringLiteral("Check6"));
    Combo5 = namedComboBox(Frame4, QStringLiteral("Combo5"));
    Combo5->setMinimumWidth(150);
    Combo8 = namedComboBox(Frame4, QStringLiteral("Combo8"));
    Combo8->setMinimumWidth(110);
    Label1[24] = addLabelled(r2, namedLabel(Frame4, QStringLiteral("票据类型"), QStringLiteral("Label1_24")), Combo2);
    r2->addWidget(Check6);
    Label1[18] = addLabelled(r2, namedLabel(Frame4, QStringLiteral("票据簿"), QStringLiteral("Label1_18")), Combo5);
    Label1[19] = addLabelled(r2, namedLabel(Frame4, QStringLiteral("票据"), QStringLiteral("Label1_19")), Combo8);
    r2->addStretch(1);
    f4->addLayout(r2);
    auto* r3 = new QHBoxLayout;
    Command1 = namedButton(Frame4, QStringLiteral("收款确定"), QStringLiteral("Command1"));
    Command17 = namedButton(Frame4, QStringLiteral("票据信息"), QStringLiteral("Command17"));
    Command16 = namedButton(Frame4, QStringLiteral("票据打印"), QStringLiteral("Command16"));
    Command2 = namedButton(Frame4, QStringLiteral("退款处理"), QStringLiteral("Command2"));
    Command18 = namedButton(Frame4, QStringLiteral("关闭"), QStringLiteral("Command18"));
    r3->addStretch(1);
    for (QPushButton* b : {Command1, Command17, Command16, Command2, Command18}) r3->addWidget(b);
    f4->addLayout(r3);
    for (QWidget* w : Frame4->findChildren<QWidget*>()) plain(w);
    right->addWidget(Frame4);
    Command16->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1[18], Label1[19], Combo5, Combo8}) w->setEnabled(false);
}

void frm押金处理::buildStatusBar(QVBoxLayout* root)
{
    StatusBar1 = newStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    const Session& s = Session::current();
    m_panels = addStatusPanels(StatusBar1,
                               {QStringLiteral("操作员"), s.CurrentUserName, QStringLiteral("部门"), s.CurrentDeptName,
                                QStringLiteral("岗位"), s.CurrentPostName, QString(), QString()},
                               6);
    runStatusClock(m_panels.value(7), QStringLiteral("yyyy-MM-dd HH:mm"), 30000);
    root->addWidget(StatusBar1);
}

void frm押金处理::connectControls()
{
    connect(Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });
    connect(Command21, &QPushButton::clicked, this, [this] { Command21_Click(); });
    connect(TreeView4, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { TreeView4_NodeClick(n); });
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int row, int) { MSFlexGrid1_Click(row); });
    connect(MSFlexGrid5, &Grid::cellClickedAt, this, [this](int row, int) { MSFlexGrid5_Click(row); });
    connect(MSFlexGrid4, &Grid::cellClickedAt, this, [this](int row, int) { MSFlexGrid4_Click(row); });
    connect(Check6, &QCheckBox::clicked, this, [this] { Check6_Click(); });
    connect(Combo5, &QComboBox::activated, this, [this] { Combo5_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command16, &QPushButton::clicked, this, [this] { Command16_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command17, &QPushButton::clicked, this, [this] { Command17_Click(); });
    connect(Command20, &QPushButton::clicked, this, [this] { Command20_Click(); });
    connect(Command19, &QPushButton::clicked, Frame8, [this] {
        Frame8->hide();
        if (!Frame1->isVisible()) Frame3->show();
    });
    connect(Command18, &QPushButton::clicked, this, [this] { closeScreen(this); });
    for (int i : {2, 3}) connect(Option3[i], &QRadioButton::clicked, this, [this] { Command20_Click(); });
}
