#include "exchange/receiptfinder.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/text.h"

namespace {

const QColor kShadedGround(230, 210, 240);
constexpr int kGroupRole = Qt::UserRole + 1;

// The busy pointer for the length of a reading.
struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

} // namespace

ReceiptFinder::ReceiptFinder(const Setup& setup, QWidget* parent) : QWidget(parent), m_setup(setup)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_left = new QVBoxLayout;
    row->addLayout(m_left, 0);
    auto* head = new QHBoxLayout;
    heading = new QLabel(S("票据列表"), this);
    heading->setObjectName(setup.headingName);
    head->addWidget(heading);
    head->addStretch();
    Label2 = namedButton(this, S("展开"), S("Label2"));
    Label2->setFlat(true);
    head->addWidget(Label2);
    m_left->addLayout(head);
    // The list keeps its place in the column; widened, it lies over the receipt.
    m_listPlace = new QWidget(this);
    m_listPlace->setFixedWidth(setup.listWidth);
    m_left->addWidget(m_listPlace, 1);
    m_listPlace->installEventFilter(this);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(S("TreeView1"));
    TreeView1->setHeaderHidden(true);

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
    MSFlexGrid1 = new Grid(m_view);
    MSFlexGrid1->setObjectName(S("MSFlexGrid1"));
    declareColumns(MSFlexGrid1, setup.columns);
    m_viewLayout->addWidget(MSFlexGrid1, 1);

    connect(Label2, &QPushButton::clicked, this, [this] { Label2_Click(); });
}

void ReceiptFinder::setConditions(QWidget* conditions)
{
    conditions->setFixedWidth(m_setup.listWidth);
    m_left->insertWidget(0, conditions);
}

void ReceiptFinder::setReceiptParts(QWidget* head, QWidget* foot)
{
    if (head) m_viewLayout->insertWidget(0, head);
    if (foot) m_viewLayout->addWidget(foot);
}

void ReceiptFinder::addAbove(QWidget* w)
{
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
    for (int i = TreeView1->topLevelItemCount() - 1; i >= 0; --i)
        if (TreeView1->topLevelItem(i)->data(0, kGroupRole).toString() == group) return TreeView1->topLevelItem(i);
    auto* node = new QTreeWidgetItem(TreeView1, {group});
    node->setData(0, kGroupRole, group);
    node->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    node->setExpanded(true);
    return node;
}

void ReceiptFinder::add(const Found& f)
{
    auto* node = f.group.isEmpty() ? new QTreeWidgetItem(TreeView1, {f.text}) : new QTreeWidgetItem(groupNode(f.group), {f.text});
    node->setData(0, Qt::UserRole, f.id);
    node->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
}

bool ReceiptFinder::find(const std::function<QList<Found>()>& search, const FailureReport& report)
{
    QList<Found> found;
    {
        BusyPointer busy;
        if (!runGuarded([&] { found = search(); }, report)) return false;
    }
    TreeView1->clear();
    for (const Found& f : found) add(f);
    return true;
}

qint64 ReceiptFinder::receiptOf(const QTreeWidgetItem* node) const
{
    return node ? node->data(0, Qt::UserRole).toLongLong() : 0;
}

void ReceiptFinder::remove(qint64 id)
{
    if (id <= 0) return;
    QList<QTreeWidgetItem*> nodes;
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = TreeView1->topLevelItem(i);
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
    MSFlexGrid1->setRedraw(false);
    MSFlexGrid1->clearBody();
    int n = 0;
    for (const QStringList& l : lines) {
        const int row = appendGridRow(MSFlexGrid1, ++n, l);
        for (int c : m_setup.shadedColumns) MSFlexGrid1->setCellBackColor(row, c, kShadedGround);
    }
    MSFlexGrid1->setRedraw(true);
    return true;
}

void ReceiptFinder::clearLines()
{
    MSFlexGrid1->clearBody();
}

bool ReceiptFinder::widened() const
{
    return m_widened;
}

void ReceiptFinder::Label2_Click()
{
    m_widened = !m_widened;
    Label2->setText(m_widened ? S("恢复") : S("展开"));
    placeList();
}

void ReceiptFinder::placeList()
{
    QRect r = m_listPlace->geometry();
    if (widened()) {
        r.setWidth(std::max(m_setup.listWidth, width() - r.x() - 3));
        TreeView1->raise();
    }
    TreeView1->setGeometry(r);
}

bool ReceiptFinder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_listPlace && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) placeList();
    return QWidget::eventFilter(watched, event);
}

void ReceiptFinder::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeList();
}
