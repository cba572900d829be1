/*
 * Builds the whole exchange screen in code and connects its controls to their handlers. The
 * constructor stacks the finder, with the old receipt and the new receipt panel inside it, over
 * the bottom bar and the status bar, then adds the pop-ups, wires everything and opens the screen.
 * The builders share the Text3 boxes: buildFinder makes them all and the later builders move
 * theirs into their own frames, so buildFinder has to run first. It also sets Finder and
 * MSFlexGrid1, which the new receipt panel uses. Wiring comes after the last widget is made,
 * because a connection needs both of its ends.
 */
#include "exchange/frm票据调换处理.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/inputfilters.h"
#include "common/listscreen.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "common/text.h"

using namespace exchange;

namespace {

// Only makes the ellipsis button; the caller sets it beside its box in a row with no spacing, so
// that the two look like one field, and connects the click.
QToolButton* pickButton(QWidget* parent, const QString& name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("…"));
    return b;
}

// The list belongs to no layout, so whoever shows it must also place it. The explicit hide keeps
// it closed when the screen is first shown, since Qt shows a child with its parent unless it was
// hidden before.
QListWidget* popupList(QWidget* parent, const char* name)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(S(name));
    l->hide();
    l->resize(180, 160);
    return l;
}

// Gives the old and the new receipt's grid the same columns in the same order, so a line can be
// copied cell by cell. Eleven columns are described here; a larger count is filled up with
// untitled columns of zero width. With 13, as the old receipt's grid asks, two such columns are
// added; a count below eleven cuts nothing off.
QList<GridColumn> lineColumns(int cols)
{
    QList<GridColumn> c = {
        {S("项  目"), 1300, Grid::AlignLeft},   {S("摘  要"), 2000, Grid::AlignLeft},  {S("单位"), 600, Grid::AlignCenter},
        {S("数量"), 800, Grid::AlignRight},     {S("单价"), 900, Grid::AlignRight},    {S("金额"), 1100, Grid::AlignRight},
        {S("税率"), 600, Grid::AlignRight},     {S("税额"), 1000, Grid::AlignRight},   {QString(), 30, Grid::AlignLeft},
        {S("对应科目"), 1100, Grid::AlignLeft}, {S("应税科目"), 1100, Grid::AlignLeft}};
    while (c.size() < cols) c << GridColumn{QString(), 0, Grid::AlignLeft};
    return c;
}

// A heading row of labels; a null entry is the stretch between them.
QWidget* headingRow(QWidget* parent, std::initializer_list<QWidget*> parts)
{
    auto* row = new QWidget(parent);
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    // Walks the entries in order, left to right. With label, null, label, the first stands at the
    // left edge and the second at the right; a second null between three labels centres the middle
    // one in the free space.
    for (QWidget* w : parts) {
        if (w) {
            w->setParent(row);
            l->addWidget(w);
        } else {
            l->addStretch();
        }
    }
    return row;
}


} // namespace

frm票据调换处理::frm票据调换处理(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm票据调换处理"));
    setWindowTitle(S("票据调换处理"));
    resize(1200, 760);
    auto* outer = new QVBoxLayout(this);
    // The finder takes the spare height of the window through its stretch of 1; the bottom bar and
    // the status bar keep their natural height. The new receipt panel is not added to this layout
    // because it places itself inside the finder.
    outer->addWidget(buildFinder(), 1);
    buildNewReceiptPanel();
    outer->addWidget(buildBottomBar());
    // 部门, the department, 岗位, the post, a free panel, the date and the time.
    StatusBar1 = newStatusBar(this);
    const Session& who = Session::current();
    // The seven texts become panels 0 to 6 in this order. The three empty ones at the end are the
    // free panel, 4, and the two clock panels.
    const QList<QLabel*> panels = addStatusPanels(
        StatusBar1, {S("部门"), who.CurrentDeptNo + QLatin1Char(' ') + who.CurrentDeptName, S("岗位"), who.CurrentPostName, QString(), QString(), QString()},
        4);
    // Date and time are reached by position, 5 and 6, so a panel put in before them means changing
    // both numbers here.
    runStatusClock(panels.at(5), S("yyyy-MM-dd"), 60000);
    runStatusClock(panels.at(6), S("HH:mm:ss"));
    outer->addWidget(StatusBar1);

    // Pop-ups over the screen.
    List1 = popupList(this, "List1");
    // The pop-ups are children of the screen itself and are made after the panels. Qt stacks a
    // later sibling above the earlier ones, so they cover the panels instead of opening behind
    // them.
    List2 = popupList(this, "List2");
    List3 = popupList(this, "List3");
    MonthView1 = new QCalendarWidget(this);
    MonthView1->setObjectName(S("MonthView1"));
    MonthView1->hide();

    // Must follow the pop-ups, as their click signals are connected here too. The screen is opened
    // only when the handlers are in place.
    wire();
    open();
    maximiseOnActivation(this);
}

