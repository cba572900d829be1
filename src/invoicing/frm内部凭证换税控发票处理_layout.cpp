/*
 * Builds the widgets of the receipt exchange screen and connects their signals to its handlers.
 * Two builders return a frame for the caller to place, the work area and the new invoice; the
 * other two create hidden panels that float over the screen outside any layout. The builders leave
 * the widgets in members, and wire() connects through those members, so it has to run after all
 * four builders. Each widget is owned by its Qt parent, which is why nothing is deleted here. The
 * parent also decides what clips a widget and which coordinates it is moved in, and this matters
 * for the drop-down lists.
 */
#include "invoicing/frm内部凭证换税控发票处理.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "collection/invoicewindows.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/windowhost.h"
#include "common/text.h"

using namespace internalexchange;

namespace {

// The button starts hidden and belongs to no layout, so code that shows it must also give it a
// position.
QToolButton* dropButton(QWidget* parent, const char* name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(S(name));
    b->setArrowType(Qt::DownArrow);
    b->hide();
    return b;
}

// A list that opens below a box. It is a plain child widget and not a Qt popup window, so Qt does
// not close it on a click elsewhere; the button that opens it also closes it. The size set here is
// a starting value, and an opener may widen the list to fit its box.
QListWidget* popupList(QWidget* parent, const char* name)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(S(name));
    l->hide();
    l->resize(160, 140);
    return l;
}

// The lines of a receipt and of the new invoice.
QList<GridColumn> lineColumns()
{
    // Both line grids are declared from this one list, so a column number means the same in each:
    // 4 is the quantity, 6 the amount, 8 the tax. Columns 11 to 13 have no caption and width 0 but
    // still count as columns. A column inserted in the middle shifts the number of each one after
    // it.
    return {{S("序"), 400, Grid::AlignCenter},   {S("项  目"), 1300, Grid::AlignLeft}, {S("摘  要"), 1800, Grid::AlignLeft},
            {S("单位"), 500, Grid::AlignCenter}, {S("数量"), 700, Grid::AlignRight},   {S("单价"), 900, Grid::AlignRight},
            {S("金额"), 1100, Grid::AlignRight}, {S("税率"), 600, Grid::AlignRight},   {S("税额"), 900, Grid::AlignRight},
            {S("对应科目"), 1000, Grid::AlignLeft}, {S("应税科目"), 1000, Grid::AlignLeft}, {QString(), 0},
            {QString(), 0},                      {QString(), 0}};
}

// A framed panel laid over the screen, hidden until opened.
QFrame* floatingPanel(QWidget* screen, const char* name)
{
    auto* p = new QFrame(screen);
    p->setObjectName(S(name));
    p->setFrameShape(QFrame::Box);
    // A child widget paints no background of its own by default, so without this the work area
    // would show through the panel.
    p->setAutoFillBackground(true);
    // Hidden explicitly, because a child that exists when its parent is first shown is shown along
    // with it.
    p->hide();
    return p;
}


} // namespace

