/*
 * Builds the screen on which a department's receipt layouts are drawn, then saved to or read from
 * the shared database. m_layout is the working copy: the element tabs, the page and the paper tab
 * are filled from it, and their callbacks come back here to be passed on. Picking a name in the
 * list only hides the page; 刷新 loads the pick and shows it again. m_new and m_loaded decide what
 * the commands may do. Whoever replaces m_layout must then refill the tabs and call applyPage, in
 * that order, because applyPage works from the paper tab's boxes.
 */
#include "receipts/frm自定义票据格式设置.h"

#include <QComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "receipts/layoutelementtab.h"
#include "receipts/layoutpage.h"
#include "receipts/layoutpapertab.h"
#include "common/text.h"

namespace design = receipts::design;
using design::Kind;

// Creation order matters: the tabs exist before the page, the command bar is added to the already
// installed outer layout, and the page's callbacks are set before the first layout is chosen.
frm自定义票据格式设置::frm自定义票据格式设置(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm自定义票据格式设置"));
    setWindowTitle(S("自定义票据格式设置"));
    // Room for the tools and a whole receipt where the main window has it.
    QSize size(1000, 700);
    // The preferred 1320 x 920 is cut to the main window's inner size less a margin, but never
    // below 1000 x 700. An inner size of 1400 x 900 gives 1320 x 840; one of 900 x 600 leaves 1000
    // x 700.
    if (WindowHost* host = WindowHost::instance(); host && host->mainWindow())
        size = size.expandedTo(QSize(1320, 920).boundedTo(host->innerSize() - QSize(40, 60)));
    resize(size);
    centreWhenFirstShown(this);
    // A cancelled dialog gives nullopt, which keeps it apart from a confirmed but unchanged font.
    chooseFont = [this](const QFont& preset) -> std::optional<QFont> {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, preset, this, S("字体"));
        if (!ok) return std::nullopt;
        return f;
    };

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(3, 4, 3, 3);
    buildTools();
    middle->addWidget(m_tools);
    m_view = new QScrollArea(this);
    m_view->setObjectName(S("Picture3"));
    m_view->setAlignment(Qt::AlignCenter);
    m_view->setBackgroundRole(QPalette::Dark);
    m_view->horizontalScrollBar()->setObjectName(S("HScroll1"));
    m_view->verticalScrollBar()->setObjectName(S("VScroll1"));
    // Both bars stand along the viewport's edges, disabled while the paper fits across it.
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (QScrollBar* bar : {m_view->horizontalScrollBar(), m_view->verticalScrollBar()})
        connect(bar, &QScrollBar::rangeChanged, bar, [bar](int, int max) { bar->setEnabled(max > 0); });
    m_page = new LayoutPage;
    // The page gets the address of m_layout, so loading or starting a layout assigns into this
    // member and the address stays valid.
    m_page->setLayoutModel(&m_layout);
    m_paperRoom = new QWidget;
    auto* room = new QVBoxLayout(m_paperRoom);
    // The fixed-size constraint makes the room follow the page's size plus the margins applyPage
    // sets; the scroll ranges come from that sum.
    room->setSizeConstraint(QLayout::SetFixedSize);
    room->setContentsMargins(0, 0, 0, 0);
    room->addWidget(m_page);
    m_view->setWidget(m_paperRoom);
    // One step of a scroll bar moves the page by a millimetre.
    const int mm = qMax(1, qRound(m_page->scale().px(1)));
    m_view->horizontalScrollBar()->setSingleStep(mm);
    m_view->verticalScrollBar()->setSingleStep(mm);
    middle->addWidget(m_view, 1);
    outer->addLayout(middle, 1);
    // Called between the page row and the status bar because it appends itself to the outer
    // layout; its place here is its place on screen.
    buildCommandBar();
    // Four panels: the department and post captions, the date and the time.
    QStatusBar* status = newStatusBar(this);
    const QList<QLabel*> panels = addStatusPanels(status, {S("部门"), S("岗位"), QString(), QString()}, 1);
    runStatusClock(panels.at(2), S("yyyy-MM-dd"), 60000);
    runStatusClock(panels.at(3), S("HH:mm:ss"));
    outer->addWidget(status);

    // The page reports an element by kind and index, and the tab of that kind does the work, so
    // grid and page keep the same selection.
    m_page->pressed = [this](Kind kind, int i) { elements(kind)->pressedOnPage(i); };
    m_page->dragged = [this](Kind kind, int i) { elements(kind)->afterDrag(i); };
    m_page->textDoubleClicked = [this](int i) { elements(Kind::Text)->chooseElement(i); };
    m_page->emptyClicked = [this] { 清除选择(); };
    m_page->textTyped = [this](int i, const QString& t) {
        m_layout.texts[i].text = t;
        // Element i stands in grid row i + 1, so the first text, index 0, is written to row 1. The
        // model is updated first, then the grid, then the tab's work after a change on the page.
        elements(Kind::Text)->setShownCell(i + 1, LayoutElementTab::kFirstCellCol, t);
        elements(Kind::Text)->afterDrag(i);
    };

    // Zero selects nothing, so the choice is made here: the first layout is named but stays hidden
    // until 刷新 loads it. With an empty list, also after a failed read, the screen goes straight to
    // a new layout.
    loadList(0);
    if (m_list->count() > 0) {
        m_list->setCurrentIndex(0);
        showLayout(false);
    } else {
        新增格式();
    }
}

