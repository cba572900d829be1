#pragma once
// A stored income or transfer voucher on the voucher form, sheet by sheet as the
// print window shows and prints it: seven lines a sheet, the page totals in the
// total row (and, for an income voucher, the credit total in capital figures), the
// whole voucher's totals under the table. The header texts are those the voucher
// screen shows.
#include <QString>

#include "vouchers/voucherform.h"
#include "vouchers/voucherpages.h"

class PrintSurface;

namespace vouchers {

// What the voucher screen hands the print window besides the voucher's ID.
struct StoredVoucherHeader {
    QString number;          // the voucher number (without a page suffix)
    QString date;            // as the list shows it
    QString department;
    QString method;          // the list's payment method text
    QString submitted;       // carried, not printed
    QString attachments;
    QString makerText;       // "制单人：" and the name
    QString creditTotalText; // "贷方总计：" and the whole voucher's credit total
    QString debitTotalText;  // "借方总计：" and the whole voucher's debit total
    bool transfer = false;
};

// Sheets of the voucher: one per seven lines begun, one (empty) without lines.
int storedSheetCount(const VoucherPages& pages);
// Sheet n (1-based). The account-code cell is fitted to 24 mm on paper and 25 mm on
// the preview.
VoucherSheet storedVoucherSheet(const VoucherPages& pages, int n, const StoredVoucherHeader& header, const QString& company,
                                bool onPaper);

// Prints every sheet, one to a page, and ends the job. A sheet that fails throws the
// job away and gives the message naming it; empty on success.
QString printStoredVoucher(PrintSurface& surface, const VoucherPages& pages, const StoredVoucherHeader& header,
                           const QString& company);

} // namespace vouchers
