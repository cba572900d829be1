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

    QComboBox* Combo1 = nullptr;  // meter kind "表具类型"
    QListWidget* List1 = nullptr; // the kind's attributes
    QLineEdit* Text1[2] = {};     // 0 属性编号 (read-only), 1 属性名称
    QCheckBox* Check1 = nullptr;  // "租户使用"
    QPushButton* Command1 = nullptr; // 新增 / 取消新增
    QPushButton* Command2 = nullptr; // 确定
    QPushButton* Command3 = nullptr; // 删除
    QPushButton* Command4 = nullptr; // 退出
    QStatusBar* StatusBar1 = nullptr; // empty

    void Combo1_Click();
    void List1_Click(int row);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

private:
    // A new attribute being entered ("新增" pressed; Command1 then cancels it), with its caption.
    void setAdding(bool on);
    bool m_adding = false;
    void loadAttributes();
    bool adding() const;
};
