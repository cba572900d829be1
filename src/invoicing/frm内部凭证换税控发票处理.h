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
#include "exchange/receiptfinder.h"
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

    void Command12_Click(); // open the search panel
    void Command1_Click();  // search
    void Command10_Click(); // payer picker
    void Combo5_Click();
    void TreeView2_NodeClick(QTreeWidgetItem* node);
    void Command14_Click();
    void TreeView1_NodeClick(QTreeWidgetItem* node) { workArea->TreeView1_NodeClick(node); }
    void Command3_Click(); // add to the exchange list
    void Command2_Click(); // remove one
    void Command4_Click(); // remove all
    void MSFlexGrid2_Click(int row, int col) { workArea->MSFlexGrid2_Click(row, col); }
    void List2_Click() { workArea->List2_Click(); }
    void List3_Click() { workArea->List3_Click(); }
    void List1_Click();
    void Combo6_Click();
    void Combo2_Click();
    void Combo3_Click();
    void Check1_Click();
    void Command5_Click(); // confirm
    void Label2_Click();

    void 添加到发票中(const QString& number, const QString& book);
    void 清空新票据信息();
    void 清空原票据信息();

    // The work area (Picture3), a class of its own, and the controls of its a user (and a test) works first.
    InternalWorkArea* workArea = nullptr; // Picture3
    QTreeWidget* TreeView1 = nullptr;  // the found receipts
    QPushButton* Command3 = nullptr;   // 添加至换票列表中
    Grid* MSFlexGrid2 = nullptr;       // the exchange list
    QListWidget* List2 = nullptr;      // the exchange list's red books
    QListWidget* List3 = nullptr;      // the exchange list's red sheets

    // The new invoice; the controls a user (and a test) works first keep their control names.
    Grid* MSFlexGrid3 = nullptr;     // the new invoice's lines
    QComboBox* Combo6 = nullptr;     // 税率标准: the office, its code as item data, its name as CodedCombo::NameRole
    QComboBox* Combo2 = nullptr;     // 票据类型 of the new invoice
    QComboBox* Combo3 = nullptr;     // 入库单: the new invoice's book, the book as item data
    QLineEdit* Text3 = nullptr;      // 发票编号
    QCheckBox* Check1 = nullptr;     // 不打印票据: the new invoice recorded on a sheet chosen by hand
    QPushButton* Command5 = nullptr; // 换票确定

    // The search panel and the payer picker, each a class of its own, and the controls
    // of theirs a user (and a test) works first.
    InternalSearchPanel* Picture2 = nullptr; // the search panel
    QRadioButton** Option1 = nullptr;   // the search panel's options, Option1(0) … (3)
    InternalPayerPicker* Picture6 = nullptr; // the payer picker
    QComboBox* Combo5 = nullptr;        // the picker's offices
    QTreeWidget* TreeView2 = nullptr;   // the picker's buildings and contracts
    QPushButton* Command14 = nullptr;   // the picker's 确定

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
