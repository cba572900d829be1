#pragma once
// The cashier's receipt query: the department's receipt books in groups, the
// sheets of a book with their state, a receipt's detail, and collecting,
// re-opening, voiding and changing the payment method of a receipt.
#include <QDialog>

#include "receipts/receiptquery.h"

class CodedCombo;
class DateBox;
class Grid;
class OverlayPanel;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;
class QToolButton;
class QVBoxLayout;

class frm票据查询 : public QDialog {
public:
    explicit frm票据查询(QWidget* parent = nullptr);

    // Opened from the front desk: only receipts the department issued, shown modally.
    static void openFromFrontDesk(QWidget* parent);

    void LoadReceiptBooks();
    void ShowBookGroup(int group);
    void bookChosen(); // Combo4
    void sheetChosen(); // List1
    void groupPageClicked(int index); // Image2
    void collectClicked(); // Command2: collect a pre-issued receipt
    void reopenClicked(); // Command3: re-open
    void voidClicked(); // Command1: void
    void methodPanelClicked(); // Command6: payment method panel
    void changeMethodClicked(); // Command7: change the payment method
    void findClicked(); // Command5: find a receipt
    void preIssuedClicked(); // Command9: pre-issued list
    void exportPreIssuedClicked(); // Command11
    void collectPreIssuedClicked(); // Command12

    int BooksPerGroup = 500;
    int GroupCount = 0;
    int CurrentGroup = 1;
    QList<receiptquery::ReceiptBookEntry> ReceiptBooks;

    // The books and their sheets.
    QComboBox* m_books = nullptr; // Combo4: the receipt books of the group shown (ReceiptBooks)
    QToolButton* m_groupPages[4] = {}; // Image2: the book groups: 0 首页, 1 上一页, 2 下一页, 3 尾页
    QLabel* m_groupCaption = nullptr; // Label19: "第 n 组 共 m 组"
    QLabel* groupSizeLabel = nullptr; // Label7 "每组500个票据簿"
    QLabel* FaceValue = nullptr; // Label1(10)
    QCheckBox* m_onlyUsed = nullptr; // Check1: "只显示已使用票据"
    QListWidget* m_sheets = nullptr; // List1: the chosen book's sheets, with their state words
    QLineEdit* m_findNumber = nullptr; // Text1: a receipt number to find ("票据编号")
    QPushButton* findButton = nullptr; // Command5 "查询"
    // The chosen receipt.
    // 0 付款人, 1 开票日期, 2 开票人, 3 合计金额, 4 企业税号, 5 地址、电话, 6 银行账号,
    // 7 备注, 8 税额, 9 收款日期, 10 收款人, 11 作废日期, 12 作废人 (all read only)
    QLineEdit* m_details[13] = {}; // Text3
    QComboBox* m_voidReason = nullptr; // Combo1: the reason for a void ("作废原因"), editable
    QLabel* methodLabel = nullptr;   // Label5 "当前收款方式：…"
    Grid* m_linesGrid = nullptr; // MSFlexGrid1: the receipt's lines
    // Collecting a pre-issued receipt ("预开票据收款").
    QComboBox* m_paymentMethod = nullptr; // Combo2: the payment method ("收款方式")
    QComboBox* m_collector = nullptr; // Combo3: the collector ("收款人")
    DateBox* m_collectionDate = nullptr; // DTPicker1: the collection date ("收款日期")
    // The commands.
    QPushButton* m_void = nullptr; // Command1: void: "票据作废"
    QPushButton* m_collect = nullptr; // Command2: collect a pre-issued receipt: "预开发票收款确认"
    QPushButton* m_reopen = nullptr; // Command3: re-open: "票据重开"
    QPushButton* closeButton = nullptr;     // Command4 "退出"
    QPushButton* m_methodButton = nullptr; // Command6: the payment method panel: "更改收款方式"
    QPushButton* preIssuedButton = nullptr; // Command9 "预开票据查询"
    // The payment method panel ("更改收款方式").
    OverlayPanel* methodPanel = nullptr;    // Frame1
    QComboBox* m_newMethod = nullptr; // Combo5: the new payment method ("新收款方式")
    QLabel* m_methodReceiptNumber = nullptr; // Label4: the receipt's number ("当前票据编号")
    QPushButton* changeMethodButton = nullptr; // Command7 "确定"
    QPushButton* closeMethodButton = nullptr;  // Command8 "关闭"
    // The pre-issued list ("预开票据清单").
    OverlayPanel* preIssuedPanel = nullptr;    // Picture2
    Grid* m_preIssuedGrid = nullptr; // MSFlexGrid2: the pre-issued receipts not yet collected
    QPushButton* closePreIssuedButton = nullptr;  // Command10 "关闭"
    QPushButton* exportPreIssuedButton = nullptr; // Command11 "输出EXCEL"
    QPushButton* m_collectPreIssued = nullptr; // Command12: collect the clicked one: "去收款"
    QStatusBar* m_statusBar = nullptr; // StatusBar1: the operator's panels

private:
    void buildBookColumn(QHBoxLayout* top);
    void buildReceiptDetail(QHBoxLayout* top);
    void buildCommandStrip(QVBoxLayout* outer);
    void buildPaymentMethodPanel();
    void buildPreIssuedPanel();
    void connectSignals();
    QString chosenBook() const;
    QString bookAt(int index) const; // the book number of Combo4's entry `index`; empty for none
    QString chosenNumber() const;
    void clearDetail();
    void applyAvailability(const QString& state); // the chosen sheet's state word
    void selectTrimmed(QComboBox* box, const QString& text);
};
