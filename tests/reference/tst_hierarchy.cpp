/*
 * Checks how flat lists of code and parent records turn into depth-first lists of nodes, from
 * literals and from the account and department tables. The literal tests split "code:parent"
 * strings into records, while the database tests load records from rows they have just written;
 * nearly every result is compared as the one-line text that shape() makes. The database tests
 * share one TestDb that lives from the first test to the last, so each deletes the rows of its
 * tables before filling them.
 */
#include <QtTest/QtTest>

#include "common/db.h"
#include "reference/hierarchy.h"
#include "support/testdb.h"

namespace accounts = reference::accounts;
namespace departments = reference::departments;

// Account and department trees: order, reachability, and bad data (cycles,
// repeated codes) that must neither hang nor crash the builder.
class TestHierarchy : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    // parentNode is an index into the same list, negative for a root, so the list must be passed
    // whole: a root prints nothing after "<", as in "01@0<".
    static QString shape(const QList<HierarchyNode>& nodes)
    {
        // "code@depth<parent" per node, in tree order.
        QStringList out;
        for (const HierarchyNode& n : nodes)
            out << QStringLiteral("%1@%2<%3").arg(n.code).arg(n.depth).arg(n.parentNode < 0 ? QString() : nodes.at(n.parentNode).code);
        return out.join(QLatin1Char(' '));
    }

