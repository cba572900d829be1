/*
 * Builds every widget of the deposit screen in code and ties the controls to their handlers.
 * buildControls drives it: a tree column on the left, then a right column filled from top to
 * bottom by one builder for each block, then the status bar, and the signal connections last. The
 * builders share nothing but the member pointers they set, which the click handlers use later. The
 * deposit, status and refund frames take turns in one place of the right column, with visibility
 * deciding which is seen, so a handler that shows one has to hide the others.
 */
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

#include "collection/depositgrid.h"
#include "common/controls.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"

using namespace deposits;

namespace {


using depositview::narrow;
using depositview::newGrid;

// The columns of the lists the receipt lines come from (open deposits, convertible receivables).
QList<std::pair<QString, int>> sourceColumns()
{
    // The order has to follow SourceCol, because a column is addressed by its position: 序 is
    // kSrcSeq (0) and 备注 is kSrcRemark (7). leftJustified pads a caption with spaces to the given
    // number of characters, so 项目 becomes 17 characters long; code that compares captions has to
    // trim them first.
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
    // The caption is handed back so that a caller can create, place and keep it in one expression,
    // as the collection strip does for m_captions.
    row->addWidget(caption);
    row->addWidget(w);
    return caption;
}

} // namespace

// Frame captions are bold; a style sheet's font stays with the frame itself.
QGroupBox* frm押金处理::frame(const QString& name, const QString& title)
{
    // The style sheet selects by object name, so it takes effect only because setObjectName gets
    // the same name. Two frames with one name would share the rule.
    auto* g = new QGroupBox(title, this);
    g->setObjectName(name);
    g->setStyleSheet(QStringLiteral("QGroupBox#%1 { font-weight: bold; }").arg(name));
    return g;
}

void frm押金处理::plain(QWidget* w)
{
    // font() is the screen's own font. Setting it on the widget directly keeps the bold of a
    // surrounding frame from reaching it.
    w->setFont(font());
}

void frm押金处理::buildControls()
{
    // The body gets all spare height (stretch 1), while the status bar is added without stretch
    // and keeps its own height at the bottom.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 0);
    auto* body = new QHBoxLayout;
    root->addLayout(body, 1);

    buildTreeColumn(body);

    // Stretch 3 here against 1 for the tree column shares the width 3:1, until the tree column
    // meets its own limits of 220 and 330 pixels.
    auto* right = new QVBoxLayout;
    body->addLayout(right, 3);
    // The call order is the order on screen, since each builder appends its frame to `right`.
    buildContractHeader(right);
    buildDepositList(right);
    buildStatusList(right);
    buildRefundList(right);
    buildReceiptLines(right);
    buildCollectionStrip(right);

    buildStatusBar(root);
    // This has to stay last: connect needs the objects themselves, and the member pointers are set
    // only by the builders above.
    connectControls();
}

// Left: office, tree, search bar.
void frm押金处理::buildTreeColumn(QHBoxLayout* body)
{
    auto* left = new QVBoxLayout;
    auto* officeRow = new QHBoxLayout;
    auto* l6 = namedLabel(this, QStringLiteral("管理项目"), QStringLiteral("Label6_0"));
    m_office = namedComboBox(this, QStringLiteral("Combo3"));
    officeRow->addWidget(l6);
    officeRow->addWidget(m_office, 1);
    left->addLayout(officeRow);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView4"));
    m_tree->setHeaderHidden(true);
    // Sizing the column to its contents, without stretching the last section, lets a long node
    // text run past the view and bring up a horizontal scroll bar instead of being cut off with an
    // ellipsis.
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tree->header()->setStretchLastSection(false);
    left->addWidget(m_tree, 1);
    auto* search = new QWidget(this);
    search->setObjectName(QStringLiteral("Picture4"));
    auto* sl = new QGridLayout(search);
    sl->setContentsMargins(0, 0, 0, 0);
    m_searchBy = namedComboBox(search, QStringLiteral("Combo9"));
    m_searchBy->addItem(QStringLiteral("按客户名称"));
    m_searchText = namedLineEdit(search, QStringLiteral("Text13"));
    m_search = namedButton(search, QStringLiteral("查询"), QStringLiteral("Command21"));
    sl->addWidget(namedLabel(search, QStringLiteral("定位")), 0, 0);
    sl->addWidget(m_searchBy, 0, 1, 1, 2);
    sl->addWidget(namedLabel(search, QStringLiteral("值")), 1, 0);
    sl->addWidget(m_searchText, 1, 1);
    sl->addWidget(m_search, 1, 2);
    left->addWidget(search);
    // The column is wrapped in a widget of its own so that its width can be bounded while the
    // window is resized.
    auto* leftBox = new QWidget(this);
    leftBox->setLayout(left);
    leftBox->setMinimumWidth(220);
    leftBox->setMaximumWidth(330);
    body->addWidget(leftBox, 1);
}

