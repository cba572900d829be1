/*
 * Turns a receipt into an e-invoice request, posts it, reads the reply and lets the caller book
 * the result. One builder makes both the body sent and the masked copy for the log, so the two
 * keep the same structure. issueEInvoice() at the end drives the sequence: contacts, receivables,
 * post, reading, log, booking, stopping at the first failure that prevents a booked invoice. The
 * service has issued the invoice before booking starts, so a booking failure is reported with the
 * invoice's code and number. The payer and settings helpers keep no state of their own.
 */
#include "collection/einvoice.h"

#include <QDateTime>
#include <QRegularExpression>

#include "common/db.h"
#include "common/http.h"
#include "common/ownerfiles.h"
#include "common/prompter.h"
#include "common/settings.h"
#include "common/textcodec.h"

namespace collection {

namespace {

QString element(const QString& name, const QString& value)
{
    // Both values go into one arg() call, which fills the places in a single pass, so a "%1" typed
    // into a value stays as typed. The name is not escaped and must be a plain tag name.
    return QStringLiteral("<%1>%2</%1>").arg(name, xmlEscape(value));
}

// A number with at least `places` decimals and no trailing zeros beyond them
// (quantity 3 gives "3", rate 0.015 gives "0.015", rate 0.06 gives "0.06").
QString plainNumber(Decimal v, int places)
{
    // Starts from six decimals and drops zeros only behind the point: 0.060000 with two places
    // stops at "0.06", and 100.000000 with none stops at "100.", keeping the zeros of 100.
    QString t = v.toString(6);
    while (t.contains(QLatin1Char('.')) && t.endsWith(QLatin1Char('0')) && t.size() - t.indexOf(QLatin1Char('.')) - 1 > places) t.chop(1);
    // The point goes after the loop, because the loop relies on it to know where the decimals end.
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    return t;
}

QString oneLine(QString s)
{
    // Only CR LF pairs are removed and nothing takes their place: "AB\r\nCD" becomes "ABCD".
    return s.remove(QStringLiteral("\r\n"));
}

// The buyer's personal values as the document carries them: as typed for the
// service, masked for the log.
struct BuyerValues {
    QString taxNo, address, account, phone, email;
};

// Tax number, address, account, phone and e-mail must come from v, not r, because the log copy is
// masked through v alone. The name and remark come from r and read the same in both copies.
QString documentWith(const EInvoiceRequest& r, const BuyerValues& v)
{
    QString d;
    d += element(QStringLiteral("GMF_NSRSBH"), v.taxNo);
    d += element(QStringLiteral("GMF_MC"), oneLine(r.buyerName));
    d += element(QStringLiteral("GMF_DZDH"), v.address);
    d += element(QStringLiteral("GMF_YHZH"), v.account);
    d += element(QStringLiteral("KPR"), r.issuer);
    d += element(QStringLiteral("SKR"), r.payee);
    d += element(QStringLiteral("FHR"), r.payee) + QLatin1Char(' ');
    d += QStringLiteral("<KPLX>0</KPLX><YFP_DM></YFP_DM><YFP_HM></YFP_HM>");
    d += element(QStringLiteral("JSHJ"), r.total.toString(2));
    d += element(QStringLiteral("HJJE"), r.net.toString(2));
    d += element(QStringLiteral("HJSE"), r.tax.toString(2));
    d += QStringLiteral("<KCE></KCE>");
    d += element(QStringLiteral("BZ"), r.remark);
    d += element(QStringLiteral("GMF_SJH"), v.phone);
    d += element(QStringLiteral("GMF_DZYX"), v.email);
    d += QStringLiteral("<FPT_ZH></FPT_ZH><HYLX>0</HYLX>");
    for (int i = 1; i <= 10; ++i) d += QStringLiteral("<BY%1></BY%1>").arg(i);
    // The size has to equal the number of item elements that follow, so both come from r.lines.
    d += QStringLiteral("<COMMON_FPKJ_XMXXS class='COMMON_FPKJ_XMXX' size='%1'>").arg(r.lines.size());
    for (const receipts::ReceiptLine& l : r.lines) {
        d += QStringLiteral("<COMMON_FPKJ_XMXX><FPHXZ>0</FPHXZ>");
        d += element(QStringLiteral("SPBM"), l.goodsCode);
        d += QStringLiteral("<ZXBM></ZXBM><YHZCBS></YHZCBS><LSLBS></LSLBS><ZZSTSGL></ZZSTSGL>");
        d += element(QStringLiteral("XMMC"), l.goodsName);
        d += element(QStringLiteral("GGXH"), l.摘要);
        d += element(QStringLiteral("DW"), l.单位);
        // Number formats differ by field: quantity 3.000000 is written "3", a unit price keeps six
        // decimals, amounts keep two, and a rate has at least two, so 0.1 becomes "0.10".
        d += element(QStringLiteral("XMSL"), plainNumber(l.数量, 0));
        d += element(QStringLiteral("XMDJ"), l.不含税单价.value_or(Decimal()).toString(6));
        d += element(QStringLiteral("XMJE"), l.不含税金额.value_or(Decimal()).toString(2));
        d += element(QStringLiteral("SL"), plainNumber(l.税率, 2));
        d += element(QStringLiteral("SE"), l.税额.toString(2));
        for (int i = 1; i <= 6; ++i) d += QStringLiteral("<BY%1></BY%1>").arg(i);
        d += QStringLiteral("</COMMON_FPKJ_XMXX>");
    }
    d += QStringLiteral("</COMMON_FPKJ_XMXXS></REQUEST_COMMON_FPKJ>");
    return d;
}

// The text of the first element of this name, with a character-data wrapper taken
// away and entities read; null when the text has no such element.
QString elementText(const QString& text, const QString& name)
{
    // The opening tag is matched literally, so an element written with attributes is not found.
    const QString open = QLatin1Char('<') + name + QLatin1Char('>');
    const QString close = QStringLiteral("</") + name + QLatin1Char('>');
    const qsizetype from = text.indexOf(open);
    if (from < 0) return QString();
    const qsizetype start = from + open.size();
    const qsizetype end = text.indexOf(close, start);
    // When the closing tag is missing, everything to the end of the text is taken.
    QString v = text.mid(start, end < 0 ? -1 : end - start).trimmed();
    // The wrapper is 9 characters in front and 3 behind, hence 12 less: "<![CDATA[ab]]>" has 14
    // and gives the 2 of "ab". Entities inside it are plain text and are not decoded.
    if (v.startsWith(QStringLiteral("<![CDATA[")) && v.endsWith(QStringLiteral("]]>"))) return v.mid(9, v.size() - 12);
    // The ampersand comes last. "&amp;lt;" must end as "&lt;"; decoding the ampersand first would
    // turn it into "<".
    v.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    // Null is kept for "no such element", so an element that is present but empty gives empty text
    // here.
    return v.isNull() ? QStringLiteral("") : v;
}

// A document address as the reply gives it. An address begins with its scheme, so
// brackets around the whole of it are left from a wrapper and go, pair by pair;
// brackets inside it are its own (an IPv6 host, a query's key) and stay.
QString addressText(QString v)
{
    v = v.trimmed();
    while (v.size() >= 2 && v.startsWith(QLatin1Char('[')) && v.endsWith(QLatin1Char(']'))) v = v.mid(1, v.size() - 2).trimmed();
    return v;
}

} // namespace

SheetPayer ReceiptPayer::link() const
{
    // At most one key is set, and none when the receipt has no payer link. A household or parking
    // key that is not a number becomes 0, because toLongLong() fails that way; refusal() catches
    // only empty keys.
    SheetPayer l;
    if (noLink) return l;
    switch (type) {
    case PayerType::Merchant: l.contract = contract.trimmed(); break;
    case PayerType::Household: l.zhId = household.toLongLong(); break;
    case PayerType::Parking:
        // A parking key is either a djId or a cwId depending on its kind; every kind other than
        // "登记" is taken as cwId.
        if (parkingKind == QStringLiteral("登记"))
            l.djId = parking.toLongLong();
        else
            l.cwId = parking.toLongLong();
        break;
    }
    return l;
}

QString ReceiptPayer::refusal() const
{
    // Empty text means the payer will do. A receipt without a payer link needs no key at all.
    if (noLink) return QString();
    switch (type) {
    case PayerType::Merchant:
        if (contract.trimmed().isEmpty()) return QStringLiteral("请确定客户\n\n你在客户选择框单击选择");
        break;
    case PayerType::Household:
        if (household.trimmed().isEmpty()) return QStringLiteral("请确定业主\n\n你在业户选择框单击选择");
        break;
    case PayerType::Parking:
        if (parking.trimmed().isEmpty()) return QStringLiteral("请确定车位信息\n\n你在车位选择框单击选择");
        break;
    }
    return QString();
}

QString eInvoiceContactRefusal(const QString& phone, const QString& email)
{
    // Empty text means the contacts will do. One of the two is enough, a given e-mail must contain
    // "@", and the phone's form is not checked.
    if (phone.trimmed().isEmpty() && email.trimmed().isEmpty()) return QStringLiteral("请输入手机号码或E_Mail地址！");
    if (!email.trimmed().isEmpty() && !email.contains(QLatin1Char('@'))) return QStringLiteral("请输入合法EMail地址！");
    return QString();
}

QString xmlEscape(const QString& value)
{
    QString out;
    out.reserve(value.size());
    // One pass over the input, so the ampersands written here are not escaped again: "a<b&c"
    // becomes "a&lt;b&amp;c".
    for (QChar c : value) {
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        case u'\'': out += QStringLiteral("&apos;"); break;
        default: out += c;
        }
    }
    return out;
}

