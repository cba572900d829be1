/*
 * Collects the conditions for a receivables list in an overlay panel and turns them into a query
 * or a refusal text. The screen supplies natures and fee items; the user picks from popup lists,
 * and each pick is kept twice, as text in a box and as a code in a member. conditions() uses the
 * text to see whether something was picked and the code to build the query. The confirm button
 * only calls the screen's callback, which is where the conditions can be read.
 */
#include "collection/bulkconditionpanel.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "common/controls.h"
#include "common/popup.h"
#include "common/text.h"

namespace collection {

namespace {

// The first letter tells the two node levels apart in TreeView3_NodeClick, whatever the category
// or code after it contains.
constexpr int kBulkItemKeyRole = Qt::UserRole + 1;   // "L" + category, "X" + code
constexpr int kBulkItemIndexRole = Qt::UserRole + 2; // the item's place in the list
constexpr int kBulkNatureRole = Qt::UserRole;        // the nature's place in the list

} // namespace

BulkConditionPanel::BulkConditionPanel(QWidget* screen) : OverlayPanel(screen, S("Picture3"), S("应收列表条件"), S("Image3"))
{
    titleLabel()->setObjectName(S("Label1(5)"));
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    const char* kinds[] = {"租赁户（单位）", "业主（房东）"};
    auto* kindRow = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        m_payerKind[i] = new QRadioButton(S(kinds[i]), w);
        m_payerKind[i]->setObjectName(S("Option3(%1)").arg(i));
        kindRow->addWidget(m_payerKind[i]);
    }
    kindRow->addStretch(1);
    g->addLayout(kindRow, 0, 0, 1, 3);
    const char* checks[] = {"业户名称", "房屋性质", "截止日期", "全部已到期的应收账"};
    // Check box and text box of the same index belong together only for 0 to 2. Index 3 pairs two
    // unrelated things: the check box asks for everything already due, while the text box holds
    // the fee item, which has no check box.
    for (int i = 0; i < 4; ++i) {
        m_useCondition[i] = new QCheckBox(S(checks[i]), w);
        m_useCondition[i]->setObjectName(S("Check1(%1)").arg(i));
        m_conditionBox[i] = namedLineEdit(w, S("Text2(%1)").arg(i));
        // Only the name is typed; the other three boxes are filled by their pickers, so their text
        // keeps the form the pickers give it.
        m_conditionBox[i]->setReadOnly(i != 0);
        m_conditionBox[i]->setMinimumWidth(220);
    }
    m_pickNature = namedButton(w, S("▼"), S("Command5"));
    m_pickItem = namedButton(w, S("▼"), S("Command6"));
    m_pickMonth = namedButton(w, S("▼"), S("Command4"));
    for (QPushButton* b : {m_pickNature, m_pickItem, m_pickMonth}) b->setFixedWidth(26);
    g->addWidget(m_useCondition[0], 1, 0);
    g->addWidget(m_conditionBox[0], 1, 1);
    g->addWidget(m_useCondition[1], 2, 0);
    g->addWidget(m_conditionBox[1], 2, 1);
    g->addWidget(m_pickNature, 2, 2);
    auto* itemLabel = new QHBoxLayout;
    m_itemCaption = namedLabel(w, S("收费项目"), S("Label1(7)"));
    m_itemRequired = namedLabel(w, S("(必选)"), S("Label1(8)"));
    m_itemRequired->setStyleSheet(S("color: red;"));
    itemLabel->addWidget(m_itemCaption);
    itemLabel->addWidget(m_itemRequired);
    g->addLayout(itemLabel, 3, 0);
    g->addWidget(m_conditionBox[3], 3, 1);
    g->addWidget(m_pickItem, 3, 2);
    g->addWidget(m_useCondition[2], 4, 0);
    g->addWidget(m_conditionBox[2], 4, 1);
    g->addWidget(m_pickMonth, 4, 2);
    g->addWidget(m_useCondition[3], 5, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    m_confirm = namedButton(w, S("确定"), S("Command12"));
    m_quit = namedButton(w, S("退出"), S("Command14"));
    buttons->addStretch(1);
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_quit);
    g->addLayout(buttons, 6, 0, 1, 3);
    bodyLayout()->addWidget(w);

