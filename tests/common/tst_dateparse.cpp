/*
 * Checks the two directions between a user's date text and a QDate: parseUserDate() reads it,
 * userDateText() writes it. Qt Test runs each test slot once per row of the slot named alike with
 * "_data", so a new case needs only a row. The writing test also feeds its text back to the
 * reader, which ties the two functions' ranges together.
 */
#include <QtTest>

#include "common/dateparse.h"

class TestDateParse : public QObject {
    Q_OBJECT
private slots:
    void typedDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");
        const QDate d(2023, 1, 5);
        QTest::newRow("iso") << "2023-01-05" << d;
        QTest::newRow("short parts") << "2023-1-5" << d;
        QTest::newRow("slashes") << "2023/1/5" << d;
        QTest::newRow("points") << "2023.01.05" << d;
        QTest::newRow("mixed separators") << "2023/01-05" << d;
        QTest::newRow("eight digits") << "20230105" << d;
        QTest::newRow("blanks around") << "  2023-01-05 " << d;
        // The time is dropped: the expected value is the bare date.
        QTest::newRow("with time") << "2023-01-05 13:45:10" << d;
        QTest::newRow("with hours and minutes") << "2023/1/5 8:05" << d;
        QTest::newRow("leap day") << "2024-02-29" << QDate(2024, 2, 29);
        QTest::newRow("first year") << "0001-01-01" << QDate(1, 1, 1);

        // From here on each row is refused, which the parser tells by returning a null QDate.
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("blanks") << "   " << QDate();
        QTest::newRow("negative year") << "-2023-01-01" << QDate();
        // QDate has no year 0; year -1 comes directly before year 1.
        QTest::newRow("year zero") << "0000-01-01" << QDate();
        QTest::newRow("year zero digits") << "00000101" << QDate();
        QTest::newRow("plus sign") << "+2023-01-01" << QDate();
        QTest::newRow("no leap day") << "2023-02-29" << QDate();
        QTest::newRow("month 13") << "2023-13-01" << QDate();
        QTest::newRow("day 32") << "2023-01-32" << QDate();
        QTest::newRow("day zero") << "2023-01-00" << QDate();
        // Eight digits are still checked against the calendar: 20230231 would be 31 February.
        QTest::newRow("eight digits impossible") << "20230231" << QDate();
        QTest::newRow("two digit year") << "23-01-05" << QDate();
        QTest::newRow("five digit year") << "12023-01-05" << QDate();
        QTest::newRow("four parts") << "2023-01-05-01" << QDate();
        QTest::newRow("letters") << "2023-Jan-05" << QDate();
        QTest::newRow("trailing separator") << "2023-01-" << QDate();
        // A time that is dropped must still be a possible one; hour 25 refuses the whole text.
        QTest::newRow("bad time") << "2023-01-05 25:00" << QDate();
        QTest::newRow("words after") << "2023-01-05 today" << QDate();
        // QChar::isDigit() is true for these characters, so a check relying on it would let them
        // through.
        QTest::newRow("full-width digits") << QStringLiteral("２０２３-01-05") << QDate();
        QTest::newRow("seven digits") << "2023015" << QDate();
    }
    void typedDates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        QCOMPARE(parseUserDate(text), expected);
    }

    void shownDates_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ordinary") << QDate(2024, 6, 30) << "2024-06-30";
        QTest::newRow("single digits padded") << QDate(2023, 1, 5) << "2023-01-05";
        QTest::newRow("first year") << QDate(1, 1, 1) << "0001-01-01";
        QTest::newRow("last four-digit year") << QDate(9999, 12, 31) << "9999-12-31";
        // The expected text comes from Qt's own formatting, so the row holds whatever Qt writes
        // for such years.
        QTest::newRow("five-digit year") << QDate(10000, 1, 1) << QDate(10000, 1, 1).toString(QStringLiteral("yyyy-MM-dd"));
        QTest::newRow("before the era") << QDate(-1, 1, 1) << QDate(-1, 1, 1).toString(QStringLiteral("yyyy-MM-dd"));
        QTest::newRow("none") << QDate() << QString();
    }
    void shownDates()
    {
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        QCOMPARE(userDateText(date), expected);
        // Only years 1 to 9999 survive the round trip; for year 10000 the text is written but
        // reads back as null.
        if (date.isValid()) QCOMPARE(parseUserDate(userDateText(date)), date.year() >= 1 && date.year() <= 9999 ? date : QDate());
    }
};

QTEST_APPLESS_MAIN(TestDateParse)
#include "tst_dateparse.moc"
