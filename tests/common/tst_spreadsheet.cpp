/*
 * Tests the reading, writing, filling and streaming of xlsx worksheets through real files in a
 * temporary directory. Helpers in front of the test class build workbooks: one from hand-written
 * XML, one extended with a note and a picture, one written by the tested writer and then spliced
 * with a formula and a validation list. A typical test makes such a file, calls the function under
 * test, then checks it twice: on the raw parts unpacked from the archive, and on the sheet read
 * back. The raw view shows what must stay untouched, which reading back alone could miss. Cell
 * positions in the calls are zero-based, while the XML uses A1 names, so row 3 here is r="4"
 * there.
 */
#include <QTemporaryDir>
#include <QtTest>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QBuffer>
#include <QImage>
#include <cmath>
#include <filesystem>
#include <sys/stat.h>

#include "common/spreadsheet.h"
#include "common/zippackage.h"

namespace {
// Unpacks the archive into a hash from part name to uncompressed bytes. An archive that does not
// open gives an empty hash, and looking up an absent name gives an empty array, so two failed
// lookups compare equal. A test that compares parts before and after should therefore first check
// that a part is there.
QHash<QString, QByteArray> partsOf(const QString& path)
{
    QHash<QString, QByteArray> out;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip)) return out;
    // QuaZipFile opened on a QuaZip reads the archive's current entry, so the walk moves the
    // archive on and makes a new file object for the next entry. An archive without entries fails
    // goToFirstFile and skips the loop.
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile f(&zip);
        f.open(QIODevice::ReadOnly);
        out.insert(zip.getCurrentFileName(), f.readAll());
    }
    return out;
}

// A workbook as another program writes it: prefixed elements, shared strings,
// two sheets with a number, a merge and a column width.
void makeForeignWorkbook(const QString& path, bool hidden = false)
{
    // The position of an entry matters: the hidden variant edits the workbook part by index.
    // Several spellings are mixed so that a reader must cope with them: an x: prefix in the
    // workbook part but none in the sheets, one relative and one absolute sheet target, and a
    // shared string split in two runs, "me" and "rged", which reads as "merged". Cells with t="s"
    // hold an index into the shared strings, so B3 of the second sheet with value 2 is "rent".
    QList<QPair<const char*, QByteArray>> parts = {
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/xl/workbook.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
         "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
         "<Override PartName=\"/xl/worksheets/sheet2.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
         "<Override PartName=\"/xl/sharedStrings.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
         "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
         "</Types>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
         "Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><x:workbook xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:rel=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><x:sheets>"
         "<x:sheet name=\"收入\" sheetId=\"1\" rel:id=\"rId1\"/><x:sheet name=\"Costs\" sheetId=\"2\" "
         "rel:id=\"rId2\"/></x:sheets></x:workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
         "Target=\"worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
         "Target=\"/xl/worksheets/sheet2.xml\"/>"
         "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
         "Target=\"sharedStrings.xml\"/>"
         "<Relationship Id=\"rId4\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
         "Target=\"styles.xml\"/>"
         "</Relationships>"},
        {"xl/sharedStrings.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst "
                                 "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"3\" uniqueCount=\"3\">"
                                 "<si><t>单元</t></si><si><r><t>me</t></r><r><t>rged</t></r></si><si><t>rent</t></si></sst>"},
        {"xl/styles.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
         "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
         "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
         "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
         "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs></styleSheet>"},
        {"xl/worksheets/sheet1.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
         "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
         "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row><row r=\"2\"><c r=\"A2\"><v>12.5</v></c></row></sheetData></worksheet>"},
        {"xl/worksheets/sheet2.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<cols><col min=\"2\" max=\"2\" width=\"20.7109375\" customWidth=\"1\"/></cols><sheetData>"
         "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row><row r=\"3\"><c r=\"B3\" t=\"s\"><v>2</v></c></row></sheetData>"
         "<mergeCells count=\"1\"><mergeCell ref=\"A1:C1\"/></mergeCells></worksheet>"},
    };
    // Index 2 is xl/workbook.xml. Both replacements look for exact text of that entry and do
    // nothing when it is not found, so a change to its XML has to be made here too.
    if (hidden) // the first window and the sheet "Costs" hidden
        parts[2]
            .second.replace("<x:sheets>", "<x:bookViews><x:workbookView visibility=\"hidden\"/></x:bookViews><x:sheets>")
            .replace("name=\"Costs\"", "name=\"Costs\" state=\"hidden\"");
    // mdCreate starts a new archive, so a file already at the path is replaced, not added to.
    QuaZip zip(path);
    zip.open(QuaZip::mdCreate);
    for (const auto& [name, data] : parts) {
        // A zip is written one entry at a time, so this entry must be closed before the next one
        // opens.
        QuaZipFile f(&zip);
        f.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromUtf8(name)));
        f.write(data);
        f.close();
    }
    // Closing writes the archive's central directory, without which the file could not be opened
    // for reading.
    zip.close();
}
} // namespace

// The numbers of fonts, fills, borders and cell formats of a workbook's style part.
QList<qsizetype> styleCounts(const QString& path)
{
    // Works on the raw style part, so it sees duplicates that reading a sheet back would hide. A
    // workbook without that part, or one that does not open, gives four zeros.
    const QByteArray styles = partsOf(path).value(QStringLiteral("xl/styles.xml"));
    // The closing bracket or blank in the patterns keeps the containers out: "<fonts", "<fills"
    // and "<borders" do not match. "<xf " counts the entries of cellStyleXfs and cellXfs together,
    // so the foreign workbook starts with 1 font, 2 fills, 1 border and 2 formats.
    return {styles.count("<font>") + styles.count("<font "), styles.count("<fill>"), styles.count("<border>"), styles.count("<xf ")};
}

