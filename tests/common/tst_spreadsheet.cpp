#include <QTemporaryDir>
#include <QtTest>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include "common/spreadsheet.h"

namespace {
QHash<QString, QByteArray> partsOf(const QString& path)
{
    QHash<QString, QByteArray> out;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip)) return out;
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
    if (hidden) // the first window and the sheet "Costs" hidden
        parts[2]
            .second.replace("<x:sheets>", "<x:bookViews><x:workbookView visibility=\"hidden\"/></x:bookViews><x:sheets>")
            .replace("name=\"Costs\"", "name=\"Costs\" state=\"hidden\"");
    QuaZip zip(path);
    zip.open(QuaZip::mdCreate);
    for (const auto& [name, data] : parts) {
        QuaZipFile f(&zip);
        f.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromUtf8(name)));
        f.write(data);
        f.close();
    }
    zip.close();
}
} // namespace

class TestSpreadsheet : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    static Worksheet sample(const QString& name)
    {
        Worksheet ws;
        ws.name = name;
        ws.setText(0, 0, QStringLiteral("标题"));
        ws.setValue(3, 0, QStringLiteral("1,234.50"));
        ws.setValue(3, 1, QStringLiteral("0101"));
        ws.setValue(3, 2, QStringLiteral("2024-03-05"));
        ws.setValue(3, 3, QStringLiteral("  带空格 "));
        ws.setColumnWidth(0, 10);
        ws.setColumnWidth(1, 0);
        ws.merge(0, 0, 0, 3);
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
    void typedValues_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<QString>("stored");
        QTest::newRow("number") << "12.5" << true << "12.5";
        QTest::newRow("thousands") << "1,234.50" << true << "1234.5";
        QTest::newRow("negative") << "-3" << true << "-3";
        QTest::newRow("code with leading zero") << "0101" << false << "0101";
        QTest::newRow("zero point") << "0.5" << true << "0.5";
        QTest::newRow("long digits") << "440301199001011234" << false << "440301199001011234";
        QTest::newRow("date") << "2024-03-05" << true << "45356";
        QTest::newRow("text") << "12-" << false << "12-";
        QTest::newRow("minus alone") << "-" << false << "-";
    }
    void typedValues()
    {
        QFETCH(QString, typed);
        QFETCH(bool, numeric);
        QFETCH(QString, stored);
        Worksheet ws;
        ws.setValue(0, 0, typed);
        QCOMPARE(ws.cells().value({0, 0}).numeric, numeric);
        QCOMPARE(ws.text(0, 0), stored);
    }

    void newWorkbookReadsBack()
    {
        const QString path = m_dir.filePath(QStringLiteral("new.xlsx"));
        QString err;
        QVERIFY2(writeWorksheet(path, sample(QStringLiteral("汇总")), &err), qPrintable(err));
        QCOMPARE(worksheetNames(path), QStringList{QStringLiteral("汇总")});
        Worksheet back;
        QVERIFY2(readWorksheet(path, QStringLiteral("汇总"), &back, &err), qPrintable(err));
        QCOMPARE(back.text(0, 0), QStringLiteral("标题"));
        QCOMPARE(back.text(3, 0), QStringLiteral("1234.5"));
        QCOMPARE(back.text(3, 1), QStringLiteral("0101"));
        QCOMPARE(back.text(3, 3), QStringLiteral("  带空格 "));
        QCOMPARE(back.cells().value({3, 2}).format.numFmt, 14);
        QCOMPARE(back.merges(), QList<QRect>{QRect(0, 0, 4, 1)});
        QCOMPARE(back.columnWidths().value(0), 10.0);
        QCOMPARE(back.columnWidths().value(1), 0.0);
        const SheetFormat head = back.cells().value({0, 2}).format;
        QCOMPARE(head.hAlign, SheetFormat::HCenter);
        QCOMPARE(head.fontSize, 14.0);
        QVERIFY(!head.border);
        const SheetFormat body = back.cells().value({3, 3}).format;
        QVERIFY(body.border);
        QCOMPARE(body.fontSize, 10.5);
        QCOMPARE(worksheetMatrix(back).size(), 4);
        QCOMPARE(worksheetMatrix(back).at(3).size(), 4);
    }

    void existingWorkbookKeepsItsOtherSheets()
    {
        const QString path = m_dir.filePath(QStringLiteral("foreign.xlsx"));
        makeForeignWorkbook(path);
        const auto before = partsOf(path);
        QVERIFY(before.contains(QStringLiteral("xl/worksheets/sheet1.xml")));
        QString err;
        QVERIFY2(writeWorksheet(path, sample(QStringLiteral("导出")), &err), qPrintable(err));
        QCOMPARE(worksheetNames(path), (QStringList{QStringLiteral("收入"), QStringLiteral("Costs"), QStringLiteral("导出")}));
        auto after = partsOf(path);
        for (const char* part : {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml", "xl/sharedStrings.xml"})
            QCOMPARE(after.value(QString::fromLatin1(part)), before.value(QString::fromLatin1(part)));
        // The foreign sheets still read: shared strings, numbers, merges, widths.
        Worksheet costs;
        QVERIFY(readWorksheet(path, QStringLiteral("Costs"), &costs, &err));
        QCOMPARE(costs.text(2, 1), QStringLiteral("rent"));
        QCOMPARE(costs.text(0, 0), QStringLiteral("merged"));
        QCOMPARE(costs.merges(), QList<QRect>{QRect(0, 0, 3, 1)});
        QVERIFY(qAbs(costs.columnWidths().value(1) - 20) < 1);
        Worksheet income;
        QVERIFY(readWorksheet(path, QStringLiteral("收入"), &income, &err));
        QCOMPARE(income.text(0, 0), QStringLiteral("单元"));
        QCOMPARE(income.text(1, 0), QStringLiteral("12.5"));

        // Writing the same name again replaces that sheet only.
        Worksheet again;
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
        makeForeignWorkbook(path, true);
        Worksheet costs;
        QString err;
        QVERIFY(readWorksheet(path, QStringLiteral("Costs"), &costs, &err));
        QVERIFY2(writeWorksheet(path, costs, &err), qPrintable(err));
        QByteArray wb = partsOf(path).value(QStringLiteral("xl/workbook.xml"));
        QVERIFY(wb.contains("state=\"hidden\""));
        QVERIFY(wb.contains("visibility=\"hidden\""));
        costs.makeVisible = true;
        QVERIFY2(writeWorksheet(path, costs, &err), qPrintable(err));
        wb = partsOf(path).value(QStringLiteral("xl/workbook.xml"));
        QVERIFY(!wb.contains("hidden"));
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
        ws.format(0, 0, 0, 0, [](SheetFormat& f) { f.numFmtCode = QStringLiteral("#0.00"); });
        ws.format(2, 0, 2, 0, [](SheetFormat& f) {
            f.numFmtCode = QStringLiteral("#0.00");
            f.bold = true;
        });
        ws.format(1, 0, 1, 0, [](SheetFormat& f) {
            f.numFmtCode = QStringLiteral("yyyy-mm-dd");
            f.fill = QColor(192, 192, 255);
            f.fontName = QStringLiteral("微软雅黑");
            f.fontSize = 9;
        });
        QString err;
        QVERIFY2(writeWorksheet(path, ws, &err), qPrintable(err));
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
        QVERIFY(money.numFmt >= 164);
        QCOMPARE(back.cells().value({2, 0}).format.numFmt, money.numFmt);
        QVERIFY(back.cells().value({2, 0}).format.bold);
        QCOMPARE(day.numFmtCode, QStringLiteral("yyyy-mm-dd"));
        QVERIFY(day.numFmt >= 164 && day.numFmt != money.numFmt);
        QCOMPARE(back.cells().value({1, 0}).text, QStringLiteral("45337")); // 2024-02-15 as a day number
        QCOMPARE(day.fill, QColor(192, 192, 255));
        QCOMPARE(day.fontName, QStringLiteral("微软雅黑"));
        QCOMPARE(day.fontSize, 9.0);
        QVERIFY(!day.bold);
        Worksheet other;
        QVERIFY(readWorksheet(path, QStringLiteral("Other"), &other, &err));
        QCOMPARE(other.cells().value({0, 0}).format.numFmtCode, QStringLiteral("0.000%"));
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
        ws.setNumber(4, 1, 45337);
        ws.format(4, 1, 4, 1, [](SheetFormat& f) { f.numFmtCode = QStringLiteral("yyyy-mm-dd"); });
        ws.setNumber(4, 2, 7.25);
        ws.format(4, 2, 4, 2, [](SheetFormat& f) { f.numFmtCode = QStringLiteral("#0.00"); });
        QString err;
        QVERIFY2(writeWorksheet(path, ws, &err), qPrintable(err));
        QList<int> rows;
        QHash<QPair<int, int>, StreamCell> cells;
        SheetReadControl control;
        const SheetReadEnd end = readWorksheetRows(path, QStringLiteral("流"), SheetReadLimits(), &control, [&](int row, const StreamRow& r) {
            rows << row;
            for (const StreamCell& c : r) cells.insert({row, c.col}, c);
            return true;
        }, &err);
        QCOMPARE(end, SheetReadEnd::Done);
        QCOMPARE(rows, (QList<int>{0, 3, 4}));
        QCOMPARE(cells.value({0, 0}).text, QStringLiteral("标题"));
        QCOMPARE(cells.value({0, 0}).kind, StreamCell::Text);
        QCOMPARE(cells.value({3, 0}).kind, StreamCell::Number);
        QCOMPARE(cells.value({3, 0}).text, QStringLiteral("1234.5"));
        QCOMPARE(cells.value({3, 1}).kind, StreamCell::Text);
        QCOMPARE(cells.value({3, 2}).kind, StreamCell::Date);
        QCOMPARE(cells.value({3, 2}).text, QStringLiteral("45356"));
        QCOMPARE(cells.value({3, 3}).text, QStringLiteral("  带空格 "));
        QCOMPARE(cells.value({4, 1}).kind, StreamCell::Date);
        QCOMPARE(cells.value({4, 2}).kind, StreamCell::Number);
        QCOMPARE(control.permille.load(), 1000);
        // Stopped by the reader after the first row; refused past a limit, saying it.
        rows.clear();
        QCOMPARE(readWorksheetRows(path, QString(), SheetReadLimits(), nullptr, [&](int row, const StreamRow&) { rows << row; return false; }, &err),
                 SheetReadEnd::Stopped);
        QCOMPARE(rows, QList<int>{0});
        SheetReadLimits two;
        two.maxRows = 2;
        QCOMPARE(readWorksheetRows(path, QString(), two, nullptr, [](int, const StreamRow&) { return true; }, &err), SheetReadEnd::Failed);
        QVERIFY2(err.contains(QStringLiteral("超过2行")), qPrintable(err));
        SheetReadLimits small;
        small.maxPartBytes = 100;
        QCOMPARE(readWorksheetRows(path, QString(), small, nullptr, [](int, const StreamRow&) { return true; }, &err), SheetReadEnd::Failed);
        QVERIFY2(err.contains(QStringLiteral("解压后超过")), qPrintable(err));
    }

    // A cell longer than a spreadsheet lets a cell be is refused, not held.
    void overlongCellRefused()
    {
        const QString path = m_dir.filePath(QStringLiteral("long.xlsx"));
        Worksheet ws;
        ws.name = QStringLiteral("长");
        ws.setText(0, 0, QString(32768, QLatin1Char('x')));
        QString err;
        QVERIFY2(writeWorksheet(path, ws, &err), qPrintable(err));
        QCOMPARE(readWorksheetRows(path, QString(), SheetReadLimits(), nullptr, [](int, const StreamRow&) { return true; }, &err), SheetReadEnd::Failed);
        QVERIFY2(err.contains(QStringLiteral("超过32767个字符")), qPrintable(err));
    }

    void dateFormats_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("date");
        QTest::newRow("built-in date") << 14 << "" << true;
        QTest::newRow("built-in time") << 21 << "" << true;
        QTest::newRow("built-in Chinese date") << 57 << "" << true;
        QTest::newRow("built-in number") << 2 << "" << false;
        QTest::newRow("general") << 0 << "" << false;
        QTest::newRow("own date") << 164 << "yyyy-mm-dd" << true;
        QTest::newRow("own Chinese date") << 165 << "yyyy\"年\"m\"月\"d\"日\"" << true;
        QTest::newRow("own number") << 166 << "#,##0.00" << false;
        QTest::newRow("colour section") << 167 << "[Red]0.00" << false;
        QTest::newRow("quoted letters") << 168 << "0.00\" days\"" << false;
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
        f.write("not a zip");
        f.close();
        QString err;
        QVERIFY(!writeWorksheet(path, sample(QStringLiteral("S")), &err));
        QVERIFY(!err.isEmpty());
        Worksheet ws;
        QVERIFY(!readWorksheet(path, QString(), &ws, &err));
    }
};

QTEST_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
