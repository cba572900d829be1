#pragma once
// The choices of the cashier's receipt: the receipt type, printed or not, issued in
// advance, the book and sheet of a receipt booked at once (found by its number too),
// the collection and issue dates, the payment method, the payee and issuer, and the
// buyer's texts. The choices keep the receipt types and the books they list; which
// controls a type or the print choice enables is the receipt panel's.
#include <QList>
#include <QWidget>

#include "collection/deskchoices.h"

class DateBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace collection {

class ReceiptChoices : public QWidget {
public:
    explicit ReceiptChoices(QWidget* panel);

    void setReceiptTypes(const QList<ReceiptTypeEntry>& types);
    const QList<ReceiptTypeEntry>& receiptTypes() const { return m_types; }
    // The chosen entry, or nullptr.
    const ReceiptTypeEntry* chosenType() const;
    // The book of the chosen Combo5 entry ("" when none) and the chosen sheet.
    QString chosenBook() const;
    QString chosenSheet() const;
    qint64 chosenSheetId() const;
    // Takes the used sheet off the list and chooses the next one.
    void dropChosenSheet();
    // The books of the chosen type listed, none chosen (no type: the cashier is told).
    void listBooks();
    // No books or sheets listed.
    void clearBooks();

    // Handlers.
    void chooseBook();         // Combo5
    void locateSheetKey(int key); // Text10

    // The controls, by role, each with its control name.
    QComboBox* m_receiptType = nullptr;   // Combo2: receipt type: "票据类型"
    QCheckBox* m_noPrint = nullptr;       // Check6: no printed receipt: "无需打印票据"
    QCheckBox* m_preIssued = nullptr;     // Check2: issued in advance: "预开票据"
    QLabel* bookLabel = nullptr;          // Label1(18) "票据簿"
    QComboBox* m_book = nullptr;          // Combo5: the receipt book: "票据簿"
    QLabel* sheetLabel = nullptr;         // Label1(19) "票据"
    QComboBox* m_sheet = nullptr;         // Combo8: the sheet of the book, its id as item data: "票据"
    QLineEdit* m_locateSheet = nullptr;   // Text10: sheet number to locate: "定位票据"
    DateBox* m_collectionDate = nullptr;  // DTPicker1: collection date: "收款日期"
    DateBox* m_issueDate = nullptr;       // DTPicker2: issue date: "开票日期"
    QComboBox* m_paymentMethod = nullptr; // Combo1: payment method: "收款方式"
    QComboBox* m_payee = nullptr;         // Combo7: payee: "收款人"
    QComboBox* m_issuer = nullptr;        // Combo6: issuer: "开票人"
    QLineEdit* m_payerTexts[5] = {};      // Text5: 0 付款人, 1 税号, 2 地址电话, 3 银行账号, 4 备注
    QCheckBox* m_noPayerLink = nullptr;   // Check4: no payer link: "开具无付款人关联信息票据"

private:
    QList<ReceiptTypeEntry> m_types;
    QList<ReceiptBook> m_books;
};

// The code of a receipt type entry: the text before its first blank (a layout's
// whole name).
QString receiptTypeCode(const ReceiptTypeEntry& e);

} // namespace collection
