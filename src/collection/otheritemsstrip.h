#pragma once
// The strip of an other-items receipt on the cashier's receipt panel ("Picture1"),
// shown over the buttons while the receipt is open: a new fee item line, the chosen
// line removed, the receipt stored without printing, and the switch to fixed-amount
// sheets. The lines are the screen's FrontDeskState, shown by the lines editor; the
// receipt panel opens and closes the strip.
#include <QFrame>
#include <functional>

#include "collection/frontdesk.h"

class QCheckBox;
class QPushButton;

namespace collection {

class ReceiptLinesEditor;

class OtherItemsStrip : public QFrame {
    Q_OBJECT
public:
    OtherItemsStrip(FrontDeskState& state, ReceiptLinesEditor& lines, QWidget* panel);

    // Hooks the receipt panel sets.
    std::function<bool()> noPrint;   // the receipt is booked at once, not printed
    std::function<bool()> save;      // stores the receipt without printing; false after a refusal
    std::function<void()> saved;     // the receipt stored: the strip closes

    // Handlers.
    void newItemLineClicked();    // Command5
    void removeItemClicked();     // Command6
    void saveOtherItemsClicked(); // Command7

    // A receipt booked at once (not printed) offers the save and the fixed-amount
    // switch; a printed one neither, and the switch is cleared.
    void setBookedAtOnce(bool on);
    // The fixed-amount switch; while it is on, the strip's own commands wait.
    bool fixedAmountOn() const;
    void setFixedAmountOn(bool on);
    void setCommandsEnabled(bool on);
    // The cursor to "新增收费项目" when the strip is open and the button enabled.
    void focusNewItem();

signals:
    void fixedAmountToggled(); // Check3 ticked or cleared, by the cashier or by the program

private:
    // The controls, by role, each with its control name.
    QPushButton* m_newItemButton = nullptr;     // Command5: new fee item line: "新增收费项目"
    QPushButton* m_removeItemButton = nullptr;  // Command6 "删除收费项目"
    QPushButton* m_saveReceiptButton = nullptr; // Command7 "票据数据保存"
    QCheckBox* m_fixedAmountSheets = nullptr;   // Check3: fixed-amount receipts: "采用定额发票"

    FrontDeskState& m_state;
    ReceiptLinesEditor& m_lines;
};

} // namespace collection
