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

    QLineEdit* Text1 = nullptr;
    QListWidget* List1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command7 = nullptr;
    Grid* MSFlexGrid1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    OverlayPanel* Picture1 = nullptr;
    Grid* MSFlexGrid2 = nullptr;
    PickerBox* Text2 = nullptr;
    QTreeWidget* TreeView2 = nullptr;
    DateBox* Text3 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command9 = nullptr;
    QPushButton* Command10 = nullptr;
    QPushButton* Command11 = nullptr;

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
