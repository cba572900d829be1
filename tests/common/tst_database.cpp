#include <QtTest/QtTest>
#include <latch>
#include <thread>

#include "app/modules.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/schema.h"
#include "support/testdb.h"

// The database layer on the back end of the run (SQLite, or PostgreSQL in CI's second pass).
class TestDatabase : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase() { m_db = std::make_unique<TestDb>(); }
    void cleanupTestCase() { m_db.reset(); }

    void newDatabaseHasEveryArea()
    {
        const SchemaRegistry reg = allSchemaSteps();
        for (const SchemaStep& s : reg.steps()) QCOMPARE(schema::currentVersion(Db::shared(), s.area), reg.latest(s.area));
        QVERIFY(Db::shared().tableExists(QStringLiteral("员工档案")));
        QVERIFY(Db::shared().tableExists(QStringLiteral("SetupSFXM")));
        // A second run finds nothing to do.
        QCOMPARE(schema::upgrade(Db::shared(), reg), 0);
    }

    void serverCompilesNoStatement()
    {
        // A dear plan must not pay for compiling its expressions (PostgreSQL's JIT) on
        // any connection, also after the connection was opened again.
        if (!TestDb::isPostgres()) QSKIP("only a server compiles statements");
        Db& db = Db::shared();
        QCOMPARE(db.scalar(QStringLiteral("SHOW jit")).toString(), QStringLiteral("off"));
        db.reopen();
        QCOMPARE(db.scalar(QStringLiteral("SHOW jit")).toString(), QStringLiteral("off"));
    }

    void upgradeKeepsRows()
    {
        Db& db = Db::shared();
        SchemaRegistry v1;
        v1.step(QStringLiteral("scratch"), 1, QStringLiteral("first"), [](Db& d) {
            schema::createTable(d, QStringLiteral("scratch_t"),
                                QStringLiteral("CREATE TABLE scratch_t (ID {id}, 名称 {text}, 金额 {money})"));
        });
        QCOMPARE(schema::upgrade(db, v1), 1);
        db.execute(QStringLiteral("INSERT INTO scratch_t (名称, 金额) VALUES (?, ?)"),
                   {QStringLiteral("甲"), QVariant::fromValue(Decimal::fromText("12.34"))});

        SchemaRegistry v2 = v1;
        v2.step(QStringLiteral("scratch"), 2, QStringLiteral("second"),
                [](Db& d) { schema::addColumn(d, QStringLiteral("scratch_t"), QStringLiteral("日期"), QStringLiteral("{date}")); });
        QCOMPARE(schema::upgrade(db, v2), 1);
        QCOMPARE(schema::currentVersion(db, QStringLiteral("scratch")), 2);
        QVERIFY(db.columnExists(QStringLiteral("scratch_t"), QStringLiteral("日期")));
        QSqlQuery q = db.exec(QStringLiteral("SELECT 名称, 金额 FROM scratch_t"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("甲"));
        QCOMPARE(Decimal::fromVariant(q.value(1)).toString(2), QStringLiteral("12.34"));
    }

    // An installation made while post assignments kept their start as 上岗日期 keeps
    // its dates under 入岗日期, the name the personnel program writes and readers use.
    void postAssignmentsKeepTheirStartDate()
    {
        Db& db = Db::shared();
        db.exec(QStringLiteral("ALTER TABLE 岗位员工new RENAME COLUMN 入岗日期 TO 上岗日期"));
        db.execute(QStringLiteral("INSERT INTO 岗位员工new (员工代号, 岗位代号, 上岗日期) VALUES ('U9', 'P9', ?)"), {dateParam(QDate(2024, 3, 1))});
        db.execute(QStringLiteral("UPDATE corvanta_schema SET version = 2 WHERE area = 'common'"));
        QCOMPARE(schema::upgrade(db, allSchemaSteps()), 1);
        QVERIFY(!db.columnExists(QStringLiteral("岗位员工new"), QStringLiteral("上岗日期")));
        QCOMPARE(toDate(db.scalar(QStringLiteral("SELECT 入岗日期 FROM 岗位员工new WHERE 员工代号 = 'U9'"))), QDate(2024, 3, 1));
        db.execute(QStringLiteral("DELETE FROM 岗位员工new WHERE 员工代号 = 'U9'"));
    }

    void failedStepIsRolledBack()
    {
        Db& db = Db::shared();
        SchemaRegistry bad;
        bad.step(QStringLiteral("broken"), 1, QStringLiteral("fails halfway"), [](Db& d) {
            schema::createTable(d, QStringLiteral("broken_t"), QStringLiteral("CREATE TABLE broken_t (ID {id})"));
            d.exec(QStringLiteral("SELECT * FROM no_such_table"));
        });
        QVERIFY_THROWS_EXCEPTION(DbError, schema::upgrade(db, bad));
        QCOMPARE(schema::currentVersion(db, QStringLiteral("broken")), 0);
        QVERIFY(!db.tableExists(QStringLiteral("broken_t")));
        QCOMPARE(db.transactionDepth(), 0);
    }

    void valuesRoundTrip()
    {
        Db& db = Db::shared();
        schema::createTable(db, QStringLiteral("rt"),
                            QStringLiteral("CREATE TABLE rt (ID {id}, d {date}, t {datetime}, m {money}, p {dec}, b {bool})"));
        const qint64 id =
            db.insert(QStringLiteral("INSERT INTO rt (d, t, m, p, b) VALUES (?, ?, ?, ?, ?)"),
                      {QDate(2024, 2, 29), QDateTime(QDate(2024, 3, 1), QTime(13, 5, 9)),
                       QVariant::fromValue(Decimal::fromText("-1234567.89")), QVariant::fromValue(Decimal::fromText("0.123457")), 1});
        QVERIFY(id > 0);
        const Dialect& dl = db.dialect();
        QSqlQuery q = db.exec(QStringLiteral("SELECT d, t, m, p, b, %1, %2, %3, %4 FROM rt WHERE ID = ?")
                                  .arg(dl.dateKey(QStringLiteral("d")), dl.monthKey(QStringLiteral("t")), dl.dateKey(QStringLiteral("t")),
                                       dl.dateTimeText(QStringLiteral("t"))),
                              {id});
        QVERIFY(q.next());
        QCOMPARE(toDate(q.value(0)), QDate(2024, 2, 29));
        QCOMPARE(toDateTime(q.value(1)), QDateTime(QDate(2024, 3, 1), QTime(13, 5, 9)));
        QCOMPARE(Decimal::fromVariant(q.value(2)).toString(2), QStringLiteral("-1234567.89"));
        QCOMPARE(Decimal::fromVariant(q.value(3)).toPlainString(), QStringLiteral("0.123457"));
        QCOMPARE(q.value(4).toInt(), 1);
        QCOMPARE(q.value(5).toString(), QStringLiteral("20240229"));
        QCOMPARE(q.value(6).toString(), QStringLiteral("202403"));
        QCOMPARE(q.value(7).toString(), QStringLiteral("20240301"));
        QCOMPARE(q.value(8).toString(), QStringLiteral("2024-03-01 13:05:09"));
        QCOMPARE(toDateTime(q.value(8)), QDateTime(QDate(2024, 3, 1), QTime(13, 5, 9)));
        for (const QVariant& v : {q.value(1), q.value(8)}) {
            const QDateTime naive = toNaiveDateTime(v);
            QCOMPARE(naive.date(), QDate(2024, 3, 1));
            QCOMPARE(naive.time(), QTime(13, 5, 9));
        }
        QVERIFY(!toNaiveDateTime(QVariant()).isValid());
        // Comparing a date column with a bound date works on both back ends.
        QVERIFY(db.exists(QStringLiteral("SELECT 1 FROM rt WHERE d <= ? AND ID = ?"), {QDate(2024, 3, 1), id}));
        QVERIFY(!db.exists(QStringLiteral("SELECT 1 FROM rt WHERE d > ? AND ID = ?"), {QDate(2024, 3, 1), id}));
        // Sums stay exact once read back.
        QVERIFY(db.scalar(QStringLiteral("SELECT %1").arg(dl.serverDate())).isValid());
    }

    void bulkInsertKeepsEveryRowAcrossStatements()
    {
        Db& db = Db::shared();
        schema::createTable(db, QStringLiteral("bulk_t"),
                            QStringLiteral("CREATE TABLE bulk_t (ID {bigid}, n {int}, m {money}, d {date}, s {text})"));
        QList<QVariantList> rows;
        const int count = 2 * 200 + 7; // past two full statements on the server
        for (int i = 1; i <= count; ++i)
            rows.append({i, QVariant::fromValue(Decimal::fromRaw(i * 10000)), QDate(2024, 1, 1).addDays(i),
                         i % 2 ? QVariant(QStringLiteral("行%1").arg(i)) : QVariant()});
        db.insertRows(QStringLiteral("bulk_t"), {QStringLiteral("n"), QStringLiteral("m"), QStringLiteral("d"), QStringLiteral("s")}, rows);
        QSqlQuery q = db.exec(QStringLiteral("SELECT COUNT(*), SUM(n), SUM(m), MAX(d), COUNT(s) FROM bulk_t"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), count);
        QCOMPARE(q.value(1).toInt(), count * (count + 1) / 2);
        QCOMPARE(Decimal::fromVariant(q.value(2)).toString(2), QStringLiteral("830.28"));
        QCOMPARE(toDate(q.value(3)), QDate(2024, 1, 1).addDays(count));
        QCOMPARE(q.value(4).toInt(), (count + 1) / 2);
        // 64-bit keys.
        QCOMPARE(db.insert(QStringLiteral("INSERT INTO bulk_t (ID, n) VALUES (?, 0)"), {qint64(5000000000)}), qint64(5000000000));
    }

    // Each row's identity comes back in the order of the rows, past one statement's rows,
    // and names the row it was given to.
    void bulkInsertGivesEachRowItsId()
    {
        Db& db = Db::shared();
        schema::createTable(db, QStringLiteral("bulk_ids_t"), QStringLiteral("CREATE TABLE bulk_ids_t (ID {bigid}, n {int})"));
        db.execute(QStringLiteral("INSERT INTO bulk_ids_t (n) VALUES (-1)"));
        QList<QVariantList> rows;
        const int count = 200 + 9;
        for (int i = 0; i < count; ++i) rows << QVariantList{(i * 37) % count};
        const QList<qint64> ids = db.insertRowsReturningIds(QStringLiteral("bulk_ids_t"), {QStringLiteral("n")}, rows);
        QCOMPARE(ids.size(), count);
        QHash<qint64, int> stored;
        QSqlQuery q = db.exec(QStringLiteral("SELECT ID, n FROM bulk_ids_t WHERE n >= 0"));
        while (q.next()) stored.insert(q.value(0).toLongLong(), q.value(1).toInt());
        QCOMPARE(stored.size(), count);
        for (int i = 0; i < count; ++i) QCOMPARE(stored.value(ids.at(i), -1), rows.at(i).at(0).toInt());
        QVERIFY(db.insertRowsReturningIds(QStringLiteral("bulk_ids_t"), {QStringLiteral("n")}, {}).isEmpty());
    }

    // A kept statement runs again with new values, inside and outside transactions and
    // after a rolled back one, and a read stopped halfway leaves it ready to run again.
    void keptStatementRunsAgain()
    {
        Db& db = Db::shared();
        schema::createTable(db, QStringLiteral("kept_t"), QStringLiteral("CREATE TABLE kept_t (ID {bigid}, n {int})"));
        const QString insert = QStringLiteral("INSERT INTO kept_t (n) VALUES (?)");
        const QString read = QStringLiteral("SELECT n FROM kept_t WHERE n >= ? ORDER BY n");
        auto values = [&](int from) {
            QList<int> seen;
            db.runKept(read, {from}, [&](QSqlQuery& q) {
                while (q.next()) seen << q.value(0).toInt();
            });
            return seen;
        };
        for (int i = 1; i <= 3; ++i) QCOMPARE(db.runKept(insert, {i}), 1);
        {
            Transaction undone(db);
            db.runKept(insert, {10});
            QCOMPARE(values(3), (QList<int>{3, 10}));
        }
        QCOMPARE(values(2), (QList<int>{2, 3}));
        db.runKept(read, {1}, [](QSqlQuery& q) { QVERIFY(q.next()); });
        Transaction tx(db);
        db.runKept(insert, {4});
        tx.commit();
        QCOMPARE(values(3), (QList<int>{3, 4}));

        // On one plan: the same rows, run after run; the plan setting ends with the
        // statement, also when the read throws or the statement fails on the server (in
        // and out of a transaction), and the connection goes on.
        auto planMode = [&] { return db.dialect().isPostgres() ? db.scalar(QStringLiteral("SHOW plan_cache_mode")).toString() : QStringLiteral("auto"); };
        for (int run = 0; run < 2; ++run) {
            QList<int> seen;
            db.runKeptOnOnePlan(read, {2}, [&](QSqlQuery& q) {
                while (q.next()) seen << q.value(0).toInt();
            });
            QCOMPARE(seen, (QList<int>{2, 3, 4}));
            QCOMPARE(planMode(), QStringLiteral("auto"));
        }
        // Several reads in one go, each with its own rows.
        QList<int> first, second;
        db.runKeptOnOnePlan(QList<Db::KeptRead>{{read, {4}, [&](QSqlQuery& q) { while (q.next()) first << q.value(0).toInt(); }},
                                                {read, {3}, [&](QSqlQuery& q) { while (q.next()) second << q.value(0).toInt(); }}});
        QCOMPARE(first, QList<int>{4});
        QCOMPARE(second, (QList<int>{3, 4}));
        QCOMPARE(planMode(), QStringLiteral("auto"));
        QVERIFY_THROWS_EXCEPTION(DbError, db.runKeptOnOnePlan(read, {1}, [](QSqlQuery&) { throw DbError(QStringLiteral("stopped")); }));
        QCOMPARE(planMode(), QStringLiteral("auto"));
        if (db.dialect().isPostgres()) { // the embedded database divides by zero into NULL
            const QString failing = QStringLiteral("SELECT n FROM kept_t WHERE n >= ? AND 12 / (n - 3) <> 5 ORDER BY n");
            QVERIFY_THROWS_EXCEPTION(DbError, db.runKeptOnOnePlan(failing, {1}, [](QSqlQuery& q) { while (q.next()) {} }));
            QCOMPARE(planMode(), QStringLiteral("auto"));
            {
                Transaction undone(db);
                db.runKept(insert, {11});
                QVERIFY_THROWS_EXCEPTION(DbError, db.runKeptOnOnePlan(failing, {1}, [](QSqlQuery& q) { while (q.next()) {} }));
            }
            QCOMPARE(planMode(), QStringLiteral("auto"));
        }

        // With room for sorts and hashes: the same rows, the room inside the statement,
        // and the session's own work_mem again after it, also when the read throws or the
        // statement fails on the server.
        auto workMemory = [&] { return db.dialect().isPostgres() ? db.scalar(QStringLiteral("SHOW work_mem")).toString() : QString(); };
        const QString sessionMemory = workMemory();
        QList<int> roomy;
        db.runKeptWithRoom(read, {2}, [&](QSqlQuery& q) {
            while (q.next()) roomy << q.value(0).toInt();
        });
        QCOMPARE(roomy, (QList<int>{2, 3, 4}));
        QCOMPARE(workMemory(), sessionMemory);
        if (db.dialect().isPostgres()) {
            QString inside;
            db.runKeptWithRoom(QStringLiteral("SELECT current_setting('work_mem') FROM kept_t WHERE n = ?"), {4}, [&](QSqlQuery& q) {
                if (q.next()) inside = q.value(0).toString();
            });
            QVERIFY(inside != sessionMemory);
            QCOMPARE(workMemory(), sessionMemory);
            const QString failing = QStringLiteral("SELECT n FROM kept_t WHERE n >= ? AND 12 / (n - 3) <> 5 ORDER BY n");
            QVERIFY_THROWS_EXCEPTION(DbError, db.runKeptWithRoom(failing, {1}, [](QSqlQuery& q) { while (q.next()) {} }));
            QCOMPARE(workMemory(), sessionMemory);
        }
        QVERIFY_THROWS_EXCEPTION(DbError, db.runKeptWithRoom(read, {1}, [](QSqlQuery&) { throw DbError(QStringLiteral("stopped")); }));
        QCOMPARE(workMemory(), sessionMemory);
        QCOMPARE(values(4), (QList<int>{4}));
    }

    void nestedTransactions()
    {
        Db& db = Db::shared();
        schema::createTable(db, QStringLiteral("tx_t"), QStringLiteral("CREATE TABLE tx_t (ID {id}, v {int})"));
        {
            Transaction outer(db);
            db.execute(QStringLiteral("INSERT INTO tx_t (v) VALUES (1)"));
            {
                Transaction inner(db);
                db.execute(QStringLiteral("INSERT INTO tx_t (v) VALUES (2)"));
                // not committed: rolled back to its save point
            }
            outer.commit();
        }
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tx_t")).toInt(), 1);
        {
            Transaction outer(db);
            db.execute(QStringLiteral("INSERT INTO tx_t (v) VALUES (3)"));
        }
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tx_t")).toInt(), 1);
        QCOMPARE(db.transactionDepth(), 0);
    }

    // A run of rows: the row whose statement fails (a broken unique key, which on the
    // server aborts the whole transaction until its save point is restored) is undone
    // alone, the rows before it are committed, and no later row runs.
    void rowRunKeepsTheRowsBeforeAFailure()
    {
        Db& db = Db::shared();
        schema::createTable(db, QStringLiteral("run_t"), QStringLiteral("CREATE TABLE run_t (ID {id}, k {text} NOT NULL UNIQUE, row_no {int})"));
        const QList<QStringList> rows{{QStringLiteral("a")}, {QStringLiteral("b")}, {QStringLiteral("c"), QStringLiteral("a")}, {QStringLiteral("d")}};
        QStringList ran;
        RowRun run(db);
        for (int i = 0; i < rows.size(); ++i) {
            run.row([&] {
                ran << rows[i].first();
                for (const QString& k : rows[i]) db.execute(QStringLiteral("INSERT INTO run_t (k, row_no) VALUES (?, ?)"), {k, i});
            });
        }
        QVERIFY(run.failed());
        QVERIFY(run.failure()->isUniqueViolation());
        QCOMPARE(run.written(), 2);
        run.commit();
        QCOMPARE(ran, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        QCOMPARE(db.transactionDepth(), 0);
        QStringList stored;
        QSqlQuery q = db.exec(QStringLiteral("SELECT k FROM run_t ORDER BY ID"));
        while (q.next()) stored << q.value(0).toString();
        QCOMPARE(stored, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

        // Leaving a run without commit keeps nothing of it.
        {
            RowRun dropped(db);
            QVERIFY(dropped.row([&] { db.execute(QStringLiteral("INSERT INTO run_t (k, row_no) VALUES ('e', 9)")); }));
        }
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM run_t")).toInt(), 2);
        QCOMPARE(db.transactionDepth(), 0);
    }

    // Text lists bound as one value match texts the list syntax itself uses (quotes,
    // backslashes, commas, braces, control characters); a grouped read hands each
    // group's ids back as a list to bind as it stands, and its texts in the same order.
    void textListsAndGroupedLists()
    {
        Db& db = Db::shared();
        const Dialect& d = db.dialect();
        schema::createTable(db, QStringLiteral("list_t"), QStringLiteral("CREATE TABLE list_t (ID {id}, k {text}, g {int})"));
        const QStringList texts{QStringLiteral("HT-1"),     QStringLiteral("a\"b"),     QStringLiteral("back\\slash"), QStringLiteral("x,y"),
                                QStringLiteral("{z}"),      QStringLiteral(" 两 端 "), QStringLiteral("tab\tnl\n"),      QStringLiteral(""),
                                QStringLiteral("NULL")};
        QList<QVariantList> rows;
        for (int i = 0; i < texts.size(); ++i) rows.append({texts[i], i % 2});
        rows.append({QStringLiteral("不在表中"), 0});
        db.insertRows(QStringLiteral("list_t"), {QStringLiteral("k"), QStringLiteral("g")}, rows);
        db.execute(QStringLiteral("DELETE FROM list_t WHERE k = ?"), {QStringLiteral("不在表中")});
        QStringList found;
        QSqlQuery q = db.exec(QStringLiteral("SELECT k FROM list_t WHERE %1 ORDER BY ID").arg(d.inTextList(QStringLiteral("k"))),
                              {d.textListParam(texts + QStringList{QStringLiteral("HT-2")})});
        while (q.next()) found << q.value(0).toString();
        QCOMPARE(found, texts);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM list_t WHERE %1").arg(d.inTextList(QStringLiteral("k"))),
                           {d.textListParam({})})
                     .toInt(),
                 0);

        QSqlQuery grouped = db.exec(QStringLiteral("SELECT g, COUNT(*), %1, %2 FROM list_t GROUP BY g ORDER BY g")
                                        .arg(d.idListAggregate(QStringLiteral("ID")), d.textListAggregate(QStringLiteral("k"))));
        QList<QVariantList> groups;
        while (grouped.next()) groups.append({grouped.value(0), grouped.value(1), grouped.value(2), grouped.value(3)});
        for (const QVariantList& g : groups) {
            const QList<qint64> ids = Dialect::idsOfList(g[2]);
            const QStringList names = Dialect::textsOfList(g[3]);
            QCOMPARE(ids.size(), g[1].toInt());
            QCOMPARE(names.size(), ids.size());
            for (int i = 0; i < ids.size(); ++i) QCOMPARE(db.scalar(QStringLiteral("SELECT k FROM list_t WHERE ID = ?"), {ids[i]}).toString(), names[i]);
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM list_t WHERE g = ? AND %1").arg(d.inIdList(QStringLiteral("ID"))), {g[0], g[2]})
                         .toInt(),
                     g[1].toInt());
            // The long-list form takes the same bound list and finds the same rows.
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM list_t WHERE %1").arg(d.inLongIdList(QStringLiteral("ID"))), {g[2]}).toInt(),
                     g[1].toInt());
        }
        QCOMPARE(groups.size(), 2);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM list_t WHERE %1").arg(d.inLongIdList(QStringLiteral("ID"))), {d.idListParam({})})
                     .toInt(),
                 0);
    }

    // Rows of texts bound as values come back row by row with their texts as given,
    // and serve a join; no rows give none.
    void textRowsRoundTrip()
    {
        Db& db = Db::shared();
        const Dialect& d = db.dialect();
        const QStringList a{QStringLiteral("a\"b"), QStringLiteral("x,y"), QStringLiteral("{z}"), QStringLiteral("")};
        const QStringList b{QStringLiteral("back\\slash"), QStringLiteral("tab\tnl\n"), QStringLiteral(" 两 端 "), QStringLiteral("NULL")};
        QSqlQuery q = db.exec(QStringLiteral("SELECT s.p, s.q FROM %1 ORDER BY s.p")
                                  .arg(d.textRows(QStringLiteral("s"), {QStringLiteral("p"), QStringLiteral("q")})),
                              d.textRowsParams({a, b}));
        QMap<QString, QString> rows;
        while (q.next()) rows.insert(q.value(0).toString(), q.value(1).toString());
        QCOMPARE(rows.size(), a.size());
        for (int i = 0; i < a.size(); ++i) QCOMPARE(rows.value(a[i]), b[i]);

        schema::createTable(db, QStringLiteral("rows_t"), QStringLiteral("CREATE TABLE rows_t (ID {id}, k {text}, n {text})"));
        db.insertRows(QStringLiteral("rows_t"), {QStringLiteral("k"), QStringLiteral("n")},
                      {{QStringLiteral("B1"), QStringLiteral("001")},
                       {QStringLiteral("B1"), QStringLiteral("005")},
                       {QStringLiteral("B2"), QStringLiteral("002")}});
        const QString join = QStringLiteral("SELECT COUNT(*) FROM %1 JOIN rows_t t ON t.k = s.b AND t.n >= s.lo AND t.n <= s.hi")
                                 .arg(d.textRows(QStringLiteral("s"), {QStringLiteral("b"), QStringLiteral("lo"), QStringLiteral("hi")}));
        QCOMPARE(db.scalar(join, d.textRowsParams({{QStringLiteral("B1"), QStringLiteral("B2")},
                                                   {QStringLiteral("001"), QStringLiteral("001")},
                                                   {QStringLiteral("004"), QStringLiteral("009")}}))
                     .toInt(),
                 2);
        QCOMPARE(db.scalar(join, d.textRowsParams({{}, {}, {}})).toInt(), 0);
    }

    void uniqueKeyIsReported()
    {
        Db& db = Db::shared();
        db.execute(QStringLiteral("INSERT INTO 计量单位列表 (单位名称) VALUES ('x')"));
        db.execute(QStringLiteral("INSERT INTO 员工档案 (工号, 姓名) VALUES ('u1', 'a')"));
        try {
            db.execute(QStringLiteral("INSERT INTO 员工档案 (工号, 姓名) VALUES ('u1', 'b')"));
            QFAIL("a second row with the same staff number was stored");
        } catch (const DbError& e) {
            QVERIFY2(e.isUniqueViolation(), qPrintable(e.text() + QStringLiteral(" / ") + e.nativeCode()));
        }
    }

    // The largest amounts each number column takes come back to the last digit,
    // on the embedded database (binary floating point) as on the server (NUMERIC).
    void largestColumnValuesReadBackExactly_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::newRow("money") << "m"
                               << "99999999999.9999";
        QTest::newRow("money negative") << "m"
                                        << "-99999999999.9999";
        QTest::newRow("money cents") << "m"
                                     << "1234567.89";
        QTest::newRow("dec") << "p"
                             << "999999999.999999";
        QTest::newRow("dec small") << "p"
                                   << "0.000001";
    }
    void largestColumnValuesReadBackExactly()
    {
        QFETCH(QString, column);
        QFETCH(QString, value);
        Db& db = Db::shared();
        schema::createTable(db, QStringLiteral("nums"), QStringLiteral("CREATE TABLE nums (ID {id}, m {money}, p {dec})"));
        const Decimal v = *Decimal::parse(value);
        QVERIFY(
            numberColumnRefusal(QStringLiteral("x"), v, column == QLatin1String("m") ? NumberColumn::Money : NumberColumn::Dec).isEmpty());
        const qint64 id = db.insert(QStringLiteral("INSERT INTO nums (%1) VALUES (?)").arg(column), {QVariant::fromValue(v)});
        QCOMPARE(Decimal::fromVariant(db.scalar(QStringLiteral("SELECT %1 FROM nums WHERE ID = ?").arg(column), {id})), v);
        QCOMPARE(Decimal::fromVariant(db.scalar(QStringLiteral("SELECT SUM(%1) FROM nums WHERE ID = ?").arg(column), {id})), v);
    }

    // A NUL or half a surrogate pair is refused before the database sees it, with
    // the message for the user; a whole pair (a character beyond the BMP) is stored.
    void unstorableTextIsRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("stored");
        QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << false;
        QTest::newRow("lone high surrogate") << QStringLiteral("a") + QChar(0xD83D) << false;
        QTest::newRow("lone low surrogate") << QString(QChar(0xDE00)) + QStringLiteral("b") << false;
        QTest::newRow("swapped pair") << QString(QChar(0xDE00)) + QChar(0xD83D) << false;
        QTest::newRow("whole pair") << QStringLiteral("商铺\U0001F600") << true;
        QTest::newRow("plain") << QStringLiteral("百货") << true;
    }
    void unstorableTextIsRefused()
    {
        QFETCH(QString, text);
        QFETCH(bool, stored);
        Db& db = Db::shared();
        db.execute(QStringLiteral("DELETE FROM 计量单位列表"));
        QCOMPARE(unstorableTextReason(text).isEmpty(), stored);
        try {
            db.execute(QStringLiteral("INSERT INTO 计量单位列表 (单位名称) VALUES (?)"), {text});
            QVERIFY(stored);
            QCOMPARE(db.scalar(QStringLiteral("SELECT 单位名称 FROM 计量单位列表")).toString(), text);
        } catch (const DbError& e) {
            QVERIFY2(!stored, qPrintable(e.text()));
            QVERIFY(e.isRefusal());
            QCOMPARE(e.text(), unstorableTextReason(text));
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM 计量单位列表")).toInt(), 0);
        }
    }

    // A new embedded database and its WAL and shared-memory files are the owner's only.
    void newDatabaseFilesAreOwnerOnly()
    {
        if (TestDb::isPostgres()) QSKIP("a server database has no file here");
        QTemporaryDir dir;
        DbParams p;
        p.sqliteFile = dir.filePath(QStringLiteral("sub/new.db"));
        Db fresh(QStringLiteral("fresh-file"));
        QVERIFY(fresh.open(p));
        fresh.exec(QStringLiteral("CREATE TABLE t (a INTEGER)"));
        {
            Transaction tx(fresh);
            fresh.execute(QStringLiteral("INSERT INTO t VALUES (1)"));
            tx.commit();
        }
        const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const QFileInfo fi(p.sqliteFile + QString::fromLatin1(suffix));
            QVERIFY2(fi.exists(), qPrintable(fi.filePath()));
            QCOMPARE(fi.permissions() & (ownerOnly | others), ownerOnly);
        }
        fresh.close();
    }

    // Dates written by hand match Qt's formatting, including the years left to Qt.
    void dateTextsMatchQtFormatting_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::newRow("ordinary") << QDate(2023, 1, 5);
        QTest::newRow("leap day") << QDate(2024, 2, 29);
        QTest::newRow("first four-digit year") << QDate(1000, 1, 1);
        QTest::newRow("last day") << QDate(9999, 12, 31);
        QTest::newRow("three-digit year") << QDate(999, 12, 31);
        QTest::newRow("invalid") << QDate();
    }

    void dateTextsMatchQtFormatting()
    {
        QFETCH(QDate, date);
        QCOMPARE(isoDateText(date), date.toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(dateKeyOf(date), date.toString(QStringLiteral("yyyyMMdd")));
        QCOMPARE(monthKeyOf(date), date.toString(QStringLiteral("yyyyMM")));
        QCOMPARE(dateParam(date).isNull(), !date.isValid());
        if (date.year() >= 1000) QCOMPARE(toDate(dateParam(date)), date);
    }

    // The day a list shows of a stored value, read straight from its text where that is
    // the stored form, is the day toDate reads: impossible days and other forms as before.
    void storedDayTextIsTheDayRead_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("day");
        QTest::newRow("date-time text") << QVariant(QStringLiteral("2024-02-29 23:59:59")) << "2024-02-29";
        QTest::newRow("date text") << QVariant(QStringLiteral("2024-02-29")) << "2024-02-29";
        QTest::newRow("with T") << QVariant(QStringLiteral("2024-02-29T08:00:00")) << "2024-02-29";
        QTest::newRow("fractions of a second") << QVariant(QStringLiteral("2024-02-29 08:00:00.25")) << "2024-02-29";
        QTest::newRow("impossible day") << QVariant(QStringLiteral("2023-02-29 10:00:00")) << "";
        QTest::newRow("year nought") << QVariant(QStringLiteral("0000-01-01")) << "";
        QTest::newRow("digits only") << QVariant(QStringLiteral("20240229")) << "2024-02-29";
        QTest::newRow("leading blank") << QVariant(QStringLiteral(" 2024-02-29")) << "2024-02-29";
        QTest::newRow("short month") << QVariant(QStringLiteral("2024-2-29 10:00:00")) << "";
        QTest::newRow("letters after the day") << QVariant(QStringLiteral("2024-02-29x")) << "2024-02-29";
        QTest::newRow("date value") << QVariant(QDate(2024, 2, 29)) << "2024-02-29";
        QTest::newRow("date-time value") << QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 59))) << "2024-02-29";
        QTest::newRow("none") << QVariant() << "";
    }
    void storedDayTextIsTheDayRead()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, day);
        QCOMPARE(storedDayText(stored), day);
        QCOMPARE(storedDayText(stored), userDateText(toDate(stored)));
    }

    // A date-time read as the stored text on either back end gives its day.
    void storedDayTextOfADateTimeColumn()
    {
        Db& db = Db::shared();
        schema::createTable(db, QStringLiteral("day_t"), QStringLiteral("CREATE TABLE day_t (ID {id}, at {datetime})"));
        db.execute(QStringLiteral("INSERT INTO day_t (at) VALUES (?)"), {dateTimeParam(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)))});
        QSqlQuery q = db.exec(QStringLiteral("SELECT %1, at FROM day_t").arg(db.dialect().dateTimeText(QStringLiteral("at"))));
        QVERIFY(q.next());
        QCOMPARE(storedDayText(q.value(0)), QStringLiteral("2024-02-29"));
        QCOMPARE(storedDayText(q.value(1)), QStringLiteral("2024-02-29"));
    }

    // A transaction opened with its lock: held against another connection until the
    // commit, the name sent intact whatever it holds, a save point inside another
    // transaction, and rows kept or undone as with any transaction.
    void lockedTransactionHoldsItsLock()
    {
        Db& db = Db::shared();
        schema::createTable(db, QStringLiteral("lock_t"), QStringLiteral("CREATE TABLE lock_t (ID {id}, v {int})"));
        Db other(QStringLiteral("lock-other"));
        m_db->openSecond(other);
        const QString name = QStringLiteral("票据编号:a'b\\c");
        const QString innerName = QStringLiteral("numbering:lock_t");
        // The other connection's lock is the one lockUntilCommit takes.
        auto freeForOther = [&](const QString& n) {
            Transaction tx(other);
            QSqlQuery q = other.exec(QStringLiteral("SELECT pg_try_advisory_xact_lock(hashtext(?))"), {n});
            return q.next() && q.value(0).toBool();
        };
        {
            Transaction tx(db, name);
            QCOMPARE(db.transactionDepth(), 1);
            db.execute(QStringLiteral("INSERT INTO lock_t (v) VALUES (1)"));
            if (TestDb::isPostgres()) QVERIFY(!freeForOther(name));
            {
                Transaction inner(db, innerName);
                QCOMPARE(db.transactionDepth(), 2);
                db.execute(QStringLiteral("INSERT INTO lock_t (v) VALUES (2)"));
                if (TestDb::isPostgres()) QVERIFY(!freeForOther(innerName));
                // not committed: back to its save point
            }
            QCOMPARE(db.transactionDepth(), 1);
            tx.commit();
        }
        QCOMPARE(db.transactionDepth(), 0);
        if (TestDb::isPostgres()) QVERIFY(freeForOther(name));
        QCOMPARE(db.scalar(QStringLiteral("SELECT SUM(v) FROM lock_t")).toInt(), 1);
        {
            Transaction undone(db, name);
            db.execute(QStringLiteral("INSERT INTO lock_t (v) VALUES (4)"));
        }
        QCOMPARE(db.scalar(QStringLiteral("SELECT SUM(v) FROM lock_t")).toInt(), 1);
        other.close();
    }

    // The read that follows the lock waits with it and sees what the lock's previous
    // holder committed; its values (a text with a quote and a backslash, a date, an
    // amount) match the stored row as bound values do.
    void readAfterTheLockSeesThePreviousHoldersRows()
    {
        Db& db = Db::shared();
        schema::createTable(db, QStringLiteral("lockread_t"),
                            QStringLiteral("CREATE TABLE lockread_t (ID {id}, t {text}, d {date}, m {money})"));
        const QString name = QStringLiteral("lockread");
        const QString text = QStringLiteral("a'b\\c 合同");
        const QVariantList row{text, QDate(2024, 2, 29), QVariant::fromValue(Decimal::fromText("12.30"))};
        const QString insert = QStringLiteral("INSERT INTO lockread_t (t, d, m) VALUES (?, ?, ?)");
        std::latch locked(2);
        std::thread holder;
        if (TestDb::isPostgres()) {
            // The other user holds the lock, and writes and commits only after this one has begun to wait.
            holder = std::thread([&] {
                Db other(QStringLiteral("lockread-holder"));
                m_db->openSecond(other);
                {
                    Transaction tx(other, name);
                    locked.arrive_and_wait();
                    QThread::msleep(300);
                    other.execute(insert, row);
                    tx.commit();
                }
                other.close();
            });
            locked.arrive_and_wait();
        } else {
            db.execute(insert, row);
        }
        int seen = -1;
        for (int round = 0; round < 2; ++round) { // prepared on the first, run again on the second
            Transaction tx(db, name,
                           {QStringLiteral("SELECT COUNT(*) FROM lockread_t WHERE t = ? AND d = ? AND m = ?"), row,
                            [&](QSqlQuery& q) { seen = q.next() ? q.value(0).toInt() : -1; }});
            QCOMPARE(db.transactionDepth(), 1);
            QCOMPARE(seen, round + 1);
            if (round == 0) {
                db.execute(insert, row);
                tx.commit();
            }
        }
        QCOMPARE(db.transactionDepth(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM lockread_t")).toInt(), 2);
        if (holder.joinable()) holder.join();
    }

    // A last write sent with the commit: its values stored as bound values are, a save
    // point released inside an outer transaction, and a failing write (a taken key)
    // stopping the commit and undoing the whole level.
    void lastWriteGoesWithTheCommit()
    {
        Db& db = Db::shared();
        schema::createTable(db, QStringLiteral("last_t"),
                            QStringLiteral("CREATE TABLE last_t (ID {id}, k {text} NOT NULL UNIQUE, d {date}, m {money}, n {text})"));
        const QString insert = QStringLiteral("INSERT INTO last_t (k, d, m, n) VALUES (?, ?, ?, ?)");
        const QString text = QStringLiteral("a'b\\c 合同");
        auto keys = [&] {
            QStringList seen;
            QSqlQuery q = db.exec(QStringLiteral("SELECT k FROM last_t ORDER BY k"));
            while (q.next()) seen << q.value(0).toString();
            return seen;
        };
        for (int round = 0; round < 2; ++round) { // prepared on the first, run again on the second
            Transaction tx(db);
            db.execute(insert, {QStringLiteral("first%1").arg(round), QVariant(), QVariant(), QVariant()});
            tx.commitAfter(insert, {text + QString::number(round), QDate(2024, 2, 29), QVariant::fromValue(Decimal::fromText("-12.30")), QVariant()});
            QCOMPARE(db.transactionDepth(), 0);
        }
        QSqlQuery q = db.exec(QStringLiteral("SELECT d, m, n FROM last_t WHERE k = ?"), {text + QStringLiteral("1")});
        QVERIFY(q.next());
        QCOMPARE(toDate(q.value(0)), QDate(2024, 2, 29));
        QCOMPARE(Decimal::fromVariant(q.value(1)).toString(2), QStringLiteral("-12.30"));
        QVERIFY(q.value(2).isNull());
        const QStringList stored = keys();
        QCOMPARE(stored.size(), 4);

        {
            Transaction outer(db);
            {
                Transaction inner(db);
                inner.commitAfter(insert, {QStringLiteral("inner"), QVariant(), QVariant(), QVariant()});
            }
            QCOMPARE(db.transactionDepth(), 1);
            QVERIFY(keys().contains(QStringLiteral("inner")));
            // not committed: the inner level's row goes with the outer one
        }
        QCOMPARE(keys(), stored);

        Transaction failing(db);
        db.execute(insert, {QStringLiteral("lost"), QVariant(), QVariant(), QVariant()});
        try {
            failing.commitAfter(insert, {text + QStringLiteral("0"), QVariant(), QVariant(), QVariant()});
            QFAIL("a taken key was stored");
        } catch (const DbError& e) {
            QVERIFY2(e.isUniqueViolation(), qPrintable(e.text()));
        }
        QCOMPARE(db.transactionDepth(), 0);
        QCOMPARE(keys(), stored);
    }

    // A lock that cannot be had (here its wait runs out) throws the lock's own error and
    // leaves the level it opened rolled back, the connection usable and an outer
    // transaction standing.
    void lockedTransactionFailingToLockOpensNothing()
    {
        if (!TestDb::isPostgres()) QSKIP("SQLite takes no named lock");
        Db& db = Db::shared();
        schema::createTable(db, QStringLiteral("lockfail_t"), QStringLiteral("CREATE TABLE lockfail_t (ID {id}, v {int})"));
        Db other(QStringLiteral("lock-holder"));
        m_db->openSecond(other);
        const QString name = QStringLiteral("held elsewhere");
        Transaction held(other, name);
        db.exec(QStringLiteral("SET lock_timeout = '100ms'"));
        auto lockFails = [&] {
            try {
                Transaction tx(db, name);
            } catch (const DbError& e) {
                return e.nativeCode() == QLatin1String("55P03");
            }
            return false;
        };
        QVERIFY(lockFails());
        QCOMPARE(db.transactionDepth(), 0);
        {
            Transaction outer(db);
            db.execute(QStringLiteral("INSERT INTO lockfail_t (v) VALUES (1)"));
            QVERIFY(lockFails());
            QCOMPARE(db.transactionDepth(), 1);
            db.execute(QStringLiteral("INSERT INTO lockfail_t (v) VALUES (2)"));
            outer.commit();
        }
        db.exec(QStringLiteral("RESET lock_timeout"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT SUM(v) FROM lockfail_t")).toInt(), 3);
        held.commit();
        other.close();
    }

    void likeEscapesWildcards()
    {
        QCOMPARE(likeEscape(QStringLiteral("50%_a\\b")), QStringLiteral("50\\%\\_a\\\\b"));
        Db& db = Db::shared();
        db.execute(QStringLiteral("INSERT INTO 员工档案 (工号, 姓名) VALUES ('w1', '百分之50%'), ('w2', '百分之500')"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM 员工档案 WHERE 姓名 LIKE ? ESCAPE '\\'"),
                           {QStringLiteral("%") + likeEscape(QStringLiteral("50%")) + QStringLiteral("%")})
                     .toInt(),
                 1);
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
