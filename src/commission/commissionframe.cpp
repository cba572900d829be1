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

void widenColumns(Grid* grid, int row, int lastCol)
{
    const QFontMetrics fm(grid->font());
    for (int c = 0; c <= lastCol && c < grid->Cols(); ++c) {
        const int wanted = fm.horizontalAdvance(grid->TextMatrix(row, c)) * Grid::kTwipsPerPixel + 90;
        if (grid->ColWidth(c) < wanted) grid->setColWidth(c, wanted);
    }
}

int moveHighlight(Grid* grid, int from, int to, int lastCol)
{
    grid->setRedraw(false);
    if (from >= 1 && from < grid->Rows() && from != to)
        for (int c = 1; c <= lastCol; ++c) grid->setCellBackColor(from, c, QColor());
    if (to >= 1 && to < grid->Rows())
        for (int c = 1; c <= lastCol; ++c) grid->setCellBackColor(to, c, QColor(229, 248, 252));
    grid->setRedraw(true);
    return to;
}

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
    Picture1 = framePanel(this, QStringLiteral("Picture1"));
    Picture1->setFixedHeight(40);
    Label1 = new QLabel(title, Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    auto* band = new QHBoxLayout(Picture1);
    band->setContentsMargins(8, 2, 8, 2);
    band->addWidget(Label1);
    band->addStretch(1);

    Picture2 = framePanel(this, QStringLiteral("Picture2"));
    Picture2->setFixedWidth(264); // 3960 twips
    TreeView1 = new QTreeWidget(Picture2);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(false);
    Picture5 = framePanel(Picture2, QStringLiteral("Picture5"));
    Picture5->setFrameShape(QFrame::NoFrame);
    Combo3 = makeOfficeChoice(QStringLiteral("Combo3"));
    Combo3->setParent(Picture5);
    List1 = new QListWidget(Picture5);
    List1->setObjectName(QStringLiteral("List1"));
    auto* lower = new QVBoxLayout(Picture5);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->addWidget(new QLabel(S("选择商场"), Picture5));
    lower->addWidget(Combo3);
    auto* listLabel = new QLabel(listCaption, Picture5);
    listLabel->setObjectName(QStringLiteral("Label2(5)"));
    lower->addWidget(listLabel);
    lower->addWidget(List1, 1);
    auto* left = new QVBoxLayout(Picture2);
    left->setContentsMargins(4, 4, 4, 4);
    auto* treeLabel = new QLabel(S("收费项目列表"), Picture2);
    treeLabel->setObjectName(QStringLiteral("Label2(1)"));
    left->addWidget(treeLabel);
    left->addWidget(TreeView1, 1);
    left->addWidget(Picture5, 1);

    Picture3 = framePanel(this, QStringLiteral("Picture3"));
    Label3 = new QLabel(gridTitle, Picture3);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setStyleSheet(QStringLiteral("font-weight: bold;"));
    MSFlexGrid1 = makeGrid(QStringLiteral("MSFlexGrid1"), columns);
    MSFlexGrid1->setParent(Picture3);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* mid = new QVBoxLayout(Picture3);
    mid->setContentsMargins(1, 4, 1, 3);
    mid->addWidget(Label3);
    mid->addWidget(MSFlexGrid1, 1);

    Picture4 = framePanel(this, QStringLiteral("Picture4"));
    Picture4->setFixedHeight(40);
    m_buttons = new QHBoxLayout(Picture4);
    m_buttons->setContentsMargins(8, 2, 8, 2);
    Command2 = namedButton(Picture4, S("退出"), QStringLiteral("Command2"));
    m_buttons->addStretch(1);
    m_buttons->addWidget(Command2);

    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(Picture3, 1);
    right->addWidget(Picture4);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(Picture2);
    body->addLayout(right, 1);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(Picture1);
    v->addLayout(body, 1);
    v->addWidget(makeStatusBar());

    connect(this, &ListScreen::officeChosen, this, [this](const QString& code) {
        if (!code.isEmpty()) officeChosenHere(code);
    });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { treeNodeClicked(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeScreen(this); });
    maximiseOnActivation(this);
}

void CommissionFrame::openFrame()
{
    商场列表();
    楼域范围读取();
    if (楼域范围.isEmpty()) {
        Messages::tell(S("该员工未设置对应的商场楼宇！\n请联系系统管理员！"));
        QTimer::singleShot(0, this, [this] { closeScreen(this); });
        return;
    }
    m_opened = true;
    选中收费项目代号.clear();
    选中收费项目名称.clear();
    收费项目列表();
}

void CommissionFrame::商场列表()
{
    QList<QPair<QString, QString>> offices;
    runGuarded([&] {
        for (const reference::OfficeChoice& o : reference::userOffices(Db::shared(), Session::current(), AppContext::current().HasSpecialReview))
            offices.append({o.code, o.name});
    });
    setOffices(offices);
}

void CommissionFrame::楼域范围读取()
{
    楼域范围.clear();
    runGuarded([&] { 楼域范围 = buildingrange::buildingIds(Db::shared(), Session::current().CurrentUserNo); });
}

void CommissionFrame::收费项目列表()
{
    QList<commission::FeeItemNode> items;
    if (!runGuarded([&] { items = commission::periodFeeItems(Db::shared()); },
                    [](const DbError& e) { Messages::tell(e.plainLead() + S("错误号: ") + e.nativeCode() + S("错误描述: ") + e.description()); }))
        return;
    TreeView1->clear();
    for (const commission::FeeItemNode& i : items) {
        auto* node = new QTreeWidgetItem(TreeView1);
        node->setText(0, i.code + QLatin1Char(' ') + i.name);
        node->setData(0, Qt::UserRole, QStringLiteral("X") + i.code);
        node->setData(0, Qt::UserRole + 1, i.name);
    }
}

void CommissionFrame::treeNodeClicked()
{
    nodeClickHides();
    if (TreeView1->topLevelItemCount() == 0) return;
    QTreeWidgetItem* node = TreeView1->currentItem();
    const QString key = node ? node->data(0, Qt::UserRole).toString() : QString();
    if (key.contains(QLatin1Char('X'))) {
        选中收费项目代号 = key.mid(1);
        选中收费项目名称 = node->data(0, Qt::UserRole + 1).toString();
    } else {
        选中收费项目代号.clear();
        选中收费项目名称.clear();
    }
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) TreeView1->topLevelItem(i)->setBackground(0, QBrush());
    if (node) node->setBackground(0, QColor(0, 192, 192));
    if (!选中收费项目代号.isEmpty() && List1->currentItem() && List1->currentItem()->isSelected()) listEntryClicked();
}
