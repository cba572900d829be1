#include "readingsworkbook.h"

#include <QFile>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

namespace {

bool putPart(QuaZip& zip, const QString& name, const std::function<bool(QuaZipFile&)>& write)
{
    constexpr int kDeflated = 8;
    QuaZipFile f(&zip);
    if (!f.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, kDeflated, 1)) return false;
    const bool ok = write(f);
    f.close();
    return ok && f.getZipError() == 0;
}

bool putText(QuaZip& zip, const QString& name, const QByteArray& text)
{
    return putPart(zip, name, [&](QuaZipFile& f) { return f.write(text) == text.size(); });
}

qint64 statusField(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

} // namespace

bool writeReadingsWorkbook(const QString& path, const ReadingsWorkbookShape& shape)
{
    QFile::remove(path);
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate)) return false;
    bool ok = putText(zip, QStringLiteral("[Content_Types].xml"),
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                      "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                      "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                      "</Types>");
    ok = ok && putText(zip, QStringLiteral("_rels/.rels"),
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                       "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                       "Target=\"xl/workbook.xml\"/></Relationships>");
    ok = ok && putText(zip, QStringLiteral("xl/workbook.xml"),
                       QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                                      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
                                      "<sheet name=\"抄见数输入\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")
                           .toUtf8());
    ok = ok && putText(zip, QStringLiteral("xl/_rels/workbook.xml.rels"),
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                       "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                       "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                       "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
                       "</Relationships>");
    ok = ok && putText(zip, QStringLiteral("xl/sharedStrings.xml"),
                       QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                      "<si><t>抄见数一览表</t></si><si><t> 统计年月:%1</t></si><si><r><t>序</t></r><r><t> </t></r></si></sst>")
                           .arg(shape.month)
                           .toUtf8());
    ok = ok && putText(zip, QStringLiteral("xl/styles.xml"),
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                       "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\" applyNumberFormat=\"1\"/></cellXfs></styleSheet>");
    ok = ok && putPart(zip, QStringLiteral("xl/worksheets/sheet1.xml"), [&](QuaZipFile& f) {
        QByteArray b = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                       "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row><row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c></row>";
        int r = 3;
        for (int i = 0; i < shape.emptyRows; ++i, ++r) {
            b += "<row r=\"" + QByteArray::number(r) + "\"/>";
            if (b.size() > (1 << 20)) {
                if (f.write(b) != b.size()) return false;
                b.clear();
            }
        }
        const QByteArray blanks(1 << 20, ' ');
        for (qint64 left = shape.blankBytes; left > 0; left -= blanks.size())
            if (f.write(blanks.constData(), qMin<qint64>(left, blanks.size())) < 0) return false;
        b += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\" t=\"s\"><v>2</v></c></row>";
        ++r;
        for (int i = 1; i <= shape.rows; ++i, ++r) {
            const QByteArray n = QByteArray::number(r);
            b += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + QByteArray::number(i) + "</v></c><c r=\"D" + n + "\" t=\"inlineStr\"><is><t>M" +
                 QByteArray::number(i).rightJustified(6, '0') + "</t></is></c><c r=\"F" + n + "\"><v>" + QByteArray::number(1000 + i % 997) +
                 ".5</v></c><c r=\"G" + n + "\" s=\"1\"><v>" + QByteArray::number(45306 + i % 28) + "</v></c><c r=\"J" + n +
                 "\"><v>0.9</v></c></row>";
            if (b.size() > (1 << 20)) {
                if (f.write(b) != b.size()) return false;
                b.clear();
            }
        }
        b += "</sheetData></worksheet>";
        return f.write(b) == b.size();
    });
    zip.close();
    return ok && zip.getZipError() == 0;
}

qint64 peakMemoryGrowth(const std::function<void()>& work)
{
    const qint64 before = statusField("VmRSS");
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    const bool canReset = before >= 0 && reset.open(QIODevice::WriteOnly) && reset.write("5") == 1;
    reset.close();
    work();
    if (!canReset) return -1;
    const qint64 peak = statusField("VmHWM");
    return peak < 0 ? -1 : qMax<qint64>(0, peak - before);
}
