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
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "collection/deskchoices.h"
#include "collection/frm票据打印.h"
#include "collection/invoicewindows.h"
#include "collection/linetax.h"
#include "collection/taxsettings.h"
#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "property/buildingrange.h"
#include "receivables/monthclosing.h"
#include "reference/reference_data.h"
#include "common/text.h"

using namespace deposits;

namespace {

const QString kUnticked = QStringLiteral("☐");
const QString kTicked = QStringLiteral("☑");
const QColor kNewLine(253, 254, 205);
const QColor kDueCollected(255, 224, 192);
const QColor kDueOpen(255, 192, 192);
const QColor kAheadCollected(192, 255, 255);
const QColor kAheadOpen(255, 255, 255);
const QColor kFound(217, 233, 253);
const QColor kMatch(255, 229, 153);

// Stops shown as Yes/No boxes: either answer stops.
void stop(const QString& text)
{
    Messages::show(text, Messages::appTitle(), MsgIcon::Information, MsgButtons::YesNo);
}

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

// Widens columns from..to to their texts (never narrower).
void widen(Grid* g, int from, int to)
{
    const QFontMetrics fm(g->font());
    for (int c = from; c <= to && c < g->Cols(); ++c) {
        int w = g->ColWidth(c);
        for (int r = 0; r < g->Rows(); ++r) w = qMax(w, fm.horizontalAdvance(g->TextMatrix(r, c)) * Grid::kTwipsPerPixel + 150);
        g->setColWidth(c, w);
    }
}

} // namespace

bool frm押金处理::guarded(const std::function<void()>& work)
{
    return runGuarded(work, [this](const DbError& e) {
        MSFlexGrid1->setVisible(true);
        MSFlexGrid5->setVisible(true);
        setProgress(QString());
        Messages::error(e.text());
    });
}

frm押金处理::frm押金处理(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm押金处理"));
    setWindowTitle(QStringLiteral("押金处理"));
    QFont f(QStringLiteral("Microsoft YaHei"), 9);
    setFont(f);
    resize(1000, 680);
    buildControls();
    openingLists();
    maximiseOnActivation(this);
}

