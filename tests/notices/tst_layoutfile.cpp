// The notice layout files and the designer's page model: number formats, the
// stream parser, the worked example byte for byte, element numbering, the line hit
// test, page fit, grid, alignments and fee-item links.
#include <QtTest/QtTest>

#include <QTemporaryDir>

#include "common/textcodec.h"
#include "notices/layoutfile.h"
#include "notices/layoutmodel.h"

using namespace notices::noticefile;

namespace {
// Literals here hold Chinese text, so they are decoded as UTF-8 explicitly and do not depend on a
// codec setting.
QString S(const char* s)
{
    return QString::fromUtf8(s);
}
// Texts 5 mm per character and 4 mm high, so widths are known exactly.
QSizeF fixedMeasure(const QString&, double, const QString& text)
{
    // The first two arguments are ignored, so 合计金额 with its four characters measures 20 mm in any
    // font. The right-edge and alignment expectations below are worked out from this figure.
    return QSizeF(5.0 * text.size(), 4);
}
// Three records of ten values each. The line record ends in three commas because its last three
// values are empty but still count. The literal is UTF-8, so the test encodes it before comparing
// it with the bytes on disk.
const char* kWorkedExample = "合同编号,1,-1,12.5,30.0,0,0,宋体,9,T\r\n"
                             "线0,3,-1,10.0,40.0,200.0,40.0,,,\r\n"
                             "合计金额,7,-1,180.0,50.0,0,0,宋体,9,C\r\n";
} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data fills a table, and
// the slot of the same name without the suffix runs once per row. Each test builds its own model
// or temporary directory, so none depends on what another left behind.
class TestLayoutFile : public QObject {
    Q_OBJECT
private slots:
    void positionsWrittenAsHashDotZero_data()
    {
        // One decimal place is written and a zero before the point is dropped, with the minus sign
        // kept in front of the point: -0.5 gives -.5.
        QTest::addColumn<double>("mm");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << ".0";
        QTest::newRow("half") << 0.5 << ".5";
        QTest::newRow("minus half") << -0.5 << "-.5";
        QTest::newRow("two places") << 12.34 << "12.3";
        QTest::newRow("whole") << 180.0 << "180.0";
        QTest::newRow("off the page") << -2.5 << "-2.5";
        // 12.35 has no exact double and is stored slightly below that value, so printing the
        // binary number to one place would give 12.3. Expecting 12.4 pins rounding by the decimal
        // value.
        QTest::newRow("rounds up") << 12.35 << "12.4";
        // -0.04 rounds to zero and must lose its sign too, otherwise the file would hold -.0.
        QTest::newRow("tiny negative") << -0.04 << ".0";
    }
    void positionsWrittenAsHashDotZero()
    {
        QFETCH(double, mm);
        QFETCH(QString, text);
        QCOMPARE(formatPosition(mm), text);
    }

    void fontSizesInShortestForm_data()
    {
        // Unlike positions, font sizes get no forced decimal place, so 9 stays 9, and no digits
        // are cut, so 12.25 keeps both.
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("text");
        QTest::newRow("9") << 9.0 << "9";
        QTest::newRow("10.5") << 10.5 << "10.5";
        QTest::newRow("12.25") << 12.25 << "12.25";
    }
    void fontSizesInShortestForm()
    {
        QFETCH(double, points);
        QFETCH(QString, text);
        QCOMPARE(formatFontSize(points), text);
    }

