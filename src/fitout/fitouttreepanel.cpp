/*
 * Shows an office's registrations in a tree of two branches and tells the screen about choices
 * through two callbacks. rebuild creates the branches and fills them from the database for the
 * chosen office, the buildings and the date range; addRunning and moveToEnded then adjust single
 * nodes without a new query. Nodes are found by the key in their UserRole data, the branches by
 * their caption used as a key. Offices and buildings are to be set before a rebuild, since its
 * query uses both.
 */
#include "fitout/fitouttreepanel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/text.h"
#include "fitout/fitoutscreenparts.h"

using namespace fitout::fitoutscreen;

FitoutTreePanel::FitoutTreePanel(QWidget* screen) : QWidget(screen)
{
    setObjectName(S("treePanel"));
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* officeRow = new QHBoxLayout;
    officeRow->addWidget(namedLabel(this, S("区域")));
    m_officeBox = new CodedCombo(this, S("Combo1"));
    officeRow->addWidget(m_officeBox, 1);
    rows->addLayout(officeRow);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(S("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumWidth(240);
    // A long address scrolls sideways instead of ending in "…".
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_tree->header()->setStretchLastSection(false);
    rows->addWidget(m_tree, 1);
    // The range's caption over its two boxes keeps this side narrow, so that every
    // fee column fits beside it in a 1024x768 window.
    auto* frame = new QGroupBox(S("装修结束户显示设置"), this);
    frame->setObjectName(S("Frame1"));
    auto* rangeRows = new QVBoxLayout(frame);
    rangeRows->addWidget(namedLabel(frame, S("完工日期范围：")));
    auto* range = new QHBoxLayout;
    rangeRows->addLayout(range);
    m_fromBox = namedLineEdit(frame, S("Text1_8"));
    m_fromBox->setMaximumWidth(100);
    range->addWidget(m_fromBox);
    range->addWidget(namedLabel(frame, S("~")));
    m_toBox = namedLineEdit(frame, S("Text1_9"));
    m_toBox->setMaximumWidth(100);
    range->addWidget(m_toBox);
    rows->addWidget(frame);
    const QDate today = QDate::currentDate();
    // Written as text in the user's date form because rebuild parses these boxes each time it
    // runs.
    m_toBox->setText(userDateText(today));
    m_fromBox->setText(userDateText(today.addMonths(-1)));
    // activated is sent only for a choice by the user, so setOffices changing the index does not
    // call the callback.
    connect(m_officeBox, &QComboBox::activated, this, [this] {
        if (onOfficeChosen) onOfficeChosen();
    });
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) {
        if (onNodeClicked) onNodeClicked(n);
    });
}

void FitoutTreePanel::setOffices(const QList<reference::OfficeChoice>& offices)
{
    for (const reference::OfficeChoice& o : offices) m_officeBox->addCoded(o.code, o.name);
    // Clears any selection made while filling, so hasOffice stays false until an office is chosen.
    m_officeBox->setCurrentIndex(-1);
}

QString FitoutTreePanel::officeCode() const
{
    return m_officeBox->code();
}

QTreeWidgetItem* FitoutTreePanel::nodeOf(const QString& key) const
{
    // Looks at the branches and their direct children only; deeper nodes would not be found.
    // Returns null when no node has the key.
    for (int t = 0; t < m_tree->topLevelItemCount(); ++t) {
        QTreeWidgetItem* top = m_tree->topLevelItem(t);
        if (top->data(0, Qt::UserRole).toString() == key) return top;
        for (int c = 0; c < top->childCount(); ++c)
            if (top->child(c)->data(0, Qt::UserRole).toString() == key) return top->child(c);
    }
    return nullptr;
}

void FitoutTreePanel::rebuild()
{
    // Deletes all nodes, so item pointers kept from before a rebuild must not be used afterwards.
    m_tree->clear();
    auto* running = new QTreeWidgetItem(m_tree, {S("装修中")});
    // The caption doubles as the key, which is how addRunning and moveToEnded find the branches
    // through nodeOf.
    running->setData(0, Qt::UserRole, S("装修中"));
    auto* ended = new QTreeWidgetItem(m_tree, {S("装修结束")});
    ended->setData(0, Qt::UserRole, S("装修结束"));
    const QDate from = parseUserDate(m_fromBox->text()), to = parseUserDate(m_toBox->text());
    QList<fitout::TreeEntry> entries;
    // On failure the error is reported and both branches remain, empty and without icons, so
    // nodeOf still finds them.
    if (!runGuarded([&] { entries = fitout::registrationTree(Db::shared(), officeCode(), m_buildings, from, to); }, reportFitOutFailure))
        return;
    running->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon));
    ended->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
    for (const fitout::TreeEntry& e : entries) addNode(e.finished ? ended : running, e);
}

QTreeWidgetItem* FitoutTreePanel::addNode(QTreeWidgetItem* branch, const fitout::TreeEntry& e)
{
    auto* n = new QTreeWidgetItem(branch, {e.text});
    n->setData(0, Qt::UserRole, e.key());
    n->setIcon(0, style()->standardIcon(e.finished ? QStyle::SP_DialogApplyButton : QStyle::SP_FileIcon));
    if (e.owner) n->setBackground(0, QColor(255, 224, 192));
    return n;
}

void FitoutTreePanel::addRunning(const fitout::TreeEntry& e)
{
    // Before the first rebuild there is no branch, and the call does nothing.
    if (QTreeWidgetItem* running = nodeOf(S("装修中"))) {
        QTreeWidgetItem* n = addNode(running, e);
        running->setExpanded(true);
        // Selecting in code does not send itemClicked, so onNodeClicked is not called for the new
        // node.
        m_tree->setCurrentItem(n);
    }
}

void FitoutTreePanel::moveToEnded(qint64 id)
{
    QTreeWidgetItem* node = m_tree->currentItem();
    // The current node is taken when its key carries this id, whatever the letter; otherwise the
    // tree is searched for the Y key and then the K key.
    if (!node || fitout::keyId(node->data(0, Qt::UserRole).toString()) != id) node = nodeOf(S("Y%1").arg(id));
    if (!node) node = nodeOf(S("K%1").arg(id));
    QTreeWidgetItem* endedBranch = nodeOf(S("装修结束"));
    // A branch has no parent, so this test also keeps a branch from being moved.
    if (node && endedBranch && node->parent()) {
        // removeChild does not delete the node; it belongs to no one until addChild hands it to
        // the other branch.
        node->parent()->removeChild(node);
        endedBranch->addChild(node);
        // From here on the node answers to its new key only: for id 42, "K42" or "Y42" is no
        // longer found and "J42" is. Text and background stay as they were.
        node->setData(0, Qt::UserRole, S("J%1").arg(id));
        node->setIcon(0, style()->standardIcon(QStyle::SP_DialogApplyButton));
        m_tree->setCurrentItem(node);
    }
}

QString FitoutTreePanel::officeName() const
{
    return m_officeBox->name();
}

bool FitoutTreePanel::hasOffice() const
{
    return m_officeBox->currentIndex() >= 0;
}
