#include "parties/frmowner.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "parties/attributes.h"
#include "parties/choices.h"
#include "parties/panelframe.h"
#include "reference/reference_data.h"
#include "reference/hierarchytree.h"

using namespace owners;
using parties::dateText;
using parties::parseDateText;

namespace {

const QColor kEnded(149, 253, 235); // RGB(235,253,149) as the legend shows it
const QColor kGreyText(150, 150, 150);

QString areaText(const std::optional<Decimal>& a)
{
    return a ? a->toPlainString() : QString();
}

} // namespace

Frm业主信息::Frm业主信息(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frm业主信息"));
    setWindowTitle(QStringLiteral("商户信息"));
    buildUi();
    const Session& s = Session::current();
    addStatusPanels(StatusBar1, operatorPanelTexts(s), 5);
    try {
        Db& db = Db::shared();
        for (const reference::OfficeChoice& o : reference::userOffices(db, Session::current(), AppContext::current().HasSpecialReview))
            Combo1->addItem(o.text());
        Combo2->addItem(QStringLiteral("无"));
        m_colours = {attributes::kNoColourText};
        for (const attributes::Attribute& a : attributes::list(db, attributes::kOwnerTable)) {
            Combo2->addItem(a.caption());
            m_colours << QString::number(a.colour);
        }
        for (const FeeItem& f : AppContext::current().FeeItems)
            if (!f.DH.trimmed().isEmpty()) Combo3->addItem(f.DH.trimmed() + QLatin1Char(' ') + f.XM.trimmed());
        fillDepartmentTree();
    } catch (const DbError& e) {
        Messages::error(e.text());
    }
    Combo1->setCurrentIndex(-1);
    Combo3->setCurrentIndex(-1);
    Check1->setChecked(true);
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command6, Command7}) b->setEnabled(false);
    resize(1100, 640);
}

void Frm业主信息::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("商场"), this));
    Combo1 = namedComboBox(this, QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(180);
    top->addWidget(Combo1);
    top->addSpacing(20);
    Command1 = namedButton(this, QStringLiteral("新增"), QStringLiteral("Command1"));
    Command2 = namedButton(this, QStringLiteral("修改"), QStringLiteral("Command2"));
    Command3 = namedButton(this, QStringLiteral("删除"), QStringLiteral("Command3"));
    Command4 = namedButton(this, QStringLiteral("终止"), QStringLiteral("Command4"));
    Command6 = namedButton(this, QStringLiteral("产业设置"), QStringLiteral("Command6"));
    Command5 = namedButton(this, QStringLiteral("退出"), QStringLiteral("Command5"));
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command6}) top->addWidget(b);
    top->addStretch(1);
    top->addWidget(Command5);
    root->addLayout(top);
    auto* title = new QLabel(QStringLiteral("商户列表"), this);
    root->addWidget(title);

    m_area = new QWidget(this);
    auto* areaLayout = new QVBoxLayout(m_area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    MSFlexGrid1 = new Grid(m_area);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    areaLayout->addWidget(MSFlexGrid1);
    root->addWidget(m_area, 1);
    StatusBar1 = newStatusBar(this);
    root->addWidget(StatusBar1);

    MSFlexGrid1->setCols(11);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    const QStringList heads = {QStringLiteral("序"),
                               QStringLiteral("商户编号"),
                               QStringLiteral("商户名称"),
                               QStringLiteral("联系电话"),
                               QStringLiteral("联系人"),
                               QStringLiteral("合同编号"),
                               QStringLiteral("面积"),
                               QStringLiteral("商户业态"),
                               QStringLiteral("终止"),
                               QString(),
                               QString()};
    const int widths[] = {600, 1400, 3400, 2000, 1400, 2200, 1200, 1800, 700, 0, 0};
    for (int c = 0; c < 11; ++c) {
        MSFlexGrid1->setTextMatrix(0, c, heads[c]);
        MSFlexGrid1->setFixedAlignment(c, Grid::AlignCenter);
        MSFlexGrid1->setColWidth(c, widths[c]);
        MSFlexGrid1->setColAlignment(c, c == 6 ? Grid::AlignRight : c == 8 ? Grid::AlignCenter : Grid::AlignLeft);
    }

    buildEditPanel(m_area);
    buildHoldingsPanel(m_area);
    buildFeePanel(m_area);

    connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int, int) { rowClick(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void Frm业主信息::buildEditPanel(QWidget* host)
{
    const parties::PanelFrame picture4Panel = parties::makePanelFrame(host, QStringLiteral("Picture4"), QStringLiteral("业主信息"));
    Picture4 = picture4Panel.frame;
    QVBoxLayout* body = picture4Panel.body;
    QPushButton* close = picture4Panel.close;
    Label1_34 = new QLabel(Picture4);
    Label1_34->setStyleSheet(QStringLiteral("color: #204080; font-weight: bold;"));
    body->addWidget(Label1_34);
    auto* g = new QGridLayout;
    const char* captions[] = {"商户编号", "商户名称", "联系电话", "联系人", "合同编号", "面积", "商户业态"};
    for (int i = 0; i < 7; ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(captions[i]), Picture4), i, 0);
        Text1[i] = namedLineEdit(Picture4, QStringLiteral("Text1_%1").arg(i));
        g->addWidget(Text1[i], i, 1);
    }
    Text1[5]->setReadOnly(true);
    g->addWidget(new QLabel(QStringLiteral("(面积不必填写)"), Picture4), 5, 2);
    Check1 = new QCheckBox(QStringLiteral("采用自动编号"), Picture4);
    Check1->setObjectName(QStringLiteral("Check1"));
    g->addWidget(Check1, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("商户属性"), Picture4), 7, 0);
    Combo2 = namedComboBox(Picture4, QStringLiteral("Combo2"));
    g->addWidget(Combo2, 7, 1);
    Label2 = new QLabel(Picture4);
    Label2->setFixedSize(40, 22);
    Label2->setFrameShape(QFrame::Box);
    Label2->setAutoFillBackground(true);
    g->addWidget(Label2, 7, 2, Qt::AlignLeft);
    g->setColumnStretch(1, 1);
    body->addLayout(g);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    Command8 = namedButton(Picture4, QStringLiteral("保存"), QStringLiteral("Command8"));
    Command9 = namedButton(Picture4, QStringLiteral("关闭"), QStringLiteral("Command9"));
    b->addWidget(Command8);
    b->addWidget(Command9);
    body->addLayout(b);
    Picture4->resize(520, 360);
    connect(close, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this](int) { paintAttribute(); });
}

