/*
 * Opens a department tree under a text box and copies the chosen node's text back into that box.
 * The constructor makes just the button, so addTree() has to run before load() and before the
 * first click, since both work on m_tree. Opening and closing by a click or a choice go through
 * setOpen(), which also tells the screen.
 */
#include "reference/departmentpicker.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

#include "common/db.h"
#include "reference/hierarchytree.h"

namespace departments = reference::departments;

DepartmentPicker::DepartmentPicker(QWidget* screen, QLineEdit* box) : QObject(screen), m_screen(screen), m_box(box)
{
    setObjectName(QStringLiteral("departmentPicker"));
    m_pickButton = new QToolButton(screen);
    m_pickButton->setObjectName(QStringLiteral("Command5"));
    m_pickButton->setIcon(QApplication::style()->standardIcon(QStyle::SP_ArrowDown));
    m_pickButton->setToolTip(QStringLiteral("选择部门"));
    // A click leaves the keyboard focus where it was, until buttonClicked() finds a node and hands
    // the focus to the tree.
    m_pickButton->setFocusPolicy(Qt::NoFocus);
    connect(m_pickButton, &QToolButton::clicked, this, [this] { buttonClicked(); });
}

void DepartmentPicker::addTree()
{
    m_tree = new QTreeWidget(m_screen);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setToolTip(QStringLiteral("双击选中"));
    m_tree->hide();
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { treeDoubleClicked(); });
}

void DepartmentPicker::load()
{
    m_tree->clear();
    m_departments = buildHierarchy(reference::departments::load(Db::shared()));
    fillHierarchyTree(m_tree, m_departments, m_screen->style()->standardIcon(QStyle::SP_DirIcon),
                      m_screen->style()->standardIcon(QStyle::SP_FileIcon));
    m_tree->expandToDepth(0);
}

void DepartmentPicker::setOpen(bool open)
{
    m_tree->setVisible(open);
    // The callback is optional; calling an empty std::function would throw.
    if (openChanged) openChanged(open);
}

void DepartmentPicker::buttonClicked()
{
    const bool open = m_tree->isHidden();
    if (open) {
        // The tree lies over the lower part of the screen, under the department box.
        const QPoint at = m_box->mapTo(m_screen, QPoint(0, m_box->height() + 2));
        const int w = qMax(300, m_box->width() + m_pickButton->width());
        // On a screen 800 wide, a 300-wide tree for a box at x 600 moves left to 488, leaving 12
        // pixels free at the right. The height ends 40 pixels above the screen's bottom but is at
        // least 160.
        m_tree->setGeometry(qMax(0, qMin(at.x(), m_screen->width() - w - 12)), at.y(), w, qMax(160, m_screen->height() - at.y() - 40));
        m_tree->raise();
    }
    setOpen(open);
    if (!open) return;
    // The box's department is chosen and takes the keyboard; text of no node keeps the
    // tree's own choice.
    const QList<QTreeWidgetItem*> found = m_tree->findItems(m_box->text(), Qt::MatchExactly | Qt::MatchRecursive);
    if (!found.isEmpty()) {
        m_tree->setCurrentItem(found.first());
        m_tree->scrollToItem(found.first());
        m_tree->setFocus();
    }
}

void DepartmentPicker::treeDoubleClicked()
{
    // The double-click has already made its node current; with no current node the box keeps its
    // text.
    if (QTreeWidgetItem* it = m_tree->currentItem()) m_box->setText(it->text(0));
    setOpen(false);
}

void DepartmentPicker::addButtonTo(QBoxLayout* row)
{
    row->addWidget(m_pickButton);
}
