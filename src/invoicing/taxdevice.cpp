/*
 * Turns settings and invoice data into XML requests for the tax-control device, sends them and
 * reads the answers. The builder functions fill a Request, and the order of its body is the order
 * text() writes. TaxDeviceLink::send() checks the values, encodes the text and passes the bytes to
 * post() of the link that makeLink() chose. The answer is then searched by element name through
 * Reply, and replyText() builds answers of the same shape. The one piece of shared state is the
 * factory pointer, which makeLink() consults before the settings.
 */
#include "invoicing/taxdevice.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <iterator>

#include "common/settings.h"
#include "invoicing/simulator.h"
#include "common/text.h"

namespace invoicing::taxdevice {

namespace {

const QString kBreak = QStringLiteral("\r\n");

LinkFactory g_factory = nullptr;

QString elementLine(const QString& indent, const QString& tag, const QString& value)
{
    return indent + QLatin1Char('<') + tag + QLatin1Char('>') + xmlEscape(value) + QStringLiteral("</") + tag + QLatin1Char('>');
}

Element E(const char* tag, const QString& value, const char* field = "")
{
    return Element{QString::fromLatin1(tag), value, S(field)};
}

QString unescape(QString t)
{
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    t.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    t.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    // Ampersands must come last: an escaped "&amp;lt;" has to read back as "&lt;", and resolving
    // the ampersand first would carry it on to "<".
    t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return t;
}

// After the name the pattern demands white space, a slash or a closing bracket, so a search for
// "sl" does not stop at "slx". The body is matched as short as possible and may span lines. A
// self-closing element matches with an empty capture: has() says yes while element() returns empty
// text.
QRegularExpressionMatch findElement(const QString& text, const QString& name)
{
    const QRegularExpression re(QStringLiteral("<%1(?:\\s[^>]*)?(?:/>|>(.*?)</%1\\s*>)").arg(QRegularExpression::escape(name)),
                                QRegularExpression::DotMatchesEverythingOption);
    return re.match(text);
}

} // namespace

QString xmlEscape(const QString& text)
{
    QString t = text;
    // Ampersands go first: "A<B" becomes "A&lt;B", but in the reverse order the new ampersand
    // would be escaped again, giving "A&amp;lt;B". Quotes stay as they are because the values land
    // between tags, not in attributes.
    t.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    t.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    t.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return t;
}

QString invoiceTypeCode(const QString& typeName)
{
    if (typeName.contains(S("普通发票"))) return QStringLiteral("007");
    if (typeName.contains(S("专用发票"))) return QStringLiteral("004");
    return QString();
}

QString keySerialOf(const QString& configured)
{
    QString s = configured;
    s.remove(QLatin1Char('-'));
    return s;
}

namespace {

// Characters GB18030 writes in two bytes that GBK has no code for: the euro sign, ǹ
// and ḿ, CJK radicals, ideographic description characters, 〾, vertical forms and
// ideographs GB18030 moved from GBK's private-use codes to their own. A GBK reader
// refuses them.
bool gb18030Only(char16_t u)
{
    static const char16_t single[] = {0x01F9, 0x1E3F, 0x20AC, 0x2E81, 0x2E84, 0x2E88, 0x2E8B, 0x2E8C, 0x2E97, 0x2EA7, 0x2EAA, 0x2EAE,
                                      0x2EB3, 0x2EB6, 0x2EB7, 0x2EBB, 0x2ECA, 0x303E, 0x3447, 0x3473, 0x359E, 0x360E, 0x361A, 0x3918,
                                      0x396E, 0x39CF, 0x39D0, 0x39DF, 0x3A73, 0x3B4E, 0x3C6E, 0x3CE0, 0x4056, 0x415F, 0x4337, 0x43AC,
                                      0x43B1, 0x43DD, 0x44D6, 0x464C, 0x4661, 0x4723, 0x4729, 0x477C, 0x478D, 0x4947, 0x497A, 0x497D,
                                      0x4982, 0x4983, 0x4985, 0x4986, 0x499B, 0x499F, 0x49B6, 0x49B7, 0x4C77, 0x4C9F, 0x4DAE};
    if (std::find(std::begin(single), std::end(single), u) != std::end(single)) return true;
    return (u >= 0x2FF0 && u <= 0x2FFB) || (u >= 0x4CA0 && u <= 0x4CA3) || (u >= 0x4D13 && u <= 0x4D19) || (u >= 0x9FB4 && u <= 0x9FBB) ||
           (u >= 0xFE10 && u <= 0xFE19);
}

} // namespace

bool fitsGbk(const QString& text)
{
    QStringEncoder enc("GB18030");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isSurrogate()) return false; // beyond the two-byte code page
        // ASCII takes one byte in GBK and would fail the two-byte test below. Control characters
        // pass here too; gbkRefusal() leaves those to firstNonXmlCharacter().
        if (c.unicode() < 0x80) continue;
        // The private-use area has no agreed GBK codes, whatever one reader maps there.
        if ((c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF) || gb18030Only(c.unicode())) return false;
        // Storing the result runs the conversion, so hasError() must be read after it. GB18030
        // gives four bytes to characters outside its two-byte range: "中" takes two and passes, "ß"
        // takes four and is refused.
        const QByteArray b = enc.encode(QString(c));
        if (enc.hasError() || b.size() != 2) return false;
    }
    return true;
}

