// A worksheet read row by row as its part is inflated (see spreadsheet.h).
#include "common/spreadsheet.h"

#include "common/spreadsheet_parts.h"

#include <QDomDocument>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <optional>

namespace {

// The size as shown in a refusal message, in the largest unit that fits. Megabytes are used only
// for whole ones: 67108864 gives 64MB, while 1572864 (one and a half) gives 1536KB. Below that a
// remainder is dropped, so 1536 bytes read as 1KB.
QString partLimitText(qint64 bytes)
{
    constexpr qint64 kMB = 1024 * 1024;
    if (bytes >= kMB && bytes % kMB == 0) return QString::number(bytes / kMB) + QStringLiteral("MB");
    return bytes >= 1024 ? QString::number(bytes / 1024) + QStringLiteral("KB") : QString::number(bytes) + QStringLiteral("字节");
}

// One part's XML read token by token as the part is inflated.
class StreamedPart {
public:
    // control may be null, and then there is neither cancelling nor progress. Only the sheet's own
    // part is opened with reportProgress set, so the styles and shared strings don't move the
    // progress.
    StreamedPart(SheetReadControl* control, bool reportProgress) : m_control(control), m_progress(reportProgress) {}
    ZipPartReader::Open open(const QString& path, const QString& part, qint64 limit) { return m_zip.open(path, part, limit); }
    // The next token; false at the end of the document, on a fault (failed()), when the
    // part passes its limit (tooLarge()) or when the read is cancelled (cancelled()).
    bool next()
    {
        for (;;) {
            // Running out of input shows up here as PrematureEndOfDocumentError. It is the one
            // error the reader recovers from: after addData, the next readNext goes on where it
            // stopped, even in the middle of a tag.
            const QXmlStreamReader::TokenType t = xml.readNext();
            if (t == QXmlStreamReader::EndDocument) return false;
            if (!xml.hasError()) return true;
            // Input ending early is a fault only once the part has no more bytes to give, as the
            // XML is then truncated. Any other XML error is final at once.
            if (xml.error() != QXmlStreamReader::PrematureEndOfDocumentError || m_zip.atEnd()) {
                m_failed = true;
                return false;
            }
            // Looked at only when more input is needed, so a chunk already parsed into tokens is
            // used up first. readRows therefore checks the flag at each row's end as well.
            if (m_control && m_control->cancel.load()) {
                m_cancelled = true;
                return false;
            }
            QByteArray chunk;
            if (!m_zip.next(&chunk)) {
                m_failed = true;
                return false;
            }
            // The cap keeps the value in range where the part inflates to more than its declared
            // size, and a declared size of 0 is never divided by. 3 MB inflated of 12 MB declared
            // gives 250.
            if (m_progress && m_control && m_zip.declaredSize() > 0)
                m_control->permille.store(int(qMin<qint64>(1000, m_zip.inflated() * 1000 / m_zip.declaredSize())));
            xml.addData(chunk);
        }
    }
    // Passing the limit also makes m_zip.next fail and sets m_failed, so it is taken out here;
    // otherwise an oversized part would count as damaged too.
    bool failed() const { return m_failed && !m_zip.tooLarge(); }
    bool tooLarge() const { return m_zip.tooLarge(); }
    bool cancelled() const { return m_cancelled; }

    // Open to the callers, who look at the current token between calls of next(). Only next() may
    // advance it, as it supplies the input.
    QXmlStreamReader xml;

private:
    ZipPartReader m_zip;
    SheetReadControl* m_control;
    bool m_progress;
    bool m_failed = false;
    bool m_cancelled = false;
};

// A cell's value as its type gives it: a shared string, its own text, an error, a
// truth value, or a number (a date where its style shows numbers as dates).
StreamCell streamCell(int col, const QString& type, const QString& value, bool dateStyled, const QStringList& shared)
{
    StreamCell cell;
    cell.col = col;
    if (type == QLatin1String("s")) {
        // The value is an index into the table: "2" gives the third string. An index past the end
        // gives an empty text, and readRows then drops the cell.
        cell.text = shared.value(value.toInt());
    } else if (type == QLatin1String("inlineStr") || type == QLatin1String("str")) {
        cell.text = value;
    } else if (type == QLatin1String("e")) {
        cell.kind = StreamCell::Error;
        cell.text = value;
    } else if (type == QLatin1String("b")) {
        cell.kind = StreamCell::Boolean;
        cell.text = value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    } else {
        // Any other type, or none, counts as a number. A date keeps its day number as text: 61 in
        // a date style arrives as Date with "61", and turning it into a calendar date is left to
        // the receiver.
        cell.kind = dateStyled ? StreamCell::Date : StreamCell::Number;
        cell.text = value.trimmed();
    }
    return cell;
}

// One streamed read of a worksheet, step by step: the workbook's list names the sheet's
// part and those of the styles and the shared strings; the styles tell which cells show
// dates; the shared strings are kept; the sheet's rows are handed over. A step that ends
// the read gives how it ends (e holds the message of a refusal or a fault); one that lets
// the read go on gives nothing.
struct RowsRead {
    // A cell holds at most what a spreadsheet lets it hold.
    static constexpr int kCellChars = 32767;

