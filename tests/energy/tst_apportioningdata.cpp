// Master-meter shares on a real database: the masters and the fresh sub-meter list
// (each reading once), the save (one set, refused again and when two users save at
// once), undo (refused once a share is posted) and posting into the receivables:
// amounts, capitals, descriptions and the surcharge at the precision, closed months,
// a missing receivable that stops a run and a second run that goes on, a collected
// receivable, a surcharge link without its item.
#include <QtTest/QtTest>

#include "common/amountwords.h"
#include "common/db.h"
#include "common/session.h"
#include "common/text.h"
#include "energy/apportioning.h"
#include "energy/meterlinks.h"
#include "receivables/receivablewriter.h"
#include "support/demosession.h"
#include "support/savers.h"
#include "support/tablesnapshot.h"
#include "support/testdb.h"

namespace {

using namespace energy;

// Month key counted from today, so the tests don't depend on fixed dates. Most tests take an
// offset of their own; offset 4 serves two of them, which stay apart by the tags of their meters.
QString shareMonth(int ahead)
{
    return monthKeyOf(QDate::currentDate().addMonths(ahead));
}

// What makeMaster wrote, kept so that the tests can query it. subs, contracts and receivables run
// in parallel: index i is the sub-meter <tag>(i+1), and an unbilled sub-meter holds 0 in
// receivables.
struct MasterFixture {
    ApportionScope scope;
    QString master;
    qint64 reading = 0;
    QStringList subs;
    QStringList contracts;
    QList<qint64> receivables;
};

// Master <tag>Z over sub-meters <tag>1.. of office 32, each on a contract unit with a
// reading of consumption 10 and the amount given, billed in a receivable of item 03
// unless `billed` says otherwise; the first sub-meter charges a surcharge on item 02 at
// `rate` percent (5 unless given; empty: a link that holds no rate).
MasterFixture makeMaster(Db& db, const QString& tag, const QString& month, const Decimal& masterAmount, const QList<Decimal>& amounts,
                         const QList<bool>& billed = {}, const QString& surchargeItem = S("02"), const QString& rate = S("5"))
{
    // The scope used here is the one the calls under test get later, so the rows inserted below
    // must carry the same office, kind and month.
    MasterFixture f;
    f.scope = ApportionScope{S("32"), S("电表"), month};
    f.master = tag + S("Z");
    // Needs at least one contract unit in office 32, because the master's link takes units.at(0)
    // without a check.
    const QList<PickerUnit> units = contractUnits(db, LinkScope{S("32"), S("电表"), S("admin")}, false);
    // Type 1 is the master; the sub-meters below are type 2 and point back to it through 对应总表.
    // That column is what ties them together.
    db.execute(S("INSERT INTO 电表设置 (电表编号, 管理处, 种类, 类型, 状态) VALUES (?, '32', '电表', 1, 1)"), {f.master});
    db.execute(S("INSERT INTO 单元表具设置 (表具种类, 表具编号, 起始年月, 单元ID, 项目ID, 分摊) VALUES ('电表', ?, '202001', ?, '03', 1)"),
               {f.master, units.at(0).unitId});
    // The reading carries no 设置ID, which is how the master's own reading is told from one made
    // through a link. The bill of 70 differs from the amount on purpose, so that a list mixing up
    // the two columns is noticed.
    f.reading = db.insert(S("INSERT INTO 单元抄表信息 (管理处, 年月, 表具种类, 表具编号, 耗量, 应收, 帐单金额) VALUES ('32', ?, '电表', ?, 1000, ?, 70)"),
                          {month, f.master, masterAmount.toDbValue()});
    for (int i = 0; i < amounts.size(); ++i) {
        // Wraps around when there are more amounts than units: with 2 units, the third sub-meter
        // is back on unit 0 and shares its contract with the first. The meter numbers still
        // differ.
        const PickerUnit& u = units.at(i % units.size());
        const QString sub = tag + QString::number(i + 1);
        db.execute(S("INSERT INTO 电表设置 (电表编号, 管理处, 种类, 类型, 状态, 对应总表) VALUES (?, '32', '电表', 2, 1, ?)"), {sub, f.master});
        // Only the first sub-meter has 收附加费 set; the others get 0 with a null item and rate. The
        // key of this table is 设置ID rather than ID, so the insert is told which column to hand
        // back for the reading below.
        const qint64 link = db.insert(S("INSERT INTO 单元表具设置 (表具种类, 表具编号, 起始年月, 单元ID, 合同编号, 项目ID, 收附加费, 附加费项目ID, 附加费费率, 分摊) "
                                        "VALUES ('电表', ?, '202001', ?, ?, '03', ?, ?, ?, 0)"),
                                      {sub, u.unitId, u.contract, i == 0 ? 1 : 0, i == 0 ? textOrNull(surchargeItem) : QVariant(),
                                       i == 0 ? textOrNull(rate) : QVariant()},
                                      S("设置ID"));
        // Consumption and unit price are the same for every sub-meter; only 应收 follows the amounts
        // given. A test that wants other own-use amounts therefore changes `amounts` alone.
        db.execute(S("INSERT INTO 单元抄表信息 (设置ID, 管理处, 年月, 表具种类, 表具编号, 合同编号, 耗量, 应收, 单价) VALUES (?, '32', ?, '电表', ?, ?, 10, ?, 1)"),
                   {link, month, sub, u.contract, amounts.at(i).toDbValue()});
        f.subs << sub;
        f.contracts << u.contract;
        // A list that is empty or too short counts as billed, so only tests with a gap have to
        // pass one: {true, false, true} leaves out just the second sub-meter.
        if (billed.value(i, true)) {
            receivables::NewReceivable r;
            // Month, item, contract and meter number together mark the receivable that belongs to
            // this sub-meter's reading. The test that adds a missing receivable later fills the
            // same four.
            r.set("ZJ_CNY", month).set("ZJ_LX", S("03")).set("合同编号", u.contract).set("表具编号", sub).amount(amounts.at(i), true);
            f.receivables << receivables::addReceivable(db, r);
        } else {
            // The placeholder keeps the later indexes in step with subs and contracts.
            f.receivables << 0;
        }
    }
    return f;
}

// Counts the stored shares of the master in its month, posted or not, so that a doubled set shows
// as 6 where 3 are expected.
int shareCount(Db& db, const MasterFixture& f)
{
    return db.scalar(S("SELECT COUNT(*) FROM 差额分摊 WHERE 总表编号 = ? AND 年月 = ?"), {f.master, f.scope.month}).toInt();
}

// The fresh list computed at fen with the given shares put in, saved: the lines with their IDs.
QList<ShareLine> savedLines(Db& db, const MasterFixture& f, const QStringList& shares)
{
    // Works once per master and month: after a save the list comes back as the saved set, and
    // saving again is refused with a DbError.
    QList<ShareLine> lines = apportionShares(db, f.scope, f.master).lines;
    // Shares go in by position. value() gives an empty text for a line without a share, where at()
    // would stop on the missing index.
    for (int i = 0; i < lines.size(); ++i) lines[i].share = shares.value(i);
    // saveShares returns the new IDs keyed by the index of the line. They are copied into the
    // lines because the tests look the stored shares up by them after posting.
    const QHash<int, qint64> ids = saveShares(db, f.scope, f.master, f.reading, lines, S("管理员"));
    for (auto it = ids.cbegin(); it != ids.cend(); ++it) lines[it.key()].shareId = it.value();
    return lines;
}

} // namespace

