#include <QSqlQuery>
#include <QtTest>

#include "common/db.h"
#include "reports/collectionlists.h"
#include "reports/dailycollections.h"
#include "support/testdb.h"

// The demo installation's day at the cashier's desk: a new user opening the daily
// report on today finds, in each of two offices, receipt lines, collections without
// receipt and refunds; office 34 is the one the daily report's office list offers.
class TestCollectionDemo : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    static QStringList column(const QString& sql)
    {
        QStringList out;
        QSqlQuery q = Db::shared().exec(sql);
        while (q.next()) out << q.value(0).toString();
        return out;
    }

private slots:
    void initTestCase() { m_db = std::make_unique<TestDb>(true); }
    void cleanupTestCase() { m_db.reset(); }

    void dailyReportOffersTheStreetOffice()
    {
        const QStringList offices = reports::departmentCommercialOffices(Db::shared(), QStringLiteral("0101"));
        QVERIFY2(offices.contains(QStringLiteral("34 商业街")), qPrintable(offices.join(QLatin1Char('|'))));
    }

    void todayHasEveryKindOfLine_data()
    {
        QTest::addColumn<QString>("office");
        QTest::newRow("office 34") << "34";
        QTest::newRow("office 33") << "33";
    }
    void todayHasEveryKindOfLine()
    {
        QFETCH(QString, office);
        reports::DailyConditions c;
        c.office = office;
        c.items = column(QStringLiteral("SELECT DH FROM SetupSFXM"));
        c.methods = column(QStringLiteral("SELECT 收款方式 FROM 收款方式列表"));
        c.from = c.to = QDate::currentDate();
        const reports::DailyLists lists = reports::dailyCollections(Db::shared(), c, report::quietRun());
        int onReceipt = 0, withoutReceipt = 0;
        for (const reports::DailyLine& l : lists.collections) ++(l.book.isEmpty() ? withoutReceipt : onReceipt);
        QVERIFY(onReceipt > 0);
        QVERIFY(withoutReceipt > 0);
        QVERIFY(!lists.refunds.isEmpty());
    }
};

QTEST_MAIN(TestCollectionDemo)
#include "tst_collectiondemo.moc"
