#pragma once
// "押金列表" of the deposit screen (Frame3): the open deposits of the chosen contract
// and of the contracts it renews, ticked for the receipt, with the button that shows
// their collection status instead. The panel keeps the deposits it lists and their ticks.
#include <QGroupBox>

#include "collection/deposittickrows.h"

class Grid;
class QPushButton;

namespace collection {

class DepositOpenPanel : public QGroupBox {
public:
    explicit DepositOpenPanel(QWidget* screen);

    Grid* list = nullptr;               // MSFlexGrid1: the open deposits, ids in row data
    QPushButton* statusButton = nullptr; // Command20 "收款情况查询"
    TickedSourceRows rows;              // the deposits listed in MSFlexGrid1, with their ticks
};

} // namespace collection
