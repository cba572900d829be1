#pragma once
// The receipt lines a confirmation takes, built as the front desk builds them: each
// line's tax from the office's fee items, then the screen's own line builder.
#include <QList>

#include "collection/confirmation.h"
#include "collection/frontdesk.h"

namespace desklines {

// Looks each line's tax up again in `taxes` (as the desk does with the office's fee
// items) and returns the lines the desk would confirm.
QList<receipts::ReceiptLine> confirmLinesAtDesk(collection::FrontDeskState& state, const QList<collection::FeeItemTax>& taxes);

} // namespace desklines
