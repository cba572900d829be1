#pragma once
// The receipt details of the cashier's collection screen ("票据详细信息"). Each job is
// a part of its own: the receipt's choices (ReceiptChoices: type, book and sheet,
// dates, payment method and people, the payer texts), the lines with their tax and
// totals and the editing of lines entered by hand (ReceiptLinesEditor), and the strip
// of an other-items receipt (OtherItemsStrip). The panel lays them out under its
// title, keeps the buttons under them and the two modes (an other-items receipt open,
// other items being added to a daily receipt), and decides what the receipt type and
// the print choice enable. The lines live in the screen's FrontDeskState; the
// confirmation, printing and saving are the screen's, reached through the hooks.
#include <QFrame>
#include <QList>
#include <functional>

#include "collection/deskchoices.h"
#include "collection/frontdesk.h"
#include "collection/otheritemsstrip.h"
#include "collection/receiptchoices.h"
#include "collection/receiptlineseditor.h"

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace collection {

class ReceiptPanel : public QFrame {
    Q_OBJECT
public:
    static const QString kDailyMode;   // "开具其他收费项目票据"
    static const QString kOtherMode;   // "取消其他收费项目票据"
    static const QString kNoRecord;    // "不记录票据信息"
    static const QString kAddOther;    // "添加其它项目"
    static const QString kAddOtherEnd; // "添加项目结束"

    ReceiptPanel(FrontDeskState& state, QWidget* parent);

    // Hooks the screen sets.
    std::function<QString()> payerText;    // the payer of the chosen kind, for an other-items receipt
    std::function<bool()> saveOtherItems;  // stores the other-items receipt without printing
    std::function<void()> abandonDaily;    // unticks every row (opening the strip over a daily collection)
    std::function<void()> lockReceivables; // the open-receivables grid while the strip is open
    std::function<void()> unlockReceivables;
    std::function<void()> invoicingItems; // the office's invoicing items (may change the tax)

    bool otherItemsMode() const;
    // Back to the state after a payer is chosen: no lines, the strip closed quietly; the
    // payer's texts emptied unless `keepPayer`.
    void clearReceipt(bool keepPayer = false);

    // The buttons under the lines, as the screen and its services turn them on and off.
    enum class Button { OtherItems, AddOther, Print, Confirm };
    void setButtonEnabled(Button b, bool on);
    bool buttonEnabled(Button b) const;

    // Handlers.
    void chooseReceiptType(); // Combo2
    void noPrintClicked();    // Check6
    void otherItemsClicked(); // Command4
    void addOtherClicked();   // Command2

    // The parts, each with the controls it owns.
    ReceiptChoices* choices = nullptr;   // Combo2, Check6, Check2, Combo5, Combo8, Text10, DTPicker1/2, Combo1/7/6, Text5, Check4
    ReceiptLinesEditor* lines = nullptr; // MSFlexGrid2, Text4, Command8, TreeView3, Command15, Command22, Text1(1-3)
    OtherItemsStrip* otherStrip = nullptr; // Picture1: Command5, Command6, Command7, Check3
    // The panel's own controls.
    QLabel* typeNote = nullptr;       // Label1(25): the receipt type's note, beside the title
    QPushButton* closeMark = nullptr; // Image4 "×": hides the panel
    // Rows a neighbouring service may add its controls to (under the payer texts,
    // beside the buttons).
    QHBoxLayout* extraRow = nullptr;
    QHBoxLayout* buttonRow = nullptr;

signals:
    void confirmRequested(); // Command1 "收款确定"
    void printRequested();   // Command16 "票据打印"
    void issuedRequested();  // Command3 "已开票据查询"

private:
    QPushButton* button(Button b) const;

    QPushButton* m_otherItemsButton = nullptr; // Command4: other-items receipt on / off: kDailyMode / kOtherMode
    QPushButton* m_addOtherButton = nullptr;   // Command2: add other items: kAddOther / kAddOtherEnd
    QPushButton* m_issuedButton = nullptr;     // Command3: issued receipts: "已开票据查询"
    QPushButton* m_printButton = nullptr;      // Command16: print: "票据打印"
    QPushButton* m_confirmButton = nullptr;    // Command1: confirm the collection: "收款确定"

    // The other-items receipt strip open (Command4 then closes it), with its caption.
    void setOtherItems(bool on);
    bool m_otherItems = false;
    // Other items being added to the lines ("添加其它项目" pressed; Command2 then ends it), with its caption.
    void setAddingOther(bool on);
    bool m_addingOther = false;
    void build();
    void setPrintMode();
    bool lineEditable(int line) const;
    void closeStrip();

    FrontDeskState& m_state;
};

} // namespace collection
