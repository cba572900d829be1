// Every state transition of a receivable row, run on a row made for it: the rows it
// changed, the states the state header then reads (its SQL and its predicate alike) and
// the columns that tell the roads apart.
#include <QtTest/QtTest>

#include <QSqlQuery>

#include <algorithm>
#include <functional>

#include "common/db.h"
#include "receivables/receivablestate.h"
#include "receivables/transitions.h"
#include "support/testdb.h"

using namespace receivables;

namespace {

// transitionTable() walks this table to read a row's states after its transition, in SQL and by
// predicate. A State missing here is not looked for, and a case that expects its name would fail.
const struct {
    State state;
    const char* name;
} kTransitionStates[] = {
    {State::Open, "open"},
    {State::OpenEvenIfAdjusted, "openEvenIfAdjusted"},
    {State::OpenForContract, "contract"},
    {State::OpenForMergedContracts, "merged"},
    {State::OpenForHousehold, "household"},
    {State::OpenForParking, "parking"},
    {State::Owed, "owed"},
    {State::Standing, "standing"},
    {State::CollectedUnrefunded, "collectedUnrefunded"},
    {State::Refundable, "refundable"},
    {State::Processed, "processed"},
    {State::Noticed, "noticed"},
    {State::Editable, "editable"},
    {State::Untouched, "untouched"},
};

// What a case's starting row is in when it adds no columns: item, month, amount and fee period are
// set and nothing else. It is also the expected result wherever a reopening or unlinking takes a
// row all the way back.
const QStringList kFresh = {"open", "openEvenIfAdjusted", "contract", "merged",   "household", "parking",
                            "owed", "standing",           "editable", "untouched"};
// A refund leaves just "standing" and "processed" of these, and a settlement refund "processed"
// alone.
const QStringList kCollected = {"standing", "collectedUnrefunded", "refundable", "processed"};
// A receipt without a collection date: the row is still owed but in none of the open states.
const QStringList kReceiptedUncollected = {"owed", "standing", "processed"};
// The fresh states without "editable" and "untouched", plus "noticed". A row on an owner bill gets
// the same list less "merged", because such a row also has a household.
const QStringList kNoticed = {"open", "openEvenIfAdjusted", "contract", "merged", "household", "parking", "owed", "standing", "noticed"};

// Works on its own copy of the list, so the shared constants keep their names for later cases. A
// name that isn't there is ignored.
QStringList without(QStringList states, const QStringList& gone)
{
    for (const QString& g : gone) states.removeAll(g);
    return states;
}

// Midnight of a day in March 2024. The cases use different days for different dates, so a date
// written to the wrong column shows up in the comparison.
QVariant march(int d)
{
    return dateTimeParam(QDateTime(QDate(2024, 3, d), QTime(0, 0)));
}

using Columns = QVariantMap;
// Collector 甲 and method 现金 differ from what kDesk brings, so a case that must leave a collected
// row alone can check that 甲 is still there.
const Columns kCollectedRow{{"ZJ_SKRQ", march(5)}, {"收款方式", "现金"}, {"收款人", "甲"}};
// Fills the columns by which the reopening functions differ: receipt, order number and net income
// besides the payment itself. Which of them survive tells one function from another.
Columns collectedOnReceipt()
{
    // A copy, so the extra columns don't leak into kCollectedRow, which many cases start from.
    Columns c = kCollectedRow;
    c.insert({{"发票号码", "0000012"}, {"票据入库单编号", "RK0001"}, {"交易订单号", "T-9"}, {"收入", "95.00"}});
    return c;
}
// Booked under 记-11, while the case tries to link 记-12; had the row been overwritten, the number
// would tell.
Columns bookedRow()
{
    Columns c = kCollectedRow;
    c.insert("凭证号码", "记-11");
    return c;
}
// Issued ahead: receipt number and book without a collection date, the start for cases that
// collect a receipt's rows or must leave a receipted row alone.
const Columns kOnReceipt{{"发票号码", "0000012"}, {"票据入库单编号", "RK0001"}};
// Takes the receipt off a copy of the columns. Applied to collectedOnReceipt() it leaves order T-9
// and net income 95.00 on an unreceipted row, which reopenUnreceiptedByHand() accepts and whose
// order and income it must keep.
Columns withoutReceipt(Columns c)
{
    c.remove("发票号码");
    c.remove("票据入库单编号");
    return c;
}
// A collected row refunded on 12 March. The refund voucher is recorded on rows like this one; a
// row that is collected but not refunded is left.
Columns refundedRow()
{
    Columns c = kCollectedRow;
    c.insert("ZJ_TKRQ", march(12));
    return c;
}

// The payment most collecting cases bring: 8 March, 转账, 乙. None of the three occurs in
// kCollectedRow, so old and new values can't be confused.
const Collection kDesk{march(8), QStringLiteral("转账"), QStringLiteral("乙")};
// The number comes first here and the book second, while collectBookedOn() and the reopening calls
// below get the book first. The values equal those in kOnReceipt and collectedOnReceipt(), so the
// calls find these rows.
const ReceiptKey kReceipt{QStringLiteral("0000012"), QStringLiteral("RK0001")};

// Columns that transitionTable() compares through toDate(), since the text form of a stored date
// need not match that of the bound value. A date column missing here would be compared as text.
const QStringList kDateColumns = {"ZJ_SKRQ", "ZJ_TKRQ", "ZJ_TZRQ", "ZJ_Jzrq", "开票日期", "ZJ_Bdrq", "updatedate"};
// Columns compared as Decimal, so that 95 in a case equals a stored 95.00. A new amount column
// used in a case's "after" belongs in this list.
const QStringList kAmountColumns = {"ZJ_JE", "收入", "分摊金额", "附加费"};

// A hand save of a row: amount 120.00, collected on 6 March by 丁, added later on 4 March.
HandEdit handEdit()
{
    // An invalid variant, standing for the fields this save leaves without a value.
    const QVariant none;
    // The values fill HandEdit by position. A field added or moved there shifts the ones behind
    // it, and neighbours of the same type would still compile.
    return {QStringLiteral("202403"), QStringLiteral("120.00"), QStringLiteral("壹佰贰拾元整"), march(6), none, none, none, march(4), none,
            QStringLiteral("手工"), none, none, none, QStringLiteral("007"), march(6), none, QStringLiteral("丁")};
}

// One transition and its expected outcome. The columns in "start" are added to the default row,
// "run" carries out the transition, and "changed", "states" and "after" are then compared in that
// order.
struct Case {
    const char* name;
    Columns start;
    // Returns the number of rows changed. It gets the row's ID, but transitions that work on a
    // whole receipt, notice, voucher, fee period or owner take no ID and leave that argument
    // unnamed.
    std::function<int(Db&, qint64)> run;
    int changed;
    QStringList states; // none: the row is gone
    Columns after; // columns read back (as text; an invalid value: null)
};

// Builds the whole list anew on each call. transitionTable_data() hands over just an index, so two
// calls must give the same cases in the same order.
QList<Case> cases()
{
    // An invalid variant; in "after" it means that the column must be NULL.
    const QVariant null;
    // Many transitions come as a pair. In one case the row meets the condition, one row changes
    // and the new values are there; in the other it doesn't, 0 rows change, and the old states and
    // values must still stand. A transition refuses by matching no row, so a caller learns of it
    // from the count alone. The blank-receipt cases matter for the functions by hand: texts of
    // spaces count as no receipt, so such a row is still collected.
    return {
        {"collect an open row", {}, [=](Db& db, qint64 id) { return collectOpen(db, kDesk).apply(id); }, 1, kCollected,
         {{"收款方式", "转账"}, {"收款人", "乙"}}},
        {"collect: a collected row is left", kCollectedRow, [=](Db& db, qint64 id) { return collectOpen(db, kDesk).apply(id); }, 0,
         kCollected, {{"收款人", "甲"}}},
        {"collect on a receipt", {},
         [=](Db& db, qint64 id) { return collectOpenOnReceipt(db, kDesk, kReceipt, march(9)).apply(id); }, 1, kCollected,
         {{"发票号码", "0000012"}, {"票据入库单编号", "RK0001"}, {"ZJ_JE", "100"}}},
        {"collect on a receipt with amounts", {},
         [=](Db& db, qint64 id) {
             // The first amount goes to ZJ_JE and the second to 收入: the row starts at 100.00 and
             // ends at 80 with a net income of 76.
             return collectOpenOnReceiptWithAmounts(db, kDesk, kReceipt, march(9)).apply(id, {QStringLiteral("80.00"), QStringLiteral("76.00")});
         },
         1, kCollected, {{"ZJ_JE", "80"}, {"收入", "76"}}},
        {"confirm at the desk with an order number", {},
         [=](Db& db, qint64 id) {
             // Payment, receipt, order number and day are all given, so one call both collects the
             // row and puts it on the receipt.
             DeskConfirmation c{kDesk, kReceipt, QStringLiteral("WX-1"), march(9)};
             return confirmOpenEvenIfAdjustedAtDesk(db, c).apply(id, {QStringLiteral("90.00")});
         },
         1, kCollected, {{"交易订单号", "WX-1"}, {"收入", "90"}, {"发票号码", "0000012"}}},
        {"confirm a receipt issued ahead: on the receipt, not collected", {},
         [=](Db& db, qint64 id) {
             // Without a payment the confirmation just puts the row on the receipt: ZJ_SKRQ stays
             // NULL and the row stays owed. The empty order number must be stored as NULL, not as
             // an empty text.
             DeskConfirmation c{std::nullopt, kReceipt, QString(), march(9)};
             return confirmOpenEvenIfAdjustedAtDesk(db, c).apply(id, {QStringLiteral("90.00")});
         },
         1, kReceiptedUncollected, {{"ZJ_SKRQ", null}, {"交易订单号", null}}},
        {"collect by hand, collector and method kept", {{"收款方式", "现金"}},
         [](Db& db, qint64 id) { return collectUnreceiptedByHand(db, id, march(7), march(7)); }, 1, kCollected,
         {{"收款方式", "现金"}, {"收款人", null}}},
        {"collect by hand: a receipted row is left", kOnReceipt,
         [](Db& db, qint64 id) { return collectUnreceiptedByHand(db, id, march(7), march(7)); }, 0, kReceiptedUncollected,
         {{"ZJ_SKRQ", null}}},
        {"collect by hand: blanks name no receipt", {{"票据入库单编号", "  "}, {"发票号码", " "}},
         [](Db& db, qint64 id) { return collectUnreceiptedByHand(db, id, march(7), march(7)); }, 1, kCollected,
         {{"ZJ_SKRQ", march(7)}}},
        {"reopen by hand keeps the order and net income", withoutReceipt(collectedOnReceipt()),
         [](Db& db, qint64 id) { return reopenUnreceiptedByHand(db, id, march(7)); }, 1, kFresh,
         {{"收款人", null}, {"收款方式", null}, {"交易订单号", "T-9"}, {"收入", "95"}}},
        {"reopen by hand: a receipted row is left", collectedOnReceipt(),
         [](Db& db, qint64 id) { return reopenUnreceiptedByHand(db, id, march(7)); }, 0, kCollected,
         {{"收款人", "甲"}, {"发票号码", "0000012"}}},
        {"put a collected row on a receipt", kCollectedRow,
         [](Db& db, qint64 id) { return putOnReceipt(db, kReceipt, march(9)).apply(id); }, 1, kCollected, {{"发票号码", "0000012"}}},
        {"put on a receipt: an uncollected row is left", {},
         [](Db& db, qint64 id) { return putOnReceipt(db, kReceipt, march(9)).apply(id); }, 0, kFresh, {{"发票号码", null}}},
        {"put on an issued receipt", {}, [](Db& db, qint64 id) { return putUncollectedOnIssuedReceipt(db, id, kReceipt, march(3)); }, 1,
         kReceiptedUncollected, {{"开票日期", march(3)}}},
        {"put on an issued receipt: a collected row is left", kCollectedRow,
         [](Db& db, qint64 id) { return putUncollectedOnIssuedReceipt(db, id, kReceipt, march(3)); }, 0, kCollected,
         {{"开票日期", null}, {"发票号码", null}}},
        {"collect the rows of a receipt", kOnReceipt,
         [](Db& db, qint64) { return collectBookedOn(db, QStringLiteral("RK0001"), QStringLiteral("0000012"), kDesk); }, 1, kCollected,
         {{"收款人", "乙"}}},
        {"collect the rows of a receipt: the collected are left", collectedOnReceipt(),
         [](Db& db, qint64) { return collectBookedOn(db, QStringLiteral("RK0001"), QStringLiteral("0000012"), kDesk); }, 0, kCollected,
         {{"收款人", "甲"}}},
        {"change the method on a receipt", collectedOnReceipt(),
         [](Db& db, qint64) { return changeMethodBookedOn(db, QStringLiteral("RK0001"), QStringLiteral("0000012"), QStringLiteral("刷卡")); },
         1, kCollected, {{"收款方式", "刷卡"}}},
        {"reopen a receipt's rows: all cleared", collectedOnReceipt(),
         [](Db& db, qint64) { return reopenBookedOn(db, QStringLiteral("RK0001"), QStringLiteral("0000012")); }, 1, kFresh,
         {{"收款方式", null}, {"交易订单号", null}, {"收入", null}}},
        {"reopen a receipt's rows keeping the order", collectedOnReceipt(),
         [](Db& db, qint64) { return reopenBookedOnKeepingOrder(db, QStringLiteral("RK0001"), QStringLiteral("0000012")); }, 1, kFresh,
         {{"收款方式", null}, {"交易订单号", "T-9"}, {"收入", "95"}}},
        {"reopen a receipt's rows keeping the payment", collectedOnReceipt(),
         [](Db& db, qint64) { return reopenBookedOnKeepingPayment(db, QStringLiteral("RK0001"), QStringLiteral("0000012")); }, 1, kFresh,
         {{"收款方式", "现金"}, {"收款人", "甲"}, {"交易订单号", "T-9"}}},
        {"reopen: an empty receipt names no rows", kCollectedRow,
         [](Db& db, qint64) { return reopenBookedOn(db, QString(), QString()); }, 0, kCollected, {}},
        {"refund a collected row", kCollectedRow, [](Db& db, qint64 id) { return refund(db, march(12), QStringLiteral("退押金")).apply(id); }, 1,
         {"standing", "processed"}, {{"退款说明", "退押金"}}},
        {"refund: an uncollected row is left", {}, [](Db& db, qint64 id) { return refund(db, march(12), QStringLiteral("退押金")).apply(id); },
         0, kFresh, {{"ZJ_TKRQ", null}}},
        {"record a refund's voucher", refundedRow(),
         [](Db& db, qint64 id) { return recordRefundVoucherOfRefunded(db, QStringLiteral("记-3")).apply(id); }, 1, {"standing", "processed"},
         {{"退款凭证编号", "记-3"}}},
        {"record a refund's voucher: an unrefunded row is left", kCollectedRow,
         [](Db& db, qint64 id) { return recordRefundVoucherOfRefunded(db, QStringLiteral("记-3")).apply(id); }, 0, kCollected,
         {{"退款凭证编号", null}}},
        {"collect at settlement, the receipt kept where none is given", kOnReceipt,
         [](Db& db, qint64 id) { return collectAtSettlement(db, id, kDesk, ReceiptKey{QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::QString))}, QStringLiteral("结账补收")); },
         1, kCollected, {{"发票号码", "0000012"}, {"ZJ_BZ", "结账补收"}}},
        {"collect at settlement: a collected row is left", kCollectedRow,
         [](Db& db, qint64 id) { return collectAtSettlement(db, id, kDesk, kReceipt, QStringLiteral("结账补收")); }, 0, kCollected,
         {{"ZJ_BZ", null}}},
        {"refund at settlement", kCollectedRow,
         [](Db& db, qint64 id) { return refundAtSettlement(db, id, march(20), march(15), QStringLiteral("结账退款")); }, 1, {"processed"},
         {{"ZJ_TZRQ", march(20)}, {"ZJ_Jzrq", march(15)}}},
        {"refund at settlement: an uncollected row is left", {},
         [](Db& db, qint64 id) { return refundAtSettlement(db, id, march(20), march(15), QStringLiteral("结账退款")); }, 0, kFresh, {}},
        {"link to a notice", {},
         [](Db& db, qint64 id) { return linkOpenToNotice(db, 41, QStringLiteral("w.ZJ_ID = ?"), {id}); }, 1, kNoticed,
         {{"收费通知ID", "41"}}},
        {"link to a notice: a row on another is left", {{"收费通知ID", 40}},
         [](Db& db, qint64 id) { return linkOpenToNotice(db, 41, QStringLiteral("w.ZJ_ID = ?"), {id}); }, 0, kNoticed,
         {{"收费通知ID", "40"}}},
        {"link open to a notice: a row on a receipt is left", kOnReceipt,
         [](Db& db, qint64 id) { return linkOpenToNotice(db, 41, QStringLiteral("w.ZJ_ID = ?"), {id}); }, 0, kReceiptedUncollected,
         {{"收费通知ID", null}}},
        {"link owed to a notice: a row on a receipt still owed", kOnReceipt,
         [](Db& db, qint64 id) { return linkOwedToNotice(db, 41, QStringLiteral("w.ZJ_ID = ?"), {id}); }, 1,
         kReceiptedUncollected + QStringList{"noticed"}, {{"收费通知ID", "41"}}},
        {"link owed to a notice: a settled row is left", {{"ZJ_Jzrq", march(9)}},
         [](Db& db, qint64 id) { return linkOwedToNotice(db, 41, QStringLiteral("w.ZJ_ID = ?"), {id}); }, 0, {"processed"},
         {{"收费通知ID", null}}},
        {"unlink from a notice", {{"收费通知ID", 41}}, [](Db& db, qint64) { return unlinkFromNotice(db, 41); }, 1, kFresh, {}},
        {"link to an owner bill", {{"ZH_ID", 3}},
         [](Db& db, qint64 id) {
             // The bill must exist first, because the link is made through a matching HBDD row.
             // Its ID comes from the database and can't be written into "after", so the link is
             // checked through the "noticed" state.
             const qint64 bill = db.insert(QStringLiteral("INSERT INTO HBDD (ZH_ID, ZJ_CNY) VALUES (3, '202403')"), {}, QStringLiteral("HB_ID"));
             // The condition is SQL text with h for the bill and WYZJ under its full name; its
             // question marks take the bill first, then the row. Household 3 on both sides makes
             // them match.
             return linkBillableToOwnerBills(db, QStringLiteral("h.HB_ID = ? AND h.ZH_ID = WYZJ.ZH_ID AND WYZJ.ZJ_ID = ?"), {bill, id});
         },
         1, without(kNoticed, {"merged"}), {}},
        {"link to an owner bill: a collected row is left", Columns{{"ZH_ID", 3}, {"ZJ_SKRQ", march(5)}},
         [](Db& db, qint64 id) {
             // The same matching bill as in the case before, so it is the collection date that
             // keeps the row off it.
             const qint64 bill = db.insert(QStringLiteral("INSERT INTO HBDD (ZH_ID, ZJ_CNY) VALUES (3, '202403')"), {}, QStringLiteral("HB_ID"));
             return linkBillableToOwnerBills(db, QStringLiteral("h.HB_ID = ? AND h.ZH_ID = WYZJ.ZH_ID AND WYZJ.ZJ_ID = ?"), {bill, id});
         },
         0, kCollected, {{"HBDJHM", null}}},
        {"unlink from owner bills", {{"HBDJHM", 6}, {"ZH_ID", 3}}, [](Db& db, qint64) { return unlinkFromOwnerBills(db, {6, 7}); }, 1,
         without(kFresh, {"merged"}), {{"HBDJHM", null}}},
        {"link to a voucher", kCollectedRow, [](Db& db, qint64 id) { return linkToVoucher(db, {id}, QStringLiteral("记-12")); }, 1,
         kCollected, {{"凭证号码", "记-12"}}},
        {"link to a voucher: a booked row is left", bookedRow(),
         [](Db& db, qint64 id) { return linkToVoucher(db, {id}, QStringLiteral("记-12")); }, 0, kCollected, {{"凭证号码", "记-11"}}},
        {"unlink from a voucher", {{"凭证号码", "记-12"}}, [](Db& db, qint64) { return unlinkFromVoucher(db, QStringLiteral("记-12")); }, 1,
         kFresh, {}},
        {"add an apportioned share", {},
         [](Db& db, qint64 id) { return addApportionedShareToOpen(db, id, Decimal::fromText(QStringLiteral("112.5")), Decimal::fromText(QStringLiteral("12.5")), QStringLiteral("含分摊")); },
         1, kFresh, {{"ZJ_JE", "112.5"}, {"分摊金额", "12.5"}, {"费用说明", "含分摊"}}},
        {"add an apportioned share: a collected row is left", kCollectedRow,
         [](Db& db, qint64 id) { return addApportionedShareToOpen(db, id, Decimal::fromText(QStringLiteral("112.5")), Decimal::fromText(QStringLiteral("12.5")), QStringLiteral("含分摊")); },
         0, kCollected, {{"ZJ_JE", "100"}, {"分摊金额", null}}},
        {"add an apportioned surcharge", {},
         [](Db& db, qint64 id) { return addApportionedSurchargeToOpen(db, id, Decimal::fromText(QStringLiteral("103")), Decimal::fromText(QStringLiteral("3")), QStringLiteral("附加")); },
         1, kFresh, {{"ZJ_JE", "103"}, {"附加费", "3"}}},
        {"add an apportioned surcharge: a row on a receipt is left", kOnReceipt,
         [](Db& db, qint64 id) { return addApportionedSurchargeToOpen(db, id, Decimal::fromText(QStringLiteral("103")), Decimal::fromText(QStringLiteral("3")), QStringLiteral("附加")); },
         0, kReceiptedUncollected, {{"ZJ_JE", "100"}, {"附加费", null}}},
        {"note a remark, whatever the row holds", kCollectedRow, [](Db& db, qint64 id) { return setRemark(db, id, QStringLiteral("未达保底")); }, 1, kCollected,
         {{"备注", "未达保底"}}},
        {"collect an open row: an adjusted row is left", {{"ZJ_TZRQ", march(10)}},
         [](Db& db, qint64 id) { return collectOpen(db, kDesk).apply(id); }, 0, {"openEvenIfAdjusted", "household", "processed"},
         {{"ZJ_SKRQ", null}}},
        {"collect an open row: the filter leaves another fee item", {},
         [](Db& db, qint64 id) { return collectOpen(db, kDesk, QStringLiteral("ZJ_LX = '02'")).apply(id); }, 0, kFresh, {{"ZJ_SKRQ", null}}},
        {"collect an open row on a receipt: a receipted row is left", kOnReceipt,
         [](Db& db, qint64 id) { return collectOpenOnReceipt(db, kDesk, kReceipt, march(9)).apply(id); }, 0, kReceiptedUncollected,
         {{"ZJ_SKRQ", null}}},
        {"confirm at the desk: an adjusted row is still taken", {{"ZJ_TZRQ", march(10)}},
         [](Db& db, qint64 id) {
             // A payment without a receipt, the reverse of the confirmation issued ahead.
             DeskConfirmation c{kDesk, std::nullopt, QString(), march(9)};
             // collectOpen() leaves an adjusted row, but the desk takes it. Afterwards it is
             // "collectedUnrefunded" and "processed", yet neither "standing" nor "refundable",
             // because the adjustment date is still set.
             return confirmOpenEvenIfAdjustedAtDesk(db, c).apply(id, {QStringLiteral("90.00")});
         },
         1, {"collectedUnrefunded", "processed"}, {{"收款人", "乙"}, {"收入", "90"}}},
        {"confirm at the desk: a collected row is left", kCollectedRow,
         [](Db& db, qint64 id) {
             // The payment names 乙, so finding 甲 afterwards shows that a second confirmation did
             // not replace the first.
             DeskConfirmation c{kDesk, std::nullopt, QString(), march(9)};
             return confirmOpenEvenIfAdjustedAtDesk(db, c).apply(id, {QStringLiteral("90.00")});
         },
         0, kCollected, {{"收款人", "甲"}}},
        {"save by hand: an open row takes the collector", {},
         [](Db& db, qint64 id) { return saveUnreceiptedByHand(db, id, handEdit()); }, 1, kCollected,
         {{"ZJ_JE", "120"}, {"收款人", "丁"}, {"ZJ_Bdrq", march(4)}, {"备注", "手工"}, {"CZY_ID", "007"}}},
        {"save by hand: a collected row keeps its collector and method", kCollectedRow,
         [](Db& db, qint64 id) { return saveUnreceiptedByHand(db, id, handEdit()); }, 1, kCollected,
         {{"ZJ_SKRQ", march(6)}, {"收款人", "甲"}, {"收款方式", "现金"}}},
        {"save by hand: a receipted row is left", collectedOnReceipt(),
         [](Db& db, qint64 id) { return saveUnreceiptedByHand(db, id, handEdit()); }, 0, kCollected,
         {{"ZJ_JE", "100"}, {"备注", null}}},
        {"keep the first part of a split, no words where there were none", {},
         [](Db& db, qint64 id) { return keepFirstPartOfSplittable(db, id, Decimal::fromText(QStringLiteral("60")), QStringLiteral("007"), march(7)); },
         1, kFresh, {{"ZJ_JE", "60"}, {"ZJ_DX", null}, {"ZJ_BZ", "被拆分"}, {"CZY_ID", "007"}}},
        {"keep the first part of a split, its words", {{"ZJ_DX", "壹佰圆整"}},
         [](Db& db, qint64 id) { return keepFirstPartOfSplittable(db, id, Decimal::fromText(QStringLiteral("60")), QStringLiteral("007"), march(7)); },
         1, kFresh, {{"ZJ_DX", "陆拾圆整"}}},
        {"split: a row booked by its voucher code alone is left", {{"凭证编号", "PZ-1"}},
         [](Db& db, qint64 id) { return keepFirstPartOfSplittable(db, id, Decimal::fromText(QStringLiteral("60")), QStringLiteral("007"), march(7)); },
         0, kFresh, {{"ZJ_JE", "100"}, {"ZJ_BZ", null}}},
        {"split: an adjusted row is left", {{"ZJ_TZRQ", march(10)}},
         [](Db& db, qint64 id) { return keepFirstPartOfSplittable(db, id, Decimal::fromText(QStringLiteral("60")), QStringLiteral("007"), march(7)); },
         0, {"openEvenIfAdjusted", "household", "processed"}, {{"ZJ_JE", "100"}}},
        {"edit a fee period's row", {},
         [](Db& db, qint64 id) {
             // The braces fill the edit by position. The range, the 90.00 and the text 租金 are read
             // back from 日期范围, ZJ_JE and 费用说明; the "3" and "30" between them are not checked.
             return editEditablePeriodRow(db, id, {QStringLiteral("2024.03.01-2024.03.31"), QStringLiteral("90.00"), QStringLiteral("3"),
                                                   QStringLiteral("30"), QStringLiteral("租金"), march(7)});
         },
         1, kFresh, {{"ZJ_JE", "90"}, {"日期范围", "2024.03.01-2024.03.31"}, {"费用说明", "租金"}}},
        {"edit a fee period's row: a noticed row is left", {{"收费通知ID", 40}},
         [](Db& db, qint64 id) {
             // The same values as in the case before; the notice alone makes the difference, and
             // the amount must still be 100 and the range NULL.
             return editEditablePeriodRow(db, id, {QStringLiteral("2024.03.01-2024.03.31"), QStringLiteral("90.00"), QStringLiteral("3"),
                                                   QStringLiteral("30"), QStringLiteral("租金"), march(7)});
         },
         0, kNoticed, {{"ZJ_JE", "100"}, {"日期范围", null}}},
        {"set a due month", {}, [](Db& db, qint64 id) { return setDueMonthOfEditable(db, id, QStringLiteral("202404"), march(7)); }, 1,
         without(kFresh, {"untouched"}), {{"ZJ_NY", "202404"}, {"updatedate", march(7)}}},
        {"set a due month: a collected row is left", kCollectedRow,
         [](Db& db, qint64 id) { return setDueMonthOfEditable(db, id, QStringLiteral("202404"), march(7)); }, 0, kCollected,
         {{"ZJ_NY", null}, {"updatedate", null}}},
        {"set a due month leaving updatedate", {},
         [](Db& db, qint64 id) { return setMissingDueMonthLeavingUpdated(db, id, QStringLiteral("202404")); }, 1,
         without(kFresh, {"untouched"}), {{"ZJ_NY", "202404"}, {"updatedate", null}}},
        {"set a missing due month: a row with one is left", {{"ZJ_NY", "202403"}},
         [](Db& db, qint64 id) { return setMissingDueMonthLeavingUpdated(db, id, QStringLiteral("202404")); }, 0,
         without(kFresh, {"untouched"}), {{"ZJ_NY", "202403"}}},
        {"delete by hand", {}, [](Db& db, qint64 id) { return deleteDeletableByHand(db, id); }, 1, {}, {}},
        {"delete by hand: an apportioned row stays", {{"分摊金额", "12.5"}},
         [](Db& db, qint64 id) { return deleteDeletableByHand(db, id); }, 0, kFresh, {}},
        {"delete by hand: a noticed row stays", {{"收费通知ID", 40}}, [](Db& db, qint64 id) { return deleteDeletableByHand(db, id); }, 0,
         kNoticed, {}},
        {"delete a fee period's row", {}, [](Db& db, qint64 id) { return deleteEditablePeriodRow(db, id); }, 1, {}, {}},
        {"delete a fee period's row: a receipt issue date keeps it", {{"开票日期", march(3)}},
         [](Db& db, qint64 id) { return deleteEditablePeriodRow(db, id); }, 0,
         without(kFresh, {"editable", "untouched"}) + QStringList{"processed"}, {}},
        {"delete a fee period's rows", {}, [](Db& db, qint64) { return deleteEditableOfPeriod(db, 1); }, 1, {}, {}},
        {"delete a fee period's rows: a collected one stays", kCollectedRow, [](Db& db, qint64) { return deleteEditableOfPeriod(db, 1); }, 0,
         kCollected, {}},
        {"delete a fee period's rows: one with a due month goes too", {{"ZJ_NY", "202404"}},
         [](Db& db, qint64) { return deleteEditableOfPeriod(db, 1); }, 1, {}, {}},
        {"delete an owner's uncollected rows", {{"业主编号", "Y01"}},
         [](Db& db, qint64) { return deleteUncollectedOfOwner(db, QStringLiteral("Y01")); }, 1, {}, {}},
        {"delete an owner's uncollected rows: a collected one stays", {{"业主编号", "Y01"}, {"ZJ_SKRQ", march(5)}},
         [](Db& db, qint64) { return deleteUncollectedOfOwner(db, QStringLiteral("Y01")); }, 0, kCollected, {}},
        {"remove at settlement", kOnReceipt, [](Db& db, qint64 id) { return removeAtSettlement(db, id); }, 1, {}, {}},
        {"remove at settlement: a collected row stays", kCollectedRow, [](Db& db, qint64 id) { return removeAtSettlement(db, id); }, 0,
         kCollected, {}},
    };
}

} // namespace

