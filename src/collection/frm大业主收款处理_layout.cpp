/*
 * Builds the screen's bars, receivables grid, receipt form and three overlay panels, and connects
 * their signals to the click handlers. buildControls creates the frames from top to bottom and
 * calls buildReceiptPanel for the body of Picture4, which therefore has to exist first. Picture3
 * and Picture5 build their own contents, and the screen copies pointers to their widgets into its
 * own members. Both grids take their columns from the bulkview enums, so the arrays of headings
 * and widths depend on the enum order. placePanels positions the overlays, which belong to no
 * layout, after a resize.
 */
#include "collection/frm大业主收款处理.h"
#include "collection/frm大业主收款处理_columns.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "collection/frm大业主收款处理_marks.h"
#include "common/controls.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/overlaypanel.h"
#include "common/popup.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"

using namespace collection;

namespace {

using bulkmarks::kRed;

} // namespace

// --- controls ------------------------------------------------------------------

void frm大业主收款处理::buildControls()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    Picture1[1] = new QFrame(this);
    Picture1[1]->setObjectName(S("Picture1(1)"));
    Picture1[1]->setFixedHeight(495 / Grid::kTwipsPerPixel);
    auto* top = new QHBoxLayout(Picture1[1]);
    top->setContentsMargins(6, 2, 6, 2);
    // The array index and the object name differ here: the member is Label1[6], while a search by
    // object name has to use Label6(0).
    Label1[6] = namedLabel(Picture1[1], S("管理项目"), S("Label6(0)"));
    Combo3 = namedComboBox(Picture1[1], S("Combo3"));
    Combo3->setMinimumWidth(220);
    Command18 = namedButton(Picture1[1], S("退出"), S("Command18"));
    top->addWidget(Label1[6]);
    top->addWidget(Combo3);
    top->addStretch(1);
    top->addWidget(Command18);
    root->addWidget(Picture1[1]);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    root->addLayout(middle, 1);
    Picture1[0] = new QFrame(this);
    Picture1[0]->setObjectName(S("Picture1(0)"));
    Picture1[0]->setFixedWidth(3105 / Grid::kTwipsPerPixel);
    Picture1[0]->setFrameShape(QFrame::StyledPanel);
    auto* steps = new QVBoxLayout(Picture1[0]);
    Command2 = namedButton(Picture1[0], S("第一步   应收清单"), S("Command2"));
    Command17 = namedButton(Picture1[0], S("第二步    票据信息"), S("Command17"));
    for (QPushButton* b : {Command2, Command17}) {
        b->setMinimumHeight(48);
        b->setEnabled(false);
        steps->addWidget(b);
    }
    steps->addStretch(1);
    middle->addWidget(Picture1[0]);

    Picture2 = new QFrame(this);
    Picture2->setObjectName(S("Picture2"));
    auto* list = new QVBoxLayout(Picture2);
    list->setContentsMargins(3, 3, 3, 3);
    Label1[0] = namedLabel(Picture2, S("应收列表"), S("Label1(0)"));
    list->addWidget(Label1[0]);
    MSFlexGrid1 = new Grid(Picture2);
    MSFlexGrid1->setObjectName(S("MSFlexGrid1"));
    MSFlexGrid1->setCols(bulkview::kListCols);
    // The single row is the heading row, so the grid starts without receivables.
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    // The sequence and tick columns are the fixed ones.
    MSFlexGrid1->setFixedCols(2);
    // One heading for each of the 13 columns, in ListCol order. The last five are blank: the
    // contract column, which stays visible, and the four hidden ones after it.
    const char* headings[] = {"序", "收", "地址", "姓名（名称）", "收费项目", "应收年月", "应收金额", "对应科目", "", "", "", "", ""};
    for (int c = 0; c < bulkview::kListCols; ++c) {
        MSFlexGrid1->setTextMatrix(0, c, S(headings[c]));
        MSFlexGrid1->setFixedAlignment(c, Grid::AlignCenter);
    }
    MSFlexGrid1->setColAlignment(bulkview::kListSeq, Grid::AlignCenter);
    MSFlexGrid1->setColAlignment(bulkview::kListTick, Grid::AlignCenter);
    MSFlexGrid1->setColAlignment(bulkview::kListAmount, Grid::AlignRight);
    // Width zero hides a column while its cells can still hold text. This covers columns 9 to 12,
    // household to id.
    for (int c = bulkview::kListFirstHidden; c < bulkview::kListCols; ++c) MSFlexGrid1->setColWidth(c, 0);
    list->addWidget(MSFlexGrid1, 1);
    auto* totals = new QHBoxLayout;
    const char* totalTexts[] = {"合计金额：", "0.00", "勾选合计金额：", "0.00"};
    // Two pairs of caption and value in display order, not number order: Label1[10] captions the
    // full total in Label1[9], and Label1[1] captions the ticked total in Label1[2]. Code that
    // updates the sums must write to 9 and 2.
    const int totalIndex[] = {10, 9, 1, 2};
    for (int i = 0; i < 4; ++i) {
        Label1[totalIndex[i]] = namedLabel(Picture2, S(totalTexts[i]), S("Label1(%1)").arg(totalIndex[i]));
        totals->addWidget(Label1[totalIndex[i]]);
    }
    totals->addStretch(1);
    const char* links[] = {"导出勾选清单", "导出清单"};
    // Push buttons dressed as links. The index decides the export connected further down: 0 for
    // the ticked rows, 1 for the whole list.
    for (int i = 0; i < 2; ++i) {
        Label2[i] = namedButton(Picture2, S(links[i]), S("Label2(%1)").arg(i));
        Label2[i]->setFlat(true);
        Label2[i]->setStyleSheet(S("color: #1f4e9c; text-decoration: underline;"));
        Label2[i]->setCursor(Qt::PointingHandCursor);
        totals->addWidget(Label2[i]);
    }
    list->addLayout(totals);
    middle->addWidget(Picture2, 1);

    Picture1[2] = new QFrame(this);
    Picture1[2]->setObjectName(S("Picture1(2)"));
    Picture1[2]->setFixedHeight(2);
    root->addWidget(Picture1[2]);
    QStatusBar* bar = newStatusBar(this);
    QStringList panels = operatorPanelTexts(Session::current());
    panels << QString() << QString() << QString();
    // The two clocks use cells 7 and 8, so the list must hold at least nine; the empty panels
    // added above provide the last three.
    const QList<QLabel*> cells = addStatusPanels(bar, panels, 6);
    runStatusClock(cells.at(7), S("yyyy-MM-dd"), 60000);
    runStatusClock(cells.at(8), S("HH:mm:ss"));
    root->addWidget(bar);

    Picture3 = new BulkConditionPanel(this);
    Picture3->confirmed = [this] { Command12_Click(); };
    // From here to Command14 the members are second pointers to widgets that Picture3 created.
    // They become valid with the panel's construction and must not be deleted through these names.
    for (int i = 0; i < 2; ++i) Option3[i] = Picture3->payerKind[i];
    for (int i = 0; i < 4; ++i) {
        Check1[i] = Picture3->useCondition[i];
        Text2[i] = Picture3->conditionBox[i];
    }
    Label1[7] = Picture3->itemCaption;
    Label1[8] = Picture3->itemRequired;
    Command5 = Picture3->pickNature;
    Command6 = Picture3->pickItem;
    Command4 = Picture3->pickMonth;
    List1 = Picture3->natureList;
    TreeView3 = Picture3->itemTree;
    MonthView1 = Picture3->monthPicker;
    Command12 = Picture3->confirm;
    Command14 = Picture3->quit;
    Picture4 = new OverlayPanel(this, S("Picture4"), S("票据详细信息"), S("Image4"));
    Picture4->titleLabel()->setObjectName(S("Label7(1)"));
    // Picture4 is assigned before this call because buildReceiptPanel uses it as the parent of the
    // form and as the target of the quit button.
    Picture4->bodyLayout()->addWidget(buildReceiptPanel());
    Picture5 = new BulkMismatchPanel(this);
    Picture5->confirmed = [this] { Command7_Click(); };
    Picture5->cancelled = [this] { Command8_Click(); };
    // The same sharing as for Picture3: the options, the correction frame and the two buttons
    // remain the mismatch panel's own widgets.
    for (int i = 0; i < 3; ++i) Option1[i] = Picture5->way[i];
    Picture6 = Picture5->correctionFrame;
    for (int i = 0; i < 2; ++i) Option2[i] = Picture5->correction[i];
    Command7 = Picture5->confirm;
    Command8 = Picture5->cancel;
    // The list names the common base type because the three pointers differ in class. The bounds
    // are a function so that a later resize is taken into account, and the explicit hide keeps the
    // panels from appearing with the screen.
    for (OverlayPanel* p : std::initializer_list<OverlayPanel*>{Picture3, Picture4, Picture5}) {
        p->setBounds([this] { return rect(); });
        p->hide();
    }

    connect(Command18, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(Combo3, qOverload<int>(&QComboBox::activated), this, [this] { Combo3_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command17, &QPushButton::clicked, this, [this] { Command17_Click(); });
    // The column is dropped, so a click anywhere in a row is handled alike.
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int row, int) { MSFlexGrid1_Click(row); });
    for (int i = 0; i < 2; ++i)
        connect(Label2[i], &QPushButton::clicked, this, [this, i] {
            const QString path = QFileDialog::getSaveFileName(this, S("导出"), QString(), S("Excel2007 (*.xlsx);;Excel2003 (*.xls)"));
            // The path is empty when the dialog is cancelled, and nothing is exported then. The
            // first argument is true for link 0, the ticked rows.
            if (!path.isEmpty()) exportList(i == 0, path);
        });
}