    void parserReadsTenValuesARecord_data()
    {
        // The parser reads one stream of values in which a comma and a line end both separate, and
        // every ten values make a record. The position of the line breaks therefore does not
        // decide where a record starts.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("name2"); // name of the second record
        QTest::addColumn<double>("x1");     // X of the first record
        QTest::addColumn<QString>("tag1");  // tag of the first record
        QTest::addColumn<int>("flag1");
        // The first line has only four values, so the six on the next line complete record a, and
        // b starts after them.
        QTest::newRow("short line takes from the next")
            << S("a,1,-1,2\r\n3,0,0,宋体,9,T\r\nb,1,-1,1,1,0,0,宋体,9,T\r\n") << 2 << "b" << 2.0 << "T" << -1;
        // The first line has twelve values: ten for record a, then b and 1, which become the first
        // two values of the second record.
        QTest::newRow("long line leaves the rest")
            << S("a,1,-1,2,3,0,0,宋体,9,T,b,1\r\n-1,1,1,0,0,宋体,9,N\r\n") << 2 << "b" << 2.0 << "T" << -1;
        QTest::newRow("quoted comma") << S("\"请, 准时\",4,-1,1,2,0,0,宋体,9,\"a,b\"\r\n") << 1 << QString() << 1.0 << "a,b" << -1;
        // Type, flag, X and Y are x, y, abc and nothing here. The record is kept, and its flag and
        // X are checked as 0, so a bad number neither raises an error nor shifts the values after
        // it.
        QTest::newRow("non-numbers read as 0") << S("a,x,y,abc,,0,0,宋体,9,T\r\n") << 1 << QString() << 0.0 << "T" << 0;
        QTest::newRow("flag 0") << S("a,1,0,.5,1,0,0,宋体,9,T\r\n") << 1 << QString() << 0.5 << "T" << 0;
        QTest::newRow("blanks skipped, -.5 read") << S("a, 1, -1, -.5,1,0,0,宋体,9,T\r\n") << 1 << QString() << -0.5 << "T" << -1;
        // Blanks around an unquoted value are dropped, but those inside quotes belong to the
        // value, so the second name stays "b " with its blank.
        QTest::newRow("blanks after a value dropped, quoted ones kept")
            << S("a ,1 ,-1,1,1,0,0,宋体 ,9,T \r\n\"b \",1,-1,1,1,0,0,宋体,9,T\r\n") << 2 << "b " << 1.0 << "T" << -1;
        // Three values are left over at the end, too few for a record, so the whole of b is
        // dropped and not filled up with defaults.
        QTest::newRow("record cut short is dropped") << S("a,1,-1,1,1,0,0,宋体,9,T\r\nb,1,-1\r\n") << 1 << QString() << 1.0 << "T" << -1;
        QTest::newRow("empty file") << QString() << 0 << QString() << 0.0 << QString() << 0;
    }
    void parserReadsTenValuesARecord()
    {
        QFETCH(QString, text);
        QFETCH(int, records);
        QFETCH(QString, name2);
        QFETCH(double, x1);
        QFETCH(QString, tag1);
        QFETCH(int, flag1);
        const QList<NoticeLayoutRecord> r = parseRecords(text);
        QCOMPARE(r.size(), records);
        // Without records there is no r[0] to look at, so the row for the empty file ends here and
        // its other columns are not compared.
        if (!records) return;
        QCOMPARE(r[0].x, x1);
        QCOMPARE(r[0].tag, tag1);
        QCOMPARE(int(r[0].flag), flag1);
        // Rows expecting a single record carry an empty name2, which is not compared.
        if (records > 1) QCOMPARE(r[1].name, name2);
    }