void Frm业主信息::buildHoldingsPanel(QWidget* host)
{
    const parties::PanelFrame picture2Panel = parties::makePanelFrame(host, QStringLiteral("Picture2"), QStringLiteral("商户租赁商铺"));
    Picture2 = picture2Panel.frame;
    QVBoxLayout* body = picture2Panel.body;
    QPushButton* close = picture2Panel.close;
    Message = new QLabel(Picture2);
    Message->setStyleSheet(QStringLiteral("color: red;"));
    body->addWidget(Message);
    MSFlexGrid2 = new Grid(Picture2);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setCols(9);
    MSFlexGrid2->setRows(1);
    MSFlexGrid2->setFixedRows(1);
    MSFlexGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    const QStringList heads = {QStringLiteral("序"),
                               QStringLiteral("楼"),
                               QStringLiteral("室"),
                               QStringLiteral("面积"),
                               QStringLiteral("租赁日期"),
                               QStringLiteral("转让日期"),
                               QString(),
                               QString(),
                               QString()};
    const int widths[] = {500, 3000, 1200, 1100, 1500, 1500, 0, 0, 0};
    for (int c = 0; c < 9; ++c) {
        MSFlexGrid2->setTextMatrix(0, c, heads[c]);
        MSFlexGrid2->setFixedAlignment(c, Grid::AlignCenter);
        MSFlexGrid2->setColWidth(c, widths[c]);
    }
    MSFlexGrid2->setMinimumHeight(150);
    body->addWidget(MSFlexGrid2, 1);

    auto* g = new QGridLayout;
    const char* captions[] = {"楼", "室", "面积", "购房日期", "分摊开始日期", "转让日期", "停止分摊日期", "起始收费日期", "停止收费日期"};
    for (int i = 0; i < 9; ++i) Text2[i] = namedLineEdit(Picture2, QStringLiteral("Text2_%1").arg(i));
    auto place = [&](int i, int row, int col, int span = 1) {
        g->addWidget(new QLabel(QString::fromUtf8(captions[i]), Picture2), row, col * 2);
        auto* h = new QHBoxLayout;
        h->setSpacing(2);
        h->addWidget(Text2[i], 1);
        if (i >= 3) {
            Command20[i] = namedButton(Picture2, QStringLiteral("…"), QStringLiteral("Command20_%1").arg(i));
            Command20[i]->setFixedWidth(26);
            h->addWidget(Command20[i]);
            const int target = i;
            connect(Command20[i], &QPushButton::clicked, this, [this, target] {
                const QDate d = parseDateText(Text2[target]->text());
                if (d.isValid()) MonthView2->setSelectedDate(d);
                m_calendarTarget = target;
                if (MonthView2->isVisible()) {
                    MonthView2->hide();
                    return;
                }
                MonthView2->adjustSize();
                const QPoint p = Text2[target]->mapTo(Picture2, QPoint(0, 0));
                const int left = target >= 7 ? p.x() + Text2[target]->width() - MonthView2->width() : p.x();
                MonthView2->move(left, qMax(0, p.y() - MonthView2->height() - 1));
                MonthView2->show();
                MonthView2->raise();
            });
        }
        if (i == 1) {
            Command21 = namedButton(Picture2, QStringLiteral("选择"), QStringLiteral("Command21"));
            h->addWidget(Command21);
        }
        g->addLayout(h, row, col * 2 + 1, 1, span * 2 - 1);
    };
    place(0, 0, 0);
    place(1, 0, 1);
    place(2, 0, 2);
    place(3, 1, 0);
    place(4, 1, 1);
    place(7, 1, 2);
    place(5, 2, 0);
    place(6, 2, 1);
    place(8, 2, 2);
    for (int c : {1, 3, 5}) g->setColumnStretch(c, 1);
    body->addLayout(g);
    Picture6 = new QLabel(QStringLiteral("如业主已经把房产转让出去，请按【转让】按钮，输入转让信息。并按【保存】按钮"), Picture2);
    Picture6->setAlignment(Qt::AlignCenter);
    Picture6->setAutoFillBackground(true);
    Picture6->setStyleSheet(QStringLiteral("background: #fff8d0; border: 1px solid #c0a040;"));
    g->addWidget(Picture6, 2, 0, 1, 6);

    auto* info = new QHBoxLayout;
    Check2 = new QCheckBox(QStringLiteral("可出租"), Picture2);
    info->addWidget(Check2);
    TotalArea = new QLabel(QStringLiteral("总面积："), Picture2);
    TotalArea->setMinimumWidth(220);
    info->addWidget(TotalArea);
    info->addStretch(1);
    auto* swatch = new QLabel(Picture2);
    swatch->setFixedSize(30, 16);
    swatch->setStyleSheet(QStringLiteral("background: rgb(235,253,149); border: 1px solid gray;"));
    info->addWidget(swatch);
    info->addWidget(new QLabel(QStringLiteral("表示已转让"), Picture2));
    body->addLayout(info);
    auto* b = new QHBoxLayout;
    Check3 = new QCheckBox(QStringLiteral("连续新增"), Picture2);
    b->addWidget(Check3);
    b->addStretch(1);
    Command10 = namedButton(Picture2, QStringLiteral("新增"), QStringLiteral("Command10"));
    Command11 = namedButton(Picture2, QStringLiteral("保存"), QStringLiteral("Command11"));
    Command22 = namedButton(Picture2, QStringLiteral("转让"), QStringLiteral("Command22"));
    Command7 = namedButton(Picture2, QStringLiteral("收费标准设置"), QStringLiteral("Command7"));
    Command12 = namedButton(Picture2, QStringLiteral("取消/返回"), QStringLiteral("Command12"));
    for (QPushButton* x : {Command10, Command11, Command22, Command7, Command12}) b->addWidget(x);
    body->addLayout(b);
    MonthView2 = new QCalendarWidget(Picture2);
    MonthView2->hide();
    Picture2->resize(860, 520);

    // Unit picker.
    const parties::PanelFrame picture5Panel = parties::makePanelFrame(host, QStringLiteral("Picture5"), QStringLiteral("商场商铺列表"));
    Picture5 = picture5Panel.frame;
    QVBoxLayout* pb = picture5Panel.body;
    QPushButton* pclose = picture5Panel.close;
    Label1_9 = new QLabel(Picture5);
    pb->addWidget(Label1_9);
    TreeView1 = new QTreeWidget(Picture5);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    pb->addWidget(TreeView1, 1);
    Picture5->resize(300, 460);

    connect(close, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(pclose, &QPushButton::clicked, Picture5, &QWidget::hide);
    connect(Command21, &QPushButton::clicked, this, [this] {
        Picture5->move(Picture2->geometry().right() - Picture5->width(), Picture2->y());
        Picture5->show();
        Picture5->raise();
    });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n, int) { chooseUnit(n); });
    connect(MSFlexGrid2, &Grid::cellClickedAt, this, [this](int, int) { loadHolding(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command22, &QPushButton::clicked, this, [this] { Command22_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(Text2[3], &QLineEdit::textChanged, this, [this](const QString& t) {
        Text2[4]->setText(t);
        Text2[7]->setText(t);
    });
    connect(Text2[5], &QLineEdit::textChanged, this, [this](const QString& t) {
        Text2[6]->setText(t);
        Text2[8]->setText(t);
    });
    connect(MonthView2, &QCalendarWidget::clicked, this, [this](QDate d) {
        if (m_calendarTarget >= 3 && m_calendarTarget <= 8) Text2[m_calendarTarget]->setText(dateText(d));
        MonthView2->hide();
    });
}

void Frm业主信息::buildFeePanel(QWidget* host)
{
    const parties::PanelFrame picture7Panel = parties::makePanelFrame(host, QStringLiteral("Picture7"), QStringLiteral("收费标准设置"));
    Picture7 = picture7Panel.frame;
    QVBoxLayout* body = picture7Panel.body;
    QPushButton* close = picture7Panel.close;
    MSFlexGrid3 = new Grid(Picture7);
    MSFlexGrid3->setObjectName(QStringLiteral("MSFlexGrid3"));
    MSFlexGrid3->setCols(13);
    MSFlexGrid3->setRows(1);
    MSFlexGrid3->setFixedRows(1);
    MSFlexGrid3->setSelectionBehavior(QAbstractItemView::SelectRows);
    const QStringList heads = {QStringLiteral("序"),
                               QStringLiteral("收费项目"),
                               QStringLiteral("收费标准"),
                               QStringLiteral("按面积"),
                               QStringLiteral("精度"),
                               QStringLiteral("取舍"),
                               QStringLiteral("收费部门"),
                               QStringLiteral("开始日期"),
                               QStringLiteral("停止日期"),
                               QStringLiteral("说明"),
                               QString(),
                               QString(),
                               QString()};
    const int widths[] = {500, 1800, 1100, 800, 600, 1100, 1800, 1300, 1300, 2000, 0, 0, 0};
    for (int c = 0; c < 13; ++c) {
        MSFlexGrid3->setTextMatrix(0, c, heads[c]);
        MSFlexGrid3->setFixedAlignment(c, c == 2 ? Grid::AlignRight : Grid::AlignCenter);
        MSFlexGrid3->setColWidth(c, widths[c]);
    }
    MSFlexGrid3->setColAlignment(2, Grid::AlignRight);
    MSFlexGrid3->setColAlignment(3, Grid::AlignCenter);
    MSFlexGrid3->setMinimumHeight(150);
    body->addWidget(MSFlexGrid3, 1);

    auto* g = new QGridLayout;
    Combo3 = namedComboBox(Picture7, QStringLiteral("Combo3"));
    Text3 = namedLineEdit(Picture7, QStringLiteral("Text3"));
    Text3->setAlignment(Qt::AlignRight);
    Text3->setText(QStringLiteral("0"));
    Check4 = new QCheckBox(QStringLiteral("按面积"), Picture7);
    Combo4 = new QComboBox(Picture7);
    Combo4->addItems({QStringLiteral("四舍五入"), QStringLiteral("余数进位"), QStringLiteral("余数舍去")});
    Combo4->setCurrentIndex(-1);
    Text4 = namedLineEdit(Picture7, QStringLiteral("Text4"));
    Text5 = namedLineEdit(Picture7, QStringLiteral("Text5"));
    Text6 = namedLineEdit(Picture7, QStringLiteral("Text6"));
    Text7 = namedLineEdit(Picture7, QStringLiteral("Text7"));
    Command13 = namedButton(Picture7, QStringLiteral("…"), QStringLiteral("Command13"));
    Command14 = namedButton(Picture7, QStringLiteral("…"), QStringLiteral("Command14"));
    Command15 = namedButton(Picture7, QStringLiteral("…"), QStringLiteral("Command15"));
    for (QPushButton* x : {Command13, Command14, Command15}) x->setFixedWidth(26);
    auto withButton = [this](QLineEdit* e, QPushButton* b) {
        auto* h = new QHBoxLayout;
        h->setSpacing(2);
        h->addWidget(e, 1);
        h->addWidget(b);
        Q_UNUSED(this);
        return h;
    };
    g->addWidget(new QLabel(QStringLiteral("收费项目"), Picture7), 0, 0);
    g->addWidget(Combo3, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("收费标准"), Picture7), 0, 2);
    g->addWidget(Text3, 0, 3);
    g->addWidget(Check4, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("精度："), Picture7), 1, 0);
    auto* prec = new QHBoxLayout;
    const char* precisions[] = {"元", "角", "分"};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf8(precisions[i]), Picture7);
        prec->addWidget(Option1[i]);
    }
    Option1[0]->setChecked(true);
    g->addLayout(prec, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("取舍方式"), Picture7), 1, 2);
    g->addWidget(Combo4, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("收费部门"), Picture7), 2, 0);
    g->addLayout(withButton(Text4, Command13), 2, 1);
    g->addWidget(new QLabel(QStringLiteral("开始日期"), Picture7), 2, 2);
    g->addLayout(withButton(Text5, Command14), 2, 3);
    auto* endCaption = new QLabel(QStringLiteral("停止日期"), Picture7);
    endCaption->setObjectName(QStringLiteral("endCaption"));
    g->addWidget(endCaption, 3, 2);
    g->addLayout(withButton(Text6, Command15), 3, 3);
    g->addWidget(new QLabel(QStringLiteral("说明"), Picture7), 3, 0);
    g->addWidget(Text7, 3, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    body->addLayout(g);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    Command16 = namedButton(Picture7, QStringLiteral("新增"), QStringLiteral("Command16"));
    Command17 = namedButton(Picture7, QStringLiteral("保存"), QStringLiteral("Command17"));
    Command18 = namedButton(Picture7, QStringLiteral("删除"), QStringLiteral("Command18"));
    Command19 = namedButton(Picture7, QStringLiteral("取消/返回"), QStringLiteral("Command19"));
    for (QPushButton* x : {Command16, Command17, Command18, Command19}) b->addWidget(x);
    body->addLayout(b);
    TreeView2 = new QTreeWidget(Picture7);
    TreeView2->setHeaderHidden(true);
    TreeView2->resize(260, 240);
    TreeView2->hide();
    MonthView1 = new QCalendarWidget(Picture7);
    MonthView1->hide();
    Picture7->resize(900, 460);
    for (QWidget* w : {static_cast<QWidget*>(Text6), static_cast<QWidget*>(Command15), static_cast<QWidget*>(endCaption)})
        w->setEnabled(false);

    connect(close, &QPushButton::clicked, this, [this] { Command19_Click(); });
    connect(MSFlexGrid3, &Grid::cellClickedAt, this, [this](int, int) { feeLineClick(); });
    connect(Command16, &QPushButton::clicked, this, [this] { Command16_Click(); });
    connect(Command17, &QPushButton::clicked, this, [this] { Command17_Click(); });
    connect(Command18, &QPushButton::clicked, this, [this] { Command18_Click(); });
    connect(Command19, &QPushButton::clicked, this, [this] { Command19_Click(); });
    connect(Command13, &QPushButton::clicked, this, [this] {
        if (TreeView2->isVisible()) {
            TreeView2->hide();
            return;
        }
        const QPoint p = Text4->mapTo(Picture7, QPoint(0, Text4->height()));
        TreeView2->move(p.x(), qMin(p.y(), Picture7->height() - TreeView2->height()));
        TreeView2->show();
        TreeView2->raise();
    });
    connect(TreeView2, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n, int) {
        Text4->setText(n->text(0));
        TreeView2->hide();
    });
    auto calendar = [this](bool endBox) {
        if (MonthView1->isVisible()) {
            MonthView1->hide();
            return;
        }
        m_feeEndTarget = endBox;
        QLineEdit* box = endBox ? Text6 : Text5;
        const QDate d = parseDateText(box->text());
        if (d.isValid()) MonthView1->setSelectedDate(d);
        MonthView1->adjustSize();
        const QPoint p = box->mapTo(Picture7, QPoint(0, 0));
        MonthView1->move(p.x(), qMax(0, p.y() - MonthView1->height() - 1));
        MonthView1->show();
        MonthView1->raise();
    };
    connect(Command14, &QPushButton::clicked, this, [calendar] { calendar(false); });
    connect(Command15, &QPushButton::clicked, this, [calendar] { calendar(true); });
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](QDate d) {
        (m_feeEndTarget ? Text6 : Text5)->setText(dateText(d));
        m_feeEndTarget = false;
        MonthView1->hide();
    });
}

