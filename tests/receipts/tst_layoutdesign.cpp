/*
 * Checks the layout design functions as plain values, with no window and no database. Most slots
 * are fed by a _data() function of the same name: each row it adds runs the slot once, and QFETCH
 * reads the row's columns by name, so a column's name and type must agree in both. The tests of
 * committed cells start from oneOfEach(), whose three lists hold one new element each, while the
 * other tests build their own input. Elements and ends are counted from 0, and grid columns that
 * take input from 1.
 */
#include <QtTest/QtTest>

#include "receipts/layoutdesign.h"

namespace design = receipts::design;
using namespace design;

namespace {
// Decodes the literal as UTF-8, which the Chinese messages need to compare equal to the ones
// returned.
QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// Puts one new element of each kind at index 0, so a data row can name any kind and still address
// element 0.
ReceiptLayout oneOfEach()
{
    ReceiptLayout l;
    l.lines << newLine();
    l.texts << newText();
    l.fields << newField();
    return l;
}
} // namespace

// Lets Kind travel in a QVariant, which addColumn and QFETCH need. The macro specialises a Qt
// template and has to stand outside any other namespace, before its first use.
Q_DECLARE_METATYPE(design::Kind)

class TestLayoutDesign : public QObject {
    Q_OBJECT

private slots:
    // What a number cell takes: digits, "-" anywhere, and "." while the cell's whole
    // text holds none (a selection makes no difference).
    void numberCellKeys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message"); // empty: the key passes
        const QString dot = S("小数点已经存在"), other = S("只能输入数字和小数点");
        QTest::newRow("digit") << "12" << "3" << QString();
        QTest::newRow("first point") << "12" << "." << QString();
        QTest::newRow("second point") << "1.2" << "." << dot;
        QTest::newRow("leading minus") << "" << "-" << QString();
        QTest::newRow("minus after digits") << "12" << "-" << QString();
        QTest::newRow("second minus") << "-12" << "-" << QString();
        QTest::newRow("letter") << "12" << "a" << other;
        QTest::newRow("comma") << "12" << "," << other;
        // Control characters pass whatever the cell holds, so editing and the clipboard keep
        // working: here backspace, then 3 and 22, the codes of Ctrl+C and Ctrl+V.
        QTest::newRow("backspace") << "-" << "\b" << QString();
        QTest::newRow("copy passes") << "1.2" << QString(QChar(3)) << QString();
        QTest::newRow("paste passes") << "1.2" << QString(QChar(22)) << QString();
    }
    void numberCellKeys()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, message);
        // Takes the first character only, so a row must never give an empty key.
        const KeyVerdict v = numberCellKey(key.at(0).unicode(), text);
        QCOMPARE(v.accepted(), message.isEmpty());
        QCOMPARE(v.message, message);
    }

    void numberTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Seven significant digits are kept, not a fixed number of decimals: 5.8208333333 has one
        // whole digit and gets six decimals, 10.054166 has two and gets five, rounded up to
        // 10.05417.
        QTest::newRow("seven digits") << 5.8208333333 << "5.820833";
        QTest::newRow("two whole digits") << 10.054166 << "10.05417";
        QTest::newRow("dragged") << 23.456789 << "23.45679";
        QTest::newRow("no trailing zeros") << 12.5 << "12.5";
        QTest::newRow("whole") << 30.0 << "30";
        QTest::newRow("negative") << -0.25 << "-0.25";
        // A value this small must show neither an exponent nor a minus sign.
        QTest::newRow("tiny is zero") << -1e-13 << "0";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void numberTexts()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(numberText(value), text);
    }

    void boxNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("number") << "290" << 290.0;
        // Leading blanks are skipped and reading stops at the first character that is not part of
        // the number, so " 12.5mm" gives 12.5. Text that begins with no number gives 0 and not an
        // error.
        QTest::newRow("leading number") << " 12.5mm" << 12.5;
        QTest::newRow("point first") << ".5" << 0.5;
        QTest::newRow("negative") << "-3" << -3.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("lone minus") << "-" << 0.0;
        QTest::newRow("text") << "abc" << 0.0;
    }
    void boxNumbers()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(boxNumber(text), value);
    }

    void lineWidthsRoundHalvesToEven_data()
    {
        QTest::addColumn<double>("typed");
        QTest::addColumn<int>("width");
        // A half goes to the even neighbour: 2.5 lies between 2 and 3 and becomes 2, 3.5 becomes
        // 4. For the same reason 0.5 becomes 0, so this function alone does not keep a width at 1
        // or more.
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("2.6") << 2.6 << 3;
        QTest::newRow("1") << 1.0 << 1;
        QTest::newRow("0.5") << 0.5 << 0;
    }
    void lineWidthsRoundHalvesToEven()
    {
        QFETCH(double, typed);
        QFETCH(int, width);
        QCOMPARE(lineWidthOf(typed), width);
    }

    // A committed cell goes into its element; what is no value leaves the element as it was.
    void committedCells_data()
    {
        QTest::addColumn<design::Kind>("kind");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("cells"); // the row's cells afterwards
        // The cells of a new element, from column 1 on. Index i of the list therefore stands for
        // column i + 1, and a change to the defaults of new elements has to be repeated here.
        const QStringList line{"10.58333", "5.820833", "65.0875", "5.820833", "1"};
        const QStringList text{S("请输入文本"), "5.820833", "4.233333", S("宋体"), "9", S("否")};
        const QStringList field{S("请选择票据内容"), "5.820833", "4.233333", "10.05417", "1", S("宋体"), "9", S("否")};
        // Takes the list by value, so the defaults shared by the other rows stay unchanged. Its
        // index is one less than the column in the same row.
        auto with = [](QStringList l, int i, const QString& v) {
            l[i] = v;
            return l;
        };
        QTest::newRow("line X1") << Kind::Line << 1 << "-12.5" << QString() << with(line, 0, "-12.5");
        QTest::newRow("line width rounds") << Kind::Line << 5 << "3.5" << QString() << with(line, 4, "4");
        // Refused because 0.4 is below 1; the cells expected are the untouched defaults.
        QTest::newRow("line width below 1") << Kind::Line << 5 << "0.4" << S("线宽必须在1到99之间") << line;
        QTest::newRow("lone minus") << Kind::Line << 2 << "-" << S("Y1必须是数字") << line;
        QTest::newRow("empty") << Kind::Line << 3 << "" << S("X2必须是数字") << line;
        // The second character is the letter O. A cell must be a number as a whole, whereas
        // boxNumber() would be content with the leading 1.
        QTest::newRow("pasted text") << Kind::Line << 4 << "1O" << S("Y2必须是数字") << line;
        QTest::newRow("too far") << Kind::Line << 1 << "20000" << S("X1必须在-10000到10000之间") << line;
        QTest::newRow("text content") << Kind::Text << 1 << S("收款单位（盖章）") << QString() << with(text, 0, S("收款单位（盖章）"));
        QTest::newRow("text top") << Kind::Text << 3 << "30" << QString() << with(text, 2, "30");
        QTest::newRow("field width") << Kind::Field << 4 << "42.5" << QString() << with(field, 3, "42.5");
        QTest::newRow("field line count") << Kind::Field << 5 << "3" << QString() << with(field, 4, "3");
        // Unlike a line's width, which turns 3.5 into 4, the line count is not rounded: a fraction
        // is refused.
        QTest::newRow("field line count not whole") << Kind::Field << 5 << "1.5" << S("行必须是1到99的整数") << field;
        QTest::newRow("field width negative") << Kind::Field << 4 << "-1" << S("W不能小于0") << field;
    }
    void committedCells()
    {
        QFETCH(design::Kind, kind);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QStringList, cells);
        // Built anew for each data row, so one commit cannot show up in the next.
        ReceiptLayout l = oneOfEach();
        // The commit has to come first, since rowCells() then reads the changed layout. An empty
        // message means the value was taken.
        QCOMPARE(commitCell(l, kind, 0, column, typed), message);
        QCOMPARE(rowCells(l, kind, 0), cells);
    }

    // Enter walks the row's cells; from the last number cell of a text or field it
    // lands on the font, where the "…" button stands instead of the editor.
    void enterWalksTheRow_data()
    {
        QTest::addColumn<design::Kind>("kind");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("next");
        // The use is held as an int, so CellUse needs no metatype declaration of its own.
        QTest::addColumn<int>("nextUse");
        QTest::newRow("line X1 to Y1") << Kind::Line << 1 << 2 << int(CellUse::Number);
        QTest::newRow("line width stays") << Kind::Line << 5 << 5 << int(CellUse::Number);
        QTest::newRow("text content to L") << Kind::Text << 1 << 2 << int(CellUse::Number);
        QTest::newRow("text T to font") << Kind::Text << 3 << 4 << int(CellUse::Button);
        QTest::newRow("field L to T") << Kind::Field << 2 << 3 << int(CellUse::Number);
        QTest::newRow("field line count to font") << Kind::Field << 5 << 6 << int(CellUse::Button);
        QTest::newRow("field bold stays") << Kind::Field << 8 << 8 << int(CellUse::Button);
    }
    void enterWalksTheRow()
    {
        QFETCH(design::Kind, kind);
        QFETCH(int, column);
        QFETCH(int, next);
        QFETCH(int, nextUse);
        QCOMPARE(nextColumn(kind, column), next);
        QCOMPARE(int(cellUse(kind, next)), nextUse);
        // The id column is not for input, whatever the kind, and the last header is blank.
        QCOMPARE(cellUse(kind, idColumn(kind)), CellUse::None);
        QVERIFY(headers(kind).last().isEmpty());
    }

    // New elements, deletes and moves change the layout in memory only.
    void elementEdits()
    {
        ReceiptLayout l;
        QCOMPARE(addElement(l, Kind::Line), 0);
        QCOMPARE(addElement(l, Kind::Line), 1);
        QCOMPARE(addElement(l, Kind::Line), 2);
        // Marks the third line, so that after the second is removed it can be recognised at index
        // 1.
        l.lines[2].x1 = 99;
        // The question counts from 1, so index 1 is asked about as the second line.
        QCOMPARE(deleteQuestion(l, Kind::Line, 1), S("确认要删除第2条线段？"));
        removeElement(l, Kind::Line, 1);
        QCOMPARE(l.lines.size(), 2);
        QCOMPARE(l.lines[1].x1, 99.0);
        // The arguments are the line's index, the end and the distance. End 1 is X2 and Y2, so 2
        // and -1 are added there while X1 keeps its 99.
        moveLineEnd(l, 1, 1, QPointF(2, -1));
        QCOMPARE(l.lines[1].x2, 65.0875 + 2);
        QCOMPARE(l.lines[1].y2, 5.820833 - 1);
        QCOMPARE(l.lines[1].x1, 99.0);

        addElement(l, Kind::Field);
        QCOMPARE(l.fields[0].w, 10.05417);
        QCOMPARE(l.fields[0].row, 1);
        QCOMPARE(deleteQuestion(l, Kind::Field, 0), S("确认要删除[请选择票据内容]这个票据内容？"));
        // A move is not held at the page's edge: 5.820833 - 10 leaves a negative left position.
        moveElement(l, Kind::Field, 0, QPointF(-10, 0.5));
        QCOMPARE(l.fields[0].l, 5.820833 - 10);
        QCOMPARE(l.fields[0].t, 4.233333 + 0.5);
        addElement(l, Kind::Text);
        QCOMPARE(deleteQuestion(l, Kind::Text, 0), S("确认要删除[请输入文本]这段文字？"));
    }

    // The pointer hits the selected line's handles first, then fields over texts.
    void hits_data()
    {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<int>("what");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("end");
        QTest::newRow("text") << QPointF(5, 5) << int(PageHit::Text) << 0 << -1;
        QTest::newRow("field over a text") << QPointF(21, 5) << int(PageHit::Field) << 0 << -1;
        // At x = 25 the text and both fields overlap, and the later field wins. At x = 21 only the
        // first field, from 20 to 30, lies over the text.
        QTest::newRow("top field") << QPointF(25, 5) << int(PageHit::Field) << 1 << -1;
        QTest::newRow("second handle") << QPointF(101, 51) << int(PageHit::LineEnd) << 3 << 1;
        // The handle begins at x = 98, so a point 2 to its left still counts as a hit.
        QTest::newRow("just beside a handle") << QPointF(96, 50) << int(PageHit::LineEnd) << 3 << 1;
        QTest::newRow("empty page") << QPointF(200, 200) << int(PageHit::Nothing) << -1 << -1;
    }
    void hits()
    {
        QFETCH(QPointF, at);
        QFETCH(int, what);
        QFETCH(int, index);
        QFETCH(int, end);
        const QList<QRectF> texts{QRectF(0, 0, 30, 10)};
        const QList<QRectF> fields{QRectF(20, 0, 10, 10), QRectF(22, 0, 20, 10)};
        const std::array<QRectF, 2> handles{QRectF(0, 40, 6, 6), QRectF(98, 48, 6, 6)};
        const PageHit h = hitTest(texts, fields, handles, 3, at);
        QCOMPARE(int(h.what), what);
        QCOMPARE(h.index, index);
        QCOMPARE(h.end, end);
        // With -1 for the selected line the handles are ignored, and no text or field reaches this
        // point, so nothing is hit.
        QCOMPARE(int(hitTest(texts, fields, handles, -1, QPointF(101, 51)).what), int(PageHit::Nothing));
    }

    void scaleRoundTrips()
    {
        // At 96 pixels per inch a millimetre is 96 / 25.4 pixels, so 25.4 mm make 96 pixels.
        PageScale s{96 / 25.4};
        QCOMPARE(qRound(s.px(25.4)), 96);
        // Neither direction may round to whole pixels, or a value read back from the page would
        // drift.
        QVERIFY(qAbs(s.mm(s.px(23.45679)) - 23.45679) < 1e-9);
        QCOMPARE(s.mm(QPointF(96, 48)), QPointF(25.4, 12.7));
    }

    void pickerOpensUnderOrAboveTheCell()
    {
        const QRect cell(10, 100, 80, 20);
        // The cell ends at y = 120, and a picker 150 high reaches 270. That fits into 400 but not
        // into 260, so the second case goes above: 100 - 150 = -50, which is not cut off at 0.
        QCOMPARE(pickerPlace(cell, 150, 400, 2), QRect(10, 120, 80, 150));
        QCOMPARE(pickerPlace(cell, 150, 260, 2), QRect(10, -50, 80, 150));
    }

    void saveReminders()
    {
        ReceiptLayout l;
        QCOMPARE(saveReminder(l, false), S("提醒：\n您还没有设置任何票据内容"));
        const QString payer = S("您没有设置付款人的字段，完整的票据应该有付款人的字段");
        // With the flag set, the reminder about missing content is passed over even though the
        // layout has no field, and the one about the payer comes instead.
        QCOMPARE(saveReminder(l, true), payer);
        l.fields << newField();
        QCOMPARE(saveReminder(l, false), payer);
        l.fields[0].name = S("地址");
        QCOMPARE(saveReminder(l, false), QString());
    }
};

// Starts a QCoreApplication only, so no widget may be created in these tests. The moc include
// after it is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestLayoutDesign)
#include "tst_layoutdesign.moc"
