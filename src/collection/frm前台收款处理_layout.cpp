/*
 * Builds the desk's widgets, fills the opening choices and swaps the payer trees and header boxes
 * as the office or the kind of payer changes. buildControls makes the two columns first and the
 * overlay panels last, because that last step also connects the controls made before it. Choosing
 * an office marks the three trees as out of date and rebuilds the current one; choosing a kind
 * rebuilds its tree if it is still marked. m_type, m_nodes and m_builtFor carry that state between
 * the handlers. The overlays belong to no layout, so each resize places them again from the frames
 * beneath them.
 */
#include "collection/frm前台收款处理.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "collection/frontdesknodes.h"
#include "collection/payers.h"
#include "collection/receiptpanel.h"
#include "collection/receipttypefile.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "property/buildingrange.h"
#include "receipts/frm票据查询.h"
#include "reference/reference_data.h"

using namespace collection;

namespace {

using desknodes::kKeyRole;
using desknodes::kTagRole;

// Slot of a kind of payer in m_nodes and m_builtFor. The Option3 buttons are numbered differently:
// a household is slot 1 here but button 0, parking is slot 2 but button 1, and a merchant is slot
// 0 but button 4. The two numbers must not be mixed.
int typeIndex(PayerType t)
{
    return t == PayerType::Merchant ? 0 : t == PayerType::Household ? 1 : 2;
}

} // namespace

// Call this once, before the window can get a resize event: placeOverlays uses Frame3, Frame4 and
// the overlay panels without checking that they exist.
void frm前台收款处理::buildControls()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 0);
    auto* body = new QHBoxLayout;
    // The stretch of 1 gives the body the spare height, so the status bar added last keeps its own
    // height and spans both columns.
    root->addLayout(body, 1);

    buildPayerColumn(body);

    // Right column: payer header with the payer type, the open receivables, the total.
    auto* right = new QVBoxLayout;
    body->addLayout(right, 3);
    buildPayerHeader(right);
    buildReceivablesFrame(right);
    buildChargeStrip(right);
    root->addWidget(makeOperatorStatusBar(this));

    // Must follow the other builders. Its connect calls need Combo3, the trees, Command222,
    // MSFlexGrid1 and others to exist already, and Qt stacks later siblings above earlier ones,
    // which is what lets these panels cover the receivables frame.
    buildOverlayPanels();
}

// The three payer trees share one stacked widget, so one shows at a time while the others keep
// their nodes and opened branches.
void frm前台收款处理::buildPayerColumn(QHBoxLayout* body)
{
    // Left column: office, payer trees, locate bar.
    auto* left = new QVBoxLayout;
    Combo3 = namedComboBox(this, QStringLiteral("Combo3"));
    left->addWidget(Combo3);
    trees = new QStackedWidget(this);
    // Each pair holds the address of a member pointer and its object name, so the loop stores the
    // new tree in the member through *t.
    for (auto [t, name] : {std::pair{&TreeView4, "TreeView4"}, std::pair{&TreeView1, "TreeView1"}, std::pair{&TreeView2, "TreeView2"}}) {
        *t = new QTreeWidget(this);
        (*t)->setObjectName(QString::fromLatin1(name));
        (*t)->setHeaderHidden(true);
        // Long node texts scroll sideways instead of being cut.
        (*t)->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        (*t)->header()->setStretchLastSection(false);
        trees->addWidget(*t);
    }
    left->addWidget(trees, 1);
    auto* locate = new QWidget(this);
    locate->setObjectName(QStringLiteral("Picture40"));
    auto* ll = new QGridLayout(locate);
    ll->setContentsMargins(0, 0, 0, 0);
    Combo9 = namedComboBox(locate, QStringLiteral("Combo9"));
    Combo9->addItems({QStringLiteral("按客户名称"), QStringLiteral("按商铺编号")});
    // Qt selects the first entry when items go into an empty combo box; -1 takes that back so that
    // no search field is chosen yet.
    Combo9->setCurrentIndex(-1);
    Text13 = namedLineEdit(locate, QStringLiteral("Text13"));
    Command21 = namedButton(locate, QStringLiteral("查询"), QStringLiteral("Command21"));
    ll->addWidget(new QLabel(QStringLiteral("定位"), locate), 0, 0);
    ll->addWidget(Combo9, 0, 1, 1, 2);
    ll->addWidget(new QLabel(QStringLiteral("值"), locate), 1, 0);
    ll->addWidget(Text13, 1, 1);
    ll->addWidget(Command21, 1, 2);
    left->addWidget(locate);
    // The column is wrapped in a widget because a width range can be set on a widget but not on a
    // plain layout. The stretches of 1 and 3 share the width until the 340 limit is reached, and
    // the right column takes the rest.
    auto* leftBox = new QWidget(this);
    leftBox->setLayout(left);
    leftBox->setMinimumWidth(230);
    leftBox->setMaximumWidth(340);
    body->addWidget(leftBox, 1);
}

