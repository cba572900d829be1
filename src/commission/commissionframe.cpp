/*
 * Lays out the shared parts of the commission screens and keeps track of the fee item picked in
 * their tree, with a few grid helpers beside it. The constructor builds widgets and connects
 * signals, while openFrame() fills them, so it has to run once the deriving screen is ready to
 * answer the virtual calls. A tree click stores the item's code and name in the two public strings
 * and then, if a list entry is selected, hands on to listEntryClicked().
 */
#include "commission/commissionframe.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "commission/adjustment.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "property/buildingrange.h"
#include "reference/reference_data.h"

namespace commission {

// The font measures in pixels while column widths are in twips, hence the conversion. At 15 twips
// a pixel, a text 100 pixels wide asks for 100 * 15 + 90 = 1590 twips. A lastCol beyond the grid's
// last column is cut off by the loop's second test.
void widenColumns(Grid* grid, int row, int lastCol)
{
    const QFontMetrics fm(grid->font());
    for (int c = 0; c <= lastCol && c < grid->Cols(); ++c) {
        const int wanted = fm.horizontalAdvance(grid->TextMatrix(row, c)) * Grid::kTwipsPerPixel + 90;
        if (grid->ColWidth(c) < wanted) grid->setColWidth(c, wanted);
    }
}

// The caller keeps the returned row and passes it as `from` next time. Moving from 3 to 5 clears
// row 3 and tints row 5; a `to` of 0 only clears. Column 0 is never coloured, and rows outside the
// grid are skipped, so a remembered row that has since gone does no harm.
int moveHighlight(Grid* grid, int from, int to, int lastCol)
{
    // Redrawing is held back so that the cells change in one repaint instead of one by one.
    grid->setRedraw(false);
    if (from >= 1 && from < grid->Rows() && from != to)
        for (int c = 1; c <= lastCol; ++c) grid->setCellBackColor(from, c, QColor());
    if (to >= 1 && to < grid->Rows())
        for (int c = 1; c <= lastCol; ++c) grid->setCellBackColor(to, c, QColor(229, 248, 252));
    grid->setRedraw(true);
    return to;
}

// Widths are in twips. The ID sits in column 9, the last, with width 0, so code that fills or
// reads these rows by position depends on this order.
QList<GridColumn> standardPanelColumns()
{
    return {{S("序"), 500, Grid::AlignCenter},
            {S("提成模式"), 1600, Grid::AlignLeft},
            {S("提成上限"), 1100, Grid::AlignRight},
            {S("提成额方式"), 1100, Grid::AlignLeft},
            {S("营业额下限(含)"), 1500, Grid::AlignRight},
            {S("营业额上限"), 1400, Grid::AlignRight},
            {S("提成比例%"), 1100, Grid::AlignRight},
            {S("提成固定额"), 1100, Grid::AlignRight},
            {S("取高对应收费项目"), 1700, Grid::AlignLeft},
            {QString(), 0, Grid::AlignLeft}};
}

} // namespace commission

