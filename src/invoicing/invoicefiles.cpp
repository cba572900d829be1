/*
 * Turns an invoice into XML text in an exchange folder and reads back the one-line answer found
 * there. writeInvoiceFile drives the way out: invoiceFileRefusal checks the values, invoiceXml
 * builds the text, gbkRefusal checks that text as a whole, and the file is written under its
 * document number. For the way back, findResultFile picks a text file, firstLineOf takes its first
 * line and parseResultLine sorts it into issued, failed or unreadable. Functions that can refuse
 * return the message, and an empty string means success.
 */
#include "invoicing/invoicefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "common/settings.h"
#include "common/textcodec.h"
#include "invoicing/taxdevice.h"

namespace invoicing {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString escaped(const QString& v)
{
    // Escaping comes first, so an entity typed literally in a value has had its ampersand escaped
    // by now and is left alone by the replacement.
    return v.toHtmlEscaped().replace(QStringLiteral("&#39;"), QStringLiteral("&apos;"));
}

void element(QString& out, const char* name, const QString& value)
{
    const QString n = QString::fromLatin1(name);
    out += QLatin1Char('<') + n + QLatin1Char('>') + escaped(value) + QStringLiteral("</") + n + QLatin1Char('>') + kCrLf;
}

// Nothing is escaped here, so the line must be finished markup from the code and not a value of
// the invoice.
void fixed(QString& out, const char* line)
{
    out += QString::fromUtf8(line) + kCrLf;
}

} // namespace

QString documentNumber(const QString& prefix, qint64 number)
{
    // The prefix passes through a number, so "007" becomes "7" and a text that is no number
    // becomes "0". Eight is a minimum width: a ninth digit is kept, not cut off.
    return QString::number(prefix.trimmed().toLongLong()) + QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0'));
}

QString invoiceFileName(const QString& documentNumber)
{
    return documentNumber + QStringLiteral(".XML");
}

QString resultFileName(const QString& documentNumber)
{
    return documentNumber + QStringLiteral("_开票结果.txt");
}