// Gives the first sheet of a workbook made by makeForeignWorkbook a note (comments and
// their VML drawing) and a picture (a drawing with its image), as another program does.
void addNoteAndPicture(const QString& path)
{
    // The package is read whole, changed in memory and written back. A failing QVERIFY in a helper
    // returns from the helper alone, so the caller must check the result itself, as it does by
    // counting the sheet's pictures.
    ZipPackage pkg;
    QString err;
    QVERIFY(readZipPackage(path, &pkg, &err));
    // The image is encoded in memory to get valid PNG bytes. Its size of 2 by 2 differs from the 4
    // by 3 picture a test writes later, so the size tells the two apart.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(&buffer, "PNG");
    // "REL/" stands for the relationship types' common start.
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    // The sheet gets four relationships of different kinds. The comments part is reached through
    // its relationship alone, the two drawings also through an r:id in the sheet's XML, and the
    // hyperlink is external and has no part in the package. Replacing the sheet has to deal with
    // all of these.
    pkg.put(QStringLiteral("xl/worksheets/_rels/sheet1.xml.rels"),
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                       "<Relationship Id=\"rId1\" Type=\"REL/comments\" Target=\"../comments1.xml\"/>"
                       "<Relationship Id=\"rId2\" Type=\"REL/vmlDrawing\" Target=\"../drawings/vmlDrawing1.vml\"/>"
                       "<Relationship Id=\"rId3\" Type=\"REL/drawing\" Target=\"../drawings/drawing1.xml\"/>"
                       "<Relationship Id=\"rId4\" Type=\"REL/hyperlink\" Target=\"http://example.com\" TargetMode=\"External\"/>"
                       "</Relationships>")
                .replace("REL/", rel));
    pkg.put(QStringLiteral("xl/comments1.xml"),
            QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><comments xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                "<authors><author>a</author></authors><commentList><comment ref=\"A1\" authorId=\"0\"><text><t>三月已核对</t></text>"
                "</comment></commentList></comments>")
                .toUtf8());
    // An empty VML root is enough here: the tests look at whether the part is present, not at what
    // it draws.
    pkg.put(QStringLiteral("xl/drawings/vmlDrawing1.vml"), "<xml xmlns:v=\"urn:schemas-microsoft-com:vml\"></xml>");
    // The anchor's extent is in EMU, 9525 to a pixel at 96 dpi, so 19050 is the image's 2 pixels.
    // The r:embed id is resolved in the drawing's own relationships part, not in the sheet's.
    pkg.put(QStringLiteral("xl/drawings/drawing1.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xdr:wsDr "
            "xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
            "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
            "<xdr:oneCellAnchor><xdr:from><xdr:col>0</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>0</xdr:row>"
            "<xdr:rowOff>0</xdr:rowOff></xdr:from>"
            "<xdr:ext cx=\"19050\" cy=\"19050\"/><xdr:pic><xdr:nvPicPr><xdr:cNvPr id=\"2\" name=\"p\"/><xdr:cNvPicPr/></xdr:nvPicPr>"
            "<xdr:blipFill><a:blip r:embed=\"rId1\"/></xdr:blipFill><xdr:spPr/></xdr:pic><xdr:clientData/></xdr:oneCellAnchor></xdr:wsDr>");
    // The target is relative to the folder of the drawing, xl/drawings, so "../media/old.png"
    // names xl/media/old.png, the part put next.
    pkg.put(QStringLiteral("xl/drawings/_rels/drawing1.xml.rels"),
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                       "<Relationship Id=\"rId1\" Type=\"REL/image\" Target=\"../media/old.png\"/></Relationships>")
                .replace("REL/", rel));
    pkg.put(QStringLiteral("xl/media/old.png"), png);
    // A reference into the package, so the edit below changes what is written at the end.
    QByteArray& sheet = pkg.parts[QStringLiteral("xl/worksheets/sheet1.xml")];
    // The sheet's root does not declare the r prefix, so both elements declare it themselves. They
    // stand after sheetData, and drawing before legacyDrawing, because the format fixes the order
    // of a worksheet's children.
    sheet.replace("</sheetData>",
                  "</sheetData><drawing xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" r:id=\"rId3\"/>"
                  "<legacyDrawing xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" r:id=\"rId2\"/>");
    // A part needs a content type, by its extension or by an override. The png and vml files get
    // theirs from the two defaults, the comments and the drawing from overrides.
    // "Drawing1.xml.rels" differs in case from the part put above and still names it, since part
    // names are compared without regard to case.
    QByteArray& types = pkg.parts[QStringLiteral("[Content_Types].xml")];
    types.replace(
        "</Types>",
        "<Default Extension=\"png\" ContentType=\"image/png\"/><Default Extension=\"vml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.vmlDrawing\"/>"
        "<Override PartName=\"/xl/comments1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.comments+xml\"/>"
        "<Override PartName=\"/xl/drawings/drawing1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.drawing+xml\"/>"
        // Some programs name the relationships parts in overrides too, in their own case.
        "<Override PartName=\"/xl/worksheets/_rels/sheet1.xml.rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Override PartName=\"/xl/drawings/_rels/Drawing1.xml.rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "</Types>");
    QVERIFY(writeZipPackage(path, pkg, &err));
}

// A template sheet "T" as a spreadsheet program leaves it: a bold head (style 1), a
// formula in C2 reading A2, a validation list over B2:B100, bordered cells (style 2)
// and a value in D3.
void makeTemplateWithFormulas(const QString& path)
{
    // Starts from the tested writer's own output and adds by text replacement what is not set
    // through Worksheet here, the formula and the validation list.
    Worksheet ws;
    ws.name = QStringLiteral("T");
    ws.setText(0, 0, QStringLiteral("头"));
    ws.format(0, 0, 0, 0, [](SheetFormat& f) { f.bold = true; });
    ws.setText(1, 0, QStringLiteral("旧"));
    ws.setText(1, 1, QStringLiteral("旧"));
    ws.format(1, 1, 1, 1, [](SheetFormat& f) { f.bold = true; });
    // A3 holds an old value and a border. The fill test clears this cell without writing it, to
    // see the value go and the border stay.
    ws.setText(2, 0, QStringLiteral("旧"));
    ws.format(2, 0, 2, 0, [](SheetFormat& f) { f.border = true; });
    // D3 lies outside the block that the fill test clears, so its value has to survive.
    ws.setText(2, 3, QStringLiteral("留"));
    QString err;
    QVERIFY2(writeWorksheet(path, ws, &err), qPrintable(err));
    ZipPackage pkg;
    QVERIFY(readZipPackage(path, &pkg, &err));
    QByteArray& sheet = pkg.parts[QStringLiteral("xl/worksheets/sheet1.xml")];
    // Relies on the writer's exact text: the last cell of row 2 followed directly by row 3. The
    // new cell goes in behind B2, which keeps the cells of the row in column order. Its stored
    // result 0 is out of date on purpose, as a fill changes A2.
    sheet.replace("</c></row><row r=\"3\">", "</c><c r=\"C2\"><f>A2*2</f><v>0</v></c></row><row r=\"3\">");
    // The validation list comes after sheetData, as the order of a worksheet's children demands.
    // Its range B2:B100 covers cells the fill test writes.
    sheet.replace("</sheetData>", "</sheetData><dataValidations count=\"1\"><dataValidation type=\"list\" sqref=\"B2:B100\">"
                                  "<formula1>\"甲,乙\"</formula1></dataValidation></dataValidations>");
    // A replace that finds nothing changes nothing and reports nothing. This check stops the
    // helper when the writer's row layout no longer matches the pattern above.
    QVERIFY(sheet.contains("<f>A2*2</f>"));
    QVERIFY(writeZipPackage(path, pkg, &err));
}

