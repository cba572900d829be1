#pragma once
// The cashier's receipt lines as the confirmation takes them: every line the screen
// shows (blank ones left out), the daily ones with their receivables, the hand ones
// with none. And the model text (规格型号) of a tax-invoice line made from a summary.
#include <QList>
#include <QString>

#include "collection/confirmation.h"
#include "collection/frontdesk.h"

namespace collection {

QList<receipts::ReceiptLine> confirmLinesOfReceipt(const FrontDeskState& state);

// The model text (规格型号) of an invoice line from its summary, at most 40 characters:
// the summary when it fits 40 in width (a character of two bytes in the Chinese code
// page counts 2), else a comma list of months written as runs ("202401-07"), else its
// longest beginning that fits.
QString modelText(const QString& summary);

} // namespace collection
