#pragma once
// The cashier's receipt query: the department's receipt books in groups, the
// sheets of a book with their state, a receipt's detail, and collecting,
// re-opening, voiding and changing the payment method of a receipt.
// The book column, the chosen receipt, the payment method panel and the pre-issued
// list are panels of their own; the screen keeps the commands on the chosen receipt
// and wires the panels.
#include <QDialog>

class PreIssuedPanel;
class QPushButton;
class QStatusBar;
class QVBoxLayout;
class ReceiptBookColumn;
class ReceiptDetailPanel;
class ReceiptMethodPanel;

class frm票据查询 : public QDialog {
public:
    explicit frm票据查询(QWidget* parent = nullptr);

    // Opened from the front desk: only receipts the department issued, shown modally.
    static void openFromFrontDesk(QWidget* parent);

    void sheetChosen(); // List1
    void collectClicked(); // Command2: collect a pre-issued receipt
    void reopenClicked(); // Command3: re-open
    void voidClicked(); // Command1: void
    void methodPanelClicked(); // Command6: payment method panel
    void changeMethodClicked(); // Command7: change the payment method
    void preIssuedClicked(); // Command9: pre-issued list

private:
    ReceiptBookColumn* m_bookColumn = nullptr;   // the books and their sheets, the find box
    ReceiptDetailPanel* m_detail = nullptr;      // Picture1: the chosen receipt, and the collection of a pre-issued one
    // The commands.
    QPushButton* m_void = nullptr; // Command1: void: "票据作废"
    QPushButton* m_collect = nullptr; // Command2: collect a pre-issued receipt: "预开发票收款确认"
    QPushButton* m_reopen = nullptr; // Command3: re-open: "票据重开"
    QPushButton* closeButton = nullptr;     // Command4 "退出"
    QPushButton* m_methodButton = nullptr; // Command6: the payment method panel: "更改收款方式"
    QPushButton* preIssuedButton = nullptr; // Command9 "预开票据查询"
    ReceiptMethodPanel* m_methodPanel = nullptr;   // Frame1: "更改收款方式"
    PreIssuedPanel* m_preIssuedPanel = nullptr;    // Picture2: "预开票据清单"
    QStatusBar* m_statusBar = nullptr; // StatusBar1: the operator's panels

    void buildCommandStrip(QVBoxLayout* outer);
    void connectSignals();
    void applyAvailability(const QString& state); // the chosen sheet's state word
};