// Qt Test runs the private slots one by one on a single object, and a slot with a _data partner
// once for each row of that table. The temporary directory is thus shared by all runs: tests use
// file names of their own, and those run for several rows on one path remove the file first,
// because writing to an existing workbook adds to it or replaces a sheet in it.
class TestSpreadsheet : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // The untouched bytes of the second foreign sheet, taken once when the object is made. They
    // are copied out of the archive, so they outlive the directory that d deletes at the end of
    // the lambda.
    QByteArray m_foreignSheet2 = [] {
        QTemporaryDir d;
        const QString p = d.filePath(QStringLiteral("f.xlsx"));
        makeForeignWorkbook(p);
        return partsOf(p).value(QStringLiteral("xl/worksheets/sheet2.xml"));
    }();

    // The common input of the write tests: a merged title in row 0, two empty rows, and in row 3
    // one cell for each way a typed value is taken. The name is a parameter so that the same
    // content can be a new sheet, a replacement or a refused one.
    static Worksheet sample(const QString& name)
    {
        Worksheet ws;
        ws.name = name;
        ws.setText(0, 0, QStringLiteral("标题"));
        // These four become the number 1234.5, the text "0101", the day number 45356 in a date
        // format, and a text whose outer spaces must be kept.
        ws.setValue(3, 0, QStringLiteral("1,234.50"));
        ws.setValue(3, 1, QStringLiteral("0101"));
        ws.setValue(3, 2, QStringLiteral("2024-03-05"));
        ws.setValue(3, 3, QStringLiteral("  带空格 "));
        ws.setColumnWidth(0, 10);
        // Width 0 is a value to be kept in its own right, beside the ordinary width 10 of the
        // first column.
        ws.setColumnWidth(1, 0);
        ws.merge(0, 0, 0, 3);
        // The format goes to the four cells of the merge, three of which have no text. Reading
        // back checks one of those, so a format must be stored for cells without a value.
        ws.format(0, 0, 0, 3, [](SheetFormat& f) {
            f.hAlign = SheetFormat::HCenter;
            f.fontSize = 14;
        });
        ws.format(3, 0, 3, 3, [](SheetFormat& f) {
            f.border = true;
            f.fontSize = 10.5;
        });
        return ws;
    }

