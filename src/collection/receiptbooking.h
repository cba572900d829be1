#pragma once
// Booking a receipt with the receivables it settles, in one transaction: the sheet
// of the receipt stock (filled while still blank, or one a printing window stored),
// its lines, the updates of the settled receivables and the rows added beside them.
// The bulk collection books through it; any screen that collects receivables on one
// receipt may.
//
// Nothing is trusted that the database can tell: the sheet is taken only while blank
// (a conditional update whose row count is checked; book and number are a unique
// key), each receivable only while still open and still of the fee item and amount
// it was listed with, and the month closing of the department is read inside the
// transaction. A refusal writes nothing and comes back as the outcome's message.
#include <QDate>
#include <QList>
#include <QString>

#include "collection/bulkmatching.h"
#include "collection/confirmation.h"
#include "common/outcome.h"

class Db;

namespace collection {

enum class SheetUse {
    Blank,   // a blank sheet chosen without printing: filled with the lines, taken only while blank
    Handed,  // the sheet an invoice window printed on: filled with the lines unless voided
    Printed, // the receipt printer stored the sheet and its lines: only the receivables are booked
};

struct ReceiptBooking {
    SheetUse use = SheetUse::Blank;
    SheetRef sheet;

    // The sheet's issue fields (Blank and Handed).
    QString office;           // 管理处
    QDate issueDate;          // 开票日期
    Buyer buyer;              // 付款人, 税号, 地址, 账号, 备注 (empty ones as Null)
    QString issuer;           // 开票人
    QString collector;        // 收款人 of the sheet
    QList<receipts::ReceiptLine> lines; // stored in order; a line without 项目 is not stored

    // The collection.
    QDate collectionDate; // 收款日期, the receivables' ZJ_SKRQ and an added row's ZJ_Bdrq
    QString paymentMethod;
    QString userName; // the signed-in user: 收款人 of the receivables (trimmed)
    QString deptNo;   // 开票部门编号 and the month closing
    ReceivableWrites receivables;
    // A receipt of fees that are no receivables (fit-out fees) books no receivable;
    // every other booking settles at least one.
    bool receivablesRequired = true;
    // Fees that carry no tax (fit-out fees): the lines' rate and tax and the sheet's
    // 税额 are left empty rather than stored as 0.
    bool untaxed = false;
};

struct BookingOutcome : ::Outcome { // the message: the refusal; empty when booked
    QList<qint64> added;            // ZJ_ID of the added rows
};

// Checks what can be checked before a document is printed, writing nothing: the
// month closing, every receivable still open and as listed, and a blank sheet still blank.
BookingOutcome checkBooking(Db& db, const ReceiptBooking& b);
// Books it in one transaction. Refusals come back as a not-ok outcome with nothing
// written; other database failures throw DbError.
BookingOutcome bookReceipt(Db& db, const ReceiptBooking& b);

// The sums of the stored lines.
Decimal bookedTotal(const ReceiptBooking& b);
Decimal bookedTax(const ReceiptBooking& b);

} // namespace collection
