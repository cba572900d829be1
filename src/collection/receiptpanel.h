#pragma once
// The receipt details of the cashier's collection screen ("票据详细信息"): the receipt
// type, book and sheet, dates, payment method and people, the payer texts, the receipt
// lines with their tax and the totals under them, the in-grid editor and fee-item tree
// of lines entered by hand, and the other-items strip. The lines live in the screen's
// FrontDeskState; this panel shows them and forwards what the cashier types. The
// confirmation, printing and saving are the screen's, reached through the hooks.
#include <QFrame>
#include <QList>
#include <functional>

#include "collection/deskchoices.h"
#include "collection/frontdesk.h"

class DateBox;
class Grid;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace collection {

// Columns of the receipt-line grid.
enum LineColumn {
    ColItem = 0,
    ColSummary = 1,
    ColUnit = 2,
    ColQuantity = 3,
    ColPrice = 4,
    ColAmount = 5,
    ColRate = 6,
    ColTax = 7,
    ColMarker = 8,
    ColAccount = 9,
    ColItemCode = 10,
    ColTaxAccount = 11,
    ColGoodsCode = 12,
    ColGoodsName = 13,
    ColNetPrice = 14,
    ColNetAmount = 15,
    LineColumns = 16
};
// The cells of one line as the grid shows them.
QStringList lineCells(const ReceiptLine& l);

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

    void setReceiptTypes(const QList<ReceiptTypeEntry>& types);
    const QList<ReceiptTypeEntry>& receiptTypes() const { return m_types; }
    // The chosen entry, or nullptr.
    const ReceiptTypeEntry* chosenType() const;
    void setFeeItems(const QList<FeeItemTax>& items);

    // The lines and totals shown again from the state.
    void showLines();
    // The receipt total the 合计 box shows: the lines' sum in cents, or the figure shown
    // in its place (the fixed-amount sheets' value; nothing once the totals are cleared).
    Decimal shownTotal() const { return m_shownTotal; }
    void showTotalInstead(const Decimal& total);
    // The three totals back to "0".
    void clearTotals();
    bool otherItemsMode() const;
    // The book of the chosen Combo5 entry ("" when none) and the chosen sheet.
    QString chosenBook() const;
    QString chosenSheet() const;
    qint64 chosenSheetId() const;
    // Takes the used sheet off the list and chooses the next one.
    void dropChosenSheet();
    // Back to the state after a payer is chosen: no lines, the strip closed quietly.
    void clearReceipt();

    // Handlers.
    void chooseReceiptType();                  // Combo2
    void noPrintClicked();                     // Check6
    void chooseBook();                         // Combo5
    void locateSheetKey(int key);              // Text10
    void lineButtonClicked(int index);         // Command15
    void invoicingItemsClicked();              // Command22
    void itemArrowClicked();                   // Command8
    void feeItemChosen(QTreeWidgetItem* node); // TreeView3
    void linesClicked();                       // MSFlexGrid2
    void cellEditorKey(int key);               // Text4
    void otherItemsClicked();                  // Command4
    void newItemLineClicked();                 // Command5
    void removeItemClicked();                  // Command6
    void saveOtherItemsClicked();              // Command7
    void addOtherClicked();                    // Command2

