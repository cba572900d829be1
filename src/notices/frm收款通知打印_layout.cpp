/*
 * Builds every control of the notice printing screen and connects them to their handlers. buildUi
 * runs the builders in a fixed order, because each one fills member pointers that later steps
 * read, and wireUp comes last since it touches controls from all of them. The choice strip, the
 * middle row, the bottom bar and the status bar are stacked in one vertical layout, while the
 * detail list, the layout text and the progress bar are children of the screen placed outside it.
 * State flows back through lambdas that read the combo boxes and the grid when they are called,
 * not when they are made.
 */
#include "notices/frm收款通知打印.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/grid.h"
#include "common/settings.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "notices/frm收款通知打印_widgets.h"
#include "notices/noticepreview.h"

// The grid set up near the end comes from buildMiddle, so setupGrid cannot move above that call.
// The sections appear from top to bottom in the order in which the builders add them to root.
void frm收款通知打印::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->setSpacing(2);
    buildChoiceStrip(root);
    QWidget* left = buildMiddle(root);
    buildDetailPanes();
    buildBottomBar(root);
    // The panel creates its own grid and button; the screen only copies the pointers, so
    // MSFlexGrid2 and Command12 are valid no longer than Picture4 is.
    Picture4 = new MissingPeriodPanel(this);
    MSFlexGrid2 = Picture4->MSFlexGrid2;
    Command12 = Picture4->Command12;
    // The three lists run in parallel, one entry per column. Column positions are a contract with
    // other code: the payer callback reads column 2 here, or column 1 in parking mode, so moving a
    // column means changing that callback too. The sixth column has no heading and width 0.
    setupGrid(MSFlexGrid1, {S("序"), S("坐落"), S("客户姓名"), S("合计金额"), S("账单日期"), QString()}, {350, 700, 1500, 1000, 1000, 0},
              {1, 1, 1, 7, 1, 1});
    // The left column is not kept as a member, so it is passed on for the show and hide toggle.
    wireUp(left);
}