bool Frm业主信息::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate || (e->type() == QEvent::Show && parentWidget()))
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !sub->isMaximized()) sub->showMaximized();
    return QWidget::event(e);
}

void Frm业主信息::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    for (QWidget* p : {static_cast<QWidget*>(Picture4), static_cast<QWidget*>(Picture2), static_cast<QWidget*>(Picture7)})
        if (p->isVisible()) centre(p);
}

void Frm业主信息::centre(QWidget* panel)
{
    const QSize a = m_area->size();
    panel->move(qMax(0, (a.width() - panel->width()) / 2), qMax(0, (a.height() - panel->height()) / 2));
}

void Frm业主信息::lockList(bool locked)
{
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command6, Command7}) b->setEnabled(!locked);
    MSFlexGrid1->setEnabled(!locked);
    Combo1->setEnabled(!locked);
}

int Frm业主信息::ownerRow() const
{
    const int r = MSFlexGrid1->Row();
    return r >= 1 && r < MSFlexGrid1->Rows() ? r : -1;
}

void Frm业主信息::paintAttribute()
{
    const int i = qMax(0, Combo2->currentIndex());
    QPalette p = Label2->palette();
    p.setColor(QPalette::Window, attributes::fromColourValue(attributes::parseColourText(m_colours.value(i, attributes::kNoColourText))));
    Label2->setPalette(p);
}

