#include "contracts/frm合同信息.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "common/attachmenttile.h"
#include "common/blob.h"
#include "common/dateparse.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/prompter.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "contracts/contractdata.h"
#include "contracts/openers.h"
#include "contracts/route.h"
#include "contracts/routepanel.h"
#include "contracts/satellites.h"
#include "property/buildingrange.h"
#include "reference/reference_data.h"

using namespace contracts;

namespace {

const int kTwips = 15; // twips to a pixel

// A named box of the attachment area: a click selects it, a double click opens it.
// The tier list's cell editor: Enter or leaving the box writes the cell.
class CellEditor : public QLineEdit {
public:
    explicit CellEditor(QWidget* parent) : QLineEdit(parent) {}
    std::function<void(bool)> commit;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && commit) {
            commit(true);
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QLineEdit::focusOutEvent(e);
        if (isVisible() && commit) commit(false);
    }
};

QLabel* caption(QWidget* parent, const QString& text)
{
    return new QLabel(text, parent);
}

void setupGrid(Grid* g, const QStringList& heads, const QList<int>& widths, int hidden)
{
    g->setCols(int(heads.size()));
    g->setRows(1);
    g->setFixedRows(1);
    g->setFixedCols(0);
    for (int c = 0; c < heads.size(); ++c) {
        g->setTextMatrix(0, c, heads.at(c));
        g->setFixedAlignment(c, Grid::AlignCenter);
        g->setColWidth(c, c >= heads.size() - hidden ? 0 : widths.value(c, 1000));
    }
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// A file name on the two lines of a named box, shortened in the middle when longer.
// A refusal the user can mend stands as it is; any other failure gets the head,
// the error number and the description.
QString dbErrorText(const QString& head, const DbError& e)
{
    if (e.isRefusal()) return e.text();
    return head + QStringLiteral("\r\n错误代码：") + e.nativeCode() + QStringLiteral(" 错误描述：") + e.text();
}

} // namespace

std::function<QString(QWidget*)>& Frm合同信息::chooseAttachmentFile()
{
    static std::function<QString(QWidget*)> f = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("添加附件"), QString(), QStringLiteral("文件 (*)"));
    };
    return f;
}

std::function<void(const QString&)>& Frm合同信息::openAttachmentFile()
{
    return attachmentOpener();
}

Frm合同信息::Frm合同信息(QWidget* parent) : ListScreen(QStringLiteral("Frm合同信息"), QStringLiteral("合同信息"), parent)
{
    resize(17460 / kTwips, 11760 / kTwips);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 0);
    root->setSpacing(4);

    buildLeft();
    buildPage();
    auto* middle = new QHBoxLayout;
    middle->setSpacing(4);
    middle->addWidget(Picture5);
    middle->addWidget(Picture2, 1);
    root->addLayout(middle, 1);
    buildBar();
    root->addWidget(Picture1);
    StatusBar1 = makeOperatorStatusBar(this);
    root->addWidget(StatusBar1);

    buildUnitsPanel();
    buildTenantPanel();
    buildPaymentPanel();
    buildTierPanel();
    const RoutePanel route = makeRoutePanel(Picture3, 9825 / kTwips - 8);
    Picture10 = route.frame;
    MSFlexGrid1 = route.grid;
    Command27 = route.close;

    // The offices the user serves and the buildings of the operator's range.
    guarded([this] {
        Db& db = Db::shared();
        for (const reference::OfficeChoice& o : reference::userOffices(db, Session::current(), AppContext::current().HasSpecialReview))
            Combo1->addItem(o.text());
        Combo1->setCurrentIndex(-1);
        m_buildings = buildingrange::buildingIds(db, Session::current().CurrentUserNo);
    });
    QDir().mkpath(QDir(AppSettings::dataFolder()).filePath(QStringLiteral("Temp")));
    Option2[0]->setChecked(true);
    Command28->hide();
    合同界面清空();
    Picture3->setEnabled(false);
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Command30->setEnabled(false);
}

// ---------------------------------------------------------------- building

void Frm合同信息::buildLeft()
{
    Picture5 = new QFrame(this);
    Picture5->setObjectName(QStringLiteral("Picture5"));
    Picture5->setFixedWidth(300);
    auto* l = new QVBoxLayout(Picture5);
    l->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(caption(Picture5, QStringLiteral("商场")));
    Combo1 = namedComboBox(Picture5, QStringLiteral("Combo1"));
    top->addWidget(Combo1, 1);
    l->addLayout(top);
    TreeView1 = new QTreeWidget(Picture5);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(false);
    l->addWidget(TreeView1, 1);
    auto* frame2 = new QGroupBox(QStringLiteral("合同状态"), Picture5);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* g = new QGridLayout(frame2);
    g->setContentsMargins(6, 2, 6, 2);
    const char* captions[] = {"履行中", "已中止", "未提交", "审批中", "待签定", "待生效", "审批未通过", "全部"};
    for (int i = 0; i < 8; ++i) {
        Option2[i] = new QRadioButton(QString::fromUtf8(captions[i]), frame2);
        Option2[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        g->addWidget(Option2[i], i / 4, i % 4);
        connect(Option2[i], &QRadioButton::clicked, this, [this] { Combo1_Click(); });
    }
    l->addWidget(frame2);
    connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
    connect(TreeView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* it, int) { TreeView1_NodeClick(it->data(0, Qt::UserRole).toString()); });
}