void frm收款通知打印::buildChoiceStrip(QVBoxLayout* root)
{
    // The strip of choices.
    auto* strip = new QHBoxLayout;
    strip->addWidget(namedLabel(this, S("通知单格式"), S("Label1_0")));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(S("Combo1"));
    Combo1->setMinimumWidth(160);
    strip->addWidget(Combo1);
    strip->addWidget(namedLabel(this, S("区域"), S("Label1_1")));
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(S("Combo2"));
    Combo2->setMinimumWidth(140);
    strip->addWidget(Combo2);
    // Index 0 is leases and index 1 is parking. The two buttons exclude each other only because
    // they share a parent; another radio button given the same parent would join the group.
    Option1[0] = new QRadioButton(S("租赁费用"), this);
    Option1[1] = new QRadioButton(S("停车费用"), this);
    for (int i = 0; i < 2; ++i) {
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        strip->addWidget(Option1[i]);
    }
    // setChecked does not emit clicked, so this start value runs no handler, whether or not the
    // buttons are connected yet.
    Option1[0]->setChecked(true);
    Command11 = namedButton(this, S("格式编辑"), S("Command11"));
    strip->addWidget(Command11);
    Label2 = namedLabel(this, QString(), S("Label2"));
    Label2->setStyleSheet(QStringLiteral("color: rgb(0,0,192)"));
    strip->addWidget(Label2, 1);
    // Shown over the status bar's first panel while notices are generated.
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(S("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    // The bar belongs to no layout, so nothing positions it automatically. Left visible, it would
    // appear over the screen as soon as the window is shown.
    ProgressBar1->hide();
    root->addLayout(strip);
}

QWidget* frm收款通知打印::buildMiddle(QVBoxLayout* root)
{
    // Left column (tabs and panes), right the preview.
    auto* middle = new QHBoxLayout;
    // The arrow strip stands beside the left column and not inside it, so the button that brings
    // the column back stays reachable while the column is hidden.
    Picture6 = new QWidget(this);
    Picture6->setObjectName(S("Picture6"));
    auto* p6 = new QVBoxLayout(Picture6);
    p6->setContentsMargins(0, 0, 0, 0);
    Command29 = namedButton(Picture6, S("◀"), S("Command29"));
    Command28 = namedButton(Picture6, S("▶"), S("Command28"));
    for (QPushButton* b : {Command29, Command28}) {
        b->setFixedWidth(22);
        p6->addWidget(b);
    }
    p6->addStretch();
    middle->addWidget(Picture6);

    auto* left = new QWidget(this);
    left->setObjectName(S("leftColumn"));
    // The column keeps this width whatever the window size; the preview, added with stretch 1,
    // takes the rest.
    left->setFixedWidth(340);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    TabStrip1 = new QTabBar(left);
    TabStrip1->setObjectName(S("TabStrip1"));
    TabStrip1->addTab(S("通知单"));
    TabStrip1->addTab(S("租赁合同选择"));
    leftLayout->addWidget(TabStrip1);
    // Three panes share two tabs: the second tab shows the lease or the parking pane by mode.
    // Panes are therefore switched by widget pointer, never by tab index.
    m_panes = new QStackedWidget(left);
    leftLayout->addWidget(m_panes, 1);

    // Notice pane.
    Picture3 = new QWidget;
    Picture3->setObjectName(S("Picture3"));
    auto* p3 = new QVBoxLayout(Picture3);
    auto* choose = new QHBoxLayout;
    Label3 = namedLabel(Picture3, S("楼域"), S("Label3"));
    Combo3 = new QComboBox(Picture3);
    Combo3->setObjectName(S("Combo3"));
    Label4 = namedLabel(Picture3, S("车库"), S("Label4"));
    Combo4 = new QComboBox(Picture3);
    Combo4->setObjectName(S("Combo4"));
    choose->addWidget(Label3);
    choose->addWidget(Combo3, 1);
    choose->addWidget(Label4);
    choose->addWidget(Combo4, 1);
    p3->addLayout(choose);
    MSFlexGrid1 = new Grid(Picture3);
    MSFlexGrid1->setObjectName(S("MSFlexGrid1"));
    p3->addWidget(MSFlexGrid1, 1);
    // The pane was created without a parent and passes to the stack here. As the first page added
    // it is also the one shown at the start, which agrees with tab 0.
    m_panes->addWidget(Picture3);

    // Lease selection pane.
    Picture1 = new QWidget;
    Picture1->setObjectName(S("Picture1"));
    auto* p1 = new QVBoxLayout(Picture1);
    TreeView1 = new QTreeWidget(Picture1);
    TreeView1->setObjectName(S("TreeView1"));
    TreeView1->setHeaderHidden(true);
    p1->addWidget(TreeView1, 1);
    auto* row1 = new QHBoxLayout;
    Command1 = namedButton(Picture1, S("选择全部客户"), S("Command1"));
    Check2 = new QCheckBox(S("本月应打印客户"), Picture1);
    Check2->setObjectName(S("Check2"));
    Check2->setChecked(true);
    row1->addWidget(Command1);
    row1->addWidget(Check2);
    p1->addLayout(row1);
    auto* frame1 = new QGroupBox(S("对应收费项目"), Picture1);
    frame1->setObjectName(S("Frame1"));
    auto* f1 = new QVBoxLayout(frame1);
    List1 = new QListWidget(frame1);
    List1->setObjectName(S("List1"));
    List1->setMaximumHeight(110);
    f1->addWidget(List1);
    p1->addWidget(frame1);
    m_panes->addWidget(Picture1);

    // Parking selection pane.
    Picture5 = new QWidget;
    Picture5->setObjectName(S("Picture5"));
    auto* p5 = new QVBoxLayout(Picture5);
    TreeView2 = new QTreeWidget(Picture5);
    TreeView2->setObjectName(S("TreeView2"));
    TreeView2->setHeaderHidden(true);
    p5->addWidget(TreeView2, 1);
    auto* row5 = new QHBoxLayout;
    Command5 = namedButton(Picture5, S("选择全部车主"), S("Command5"));
    Check1 = new QCheckBox(S("相同车主合并"), Picture5);
    Check1->setObjectName(S("Check1"));
    row5->addWidget(Command5);
    row5->addWidget(Check1);
    p5->addLayout(row5);
    auto* frame2 = new QGroupBox(S("对应收费项目"), Picture5);
    frame2->setObjectName(S("Frame2"));
    auto* f2 = new QVBoxLayout(frame2);
    List2 = new QListWidget(frame2);
    List2->setObjectName(S("List2"));
    List2->setMaximumHeight(110);
    f2->addWidget(List2);
    p5->addWidget(frame2);
    m_panes->addWidget(Picture5);
    middle->addWidget(left);

    // Preview: the page in its viewport with two scroll bars.
    const PreviewBox preview = makePreviewBox(this, this);
    // These are copies of the pointers in the returned struct, which itself goes away when this
    // method ends.
    PicBOX = preview.box;
    picPrint = preview.page;
    VScroll1 = preview.vBar;
    HScroll1 = preview.hBar;
    // Events of the page now reach this screen's eventFilter before the page handles them.
    picPrint->installEventFilter(this);
    middle->addWidget(PicBOX, 1);
    // Stretch 1 gives the middle row the spare height; the strip and the bars are added without
    // stretch.
    root->addLayout(middle, 1);
    return left;
}

void frm收款通知打印::buildDetailPanes()
{
    // Detail pane and layout text pane: opened by their own handlers.
    NoticeDetailList::Screen asks;
    // The callbacks capture the screen and are evaluated at each call, so the panel sees the
    // current choice without being told of changes. With no notice row selected the id is 0.
    asks.noticeId = [this] { return currentNoticeId(); };
    asks.typeName = [this] { return Combo1->currentIndex() >= 0 ? Combo1->currentText() : QString(); };
    // The type's item data is 1 for a type by display name, the same test that context() makes for
    // drawing.
    asks.byName = [this] { return Combo1->currentIndex() >= 0 && Combo1->currentData().toInt() == 1; };
    asks.lease = [this] { return !parkingMode(); };
    asks.payer = [this] {
        // Row 0 is the heading, so a payer exists only from row 1 on; otherwise the answer is an
        // empty string. With row 3 selected, a lease notice gives the cell at (3, 2) and a parking
        // notice the cell at (3, 1).
        const int row = MSFlexGrid1->Row();
        return MSFlexGrid1->Rows() > 1 && row >= 1 ? MSFlexGrid1->TextMatrix(row, parkingMode() ? 1 : 2) : QString();
    };
    // Over the preview and the bottom bar, as wide as the preview.
    asks.area = [this] {
        // mapTo turns the preview's corner into screen coordinates. A preview 500 high above a bar
        // 40 high gives an area 540 high. Picture2 is created later, by buildBottomBar, so this
        // callback must not run before that.
        const QPoint at = PicBOX->mapTo(this, QPoint(0, 0));
        return QRect(at.x(), at.y(), PicBOX->width(), PicBOX->height() + Picture2->height());
    };
    // asks is moved into the panel, so every callback has to be assigned above this line.
    PicMX = new NoticeDetailList(this, std::move(asks));
    Label5 = PicMX->Label5;
    Label6 = PicMX->Label6;
    Label7 = PicMX->Label7;
    MSFlexGrid3 = PicMX->MSFlexGrid3;
    Text1 = PicMX->Text1;
    PicmxAction = PicMX->PicmxAction;
    Text2 = PicMX->Text2;
    Command13 = PicMX->Command13;
    Command14 = PicMX->Command14;
    Command15 = PicMX->Command15;
    Command17 = PicMX->Command17;
    Command18 = PicMX->Command18;
    Command19 = PicMX->Command19;
    List3 = PicMX->List3;

    PicTxt = new NoticeLayoutText(this, m_second);
    Text4 = PicTxt->Text4;
    for (int i = 0; i < 2; ++i) Command8[i] = PicTxt->Command8[i];
}

void frm收款通知打印::buildBottomBar(QVBoxLayout* root)
{
    // The bottom bar.
    Picture2 = new QWidget(this);
    Picture2->setObjectName(S("Picture2"));
    auto* bar = new QHBoxLayout(Picture2);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->addWidget(namedLabel(Picture2, S("应收年月"), S("Label1_15")));
    Text5 = new QLineEdit(Picture2);
    Text5->setObjectName(S("Text5_0"));
    // Six characters hold a year and month without a separator, such as 202403. The limit
    // restricts the length only, not the characters typed.
    Text5->setMaxLength(6);
    Text5->setFixedWidth(70);
    bar->addWidget(Text5);
    Command4 = namedButton(Picture2, S("合同筛选"), S("Command4"));
    Command2 = namedButton(Picture2, S("通知单生成"), S("Command2"));
    Command16 = namedButton(Picture2, S("通知单删除"), S("Command16"));
    Command3 = namedButton(Picture2, S("打印"), S("Command3"));
    for (QPushButton* b : {Command4, Command2, Command16, Command3}) bar->addWidget(b);
    const char* pageNames[] = {"|◀", "◀", "▶", "▶|"};
    for (int i = 0; i < 4; ++i) {
        Command6[i] = new QPushButton(S(pageNames[i]), Picture2);
        Command6[i]->setObjectName(QStringLiteral("Command6_%1").arg(i));
        Command6[i]->setFixedWidth(34);
        bar->addWidget(Command6[i]);
        // The index is captured by value because the loop variable is gone when a click arrives.
        // The third button, for instance, calls Command6_Click(2).
        connect(Command6[i], &QPushButton::clicked, this, [this, i] { Command6_Click(i); });
    }
    Command7 = namedButton(Picture2, S("显示明细"), S("Command7"));
    Command10 = namedButton(Picture2, S("应收帐可能未生成的客户"), S("Command10"));
    bar->addWidget(Command7);
    bar->addWidget(Command10);
    bar->addStretch();
    Command9 = namedButton(Picture2, S("退出"), S("Command9"));
    bar->addWidget(Command9);
    root->addWidget(Picture2);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(S("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (int i = 0; i < 4; ++i) {
        m_panel[i] = new QLabel(StatusBar1);
        // Object names count from 1 while the array counts from 0: m_panel[0] is
        // StatusBar1_panel1.
        m_panel[i]->setObjectName(QStringLiteral("StatusBar1_panel%1").arg(i + 1));
        // The stretch factors are 2, 1, 1 and 1, so the first panel gets twice the share of the
        // others.
        StatusBar1->addWidget(m_panel[i], i == 0 ? 2 : 1);
    }
    root->addWidget(StatusBar1);
}

void frm收款通知打印::wireUp(QWidget* left)
{
    // Wiring.
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { Combo1_Click(); });
    connect(Combo2, qOverload<int>(&QComboBox::activated), this, [this] { Combo2_Click(); });
    connect(Combo3, qOverload<int>(&QComboBox::activated), this, [this] { Combo3_Click(); });
    connect(Combo4, qOverload<int>(&QComboBox::activated), this, [this] { Combo4_Click(); });
    // clicked also fires when the button already checked is clicked again, so Option1_Click can
    // run without a change of mode.
    for (QRadioButton* o : Option1) connect(o, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    // The mode is read only when the tab changes. Changing between leases and parking while the
    // second tab is open does not swap the pane through this connection.
    connect(TabStrip1, &QTabBar::currentChanged, this,
            [this](int i) { m_panes->setCurrentWidget(i == 0 ? Picture3 : (parkingMode() ? Picture5 : Picture1)); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command16, &QPushButton::clicked, this, [this] { Command16_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    // The chosen type's elements are read again when its layout text was written.
    PicTxt->written = [this](const QString& type) {
        // Text written for a type other than the chosen one is ignored, since m_elements must
        // belong to the type shown in Combo1.
        if (Combo1->currentIndex() >= 0 && Combo1->currentText() == type)
            m_elements = noticefile::readElements(AppSettings::dataFolder(), type);
    };
    connect(Command9, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this] { MSFlexGrid1_Click(); });
    // itemChanged reports changes made by code as well as by the user, so a tick that tickChildren
    // sets on a child arrives here again unless signals are blocked.
    for (QTreeWidget* tree : {TreeView1, TreeView2})
        connect(tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { tickChildren(item); });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const QString key = item->data(0, KeyRole).toString();
        // Only nodes whose key starts with H carry a location to show; a click on another node
        // empties the label.
        Label2->setText(key.startsWith(QLatin1Char('H')) ? S("座落：") + item->data(0, TagRole).toString() : QString());
    });
    // Both pointers are captured by value, because the lambda is copied into the two connections
    // and outlives this method. Exactly one arrow is offered at a time: Command29 while the column
    // is shown, Command28 while it is hidden.
    auto toggleLeft = [this, left](bool show) {
        left->setVisible(show);
        Command29->setVisible(show);
        Command29->setEnabled(show);
        Command28->setVisible(!show);
        Command28->setEnabled(!show);
    };
    connect(Command29, &QPushButton::clicked, this, [toggleLeft] { toggleLeft(false); });
    connect(Command28, &QPushButton::clicked, this, [toggleLeft] { toggleLeft(true); });
    // Both arrows were created visible, so this first call brings them into step with the open
    // column.
    toggleLeft(true);
    // The garage choice starts hidden, in line with the lease option checked at the start.
    Label4->hide();
    Combo4->hide();
    // The grid holds only its heading row at this point, so there is no notice to act on. Handlers
    // enable the buttons later; printNotices, for one, turns Command16 on when it shows a row.
    for (QPushButton* b : {Command2, Command3, Command16, Command7, Command10}) b->setEnabled(false);
    for (QPushButton* b : Command6) b->setEnabled(false);
}
