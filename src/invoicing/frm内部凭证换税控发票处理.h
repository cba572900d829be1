#pragma once
// Internal receipts exchanged for one tax invoice: a payer's internal receipts are
// found, gathered in the exchange list (older tax invoices marked for a red invoice)
// and exchanged once for one new document, printed or recorded on a chosen sheet.
// The work area (the found receipts, the one shown and the exchange list), the search
// panel and the payer picker are classes of their own; the screen keeps the new
// invoice's lines and wires them.
#include <QWidget>

#include "invoicing/internalexchange.h"
#include "invoicing/internalpayerpicker.h"
#include "invoicing/internalsearchpanel.h"
#include "invoicing/internalworkarea.h"
#include "exchange/taxmapping.h"

class DateBox;
class Grid;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class frm内部凭证换税控发票处理 : public QWidget {
public:
    explicit frm内部凭证换税控发票处理(QWidget* parent = nullptr);

    void openSearchClicked(); // Command12: open the search panel
    void searchClicked(); // Command1: search
    void pickPayerClicked(); // Command10: payer picker
    void addToListClicked(); // Command3: add to the exchange list
    void removeOneClicked(); // Command2: remove one
    void removeAllClicked(); // Command4: remove all
    void sheetChosen(); // List1
    void officeChosen(); // Combo6
    void typeChosen(); // Combo2
    void bookChosen(); // Combo3
    void noPrintClicked(); // Check1
    void confirmClicked(); // Command5: confirm

    void 添加到发票中(const QString& number, const QString& book);
    void 清空新票据信息();


    // The panels, each a class of its own: the work area (the found receipts, the one
    // shown and the exchange list), the search panel and the payer picker over it.
    InternalWorkArea* workArea = nullptr;         // Picture3
    InternalSearchPanel* m_searchPanel = nullptr; // Picture2
    InternalPayerPicker* m_payerPicker = nullptr; // Picture6

    // The new invoice: the controls a user (and a test) works first.
    Grid* m_invoiceLines = nullptr; // MSFlexGrid3: the new invoice's lines
    QComboBox* m_office = nullptr; // Combo6: 税率标准: the office, its code as item data, its name as CodedCombo::NameRole
    QComboBox* m_invoiceType = nullptr; // Combo2: 票据类型 of the new invoice
    QComboBox* m_book = nullptr; // Combo3: 入库单: the new invoice's book, the book as item data
    QLineEdit* m_invoiceNumber = nullptr; // Text3: 发票编号
    QCheckBox* m_noPrint = nullptr; // Check1: 不打印票据: the new invoice recorded on a sheet chosen by hand
    QPushButton* m_confirm = nullptr; // Command5: 换票确定


    QList<exchange::TypeEntry> 票据类型代号表; // the entries of Combo2 (Combo1 without "全部类型")
    QString 楼域范围串;
    exchange::FeeItemTaxTable Taxes;
    QList<internalexchange::InvoiceLine> Lines;

    // The layout printer (tests put a stand-in here).
    internalexchange::LayoutPrinter layoutPrinter;

private:
    QList<qint64> m_range;

    QFrame* m_newInvoice = nullptr;   // Picture1: the new invoice
    QFrame* m_invoiceFrame = nullptr; // Picture4: its buyer, lines, remark and totals
    QFrame* m_issueFrame = nullptr;   // Picture7: office, type, book, number, date and 换票确定
    // Text7(0) … Text7(6): payer, tax number, address, account, remark, amount total, tax total.
    QLineEdit* m_invoiceBoxes[7] = {};
    QToolButton* m_numberArrow = nullptr; // Command7: opens the sheet list
    QListWidget* m_sheetList = nullptr;   // List1: the book's blank sheets, ID and number as item data
    DateBox* m_issueDate = nullptr;       // DTPicker3: 开票日期
    QStatusBar* m_statusBar = nullptr;    // StatusBar1

    // The new invoice's panel, the wiring and the opening.
    QWidget* buildNewInvoicePanel();
    void wire();
    void open();

    void showLines();
    void rebuildLines();
    void updateButtons();
    exchange::TypeEntry chosenType() const;
    QString chosenBook() const; // Combo3's book, as item data
    void placePanels();
    void resizeEvent(QResizeEvent* e) override;
};