void Frm业主信息::fillDepartmentTree()
{
    fillHierarchyTree(TreeView2, buildHierarchy(departments::load(Db::shared(), departments::Order::ByDisplayPosition)));
    TreeView2->expandAll();
}

void Frm业主信息::writeOwnerRow(int row, const Owner& o)
{
    Grid* g = MSFlexGrid1;
    g->setTextMatrix(row, 1, o.number);
    g->setTextMatrix(row, 2, o.name);
    g->setTextMatrix(row, 3, o.phone);
    g->setTextMatrix(row, 4, o.contact);
    g->setTextMatrix(row, 5, o.certificate);
    g->setTextMatrix(row, 7, o.businessType);
    g->setTextMatrix(row, 8, o.terminated ? QStringLiteral("是") : QString());
    g->setTextMatrix(row, 9, o.attribute);
    g->setTextMatrix(row, 10, QString::number(o.id));
}

void Frm业主信息::Combo1_Click()
{
    const QString entry = Combo1->currentText();
    const QString office = parties::codeOf(entry);
    Label1_9->setText(QStringLiteral("商场：") + entry.mid(entry.indexOf(QLatin1Char(' ')) + 1));
    Grid* g = MSFlexGrid1;
    g->setRedraw(false);
    g->clearBody();
    try {
        const QList<Owner> list = listOwners(Db::shared(), office, QDate::currentDate());
        g->setRows(1 + int(list.size()));
        int r = 0;
        for (const Owner& o : list) {
            ++r;
            g->setTextMatrix(r, 0, QString::number(r));
            writeOwnerRow(r, o);
            g->setTextMatrix(r, 6, areaText(o.heldArea));
            if (o.terminated)
                for (int c = 1; c <= 9; ++c) g->setCellForeColor(r, c, kGreyText);
        }
        fillUnitTree(office);
    } catch (const DbError& e) {
        Messages::error(e.text());
    }
    g->setRedraw(true);
    Command1->setEnabled(true);
    for (QPushButton* b : {Command2, Command3, Command4, Command6, Command7}) b->setEnabled(false);
}

void Frm业主信息::fillUnitTree(const QString& office)
{
    TreeView1->clear();
    QHash<qint64, QTreeWidgetItem*> buildings;
    for (const TreeRow& r : unitTree(Db::shared(), office, Session::current().CurrentUserNo)) {
        QTreeWidgetItem* b = buildings.value(r.buildingId);
        if (!b) {
            b = new QTreeWidgetItem(TreeView1, {r.address});
            b->setData(0, Qt::UserRole, QStringLiteral("L%1").arg(r.buildingId));
            buildings.insert(r.buildingId, b);
        }
        if (r.unitId) {
            auto* u = new QTreeWidgetItem(b, {r.room});
            u->setData(0, Qt::UserRole, QStringLiteral("D%1").arg(r.unitId));
        }
    }
}