// Contract header.
void frm押金处理::buildContractHeader(QVBoxLayout* right)
{
    m_headerFrame = frame(QStringLiteral("Frame10"), QStringLiteral("合同信息"));
    auto* hl = new QGridLayout(m_headerFrame);
    hl->setContentsMargins(6, 4, 6, 4);
    hl->setVerticalSpacing(3);
    // Creates one read-only box and files it in m_header under the number its object name carries.
    // The numbers are not in screen order: 10, 11 and 12 come first, then 0 to 4. Code that fills
    // the header has to go by number, so box(0) is the leased area and box(10) the contract
    // number.
    auto box = [&](int index) {
        auto* e = namedLineEdit(m_headerFrame, QStringLiteral("Text2_%1").arg(index));
        e->setReadOnly(true);
        plain(e);
        m_header[index] = e;
        return e;
    };
    auto label = [&](const QString& t) {
        QLabel* l = namedLabel(m_headerFrame, t);
        plain(l);
        return l;
    };
    hl->addWidget(label(QStringLiteral("合同编号")), 0, 0);
    hl->addWidget(box(10), 0, 1);
    hl->addWidget(label(QStringLiteral("客户名称")), 0, 2);
    // The grid has six columns, three pairs of caption and box. Wide values span the columns left
    // over: the customer name takes columns 3 to 5, the address 1 to 3 and the former contract
    // number 1 to 5.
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
    right->addWidget(m_headerFrame);
}

// The middle: open deposits, or the status list, or the refund list.
void frm押金处理::buildDepositList(QVBoxLayout* right)
{
    m_openFrame = frame(QStringLiteral("Frame3"), QStringLiteral("押金列表"));
    auto* f3 = new QVBoxLayout(m_openFrame);
    f3->setContentsMargins(4, 2, 4, 4);
    // Both this list and MSFlexGrid5 take their headings from sourceColumns, so one set of
    // SourceCol positions is valid for either of them.
    m_openList = newGrid(m_openFrame, QStringLiteral("MSFlexGrid1"), sourceColumns(), 2);
    narrow(m_openList, {500, 450});
    plain(m_openList);
    f3->addWidget(m_openList, 1);
    m_showStatus = namedButton(m_openFrame, QStringLiteral("收款情况查询"), QStringLiteral("Command20"));
    plain(m_showStatus);
    auto* f3b = new QHBoxLayout;
    f3b->addStretch(1);
    f3b->addWidget(m_showStatus);
    f3->addLayout(f3b);
    // The deposit, status and refund frames are all added with stretch 1. A Qt layout gives hidden
    // widgets no room, so the visible one gets the whole middle. This frame is the only one of the
    // three not hidden while building, so it is what the screen opens with.
    right->addWidget(m_openFrame, 1);
}

void frm押金处理::buildStatusList(QVBoxLayout* right)
{
    m_statusFrame = new collection::DepositStatusPanel(this);
    // The panel runs its work through the screen's own guarded(), so its failures are handled the
    // same way as those of the screen.
    m_statusFrame->guarded = [this](const std::function<void()>& work) { return guarded(work); };
    // A changed sort order repeats the query of the 收款情况查询 button, so both ways of filling the
    // panel share one path.
    m_statusFrame->sortChanged = [this] { Command20_Click(); };
    // m_refundFrame is not created yet at this point, since buildRefundList runs later. That works
    // because the lambda captures `this` and reads the member only when the panel is closed. The
    // deposit list comes back only if the refund list is not showing, otherwise both would share
    // the middle.
    m_statusFrame->closed = [this] {
        if (!m_refundFrame->isVisible()) m_openFrame->show();
    };
    right->addWidget(m_statusFrame, 1);
    // The explicit hide() is needed: without it, showing the screen would show this child along
    // with it.
    m_statusFrame->hide();
}

