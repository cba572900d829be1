#pragma once
// The customer screen's top row: the office (Combo5) and the tool strip (Picture1) with
// the search of a customer (查询方式, the text typed, 查询) and the commands on the list
// (新增, 修改, 删除, 退出). It holds no state; it tells the screen what the user asks for,
// and the screen enables its commands.
#include <QWidget>
#include <functional>

#include "parties/customers.h"

class CodedCombo;
class QComboBox;
class QLineEdit;
class QPushButton;

class CustomerActionBar : public QWidget {
public:
    explicit CustomerActionBar(QWidget* screen);

    // What the search looks in: the name unless the shop sign or the identity number is chosen.
    parties::customers::SearchMode searchMode() const;
    // The commands on a chosen customer (修改, 删除) on or off.
    void enableCustomerCommands(bool on);
    void enableAdd(bool on);    // 新增
    void enableDelete(bool on); // 删除

    // The offices the user may choose, "code name"; none chosen at first.
    void addOffice(const QString& code, const QString& name);
    void chooseNoOffice();
    QString office() const; // the chosen office's code
    QString searchText() const;
    // The office choice and the tool strip wait while the details panel is open.
    void setLocked(bool on);

    // Told when the user chooses an office, asks for the search (查询 or Enter in the
    // text) and presses 新增, 修改, 删除 or 退出.
    std::function<void()> onOfficeChosen, onSearch, onAdd, onEdit, onDelete, onExit;

private:
    CodedCombo* m_officeChoice = nullptr;  // Combo5
    QWidget* m_toolStrip = nullptr;        // Picture1
    QComboBox* m_searchBy = nullptr;       // Combo6
    QLineEdit* m_searchText = nullptr;     // Text13
    QPushButton* m_searchButton = nullptr; // Command4 查询
    QPushButton* m_addButton = nullptr;    // Command1 新增
    QPushButton* m_editButton = nullptr;   // Command14 修改
    QPushButton* m_deleteButton = nullptr; // Command3 删除
    QPushButton* m_exitButton = nullptr;   // Command6 退出
};
