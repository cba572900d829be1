#include <QSqlQuery>
#include <QtTest>

#include "collection/deskchoices.h"
#include "common/db.h"
#include "exchange/exchangedata.h"
#include "common/decimal.h"
#include "reports/arrears.h"
#include "reports/assessment.h"
#include "reports/collectionlists.h"
#include "reports/collectionsummary.h"
#include "reports/collectiontrees.h"
#include "reports/dailycollections.h"
#include "reports/monthlyanalysis.h"
#include "reports/monthlyb.h"
#include "reports/monthlyc.h"
#include "reports/yearlycollections.h"
#include "support/testdb.h"

namespace monthlyb = reports::monthlyb;
namespace monthlyc = reports::monthlyc;

// The demo installation as a new user finds it: the reports that count the same money
// give the same figure, and where the reports' own rules count different money the
// test names the difference and checks it.
namespace {

Decimal figure(const QString& text)
{
    return text.trimmed().isEmpty() ? Decimal() : Decimal::fromText(text.trimmed());
}

QString money(const Decimal& d)
{
    return d.toString(2);
}

QStringList texts(const QString& sql)
{
    QStringList out;
    QSqlQuery q = Db::shared().exec(sql);
    while (q.next()) out << q.value(0).toString().trimmed();
    return out;
}

Decimal sumOf(const QString& sql, const QVariantList& binds)
{
    return Decimal::fromVariant(Db::shared().scalar(sql, binds));
}

} // namespace

