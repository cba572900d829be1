// The time-of-use unit price: the price of a bill in both modes at the decimals asked
// (halves of the decimals box to even), the refusals that name their box, and the save
// of bill, price and contract-charge coefficient (each unit's area once; a new row takes
// the listed month; a later save updates it).
#include <QtTest/QtTest>

#include "common/db.h"
#include "common/text.h"
#include "energy/meterlinks.h"
#include "energy/unitprice.h"
#include "support/demosession.h"
#include "support/testdb.h"

namespace {

using namespace energy;

// Peak 1000 kWh for 1200, valley 500 for 200, flat 800 for 560, adjustment −20.
TouBill exampleBill()
{
    // The figures agree with each other: 1000 × 1.2 = 1200, 500 × 0.4 = 200, 800 × 0.7 = 560 and
    // 100 × 6 = 600. The periods add up to 1960 for 2300 kWh, and the expected prices, sums and
    // coefficient in the tests below rest on these values, so changing one here means working them
    // out again.
    TouBill b;
    b.jb1 = S("100"), b.jb2 = S("6"), b.jb3 = S("600");
    b.fs1 = S("1000"), b.fs2 = S("1.2"), b.fs3 = S("1200");
    b.gs1 = S("500"), b.gs2 = S("0.4"), b.gs3 = S("200");
    b.ps1 = S("800"), b.ps2 = S("0.7"), b.ps3 = S("560");
    b.lv = S("-20");
    return b;
}

} // namespace

