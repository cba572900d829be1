#pragma once
// "大业主收款处理": one payment of a large payer (an owner household or a tenant)
// settles many open receivables of one fee item on one receipt. Step one lists the
// receivables; step two forms the receipt line, chooses the receipt and confirms;
// when the payment differs from the ticked total, the mismatch panel chooses how the
// payment is fitted to the receivables.
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

#include "collection/bulkconditionpanel.h"
#include "collection/bulkdata.h"
#include "collection/bulkmismatchpanel.h"
#include "collection/bulkmatching.h"
#include "collection/deskchoices.h"
#include "collection/receiptbooking.h"
#include "collection/receiptdispatch.h"

class DateBox;
class Grid;
class OverlayPanel;
class QButtonGroup;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

class frm大业主收款处理 : public QWidget {
public:
    explicit frm大业主收款处理(QWidget* parent = nullptr);

    // Handlers, public for the screen's wiring and for tests.
    void Combo3_Click();
    void Command2_Click();  // 第一步: the condition panel
    void Command12_Click(); // 确定: build the list
    void MSFlexGrid1_Click(int row);
    void Command17_Click(); // 第二步: the receipt panel
    void MSFlexGrid2_Click(int row, int col);
    void Text4_Enter();
    void Text1_LostFocus();
    void Combo2_Click();
    void Check6_Click();
    void Combo5_Click();
    void Text10_Enter();
    void Option1_Click(int index);
    void Command1_Click(); // 收款确定
    void Command7_Click(); // 确定 of the mismatch panel
    void Command8_Click(); // 取消
    // The list export; `path` as chosen in the file dialog.
    void exportList(bool tickedOnly, const QString& path);
    void TreeView3_NodeClick(QTreeWidgetItem* node);

    // The receipt printer code 2 types print on (tests give a stand-in).
    void setPrinter(std::unique_ptr<collection::ReceiptPrinter> printer);

    const QList<collection::BulkListRow>& listRows() const { return m_rows; }
    const collection::BulkLine& line() const { return m_line; }
    bool hasLine() const { return m_hasLine; }
    const QList<collection::MatchedReceivable>& matched() const { return m_matched; }
    collection::BulkMode mode() const;
    Decimal tickedTotal() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildControls();
    QWidget* buildReceiptPanel();
    void loadLists();
    void refreshFeeItems();
    void clearInputs();
    void showTick(int row);
    void showTotals();
    bool buildLine();
    void showLine();
    void refreshBooks();
    void refreshSheets();
    void applySwitch();
    void placePanels();
    void closeMismatch();
    void clearList();
    QString officeCode() const;
    const collection::BulkReceiptType* chosenType() const;
    collection::ReceiptBooking booking(collection::SheetUse use, const collection::SheetRef& sheet) const;
    collection::ConfirmLine confirmLine() const;
    void processAndBook();
    void printAndBook();
    void finishPrinted(collection::SheetUse use);
    // Runs database work under the busy pointer; a failure redraws the list, names the step and gives false.
    bool guarded(const QString& what, const std::function<void()>& work);

    QList<collection::FeeItemTax> m_feeItems;
    QList<collection::BulkListRow> m_rows;
    collection::CodeName m_listItem; // the fee item the list was made for
    collection::BulkLine m_line;
    bool m_hasLine = false;
    int m_editColumn = 0; // the receipt line column the cell editor (Text4) serves
    QList<collection::BulkReceiptType> m_types;
    QList<collection::MatchedReceivable> m_matched;
    std::unique_ptr<collection::ReceiptPrinter> m_printer;

public:
    // Controls by their names.
    QFrame* Picture1[3] = {};
    QComboBox* Combo3 = nullptr;
    QPushButton* Command18 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command17 = nullptr;
    QFrame* Picture2 = nullptr;
    Grid* MSFlexGrid1 = nullptr;
    QLabel* Label1[11] = {};
    QPushButton* Label2[2] = {};
    // The condition panel and its controls.
    collection::BulkConditionPanel* Picture3 = nullptr;
    QRadioButton* Option3[2] = {};
    QCheckBox* Check1[4] = {};
    QLineEdit* Text2[4] = {};
    QPushButton* Command5 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command6 = nullptr;
    QTreeWidget* TreeView3 = nullptr;
    QPushButton* Command4 = nullptr;
    QCalendarWidget* MonthView1 = nullptr;
    QPushButton* Command12 = nullptr;
    QPushButton* Command14 = nullptr;
    OverlayPanel* Picture4 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo5 = nullptr;
    QComboBox* Combo8 = nullptr;
    QLineEdit* Text10 = nullptr;
    QLineEdit* Text5[5] = {};
    Grid* MSFlexGrid2 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text1[4] = {};
    DateBox* DTPicker1 = nullptr;
    DateBox* DTPicker2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QCheckBox* Check6 = nullptr;
    QComboBox* Combo6 = nullptr;
    QComboBox* Combo7 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;
    QLabel* bookLabel = nullptr;  // Label1(18) "票据簿"
    QLabel* sheetLabel = nullptr; // Label1(19) "票据"
    // The mismatch panel and its controls.
    collection::BulkMismatchPanel* Picture5 = nullptr;
    QRadioButton* Option1[3] = {};
    QFrame* Picture6 = nullptr;
    QRadioButton* Option2[2] = {};
    QPushButton* Command7 = nullptr;
    QPushButton* Command8 = nullptr;

private:
};
