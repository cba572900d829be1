// The print file for the outside receipt-printing program: checks, rows, file
// names, the copy of the template, the settings file and the panel pictures.
#include <QTemporaryDir>
#include <QtTest>

#include "common/spreadsheet.h"
#include "common/zippackage.h"
#include "common/textcodec.h"
#include "invoicing/printfile.h"
#include "invoicing/printfilepanels.h"

using namespace invoicing::printfile;

namespace {

// Decodes a literal as UTF-8, so the Chinese texts compare correctly as long as this source file
// is itself stored as UTF-8.
QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// The baseline that singleRefusal accepts; a test changes one field of it, so a refusal can be
// traced to that change. The ID number has 18 digits and the phone starts with a zero, so both
// would be damaged if a sheet cell took them as numbers. The payer type is left at its default,
// which singleReceiptRows expects to come out as "1 单位".
SingleReceipt validSingle()
{
    SingleReceipt r;
    r.kind = invoiceKinds().first();
    r.item = S("0706 租赁业");
    r.payer = S("张三");
    r.idType = S("6 身份证");
    r.idNumber = S("440101199001011234");
    r.phone = S("013800138000");
    r.total = S("1200.50");
    r.lines[0] = {S("租金"), S("1200.50"), S("2024年3月")};
    return r;
}

// Varies just the payer and the details. The details are packed as item,amount,remark with a
// closing bar after each line, the form detailLines takes apart. The total stays 100 even where
// the lines add up to something else, such as 100 and 20 in batchReceiptsKeepTheirRows.
BatchReceipt batchReceipt(const char* payer, const char* details)
{
    BatchReceipt r;
    r.开票项目 = S("0706 租赁业");
    r.付款方式 = S("1 单位");
    r.付款方 = S(payer);
    r.证件类型 = S("8 纳税人识别号");
    r.证件号码 = S("91440101MA5");
    r.合计金额 = S("100");
    r.明细 = S(details);
    return r;
}

// A template: a header row and three old rows on "GDDSFP", and another sheet.
void makeTemplate(const QString& path, const QString& sheetName = S("GDDSFP"))
{
    // The notes sheet goes in first and the print sheet second, into the same workbook. That order
    // makes GDDSFP the part sheet2.xml, which templateKeepsWhatThePrintDoesNotWrite edits
    // directly.
    Worksheet notes;
    notes.name = S("说明");
    notes.setText(0, 0, S("票据打印模板"));
    notes.setValue(1, 1, S("12.5"));
    // A failing QVERIFY leaves just this helper: the test is marked as failed, but the calling
    // test function still runs on.
    QVERIFY(writeWorksheet(path, notes));
    Worksheet ws;
    ws.name = sheetName;
    // The position in this list is the column index used throughout the tests: 0 is the serial
    // number, 4 the phone, 5 the payer, 7 the ID number, and 10 to 12 the item, amount and remark
    // of a detail line.
    const char* heads[] = {"序号",     "发票种类", "开票项目", "付款方类型", "手机", "付款方", "证件类型",
                           "证件号码", "合计",     "附注",     "项目",       "金额", "备注"};
    for (int c = 0; c < 13; ++c) ws.setText(0, c, S(heads[c]));
    // Old text fills sheet rows 2 to 4, so a row left over from an earlier print shows up if
    // writing does not clear it.
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 13; ++c) ws.setText(r, c, S("旧"));
    QVERIFY(writeWorksheet(path, ws));
}

} // namespace

