#include "ownerbilling/frm业主应收管理.h"

#include <algorithm>
#include <QSignalBlocker>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QHash>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "notices/noticedata.h"
#include "notices/noticepreview.h"
#include "ownerbilling/billingrules.h"
#include "reference/reference_data.h"

namespace {

constexpr int kOwnerKeyRole = Qt::UserRole;
constexpr int kOwnerTagRole = Qt::UserRole + 1;
constexpr int kHasTagRole = Qt::UserRole + 2;

QTreeWidgetItem* ownerNode(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& key, const QString& text)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, text);
    item->setData(0, kOwnerKeyRole, key);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    return item;
}

QList<QTreeWidgetItem*> treeNodes(QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) out << *it;
    return out;
}

void headGrid(Grid* g, const QStringList& heads, const QList<int>& widths, const QList<int>& aligns)
{
    g->setRows(1);
    g->setCols(int(heads.size()));
    g->setFixedRows(1);
    g->setFixedCols(0);
    for (int c = 0; c < heads.size(); ++c) {
        g->setTextMatrix(0, c, heads[c]);
        g->setColWidth(c, widths.value(c));
        g->setColAlignment(c, aligns.value(c));
        g->setFixedAlignment(c, Grid::AlignCenter);
    }
}

void fillItemList(QListWidget* list, const QList<ownerbilling::FeeItemEntry>& items)
{
    list->clear();
    for (const ownerbilling::FeeItemEntry& i : items) {
        auto* e = new QListWidgetItem(i.text(), list);
        e->setData(Qt::UserRole, i.code);
        e->setFlags(e->flags() | Qt::ItemIsUserCheckable);
        e->setCheckState(Qt::Unchecked);
    }
}

} // namespace

frm业主应收管理::frm业主应收管理(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm业主应收管理"));
    setWindowTitle(S("业主应收管理"));
    QFont f(S("微软雅黑"));
    f.setPointSizeF(9);
    setFont(f);
    buildUi();
    maximiseOnActivation(this);
    whenActivated(this, [this] { m_panel[3]->setText(S("默认打印机：") + QPrinterInfo::defaultPrinterName()); });

    const Session& user = Session::current();
    m_panel[0]->setText(user.CurrentUserName);
    m_panel[1]->setText(user.CurrentDeptName);
    m_panel[2]->setText(user.CurrentPostName);
    runGuarded([&] {
        Db& db = Db::shared();
        QList<reference::OfficeChoice> offices = reference::userOffices(db, user);
        std::stable_sort(offices.begin(), offices.end(), [](const reference::OfficeChoice& a, const reference::OfficeChoice& b) {
            return ownerbilling::officeCodeBefore(a.code, b.code);
        });
        for (const reference::OfficeChoice& o : offices) {
            const notices::OfficeContact c = notices::officeContact(db, o.code);
            Combo1->addItem(o.text());
            m_offices << OfficeRecord{o.code, c.name, c.address, c.phone};
        }
        m_items = ownerbilling::feeItemEntries(db);
    });
    Combo1->setCurrentIndex(-1);
    fillItemList(List1, m_items);
    loadFormats();
    const QString month = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    Text1[0]->setText(month);
    Text1[1]->setText(month);
    Text2->setText(month);
    TabStrip1->setCurrentIndex(0);
    m_pages->setCurrentIndex(0);
}

void frm业主应收管理::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(3, 3, 3, 0);
    root->setSpacing(3);
    buildAreaAndTabs(root);
    buildReceivablePage();
    buildNoticePage();
    buildStatusBar(root);
}

void frm业主应收管理::buildAreaAndTabs(QVBoxLayout* root)
{
    auto* top = new QHBoxLayout;
    top->addWidget(namedLabel(this, S("区域"), S("Label1_0")));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(S("Combo1"));
    Combo1->setMinimumWidth(220);
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo1_Click(); });
    top->addWidget(Combo1);
    top->addStretch(1);
    root->addLayout(top);

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(S("TabStrip1"));
    TabStrip1->addTab(S("应收管理"));
    TabStrip1->addTab(S("通知单打印"));
    TabStrip1->addTab(S("催缴单打印"));
    TabStrip1->setTabEnabled(2, false); // no page of its own
    root->addWidget(TabStrip1);
    m_pages = new QStackedWidget(this);
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0 && i < 2) m_pages->setCurrentIndex(i);
    });
    root->addWidget(m_pages, 1);
}

