// The receivable row's table and formats, and the month-closing guard.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest/QtTest>

#include "common/db.h"
#include "common/session.h"
#include "receivables/monthclosing.h"
#include "receivables/receivable.h"
#include "receivables/receivablewriter.h"
#include "support/testdb.h"

using namespace receivables;

// Checks the receivables table and the code around it against one demo database opened in
// initTestCase: the columns and indexes of WYZJ, the text formats of a row, the rules by which a
// closed month blocks work, and the functions that delete and write rows. The closings inserted at
// the start serve the later tests, which read a MonthClosing for a department or an office and
// then ask it about months and dates. Tests that add rows do so under months far in the future or
// in a transaction that is rolled back, which keeps them apart from the demo data.
class TestReceivables : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    Db& db() { return Db::shared(); }

private slots:
    void initTestCase()
    {
        // The demo data supplies the contracts that demoContractsHaveTheirRent counts. The
        // closings below are added once and no test changes them.
        m_db = std::make_unique<TestDb>(/*withDemo=*/true);
        // Department 0101 has closed March 2024 on 5 April; another department is further on.
        db().execute(QStringLiteral("INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES "
                                    "('0101', '202402', '2024-03-04'), ('0101', '202403', '2024-04-05'), "
                                    "('0202', '202412', '2025-01-05')"));
        // Office 90 closed May 2024 by one department and April by another; office 91 nothing.
        db().execute(QStringLiteral("INSERT INTO 封帐 (职能部门代号, 管理处, 封帐年月, 封帐日期) VALUES "
                                    "('0505', '90', '202404', '2024-05-03'), ('0606', '90', '202405', '2024-06-04')"));
    }
    void cleanupTestCase() { m_db.reset(); }

    void everyColumnExists()
    {
        // Owner billing opens its insert over the full column list by name.
        const char* columns[] = {"ZJ_ID",    "ZJ_HM",        "ZJ_LX",      "ZJ_CNY",     "ZJ_NY",      "ZJ_JE",        "ZJ_DX",
                                 "日期范围", "日期",         "费用说明",   "备注",       "ZJ_BZ",      "收费项目ID",   "合同编号",
                                 "客户编号", "ZH_ID",        "ZL_ID",      "业主编号",   "DJ_ID",      "CW_ID",        "收费部门",
                                 "GYD",      "FWXZ_DH",      "收费时段ID", "收费通知ID", "HBDJHM",     "设置ID",       "表具编号",
                                 "表具种类", "上次抄见数",   "本次抄见数", "抄表日期",   "实耗数",     "倍率",         "单价",
                                 "分摊金额", "固定补贴金额", "附加费率",   "附加费",     "帐期",       "收滞纳金费率", "欠收",
                                 "收滞纳金", "通知单次数",   "ZJ_SKRQ",    "收款方式",   "收款人",     "发票号码",     "票据入库单编号",
                                 "开票日期", "收入",         "交易订单号", "凭证号码",   "ZJ_TKRQ",    "退款凭证编号", "退款说明",
                                 "ZJ_Jzrq",  "ZJ_TZRQ",      "ZJ_Bdrq",    "CZY_ID",     "收款人ID",   "updatedate",   "interacted",
                                 "ZJ_CEDJ",  "zj_CS",        "SC",         "收款方式ID", "代扣单编号", "票据类型",     "凭证编号"};
        // Missing names are gathered rather than checked one at a time, so a failure lists them
        // all.
        QStringList missing;
        for (const char* c : columns)
            if (!db().columnExists(QStringLiteral("WYZJ"), QString::fromUtf8(c))) missing << QString::fromUtf8(c);
        QCOMPARE(missing, QStringList());
        QVERIFY(db().columnExists(QStringLiteral("封帐"), QStringLiteral("管理处")));
    }

    void demoContractsHaveTheirRent()
    {
        // Two years of monthly rent at 8000.00, both Januaries waived: 22 rows a contract (other
        // areas' demo contracts have rent of their own).
        QSqlQuery q = db().exec(QStringLiteral("SELECT 合同编号, COUNT(*), SUM(ZJ_JE), MIN(ZJ_CNY) FROM WYZJ WHERE 合同编号 IS NOT NULL "
                                               "AND ZJ_LX = '01' AND 合同编号 IN ('HT32-0001', 'HT32-0002', 'HT33-0001') "
                                               "GROUP BY 合同编号 ORDER BY 合同编号"));
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(q.value(0).toString())
                        .arg(q.value(1).toInt())
                        .arg(Decimal::fromVariant(q.value(2)).toString(2), q.value(3).toString());
        // Two years are 24 months; without the two Januaries 22 remain, and 22 × 8000.00 =
        // 176000.00. With January waived, the first charge month is 202302.
        QCOMPARE(rows, (QStringList{"HT32-0001 22 176000.00 202302", "HT32-0002 22 176000.00 202302", "HT33-0001 22 176000.00 202302"}));
        // And the last one a quarterly management fee: eight rows.
        QCOMPARE(db().scalar(QStringLiteral(
                                 "SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '02' AND 合同编号 IN ('HT32-0001', 'HT32-0002', 'HT33-0001')"))
                     .toInt(),
                 8);
    }

    void rowsAreFoundByIndex_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("fee period") << "收费时段ID = 1";
        QTest::newRow("contract and month") << "合同编号 = 'HT' AND ZJ_CNY = '202401'";
        QTest::newRow("household and month") << "ZH_ID = 1 AND ZJ_CNY = '202401'";
        QTest::newRow("customer") << "客户编号 = 'KH'";
        QTest::newRow("owner") << "业主编号 = 'C-1'";
        QTest::newRow("parking registration") << "DJ_ID = 1";
        QTest::newRow("notice") << "收费通知ID = 1";
        QTest::newRow("owner bill") << "HBDJHM = 1";
        QTest::newRow("receipt") << "票据入库单编号 = 'RK' AND 发票号码 = '1'";
    }

    void rowsAreFoundByIndex()
    {
        QFETCH(QString, where);
        const QString sql = QStringLiteral("SELECT ZJ_ID FROM WYZJ WHERE ") + where;
        QStringList plan;
        if (TestDb::isPostgres()) {
            // On a small table the planner prefers a sequential scan even where an index fits.
            // Switching that off makes it take an index if one can serve the condition.
            db().execute(QStringLiteral("SET enable_seqscan = off"));
            QSqlQuery q = db().exec(QStringLiteral("EXPLAIN ") + sql);
            while (q.next()) plan << q.value(0).toString();
            // The setting belongs to the session, and the shared connection goes on to serve later
            // tests, the one on planner guesses among them.
            db().execute(QStringLiteral("SET enable_seqscan = on"));
        } else {
            // SQLite puts the readable text of a plan step in the fourth column, hence value(3);
            // PostgreSQL returns a single text column.
            QSqlQuery q = db().exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
            while (q.next()) plan << q.value(3).toString();
        }
        // Just the start of the index name is looked for, so any index with that prefix passes.
        // Case is ignored because PostgreSQL folds unquoted names to lower case.
        QVERIFY2(plan.join(QLatin1Char(' ')).contains(QStringLiteral("ix_WYZJ"), Qt::CaseInsensitive), qPrintable(plan.join('\n')));
    }

    void rowFormats()
    {
        QCOMPARE(dateRangeText(QDate(2021, 3, 1), QDate(2021, 3, 31)), QStringLiteral("从2021-03-01至2021-03-31止"));
        // Parsing must read back the form dateRangeText writes. Text without 从 and 止 is refused,
        // and so is 30 February, which has the right form but does not exist: the result is then
        // empty, not a pair with an invalid date.
        const auto range = parseDateRange(QStringLiteral("从2021-02-01至2021-02-28止"));
        QVERIFY(range);
        QCOMPARE(range->first, QDate(2021, 2, 1));
        QCOMPARE(range->second, QDate(2021, 2, 28));
        QVERIFY(!parseDateRange(QStringLiteral("2021-02-01至2021-02-28")));
        QVERIFY(!parseDateRange(QStringLiteral("从2021-02-30至2021-03-01止")));
        // Padded with zeros to eight digits; a longer number keeps all its digits, so 1234567890
        // is not cut.
        QCOMPARE(receivableNumber(123), QStringLiteral("00000123"));
        QCOMPARE(receivableNumber(1234567890), QStringLiteral("1234567890"));
    }

    void closedMonthBlocks_data()
    {
        // operation names the question put to MonthClosing; inputs that question does not take are
        // ignored. An empty month and QDate() stand for a row without that value. The rows are
        // judged against closed month 202403 and closing date 2024-04-05.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QDate>("collected");
        QTest::addColumn<QDate>("addedOn");
        QTest::addColumn<bool>("blocked");
        // Period rows: the month of the latest closing date (April 2024) or earlier.
        QTest::newRow("period row of April") << "period"
                                             << "202404" << QDate() << QDate() << true;
        // The closing date lies in 202404, so April is blocked although the closed month is
        // 202403; 202405 is the first free month.
        QTest::newRow("period row of May") << "period"
                                           << "202405" << QDate() << QDate() << false;
        QTest::newRow("period row without month") << "period"
                                                  << "" << QDate() << QDate() << false;
        // Saves: only a strictly later closed month blocks.
        QTest::newRow("save of the closed month itself") << "save"
                                                         << "202403" << QDate() << QDate() << false;
        QTest::newRow("save of February") << "save"
                                          << "202402" << QDate() << QDate() << true;
        // The closing date itself counts as closed: 5 April blocks, 6 April is free.
        QTest::newRow("collection on the closing date") << "collect"
                                                        << "" << QDate(2024, 4, 5) << QDate() << true;
        QTest::newRow("collection the day after") << "collect"
                                                  << "" << QDate(2024, 4, 6) << QDate() << false;
        // Added on 1 April, before the closing of 5 April, with no collection date to set against
        // it, so it blocks. The next row has the same day of adding, but a collection on 6 April
        // frees it.
        QTest::newRow("added afterwards, before the closing, no collection") << "added"
                                                                             << "" << QDate() << QDate(2024, 4, 1) << true;
        QTest::newRow("added afterwards, collected after the closing") << "added"
                                                                       << "" << QDate(2024, 4, 6) << QDate(2024, 4, 1) << false;
        QTest::newRow("added after the closing") << "added"
                                                 << "" << QDate() << QDate(2024, 4, 6) << false;
        // Deletes: the row's own closed month blocks too.
        QTest::newRow("delete in the closed month") << "delete"
                                                    << "202403" << QDate() << QDate() << true;
        // Unlike a period row, a delete is held against the closed month and not the month of the
        // closing date, so 202404 is free here. The next row has the same month and is blocked by
        // its collection on 2 April.
        QTest::newRow("delete of April") << "delete"
                                         << "202404" << QDate() << QDate() << false;
        QTest::newRow("delete of April collected before the closing") << "delete"
                                                                      << "202404" << QDate(2024, 4, 2) << QDate() << true;
    }

    void closedMonthBlocks()
    {
        QFETCH(QString, operation);
        QFETCH(QString, month);
        QFETCH(QDate, collected);
        QFETCH(QDate, addedOn);
        QFETCH(bool, blocked);
        // Must be set before the read below, which takes its department from the session.
        Session::current().CurrentDeptNo = QStringLiteral("0101");
        const MonthClosing c = MonthClosing::readForSignedInDepartment(db());
        // Of the two closings of 0101 the later one counts, and the 202412 closing of department
        // 0202 is left out.
        QCOMPARE(c.lastClosedMonth(), QStringLiteral("202403"));
        QCOMPARE(c.lastClosingDate(), QDate(2024, 4, 5));
        bool got = false;
        if (operation == QLatin1String("period")) got = c.blocksPeriodRow(month);
        if (operation == QLatin1String("save")) got = c.blocksSave(month);
        if (operation == QLatin1String("collect")) got = c.blocksCollection(collected);
        if (operation == QLatin1String("added")) got = c.blocksAddedAfterwards(addedOn, collected);
        if (operation == QLatin1String("delete")) got = c.blocksDelete(month, collected);
        QCOMPARE(got, blocked);
    }

    void officeClosingBlocksItsMonthAndEarlier_data()
    {
        QTest::addColumn<QString>("office");
        QTest::addColumn<QString>("month");
        QTest::addColumn<bool>("blocked");
        // Office 90 has closings of two departments; the later month, 202405, decides, whichever
        // department made it.
        QTest::newRow("the latest closed month") << "90" << "202405" << true;
        QTest::newRow("an earlier month, closed by a later closing") << "90" << "202403" << true;
        QTest::newRow("the month after") << "90" << "202406" << false;
        // Department 0101 has closed up to 202403 without naming an office, so 202401 stays free
        // for office 91.
        QTest::newRow("another office, whatever the department's closing") << "91" << "202401" << false;
    }

    void officeClosingBlocksItsMonthAndEarlier()
    {
        QFETCH(QString, office);
        QFETCH(QString, month);
        QFETCH(bool, blocked);
        QCOMPARE(MonthClosing::readForOffice(db(), office).blocksMonth(month), blocked);
    }

    // The writer's delete of a maker's own rows: one collected row keeps them all; rows
    // no longer stored are passed over.
    void deleteUncollectedKeepsEveryRowWhenOneIsCollected()
    {
        // Inserts a row in the marker month 209901 and returns its ZJ_ID. The uncollected case
        // binds a null that still carries the type QDateTime, so the parameter keeps a date type.
        auto row = [&](bool collected) {
            return db().insert(QStringLiteral("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ) VALUES ('01', '209901', 1, ?)"),
                               {collected ? QVariant(QDateTime(QDate(2099, 1, 5), QTime(9, 0))) : QVariant(QMetaType(QMetaType::QDateTime))},
                               QStringLiteral("ZJ_ID"));
        };
        const qint64 a = row(false), b = row(false), paid = row(true);
        // The collected row is last in the list, after two that could be deleted, so the refusal
        // must cover the rows before it as well: all three remain.
        QVERIFY(!deleteUncollected(db(), {a, b, paid}));
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ WHERE ZJ_CNY = '209901'")).toInt(), 3);
        // The sum of the three ids plus 1000 is larger than the newest id, so no row has it. The
        // call still returns true, and the collected row alone is left.
        QVERIFY(deleteUncollected(db(), {a, b, a + b + paid + 1000}));
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ WHERE ZJ_CNY = '209901'")).toInt(), 1);
    }

    void aDepartmentWithoutClosingIsNeverBlocked()
    {
        // No closing is stored for 0303, which shows as an empty month and an invalid date.
        // January 2000 lies before the other departments' closings, so taking one of those by
        // mistake would block.
        const MonthClosing c = MonthClosing::read(db(), QStringLiteral("0303"));
        QVERIFY(c.lastClosedMonth().isEmpty());
        QVERIFY(!c.lastClosingDate().isValid());
        QVERIFY(!c.blocksPeriodRow(QStringLiteral("200001")));
        QVERIFY(!c.blocksSave(QStringLiteral("200001")));
        QVERIFY(!c.blocksCollection(QDate(2000, 1, 1)));
        QVERIFY(!c.blocksAddedAfterwards(QDate(2000, 1, 1), QDate()));
        QVERIFY(!c.blocksDelete(QStringLiteral("200001"), QDate(2000, 1, 1)));
    }

    // The reports group receivables by charge month and the months of their dates. Over
    // rows whose dates hold many days and times but few months, the server's guess of
    // the groups stays near their real number (a guess from the dates' values would be
    // a share of the rows, sorted on disk in a large mall); a grouping by some of the
    // months is guessed as well.
    void monthGroupingsAreGuessedFromTheirMonths_data()
    {
        // The test puts the charge month in front of each list, so the first case groups by six
        // columns and the last by two.
        QTest::addColumn<QStringList>("dates");
        QTest::newRow("every month") << QStringList{"ZJ_Bdrq", "ZJ_Jzrq", "ZJ_TZRQ", "ZJ_SKRQ", "ZJ_TKRQ"};
        QTest::newRow("collected and refunded") << QStringList{"ZJ_SKRQ", "ZJ_TKRQ"};
        QTest::newRow("collected") << QStringList{"ZJ_SKRQ"};
    }

    void monthGroupingsAreGuessedFromTheirMonths()
    {
        if (!TestDb::isPostgres()) QSKIP("SQLite plans without such statistics");
        QFETCH(QStringList, dates);
        const Dialect& d = db().dialect();
        Transaction tx(db()); // rolled back: the rows and their statistics go again
        // 24,000 rows of 24 charge months, each collected on one of 700 days at some
        // minute of it in its month or the next, a tenth refunded on a later day.
        db().execute(QStringLiteral(
            "INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_TKRQ) "
            "SELECT '02', to_char(DATE '2023-01-01' + (i % 24) * INTERVAL '1 month', 'YYYYMM'), 10, "
            "DATE '2023-01-01' + (i % 24) * INTERVAL '1 month' + (i % 45) * INTERVAL '1 day' + (i % 997) * INTERVAL '1 minute', "
            "CASE WHEN i % 10 = 0 THEN DATE '2023-01-01' + (i % 24) * INTERVAL '1 month' + INTERVAL '50 days' + (i % 13) * INTERVAL '1 hour' END "
            "FROM generate_series(1, 24000) i"));
        // The planner guesses from statistics, so they must be taken after the insert and before
        // EXPLAIN; otherwise they would describe the table without the 24,000 rows.
        db().refreshStatistics({QStringLiteral("WYZJ")});
        QStringList groupBy{QStringLiteral("ZJ_CNY")};
        // The months depend on each other: these rows are collected in their charge month or the
        // next, which makes 24 × 2 = 48 pairs. Treated as independent, 24 charge months and 25
        // collection months would be guessed as 600.
        for (const QString& date : dates) groupBy << d.monthKey(date);
        const QString grouped = QStringLiteral("SELECT %1, COUNT(*) FROM WYZJ GROUP BY %1").arg(groupBy.join(QStringLiteral(", ")));
        const qint64 groups = db().scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) g").arg(grouped)).toLongLong();
        // EXPLAIN in JSON form yields one value: an array with one object, whose Plan member is
        // the top node. Plan Rows there estimates the rows returned, which for this query is the
        // number of groups.
        const QJsonDocument plan = QJsonDocument::fromJson(db().scalar(QStringLiteral("EXPLAIN (FORMAT JSON) ") + grouped).toByteArray());
        const qint64 guessed = plan.array().at(0).toObject().value(QStringLiteral("Plan")).toObject().value(QStringLiteral("Plan Rows")).toInteger();
        // The guess may be off by a factor of three either way: for 60 groups, 20 to 180 pass.
        // Multiplying on both sides avoids the rounding of an integer division.
        QVERIFY2(guessed <= 3 * groups && 3 * guessed >= groups, qPrintable(QStringLiteral("%1 groups guessed, %2 there").arg(guessed).arg(groups)));
    }

    // The bulk write stores each value as a one-row insert stores it: NULL and empty
    // text apart, money to the ten-thousandth, dates, and texts an array must escape;
    // a write longer than one statement's chunk keeps every row.
    void bulkWriteStoresWhatOneRowInsertStores()
    {
        const QStringList columns{QStringLiteral("ZJ_LX"), QStringLiteral("ZJ_CNY"), QStringLiteral("ZJ_JE"), QStringLiteral("ZJ_SKRQ"),
                                  QString::fromUtf8("收费部门"), QString::fromUtf8("业主编号"), QStringLiteral("ZH_ID")};
        const auto money = [](const char* t) { return QVariant::fromValue(Decimal::fromText(QString::fromLatin1(t))); };
        // The first two rows swap NULL and empty text between 收费部门 and 业主编号. The dates cover a
        // real time, a typed null and an invalid QDateTime. The third row has a quote, a
        // backslash, braces and a comma, and the word NULL as plain text, all of which mean
        // something else in an unescaped array literal.
        const QList<QVariantList> rows{
            {QStringLiteral("01"), QStringLiteral("209801"), money("1234.5678"), QVariant(QDateTime(QDate(2098, 1, 5), QTime(9, 30))),
             QString(), QStringLiteral(""), 7},
            {QStringLiteral("02"), QStringLiteral("209801"), money("-0.0001"), QVariant(QMetaType(QMetaType::QDateTime)),
             QStringLiteral(""), QString(), QVariant()},
            {QStringLiteral("03"), QStringLiteral("209801"), money("0"), QVariant(QDateTime()), QString::fromUtf8("部\"门\\{a,b}"),
             QStringLiteral("NULL"), qint64(9)},
        };
        const QString read = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                             QStringLiteral(" FROM WYZJ WHERE ZJ_CNY = ? ORDER BY ZJ_ID");
        const auto stored = [&](const char* month) {
            QList<QVariantList> out;
            QSqlQuery q = db().exec(read, {QString::fromLatin1(month)});
            while (q.next()) {
                // Each column takes two places, its null flag at 2c and its value at 2c + 1. So
                // 收费部门, column 4, is found at 8 and 9, and 业主编号, column 5, at 10 and 11.
                QVariantList r;
                // Null apart from the value: a null text compares equal to an empty one.
                for (int c = 0; c < columns.size(); ++c)
                    r << q.value(c).isNull() << (c == 2 ? QVariant(Decimal::fromVariant(q.value(c)).toPlainString()) : q.value(c));
                r[3] = QVariant(); // the month tells the two writes apart
                out << r;
            }
            return out;
        };
        for (const QVariantList& r : rows) addReceivable(db(), NewReceivable(columns, r), Numbering::Unnumbered);
        // The one-row inserts move to 209802 so that the bulk write can take the very same input
        // under 209801. The lists are compared by position in ZJ_ID order, so both writes must
        // assign ids in input order.
        db().execute(QStringLiteral("UPDATE WYZJ SET ZJ_CNY = '209802' WHERE ZJ_CNY = '209801'"));
        addReceivables(db(), columns, rows);
        const QList<QVariantList> bulk = stored("209801");
        // Equal lists could still hide an error common to both writes, so the checks below compare
        // single values with the input.
        QCOMPARE(bulk, stored("209802"));
        QCOMPARE(bulk.size(), 3);
        QVERIFY(bulk.at(0).at(8).toBool());  // 收费部门 NULL
        QVERIFY(!bulk.at(1).at(8).toBool()); // and empty
        QVERIFY(!bulk.at(0).at(10).toBool());
        QVERIFY(bulk.at(1).at(10).toBool());
        QCOMPARE(bulk.at(0).at(5).toString(), QStringLiteral("1234.5678"));
        QCOMPARE(bulk.at(2).at(9).toString(), QString::fromUtf8("部\"门\\{a,b}"));
        QCOMPARE(bulk.at(2).at(11).toString(), QStringLiteral("NULL"));

        QList<QVariantList> many;
        // i goes into ZH_ID and differs in each row, so a distinct count below 5001 shows a lost
        // row. The sum, 5001 × 0.0001 = 0.5001, also shows a doubled row or money rounded to fewer
        // places.
        for (int i = 0; i < 5001; ++i)
            many << QVariantList{QStringLiteral("01"), QStringLiteral("209803"), money("0.0001"), QVariant(), QString(), QString(), i};
        Transaction tx(db());
        // The call commits tx itself, so the rows outlive the transaction and the DELETE at the
        // end has to remove them by month.
        addReceivablesAndCommit(tx, db(), columns, many);
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT ZH_ID) FROM WYZJ WHERE ZJ_CNY = '209803'")).toInt(), 5001);
        QCOMPARE(Decimal::fromVariant(db().scalar(QStringLiteral("SELECT SUM(ZJ_JE) FROM WYZJ WHERE ZJ_CNY = '209803'"))).toPlainString(),
                 QStringLiteral("0.5001"));
        db().execute(QStringLiteral("DELETE FROM WYZJ WHERE ZJ_CNY IN ('209801', '209802', '209803')"));
    }
};

QTEST_GUILESS_MAIN(TestReceivables)
#include "tst_receivables.moc"
