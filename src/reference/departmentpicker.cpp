#include "reference/departmentpicker.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

#include "common/db.h"
#include "reference/hierarchytree.h"

DepartmentPicker::DepartmentPicker(QWidget* screen, QLineEdit* box) : QObject(screen), m_screen(screen), m_box(box)
{
    setObjectName(QStringLiteral("departmentPicker"));
    pickButton = new QToolButton(screen);
    pickButton->setObjectName(QStringLiteral("Command5"));
    pickButton->setIcon(QApplication::style()->standardIcon(QStyle::SP_ArrowDown));
    pickButton->setToolTip(QStringLiteral("选择部门"));
    pickButton->setFocusPolicy(Qt::NoFocus);
    connect(pickButton, &QToolButton::clicked, this, [this] { buttonClicked(); });
}

void DepartmentPicker::addTree()
{
    tree = new QTreeWidget(m_screen);
    tree->setObjectName(QStringLiteral("TreeView1"));
    tree->setHeaderHidden(true);
    tree->setToolTip(QStringLiteral("双击选中"));
    tree->hide();
    connect(tree, &QTreeWidget::itemDoubleClicked, this, [this] { treeDoubleClicked(); });
}

void DepartmentPicker::load()
{
    tree->clear();
    m_departments = buildHierarchy(departments::load(Db::shared()));
    fillHierarchyTree(tree, m_departments, m_screen->style()->standardIcon(QStyle::SP_DirIcon), m_screen->style()->standardIcon(QStyle::SP_FileIcon));
    tree->expandToDepth(0);
}

void DepartmentPicker::setOpen(bool open)
{
    tree->setVisible(open);
    if (openChanged) openChanged(open);
}

void DepartmentPicker::buttonClicked()
{
    const bool open = tree->isHidden();
    if (open) {
        // The tree lies over the lower part of the screen, under the department box.
        const QPoint at = m_box->mapTo(m_screen, QPoint(0, m_box->height() + 2));
        const int w = qMax(300, m_box->width() + pickButton->width());
        tree->setGeometry(qMax(0, qMin(at.x(), m_screen->width() - w - 12)), at.y(), w, qMax(160, m_screen->height() - at.y() - 40));
        tree->raise();
    }
    setOpen(open);
    if (!open) return;
    // The box's department is chosen and takes the keyboard; text of no node keeps the
    // tree's own choice.
    const QList<QTreeWidgetItem*> found = tree->findItems(m_box->text(), Qt::MatchExactly | Qt::MatchRecursive);
    if (!found.isEmpty()) {
        tree->setCurrentItem(found.first());
        tree->scrollToItem(found.first());
        tree->setFocus();
    }
}

void DepartmentPicker::treeDoubleClicked()
{
    if (QTreeWidgetItem* it = tree->currentItem()) m_box->setText(it->text(0));
    setOpen(false);
}
