#pragma once
// Receivables corrected by hand on the two adjustment screens (a lease contract's
// rows and a parking registration's rows) and the split of one open receivable.
//
// Every writer here runs in one transaction that reads what it depends on inside it
// (the stored row, the month closing of the signed-in department) and refuses, with
// nothing changed, what it may not touch. The month closing blocks alike a save, a
// delete, a batch collection-date change, a copy and a split of a row whose month is
// closed, the closed month itself included.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

#include "common/decimal.h"
#include "common/outcome.h"

class Db;

namespace receivables {

// Whose receivables a screen corrects: a lease contract's (合同编号) or a parking
// registration's (DJ_ID).
enum class AdjustPayer { Contract, Parking };

// --- choice lists -------------------------------------------------------------

using CodeName = std::pair<QString, QString>;
// Contract screen: items of every category but "停车收费" (a blank category left
// out), by code length, then code. Parking screen: the "停车收费" items by code.
QList<CodeName> adjustmentFeeItems(Db& db, AdjustPayer payer);
// FWXZK by code.
QList<CodeName> propertyNatures(Db& db);
// 收款方式列表 names in table order.
QStringList paymentMethodNames(Db& db);
// 表具类型列表 names in table order.
QStringList meterKinds(Db& db);
// The buildings (L_ID) the operator serves (楼域范围设置).
QList<qint64> buildingRange(Db& db, const QString& userNo);

// --- payer trees --------------------------------------------------------------

enum class NodeKind { Building, Folder, Contract, Garage, Space, Registration };

struct PayerNode {
    NodeKind kind = NodeKind::Building;
    QString key;       // "L12", "L12 LX", "Z12 ZZ", "HHT-1L12"; "KG1", "KG1 WP-01", "D7"
    QString parentKey; // empty at the root
    QString text;
    QString tag;        // a contract's 座落
    QString payerKey;   // a contract's number, a registration's 登记ID; empty for other nodes
    QString payerTitle; // a contract's other party (with the expiry mark)
};

// Buildings of the office within the range, each with its lease contracts in force
// (marked " [已超期]" when their end date is `today` or earlier) and terminated.
QList<PayerNode> contractTree(Db& db, const QString& officeCode, const QList<qint64>& range, const QDate& today);
// Garages, spaces and registrations of the office; cancelled registrations only
// when asked for (their text ends "[已注销]").
QList<PayerNode> parkingTree(Db& db, const QString& officeCode, bool withCancelled);

// --- the list -----------------------------------------------------------------

struct AdjustmentRow {
    qint64 id = 0;
    QString chargeMonth; // ZJ_CNY
    QString number;      // ZJ_HM
    QVariant amount;     // Decimal, or null
    QDate collected;     // ZJ_SKRQ
    QString capitals;    // ZJ_DX
    QString method;      // 收款方式
    QString natureName;  // FWXZK.FWXZ_xz
    QString flag;        // ZJ_BZ
    QDate settled;       // ZJ_Jzrq
    QDate adjusted;      // ZJ_TZRQ
    QDate refunded;      // ZJ_TKRQ
    QDate addedLater;    // ZJ_Bdrq
    QDate issued;        // 票据.开票日期 of the row's receipt
    QDate issuedStored;  // WYZJ.开票日期
    QString receiptBook; // 票据入库单编号
    QString receiptNo;   // 发票号码
    QString meterNo;     // 表具编号
    QString meterKind;   // 表具种类
    QString remark;      // 备注
    QVariant periodId;   // 收费时段ID
    QString natureCode;  // FWXZ_DH
    QString parkingText; // "车库:G1 车位:P-01 车牌:浙A1" of the registration
    QString amountText() const;
};

// The receivables of a contract (number) or a registration (登记ID) for one fee
// item: by charge month, then the larger amount (contracts), then the later
// collection date, an uncollected row last.
QList<AdjustmentRow> listAdjustmentRows(Db& db, AdjustPayer payer, const QString& payerKey, const QString& itemCode);
std::optional<AdjustmentRow> readAdjustmentRow(Db& db, qint64 id);

// --- save ---------------------------------------------------------------------

// The edit area as typed. Dates and the amount are texts; the screen's boxes hand
// them over as shown.
struct AdjustmentInput {
    qint64 id = 0; // the row edited; 0 for a new row
    AdjustPayer payer = AdjustPayer::Contract;
    QString payerKey; // new rows: the contract number or the registration's 登记ID
    QString itemCode; // new rows: the fee item chosen for the list
    QString chargeMonth;
    QString amount;
    QString collected, settled, adjusted, refunded, addedLater, issued;
    QString receiptBook, receiptNo; // as shown; only the front desk sets them
    QString method;                 // empty: none chosen (an edit keeps the stored one)
    QString flag;                   // ZJ_BZ
    QString meterNo, meterKind;     // contract rows
    QString remark;
};

// The boxes a refusal sends the focus to.
enum class AdjustField { None, ChargeMonth, Amount, Collected, Settled, Adjusted, Refunded, AddedLater, Issued, ReceiptBook, Item, Payer };

struct AdjustmentOutcome : ::Outcome {
    // How the refusal is shown: a plain box, the information icon or the stop icon.
    enum class Tone { Plain, Information, Stop };
    QString title;                         // the refusal's title; empty for the program's name
    Tone tone = Tone::Plain;
    AdjustField field = AdjustField::None; // where the focus goes
    bool closing = false;                  // refused by the month closing (the edit area leaves the new-row state)
    bool saveClosed = false;               // refused because the month is closed for saving (deleting is off too)
    qint64 id = 0;                         // the row saved
    bool inserted = false;
    int changed = 0;
    int skipped = 0;
    QList<qint64> newIds;
};

// The checks that need no database, in the order the user meets them; an empty
// message when the input may be stored.
AdjustmentOutcome checkAdjustment(const AdjustmentInput& in);

// Stores a new row (numbered ZJ_HM from its ZJ_ID in the same transaction) or the
// changes to a stored one. ZJ_DX is made from the amount; FWXZ_DH stays as stored;
// the receipt fields cannot be typed, so a row on a receipt is not stored; the amount
// of a collected or booked row cannot change; a new row needs its payer and fee item.
AdjustmentOutcome saveAdjustment(Db& db, const AdjustmentInput& in, const QString& deptNo, const QString& userNo, const QString& userName);

// Deletes one row: refused when collected, on a receipt, on a notice or owner bill,
// settled, adjusted, booked, apportioned or in a closed month. Frees a meter
// reading made into it in the same transaction.
AdjustmentOutcome deleteAdjustment(Db& db, AdjustPayer payer, qint64 id, const QString& deptNo);
// What refuses a delete before it is asked for: a parking row on a receipt, then the
// month closing. ok when the question may be put.
AdjustmentOutcome deleteRefusedBeforeAsking(Db& db, AdjustPayer payer, qint64 id, const QString& deptNo);

// Sets (a valid date) or clears (an invalid one) the collection date of the rows, in
// one transaction. A date moves ZJ_SKRQ alone; clearing also clears the collector and
// the payment method. Rows on a receipt (number or book) are skipped.
AdjustmentOutcome setCollectionDates(Db& db, const QList<qint64>& ids, const QDate& date, const QString& deptNo);

// Inserts a copy of each row with the amount typed ("复制", no collection, receipt,
// number or capitals; added afterwards today when its month is before this one).
AdjustmentOutcome copyReceivables(Db& db, const QList<qint64>& ids, const QString& amountText, const QString& deptNo, const QString& userNo,
                                  const QDate& today);

// The amount of a part as typed; nullopt when it is no number. splitReceivable refuses
// a part with more than two decimals.
std::optional<Decimal> splitPartAmount(const QString& text);

// Splits the open row `sourceId` that showed `shownAmount` into parts (the first is
// what stays on the source row): each part a positive amount, their sum the source's
// amount. The source keeps its key and becomes "被拆分"; each further part is a new
// open row "拆分" with the source's payer keys, item, months, origin and property
// nature. Refused when the source is no longer open or no longer shows that amount.
AdjustmentOutcome splitReceivable(Db& db, qint64 sourceId, const Decimal& shownAmount, const QStringList& parts, const QString& deptNo,
                                  const QString& userNo);

} // namespace receivables
