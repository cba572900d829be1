// Two users saving one new number at the same moment: adding a building or a unit,
// merging or splitting into one new unit number. Exactly one of them stores it;
// the other is told why with the screen's own message, and nothing else fails.
#include <QtTest/QtTest>

#include "common/db.h"
#include "support/savers.h"
#include "support/testdb.h"

// Each test builds one argument list per user, lets expectOneWinnerPerRound() run both and then
// counts the stored rows itself. The first check covers what the users were told, the second what
// the tables hold. Every round uses a number of its own, so one round cannot disturb the next.
class TestConcurrentSaves : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    // Whether two saves really meet depends on timing, so each case is tried several times. The
    // argument lists and the expected counts are all derived from this number and must stay tied
    // to it.
    static constexpr int kRounds = 10;

    // Creates the building by plain SQL, so that the preparation does not run through the save
    // code being tested. The number also serves as 地址1.
    qint64 newBuilding(const QString& number)
    {
        return Db::shared().insert(QStringLiteral("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 开始日期) VALUES ('34', ?, ?, '2023-01-01')"),
                                   {number, number}, QStringLiteral("L_ID"));
    }
    // Creates a current unit and then, with the S_ID just returned, its open state row 可出租. The
    // returned id is what the merge and split commands are given.
    qint64 newUnit(qint64 building, const QString& number)
    {
        Db& db = Db::shared();
        const qint64 id =
            db.insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期) VALUES (?, ?, 1, 40, '2023-01-01')"),
                      {building, number}, QStringLiteral("S_ID"));
        db.execute(QStringLiteral("INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES (?, '2023-01-01', '可出租')"), {id});
        return id;
    }
    // Runs the two users' commands; per round exactly one "ok" and one refusal with
    // the message `refusal(round)`, no other error.
    void expectOneWinnerPerRound(const QStringList& first, const QStringList& second, const std::function<QString(int)>& refusal)
    {
        SaverRun run({first, second});
        // If the run itself fails, its diagnostics become the failure text, since the result lines
        // would mean little.
        QVERIFY2(run.go(), qPrintable(run.diagnostics()));
        const QString all = run.allLines().join(QLatin1Char('\n'));
        // Printed before the checks, so the figures appear even when a check fails: 13 lines
        // starting with "ok" in 10 rounds are reported as 3 numbers stored twice.
        qInfo("%s: %d of %d rounds stored the number twice, %d raw errors", qPrintable(first.value(0)),
              int(run.linesStarting(QStringLiteral("ok")).size() - kRounds), kRounds,
              int(run.linesStarting(QStringLiteral("error")).size()));
        QVERIFY2(run.linesStarting(QStringLiteral("error")).isEmpty(), qPrintable(all));
        // The total alone is not enough: one round with two winners and another with none would
        // also give 10. Comparing the refusals by round below catches that case.
        QVERIFY2(run.linesStarting(QStringLiteral("ok")).size() == kRounds, qPrintable(all));
        QStringList expected;
        for (int k = 1; k <= kRounds; ++k) expected << QStringLiteral("refused ") + refusal(k);
        QStringList refused = run.linesStarting(QStringLiteral("refused"));
        // Which user loses and in which order the lines arrive changes from run to run, so both
        // lists are sorted before comparing. Text order puts B10 before B2, which does no harm as
        // it applies to both.
        refused.sort();
        expected.sort();
        QCOMPARE(refused, expected);
    }
    // Counts only units without an end date, so a former unit of the same number would not be
    // taken for a second winner.
    int currentUnits(qint64 building, const QString& number)
    {
        return Db::shared()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM 室表 WHERE L_ID = ? AND 室 = ? AND 结束日期 IS NULL"), {building, number})
            .toInt();
    }