// The upper work area: its bar, the receipt finder (the list, the receipt shown and
// its lines) and the exchange list below the receipt.
QWidget* frm内部凭证换税控发票处理::buildWorkArea()
{
    Picture3 = new QFrame(this);
    Picture3->setObjectName(S("Picture3"));
    auto* p3 = new QVBoxLayout(Picture3);
    p3->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    auto* title = namedLabel(Picture3, S("票据调换处理"), QStringLiteral("Label1"), 32);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    bar->addWidget(title);
    Command12 = namedButton(Picture3, S("票据检索"), S("Command12"));
    bar->addWidget(Command12);
    bar->addStretch();
    Command6 = namedButton(Picture3, S("退出"), S("Command6"));
    bar->addWidget(Command6);
    p3->addLayout(bar);

    Finder = new ReceiptFinder({S("Label1_1"), 300, QString(), lineColumns(), {}}, Picture3);
    p3->addWidget(Finder, 1);
    // Finder made these three widgets. The members are shortcuts to them, through which wire() and
    // the handlers reach them.
    TreeView1 = Finder->TreeView1;
    Label2 = Finder->Label2;
    MSFlexGrid1 = Finder->MSFlexGrid1;
    auto* shown = new QWidget(Finder->view());
    auto* view = new QGridLayout(shown);
    view->setContentsMargins(0, 0, 0, 0);
    // The position in this table is also the index into Text2, so the order of entries matters. A
    // place (row, col) holds a caption and its box side by side: the caption goes to grid column
    // col * 2 and the box to col * 2 + 1. The issue date, entry 3 with col 3, has its caption in
    // column 6 and Text2[3] in column 7.
    const struct {
        const char* caption;
        int labelIndex, row, col;
    } boxes[] = {{"票据类型", 12, 0, 0}, {"入库单", 13, 0, 1},   {"编号", 3, 0, 2},  {"开票日期", 36, 0, 3},
                 {"付款人", 26, 1, 0},   {"企业税号", 27, 1, 1}, {"地址", 28, 1, 2}, {"银行账号", 29, 1, 3}};
    // Ten boxes are made, but the grid takes the first eight. Text2[8] and Text2[9] are the totals
    // and move to the foot further down.
    for (int i = 0; i < 10; ++i) {
        Text2[i] = namedLineEdit(shown, QStringLiteral("Text2_%1").arg(i));
        Text2[i]->setReadOnly(true);
    }
    for (int i = 0; i < 8; ++i) {
        view->addWidget(namedLabel(shown, S(boxes[i].caption), QStringLiteral("Label1"), boxes[i].labelIndex), boxes[i].row,
                        boxes[i].col * 2);
        view->addWidget(Text2[i], boxes[i].row, boxes[i].col * 2 + 1);
    }
    // The odd columns hold the boxes, so they share the spare width while the captions keep their
    // own.
    for (int c : {1, 3, 5, 7}) view->setColumnStretch(c, 1);
    // The issue time is read whole.
    Text2[3]->setMinimumWidth(fontMetrics().horizontalAdvance(S("2026-12-31 23:59:59")) + 12);
    auto* foot = new QWidget(Finder->view());
    auto* sums = new QHBoxLayout(foot);
    sums->setContentsMargins(0, 0, 0, 0);
    sums->addWidget(namedLabel(foot, S("合计金额"), QStringLiteral("Label1"), 11));
    // The box was created as a child of shown. Widgets in a layout have to be children of the
    // widget that carries the layout, so it moves to foot first; the tax total below does the
    // same.
    Text2[8]->setParent(foot);
    sums->addWidget(Text2[8]);
    sums->addWidget(namedLabel(foot, S("合计税额"), QStringLiteral("Label1"), 19));
    Text2[9]->setParent(foot);
    sums->addWidget(Text2[9]);
    Command3 = namedButton(foot, S("↓   添加至换票列表中"), S("Command3"));
    Command2 = namedButton(foot, S("移除票据"), S("Command2"));
    Command4 = namedButton(foot, S("移除全部票据"), S("Command4"));
    sums->addStretch();
    sums->addWidget(Command3);
    sums->addWidget(Command2);
    sums->addWidget(Command4);
    // Both parts were created under Finder's view but put in no layout here; this call hands them
    // over to Finder.
    Finder->setReceiptParts(shown, foot);
    Finder->setViewStretch(2);

    // The exchange list is a child of Finder, so hiding or disabling Finder takes the list with
    // it.
    Picture5 = new QFrame(Finder);
    Picture5->setObjectName(S("Picture5"));
    Finder->addBelow(Picture5, 3);
    auto* p5 = new QVBoxLayout(Picture5);
    p5->setContentsMargins(0, 0, 0, 0);
    auto* p5head = new QHBoxLayout;
    p5head->addWidget(namedLabel(Picture5, S("换票票据列表"), QStringLiteral("Label1"), 9));
    p5head->addStretch();
    Check3 = new QCheckBox(S("按收费项目合并"), Picture5);
    Check3->setObjectName(S("Check3"));
    p5head->addWidget(Check3);
    p5->addLayout(p5head);
    MSFlexGrid2 = new Grid(Picture5);
    MSFlexGrid2->setObjectName(S("MSFlexGrid2"));
    // Columns 0 to 9 have captions, with 7 to 9 describing the negative invoice; 10 to 14 have no
    // caption and width 0. MSFlexGrid2_Click receives the column as a number, so a new column in
    // the middle would change what the later numbers stand for.
    declareColumns(MSFlexGrid2, {{S("序"), 400, Grid::AlignCenter},
                                 {S("入库单编号"), 1100, Grid::AlignLeft},
                                 {S("票据编号"), 1100, Grid::AlignLeft},
                                 {S("付款人"), 2200, Grid::AlignLeft},
                                 {S("开票日期"), 1100, Grid::AlignLeft},
                                 {S("金额"), 1000, Grid::AlignRight},
                                 {S("税额"), 900, Grid::AlignRight},
                                 {S("负票红冲"), 900, Grid::AlignCenter},
                                 {S("负票入库单"), 1100, Grid::AlignLeft},
                                 {S("负票号码"), 1100, Grid::AlignLeft},
                                 {QString(), 0},
                                 {QString(), 0},
                                 {QString(), 0},
                                 {QString(), 0},
                                 {QString(), 0}});
    p5->addWidget(MSFlexGrid2, 1);
    // The box and the two arrow buttons are children of the grid's viewport, so they lie over the
    // cells, share the viewport's coordinates and are clipped at its edge.
    Text8 = namedLineEdit(MSFlexGrid2->viewport(), S("Text8"));
    Text8->setReadOnly(true);
    Text8->hide();
    Command8 = dropButton(MSFlexGrid2->viewport(), "Command8");
    Command9 = dropButton(MSFlexGrid2->viewport(), "Command9");
    // These two lists hang on Picture5 instead of the viewport, so that they can reach past the
    // edge of the grid when opened near its bottom or side.
    List2 = popupList(Picture5, "List2");
    List3 = popupList(Picture5, "List3");
    return Picture3;
}

