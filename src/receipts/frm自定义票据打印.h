#pragma once
// The receipt printer: shows the receipt on its layout, numbers and stores it,
// prints it, and hands back book and number once the cashier confirms the sheet
// came out right. A stored receipt that is not confirmed is voided on leaving.
#include <QDialog>
#include <memory>

#include "receipts/receiptdata.h"
#include "receipts/receiptsheet.h"
#include "receipts/receiptstore.h"

class PrintSurface;
class PrinterSurface;
class QPrinter;
class QLabel;
class QPushButton;
class QScrollArea;
class QStatusBar;
class ReceiptPreviewPage;
class SheetChoicePanel;

class frm自定义票据打印 : public QDialog {
public:
    // `printer` replaces the program's printer (tests); not owned.
    explicit frm自定义票据打印(const receipts::ReceiptData& given, QWidget* parent = nullptr, PrintSurface* printer = nullptr);
    ~frm自定义票据打印() override;

    // Shows the dialog modally and returns what it stored and the cashier confirmed.
    static receipts::ReceiptHandBack printReceipt(const receipts::ReceiptData& data, QWidget* parent = nullptr);

    receipts::ReceiptHandBack handBack() const { return m_handBack; }
    bool layoutFound() const { return m_found; }
    bool stockMode() const { return m_sheet.layout.managed; }
    const receipts::ReceiptSheet& sheet() const { return m_sheet; }

    // The buttons' work, callable without clicks.
    void 打印();
    // Leaving; false when the dialog stays open (the cashier said No, or a void failed).
    bool 退出();

    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    PrintSurface& surface();
    void choosePrinter();
    void showPanel(bool on);
    bool voidPending();

    receipts::ReceiptData m_data;
    receipts::ReceiptSheet m_sheet;
    receipts::Issuer m_who;
    bool m_found = false;
    receipts::StoredReceipt m_pending; // stored and printed, not confirmed
    receipts::ReceiptHandBack m_handBack;
    bool m_closing = false;

    PrintSurface* m_testPrinter;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<PrinterSurface> m_printerSurface;

    QScrollArea* m_view = nullptr; // Picture1
    ReceiptPreviewPage* m_page = nullptr;
    QWidget* m_strip = nullptr;                // Picture3
    SheetChoicePanel* m_sheetChoice = nullptr; // Picture4
    QPushButton* m_print = nullptr;
    bool m_reprint = false; // the receipt printed once: m_print prints it again ("重新打印"), with its caption
    QPushButton* m_exit = nullptr;
    QPushButton* m_choosePrinter = nullptr;
    QPushButton* m_chooseSheet = nullptr;
    QLabel* m_printerLabel = nullptr;
    QStatusBar* m_status = nullptr;
};
