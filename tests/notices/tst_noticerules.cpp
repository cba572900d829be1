// The notice rules that need no database: the due-month cycle, the last month a
// notice covers, the typed month, item keys, the preview's scroll range and the
// grouping of parking registrations into notices.
#include <QtTest/QtTest>

#include "notices/noticedata.h"
#include "notices/noticerules.h"

using namespace notices::noticerules;

// Table-driven tests of pure functions: each "_data" slot fills the rows and Qt Test runs the slot
// of the same name once per row. No slot leaves state behind for another, so rows and slots can be
// added or moved freely.
class TestNoticeRules : public QObject {
    Q_OBJECT

private slots:
    // The cycle wraps around the year. From month 8 in steps of 8 come 8, 16 (month 4) and 24
    // (month 12), then 8 again, hence "04,08,12". Steps of 5 from month 1 reach all twelve months
    // before they repeat. The start may be a full year and month or a bare month number, and a
    // count of 0 leaves just the start month.
    void dueMonths_data()
    {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("dueMonths"); // months of the year that are due
        // The column is declared as qint64 and Qt Test demands the exact type, so a plain int
        // literal needs the cast.
        QTest::newRow("200803 every 3") << qint64(200803) << 3 << "03,06,09,12";
        QTest::newRow("12 every 12") << qint64(12) << 12 << "12";
        QTest::newRow("8 every 8") << qint64(8) << 8 << "04,08,12";
        QTest::newRow("count 0: start month only") << qint64(7) << 0 << "07";
        QTest::newRow("1 every 5: all") << qint64(1) << 5 << "01,02,03,04,05,06,07,08,09,10,11,12";
        QTest::newRow("monthly from 202402") << qint64(202402) << 1 << "01,02,03,04,05,06,07,08,09,10,11,12";
    }
    void dueMonths()
    {
        QFETCH(qint64, start);
        QFETCH(int, count);
        QFETCH(QString, dueMonths);
        QStringList due;
        // Walking the whole year catches a month wrongly reported as due as well as one that is
        // missed. The number is padded to two digits, so 3 gives "202503".
        for (int m = 1; m <= 12; ++m) {
            const QString month = QStringLiteral("2025%1").arg(m, 2, 10, QLatin1Char('0'));
            if (isDueMonth(start, count, month)) due << month.right(2);
        }
        QCOMPARE(due.join(QLatin1Char(',')), dueMonths);
    }