// The new invoice, docked at the bottom: buyer, lines and totals on the left, its
// type, book, number, date and the confirmation on the right.
QWidget* frm内部凭证换税控发票处理::buildNewInvoicePanel()
{
    Picture1 = new QFrame(this);
    Picture1->setObjectName(S("Picture1"));
    Picture1->setFrameShape(QFrame::StyledPanel);
    auto* p1 = new QHBoxLayout(Picture1);
    p1->setContentsMargins(4, 4, 4, 4);
    Picture4 = new QFrame(Picture1);
    Picture4->setObjectName(S("Picture4"));
    p1->addWidget(Picture4, 1);
    auto* p4 = new QGridLayout(Picture4);
    p4->setContentsMargins(0, 0, 0, 0);
    p4->addWidget(namedLabel(Picture4, S("新票据信息"), QStringLiteral("Label1"), 17), 0, 0, 1, 2);
    // Boxes 0 to 3 are the buyer, 4 is the remark, and 5 and 6 are the totals, which cannot be
    // typed into.
    for (int i = 0; i < 7; ++i) Text7[i] = namedLineEdit(Picture4, QStringLiteral("Text7_%1").arg(i));
    Text7[5]->setReadOnly(true);
    Text7[6]->setReadOnly(true);
    // Here box is the index into Text7 and col is the caption's real grid column, not a pair
    // number as in the receipt's table. The address has box 2 and col 4, so its caption is in
    // column 4 and Text7[2] in column 5.
    const struct {
        const char* caption;
        int labelIndex, box, col;
    } buyer[] = {{"付款人", 16, 0, 0}, {"企业税号", 8, 1, 2}, {"地址", 18, 2, 4}, {"银行账号", 30, 3, 6}};
    for (const auto& b : buyer) {
        p4->addWidget(namedLabel(Picture4, S(b.caption), QStringLiteral("Label1"), b.labelIndex), 1, b.col);
        p4->addWidget(Text7[b.box], 1, b.col + 1);
    }
    // The payer's box gets twice the share of spare width that the tax number, address and bank
    // boxes get.
    p4->setColumnStretch(1, 2);
    for (int c : {3, 5, 7}) p4->setColumnStretch(c, 1);
    MSFlexGrid3 = new Grid(Picture4);
    MSFlexGrid3->setObjectName(S("MSFlexGrid3"));
    declareColumns(MSFlexGrid3, lineColumns());
    p4->addWidget(MSFlexGrid3, 2, 0, 1, 8);
    p4->setRowStretch(2, 1);
    p4->addWidget(namedLabel(Picture4, S("备注"), QStringLiteral("Label1"), 39), 3, 0);
    // The remark spans columns 1 to 3, which leaves 4 to 7 for the two totals, lined up under the
    // address and bank account.
    p4->addWidget(Text7[4], 3, 1, 1, 3);
    p4->addWidget(namedLabel(Picture4, S("合计金额"), QStringLiteral("Label1"), 37), 3, 4);
    p4->addWidget(Text7[5], 3, 5);
    p4->addWidget(namedLabel(Picture4, S("合计税额"), QStringLiteral("Label1"), 38), 3, 6);
    p4->addWidget(Text7[6], 3, 7);

    Picture7 = new QFrame(Picture1);
    Picture7->setObjectName(S("Picture7"));
    // With this side fixed, a wider window gives all its extra width to the buyer and the lines in
    // Picture4.
    Picture7->setFixedWidth(300);
    p1->addWidget(Picture7);
    auto* p7 = new QGridLayout(Picture7);
    p7->setContentsMargins(0, 0, 0, 0);
    Combo6 = namedComboBox(Picture7, S("Combo6"));
    Combo2 = namedComboBox(Picture7, S("Combo2"));
    Combo3 = namedComboBox(Picture7, S("Combo3"));
    Text3 = namedLineEdit(Picture7, S("Text3"));
    Text3->setReadOnly(true);
    Command7 = new QToolButton(Picture7);
    Command7->setObjectName(S("Command7"));
    Command7->setArrowType(Qt::DownArrow);
    // List1 is a child of the whole screen, not of Picture7, so the narrow frame at the bottom
    // does not cut it off when it opens below the number box.
    List1 = popupList(this, "List1");
    DTPicker3 = new DateBox(Picture7, S("DTPicker3"));
    DTPicker3->setAlwaysDated(true);
    Check1 = new QCheckBox(S("不打印票据"), Picture7);
    Check1->setObjectName(S("Check1"));
    Command5 = namedButton(Picture7, S("换票确定"), S("Command5"));
    // An entry's position is its grid row. The number box spans one column where the others span
    // two, which leaves column 2 of its row free for Command7.
    const struct {
        const char* caption;
        int labelIndex;
        QWidget* box;
    } rows[] = {{"税率标准", 10, Combo6}, {"票据类型", 14, Combo2}, {"入库单", 15, Combo3}, {"发票编号", 4, Text3}, {"开票日期", 5, DTPicker3}};
    int r = 0;
    for (const auto& row : rows) {
        p7->addWidget(namedLabel(Picture7, S(row.caption), QStringLiteral("Label1"), row.labelIndex), r, 0);
        p7->addWidget(row.box, r, 1, 1, row.box == Text3 ? 1 : 2);
        ++r;
    }
    // Row 3 is the position of Text3 in the table above; if an entry is added before it, this
    // number has to follow.
    p7->addWidget(Command7, 3, 2);
    // The loop leaves r at 5, so the check box and the confirm button share row 5. The warning
    // goes to row 6, and the empty row 7 takes the spare height and keeps the rest at the top.
    p7->addWidget(Check1, r, 0, 1, 2);
    p7->addWidget(Command5, r++, 2);
    auto* warning = namedLabel(Picture7, S("一张内部收据只能换税控发票一次。且换票后，信息就不能修改，所以在换票确定前，认真核对数据。"),
                               QStringLiteral("Label1"), 7);
    warning->setWordWrap(true);
    warning->setStyleSheet(QStringLiteral("color: #b00000"));
    p7->addWidget(warning, r++, 0, 1, 3);
    p7->setRowStretch(r, 1);
    return Picture1;
}

