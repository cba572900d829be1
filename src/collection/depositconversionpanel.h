#pragma once
// The conversion of deposits into rent (Picture1, in the refund list): the contract's
// open receivables that are not deposits, ticked for the receipt the conversion
// settles, and "转换确定". The panel keeps the receivables it lists and their ticks.
#include <QWidget>
#include <functional>

#include "collection/deposittickrows.h"

class Grid;
class QPushButton;

namespace collection {

class DepositConversionPanel : public QWidget {
    Q_OBJECT
public:
    explicit DepositConversionPanel(QWidget* parent);

    // A row clicked (from 1), and "转换确定" pressed.
    std::function<void(int row)> rowClicked;
    std::function<void()> confirmRequested;
    // The list shown again (after a failed read).
    void showList();

    TickedSourceRows rows;                // the receivables listed in MSFlexGrid5, with their ticks

private:
    QPushButton* m_confirmButton = nullptr; // Command7 "转换确定"
    Grid* m_list = nullptr;                 // MSFlexGrid5: the receivables to settle, ids in row data
};

} // namespace collection
