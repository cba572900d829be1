/*
 * Runs the owner receivable screen: one page for receivables and one for searching, generating and
 * printing payment notices. Choosing an area loads its owners into both pages and drops the
 * notices listed so far. Search and generation both end in showNotices, which fills the list,
 * opens or closes the print action and turns to the list. The viewer asks back through drawingOf
 * for what it draws. The combo's index is also the index into m_offices, so the two must be filled
 * together.
 */
#include "ownerbilling/frm业主应收管理.h"

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "notices/noticedata.h"
#include "ownerbilling/billingrules.h"
#include "ownerbilling/ownernoticechoice.h"
#include "ownerbilling/ownernoticedrawing.h"
#include "ownerbilling/ownernoticeformat.h"
#include "ownerbilling/ownernoticelist.h"
#include "ownerbilling/ownernoticeviewer.h"
#include "ownerbilling/ownerreceivablepanel.h"
#include "ownerbilling/ownerticktree.h"
#include "reference/reference_data.h"

// Builds the widgets first, since everything after it writes into them, then loads offices, fee
// items, the notice format and the current month.
frm业主应收管理::frm业主应收管理(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm业主应收管理"));
    setWindowTitle(S("业主应收管理"));
    QFont f(S("微软雅黑"));
    f.setPointSizeF(9);
    setFont(f);
    buildUi();
    maximiseOnActivation(this);
    // The default printer is read again each time the activation callback runs, so a change made
    // outside the program can show up while the window stays open.
    whenActivated(this, [this] { m_panel[3]->setText(S("默认打印机：") + QPrinterInfo::defaultPrinterName()); });

    const Session& user = Session::current();
    m_panel[0]->setText(user.CurrentUserName);
    m_panel[1]->setText(user.CurrentDeptName);
    m_panel[2]->setText(user.CurrentPostName);
    runGuarded([&] {
        Db& db = Db::shared();
        QList<reference::OfficeChoice> offices = reference::userOffices(db, user);
        // A stable sort keeps offices that compare equal in the order userOffices gave them.
        std::stable_sort(offices.begin(), offices.end(), [](const reference::OfficeChoice& a, const reference::OfficeChoice& b) {
            return ownerbilling::officeCodeBefore(a.code, b.code);
        });
        for (const reference::OfficeChoice& o : offices) {
            // Read before either list grows: if it throws, the combo and m_offices still have the
            // same length.
            const notices::OfficeContact c = notices::officeContact(db, o.code);
            m_area->addItem(o.text());
            m_offices << OfficeRecord{o.code, c.name, c.address, c.phone};
        }
    });
    // Set before the format is loaded, because the loaded callback from buildNoticePage hands
    // m_items to the notice choice.
    m_items = ownerbilling::feeItemEntries(AppContext::current().FeeItems);
    // A combo selects its first entry when items are added to an empty one; this puts it back to
    // no area, so the user has to choose and areaChosen gets to run.
    m_area->setCurrentIndex(-1);
    m_receivablePage->listFeeItems(m_items);
    m_format->load(objectName());
    // Year and month without a separator, so 5 March 2024 gives 202403.
    const QString month = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    m_receivablePage->setMonths(month);
    m_noticeChoice->setMonth(month);
    m_tabs->setCurrentIndex(0);
    m_pages->setCurrentIndex(0);
}

// The order matters: buildAreaAndTabs creates m_pages, then the receivable page goes in as index 0
// and the notice page as index 1, matching the tab numbers.
void frm业主应收管理::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(3, 3, 3, 0);
    root->setSpacing(3);
    buildAreaAndTabs(root);
    m_receivablePage = new ownerbilling::OwnerReceivablePanel(m_pages);
    m_pages->addWidget(m_receivablePage);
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
        // The stack has pages for the first two tabs only; an index outside them, such as -1 for
        // no tab, leaves the page as it is.
        if (i >= 0 && i < 2) m_pages->setCurrentIndex(i);
    });
    root->addWidget(m_pages, 1);
}