void Frm业主信息::rowClick()
{
    Picture4->hide();
    Picture2->hide();
    const int row = ownerRow();
    if (MSFlexGrid1->Rows() <= 1 || row < 0) return;
    MSFlexGrid1->selectRow(row);
    const bool active = MSFlexGrid1->TextMatrix(row, 8).isEmpty();
    for (QPushButton* b : {Command2, Command3, Command4, Command6, Command7}) b->setEnabled(active);
}

void Frm业主信息::Command1_Click()
{
    Label1_34->setText(QStringLiteral("新增业主信息"));
    for (int i = 1; i <= 6; ++i) Text1[i]->clear();
    Check1->setEnabled(true);
    Check1_Click();
    Combo2->setCurrentIndex(0);
    m_mode = QStringLiteral("新增");
    centre(Picture4);
    Picture4->show();
    Picture4->raise();
    lockList(true);
}

void Frm业主信息::Check1_Click()
{
    if (m_mode == QStringLiteral("修改")) return;
    if (Check1->isChecked()) {
        Text1[0]->setText(kAutoPlaceholder);
        Text1[0]->setReadOnly(true);
    } else {
        Text1[0]->clear();
        Text1[0]->setReadOnly(false);
        Text1[0]->setFocus();
    }
}

void Frm业主信息::Command2_Click()
{
    const int row = ownerRow();
    if (row < 0) return;
    Label1_34->setText(QStringLiteral("修改业主信息"));
    const int cols[] = {1, 2, 3, 4, 5, 6, 7};
    for (int i = 0; i < 7; ++i) Text1[i]->setText(MSFlexGrid1->TextMatrix(row, cols[i]));
    // The owner is the row's; its number cannot be edited into another owner's.
    Text1[0]->setReadOnly(true);
    Check1->setEnabled(false);
    const QString attr = MSFlexGrid1->TextMatrix(row, 9);
    if (attr.isEmpty())
        Combo2->setCurrentIndex(0);
    else
        parties::chooseByCode(Combo2, attr, 1);
    m_mode = QStringLiteral("修改");
    centre(Picture4);
    Picture4->show();
    Picture4->raise();
    lockList(true);
}

void Frm业主信息::Command8_Click()
{
    const QString title = QStringLiteral("系统提示");
    if (Text1[0]->text().isEmpty()) {
        Messages::info(QStringLiteral("请输入业主编号！"), title);
        return;
    }
    if (Text1[1]->text().isEmpty()) {
        Messages::info(QStringLiteral("请输入业主名称！"), title);
        return;
    }
    Owner o;
    o.name = Text1[1]->text();
    o.phone = Text1[2]->text();
    o.contact = Text1[3]->text();
    o.certificate = Text1[4]->text();
    o.businessType = Text1[6]->text();
    o.attribute = Combo2->currentIndex() <= 0 ? QString() : parties::codeOf(Combo2->currentText());
    Db& db = Db::shared();
    int row = ownerRow();
    try {
        if (m_mode != QStringLiteral("新增")) {
            if (row < 0) return;
            o.id = MSFlexGrid1->TextMatrix(row, 10).toLongLong();
            o.number = MSFlexGrid1->TextMatrix(row, 1);
            if (!updateOwner(db, o)) {
                Messages::info(QStringLiteral("出现未知错误！"), title);
                return;
            }
            o.terminated = !MSFlexGrid1->TextMatrix(row, 8).isEmpty();
        } else {
            o.office = parties::codeOf(Combo1->currentText());
            o.number = Text1[0]->text();
            if (!insertOwner(db, o, Check1->isChecked())) {
                Messages::info(QStringLiteral("您输入的业主编号已经被使用，请输入新的编号！"), title);
                return;
            }
            Text1[0]->setText(o.number);
            row = MSFlexGrid1->Rows();
            MSFlexGrid1->setRows(row + 1);
            MSFlexGrid1->setTextMatrix(row, 0, QString::number(row));
            MSFlexGrid1->setRow(row);
        }
    } catch (const DbError& e) {
        Messages::error(e.text());
        return;
    }
    writeOwnerRow(row, o);
    rowClick();
    Picture4->hide();
    lockList(false);
    rowClick();
}

void Frm业主信息::Command9_Click()
{
    Picture4->hide();
    lockList(false);
    for (QPushButton* b : {Command2, Command3, Command4, Command6, Command7}) b->setEnabled(false);
    rowClick();
}

void Frm业主信息::Command4_Click()
{
    const int row = ownerRow();
    if (row < 0) return;
    const QString number = MSFlexGrid1->TextMatrix(row, 1);
    const QString name = MSFlexGrid1->TextMatrix(row, 2);
    try {
        Db& db = Db::shared();
        if (openHoldings(db, number, QDate::currentDate()) > 0) {
            Messages::info(name + QStringLiteral("的产业未全部终止或删除，不能终止该业主！"));
            return;
        }
        if (!Messages::askYesNo(QStringLiteral("确认要终止") + name + QStringLiteral("？"))) return;
        if (terminateOwner(db, number, QDate::currentDate()) == EndResult::HoldingsOpen) {
            Messages::info(name + QStringLiteral("的产业未全部终止或删除，不能终止该业主！"));
            return;
        }
    } catch (const DbError& e) {
        Messages::error(e.text());
        return;
    }
    MSFlexGrid1->setTextMatrix(row, 8, QStringLiteral("是"));
    for (QPushButton* b : {Command2, Command3, Command4, Command6, Command7}) b->setEnabled(false);
}

