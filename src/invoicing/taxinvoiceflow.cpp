/*
 * Carries one invoice from a seller's stored settings to a printed, voided or refused result, with
 * the tax device and the database kept in step. activate() loads settings, checks the key, settles
 * rows left open by earlier windows and only then shows the next blank number. issue() then claims
 * a serial, sends the invoice and prints it, while reprint() and voidInvoice() deal with an
 * invoice that exists but is not finished. The stage and the three button flags are the shared
 * state that decides which of these may run. The current code, number, book and serial pass
 * between the steps as members, so each step relies on the one before it having set them.
 */
#include "invoicing/taxinvoiceflow.h"

#include <QDateTime>

#include "common/db.h"
#include "common/prompter.h"
#include "common/session.h"
#include "common/settings.h"
#include "invoicing/invoicefiles.h"
#include "invoicing/requestserials.h"
#include "invoicing/taxdevicedata.h"
#include "common/text.h"

namespace invoicing {

using namespace taxdevice;

namespace {

const QString kBr = QStringLiteral("\r\n");

// The answer decides whether a step goes on; every caller treats a No as leaving the flow where it
// stands.
bool ask(Prompter& prompter, const QString& text, const QString& t = Messages::systemTitle())
{
    return prompter.askYesNo(text, t, MsgIcon::Question);
}

QString invoiceWords(const QString& code, const QString& number)
{
    return S("【代码：") + code + S(" ， 号码：") + number + S("】");
}

} // namespace

// The caller's word picks the layout. Book 12, number 00345678, sheet 7 gives "12,00345678,7,打印成功"
// for the two plain callers, and the front desk gets the same text with a comma and the invoice
// code added. The fields are joined without quoting, so the receiver splits them by position.
QString handBackText(const QString& source, const QString& book, const QString& number, qint64 sheetId, const QString& status,
                     const QString& code)
{
    QStringList f{book, number, QString::number(sheetId), status};
    if (source == S("前台收款")) return (f << code).join(QLatin1Char(','));
    if (source == S("内换票处理") || source == S("大业主收款")) return f.join(QLatin1Char(','));
    return QString();
}

// The four collaborators are held by reference and must outlive the flow. Nothing is read or sent
// here; the stage stays Off until activate() runs.
TaxInvoiceFlow::TaxInvoiceFlow(Db& db, TaxDeviceLink& link, const Session& session, Prompter& prompter)
    : m_db(db), m_link(link), m_session(session), m_prompter(prompter)
{
}

// The flags are a second gate beside the stage: issue(), reprint() and voidInvoice() each test
// both, so a lit button alone starts nothing.
void TaxInvoiceFlow::setButtons(bool print, bool reprint, bool voidIt)
{
    m_print = print;
    m_reprint = reprint;
    m_void = voidIt;
}

// Shows the device's own words when it answered and the link's failure text when it did not, so
// the cashier can tell a refusal from a dead connection.
void TaxInvoiceFlow::deviceMessage(const QString& head, const Exchange& e, const QString& tail)
{
    const QString returned = e.answered() ? e.reply.message() : e.failure;
    m_prompter.tell(head + kBr + S("【") + returned + S("】") + (tail.isEmpty() ? QString() : kBr + kBr + tail));
}

QString TaxInvoiceFlow::keyMessage() const
{
    // The key's password is never part of a message.
    return S("获取税控服务器信息失败！") + kBr + S("请检查是否插入税控钥匙！") + kBr + S("税控钥匙标识是【") + m_settings.keyId + S("】");
}

// Replaces only the key identifier and password in the settings; the key serial, address, bank
// account and margins stay as activate() loaded them.
bool TaxInvoiceFlow::findWorkstationKey(const QString& diskId)
{
    try {
        const std::optional<KeyRow> key = workstationKey(m_db, m_session.CurrentDeptNo, diskId);
        if (!key) return false;
        m_settings.keyId = key->keyId;
        m_settings.keyPassword = key->password;
        return true;
    } catch (const DbError& e) {
        m_prompter.tell(e.plainLead() + S("错误代码：") + e.nativeCode() + S(" 错误描述：") + e.description());
        return false;
    }
}

// Starts from Off with all buttons dark, so every early return below leaves a window that can
// issue nothing. Running it again reloads the settings from the database.
void TaxInvoiceFlow::activate()
{
    setButtons(false, false, false);
    m_stage = Stage::Off;
    try {
        const std::optional<TaxpayerSettings> t = loadTaxpayer(m_db);
        if (!t) {
            m_prompter.tell(S("开票服务器及纳税人信息没有设置！") + kBr + S("请先去进行【开票服务器及纳税人设置】！"));
            return;
        }
        m_settings.serverHost = t->host;
        m_settings.serverPort = t->port;
        m_settings.sellerTaxId = t->taxId;
        m_settings.sellerName = t->name;

        const QStringList names = invoicerNames(AppSettings::dataFile(S("开票人配置.ini")));
        // value() gives an empty string for an index past the end, so a short list is harmless. An
        // empty name leaves what the caller put into the request.
        if (!names.value(0).isEmpty()) request.collector = names.value(0);
        if (!names.value(1).isEmpty()) request.reviewer = names.value(1);
        if (!names.value(2).isEmpty()) request.issuer = names.value(2);

        const std::optional<KeyRow> key = currentKey(m_db, m_session.CurrentDeptNo);
        // Cleared before the key is tested, so a department without a key does not keep the
        // address and bank account of an earlier activation.
        m_settings.sellerAddressPhone.clear();
        m_settings.sellerBankAccount.clear();
        if (!key) {
            m_prompter.tell(S("开票部门【") + m_session.CurrentDeptName + S("】") + kBr + S("对应的税控钥匙在当前电脑上未被激活！") + kBr +
                           S("请与系统管理员联系！"));
            return;
        }
        m_settings.keyId = key->keyId;
        m_settings.keyPassword = key->password;
        m_settings.keySerial = keySerialOf(key->serial);
        m_settings.sellerAddressPhone = key->addressPhone;
        m_settings.sellerBankAccount = key->bankAccount;
        m_top = marginValue(key->top);
        m_left = marginValue(key->left);
        // Both texts are needed: the flow stops before any request goes to the device when either
        // is empty.
        if (m_settings.sellerAddressPhone.isEmpty() || m_settings.sellerBankAccount.isEmpty()) {
            m_prompter.tell(S("开票部门的营业地址或开户银行信息没有设置！"));
            return;
        }
    } catch (const DbError& e) {
        m_prompter.tell(e.plainLead() + S("错误代码：") + e.nativeCode() + S(" 错误描述：") + e.description());
        return;
    }
    // The order matters. The key must be confirmed before the device is asked about invoices, and
    // open rows must be settled before queryNextBlank(), which overwrites the current code and
    // number and would lose a leftover invoice waiting to be voided.
    if (!queryKey()) return;
    if (!settleOpenRequests()) return;
    queryNextBlank();
}

// Sends the current settings to the device. It runs ahead of the key query, the blank query and
// each issue, and tells the failure itself; the callers add their own message about the key.
bool TaxInvoiceFlow::setParameters()
{
    const Exchange e = m_link.send(parameterRequest(m_settings));
    if (e.ok()) return true;
    if (e.answered())
        deviceMessage(S("参数设置报文返回错误信息："), e);
    else
        m_prompter.tell(S("错误代码：-1 错误描述：") + e.failure);
    return false;
}

// Checks that the key the device reports is the one stored for the department, so that invoices
// are not issued on another department's key.
bool TaxInvoiceFlow::queryKey()
{
    if (!setParameters()) {
        m_prompter.tell(keyMessage());
        setButtons(false, false, false);
        return false;
    }
    const Exchange e = m_link.send(keyQueryRequest(m_settings));
    if (!e.ok()) {
        deviceMessage(S("查询税控钥匙信息报文返回错误信息："), e, S("请关闭发票打印画面，重新调用打印画面！"));
        setButtons(false, false, false);
        return false;
    }
    const QString queried = e.reply.element(QStringLiteral("keyno"));
    // An exact text comparison; a missing element that reads as empty also fails it unless the
    // stored serial is empty too.
    if (queried != m_settings.keySerial) {
        m_prompter.tell(S("开票部门【") + m_session.CurrentDeptName + S("】") + kBr + S("设置的税控钥匙SN是【") + m_settings.keySerial +
                       S("】") + kBr + S("查询的税控钥匙SN是【") + queried + S("】") + kBr + S("两个税控钥匙序列号不一致，请检查！"));
        setButtons(false, false, false);
        return false;
    }
    // Lights the print button while the stage is still Off, so issue() keeps refusing until
    // queryNextBlank() reaches Ready.
    setButtons(true, false, false);
    return true;
}

// Fills code and number only for Known, and message only for the other two results. Silent is kept
// apart from Refused, though the callers here treat both as "the device has not confirmed".
TaxInvoiceFlow::Blank TaxInvoiceFlow::nextBlank(const QString& typeCode, QString* code, QString* number, QString* message)
{
    const Exchange e = m_link.send(nextBlankRequest(m_settings, typeCode));
    if (e.state == Exchange::State::Silent) {
        *message = e.failure;
        return Blank::Silent;
    }
    if (!e.ok()) {
        *message = e.answered() ? e.reply.message() : e.failure;
        return Blank::Refused;
    }
    *code = e.reply.element(QStringLiteral("dqfpdm"));
    *number = e.reply.element(QStringLiteral("dqfphm"));
    return Blank::Known;
}

void TaxInvoiceFlow::queryNextBlank()
{
    // Emptied first, so a failed query does not leave an old invoice number on show.
    m_code.clear();
    m_number.clear();
    if (!setParameters()) {
        m_prompter.tell(keyMessage());
        setButtons(false, false, false);
        m_stage = Stage::Off;
        return;
    }
    QString code, number, message;
    // A type name without a code still gets a blank number shown, by way of the fallback code;
    // issue() refuses such a type before anything is sent for it.
    if (nextBlank(invoiceTypeCode(request.typeName).isEmpty() ? QStringLiteral("004") : invoiceTypeCode(request.typeName), &code, &number,
                  &message) != Blank::Known) {
        m_prompter.tell(S("查询当前未开票号报文返回错误信息：") + kBr + S("【") + message + S("】") + kBr + kBr +
                       S("请关闭发票打印画面，重新调用打印画面！"));
        setButtons(false, false, false);
        m_stage = Stage::Off;
        return;
    }
    m_code = code;
    m_number = number;
    setButtons(true, false, false);
    m_stage = Stage::Ready;
}

// Decides the fate of each open row by comparing its number with the device's next blank. For a
// row with number 00000012, a next blank of 00000012 means nothing was issued and the row goes;
// 00000013 means it was issued and must be voided. True means no row is left open and this window
// may go on.
bool TaxInvoiceFlow::settleOpenRequests()
{
    QList<OpenRequest> open;
    try {
        open = openRequests(m_db, m_session.CurrentDeptNo);
    } catch (const DbError& e) {
        m_prompter.tell(e.plainLead() + S("错误代码：") + e.nativeCode() + S(" 错误描述：") + e.description());
        setButtons(false, false, false);
        return false;
    }
    for (const OpenRequest& r : open) {
        QString code, number, message;
        // Asked with the row's own type, which may differ from the type this window is about to
        // issue.
        const Blank b = nextBlank(r.typeCode, &code, &number, &message);
        if (b != Blank::Known) {
            m_prompter.tell(S("上次开具的发票") + invoiceWords(r.code, r.number) + S("税控设备没有确认是否开具：") + kBr + S("【") +
                           message + S("】") + kBr + kBr + S("请检查税控设备后重新调用打印画面！"));
            setButtons(false, false, false);
            m_stage = Stage::Off;
            return false;
        }
        try {
            if (code == r.code && number == r.number) {
                // The device's next blank number is still this one: nothing was issued.
                deleteRequest(m_db, r.serial);
                continue;
            }
            // Buyer and totals stay unset, because the request in this window describes another
            // invoice.
            Completion c;
            c.confirmedAt = QDateTime::currentDateTime();
            c.book = r.book;
            c.code = r.code;
            c.number = r.number;
            c.kind = S("正数票开具");
            completeRequest(m_db, r.serial, c);
        } catch (const DbError& e) {
            m_prompter.tell(e.plainLead() + S("错误代码：") + e.nativeCode() + S(" 错误描述：") + e.description());
            setButtons(false, false, false);
            return false;
        }
        // Issued by an earlier window and never handed over: it is voided before anything else.
        m_serial = r.serial;
        m_typeCode = r.typeCode;
        m_code = r.code;
        m_number = r.number;
        m_book = r.book;
        m_stage = Stage::Leftover;
        setButtons(false, false, true);
        m_prompter.tell(S("上次开具的发票") + invoiceWords(r.code, r.number) + S("已在税控设备上开具，但没有完成打印处理！") + kBr +
                       S("请先将该发票作废（【发票作废】），再开具本次发票。"));
        return false;
    }
    return true;
}

// Stores the issued invoice's details in the row of the current serial. On a failure the pending
// flag stays set, and reprint() and voidInvoice() call this again before they talk to the device.
bool TaxInvoiceFlow::complete(const QString& code, const QString& number)
{
    Completion c;
    c.confirmedAt = QDateTime::currentDateTime();
    c.book = m_book;
    c.code = code;
    c.number = number;
    c.kind = request.kind;
    // Splits at the first bar: "0440|123" has it at index 4, giving code "0440" and number "123".
    // Without a bar both fields stay empty, as for an ordinary invoice.
    const int bar = reversed.indexOf(QLatin1Char('|'));
    if (bar >= 0) {
        c.reversedCode = reversed.left(bar);
        c.reversedNumber = reversed.mid(bar + 1);
    }
    c.buyer = request.buyer;
    c.totalExTax = leadingNumber(request.totalExTax);
    c.totalTax = leadingNumber(request.totalTax);
    try {
        completeRequest(m_db, m_serial, c);
        m_completionPending = false;
        return true;
    } catch (const DbError& e) {
        m_completionPending = true;
        m_prompter.tell(S("发票") + invoiceWords(code, number) + S("已开具，但开票记录未能保存：") + kBr + e.text() + kBr + kBr +
                       S("请选择【发票重打】或者【发票作废】操作！"));
        return false;
    }
}

// Runs in three parts: checks that leave no trace, the claim of a serial, and the send with its
// outcome. A cancel or failure in the first part mostly leaves the stage at Ready, so the cashier
// can simply try again; a number without a free sheet turns the flow Off. True is returned only
// after printing has been confirmed.
bool TaxInvoiceFlow::issue()
{
    if (m_stage != Stage::Ready || !m_print) return false;
    // Book and sheet are looked up anew at each attempt, so a sheet used since the last try is not
    // taken over.
    m_book.clear();
    m_sheetId = 0;
    std::optional<Sheet> sheet;
    QString usedIn;
    try {
        sheet = freeSheet(m_db, m_session.CurrentDeptNo, request.typeName, m_number);
        // Asked only when no free sheet was found, to choose between the two refusal texts below.
        if (!sheet) usedIn = bookUsingSheet(m_db, m_session.CurrentDeptNo, request.typeName, m_number);
    } catch (const DbError& e) {
        m_prompter.tell(e.plainLead() + S("错误代码：") + e.nativeCode() + S(" 错误描述：") + e.description());
        return false;
    }
    if (!sheet) {
        // A sheet of the number that was used on another road (an export through the
        // invoicing software) is named as used, not as never registered.
        m_prompter.info(usedIn.isEmpty()
                            ? S("发票号码【") + m_number + S("】") + kBr + S("未做票据入库及领用处理！") + kBr + S("请先进行发票入库及领用操作！")
                            : S("发票号码【") + m_number + S("】") + kBr + S("在票据入库单【") + usedIn + S("】中已经使用，不能再次开具！") + kBr +
                                  S("请核对税控设备中的当前发票号码！"),
                        Messages::appTitle(), MsgIcon::None);
        setButtons(false, false, false);
        m_stage = Stage::Off;
        return false;
    }
    m_sheetId = sheet->id;
    m_book = sheet->book;
    m_prompter.tell(S("请检查打印机是否已连接，并且电源已打开！"), MsgIcon::Warning);
    if (!ask(m_prompter, S("请检查当前打印的发票") + kBr + invoiceWords(m_code, m_number) + S("（票据入库单【") + m_book + S("】）") + kBr +
             S("是否与打印机中的第一张发票号码一致？")))
        return false;
    if (!ask(m_prompter, S("您确定要打印发票吗？"))) return false;
    // An invoice type the device does not know sends nothing at all.
    const QString typeCode = invoiceTypeCode(request.typeName);
    if (typeCode.isEmpty()) {
        m_prompter.tell(S("发票类型不正确！") + kBr + S("程序只支持百旺金赋增值税发票打印!"));
        return false;
    }
    if (!setParameters()) {
        m_prompter.tell(keyMessage());
        return false;
    }
    // The margins go out before the serial is taken, so a refusal here leaves no open row behind.
    const Exchange margins = m_link.send(marginRequest(typeCode, m_top, m_left));
    if (!margins.ok()) {
        deviceMessage(S("打印页边距设置报文返回错误信息："), margins);
        m_prompter.tell(S("打印页边距设置失败！请重新设置打印页边距！"));
        return false;
    }
    m_typeCode = typeCode;

    // The same content serves the check below and the real request, so what was checked is what is
    // sent.
    IssueContent c;
    c.typeCode = typeCode;
    c.kind = request.kind;
    const int bar = reversed.indexOf(QLatin1Char('|'));
    if (bar >= 0) {
        c.reversedCode = reversed.left(bar);
        c.reversedNumber = reversed.mid(bar + 1);
    }
    c.buyer = request.buyer;
    for (const collection::InvoiceLine& l : request.lines)
        c.lines << IssueLine{l.item, l.model, l.unit, l.quantity, l.exTaxUnitPrice, l.exTaxAmount, l.rate, l.tax, l.goodsCode};
    c.totalExTax = request.totalExTax;
    c.totalTax = request.totalTax;
    c.grandTotal = request.grandTotal;
    c.remark = request.remark;
    c.payee = request.collector;
    c.reviewer = request.reviewer;
    c.drawer = request.issuer;
    // A value the invoice cannot carry is refused before a serial is taken.
    const QString refusal = issueRequest(m_settings, formatSerial(m_session.CurrentDeptNo, 2000, 0), c).gbkRefusal();
    if (!refusal.isEmpty()) {
        m_prompter.tell(refusal);
        return false;
    }
    try {
        // The row must exist before the send: if the program stops between the two, the next
        // activation finds it open and compares its number with the device.
        m_serial = newRequestSerial(m_db, PendingRequest{m_session.CurrentDeptNo, typeCode, m_code, m_number, m_book, request.kind},
                                    QDate::currentDate().year());
    } catch (const DbError& e) {
        m_prompter.tell(e.plainLead() + S("发票请求流水号函数出错！") + kBr + S("错误代码: ") + e.nativeCode() + S(" 错误描述: ") + e.description());
        m_prompter.tell(S("发票请求流水号生成失败，请重新打印！"));
        m_serial.clear();
        return false;
    }

    // From here the invoice may exist on the device. The branches sort the outcome into issued,
    // unknown and refused; only an issued one passes on to complete() and printing.
    const Exchange e = m_link.send(issueRequest(m_settings, m_serial, c));
    QString code, number;
    if (e.ok()) {
        // The device's reply decides the code and number, even if they differ from the blank shown
        // before.
        code = e.reply.element(QStringLiteral("fpdm"));
        number = e.reply.element(QStringLiteral("fphm"));
    } else if (e.state == Exchange::State::Silent) {
        // No answer: the device's next blank number tells whether the invoice exists.
        QString nextCode, nextNumber, message;
        const Blank b = nextBlank(typeCode, &nextCode, &nextNumber, &message);
        if (b != Blank::Known) {
            // Whether the invoice exists is unknown, so the row is left open and the stage goes
            // Off; trying again in this window could issue a second invoice.
            setButtons(false, false, false);
            m_stage = Stage::Off;
            m_prompter.tell(S("发票开具请求没有应答，税控设备也没有确认发票") + invoiceWords(m_code, m_number) + S("是否已开具：") + kBr +
                           S("【") + message + S("】") + kBr + kBr + S("请检查税控设备后重新调用打印画面，程序将先核对该发票！"));
            return false;
        }
        // The number is still blank, so nothing was issued. The stage stays Ready and the same
        // number can be tried again.
        if (nextCode == m_code && nextNumber == m_number) {
            try {
                deleteRequest(m_db, m_serial);
            } catch (const DbError&) {
                // The row stays open; the next window settles it with the device.
            }
            m_prompter.tell(S("发票开具请求没有应答，发票") + invoiceWords(m_code, m_number) + S("没有开具！") + kBr + S("【") + e.failure +
                           S("】") + kBr + kBr + S("请重新打印！"));
            return false;
        }
        // The device has moved past the number shown, for example from 00000012 to 00000013, so
        // the invoice counts as issued under the code and number held here.
        code = m_code;
        number = m_number;
    } else {
        deviceMessage(S("发票开具报文返回错误信息："), e, S("发票【") + m_number + S("】开具失败！"));
        try {
            deleteRequest(m_db, m_serial);
        } catch (const DbError& d) {
            m_prompter.tell(d.plainLead() + S("错误代码：") + d.nativeCode() + S(" 错误描述：") + d.description());
        }
        return false;
    }
    m_code = code;
    m_number = number;
    // Set before the record is completed, so that a database failure still leaves the invoice open
    // to reprint and void.
    m_stage = Stage::Issued;
    if (!complete(code, number)) {
        // Nothing has been printed at this point; a reprint first completes the record and then
        // prints for the first time.
        setButtons(false, true, true);
        return false;
    }
    return printIssued(typeCode);
}

// Shared by issue() and reprint(). A failed print and a cashier's No end the same way, with the
// stage at Issued and both reprint and void offered; only a Yes writes the hand-back and reaches
// Done.
bool TaxInvoiceFlow::printIssued(const QString& typeCode)
{
    const Exchange p = m_link.send(printRequest(m_settings, typeCode, m_code, m_number));
    if (!p.ok()) {
        deviceMessage(S("发票打印报文返回错误信息："), p,
                      S("发票【") + m_number + S("】打印失败！") + kBr + S("请选择【发票重打】或者【发票作废】操作！"));
        setButtons(false, true, true);
        return false;
    }
    if (!ask(m_prompter, S("请检查发票打印是否正确？") + kBr + S("如果正确，程序将继续做票据最终处理！") + kBr +
                 S("如果不正确，请选择【发票重打】或者【发票作废】操作！"),
             Messages::appTitle())) {
        setButtons(false, true, true);
        return false;
    }
    m_handBack = handBackText(request.caller, m_book, m_number, m_sheetId, S("打印成功"), m_code);
    m_stage = Stage::Done;
    return true;
}

// Prints the same code and number again and takes no new serial or sheet.
bool TaxInvoiceFlow::reprint()
{
    if (m_stage != Stage::Issued || !m_reprint) return false;
    if (!ask(m_prompter, S("【发票重打】说明：") + kBr + S("重新打印发票是指在【发票打印】过程中出现打印机等故障") + kBr +
             S("但是与发票号码对应的纸质发票是完好的，") + kBr + S("这种情况下可以使用【发票重打】，否则使用【发票作废】！") + kBr + kBr +
             S("您确定要重新打印发票吗？")))
        return false;
    const QString typeCode = invoiceTypeCode(request.typeName);
    if (typeCode.isEmpty()) {
        m_prompter.tell(S("发票类型不正确！"));
        return false;
    }
    // The record comes before the paper: while it cannot be saved, nothing is sent to the printer.
    if (m_completionPending && !complete(m_code, m_number)) return false;
    return printIssued(typeCode);
}

// Voids either this window's invoice or a leftover one. The device goes first and the record
// second, with a flag between them so that each half can be retried alone.
bool TaxInvoiceFlow::voidInvoice()
{
    if ((m_stage != Stage::Issued && m_stage != Stage::Leftover) || !m_void) return false;
    if (m_deviceVoided) return recordVoidAndFinish(); // the device has voided it: only the record is retried
    if (!ask(m_prompter, S("【发票作废】说明：") + kBr + S("发票作废是指在【发票打印】过程中出现卡纸等故障，") + kBr +
             S("导致当前发票号码的纸质发票打印作废！") + kBr + S("这种情况下可以使用【发票作废】，否则使用【发票重打】！") + kBr + kBr +
             S("您确定要作废当前发票吗？")))
        return false;
    // A leftover invoice keeps the type from its own row, since the request names the type of the
    // invoice still to be issued.
    const QString typeCode = m_stage == Stage::Leftover ? m_typeCode : invoiceTypeCode(request.typeName);
    if (typeCode.isEmpty()) {
        m_prompter.tell(S("发票类型不正确！"));
        return false;
    }
    if (!ask(m_prompter, S("当前已开具发票：") + kBr + invoiceWords(m_code, m_number) + kBr + kBr + S("您确定要作废当前已开具的发票吗？")))
        return false;
    // A completion still pending is saved first; if that fails again, the invoice is not voided on
    // the device.
    if (m_completionPending && !complete(m_code, m_number)) return false;
    // The request's total belongs to this window's invoice, so a leftover one is sent with an
    // empty total.
    const QString total = m_stage == Stage::Leftover ? QString() : request.totalExTax;
    const Exchange e = m_link.send(voidRequest(m_settings, typeCode, m_code, m_number, total, request.issuer));
    if (!e.ok()) {
        deviceMessage(S("发票作废报文返回错误信息："), e,
                      S("当前已开具发票：") + kBr + invoiceWords(m_code, m_number) + S("作废失败！") + kBr + S("请重新操作！"));
        // After a refused void only the void button stays lit, so reprint is no longer offered for
        // this invoice.
        setButtons(false, false, true);
        return false;
    }
    // Set before the record is written: if that write fails, the next click goes straight to the
    // record and sends no second void.
    m_deviceVoided = true;
    m_prompter.tell(S("当前已开具发票：") + kBr + invoiceWords(m_code, m_number) + S("已作废成功！"));
    return recordVoidAndFinish();
}

// Writes the void to the database and then ends by stage: a leftover invoice leads on to this
// window's own invoice, any other closes the window with a hand-back.
bool TaxInvoiceFlow::recordVoidAndFinish()
{
    try {
        recordVoid(m_db, m_serial, m_book, m_number, request.issuer, QDateTime::currentDateTime());
    } catch (const DbError& e) {
        setButtons(false, false, true);
        m_prompter.tell(S("发票") + invoiceWords(m_code, m_number) + S("已在税控设备上作废，但作废记录未能保存：") + kBr + e.text() + kBr +
                       kBr + S("请再点【发票作废】重新保存作废记录（不会再次向税控设备发送作废）。"));
        return false;
    }
    // Reset once the record is saved, otherwise the void of a further leftover invoice would skip
    // the device.
    m_deviceVoided = false;
    if (m_stage == Stage::Leftover) {
        // The earlier invoice is settled: this window's invoice can be issued now.
        m_serial.clear();
        m_book.clear();
        // Another open row may turn up here and make the stage Leftover again; the next blank is
        // asked for only when none is left. False keeps the window open, because its own invoice
        // is not issued yet.
        if (settleOpenRequests()) queryNextBlank();
        return false;
    }
    m_handBack = handBackText(request.caller, m_book, m_number, m_sheetId, S("发票作废"), m_code);
    m_stage = Stage::Done;
    return true;
}

// Off, Ready and Done leave without a question. For an issued or leftover invoice the cashier's
// answer is the result, and nothing is changed by asking.
bool TaxInvoiceFlow::mayLeave()
{
    if (m_stage != Stage::Issued && m_stage != Stage::Leftover) return true;
    return ask(m_prompter, S("当前发票") + invoiceWords(m_code, m_number) + S("已经开具，") + kBr + S("但还没有确认打印，也没有作废！") + kBr + kBr +
               S("您确定要退出吗？"));
}

} // namespace invoicing
