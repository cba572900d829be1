#pragma once
// What a new receipt of an exchange is issued as and to whom: its type (with the
// lines a receipt of it may hold), its book and sheet (the sheet list), the office
// whose fee-item tax mapping prices its lines, the payer's boxes, the remark and the
// drawer (the drawer list). The choices keep the receipt types, the line limit of
// the chosen type, the sheet chosen and the office's tax mapping. Their controls
// stand in the new receipt's frame: the type, book, number, office and payer rows
// above its lines, the remark and drawer on the strip below them.
#include <QList>
#include <QObject>

#include "exchange/exchangedata.h"
#include "exchange/exchangerules.h"
#include "exchange/taxmapping.h"

class QComboBox;
class QFrame;
class QGridLayout;
class QLineEdit;
class QListWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;

class NewReceiptChoices : public QObject {
    Q_OBJECT
public:
    // The type, book, number, office and payer rows go into `column`, the receipt's frame's column.
    NewReceiptChoices(QWidget* screen, QFrame* panel, QVBoxLayout* column);
    // The remark and the drawer on the first row of the strip below the lines.
    void placeOnStrip(QFrame* strip, QGridLayout* rows);
    // The sheet and drawer lists over the screen, made once the screen's own controls are.
    void buildPopups();

    // The types Combo4 offers, in their order.
    void setTypes(const QList<exchange::TypeEntry>& types);
    // The drawers (List2), the user chosen when listed.
    void listDrawers();
    // The department's offices (Combo6), the first chosen.
    void listOffices();
    // The old receipt's payer, address, account, tax number and remark as the new receipt's.
    void takeOldReceipt(const exchange::OldReceipt& old);
    // Print mode chosen or left: the sheet list closes, and without printing the sheet is chosen by hand.
    void printModeChanged(bool noPrint);
    void clear(); // the payer's boxes and the remark
    void hidePopups();
    // The sheet list opened under the number, as a refused receipt asks.
    void openSheetList();

    bool typeChosen() const;
    QString typeText() const;
    int lineLimit() const { return m_lineLimit; }
    QString chosenBook() const;
    // The rate of a fee item in the office's mapping; its accounts and goods become the current item's.
    Decimal currentRate(const QString& code);

    // The choices' part of the receipt on the panel.
    void fillRecord(exchange::NewReceipt& r) const;
    // A stored receipt's type, book, sheet and boxes shown.
    void showRecord(const exchange::NewReceipt& r);
    // A new receipt started: no sheet, the number blank for a receipt and given by the printer otherwise.
    void startNew();
    // The type that reads `text` chosen as the cashier chooses it; none chosen when
    // `text` is empty or not listed.
    void chooseTypeNamed(const QString& text);
    // The office of the tax rates (Combo6): its code and its name.
    QString officeCode() const;
    QString officeName() const;

    void Combo6_Click();
    void Combo4_Click();
    void Combo1_Click();
    void List1_Click();
    void List2_Click();
    void Command2_Click();
    void Command5_Click();

    exchange::FeeItemTaxTable taxes; // the fee-item tax mapping of the office in Combo6

private:
    QComboBox* m_typeChoice = nullptr;   // Combo4: 新票据类型, its kind as item data
    QComboBox* m_bookChoice = nullptr;   // Combo1: 票据簿编号
    QLineEdit* m_numberBox = nullptr;    // Text4: 票据编号
    QToolButton* m_numberPick = nullptr; // Command2: opens the sheet list
    QComboBox* m_officeChoice = nullptr; // Combo6: 税率标准, the office code as item data, its name as CodedCombo::NameRole
    QLineEdit* m_payerBox = nullptr;     // Text3(6)
    QLineEdit* m_taxNoBox = nullptr;     // Text3(17): 纳税税号
    QLineEdit* m_accountBox = nullptr;   // Text3(16): 开户账号
    QLineEdit* m_addressBox = nullptr;   // Text3(15): 地址、电话
    QLineEdit* m_remarkBox = nullptr;    // Text3(22)
    QLineEdit* m_drawerBox = nullptr;    // Text3(4): 开票人
    QToolButton* m_drawerPick = nullptr; // Command5: opens the drawer list
    QListWidget* m_sheetList = nullptr;  // List1: the book's blank sheets
    QListWidget* m_drawerList = nullptr; // List2: the drawers

    QWidget* m_screen;
    QList<exchange::TypeEntry> m_types; // Combo4's entries
    int m_lineLimit = 12;    // lines a new receipt of the chosen type may hold
    qint64 m_newSheetId = 0; // the sheet chosen for the new receipt's number
};