// Builds the receipt form on a grid of six columns and returns it for the body of Picture4. The
// form is a child of Picture4, so Qt deletes it with the panel.
QWidget* frm大业主收款处理::buildReceiptPanel()
{
    auto* w = new QWidget(Picture4);
    auto* g = new QGridLayout(w);
    // Creates a label and places it in one step; the pointer is returned for those callers that go
    // on to name or colour it.
    auto label = [&](const char* text, int row, int col) {
        QLabel* l = namedLabel(w, S(text));
        g->addWidget(l, row, col);
        return l;
    };
    label("票据类型", 0, 0);
    Combo2 = namedComboBox(w, S("Combo2"));
    Combo2->setMinimumWidth(200);
    g->addWidget(Combo2, 0, 1);
    Check6 = new QCheckBox(S("无需打印票据"), w);
    Check6->setObjectName(S("Check6"));
    g->addWidget(Check6, 0, 2);
    auto* locate = label("定位票据", 0, 4);
    locate->setStyleSheet(S("color: red;"));
    Text10 = namedLineEdit(w, S("Text10"));
    g->addWidget(Text10, 0, 5);
    bookLabel = label("票据簿", 1, 0);
    bookLabel->setObjectName(S("Label1(18)"));
    Combo5 = namedComboBox(w, S("Combo5"));
    g->addWidget(Combo5, 1, 1);
    sheetLabel = label("票据", 1, 2);
    sheetLabel->setObjectName(S("Label1(19)"));
    Combo8 = namedComboBox(w, S("Combo8"));
    Combo8->setMinimumWidth(140);
    g->addWidget(Combo8, 1, 3);
    const char* buyer[] = {"付款人", "税   号", "地   址", "账   号"};
    // Five boxes are made although four take buyer details: Text5[4] is the remark box, placed in
    // row 5 below the grid.
    for (int i = 0; i < 5; ++i) Text5[i] = namedLineEdit(w, S("Text5(%1)").arg(i));
    for (int i = 0; i < 4; ++i) {
        // Two fields to a row, starting at row 2. For i = 3, 3 / 2 gives row 3 and 3 % 2 * 3 gives
        // column 3 for the label; the box then starts at column 4 and spans two columns.
        label(buyer[i], 2 + i / 2, (i % 2) * 3);
        g->addWidget(Text5[i], 2 + i / 2, (i % 2) * 3 + 1, 1, i % 2 ? 2 : 2);
    }
    MSFlexGrid2 = new Grid(w);
    MSFlexGrid2->setObjectName(S("MSFlexGrid2"));
    MSFlexGrid2->setCols(bulkview::kLineCols);
    MSFlexGrid2->setRows(1);
    MSFlexGrid2->setFixedRows(1);
    MSFlexGrid2->setFixedCols(0);
    // Headings and widths each hold 14 entries in LineCol order, so a column added to the enum
    // needs an entry in both. The four zero widths hide columns 10 to 13, item code to goods name.
    const char* headings[] = {"项  目", "摘  要", "单位", "数量", "单价", "金额", "税率", "税额", "", "对应科目", "", "", "", ""};
    const int widths[] = {1600, 1800, 600, 600, 1100, 1100, 700, 900, 30, 1100, 0, 0, 0, 0};
    for (int c = 0; c < bulkview::kLineCols; ++c) {
        MSFlexGrid2->setTextMatrix(0, c, S(headings[c]));
        MSFlexGrid2->setFixedAlignment(c, Grid::AlignCenter);
        MSFlexGrid2->setColWidth(c, widths[c]);
        // The unit is centred, quantity to tax (columns 3 to 7) are right-aligned as figures, and
        // the others are left-aligned. The amount, column 5, goes right; the summary, column 1,
        // goes left.
        MSFlexGrid2->setColAlignment(c, c == bulkview::kLineUnit                                   ? Grid::AlignCenter
                                        : (c >= bulkview::kLineQuantity && c <= bulkview::kLineTax) ? Grid::AlignRight
                                                                                                    : Grid::AlignLeft);
    }
    // Column 8 is kLineMark, a strip 30 wide. The number is written out, so it has to be changed
    // along with the enum. Just the heading cell is coloured here; rows added later need their own
    // colour.
    MSFlexGrid2->setCellBackColor(0, 8, kRed);
    MSFlexGrid2->setMinimumSize(720, 90);
    g->addWidget(MSFlexGrid2, 4, 0, 1, 6);
    // An editing box laid over the cells: as a child of the viewport it is positioned in the
    // coordinates of the cell area, and it stays hidden until needed.
    Text4 = namedLineEdit(MSFlexGrid2->viewport(), S("Text4"));
    Text4->hide();
    label("备注", 5, 0);
    g->addWidget(Text5[4], 5, 1, 1, 5);
    const char* totals[] = {"合计", "合计收入", "合计税额"};
    auto* totalRow = new QHBoxLayout;
    // Counts from 1 because Text1[0] is set apart below; the caption is therefore taken from i -
    // 1.
    for (int i = 1; i <= 3; ++i) {
        totalRow->addWidget(namedLabel(w, S(totals[i - 1])));
        Text1[i] = namedLineEdit(w, S("Text1(%1)").arg(i));
        Text1[i]->setAlignment(Qt::AlignRight);
        Text1[i]->setReadOnly(true);
        Text1[i]->setText(S("0.00"));
        totalRow->addWidget(Text1[i]);
    }
    Text1[0] = namedLineEdit(w, S("Text1(0)"));
    // Text1[0] is in no layout and stays hidden, so it takes no room on the form.
    Text1[0]->hide();
    g->addLayout(totalRow, 6, 0, 1, 6);
    label("收款日期", 7, 0);
    DTPicker1 = new DateBox(w, S("DTPicker1"));
    DTPicker1->setAlwaysDated(true);
    g->addWidget(DTPicker1, 7, 1);
    label("收款方式", 7, 2);
    Combo1 = namedComboBox(w, S("Combo1"));
    g->addWidget(Combo1, 7, 3);
    label("开票日期", 7, 4);
    DTPicker2 = new DateBox(w, S("DTPicker2"));
    DTPicker2->setAlwaysDated(true);
    g->addWidget(DTPicker2, 7, 5);
    label("开票人", 8, 0);
    Combo6 = namedComboBox(w, S("Combo6"));
    g->addWidget(Combo6, 8, 1);
    label("收款人", 8, 2);
    Combo7 = namedComboBox(w, S("Combo7"));
    g->addWidget(Combo7, 8, 3);
    auto* buttons = new QHBoxLayout;
    Command1 = namedButton(w, S("收款确定"), S("Command1"));
    Command3 = namedButton(w, S("退出"), S("Command3"));
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);
    g->addLayout(buttons, 8, 4, 1, 2);

    connect(Combo2, qOverload<int>(&QComboBox::activated), this, [this] { Combo2_Click(); });
    connect(Check6, &QCheckBox::clicked, this, [this] { Check6_Click(); });
    connect(Combo5, qOverload<int>(&QComboBox::activated), this, [this] { Combo5_Click(); });
    connect(Text10, &QLineEdit::returnPressed, this, [this] { Text10_Enter(); });
    // Selecting the text on focus lets the next entry replace the previous one without deleting it
    // first.
    selectAllOnFocus({Text10});
    connect(MSFlexGrid2, &Grid::cellClickedAt, this, [this](int row, int col) { MSFlexGrid2_Click(row, col); });
    connect(Text4, &QLineEdit::returnPressed, this, [this] { Text4_Enter(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Text1[1], &QLineEdit::editingFinished, this, [this] { Text1_LostFocus(); });
    // Goes straight to the panel without a handler of the screen: closing hides the form, and
    // nothing here resets what was entered.
    connect(Command3, &QPushButton::clicked, Picture4, &OverlayPanel::close);
    return w;
}

void frm大业主收款处理::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Runs after the base class has handled the event, so the overlays follow the frame's new
    // place.
    placePanels();
}