void Frm业主信息::Command3_Click()
{
    const int row = ownerRow();
    if (row < 0) return;
    const QString number = MSFlexGrid1->TextMatrix(row, 1);
    const QString name = MSFlexGrid1->TextMatrix(row, 2);
    const QString openText = name + QStringLiteral("的产业未全部终止或删除，业主不能删除！");
    const QString paidText = name + QStringLiteral("已经建立应收帐并有收款记录，业主不能删除！");
    try {
        Db& db = Db::shared();
        if (openHoldings(db, number, QDate::currentDate()) > 0) {
            Messages::info(openText);
            return;
        }
        if (db.tableExists(QStringLiteral("WYZJ")) && db.columnExists(QStringLiteral("WYZJ"), QStringLiteral("业主编号")) &&
            db.exists(QStringLiteral("SELECT 1 FROM WYZJ WHERE 业主编号 = ? AND ZJ_SKRQ IS NOT NULL"), {number})) {
            Messages::info(paidText);
            return;
        }
        if (!Messages::askYesNo(QStringLiteral("确认要删除") + name + QStringLiteral("？"))) return;
        switch (deleteOwner(db, number, QDate::currentDate())) {
        case EndResult::HoldingsOpen: Messages::info(openText); return;
        case EndResult::Collected: Messages::info(paidText); return;
        default: break;
        }
    } catch (const DbError& e) {
        Messages::error(e.text());
        return;
    }
    if (MSFlexGrid1->Rows() == 2)
        MSFlexGrid1->clearBody();
    else
        MSFlexGrid1->RemoveItem(row);
    Command1->setEnabled(true);
    for (QPushButton* b : {Command2, Command3, Command4, Command6, Command7}) b->setEnabled(false);
}

// ---- Holdings -------------------------------------------------------------------

void Frm业主信息::showTotal()
{
    const Decimal total = heldArea(Db::shared(), m_panelOwner, QDate::currentDate());
    TotalArea->setText(QStringLiteral("总面积：") + total.toPlainString());
    const int row = ownerRow();
    if (row > 0) MSFlexGrid1->setTextMatrix(row, 6, total.isZero() ? QString() : total.toPlainString());
}

void Frm业主信息::refreshHoldings()
{
    for (QLineEdit* e : Text2) e->clear();
    Command22->setEnabled(false);
    Command7->setEnabled(false);
    Picture6->show();
    Message->clear();
    showTotal();
    Grid* g = MSFlexGrid2;
    g->clearBody();
    const QList<Holding> list = listHoldings(Db::shared(), m_panelOwner);
    g->setRows(1 + int(list.size()));
    int r = 0;
    for (const Holding& h : list) {
        ++r;
        const QStringList cells = {QString::number(r),
                                   h.building,
                                   h.room,
                                   h.area.toPlainString(),
                                   dateText(h.purchase),
                                   dateText(h.transfer),
                                   QString::number(h.accountId),
                                   QString::number(h.unitId),
                                   QString::number(h.id)};
        for (int c = 0; c < 9; ++c) g->setTextMatrix(r, c, cells[c]);
        if (h.end.isValid())
            for (int c = 1; c <= 3; ++c) g->setCellBackColor(r, c, QColor(235, 253, 149));
    }
    if (list.isEmpty()) {
        // An owner without holdings starts adding at once, with the save ready.
        Command10->setText(QStringLiteral("取消新增"));
        Command11->setEnabled(true);
        Command21->show();
    } else {
        Command10->setText(QStringLiteral("新增"));
        Command11->setEnabled(false);
        Command21->hide();
    }
}

void Frm业主信息::Command6_Click()
{
    const int row = ownerRow();
    if (row < 0) return;
    m_panelOwner = MSFlexGrid1->TextMatrix(row, 1);
    try {
        refreshHoldings();
    } catch (const DbError& e) {
        Messages::error(e.text());
        return;
    }
    centre(Picture2);
    Picture2->show();
    Picture2->raise();
    Text2[0]->setFocus();
    lockList(true);
}

void Frm业主信息::chooseUnit(QTreeWidgetItem* node)
{
    Message->clear();
    const QString key = node ? node->data(0, Qt::UserRole).toString() : QString();
    if (Command10->text() == QStringLiteral("取消新增") && key.startsWith(QLatin1Char('D'))) {
        const qint64 unit = key.mid(1).toLongLong();
        for (int r = 1; r < MSFlexGrid2->Rows(); ++r) {
            if (MSFlexGrid2->TextMatrix(r, 7).toLongLong() == unit) {
                Message->setText(QStringLiteral("已经在列表中"));
                return;
            }
        }
        try {
            Db& db = Db::shared();
            const QString holder = currentHolder(db, unit);
            if (!holder.isEmpty()) {
                Message->setText(QStringLiteral("目前产权人：") + holder);
                return;
            }
            Check2->setChecked(isLettable(db, unit));
            m_loadedLettable = Check2->isChecked();
            Text2[0]->setText(node->parent() ? node->parent()->text(0) : QString());
            Text2[1]->setText(node->text(0));
            if (auto a = unitArea(db, unit)) Text2[2]->setText(a->toPlainString());
            m_unitId = unit;
        } catch (const DbError& e) {
            Messages::error(e.text());
            return;
        }
    }
    Picture5->hide();
}

void Frm业主信息::loadHolding()
{
    Command21->hide();
    const int row = MSFlexGrid2->Row();
    if (MSFlexGrid2->Rows() <= 1 || row < 1) return;
    try {
        Db& db = Db::shared();
        const qint64 unit = MSFlexGrid2->TextMatrix(row, 7).toLongLong();
        Check2->setChecked(isLettable(db, unit));
        m_loadedLettable = Check2->isChecked();
        for (int i = 0; i < 3; ++i) Text2[i]->setText(MSFlexGrid2->TextMatrix(row, i + 1));
        if (auto h = owners::loadHolding(db, MSFlexGrid2->TextMatrix(row, 8).toLongLong())) {
            Text2[3]->setText(dateText(h->purchase));
            Text2[4]->setText(dateText(h->apportionStart));
            Text2[5]->setText(dateText(h->transfer));
            Text2[6]->setText(dateText(h->apportionStop));
            Text2[7]->setText(dateText(h->start));
            Text2[8]->setText(dateText(h->end));
        }
        m_unitId = unit;
    } catch (const DbError& e) {
        Messages::error(e.text());
        return;
    }
    Command10->setText(QStringLiteral("新增"));
    Command11->setEnabled(true);
    Command22->setEnabled(true);
    Command22->setText(QStringLiteral("转让"));
    Picture6->show();
    if (!Text2[5]->text().isEmpty()) {
        Command22->setEnabled(false);
        Picture6->hide();
    }
    Command7->setEnabled(true);
    MSFlexGrid2->selectRow(row);
}

void Frm业主信息::Command10_Click()
{
    if (Command10->text() == QStringLiteral("新增")) {
        Command10->setText(QStringLiteral("取消新增"));
        for (QLineEdit* e : Text2) e->clear();
        m_unitId = 0;
        Command11->setEnabled(true);
        Command21->show();
        Command22->setEnabled(false);
        Command7->setEnabled(false);
        Picture6->show();
        MonthView2->hide();
    } else {
        Command10->setText(QStringLiteral("新增"));
        Command11->setEnabled(false);
        Command21->hide();
    }
}