    // The first month counts as covered, so the end is the month plus count minus 1: 202411 with 3
    // covers November, December and January and ends in 202501. The later rows carry over more
    // than one year end, and a count of 0 steps back one month, across the year end too.
    void endMonths_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("end");
        QTest::newRow("202411 + 3") << "202411" << 3 << "202501";
        QTest::newRow("202412 + 13") << "202412" << 13 << "202512";
        QTest::newRow("202411 + 1") << "202411" << 1 << "202411";
        QTest::newRow("202401 + 14: carried into the next year") << "202401" << 14 << "202502";
        QTest::newRow("202411 + 15: past the next year") << "202411" << 15 << "202601";
        QTest::newRow("count 0: the month before") << "202405" << 0 << "202404";
        QTest::newRow("count 0 in January: December before") << "202401" << 0 << "202312";
    }
    void endMonths()
    {
        QFETCH(QString, month);
        QFETCH(int, count);
        QFETCH(QString, end);
        QCOMPARE(endMonth(month, count), end);
    }

    // A typed month must be six digits with a month part from 01 to 12. The rows break one
    // condition at a time, so a failing row names the condition.
    void typedMonths_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<bool>("valid");
        QTest::newRow("month 13") << "202413" << false;
        QTest::newRow("month 00") << "202400" << false;
        QTest::newRow("five characters") << "20241" << false;
        QTest::newRow("letters") << "2024a1" << false;
        QTest::newRow("month 01") << "202401" << true;
        QTest::newRow("month 02") << "202402" << true;
    }
    void typedMonths()
    {
        QFETCH(QString, month);
        QFETCH(bool, valid);
        QCOMPARE(isValidMonth(month), valid);
    }

    void leadingNumberOfText()
    {
        QCOMPARE(leadingNumber(QStringLiteral("200803")), qint64(200803));
        // Text that does not start with a digit counts as 0; it is not an error.
        QCOMPARE(leadingNumber(QStringLiteral("三月")), qint64(0));
    }

    void scrollMaximumOfAPage()
    {
        // The maximum is the overhang plus 7: 297 - 200 + 7 = 104. The same 7 returns in the rows
        // of previewPlace.
        QCOMPARE(scrollMaximum(297, 200), 104);
        QCOMPARE(shortAddress(QStringLiteral("[A]101")), QStringLiteral("101"));
        // Only the bracketed prefix is cut off; an address without brackets comes back whole, even
        // when text precedes the number.
        QCOMPARE(shortAddress(QStringLiteral("东区101")), QStringLiteral("东区101"));
    }

    // One bar can force the other, because a bar takes 7 from the room across it. A page without a
    // bar in one direction is centred there on the full viewport, not on what is left beside the
    // other bar; with a bar it starts at 0.
    void previewPlace_data()
    {
        QTest::addColumn<QList<double>>("sizes"); // W, H, w, h
        QTest::addColumn<QList<double>>("place"); // left, top, hBar, vBar, hMax, vMax
        QTest::newRow("fits: centred, no bar") << QList<double>{200, 150, 100, 80} << QList<double>{50, 35, 0, 0, 0, 0};
        QTest::newRow("A4 tall in 200 high") << QList<double>{300, 200, 210, 297} << QList<double>{45, 0, 0, 1, 0, 104};
        // 195 would fit into 200, but the vertical bar leaves 193, so a horizontal bar follows
        // with the maximum 195 - 200 + 7 = 2.
        QTest::newRow("tall, too wide beside the bar") << QList<double>{200, 200, 195, 297} << QList<double>{0, 0, 1, 1, 2, 104};
        // The boundary case: 193 + 7 is exactly 200, so no second bar appears, and left is (200 -
        // 193) / 2 = 3.5.
        QTest::newRow("tall, exactly room beside the bar") << QList<double>{200, 200, 193, 297} << QList<double>{3.5, 0, 0, 1, 0, 104};
        QTest::newRow("wide, too tall over the bar") << QList<double>{200, 150, 300, 145} << QList<double>{0, 0, 1, 1, 107, 2};
        QTest::newRow("wide, room over the bar") << QList<double>{200, 150, 300, 142} << QList<double>{0, 4, 1, 0, 107, 0};
        QTest::newRow("both larger") << QList<double>{100, 100, 210, 297} << QList<double>{0, 0, 1, 1, 117, 204};
        QTest::newRow("half of A4 in 120 x 160") << QList<double>{120, 160, 105, 148.5} << QList<double>{7.5, 5.75, 0, 0, 0, 0};
        // 101.5 - 100 + 7 = 8.5 has to become 8; rounding halves upwards would give 9.
        QTest::newRow("maximum halves to even") << QList<double>{100, 100, 92.5, 101.5} << QList<double>{3.75, 0, 0, 1, 0, 8};
    }

    void previewPlace()
    {
        QFETCH(QList<double>, sizes);
        QFETCH(QList<double>, place);
        // The test slot has the same name and hides the imported function, so the call must be
        // qualified. The same holds for secondsText and holderGroups below.
        const PreviewPlace p = notices::noticerules::previewPlace(sizes[0], sizes[1], sizes[2], sizes[3]);
        QCOMPARE(p.left, place[0]);
        QCOMPARE(p.top, place[1]);
        QCOMPARE(p.hBar, place[2] != 0);
        QCOMPARE(p.vBar, place[3] != 0);
        QCOMPARE(p.hMax, int(place[4]));
        QCOMPARE(p.vMax, int(place[5]));
    }

    // Nanoseconds are shown as seconds, rounded to six decimals with trailing zeros dropped. 499
    // ns rounds to nothing and reads "0", while 2999999600 ns is 2.9999996 s and rounds up to "3",
    // without a decimal point.
    void secondsText_data()
    {
        QTest::addColumn<qint64>("nsecs");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("0");
        QTest::newRow("below half a microsecond") << qint64(499) << QStringLiteral("0");
        QTest::newRow("microseconds") << qint64(153000) << QStringLiteral("0.000153");
        QTest::newRow("milliseconds") << qint64(1500000) << QStringLiteral("0.0015");
        QTest::newRow("whole seconds") << qint64(2000000000) << QStringLiteral("2");
        QTest::newRow("rounds up into the second") << qint64(2999999600) << QStringLiteral("3");
    }

    void secondsText()
    {
        QFETCH(qint64, nsecs);
        QFETCH(QString, text);
        QCOMPARE(notices::noticerules::secondsText(nsecs), text);
    }

    // A group has two lists: the registrations its notice covers, and those that leave the list
    // once it is made. Without merging both hold just the ticked registration; with merging they
    // can differ.
    void holderGroups_data()
    {
        QTest::addColumn<bool>("merge");
        QTest::addColumn<QList<qint64>>("ticked");
        QTest::addColumn<QString>("groups");  // registrations of each group, groups separated by "|"
        QTest::addColumn<QString>("leaving"); // the registrations that leave the list, the same way
        // 1-3: 张三 with customer K1; 4: " 张三 " without number; 5: 李四 (K2); 6: 张三 without number;
        // 7: 张三 and a full-width blank, another holder.
        QTest::newRow("per registration") << false << QList<qint64>{1, 2} << "1|2"
                                          << "1|2";
        QTest::newRow("merged: by name alone, blanks ignored") << true << QList<qint64>{1} << "1,2,3,4,6"
                                                               << "1,2,3,4,6";
        // Ticking 3 puts 3 and the later ones of that name, 4 and 6, on the notice. The earlier 1
        // and 2 are not on it but still leave the list, after the ticked one and in list order.
        QTest::newRow("merged: later ones only, every one leaves") << true << QList<qint64>{3} << "3,4,6"
                                                                   << "3,1,2,4,6";
        // 1 takes in 2 and 6 by name, so their own ticks start no further group; 5 has another
        // name and gets its own.
        QTest::newRow("merged: a handled name's ticked ones make nothing") << true << QList<qint64>{1, 2, 5, 6} << "1,2,3,4,6|5"
                                                                           << "1,2,3,4,6|5";
        QTest::newRow("merged: only blanks are dropped") << true << QList<qint64>{7} << "7"
                                                         << "7";
    }
    void holderGroups()
    {
        QFETCH(bool, merge);
        QFETCH(QList<qint64>, ticked);
        QFETCH(QString, groups);
        QFETCH(QString, leaving);
        // Builds a holder from the three fields that matter here; the names go through fromUtf8
        // because they hold Chinese text.
        auto h = [](qint64 id, const char* name, const char* customer) {
            notices::Holder x;
            x.registrationId = id;
            x.name = QString::fromUtf8(name);
            x.customerNo = QString::fromUtf8(customer);
            return x;
        };
        const QList<notices::Holder> listed{h(1, "张三", "K1"), h(2, "张三", "K1"), h(3, "张三", "K1"),
                                            h(4, " 张三 ", ""), h(5, "李四", "K2"), h(6, "张三", ""), h(7, "张三\u3000", "")};
        // A set has no order of its own, so the expected order of the groups has to come from the
        // listed holders.
        QSet<qint64> t(ticked.begin(), ticked.end());
        QStringList out, gone;
        auto joined = [](const QList<qint64>& ids) {
            QStringList texts;
            for (qint64 r : ids) texts << QString::number(r);
            return texts.join(QLatin1Char(','));
        };
        for (const notices::HolderGroup& g : notices::holderGroups(listed, t, merge)) {
            out << joined(g.registrations);
            gone << joined(g.leaving);
        }
        QCOMPARE(out.join(QLatin1Char('|')), groups);
        QCOMPARE(gone.join(QLatin1Char('|')), leaving);
    }
};

// Supplies main() and the application object. The moc file is included after it because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestNoticeRules)
#include "tst_noticerules.moc"
