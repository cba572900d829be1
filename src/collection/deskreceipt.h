#pragma once
// The cashier's receipt lines as the confirmation takes them: every line the screen
// shows (blank ones left out), the daily ones with their receivables, the hand ones
// with none; the lines as the e-invoice carries them; and the model text (规格型号) of a
// tax-invoice line made from a summary.
#include <QList>
#include <QString>

#include "collection/confirmation.h"
#include "collection/frontdesk.h"

namespace collection {

QList<receipts::ReceiptLine> confirmLinesOfReceipt(const FrontDeskState& state);
// Every line of the receipt grid in its order, blank ones too, with the figures the grid
// shows: none on a line that shows none, no rate on a line without an item. The
// e-invoice carries these.
QList<receipts::ReceiptLine> shownLinesOfReceipt(const FrontDeskState& state);

// The model text (规格型号) of an invoice line from its summary, at most 40 characters:
// the summary when it fits 40 in width (a character of two bytes in the Chinese code
// page counts 2), else a comma list of months written as runs ("202401-07"), else its
// longest beginning that fits.
QString modelText(const QString& summary);

} // namespace collection
