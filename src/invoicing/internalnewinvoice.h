#pragma once
// The new invoice of the internal receipt exchange (Picture1): its buyer, lines,
// remark and totals (Picture4) and where it is issued (Picture7): the office whose tax
// rates apply, the receipt type, the book and the sheet when it is recorded without
// printing, the date and "换票确定". The panel keeps the receipt types it offers, the
// office's tax rates and the lines gathered from the listed receipts; it lists the
// chosen type's books and a book's blank sheets.
#include <QDate>
#include <QFrame>
#include <QList>
#include <QStringList>
#include <functional>

#include "exchange/exchangedata.h"
#include "exchange/taxmapping.h"
#include "invoicing/internalexchange.h"

class DateBox;
class Grid;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

class InternalNewInvoice : public QFrame {
    Q_OBJECT

public:
    // Builds the panel on `screen`; the sheet list drops down over the screen.
    explicit InternalNewInvoice(QWidget* screen);

    // Printing again (Check1 cleared): the red sheets chosen by hand are to be forgotten.
    std::function<void()> printingAgain;
    // "换票确定" pressed.
    std::function<void()> confirmRequested;

    // Where the invoice is issued. The offices offered in Combo6, the first chosen with
    // its rates read (a choice to make only with two or more); after a failed read the
    // choice stays off unless two were listed. The issue date. The type of an entry's
    // text chosen as a click on it does (nothing when it is not offered).
    void setOffices(const QList<exchange::ExchangeOffice>& offices);
    void officesNotRead();
    void setIssueDate(const QDate& day);
    void chooseTypeOfText(const QString& text);
    bool officeGiven() const;
    bool typeGiven() const;
    // The invoice as it stands: the office's code and name, the issue date, the number
    // typed (trimmed) and the buyer's five texts (payer, tax number, address, account,
    // remark).
    QString officeCode() const;
    QString officeName() const;
    QDate issueDate() const;
    QString typedNumber() const;
    QStringList buyerTexts() const;
    // The payer's name and the payer's four texts taken from a receipt's; the name emptied.
    QString payerName() const;
    void takePayer(const QStringList& texts);
    void clearPayerName();
    void setConfirmEnabled(bool on);
    // After an exchange: the chosen book's sheets listed again, the number box ready for
    // the next one ("<自动生成>" for a layout that numbers its own receipts).
    void readyForNext(bool layoutNumbers);

    // The receipt types offered in Combo2 (Combo1 without "全部类型"), none chosen.
    void setTypes(const QList<exchange::TypeEntry>& types);
    exchange::TypeEntry chosenType() const;
    QString chosenBook() const; // Combo3's book, as item data
    bool noPrint() const;
    const exchange::FeeItemTaxTable& taxes() const { return m_taxes; }
    exchange::FeeItemTaxTable& taxes() { return m_taxes; }
    const QList<invoicing::internalexchange::InvoiceLine>& lines() const { return m_lines; }

    // The lines of receipt `number` of `book` added to the invoice and the totals shown;
    // a line whose fee item has no tax item is told, the totals then left.
    void addReceipt(const QString& number, const QString& book);
    // The lines gathered again from `rows`, the totals emptied first.
    void rebuildFrom(const QList<invoicing::internalexchange::ListedReceipt>& rows);
    // No line; the boxes as they were.
    void clearLines();
    // Every box emptied and no line.
    void clear();
    void showLines();

    void officeChosen();  // Combo6: the office's tax rates
    // The new invoice is the office's that its first receipt names (the sheet stores that
    // office): its rates are that office's. The office is chosen in Combo6 and its rates
    // read when it is one offered there and not chosen yet; a receipt naming no office, or
    // one not offered, leaves the choice as it is.
    void followOffice(const QString& code);
    void typeChosen();    // Combo2
    void bookChosen();    // Combo3
    void sheetChosen();   // List1
    void noPrintClicked(); // Check1

private:
    // Text7(0) … Text7(6): payer, tax number, address, account, remark, amount total, tax total.
    QLineEdit* m_invoiceBoxes[7] = {};
    Grid* m_invoiceLines = nullptr;      // MSFlexGrid3: the new invoice's lines
    QComboBox* m_office = nullptr;       // Combo6: 税率标准: the office, its code as item data, its name as CodedCombo::NameRole
    QComboBox* m_invoiceType = nullptr;  // Combo2: 票据类型 of the new invoice
    QComboBox* m_book = nullptr;         // Combo3: 入库单: the new invoice's book, the book as item data
    QLineEdit* m_invoiceNumber = nullptr; // Text3: 发票编号
    QToolButton* m_numberArrow = nullptr; // Command7: opens the sheet list
    QListWidget* m_sheetList = nullptr;   // List1: the book's blank sheets, ID and number as item data
    DateBox* m_issueDate = nullptr;       // DTPicker3: 开票日期
    QCheckBox* m_noPrint = nullptr;       // Check1: 不打印票据: the new invoice recorded on a sheet chosen by hand
    QPushButton* m_confirm = nullptr;     // Command5: 换票确定

    QList<exchange::TypeEntry> m_types;
    exchange::FeeItemTaxTable m_taxes;
    QList<invoicing::internalexchange::InvoiceLine> m_lines;
};