QString formEscape(const QString& value)
{
    QString out;
    out.reserve(value.size());
    // Only the characters that would alter the form body are encoded; blanks and Chinese text pass
    // unchanged. The percent sign is included so that a typed "%26" is not decoded as "&".
    for (QChar c : value) {
        switch (c.unicode()) {
        case u'%': out += QStringLiteral("%25"); break;
        case u'&': out += QStringLiteral("%26"); break;
        case u'=': out += QStringLiteral("%3D"); break;
        case u'+': out += QStringLiteral("%2B"); break;
        default: out += c;
        }
    }
    return out;
}

QString maskedForLog(const QString& value)
{
    if (value.contains(QLatin1Char('@'))) {
        // Every address of a list: whatever stands before each "@" back to a separator.
        static const QRegularExpression local(QStringLiteral("[^\\s,;，；、@]+(?=@)"));
        // Each run of stars is as long as the text it replaces, so positions found in value stay
        // right in out.
        QString out = value;
        QRegularExpressionMatchIterator it = local.globalMatch(value);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            out.replace(m.capturedStart(), m.capturedLength(), QString(m.capturedLength(), QLatin1Char('*')));
        }
        return out;
    }
    // Up to 8 characters are starred completely. Longer values keep their last four: "123456789"
    // becomes "*****6789".
    if (value.size() <= 8) return QString(value.size(), QLatin1Char('*'));
    return QString(value.size() - 4, QLatin1Char('*')) + value.right(4);
}

