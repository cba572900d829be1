/*
 * Builds worksheets in memory from typed values and reads them from Excel workbooks. Cells live in
 * a map keyed by zero-based row and column and hold text, a numeric flag and a format; setValue
 * sorts typed text and hands it to setNumber or setText. readWorksheet finds the sheet through the
 * workbook's relationships and loads shared strings and formats before the cells, which refer to
 * them by index. Dates are kept as serial numbers that only their format marks as dates;
 * isDateFormat and sheetSerialDate lead back to the day.
 */
#include "common/spreadsheet.h"

#include "common/spreadsheet_parts.h"

#include <QDate>
#include <QDir>
#include <QDomDocument>
#include <QRegularExpression>
#include <cmath>

// ---- Worksheet ---------------------------------------------------------------

double sheetDateSerial(const QDate& date)
{
    // Day 1 is 1900-01-01 and day 60 the 1900-02-29 the 1900 date system counts (a
    // day that never was), so every later day is one more than its distance from
    // 1899-12-31: counted from 1899-12-30 from March 1900 on.
    const qint64 days = QDate(1899, 12, 30).daysTo(date);
    // 1900-01-01 lies 2 days after the base and becomes 1, 1900-02-28 lies 60 after it and becomes
    // 59, and 1900-03-01 is 61, which leaves 60 unused.
    return static_cast<double>(date < QDate(1900, 3, 1) ? days - 1 : days);
}

QDate sheetSerialDate(double serial)
{
    // Written as a negation so that NaN is refused as well. The last serial accepted, 2958465, is
    // 9999-12-31; a fraction is the time of day and is dropped.
    if (!(serial >= 1) || serial >= 2958466) return {};
    const qint64 day = static_cast<qint64>(std::floor(serial));
    if (day == 60) return {}; // 1900-02-29
    return day < 60 ? QDate(1899, 12, 31).addDays(day) : QDate(1899, 12, 30).addDays(day);
}

// Tries number or percentage first, then date. Text that matches a pattern but fails a later check
// is stored as text, with its outer blanks, so no input is refused.
void Worksheet::setValue(int row, int col, const QString& text)
{
    // Commas count only as proper thousands groups: 1,234 matches and 12,34 does not. Each part is
    // optional, so an empty text, a lone sign or a lone % also matches and has to be sorted out
    // below.
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d{1,3}(,\d{3})+|\d+)?(\.\d+)?(%?)$)"));
    static const QRegularExpression date(QStringLiteral(R"(^(\d{4})[-/](\d{1,2})[-/](\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    const QString t = text.trimmed();
    const auto nm = number.match(t);
    if (!t.isEmpty() && nm.hasMatch() && t != QLatin1String("+") && t != QLatin1String("-")) {
        const bool percent = !nm.captured(4).isEmpty();
        QString digits = percent ? t.chopped(1) : t;
        digits.remove(QLatin1Char(',')).remove(QLatin1Char('+')).remove(QLatin1Char('-'));
        const QString whole = digits.section(QLatin1Char('.'), 0, 0);
        // A code such as 007 would lose its zeros as a number and stays text, while 0.5 has a
        // whole part of one digit and passes.
        const bool leadingZero = whole.size() > 1 && whole.startsWith(QLatin1Char('0'));
        // A double keeps 15 decimal digits reliably, so a longer run, such as an 18-digit number,
        // stays text instead of being rounded.
        const int significant = QString(digits).remove(QLatin1Char('.')).size();
        if (!leadingZero && significant <= 15 && !digits.isEmpty() && digits != QLatin1String(".")) {
            bool ok = false;
            const double v = QString(percent ? t.chopped(1) : t).remove(QLatin1Char(',')).toDouble(&ok);
            if (ok) {
                if (!percent) {
                    setNumber(row, col, v);
                    return;
                }
                // A percentage is its fraction shown with the typed decimals, as a
                // spreadsheet takes "98.50%".
                setNumber(row, col, v / 100);
                // Group 3 includes the point: for 98.50% it is .50, three characters, so two
                // decimals and built-in format 10 (0.00%). 5% has none and gets format 9 (0%), and
                // 98.5% gets the code 0.0%.
                const int decimals = int(nm.captured(3).size()) - (nm.captured(3).isEmpty() ? 0 : 1);
                SheetFormat& f = m_cells[{row, col}].format;
                // isDateFormat looks at the id only when the code is empty, so a code left from an
                // earlier value would hide the id set below.
                f.numFmtCode.clear();
                if (decimals == 0)
                    f.numFmt = 9;
                else if (decimals == 2)
                    f.numFmt = 10;
                else
                    f.numFmtCode = QStringLiteral("0.") + QString(decimals, QLatin1Char('0')) + QLatin1Char('%');
                return;
            }
        }
    }
    const auto dm = date.match(t);
    if (dm.hasMatch()) {
        const QDate d(dm.captured(1).toInt(), dm.captured(2).toInt(), dm.captured(3).toInt());
        const bool timed = !dm.captured(4).isEmpty();
        const QTime time(timed ? dm.captured(4).toInt() : 0, timed ? dm.captured(5).toInt() : 0, dm.captured(6).toInt());
        // The pattern lets 2024-02-30 and 25:00 through; the validity checks turn them down and
        // the text is kept. Serials start in 1900, hence the lower bound on the year.
        if (d.isValid() && d.year() >= 1900 && d.year() <= 9999 && time.isValid()) {
            if (!timed) {
                setNumber(row, col, sheetDateSerial(d));
                m_cells[{row, col}].format.numFmt = 14;
                m_cells[{row, col}].format.numFmtCode.clear();
                return;
            }
            // The time is the fraction of a day: 2024-03-05 18:00 becomes 45356 + 0.75.
            setNumber(row, col, sheetDateSerial(d) + time.msecsSinceStartOfDay() / 86400000.0);
            m_cells[{row, col}].format.numFmtCode =
                dm.captured(6).isEmpty() ? QStringLiteral("yyyy-mm-dd hh:mm") : QStringLiteral("yyyy-mm-dd hh:mm:ss");
            return;
        }
    }
    setText(row, col, text);
}

void Worksheet::setText(int row, int col, const QString& text)
{
    SheetCell& c = m_cells[{row, col}];
    c.text = text;
    c.numeric = false;
}

void Worksheet::setNumber(int row, int col, double value)
{
    SheetCell& c = m_cells[{row, col}];
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 is stored as 0.3.
    c.text = QString::number(value, 'g', 15);
    c.numeric = true;
}

void Worksheet::format(int row1, int col1, int row2, int col2, const std::function<void(SheetFormat&)>& change)
{
    // Both corners are inclusive. Indexing creates cells that do not exist yet, with empty text,
    // and worksheetMatrix leaves those out of its size.
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c) change(m_cells[{r, c}].format);
}

