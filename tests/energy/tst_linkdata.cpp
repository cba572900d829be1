// The meter-unit links on a real database: the two views of the meter tree and the
// statements they take, the month rule against its SQL form, the entry area's
// refusals, saving over a link, ending, deleting only the chosen ended link, and
// two users saving one link at once.
#include <QtTest/QtTest>

#include "common/db.h"
#include "common/text.h"
#include "energy/meterlinks.h"
#include "energy/meterregister.h"
#include "energy/meterrules.h"
#include "support/namedqueries.h"
#include "support/savers.h"
#include "support/testdb.h"

namespace {

// The operator is fixed to admin, so a test that needs another one takes this scope and overwrites
// staffNo. The kind falls back to 电表, the kind of the meters most of these tests work on.
energy::LinkScope scopeOf(const QString& office, const QString& kind = S("电表"))
{
    return energy::LinkScope{office, kind, S("admin")};
}

// A unit of a running contract of the office with no current link.
energy::PickerUnit freeUnit(Db& db, const QString& office, int skip = 0)
{
    // skip goes down only at units without a meter, since the && stops at a linked one. With skip
    // 1 and units linked, free, free: the first leaves skip at 1, the second sees 1 and makes it
    // 0, the third sees 0 and is returned.
    for (const energy::PickerUnit& u : energy::contractUnits(db, scopeOf(office), false))
        if (u.meter.isEmpty() && skip-- == 0) return u;
    // With no free unit left the caller gets a default unit, so the tests check unitId > 0 before
    // they build a link on the result.
    return {};
}

// Saved values with just an item, a start month and a method. Method 2 is chosen so that no price
// has to be given: of the methods in the refusal rows, only 0 is turned away for a missing fixed
// price.
energy::LinkValues linkValues(const QString& month = S("202401"))
{
    energy::LinkValues v;
    v.feeItem = S("03");
    v.startMonth = month;
    v.method = 2;
    return v;
}

// The meter is stored through saveMeter and no test takes it out again, so it stays for the rest
// of the run. Each caller therefore needs a number that no other test uses.
void addLinkMeter(Db& db, const QString& number, const QString& office = S("32"))
{
    energy::MeterRow r;
    r.number = number;
    r.attribute = S("0001");
    energy::saveMeter(db, energy::MeterSaveMode::Add, office, S("电表"), r);
}

} // namespace

