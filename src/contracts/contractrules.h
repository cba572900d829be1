#pragma once
// Rules of the lease contract that need no database: the contract's stage and the
// commands it allows, the checks of the record's boxes, the leased-units text, the
// lease-cost summary, the payment-mode checks and end-date suggestion, and the
// base-rent tier checks.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "common/decimal.h"
#include "common/outcome.h"

namespace contracts {

// The state words the contract screen writes.
namespace state {
inline QString drafting()
{
    return QStringLiteral("签约中");
}
inline QString inApproval()
{
    return QStringLiteral("审批中");
}
inline QString approved()
{
    return QStringLiteral("审批通过");
}
inline QString signedNotInForce()
{
    return QStringLiteral("签约完成");
}
inline QString inForce()
{
    return QStringLiteral("履行中");
}
inline QString ended()
{
    return QStringLiteral("已中止");
}
} // namespace state

// One row of 合同信息 as the screen shows and the life-cycle steps read it.
struct ContractHeader {
    qint64 id = 0;
    QString number;
    qint64 serial = 0; // 0: a typed number
    QString office;
    QString name;
    QString typeCode;
    QString tenantNo;
    QString tenantName;
    QString location;
    std::optional<Decimal> area;
    std::optional<Decimal> amount;
    QDate start, end;
    QString terms;
    QString tenantSigner, ownSigner;
    QString state;
    QDate submitted;
    QDateTime routeEnd;
    std::optional<int> routePassed;
    QDate signedOn, effectiveOn, terminatedOn;
    QString reason;
    QString archiveNo;
    QDate voidedOn;
    QDate settledOn;
};

enum class Stage { Closed, NotSubmitted, InApproval, Approved, Rejected };
Stage stageOf(const ContractHeader& c);
// Approved and not closed: the contract may be signed, put in force or terminated.
bool isApprovedOpen(const ContractHeader& c);
// Signed (and not yet in force): "合同生效" is the next step.
bool canSign(const ContractHeader& c);
bool canPutInForce(const ContractHeader& c);
bool canTerminate(const ContractHeader& c);
// Saved fields, units and attachments may change only before submission.
bool isEditable(const ContractHeader& c);

// What the screen opens for a loaded contract.
struct Commands {
    bool save = false;          // Command2 确定
    bool submitOrRoute = false; // Command9
    QString submitCaption = QStringLiteral("提交");
    bool submits = true; // Command9 submits the contract; otherwise it shows the route
    bool remove = false; // Command3 删除
    bool voidIt = false; // Command10 作废
    bool sign = false;   // Command18
    QString signCaption = QStringLiteral("合同签订");
    bool signs = true; // Command18 records the signing; otherwise it puts the contract in force
    bool terminate = false;    // Command19
    bool attachments = false;  // Command11, Command8
    bool chooseTenant = false; // Command16
    bool unitPicking = false;  // Command21, Command23 shown
    // Which of the three date pickers of the status frame shows: 11, 14, 12 or 0 for none.
    int datePicker = 0;
};
Commands commandsFor(const ContractHeader& c);
// "(已到期)" after "履行中" once the lease end is today or earlier.
QString stateCaption(const ContractHeader& c, const QDate& today);

// Days of a lease, both ends counted.
int leaseDays(const QDate& start, const QDate& end);
QString leaseDaysCaption(const QDate& start, const QDate& end);

// One row of the leased-units grid.
struct UnitRow {
    qint64 linkId = 0; // 0: picked since the last save
    qint64 unitId = 0;
    QString location;
    QString number;
    QString area;       // as the contract screen shows it ("0.00")
    QString storedArea; // as stored, no places added or cut ("85.125", "120")
    QString businessType;
    QString state;
};
// "[A栋1层]101，102，[B栋]201" and the total area of the rows.
struct LeasedUnitsText {
    QString text;
    Decimal area;
};
LeasedUnitsText leasedUnitsText(const QList<UnitRow>& rows);

// The summary the fee standard screen shows over a contract.
QString leaseSummary(const QString& number, const QString& name, const QString& tenant, const QDate& start, const QDate& end,
                     const QString& area, const QString& amount);

// The record's boxes as typed, checked before anything is stored.
struct ContractForm {
    bool isNew = false;
    bool automaticNumber = false;
    QString name, number, tenantName, tenantNo, location, area, amount, start, end, terms, tenantSigner, ownSigner;
    QString office;
    int unitRows = 0;
    // The status frame's boxes, read by signing, entry into force and termination.
    QString signedOn, effectiveOn, terminatedOn, reason, archiveNo;
};
// A stored contract as its page shows it (amounts with two decimals, dates as typed).
ContractForm formOf(const ContractHeader& c);
// The message: empty with ok == false: stop without a message.
struct FormCheck : ::Outcome {
    QString focus; // object name of the box to put the focus in
    ContractHeader header;
};
// Placeholders the number box shows in new mode.
QString automaticNumberPlaceholder();
QString typedNumberPlaceholder();
FormCheck checkForm(const ContractForm& f);

// Why the header's lease area or contract amount cannot be stored: negative, more
// decimals than kept (the area six, the amount two) or beyond its column. Empty when
// both can; `focus` gets the box's object name. The form check and the save both ask.
QString headerNumbersRefusal(const ContractHeader& h, QString* focus = nullptr);

// Payment modes.
struct PaymentForm {
    QString feeCode; // code of the chosen fee item; empty: none chosen
    QString start, end, months, remark;
    bool includeMonth = false;
};
struct PaymentCheck : ::Outcome {
    QString feeCode;
    QDate start, end;
    int months = 0;
};
PaymentCheck checkPaymentMode(const PaymentForm& f);
// The end date the panel suggests when the months per payment change: the start of
// the last payment period that begins on or before the lease end. Empty when nothing
// is computed (months text 0, above 12 or not a number, or no usable dates).
std::optional<QDate> suggestPaymentEnd(const QDate& start, const QDate& leaseEnd, const QString& monthsText);

// Base-rent tiers, as the list shows them (dates and amounts as texts).
struct TierRow {
    qint64 id = 0; // 0: being added
    QString tier;
    QString start, end, monthly, daily, remark;
};
// The tier field a refusal concerns; the list places it in its columns.
enum class TierField { None, Start, End, Monthly, Daily };
struct TierCheck : ::Outcome {
    TierField field = TierField::None; // the cell to open
    // A date out of order (the end before the start, the start before the last tier's
    // end): the calendar opens on the cell.
    bool opensCalendar = false;
};
// Checks row r (0-based among the tiers) against itself and both neighbours.
TierCheck checkTier(const QList<TierRow>& rows, int r);
// "01", "02", ... for the n-th tier.
QString tierNumber(int n);
// The text an amount cell shows ("0.00"), or the text unchanged when it is no number.
QString amountCellText(const QString& typed);

} // namespace contracts
