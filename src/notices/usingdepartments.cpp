/*
 * Shows, adds and removes the departments tied to the chosen notice type, in a panel laid over
 * part of the screen. The constructor builds the controls and fills the department tree once;
 * openForChosenType then shows the panel with a fresh list. Grid row r stands for entry r - 1 of
 * m_using, so the two are emptied and refilled together. The chosenType callback has to be set
 * before the panel is opened, since calling an empty std::function throws.
 */
#include "notices/usingdepartments.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "notices/noticetypesguard.h"
#include "reference/hierarchytree.h"

UsingDepartmentsPanel::UsingDepartmentsPanel(QWidget* screen, QWidget* over)
    : OverlayPanel(screen, QStringLiteral("Picture1"), QStringLiteral("使用部门设置"), QStringLiteral("Command11_close")), m_over(over)
{
    // The bounds are read through the `over` pointer whenever they are asked for, so `over` must
    // live as long as this panel.
    setBounds([over] { return over->geometry(); });
    auto* label3 = new QLabel(QStringLiteral("使用部门"), body());
    label3->setObjectName(QStringLiteral("Label3"));
    grid = new Grid(body());
    grid->setObjectName(QStringLiteral("MSFlexGrid2"));
    grid->setFixedCols(1);
    // list() fills these columns by position, so a column moved here has to move there too.
    declareColumns(grid, {{QStringLiteral("序"), 500, Grid::AlignCenter},
                          {QStringLiteral("部门编号"), 1200},
                          {QStringLiteral("部门名称"), 2600},
                          {QStringLiteral("设置日期"), 1400}});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* label4 = new QLabel(QStringLiteral("部门"), body());
    label4->setObjectName(QStringLiteral("Label4"));
    department = new PickerBox(body(), QStringLiteral("Text2"), QStringLiteral("Command12"));
    department->setEditable(true); // picked from the tree or typed as code, blank, name
    auto* label5 = new QLabel(QStringLiteral("设置日期"), body());
    label5->setObjectName(QStringLiteral("Label5"));
    setDate = new DateBox(body(), QStringLiteral("Text3"), QStringLiteral("Text3_calendar"));
    newButton = namedButton(body(), QStringLiteral("新增"), QStringLiteral("Command8"));
    saveButton = namedButton(body(), QStringLiteral("保存"), QStringLiteral("Command9"));
    deleteButton = namedButton(body(), QStringLiteral("删除"), QStringLiteral("Command10"));
    closeButton = namedButton(body(), QStringLiteral("关闭"), QStringLiteral("Command11"));
    auto* boxes = new QGridLayout;
    boxes->addWidget(label4, 0, 0);
    boxes->addWidget(department, 0, 1);
    boxes->addWidget(label5, 1, 0);
    boxes->addWidget(setDate, 1, 1);
    boxes->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {newButton, saveButton, deleteButton, closeButton}) buttons->addWidget(b);
    bodyLayout()->addWidget(label3);
    bodyLayout()->addWidget(grid, 1);
    bodyLayout()->addLayout(boxes);
    bodyLayout()->addLayout(buttons);
    // The tree belongs to the panel rather than to body() and sits in no layout, which lets
    // treeClicked place it over the grid.
    tree = new QTreeWidget(this);
    tree->setObjectName(QStringLiteral("TreeView2"));
    tree->setHeaderHidden(true);
    tree->hide();

    connect(newButton, &QPushButton::clicked, this, [this] { newClicked(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
    connect(department, &PickerBox::pickRequested, this, [this] { treeClicked(); });
    connect(tree, &QTreeWidget::itemClicked, this, [this] { nodeClicked(); });
    connect(grid, &Grid::cellClickedAt, this, [this] { rowClicked(); });

    buildTree();
}

void UsingDepartmentsPanel::setAdding(bool on)
{
    m_adding = on;
    newButton->setText(on ? QStringLiteral("取消") : QStringLiteral("新增"));
}

void UsingDepartmentsPanel::buildTree()
{
    notices::noticetypes::run([this] {
        QList<HierarchyRecord> records = reference::departments::load(Db::shared());
        std::stable_sort(records.begin(), records.end(),
                         [](const HierarchyRecord& a, const HierarchyRecord& b) { return codeLengthLess(a.code, b.code); });
        m_departments = buildHierarchy(records);
    });
    const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
    fillHierarchyTree(tree, m_departments, icon, icon);
    // Making the first node current leaves the department box empty: the box is filled on
    // itemClicked, which a change made in code does not emit.
    if (tree->topLevelItemCount() > 0) tree->setCurrentItem(tree->topLevelItem(0));
}

// What the last visit left behind is dropped first: adding mode ends and both boxes are emptied
// before the list is read. With no type chosen (id 0) the call changes nothing.
void UsingDepartmentsPanel::openForChosenType()
{
    if (!chosenType()) return;
    resize(m_over->size());
    openAt(m_over->pos());
    raise();
    setAdding(false);
    department->clear();
    setDate->setDate(QDate());
    list();
}

void UsingDepartmentsPanel::closeAndForget()
{
    close();
    grid->clearBody();
    m_using.clear();
}

void UsingDepartmentsPanel::list()
{
    // Both are emptied before the query, so a failed read leaves no rows of the type shown before.
    grid->clearBody();
    m_using.clear();
    const qint64 type = chosenType();
    notices::noticetypes::run([&] {
        m_using = notices::noticetypes::usingDepartments(Db::shared(), type);
        // The running number is taken before its row is added, while Rows() counts the heading and
        // the earlier rows: 1 for the first department, 2 for the second.
        for (const notices::noticetypes::Department& d : std::as_const(m_using))
            appendGridRow(grid, d.id,
                          {QString::number(grid->Rows()), d.code, d.name,
                           d.from.isValid() ? d.from.toString(DateBox::kDisplayFormat) : QString()});
    });
}

void UsingDepartmentsPanel::newClicked()
{
    if (!m_adding) {
        department->clear();
        setDate->setDate(QDate());
        setAdding(true);
    } else {
        setAdding(false);
    }
}

void UsingDepartmentsPanel::rowClicked()
{
    const int row = grid->Row();
    // Row 0 is the heading, so row 3 reads m_using.at(2), and the upper bound keeps that index
    // inside the list.
    if (grid->Rows() <= 1 || row < 1 || row > m_using.size()) return;
    const notices::noticetypes::Department& d = m_using.at(row - 1);
    department->setValue(d.code, d.code + QLatin1Char(' ') + d.name);
    setDate->setDate(d.from);
}

void UsingDepartmentsPanel::saveClicked()
{
    const qint64 type = chosenType();
    if (!type) return;
    // Picked and typed departments end up as one text here: "0102 Sales" gives the code "0102",
    // and "0102" typed alone gives itself.
    const QString text = department->text();
    if (text.isEmpty()) {
        notices::noticetypes::say(QStringLiteral("请选择部门！"));
        return;
    }
    // The box holds the department as picked or typed: its code is the text before the first blank.
    const QString code = text.section(QLatin1Char(' '), 0, 0);
    if (!setDate->date().isValid()) {
        notices::noticetypes::say(QStringLiteral("日期格式不正确，请核对！"));
        return;
    }
    if (m_adding) {
        // When the write fails the method leaves with adding mode on and the boxes untouched, so
        // the user can correct the entry and press the button again.
        if (!notices::noticetypes::run([&] {
                notices::noticetypes::addDepartment(Db::shared(), type, code, setDate->date(), Session::current().CurrentUserNo);
            }))
            return;
        setAdding(false);
    }
    list();
}

void UsingDepartmentsPanel::deleteClicked()
{
    const int row = grid->Row();
    if (!chosenType() || grid->Rows() <= 1 || row < 1 || row > m_using.size()) return;
    if (!Messages::askYesNo(QStringLiteral("确定要删除选中的部门吗？"), QStringLiteral("删除提醒"), MsgIcon::Information)) return;
    // The entry's own id names what is removed, not the department code. It is copied out because
    // list() replaces m_using afterwards.
    const qint64 id = m_using.at(row - 1).id;
    if (!notices::noticetypes::run([&] { notices::noticetypes::removeDepartment(Db::shared(), id); })) return;
    list();
}

void UsingDepartmentsPanel::treeClicked()
{
    if (tree->isVisible()) {
        tree->hide();
        return;
    }
    const QRect g = grid->geometry();
    // The grid lies inside body() while the tree is a child of the panel, so the grid's corner is
    // mapped into panel coordinates first.
    tree->setGeometry(QRect(grid->mapTo(this, QPoint(0, 0)), g.size()));
    tree->show();
    tree->raise();
}

void UsingDepartmentsPanel::nodeClicked()
{
    QTreeWidgetItem* it = tree->currentItem();
    if (!it) return;
    // The node's key has one character ahead of the code, which mid(1) drops: "K0102" would give
    // "0102".
    const QString key = it->data(0, Qt::UserRole).toString();
    department->setValue(key.mid(1), it->text(0));
    tree->hide();
}
