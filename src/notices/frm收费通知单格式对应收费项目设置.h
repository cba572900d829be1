#pragma once
// The notice types: types by code or by display name, the fee items each covers
// with their detail-line flag, and the panel of the departments that may use a type.
#include <QWidget>

#include "notices/frm收费通知单格式对应收费项目设置_columns.h"
#include "notices/noticetypes.h"
#include "reference/hierarchy.h"

class DateBox;
class Grid;
class OverlayPanel;
class PickerBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

class frm收费通知单格式对应收费项目设置 : public QWidget {
public:
    explicit frm收费通知单格式对应收费项目设置(QWidget* parent = nullptr);

    // The handlers, public so that a test drives them as a user would.
    void Check1_Click();
    void List1_Click();
    void Command1_Click(); // 添加格式 / 取消
    void Command2_Click(); // 保存格式
    void Command3_Click(); // 删除格式
    void MSFlexGrid1_Click(int row, int col);
    void Combo1_Click();
    void Command4_Click(); // 保存 (item)
    void Command5_Click(); // 删除 (item)
    void Command7_Click(); // 使用部门设置
    void Command8_Click(); // 新增 / 取消 (department)
    void MSFlexGrid2_Click();
    void Command9_Click();  // 保存 (department)
    void Command10_Click(); // 删除 (department)
    void Command12_Click(); // the department tree
    void TreeView2_NodeClick();

    // The flag cell texts: a ticked box (1), an empty box (0).
    static QString flagOn();
    static QString flagOff();
    int markerRow() const { return m_marker; }

    // The notice formats.
    QLineEdit* Text1 = nullptr;    // the format's name ("收费通知单格式名称"), read only
    QListWidget* List1 = nullptr;  // the notice formats
    QCheckBox* Check1 = nullptr;   // "按显示名设置": the format names its items by display name
    QPushButton* Command1 = nullptr; // "添加格式", "取消" while a new format is entered
    QPushButton* Command2 = nullptr; // "保存格式"
    QPushButton* Command3 = nullptr; // "删除格式"
    QPushButton* departmentsButton = nullptr; // Command7 "使用部门设置": opens Picture1
    // The format's fee items.
    Grid* MSFlexGrid1 = nullptr;   // the items, m_rows row for row, and the entry row
    QComboBox* Combo1 = nullptr;   // the item chooser laid over the clicked cell
    QPushButton* Command4 = nullptr; // save the item line: "保存"
    QPushButton* Command5 = nullptr; // delete the item line: "删除"
    QPushButton* closeButton = nullptr; // Command6 "关闭"
    // The using departments panel.
    OverlayPanel* Picture1 = nullptr; // "使用部门设置"
    Grid* MSFlexGrid2 = nullptr;   // the departments using the format, m_using row for row
    PickerBox* Text2 = nullptr;    // the department ("部门"), picked from TreeView2 or typed
    QTreeWidget* TreeView2 = nullptr; // the department tree
    DateBox* Text3 = nullptr;      // the date set ("设置日期")
    QPushButton* Command8 = nullptr; // "新增", "取消" while a new department is entered
    QPushButton* saveDepartmentButton = nullptr;   // Command9 "保存"
    QPushButton* deleteDepartmentButton = nullptr; // Command10 "删除"
    QPushButton* closeDepartmentsButton = nullptr; // Command11 "关闭"

private:
    // A new fee item line being entered ("新增" pressed; Command8 then cancels it), with its caption.
    void setAddingItem(bool on);
    bool m_addingItem = false;
    // A new notice format being entered ("添加格式" pressed; Command1 then cancels it), with its caption.
    void setAddingFormat(bool on);
    bool m_addingFormat = false;
    void buildDepartmentTree();
    void listDepartments();
    void clearItemSide();
    void placeChooser(int row);
    void setMarker(int row);
    void addEntryRow();
    void appendItemRow(const noticetypes::itemgrid::Row& r);
    void showItemRow(int row);
    void renumber();
    qint64 selectedTypeId() const;
    bool byDisplayName() const;
    int chooserIndexOf(const QString& value) const;
    int chooserIndexOf(const noticetypes::itemgrid::Row& r) const;
    bool adding() const;

    int m_marker = 0;
    QList<noticetypes::itemgrid::Row> m_rows; // the rows MSFlexGrid1 shows, one per grid row
    QList<HierarchyNode> m_departments;
    QList<noticetypes::Department> m_using; // the departments MSFlexGrid2 lists, one per row
};