QChar firstNonXmlCharacter(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        // A complete pair is one valid character, and both halves are stepped over. A half without
        // its partner, such as a high surrogate at the very end, falls through to the test below
        // and is returned.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if ((u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || u == 0xFFFE || u == 0xFFFF || c.isSurrogate()) return c;
    }
    return QChar();
}

QByteArray toGbk(const QString& text)
{
    QStringEncoder enc("GB18030");
    return enc.encode(text);
}

QString fromGbk(const QByteArray& bytes)
{
    QStringDecoder dec("GB18030");
    return dec.decode(bytes);
}

QString Request::text() const
{
    QStringList out;
    out << QStringLiteral("<?xml version=\"1.0\" encoding=\"gbk\"?>");
    // Both texts go into attributes unescaped. The request builders below pass fixed texts; a new
    // caller must keep quotes, ampersands and angle brackets out.
    out << QStringLiteral("<business id=\"%1\" comment=\"%2\">").arg(business, comment);
    out << QStringLiteral("<body yylxdm=\"1\">");
    for (const Element& e : body) {
        // The fyxm element only marks the place: its own value is dropped and the line list is
        // written instead. Without such an element in the body the lines would not be written at
        // all.
        if (hasLines && e.tag == QLatin1String("fyxm")) {
            out << QStringLiteral("  <fyxm count = \"%1\">").arg(lines.size());
            for (int i = 0; i < lines.size(); ++i) {
                const IssueLine& l = lines.at(i);
                out << QStringLiteral("    <group xh = \"%1\">").arg(i + 1);
                const QString in = QStringLiteral("      ");
                out << elementLine(in, QStringLiteral("fphxz"), QStringLiteral("0"));
                out << elementLine(in, QStringLiteral("spmc"), l.goodsName);
                out << elementLine(in, QStringLiteral("spsm"), QString());
                out << elementLine(in, QStringLiteral("ggxh"), l.model);
                out << elementLine(in, QStringLiteral("dw"), l.unit);
                out << elementLine(in, QStringLiteral("spsl"), l.quantity);
                out << elementLine(in, QStringLiteral("dj"), l.unitPrice);
                out << elementLine(in, QStringLiteral("je"), l.amount);
                out << elementLine(in, QStringLiteral("sl"), l.rate);
                out << elementLine(in, QStringLiteral("se"), l.tax);
                out << elementLine(in, QStringLiteral("hsbz"), QStringLiteral("0"));
                out << elementLine(in, QStringLiteral("spbm"), l.goodsCode);
                out << elementLine(in, QStringLiteral("zxbm"), QString());
                out << elementLine(in, QStringLiteral("yhzcbs"), QStringLiteral("0"));
                out << elementLine(in, QStringLiteral("lslbs"), QString());
                out << elementLine(in, QStringLiteral("zzstsgl"), QString());
                out << QStringLiteral("    </group>");
            }
            out << QStringLiteral("  </fyxm>");
            continue;
        }
        out << elementLine(QStringLiteral("  "), e.tag, e.value);
    }
    out << QStringLiteral("</body>");
    out << QStringLiteral("</business>");
    return out.join(kBreak);
}

// Checks the body first, then the lines in order, and stops at the first bad value. Both tests are
// needed, since fitsGbk() lets ASCII control characters through and firstNonXmlCharacter() knows
// nothing of code pages. A body element without a field name is reported by its tag.
QString Request::gbkRefusal() const
{
    auto refusal = [](const QString& field) { return S("【%1】含有发票不能打印的字符，请修改后再开票！").arg(field); };
    for (const Element& e : body)
        if (!fitsGbk(e.value) || !firstNonXmlCharacter(e.value).isNull()) return refusal(e.field.isEmpty() ? e.tag : e.field);
    for (int i = 0; i < lines.size(); ++i) {
        const IssueLine& l = lines.at(i);
        // The cells refer to the strings of the line instead of copying them, so they must not
        // outlive it. A bad model on the second line is reported as "第2行规格型号".
        const struct {
            const QString& v;
            const char* name;
        } cells[] = {{l.goodsName, "项目"}, {l.model, "规格型号"}, {l.unit, "单位"}, {l.quantity, "数量"},         {l.unitPrice, "单价"},
                     {l.amount, "金额"},    {l.rate, "税率"},      {l.tax, "税额"},  {l.goodsCode, "税收分类编码"}};
        for (const auto& c : cells)
            if (!fitsGbk(c.v) || !firstNonXmlCharacter(c.v).isNull()) return refusal(S("第%1行%2").arg(i + 1).arg(S(c.name)));
    }
    return QString();
}

