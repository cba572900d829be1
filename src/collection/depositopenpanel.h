#pragma once
// "押金列表" of the deposit screen (Frame3): the open deposits of the chosen contract
// and of the contracts it renews, ticked for the receipt, with the button that shows
// their collection status instead. The panel keeps the deposits it lists and their ticks.
#include <QGroupBox>
#include <functional>

#include "collection/deposittickrows.h"

class Grid;
class QPushButton;

namespace collection {

class DepositOpenPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit DepositOpenPanel(QWidget* screen);

    // A row clicked (from 1), and "收款情况查询" pressed.
    std::function<void(int row)> rowClicked;
    std::function<void()> statusRequested;
    // The list shown again (after a failed read).
    void showList();

    TickedSourceRows rows;              // the deposits listed in MSFlexGrid1, with their ticks

private:
    Grid* m_list = nullptr;                // MSFlexGrid1: the open deposits, ids in row data
    QPushButton* m_statusButton = nullptr; // Command20 "收款情况查询"
};

} // namespace collection