// The search panel, over the left of the work area until a search runs.
void frm内部凭证换税控发票处理::buildSearchPanel()
{
    Picture2 = floatingPanel(this, "Picture2");
    auto* p2 = new QGridLayout(Picture2);
    p2->addWidget(namedLabel(Picture2, S("票据检索"), QStringLiteral("Label1"), 20), 0, 0, 1, 3);
    Combo1 = namedComboBox(Picture2, S("Combo1"));
    p2->addWidget(namedLabel(Picture2, S("票据类型"), QStringLiteral("Label1"), 21), 1, 0);
    p2->addWidget(Combo1, 1, 1, 1, 2);
    DTPicker1 = new DateBox(Picture2, S("DTPicker1"));
    DTPicker2 = new DateBox(Picture2, S("DTPicker2"));
    DTPicker1->setAlwaysDated(true);
    DTPicker2->setAlwaysDated(true);
    p2->addWidget(namedLabel(Picture2, S("日期范围"), QStringLiteral("Label1"), 0), 2, 0);
    p2->addWidget(DTPicker1, 2, 1, 1, 2);
    p2->addWidget(namedLabel(Picture2, S("至"), QStringLiteral("Label1"), 22), 3, 0);
    p2->addWidget(DTPicker2, 3, 1, 1, 2);
    p2->addWidget(namedLabel(Picture2, S("以下选项非必选项"), QStringLiteral("Label1"), 6), 4, 0, 1, 3);
    Combo4 = namedComboBox(Picture2, S("Combo4"));
    Combo4->addItems({S("按车牌号"), S("按车主姓名")});
    // Qt selects the first entry when items are added to an empty combo box. Setting -1 undoes
    // that, so the box starts with neither choice.
    Combo4->setCurrentIndex(-1);
    Command10 = new QToolButton(Picture2);
    Command10->setObjectName(S("Command10"));
    Command10->setText(QStringLiteral("…"));
    // Each option: its caption, then the label and box (or boxes) of what it searches by.
    const struct {
        const char* option;
        const char* boxLabel;
        int labelIndex;
    } options[] = {{"按票据台头查询（可模糊查询）", "付款人", 2},
                   {"按客户查询", "业户", 23},
                   {"按车主查询", "选项", 24},
                   {"按车位产权人查询（可模糊查询）", "产权人", 25}};
    // Rows 0 to 4 are taken by the title, the type, the dates and the note. An option uses two
    // rows, the owner option three: they start at rows 5, 7, 9 and 12, which leaves r at 14 for
    // the buttons.
    int r = 5;
    for (int i = 0; i < 4; ++i) {
        // The four radio buttons share Picture2 as parent, so Qt lets one at a time be checked.
        // None is checked here.
        Option1[i] = new QRadioButton(S(options[i].option), Picture2);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Text1[i] = namedLineEdit(Picture2, QStringLiteral("Text1_%1").arg(i));
        p2->addWidget(Option1[i], r++, 0, 1, 3);
        p2->addWidget(namedLabel(Picture2, S(options[i].boxLabel), QStringLiteral("Label1"), options[i].labelIndex), r, 0);
        // The customer is not typed but chosen through Command10, so its box is read-only and
        // shares the row with that button.
        if (i == 1) {
            Text1[i]->setReadOnly(true);
            p2->addWidget(Text1[i], r, 1);
            p2->addWidget(Command10, r, 2);
        } else if (i == 2) {
            p2->addWidget(Combo4, r, 1, 1, 2);
            p2->addWidget(Text1[i], ++r, 1, 1, 2);
        } else {
            p2->addWidget(Text1[i], r, 1, 1, 2);
        }
        ++r;
    }
    Command1 = namedButton(Picture2, S("检索"), S("Command1"));
    Command11 = namedButton(Picture2, S("取消"), S("Command11"));
    p2->addWidget(Command1, r, 1);
    p2->addWidget(Command11, r, 2);
}