Request parameterRequest(const DeviceSettings& s)
{
    return Request{QString::fromLatin1(kSetParameters),
                   S("参数设置"),
                   {E("servletip", s.serverHost, "税控服务器域名"), E("servletport", s.serverPort, "税控服务器端口号"),
                    E("keypwd", s.keyPassword, "税控钥匙密码"), E("servlettype", QString())},
                   {},
                   false};
}

Request keyQueryRequest(const DeviceSettings& s)
{
    return Request{QString::fromLatin1(kQueryKey), S("税控钥匙信息查询"), {E("keypwd", s.keyPassword, "税控钥匙密码")}, {}, false};
}

Request nextBlankRequest(const DeviceSettings& s, const QString& typeCode)
{
    return Request{QString::fromLatin1(kNextBlank),
                   S("查询当前未开票号"),
                   {E("kpzdbs", s.keyId, "税控钥匙标识"), E("fplxdm", typeCode, "发票类型")},
                   {},
                   false};
}

Request marginRequest(const QString& typeCode, int top, int left)
{
    return Request{QString::fromLatin1(kSetMargins),
                   S("页边距设置"),
                   {E("fplxdm", typeCode), E("top", QString::number(top)), E("left", QString::number(left))},
                   {},
                   false};
}

Request issueRequest(const DeviceSettings& s, const QString& serial, const IssueContent& c)
{
    // Any kind other than exactly "正数票开具", an empty one included, is issued as red: kplx becomes
    // "1" and the original's code and number are sent. Otherwise both go out empty, even if the
    // content holds them.
    const bool red = c.kind != S("正数票开具");
    // The buyer list starts with the name, but the body puts the taxpayer id first, hence value(1)
    // before value(0). For a short list value() yields an empty string, so a missing entry goes
    // out as an empty element. The closing true sets hasLines, which makes text() write the lines
    // at fyxm.
    Request r{QString::fromLatin1(kIssue),
              S("发票开具"),
              {E("kpzdbs", s.keyId, "税控钥匙标识"),
               E("fplxdm", c.typeCode, "发票类型"),
               E("fpqqlsh", serial, "发票请求流水号"),
               E("kplx", red ? QStringLiteral("1") : QStringLiteral("0")),
               E("tspz", QStringLiteral("00")),
               E("xhdwsbh", s.sellerTaxId, "销售方纳税人识别号"),
               E("xhdwmc", s.sellerName, "销售方名称"),
               E("xhdwdzdh", s.sellerAddressPhone, "销售方地址及电话"),
               E("xhdwyhzh", s.sellerBankAccount, "销售方开户行及账号"),
               E("ghdwsbh", c.buyer.value(1), "购买方纳税人识别号"),
               E("ghdwmc", c.buyer.value(0), "购买方名称"),
               E("ghdwdzdh", c.buyer.value(2), "购买方地址及电话"),
               E("ghdwyhzh", c.buyer.value(3), "购买方开户行及账号"),
               E("qdbz", QStringLiteral("0")),
               E("zsfs", QStringLiteral("0")),
               E("fyxm", QString()),
               E("hjje", c.totalExTax, "合计金额"),
               E("hjse", c.totalTax, "合计税额"),
               E("jshj", c.grandTotal, "价税合计"),
               E("kce", QString()),
               E("bz", c.remark, "备注"),
               E("skr", c.payee, "收款人"),
               E("fhr", c.reviewer, "复核人"),
               E("kpr", c.drawer, "开票人"),
               E("tzdbh", QString()),
               E("yfpdm", red ? c.reversedCode : QString(), "原发票代码"),
               E("yfphm", red ? c.reversedNumber : QString(), "原发票号码")},
              c.lines,
              true};
    return r;
}

Request printRequest(const DeviceSettings& s, const QString& typeCode, const QString& code, const QString& number)
{
    return Request{QString::fromLatin1(kPrint),
                   S("发票打印"),
                   {E("kpzdbs", s.keyId, "税控钥匙标识"), E("fplxdm", typeCode), E("fpdm", code, "发票代码"), E("fphm", number, "发票号码"),
                    E("dylx", QStringLiteral("0")), E("dyfs", QStringLiteral("0")), E("printername", QString())},
                   {},
                   false};
}

