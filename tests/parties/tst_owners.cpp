/*
 * Tests the owner register, the units owners hold with their household accounts, and the fee
 * standards charged on those accounts. The functions under test get the connection and, where
 * dates matter, a fixed day, so results do not depend on the clock. The tables are emptied before
 * each test function and data row; within a test, steps often build on rows left by earlier ones.
 * Expected refusals come back as result values in most functions, and as a DbError marked as a
 * refusal for blank numbers and rates that cannot be stored.
 */
#include <QtTest/QtTest>

#include "common/db.h"
#include "parties/ownerfees.h"
#include "parties/owners.h"
#include "support/tablesnapshot.h"
#include "support/testdb.h"

using namespace parties::owners;

// The owner register and the fee standards of household accounts.
class TestOwners : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    // Passed to the functions as the current day. The holding tests state their dates as offsets
    // from it through day().
    const QDate today{2025, 3, 14};

    Db& db() { return Db::shared(); }

    // Returns the owner after the insert, because insertOwner fills in the id and the assigned
    // number that tests go on to use.
    Owner newOwner(const QString& name)
    {
        Owner o;
        o.office = QStringLiteral("32");
        o.name = name;
        insertOwner(db(), o, true);
        return o;
    }
    // Writes the holding row directly, without the household account or the checks of saveHolding,
    // so a test can set up any period it needs. A null end means that the holding is open.
    void addHolding(const QString& owner, qint64 unit, const QVariant& start, const QVariant& end,
                    const QString& area = QStringLiteral("10"))
    {
        db().execute(QStringLiteral("INSERT INTO 业主产业 (业主编号, S_ID, 面积, 起始日期, 中止日期) VALUES (?, ?, ?, ?, ?)"),
                     {owner, unit, area, start, end});
    }
    QVariant day(int offset) const { return dateParam(today.addDays(offset)); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>();
        // Receivables belong to the billing side; a minimal table stands in when it has not been built.
        if (!db().tableExists(QStringLiteral("WYZJ")))
            db().exec(db().dialect().expandTypes(
                QStringLiteral("CREATE TABLE WYZJ (ZJ_ID {id}, 业主编号 {text}, 客户编号 {text}, ZJ_SKRQ {datetime})")));
    }
    void cleanupTestCase() { m_db.reset(); }
    // Numbers start at C-00001 again in each test because 业主信息 is emptied here. Tests can also
    // count whole tables without filtering out older rows.
    void init()
    {
        for (const char* t : {"业主信息", "业主产业", "业主表", "WYDJ", "WYZJ", "客户信息", "单元出租状态", "合同单元信息", "合同信息",
                              "室表", "楼表", "楼域范围设置"})
            db().execute(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(t)));
    }

    void updateChangesOnlyTheOwnerItWasOpenedFor()
    {
        // The two owners get C-00001 and C-00002 with serials 1 and 2.
        Owner a = newOwner(QStringLiteral("甲"));
        Owner b = newOwner(QStringLiteral("乙"));
        QCOMPARE(a.number, QStringLiteral("C-00001"));
        // The number box was edited into another owner's number: the row key decides.
        a.number = b.number;
        a.name = QStringLiteral("甲改");
        a.phone = QStringLiteral("555");
        // The row is found by id. The changed number is ignored, so the owner keeps C-00001, and
        // the owner whose number it was stays untouched.
        QVERIFY(updateOwner(db(), a));
        QCOMPARE(loadOwner(db(), b.id)->name, QStringLiteral("乙"));
        const Owner stored = *loadOwner(db(), a.id);
        QCOMPARE(stored.name, QStringLiteral("甲改"));
        QCOMPARE(stored.number, QStringLiteral("C-00001"));
        QCOMPARE(stored.serial, qint64(1));
        // A typed number takes serial 0 and must be free.
        Owner t;
        t.name = QStringLiteral("丙");
        t.number = QStringLiteral("C-00002");
        // C-00002 belongs to the second owner, so the insert reports false; the same record goes
        // in once the number is free.
        QVERIFY(!insertOwner(db(), t, false));
        t.number = QStringLiteral("YZ-1");
        QVERIFY(insertOwner(db(), t, false));
        QCOMPARE(loadOwner(db(), t.id)->serial, qint64(0));
        // YZ-1 has serial 0 and the refused insert used up nothing, so the highest serial is still
        // 2 and the next number is C-00003.
        QCOMPARE(newOwner(QStringLiteral("丁")).number, QStringLiteral("C-00003"));
    }

    void heldAreaCountsHoldingsValidToday()
    {
        const Owner o = newOwner(QStringLiteral("甲"));
        // The start day counts and the end day does not: a holding is valid when start <= today <
        // end.
        addHolding(o.number, 1, day(0), QVariant(), QStringLiteral("10.5")); // starts today: counts
        addHolding(o.number, 2, day(-30), day(0));                           // ends today: not
        addHolding(o.number, 3, day(1), QVariant());                         // starts tomorrow: not
        addHolding(o.number, 4, day(-30), day(5), QStringLiteral("2.25"));   // ends later: counts
        // Holdings 1 and 4 are valid, 10.5 + 2.25 = 12.75. The two left out have an area of 10
        // each, so counting one by mistake would show in the sum.
        QCOMPARE(heldArea(db(), o.number, today).toString(2), QStringLiteral("12.75"));
        const QList<Owner> list = listOwners(db(), QStringLiteral("32"), today);
        QCOMPARE(list.size(), 1);
        QVERIFY(list[0].heldArea);
        QCOMPARE(list[0].heldArea->toString(2), QStringLiteral("12.75"));
        // An owner without holdings has no area at all in the list, which is kept apart from an
        // area of zero.
        const Owner none = newOwner(QStringLiteral("乙"));
        for (const Owner& x : listOwners(db(), QStringLiteral("32"), today))
            if (x.id == none.id) QVERIFY(!x.heldArea);
    }

    void terminationAndDeletionWaitForEveryHoldingsEndDate_data()
    {
        // What blocks is a missing end date. A date in the past, today or thirty days ahead is
        // enough to let both actions through.
        QTest::addColumn<QVariant>("end");
        QTest::addColumn<bool>("blocked");
        QTest::newRow("open") << QVariant() << true;
        QTest::newRow("ends next month") << day(30) << false;
        QTest::newRow("ended yesterday") << day(-1) << false;
        QTest::newRow("ends today") << day(0) << false;
    }
    void terminationAndDeletionWaitForEveryHoldingsEndDate()
    {
        QFETCH(QVariant, end);
        QFETCH(bool, blocked);
        const Owner o = newOwner(QStringLiteral("甲"));
        addHolding(o.number, 1, day(-100), end);
        // Termination comes first, so in the cases that are not blocked the deletion further down
        // works on an owner already terminated.
        QCOMPARE(terminateOwner(db(), o.number, today), blocked ? EndResult::HoldingsOpen : EndResult::Done);
        const Owner stored = *loadOwner(db(), o.id);
        QCOMPARE(stored.terminated, !blocked);
        // A refused termination must leave the end date empty; a successful one stores the day
        // passed in.
        QCOMPARE(stored.endDate, blocked ? QDate() : today);
        QCOMPARE(deleteOwner(db(), o.number, today), blocked ? EndResult::HoldingsOpen : EndResult::Done);
        QCOMPARE(loadOwner(db(), o.id).has_value(), blocked);
    }

    void deleteRemovesOwnerRowsAndFreesTheUnit()
    {
        const Owner o = newOwner(QStringLiteral("甲"));
        // Ended yesterday, so the holding does not stand in the way of deletion and is removed
        // with the owner.
        addHolding(o.number, 7, day(-100), day(-1));
        // Sets up a current household account for unit 7, the kind that would keep the next owner
        // out.
        db().execute(QStringLiteral("INSERT INTO 业主表 (S_ID, 姓名, 业主编号, 说明) VALUES (7, '甲', ?, '新进户')"), {o.number});
        // Neither receivable has a date in ZJ_SKRQ, so nothing has been collected and both are
        // deleted along with the owner.
        db().execute(QStringLiteral("INSERT INTO WYZJ (业主编号) VALUES (?), (?)"), {o.number, o.number});
        QCOMPARE(deleteOwner(db(), o.number, today), EndResult::Done);
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM 业主产业")).toInt(), 0);
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ")).toInt(), 0);
        // The account stays on record but no longer blocks the unit's next owner.
        QSqlQuery q = db().exec(QStringLiteral("SELECT 说明, 迁出注记日期 FROM 业主表 WHERE S_ID = 7"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), kMovedOut);
        QCOMPARE(toDate(q.value(1)), today);
    }

    void collectedReceivableBlocksDeletion()
    {
        const Owner o = newOwner(QStringLiteral("甲"));
        // One receivable is open and one has a collection date. A single collected one is enough
        // to refuse, and then the open one must stay too, so the count remains 2.
        db().execute(QStringLiteral("INSERT INTO WYZJ (业主编号, ZJ_SKRQ) VALUES (?, NULL), (?, ?)"),
                     {o.number, o.number, dateTimeParam(QDateTime(today, QTime(9, 0)))});
        // The owner has no holdings, so the refusal can come from the receivables alone.
        QCOMPARE(deleteOwner(db(), o.number, today), EndResult::Collected);
        QVERIFY(loadOwner(db(), o.id));
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ")).toInt(), 2);
    }

    // ---- holdings ----

    void holdingsTransferAndHouseholdAccounts()
    {
        // One long sequence on two units: adding, a refused second owner, transfer, the second
        // owner's turn, and a leased unit. Each stage starts from the rows the previous one left.
        Db& d = db();
        // Two buildings of office 32, of which the range of op1 covers the first. The tree further
        // down must list both.
        const qint64 inRange = d.insert(QStringLiteral("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) VALUES ('32', '1', 'A', '座')"), {},
                                        QStringLiteral("L_ID"));
        const qint64 outside = d.insert(QStringLiteral("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) VALUES ('32', '2', 'B', '座')"), {},
                                        QStringLiteral("L_ID"));
        d.execute(QStringLiteral("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('op1', ?)"), {inRange});
        const qint64 u1 = d.insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积) VALUES (?, '101', 1, 50.5)"), {inRange},
                                   QStringLiteral("S_ID"));
        // No building area is given for this unit; unitArea then reports 0.00 for it.
        const qint64 u2 =
            d.insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室, 层次) VALUES (?, '102', 1)"), {inRange}, QStringLiteral("S_ID"));
        d.insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室, 层次) VALUES (?, '201', 2)"), {outside}, QStringLiteral("S_ID"));
        // Both units start with one open letting row, 可出租, set a hundred days ago.
        d.execute(QStringLiteral("INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES (?, ?, '可出租'), (?, ?, '可出租')"),
                  {u1, day(-100), u2, day(-100)});

        // The unit tree shows every building of the office, also those outside the
        // operator's building range.
        const QList<TreeRow> tree = unitTree(d, QStringLiteral("32"));
        // Rooms 101 and 102 of the first building and 201 of the second. The address is built from
        // 地址1 and 字1, "A" and "座" giving A座.
        QCOMPARE(tree.size(), 3);
        QCOMPARE(tree[0].address, QStringLiteral("A座"));
        QCOMPARE(tree[0].room, QStringLiteral("101"));
        QCOMPARE(tree[2].address, QStringLiteral("B座"));
        QCOMPARE(tree[2].room, QStringLiteral("201"));
        QVERIFY(unitTree(d, QStringLiteral("33")).isEmpty());
        QCOMPARE(unitArea(d, u1)->toString(2), QStringLiteral("50.50"));
        QCOMPARE(unitArea(d, u2)->toString(2), QStringLiteral("0.00"));
        QVERIFY(isLettable(d, u1));

        Owner a = newOwner(QStringLiteral("甲"));
        a.contact = QStringLiteral("甲联系人");
        Owner b = newOwner(QStringLiteral("乙"));
        // adding is left at its default, which makes this a new holding. The record is also the
        // pattern copied for the saves further down.
        HoldingSave add;
        add.unitId = u1;
        add.ownerNumber = a.number;
        add.ownerName = a.name;
        add.ownerContact = a.contact;
        add.area = Decimal::fromText(QStringLiteral("50.5"));
        add.purchase = today.addDays(-10);
        add.start = today.addDays(-10);
        // The unit is lettable at this point, so saving with false has to change its letting
        // state.
        add.lettable = false;
        HoldingResult r = saveHolding(d, add, today);
        QCOMPARE(r.kind, HoldingResult::Saved);
        QVERIFY(r.lettingWritten);
        QVERIFY(!isLettable(d, u1)); // now "业主自用", the old row closed today
        // Two rows exist now, but exactly one is without an end date: the old state was closed
        // when the new one was written.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM 单元出租状态 WHERE 单元ID = ? AND 终止日期 IS NULL"), {u1}).toInt(), 1);
        QCOMPARE(currentHolder(d, u1), QStringLiteral("甲"));
        QList<Holding> held = listHoldings(d, a.number);
        QCOMPARE(held.size(), 1);
        QCOMPARE(held[0].building, QStringLiteral("A座"));
        QCOMPARE(heldArea(d, a.number, today).toString(1), QStringLiteral("50.5"));

        // A second owner is refused while the first one's account is current.
        HoldingSave second = add;
        // Same unit with the other owner's number and name. The refusal names the owner whose
        // account is current, and no holding is written.
        second.ownerNumber = b.number;
        second.ownerName = b.name;
        r = saveHolding(d, second, today);
        QCOMPARE(r.kind, HoldingResult::AccountExists);
        QCOMPARE(r.accountName, QStringLiteral("甲"));
        QCOMPARE(listHoldings(d, b.number).size(), 0);

        // The transfer closes the account and ends the holding.
        HoldingSave transfer = add;
        // With adding off, the save edits the holding and account given by their ids.
        transfer.adding = false;
        transfer.holdingId = held[0].id;
        transfer.accountId = held[0].accountId;
        transfer.transfer = today.addDays(-1);
        transfer.apportionStop = today.addDays(-1);
        transfer.end = today.addDays(-1);
        // Equal to lettable, which is false in the copied record, so this save does not ask for a
        // change of the letting state.
        transfer.loadedLettable = false;
        QCOMPARE(saveHolding(d, transfer, today).kind, HoldingResult::Saved);
        QSqlQuery q = d.exec(QStringLiteral("SELECT 说明, 迁出注记日期 FROM 业主表 WHERE ZH_ID = ?"), {held[0].accountId});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), kMovedOut);
        QCOMPARE(toDate(q.value(1)), today.addDays(-1));
        QCOMPARE(loadHolding(d, held[0].id)->end, today.addDays(-1));
        // The holding has an end date now, so it no longer counts as open and would not hold up
        // terminating this owner.
        QCOMPARE(openHoldings(d, a.number), 0);
        // The same request that was refused above goes through, because the first owner's account
        // is closed.
        QCOMPARE(saveHolding(d, second, today).kind, HoldingResult::Saved);

        // A leased unit: the holding is added but its letting state is left alone,
        // and unticking "可出租" on it later is refused.
        d.execute(QStringLiteral("INSERT INTO 客户信息 (客户编号, 客户名称) VALUES ('KH-T', '租户甲')"));
        const qint64 contract = d.insert(QStringLiteral("INSERT INTO 合同信息 (合同编号, 客户编号) VALUES ('HT-1', 'KH-T')"), {});
        // The contract covers the second unit from the start of today without an end date, so the
        // unit counts as leased on the day of the test.
        d.execute(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES (?, ?, ?)"),
                  {contract, u2, dateTimeParam(QDateTime(today, QTime(0, 0)))});
        HoldingSave leased = second;
        leased.unitId = u2;
        leased.lettable = true;
        r = saveHolding(d, leased, today);
        QCOMPARE(r.kind, HoldingResult::Saved);
        // The tenant's name is found through the contract's customer number and is returned with
        // the successful save.
        QCOMPARE(r.tenant, QStringLiteral("租户甲"));
        QVERIFY(!r.lettingWritten);
        // Still the one row from the setup, so the save wrote no letting state.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM 单元出租状态 WHERE 单元ID = ?"), {u2}).toInt(), 1);
        // This owner now holds both units; the one just added comes last in the list.
        const Holding h2 = listHoldings(d, b.number).last();
        HoldingSave untick = leased;
        untick.adding = false;
        untick.holdingId = h2.id;
        untick.accountId = h2.accountId;
        untick.lettable = false;
        // True on loading and false on saving means that the tick was taken away, and for a leased
        // unit this is refused.
        untick.loadedLettable = true;
        untick.end = today;
        QCOMPARE(saveHolding(d, untick, today).kind, HoldingResult::LeasedRefused);
        // The refusal covers the whole save: the end date sent with it must not be stored either.
        QVERIFY(!loadHolding(d, h2.id)->end.isValid());

        // The database itself keeps one current account per unit.
        bool refused = false;
        try {
            // Goes past saveHolding straight to the table, where the unit already has a current
            // account. Code that skips the function's own check is then still stopped by the
            // database.
            d.execute(QStringLiteral("INSERT INTO 业主表 (S_ID, 姓名, 说明) VALUES (?, 'x', '新进户')"), {u2});
        } catch (const DbError& e) {
            // Another kind of DbError leaves the flag false, so the test does not pass for the
            // wrong reason.
            refused = e.isUniqueViolation();
        }
        QVERIFY(refused);
    }

    // ---- fee standards ----

    // The area of a holding being added is stored as typed or refused with nothing
    // written: never cut to what the column keeps, never below zero.
    void holdingAreaTheColumnCannotKeepIsRefused_data()
    {
        // The second column is the expected message, and an empty one marks an area that must be
        // accepted.
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("message");
        const QString range = QStringLiteral("面积超出可以保存的范围：整数部分最多9位，小数最多6位！");
        QTest::newRow("fraction past fifteen digits") << "9000000000000.000001" << range;
        QTest::newRow("eleven digits and six decimals") << "12345678901.123456" << range;
        // Ten digits, the smallest whole number past the limit of nine.
        QTest::newRow("past nine digits") << "1000000000" << range;
        QTest::newRow("negative") << "-10" << "面积不能为负数！";
        // Three digits before the point and exactly six after it, so it lies on the decimal limit
        // and must be stored unchanged.
        QTest::newRow("six decimals kept") << "123.456789" << "";
    }
    void holdingAreaTheColumnCannotKeepIsRefused()
    {
        QFETCH(QString, area);
        QFETCH(QString, message);
        Db& d = db();
        const qint64 building = d.insert(QStringLiteral("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) VALUES ('32', '1', 'A', '座')"), {},
                                         QStringLiteral("L_ID"));
        const qint64 unit =
            d.insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室, 层次) VALUES (?, '101', 1)"), {building}, QStringLiteral("S_ID"));
        d.execute(QStringLiteral("INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES (?, ?, '可出租')"), {unit, day(-100)});
        const Owner o = newOwner(QStringLiteral("丙"));
        HoldingSave add;
        add.unitId = unit;
        add.ownerNumber = o.number;
        add.ownerName = o.name;
        // The text is parsed to an exact decimal, so a digit lost later is due to the save and not
        // to reading the value.
        add.area = *Decimal::parse(area);
        add.start = today.addDays(-1);
        add.lettable = true;
        const HoldingResult r = saveHolding(d, add, today);
        QCOMPARE(r.message, message);
        QCOMPARE(r.kind, message.isEmpty() ? HoldingResult::Saved : HoldingResult::Refused);
        // The three counts show whether anything was written: refused leaves 0 holdings, 0
        // accounts and the 1 letting row from the setup; accepted gives 1, 1 and 2.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM 业主产业")).toInt(), message.isEmpty() ? 1 : 0);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM 业主表")).toInt(), message.isEmpty() ? 1 : 0);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM 单元出租状态")).toInt(), message.isEmpty() ? 2 : 1);
        // Compared as decimals, so a rounding of the sixth digit in the column would show.
        if (message.isEmpty()) QCOMPARE(Decimal::fromVariant(d.scalar(QStringLiteral("SELECT 面积 FROM 业主产业"))), add.area);
    }

    void feeStandardsRefuseOverlapsAndBackwardPeriods_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("item");
        // The check result is carried as an int, so the enum does not have to be usable as a
        // column type itself.
        QTest::addColumn<int>("result");
        // Stored: item 02 from 2025-01-01 to 2025-07-01 (charged up to June).
        QTest::newRow("after the stored one") << QDate(2025, 7, 1) << QDate() << QStringLiteral("02") << int(parties::ownerfees::Check::Ok);
        // The end date is the first day no longer covered, so 30 June is the last day of the
        // stored standard and collides.
        QTest::newRow("starts inside") << QDate(2025, 6, 30) << QDate() << QStringLiteral("02") << int(parties::ownerfees::Check::Overlaps);
        // Ends on 2 January and so covers 1 January, the one day it shares with the stored
        // standard.
        QTest::newRow("ends inside") << QDate(2024, 1, 1) << QDate(2025, 1, 2) << QStringLiteral("02")
                                     << int(parties::ownerfees::Check::Overlaps);
        // Ending on the day the stored one begins shares no day with it, so the two may touch.
        QTest::newRow("ends where it starts") << QDate(2024, 1, 1) << QDate(2025, 1, 1) << QStringLiteral("02")
                                              << int(parties::ownerfees::Check::Ok);
        QTest::newRow("other item") << QDate(2025, 3, 1) << QDate() << QStringLiteral("03") << int(parties::ownerfees::Check::Ok);
        // Both dates lie after the stored period, so an overlap cannot be what is reported.
        QTest::newRow("end before start") << QDate(2026, 3, 1) << QDate(2026, 2, 1) << QStringLiteral("02")
                                          << int(parties::ownerfees::Check::EndBeforeStart);
    }
    void feeStandardsRefuseOverlapsAndBackwardPeriods()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, item);
        QFETCH(int, result);
        // The stored standard is inserted open and then closed by an update, which finds the row
        // through the id insert has written into the record.
        parties::ownerfees::Standard old;
        old.accountId = 11;
        old.item = QStringLiteral("02");
        old.rate = Decimal::fromText(QStringLiteral("12.5"));
        old.start = QDate(2025, 1, 1);
        QCOMPARE(parties::ownerfees::insert(db(), old), parties::ownerfees::Check::Ok);
        old.end = QDate(2025, 7, 1);
        QCOMPARE(parties::ownerfees::update(db(), old), parties::ownerfees::Check::Ok);

        parties::ownerfees::Standard s;
        s.accountId = 11;
        s.item = item;
        s.rate = 3;
        s.start = start;
        if (end.isValid()) {
            // An end date is given on an existing standard: add it open, then stop it.
            s.start = QDate(2000, 1, 1);
            s.item = QStringLiteral("99");
            // Item 99 from the year 2000 is a parking place that clashes with nothing, so this
            // insert succeeds. The update then moves the row to the item and period under test,
            // and that result is the one compared.
            QCOMPARE(parties::ownerfees::insert(db(), s), parties::ownerfees::Check::Ok);
            s.item = item;
            s.start = start;
            s.end = end;
            QCOMPARE(int(parties::ownerfees::update(db(), s)), result);
        } else {
            QCOMPARE(int(parties::ownerfees::insert(db(), s)), result);
        }
        // Another account's standards are never in the way.
        parties::ownerfees::Standard elsewhere = old;
        elsewhere.accountId = 12;
        elsewhere.end = QDate();
        QCOMPARE(parties::ownerfees::insert(db(), elsewhere), parties::ownerfees::Check::Ok);
    }

    void blankOwnerNumberAndUnstorableRateAreRefused()
    {
        // Turns a call into a text that can be compared: the refusal's message, an empty string
        // when nothing was thrown, or the message with "raw: " in front when the error is not a
        // refusal. A plain database error can thus not pass for the expected one.
        auto refusal = [](const std::function<void()>& f) {
            try {
                f();
            } catch (const DbError& e) {
                return e.isRefusal() ? e.text() : QStringLiteral("raw: ") + e.text();
            }
            return QString();
        };
        const int owners = db().scalar(QStringLiteral("SELECT COUNT(*) FROM 业主信息")).toInt();
        parties::owners::Owner o;
        o.office = QStringLiteral("32");
        o.name = QStringLiteral("无编号");
        // Spaces alone count as no number. With false the number is taken from the record, so
        // nothing is assigned in its place.
        o.number = QStringLiteral("   ");
        QCOMPARE(refusal([&] { parties::owners::insertOwner(db(), o, false); }), QStringLiteral("请输入业主编号！"));
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM 业主信息")).toInt(), owners);

        parties::ownerfees::Standard s;
        s.accountId = 31;
        s.item = QStringLiteral("02");
        s.start = QDate(2024, 1, 1);
        // Five decimals where four fit. It has to be refused and not rounded to a rate of zero.
        s.rate = *Decimal::parse(QStringLiteral("0.00001"));
        const QString tooFine = QStringLiteral("收费标准超出可以保存的范围：整数部分最多11位，小数最多4位！");
        QCOMPARE(refusal([&] { parties::ownerfees::insert(db(), s); }), tooFine);
        // The other end of the range, with too many digits before the point; the message is the
        // same.
        s.rate = Decimal::max();
        QCOMPARE(refusal([&] { parties::ownerfees::insert(db(), s); }), tooFine);
        QVERIFY(parties::ownerfees::list(db(), 31).isEmpty());
    }

    // The rate a standard stores is checked by insert and update themselves: a refused
    // rate leaves WYDJ as it was, an accepted one reads back exactly.
    void feeStandardRates_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("message");
        QTest::newRow("-10") << QStringLiteral("-10") << QStringLiteral("收费标准不能小于零，请重新输入！");
        // The smallest negative amount four decimals can express is still refused as negative and
        // does not pass as zero.
        QTest::newRow("-0.0001") << QStringLiteral("-0.0001") << QStringLiteral("收费标准不能小于零，请重新输入！");
        QTest::newRow("five decimals") << QStringLiteral("1.23456") << QStringLiteral("收费标准超出可以保存的范围：整数部分最多11位，小数最多4位！");
        QTest::newRow("zero") << QStringLiteral("0") << QString();
        QTest::newRow("four decimals") << QStringLiteral("1.2345") << QString();
    }
    void feeStandardRates()
    {
        QFETCH(QString, rate);
        QFETCH(QString, message);
        // Static, so it keeps counting over the data rows and each one works on an account number
        // of its own, beginning with 9001.
        static qint64 account = 9000;
        parties::ownerfees::Standard s;
        s.accountId = ++account;
        s.item = QStringLiteral("02");
        s.rate = Decimal::fromText(QStringLiteral("5"));
        s.start = QDate(2024, 1, 1);
        QCOMPARE(parties::ownerfees::insert(db(), s), parties::ownerfees::Check::Ok);
        // Taken once the valid standard is in. A refused rate must leave the table identical to
        // this, for the insert as well as for the update.
        const QStringList before = tableSnapshot(db(), {QStringLiteral("WYDJ")});
        // The new standard uses item 03, so the stored one on item 02 cannot cause an overlap. The
        // edited one keeps its id and therefore addresses the stored row.
        parties::ownerfees::Standard typed = s;
        typed.id = 0;
        typed.rate = *Decimal::parse(rate);
        typed.item = QStringLiteral("03");
        parties::ownerfees::Standard edited = s;
        edited.rate = *Decimal::parse(rate);
        // The check is also available by itself: it returns the text the exceptions carry, or an
        // empty one for a rate that is accepted.
        QCOMPARE(parties::ownerfees::rateRefusal(*Decimal::parse(rate)), message);
        for (parties::ownerfees::Standard* w : {&typed, &edited}) {
            try {
                // The pointer decides between inserting the new standard and updating the stored
                // one, so both paths go through the same checks.
                const parties::ownerfees::Check c =
                    w == &typed ? parties::ownerfees::insert(db(), *w) : parties::ownerfees::update(db(), *w);
                QCOMPARE(c, parties::ownerfees::Check::Ok);
                // Reached when nothing was thrown, which is right for an accepted rate and an
                // error for a refused one.
                QVERIFY2(message.isEmpty(), "a refused rate was stored");
            } catch (const DbError& e) {
                QVERIFY(e.isRefusal());
                QCOMPARE(e.text(), message);
                QCOMPARE(tableSnapshot(db(), {QStringLiteral("WYDJ")}), before);
            }
        }
        // After an accepted rate the account has two standards, the added and the edited one, and
        // both must hold exactly the typed value.
        if (message.isEmpty())
            for (const parties::ownerfees::Standard& stored : parties::ownerfees::list(db(), account))
                QCOMPARE(stored.rate, *Decimal::parse(rate));
    }

    void feeStandardRoundTripAndDeleteItem()
    {
        parties::ownerfees::Standard a;
        a.accountId = 21;
        a.item = QStringLiteral("02");
        a.rate = Decimal::fromText(QStringLiteral("8.88"));
        a.byArea = true;
        a.precision = QStringLiteral("角");
        a.rounding = QStringLiteral("余数进位");
        a.department = QStringLiteral("0101");
        a.start = QDate(2024, 1, 1);
        a.note = QStringLiteral("旧标准");
        QCOMPARE(parties::ownerfees::insert(db(), a), parties::ownerfees::Check::Ok);
        // Closed on the day the next standard begins. The end day is not covered, so the following
        // insert does not overlap.
        a.end = QDate(2025, 1, 1);
        QCOMPARE(parties::ownerfees::update(db(), a), parties::ownerfees::Check::Ok);
        // Starts as a copy, including the id, but insert gives the record an id of its own; both
        // ids are used in the queries below.
        parties::ownerfees::Standard b = a;
        b.start = QDate(2025, 1, 1);
        b.end = QDate();
        b.rounding.clear();
        b.department.clear();
        QCOMPARE(parties::ownerfees::insert(db(), b), parties::ownerfees::Check::Ok);

        // Editing with no rounding or department chosen keeps the stored ones; unticking by-area clears it.
        a.rounding.clear();
        a.department.clear();
        // The by-area flag is taken as given, unlike an empty rounding or department, because an
        // unticked box is a real choice.
        a.byArea = false;
        QCOMPARE(parties::ownerfees::update(db(), a), parties::ownerfees::Check::Ok);
        QList<parties::ownerfees::Standard> all = parties::ownerfees::list(db(), 21);
        // The earlier standard comes first, so index 0 is the edited one and index 1 its
        // successor.
        QCOMPARE(all.size(), 2);
        QCOMPARE(all[0].rate.toString(2), QStringLiteral("8.88"));
        QCOMPARE(all[0].rounding, QStringLiteral("余数进位"));
        QCOMPARE(all[0].department, QStringLiteral("0101"));
        QVERIFY(!all[0].byArea);
        QCOMPARE(all[0].end, QDate(2025, 1, 1));
        // For a new standard there is nothing stored to fall back on, so the empty rounding is
        // what is kept.
        QVERIFY(all[1].rounding.isEmpty());
        // The open standard has 0 here. The column name is spelled this way in the table and must
        // be written the same in queries.
        QCOMPARE(db().scalar(QStringLiteral("SELECT Histroy FROM WYDJ WHERE ID = ?"), {b.id}).toInt(), 0);
        // Clearing by-area leaves the column NULL, not an empty text or a zero.
        QVERIFY(db().scalar(QStringLiteral("SELECT 计算方式 FROM WYDJ WHERE ID = ?"), {a.id}).isNull());

        // Deleting the fee item takes both of its standards on this account, the ended one
        // too; another item of the account and the same item of another account stay.
        parties::ownerfees::Standard other = b;
        other.item = QStringLiteral("03");
        QCOMPARE(parties::ownerfees::insert(db(), other), parties::ownerfees::Check::Ok);
        parties::ownerfees::Standard elsewhere = b;
        elsewhere.accountId = 22;
        QCOMPARE(parties::ownerfees::insert(db(), elsewhere), parties::ownerfees::Check::Ok);
        // Returns the number of rows removed. The removal goes by account and item, without regard
        // to the dates.
        QCOMPARE(parties::ownerfees::removeItem(db(), 21, QStringLiteral("02")), 2);
        all = parties::ownerfees::list(db(), 21);
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].id, other.id);
        QCOMPARE(parties::ownerfees::list(db(), 22).size(), 1);
    }
};

QTEST_MAIN(TestOwners)
#include "tst_owners.moc"
