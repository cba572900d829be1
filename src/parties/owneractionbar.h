#pragma once
// The owner screen's top row: the office (Combo1) and the commands on the owner list
// (新增, 修改, 删除, 终止, 产业设置, 退出). It holds no state; the screen wires its
// buttons and enables them.
#include <QWidget>

class CodedCombo;
class QPushButton;

class OwnerActionBar : public QWidget {
public:
    explicit OwnerActionBar(QWidget* screen);

    // The commands on a chosen owner (修改, 删除, 终止, 产业设置) on or off.
    void enableOwnerCommands(bool on);
    // Every command but 退出 off while a panel is open over the list, on again after.
    void lock(bool locked);

    CodedCombo* officeChoice = nullptr;     // Combo1
    QPushButton* addButton = nullptr;       // Command1 新增
    QPushButton* editButton = nullptr;      // Command2 修改
    QPushButton* deleteButton = nullptr;    // Command3 删除
    QPushButton* terminateButton = nullptr; // Command4 终止
    QPushButton* holdingsButton = nullptr;  // Command6 产业设置
    QPushButton* exitButton = nullptr;      // Command5 退出
};