void frm业主应收管理::buildReceivablePage()
{
    // ---- the receivable page ----
    Picture1 = new QWidget(m_pages);
    Picture1->setObjectName(S("Picture1"));
    auto* p1 = new QHBoxLayout(Picture1);
    p1->setContentsMargins(2, 2, 2, 2);
    auto* left = new QVBoxLayout;
    auto* ownersHead = new QHBoxLayout;
    ownersHead->addWidget(namedLabel(Picture1, S("业主列表"), S("Label1_1")));
    Check1 = new QCheckBox(S("选择全部"), Picture1);
    Check1->setObjectName(S("Check1"));
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    ownersHead->addStretch(1);
    ownersHead->addWidget(Check1);
    left->addLayout(ownersHead);
    TreeView1 = new QTreeWidget(Picture1);
    TreeView1->setObjectName(S("TreeView1"));
    TreeView1->setHeaderHidden(true);
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); });
    connect(TreeView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n) {
        if (!m_settingChecks) TreeView1_NodeCheck(n);
    });
    left->addWidget(TreeView1, 1);
    Picture2 = new QWidget(Picture1);
    Picture2->setObjectName(S("Picture2"));
    auto* p2 = new QVBoxLayout(Picture2);
    p2->setContentsMargins(0, 0, 0, 0);
    auto* itemsHead = new QHBoxLayout;
    itemsHead->addWidget(namedLabel(Picture2, S("收费项目"), S("Label1_2")));
    itemsHead->addStretch(1);
    Check2 = new QCheckBox(S("选择全部"), Picture2);
    Check2->setObjectName(S("Check2"));
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    itemsHead->addWidget(Check2);
    p2->addLayout(itemsHead);
    List1 = new QListWidget(Picture2);
    List1->setObjectName(S("List1"));
    List1->setMaximumHeight(130);
    p2->addWidget(List1);
    auto* months = new QHBoxLayout;
    months->addWidget(namedLabel(Picture2, S("收费年月范围  从"), S("Label1_3")));
    for (int i = 0; i < 2; ++i) {
        Text1[i] = new QLineEdit(Picture2);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setMaximumWidth(70);
        months->addWidget(Text1[i]);
        if (i == 0) months->addWidget(namedLabel(Picture2, S("至"), S("Label1_4")));
    }
    months->addStretch(1);
    p2->addLayout(months);
    auto* buttons = new QHBoxLayout;
    Command1 = namedButton(Picture2, S("应收生成"), S("Command1"));
    Command2 = namedButton(Picture2, S("应收查看"), S("Command2"));
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    p2->addLayout(buttons);
    left->addWidget(Picture2);
    auto* leftBox = new QWidget(Picture1);
    leftBox->setLayout(left);
    leftBox->setFixedWidth(300);
    left->setContentsMargins(0, 0, 0, 0);
    p1->addWidget(leftBox);
    auto* right = new QVBoxLayout;
    right->addWidget(namedLabel(Picture1, S("应收列表"), S("Label1_5")));
    MSFlexGrid1 = new Grid(Picture1);
    MSFlexGrid1->setObjectName(S("MSFlexGrid1"));
    headGrid(MSFlexGrid1,
             {S("序"), S("业主"), S("收费项目"), S("年月"), S("收费标准"), S("面积"), S("金额"), S("说明"), {}, {}, {}, {}},
             {500, 3300, 1700, 900, 1000, 1000, 1100, 3900, 0, 0, 0, 0},
             {Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignRight, Grid::AlignRight, Grid::AlignRight,
              Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft});
    right->addWidget(MSFlexGrid1, 1);
    p1->addLayout(right, 1);
    m_pages->addWidget(Picture1);
}

