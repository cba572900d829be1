/*
 * Lists the receipts a search returns and shows the lines of the chosen one beside them. Searches
 * and readings come in as callbacks; find and showLines run them guarded and replace what is on
 * show only after they succeed. Clicks go out through nodeClicked and lineClicked, and receiptOf
 * turns a node back into the id that add stored in it. The list is not in the layout itself but is
 * positioned by hand over a placeholder, so it can widen over the receipt without moving anything
 * else.
 */
#include "exchange/receiptfinder.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/text.h"
#include "exchange/exchangescreenparts.h"

namespace {

const QColor kShadedGround(230, 210, 240);
// Kept apart from Qt::UserRole, which holds a receipt's id, so that a group node has no id and a
// receipt node has no group.
constexpr int kGroupRole = Qt::UserRole + 1;

// The busy pointer for the length of a reading.
struct BusyPointer {
    // Override cursors stack in Qt, so each set needs its restore. The destructor does it on every
    // way out of the block, early returns included.
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

} // namespace

ReceiptFinder::ReceiptFinder(const Setup& setup, QWidget* parent) : QWidget(parent), m_setup(setup)
{
    setObjectName(S("receiptFinder"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_left = new QVBoxLayout;
    row->addLayout(m_left, 0);
    auto* head = new QHBoxLayout;
    m_heading = new QLabel(S("票据列表"), this);
    m_heading->setObjectName(setup.headingName);
    head->addWidget(m_heading);
    head->addStretch();
    m_widenMark = namedButton(this, S("展开"), S("Label2"));
    m_widenMark->setFlat(true);
    head->addWidget(m_widenMark);
    m_left->addLayout(head);
    // The list keeps its place in the column; widened, it lies over the receipt.
    m_listPlace = new QWidget(this);
    m_listPlace->setFixedWidth(setup.listWidth);
    m_left->addWidget(m_listPlace, 1);
    // The layout moves and sizes only this placeholder; eventFilter passes its changes on to the
    // list.
    m_listPlace->installEventFilter(this);
    m_found = new QTreeWidget(this);
    m_found->setObjectName(S("TreeView1"));
    m_found->setHeaderHidden(true);

    m_right = new QVBoxLayout;
    row->addLayout(m_right, 1);
    if (setup.viewName.isEmpty()) {
        m_view = new QWidget(this);
    } else {
        auto* frame = new QFrame(this);
        frame->setObjectName(setup.viewName);
        frame->setFrameShape(QFrame::StyledPanel);
        m_view = frame;
    }
    m_right->addWidget(m_view, 1);
    m_viewLayout = new QVBoxLayout(m_view);
    if (setup.viewName.isEmpty()) m_viewLayout->setContentsMargins(0, 0, 0, 0);
    m_linesGrid = new Grid(m_view);
    m_linesGrid->setObjectName(S("MSFlexGrid1"));
    declareColumns(m_linesGrid, setup.columns);
    m_viewLayout->addWidget(m_linesGrid, 1);
    if (setup.linesShareWidth) m_linesGrid->installEventFilter(this);

    connect(m_widenMark, &QPushButton::clicked, this, [this] { widenClicked(); });
    // The hooks are tested at the moment of the click, so they may be assigned after construction
    // or left empty.
    connect(m_found, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) {
        if (nodeClicked) nodeClicked(n);
    });
    connect(m_linesGrid, &Grid::cellClickedAt, this, [this](int clicked, int) {
        if (lineClicked) lineClicked(clicked);
    });
}

void ReceiptFinder::clearFound()
{
    m_found->clear();
}

void ReceiptFinder::dropLines()
{
    m_linesGrid->setRows(1);
}

int ReceiptFinder::lineColumns() const
{
    return m_linesGrid->Cols();
}

void ReceiptFinder::addBlankLine()
{
    m_linesGrid->AddItem({});
}

int ReceiptFinder::currentLineRow() const
{
    return m_linesGrid->Row();
}

void ReceiptFinder::setConditions(QWidget* conditions)
{
    conditions->setFixedWidth(m_setup.listWidth);
    m_left->insertWidget(0, conditions);
}

void ReceiptFinder::setReceiptParts(QWidget* head, QWidget* foot)
{
    // The head goes in front of the grid and the foot behind whatever is there. Either may be null
    // and is then skipped.
    if (head) m_viewLayout->insertWidget(0, head);
    if (foot) m_viewLayout->addWidget(foot);
}

void ReceiptFinder::addAbove(QWidget* w)
{
    // Inserted directly above the frame, so several widgets stand in the order of the calls.
    m_right->insertWidget(m_right->indexOf(m_view), w);
}

void ReceiptFinder::addBelow(QWidget* w, int stretch)
{
    m_right->addWidget(w, stretch);
}

void ReceiptFinder::setViewStretch(int stretch)
{
    m_right->setStretchFactor(m_view, stretch);
}

QTreeWidgetItem* ReceiptFinder::groupNode(const QString& group)
{
    // Searches from the end, so that receipts arriving sorted by group find theirs at once.
    // Ungrouped receipts at the top level read as an empty group, which add never asks for.
    for (int i = m_found->topLevelItemCount() - 1; i >= 0; --i)
        if (m_found->topLevelItem(i)->data(0, kGroupRole).toString() == group) return m_found->topLevelItem(i);
    auto* node = new QTreeWidgetItem(m_found, {group});
    node->setData(0, kGroupRole, group);
    node->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    node->setExpanded(true);
    return node;
}

void ReceiptFinder::add(const Found& f)
{
    auto* node = f.group.isEmpty() ? new QTreeWidgetItem(m_found, {f.text}) : new QTreeWidgetItem(groupNode(f.group), {f.text});
    node->setData(0, Qt::UserRole, f.id);
    node->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
}

bool ReceiptFinder::find(const std::function<QList<Found>()>& search, const FailureReport& report)
{
    QList<Found> found;
    {
        // The inner block ends the busy pointer before the list is rebuilt. `found` is separate
        // from the list, so a failed search returns with the old nodes untouched.
        BusyPointer busy;
        if (!runGuarded([&] { found = search(); }, report)) return false;
    }
    m_found->clear();
    for (const Found& f : found) add(f);
    return true;
}

qint64 ReceiptFinder::receiptOf(const QTreeWidgetItem* node) const
{
    return node ? node->data(0, Qt::UserRole).toLongLong() : 0;
}

void ReceiptFinder::remove(qint64 id)
{
    // Group nodes read as id 0, so without this test an id of 0 would delete a whole group with
    // its receipts.
    if (id <= 0) return;
    // The nodes of both levels are gathered first and at most one is deleted, the first with this
    // id. Deleting an item takes it out of the tree; its group node stays, even when left empty.
    QList<QTreeWidgetItem*> nodes;
    for (int i = 0; i < m_found->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = m_found->topLevelItem(i);
        nodes << top;
        for (int c = 0; c < top->childCount(); ++c) nodes << top->child(c);
    }
    for (QTreeWidgetItem* n : nodes)
        if (receiptOf(n) == id) {
            delete n;
            return;
        }
}

bool ReceiptFinder::showLines(const std::function<QList<QStringList>()>& read)
{
    QList<QStringList> lines;
    {
        BusyPointer busy;
        if (!runGuarded([&] { lines = read(); })) return false;
    }
    // Redrawing is held back while the rows are replaced. The new rows are numbered from 1 in the
    // order they were read.
    m_linesGrid->setRedraw(false);
    m_linesGrid->clearBody();
    int n = 0;
    for (const QStringList& l : lines) {
        const int row = appendGridRow(m_linesGrid, ++n, l);
        for (int c : m_setup.shadedColumns) m_linesGrid->setCellBackColor(row, c, kShadedGround);
    }
    m_linesGrid->setRedraw(true);
    return true;
}

void ReceiptFinder::clearLines()
{
    m_linesGrid->clearBody();
}

bool ReceiptFinder::widened() const
{
    return m_widened;
}

void ReceiptFinder::widenClicked()
{
    // The flag must change before placeList, which reads it to choose the width.
    m_widened = !m_widened;
    m_widenMark->setText(m_widened ? S("恢复") : S("展开"));
    placeList();
}

void ReceiptFinder::placeList()
{
    QRect r = m_listPlace->geometry();
    if (widened()) {
        // Widened, the list reaches from its own left edge to 3 pixels before the finder's right
        // edge, but is never narrower than normal: at x = 0 in a finder 1000 wide it gets 997. It
        // must also be raised, or the receipt would cover it.
        r.setWidth(std::max(m_setup.listWidth, width() - r.x() - 3));
        m_found->raise();
    }
    m_found->setGeometry(r);
}

bool ReceiptFinder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_listPlace && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) placeList();
    if (watched == m_linesGrid && event->type() == QEvent::Resize)
        exchange::exchangescreen::shareWidth(m_linesGrid, static_cast<QResizeEvent*>(event)->size().width());
    // The events are only observed; the base class's answer lets them go on to their widget.
    return QWidget::eventFilter(watched, event);
}

void ReceiptFinder::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The placeholder has a fixed width, so a finder that only grows wider may send it no event; a
    // widened list has to follow from here.
    placeList();
}
