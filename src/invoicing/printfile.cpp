/*
 * Turns one typed receipt or a batch into rows of 13 cells, writes them into a copy of the
 * template workbook, and loads and saves the screen's settings. The caller runs singleRefusal or
 * batchRefusal first, then singleRows or batchRows, and hands the rows to writePrintFile. The row
 * builders do not repeat the checks and leave out lines without reporting them, so the order
 * matters. The batch check and the batch rows both parse details through detailLines and so judge
 * the same lines. Nothing is remembered between calls.
 */
#include "invoicing/printfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/spreadsheet.h"
#include "common/textcodec.h"
#include "common/text.h"

namespace invoicing::printfile {

namespace {

QStringList fromUtf8List(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* i : items) out << S(i);
    return out;
}

QString suffixOf(const QString& templatePath)
{
    // Only the last ending counts, so "a.b.xlsx" gives ".xlsx"; a template without an ending adds
    // no bare dot.
    const QString suffix = QFileInfo(templatePath).suffix();
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

// Columns A to J of a receipt, K to M left empty.
QStringList receiptColumns(const QString& number, const QString& kind, const QString& item, const QString& payerKind, const QString& phone,
                           const QString& payer, const QString& idType, const QString& idNumber, const QString& total, const QString& note)
{
    // The entry count must equal kColumns, because putLine later assigns to positions 10 to 12 of
    // this row.
    return {number, kind, item, payerKind, phone, payer, idType, idNumber, total, note, QString(), QString(), QString()};
}

QStringList lineOnly(const DetailLine& l)
{
    // Thirteen empty texts are created first, so the assignments by index are in range and A to J
    // stay blank on a continuation row.
    QStringList row(13);
    row[10] = l.item;
    row[11] = l.amount;
    row[12] = l.remark;
    return row;
}

void putLine(QStringList& row, const DetailLine& l)
{
    row[10] = l.item;
    row[11] = l.amount;
    row[12] = l.remark;
}

// Column positions count from 0, as the row lists do, so A is 0 and M is 12.
constexpr int kColumns = 13;
constexpr int kPhoneColumn = 4; // E
constexpr int kIdColumn = 7;    // H

} // namespace

QList<DetailLine> detailLines(const QString& details)
{
    QList<DetailLine> out;
    const QStringList parts = details.split(QLatin1Char('|'));
    // The part after the last "|" is never a line.
    for (int i = 0; i + 1 < parts.size() && out.size() < 5; ++i) {
        // value() gives an empty text for a missing part. "a,1,x|b,2|c" yields two lines, the
        // second with an empty remark, and "c" is dropped.
        const QStringList v = parts.at(i).split(QLatin1Char(','));
        out << DetailLine{v.value(0), v.value(1), v.value(2)};
    }
    return out;
}

QStringList invoiceKinds()
{
    return fromUtf8List({"10000004 广东省地方税收通用发票（电子-单联平推式）", "10000005 广东省地方税收通用发票（电子-两联打孔式）"});
}

QStringList invoicingItems()
{
    return fromUtf8List({"0104 管道运输",
                         "0106 装卸搬运",
                         "0107 公共交通",
                         "0197 客运旅游包车业务",
                         "0199 交运相关业务",
                         "0301 银行业",
                         "0303 证券业",
                         "0309 其他金融业",
                         "0399 典当业",
                         "0401 邮政业",
                         "0402 电信业",
                         "0501 文化业",
                         "0502 体育业",
                         "0602 酒吧（音乐茶座）",
                         "0603 台球",
                         "0604 高尔夫球",
                         "0605 保龄球",
                         "0606 游艺",
                         "0651 网吧",
                         "0652 舞厅",
                         "0653 歌厅",
                         "0654 卡拉OK、夜总会",
                         "0699 其他娱乐业",
                         "0701 代理业",
                         "0702 旅店业",
                         "0703 饮食业",
                         "0704 旅游业",
                         "0705 仓储业",
                         "0706 租赁业",
                         "0707 广告业",
                         "0708 美容美发",
                         "0709 沐浴、桑拿",
                         "0710 教育业",
                         "0711 卫生医疗业",
                         "0751 计算机服务和软件服务",
                         "0787 个人出租住宅收入",
                         "0788 个人出租非住宅收入",
                         "0789 支付个人劳务收入",
                         "0797 拍卖业",
                         "0799 其他服务业",
                         "0801 转让土地使用权",
                         "0802 转让商标权",
                         "0803 转让专利权",
                         "0804 转让非专利权",
                         "0805 转让著作权",
                         "0806 转让商誉",
                         "0899 其他转让无形资产"});
}

QStringList idTypes()
{
    return fromUtf8List(
        {"1 护照", "2 通行证", "3 回乡证", "4 台胞证", "5 组织机构代码", "6 身份证", "7 军官证", "8 纳税人识别号", "9 其他"});
}

QStringList payerKinds()
{
    // singleRows writes these same two texts from its organisation flag, so a change of wording
    // here is needed there too.
    return fromUtf8List({"0 个人", "1 单位"});
}

// Returns the message of the first check that fails, so the user is told one problem at a time.
QString singleRefusal(const SingleReceipt& r)
{
    if (r.kind.isEmpty() || r.item.isEmpty()) return S("请选择开票项目及发票种类");
    // A name of blanks only would name no file.
    if (r.payer.trimmed().isEmpty()) return S("没有输入付款方名称");
    if (r.idType.isEmpty()) return S("没有选择付款方证件");
    for (int n = 0; n < 5; ++n) {
        const DetailLine& l = r.lines.at(n);
        if (!l.isEmpty() && !l.isComplete()) return S("第%1行发票明细数据不完整").arg(n + 1);
    }
    return {};
}

QString batchRefusal(const QString& kind, const QString& item, const QList<BatchReceipt>& receipts)
{
    if (kind.isEmpty() || item.isEmpty()) return S("请选择开票项目及发票种类");
    // The head fields of the whole batch are checked before any details: a missing payer in
    // receipt 5 is reported ahead of an incomplete line in receipt 1. An empty batch passes both
    // loops.
    for (int i = 0; i < receipts.size(); ++i) {
        const BatchReceipt& r = receipts.at(i);
        if (r.付款方式.isEmpty()) return S("第%1份发票的收款方式没有选择").arg(i + 1);
        if (r.付款方.isEmpty()) return S("第%1份发票没有输入付款方名称").arg(i + 1);
        if (r.证件类型.isEmpty()) return S("第%1份发票没有选择付款方证件").arg(i + 1);
    }
    for (int i = 0; i < receipts.size(); ++i)
        for (const DetailLine& l : detailLines(receipts.at(i).明细))
            if (!(l.item.isEmpty() && l.amount.isEmpty() && l.remark.isEmpty()) && !l.isComplete())
                return S("第%1份发票明细数据不完整").arg(i + 1);
    return {};
}

QString singleFileName(const QString& payer, const QString& templatePath)
{
    QString name;
    for (const QChar c : payer) {
        // Blanks go before the leading dots are stripped, so " .A/B C" becomes ".ABC" and then
        // "ABC".
        if (c.isSpace() || c.category() == QChar::Other_Control) continue;
        if (QStringLiteral("/\\:*?\"<>|").contains(c)) continue;
        name += c;
    }
    while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
    // Tested before the ending is added, or a name like ".xlsx" could come back. A payer of "***"
    // passes singleRefusal yet ends here, so callers must handle an empty result.
    if (name.isEmpty()) return {};
    return name + suffixOf(templatePath);
}

QString batchFileName(const QDateTime& now, const QString& templatePath)
{
    // Two batches named within the same second share a name, and writePrintFile would replace the
    // first file with the second.
    return S("批处理票据打印文件") + now.toString(QStringLiteral("yyyyMMddHHmmss")) + suffixOf(templatePath);
}

SheetRows singleRows(const SingleReceipt& r)
{
    SheetRows rows;
    for (int n = 0; n < 5; ++n) {
        const DetailLine& l = r.lines.at(n);
        if (l.item.isEmpty()) break;
        QStringList row(kColumns);
        // Only the first row carries the receipt's own columns; later rows keep A to J empty and
        // so read as further lines of the same receipt.
        if (n == 0)
            row = receiptColumns(QStringLiteral("1"), r.kind, r.item, r.organisation ? S("1 单位") : S("0 个人"), r.phone, r.payer,
                                 r.idType, r.idNumber, r.total, r.note);
        putLine(row, l);
        rows << row;
    }
    return rows;
}

// A receipt with three detail lines of which two are complete gives two rows, the first with
// columns A to J. Column A holds the position in the batch counted from 1, and the kind is shared
// by the batch while the item is each receipt's own.
SheetRows batchRows(const QString& kind, const QList<BatchReceipt>& receipts)
{
    SheetRows rows;
    for (int i = 0; i < receipts.size(); ++i) {
        const BatchReceipt& r = receipts.at(i);
        QStringList head = receiptColumns(QString::number(i + 1), kind, r.开票项目, r.付款方式, r.手机, r.付款方, r.证件类型, r.证件号码,
                                          r.合计金额, QString());
        bool first = true;
        for (const DetailLine& l : detailLines(r.明细)) {
            // An incomplete line is skipped before `first` is looked at, so the head columns wait
            // for the first complete line.
            if (!l.isComplete()) continue;
            if (first) {
                putLine(head, l);
                rows << head;
                first = false;
            } else {
                rows << lineOnly(l);
            }
        }
        if (first) rows << head;
    }
    return rows;
}

::Outcome writePrintFile(const QString& templatePath, const QString& target, const SheetRows& rows)
{
    ::Outcome out;
    // The temporary file lies beside the target, so the final rename stays within one folder.
    const QString part = target + QStringLiteral(".part");
    // QFile::copy does not overwrite, so a leftover from an interrupted run would make the copy
    // fail.
    QFile::remove(part);
    // Every failure below returns through this lambda, which removes the partial copy and passes
    // the message on.
    auto fail = [&](const QString& message) {
        QFile::remove(part);
        out.message = message;
        return out;
    };
    if (!QFile::copy(templatePath, part)) return fail(S("无法复制模板文件 %1 到 %2").arg(templatePath, QDir::toNativeSeparators(target)));
    // A read-only template gives a read-only copy.
    QFile::setPermissions(part, QFile::permissions(part) | QFileDevice::WriteOwner);

    QString error;
    const QStringList names = worksheetNames(part, &error);
    if (!error.isEmpty()) return fail(S("模板文件无法读取：%1").arg(error));
    // Checked before anything is filled in, so a workbook chosen by mistake is turned down with a
    // clear message.
    if (!names.contains(QString::fromUtf8(kSheetName))) return fail(S("模板文件不是票据打印模板文件，请核对"));

    // The template's sheet is filled in place: its old data in columns A to M from
    // row 2 down go, row 1 is the template's header, and whatever else the template
    // holds (formulas, validation lists, formats) stays.
    Worksheet sheet;
    sheet.name = QString::fromUtf8(kSheetName);
    for (int i = 0; i < rows.size(); ++i) {
        // Sheet rows count from 0 as well: rows[0] goes to index 1, the second row, below the
        // header.
        const int row = i + 1;
        const QStringList& cells = rows.at(i);
        for (int col = 0; col < kColumns; ++col) {
            const QString text = cells.value(col);
            // As numbers, phone and ID values would lose leading zeros, and an 18-digit ID its
            // last digits, since a spreadsheet keeps 15. The text format is set on empty cells
            // too.
            if (col == kPhoneColumn || col == kIdColumn) {
                sheet.setText(row, col, text);
                sheet.format(row, col, row, col, [](SheetFormat& f) { f.numFmt = SheetFormat::kTextFormat; });
            } else if (col == 0 && !text.isEmpty()) {
                // The receipt number is stored as a number; continuation rows have an empty column
                // A, which would turn into 0 here and is therefore excluded.
                sheet.setNumber(row, col, text.toDouble());
            } else {
                sheet.setValue(row, col, text);
            }
        }
    }
    sheet.makeVisible = true;
    // The rectangle is left 0, top 1, width 13, and a height of all sheet rows less the header, so
    // its last row is the sheet's last.
    if (!fillWorksheet(part, sheet, QRect(0, 1, kColumns, SheetLimits::kRows - 1), &error))
        return fail(S("打印文件无法写入：%1").arg(error));
    // QFile::rename does not overwrite, so the old file must go first. By now the new copy is
    // complete, and a failure before this step leaves the earlier file untouched.
    if (QFile::exists(target) && !QFile::remove(target))
        return fail(S("打印文件 %1 无法替换，请先关闭该文件").arg(QDir::toNativeSeparators(target)));
    if (!QFile::rename(part, target)) return fail(S("打印文件无法写入：%1").arg(QDir::toNativeSeparators(target)));
    out.ok = true;
    return out;
}

QStringList Settings::values() const
{
    // This order is the line order of the settings file. The boxes in readSettings and the labels
    // in settingsRefusal are matched to it by position, so all three must change together.
    return {templatePath, exportFolder, item, kind, payeeName, payeeId, taxOffice, idType};
}

Settings readSettings(const QString& path)
{
    Settings s;
    QString text;
    // An unreadable or absent file is not reported; the caller gets settings with every value
    // empty.
    if (!readAnsiTextFile(path, &text)) return s;
    QStringList lines = text.split(QLatin1Char('\n'));
    QString* boxes[] = {&s.templatePath, &s.exportFolder, &s.item, &s.kind, &s.payeeName, &s.payeeId, &s.taxOffice, &s.idType};
    // The CR LF that writeSettings puts after the last value yields a ninth, empty part, which the
    // limit of 8 ignores.
    for (int i = 0; i < 8 && i < lines.size(); ++i) {
        QString v = lines.at(i);
        // Splitting at LF leaves the CR of a CR LF ending; it must go before the quote test, which
        // looks at the last character.
        if (v.endsWith(QLatin1Char('\r'))) v.chop(1);
        // The size test keeps a lone quote from counting as both the opening and the closing one.
        if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"'))) v = v.mid(1, v.size() - 2);
        *boxes[i] = v;
    }
    return s;
}

// A line break inside a value would push each later value down a line on reading, and enclosing
// quotes would be lost, so neither is accepted.
QString settingsRefusal(const Settings& s)
{
    const QStringList labels = {S("模板文件路径及文件名"), S("导出文件保存文件夹"), S("开票项目"),     S("发票种类"),
                                S("收款方名称"),           S("收款方证件号码"),     S("主管税务机关"), S("付款方证件")};
    const QStringList v = s.values();
    for (int i = 0; i < v.size(); ++i)
        if (v.at(i).contains(QLatin1Char('"')) || v.at(i).contains(QLatin1Char('\n')) || v.at(i).contains(QLatin1Char('\r')))
            return S("%1不能含有双引号或换行").arg(labels.at(i));
    return {};
}

bool writeSettings(const QString& path, const Settings& s, QString* error)
{
    // Refused before the file is opened for writing, so settings saved earlier survive a bad
    // value.
    const QString refusal = settingsRefusal(s);
    if (!refusal.isEmpty()) {
        if (error) *error = refusal;
        return false;
    }
    return writeAnsiTextFile(path, s.values().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), error);
}

} // namespace invoicing::printfile