void frm业主应收管理::buildNoticePage()
{
    // ---- the notice page ----
    Picture3 = new QWidget(m_pages);
    Picture3->setObjectName(S("Picture3"));
    auto* p3 = new QVBoxLayout(Picture3);
    p3->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QHBoxLayout;
    Toolbar1 = new QToolBar(Picture3);
    Toolbar1->setObjectName(S("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Toolbar1->addSeparator();
    m_searchAndGenerate = Toolbar1->addAction(S("通知单检索及生成"));
    Toolbar1->addSeparator();
    m_print = Toolbar1->addAction(S("通知单打印"));
    Toolbar1->addSeparator();
    m_print->setEnabled(false);
    connect(m_searchAndGenerate, &QAction::triggered, this, [this] { GenerateOwnerNotices(); });
    connect(m_print, &QAction::triggered, this, [this] { printNotices(); });
    bar->addWidget(Toolbar1);
    bar->addWidget(namedLabel(Picture3, S("选择通知单格式"), S("Label1_7")));
    Combo2 = new QComboBox(Picture3);
    Combo2->setObjectName(S("Combo2"));
    Combo2->setEditable(true);
    Combo2->setMinimumWidth(200);
    connect(Combo2, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo2_Click(); });
    bar->addWidget(Combo2);
    bar->addStretch(1);
    p3->addLayout(bar);
    auto* body = new QHBoxLayout;
    Picture5 = new QWidget(Picture3);
    Picture5->setObjectName(S("Picture5"));
    Picture5->setFixedWidth(300);
    auto* p5 = new QVBoxLayout(Picture5);
    p5->setContentsMargins(0, 0, 0, 0);
    m_ownerOrList = new QStackedWidget(Picture5);
    auto* owners = new QWidget(m_ownerOrList);
    auto* ow = new QVBoxLayout(owners);
    ow->setContentsMargins(0, 0, 0, 0);
    auto* owHead = new QHBoxLayout;
    owHead->addWidget(namedLabel(owners, S("业主列表"), S("Label1_6")));
    owHead->addStretch(1);
    Check3 = new QCheckBox(S("选择全部"), owners);
    Check3->setObjectName(S("Check3"));
    connect(Check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
    owHead->addWidget(Check3);
    ow->addLayout(owHead);
    TreeView2 = new QTreeWidget(owners);
    TreeView2->setObjectName(S("TreeView2"));
    TreeView2->setHeaderHidden(true);
    ow->addWidget(TreeView2, 1);
    m_ownerOrList->addWidget(owners);
    Picture6 = new QWidget(m_ownerOrList);
    Picture6->setObjectName(S("Picture6"));
    auto* p6 = new QVBoxLayout(Picture6);
    p6->setContentsMargins(0, 0, 0, 0);
    auto* listHead = new QHBoxLayout;
    listHead->addWidget(namedLabel(Picture6, S("通知单列表"), S("Label1_11")));
    listHead->addStretch(1);
    auto* hide = namedButton(Picture6, S(" 隐藏 "), S("Label5"));
    hide->setFlat(true);
    hide->setStyleSheet(S("color: blue; background: rgb(212,208,200);"));
    connect(hide, &QPushButton::clicked, this, [this] { Label5_Click(); });
    listHead->addWidget(hide);
    Label5 = hide;
    p6->addLayout(listHead);
    MSFlexGrid2 = new Grid(Picture6);
    MSFlexGrid2->setObjectName(S("MSFlexGrid2"));
    headGrid(MSFlexGrid2, {S("序"), S("业主"), S("合计金额"), {}, {}}, {500, 2700, 1300, 0, 0},
             {Grid::AlignLeft, Grid::AlignLeft, Grid::AlignRight, Grid::AlignLeft, Grid::AlignLeft});
    connect(MSFlexGrid2, &Grid::cellClickedAt, this, [this](int, int) { MSFlexGrid2_Click(); });
    p6->addWidget(MSFlexGrid2, 1);
    m_ownerOrList->addWidget(Picture6);
    p5->addWidget(m_ownerOrList, 1);
    Picture4 = new QWidget(Picture5);
    Picture4->setObjectName(S("Picture4"));
    auto* p4 = new QVBoxLayout(Picture4);
    p4->setContentsMargins(0, 0, 0, 0);
    auto* itemHead = new QHBoxLayout;
    itemHead->addWidget(namedLabel(Picture4, S("收费项目"), S("Label1_9")));
    itemHead->addStretch(1);
    Check4 = new QCheckBox(S("全选"), Picture4);
    Check4->setObjectName(S("Check4"));
    connect(Check4, &QCheckBox::clicked, this, [this] { Check4_Click(); });
    itemHead->addWidget(Check4);
    p4->addLayout(itemHead);
    List2 = new QListWidget(Picture4);
    List2->setObjectName(S("List2"));
    List2->setMaximumHeight(120);
    p4->addWidget(List2);
    auto* monthRow = new QHBoxLayout;
    monthRow->addWidget(namedLabel(Picture4, S("收费年月"), S("Label1_8")));
    Text2 = new QLineEdit(Picture4);
    Text2->setObjectName(S("Text2"));
    Text2->setMaximumWidth(80);
    monthRow->addWidget(Text2);
    Command3 = namedButton(Picture4, S("通知单检索"), S("Command3"));
    Command3->setEnabled(false);
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    monthRow->addWidget(Command3);
    monthRow->addStretch(1);
    p4->addLayout(monthRow);
    p5->addWidget(Picture4);
    body->addWidget(Picture5);
    auto* viewer = new QVBoxLayout;
    auto* nav = new QHBoxLayout;
    const char* navNames[] = {"Label2_0", "Label3_0", "Label3_1", "Label2_1"};
    const char* navTexts[] = {"第一份", "上一份", "下一份", "最后"};
    for (int i = 0; i < 4; ++i) {
        m_nav[i] = namedButton(Picture3, S(navTexts[i]), S(navNames[i]));
        m_nav[i]->setFlat(true);
        m_nav[i]->setStyleSheet(S("color: blue; background: rgb(212,208,200); padding: 2px 8px;"));
        connect(m_nav[i], &QPushButton::clicked, this, [this, i] { navigate(i); });
        nav->addWidget(m_nav[i]);
        if (i == 1) {
            Label4 = namedLabel(Picture3, S("共 0 份第 0 份"), S("Label4"));
            Label4->setStyleSheet(S("color: red;"));
            nav->addWidget(Label4);
        }
    }
    nav->addStretch(1);
    viewer->addLayout(nav);
    PicBOX = new QScrollArea(Picture3);
    PicBOX->setObjectName(S("PicBOX"));
    PicBOX->setAlignment(Qt::AlignCenter);
    PicBOX->setBackgroundRole(QPalette::Dark);
    PicBOX->verticalScrollBar()->setObjectName(S("VScroll1"));
    PicBOX->horizontalScrollBar()->setObjectName(S("HScroll1"));
    picPrint = new NoticePreview;
    picPrint->setObjectName(S("picPrint"));
    PicBOX->setWidget(picPrint);
    // The sheet stays white on the grey viewport.
    QPalette sheet = picPrint->palette();
    sheet.setColor(QPalette::Window, Qt::white);
    picPrint->setPalette(sheet);
    picPrint->setBackgroundRole(QPalette::Window);
    picPrint->setAutoFillBackground(true);
    viewer->addWidget(PicBOX, 1);
    body->addLayout(viewer, 1);
    p3->addLayout(body, 1);
    m_pages->addWidget(Picture3);
}

void frm业主应收管理::buildStatusBar(QVBoxLayout* root)
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(S("StatusBar1"));
    const char* words[] = {"操作员", "部门", "岗位"};
    for (int i = 0; i < 3; ++i) {
        StatusBar1->addWidget(new QLabel(S(words[i]), StatusBar1));
        m_panel[i] = new QLabel(StatusBar1);
        m_panel[i]->setMinimumWidth(90);
        StatusBar1->addWidget(m_panel[i]);
    }
    m_panel[3] = new QLabel(StatusBar1);
    StatusBar1->addWidget(m_panel[3], 1);
    StatusBar1->addPermanentWidget(new QLabel(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), StatusBar1));
    root->addWidget(StatusBar1);
}

