// What the charts read, on a small register of its own kind: the meter tree with its
// households, the pie's sums of direct sub-meters by attribute, the attribute and
// level lists, and the month pivot (one year, or the years compared read together)
// with the office, kind and level filters; a Null consumption counts as 0.
#include <QtTest/QtTest>

#include "common/db.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/text.h"
#include "energy/charts/chartdata.h"
#include "energy/meterkinds.h"
#include "energy/meterregister.h"
#include "support/namedqueries.h"
#include "support/testdb.h"

using namespace charts;

namespace {

const QString kKind = S("图表电表");

struct ChartFixture {
    QString lighting, cooling, household, master;
};

void chartMeter(Db& db, const QString& office, const QString& number, const QString& attribute, const QString& master)
{
    energy::MeterRow r;
    r.number = number;
    r.name = S("名") + number;
    r.attribute = attribute;
    r.master = master;
    QVERIFY(energy::saveMeter(db, energy::MeterSaveMode::Add, office, kKind, r) >= 0);
}

void chartReading(Db& db, const QString& office, const QString& meter, const QString& month, const QVariant& normal, const QVariant& valley)
{
    db.execute(S("INSERT INTO 单元抄表信息 (管理处, 表具种类, 表具编号, 年月, 耗量, 谷时耗量) VALUES (?, ?, ?, ?, ?, ?)"),
               {office, kKind, meter, month, normal, valley});
}

} // namespace

