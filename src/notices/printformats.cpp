/*
 * Reads print formats and their items with fixed SELECT statements and copies each row into a
 * plain struct. The three format queries share one column list and one reader, which takes columns
 * by position; NULL becomes empty text, 0 or false on the way. formatNumber turns the ID text of a
 * format into a number of the type formatItems asks for.
 */
#include "notices/printformats.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <cmath>

#include "common/db.h"
#include "common/text.h"

namespace notices::printformats {

namespace {

QString formatText(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

double formatReal(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

// Flags are stored as 0 / -1 (or 1, or a boolean on the server).
bool formatFlag(const QVariant& v)
{
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    const QString t = v.toString().trimmed().toLower();
    // Whatever is not blank, 0, false or f counts as set, so -1 and t both read as true.
    return !(t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("false") || t == QLatin1String("f"));
}

} // namespace

QString departmentText(const QString& deptNo, const QString& deptName)
{
    return deptNo + QLatin1Char(' ') + deptName;
}

namespace {

// readPrintFormats reads these columns by position, 0 to 13, so a change of order here needs the
// same change there. The text ends in a blank so that a WHERE clause can follow directly.
const char* const kPrintFormatColumns = "SELECT ID, 格式名称, 使用部门, 窗体名称, Sql, LSql, LOrder, 预览条件, 说明, PaperHeight, "
                                        "PaperWidth, 头部, 列表, 底部 FROM 自定义打印格式 ";

QList<PrintFormat> readPrintFormats(QSqlQuery& q)
{
    QList<PrintFormat> out;
    while (q.next()) {
        PrintFormat f;
        f.id = formatText(q.value(0));
        f.name = formatText(q.value(1));
        f.department = formatText(q.value(2));
        f.screens = formatText(q.value(3));
        f.sql = formatText(q.value(4));
        f.listSql = formatText(q.value(5));
        f.listOrder = formatText(q.value(6));
        f.previewCondition = formatText(q.value(7));
        f.description = formatText(q.value(8));
        f.paperHeight = formatReal(q.value(9));
        f.paperWidth = formatReal(q.value(10));
        f.head = formatReal(q.value(11));
        f.list = formatReal(q.value(12));
        f.foot = formatReal(q.value(13));
        out << f;
    }
    return out;
}

} // namespace

QList<PrintFormat> departmentFormats(Db& db, const QString& department, const QString& screenName)
{
    // The name is matched anywhere in the column, so one row can serve several screens; ID settles
    // the order of formats with equal names.
    QSqlQuery q = db.exec(S(kPrintFormatColumns) + S("WHERE 使用部门 = ? AND 窗体名称 LIKE ? ORDER BY 格式名称, ID"),
                          {department, QLatin1Char('%') + screenName + QLatin1Char('%')});
    return readPrintFormats(q);
}

QList<PrintFormat> screenFormats(Db& db, const QString& screenName)
{
    QSqlQuery q = db.exec(S(kPrintFormatColumns) + S("WHERE 窗体名称 LIKE ? ORDER BY ID"), {QLatin1Char('%') + screenName + QLatin1Char('%')});
    return readPrintFormats(q);
}

bool formatByName(Db& db, const QString& name, PrintFormat* out)
{
    QSqlQuery q = db.exec(S(kPrintFormatColumns) + S("WHERE 格式名称 = ? ORDER BY ID"), {name});
    const QList<PrintFormat> found = readPrintFormats(q);
    // `out` is left untouched when nothing is found, and may be null when only the answer matters.
    if (found.isEmpty()) return false;
    if (out) *out = found.first();
    return true;
}

QList<PrintFormatItem> formatItems(Db& db, qint64 formatId)
{
    QSqlQuery q = db.exec(S("SELECT ID, 格式ID, 类别, 名称, T, L, W, H, 字体, 字号, 粗体, 斜体, 下划线, 删除线, 换行, 行间距, "
                            "FormatString, 对齐, 内容 FROM 自定义打印格式详细 WHERE 格式ID = ? ORDER BY ID"),
                          {formatId});
    QList<PrintFormatItem> out;
    while (q.next()) {
        PrintFormatItem i;
        i.id = formatText(q.value(0));
        // Position 1, the format's own ID, is skipped: the WHERE clause already fixes it.
        i.category = formatText(q.value(2));
        i.name = formatText(q.value(3));
        i.top = formatReal(q.value(4));
        i.left = formatReal(q.value(5));
        i.width = formatReal(q.value(6));
        i.height = formatReal(q.value(7));
        i.fontName = formatText(q.value(8));
        i.fontSize = formatText(q.value(9));
        i.bold = formatFlag(q.value(10));
        i.italic = formatFlag(q.value(11));
        i.underline = formatFlag(q.value(12));
        i.strikeOut = formatFlag(q.value(13));
        i.wrap = formatFlag(q.value(14));
        i.lineSpacing = formatReal(q.value(15));
        i.formatString = formatText(q.value(16));
        i.alignment = qint16(q.value(17).toInt());
        i.content = formatText(q.value(18));
        out << i;
    }
    return out;
}

qint64 formatNumber(const QString& id)
{
    // Takes no exponent, so "1e3" gives 1. "12.5x" gives 12 and "13.5" gives 14 by the rounding
    // below.
    static const QRegularExpression leading(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = leading.match(id);
    if (!m.hasMatch()) return 0;
    return qint64(std::nearbyint(m.captured(0).trimmed().toDouble())); // the default rounding mode: half to even
}

} // namespace notices::printformats
