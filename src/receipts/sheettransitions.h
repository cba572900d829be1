#pragma once
// Every change of a stored receipt sheet's state (票据) after the stock made it: taking
// and filling it, voiding it, recording a collection, opening it again, changing its
// payment method, marking it exchanged or paired with a red sheet, and linking it to a
// voucher. This is the one place that writes these columns; sheetstate.h is the one place
// that reads them.
//
// Each operation names the state it starts from and the columns it sets. Where two roads
// of the program void (or mark) a sheet from different states on purpose, each road has an
// operation of its own whose name says which state it starts from, so the differences
// stand side by side here. A sheet no longer in the starting state is left as it is.
//
// Every operation runs inside the caller's transaction and gives the sheets it changed.
// Throws DbError.
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

#include "receipts/sheetstate.h"

class Db;

namespace receipts {

// The sheet a receipt's lines belong to.
struct SheetKey {
    qint64 id = 0;  // 票据.ID
    QString book;   // 入库单编号
    QString number; // 票据编号
};

// What issuing writes on a sheet: the issue, the collection at issue, the payer and its
// links, the amounts, the issuer, the delivery of an electronic invoice. Each field is set
// by name and bound as given (NULL or empty as the caller has it); a field left unset keeps
// what the sheet holds. The fields are written in the order they were set. A later state of
// the sheet (void, refund, exchange, pair, replacement, voucher) is no field of it: each
// goes through its own transition below.
class SheetIssue {
public:
    SheetIssue& department(const QVariant& v) { return set("开票部门编号", v); }
    SheetIssue& issued(const QVariant& v) { return set("开票日期", v); }
    SheetIssue& collected(const QVariant& v) { return set("收款日期", v); }
    SheetIssue& preIssued(const QVariant& v) { return set("预开", v); }
    SheetIssue& payer(const QVariant& v) { return set("付款人", v); }
    SheetIssue& taxNumber(const QVariant& v) { return set("税号", v); }
    SheetIssue& address(const QVariant& v) { return set("地址", v); }
    SheetIssue& account(const QVariant& v) { return set("账号", v); }
    SheetIssue& remark(const QVariant& v) { return set("备注", v); }
    SheetIssue& issuer(const QVariant& v) { return set("开票人", v); }
    SheetIssue& collector(const QVariant& v) { return set("收款人", v); }
    SheetIssue& method(const QVariant& v) { return set("收款方式", v); }
    SheetIssue& amount(const QVariant& v) { return set("金额", v); }
    SheetIssue& tax(const QVariant& v) { return set("税额", v); }
    SheetIssue& noPrint(const QVariant& v) { return set("无需打印票据", v); }
    SheetIssue& office(const QVariant& v) { return set("管理处", v); }
    SheetIssue& contract(const QVariant& v) { return set("合同编号", v); }
    SheetIssue& household(const QVariant& v) { return set("ZH_ID", v); }
    SheetIssue& registration(const QVariant& v) { return set("DJ_ID", v); }
    SheetIssue& space(const QVariant& v) { return set("CW_ID", v); }
    SheetIssue& serial(const QVariant& v) { return set("流水号", v); }
    SheetIssue& refundReason(const QVariant& v) { return set("退款原因", v); }
    SheetIssue& invoiceCode(const QVariant& v) { return set("发票代码", v); }
    SheetIssue& pdfUrl(const QVariant& v) { return set("PDFURL", v); }
    SheetIssue& spUrl(const QVariant& v) { return set("SPURL", v); }
    SheetIssue& mobile(const QVariant& v) { return set("手机号码", v); }
    SheetIssue& email(const QVariant& v) { return set("邮箱地址", v); }