void frm押金处理::buildControls()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 0);
    auto* body = new QHBoxLayout;
    root->addLayout(body, 1);

    // Left: office, tree, search bar.
    auto* left = new QVBoxLayout;
    auto* officeRow = new QHBoxLayout;
    auto* l6 = new QLabel(QStringLiteral("管理项目"), this);
    l6->setObjectName(QStringLiteral("Label6_0"));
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
    sl->addWidget(new QLabel(QStringLiteral("定位"), search), 0, 0);
    sl->addWidget(Combo9, 0, 1, 1, 2);
    sl->addWidget(new QLabel(QStringLiteral("值"), search), 1, 0);
    sl->addWidget(Text13, 1, 1);
    sl->addWidget(Command21, 1, 2);
    left->addWidget(search);
    auto* leftBox = new QWidget(this);
    leftBox->setLayout(left);
    leftBox->setMinimumWidth(220);
    leftBox->setMaximumWidth(330);
    body->addWidget(leftBox, 1);

    auto* right = new QVBoxLayout;
    body->addLayout(right, 3);
    // Frame captions are bold; a style sheet's font stays with the frame itself.
    auto frame = [&](const QString& name, const QString& title) {
        auto* g = new QGroupBox(title, this);
        g->setObjectName(name);
        g->setStyleSheet(QStringLiteral("QGroupBox#%1 { font-weight: bold; }").arg(name));
        return g;
    };
    auto plain = [this](QWidget* w) { w->setFont(font()); };

    // Contract header.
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
        auto* l = new QLabel(t, Frame10);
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

    const QList<std::pair<QString, int>> sourceColumns{{QStringLiteral("序"), Grid::AlignLeft},
                                                       {QStringLiteral("收"), Grid::AlignCenter},
                                                       {QStringLiteral("项目").leftJustified(17), Grid::AlignLeft},
                                                       {QStringLiteral("应收年月"), Grid::AlignLeft},
                                                       {QStringLiteral("应收金额"), Grid::AlignRight},
                                                       {QStringLiteral("对应科目").leftJustified(11), Grid::AlignLeft},
                                                       {QStringLiteral("拆分"), Grid::AlignLeft},
                                                       {QStringLiteral("备注").leftJustified(42), Grid::AlignLeft}};

    // The middle: open deposits, or the status list, or the refund list.
    Frame3 = frame(QStringLiteral("Frame3"), QStringLiteral("押金列表"));
    auto* f3 = new QVBoxLayout(Frame3);
    f3->setContentsMargins(4, 2, 4, 4);
    MSFlexGrid1 = newGrid(Frame3, QStringLiteral("MSFlexGrid1"), sourceColumns, 2);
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
        auto* l = new QLabel(S(text), Frame8);
        l->setObjectName(QStringLiteral("Label1_%1").arg(index));
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, colour);
        l->setPalette(p);
        l->setMargin(3);
        Label1[index] = l;
        f8b->addWidget(l);
    }
    f8b->addStretch(1);
    auto* c19 = namedButton(Frame8, QStringLiteral("关闭"), QStringLiteral("Command19"));
    f8b->addWidget(c19);
    f8->addLayout(f8b);
    for (QWidget* w : Frame8->findChildren<QWidget*>()) plain(w);
    right->addWidget(Frame8, 1);
    Frame8->hide();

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
    auto* l3 = new QLabel(QStringLiteral("合计金额"), Frame1);
    l3->setObjectName(QStringLiteral("Label3"));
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
    auto* l2 = new QLabel(QStringLiteral("请选择对应应收帐款"), Picture1);
    l2->setObjectName(QStringLiteral("Label2"));
    Command7 = namedButton(Picture1, QStringLiteral("转换确定"), QStringLiteral("Command7"));
    p1t->addWidget(l2);
    p1t->addStretch(1);
    p1t->addWidget(Command7);
    p1->addLayout(p1t);
    MSFlexGrid5 = newGrid(Picture1, QStringLiteral("MSFlexGrid5"), sourceColumns, 2);
    narrow(MSFlexGrid5, {500, 450});
    p1->addWidget(MSFlexGrid5, 1);
    f1->addWidget(Picture1, 1);
    Picture1->hide();
    for (QWidget* w : Frame1->findChildren<QWidget*>()) plain(w);
    right->addWidget(Frame1, 1);
    Frame1->hide();

    // Receipt lines.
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
    auto addLabelled = [&](QBoxLayout* row, QWidget* owner, const QString& labelName, const QString& text, QWidget* w) {
        auto* l = new QLabel(text, owner);
        l->setObjectName(labelName);
        row->addWidget(l);
        row->addWidget(w);
        return l;
    };
    Combo6 = namedComboBox(Frame5, QStringLiteral("Combo6"));
    Combo7 = namedComboBox(Frame5, QStringLiteral("Combo7"));
    Text1[1] = namedLineEdit(Frame5, QStringLiteral("Text1_1"));
    Text1[1]->setReadOnly(true);
    Text1[1]->setAlignment(Qt::AlignRight);
    Text1[1]->setText(QStringLiteral("0.00"));
    addLabelled(f5b, Frame5, QStringLiteral("Label6_1"), QStringLiteral("开票人"), Combo6);
    addLabelled(f5b, Frame5, QStringLiteral("Label6_2"), QStringLiteral("收款人"), Combo7);
    f5b->addStretch(1);
    addLabelled(f5b, Frame5, QStringLiteral("Label1_4"), QStringLiteral("票据合计金额"), Text1[1]);
    f5->addLayout(f5b);
    for (QWidget* w : Frame5->findChildren<QWidget*>()) plain(w);
    right->addWidget(Frame5);
    Frame5->hide();

    // Collection.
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
    Label1[2] = addLabelled(r1, Frame4, QStringLiteral("Label1_2"), QStringLiteral("合计金额"), Text1[0]);
    Label1[6] = addLabelled(r1, Frame4, QStringLiteral("Label1_6"), QStringLiteral("收款日期"), DTPicker1);
    Label1[3] = addLabelled(r1, Frame4, QStringLiteral("Label1_3"), QStringLiteral("收款方式"), Combo1);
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
    Label1[24] = addLabelled(r2, Frame4, QStringLiteral("Label1_24"), QStringLiteral("票据类型"), Combo2);
    r2->addWidget(Check6);
    Label1[18] = addLabelled(r2, Frame4, QStringLiteral("Label1_18"), QStringLiteral("票据簿"), Combo5);
    Label1[19] = addLabelled(r2, Frame4, QStringLiteral("Label1_19"), QStringLiteral("票据"), Combo8);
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

    StatusBar1 = newStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    const Session& s = Session::current();
    m_panels = addStatusPanels(StatusBar1,
                               {QStringLiteral("操作员"), s.CurrentUserName, QStringLiteral("部门"), s.CurrentDeptName,
                                QStringLiteral("岗位"), s.CurrentPostName, QString(), QString()},
                               6);
    runStatusClock(m_panels.value(7), QStringLiteral("yyyy-MM-dd HH:mm"), 30000);
    root->addWidget(StatusBar1);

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
    connect(c19, &QPushButton::clicked, Frame8, [this] {
        Frame8->hide();
        if (!Frame1->isVisible()) Frame3->show();
    });
    connect(Command18, &QPushButton::clicked, this, [this] { closeScreen(this); });
    for (int i : {2, 3}) connect(Option3[i], &QRadioButton::clicked, this, [this] { Command20_Click(); });
}

