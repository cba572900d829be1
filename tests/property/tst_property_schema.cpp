/*
 * Checks that the demo data is present and that the database itself enforces two rules: a unit has
 * at most one open state row, and a staff member has a building in his range at most once. Each
 * rule is tried with a direct insert that has to fail as a unique violation.
 */
#include <QtTest>

#include "common/db.h"
#include "support/testdb.h"

class TestPropertySchema : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_db = std::make_unique<TestDb>(true); }
    void cleanupTestCase() { m_db.reset(); }

    void demoHasBuildingsUnitsAndRanges()
    {
        Db& db = Db::shared();
        QVERIFY(db.scalar(QStringLiteral("SELECT COUNT(*) FROM 楼表")).toInt() > 0);
        QVERIFY(db.scalar(QStringLiteral("SELECT COUNT(*) FROM 室表")).toInt() > 0);
        // Since a pair can occur only once, equal counts mean that admin's range covers all
        // buildings.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM 楼域范围设置 WHERE 工号 = 'admin'")).toInt(),
                 db.scalar(QStringLiteral("SELECT COUNT(*) FROM 楼表")).toInt());
    }

    void secondOpenStateRowIsRefused()
    {
        Db& db = Db::shared();
        // This unit must already have an open state row; the insert below adds a second one
        // without an end date.
        const qint64 sid = db.scalar(QStringLiteral("SELECT MIN(S_ID) FROM 室表")).toLongLong();
        bool refused = false;
        try {
            db.execute(QStringLiteral("INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES (?, ?, '自用')"),
                       {sid, dateParam(QDate(2024, 1, 1))});
        } catch (const DbError& e) {
            // Another kind of database error leaves refused false, so a mistake in the statement
            // cannot pass for the rule.
            refused = e.isUniqueViolation();
        }
        QVERIFY(refused);
    }

    void rangePairIsUnique()
    {
        Db& db = Db::shared();
        bool refused = false;
        try {
            // Copies admin's rows onto themselves. This needs at least one such row, because an
            // empty selection would insert nothing and raise no error.
            db.execute(QStringLiteral("INSERT INTO 楼域范围设置 (工号, L_ID) SELECT 工号, L_ID FROM 楼域范围设置 WHERE 工号 = 'admin'"));
        } catch (const DbError& e) {
            refused = e.isUniqueViolation();
        }
        QVERIFY(refused);
    }

private:
    std::unique_ptr<TestDb> m_db;
};

QTEST_MAIN(TestPropertySchema)
#include "tst_property_schema.moc"
