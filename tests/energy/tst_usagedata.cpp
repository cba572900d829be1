// Quantities on a real database: the month's lines (one per contract, the standard
// valid in the month, a standard without end date left out), the save (new rows once, a line
// without a date left out, refusals that write nothing), billing (receivable and
// surcharge receivable with its remark, a second run, a standing receivable named, a
// closed month refused) and the delete (closed month, collected, both receivables go);
// the office's closing deciding both, whatever the department.
#include <QtTest/QtTest>

#include "common/db.h"
#include "common/session.h"
#include "common/text.h"
#include "energy/usagequantities.h"
#include "support/testdb.h"

namespace {

using namespace energy;

QString usageMonth(int ahead)
{
    return monthKeyOf(QDate::currentDate().addMonths(ahead));
}

void addUsageContract(Db& db, const QString& number, const QVariant& ended)
{
    db.execute(S("INSERT INTO 合同信息 (合同编号, 区域代号, 座落, 对方单位, 合同中止日期) VALUES (?, '32', ?, ?, ?)"),
               {number, S("座落") + number, S("客户") + number, ended});
}

void addUsageStandard(Db& db, const QString& number, const QString& price, const QDate& start, const QDate& end, const QString& surchargeItem,
                      const QString& rate)
{
    db.execute(S("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 单价, 按数量, 按抄见数, 按面积, 附加费项目代号, 附加费费率, 起始日期, 终止日期) "
                 "VALUES (?, '03', ?, 1, 0, 0, ?, ?, ?, ?)"),
               {number, Decimal::fromText(price).toDbValue(), textOrNull(surchargeItem),
                rate.isEmpty() ? QVariant() : Decimal::fromText(rate).toDbValue(), dateParam(start), end.isValid() ? dateParam(end) : QVariant()});
}

UsageScope usageScope()
{
    return UsageScope{S("32"), S("03"), usageMonth(14)};
}

QList<UsageLine> ownLines(Db& db, bool withoutEnded = false)
{
    QList<UsageLine> own;
    for (const UsageLine& l : usageLines(db, usageScope(), withoutEnded))
        if (l.contract.startsWith(S("UQ-"))) own << l;
    return own;
}

// The quantity typed in and confirmed with its date, at fen.
UsageLine typedUsage(UsageLine l, const QString& quantity, const QString& date)
{
    l.quantity = quantity;
    l.entryDate = date;
    l.amount = usageAmount(l.price, quantity, Precision::Fen);
    if (!l.surchargeItemName.isEmpty()) l.surcharge = usageSurcharge(l.amount, l.rate, Precision::Fen);
    return l;
}

int usageRows(Db& db)
{
    return db.scalar(S("SELECT COUNT(*) FROM 使用数量信息 WHERE 合同编号 LIKE 'UQ-%'")).toInt();
}

} // namespace