// The three header frames are pages of one stack and share the array Text2: boxes 0 to 4 belong to
// the household, 5 to 9 to the parking payer and 10 to 13 to the contract. Code that fills a box
// depends on these positions.
void frm前台收款处理::buildPayerHeader(QVBoxLayout* right)
{
    auto* top = new QHBoxLayout;
    right->addLayout(top);
    headers = new QStackedWidget(this);
    top->addWidget(headers, 1);
    // The position of a label is the index of its Text2 box. Box 4 has an empty label, so it is
    // laid out without a caption.
    const char* labels[14] = {"业户地址", "业户名称", "房屋性质", "联系电话", "",         "车主（车位产权人）", "车库名称",
                              "车位编号", "车 牌 号", "联系电话", "合同编号", "商户名称", "商铺编号",           "合同状态"};
    for (int i = 0; i < 14; ++i) {
        Text2[i] = namedLineEdit(this, QStringLiteral("Text2_%1").arg(i));
        Text2[i]->setReadOnly(true);
    }
    // Makes one header page from a list of box indexes, two label and box pairs to a row, with the
    // merge button in the last column below them. The button is written back through the pointer
    // passed in.
    auto frame = [&](const QString& name, const QString& title, std::initializer_list<int> boxes, QPushButton** button,
                     const QString& buttonName, const QString& caption) {
        auto* g = new QGroupBox(title, this);
        g->setObjectName(name);
        auto* gl = new QGridLayout(g);
        int n = 0;
        for (int i : boxes) {
            const QString label = QString::fromUtf8(labels[i]);
            if (!label.isEmpty()) gl->addWidget(new QLabel(label, g), n / 2, (n % 2) * 2);
            // The counter n gives the cell: the fifth box has n = 4 and lands in row 2, column 1,
            // with its label in column 0. Adding a box to this layout also makes the group its
            // parent, so it shows and hides with the page.
            gl->addWidget(Text2[i], n / 2, (n % 2) * 2 + 1);
            ++n;
        }
        *button = namedButton(g, caption, buttonName);
        // Rounds up so that the button gets a row of its own: five boxes fill rows 0 to 2 and give
        // (5 + 1) / 2 = 3, four boxes fill rows 0 and 1 and give 2.
        gl->addWidget(*button, (n + 1) / 2, 3);
        headers->addWidget(g);
        return g;
    };
    Frame10 = frame(QStringLiteral("Frame10"), QStringLiteral("商户信息"), {10, 11, 12, 13}, &Command222, QStringLiteral("Command222"),
                    QStringLiteral("合并收费"));
    Frame1 = frame(QStringLiteral("Frame1"), QStringLiteral("业户概要信息"), {0, 1, 2, 3, 4}, &Command11, QStringLiteral("Command11"),
                   QStringLiteral("多业户收费"));
    Frame9 = frame(QStringLiteral("Frame9"), QStringLiteral("车主（车位产权人）信息"), {5, 6, 7, 8, 9}, &Command26,
                   QStringLiteral("Command26"), QStringLiteral("合并收费"));
    Command11->setEnabled(false);

    auto* frame7 = new QGroupBox(QStringLiteral("收款对象选择"), this);
    frame7->setObjectName(QStringLiteral("Frame7"));
    auto* f7 = new QVBoxLayout(frame7);
    // The pairs stand in display order, while the number is the index the handlers test. Indexes 2
    // and 3 are missing here because they are the sort buttons of the history panel.
    for (auto [i, caption] : {std::pair{4, "商户"}, std::pair{0, "本区域业户"}, std::pair{1, "商户停车收费"}}) {
        Option3[i] = new QRadioButton(QString::fromUtf8(caption), frame7);
        Option3[i]->setObjectName(QStringLiteral("Option3_%1").arg(i));
        // Disabled until Combo3_Click has an office, since the payer trees are read for one
        // office.
        Option3[i]->setEnabled(false);
        f7->addWidget(Option3[i]);
    }
    // Matches the tree and header page that openingLists shows first. A check set in code emits no
    // clicked signal, so Option3_Click does not run.
    Option3[4]->setChecked(true);
    top->addWidget(frame7);
}