private slots:
    void initTestCase() { m_db = std::make_unique<TestDb>(true); }
    void cleanupTestCase() { m_db.reset(); }

    void twoUsersAddOneBuildingNumber()
    {
        QStringList numbers;
        for (int k = 1; k <= kRounds; ++k) numbers << QStringLiteral("B%1").arg(k);
        // Both users get the very same list: the kind of save, the office and the ten numbers.
        const QStringList command = QStringList{QStringLiteral("buildings"), QStringLiteral("33")} + numbers;
        expectOneWinnerPerRound(command, command,
                                [](int k) { return QStringLiteral("楼号及楼层【B%1】已经被使用，请重新输入地址1！").arg(k); });
        for (const QString& n : numbers)
            QCOMPARE(Db::shared().scalar(QStringLiteral("SELECT COUNT(*) FROM 楼表 WHERE 管理处 = '33' AND 楼编号 = ?"), {n}).toInt(), 1);
    }

    void twoUsersAddOneUnitNumber()
    {
        const qint64 building = newBuilding(QStringLiteral("UA"));
        QStringList numbers;
        for (int k = 1; k <= kRounds; ++k) numbers << QStringLiteral("U%1").arg(k);
        // The building is passed by its id, while the refusal names it by its number UA.
        const QStringList command = QStringList{QStringLiteral("units"), QString::number(building)} + numbers;
        expectOneWinnerPerRound(command, command, [](int k) {
            return QStringLiteral("新增编号为【U%1】的商铺 在商场楼号【UA】中已存在！ 请重新输入商铺编号！").arg(k);
        });
        for (const QString& n : numbers) QCOMPARE(currentUnits(building, n), 1);
    }

    void twoUsersMergeIntoOneNumber()
    {
        const qint64 building = newBuilding(QStringLiteral("MA"));
        // After the kind of save and the prefix M comes one pair of unit ids per round. Each user
        // merges two units of his own, so the new number is the only thing they compete for: in
        // round 3, a3x with a3y and b3x with b3y both become M-3.
        QStringList mine{QStringLiteral("merges"), QStringLiteral("M")}, theirs = mine;
        for (int k = 1; k <= kRounds; ++k) {
            mine << QStringLiteral("%1,%2")
                        .arg(newUnit(building, QStringLiteral("a%1x").arg(k)))
                        .arg(newUnit(building, QStringLiteral("a%1y").arg(k)));
            theirs << QStringLiteral("%1,%2")
                          .arg(newUnit(building, QStringLiteral("b%1x").arg(k)))
                          .arg(newUnit(building, QStringLiteral("b%1y").arg(k)));
        }
        expectOneWinnerPerRound(mine, theirs, [](int k) { return QStringLiteral("新商铺编号【M-%1】已经存在，请重新输入！").arg(k); });
        for (int k = 1; k <= kRounds; ++k) QCOMPARE(currentUnits(building, QStringLiteral("M-%1").arg(k)), 1);
    }

    void twoUsersSplitIntoOneNumber()
    {
        const qint64 building = newBuilding(QStringLiteral("SA"));
        // As with the merges, each user splits his own unit. In round 3, c3 and d3 are both to
        // become S3-1 and S3-2.
        QStringList mine{QStringLiteral("splits")}, theirs = mine;
        for (int k = 1; k <= kRounds; ++k) {
            mine << QString::number(newUnit(building, QStringLiteral("c%1").arg(k)));
            theirs << QString::number(newUnit(building, QStringLiteral("d%1").arg(k)));
        }
        expectOneWinnerPerRound(mine, theirs, [](int k) {
            return QStringLiteral("新设置的商铺编号【'S%1-1','S%1-2'】  中有被使用的商铺编号，请重新设置商铺编号！").arg(k);
        });
        // Both new numbers must exist exactly once, which also shows that the losing split left no
        // half behind.
        for (int k = 1; k <= kRounds; ++k) {
            QCOMPARE(currentUnits(building, QStringLiteral("S%1-1").arg(k)), 1);
            QCOMPARE(currentUnits(building, QStringLiteral("S%1-2").arg(k)), 1);
        }
    }
};

// No widgets are used in this process, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestConcurrentSaves)
#include "tst_concurrent_saves.moc"
