#pragma once
// The staff who may process commission receivables ("提成应收账处理权限设置"): a
// department tree, every grant in a grid, staff of the chosen department added with a
// start date, a current grant corrected or ended.
#include <QDialog>
#include <QList>

#include "commission/processors.h"

class Grid;
class QCalendarWidget;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frm提成应收账权限设置 : public QDialog {
public:
    explicit frm提成应收账权限设置(QWidget* parent = nullptr);

    void departmentClicked();           // TreeView1
    void gridClicked(int row, int col); // MSFlexGrid1
    void dropDownClicked();             // Command6
    void staffPicked(int row);          // MSFlexGrid2
    void datePicked(const QDate& d);    // MonthView1
    void addClicked();                  // Command1
    void saveClicked();                 // Command2
    void endClicked();                  // Command3
    bool adding() const;                // Command1 reads "取消新增"

private:
    QTreeWidget* m_departments = nullptr;    // TreeView1: the departments
    QLineEdit* m_department = nullptr;       // Text2: the chosen department
    QLineEdit* m_cellEditor = nullptr;       // Text1: the cell editor
    Grid* m_grantGrid = nullptr;             // MSFlexGrid1: the staff allowed, with their start and end dates
    Grid* m_staffList = nullptr;             // MSFlexGrid2: the staff to pick from, dropped under a cell
    QCalendarWidget* m_calendar = nullptr;   // MonthView1: the calendar dropped under a date cell
    QPushButton* m_addButton = nullptr;      // Command1: add: "新增" / "取消新增"
    QPushButton* m_saveButton = nullptr;     // Command2: save: "保存"
    QPushButton* m_endButton = nullptr;      // Command3: end the right: "终止"
    QPushButton* m_closeButton = nullptr;    // Command5: close: "退出"
    QPushButton* m_dropDownButton = nullptr; // Command6: drop-down: "…" in the current cell

    // A new grant being entered ("新增" pressed; Command1 then cancels it), with its caption.
    void setAdding(bool on);
    bool m_adding = false;
    void loadDepartmentTree();
    void loadGrants();
    void setStaffRowHidden(const QString& staffNo, bool hide);
    void openEditor(int row, int col);
    void hideEditor();
    void newRow();
    // The kept grant of a MSFlexGrid1 row; nullptr for none.
    commission::processors::Grant* grantAt(int row);
    QList<commission::processors::Grant> m_grants;     // one per MSFlexGrid1 row
    QList<commission::processors::StaffEntry> m_staff; // one per MSFlexGrid2 row
    QString m_deptCode;                    // the department Text2 shows
    int m_highlighted = -1;
    int m_editorColumn = 0; // the grant column the cell editor and its drop-down button serve
};
