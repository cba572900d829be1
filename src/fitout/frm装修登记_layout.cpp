/*
 * Builds the controls of the fit-out screen: the tree side, the field and fee side, the bottom
 * row, the fee grid's cell editors and three overlay panels. Each builder stores its widgets in
 * members, and buildPanels also ties clicks to the handler methods. The builders depend on each
 * other through those members: the bottom row places a text box made by the right side, and the
 * cell editors sit inside the fee grid, so the right side has to be built before both. Grid
 * contents are left to other methods; only headings, widths and alignment are set here.
 */
#include "fitout/frm装修登记.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/module.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "fitout/violationrules.h"
#include "fitout/violations.h"
#include "fitout/feecolumns.h"

namespace fitoutscreen {

// Makes a grid holding just its heading row, with that row fixed and no fixed column. The column
// count comes from the headings, so it is set before their texts are written.
Grid* namedGrid(QWidget* parent, const char* name, const QStringList& headers)
{
    auto* g = new Grid(parent);
    g->setObjectName(S(name));
    g->setCols(int(headers.size()));
    g->setRows(1);
    g->setFixedRows(1);
    g->setFixedCols(0);
    // The cell editor hides while focused: the grid must not take that as a Tab to the next cell.
    g->setTabKeyNavigation(false);
    for (int c = 0; c < headers.size(); ++c) {
        g->setTextMatrix(0, c, headers[c]);
        // Width follows the length of the heading, with 500 as the floor. "票据类型" has four
        // characters and gets 4 * 240 + 200 = 1160; "序" would get 440 and is raised to 500. An
        // empty heading also gets 500, so a column meant to be hidden needs its width set to 0
        // afterwards.
        g->setColWidth(c, std::max(500, int(headers[c].size()) * 240 + 200));
    }
    return g;
}


} // namespace fitoutscreen

using namespace fitoutscreen;

