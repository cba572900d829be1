#pragma once
// Where the collection reports find an office's collections. Each piece is a SQL
// fragment with fixed aliases, so the daily report, the collection summary and its
// detail, the receipts-and-refunds list and the other collection reports read the
// same receipts and place the same receivables:
//
//   officeReceiptLinesFrom()   票据开票数据 l, its receipt 票据 p, the issuing office 设置管理处 o
//   receiptOfOffice("p", "o")  the receipt names that office, or none
//   receiptCounts("p")         the receipt is neither refunded nor voided nor part of an exchange
//   contractRowsFrom()         WYZJ w of lease contracts h, placed by the first unit s in building b
//   withoutReceipt("w")        a receivable collected without a receipt
//   dayWindow("p.收款日期")      a date column within whole days, the last one to its end
//
// Nothing here runs a statement. A report whose read differs by back end (contract
// rows are placed one way on SQLite, another on the server) builds it as a
// CollectionRead: both texts from the same fragments, their values bound by name
// (namedDayWindow, inNamedList), so that neither text depends on where the other's
// marks fall. The other reports bind the values in the order the fragments put their
// marks (dayWindow, inList).
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include "common/namedquery.h"

class Dialect;

namespace reports::collected {

// A collection report's read with its values: the SQLite and the PostgreSQL text, built
// from one set of conditions, and the values both bind by name.
struct CollectionRead {
    NamedQuery query;
    QVariantMap values;
};

// The lines of the receipts an office's department issued:
//   "票据开票数据 l JOIN 票据 p ON p.ID = l.票据ID JOIN 设置管理处 o ON o.对应部门代号 = p.开票部门编号"
// An office's own receipts then have o.GYD_DH = the office's code and receiptOfOffice().
QString officeReceiptLinesFrom();

// A receipt (alias `p`) of the department that belongs to the office `o` of
// officeReceiptLinesFrom: one that names that office, or names none. A department that
// serves several offices records on each receipt the office it collected for, and the
// receipt counts there alone, not once for every office of the department.
QString receiptOfOffice(const QString& p = QStringLiteral("p"), const QString& o = QStringLiteral("o"));

// A receipt (alias `p`) that counts as a collection: no 退票日期, no 作废日期; not
// itself issued in a receipt exchange (its own 被换票票据编号 set: the replaced receipt
// counts, the replacement does not, and a receipt of another book with the same
// number stays); and not the document given in exchange for internal receipts (its
// number is the 内换票据编号 of a receipt of the same department that carries
// 内换日期 and 内换票据编号, and its book the 对应调换票据入库单 the exchange recorded
// beside it). Numbers repeat in every book, so only that book's receipt is the document
// given; an exchange that recorded no book leaves no receipt out.
QString receiptCounts(const QString& p = QStringLiteral("p"));

// A contract's first unit: the derived table (合同ID, 单元ID) giving, per contract, the
// smallest 单元ID among all its 合同单元信息 rows, ended links included. A contract
// without a unit link has no row.
QString firstUnitTable();

// Receivables of lease contracts placed by the contract's first unit:
//   "<rows> w JOIN 合同信息 h ON h.合同编号 = w.合同编号 JOIN <the first unit> JOIN 室表 s
//    ON s.S_ID = <its 单元ID> JOIN 楼表 b ON b.L_ID = s.L_ID"
// so that each receivable counts once, in b.管理处, however many units the contract has.
// `rows` is WYZJ or a table of its rows (receivableRows). SQLite looks each contract's
// first unit up by its index (a few rows cost a few look-ups, not a pass over every
// contract's units); PostgreSQL joins firstUnitTable, which it hashes once.
QString contractRowsFrom(const Dialect& d, const QString& rows = QStringLiteral("WYZJ"));

// "WITH <name> AS MATERIALIZED (SELECT … FROM WYZJ w WHERE <where>)": the receivables a
// report's parts without receipt share, read once (by the day window's index) before
// they are placed by contract, registration or space. It holds the columns the
// reports read: 合同编号, DJ_ID, CW_ID, ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ,
// ZJ_TKRQ, 收款人, 收款方式, 票据入库单编号, 发票号码.
QString receivableRows(const QString& name, const QString& where);

// The payer of a contract row as the daily report writes it: building address, unit,
// "室", one blank and the counterparty (aliases b, s, h of contractRowsFrom).
QString contractPayerSql();

// A receivable (alias `w`) collected without a receipt: ZJ_SKRQ set, 票据入库单编号 and
// 发票号码 both null or empty.
QString withoutReceipt(const QString& w = QStringLiteral("w"));

// What a collected receivable (alias `w`) brought in net of tax: its 收入, or, when the
// collection left it 0 or empty (collected without a receipt, or taken over without
// it), the whole ZJ_JE, as the income vouchers book it. Without it a collection at the
// desk without a receipt would read as nothing but tax.
QString netOfCollection(const QString& w = QStringLiteral("w"));

// `column` within the days `from` to `to`, the whole last day included: two marks,
// bound by dayWindowBinds.
QString dayWindow(const QString& column);
QVariantList dayWindowBinds(const QDate& from, const QDate& to);
// The same window with named marks, ":fromDay" and ":pastDay", whose values
// addDayWindowValues sets (one window of days for every part of a read).
QString namedDayWindow(const QString& column);
void addDayWindowValues(QVariantMap& values, const QDate& from, const QDate& to);

// The payment methods a list stands for: the chosen entry, or with the first entry
// ("选择全部", index 0) chosen every other entry. A list of only "选择全部" stands for none.
QStringList chosenMethods(const QStringList& entries, int chosen);

// "col IN (?, ?, …)" for a list that is not empty (appending its values to `binds`),
// else a test that holds for no row.
QString inList(const QString& column, const QStringList& values, QVariantList& binds);
// The same with named marks: "col IN (:name0, :name1, …)", the values set in `values`
// under those names (the same list named twice sets the same values), else a test that
// holds for no row.
QString inNamedList(const QString& column, const QStringList& list, const QString& name, QVariantMap& values);

} // namespace reports::collected
