// Payment notices on a real database: the contracts and holders due a notice, the
// fee periods due in a month, generating, linking and deleting notices (by contract,
// by registration and merged by holder), the notice list of a building, the check
// for missing fee periods and receivables, and two users generating at once.
#include <QtTest/QtTest>

#include "common/db.h"
#include "notices/noticedata.h"
#include "support/savers.h"
#include "support/testdb.h"

using namespace notices;

namespace {
QString S(const char* s)
{
    return QString::fromUtf8(s);
}
// All tests work through the one shared connection, and initTestCase sets up the test database
// before its first use. The two simultaneous users at the end run outside this connection, so what
// they need must already be committed.
Db& db()
{
    return Db::shared();
}
// For counting queries, whose result is a single number. A missing or NULL value would also turn
// into 0, so this cannot tell an absent row from a zero.
int count(const char* sql, const QVariantList& binds = {})
{
    return db().scalar(S(sql), binds).toInt();
}
DueFeePeriod duePeriod(const QString& contractNo, int monthCount, qint64 id, const QString& itemCode, const QString& startMonth)
{
    DueFeePeriod d;
    d.contractNo = contractNo;
    d.monthCount = monthCount;
    d.id = id;
    d.itemCode = itemCode;
    d.startMonth = startMonth;
    return d;
}
} // namespace