// Each slot ending in _data feeds its rows to the slot of the same name, which runs once per row.
// All tests write into one temporary folder that is removed with the object, so each workbook
// needs a file name of its own to keep the tests independent.
class TestPrintFile : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void detailLinesOfTheBatch_data()
    {
        QTest::addColumn<QString>("details");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("two closed lines") << S("租金,100,三月|电费,20.5,|") << QStringList{S("租金"), S("电费")};
        // A line counts once its closing bar is there: "电费,20," has all its commas but no bar, so
        // it is dropped.
        QTest::newRow("last line not closed") << S("租金,100,|电费,20,") << QStringList{S("租金")};
        // Five lines is the limit per receipt; the sixth is left out without an error.
        QTest::newRow("six lines show five") << S("a,1,|b,2,|c,3,|d,4,|e,5,|f,6,|") << QStringList{S("a"), S("b"), S("c"), S("d"), S("e")};
        QTest::newRow("none") << QString() << QStringList{};
    }
    void detailLinesOfTheBatch()
    {
        QFETCH(QString, details);
        QFETCH(QStringList, items);
        QStringList got;
        for (const DetailLine& l : detailLines(details)) got << l.item;
        QCOMPARE(got, items);
    }

    // The number in the first column picks the case in the switch of singleChecks; 0 matches no
    // case and leaves the receipt valid. Both lists must be changed together.
    void singleChecks_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("valid") << 0 << QString();
        QTest::newRow("no kind") << 1 << S("请选择开票项目及发票种类");
        QTest::newRow("no payer") << 2 << S("没有输入付款方名称");
        QTest::newRow("payer of blanks") << 3 << S("没有输入付款方名称");
        QTest::newRow("no ID type") << 4 << S("没有选择付款方证件");
        QTest::newRow("remark only on line 2") << 5 << S("第2行发票明细数据不完整");
        // A gap between detail lines is no reason for refusal, although singleRows does not write
        // the line after it.
        QTest::newRow("line 3 empty, line 4 complete") << 6 << QString();
    }
    void singleChecks()
    {
        QFETCH(int, change);
        QFETCH(QString, message);
        SingleReceipt r = validSingle();
        switch (change) {
        case 1: r.kind.clear(); break;
        case 2: r.payer.clear(); break;
        case 3: r.payer = S("   "); break;
        case 4: r.idType.clear(); break;
        // Index 1 is the second line, and the message counts from 1, hence "第2行". A remark without
        // item and amount makes the line incomplete, whereas a wholly empty line passes.
        case 5: r.lines[1].remark = S("备注"); break;
        case 6: r.lines[3] = {S("管理费"), S("10"), QString()}; break;
        }
        QCOMPARE(singleRefusal(r), message);
    }

    // As with the single receipt, the number selects a case in batchChecks. The messages count
    // receipts from 1, so clearing the payer of b[2] must name receipt 3.
    void batchChecks_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("valid") << 0 << QString();
        QTest::newRow("receipt 3 without payer after 1 and 2 pass") << 1 << S("第3份发票没有输入付款方名称");
        QTest::newRow("receipt 2 without payer kind") << 2 << S("第2份发票的收款方式没有选择");
        QTest::newRow("receipt 2 remark without amount") << 3 << S("第2份发票明细数据不完整");
        QTest::newRow("receipt 1 without ID type") << 4 << S("第1份发票没有选择付款方证件");
    }
    void batchChecks()
    {
        QFETCH(int, change);
        QFETCH(QString, message);
        QList<BatchReceipt> b = {batchReceipt("甲", "租金,100,|"), batchReceipt("乙", "租金,100,|"), batchReceipt("丙", "租金,100,|")};
        switch (change) {
        case 1: b[2].付款方.clear(); break;
        case 2: b[1].付款方式.clear(); break;
        // The first line is complete and the second lacks its amount, so the check has to go past
        // the first line to find the fault.
        case 3: b[1].明细 = S("租金,100,|电费,,一月|"); break;
        case 4: b[0].证件类型.clear(); break;
        }
        QCOMPARE(batchRefusal(invoiceKinds().first(), S("0706 租赁业"), b), message);
        // Runs for every data row, also those with a faulty receipt: the missing kind is reported
        // ahead of any fault in the receipts.
        QCOMPARE(batchRefusal(QString(), S("0706 租赁业"), b), S("请选择开票项目及发票种类"));
    }

    void singleReceiptRows()
    {
        SingleReceipt r = validSingle();
        r.lines[1] = {S("管理费"), S("50"), QString()};
        r.lines[3] = {S("电费"), S("10"), QString()}; // after an empty line 3: not written
        SheetRows rows = singleRows(r);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).mid(0, 4), (QStringList{S("1"), invoiceKinds().first(), S("0706 租赁业"), S("1 单位")}));
        QCOMPARE(rows.at(0).mid(10), (QStringList{S("租金"), S("1200.50"), S("2024年3月")}));
        // The ten receipt columns A to J are filled on the first row of a receipt; a further row
        // carries just its detail line in K to M.
        QCOMPARE(rows.at(1).mid(0, 10), QStringList(10));
        QCOMPARE(rows.at(1).at(10), S("管理费"));
        r.organisation = false;
        QCOMPARE(singleRows(r).at(0).at(3), S("0 个人"));
        r.lines[0] = {};
        QVERIFY(singleRows(r).isEmpty()); // line 1 empty: only the header stays
    }

    // A receipt without a complete line keeps its own row; the next receipt follows it.
    void batchReceiptsKeepTheirRows()
    {
        const QList<BatchReceipt> b = {batchReceipt("甲", "租金,100,三月|电费,20,|"), batchReceipt("乙", "|"),
                                       batchReceipt("丙", "租金,80,|")};
        const SheetRows rows = batchRows(S("kind"), b);
        // Two rows for the first receipt, one for the second, which has no detail line, and one
        // for the third: 2 + 1 + 1 = 4.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(0).at(0), S("1"));
        QCOMPARE(rows.at(1).at(0), QString());
        QCOMPARE(rows.at(1).at(10), S("电费"));
        // The serial number counts receipts, not rows: the third row holds receipt 2.
        QCOMPARE(rows.at(2).at(0), S("2"));
        QCOMPARE(rows.at(2).at(5), S("乙"));
        QCOMPARE(rows.at(2).mid(10), QStringList(3));
        QCOMPARE(rows.at(3).at(0), S("3"));
        QCOMPARE(rows.at(3).at(9), QString()); // J stays empty for a batch
        QCOMPARE(rows.at(3).at(1), S("kind"));
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("payer");
        QTest::addColumn<QString>("name");
        QTest::newRow("blanks and line breaks") << S("广州 某某\r\n商贸\n公司") << S("广州某某商贸公司.xlsx");
        QTest::newRow("separators") << S("a/b\\c:d") << S("abcd.xlsx");
        // The slash goes first, as in the case above, which leaves "....x"; the leading dots are
        // then dropped and "x" remains.
        QTest::newRow("leading dots") << S("../..x") << S("x.xlsx");
        // With nothing left of the payer the result is empty, not a bare ".xlsx", so a caller can
        // tell that there is no usable name.
        QTest::newRow("blanks only") << S("   ") << QString();
    }
    void fileNames()
    {
        QFETCH(QString, payer);
        QFETCH(QString, name);
        QCOMPARE(singleFileName(payer, S("/t/模板.xlsx")), name);
        // Single-digit month, day, hour, minute and second are padded to two places; otherwise the
        // names would not have a fixed length.
        QCOMPARE(batchFileName(QDateTime(QDate(2024, 3, 5), QTime(9, 8, 7)), S("/t/模板.xlsx")),
                 S("批处理票据打印文件20240305090807.xlsx"));
    }

    void singleReceiptWritten()
    {
        const QString tpl = m_dir.filePath(S("模板.xlsx"));
        makeTemplate(tpl);
        Worksheet notesBefore;
        // Taken before printing, to compare with the same sheet of the print file at the end.
        QVERIFY(readWorksheet(tpl, S("说明"), &notesBefore));
        SingleReceipt r = validSingle();
        r.lines[1] = {S("管理费"), S("50"), QString()};
        const QString target = m_dir.filePath(S("张三.xlsx"));
        const Outcome w = writePrintFile(tpl, target, singleRows(r));
        QVERIFY2(w.ok, qPrintable(w.message));
        // No file with the .part ending may remain beside the target after a successful write.
        QVERIFY(!QFile::exists(target + S(".part")));

        Worksheet ws;
        QVERIFY(readWorksheet(target, S("GDDSFP"), &ws));
        QCOMPARE(ws.text(0, 0), S("序号")); // row 1 untouched
        QCOMPARE(ws.text(1, 7), S("440101199001011234"));
        // Cells are keyed by row and column, both from 0. Stored as a number, the 18 digits would
        // exceed what a double holds exactly, so the cell must be text in type as well as in
        // format.
        QVERIFY(!ws.cells().value({1, 7}).numeric);
        QCOMPARE(ws.cells().value({1, 7}).format.numFmt, SheetFormat::kTextFormat);
        QCOMPARE(ws.text(1, 4), S("013800138000"));
        QVERIFY(!ws.cells().value({1, 4}).numeric);
        QVERIFY(ws.cells().value({1, 11}).numeric); // 1200.50 a number
        // Compared as a number, because the cell need not keep the trailing zero of "1200.50".
        QCOMPARE(ws.text(1, 11).toDouble(), 1200.5);
        QVERIFY(ws.cells().value({1, 0}).numeric);
        QCOMPARE(ws.text(2, 10), S("管理费"));
        QCOMPARE(ws.text(2, 0), QString());
        // The old third row is emptied.
        for (int c = 0; c < 13; ++c) QCOMPARE(ws.text(3, c), QString());
        Worksheet notesAfter;
        QVERIFY(readWorksheet(target, S("说明"), &notesAfter));
        QCOMPARE(worksheetMatrix(notesAfter), worksheetMatrix(notesBefore));
        // Both sheets are still there in their old order, so the print replaces the content of one
        // sheet without rebuilding the workbook around it.
        QCOMPARE(worksheetNames(target), (QStringList{S("说明"), S("GDDSFP")}));
    }

    // The print file is the template with the receipts in it: formulas outside the
    // written columns, the validation list and the head row's font colour stay, and
    // the workbook is calculated again when it opens.
    void templateKeepsWhatThePrintDoesNotWrite()
    {
        const QString tpl = m_dir.filePath(S("公式模板.xlsx"));
        makeTemplate(tpl);
        ZipPackage pkg;
        QString err;
        QVERIFY(readZipPackage(tpl, &pkg, &err));
        const QString sheetPart = S("xl/worksheets/sheet2.xml");
        QByteArray& sheet = pkg.parts[sheetPart];
        // Makes sure the text to be replaced exists: QByteArray::replace does nothing when it
        // finds no match, and the checks below would then fail for a misleading reason.
        QVERIFY(sheet.contains("<row r=\"3\">"));
        // Adds N2 at the end of row 2, one column past the thirteen that are written. Its stored
        // result 0.36 goes stale with the print: with 1200.5 in L2 the formula gives 72.03. This
        // is why the workbook has to be calculated again on opening.
        sheet.replace("</c></row><row r=\"3\">", "</c><c r=\"N2\"><f>L2*0.06</f><v>0.36</v></c></row><row r=\"3\">");
        // The validation list goes directly behind sheetData, since the order of elements in a
        // worksheet part is fixed.
        sheet.replace("</sheetData>", "</sheetData><dataValidations count=\"1\"><dataValidation type=\"list\" sqref=\"B2:B500\">"
                                      "<formula1>\"增值税电子普通发票,增值税普通发票\"</formula1></dataValidation></dataValidations>");
        // The head row in red: a font of its own and a cell format using it.
        QByteArray& styles = pkg.parts[S("xl/styles.xml")];
        // The part starts with one font and one cell format, both index 0, so the added ones
        // become index 1. That is the value fontId and the s attribute of A1 refer to, and the
        // counts are raised to match.
        styles.replace("</fonts>", "<font><color rgb=\"FFFF0000\"/><sz val=\"11\"/><name val=\"宋体\"/></font></fonts>")
            .replace("<fonts count=\"1\">", "<fonts count=\"2\">")
            .replace("</cellXfs>", "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/></cellXfs>")
            .replace("<cellXfs count=\"1\">", "<cellXfs count=\"2\">");
        QVERIFY(styles.contains("<cellXfs count=\"2\">"));
        sheet.replace("<c r=\"A1\" ", "<c r=\"A1\" s=\"1\" ");
        // The edited package replaces the template itself, so writePrintFile starts from the
        // version with formula, list and red head.
        QVERIFY(writeZipPackage(tpl, pkg, &err));

        const QString target = m_dir.filePath(S("公式.xlsx"));
        const Outcome w = writePrintFile(tpl, target, singleRows(validSingle()));
        QVERIFY2(w.ok, qPrintable(w.message));
        ZipPackage out;
        QVERIFY(readZipPackage(target, &out, &err));
        const QByteArray xml = out.parts.value(sheetPart);
        QVERIFY(xml.contains("<f>L2*0.06</f>"));
        QVERIFY(xml.contains("sqref=\"B2:B500\""));
        QVERIFY(out.parts.value(S("xl/workbook.xml")).contains("fullCalcOnLoad=\"1\""));
        QVERIFY(out.parts.value(S("xl/styles.xml")).contains("<color rgb=\"FFFF0000\"/>"));
        Worksheet ws;
        QVERIFY(readWorksheet(target, S("GDDSFP"), &ws));
        QCOMPARE(ws.text(0, 0), S("序号"));
        // Copied out first, because ws is loaded with the template next and then with the print
        // file again.
        const SheetFormat head = ws.cells().value({0, 0}).format;
        QVERIFY(readWorksheet(tpl, S("GDDSFP"), &ws));
        QCOMPARE(head, ws.cells().value({0, 0}).format);
        QVERIFY(readWorksheet(target, S("GDDSFP"), &ws));
        QCOMPARE(ws.text(1, 5), S("张三"));
        QCOMPARE(ws.text(1, 11), S("1200.5"));
        // One detail line fills sheet row 2; the old text in row 3 must be gone.
        for (int c = 0; c < 13; ++c) QCOMPARE(ws.text(2, c), QString());
    }

    // An empty sheet name marks the case where the file is no workbook at all. The other case
    // shows that the sheet name is matched with its case: "gddsfp" is not accepted for "GDDSFP".
    void wrongTemplatesLeaveNoFile_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("message");
        QTest::newRow("lower-case sheet") << S("gddsfp") << S("模板文件不是票据打印模板文件，请核对");
        QTest::newRow("not a workbook") << QString() << S("模板文件无法读取");
    }
    void wrongTemplatesLeaveNoFile()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, message);
        // The row's tag is part of both file names, so one case cannot find the files of another.
        const QString tpl = m_dir.filePath(S("wrong_%1.xlsx").arg(QTest::currentDataTag()));
        if (sheet.isEmpty()) {
            QFile f(tpl);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a workbook");
        } else {
            makeTemplate(tpl, sheet);
        }
        const QString target = m_dir.filePath(S("out_%1.xlsx").arg(QTest::currentDataTag()));
        const Outcome w = writePrintFile(tpl, target, singleRows(validSingle()));
        QVERIFY(!w.ok);
        // Just the beginning is compared, which leaves room for details after it.
        QVERIFY2(w.message.startsWith(message), qPrintable(w.message));
        QVERIFY(!QFile::exists(target));
        QVERIFY(!QFile::exists(target + S(".part")));
    }

    void settingsFile()
    {
        const QString path = m_dir.filePath(S("票据模板文件.ini"));
        Settings s;
        s.templatePath = S("/data/模板,2024.xlsx"); // a comma stays in its value
        s.exportFolder = S("/data/导出");
        s.item = S("0706 租赁业");
        s.kind = invoiceKinds().at(1);
        s.idType = S("6 身份证");
        QString error;
        QVERIFY2(writeSettings(path, s, &error), qPrintable(error));
        QString raw;
        QVERIFY(readAnsiTextFile(path, &raw));
        // The test sets five values, yet eight line ends are expected: empty values get a line
        // too, so each value keeps its place in the file.
        QCOMPARE(raw.count(S("\r\n")), 8);
        const Settings back = readSettings(path);
        QCOMPARE(back.values(), s.values());

        // A double quote encloses values in this file, so one inside a value is refused, and the
        // refusal must come before the existing file is touched.
        s.payeeName = S("某\"公司");
        QVERIFY(!writeSettings(path, s, &error));
        QCOMPARE(error, S("收款方名称不能含有双引号或换行"));
        QCOMPARE(readSettings(path).values(), back.values()); // the file is as it was

        // A file with two lines, one quoted and one bare: both forms are read, and settings
        // without a line come back empty.
        QVERIFY(writeAnsiTextFile(path, S("\"/t/a.xlsx\"\r\n/t/out\r\n")));
        const Settings shortFile = readSettings(path);
        QCOMPARE(shortFile.templatePath, S("/t/a.xlsx"));
        QCOMPARE(shortFile.exportFolder, S("/t/out"));
        QCOMPARE(shortFile.item, QString());
    }

    void panelPictures()
    {
        // Collects the distinct heights at which text stands. The three rows must lie evenly, 360
        // apart: 285, 645, 1005.
        QList<int> rows;
        for (const PanelText& t : payerPanelTexts(S("1 单位"), QString(), S("甲"), S("6 身份证"), S("123")))
            if (!rows.contains(t.top)) rows << t.top;
        std::sort(rows.begin(), rows.end());
        QCOMPARE(rows, (QList<int>{285, 645, 1005}));
        // The ID type and number side by side on the "证件" row.
        const QList<PanelText> payer = payerPanelTexts(S("1 单位"), QString(), S("甲"), S("6 身份证"), S("123"));
        // Positions 7 and 8 are the ID type and number in the list returned; a changed order of
        // texts there breaks this check.
        QCOMPARE(payer.at(7).top, payer.at(8).top);
        QVERIFY(payer.at(7).left < payer.at(8).left);

        // Captions and values are told apart by their flag. Each value stands 270 below its
        // caption: 255 to 525 and 825 to 1095.
        QList<int> labels, values;
        for (const PanelText& t : numberPanelTexts(S("00000105"), S("A105"))) (t.value ? values : labels) << t.top;
        std::sort(labels.begin(), labels.end());
        std::sort(values.begin(), values.end());
        QCOMPARE(labels, (QList<int>{255, 825}));
        QCOMPARE(values, (QList<int>{525, 1095}));

        // A drawing starts afresh: receipt 2 drawn after receipt 1 equals receipt 2 alone.
        const QFont font;
        const QPixmap first =
            drawPanel(kPayerPanel, payerPanelTexts(S("1 单位"), S("1380"), S("甲公司"), S("6"), S("1")), font, Qt::black, Qt::white);
        const QPixmap second =
            drawPanel(kPayerPanel, payerPanelTexts(S("0 个人"), QString(), S("乙"), S("6"), S("2")), font, Qt::black, Qt::white);
        QCOMPARE(second.size(), QSize(243, 101));
        // The two receipts must give different pictures; otherwise the equality below would also
        // hold for blank ones.
        QVERIFY(first.toImage() != second.toImage());
        QCOMPARE(
            drawPanel(kPayerPanel, payerPanelTexts(S("0 个人"), QString(), S("乙"), S("6"), S("2")), font, Qt::black, Qt::white).toImage(),
            second.toImage());
        // Values in teal.
        bool teal = false;
        // One pixel of exactly the value colour is enough, since smoothed glyph edges blend with
        // the background and differ from it.
        const QImage img = second.toImage();
        for (int y = 0; y < img.height() && !teal; ++y)
            for (int x = 0; x < img.width() && !teal; ++x) teal = img.pixelColor(x, y) == kValueColour;
        QVERIFY(teal);
    }
};

// Supplies main with an application object, which the pixmaps and fonts need. The moc include
// after it is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestPrintFile)
#include "tst_printfile.moc"