Request voidRequest(const DeviceSettings& s, const QString& typeCode, const QString& code, const QString& number, const QString& totalExTax,
                    const QString& drawer)
{
    return Request{QString::fromLatin1(kVoid),
                   S("发票作废"),
                   {E("kpzdbs", s.keyId, "税控钥匙标识"), E("fplxdm", typeCode), E("zflx", QStringLiteral("1")),
                    E("fpdm", code, "发票代码"), E("fphm", number, "发票号码"), E("hjje", totalExTax, "合计金额"),
                    E("zfr", drawer, "开票人")},
                   {},
                   false};
}

QString Reply::element(const QString& name) const
{
    const QRegularExpressionMatch m = findElement(text, name);
    if (!m.hasMatch()) return QString();
    QString v = m.captured(1);
    // Line breaks are removed throughout the value, not just at its ends, so a message split over
    // two lines reads as one. Only the five named XML entities are resolved; a numeric reference
    // stays as it stands.
    v.remove(QStringLiteral("\r"));
    v.remove(QStringLiteral("\n"));
    return unescape(v.trimmed());
}

bool Reply::has(const QString& name) const
{
    return findElement(text, name).hasMatch();
}

bool Reply::succeeded() const
{
    if (!has(QStringLiteral("returncode"))) return false;
    const QString code = element(QStringLiteral("returncode"));
    // toLongLong() also gives 0 for text that is not a number, so the zeros are counted as well:
    // "0000" has four in four characters and succeeds, "A0" has one in two and fails. The empty
    // test is needed because zero zeros in zero characters would match.
    return !code.isEmpty() && code.toLongLong() == 0 && code.count(QLatin1Char('0')) == code.size();
}

Exchange TaxDeviceLink::send(const Request& request)
{
    // Checked before encoding, because GB18030 can encode characters that GBK lacks without
    // reporting an error. On a refusal post() is not called.
    const QString refusal = request.gbkRefusal();
    if (!refusal.isEmpty()) {
        Exchange e;
        e.state = Exchange::State::Failed;
        e.failure = refusal;
        return e;
    }
    return post(toGbk(request.text()), deviceTimeoutMs());
}

int deviceTimeoutMs()
{
    bool ok = false;
    const int s = AppSettings::value(QStringLiteral("Invoicing/TaxDeviceTimeoutSeconds"), QStringLiteral("30")).toInt(&ok);
    // "45" gives 45000. Text that is not a whole number, zero and negative values fall back to 30
    // seconds, so 30000.
    return (ok && s > 0 ? s : 30) * 1000;
}

namespace {

// A device the settings name but this installation does not have: every call fails, nothing is sent.
class MissingDevice : public TaxDeviceLink {
public:
    explicit MissingDevice(QString name) : m_name(std::move(name)) {}
    // Reached through send() like any other link, so a value GBK cannot write is reported before
    // the missing device is.
    Exchange post(const QByteArray&, int) override
    {
        Exchange e;
        e.state = Exchange::State::Failed;
        e.failure = S("没有名为【%1】的税控设备（Invoicing/TaxDevice）").arg(m_name);
        return e;
    }

private:
    QString m_name;
};

} // namespace

std::unique_ptr<TaxDeviceLink> makeLink()
{
    // An installed factory wins, and the settings are then not read. Otherwise an empty setting or
    // "Simulator" in any letter case gives the simulator. Another name gives a link that fails
    // with that name, so a mistyped setting does not quietly produce simulated invoices.
    if (g_factory) return g_factory();
    const QString chosen = AppSettings::value(QStringLiteral("Invoicing/TaxDevice"), QStringLiteral("simulator")).trimmed();
    if (chosen.isEmpty() || chosen.compare(QStringLiteral("simulator"), Qt::CaseInsensitive) == 0)
        return std::make_unique<SimulatedTaxDevice>();
    return std::make_unique<MissingDevice>(chosen);
}

void setLinkFactory(LinkFactory factory)
{
    g_factory = factory;
}

QString replyText(const QString& business, const QString& code, const QString& message, const QList<QPair<QString, QString>>& data)
{
    QStringList out;
    out << QStringLiteral("<?xml version=\"1.0\" encoding=\"gbk\"?>");
    out << QStringLiteral("<business id=\"%1\">").arg(business);
    out << QStringLiteral("<body yylxdm=\"1\">");
    // The return code and message come before the data, so Reply, which takes the first element of
    // a name, cannot pick up a data element of the same name instead.
    out << elementLine(QStringLiteral("  "), QStringLiteral("returncode"), code);
    out << elementLine(QStringLiteral("  "), QStringLiteral("returnmsg"), message);
    if (!data.isEmpty()) {
        out << QStringLiteral("  <returndata>");
        for (const auto& d : data) out << elementLine(QStringLiteral("    "), d.first, d.second);
        out << QStringLiteral("  </returndata>");
    }
    out << QStringLiteral("</body>");
    out << QStringLiteral("</business>");
    return out.join(kBreak);
}

} // namespace invoicing::taxdevice
