/*
 * Fills a grid with a voucher's receipts and a closing totals row, and hands that grid to printing
 * or export. Both ways of filling go through appendRow() and appendTotals() with redrawing
 * switched off meanwhile; showDraft() empties the body first, while appendStored() adds below
 * whatever is there.
 */
#include "vouchers/voucherattachmentlist.h"

#include <QLineEdit>

#include "common/frmtoexcel.h"
#include "common/gridfit.h"
#include "common/gridprint.h"
#include "common/guarded.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "vouchers/vouchercolours.h"

using namespace vouchers;

namespace {

// The attachment list's columns: 8 to 11 are never shown.
enum AttachmentListColumn { ALNo, ALBook, ALNumber, ALPayer, ALIssued, ALAmount, ALTax, ALIncome, ALIssuer, ALCollector, ALCollected, ALId };

} // namespace

VoucherAttachmentList::VoucherAttachmentList(QWidget* parent) : Grid(parent)
{
    setObjectName(S("MSFlexGrid3"));
    // The order must match AttachmentListColumn and the values in appendRow(), because cells are
    // filled by position. Width 0 hides the last four columns while their values stay in the row.
    declareColumns(this, {{S("序  "), -1, Grid::AlignLeft},
                          {S("票据簿      "), -1, Grid::AlignLeft},
                          {S("票据           "), -1, Grid::AlignLeft},
                          {S("付款人") + QString(34, QLatin1Char(' ')), -1, Grid::AlignLeft},
                          {S("开票日期     "), -1, Grid::AlignLeft},
                          {S("金额           "), -1, Grid::AlignRight},
                          {S("税额        "), -1, Grid::AlignRight},
                          {S("收入       "), -1, Grid::AlignRight},
                          {QString(), 0},
                          {QString(), 0},
                          {QString(), 0},
                          {QString(), 0}});
    setFixedCols(1);
}

int VoucherAttachmentList::appendRow(const AttachmentRow& a, int rowValue)
{
    // Both figures are rounded before the subtraction, so the income shown is the difference of
    // the two figures shown. With 10.004 and 0.006, rounding to nearest gives 10.00 - 0.01 = 9.99,
    // where the raw difference would show as 10.00.
    const Decimal amount = a.amount.round(2), tax = a.tax.round(2);
    // The serial number is the count of body rows before the add, plus one: with three rows
    // present it is 4.
    const int r = AddItem({QString::number(Rows() - FixedRows() + 1), a.book, a.number, a.payer, a.issued, amount.toString(2), tax.toString(2),
                           (amount - tax).toString(2), a.issuer, a.collector, a.collected, QString::number(a.id)});
    setRowData(r, rowValue);
    // The range stops at ALIncome so that the zero-width columns after it stay hidden.
    widenToRow(this, r, ALNo, ALIncome, 90);
    return r;
}

void VoucherAttachmentList::appendTotals(const QList<AttachmentRow>& rows)
{
    if (rows.isEmpty()) return;
    const AttachmentRow t = attachmentTotals(rows);
    // The caption comes in the book field of the summed row. Only eight values are given, so the
    // hidden columns, the ID among them, get none here.
    AddItem({QString(), t.book, QString(), QString(), QString(), t.amount.toString(2), t.tax.toString(2), (t.amount - t.tax).toString(2)});
}

void VoucherAttachmentList::showDraft(const QList<DraftAttachment>& rows)
{
    setRedraw(false);
    clearBody();
    QList<AttachmentRow> shown;
    for (const DraftAttachment& a : rows) {
        appendRow(a.row, a.rowValue);
        shown << a.row;
    }
    appendTotals(shown);
    setRedraw(true);
}

void VoucherAttachmentList::appendStored(const QList<AttachmentRow>& rows)
{
    setRedraw(false);
    // Stored rows all get row value 0; the row index appendRow() returns picks the cell to colour.
    for (const AttachmentRow& a : rows) setCellBackColor(appendRow(a, 0), ALNumber, voucherscreen::receiptColour());
    appendTotals(rows);
    setRedraw(true);
}

void VoucherAttachmentList::print(const QString& title)
{
    runGuarded([&] { PrintGridReport(*this, UnitTwips, title, QString(), true, 1, QString()); }, {}, printFailureNote(MsgIcon::Information));
}

void VoucherAttachmentList::exportList()
{
    const QString name = S("收入凭证附件列表");
    // The export window is shared, so the names and the grid are set again at each call before it
    // is shown.
    frmToExcel* x = frmToExcel::shared();
    x->setNames(name, name);
    x->Config(this, name, name);
    showChildWindow(x);
}