void Worksheet::setColumnWidth(int col, double width)
{
    m_widths.insert(col, qMax(0.0, width));
}

void Worksheet::merge(int row1, int col1, int row2, int col2)
{
    // x is the column and y the row. A QRect built from two points includes the second, so right()
    // and bottom() are the last merged column and row.
    m_merges << QRect(QPoint(col1, row1), QPoint(col2, row2));
}

void Worksheet::addPicture(int row, int col, const QImage& image)
{
    // readWorksheet counts on this test: image data that cannot be decoded gives a null image,
    // which is dropped here without an error.
    if (!image.isNull()) m_pictures << SheetPicture{row, col, image};
}

// The checks do not return early, so a name that breaks several rules reports the last one broken.
// On success *why is set to an empty text.
bool isValidSheetName(const QString& name, QString* why)
{
    static const QString bad = QStringLiteral(":\\/?*[]");
    QString reason;
    if (name.isEmpty() || name.size() > 31) reason = QStringLiteral("工作表名称须为1到31个字符");
    for (const QChar ch : name)
        if (bad.contains(ch)) reason = QStringLiteral("工作表名称不能含有 : \\ / ? * [ ]");
    if (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\''))) reason = QStringLiteral("工作表名称不能以单引号开始或结束");
    if (why) *why = reason;
    return reason.isEmpty();
}

QStringList worksheetNames(const QString& path, QString* error)
{
    QString err;
    QString& e = error ? *error : err;
    // Only the workbook's list and its relationships are read, not the sheets.
    QByteArray workbookXml, relsXml;
    QString partError;
    if (!readZipPart(path, QStringLiteral("xl/workbook.xml"), SheetReadLimits::kListBytes, &workbookXml, &partError)) {
        e = QStringLiteral("文件不是Excel工作簿或无法打开：%1").arg(path);
        return {};
    }
    QDomDocument wb, rels;
    if (!readZipPart(path, QStringLiteral("xl/_rels/workbook.xml.rels"), SheetReadLimits::kListBytes, &relsXml, &partError) ||
        !parse(workbookXml, &wb) || !parse(relsXml, &rels)) {
        e = QStringLiteral("工作簿结构无法识别：%1").arg(path);
        return {};
    }
    QStringList names;
    for (const SheetRef& r : sheetRefs(wb, rels)) names << r.name;
    return names;
}

