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
            m_area->addItem(o.text());
            m_offices << OfficeRecord{o.code, c.name, c.address, c.phone};
        }
        m_items = ownerbilling::feeItemEntries(db);
    });
    m_area->setCurrentIndex(-1);
    fillItemList(m_feeItems, m_items);
    loadFormats();
    const QString month = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    m_months[0]->setText(month);
    m_months[1]->setText(month);
    m_noticeMonth->setText(month);
    m_tabs->setCurrentIndex(0);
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
    m_area = new QComboBox(this);
    m_area->setObjectName(S("Combo1"));
    m_area->setMinimumWidth(220);
    connect(m_area, qOverload<int>(&QComboBox::activated), this, [this](int) { areaChosen(); });
    top->addWidget(m_area);
    top->addStretch(1);
    root->addLayout(top);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(S("TabStrip1"));
    m_tabs->addTab(S("应收管理"));
    m_tabs->addTab(S("通知单打印"));
    m_tabs->addTab(S("催缴单打印"));
    m_tabs->setTabEnabled(2, false); // no page of its own
    root->addWidget(m_tabs);
    m_pages = new QStackedWidget(this);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0 && i < 2) m_pages->setCurrentIndex(i);
    });
    root->addWidget(m_pages, 1);
}

void frm业主应收管理::buildReceivablePage()
{
    // ---- the receivable page ----
    m_receivablePage = new QWidget(m_pages);
    m_receivablePage->setObjectName(S("Picture1"));
    auto* p1 = new QHBoxLayout(m_receivablePage);
    p1->setContentsMargins(2, 2, 2, 2);
    auto* left = new QVBoxLayout;
    auto* ownersHead = new QHBoxLayout;
    ownersHead->addWidget(namedLabel(m_receivablePage, S("业主列表"), S("Label1_1")));
    m_allOwners = new QCheckBox(S("选择全部"), m_receivablePage);
    m_allOwners->setObjectName(S("Check1"));
    connect(m_allOwners, &QCheckBox::clicked, this, [this] { allOwnersClicked(); });
    ownersHead->addStretch(1);
    ownersHead->addWidget(m_allOwners);
    left->addLayout(ownersHead);
    m_owners = new QTreeWidget(m_receivablePage);
    m_owners->setObjectName(S("TreeView1"));
    m_owners->setHeaderHidden(true);
    connect(m_owners, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { ownerClicked(n); });
    connect(m_owners, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n) {
        if (!m_settingChecks) ownerTicked(n);
    });
    left->addWidget(m_owners, 1);
    m_receivableChoice = new QWidget(m_receivablePage);
    m_receivableChoice->setObjectName(S("Picture2"));
    auto* p2 = new QVBoxLayout(m_receivableChoice);
    p2->setContentsMargins(0, 0, 0, 0);
    auto* itemsHead = new QHBoxLayout;
    itemsHead->addWidget(namedLabel(m_receivableChoice, S("收费项目"), S("Label1_2")));
    itemsHead->addStretch(1);
    m_allItems = new QCheckBox(S("选择全部"), m_receivableChoice);
    m_allItems->setObjectName(S("Check2"));
    connect(m_allItems, &QCheckBox::clicked, this, [this] { allItemsClicked(); });
    itemsHead->addWidget(m_allItems);
    p2->addLayout(itemsHead);
    m_feeItems = new QListWidget(m_receivableChoice);
    m_feeItems->setObjectName(S("List1"));
    m_feeItems->setMaximumHeight(130);
    p2->addWidget(m_feeItems);
    auto* months = new QHBoxLayout;
    months->addWidget(namedLabel(m_receivableChoice, S("收费年月范围  从"), S("Label1_3")));
    for (int i = 0; i < 2; ++i) {
        m_months[i] = new QLineEdit(m_receivableChoice);
        m_months[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        m_months[i]->setMaximumWidth(70);
        months->addWidget(m_months[i]);
        if (i == 0) months->addWidget(namedLabel(m_receivableChoice, S("至"), S("Label1_4")));
    }
    months->addStretch(1);
    p2->addLayout(months);
    auto* buttons = new QHBoxLayout;
    m_generate = namedButton(m_receivableChoice, S("应收生成"), S("Command1"));
    m_view = namedButton(m_receivableChoice, S("应收查看"), S("Command2"));
    m_generate->setEnabled(false);
    m_view->setEnabled(false);
    connect(m_generate, &QPushButton::clicked, this, [this] { generateClicked(); });
    connect(m_view, &QPushButton::clicked, this, [this] { viewClicked(); });
    buttons->addWidget(m_generate);
    buttons->addWidget(m_view);
    p2->addLayout(buttons);
    left->addWidget(m_receivableChoice);
    auto* leftBox = new QWidget(m_receivablePage);
    leftBox->setLayout(left);
    leftBox->setFixedWidth(300);
    left->setContentsMargins(0, 0, 0, 0);
    p1->addWidget(leftBox);
    auto* right = new QVBoxLayout;
    right->addWidget(namedLabel(m_receivablePage, S("应收列表"), S("Label1_5")));
    m_receivables = new Grid(m_receivablePage);
    m_receivables->setObjectName(S("MSFlexGrid1"));
    headGrid(m_receivables,
             {S("序"), S("业主"), S("收费项目"), S("年月"), S("收费标准"), S("面积"), S("金额"), S("说明"), {}, {}, {}, {}},
             {500, 3300, 1700, 900, 1000, 1000, 1100, 3900, 0, 0, 0, 0},
             {Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignRight, Grid::AlignRight, Grid::AlignRight,
              Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft});
    right->addWidget(m_receivables, 1);
    p1->addLayout(right, 1);
    m_pages->addWidget(m_receivablePage);
}

