#pragma once
// "定额票据销账处理": the front desk's panel for selling fixed-amount receipts. The
// cashier picks a fixed-amount book, ticks the sheets used (or types their number),
// picks the fee item and writes the sheets off. The screen hands in what the
// receipt panel holds (payer, dates, issuer and payee) through `context`.
#include <QDate>
#include <QList>
#include <functional>

#include "collection/einvoice.h"
#include "collection/fixedamount.h"
#include "common/overlaypanel.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace collection {

// What the write-off reads from the rest of the screen.
struct FixedAmountContext {
    QString payerName; // Text5(0)
    ReceiptPayer payer;
    QString office;  // the chosen office's code; empty when none
    QDate issued;    // DTPicker2
    QDate collected; // DTPicker1
    QString issuer;  // Combo6
    QString payee;   // Combo7
};

class FixedAmountPanel : public OverlayPanel {
    Q_OBJECT
public:
    explicit FixedAmountPanel(QWidget* screen);

    // 定额票据簿列表: the department's fixed-amount books.
    void listBooks(Db& db, const QString& department);
    // The fee items under their categories.
    void setItems(const QList<FixedAmountItem>& items);
    // The payment methods (the screen's list moves into the panel).
    void adoptMethodList(QComboBox* combo10);

    const QList<FixedAmountBook>& books() const { return m_books; }
    const QList<FixedAmountSheet>& sheets() const { return m_sheets; }
    QStringList bookEntries() const;
    QList<int> tickedRows() const;

    // Opened for a new write-off: no first sheet, no sheets counted, nothing to write
    // off yet, the first book chosen with its sheets, the cursor on the book.
    void openForWriteOff();

    // Handlers.
    void chooseBook();     // Combo4
    void tickAllClicked(); // Check5
    void sheetTicked();    // List3
    void countChanged();   // Text7
    // The write-off; true when sheets were written off.
    bool writeOffClicked(); // Command9

    std::function<FixedAmountContext()> context;
    // The sheets' value, for the receipt total box Text1(1) of the screen.
    std::function<void(const Decimal&)> showTotal;

private:
    QComboBox* m_book = nullptr;        // Combo4: the fixed-amount book: "票据簿"
    QListWidget* m_sheetList = nullptr; // List3: the book's sheets, ticked when sold: "票据号"
    QCheckBox* m_tickAll = nullptr;     // Check5: tick every sheet: "全部"
    QTreeWidget* m_feeItems = nullptr;  // TreeView5: fee items under their categories: "收费项目"
    QGroupBox* m_writeOffFrame = nullptr; // Frame6 "定额票据开票"
    QLineEdit* m_firstSheet = nullptr;  // Text6: first sheet number: "起始编号"
    QLineEdit* m_sheetCount = nullptr;  // Text7: sheet count: "张数"
    QLineEdit* m_amount = nullptr;      // Text9: amount: "金额"
    QLineEdit* m_summaryBox = nullptr;  // Text8 "摘要"
    QComboBox* m_methodList = nullptr;  // Combo10: the screen's payment methods, moved in
    QPushButton* m_writeOff = nullptr;  // Command9: write off: "定额发票销账"

    const FixedAmountBook* currentBook() const;
    QList<FixedAmountSheet> shownSheets() const;
    void showAmounts();

    QList<FixedAmountBook> m_books;
    QList<FixedAmountSheet> m_sheets;
    QList<FixedAmountItem> m_items;
    QFormLayout* m_frameForm = nullptr;
    bool m_filling = false;
};

} // namespace collection
