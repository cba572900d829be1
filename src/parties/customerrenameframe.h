#pragma once
// The customer screen's rename frame ("Frame2", 更名处理): one customer's last change
// of name (or its present name), the new name with its date and category, and the
// customer's contracts, each with a tick for the change of tenant. The frame keeps the
// customer it was opened for and the contracts it lists; it tells the screen when a
// rename is stored and when the user leaves it.
#include <QGroupBox>
#include <QList>
#include <functional>

#include "parties/customers.h"

class DateBox;
class Grid;
class QComboBox;
class QLineEdit;
class QPushButton;

class CustomerRenameFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit CustomerRenameFrame(QWidget* parent);

    // Shows the customer's last change, or its name when it has none, and lists its
    // contracts unticked.
    void open(const parties::customers::ListRow& customer);
    void toggleContract(int row);  // a click in the tick column of MSFlexGrid2
    void renameAgain();            // Command10
    void saveClicked();            // Command7
    void changeContractTenants();  // Command8
    void changeParkingCustomers(); // Command11

    // Told inside the save, after the change is stored (the screen shows the new name;
    // a failure there fails the save).
    std::function<void(const parties::customers::Change& change)> onRenamed;
    // Told when the user leaves the frame (Command9).
    std::function<void()> onLeave;

private:
    QLineEdit* m_number = nullptr;        // Text21, read only
    QLineEdit* m_oldName = nullptr;       // Text22
    QLineEdit* m_newName = nullptr;       // Text23
    QLineEdit* m_newEnglish = nullptr;    // Text24
    DateBox* m_dateBox = nullptr;         // Text25 with its calendar Command13
    QLineEdit* m_date = nullptr;          // its text
    QComboBox* m_category = nullptr;      // Combo7
    Grid* m_contractGrid = nullptr;          // MSFlexGrid2
    QPushButton* m_save = nullptr;        // Command7
    QPushButton* m_again = nullptr;       // Command10
    QPushButton* m_contractTenants = nullptr; // Command8
    QPushButton* m_parking = nullptr;     // Command11
    QPushButton* m_leave = nullptr;       // Command9

    qint64 m_customerId = 0;                            // the customer the frame was opened for
    bool m_onRecord = false;                            // a change of name is stored for it
    QList<parties::customers::ContractRow> m_contracts; // the listed contracts, one per row
    QList<bool> m_ticked;                               // which of them are ticked
};
