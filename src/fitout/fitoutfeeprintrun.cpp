/*
 * Turns fee rows into receipts and then into stored records. printSheets works through the sheets
 * that printGroups makes of the rows, opens a window for each sheet and writes the receipt handed
 * back into that sheet's rows; save passes the rows as they then stand to saveFees. Both read the
 * screen's values through context, which must be set before either is called.
 */
#include "fitout/fitoutfeeprintrun.h"

#include "collection/frm票据打印.h"
#include "collection/invoicewindows.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/text.h"
#include "fitout/fitoutrules.h"
#include "fitout/fitoutscreenparts.h"

using namespace fitout::fitoutscreen;

bool FitoutFeePrintRun::printSheets(QList<fitout::FeeRow>& part, const std::function<void(int index)>& printed)
{
    // A window closed without a receipt ends the run.
    for (const fitout::PrintGroup& g : fitout::printGroups(part)) {
        for (const QList<int>& sheet : g.sheets) {
            collection::InvoiceFileResult back;
            if (g.taxControl) {
                // Read again for each sheet, so the office and payer are those on the screen when
                // the window opens, not when the run began.
                const Context now = context();
                collection::InvoiceFileRequest q;
                q.source = S("装修登记");
                q.typeText = part[sheet.first()].typeText;
                q.officeCode = now.officeCode;
                q.officeName = now.officeName;
                q.buyer = {now.payer, QString(), QString(), QString(), QString()};
                Decimal total;
                for (int i : sheet) {
                    const fitout::FeeRow& f = part[i];
                    q.lines << collection::InvoiceFileLine{f.item,   QString(), QString(), f.quantity, f.unitPrice,
                                                           f.amount, QString(), QString(), QString()};
                    total = total + Decimal::fromText(f.amount);
                }
                q.totals = collection::invoiceTotalsText(total, Decimal());
                back = collection::makeInvoiceFileWindow()->print(q, m_screen);
            } else {
                frm票据打印 dialog(m_screen);
                QList<frm票据打印::Line> lines;
                for (int i : sheet)
                    lines << frm票据打印::Line{part[i].item, part[i].itemCode, fitout::formNumber(part[i].unitPrice),
                                               fitout::formNumber(part[i].quantity), fitout::formNumber(part[i].amount)};
                dialog.fill(S("装修登记"), context().payer, lines);
                dialog.exec();
                back = collection::InvoiceFileResult::parse(dialog.handBack());
            }
            // Sheets printed before this one keep their book and number in the rows, so false does
            // not mean that nothing was printed.
            if (!back.printed()) return false;
            // The indexes point into the caller's list. With a sheet of rows 0 and 2, both take
            // the same book, number and sheet ID, then printed is told 0 and 2.
            for (int i : sheet) {
                part[i].book = back.book;
                part[i].number = back.number;
                part[i].sheetId = back.sheetId;
                if (printed) printed(i);
            }
        }
    }
    return true;
}

std::optional<QList<qint64>> FitoutFeePrintRun::save(const QList<fitout::FeeRow>& part)
{
    const Context now = context();
    fitout::FeeSave s{now.registration, now.registered, now.name, now.user, part};
    QList<qint64> ids;
    // A failure gives no value at all, which the caller can tell from a successful save that
    // returned an empty list.
    if (!runGuarded([&] { ids = fitout::saveFees(Db::shared(), s); }, reportFitOutFailure)) return std::nullopt;
    return ids;
}
