#include <QSqlQuery>
#include <QtTest>

#include "common/db.h"
#include "reports/collectionlists.h"
#include "reports/dailycollections.h"
#include "support/testdb.h"

// The demo installation's day at the cashier's desk: a new user opening the daily
// report on today finds office 32's receipt lines, and in offices 33 and 34 collections
// without receipt and refunds; office 34 is the one the daily report's office list offers.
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
        QStringList offices;
        for (const reference::OfficeChoice& o : reports::departmentCommercialOffices(Db::shared(), QStringLiteral("0101"))) offices << o.text();
        QVERIFY2(offices.contains(QStringLiteral("34 商业街")), qPrintable(offices.join(QLatin1Char('|'))));
    }

    // The offices share the demo department; the day's receipts name office 32 and count
    // there alone, so the street and the second mall list only their own collections
    // without receipt and refunds, never office 32's receipts.
    void todayHasEveryKindOfLine_data()
    {
        QTest::addColumn<QString>("office");
        QTest::addColumn<bool>("receipts");
        QTest::addColumn<bool>("withoutReceipt");
        QTest::newRow("office 32") << "32" << true << false;
        QTest::newRow("office 33") << "33" << false << true;
        QTest::newRow("office 34") << "34" << false << true;
    }
    void todayHasEveryKindOfLine()
    {
        QFETCH(QString, office);
        QFETCH(bool, receipts);
        QFETCH(bool, withoutReceipt);
        reports::DailyConditions c;
        c.office = office;
        c.items = column(QStringLiteral("SELECT DH FROM SetupSFXM"));
        c.methods = column(QStringLiteral("SELECT 收款方式 FROM 收款方式列表"));
        c.from = c.to = QDate::currentDate();
        const reports::DailyLists lists = reports::dailyCollections(Db::shared(), c, report::quietRun());
        int onReceipt = 0, noReceipt = 0;
        for (const reports::DailyLine& l : lists.collections) ++(l.book.isEmpty() ? noReceipt : onReceipt);
        QCOMPARE(onReceipt > 0, receipts);
        QCOMPARE(noReceipt > 0, withoutReceipt);
        QCOMPARE(!lists.refunds.isEmpty(), withoutReceipt);
    }
};

QTEST_MAIN(TestCollectionDemo)
#include "tst_collectiondemo.moc"