// The calculation tests work on plain TouBill values. Only saveStoresBillPriceAndCoefficient()
// opens a database, which m_db then keeps alive until the test object goes.
class TestUnitPrice : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    // Each row prices exampleBill() with at most one box replaced. Mode 1 gives (1960 − 20) / 2300
    // = 0.8434…, and mode 2 adds the contract charge: (1960 − 20 + 600) / 2300 = 1.1043…, shown as
    // 1.10 with its trailing zero kept.
    void price_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("box");   // the box changed ("" none)
        QTest::addColumn<QString>("value"); // its text
        QTest::addColumn<QString>("decimals");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("refusal");
        // A refusal can have a text and still be of kind None, so the kind alone does not tell
        // success from failure; the message and ok do.
        QTest::addColumn<int>("kind"); // the refusal's kind, as the screen tells it
        QTest::addRow("mode 1") << 1 << "" << "" << "2" << "0.84" << "" << int(PriceResult::Refusal::None);
        QTest::addRow("mode 2 with the contract charge") << 2 << "" << "" << "2" << "1.10" << "" << int(PriceResult::Refusal::None);
        // The number of decimals is itself rounded half to even: 2.5 becomes 2 and 3.5 becomes 4.
        // Rounding halves up would give 3 here and the price 0.843.
        QTest::addRow("2.5 decimals read as 2") << 1 << "" << "" << "2.5" << "0.84" << "" << int(PriceResult::Refusal::None);
        QTest::addRow("3.5 decimals read as 4") << 1 << "" << "" << "3.5" << "0.8435" << "" << int(PriceResult::Refusal::None);
        // 0.4 rounds to no decimals at all, so 0.8434… becomes 1, and the point stays in the text.
        QTest::addRow("no decimals: whole number and a point") << 1 << "" << "" << "0.4" << "1." << "" << int(PriceResult::Refusal::None);
        QTest::addRow("decimals no number") << 1 << "" << "" << "两" << "" << "保留小数位数必须是整数!" << int(PriceResult::Refusal::None);
        QTest::addRow("decimals empty") << 1 << "" << "" << "" << "" << "必须填写保留几位小数!" << int(PriceResult::Refusal::EmptyBox);
        QTest::addRow("no peak quantity") << 1 << "fs1" << "" << "2" << "" << "请填写实耗数(千瓦时)!" << int(PriceResult::Refusal::EmptyBox);
        QTest::addRow("no valley price") << 1 << "gs2" << "" << "2" << "" << "请填写单价!" << int(PriceResult::Refusal::EmptyBox);
        // An empty amount or adjustment is answered with one message listing the boxes the mode
        // needs, while an empty quantity or unit price, as in the two rows above, gets its own
        // message and the kind EmptyBox.
        QTest::addRow("mode 1 without the adjustment") << 1 << "lv" << "" << "2" << ""
                                                       << "峰时金额、谷时金额、平时金额、峰时耗用数、谷时耗用数、力率调整金额,必须填写!" << int(PriceResult::Refusal::None);
        QTest::addRow("mode 2 without the contract charge") << 2 << "jb3" << "" << "2" << ""
                                                            << "谷时金额、峰时金额、峰时耗用数、谷时耗用数、契约电费,必须填写!" << int(PriceResult::Refusal::None);
        // Pricing is stricter than the running sums: periodSum() takes the leading number of a
        // text, but here a figure with a stray character is refused.
        QTest::addRow("a figure that is no number names its box") << 1 << "ps3" << "5六0" << "2" << "" << "平时电费金额必须是数字!" << int(PriceResult::Refusal::None);
        QTest::addRow("no price mode") << 0 << "" << "" << "2" << "" << "表具设置为不需要进行测算!" << int(PriceResult::Refusal::NotMeasured);
        QTest::addRow("the price box is written over whatever it holds") << 1 << "price" << "abc" << "2" << "0.84" << "" << int(PriceResult::Refusal::None);
    }
    void price()
    {
        QFETCH(int, mode);
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, decimals);
        QFETCH(QString, price);
        QFETCH(QString, refusal);
        QFETCH(int, kind);
        TouBill b = exampleBill();
        // Only the box names listed here have an effect. A data row naming another box needs its
        // own line, or it would price the unchanged bill.
        if (box == S("fs1")) b.fs1 = value;
        if (box == S("gs2")) b.gs2 = value;
        if (box == S("lv")) b.lv = value;
        if (box == S("jb3")) b.jb3 = value;
        if (box == S("ps3")) b.ps3 = value;
        if (box == S("price")) b.price = value;
        const PriceResult r = computePrice(mode, b, decimals);
        QCOMPARE(r.message, refusal);
        QCOMPARE(int(r.refusal), kind);
        // Success and an empty refusal text must go together, and on a refusal the expected price
        // is the empty string.
        QCOMPARE(r.ok, refusal.isEmpty());
        QCOMPARE(r.price, price);
    }

    void zeroKilowattHoursAreRefused()
    {
        TouBill b = exampleBill();
        // All three quantities have to be zero, since it is their sum that divides the amounts.
        // The boxes are filled, so the empty-box refusals do not answer first.
        b.fs1 = b.gs1 = b.ps1 = S("0");
        const PriceResult r = computePrice(1, b, S("2"));
        QVERIFY(!r.ok);
        QVERIFY(r.message.contains(S("千瓦时合计为0")));
    }

    void amountsAreUnroundedProducts()
    {
        QCOMPARE(billProduct(S("1234.5"), S("0.6123")), S("755.88435"));
        // An empty factor leaves the amount empty instead of turning it into 0.
        QCOMPARE(billProduct(S(""), S("2")), QString());
        QCOMPARE(periodSum(exampleBill()), S("1960"));
        QCOMPARE(contractCoefficient(Decimal(600), Decimal(1500)), Decimal::fromText(S("0.4")));
        // With no area to spread the charge over, the coefficient is 0 and no division by zero
        // takes place.
        QCOMPARE(contractCoefficient(Decimal(600), Decimal(0)), Decimal(0));
        // The boxes count by their leading numbers.
        QCOMPARE(billProduct(S("100度"), S("0.5元")), S("50"));
        TouBill b = exampleBill();
        b.fs3 = S("1200 (峰)");
        QCOMPARE(periodSum(b), S("1960"));
    }

    // Figures beyond what a figure holds are shown or told, never thrown out of a box's
    // change or the price button.
    void figuresBeyondTheRange()
    {
        // The product and the sum are still written out in full: 9000000000000 twice plus 560
        // gives 18000000000560.
        QCOMPARE(billProduct(S("9000000000000"), S("100")), S("900000000000000"));
        TouBill b = exampleBill();
        b.fs3 = b.gs3 = S("9000000000000");
        QCOMPARE(periodSum(b), S("18000000000560"));
        const PriceResult r = computePrice(1, b, S("2"));
        // Pricing the same bill must come back as an ordinary refusal. Only the presence of a
        // message is checked, not its wording.
        QVERIFY(!r.ok);
        QVERIFY(!r.message.isEmpty());
        QVERIFY(r.price.isEmpty());
    }

    void saveStoresBillPriceAndCoefficient()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
        Db& db = Db::shared();
        // Master UP1 of price mode 2 over two sub-meters on one unit (area 1000) and one on
        // another (area 500): the unit under two sub-meters counts once.
        QList<PickerUnit> units;
        // Takes the first unit listed and then the first one with a different id. A unit may be
        // listed more than once, so the id is compared, and the list stops growing at two.
        for (const PickerUnit& u : contractUnits(db, LinkScope{S("32"), S("电表"), S("admin")}, false))
            if (units.isEmpty() || (units.size() == 1 && u.unitId != units.at(0).unitId)) units << u;
        QCOMPARE(units.size(), 2);
        db.execute(S("UPDATE 室表 SET 建筑面积 = 1000 WHERE S_ID = ?"), {units.at(0).unitId});
        db.execute(S("UPDATE 室表 SET 建筑面积 = 500 WHERE S_ID = ?"), {units.at(1).unitId});
        db.execute(S("INSERT INTO 电表设置 (电表编号, 管理处, 种类, 类型, 状态, 分时电表, 单价测算) VALUES ('UP1', '32', '电表', 1, 1, 1, 2)"));
        // Sub-meters UP1-1 and UP1-2 share the first unit and UP1-3 has the second. Counted once
        // per unit the area is 1000 + 500 = 1500; counted per meter it would be 2500, and the
        // coefficient 0.24 instead of 0.4.
        const int unitOf[] = {0, 0, 1};
        for (int i = 0; i < 3; ++i) {
            const QString sub = S("UP1-%1").arg(i + 1);
            db.execute(S("INSERT INTO 电表设置 (电表编号, 管理处, 种类, 类型, 状态, 对应总表) VALUES (?, '32', '电表', 2, 1, 'UP1')"), {sub});
            db.execute(S("INSERT INTO 单元表具设置 (表具种类, 表具编号, 起始年月, 单元ID, 合同编号, 项目ID, 分摊) VALUES ('电表', ?, '202001', ?, ?, '03', 0)"),
                       {sub, units.at(unitOf[i]).unitId, units.at(unitOf[i]).contract});
        }
        QCOMPARE(subMeterArea(db, S("UP1")), Decimal(1500));
        const QString month = S("203001");
        const QList<TouMeter> meters = touMeters(db, S("32"), month);
        const auto it = std::find_if(meters.cbegin(), meters.cend(), [](const TouMeter& m) { return m.number == S("UP1"); });
        QVERIFY(it != meters.cend());
        // No bill is stored for this month yet, so the meter is listed with bill id 0, the same id
        // that makes the first save below insert a row.
        QCOMPARE(it->billId, qint64(0));
        QCOMPARE(it->mode, 2);

        TouBill b = exampleBill();
        b.price = computePrice(2, b, S("2")).price;
        const qint64 id = saveTouBill(db, TouSave{S("UP1"), month, 2, 0, S("admin")}, b);
        QVERIFY(id > 0);
        QSqlQuery q = db.exec(S("SELECT 年月, 测算单价, 契约电费分摊系数, 操作员, 力率调整金额 FROM 分时电表信息 WHERE ID = ?"), {id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), month);
        QCOMPARE(Decimal::fromVariant(q.value(1)), Decimal::fromText(S("1.1")));
        // The stored coefficient is the contract charge over the sub-meters' area: 600 / 1500 =
        // 0.4.
        QCOMPARE(Decimal::fromVariant(q.value(2)), Decimal::fromText(S("0.4")));
        QCOMPARE(q.value(3).toString(), S("admin"));
        QCOMPARE(Decimal::fromVariant(q.value(4)), Decimal(-20));
        q.finish();
        // A later save of the line updates the row; its bill reads back.
        b.price = S("1.2");
        // Passing the id of the stored row updates it and returns the same id. The save is made as
        // "other" so that the check on 操作员 below can show that an update keeps the operator who
        // first stored the row.
        QCOMPARE(saveTouBill(db, TouSave{S("UP1"), month, 2, id, S("other")}, b), id);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 分时电表信息 WHERE 总表编号 = 'UP1'")).toInt(), 1);
        QCOMPARE(readTouBill(db, id)->price, S("1.2"));
        QCOMPARE(db.scalar(S("SELECT 操作员 FROM 分时电表信息 WHERE ID = ?"), {id}).toString(), S("admin"));
        // A figure that is no number is refused and writes nothing.
        b.gs3 = S("abc");
        // The refusal must come as a DbError naming the box. Reading the bill again afterwards
        // shows that the stored 200 was not touched.
        try {
            saveTouBill(db, TouSave{S("UP1"), month, 2, id, S("admin")}, b);
            QFAIL("a text was stored as a figure");
        } catch (const DbError& e) {
            QCOMPARE(e.text(), S("谷时电费金额必须是数字!"));
        }
        QCOMPARE(readTouBill(db, id)->gs3, S("200"));
        // A keyed row deleted meanwhile: nothing written.
        db.execute(S("DELETE FROM 分时电表信息 WHERE ID = ?"), {id});
        b.gs3 = S("200");
        // An id whose row is gone returns 0 and does not fall back to an insert, so a deleted bill
        // is not brought back; the count below confirms it.
        QCOMPARE(saveTouBill(db, TouSave{S("UP1"), month, 2, id, S("admin")}, b), qint64(0));
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 分时电表信息 WHERE 总表编号 = 'UP1'")).toInt(), 0);
    }
};

// No widget is created here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestUnitPrice)
#include "tst_unitprice.moc"
