#pragma once
// The print windows of a payment claim as the claim writers before the voucher area
// reach them (the fit-out refund, the contract settlement): the accounting voucher
// window "frm财务凭证打印" (tag "报销单") and the one-matter-one-report sheet
// "frm一事一报凭证打印", each given the claim's 报销单ID. The voucher area installs the
// opener; until then it answers that the window is not available.
#include <QString>
#include <functional>

namespace collection::claims {

// Opens the window of that form name for the claim, modally; false when there is none.
using ClaimPrintOpener = std::function<bool(const QString& formName, qint64 claimId)>;
ClaimPrintOpener& claimPrintOpener();
// What the user is told while no window answers.
QString claimPrintMissing(const QString& formName);

} // namespace collection::claims
