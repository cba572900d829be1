/*
 * Checks the translation of :name queries into SQL with ? marks plus a list of values in the order
 * of those marks. bindByName does the translation, NamedQuery first picks the text for a back end,
 * and named goes the other way, from a mark to a name. Only the back-end test needs a database;
 * the others compare text and values.
 */
#include <QtTest/QtTest>

#include "common/namedquery.h"
#include "support/testdb.h"

// Named binds of a query whose text differs by back end.
class TestNamedQuery : public QObject {
    Q_OBJECT

private slots:
    void namesBecomeMarksInOrder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("binds");
        QTest::newRow("in order of the text") << QStringLiteral("a = :b AND c = :a") << QStringLiteral("a = ? AND c = ?")
                                              << QStringList{QStringLiteral("B"), QStringLiteral("A")};
        // Marks are positional, so a name used twice needs its value twice in the list.
        QTest::newRow("a name twice") << QStringLiteral("x IN (:a) OR y = :a") << QStringLiteral("x IN (?) OR y = ?")
                                      << QStringList{QStringLiteral("A"), QStringLiteral("A")};
        // A doubled quote stays inside the literal, so :a in there is text and only the final :b
        // is bound.
        QTest::newRow("quoted text and names") << QStringLiteral("'a:b ''x:a''' || \"c:a\" || :b") << QStringLiteral("'a:b ''x:a''' || \"c:a\" || ?")
                                               << QStringList{QStringLiteral("B")};
        // The double colon of a cast is not the start of a name, and names inside line or block
        // comments get no value.
        QTest::newRow("casts and comments") << QStringLiteral("CAST(:a AS TEXT)::text -- :b\n/* :b */ :b") << QStringLiteral("CAST(? AS TEXT)::text -- :b\n/* :b */ ?")
                                            << QStringList{QStringLiteral("A"), QStringLiteral("B")};
        QTest::newRow("a colon before a non-name") << QStringLiteral("'12:30' || :a || ':' || :_c1") << QStringLiteral("'12:30' || ? || ':' || ?")
                                                   << QStringList{QStringLiteral("A"), QStringLiteral("C")};
    }
    void namesBecomeMarksInOrder()
    {
        QFETCH(QString, text);
        QFETCH(QString, sql);
        QFETCH(QStringList, binds);
        // The map holds a value no text uses, which must be ignored rather than refused.
        const BoundStatement s = bindByName(text, {{QStringLiteral("a"), QStringLiteral("A")},
                                                   {QStringLiteral("b"), QStringLiteral("B")},
                                                   {QStringLiteral("_c1"), QStringLiteral("C")},
                                                   {QStringLiteral("unused"), QStringLiteral("U")}});
        QCOMPARE(s.sql, sql);
        QStringList got;
        for (const QVariant& v : s.binds) got << v.toString();
        QCOMPARE(got, binds);
    }

    void missingValueOrPositionalMarkIsRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no value") << QStringLiteral("a = :a AND b = :missing");
        // A ready-made mark would take a place in the value list that no name accounts for,
        // shifting the values after it.
        QTest::newRow("a mark of its own") << QStringLiteral("a = :a AND b = ?");
    }
    void missingValueOrPositionalMarkIsRefused()
    {
        QFETCH(QString, text);
        try {
            bindByName(text, {{QStringLiteral("a"), 1}}, QStringLiteral("试验"));
            QFAIL("accepted");
        } catch (const DbError& e) {
            // The error must carry the query name passed in, so a failure can be traced to its
            // query.
            QVERIFY(e.text().contains(QStringLiteral("试验")));
        }
    }

    void eachBackEndGetsItsText()
    {
        // The two texts add different amounts so the result shows which was run: 40 gives 41 from
        // the first and 42 from the PostgreSQL one.
        const NamedQuery q{QStringLiteral("试验"), QStringLiteral("SELECT :a + 1"), QStringLiteral("SELECT CAST(:a AS INTEGER) + 2")};
        // Comes before the first use of Db::shared(), which the queries below run on.
        TestDb db;
        const BoundStatement own = q.boundFor(Db::shared(), {{QStringLiteral("a"), 40}});
        QCOMPARE(Db::shared().scalar(own.sql, own.binds).toInt(), TestDb::isPostgres() ? 42 : 41);
        // boundAs takes the back end as an argument, so the PostgreSQL text is checked whichever
        // database the test runs on.
        QCOMPARE(q.boundAs(DbBackend::PostgreSQL, {{QStringLiteral("a"), 40}}).sql, QStringLiteral("SELECT CAST(? AS INTEGER) + 2"));
        QCOMPARE(named(QStringLiteral("x = ANY (CAST(? AS BIGINT[]))"), QStringLiteral("ids")), QStringLiteral("x = ANY (CAST(:ids AS BIGINT[]))"));
    }
};

QTEST_GUILESS_MAIN(TestNamedQuery)
#include "tst_namedquery.moc"