void Frm业主信息::Command22_Click()
{
    if (Command22->text() == QStringLiteral("转让")) {
        Command22->setText(QStringLiteral("取消转让"));
        Picture6->hide();
    } else {
        Command22->setText(QStringLiteral("转让"));
        Picture6->show();
    }
}

void Frm业主信息::Command11_Click()
{
    if (Text2[0]->text().isEmpty()) return Messages::info(QStringLiteral("楼信息没有选择，请选择楼信息！"));
    if (Text2[1]->text().isEmpty() || m_unitId == 0) return Messages::info(QStringLiteral("室信息没有选择，请选择室信息"));
    struct DateCheck {
        int box;
        const char* bad;
    };
    const DateCheck checks[] = {{3, "购房日期非法"}, {4, "分摊开始日期非法"}, {5, "转让日期非法"}, {6, "停止分摊日期非法"}};
    for (const DateCheck& c : checks)
        if (!Text2[c.box]->text().isEmpty() && !parseDateText(Text2[c.box]->text()).isValid())
            return Messages::info(QString::fromUtf8(c.bad));
    if (Text2[7]->text().isEmpty()) return Messages::info(QStringLiteral("请输入起始日期"));
    if (!parseDateText(Text2[7]->text()).isValid()) return Messages::info(QStringLiteral("起始日期非法"));
    if (!Text2[8]->text().isEmpty()) {
        if (!parseDateText(Text2[8]->text()).isValid()) return Messages::info(QStringLiteral("终止日期非法"));
        if (!Messages::askYesNo(QStringLiteral("确认") + Text2[0]->text() + QStringLiteral("\\") + Text2[1]->text() +
                                QStringLiteral("不属于其产业了？"))) {
            Text2[8]->clear();
            return;
        }
    }
    const std::optional<Decimal> area =
        Text2[2]->text().trimmed().isEmpty() ? std::optional<Decimal>(Decimal()) : Decimal::parse(Text2[2]->text());
    if (!area) return Messages::info(QStringLiteral("面积必须是数字！"));

    HoldingSave s;
    s.adding = Command10->text() == QStringLiteral("取消新增");
    const int hrow = MSFlexGrid2->Row();
    if (!s.adding) {
        if (hrow < 1) return;
        s.holdingId = MSFlexGrid2->TextMatrix(hrow, 8).toLongLong();
        s.accountId = MSFlexGrid2->TextMatrix(hrow, 6).toLongLong();
    }
    const int orow = ownerRow();
    s.unitId = m_unitId;
    s.ownerNumber = m_panelOwner;
    s.ownerName = orow > 0 ? MSFlexGrid1->TextMatrix(orow, 2) : QString();
    s.ownerContact = orow > 0 ? MSFlexGrid1->TextMatrix(orow, 4) : QString();
    s.area = *area;
    s.purchase = parseDateText(Text2[3]->text());
    s.apportionStart = parseDateText(Text2[4]->text());
    s.transfer = parseDateText(Text2[5]->text());
    s.apportionStop = parseDateText(Text2[6]->text());
    s.start = parseDateText(Text2[7]->text());
    s.end = parseDateText(Text2[8]->text());
    s.lettable = Check2->isChecked();
    s.loadedLettable = m_loadedLettable;
    try {
        const HoldingResult r = saveHolding(Db::shared(), s, QDate::currentDate());
        const QString leased = QStringLiteral("所选房产目前有租赁客户 %1，暂不能修改成不可出租状态。").arg(r.tenant);
        if (r.kind == HoldingResult::LeasedRefused) return Messages::info(leased);
        if (r.kind == HoldingResult::AccountExists)
            return Messages::info(
                QStringLiteral("所选房产目前已经有业主：%1，请核对业主信息。要在把原业主迁出处理完成后才能把现在的业主信息添加到数据库中。")
                    .arg(r.accountName));
        if (s.adding && !r.tenant.isNull() && !r.lettingWritten) Messages::info(leased);
        if (r.lettingWritten) m_loadedLettable = s.lettable;
        refreshHoldings();
        showTotal();
    } catch (const DbError& e) {
        Messages::error(e.text());
        return;
    }
    if (Check3->isChecked()) {
        Command10->setText(QStringLiteral("新增"));
        Command10_Click();
    } else {
        Command10->setText(QStringLiteral("新增"));
        Command11->setEnabled(false);
        Command21->hide();
    }
}

void Frm业主信息::Command12_Click()
{
    Picture2->hide();
    Picture5->hide();
    lockList(false);
}

// ---- Fee standards --------------------------------------------------------------

QString Frm业主信息::feeItemEntry(const QString& code) const
{
    for (int i = 0; i < Combo3->count(); ++i)
        if (parties::codeOf(Combo3->itemText(i)) == code) return Combo3->itemText(i);
    return QString();
}

QString Frm业主信息::departmentEntry(const QString& number) const
{
    if (number.isEmpty()) return QString();
    const QString key = QStringLiteral("$") + number;
    for (QTreeWidgetItemIterator it(TreeView2); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key) return (*it)->text(0);
    return QString();
}

void Frm业主信息::showFeeLine(int row, const ownerfees::Standard& s, const QString& itemEntry, const QString& deptEntry)
{
    Grid* g = MSFlexGrid3;
    const QStringList cells = {QString::number(row),
                               itemEntry,
                               s.rate.toPlainString(),
                               s.byArea ? QStringLiteral("是") : QString(),
                               s.precision,
                               s.rounding,
                               deptEntry,
                               dateText(s.start),
                               dateText(s.end),
                               s.note};
    for (int c = 0; c < cells.size(); ++c) g->setTextMatrix(row, c, cells[c]);
    g->setTextMatrix(row, 12, QString::number(s.id));
}

void Frm业主信息::Command7_Click()
{
    const int hrow = MSFlexGrid2->Row();
    if (hrow < 1) return;
    m_account = MSFlexGrid2->TextMatrix(hrow, 6).toLongLong();
    Grid* g = MSFlexGrid3;
    g->clearBody();
    try {
        const QList<ownerfees::Standard> list = ownerfees::list(Db::shared(), m_account);
        g->setRows(1 + int(list.size()));
        int r = 0;
        for (const ownerfees::Standard& s : list) {
            ++r;
            showFeeLine(r, s, feeItemEntry(s.item), departmentEntry(s.department));
            g->setRow(r);
        }
        if (list.isEmpty()) {
            Command16->setText(QStringLiteral("新增"));
            Command16_Click();
        } else {
            Command16->setText(QStringLiteral("新增"));
            Command17->setEnabled(false);
            Command18->setEnabled(false);
        }
    } catch (const DbError& e) {
        Messages::error(e.text());
        return;
    }
    centre(Picture7);
    Picture7->show();
    Picture7->raise();
    lockList(true);
}

