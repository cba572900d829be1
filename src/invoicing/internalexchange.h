#pragma once
// Internal receipts exchanged for one tax invoice: the department's receipt types and
// layouts, the payer picker's buildings and contracts, the search of receipts not yet
// exchanged, the lines of the new invoice (merged by item and price, taxed at the
// office's mapping), the numbering of layout books without pre-registered sheets, and
// the confirmation that stores red invoices, the new invoice and the marks of the
// exchanged receipts in one transaction.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QVariantList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "collection/invoicewindows.h"
#include "common/decimal.h"
#include "common/outcome.h"
#include "exchange/exchangedata.h"
#include "exchange/reddocument.h"
#include "receipts/receiptdata.h"

class Db;
class QWidget;

namespace invoicing::internalexchange {

// The screen's receipt types: every receipt type by code ("code name"; an invoice
// type when its 类别 is "发票", else a receipt type), then the department's layouts
// (the name alone, coded by their 编号字; managed or not).
QList<exchange::TypeEntry> receiptTypes(Db& db, const QString& department);
// The type entry of a book's type code, or nullopt.
std::optional<exchange::TypeEntry> typeOfCode(const QList<exchange::TypeEntry>& types, const QString& code);

// The department's open books of a type code (own, then shared departments').
QStringList typeBooks(Db& db, const QString& department, const QString& code);
// The books a red sheet is chosen from: the department's own open books of a type code
// (never another department's shared ones), by book number.
QStringList redSheetBooks(Db& db, const QString& department, const QString& code);
// The book of an unmanaged layout of the department (its 编号字), empty without one.
QString layoutBook(Db& db, const QString& department, const QString& layoutName);

// --- payer picker ---------------------------------------------------------------

struct Building {
    qint64 id = 0;
    QString address; // DZ
};
// The office's buildings, limited to `range` when not empty, in building order.
QList<Building> buildings(Db& db, const QString& office, const QList<qint64>& range);
struct ContractNode {
    QString number, party, customer;
    QString text; // "number party", " [已超期]" when due
};
// Lease contracts in force on the building, by number.
QList<ContractNode> contractsInForce(Db& db, qint64 building, const QDate& today);
// The years the building's lease contracts were terminated in, latest first.
QStringList terminationYears(Db& db, qint64 building);
QList<ContractNode> terminatedContracts(Db& db, qint64 building, const QString& year);

// --- the search -----------------------------------------------------------------

// A found receipt, the fourteen fields of its key.
struct ReceiptKey {
    qint64 id = 0;
    QString book, number, typeCode, payer, address, taxNo, account;
    QDateTime issued;
    std::optional<qint64> household, registration, space;
    QString contract, office;
    QString issuedText() const;
    // Fields joined by "*", a missing one empty.
    QString key() const;
    // number + " 开票日期：" + date + " 付款人：" + payer.
    QString text() const;
};

enum class PayerOption { None, Payer, Contract, Car, Space };
struct SearchRequest {
    QString department;
    QDate from, to;
    QString typeCode; // empty: every type
    PayerOption option = PayerOption::None;
    QString text;    // payer part, contract number, plate or owner part, space owner part
    QString carMode; // "按车牌号" / "按车主姓名"
};
// A sub-selection of IDs with its parameters.
struct Selection {
    QString sql;
    QVariantList binds;
};
// Parking registrations of the department's offices whose plate ("按车牌号") or car
// owner's name contains the text.
Selection 获取DJID(const QString& text, const QString& mode, const QString& department);
// Parking-space ownerships of the department's offices whose owner's name contains the text.
Selection 获取CWID(const QString& text, const QString& department);

// Why the search cannot run, or empty.
QString searchRefusal(const SearchRequest& r);
// The department's receipts issued in the range, neither exchanged, voided nor refunded.
QList<ReceiptKey> findReceipts(Db& db, const SearchRequest& r);

// One stored line of a receipt.
struct StoredLine {
    QString item, summary, unit, account, taxAccount, feeItem;
    std::optional<Decimal> quantity, unitPrice, amount, rate, tax;
};
QList<StoredLine> receiptLines(Db& db, const QString& book, const QString& number);

// --- the new invoice's lines ------------------------------------------------------

struct InvoiceLine {
    QString item, summary, unit;
    std::optional<Decimal> quantity;
    Decimal unitPrice, amount, rate, tax;
    bool merged = false; // the amount of merged lines shows as plain text
    QString account, taxAccount, feeItem, goodsCode, goodsName;
    bool mapped = true;
    // The fourteen cells of the lines grid.
    QStringList cells(int row) const;
};

// Adds a receipt's lines: a line of the same item at the same unit price (to the
// cent) merges (summaries joined by a blank, quantity and amount summed), every
// touched line is taxed at the office's mapping. Returns the message of the last
// unmapped line, or empty.
QString addToInvoice(QList<InvoiceLine>& lines, const QList<StoredLine>& stored, exchange::FeeItemTaxTable& taxes);
bool allMapped(const QList<InvoiceLine>& lines);
Decimal amountOf(const QList<InvoiceLine>& lines);
Decimal taxOf(const QList<InvoiceLine>& lines);
// The new invoice's lines as the store takes them: a line without a quantity stores 0,
// no figures before tax.
QList<receipts::ReceiptLine> documentLinesOf(const QList<InvoiceLine>& lines);

// Whether a receipt starts marked for a red invoice: a tax invoice issued in an
// earlier month than today's.
bool redByDefault(int kind, const QDate& issued, const QDate& today);

// The red lines of a listed receipt at the office's current mapping.
QList<receipts::ReceiptLine> redLinesOf(const QList<StoredLine>& stored, exchange::FeeItemTaxTable& taxes);

// --- numbering of layout books without pre-registered sheets -----------------------

// The next free number of the book (largest 流水号 + 1, past numbers taken); writes nothing.
QString 获取编号(Db& db, const QString& book);
// Draws the next free number and registers it as a blank sheet, inside the caller's
// transaction (a number taken meanwhile is passed over).
exchange::SheetChoice 无管理收据编号获取(Db& db, const QString& book);

// --- confirmation -----------------------------------------------------------------

struct ListedReceipt {
    ReceiptKey key;
    bool red = false;
    QString redBook, redNumber; // no-print: the red sheet chosen by hand
};

struct ExchangeRequest {
    QList<ListedReceipt> rows;
    QList<InvoiceLine> lines;
    QStringList buyer; // 付款人, 企业税号, 地址, 银行账号, 备注
    QDate date;
    QString department, user;
    bool noPrint = false;
    exchange::TypeEntry type;
    QString book, number; // no-print: the new invoice's sheet
    QString officeCode;   // the office for the invoice window: its code
    QString officeName;   // and its name
};

struct Refusal {
    QString message; // empty: nothing to say (or nothing wrong)
    int row = -1;    // the row whose red sheet is to be chosen
    bool stop = false;
};
// The checks before anything is issued.
Refusal confirmRefusal(const ExchangeRequest& r);

// Stores red invoices, the new invoice and the marks in one transaction. `redSheets`
// holds one sheet per marked row (printed or chosen); `newSheet` the new invoice's
// (nullopt: a layout printer stored it itself, only `stored` names it). A sheet taken
// or a receipt exchanged meanwhile throws DbError::refusal with nothing written.
struct StoreInput {
    QList<exchange::SheetChoice> redSheets;
    std::optional<exchange::SheetChoice> newSheet;
    QString storedBook, storedNumber; // the new invoice as stored
};
// Returns the new invoice's book and number as stored.
QPair<QString, QString> storeExchange(Db& db, const ExchangeRequest& r, exchange::FeeItemTaxTable& taxes, const StoreInput& in);

struct Outcome : ::Outcome {
    QString book, number;      // the new invoice
    QStringList printedSheets; // "book number" already issued
};
using LayoutPrinter = std::function<receipts::ReceiptHandBack(const receipts::ReceiptData&)>;
// Issues the exchange: in print mode the red invoices and then the new one through
// the invoice-file window (or the layout printer for a layout); an abandoned print
// stops with nothing stored, naming the sheets already issued. Then storeExchange.
Outcome issueExchange(Db& db, const ExchangeRequest& r, exchange::FeeItemTaxTable& taxes, collection::InvoiceFileWindow& window,
                      const LayoutPrinter& layoutPrinter, QWidget* parent);

} // namespace invoicing::internalexchange