    // The pick lists open over the panel, windows of the screen's.
    m_natureList = new QListWidget(screen);
    m_natureList->setObjectName(S("List1"));
    m_itemTree = new QTreeWidget(screen);
    m_itemTree->setObjectName(S("TreeView3"));
    m_itemTree->setHeaderHidden(true);
    m_monthPicker = new QCalendarWidget(screen);
    m_monthPicker->setObjectName(S("MonthView1"));
    for (QWidget* p : {static_cast<QWidget*>(m_natureList), static_cast<QWidget*>(m_itemTree), static_cast<QWidget*>(m_monthPicker)}) {
        // The popup flag makes each list a window of its own, not clipped by the panel, while the
        // screen remains its parent and deletes it.
        p->setWindowFlags(Qt::Popup);
        p->hide();
    }
    m_natureList->resize(260, 200);
    m_itemTree->resize(300, 320);
    auto toggle = [](QWidget* pick, QLineEdit* under) {
        if (pick->isVisible()) {
            pick->hide();
            return;
        }
        showPopupUnder(pick, under);
    };
    connect(m_pickNature, &QPushButton::clicked, this, [this, toggle] { toggle(m_natureList, m_conditionBox[1]); });
    connect(m_natureList, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        const int i = it->data(kBulkNatureRole).toInt();
        // The item carries its place in m_natures, and the bounds test keeps a bad index from
        // being read. Only the name and code remembered here reach the query; the box text is for
        // display.
        if (i >= 0 && i < m_natures.size()) m_nature = m_natures.at(i);
        m_conditionBox[1]->setText(it->text());
        m_natureList->hide();
    });
    connect(m_pickItem, &QPushButton::clicked, this, [this, toggle] {
        toggle(m_itemTree, m_conditionBox[3]);
        // Goes on only if the toggle has just opened the tree and an earlier choice exists, which
        // is then selected and scrolled into view.
        if (!m_itemTree->isVisible() || m_conditionBox[3]->text().isEmpty()) return;
        for (QTreeWidgetItemIterator it(m_itemTree); *it; ++it)
            if ((*it)->text(0) == m_conditionBox[3]->text()) {
                m_itemTree->setCurrentItem(*it);
                m_itemTree->scrollToItem(*it);
                break;
            }
    });
    connect(m_itemTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { TreeView3_NodeClick(n); });
    connect(m_pickMonth, &QPushButton::clicked, this, [this, toggle] { toggle(m_monthPicker, m_conditionBox[2]); });
    connect(m_monthPicker, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        // The day is dropped: a click on 15 March 2024 gives 202403.
        m_conditionBox[2]->setText(d.toString(S("yyyyMM")));
        m_monthPicker->hide();
    });
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        // The callback may be unset, and calling an empty std::function would throw.
        if (confirmed) confirmed();
    });
    connect(m_quit, &QPushButton::clicked, this, &OverlayPanel::close);
}

void BulkConditionPanel::setNatures(const QList<CodeName>& natures)
{
    // This copy must match the list widget row for row, because the rows store only their index
    // into it.
    m_natures = natures;
    m_natureList->clear();
    for (int i = 0; i < natures.size(); ++i) {
        auto* it = new QListWidgetItem(natures.at(i).text(), m_natureList);
        it->setData(kBulkNatureRole, i);
    }
}

