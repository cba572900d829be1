#pragma once
// "楼域范围设置": which buildings each staff member serves. Staff tree on the left,
// offices with their buildings (ticked to add) top right, the chosen staff member's
// range below it.
#include <QList>

#include "common/listscreen.h"

#include "property/buildingrange.h"

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;

class frm楼域范围设置 : public ListScreen {
public:
    explicit frm楼域范围设置(QWidget* parent = nullptr);

    // Public for the screen's own use and for tests.
    void 添加岗位信息(const QString& departmentKey);
    void DispBCYR(const QString& staffNo);
    void chooseStaffNode(QTreeWidgetItem* node);
    void save();
    QString chosenStaffNo() const { return m_staffNo; }

private:
    void ShowDepartmentTree();
    void AddChildDepartments(const QString& parentNo, QTreeWidgetItem* parentNode, int depth);
    void LoadOfficeBuildingTree();
    QTreeWidgetItem* addDepartmentNode(const property::buildingrange::DepartmentRow& d, QTreeWidgetItem* parent);

    QList<property::buildingrange::DepartmentRow> m_departments;
    QString m_staffNo;
    QList<property::buildingrange::RangeRow> m_range; // the listed range, one per grid row
    QString m_staffName;
    bool m_haveStaff = false;

    QTreeWidget* m_staff = nullptr;
    QTreeWidget* m_offices = nullptr;
    QCheckBox* m_all = nullptr;
    Grid* m_grid = nullptr;
};
