// The meter register, kinds and attributes on a real database: saves, moves with
// their subtree, deletes and their refusals, numbers taken by two users at once.
#include <QtTest/QtTest>

#include "common/db.h"
#include "common/text.h"
#include "energy/meterkinds.h"
#include "energy/meterregister.h"
#include "support/savers.h"
#include "support/testdb.h"

namespace {

energy::MeterRow meterRow(const QString& number, const QString& master = QString())
{
    energy::MeterRow r;
    r.number = number;
    r.attribute = S("0001");
    r.master = master;
    return r;
}

int levelOf(const QString& number)
{
    return Db::shared().scalar(S("SELECT 类型 FROM 电表设置 WHERE 电表编号 = ?"), {number}).toInt();
}

QString refusalOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const DbError& e) {
        return e.isRefusal() ? e.text() : S("error ") + e.text();
    }
    return {};
}

} // namespace

class TestMeterData : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase() { m_db = std::make_unique<TestDb>(true); }
    void cleanupTestCase() { m_db.reset(); }

    void addTakesNumbersOfEveryOfficeAndKind()
    {
        Db& db = Db::shared();
        energy::saveMeter(db, energy::MeterSaveMode::Add, S("32"), S("电表"), meterRow(S("T-ADD1")));
        // The same number in another office and kind is refused, nothing written.
        QCOMPARE(refusalOf([&] { energy::saveMeter(db, energy::MeterSaveMode::Add, S("33"), S("水表"), meterRow(S("T-ADD1"))); }),
                 S("[T-ADD1] 编号已经存在，请输入新的编号。"));
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 电表设置 WHERE 电表编号 = 'T-ADD1'")).toInt(), 1);
        // A sub-meter takes its master's level plus one and is never time-of-use.
        energy::MeterRow sub = meterRow(S("T-ADD2"), S("T-ADD1"));
        sub.timeOfUse = 1;
        sub.estimation = 2;
        QCOMPARE(energy::saveMeter(db, energy::MeterSaveMode::Add, S("32"), S("电表"), sub), 2);
        const auto stored = energy::readMeter(db, S("T-ADD2"));
        QVERIFY(stored);
        QCOMPARE(stored->row.timeOfUse, 0);
        QCOMPARE(stored->row.estimation, 0);
        QCOMPARE(stored->row.multiplier.toPlainString(), S("1"));
        QVERIFY(!stored->row.subsidy.has_value());
        // A master of another office is refused.
        QCOMPARE(refusalOf([&] { energy::saveMeter(db, energy::MeterSaveMode::Add, S("33"), S("电表"), meterRow(S("T-ADD3"), S("T-ADD1"))); }),
                 S("上级表具号非法,请重新选择表具!"));
        // An edit keeps the stored master and level, whatever the panel carried.
        energy::MeterRow edit = meterRow(S("T-ADD2"));
        edit.name = S("改名");
        energy::saveMeter(db, energy::MeterSaveMode::Edit, S("32"), S("电表"), edit);
        QCOMPARE(energy::readMeter(db, S("T-ADD2"))->row.master, S("T-ADD1"));
        QCOMPARE(levelOf(S("T-ADD2")), 2);
    }

    void moveShiftsTheSubtreeInOneTransaction()
    {
        Db& db = Db::shared();
        // R1 over R2 over R3 over R4; S1 alone.
        energy::saveMeter(db, energy::MeterSaveMode::Add, S("34"), S("电表"), meterRow(S("R1")));
        energy::saveMeter(db, energy::MeterSaveMode::Add, S("34"), S("电表"), meterRow(S("R2"), S("R1")));
        energy::saveMeter(db, energy::MeterSaveMode::Add, S("34"), S("电表"), meterRow(S("R3"), S("R2")));
        energy::saveMeter(db, energy::MeterSaveMode::Add, S("34"), S("电表"), meterRow(S("R4"), S("R3")));
        energy::saveMeter(db, energy::MeterSaveMode::Add, S("34"), S("电表"), meterRow(S("S1")));
        // R2 to the root: 1, 2, 3.
        energy::saveMeter(db, energy::MeterSaveMode::Move, S("34"), S("电表"), meterRow(S("R2")));
        QCOMPARE((QList<int>{levelOf(S("R2")), levelOf(S("R3")), levelOf(S("R4"))}), (QList<int>{1, 2, 3}));
        // Under its own grandchild: refused, nothing changed.
        QCOMPARE(refusalOf([&] { energy::saveMeter(db, energy::MeterSaveMode::Move, S("34"), S("电表"), meterRow(S("R2"), S("R4"))); }),
                 S("上级表具号非法,请重新选择表具!"));
        QVERIFY(energy::readMeter(db, S("R2"))->row.master.isEmpty());
        QCOMPARE(levelOf(S("R4")), 3);
        // A meter without sub-meters moves with no level statement of its subtree.
        const qint64 before = db.statementCount();
        energy::saveMeter(db, energy::MeterSaveMode::Move, S("34"), S("电表"), meterRow(S("S1"), S("R4")));
        const qint64 leafStatements = db.statementCount() - before;
        QCOMPARE(levelOf(S("S1")), 4);
        // R3 (2) with R4 (3) and S1 (4) below it, under T2 (2): every one gains 1, in one more statement.
        energy::saveMeter(db, energy::MeterSaveMode::Add, S("34"), S("电表"), meterRow(S("T1")));
        energy::saveMeter(db, energy::MeterSaveMode::Add, S("34"), S("电表"), meterRow(S("T2"), S("T1")));
        const qint64 before2 = db.statementCount();
        energy::saveMeter(db, energy::MeterSaveMode::Move, S("34"), S("电表"), meterRow(S("R3"), S("T2")));
        QCOMPARE(db.statementCount() - before2, leafStatements + 1);
        QCOMPARE((QList<int>{levelOf(S("R3")), levelOf(S("R4")), levelOf(S("S1"))}), (QList<int>{3, 4, 5}));
    }

    void deleteRefusesMetersStillNamed()
    {
        Db& db = Db::shared();
        energy::saveMeter(db, energy::MeterSaveMode::Add, S("32"), S("水表"), meterRow(S("D1")));
        energy::saveMeter(db, energy::MeterSaveMode::Add, S("32"), S("水表"), meterRow(S("D2"), S("D1")));
        QVERIFY(refusalOf([&] { energy::deleteMeter(db, S("D1")); }).contains(S("有下级计量器具")));
        db.execute(S("INSERT INTO 单元表具设置 (表具种类, 表具编号, 起始年月, 终止日期) VALUES ('水表', 'D2', '202401', ?)"), {dateParam(QDate(2024, 5, 1))});
        QCOMPARE(refusalOf([&] { energy::deleteMeter(db, S("D2")); }), S("编号为【D2】的计量器具已经有单元关联,不能删除!"));
        db.execute(S("DELETE FROM 单元表具设置 WHERE 表具编号 = 'D2'"));
        db.execute(S("INSERT INTO 单元抄表信息 (年月, 表具种类, 表具编号, 本月抄见数) VALUES ('202401', '水表', 'D2', 5)"));
        QCOMPARE(refusalOf([&] { energy::deleteMeter(db, S("D2")); }), S("编号为【D2】的计量器具已经有抄表记录,不能删除!"));
        db.execute(S("DELETE FROM 单元抄表信息 WHERE 表具编号 = 'D2'"));
        energy::deleteMeter(db, S("D2"));
        energy::deleteMeter(db, S("D1"));
        QVERIFY(!energy::readMeter(db, S("D1")));
    }

    void kindsAreUniqueAndKeptWhileNamed()
    {
        Db& db = Db::shared();
        QCOMPARE(refusalOf([&] { energy::addMeterKind(db, S("  电表 "), {}); }), S("计量器具类型【电表】已存在"));
        const qint64 gas = energy::addMeterKind(db, S("燃气表"), QByteArray("\xff\xd8pic", 5));
        QCOMPARE(energy::kindPicture(db, gas), QByteArray("\xff\xd8pic", 5));
        QCOMPARE(refusalOf([&] { energy::updateMeterKind(db, gas, S("水表"), {}); }), S("计量器具类型【水表】已存在"));
        // Unused: renamed, picture cleared.
        QVERIFY(energy::updateMeterKind(db, gas, S("气表"), {}));
        QVERIFY(energy::kindPicture(db, gas).isEmpty());
        // Named by an attribute: neither renamed nor deleted.
        const energy::MeterAttribute a = energy::addMeterAttribute(db, S("气表"), S("商铺用气"), true);
        QVERIFY(refusalOf([&] { energy::updateMeterKind(db, gas, S("燃气"), {}); }).contains(S("表具属性")));
        QVERIFY(refusalOf([&] { energy::deleteMeterKind(db, gas); }).contains(S("不能删除")));
        // Its picture may still change under the same name.
        QVERIFY(energy::updateMeterKind(db, gas, S("气表"), QByteArray("x")));
        // The attribute named by a meter is not deleted; unnamed it is.
        energy::MeterRow m = meterRow(S("Q1"));
        m.attribute = a.number;
        energy::saveMeter(db, energy::MeterSaveMode::Add, S("32"), S("气表"), m);
        QVERIFY(refusalOf([&] { energy::deleteMeterAttribute(db, a.number); }).contains(S("不能删除")));
        energy::deleteMeter(db, S("Q1"));
        energy::deleteMeterAttribute(db, a.number);
        energy::deleteMeterKind(db, gas);
        QVERIFY(!db.exists(S("SELECT 1 FROM 表具类型列表 WHERE ID = ?"), {gas}));
    }

    void twoUsersAddingOneMeterNumber()
    {
        SaverRun run({{S("meter"), S("SAME-1")}, {S("meter"), S("SAME-1")}});
        QVERIFY2(run.go(), qPrintable(run.diagnostics()));
        QCOMPARE(run.linesStarting(S("ok")).size(), 1);
        QCOMPARE(run.linesStarting(S("refused")), QStringList{S("refused [SAME-1] 编号已经存在，请输入新的编号。")});
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM 电表设置 WHERE 电表编号 = 'SAME-1'")).toInt(), 1);
    }
};

QTEST_MAIN(TestMeterData)
#include "tst_meterdata.moc"
