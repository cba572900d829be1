// The readings on a real database: the last reading across months, the link and meter
// lines in a fixed number of statements, the save (which lines, stored values, a second
// save, refusals that write nothing, a row stored meanwhile), billing (closed months,
// descriptions, a second run, billing again after the adjustment deleted the
// receivable, a failing reading in a block, a block billed as reading by reading, two
// users billing one reading), deletes, and months that are no
// months refused by the save and the billing themselves.
#include <QSqlRecord>
#include <QtTest/QtTest>

#include <QThread>

#include "common/db.h"
#include "common/text.h"
#include "energy/meterlinks.h"
#include "energy/meterregister.h"
#include "energy/readings.h"
#include "receivables/adjustments.h"
#include "receivables/receivable.h"
#include "support/savers.h"
#include "support/tablesnapshot.h"
#include "support/testdb.h"

namespace {

using namespace energy;

QString readingMonth(int ahead)
{
    return monthKeyOf(QDate::currentDate().addMonths(ahead));
}

struct ReadingFixture {
    qint64 building = 0;
    qint64 link = 0;
    QString meter;
};

// A meter of office 32 linked to a unit of a running contract (beside its demo meter): start reading 100,
// multiplier 2, fixed price 0.85, subsidy 10, surcharge 0.05 on item 02.
ReadingFixture linkedMeter(Db& db, const QString& meter, const QString& startMonth, int skip)
{
    MeterRow r;
    r.number = meter;
    r.attribute = S("0001");
    saveMeter(db, MeterSaveMode::Add, S("32"), S("电表"), r);
    PickerUnit unit;
    for (const PickerUnit& u : contractUnits(db, LinkScope{S("32"), S("电表"), S("admin")}, false))
        if (skip-- == 0) {
            unit = u;
            break;
        }
    LinkValues v;
    v.feeItem = S("03");
    v.startMonth = startMonth;
    v.startReading = Decimal(100);
    v.multiplier = Decimal(2);
    v.method = 0;
    v.fixedPrice = Decimal::fromText(S("0.85"));
    v.fixedSubsidy = true;
    v.subsidyAmount = Decimal(10);
    v.surcharge = true;
    v.surchargeRate = Decimal::fromText(S("0.05"));
    v.surchargeItem = S("02");
    const LinkSaved saved = saveLink(db, LinkTarget{S("电表"), meter, unit.unitId, unit.contract, S("0001")}, v);
    return ReadingFixture{unit.buildingId, saved.linkId, meter};
}

// The link's line of the month; a line without link when it is not listed.
LinkReading lineOf(Db& db, const ReadingFixture& f, const QString& month)
{
    for (const LinkReading& l : linkLines(db, f.building, S("楼"), S("电表"), month))
        if (l.linkId == f.link) return l;
    return {};
}

// The line with this month's reading typed in and confirmed, at jiao.
LinkReading typed(LinkReading l, const QString& current, const QString& date)
{
    l.figures.current = current;
    l.figures.share = Decimal(0);
    confirmLinkCell(l.figures, LinkField::Current, Precision::Jiao);
    l.date = date;
    return l;
}

ReadingScope scopeFor(const QString& month)
{
    return ReadingScope{S("32"), S("电表"), month, S("抄表员甲")};
}

int rowsOf(Db& db, qint64 link)
{
    return db.scalar(S("SELECT COUNT(*) FROM 单元抄表信息 WHERE 设置ID = ?"), {link}).toInt();
}

} // namespace

