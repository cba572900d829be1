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
class QLayout;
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

    // The receipt's choices, as the screen and its services read and set them.
    ReceiptChoiceValues choiceValues() const;
    void setReceiptTypes(const QList<ReceiptTypeEntry>& types, int chosen);
    void setPaymentMethods(const QList<PaymentMethod>& methods);
    void setStaff(const QStringList& staff, int me);
    const ReceiptTypeEntry* chosenType() const;
    QString chosenBook() const;
    QString chosenSheet() const;
    qint64 chosenSheetId() const;
    // Takes the used sheet off the list and chooses the next one.
    void dropChosenSheet();
    void setBuyerText(BuyerBox box, const QString& text);
    void takeBuyerTitle(const QString& name, const QString& taxNo, const QString& address, const QString& account);
    void focusBuyer(BuyerBox box);
    void focusReceiptType();

    // The lines and their totals (ReceiptLinesEditor).
    void setFeeItems(const QList<FeeItemTax>& items);
    void showLines();
    void clearTotals();
    void emptyTotals();
    Decimal shownTotal() const;
    void showTotalInstead(const Decimal& total);

    // The fixed-amount switch of the other-items strip (Check3), and the strip's own
    // commands, which wait while it is on.
    bool fixedAmountOn() const;
    void setFixedAmountOn(bool on);
    void setStripCommandsEnabled(bool on);

    // A neighbouring service's row of controls, laid under the panel's title.
    void insertServiceRow(QLayout* row);

signals:
    void confirmRequested(); // Command1 "收款确定"
    void printRequested();   // Command16 "票据打印"
    void issuedRequested();  // Command3 "已开票据查询"
    void fixedAmountToggled();   // Check3 ticked or cleared, by the cashier or by the program
    void paymentMethodChanged(); // Combo1's entry changed

private:
    // The parts, each with the controls it owns.
    ReceiptChoices* m_choices = nullptr;     // Combo2, Check6, Check2, Combo5, Combo8, Text10, DTPicker1/2, Combo1/7/6, Text5, Check4
    ReceiptLinesEditor* m_lines = nullptr;   // MSFlexGrid2, Text4, Command8, TreeView3, Command15, Command22, Text1(1-3)
    OtherItemsStrip* m_otherStrip = nullptr; // Picture1: Command5, Command6, Command7, Check3
    // The panel's own controls.
    QLabel* m_typeNote = nullptr;       // Label1(25): the receipt type's note, beside the title
    QPushButton* m_closeMark = nullptr; // Image4 "×": hides the panel
    // Rows a neighbouring service may add its controls to (under the payer texts,
    // beside the buttons).
    QHBoxLayout* m_extraRow = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;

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
