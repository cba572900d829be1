#pragma once
// The payer picker of the internal receipt exchange ("Picture6", 客户选择): an office,
// its buildings with their running and ended contracts, and the contract picked. The
// picker keeps the buildings it may list and the contract picked; it hands the pick
// over when confirmed.
#include <QFrame>
#include <QList>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class InternalPayerPicker : public QFrame {
    Q_OBJECT

public:
    explicit InternalPayerPicker(QWidget* screen);

    // The buildings the operator may list.
    void setBuildingRange(const QList<qint64>& range) { m_range = range; }
    // Combo5: the offices, the code as item data, none chosen.
    void listOffices(const QList<exchange::ExchangeOffice>& offices);

    void officeChosen();                   // Combo5
    void nodeClicked(QTreeWidgetItem* node); // TreeView2
    void confirm();                        // Command14

    // Told when a pick is confirmed, with the chosen node's text and its contract number.
    std::function<void(const QString& text, const QString& contract)> onPicked;

private:
    QComboBox* offices = nullptr;        // Combo5, the office code as item data
    QTreeWidget* tree = nullptr;         // TreeView2
    QLabel* choice = nullptr;            // Label1(35)
    QPushButton* confirmButton = nullptr; // Command14
    QPushButton* cancelButton = nullptr;  // Command13

    QList<qint64> m_range;
    QString m_picked; // the contract number of the node picked
};
