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
    void Combo4_Click();
    void List1_Click();
    void Image2_Click(int index);
    void Command2_Click(); // collect a pre-issued receipt
    void Command3_Click(); // re-open
    void Command1_Click(); // void
    void Command6_Click(); // payment method panel
    void Command7_Click(); // change the payment method
    void Command5_Click(); // find a receipt
    void Command9_Click(); // pre-issued list
    void Command11_Click();
    void Command12_Click();

    int BooksPerGroup = 500;
    int GroupCount = 0;
    int CurrentGroup = 1;
    QList<receiptquery::ReceiptBookEntry> ReceiptBooks;

    // The books and their sheets.
    QComboBox* Combo4 = nullptr;     // the receipt books of the group shown (ReceiptBooks)
    QToolButton* Image2[4] = {};     // the book groups: 0 首页, 1 上一页, 2 下一页, 3 尾页
    QLabel* Label19 = nullptr;       // "第 n 组 共 m 组"
    QLabel* groupSizeLabel = nullptr; // Label7 "每组500个票据簿"
    QLabel* FaceValue = nullptr; // Label1(10)
    QCheckBox* Check1 = nullptr;     // "只显示已使用票据"
    QListWidget* List1 = nullptr;    // the chosen book's sheets, with their state words
    QLineEdit* Text1 = nullptr;      // a receipt number to find ("票据编号")
    QPushButton* findButton = nullptr; // Command5 "查询"
    // The chosen receipt.
    // 0 付款人, 1 开票日期, 2 开票人, 3 合计金额, 4 企业税号, 5 地址、电话, 6 银行账号,
    // 7 备注, 8 税额, 9 收款日期, 10 收款人, 11 作废日期, 12 作废人 (all read only)
    QLineEdit* Text3[13] = {};
    QComboBox* Combo1 = nullptr;     // the reason for a void ("作废原因"), editable
    QLabel* methodLabel = nullptr;   // Label5 "当前收款方式：…"
    Grid* MSFlexGrid1 = nullptr;     // the receipt's lines
    // Collecting a pre-issued receipt ("预开票据收款").
    QComboBox* Combo2 = nullptr;     // the payment method ("收款方式")
    QComboBox* Combo3 = nullptr;     // the collector ("收款人")
    DateBox* DTPicker1 = nullptr;    // the collection date ("收款日期")
    // The commands.
    QPushButton* Command1 = nullptr; // void: "票据作废"
    QPushButton* Command2 = nullptr; // collect a pre-issued receipt: "预开发票收款确认"
    QPushButton* Command3 = nullptr; // re-open: "票据重开"
    QPushButton* closeButton = nullptr;     // Command4 "退出"
    QPushButton* Command6 = nullptr; // the payment method panel: "更改收款方式"
    QPushButton* preIssuedButton = nullptr; // Command9 "预开票据查询"
    // The payment method panel ("更改收款方式").
    OverlayPanel* methodPanel = nullptr;    // Frame1
    QComboBox* Combo5 = nullptr;     // the new payment method ("新收款方式")
    QLabel* Label4 = nullptr;        // the receipt's number ("当前票据编号")
    QPushButton* changeMethodButton = nullptr; // Command7 "确定"
    QPushButton* closeMethodButton = nullptr;  // Command8 "关闭"
    // The pre-issued list ("预开票据清单").
    OverlayPanel* preIssuedPanel = nullptr;    // Picture2
    Grid* MSFlexGrid2 = nullptr;     // the pre-issued receipts not yet collected
    QPushButton* closePreIssuedButton = nullptr;  // Command10 "关闭"
    QPushButton* exportPreIssuedButton = nullptr; // Command11 "输出EXCEL"
    QPushButton* Command12 = nullptr; // collect the clicked one: "去收款"
    QStatusBar* StatusBar1 = nullptr; // the operator's panels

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