void frm业主应收管理::buildNoticePage()
{
    // ---- the notice page ----
    m_noticePage = new QWidget(m_pages);
    m_noticePage->setObjectName(S("Picture3"));
    auto* p3 = new QVBoxLayout(m_noticePage);
    p3->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QHBoxLayout;
    m_toolbar = new QToolBar(m_noticePage);
    m_toolbar->setObjectName(S("Toolbar1"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_toolbar->addSeparator();
    m_searchAndGenerate = m_toolbar->addAction(S("通知单检索及生成"));
    m_toolbar->addSeparator();
    m_print = m_toolbar->addAction(S("通知单打印"));
    m_toolbar->addSeparator();
    m_print->setEnabled(false);
    connect(m_searchAndGenerate, &QAction::triggered, this, [this] { GenerateOwnerNotices(); });
    connect(m_print, &QAction::triggered, this, [this] { printNotices(); });
    bar->addWidget(m_toolbar);
    bar->addWidget(namedLabel(m_noticePage, S("选择通知单格式"), S("Label1_7")));
    m_format = new QComboBox(m_noticePage);
    m_format->setObjectName(S("Combo2"));
    m_format->setEditable(true);
    m_format->setMinimumWidth(200);
    connect(m_format, qOverload<int>(&QComboBox::activated), this, [this](int) { formatChosen(); });
    bar->addWidget(m_format);
    bar->addStretch(1);
    p3->addLayout(bar);
    auto* body = new QHBoxLayout;
    m_noticeLeft = new QWidget(m_noticePage);
    m_noticeLeft->setObjectName(S("Picture5"));
    m_noticeLeft->setFixedWidth(300);
    auto* p5 = new QVBoxLayout(m_noticeLeft);
    p5->setContentsMargins(0, 0, 0, 0);
    m_ownerOrList = new QStackedWidget(m_noticeLeft);
    auto* owners = new QWidget(m_ownerOrList);
    auto* ow = new QVBoxLayout(owners);
    ow->setContentsMargins(0, 0, 0, 0);
    auto* owHead = new QHBoxLayout;
    owHead->addWidget(namedLabel(owners, S("业主列表"), S("Label1_6")));
    owHead->addStretch(1);
    m_allNoticeOwners = new QCheckBox(S("选择全部"), owners);
    m_allNoticeOwners->setObjectName(S("Check3"));
    connect(m_allNoticeOwners, &QCheckBox::clicked, this, [this] { allNoticeOwnersClicked(); });
    owHead->addWidget(m_allNoticeOwners);
    ow->addLayout(owHead);
    m_noticeOwners = new QTreeWidget(owners);
    m_noticeOwners->setObjectName(S("TreeView2"));
    m_noticeOwners->setHeaderHidden(true);
    ow->addWidget(m_noticeOwners, 1);
    m_ownerOrList->addWidget(owners);
    m_noticeListBox = new QWidget(m_ownerOrList);
    m_noticeListBox->setObjectName(S("Picture6"));
    auto* p6 = new QVBoxLayout(m_noticeListBox);
    p6->setContentsMargins(0, 0, 0, 0);
    auto* listHead = new QHBoxLayout;
    listHead->addWidget(namedLabel(m_noticeListBox, S("通知单列表"), S("Label1_11")));
    listHead->addStretch(1);
    auto* hide = namedButton(m_noticeListBox, S(" 隐藏 "), S("Label5"));
    hide->setFlat(true);
    hide->setStyleSheet(S("color: blue; background: rgb(212,208,200);"));
    connect(hide, &QPushButton::clicked, this, [this] { hideClicked(); });
    listHead->addWidget(hide);
    m_hide = hide;
    p6->addLayout(listHead);
    m_notices = new Grid(m_noticeListBox);
    m_notices->setObjectName(S("MSFlexGrid2"));
    headGrid(m_notices, {S("序"), S("业主"), S("合计金额"), {}, {}}, {500, 2700, 1300, 0, 0},
             {Grid::AlignLeft, Grid::AlignLeft, Grid::AlignRight, Grid::AlignLeft, Grid::AlignLeft});
    connect(m_notices, &Grid::cellClickedAt, this, [this](int, int) { noticeClicked(); });
    p6->addWidget(m_notices, 1);
    m_ownerOrList->addWidget(m_noticeListBox);
    p5->addWidget(m_ownerOrList, 1);
    m_noticeChoice = new QWidget(m_noticeLeft);
    m_noticeChoice->setObjectName(S("Picture4"));
    auto* p4 = new QVBoxLayout(m_noticeChoice);
    p4->setContentsMargins(0, 0, 0, 0);
    auto* itemHead = new QHBoxLayout;
    itemHead->addWidget(namedLabel(m_noticeChoice, S("收费项目"), S("Label1_9")));
    itemHead->addStretch(1);
    m_allNoticeItems = new QCheckBox(S("全选"), m_noticeChoice);
    m_allNoticeItems->setObjectName(S("Check4"));
    connect(m_allNoticeItems, &QCheckBox::clicked, this, [this] { allNoticeItemsClicked(); });
    itemHead->addWidget(m_allNoticeItems);
    p4->addLayout(itemHead);
    m_noticeItems = new QListWidget(m_noticeChoice);
    m_noticeItems->setObjectName(S("List2"));
    m_noticeItems->setMaximumHeight(120);
    p4->addWidget(m_noticeItems);
    auto* monthRow = new QHBoxLayout;
    monthRow->addWidget(namedLabel(m_noticeChoice, S("收费年月"), S("Label1_8")));
    m_noticeMonth = new QLineEdit(m_noticeChoice);
    m_noticeMonth->setObjectName(S("Text2"));
    m_noticeMonth->setMaximumWidth(80);
    monthRow->addWidget(m_noticeMonth);
    m_searchNotices = namedButton(m_noticeChoice, S("通知单检索"), S("Command3"));
    m_searchNotices->setEnabled(false);
    connect(m_searchNotices, &QPushButton::clicked, this, [this] { searchNoticesClicked(); });
    monthRow->addWidget(m_searchNotices);
    monthRow->addStretch(1);
    p4->addLayout(monthRow);
    p5->addWidget(m_noticeChoice);
    body->addWidget(m_noticeLeft);
    auto* viewer = new QVBoxLayout;
    auto* nav = new QHBoxLayout;
    const char* navNames[] = {"Label2_0", "Label3_0", "Label3_1", "Label2_1"};
    const char* navTexts[] = {"第一份", "上一份", "下一份", "最后"};
    for (int i = 0; i < 4; ++i) {
        m_nav[i] = namedButton(m_noticePage, S(navTexts[i]), S(navNames[i]));
        m_nav[i]->setFlat(true);
        m_nav[i]->setStyleSheet(S("color: blue; background: rgb(212,208,200); padding: 2px 8px;"));
        connect(m_nav[i], &QPushButton::clicked, this, [this, i] { navigate(i); });
        nav->addWidget(m_nav[i]);
        if (i == 1) {
            m_shownNotice = namedLabel(m_noticePage, S("共 0 份第 0 份"), S("Label4"));
            m_shownNotice->setStyleSheet(S("color: red;"));
            nav->addWidget(m_shownNotice);
        }
    }
    nav->addStretch(1);
    viewer->addLayout(nav);
    m_viewer = new QScrollArea(m_noticePage);
    m_viewer->setObjectName(S("PicBOX"));
    m_viewer->setAlignment(Qt::AlignCenter);
    m_viewer->setBackgroundRole(QPalette::Dark);
    m_viewer->verticalScrollBar()->setObjectName(S("VScroll1"));
    m_viewer->horizontalScrollBar()->setObjectName(S("HScroll1"));
    m_noticeView = new NoticePreview;
    m_noticeView->setObjectName(S("picPrint"));
    m_viewer->setWidget(m_noticeView);
    // The sheet stays white on the grey viewport.
    QPalette sheet = m_noticeView->palette();
    sheet.setColor(QPalette::Window, Qt::white);
    m_noticeView->setPalette(sheet);
    m_noticeView->setBackgroundRole(QPalette::Window);
    m_noticeView->setAutoFillBackground(true);
    viewer->addWidget(m_viewer, 1);
    body->addLayout(viewer, 1);
    p3->addLayout(body, 1);
    m_pages->addWidget(m_noticePage);
}

void frm业主应收管理::buildStatusBar(QVBoxLayout* root)
{
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(S("StatusBar1"));
    const char* words[] = {"操作员", "部门", "岗位"};
    for (int i = 0; i < 3; ++i) {
        m_statusBar->addWidget(new QLabel(S(words[i]), m_statusBar));
        m_panel[i] = new QLabel(m_statusBar);
        m_panel[i]->setMinimumWidth(90);
        m_statusBar->addWidget(m_panel[i]);
    }
    m_panel[3] = new QLabel(m_statusBar);
    m_statusBar->addWidget(m_panel[3], 1);
    m_statusBar->addPermanentWidget(new QLabel(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), m_statusBar));
    root->addWidget(m_statusBar);
}

void frm业主应收管理::loadFormats()
{
    m_format->clear();
    m_formats.clear();
    const Session& user = Session::current();
    runGuarded([&] {
        m_formats = printformats::departmentFormats(Db::shared(), printformats::departmentText(user.CurrentDeptNo, user.CurrentDeptName),
                                                    objectName());
    });
    for (const printformats::PrintFormat& f : m_formats) m_format->addItem(f.name);
    m_format->setCurrentIndex(-1);
    m_format->setEditText(QString());
    if (m_formats.size() == 1) {
        m_format->setCurrentIndex(0);
        formatChosen();
    }
}

void frm业主应收管理::areaChosen()
{
    const int index = m_area->currentIndex();
    if (index < 0) return;
    const QString office = index < m_offices.size() ? m_offices.at(index).code : QString();
    QList<ownerbilling::Owner> owners;
    if (!runGuarded([&] { owners = ownerbilling::ownersOf(Db::shared(), office); })) return;
    m_settingChecks = true;
    m_owners->hide();
    m_owners->clear();
    m_noticeOwners->clear();
    for (const ownerbilling::Owner& o : owners) {
        for (QTreeWidget* tree : {m_owners, m_noticeOwners}) {
            QTreeWidgetItem* n = ownerNode(tree, nullptr, S("Y") + o.code, o.text());
            if (o.ended) n->setBackground(0, QColor(255, 224, 192));
        }
    }
    m_owners->show();
    m_settingChecks = false;
    m_generate->setEnabled(m_owners->topLevelItemCount() > 0);
    m_view->setEnabled(true);
    m_searchNotices->setEnabled(true);
    m_tabs->setCurrentIndex(0);
    m_ownerOrList->setCurrentIndex(0);
    m_notices->clearBody();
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
        QTreeWidgetItem* n = ownerNode(m_owners, owner, S("Z") + QString::number(a.id), a.text());
        n->setData(0, kHasTagRole, bool(a.area));
        if (a.area) n->setData(0, kOwnerTagRole, a.area->toPlainString());
        if (a.movedOut) {
            n->setForeground(0, QColor(128, 64, 64));
            n->setBackground(0, QColor(255, 255, 0));
        }
    }
    m_settingChecks = was;
}