void frm押金处理::openingLists()
{
    const Session& s = Session::current();
    setProgress(QString());
    DTPicker1->setDate(QDate::currentDate());
    guarded([&] {
        Db& db = Db::shared();
        for (const reference::OfficeChoice& o : reference::departmentOffices(db, s, AppContext::current().HasSpecialReview))
            Combo3->addItem(o.text(), o.code);
        Combo3->setCurrentIndex(-1);
        收款方式刷新();
        m_range = buildingrange::buildingIds(db, s.CurrentUserNo);
        const QStringList staff = collection::collectors(db, s.CurrentDeptNo);
        Combo7->addItems(staff);
        Combo6->addItems(staff);
        int me = -1;
        for (int i = 0; i < staff.size() && me < 0; ++i)
            if (staff[i].trimmed() == s.CurrentUserName.trimmed()) me = i;
        Combo6->setCurrentIndex(me);
        Combo7->setCurrentIndex(me);
    });
    Combo2->setCurrentIndex(0);
    if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
}

void frm押金处理::收款方式刷新()
{
    Combo1->clear();
    for (const collection::PaymentMethod& m : collection::paymentMethods(Db::shared())) Combo1->addItem(m.name, m.id);
}

void frm押金处理::setProgress(const QString& text)
{
    if (QLabel* p = m_panels.value(6)) p->setText(text);
}

// --- the tree ------------------------------------------------------------------------

void frm押金处理::Combo3_Click()
{
    if (Combo3->currentIndex() < 0) return;
    TreeView4->clear();
    m_nodes.clear();
    m_lastFound = 0;
    Command21->setText(QStringLiteral("查询"));
    const QString office = Combo3->currentData().toString();
    // Buildings, the two groups and the contracts each carry their own icon.
    const QIcon building = style()->standardIcon(QStyle::SP_DirHomeIcon);
    const QIcon inForceGroup = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon endedGroup = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon contractIcon = style()->standardIcon(QStyle::SP_FileIcon);
    guarded([&] {
        const QList<BuildingNode> tree = contractTree(Db::shared(), office, m_range, QDate::currentDate());
        for (const BuildingNode& b : tree) {
            auto* bn = new QTreeWidgetItem(TreeView4, {b.address});
            bn->setData(0, Qt::UserRole, QStringLiteral("L%1").arg(b.id));
            bn->setIcon(0, building);
            m_nodes << bn;
            auto* inForce = new QTreeWidgetItem(bn, {QStringLiteral("履行中合同")});
            inForce->setData(0, Qt::UserRole, QStringLiteral("L%1 LX").arg(b.id));
            inForce->setIcon(0, inForceGroup);
            m_nodes << inForce;
            for (const ContractNode& c : b.inForce) {
                auto* n = new QTreeWidgetItem(inForce, {c.text()});
                n->setData(0, Qt::UserRole, QStringLiteral("H%1L%2").arg(c.contractNo).arg(b.id));
                n->setToolTip(0, c.location);
                n->setIcon(0, contractIcon);
                m_nodes << n;
            }
            auto* ended = new QTreeWidgetItem(bn, {QStringLiteral("已中止合同")});
            ended->setData(0, Qt::UserRole, QStringLiteral("Z%1 ZZ").arg(b.id));
            ended->setIcon(0, endedGroup);
            m_nodes << ended;
            for (const ContractNode& c : b.ended) {
                auto* n = new QTreeWidgetItem(ended, {c.text()});
                n->setData(0, Qt::UserRole, QStringLiteral("H%1L%2").arg(c.contractNo).arg(b.id));
                n->setToolTip(0, c.location);
                n->setIcon(0, contractIcon);
                m_nodes << n;
            }
        }
        if (TreeView4->topLevelItemCount() > 0) TreeView4->topLevelItem(0)->setExpanded(true);
    });
}

