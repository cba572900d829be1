#pragma once
// The conversion of deposits into rent (Picture1, in the refund list): the contract's
// open receivables that are not deposits, ticked for the receipt the conversion
// settles, and "转换确定". The panel keeps the receivables it lists and their ticks.
#include <QWidget>

#include "collection/deposittickrows.h"

class Grid;
class QPushButton;

namespace collection {

class DepositConversionPanel : public QWidget {
public:
    explicit DepositConversionPanel(QWidget* parent);

    QPushButton* confirmButton = nullptr; // Command7 "转换确定"
    Grid* list = nullptr;                 // MSFlexGrid5: the receivables to settle, ids in row data
    TickedSourceRows rows;                // the receivables listed in MSFlexGrid5, with their ticks
};

} // namespace collection