// The search conditions, the found receipts and the old receipt with its lines.
QWidget* frm票据调换处理::buildFinder()
{
    Frame1 = new QGroupBox(S("原票据查询"), this);
    Frame1->setObjectName(S("Frame1"));
    auto* f = new QGridLayout(Frame1);
    Check1 = new QCheckBox(S("根据付款人"), Frame1);
    Check1->setObjectName(S("Check1"));
    Text1 = namedLineEdit(Frame1, S("Text1"));
    Check2 = new QCheckBox(S("根据票据编号"), Frame1);
    Check2->setObjectName(S("Check2"));
    Text2 = namedLineEdit(Frame1, S("Text2"));
    Check3 = new QCheckBox(S("根据开票日期范围"), Frame1);
    Check3->setObjectName(S("Check3"));
    DTPicker1[0] = new DateBox(Frame1, S("DTPicker1_0"));
    DTPicker1[1] = new DateBox(Frame1, S("DTPicker1_1"));
    DTPicker1[0]->setAlwaysDated(true);
    DTPicker1[1]->setAlwaysDated(true);
    Combo2 = namedComboBox(Frame1, S("Combo2"));
    Command1 = namedButton(Frame1, S("查询"), S("Command1"));
    // The grid has two columns only for the sake of the two dates in row 5. The check boxes, text
    // boxes, type list and search button span both, so they run across the full width.
    f->addWidget(Check1, 0, 0, 1, 2);
    f->addWidget(Text1, 1, 0, 1, 2);
    f->addWidget(Check2, 2, 0, 1, 2);
    f->addWidget(Text2, 3, 0, 1, 2);
    f->addWidget(Check3, 4, 0, 1, 2);
    f->addWidget(DTPicker1[0], 5, 0);
    f->addWidget(DTPicker1[1], 5, 1);
    f->addWidget(namedLabel(Frame1, S("票据类型"), QStringLiteral("Label1"), 10), 6, 0);
    f->addWidget(Combo2, 7, 0, 1, 2);
    f->addWidget(Command1, 8, 0, 1, 2);
    // The finder's grid gets 13 columns, the last two from the padding in lineColumns, and is told
    // which columns hold the two accounts.
    Finder = new ReceiptFinder({S("Label1_33"), 230, S("Picture1"), lineColumns(13), {ColAccount, ColTaxAccount}}, this);
    Finder->setConditions(Frame1);
    // The finder has made these widgets; the members are second pointers to them, so the other
    // methods can reach them directly. They must not be created again or deleted here.
    TreeView1 = Finder->TreeView1;
    Label2 = Finder->Label2;
    MSFlexGrid1 = Finder->MSFlexGrid1;
    Picture1 = Finder->view();
    Finder->addAbove(headingRow(this, {namedLabel(this, S("原票据"), QStringLiteral("Label1"), 16), nullptr,
                                       namedLabel(this, S("*鼠标单击选择项目*"), QStringLiteral("Label1"), 18), nullptr,
                                       namedLabel(this, S("负票编号"), QStringLiteral("Label1"), 22)}));
    // Every Text3 box is made here, in the order of the focus chain; the panels take theirs.
    for (int i = 0; i < 23; ++i) Text3[i] = namedLineEdit(this, QStringLiteral("Text3_%1").arg(i));
    auto* oldHead = new QWidget(Picture1);
    auto* oh = new QGridLayout(oldHead);
    oh->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* caption;
        int labelIndex, box, row, col, span;
    } oldBoxes[] = {{"入库单编号", 15, 10, 0, 0, 1}, {"原票据编号", 14, 11, 0, 1, 1}, {"开票人", 8, 2, 0, 2, 1},
                    {"收款方式", 11, 8, 0, 3, 1},    {"开票日期", 5, 1, 1, 0, 1},     {"付款人", 4, 0, 1, 1, 2},
                    {"纳税税号", 25, 14, 1, 3, 1},   {"地址、电话", 23, 12, 2, 0, 2}, {"开户账号", 24, 13, 2, 2, 2}};
    for (const auto& b : oldBoxes) {
        // The boxes start as loose children of the screen, and setParent moves each one to the
        // frame that shows it. Between them the three builders claim every index from 0 to 22
        // once; a box that nobody claims would stay outside all layouts, and one claimed twice
        // would vanish from its first place.
        Text3[b.box]->setParent(oldHead);
        Text3[b.box]->setReadOnly(true);
        // One logical column is two grid columns, a label and its box. The payer has col 1 and
        // span 2: its label goes to grid column 2, and its box starts at column 3 and covers 2 * 2
        // - 1 = 3 columns, up to 5. The tax number at col 3 then begins at grid column 6 without
        // overlap.
        oh->addWidget(namedLabel(oldHead, S(b.caption), QStringLiteral("Label1"), b.labelIndex), b.row, b.col * 2);
        oh->addWidget(Text3[b.box], b.row, b.col * 2 + 1, 1, b.span * 2 - 1);
    }
    // The odd grid columns hold the boxes and share the spare width; the even ones hold labels and
    // stay as wide as their text.
    for (int c : {1, 3, 5, 7}) oh->setColumnStretch(c, 1);
    // A number and a taxpayer number are read whole.
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Room for twenty digits in the current font plus 12 pixels. Without a minimum, the shared
    // column could shrink and cut the taxpayer number.
    Text3[14]->setMinimumWidth(digit * 20 + 12);
    Picture3 = new QFrame(Picture1);
    Picture3->setObjectName(S("Picture3"));
    auto* p3 = new QHBoxLayout(Picture3);
    p3->setContentsMargins(0, 0, 0, 0);
    p3->addWidget(namedLabel(Picture3, S("备注"), QStringLiteral("Label1"), 32));
    Text3[21]->setParent(Picture3);
    // The remark gets twice the stretch of each total, so spare width goes to the free text first.
    p3->addWidget(Text3[21], 2);
    p3->addWidget(namedLabel(Picture3, S("金额合计"), QStringLiteral("Label1"), 6));
    Text3[3]->setParent(Picture3);
    p3->addWidget(Text3[3], 1);
    p3->addWidget(namedLabel(Picture3, S("税额合计"), QStringLiteral("Label1"), 29));
    Text3[18]->setParent(Picture3);
    p3->addWidget(Text3[18], 1);
    // Both totals are only displayed, and are set to the right so that the amounts line up by
    // their last digit.
    for (int i : {3, 18}) {
        Text3[i]->setReadOnly(true);
        Text3[i]->setAlignment(Qt::AlignRight);
    }
    // The head and the strip below the lines are made as children of the finder's view and handed
    // over here, so the finder decides where they stand around its grid.
    Finder->setReceiptParts(oldHead, Picture3);
    return Finder;
}