// The tests share one database and do not clear it in between, and Qt Test runs them in the order
// declared. Each test uses contract numbers of its own to keep out of the others' way, but
// contractTreeAndNoticeList expects the two C4 notices made by onlyOwedReceivablesOfTheItems and
// so cannot run alone.
class TestNoticeGeneration : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    qint64 m_buildingA = 0, m_buildingB = 0;

    // A contract of office 77 with one unit in each of the buildings given.
    void contract(const char* number, const QList<qint64>& buildings, const QVariant& stopped = QVariant())
    {
        // Customer number, partner and location are derived from the contract number, which keeps
        // them distinct. Without a stop date the column is NULL and the contract counts as in
        // force.
        const qint64 id = db().insert(S("INSERT INTO 合同信息 (合同编号, 区域代号, 客户编号, 对方单位, 座落, 面积, 合同中止日期) "
                                        "VALUES (?, '77', ?, ?, ?, 50, ?)"),
                                      {S(number), S("K") + S(number), S("商户") + S(number), S("[A]") + S(number), stopped});
        for (qint64 lid : buildings) {
            // One unit is made for each building, and it is the unit that ties the contract to the
            // building. A contract given two buildings therefore appears under both, which the
            // tests of double listing rely on.
            const qint64 unit = db().insert(S("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)"), {lid, S(number)}, S("S_ID"));
            db().execute(S("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)"), {id, unit});
        }
    }
    qint64 receivable(const QString& payerColumn, const QVariant& payer, const char* item, const char* month, const char* amount)
    {
        // A column name cannot be bound, so the payer's column is put into the statement text,
        // while all values are bound. The column is either the contract number or DJ_ID for a
        // parking registration; the other one stays NULL.
        return db().insert(S("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_JE, %1) VALUES (?, ?, ?, ?)").arg(payerColumn),
                           {S(item), S(month), QVariant::fromValue(Decimal::fromText(S(amount))), payer}, S("ZJ_ID"));
    }
    qint64 contractReceivable(const char* contract, const char* item, const char* month, const char* amount)
    {
        return receivable(S("合同编号"), S(contract), item, month, amount);
    }
    // The keys are item codes when byName is false and display names when it is true, so the two
    // have to be changed together. Office and notice type are fixed, and the notice list is later
    // asked for the same two.
    Choice choice(const char* month, const QStringList& keys = {S("N1")}, bool byName = false)
    {
        return Choice{S("77"), S(month), S("测试通知"), byName, keys};
    }
    qint64 registration(const char* name, const char* customer, const char* space)
    {
        return db().insert(
            S("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 客户编号, 车主姓名, 牌照号) VALUES ('77', 'G7', ?, ?, ?, ?)"),
            {S(space), textOrNull(S(customer)), S(name), QString()}, S("登记ID"));
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(false);
        // N1 and N2 share the display name 租金 on purpose. A type by code N1 must leave N2 out,
        // while a type by name must take both and still list the name once.
        db().execute(S("INSERT INTO SetupSFXM (DH, XM, 显示名称) VALUES ('N1', '租金', '租金'), ('N2', '押金租', '租金'), "
                       "('N3', '电费', '电费')"));
        m_buildingA = db().insert(S("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES ('77', '1', 'A座')"), {}, S("L_ID"));
        m_buildingB = db().insert(S("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES ('77', '2', 'B座')"), {}, S("L_ID"));
        db().execute(S("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('77', 'G7', '七号车库')"));
    }
    void cleanupTestCase() { m_db.reset(); }

    // 1000.00 in 202411 and 500.00 in 202412: a notice for 202411 takes the first only;
    // a second run finds nothing; deleting releases it; the next run makes it again.
    void contractNoticeRoad()
    {
        contract("C1", {m_buildingA});
        contractReceivable("C1", "N1", "202411", "1000.00");
        contractReceivable("C1", "N1", "202412", "500.00");
        // With no due fee periods passed, the end month is the chosen month itself, which is why
        // the 500.00 of 202412 stays out and one receivable is linked.
        const QList<qint64> made = generateContractNotices(db(), choice("202411"), {S("C1")}, {}, QDate(2024, 11, 5));
        QCOMPARE(made.size(), 1);
        QSqlQuery q =
            db().exec(S("SELECT 本月应收, 合计金额, 大写, 合同编号, 单据年月, 格式, 生成日期 FROM 收费通知单信息 WHERE ID = ?"), {made[0]});
        QVERIFY(q.next());
        QCOMPARE(Decimal::fromVariant(q.value(0)).toString(2), S("1000.00"));
        QCOMPARE(Decimal::fromVariant(q.value(1)).toString(2), S("1000.00"));
        QCOMPARE(q.value(2).toString(), S("壹仟圆整"));
        QCOMPARE(q.value(3).toString(), S("C1"));
        QCOMPARE(q.value(4).toString(), S("202411"));
        QCOMPARE(q.value(5).toString(), S("测试通知"));
        QCOMPARE(toDate(q.value(6)), QDate(2024, 11, 5));
        QCOMPARE(count("SELECT COUNT(*) FROM WYZJ WHERE 收费通知ID = ?", {made[0]}), 1);

        // The receivable now carries the notice's ID and is no longer open to another notice, so
        // the same call makes nothing.
        QVERIFY(generateContractNotices(db(), choice("202411"), {S("C1")}, {}, QDate(2024, 11, 5)).isEmpty());
        // Deleting has two effects, both checked: the receivables lose their link and the notice
        // row goes. A link left behind would keep the receivable from being billed again.
        QVERIFY(deleteNotice(db(), made[0]));
        QCOMPARE(count("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = 'C1' AND 收费通知ID IS NOT NULL"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM 收费通知单信息 WHERE ID = ?", {made[0]}), 0);
        // Nodes that make no notice (buildings, groups, unticked contracts) still count.
        QList<int> steps;
        // The empty strings stand for nodes that make no notice. The progress callback still runs
        // for them, counting from 1, so a progress bar over all nodes reaches its end.
        QCOMPARE(generateContractNotices(db(), choice("202411"), {QString(), S("C1"), QString()}, {}, QDate(2024, 11, 5),
                                         [&](int i) { steps << i; })
                     .size(),
                 1);
        QCOMPARE(steps, (QList<int>{1, 2, 3}));
    }

    // The second screen's contract notices: each due fee period brings its own item up
    // to the last month of its own count; an item of the type without a due period, a
    // contract without one, or rows without amounts make nothing; a zero total is kept.
    void duePeriodNotices()
    {
        contract("D1", {m_buildingA});
        contract("D2", {m_buildingA});
        contract("D3", {m_buildingA});
        contract("D4", {m_buildingA});
        const qint64 rent = contractReceivable("D1", "N1", "202411", "100.00");
        contractReceivable("D1", "N1", "202412", "999.00"); // after the rent's own month
        const qint64 power = contractReceivable("D1", "N3", "202501", "30.00");  // within the power's three months
        contractReceivable("D1", "N3", "202502", "999.00");                       // after them
        contractReceivable("D1", "N2", "202411", "999.00");                       // an item of the type without a due period
        contractReceivable("D2", "N1", "202411", "50.00");                        // no due period: no notice
        contractReceivable("D3", "N1", "202411", "10.00");
        contractReceivable("D3", "N1", "202410", "-10.00"); // totals zero
        // The amount column is left out, so it is NULL. This is a different case from D3, whose
        // amounts exist and add up to zero: D4 gets no notice and D3 does.
        db().execute(S("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY) VALUES ('D4', 'N1', '202411')")); // no amount
        auto due = [](const char* contract, const char* item, int months) {
            DueFeePeriod d;
            d.contractNo = S(contract);
            d.itemCode = S(item);
            d.monthCount = months;
            return d;
        };
        // The rent period of D1 is given twice. If each entry brought its rows again, the notice
        // would total 230.00 instead of 130.00.
        const QList<DueFeePeriod> periods{due("D1", "N1", 1), due("D1", "N3", 3), due("D1", "N1", 1), due("D3", "N1", 1),
                                          due("D4", "N1", 1)};
        const Choice c = choice("202411", {S("N1"), S("N2"), S("N3")});
        QList<int> steps;
        // D1 is also ticked twice, as the first and the fourth node. Six nodes give six progress
        // steps but two notices, one for D1 and one for D3.
        const QList<qint64> made = generateDuePeriodNotices(db(), c, {S("D1"), QString(), S("D2"), S("D1"), S("D3"), S("D4")}, periods,
                                                            QDate(2024, 11, 5), [&](int i) { steps << i; });
        QCOMPARE(steps, (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(made.size(), 2);
        QSqlQuery q = db().exec(S("SELECT ZJ_ID FROM WYZJ WHERE 收费通知ID = ? ORDER BY ZJ_ID"), {made[0]});
        QList<qint64> linked;
        while (q.next()) linked << q.value(0).toLongLong();
        // Each item has its own last month, counted from 202411. Rent with one month ends in
        // 202411 and power with three months in 202501, so 100.00 and 30.00 are taken and both
        // rows of 999.00 after those months are left.
        QCOMPARE(linked, (QList<qint64>{rent, power}));
        QCOMPARE(Decimal::fromVariant(db().scalar(S("SELECT 本月应收 FROM 收费通知单信息 WHERE ID = ?"), {made[0]})).toString(2), S("130.00"));
        QSqlQuery zero = db().exec(S("SELECT 合同编号, 本月应收, 合计金额 FROM 收费通知单信息 WHERE ID = ?"), {made[1]});
        QVERIFY(zero.next());
        QCOMPARE(zero.value(0).toString(), S("D3"));
        // The zero must be stored as a number. Converting a NULL could also give zero, so the
        // column is checked for NULL separately.
        QVERIFY(Decimal::fromVariant(zero.value(1)).isZero() && !zero.value(1).isNull());
        QCOMPARE(count("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = 'D3' AND 收费通知ID = ?", {made[1]}), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 IN ('D2', 'D4') AND 收费通知ID IS NOT NULL"), 0);
    }

    // A failure in the middle of a run keeps the notices made before it, each with its
    // receivables, and leaves no notice without them: every notice is its own transaction.
    void midRunFailureLeavesNoUnlinkedNotice()
    {
        contract("F1", {m_buildingA});
        contract("F2", {m_buildingA});
        contractReceivable("F1", "N1", "202501", "100.00");
        contractReceivable("F2", "N1", "202501", "200.00");
        // The trigger refuses the update that links a receivable of F2. By then the notice whose
        // ID is being written has been created, so this is the moment at which a notice without
        // receivables could be left over. PostgreSQL needs a separate trigger function; SQLite
        // takes the body inline.
        if (TestDb::isPostgres()) {
            db().exec(S("CREATE FUNCTION nt_fail() RETURNS trigger AS $$ BEGIN IF NEW.合同编号 = 'F2' AND NEW.收费通知ID IS NOT NULL "
                        "THEN RAISE EXCEPTION 'injected failure'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
            db().exec(S("CREATE TRIGGER nt_fail BEFORE UPDATE ON WYZJ FOR EACH ROW EXECUTE FUNCTION nt_fail()"));
        } else {
            db().exec(S("CREATE TRIGGER nt_fail BEFORE UPDATE ON WYZJ WHEN NEW.合同编号 = 'F2' AND NEW.收费通知ID IS NOT NULL "
                        "BEGIN SELECT RAISE(ABORT, 'injected failure'); END"));
        }
        bool failed = false;
        try {
            generateContractNotices(db(), choice("202501"), {S("F1"), S("F2")}, {}, QDate(2025, 1, 5));
        } catch (const DbError& e) {
            failed = e.text().contains(S("injected failure"));
        }
        // The trigger goes before anything is verified, because a failed check leaves the function
        // at once and the trigger would then stay in the database for the tests that follow.
        // PostgreSQL also wants the table named.
        db().exec(S("DROP TRIGGER nt_fail") + (TestDb::isPostgres() ? S(" ON WYZJ") : QString()));
        QVERIFY(failed);
        // The failed notice's transaction must be closed as well as undone; one left open would
        // swallow the work of later tests on the shared connection.
        QCOMPARE(db().transactionDepth(), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM 收费通知单信息 WHERE 合同编号 = 'F1'"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM 收费通知单信息 WHERE 合同编号 = 'F2'"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = 'F2' AND 收费通知ID IS NOT NULL"), 0);
        // This looks at the whole table and not just at F1 and F2, so it also covers the notices
        // that earlier tests have left.
        QCOMPARE(count("SELECT COUNT(*) FROM 收费通知单信息 n WHERE NOT EXISTS (SELECT 1 FROM WYZJ w WHERE w.收费通知ID = n.ID)"), 0);
    }

    // The sum of the open rows decides. 100.00 and -100.00 cancel and make no notice here, whereas
    // generateDuePeriodNotices keeps such a zero total. A negative total is kept with its sign in
    // figures, but the amount in words has none: -50.00 reads 伍拾圆整.
    void totalsDecideTheNotice_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("total"); // empty: no notice
        QTest::addColumn<QString>("words");
        QTest::newRow("zero total: none") << "C2" << QStringList{"100.00", "-100.00"} << ""
                                          << "";
        QTest::newRow("negative total kept") << "C3" << QStringList{"-50.00"} << "-50.00" << S("伍拾圆整");
        QTest::newRow("cents") << "C3b" << QStringList{"0.10", "12.35"} << "12.45" << S("壹拾贰圆肆角伍分");
    }
    void totalsDecideTheNotice()
    {
        QFETCH(QString, number);
        QFETCH(QStringList, amounts);
        QFETCH(QString, total);
        QFETCH(QString, words);
        contract(number.toUtf8().constData(), {m_buildingA});
        // The pointers come from temporary byte arrays, which live until the end of the full
        // expression and so for the whole call. Storing such a pointer in a variable first would
        // leave it dangling.
        for (const QString& a : amounts) contractReceivable(number.toUtf8().constData(), "N1", "202411", a.toUtf8().constData());
        const QList<qint64> made = generateContractNotices(db(), choice("202411"), {number}, {}, QDate::currentDate());
        if (total.isEmpty()) {
            QVERIFY(made.isEmpty());
            // When no notice is made the receivables must stay unlinked too, so that a later run
            // can still take them.
            QCOMPARE(count("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = ? AND 收费通知ID IS NOT NULL", {number}), 0);
            QCOMPARE(count("SELECT COUNT(*) FROM 收费通知单信息 WHERE 合同编号 = ?", {number}), 0);
            return;
        }
        QCOMPARE(made.size(), 1);
        QCOMPARE(Decimal::fromVariant(db().scalar(S("SELECT 本月应收 FROM 收费通知单信息 WHERE ID = ?"), {made[0]})).toString(2), total);
        QCOMPARE(db().scalar(S("SELECT 大写 FROM 收费通知单信息 WHERE ID = ?"), {made[0]}).toString(), words);
    }

    // Only rows still owed of the type's items up to the end month, each once per run:
    // a row on a receipt not yet collected is owed; collected, settled and adjusted
    // rows are not.
    void onlyOwedReceivablesOfTheItems()
    {
        contract("C4", {m_buildingA, m_buildingB});
        const qint64 rent = contractReceivable("C4", "N1", "202411", "10.00");
        const qint64 later = contractReceivable("C4", "N1", "202501", "20.00");
        const qint64 tooLate = contractReceivable("C4", "N1", "202502", "40.00");
        const qint64 other = contractReceivable("C4", "N3", "202411", "80.00");
        QList<qint64> closed;
        // One row is closed in each of the three ways, by filling one date column at a time. Their
        // amounts of 1.00 would show up in the total if one of them were taken.
        for (const char* col : {"ZJ_SKRQ", "ZJ_Jzrq", "ZJ_TZRQ"}) {
            closed << contractReceivable("C4", "N1", "202411", "1.00");
            db().execute(S("UPDATE WYZJ SET %1 = ? WHERE ZJ_ID = ?").arg(S(col)), {dateParam(QDate(2024, 11, 1)), closed.last()});
        }
        const qint64 onReceipt = contractReceivable("C4", "N1", "202411", "1.00");
        db().execute(S("UPDATE WYZJ SET 发票号码 = 'FP1', 票据入库单编号 = 'B1' WHERE ZJ_ID = ?"), {onReceipt});
        // Listed under two buildings and ticked under both: one notice. A due fee
        // period of three months carries the end month into January.
        const QList<DueFeePeriod> due{duePeriod(S("C4"), 3, 1, S("N1"), S("202411"))};
        const QList<qint64> made = generateContractNotices(db(), choice("202411"), {S("C4"), S("C4")}, due, QDate::currentDate());
        QCOMPARE(made.size(), 1);
        QCOMPARE(Decimal::fromVariant(db().scalar(S("SELECT 本月应收 FROM 收费通知单信息 WHERE ID = ?"), {made[0]})).toString(2),
                 S("31.00"));
        QCOMPARE(count("SELECT COUNT(*) FROM WYZJ WHERE 收费通知ID = ? AND ZJ_ID IN (?, ?, ?)", {made[0], rent, later, onReceipt}), 3);
        for (qint64 id : QList<qint64>{tooLate, other} + closed)
            QVERIFY(db().scalar(S("SELECT 收费通知ID FROM WYZJ WHERE ZJ_ID = ?"), {id}).isNull());
        // The type by display name takes every item of the name.
        contractReceivable("C4", "N2", "202411", "5.00");
        // 租金 covers N1 and N2, and the new 5.00 of N2 is what is left to bill: the N1 row of
        // 202502 lies after the month, as no due period is passed here. This second notice for C4
        // is counted by the building list in the next test.
        QCOMPARE(generateContractNotices(db(), choice("202411", {S("租金")}, true), {S("C4")}, {}, QDate::currentDate()).size(), 1);
    }

    void contractTreeAndNoticeList()
    {
        contract("C5", {m_buildingB});
        contractReceivable("C5", "N1", "202410", "70.00");
        // The contract ended before today but still owes 30.00, so it must be listed, only under
        // the ended contracts instead of those in force.
        contract("C6", {m_buildingB}, dateParam(QDate(2024, 6, 30)));
        contractReceivable("C6", "N1", "202411", "30.00");
        contract("C7", {m_buildingB});
        contractReceivable("C7", "N1", "202412", "30.00"); // after the month
        // Uncollected but adjusted away: owed no more, so no notice and no listing.
        contract("C11", {m_buildingB});
        db().execute(S("UPDATE WYZJ SET ZJ_TZRQ = ? WHERE ZJ_ID = ?"),
                     {dateParam(QDate(2024, 11, 2)), contractReceivable("C11", "N1", "202410", "40.00")});
        // On a receipt but not collected: still owed, so listed.
        contract("C12", {m_buildingB});
        db().execute(S("UPDATE WYZJ SET 发票号码 = 'FP2' WHERE ZJ_ID = ?"), {contractReceivable("C12", "N1", "202411", "15.00")});
        // No list of contracts means no restriction to due periods; passing a list, even a short
        // one, limits the tree to the contracts in it, as further down.
        const QList<BuildingNode> tree =
            contractTree(db(), choice("202411"), {m_buildingA, m_buildingB}, std::nullopt, QDate::currentDate());
        QCOMPARE(tree.size(), 2);
        QCOMPARE(tree[0].address, S("A座"));
        QStringList b;
        for (const ContractNode& n : tree[1].inForce) b << n.contractNo;
        // C5 is listed for a debt of 202410, since arrears from before the month count. C7 owes
        // from 202412 on and C11 was adjusted, so neither appears. C4 also has a unit here, but
        // its one open row is from 202502.
        QCOMPARE(b, (QStringList{S("C12"), S("C5")}));
        QCOMPARE(tree[1].ended.size(), 1);
        QCOMPARE(tree[1].ended[0].contractNo, S("C6"));
        // The key combines contract and building, so a contract under two buildings has two tree
        // nodes with different keys. The contract number has to come back out of it unchanged, as
        // generation works by number.
        QCOMPARE(contractOfKey(contractKey(S("C5"), m_buildingB)), S("C5"));
        // The due-only tree takes the contracts of the due periods.
        const QList<BuildingNode> dueTree = contractTree(db(), choice("202411"), {m_buildingB}, QStringList{S("C6")}, QDate::currentDate());
        QCOMPARE(dueTree[0].inForce.size(), 0);
        // C5 and C12 also owe in this building but are not in the list passed, and being in the
        // list does not move the ended C6 to those in force.
        QCOMPARE(dueTree[0].ended.size(), 1);

        // The building's notices: contracts with a unit in it, by id, not by address text.
        generateContractNotices(db(), choice("202411"), {S("C5")}, {}, QDate::currentDate());
        QStringList inB;
        for (const NoticeRow& r : leaseNotices(db(), S("77"), S("202411"), S("测试通知"), m_buildingB)) inB << r.contractNo;
        // C4 appears twice for its two notices from the test before, made by code and by name. It
        // has a unit in each building, so its notices belong to both lists; C5 has a unit in the
        // second building alone.
        QCOMPARE(inB, (QStringList{S("C4"), S("C4"), S("C5")}));
        for (const NoticeRow& r : leaseNotices(db(), S("77"), S("202411"), S("测试通知"), m_buildingA)) QVERIFY(r.contractNo != S("C5"));
    }

    void dueFeePeriodsOfTheMonth()
    {
        contract("C8", {m_buildingA});
        auto period = [&](const char* item, QDate from, QDate to, const QVariant& start, const QVariant& months) {
            return db().insert(S("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, "
                                 "通知单打印起始月份, 通知单打印月份数) VALUES ('C8', ?, '租金', ?, ?, ?, ?)"),
                               {S(item), dateParam(from), to.isValid() ? dateParam(to) : QVariant(), start, months});
        };
        // Starting in 202403 with three months each, notices fall due in March, June, September
        // and so on, so June is one of them. The next period starts in 202402 and falls due in May
        // and August, passing June by.
        const qint64 quarterly = period("N1", QDate(2024, 1, 1), QDate(2024, 12, 31), S("202403"), 3);
        period("N1", QDate(2024, 1, 1), QDate(2024, 12, 31), S("202402"), 3); // not due in June
        period("N3", QDate(2024, 1, 1), QDate(), QVariant(), QVariant()); // no end date: never due
        const qint64 everyMonth = period("N3", QDate(2024, 1, 1), QDate(2024, 12, 31), QVariant(), QVariant());
        // Ending on 10 June still covers a part of the month, and that is enough for the period to
        // be due.
        const qint64 endsInJune = period("N1", QDate(2024, 1, 1), QDate(2024, 6, 10), QVariant(), 2);
        const QList<DueFeePeriod> due = dueFeePeriods(db(), choice("202406", {S("N1"), S("N3")}));
        QList<qint64> ids;
        for (const DueFeePeriod& d : due) ids << d.id;
        // The exact list works because no earlier test stores fee periods. The order is that in
        // which the periods were entered, not by item: N1, N3, N1.
        QCOMPARE(ids, (QList<qint64>{quarterly, everyMonth, endsInJune}));
        QCOMPARE(due[0].itemCode, S("N1"));
        QCOMPARE(due[0].monthCount, 3);
        QCOMPARE(due[1].itemCode, S("N3"));
        // Where nothing is set, the count is 1 and the start is the month asked for, so the period
        // is due every month.
        QCOMPARE(due[1].monthCount, 1);
        QCOMPARE(due[1].startMonth, S("202406"));
        QCOMPARE(due[2].monthCount, 2);
        // The contract's periods have the counts 3, 1 and 2, and the notice reaches as far as the
        // three months. A contract without periods counts as one month, meaning the chosen month
        // alone.
        QCOMPARE(monthCountOf(due, S("C8")), 3);
        QCOMPARE(monthCountOf(due, S("nobody")), 1);
        // A count of 0 is kept: the notice then reaches the month before.
        QCOMPARE(monthCountOf({duePeriod(S("C8"), 0, quarterly, S("N1"), S("202403"))}, S("C8")), 0);
    }

    // The item lists keep each item's key apart from its entry: the code of an item
    // chosen by code, the display name of one chosen by name, whatever the texts hold.
    void typeItemsKeepTheirKeys_data()
    {
        QTest::addColumn<bool>("byName");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("by code, in list order") << false << QStringList{S("N3"), S("N1")} << QStringList{S("电费"), S("租金")}
                                                << QStringList{S("N3 电费"), S("N1 租金")};
        // 租金 is the display name of N1 and N2: one entry.
        QTest::newRow("by display name, once a name") << true << QStringList{S("电费"), S("租金")} << QStringList{S("电费"), S("租金")}
                                                      << QStringList{S("电费"), S("租金")};
    }
    void typeItemsKeepTheirKeys()
    {
        QFETCH(bool, byName);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, names);
        QFETCH(QStringList, entries);
        const QString type = byName ? S("按名称类型") : S("按代号类型");
        // Each data row uses a type of its own, and its items are entered only if the type has
        // none yet, so that the lists stay free of doubled items.
        if (!count("SELECT COUNT(*) FROM 通知单类型对应收费项目 WHERE 类型 = ?", {type})) {
            // N3 is entered before N1 on purpose: the result has to follow this order, which
            // sorting by code would turn round.
            const QStringList listed = byName ? QStringList{S("电费"), S("租金")} : QStringList{S("N3"), S("N1")};
            for (const QString& item : listed)
                db().execute(S("INSERT INTO 通知单类型对应收费项目 (类型, 收费项目) VALUES (?, ?)"), {type, item});
        }
        const QList<notices::TypeItem> items = notices::typeItems(db(), type, byName);
        QStringList gotKeys, gotNames, gotEntries;
        for (const notices::TypeItem& i : items) {
            gotKeys << i.key;
            gotNames << i.name;
            gotEntries << i.entry;
        }
        QCOMPARE(gotKeys, keys);
        QCOMPARE(gotNames, names);
        QCOMPARE(gotEntries, entries);
        QCOMPARE(notices::itemKeys(items), keys);
    }

    void missingPeriodCheck_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<bool>("listedMissing");
        QTest::newRow("January to March covers March") << "202503" << false;
        QTest::newRow("January to March does not cover April") << "202504" << true;
    }
    void missingPeriodCheck()
    {
        QFETCH(QString, month);
        QFETCH(bool, listedMissing);
        // The database outlives a data row, so the contracts are set up by the first row and
        // reused by the second. Entering them again would double the contract number.
        if (!count("SELECT COUNT(*) FROM 合同信息 WHERE 合同编号 = 'C9'")) {
            contract("C9", {m_buildingA});
            db().execute(S("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期) "
                           "VALUES ('C9', 'N1', '租金', ?, ?)"),
                         {dateParam(QDate(2025, 1, 1)), dateParam(QDate(2025, 3, 31))});
            contract("C10", {m_buildingA});
            // C10 has a fee period with a start but no end date, and it has no receivables. It is
            // thus a candidate for both kinds of finding, and the checks below settle which one it
            // gets.
            db().execute(S("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期) VALUES ('C10', 'N1', '租金', ?)"),
                         {dateParam(QDate(2025, 1, 1))});
        }
        const QList<CheckRow> rows = notices::missingPeriodCheck(db(), choice(month.toUtf8().constData()),
                                                                   {notices::TypeItem{S("N1"), S("租金"), S("N1 租金")}});
        bool c9Missing = false, c10Missing = false, c10NoReceivables = false;
        // Contracts left by earlier tests belong to the same office and may be reported too, so
        // the loop picks out C9 and C10 instead of counting rows.
        for (const CheckRow& r : rows) {
            if (r.kind == S("收费时段未设置") && r.contractNo == S("C9")) c9Missing = true;
            if (r.kind == S("收费时段未设置") && r.contractNo == S("C10")) c10Missing = true;
            if (r.kind == S("应收帐未生成") && r.contractNo == S("C10")) c10NoReceivables = r.item == S("N1 租金");
            if (r.kind == S("收费时段未设置")) QCOMPARE(r.item, S("N1 租金"));
        }
        QCOMPARE(c9Missing, listedMissing);
        // Without end date the period covers no month: its contract lacks a period, and
        // the period is never one whose receivables are missing.
        QVERIFY(c10Missing);
        QVERIFY(!c10NoReceivables);
    }

    // One holder is ticked in both rows, so both make one notice. Unmerged it holds that
    // registration's 100.00; merged it takes in the other two registrations of the same holder,
    // 100 + 200 + 300 = 600.00, without the 999.00 of the following month.
    void parkingGeneration_data()
    {
        QTest::addColumn<bool>("merge");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("firstTotal");
        QTest::newRow("per registration") << false << 1 << "100.00";
        QTest::newRow("merged over three registrations") << true << 1 << "600.00";
    }
    void parkingGeneration()
    {
        QFETCH(bool, merge);
        QFETCH(int, expected);
        QFETCH(QString, firstTotal);
        // Both rows bill the same receivables, so what the first one made is undone here. The
        // links go first, so that no receivable points to a notice that no longer exists.
        db().execute(S("UPDATE WYZJ SET 收费通知ID = NULL WHERE DJ_ID IS NOT NULL"));
        db().execute(S("DELETE FROM 收费通知单信息 WHERE 车库区域 = '77'"));
        if (!count("SELECT COUNT(*) FROM 车位申请登记表 WHERE 车主姓名 = '张三'")) {
            const qint64 r1 = registration("张三", "P1", "001");
            const qint64 r2 = registration("张三", "P1", "002");
            const qint64 r3 = registration("张三", "P1", "003");
            receivable(S("DJ_ID"), r1, "N1", "202411", "100.00");
            receivable(S("DJ_ID"), r2, "N1", "202411", "200.00");
            receivable(S("DJ_ID"), r3, "N1", "202410", "300.00");
            receivable(S("DJ_ID"), r3, "N1", "202412", "999.00"); // after the month
        }
        const QList<Garage> tree = holderTree(db(), choice("202411"));
        QCOMPARE(tree.size(), 1);
        QCOMPARE(tree[0].name, S("七号车库"));
        QCOMPARE(tree[0].holders.size(), 3);
        // The registrations were entered without a plate number. The label is still printed, with
        // nothing after it.
        QCOMPARE(tree[0].holders[0].text(), S("[001] 张三 牌照："));
        // Only the registration of space 001 is ticked. Merging has to find the others itself from
        // the full list of holders, which is why that list is passed along with the ticks.
        const QSet<qint64> ticked{tree[0].holders[0].registrationId};
        const QList<qint64> made =
            generateParkingNotices(db(), choice("202411"), holderGroups(tree[0].holders, ticked, merge), QDate::currentDate());
        QCOMPARE(made.size(), expected);
        QSqlQuery q = db().exec(S("SELECT 本月应收, 车主, 客户编号, 车库区域, 合同编号 FROM 收费通知单信息 WHERE ID = ?"), {made[0]});
        QVERIFY(q.next());
        QCOMPARE(Decimal::fromVariant(q.value(0)).toString(2), firstTotal);
        QCOMPARE(q.value(1).toString(), S("张三"));
        QCOMPARE(q.value(2).toString(), S("P1"));
        QCOMPARE(q.value(3).toString(), S("77"));
        // A parking notice has no contract; its office is kept in 车库区域, the column by which the
        // reset at the top of this test finds it.
        QVERIFY(q.value(4).isNull());
        QCOMPARE(notices::parkingNotices(db(), S("77"), S("202411"), S("G7")).size(), expected);
    }

    // A parking notice carries the customer number of the holder it is made for as it
    // stands on the registration; none stores NULL.
    void parkingNoticeKeepsTheCustomerNumberAsItStands_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("blanks around it") << S(" P9 ") << QVariant(S(" P9 "));
        QTest::newRow("none") << QString() << QVariant();
    }
    void parkingNoticeKeepsTheCustomerNumberAsItStands()
    {
        QFETCH(QString, customer);
        QFETCH(QVariant, stored);
        const qint64 r = registration("李四", "", "090");
        receivable(S("DJ_ID"), r, "N1", "202406", "40.00");
        // The group is filled in by hand, and its customer number differs from the one given to
        // the registration. The notice must therefore take the number from the group. The month
        // 202406 keeps these rows apart from those of the other parking tests.
        const QList<qint64> made = generateParkingNotices(db(), choice("202406"), {HolderGroup{{r}, {r}, S("李四"), customer}}, QDate::currentDate());
        QCOMPARE(made.size(), 1);
        const QVariant got = db().scalar(S("SELECT 客户编号 FROM 收费通知单信息 WHERE ID = ?"), {made[0]});
        // NULL and an empty text both turn into an empty string, so whether the value is NULL has
        // to be compared by itself before the texts are.
        QCOMPARE(got.isNull(), stored.isNull());
        if (!stored.isNull()) QCOMPARE(got.toString(), stored.toString());
    }

    // A parking notice names its holder without the blanks around the name and keeps
    // the registration's customer number as listed.
    void parkingNoticeKeepsTheCustomerNumber()
    {
        const qint64 r = registration(" 王五 ", " P9 ", "009");
        receivable(S("DJ_ID"), r, "N1", "202411", "40.00");
        Holder h;
        h.registrationId = r;
        h.name = S(" 王五 ");
        h.customerNo = S(" P9 ");
        const QList<qint64> made = generateParkingNotices(db(), choice("202411"), holderGroups({h}, {r}, false), QDate::currentDate());
        QCOMPARE(made.size(), 1);
        QSqlQuery q = db().exec(S("SELECT 车主, 客户编号 FROM 收费通知单信息 WHERE ID = ?"), {made[0]});
        QVERIFY(q.next());
        // The two fields are treated differently: the name loses its blanks, while the customer
        // number keeps them, so that it still equals the number on the registration.
        QCOMPARE(q.value(0).toString(), S("王五"));
        QCOMPARE(q.value(1).toString(), S(" P9 "));
    }

    // Two users generating for one office and month at once: no receivable on two
    // notices, and every notice's total is the sum of the receivables linked to it.
    void twoUsersGeneratingAtOnce()
    {
        QStringList contracts;
        // Twenty contracts with three rows of 10.00 each make 60 receivables and should end in
        // twenty notices of 30.00.
        for (int i = 0; i < 20; ++i) {
            const QByteArray no = QStringLiteral("R%1").arg(i).toUtf8();
            contract(no.constData(), {m_buildingA});
            for (const char* m : {"202409", "202410", "202411"}) contractReceivable(no.constData(), "N1", m, "10.00");
            contracts << QString::fromUtf8(no);
        }
        // Both users get the same contracts in the same order, which makes them meet on each
        // contract instead of passing each other.
        const QStringList cmd = QStringList{S("notices"), S("77"), S("202411"), S("测试通知"), S("N1")} + contracts;
        SaverRun run({cmd, cmd});
        QVERIFY2(run.go(), qPrintable(run.diagnostics()));
        QVERIFY2(run.linesStarting(S("error")).isEmpty(), qPrintable(run.allLines().join(QLatin1Char('\n'))));
        QCOMPARE(count("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 LIKE 'R%' AND 收费通知ID IS NULL"), 0);
        // If both users read the same open rows and one linked them first, the other's notice
        // would carry a total its linked rows do not add up to. Comparing stored total and linked
        // sum finds this even when the number of notices is right.
        QCOMPARE(count("SELECT COUNT(*) FROM 收费通知单信息 n WHERE n.合同编号 LIKE 'R%' AND n.本月应收 <> "
                       "(SELECT SUM(ZJ_JE) FROM WYZJ w WHERE w.收费通知ID = n.ID)"),
                 0);
        // This needs a query of its own: for a notice without receivables the sum above is NULL, a
        // comparison with NULL is not true, and such a notice would not be counted there.
        QCOMPARE(count("SELECT COUNT(*) FROM 收费通知单信息 n WHERE n.合同编号 LIKE 'R%' AND NOT EXISTS "
                       "(SELECT 1 FROM WYZJ w WHERE w.收费通知ID = n.ID)"),
                 0);
        // One notice for each contract: the user who comes second to a contract finds nothing open
        // and makes none. More than twenty would mean that a contract's rows were split between
        // two notices.
        QCOMPARE(count("SELECT COUNT(*) FROM 收费通知单信息 WHERE 合同编号 LIKE 'R%'"), 20);
    }
};

QTEST_MAIN(TestNoticeGeneration)
#include "tst_noticegeneration.moc"
