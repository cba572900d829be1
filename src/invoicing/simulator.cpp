#include "invoicing/simulator.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include "common/ownerfiles.h"
#include "common/printsurface.h"
#include "common/settings.h"
#include "common/text.h"

namespace invoicing::taxdevice {

namespace {

QJsonObject load()
{
    QFile f(SimulatedTaxDevice::stateFile());
    QJsonObject o;
    if (f.open(QIODevice::ReadOnly)) o = QJsonDocument::fromJson(f.readAll()).object();
    if (!o.contains(S("keyno"))) o.insert(S("keyno"), SimulatedTaxDevice::defaultKeySerial());
    if (!o.contains(S("password"))) o.insert(S("password"), SimulatedTaxDevice::defaultPassword());
    if (!o.contains(S("stock"))) {
        QJsonObject stock;
        for (const char* t : {"007", "004"})
            stock.insert(S(t), QJsonObject{{S("code"), SimulatedTaxDevice::defaultCode(S(t))}, {S("next"), 1}, {S("last"), 50}});
        o.insert(S("stock"), stock);
    }
    return o;
}

void save(const QJsonObject& o)
{
    // The key's password and every buyer: the user's alone from the file's creation.
    writeOwnerFile(SimulatedTaxDevice::stateFile(), QJsonDocument(o).toJson());
}

QString number8(int n)
{
    return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}

Exchange answered(const QString& business, const QString& code, const QString& message, const QList<QPair<QString, QString>>& data = {})
{
    Exchange e;
    e.state = Exchange::State::Answered;
    e.reply.text = replyText(business, code, message, data);
    return e;
}

Exchange silent()
{
    Exchange e;
    e.state = Exchange::State::Silent;
    e.failure = S("税控设备在规定时间内没有应答");
    return e;
}

QJsonObject invoiceJson(const SimInvoice& i)
{
    QJsonArray lines;
    for (const IssueLine& l : i.lines)
        lines.append(QJsonArray{l.goodsName, l.model, l.unit, l.quantity, l.unitPrice, l.amount, l.rate, l.tax, l.goodsCode});
    return QJsonObject{{S("serial"), i.serial},         {S("type"), i.typeCode},     {S("code"), i.code},
                       {S("number"), i.number},         {S("date"), i.date},         {S("buyer"), i.buyerName},
                       {S("buyerTaxId"), i.buyerTaxId}, {S("seller"), i.sellerName}, {S("sellerTaxId"), i.sellerTaxId},
                       {S("hjje"), i.totalExTax},       {S("hjse"), i.totalTax},     {S("jshj"), i.grandTotal},
                       {S("drawer"), i.drawer},         {S("kind"), i.kind},         {S("lines"), lines},
                       {S("voided"), i.voided}};
}

SimInvoice invoiceOf(const QJsonObject& o)
{
    SimInvoice i;
    i.serial = o.value(S("serial")).toString();
    i.typeCode = o.value(S("type")).toString();
    i.code = o.value(S("code")).toString();
    i.number = o.value(S("number")).toString();
    i.date = o.value(S("date")).toString();
    i.buyerName = o.value(S("buyer")).toString();
    i.buyerTaxId = o.value(S("buyerTaxId")).toString();
    i.sellerName = o.value(S("seller")).toString();
    i.sellerTaxId = o.value(S("sellerTaxId")).toString();
    i.totalExTax = o.value(S("hjje")).toString();
    i.totalTax = o.value(S("hjse")).toString();
    i.grandTotal = o.value(S("jshj")).toString();
    i.drawer = o.value(S("drawer")).toString();
    i.kind = o.value(S("kind")).toString();
    i.voided = o.value(S("voided")).toBool();
    for (const QJsonValue& v : o.value(S("lines")).toArray()) {
        const QJsonArray a = v.toArray();
        i.lines << IssueLine{a.at(0).toString(), a.at(1).toString(), a.at(2).toString(), a.at(3).toString(), a.at(4).toString(),
                             a.at(5).toString(), a.at(6).toString(), a.at(7).toString(), a.at(8).toString()};
    }
    return i;
}

// The line groups of an issue request.
QList<IssueLine> requestLines(const QString& text)
{
    QList<IssueLine> out;
    static const QRegularExpression group(QStringLiteral("<group[^>]*>(.*?)</group>"), QRegularExpression::DotMatchesEverythingOption);
    auto it = group.globalMatch(text);
    while (it.hasNext()) {
        const Reply g{it.next().captured(1)};
        out << IssueLine{g.element(S("spmc")), g.element(S("ggxh")), g.element(S("dw")), g.element(S("spsl")), g.element(S("dj")),
                         g.element(S("je")),   g.element(S("sl")),   g.element(S("se")), g.element(S("spbm"))};
    }
    return out;
}

int findInvoice(const QJsonArray& list, const QString& code, const QString& number)
{
    for (int i = 0; i < list.size(); ++i) {
        const QJsonObject o = list.at(i).toObject();
        if (o.value(S("code")).toString() == code && o.value(S("number")).toString() == number) return i;
    }
    return -1;
}

void printInvoice(const SimInvoice& inv, int top, int left)
{
    const QString name = invoicePrinterName();
    if (name.isEmpty()) {
        drawInvoice(PrintSurface::shared(), inv, top, left);
        return;
    }
    if (name.compare(S("PDF"), Qt::CaseInsensitive) == 0) {
        const QString path = AppSettings::dataFile(S("发票%1-%2.pdf").arg(inv.code, inv.number));
        // The printer writes the file by its name: it finds it made, owner-only and no link.
        if (!prepareOwnerFile(path).isEmpty()) return;
        auto pdf = PrinterSurface::pdf(path);
        drawInvoice(*pdf, inv, top, left);
        return;
    }
    QPrinter printer(QPrinterInfo::printerInfo(name));
    PrinterSurface surface(&printer);
    drawInvoice(surface, inv, top, left);
}

} // namespace

QString SimulatedTaxDevice::stateFile()
{
    return AppSettings::dataFile(QStringLiteral("taxdevice-simulator.json"));
}

QString SimulatedTaxDevice::defaultCode(const QString& typeCode)
{
    return typeCode == S("004") ? QStringLiteral("3300193130") : QStringLiteral("033001900111");
}

Exchange SimulatedTaxDevice::post(const QByteArray& gbkRequest, int timeoutMs)
{
    Q_UNUSED(timeoutMs); // the simulator answers at once; its silence stands for a time-out
    const Reply request{fromGbk(gbkRequest)};
    static const QRegularExpression idRe(QStringLiteral("<business id=\"(\\d+)\""));
    const QString business = idRe.match(request.text).captured(1);
    QJsonObject state = load();
    QJsonObject faults = state.value(S("faults")).toObject();
    const QString fault = faults.value(business).toString();
    if (!fault.isEmpty()) {
        faults.remove(business);
        state.insert(S("faults"), faults);
        save(state);
    }
    if (fault == S("refuse")) return answered(business, S("1001"), S("操作不成功：税控设备拒绝了本次请求"));
    if (fault == S("silent-before")) return silent();
    if (fault == S("jam") && business == S(kPrint)) return answered(business, S("2004"), S("打印机卡纸，发票打印失败"));
    Exchange e = handle(business, request, state);
    save(state);
    if (fault == S("silent-after")) return silent();
    return e;
}

Exchange SimulatedTaxDevice::handle(const QString& business, const Reply& request, QJsonObject& state)
{
    const QString ok = S("0");
    const QString success = S("成功");
    QJsonObject stock = state.value(S("stock")).toObject();
    const QString typeCode = request.element(S("fplxdm"));
    if (business == S(kSetParameters)) {
        if (request.element(S("keypwd")) != state.value(S("password")).toString())
            return answered(business, S("3001"), S("税控钥匙口令错误"));
        state.insert(S("connected"), true);
        return answered(business, ok, success);
    }
    if (!state.value(S("connected")).toBool()) return answered(business, S("3002"), S("未设置参数"));
    if (business == S(kQueryKey)) {
        if (request.element(S("keypwd")) != state.value(S("password")).toString())
            return answered(business, S("3001"), S("税控钥匙口令错误"));
        return answered(business, ok, success, {{S("keyno"), state.value(S("keyno")).toString()}});
    }
    if (business == S(kNextBlank)) {
        const QJsonObject s = stock.value(typeCode).toObject();
        if (s.isEmpty() || s.value(S("next")).toInt() > s.value(S("last")).toInt())
            return answered(business, S("4001"), S("没有可用的空白发票"));
        return answered(business, ok, success,
                        {{S("dqfpdm"), s.value(S("code")).toString()}, {S("dqfphm"), number8(s.value(S("next")).toInt())}});
    }
    if (business == S(kSetMargins)) {
        QJsonObject margins = state.value(S("margins")).toObject();
        margins.insert(typeCode,
                       QJsonObject{{S("top"), request.element(S("top")).toInt()}, {S("left"), request.element(S("left")).toInt()}});
        state.insert(S("margins"), margins);
        return answered(business, ok, success);
    }
    QJsonArray invoices = state.value(S("invoices")).toArray();
    if (business == S(kIssue)) {
        const QString serial = request.element(S("fpqqlsh"));
        for (const QJsonValue& v : invoices)
            if (v.toObject().value(S("serial")).toString() == serial) return answered(business, S("5002"), S("发票请求流水号重复"));
        QJsonObject s = stock.value(typeCode).toObject();
        const int next = s.value(S("next")).toInt();
        if (s.isEmpty() || next > s.value(S("last")).toInt()) return answered(business, S("4001"), S("没有可用的空白发票"));
        SimInvoice inv;
        inv.serial = serial;
        inv.typeCode = typeCode;
        inv.code = s.value(S("code")).toString();
        inv.number = number8(next);
        inv.date = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
        inv.buyerName = request.element(S("ghdwmc"));
        inv.buyerTaxId = request.element(S("ghdwsbh"));
        inv.sellerName = request.element(S("xhdwmc"));
        inv.sellerTaxId = request.element(S("xhdwsbh"));
        inv.totalExTax = request.element(S("hjje"));
        inv.totalTax = request.element(S("hjse"));
        inv.grandTotal = request.element(S("jshj"));
        inv.drawer = request.element(S("kpr"));
        inv.kind = request.element(S("kplx"));
        inv.lines = requestLines(request.text);
        s.insert(S("next"), next + 1);
        stock.insert(typeCode, s);
        state.insert(S("stock"), stock);
        invoices.append(invoiceJson(inv));
        state.insert(S("invoices"), invoices);
        return answered(business, ok, success, {{S("fpdm"), inv.code}, {S("fphm"), inv.number}, {S("kprq"), inv.date}});
    }
    const int at = findInvoice(invoices, request.element(S("fpdm")), request.element(S("fphm")));
    if (business == S(kPrint)) {
        if (at < 0) return answered(business, S("6001"), S("发票不存在"));
        const SimInvoice inv = invoiceOf(invoices.at(at).toObject());
        if (inv.voided) return answered(business, S("6002"), S("发票已作废，不能打印"));
        const QJsonObject m = state.value(S("margins")).toObject().value(inv.typeCode).toObject();
        try {
            printInvoice(inv, m.value(S("top")).toInt(), m.value(S("left")).toInt());
        } catch (const PrintError& e) {
            return answered(business, S("6003"), S("打印机错误：") + QString::fromUtf8(e.what()));
        }
        state.insert(S("printed"), state.value(S("printed")).toInt() + 1);
        return answered(business, ok, success);
    }
    if (business == S(kVoid)) {
        if (at < 0) return answered(business, S("7001"), S("发票不存在"));
        QJsonObject o = invoices.at(at).toObject();
        if (o.value(S("voided")).toBool()) return answered(business, S("7002"), S("发票已作废"));
        o.insert(S("voided"), true);
        invoices.replace(at, o);
        state.insert(S("invoices"), invoices);
        return answered(business, ok, success);
    }
    return answered(business, S("9999"), S("不支持的业务"));
}

void SimulatedTaxDevice::setFault(const QString& business, const QString& fault)
{
    QJsonObject state = load();
    QJsonObject faults = state.value(S("faults")).toObject();
    if (fault.isEmpty())
        faults.remove(business);
    else
        faults.insert(business, fault);
    state.insert(S("faults"), faults);
    save(state);
}

void SimulatedTaxDevice::setKey(const QString& serial, const QString& password)
{
    QJsonObject state = load();
    state.insert(S("keyno"), serial);
    state.insert(S("password"), password);
    save(state);
}

void SimulatedTaxDevice::setStock(const QString& typeCode, const QString& code, int next, int last)
{
    QJsonObject state = load();
    QJsonObject stock = state.value(S("stock")).toObject();
    stock.insert(typeCode, QJsonObject{{S("code"), code}, {S("next"), next}, {S("last"), last}});
    state.insert(S("stock"), stock);
    save(state);
}

void SimulatedTaxDevice::reset()
{
    QFile::remove(stateFile());
}

QList<SimInvoice> SimulatedTaxDevice::invoices()
{
    QList<SimInvoice> out;
    for (const QJsonValue& v : load().value(S("invoices")).toArray()) out << invoiceOf(v.toObject());
    return out;
}

int SimulatedTaxDevice::printed()
{
    return load().value(S("printed")).toInt();
}

void drawInvoice(PrintSurface& p, const SimInvoice& inv, int top, int left)
{
    p.setScaleMode(UnitMillimeters);
    p.setDrawWidth(1);
    const double x0 = 10 + left, y0 = 10 + top, w = 190;
    const bool special = inv.typeCode == S("004");
    p.setFont(S("SimSun"), 16, true);
    const QString title = special ? S("增值税专用发票") : S("增值税普通发票");
    p.PrintAt(x0 + (w - p.TextWidth(title)) / 2, y0, title);
    p.setFont(S("SimSun"), 9);
    p.PrintAt(x0 + 130, y0, S("发票代码：") + inv.code);
    p.PrintAt(x0 + 130, y0 + 5, S("发票号码：") + inv.number);
    p.PrintAt(x0 + 130, y0 + 10, S("开票日期：") + inv.date.left(8));
    const double by = y0 + 18;
    p.Box(x0, by, x0 + w, by + 14);
    p.PrintAt(x0 + 2, by + 2, S("购买方 名称：") + inv.buyerName);
    p.PrintAt(x0 + 2, by + 8, S("纳税人识别号：") + inv.buyerTaxId);
    const double ly = by + 16;
    const double cols[] = {0, 45, 75, 87, 99, 125, 150, 162, 190};
    const char* heads[] = {"项目", "规格型号", "单位", "数量", "单价", "金额", "税率", "税额"};
    for (int c = 0; c < 8; ++c) p.PrintAt(x0 + cols[c] + 1, ly + 1, S(heads[c]));
    double y = ly + 6;
    for (const IssueLine& l : inv.lines) {
        const QString cells[] = {l.goodsName, l.model, l.unit, l.quantity, l.unitPrice, l.amount, l.rate, l.tax};
        for (int c = 0; c < 8; ++c) p.PrintAt(x0 + cols[c] + 1, y, cells[c].left(c == 1 ? 14 : 24));
        y += 5;
    }
    p.Box(x0, ly, x0 + w, y + 2);
    p.PrintAt(x0 + 1, y + 3, S("合计"));
    p.PrintAt(x0 + cols[5] + 1, y + 3, inv.totalExTax);
    p.PrintAt(x0 + cols[7] + 1, y + 3, inv.totalTax);
    p.PrintAt(x0 + 1, y + 9, S("价税合计（小写）：") + inv.grandTotal);
    const double sy = y + 15;
    p.Box(x0, sy, x0 + w, sy + 14);
    p.PrintAt(x0 + 2, sy + 2, S("销售方 名称：") + inv.sellerName);
    p.PrintAt(x0 + 2, sy + 8, S("纳税人识别号：") + inv.sellerTaxId);
    p.PrintAt(x0 + 2, sy + 17, S("开票人：") + inv.drawer);
    p.EndDoc();
}

QString invoicePrinterName()
{
    return AppSettings::value(QStringLiteral("Invoicing/Printer"));
}

void setInvoicePrinterName(const QString& name)
{
    AppSettings::setValue(QStringLiteral("Invoicing/Printer"), name);
}

} // namespace invoicing::taxdevice
