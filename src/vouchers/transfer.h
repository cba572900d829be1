#pragma once
// Transfer vouchers: receivables of owner households and parking spaces collected
// before the month they were charged for move, once that month has come, from the
// prepaid account to the item's income account, one debit and one credit line per
// item and account pair.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/decimal.h"
#include "vouchers/voucherpages.h"
#include "vouchers/voucherrecords.h"

class Db;
struct Session;

namespace vouchers {

// One gathered receivable with its accounts: the item's income account (credit),
// the prepaid account of its "预收当年" nature (debit) and the nature's item name.
struct GatheredReceivable {
    qint64 id = 0;
    QString collectedMonth; // yyyyMM of the collection date
    Decimal amount;
    QString creditAccount;
    QString creditName;
    QString itemName;
    QString debitAccount;
    QString debitName;
};

// One line pair of the voucher: the sum of a group of receivables.
struct TransferGroup {
    bool previousYears = false; // collected before January of the transfer year
    QString creditAccount;
    QString creditName;
    QString itemName;
    QString debitAccount;
    QString debitName;
    Decimal amount;
    bool operator==(const TransferGroup&) const = default;
};

// The groups of the gathered receivables for a transfer in `transferDate`'s year:
// previous years first, then this year, each ordered by accounts and item name.
QList<TransferGroup> groupTransfer(const QList<GatheredReceivable>& rows, const QDate& transferDate);
// The voucher's lines: per group a debit line ("历年预收"/"今年预收" + item + "款" on the
// prepaid account) followed by its credit line (item + "收入" on the income account).
VoucherPages transferPages(const QList<TransferGroup>& groups);

// A transfer draft: what the page shows and what its save needs.
struct TransferDraft {
    QDate date;               // the transfer date (a day of the transfer month)
    QStringList prepaidItems; // fee items with a prepaid nature
    QList<TransferGroup> groups;
    VoucherPages pages;
    QList<qint64> receivables; // exactly those summed into the lines
    bool isEmpty() const { return groups.isEmpty(); }
};

// The receivables of the department's households and parking registrations charged
// for the transfer month, collected before it, of a prepaid item and on no transfer
// voucher yet, with their accounts (a receivable missing an account is left out).
QList<GatheredReceivable> gatherTransfer(Db& db, const QString& dept, const QDate& transferDate);
// The draft of the department for the month of `transferDate`. Reads only.
TransferDraft draftTransfer(Db& db, const QString& dept, const QDate& transferDate);

// Saves the draft in one transaction: numbered "C" + the transfer month, dated the
// transfer date, its lines, and its number on each of the draft's receivables. A
// receivable put on another transfer voucher since the draft refuses the save
// (DbError::refusal) and nothing is written.
SavedVoucher saveTransfer(Db& db, const TransferDraft& draft, const Session& user);

} // namespace vouchers