void frm业主应收管理::loadFormats()
{
    Combo2->clear();
    m_formats.clear();
    const Session& user = Session::current();
    runGuarded([&] {
        m_formats = printformats::departmentFormats(Db::shared(), printformats::departmentText(user.CurrentDeptNo, user.CurrentDeptName),
                                                    objectName());
    });
    for (const printformats::PrintFormat& f : m_formats) Combo2->addItem(f.name);
    Combo2->setCurrentIndex(-1);
    Combo2->setEditText(QString());
    if (m_formats.size() == 1) {
        Combo2->setCurrentIndex(0);
        Combo2_Click();
    }
}

void frm业主应收管理::Combo1_Click()
{
    const int index = Combo1->currentIndex();
    if (index < 0) return;
    const QString office = index < m_offices.size() ? m_offices.at(index).code : QString();
    QList<ownerbilling::Owner> owners;
    if (!runGuarded([&] { owners = ownerbilling::ownersOf(Db::shared(), office); })) return;
    m_settingChecks = true;
    TreeView1->hide();
    TreeView1->clear();
    TreeView2->clear();
    for (const ownerbilling::Owner& o : owners) {
        for (QTreeWidget* tree : {TreeView1, TreeView2}) {
            QTreeWidgetItem* n = ownerNode(tree, nullptr, S("Y") + o.code, o.text());
            if (o.ended) n->setBackground(0, QColor(255, 224, 192));
        }
    }
    TreeView1->show();
    m_settingChecks = false;
    Command1->setEnabled(TreeView1->topLevelItemCount() > 0);
    Command2->setEnabled(true);
    Command3->setEnabled(true);
    TabStrip1->setCurrentIndex(0);
    m_ownerOrList->setCurrentIndex(0);
    MSFlexGrid2->clearBody();
    m_records.clear();
    m_print->setEnabled(false);
}