void frm押金处理::Command21_Click()
{
    const QString text = Text13->text().trimmed();
    const bool next = Command21->text() == QStringLiteral("下一个");
    if (m_lastFound > m_nodes.size()) m_lastFound = 0; // a tree built anew since
    QList<int> matches;
    for (int i = 0; i < m_nodes.size(); ++i) {
        if (m_nodes[i]->text(0).contains(text)) {
            matches << i + 1;
            m_nodes[i]->setBackground(0, kMatch);
        }
    }
    auto plainNode = [this](int index) {
        if (index < 1 || index > m_nodes.size()) return;
        QTreeWidgetItem* n = m_nodes[index - 1];
        n->setSelected(false);
        n->setForeground(0, Qt::black);
        QFont f = n->font(0);
        f.setBold(false);
        n->setFont(0, f);
    };
    const int start = next ? m_lastFound + 1 : 1;
    for (int i : matches) {
        if (i < start) continue;
        if (next) plainNode(m_lastFound);
        QTreeWidgetItem* n = m_nodes[i - 1];
        n->setBackground(0, kFound);
        QFont f = n->font(0);
        f.setBold(true);
        n->setFont(0, f);
        for (QTreeWidgetItem* p = n->parent(); p; p = p->parent()) p->setExpanded(true);
        TreeView4->setCurrentItem(n);
        n->setSelected(true);
        TreeView4->scrollToItem(n);
        Command21->setText(QStringLiteral("下一个"));
        m_lastFound = i;
        TreeView4_NodeClick(n);
        return;
    }
    if (m_lastFound != 0) {
        for (int i : matches) m_nodes[i - 1]->setBackground(0, Qt::white);
        plainNode(m_lastFound);
        m_lastFound = 0;
        Command21->setText(QStringLiteral("查询"));
        Messages::info(QStringLiteral("查询结束！"), Messages::programName());
    } else {
        Messages::info(QStringLiteral("未能定位到您所查询的客户信息！"), Messages::programName());
    }
}

void frm押金处理::clearContract()
{
    Frame8->hide();
    Frame1->hide();
    Frame3->show();
    m_oldContracts.clear();
    m_open.clear();
    m_openTicks.clear();
    m_lines.clear();
    MSFlexGrid1->clearBody();
    showLines();
    Text1[0]->clear();
    m_pending.clear();
    Command16->setEnabled(false);
}

void frm押金处理::TreeView4_NodeClick(QTreeWidgetItem* node)
{
    clearContract();
    const QString key = node ? node->data(0, Qt::UserRole).toString() : QString();
    // A building or group node chooses no contract: the header goes blank so that
    // nothing is collected or refunded for the contract chosen before.
    for (QLineEdit* e : Text2)
        if (e) e->clear();
    if (!key.startsWith(QLatin1Char('H'))) return;
    const QString contractNo = node->text(0).section(QLatin1Char(' '), 0, 0);
    guarded([&] {
        Db& db = Db::shared();
        const std::optional<ContractHeader> h = contractHeader(db, contractNo);
        if (!h) return;
        Text2[10]->setText(h->contractNo);
        Text2[11]->setText(h->party);
        Text2[12]->setText(h->location);
        Text2[0]->setText(h->area);
        Text2[1]->setText(h->amount);
        Text2[2]->setText(userDateText(h->start));
        Text2[3]->setText(userDateText(h->end));
        m_oldContracts = predecessors(db, h->contractNo);
        Text2[4]->setText(m_oldContracts.join(QLatin1Char(',')));
        fillOpenDeposits(h->contractNo);
    });
}

void frm押金处理::fillOpenDeposits(const QString& contractNo)
{
    m_open = openDeposits(Db::shared(), contractNo, m_oldContracts);
    m_openTicks = QList<bool>(m_open.size(), false);
    showSourceRows(MSFlexGrid1, m_open, m_openTicks);
}

void frm押金处理::showSourceRows(Grid* grid, const QList<SourceRow>& rows, const QList<bool>& ticks)
{
    grid->setVisible(false);
    grid->clearBody();
    for (int i = 0; i < rows.size(); ++i) {
        const SourceRow& r = rows[i];
        const int row = grid->AddItem({QString::number(i + 1), ticks.value(i) ? kTicked : kUnticked, r.item, r.month, amountText(r.amount),
                                       r.account, QStringLiteral("…"), r.dateRange + r.remark});
        grid->setRowData(row, r.id);
    }
    widen(grid, 2, 7);
    grid->setVisible(true);
}

// --- ticks and receipt lines ------------------------------------------------------------

ReceiptKind frm押金处理::kind() const
{
    return ReceiptKind(qBound(0, Combo2->currentIndex(), 3));
}

void frm押金处理::MSFlexGrid1_Click(int row)
{
    tickSource(false, row);
}

void frm押金处理::MSFlexGrid5_Click(int row)
{
    tickSource(true, row);
}

void frm押金处理::tickSource(bool conversion, int row)
{
    QList<SourceRow>& rows = conversion ? m_convertible : m_open;
    QList<bool>& ticks = conversion ? m_convertibleTicks : m_openTicks;
    Grid* grid = conversion ? MSFlexGrid5 : MSFlexGrid1;
    const int i = row - 1;
    if (i < 0 || i >= rows.size()) return;
    Frame5->hide();
    Command17->setText(QStringLiteral("票据信息"));
    const bool noRecord = Combo2->currentIndex() == Combo2->count() - 1;
    const bool adding = !ticks[i];
    if (!noRecord && !票据明细处理(conversion, i, adding)) return;
    ticks[i] = adding;
    grid->setTextMatrix(row, 1, adding ? kTicked : kUnticked);
    const Decimal total = Decimal::fromText(Text1[0]->text()) + (adding ? rows[i].amount : -rows[i].amount);
    Text1[0]->setText(amountText(total));
}

