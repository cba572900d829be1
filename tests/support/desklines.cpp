/*
 * Sets the lookup before refreshTax, which needs it; the lambda keeps its own copy of taxes and
 * stays in state afterwards.
 */
#include "desklines.h"

#include "collection/deskreceipt.h"

namespace desklines {

QList<receipts::ReceiptLine> confirmLinesAtDesk(collection::FrontDeskState& state, const QList<collection::FeeItemTax>& taxes)
{
    state.setTaxLookup([taxes](const QString& code) { return collection::lineTaxOf(collection::findFeeItemTax(taxes, code)); });
    state.refreshTax();
    return collection::confirmLinesOfReceipt(state);
}

} // namespace desklines
