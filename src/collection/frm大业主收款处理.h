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
    // The controls, by role; the control name beside a role name, or the role beside a
    // control name that tests reach.
    QFrame* Picture1[3] = {};                  // 0 the step buttons, 1 the top bar, 2 the strip above the status bar
    QComboBox* Combo3 = nullptr;               // the management office ("管理项目")
    QPushButton* quitButton = nullptr;         // Command18 "退出"
    QPushButton* Command2 = nullptr;           // step one, the conditions: "第一步   应收清单"
    QPushButton* stepTwoButton = nullptr;      // Command17 "第二步    票据信息"
    QFrame* listFrame = nullptr;               // Picture2: the list and its totals
    Grid* listGrid = nullptr;                  // MSFlexGrid1: the receivables listed, ticked to collect
    // 0 "应收列表", 1 "勾选合计金额：" and 2 its figure, 6 "管理项目", 7 and 8 the
    // condition panel's fee item caption and its required mark, 9 the list total and
    // 10 its caption "合计金额："; 3 to 5 unused.
    QLabel* Label1[11] = {};
    QPushButton* Label2[2] = {};               // exports: 0 "导出勾选清单", 1 "导出清单"
    // The condition panel and its controls.
    collection::BulkConditionPanel* Picture3 = nullptr; // the list's conditions
    QRadioButton* Option3[2] = {};             // 0 tenants, 1 owners
    QCheckBox* Check1[4] = {};                 // use: 0 name, 1 nature, 2 last month, 3 due only
    QLineEdit* Text2[4] = {};                  // 0 name, 1 nature, 2 last month, 3 fee item
    QPushButton* pickNatureButton = nullptr;   // Command5: the natures list
    QListWidget* natureList = nullptr;         // List1
    QPushButton* pickItemButton = nullptr;     // Command6: the fee item tree
    QTreeWidget* TreeView3 = nullptr;          // the fee items under their categories
    QPushButton* pickMonthButton = nullptr;    // Command4: the month picker
    QCalendarWidget* monthPicker = nullptr;    // MonthView1
    QPushButton* conditionOk = nullptr;        // Command12 "确定": builds the list
    QPushButton* conditionQuit = nullptr;      // Command14
    // The receipt panel ("票据详细信息") and its controls.
    OverlayPanel* Picture4 = nullptr;          // the receipt panel
    QComboBox* Combo2 = nullptr;               // receipt type: "票据类型"
    QComboBox* Combo5 = nullptr;               // the receipt book: "票据簿"
    QComboBox* Combo8 = nullptr;               // the sheet of the book: "票据"
    QLineEdit* Text10 = nullptr;               // sheet number to locate: "定位票据"
    QLineEdit* Text5[5] = {};                  // 0 付款人, 1 税号, 2 地址, 3 账号, 4 备注
    Grid* lineGrid = nullptr;                  // MSFlexGrid2: the receipt line
    QLineEdit* Text4 = nullptr;                // the line's cell editor
    QLineEdit* Text1[4] = {};                  // 0 hidden, 1 合计, 2 合计收入, 3 合计税额
    DateBox* DTPicker1 = nullptr;              // collection date: "收款日期"
    DateBox* issueDate = nullptr;              // DTPicker2 "开票日期"
    QComboBox* methodChoice = nullptr;         // Combo1 "收款方式"
    QCheckBox* Check6 = nullptr;               // no printed receipt: "无需打印票据"
    QComboBox* issuer = nullptr;               // Combo6 "开票人"
    QComboBox* payee = nullptr;                // Combo7 "收款人"
    QPushButton* confirmButton = nullptr;      // Command1 "收款确定"
    QPushButton* receiptQuit = nullptr;        // Command3 "退出"
    QLabel* bookLabel = nullptr;               // Label1(18) "票据簿"
    QLabel* sheetLabel = nullptr;              // Label1(19) "票据"
    // The mismatch panel and its controls.
    collection::BulkMismatchPanel* Picture5 = nullptr; // fits a payment unlike the ticked total
    QRadioButton* Option1[3] = {};             // 0 as listed, 1 corrected, 2 automatic
    QFrame* correctionFrame = nullptr;         // Picture6: the corrections
    QRadioButton* Option2[2] = {};             // 0 spread evenly, 1 one row
    QPushButton* Command7 = nullptr;           // confirm: "确定"
    QPushButton* mismatchCancel = nullptr;     // Command8 "取消"

private:
};
