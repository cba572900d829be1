#pragma once
// Owner bills on paper: what the billing screen hands the bill print window (the
// receipt choice, the office fields, the bills in print order, a reprint's receipt
// numbers) and the one drawing of a bill, one a page, in millimetres.
#include <QList>
#include <QString>

#include "ownerbilling/naturebilling.h"

class PrintSurface;

namespace ownerbilling {

struct BillPrintRequest {
    bool reprint = false;       // "重打": the bills again, with the given numbers
    QString receiptEntry;       // the chosen receipt type or layout ("代号 名称")
    int kind = 0;               // its kind (BillReceiptEntry::kind)
    QList<BillReceiptEntry> receiptTypes; // the screen's whole list, in order
    QString bookOrType;         // reprint: the book number (kinds 1, 3) or the type code (2, 4)
    QString firstNumber, lastNumber; // reprint: the receipt numbers given
    QString office;
    PrintFields fields;
    QList<BillPrintRow> bills;
};

// The receipt number a reprint shows on its n-th bill (0-based): the first number
// stepped on by n, its width kept, while it stays within the last; empty beyond it
// or when the numbers are not whole numbers.
QString reprintNumber(const BillPrintRequest& r, int n);

// Draws the bills, one a page, and ends the document. Nothing is drawn when there
// are none.
void drawBills(PrintSurface& surface, const BillPrintRequest& r);

} // namespace ownerbilling