Decimal leadingNumber(const QString& text)
{
    // Anchored at the start, so "12.5元" gives 12.5 while "约12" gives 0.
    static const QRegularExpression lead(QStringLiteral("^\\s*[-+]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch m = lead.match(text);
    if (!m.hasMatch()) return Decimal(0);
    QString n = m.captured(0).trimmed();
    const int point = n.indexOf(QLatin1Char('.'));
    // In "1.23456789" the seventh decimal, "8", stands at point + 7, so the text is cut to
    // "1.234567" and one raw unit makes it 1.234568. The sign is read from the text because
    // "-0.0000005" is cut to "-0.000000", whose value no longer shows it.
    if (point >= 0 && n.size() - point - 1 > 6) {
        // More than six decimals: rounded half away from zero to six.
        const bool up = n.at(point + 7) >= QLatin1Char('5');
        n = n.left(point + 7);
        Decimal d = Decimal::fromText(n);
        if (up) d += Decimal::fromRaw(n.startsWith(QLatin1Char('-')) ? -1 : 1);
        return d;
    }
    return Decimal::fromText(n);
}

QString netFigure(const QString& inclusive, const QString& rate)
{
    // "113" at rate "0.13" gives 113 / 1.13 = 100.000000. The rate is taken as a fraction, and a
    // blank one counts 0, which leaves the figure undivided.
    return (leadingNumber(inclusive) / (Decimal(1) + leadingNumber(rate))).toString(6);
}

QString invoiceXml(const InvoiceFileContent& c)
{
    QString out;
    out += QStringLiteral("<?xml version=\"1.0\" encoding=\"GBK\" ?>") + kCrLf;
    for (const char* l : {"<Kp>", "<Version>2.0</Version>", "<Fpxx>", "<Zsl>1</Zsl>", "<Fpsj>", "<Fp>"}) fixed(out, l);
    element(out, "Djh", c.documentNumber);
    // value() yields an empty string past the end of the list, so a short buyer list gives empty
    // elements instead of a failure.
    element(out, "Gfmc", c.buyer.value(0));
    element(out, "Gfsh", c.buyer.value(1));
    // The bank and account (index 3) are written before the address and phone (index 2), so the
    // elements do not follow the order of the buyer list.
    element(out, "Gfyhzh", c.buyer.value(3));
    element(out, "Gfdzdh", c.buyer.value(2));
    element(out, "Bz", c.buyer.value(4));
    element(out, "Fhr", c.userName);
    element(out, "Skr", c.userName);
    element(out, "Spbmbbh", c.version);
    for (const char* l : {"<Hsbz>0</Hsbz>", "<Sgbz>0</Sgbz>", "<Spxx>"}) fixed(out, l);
    int n = 0;
    for (const collection::InvoiceFileLine& line : c.lines) {
        fixed(out, "<Sph>");
        element(out, "Xh", QString::number(++n));
        element(out, "Spmc", line.goodsName);
        element(out, "Ggxh", line.model);
        element(out, "Jldw", line.unit);
        element(out, "Spbm", line.goodsCode);
        for (const char* l : {"<Qyspbm>01</Qyspbm>", "<Syyhzcbz>0</Syyhzcbz>", "<Lslbz></Lslbz>", "<Yhzcsm></Yhzcsm>"}) fixed(out, l);
        element(out, "Dj", netFigure(line.unitPrice, line.rate));
        element(out, "Sl", line.quantity);
        element(out, "Je", netFigure(line.amount, line.rate));
        element(out, "Slv", line.rate);
        fixed(out, "<Kce></Kce>");
        fixed(out, "</Sph>");
    }
    for (const char* l : {"</Spxx>", "</Fp>", "</Fpsj>", "</Fpxx>", "</Kp>"}) fixed(out, l);
    return out;
}

QString gbkRefusal(const QString& text)
{
    for (int i = 0; i < text.size(); ++i) {
        // A surrogate pair is tested and named as one character; half of it alone would be judged
        // wrongly. The extra step at the end of the loop skips its second half.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString ch = pair ? text.mid(i, 2) : text.mid(i, 1);
        if (!taxdevice::firstNonXmlCharacter(ch).isNull())
            return QStringLiteral("控制字符（U+%1）不能写入开票文件，请修改后再导出")
                .arg(ch.at(0).unicode(), 4, 16, QLatin1Char('0'))
                .toUpper();
        if (!taxdevice::fitsGbk(ch))
            return QStringLiteral("字符“") + ch + QStringLiteral("”不能写入开票文件（GBK编码不支持），请修改后再导出");
        if (pair) ++i;
    }
    return {};
}

QString invoiceFileRefusal(const InvoiceFileContent& c)
{
    auto check = [](const QString& field, const QString& value) {
        const QString why = gbkRefusal(value);
        return why.isEmpty() ? why : QStringLiteral("【") + field + QStringLiteral("】") + why;
    };
    // These names share their index with InvoiceFileContent::buyer, so both must keep the same
    // order.
    const QStringList buyerFields{QStringLiteral("名称"), QStringLiteral("纳税人税别号"), QStringLiteral("地址、电话"),
                                  QStringLiteral("开户行及账号"), QStringLiteral("备注")};
    QList<QPair<QString, QString>> values{{QStringLiteral("单据号"), c.documentNumber}};
    for (int i = 0; i < buyerFields.size(); ++i) values.append({buyerFields[i], c.buyer.value(i)});
    values.append({QStringLiteral("复核人、收款人"), c.userName});
    values.append({QStringLiteral("商品编码版本号"), c.version});
    // The unit price and the amount are left out of the check because invoiceXml writes them
    // through netFigure, so their own text does not reach the file.
    for (int n = 0; n < c.lines.size(); ++n) {
        const collection::InvoiceFileLine& l = c.lines.at(n);
        const QString row = QStringLiteral("第%1行").arg(n + 1);
        values.append({row + QStringLiteral("项目"), l.goodsName});
        values.append({row + QStringLiteral("规格型号"), l.model});
        values.append({row + QStringLiteral("单位"), l.unit});
        values.append({row + QStringLiteral("数量"), l.quantity});
        values.append({row + QStringLiteral("税率"), l.rate});
        values.append({row + QStringLiteral("税收分类编码"), l.goodsCode});
    }
    for (const auto& [field, value] : values) {
        const QString why = check(field, value);
        if (!why.isEmpty()) return why;
    }
    return {};
}

QString writeInvoiceFile(const QString& folder, const InvoiceFileContent& content, QString* path)
{
    // This first check can name the field at fault. The second one, on the finished text, sees
    // everything that will be written but can name just the character.
    QString refusal = invoiceFileRefusal(content);
    if (!refusal.isEmpty()) return refusal;
    const QString text = invoiceXml(content);
    refusal = gbkRefusal(text);
    if (!refusal.isEmpty()) return refusal;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QStringLiteral("文件夹“") + folder + QStringLiteral("”不存在，无法导出开票文件");
    const QString target = QDir(folder).filePath(invoiceFileName(content.documentNumber));
    // Set before the write, so the caller has the path even when writing fails; after an earlier
    // refusal it is left untouched.
    if (path) *path = QDir::toNativeSeparators(target);
    QString error;
    if (!writeAnsiTextFile(target, text, &error)) return QStringLiteral("无法写入开票文件“") + target + QStringLiteral("”：") + error;
    return {};
}

ResultLine parseResultLine(const QString& line)
{
    ResultLine r;
    // Both separators are the full-width forms. In "甲：乙：1，丙，00123456" the third colon piece is
    // "1，丙，00123456", which gives code 1 and number "00123456".
    const QStringList colon = line.split(QChar(0xFF1A));
    if (colon.size() < 3) return r;
    const QStringList comma = colon[2].split(QChar(0xFF0C));
    bool ok = false;
    const qint64 code = comma.value(0).trimmed().toLongLong(&ok);
    if (!ok) return r;
    // Decided before the comma pieces are counted, so a failure line needs nothing after its 0.
    if (code == 0) {
        r.kind = ResultLine::Failed;
        return r;
    }
    if (comma.size() < 3 || comma[2].trimmed().isEmpty()) return r;
    r.kind = ResultLine::Issued;
    // Kept as text, so leading zeros survive.
    r.number = comma[2].trimmed();
    return r;
}

QString firstLineOf(const QString& path)
{
    QString text;
    if (!readAnsiTextFile(path, &text)) return {};
    // Cutting at LF and then dropping one CR handles both kinds of line ending. An unreadable file
    // and an empty first line look the same to the caller.
    QString first = text.section(QLatin1Char('\n'), 0, 0);
    if (first.endsWith(QLatin1Char('\r'))) first.chop(1);
    return first;
}

QString readGoodsCodeVersion()
{
    const QString path = AppSettings::dataFile(QStringLiteral("商品编码版本号.BBH"));
    // The default stands in for a missing file only; a file that exists but cannot be read gives
    // an empty version.
    if (!QFileInfo(path).isFile()) return QStringLiteral("10.0");
    return firstLineOf(path);
}

QString writeGoodsCodeVersion(const QString& version)
{
    if (version.trimmed().isEmpty()) return QStringLiteral("请输入商品编码版本号");
    QString error;
    if (!writeAnsiTextFile(AppSettings::dataFile(QStringLiteral("商品编码版本号.BBH")), version + kCrLf, &error)) return error;
    return {};
}

bool isChannelFile(const QString& fileName)
{
    // Nine to eleven digits are the one to three of the prefix plus the eight of the number, so
    // this pattern must change together with documentNumber and the prefix rule in saveNumbering.
    static const QRegularExpression own(QStringLiteral("^\\d{9,11}(\\.XML|_开票结果\\.TXT)$"), QRegularExpression::CaseInsensitiveOption);
    return own.match(fileName).hasMatch();
}

QString clearChannelFiles(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists()) return QStringLiteral("文件夹“") + folder + QStringLiteral("”不存在");
    // Stops at the first file that cannot be removed; those deleted before it stay deleted.
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (isChannelFile(f.fileName()) && !QFile::remove(f.absoluteFilePath()))
            return QStringLiteral("无法删除文件“") + f.absoluteFilePath() + QStringLiteral("”");
    return {};
}

QString findResultFile(const QString& folder, const QStringList& leftAside)
{
    const QDir dir(folder);
    // With several candidates the first by name wins, not the newest. The entries in leftAside are
    // compared as exact absolute paths, including letter case.
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files, QDir::Name))
        if (f.fileName().endsWith(QStringLiteral(".TXT"), Qt::CaseInsensitive) && !leftAside.contains(f.absoluteFilePath()))
            return f.absoluteFilePath();
    return {};
}

} // namespace invoicing
