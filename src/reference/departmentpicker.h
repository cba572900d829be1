#pragma once
// The department picker beside the office's department box: the button (Command5)
// that lays the department tree (TreeView1) over the screen under the box, and the
// tree whose double-clicked node is written into the box. It keeps the departments
// loaded and tells the screen when the tree opens or closes.
#include <QList>
#include <QObject>
#include <functional>

#include "reference/hierarchy.h"

class QBoxLayout;
class QLineEdit;
class QToolButton;
class QTreeWidget;
class QWidget;

class DepartmentPicker : public QObject {
    Q_OBJECT
public:
    // Makes the button; box is the department box the tree opens under and writes to.
    DepartmentPicker(QWidget* screen, QLineEdit* box);

    // The tree, made on the screen after the status bar so that the tab order keeps it last.
    void addTree();
    // Fills the tree with every department, the top level open.
    void load();

    void buttonClicked(); // Command5: opens the tree under the box, or closes it
    void treeDoubleClicked(); // TreeView1: the current node goes into the box, the tree closes

    // Told when the tree opens (true) or closes (false).
    std::function<void(bool open)> openChanged;

    // Puts the button at the end of `row` (beside the department box).
    void addButtonTo(QBoxLayout* row);

private:
    QToolButton* m_pickButton = nullptr; // Command5: opens the department tree "选择部门"
    QTreeWidget* m_tree = nullptr;       // TreeView1: the department tree, double-click chooses

    void setOpen(bool open);

    QWidget* m_screen;
    QLineEdit* m_box;
    QList<HierarchyNode> m_departments;
};