void BulkConditionPanel::setFeeItems(const QList<FeeItemTax>& items)
{
    // Replaced together with the tree, whose item nodes point into this list by index.
    m_items = items;
    m_itemTree->clear();
    // Finds the node of a category already met, so items of one category share a node even when
    // they aren't next to each other: categories A, B, A give two nodes, in order of first
    // appearance.
    QHash<QString, QTreeWidgetItem*> categories;
    // Categories and items each carry their own picture.
    const QIcon categoryIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon itemIcon = style()->standardIcon(QStyle::SP_FileIcon);
    for (int i = 0; i < items.size(); ++i) {
        const FeeItemTax& f = items.at(i);
        QTreeWidgetItem* cat = categories.value(f.category);
        if (!cat) {
            // An item without a category hangs under a node of its own.
            cat = new QTreeWidgetItem(m_itemTree, {f.category.isEmpty() ? S("未分类") : f.category});
            // The key takes the category as it came, so the node for items without one has just
            // "L".
            cat->setData(0, kBulkItemKeyRole, S("L") + f.category);
            cat->setIcon(0, categoryIcon);
            categories.insert(f.category, cat);
        }
        // This text is also what goes into the box on a click, and the picker button compares the
        // two to find the current item again.
        auto* node = new QTreeWidgetItem(cat, {f.code + QLatin1Char(' ') + f.name});
        node->setData(0, kBulkItemKeyRole, S("X") + f.code);
        node->setData(0, kBulkItemIndexRole, i);
        node->setIcon(0, itemIcon);
    }
    m_itemTree->expandAll();
}

// Empties all four boxes, the month included; the check boxes and the payer kind stay as they are.
void BulkConditionPanel::clearBoxes()
{
    for (QLineEdit* e : m_conditionBox) e->clear();
}

// Starts with only the month filled in. The nature and item picked earlier stay in their members,
// but conditions() refuses on the empty boxes before it would use them.
void BulkConditionPanel::startConditions(const QString& month)
{
    m_conditionBox[0]->clear();
    m_conditionBox[1]->clear();
    m_conditionBox[3]->clear();
    m_conditionBox[2]->setText(month);
}

void BulkConditionPanel::TreeView3_NodeClick(QTreeWidgetItem* node)
{
    // A click on a category chooses nothing and leaves the tree open.
    if (!node || node->data(0, kBulkItemKeyRole).toString().startsWith(QLatin1Char('L'))) return;
    const int i = node->data(0, kBulkItemIndexRole).toInt();
    if (i >= 0 && i < m_items.size()) m_item = {m_items.at(i).code, m_items.at(i).name};
    m_conditionBox[3]->setText(node->text(0));
    m_itemTree->hide();
}

// Checks the conditions in a fixed order and stops at the first one that fails, so the user gets
// one message at a time. With a refusal set, the query is only partly filled and must not be run.
BulkConditionPanel::Conditions BulkConditionPanel::conditions(const QString& office) const
{
    Conditions c;
    BulkListQuery& q = c.query;
    q.office = office;
    // False for the owner choice and also when neither button is set.
    q.tenants = m_payerKind[0]->isChecked();
    // A ticked but empty name isn't refused, unlike the nature and month; the query then simply
    // carries an empty name.
    if (m_useCondition[0]->isChecked()) q.name = m_conditionBox[0]->text();
    if (m_useCondition[1]->isChecked()) {
        if (m_conditionBox[1]->text().isEmpty()) {
            c.refusal = S("请选择房屋性质");
            return c;
        }
        q.nature = m_nature.code;
    }
    // Tested without a check box, since the fee item is required for every list.
    if (m_conditionBox[3]->text().isEmpty()) {
        c.refusal = S("请选择收费项目");
        return c;
    }
    q.itemCode = m_item.code;
    if (m_useCondition[2]->isChecked()) {
        if (m_conditionBox[2]->text().isEmpty()) {
            c.refusal = S("输入截止年月");
            return c;
        }
        // Taken as the text in the box, such as 202403. Without the tick the query's month keeps
        // its default.
        q.lastMonth = m_conditionBox[2]->text();
    }
    // Returned beside the query instead of in it, so the caller has to apply it.
    c.dueOnly = m_useCondition[3]->isChecked();
    c.item = m_item;
    return c;
}

} // namespace collection