void frm业主应收管理::loadAccounts(QTreeWidgetItem* owner)
{
    if (owner->childCount() > 0) return;
    QList<ownerbilling::Account> accounts;
    if (!runGuarded([&] { accounts = ownerbilling::accountsOf(Db::shared(), owner->data(0, kOwnerKeyRole).toString().mid(1)); })) return;
    const bool was = m_settingChecks;
    m_settingChecks = true;
    for (const ownerbilling::Account& a : accounts) {
        QTreeWidgetItem* n = ownerNode(TreeView1, owner, S("Z") + QString::number(a.id), a.text());
        n->setData(0, kHasTagRole, bool(a.area));
        if (a.area) n->setData(0, kOwnerTagRole, a.area->toPlainString());
        if (a.movedOut) {
            n->setForeground(0, QColor(128, 64, 64));
            n->setBackground(0, QColor(255, 255, 0));
        }
    }
    m_settingChecks = was;
}

void frm业主应收管理::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    if (!node || !node->data(0, kOwnerKeyRole).toString().startsWith(QLatin1Char('Y')) || node->childCount() > 0) return;
    loadAccounts(node);
    node->setExpanded(true);
}

void frm业主应收管理::TreeView1_NodeCheck(QTreeWidgetItem* node)
{
    if (!node || !node->data(0, kOwnerKeyRole).toString().startsWith(QLatin1Char('Y'))) return;
    loadAccounts(node);
    node->setExpanded(true);
    m_settingChecks = true;
    for (int i = 0; i < node->childCount(); ++i) node->child(i)->setCheckState(0, node->checkState(0));
    m_settingChecks = false;
}

void frm业主应收管理::setChecks(QTreeWidget* tree, Qt::CheckState state)
{
    m_settingChecks = true;
    for (QTreeWidgetItem* n : treeNodes(tree)) n->setCheckState(0, state);
    m_settingChecks = false;
}

void frm业主应收管理::Check1_Click()
{
    setChecks(TreeView1, Check1->isChecked() ? Qt::Checked : Qt::Unchecked);
}

void frm业主应收管理::Check3_Click()
{
    setChecks(TreeView2, Check3->isChecked() ? Qt::Checked : Qt::Unchecked);
}

void frm业主应收管理::Check2_Click()
{
    for (int i = 0; i < List1->count(); ++i) List1->item(i)->setCheckState(Check2->isChecked() ? Qt::Checked : Qt::Unchecked);
}

void frm业主应收管理::Check4_Click()
{
    for (int i = 0; i < List2->count(); ++i) List2->item(i)->setCheckState(Check4->isChecked() ? Qt::Checked : Qt::Unchecked);
}

QStringList frm业主应收管理::tickedItems(QListWidget* list) const
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) out << list->item(i)->data(Qt::UserRole).toString();
    return out;
}

