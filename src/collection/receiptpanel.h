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
    void Combo2_Click();
    void Check6_Click();
    void Combo5_Click();
    void Text10_KeyPress(int key);
    void Command15_Click(int index);
    void Command22_Click();
    void Command8_Click();
    void TreeView3_NodeClick(QTreeWidgetItem* node);
    void MSFlexGrid2_Click();
    void Text4_KeyPress(int key);
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command2_Click();

    // Controls by their names.
    QComboBox* Combo2 = nullptr;
    QCheckBox* Check6 = nullptr;
    QCheckBox* Check2 = nullptr;
    QLabel* Label1_18 = nullptr;
    QComboBox* Combo5 = nullptr;
    QLabel* Label1_19 = nullptr;
    QComboBox* Combo8 = nullptr;
    QLineEdit* Text10 = nullptr;
    DateBox* DTPicker1 = nullptr;
    DateBox* DTPicker2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo7 = nullptr;
    QComboBox* Combo6 = nullptr;
    QLineEdit* Text5[5] = {};
    QCheckBox* Check4 = nullptr;
    QLabel* Label1_25 = nullptr; // the receipt type's note
    Grid* MSFlexGrid2 = nullptr;
    QLineEdit* Text4 = nullptr;
    QPushButton* Command8 = nullptr;
    QTreeWidget* TreeView3 = nullptr;
    QPushButton* Command15[2] = {};
    QPushButton* Command22 = nullptr;
    QLineEdit* Text1[4] = {}; // [1] 合计, [2] 合计收入, [3] 合计税额; [0] is the screen's
    QPushButton* Command4 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command16 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Image4 = nullptr;
    QFrame* Picture1 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QCheckBox* Check3 = nullptr;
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
};

} // namespace collection
