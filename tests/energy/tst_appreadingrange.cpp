// A phone-app reading too large for an amount: the app stores what it is given, and
// both listings refuse it naming the reading (the embedded database hands it over as
// an integer, the server as numeric text), never listing a wrapped figure or 0.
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

    void readingBeyondTheRangeIsRefused_data()
    {
        QTest::addColumn<bool>("tenant");
        QTest::addColumn<QString>("meter");
        QTest::addColumn<QString>("month");
        QTest::newRow("tenant meter") << true << "DB32-01" << monthKeyOf(QDate::currentDate().addMonths(2));
        QTest::newRow("master meter") << false << "DB32-Z01" << monthKeyOf(QDate::currentDate().addMonths(3));
    }
    void readingBeyondTheRangeIsRefused()
    {
        QFETCH(bool, tenant);
        QFETCH(QString, meter);
        QFETCH(QString, month);
        Db& db = Db::shared();
        writeAsTheApp(meter, S("99999999999999"), month);
        const energy::AppQuery q{S("32"), S("电表"), month};
        QString shown;
        QList<energy::AppLine> lines;
        const bool listed = runGuarded([&] { lines = tenant ? energy::tenantAppLines(db, q) : energy::otherAppLines(db, q); },
                                       [&](const DbError& e) { shown = e.text(); });
        QVERIFY2(!listed, qPrintable(lines.isEmpty() ? S("listed nothing") : lines.first().record.reading));
        QVERIFY2(shown.startsWith(S("数值99999999999999")) && shown.contains(S("超出")), qPrintable(shown));
        // The largest whole reading a reading column keeps lists as it stands.
        db.execute(S("UPDATE 能耗APP抄见数 SET 抄见数 = ? WHERE 表具编号 = ? AND 核对日期 IS NULL"), {S("999999999"), meter});
        lines = tenant ? energy::tenantAppLines(db, q) : energy::otherAppLines(db, q);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().record.reading, S("999999999"));
        db.execute(S("DELETE FROM 能耗APP抄见数 WHERE 表具编号 = ?"), {meter});
    }
};

QTEST_MAIN(TestAppReadingRange)
#include "tst_appreadingrange.moc"