void frm押金处理::buildRefundList(QVBoxLayout* right)
{
    m_refundFrame = frame(QStringLiteral("Frame1"), QStringLiteral("押金收退款情况列表"));
    auto* f1 = new QVBoxLayout(m_refundFrame);
    f1->setContentsMargins(4, 2, 4, 4);
    // The fourteen headings follow RefundCol position by position. The first column is headed 序
    // but is addressed as kRefTick, so the tick lives there, and 收 and 退 are the separate columns
    // 1 and 2.
    m_refundList = newGrid(m_refundFrame, QStringLiteral("MSFlexGrid4"),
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
    narrow(m_refundList, {450, 600, 600});
    f1->addWidget(m_refundList, 1);
    auto* f1b = new QHBoxLayout;
    auto* l3 = namedLabel(m_refundFrame, QStringLiteral("合计金额"), QStringLiteral("Label3"));
    m_refundTotal = namedLineEdit(m_refundFrame, QStringLiteral("Text3"));
    m_refundTotal->setReadOnly(true);
    m_refundTotal->setAlignment(Qt::AlignRight);
    m_refundTotal->setMaximumWidth(130);
    m_confirmRefund = namedButton(m_refundFrame, QStringLiteral("退款确定"), QStringLiteral("Command4"));
    m_convert = namedButton(m_refundFrame, QStringLiteral("押金转换"), QStringLiteral("Command5"));
    m_closeRefund = namedButton(m_refundFrame, QStringLiteral("关闭"), QStringLiteral("Command3"));
    f1b->addWidget(l3);
    f1b->addWidget(m_refundTotal);
    f1b->addStretch(1);
    f1b->addWidget(m_confirmRefund);
    f1b->addWidget(m_convert);
    f1b->addWidget(m_closeRefund);
    f1->addLayout(f1b);
    // The conversion panel is a child of the refund frame, so hiding the frame hides the panel
    // too, while the panel's own hidden state is kept for the next showing. When visible it splits
    // the height evenly with the refund list, as both have stretch 1.
    m_conversionPanel = new QWidget(m_refundFrame);
    m_conversionPanel->setObjectName(QStringLiteral("Picture1"));
    auto* p1 = new QVBoxLayout(m_conversionPanel);
    p1->setContentsMargins(0, 0, 0, 0);
    auto* p1t = new QHBoxLayout;
    auto* l2 = namedLabel(m_conversionPanel, QStringLiteral("请选择对应应收帐款"), QStringLiteral("Label2"));
    m_confirmConversion = namedButton(m_conversionPanel, QStringLiteral("转换确定"), QStringLiteral("Command7"));
    p1t->addWidget(l2);
    p1t->addStretch(1);
    p1t->addWidget(m_confirmConversion);
    p1->addLayout(p1t);
    m_convertibleList = newGrid(m_conversionPanel, QStringLiteral("MSFlexGrid5"), sourceColumns(), 2);
    narrow(m_convertibleList, {500, 450});
    p1->addWidget(m_convertibleList, 1);
    f1->addWidget(m_conversionPanel, 1);
    m_conversionPanel->hide();
    // findChildren searches recursively, so this also reaches the conversion panel and its list.
    // It has to run after the last child is created; a widget added below this loop would miss the
    // plain font.
    for (QWidget* w : m_refundFrame->findChildren<QWidget*>()) plain(w);
    right->addWidget(m_refundFrame, 1);
    m_refundFrame->hide();
}

// Receipt lines.
void frm押金处理::buildReceiptLines(QVBoxLayout* right)
{
    m_receiptFrame = frame(QStringLiteral("Frame5"), QStringLiteral("票据"));
    auto* f5 = new QVBoxLayout(m_receiptFrame);
    f5->setContentsMargins(4, 2, 4, 4);
    // The nine columns follow LineCol. Columns 6 (kLineSpare) and 8 (kLineItemCode) have no
    // heading and are set to width 0 below: the cashier does not see them, but their cells can
    // still be written and read. Inserting a column means moving those two numbers as well.
    m_lineList = newGrid(m_receiptFrame, QStringLiteral("MSFlexGrid2"),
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
    m_lineList->setColWidth(0, 2200);
    m_lineList->setColWidth(1, 2600);
    m_lineList->setColWidth(6, 0);
    m_lineList->setColWidth(8, 0);
    m_lineList->setMinimumHeight(110);
    f5->addWidget(m_lineList, 1);
    auto* f5b = new QHBoxLayout;
    m_issuer = namedComboBox(m_receiptFrame, QStringLiteral("Combo6"));
    m_payee = namedComboBox(m_receiptFrame, QStringLiteral("Combo7"));
    // m_totals is indexed by the number in the object name: 1 is the receipt's total here, 0 the
    // total in the collection strip. Both start as 0.00, so they show an amount before anything is
    // ticked.
    m_totals[1] = namedLineEdit(m_receiptFrame, QStringLiteral("Text1_1"));
    m_totals[1]->setReadOnly(true);
    m_totals[1]->setAlignment(Qt::AlignRight);
    m_totals[1]->setText(QStringLiteral("0.00"));
    // These captions are not kept, so the result of addLabelled is dropped; only the collection
    // strip stores its captions.
    addLabelled(f5b, namedLabel(m_receiptFrame, QStringLiteral("开票人"), QStringLiteral("Label6_1")), m_issuer);
    addLabelled(f5b, namedLabel(m_receiptFrame, QStringLiteral("收款人"), QStringLiteral("Label6_2")), m_payee);
    f5b->addStretch(1);
    addLabelled(f5b, namedLabel(m_receiptFrame, QStringLiteral("票据合计金额"), QStringLiteral("Label1_4")), m_totals[1]);
    f5->addLayout(f5b);
    for (QWidget* w : m_receiptFrame->findChildren<QWidget*>()) plain(w);
    right->addWidget(m_receiptFrame);
    // Hidden until a handler shows it. It was added without stretch, so when it appears it takes
    // its height from the list in the middle.
    m_receiptFrame->hide();
}

// Collection.
void frm押金处理::buildCollectionStrip(QVBoxLayout* right)
{
    m_collectionFrame = frame(QStringLiteral("Frame4"), QStringLiteral("收费处理"));
    auto* f4 = new QVBoxLayout(m_collectionFrame);
    f4->setContentsMargins(6, 2, 6, 4);
    auto* r1 = new QHBoxLayout;
    m_totals[0] = namedLineEdit(m_collectionFrame, QStringLiteral("Text1_0"));
    m_totals[0]->setReadOnly(true);
    m_totals[0]->setAlignment(Qt::AlignRight);
    m_totals[0]->setText(QStringLiteral("0.00"));
    m_totals[0]->setMaximumWidth(140);
    m_collectedOn = new DateBox(m_collectionFrame, QStringLiteral("DTPicker1"));
    m_collectedOn->setObjectName(QStringLiteral("DTPicker1"));
    m_collectedOn->setAlwaysDated(true);
    m_method = namedComboBox(m_collectionFrame, QStringLiteral("Combo1"));
    // m_captions is indexed by the number in each label's name (2, 6, 3, 24, 18, 19), so its
    // entries have gaps. Code that walks it has to expect slots that are not filled here.
    m_captions[2] = addLabelled(r1, namedLabel(m_collectionFrame, QStringLiteral("合计金额"), QStringLiteral("Label1_2")), m_totals[0]);
    m_captions[6] = addLabelled(r1, namedLabel(m_collectionFrame, QStringLiteral("收款日期"), QStringLiteral("Label1_6")), m_collectedOn);
    m_captions[3] = addLabelled(r1, namedLabel(m_collectionFrame, QStringLiteral("收款方式"), QStringLiteral("Label1_3")), m_method);
    r1->addStretch(1);
    f4->addLayout(r1);
    auto* r2 = new QHBoxLayout;
    m_receiptKind = namedComboBox(m_collectionFrame, QStringLiteral("Combo2"));
    m_receiptKind->addItems(receiptKindTexts());
    m_noPrint = new QCheckBox(QStringLiteral("无需打印票据"), m_collectionFrame);
    m_noPrint->setObjectName(QStringLiteral("Check6"));
    m_book = namedComboBox(m_collectionFrame, QStringLiteral("Combo5"));
    m_book->setMinimumWidth(150);
    m_sheet = namedComboBox(m_collectionFrame, QStringLiteral("Combo8"));
    m_sheet->setMinimumWidth(110);
    m_captions[24] = addLabelled(r2, namedLabel(m_collectionFrame, QStringLiteral("票据类型"), QStringLiteral("Label1_24")), m_receiptKind);
    r2->addWidget(m_noPrint);
    m_captions[18] = addLabelled(r2, namedLabel(m_collectionFrame, QStringLiteral("票据簿"), QStringLiteral("Label1_18")), m_book);
    m_captions[19] = addLabelled(r2, namedLabel(m_collectionFrame, QStringLiteral("票据"), QStringLiteral("Label1_19")), m_sheet);
    r2->addStretch(1);
    f4->addLayout(r2);
    auto* r3 = new QHBoxLayout;
    m_collect = namedButton(m_collectionFrame, QStringLiteral("收款确定"), QStringLiteral("Command1"));
    m_receiptInfo = namedButton(m_collectionFrame, QStringLiteral("票据信息"), QStringLiteral("Command17"));
    m_print = namedButton(m_collectionFrame, QStringLiteral("票据打印"), QStringLiteral("Command16"));
    m_openRefund = namedButton(m_collectionFrame, QStringLiteral("退款处理"), QStringLiteral("Command2"));
    m_close = namedButton(m_collectionFrame, QStringLiteral("关闭"), QStringLiteral("Command18"));
    r3->addStretch(1);
    // The buttons appear in the order of this list, pushed to the right by the stretch before
    // them.
    for (QPushButton* b : {m_collect, m_receiptInfo, m_print, m_openRefund, m_close}) r3->addWidget(b);
    f4->addLayout(r3);
    for (QWidget* w : m_collectionFrame->findChildren<QWidget*>()) plain(w);
    right->addWidget(m_collectionFrame);
    // Printing and the choice of book and sheet start disabled, captions included, so the strip
    // opens without a receipt to print. Whoever enables the boxes should switch captions 18 and 19
    // with them.
    m_print->setEnabled(false);
    // The element type is spelled out because the list mixes QLabel and QComboBox pointers, from
    // which no common type can be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{m_captions[18], m_captions[19], m_book, m_sheet}) w->setEnabled(false);
}

void frm押金处理::buildStatusBar(QVBoxLayout* root)
{
    m_statusBar = newStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    const Session& s = Session::current();
    // Eight texts make eight panels, as captions and values in pairs. Indexes 1, 3 and 5 hold the
    // session's user, department and post as they are at this moment; a later change in the
    // session does not reach them by itself.
    m_panels = addStatusPanels(m_statusBar,
                               {QStringLiteral("操作员"), s.CurrentUserName, QStringLiteral("部门"), s.CurrentDeptName,
                                QStringLiteral("岗位"), s.CurrentPostName, QString(), QString()},
                               6);
    // The clock writes into the last panel, index 7, which is created empty above. Adding a panel
    // before it means changing this index.
    runStatusClock(m_panels.value(7), QStringLiteral("yyyy-MM-dd HH:mm"), 30000);
    root->addWidget(m_statusBar);
}

void frm押金处理::connectControls()
{
    // activated fires only when the user picks an entry, not when code fills the box or sets its
    // index. Loading the offices or the books therefore does not run the handlers; code that wants
    // their effect has to call them.
    connect(m_office, &QComboBox::activated, this, [this] { Combo3_Click(); });
    connect(m_search, &QPushButton::clicked, this, [this] { Command21_Click(); });
    // itemClicked also carries the column; the lambda leaves it out, which Qt allows for trailing
    // arguments.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { TreeView4_NodeClick(n); });
    // The three lists pass on only the row, so a click in any cell of a row counts the same.
    connect(m_openList, &Grid::cellClickedAt, this, [this](int row, int) { MSFlexGrid1_Click(row); });
    connect(m_convertibleList, &Grid::cellClickedAt, this, [this](int row, int) { MSFlexGrid5_Click(row); });
    connect(m_refundList, &Grid::cellClickedAt, this, [this](int row, int) { MSFlexGrid4_Click(row); });
    // clicked, unlike toggled, is not emitted by setChecked, so code can reset the box without
    // running the handler.
    connect(m_noPrint, &QCheckBox::clicked, this, [this] { Check6_Click(); });
    connect(m_book, &QComboBox::activated, this, [this] { Combo5_Click(); });
    connect(m_collect, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(m_print, &QPushButton::clicked, this, [this] { Command16_Click(); });
    connect(m_openRefund, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(m_closeRefund, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(m_confirmRefund, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(m_convert, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(m_confirmConversion, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(m_receiptInfo, &QPushButton::clicked, this, [this] { Command17_Click(); });
    connect(m_showStatus, &QPushButton::clicked, this, [this] { Command20_Click(); });
    connect(m_close, &QPushButton::clicked, this, [this] { closeScreen(this); });
}
