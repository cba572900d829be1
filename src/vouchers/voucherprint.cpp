/*
 * Turns a stored voucher into filled sheets and sends them to a print surface. storedVoucherSheet
 * only gathers the data of one sheet; printStoredVoucher has them drawn in order, ends the job and
 * returns print and database errors as message text.
 */
#include "vouchers/voucherprint.h"

#include "common/db.h"
#include "common/printsurface.h"
#include "common/text.h"

namespace vouchers {

// 15 lines give 3 sheets; qMax turns the 0 pages of an empty voucher into 1.
int storedSheetCount(const VoucherPages& pages)
{
    return qMax(1, pages.pageCount());
}

// n is not checked: beyond the pages the line list is simply empty, which is how sheet 1 of a
// voucher without lines comes about.
VoucherSheet storedVoucherSheet(const VoucherPages& pages, int n, const StoredVoucherHeader& header, const QString& company,
                                bool onPaper)
{
    VoucherSheet s;
    s.company = company;
    s.kindWord = header.transfer ? S("转帐凭证") : S("收款凭证");
    s.dateCaption = S("凭证日期：");
    s.methodCaption = header.transfer ? QString() : S("收款方式：");
    s.date = header.date;
    s.number = pageNumberText(header.number, n);
    s.attachments = header.attachments;
    s.department = header.department;
    s.method = header.method;
    s.lineRows = VoucherPages::kLinesPerPage;
    s.codeWidth = onPaper ? 24 : 25;
    s.lines = pages.page(n);
    s.creditTotal = true;
    s.capitals = header.transfer ? CapitalsOf::None : CapitalsOf::Credit;
    s.makerText = header.makerText;
    s.debitTotalText = header.debitTotalText;
    s.creditTotalText = header.creditTotalText;
    return s;
}

QString printStoredVoucher(PrintSurface& surface, const VoucherPages& pages, const StoredVoucherHeader& header, const QString& company)
{
    const int count = storedSheetCount(pages);
    for (int n = 1; n <= count; ++n) {
        QString failure;
        try {
            // Called between sheets only: twice for three sheets, not at all for one.
            if (n > 1) surface.NewPage();
            drawVoucherSheet(surface, storedVoucherSheet(pages, n, header, company, true));
        } catch (const PrintError& e) {
            failure = QString::fromLocal8Bit(e.what());
        } catch (const DbError& e) {
            failure = e.text();
        }
        if (!failure.isEmpty()) {
            surface.KillDoc();
            return S("第 %1 页（%2）打印出错，打印已取消：\n%3").arg(n).arg(pageNumberText(header.number, n), failure);
        }
    }
    // An error while ending the job belongs to no sheet, so this message names none.
    try {
        surface.EndDoc();
    } catch (const PrintError& e) {
        return S("凭证打印出错：\n") + QString::fromLocal8Bit(e.what());
    }
    return {};
}

} // namespace vouchers
