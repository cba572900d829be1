/*
 * Reads and writes the paper and element files of a notice type and checks what the user wants to
 * put into them. Text is first split into a flat list of values, which are then grouped in tens
 * into records; writing goes the other way, one record to a line. Records read from a file keep
 * their raw values, and these take precedence when the record is written. The read and write
 * functions that take a folder find their file through findFile, so both reach the same file
 * whatever the case of its name.
 */
#include "notices/layoutfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

#include "common/textcodec.h"

namespace notices::noticefile {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

double toNumber(const QString& v)
{
    bool ok = false;
    const double d = v.trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0;
}

int toInteger(const QString& v, int lo, int hi)
{
    // Rounding and clamping happen while the value is still a double, since converting one outside
    // the range of int is undefined. For the flag, "2.6" gives 3 and "40000" gives 32767.
    const double d = std::round(toNumber(v));
    if (d < lo) return lo;
    if (d > hi) return hi;
    return int(d);
}

QString quoted(const QString& v)
{
    return v.contains(QLatin1Char(',')) ? QLatin1Char('"') + v + QLatin1Char('"') : v;
}

// Needs ten values, because at() does not check for a short list in a way the caller could handle;
// parseRecords passes exactly ten.
NoticeLayoutRecord fromValues(const QStringList& v)
{
    NoticeLayoutRecord r;
    r.raw = v;
    r.name = v.at(0);
    r.type = toInteger(v.at(1), INT_MIN, INT_MAX);
    r.flag = qint16(toInteger(v.at(2), -32768, 32767));
    r.x = toNumber(v.at(3));
    r.y = toNumber(v.at(4));
    r.x2 = toNumber(v.at(5));
    r.y2 = toNumber(v.at(6));
    r.fontName = v.at(7);
    r.fontSize = toNumber(v.at(8));
    r.tag = v.at(9);
    return r;
}

} // namespace

QString formatPosition(double mm)
{
    // Rounds the size without its sign, so halves go away from zero, and the sign returns only if
    // something is left: -12.34 gives "-12.3", -0.04 gives ".0".
    double r = std::round(std::abs(mm) * 10) / 10;
    QString s = QString::number(r, 'f', 1);
    if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);
    return (mm < 0 && r != 0) ? QLatin1Char('-') + s : s;
}

QString formatFontSize(double points)
{
    // The fixed decimals guarantee a point, which stops the loop below from eating zeros of the
    // whole part: 10 becomes "10.000000", then "10.", then "10".
    QString s = QString::number(points, 'f', 6);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

// One pass over the text, with i at the start of the next value on each round. The text a, "b,c"
// x, gives three values: a, then b,c with the rest up to the comma skipped, then an empty one for
// the comma at the end.
QStringList parseValues(const QString& text)
{
    QStringList out;
    const int n = text.size();
    int i = 0;
    auto isEol = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    while (i < n) {
        // Blanks before a value; a line that holds nothing more carries no value.
        while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
        if (i >= n) break;
        if (isEol(text[i])) {
            ++i;
            continue;
        }
        QString value;
        if (text[i] == QLatin1Char('"')) {
            const int close = text.indexOf(QLatin1Char('"'), i + 1);
            // A quote that is never closed takes the rest of the text, line ends included, as one
            // value.
            const int end = close < 0 ? n : close;
            value = text.mid(i + 1, end - i - 1);
            i = close < 0 ? n : close + 1;
            while (i < n && text[i] != QLatin1Char(',') && !isEol(text[i])) ++i;
        } else {
            const int start = i;
            while (i < n && text[i] != QLatin1Char(',') && !isEol(text[i])) ++i;
            // Blanks after an unquoted value are not part of it either.
            int end = i;
            while (end > start && (text[end - 1] == QLatin1Char(' ') || text[end - 1] == QLatin1Char('\t'))) --end;
            value = text.mid(start, end - start);
        }
        out << value;
        if (i < n && text[i] == QLatin1Char(',')) {
            ++i;
            // A comma at a line end or at the end of the text leaves an empty value after it.
            int j = i;
            while (j < n && (text[j] == QLatin1Char(' ') || text[j] == QLatin1Char('\t'))) ++j;
            // Without this the main loop would take the rest of the line as blank and lose the
            // value. A record with an empty tag would then count nine values and shift every
            // record after it.
            if (j >= n || isEol(text[j])) {
                out << QString();
                i = j;
            }
        }
    }
    return out;
}

QList<NoticeLayoutRecord> parseRecords(const QString& text)
{
    const QStringList values = parseValues(text);
    QList<NoticeLayoutRecord> out;
    // Counts values, not lines: 23 values give two records and the last three are dropped. One
    // value too few in a line therefore moves the start of all later records.
    for (int i = 0; i + 10 <= values.size(); i += 10) out << fromValues(values.mid(i, 10));
    return out;
}

// Stricter than parseRecords, which accepts a record spread over two lines; here both lines are
// reported. Line numbers count blank lines too, because the split keeps them.
QStringList recordLineProblems(const QString& text)
{
    QStringList out;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\\r\\n|\\n|\\r")));
    // Positions counted from 0; the message adds 1, so an unreadable X (index 3) is named as value
    // 4. Only the first bad value of a line is reported.
    static const int numeric[] = {1, 2, 3, 4, 5, 6, 8};
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList v = parseValues(lines[i]);
        if (v.isEmpty()) continue;
        const QString line = QStringLiteral("第%1行").arg(i + 1);
        if (v.size() != 10) {
            out << line + QStringLiteral("有%1个值，不是十个值的格式记录").arg(v.size());
            continue;
        }
        for (int k : numeric) {
            bool ok = false;
            v.at(k).trimmed().toDouble(&ok);
            if (!ok && !v.at(k).trimmed().isEmpty()) {
                out << line + QStringLiteral("第%1个值“%2”不是数字").arg(k + 1).arg(v.at(k));
                break;
            }
        }
    }
    return out;
}