QString eInvoiceDocument(const EInvoiceRequest& r)
{
    return documentWith(r, {oneLine(r.buyerTaxNo), oneLine(r.buyerAddress), oneLine(r.buyerAccount), r.phone, r.email});
}

QString eInvoiceBody(const EInvoiceRequest& r)
{
    // Form escaping comes last, over the whole document, or the ampersands made by xmlEscape()
    // would split the field: "&lt;" is sent as "%26lt;".
    return QStringLiteral("nextContent=") + formEscape(eInvoiceDocument(r));
}

QString eInvoiceLoggedBody(const EInvoiceRequest& r)
{
    // Line breaks are removed before masking, so the stars and the last four characters match the
    // value as sent.
    const BuyerValues masked{maskedForLog(oneLine(r.buyerTaxNo)), maskedForLog(oneLine(r.buyerAddress)),
                             maskedForLog(oneLine(r.buyerAccount)), maskedForLog(r.phone), maskedForLog(r.email)};
    return QStringLiteral("nextContent=") + formEscape(documentWith(r, masked));
}

EInvoiceReply readEInvoiceReply(const QString& reply)
{
    // Filled as far as reading gets, with success set only at the end. A problem is set only after
    // the status "成功", which is how issueEInvoice() tells a refusal from an invoice reported as
    // issued but unreadable.
    EInvoiceReply out;
    out.answered = !reply.isEmpty();
    if (!out.answered) return out;

    // The status: a returnMessage element, or the reply outside its content.
    QString status = elementText(reply, QStringLiteral("returnMessage"));
    // Without that element the content block is cut out first, or its Base64 text would become
    // part of the status: "<r>成功<content>QUJD</content></r>" leaves "成功". The 10 is the length of
    // the closing tag.
    if (status.isNull()) {
        QString rest = reply;
        const qsizetype open = rest.indexOf(QStringLiteral("<content>"));
        if (open >= 0) {
            const qsizetype close = rest.indexOf(QStringLiteral("</content>"), open);
            rest.remove(open, close < 0 ? rest.size() - open : close + 10 - open);
        }
        rest.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        status = rest;
    }
    out.status = status.trimmed();
    if (out.status != QStringLiteral("成功")) return out;

    // The last content block counts, and the 9 below is the length of its opening tag.
    const qsizetype last = reply.lastIndexOf(QStringLiteral("<content>"));
    if (last < 0) {
        out.problem = QStringLiteral("回复中没有发票内容");
        return out;
    }
    QString block = reply.mid(last + 9);
    // If the closing tag is missing, indexOf() gives -1 and left() then returns the whole rest.
    block = block.left(block.indexOf(QStringLiteral("</content>")));
    // Services wrap long Base64 blocks: blanks and line breaks are not data.
    block.remove(QRegularExpression(QStringLiteral("\\s")));
    QString text;
    try {
        // A decoding error becomes a problem text instead of leaving this function, so the caller
        // can still log the reply and tell the cashier.
        text = DecodeMultibyte(Base64Decode(block));
    } catch (const DecodeError& e) {
        out.problem = e.text();
        return out;
    }
    // A later element of the same name counts: read from the last one.
    auto lastValue = [&](const QString& name) {
        const qsizetype at = text.lastIndexOf(QLatin1Char('<') + name + QLatin1Char('>'));
        return at < 0 ? QString() : elementText(text.mid(at), name);
    };
    out.invoiceCode = lastValue(QStringLiteral("FP_DM")).trimmed();
    out.invoiceNumber = lastValue(QStringLiteral("FP_HM")).trimmed();
    out.pdfUrl = addressText(lastValue(QStringLiteral("PDF_URL")));
    out.spUrl = addressText(lastValue(QStringLiteral("SP_URL")));
    // Both code and number are required for success, while missing document addresses are
    // accepted.
    if (out.invoiceCode.isEmpty() || out.invoiceNumber.isEmpty()) {
        out.problem = QStringLiteral("回复中没有发票代码或发票号码");
        return out;
    }
    out.success = true;
    return out;
}

