#pragma once
// The receipt exchange's database work: receipt types and books, the department's
// offices and drawers, the search and loading of the receipt to replace, and the
// confirmation that stores an exchange in one transaction (after printing the
// documents through the invoice-file window in print mode).
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "collection/invoicewindows.h"
#include "common/outcome.h"
#include "exchange/exchangerules.h"
#include "exchange/reddocument.h"

class Db;
class QWidget;

namespace exchange {

struct TypeEntry {
    QString text; // code, a blank, name
    QString code;
    int kind = KindInvoice;
};
// Receipt types without a fixed value, then the layouts that manage numbers and the
// department's layouts that do not.
QList<TypeEntry> receiptTypes(Db& db, const QString& department);
// The line limit of a type entry.
int typeLineLimit(Db& db, const TypeEntry& type);
// The department's commercial offices, by code; as "code name" texts.
struct ExchangeOffice {
    QString code, name;
    QString text() const { return code + QLatin1Char(' ') + name; } // as the office choices show it
};
QList<ExchangeOffice> exchangeOfficeChoices(Db& db, const QString& department);
QStringList exchangeOffices(Db& db, const QString& department);

// A found receipt.
struct FoundReceipt {
    qint64 id = 0;
    QString book, number, payer;
};
struct SearchRequest {
    QString department;
    TypeEntry type;
    bool byPayer = false;
    QString payer;
    bool byNumber = false;
    QString number;
    bool byDate = false;
    QDate from, to;
};
// The department's receipts of the type that are neither voided, refunded nor
// exchanged (with or without a red receipt), by book then number.
QList<FoundReceipt> findReceipts(Db& db, const SearchRequest& r);

// The receipt to replace, with its lines as the old-receipt grid shows them
// (项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, "", 对应科目, 应税科目, fee item, line ID).
struct OldReceipt {
    bool found = false;
    QString payer, issued, drawer, method, address, account, taxNo, remark;
    Decimal amount, tax;
    std::optional<qint64> household, registration, space;
    QString office, contract;
    QList<QStringList> lines;
};
OldReceipt loadReceipt(Db& db, qint64 id);

// One exchange as the screen gathered it.
struct ExchangeRequest {
    QString oldBook, oldNumber;
    QString payer, address, taxNo, account, remark; // of the old receipt (red document)
    Decimal oldAmount, oldTax;
    std::optional<qint64> household, registration, space;
    QString office, contract;
    QString method; // the old receipt's payment method
    QDate date;     // exchange date
    QString department, user;
    bool noPrint = false;
    bool red = false;
    SheetChoice redSheet;         // no-print: chosen by hand
    QList<receipts::ReceiptLine> redLines; // priced at the current mapping
    QList<NewReceipt> receipts;   // the set
    QList<SheetChoice> sheets;    // one per receipt: no-print chosen by hand, print filled by the window
    QString officeCode;           // the office for the invoice window: its code
    QString officeName;           // and its name
};

// Stores the exchange in one transaction: the red document, every new receipt on its
// sheet, and the mark of the old receipt (the red sheet, or today's 内换日期 without
// one) while it is neither voided, refunded nor exchanged. A refusal (a sheet taken
// meanwhile, the old receipt exchanged meanwhile) throws DbError::refusal and leaves
// nothing written.
void confirmExchange(Db& db, const ExchangeRequest& r, const QDate& today = QDate::currentDate());

struct ExchangeOutcome : ::Outcome { // the message: refusal or failure to show; empty when done
    QStringList printedSheets;      // "book number" of the sheets the window printed
};
// Print mode first issues the red document and every new receipt through the
// invoice-file window ("票据调换"); a print abandoned stops the exchange with nothing
// stored and names the sheets already printed, to be voided. Then confirmExchange.
ExchangeOutcome issueExchange(Db& db, ExchangeRequest r, collection::InvoiceFileWindow& window, QWidget* parent,
                              const QDate& today = QDate::currentDate());

} // namespace exchange
