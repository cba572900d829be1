#pragma once
// A receipt laid on its layout: the value of every data field, and the print of
// the sheet on a print surface in millimetres from the printable area's corner.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "receipts/receiptdata.h"
#include "receipts/receiptlayout.h"

class PrintSurface;

namespace receipts {

struct ReceiptSheet {
    ReceiptLayout layout;
    QStringList values;       // one per layout.fields entry
    QList<bool> rightAligned; // one per layout.fields entry
    // Set when the layout has fewer receipt lines than the receipt.
    QString refusal;

    void setValue(const QString& fieldName, const QString& text);
    // The text of the first field of that name; nullopt when the layout has none.
    std::optional<QString> firstValue(const QString& fieldName) const;
};

// The text "票据编号" shows until the receipt is numbered.
QString pendingNumberText();

// Fills the layout's fields with the receipt. A receipt with more lines than the
// layout has "项目" fields for gets its refusal message set.
ReceiptSheet fillSheet(const ReceiptLayout& layout, const ReceiptData& data, const QString& userName);

// Runs of consecutive months in a comma-separated summary joined ("202401,202402,
// 202403" gives "202401-202403"); parts that are not months stay as they are.
QString simplifySummary(const QString& summary);
// The summary broken into lines no wider than `width` in the surface's current
// font and unit (a character that would overflow starts the next line).
QStringList wrapSummary(const PrintSurface& surface, const QString& summary, double width);

// The most lines a summary may take on the sheet.
constexpr int kSummaryLines = 4;
// Why the sheet cannot be printed on this surface (a summary that needs more than
// four lines), or empty.
QString printRefusal(PrintSurface& surface, const ReceiptSheet& sheet);

// Prints the sheet as one document. A printer failure throws PrintError after the
// document was thrown away.
void printSheet(PrintSurface& surface, const ReceiptSheet& sheet);

} // namespace receipts
