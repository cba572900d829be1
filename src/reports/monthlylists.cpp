/*
 * Holds the frames of tickable choices and passes their ticks on to the screen. TickListFrame
 * keeps a flat list and tells clicks that changed a tick from those that did not; m_quiet silences
 * its `ticked` hook while the frame changes entries itself. FeeItemFrame keeps a tree whose keys
 * begin with "X" for a fee item and, when filled by category, "L" for a category, and reads its
 * answers back by that prefix. The tree's box is wired at construction, the list's box when
 * whenAllClicked is called.
 */
#include "reports/monthlylists.h"

#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QListWidget>
#include <QVBoxLayout>
#include <functional>

#include "common/reportframe.h"
#include "common/text.h"
#include "reference/feeitemtree.h"
#include "reports/monthlychoices.h"
#include "reports/monthlypanels.h"

namespace feeitems = reference::feeitems;

namespace reports::monthlyform {

TickListFrame::TickListFrame(const QString& caption, QWidget* panel, const QString& frameName, const QString& allName,
                             const QString& listName)
    : QGroupBox(caption, panel)
{
    setObjectName(frameName);
    auto* frame = new QVBoxLayout(this);
    m_allBox = new QCheckBox(S("全部"), this);
    m_allBox->setObjectName(allName);
    m_list = new QListWidget(this);
    m_list->setObjectName(listName);
    frame->addWidget(m_allBox);
    frame->addWidget(m_list, 1);
    connect(m_list, &QListWidget::itemChanged, this, [this] {
        if (!m_quiet && ticked)
            ticked();
    });
    // The state is noted at the press because Qt changes a tick on release, before itemClicked
    // arrives.
    connect(m_list, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) {
        m_pressed = item;
        m_pressedState = item->checkState();
    });
    // Pressed unticked and now ticked counts as changed, and `ticked` has already run by then. A
    // click beside the check mark leaves both states equal and runs clickedUnchanged instead.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const bool changed = item == m_pressed && item->checkState() != m_pressedState;
        m_pressed = nullptr;
        if (!changed && clickedUnchanged)
            clickedUnchanged();
    });
}

// tickEntry puts the item into the list before it sets code and tick, so itemChanged fires during
// the call; the flag keeps `ticked` from running.
void TickListFrame::addEntry(const QString& text, const QString& code)
{
    m_quiet = true;
    tickEntry(m_list, text, code);
    m_quiet = false;
}

QStringList TickListFrame::tickedCodes() const
{
    return monthlyform::tickedCodes(m_list);
}

int TickListFrame::tickedCount() const
{
    return int(tickedCodes().size());
}

// An entry already in the wanted state raises no itemChanged: with three entries, one of them
// ticked, tickAll(true) runs `ticked` twice.
void TickListFrame::tickAll(bool on)
{
    for (int i = 0; i < m_list->count(); ++i) m_list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TickListFrame::tickAllQuietly(bool on)
{
    m_quiet = true;
    tickAll(on);
    m_quiet = false;
}

FeeItemFrame::FeeItemFrame(const QString& caption, QWidget* panel) : QGroupBox(caption, panel)
{
    setObjectName(QStringLiteral("Frame4"));
    auto* f4 = new QVBoxLayout(this);
    m_allBox = new QCheckBox(S("全部"), this);
    m_allBox->setObjectName(QStringLiteral("Check6"));
    m_tree = new TickTree(this, QStringLiteral("TreeView2"));
    m_tree->setHeaderHidden(true);
    f4->addWidget(m_allBox);
    f4->addWidget(m_tree, 1);
    connect(m_allBox, &QCheckBox::clicked, m_tree, &TickTree::tickAll);
}

// tickedKeys gives the keys without their "X", so it is put back to find the node that holds the
// name.
void FeeItemFrame::tickedItems(QStringList& codes, QStringList& names) const
{
    for (const QString& key : m_tree->tickedKeys(QStringLiteral("X"))) {
        codes << key;
        if (QTreeWidgetItem* n = m_tree->node(QStringLiteral("X") + key)) names << n->text(0);
    }
}

int TickListFrame::entryCount() const
{
    return m_list->count();
}

void TickListFrame::whenAllClicked(std::function<void(bool)> clicked)
{
    connect(m_allBox, &QCheckBox::clicked, this, [clicked = std::move(clicked)](bool on) { clicked(on); });
}

// Qt calls handlers in the order they were connected, which puts this one after the constructor's.
// A second call adds a handler and does not replace the first.
void TickListFrame::whenEntryClicked(std::function<void()> clicked)
{
    connect(m_list, &QListWidget::itemClicked, this, [clicked = std::move(clicked)] { clicked(); });
}

void FeeItemFrame::fillFrom(Db& db)
{
    reference::feeitems::fillTree(m_tree, db, reference::feeitems::TreeLeaves::All, {.icons = true, .expanded = true});
}

void FeeItemFrame::clearItems()
{
    m_tree->clear();
}

// Compares an item's category with the one before it, so the items must come grouped: A, A, B
// makes two nodes, but A, B, A makes three. The nodes are added to whatever the tree already
// holds.
QStringList FeeItemFrame::fillByCategory(const QList<FeeItemNode>& items, const QColor& categoryBack, const QColor& categoryText)
{
    QFont bold = m_tree->font();
    bold.setBold(true);
    QString category;
    QTreeWidgetItem* node = nullptr;
    QStringList uncategorised;
    for (const FeeItemNode& item : items) {
        if (item.category.isEmpty())
            uncategorised << item.code;
        if (!node || item.category != category) {
            category = item.category;
            // An item without a category stands under a node of its own.
            const QString text = category.isEmpty() ? S("（无类别）") : category;
            node = m_tree->addNode(nullptr, QStringLiteral("L") + category, text);
            node->setBackground(0, categoryBack);
            node->setForeground(0, categoryText);
            node->setFont(0, bold);
        }
        m_tree->addNode(node, QStringLiteral("X") + item.code, item.text);
    }
    return uncategorised;
}

// The codes lose their "X" and any blanks around them, so look them up trimmed. If two nodes share
// a code, the one walked last gives the text.
QHash<QString, QString> FeeItemFrame::itemTexts() const
{
    QHash<QString, QString> texts;
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
        const QString key = n->data(0, TickTree::kKeyRole).toString();
        if (key.startsWith(QLatin1Char('X')))
            texts.insert(key.mid(1).trimmed(), n->text(0));
        for (int i = 0; i < n->childCount(); ++i)
            walk(n->child(i));
    };
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) walk(m_tree->topLevelItem(i));
    return texts;
}

} // namespace reports::monthlyform