// The new receipt below the old one: its head, lines and strip.
void frm票据调换处理::buildNewReceiptPanel()
{
    // Everything in this method goes below the old receipt through the finder's addBelow, so it
    // can only run once buildFinder has set Finder.
    Finder->addBelow(headingRow(this, {namedLabel(this, S("新票据"), QStringLiteral("Label1"), 17),
                                       namedLabel(this, S("新票据类型"), QStringLiteral("Label1"), 34), nullptr}),
                     0);
    Picture2 = new QFrame(this);
    Picture2->setObjectName(S("Picture2"));
    Picture2->setFrameShape(QFrame::StyledPanel);
    Finder->addBelow(Picture2, 1);
    auto* p2 = new QVBoxLayout(Picture2);
    auto* nh = new QGridLayout;
    p2->addLayout(nh);
    Combo4 = new QComboBox(Picture2);
    Combo4->setObjectName(S("Combo4"));
    Combo1 = new QComboBox(Picture2);
    Combo1->setObjectName(S("Combo1"));
    Text4 = new QLineEdit(Picture2);
    Text4->setObjectName(S("Text4"));
    Text4->setReadOnly(true);
    // Keeps eight digits of the receipt number readable when the four box columns have to share a
    // narrow window.
    Text4->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8 + 12);
    Command2 = pickButton(Picture2, S("Command2"));
    Combo6 = new QComboBox(Picture2);
    Combo6->setObjectName(S("Combo6"));
    auto* numberBox = new QHBoxLayout;
    numberBox->setSpacing(0);
    numberBox->addWidget(Text4, 1);
    numberBox->addWidget(Command2);
    nh->addWidget(namedLabel(Picture2, S("新票据类型"), QStringLiteral("Label1"), 21), 0, 0);
    nh->addWidget(Combo4, 0, 1);
    nh->addWidget(namedLabel(Picture2, S("票据簿编号"), QStringLiteral("Label1"), 7), 0, 2);
    nh->addWidget(Combo1, 0, 3);
    nh->addWidget(namedLabel(Picture2, S("票据编号"), QStringLiteral("Label1"), 9), 0, 4);
    nh->addLayout(numberBox, 0, 5);
    nh->addWidget(namedLabel(Picture2, S("税率标准"), QStringLiteral("Label1"), 36), 0, 6);
    nh->addWidget(Combo6, 0, 7);
    const struct {
        const char* caption;
        int labelIndex, box, row, col;
    } newBoxes[] = {{"付款人", 2, 6, 1, 0}, {"纳税税号", 28, 17, 1, 2}, {"开户账号", 27, 16, 2, 0}, {"地址、电话", 26, 15, 2, 2}};
    for (const auto& b : newBoxes) {
        Text3[b.box]->setParent(Picture2);
        // Same label and box pairing as in the old receipt's head. Logical column 2 puts the label
        // in grid column 4 and the box in 5 to 7; logical column 0 uses 0 and 1 to 3. Two wide
        // fields therefore fill a row under the four narrow ones of row 0.
        nh->addWidget(namedLabel(Picture2, S(b.caption), QStringLiteral("Label1"), b.labelIndex), b.row, b.col * 2);
        nh->addWidget(Text3[b.box], b.row, b.col * 2 + 1, 1, b.col == 0 ? 3 : 3);
    }
    for (int c : {1, 3, 5, 7}) nh->setColumnStretch(c, 1);
    MSFlexGrid2 = new Grid(Picture2);
    MSFlexGrid2->setObjectName(S("MSFlexGrid2"));
    declareColumns(MSFlexGrid2, lineColumns(kLineCols));
    p2->addWidget(MSFlexGrid2, 1);
    // The cell editor is a child of the grid's viewport, not of the panel, so its position is
    // counted in the same coordinates as the cells, and it is clipped at the edge of the grid.
    Text5 = new QLineEdit(MSFlexGrid2->viewport());
    Text5->setObjectName(S("Text5"));
    hideEditor();
    // The screen itself filters the events of the editor and of both grids. An event on any of the
    // three reaches the screen's eventFilter first, which must tell them apart by the watched
    // object.
    Text5->installEventFilter(this);
    MSFlexGrid1->installEventFilter(this);
    MSFlexGrid2->installEventFilter(this);
    Picture4 = new QFrame(Picture2);
    Picture4->setObjectName(S("Picture4"));
    auto* p4 = new QGridLayout(Picture4);
    p4->setContentsMargins(0, 0, 0, 0);
    Text3[22]->setParent(Picture4);
    Text3[4]->setParent(Picture4);
    Text3[4]->setReadOnly(true);
    Command5 = pickButton(Picture4, S("Command5"));
    auto* drawer = new QHBoxLayout;
    drawer->setSpacing(0);
    drawer->addWidget(Text3[4], 1);
    drawer->addWidget(Command5);
    p4->addWidget(namedLabel(Picture4, S("备注"), QStringLiteral("Label1"), 35), 0, 0);
    p4->addWidget(Text3[22], 0, 1, 1, 3);
    p4->addWidget(namedLabel(Picture4, S("开票人"), QStringLiteral("Label1"), 0), 0, 4);
    p4->addLayout(drawer, 0, 5);
    // Row 1 of the strip holds four sums, each with its label in an even column and its box in the
    // next. The first two entries are amount and tax of the receipt, the last two are the totals
    // of the exchange: box 9 belongs to col 4 and so stands in grid column 5.
    const struct {
        const char* caption;
        int labelIndex, box, col;
    } sums[] = {{"金额", 3, 7, 0}, {"税额", 30, 19, 2}, {"换票金额合计", 12, 9, 4}, {"换票税额合计", 31, 20, 6}};
    for (const auto& s : sums) {
        Text3[s.box]->setParent(Picture4);
        Text3[s.box]->setReadOnly(true);
        Text3[s.box]->setAlignment(Qt::AlignRight);
        p4->addWidget(namedLabel(Picture4, S(s.caption), QStringLiteral("Label1"), s.labelIndex), 1, s.col);
        p4->addWidget(Text3[s.box], 1, s.col + 1);
    }
    auto* pager = new QHBoxLayout;
    Label1_13 = namedLabel(Picture4, S("第   份共   份"), QStringLiteral("Label1"), 13);
    Command7 = namedButton(Picture4, S("删除一行"), S("Command7"));
    Command8 = namedButton(Picture4, S("删除一张"), S("Command8"));
    // The index runs against the order on the screen: 1 is the previous receipt and 0 the next
    // one. Command3_Click gets this index from wire(), so swapping the two here would reverse the
    // paging.
    Command3[1] = namedButton(Picture4, S("上一张"), S("Command3_1"));
    Command3[0] = namedButton(Picture4, S("下一张"), S("Command3_0"));
    pager->addWidget(Label1_13);
    pager->addStretch();
    for (QPushButton* b : {Command7, Command8, Command3[1], Command3[0]}) pager->addWidget(b);
    // The pager row spans all eight columns, so its buttons don't widen the label and box columns
    // above.
    p4->addLayout(pager, 2, 0, 1, 8);
    for (int c : {1, 3, 5, 7}) p4->setColumnStretch(c, 1);
    p2->addWidget(Picture4);
}

