#pragma once
// Renewing a running lease contract: the amounts of its fee periods, the check of
// each period against its receivables within the office's settlement tolerance,
// and the renewal itself, which in one transaction creates the new contract,
// closes the old one and moves its current units and meter settings over.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "common/decimal.h"
#include "common/outcome.h"
#include "contracts/feeperiods.h"
#include "ending/settlementrules.h"

class Db;

namespace ending::renewal {

// Calendar days and months between two dates: the settlement's counts.
using ending::settlement::dayCount;
using ending::settlement::monthCount;
// Days of a term, both ends counted.
int leaseDays(const QDate& start, const QDate& end);

// The rent-free units a fee period keeps as text (减免天数): the number the text
// begins with, 0 for an empty text or one without a number.
Decimal reliefOf(const QString& text);

// The amount a period should produce over its whole term, as the renewal screen
// lists it: with a fixed amount, per day (days + 1) or per month (months + 1,
// the days ignored), less the rent-free units, times the fixed amount; without
// one, (days + 1 − rent-free units) × unit price × area.
Decimal periodAmount(bool byDay, const Decimal& unitPrice, const Decimal& relief, const Decimal& fixedAmount, const QDate& start,
                     const QDate& end, const Decimal& area);
Decimal periodAmount(const contracts::FeePeriod& p, const Decimal& area);

// Billing units of a period as the check counts them: days + 1 per day; else
// months + 1 when billed on the first of the month, otherwise the months alone;
// less the rent-free units (not floored at zero).
Decimal billingUnits(const contracts::FeePeriod& p);
// The check's amount due: units × unit price × area by area, else units × fixed amount;
// to the cent.
Decimal amountDue(const contracts::FeePeriod& p, const Decimal& area);

// The check's mark of a difference (due − collected) against the office's
// tolerance: "√" within it, "补收" above it, "退款" below it; empty for a zero
// difference under a negative tolerance.
QString checkMark(const Decimal& difference, const Decimal& tolerance);

// ---------------------------------------------------------------- reading

// The code of the contract type named "租赁合同"; empty when there is none.
QString leaseTypeCode(Db& db);
// The office's settlement tolerance (结帐差额基数); 0 when it has none.
Decimal officeTolerance(Db& db, const QString& officeCode);

struct TreeContract {
    QString number;
    QString tenant;
};
// The office's contracts neither terminated nor settled that have a unit link (of
// any validity) in one of the buildings; each once, by number.
QList<TreeContract> renewableContracts(Db& db, const QString& officeCode, const QList<qint64>& buildings);

struct ContractHead {
    qint64 id = 0;
    QString number;
    QString tenant;
    QDate start, end;
    std::optional<Decimal> area;
    QString location;
};
std::optional<ContractHead> loadContract(Db& db, const QString& number);

// The fee periods the renewal lists: those with a fixed amount, or priced per day
// and per area; by fee item code, then start. The list shows each one's method and
// rate as the settlement's list does (ending::settlement::listedMethodText, listedRateText).
QList<contracts::FeePeriod> feePeriods(Db& db, const QString& contractNumber);

// What a fee period's receivables came to: every row's amount, and the amount of
// those collected. The early settlement sums them the same way.
struct PeriodSums {
    Decimal billed;
    Decimal collected;
};
PeriodSums periodSums(Db& db, qint64 periodId);

// One line of the check.
struct CheckRow {
    qint64 periodId = 0;
    QString item; // code, a blank, name
    QString span; // start " 至 " end
    Decimal due, billed, collected, difference;
    QString mark;
};
CheckRow checkRow(const contracts::FeePeriod& p, const PeriodSums& sums, const Decimal& area, const Decimal& tolerance);
// The check of one fee period by its id; none when the period is gone.
std::optional<CheckRow> checkPeriod(Db& db, qint64 periodId, const Decimal& area, const Decimal& tolerance);

// ---------------------------------------------------------------- the renewal

// What the clerk typed for the new contract.
struct RenewalTexts {
    QString number;
    QString start;
    QString end;
    QString amount;
    QString renewalDate;
    QString ownSigner;
    QString tenantSigner;
};

struct RenewalInput {
    QString oldNumber;
    QString newNumber;
    QDate start, end;
    Decimal amount;
    QDate renewalDate; // invalid: none
    QString ownSigner, tenantSigner;
    QDate actualEnd;   // D: the day the old contract, its links and meter settings end
    QString leaseType; // type of the new contract
};

// Which box a refusal sends the user back to.
enum class RenewalBox { None, Number, Start, End, Amount, RenewalDate };

struct RenewalOutcome : ::Outcome {
    RenewalBox focus = RenewalBox::None;
    qint64 newId = 0;
};

// The button's checks before anything is written: the data check has run and
// every line is "√", then the typed texts. On success *input holds the new
// contract's data (old number, end date and type left to the caller).
RenewalOutcome checkTexts(bool dataChecked, bool allSettled, const RenewalTexts& texts, RenewalInput* input);

// The renewal in one transaction: the number must be free (also under the unique
// key), the old contract still neither terminated nor settled and linked to at
// least one current unit; otherwise nothing is written and the outcome says why.
RenewalOutcome renew(Db& db, const RenewalInput& input);

} // namespace ending::renewal
