// The receivables of one fee period on the fee standard screen: hand edits of its
// rows and due months, each refused with nothing changed where a row is processed or
// its month is closed.
#include <QtTest/QtTest>

#include "common/db.h"
#include "receivables/periodrows.h"
#include "receivables/periodwriter.h"
#include "periodfixture.h"
#include "support/testdb.h"

namespace feestandard = receivables::feestandard;
using namespace receivables;

namespace {

// Edits, deletes and assigns due months to the receivables of a fee period in a test database,
// then reads the tables back to see what was stored. Tests that write start from insertPeriod(),
// which adds a period and generates its rows; rowIds() gives their IDs in month order, so an index
// stands for a month, 0 for January. They all work through the shared connection, and init()
// clears the periods before each run. The month arithmetic and the input checks are also tried on
// their own.
const QString kDept = QStringLiteral("0101");

// A monthly rent of 1000 over January to July 2024: seven rows.
qint64 insertPeriod(Db& db)
{
    // Interval 1 and billing day 1 give one row per calendar month. The payment term of 15 is what
    // a row added by hand must take over later.
    const qint64 id =
        db.insert(QStringLiteral("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, "
                                 "按数量, 按面积, 按抄见数, 单价, 固定金额, 计费间隔, 计费日期, 账期, 滞纳金费率, 首月独立, "
                                 "按年营业额提成) VALUES ('HT-1', '01', '租金', ?, ?, 0, 0, 0, 0, 0, 1000, 1, 1, 15, 0.5, 0, 0)"),
                  {QDate(2024, 1, 1), QDate(2024, 7, 31)});
    const GenerationResult g = regenerateReceivables(db, id, 2, kDept);
    // QVERIFY returns without a value, so it cannot stand in a function that returns an ID. qFatal
    // ends the run instead, since the tests mean nothing without the generated rows.
    if (!g.ok) qFatal("%s", qPrintable(g.message));
    return id;
}

QList<qint64> rowIds(Db& db, qint64 period)
{
    QList<qint64> ids;
    // ZJ_CNY holds the charge month as six digits, which sort in calendar order even as text. The
    // tests that index this list depend on the ordering.
    QSqlQuery q = db.exec(QStringLiteral("SELECT ZJ_ID FROM WYZJ WHERE 收费时段ID = ? ORDER BY ZJ_CNY"), {period});
    while (q.next()) ids << q.value(0).toLongLong();
    return ids;
}

QStringList storedDueMonths(Db& db, qint64 period)
{
    QStringList months;
    // The same order as in rowIds(), so the two lists match index by index. A due month that is
    // not assigned reads as an empty text, also when the column is NULL.
    QSqlQuery q = db.exec(QStringLiteral("SELECT ZJ_NY FROM WYZJ WHERE 收费时段ID = ? ORDER BY ZJ_CNY"), {period});
    while (q.next()) months << q.value(0).toString();
    return months;
}

} // namespace

// m_db holds the test database from initTestCase() to cleanupTestCase(), one for the whole class,
// while the tests reach their data through db().
class TestPeriodRows : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    Db& db() { return Db::shared(); }