// The bottom bar: the red receipt, the two options, the exchange date, confirm and exit.
QWidget* frm票据调换处理::buildBottomBar()
{
    // The bar is returned and not placed here; the constructor puts it under the finder. It takes
    // Text3[5] for the exchange date, one more reason for buildFinder to run before it.
    Picture5 = new QFrame(this);
    Picture5->setObjectName(S("Picture5"));
    auto* p5 = new QHBoxLayout(Picture5);
    p5->setContentsMargins(0, 0, 0, 0);
    Label1_20 = namedLabel(Picture5, S("负票票据簿"), QStringLiteral("Label1"), 20);
    Combo3 = new QComboBox(Picture5);
    Combo3->setObjectName(S("Combo3"));
    Combo3->setMinimumWidth(110);
    Label1_19 = namedLabel(Picture5, S("负票编号"), QStringLiteral("Label1"), 19);
    Text6 = new QLineEdit(Picture5);
    Text6->setObjectName(S("Text6"));
    // The red receipt's number can't be typed; the button beside it is the way to choose one.
    Text6->setReadOnly(true);
    Command9 = pickButton(Picture5, S("Command9"));
    Check5 = new QCheckBox(S("开具负票"), Picture5);
    Check5->setObjectName(S("Check5"));
    Check4 = new QCheckBox(S("无需打印"), Picture5);
    Check4->setObjectName(S("Check4"));
    Text3[5]->setParent(Picture5);
    Command10 = pickButton(Picture5, S("Command10"));
    Command4 = namedButton(Picture5, S("确定/打印"), S("Command4"));
    Command6 = namedButton(Picture5, S("退出"), S("Command6"));
    p5->addWidget(Label1_20);
    p5->addWidget(Combo3);
    p5->addWidget(Label1_19);
    auto* red = new QHBoxLayout;
    red->setSpacing(0);
    red->addWidget(Text6);
    red->addWidget(Command9);
    p5->addLayout(red);
    p5->addWidget(Check5);
    p5->addWidget(Check4);
    p5->addWidget(namedLabel(Picture5, S("换票日期"), QStringLiteral("Label1"), 1));
    auto* date = new QHBoxLayout;
    date->setSpacing(0);
    date->addWidget(Text3[5]);
    date->addWidget(Command10);
    p5->addLayout(date);
    p5->addWidget(Command4);
    // The stretch pushes the exit button to the far right, away from the confirm button.
    p5->addStretch();
    p5->addWidget(Command6);
    return Picture5;
}