// Condition and receipt panels over the list, the mismatch panel centred on the receipt panel.
void frm大业主收款处理::placePanels()
{
    const QRect list = Picture2->geometry();
    // Sizes are settled before any position is worked out, as all three positions below depend on
    // the panels' widths and heights.
    for (OverlayPanel* p : std::initializer_list<OverlayPanel*>{Picture3, Picture4, Picture5})
        if (p->size().isEmpty() || p->size() == QSize(640, 480)) p->adjustSize();
    // The horizontal offset is 1 / 2.5 of the spare width, the vertical one a third of the spare
    // height. A list 600 high with a panel 300 high leaves 300, so the panel starts 100 below the
    // list's top. A panel wider than the list makes the offset negative: (600 - 700) / 2.5 = -40.
    const QPoint receipt(list.left() + int((list.width() - Picture4->width()) / 2.5),
                         list.top() + (list.height() - Picture4->height()) / 3);
    Picture4->move(receipt);
    Picture3->move(receipt);
    // Centred by half the difference in size: on a receipt panel 700 wide, a mismatch panel 400
    // wide starts 150 to the right of its left edge.
    Picture5->move(receipt.x() + (Picture4->width() - Picture5->width()) / 2, receipt.y() + (Picture4->height() - Picture5->height()) / 2);
    // Comes last, because the moves above take no account of the screen's edges.
    for (OverlayPanel* p : std::initializer_list<OverlayPanel*>{Picture3, Picture4, Picture5}) p->keepInside();
}
