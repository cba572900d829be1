#pragma once
// The receipt the cashier's screen hands over for storing: the chosen sheet, the
// dates, people and payment method, the payer texts and link, the lines with their
// tax and the ticked receivables. Built from the screen's state and boxes by the
// screen, checked and stored here without a window.
#include <QDate>
#include <QList>
#include <QString>

#include "collection/frontdesk.h"

class Db;

namespace collection {

// The payer a sheet is linked to: at most one of the four keys.
struct SheetLink {
    QString contractNo;        // 合同编号
    qint64 householdId = 0;    // ZH_ID
    qint64 parkingRegId = 0;   // DJ_ID
    qint64 parkingSpaceId = 0; // CW_ID
    bool isEmpty() const { return contractNo.isEmpty() && !householdId && !parkingRegId && !parkingSpaceId; }
};

// The payer fields the screen shows for the payer type.
struct PayerFields {
    PayerType type = PayerType::Merchant;
    QString contractNo;   // Text2(10)
    QString householdKey; // tag of Text2(0)
    QString parkingKey;   // tag of Text2(5)
    QString parkingKind;  // tag of Text2(9): "登记" or "产权"
};
// The link of the payer shown; empty when no payer of the type is chosen.
SheetLink sheetLinkOf(const PayerFields& p);
// Why an other-items receipt cannot be issued for the payer shown ("请选择合同", ...);
// empty when a payer is chosen.
QString missingPayer(const PayerFields& p);

struct DeskReceipt {
    QString book;         // 入库单编号
    QString number;       // 票据编号
    qint64 sheetId = 0;   // 票据.ID
    QString department;   // 开票部门编号
    QDate issueDate;      // 开票日期
    QDate collectionDate; // 收款日期; the month-closing test uses it also for a pre-issued receipt
    bool preIssued = false;
    bool unprinted = false;                         // 无需打印票据
    QString payer, taxNo, address, account, remark; // Text5(0)..(4)
    QString issuer, collector, method;
    SheetLink link;
    QList<ReceiptLine> lines;  // blank lines left out
    ReceiptTotals totals;      // of exactly these lines
    QList<qint64> receivables; // the ticked rows' ZJ_ID, grid order
};

// The lines a receipt stores: every line but the blank ones, with the totals of
// exactly those lines.
void setReceiptLines(DeskReceipt& r, const QList<ReceiptLine>& lines);

// True when the department closed its books on or after the collection date.
bool monthClosedOn(Db& db, const QString& department, const QDate& collectionDate);

// Stores an other-items receipt without printing, in one transaction: refused when
// the department's month is closed on the collection date, when a line cannot be
// stored, or when the sheet was meanwhile used or voided (then nothing is written).
// Every line is stored with 非日常 = 1; no receivable is touched. Returns the refusal
// to show, empty when stored. Throws DbError.
QString storeOtherItemsReceipt(Db& db, const DeskReceipt& r);

} // namespace collection
