#pragma once
// The management-office screen: the list of current offices, the editor, the
// department picker tree and the office's property-editing lock.
#include <QList>

#include "common/listscreen.h"

#include "reference/departmentpicker.h"
#include "reference/officelock.h"
#include "reference/offices.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

class frm管理处设置 : public ListScreen {
public:
    explicit frm管理处设置(QWidget* parent = nullptr);

    // The screen's handlers, public so that a test can drive them as a user would.
    void LoadOfficeList();
    void chooseOffice(int row);
    void newOrCancelClicked(); // Command1: 新增 / 取消
    void confirmClicked(); // Command3D20: 确定
    void deleteClicked(); // Command3D22: 删除
    void exportListClicked(); // Command3D8: 输出至Excel

    bool isNewMode() const;
    QString boxText(int box) const;
    void setBoxText(int box, const QString& text);
    void ClearOfficeFields();

private:
    // Controls by role, the form's control name beside each.
    Grid* m_officesGrid = nullptr; // Grid6: the offices, one a line (officescreen columns)
    // The editor boxes by reference::offices::Box: 0 项目代号 (read-only but for a new office), 1 名称,
    // 2 中心地址, 3 负责人, 4 业务电话, 5 维修电话, 6 对应部门, 7 传真, 8 联系电话(一),
    // 9 联系电话(二), 10 基本情况 (the multi-line descriptionBox, nullptr here), 11 英文名称,
    // 12 英文地址, 13 结帐差额基数, 14 单位名称, 15 开户银行, 16 银行账号.
    QList<QLineEdit*> m_boxes; // Text9
    QPlainTextEdit* descriptionBox = nullptr; // Text9_10 "基本情况"
    QComboBox* m_kind = nullptr; // Combo1: the office's kind "项目类型"
    QPushButton* m_newOrCancel = nullptr; // Command1: new: "新增" / "取消"
    QPushButton* m_confirm = nullptr; // Command3D20: save: "确定"
    QPushButton* deleteButton = nullptr;   // Command3D22 "删除"
    QPushButton* exportButton = nullptr;   // Command3D8 "输出至Excel"
    QStatusBar* statusBar = nullptr;       // StatusBar1
    // Command5 and TreeView1: the department picker writing into the department box.
    DepartmentPicker* m_departmentPicker = nullptr;
    // Check1: the office's property-editing lock.
    OfficeLock* m_officeLock = nullptr;

    // The name of a department, current or ended; a failed read is told and gives "".
    QString DepartmentName(const QString& code);
    // Writes a listed office's cells and keeps the office as the row's.
    void setRowCells(int row, const reference::offices::Record& r);
    // The kept office of a list row, nullptr for none; whether it names an office (has a code).
    const reference::offices::Record* listedAt(int row) const;
    bool listsOffice(int row) const;
    void renumber();
    void fitColumns();
    reference::offices::Input input() const;
    void reportError(const DbError& e, const QString& where);

    QList<reference::offices::Record> m_rows; // the listed offices, one per list row
};