// Puts the notice page together and wires its parts to each other. The format box and the notice
// list must exist before the viewer, which receives both pointers when it is created.
void frm业主应收管理::buildNoticePage()
{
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
    m_searchAndGenerate->setObjectName(S("searchAndGenerate"));
    m_toolbar->addSeparator();
    m_print = m_toolbar->addAction(S("通知单打印"));
    m_print->setObjectName(S("printNotices"));
    m_toolbar->addSeparator();
    // Stays closed until showNotices has something to print.
    m_print->setEnabled(false);
    connect(m_searchAndGenerate, &QAction::triggered, this, [this] { GenerateOwnerNotices(); });
    bar->addWidget(m_toolbar);
    m_format = new ownerbilling::OwnerNoticeFormat(m_noticePage, bar);
    bar->addStretch(1);
    p3->addLayout(bar);
    auto* body = new QHBoxLayout;
    m_noticeLeft = new QWidget(m_noticePage);
    m_noticeLeft->setObjectName(S("Picture5"));
    m_noticeLeft->setFixedWidth(300);
    auto* p5 = new QVBoxLayout(m_noticeLeft);
    p5->setContentsMargins(0, 0, 0, 0);
    // Page 0 is the owner tree and page 1 the notice list; the other methods switch between them
    // by these numbers.
    m_ownerOrList = new QStackedWidget(m_noticeLeft);
    auto* owners = new QWidget(m_ownerOrList);
    auto* ow = new QVBoxLayout(owners);
    ow->setContentsMargins(0, 0, 0, 0);
    m_noticeOwners = new ownerbilling::OwnerTickTree(owners, ow, {"Label1_6", "Check3", "TreeView2"}, false);
    m_ownerOrList->addWidget(owners);
    m_noticeList = new ownerbilling::OwnerNoticeList(m_ownerOrList);
    m_noticeList->onHide = [this] { hideClicked(); };
    m_ownerOrList->addWidget(m_noticeList);
    p5->addWidget(m_ownerOrList, 1);
    m_noticeChoice = new ownerbilling::OwnerNoticeChoice(m_noticeLeft);
    m_noticeChoice->onSearch = [this] { searchNoticesClicked(); };
    p5->addWidget(m_noticeChoice);
    body->addWidget(m_noticeLeft);
    auto* viewer = new QVBoxLayout;
    m_viewer = new ownerbilling::OwnerNoticeViewer(m_noticePage, viewer, m_noticeList, m_format);
    // The viewer holds no office or database data of its own for this; it gets a complete drawing
    // for a row each time it calls back.
    m_viewer->drawingOf = [this](int row) { return drawingOf(row); };
    m_noticeList->onRowClicked = [this] { m_viewer->preview(); };
    connect(m_print, &QAction::triggered, m_viewer, [this] { m_viewer->printClicked(); });
    // Set here, after m_noticeChoice exists and before the constructor calls load.
    m_format->loaded = [this] { m_noticeChoice->listFeeItems(m_items); };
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
    // The fourth panel holds the printer name and takes the spare width; the first three get the
    // user's name, department and post from the constructor.
    m_panel[3] = new QLabel(m_statusBar);
    m_statusBar->addWidget(m_panel[3], 1);
    for (const char* format : {"yyyy-MM-dd", "HH:mm"}) {
        auto* clock = new QLabel(m_statusBar);
        m_statusBar->addPermanentWidget(clock);
        runStatusClock(clock, QString::fromLatin1(format), 30000);
    }
    root->addWidget(m_statusBar);
}

// Loads the owners of the chosen area and resets the screen to its first tab. If the query fails
// it returns before touching either owner list, so the lists loaded earlier stay.
void frm业主应收管理::areaChosen()
{
    const int index = m_area->currentIndex();
    if (index < 0) return;
    const QString office = index < m_offices.size() ? m_offices.at(index).code : QString();
    QList<ownerbilling::Owner> owners;
    if (!runGuarded([&] { owners = ownerbilling::ownersOf(Db::shared(), office); })) return;
    m_receivablePage->listOwners(owners);
    m_noticeOwners->listOwners(owners);
    m_noticeChoice->openSearch();
    m_tabs->setCurrentIndex(0);
    m_ownerOrList->setCurrentIndex(0);
    // The listed notices belong to the previous area, while drawingOf takes the office from the
    // combo at drawing time, so they are cleared and printing is closed with them.
    m_noticeList->clear();
    m_print->setEnabled(false);
}