class TestDemoAgreement : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    QStringList m_offices{QStringLiteral("32"), QStringLiteral("33"), QStringLiteral("34")};
    QStringList m_items, m_methods;
    QDate m_today;
    QString m_month;

    static void officeRows()
    {
        QTest::addColumn<QString>("office");
        QTest::newRow("32 购物中心一期") << "32";
        QTest::newRow("33 购物中心二期") << "33";
        QTest::newRow("34 商业街") << "34";
    }

    // Report B or C of the month for one office (grouped by office, every fee item): its
    // total row.
    QStringList monthlyTotal(bool vatEdition, const QString& office) const
    {
        monthlyc::Choices c;
        c.month = m_month;
        c.offices = {office};
        c.items = m_items;
        c.grouping = monthlyb::Grouping::Office;
        c.natures = texts(QStringLiteral("SELECT FWXZ_DH FROM FWXZK"));
        const QList<QStringList> rows = vatEdition ? monthlyc::runTexts(Db::shared(), c) : monthlyb::runTexts(Db::shared(), c);
        return rows.isEmpty() ? QStringList() : rows.last();
    }

    QStringList analysisTotal(const QString& office) const
    {
        reports::analysis::MonthConditions a;
        a.office = office;
        a.month = m_month;
        a.items = m_items;
        const report::Rows rows = reports::analysis::contractRows(Db::shared(), a);
        QStringList out;
        for (const QVariant& v : rows.last()) out << v.toString();
        return out;
    }

    // The figure of one office in a column of an arrears or advance summary (rows
    // "序, office entry, item, …").
    Decimal byOfficeTotal(reports::ArrearsKind kind, const QString& office, int column) const
    {
        reports::ArrearsConditions c;
        c.kind = kind;
        c.cutoff = m_today;
        c.offices = {office};
        c.items = m_items;
        QList<QStringList> shown = reports::arrearsShown(kind, m_today.year(), reports::arrearsRows(Db::shared(), c));
        shown.removeLast(); // 合计
        Decimal sum;
        for (const QStringList& r : shown) sum += figure(r.at(column));
        return sum;
    }

    // The total of a kind's whole list for every office (its "合计" row).
    Decimal listTotal(reports::ArrearsKind kind, int column) const
    {
        reports::ArrearsConditions c;
        c.kind = kind;
        c.cutoff = m_today;
        c.offices = m_offices;
        c.items = m_items;
        return figure(reports::arrearsShown(kind, m_today.year(), reports::arrearsRows(Db::shared(), c)).last().at(column));
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        m_items = texts(QStringLiteral("SELECT DH FROM SetupSFXM WHERE 终止日期 IS NULL ORDER BY DH"));
        m_methods = texts(QStringLiteral("SELECT 收款方式 FROM 收款方式列表"));
        m_today = QDate::currentDate();
        m_month = m_today.toString(QStringLiteral("yyyyMM"));
    }

    // Every receivable the demo generated from a fee period falls due in the month its
    // period implies, so that the receivables analysis ages it: monthly rent in its own
    // month, the quarterly management fee in each quarter's first month.
    void generatedReceivablesHaveTheirDueMonths()
    {
        QCOMPARE(Db::shared().scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ WHERE 收费时段ID IS NOT NULL AND ZJ_NY IS NULL")).toInt(), 0);
        QCOMPARE(Db::shared().scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ WHERE DJ_ID IS NOT NULL AND ZJ_NY IS NULL")).toInt(), 0);
        const QStringList monthly = texts(QStringLiteral("SELECT DISTINCT CASE WHEN w.ZJ_NY = w.ZJ_CNY THEN 'same' ELSE w.ZJ_CNY END FROM WYZJ w "
                                                         "JOIN 合同收费标准设置 p ON p.ID = w.收费时段ID WHERE p.计费间隔 = 1"));
        QCOMPARE(monthly, QStringList{QStringLiteral("same")});
        const QStringList quarterly = texts(QStringLiteral("SELECT DISTINCT SUBSTR(w.ZJ_NY, 5, 2) FROM WYZJ w JOIN 合同收费标准设置 p ON p.ID = w.收费时段ID "
                                                           "WHERE p.计费间隔 = 3 AND p.起始日期 = '2023-01-01' ORDER BY 1"));
        QCOMPARE(quarterly, (QStringList{QStringLiteral("01"), QStringLiteral("04"), QStringLiteral("07"), QStringLiteral("10")}));
    }
    void cleanupTestCase() { m_db.reset(); }

    // The offices the cashiers' desk collects in are the ones the daily list and the
    // receivable lists offer, so that every desk receipt has a daily report; the
    // exchanges keep an office of their own kind to issue their invoices in.
    void deskOfficesHaveTheirDailyReports()
    {
        Db& db = Db::shared();
        QStringList desk, daily, receivable, exchanging;
        for (const collection::DeskOffice& o : collection::deskOffices(db)) desk << o.code;
        for (const reference::OfficeChoice& o : reports::departmentCommercialOffices(db, QStringLiteral("0101"))) daily << o.code;
        for (const reports::RegionOffice& o : reports::regionOffices(db, QStringLiteral("0101"), QStringLiteral("admin"))) receivable << o.code;
        for (const exchange::ExchangeOffice& o : exchange::exchangeOfficeChoices(db, QStringLiteral("0101"))) exchanging << o.code;
        QCOMPARE(desk, m_offices);
        QCOMPARE(daily, desk);
        QCOMPARE(receivable, desk);
        QCOMPARE(exchanging, QStringList{QStringLiteral("35")});
    }

    // Today's collections of an office: the daily report's collection subtotal, the
    // office's rows of the collection summary and the yearly summary's total. The
    // offices share one department, and each receipt counts only in the office it names.
    // The yearly summary counts contract receivables alone: a receipt line that pays no
    // contract receivable (the invoice the invoicing window issued today for office 32)
    // is in the other two and not in it. (Collections by parking space, which the daily
    // report does not list, and refunds, which only the daily report lists, are none or
    // left aside here.)
    void todaysCollections_data() { officeRows(); }
    void todaysCollections()
    {
        QFETCH(QString, office);
        Db& db = Db::shared();

        reports::DailyConditions d;
        d.office = office;
        d.items = m_items;
        d.methods = m_methods;
        d.from = d.to = m_today;
        Decimal daily, paysNoContract, onReceipts;
        for (const reports::DailyLine& l : reports::dailyCollections(db, d, report::quietRun()).collections) {
            daily += l.amount;
            if (!l.book.isEmpty()) {
                onReceipts += l.amount;
                const QString named = db.scalar(QStringLiteral("SELECT COALESCE(管理处, '') FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?"),
                                                {l.book, l.number})
                                          .toString();
                QVERIFY2(named.isEmpty() || named == office, qPrintable(l.book + QLatin1Char('/') + l.number + QStringLiteral(" names ") + named));
            }
            if (!l.book.isEmpty()
                && !db.exists(QStringLiteral("SELECT 1 FROM WYZJ w JOIN 合同信息 h ON h.合同编号 = w.合同编号 "
                                             "WHERE w.票据入库单编号 = ? AND w.发票号码 = ?"),
                              {l.book, l.number}))
                paysNoContract += l.amount;
        }
        QVERIFY2(!daily.isZero(), "the demo collects in every office today");
        // The receipts-and-refunds list reads the office's receipts alike.
        reports::DailyConditions byName = d;
        byName.items = texts(QStringLiteral("SELECT DISTINCT 显示名称 FROM SetupSFXM WHERE 显示名称 IS NOT NULL"));
        Decimal listed;
        for (const reports::RefundLine& l : reports::receiptsAndRefunds(db, byName, report::quietRun()))
            if (!l.book.isEmpty()) listed += Decimal::fromVariant(l.amount);
        QCOMPARE(money(listed), money(onReceipts));

        reports::SummaryConditions s;
        s.offices = m_offices;
        s.items = m_items;
        s.methods = m_methods;
        s.from = s.to = m_today;
        Decimal summary;
        for (const reports::SummaryRow& r : reports::collectionSummary(db, s, report::quietRun()))
            if (r.office == office) summary += Decimal::fromVariant(r.amount);
        QCOMPARE(money(summary), money(daily));

        reports::YearlyConditions y;
        y.offices = m_offices;
        y.items = m_items;
        y.from = y.to = m_today;
        Decimal yearly;
        if (const auto sums = reports::yearlyCollections(db, y))
            for (const QVariantList& r : reports::yearlyRows(*sums))
                if (r.at(1).toString().section(QLatin1Char(' '), 0, 0) == office) yearly = figure(r.last().toString());
        QCOMPARE(money(yearly), money(daily - paysNoContract));
    }

    // The summary's "合计" is the offices' daily collections added once each: no receipt
    // of the shared department is counted again under another office.
    void summaryTotalCountsEachReceiptOnce()
    {
        Db& db = Db::shared();
        Decimal daily;
        for (const QString& office : m_offices) {
            reports::DailyConditions d;
            d.office = office;
            d.items = m_items;
            d.methods = m_methods;
            d.from = d.to = m_today;
            for (const reports::DailyLine& l : reports::dailyCollections(db, d, report::quietRun()).collections) daily += l.amount;
        }
        reports::SummaryConditions s;
        s.offices = m_offices;
        s.items = m_items;
        s.methods = m_methods;
        s.from = s.to = m_today;
        const QList<reports::ShownRow> grid = reports::summaryGrid(reports::collectionSummary(db, s, report::quietRun()));
        QCOMPARE(grid.last().cells.at(1), QStringLiteral("合计"));
        QCOMPARE(grid.last().cells.at(4), money(daily));
        // Collected without a receipt, a collection is income, not tax: the summary's tax
        // is that of the receipt lines alone.
        for (const reports::ShownRow& r : grid)
            if (!r.band && r.cells.at(4) == r.cells.at(5)) QVERIFY2(figure(r.cells.at(4)).isZero(), qPrintable(r.cells.join(QLatin1Char('|'))));
    }

    // Report C counts the month's collections net of tax with the tax in a column of its
    // own: net plus tax ([7] … [11], its 实收合计 [12]) is what report B collects ([11]).
    // C's rules would make them differ by the tax of lines prepaid in the month (its
    // prepayment is gross, its tax column takes every line collected) and of lines
    // refunded in it (a refund takes back the net); the demo's month has neither.
    void reportsBAndCCollectAlike_data() { officeRows(); }
    void reportsBAndCCollectAlike()
    {
        QFETCH(QString, office);
        const QStringList b = monthlyTotal(false, office);
        const QStringList c = monthlyTotal(true, office);
        QCOMPARE(b.value(1), QStringLiteral("合计"));
        QCOMPARE(c.value(1), QStringLiteral("合计"));
        Decimal netAndTax;
        for (int col = 7; col <= 11; ++col) netAndTax += figure(c.at(col));
        QCOMPARE(money(netAndTax), b.at(11));
        QCOMPARE(c.at(12), b.at(11));
        QCOMPARE(c.at(7), b.at(7)); // the month's own receivables, collected without tax
        // And so the month's collection rate ((收当月 + 预收转入) / 当月应收), which C gave as
        // 0.00 % while it booked the collections as tax.
        QCOMPARE(c.at(19), b.at(17));
    }

    // The monthly analysis's 应收合计 and report B's 合计应收 of an office and month. The
    // analysis counts the office's contracts and what of their charges was still open
    // when the month began; report B adds the owner accounts' opening balances still owed
    // at the year's start, and counts this year's charges and the old arrears owed at the
    // year's start whether or not they were paid before the month. So B = analysis + the
    // opening balances owed + the contracts' charges paid before the month (old arrears
    // only when paid within the year).
    void analysisAndReportBReceivable_data() { officeRows(); }
    void analysisAndReportBReceivable()
    {
        QFETCH(QString, office);
        const QDate yearStart(m_today.year(), 1, 1);
        const QDate monthStart(m_today.year(), m_today.month(), 1);
        const QString yearMonth1 = yearStart.toString(QStringLiteral("yyyyMM"));
        const Decimal openingOwed =
            sumOf(QStringLiteral("SELECT SUM(q.QC_yszj - COALESCE((SELECT SUM(c.SZ_je) FROM WYSZ c WHERE c.QC_ID = q.QC_ID AND c.sz_szrq < ?), 0)) "
                                 "FROM WYZQ q JOIN 业主表 a ON a.ZH_ID = q.ZH_ID JOIN 室表 s ON s.S_ID = a.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID "
                                 "WHERE b.管理处 = ?"),
                  {dateParam(yearStart), office});
        const Decimal paidBefore =
            sumOf(QStringLiteral("SELECT SUM(z.ZJ_JE) FROM WYZJ z JOIN 合同信息 h ON h.合同编号 = z.合同编号 JOIN SetupSFXM f ON f.DH = z.ZJ_LX "
                                 "WHERE h.区域代号 = ? AND z.ZJ_CNY < ? AND z.ZJ_SKRQ < ? AND NOT (z.ZJ_CNY < ? AND z.ZJ_SKRQ < ?)"),
                  {office, m_month, dateTimeParam(monthStart.startOfDay()), yearMonth1, dateTimeParam(yearStart.startOfDay())});
        const QStringList a = analysisTotal(office);
        const QStringList b = monthlyTotal(false, office);
        QCOMPARE(a.value(1), QStringLiteral("总计"));
        QCOMPARE(money(figure(a.at(6)) + openingOwed + paidBefore), b.at(6));
        // Three decimals are the analysis's own format for every amount.
        QVERIFY2(a.at(6).isEmpty() || a.at(6).section(QLatin1Char('.'), 1).size() == 3, qPrintable(a.at(6)));
    }

    // Arrears at today of the contracts by office (项目欠费汇总统计) are the monthly
    // analysis's 欠收合计 of the month: both count the contracts' charges up to the month
    // still unpaid (the summary also leaves out lines adjusted by the cut-off day, which
    // the demo's contracts have none of). Amounts collected ahead (项目溢收汇总统计) are
    // its 预收余额.
    void arrearsSummariesAndMonthlyAnalysis_data() { officeRows(); }
    void arrearsSummariesAndMonthlyAnalysis()
    {
        QFETCH(QString, office);
        const QStringList a = analysisTotal(office);
        QCOMPARE(money(byOfficeTotal(reports::ArrearsKind::ArrearsByOffice, office, 7)), money(figure(a.at(15))));
        QCOMPARE(money(byOfficeTotal(reports::ArrearsKind::AdvanceByOffice, office, 7)), money(figure(a.at(14))));
    }

    // The account lists (项目欠费统计, 项目溢收统计) count the owner accounts' receivables,
    // the summaries (项目欠费汇总统计, 项目溢收汇总统计) the contracts': they share no
    // receivable, and together they hold every receivable of the offices that is owed
    // (charged up to the month, neither collected nor adjusted by today) or collected
    // ahead (charged after the month, collected and not adjusted by today).
    void arrearsListsAndSummaries_data()
    {
        QTest::addColumn<bool>("advance");
        QTest::newRow("arrears") << false;
        QTest::newRow("advance") << true;
    }
    void arrearsListsAndSummaries()
    {
        QFETCH(bool, advance);
        const Decimal summary = listTotal(advance ? reports::ArrearsKind::AdvanceByOffice : reports::ArrearsKind::ArrearsByOffice, 7);
        const Decimal accounts = listTotal(advance ? reports::ArrearsKind::AdvanceByAccount : reports::ArrearsKind::ArrearsByAccount, 11);
        const QVariant start = dateTimeParam(m_today.startOfDay());
        const QString state = advance ? QStringLiteral("z.ZJ_CNY > ? AND z.ZJ_SKRQ <= ?") : QStringLiteral("z.ZJ_CNY <= ? AND (z.ZJ_SKRQ IS NULL OR z.ZJ_SKRQ > ?)");
        const QString rows = QStringLiteral("FROM WYZJ z JOIN SetupSFXM f ON f.DH = z.ZJ_LX WHERE %1 AND (z.ZJ_Tzrq IS NULL OR z.ZJ_Tzrq > ?) AND ").arg(state);
        const Decimal contracts = sumOf(QStringLiteral("SELECT SUM(z.ZJ_JE) ") + rows +
                                            QStringLiteral("z.合同编号 IN (SELECT 合同编号 FROM 合同信息 WHERE 区域代号 IN ('32', '33', '34'))"),
                                        {m_month, start, start});
        const Decimal households = sumOf(QStringLiteral("SELECT SUM(z.ZJ_JE) ") + rows +
                                             QStringLiteral("z.ZH_ID IN (SELECT a.ZH_ID FROM 业主表 a JOIN 室表 s ON s.S_ID = a.S_ID "
                                                            "JOIN 楼表 b ON b.L_ID = s.L_ID WHERE b.管理处 IN ('32', '33', '34'))"),
                                         {m_month, start, start});
        QCOMPARE(money(summary), money(contracts));
        QCOMPARE(money(accounts), money(households));
        // The demo has both kinds of payer on both lists: a new user sees figures on each.
        QVERIFY2(!summary.isZero() && !accounts.isZero(), qPrintable(money(summary) + QLatin1Char('/') + money(accounts)));
    }

    // The collection assessment offers each department once, though three offices name it.
    void assessmentOffersEachDepartmentOnce()
    {
        QStringList departments;
        for (const reports::AssessmentDepartment& d : reports::assessmentDepartments(Db::shared())) departments << d.text();
        QVERIFY(departments.contains(QStringLiteral("0101 商业管理部")));
        QCOMPARE(departments.removeDuplicates(), qsizetype(0));
    }
};

QTEST_MAIN(TestDemoAgreement)
#include "tst_demoagreement.moc"