class TestUsageData : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Db& db = Db::shared();
        const QDate today = QDate::currentDate();
        addUsageContract(db, S("UQ-1"), QVariant());
        addUsageContract(db, S("UQ-2"), dateParam(today.addYears(3)));
        addUsageContract(db, S("UQ-3"), QVariant());
        // UQ-1: an older standard and the one valid in the month, which wins.
        addUsageStandard(db, S("UQ-1"), S("2"), today.addYears(-1), today.addYears(3), QString(), QString());
        addUsageStandard(db, S("UQ-1"), S("2.5"), today.addMonths(1), today.addYears(3), S("02"), S("5"));
        addUsageStandard(db, S("UQ-2"), S("4"), today.addYears(-1), today.addYears(3), QString(), QString());
        addUsageContract(db, S("UQ-4"), QVariant());
        addUsageStandard(db, S("UQ-4"), S("4"), today.addYears(-1), QDate(), QString(), QString()); // no end date: never listed
        addUsageStandard(db, S("UQ-3"), S("4"), today.addYears(-1), today.addMonths(2), QString(), QString()); // ended before
    }
    void cleanupTestCase() { m_db.reset(); }

    void linesListOneRowPerContract()
    {
        Db& db = Db::shared();
        const QList<UsageLine> lines = ownLines(db);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).contract, S("UQ-1"));
        QCOMPARE(lines.at(0).price, S("2.5"));
        QCOMPARE(lines.at(0).surchargeItem, S("02"));
        QCOMPARE(lines.at(0).rate, S("5"));
        QVERIFY(!lines.at(0).surchargeItemName.isEmpty());
        QCOMPARE(lines.at(0).rowId, qint64(0));
        QVERIFY(!lines.at(0).ended);
        QCOMPARE(lines.at(1).contract, S("UQ-2"));
        QCOMPARE(lines.at(1).customer, S("客户UQ-2"));
        QVERIFY(lines.at(1).ended);
        QCOMPARE(ownLines(db, true).size(), 1);
    }

    void saveWritesEachLineOnce()
    {
        Db& db = Db::shared();
        QList<UsageLine> lines = ownLines(db);
        const UsageLine first = typedUsage(lines.at(0), S("3"), S("2030-01-05"));
        UsageLine noDate = typedUsage(lines.at(1), S("2"), QString());
        // A bad quantity refuses the whole save.
        UsageLine bad = typedUsage(lines.at(1), S("2"), S("2030-01-05"));
        bad.quantity = S("两");
        QVERIFY_THROWS_EXCEPTION(DbError, saveUsage(db, usageScope(), {first, bad}));
        QCOMPARE(usageRows(db), 0);
        // A new quantity without its date is refused, naming the line: nothing written.
        try {
            saveUsage(db, usageScope(), {first, noDate});
            QFAIL("a quantity without its date was saved");
        } catch (const DbError& e) {
            QCOMPARE(e.text(), S("第2行【输入日期】没有输入日期，不能存盘"));
        }
        QCOMPARE(usageRows(db), 0);
        // A line with nothing typed is left alone.
        SaveResult saved = saveUsage(db, usageScope(), {first, lines.at(1)});
        QCOMPARE(saved.written, 1);
        QCOMPARE(usageRows(db), 1);
        QSqlQuery q = db.exec(S("SELECT 数量, 单价, 应收, 附加费收费项目代号, 附加费费率, 附加费, 应收年月 FROM 使用数量信息 WHERE ID = ?"), {saved.rowIds.value(0)});
        QVERIFY(q.next());
        QCOMPARE(Decimal::fromVariant(q.value(0)), Decimal(3));
        QCOMPARE(Decimal::fromVariant(q.value(2)), Decimal::fromText(S("7.50")));
        QCOMPARE(q.value(3).toString(), S("02"));
        QCOMPARE(Decimal::fromVariant(q.value(5)), Decimal::fromText(S("0.38")));
        QCOMPARE(q.value(6).toString(), usageMonth(14));
        q.finish();
        // The same lines again (the grid without the new key) find the stored row: no second row.
        saved = saveUsage(db, usageScope(), {first, typedUsage(lines.at(1), S("2"), S("2030-01-06"))});
        QCOMPARE(saved.written, 2);
        QCOMPARE(usageRows(db), 2);
        const QList<UsageLine> reread = ownLines(db);
        QCOMPARE(reread.at(0).quantity, S("3.000"));
        QCOMPARE(reread.at(0).amount, S("7.500"));
        QCOMPARE(reread.at(0).entryDate, S("2030-01-05"));
        QCOMPARE(reread.at(1).amount, S("8.000"));
        QCOMPARE(reread.at(1).rowId, saved.rowIds.value(1));
    }

    // A date confirmed without a quantity gives an amount of 0: the new row stores the
    // quantity as 0, and the list shows it so.
    void dateWithoutQuantityStoresAZeroQuantity()
    {
        Db& db = Db::shared();
        const UsageScope scope{S("32"), S("03"), usageMonth(16)};
        QList<UsageLine> lines;
        for (const UsageLine& l : usageLines(db, scope, false))
            if (l.contract == S("UQ-1")) lines << typedUsage(l, QString(), S("2030-01-05"));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.at(0).amount, S("0.00"));
        const qint64 rowId = saveUsage(db, scope, lines).rowIds.value(0);
        QVERIFY(rowId > 0);
        const QVariant quantity = db.scalar(S("SELECT 数量 FROM 使用数量信息 WHERE ID = ?"), {rowId});
        QString listed;
        for (const UsageLine& l : usageLines(db, scope, false))
            if (l.contract == S("UQ-1")) listed = l.quantity;
        db.execute(S("DELETE FROM 使用数量信息 WHERE ID = ?"), {rowId});
        QVERIFY(!quantity.isNull());
        QCOMPARE(Decimal::fromVariant(quantity), Decimal(0));
        QCOMPARE(listed, S("0.000"));
    }

    void billingMakesReceivablesOnce()
    {
        Db& db = Db::shared();
        const QString month = usageMonth(14);
        // A closing of the office in the month refuses it.
        db.execute(S("INSERT INTO 封帐 (职能部门代号, 管理处, 封帐年月, 封帐日期) VALUES ('0199', '32', ?, ?)"), {month, dateParam(QDate(2099, 1, 1))});
        auto shownIds = [](const QList<UsageLine>& lines) {
            QList<qint64> ids;
            for (const UsageLine& l : lines)
                if (l.rowId > 0) ids << l.rowId;
            return ids;
        };
        UsageBilling result = billUsage(db, usageScope(), shownIds(ownLines(db)));
        QVERIFY(!result.ok);
        QCOMPARE(result.message, S("该月已封帐,不能处理!"));
        QCOMPARE(deleteUsage(db, usageScope(), ownLines(db).at(1).rowId).message, S("该月已封帐,不能处理!"));
        QVERIFY(deleteUsage(db, usageScope(), ownLines(db).at(1).rowId).monthClosed);
        QCOMPARE(usageRows(db), 2);
        db.execute(S("DELETE FROM 封帐 WHERE 职能部门代号 = '0199' AND 封帐年月 = ?"), {month});
        // UQ-2 has a receivable of the item and month made by hand. The grid that hides
        // the ended UQ-2 bills UQ-1 alone: a row the grid does not show is not billed.
        db.execute(S("INSERT INTO WYZJ (ZJ_CNY, ZJ_LX, 合同编号, ZJ_JE) VALUES (?, '03', 'UQ-2', 1)"), {month});
        result = billUsage(db, usageScope(), shownIds(ownLines(db, true)));
        QVERIFY(result.ok);
        QCOMPARE(result.billed, 1);
        QVERIFY(result.standing.isEmpty());
        // The whole grid: UQ-2 is passed over and named.
        result = billUsage(db, usageScope(), shownIds(ownLines(db)));
        QCOMPARE(result.billed, 0);
        QCOMPARE(result.standing, QStringList{S("UQ-2")});
        QSqlQuery mark = db.exec(S("SELECT 单据生成, 单据ID, 附加费单据ID FROM 使用数量信息 WHERE 合同编号 = 'UQ-1'"));
        QVERIFY(mark.next());
        QCOMPARE(mark.value(0).toInt(), 1);
        const qint64 receivable = mark.value(1).toLongLong();
        const qint64 surcharge = mark.value(2).toLongLong();
        mark.finish();
        QSqlQuery q = db.exec(S("SELECT ZJ_LX, ZJ_JE, ZJ_DX, 实耗数, 单价, ZJ_CNY, ZJ_HM FROM WYZJ WHERE ZJ_ID = ?"), {receivable});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), S("03"));
        QCOMPARE(Decimal::fromVariant(q.value(1)), Decimal::fromText(S("7.5")));
        QCOMPARE(q.value(2).toString(), S("柒圆伍角"));
        QCOMPARE(Decimal::fromVariant(q.value(3)), Decimal(3));
        QCOMPARE(q.value(5).toString(), month);
        QVERIFY(q.value(6).isNull()); // no receivable number, as every column not named
        q.finish();
        QSqlQuery s = db.exec(S("SELECT ZJ_LX, ZJ_JE, ZJ_bz, ZJ_HM FROM WYZJ WHERE ZJ_ID = ?"), {surcharge});
        QVERIFY(s.next());
        QCOMPARE(s.value(0).toString(), S("02"));
        QCOMPARE(Decimal::fromVariant(s.value(1)), Decimal::fromText(S("0.38")));
        QCOMPARE(s.value(2).toString(), S("[附加费费率][备注：5]"));
        QVERIFY(s.value(3).isNull());
        s.finish();
        QVERIFY(ownLines(db).at(0).billed);
        // A second run bills nothing new; a billed line is never saved over.
        result = billUsage(db, usageScope(), shownIds(ownLines(db)));
        QCOMPARE(result.billed, 0);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = 'UQ-1'")).toInt(), 2);
        UsageLine billed = ownLines(db).at(0);
        billed.billed = false; // as if the screen lost its mark
        billed = typedUsage(billed, S("9"), S("2030-01-05"));
        QCOMPARE(saveUsage(db, usageScope(), {billed}).billedSkipped, 1);
        QCOMPARE(Decimal::fromVariant(db.scalar(S("SELECT 数量 FROM 使用数量信息 WHERE 合同编号 = 'UQ-1'"))), Decimal(3));

        // A collected receivable (the surcharge counts too) refuses the delete.
        const qint64 rowId = ownLines(db).at(0).rowId;
        db.execute(S("UPDATE WYZJ SET ZJ_SKRQ = ? WHERE ZJ_ID = ?"), {dateParam(QDate::currentDate()), surcharge});
        QCOMPARE(deleteUsage(db, usageScope(), rowId).message, S("已经收款，不能删除应收帐款和使用数量信息！"));
        QVERIFY(!deleteUsage(db, usageScope(), rowId).monthClosed);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = 'UQ-1'")).toInt(), 2);
        db.execute(S("UPDATE WYZJ SET ZJ_SKRQ = NULL WHERE ZJ_ID = ?"), {surcharge});
        QCOMPARE(deleteUsage(db, usageScope(), rowId).message, QString());
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = 'UQ-1'")).toInt(), 0);
        QVERIFY(!db.exists(S("SELECT 1 FROM 使用数量信息 WHERE ID = ?"), {rowId}));
        QCOMPARE(ownLines(db).at(0).rowId, qint64(0));
    }

    // Billing and deleting follow the office's closing of the month or a later one,
    // whatever department wrote it; the signed-in department's closings of other
    // offices play no part.
    void billingFollowsTheOfficesClosing_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("office");
        QTest::addColumn<int>("monthsOn");
        QTest::addColumn<bool>("refused");
        QTest::newRow("the office's month") << S("0199") << S("32") << 0 << true;
        QTest::newRow("a later month of the office") << S("0199") << S("32") << 1 << true;
        QTest::newRow("an earlier month of the office") << S("0199") << S("32") << -1 << false;
        QTest::newRow("the user's department, another office, later") << S("0101") << S("33") << 1 << false;
    }
    void billingFollowsTheOfficesClosing()
    {
        QFETCH(QString, dept);
        QFETCH(QString, office);
        QFETCH(int, monthsOn);
        QFETCH(bool, refused);
        Db& db = Db::shared();
        Session::current().CurrentDeptNo = S("0101");
        static int made = 0;
        const UsageScope scope{S("32"), S("03"), usageMonth(18 + 3 * made++)};
        QList<UsageLine> lines;
        for (const UsageLine& l : usageLines(db, scope, false))
            if (l.contract == S("UQ-1")) lines << typedUsage(l, S("3"), S("2030-01-05"));
        QCOMPARE(lines.size(), 1);
        const qint64 rowId = saveUsage(db, scope, lines).rowIds.value(0);
        QVERIFY(rowId > 0);
        const QString closed = monthKeyOf(QDate::fromString(scope.month + S("01"), S("yyyyMMdd")).addMonths(monthsOn));
        const qint64 closing = db.insert(S("INSERT INTO 封帐 (职能部门代号, 管理处, 封帐年月, 封帐日期) VALUES (?, ?, ?, ?)"),
                                         {dept, office, closed, dateParam(QDate::currentDate())});
        auto receivables = [&] {
            return db.scalar(S("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = 'UQ-1' AND ZJ_CNY = ?"), {scope.month}).toInt();
        };
        const UsageBilling billed = billUsage(db, scope, {rowId});
        const int afterBilling = receivables(); // the quantity's and its surcharge's
        const QString deleted = deleteUsage(db, scope, rowId).message;
        db.execute(S("DELETE FROM 封帐 WHERE ID = ?"), {closing});
        if (refused) {
            QVERIFY(!billed.ok);
            QCOMPARE(billed.message, S("该月已封帐,不能处理!"));
            QCOMPARE(deleted, S("该月已封帐,不能处理!"));
            QCOMPARE(afterBilling, 0);
            QVERIFY(db.exists(S("SELECT 1 FROM 使用数量信息 WHERE ID = ?"), {rowId}));
            QCOMPARE(deleteUsage(db, scope, rowId).message, QString());
        } else {
            QVERIFY2(billed.ok, qPrintable(billed.message));
            QCOMPARE(billed.billed, 1);
            QCOMPARE(afterBilling, 2);
            QCOMPARE(deleted, QString());
            QCOMPARE(receivables(), 0);
        }
        QVERIFY(!db.exists(S("SELECT 1 FROM 使用数量信息 WHERE ID = ?"), {rowId}));
    }
};

QTEST_GUILESS_MAIN(TestUsageData)
#include "tst_usagedata.moc"
