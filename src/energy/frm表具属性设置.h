#pragma once
// The meter attributes dialog: the attributes of a chosen kind, numbered over all
// kinds, with the tenant flag; each change written at once.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;

class frm表具属性设置 : public QDialog {
public:
    explicit frm表具属性设置(QWidget* parent = nullptr);

    void kindChosen(); // Combo1
    void attributeClicked(int row); // List1
    void addClicked(); // Command1
    void confirmClicked(); // Command2
    void deleteClicked(); // Command3

private:
    QComboBox* m_kindBox = nullptr; // Combo1: meter kind "表具类型"
    QListWidget* m_attributeList = nullptr; // List1: the kind's attributes
    QLineEdit* m_attributeFields[2] = {}; // Text1: 0 属性编号 (read-only), 1 属性名称
    QCheckBox* m_tenantUse = nullptr; // Check1: "租户使用"
    QPushButton* m_addButton = nullptr; // Command1: 新增 / 取消新增
    QPushButton* m_confirmButton = nullptr; // Command2: 确定
    QPushButton* m_deleteButton = nullptr; // Command3: 删除
    QPushButton* m_exitButton = nullptr; // Command4: 退出
    QStatusBar* m_statusBar = nullptr; // StatusBar1: empty

    // A new attribute being entered ("新增" pressed; Command1 then cancels it), with its caption.
    void setAdding(bool on);
    bool m_adding = false;
    void loadAttributes();
    bool adding() const;
};