// Left: office, tree, range of ended fit-outs, the documents.
void frm装修登记::buildLeftSide(QHBoxLayout* main)
{
    auto* left = new QVBoxLayout;
    auto* officeRow = new QHBoxLayout;
    officeRow->addWidget(namedLabel(this, S("区域")));
    Combo1 = new CodedCombo(this, S("Combo1"));
    officeRow->addWidget(Combo1, 1);
    left->addLayout(officeRow);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(S("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setMinimumWidth(240);
    // A long address scrolls sideways instead of ending in "…".
    TreeView1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // With the last section stretched, the tree's only column would be fitted to the view and a
    // long address could not widen it.
    TreeView1->header()->setStretchLastSection(false);
    // The tree has the stretch on this side, so it takes the spare height while the frames below
    // keep their own.
    left->addWidget(TreeView1, 1);
    // The range's caption over its two boxes keeps this side narrow, so that every
    // fee column fits beside it in a 1024x768 window.
    auto* frame = new QGroupBox(S("装修结束户显示设置"), this);
    frame->setObjectName(S("Frame1"));
    auto* rangeRows = new QVBoxLayout(frame);
    rangeRows->addWidget(namedLabel(frame, S("完工日期范围：")));
    auto* range = new QHBoxLayout;
    rangeRows->addLayout(range);
    // Boxes 8 and 9 are the two ends of the range; boxes 0 to 7 of the same array are made by
    // buildRightSide. The "~" follows the first box only.
    for (int i : {8, 9}) {
        Text1[i] = namedLineEdit(frame, S("Text1_%1").arg(i));
        Text1[i]->setMaximumWidth(100);
        range->addWidget(Text1[i]);
        if (i == 8) range->addWidget(namedLabel(frame, S("~")));
    }
    left->addWidget(frame);
    // The registration's documents.
    auto* docs = new QGroupBox(S("装修资料"), this);
    docs->setObjectName(S("Frame2"));
    auto* docRows = new QVBoxLayout(docs);
    ListView1 = new QListWidget(docs);
    ListView1->setObjectName(S("ListView1"));
    // The cap keeps the document list from competing with the tree for height.
    ListView1->setMaximumHeight(96);
    docRows->addWidget(ListView1);
    auto* docButtons = new QHBoxLayout;
    Command4 = namedButton(docs, S("添加资料"), S("Command4"));
    Command5 = namedButton(docs, S("删除资料"), S("Command5"));
    docButtons->addWidget(Command4);
    docButtons->addWidget(Command5);
    docRows->addLayout(docButtons);
    left->addWidget(docs);
    // Stretch 0 here against 1 for the right side: a wider window gives its extra width to the
    // fees.
    main->addLayout(left, 0);
}

// Right: the registration's fields, the fees.
void frm装修登记::buildRightSide(QHBoxLayout* main)
{
    auto* right = new QVBoxLayout;
    auto* form = new QGridLayout;
    // The index in this list is the index in Text1. Entry 0 is blank because that box gets its
    // label and place in buildBottomRow.
    const char* labels[] = {"", "装修地址", "装修户名称", "联系电话", "开工日期", "装修单位", "装修负责人", "联系电话"};
    for (int i = 0; i <= 7; ++i) {
        Text1[i] = namedLineEdit(this, S("Text1_%1").arg(i));
        // Box 0 is created but put in no layout here; buildBottomRow places it and so must run
        // after this method.
        if (i == 0) continue;
        // Boxes 1 and 2 fill rows 0 and 1 alone, spanning three columns. From 3 on they go in
        // pairs: 3 and 4 give row 2, 5 and 6 row 3, and 7 gives 2 + 4 / 2 = row 4.
        const int r = i <= 2 ? i - 1 : 2 + (i - 3) / 2;
        // Labels stand in column 0 or 2 with the box one column to the right: box 4 gives (1 % 2)
        // * 2 = 2, so its label is in column 2 and the box in column 3.
        const int c = i <= 2 ? 0 : ((i - 3) % 2) * 2;
        form->addWidget(namedLabel(this, S(labels[i])), r, c);
        form->addWidget(Text1[i], r, c + 1, 1, i <= 2 ? 3 : 1);
    }
    // The date, address and party name cannot be typed; they are set by code only.
    for (int i : {0, 1, 2}) Text1[i]->setReadOnly(true);
    const char* checks[] = {"有设计方案(图)", "领取(告知)装修须知", "设计方案认可"};
    auto* checkRow = new QHBoxLayout;
    // The boxes are shown in the order 0, 2, 1, while each keeps its own index and object name.
    // Code that reads Check1 must go by index, not by position on the screen.
    for (int i : {0, 2, 1}) {
        Check1[i] = new QCheckBox(S(checks[i]), this);
        Check1[i]->setObjectName(S("Check1_%1").arg(i));
        checkRow->addWidget(Check1[i]);
    }
    checkRow->addStretch(1);
    // Row 5 is the first free one, as box 7 ends the pairs in row 4.
    form->addLayout(checkRow, 5, 0, 1, 4);
    right->addLayout(form);
    right->addWidget(namedLabel(this, S("相关收费清单")));
    // The k constants used below index this list, so a column added or moved here has to be
    // matched in them.
    MSFlexGrid1 = namedGrid(this, "MSFlexGrid1",
                            {S("序"), S("收费项目"), S("科目编号"), S("数量"), S("单价"), S("金额"), S("票据类型"), S("打印"),
                             S("票据簿编号"), S("票据编号"), QString(), QString()});
    // These widths replace the ones namedGrid worked out from the headings, since the cells can
    // need more or less room than their titles.
    MSFlexGrid1->setColWidth(kNo, 400);
    MSFlexGrid1->setColWidth(kItem, 1600);
    MSFlexGrid1->setColWidth(kAccount, 1000);
    MSFlexGrid1->setColWidth(kType, 1700);
    MSFlexGrid1->setColWidth(kPrint, 500);
    MSFlexGrid1->setColWidth(kBook, 1200);
    MSFlexGrid1->setColWidth(kSheet, 1250); // a whole sheet number beside its arrow
    for (int c : {kQty, kPrice}) MSFlexGrid1->setColWidth(c, 900);
    MSFlexGrid1->setColWidth(kAmount, 1000);
    // Width 0 keeps these two columns in the grid for code to use but out of the operator's sight.
    MSFlexGrid1->setColWidth(kEnded, 0);
    MSFlexGrid1->setColWidth(kId, 0);
    right->addWidget(MSFlexGrid1, 1);
    auto* feeButtons = new QHBoxLayout;
    Command20 = namedButton(this, S("新增一行"), S("Command20"));
    Command8 = namedButton(this, S("删除一行"), S("Command8"));
    Command9 = namedButton(this, S("票据打印/保存相关收费数据"), S("Command9"));
    Command10 = namedButton(this, S("退款处理"), S("Command10"));
    for (QPushButton* b : {Command20, Command8, Command9, Command10}) feeButtons->addWidget(b);
    feeButtons->addStretch(1);
    right->addLayout(feeButtons);
    main->addLayout(right, 1);
}

// Bottom row: the registration date, the buttons and the status bar.
void frm装修登记::buildBottomRow(QVBoxLayout* outer)
{
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(namedLabel(this, S("登记日期")));
    // This box was made by buildRightSide; here it only gets its width and its place beside the
    // label.
    Text1[0]->setMaximumWidth(110);
    bottom->addWidget(Text1[0]);
    bottom->addStretch(1);
    Command17 = namedButton(this, S("新登记"), S("Command17"));
    Command1 = namedButton(this, S("登记确定"), S("Command1"));
    Command16 = namedButton(this, S("违章处理"), S("Command16"));
    Command3 = namedButton(this, S("装修结束处理"), S("Command3"));
    Command2 = namedButton(this, S("关闭"), S("Command2"));
    for (QPushButton* b : {Command17, Command1, Command16, Command3, Command2}) bottom->addWidget(b);
    outer->addLayout(bottom);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(S("StatusBar1"));
    outer->addWidget(StatusBar1);
    const Session& s = Session::current();
    // The department and post are read from the session once, as the row is built. The fifth panel
    // starts empty.
    m_statusPanels = addStatusPanels(StatusBar1, {S("部门"), s.CurrentDeptName, S("岗位"), s.CurrentPostName, QString()}, 4);
}

// The fee grid's cell editor, lists and arrows, and the row marker.
void frm装修登记::buildFeeGridEditors()
{
    // The editor is a child of the grid's viewport, so cell positions apply to it directly and it
    // is clipped to the grid.
    Text2 = namedLineEdit(MSFlexGrid1->viewport(), S("Text2"));
    // Addresses of the members, so that one loop can create all four. The lists are children of
    // the screen and not of the viewport, which lets them reach beyond the grid's edge.
    QListWidget** lists[] = {&List1, &List2, &List3, &List4};
    for (int i = 0; i < 4; ++i) {
        *lists[i] = new QListWidget(this);
        (*lists[i])->setObjectName(S("List%1").arg(i + 1));
        (*lists[i])->hide();
    }
    QPushButton** arrows[] = {&Command7, &Command11, &Command12, &Command13};
    // The names do not run in sequence, so they stand in a list of their own, which must keep the
    // order of the pointers above.
    const char* arrowNames[] = {"Command7", "Command11", "Command12", "Command13"};
    for (int i = 0; i < 4; ++i) {
        *arrows[i] = namedButton(MSFlexGrid1->viewport(), S("▼"), S(arrowNames[i]));
        (*arrows[i])->setFixedWidth(18);
        (*arrows[i])->hide();
    }
    Picture1 = new QLabel(S("▶"), MSFlexGrid1->viewport());
    Picture1->setObjectName(S("Picture1"));
    Picture1->hide();
    // Child widgets appear together with their parent unless hidden explicitly, so the editor,
    // lists, arrows and marker are each hidden here until needed.
    Text2->hide();
}

// Fills the bodies of the three overlays and connects their controls. Content goes on body() and
// bodyLayout(), not on the panel itself.
void frm装修登记::buildPanels()
{
    // Party and units.
    Picture4 = new OverlayPanel(this, S("Picture4"), S("新登记：选择装修户和单元"));
    auto* p4 = Picture4->bodyLayout();
    Check2 = new QCheckBox(S("业主方"), Picture4->body());
    Check2->setObjectName(S("Check2"));
    p4->addWidget(Check2);
    Label1_27 = new QLabel(S("客户选择"), Picture4->body());
    p4->addWidget(Label1_27);
    MSFlexGrid2 = namedGrid(Picture4->body(), "MSFlexGrid2", {S("序"), S("合同编号"), S("客户名称"), S("坐落"), QString()});
    MSFlexGrid2->setMinimumSize(560, 160);
    p4->addWidget(MSFlexGrid2);
    p4->addWidget(new QLabel(S("对应单元"), Picture4->body()));
    MSFlexGrid3 = namedGrid(Picture4->body(), "MSFlexGrid3", {S("序"), S("选"), S("楼号"), S("单元号"), QString()});
    MSFlexGrid3->setColWidth(2, 2400);
    // The untitled last column is hidden, after namedGrid gave it the minimum width.
    MSFlexGrid3->setColWidth(4, 0);
    MSFlexGrid3->setMinimumSize(560, 140);
    p4->addWidget(MSFlexGrid3);
    auto* names = new QGridLayout;
    const char* cap7[] = {"装修户名", "装修地址"};
    for (int i = 0; i < 2; ++i) {
        Text7[i] = namedLineEdit(Picture4->body(), S("Text7_%1").arg(i));
        // Name and address are shown for checking only; the operator cannot type into them.
        Text7[i]->setReadOnly(true);
        names->addWidget(new QLabel(S(cap7[i]), Picture4->body()), i, 0);
        names->addWidget(Text7[i], i, 1);
    }
    p4->addLayout(names);
    auto* b4 = new QHBoxLayout;
    b4->addStretch(1);
    Command19 = namedButton(Picture4->body(), S("确定"), S("Command19"));
    Command18 = namedButton(Picture4->body(), S("取消"), S("Command18"));
    b4->addWidget(Command19);
    b4->addWidget(Command18);
    p4->addLayout(b4);
    // Closing the panel itself takes the same path as "取消", so leaving either way has the same
    // effect on the registration being entered.
    Picture4->onClose = [this] { Command18_Click(); };
    // Qt sends clicked for the operator's action and not for setChecked, so code can set the box
    // without running the handler.
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    // The column is dropped: a click on any cell counts for its whole row.
    connect(MSFlexGrid2, &Grid::cellClickedAt, this, [this](int r, int) { MSFlexGrid2_Click(r); });
    connect(MSFlexGrid3, &Grid::cellClickedAt, this, [this](int r, int) { MSFlexGrid3_Click(r); });
    connect(Command19, &QPushButton::clicked, this, [this] { Command19_Click(); });
    connect(Command18, &QPushButton::clicked, this, [this] { Command18_Click(); });

    // End of fit-out.
    Picture5 = new OverlayPanel(this, S("Picture5"), S("装修结束处理"));
    auto* p5 = Picture5->bodyLayout();
    MSFlexGrid4 =
        namedGrid(Picture5->body(), "MSFlexGrid4", {S("序"), S("选"), S("楼号"), S("单元号"), S("完工日期"), QString(), QString()});
    MSFlexGrid4->setColWidth(2, 2400);
    MSFlexGrid4->setColWidth(4, 1300);
    // The two untitled columns stay in the grid at width 0, out of sight.
    MSFlexGrid4->setColWidth(5, 0);
    MSFlexGrid4->setColWidth(6, 0);
    MSFlexGrid4->setFixedAlignment(1, Grid::AlignCenter);
    MSFlexGrid4->setMinimumSize(480, 200);
    p5->addWidget(MSFlexGrid4);
    auto* b5 = new QHBoxLayout;
    Check3 = new QCheckBox(S("选择全部"), Picture5->body());
    Check3->setObjectName(S("Check3"));
    b5->addWidget(Check3);
    b5->addWidget(new QLabel(S("完工日期"), Picture5->body()));
    DTPicker2 = new DateBox(Picture5->body(), S("DTPicker2"));
    b5->addWidget(DTPicker2);
    b5->addStretch(1);
    Command21 = namedButton(Picture5->body(), S("装修结束"), S("Command21"));
    Command22 = namedButton(Picture5->body(), S("关闭"), S("Command22"));
    b5->addWidget(Command21);
    b5->addWidget(Command22);
    p5->addLayout(b5);
    connect(Check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
    connect(MSFlexGrid4, &Grid::cellClickedAt, this, [this](int r, int) { MSFlexGrid4_Click(r); });
    connect(Command21, &QPushButton::clicked, this, [this] { Command21_Click(); });
    // This button closes the panel directly, with no handler of its own, unlike the cancel button
    // of the party panel.
    connect(Command22, &QPushButton::clicked, this, [this] { Picture5->close(); });

    // Refund voucher.
    Picture2 = new OverlayPanel(this, S("Picture2"), S("退款凭证"));
    auto* p2 = Picture2->bodyLayout();
    auto* head = new QGridLayout;
    QWidget* b = Picture2->body();
    auto* voucherTitle = new QLabel(S("退款凭证"), b);
    voucherTitle->setAlignment(Qt::AlignCenter);
    QFont titleFont(S("宋体"), 12);
    titleFont.setBold(true);
    voucherTitle->setFont(titleFont);
    p2->addWidget(voucherTitle);
    head->addWidget(new QLabel(S("凭证编号"), b), 0, 0);
    // A label and not a box: as its text says, the number is obtained on saving, so the operator
    // has nothing to enter.
    Label1_19 = new QLabel(S("<保存时自动获取>"), b);
    Label1_19->setObjectName(S("Label1_19"));
    Label1_19->setMinimumWidth(150);
    head->addWidget(Label1_19, 0, 1);
    head->addWidget(new QLabel(S("退款日期"), b), 0, 2);
    DTPicker1 = new DateBox(b, S("DTPicker1"));
    head->addWidget(DTPicker1, 0, 3);
    // The payment method is fixed text, cash, with no control behind it.
    head->addWidget(new QLabel(S("付款方式：现金"), b), 1, 0);
    head->addWidget(new QLabel(S("报销类型"), b), 1, 2);
    auto* kinds = new QHBoxLayout;
    const char* kindText[] = {"预算", "非预算"};
    for (int i = 0; i < 2; ++i) {
        // Radio buttons with the same parent exclude each other in Qt. Another one added to this
        // body would join the same choice unless grouped apart.
        Option2[i] = new QRadioButton(S(kindText[i]), b);
        Option2[i]->setObjectName(S("Option2_%1").arg(i));
        kinds->addWidget(Option2[i]);
    }
    head->addLayout(kinds, 1, 3);
    head->addWidget(new QLabel(S("收款人"), b), 2, 0);
    Text5 = namedLineEdit(b, S("Text5"));
    head->addWidget(Text5, 2, 1, 1, 3);
    p2->addLayout(head);
    auto* table = new QGridLayout;
    const char* heads[] = {"摘  要", "科目代号", "科目名称", "借方金额"};
    for (int i = 0; i < 4; ++i) {
        table->addWidget(new QLabel(S(heads[i]), b), 0, i);
        // Text3 follows the order of the headings: 0 summary, 1 account code, 2 account name, 3
        // amount.
        Text3[i] = namedLineEdit(b, S("Text3_%1").arg(i));
        table->addWidget(Text3[i], 1, i);
    }
    // The account code and name can be seen but not typed; the summary and the amount stay open to
    // editing.
    Text3[1]->setReadOnly(true);
    Text3[2]->setReadOnly(true);
    p2->addLayout(table);
    auto* note = new QHBoxLayout;
    note->addWidget(new QLabel(S("相关情况说明"), b));
    Text6 = namedLineEdit(b, S("Text6"));
    note->addWidget(Text6, 1);
    p2->addLayout(note);
    auto* b2 = new QHBoxLayout;
    Label1_23 = new QLabel(b);
    Label1_23->setObjectName(S("Label1_23"));
    b2->addWidget(Label1_23);
    b2->addStretch(1);
    Command6 = namedButton(b, S("确定"), S("Command6"));
    Command14 = namedButton(b, S("关闭/取消"), S("Command14"));
    Command15 = namedButton(b, S("凭证打印"), S("Command15"));
    for (QPushButton* x : {Command6, Command14, Command15}) b2->addWidget(x);
    p2->addLayout(b2);
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command14, &QPushButton::clicked, this, [this] { Picture2->close(); });
    connect(Command15, &QPushButton::clicked, this, [this] { Command15_Click(); });
}