class TestChartData : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    ChartFixture f;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Db& db = Db::shared();
        energy::addMeterKind(db, kKind, QByteArray());
        f.master = energy::addMeterAttribute(db, kKind, S("总表"), false).number;
        f.lighting = energy::addMeterAttribute(db, kKind, S("照明"), false).number;
        f.cooling = energy::addMeterAttribute(db, kKind, S("空调"), false).number;
        f.household = energy::addMeterAttribute(db, kKind, S("住户"), true).number;
        chartMeter(db, S("32"), S("CM1"), f.master, QString());
        chartMeter(db, S("32"), S("CM2"), f.master, QString());
        chartMeter(db, S("32"), S("CS1"), f.lighting, S("CM1"));
        chartMeter(db, S("32"), S("CS2"), f.cooling, S("CM1"));
        chartMeter(db, S("32"), S("CS3"), f.household, S("CM1"));
        chartMeter(db, S("32"), S("CS4"), f.lighting, S("CM2"));
        chartMeter(db, S("32"), S("CS11"), f.lighting, S("CS1"));
        chartMeter(db, S("33"), S("CX1"), f.master, QString());
        // A household account of office 32 on the household meter.
        const QVariant owner = db.scalar(S("SELECT MIN(y.ZH_ID) FROM 业主表 y JOIN 室表 s ON s.S_ID = y.S_ID JOIN 楼表 l ON l.L_ID = s.L_ID "
                                           "WHERE l.管理处 = '32'"));
        QVERIFY(!owner.isNull());
        db.execute(S("INSERT INTO 单元表具设置 (表具种类, 表具编号, 起始年月, 单元ID, ZH_ID) "
                     "SELECT ?, 'CS3', '202301', S_ID, ZH_ID FROM 业主表 WHERE ZH_ID = ?"),
                   {kKind, owner});
        for (const QString& y : {S("2023"), S("2024")}) {
            const int k = y == S("2023") ? 1 : 2;
            for (int m = 1; m <= 3; ++m) {
                const QString month = y + S("0") + QString::number(m);
                chartReading(db, S("32"), S("CM1"), month, 1000 * k, 0);
                chartReading(db, S("32"), S("CS1"), month, 100 * k * m, 10);
                chartReading(db, S("32"), S("CS2"), month, 200 * k, QVariant());
                chartReading(db, S("32"), S("CS3"), month, QVariant(), 50);
                chartReading(db, S("32"), S("CS4"), month, 40, 0);
                chartReading(db, S("32"), S("CS11"), month, 7000, 0);
                chartReading(db, S("33"), S("CX1"), month, 9000, 0);
            }
        }
    }
    void cleanupTestCase() { m_db.reset(); }

    void treeHangsMetersUnderTheirMasters()
    {
        const QList<MeterNode> nodes = meterTree(Db::shared(), S("32"), kKind);
        QStringList keys;
        for (const MeterNode& n : nodes) keys << n.key + S("<") + n.parentKey;
        QCOMPARE(keys, (QStringList{S("L1CM1<Root"), S("L1CM2<Root"), S("L2CS1<L1CM1"), S("L2CS2<L1CM1"), S("L2CS3<L1CM1"), S("L2CS4<L1CM2"),
                                    S("L3CS11<L2CS1")}));
        const MeterNode& household = nodes[4];
        QCOMPARE(household.level, 2);
        QVERIFY2(household.text.startsWith(S("CS3 名CS3【住户 业户表】 【")), qPrintable(household.text));
        QVERIFY(household.text.endsWith(S("】")));
        QCOMPARE(nodes[0].text, S("CM1 名CM1【总表 非业户】"));
        QCOMPARE(nodes[0].image, 2);
        QCOMPARE(nodes[2].image, 3);
    }

    void pieSumsDirectSubMetersByAttribute()
    {
        Db& db = Db::shared();
        const ChartPeriod period{S("2024"), S("01"), S("03")};
        const QList<PieAttribute> rows = pieAttributes(db, S("32"), kKind, period, {S("CM1")});
        QCOMPARE(rows.size(), 3);
        // Lighting: 200 + 400 + 600 plus 10 valley a month; the sub-meter's own sub-meter is left out.
        QCOMPARE(rows[0].name, S("照明【非业户】"));
        QCOMPARE(rows[0].consumption, Decimal(1230));
        QCOMPARE(rows[1].consumption, Decimal(1200)); // a Null valley time counts 0
        QCOMPARE(rows[2].name, S("住户【业户表】"));
        QCOMPARE(rows[2].consumption, Decimal(150)); // a Null normal time counts 0
        QCOMPARE(tickedConsumption(db, S("32"), kKind, period, {S("CM1")}), Decimal(6000));
        QCOMPARE(tickedConsumption(db, S("32"), kKind, period, {S("CM1"), S("CM2")}), Decimal(6000));
        QVERIFY(pieAttributes(db, S("32"), kKind, ChartPeriod{S("2022"), S("01"), S("12")}, {S("CM1")}).isEmpty());
    }

    void listsOfAttributesAndLevels()
    {
        Db& db = Db::shared();
        const QList<AttributeItem> items = attributeItems(db, kKind);
        QCOMPARE(items.size(), 4);
        QCOMPARE(items[3].text, f.household + S(" 住户【单元表具】"));
        QVERIFY(items[3].household);
        QCOMPARE(meterLevels(db, kKind, S("32")), (QList<int>{1, 2, 3}));
        QCOMPARE(meterLevels(db, kKind, S("33")), (QList<int>{1}));
        QCOMPARE(levelText(2), S("2 第2层级表具"));
    }

    void monthPivotOfOneLevel()
    {
        Db& db = Db::shared();
        const qint64 before = db.statementCount();
        const MonthPivot p = monthPivot(db, S("32"), kKind, 2, ChartPeriod{S("2024"), S("01"), S("03")}, {f.lighting, f.cooling});
        QCOMPARE(db.statementCount() - before, 2);
        QCOMPARE(p.rows.size(), 2);
        QCOMPARE(p.rows[0].code, f.lighting);
        // Lighting at level 2: CS1 (200k·m + 10) and CS4 (40); CS11 is level 3.
        QCOMPARE(p.rows[0].months, (QList<Decimal>{Decimal(250), Decimal(450), Decimal(650)}));
        QCOMPARE(p.rows[1].months, (QList<Decimal>{Decimal(400), Decimal(400), Decimal(400)}));
        QCOMPARE(p.rows[1].name, S("空调"));
        // The largest attribute-month total of the level: lighting in March.
        QCOMPARE(p.largest, Decimal(650));
        const MonthPivot household = monthPivot(db, S("32"), kKind, 2, ChartPeriod{S("2023"), S("02"), S("02")}, {f.household});
        QCOMPARE(household.rows[0].name, S("住户【单元表具】"));
        QCOMPARE(household.rows[0].bareName, S("住户"));
        QCOMPARE(household.rows[0].months, QList<Decimal>{Decimal(50)});
        QCOMPARE(monthPivot(db, S("33"), kKind, 1, ChartPeriod{S("2024"), S("01"), S("01")}, {f.master}).largest, Decimal(9000));
        QCOMPARE(monthPivot(db, S("32"), kKind, 2, ChartPeriod{S("2020"), S("01"), S("03")}, {f.lighting}).largest, Decimal(0));
    }

    // The year screen's years read together give each year what its own month pivot
    // gives: figures, names and largest, in the order asked, a year named twice twice,
    // a year without readings empty with 0 as its largest.
    void yearPivotsAsEachYearAlone()
    {
        Db& db = Db::shared();
        const QStringList years{S("2024"), S("2023"), S("2020"), S("2024")};
        const QStringList codes{f.lighting, f.cooling, f.household};
        // Between the years compared, but in none of their months: counted nowhere.
        chartReading(db, S("32"), S("CS1"), S("202306"), 90000, 0);
        chartReading(db, S("32"), S("CS1"), S("202212"), 90000, 0);
        const qint64 before = db.statementCount();
        const QList<MonthPivot> together = yearPivots(db, S("32"), kKind, 2, years, S("01"), S("03"), codes);
        QCOMPARE(db.statementCount() - before, 2);
        QCOMPARE(together.size(), years.size());
        for (qsizetype j = 0; j < years.size(); ++j) {
            const MonthPivot alone = monthPivot(db, S("32"), kKind, 2, ChartPeriod{years[j], S("01"), S("03")}, codes);
            QCOMPARE(together[j].largest, alone.largest);
            QCOMPARE(together[j].rows.size(), alone.rows.size());
            for (qsizetype c = 0; c < alone.rows.size(); ++c) {
                QCOMPARE(together[j].rows[c].code, alone.rows[c].code);
                QCOMPARE(together[j].rows[c].name, alone.rows[c].name);
                QCOMPARE(together[j].rows[c].months, alone.rows[c].months);
            }
        }
        QCOMPARE(together[0].largest, Decimal(650));
        QCOMPARE(together[2].largest, Decimal(0));
        // 2023 apart from 2024: lighting 100·m + 10 on CS1 and 40 on CS4.
        QCOMPARE(together[1].largest, Decimal(350));
        QCOMPARE(together[1].rows[0].months, (QList<Decimal>{Decimal(150), Decimal(250), Decimal(350)}));
        QCOMPARE(yearPivots(db, S("32"), kKind, 2, {}, S("01"), S("03"), codes).size(), 0);
        // The totals' texts of both back ends (SQLite's bounded by one range around the
        // years) run here and give the same rows, the months between the years included.
        const ChartRead read = yearTotalsRead(S("32"), kKind, 2, {S("2024"), S("2023"), S("2020")}, S("01"), S("03"));
        QVERIFY(read.query.sqlite.contains(S(":earliest")));
        namedqueries::SameRows how;
        how.anyOrder = true;
        const QString why = namedqueries::bothTextsHere(db, read.query, read.values, how);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        db.execute(S("DELETE FROM 单元抄表信息 WHERE 年月 IN ('202306', '202212')"));
    }

    // Offices by the length of the code, then the code: 9 before 32, 32 before 100.
    void officesByCodeLengthThenCode()
    {
        Db& db = Db::shared();
        const QString kept = AppSettings::commercialOffices().join(QLatin1Char(','));
        AppSettings::setValue(S("Installation/CommercialOffices"), S("100,9,32,33"));
        db.execute(S("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号) VALUES ('100', '百号', '图表部'), ('9', '九号', '图表部')"));
        Session user;
        user.CurrentDeptNo = S("图表部");
        QStringList own, every;
        for (const auto& o : chartOffices(db, user, false)) own << o.code;
        for (const auto& o : chartOffices(db, user, true)) every << o.code;
        db.execute(S("DELETE FROM 设置管理处 WHERE GYD_DH IN ('100', '9')"));
        AppSettings::setValue(S("Installation/CommercialOffices"), kept);
        QCOMPARE(own, (QStringList{S("9"), S("100")}));
        QCOMPARE(every.first(), S("9"));
        QCOMPARE(every.last(), S("100"));
        QVERIFY(every.indexOf(S("32")) > 0 && every.indexOf(S("32")) < every.indexOf(S("33")));
    }
};

QTEST_MAIN(TestChartData)
#include "tst_chartdata.moc"