// All tests share one database and leave their rows in it. What keeps them apart is the tag given
// to makeMaster and, for most, the month; a new test needs a tag that is not taken yet.
class TestApportioningData : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    // Qt Test runs this before the other slots. The database is held in a member so that it
    // outlives this function, since the tests reach it through Db::shared(). The sign-in also
    // matters later: the closing test expects the department it sets.
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }

    // Checks the demo data itself: one master whose three shares are posted and one whose two
    // shares are only saved, both in the month before the current one.
    void demoHasAPostedAndASavedMaster()
    {
        Db& db = Db::shared();
        const QString month = shareMonth(-1);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 差额分摊 WHERE 总表编号 = 'DB32-Z01' AND 年月 = ? AND 单据生成 = 1"), {month}).toInt(), 3);
        // A share not yet posted may hold null or 0 in 单据生成, hence the COALESCE; a plain
        // comparison with 0 would miss the nulls.
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 差额分摊 WHERE 总表编号 = 'DB32-Z02' AND 年月 = ? AND COALESCE(单据生成, 0) = 0"), {month}).toInt(), 2);
        // The shares add up to each master's difference as the screen shows it.
        for (const QString& master : {S("DB32-Z01"), S("DB32-Z02")}) {
            // The condition on 设置ID picks the master's own reading, in case another reading was
            // taken through a link for the same meter and month.
            const Decimal amount = Decimal::fromVariant(
                db.scalar(S("SELECT 应收 FROM 单元抄表信息 WHERE 表具编号 = ? AND 年月 = ? AND 设置ID IS NULL"), {master, month}));
            const Decimal own = Decimal::fromVariant(db.scalar(S("SELECT SUM(自用金额) FROM 差额分摊 WHERE 总表编号 = ? AND 年月 = ?"), {master, month}));
            const Decimal shares = Decimal::fromVariant(db.scalar(S("SELECT SUM(分摊金额) FROM 差额分摊 WHERE 总表编号 = ? AND 年月 = ?"), {master, month}));
            // The rule behind apportioning: what the master measured, less the sub-meters' own
            // use, is shared out in full. With 66 on the master and 60 of own use, the shares
            // would have to sum to 6.
            QCOMPARE(shares, amount - own);
        }
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 分时电表信息 WHERE 总表编号 = 'DB32-Z01' AND 峰时电费金额 = 375")).toInt(), 2);
    }

    void mastersAndFreshList()
    {
        Db& db = Db::shared();
        // Own use is 10 + 20 + 30 = 60 against 66 on the master, which leaves 6 to share out.
        const MasterFixture f = makeMaster(db, S("AL"), shareMonth(1), Decimal(66), {Decimal(10), Decimal(20), Decimal(30)});
        // A second link reading of the master does not list it twice.
        db.execute(S("INSERT INTO 单元抄表信息 (设置ID, 管理处, 年月, 表具种类, 表具编号, 耗量, 应收) VALUES ((SELECT MIN(设置ID) FROM 单元表具设置 WHERE 表具编号 = ?), "
                     "'32', ?, '电表', ?, 5, 5)"),
                   {f.master, f.scope.month, f.master});
        int listed = 0;
        // Looks only at this test's master, since the scope may hold others, and counts the hits
        // so that both a missing and a doubled entry fail below.
        for (const ApportionMaster& m : apportionMasters(db, f.scope))
            if (m.meter == f.master) {
                ++listed;
                QCOMPARE(m.amount, S("66.00"));
                QCOMPARE(m.bill, S("70.00"));
                // With two readings in the month, the entry has to carry the ID of the master's
                // own one and not that of the link reading just added, whose amount is 5.
                QCOMPARE(m.readingId, f.reading);
                QVERIFY(!m.posted);
            }
        QCOMPARE(listed, 1);
        const ShareList list = apportionShares(db, f.scope, f.master);
        QVERIFY(!list.saved);
        QCOMPARE(list.lines.size(), 3);
        QCOMPARE(list.lines.at(1).ownUse, S("20.00"));
        QCOMPARE(list.lines.at(0).contract, f.contracts.at(0));
        // An ID of 0 means that the line is not stored yet.
        QCOMPARE(list.lines.at(0).shareId, qint64(0));
        // Splitting 6 by own use of 10, 20 and 30 gives 1, 2 and 3, so index 2 shows 3.00. The
        // function passed last returns a constant, so the result can't vary from run to run.
        const Apportionment a = apportion(Decimal(66), apportionLinesOf(list.lines), ApportionMode::OwnUse, Precision::Fen, [] { return 0.5; });
        QCOMPARE(a.shareText(2, Precision::Fen), S("3.00"));
        QCOMPARE(a.total, Decimal(6));
    }

    // Follows one set through its life before posting: saved, read back, refused a second time,
    // then undone. The 分摊 mark on the master's reading has to go up and down together with the
    // rows.
    void saveKeepsOneSet()
    {
        Db& db = Db::shared();
        const MasterFixture f = makeMaster(db, S("AS"), shareMonth(2), Decimal(66), {Decimal(10), Decimal(20), Decimal(30)});
        const QList<ShareLine> lines = savedLines(db, f, {S("1.00"), S("2.00"), S("3.00")});
        QCOMPARE(shareCount(db, f), 3);
        QCOMPARE(db.scalar(S("SELECT 分摊 FROM 单元抄表信息 WHERE ID = ?"), {f.reading}).toInt(), 1);
        // The same call that gave the fresh list now returns the stored set, flagged as saved,
        // with the shares as entered and the lines in the same order.
        const ShareList saved = apportionShares(db, f.scope, f.master);
        QVERIFY(saved.saved);
        QCOMPARE(saved.lines.at(2).share, S("3.00"));
        QCOMPARE(saved.lines.at(0).shareId, lines.at(0).shareId);
        QCOMPARE(saved.lines.at(0).meter, lines.at(0).meter);
        // The second save must end in a DbError that is a refusal; another kind of database error
        // would fail the check in the handler. The count afterwards shows that the refused save
        // added nothing.
        try {
            saveShares(db, f.scope, f.master, f.reading, lines, S("管理员"));
            QFAIL("a second save was taken");
        } catch (const DbError& e) {
            QVERIFY(e.isRefusal());
        }
        QCOMPARE(shareCount(db, f), 3);
        // Undo before posting: the shares go and the reading is no longer marked.
        undoShares(db, f.scope, f.master, f.reading);
        QCOMPARE(shareCount(db, f), 0);
        QCOMPARE(db.scalar(S("SELECT 分摊 FROM 单元抄表信息 WHERE ID = ?"), {f.reading}).toInt(), 0);
    }

    void aRunStopsAtAMasterSavedBeforeKeepingTheOnesBefore()
    {
        Db& db = Db::shared();
        const QString month = shareMonth(4);
        const MasterFixture first = makeMaster(db, S("AR"), month, Decimal(66), {Decimal(10), Decimal(20)});
        const MasterFixture taken = makeMaster(db, S("AT"), month, Decimal(66), {Decimal(10), Decimal(20)});
        const MasterFixture last = makeMaster(db, S("AU"), month, Decimal(66), {Decimal(10), Decimal(20)});
        // Saved ahead of the run with shares of 1 and 2. The run below offers 1 and 1 for the same
        // master, so a sum of 3 at the end proves that the earlier set was not replaced.
        savedLines(db, taken, {S("1.00"), S("2.00")});
        QList<MasterLines> masters;
        for (const MasterFixture* f : {&first, &taken, &last}) {
            QList<ShareLine> lines = apportionShares(db, f->scope, f->master).lines;
            for (ShareLine& l : lines) l.share = S("1.00");
            masters << MasterLines{f->master, f->reading, lines};
        }
        // One scope serves all three masters because they share office, kind and month. The run
        // does not throw; it reports the failure in its result.
        const ShareSaveRun run = saveShareRun(db, first.scope, masters, S("管理员"));
        // An index into the list counted from 0, so 1 is the taken master. The refusal text has to
        // name that meter, since the user started the run for several at once.
        QCOMPARE(run.failedMaster, 1);
        QVERIFY(run.failure && run.failure->isRefusal());
        QVERIFY2(run.failure->text().contains(taken.master), qPrintable(run.failure->text()));
        // The first master stays saved with its IDs; the taken one keeps its own set; the
        // last is not tried.
        QCOMPARE(run.ids.size(), 1);
        QCOMPARE(shareCount(db, first), 2);
        for (qint64 id : run.ids.at(0))
            QCOMPARE(db.scalar(S("SELECT 总表编号 FROM 差额分摊 WHERE ID = ?"), {id}).toString(), first.master);
        QCOMPARE(db.scalar(S("SELECT 分摊 FROM 单元抄表信息 WHERE ID = ?"), {first.reading}).toInt(), 1);
        QCOMPARE(shareCount(db, taken), 2);
        QCOMPARE(Decimal::fromVariant(db.scalar(S("SELECT SUM(分摊金额) FROM 差额分摊 WHERE 总表编号 = ? AND 年月 = ?"), {taken.master, month})), Decimal(3));
        QCOMPARE(shareCount(db, last), 0);
        // COALESCE is needed because a reading that was not touched may still hold null here.
        QCOMPARE(db.scalar(S("SELECT COALESCE(分摊, 0) FROM 单元抄表信息 WHERE ID = ?"), {last.reading}).toInt(), 0);
    }

    void twoSavesAtOnceLeaveOneSet()
    {
        Db& db = Db::shared();
        const MasterFixture f = makeMaster(db, S("AC"), shareMonth(3), Decimal(66), {Decimal(10), Decimal(20), Decimal(30)});
        // Both savers get the same arguments, so it makes no difference which one wins. Nothing is
        // saved beforehand, as otherwise both would be refused.
        const QStringList command{S("shares"), f.scope.office, f.scope.kind, f.scope.month, f.master, QString::number(f.reading)};
        SaverRun run({command, command});
        QVERIFY2(run.go(), qPrintable(run.diagnostics()));
        // Exactly one saver gets through and the other is refused rather than failing in some
        // other way. The table then holds 3 rows; 6 would mean that both sets went in.
        QCOMPARE(run.linesStarting(S("ok")).size(), 1);
        QCOMPARE(run.linesStarting(S("refused")).size(), 1);
        QCOMPARE(shareCount(db, f), 3);
    }

    void postingAddsShareAndSurcharge()
    {
        Db& db = Db::shared();
        const MasterFixture f = makeMaster(db, S("AP"), shareMonth(4), Decimal(66), {Decimal(10), Decimal(20)});
        // The shares are free entries here: 12.34 + 1.5 is far from the difference of 66 - 30 =
        // 36, and posting accepts them all the same.
        const QList<ShareLine> lines = savedLines(db, f, {S("12.34"), S("1.5")});
        const PostingResult r = postShares(db, f.scope, f.master, f.reading, lines, Precision::Jiao, S("管理员"));
        // Two texts report trouble: message goes with a posting refused as a whole, as for a
        // closed month, and stop tells why a run ended at one of its lines.
        QVERIFY2(r.ok && r.stop.isEmpty(), qPrintable(r.stop + r.message));
        QCOMPARE(r.posted.size(), 2);
        QVERIFY(r.masterPosted);
        QSqlQuery q = db.exec(S("SELECT ZJ_JE, ZJ_DX, 分摊金额, 费用说明 FROM WYZJ WHERE ZJ_ID = ?"), {f.receivables.at(0)});
        QVERIFY(q.next());
        // The share is added to the amount already billed: 10 + 12.34 = 22.34. The share keeps its
        // fen although the posting runs at jiao.
        QCOMPARE(Decimal::fromVariant(q.value(0)), Decimal::fromText(S("22.34")));
        // The amount in words has to be rewritten together with the figure, or the receivable
        // would state two different sums.
        QCOMPARE(q.value(1).toString(), AmountInCapitals(Decimal::fromText(S("22.34"))));
        QCOMPARE(Decimal::fromVariant(q.value(2)), Decimal::fromText(S("12.34")));
        // The fixture gives the receivable no description, so the note about the share follows
        // directly on the separator.
        QCOMPARE(q.value(3).toString(), S(" ，[差额分摊数：12.34]"));
        q.finish();
        // 12.34 × 5 % = 0.617, at jiao 0.6, on a new receivable of the surcharge item
        // (without a receivable number).
        QSqlQuery s = db.exec(S("SELECT ZJ_JE, 附加费, 附加费率, 费用说明, ZJ_HM FROM WYZJ WHERE ZJ_CNY = ? AND ZJ_LX = '02' AND 表具编号 = ?"),
                              {f.scope.month, f.subs.at(0)});
        QVERIFY(s.next());
        QCOMPARE(Decimal::fromVariant(s.value(0)), Decimal::fromText(S("0.6")));
        QCOMPARE(Decimal::fromVariant(s.value(1)), Decimal::fromText(S("0.6")));
        QCOMPARE(Decimal::fromVariant(s.value(2)), Decimal(5));
        QVERIFY(s.value(3).toString().endsWith(S("差额分摊数12.34×5%")));
        QVERIFY(s.value(4).isNull());
        // A single surcharge receivable for this sub-meter; a second row would charge the tenant
        // twice.
        QVERIFY(!s.next());
        s.finish();
        // Posting marks the shares with the user's name and then the master's reading, which
        // happens only once none of its shares is left open.
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 差额分摊 WHERE 总表编号 = ? AND 单据生成 = 1 AND 单据生成人 = '管理员'"), {f.master}).toInt(), 2);
        QCOMPARE(db.scalar(S("SELECT 单据生成 FROM 单元抄表信息 WHERE ID = ?"), {f.reading}).toInt(), 1);
        // Posted shares are not undone (a new posting would bill them twice).
        try {
            undoShares(db, f.scope, f.master, f.reading);
            QFAIL("undo after posting was taken");
        } catch (const DbError& e) {
            QVERIFY(e.isRefusal());
        }
        QCOMPARE(shareCount(db, f), 2);
    }

    // A new surcharge receivable records the rate as the link holds it: a link without a
    // rate gives a surcharge of 0 and no rate at all.
    void newSurchargeReceivableKeepsTheLinksRate_data()
    {
        // The stored rate is a QVariant so that a row can ask for null, which is different from a
        // rate of 0.
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("surcharge");
        QTest::addColumn<QVariant>("storedRate");
        QTest::addColumn<QString>("description");
        // A share of 10 at 8 % gives 0.8, which jiao precision leaves as it is.
        QTest::newRow("a rate of 8") << S("8") << S("0.8") << QVariant(S("8")) << S("差额分摊数10×8%");
        // Without a rate the description still shows the formula, with nothing between the
        // multiplication sign and the percent sign.
        QTest::newRow("no rate") << QString() << S("0") << QVariant() << S("差额分摊数10×%");
    }
    void newSurchargeReceivableKeepsTheLinksRate()
    {
        QFETCH(QString, rate);
        QFETCH(QString, surcharge);
        QFETCH(QVariant, storedRate);
        QFETCH(QString, description);
        Db& db = Db::shared();
        // Both data rows use the same month, so each needs its own tag. The master's 60 less 50 of
        // own use leaves the 10 that is shared below.
        const MasterFixture f = makeMaster(db, rate.isEmpty() ? S("AV") : S("AW"), shareMonth(8), Decimal(60), {Decimal(50)}, {}, S("02"), rate);
        const QList<ShareLine> lines = savedLines(db, f, {S("10")});
        const PostingResult r = postShares(db, f.scope, f.master, f.reading, lines, Precision::Jiao, S("管理员"));
        QVERIFY2(r.ok && r.stop.isEmpty(), qPrintable(r.stop + r.message));
        QSqlQuery s = db.exec(S("SELECT ZJ_JE, 附加费, 附加费率, 费用说明 FROM WYZJ WHERE ZJ_CNY = ? AND ZJ_LX = '02' AND 表具编号 = ?"),
                              {f.scope.month, f.subs.at(0)});
        QVERIFY(s.next());
        QCOMPARE(Decimal::fromVariant(s.value(0)), Decimal::fromText(surcharge));
        QCOMPARE(Decimal::fromVariant(s.value(1)), Decimal::fromText(surcharge));
        // Compares whether the values are null first, because a null read as a number could pass
        // for 0. The amounts are then compared as decimals, so 8 and 8.00 count as equal.
        QCOMPARE(s.value(2).isNull(), storedRate.isNull());
        if (!storedRate.isNull()) QCOMPARE(Decimal::fromVariant(s.value(2)), Decimal::fromText(storedRate.toString()));
        QVERIFY2(s.value(3).toString().endsWith(description), qPrintable(s.value(3).toString()));
        QVERIFY(!s.next());
    }

    void missingReceivableStopsAndASecondRunGoesOn()
    {
        Db& db = Db::shared();
        // Only the second sub-meter has no receivable, so the run has one line that works before
        // the gap and one after it.
        const MasterFixture f = makeMaster(db, S("AM"), shareMonth(5), Decimal(66), {Decimal(10), Decimal(20), Decimal(30)}, {true, false, true});
        QList<ShareLine> lines = savedLines(db, f, {S("1"), S("2"), S("3")});
        PostingResult r = postShares(db, f.scope, f.master, f.reading, lines, Precision::Jiao, S("管理员"));
        QCOMPARE(r.stop, S("发现还有客户未生成本月对应项目的应收帐，请先在抄见数输入里生成应收帐。"));
        // Only index 0 was posted. The third line has a receivable but comes after the stop and is
        // not reached.
        QCOMPARE(r.posted, QList<int>{0});
        // The master counts as posted only when all its shares are, so its reading stays unmarked
        // and the run can be repeated.
        QVERIFY(!r.masterPosted);
        QCOMPARE(db.scalar(S("SELECT COALESCE(单据生成, 0) FROM 单元抄表信息 WHERE ID = ?"), {f.reading}).toInt(), 0);
        QCOMPARE(db.scalar(S("SELECT COALESCE(单据生成, 0) FROM 差额分摊 WHERE ID = ?"), {lines.at(1).shareId}).toInt(), 0);
        // The receivable is made; the next run skips the posted share and posts the rest.
        receivables::NewReceivable rec;
        rec.set("ZJ_CNY", f.scope.month).set("ZJ_LX", S("03")).set("合同编号", f.contracts.at(1)).set("表具编号", f.subs.at(1)).amount(Decimal(20), true);
        const qint64 made = receivables::addReceivable(db, rec);
        // The caller carries the result of the first run over into its lines; this flag is what
        // marks the share as done for the next run.
        lines[0].posted = true;
        r = postShares(db, f.scope, f.master, f.reading, lines, Precision::Jiao, S("管理员"));
        QVERIFY2(r.stop.isEmpty(), qPrintable(r.stop));
        // The result lists what this run posted, not what earlier runs did. The extra parentheses
        // keep the comma in the braces from splitting the macro's arguments.
        QCOMPARE(r.posted, (QList<int>{1, 2}));
        QVERIFY(r.masterPosted);
        // 10 + 1 = 11 shows that the first share was added once over both runs; twice would give
        // 12.
        QCOMPARE(Decimal::fromVariant(db.scalar(S("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?"), {f.receivables.at(0)})), Decimal(11));
        QCOMPARE(Decimal::fromVariant(db.scalar(S("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?"), {made})), Decimal(22));
    }

    void collectedReceivableIsRefused()
    {
        Db& db = Db::shared();
        const MasterFixture f = makeMaster(db, S("AK"), shareMonth(6), Decimal(66), {Decimal(10), Decimal(20)});
        // A collection date is what makes a receivable count as collected. It is set on the second
        // one, so the first line can still be posted.
        db.execute(S("UPDATE WYZJ SET ZJ_SKRQ = ? WHERE ZJ_ID = ?"), {dateParam(QDate::currentDate()), f.receivables.at(1)});
        const QList<ShareLine> lines = savedLines(db, f, {S("1"), S("2")});
        const PostingResult r = postShares(db, f.scope, f.master, f.reading, lines, Precision::Jiao, S("管理员"));
        // The message names the sub-meter so that the user can find the receivable that ended the
        // run.
        QVERIFY(r.stop.contains(f.subs.at(1)));
        QCOMPARE(r.posted, QList<int>{0});
        // Still the 20 billed, not 22: the money has been taken, so the amount must stay what was
        // paid.
        QCOMPARE(Decimal::fromVariant(db.scalar(S("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?"), {f.receivables.at(1)})), Decimal(20));
        QCOMPARE(db.scalar(S("SELECT COALESCE(单据生成, 0) FROM 差额分摊 WHERE ID = ?"), {lines.at(1).shareId}).toInt(), 0);
    }

    void surchargeWithoutItemStops()
    {
        Db& db = Db::shared();
        // The first sub-meter is set to charge a surcharge, but its link holds no item to bill it
        // under.
        const MasterFixture f = makeMaster(db, S("AN"), shareMonth(7), Decimal(66), {Decimal(10)}, {}, QString());
        const QList<ShareLine> lines = savedLines(db, f, {S("5")});
        const PostingResult r = postShares(db, f.scope, f.master, f.reading, lines, Precision::Jiao, S("管理员"));
        QVERIFY(r.stop.contains(f.subs.at(0)));
        QVERIFY(r.posted.isEmpty());
        // The receivable itself could have taken the share, yet it stays at 10 instead of 15.
        // Share and surcharge go in together or not at all.
        QCOMPARE(Decimal::fromVariant(db.scalar(S("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?"), {f.receivables.at(0)})), Decimal(10));
        // The missing item must not turn into a receivable of an item numbered 0.
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM WYZJ WHERE ZJ_CNY = ? AND ZJ_LX = '0'"), {f.scope.month}).toInt(), 0);
    }

    // Saving and posting check the month they store themselves: a month that is no
    // month is refused with the screen's message and nothing is written.
    void monthsThatAreNoMonthsShareNothing_data()
    {
        QTest::addColumn<QString>("month");
        // All three keys have six characters, so a check of the length alone would let them
        // through.
        QTest::newRow("letters") << S("abcdef");
        QTest::newRow("month 13") << S("202413");
        QTest::newRow("zeros") << S("000000");
    }
    void monthsThatAreNoMonthsShareNothing()
    {
        QFETCH(QString, month);
        Db& db = Db::shared();
        // The function runs once per data row on the same database. The counter gives each run a
        // tag of its own: MB1, MB2, MB3.
        static int made = 0;
        const MasterFixture f = makeMaster(db, S("MB%1").arg(++made), shareMonth(9), Decimal(66), {Decimal(10)});
        QList<ShareLine> lines = apportionShares(db, f.scope, f.master).lines;
        QVERIFY(!lines.isEmpty());
        lines[0].share = S("5");
        // Only the month is wrong. Master, reading and lines come from a valid scope, so nothing
        // else gives a reason to refuse.
        ApportionScope bad = f.scope;
        bad.month = month;
        const QStringList tables{S("差额分摊"), S("单元抄表信息"), S("WYZJ")};
        // Compares whole tables instead of counts, so a changed mark on a reading is noticed as
        // well as an added row.
        const QStringList before = tableSnapshot(db, tables);
        try {
            saveShares(db, bad, f.master, f.reading, lines, S("管理员"));
            QFAIL("shares saved under a month that is no month");
        } catch (const DbError& e) {
            QCOMPARE(e.text(), monthFormatRefusal());
        }
        // The three calls report the same refusal in different ways: saveShares throws it, the run
        // puts it in failure with the index of the master, and postShares returns it as message.
        const ShareSaveRun run = saveShareRun(db, bad, {MasterLines{f.master, f.reading, lines}}, S("管理员"));
        QCOMPARE(run.failedMaster, 0);
        QVERIFY(run.failure);
        QCOMPARE(run.failure->text(), monthFormatRefusal());
        const PostingResult posted = postShares(db, bad, f.master, f.reading, lines, Precision::Jiao, S("管理员"));
        QCOMPARE(posted.message, monthFormatRefusal());
        QCOMPARE(tableSnapshot(db, tables), before);
    }

    // A month is closed by the office's closing of it or of a later month, whatever
    // department wrote the closing; the signed-in department's own closings of other
    // offices play no part.
    void postingFollowsTheOfficesClosing_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("office");
        QTest::addColumn<int>("monthsOn");
        QTest::addColumn<bool>("refused");
        // monthsOn is the distance of the closed month from the month being posted: 0 is the same
        // month, 1 the next, -1 the one before.
        QTest::newRow("the office's month") << S("0199") << S("32") << 0 << true;
        QTest::newRow("a later month of the office") << S("0199") << S("32") << 1 << true;
        QTest::newRow("an earlier month of the office") << S("0199") << S("32") << -1 << false;
        QTest::newRow("the user's department, another office") << S("0101") << S("33") << 0 << false;
        QTest::newRow("the user's department, another office, later") << S("0101") << S("33") << 1 << false;
    }
    void postingFollowsTheOfficesClosing()
    {
        QFETCH(QString, dept);
        QFETCH(QString, office);
        QFETCH(int, monthsOn);
        QFETCH(bool, refused);
        // The rows rely on this sign-in: 0101 stands for the user's own department and 0199 for a
        // different one. With another sign-in they would no longer test what their names say.
        QCOMPARE(Session::current().CurrentDeptNo, S("0101"));
        Db& db = Db::shared();
        static int made = 0;
        ++made;
        // Months 23, 26, 29 and so on from today, three apart, so a closing one month to either
        // side does not fall on the month of another row.
        const MasterFixture f = makeMaster(db, S("AX%1").arg(made), shareMonth(20 + 3 * made), Decimal(66), {Decimal(10)});
        const QList<ShareLine> lines = savedLines(db, f, {S("5")});
        // Goes through a real date so that the step carries over the year's end: 202412 and 1 give
        // 202501, where adding to the number would give 202413.
        const QString closed = monthKeyOf(QDate::fromString(f.scope.month + S("01"), S("yyyyMMdd")).addMonths(monthsOn));
        // Written only after the shares are saved, so that the posting alone meets the closing.
        const qint64 closing = db.insert(S("INSERT INTO 封帐 (职能部门代号, 管理处, 封帐年月, 封帐日期) VALUES (?, ?, ?, ?)"),
                                         {dept, office, closed, dateParam(QDate::currentDate())});
        const PostingResult r = postShares(db, f.scope, f.master, f.reading, lines, Precision::Jiao, S("管理员"));
        // Removed before the first check, because a failing check leaves the function at once. A
        // closing left behind would also close the earlier months of office 32 that other tests
        // post into.
        db.execute(S("DELETE FROM 封帐 WHERE ID = ?"), {closing});
        const Decimal amount = Decimal::fromVariant(db.scalar(S("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?"), {f.receivables.at(0)}));
        if (refused) {
            QVERIFY(!r.ok);
            QCOMPARE(r.message, f.scope.month + S("已经封帐,不能再生成该月份的应收帐款"));
            QVERIFY(r.posted.isEmpty());
            // A refused posting leaves the 10 billed untouched; an accepted one adds the share of
            // 5 and gives 15.
            QCOMPARE(amount, Decimal(10));
        } else {
            QVERIFY2(r.ok && r.stop.isEmpty(), qPrintable(r.message + r.stop));
            QCOMPARE(r.posted, QList<int>{0});
            QCOMPARE(amount, Decimal(15));
        }
    }
};

// These tests open no windows, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestApportioningData)
#include "tst_apportioningdata.moc"