// The payer picker: office, its buildings and their contracts.
void frm内部凭证换税控发票处理::buildPayerPicker()
{
    // Both floating panels are children of the screen, and Qt stacks later children above earlier
    // ones. Built before the search panel, the picker would lie beneath it unless raised.
    Picture6 = floatingPanel(this, "Picture6");
    auto* p6 = new QGridLayout(Picture6);
    p6->addWidget(namedLabel(Picture6, S("客户选择"), QStringLiteral("Label1"), 33), 0, 0, 1, 2);
    Combo5 = namedComboBox(Picture6, S("Combo5"));
    p6->addWidget(namedLabel(Picture6, S("管理项目"), QStringLiteral("Label1"), 34), 1, 0);
    p6->addWidget(Combo5, 1, 1);
    TreeView2 = new QTreeWidget(Picture6);
    TreeView2->setObjectName(S("TreeView2"));
    TreeView2->setHeaderHidden(true);
    p6->addWidget(TreeView2, 2, 0, 1, 2);
    // Unlike the other captions this label is kept in a member, so code outside this builder can
    // reach it.
    Label1_35 = namedLabel(Picture6, S("请选择业户"), QStringLiteral("Label1"), 35);
    p6->addWidget(Label1_35, 3, 0, 1, 2);
    Command14 = namedButton(Picture6, S("确定"), S("Command14"));
    Command13 = namedButton(Picture6, S("取消"), S("Command13"));
    p6->addWidget(Command14, 4, 0);
    p6->addWidget(Command13, 4, 1);
}

