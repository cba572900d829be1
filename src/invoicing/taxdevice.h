#pragma once
// The tax-control device: the seven request texts of the invoicing window, the
// reading of the device's replies, and the one call that carries a request to the
// device and its reply back (TaxDeviceLink).
//
// Every device is reached through TaxDeviceLink only. Requests travel as GBK text;
// a value holding a character GBK cannot write is refused before anything is
// sent (gbkRefusal). Replies are read element by element, by name, in any order;
// an exchange succeeded only when the reply's return code says so.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

namespace invoicing::taxdevice {

// Business codes of the requests.
inline constexpr const char* kSetParameters = "20001";
inline constexpr const char* kQueryKey = "20002";
inline constexpr const char* kNextBlank = "10004";
inline constexpr const char* kSetMargins = "20003";
inline constexpr const char* kIssue = "10008";
inline constexpr const char* kPrint = "20004";
inline constexpr const char* kVoid = "10009";

// The invoice type code of an invoice type name: "007" for a plain invoice (the
// name holds "普通发票", checked first), "004" for a special one ("专用发票"),
// empty for any other name.
QString invoiceTypeCode(const QString& typeName);

// A key serial as the device reports it: every "-" removed.
QString keySerialOf(const QString& configured);

// One element of a request body: its tag, its value, and the field a person knows
// it by (named when the value cannot be sent).
struct Element {
    QString tag;
    QString value;
    QString field;
};

// The values of the seller, the server and the key (settings and key row).
struct DeviceSettings {
    QString serverHost;
    QString serverPort;
    QString keyId;       // 税控钥匙标识, the invoicing terminal
    QString keyPassword; // never shown, never logged
    QString keySerial;   // configured SN, "-" removed
    QString sellerTaxId;
    QString sellerName;
    QString sellerAddressPhone;
    QString sellerBankAccount;
};

// One invoice line: texts as they go to the device.
struct IssueLine {
    QString goodsName;
    QString model;
    QString unit;
    QString quantity;
    QString unitPrice;
    QString amount;
    QString rate;
    QString tax;
    QString goodsCode;
};

// Everything an issue request carries besides the settings and the serial.
struct IssueContent {
    QString typeCode;
    QString kind;                         // "正数票开具" or "负数票开具"
    QString reversedCode, reversedNumber; // a red invoice's original
    QStringList buyer;                    // name, taxpayer id, address and phone, bank and account
    QList<IssueLine> lines;
    QString totalExTax; // the total row's amount text
    QString totalTax;
    QString grandTotal; // 价税合计
    QString remark;
    QString payee;    // 收款人
    QString reviewer; // 复核人
    QString drawer;   // 开票人
};

// A request: business code and comment, and its body in order. The body of an
// issue also holds the line list, written where `fyxm` stands.
struct Request {
    QString business;
    QString comment;
    QList<Element> body;
    QList<IssueLine> lines; // 10008 only
    bool hasLines = false;
    // The request text (lines separated by CR LF, no break after the last).
    QString text() const;
    // The first value GBK cannot write: a message naming its field; empty when all can go.
    QString gbkRefusal() const;
};

Request parameterRequest(const DeviceSettings& s);
Request keyQueryRequest(const DeviceSettings& s);
Request nextBlankRequest(const DeviceSettings& s, const QString& typeCode);
Request marginRequest(const QString& typeCode, int top, int left);
Request issueRequest(const DeviceSettings& s, const QString& serial, const IssueContent& c);
Request printRequest(const DeviceSettings& s, const QString& typeCode, const QString& code, const QString& number);
Request voidRequest(const DeviceSettings& s, const QString& typeCode, const QString& code, const QString& number, const QString& totalExTax,
                    const QString& drawer);

// True when every character of the text has a GBK code. Characters GB18030 adds in
// two bytes (the euro sign, CJK radicals, ideographic description characters, some
// extension-A ideographs), those beyond two bytes and the private-use area have none.
bool fitsGbk(const QString& text);
// The first character XML cannot carry (a control character other than tab, line feed
// and carriage return, U+FFFE, U+FFFF, half a surrogate pair); a null QChar when none.
QChar firstNonXmlCharacter(const QString& text);
// Text to and from the device's code page.
QByteArray toGbk(const QString& text);
QString fromGbk(const QByteArray& bytes);

// Reading a reply.
struct Reply {
    QString text;
    // The text of the first element of that name, entities resolved; empty when missing.
    QString element(const QString& name) const;
    bool has(const QString& name) const;
    // Success: a return code element of "0" (or "0000"). Any other code, or none, fails,
    // whatever the message says.
    bool succeeded() const;
    QString message() const { return element(QStringLiteral("returnmsg")); }
};

// The outcome of one call through the link.
struct Exchange {
    enum class State {
        Answered, // a reply came: read it
        Silent,   // no reply within the time allowed: the work may or may not be done
        Failed,   // the call itself failed (no device, no library): nothing was done
    };
    State state = State::Failed;
    Reply reply;
    QString failure; // for Silent and Failed
    bool answered() const { return state == State::Answered; }
    bool ok() const { return answered() && reply.succeeded(); }
};

// The one call to a device: a GBK request in, a reply (of any length) or a call
// failure out, within the time allowed.
class TaxDeviceLink {
public:
    virtual ~TaxDeviceLink() = default;
    virtual Exchange post(const QByteArray& gbkRequest, int timeoutMs) = 0;
    // Sends a request: refuses values GBK cannot write (a Failed exchange naming the
    // field, nothing sent).
    Exchange send(const Request& request);
};

// Milliseconds a call may take: Invoicing/TaxDeviceTimeoutSeconds, default 30.
int deviceTimeoutMs();

// The device the settings choose (Invoicing/TaxDevice; "simulator", the default and
// the only choice here). Tests install their own with setLinkFactory.
std::unique_ptr<TaxDeviceLink> makeLink();
using LinkFactory = std::unique_ptr<TaxDeviceLink> (*)();
void setLinkFactory(LinkFactory factory); // nullptr restores the settings' choice

// Reply building, for the simulator and tests: a reply to a business with a return
// code, a message, and data elements.
QString replyText(const QString& business, const QString& code, const QString& message, const QList<QPair<QString, QString>>& data = {});

// Escapes the characters XML reserves in text (& < >).
QString xmlEscape(const QString& text);

} // namespace invoicing::taxdevice
