#include "energy/readingsheet.h"

#include <QFileInfo>

#include "common/spreadsheet.h"
#include "common/text.h"
#include "energy/readingrules.h"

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

} // namespace

SheetImport readReadingsSheet(const QList<QStringList>& matrix, const QString& month)
{
    SheetImport out;
    int header = -1;
    bool monthSeen = false;
    for (int r = 0; r < matrix.size(); ++r) {
        const QString a = matrix.at(r).value(0);
        if (a.contains(S("序"))) {
            if (!monthSeen) {
                out.refusal = wrongMonthRefusal();
                return out;
            }
            header = r;
            break;
        }
        if (!month.isEmpty() && a.contains(month)) monthSeen = true;
    }
    if (header < 0) {
        // Without a header row nothing says which month the rows are of.
        out.refusal = wrongMonthRefusal();
        return out;
    }
    for (int r = header + 1; r < matrix.size(); ++r) {
        const QStringList& row = matrix.at(r);
        if (row.value(0).trimmed().isEmpty()) break;
        SheetReading s;
        s.sheetRow = r + 1;
        s.meter = row.value(3);
        const QString reading = row.value(5).trimmed(), date = row.value(6).trimmed(), price = row.value(9).trimmed();
        const std::optional<Decimal> readingValue = reading.isEmpty() ? std::optional<Decimal>(Decimal(0)) : Decimal::parse(reading);
        const std::optional<Decimal> priceValue = price.isEmpty() ? std::optional<Decimal>(Decimal(0)) : Decimal::parse(price);
        if (!readingValue || reading.contains(QLatin1Char(','))) {
            out.rows.clear();
            out.refusal = S("第%1行的本月见抄数不是数字：%2").arg(s.sheetRow).arg(reading);
            return out;
        }
        if (!priceValue || price.contains(QLatin1Char(','))) {
            out.rows.clear();
            out.refusal = S("第%1行的单价不是数字：%2").arg(s.sheetRow).arg(price);
            return out;
        }
        if (!date.isEmpty()) {
            s.date = sheetDate(date);
            if (!s.date.isValid()) {
                out.rows.clear();
                out.refusal = S("第%1行的抄表日期不是日期：%2").arg(s.sheetRow).arg(date);
                return out;
            }
        }
        s.reading = *readingValue;
        s.price = *priceValue;
        out.rows << s;
    }
    return out;
}

SheetImport readReadingsWorkbook(const QString& path, const QString& month)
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
    Worksheet sheet;
    if (!readWorksheet(path, chosen, &sheet, &error)) {
        out.refusal = error;
        return out;
    }
    return readReadingsSheet(worksheetMatrix(sheet), month);
}

} // namespace energy