// To be called once: a second call would connect everything again and run the handlers twice per
// click. A widget that is still null at this point gets no connection, and its button would do
// nothing. Passing this as context ends the connections when the screen is destroyed.
void frm内部凭证换税控发票处理::wire()
{
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // The payer picker serves the search panel's customer box, so cancelling the search closes
    // both; otherwise the picker would stay open without the panel it belongs to.
    connect(Command11, &QPushButton::clicked, this, [this] {
        Picture2->hide();
        Picture6->hide();
    });
    connect(Command10, &QToolButton::clicked, this, [this] { Command10_Click(); });
    // The combo boxes use activated, which fires when the user chooses an entry. Filling a box or
    // setting its index in code does not run the handler.
    connect(Combo5, &QComboBox::activated, this, [this] { Combo5_Click(); });
    connect(TreeView2, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { TreeView2_NodeClick(n); });
    connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
    // Cancelling the picker leaves the search panel open with what was entered there.
    connect(Command13, &QPushButton::clicked, this, [this] { Picture6->hide(); });
    // itemClicked answers to the mouse; selecting a node in code does not run the handler.
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(MSFlexGrid2, &Grid::cellClickedAt, this, [this](int row, int col) { MSFlexGrid2_Click(row, col); });
    connect(Command8, &QToolButton::clicked, this, [this] {
        // Text8 lives in the grid's viewport and List2 in Picture5, so the point goes through
        // global coordinates. The offset lines up the right edges: with a box 100 wide and a list
        // 160 wide, x is -60 and the list starts 60 pixels left of the box.
        List2->move(Picture5->mapFromGlobal(Text8->mapToGlobal(QPoint(Text8->width() - List2->width(), Text8->height()))));
        List2->setVisible(!List2->isVisible());
        List2->raise();
    });
    connect(Command9, &QToolButton::clicked, this, [this] {
        List3->move(Picture5->mapFromGlobal(Text8->mapToGlobal(QPoint(0, Text8->height()))));
        // The list is as wide as the box but at least 120: a box of 90 gives 120, one of 200 gives
        // 200. Here the left edges line up.
        List3->resize(std::max(Text8->width(), 120), List3->height());
        List3->setVisible(!List3->isVisible());
        List3->raise();
    });
    connect(List2, &QListWidget::itemClicked, this, [this] { List2_Click(); });
    connect(List3, &QListWidget::itemClicked, this, [this] { List3_Click(); });
    connect(Command7, &QToolButton::clicked, this, [this] {
        // Mapped to the screen itself, since List1 is its direct child; raise() below then puts
        // the list above the panels.
        List1->move(mapFromGlobal(Text3->mapToGlobal(QPoint(0, Text3->height()))));
        List1->resize(std::max(Text3->width(), 140), List1->height());
        List1->setVisible(!List1->isVisible());
        List1->raise();
    });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(Combo6, &QComboBox::activated, this, [this] { Combo6_Click(); });
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });
    // clicked, unlike toggled, stays silent when code sets the box, so Check1_Click runs for the
    // user's own clicks.
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
}