private slots:
    void initTestCase() { m_db = std::make_unique<TestDb>(false); }
    void cleanupTestCase() { m_db.reset(); }

    void build_data()
    {
        QTest::addColumn<QStringList>("records"); // "code:parent" in list order
        QTest::addColumn<QString>("expected");
        // 010101 is last in the list but comes out before 0102, because a node's whole branch is
        // placed before its next sibling.
        QTest::newRow("roots and children in list order")
            << QStringList{"01:", "0101:01", "0102:01", "02:", "010101:0101"} << "01@0< 0101@1<01 010101@2<0101 0102@1<01 02@0<";
        // 05 names 99, which has no record, so 05 is never placed; 0501 does have a parent record
        // but is lost with it.
        QTest::newRow("parent that names no record is left out, with its children") << QStringList{"01:", "05:99", "0501:05"} << "01@0<";
        // A and B name each other and C names itself. None has an empty parent, so a walk that
        // starts at the roots never gets to them.
        QTest::newRow("cycle unreachable from a root gets no node") << QStringList{"01:", "A:B", "B:A", "C:C"} << "01@0<";
        // The second X, met under Y, is dropped, yet the walk goes on: Z still lands under Y at
        // depth 2.
        QTest::newRow("repeated code making a cycle is shown once and cut") << QStringList{"X:", "Y:X", "X:Y", "Z:Y"} << "X@0< Y@1<X Z@2<Y";
        // B must come out once, not once for each A record.
        QTest::newRow("repeated root is shown once") << QStringList{"A:", "A:", "B:A"} << "A@0< B@1<A";
        QTest::newRow("empty") << QStringList{} << "";
    }
    void build()
    {
        QFETCH(QStringList, records);
        QFETCH(QString, expected);
        QList<HierarchyRecord> in;
        // Everything after the first colon is the parent, so "01:" gives an empty parent, which
        // marks a root. The name "n" is filler that shape() doesn't print.
        for (const QString& r : records)
            in << HierarchyRecord{r.section(QLatin1Char(':'), 0, 0), QStringLiteral("n"), r.section(QLatin1Char(':'), 1)};
        QCOMPARE(shape(buildHierarchy(in)), expected);
    }

    // The chart of accounts takes each code once: the walk ends at the first code met
    // again, keeping what it placed before; a chart without repeats is built in full.
    void accountWalkStopsAtRepeat_data()
    {
        QTest::addColumn<QStringList>("records"); // "code:parent" in list order
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("repeated");
        // The second 1 ends the walk, so root 3 is missing although nothing is wrong with it.
        // buildHierarchy() would skip the repeat and carry on.
        QTest::newRow("repeated root after a branch")
            << QStringList{"1:", "101:1", "2:", "1:", "3:"} << "1@0< 101@1<1 2@0<" << "1";
        // The walk meets the third record, 2 under 1, before the root 2 that stands earlier in the
        // list. That root then counts as the repeat, and 3 is never placed.
        QTest::newRow("repeat met under an earlier root")
            << QStringList{"1:", "2:", "2:1", "201:2", "3:"} << "1@0< 2@1<1 201@2<2" << "2";
        // Both 5 records hang on the absent 9. Repeats are found by walking, not by scanning the
        // list, so nothing is reported.
        QTest::newRow("repeat that cannot be reached is never met")
            << QStringList{"1:", "5:9", "5:9", "101:1"} << "1@0< 101@1<1" << "";
        QTest::newRow("no repeat") << QStringList{"1:", "101:1", "2:"} << "1@0< 101@1<1 2@0<" << "";
    }
    void accountWalkStopsAtRepeat()
    {
        QFETCH(QStringList, records);
        QFETCH(QString, expected);
        QFETCH(QString, repeated);
        QList<HierarchyRecord> in;
        for (const QString& r : records)
            in << HierarchyRecord{r.section(QLatin1Char(':'), 0, 0), QStringLiteral("n"), r.section(QLatin1Char(':'), 1)};
        const HierarchyBuild b = buildHierarchyUntilRepeat(in);
        QCOMPARE(shape(b.nodes), expected);
        QCOMPARE(b.repeated, repeated);
    }

    // Each record is the child of the one before it. A builder that called itself for each level
    // could run out of stack here; depth counts from 0, so the last of 50000 nodes is at 49999.
    void deepChainNeedsNoRecursion()
    {
        QList<HierarchyRecord> in{{QStringLiteral("0"), QString(), QString()}};
        for (int i = 1; i < 50000; ++i) in << HierarchyRecord{QString::number(i), QString(), QString::number(i - 1)};
        const QList<HierarchyNode> nodes = buildHierarchy(in);
        QCOMPARE(nodes.size(), 50000);
        QCOMPARE(nodes.last().depth, 49999);
    }

    // Shorter codes come first, so 2 precedes 10, which plain text order would reverse. A NULL and
    // an empty parent both make a root. 77 names the missing 88, and 5 and 6 name each other, so
    // these three get no node.
    void accountsLoadByCodeLength()
    {
        Db& db = Db::shared();
        db.execute(QStringLiteral("DELETE FROM 财务科目"));
        db.execute(QStringLiteral("INSERT INTO 财务科目 (科目代号, 科目名称, 上级科目代号) VALUES "
                                  "('101', '银行存款', '10'), ('10', '货币资金', NULL), ('2', '负债', ''), "
                                  "('77', '孤儿', '88'), ('5', '甲', '6'), ('6', '乙', '5')"));
        const QList<HierarchyNode> tree = buildHierarchy(accounts::load(db));
        QCOMPARE(shape(tree), QStringLiteral("2@0< 10@0< 101@1<10"));
        QCOMPARE(accounts::displayText(tree, QStringLiteral("101")), QStringLiteral("101 银行存款"));
        QCOMPARE(accounts::displayText(tree, QStringLiteral("77")), QString()); // not reachable
        QCOMPARE(accounts::displayText(tree, QString()), QString());
    }

    // The latest parent row of 0101 (2021-06-01, under 01) is inserted between two older ones, so
    // taking the first or the last row would wrongly give 02. 0301 drops out with its ended parent
    // 03, and the two identical rows of 0201 must yield one node.
    void departmentsTakeLatestParent()
    {
        Db& db = Db::shared();
        db.execute(QStringLiteral("DELETE FROM 职能部门new"));
        db.execute(QStringLiteral("DELETE FROM 上级部门new"));
        db.execute(QStringLiteral("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 终止日期) VALUES "
                                  "('01', '总部', NULL), ('02', '分部', NULL), ('0101', '财务部', NULL), "
                                  "('03', '撤销部', '2020-01-01'), ('0301', '撤销部下属', NULL), ('0201', '重复', NULL)"));
        db.execute(QStringLiteral("INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期) VALUES "
                                  "('0101', '02', '2019-01-01'), ('0101', '01', '2021-06-01'), ('0101', '02', '2020-01-01'), "
                                  "('0301', '03', '2020-01-01'), ('0201', '02', '2022-01-01'), ('0201', '02', '2022-01-01')"));
        const QList<HierarchyNode> tree = buildHierarchy(reference::departments::load(db));
        QCOMPARE(shape(tree), QStringLiteral("01@0< 0101@1<01 02@0< 0201@1<02"));
        QCOMPARE(reference::departments::name(db, QStringLiteral("03")), QStringLiteral("撤销部")); // ended, still named
        QCOMPARE(reference::departments::name(db, QStringLiteral("99")), QString());
    }

    // Positions order siblings: 02 (1) precedes 01 (3), and below 02, 0202 (1) precedes 0201 (2).
    void departmentsByDisplayPosition()
    {
        Db& db = Db::shared();
        db.execute(QStringLiteral("DELETE FROM 职能部门new"));
        db.execute(QStringLiteral("DELETE FROM 上级部门new"));
        db.execute(QStringLiteral("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 显示协调位置) VALUES "
                                  "('01', '总部', 3), ('02', '分部', 1), ('03', '未排', NULL), ('0201', '乙', 2), "
                                  "('0202', '甲', 1)"));
        db.execute(QStringLiteral("INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期) VALUES "
                                  "('0201', '02', '2020-01-01'), ('0202', '02', '2020-01-01')"));
        // Children follow their parent in the list's order; no position comes last.
        QCOMPARE(shape(buildHierarchy(reference::departments::load(db, reference::departments::Order::ByDisplayPosition))),
                 QStringLiteral("02@0< 0202@1<02 0201@1<02 01@0< 03@0<"));
        // Without the order argument the same rows come by code, so 0201 is back before 0202.
        QCOMPARE(shape(buildHierarchy(reference::departments::load(db))), QStringLiteral("01@0< 02@0< 0201@1<02 0202@1<02 03@0<"));
    }
};

QTEST_MAIN(TestHierarchy)
#include "tst_hierarchy.moc"