    void lineRecordHasTenValues()
    {
        // The three empty values at the end must be counted, or this record would have only seven
        // values and be dropped as cut short.
        const QList<NoticeLayoutRecord> r = parseRecords(S("线0,3,-1,10.0,40.0,200.0,40.0,,,\r\n"));
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0].type, 3);
        // For a line the sixth and seventh values are its second end, 200 and 40, where the text
        // records in these tests have 0,0.
        QCOMPARE(r[0].x2, 200.0);
        QVERIFY(r[0].fontName.isEmpty());
        QVERIFY(r[0].tag.isEmpty());
    }

    void workedExampleByteForByteInGbk()
    {
        NoticeLayoutModel m(fixedMeasure);
        // place returns the new element's number. The assignment below replaces the whole element
        // through the pointer from find, so it has to put n back or the element would no longer
        // carry the number it was given.
        int n = m.place(NoticeKind::Header, S("合同编号"), S("T"));
        *m.find(NoticeKind::Header, n) = NoticeElement{n, S("合同编号"), S("T"), S("宋体"), 9, 12.5, 30};
        n = m.drawLine();
        *m.findLine(n) = NoticeLine{n, 10, 40, 200, 40, QString()};
        n = m.place(NoticeKind::Total, S("合计金额"), S("C"));
        // 20 mm wide at left 160: written with the right edge, 180.
        *m.find(NoticeKind::Total, n) = NoticeElement{n, S("合计金额"), S("C"), S("宋体"), 9, 160, 50};
        QTemporaryDir dir;
        QVERIFY(writeElements(dir.path(), S("租金通知"), m.records()));
        QFile f(dir.filePath(S("租金通知Print.INI")));
        // Opened without the Text flag, so CR LF is not translated on any platform and the
        // comparison really covers the bytes.
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), encodeAnsiText(S(kWorkedExample)));

        // And back: the total's text ends at 180 mm, the line is 线1 on the page.
        NoticeLayoutModel back(fixedMeasure);
        back.load(readElements(dir.path(), S("租金通知")), S("2026-01-01"));
        QCOMPARE(back.elements(NoticeKind::Header).size(), 1);
        QCOMPARE(back.elements(NoticeKind::Header)[0].left, 12.5);
        QCOMPARE(back.lines().size(), 1);
        QCOMPARE(back.lines()[0].number, 1);
        // The file holds the right edge, 180, so loading takes off the measured width: 180 - 4 * 5
        // = 160. The result depends on the measuring function handed to the model.
        QCOMPARE(back.elements(NoticeKind::Total)[0].left, 160.0);
        // Writing the loaded model gives the same text again, so repeated opening and saving does
        // not make the total drift by its width.
        QCOMPARE(writeRecords(back.records()), S(kWorkedExample));
    }

    void freeTextsAndLinesRenumberedAtSave()
    {
        // The names have gaps, 2 and 5 for the texts and 3 for the line, and the line stands last.
        // Both the numbers and the order change on writing.
        const QString file = S("文字2,4,-1,20.0,15.0,0,0,宋体,12,请准时缴费\r\n"
                               "文字5,4,-1,20.0,25.0,0,0,宋体,12,谢谢\r\n"
                               "线3,3,-1,1.0,2.0,3.0,2.0,,,\r\n");
        NoticeLayoutModel m(fixedMeasure);
        m.load(parseRecords(file), QString());
        // A free text has no text field of its own in the record: what it says is the tenth value,
        // the tag.
        QCOMPARE(m.elements(NoticeKind::FreeText)[0].text, S("请准时缴费"));
        const QString out = writeRecords(m.records());
        // Numbers in the file count from 0 for each kind, in list order, so 文字2 and 文字5 become 文字0
        // and 文字1. Lines are written before free texts.
        QCOMPARE(out, S("线0,3,-1,1.0,2.0,3.0,2.0,,,\r\n"
                        "文字0,4,-1,20.0,15.0,0,0,宋体,12,请准时缴费\r\n"
                        "文字1,4,-1,20.0,25.0,0,0,宋体,12,谢谢\r\n"));
    }

    void recordsNotShownAreWrittenBack()
    {
        // Three records here do not become elements on the page: one has flag 0, and two have
        // types the model does not show. They must survive a load and save, or editing a layout
        // would lose them.
        const QString file = S("合同编号,1,0,1.0,1.0,0,0,宋体,9,T\r\n"
                               "logo,99,-1,5,5,40,20,,,c:\\logo.bmp\r\n"
                               "客户名称,1,-1,2.0,2.0,0,0,宋体,9,T\r\n"
                               "旧字段,42,-1,1,1,0,0,宋体,9,T\r\n");
        NoticeLayoutModel m(fixedMeasure);
        m.load(parseRecords(file), QString());
        QCOMPARE(m.elements(NoticeKind::Header).size(), 1);
        // The shown element comes first and the others follow in their old order. The logo's
        // position stays 5,5 and is not rewritten as 5.0, so records of these types go back as
        // they were read.
        QCOMPARE(writeRecords(m.records()), S("客户名称,1,-1,2.0,2.0,0,0,宋体,9,T\r\n"
                                              "合同编号,1,0,1.0,1.0,0,0,宋体,9,T\r\n"
                                              "logo,99,-1,5,5,40,20,,,c:\\logo.bmp\r\n"
                                              "旧字段,42,-1,1,1,0,0,宋体,9,T\r\n"));
        // Three of the four records have flag -1, types 99 and 42 among them, and that is the
        // count expected. Not being shown in the designer does not keep a record from being
        // printed.
        QCOMPARE(printedRecords(m.records()).size(), 3);
    }

    void valueWithCommaIsQuotedAndReadBack()
    {
        // A freshly placed element starts at 0,0 in 宋体 9, which is where the .0,.0 and the font in
        // the expected record come from. The name passed in, 文字1, is written as 文字0.
        NoticeLayoutModel m(fixedMeasure);
        const int n = m.place(NoticeKind::FreeText, S("请于10日前缴费, 谢谢"), S("文字1"));
        Q_UNUSED(n);
        const QString out = writeRecords(m.records());
        QCOMPARE(out, S("文字0,4,-1,.0,.0,0,0,宋体,9,\"请于10日前缴费, 谢谢\"\r\n"));
        // The text is doubled to show that the quoted value ends where it should. If the comma
        // inside it split the value, the second record would begin one value too early and its tag
        // would be wrong.
        const QList<NoticeLayoutRecord> back = parseRecords(out + out);
        QCOMPARE(back.size(), 2);
        QCOMPARE(back[1].tag, S("请于10日前缴费, 谢谢"));
    }

    void quotesAndLineBreaksRefused_data()
    {
        // A comma is accepted because writing puts the value in quotes. A quote or a line break
        // inside the value is refused instead.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::newRow("plain") << S("请准时缴费") << false;
        QTest::newRow("comma") << S("a,b") << false;
        QTest::newRow("quote") << S("a\"b") << true;
        QTest::newRow("line break") << S("a\r\nb") << true;
    }
    void quotesAndLineBreaksRefused()
    {
        QFETCH(QString, text);
        QFETCH(bool, refused);
        // An empty result means the value is accepted; any other result is the reason for refusing
        // it.
        QCOMPARE(!valueRefusal(text).isEmpty(), refused);
        NoticeLayoutModel m(fixedMeasure);
        m.place(NoticeKind::FreeText, text, S("文字1"));
        // The model check must agree with the check of the single value for every row. It also
        // takes a reference for the element concerned, whose content is not compared here.
        NoticeElementRef where;
        QCOMPARE(!m.writeRefusal(&where).isEmpty(), refused);
    }

    void typeNamesUsableAsFileNames_data()
    {
        // The type name becomes part of file names such as 租金通知Print.INI, so characters that
        // Windows forbids in file names are refused, as are a tab and names that are empty or only
        // blanks.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("plain") << S("商铺租金通知单") << false;
        QTest::newRow("blank inside") << S("租金 A") << false;
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("blanks") << S("  ") << true;
        // The last entry consists of allowed characters only, but as a path it means the parent
        // directory.
        for (const char* bad : {"a/b", "a\\b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b", "a\tb", ".."})
            QTest::newRow(bad) << S(bad) << true;
    }
    void typeNamesUsableAsFileNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        QCOMPARE(!typeNameRefusal(name).isEmpty(), refused);
    }

    void paperSizeRefusesNonNumbersAndZero_data()
    {
        // Width and height are passed as text, the form in which Paper holds them too. Decimals
        // are accepted; zero and negative numbers are refused although they parse.
        QTest::addColumn<QString>("w");
        QTest::addColumn<QString>("h");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a4") << "210"
                            << "297" << false;
        QTest::newRow("decimals") << "210.5"
                                  << "99.5" << false;
        QTest::newRow("text") << "abc"
                              << "297" << true;
        QTest::newRow("zero") << "210"
                              << "0" << true;
        QTest::newRow("negative") << "-1"
                                  << "297" << true;
        QTest::newRow("empty") << ""
                               << "297" << true;
    }
    void paperSizeRefusesNonNumbersAndZero()
    {
        QFETCH(QString, w);
        QFETCH(QString, h);
        QFETCH(bool, refused);
        QCOMPARE(!paperSizeRefusal(w, h).isEmpty(), refused);
    }

    void filesFoundIgnoringLetterCase()
    {
        // The files are created with a lower-case .ini, while writeElements uses Print.INI. On a
        // file system that distinguishes case, opening the expected name directly would not find
        // them.
        QTemporaryDir dir;
        QFile f(dir.filePath(S("租金Print.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(encodeAnsiText(S("打印日期,6,-1,1,2,0,0,宋体,9,T\r\n")));
        // Closing flushes the buffered bytes; without it the read below could find an empty file.
        f.close();
        QFile p(dir.filePath(S("租金.ini")));
        QVERIFY(p.open(QIODevice::WriteOnly));
        p.write("210,297\r\n");
        p.close();
        QCOMPARE(readElements(dir.path(), S("租金")).size(), 1);
        const std::optional<Paper> paper = readPaper(dir.path(), S("租金"));
        // The optional must hold a value before it is dereferenced, and QVERIFY leaves the test if
        // it does not.
        QVERIFY(paper);
        QCOMPARE(paper->width, S("210"));
        QCOMPARE(paper->height, S("297"));
        // A type without a paper file gives an empty optional, not a default size.
        QVERIFY(!readPaper(dir.path(), S("没有")));
        // A rewrite replaces the file of that name, not a second one beside it.
        QVERIFY(writeElements(dir.path(), S("租金"), {}));
        // The two files are the ones created above. A third would mean that the rewrite had added
        // Print.INI beside Print.ini.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }

    void smallestFreeNumber_data()
    {
        // Numbers start at 1 and the first gap is taken, whatever the order of the list: {3,1}
        // gives 2 just as {1,3} does.
        QTest::addColumn<QList<int>>("taken");
        QTest::addColumn<int>("next");
        QTest::newRow("{}") << QList<int>{} << 1;
        QTest::newRow("{1,3}") << QList<int>{1, 3} << 2;
        QTest::newRow("{1,2,3}") << QList<int>{1, 2, 3} << 4;
        QTest::newRow("{3,1}") << QList<int>{3, 1} << 2;
    }
    void smallestFreeNumber()
    {
        QFETCH(QList<int>, taken);
        QFETCH(int, next);
        // The leading :: is needed because inside this class the plain name means the test slot,
        // which hides the global function.
        QCOMPARE(::smallestFreeNumber(taken), next);
    }

    void numbersCountedPerKindAndReused()
    {
        // Each kind counts by itself, so the first total and the first print date both get 1
        // although free text 1 exists. After number 2 is removed, the next free text fills that
        // gap and does not get 4.
        NoticeLayoutModel m(fixedMeasure);
        QCOMPARE(m.place(NoticeKind::FreeText, S("a"), QString()), 1);
        QCOMPARE(m.place(NoticeKind::Total, S("合计金额"), S("C")), 1);
        QCOMPARE(m.place(NoticeKind::PrintDate, S("2026-01-01"), S("T")), 1);
        QCOMPARE(m.place(NoticeKind::FreeText, S("b"), QString()), 2);
        QCOMPARE(m.place(NoticeKind::FreeText, S("c"), QString()), 3);
        m.remove({NoticeKind::FreeText, 2});
        QCOMPARE(m.place(NoticeKind::FreeText, S("d"), QString()), 2);
        // The list keeps its order: the reused number comes last.
        QCOMPARE(m.elements(NoticeKind::FreeText).last().text, S("d"));
    }

    void removedElementsLeaveTheSelection()
    {
        NoticeLayoutModel m(fixedMeasure);
        m.place(NoticeKind::Header, S("合同编号"), QString());
        m.place(NoticeKind::Header, S("客户名称"), QString());
        m.addToSelection({NoticeKind::Header, 1});
        m.addToSelection({NoticeKind::Header, 2});
        // Adding a member a second time must not list it twice, or a drag could move it twice.
        m.addToSelection({NoticeKind::Header, 2});
        QCOMPARE(m.selected().size(), 2);
        m.setCurrent({NoticeKind::Header, 2});
        m.setFocusShown(true);
        // Element 2 is selected, current and shown with focus at once, so removing it has to clear
        // all three. A reference left behind would point at an element that find no longer has.
        m.remove({NoticeKind::Header, 2});
        QCOMPARE(m.selected().size(), 1);
        QVERIFY(!m.hasCurrent());
        QVERIFY(!m.focusShown());
        // A drag of the remaining member touches nothing that is gone.
        m.dragBy({NoticeKind::Header, 1}, 1, 1);
        // A bar code can be placed but does not join the multi-selection, so the count stays at 1.
        m.place(NoticeKind::BarCode, QString(), S("T"));
        m.addToSelection({NoticeKind::BarCode, 1});
        QCOMPARE(m.selected().size(), 1);
        // Opening a type empties the multi-selection.
        m.load({}, QString());
        QVERIFY(m.selected().isEmpty());
    }

    void removedLineHidesItsHandles()
    {
        // Drawing a line also selects it and shows its handles. Removing another line leaves them
        // alone, while removing the selected one hides them and sets the selection to -1.
        NoticeLayoutModel m(fixedMeasure);
        QCOMPARE(m.drawLine(), 1);
        QCOMPARE(m.drawLine(), 2);
        QCOMPARE(m.selectedLine(), 2);
        QVERIFY(m.lineHandlesShown());
        m.removeLine(1);
        QVERIFY(m.lineHandlesShown());
        m.removeLine(2);
        QVERIFY(!m.lineHandlesShown());
        QCOMPARE(m.selectedLine(), -1);
        // Both lines are gone, so counting starts at 1 again.
        QCOMPARE(m.drawLine(), 1);
    }

    void dragCarriesTheMultiSelection()
    {
        NoticeLayoutModel m(fixedMeasure);
        for (int i = 0; i < 4; ++i) m.place(NoticeKind::Header, S("x"), QString());
        for (int i = 1; i <= 3; ++i) m.addToSelection({NoticeKind::Header, i});
        // Element 4 is not in the selection, yet dragging it takes the three selected ones along.
        // The negative top shows that positions off the page are not clamped.
        m.dragBy({NoticeKind::Header, 4}, 1.5, -0.25);
        for (int i = 1; i <= 4; ++i) {
            QCOMPARE(m.find(NoticeKind::Header, i)->left, 1.5);
            QCOMPARE(m.find(NoticeKind::Header, i)->top, -0.25);
        }
        // Element 2 is both the one dragged and a member of the selection, and must move once: 1.5
        // + 1 = 2.5, not 3.5. Element 4 stays, as it is neither.
        m.dragBy({NoticeKind::Header, 2}, 1, 0);
        for (int i = 1; i <= 3; ++i) QCOMPARE(m.find(NoticeKind::Header, i)->left, 2.5);
        QCOMPARE(m.find(NoticeKind::Header, 4)->left, 1.5);
    }

    void lineHitTest_data()
    {
        // The rectangle only carries the two end points through the table. A horizontal or
        // vertical line makes it empty, which does not matter because just its edges are read.
        QTest::addColumn<QRectF>("line"); // x1, y1 as topLeft; x2, y2 as bottomRight
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<bool>("hit");
        const QRectF horizontal(QPointF(10, 40), QPointF(200, 40));
        QTest::newRow("0.9 mm above") << horizontal << QPointF(50, 39.1) << true;
        QTest::newRow("1.1 mm away") << horizontal << QPointF(50, 41.1) << false;
        QTest::newRow("at the end") << horizontal << QPointF(200, 40) << true;
        // The press lies on the line's direction but past its end, so the distance to the endless
        // line, which is 0 here, is not enough for a hit.
        QTest::newRow("the extension") << horizontal << QPointF(201, 40) << false;
        const QRectF vertical(QPointF(30, 10), QPointF(30, 90));
        QTest::newRow("vertical 0.9") << vertical << QPointF(30.9, 50) << true;
        QTest::newRow("vertical beyond") << vertical << QPointF(30, 91) << false;
        const QRectF slanted(QPointF(0, 0), QPointF(100, 100));
        // The distance is measured at right angles to the line. On a 45 degree slope 1.4 mm
        // straight down is 1.4 / 1.414 = 0.99 mm away and hits, while 1.42 mm is 1.004 mm away and
        // misses.
        QTest::newRow("slanted 1.4") << slanted << QPointF(50, 51.4) << true;
        QTest::newRow("slanted 1.42") << slanted << QPointF(50, 51.42) << false;
    }
    void lineHitTest()
    {
        QFETCH(QRectF, line);
        QFETCH(QPointF, press);
        QFETCH(bool, hit);
        QCOMPARE(noticeLineHit(line.left(), line.top(), line.right(), line.bottom(), press.x(), press.y()), hit);
    }

    void firstListedLineWins()
    {
        // The two lines cross at 50,50, where both are hit. The one earlier in the list is
        // returned, and the other can be reached there only after the first is gone. A press near
        // no line gives -1.
        NoticeLayoutModel m(fixedMeasure);
        const int a = m.drawLine();
        *m.findLine(a) = NoticeLine{a, 0, 50, 100, 50, QString()};
        const int b = m.drawLine();
        *m.findLine(b) = NoticeLine{b, 50, 0, 50, 100, QString()};
        QCOMPARE(m.lineAt(50, 50), a);
        m.removeLine(a);
        QCOMPARE(m.lineAt(50, 50), b);
        QCOMPARE(m.lineAt(10, 10), -1);
    }

    void lineHandlesMoveEndsOrTheWholeLine()
    {
        NoticeLayoutModel m(fixedMeasure);
        const int n = m.drawLine();
        *m.findLine(n) = NoticeLine{n, 10, 10, 30, 20, QString()};
        // The middle of the line is 20,15. Taking it to 25,25 moves both ends by 5 and 10, giving
        // 15,20 and 35,30.
        m.dragLineHandle(n, 1, 25, 25); // the middle: length and direction kept
        QCOMPARE(m.findLine(n)->x1, 15.0);
        QCOMPARE(m.findLine(n)->y1, 20.0);
        QCOMPARE(m.findLine(n)->x2, 35.0);
        QCOMPARE(m.findLine(n)->y2, 30.0);
        // The second end may be dropped on the first, which leaves a line of length zero. The
        // first end must not move.
        m.dragLineHandle(n, 2, 15, 20); // onto the other end
        QCOMPARE(m.findLine(n)->x2, 15.0);
        QCOMPARE(m.findLine(n)->x1, 15.0);
    }

    void pageFit_data()
    {
        // With at least 7 to spare the page is centred: (250 - 210) / 2 = 20. Below that the
        // offset is 0 and scrolling is on, with a maximum that fits page + 7 - area in these rows:
        // 210 + 7 - 200 = 17.
        QTest::addColumn<double>("area");
        QTest::addColumn<double>("page");
        QTest::addColumn<double>("offset");
        QTest::addColumn<bool>("scroll");
        QTest::addColumn<int>("maximum");
        QTest::newRow("210 in 250") << 250.0 << 210.0 << 20.0 << false << 0;
        QTest::newRow("210 in 200") << 200.0 << 210.0 << 0.0 << true << 17;
        QTest::newRow("7 to spare") << 217.0 << 210.0 << 3.5 << false << 0;
        // The maximum comes to 210 + 7 - 216.9 = 0.1, which rounds to 0, so scrolling can be on
        // with nothing to scroll.
        QTest::newRow("6.9 to spare") << 216.9 << 210.0 << 0.0 << true << 0;
        // 210 + 7 - 202.5 = 14.5 lies halfway and goes to the even 14; rounding halves up would
        // give 15.
        QTest::newRow("half to even") << 202.5 << 210.0 << 0.0 << true << 14;
    }
    void pageFit()
    {
        QFETCH(double, area);
        QFETCH(double, page);
        QFETCH(double, offset);
        QFETCH(bool, scroll);
        QFETCH(int, maximum);
        const NoticePageFit f = fitNoticePage(area, page);
        QCOMPARE(f.offset, offset);
        QCOMPARE(f.scroll, scroll);
        QCOMPARE(f.maximum, maximum);
    }

    void gridOfAHundredMillimetrePage()
    {
        // Rows run from 5 to 95 in steps of 5, which makes 19, and ticks from 10 to 90 in steps of
        // 10, which makes 9. Neither falls on the page edges 0 and 100.
        const NoticeGrid g = noticeGrid(100, 100);
        QCOMPARE(g.rows.size(), 19);
        QCOMPARE(g.ticks.size(), 9);
        QCOMPARE(g.rows.first(), 5.0);
        QCOMPARE(g.rows.last(), 95.0);
        QCOMPARE(g.ticks.first(), 10.0);
        QCOMPARE(g.ticks.last(), 90.0);
    }

    void focusHandlesLieOutsideTheBox()
    {
        // The box spans 10 to 40 and 20 to 24, and the handles are 1 by 1. The first corner handle
        // starts one handle size before the box, at 9,19, and the last one exactly at its far
        // corner, 40,24.
        const QList<QRectF> h = noticeFocusHandles(QRectF(10, 20, 30, 4), 1, 1);
        QCOMPARE(h.size(), 8);
        QCOMPARE(h[0].topLeft(), QPointF(9, 19));
        QCOMPARE(h[3].topLeft(), QPointF(40, 24));
        // The handles on the sides are centred by half their own size: 10 + 30 / 2 - 0.5 = 24.5
        // across, and 20 + 4 / 2 - 0.5 = 21.5 down.
        QCOMPARE(h[4].topLeft(), QPointF(24.5, 19));
        QCOMPARE(h[5].topLeft(), QPointF(40, 21.5));
    }

    void alignments_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<QList<double>>("expected"); // left, top of elements 1 and 2
        QTest::newRow("left") << int(NoticeLayoutModel::Align::Left) << QList<double>{50, 10, 50, 30};
        // The reference ends at 50 + 45 = 95, so the left edges become 95 - 20 = 75 and 95 - 10 =
        // 85. Tops stay unchanged.
        QTest::newRow("right") << int(NoticeLayoutModel::Align::Right) << QList<double>{75, 10, 85, 30};
        QTest::newRow("top") << int(NoticeLayoutModel::Align::Top) << QList<double>{10, 60, 40, 60};
        // All texts are 4 mm high here, so aligning the bottoms gives the same tops as aligning
        // the tops.
        QTest::newRow("bottom") << int(NoticeLayoutModel::Align::Bottom) << QList<double>{10, 60, 40, 60};
    }
    void alignments()
    {
        QFETCH(int, how);
        QFETCH(QList<double>, expected);
        NoticeLayoutModel m(fixedMeasure);
        // Places an element, moves it through the pointer from find and adds it to the selection.
        // Numbers follow the order of the calls, so the third call gives element 3.
        auto put = [&](const char* text, double l, double t) {
            const int n = m.place(NoticeKind::Header, S(text), QString());
            m.find(NoticeKind::Header, n)->left = l;
            m.find(NoticeKind::Header, n)->top = t;
            m.addToSelection({NoticeKind::Header, n});
        };
        put("wide", 10, 10);      // 20 mm wide
        put("xx", 40, 30);        // 10 mm wide
        put("reference", 50, 60); // 45 mm wide; the current element
        // The current element is the reference. It is in the selection as well and must stay where
        // it is, which the last two checks confirm.
        m.setCurrent({NoticeKind::Header, 3});
        m.align(NoticeLayoutModel::Align(how));
        const QList<double> got{m.find(NoticeKind::Header, 1)->left, m.find(NoticeKind::Header, 1)->top,
                                m.find(NoticeKind::Header, 2)->left, m.find(NoticeKind::Header, 2)->top};
        QCOMPARE(got, expected);
        QCOMPARE(m.find(NoticeKind::Header, 3)->left, 50.0);
        QCOMPARE(m.find(NoticeKind::Header, 3)->top, 60.0);
    }

    void feeItemLink_data()
    {
        // The linked entry follows the field name after an underscore and is also the tag. Linking
        // again replaces that part, so entries do not pile up, and an empty entry takes the text
        // back to the bare field name.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("tag");
        QTest::newRow("link") << S("本月应收") << S("01 租金") << S("本月应收_01 租金") << S("01 租金");
        QTest::newRow("relink") << S("本月应收_01 租金") << S("02 物业管理费") << S("本月应收_02 物业管理费") << S("02 物业管理费");
        QTest::newRow("unlink") << S("本月应收_01 租金") << QString() << S("本月应收") << QString();
        QTest::newRow("by display name") << S("日期范围") << S("租金") << S("日期范围_租金") << S("租金");
    }
    void feeItemLink()
    {
        QFETCH(QString, text);
        QFETCH(QString, entry);
        QFETCH(QString, newText);
        QFETCH(QString, tag);
        const NoticeLink l = linkNoticeFeeItem(text, entry);
        QCOMPARE(l.text, newText);
        QCOMPARE(l.tag, tag);
    }

    void fieldListsAndFormats()
    {
        // These counts pin the lists, so adding or removing a field means changing the number
        // here.
        QCOMPARE(noticeFeeItemFields(false).size(), 20);
        QCOMPARE(noticeFeeItemFields(true).size(), 4);
        QCOMPARE(noticeDetailFields().size(), 23);
        QCOMPARE(noticeHeaderFields().size(), 12);
        QCOMPARE(noticeFormatEntries().size(), 9);
        // An entry is a code, a tab and a label, and only the part before the tab is returned.
        QCOMPARE(noticeFormatCode(S("C\t货币")), S("C"));
    }
};

// The class is declared in a source file, so its moc output has to be included after it; without
// the include below the meta-object code would be missing at link time.
QTEST_MAIN(TestLayoutFile)
#include "tst_layoutfile.moc"
