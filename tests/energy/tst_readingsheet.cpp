// The readings workbook import: each cell kind where a reading, a date or a price
// belongs (a number typed into the date column, a date into the reading column, values
// beyond their column), what a sheet row does against the grid (taken, or skipped and
// why), and whole workbooks read as they are inflated: a large one in bounded memory
// with every row read, and small bombs (blanks, empty rows) refused at the stated limits.
#include <QtTest/QtTest>

#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "common/settings.h"

#include "common/text.h"
#include "energy/readingsheet.h"
#include "support/readingsworkbook.h"

namespace {

using namespace energy;

// Columns count from zero, so 5, 6 and 9 in the tests below are the sheet's F, G and J.
StreamCell sheetCell(int col, StreamCell::Kind kind, const QString& text)
{
    StreamCell c;
    c.col = col;
    c.kind = kind;
    c.text = text;
    return c;
}

// A sheet of the month with one data row (sheet row 3) holding the given F, G and J cells.
QList<StreamRow> oneRowSheet(const StreamRow& figures)
{
    // Column A must be filled, because an empty A ends the data rows. `figures` is appended after
    // A and D, so one cell is enough to make a row for a test.
    StreamRow data{sheetCell(0, StreamCell::Number, S("1")), sheetCell(3, StreamCell::Text, S("M1"))};
    data += figures;
    // The title and heading rows come first, which puts the data at list index 2, sheet row 3, the
    // row the expected messages name. The title's month matches the 202401 the tests pass in.
    return {{sheetCell(0, StreamCell::Text, S(" 统计年月:202401"))}, {sheetCell(0, StreamCell::Text, S("序"))}, data};
}

} // namespace

// Lets `addColumn` and `QFETCH` carry the enum. The macro specialises a Qt template, so it has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(StreamCell::Kind)

