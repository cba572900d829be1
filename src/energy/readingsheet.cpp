#include "energy/readingsheet.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cmath>

#include "common/dateparse.h"
#include "common/ownerfiles.h"
#include "common/settings.h"
#include "energy/meterrules.h"
#include "common/text.h"

namespace energy {

namespace {

QString wrongSheetRefusal()
{
    return S("您选择的Excel表不是能耗抄见数输入表，请重新选择！");
}

QString wrongMonthRefusal()
{
    return S("选择的抄表数据文件不是导入年月的抄表数据，\r\n请重新选择导入数据文件或导入年月！");
}

const StreamCell* cellAt(const StreamRow& cells, int col)
{
    for (const StreamCell& c : cells)
        if (c.col == col) return &c;
    return nullptr;
}

QString cellName(int sheetRow, QChar column, const QString& heading)
{
    return S("第%1行%2列（%3）").arg(sheetRow).arg(column).arg(heading);
}

// A figure of the sheet: a number cell as the spreadsheet shows it (fifteen significant
// digits), or a text holding a number; empty is 0. The refusal names the cell.
std::optional<Decimal> sheetFigure(const StreamCell* c, const QString& cell, QString* refusal)
{
    if (!c) return Decimal(0);
    if (c->kind == StreamCell::Number) {
        bool ok = false;
        const double d = c->text.toDouble(&ok);
        if (!ok || !std::isfinite(d)) {
            *refusal = cell + S("不是数字：") + c->text;
            return std::nullopt;
        }
        const QString shown = QString::number(d, 'g', 15);
        const std::optional<Decimal> v = shown.contains(QLatin1Char('e'), Qt::CaseInsensitive) ? std::nullopt : Decimal::parse(shown);
        if (!v) {
            // Beyond a Decimal's reach either way (too large, or too many decimals).
            *refusal = numberColumnRefusal(cell, Decimal::max(), NumberColumn::Dec);
            return std::nullopt;
        }
        const QString tooLarge = numberColumnRefusal(cell, *v, NumberColumn::Dec);
        if (!tooLarge.isEmpty()) {
            *refusal = tooLarge;
            return std::nullopt;
        }
        return v;
    }
    if (c->kind != StreamCell::Text) {
        *refusal = cell + S("不是数字：") + c->text;
        return std::nullopt;
    }
    const QString t = c->text.trimmed();
    if (t.isEmpty()) return Decimal(0);
    const std::optional<Decimal> v = Decimal::parse(t);
    if (!v || t.contains(QLatin1Char(','))) {
        bool number = false;
        t.toDouble(&number);
        // A number all the same, only more than a Decimal keeps (too many places or digits).
        *refusal = number && !t.contains(QLatin1Char(',')) ? numberColumnRefusal(cell, Decimal::max(), NumberColumn::Dec) : cell + S("不是数字：") + t;
        return std::nullopt;
    }
    const QString tooLarge = numberColumnRefusal(cell, *v, NumberColumn::Dec);
    if (!tooLarge.isEmpty()) {
        *refusal = tooLarge;
        return std::nullopt;
    }
    return v;
}

// The reading date: a cell formatted as a date (its day number), or a date text. A plain
// number is no date: it is most likely a reading typed one column too far.
std::optional<QDate> sheetDay(const StreamCell* c, const QString& cell, QString* refusal)
{
    if (!c) return QDate();
    if (c->kind == StreamCell::Date) {
        bool ok = false;
        const double serial = c->text.toDouble(&ok);
        // The day of the 1900 date system; a time of day is dropped.
        if (ok) {
            const QDate d = sheetSerialDate(serial);
            if (d.isValid()) return d;
        }
    } else if (c->kind == StreamCell::Text) {
        const QString t = c->text.trimmed();
        if (t.isEmpty()) return QDate();
        const QDate typed = parseUserDate(t);
        if (typed.isValid()) return typed;
    }
    *refusal = cell + S("不是日期：") + c->text.trimmed();
    return std::nullopt;
}

} // namespace

bool ReadingSheetReader::refuse(const QString& why)
{
    m_out.rows.clear();
    m_out.refusal = why;
    m_over = true;
    return false;
}

bool ReadingSheetReader::row(int row, const StreamRow& cells)
{
    if (m_over) return false;
    const StreamCell* a = cellAt(cells, 0);
    const QString aText = a ? a->text : QString();
    if (m_header < 0) {
        if (aText.contains(S("序"))) {
            if (!m_monthSeen) return refuse(wrongMonthRefusal());
            m_header = row;
            m_next = row + 1;
            return true;
        }
        if (!m_month.isEmpty() && aText.contains(m_month)) m_monthSeen = true;
        return true;
    }
    // The data rows end at the first row whose column A is empty (a row the workbook
    // leaves out is such a row).
    if (row != m_next || aText.trimmed().isEmpty()) {
        m_over = true;
        return false;
    }
    m_next = row + 1;
    SheetReading s;
    s.sheetRow = row + 1;
    const StreamCell* d = cellAt(cells, 3);
    if (d && d->kind != StreamCell::Text && d->kind != StreamCell::Number)
        return refuse(cellName(s.sheetRow, QLatin1Char('D'), S("表具编号")) + S("不是表具编号：") + d->text);
    s.meter = d ? d->text : QString();
    QString why;
    const std::optional<Decimal> reading = sheetFigure(cellAt(cells, 5), cellName(s.sheetRow, QLatin1Char('F'), S("本月见抄数")), &why);
    if (!reading) return refuse(why);
    const std::optional<QDate> date = sheetDay(cellAt(cells, 6), cellName(s.sheetRow, QLatin1Char('G'), S("抄表日期")), &why);
    if (!date) return refuse(why);
    const std::optional<Decimal> price = sheetFigure(cellAt(cells, 9), cellName(s.sheetRow, QLatin1Char('J'), S("单价")), &why);
    if (!price) return refuse(why);
    s.reading = *reading;
    s.date = *date;
    s.price = *price;
    m_out.rows << s;
    return true;
}

SheetImport ReadingSheetReader::finish()
{
    // Without a header row nothing says which month the rows are of.
    if (m_out.refusal.isEmpty() && m_header < 0) refuse(wrongMonthRefusal());
    m_over = true;
    return m_out;
}

SheetImport readReadingsSheet(const QList<StreamRow>& rows, const QString& month)
{
    ReadingSheetReader reader(month);
    for (int r = 0; r < rows.size(); ++r)
        if (!rows.at(r).isEmpty() && !reader.row(r, rows.at(r))) break;
    return reader.finish();
}

SheetImport readReadingsWorkbook(const QString& path, const QString& month, SheetReadControl* control, const SheetReadLimits& limits)
{
    SheetImport out;
    if (QFileInfo(path).suffix().compare(S("xlsx"), Qt::CaseInsensitive) != 0) {
        out.refusal = S("只能导入.xlsx格式的电子表，请在电子表程序中另存为.xlsx后再导入！");
        return out;
    }
    QString error;
    const QStringList names = worksheetNames(path, &error);
    if (!error.isEmpty()) {
        out.refusal = error;
        return out;
    }
    QString chosen;
    for (const QString& n : names)
        if (n.contains(S("抄见数"))) {
            chosen = n;
            break;
        }
    if (chosen.isEmpty()) {
        out.refusal = wrongSheetRefusal();
        return out;
    }
    ReadingSheetReader reader(month);
    const SheetReadEnd end = readWorksheetRows(path, chosen, limits, control, [&](int row, const StreamRow& cells) { return reader.row(row, cells); }, &error);
    if (end == SheetReadEnd::Failed) {
        out.refusal = error;
        return out;
    }
    if (end == SheetReadEnd::Cancelled) {
        out.cancelled = true;
        out.refusal = S("导入已取消，抄见数列表未改动。");
        return out;
    }
    return reader.finish();
}

SheetPlan planSheetImport(const QList<SheetReading>& rows, const QStringList& gridMeters, const QList<bool>& billed)
{
    SheetPlan plan;
    QHash<QString, int> gridRowOfMeter; // the first grid row of each meter
    for (int i = gridMeters.size() - 1; i >= 0; --i) gridRowOfMeter.insert(gridMeters.at(i), i + 1);
    QHash<QString, int> lastSheetRow; // the last sheet row of each meter
    for (const SheetReading& s : rows) lastSheetRow.insert(s.meter, s.sheetRow);
    for (const SheetReading& s : rows) {
        const int gridRow = gridRowOfMeter.value(s.meter, 0);
        if (s.meter.trimmed().isEmpty())
            plan.skipped << SheetSkip{s.sheetRow, s.meter, S("表具编号为空，未导入")};
        else if (gridRow == 0)
            plan.skipped << SheetSkip{s.sheetRow, s.meter, S("表具编号不在抄见数列表中，未导入")};
        else if (billed.value(gridRow - 1))
            plan.skipped << SheetSkip{s.sheetRow, s.meter, S("本月已生成应收帐，未导入")};
        else if (lastSheetRow.value(s.meter) != s.sheetRow)
            plan.skipped << SheetSkip{s.sheetRow, s.meter, S("同一表具在第%1行再次出现，以第%1行为准").arg(lastSheetRow.value(s.meter))};
        else
            plan.taken << SheetTake{s.sheetRow, gridRow, s};
    }
    return plan;
}

QStringList skippedLines(const QList<SheetSkip>& skipped)
{
    QStringList lines;
    lines.reserve(skipped.size());
    for (const SheetSkip& s : skipped) lines << S("第%1行 表具%2：%3").arg(s.sheetRow).arg(s.meter.isEmpty() ? S("（空）") : s.meter, s.reason);
    return lines;
}

QString importedFiguresRefusal(const EntryFigures& f, int sheetRow)
{
    // Estimated in floating point first: a product far beyond a column must not be
    // formed exactly, where it could pass what a Decimal holds.
    const double current = leadingNumber(f.current).toDouble(), last = leadingNumber(f.last).toDouble();
    const double consumption = (current - last) * leadingNumber(f.multiplier).toDouble();
    const double amount = consumption * leadingNumber(f.price).toDouble() + leadingNumber(f.subsidy).toDouble() + f.share.toDouble();
    const double surcharge = consumption * leadingNumber(f.rate).toDouble();
    const QString row = S("第%1行").arg(sheetRow);
    if (std::abs(consumption) >= 1e9) return numberColumnRefusal(row + S("的耗量"), Decimal::max(), NumberColumn::Dec);
    if (std::abs(amount) >= 1e11) return numberColumnRefusal(row + S("的应收金额"), Decimal::max(), NumberColumn::Money);
    if (std::abs(surcharge) >= 1e11) return numberColumnRefusal(row + S("的附加金额"), Decimal::max(), NumberColumn::Money);
    return {};
}

QString keepImportRecord(const QString& what, const QStringList& lines, QString* error)
{
    const QDir dir(AppSettings::dataFolder());
    const QString folder = dir.filePath(S("导入记录"));
    makeOwnerFolder(folder);
    const QString path = QDir(folder).filePath(what + QDateTime::currentDateTime().toString(S("-yyyyMMdd-HHmmss-zzz")) + S(".txt"));
    // Written beside its name and renamed when whole: a record is complete or absent.
    if (!writeOwnerFile(path, (lines.join(S("\r\n")) + S("\r\n")).toUtf8()).isEmpty()) {
        *error = S("导入清单无法保存：") + path;
        return {};
    }
    return path;
}

} // namespace energy