bool frm押金处理::票据明细处理(bool conversion, int index, bool adding)
{
    const SourceRow& r = (conversion ? m_convertible : m_open).at(index);
    const QString refusal = m_lines.apply(r, adding, kind(), Check6->isChecked());
    if (!refusal.isEmpty()) {
        Messages::info(refusal, Messages::appTitle(), MsgIcon::None);
        return false;
    }
    showLines();
    return true;
}

void frm押金处理::showLines()
{
    MSFlexGrid2->clearBody();
    for (const deposits::ReceiptLine& l : m_lines.lines()) {
        const int row = MSFlexGrid2->AddItem({l.item, l.summary, l.unit, QString::number(l.quantity), amountText(l.unitPrice),
                                              amountText(l.amount), QString(), l.account, l.itemCode});
        MSFlexGrid2->setCellBackColor(row, 7, kNewLine);
    }
    Text1[1]->setText(m_lines.isEmpty() ? QStringLiteral("0") : amountText(m_lines.total()));
}

void frm押金处理::Command17_Click()
{
    if (Command17->text() == QStringLiteral("票据信息")) {
        Command17->setText(QStringLiteral("关闭票据信息"));
        Frame5->show();
        Frame5->raise();
    } else {
        Frame5->hide();
        Command17->setText(QStringLiteral("票据信息"));
    }
}

// --- books and sheets ---------------------------------------------------------------------

void frm押金处理::Check6_Click()
{
    const bool on = Check6->isChecked();
    Command16->setEnabled(!on);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1[18], Label1[19], Combo5, Combo8}) w->setEnabled(on);
    if (on && Combo2->currentIndex() != Combo2->count() - 1) 票据簿列表();
}

void frm押金处理::票据簿列表()
{
    Combo5->clear();
    guarded([&] {
        std::optional<ReceiptKind> k;
        if (Combo2->currentIndex() >= 0) k = kind();
        for (const BookEntry& b : receiptBooks(Db::shared(), Session::current().CurrentDeptNo, k)) Combo5->addItem(b.text(), b.book);
    });
    Combo5->setCurrentIndex(-1);
    Combo8->clear();
}

void frm押金处理::Combo5_Click()
{
    未用票据列表();
}

QString frm押金处理::bookNo() const
{
    return Combo5->currentIndex() < 0 ? QString() : Combo5->currentText().section(QLatin1Char(' '), 0, 0).trimmed();
}

void frm押金处理::未用票据列表()
{
    Combo8->clear();
    guarded([&] {
        for (const FreeSheet& s : freeSheets(Db::shared(), bookNo())) Combo8->addItem(s.number, s.id);
    });
    if (Combo8->count() > 0) Combo8->setCurrentIndex(0);
}

Sheet frm押金处理::chosenSheet() const
{
    if (Combo8->currentIndex() < 0) return {};
    return Sheet{bookNo(), Combo8->currentText(), Combo8->currentData().toLongLong()};
}

Operator frm押金处理::user() const
{
    const Session& s = Session::current();
    return Operator{s.CurrentUserNo, s.CurrentUserName, s.CurrentDeptNo, s.CurrentPostClassNo};
}

ReceiptBooking frm押金处理::receiptBooking() const
{
    ReceiptBooking b;
    b.lines = m_lines.lines();
    b.total = Decimal::fromText(Text1[0]->text());
    b.issuer = Combo6->currentText();
    b.collector = Combo7->currentText();
    b.payer = payerOf(Text2[11]->text());
    return b;
}

// --- collection -------------------------------------------------------------------------------