void frm前台收款处理::buildReceivablesFrame(QVBoxLayout* right)
{
    Label5 = new QLabel(QStringLiteral("收款对象"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    right->addWidget(Label5);

    Frame3 = new QGroupBox(QStringLiteral("应收列表"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* f3 = new QVBoxLayout(Frame3);
    auto* opts = new QHBoxLayout;
    // Radio buttons exclude one another within the same parent, so this pair under Frame3 does not
    // disturb the Option3 choice in Frame7.
    Option1[0] = new QRadioButton(QStringLiteral("按项目排序"), Frame3);
    Option1[1] = new QRadioButton(QStringLiteral("按应收年月排序"), Frame3);
    for (int i = 0; i < 2; ++i) {
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        opts->addWidget(Option1[i]);
    }
    Option1[0]->setChecked(true);
    Check1 = new QCheckBox(QStringLiteral("全部已到期的应收账"), Frame3);
    Check1->setObjectName(QStringLiteral("Check1"));
    opts->addWidget(Check1);
    opts->addStretch(1);
    Command20 = namedButton(Frame3, QStringLiteral("收款情况"), QStringLiteral("Command20"));
    opts->addWidget(Command20);
    f3->addLayout(opts);
    MSFlexGrid1 = new Grid(Frame3);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    // The column order follows ReceivableCol, so headings, widths and enum must change together.
    // The last two columns, the item code and the ID, have no heading and width 0: they carry data
    // for the row without being seen.
    MSFlexGrid1->setCols(10);
    // One row, and that row fixed, means an empty list: row 0 is the heading and receivables start
    // at row 1.
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    const QStringList heads{QStringLiteral("序"),
                            QStringLiteral("收"),
                            QStringLiteral("项目"),
                            QStringLiteral("应收年月"),
                            QStringLiteral("应收金额"),
                            QStringLiteral("对应科目"),
                            QStringLiteral("拆分"),
                            QStringLiteral("备注"),
                            QString(),
                            QString()};
    const int widths[10] = {500, 400, 1800, 1000, 1200, 1100, 500, 3600, 0, 0};
    for (int c = 0; c < 10; ++c) {
        MSFlexGrid1->setTextMatrix(0, c, heads.at(c));
        MSFlexGrid1->setColWidth(c, widths[c]);
        MSFlexGrid1->setColAlignment(c, Grid::AlignCenter);
    }
    f3->addWidget(MSFlexGrid1, 1);
    right->addWidget(Frame3, 1);
}

void frm前台收款处理::buildChargeStrip(QVBoxLayout* right)
{
    Frame4 = new QGroupBox(QStringLiteral("收费处理"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto* f4 = new QHBoxLayout(Frame4);
    // Makes slots 0, 4 and 5 of Text1; slots 1 to 3 are taken from the receipt panel in
    // buildOverlayPanels. Slot 0 is the total, which is read-only and the one placed in the strip.
    // The other two enter no layout and are hidden later, as they would otherwise show at the
    // window's corner.
    for (int i : {0, 4, 5}) {
        Text1[i] = namedLineEdit(this, QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setReadOnly(i == 0);
    }
    f4->addWidget(new QLabel(QStringLiteral("合计金额"), Frame4));
    f4->addWidget(Text1[0]);
    f4->addStretch(1);
    Command27 = namedButton(Frame4, QStringLiteral("下一步    票据信息"), QStringLiteral("Command27"));
    Command18 = namedButton(Frame4, QStringLiteral("退出日常收费"), QStringLiteral("Command18"));
    f4->addWidget(Command27);
    f4->addWidget(Command18);
    right->addWidget(Frame4);
}

// Creates the panels that lie over the receivables, then connects the screen's controls. The
// panels start hidden and get their position from placeOverlays.
void frm前台收款处理::buildOverlayPanels()
{
    // Overlay panels over the open-receivables frame.
    auto panel = [&](const QString& name, const QString& title) {
        auto* p = new QFrame(this);
        p->setObjectName(name);
        p->setFrameShape(QFrame::Box);
        // A child widget does not paint its background by default; without this the receivables
        // would show through the panel.
        p->setAutoFillBackground(true);
        auto* v = new QVBoxLayout(p);
        auto* head = new QLabel(title, p);
        QFont f = head->font();
        f.setBold(true);
        head->setFont(f);
        v->addWidget(head);
        p->hide();
        return p;
    };
    // A merge list under its title with the buttons 确定, 删除 and 退出 below it.
    struct MergePanel {
        QFrame* panel;
        QListWidget* list;
        QPushButton *ok, *remove, *quit;
    };
    auto mergePanel = [&](const QString& name, const QString& title, const QString& listName, const QStringList& buttonNames) {
        // The frame is made first and the other members start as null, to be filled in below as
        // each control is created.
        MergePanel m{panel(name, title), nullptr, nullptr, nullptr, nullptr};
        m.list = new QListWidget(m.panel);
        m.list->setObjectName(listName);
        m.panel->layout()->addWidget(m.list);
        auto* row = new QHBoxLayout;
        m.ok = namedButton(m.panel, QStringLiteral("确定"), buttonNames[0]);
        m.remove = namedButton(m.panel, QStringLiteral("删除"), buttonNames[1]);
        m.quit = namedButton(m.panel, QStringLiteral("退出"), buttonNames[2]);
        row->addStretch(1);
        row->addWidget(m.ok);
        row->addWidget(m.remove);
        row->addWidget(m.quit);
        // The cast relies on the panel lambda having installed a QVBoxLayout; addLayout does not
        // exist on the QLayout base that layout() returns.
        static_cast<QVBoxLayout*>(m.panel->layout())->addLayout(row);
        return m;
    };
    // The names are given in the order confirm, delete, quit. For the parking list below that
    // order runs downwards, Command25, 24, 23, so the connections must go by role and not by
    // number.
    const MergePanel households = mergePanel(QStringLiteral("Picture3"), QStringLiteral("合并收款业户列表"), QStringLiteral("List5"),
                                             {QStringLiteral("Command12"), QStringLiteral("Command13"), QStringLiteral("Command14")});
    Picture3 = households.panel;
    List5 = households.list;
    QPushButton *c12 = households.ok, *c13 = households.remove, *c14 = households.quit;
    const MergePanel spaces = mergePanel(QStringLiteral("Picture5"), QStringLiteral("车位合并收款列表"), QStringLiteral("List1"),
                                         {QStringLiteral("Command25"), QStringLiteral("Command24"), QStringLiteral("Command23")});
    Picture5 = spaces.panel;
    List1 = spaces.list;
    QPushButton *c25 = spaces.ok, *c24 = spaces.remove, *c23 = spaces.quit;

    Picture6 = panel(QStringLiteral("Picture6"), QStringLiteral("收款情况列表"));
    auto* p6 = new QHBoxLayout;
    Option3[2] = new QRadioButton(QStringLiteral("按项目排序"), Picture6);
    Option3[3] = new QRadioButton(QStringLiteral("按年月排序"), Picture6);
    Option3[2]->setObjectName(QStringLiteral("Option3_2"));
    Option3[3]->setObjectName(QStringLiteral("Option3_3"));
    Option3[3]->setChecked(true);
    // This widget becomes the parent of the two sort buttons once they enter its layout, which
    // makes them a radio group of their own apart from Option3 0, 1 and 4.
    auto* historyGroup = new QWidget(Picture6);
    auto* hg = new QHBoxLayout(historyGroup);
    hg->setContentsMargins(0, 0, 0, 0);
    hg->addWidget(Option3[2]);
    hg->addWidget(Option3[3]);
    p6->addWidget(historyGroup);
    const struct {
        const char* caption;
        QColor colour;
    } legend[] = {{"到期已收", QColor(254, 240, 216)},
                  {"到期未收", QColor(255, 192, 192)},
                  {"未到期已收", QColor(192, 255, 255)},
                  {"未到期未收", QColor(255, 255, 255)}};
    // The legend labels are named downwards from Label1_23 to Label1_20 in the order of the table
    // above.
    int li = 23;
    for (const auto& l : legend) {
        auto* lab = new QLabel(QString::fromUtf8(l.caption), Picture6);
        lab->setObjectName(QStringLiteral("Label1_%1").arg(li--));
        lab->setAutoFillBackground(true);
        lab->setStyleSheet(QStringLiteral("background-color: %1; padding: 2px 6px;").arg(l.colour.name()));
        p6->addWidget(lab);
    }
    p6->addStretch(1);
    Check7 = new QCheckBox(QStringLiteral("显示本客户其他收费"), Picture6);
    Check7->setObjectName(QStringLiteral("Check7"));
    p6->addWidget(Check7);
    QPushButton* close6 = namedButton(Picture6, QStringLiteral("×"), QStringLiteral("Image5"));
    p6->addWidget(close6);
    static_cast<QVBoxLayout*>(Picture6->layout())->addLayout(p6);
    MSFlexGrid3 = new Grid(Picture6);
    MSFlexGrid3->setObjectName(QStringLiteral("MSFlexGrid3"));
    // The 13 columns follow HistoryCol, from the sequence number to the date range; a column added
    // in one place has to be added in the headings, the widths and the enum too.
    MSFlexGrid3->setCols(13);
    MSFlexGrid3->setRows(1);
    MSFlexGrid3->setFixedRows(1);
    const QStringList heads3{QStringLiteral("序"),       QStringLiteral("收"),       QStringLiteral("项目"),     QStringLiteral("应收年月"),
                             QStringLiteral("应收金额"), QStringLiteral("收款日期"), QStringLiteral("收款方式"), QStringLiteral("收款人"),
                             QStringLiteral("发票号码"), QStringLiteral("票据簿"),   QStringLiteral("换票信息"), QStringLiteral("备注"),
                             QStringLiteral("日期范围")};
    const int widths3[13] = {500, 500, 1500, 1000, 1100, 1200, 1000, 900, 1100, 900, 1600, 2200, 3200};
    for (int c = 0; c < 13; ++c) {
        MSFlexGrid3->setTextMatrix(0, c, heads3.at(c));
        MSFlexGrid3->setColWidth(c, widths3[c]);
    }
    Picture6->layout()->addWidget(MSFlexGrid3);
    // The payer's other-items receipts, in place of the receivables' history.
    MSFlexGrid4 = new Grid(Picture6);
    MSFlexGrid4->setObjectName(QStringLiteral("MSFlexGrid4"));
    // The columns follow OtherItemCol. The grid shares the panel's layout with MSFlexGrid3 and
    // starts hidden, so the history has the whole space at first.
    MSFlexGrid4->setCols(13);
    MSFlexGrid4->setRows(1);
    MSFlexGrid4->setFixedRows(1);
    const QStringList heads4{QStringLiteral("序"),       QStringLiteral("收"),     QStringLiteral("项目"),     QStringLiteral("摘要"),
                             QStringLiteral("单价"),     QStringLiteral("数量"),   QStringLiteral("金额"),     QStringLiteral("收款日期"),
                             QStringLiteral("收款方式"), QStringLiteral("收款人"), QStringLiteral("票据号码"), QStringLiteral("票据簿"),
                             QStringLiteral("换票信息")};
    for (int c = 0; c < 13; ++c) {
        MSFlexGrid4->setTextMatrix(0, c, heads4.at(c));
        MSFlexGrid4->setColWidth(c, c < 2 ? 500 : 1000);
    }
    MSFlexGrid4->hide();
    Picture6->layout()->addWidget(MSFlexGrid4);

    // The receipt details: the lines the ticks made, with the receipt's choices.
    Picture4 = new ReceiptPanel(m_state, this);
    // From here the screen keeps its own pointers to controls that the receipt panel created, so
    // that its handlers can reach them directly. They are valid as long as Picture4 is.
    Combo2 = Picture4->Combo2;
    Combo1 = Picture4->Combo1;
    Combo7 = Picture4->Combo7;
    Combo6 = Picture4->Combo6;
    MSFlexGrid2 = Picture4->MSFlexGrid2;
    for (int i = 0; i < 5; ++i) Text5[i] = Picture4->Text5[i];
    // Completes Text1. Combo3_Click goes through the whole array and calls clear on each pointer,
    // so no slot may be left unset.
    for (int i = 1; i < 4; ++i) Text1[i] = Picture4->Text1[i];
    Command1 = Picture4->Command1;
    Command2 = Picture4->Command2;
    // "已开票据查询": the cashier's receipt query, shown modally over the desk.
    connect(Picture4->Command3, &QPushButton::clicked, this, [this] { frm票据查询::openFromFrontDesk(this); });
    Command16 = Picture4->Command16;
    Command4 = Picture4->Command4;
    // Never placed or shown; openingLists fills it with the same payment methods as Combo1 but
    // sets a default choice in it.
    Combo10 = namedComboBox(this, QStringLiteral("Combo10"));
    Combo10->hide();
    Text1[4]->hide();
    Text1[5]->hide();

    // Wiring.
    connect(Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });
    // Connected to clicked and not toggled, so the button that loses its check does not run the
    // handler, and the setChecked call inside Option3_Click does not call it again.
    for (int i : {0, 1, 4}) connect(Option3[i], &QRadioButton::clicked, this, [this, i] { Option3_Click(i); });
    for (int i : {2, 3}) connect(Option3[i], &QRadioButton::clicked, this, [this] { Command20_Click(); });
    connect(TreeView4, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { TreeView4_NodeClick(n); });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); });
    connect(TreeView2, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { TreeView2_NodeClick(n); });
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int r, int c) { MSFlexGrid1_Click(r, c); });
    connect(Check1, &QCheckBox::clicked, this, [this](bool on) { Check1_Click(on); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command16, &QPushButton::clicked, this, [this] { Command16_Click(); });
    for (int i = 0; i < 2; ++i) connect(Option1[i], &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Command222, &QPushButton::clicked, this, [this] { Command222_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(c12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(c13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(c14, &QPushButton::clicked, this, [this] { Command14_Click(); });
    connect(Command26, &QPushButton::clicked, this, [this] { Command26_Click(); });
    connect(c25, &QPushButton::clicked, this, [this] { Command25_Click(); });
    connect(c24, &QPushButton::clicked, this, [this] { Command24_Click(); });
    connect(c23, &QPushButton::clicked, Picture5, &QWidget::hide);
    connect(Check7, &QCheckBox::clicked, this, [this] { Check7_Click(); });
    connect(Command20, &QPushButton::clicked, this, [this] { Command20_Click(); });
    connect(close6, &QPushButton::clicked, Picture6, &QWidget::hide);
    connect(Command21, &QPushButton::clicked, this, [this] { Command21_Click(); });
    // Another search field starts the search from the beginning, and the button takes the caption
    // that fits the restarted search.
    connect(Combo9, &QComboBox::activated, this, [this] {
        m_locate.restart();
        Command21->setText(m_locate.caption());
    });
    // The textEdited signal follows the user's typing, not text set by the program.
    connect(Text13, &QLineEdit::textEdited, this, [this] { Text13_Change(); });
    connect(Command27, &QPushButton::clicked, this, [this] { Command27_Click(); });
    connect(Command18, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void frm前台收款处理::openingLists()
{
    const Session& s = Session::current();
    guarded(QStringLiteral("读取收款选项"), [&] {
        Db& db = Db::shared();
        Combo3->addItems(deskOffices(db));
        // No office is chosen at the start. Combo3_Click, buildTree and Option3_Click all test for
        // this -1 and stop before reading anything for an office.
        Combo3->setCurrentIndex(-1);
        // Read here once and kept; buildTree passes it to the contract tree, while the household
        // and parking trees are read by office alone.
        m_operatorBuildings = buildingrange::buildingIds(db, s.CurrentUserNo);

        const QList<PaymentMethod> methods = paymentMethods(db);
        for (const PaymentMethod& m : methods) {
            Combo1->addItem(m.name, m.id);
            Combo10->addItem(m.name, m.id);
        }
        // Combo1 is left without a choice, so no payment method is preset for an ordinary receipt;
        // the hidden Combo10 gets the default one.
        Combo1->setCurrentIndex(-1);
        Combo10->setCurrentIndex(defaultPaymentMethod(methods));

        m_receiptTypes = receiptTypes(db, s.CurrentDeptNo);
        // The panel needs the types before the index is set on the next line, because that index
        // is a position in this same list.
        Picture4->setReceiptTypes(m_receiptTypes);
        Combo2->setCurrentIndex(defaultReceiptType(m_receiptTypes, collection::defaultReceiptTypeFile().value_or(QString())));
        Combo2_Click();

        const QStringList staff = collectors(db, s.CurrentDeptNo);
        Combo7->addItems(staff);
        Combo6->addItems(staff);
        // Finds the signed-in user among the collectors by trimmed name and stops at the first
        // match: with the staff A, B and the user "B " the result is 1. It stays -1 when the name
        // is not listed, which leaves both boxes without a choice.
        int me = -1;
        for (int i = 0; i < staff.size() && me < 0; ++i)
            if (staff.at(i).trimmed() == s.CurrentUserName.trimmed()) me = i;
        Combo7->setCurrentIndex(me);
        Combo6->setCurrentIndex(me);
    });
    // Needs no database, so it stands outside the guarded work; it shows the page that fits the
    // merchant button checked in buildPayerHeader.
    trees->setCurrentWidget(TreeView4);
    headers->setCurrentWidget(Frame10);
}

QTreeWidget* frm前台收款处理::tree(PayerType t) const
{
    return t == PayerType::Merchant ? TreeView4 : t == PayerType::Household ? TreeView1 : TreeView2;
}

// The nodes in the order they were added, parents before children. The items belong to the tree,
// so pointers taken from this list are dead once buildTree runs for that kind.
const QList<QTreeWidgetItem*>& frm前台收款处理::nodes(PayerType t) const
{
    return m_nodes[typeIndex(t)];
}

// Adds a node under the parent, or at the top level when the parent is null, and records it in
// m_nodes. Nodes should be added through here, as one made directly would be missing from that
// list. The key tells the kind of node by its leading letter or sign, and the tag carries extra
// data.
QTreeWidgetItem* frm前台收款处理::addNode(PayerType t, QTreeWidgetItem* parent, const QString& key, const QString& text,
                                          const QVariant& tag)
{
    auto* n = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree(t));
    n->setText(0, text);
    n->setData(0, kKeyRole, key);
    n->setData(0, kTagRole, tag);
    m_nodes[typeIndex(t)] << n;
    return n;
}

void frm前台收款处理::Combo3_Click()
{
    if (Combo3->currentIndex() < 0) return;
    for (int i : {0, 1, 4}) Option3[i]->setEnabled(true);
    // Looks up the caption of the current kind's button, so the index must be the Option3 number:
    // 4, 0 or 1.
    Label5->setText(QStringLiteral("收费对象：") + Option3[m_type == PayerType::Merchant    ? 4
                                                           : m_type == PayerType::Household ? 0
                                                                                            : 1]
                                                       ->text());
    Command21->setText(QStringLiteral("查询"));
    Picture4->invoicingItems();
    // Every tree is built again for the office chosen, the same one too.
    for (int& built : m_builtFor) built = -1;
    // Rebuilds the tree in view at once. The other two stay marked -1, which never equals a chosen
    // office's position, so Option3_Click rebuilds each when its kind is next chosen.
    buildTree(m_type);
    // The payer, texts and ticks shown belonged to the former choice, so all of them are emptied
    // before a payer of this office can be picked.
    resetForPayer();
    for (QLineEdit* t : Text2) t->clear();
    m_shown = {};
    for (QLineEdit* t : Text1) t->clear();
    m_state.clear();
}

void frm前台收款处理::buildTree(PayerType t)
{
    const QString office = officeCode();
    const int idx = typeIndex(t);
    // Built again on every choice, the same office too: payers added since then appear.
    if (Combo3->currentIndex() < 0) return;
    QTreeWidget* tw = tree(t);
    // Clearing the tree deletes its items, so the list of pointers to them has to be emptied in
    // the same step.
    tw->clear();
    m_nodes[idx].clear();
    // Remembers the office position this tree stands for. With the office at position 2 the slot
    // holds 2, and coming back to this kind under the same office keeps the tree as it was.
    m_builtFor[idx] = Combo3->currentIndex();
    // The locate bar starts again at the top; it keeps the old hit's position, so a
    // search that finds nothing ends with "查询结束！".
    m_locate.restart();
    Command21->setText(m_locate.caption());
    guarded(QStringLiteral("生成收费对象树"), [&] {
        Db& db = Db::shared();
        if (t == PayerType::Merchant) {
            // For building 12 the keys are "L12", "L12 LX" for the contracts in force, "Z12 ZZ"
            // for the ended ones, "H" + contract number + "L12" for a contract and "@2021L12" for
            // a year. Ended contracts get year nodes here and no contract nodes.
            for (const ContractBuilding& b : contractTree(db, office, m_operatorBuildings, QDate::currentDate())) {
                const QString lid = QString::number(b.buildingId);
                QTreeWidgetItem* bn = addNode(t, nullptr, QStringLiteral("L") + lid, b.address);
                QTreeWidgetItem* g = addNode(t, bn, QStringLiteral("L") + lid + QStringLiteral(" LX"), QStringLiteral("履行中合同"));
                for (const ContractNode& c : b.inForce)
                    addNode(t, g, QStringLiteral("H") + c.contractNo + QStringLiteral("L") + lid, c.text(), c.location);
                QTreeWidgetItem* z = addNode(t, bn, QStringLiteral("Z") + lid + QStringLiteral(" ZZ"), QStringLiteral("已中止合同"));
                for (const QString& y : b.terminationYears)
                    addNode(t, z, QStringLiteral("@") + y + QStringLiteral("L") + lid, y + QStringLiteral("年"));
            }
            // The first building opens on its two groups.
            if (tw->topLevelItemCount() > 0 && m_nodes[idx].size() > 1) tw->topLevelItem(0)->setExpanded(true);
        } else if (t == PayerType::Household) {
            // Adds the buildings alone, as top-level nodes such as "$12"; no households are read
            // at this point.
            for (const collection::BuildingEntry& b : householdBuildings(db, office))
                addNode(t, nullptr, QStringLiteral("$") + QString::number(b.id), b.address);
        } else {
            // Each garage has a rented and an owned group. The letters D and Q keep a rented and
            // an owned entry with the same number apart, "D7" and "Q7", while the tag holds the
            // plain id.
            for (const Garage& g : parkingTree(db, office)) {
                QTreeWidgetItem* gn = addNode(t, nullptr, QStringLiteral("K") + g.number, g.text());
                QTreeWidgetItem* rented =
                    addNode(t, gn, QStringLiteral("C") + g.number + QStringLiteral(" DJ"), QStringLiteral("出租车位"));
                for (const ParkingNode& p : g.rented) addNode(t, rented, QStringLiteral("D") + QString::number(p.id), p.text, p.id);
                QTreeWidgetItem* owned = addNode(t, gn, QStringLiteral("W") + g.number + QStringLiteral(" CQ"), QStringLiteral("产权车位"));
                for (const ParkingNode& p : g.owned) addNode(t, owned, QStringLiteral("Q") + QString::number(p.id), p.text, p.id);
            }
        }
    });
}

// Takes the Option3 number, not the slot of typeIndex. Without an office it asks for one and
// changes nothing; 2 and 3 are the history's sort buttons and show the history again.
void frm前台收款处理::Option3_Click(int index)
{
    if (Combo3->currentIndex() < 0) {
        Messages::tell(QStringLiteral("请选择管理处！"));
        Combo3->setFocus();
        return;
    }
    if (index == 2 || index == 3) {
        Command20_Click();
        return;
    }
    Option3[index]->setChecked(true);
    m_type = index == 4 ? PayerType::Merchant : index == 0 ? PayerType::Household : PayerType::Parking;
    resetForPayer();
    for (QLineEdit* t : Text2) t->clear();
    m_shown = {};
    // The merge lists hold payers of the kind being left, so both panels are hidden and the merge
    // is ended before the new kind is shown.
    Picture3->hide();
    Picture5->hide();
    m_merge.close();
    m_state.clear();
    // A tree already built for this office keeps its opened branches and the nodes
    // that clicks added; the office choice builds it again.
    if (m_builtFor[typeIndex(m_type)] != Combo3->currentIndex()) buildTree(m_type);
    // The locate bar starts again in the new tree, keeping the old hit's position.
    m_locate.restart();
    trees->setCurrentWidget(tree(m_type));
    headers->setCurrentWidget(m_type == PayerType::Merchant ? Frame10 : m_type == PayerType::Household ? Frame1 : Frame9);
    Label5->setText(QStringLiteral("收款对象：") + Option3[index]->text());
    // The search fields depend on the kind. Households have none, so the box stays empty for them,
    // and the other kinds start with no field chosen.
    Combo9->clear();
    if (m_type == PayerType::Merchant) Combo9->addItems({QStringLiteral("按客商名称"), QStringLiteral("按商铺编号")});
    if (m_type == PayerType::Parking) Combo9->addItems({QStringLiteral("按商户名称"), QStringLiteral("按车牌号码")});
    Combo9->setCurrentIndex(-1);
}

void frm前台收款处理::placeOverlays()
{
    // Frame3 and the overlays are children of the same widget, so the frame's geometry can be used
    // for them unchanged.
    const QRect r = Frame3->geometry();
    for (QFrame* p : {Picture3, Picture5, Picture6}) p->setGeometry(r);
    // The receipt details cover the lower part of the list down to the collection frame,
    // leaving the ticked receivables above in view where the window is tall enough.
    const QRect all(r.topLeft(), Frame4->geometry().bottomRight());
    // Takes three fifths of the area or the panel's minimum plus 140, whichever is more, but never
    // more than the area. With a minimum of 300, a height of 900 gives 540, 600 gives 440, and 400
    // gives 400, which covers the list completely.
    const int h = std::min(all.height(), std::max(Picture4->minimumSizeHint().height() + 140, all.height() * 3 / 5));
    // The bottom of a QRect is its last row inside, hence the + 1: with the bottom at 699 and h =
    // 440 the top is 260, and rows 260 to 699 are 440.
    Picture4->setGeometry(QRect(QPoint(all.left(), all.bottom() - h + 1), all.bottomRight()));
}

void frm前台收款处理::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    placeOverlays();
}