    // The controls, by role, each with its control name.
    // Receipt type, book and sheet; dates, method and people.
    QComboBox* m_receiptType = nullptr;   // Combo2: receipt type: "票据类型"
    QCheckBox* m_noPrint = nullptr;       // Check6: no printed receipt: "无需打印票据"
    QCheckBox* m_preIssued = nullptr;     // Check2: issued in advance: "预开票据"
    QLabel* bookLabel = nullptr;          // Label1(18) "票据簿"
    QComboBox* m_book = nullptr;          // Combo5: the receipt book: "票据簿"
    QLabel* sheetLabel = nullptr;         // Label1(19) "票据"
    QComboBox* m_sheet = nullptr;         // Combo8: the sheet of the book: "票据"
    QLineEdit* m_locateSheet = nullptr;   // Text10: sheet number to locate: "定位票据"
    DateBox* m_collectionDate = nullptr;  // DTPicker1: collection date: "收款日期"
    DateBox* m_issueDate = nullptr;       // DTPicker2: issue date: "开票日期"
    QComboBox* m_paymentMethod = nullptr; // Combo1: payment method: "收款方式"
    QComboBox* m_payee = nullptr;         // Combo7: payee: "收款人"
    QComboBox* m_issuer = nullptr;        // Combo6: issuer: "开票人"
    QLineEdit* m_payerTexts[5] = {};      // Text5: 0 付款人, 1 税号, 2 地址电话, 3 银行账号, 4 备注
    QCheckBox* m_noPayerLink = nullptr;   // Check4: no payer link: "开具无付款人关联信息票据"
    QLabel* typeNote = nullptr;           // Label1(25): the receipt type's note, beside the title
    QPushButton* closeMark = nullptr;     // Image4 "×": hides the panel
    // The receipt lines.
    Grid* m_lines = nullptr;                 // MSFlexGrid2: the receipt lines (LineColumn)
    QLineEdit* m_cellEditor = nullptr;       // Text4: the in-grid cell editor
    QPushButton* itemArrow = nullptr;        // Command8 "▼": opens the fee-item tree at the cell
    QTreeWidget* m_feeItemTree = nullptr;    // TreeView3: fee items of a line entered by hand
    QPushButton* lineButtons[2] = {};        // Command15(0) "增行", Command15(1) "删行"
    QPushButton* m_invoicingItems = nullptr; // Command22: invoicing items: "开票项目设置"
    QLineEdit* m_totals[4] = {};             // Text1: [1] 合计, [2] 合计收入, [3] 合计税额; [0] is the screen's
    // The buttons.
    QPushButton* m_otherItemsButton = nullptr; // Command4: other-items receipt on / off: kDailyMode / kOtherMode
    QPushButton* m_addOtherButton = nullptr;   // Command2: add other items: kAddOther / kAddOtherEnd
    QPushButton* m_issuedButton = nullptr;     // Command3: issued receipts: "已开票据查询"
    QPushButton* m_printButton = nullptr;      // Command16: print: "票据打印"
    QPushButton* m_confirmButton = nullptr;    // Command1: confirm the collection: "收款确定"
    // The other-items strip.
    QFrame* m_otherStrip = nullptr;           // Picture1: the strip, over the buttons while open
    QPushButton* m_newItemButton = nullptr;   // Command5: new fee item line: "新增收费项目"
    QPushButton* removeItemButton = nullptr;  // Command6 "删除收费项目"
    QPushButton* saveReceiptButton = nullptr; // Command7 "票据数据保存"
    QCheckBox* m_fixedAmountSheets = nullptr; // Check3: fixed-amount receipts: "采用定额发票"
    // Rows a neighbouring service may add its controls to (under the payer texts,
    // beside the buttons).
    QHBoxLayout* extraRow = nullptr;
    QHBoxLayout* buttonRow = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The other-items receipt strip open (Command4 then closes it), with its caption.
    void setOtherItems(bool on);
    bool m_otherItems = false;
    // Other items being added to the lines ("添加其它项目" pressed; Command2 then ends it), with its caption.
    void setAddingOther(bool on);
    bool m_addingOther = false;
    void build();
    void buildReceiptGrid(QVBoxLayout* v);
    void setPrintMode();
    void listBooks();
    void placeEditor();
    void hideEditors();
    bool lineEditable(int line) const;
    void closeStrip();
    int currentLine() const; // from 0, -1 when none

    FrontDeskState& m_state;
    QList<ReceiptTypeEntry> m_types;
    QList<FeeItemTax> m_items;
    QList<ReceiptBook> m_books;
    Decimal m_shownTotal;
};

} // namespace collection