// All tests share one database and run in the order they are declared. Meters stay behind, and so
// do the current links of LK-1 and LK-2, which keep their units from being free. A test therefore
// looks up its own free unit and should not rely on exact totals left by the others.
class TestLinkData : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    // DB32-Z01, DB32-01 and the running contracts of office 32 are read below without being added
    // by any test, so this database has to bring them.
    void initTestCase() { m_db = std::make_unique<TestDb>(true); }
    void cleanupTestCase() { m_db.reset(); }

    void currentViewShowsLinksInFixedStatements()
    {
        Db& db = Db::shared();
        QList<energy::LinkTreeEntry> tree = energy::currentLinkTree(db, scopeOf(S("32")));
        QHash<QString, energy::LinkTreeEntry> byMeter;
        // insert replaces an earlier entry of the same meter, so the map holds one entry per
        // number. A linkId of 0 marks a meter shown without a link; above 0 it is the 设置ID of the
        // link shown.
        for (const auto& e : tree) byMeter.insert(e.meter, e);
        QVERIFY(byMeter.contains(S("DB32-Z01")));
        QCOMPARE(byMeter.value(S("DB32-Z01")).linkId, qint64(0));
        QVERIFY(byMeter.value(S("DB32-01")).linkId > 0);
        QVERIFY(byMeter.value(S("DB32-01")).label.contains(S("【")));
        // More meters, the same number of statements.
        const qint64 before = db.statementCount();
        // Called only to count its statements. The same read already ran at the top of the test,
        // so anything done once on a first call is not part of the figure.
        energy::currentLinkTree(db, scopeOf(S("32")));
        const qint64 few = db.statementCount() - before;
        for (int i = 0; i < 25; ++i) addLinkMeter(db, S("CNT-%1").arg(i));
        // The count is taken afresh after the meters are added, because saving them runs
        // statements on the same connection. One extra statement per meter would show here as 25
        // more than before.
        const qint64 before2 = db.statementCount();
        tree = energy::currentLinkTree(db, scopeOf(S("32")));
        QCOMPARE(db.statementCount() - before2, few);
        // 25 meters added above and at least three that were there already. It is a lower bound,
        // so more meters in the office do not break it.
        QVERIFY(tree.size() >= 28);
        // Another operator without buildings sees the meters unlinked.
        energy::LinkScope stranger = scopeOf(S("32"));
        // Office and kind stay the same, so the operator is the only reason for the links to be
        // gone: every entry must now carry linkId 0.
        stranger.staffNo = S("nobody");
        for (const auto& e : energy::currentLinkTree(db, stranger)) QCOMPARE(e.linkId, qint64(0));
    }

    // Both back ends' texts of the tree's read run here and give the same rows (a meter's
    // rows in either order: the tree keeps the first by link and unit row).
    void treeTextsGiveTheSameRows()
    {
        namedqueries::SameRows how;
        how.anyOrder = true;
        // The answer is empty when both texts agree and otherwise says how they differ, which is
        // why it serves as the failure message too.
        const QString why = namedqueries::bothTextsHere(Db::shared(), energy::currentLinkTreeQuery(),
                                                        {{S("kind"), S("电表")}, {S("office"), S("32")}, {S("staffNo"), S("admin")}}, how);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // A meter's first link by 设置ID on a unit no running contract holds is passed over:
    // the tree shows the meter with the next link, the one on a running contract's unit.
    void currentViewPassesOverAFirstLinkItDoesNotShow()
    {
        Db& db = Db::shared();
        addLinkMeter(db, S("TWO-1"));
        const energy::PickerUnit shown = freeUnit(db, S("32"));
        QVERIFY(shown.unitId > 0);
        // The unit gets no row in 合同单元信息, so no contract holds it. Its link below still names a
        // real contract, so the link can only be passed over because of its unit. The last
        // argument names the key column whose new value is returned.
        const qint64 bare = db.insert(S("INSERT INTO 室表 (L_ID, 室, 层次) VALUES (?, 'TWO-X', 1)"), {shown.buildingId}, S("S_ID"));
        const QString link = S("INSERT INTO 单元表具设置 (表具种类, 表具编号, 单元ID, 合同编号, 起始年月, 项目ID) VALUES ('电表', 'TWO-1', ?, ?, '202401', '03')");
        // The link that must not show goes in first and so gets the lower 设置ID. The other way
        // round, a tree that simply took the first link would pass as well; the check on first <
        // second guards this premise.
        const qint64 first = db.insert(link, {bare, shown.contract}, S("设置ID"));
        const qint64 second = db.insert(link, {shown.unitId, shown.contract}, S("设置ID"));
        QVERIFY(first < second);
        int found = 0;
        for (const auto& e : energy::currentLinkTree(db, scopeOf(S("32")))) {
            if (e.meter != S("TWO-1")) continue;
            // Counting the entries catches a meter listed once per link, which comparing the
            // linkId alone would not tell apart from a single entry.
            ++found;
            QCOMPARE(e.linkId, second);
            QVERIFY(e.label.startsWith(shown.contract));
        }
        QCOMPARE(found, 1);
        // The links go before the unit they point to. Removing them also makes the borrowed
        // contract unit free again for the tests that follow.
        db.execute(S("DELETE FROM 单元表具设置 WHERE 设置ID IN (?, ?)"), {first, second});
        db.execute(S("DELETE FROM 室表 WHERE S_ID = ?"), {bare});
    }

    // Of a meter's links it could show, the first by 设置ID is shown; of a unit that two
    // running contracts hold, the contract of the contract unit entered first.
    void currentViewShowsTheFirstLinkAndContractUnit()
    {
        Db& db = Db::shared();
        addLinkMeter(db, S("TWO-2"));
        const energy::PickerUnit first = freeUnit(db, S("32"));
        energy::PickerUnit other;
        // There is no break, so other ends as the last free unit whose contract differs from the
        // first one's. Two contracts are needed to tell which link and which contract the tree
        // chose.
        for (const energy::PickerUnit& u : energy::contractUnits(db, scopeOf(S("32")), false))
            if (u.meter.isEmpty() && u.contract != first.contract) other = u;
        QVERIFY(first.unitId > 0 && other.unitId > 0);
        const QString link = S("INSERT INTO 单元表具设置 (表具种类, 表具编号, 单元ID, 合同编号, 起始年月, 项目ID) VALUES ('电表', 'TWO-2', ?, ?, '202401', '03')");
        const qint64 shown = db.insert(link, {first.unitId, first.contract}, S("设置ID"));
        const qint64 later = db.insert(link, {other.unitId, other.contract}, S("设置ID"));
        // Declared ahead of the guard, which captures it by reference: the cleanup then sees the
        // ID assigned further down. The guard also runs when a failed check returns early, and
        // deleting the link shown a second time matches no row.
        qint64 shared = 0;
        const auto cleanup = qScopeGuard([&] {
            db.execute(S("DELETE FROM 单元表具设置 WHERE 设置ID IN (?, ?)"), {shown, later});
            db.execute(S("DELETE FROM 合同单元信息 WHERE ID = ?"), {shared});
        });
        QVERIFY(shown < later);
        auto entryOf = [&] {
            energy::LinkTreeEntry found;
            int n = 0;
            for (const auto& e : energy::currentLinkTree(db, scopeOf(S("32"))))
                if (e.meter == S("TWO-2")) found = e, ++n;
            // Anything but exactly one entry replaces the linkId by the negated count: two entries
            // give -2, none gives 0. The next compare then fails, as real IDs are above 0, and its
            // message shows the count.
            if (n != 1) found.linkId = -n;
            return found;
        };
        energy::LinkTreeEntry e = entryOf();
        QCOMPARE(e.linkId, shown);
        QCOMPARE(e.contract, first.contract);
        // The other contract takes the first unit too: the first contract stays shown.
        const qint64 otherId = db.scalar(S("SELECT ID FROM 合同信息 WHERE 合同编号 = ?"), {other.contract}).toLongLong();
        // This row is entered after the first contract's own row for the unit, so the tree has to
        // choose between an earlier and a later contract unit.
        shared =
            db.insert(S("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES (?, ?, '2024-01-01')"), {otherId, first.unitId}, S("ID"));
        e = entryOf();
        QCOMPARE(e.linkId, shown);
        QCOMPARE(e.contract, first.contract);
        QVERIFY(e.label.startsWith(first.contract));
        // Without the first link, the later one on the other unit.
        db.execute(S("DELETE FROM 单元表具设置 WHERE 设置ID = ?"), {shown});
        // The unit of the deleted link is still held by both contracts, but the meter's remaining
        // link is on the other unit, so link and contract must change together.
        e = entryOf();
        QCOMPARE(e.linkId, later);
        QCOMPARE(e.contract, other.contract);
    }

    // No column holds an expected answer, as the test only asks that both forms agree. The rows
    // sit on either side of each bound: 202404 and 202405 at the start, 202407 and 202408 at an
    // end on 10 July. The invalid date in the last row stands for a link not ended.
    void monthRuleAgreesWithItsSql_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QDate>("ended");
        QTest::addColumn<QString>("month");
        QTest::newRow("before start") << S("202405") << QDate(2024, 7, 10) << S("202404");
        QTest::newRow("start month") << S("202405") << QDate(2024, 7, 10) << S("202405");
        QTest::newRow("end month") << S("202405") << QDate(2024, 7, 10) << S("202407");
        QTest::newRow("after end") << S("202405") << QDate(2024, 7, 10) << S("202408");
        QTest::newRow("open-ended") << S("202405") << QDate() << S("202912");
    }
    void monthRuleAgreesWithItsSql()
    {
        QFETCH(QString, start);
        QFETCH(QDate, ended);
        QFETCH(QString, month);
        Db& db = Db::shared();
        // Never committed, so the row is gone however the test returns and each data row starts
        // without the MONTH-1 link of the one before.
        Transaction tx(db);
        // An invalid date is bound as a null of string type, which leaves 终止日期 NULL, the mark of a
        // link still running.
        const qint64 id = db.insert(S("INSERT INTO 单元表具设置 (表具种类, 表具编号, 起始年月, 终止日期) VALUES ('月表', 'MONTH-1', ?, ?)"),
                                    {start, ended.isValid() ? dateParam(ended) : QVariant(QMetaType(QMetaType::QString))}, S("设置ID"));
        // The binds go by position: those of the month condition come first because its text
        // stands ahead of the 设置ID comparison in the statement.
        QVariantList binds = energy::linkMonthBinds(month);
        binds << id;
        const bool sql = db.exists(S("SELECT 1 FROM 单元表具设置 k WHERE ") + energy::linkCountsInSql(db.dialect(), S("k")) + S(" AND k.设置ID = ?"), binds);
        QCOMPARE(sql, energy::linkCountsIn(start, ended, month));
        // tx rolls back
    }

    // Each refused row has one thing wrong, so the text names the check that caught it; an empty
    // refusal means the panel is taken. The multiplier 0.0 shows that the number counts and not
    // the text, and a price of 0 is refused under method 0 but taken under method 1.
    void entryAreaRefusals_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("surcharge");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("surchargeItem");
        QTest::addColumn<QString>("multiplier");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("month 13") << S("202413") << 2 << S("0") << false << S("") << S("") << S("1") << S("起始年月输入格式错误,请重新输入! 格式为YYYYMM");
        QTest::newRow("year alone") << S("2024") << 2 << S("0") << false << S("") << S("") << S("1") << S("起始年月输入格式错误,请重新输入! 格式为YYYYMM");
        QTest::newRow("no month") << S(" ") << 2 << S("0") << false << S("") << S("") << S("1") << S("起始年月不能为空,请输入!");
        QTest::newRow("multiplier 0.0") << S("202412") << 2 << S("0") << false << S("") << S("") << S("0.0") << S("倍率不能为 0 , 如果无倍率,即默认为 1 ");
        QTest::newRow("fixed price method at 0") << S("202412") << 0 << S("0") << false << S("") << S("") << S("1") << S("请输入固定单价!");
        QTest::newRow("computed price at 0 taken") << S("202412") << 1 << S("0") << false << S("") << S("") << S("1") << S("");
        QTest::newRow("surcharge without rate") << S("202412") << 2 << S("") << true << S("0") << S("05") << S("1") << S("请输入附加费费率");
        QTest::newRow("surcharge without item") << S("202412") << 2 << S("") << true << S("0.5") << S("") << S("1") << S("请设置附加费对应收费项目");
        QTest::newRow("no surcharge: rate kept") << S("202412") << -1 << S("") << false << S("0.5") << S("") << S("2") << S("");
    }
    void entryAreaRefusals()
    {
        QFETCH(QString, month);
        QFETCH(int, method);
        QFETCH(QString, price);
        QFETCH(bool, surcharge);
        QFETCH(QString, rate);
        QFETCH(QString, surchargeItem);
        QFETCH(QString, multiplier);
        QFETCH(QString, refusal);
        energy::LinkPanel p;
        // The reading and the fee item are filled for every row, so their own refusals cannot come
        // before the one under test. They are tried separately below.
        p.startReading = S("100");
        p.startMonth = month;
        p.method = method;
        p.fixedPrice = price;
        p.surcharge = surcharge;
        p.surchargeRate = rate;
        p.surchargeItem = surchargeItem;
        p.multiplier = multiplier;
        p.feeItem = S("03");
        const energy::LinkPanelRead r = energy::readLinkPanel(p);
        QCOMPARE(r.refusal, refusal);
        if (refusal.isEmpty()) {
            // The last data row gets here with the surcharge off and a rate of 0.5: the rate must
            // still come through, as must the method -1.
            QCOMPARE(r.values.method, method);
            QCOMPARE(r.values.surchargeRate, energy::leadingNumber(rate));
        }
        // A fresh panel with both the reading and the fee item empty: the reading is the one
        // reported, so it is checked first. Once it is filled, even with 0, the missing item is
        // reported.
        p = energy::LinkPanel();
        p.startMonth = S("202412");
        QCOMPARE(energy::readLinkPanel(p).refusal, S("初始抄见数不能为空,请输入数据!"));
        p.startReading = S("0");
        p.multiplier = S("1");
        QCOMPARE(energy::readLinkPanel(p).refusal, S("请设置对应收费项目"));
        // The remark is stored as typed, blanks too; only an empty box is empty.
        p.feeItem = S("03");
        p.remark = S("  ");
        QCOMPARE(energy::readLinkPanel(p).values.remark, S("  "));
        p.remark.clear();
        QVERIFY(energy::readLinkPanel(p).values.remark.isEmpty());
    }

    void saveEndAndDeleteOnlyTheChosenEndedLink()
    {
        Db& db = Db::shared();
        addLinkMeter(db, S("LK-1"));
        const energy::PickerUnit unit = freeUnit(db, S("32"));
        QVERIFY(unit.unitId > 0);
        // The attribute differs from the 0001 the meter was added with, so reading 0003 from 电表设置
        // afterwards proves that saving a link also writes the meter's attribute.
        const energy::LinkTarget target{S("电表"), S("LK-1"), unit.unitId, unit.contract, S("0003")};
        energy::LinkValues v = linkValues();
        v.share = true;
        v.remark = S("东侧");
        const energy::LinkSaved first = energy::saveLink(db, target, v);
        QVERIFY(first.added);
        QCOMPARE(db.scalar(S("SELECT 属性 FROM 电表设置 WHERE 电表编号 = 'LK-1'")).toString(), S("0003"));
        // Saved again: the same row, its unit, contract and attribute kept.
        energy::LinkTarget again = target;
        // The attribute now lives in two places that part here: the link row must keep the 0003 it
        // was first saved with, while the meter's own row takes the new 0001.
        again.attribute = S("0001");
        v.share = false;
        const energy::LinkSaved second = energy::saveLink(db, again, v);
        QVERIFY(!second.added);
        QCOMPARE(second.linkId, first.linkId);
        QSqlQuery q = db.exec(S("SELECT 表具属性编号, 分摊, 合同编号, ZH_ID FROM 单元表具设置 WHERE 设置ID = ?"), {first.linkId});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), S("0003"));
        QCOMPARE(q.value(1).toInt(), 0);
        QCOMPARE(q.value(2).toString(), unit.contract);
        QVERIFY(q.value(3).isNull());
        // Releases the result before more statements run on the same connection.
        q.finish();
        QCOMPARE(db.scalar(S("SELECT 属性 FROM 电表设置 WHERE 电表编号 = 'LK-1'")).toString(), S("0001"));
        const auto shown = energy::meterWithLink(db, S("电表"), S("LK-1"));
        QVERIFY(shown && shown->linked);
        QCOMPARE(shown->values.remark, S("东侧"));
        // The tree shows it linked.
        bool linked = false;
        for (const auto& e : energy::currentLinkTree(db, scopeOf(S("32"))))
            if (e.meter == S("LK-1")) linked = e.linkId == first.linkId;
        QVERIFY(linked);
        // A meter of another kind is refused.
        energy::LinkTarget water = target;
        // Only the kind is changed, so the refusal can have no other cause. QFAIL returns from the
        // test instead of throwing, so the catch below does not swallow it.
        water.kind = S("水表");
        try {
            energy::saveLink(db, water, v);
            QFAIL("a link under another kind was saved");
        } catch (const DbError& e) {
            QVERIFY(e.isRefusal());
        }

        // Ended, then linked to the same unit and contract again.
        QCOMPARE(energy::endLinks(db, S("电表"), S("LK-1"), unit.contract, QDate::currentDate()), 1);
        // The same target as the first save, but that link is ended now, so a new row must be
        // added instead of the old one being written over.
        const energy::LinkSaved renewed = energy::saveLink(db, target, linkValues());
        QVERIFY(renewed.added);
        QList<qint64> ended;
        for (const auto& e : energy::endedLinkTree(db, scopeOf(S("32"))))
            if (e.meter == S("LK-1")) ended << e.linkId;
        // The whole list is compared, so the renewed link turning up in the ended view would fail
        // as well.
        QCOMPARE(ended, QList<qint64>{first.linkId});
        // The current link cannot be deleted; the ended one goes alone.
        try {
            energy::deleteEndedLink(db, renewed.linkId);
            QFAIL("a current link was deleted");
        } catch (const DbError& e) {
            QCOMPARE(e.text(), S("只能删除已终止的关联设置!"));
        }
        // Both links share meter, unit and contract and differ in ID and end date. A deletion by
        // anything wider than the ID would take the renewed link too, which the last check rules
        // out.
        energy::deleteEndedLink(db, first.linkId);
        QVERIFY(!db.exists(S("SELECT 1 FROM 单元表具设置 WHERE 设置ID = ?"), {first.linkId}));
        QVERIFY(db.exists(S("SELECT 1 FROM 单元表具设置 WHERE 设置ID = ? AND 终止日期 IS NULL"), {renewed.linkId}));
    }

    // With no link to read, the values offered come from the meter itself: installed on 2024-03-05
    // gives the start month 202403, and a meter out of use with no reason entered gives a remark
    // that says so. fixedPriceBlank tells an empty price from a price of 0.
    void meterWithoutLinkOffersNoPrice()
    {
        Db& db = Db::shared();
        energy::MeterRow r;
        r.number = S("NP-1");
        r.attribute = S("0002");
        r.timeOfUse = 1;
        r.estimation = 2;
        r.installed = QDate(2024, 3, 5);
        r.inUse = false;
        energy::saveMeter(db, energy::MeterSaveMode::Add, S("32"), S("电表"), r);
        const auto m = energy::meterWithLink(db, S("电表"), S("NP-1"));
        QVERIFY(m && !m->linked);
        QVERIFY(m->values.fixedPriceBlank);
        QCOMPARE(m->values.startMonth, S("202403"));
        QVERIFY(m->values.remark.startsWith(S("停用日期:")));
        QVERIFY(m->values.remark.endsWith(S("无停用原因")));
    }

    void twoUsersSavingOneNewLink()
    {
        Db& db = Db::shared();
        addLinkMeter(db, S("LK-2"));
        const energy::PickerUnit unit = freeUnit(db, S("32"));
        QVERIFY(unit.unitId > 0);
        // Both savers get the very same command. Each must report ok, so the one that comes second
        // may not be refused, yet only one current row may exist afterwards.
        const QStringList cmd{S("link"), S("LK-2"), QString::number(unit.unitId), unit.contract};
        SaverRun run({cmd, cmd});
        QVERIFY2(run.go(), qPrintable(run.diagnostics()));
        QCOMPARE(run.linesStarting(S("ok")).size(), 2);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 单元表具设置 WHERE 表具编号 = 'LK-2' AND 终止日期 IS NULL")).toInt(), 1);
    }
};

QTEST_MAIN(TestLinkData)
#include "tst_linkdata.moc"
