#pragma once
// The notice types: types by code or by display name, the fee items each covers
// with their detail-line flag, and the panel of the departments that may use a type.
#include <QWidget>

class NoticeFeeItems;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class UsingDepartmentsPanel;

class frm收费通知单格式对应收费项目设置 : public QWidget {
public:
    explicit frm收费通知单格式对应收费项目设置(QWidget* parent = nullptr);

    // The handlers, public so that a test drives them as a user would.
    void byDisplayNameClicked();            // Check1
    void formatChosen();                    // List1
    void addFormatClicked();                // Command1: 添加格式 / 取消
    void saveFormatClicked();               // Command2: 保存格式
    void deleteFormatClicked();             // Command3: 删除格式

    // The notice formats.
    QLineEdit* m_formatName = nullptr;           // Text1: the format's name ("收费通知单格式名称"), read only
    QListWidget* m_formats = nullptr;            // List1: the notice formats
    QCheckBox* m_byDisplayName = nullptr;        // Check1: "按显示名设置": the format names its items by display name
    QPushButton* m_addFormatButton = nullptr;    // Command1: "添加格式", "取消" while a new format is entered
    QPushButton* m_saveFormatButton = nullptr;   // Command2: "保存格式"
    QPushButton* m_deleteFormatButton = nullptr; // Command3: "删除格式"
    QPushButton* departmentsButton = nullptr;    // Command7 "使用部门设置": opens the using departments panel
    NoticeFeeItems* items = nullptr;             // Label2, MSFlexGrid1, Combo1, Command4-5: the format's fee items
    QPushButton* closeButton = nullptr;          // Command6 "关闭"
    UsingDepartmentsPanel* departments = nullptr; // Picture1: "使用部门设置", the departments using the type, over the fee items

private:
    // A new notice format being entered ("添加格式" pressed; Command1 then cancels it), with its caption.
    void setAddingFormat(bool on);
    bool m_addingFormat = false;
    void clearItemSide();
    qint64 selectedTypeId() const;
    bool byDisplayName() const;
    bool adding() const;
};
