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

    QComboBox* Combo1 = nullptr;
    QListWidget* List1 = nullptr;
    QLineEdit* Text1[2] = {};
    QCheckBox* Check1 = nullptr;
    QPushButton* Command1 = nullptr; // 新增 / 取消新增
    QPushButton* Command2 = nullptr; // 确定
    QPushButton* Command3 = nullptr; // 删除
    QPushButton* Command4 = nullptr; // 退出
    QStatusBar* StatusBar1 = nullptr;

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
