#pragma once
// The departments that may use the chosen notice type (Picture1 "使用部门设置"), a panel
// laid over the fee items: the departments using the type (MSFlexGrid2) with the date
// each was set, the department box (Text2, picked from the department tree TreeView2
// or typed as "code name") and the date box (Text3), and its commands. It keeps the
// department tree, the departments it lists and whether a new one is being entered.
#include <QList>
#include <functional>

#include "common/overlaypanel.h"
#include "notices/noticetypes.h"
#include "reference/hierarchy.h"

class DateBox;
class Grid;
class PickerBox;
class QPushButton;
class QTreeWidget;

class UsingDepartmentsPanel : public OverlayPanel {
    Q_OBJECT
public:
    // The panel keeps inside `over`, the screen's fee-item side, and opens over it.
    UsingDepartmentsPanel(QWidget* screen, QWidget* over);

    // The chosen type's id: 0 when none is chosen.
    std::function<qint64()> chosenType;

    void openForChosenType();  // Command7 on the screen: opens over the fee items, when a type is chosen
    void closeAndForget();     // closes and lists no department
    void newClicked();         // Command8: 新增 / 取消
    void rowClicked();         // MSFlexGrid2
    void saveClicked();        // Command9: 保存
    void deleteClicked();      // Command10: 删除
    void treeClicked();        // Command12: drops the department tree down or hides it
    void nodeClicked();        // TreeView2

private:
    // Controls by role, the control name beside each.
    Grid* grid = nullptr;                  // MSFlexGrid2: the departments using the type, m_using row for row
    PickerBox* department = nullptr;       // Text2: the department ("部门"), picked from TreeView2 or typed
    QTreeWidget* tree = nullptr;           // TreeView2: the department tree
    DateBox* setDate = nullptr;            // Text3: the date set ("设置日期")
    QPushButton* newButton = nullptr;      // Command8: "新增", "取消" while a new department is entered
    QPushButton* saveButton = nullptr;     // Command9 "保存"
    QPushButton* deleteButton = nullptr;   // Command10 "删除"
    QPushButton* closeButton = nullptr;    // Command11 "关闭"

    // A new department being entered ("新增" pressed; Command8 then cancels it), with its caption.
    void setAdding(bool on);
    void buildTree();
    void list();

    QWidget* m_over;
    bool m_adding = false;
    QList<HierarchyNode> m_departments;     // the tree TreeView2 shows
    QList<notices::noticetypes::Department> m_using; // the departments MSFlexGrid2 lists, one per row
};
