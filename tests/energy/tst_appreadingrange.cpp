// A phone-app reading too large for an amount: the app stores what it is given (the
// embedded database hands it over as an integer, the server as numeric text); both
// listings show it as not importable with its reason, never a wrapped figure or 0,
// and list the month's other readings as always.
#include <QtTest/QtTest>

#include "common/db.h"
#include "common/guarded.h"
#include "common/text.h"
#include "energy/appreadings.h"
#include "support/demosession.h"
#include "support/testdb.h"

class TestAppReadingRange : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    // Stores the reading as the app does, its digits as text.
    static void writeAsTheApp(const QString& meter, const QString& reading, const QString& month)
    {
        const QDateTime taken(QDate(month.left(4).toInt(), month.mid(4, 2).toInt(), 5), QTime(9, 30));
        Db::shared().execute(S("INSERT INTO 能耗APP抄见数 (管理处ID, 表具种类, 表具编号, 抄见数, 抄表日期, 抄表人) VALUES ('32', '电表', ?, ?, ?, '张三')"),
                             {meter, reading, taken});
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }
    void cleanupTestCase() { m_db.reset(); }

    // A reading beyond the range is listed as stored and not importable with its
    // reason; the month's other readings are listed and imported as always, and the
    // import passes it over with the reason and marks it processed.
    void readingBeyondTheRangeIsListedNotImportable_data()
    {
        QTest::addColumn<bool>("tenant");
        QTest::addColumn<QString>("meter");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("month");
        QTest::newRow("tenant meter") << true << "DB32-01" << "DB32-02" << monthKeyOf(QDate::currentDate().addMonths(2));
        QTest::newRow("master meter") << false << "DB32-Z01" << "DB32-Z02" << monthKeyOf(QDate::currentDate().addMonths(3));
    }
    void readingBeyondTheRangeIsListedNotImportable()
    {
        QFETCH(bool, tenant);
        QFETCH(QString, meter);
        QFETCH(QString, other);
        QFETCH(QString, month);
        Db& db = Db::shared();
        writeAsTheApp(meter, S("99999999999999"), month);
        const energy::AppQuery q{S("32"), S("电表"), month};
        auto list = [&] { return tenant ? energy::tenantAppLines(db, q) : energy::otherAppLines(db, q); };
        writeAsTheApp(other, S("120"), month);
        QList<energy::AppLine> lines;
        QString shown;
        QVERIFY2(runGuarded([&] { lines = list(); }, [&](const DbError& e) { shown = e.text(); }), qPrintable(shown));
        QCOMPARE(lines.size(), 2);
        const energy::AppLine* big = nullptr;
        for (const energy::AppLine& l : lines)
            if (l.record.meter == meter) big = &l;
        QVERIFY2(big, "the reading beyond the range is not listed");
        QCOMPARE(big->record.unreadable, S("抄见数99999999999999超出可以保存的范围，不能导入"));
        QVERIFY(big->reading.startsWith(S("99999999999999")));
        QVERIFY(big->consumption.isEmpty());
        QVERIFY(!big->normal && !big->sameOk && !big->averageOk);
        // Confirmed or not, the import never takes it; it takes the others.
        QList<energy::AppImportLine> in;
        for (const energy::AppLine& l : lines) in << energy::AppImportLine{l.record, l.consumption, l.normal, true};
        const energy::AppImportResult r = energy::importAppReadings(db, tenant, in, S("管理员"));
        QVERIFY2(r.ok, qPrintable(r.message));
        bool skipped = false;
        for (const energy::AppImportRow& row : r.skipped)
            if (row.meter == meter) skipped = row.what == S("抄见数99999999999999超出可以保存的范围，不能导入，未导入，已核对");
        QVERIFY2(skipped, qPrintable(energy::appImportLines(r.skipped).join(S("\n"))));
        QCOMPARE(r.imported, 1);
        QVERIFY(!db.exists(S("SELECT 1 FROM 单元抄表信息 WHERE 表具编号 = ? AND 年月 = ?"), {meter, month}));
        const QDateTime monthStart(QDate(month.left(4).toInt(), month.mid(4, 2).toInt(), 1), QTime(0, 0));
        QVERIFY(!db.exists(S("SELECT 1 FROM 能耗APP抄见数 WHERE 表具编号 = ? AND 核对日期 IS NULL AND 抄表日期 >= ?"), {meter, monthStart}));
        db.execute(S("DELETE FROM 能耗APP抄见数 WHERE 表具编号 IN (?, ?) AND 抄表日期 >= ?"), {meter, other, monthStart});
        db.execute(S("DELETE FROM 单元抄表信息 WHERE 年月 = ?"), {month});
    }

    // The largest whole reading a reading column keeps lists as it stands.
    void largestReadingListsAsItStands()
    {
        Db& db = Db::shared();
        const QString month = monthKeyOf(QDate::currentDate().addMonths(5));
        writeAsTheApp(S("DB32-Z01"), S("999999999"), month);
        const QList<energy::AppLine> lines = energy::otherAppLines(db, energy::AppQuery{S("32"), S("电表"), month});
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().record.reading, S("999999999"));
        QVERIFY(lines.first().record.unreadable.isEmpty());
        db.execute(S("DELETE FROM 能耗APP抄见数 WHERE 表具编号 = 'DB32-Z01' AND 抄见数 = 999999999"));
    }
};

QTEST_MAIN(TestAppReadingRange)
#include "tst_appreadingrange.moc"