QStringList frm业主应收管理::tickedOwners(QTreeWidget* tree) const
{
    QStringList out;
    for (QTreeWidgetItem* n : treeNodes(tree)) {
        const QString key = n->data(0, kOwnerKeyRole).toString();
        if (n->checkState(0) == Qt::Checked && key.startsWith(QLatin1Char('Y'))) out << key.mid(1);
    }
    return out;
}

QString frm业主应收管理::itemEntry(const QString& code) const
{
    for (const ownerbilling::FeeItemEntry& e : m_items)
        if (e.code == code) return e.text();
    return {};
}

void frm业主应收管理::Command1_Click()
{
    MSFlexGrid1->clearBody();
    const QString refusal = ownerbilling::monthRangeRefusal(Text1[0]->text(), Text1[1]->text());
    if (!refusal.isEmpty()) return Messages::info(refusal, Messages::appTitle(), MsgIcon::None);
    bool anyTicked = false;
    QList<ownerbilling::TickedAccount> accounts;
    for (QTreeWidgetItem* n : treeNodes(TreeView1)) {
        if (n->checkState(0) != Qt::Checked) continue;
        anyTicked = true;
        const QString key = n->data(0, kOwnerKeyRole).toString();
        if (!key.startsWith(QLatin1Char('Z')) || !n->parent()) continue;
        ownerbilling::TickedAccount a;
        a.account = key.mid(1).toLongLong();
        a.owner = n->parent()->data(0, kOwnerKeyRole).toString().mid(1);
        a.label = n->text(0) + S("  ") + n->parent()->text(0);
        if (n->data(0, kHasTagRole).toBool()) a.area = Decimal::fromText(n->data(0, kOwnerTagRole).toString());
        accounts << a;
    }
    if (!anyTicked) return Messages::info(S("请选择业主"), Messages::appTitle(), MsgIcon::None);
    const QStringList items = tickedItems(List1);
    if (items.isEmpty()) return Messages::info(S("请选择收费项目"), Messages::appTitle(), MsgIcon::None);
    if (const QString question = ownerbilling::longRangeQuestion(Text1[0]->text().toInt(), Text1[1]->text().toInt());
        !question.isEmpty() && !Messages::askYesNo(question))
        return;
    // A run that passed the checks replaces the registrations the difference row reads,
    // also when it fails: a failed run leaves none behind.
    m_collected.clear();
    ownerbilling::GenerationRun run;
    const bool done = runGuarded([&] {
        run = ownerbilling::generate(Db::shared(), Session::current().CurrentDeptNo, accounts, items, Text1[0]->text().toInt(),
                                     Text1[1]->text().toInt());
    });
    if (!done) return;
    m_collected = run.registrations;
    appendGeneratedRows(run);
}

void frm业主应收管理::appendGeneratedRows(const ownerbilling::GenerationRun& run)
{
    MSFlexGrid1->setRedraw(false);
    for (const ownerbilling::GeneratedRow& g : run.rows) {
        const ownerbilling::FeeRegistration& r = run.registrations[g.registration];
        const int row = MSFlexGrid1->Rows();
        MSFlexGrid1->AddItem({QString::number(row), r.label, itemEntry(r.item), QString::number(g.month), ownerbilling::plainMoney(*r.rate),
                              r.area ? r.area->toPlainString() : QString(),
                              r.byArea ? g.amount.toString(2) : ownerbilling::plainMoney(g.amount), g.note, r.owner, r.item, r.department,
                              QString::number(r.account)});
    }
    MSFlexGrid1->setRedraw(true);
}

void frm业主应收管理::Command2_Click()
{
    const QStringList owners = tickedOwners(TreeView1);
    if (owners.isEmpty()) return Messages::info(S("请选择业主"), Messages::appTitle(), MsgIcon::None);
    const QStringList items = tickedItems(List1);
    if (items.isEmpty()) return Messages::info(S("请选择收费项目"), Messages::appTitle(), MsgIcon::None);
    QList<ownerbilling::ViewRow> rows;
    if (!runGuarded([&] { rows = ownerbilling::viewReceivables(Db::shared(), owners, items, Text1[0]->text(), Text1[1]->text()); })) return;
    QHash<QString, QString> ownerText;
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* n = TreeView1->topLevelItem(i);
        ownerText.insert(n->data(0, kOwnerKeyRole).toString().mid(1), n->text(0));
    }
    MSFlexGrid1->setRedraw(false);
    MSFlexGrid1->clearBody();
    int n = 0;
    for (const ownerbilling::ViewRow& r : rows)
        MSFlexGrid1->AddItem({QString::number(++n), ownerText.value(r.owner), itemEntry(r.item), r.month, r.price, r.usage,
                              ownerbilling::plainMoney(r.amount), r.note, QString(), QString(), QString(), QString::number(r.id)});
    MSFlexGrid1->setRedraw(true);
}

