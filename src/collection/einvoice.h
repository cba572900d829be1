#pragma once
// Electronic invoices from the outside e-invoice service: the request document the
// front desk posts for a receipt, the reading of the service's reply, the exchange
// log, and the record of an issued invoice as a receipt of the receipt stock (a book
// named after the invoice code, a sheet for the invoice number, its lines).
//
// The service takes one form field "nextContent" holding the document; values are
// escaped as XML text inside the document and the document as form data, so a buyer
// name with "&" or "<" reaches the service as typed. The reply is text: its status
// (the text of a returnMessage element, or, without one, the reply outside its
// content element with the markup taken away) must read exactly "成功"; the content
// element holds the invoice as Base64 (line breaks allowed) of GBK text.
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

#include "collection/frontdesk.h"
#include "common/decimal.h"
#include "receipts/receiptdata.h"

class Db;
class Prompter;
class QObject;

namespace collection {

// What the cashier entered for the invoice.
struct EInvoiceRequest {
    QString buyerName;    // 付款人, as typed (line breaks kept in the record)
    QString buyerTaxNo;   // 税号
    QString buyerAddress; // 地址
    QString buyerAccount; // 账号
    QString remark;       // 备注
    QString phone;        // buyer's mobile phone
    QString email;        // buyer's e-mail address
    QString issuer;       // 开票人
    QString payee;        // 收款人 (also the reviewer)
    Decimal total;        // tax included; the sum of the lines
    Decimal net;          // without tax
    Decimal tax;
    // Every line of the receipt grid, in its order, a line without an item too: the
    // invoice carries each line's goods code and name, summary, unit, quantity, figures
    // without tax, rate and tax.
    QList<receipts::ReceiptLine> lines;
};

// The refusal of the contact boxes before anything is sent, or empty: a phone or an
// e-mail address is needed, and an e-mail address has an "@".
QString eInvoiceContactRefusal(const QString& phone, const QString& email);

// The request document (one line, no root opening tag, ends with
// "</REQUEST_COMMON_FPKJ>") with every value escaped as XML text.
QString eInvoiceDocument(const EInvoiceRequest& r);
// The form body: "nextContent=" and the document, form-escaped.
QString eInvoiceBody(const EInvoiceRequest& r);
// The body as the log keeps it: the buyer's tax number, address and phone, bank and
// account, mobile phone and e-mail addresses masked.
QString eInvoiceLoggedBody(const EInvoiceRequest& r);
// A personal value for a log: all but its last four characters as "*" (all of it when
// it has eight characters or fewer); e-mail addresses (a list of them too) keep
// their domains.
QString maskedForLog(const QString& value);

// Form data: "%", "&", "=" and "+" inside a value percent-encoded, nothing else.
QString formEscape(const QString& value);
// XML text: "&", "<", ">", quotes escaped.
QString xmlEscape(const QString& value);

struct EInvoiceReply {
    bool answered = false; // the reply was not empty
    bool success = false;  // the status reads exactly "成功" and the invoice could be read
    QString status;        // the status text the reply carried
    QString problem;       // why a success status could not be read as an invoice
    QString invoiceCode;   // FP_DM
    QString invoiceNumber; // FP_HM
    QString pdfUrl;        // PDF_URL
    QString spUrl;         // SP_URL
};
EInvoiceReply readEInvoiceReply(const QString& reply);

// The log of one exchange: the reply's status (a personal value of the request in
// it masked), invoice code and number, never the reply as received (a service may
// echo the buyer's data); two empty lines; the logged body.
QString eInvoiceLogText(const EInvoiceReply& reply, const EInvoiceRequest& request);
// Writes that log into the program folder ("电子发票" + local time yyyyMMddHHmmss +
// ".Log"), owner-only from its creation; returns the file's path, empty when it
// could not be written.
QString writeEInvoiceLog(const EInvoiceReply& reply, const EInvoiceRequest& request, const QDateTime& at);

// --- the record -----------------------------------------------------------------

// The payer link of a receipt: at most one of the four is set.
struct SheetPayer {
    QString contract; // 合同编号
    qint64 zhId = 0;  // ZH_ID
    qint64 djId = 0;  // DJ_ID
    qint64 cwId = 0;  // CW_ID
};

// The payer a receipt is issued to, as the screen shows it: the payer kind and its
// key (contract number, household key, parking registration or space), or no link.
struct ReceiptPayer {
    bool noLink = false; // "开具无付款人关联信息票据"
    PayerType type = PayerType::Merchant;
    QString contract;    // Text2(10)
    QString household;   // the household key (ZH_ID)
    QString parking;     // the registration or space id
    QString parkingKind; // "登记" for a registration, else an owned space
    // The link the sheet stores: none without link or without key.
    SheetPayer link() const;
    // Why the receipt cannot be issued (warning), or empty: a kind chosen without its payer.
    QString refusal() const;
};

struct EInvoiceIssue {
    EInvoiceRequest request;
    QString invoiceCode;
    QString invoiceNumber;
    QString pdfUrl;
    QString spUrl;
    QString typeWord;   // receipt type of a new book (the e-invoice fixed-amount type), may be empty
    QString department; // 开票部门编号
    QString office;     // 管理处
    QString method;     // 收款方式
    QDate date;         // issue and collection date
    SheetPayer payer;
};

// The receipt type of e-invoice books: the first word of the first fixed-amount book
// entry ("book type name") whose text contains "电子发票"; empty when none does.
QString eInvoiceTypeWord(const QStringList& fixedAmountBookEntries);

// The whole exchange for the screen: checks the contacts, makes sure the receivables
// can be matched (`matchFirst`, before anything is issued), posts, logs, reads the
// reply and stores. Returns true when the invoice is issued and recorded; otherwise
// false after a message that says what was issued, if anything.
struct EInvoiceService {
    QString url;
    int timeoutMs = -1;
    QObject* caller = nullptr;     // the screen: one request at a time
    bool plainHttpAllowed = false; // servicesAllowPlainHttp: else an http address is refused
};
// `book` (the collection confirmation's e-invoice road) records the issued invoice and returns empty text, or the
// reason nothing was recorded; the cashier is then told the invoice's code and number.
// What it tells the cashier goes through the screen's prompter.
bool issueEInvoice(const EInvoiceService& service, const EInvoiceIssue& rec, const std::function<bool()>& matchFirst,
                   const std::function<QString(const EInvoiceReply&)>& book, Prompter& prompter);

// Whether the installation lets its outside services (e-invoice, scan-to-pay) be
// reached over plain http, for a test service: 系统设置表 "接口允许HTTP" holding "1".
// Otherwise only https addresses are posted to.
bool servicesAllowPlainHttp(Db& db);
// The e-invoice service's address: 系统设置表 "电子发票接口URL"; null when there is no row.
QString eInvoiceServiceUrl(Db& db);
// Time-out of one e-invoice request in milliseconds: setting "Services/EInvoiceTimeoutSeconds", 30.
int eInvoiceTimeoutMs();

} // namespace collection