void Frm业主信息::feeLineClick()
{
    Grid* g = MSFlexGrid3;
    const int row = g->Row();
    if (g->Rows() <= 1 || row < 1) return;
    const QString item = g->TextMatrix(row, 1);
    if (!item.isEmpty()) Combo3->setCurrentIndex(Combo3->findText(item));
    Text3->setText(g->TextMatrix(row, 2));
    Check4->setChecked(g->TextMatrix(row, 3) == QStringLiteral("是"));
    for (QRadioButton* o : Option1)
        if (o->text() == g->TextMatrix(row, 4)) o->setChecked(true);
    if (!g->TextMatrix(row, 5).isEmpty()) Combo4->setCurrentIndex(Combo4->findText(g->TextMatrix(row, 5)));
    Text4->setText(g->TextMatrix(row, 6));
    Text5->setText(g->TextMatrix(row, 7));
    Text6->setText(g->TextMatrix(row, 8));
    Text7->setText(g->TextMatrix(row, 9));
    Command16->setText(QStringLiteral("新增"));
    Command17->setEnabled(true);
    Command18->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(Text6), static_cast<QWidget*>(Command15),
                       static_cast<QWidget*>(Picture7->findChild<QLabel*>(QStringLiteral("endCaption")))})
        w->setEnabled(true);
    g->selectRow(row);
}

void Frm业主信息::Command16_Click()
{
    if (Command16->text() == QStringLiteral("新增")) {
        Command16->setText(QStringLiteral("取消新增"));
        Combo3->setCurrentIndex(-1);
        Combo4->setCurrentIndex(-1);
        Text3->clear();
        Text6->clear();
        Text7->clear();
        Command17->setEnabled(true);
        Command18->setEnabled(false);
        for (QWidget* w : {static_cast<QWidget*>(Text6), static_cast<QWidget*>(Command15),
                           static_cast<QWidget*>(Picture7->findChild<QLabel*>(QStringLiteral("endCaption")))})
            w->setEnabled(false);
    } else if (MSFlexGrid3->Rows() > 1) {
        feeLineClick();
    }
}

void Frm业主信息::Command17_Click()
{
    if (Combo3->currentIndex() < 0) return Messages::info(QStringLiteral("请选择收费项目"));
    const QDate start = parseDateText(Text5->text());
    if (!start.isValid()) return Messages::info(QStringLiteral("起始日期非法"));
    const QDate end = parseDateText(Text6->text());
    if (!Text6->text().isEmpty() && !end.isValid()) return Messages::info(QStringLiteral("终止日期非法"));
    const std::optional<Decimal> rate = Decimal::parse(Text3->text());
    if (!rate) return Messages::info(QStringLiteral("收费标准必须是数字，请重新输入！"));
    if (end.isValid() && end < start) return Messages::info(QStringLiteral("停止日期不能早于开始日期！"));
    const QString itemEntry = Combo3->currentText();
    if (end.isValid() &&
        !Messages::askYesNo(QStringLiteral("确认从") + Text6->text() + QStringLiteral("起停止收取") + itemEntry + QStringLiteral("费用？")))
        return;
    ownerfees::Standard s;
    s.accountId = m_account;
    s.item = parties::codeOf(itemEntry);
    s.rate = *rate;
    s.byArea = Check4->isChecked();
    for (QRadioButton* o : Option1)
        if (o->isChecked()) s.precision = o->text();
    s.rounding = Combo4->currentIndex() < 0 ? QString() : Combo4->currentText();
    s.department = Text4->text().isEmpty() ? QString() : parties::codeOf(Text4->text());
    s.start = start;
    s.end = end;
    s.note = Text7->text();
    const bool adding = Command16->text() == QStringLiteral("取消新增");
    Grid* g = MSFlexGrid3;
    int row = g->Row();
    try {
        ownerfees::Check result;
        if (adding) {
            result = ownerfees::insert(Db::shared(), s);
        } else {
            if (row < 1) return;
            s.id = g->TextMatrix(row, 12).toLongLong();
            result = ownerfees::update(Db::shared(), s);
        }
        if (result == ownerfees::Check::Overlaps)
            return Messages::info(QStringLiteral("该收费项目在这段时间内已有收费标准，时间不能重叠！"));
        if (result == ownerfees::Check::EndBeforeStart) return Messages::info(QStringLiteral("停止日期不能早于开始日期！"));
        if (adding) {
            row = g->Rows();
            g->setRows(row + 1);
        } else {
            // Keep what an empty choice left stored.
            for (const ownerfees::Standard& stored : ownerfees::list(Db::shared(), m_account))
                if (stored.id == s.id) s = stored;
        }
        showFeeLine(row, s, itemEntry, departmentEntry(s.department).isEmpty() ? Text4->text() : departmentEntry(s.department));
        if (!adding && s.end.isValid())
            for (int c = 1; c <= 11; ++c) g->setCellBackColor(row, c, QColor(235, 253, 149));
        g->setRow(row);
    } catch (const DbError& e) {
        Messages::error(e.text());
        return;
    }
    Command16->setText(QStringLiteral("新增"));
    Command18->setEnabled(true);
    Text6->setEnabled(true);
    Command15->setEnabled(true);
    Picture7->findChild<QLabel*>(QStringLiteral("endCaption"))->setEnabled(true);
}

void Frm业主信息::Command18_Click()
{
    Grid* g = MSFlexGrid3;
    const int row = g->Row();
    if (row < 1 || row >= g->Rows()) return;
    if (!Messages::askYesNo(QStringLiteral("确认要删除") + g->TextMatrix(row, 1) + QStringLiteral("收费项目？"))) return;
    try {
        // Only the chosen standard goes; earlier and later ones of the same fee item stay.
        ownerfees::remove(Db::shared(), g->TextMatrix(row, 12).toLongLong());
    } catch (const DbError& e) {
        Messages::error(e.text());
        return;
    }
    if (g->Rows() == 2)
        g->clearBody();
    else
        g->RemoveItem(row);
    for (int r = 1; r < g->Rows(); ++r) g->setTextMatrix(r, 0, QString::number(r));
    Command17->setEnabled(false);
    Command18->setEnabled(false);
}

void Frm业主信息::Command19_Click()
{
    Picture7->hide();
    TreeView2->hide();
    MonthView1->hide();
    lockList(false);
}
