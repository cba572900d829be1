#pragma once
// Open receivables of a payer: the one read behind the front desk, the notices, bulk
// collection and the receipt query. A payer is a lease contract, several contracts
// gathered for one receipt, an owner household (one or several), or a parking payer
// (rented registrations or owned spaces).
//
// Which rows are open for each payer kind is the receivables area's to say
// (receivables/receivablestate.h, the OpenFor… states); the household kind keeps its own
// rule there: the adjustment date is not tested. Two statements per load (the fee
// items, then the rows), however many payers and rows.
#include <QList>
#include <QString>
#include <QStringList>

#include "common/decimal.h"

class Db;

namespace collection {

enum class PayerKind {
    Contract,            // one contract: rows of its fee periods
    ContractMerge,       // several contracts on one receipt: also rows made without a fee period
    Household,           // one or several owner households
    ParkingRegistration, // one or several rented parking registrations (DJ_ID)
    ParkingOwned,        // one or several owned parking spaces (CW_ID)
};

enum class ReceivableOrder { ByItem, ByMonth };

struct OpenReceivable {
    qint64 id = 0;    // ZJ_ID
    QString itemCode; // ZJ_LX
    QString itemName; // SetupSFXM.XM as stored
    QString month;    // ZJ_CNY, "YYYYMM"
    Decimal amount;   // ZJ_JE
    bool hasAmount = false;
    QString account;  // SetupSFXM.对应科目
    QString note;     // the grid's 备注 column for this payer kind
    QString payerKey; // 合同编号, ZH_ID, DJ_ID or CW_ID the row is billed to
};

// SQL condition on WYZJ (alias w, or the one given) that makes a row open for this
// kind; no parameters (receivables::condition of the kind's OpenFor… state).
QString openCondition(PayerKind kind, const QString& alias = QStringLiteral("w"));

// The open receivables of the payers (keys: contract numbers, household keys,
// registration or owned-space ids; repeats and blanks are dropped), in the order asked
// for. Contracts order by fee item code, the other kinds by item name; the merged
// contract list always by item name then month. Throws DbError.
QList<OpenReceivable> openReceivables(Db& db, PayerKind kind, const QStringList& keys, ReceivableOrder order = ReceivableOrder::ByItem);

// Texts of the open-receivables grid for one row of this kind.
QString itemText(PayerKind kind, const OpenReceivable& r);   // column 2
QString amountText(PayerKind kind, const OpenReceivable& r); // column 4

// Rows to shade: contracts and parking shade rows due by currentMonth ("YYYYMM");
// merged contracts and households shade alternate fee-item groups, the first one shaded
// unless its item has no name.
QList<bool> shadedRows(PayerKind kind, const QList<OpenReceivable>& rows, const QString& currentMonth);
// Whether a shaded row is coloured from its tick cell on (the banded item groups of
// merged contracts and households) or from its item on (the due rows of contracts and
// parking).
bool shadedFromTickCell(PayerKind kind);

} // namespace collection
