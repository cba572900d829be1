#pragma once
// The notice types: types by code or by display name, the fee items each covers
// with their detail-line flag, and the panel of the departments that may use a type.
// The screen lays out its panels (the type list, the fee items, the using departments)
// and runs the type commands across them: choosing, adding, saving and deleting a type
// and changing the kind listed.
#include <QWidget>

class NoticeFeeItems;
class NoticeFormatList;
class QPushButton;
class UsingDepartmentsPanel;

class frm收费通知单格式对应收费项目设置 : public QWidget {
public:
    explicit frm收费通知单格式对应收费项目设置(QWidget* parent = nullptr);

    // The handlers, public so that a test drives them as a user would.
    void byDisplayNameClicked(); // Check1
    void formatChosen();         // List1
    void addFormatClicked();     // Command1: 添加格式 / 取消
    void saveFormatClicked();    // Command2: 保存格式
    void deleteFormatClicked();  // Command3: 删除格式

private:
    // Controls by role, the control name beside each.
    NoticeFormatList* formats = nullptr;          // Label1, Text1, List1, Check1, Command1-3 and Command7: the types
    NoticeFeeItems* items = nullptr;              // Label2, MSFlexGrid1, Combo1, Command4-5: the chosen type's fee items
    UsingDepartmentsPanel* departments = nullptr; // Picture1: "使用部门设置", over the fee items
    QPushButton* closeButton = nullptr;           // Command6 "关闭"

    // Lists no item, the type's and the item's commands disabled.
    void clearItemSide();
};