private slots:
    // A row gives the typed text, whether it becomes a number, the text then held, the built-in
    // format id and the code of an own format. An id of 0 with a code means that no built-in
    // format fits and that the id is still open.
    void typedValues_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("numFmt");
        QTest::addColumn<QString>("code");
        QTest::newRow("number") << "12.5" << true << "12.5" << 0 << "";
        QTest::newRow("thousands") << "1,234.50" << true << "1234.5" << 0 << "";
        QTest::newRow("negative") << "-3" << true << "-3" << 0 << "";
        // A leading zero marks a code, not a number: as a number "0101" would come back as 101.
        // "0.5" below shows that a zero before the point does not count as one.
        QTest::newRow("code with leading zero") << "0101" << false << "0101" << 0 << "";
        QTest::newRow("zero point") << "0.5" << true << "0.5" << 0 << "";
        // Eighteen digits are more than a double holds exactly, whole numbers being exact up to
        // 2^53, about 9.0e15. As a number the last digits would change, so it stays text.
        QTest::newRow("long digits") << "440301199001011234" << false << "440301199001011234" << 0 << "";
        // Day numbers count from 1900-01-01 as 1. 2024-01-01 is 45292, and 64 days later is 45356.
        // Format 14 is the built-in short date.
        QTest::newRow("date") << "2024-03-05" << true << "45356" << 14 << "";
        QTest::newRow("text") << "12-" << false << "12-" << 0 << "";
        QTest::newRow("minus alone") << "-" << false << "-" << 0 << "";
        // The value is stored divided by 100, and the format follows the decimals typed: two give
        // built-in 10 (0.00%), none gives 9 (0%). One decimal has no built-in format, so it gets
        // the code "0.0%".
        QTest::newRow("percentage, two decimals") << "98.50%" << true << "0.985" << 10 << "";
        QTest::newRow("percentage, whole") << "5%" << true << "0.05" << 9 << "";
        QTest::newRow("percentage, one decimal") << "-12.5%" << true << "-0.125" << 0 << "0.0%";
        QTest::newRow("percent sign alone") << "%" << false << "%" << 0 << "";
        // The time is the fraction of a day: 10:20:30 is 37230 of 86400 seconds, or 0.4309027778
        // when rounded to ten places.
        QTest::newRow("date-time") << "2024-03-15 10:20:30" << true << "45366.4309027778" << 0 << "yyyy-mm-dd hh:mm:ss";
        // The slashes are accepted as date separators, and the code shows only what was typed, so
        // it has no seconds. 08:00 is 8/24, hence .3333333333.
        QTest::newRow("date-time without seconds") << "2024/03/15 08:00" << true << "45366.3333333333" << 0 << "yyyy-mm-dd hh:mm";
        // A date with an hour that does not exist is kept as text as a whole, not cut down to its
        // date.
        QTest::newRow("no such time") << "2024-03-15 25:00" << false << "2024-03-15 25:00" << 0 << "";
        // These three rows sit around the 1900 date system's leap day that never was. Serial 60
        // stands for 1900-02-29, so the day after 59 is 61, and dates from March 1900 on are one
        // higher than a plain count of days.
        QTest::newRow("first day of 1900") << "1900-01-01" << true << "1" << 14 << "";
        QTest::newRow("last day of February 1900") << "1900-02-28" << true << "59" << 14 << "";
        QTest::newRow("first day of March 1900") << "1900-03-01" << true << "61" << 14 << "";
    }
    void typedValues()
    {
        QFETCH(QString, typed);
        QFETCH(bool, numeric);
        QFETCH(QString, stored);
        QFETCH(int, numFmt);
        QFETCH(QString, code);
        Worksheet ws;
        // No file takes part: the typed text is converted here, when it is set, so the checks
        // below see the cell as it is held in memory before a write.
        ws.setValue(0, 0, typed);
        QCOMPARE(ws.cells().value({0, 0}).numeric, numeric);
        QCOMPARE(ws.text(0, 0), stored);
        QCOMPARE(ws.cells().value({0, 0}).format.numFmt, numFmt);
        QCOMPARE(ws.cells().value({0, 0}).format.numFmtCode, code);
    }

    // The 1900 date system's day numbers both ways, its 1900-02-29 naming no day.
    void dayNumbers_data()
    {
        QTest::addColumn<double>("serial");
        QTest::addColumn<QDate>("day");
        QTest::newRow("1") << 1.0 << QDate(1900, 1, 1);
        QTest::newRow("59") << 59.0 << QDate(1900, 2, 28);
        // Serial 60 must give an invalid date rather than slide to a neighbour, or two serials
        // would name the same day.
        QTest::newRow("60 names no day") << 60.0 << QDate();
        QTest::newRow("61") << 61.0 << QDate(1900, 3, 1);
        // The fraction .75 is 18:00 on that day. The day is found by rounding down, not to the
        // nearest, which would give March 16.
        QTest::newRow("a time of day dropped") << 45366.75 << QDate(2024, 3, 15);
        QTest::newRow("0") << 0.0 << QDate();
    }
    void dayNumbers()
    {
        QFETCH(double, serial);
        QFETCH(QDate, day);
        QCOMPARE(sheetSerialDate(serial), day);
        // The way back is checked for real days only, since an invalid date has no serial. The
        // floor is needed because a date cannot carry the time: 45366.75 comes back as 45366.
        if (day.isValid()) QCOMPARE(sheetDateSerial(day), std::floor(serial));
    }

    // Writes to a path where no file exists, so the writer has to create the whole workbook, and
    // then checks that what sample() set comes back.
    void newWorkbookReadsBack()
    {
        const QString path = m_dir.filePath(QStringLiteral("new.xlsx"));
        QString err;
        QVERIFY2(writeWorksheet(path, sample(QStringLiteral("汇总")), &err), qPrintable(err));
        QCOMPARE(worksheetNames(path), QStringList{QStringLiteral("汇总")});
        Worksheet back;
        QVERIFY2(readWorksheet(path, QStringLiteral("汇总"), &back, &err), qPrintable(err));
        QCOMPARE(back.text(0, 0), QStringLiteral("标题"));
        // The value comes back as the plain number: the thousands separator and the trailing zero
        // of "1,234.50" were dropped when it was set.
        QCOMPARE(back.text(3, 0), QStringLiteral("1234.5"));
        QCOMPARE(back.text(3, 1), QStringLiteral("0101"));
        QCOMPARE(back.text(3, 3), QStringLiteral("  带空格 "));
        QCOMPARE(back.cells().value({3, 2}).format.numFmt, 14);
        // Merges are held as rectangles with columns as x and rows as y. The call merge(0, 0, 0,
        // 3), from row 0, column 0 to row 0, column 3, is thus 4 wide and 1 high.
        QCOMPARE(back.merges(), QList<QRect>{QRect(0, 0, 4, 1)});
        QCOMPARE(back.columnWidths().value(0), 10.0);
        QCOMPARE(back.columnWidths().value(1), 0.0);
        // C1 lies inside the merge and has no text, so this shows that the format of a covered
        // cell is stored too.
        const SheetFormat head = back.cells().value({0, 2}).format;
        QCOMPARE(head.hAlign, SheetFormat::HCenter);
        QCOMPARE(head.fontSize, 14.0);
        QVERIFY(!head.border);
        const SheetFormat body = back.cells().value({3, 3}).format;
        QVERIFY(body.border);
        QCOMPARE(body.fontSize, 10.5);
        // The matrix counts the empty rows 1 and 2, so the index of a line in it is the row number
        // of the sheet.
        QCOMPARE(worksheetMatrix(back).size(), 4);
        QCOMPARE(worksheetMatrix(back).at(3).size(), 4);
    }

    // Adds a sheet to another program's workbook and then replaces that same sheet, checking both
    // times that the neighbours keep their bytes.
    void existingWorkbookKeepsItsOtherSheets()
    {
        const QString path = m_dir.filePath(QStringLiteral("foreign.xlsx"));
        makeForeignWorkbook(path);
        const auto before = partsOf(path);
        // Without this check a workbook that could not be read would give empty parts on both
        // sides, and the comparisons below would hold for nothing.
        QVERIFY(before.contains(QStringLiteral("xl/worksheets/sheet1.xml")));
        QString err;
        QVERIFY2(writeWorksheet(path, sample(QStringLiteral("导出")), &err), qPrintable(err));
        // A new sheet goes behind the existing ones, whose order stays.
        QCOMPARE(worksheetNames(path), (QStringList{QStringLiteral("收入"), QStringLiteral("Costs"), QStringLiteral("导出")}));
        auto after = partsOf(path);
        // The shared strings are compared as well. The foreign sheets refer to them by index, so a
        // moved entry would change their texts. That the part stays the same also means the new
        // sheet's texts are stored elsewhere.
        for (const char* part : {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml", "xl/sharedStrings.xml"})
            QCOMPARE(after.value(QString::fromLatin1(part)), before.value(QString::fromLatin1(part)));
        // The foreign sheets still read: shared strings, numbers, merges, widths.
        Worksheet costs;
        QVERIFY(readWorksheet(path, QStringLiteral("Costs"), &costs, &err));
        QCOMPARE(costs.text(2, 1), QStringLiteral("rent"));
        QCOMPARE(costs.text(0, 0), QStringLiteral("merged"));
        QCOMPARE(costs.merges(), QList<QRect>{QRect(0, 0, 3, 1)});
        // A stored width includes the padding of a cell. With a digit 7 pixels wide and 5 pixels
        // of padding, 20 characters give 145/7, cut to 1/256: 20.7109375. The margin of 1 accepts
        // a reader that takes the padding off as well as one that leaves it.
        QVERIFY(qAbs(costs.columnWidths().value(1) - 20) < 1);
        Worksheet income;
        QVERIFY(readWorksheet(path, QStringLiteral("收入"), &income, &err));
        QCOMPARE(income.text(0, 0), QStringLiteral("单元"));
        QCOMPARE(income.text(1, 0), QStringLiteral("12.5"));

        // Writing the same name again replaces that sheet only.
        Worksheet again;
        // This sheet shares no cell with the first version. An empty A1 afterwards shows that the
        // sheet was replaced and not merged with what it held.
        again.name = QStringLiteral("导出");
        again.setText(5, 5, QStringLiteral("新"));
        QVERIFY2(writeWorksheet(path, again, &err), qPrintable(err));
        QCOMPARE(worksheetNames(path).size(), 3);
        Worksheet back;
        QVERIFY(readWorksheet(path, QStringLiteral("导出"), &back, &err));
        QCOMPARE(back.text(0, 0), QString());
        QCOMPARE(back.text(5, 5), QStringLiteral("新"));
        after = partsOf(path);
        QCOMPARE(after.value(QStringLiteral("xl/worksheets/sheet2.xml")), before.value(QStringLiteral("xl/worksheets/sheet2.xml")));
    }

    void refusedWritesLeaveTheFileAlone_data()
    {
        QTest::addColumn<QString>("sheetName");
        // Sheet names are unique without regard to case, so "costs" collides with "Costs" but is
        // not the same name and must not replace it. The other rows break the remaining naming
        // rules: no slash, at most 31 characters, not empty.
        QTest::newRow("case-only clash") << "costs";
        QTest::newRow("bad character") << "a/b";
        QTest::newRow("too long") << QString(32, QLatin1Char('x'));
        QTest::newRow("empty") << "";
    }
    void refusedWritesLeaveTheFileAlone()
    {
        QFETCH(QString, sheetName);
        const QString path = m_dir.filePath(QStringLiteral("refuse.xlsx"));
        QFile::remove(path);
        makeForeignWorkbook(path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The bytes of the file are compared, not its parts, so even a rewrite with the same
        // content would count as a change if the archive came out different. The file is closed
        // before the write and opened again after it, to read from disk.
        const QByteArray before = f.readAll();
        f.close();
        QString err;
        QVERIFY(!writeWorksheet(path, sample(sheetName), &err));
        QVERIFY(!err.isEmpty());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    // A sheet written for another program to read is shown, and so is the
    // workbook's window; other writes leave the visibility as it was.
    void hiddenSheetShownOnRequest()
    {
        const QString path = m_dir.filePath(QStringLiteral("hidden.xlsx"));
        // Both the sheet "Costs" and the workbook's window start out hidden, and the two are
        // marked by different attributes.
        makeForeignWorkbook(path, true);
        Worksheet costs;
        QString err;
        QVERIFY(readWorksheet(path, QStringLiteral("Costs"), &costs, &err));
        // First a write without the request. The sheet is replaced under its own name, and its
        // hidden state, which is kept in the workbook part and not in the sheet's, must not get
        // lost.
        QVERIFY2(writeWorksheet(path, costs, &err), qPrintable(err));
        QByteArray wb = partsOf(path).value(QStringLiteral("xl/workbook.xml"));
        QVERIFY(wb.contains("state=\"hidden\""));
        QVERIFY(wb.contains("visibility=\"hidden\""));
        costs.makeVisible = true;
        QVERIFY2(writeWorksheet(path, costs, &err), qPrintable(err));
        wb = partsOf(path).value(QStringLiteral("xl/workbook.xml"));
        // Neither attribute may remain, so one search for the word covers the sheet and the
        // window.
        QVERIFY(!wb.contains("hidden"));
        // Showing the sheet leaves its place among the others as it was.
        QCOMPARE(worksheetNames(path), (QStringList{QStringLiteral("收入"), QStringLiteral("Costs")}));
    }

    // Number formats of the workbook's own, beside fills, faces and bold: written, read
    // back, one id per code however often a code is used, and kept when a second sheet
    // of another code joins the workbook.
    void ownNumberFormatsReadBack()
    {
        const QString path = m_dir.filePath(QStringLiteral("formats.xlsx"));
        QFile::remove(path);
        Worksheet ws;
        ws.name = QStringLiteral("格式");
        ws.setValue(0, 0, QStringLiteral("106.5"));
        ws.setValue(1, 0, QStringLiteral("2024-02-15"));
        ws.setValue(2, 0, QStringLiteral("7"));
        // Two cells get this same code, one of them also bold. They need different cell formats
        // but have to share a single number format.
        ws.format(0, 0, 0, 0, [](SheetFormat& f) { f.numFmtCode = QStringLiteral("#0.00"); });
        ws.format(2, 0, 2, 0, [](SheetFormat& f) {
            f.numFmtCode = QStringLiteral("#0.00");
            f.bold = true;
        });
        // The date typed here already had built-in format 14. A code set afterwards takes its
        // place, and reading back must give this code.
        ws.format(1, 0, 1, 0, [](SheetFormat& f) {
            f.numFmtCode = QStringLiteral("yyyy-mm-dd");
            f.fill = QColor(192, 192, 255);
            f.fontName = QStringLiteral("微软雅黑");
            f.fontSize = 9;
        });
        QString err;
        QVERIFY2(writeWorksheet(path, ws, &err), qPrintable(err));
        // The second write has to carry on from the number formats already in the file. Were its
        // code given an id in use, the first sheet's cells would change their look.
        Worksheet more;
        more.name = QStringLiteral("Other");
        more.setNumber(0, 0, 1);
        more.format(0, 0, 0, 0, [](SheetFormat& f) { f.numFmtCode = QStringLiteral("0.000%"); });
        QVERIFY2(writeWorksheet(path, more, &err), qPrintable(err));

        Worksheet back;
        QVERIFY2(readWorksheet(path, QStringLiteral("格式"), &back, &err), qPrintable(err));
        const SheetFormat money = back.cells().value({0, 0}).format;
        const SheetFormat day = back.cells().value({1, 0}).format;
        QCOMPARE(money.numFmtCode, QStringLiteral("#0.00"));
        // Ids below 164 are kept for built-in formats, so a workbook's own formats start there.
        QVERIFY(money.numFmt >= 164);
        QCOMPARE(back.cells().value({2, 0}).format.numFmt, money.numFmt);
        QVERIFY(back.cells().value({2, 0}).format.bold);
        QCOMPARE(day.numFmtCode, QStringLiteral("yyyy-mm-dd"));
        QVERIFY(day.numFmt >= 164 && day.numFmt != money.numFmt);
        // Only the format of the cell changed, not its value: 2024-02-01 is 45323, and 14 days
        // more make 45337.
        QCOMPARE(back.cells().value({1, 0}).text, QStringLiteral("45337")); // 2024-02-15 as a day number
        QCOMPARE(day.fill, QColor(192, 192, 255));
        QCOMPARE(day.fontName, QStringLiteral("微软雅黑"));
        QCOMPARE(day.fontSize, 9.0);
        // Bold was asked for in another cell, so it must not spread to this one through a shared
        // font.
        QVERIFY(!day.bold);
        Worksheet other;
        QVERIFY(readWorksheet(path, QStringLiteral("Other"), &other, &err));
        QCOMPARE(other.cells().value({0, 0}).format.numFmtCode, QStringLiteral("0.000%"));
        // The code that came with the second write has an id above those of the first, so no
        // earlier id was taken over.
        QVERIFY(other.cells().value({0, 0}).format.numFmt > day.numFmt);
        // A built-in format stays built in and has no code of its own.
        Worksheet plain;
        plain.name = QStringLiteral("Plain");
        plain.setValue(0, 0, QStringLiteral("2024-02-15"));
        QVERIFY(writeWorksheet(path, plain, &err));
        QVERIFY(readWorksheet(path, QStringLiteral("Plain"), &plain, &err));
        QCOMPARE(plain.cells().value({0, 0}).format.numFmt, 14);
        QVERIFY(plain.cells().value({0, 0}).format.numFmtCode.isEmpty());
    }

    // The streamed read gives what the whole read gives, with each cell's kind: text,
    // number, and a date where the cell's format shows one (built in or a code of its own).
    void rowsStreamedWithTheirKinds()
    {
        const QString path = m_dir.filePath(QStringLiteral("streamed.xlsx"));
        Worksheet ws = sample(QStringLiteral("流"));
        // A number set directly, without a date being typed. What makes it a date for the streamed
        // read is its own format code. The next cell, with the code "#0.00", must stay a number.
        ws.setNumber(4, 1, 45337);
        ws.format(4, 1, 4, 1, [](SheetFormat& f) { f.numFmtCode = QStringLiteral("yyyy-mm-dd"); });
        ws.setNumber(4, 2, 7.25);
        ws.format(4, 2, 4, 2, [](SheetFormat& f) { f.numFmtCode = QStringLiteral("#0.00"); });
        QString err;
        QVERIFY2(writeWorksheet(path, ws, &err), qPrintable(err));
        // The callback collects the row numbers in the order they arrive and the cells by
        // position. Copies are kept, because they are checked after the read has ended.
        QList<int> rows;
        QHash<QPair<int, int>, StreamCell> cells;
        SheetReadControl control;
        // The rows are handed over one at a time, and returning true asks for the next one.
        const SheetReadEnd end = readWorksheetRows(path, QStringLiteral("流"), SheetReadLimits(), &control, [&](int row, const StreamRow& r) {
            rows << row;
            for (const StreamCell& c : r) cells.insert({row, c.col}, c);
            return true;
        }, &err);
        QCOMPARE(end, SheetReadEnd::Done);
        // Rows 1 and 2 hold no cells and are not reported, so a caller has to use the row number
        // it is given and cannot count calls.
        QCOMPARE(rows, (QList<int>{0, 3, 4}));
        QCOMPARE(cells.value({0, 0}).text, QStringLiteral("标题"));
        QCOMPARE(cells.value({0, 0}).kind, StreamCell::Text);
        QCOMPARE(cells.value({3, 0}).kind, StreamCell::Number);
        QCOMPARE(cells.value({3, 0}).text, QStringLiteral("1234.5"));
        QCOMPARE(cells.value({3, 1}).kind, StreamCell::Text);
        // The kind says date, but the text is still the day number 45356. Turning it into a date
        // is left to the caller, for which sheetSerialDate serves.
        QCOMPARE(cells.value({3, 2}).kind, StreamCell::Date);
        QCOMPARE(cells.value({3, 2}).text, QStringLiteral("45356"));
        QCOMPARE(cells.value({3, 3}).text, QStringLiteral("  带空格 "));
        QCOMPARE(cells.value({4, 1}).kind, StreamCell::Date);
        QCOMPARE(cells.value({4, 2}).kind, StreamCell::Number);
        // Progress is given in thousandths, so 1000 means that the read came to its end.
        QCOMPARE(control.permille.load(), 1000);
        // Stopped by the reader after the first row; refused past a limit, saying it.
        rows.clear();
        // A stop asked for by the callback is an end of its own kind and not a failure. The sheet
        // name is left empty, which works for this workbook of one sheet, and no control is
        // passed.
        QCOMPARE(readWorksheetRows(path, QString(), SheetReadLimits(), nullptr, [&](int row, const StreamRow&) { rows << row; return false; }, &err),
                 SheetReadEnd::Stopped);
        QCOMPARE(rows, QList<int>{0});
        SheetReadLimits two;
        // The sheet has three filled rows and reaches down to its fifth, so a limit of 2 is passed
        // before the end.
        two.maxRows = 2;
        QCOMPARE(readWorksheetRows(path, QString(), two, nullptr, [](int, const StreamRow&) { return true; }, &err), SheetReadEnd::Failed);
        QVERIFY2(err.contains(QStringLiteral("超过2行")), qPrintable(err));
        SheetReadLimits small;
        // The limit is on the size after unpacking. 100 bytes are less than the XML of a sheet
        // like this takes, and the message has to name this reason rather than the row limit.
        small.maxPartBytes = 100;
        QCOMPARE(readWorksheetRows(path, QString(), small, nullptr, [](int, const StreamRow&) { return true; }, &err), SheetReadEnd::Failed);
        QVERIFY2(err.contains(QStringLiteral("解压后超过")), qPrintable(err));
    }

    // A cell longer than a spreadsheet lets a cell be is refused, not held, by the
    // streamed read (of a file another program wrote).
    void overlongCellRefused()
    {
        // The writer refuses such a cell itself, so the file is made in two steps: a short marker
        // text is written, then exchanged for the long one inside the package.
        const QString path = m_dir.filePath(QStringLiteral("long.xlsx"));
        Worksheet ws;
        ws.name = QStringLiteral("长");
        ws.setText(0, 0, QStringLiteral("xyz"));
        QString err;
        QVERIFY2(writeWorksheet(path, ws, &err), qPrintable(err));
        ZipPackage pkg;
        QVERIFY(readZipPackage(path, &pkg, &err));
        // The marker "xyz" becomes 32768 characters, one more than the 32767 a cell may hold, so
        // the test stands right at the edge.
        pkg.put(QStringLiteral("xl/worksheets/sheet1.xml"),
                pkg.parts.value(QStringLiteral("xl/worksheets/sheet1.xml")).replace("xyz", QByteArray(32768, 'x')));
        QVERIFY(writeZipPackage(path, pkg, &err));
        QCOMPARE(readWorksheetRows(path, QString(), SheetReadLimits(), nullptr, [](int, const StreamRow&) { return true; }, &err), SheetReadEnd::Failed);
        QVERIFY2(err.contains(QStringLiteral("超过32767个字符")), qPrintable(err));
    }

    // A write past a spreadsheet's rows, columns or cell length is refused saying it,
    // and the file keeps its bytes; at the limits it is written.
    void writesPastTheSizeRefused_data()
    {
        // Rows and columns count from 0 here while the limits are counts: index 1048575 is the
        // last of 1048576 rows, and index 16383 is the last of 16384 columns, XFD. The limits come
        // in pairs, one case at the edge and one just past it.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("chars");
        QTest::addColumn<QString>("refusal"); // empty: written
        QTest::newRow("last row") << 1048575 << 0 << 1 << "";
        QTest::newRow("a row too many") << 1048576 << 0 << 1 << "超过1048576行";
        QTest::newRow("last column") << 0 << 16383 << 1 << "";
        QTest::newRow("a column too many") << 0 << 16384 << 1 << "超过16384列";
        QTest::newRow("longest cell") << 0 << 0 << 32767 << "";
        QTest::newRow("a character too many") << 0 << 0 << 32768 << "超过32767个字符";
    }
    void writesPastTheSizeRefused()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, chars);
        QFETCH(QString, refusal);
        const QString path = m_dir.filePath(QStringLiteral("size.xlsx"));
        QFile::remove(path);
        makeForeignWorkbook(path);
        // Taken before the write, as the refused cases must find the same parts afterwards. The
        // file is an existing workbook, so there is something to lose.
        const auto before = partsOf(path);
        Worksheet ws;
        ws.name = QStringLiteral("大");
        ws.setText(row, col, QString(chars, QLatin1Char('x')));
        QString err;
        // One line serves both outcomes: an empty refusal text means that the write has to
        // succeed.
        QCOMPARE(writeWorksheet(path, ws, &err), refusal.isEmpty());
        // Every string contains the empty one, so this checks the message only in the cases that
        // expect a refusal.
        QVERIFY2(err.contains(refusal), qPrintable(err));
        if (!refusal.isEmpty()) QCOMPARE(partsOf(path), before);
    }

    // A replaced sheet takes the old one's relationships with it: its note, its drawing
    // and picture are gone, and its relationships name only what the new sheet uses.
    void replacedSheetDropsTheOldRelationships_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::newRow("new sheet without a picture") << false;
        QTest::newRow("new sheet with a picture") << true;
    }
    void replacedSheetDropsTheOldRelationships()
    {
        QFETCH(bool, picture);
        const QString path = m_dir.filePath(QStringLiteral("notes.xlsx"));
        QFile::remove(path);
        makeForeignWorkbook(path);
        addNoteAndPicture(path);
        Worksheet before;
        QString err;
        QVERIFY(readWorksheet(path, QStringLiteral("收入"), &before, &err));
        // Shows that the picture was really there and readable. Without it, finding it gone later
        // would prove nothing.
        QCOMPARE(before.pictures().size(), 1);

        // A fresh sheet is written, not the one read above, so the old picture is not carried over
        // through the sheet object.
        Worksheet ws;
        ws.name = QStringLiteral("收入");
        ws.setText(0, 0, QStringLiteral("新的"));
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::blue);
        if (picture) ws.addPicture(1, 1, image);
        QVERIFY2(writeWorksheet(path, ws, &err), qPrintable(err));

        const auto parts = partsOf(path);
        // The three parts hung on the old sheet alone. The drawing is not in this list because a
        // new picture may bring a part of the same name.
        for (const char* gone : {"xl/comments1.xml", "xl/drawings/vmlDrawing1.vml", "xl/media/old.png"})
            QVERIFY2(!parts.contains(QString::fromLatin1(gone)), gone);
        QVERIFY(!parts.value(QStringLiteral("[Content_Types].xml")).contains("comments1"));
        // Every content-type override names a part the package holds.
        const QByteArray types = parts.value(QStringLiteral("[Content_Types].xml"));
        // The capture leaves out the leading slash, since part names in the content types start
        // with one and the archive's entry names do not.
        static const QRegularExpression overridden(QStringLiteral("PartName=\"/([^\"]+)\""));
        for (const QRegularExpressionMatch& m : overridden.globalMatch(QString::fromUtf8(types))) {
            bool held = false;
            // Compared without regard to case, as one of the overrides added to the file spells
            // its part "Drawing1.xml.rels". An override in another case must go along with its
            // part too.
            for (auto it = parts.cbegin(); it != parts.cend(); ++it) held = held || it.key().compare(m.captured(1), Qt::CaseInsensitive) == 0;
            QVERIFY2(held, qPrintable(QStringLiteral("override for a missing part: ") + m.captured(1)));
        }
        const QByteArray rels = parts.value(QStringLiteral("xl/worksheets/_rels/sheet1.xml.rels"));
        // With a picture one relationship is left, the one to the new drawing. Without one none
        // may remain, which takes in the old external hyperlink, although no part belonged to it.
        QCOMPARE(rels.count("<Relationship "), picture ? 1 : 0);
        QVERIFY(!rels.contains("comments") && !rels.contains("vmlDrawing"));
        // The name drawing1.xml is free again once the old drawing is gone, so the new one takes
        // it. That it is the new one is shown by the picture size read back below.
        QCOMPARE(parts.contains(QStringLiteral("xl/drawings/drawing1.xml")), picture);
        // The other sheet and its own parts stay as they were.
        QCOMPARE(parts.value(QStringLiteral("xl/worksheets/sheet2.xml")), m_foreignSheet2);
        Worksheet back;
        QVERIFY(readWorksheet(path, QStringLiteral("收入"), &back, &err));
        QCOMPARE(back.text(0, 0), QStringLiteral("新的"));
        QCOMPARE(back.pictures().size(), picture ? 1 : 0);
        // 4 by 3 is the size of the new image; the old one was 2 by 2.
        if (picture) QCOMPARE(back.pictures().first().image.size(), QSize(4, 3));
    }

    // Writing a sheet again adds no fonts, fills, borders or cell formats: identical
    // ones are shared, the workbook's own included.
    void sameSheetAgainAddsNoStyles_data()
    {
        QTest::addColumn<bool>("foreign");
        QTest::newRow("new workbook") << false;
        QTest::newRow("another program's workbook") << true;
    }
    void sameSheetAgainAddsNoStyles()
    {
        QFETCH(bool, foreign);
        const QString path = m_dir.filePath(QStringLiteral("styles.xlsx"));
        QFile::remove(path);
        // In the other case no file exists, and the first write creates the workbook with a style
        // part of its own.
        if (foreign) makeForeignWorkbook(path);
        auto counts = [&] { return styleCounts(path); };
        Worksheet ws = sample(QStringLiteral("样式"));
        // This cell has a format and no value. It adds a fill, a bold font and an own number
        // format, so that these kinds are tested for sharing too.
        ws.format(4, 0, 4, 0, [](SheetFormat& f) {
            f.fill = QColor(192, 192, 255);
            f.bold = true;
            f.numFmtCode = QStringLiteral("#0.00");
        });
        QString err;
        QVERIFY2(writeWorksheet(path, ws, &err), qPrintable(err));
        // The first write may add styles, so the counts are taken after it. From here on they must
        // stand still.
        const auto first = counts();
        // Repeated because a writer that added just one entry per write would let the style part
        // grow without end. The comparison inside the loop catches it on the first repeat.
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(writeWorksheet(path, ws, &err), qPrintable(err));
            QCOMPARE(counts(), first);
        }
        // A second sheet of the same formats shares them too.
        ws.name = QStringLiteral("样式2");
        QVERIFY2(writeWorksheet(path, ws, &err), qPrintable(err));
        QCOMPARE(counts(), first);
    }

    // A written file keeps the mode of the file it replaces; a new one takes the
    // user's usual mode.
    void fileModes_data()
    {
        QTest::addColumn<int>("existing"); // -1: no file yet
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("mode");
        // The mask 077 would turn a new file into 0600, so ending with 0644 shows that the mode
        // came from the replaced file. The next two rows differ from the 0644 that their mask 022
        // gives.
        QTest::newRow("existing 0644") << 0644 << 077 << 0644;
        QTest::newRow("existing 0640") << 0640 << 022 << 0640;
        QTest::newRow("existing 0600") << 0600 << 022 << 0600;
        // A new file starts from 0666 less the bits of the mask: 022 leaves 0644, and 027 leaves
        // 0640.
        QTest::newRow("new, mask 022") << -1 << 022 << 0644;
        QTest::newRow("new, mask 027") << -1 << 027 << 0640;
    }
    void fileModes()
    {
        QFETCH(int, existing);
        QFETCH(int, mask);
        QFETCH(int, mode);
        const QString path = m_dir.filePath(QStringLiteral("mode.xlsx"));
        QFile::remove(path);
        if (existing >= 0) {
            makeForeignWorkbook(path);
            // Set explicitly, since the mode of the file just made depends on the mask the test
            // was started with.
            std::filesystem::permissions(path.toStdString(), std::filesystem::perms(existing));
        }
        // The mask belongs to the whole process. It is put back right after the write and before
        // the result is checked, because a failing check returns at once and would leave the
        // changed mask to the tests that follow.
        const mode_t old = ::umask(mode_t(mask));
        QString err;
        const bool written = writeWorksheet(path, sample(QStringLiteral("月")), &err);
        ::umask(old);
        QVERIFY2(written, qPrintable(err));
        // The file type is not part of the permissions; the mask keeps the mode bits that can be
        // compared with the octal number.
        QCOMPARE(int(std::filesystem::status(path.toStdString()).permissions() & std::filesystem::perms::mask), mode);
    }

    // Formulas of the other sheets are calculated again when the workbook opens.
    void workbookAsksForCalculationOnLoad()
    {
        const QString path = m_dir.filePath(QStringLiteral("calc.xlsx"));
        QFile::remove(path);
        makeForeignWorkbook(path);
        QString err;
        QVERIFY2(writeWorksheet(path, sample(QStringLiteral("收入")), &err), qPrintable(err));
        const QByteArray wb = partsOf(path).value(QStringLiteral("xl/workbook.xml"));
        // Searched for without a prefix in front, since this workbook part uses x: for its
        // elements.
        QVERIFY(wb.contains("calcPr fullCalcOnLoad=\"1\""));
        // The format fixes the order of a workbook's children, and calcPr has its place after
        // sheets.
        QVERIFY(wb.indexOf("calcPr") > wb.indexOf("</x:sheets>"));
    }

    // Cells filled into a sheet in place: the sheet's formulas, validation list and the
    // styles of the cells the fill does not write stay; a written cell's number format
    // goes on top of its own style; the cleared block loses its values only.
    void fillKeepsWhatItDoesNotWrite()
    {
        const QString path = m_dir.filePath(QStringLiteral("fill.xlsx"));
        QFile::remove(path);
        makeTemplateWithFormulas(path);
        // Holds only the cells to be written. The sheet in the file is found by the name "T", and
        // what this object does not mention comes from there.
        Worksheet values;
        values.name = QStringLiteral("T");
        values.setValue(1, 0, QStringLiteral("12.5"));
        values.setText(1, 1, QStringLiteral("013800138000"));
        // Only the number format is set here. B2 is bold in the template, and both must be there
        // in the end.
        values.format(1, 1, 1, 1, [](SheetFormat& f) { f.numFmt = SheetFormat::kTextFormat; });
        values.setValue(4, 0, QStringLiteral("7")); // a row the sheet has not had
        // F5 is past the last column the template uses, so the new row gets cells with a gap
        // between them.
        values.setText(4, 5, QStringLiteral("远"));
        values.makeVisible = true;
        QString err;
        // The rectangle is column 0, row 1, 2 wide and 1000 high, which is A2:B1001. The formula
        // in C2 and the value in D3 are outside it. A3 is inside and gets no new value, so it ends
        // up empty.
        QVERIFY2(fillWorksheet(path, values, QRect(0, 1, 2, 1000), &err), qPrintable(err));

        const QByteArray xml = partsOf(path).value(QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY(xml.contains("<f>A2*2</f>"));
        QVERIFY(xml.contains("<dataValidation"));
        // Spreadsheet programs expect the rows, and the cells in a row, in rising order, so the
        // new row 5 has to come after row 3 and F5 after A5.
        QVERIFY(xml.indexOf("r=\"5\"") > xml.indexOf("r=\"3\"")); // rows in order
        QVERIFY(xml.indexOf("r=\"F5\"") > xml.indexOf("r=\"A5\""));
        // C2 still stores the result 0 from before. With A2 now 12.5 it should show 25, which it
        // does only if the workbook asks for calculation on opening.
        QVERIFY(partsOf(path).value(QStringLiteral("xl/workbook.xml")).contains("fullCalcOnLoad"));
        Worksheet back;
        QVERIFY(readWorksheet(path, QStringLiteral("T"), &back, &err));
        QCOMPARE(back.text(0, 0), QStringLiteral("头"));
        QCOMPARE(back.cells().value({0, 0}).format.bold, true);
        QCOMPARE(back.text(1, 0), QStringLiteral("12.5"));
        // The old content of A2 was text, so the cell's type has to change along with its value.
        QVERIFY(back.cells().value({1, 0}).numeric);
        QCOMPARE(back.text(1, 1), QStringLiteral("013800138000"));
        QCOMPARE(back.cells().value({1, 1}).format.numFmt, SheetFormat::kTextFormat);
        QVERIFY(back.cells().value({1, 1}).format.bold); // the cell's own style kept beside the text format
        QCOMPARE(back.text(2, 0), QString());            // cleared
        // Clearing takes the value and leaves the style, so the border is still there.
        QVERIFY(back.cells().value({2, 0}).format.border);
        QCOMPARE(back.text(2, 3), QStringLiteral("留")); // outside the cleared block
        QCOMPARE(back.text(4, 0), QStringLiteral("7"));
        QCOMPARE(back.text(4, 5), QStringLiteral("远"));
        // Filled again: no style is added twice.
        const QList<qsizetype> styles = styleCounts(path);
        QVERIFY2(fillWorksheet(path, values, QRect(0, 1, 2, 1000), &err), qPrintable(err));
        QCOMPARE(styleCounts(path), styles);
        // A sheet the workbook does not hold is refused.
        values.name = QStringLiteral("无此表");
        // A fill needs an existing sheet to go into and does not create one, unlike
        // writeWorksheet. The message has to name the sheet that was looked for.
        QVERIFY(!fillWorksheet(path, values, QRect(), &err));
        QVERIFY(err.contains(QStringLiteral("无此表")));
    }

    void dateFormats_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("date");
        // For built-in formats the id alone decides, so the code is empty. An id from 164 on says
        // nothing by itself, and the code has to be looked at.
        QTest::newRow("built-in date") << 14 << "" << true;
        QTest::newRow("built-in time") << 21 << "" << true;
        QTest::newRow("built-in Chinese date") << 57 << "" << true;
        QTest::newRow("built-in number") << 2 << "" << false;
        QTest::newRow("general") << 0 << "" << false;
        QTest::newRow("own date") << 164 << "yyyy-mm-dd" << true;
        // The quoted characters are literals. The y, m and d outside the quotes make it a date.
        QTest::newRow("own Chinese date") << 165 << "yyyy\"年\"m\"月\"d\"日\"" << true;
        QTest::newRow("own number") << 166 << "#,##0.00" << false;
        // The d in "[Red]" belongs to a colour name, so text in brackets must not be searched for
        // date letters.
        QTest::newRow("colour section") << 167 << "[Red]0.00" << false;
        // The d, y and s of "days" stand in quotes and are shown as they are, so this is a number
        // with a unit.
        QTest::newRow("quoted letters") << 168 << "0.00\" days\"" << false;
        // A backslash makes the next character a literal, so this m is not a month.
        QTest::newRow("escaped letter") << 169 << "0\\m" << false;
    }
    void dateFormats()
    {
        QFETCH(int, id);
        QFETCH(QString, code);
        QFETCH(bool, date);
        QCOMPARE(isDateFormat(id, code), date);
    }

    void notAWorkbookIsRefused()
    {
        const QString path = m_dir.filePath(QStringLiteral("plain.xlsx"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The name ends in .xlsx but the content is no archive. An existing file that cannot be
        // read must make the write fail with a message and not be taken for a new workbook.
        f.write("not a zip");
        f.close();
        QString err;
        QVERIFY(!writeWorksheet(path, sample(QStringLiteral("S")), &err));
        QVERIFY(!err.isEmpty());
        Worksheet ws;
        QVERIFY(!readWorksheet(path, QString(), &ws, &err));
    }
};

// Provides main(), which sets up the Qt application and runs the test slots. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
