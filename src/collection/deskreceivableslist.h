#pragma once
// "应收列表" of the cashier's collection screen (Frame3): the payer's open receivables
// in the order chosen, ticked one by one or every due one at once, a row split in two
// from its split cell, and the button to the payer's collection history. The rows and
// their ticks are the screen's FrontDeskState; the list shows them and changes the
// ticks, and the screen reads the payer again and shows the receipt.
#include <QGroupBox>
#include <functional>

#include "collection/frontdesk.h"
#include "collection/openreceivables.h"

class Grid;
class QCheckBox;
class QPushButton;
class QRadioButton;

namespace collection {

class DeskReceivablesList : public QGroupBox {
    Q_OBJECT
public:
    DeskReceivablesList(FrontDeskState& state, QWidget* screen);

    // Hooks the screen sets.
    std::function<void()> hideReceipt;                 // a row clicked: the receipt details close
    std::function<void()> ticksChanged;                // the ticks changed: the receipt and totals follow
    std::function<void(const Payer& payer)> readAgain; // a row split: the payer's rows read again
    std::function<void()> orderChosen;                 // Option1 clicked: the rows read in the new order
    std::function<void()> historyRequested;            // Command20 "收款情况" pressed

    // The order chosen for reading the rows.
    ReceivableOrder order() const;
    // The state's rows listed, every one unticked.
    void fill();
    // The tick of one row (from 0), or of every row, as the state holds it.
    void showTick(int row);
    void showTicks();
    // No rows listed.
    void clear();
    // "全部已到期的应收账" cleared, without ticking or unticking rows.
    void clearTickDue();
    // The grid shown, and taking clicks or not (while an other-items receipt is open).
    void showGrid();
    void setGridEnabled(bool on);

    // Handlers.
    void rowClicked(int row, int col); // MSFlexGrid1: grid rows count from 1
    void tickDueClicked(bool on);      // Check1

private:
    // The controls, by role, each with its control name.
    QRadioButton* m_order[2] = {};         // Option1: 0 "按项目排序", 1 "按应收年月排序"
    QCheckBox* m_tickDue = nullptr;        // Check1: tick every due one: "全部已到期的应收账"
    QPushButton* m_historyButton = nullptr; // Command20 "收款情况"
    Grid* m_grid = nullptr;                // MSFlexGrid1: the payer's open receivables, ticked to collect

    // The split cell of an unticked row: the split dialog, then the list read again.
    void splitRow(int row);

    FrontDeskState& m_state;
    QWidget* m_screen = nullptr;
};

} // namespace collection
