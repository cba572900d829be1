#pragma once
// The choices of the cashier's receipt: the receipt type, printed or not, issued in
// advance, the book and sheet of a receipt booked at once (found by its number too),
// the collection and issue dates, the payment method, the payee and issuer, and the
// buyer's texts. The choices keep the receipt types and the books they list; which
// controls a type or the print choice enables is the receipt panel's, through the
// setters below. Its controls are its own: the others read the choices as one record
// and hear of the cashier's clicks by the signals.
#include <QDate>
#include <QList>
#include <QStringList>
#include <QWidget>

#include "collection/confirmation.h"
#include "collection/deskchoices.h"

class DateBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace collection {

// What the cashier chose for the receipt, read in one piece.
struct ReceiptChoiceValues {
    bool methodChosen = false;  // an entry of Combo1 is chosen
    QString method;             // Combo1 "收款方式": the chosen entry, empty when none
    QString collector;          // Combo7 "收款人"
    QString issuer;             // Combo6 "开票人"
    QDate collectionDate;       // DTPicker1 "收款日期" as it stands (invalid when empty)
    QDate issueDate;            // DTPicker2 "开票日期"
    bool noPrint = false;       // Check6 "无需打印票据"
    bool preIssued = false;     // Check2 "预开票据"
    bool noPayerLink = false;   // Check4 "开具无付款人关联信息票据"
    Buyer buyer;                // Text5(0)–(4): 付款人, 税号, 地址电话, 银行账号, 备注
};

// One of the buyer's boxes, Text5(0)–(4).
enum class BuyerBox { Name, TaxNumber, Address, Account, Remark };

class ReceiptChoices : public QWidget {
    Q_OBJECT
public:
    explicit ReceiptChoices(QWidget* panel);

    ReceiptChoiceValues values() const;

    // The lists the desk offers: the receipt types with the one chosen (-1 none), the
    // payment methods with none chosen, and the staff as payee and issuer with `me`
    // chosen in both (-1 none).
    void setReceiptTypes(const QList<ReceiptTypeEntry>& types, int chosen);
    const QList<ReceiptTypeEntry>& receiptTypes() const { return m_types; }
    void setPaymentMethods(const QList<PaymentMethod>& methods);
    void setStaff(const QStringList& staff, int me);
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

    // What the receipt panel turns on and off as the type and the print choice change.
    void setNoPrint(bool on); // ticks Check6 without telling noPrintClicked
    void setNoPrintEnabled(bool on);
    // 票据簿 and 票据 with their captions.
    void setBookChoiceEnabled(bool on);
    // Both dates, and both set to today.
    void setDatesEnabled(bool on);
    void resetDates();
    void setNoPayerLink(bool on);
    void setNoPayerLinkEnabled(bool on);

    // The buyer's boxes: one filled, all emptied, a buyer title taken (a null text leaves
    // its box as it is), and the cursor put into one.
    void setBuyerText(BuyerBox box, const QString& text);
    void clearBuyer();
    void takeBuyerTitle(const QString& name, const QString& taxNo, const QString& address, const QString& account);
    void focusBuyer(BuyerBox box);
    void focusReceiptType();

    // Handlers.
    void chooseBook();         // Combo5
    void locateSheetKey(int key); // Text10

signals:
    void receiptTypeActivated(); // Combo2 chosen by the cashier
    void noPrintClicked();       // Check6 clicked
    void paymentMethodChanged(); // Combo1's entry changed

private:
    // The controls, by role, each with its control name.
    QComboBox* m_receiptType = nullptr;   // Combo2: receipt type: "票据类型"
    QCheckBox* m_noPrint = nullptr;       // Check6: no printed receipt: "无需打印票据"
    QCheckBox* m_preIssued = nullptr;     // Check2: issued in advance: "预开票据"
    QLabel* m_bookLabel = nullptr;        // Label1(18) "票据簿"
    QComboBox* m_book = nullptr;          // Combo5: the receipt book: "票据簿"
    QLabel* m_sheetLabel = nullptr;       // Label1(19) "票据"
    QComboBox* m_sheet = nullptr;         // Combo8: the sheet of the book, its id as item data: "票据"
    QLineEdit* m_locateSheet = nullptr;   // Text10: sheet number to locate: "定位票据"
    DateBox* m_collectionDate = nullptr;  // DTPicker1: collection date: "收款日期"
    DateBox* m_issueDate = nullptr;       // DTPicker2: issue date: "开票日期"
    QComboBox* m_paymentMethod = nullptr; // Combo1: payment method: "收款方式"
    QComboBox* m_payee = nullptr;         // Combo7: payee: "收款人"
    QComboBox* m_issuer = nullptr;        // Combo6: issuer: "开票人"
    QLineEdit* m_payerTexts[5] = {};      // Text5: 0 付款人, 1 税号, 2 地址电话, 3 银行账号, 4 备注
    QCheckBox* m_noPayerLink = nullptr;   // Check4: no payer link: "开具无付款人关联信息票据"

    QList<ReceiptTypeEntry> m_types;
    QList<ReceiptBook> m_books;
};

// The code of a receipt type entry: the text before its first blank (a layout's
// whole name).
QString receiptTypeCode(const ReceiptTypeEntry& e);

} // namespace collection