// The numeric value of Kind is the index into the three tabs, so a new kind needs a larger array
// as well as a tab from buildTools. Valid only once buildTools has filled the array.
LayoutElementTab* frm自定义票据格式设置::elements(Kind kind) const
{
    return m_elementTabs[int(kind)];
}

void frm自定义票据格式设置::buildCommandBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(S("Picture2"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(new QLabel(S("自定义格式名称"), bar));
    m_list = namedComboBox(bar, S("Combo2"));
    // Editable so that a new layout can be named here; NoInsert keeps a typed name from becoming
    // an entry without a stored ID.
    m_list->setEditable(true);
    m_list->setInsertPolicy(QComboBox::NoInsert);
    m_list->setMinimumWidth(220);
    row->addWidget(m_list);
    m_newButton = namedButton(bar, S("新增格式"), S("Command9"));
    m_deleteLayout = namedButton(bar, S("删除格式"), S("Command11"));
    // Enabled while a stored layout is edited; it deletes nothing: layouts are kept for
    // the receipts printed on them.
    m_deleteLayout->setEnabled(false);
    QPushButton* refresh = namedButton(bar, S("刷新"), S("Command12"));
    QPushButton* save = namedButton(bar, S("保存格式"), S("Command13"));
    QPushButton* exit = namedButton(bar, S("退出"), S("Command14"));
    row->addStretch(1);
    for (QPushButton* b : {m_newButton, m_deleteLayout, refresh, save, exit}) row->addWidget(b);
    static_cast<QVBoxLayout*>(layout())->addWidget(bar);

    // activated comes from the user's choice only, not from setCurrentIndex, so refilling the list
    // in loadList doesn't hide the page.
    connect(m_list, &QComboBox::activated, this, [this] { showLayout(false); });
    // One button starts and cancels a new layout. Since 新增格式 leaves no entry selected, cancelling
    // through 刷新 normally ends with the page hidden until an entry is picked.
    connect(m_newButton, &QPushButton::clicked, this, [this] { m_new ? 刷新() : 新增格式(); });
    connect(refresh, &QPushButton::clicked, this, [this] { 刷新(); });
    connect(save, &QPushButton::clicked, this, [this] { 保存格式(); });
    connect(exit, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void frm自定义票据格式设置::buildTools()
{
    m_tools = new QWidget(this);
    m_tools->setObjectName(S("Picture1"));
    m_tools->setFixedWidth(420);
    auto* v = new QVBoxLayout(m_tools);
    v->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(m_tools);
    m_tabs->setObjectName(S("TabStrip1"));
    v->addWidget(m_tabs);

    for (auto [kind, caption] : {std::pair{Kind::Line, "画线"}, std::pair{Kind::Text, "文字"}, std::pair{Kind::Field, "票据内容"}}) {
        auto* tab = new LayoutElementTab(kind, m_layout);
        m_tabs->addTab(tab, S(caption));
        m_elementTabs[int(kind)] = tab;
        // A marked line shows handles at its ends, which can be dragged separately; texts and
        // fields get a border, as they move as a whole.
        tab->marked = [this](Kind k, int i) {
            if (k == Kind::Line)
                m_page->showHandles(i);
            else
                m_page->addBorder(k, i);
        };
        tab->changed = [this] { m_page->update(); };
        // Removing an element shifts the indexes of those behind it, so marks and editors tied to
        // an index are dropped.
        tab->deleted = [this] { 清除选择(); };
        // Goes through the screen's chooseFont at the time of the call, so a function put there
        // after construction is used too.
        tab->chooseFont = [this](const QFont& preset) { return chooseFont(preset); };
    }
    // Lines are left out because none of their cells is a button cell in cellUse.
    for (Kind kind : {Kind::Text, Kind::Field}) elements(kind)->addCellButtons();

    // Pictures: layouts hold none, so the tab only shows its empty list.
    auto* f4 = new QWidget;
    f4->setObjectName(S("Frame4"));
    m_tabs->addTab(f4, S("插入图片"));
    auto* v4 = new QVBoxLayout(f4);
    auto* pictures = new Grid(f4);
    pictures->setObjectName(S("MSFlexGrid4"));
    const QStringList heads{S("序"), S("图片"), S("L"), S("T"), S("W"), S("H")};
    pictures->setCols(int(heads.size()));
    pictures->setRows(1);
    for (int c = 0; c < heads.size(); ++c) pictures->setTextMatrix(0, c, heads[c]);
    v4->addWidget(pictures);
    auto* pictureButtons = new QHBoxLayout;
    for (auto [caption, name] : {std::pair{"添加", "Command8"}, std::pair{"删除", "Command7"}}) {
        QPushButton* b = namedButton(f4, S(caption), S(name));
        b->setEnabled(false);
        pictureButtons->addWidget(b);
    }
    pictureButtons->addStretch(1);
    v4->addLayout(pictureButtons);

    // Page settings.
    m_paperTab = new LayoutPaperTab;
    m_tabs->addTab(m_paperTab, S("页面设置"));
    m_paperTab->gridChanged = [this] { applyPage(); };

    m_paperTab->whenConfirmClicked([this] { 确定(); });
    // Connected after the tabs are added: the first addTab already changes the current tab, and
    // m_page doesn't exist yet at that point.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { m_page->showHandles(-1); });
}

// Refills the list and selects the entry with selectId; 0 asks for no selection. A database error
// is shown, and the list keeps what was added until then.
void frm自定义票据格式设置::loadList(qint64 selectId)
{
    m_list->clear();
    runGuarded(
        [&] {
            for (const receipts::LayoutEntry& e : receipts::layoutsOf(Db::shared(), Session::current().CurrentDeptNo)) {
                m_list->addItem(e.name, e.id);
                if (e.id == selectId) m_list->setCurrentIndex(m_list->count() - 1);
            }
        },
        [&](const DbError& e) { Messages::info(e.text()); });
    // A combo box makes its first added item current by itself, so "no selection" has to be set
    // after filling.
    if (!selectId) m_list->setCurrentIndex(-1);
}

// The flag, the tools and the page's visibility change together here, so m_loaded can be tested
// for all three.
void frm自定义票据格式设置::showLayout(bool shown)
{
    m_loaded = shown;
    m_tools->setEnabled(shown);
    m_view->setVisible(shown);
}

void frm自定义票据格式设置::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    applyPage(); // a size typed into the boxes shows even before it is confirmed
}

// Puts an empty layout on the page without touching the database; it is stored by 保存格式. The
// selection is cleared first, while the indexes still belong to the old layout.
void frm自定义票据格式设置::新增格式()
{
    清除选择();
    m_new = true;
    m_newButton->setText(S("取消新增"));
    m_deleteLayout->setEnabled(false);
    m_paperTab->setConfirmEnabled(false);
    // A new layout starts empty: nothing of the layout shown before goes with it.
    m_layout = ReceiptLayout();
    m_layout.dept = Session::current().CurrentDeptNo;
    // The name typed or shown, "需使用票据管理" and the sheets per book stay as they are.
    const QString name = m_list->currentText();
    // Dropping the current index also empties the edit field, which is why the name was read
    // before and is put back after.
    m_list->setCurrentIndex(-1);
    m_list->setEditText(name);
    m_paperTab->showPaper(m_layout);
    for (Kind kind : {Kind::Line, Kind::Text, Kind::Field}) elements(kind)->fill();
    m_page->setLayoutModel(&m_layout);
    applyPage();
    m_tabs->setCurrentIndex(4);
    showLayout(true);
}

// Loads the chosen entry from the database, discarding unsaved changes on the page, and ends the
// new-layout mode.
void frm自定义票据格式设置::刷新()
{
    清除选择();
    m_new = false;
    m_newButton->setText(S("新增格式"));
    const int i = m_list->currentIndex();
    // Text that differs from the current entry was typed, so it names no stored layout to load and
    // the page is hidden.
    if (i < 0 || m_list->currentText() != m_list->itemText(i)) {
        showLayout(false);
        return;
    }
    // Read into a local first: on an error or a vanished layout, m_layout still holds its former
    // content.
    std::optional<ReceiptLayout> l;
    if (!runGuarded([&] { l = receipts::loadLayout(Db::shared(), m_list->itemData(i).toLongLong()); },
                    [&](const DbError& e) { Messages::info(e.text()); }))
        return;
    if (!l) {
        Messages::info(S("该票据格式已不存在"));
        return;
    }
    m_layout = *l;
    m_paperTab->showReceiptSettings(m_layout);
    m_paperTab->showPaper(m_layout);
    for (Kind kind : {Kind::Line, Kind::Text, Kind::Field}) elements(kind)->fill();
    m_page->setLayoutModel(&m_layout);
    applyPage();
    m_deleteLayout->setEnabled(true);
    m_paperTab->setConfirmEnabled(true);
    m_tabs->setCurrentIndex(0);
    showLayout(true);
}

// Brings the page to the paper tab's values and sets the scroll room. Does nothing until the page
// and its room exist.
void frm自定义票据格式设置::applyPage()
{
    if (!m_page || !m_paperRoom) return;
    m_paperTab->applyTo(*m_page);
    // Paper larger than the viewport scrolls on 45 mm past its far edge; smaller paper is centred.
    const int room = qRound(m_page->scale().px(45));
    // This size doesn't depend on the current scroll ranges, so the added room can't influence its
    // own test. Width and height are judged separately: an 800-wide viewport gives a 900-wide page
    // room at the right, a 700-wide one none.
    const QSize inner = m_view->maximumViewportSize();
    m_paperRoom->layout()->setContentsMargins(0, 0, m_page->width() > inner.width() ? room : 0, m_page->height() > inner.height() ? room : 0);
    m_paperRoom->adjustSize();
    // The paper starts at its top-left corner.
    m_view->horizontalScrollBar()->setValue(0);
    m_view->verticalScrollBar()->setValue(0);
}

// Stores only paper values, and only for a loaded layout that has an ID; a new one gets its paper
// through 保存格式.
void frm自定义票据格式设置::确定()
{
    if (m_new || !m_loaded || m_layout.id == 0) return;
    m_paperTab->readInto(m_layout);
    // Written as !(x > 0) so that NaN is refused too. 0 is refused, 10000 passes.
    if (!(m_layout.height > 0) || !(m_layout.width > 0) || m_layout.height > 10000 || m_layout.width > 10000) {
        Messages::info(S("纸张的高和宽必须是大于0的毫米数"));
        return;
    }
    if (!runGuarded([&] { receipts::savePaper(Db::shared(), m_layout); }, [&](const DbError& e) { Messages::info(e.text()); })) return;
    applyPage();
}

// Checks, stores and then reads the layout back, so the screen shows what the database holds. Each
// early return leaves the page open with the user's work.
bool frm自定义票据格式设置::保存格式()
{
    m_paperTab->readInto(m_layout);
    // A new layout takes the name typed in the list; a loaded one keeps its own, so typing there
    // doesn't rename it.
    m_layout.name = m_new ? m_list->currentText() : (m_loaded ? m_layout.name : m_list->currentText());
    if (m_layout.dept.isEmpty()) m_layout.dept = Session::current().CurrentDeptNo;
    const QString refusal = receipts::layoutRefusal(m_layout);
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        return false;
    }
    // The page was hidden by a choice in the list: what it holds belongs to no layout named there.
    if (!m_new && (!m_loaded || m_layout.id == 0)) {
        Messages::info(S("请先按[刷新]调出要保存的票据格式"));
        return false;
    }
    if (!runGuarded([&] { receipts::saveLayout(Db::shared(), m_layout); },
                    [&](const DbError& e) { Messages::info(e.isRefusal() ? e.text() : S("保存票据格式失败：") + e.text()); }))
        return false;
    // Reminders of a saved layout: a refused save only says why.
    const QString reminder = design::saveReminder(m_layout, m_new);
    if (!reminder.isEmpty()) Messages::info(reminder);
    // Selects the saved layout by ID, since 刷新 loads whatever entry is current.
    loadList(m_layout.id);
    刷新();
    return true;
}

// Also run before the layout is replaced and after a deletion, so no mark or open editor points at
// an element that has moved or gone.
void frm自定义票据格式设置::清除选择()
{
    m_page->clearMarks();
    for (Kind kind : {Kind::Text, Kind::Field}) elements(kind)->hideCellButtons();
    for (Kind kind : {Kind::Line, Kind::Text, Kind::Field}) elements(kind)->closeEditor();
}
