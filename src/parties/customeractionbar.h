#pragma once
// The customer screen's top row: the office (Combo5) and the tool strip (Picture1) with
// the search of a customer (查询方式, the text typed, 查询) and the commands on the list
// (新增, 修改, 删除, 退出). It holds no state; the screen wires its buttons and enables them.
#include <QWidget>

#include "parties/customers.h"

class CodedCombo;
class QComboBox;
class QLineEdit;
class QPushButton;

class CustomerActionBar : public QWidget {
public:
    explicit CustomerActionBar(QWidget* screen);

    // What the search looks in: the name unless the shop sign or the identity number is chosen.
    customers::SearchMode searchMode() const;
    // The commands on a chosen customer (修改, 删除) on or off.
    void enableCustomerCommands(bool on);

    CodedCombo* officeChoice = nullptr;  // Combo5
    QWidget* toolStrip = nullptr;        // Picture1
    QComboBox* searchBy = nullptr;       // Combo6
    QLineEdit* searchText = nullptr;     // Text13
    QPushButton* searchButton = nullptr; // Command4 查询
    QPushButton* addButton = nullptr;    // Command1 新增
    QPushButton* editButton = nullptr;   // Command14 修改
    QPushButton* deleteButton = nullptr; // Command3 删除
    QPushButton* exitButton = nullptr;   // Command6 退出
};