    // path, limits and message are kept as references, so they must outlive this object.
    RowsRead(const QString& file, const SheetReadLimits& readLimits, SheetReadControl* readControl, QString& message)
        : path(file), limits(readLimits), control(readControl), e(message)
    {
    }

    const QString& path;
    const SheetReadLimits& limits;
    SheetReadControl* control;
    QString& e;
    // Built from path, which must therefore stay declared above it, as members are initialised in
    // the order of their declaration.
    const QString fileName = QFileInfo(path).fileName();

    QString sheetPart, sharedName, stylesName;
    QList<bool> dateStyle; // by cell style: shows numbers as dates
    QStringList shared;

    std::optional<SheetReadEnd> findParts(const QString& name);
    std::optional<SheetReadEnd> readDateStyles();
    std::optional<SheetReadEnd> readSharedStrings();
    SheetReadEnd readRows(const std::function<bool(int row, const StreamRow& cells)>& onRow);

    // This and the two helpers below set the message and give Failed, so that a step can return
    // the call directly.
    SheetReadEnd tooLarge(const QString& part, qint64 limit)
    {
        e = QStringLiteral("工作簿的%1解压后超过%2，为防止耗尽内存不予读取（上限%2）：%3").arg(part, partLimitText(limit), fileName);
        return SheetReadEnd::Failed;
    }
    // row counts from 0 and is shown from 1, so row 0 is named as row 1. A negative row stands for
    // the shared strings, which belong to no row.
    SheetReadEnd tooLong(int row)
    {
        e = row < 0 ? QStringLiteral("工作簿的共享字符串有超过%1个字符的，不予读取：%2").arg(kCellChars).arg(fileName)
                    : QStringLiteral("工作表第%1行有超过%2个字符的单元格，不予读取：%3").arg(row + 1).arg(kCellChars).arg(fileName);
        return SheetReadEnd::Failed;
    }
    SheetReadEnd damaged()
    {
        e = QStringLiteral("文件已损坏：%1").arg(fileName);
        return SheetReadEnd::Failed;
    }
    // The workbook's list of sheets and its relationships are small parts read whole.
    int wholePart(const QString& part, QByteArray* out) // 1 read, 0 missing, -1 refused
    {
        // The lower limit wins: the default of 64 MB is cut to 4 MB here, while a caller's limit
        // of 1 MB stays 1 MB.
        const qint64 listLimit = qMin(limits.maxPartBytes, SheetReadLimits::kListBytes);
        ZipPartReader probe;
        const ZipPartReader::Open o = probe.open(path, part, listLimit);
        // No message is set for a missing part; the caller decides what its absence means.
        if (o == ZipPartReader::Open::Missing) return 0;
        if (o == ZipPartReader::Open::TooLarge || o == ZipPartReader::Open::Failed) {
            if (o == ZipPartReader::Open::TooLarge)
                tooLarge(part, listLimit);
            else
                damaged();
            return -1;
        }
        QByteArray chunk;
        while (!probe.atEnd()) {
            if (!probe.next(&chunk)) {
                if (probe.tooLarge())
                    tooLarge(part, listLimit);
                else
                    damaged();
                return -1;
            }
            out->append(chunk);
        }
        return 1;
    }
};

std::optional<SheetReadEnd> RowsRead::findParts(const QString& name)
{
    QByteArray workbookXml, relsXml;
    const int gotWorkbook = wholePart(QStringLiteral("xl/workbook.xml"), &workbookXml);
    if (gotWorkbook < 0) return SheetReadEnd::Failed;
    if (gotWorkbook == 0) {
        e = QStringLiteral("文件不是Excel工作簿或无法打开：%1").arg(fileName);
        return SheetReadEnd::Failed;
    }
    // Only a refusal ends the read here. A missing relationships part leaves relsXml empty, and
    // the parse below decides.
    if (wholePart(QStringLiteral("xl/_rels/workbook.xml.rels"), &relsXml) < 0) return SheetReadEnd::Failed;
    QDomDocument wb, rels;
    if (!parse(workbookXml, &wb) || !parse(relsXml, &rels)) {
        e = QStringLiteral("工作簿结构无法识别：%1").arg(fileName);
        return SheetReadEnd::Failed;
    }
    // The documents hold their own copy of the content, so the raw XML need not stay in memory
    // beside them.
    workbookXml.clear();
    relsXml.clear();
    // The first match wins, in the workbook's order, and the name is compared exactly, letter case
    // included. A target such as worksheets/sheet1.xml has become xl/worksheets/sheet1.xml by now.
    for (const SheetRef& r : sheetRefs(wb, rels))
        if (name.isEmpty() || r.name == name) {
            sheetPart = r.partName;
            break;
        }
    if (sheetPart.isEmpty()) {
        e = QStringLiteral("找不到工作表：%1").arg(name);
        return SheetReadEnd::Failed;
    }
    for (const QDomElement& r : children(rels.documentElement(), QStringLiteral("Relationship"))) {
        const QString type = r.attribute(QStringLiteral("Type"));
        // Only the end of the type is compared, so the namespace address before it may vary. A
        // workbook without one of these parts leaves its name empty, and the step for that part
        // does nothing.
        if (type.endsWith(QLatin1String("/sharedStrings"))) sharedName = resolveTarget(r.attribute(QStringLiteral("Target")));
        if (type.endsWith(QLatin1String("/styles"))) stylesName = resolveTarget(r.attribute(QStringLiteral("Target")));
    }
    return std::nullopt;
}

// Which cell styles show numbers as dates.
std::optional<SheetReadEnd> RowsRead::readDateStyles()
{
    // With no styles part, named or present, dateStyle stays empty and every numeric cell is
    // handed over as a plain Number.
    if (!stylesName.isEmpty()) {
        StreamedPart st(control, false);
        const ZipPartReader::Open o = st.open(path, stylesName, limits.maxPartBytes);
        if (o == ZipPartReader::Open::TooLarge) return tooLarge(stylesName, limits.maxPartBytes);
        if (o == ZipPartReader::Open::Failed) return damaged();
        if (o == ZipPartReader::Open::Ok) {
            QHash<int, QString> codes;
            // xf elements also stand in cellStyleXfs. Cells index only those in cellXfs, so
            // counting the others would shift each index and mark the wrong cells as dates.
            bool inCellXfs = false;
            while (st.next()) {
                if (st.xml.isStartElement()) {
                    const QStringView n = st.xml.name();
                    const QXmlStreamAttributes a = st.xml.attributes();
                    if (n == QLatin1String("numFmt"))
                        codes.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
                    else if (n == QLatin1String("cellXfs"))
                        inCellXfs = true;
                    else if (n == QLatin1String("xf") && inCellXfs) {
                        const int id = a.value(QLatin1String("numFmtId")).toInt();
                        // One entry for each xf, in order, because a cell's s attribute is a
                        // position in this list. Formats 0 and 14 give false and true, so a cell
                        // with s="1" shows a date. The code is empty for an id without a numFmt
                        // read before it, as with built-in formats. This single pass relies on the
                        // number formats standing ahead of cellXfs.
                        dateStyle << isDateFormat(id, codes.value(id));
                    }
                } else if (st.xml.isEndElement() && st.xml.name() == QLatin1String("cellXfs")) {
                    inCellXfs = false;
                }
            }
            // next() also returns false at the normal end of the document, so the loop's end alone
            // doesn't mean success; these three checks tell the cases apart.
            if (st.cancelled()) return SheetReadEnd::Cancelled;
            if (st.tooLarge()) return tooLarge(stylesName, limits.maxPartBytes);
            if (st.failed()) return damaged();
        }
    }
    return std::nullopt;
}

// The shared strings: each item's own text, or its runs' texts joined (not the phonetic ones).
std::optional<SheetReadEnd> RowsRead::readSharedStrings()
{
    if (!sharedName.isEmpty()) {
        StreamedPart sst(control, false);
        const ZipPartReader::Open o = sst.open(path, sharedName, limits.maxPartBytes);
        if (o == ZipPartReader::Open::TooLarge) return tooLarge(sharedName, limits.maxPartBytes);
        if (o == ZipPartReader::Open::Failed) return damaged();
        if (o == ZipPartReader::Open::Ok) {
            QString item;
            qint64 kept = 0;
            bool inItem = false, inText = false;
            // Above 0 inside a phonetic run, whose t elements would otherwise be joined into the
            // visible text.
            int phonetic = 0;
            while (sst.next()) {
                if (sst.xml.isStartElement()) {
                    const QStringView n = sst.xml.name();
                    if (n == QLatin1String("si")) {
                        inItem = true;
                        item.clear();
                    } else if (n == QLatin1String("rPh")) {
                        ++phonetic;
                    } else if (n == QLatin1String("t") && inItem && phonetic == 0) {
                        inText = true;
                    }
                } else if (sst.xml.isEndElement()) {
                    const QStringView n = sst.xml.name();
                    if (n == QLatin1String("si")) {
                        // What the table holds counts against the part's limit, so that
                        // many short items cannot hold more memory than the part may.
                        kept += 64 + qint64(item.size()) * 2;
                        // A string of 10 characters counts 64 + 20 = 84 bytes, so at the default
                        // 64 MB 798,915 of them fit and the next is refused. An empty one still
                        // counts 64.
                        if (kept > limits.maxPartBytes) return tooLarge(sharedName, limits.maxPartBytes);
                        // Empty items are kept too, since cells refer to strings by position and
                        // leaving one out would shift all that follow.
                        shared << item;
                        inItem = false;
                    } else if (n == QLatin1String("rPh")) {
                        --phonetic;
                    } else if (n == QLatin1String("t")) {
                        inText = false;
                    }
                } else if (sst.xml.isCharacters() && inText) {
                    item += sst.xml.text();
                    // Checked as each piece arrives, so an oversized string is refused before it
                    // is collected whole.
                    if (item.size() > kCellChars) return tooLong(-1);
                }
            }
            if (sst.cancelled()) return SheetReadEnd::Cancelled;
            if (sst.tooLarge()) return tooLarge(sharedName, limits.maxPartBytes);
            if (sst.failed()) return damaged();
        }
    }
    return std::nullopt;
}

// The sheet's rows, each handed over as it closes.
SheetReadEnd RowsRead::readRows(const std::function<bool(int row, const StreamRow& cells)>& onRow)
{
    constexpr int kMaxRowCells = 16384; // a spreadsheet's columns
    StreamedPart sheet(control, true);
    const ZipPartReader::Open o = sheet.open(path, sheetPart, limits.maxPartBytes);
    if (o == ZipPartReader::Open::TooLarge) return tooLarge(sheetPart, limits.maxPartBytes);
    // Unlike the styles and shared strings, the sheet's part can't be done without, so a missing
    // one counts as damage here.
    if (o != ZipPartReader::Open::Ok) return damaged();
    StreamRow cells;
    // The -1 in lastRow and lastCol makes a first row or cell without a reference land at 0.
    int rows = 0, rowIndex = -1, lastRow = -1, col = -1, lastCol = -1, style = 0;
    QString type, value;
    bool inValue = false, inInline = false, inText = false;
    int phonetic = 0;
    while (sheet.next()) {
        QXmlStreamReader& x = sheet.xml;
        if (x.isStartElement()) {
            const QStringView n = x.name();
            if (n == QLatin1String("row")) {
                // Counts row elements, empty ones included, not row numbers: a single row numbered
                // 500000 passes, while the 100,001st element is refused under the default limit.
                if (++rows > limits.maxRows) {
                    e = QStringLiteral("工作表超过%1行，不予读取（上限%1行）：%2").arg(limits.maxRows).arg(fileName);
                    return SheetReadEnd::Failed;
                }
                bool ok = false;
                const int r = x.attributes().value(QLatin1String("r")).toInt(&ok);
                // The r attribute is optional. A row with r="5" gets index 4, and a following row
                // without one gets 5.
                rowIndex = ok && r >= 1 ? r - 1 : lastRow + 1;
                cells.clear();
                lastCol = -1;
            } else if (n == QLatin1String("c")) {
                const QXmlStreamAttributes a = x.attributes();
                int r = 0, c = 0;
                // Only the column of the reference is used, as the row comes from the row element.
                // "C7" gives column 2, and a next cell without a reference gets 3.
                col = parseRef(a.value(QLatin1String("r")).toString(), &r, &c) ? c : lastCol + 1;
                // The attributes are gone by the time the cell closes, so type and style are kept
                // until then. A cell without s gets style 0.
                type = a.value(QLatin1String("t")).toString();
                style = a.value(QLatin1String("s")).toInt();
                value.clear();
            } else if (n == QLatin1String("v")) {
                // Text is collected only inside v, or inside t within an inline string. A
                // formula's own text is therefore passed over and its stored result taken.
                inValue = true;
            } else if (n == QLatin1String("is")) {
                inInline = true;
            } else if (n == QLatin1String("rPh")) {
                ++phonetic;
            } else if (n == QLatin1String("t") && inInline && phonetic == 0) {
                inText = true;
            }
        } else if (x.isCharacters()) {
            // One value may come as several character tokens, for instance when a chunk ends
            // inside it, so the text is appended and not assigned.
            if (inValue || inText) {
                value += x.text();
                if (value.size() > kCellChars) return tooLong(rowIndex);
            }
        } else if (x.isEndElement()) {
            const QStringView n = x.name();
            if (n == QLatin1String("v")) {
                inValue = false;
            } else if (n == QLatin1String("t")) {
                inText = false;
            } else if (n == QLatin1String("rPh")) {
                --phonetic;
            } else if (n == QLatin1String("is")) {
                inInline = false;
            } else if (n == QLatin1String("c")) {
                // Moved on for empty cells as well, or a following cell without a reference would
                // land too far left.
                lastCol = col;
                const StreamCell cell = streamCell(col, type, value, dateStyle.value(style), shared);
                // Cells with only a style end here. They are not handed over and don't count
                // towards the row's limit, which refuses the 16,385th cell with a value.
                if (!cell.text.isEmpty()) {
                    if (cells.size() >= kMaxRowCells) {
                        e = QStringLiteral("工作表第%1行的单元格超过%2个，不予读取：%3").arg(rowIndex + 1).arg(kMaxRowCells).arg(fileName);
                        return SheetReadEnd::Failed;
                    }
                    cells << cell;
                }
            } else if (n == QLatin1String("row")) {
                lastRow = rowIndex;
                // Checked before the row is handed over, so a cancel seen here keeps onRow from
                // being called again.
                if (control && control->cancel.load()) return SheetReadEnd::Cancelled;
                // A row without values is skipped without a call, so the row numbers onRow sees
                // may have gaps. cells is reused, so the callback must copy what it wants to keep.
                if (!cells.isEmpty() && !onRow(rowIndex, cells)) return SheetReadEnd::Stopped;
            } else if (n == QLatin1String("sheetData")) {
                // What follows the rows in the part is neither inflated further nor parsed. The
                // progress is set to its end by hand, as the share inflated may still be below it.
                if (control) control->permille.store(1000);
                return SheetReadEnd::Done;
            }
        }
    }
    if (sheet.cancelled()) return SheetReadEnd::Cancelled;
    if (sheet.tooLarge()) return tooLarge(sheetPart, limits.maxPartBytes);
    if (sheet.failed()) return damaged();
    // Reached when the document ends without a sheetData element closing; the read then counts as
    // done, even with no rows.
    if (control) control->permille.store(1000);
    return SheetReadEnd::Done;
}

} // namespace

SheetReadEnd readWorksheetRows(const QString& path, const QString& name, const SheetReadLimits& limits, SheetReadControl* control,
                               const std::function<bool(int row, const StreamRow& cells)>& onRow, QString* error)
{
    QString err;
    // The steps write their message without a null check, so a caller that passes no error gets a
    // local string. It is declared before read, which keeps a reference to it.
    QString& e = error ? *error : err;
    RowsRead read(path, limits, control, e);
    // The order matters: findParts supplies the part names the other steps open, and the date
    // styles and shared strings must be complete before the first row, since cells are resolved as
    // they close. An empty result means go on.
    if (const std::optional<SheetReadEnd> end = read.findParts(name)) return *end;
    if (const std::optional<SheetReadEnd> end = read.readDateStyles()) return *end;
    if (const std::optional<SheetReadEnd> end = read.readSharedStrings()) return *end;
    return read.readRows(onRow);
}