namespace {

QFrame* framePanel(QWidget* parent, const QString& name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

} // namespace

CommissionFrame::CommissionFrame(const QString& formName, const QString& caption, const QString& title, const QString& gridTitle,
                                 const QString& listCaption, const QList<GridColumn>& columns, QWidget* parent)
    : ListScreen(formName, caption, parent)
{
    // The object names match the control names given beside the members in the header.
    m_titleBand = framePanel(this, QStringLiteral("Picture1"));
    m_titleBand->setFixedHeight(40);
    m_title = new QLabel(title, m_titleBand);
    m_title->setObjectName(QStringLiteral("Label1"));
    m_title->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    auto* band = new QHBoxLayout(m_titleBand);
    band->setContentsMargins(8, 2, 8, 2);
    band->addWidget(m_title);
    band->addStretch(1);

    m_selectionPanel = framePanel(this, QStringLiteral("Picture2"));
    m_selectionPanel->setFixedWidth(264); // 3960 twips
    m_feeItemTree = new QTreeWidget(m_selectionPanel);
    m_feeItemTree->setObjectName(QStringLiteral("TreeView1"));
    m_feeItemTree->setHeaderHidden(true);
    m_feeItemTree->setRootIsDecorated(false);
    m_officePanel = framePanel(m_selectionPanel, QStringLiteral("Picture5"));
    m_officePanel->setFrameShape(QFrame::NoFrame);
    m_office = makeOfficeChoice(QStringLiteral("Combo3"));
    m_office->setParent(m_officePanel);
    m_sideList = new QListWidget(m_officePanel);
    m_sideList->setObjectName(QStringLiteral("List1"));
    auto* lower = new QVBoxLayout(m_officePanel);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->addWidget(new QLabel(S("选择商场"), m_officePanel));
    lower->addWidget(m_office);
    auto* listLabel = new QLabel(listCaption, m_officePanel);
    listLabel->setObjectName(QStringLiteral("Label2(5)"));
    lower->addWidget(listLabel);
    lower->addWidget(m_sideList, 1);
    auto* left = new QVBoxLayout(m_selectionPanel);
    left->setContentsMargins(4, 4, 4, 4);
    auto* treeLabel = new QLabel(S("收费项目列表"), m_selectionPanel);
    treeLabel->setObjectName(QStringLiteral("Label2(1)"));
    left->addWidget(treeLabel);
    left->addWidget(m_feeItemTree, 1);
    // The tree and the office panel both have stretch 1 and share the height until setTreeHeight()
    // fixes the tree's.
    left->addWidget(m_officePanel, 1);

    m_gridPanel = framePanel(this, QStringLiteral("Picture3"));
    m_gridTitle = new QLabel(gridTitle, m_gridPanel);
    m_gridTitle->setObjectName(QStringLiteral("Label3"));
    m_gridTitle->setAlignment(Qt::AlignCenter);
    m_gridTitle->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_rowGrid = makeGrid(QStringLiteral("MSFlexGrid1"), columns);
    m_rowGrid->setParent(m_gridPanel);
    m_rowGrid->setFixedCols(1);
    m_rowGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* mid = new QVBoxLayout(m_gridPanel);
    mid->setContentsMargins(1, 4, 1, 3);
    mid->addWidget(m_gridTitle);
    mid->addWidget(m_rowGrid, 1);

    m_buttonBarFrame = framePanel(this, QStringLiteral("Picture4"));
    m_buttonBarFrame->setFixedHeight(40);
    m_buttons = new QHBoxLayout(m_buttonBarFrame);
    m_buttons->setContentsMargins(8, 2, 8, 2);
    m_exitButton = namedButton(m_buttonBarFrame, S("退出"), QStringLiteral("Command2"));
    // The stretch comes first and 退出 after it, so a screen's button has to be inserted at an index
    // to stand before 退出; addWidget() would put it behind.
    m_buttons->addStretch(1);
    m_buttons->addWidget(m_exitButton);

    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(m_gridPanel, 1);
    right->addWidget(m_buttonBarFrame);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(m_selectionPanel);
    body->addLayout(right, 1);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(m_titleBand);
    v->addLayout(body, 1);
    v->addWidget(makeStatusBar());

    // An empty code means no office is chosen, and the deriving screen is not told of it.
    connect(this, &ListScreen::officeChosen, this, [this](const QString& code) {
        if (!code.isEmpty()) officeChosenHere(code);
    });
    connect(m_feeItemTree, &QTreeWidget::itemClicked, this, [this] { treeNodeClicked(); });
    connect(m_exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    maximiseOnActivation(this);
}

// The building range decides whether the screen stays open. A failed read leaves it empty as well
// and so ends in the same message and closing, with opened() still false and the tree unfilled.
void CommissionFrame::openFrame()
{
    商场列表();
    楼域范围读取();
    if (楼域范围.isEmpty()) {
        Messages::tell(S("该员工未设置对应的商场楼宇！\n请联系系统管理员！"));
        // The closing waits for the event loop, because this runs inside the deriving screen's
        // constructor and the object is not complete yet.
        QTimer::singleShot(0, this, [this] { closeScreen(this); });
        return;
    }
    m_opened = true;
    选中收费项目代号.clear();
    选中收费项目名称.clear();
    收费项目列表();
}

// The height is divided down to whole pixels: 3000 twips at 15 a pixel give 200. Stretch 0 leaves
// the spare height to the office panel. The cast relies on the constructor giving the selection
// panel a QVBoxLayout.
void CommissionFrame::setTreeHeight(int twips)
{
    m_feeItemTree->setFixedHeight(twips / Grid::kTwipsPerPixel);
    static_cast<QVBoxLayout*>(m_selectionPanel->layout())->setStretchFactor(m_feeItemTree, 0);
}

void CommissionFrame::商场列表()
{
    QList<QPair<QString, QString>> offices;
    runGuarded([&] {
        for (const reference::OfficeChoice& o : reference::userOffices(Db::shared(), Session::current(), AppContext::current().HasSpecialReview))
            offices.append({o.code, o.name});
    });
    // Runs after a failed read too, then with an empty list.
    setOffices(offices);
}

void CommissionFrame::楼域范围读取()
{
    // Cleared first, so a failed read cannot leave an earlier range standing.
    楼域范围.clear();
    runGuarded([&] { 楼域范围 = property::buildingrange::buildingIds(Db::shared(), Session::current().CurrentUserNo); });
}

void CommissionFrame::收费项目列表()
{
    QList<commission::FeeItemNode> items;
    if (!runGuarded([&] { items = commission::periodFeeItems(Db::shared()); },
                    [](const DbError& e) { Messages::tell(e.plainLead() + S("错误号: ") + e.nativeCode() + S("错误描述: ") + e.description()); }))
        return;
    // The old nodes go only after the read has succeeded; on a failure the tree keeps what it
    // showed.
    m_feeItemTree->clear();
    for (const commission::FeeItemNode& i : items) {
        auto* node = new QTreeWidgetItem(m_feeItemTree);
        node->setText(0, i.code + QLatin1Char(' ') + i.name);
        // The key is the code behind an X, such as X01 for item 01; treeNodeClicked() strips the
        // first character again.
        node->setData(0, Qt::UserRole, QStringLiteral("X") + i.code);
        node->setData(0, Qt::UserRole + 1, i.name);
    }
}

void CommissionFrame::treeNodeClicked()
{
    nodeClickHides();
    // With an empty tree the stored fee item stays as it was.
    if (m_feeItemTree->topLevelItemCount() == 0) return;
    QTreeWidgetItem* node = m_feeItemTree->currentItem();
    const QString key = node ? node->data(0, Qt::UserRole).toString() : QString();
    if (key.contains(QLatin1Char('X'))) {
        选中收费项目代号 = key.mid(1);
        选中收费项目名称 = node->data(0, Qt::UserRole + 1).toString();
    } else {
        选中收费项目代号.clear();
        选中收费项目名称.clear();
    }
    // The previously coloured node is not remembered, so every node is reset before the clicked
    // one is tinted.
    for (int i = 0; i < m_feeItemTree->topLevelItemCount(); ++i) m_feeItemTree->topLevelItem(i)->setBackground(0, QBrush());
    if (node) node->setBackground(0, QColor(0, 192, 192));
    // Comes last so that the override finds the new fee item already stored. A list can have a
    // current entry that is not selected, so both are tested.
    if (!选中收费项目代号.isEmpty() && m_sideList->currentItem() && m_sideList->currentItem()->isSelected()) listEntryClicked();
}
