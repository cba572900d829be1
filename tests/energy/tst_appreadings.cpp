// Phone-app readings: the plain checks (difference tolerance, consumption, average,
// second readings, accepted rows), then on a real database with the writer as the app:
// both listings (previous reading, last year, twelve-month average, duplicates), the
// import (inserts, updates, the billed reading left unstamped, stamps) and a failing
// import that leaves nothing.
#include <QtTest/QtTest>

#include <QSqlQuery>
#include <QSqlRecord>

#include "common/db.h"
#include "common/text.h"
#include "energy/appreadings.h"
#include "energy/frm能耗APP抄见数导入_columns.h"
#include "energy/readingrules.h"
#include "energy/readings.h"
#include "support/demosession.h"
#include "support/testdb.h"

namespace {

using namespace energy;

QString appMonth(int ahead)
{
    return monthKeyOf(QDate::currentDate().addMonths(ahead));
}

QDateTime appTime(const QString& month, int day)
{
    return QDateTime(QDate(month.left(4).toInt(), month.mid(4, 2).toInt(), day), QTime(9, 30));
}

const AppLine* lineOf(const QList<AppLine>& lines, const QString& meter, int nth = 0)
{
    for (const AppLine& l : lines)
        if (l.record.meter == meter && nth-- == 0) return &l;
    return nullptr;
}

// The listed lines as the import takes them, none confirmed.
QList<AppImportLine> importLines(const QList<AppLine>& lines)
{
    QList<AppImportLine> out;
    for (const AppLine& l : lines) out << AppImportLine{l.record, l.consumption, l.normal, false};
    return out;
}

// Every row of a table as text, in key order: a refusal leaves it as it was.
QStringList tableSnapshot(const QString& table)
{
    QSqlQuery q = Db::shared().exec(S("SELECT * FROM %1 ORDER BY ID").arg(table));
    QStringList rows;
    while (q.next()) {
        QStringList values;
        for (int c = 0; c < q.record().count(); ++c) {
            const QVariant v = q.value(c);
            values << (v.isNull() ? S("<null>") : v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex()) : v.toString());
        }
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// A master-kind meter of office 32 that serves no tenant, with the multiplier given.
void addOtherMeter(const QString& meter, const QString& multiplier)
{
    Db& db = Db::shared();
    const QString attribute = db.scalar(S("SELECT 编号 FROM 表具属性设置 WHERE 表具种类 = '电表' AND 业户表 = 0 ORDER BY 编号")).toString();
    db.execute(S("INSERT INTO 电表设置 (电表编号, 管理处, 种类, 器具名称, 属性, 倍率, 状态) VALUES (?, '32', '电表', NULL, ?, ?, 1)"),
               {meter, attribute, multiplier});
}

int stampedOf(const QList<qint64>& ids)
{
    int n = 0;
    for (qint64 id : ids) n += Db::shared().scalar(S("SELECT COUNT(*) FROM 能耗APP抄见数 WHERE ID = ? AND 核对日期 IS NOT NULL"), {id}).toInt();
    return n;
}

} // namespace

class TestAppReadings : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }
    void cleanupTestCase() { m_db.reset(); }

    void comparisons_data()
    {
        QTest::addColumn<QString>("p");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("within");
        // The tolerance is a share of the difference itself: under 100 % only an equal value passes.
        QTest::newRow("equal at 20") << "100" << "100" << "20" << true;
        QTest::newRow("115 against 100 at 20") << "115" << "100" << "20" << false;
        QTest::newRow("125 against 100 at 20") << "125" << "100" << "20" << false;
        QTest::newRow("100.1 against 100 at 20") << "100.1" << "100" << "20" << false;
        QTest::newRow("any at 100") << "125" << "100" << "100" << true;
        QTest::newRow("no reference") << "125" << "0" << "20" << true;
        QTest::newRow("no rate, equal") << "100" << "100" << "0" << true;
        QTest::newRow("no rate, other") << "101" << "100" << "0" << false;
    }
    void comparisons()
    {
        QFETCH(QString, p);
        QFETCH(QString, reference);
        QFETCH(QString, rate);
        QFETCH(bool, within);
        QCOMPARE(withinDifference(Decimal::fromText(p), Decimal::fromText(reference), Decimal::fromText(rate)), within);
        const AppChecks marks = appChecks(p, reference, reference, rate);
        QCOMPARE(marks.same, within);
        QCOMPARE(marks.average, marks.same);
    }

    // The review's cells: the meter named as the register has it, the marks as √ and ×,
    // and the other grid without the address and tenant columns.
    void cellsAsShown()
    {
        AppLine l;
        l.record.meter = S("M-1");
        l.address = S("A座101");
        l.consumption = S("12.0");
        l.sameOk = true;
        l.duplicate = true;
        QCOMPARE(appMeterLabel(l), S("M-1"));
        l.meterName = S("电表");
        QCOMPARE(appMeterLabel(l), S("M-1【电表】"));
        l.meterStopped = true;
        QCOMPARE(appMeterLabel(l), S("M-1【电表(表具已停用)】"));
        const QStringList tenant = appCellsOf(l, true, 3);
        QCOMPARE(tenant.size(), int(tenantgrid::Count));
        QCOMPARE(tenant.at(tenantgrid::No), S("3"));
        QCOMPARE(tenant.at(tenantgrid::Address), S("A座101"));
        QCOMPARE(tenant.at(tenantgrid::SameCheck), S("√"));
        QCOMPARE(tenant.at(tenantgrid::AverageCheck), S("×"));
        QCOMPARE(tenant.at(tenantgrid::Duplicate), S("√"));
        QCOMPARE(tenant.at(tenantgrid::Normal), S("×"));
        QVERIFY(tenant.at(tenantgrid::Confirmed).isEmpty());
        const QStringList other = appCellsOf(l, false, 1);
        QCOMPARE(other.size(), int(othergrid::Count));
        QCOMPARE(other.at(othergrid::Consumption), S("12.0"));
        QCOMPARE(other.at(othergrid::Meter), S("M-1【电表(表具已停用)】"));
        // A reading that cannot be imported says why where its consumption would stand.
        l.consumption.clear();
        l.record.unreadable = S("抄见数99999999999999超出可以保存的范围，不能导入");
        QCOMPARE(appCellsOf(l, false, 1).at(othergrid::Consumption), l.record.unreadable);
        QCOMPARE(appCellsOf(l, true, 1).at(tenantgrid::Consumption), l.record.unreadable);
    }

    void figures()
    {
        QCOMPARE(appConsumption(S("150.0"), S("100.0"), S("1")), S("50.0"));
        QCOMPARE(appConsumption(S("150.0"), S(""), S("1")), S("150.0"));
        QCOMPARE(appConsumption(S("150.0"), S("100.0"), S("2.5")), S("125.0"));
        QCOMPARE(appAverage(Decimal(1200)), S("100.0"));
        QCOMPARE(appAverage(Decimal(1300)), S("108.3"));
        const QList<bool> twice = secondReadings({{S("A"), S("2026-03")}, {S("B"), S("2026-03")}, {S("A"), S("2026-03")}, {S("B"), S("2026-04")}});
        QCOMPARE(twice, (QList<bool>{true, false, true, false}));
    }

    void acceptedRows_data()
    {
        QTest::addColumn<QString>("consumption");
        QTest::addColumn<bool>("normal");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("zero never") << "0.0" << true << true << false;
        QTest::newRow("empty never") << "" << true << true << false;
        QTest::newRow("normal") << "12.0" << true << false << true;
        QTest::newRow("confirmed") << "12.0" << false << true << true;
        QTest::newRow("neither") << "12.0" << false << false << false;
        QTest::newRow("negative") << "-3.0" << true << false << true;
    }
    void acceptedRows()
    {
        QFETCH(QString, consumption);
        QFETCH(bool, normal);
        QFETCH(bool, confirmed);
        QFETCH(bool, accepted);
        QCOMPARE(appRowAccepted(consumption, normal, confirmed), accepted);
    }

    // A master-kind meter with twelve months of 100 before the month and the month
    // itself stored too: the average covers the twelve before; the previous reading
    // keeps its decimals.
    void otherMetersListedWithHistory()
    {
        Db& db = Db::shared();
        const QString month = S("203006");
        const QString attribute = db.scalar(S("SELECT 编号 FROM 表具属性设置 WHERE 表具种类 = '电表' AND 业户表 = 0 ORDER BY 编号")).toString();
        db.execute(S("INSERT INTO 电表设置 (电表编号, 管理处, 种类, 器具名称, 属性, 倍率, 状态) VALUES ('AV-01', '32', '电表', '平均表', ?, 1, 1)"), {attribute});
        for (int back = 12; back >= 0; --back) {
            const QString m = *stepMonth(month, -back);
            db.execute(S("INSERT INTO 单元抄表信息 (管理处, 表具种类, 表具编号, 年月, 本月抄见数, 耗量, 单价) VALUES ('32', '电表', 'AV-01', ?, ?, ?, 1.5)"),
                       {m, back == 1 ? S("1234.56") : S("1000"), back == 0 ? 500 : 100});
        }
        db.execute(S("UPDATE 能耗差异率设置 SET 差异率 = 20 WHERE 管理处ID = '32' AND 表具种类 = '电表'"));
        const qint64 id = writeAppReading(db, S("32"), S("电表"), S("AV-01"), Decimal::fromText(S("1334.56")), appTime(month, 5), S("张三"));
        const QList<AppLine> lines = otherAppLines(db, AppQuery{S("32"), S("电表"), month});
        QCOMPARE(lines.size(), 1);
        const AppLine& l = lines.first();
        QCOMPARE(l.record.meter, S("AV-01"));
        QCOMPARE(l.meterName, std::optional<QString>(S("平均表")));
        QVERIFY(!l.meterStopped);
        QCOMPARE(l.reading, S("1334.6"));
        QCOMPARE(l.last, S("1234.6"));
        QCOMPARE(l.record.last, S("1234.560"));
        QCOMPARE(l.record.price, Decimal::fromText(S("1.5")));
        QCOMPARE(l.consumption, S("100.0"));
        QCOMPARE(l.lastYear, S("100.0"));
        QCOMPARE(l.average, S("100.0"));
        QCOMPARE(l.rate, S("20.00"));
        QVERIFY(l.sameOk && l.averageOk);
        QVERIFY(l.normal);
        QVERIFY(!l.duplicate);
        QCOMPARE(l.record.appId, id);
    }

    // A master-kind meter's history with several rows in a month that counts (rows of two
    // links), or a latest month older than last month: the previous reading and price are
    // the latest month's row with the greatest reading text (then price text), last year's
    // consumption the month's greatest. Rows as "months back/link or -/reading/consumption/price".
    void otherMetersLatestRow_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("lastYear");
        QTest::newRow("single row last month") << QStringList{S("2/-/800/10/1"), S("1/-/900/20/1.25")} << S("900.0") << S("1.25") << S("0");
        QTest::newRow("two rows last month, reading text decides")
            << QStringList{S("2/-/800/10/1"), S("1/-/1000/20/2"), S("1/99901/950/30/1.2")} << S("950.0") << S("1.2") << S("0");
        QTest::newRow("two rows last month, same reading, price text decides")
            << QStringList{S("1/-/950/20/1.5"), S("1/99902/950/30/12")} << S("950.0") << S("12") << S("0");
        QTest::newRow("latest month older, two rows")
            << QStringList{S("5/-/700/10/1"), S("3/-/1000/20/2"), S("3/99903/990/30/3")} << S("990.0") << S("3") << S("0");
        QTest::newRow("two rows last year's month") << QStringList{S("12/-/500/30/1"), S("12/99904/520/70/1"), S("1/-/900/20/1")} << S("900.0")
                                                    << S("1") << S("70.0");
        QTest::newRow("last year's month used nothing") << QStringList{S("12/-/500/0/1"), S("1/-/900/20/1")} << S("900.0") << S("1") << S("0.0");
    }
    void otherMetersLatestRow()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, last);
        QFETCH(QString, price);
        QFETCH(QString, lastYear);
        Db& db = Db::shared();
        const QString month = S("203206");
        static int nth = 0;
        const QString meter = S("LR-%1").arg(++nth);
        addOtherMeter(meter, S("1"));
        for (const QString& row : rows) {
            const QStringList v = row.split(QLatin1Char('/'));
            db.execute(S("INSERT INTO 单元抄表信息 (设置ID, 管理处, 表具种类, 表具编号, 年月, 本月抄见数, 耗量, 单价) VALUES (?, '32', '电表', ?, ?, ?, ?, ?)"),
                       {v.at(1) == S("-") ? QVariant() : QVariant(v.at(1).toLongLong()), meter, *stepMonth(month, -v.at(0).toInt()), v.at(2), v.at(3),
                        v.at(4)});
        }
        writeAppReading(db, S("32"), S("电表"), meter, Decimal(2000), appTime(month, 5), S("张三"));
        // The back end's own read, then each way of reading the window on the same rows.
        for (const std::optional<AppWindowRead>& how : {std::optional<AppWindowRead>(), std::optional(AppWindowRead::Keyed),
                                                         std::optional(AppWindowRead::BareColumns)}) {
            const AppQuery q{S("32"), S("电表"), month};
            const QList<AppLine> lines = how ? otherAppLines(db, q, *how) : otherAppLines(db, q);
            const AppLine* l = lineOf(lines, meter);
            QVERIFY(l);
            QCOMPARE(l->last, last);
            QCOMPARE(l->record.price, Decimal::fromText(price));
            QCOMPARE(l->lastYear, lastYear);
        }
    }

    // A tenant meter's history by link in the twelve months before: the previous reading
    // is the link's latest month's (by the greatest month-and-reading text, so a month of
    // five characters sorts above the six of last month), last year's consumption is the
    // meter's in any row of that month (another link's, or one without a link), the
    // average covers the link's own rows. Rows as "months back or p (five characters)/
    // L (the listed link), O (another link) or -/reading/consumption".
    void tenantMetersLatestRow_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("lastYear");
        QTest::addColumn<QString>("average");
        QTest::newRow("latest row last month") << QStringList{S("12/L/500/30"), S("2/L/800/10"), S("1/L/900/20")} << S("900.000") << S("30.0")
                                               << S("5.0");
        QTest::newRow("latest month older") << QStringList{S("5/L/700/10"), S("3/L/990/30")} << S("990.000") << S("0") << S("3.3");
        QTest::newRow("five-character month above last month")
            << QStringList{S("1/L/900/20"), S("p/L/777/5")} << S("777.000") << S("0") << S("2.1");
        QTest::newRow("another link holds last year's month")
            << QStringList{S("12/O/500/70"), S("1/L/900/20")} << S("900.000") << S("70.0") << S("1.7");
        QTest::newRow("rows without a link") << QStringList{S("12/-/600/55"), S("2/-/990/40"), S("1/L/900/20")} << S("900.000") << S("55.0")
                                             << S("1.7");
        QTest::newRow("last year's month used nothing") << QStringList{S("12/L/500/0"), S("1/L/900/20")} << S("900.000") << S("0.0") << S("1.7");
    }
    void tenantMetersLatestRow()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, last);
        QFETCH(QString, lastYear);
        QFETCH(QString, average);
        Db& db = Db::shared();
        static int nth = 0;
        ++nth;
        const QString month = S("20%1").arg(40 + nth) + S("06");
        const qint64 link = db.scalar(S("SELECT 设置ID FROM 单元表具设置 WHERE 表具编号 = 'DB32-01' AND 终止日期 IS NULL")).toLongLong();
        QVERIFY(link > 0);
        for (const QString& row : rows) {
            const QStringList v = row.split(QLatin1Char('/'));
            const QString m = v.at(0) == S("p") ? stepMonth(month, -1)->left(5) : *stepMonth(month, -v.at(0).toInt());
            const QVariant setting = v.at(1) == S("L") ? QVariant(link) : v.at(1) == S("O") ? QVariant(qint64(99910 + nth)) : QVariant();
            db.execute(S("INSERT INTO 单元抄表信息 (设置ID, 管理处, 表具种类, 表具编号, 年月, 本月抄见数, 耗量) VALUES (?, '32', '电表', 'DB32-01', ?, ?, ?)"),
                       {setting, m, v.at(2), v.at(3)});
        }
        const qint64 id = writeAppReading(db, S("32"), S("电表"), S("DB32-01"), Decimal(2000), appTime(month, 5), S("张三"));
        // The back end's own read, then each way of reading the window on the same rows.
        const AppQuery q{S("32"), S("电表"), month};
        const QList<QList<AppLine>> reads{tenantAppLines(db, q), tenantAppLines(db, q, AppWindowRead::Keyed),
                                          tenantAppLines(db, q, AppWindowRead::BareColumns)};
        db.execute(S("DELETE FROM 能耗APP抄见数 WHERE ID = ?"), {id});
        for (const QList<AppLine>& lines : reads) {
            QCOMPARE(lines.size(), 1);
            const AppLine& l = lines.first();
            QCOMPARE(l.record.linkId, link);
            QCOMPARE(l.record.last, last);
            QCOMPARE(l.lastYear, lastYear);
            QCOMPARE(l.average, average);
        }
    }

    // The demo links of office 32 read by the app next month, one of them twice; the master
    // meter read too. Both grids list them beside this month's stored readings; the import
    // takes the accepted rows and stamps every listed reading.
    void listedAndImported()
    {
        Db& db = Db::shared();
        const QString month = appMonth(1);
        const QString stored = appMonth(0);
        const auto current = [&](const QString& meter) {
            return Decimal::fromVariant(db.scalar(S("SELECT 本月抄见数 FROM 单元抄表信息 WHERE 表具编号 = ? AND 年月 = ?"), {meter, stored}));
        };
        QList<qint64> ids;
        ids << writeAppReading(db, S("32"), S("电表"), S("DB32-01"), current(S("DB32-01")) + Decimal(40), appTime(month, 3), S("张三"), QByteArray("jpeg"));
        ids << writeAppReading(db, S("32"), S("电表"), S("DB32-02"), current(S("DB32-02")) + Decimal(10), appTime(month, 3), S("张三"));
        ids << writeAppReading(db, S("32"), S("电表"), S("DB32-02"), current(S("DB32-02")) + Decimal(12), appTime(month, 4), S("李四"));
        const QList<AppLine> tenant = tenantAppLines(db, AppQuery{S("32"), S("电表"), month});
        QCOMPARE(tenant.size(), 3);
        const AppLine* one = lineOf(tenant, S("DB32-01"));
        QVERIFY(one);
        QCOMPARE(one->last, current(S("DB32-01")).toString(1));
        QCOMPARE(one->consumption, S("40.0"));
        QCOMPARE(one->lastYear, S("0"));
        QVERIFY(!one->average.isEmpty());
        QVERIFY(!one->duplicate);
        QVERIFY(one->record.linkId > 0);
        QVERIFY(one->record.hasPhoto);
        QVERIFY(!one->tenant.isEmpty());
        for (int nth = 0; nth < 2; ++nth) {
            const AppLine* two = lineOf(tenant, S("DB32-02"), nth);
            QVERIFY(two);
            QVERIFY(two->duplicate);
            QVERIFY(!two->normal);
        }
        // The master meter is not a tenant's: the other grid lists it.
        ids << writeAppReading(db, S("32"), S("电表"), S("DB32-Z01"), current(S("DB32-Z01")) + Decimal(900), appTime(month, 3), S("张三"));
        const QList<AppLine> others = otherAppLines(db, AppQuery{S("32"), S("电表"), month});
        QVERIFY(lineOf(others, S("DB32-Z01")));
        QVERIFY(!lineOf(others, S("DB32-01")));

        // The import: DB32-01 (normal) and DB32-02's first reading (confirmed by the user).
        QList<AppImportLine> lines = importLines(tenant);
        for (AppImportLine& l : lines) {
            if (l.record.meter == S("DB32-01")) l.normal = true;
            if (l.record.appId == ids.at(1)) l.confirmed = true;
        }
        const AppImportResult result = importAppReadings(db, true, lines, S("管理员"));
        QCOMPARE(result.imported, 2);
        QCOMPARE(result.stamped, 3);
        QCOMPARE(stampedOf(ids.mid(0, 3)), 3);
        QSqlQuery r = db.exec(S("SELECT 耗量, 设置ID, 合同编号, 抄表图片, 应收, 抄表人 FROM 单元抄表信息 WHERE 表具编号 = 'DB32-01' AND 年月 = ?"), {month});
        QVERIFY(r.next());
        QCOMPARE(Decimal::fromVariant(r.value(0)), Decimal(40));
        QVERIFY(!r.value(1).isNull());
        QVERIFY(!r.value(2).isNull());
        QCOMPARE(r.value(3).toByteArray(), QByteArray("jpeg"));
        // No time-of-use price of next month yet: the reading is stored with amount 0.
        QCOMPARE(Decimal::fromVariant(r.value(4)), Decimal(0));
        QCOMPARE(r.value(5).toString(), S("张三"));
        r.finish();
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 单元抄表信息 WHERE 表具编号 = 'DB32-02' AND 年月 = ?"), {month}).toInt(), 1);
        // Nothing of the month is listed again.
        QVERIFY(tenantAppLines(db, AppQuery{S("32"), S("电表"), month}).isEmpty());
        // A second import of the same lines finds them stamped: nothing is written twice.
        const AppImportResult again = importAppReadings(db, true, lines, S("管理员"));
        QCOMPARE(again.imported, 0);
        QCOMPARE(again.elsewhere.size(), 3);
    }

    // Last month's readings are billed in the demo: an app reading of that month leaves the
    // stored row as it is and stays unstamped, named.
    void billedReadingLeftUnstamped()
    {
        Db& db = Db::shared();
        const QString month = appMonth(-1);
        const QVariant before = db.scalar(S("SELECT 本月抄见数 FROM 单元抄表信息 WHERE 表具编号 = 'DB32-01' AND 年月 = ?"), {month});
        const qint64 id = writeAppReading(db, S("32"), S("电表"), S("DB32-01"), Decimal::fromVariant(before) + Decimal(5), appTime(month, 26), S("张三"));
        QList<AppImportLine> lines = importLines(tenantAppLines(db, AppQuery{S("32"), S("电表"), month}));
        QCOMPARE(lines.size(), 1);
        lines[0].confirmed = true;
        const AppImportResult result = importAppReadings(db, true, lines, S("管理员"));
        QCOMPARE(result.billed, QStringList{S("DB32-01")});
        QCOMPARE(result.imported, 0);
        QCOMPARE(stampedOf({id}), 0);
        QCOMPARE(Decimal::fromVariant(db.scalar(S("SELECT 本月抄见数 FROM 单元抄表信息 WHERE 表具编号 = 'DB32-01' AND 年月 = ?"), {month})),
                 Decimal::fromVariant(before));
    }

    // A negative reading is never normal, history or not; a positive one without history
    // keeps the plain comparison (no reference: "√"). Unconfirmed, the negative one is
    // stamped but not imported, and the import says so.
    void negativeReadingNeverNormal_data()
    {
        QTest::addColumn<QString>("reading");
        QTest::addColumn<bool>("normal");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<int>("imported");
        QTest::newRow("negative, no history") << "-5" << false << false << 0;
        QTest::newRow("negative, no history, confirmed") << "-5" << false << true << 1;
        QTest::newRow("positive, no history") << "150" << true << false << 1;
    }
    void negativeReadingNeverNormal()
    {
        QFETCH(QString, reading);
        QFETCH(bool, normal);
        QFETCH(bool, confirmed);
        QFETCH(int, imported);
        Db& db = Db::shared();
        static int n = 0;
        const QString meter = S("NEG-%1").arg(++n);
        const QString month = S("20310%1").arg(n + 3);
        addOtherMeter(meter, S("1"));
        const qint64 id = writeAppReading(db, S("32"), S("电表"), meter, *Decimal::parse(reading), appTime(month, 5), S("张三"));
        const QList<AppLine> lines = otherAppLines(db, AppQuery{S("32"), S("电表"), month});
        const AppLine* l = lineOf(lines, meter);
        QVERIFY(l);
        QVERIFY(l->last.isEmpty());
        QCOMPARE(l->normal, normal);
        QList<AppImportLine> in = importLines(lines);
        if (confirmed) in[0].confirmed = true;
        const AppImportResult r = importAppReadings(db, false, in, S("管理员"));
        QCOMPARE(r.imported, imported);
        QCOMPARE(stampedOf({id}), 1);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 单元抄表信息 WHERE 表具编号 = ?"), {meter}).toInt(), imported);
        if (imported == 0) {
            QCOMPARE(r.skipped.size(), 1);
            QVERIFY2(appImportLines(r.skipped).first().startsWith(S("第1行 表具%1：抄见数为负数且未检查确认").arg(meter)),
                     qPrintable(appImportLines(r.skipped).first()));
        } else {
            QCOMPARE(r.taken.size(), 1);
            QCOMPARE(Decimal::fromVariant(db.scalar(S("SELECT 本月抄见数 FROM 单元抄表信息 WHERE 表具编号 = ?"), {meter})), *Decimal::parse(reading));
        }
    }

    // Values the readings table cannot keep refuse the whole import, naming the grid row,
    // before anything is written; a value within its column reads back exactly.
    void valuesBeyondTheirColumn_data()
    {
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("multiplier");
        QTest::addColumn<QString>("refusal"); // empty: imported
        QTest::addColumn<QString>("consumption");
        QTest::newRow("reading of ten digits") << "10000000000" << "1" << "【本月抄见数】超出可以保存的范围" << "";
        QTest::newRow("consumption beyond its column") << "999999999" << "1000" << "【本期耗量】超出可以保存的范围" << "";
        QTest::newRow("multiplier beyond its column") << "1" << "10000000000" << "超出可以保存的范围" << "";
        QTest::newRow("within the columns") << "123456789.123456" << "1" << "" << "123456789.1";
    }
    void valuesBeyondTheirColumn()
    {
        QFETCH(QString, reading);
        QFETCH(QString, multiplier);
        QFETCH(QString, refusal);
        QFETCH(QString, consumption);
        Db& db = Db::shared();
        static int n = 0;
        const QString meter = S("BIG-%1").arg(++n);
        const QString month = S("20320%1").arg(n);
        addOtherMeter(meter, multiplier);
        const qint64 id = writeAppReading(db, S("32"), S("电表"), meter, *Decimal::parse(reading), appTime(month, 5), S("张三"));
        QList<AppImportLine> in = importLines(otherAppLines(db, AppQuery{S("32"), S("电表"), month}));
        QCOMPARE(in.size(), 1);
        in[0].confirmed = true;
        const QStringList readings = tableSnapshot(S("单元抄表信息")), app = tableSnapshot(S("能耗APP抄见数"));
        const AppImportResult r = importAppReadings(db, false, in, S("管理员"));
        if (!refusal.isEmpty()) {
            QVERIFY2(!r.ok && r.message.startsWith(S("第1行（表具%1）的").arg(meter)) && r.message.contains(refusal), qPrintable(r.message));
            QCOMPARE(r.imported, 0);
            QCOMPARE(tableSnapshot(S("单元抄表信息")), readings);
            QCOMPARE(tableSnapshot(S("能耗APP抄见数")), app);
            return;
        }
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(r.imported, 1);
        QCOMPARE(stampedOf({id}), 1);
        QSqlQuery q = db.exec(S("SELECT 本月抄见数, 耗量 FROM 单元抄表信息 WHERE 表具编号 = ?"), {meter});
        QVERIFY(q.next());
        QCOMPARE(Decimal::fromVariant(q.value(0)), *Decimal::parse(reading));
        QCOMPARE(Decimal::fromVariant(q.value(1)), *Decimal::parse(consumption));
    }

    // An app reading of a meter the register does not know is listed by neither grid: the
    // import names it and leaves it unstamped for when the meter is entered.
    void unknownMeterNamedByTheImport()
    {
        Db& db = Db::shared();
        const QString month = S("203301");
        addOtherMeter(S("KNOWN-1"), S("1"));
        writeAppReading(db, S("32"), S("电表"), S("KNOWN-1"), Decimal(50), appTime(month, 5), S("张三"));
        const qint64 unknown = writeAppReading(db, S("32"), S("电表"), S("NOT-IN-REGISTER"), Decimal(70), appTime(month, 6), S("张三"));
        const QList<AppLine> lines = otherAppLines(db, AppQuery{S("32"), S("电表"), month});
        QVERIFY(!lineOf(lines, S("NOT-IN-REGISTER")));
        const AppImportResult r = importAppReadings(db, false, importLines(lines), S("管理员"));
        QCOMPARE(r.imported, 1);
        QCOMPARE(appImportLines(r.skipped), QStringList{S("表具NOT-IN-REGISTER：表具不在表具设置中，APP抄见数70未列出，未导入，未核对")});
        QCOMPARE(stampedOf({unknown}), 0);
        QCOMPARE(unknownMeterAppReadings(db, AppQuery{S("32"), S("电表"), month}).size(), 1);
        QVERIFY(unknownMeterAppReadings(db, AppQuery{S("32"), S("水表"), month}).isEmpty());
    }

    // A failure part-way (a second row taking the first one's link and month) leaves
    // neither readings nor stamps.
    void failingImportLeavesNothing()
    {
        Db& db = Db::shared();
        const QString month = appMonth(2);
        const qint64 id = writeAppReading(db, S("32"), S("电表"), S("DB32-01"), Decimal(99999), appTime(month, 3), S("张三"));
        QList<AppImportLine> lines = importLines(tenantAppLines(db, AppQuery{S("32"), S("电表"), month}));
        QCOMPARE(lines.size(), 1);
        lines[0].normal = true;
        AppImportLine clash = lines.first();
        addOtherMeter(S("CLASH-1"), S("1"));
        clash.record.meter = S("CLASH-1");
        clash.record.appId = writeAppReading(db, S("32"), S("电表"), S("CLASH-1"), Decimal(1), appTime(month, 3), S("张三"));
        lines << clash;
        bool failed = false;
        try {
            importAppReadings(db, true, lines, S("管理员"));
        } catch (const DbError&) {
            failed = true;
        }
        QVERIFY(failed);
        QCOMPARE(stampedOf({id, clash.record.appId}), 0);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 单元抄表信息 WHERE 年月 = ? AND 表具编号 IN ('DB32-01', 'CLASH-1')"), {month}).toInt(), 0);
    }

    // A line handed to the import for a meter the register does not hold (it stored a
    // reading row for it) is refused, naming the row; nothing is written or stamped.
    void meterOutsideTheRegisterIsRefused_data()
    {
        QTest::addColumn<bool>("tenant");
        QTest::addColumn<QString>("month");
        QTest::newRow("tenant meter") << true << appMonth(4);
        QTest::newRow("other meter") << false << S("203403");
    }
    void meterOutsideTheRegisterIsRefused()
    {
        QFETCH(bool, tenant);
        QFETCH(QString, month);
        Db& db = Db::shared();
        const QString listed = tenant ? S("DB32-01") : S("REG-OTHER-1");
        if (!tenant) addOtherMeter(listed, S("1"));
        writeAppReading(db, S("32"), S("电表"), listed, Decimal(99999), appTime(month, 3), S("张三"));
        const AppQuery q{S("32"), S("电表"), month};
        QList<AppImportLine> lines = importLines(tenant ? tenantAppLines(db, q) : otherAppLines(db, q));
        QCOMPARE(lines.size(), 1);
        lines[0].confirmed = true;
        AppImportLine stranger = lines.first();
        stranger.record.meter = S("NOT-HELD-1");
        stranger.record.appId = writeAppReading(db, S("32"), S("电表"), S("NOT-HELD-1"), Decimal(5), appTime(month, 4), S("张三"));
        lines << stranger;
        const QStringList readings = tableSnapshot(S("单元抄表信息")), app = tableSnapshot(S("能耗APP抄见数"));
        const AppImportResult r = importAppReadings(db, tenant, lines, S("管理员"));
        QVERIFY(!r.ok);
        QCOMPARE(r.message, S("第2行的表具NOT-HELD-1不在表具设置中，不能导入。"));
        QCOMPARE(tableSnapshot(S("单元抄表信息")), readings);
        QCOMPARE(tableSnapshot(S("能耗APP抄见数")), app);
        db.execute(S("DELETE FROM 能耗APP抄见数 WHERE 表具编号 IN (?, 'NOT-HELD-1')"), {listed});
    }

    // This month's demo readings are saved and not billed: DB32-01 at its master's
    // time-of-use price of the month, DB32-11 at its link's fixed price, its link now
    // charging a surcharge per kWh. The app reads them again with other consumptions;
    // billed after the import, each receivable is the new consumption at the reading's
    // price (and rate), not the amount saved for the old one.
    void importedReadingBilledAtItsNewConsumption()
    {
        Db& db = Db::shared();
        const QString month = appMonth(0);
        struct Case {
            QString meter;
            Decimal consumption, price, amount;
            qint64 link = 0, app = 0;
        };
        QList<Case> cases{{S("DB32-01"), Decimal(186), Decimal::fromText(S("1.02")), Decimal::fromText(S("189.72"))},
                          {S("DB32-11"), Decimal(203), Decimal::fromText(S("1.05")), Decimal::fromText(S("213.15"))}};
        for (Case& c : cases) {
            QSqlQuery r = db.exec(S("SELECT 设置ID, 耗量, 应收, 单据生成, 上月抄见数 FROM 单元抄表信息 WHERE 表具编号 = ? AND 年月 = ?"), {c.meter, month});
            QVERIFY(r.next());
            c.link = r.value(0).toLongLong();
            QVERIFY2(Decimal::fromVariant(r.value(1)) != c.consumption, qPrintable(c.meter));
            QVERIFY(!Decimal::fromVariant(r.value(2)).isZero());
            QVERIFY(r.value(3).toInt() != 1);
            if (c.meter == S("DB32-11"))
                db.execute(S("UPDATE 单元表具设置 SET 附加费费率 = 0.05, 附加费项目ID = '02' WHERE 设置ID = ?"), {c.link});
            c.app = writeAppReading(db, S("32"), S("电表"), c.meter, Decimal::fromVariant(r.value(4)) + c.consumption, appTime(month, 10), S("张三"));
        }
        QList<AppImportLine> lines = importLines(tenantAppLines(db, AppQuery{S("32"), S("电表"), month}));
        for (AppImportLine& l : lines) l.confirmed = l.record.appId == cases.at(0).app || l.record.appId == cases.at(1).app;
        const AppImportResult imported = importAppReadings(db, true, lines, S("管理员"));
        QVERIFY2(imported.ok, qPrintable(imported.message));
        QCOMPARE(imported.imported, 2);

        const BillingResult billed = billReadings(db, ReadingScope{S("32"), S("电表"), month, S("管理员")}, {cases.at(0).link, cases.at(1).link},
                                                  Precision::Jiao);
        QVERIFY(billed.ok && !billed.failure);
        QCOMPARE(billed.billed.size(), 2);
        for (const Case& c : cases) {
            QSqlQuery w = db.exec(S("SELECT w.ZJ_JE, w.单价, w.实耗数 FROM WYZJ w JOIN 单元抄表信息 r ON r.单据ID = w.ZJ_ID WHERE r.设置ID = ? AND r.年月 = ?"),
                                  {c.link, month});
            QVERIFY2(w.next(), qPrintable(c.meter));
            QCOMPARE(Decimal::fromVariant(w.value(2)), c.consumption);
            QCOMPARE(Decimal::fromVariant(w.value(0)), c.amount);
            QCOMPARE(Decimal::fromVariant(w.value(1)), c.price);
        }
        const QVariant surcharge = db.scalar(S("SELECT w.ZJ_JE FROM WYZJ w JOIN 单元抄表信息 r ON r.附加费单据ID = w.ZJ_ID WHERE r.设置ID = ? AND r.年月 = ?"),
                                             {cases.at(1).link, month});
        QCOMPARE(Decimal::fromVariant(surcharge), Decimal::fromText(S("10.15")));
    }
};

QTEST_MAIN(TestAppReadings)
#include "tst_appreadings.moc"
