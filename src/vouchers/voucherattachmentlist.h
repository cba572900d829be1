#pragma once
// "附件清单" of the voucher page (MSFlexGrid3): the receipts attached to the voucher
// shown, one row a receipt with its amount, tax and income, and a totals row "合计"
// of the amounts shown. A draft's rows carry the value the draft gives them; a stored
// voucher's receipt numbers are coloured. It prints and exports itself as shown.
#include <QList>

#include "common/grid.h"
#include "vouchers/incomedraft.h"
#include "vouchers/voucherrecords.h"

class VoucherAttachmentList : public Grid {
public:
    explicit VoucherAttachmentList(QWidget* parent);

    // An income draft's receipts, each row with the draft's row value, and their totals.
    void showDraft(const QList<vouchers::DraftAttachment>& rows);
    // A stored voucher's receipts after the rows shown, numbers coloured, and their totals.
    void appendStored(const QList<vouchers::AttachmentRow>& rows);
    // The list printed under a title, the receipt's ID (the last column) left out.
    void print(const QString& title);
    // The list handed to the export window as "收入凭证附件列表".
    void exportList();

private:
    // One row at the list's end (row value kept with it).
    int appendRow(const vouchers::AttachmentRow& a, int rowValue);
    // The totals row "合计" of the amounts shown; none for no rows.
    void appendTotals(const QList<vouchers::AttachmentRow>& rows);
};
