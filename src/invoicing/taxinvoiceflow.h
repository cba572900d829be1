#pragma once
// The work of the tax-control invoicing window without its controls: loading the
// seller, the names and the department's key, asking the device for the key and
// the next blank invoice, issuing and printing, reprint and void, and the
// hand-back to the caller. It asks and tells the cashier through Messages, so a
// test drives it as the window does.
//
// The request row is written, with the invoice shown, before the issue request
// goes out, and deleted only on the device's refusal. When the device does not
// answer an issue, its next blank number decides: the shown number used → the
// row is completed and printing goes on; unused → the row is deleted; no answer
// again → printing stays off, and the department's next window settles the row
// (asking the device) before it issues anything.
#include <QString>
#include <QStringList>

#include "collection/receiptdispatch.h"
#include "invoicing/taxdevice.h"

class Db;
class Prompter;
struct Session;

namespace invoicing {

// The hand-back text for the caller's word: book, number, sheet ID, status and,
// for the front desk, the invoice code. Empty for a word that gets none.
QString handBackText(const QString& source, const QString& book, const QString& number, qint64 sheetId, const QString& status,
                     const QString& code);

class TaxInvoiceFlow {
public:
    enum class Stage {
        Off,      // nothing can be issued (no key, no answer, no sheet)
        Ready,    // the next blank invoice is shown
        Issued,   // issued, print failed or not yet confirmed: reprint or void
        Leftover, // an invoice an earlier window issued and never finished: void it first
        Done,     // handed back
    };

    TaxInvoiceFlow(Db& db, taxdevice::TaxDeviceLink& link, const Session& session, Prompter& prompter);

    collection::InvoiceRequest request; // what the caller filled; the cashier edits names, buyer and remark
    QString reversed;                   // a red invoice's original: code "|" number

    // Activation: seller, names, key, key query, open requests, next blank invoice.
    void activate();
    // The department's key row of the computer whose first disk has the serial
    // `diskId`: true with its key identifier and password taken; false when there is
    // none, or when the read fails (the failure told with its error code).
    bool findWorkstationKey(const QString& diskId);
    // 发票打印, 发票重打, 发票作废: true when the window is to close (hand-back written).
    bool issue();
    bool reprint();
    bool voidInvoice();
    // Whether the window may close now; asks first while an issued invoice is
    // neither confirmed nor voided.
    bool mayLeave();

    Stage stage() const { return m_stage; }
    bool canPrint() const { return m_print; }
    bool canReprint() const { return m_reprint; }
    bool canVoid() const { return m_void; }
    QString invoiceCode() const { return m_code; }
    QString invoiceNumber() const { return m_number; }
    QString receiptBook() const { return m_book; }
    qint64 receiptId() const { return m_sheetId; }
    QString requestSerial() const { return m_serial; }
    QString handBack() const { return m_handBack; }
    const taxdevice::DeviceSettings& settings() const { return m_settings; }
    // The margins sent before each issue (the key row's).
    int marginTop() const { return m_top; }
    int marginLeft() const { return m_left; }
    void setMargins(int top, int left)
    {
        m_top = top;
        m_left = left;
    }

private:
    void setButtons(bool print, bool reprint, bool voidIt);
    bool setParameters();
    bool queryKey();
    void queryNextBlank();
    // The next blank invoice of the type: answered (code, number), refused, or silent.
    enum class Blank { Known, Refused, Silent };
    Blank nextBlank(const QString& typeCode, QString* code, QString* number, QString* message);
    bool settleOpenRequests();
    bool complete(const QString& code, const QString& number);
    bool printIssued(const QString& typeCode);
    bool recordVoidAndFinish();
    void deviceMessage(const QString& head, const taxdevice::Exchange& e, const QString& tail = QString());
    QString keyMessage() const;

    Db& m_db;
    taxdevice::TaxDeviceLink& m_link;
    const Session& m_session;
    Prompter& m_prompter; // the screen's: what the flow tells and asks the cashier
    taxdevice::DeviceSettings m_settings;
    Stage m_stage = Stage::Off;
    bool m_print = false, m_reprint = false, m_void = false;
    QString m_code, m_number; // current invoice
    QString m_typeCode;
    QString m_serial;
    QString m_book;
    qint64 m_sheetId = 0;
    bool m_completionPending = false;
    bool m_deviceVoided = false;
    int m_top = 0, m_left = 0;
    QString m_handBack;
};

} // namespace invoicing
