#pragma once
// Internal receipts exchanged for one tax invoice: a payer's internal receipts are
// found, gathered in the exchange list (older tax invoices marked for a red invoice)
// and exchanged once for one new document, printed or recorded on a chosen sheet.
// The search panel and the payer picker are classes of their own.
#include <QWidget>

#include "invoicing/internalexchange.h"
#include "invoicing/internalpayerpicker.h"
#include "invoicing/internalsearchpanel.h"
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
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void Command3_Click(); // add to the exchange list
    void Command2_Click(); // remove one
    void Command4_Click(); // remove all
    void MSFlexGrid2_Click(int row, int col);
    void List2_Click();
    void List3_Click();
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

    QFrame* Picture3 = nullptr;
    QPushButton* Command12 = nullptr;
    QPushButton* Command6 = nullptr;
    // The found receipts and the shown receipt's lines; its list, mark and grid.
    ReceiptFinder* Finder = nullptr;
    QPushButton* Label2 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QLineEdit* Text2[10] = {};
    Grid* MSFlexGrid1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command4 = nullptr;
    QFrame* Picture5 = nullptr;
    QCheckBox* Check3 = nullptr;
    Grid* MSFlexGrid2 = nullptr;
    QLineEdit* Text8 = nullptr;
    QToolButton* Command8 = nullptr;
    QListWidget* List2 = nullptr;
    QToolButton* Command9 = nullptr;
    QListWidget* List3 = nullptr;

    QFrame* Picture1 = nullptr;
    QFrame* Picture4 = nullptr;
    QFrame* Picture7 = nullptr;
    QLineEdit* Text7[7] = {};
    Grid* MSFlexGrid3 = nullptr;
    QComboBox* Combo6 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QLineEdit* Text3 = nullptr;
    QToolButton* Command7 = nullptr;
    QListWidget* List1 = nullptr;
    DateBox* DTPicker3 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Command5 = nullptr;

    // The search panel and the payer picker, each a class of its own, and the controls
    // of theirs a user (and a test) works first.
    InternalSearchPanel* Picture2 = nullptr;
    QRadioButton** Option1 = nullptr;   // the search panel's options, Option1(0) … (3)
    InternalPayerPicker* Picture6 = nullptr;
    QComboBox* Combo5 = nullptr;        // the picker's offices
    QTreeWidget* TreeView2 = nullptr;   // the picker's buildings and contracts
    QPushButton* Command14 = nullptr;   // the picker's 确定
    QStatusBar* StatusBar1 = nullptr;

    QList<exchange::TypeEntry> 票据类型代号表; // the entries of Combo2 (Combo1 without "全部类型")
    QString 楼域范围串;
    exchange::FeeItemTaxTable Taxes;
    QList<internalexchange::InvoiceLine> Lines;
    QList<internalexchange::ListedReceipt> Rows;

    // The layout printer (tests put a stand-in here).
    internalexchange::LayoutPrinter layoutPrinter;

private:
    int m_shownKind = -1;     // kind of the shown receipt's type
    QList<internalexchange::ReceiptKey> m_found;
    internalexchange::ReceiptKey m_shown;
    QList<internalexchange::StoredLine> m_shownLines;
    QList<qint64> m_range;
    int m_editRow = -1;

    // The panels, each declared once, the wiring and the opening.
    QWidget* buildWorkArea();
    QWidget* buildNewInvoicePanel();
    void wire();
    void open();

    void hideEditor();
    void showRows();
    void showLines();
    void rebuildLines();
    void updateButtons();
    void openEditor(int row, int col);
    exchange::TypeEntry chosenType() const;
    void placePanels();
    void resizeEvent(QResizeEvent* e) override;
};