void Frm合同信息::buildBar()
{
    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedHeight(450 / kTwips);
    auto* l = new QHBoxLayout(Picture1);
    l->setContentsMargins(0, 0, 0, 0);
    Command29 = namedButton(Picture1, QStringLiteral("◀"), QStringLiteral("Command29"));
    Command28 = namedButton(Picture1, QStringLiteral("▶"), QStringLiteral("Command28"));
    Command29->setToolTip(QStringLiteral("隐藏合同列表"));
    Command28->setToolTip(QStringLiteral("显示合同列表"));
    for (QPushButton* b : {Command29, Command28}) {
        b->setFixedWidth(28);
        l->addWidget(b);
    }
    l->addWidget(caption(Picture1, QStringLiteral("定位")));
    Combo6 = namedComboBox(Picture1, QStringLiteral("Combo6"));
    Combo6->addItems({QStringLiteral("按客户名称"), QStringLiteral("按单元名称")});
    Combo6->setCurrentIndex(-1);
    Combo6->setMinimumWidth(110);
    l->addWidget(Combo6);
    l->addWidget(caption(Picture1, QStringLiteral("值")));
    Text13 = namedLineEdit(Picture1, QStringLiteral("Text13"));
    Text13->setFixedWidth(150);
    l->addWidget(Text13);
    Command4 = namedButton(Picture1, QStringLiteral("查询"), QStringLiteral("Command4"));
    l->addWidget(Command4);
    l->addStretch(1);
    Command1 = namedButton(Picture1, QStringLiteral("新增"), QStringLiteral("Command1"));
    Command2 = namedButton(Picture1, QStringLiteral("确定"), QStringLiteral("Command2"));
    Command9 = namedButton(Picture1, QStringLiteral("提交"), QStringLiteral("Command9"));
    Command3 = namedButton(Picture1, QStringLiteral("删除"), QStringLiteral("Command3"));
    Command10 = namedButton(Picture1, QStringLiteral("作废"), QStringLiteral("Command10"));
    Command30 = namedButton(Picture1, QStringLiteral("合同文本生成"), QStringLiteral("Command30"));
    Command6 = namedButton(Picture1, QStringLiteral("退出"), QStringLiteral("Command6"));
    Command10->hide();
    for (QPushButton* b : {Command1, Command2, Command9, Command3, Command10, Command30, Command6}) l->addWidget(b);
    l->addSpacing(20);

    connect(Command29, &QPushButton::clicked, this, [this] { Command29_Click(); });
    connect(Command28, &QPushButton::clicked, this, [this] { Command28_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Combo6, &QComboBox::activated, this, [this](int) {
        if (!Text13->text().isEmpty()) {
            Text13->setFocus();
            Text13->selectAll();
        }
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // "新增" opens an empty page; while adding the same button reads "取消".
    connect(this, &ListScreen::modeChanged, Command1,
            [this](Mode m) { Command1->setText(m == Mode::Adding ? QStringLiteral("取消") : QStringLiteral("新增")); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command30, &QPushButton::clicked, this, [this] { Command30_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
}

void Frm合同信息::buildPage()
{
    Picture2 = new QFrame(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setFrameShape(QFrame::StyledPanel);
    Picture2->setAutoFillBackground(true);
    QPalette pal = Picture2->palette();
    pal.setColor(QPalette::Window, QColor(171, 171, 171));
    Picture2->setPalette(pal);
    auto* centre = new QHBoxLayout(Picture2);
    centre->setContentsMargins(2, 2, 2, 2);
    Picture3 = new QFrame(Picture2);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setFrameShape(QFrame::StyledPanel);
    Picture3->setAutoFillBackground(true);
    Picture3->setPalette(QApplication::palette());
    Picture3->setMaximumWidth(9825 / kTwips + 40);
    centre->addStretch(1);
    centre->addWidget(Picture3, 100);
    centre->addStretch(1);

    auto* page = new QVBoxLayout(Picture3);
    page->setContentsMargins(8, 6, 8, 6);
    page->setSpacing(4);
    // The lease dates are typed or chosen; signing, effect and termination dates are chosen.
    const QHash<int, QString> dateButtons{{6, QStringLiteral("Command13")},
                                          {7, QStringLiteral("Command14")},
                                          {11, QStringLiteral("Command15")},
                                          {14, QStringLiteral("Command26")},
                                          {12, QStringLiteral("Command12")}};
    for (int i = 0; i < 17; ++i) {
        if (i == 8 || i == 13) continue;
        if (dateButtons.contains(i)) {
            auto* d = new DateBox(Picture3, QStringLiteral("Text1_%1").arg(i), dateButtons.value(i));
            dateBoxes.insert(i, d);
            Text1[i] = d->edit();
        } else {
            Text1[i] = namedLineEdit(Picture3, QStringLiteral("Text1_%1").arg(i));
        }
    }
    Command13 = dateBoxes.value(6)->button();
    Command14 = dateBoxes.value(7)->button();
    Command15 = dateBoxes.value(11)->button();
    Command26 = dateBoxes.value(14)->button();
    Command12 = dateBoxes.value(12)->button();
    Text1_8 = new QPlainTextEdit(Picture3);
    Text1_8->setObjectName(QStringLiteral("Text1_8"));
    for (int i : {2, 3, 4}) Text1[i]->setReadOnly(true);
    for (int i : {11, 12, 14}) dateBoxes.value(i)->setPickOnly(true);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    int r = 0;
    g->addWidget(caption(Picture3, QStringLiteral("合同名称")), r, 0);
    g->addWidget(Text1[0], r, 1, 1, 3);
    g->addWidget(caption(Picture3, QStringLiteral("合同编号")), r, 4);
    g->addWidget(Text1[1], r, 5);
    Check1 = new QCheckBox(QStringLiteral("采用自动编号"), Picture3);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(true);
    g->addWidget(Check1, r, 6);
    ++r;
    g->addWidget(caption(Picture3, QStringLiteral("承租方")), r, 0);
    g->addWidget(Text1[2], r, 1, 1, 5);
    Command16 = namedButton(Picture3, QStringLiteral("选择商户"), QStringLiteral("Command16"));
    g->addWidget(Command16, r, 6);
    ++r;
    g->addWidget(caption(Picture3, QStringLiteral("承租商铺")), r, 0);
    g->addWidget(Text1[3], r, 1, 1, 5);
    Command5 = namedButton(Picture3, QStringLiteral("租赁商铺信息"), QStringLiteral("Command5"));
    g->addWidget(Command5, r, 6);
    ++r;
    g->addWidget(caption(Picture3, QStringLiteral("租赁面积")), r, 0);
    auto* areaRow = new QHBoxLayout;
    areaRow->addWidget(Text1[4]);
    areaRow->addWidget(caption(Picture3, QStringLiteral("平方米")));
    g->addLayout(areaRow, r, 1, 1, 3);
    g->addWidget(caption(Picture3, QStringLiteral("合同金额")), r, 4);
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(Text1[5]);
    amountRow->addWidget(caption(Picture3, QStringLiteral("元")));
    g->addLayout(amountRow, r, 5);
    ++r;
    g->addWidget(caption(Picture3, QStringLiteral("承租期 从")), r, 0);
    g->addWidget(dateBoxes.value(6), r, 1);
    g->addWidget(caption(Picture3, QStringLiteral("至")), r, 2, Qt::AlignCenter);
    g->addWidget(dateBoxes.value(7), r, 3);
    Label1_17 = caption(Picture3, QStringLiteral("共承租  天"));
    Label1_17->setObjectName(QStringLiteral("Label1_17"));
    g->addWidget(Label1_17, r, 4, 1, 2);
    ++r;
    auto* sat = new QHBoxLayout;
    Command7 = namedButton(Picture3, QStringLiteral("租赁费用设置"), QStringLiteral("Command7"));
    Command35 = namedButton(Picture3, QStringLiteral("基本租金设置"), QStringLiteral("Command35"));
    Command20 = namedButton(Picture3, QStringLiteral("支付方式设置"), QStringLiteral("Command20"));
    sat->addWidget(caption(Picture3, QStringLiteral("主要条款")));
    sat->addStretch(1);
    for (QPushButton* b : {Command7, Command35, Command20}) sat->addWidget(b);
    g->addLayout(sat, r, 0, 1, 7);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 2);
    g->setColumnStretch(5, 2);
    page->addLayout(g);
    Text1_8->setMinimumHeight(60);
    page->addWidget(Text1_8, 1);

    auto* signers = new QHBoxLayout;
    signers->addWidget(caption(Picture3, QStringLiteral("承租方签字人")));
    signers->addWidget(Text1[9], 1);
    signers->addWidget(caption(Picture3, QStringLiteral("本方经办人")));
    signers->addWidget(Text1[10], 1);
    Command17 = namedButton(Picture3, QStringLiteral("主要条款保存为模板"), QStringLiteral("Command17"));
    signers->addWidget(Command17);
    page->addLayout(signers);

    // Attachments: a viewport over a canvas of named boxes, scrolled by rows.
    Frame3 = new QGroupBox(QStringLiteral("合同资料"), Picture3);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* f3 = new QHBoxLayout(Frame3);
    f3->setContentsMargins(6, 2, 6, 4);
    Picture4 = new QFrame(Frame3);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    Picture4->setFrameShape(QFrame::Box);
    Picture4->setFixedHeight(825 / kTwips + 2);
    Picture4->setBackgroundRole(QPalette::Base);
    Picture4->setAutoFillBackground(true);
    Picture7 = new QFrame(Picture4);
    Picture7->setObjectName(QStringLiteral("Picture7"));
    Picture7->setStyleSheet(QStringLiteral("#Picture7 { background: rgb(197, 201, 250); }"));
    Picture7->setAttribute(Qt::WA_StyledBackground);
    Picture7->setGeometry(0, 0, 8415 / kTwips, 705 / kTwips);
    VScroll1 = new QScrollBar(Qt::Vertical, Picture4);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    f3->addWidget(Picture4, 1);
    auto* f3b = new QVBoxLayout;
    Command11 = namedButton(Frame3, QStringLiteral("添加"), QStringLiteral("Command11"));
    Command8 = namedButton(Frame3, QStringLiteral("删除"), QStringLiteral("Command8"));
    f3b->addWidget(Command11);
    f3b->addWidget(Command8);
    f3->addLayout(f3b);
    page->addWidget(Frame3);

    // The contract's state: signing, entry into force, termination.
    Frame1 = new QGroupBox(QStringLiteral("合同状态信息"), Picture3);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QGridLayout(Frame1);
    f1->setContentsMargins(6, 2, 6, 4);
    f1->setVerticalSpacing(4);
    auto dateCell = [&](int box) {
        DateBox* d = dateBoxes.value(box);
        d->setParent(Frame1);
        return d;
    };
    f1->addWidget(caption(Frame1, QStringLiteral("签订日期")), 0, 0);
    f1->addWidget(dateCell(11), 0, 1);
    f1->addWidget(caption(Frame1, QStringLiteral("生效日期")), 0, 2);
    f1->addWidget(dateCell(14), 0, 3);
    f1->addWidget(caption(Frame1, QStringLiteral("中止日期")), 0, 4);
    f1->addWidget(dateCell(12), 0, 5);
    f1->addWidget(caption(Frame1, QStringLiteral("正式合同编号")), 1, 0);
    Text1[16]->setParent(Frame1);
    f1->addWidget(Text1[16], 1, 1);
    f1->addWidget(caption(Frame1, QStringLiteral("中止原因")), 1, 2);
    Text1[15]->setParent(Frame1);
    f1->addWidget(Text1[15], 1, 3, 1, 3);
    Check2 = new QCheckBox(QStringLiteral("签定即生效"), Frame1);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setChecked(true);
    f1->addWidget(Check2, 2, 0, 1, 2);
    Command18 = namedButton(Frame1, QStringLiteral("合同签订"), QStringLiteral("Command18"));
    Command19 = namedButton(Frame1, QStringLiteral("合同中止"), QStringLiteral("Command19"));
    f1->addWidget(Command18, 2, 2);
    f1->addWidget(Command19, 2, 3);
    auto* st = new QHBoxLayout;
    st->addWidget(caption(Frame1, QStringLiteral("合同状态：")));
    Label1_18 = caption(Frame1, QString());
    Label1_18->setObjectName(QStringLiteral("Label1_18"));
    QFont bold = Label1_18->font();
    bold.setBold(true);
    Label1_18->setFont(bold);
    st->addWidget(Label1_18, 1);
    f1->addLayout(st, 2, 4, 1, 2);
    page->addWidget(Frame1);

    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Command16, &QPushButton::clicked, this, [this] { Command16_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command35, &QPushButton::clicked, this, [this] { Command35_Click(); });
    connect(Command20, &QPushButton::clicked, this, [this] { Command20_Click(); });
    connect(Command17, &QPushButton::clicked, this, [this] { Command17_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command18, &QPushButton::clicked, this, [this] { Command18_Click(); });
    connect(Command19, &QPushButton::clicked, this, [this] { Command19_Click(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int) { VScroll1_Change(); });
    for (int i : {6, 7}) connect(Text1[i], &QLineEdit::textChanged, this, [this, i] { Text1_Change(i); });
    for (QLineEdit* box : Text1)
        if (box) box->installEventFilter(this);
}

void Frm合同信息::buildUnitsPanel()
{
    Picture8 = new OverlayPanel(this, QStringLiteral("Picture8"), QStringLiteral("租赁商铺信息"));
    QVBoxLayout* body = Picture8->bodyLayout();
    Picture8->resize(600, 280);
    MSFlexGrid2 = new Grid(Picture8);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    setupGrid(MSFlexGrid2,
              {QStringLiteral("序"), QStringLiteral("商场楼域"), QStringLiteral("商铺编号"), QStringLiteral("面积"),
               QStringLiteral("商铺业态"), QStringLiteral("出租状态"), QString(), QString()},
              {500, 2400, 1200, 1000, 1200, 1100}, 2);
    MSFlexGrid2->setColAlignment(3, Grid::AlignRight);
    body->addWidget(MSFlexGrid2, 1);
    auto* b = new QHBoxLayout;
    Command21 = namedButton(Picture8, QStringLiteral("商铺选择"), QStringLiteral("Command21"));
    Command23 = namedButton(Picture8, QStringLiteral("删除商铺"), QStringLiteral("Command23"));
    Command22 = namedButton(Picture8, QStringLiteral("关闭"), QStringLiteral("Command22"));
    b->addWidget(Command21);
    b->addWidget(Command23);
    b->addStretch(1);
    b->addWidget(Command22);
    body->addLayout(b);
    Picture8->onClose = [this] { Command22_Click(); };
    connect(Command21, &QPushButton::clicked, this, [this] { Command21_Click(); });
    connect(Command22, &QPushButton::clicked, this, [this] { Command22_Click(); });
    connect(Command23, &QPushButton::clicked, this, [this] { Command23_Click(); });
    connect(MSFlexGrid2, &Grid::cellClickedAt, this, [this](int, int) { MSFlexGrid2_Click(); });
}

void Frm合同信息::buildTenantPanel()
{
    Picture9 = new OverlayPanel(this, QStringLiteral("Picture9"), QStringLiteral("选择商户"));
    QVBoxLayout* body = Picture9->bodyLayout();
    Picture9->resize(460, 340);
    auto* top = new QHBoxLayout;
    Option1[0] = new QRadioButton(QStringLiteral("按编号排序"), Picture9);
    Option1[1] = new QRadioButton(QStringLiteral("按名称排序"), Picture9);
    for (int i = 0; i < 2; ++i) {
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        top->addWidget(Option1[i]);
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { 商户列表(i); });
    }
    Option1[0]->setChecked(true);
    top->addStretch(1);
    body->addLayout(top);
    auto* search = new QHBoxLayout;
    search->addWidget(caption(Picture9, QStringLiteral("商户名称")));
    Text2 = namedLineEdit(Picture9, QStringLiteral("Text2"));
    search->addWidget(Text2, 1);
    body->addLayout(search);
    MSFlexGrid3 = new Grid(Picture9);
    MSFlexGrid3->setObjectName(QStringLiteral("MSFlexGrid3"));
    setupGrid(MSFlexGrid3,
              {QStringLiteral("序"), QStringLiteral("客户编号"), QStringLiteral("商户名称"), QStringLiteral("店招名称"), QString()},
              {500, 1400, 2600, 1500}, 1);
    body->addWidget(MSFlexGrid3, 1);
    auto* b = new QHBoxLayout;
    Command24 = namedButton(Picture9, QStringLiteral("确定"), QStringLiteral("Command24"));
    Command25 = namedButton(Picture9, QStringLiteral("关闭"), QStringLiteral("Command25"));
    b->addStretch(1);
    b->addWidget(Command24);
    b->addWidget(Command25);
    body->addLayout(b);
    connect(Command25, &QPushButton::clicked, Picture9, &OverlayPanel::close);
    connect(Command24, &QPushButton::clicked, this, [this] { Command24_Click(); });
    connect(MSFlexGrid3, &Grid::cellClickedAt, this, [this](int, int) { MSFlexGrid3_Click(); });
    connect(Text2, &QLineEdit::textEdited, this, [this] { Text2_Change(); });
}

void Frm合同信息::buildPaymentPanel()
{
    Picture12 = new OverlayPanel(this, QStringLiteral("Picture12"), QStringLiteral("合同支付方式"));
    QVBoxLayout* body = Picture12->bodyLayout();
    Picture12->resize(660, 360);
    auto* frame4 = new QGroupBox(QStringLiteral("支付方式设置"), Picture12);
    frame4->setObjectName(QStringLiteral("Frame4"));
    auto* g = new QGridLayout(frame4);
    Combo2 = namedComboBox(frame4, QStringLiteral("Combo2"));
    Text3 = namedLineEdit(frame4, QStringLiteral("Text3"));
    Text4 = namedLineEdit(frame4, QStringLiteral("Text4"));
    Text5 = namedLineEdit(frame4, QStringLiteral("Text5"));
    Text6 = namedLineEdit(frame4, QStringLiteral("Text6"));
    Check3 = new QCheckBox(QStringLiteral("含本月"), frame4);
    Check3->setObjectName(QStringLiteral("Check3"));
    g->addWidget(caption(frame4, QStringLiteral("收费项目")), 0, 0);
    g->addWidget(Combo2, 0, 1);
    g->addWidget(caption(frame4, QStringLiteral("支付月份数")), 0, 2);
    g->addWidget(Text5, 0, 3);
    g->addWidget(Check3, 0, 4);
    g->addWidget(caption(frame4, QStringLiteral("开始日期")), 1, 0);
    g->addWidget(Text3, 1, 1);
    g->addWidget(caption(frame4, QStringLiteral("结束日期")), 1, 2);
    g->addWidget(Text4, 1, 3);
    g->addWidget(caption(frame4, QStringLiteral("备 注")), 2, 0);
    g->addWidget(Text6, 2, 1, 1, 4);
    auto* b = new QHBoxLayout;
    Command31 = namedButton(frame4, QStringLiteral("新增"), QStringLiteral("Command31"));
    Command32 = namedButton(frame4, QStringLiteral("确定"), QStringLiteral("Command32"));
    Command33 = namedButton(frame4, QStringLiteral("删除"), QStringLiteral("Command33"));
    Command34 = namedButton(frame4, QStringLiteral("关闭"), QStringLiteral("Command34"));
    b->addStretch(1);
    for (QPushButton* x : {Command31, Command32, Command33, Command34}) b->addWidget(x);
    g->addLayout(b, 3, 0, 1, 5);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    body->addWidget(frame4);
    Grid4 = new Grid(Picture12);
    Grid4->setObjectName(QStringLiteral("Grid4"));
    setupGrid(Grid4,
              {QStringLiteral("序"), QStringLiteral("收费项目"), QStringLiteral("开始日期"), QStringLiteral("结束日期"),
               QStringLiteral("支付月份数"), QStringLiteral("含本月"), QStringLiteral("备注"), QStringLiteral("ID")},
              {500, 1800, 1300, 1300, 1200, 800, 1800}, 1);
    Grid4->setColAlignment(4, Grid::AlignRight);
    Grid4->setColAlignment(5, Grid::AlignCenter);
    body->addWidget(Grid4, 1);
    connect(Command34, &QPushButton::clicked, Picture12, &OverlayPanel::close);
    connect(Command31, &QPushButton::clicked, this, [this] { Command31_Click(); });
    connect(Command32, &QPushButton::clicked, this, [this] { Command32_Click(); });
    connect(Command33, &QPushButton::clicked, this, [this] { Command33_Click(); });
    connect(Grid4, &Grid::cellClickedAt, this, [this](int, int) { Grid4_Click(); });
    connect(Text5, &QLineEdit::textChanged, this, [this] { Text5_Change(); });
}

void Frm合同信息::buildTierPanel()
{
    // The tier panel spans the page; the screen places it.
    Picture13 = new OverlayPanel(this, QStringLiteral("Picture13"), QStringLiteral("商铺基本月租金设置"), QStringLiteral("Image2"));
    Picture13->titleLabel()->setObjectName(QStringLiteral("Label7"));
    Picture13->resize(12075 / kTwips, 330);
    Image2 = Picture13->closeMark();
    Picture13->onClose = [this] { Image2_Click(); };
    QVBoxLayout* l = Picture13->bodyLayout();
    MSFlexGrid4 = new Grid(Picture13);
    MSFlexGrid4->setObjectName(QStringLiteral("MSFlexGrid4"));
    setupGrid(MSFlexGrid4,
              {QStringLiteral("序"), QStringLiteral("租金档位"), QStringLiteral("开始执行日期"), QStringLiteral("结束执行日期"),
               QStringLiteral("月租金"), QStringLiteral("日租金"), QStringLiteral("备注"), QString()},
              {500, 1000, 1500, 1500, 1400, 1400, 2600}, 1);
    MSFlexGrid4->setSelectionBehavior(QAbstractItemView::SelectItems);
    MSFlexGrid4->setColAlignment(4, Grid::AlignRight);
    MSFlexGrid4->setColAlignment(5, Grid::AlignRight);
    l->addWidget(MSFlexGrid4, 1);
    auto* b = new QHBoxLayout;
    Command36 = namedButton(Picture13, QStringLiteral("新增"), QStringLiteral("Command36"));
    Command37 = namedButton(Picture13, QStringLiteral("保存"), QStringLiteral("Command37"));
    Command38 = namedButton(Picture13, QStringLiteral("删除"), QStringLiteral("Command38"));
    Command39 = namedButton(Picture13, QStringLiteral("关闭"), QStringLiteral("Command39"));
    for (QPushButton* x : {Command36, Command37, Command38}) b->addWidget(x);
    b->addStretch(1);
    b->addWidget(Command39);
    l->addLayout(b);
    auto* editor = new CellEditor(Picture13);
    editor->setObjectName(QStringLiteral("Text7"));
    editor->commit = [this](bool enter) { Text7_Commit(enter); };
    Text7 = editor;
    Text7->hide();
    Command40 = namedButton(Picture13, QStringLiteral("▼"), QStringLiteral("Command40"));
    Command40->setFixedWidth(20);
    Command40->hide();
    MonthView2 = new QCalendarWidget(Picture13);
    MonthView2->setObjectName(QStringLiteral("MonthView2"));
    MonthView2->setFixedSize(280, 190);
    MonthView2->hide();
    connect(Command39, &QPushButton::clicked, this, [this] { Image2_Click(); });
    connect(Command36, &QPushButton::clicked, this, [this] { Command36_Click(); });
    connect(Command37, &QPushButton::clicked, this, [this] { Command37_Click(); });
    connect(Command38, &QPushButton::clicked, this, [this] { Command38_Click(); });
    connect(Command40, &QPushButton::clicked, this, [this] { Command40_Click(); });
    connect(MonthView2, &QCalendarWidget::clicked, this, [this](const QDate& d) { MonthView2_DateClick(d); });
    connect(MSFlexGrid4, &Grid::cellClickedAt, this, [this](int, int) { MSFlexGrid4_Click(); });
}

void Frm合同信息::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (VScroll1) layoutAttachmentViewport();
    if (Picture13 && Picture13->isVisible()) {
        const QRect area = Picture2->geometry();
        Picture13->setGeometry(area.x(), area.y() + (area.height() - Picture13->height()) / 2, area.width(), Picture13->height());
    }
}

void Frm合同信息::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The screen works maximised in the main window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !sub->isMaximized()) sub->showMaximized();
}

bool Frm合同信息::eventFilter(QObject* watched, QEvent* e)
{
    // Entering a contract box selects its whole text.
    if (e->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, [box] { box->selectAll(); });
    return QWidget::eventFilter(watched, e);
}

void Frm合同信息::placeBelow(OverlayPanel* panel, QWidget* button)
{
    // Right-aligned under the button, moved inside the screen as far as needed.
    const QPoint br = button->mapTo(this, QPoint(button->width(), button->height()));
    panel->openAt(QPoint(br.x() - panel->width(), br.y()));
}

// ---------------------------------------------------------------- state

QString Frm合同信息::officeCode() const
{
    return Combo1->currentIndex() < 0 ? QString() : Combo1->currentText().section(QLatin1Char(' '), 0, 0);
}

bool Frm合同信息::isNewMode() const
{
    return mode() == Mode::Adding;
}

qint64 Frm合同信息::contractId() const
{
    return m_contractId;
}

void Frm合同信息::setTenant(const QString& name, const QString& customerNo)
{
    Text1[2]->setText(name);
    m_tenantNo = customerNo;
}

QList<UnitRow> Frm合同信息::unitRows() const
{
    QList<UnitRow> out;
    for (int r = 1; r < MSFlexGrid2->Rows(); ++r) {
        UnitRow u;
        u.location = MSFlexGrid2->TextMatrix(r, 1);
        u.number = MSFlexGrid2->TextMatrix(r, 2);
        u.area = MSFlexGrid2->TextMatrix(r, 3);
        u.businessType = MSFlexGrid2->TextMatrix(r, 4);
        u.state = MSFlexGrid2->TextMatrix(r, 5);
        u.unitId = MSFlexGrid2->TextMatrix(r, 6).toLongLong();
        u.linkId = MSFlexGrid2->TextMatrix(r, 7).toLongLong();
        out << u;
    }
    return out;
}

void Frm合同信息::addUnitRow(const UnitRow& u)
{
    MSFlexGrid2->AddItem({QString::number(MSFlexGrid2->Rows()), u.location, u.number, u.area, u.businessType, u.state,
                          QString::number(u.unitId), u.linkId ? QString::number(u.linkId) : QString()});
}

void Frm合同信息::setPanelsBlocking(bool blocked)
{
    Picture1->setEnabled(!blocked);
    Picture2->setEnabled(!blocked);
    TreeView1->setEnabled(!blocked);
    Picture5->setEnabled(!blocked);
}

// ---------------------------------------------------------------- list and search

void Frm合同信息::Combo1_Click()
{
    if (Combo1->currentIndex() < 0) return;
    合同界面清空();
    if (m_buildings.isEmpty()) {
        Messages::show(QStringLiteral("尚未设置该操作人员对应的楼域范围，请先设置楼域范围！"), Messages::programName(), MsgIcon::None,
                       MsgButtons::Ok);
        return;
    }
    int filter = 0;
    for (int i = 0; i < 8; ++i)
        if (Option2[i]->isChecked()) filter = i;
    TreeView1->setUpdatesEnabled(false);
    const bool listed = guarded([&] {
        const QList<ListEntry> entries = list(Db::shared(), officeCode(), m_buildings, filter);
        TreeView1->clear();
        for (const ListEntry& e : entries) {
            auto* it = new QTreeWidgetItem(TreeView1, {e.text()});
            it->setData(0, Qt::UserRole, QStringLiteral("H") + e.number);
            it->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
            if (e.terminated) it->setForeground(0, QColor(255, 0, 0));
        }
    });
    TreeView1->setUpdatesEnabled(true);
    if (!listed) return;
    Picture2->setEnabled(true);
    Command1->setEnabled(true);
    setMode(Mode::Browse);
    Picture3->setEnabled(false);
}

void Frm合同信息::selectTreeEntry(const QString& number)
{
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = TreeView1->topLevelItem(i);
        if (it->data(0, Qt::UserRole).toString() == QStringLiteral("H") + number) {
            TreeView1->setCurrentItem(it);
            return;
        }
    }
}

void Frm合同信息::Command4_Click()
{
    if (Text13->text().isEmpty()) return;
    guarded([&] {
        QString key;
        if (Combo6->currentIndex() == 0) {
            key = Text13->text().trimmed();
        } else {
            key = contractWithUnit(Db::shared(), officeCode(), Text13->text());
            if (key.isEmpty()) return;
        }
        const int n = TreeView1->topLevelItemCount();
        for (int i = 0; i < n; ++i)
            if (TreeView1->topLevelItem(i)->text(0).contains(key)) TreeView1->topLevelItem(i)->setBackground(0, QColor(255, 229, 153));
        auto mark = [&](QTreeWidgetItem* it, bool on) {
            QFont f = it->font(0);
            f.setBold(on);
            it->setFont(0, f);
            if (on) {
                it->setBackground(0, QColor(217, 233, 253));
                TreeView1->setCurrentItem(it);
                TreeView1->scrollToItem(it);
            } else {
                it->setSelected(false);
                it->setForeground(0, QColor(0, 0, 0));
            }
        };
        int found = 0;
        for (int i = (Command4->text() == QStringLiteral("下一个") ? m_searchPos : 0); i < n && !found; ++i)
            if (TreeView1->topLevelItem(i)->text(0).contains(key)) found = i + 1;
        if (Command4->text() == QStringLiteral("查询")) {
            if (!found) {
                Messages::info(QStringLiteral("未能定位到您所查询的客户信息！"), Messages::programName());
                return;
            }
            mark(TreeView1->topLevelItem(found - 1), true);
            Command4->setText(QStringLiteral("下一个"));
            m_searchPos = found;
        } else {
            QTreeWidgetItem* old = m_searchPos >= 1 && m_searchPos <= n ? TreeView1->topLevelItem(m_searchPos - 1) : nullptr;
            if (!found) {
                for (int i = 0; i < n; ++i)
                    if (TreeView1->topLevelItem(i)->text(0).contains(key))
                        TreeView1->topLevelItem(i)->setBackground(0, QColor(255, 255, 255));
                if (old) mark(old, false);
                m_searchPos = 0;
                Command4->setText(QStringLiteral("查询"));
                Messages::info(QStringLiteral("查询结束！"), Messages::programName());
                return;
            }
            if (old) mark(old, false);
            mark(TreeView1->topLevelItem(found - 1), true);
            m_searchPos = found;
        }
        TreeView1_NodeClick(TreeView1->topLevelItem(found - 1)->data(0, Qt::UserRole).toString());
    });
}

void Frm合同信息::Command28_Click()
{
    Picture5->show();
    Command28->hide();
    Command29->show();
}

void Frm合同信息::Command29_Click()
{
    Picture5->hide();
    Command29->hide();
    Command28->show();
}

// ---------------------------------------------------------------- loading

void Frm合同信息::合同界面清空()
{
    for (QLineEdit* t : Text1)
        if (t) t->clear();
    Text1_8->clear();
    for (QLineEdit* t : {Text2, Text3, Text4, Text5, Text6, Text7}) t->clear();
    m_contractId = 0;
    m_tenantNo.clear();
    Label1_17->setText(QStringLiteral("共承租  天"));
    Label1_18->clear();
    for (QWidget* w : {static_cast<QWidget*>(Picture8), static_cast<QWidget*>(Picture9), static_cast<QWidget*>(Picture12)}) w->hide();
    MSFlexGrid2->clearBody();
    for (QPushButton* b : {Command3, Command5, Command7, Command35, Command20, Command8, Command9, Command10, Command11, Command16,
                           Command18, Command19, Command17})
        b->setEnabled(false);
    for (QToolButton* b : {Command12, Command15, Command26}) b->hide();
    Command21->show();
    Command23->show();
    Command23->setEnabled(false);
    Command9->setText(QStringLiteral("提交"));
    Command18->setText(QStringLiteral("合同签订"));
    // The attachments of the contract shown before go with it.
    清空附件();
    m_fileIds.clear();
    m_filePaths.clear();
    m_selectedAttachment = 0;
    m_selectedIndex = -1;
}

void Frm合同信息::TreeView1_NodeClick(const QString& key)
{
    Picture3->setEnabled(true);
    合同界面清空();
    if (!key.startsWith(QLatin1Char('H'))) return;
    guarded([&] {
        const std::optional<ContractHeader> c = loadByNumber(Db::shared(), key.mid(1));
        if (!c) return;
        showContract(*c);
        附件列表(c->id);
        租赁商铺列表(c->id);
    });
}

void Frm合同信息::showContract(const ContractHeader& c)
{
    Text1[0]->setText(c.name);
    Text1[1]->setText(c.number);
    m_contractId = c.id;
    Text1[1]->setReadOnly(true);
    setTenant(c.tenantName, c.tenantNo);
    Text1[3]->setText(c.location);
    Text1[4]->setText(c.area.value_or(Decimal()).toString(2));
    Text1[5]->setText(c.amount.value_or(Decimal()).toString(2));
    Text1[6]->setText(userDateText(c.start));
    Text1[7]->setText(userDateText(c.end));
    Text1_8->setPlainText(c.terms);
    Text1[9]->setText(c.tenantSigner);
    Text1[10]->setText(c.ownSigner);
    Text1[11]->setText(userDateText(c.signedOn));
    Text1[12]->setText(userDateText(c.terminatedOn));
    Text1[14]->setText(userDateText(c.effectiveOn));
    Text1[15]->setText(c.reason);
    Text1[16]->setText(c.archiveNo);
    Label1_18->setText(stateCaption(c, QDate::currentDate()));
    Command30->setEnabled(true);
    applyCommands(c);
}

void Frm合同信息::applyCommands(const ContractHeader& c)
{
    const Commands k = commandsFor(c);
    setMode(k.save ? Mode::Editing : Mode::Browse);
    Command2->setEnabled(k.save);
    Command9->setEnabled(k.submitOrRoute);
    Command9->setText(k.submitCaption);
    Command3->setEnabled(k.remove);
    Command10->setEnabled(k.voidIt);
    Command18->setText(k.signCaption);
    Command18->setEnabled(k.sign);
    Command19->setEnabled(k.terminate);
    Command11->setEnabled(k.attachments);
    Command8->setEnabled(k.attachments);
    Command16->setEnabled(k.chooseTenant);
    Command21->setVisible(k.unitPicking);
    Command23->setVisible(k.unitPicking);
    Command13->setVisible(k.save);
    Command14->setVisible(k.save);
    Command15->setVisible(k.datePicker == 11);
    Command26->setVisible(k.datePicker == 14);
    Command12->setVisible(k.datePicker == 12);
    for (QPushButton* b : {Command7, Command35, Command20, Command5}) b->setEnabled(true);
    Command17->setEnabled(true);
    // Boxes of a contract that may no longer change are read-only.
    for (int i : {0, 5, 6, 7, 9, 10}) Text1[i]->setReadOnly(!k.save);
    Text1_8->setReadOnly(!k.save);
    Text1[15]->setReadOnly(!k.terminate);
    Text1[16]->setReadOnly(!k.sign);
}

void Frm合同信息::租赁商铺列表(qint64 id)
{
    MSFlexGrid2->setRedraw(false);
    MSFlexGrid2->clearBody();
    for (const UnitRow& u : currentUnits(Db::shared(), id, QDate::currentDate())) addUnitRow(u);
    MSFlexGrid2->setRedraw(true);
}

void Frm合同信息::Text1_Change(int index)
{
    if (index != 6 && index != 7) return;
    const QDate s = parseUserDate(Text1[6]->text()), e = parseUserDate(Text1[7]->text());
    if (s.isValid() && e.isValid()) Label1_17->setText(leaseDaysCaption(s, e));
}

// ---------------------------------------------------------------- record

void Frm合同信息::Command1_Click()
{
    if (isNewMode()) {
        setMode(Mode::Browse);
        合同界面清空();
        Picture3->setEnabled(false);
        Command2->setEnabled(false);
        return;
    }
    setMode(Mode::Adding);
    合同界面清空();
    Picture3->setEnabled(true);
    Check1_Click();
    for (int i : {0, 5, 6, 7, 9, 10}) Text1[i]->setReadOnly(false);
    Text1_8->setReadOnly(false);
    Command13->show();
    Command14->show();
    Text1[0]->setFocus();
    Command2->setEnabled(true);
    Command5->setEnabled(true);
    Command16->setEnabled(true);
    Command17->setEnabled(true);
    Text1_8->setPlainText(readTermsTemplate());
}

void Frm合同信息::Check1_Click()
{
    if (!isNewMode()) return;
    if (Check1->isChecked()) {
        Text1[1]->setText(automaticNumberPlaceholder());
        Text1[1]->setReadOnly(true);
    } else {
        Text1[1]->setText(typedNumberPlaceholder());
        Text1[1]->setReadOnly(false);
    }
}

void Frm合同信息::Command2_Click()
{
    const bool isNew = isNewMode();
    if (!isNew && contractId() == 0) return;
    ContractForm f;
    f.isNew = isNew;
    f.automaticNumber = Check1->isChecked();
    f.name = Text1[0]->text();
    f.number = Text1[1]->text();
    f.tenantName = Text1[2]->text();
    f.tenantNo = m_tenantNo;
    f.location = Text1[3]->text();
    f.area = Text1[4]->text();
    f.amount = Text1[5]->text();
    f.start = Text1[6]->text();
    f.end = Text1[7]->text();
    f.terms = Text1_8->toPlainText();
    f.tenantSigner = Text1[9]->text();
    f.ownSigner = Text1[10]->text();
    f.office = officeCode();
    f.unitRows = MSFlexGrid2->Rows() - 1;
    const FormCheck check = checkForm(f);
    auto focus = [this](const QString& name) {
        if (name.isEmpty()) return;
        if (QWidget* w = findChild<QWidget*>(name)) w->setFocus();
    };
    if (!check.ok) {
        if (!check.message.isEmpty()) Messages::tell(check.message);
        focus(check.focus);
        return;
    }
    SaveInput in;
    in.header = check.header;
    in.header.id = isNew ? 0 : contractId();
    in.automaticNumber = isNew && Check1->isChecked();
    in.units = unitRows();
    SaveOutcome out;
    if (!guarded([&] { out = save(Db::shared(), in, Session::current(), QDateTime::currentDateTime()); },
                 [](const DbError& e) { Messages::tell(dbErrorText(QStringLiteral("合同保存出错！"), e)); }))
        return;
    if (!out.ok) {
        if (out.message.endsWith(QStringLiteral("编号的合同已经存在，请输入其他的合同编号")))
            Messages::show(out.message, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        else
            Messages::tell(out.message);
        focus(out.focus);
        return;
    }
    m_contractId = out.id;
    MSFlexGrid2->clearBody();
    for (const UnitRow& u : out.units) addUnitRow(u);
    for (QPushButton* b : {Command8, Command11, Command7, Command35, Command20, Command5}) b->setEnabled(true);
    Command21->show();
    Command23->show();
    if (isNew) {
        auto* it = new QTreeWidgetItem({out.number + QLatin1Char(' ') + in.header.tenantName});
        it->setData(0, Qt::UserRole, QStringLiteral("H") + out.number);
        it->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
        TreeView1->insertTopLevelItem(0, it);
        TreeView1->setCurrentItem(it);
        TreeView1_NodeClick(QStringLiteral("H") + out.number);
    }
    // A saved contract stays on the page for changes.
    if (isNewMode()) setMode(Mode::Editing);
}

void Frm合同信息::Command3_Click()
{
    const qint64 id = contractId();
    if (id == 0) return;
    bool removed = false;
    const bool ran = guarded(
        [&] {
            Db& db = Db::shared();
            const std::optional<ContractHeader> c = loadById(db, id);
            if (!c) return;
            if (!isEditable(*c)) {
                Messages::tell(QStringLiteral("该合同已经提交审批或已经中止，不能删除！"));
                return;
            }
            if (Messages::show(QStringLiteral("确定要删除合同编号为 %1 的合同信息吗？").arg(c->number), Messages::appTitle(), MsgIcon::None,
                               MsgButtons::YesNo) == MsgAnswer::No)
                return;
            const Outcome o = remove(db, id, QDate::currentDate());
            if (!o.ok) {
                Messages::info(o.message, o.message.startsWith(QStringLiteral("已设置合同对应的收费标准")) ? QStringLiteral("提醒！")
                                                                                                           : Messages::systemTitle());
                return;
            }
            removed = true;
        },
        [](const DbError& e) { Messages::tell(dbErrorText(QStringLiteral("合同删除出错！"), e)); });
    if (!ran || !removed) return;
    Messages::tell(QStringLiteral("删除操作完成！"));
    Combo1_Click();
}

void Frm合同信息::Command6_Click()
{
    closeScreen(this);
}

void Frm合同信息::Command9_Click()
{
    const qint64 id = contractId();
    if (id <= 0) return;
    guarded([&] {
        if (Command9->text() != QStringLiteral("提交")) {
            const std::optional<ContractHeader> c = loadById(Db::shared(), id);
            if (!c) return;
            fillRouteGrid(MSFlexGrid1, this, routeSteps(Db::shared(), c->number), Session::current());
            showRoutePanel({Picture10, MSFlexGrid1, Command27}, Picture3);
            return;
        }
        // Without a route the user may approve the contract at once.
        SubmitOutcome o = submit(Db::shared(), id, QDate::currentDate(), false);
        if (o.result == SubmitOutcome::NoRoute) {
            if (!Messages::ask(noRouteQuestion())) return;
            o = submit(Db::shared(), id, QDate::currentDate(), true);
        }
        if (!o.ok) {
            Messages::tell(o.message);
            return;
        }
        // The contract again with the commands its new state allows.
        const std::optional<ContractHeader> c = loadById(Db::shared(), id);
        if (c) TreeView1_NodeClick(QStringLiteral("H") + c->number);
        Command9->setText(QStringLiteral("流转信息"));
    });
}

// ---------------------------------------------------------------- tenant

void Frm合同信息::Command16_Click()
{
    Option1[0]->setChecked(true);
    商户列表(0);
    placeBelow(Picture9, Command16);
    Text2->setFocus();
}

void Frm合同信息::商户列表(int byName)
{
    MSFlexGrid3->setRedraw(false);
    MSFlexGrid3->clearBody();
    guarded([&] {
        int n = 0;
        for (const Tenant& t : tenants(Db::shared(), officeCode(), byName != 0))
            MSFlexGrid3->AddItem({QString::number(++n), t.number, t.name, t.shortName, QString()});
    });
    MSFlexGrid3->setRedraw(true);
}

void Frm合同信息::MSFlexGrid3_Click()
{
    const int r = MSFlexGrid3->Row();
    if (MSFlexGrid3->Rows() <= 1 || r < 1) return;
    Text2->setText(MSFlexGrid3->TextMatrix(r, 2));
}

void Frm合同信息::Text2_Change()
{
    const QString typed = Text2->text();
    for (int r = 1; r < MSFlexGrid3->Rows(); ++r) {
        const QString name = MSFlexGrid3->TextMatrix(r, 2);
        if (!name.startsWith(typed)) continue;
        MSFlexGrid3->setRow(r);
        MSFlexGrid3->selectRow(r);
        if (!MSFlexGrid3->RowIsVisible(r) && r > 10) MSFlexGrid3->setTopRow(r - 10);
        Text2->setText(name);
        Text2->setSelection(int(typed.size()), int(name.size() - typed.size()));
        return;
    }
}

void Frm合同信息::Command24_Click()
{
    for (int r = 1; r < MSFlexGrid3->Rows(); ++r)
        if (MSFlexGrid3->TextMatrix(r, 2) == Text2->text()) {
            setTenant(Text2->text(), MSFlexGrid3->TextMatrix(r, 1));
            Picture9->hide();
            return;
        }
    Messages::tell(QStringLiteral("未找到您所选择的商户，请核对输入或选择的客户名称是否正确！"));
}

// ---------------------------------------------------------------- units

void Frm合同信息::Command5_Click()
{
    if (Text1[6]->text().isEmpty()) {
        Messages::tell(QStringLiteral("请输入承租期范围！"));
        return;
    }
    placeBelow(Picture8, Command5);
}

void Frm合同信息::Command21_Click()
{
    if (!isNewMode()) {
        std::optional<ContractHeader> c;
        if (!guarded([&] { c = loadById(Db::shared(), contractId()); })) return;
        if (!c || !isEditable(*c)) return;
    }
    // Units picked and not saved are dropped; saved ones stay.
    for (int r = MSFlexGrid2->Rows() - 1; r >= 1; --r)
        if (MSFlexGrid2->TextMatrix(r, 7).isEmpty()) MSFlexGrid2->RemoveItem(r);
    const QDate start = parseUserDate(Text1[6]->text());
    if (!start.isValid()) {
        Messages::tell(QStringLiteral("请输入正确的承租期起始日期，再选择商铺！"));
        return;
    }
    if (!unitPicker()) {
        Messages::tell(QStringLiteral("商铺一览表尚未开放，暂时不能选择商铺！"));
        return;
    }
    QPointer<Frm合同信息> self(this);
    unitPicker()(officeCode(), start, [self](const QList<UnitRow>& picked) {
        if (self) self->takePickedUnits(picked);
    });
}

void Frm合同信息::takePickedUnits(const QList<UnitRow>& units)
{
    for (UnitRow u : units) {
        u.linkId = 0;
        addUnitRow(u);
    }
    showChildWindow(this);
    Picture8->show();
    Picture8->raise();
}

void Frm合同信息::Command22_Click()
{
    const LeasedUnitsText t = leasedUnitsText(unitRows());
    Text1[3]->setText(t.text);
    Text1[4]->setText(t.area.toPlainString());
    Picture8->hide();
}

void Frm合同信息::MSFlexGrid2_Click()
{
    const int r = MSFlexGrid2->Row();
    if (MSFlexGrid2->Rows() <= 1 || r < 1) return;
    MSFlexGrid2->selectRow(r);
    Command23->setEnabled(true);
}

void Frm合同信息::Command23_Click()
{
    const int r = MSFlexGrid2->Row();
    if (MSFlexGrid2->Rows() <= 1 || r < 1) return;
    if (!Messages::askYesNo(QStringLiteral("您确定要删除商铺【%1】吗？").arg(MSFlexGrid2->TextMatrix(r, 2)))) return;
    if (!isNewMode()) {
        const qint64 link = MSFlexGrid2->TextMatrix(r, 7).toLongLong();
        if (link == 0) return;
        Outcome o;
        if (!guarded([&] { o = removeUnit(Db::shared(), contractId(), link, QDate::currentDate()); },
                     [](const DbError& e) { Messages::tell(dbErrorText(QStringLiteral("删除商铺出错！"), e)); }))
            return;
        if (!o.ok) {
            Messages::tell(o.message);
            return;
        }
    }
    if (MSFlexGrid2->Rows() > 2) {
        MSFlexGrid2->RemoveItem(r);
        for (int i = 1; i < MSFlexGrid2->Rows(); ++i) MSFlexGrid2->setTextMatrix(i, 0, QString::number(i));
    } else {
        MSFlexGrid2->clearBody();
        Command23->setEnabled(false);
    }
}

void Frm合同信息::Command7_Click()
{
    const QDate s = parseUserDate(Text1[6]->text()), e = parseUserDate(Text1[7]->text());
    if (!s.isValid() || !e.isValid()) {
        Messages::tell(QStringLiteral("请输入正确合同的起止日期！"));
        return;
    }
    if (!feeStandardScreen()) {
        Messages::tell(QStringLiteral("收费标准设置界面尚未开放，暂时不能设置租赁费用！"));
        return;
    }
    feeStandardScreen()({leaseSummary(Text1[1]->text(), Text1[0]->text(), Text1[2]->text(), s, e, Text1[4]->text(), Text1[5]->text()),
                         Text1[1]->text(), Text1[4]->text()});
}

// ---------------------------------------------------------------- signing

void Frm合同信息::Command18_Click()
{
    const qint64 id = contractId();
    if (id == 0) return;
    const bool signing = Command18->text() == QStringLiteral("合同签订");
    Outcome o;
    if (!guarded([&] {
            o = signing ? sign(Db::shared(), id, Text1[11]->text(), Text1[16]->text(), Check2->isChecked())
                        : putInForce(Db::shared(), id, Text1[14]->text(), Text1[16]->text());
        }))
        return;
    if (!o.ok) {
        if (o.focus == QStringLiteral("Text1_11"))
            Messages::show(o.message, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        else if (o.focus == QStringLiteral("Text1_16"))
            Messages::info(o.message, Messages::programName());
        else
            Messages::tell(o.message);
        if (o.focus == QStringLiteral("Text1_16")) Text1[16]->setFocus();
        return;
    }
    std::optional<ContractHeader> c;
    if (guarded([&] { c = loadById(Db::shared(), id); }) && c) TreeView1_NodeClick(QStringLiteral("H") + c->number);
}

void Frm合同信息::Command19_Click()
{
    const qint64 id = contractId();
    if (id == 0) return;
    if (Messages::show(QStringLiteral("确定要中止本合同履行吗？"), Messages::appTitle(), MsgIcon::None, MsgButtons::YesNo) == MsgAnswer::No)
        return;
    Outcome o;
    if (!guarded([&] { o = terminate(Db::shared(), id, Text1[12]->text(), Text1[15]->text()); })) return;
    if (!o.ok) {
        Messages::info(o.message, QStringLiteral("提醒！"));
        return;
    }
    std::optional<ContractHeader> c;
    if (!guarded([&] { c = loadById(Db::shared(), id); }) || !c) return;
    const QString number = c->number;
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = TreeView1->topLevelItem(i);
        if (it->data(0, Qt::UserRole).toString() == QStringLiteral("H") + number && !it->text(0).endsWith(QStringLiteral(" 已终止"))) {
            it->setText(0, it->text(0) + QStringLiteral(" 已终止"));
            it->setForeground(0, QColor(255, 0, 0));
        }
    }
    TreeView1_NodeClick(QStringLiteral("H") + number);
}

// ---------------------------------------------------------------- attachments

void Frm合同信息::清空附件()
{
    for (QLabel* l : Label3) delete l;
    Label3.clear();
    VScroll1->setEnabled(false);
    VScroll1->setRange(0, 0);
    layoutAttachmentViewport();
    Picture7->move(0, 0);
    Picture7->resize(Picture7->width(), 705 / kTwips);
}

void Frm合同信息::layoutAttachmentViewport()
{
    const int bar = VScroll1->sizeHint().width();
    VScroll1->setGeometry(Picture4->width() - bar - 1, 1, bar, std::max(10, Picture4->height() - 2));
    Picture7->resize(std::max(60, Picture4->width() - bar - 2), Picture7->height());
}

void Frm合同信息::附件列表(qint64 id)
{
    清空附件();
    m_fileIds.clear();
    m_filePaths.clear();
    m_selectedAttachment = 0;
    m_selectedIndex = -1;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList failures;
    const bool listed = guarded(
        [&] {
            QList<Attachment> list = attachments(Db::shared(), id);
            // Pictures first, then files.
            std::stable_partition(list.begin(), list.end(), [](const Attachment& a) { return a.kind == QStringLiteral("图片"); });
            for (const Attachment& a : list) {
                QString error;
                const QString path = extractAttachment(Db::shared(), id, a.id, &error);
                if (path.isEmpty()) failures << a.name + QStringLiteral("：") + error;
                const int index = int(Label3.size());
                auto* item = new AttachmentTile(
                    Picture7, [this, index] { Label3_Click(index); }, [this, index] { Label3_DblClick(index); });
                item->setObjectName(QStringLiteral("Label3_%1").arg(index));
                item->setToolTip(a.name);
                QPixmap pic;
                if (a.kind == QStringLiteral("图片") && !path.isEmpty() && pic.load(path))
                    item->showPicture(pic);
                else
                    item->showName(a.name);
                Label3 << item;
                m_fileIds << a.id;
                m_filePaths << path;
            }
        },
        [](const DbError& e) {
            QApplication::restoreOverrideCursor();
            Messages::error(e.text());
        });
    if (!listed) return;
    placeAttachments();
    QApplication::restoreOverrideCursor();
    if (!failures.isEmpty()) Messages::tell(QStringLiteral("以下附件未能取出：\r\n") + failures.join(QStringLiteral("\r\n")));
}

void Frm合同信息::placeAttachments()
{
    const int widthTwips = std::max(Picture4->width() - VScroll1->sizeHint().width(), 60) * kTwips;
    const int perRow = std::max(1, (widthTwips - 60 - 765) / 814 + 1);
    int lastRow = 0;
    for (int n = 0; n < Label3.size(); ++n) {
        const int row = n / perRow, col = n % perRow;
        Label3[n]->move((60 + 814 * col) / kTwips, (60 + 600 * row) / kTwips);
        Label3[n]->setBackgroundRole(QPalette::Base);
        Label3[n]->show();
        Label3[n]->raise();
        lastRow = row;
    }
    layoutAttachmentViewport();
    Picture7->resize(Picture7->width(), 705 * (lastRow + 1) / kTwips);
    Picture7->move(0, 0);
    VScroll1->blockSignals(true);
    VScroll1->setRange(0, lastRow);
    VScroll1->setValue(0);
    VScroll1->blockSignals(false);
    VScroll1->setEnabled(lastRow > 0);
}

void Frm合同信息::Label3_Click(int index)
{
    if (index < 0 || index >= Label3.size()) return;
    for (QLabel* l : Label3) l->setBackgroundRole(QPalette::Base), l->setForegroundRole(QPalette::WindowText);
    Label3[index]->setBackgroundRole(QPalette::Highlight);
    Label3[index]->setForegroundRole(QPalette::HighlightedText);
    m_selectedAttachment = m_fileIds.value(index);
    m_selectedIndex = index;
}

void Frm合同信息::Label3_DblClick(int index)
{
    Label3_Click(index);
    const QString path = m_filePaths.value(index);
    if (path.isEmpty()) return;
    if (isExecutableType(path)) {
        Messages::tell(QStringLiteral("该附件是可以运行的程序文件，为安全起见不能直接打开！"));
        return;
    }
    openAttachmentFile()(path);
}

void Frm合同信息::VScroll1_Change()
{
    Picture7->move(0, -690 * VScroll1->value() / kTwips);
}

void Frm合同信息::Command11_Click()
{
    const qint64 id = contractId();
    if (id == 0) return;
    guarded([&] {
        const std::optional<ContractHeader> c = loadById(Db::shared(), id);
        if (!c || !isEditable(*c)) {
            Messages::tell(QStringLiteral("该合同已经提交审批或已经中止，不能添加附件！"));
            return;
        }
        const QString path = chooseAttachmentFile()(this);
        if (path.isEmpty()) return;
        BoxPrompter boxes;
        const AttachOutcome o = addAttachment(Db::shared(), id, path, boxes);
        if (!o.ok) {
            if (!o.message.isEmpty()) Messages::tell(o.message);
            return;
        }
        附件列表(id);
    });
}

void Frm合同信息::Command8_Click()
{
    if (m_selectedAttachment == 0) return;
    const qint64 id = contractId();
    guarded([&] {
        const std::optional<ContractHeader> c = loadById(Db::shared(), id);
        if (!c || !isEditable(*c)) {
            Messages::tell(QStringLiteral("该合同已经提交审批或已经中止，不能删除附件！"));
            return;
        }
        const QString name = m_selectedIndex >= 0 ? Label3.value(m_selectedIndex)->toolTip() : QString();
        if (Messages::show(QStringLiteral("确认要删除%1文件？").arg(name), Messages::appTitle(), MsgIcon::None, MsgButtons::YesNo) !=
            MsgAnswer::Yes)
            return;
        deleteAttachment(Db::shared(), id, m_selectedAttachment);
        附件列表(id);
    });
}

void Frm合同信息::Command17_Click()
{
    if (Messages::show(QStringLiteral("确认要把当前的主要条款内容保存为模块？"), Messages::appTitle(), MsgIcon::None, MsgButtons::YesNo) !=
        MsgAnswer::Yes)
        return;
    QString error;
    if (!writeTermsTemplate(Text1_8->toPlainText(), &error)) Messages::tell(QStringLiteral("主要条款模板保存失败：") + error);
}

void Frm合同信息::Command30_Click()
{
    if (!contractPrinter()) {
        Messages::tell(QStringLiteral("合同文本生成的功能尚未开放！"));
        return;
    }
    contractPrinter()({Text1[1]->text(), Text1[2]->text(), Text1[3]->text(), Text1[4]->text(), Text1[5]->text(), Text1[6]->text(),
                       Text1[7]->text(), Text1_8->toPlainText()});
}

// ---------------------------------------------------------------- payment modes

void Frm合同信息::Command20_Click()
{
    const qint64 id = contractId();
    if (id == 0) return;
    bool loaded = false;
    const bool ran = guarded([&] {
        const std::optional<ContractHeader> c = loadById(Db::shared(), id);
        if (!c) return;
        m_paymentContract = id;
        m_paymentLeaseEnd = userDateText(c->end);
        Combo2->clear();
        Combo2->addItems(feeItems(Db::shared(), c->number));
        Combo2->setCurrentIndex(-1);
        支付方式列表(id);
        loaded = true;
    });
    if (!ran || !loaded) return;
    placeBelow(Picture12, Command20);
}

void Frm合同信息::支付方式列表(qint64 id)
{
    if (id == 0) return;
    Grid4->setRedraw(false);
    Grid4->clearBody();
    int n = 0;
    for (const PaymentMode& m : paymentModes(Db::shared(), id)) {
        const int r =
            Grid4->AddItem({QString::number(++n), m.feeEntry, userDateText(m.start), userDateText(m.end), QString::number(m.months),
                            m.includeMonth ? QStringLiteral("是") : QStringLiteral("否"), m.remark, QString::number(m.id)});
        Grid4->setRowData(r, m.id);
    }
    Grid4->setRedraw(true);
    Grid4->setRow(-1);
    Grid4->clearSelection();
}

void Frm合同信息::Grid4_Click()
{
    const int r = Grid4->Row();
    if (Grid4->Rows() <= 1 || r < 1) return;
    const int i = Combo2->findText(Grid4->TextMatrix(r, 1), Qt::MatchExactly);
    if (i >= 0) Combo2->setCurrentIndex(i);
    Text3->setText(Grid4->TextMatrix(r, 2));
    Text4->setText(Grid4->TextMatrix(r, 3));
    Text5->setText(Grid4->TextMatrix(r, 4));
    Text6->setText(Grid4->TextMatrix(r, 6));
    Check3->setChecked(Grid4->TextMatrix(r, 5) == QStringLiteral("是"));
}

void Frm合同信息::Text5_Change()
{
    if (m_textChanging) return;
    if (Text3->text().isEmpty()) return;
    const QDate start = parseUserDate(Text3->text());
    if (!start.isValid()) {
        Messages::show(QStringLiteral("开始日期格式设置不正确，请核对！"), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        return;
    }
    const std::optional<QDate> end = suggestPaymentEnd(start, parseUserDate(m_paymentLeaseEnd), Text5->text());
    if (end) Text4->setText(userDateText(*end));
}

void Frm合同信息::Command31_Click()
{
    if (Command31->text() == QStringLiteral("新增")) {
        m_textChanging = true;
        for (QLineEdit* t : {Text3, Text4, Text5, Text6}) t->clear();
        m_textChanging = false;
        Check3->setChecked(false);
        Combo2->setCurrentIndex(-1);
        Command31->setText(QStringLiteral("取消"));
    } else {
        Command31->setText(QStringLiteral("新增"));
    }
}

void Frm合同信息::Command32_Click()
{
    const PaymentCheck check = checkPaymentMode(
        {Combo2->currentIndex() < 0 ? QString() : Combo2->currentText(), Text3->text(), Text4->text(), Text5->text(), Text6->text()});
    if (!check.ok) {
        Messages::show(check.message, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        return;
    }
    const bool adding = Command31->text() == QStringLiteral("取消");
    qint64 rowId = 0;
    if (!adding) {
        const int r = Grid4->Row();
        if (Grid4->Rows() <= 1 || r < 1 || !Grid4->item(r, 0) || !Grid4->item(r, 0)->isSelected()) return;
        rowId = Grid4->RowData(r).toLongLong();
    }
    guarded([&] {
        const PaymentOutcome o = savePaymentMode(Db::shared(), m_paymentContract, rowId, check, Check3->isChecked(), Text6->text());
        if (!o.ok) {
            Messages::show(o.message, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
            return;
        }
        if (adding) Command31->setText(QStringLiteral("新增"));
        支付方式列表(m_paymentContract);
    });
}

void Frm合同信息::Command33_Click()
{
    const int r = Grid4->Row();
    if (Grid4->Rows() <= 1 || r < 1) return;
    if (!Messages::askYesNo(QStringLiteral("确定要删除选择的项目支付方式吗？"), QStringLiteral("删除提示"), MsgIcon::Information)) return;
    guarded([&] {
        deletePaymentMode(Db::shared(), m_paymentContract, Grid4->RowData(r).toLongLong());
        支付方式列表(m_paymentContract);
    });
}

// ---------------------------------------------------------------- base-rent tiers

void Frm合同信息::Command35_Click()
{
    const qint64 id = contractId();
    if (id == 0) return;
    m_tierContract = id;
    setPanelsBlocking(true);
    Text7->hide();
    Command40->hide();
    MonthView2->hide();
    Command36->setText(QStringLiteral("新增"));
    const QRect area = Picture2->geometry();
    Picture13->setGeometry(area.x(), area.y() + std::max(0, (area.height() - Picture13->height()) / 2), area.width(), Picture13->height());
    Picture13->show();
    Picture13->raise();
    guarded([this] { 基本租金列表(); });
}

void Frm合同信息::基本租金列表()
{
    const std::optional<ContractHeader> c = loadById(Db::shared(), m_tierContract);
    MSFlexGrid4->setRedraw(false);
    MSFlexGrid4->clearBody();
    int n = 0;
    if (c)
        for (const TierRow& t : tierRows(tiers(Db::shared(), c->number))) {
            const int r =
                MSFlexGrid4->AddItem({QString::number(++n), t.tier, t.start, t.end, t.monthly, t.daily, t.remark, QString::number(t.id)});
            MSFlexGrid4->setRowData(r, t.id);
        }
    MSFlexGrid4->setRedraw(true);
    if (n > 0) MSFlexGrid4->setRow(n);
    Command37->setEnabled(n > 0);
    Command38->setEnabled(n > 0);
    m_newTierRow = -1;
}

QList<TierRow> Frm合同信息::tierGridRows() const
{
    QList<TierRow> out;
    for (int r = 1; r < MSFlexGrid4->Rows(); ++r)
        out.append({MSFlexGrid4->RowData(r).toLongLong(), MSFlexGrid4->TextMatrix(r, 1), MSFlexGrid4->TextMatrix(r, 2),
                    MSFlexGrid4->TextMatrix(r, 3), MSFlexGrid4->TextMatrix(r, 4), MSFlexGrid4->TextMatrix(r, 5),
                    MSFlexGrid4->TextMatrix(r, 6)});
    return out;
}

void Frm合同信息::Command36_Click()
{
    Text7->hide();
    Command40->hide();
    MonthView2->hide();
    if (Command36->text() == QStringLiteral("新增")) {
        Command36->setText(QStringLiteral("取消新增"));
        Command37->setEnabled(true);
        const int r = MSFlexGrid4->AddItem(
            {QStringLiteral(">"), tierNumber(MSFlexGrid4->Rows()), QString(), QString(), QString(), QString(), QString(), QString()});
        MSFlexGrid4->setRowData(r, 0);
        MSFlexGrid4->setRow(r);
        m_newTierRow = r;
        return;
    }
    Command36->setText(QStringLiteral("新增"));
    Command37->setEnabled(false);
    Command38->setEnabled(false);
    if (MSFlexGrid4->Rows() <= 1) return;
    if (MSFlexGrid4->Rows() == 2) {
        MSFlexGrid4->clearBody();
        m_newTierRow = -1;
        return;
    }
    Command37->setEnabled(true);
    Command38->setEnabled(true);
    MSFlexGrid4->RemoveItem(m_newTierRow > 0 ? m_newTierRow : MSFlexGrid4->Rows() - 1);
    m_newTierRow = -1;
}

void Frm合同信息::Command37_Click()
{
    if (MSFlexGrid4->Rows() <= 1) return;
    if (Text7->isVisible()) Text7_Commit(false);
    const int r = std::max(1, MSFlexGrid4->Row());
    Outcome o;
    if (!guarded(
            [&] { o = saveTier(Db::shared(), m_tierContract, tierGridRows(), r - 1, Session::current(), QDateTime::currentDateTime()); }))
        return;
    if (!o.ok) {
        if (!o.message.isEmpty()) Messages::tell(o.message);
        const int col = o.focus.toInt();
        if (col >= 2) {
            MSFlexGrid4->setRow(r);
            MSFlexGrid4->setCol(col);
            MSFlexGrid4_Click();
            if (col == 3 && o.message.startsWith(QStringLiteral("结束日期"))) Command40_Click();
            if (col == 2 && o.message.startsWith(QStringLiteral("第"))) Command40_Click();
        }
        return;
    }
    Messages::tell(QStringLiteral("商铺基本租金保存成功！"));
    Command36->setText(QStringLiteral("新增"));
    Text7->hide();
    Command40->hide();
    MonthView2->hide();
    guarded([this] { 基本租金列表(); });
}

void Frm合同信息::Command38_Click()
{
    const int n = MSFlexGrid4->Rows() - 1;
    if (n < 1) return;
    if (Command36->text() == QStringLiteral("取消新增")) {
        Messages::tell(QStringLiteral("新增状态，不能删除数据！"));
        return;
    }
    if (!Messages::ask(QStringLiteral("您确定要删除 %1 档位的租金设置吗？").arg(tierNumber(n)))) return;
    guarded([&] {
        const Outcome o = deleteLastTier(Db::shared(), m_tierContract);
        if (!o.ok) {
            Messages::tell(o.message);
            return;
        }
        Messages::tell(QStringLiteral("第 %1档位的租金设置删除成功！").arg(tierNumber(n)));
        Text7->hide();
        Command40->hide();
        MonthView2->hide();
        基本租金列表();
    });
}

void Frm合同信息::Image2_Click()
{
    Picture13->hide();
    setPanelsBlocking(false);
}

void Frm合同信息::MSFlexGrid4_Click()
{
    Text7->hide();
    Command40->hide();
    if (MSFlexGrid4->Rows() <= 1) return;
    const int row = MSFlexGrid4->Row(), col = MSFlexGrid4->Col();
    if (Command36->text() == QStringLiteral("取消新增") && row != m_newTierRow) {
        Messages::tell(QStringLiteral("新增状态，不能选择非新增行！"));
        MSFlexGrid4->setRow(m_newTierRow);
        return;
    }
    if (row < 1 || col < 2 || col > 6) return;
    const QRect cell = MSFlexGrid4->visualRect(MSFlexGrid4->model()->index(row, col));
    const QPoint at = MSFlexGrid4->viewport()->mapTo(Picture13, cell.topLeft());
    if (col == 2 || col == 3) {
        Command40->setGeometry(at.x() + cell.width() - Command40->width(), at.y(), Command40->width(), cell.height());
        Command40->show();
        Command40->raise();
        return;
    }
    m_editRow = row;
    m_editCol = col;
    Text7->setGeometry(at.x(), at.y(), cell.width(), cell.height());
    Text7->setText(col == 6 ? MSFlexGrid4->TextMatrix(row, col) : amountCellText(MSFlexGrid4->TextMatrix(row, col)));
    Text7->show();
    Text7->raise();
    Text7->setFocus();
    Text7->selectAll();
}

void Frm合同信息::Text7_Commit(bool enterPressed)
{
    if (m_editCol < 0) return;
    const QString t = Text7->text();
    const bool amount = m_editCol == 4 || m_editCol == 5;
    if (enterPressed && amount && !t.trimmed().isEmpty() && !Decimal::parse(t)) {
        Messages::tell(QStringLiteral("请输入数字！"));
        Text7->setFocus();
        return;
    }
    const int col = m_editCol;
    m_editCol = -1;
    MSFlexGrid4->setTextMatrix(m_editRow, col, amount ? amountCellText(t) : t);
    Text7->hide();
}

void Frm合同信息::Command40_Click()
{
    MonthView2->move((Picture13->width() - MonthView2->width()) / 2, (Picture13->height() - MonthView2->height()) / 2);
    const QDate d = parseUserDate(MSFlexGrid4->TextMatrix(MSFlexGrid4->Row(), MSFlexGrid4->Col()));
    MonthView2->setSelectedDate(d.isValid() ? d : QDate::currentDate());
    MonthView2->show();
    MonthView2->raise();
}

void Frm合同信息::MonthView2_DateClick(const QDate& d)
{
    const int row = MSFlexGrid4->Row(), col = MSFlexGrid4->Col();
    if (row < 1 || (col != 2 && col != 3)) return;
    MSFlexGrid4->setTextMatrix(row, col, userDateText(d));
    MonthView2->hide();
    const QDate start = parseUserDate(MSFlexGrid4->TextMatrix(row, 2)), end = parseUserDate(MSFlexGrid4->TextMatrix(row, 3));
    if (col == 3 && start.isValid() && end.isValid() && start > end) {
        Messages::tell(QStringLiteral("结束日期不能小于开始日期，请重新设置！"));
        MSFlexGrid4->setCol(3);
        Command40_Click();
        return;
    }
    if (row > 1 && start.isValid()) {
        const QDate prevEnd = parseUserDate(MSFlexGrid4->TextMatrix(row - 1, 3));
        if (prevEnd.isValid() && prevEnd > start) {
            Messages::tell(QStringLiteral("第%1档位租金开始执行日期\n不能小于\n第%2档位租金结束执行日期！\n\n请重新设置！")
                               .arg(tierNumber(row), tierNumber(row - 1)));
            MSFlexGrid4->setCol(2);
            Command40_Click();
        }
    }
}