QString eInvoiceLogText(const EInvoiceReply& reply, const EInvoiceRequest& request)
{
    // A status that repeats a personal value of the request shows it masked too.
    QString status = reply.status;
    QStringList personal{oneLine(request.buyerTaxNo), oneLine(request.buyerAddress), oneLine(request.buyerAccount), request.phone};
    static const QRegularExpression separators(QStringLiteral("[\\s,;，；、]+"));
    // An e-mail box may hold several addresses. They are split so that one of them repeated alone
    // in the status is masked too.
    personal += request.email.split(separators, Qt::SkipEmptyParts);
    // Values under four characters are left alone, since they could match unrelated parts of the
    // status by chance.
    for (const QString& v : personal)
        if (v.trimmed().size() >= 4) status.replace(v.trimmed(), maskedForLog(v.trimmed()));
    // The body is joined on after arg(), because marks in it such as "%26" would be read as place
    // numbers if it were part of the pattern.
    return QStringLiteral("状态：%1\r\n发票代码：%2\r\n发票号码：%3\r\n\r\n\r\n").arg(status, reply.invoiceCode, reply.invoiceNumber) +
           eInvoiceLoggedBody(request) + QStringLiteral("\r\n");
}

QString writeEInvoiceLog(const EInvoiceReply& reply, const EInvoiceRequest& request, const QDateTime& at)
{
    const QString path =
        AppSettings::dataFile(QStringLiteral("电子发票") + at.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".Log"));
    // An empty result from writeOwnerFile() counts as written; otherwise the returned path is
    // empty.
    return writeOwnerFile(path, encodeAnsiText(eInvoiceLogText(reply, request))).isEmpty() ? path : QString();
}

QString eInvoiceTypeWord(const QStringList& fixedAmountBookEntries)
{
    // The first matching entry wins and its text up to the first blank is the type word: "A 电子发票"
    // gives "A". Without a match the result is null.
    for (const QString& e : fixedAmountBookEntries)
        if (e.contains(QStringLiteral("电子发票"))) return e.section(QLatin1Char(' '), 0, 0);
    return QString();
}