private slots:
    void initTestCase() { m_db = periodfixture::openWithContract(100); }
    void cleanupTestCase() { m_db.reset(); }
    // Qt Test calls init() before each test function and each data row, so no case meets the
    // periods of the one before.
    void init() { periodfixture::clearPeriods(db()); }

    void dueMonths_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("per");
        QTest::addColumn<QStringList>("expected");
        // Seven rows fall into blocks of 3, 3 and 1. The last row has index 6, 6 / 3 = 2 whole
        // blocks, so it gets 202401 plus 2 × 3 months.
        QTest::newRow("January by quarters") << "202401" << 3
                                             << QStringList{"202401", "202401", "202401", "202404", "202404", "202404", "202407"};
        // Adding 3 months to November has to carry into the year: 202502, not 202414.
        QTest::newRow("over the year end") << "202411" << 3
                                           << QStringList{"202411", "202411", "202411", "202502", "202502", "202502", "202505"};
        QTest::newRow("monthly") << "202412" << 1 << QStringList{"202412", "202501", "202502", "202503", "202504", "202505", "202506"};
    }
    void dueMonths()
    {
        QFETCH(QString, start);
        QFETCH(int, per);
        QFETCH(QStringList, expected);
        QCOMPARE(receivables::dueMonths(7, start, per), expected);
    }

    // The due month a period implies: the first month of the billing block holding the
    // charge month.
    void impliedDueMonths_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("due");
        QTest::newRow("monthly") << QDate(2023, 1, 1) << 1 << "202307" << "202307";
        // Interval 0 gives the charge month itself, like a monthly charge, and must not reach a
        // division.
        QTest::newRow("no interval") << QDate(2023, 1, 1) << 0 << "202307" << "202307";
        QTest::newRow("quarter's first month") << QDate(2023, 1, 15) << 3 << "202301" << "202301";
        // Blocks count calendar months and ignore the 15th: March is 2 months on, 2 / 3 = 0 whole
        // blocks, so the block still starts in January.
        QTest::newRow("quarter's last month") << QDate(2023, 1, 15) << 3 << "202303" << "202301";
        // November to January is 2 months across the year end, still the first block. February, in
        // the next case, is 3 months on and opens the second.
        QTest::newRow("over the year end") << QDate(2023, 11, 1) << 3 << "202401" << "202311";
        QTest::newRow("next block") << QDate(2023, 11, 1) << 3 << "202402" << "202402";
        // April lies before the period starts. No block holds it, so it keeps its own month and is
        // not pulled to a block start.
        QTest::newRow("before the period") << QDate(2023, 5, 1) << 3 << "202304" << "202304";
        // Four digits are no charge month, so there is no due month to imply and the result is
        // empty.
        QTest::newRow("no month") << QDate(2023, 1, 1) << 3 << "2023" << "";
    }
    void impliedDueMonths()
    {
        QFETCH(QDate, start);
        QFETCH(int, interval);
        QFETCH(QString, month);
        QFETCH(QString, due);
        QCOMPARE(receivables::impliedDueMonth(start, interval, month), due);
    }

    void dueMonthInputIsChecked_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("per");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("valid") << "202401"
                               << "3" << true;
        QTest::newRow("month 13") << "202413"
                                  << "3" << false;
        // Due months are typed as six digits, while the charge month of a hand edit needs the
        // dash.
        QTest::newRow("with dash") << "2024-01"
                                   << "3" << false;
        QTest::newRow("zero months") << "202401"
                                     << "0" << false;
        QTest::newRow("text months") << "202401"
                                     << "三" << false;
    }
    void dueMonthInputIsChecked()
    {
        QFETCH(QString, start);
        QFETCH(QString, per);
        QFETCH(bool, accepted);
        // An empty text from the check means the input is accepted.
        QCOMPARE(checkDueMonthInput(start, per).isEmpty(), accepted);
        const qint64 period = insertPeriod(db());
        // assignDueMonths() must reach the same verdict as the check, so bad input is refused even
        // if the check was not called first.
        QCOMPARE(assignDueMonths(db(), period, rowIds(db(), period), start, per, kDept).ok, accepted);
        // After a refusal all seven due months are still empty, as generation left them.
        if (!accepted) QCOMPARE(storedDueMonths(db(), period), QStringList(7, QString()));
    }

    void dueMonthsFromTheChosenRowSkipProcessedAndClosedRows()
    {
        const qint64 period = insertPeriod(db());
        const QList<qint64> ids = rowIds(db(), period);
        QCOMPARE(ids.size(), 7);
        // ids[4] is May; the collection date makes it a processed row.
        db().execute(QStringLiteral("UPDATE WYZJ SET ZJ_SKRQ = ? WHERE ZJ_ID = ?"), {QDate(2024, 5, 3), ids[4]});
        // ids.mid(3) passes April to July, the chosen row and those after it.
        const PeriodRowsResult r = assignDueMonths(db(), period, ids.mid(3), QStringLiteral("202404"), QStringLiteral("3"), kDept);
        QVERIFY(r.ok);
        QCOMPARE(r.changed, 3);
        QCOMPARE(r.skipped, 1);
        // May is skipped but keeps its place in the count: April, May and June form the block of
        // 202404, and July as the fourth gets 202407. If skipped rows did not count, July would be
        // third and get 202404.
        QCOMPARE(storedDueMonths(db(), period), (QStringList{"", "", "", "202404", "", "202404", "202407"}));

        // February closed: its row keeps its due month.
        db().execute(QStringLiteral("INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES (?, '202402', ?)"),
                     {kDept, QDate(2024, 2, 29)});
        const PeriodRowsResult closed = assignDueMonths(db(), period, ids.mid(0, 3), QStringLiteral("202401"), QStringLiteral("1"), kDept);
        // Closing February holds January as well, so of the three rows passed March alone changes.
        // It gets 202403 because the two held rows still count.
        QCOMPARE(closed.changed, 1);
        QCOMPARE(storedDueMonths(db(), period).mid(0, 3), (QStringList{"", "", "202403"}));
    }

    void handEditChecks_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("field");
        // -1 stands for no field at fault.
        QTest::newRow("valid") << "2024-05"
                               << "1000"
                               << "" << -1;
        // Shape and value are told apart: 2024-13 has the right shape and gets the YYYYMM message,
        // while 2024-5 and 202405 below get the YYYY-MM one.
        QTest::newRow("month 13") << "2024-13"
                                  << "1000"
                                  << "行收费年月有误（YYYYMM），请核对！" << int(feestandard::ReceivableField::ChargeMonth);
        QTest::newRow("month 00") << "2024-00"
                                  << "1000"
                                  << "行收费年月有误（YYYYMM），请核对！" << int(feestandard::ReceivableField::ChargeMonth);
        QTest::newRow("short month") << "2024-5"
                                     << "1000"
                                     << "行收费年月有误（YYYY-MM），请核对！" << int(feestandard::ReceivableField::ChargeMonth);
        QTest::newRow("six digits") << "202405"
                                    << "1000"
                                    << "行收费年月有误（YYYY-MM），请核对！" << int(feestandard::ReceivableField::ChargeMonth);
        // A missing month and a missing amount share one message, so the field is what tells the
        // two apart.
        QTest::newRow("no month") << ""
                                  << "1000"
                                  << "行数据不完整，请核对！" << int(feestandard::ReceivableField::ChargeMonth);
        QTest::newRow("no amount") << "2024-05"
                                   << ""
                                   << "行数据不完整，请核对！" << int(feestandard::ReceivableField::Amount);
        QTest::newRow("amount text") << "2024-05"
                                     << "1x"
                                     << "行只能输入数字，请核对！" << int(feestandard::ReceivableField::Amount);
    }
    void handEditChecks()
    {
        QFETCH(QString, month);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QFETCH(int, field);
        // Month and amount come from the table. The other values are the same in each case, and
        // the valid case shows that they cause no message.
        const ReceivableEdit e{0,
                               month,
                               QStringLiteral("从2024-05-01至2024-05-31止"),
                               amount,
                               QStringLiteral("1000"),
                               QStringLiteral("1"),
                               QStringLiteral("月租金")};
        // at starts on a field that no case expects, so the valid case proves that the check
        // clears it and the others that it is set.
        std::optional<feestandard::ReceivableField> at = feestandard::ReceivableField::Description;
        QCOMPARE(checkReceivableEdit(e, &at), message);
        QCOMPARE(at ? int(*at) : -1, field);
    }

    void handEditsInsertOnceAndUpdateAfterwards()
    {
        const qint64 period = insertPeriod(db());
        const QList<qint64> ids = rowIds(db(), period);
        // ID 0 asks for an insert, while changed below carries a stored ID and asks for an update.
        ReceivableEdit added{0,
                             QStringLiteral("2024-08"),
                             QStringLiteral("从2024-08-01至2024-08-31止"),
                             QStringLiteral("500"),
                             QStringLiteral("500"),
                             QStringLiteral("1"),
                             QStringLiteral("补收租金")};
        ReceivableEdit changed{ids[0],
                               QStringLiteral("2024-01"),
                               QStringLiteral("从2024-01-01至2024-01-31止"),
                               QStringLiteral("800.5"),
                               QStringLiteral("800.5"),
                               QStringLiteral("1"),
                               QStringLiteral("月租金")};
        const PeriodRowsResult first = saveReceivableEdits(db(), period, {changed, added}, kDept);
        QVERIFY2(first.ok, qPrintable(first.message));
        // insertedIds has one entry per edit, in the order passed: 0 for the update and the new ID
        // for the insert.
        QCOMPARE(first.insertedIds.size(), 2);
        QCOMPARE(first.insertedIds[0], 0);
        QVERIFY(first.insertedIds[1] > 0);
        // The screen keeps the new ID, so a second save updates that row.
        added.id = first.insertedIds[1];
        added.amount = QStringLiteral("550");
        QVERIFY(saveReceivableEdits(db(), period, {added}, kDept).ok);
        // Seven generated rows and one added by hand; a second insert would make nine.
        QCOMPARE(rowIds(db(), period).size(), 8);
        // The edit carries no contract number, item code or payment term, so HT-1, 01 and 15 must
        // come from the period.
        QSqlQuery q =
            db().exec(QStringLiteral("SELECT ZJ_JE, ZJ_CNY, 合同编号, ZJ_LX, 帐期, 费用说明 FROM WYZJ WHERE ZJ_ID = ?"), {added.id});
        QVERIFY(q.next());
        QCOMPARE(Decimal::fromVariant(q.value(0)), Decimal(550));
        // Typed as 2024-08 and stored as 202408, the form that sorting by ZJ_CNY relies on.
        QCOMPARE(q.value(1).toString(), QStringLiteral("202408"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("HT-1"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("01"));
        QCOMPARE(q.value(4).toInt(), 15);
        QCOMPARE(q.value(5).toString(), QStringLiteral("补收租金")); // not appended to at every save
        // The update from the first save is read back too: 800.5 has replaced the generated 1000.
        QCOMPARE(Decimal::fromVariant(db().scalar(QStringLiteral("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?"), {ids[0]})).toString(2),
                 QStringLiteral("800.50"));
    }

    // A row that may no longer be edited is refused by what it has: a collection, a
    // receipt, a booking, a settlement, an adjustment, a refund, a notice or an owner bill.
    void handEditsRefuseProcessedAndClosedRows_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("deleteMessage");
        // The marks go on February's row, the second of the seven.
        const QString feb = QStringLiteral(" WHERE ZJ_CNY = '202402'");
        // Builds the save and the delete message from one reason. The save names row 2 because
        // February is the second edit passed; the delete concerns a single row and names none.
        const auto held = [](const char* what) {
            return QStringList{QStringLiteral("第2行该应收账已经%1，不能处理！").arg(QString::fromUtf8(what)),
                               QStringLiteral("该应收账已经%1，不能删除！").arg(QString::fromUtf8(what))};
        };
        // Pairs of an SQL assignment and the reason expected for it. Three different columns lead
        // to the same receipt reason. The last pair sets two marks at once to fix their order: the
        // collection is reported before the notice.
        const std::pair<const char*, const char*> marks[] = {
            {"ZJ_SKRQ = '2024-02-01'", "有收款记录"},     {"发票号码 = '0001'", "使用过票据"},
            {"票据入库单编号 = 'PZ01'", "使用过票据"},     {"开票日期 = '2024-02-01'", "使用过票据"},
            {"凭证号码 = 'JZ-01'", "记账"},              {"ZJ_Jzrq = '2024-02-01'", "结帐"},
            {"ZJ_TZRQ = '2024-02-01'", "调整"},          {"ZJ_TKRQ = '2024-02-01'", "退款"},
            {"收费通知ID = 7", "列入收费通知单"},         {"HBDJHM = 9", "列入业主账单"},
            {"ZJ_SKRQ = '2024-02-01', 收费通知ID = 7", "有收款记录"},
        };
        for (const auto& [set, what] : marks) {
            const QStringList texts = held(what);
            // The assignment is also the name of the data row, so a failure shows which column was
            // set.
            QTest::newRow(set) << QStringLiteral("UPDATE WYZJ SET ") + QString::fromUtf8(set) + feb << texts[0] << texts[1];
        }
        // A closed month is a record in another table, not a mark on the receivable, and its
        // message carries no row number.
        QTest::newRow("month closed") << "INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES ('0101', '202402', '2024-03-05')"
                                      << "该月已封帐,不能做任何处理!"
                                      << "该月已封帐,不能收款!";
    }
    void handEditsRefuseProcessedAndClosedRows()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        QFETCH(QString, deleteMessage);
        const qint64 period = insertPeriod(db());
        const QList<qint64> ids = rowIds(db(), period);
        // The change is made after the rows are generated, so generation does not meet it and the
        // edit does.
        db().execute(change);
        // July is unmarked and its month is open, so nothing stands against this edit. It goes
        // first in the call to show that the refusal of February stops it too.
        const ReceivableEdit july{ids[6],
                                  QStringLiteral("2024-07"),
                                  QStringLiteral("x"),
                                  QStringLiteral("1"),
                                  QStringLiteral("1"),
                                  QStringLiteral("1"),
                                  QStringLiteral("x")};
        const ReceivableEdit feb{ids[1],
                                 QStringLiteral("2024-02"),
                                 QStringLiteral("x"),
                                 QStringLiteral("1"),
                                 QStringLiteral("1"),
                                 QStringLiteral("1"),
                                 QStringLiteral("x")};
        const PeriodRowsResult r = saveReceivableEdits(db(), period, {july, feb}, kDept);
        QVERIFY(!r.ok);
        QCOMPARE(r.message, message);
        // row counts from 0 and the message from 1, so index 1 here is row 2 in the text.
        QCOMPARE(r.row, 1);
        // The row before it is not kept either.
        QCOMPARE(Decimal::fromVariant(db().scalar(QStringLiteral("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?"), {ids[6]})), Decimal(1000));
        // The delete looks at the same marks by itself and answers in its own words.
        const PeriodRowsResult d = deleteReceivable(db(), period, ids[1], kDept);
        QVERIFY(!d.ok);
        QCOMPARE(d.message, deleteMessage);
        // monthClosed separates a closed month from a processed row, so a caller need not compare
        // texts.
        QCOMPARE(d.monthClosed, deleteMessage.startsWith(QStringLiteral("该月已封帐")));
        QCOMPARE(rowIds(db(), period).size(), 7);
    }

    void deleteOneReceivable()
    {
        const qint64 period = insertPeriod(db());
        const QList<qint64> ids = rowIds(db(), period);
        QVERIFY(deleteReceivable(db(), period, ids[6], kDept).ok);
        QCOMPARE(rowIds(db(), period).size(), 6);
        // ids[5] is still stored, but the period passed is another one: the row has to belong to
        // the period named, and its ID alone is not enough.
        QVERIFY(!deleteReceivable(db(), period + 1, ids[5], kDept).ok); // not a row of that period
    }
};

QTEST_GUILESS_MAIN(TestPeriodRows)
#include "tst_periodrows.moc"