void frm业主应收管理::应收生成(int month, const QString& owner, const QString& label)
{
    const QStringList items = tickedItems(List1);
    if (items.isEmpty() || m_collected.isEmpty()) return;
    QList<ownerbilling::DifferenceRow> rows;
    if (!runGuarded([&] { rows = ownerbilling::addDifferenceRows(Db::shared(), Session::current().CurrentDeptNo, month, owner, items, m_collected); }))
        return;
    for (const ownerbilling::DifferenceRow& r : rows) {
        const int row = MSFlexGrid1->Rows();
        MSFlexGrid1->AddItem({QString::number(row), label, itemEntry(r.item), QString::number(r.month), ownerbilling::plainMoney(r.rate),
                              r.area ? r.area->toPlainString() : QString(), ownerbilling::plainMoney(r.amount), r.note, QString(), QString(),
                              QString(), QString::number(r.id)});
    }
}

// ---- the notice page ----

void frm业主应收管理::Combo2_Click()
{
    const int index = Combo2->currentIndex();
    if (index < 0 || index >= m_formats.size()) return;
    const printformats::PrintFormat& f = m_formats[index];
    QList<printformats::PrintFormatItem> items;
    if (!runGuarded([&] { items = printformats::formatItems(Db::shared(), printformats::formatNumber(f.id)); })) {
        // The format in force stays, and so does its name in the list.
        const QSignalBlocker quiet(Combo2);
        Combo2->setCurrentIndex(m_formatIndex);
        return;
    }
    m_formatIndex = index;
    m_elements = ownerbilling::elementsOf(f, items);
    fillItemList(List2, m_items);
    Check4->setChecked(false);
}

double frm业主应收管理::paperWidth() const
{
    const double w = m_formatIndex >= 0 ? m_formats[m_formatIndex].paperWidth : 0;
    return w > 0 ? w : 210;
}

double frm业主应收管理::paperHeight() const
{
    const double h = m_formatIndex >= 0 ? m_formats[m_formatIndex].paperHeight : 0;
    return h > 0 ? h : 297;
}

void frm业主应收管理::Command3_Click()
{
    const QStringList owners = tickedOwners(TreeView2);
    if (owners.isEmpty()) return Messages::info(S("请选业主"));
    QList<ownerbilling::OwnerNoticeRecord> records;
    if (!runGuarded([&] { records = ownerbilling::searchOwnerNotices(Db::shared(), owners, Text2->text(), Combo2->currentText()); }))
        return;
    for (ownerbilling::OwnerNoticeRecord& r : records) r.total.clear();
    showNotices(records);
}

void frm业主应收管理::GenerateOwnerNotices()
{
    if (List2->count() == 0) return Messages::info(S("请选择通知单格式"));
    const QStringList items = tickedItems(List2);
    if (items.isEmpty()) return Messages::info(S("请选择收费项目"));
    const QStringList owners = tickedOwners(TreeView2);
    if (owners.isEmpty()) return Messages::info(S("请选业主"));
    const QString refusal = ownerbilling::monthRefusal(Text2->text());
    if (!refusal.isEmpty()) return Messages::info(refusal);
    QList<ownerbilling::OwnerNoticeRecord> records;
    if (!runGuarded([&] {
            records = ownerbilling::generateOwnerNotices(Db::shared(), Session::current().CurrentDeptNo, owners, Text2->text(),
                                                         Combo2->currentText(), items, QDate::currentDate());
        }))
        return;
    QHash<QString, QString> names;
    for (int i = 0; i < TreeView2->topLevelItemCount(); ++i) {
        QTreeWidgetItem* n = TreeView2->topLevelItem(i);
        names.insert(n->data(0, kOwnerKeyRole).toString().mid(1), n->text(0));
    }
    for (ownerbilling::OwnerNoticeRecord& r : records) r.ownerName = names.value(r.owner).section(QLatin1Char(' '), 1);
    showNotices(records);
}

