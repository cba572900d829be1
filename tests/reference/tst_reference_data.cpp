/*
 * Fills a test database with a few fee items, offices and department links and checks which of
 * them the reference functions offer for choosing. The rows are inserted once before the first
 * test and the later tests read them, so changing one row can shift the expected lists of several
 * tests. An office is tied to a department in two ways, by its own department and by the link
 * table, and offices 32 and 34 give opposite answers for the two, so a function that follows the
 * wrong tie fails.
 */
#include <QtTest/QtTest>

#include "common/db.h"
#include "common/session.h"
#include "common/settings.h"
#include "reference/reference_data.h"
#include "support/testdb.h"

// The choice lists other screens take from the reference data.
class TestReferenceData : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    // Keeps the order of the list, so a comparison covers the sorting as well as which offices
    // come.
    static QStringList codes(const QList<reference::OfficeChoice>& list)
    {
        QStringList out;
        for (const auto& o : list) out << o.code;
        return out;
    }

private slots:
    void initTestCase()
    {
        // The expected lists name just the rows inserted below, so this base must bring no current
        // fee items or offices of its own.
        m_db = std::make_unique<TestDb>(false);
        Db& db = Db::shared();
        // As plain text 10 would sort before 2, which makes it the test of length-first ordering.
        // Item 1 is ended, 2 has no rate and 3 has no category.
        db.execute(QStringLiteral("INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别, 对应科目, 税率, 终止日期) VALUES "
                                  "('10', '电费', '电费', '代收费', '1', 13, NULL), ('2', '租金', '租金', '日常收费', '1', NULL, NULL), "
                                  "('1', '旧项', '旧项', '其它', '1', 0, '2020-01-01'), ('A', '押金', '押金', '押金', '1', 0, NULL), "
                                  "('3', '无类', '无类', NULL, '1', 0, NULL)"));
        // 32 belongs to 0201 but is linked to 0101 below, and 34 is the other way round. The 商用物业
        // value is 1 or 3 for the commercial offices and 0 for 35.
        db.execute(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 终止日期, 对应部门代号) VALUES "
                                  "('32', '一期', 1, NULL, '0201'), ('33', '二期', 3, NULL, '0101'), ('34', '商业街', 1, NULL, '0101'), "
                                  "('35', '住宅', 0, NULL, '0101'), ('31', '旧馆', 1, '2020-01-01', '0101')"));
        db.execute(QStringLiteral("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号, 终止日期) VALUES "
                                  "('0101', '32', NULL), ('0101', '33', '2021-01-01'), ('0101', '35', NULL), ('0101', '31', NULL), "
                                  "('0201', '34', NULL)"));
    }
    void cleanupTestCase() { m_db.reset(); }

    void currentFeeItemsByCodeLength()
    {
        QStringList got;
        for (const auto& f : reference::currentFeeItems(Db::shared())) got << f.code;
        // One-character codes come first, sorted among themselves, then 10. Item 1 is missing
        // because its end date has passed; item 3 stays although it has no category.
        QCOMPARE(got, (QStringList{"2", "3", "A", "10"}));
        const auto deposits = reference::currentFeeItems(Db::shared(), QStringLiteral("押金"));
        QCOMPARE(deposits.size(), 1);
        QCOMPARE(deposits.first().text(), QStringLiteral("A 押金"));
        QCOMPARE(reference::currentFeeItems(Db::shared()).last().rate, Decimal(13));
        // Ended items still count here: 其它 is listed though item 1 alone carries it. The NULL
        // category of item 3 adds no entry.
        QCOMPARE(reference::feeItemCategories(Db::shared()),
                 (QStringList{QStringLiteral("代收费"), QStringLiteral("其它"), QStringLiteral("押金"), QStringLiteral("日常收费")}));
    }

    void userOffices_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<bool>("specialReview");
        QTest::addColumn<QStringList>("expected");
        // 33 (link ended), 35 (not commercial) and 31 (retired) never come.
        QTest::newRow("department 0101") << "0001"
                                         << "0101" << false << QStringList{"32"};
        QTest::newRow("department 0201") << "0002"
                                         << "0201" << false << QStringList{"34"};
        QTest::newRow("no link") << "0003"
                                 << "0999" << false << QStringList{};
        QTest::newRow("review right, links aside") << "0001"
                                                     << "0101" << true << QStringList{"32", "33", "34"};
        // The text *super is a mark of this table, not a staff number; the test function turns it
        // into a call of becomeSuperUser().
        QTest::newRow("super user") << QStringLiteral("*super") << "" << false << QStringList{"32", "33", "34"};
        // A staff number that reads like the super user's is only a staff number.
        QTest::newRow("staff numbered like the super user") << Session::superUserNo() << "" << false << QStringList{};
    }
    void userOffices()
    {
        QFETCH(QString, user);
        QFETCH(QString, dept);
        QFETCH(bool, specialReview);
        QFETCH(QStringList, expected);
        Session s;
        // Being super user is a state of the session. Putting the super user's number into
        // CurrentUserNo grants nothing, as the last data row shows with its empty list.
        if (user == QLatin1String("*super"))
            s.becomeSuperUser();
        else
            s.CurrentUserNo = user;
        s.CurrentDeptNo = dept;
        QCOMPARE(codes(reference::userOffices(Db::shared(), s, specialReview)), expected);
    }

    // The deposit screen's offices: those whose own department is the user's, whatever
    // the department-office links say.
    void departmentOffices_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<bool>("specialReview");
        QTest::addColumn<QStringList>("expected");
        // 33 comes although its link has ended, and 34 although it is linked to 0201. 35 and 31
        // share the department but stay out, one not commercial and the other retired.
        QTest::newRow("department 0101") << "0101" << false << QStringList{"33", "34"};
        QTest::newRow("department 0201") << "0201" << false << QStringList{"32"};
        QTest::newRow("review right") << "0999" << true << QStringList{"32", "33", "34"};
    }
    void departmentOffices()
    {
        QFETCH(QString, dept);
        QFETCH(bool, specialReview);
        QFETCH(QStringList, expected);
        Session s;
        s.CurrentUserNo = QStringLiteral("0001");
        s.CurrentDeptNo = dept;
        QCOMPARE(codes(reference::departmentOffices(Db::shared(), s, specialReview)), expected);
    }

    // The invoicing items' offices: those whose own department is that of a post the
    // user holds now, whatever the department-office links or the chosen post say.
    void postOffices_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("specialReview");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("posts in 0101 and 0201") << "0001" << false << QStringList{"32", "33", "34"};
        // The post T1 in 0101 carries a leaving date in 2020, so 33 and 34 drop out and T2 alone
        // gives 32.
        QTest::newRow("a post in 0201, one left in 0101") << "0002" << false << QStringList{"32"};
        QTest::newRow("no post") << "0003" << false << QStringList{};
        QTest::newRow("review right") << "0003" << true << QStringList{"32", "33", "34"};
    }
    void postOffices()
    {
        QFETCH(QString, user);
        QFETCH(bool, specialReview);
        QFETCH(QStringList, expected);
        Db& db = Db::shared();
        // There is no commit on purpose of reuse: the same posts T1 and T2 are inserted again for
        // the next data row.
        Transaction tx(db);
        db.execute(QStringLiteral("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号) VALUES ('T1', '甲', '0101'), ('T2', '乙', '0201')"));
        db.execute(QStringLiteral("INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位, 离岗日期) VALUES "
                                  "('0001', 'T1', 1, NULL), ('0001', 'T2', 0, NULL), ('0002', 'T2', 1, NULL), ('0002', 'T1', 0, ?)"),
                   {dateParam(QDate(2020, 1, 1))});
        Session s;
        s.CurrentUserNo = user;
        // No office belongs to 0999, so an answer taken from the session's department instead of
        // the posts would be empty.
        s.CurrentDeptNo = QStringLiteral("0999");
        QCOMPARE(codes(reference::postOffices(db, s, specialReview)), expected);
    }

    void officeLookups()
    {
        QCOMPARE(codes(reference::currentOffices(Db::shared())), (QStringList{"32", "33", "34", "35"}));
        // The second argument keeps the offices whose 商用物业 equals it, here 33. Without it even 35
        // is listed, whose value is 0.
        QCOMPARE(codes(reference::currentOffices(Db::shared(), 3)), (QStringList{"33"}));
        // A retired office still has its name, though the lists drop it; an unknown code gives an
        // empty string.
        QCOMPARE(reference::officeName(Db::shared(), QStringLiteral("31")), QStringLiteral("旧馆"));
        QCOMPARE(reference::officeName(Db::shared(), QStringLiteral("99")), QString());
    }
};

// The class with Q_OBJECT stands in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(TestReferenceData)
#include "tst_reference_data.moc"
