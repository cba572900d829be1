#pragma once
// The tax-control device simulator: a device of our own that answers the seven
// requests of the invoicing window as the tax-control key and its invoicing server
// would. It keeps its key serial number, password, invoice stock per type code,
// print margins and the invoices it issued and voided in a file of its own in the
// program folder, so what it issued stays issued whatever the database does.
//
// Answers: 20001 checks the key password; 20002 reports the key serial (keyno);
// 10004 the next blank invoice of the type (dqfpdm, dqfphm); 20003 keeps the
// margins of the type; 10008 issues the next blank invoice (fpdm, fphm, kprq),
// refusing a request serial it has seen; 20004 draws the invoice on the invoice
// printer at the type's margins; 10009 voids an issued invoice.
//
// Faults: a fault set for a business is used by that business's next request
// and then cleared. "refuse" answers a failure, "jam" (20004) a paper jam,
// "silent-before" gives no answer and does nothing, "silent-after" does the work
// and gives no answer.
#include <QJsonObject>
#include <QString>

#include "invoicing/taxdevice.h"

class PrintSurface;

namespace invoicing::taxdevice {

// One invoice the simulator issued.
struct SimInvoice {
    QString serial, typeCode, code, number, date;
    QString buyerName, buyerTaxId, sellerName, sellerTaxId;
    QString totalExTax, totalTax, grandTotal, drawer, kind;
    QList<IssueLine> lines;
    bool voided = false;
};

class SimulatedTaxDevice : public TaxDeviceLink {
public:
    // The simulator's file in the program folder.
    static QString stateFile();
    // Defaults of a new file: the key and the stock the demo installation matches.
    static QString defaultKeySerial() { return QStringLiteral("661234567890"); }
    static QString defaultPassword() { return QStringLiteral("88888888"); }
    static QString defaultCode(const QString& typeCode); // invoice code of a type's stock

    Exchange post(const QByteArray& gbkRequest, int timeoutMs) override;

    // For tests and the demo: state changes written to the file.
    static void setFault(const QString& business, const QString& fault);
    static void setKey(const QString& serial, const QString& password);
    static void setStock(const QString& typeCode, const QString& code, int next, int last);
    static void reset(); // removes the file: defaults again
    static QList<SimInvoice> invoices();
    static int printed(); // documents drawn so far

private:
    Exchange handle(const QString& business, const Reply& request, QJsonObject& state);
};

// Draws an invoice on a surface, offset by the margins (millimetres).
void drawInvoice(PrintSurface& surface, const SimInvoice& invoice, int top, int left);

// The workstation's invoice printer: Invoicing/Printer names a printer; "PDF"
// writes each invoice as "发票<code>-<number>.pdf" in the program folder; empty: the
// program's printer (print preview).
QString invoicePrinterName();
void setInvoicePrinterName(const QString& name);

} // namespace invoicing::taxdevice