void frm业主应收管理::showNotices(const QList<ownerbilling::OwnerNoticeRecord>& records)
{
    m_records = records;
    MSFlexGrid2->setRedraw(false);
    MSFlexGrid2->clearBody();
    int n = 0;
    for (const ownerbilling::OwnerNoticeRecord& r : records)
        MSFlexGrid2->AddItem({QString::number(++n), r.owner + QLatin1Char(' ') + r.ownerName, r.amountDue, QString(), QString::number(r.id)});
    MSFlexGrid2->setRedraw(true);
    m_print->setEnabled(!records.isEmpty());
    if (records.isEmpty()) {
        picPrint->clear();
        Label4->setText(S("共 0 份第 0 份"));
    } else {
        MSFlexGrid2->setRow(1);
        preview();
    }
    m_ownerOrList->setCurrentIndex(1);
}

void frm业主应收管理::Label5_Click()
{
    m_ownerOrList->setCurrentIndex(0);
}

void frm业主应收管理::MSFlexGrid2_Click()
{
    preview();
}

void frm业主应收管理::navigate(int which)
{
    const int count = MSFlexGrid2->Rows() - 1;
    if (count <= 0) return;
    int row = std::max(1, MSFlexGrid2->Row());
    if (which == 0) row = 1;
    else if (which == 1) row = std::max(1, row - 1);
    else if (which == 2) row = std::min(count, row + 1);
    else row = count;
    MSFlexGrid2->setRow(row);
    preview();
}

ownerbilling::OwnerNoticeDrawing frm业主应收管理::drawingOf(int row)
{
    ownerbilling::OwnerNoticeDrawing d;
    d.notice = m_records.value(row - 1);
    const int office = Combo1->currentIndex();
    d.officeChosen = office >= 0 && office < m_offices.size();
    if (d.officeChosen) {
        d.officeName = m_offices[office].name;
        d.officeAddress = m_offices[office].address;
        d.officePhone = m_offices[office].phone;
    }
    d.items = ownerbilling::noticeItems(Db::shared(), d.notice.id);
    return d;
}

void frm业主应收管理::preview()
{
    picPrint->clear();
    const int count = MSFlexGrid2->Rows() - 1;
    if (count <= 0) return;
    const int row = std::max(1, MSFlexGrid2->Row());
    Label4->setText(S("共 %1 份第 %2 份").arg(count).arg(row));
    if (m_formatIndex < 0) return Messages::info(S("请先选择通知单格式"));
    auto page = NoticePreview::newPage(paperWidth(), paperHeight());
    QString failure;
    if (!runGuarded([&] { failure = ownerbilling::drawOwnerNotice(*page, 1, m_elements, drawingOf(row)); })) return;
    const double pixelsPerMm = logicalDpiX() / 25.4;
    picPrint->setFixedSize(int(paperWidth() * pixelsPerMm), int(paperHeight() * pixelsPerMm));
    picPrint->setPage(std::move(page));
    if (!failure.isEmpty()) Messages::info(failure);
}

bool frm业主应收管理::printListed(PrintSurface& surface)
{
    if (m_formatIndex < 0) {
        Messages::info(S("请先选择通知单格式"));
        return false;
    }
    QString failure;
    // A failure of the database or the printer leaves no half a run.
    const bool ok = runGuardedPrint(surface, [&] {
        surface.setScaleMode(UnitMillimeters);
        for (int row = 1; row < MSFlexGrid2->Rows(); ++row) {
            if (row > 1) surface.NewPage();
            failure = ownerbilling::drawOwnerNotice(surface, 1, m_elements, drawingOf(row));
            if (!failure.isEmpty()) {
                surface.KillDoc();
                return;
            }
        }
        surface.EndDoc();
    });
    if (!failure.isEmpty()) Messages::info(failure);
    return ok && failure.isEmpty();
}

void frm业主应收管理::printNotices()
{
    if (MSFlexGrid2->Rows() <= 1) return;
    printListed(PrintSurface::shared());
}