// Runs each entry of cases() on a single fresh row. transitionTable_data() turns the list into
// indexes; transitionTable() empties the tables, inserts the row, runs the transition in a
// transaction and compares the number of rows changed, the states by SQL and by predicate, and the
// listed columns. oneStatementManyRows() applies one prepared transition to several rows instead.
// Both start by deleting every WYZJ row, since some transitions pick rows by receipt, period or
// owner and would also reach what an earlier case left.
class TestTransitions : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    Db& db() { return Db::shared(); }

    // Reads the stored row into the struct the predicates take. ZJ_Bdrq is not among the columns,
    // so addedLater keeps its default; states are compared here, not marks.
    RowState readState(qint64 id)
    {
        // Read by position below: a column inserted in the middle shifts every index after it.
        QSqlQuery q = db().exec(QStringLiteral("SELECT ZJ_SKRQ, 发票号码, 票据入库单编号, 开票日期, ZJ_Jzrq, ZJ_TZRQ, ZJ_TKRQ, 凭证号码, "
                                               "收费通知ID, HBDJHM, ZJ_NY, 收费时段ID, ZH_ID, ZL_ID FROM WYZJ WHERE ZJ_ID = ?"),
                                {id});
        // Gives a default RowState for an ID without a row. transitionTable() has checked by then
        // that the row exists.
        if (!q.next()) return {};
        RowState r;
        r.collected = toDate(q.value(0));
        r.receiptNumber = nullableText(q.value(1));
        r.receiptBook = nullableText(q.value(2));
        r.receiptIssued = toDate(q.value(3));
        r.settled = toDate(q.value(4));
        r.adjusted = toDate(q.value(5));
        r.refunded = toDate(q.value(6));
        r.voucher = nullableText(q.value(7));
        // NULL becomes 0 here and for the other IDs, so an unlinked row reads as notice 0.
        r.notice = q.value(8).toLongLong();
        r.ownerBill = q.value(9).toLongLong();
        r.dueMonth = nullableText(q.value(10));
        r.feePeriod = q.value(11).toLongLong();
        r.household = q.value(12).toLongLong();
        r.tenant = q.value(13).toLongLong();
        return r;
    }