bool servicesAllowPlainHttp(Db& db)
{
    const QVariant v = db.scalar(QStringLiteral("SELECT 值 FROM 系统设置表 WHERE 名称 = ?"), {QStringLiteral("接口允许HTTP")});
    // A missing row, NULL or any value other than "1" keeps requests on HTTPS.
    return v.isValid() && !v.isNull() && v.toString().trimmed() == QStringLiteral("1");
}

QString eInvoiceServiceUrl(Db& db)
{
    const QVariant v = db.scalar(QStringLiteral("SELECT 值 FROM 系统设置表 WHERE 名称 = ?"), {QStringLiteral("电子发票接口URL")});
    // A missing row gives null and a NULL value gives empty text; DeskServices::load() relies on
    // the difference to decide whether e-invoices are offered.
    if (!v.isValid()) return QString();
    return v.isNull() ? QStringLiteral("") : v.toString().trimmed();
}

int eInvoiceTimeoutMs()
{
    bool ok = false;
    const int s = AppSettings::value(QStringLiteral("Services/EInvoiceTimeoutSeconds")).toInt(&ok);
    // A missing, unreadable, zero or negative setting means 30 seconds; 45 gives 45000 ms.
    return (ok && s > 0 ? s : 30) * 1000;
}

namespace {

QString issuedButNotBooked(const EInvoiceReply& r, const QString& why)
{
    return QStringLiteral("电子发票已开具（发票代码 %1，发票号码 %2），但收款记录失败：%3\n\n"
                          "票据和应收都没有记录。请记下发票代码和号码，把该发票做红冲处理后重新收款。")
        .arg(r.invoiceCode, r.invoiceNumber, why);
}

} // namespace

// False does not prove that no invoice exists: it also covers one issued but unreadable or not
// booked, and only the message shown tells which. Both functions may be empty; matchFirst is then
// skipped and an issued invoice counts as booked.
bool issueEInvoice(const EInvoiceService& service, const EInvoiceIssue& rec, const std::function<bool()>& matchFirst,
                   const std::function<QString(const EInvoiceReply&)>& book, Prompter& prompter)
{
    const QString title = Messages::systemTitle();
    const QString refusal = eInvoiceContactRefusal(rec.request.phone, rec.request.email);
    if (!refusal.isEmpty()) {
        prompter.info(refusal, title);
        return false;
    }
    // Nothing is issued for receivables that cannot be booked.
    if (matchFirst && !matchFirst()) return false;

    const QString body = eInvoiceBody(rec.request);
    const QString replyText =
        HttpPost(service.url, body, HttpReplyText, service.caller, service.timeoutMs < 0 ? eInvoiceTimeoutMs() : service.timeoutMs,
                 service.plainHttpAllowed ? HttpScheme::PlainAllowed : HttpScheme::HttpsOnly)
            .toString();
    // Nothing is logged for an empty reply; the log begins with the first reply that has text.
    if (replyText.isEmpty()) {
        prompter.show({QStringLiteral("电子发票开具失败，可能是服务器没有工作，请改用纸质发票开具"), Messages::appTitle(), MsgIcon::None,
                       MsgButtons::Ok});
        return false;
    }
    const EInvoiceReply reply = readEInvoiceReply(replyText);
    // Written before the status is judged, so refusals and unreadable replies are logged too. The
    // result is not used, so a log that cannot be written does not stop the booking.
    writeEInvoiceLog(reply, rec.request, QDateTime::currentDateTime());
    if (reply.status != QStringLiteral("成功")) {
        prompter.show({QStringLiteral("电子发票开具失败，可能是设置参数不正确，请改用纸质发票开具"), Messages::appTitle(), MsgIcon::None,
                       MsgButtons::Ok});
        return false;
    }
    // The service reports success but code or number could not be read, so book is not called and
    // the cashier is sent to the log.
    if (!reply.success) {
        prompter.show({
            QStringLiteral("电子发票服务回复开具成功，但%1，收款没有记录。请查看电子发票日志，核对开具的发票。").arg(reply.problem), title,
            MsgIcon::Warning, MsgButtons::Ok});
        return false;
    }
    // The invoice already exists here, so a reason returned by book is shown together with its
    // code and number.
    const QString failed = book ? book(reply) : QString();
    if (!failed.isEmpty()) {
        prompter.show({issuedButNotBooked(reply, failed), title, MsgIcon::Warning, MsgButtons::Ok});
        return false;
    }
    return true;
}

} // namespace collection