class TestReadingSheet : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void cellKinds_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<StreamCell::Kind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal"); // empty: read
        QTest::addColumn<QString>("value");   // the reading, date or price read
        using K = StreamCell::Kind;
        QTest::newRow("reading number") << 5 << K::Number << "130.2" << "" << "130.2";
        // A binary double's long decimal form must come back as 130.2 and not be refused for its
        // fourteen decimal places, while the text 1.0000001 further down is refused for seven.
        QTest::newRow("reading as a spreadsheet writes it") << 5 << K::Number << "130.19999999999999" << "" << "130.2";
        QTest::newRow("reading as text") << 5 << K::Text << " 130.5 " << "" << "130.5";
        // Nine digits before the point and six after are the most a reading can hold. The
        // ten-digit and seven-place rows below each go one step past one of these limits.
        QTest::newRow("reading at its column's edge") << 5 << K::Text << "999999999.999999" << "" << "999999999.999999";
        // 45306 would fit as a reading, so it is the cell's kind that refuses it, not its size.
        QTest::newRow("reading in a date cell") << 5 << K::Date << "45306" << "第3行F列（本月见抄数）不是数字" << "";
        QTest::newRow("reading in words") << 5 << K::Text << "一百" << "第3行F列（本月见抄数）不是数字" << "";
        QTest::newRow("reading true") << 5 << K::Boolean << "TRUE" << "第3行F列（本月见抄数）不是数字" << "";
        QTest::newRow("reading of ten digits") << 5 << K::Number << "1234567890" << "第3行F列（本月见抄数）超出可以保存的范围" << "";
        // The exponent form has to be understood as a number first: the expected refusal is for
        // range, not for being no number.
        QTest::newRow("reading with an exponent") << 5 << K::Number << "1.5E+20" << "第3行F列（本月见抄数）超出可以保存的范围" << "";
        QTest::newRow("reading of seven places") << 5 << K::Text << "1.0000001" << "第3行F列（本月见抄数）超出可以保存的范围" << "";
        // Spreadsheet dates are day counts: 45292 is 2024-01-01, so 45306 is fourteen days later.
        QTest::newRow("date cell") << 6 << K::Date << "45306" << "" << "2024-01-15";
        // The fraction is the time of day, .75 being 18:00, and is dropped from the date.
        QTest::newRow("date cell with a time") << 6 << K::Date << "45306.75" << "" << "2024-01-15";
        QTest::newRow("date as text") << 6 << K::Text << "2024-01-20" << "" << "2024-01-20";
        // As a day count, 150 would be a date in 1900. A plain number in G is therefore refused
        // whatever its value, and the message quotes it so the user can find the cell.
        QTest::newRow("reading typed into the date column") << 6 << K::Number << "150" << "第3行G列（抄表日期）不是日期：150" << "";
        QTest::newRow("date in words") << 6 << K::Text << "上周" << "第3行G列（抄表日期）不是日期" << "";
        QTest::newRow("price") << 9 << K::Number << "0.9" << "" << "0.9";
        QTest::newRow("price beyond its column") << 9 << K::Number << "10000000000" << "第3行J列（单价）超出可以保存的范围" << "";
        QTest::newRow("price an error value") << 9 << K::Error << "#DIV/0!" << "第3行J列（单价）不是数字" << "";
    }
    void cellKinds()
    {
        QFETCH(int, col);
        QFETCH(StreamCell::Kind, kind);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        QFETCH(QString, value);
        // Only the column under test is filled, so the accepted cases also show that a row missing
        // the other two figures is still read.
        const SheetImport r = readReadingsSheet(oneRowSheet({sheetCell(col, kind, text)}), S("202401"));
        if (!refusal.isEmpty()) {
            QVERIFY2(r.refusal.contains(refusal), qPrintable(r.refusal));
            QVERIFY(r.rows.isEmpty());
            // Leaving here keeps the empty `value` of a refused case away from the dereferenced
            // `Decimal::parse` below.
            return;
        }
        QVERIFY2(r.refusal.isEmpty(), qPrintable(r.refusal));
        QCOMPARE(r.rows.size(), 1);
        const SheetReading& s = r.rows.first();
        QCOMPARE(s.sheetRow, 3);
        if (col == 5) QCOMPARE(s.reading, *Decimal::parse(value));
        if (col == 6) QCOMPARE(s.date, QDate::fromString(value, Qt::ISODate));
        if (col == 9) QCOMPARE(s.price, *Decimal::parse(value));
    }

    // What a taken row would give must fit its columns too: the consumption, the amount
    // and the surcharge, named with the sheet row.
    void figuresAfterImport_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("multiplier");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("refusal");
        // The consumption is 999999999 and the amount 99 times that, 98999999901, so the amount
        // may be larger than a reading can be.
        QTest::newRow("fits") << "999999999" << "1" << "99" << "0" << "";
        QTest::newRow("consumption") << "999999999" << "10" << "1" << "0" << "第5行的耗量超出可以保存的范围";
        // The consumption, 100000000, fits; times the price of 10000 it gives 1000000000000, which
        // does not.
        QTest::newRow("amount") << "100000000" << "1" << "10000" << "0" << "第5行的应收金额超出可以保存的范围";
        // Consumption and amount are both 100000000 and fit, so only the rate can cause the
        // refusal.
        QTest::newRow("surcharge") << "100000000" << "1" << "1" << "10000" << "第5行的附加金额超出可以保存的范围";
    }
    void figuresAfterImport()
    {
        QFETCH(QString, current);
        QFETCH(QString, multiplier);
        QFETCH(QString, price);
        QFETCH(QString, rate);
        QFETCH(QString, refusal);
        EntryFigures f;
        f.last = S("0");
        f.current = current;
        f.multiplier = multiplier;
        f.price = price;
        f.rate = rate;
        const QString why = importedFiguresRefusal(f, 5);
        if (refusal.isEmpty())
            QVERIFY2(why.isEmpty(), qPrintable(why));
        else
            QVERIFY2(why.startsWith(refusal), qPrintable(why));
    }

    // A refused row refuses the sheet even after good rows; the rows end at the first
    // row whose column A is empty, or that the workbook leaves out.
    void rowsEndAtTheFirstEmptyOne()
    {
        QList<StreamRow> rows = oneRowSheet({sheetCell(5, StreamCell::Number, S("5"))});
        rows << StreamRow{sheetCell(0, StreamCell::Number, S("2")), sheetCell(3, StreamCell::Text, S("M2"))};
        // List index 4 is the empty sheet row 5. The 150 in the date column of row 6 would refuse
        // the sheet, but reading has already stopped, leaving rows 3 and 4.
        rows << StreamRow{} << StreamRow{sheetCell(0, StreamCell::Number, S("3")), sheetCell(6, StreamCell::Number, S("150"))};
        SheetImport r = readReadingsSheet(rows, S("202401"));
        QVERIFY2(r.refusal.isEmpty(), qPrintable(r.refusal));
        QCOMPARE(r.rows.size(), 2);
        // Moves the bad date up to sheet row 4, ahead of the empty row. Now it is reached, and the
        // good row 3 is dropped with it.
        rows[3] = StreamRow{sheetCell(0, StreamCell::Number, S("3")), sheetCell(6, StreamCell::Number, S("150"))};
        r = readReadingsSheet(rows, S("202401"));
        QVERIFY2(r.refusal.contains(S("第4行G列")), qPrintable(r.refusal));
        QVERIFY(r.rows.isEmpty());
    }

    void plan_data()
    {
        QTest::addColumn<QStringList>("sheetMeters"); // sheet rows 3, 4, …
        // Grid rows count from 1, so A is rows 1 and 4, B is 2 and C is 3.
        QTest::addColumn<QList<int>>("takenGridRows");
        QTest::addColumn<QStringList>("skipReasons");
        // The grid: A, B, C (billed), A again.
        QTest::newRow("each into its row") << QStringList{S("A"), S("B")} << QList<int>{1, 2} << QStringList{};
        QTest::newRow("a meter on two grid rows goes into the first") << QStringList{S("A")} << QList<int>{1} << QStringList{};
        QTest::newRow("not in the grid") << QStringList{S("A"), S("Z")} << QList<int>{1} << QStringList{S("第4行 表具Z：表具编号不在抄见数列表中")};
        QTest::newRow("billed") << QStringList{S("C")} << QList<int>{} << QStringList{S("第3行 表具C：本月已生成应收帐")};
        // B stands in sheet rows 3 and 5. Row 5 goes into grid row 2, row 3 is skipped with a
        // pointer to row 5, and A from row 4 goes into grid row 1.
        QTest::newRow("twice: the last row is taken") << QStringList{S("B"), S("A"), S("B")} << QList<int>{1, 2}
                                                      << QStringList{S("第3行 表具B：同一表具在第5行再次出现，以第5行为准")};
        QTest::newRow("empty meter") << QStringList{S("")} << QList<int>{} << QStringList{S("第3行 表具（空）：表具编号为空")};
    }
    void plan()
    {
        QFETCH(QStringList, sheetMeters);
        QFETCH(QList<int>, takenGridRows);
        QFETCH(QStringList, skipReasons);
        QList<SheetReading> rows;
        for (int i = 0; i < sheetMeters.size(); ++i) rows << SheetReading{i + 3, sheetMeters.at(i), Decimal(10 + i), QDate(), Decimal()};
        // The flags run parallel to the meters; the true one marks C as billed.
        const SheetPlan p = planSheetImport(rows, {S("A"), S("B"), S("C"), S("A")}, {false, false, true, false});
        QList<int> taken;
        for (const SheetTake& t : p.taken) taken << t.gridRow;
        // Sorted because the order of the taken rows is not what is being checked.
        std::sort(taken.begin(), taken.end());
        QCOMPARE(taken, takenGridRows);
        const QStringList lines = skippedLines(p.skipped);
        QCOMPARE(lines.size(), skipReasons.size());
        for (int i = 0; i < lines.size(); ++i) QVERIFY2(lines.at(i).startsWith(skipReasons.at(i)), qPrintable(lines.at(i)));
        // No sheet row may vanish silently: each is either taken or listed as skipped.
        QCOMPARE(p.taken.size() + p.skipped.size(), rows.size());
    }

    // 60,000 rows (a few MB on disk): every row read, in memory far below what the
    // sheet inflates to, with progress to the end.
    void largeWorkbookInBoundedMemory()
    {
        const QString path = m_dir.filePath(S("large.xlsx"));
        QVERIFY(writeReadingsWorkbook(path, ReadingsWorkbookShape{S("202401"), 60000}));
        QVERIFY(QFileInfo(path).size() > 1 << 20);
        SheetReadControl control;
        SheetImport r;
        // Only the read runs inside the measured call; writing the workbook is done before it.
        const qint64 grown = peakMemoryGrowth([&] { r = readReadingsWorkbook(path, S("202401"), &control); });
        QVERIFY2(r.refusal.isEmpty(), qPrintable(r.refusal));
        QCOMPARE(r.rows.size(), 60000);
        QCOMPARE(r.rows.last().meter, S("M060000"));
        // 60000 readings ending at row 60003 leave three rows above the first, one more than in
        // the hand-built sheets.
        QCOMPARE(r.rows.last().sheetRow, 60003);
        QCOMPARE(r.rows.first().date, QDate(2024, 1, 16));
        QCOMPARE(r.rows.first().reading, Decimal::fromText(S("1001.5")));
        QCOMPARE(control.permille.load(), 1000);
        // The skip comes after the content checks, so those still count on a system that gives no
        // memory figure.
        if (grown < 0) QSKIP("the system does not report peak memory");
        qInfo("peak memory grew by %lld KB", grown / 1024);
        QVERIFY2(grown < 48LL << 20, qPrintable(QString::number(grown)));
    }

    void bombs_data()
    {
        QTest::addColumn<qint64>("blankBytes");
        QTest::addColumn<int>("emptyRows");
        QTest::addColumn<QString>("refusal");
        // Each case crosses one limit only: here 96 MB against 64 MB with no empty rows, below one
        // row more than the 100000 allowed.
        QTest::newRow("96 MB of blanks") << qint64(96) * 1024 * 1024 << 0 << "解压后超过64MB";
        QTest::newRow("100,001 empty rows") << qint64(0) << 100001 << "工作表超过100000行";
    }
    void bombs()
    {
        QFETCH(qint64, blankBytes);
        QFETCH(int, emptyRows);
        QFETCH(QString, refusal);
        const QString path = m_dir.filePath(S("bomb.xlsx"));
        QVERIFY(writeReadingsWorkbook(path, ReadingsWorkbookShape{S("202401"), 10, blankBytes, emptyRows}));
        // The file itself stays under 1 MB, so its size on disk cannot be what gets it refused.
        QVERIFY(QFileInfo(path).size() < 1 << 20);
        SheetImport r;
        const qint64 grown = peakMemoryGrowth([&] { r = readReadingsWorkbook(path, S("202401")); });
        QVERIFY2(r.refusal.contains(refusal), qPrintable(r.refusal));
        QVERIFY(r.rows.isEmpty());
        // The bound is half the 64 MB limit, so a reader that held the inflated sheet until it
        // reached the limit would fail here.
        if (grown >= 0) QVERIFY2(grown < 32LL << 20, qPrintable(QString::number(grown)));
    }

    void cancelledReadTakesNothing()
    {
        const QString path = m_dir.filePath(S("cancel.xlsx"));
        QVERIFY(writeReadingsWorkbook(path, ReadingsWorkbookShape{S("202401"), 100}));
        SheetReadControl control;
        // Set before the read starts, so the outcome does not depend on timing between threads.
        control.cancel.store(true);
        const SheetImport r = readReadingsWorkbook(path, S("202401"), &control);
        // A cancelled read fills `refusal` too, so `cancelled` is what tells it from a refused
        // workbook.
        QVERIFY(r.cancelled);
        QVERIFY(r.rows.isEmpty());
        QCOMPARE(r.refusal, S("导入已取消，抄见数列表未改动。"));
    }

    // The kept list of an import is the user's alone from its creation, in a folder of its own.
    void importRecordIsTheUsersAlone()
    {
        // The variable is set before the reload and the folder after it, so that the change lands
        // in the temporary settings file.
        qputenv("CORVANTA_SETTINGS", m_dir.filePath(S("settings.ini")).toUtf8());
        AppSettings::reload();
        AppSettings::setValue(S("Installation/DataFolder"), m_dir.filePath(S("data")));
        // Under this mask, files ordinarily come out readable by everyone, so the owner-only
        // permissions checked below must come from `keepImportRecord` itself. The old mask is put
        // back before any check can leave the test.
        const mode_t old = ::umask(022);
        QString error;
        const QString path = keepImportRecord(S("抄表数导入"), {S("第一行"), S("第二行")}, &error);
        ::umask(old);
        QVERIFY2(!path.isEmpty(), qPrintable(error));
        // Qt reports the owner's rights and the current user's separately; for one's own file with
        // mode 0600 both pairs are set.
        QCOMPARE(QFileInfo(path).permissions(),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
        QVERIFY(!(QFileInfo(QFileInfo(path).absolutePath()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup)));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Opened without text translation, so the bytes are compared as stored: UTF-8 with no byte
        // order mark, and CRLF after every line including the last.
        QCOMPARE(f.readAll(), QByteArray("第一行\r\n第二行\r\n"));
        qunsetenv("CORVANTA_SETTINGS");
        AppSettings::reload();
    }
};

// Runs on a `QCoreApplication`, so no display is needed. The moc file is included below because
// the `Q_OBJECT` class is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestReadingSheet)
#include "tst_readingsheet.moc"