void frm押金处理::Command1_Click()
{
    if (Text1[0]->text() == QStringLiteral("0")) {
        Messages::info(QStringLiteral("没有选择任何收费项目，请至少选择一个收费项目!"));
        return;
    }
    bool closed = false;
    if (!guarded([&] { closed = MonthClosing::read(Db::shared(), Session::current().CurrentDeptNo).blocksCollection(DTPicker1->date()); }))
        return;
    if (closed) return stop(closedMessage());
    if (Combo1->currentIndex() < 0) return stop(QStringLiteral("请选择收款方式!"));
    const bool noRecord = Combo2->currentIndex() == Combo2->count() - 1;
    if (Check6->isChecked() && !noRecord && Combo8->currentIndex() < 0) return stop(QStringLiteral("请选择票据"));
    QList<qint64> ids;
    for (int i = 0; i < m_open.size(); ++i) {
        if (m_openTicks[i]) ids << m_open[i].id;
        setProgress(QStringLiteral("正在执行收款处理,请稍候...  第%1张").arg(i + 1));
    }
    if (ids.isEmpty()) {
        Messages::info(QStringLiteral("您没有选择任何应收，不需要做收费！"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    CollectRequest r;
    r.ids = ids;
    r.date = DTPicker1->date();
    r.method = Combo1->currentText();
    r.noPrint = Check6->isChecked();
    r.kind = kind();
    r.sheet = chosenSheet();
    r.receipt = receiptBooking();
    r.user = user();
    Outcome o;
    if (!guarded([&] { o = collect(Db::shared(), r, QDate::currentDate()); })) return;
    if (!o.ok) {
        setProgress(QString());
        Messages::info(o.message);
        return;
    }
    if (r.noPrint) {
        removeTicked(false);
        if (noRecord) return;
        afterBookingWithoutPrint();
        return;
    }
    m_pending = ids;
    m_pendingConversion = false;
    Command16->setEnabled(true);
    Command4->setEnabled(false);
    if (Messages::askYesNo(QStringLiteral("收款记录处理完成！是否要开始打印票据"), Messages::appTitle(), MsgIcon::Information))
        Command16_Click();
}

void frm押金处理::removeTicked(bool conversion)
{
    QList<SourceRow>& rows = conversion ? m_convertible : m_open;
    QList<bool>& ticks = conversion ? m_convertibleTicks : m_openTicks;
    for (int i = int(rows.size()) - 1; i >= 0; --i) {
        if (ticks[i]) {
            rows.removeAt(i);
            ticks.removeAt(i);
        }
    }
    showSourceRows(conversion ? MSFlexGrid5 : MSFlexGrid1, rows, ticks);
}

void frm押金处理::afterBookingWithoutPrint()
{
    const int used = Combo8->currentIndex();
    if (used >= 0) Combo8->removeItem(used);
    if (Combo8->count() > 0) Combo8->setCurrentIndex(0);
    Messages::info(QStringLiteral("收款记录处理完成！"));
    setProgress(QString());
    m_lines.clear();
    showLines();
    Text1[0]->setText(QStringLiteral("0"));
    Text1[1]->setText(QStringLiteral("0"));
}

// --- printing -----------------------------------------------------------------------------------

void frm押金处理::Command16_Click()
{
    if (kind() != ReceiptKind::TaxInvoice) {
        frm票据打印 form(this);
        form.exec();
        return; // the fixed form hands nothing back
    }
    collection::InvoiceFileRequest req;
    req.source = QStringLiteral("押金处理");
    req.typeText = Combo2->currentText();
    req.office = Combo3->currentText();
    Decimal total, tax;
    guarded([&] {
        const QList<collection::FeeItemTax> taxes = collection::feeItemTaxes(Db::shared(), Combo3->currentData().toString());
        for (const deposits::ReceiptLine& l : m_lines.lines()) {
            const Decimal rate = collection::rateOf(taxes, l.itemCode);
            const Decimal lineTax = collection::containedTax(l.amount, rate);
            collection::InvoiceFileLine f;
            f.goodsName = l.item.trimmed();
            f.model = l.summary;
            f.unit = l.unit;
            f.quantity = QString::number(l.quantity);
            f.unitPrice = amountText(l.unitPrice);
            f.amount = amountText(l.amount);
            f.rate = rate.toString(2);
            f.tax = amountText(lineTax);
            // The tax goods code of the item's invoicing setting, not the fee item's own code.
            const collection::FeeItemTax* setting = collection::findFeeItemTax(taxes, l.itemCode);
            f.goodsCode = setting ? setting->goodsCode : QString();
            req.lines << f;
            total += l.amount;
            tax += lineTax;
        }
    });
    req.buyer = QStringList{payerOf(Text2[11]->text()), QString(), QString(), QString(), QString()};
    req.totals = collection::invoiceTotalsText(total, tax);
    const collection::InvoiceFileResult result = collection::makeInvoiceFileWindow()->print(req, this);
    if (!result.printed()) return;
    票据最终处理(Sheet{result.book, result.number, result.sheetId});
}

void frm押金处理::票据最终处理(const Sheet& handBack)
{
    if (handBack.book.isEmpty()) return;
    HandBackRequest r;
    r.ids = m_pending;
    r.method = Combo1->currentText();
    r.sheet = handBack;
    r.receipt = receiptBooking();
    r.user = user();
    Outcome o;
    if (!guarded([&] { o = bookHandBack(Db::shared(), r, QDate::currentDate()); })) return;
    if (!o.ok) {
        Messages::info(o.message);
        return;
    }
    removeTicked(m_pendingConversion);
    m_pending.clear();
    m_lines.clear();
    showLines();
    Text1[0]->setText(QStringLiteral("0"));
    Text1[1]->setText(QStringLiteral("0"));
    Command16->setEnabled(false);
    Command4->setEnabled(true);
}

// --- status and refund lists -----------------------------------------------------------------

void frm押金处理::Command20_Click()
{
    if (Text2[10]->text().isEmpty()) {
        Messages::info(QStringLiteral("尚未选择客户,请选择客户!"), QStringLiteral("提示"));
        return;
    }
    fillStatusList();
}

void frm押金处理::fillStatusList()
{
    MSFlexGrid3->setVisible(false);
    MSFlexGrid3->clearBody();
    const QString current = monthKeyOf(QDate::currentDate());
    guarded([&] {
        const QList<StatusRow> rows = depositStatus(Db::shared(), Text2[10]->text(), m_oldContracts, false, Option3[3]->isChecked());
        for (int i = 0; i < rows.size(); ++i) {
            const StatusRow& r = rows[i];
            const int row = MSFlexGrid3->AddItem({QString::number(i + 1), r.collected ? QStringLiteral("已收") : QString(), r.item, r.month,
                                                  amountText(r.amount), userDateText(r.collectedOn), r.method, r.collector, r.receiptNo,
                                                  r.book, r.exchange, QString()});
            const bool due = r.month <= current;
            const QColor c = due ? (r.collected ? kDueCollected : kDueOpen) : (r.collected ? kAheadCollected : kAheadOpen);
            for (int col = 1; col < MSFlexGrid3->Cols(); ++col) MSFlexGrid3->setCellBackColor(row, col, c);
        }
    });
    widen(MSFlexGrid3, 2, MSFlexGrid3->Cols() - 1);
    MSFlexGrid3->setVisible(true);
    Frame1->hide();
    Frame3->hide();
    Frame8->show();
    Frame8->raise();
}

void frm押金处理::Command2_Click()
{
    if (Text2[10]->text().isEmpty()) {
        Messages::info(QStringLiteral("尚未选择客户,请选择客户!"), QStringLiteral("提示"));
        return;
    }
    fillRefundList();
}

void frm押金处理::fillRefundList()
{
    MSFlexGrid4->setVisible(false);
    MSFlexGrid4->clearBody();
    Text3->clear();
    m_refund.clear();
    m_refundTicks.clear();
    guarded([&] { m_refund = depositStatus(Db::shared(), Text2[10]->text(), m_oldContracts, true, true); });
    m_refundTicks = QList<bool>(m_refund.size(), false);
    for (const StatusRow& r : m_refund) {
        const int row =
            MSFlexGrid4->AddItem({r.refunded ? QString() : kUnticked, r.collected ? QStringLiteral("已收") : QString(),
                                  r.refunded ? QStringLiteral("已退") : QString(), r.item, r.account, r.month, amountText(r.amount),
                                  userDateText(r.collectedOn), r.method, r.collector, r.receiptNo, r.book, r.exchange, r.remark});
        MSFlexGrid4->setRowData(row, r.id);
        if (r.refunded)
            for (int col = 1; col < MSFlexGrid4->Cols(); ++col) MSFlexGrid4->setCellBackColor(row, col, kDueCollected);
    }
    widen(MSFlexGrid4, 2, MSFlexGrid4->Cols() - 1);
    MSFlexGrid4->setVisible(true);
    Frame8->hide();
    Frame3->hide();
    Frame1->show();
    Frame1->raise();
}

void frm押金处理::Command3_Click()
{
    Command1->setEnabled(true);
    Command2->setEnabled(true);
    Frame1->hide();
    Frame3->show();
    Text3->clear();
}

void frm押金处理::MSFlexGrid4_Click(int row)
{
    const int i = row - 1;
    if (i < 0 || i >= m_refund.size()) return;
    if (!m_refund[i].refunded) {
        m_refundTicks[i] = !m_refundTicks[i];
        MSFlexGrid4->setTextMatrix(row, 0, m_refundTicks[i] ? kTicked : kUnticked);
        const Decimal total = Decimal::fromText(Text3->text()) + (m_refundTicks[i] ? m_refund[i].amount : -m_refund[i].amount);
        Text3->setText(amountText(total));
    }
    QList<RefundRow> ticked;
    for (int k = 0; k < m_refund.size(); ++k) {
        if (!m_refundTicks[k]) continue;
        const StatusRow& r = m_refund[k];
        ticked << RefundRow{r.id, r.item, r.account, r.month, r.amount, r.collected, r.refunded};
    }
    m_groups = accountGroups(ticked);
}

void frm押金处理::Command4_Click()
{
    if (m_refund.isEmpty()) return;
    QList<qint64> ids;
    for (int i = 0; i < m_refund.size(); ++i)
        if (m_refundTicks[i]) ids << m_refund[i].id;
    if (ids.isEmpty()) {
        Messages::info(QStringLiteral("未选择要进行退款的记录，请核对！"));
        return;
    }
    if (!Messages::askYesNo(QStringLiteral("确定要进行退款处理吗？"), QStringLiteral("提醒"))) return;
    RefundRequest r{ids, DTPicker1->date(), user()};
    Outcome o;
    if (!guarded([&] { o = refund(Db::shared(), r, QDate::currentDate()); })) return;
    if (!o.ok) {
        Messages::info(o.message);
        return;
    }
    for (int i = 0; i < m_refund.size(); ++i)
        if (m_refundTicks[i]) MSFlexGrid4->setTextMatrix(i + 1, 2, QStringLiteral("已退"));
    Messages::info(o.message);
}

// --- conversion into rent ---------------------------------------------------------------------

void frm押金处理::Command5_Click()
{
    const bool on = Command5->text() == QStringLiteral("押金转换");
    for (QPushButton* b : {Command1, Command2, Command4, Command18}) b->setEnabled(!on);
    if (!on) {
        Command5->setText(QStringLiteral("押金转换"));
        Picture1->hide();
        return;
    }
    Command5->setText(QStringLiteral("取消转换"));
    Text1[0]->clear();
    m_lines.clear();
    showLines();
    Picture1->show();
    fillConvertible();
}

void frm押金处理::fillConvertible()
{
    m_convertible.clear();
    guarded([&] { m_convertible = convertibleReceivables(Db::shared(), Text2[10]->text()); });
    m_convertibleTicks = QList<bool>(m_convertible.size(), false);
    showSourceRows(MSFlexGrid5, m_convertible, m_convertibleTicks);
}

void frm押金处理::Command7_Click()
{
    if (m_refund.isEmpty()) return;
    QList<qint64> depositIds;
    for (int i = 0; i < m_refund.size(); ++i)
        if (m_refundTicks[i]) depositIds << m_refund[i].id;
    if (depositIds.isEmpty()) {
        Messages::info(QStringLiteral("未选择要进行退款的记录，请核对！"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (!sameAmount(Text3->text(), Text1[0]->text())) {
        Messages::info(totalsDifferMessage(), Messages::appTitle(), MsgIcon::None);
        return;
    }
    bool closed = false;
    if (!guarded([&] { closed = MonthClosing::read(Db::shared(), Session::current().CurrentDeptNo).blocksCollection(DTPicker1->date()); }))
        return;
    if (closed) return stop(closedMessage());
    if (Combo1->currentIndex() < 0) return stop(QStringLiteral("请选择收款方式!"));
    const bool noRecord = Combo2->currentIndex() == Combo2->count() - 1;
    if (Check6->isChecked() && !noRecord && Combo8->currentIndex() < 0) return stop(QStringLiteral("请选择票据"));
    QList<qint64> receivableIds;
    for (int i = 0; i < m_convertible.size(); ++i)
        if (m_convertibleTicks[i]) receivableIds << m_convertible[i].id;
    if (receivableIds.isEmpty()) {
        Messages::info(QStringLiteral("您没有选择任何应收，不需要做收费！"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (!Messages::askYesNo(QStringLiteral("确定要进行转换吗？"), QStringLiteral("提醒"), MsgIcon::Information)) return;
    ConvertRequest r;
    r.deposits = depositIds;
    r.receivables = receivableIds;
    r.date = DTPicker1->date();
    r.method = Combo1->currentText();
    r.noPrint = Check6->isChecked();
    r.kind = kind();
    r.sheet = chosenSheet();
    r.receipt = receiptBooking();
    r.user = user();
    Outcome o;
    if (!guarded([&] { o = convert(Db::shared(), r, QDate::currentDate()); })) return;
    if (!o.ok) {
        Messages::info(o.message);
        return;
    }
    for (int i = 0; i < m_refund.size(); ++i)
        if (m_refundTicks[i]) MSFlexGrid4->setTextMatrix(i + 1, 2, QStringLiteral("已退"));
    if (!r.noPrint) {
        m_pending = receivableIds;
        m_pendingConversion = true;
        Command16->setEnabled(true);
        Command4->setEnabled(false);
        if (Messages::askYesNo(QStringLiteral("收款记录处理完成！是否要开始打印票据"), Messages::appTitle(), MsgIcon::Information))
            Command16_Click();
        return;
    }
    removeTicked(true);
    if (noRecord) return;
    afterBookingWithoutPrint();
}
