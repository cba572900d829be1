#include <QSqlQuery>
#include <QtTest>

#include "common/db.h"
#include "invoicing/invoicestats.h"
#include "receipts/receiptstore.h"
#include "reports/collectionlists.h"
#include "reports/collectionsummary.h"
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

    // Receipt numbers repeat in every book. The demo's internal exchange gave ZP0001
    // 00000003 for ZP0001 00000030: that invoice alone is the document given, and stays
    // out of the cash reports, marked "(换票)" in the invoice statistics. The same number
    // in another book is a receipt of its own and counts: ZZ0001 00000003 of the demo,
    // and ZDY 00000003, the street's third desk receipt of the day.
    void onlyTheExchangesOwnDocumentLeavesTheCashReports_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("office");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("counted");
        QTest::newRow("the exchange's invoice") << "ZP0001" << "32" << "03" << false;
        QTest::newRow("the demo's special invoice") << "ZZ0001" << "32" << "04" << true;
        QTest::newRow("a desk receipt of the street") << "ZDY" << "34" << "02" << true;
    }
    void onlyTheExchangesOwnDocumentLeavesTheCashReports()
    {
        QFETCH(QString, book);
        QFETCH(QString, office);
        QFETCH(QString, item);
        QFETCH(bool, counted);
        Db& db = Db::shared();
        const QString number = QStringLiteral("00000003");
        const QDate today = QDate::currentDate();
        if (!db.exists(QStringLiteral("SELECT 1 FROM 票据 WHERE 入库单编号 = 'ZDY' AND 票据编号 = ?"), {number})) {
            // The street's desk receipts of the day, numbered by the printer: the third is 750.00.
            ReceiptData d;
            d.layoutName = QStringLiteral("商业收款收据");
            d.paymentMethod = QStringLiteral("现金");
            d.issueDate = d.collectionDate = today;
            d.payer = QStringLiteral("商业街散户");
            d.office = QStringLiteral("34");
            ReceiptLine l;
            l.项目 = QStringLiteral("物业管理费");
            l.收费项目代号 = QStringLiteral("02");
            l.数量 = Decimal(1);
            d.lines = {l};
            QString stored;
            for (const char* amount : {"100.00", "200.00", "750.00"}) {
                d.lines[0].单价 = d.lines[0].金额 = Decimal::fromText(QString::fromLatin1(amount));
                stored = receipt::storeNumbered(db, QStringLiteral("ZDY"), d,
                                                {QStringLiteral("0101"), QStringLiteral("0001"), QStringLiteral("管理员")})
                             .number;
            }
            QCOMPARE(stored, number);
        }
        const QStringList items = column(QStringLiteral("SELECT DH FROM SetupSFXM"));
        const QStringList methods = column(QStringLiteral("SELECT 收款方式 FROM 收款方式列表"));
        const QDate from = today.addMonths(-1);

        reports::DailyConditions daily;
        daily.office = office;
        daily.items = items;
        daily.methods = methods;
        daily.from = from;
        daily.to = today;
        QStringList listed;
        for (const reports::DailyLine& l : reports::dailyCollections(db, daily, report::quietRun()).collections)
            listed << l.book + QLatin1Char('/') + l.number;
        QCOMPARE(listed.contains(book + QLatin1Char('/') + number), counted);

        const reports::DetailConditions detail{office, item, methods, from, today};
        QStringList summed;
        for (const reports::ShownRow& r : reports::collectionDetail(db, detail, report::quietRun()))
            summed << r.cells.at(1) + QLatin1Char('/') + r.cells.at(2);
        QCOMPARE(summed.contains(book + QLatin1Char('/') + number), counted);

        invoicing::StatsConditions stats;
        stats.office = office;
        stats.start = from;
        stats.end = today;
        stats.feeItems = items;
        stats.receiptTypes = column(QStringLiteral("SELECT 票据类型代号 FROM 票据类型"));
        stats.methods = methods;
        QStringList numbers;
        for (const invoicing::StatsLine& l : invoicing::invoiceStatistics(db, stats))
            if (l.book == book && l.number.startsWith(number)) numbers << l.number;
        QCOMPARE(numbers.size(), 1);
        for (const QString& n : numbers) QCOMPARE(n.endsWith(QStringLiteral("(换票)")), !counted);
    }
};

QTEST_MAIN(TestCollectionDemo)
#include "tst_collectiondemo.moc"