QString recordLine(const NoticeLayoutRecord& r)
{
    QStringList v;
    // While raw is filled, the other fields are ignored, so a change to them reaches the file only
    // after raw has been emptied.
    if (!r.raw.isEmpty()) {
        v = r.raw;
    } else if (r.type == Line) {
        v = {r.name,
             QString::number(r.type),
             QString::number(r.flag),
             formatPosition(r.x),
             formatPosition(r.y),
             formatPosition(r.x2),
             formatPosition(r.y2),
             QString(),
             QString(),
             r.tag};
    } else {
        v = {r.name,
             QString::number(r.type),
             QString::number(r.flag),
             formatPosition(r.x),
             formatPosition(r.y),
             QStringLiteral("0"),
             QStringLiteral("0"),
             r.fontName,
             formatFontSize(r.fontSize),
             r.tag};
    }
    for (QString& s : v) s = quoted(s);
    return v.join(QLatin1Char(','));
}

QString writeRecords(const QList<NoticeLayoutRecord>& records)
{
    QString out;
    for (const NoticeLayoutRecord& r : records) out += recordLine(r) + kCrLf;
    return out;
}

QString typeNameRefusal(const QString& name)
{
    if (name.trimmed().isEmpty()) return QStringLiteral("请输入格式名称！");
    // These characters are refused because the type name becomes part of two file names. The loop
    // also refuses invisible format characters, which would make two names look alike.
    static const QString bad = QStringLiteral("/\\:*?\"<>|");
    for (QChar c : name)
        if (bad.contains(c) || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return QStringLiteral("格式名称不能含有 / \\ : * ? \" < > | 或控制字符，请输入新的名称");
    if (name == QLatin1String(".") || name == QLatin1String("..")) return QStringLiteral("格式名称不能用作文件名，请输入新的名称");
    return QString();
}

QString valueRefusal(const QString& text)
{
    // The file has no escape for a quote inside a value, and a line break ends an unquoted one.
    // Commas may pass, since quoted() wraps such a value.
    if (text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
        return QStringLiteral("文字中不能含有双引号或换行");
    return QString();
}

QString paperSizeRefusal(const QString& width, const QString& height)
{
    for (const QString& v : {width, height}) {
        bool ok = false;
        const double d = v.trimmed().toDouble(&ok);
        // The finite check is not covered by d <= 0: "nan" compares false with everything and
        // would pass.
        if (!ok || !std::isfinite(d) || d <= 0) return QStringLiteral("纸张尺寸必须是大于0的数字，请核对！");
    }
    return QString();
}

QString paperFileName(const QString& typeName)
{
    return typeName + QStringLiteral(".INI");
}

QString elementFileName(const QString& typeName)
{
    return typeName + QStringLiteral("Print.INI");
}

// An exact match wins over one that differs in case. Writers use the result too, so with "a.ini"
// present a write to "A.INI" replaces that file instead of adding a second beside it on a
// case-sensitive disk.
QString findFile(const QString& folder, const QString& fileName)
{
    const QDir dir(folder);
    const QString exact = dir.filePath(fileName);
    if (QFileInfo::exists(exact)) return exact;
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& n : names)
        if (n.compare(fileName, Qt::CaseInsensitive) == 0) return dir.filePath(n);
    return exact;
}

std::optional<Paper> readPaper(const QString& folder, const QString& typeName)
{
    const QString path = findFile(folder, paperFileName(typeName));
    QString text;
    if (!QFileInfo::exists(path) || !readAnsiTextFile(path, &text)) return std::nullopt;
    const QStringList v = parseValues(text);
    // value() gives an empty string for a missing position, so a file holding only "210" yields
    // that width and an empty height. Whether they are numbers is not checked here.
    return Paper{v.value(0).trimmed(), v.value(1).trimmed()};
}

bool writePaper(const QString& path, const QString& width, const QString& height, QString* error)
{
    return writeAnsiTextFile(path, width + QLatin1Char(',') + height + kCrLf, error);
}

bool writePaper(const QString& folder, const QString& typeName, const Paper& paper, QString* error)
{
    return writePaper(findFile(folder, paperFileName(typeName)), paper.width, paper.height, error);
}

std::optional<QString> readElementText(const QString& folder, const QString& typeName)
{
    const QString path = findFile(folder, elementFileName(typeName));
    QString text;
    if (!QFileInfo::exists(path) || !readAnsiTextFile(path, &text)) return std::nullopt;
    return text;
}

QList<NoticeLayoutRecord> readElements(const QString& folder, const QString& typeName)
{
    const std::optional<QString> text = readElementText(folder, typeName);
    // A missing file and an empty one look the same to the caller; readElementText tells them
    // apart.
    return text ? parseRecords(*text) : QList<NoticeLayoutRecord>();
}

bool writeElements(const QString& folder, const QString& typeName, const QList<NoticeLayoutRecord>& records, QString* error)
{
    return writeElementText(folder, typeName, writeRecords(records), error);
}

bool writeElementText(const QString& folder, const QString& typeName, const QString& text, QString* error)
{
    return writeAnsiTextFile(findFile(folder, elementFileName(typeName)), text, error);
}

QList<NoticeLayoutRecord> printedRecords(const QList<NoticeLayoutRecord>& records)
{
    QList<NoticeLayoutRecord> out;
    for (const NoticeLayoutRecord& r : records)
        if (r.flag == -1) out << r;
    return out;
}

} // namespace notices::noticefile