// *out is replaced only at the very end, so after a failure the caller's sheet is as it was.
bool readWorksheet(const QString& path, const QString& name, Worksheet* out, QString* error)
{
    QString err;
    QString& e = error ? *error : err;
    Package pkg;
    if (!readPackage(path, &pkg, &e)) return false;
    QDomDocument wb, rels;
    if (!parse(pkg.parts.value(QStringLiteral("xl/workbook.xml")), &wb) ||
        !parse(pkg.parts.value(QStringLiteral("xl/_rels/workbook.xml.rels")), &rels)) {
        e = QStringLiteral("工作簿结构无法识别：%1").arg(path);
        return false;
    }
    const QList<SheetRef> refs = sheetRefs(wb, rels);
    const SheetRef* ref = nullptr;
    // An empty name takes the workbook's first sheet; otherwise the match is exact, including
    // case.
    for (const SheetRef& r : refs)
        if (name.isEmpty() ? true : r.name == name) {
            ref = &r;
            break;
        }
    QDomDocument sheetDoc;
    if (!ref || !parse(pkg.parts.value(ref->partName), &sheetDoc)) {
        e = QStringLiteral("找不到工作表：%1").arg(name);
        return false;
    }

    QStringList shared;
    QString sharedName, stylesName;
    // Only the end of the type is compared, because the namespace before it differs between the
    // transitional and strict forms of the format. A part not listed leaves its name empty and its
    // step is skipped.
    for (const QDomElement& r : children(rels.documentElement(), QStringLiteral("Relationship"))) {
        const QString type = r.attribute(QStringLiteral("Type"));
        if (type.endsWith(QLatin1String("/sharedStrings"))) sharedName = resolveTarget(r.attribute(QStringLiteral("Target")));
        if (type.endsWith(QLatin1String("/styles"))) stylesName = resolveTarget(r.attribute(QStringLiteral("Target")));
    }
    // Text of a string item: its own <t>, or the runs' <t> joined (rich text).
    auto itemText = [](const QDomElement& si) {
        QString s;
        const QDomElement t = child(si, QStringLiteral("t"));
        if (!t.isNull()) return t.text();
        for (const QDomElement& r : children(si, QStringLiteral("r"))) s += child(r, QStringLiteral("t")).text();
        return s;
    };
    QDomDocument sst;
    if (!sharedName.isEmpty() && parse(pkg.parts.value(sharedName), &sst))
        for (const QDomElement& si : children(sst.documentElement(), QStringLiteral("si"))) shared << itemText(si);

    // Formats by style index.
    QList<SheetFormat> formats;
    QDomDocument st;
    if (!stylesName.isEmpty() && parse(pkg.parts.value(stylesName), &st)) {
        const QDomElement root = st.documentElement();
        // Three lists filled in step, so one font index reads all of them. A missing element still
        // adds a default value, which keeps later indexes right.
        QList<double> fontSizes;
        QStringList fontNames;
        QList<bool> fontBold;
        for (const QDomElement& f : children(child(root, QStringLiteral("fonts")), QStringLiteral("font"))) {
            fontSizes << child(f, QStringLiteral("sz")).attribute(QStringLiteral("val")).toDouble();
            fontNames << child(f, QStringLiteral("name")).attribute(QStringLiteral("val"));
            fontBold << !child(f, QStringLiteral("b")).isNull();
        }
        QList<QColor> fills;
        for (const QDomElement& f : children(child(root, QStringLiteral("fills")), QStringLiteral("fill"))) {
            const QDomElement pattern = child(f, QStringLiteral("patternFill"));
            const QString rgb = child(pattern, QStringLiteral("fgColor")).attribute(QStringLiteral("rgb"));
            // Only a solid fill with a literal colour is kept; FFFFC000 loses its leading alpha
            // pair and becomes #FFC000. Any other fill adds an invalid colour, so positions still
            // match fillId.
            fills << (pattern.attribute(QStringLiteral("patternType")) == QLatin1String("solid") && rgb.size() >= 6
                          ? QColor(QLatin1Char('#') + rgb.right(6))
                          : QColor());
        }
        // Built-in ids normally have no entry here, so their code stays empty and isDateFormat
        // judges them by id.
        QHash<int, QString> numFmtCodes;
        for (const QDomElement& n : children(child(root, QStringLiteral("numFmts")), QStringLiteral("numFmt")))
            numFmtCodes.insert(n.attribute(QStringLiteral("numFmtId")).toInt(), n.attribute(QStringLiteral("formatCode")));
        QList<bool> borders;
        for (const QDomElement& b : children(child(root, QStringLiteral("borders")), QStringLiteral("border")))
            borders << !child(b, QStringLiteral("left")).attribute(QStringLiteral("style")).isEmpty();
        for (const QDomElement& xf : children(child(root, QStringLiteral("cellXfs")), QStringLiteral("xf"))) {
            SheetFormat f;
            f.numFmt = xf.attribute(QStringLiteral("numFmtId")).toInt();
            f.numFmtCode = numFmtCodes.value(f.numFmt);
            const int font = xf.attribute(QStringLiteral("fontId")).toInt();
            // Font 0 is the workbook's default, so cells using it get size 0 and keep the initial
            // name and weight of SheetFormat.
            f.fontSize = font > 0 ? fontSizes.value(font) : 0;
            if (font > 0) {
                f.fontName = fontNames.value(font);
                f.bold = fontBold.value(font);
            }
            f.fill = fills.value(xf.attribute(QStringLiteral("fillId")).toInt());
            f.border = borders.value(xf.attribute(QStringLiteral("borderId")).toInt());
            const QDomElement al = child(xf, QStringLiteral("alignment"));
            const QString h = al.attribute(QStringLiteral("horizontal"));
            f.hAlign = h == QLatin1String("left")     ? SheetFormat::HLeft
                       : h == QLatin1String("center") ? SheetFormat::HCenter
                       : h == QLatin1String("right")  ? SheetFormat::HRight
                                                      : SheetFormat::HGeneral;
            const QString v = al.attribute(QStringLiteral("vertical"));
            f.vAlign = v == QLatin1String("top")      ? SheetFormat::VTop
                       : v == QLatin1String("center") ? SheetFormat::VCenter
                                                      : SheetFormat::VBottom;
            formats << f;
        }
    }

    Worksheet ws;
    ws.name = ref->name;
    const QDomElement root = sheetDoc.documentElement();
    for (const QDomElement& col : children(child(root, QStringLiteral("cols")), QStringLiteral("col"))) {
        const int lo = col.attribute(QStringLiteral("min")).toInt();
        // min and max count from 1, and one element may cover a range: 2 to 4 sets columns 1 to 3.
        // The cap keeps a huge max from prolonging the loop.
        const int hi = qMin(col.attribute(QStringLiteral("max")).toInt(), lo + 16384);
        const double w =
            col.attribute(QStringLiteral("hidden")) == QLatin1String("1") ? 0 : col.attribute(QStringLiteral("width")).toDouble();
        for (int c = lo; c <= hi; ++c) ws.setColumnWidth(c - 1, w);
    }
    for (const QDomElement& rowEl : children(child(root, QStringLiteral("sheetData")), QStringLiteral("row"))) {
        for (const QDomElement& c : children(rowEl, QStringLiteral("c"))) {
            int row = 0, col = 0;
            if (!parseRef(c.attribute(QStringLiteral("r")), &row, &col)) continue;
            const QString t = c.attribute(QStringLiteral("t"));
            const QString v = child(c, QStringLiteral("v")).text();
            SheetCell cell;
            if (t == QLatin1String("s"))
                cell.text = shared.value(v.toInt());
            else if (t == QLatin1String("inlineStr"))
                cell.text = itemText(child(c, QStringLiteral("is")));
            else if (t == QLatin1String("str") || t == QLatin1String("e"))
                cell.text = v;
            else if (t == QLatin1String("b"))
                cell.text = v == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            else {
                cell.text = v;
                cell.numeric = !v.isEmpty();
            }
            // A missing s attribute converts to 0, the first format; when no formats were read, a
            // default one results.
            cell.format = formats.value(c.attribute(QStringLiteral("s")).toInt());
            ws.m_cells.insert({row, col}, cell);
        }
    }
    for (const QDomElement& m : children(child(root, QStringLiteral("mergeCells")), QStringLiteral("mergeCell"))) {
        const QStringList ends = m.attribute(QStringLiteral("ref")).split(QLatin1Char(':'));
        int r1, c1, r2, c2;
        if (ends.size() == 2 && parseRef(ends[0], &r1, &c1) && parseRef(ends[1], &r2, &c2)) ws.merge(r1, c1, r2, c2);
    }
    // Pictures: the drawing the worksheet's relationships name, each anchor's cell and image.
    auto relTargets = [&](const QString& part) {
        QHash<QString, QString> targets;
        const QString dir = part.left(part.lastIndexOf(QLatin1Char('/')));
        const QString relsPart = dir + QStringLiteral("/_rels/") + part.mid(part.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral(".rels");
        QDomDocument doc;
        if (!parse(pkg.parts.value(relsPart), &doc)) return targets;
        for (const QDomElement& r : children(doc.documentElement(), QStringLiteral("Relationship"))) {
            const QString t = r.attribute(QStringLiteral("Target"));
            // Relative targets start from the part's own folder: ../drawings/drawing1.xml in
            // xl/worksheets becomes xl/drawings/drawing1.xml. A leading slash means the package
            // root and is cut, since part names carry none.
            targets.insert(r.attribute(QStringLiteral("Id")), t.startsWith(QLatin1Char('/')) ? t.mid(1) : QDir::cleanPath(dir + QLatin1Char('/') + t));
        }
        return targets;
    };
    const QDomElement drawingEl = child(root, QStringLiteral("drawing"));
    if (!drawingEl.isNull()) {
        const QString drawingPart = relTargets(ref->partName).value(relAttr(drawingEl, QStringLiteral("id")));
        const QHash<QString, QString> images = relTargets(drawingPart);
        QDomDocument drawing;
        if (parse(pkg.parts.value(drawingPart), &drawing)) {
            // Anchors of every kind are walked alike; one without a from cell, or with a shape or
            // chart in place of a picture, is skipped.
            for (QDomElement anchor = drawing.documentElement().firstChildElement(); !anchor.isNull(); anchor = anchor.nextSiblingElement()) {
                const QDomElement from = child(anchor, QStringLiteral("from"));
                const QDomElement blip = child(child(child(anchor, QStringLiteral("pic")), QStringLiteral("blipFill")), QStringLiteral("blip"));
                if (from.isNull() || blip.isNull()) continue;
                QString embed;
                const QDomNamedNodeMap attrs = blip.attributes();
                // The attribute is matched by its ending because the file chooses the namespace
                // prefix.
                for (int i = 0; i < attrs.count(); ++i)
                    if (attrs.item(i).nodeName().endsWith(QLatin1String(":embed"))) embed = attrs.item(i).nodeValue();
                QImage image;
                image.loadFromData(pkg.parts.value(images.value(embed)));
                // Unlike the column numbers above, the anchor's row and column already count from
                // 0.
                ws.addPicture(child(from, QStringLiteral("row")).text().toInt(), child(from, QStringLiteral("col")).text().toInt(), image);
            }
        }
    }
    *out = ws;
    return true;
}

QList<QStringList> worksheetMatrix(const Worksheet& sheet)
{
    // Only cells with text count: with texts at (0,0) and (2,1) and a formatted blank at (9,9) the
    // result is 3 rows by 2 columns. The second pass therefore tests the bounds before it writes.
    int rows = 0, cols = 0;
    for (auto it = sheet.cells().cbegin(); it != sheet.cells().cend(); ++it)
        if (!it.value().text.isEmpty()) {
            rows = qMax(rows, it.key().first + 1);
            cols = qMax(cols, it.key().second + 1);
        }
    QList<QStringList> m(rows, QStringList(cols));
    for (auto it = sheet.cells().cbegin(); it != sheet.cells().cend(); ++it)
        if (it.key().first < rows && it.key().second < cols) m[it.key().first][it.key().second] = it.value().text;
    return m;
}

bool isDateFormat(int numFmtId, const QString& code)
{
    // Built-in formats come without a code, so the id decides: 14 is a date, 22 a date with time,
    // and 45 to 47 are times.
    if (code.isEmpty())
        return (numFmtId >= 14 && numFmtId <= 22) || (numFmtId >= 27 && numFmtId <= 36) || (numFmtId >= 45 && numFmtId <= 47) ||
               (numFmtId >= 50 && numFmtId <= 58);
    // Letters of day, month, year, hour and second outside quoted texts, escaped
    // characters and [colour] or [locale] sections.
    bool quoted = false;
    // yyyy-mm-dd is settled by its first letter; [Red]0.00 is no date, since its letters sit in
    // brackets, while [h]:mm is one through its m.
    int bracket = 0;
    // Backslash, underscore and asterisk each take the next character with them, so it is stepped
    // over and not judged.
    for (int i = 0; i < code.size(); ++i) {
        const QChar ch = code.at(i);
        if (quoted) {
            if (ch == QLatin1Char('"')) quoted = false;
            continue;
        }
        if (ch == QLatin1Char('"')) quoted = true;
        else if (ch == QLatin1Char('\\') || ch == QLatin1Char('_') || ch == QLatin1Char('*')) ++i;
        else if (ch == QLatin1Char('[')) ++bracket;
        else if (ch == QLatin1Char(']')) bracket = qMax(0, bracket - 1);
        else if (bracket == 0 && QStringLiteral("yYmMdDhHsS").contains(ch)) return !code.startsWith(QLatin1String("General"), Qt::CaseInsensitive);
    }
    return false;
}
