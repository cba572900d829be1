#pragma once
// The two VAT invoice windows as the collection screens, and the exchange screens
// after them, reach them. The windows themselves live in the invoicing area, above
// every caller; it installs them here when the program's modules are registered.
// Until a window is installed (or in a test that installs none) a stand-in answers:
// closed without an invoice.
//
// - The tax-control window (frm百旺增值税发票打印): the front desk's invoice, see
//   InvoicingDialog in receiptdispatch.h.
// - The invoice-file window (frm增值税发票打印): one invoice written as a file for the
//   outside invoicing software, printed on a pre-registered sheet of one of the
//   department's books; it hands back the book, the number and the sheet's ID.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "collection/receiptdispatch.h"
#include "common/decimal.h"

class QWidget;

namespace collection {

// One invoice line for the invoice-file window. Unit price and amount include the
// tax; the window takes the net figures from them with the rate when it writes the
// invoice file.
struct InvoiceFileLine {
    QString goodsName; // the tax-device goods name (SKXM)
    QString model;     // the model text (规格型号)
    QString unit;
    QString quantity;
    QString unitPrice; // tax included
    QString amount;    // tax included
    QString rate;      // the rate as a fraction with two decimals ("0.06")
    QString tax;
    QString goodsCode; // the tax goods code (SKDH)
};

// What a caller puts into the invoice-file window.
struct InvoiceFileRequest {
    QString source;   // the caller's word: "大业主收款", "票据调换", "内换票处理", ...
    QString title;    // the document title (Label1(9)), e.g. "票据调换新发票打印"; empty keeps the window's
    QString typeText; // the receipt type entry shown after "发票类型："
    QString officeCode; // the issuing office: GYD_DH, the export number's office
    QString officeName; // its GYD_Name, which names its folders file
    QList<InvoiceFileLine> lines;
    // Name, taxpayer number, address and telephone, bank and account, remark.
    QStringList buyer;
    QString totals;         // invoiceTotalsText
    bool cancelable = true; // "取消打印" (Command3) shown
};

// The sheet the window printed on; empty when it was closed without printing.
struct InvoiceFileResult {
    QString book;
    QString number;
    qint64 sheetId = 0;
    bool printed() const { return !book.isEmpty(); }
    // From the window's hand-back "book,number,sheet ID"; empty text gives an empty result.
    static InvoiceFileResult parse(const QString& text);
    QString text() const;
};

// "价税合计：" + total "0.00" + "元     税额：" + tax "0.00" + "元".
QString invoiceTotalsText(Decimal total, Decimal tax);

// The invoice-file window, shown modally.
class InvoiceFileWindow {
public:
    virtual ~InvoiceFileWindow() = default;
    virtual InvoiceFileResult print(const InvoiceFileRequest& request, QWidget* parent) = 0;
};

// The stand-in: closed without printing.
class NoInvoiceFileWindow : public InvoiceFileWindow {
public:
    InvoiceFileResult print(const InvoiceFileRequest&, QWidget*) override { return {}; }
};

using InvoicingDialogFactory = std::function<std::unique_ptr<InvoicingDialog>()>;
using InvoiceFileWindowFactory = std::function<std::unique_ptr<InvoiceFileWindow>()>;

// Installs the windows (the invoicing area does, once); an empty factory restores the stand-in.
void installInvoicingDialog(InvoicingDialogFactory factory);
void installInvoiceFileWindow(InvoiceFileWindowFactory factory);

// A fresh window of each kind: the installed one, or the stand-in.
std::unique_ptr<InvoicingDialog> makeInvoicingDialog();
std::unique_ptr<InvoiceFileWindow> makeInvoiceFileWindow();

} // namespace collection