// Connects each control to the handler named after it; the lambdas drop the signal arguments that
// the handlers don't take. The combo boxes use activated, which Qt sends only when the user picks
// an entry. Code that changes a choice with setCurrentIndex must call the handler itself if the
// dependent lists should follow.
void frm票据调换处理::wire()
{
    connect(Combo6, &QComboBox::activated, this, [this] { Combo6_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Enter in the payer box runs the same search as the button.
    connect(Text1, &QLineEdit::returnPressed, this, [this] { Command1_Click(); });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); });
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(Combo4, &QComboBox::activated, this, [this] { Combo4_Click(); });
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(List2, &QListWidget::itemClicked, this, [this] { List2_Click(); });
    connect(List3, &QListWidget::itemClicked, this, [this] { List3_Click(); });
    // 0 stands for the next receipt and 1 for the previous one, matching the captions given in
    // buildNewReceiptPanel.
    connect(Command3[0], &QPushButton::clicked, this, [this] { Command3_Click(0); });
    connect(Command3[1], &QPushButton::clicked, this, [this] { Command3_Click(1); });
    connect(Command5, &QToolButton::clicked, this, [this] { Command5_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    // Row 0 is the heading, so a click there is ignored. Row 1 is the first receipt line, kept in
    // oldLines[0]; letting row 0 through would ask for index -1.
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int row, int) {
        if (row > 0) MSFlexGrid1_Click();
    });
    connect(MSFlexGrid2, &Grid::cellClickedAt, this, [this](int row, int) {
        if (row > 0) MSFlexGrid2_Click();
    });
    // Any vertical scroll puts the cell editor away, so it can't be left standing over the lines
    // while they move.
    connect(MSFlexGrid2->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideEditor(); });
    connect(Command2, &QToolButton::clicked, this, [this] { Command2_Click(); });
    connect(Command9, &QToolButton::clicked, this, [this] { Command9_Click(); });
    connect(Command10, &QToolButton::clicked, this, [this] { Command10_Click(); });
    connect(MonthView1, &QCalendarWidget::clicked, MonthView1, &QWidget::hide);
    // clicked is sent for the user's click but not for setChecked, so code that sets one of these
    // two options has to call its handler as well.
    connect(Check4, &QCheckBox::clicked, this, [this] { Check4_Click(); });
    connect(Check5, &QCheckBox::clicked, this, [this] { Check5_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
}