private slots:
    // Qt Test calls this once before the first test function. The fee item it adds stays for the
    // whole run, as the tests clear WYZJ and HBDD but not SetupSFXM.
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(/*withDemo=*/false);
        // The rows' fee item: a notice takes rows through their item.
        db().execute(QStringLiteral("INSERT INTO SetupSFXM (DH, XM) VALUES ('01', '物业管理费')"));
    }
    void cleanupTestCase() { m_db.reset(); }

    void transitionTable_data()
    {
        // Passes the place in the list, not the Case itself: an int is known to QVariant, while
        // Case would have to be declared as a metatype first.
        QTest::addColumn<int>("index");
        const QList<Case> all = cases();
        // The case's name becomes the data tag, so a failure is reported under it and a single
        // case can be run by it.
        for (int i = 0; i < all.size(); ++i) QTest::newRow(all[i].name) << i;
    }

    void transitionTable()
    {
        QFETCH(int, index);
        // Copies the case, because the list returned by cases() is gone at the end of this
        // statement.
        const Case c = cases().at(index);
        // A failed case returns early and leaves its row. Reopening receipt RK0001 or deleting the
        // rows of fee period 1 would then change two rows where one is expected.
        db().execute(QStringLiteral("DELETE FROM WYZJ"));
        db().execute(QStringLiteral("DELETE FROM HBDD"));
        // The base of every case: amount 100.00 and fee period 1. Cases that expect ZJ_JE to stay
        // 100, or that delete by period 1, depend on these values. "start" may not name any of the
        // four columns, or the INSERT would list one twice.
        QStringList names{QStringLiteral("ZJ_LX"), QStringLiteral("ZJ_CNY"), QStringLiteral("ZJ_JE"), QStringLiteral("收费时段ID")};
        QVariantList binds{QStringLiteral("01"), QStringLiteral("202403"), QStringLiteral("100.00"), 1};
        // Name and value are added in one step, so they pair up although the map runs in key
        // order.
        for (auto it = c.start.cbegin(); it != c.start.cend(); ++it) {
            names << it.key();
            binds << it.value();
        }
        QStringList marks;
        for (int i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
        const qint64 id =
            db().insert(QStringLiteral("INSERT INTO WYZJ (%1) VALUES (%2)").arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                        binds, QStringLiteral("ZJ_ID"));

        {
            // The transition is committed before the checks below read the row. If the count is
            // wrong, QCOMPARE returns before the commit is reached.
            Transaction tx(db());
            QCOMPARE(c.run(db(), id), c.changed);
            tx.commit();
        }

        const bool kept = db().exists(QStringLiteral("SELECT 1 FROM WYZJ WHERE ZJ_ID = ?"), {id});
        // An empty list of states means that the row must be gone, so a case whose row survives
        // has to expect at least one state.
        QCOMPARE(kept, !c.states.isEmpty());
        // A deleted row has no states or columns left to compare.
        if (!kept) return;
        const RowState row = readState(id);
        QStringList bySql, byPredicate;
        // The conditions are built without an alias here, so the query names WYZJ plainly.
        for (const auto& s : kTransitionStates) {
            if (db().scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND ") + condition(s.state), {id}).toInt() == 1)
                bySql << QString::fromUtf8(s.name);
            if (is(row, s.state)) byPredicate << QString::fromUtf8(s.name);
        }
        // c is const, so the expected names are copied before sorting. All three lists are sorted
        // because they are compared element by element.
        QStringList expected = c.states;
        for (QStringList* l : {&expected, &bySql, &byPredicate}) std::sort(l->begin(), l->end());
        QCOMPARE(bySql, expected);
        QCOMPARE(byPredicate, expected);

        // Just the columns named by the case are compared; a change to another column passes
        // unnoticed unless it alters a state.
        for (auto it = c.after.cbegin(); it != c.after.cend(); ++it) {
            const QVariant stored = db().scalar(QStringLiteral("SELECT %1 FROM WYZJ WHERE ZJ_ID = ?").arg(it.key()), {id});
            // Comes first because an invalid value and an empty text both turn into an empty
            // string: the text comparison at the end would accept '' where NULL is expected.
            if (!it.value().isValid())
                QVERIFY2(stored.isNull(), qPrintable(it.key() + QStringLiteral(" = ") + stored.toString()));
            else if (kDateColumns.contains(it.key()))
                QCOMPARE(toDate(stored), toDate(it.value()));
            else if (kAmountColumns.contains(it.key()))
                QCOMPARE(Decimal::fromVariant(stored), Decimal::fromText(it.value().toString()));
            else
                QCOMPARE(stored.toString(), it.value().toString());
        }
    }

    // A transition prepared once runs row after row, each only while it meets its condition.
    void oneStatementManyRows()
    {
        // The last check counts rows by collector over the whole table, so rows from earlier cases
        // must be gone.
        db().execute(QStringLiteral("DELETE FROM WYZJ"));
        QList<qint64> ids;
        // The middle row is already collected and the other two are open. They have no fee period,
        // which does not matter for State::Open.
        for (int i = 0; i < 3; ++i)
            ids << db().insert(QStringLiteral("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ) VALUES ('01', '202403', 10, ?)"),
                               {i == 1 ? march(2) : QVariant(QMetaType(QMetaType::QDateTime))}, QStringLiteral("ZJ_ID"));
        Transaction tx(db());
        // Prepared once, before the counter is read, so whatever the preparation costs is left out
        // of the difference below.
        RowTransition t = collectOpen(db(), kDesk);
        const qint64 before = db().statementCount();
        QList<int> changed;
        // One RowTransition serves all three IDs, so nothing from one row may carry over to the
        // next. The refused row in the middle must not keep the third from being collected.
        for (qint64 id : ids) changed << t.apply(id);
        tx.commit();
        // Open, collected, open gives 1, 0, 1.
        QCOMPARE(changed, (QList<int>{1, 0, 1}));
        // One statement per row, the refused one included: the condition is part of the update,
        // and no separate query looks at the row beforehand.
        QCOMPARE(db().statementCount() - before, qint64(3));
        // The collected row got no collector when it was inserted and must not get 乙 now, so two
        // rows carry the name, not three.
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ WHERE 收款人 = '乙'")).toInt(), 2);
    }
};

// Expands to a main() of its own, so this test and the state test can't be linked into one
// program.
QTEST_MAIN(TestTransitions)
#include "tst_transitions.moc"
