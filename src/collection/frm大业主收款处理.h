#pragma once
// "大业主收款处理": one payment of a large payer (an owner household or a tenant)
// settles many open receivables of one fee item on one receipt. Step one lists the
// receivables; step two forms the receipt line, chooses the receipt and confirms;
// when the payment differs from the ticked total, the mismatch panel chooses how the
// payment is fitted to the receivables. Each job is a panel with its own state: the
// list's conditions (BulkConditionPanel), the receivables listed and ticked
// (BulkListPanel), the receipt (BulkReceiptPanel, in parts: the receipt chosen, the
// buyer, the receipt line, what it is booked with) and the way a different payment is
// fitted (BulkMismatchPanel). The screen keeps the office's fee items and the rows a
// confirmation matched, places the panels and wires them: listing, forming the line,
// booking without printing, and printing then booking.
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

#include "collection/bulkconditionpanel.h"
#include "collection/bulkdata.h"
#include "collection/bulklistpanel.h"
#include "collection/bulkmatching.h"
#include "collection/bulkmismatchpanel.h"
#include "collection/bulkreceiptpanel.h"
#include "collection/receiptbooking.h"
#include "collection/receiptdispatch.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

class frm大业主收款处理 : public QWidget {
public:
    explicit frm大业主收款处理(QWidget* parent = nullptr);

    // Handlers, public for the screen's wiring and for tests.
    void Combo3_Click();    // office chosen
    void Command2_Click();  // 第一步: the condition panel
    void Command12_Click(); // 确定 of the condition panel: build the list
    void Command17_Click(); // 第二步: the receipt panel
    void Command1_Click();  // 收款确定
    void Command7_Click();  // 确定 of the mismatch panel
    void Command8_Click();  // 取消

    // The receipt printer code 2 types print on (tests give a stand-in).
    void setPrinter(std::unique_ptr<collection::ReceiptPrinter> printer);

    // The receivables the last confirmation fitted the payment to.
    const QList<collection::MatchedReceivable>& matched() const { return m_matched; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // The panels and the screen's own controls.
    QFrame* m_topBar = nullptr;                             // Picture1(1): the office and 退出
    QLabel* m_officeCaption = nullptr;                      // Label6(0) "管理项目"
    QComboBox* m_officeChoice = nullptr;                    // Combo3: the management office
    QPushButton* m_quitButton = nullptr;                    // Command18 "退出"
    QFrame* m_stepBar = nullptr;                            // Picture1(0): the step buttons
    QPushButton* m_stepOneButton = nullptr;                 // Command2 "第一步   应收清单"
    QPushButton* m_stepTwoButton = nullptr;                 // Command17 "第二步    票据信息"
    collection::BulkListPanel* m_list = nullptr;            // Picture2: the receivables listed, ticked to collect
    QFrame* m_statusStrip = nullptr;                        // Picture1(2): the strip above the status bar
    collection::BulkConditionPanel* m_conditions = nullptr; // Picture3: the list's conditions
    collection::BulkReceiptPanel* m_receipt = nullptr;      // Picture4: the receipt
    collection::BulkMismatchPanel* m_mismatch = nullptr;    // Picture5: fits a payment unlike the ticked total

    void buildControls();
    void loadLists();
    void refreshFeeItems();
    void clearInputs();
    bool buildLine();
    void placePanels();
    void closeMismatch();
    void setStepsEnabled(bool on);
    QString officeCode() const;
    collection::ReceiptBooking booking(collection::SheetUse use, const collection::SheetRef& sheet) const;
    void processAndBook();
    void printAndBook();
    void finishPrinted(collection::SheetUse use);
    // Runs database work under the busy pointer; a failure redraws the list, names the step and gives false.
    bool guarded(const QString& what, const std::function<void()>& work);

    QList<collection::FeeItemTax> m_feeItems; // the office's fee items with their taxes
    QList<collection::MatchedReceivable> m_matched;
    std::unique_ptr<collection::ReceiptPrinter> m_printer;
};
