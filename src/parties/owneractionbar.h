#pragma once
// The owner screen's top row: the office (Combo1) and the commands on the owner list
// (新增, 修改, 删除, 终止, 产业设置, 退出). It holds no state; it tells the screen what
// the user asks for, and the screen enables its commands.
#include <QWidget>
#include <functional>

class CodedCombo;
class QPushButton;

class OwnerActionBar : public QWidget {
public:
    explicit OwnerActionBar(QWidget* screen);

    // The commands on a chosen owner (修改, 删除, 终止, 产业设置) on or off.
    void enableOwnerCommands(bool on);
    // Every command but 退出 off while a panel is open over the list, on again after.
    void lock(bool locked);
    void enableAdd(bool on); // 新增

    // The offices the user may choose, "code name"; none chosen at first.
    void addOffice(const QString& code, const QString& name);
    void chooseNoOffice();
    QString office() const;     // the chosen office's code
    QString officeName() const; // and its name

    // Told when the user chooses an office and presses 新增, 修改, 删除, 终止, 产业设置 or 退出.
    std::function<void()> onOfficeChosen, onAdd, onEdit, onDelete, onTerminate, onHoldings, onExit;

private:
    CodedCombo* m_officeChoice = nullptr;     // Combo1
    QPushButton* m_addButton = nullptr;       // Command1 新增
    QPushButton* m_editButton = nullptr;      // Command2 修改
    QPushButton* m_deleteButton = nullptr;    // Command3 删除
    QPushButton* m_terminateButton = nullptr; // Command4 终止
    QPushButton* m_holdingsButton = nullptr;  // Command6 产业设置
    QPushButton* m_exitButton = nullptr;      // Command5 退出
};