void frm业主应收管理::ownerClicked(QTreeWidgetItem* node)
{
    if (!node || !node->data(0, kOwnerKeyRole).toString().startsWith(QLatin1Char('Y')) || node->childCount() > 0) return;
    loadAccounts(node);
    node->setExpanded(true);
}

void frm业主应收管理::ownerTicked(QTreeWidgetItem* node)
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

void frm业主应收管理::allOwnersClicked()
{
    setChecks(m_owners, m_allOwners->isChecked() ? Qt::Checked : Qt::Unchecked);
}

void frm业主应收管理::allNoticeOwnersClicked()
{
    setChecks(m_noticeOwners, m_allNoticeOwners->isChecked() ? Qt::Checked : Qt::Unchecked);
}

void frm业主应收管理::allItemsClicked()
{
    for (int i = 0; i < m_feeItems->count(); ++i) m_feeItems->item(i)->setCheckState(m_allItems->isChecked() ? Qt::Checked : Qt::Unchecked);
}

void frm业主应收管理::allNoticeItemsClicked()
{
    for (int i = 0; i < m_noticeItems->count(); ++i) m_noticeItems->item(i)->setCheckState(m_allNoticeItems->isChecked() ? Qt::Checked : Qt::Unchecked);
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

void frm业主应收管理::generateClicked()
{
    m_receivables->clearBody();
    const QString refusal = ownerbilling::monthRangeRefusal(m_months[0]->text(), m_months[1]->text());
    if (!refusal.isEmpty()) return Messages::info(refusal, Messages::appTitle(), MsgIcon::None);
    bool anyTicked = false;
    QList<ownerbilling::TickedAccount> accounts;
    for (QTreeWidgetItem* n : treeNodes(m_owners)) {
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
    const QStringList items = tickedItems(m_feeItems);
    if (items.isEmpty()) return Messages::info(S("请选择收费项目"), Messages::appTitle(), MsgIcon::None);
    if (const QString question = ownerbilling::longRangeQuestion(m_months[0]->text().toInt(), m_months[1]->text().toInt());
        !question.isEmpty() && !Messages::askYesNo(question))
        return;
    // A run that passed the checks replaces the registrations the difference row reads,
    // also when it fails: a failed run leaves none behind.
    m_collected.clear();
    ownerbilling::GenerationRun run;
    const bool done = runGuarded([&] {
        run = ownerbilling::generate(Db::shared(), Session::current().CurrentDeptNo, accounts, items, m_months[0]->text().toInt(),
                                     m_months[1]->text().toInt());
    });
    if (!done) return;
    m_collected = run.registrations;
    appendGeneratedRows(run);
}

void frm业主应收管理::appendGeneratedRows(const ownerbilling::GenerationRun& run)
{
    m_receivables->setRedraw(false);
    for (const ownerbilling::GeneratedRow& g : run.rows) {
        const ownerbilling::FeeRegistration& r = run.registrations[g.registration];
        const int row = m_receivables->Rows();
        m_receivables->AddItem({QString::number(row), r.label, itemEntry(r.item), QString::number(g.month), ownerbilling::plainMoney(*r.rate),
                              r.area ? r.area->toPlainString() : QString(),
                              r.byArea ? g.amount.toString(2) : ownerbilling::plainMoney(g.amount), g.note, r.owner, r.item, r.department,
                              QString::number(r.account)});
    }
    m_receivables->setRedraw(true);
}

void frm业主应收管理::viewClicked()
{
    const QStringList owners = tickedOwners(m_owners);
    if (owners.isEmpty()) return Messages::info(S("请选择业主"), Messages::appTitle(), MsgIcon::None);
    const QStringList items = tickedItems(m_feeItems);
    if (items.isEmpty()) return Messages::info(S("请选择收费项目"), Messages::appTitle(), MsgIcon::None);
    QList<ownerbilling::ViewRow> rows;
    if (!runGuarded([&] { rows = ownerbilling::viewReceivables(Db::shared(), owners, items, m_months[0]->text(), m_months[1]->text()); })) return;
    QHash<QString, QString> ownerText;
    for (int i = 0; i < m_owners->topLevelItemCount(); ++i) {
        QTreeWidgetItem* n = m_owners->topLevelItem(i);
        ownerText.insert(n->data(0, kOwnerKeyRole).toString().mid(1), n->text(0));
    }
    m_receivables->setRedraw(false);
    m_receivables->clearBody();
    int n = 0;
    for (const ownerbilling::ViewRow& r : rows)
        m_receivables->AddItem({QString::number(++n), ownerText.value(r.owner), itemEntry(r.item), r.month, r.price, r.usage,
                              ownerbilling::plainMoney(r.amount), r.note, QString(), QString(), QString(), QString::number(r.id)});
    m_receivables->setRedraw(true);
}

void frm业主应收管理::应收生成(int month, const QString& owner, const QString& label)
{
    const QStringList items = tickedItems(m_feeItems);
    if (items.isEmpty() || m_collected.isEmpty()) return;
    QList<ownerbilling::DifferenceRow> rows;
    if (!runGuarded([&] { rows = ownerbilling::addDifferenceRows(Db::shared(), Session::current().CurrentDeptNo, month, owner, items, m_collected); }))
        return;
    for (const ownerbilling::DifferenceRow& r : rows) {
        const int row = m_receivables->Rows();
        m_receivables->AddItem({QString::number(row), label, itemEntry(r.item), QString::number(r.month), ownerbilling::plainMoney(r.rate),
                              r.area ? r.area->toPlainString() : QString(), ownerbilling::plainMoney(r.amount), r.note, QString(), QString(),
                              QString(), QString::number(r.id)});
    }
}

// ---- the notice page ----

void frm业主应收管理::formatChosen()
{
    const int index = m_format->currentIndex();
    if (index < 0 || index >= m_formats.size()) return;
    const printformats::PrintFormat& f = m_formats[index];
    QList<printformats::PrintFormatItem> items;
    if (!runGuarded([&] { items = printformats::formatItems(Db::shared(), printformats::formatNumber(f.id)); })) {
        // The format in force stays, and so does its name in the list.
        const QSignalBlocker quiet(m_format);
        m_format->setCurrentIndex(m_formatIndex);
        return;
    }
    m_formatIndex = index;
    m_elements = ownerbilling::elementsOf(f, items);
    fillItemList(m_noticeItems, m_items);
    m_allNoticeItems->setChecked(false);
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

void frm业主应收管理::searchNoticesClicked()
{
    const QStringList owners = tickedOwners(m_noticeOwners);
    if (owners.isEmpty()) return Messages::info(S("请选业主"));
    QList<ownerbilling::OwnerNoticeRecord> records;
    if (!runGuarded([&] { records = ownerbilling::searchOwnerNotices(Db::shared(), owners, m_noticeMonth->text(), m_format->currentText()); }))
        return;
    for (ownerbilling::OwnerNoticeRecord& r : records) r.total.clear();
    showNotices(records);
}

void frm业主应收管理::GenerateOwnerNotices()
{
    if (m_noticeItems->count() == 0) return Messages::info(S("请选择通知单格式"));
    const QStringList items = tickedItems(m_noticeItems);
    if (items.isEmpty()) return Messages::info(S("请选择收费项目"));
    const QStringList owners = tickedOwners(m_noticeOwners);
    if (owners.isEmpty()) return Messages::info(S("请选业主"));
    const QString refusal = ownerbilling::monthRefusal(m_noticeMonth->text());
    if (!refusal.isEmpty()) return Messages::info(refusal);
    QList<ownerbilling::OwnerNoticeRecord> records;
    if (!runGuarded([&] {
            records = ownerbilling::generateOwnerNotices(Db::shared(), Session::current().CurrentDeptNo, owners, m_noticeMonth->text(),
                                                         m_format->currentText(), items, QDate::currentDate());
        }))
        return;
    QHash<QString, QString> names;
    for (int i = 0; i < m_noticeOwners->topLevelItemCount(); ++i) {
        QTreeWidgetItem* n = m_noticeOwners->topLevelItem(i);
        names.insert(n->data(0, kOwnerKeyRole).toString().mid(1), n->text(0));
    }
    for (ownerbilling::OwnerNoticeRecord& r : records) r.ownerName = names.value(r.owner).section(QLatin1Char(' '), 1);
    showNotices(records);
}

void frm业主应收管理::showNotices(const QList<ownerbilling::OwnerNoticeRecord>& records)
{
    m_records = records;
    m_notices->setRedraw(false);
    m_notices->clearBody();
    int n = 0;
    for (const ownerbilling::OwnerNoticeRecord& r : records)
        m_notices->AddItem({QString::number(++n), r.owner + QLatin1Char(' ') + r.ownerName, r.amountDue, QString(), QString::number(r.id)});
    m_notices->setRedraw(true);
    m_print->setEnabled(!records.isEmpty());
    if (records.isEmpty()) {
        m_noticeView->clear();
        m_shownNotice->setText(S("共 0 份第 0 份"));
    } else {
        m_notices->setRow(1);
        preview();
    }
    m_ownerOrList->setCurrentIndex(1);
}

void frm业主应收管理::hideClicked()
{
    m_ownerOrList->setCurrentIndex(0);
}

void frm业主应收管理::noticeClicked()
{
    preview();
}

void frm业主应收管理::navigate(int which)
{
    const int count = m_notices->Rows() - 1;
    if (count <= 0) return;
    int row = std::max(1, m_notices->Row());
    if (which == 0) row = 1;
    else if (which == 1) row = std::max(1, row - 1);
    else if (which == 2) row = std::min(count, row + 1);
    else row = count;
    m_notices->setRow(row);
    preview();
}

ownerbilling::OwnerNoticeDrawing frm业主应收管理::drawingOf(int row)
{
    ownerbilling::OwnerNoticeDrawing d;
    d.notice = m_records.value(row - 1);
    const int office = m_area->currentIndex();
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
    m_noticeView->clear();
    const int count = m_notices->Rows() - 1;
    if (count <= 0) return;
    const int row = std::max(1, m_notices->Row());
    m_shownNotice->setText(S("共 %1 份第 %2 份").arg(count).arg(row));
    if (m_formatIndex < 0) return Messages::info(S("请先选择通知单格式"));
    auto page = NoticePreview::newPage(paperWidth(), paperHeight());
    QString failure;
    if (!runGuarded([&] { failure = ownerbilling::drawOwnerNotice(*page, 1, m_elements, drawingOf(row)); })) return;
    const double pixelsPerMm = logicalDpiX() / 25.4;
    m_noticeView->setFixedSize(int(paperWidth() * pixelsPerMm), int(paperHeight() * pixelsPerMm));
    m_noticeView->setPage(std::move(page));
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
        for (int row = 1; row < m_notices->Rows(); ++row) {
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
    if (m_notices->Rows() <= 1) return;
    printListed(PrintSurface::shared());
}
