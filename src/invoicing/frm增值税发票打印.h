#pragma once
// The invoice-file window (caption "增值税发票打印"): one VAT invoice written as a
// file for the outside invoicing software, automatically (the software's result
// line awaited in the write-back folder) or by hand; the printed sheet located in
// the department's books, skipped sheets voided, and on "打印完成" the sheet, the
// export numbering and the hand-back to the caller. The window runs the export and the
// completion; the caller's invoice as shown (InvoiceFileView), the invoice type
// (InvoiceTypeChoice), the goods code version (GoodsCodeVersion) and the sheet location
// (SheetLocationPanel) are parts of their own that it wires.
#include <QDialog>
#include <QStringList>
#include <optional>

#include "collection/invoicewindows.h"
#include "invoicing/invoicesheets.h"

class GoodsCodeVersion;
class InvoiceFileView;
class InvoiceTypeChoice;
class QPushButton;
class SheetLocationPanel;

namespace invoicing {
class ResultWait;
}

class frm增值税发票打印 : public QDialog {
public:
    explicit frm增值税发票打印(QWidget* parent = nullptr);
    ~frm增值税发票打印() override;

    // The caller's invoice (the caller contract), shown in the window.
    void fill(const collection::InvoiceFileRequest& request);
    // The sheet printed on; empty until "打印完成".
    collection::InvoiceFileResult result() const { return m_result; }

    // The handlers, as the buttons and boxes call them.
    void batchExportClicked(); // Command1: 批量导出文件
    void manualExportClicked(); // Command5: 手动导出文件
    void cancelPrintClicked(); // Command3: 取消打印
    void printedClicked(); // Command2: 打印完成
    void exportSucceededClicked(); // Command6: 导出成功
    void exportFailedClicked(); // Command7: 导出失败
    void 解析回写文件();

    invoicing::ResultWait* wait() const { return m_wait; }

protected:
    void reject() override; // no close box: Esc does nothing

private:
    InvoiceTypeChoice* m_typeChoice = nullptr; // Label1_0 and Combo1: the invoice type, the remembered one chosen at the start
    GoodsCodeVersion* m_codeVersion = nullptr; // Label1_10, Text2 and Command8: the goods code version the files carry
    InvoiceFileView* m_invoice = nullptr; // Label1_9, Label1_1, MSFlexGrid1, MSFlexGrid2 and Label1_2: the caller's invoice
    SheetLocationPanel* m_locator = nullptr; // Picture1: "票据定位": the book, the sheet number, the skipped sheets, Command2/4/6/7
    QPushButton* m_batchExport = nullptr; // Command1: "批量导出文件"
    QPushButton* m_cancelPrint = nullptr; // Command3: "取消打印"
    QPushButton* m_manualExport = nullptr; // Command5: "手动导出文件"

    void buildControls();
    // Checks before an export; false after its message.
    bool exportChecks(bool manual);
    void setExportButtons(bool on);
    void onTimedOut();
    void manualLocation(const QString& message);
    void finish(bool printed);

    collection::InvoiceFileRequest m_request;
    collection::InvoiceFileResult m_result;
    QStringList m_folders;
    std::optional<invoicing::ExportClaim> m_claim;
    invoicing::ResultWait* m_wait = nullptr;
};

namespace invoicing {
// The window as the callers reach it (installed by the invoicing area).
class FileInvoiceWindow : public collection::InvoiceFileWindow {
public:
    collection::InvoiceFileResult print(const collection::InvoiceFileRequest& request, QWidget* parent) override;
};
} // namespace invoicing