    bool isEmpty() const { return m_fields.isEmpty(); }
    // "column = ?, …" in the order set, its values appended to `binds`.
    QString assignments(QVariantList& binds) const;

private:
    SheetIssue& set(const char* column, const QVariant& v)
    {
        m_fields.append({column, v});
        return *this;
    }
    QList<std::pair<const char*, QVariant>> m_fields;
};

// ---- issuing ----------------------------------------------------------------------

// Each writes the issue on the sheet (found by whichever of ID, book and number
// the key gives) while it is in the state its name says; false when it was taken or
// voided meanwhile (nothing changed).
// A blank sheet (SheetState::Blank).
bool takeBlank(Db& db, const SheetKey& sheet, const SheetIssue& issue);
// A blank sheet whose book is not written off (SheetState::BlankNotWrittenOff): the
// fixed-amount sheets.
bool takeBlankNotWrittenOff(Db& db, const SheetKey& sheet, const SheetIssue& issue);
// A sheet not voided, issued or not: one a printing window recorded itself before the
// receipt reached the store.
bool takeUnvoided(Db& db, const SheetKey& sheet, const SheetIssue& issue);

// The issue of the sheet of this ID, whatever its state: the receipt stock filling a
// sheet it found free (or its own reprint) inside the same transaction, and the demo
// installation writing its sample sheets.
int fillSheet(Db& db, qint64 id, const SheetIssue& issue);

// 被换票入库单编号, 被换票票据编号 of a sheet not voided: the receipt it was issued to
// replace (a red document's new sheet, right after it was taken).
int markReplacing(Db& db, qint64 id, const QVariant& replacedBook, const QVariant& replacedNumber);

// 开票日期 of the sheet of this ID, book and number while it is blank and its book not
// written off (SheetState::BlankNotWrittenOff): an invoice file printed on it.
int stampIssued(Db& db, const SheetKey& sheet, const QVariant& issued);

// 实际票据编号 of a blank sheet (SheetState::Blank): the number printed on paper.
int setActualNumber(Db& db, qint64 id, const QVariant& actualNumber);

// ---- voiding ----------------------------------------------------------------------

// What a void writes: 作废日期, 作废原因, 作废人, bound as the caller gives them.
struct VoidMark {
    QVariant date;
    QVariant reason;
    QVariant by;
};

// A sheet not voided yet, whatever else it holds: the receipt stock's void (by hand, the
// printer's void on leaving, a sheet printed wrongly before).
int voidUnvoided(Db& db, qint64 id, const VoidMark& v);
// A sheet not voided and on no collection voucher (SheetState::Amendable), written off or
// not: the receipt query's void.
int voidUnbooked(Db& db, qint64 id, const VoidMark& v);
// A blank sheet (SheetState::Blank): the print completion's void of a sheet it skipped.
int voidBlank(Db& db, qint64 id, const VoidMark& v);
// A blank sheet whose book is not written off (SheetState::BlankNotWrittenOff), the
// reason "打印错误": the invoice file's sheets skipped by a print.
int voidBlankNotWrittenOff(Db& db, qint64 id, const QVariant& date, const QVariant& by);
// The sheet of this book and number whatever its state, a voided one stamped again: the
// tax device's paper invoice voided after it printed. It starts from any state on purpose:
// the device has voided the invoice already when this runs, and the sheet must follow it.
// The invoicing window meets the sheet in no state it can rely on: an invoice it issued
// itself (the sheet issued), or one an earlier window issued on the device and never
// handed over, whose sheet holds whatever that window stored, if anything, and may have
// been voided by hand since. Refusing any of them would leave a voided invoice on a live
// sheet.
int voidWhateverState(Db& db, const QString& book, const QString& number, const VoidMark& v);

// ---- collecting, opening again, payment -------------------------------------------

// 收款日期, 收款人, 收款方式 of a sheet awaiting its collection (SheetState::AwaitingCollection):
// a receipt issued ahead, collected later.
int collectIssuedAhead(Db& db, qint64 id, const QVariant& date, const QVariant& collector, const QVariant& method);
// An issued live sheet (SheetState::IssuedLive) blank again: 开票部门编号, 开票日期, 金额,
// 税额, 收款人, 管理处, 付款人, 收款日期, 收款方式, 开票人 cleared, 预开 0.
int reopenIssued(Db& db, qint64 id);
// 收款方式 of an amendable sheet (SheetState::Amendable).
int changeMethod(Db& db, qint64 id, const QVariant& method);

// ---- exchanges and refunds -----------------------------------------------------------
// Each starts from an exchangeable sheet (SheetState::Exchangeable: neither voided,
// refunded, exchanged nor paired), found by book and number.

// 对应调换票据入库单, 对应调换票据编号: the red sheet (or new sheet) that reverses it.
int pairWithRed(Db& db, const QString& book, const QString& number, const QString& redBook, const QString& redNumber);
// 内换日期 alone: exchanged for invoices (the exchange screen).
int markExchanged(Db& db, const QString& book, const QString& number, const QVariant& date);
// 内换日期, 内换票据编号 (the new number), 对应调换票据入库单, 对应调换票据编号 (the new
// sheet): exchanged for a receipt of the department's own (the internal exchange). The
// new document is named by its book and number, both required (a refusal otherwise): the
// reports tell the document given in exchange by the two together.
int markExchangedInternally(Db& db, const QString& book, const QString& number, const QVariant& date, const QString& newBook,
                            const QString& newNumber);
// 退票日期: the receipt handed back (the demo's sample refunds).
int markRefunded(Db& db, const QString& book, const QString& number, const QVariant& date);

// ---- vouchers ---------------------------------------------------------------------

// The voucher's number in the link's column (VoucherLink: the collection, tax, refund or
// exchange voucher), on the sheets of these IDs whose link still holds `held` (empty:
// none).
int linkToVoucher(Db& db, VoucherLink link, const QList<qint64>& ids, const QString& held, const QString& number);
// Each of the four voucher columns that holds the voucher's number cleared.
void unlinkFromVoucher(Db& db, const QString& number);

} // namespace receipts
