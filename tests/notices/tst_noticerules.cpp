// The notice rules that need no database: the due-month cycle, the last month a
// notice covers, the typed month, item keys, the preview's scroll range and the
// grouping of parking registrations into notices.
#include <QtTest/QtTest>

#include "notices/noticedata.h"
#include "notices/noticerules.h"

using namespace noticerules;

class TestNoticeRules : public QObject {
    Q_OBJECT

private slots:
    void dueMonths_data()
    {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("dueMonths"); // months of the year that are due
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
        for (int m = 1; m <= 12; ++m) {
            const QString month = QStringLiteral("2025%1").arg(m, 2, 10, QLatin1Char('0'));
            if (isDueMonth(start, count, month)) due << month.right(2);
        }
        QCOMPARE(due.join(QLatin1Char(',')), dueMonths);
    }

    void endMonths_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("end");
        QTest::newRow("202411 + 3") << "202411" << 3 << "202501";
        QTest::newRow("202412 + 13") << "202412" << 13 << "202512";
        QTest::newRow("202411 + 1") << "202411" << 1 << "202411";
        QTest::newRow("202411 + 15: past the next year") << "202411" << 15 << "202601";
        QTest::newRow("count 0 counts as 1") << "202405" << 0 << "202405";
    }
    void endMonths()
    {
        QFETCH(QString, month);
        QFETCH(int, count);
        QFETCH(QString, end);
        QCOMPARE(endMonth(month, count), end);
    }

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

    void itemKeysByKind()
    {
        QCOMPARE(itemKey(QStringLiteral("101 租金"), false), QStringLiteral("101"));
        QCOMPARE(itemKey(QStringLiteral("物业 管理费"), true), QStringLiteral("物业 管理费"));
        QCOMPARE(leadingNumber(QStringLiteral("200803")), qint64(200803));
        QCOMPARE(leadingNumber(QStringLiteral("三月")), qint64(0));
    }

    void scrollMaximumOfAPage()
    {
        QCOMPARE(scrollMaximum(297, 200), 104);
        QCOMPARE(shortAddress(QStringLiteral("[A]101")), QStringLiteral("101"));
        QCOMPARE(shortAddress(QStringLiteral("东区101")), QStringLiteral("东区101"));
    }

    void holderGroups_data()
    {
        QTest::addColumn<bool>("merge");
        QTest::addColumn<QList<qint64>>("ticked");
        QTest::addColumn<QString>("groups"); // registrations of each group, groups separated by "|"
        // 1-3: 张三 with customer K1; 4: " 张三 " without number; 5: 李四 (K2); 6: 张三 without number.
        QTest::newRow("per registration") << false << QList<qint64>{1, 2} << "1|2";
        QTest::newRow("merged: first ticked takes the customer's three") << true << QList<qint64>{1} << "1,2,3";
        QTest::newRow("merged: last ticked takes the earlier ones too") << true << QList<qint64>{3} << "1,2,3";
        QTest::newRow("merged: no number, by name, blanks ignored") << true << QList<qint64>{4} << "4,6";
        QTest::newRow("merged: every ticked node reached") << true << QList<qint64>{1, 2, 5, 6} << "1,2,3|5|4,6";
    }
    void holderGroups()
    {
        QFETCH(bool, merge);
        QFETCH(QList<qint64>, ticked);
        QFETCH(QString, groups);
        auto h = [](qint64 id, const char* name, const char* customer) {
            notices::Holder x;
            x.registrationId = id;
            x.name = QString::fromUtf8(name);
            x.customerNo = QString::fromUtf8(customer);
            return x;
        };
        const QList<notices::Holder> listed{h(1, "张三", "K1"), h(2, "张三", "K1"), h(3, "张三", "K1"),
                                            h(4, " 张三 ", ""), h(5, "李四", "K2"), h(6, "张三", "")};
        QSet<qint64> t(ticked.begin(), ticked.end());
        QStringList out;
        for (const notices::HolderGroup& g : notices::holderGroups(listed, t, merge)) {
            QStringList ids;
            for (qint64 r : g.registrations) ids << QString::number(r);
            out << ids.join(QLatin1Char(','));
        }
        QCOMPARE(out.join(QLatin1Char('|')), groups);
    }
};

QTEST_MAIN(TestNoticeRules)
#include "tst_noticerules.moc"