// ---- the notice page ----

namespace {
// The notice page's refusals: a plain box with its OK button.
void plainNote(const QString& text)
{
    Messages::info(text, Messages::appTitle(), MsgIcon::None);
}
} // namespace

// Finds stored notices for the ticked owners, the month and the format. With no owner ticked, or
// when the query fails, the notices on show are left alone.
void frm业主应收管理::searchNoticesClicked()
{
    const QStringList owners = m_noticeOwners->tickedOwners();
    if (owners.isEmpty()) return plainNote(S("请选业主"));
    QList<ownerbilling::OwnerNoticeRecord> records;
    if (!runGuarded([&] { records = ownerbilling::searchOwnerNotices(Db::shared(), owners, m_noticeChoice->monthText(), m_format->name()); }))
        return;
    // Found notices are listed with their total blank; those from GenerateOwnerNotices keep
    // theirs.
    for (ownerbilling::OwnerNoticeRecord& r : records) r.total.clear();
    showNotices(records);
}

// Checks the format's fee items, the ticked items, the ticked owners and the month, in that order,
// and stops at the first refusal, so nothing is generated from an incomplete choice.
void frm业主应收管理::GenerateOwnerNotices()
{
    if (!m_noticeChoice->itemsListed()) return plainNote(S("请选择通知单格式"));
    const QStringList items = m_noticeChoice->tickedItems();
    if (items.isEmpty()) return plainNote(S("请选择收费项目"));
    const QStringList owners = m_noticeOwners->tickedOwners();
    if (owners.isEmpty()) return plainNote(S("请选业主"));
    const QString refusal = ownerbilling::monthRefusal(m_noticeChoice->monthText());
    if (!refusal.isEmpty()) return plainNote(refusal);
    QList<ownerbilling::OwnerNoticeRecord> records;
    if (!runGuarded([&] {
            records = ownerbilling::generateOwnerNotices(Db::shared(), Session::current().CurrentDeptNo, owners, m_noticeChoice->monthText(),
                                                         m_format->name(), items, QDate::currentDate());
        }))
        return;
    // The name shown comes from the owner tree, looked up by the record's owner, so the tree must
    // still hold the owners the notices were made for.
    for (ownerbilling::OwnerNoticeRecord& r : records) r.ownerName = m_noticeOwners->ownerName(r.owner);
    showNotices(records);
}

// Shared end of search and generation. The list is filled before the viewer goes to the first
// notice, since the viewer works on that list. An empty result still turns to the list page, with
// printing closed.
void frm业主应收管理::showNotices(const QList<ownerbilling::OwnerNoticeRecord>& records)
{
    m_noticeList->showNotices(records);
    m_print->setEnabled(!records.isEmpty());
    m_viewer->showFirst();
    m_ownerOrList->setCurrentIndex(1);
}

// Only turns back to the owner tree; the notices stay in the list and the print action keeps its
// state.
void frm业主应收管理::hideClicked()
{
    m_ownerOrList->setCurrentIndex(0);
}

// Gathers what one notice needs for drawing: the record from the list, the office's contact data
// and the items read from the database on each call. The query is not guarded here, so an error
// passes to the caller.
ownerbilling::OwnerNoticeDrawing frm业主应收管理::drawingOf(int row)
{
    ownerbilling::OwnerNoticeDrawing d;
    d.notice = m_noticeList->notice(row);
    const int office = m_area->currentIndex();
    // No area chosen gives index -1; the office fields then keep their defaults and officeChosen
    // tells the drawing so.
    d.officeChosen = office >= 0 && office < m_offices.size();
    if (d.officeChosen) {
        d.officeName = m_offices[office].name;
        d.officeAddress = m_offices[office].address;
        d.officePhone = m_offices[office].phone;
    }
    d.items = ownerbilling::noticeItems(Db::shared(), d.notice.id);
    return d;
}