class TestReadingData : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    ReadingFixture m_a, m_b, m_c;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        m_a = linkedMeter(Db::shared(), S("RD-A"), readingMonth(12), 0);
        m_b = linkedMeter(Db::shared(), S("RD-B"), readingMonth(12), 1);
        QVERIFY(m_a.link > 0 && m_b.link > 0);
    }
    void cleanupTestCase() { m_db.reset(); }

    void lastReadingFollowsTheStoredMonths()
    {
        Db& db = Db::shared();
        const LinkReading first = lineOf(db, m_a, readingMonth(12));
        QCOMPARE(first.figures.last, S("100"));
        QCOMPARE(first.figures.amount, S("10.00")); // no reading: the subsidy
        QCOMPARE(first.figures.price, S("0.85"));
        QCOMPARE(first.feeItem, S("03"));
        QCOMPARE(first.surchargeItem, S("02"));
        QCOMPARE(first.meter, S("RD-A"));
        QVERIFY(!first.ended);
        QCOMPARE(first.rowId, qint64(0));
        QCOMPARE(lineOf(db, m_a, readingMonth(11)).linkId, qint64(0)); // before its start month
        saveLinkLines(db, scopeFor(readingMonth(12)), {typed(first, S("150"), S("2030-01-05"))});
        QCOMPARE(lineOf(db, m_a, readingMonth(13)).figures.last, S("150"));
        // A month left out: the one after starts from the latest stored reading.
        QCOMPARE(lineOf(db, m_a, readingMonth(14)).figures.last, S("150"));
        // The loaded month's own row shows what was stored.
        const LinkReading again = lineOf(db, m_a, readingMonth(12));
        QCOMPARE(again.figures.consumption, S("100.000"));
        QCOMPARE(again.figures.amount, S("95.00"));
        QCOMPARE(again.figures.surcharge, S("5.00"));
        QCOMPARE(again.date, S("2030-01-05"));
        QVERIFY(again.rowId > 0);
        QVERIFY(!again.billed);
    }

    void buildingsOfTheOperatorsRange()
    {
        Db& db = Db::shared();
        bool found = false;
        for (const ReadingBuilding& b : readingBuildings(db, S("32"), S("admin"))) found = found || b.id == m_a.building;
        QVERIFY(found);
        QVERIFY(readingBuildings(db, S("32"), S("nobody")).isEmpty());
        QVERIFY(readingBuildings(db, S("99"), S("admin")).isEmpty());
    }

    void linesTakeFixedStatements()
    {
        Db& db = Db::shared();
        qint64 before = db.statementCount();
        const int links = int(linkLines(db, m_a.building, S("楼"), S("电表"), readingMonth(12)).size());
        // The item names and the lines; on PostgreSQL with the plan setting and its
        // reset around them, all in one round trip.
        QCOMPARE(db.statementCount() - before, qint64(TestDb::isPostgres() ? 4 : 2));
        QVERIFY(links >= 2);
        before = db.statementCount();
        meterLines(db, S("32"), S("电表"), readingMonth(12));
        QCOMPARE(db.statementCount() - before, qint64(1));
        // A unit with a second row of the same contract still lists its link once.
        const qint64 extra = db.insert(S("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) SELECT cu.合同ID, cu.单元ID, cu.起始日期 FROM 合同单元信息 cu "
                                         "JOIN 单元表具设置 k ON k.单元ID = cu.单元ID WHERE k.设置ID = ? ORDER BY cu.ID LIMIT 1"),
                                       {m_a.link});
        int seen = 0;
        for (const LinkReading& l : linkLines(db, m_a.building, S("楼"), S("电表"), readingMonth(12))) seen += l.linkId == m_a.link;
        db.execute(S("DELETE FROM 合同单元信息 WHERE ID = ?"), {extra});
        QCOMPARE(seen, 1);
    }

    void saveWritesTheLinesThatCount()
    {
        Db& db = Db::shared();
        const QString month = readingMonth(20);
        LinkReading b = lineOf(db, m_b, month);
        b.figures.subsidy = S("0");
        b.figures.amount = S("0.00");
        // Neither consumption nor subsidy, no row: not stored.
        SaveResult r = saveLinkLines(db, scopeFor(month), {b});
        QCOMPARE(r.written, 0);
        // An amount without a date: refused, nothing written.
        LinkReading dated = typed(lineOf(db, m_b, month), S("130"), QString());
        QVERIFY_THROWS_EXCEPTION(DbError, saveLinkLines(db, scopeFor(month), {dated}));
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 单元抄表信息 WHERE 设置ID = ? AND 年月 = ?"), {m_b.link, month}).toInt(), 0);
        // Empty multiplier 1, empty price 0, the reader stored.
        dated.date = S("2031-02-03");
        dated.figures.multiplier = QString();
        dated.figures.price = QString();
        r = saveLinkLines(db, scopeFor(month), {dated});
        QCOMPARE(r.written, 1);
        const qint64 id = r.rowIds.value(0);
        QSqlQuery q = db.exec(S("SELECT 倍率, 单价, 抄表人, 管理处, 表具种类, 年月, 表具编号, 合同编号, 收费项目, 附加收费项目 FROM 单元抄表信息 WHERE ID = ?"), {id});
        QVERIFY(q.next());
        QCOMPARE(Decimal::fromVariant(q.value(0)), Decimal(1));
        QCOMPARE(Decimal::fromVariant(q.value(1)), Decimal(0));
        QCOMPARE(q.value(2).toString(), S("抄表员甲"));
        QCOMPARE(q.value(3).toString(), S("32"));
        QCOMPARE(q.value(5).toString(), month);
        QCOMPARE(q.value(6).toString(), S("RD-B"));
        QCOMPARE(q.value(7).toString(), dated.contract);
        QCOMPARE(q.value(8).toString(), S("03"));
        QCOMPARE(q.value(9).toString(), S("02"));
        q.finish();
        // A second save updates; a reading corrected back to the last one is saved too.
        dated.rowId = id;
        dated.figures.subsidy = S("0");
        dated = typed(dated, dated.figures.last, S("2031-02-03"));
        r = saveLinkLines(db, scopeFor(month), {dated});
        QCOMPARE(r.rowIds.value(0), id);
        QCOMPARE(rowsOf(db, m_b.link), 1);
        QCOMPARE(Decimal::fromVariant(db.scalar(S("SELECT 耗量 FROM 单元抄表信息 WHERE ID = ?"), {id})), Decimal(0));
        // A screen loaded before the save stores into that same row, never a second one.
        LinkReading stale = typed(b, S("140"), S("2031-02-04"));
        r = saveLinkLines(db, scopeFor(month), {stale});
        QCOMPARE(r.rowIds.value(0), id);
        QCOMPARE(rowsOf(db, m_b.link), 1);
        // A reading or multiplier that is no number names its cell.
        stale.figures.multiplier = S("x");
        try {
            saveLinkLines(db, scopeFor(month), {stale});
            QFAIL("saved a multiplier that is no number");
        } catch (const DbError& e) {
            QVERIFY2(e.text().contains(S("倍率")), qPrintable(e.text()));
        }
        db.execute(S("DELETE FROM 单元抄表信息 WHERE 设置ID = ?"), {m_b.link});
    }

    void monthsThatAreNoMonthsChangeNothing_data()
    {
        QTest::addColumn<QString>("month");
        QTest::newRow("letters") << S("abcdef");
        QTest::newRow("month 13") << S("202413");
        QTest::newRow("zeros") << S("000000");
        QTest::newRow("month 00") << S("202400");
        QTest::newRow("five digits") << S("20241");
        QTest::newRow("wide digits") << S("２０２４０１");
    }
    void monthsThatAreNoMonthsChangeNothing()
    {
        QFETCH(QString, month);
        Db& db = Db::shared();
        const QStringList tables{S("单元抄表信息"), S("WYZJ")};
        // A reading row stored under that month before the data layer checked it, and a
        // closing later than any real month: the month is refused as no month, not as closed.
        const qint64 stray = db.insert(S("INSERT INTO 单元抄表信息 (合同编号, 设置ID, 管理处, 表具种类, 年月, 表具编号, 耗量, 应收, 收费项目) "
                                         "VALUES ((SELECT 合同编号 FROM 单元表具设置 WHERE 设置ID = ?), ?, '32', '电表', ?, 'RD-B', 5, 5, '03')"),
                                       {m_b.link, m_b.link, month}, S("ID"));
        db.execute(S("INSERT INTO 封帐 (职能部门代号, 管理处, 封帐年月, 封帐日期) VALUES ('0199', '32', '999912', ?)"), {dateParam(QDate(2099, 1, 1))});
        const QStringList before = tableSnapshot(db, tables);
        const LinkReading line = typed(lineOf(db, m_b, readingMonth(40)), S("130"), S("2031-02-03"));
        try {
            saveLinkLines(db, scopeFor(month), {line});
            QFAIL("saved link readings under a month that is no month");
        } catch (const DbError& e) {
            QCOMPARE(e.text(), monthFormatRefusal());
        }
        const QList<MeterReading> meters = meterLines(db, S("32"), S("电表"), readingMonth(40));
        QVERIFY(!meters.isEmpty());
        try {
            saveMeterLines(db, scopeFor(month), meters);
            QFAIL("saved meter readings under a month that is no month");
        } catch (const DbError& e) {
            QCOMPARE(e.text(), monthFormatRefusal());
        }
        const BillingResult billed = billReadings(db, scopeFor(month), {m_b.link}, Precision::Jiao);
        QCOMPARE(billed.message, monthFormatRefusal());
        QVERIFY(billed.billed.isEmpty());
        QCOMPARE(billReadings(db, scopeFor(month), {}, Precision::Jiao).message, monthFormatRefusal());
        QCOMPARE(tableSnapshot(db, tables), before);
        db.execute(S("DELETE FROM 封帐 WHERE 职能部门代号 = '0199' AND 封帐年月 = '999912'"));
        db.execute(S("DELETE FROM 单元抄表信息 WHERE ID = ?"), {stray});
    }

    void billingMakesReceivablesOnce()
    {
        Db& db = Db::shared();
        const QString month = readingMonth(12);
        // A closing of the office in that month or later refuses the month.
        db.execute(S("INSERT INTO 封帐 (职能部门代号, 管理处, 封帐年月, 封帐日期) VALUES ('0199', '32', ?, ?)"), {readingMonth(13), dateParam(QDate(2099, 1, 1))});
        BillingResult result = billReadings(db, scopeFor(month), {m_a.link}, Precision::Jiao);
        QVERIFY(!result.ok);
        QCOMPARE(result.message, month + S("已经封帐,不能再生成该月份的单据"));
        QVERIFY(result.billed.isEmpty());
        db.execute(S("DELETE FROM 封帐 WHERE 职能部门代号 = '0199' AND 封帐年月 = ?"), {readingMonth(13)});
        // Unsaved cells are not billed: the stored row is.
        result = billReadings(db, scopeFor(month), {m_a.link, m_b.link}, Precision::Jiao);
        QVERIFY(result.ok);
        QCOMPARE(result.billed.size(), 1);
        const BilledReading b = result.billed.first();
        QVERIFY(b.surchargeId > 0);
        QSqlQuery q = db.exec(S("SELECT ZJ_LX, ZJ_JE, 费用说明, 固定补贴金额, 单价, 实耗数, 合同编号, 表具编号, ZJ_CNY, ZJ_HM, ZJ_DX FROM WYZJ WHERE ZJ_ID = ?"),
                              {b.receivableId});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), S("03"));
        QCOMPARE(Decimal::fromVariant(q.value(1)), Decimal(95));
        QCOMPARE(q.value(2).toString(), S("[固定补贴金额：10.0]"));
        QCOMPARE(Decimal::fromVariant(q.value(3)), Decimal(10));
        QCOMPARE(Decimal::fromVariant(q.value(5)), Decimal(100));
        QCOMPARE(q.value(7).toString(), S("RD-A"));
        QCOMPARE(q.value(8).toString(), month);
        QVERIFY(q.value(9).isNull()); // an open receivable: no receivable number
        QVERIFY(!q.value(10).toString().isEmpty());
        q.finish();
        QCOMPARE(db.scalar(S("SELECT 费用说明 FROM WYZJ WHERE ZJ_ID = ?"), {b.surchargeId}).toString(), S("[附加费金额：5.0  附加费率： 0.05 ]"));
        QCOMPARE(db.scalar(S("SELECT ZJ_LX FROM WYZJ WHERE ZJ_ID = ?"), {b.surchargeId}).toString(), S("02"));
        QSqlQuery mark = db.exec(S("SELECT 单据生成, 单据ID, 附加费单据ID FROM 单元抄表信息 WHERE ID = ?"), {b.rowId});
        QVERIFY(mark.next());
        QCOMPARE(mark.value(0).toInt(), 1);
        QCOMPARE(mark.value(1).toLongLong(), b.receivableId);
        QCOMPARE(mark.value(2).toLongLong(), b.surchargeId);
        mark.finish();
        QCOMPARE(lineOf(db, m_a, month).billed, std::optional<bool>(true));
        QCOMPARE(lineOf(db, m_a, month).receivableId, b.receivableId);
        // A second run bills nothing; a billed row is neither saved over nor deleted.
        QVERIFY(billReadings(db, scopeFor(month), {m_a.link}, Precision::Jiao).billed.isEmpty());
        const LinkReading changed = typed(lineOf(db, m_a, month), S("999"), S("2030-01-06"));
        QCOMPARE(saveLinkLines(db, scopeFor(month), {changed}).billedSkipped, 1);
        QCOMPARE(Decimal::fromVariant(db.scalar(S("SELECT 本月抄见数 FROM 单元抄表信息 WHERE ID = ?"), {b.rowId})), Decimal(150));
        QVERIFY_THROWS_EXCEPTION(DbError, deleteLinkReading(db, b.rowId));
        // The adjustment screen deletes the receivable: billed again, without a second surcharge.
        const receivables::AdjustmentOutcome gone = receivables::deleteAdjustment(db, receivables::AdjustPayer::Contract, b.receivableId, S("0101"));
        QVERIFY2(gone.ok, qPrintable(gone.message));
        QCOMPARE(lineOf(db, m_a, month).billed, std::optional<bool>(false));
        result = billReadings(db, scopeFor(month), {m_a.link}, Precision::Jiao);
        QCOMPARE(result.billed.size(), 1);
        QCOMPARE(result.billed.first().surchargeId, qint64(0));
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM WYZJ WHERE 表具编号 = 'RD-A' AND ZJ_CNY = ?"), {month}).toInt(), 2);
    }

    // A receivable's amount in words is that of its amount to the cent, the surcharge's too.
    void amountInWordsToTheCent()
    {
        Db& db = Db::shared();
        const QString month = readingMonth(30);
        const SaveResult saved = saveLinkLines(db, scopeFor(month), {typed(lineOf(db, m_b, month), S("99999"), S("2030-01-05"))});
        QVERIFY(saved.rowIds.value(0) > 0);
        db.execute(S("UPDATE 单元抄表信息 SET 应收 = ?, 附加金额 = ? WHERE ID = ?"),
                   {Decimal::fromText(S("1.2345")).toDbValue(), Decimal::fromText(S("0.125")).toDbValue(), saved.rowIds.value(0)});
        const BillingResult r = billReadings(db, scopeFor(month), {m_b.link}, Precision::Fen);
        QCOMPARE(r.billed.size(), 1);
        QVERIFY(r.billed.first().surchargeId > 0);
        QCOMPARE(db.scalar(S("SELECT ZJ_DX FROM WYZJ WHERE ZJ_ID = ?"), {r.billed.first().receivableId}).toString(), S("壹圆贰角叁分"));
        QCOMPARE(db.scalar(S("SELECT ZJ_DX FROM WYZJ WHERE ZJ_ID = ?"), {r.billed.first().surchargeId}).toString(), S("壹角叁分"));
        QVERIFY(db.scalar(S("SELECT ZJ_HM FROM WYZJ WHERE ZJ_ID = ?"), {r.billed.first().surchargeId}).isNull());

        // A reading stored without an amount bills no amount, and its words are the empty text.
        const QString next = readingMonth(31);
        const SaveResult without = saveLinkLines(db, scopeFor(next), {typed(lineOf(db, m_b, next), S("99999"), S("2030-02-05"))});
        QVERIFY(without.rowIds.value(0) > 0);
        db.execute(S("UPDATE 单元抄表信息 SET 应收 = NULL WHERE ID = ?"), {without.rowIds.value(0)});
        const BillingResult none = billReadings(db, scopeFor(next), {m_b.link}, Precision::Fen);
        QCOMPARE(none.billed.size(), 1);
        QSqlQuery w = db.exec(S("SELECT ZJ_JE, ZJ_DX FROM WYZJ WHERE ZJ_ID = ?"), {none.billed.first().receivableId});
        QVERIFY(w.next());
        QVERIFY(w.value(0).isNull());
        QVERIFY(!w.value(1).isNull());
        QCOMPARE(w.value(1).toString(), QString());
    }

    // A reading that fails between its receivables and its mark, in the middle of a
    // block billed at once, is rolled back alone and stops the run: the reading before
    // it stays billed, the one after it is not touched, and a second run
    // bills both. The failure is the reading's own: an error thrown, a statement the
    // database refuses (which spoils the transaction until its save point is rolled
    // back), or the row billed meanwhile, named by its meter.
    void failingReadingKeepsTheReadingsBefore_data()
    {
        QTest::addColumn<int>("ahead");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("message"); // empty: the database's own
        QTest::newRow("error thrown") << 14 << S("throw") << S("injected");
        QTest::newRow("statement refused") << 16 << S("sql") << QString();
        QTest::newRow("billed meanwhile") << 17 << S("billed") << S("表具【RD-B】的抄表记录已被他人修改或删除,没有生成单据,请重新生成");
    }
    void failingReadingKeepsTheReadingsBefore()
    {
        QFETCH(int, ahead);
        QFETCH(QString, how);
        QFETCH(QString, message);
        Db& db = Db::shared();
        const QString month = readingMonth(ahead);
        if (m_c.link == 0) m_c = linkedMeter(db, S("RD-C"), readingMonth(12), 2);
        const ReadingFixture c = m_c;
        QVERIFY(c.link > 0);
        QList<LinkReading> lines;
        // Each month read 300 on from the last, so that every reading has a surcharge.
        for (const ReadingFixture& f : {m_a, m_b, c}) {
            const LinkReading line = lineOf(db, f, month);
            lines << typed(line, plainNumber(leadingNumber(line.figures.last) + Decimal(300)), S("2030-03-05"));
        }
        const SaveResult saved = saveLinkLines(db, scopeFor(month), lines);
        QCOMPARE(saved.written, 3);
        const qint64 failing = saved.rowIds.value(1);
        setBeforeBillingMarkHook([&](qint64 rowId) {
            if (rowId != failing) return;
            if (how == S("throw")) throw DbError(S("injected"));
            if (how == S("sql")) db.execute(S("UPDATE 单元抄表信息 SET 没有这一列 = 1 WHERE ID = ?"), {rowId});
            if (how == S("billed")) db.execute(S("UPDATE 单元抄表信息 SET 单据生成 = 1 WHERE ID = ?"), {rowId});
        });
        const BillingResult result = billReadings(db, scopeFor(month), {m_a.link, m_b.link, c.link}, Precision::Jiao);
        setBeforeBillingMarkHook({});
        QVERIFY(result.failure);
        if (!message.isEmpty()) QCOMPARE(result.failure->text(), message);
        QCOMPARE(result.failedLink, m_b.link);
        QCOMPARE(result.failedMeter, S("RD-B"));
        QCOMPARE(result.billed.size(), 1);
        QCOMPARE(result.billed.first().linkId, m_a.link);
        QCOMPARE(db.transactionDepth(), 0);
        const auto receivablesOf = [&](const QString& meter) {
            return db.scalar(S("SELECT COUNT(*) FROM WYZJ WHERE 表具编号 = ? AND ZJ_CNY = ? AND ZJ_HM IS NULL"), {meter, month}).toInt();
        };
        QCOMPARE(receivablesOf(S("RD-A")), 2); // reading and surcharge, unnumbered
        QCOMPARE(receivablesOf(S("RD-B")), 0);
        QCOMPARE(receivablesOf(S("RD-C")), 0);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM WYZJ WHERE ZJ_CNY = ? AND 表具编号 IN ('RD-B', 'RD-C')"), {month}).toInt(), 0);
        QCOMPARE(lineOf(db, m_a, month).billed, std::optional<bool>(true));
        QVERIFY(!lineOf(db, m_b, month).billed.value_or(false));
        QVERIFY(!lineOf(db, c, month).billed.value_or(false));

        const BillingResult again = billReadings(db, scopeFor(month), {m_a.link, m_b.link, c.link}, Precision::Jiao);
        QVERIFY(!again.failure);
        QCOMPARE(again.billed.size(), 2);
        QCOMPARE(receivablesOf(S("RD-B")), 2);
        QCOMPARE(receivablesOf(S("RD-C")), 2);
    }

    // The connection lost in the middle of a billing (the server restarted, the backend
    // ended) ends the run at once with the plain refusal, not a retry of each reading on
    // the dead connection ("数据库连接未打开"): nothing of it is kept, and the next run
    // on the same connection bills every reading.
    void lostConnectionEndsTheBillingAtOnce()
    {
        if (!TestDb::isPostgres()) QSKIP("an embedded database has no connection to lose");
        Db& db = Db::shared();
        const QString month = readingMonth(22);
        if (m_c.link == 0) m_c = linkedMeter(db, S("RD-C"), readingMonth(12), 2);
        QList<LinkReading> lines;
        for (const ReadingFixture& f : {m_a, m_b, m_c}) {
            const LinkReading line = lineOf(db, f, month);
            lines << typed(line, plainNumber(leadingNumber(line.figures.last) + Decimal(300)), S("2030-03-05"));
        }
        const SaveResult saved = saveLinkLines(db, scopeFor(month), lines);
        QCOMPARE(saved.written, 3);
        Db other(S("billing-terminator"));
        m_db->openSecond(other);
        const qint64 pid = db.scalar(S("SELECT pg_backend_pid()")).toLongLong();
        setBeforeBillingMarkHook([&](qint64 rowId) {
            if (rowId != saved.rowIds.value(1)) return;
            other.exec(S("SELECT pg_terminate_backend(?)"), {pid});
            while (other.exists(S("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {pid})) QThread::msleep(5);
        });
        QString refusal;
        try {
            billReadings(db, scopeFor(month), {m_a.link, m_b.link, m_c.link}, Precision::Jiao);
        } catch (const DbError& e) {
            QVERIFY(e.isRefusal() && e.isConnectionLost());
            refusal = e.text();
        }
        setBeforeBillingMarkHook({});
        other.close();
        QVERIFY2(refusal.startsWith(S("与数据库服务器的连接已断开，本次操作没有保存任何内容")), qPrintable(refusal));
        QCOMPARE(db.transactionDepth(), 0);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM WYZJ WHERE ZJ_CNY = ? AND 表具编号 IN ('RD-A', 'RD-B', 'RD-C')"), {month}).toInt(), 0);
        const BillingResult again = billReadings(db, scopeFor(month), {m_a.link, m_b.link, m_c.link}, Precision::Jiao);
        QVERIFY(!again.failure);
        QCOMPARE(again.billed.size(), 3);
    }

    // Readings billed as one block write the same receivables, in the same order and
    // unnumbered alike, and the same marks as the same readings billed one at a time
    // (a run of one reading bills it alone): here with a reading without surcharge
    // between two with one, so that a reading's receivables are not taken for another's.
    void blockBillsAsReadingByReading()
    {
        Db& db = Db::shared();
        const QString month = readingMonth(18);
        if (m_c.link == 0) m_c = linkedMeter(db, S("RD-C"), readingMonth(12), 2);
        const QList<ReadingFixture> fixtures{m_a, m_b, m_c};
        QList<LinkReading> lines;
        for (const ReadingFixture& f : fixtures) {
            const LinkReading line = lineOf(db, f, month);
            const QString last = line.figures.last;
            lines << typed(line, f.link == m_b.link ? last : plainNumber(leadingNumber(last) + Decimal(30)), S("2030-04-05"));
        }
        QVERIFY(saveLinkLines(db, scopeFor(month), lines).written == 3);
        const QList<qint64> links{m_a.link, m_b.link, m_c.link};
        // Every stored value of the month's receivables of these meters but the identity
        // and the number (checked against the identity), in the order they were made,
        // and each reading's mark as the meters and items of the receivables it names.
        const auto written = [&] {
            QStringList out;
            QSqlQuery q = db.exec(S("SELECT * FROM WYZJ WHERE ZJ_CNY = ? AND 表具编号 IN ('RD-A', 'RD-B', 'RD-C') ORDER BY ZJ_ID"), {month});
            while (q.next()) {
                const QSqlRecord rec = q.record();
                QStringList row;
                for (int i = 0; i < rec.count(); ++i) {
                    const QString name = rec.fieldName(i).toUpper();
                    if (name == S("ZJ_ID")) continue;
                    if (name == S("ZJ_HM"))
                        row << (q.value(i).isNull() ? S("unnumbered") : S("numbered"));
                    else
                        row << (q.value(i).isNull() ? S("<null>") : q.value(i).toString());
                }
                out << row.join(S(" | "));
            }
            q.finish();
            QSqlQuery m = db.exec(S("SELECT r.表具编号, r.单据生成, w.ZJ_LX, w.表具编号, s.ZJ_LX, s.表具编号 FROM 单元抄表信息 r "
                                    "LEFT JOIN WYZJ w ON w.ZJ_ID = r.单据ID LEFT JOIN WYZJ s ON s.ZJ_ID = r.附加费单据ID "
                                    "WHERE r.年月 = ? AND r.设置ID IN (?, ?, ?) ORDER BY r.表具编号"),
                                  {month, m_a.link, m_b.link, m_c.link});
            while (m.next()) {
                QStringList row;
                for (int i = 0; i < 6; ++i) row << (m.value(i).isNull() ? S("<null>") : m.value(i).toString());
                out << row.join(S(" | "));
            }
            return out;
        };
        BillingResult result = billReadings(db, scopeFor(month), links, Precision::Jiao);
        QVERIFY(!result.failure);
        QCOMPARE(result.billed.size(), 3);
        QVERIFY(result.billed.at(0).surchargeId > 0);
        QCOMPARE(result.billed.at(1).surchargeId, qint64(0));
        QVERIFY(result.billed.at(2).surchargeId > 0);
        const QStringList asBlock = written();
        QCOMPARE(asBlock.size(), 5 + 3);
        for (int i = 0; i < 5; ++i) QVERIFY2(asBlock.at(i).contains(S("unnumbered")), qPrintable(asBlock.at(i)));

        // Undone by hand, then billed reading by reading.
        db.execute(S("DELETE FROM WYZJ WHERE ZJ_CNY = ? AND 表具编号 IN ('RD-A', 'RD-B', 'RD-C')"), {month});
        db.execute(S("UPDATE 单元抄表信息 SET 单据生成 = 0, 单据ID = NULL, 附加费单据ID = NULL WHERE 年月 = ? AND 设置ID IN (?, ?, ?)"),
                   {month, m_a.link, m_b.link, m_c.link});
        for (qint64 link : links) {
            result = billReadings(db, scopeFor(month), {link}, Precision::Jiao);
            QVERIFY(!result.failure);
            QCOMPARE(result.billed.size(), 1);
        }
        QCOMPARE(written(), asBlock);
    }

    // A run bills in the order of the grid's links, whatever the order of the rows:
    // the readings, their receivables' identities and the marks follow the links.
    void billingFollowsTheLinksOrder()
    {
        Db& db = Db::shared();
        const QString month = readingMonth(19);
        if (m_c.link == 0) m_c = linkedMeter(db, S("RD-C"), readingMonth(12), 2);
        QList<LinkReading> lines;
        for (const ReadingFixture& f : {m_a, m_b, m_c}) {
            const LinkReading line = lineOf(db, f, month);
            lines << typed(line, plainNumber(leadingNumber(line.figures.last) + Decimal(30)), S("2030-05-05"));
        }
        QCOMPARE(saveLinkLines(db, scopeFor(month), lines).written, 3);
        const QList<qint64> links{m_c.link, m_a.link, m_b.link};
        const BillingResult result = billReadings(db, scopeFor(month), links, Precision::Jiao);
        QVERIFY(!result.failure);
        QCOMPARE(result.billed.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(result.billed.at(i).linkId, links.at(i));
            if (i > 0) QVERIFY(result.billed.at(i).receivableId > result.billed.at(i - 1).receivableId);
            QCOMPARE(db.scalar(S("SELECT 单据ID FROM 单元抄表信息 WHERE ID = ?"), {result.billed.at(i).rowId}).toLongLong(),
                     result.billed.at(i).receivableId);
        }
    }

    void twoUsersBillingOneReadingMakeOneReceivable()
    {
        Db& db = Db::shared();
        const QString month = readingMonth(13);
        saveLinkLines(db, scopeFor(month), {typed(lineOf(db, m_a, month), S("170"), S("2030-02-05"))});
        const QStringList cmd{S("billreading"), S("32"), S("电表"), month, QString::number(m_a.link)};
        SaverRun run({cmd, cmd, cmd});
        QVERIFY2(run.go(), qPrintable(run.diagnostics()));
        QCOMPARE(run.linesStarting(S("error")), QStringList());
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM WYZJ WHERE 表具编号 = 'RD-A' AND ZJ_CNY = ? AND ZJ_LX = '03'"), {month}).toInt(), 1);
    }

    void meterLinesListMastersOnceFromTheirInitialReading()
    {
        Db& db = Db::shared();
        const QString month = readingMonth(12);
        QList<MeterReading> lines = meterLines(db, S("32"), S("电表"), month);
        MeterReading master;
        int seen = 0;
        for (const MeterReading& l : lines)
            if (l.meter == S("DB32-Z01")) {
                master = l;
                ++seen;
            }
        QCOMPARE(seen, 1);
        for (const MeterReading& l : lines) QVERIFY(!l.meter.startsWith(S("RD-A"))); // a tenant meter, no master
        // The demo's readings of the master end before this month: the latest is its last reading.
        const QString latest = db.scalar(S("SELECT 本月抄见数 FROM 单元抄表信息 WHERE 表具编号 = 'DB32-Z01' AND 设置ID IS NULL ORDER BY 年月 DESC")).toString();
        QCOMPARE(Decimal::fromText(master.last), Decimal::fromText(latest));
        // Every line is saved; a second save updates; the apportioned row is not deleted.
        SaveResult r = saveMeterLines(db, scopeFor(month), lines);
        QCOMPARE(r.written, int(lines.size()));
        for (int i = 0; i < lines.size(); ++i) lines[i].rowId = r.rowIds.value(i);
        const int before = db.scalar(S("SELECT COUNT(*) FROM 单元抄表信息 WHERE 年月 = ?"), {month}).toInt();
        saveMeterLines(db, scopeFor(month), lines);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 单元抄表信息 WHERE 年月 = ?"), {month}).toInt(), before);
        const qint64 id = r.rowIds.value(0);
        db.execute(S("UPDATE 单元抄表信息 SET 分摊 = 1 WHERE ID = ?"), {id});
        QVERIFY_THROWS_EXCEPTION(DbError, deleteMeterReading(db, id));
        db.execute(S("UPDATE 单元抄表信息 SET 分摊 = 0 WHERE ID = ?"), {id});
        QVERIFY(deleteMeterReading(db, id));
        // A new meter shows its initial reading.
        MeterRow m;
        m.number = S("RD-Z9");
        m.attribute = S("0002");
        m.initial = Decimal(4321);
        saveMeter(db, MeterSaveMode::Add, S("32"), S("电表"), m);
        bool found = false;
        for (const MeterReading& l : meterLines(db, S("32"), S("电表"), month))
            if (l.meter == S("RD-Z9")) {
                found = true;
                QCOMPARE(l.last, S("4321"));
            }
        QVERIFY(found);
    }

    // The meter grid's multiplier is the link's, whatever the month's row saved; a month
    // that is not numeric is refused with the month's message.
    void meterGridMultiplierAndMonth()
    {
        Db& db = Db::shared();
        const QString month = readingMonth(13);
        QList<MeterReading> lines = meterLines(db, S("32"), S("电表"), month);
        QVERIFY(!lines.isEmpty());
        const MeterReading first = lines.first();
        const SaveResult r = saveMeterLines(db, scopeFor(month), {first});
        db.execute(S("UPDATE 单元抄表信息 SET 倍率 = 77 WHERE ID = ?"), {r.rowIds.value(0)});
        for (const MeterReading& l : meterLines(db, S("32"), S("电表"), month))
            if (l.meter == first.meter) QCOMPARE(l.multiplier, first.multiplier);
        QVERIFY_THROWS_EXCEPTION(DbError, meterLines(db, S("32"), S("电表"), S("2026ab")));
    }

    // Which meters the meter grid lists and what their links show: an attribute whose
    // tenant flag is not set lists nothing; a meter whose only link ended shows that
    // link's multiplier and share mark, one with a link valid in the month that link's;
    // a month past December reaches into the next year's installations.
    void meterGridMetersAndTheirLinks()
    {
        Db& db = Db::shared();
        db.execute(S("INSERT INTO 表具属性设置 (编号, 属性, 业户表, 表具种类) VALUES ('RDX0', '公用', 0, '电表'), ('RDX9', '未标', NULL, '电表')"));
        auto meter = [&](const QString& number, const QString& attribute, const QVariant& installed) {
            db.execute(S("INSERT INTO 电表设置 (电表编号, 管理处, 种类, 属性, 安装日期) VALUES (?, '32', '电表', ?, ?)"), {number, attribute, installed});
        };
        auto link = [&](const QString& number, int multiplier, bool shares, const QVariant& ended) {
            db.execute(S("INSERT INTO 单元表具设置 (表具种类, 表具编号, 起始年月, 倍率, 分摊, 终止日期, 合同编号) VALUES ('电表', ?, '202001', ?, ?, ?, 'RD-NONE')"),
                       {number, multiplier, shares ? 1 : 0, ended});
        };
        meter(S("RD-M-UNFLAGGED"), S("RDX9"), QVariant());
        meter(S("RD-M-ENDED"), S("RDX0"), QVariant());
        link(S("RD-M-ENDED"), 3, true, dateParam(QDate(2020, 6, 30)));
        meter(S("RD-M-BOTH"), S("RDX0"), QVariant());
        link(S("RD-M-BOTH"), 3, true, dateParam(QDate(2020, 6, 30)));
        link(S("RD-M-BOTH"), 5, false, QVariant());
        meter(S("RD-M-LATE"), S("RDX0"), dateParam(QDate(2046, 1, 15)));
        auto listed = [&](const QString& month) {
            QHash<QString, MeterReading> byMeter;
            for (const MeterReading& m : meterLines(db, S("32"), S("电表"), month))
                if (m.meter.startsWith(S("RD-M-"))) byMeter.insert(m.meter, m);
            return byMeter;
        };
        const QHash<QString, MeterReading> dec = listed(S("204512"));
        QCOMPARE(QStringList(dec.keys()).size(), 2);
        QVERIFY(!dec.contains(S("RD-M-UNFLAGGED")));
        QVERIFY(!dec.contains(S("RD-M-LATE")));
        QCOMPARE(dec.value(S("RD-M-ENDED")).multiplier, S("3"));
        QVERIFY(dec.value(S("RD-M-ENDED")).shares);
        QCOMPARE(dec.value(S("RD-M-BOTH")).multiplier, S("5"));
        QVERIFY(!dec.value(S("RD-M-BOTH")).shares);
        QVERIFY(listed(S("204513")).contains(S("RD-M-LATE")));
        QVERIFY(!listed(S("204600")).contains(S("RD-M-LATE")));
        db.execute(S("DELETE FROM 单元表具设置 WHERE 合同编号 = 'RD-NONE'"));
        db.execute(S("DELETE FROM 电表设置 WHERE 电表编号 LIKE 'RD-M-%'"));
        db.execute(S("DELETE FROM 表具属性设置 WHERE 编号 IN ('RDX0', 'RDX9')"));
    }

    void demoHasABilledMonthAndAnOpenOne()
    {
        Db& db = Db::shared();
        // Office 32's five tenant links: last month billed (and the shares of its first
        // master posted), this month saved and open.
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 单元抄表信息 WHERE 管理处 = '32' AND 年月 = ? AND 设置ID IS NOT NULL AND 单据生成 = 1"),
                           {readingMonth(-1)})
                     .toInt(),
                 5);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 单元抄表信息 WHERE 管理处 = '32' AND 年月 = ? AND 设置ID IS NOT NULL AND 单据生成 IS NULL"),
                           {readingMonth(0)})
                     .toInt(),
                 5);
        for (const QString& office : {S("32"), S("33"), S("34")}) {
            // Each office's master meter read in both months; an older month closed.
            QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 单元抄表信息 WHERE 管理处 = ? AND 表具编号 = ? AND 年月 IN (?, ?)"),
                               {office, S("DB") + office + S("-Z01"), readingMonth(-1), readingMonth(0)})
                         .toInt(),
                     2);
            QVERIFY(!closedMonthRefusal(db, office, readingMonth(-3)).isEmpty());
            QVERIFY(closedMonthRefusal(db, office, readingMonth(0)).isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestReadingData)
#include "tst_readingdata.moc"
