/*
 * Runs the contract functions against one database that initTestCase sets up and the cases share,
 * so what one case leaves behind is still there for the next. To stay out of each other's way,
 * cases let fresh units from newUnit and measure counts before and after instead of assuming
 * totals. saveNew stores a valid draft and approve writes the approval straight into its row; from
 * there sign, putInForce and terminate move the state on. Results are read back through the
 * loaders, history and count, so the stored rows are checked besides the returned outcome. Calls
 * that need today's date get the fixed m_now, which keeps expected dates such as 2025-03-11
 * stable.
 */
#include <QtTest/QtTest>

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/messages.h"
#include "common/prompter.h"
#include "common/numbering.h"
#include "common/session.h"
#include "contracts/contractdata.h"
#include "contracts/satellites.h"
#include "property/units.h"
#include "support/testdb.h"

using namespace contracts;

// Lease contracts on a real database: the life cycle with the units' letting
// history after each step, overlap refusals, numbering, payment modes, tiers and
// attachments.
class TestContracts : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    Session m_user;
    // Stays 0 until initTestCase finds the building; newUnit puts its units there, so it must not
    // run earlier.
    qint64 m_building = 0;
    // Goes up with each newUnit call and is never reset, which keeps the unit numbers distinct
    // over the whole run.
    int m_units = 0;
    // Today for the calls that take a date: a unit given back on 2025-03-10 is free from
    // 2025-03-11.
    const QDateTime m_now{QDate(2025, 3, 10), QTime(10, 0)};

    // The helpers and the code under test use this one connection, so a Transaction opened in a
    // case also covers the rows its helpers write.
    Db& db() { return Db::shared(); }

    // A lettable unit of its own for each case.
    qint64 newUnit()
    {
        // The counter is raised first and padded to three digits: the first unit is T001, the
        // twelfth T012.
        const QString number = QStringLiteral("T%1").arg(++m_units, 3, 10, QLatin1Char('0'));
        const qint64 id = db().insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期) VALUES (?, ?, 1, '50', ?)"),
                                      {m_building, number, dateParam(QDate(2020, 1, 1))}, QStringLiteral("S_ID"));
        // The open state from 2020-01-01 is what a lease start closes, so it shows up as the first
        // entry of each expected history. The leases in these cases must start after that day.
        db().execute(QStringLiteral("INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态, 商铺业态) VALUES (?, ?, '可出租', '零售')"),
                     {id, dateParam(QDate(2020, 1, 1))});
        return id;
    }
    // A unit picked for a contract but not linked to it yet: linkId keeps its default, while the
    // rows that come back in SaveOutcome::units carry the id of their saved link. The number is
    // just the unit's id as text, not its T number.
    static UnitRow row(qint64 unit)
    {
        UnitRow r;
        r.unitId = unit;
        r.number = QString::number(unit);
        return r;
    }
    // Saves a new draft that is valid apart from what the caller varies. An empty number asks for
    // automatic numbering; a given one is passed on untouched, blanks included. The outcome is not
    // checked here, so a caller that goes on to use the id relies on ok being true.
    SaveOutcome saveNew(const QList<qint64>& units, const QDate& start, const QDate& end, const QString& number = QString())
    {
        SaveInput in;
        in.automaticNumber = number.isEmpty();
        in.header.number = number;
        in.header.office = QStringLiteral("32");
        in.header.name = QStringLiteral("测试合同");
        in.header.tenantNo = QStringLiteral("KH-000003");
        in.header.tenantName = QStringLiteral("李明");
        in.header.location = QStringLiteral("[A座1层]T");
        in.header.area = Decimal::fromText(QStringLiteral("50"));
        in.header.start = start;
        in.header.end = end;
        for (qint64 u : units) in.units << row(u);
        return save(db(), in, m_user, m_now);
    }
    // Puts the contract into the state that sign accepts by writing the submission and the passed
    // approval directly. From then on the contract is no longer a draft: save, removeUnit and
    // remove refuse it.
    void approve(qint64 id)
    {
        db().execute(QStringLiteral("UPDATE 合同信息 SET 提交日期 = ?, 流转结束日期 = ?, 流转通过 = 1, 合同状态 = '审批中' WHERE ID = ?"),
                     {dateParam(QDate(2025, 1, 2)), dateTimeParam(QDateTime(QDate(2025, 1, 3), QTime(9, 0))), id});
    }
    // The unit's letting history as "from..to state" texts.
    static QStringList history(qint64 unit)
    {
        QStringList out;
        // An open state has no end date, and a null QDate prints as empty text, hence entries such
        // as "2025-01-01.. 已出租". Neighbouring entries share a date: the day one state ends is the
        // first day of the next.
        for (const StateRow& r : property::units::history(Db::shared(), unit))
            out << QStringLiteral("%1..%2 %3").arg(r.from.toString(Qt::ISODate), r.to.toString(Qt::ISODate), r.state);
        return out;
    }
    int count(const QString& sql, const QVariantList& binds) { return db().scalar(sql, binds).toInt(); }

private slots:
    void initTestCase()
    {
        // Must come first, because the lookups below already go through the connection.
        m_db = std::make_unique<TestDb>(true);
        m_user.CurrentUserNo = QStringLiteral("0007");
        m_user.CurrentUserName = QStringLiteral("测试员");
        // Ordering by L_ID makes the choice repeatable. With no building for the office the
        // conversion gives 0 and the check below fails, and after a failed initTestCase Qt Test
        // runs none of the cases.
        m_building = db().scalar(QStringLiteral("SELECT L_ID FROM 楼表 WHERE 管理处 = '32' ORDER BY L_ID")).toLongLong();
        QVERIFY(m_building > 0);
        // Created only where the database lacks it. The delete case needs the table to show that a
        // fee standard blocks the removal of its contract.
        if (!db().tableExists(QStringLiteral("合同收费标准设置")))
            db().execute(QStringLiteral("CREATE TABLE 合同收费标准设置 (ID INTEGER, 合同编号 TEXT, 收费项目代号 TEXT, 收费项目名称 TEXT)"));
    }
    void cleanupTestCase() { m_db.reset(); }

    void demoContractsAreLet()
    {
        // The demo lets units of this building under contracts in force; one of them
        // holds two units.
        const QList<ListEntry> inForce = list(db(), QStringLiteral("32"), {m_building}, 0);
        QVERIFY(!inForce.isEmpty());
        std::optional<ContractHeader> c;
        // The loop does not stop once the two-unit contract is found, because the state of every
        // listed contract is to be checked. The test on c keeps the first match.
        for (const ListEntry& e : inForce) {
            const std::optional<ContractHeader> one = loadByNumber(db(), e.number);
            QVERIFY(one);
            QCOMPARE(one->state, QStringLiteral("履行中"));
            if (!c && currentUnits(db(), one->id, QDate(2025, 1, 1)).size() == 2) c = one;
        }
        QVERIFY(c);
        // These three counts describe the demo contract that holds two units; they have to change
        // together with the demo data.
        QCOMPARE(paymentModes(db(), c->id).size(), 2);
        QCOMPARE(tiers(db(), c->number).size(), 3);
        QCOMPARE(attachments(db(), c->id).size(), 1);
    }

    void lifeCycleWithLettingHistory()
    {
        // The last argument picks the group: 0 lists contracts in force, 1 those that have ended.
        // The size is taken beforehand so that the later comparison with one more does not depend
        // on demo rows or on other cases.
        const qsizetype inForceBefore = list(db(), QStringLiteral("32"), {m_building}, 0).size();
        const qint64 u1 = newUnit(), u2 = newUnit(), u3 = newUnit();
        // The blanks around the number are deliberate: the save has to store and return it
        // trimmed.
        SaveOutcome s = saveNew({u1, u2}, QDate(2025, 1, 1), QDate(2026, 12, 31), QStringLiteral(" HT-LIFE "));
        QVERIFY2(s.ok, qPrintable(s.message));
        QCOMPARE(s.number, QStringLiteral("HT-LIFE"));
        // The rows come back in the order they were given, so at(0) is u1 and at(1) is u2. Later
        // steps hand these link ids to removeUnit.
        QVERIFY(s.units.at(0).linkId > 0 && s.units.at(1).linkId > 0);
        // The lease closes the open state on its start day and opens a let one. That one gets no
        // end date, although the lease itself ends on 2026-12-31.
        QCOMPARE(history(u1), (QStringList{"2020-01-01..2025-01-01 可出租", "2025-01-01.. 已出租"}));
        std::optional<ContractHeader> c = loadById(db(), s.id);
        QCOMPARE(c->state, QStringLiteral("签约中"));
        // A typed number takes no serial from the automatic series, so the serial is stored as 0.
        QCOMPARE(c->serial, 0);
        QCOMPARE(c->tenantNo, QStringLiteral("KH-000003"));

        // Edit: another name and a third unit; the saved links stay as they were.
        SaveInput edit;
        // The loaded header carries the contract's id, which makes this save change the stored
        // contract instead of adding one.
        edit.header = *c;
        edit.header.name = QStringLiteral("改名后的合同");
        edit.units = s.units;
        edit.units << row(u3);
        // s now holds the outcome of the edit; the link ids used further down are read from it.
        s = save(db(), edit, m_user, m_now);
        QVERIFY2(s.ok, qPrintable(s.message));
        QCOMPARE(loadById(db(), s.id)->name, QStringLiteral("改名后的合同"));
        QCOMPARE(currentUnits(db(), s.id, m_now.date()).size(), 3);
        // Exactly three link rows: the two saved links were kept, not written a second time beside
        // the new one.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM 合同单元信息 WHERE 合同ID = ?"), {s.id}), 3);

        // Removing a unit gives it back from tomorrow.
        QVERIFY(removeUnit(db(), s.id, s.units.at(1).linkId, m_now.date()).ok);
        QCOMPARE(history(u2), (QStringList{"2020-01-01..2025-01-01 可出租", "2025-01-01..2025-03-11 已出租", "2025-03-11.. 可出租"}));

        // Signing waits for the approval; the steps check the state themselves.
        contracts::Outcome o = sign(db(), s.id, QStringLiteral("2025-01-05"), QStringLiteral("A-1"), false);
        QVERIFY(!o.ok);
        approve(s.id);
        QVERIFY(!save(db(), edit, m_user, m_now).ok); // submitted: no more edits
        QVERIFY(!removeUnit(db(), s.id, s.units.at(0).linkId, m_now.date()).ok);
        // The date is looked at before the number, and a number of blanks counts as empty. Neither
        // refusal changes the contract, since the same call with good input succeeds below.
        QCOMPARE(sign(db(), s.id, QString(), QStringLiteral("A-1"), false).message, QStringLiteral("请输入正确的签订日期"));
        QCOMPARE(sign(db(), s.id, QStringLiteral("2025-01-05"), QStringLiteral(" "), false).message,
                 QStringLiteral("请输入正式合同编号！"));
        QVERIFY(!terminate(db(), s.id, QStringLiteral("2025-06-30"), QString()).ok); // not in force yet
        QVERIFY(sign(db(), s.id, QStringLiteral("2025-01-05"), QStringLiteral("A-1"), false).ok);
        c = loadById(db(), s.id);
        QCOMPARE(c->state, QStringLiteral("签约完成"));
        // With false as its last argument sign only completes the signing; the effective date
        // stays unset until putInForce is called.
        QVERIFY(!c->effectiveOn.isValid());
        // There is no month 13, so the text does not parse as a date and the contract stays signed
        // but not in force.
        QCOMPARE(putInForce(db(), s.id, QStringLiteral("2025-13-01"), QStringLiteral("A-1")).message,
                 QStringLiteral("请输入正确的生效日期！"));
        // The number given here replaces the A-1 from the signing, as the archive number read back
        // below shows.
        QVERIFY(putInForce(db(), s.id, QStringLiteral("2025-01-06"), QStringLiteral("A-2")).ok);
        c = loadById(db(), s.id);
        QCOMPARE(c->state, QStringLiteral("履行中"));
        QCOMPARE(c->archiveNo, QStringLiteral("A-2"));
        QCOMPARE(list(db(), QStringLiteral("32"), {m_building}, 0).size(), inForceBefore + 1);

        // Termination: refused before the start or without a date; then ends the links
        // and gives the units back from the next day.
        QCOMPARE(terminate(db(), s.id, QStringLiteral("  "), QString()).message, QStringLiteral("尚未输入中止日期，请输入中止日期！"));
        // The lease starts on 2025-01-01, so the day before it is too early to end it.
        QVERIFY(!terminate(db(), s.id, QStringLiteral("2024-12-31"), QString()).ok);
        QVERIFY(terminate(db(), s.id, QStringLiteral("2025-06-30"), QString()).ok);
        c = loadById(db(), s.id);
        QCOMPARE(c->state, QStringLiteral("已中止"));
        QCOMPARE(c->terminatedOn, QDate(2025, 6, 30));
        QVERIFY(c->reason.isEmpty());
        // No link may stay open. This covers the link of u2 too, which had already ended when that
        // unit was removed in March.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM 合同单元信息 WHERE 合同ID = ? AND 终止日期 IS NULL"), {s.id}), 0);
        // 2025-06-30 is the last day let, so the state changes on 2025-07-01.
        QCOMPARE(history(u1), (QStringList{"2020-01-01..2025-01-01 可出租", "2025-01-01..2025-07-01 已出租", "2025-07-01.. 可出租"}));
        QCOMPARE(history(u3).last(), QStringLiteral("2025-07-01.. 可出租"));
        // The two are u1 and u3; u2 left the contract in March.
        QCOMPARE(currentUnits(db(), s.id, QDate(2025, 6, 1)).size(), 2); // ending in the future: still listed
        // A unit without an open letting state drops out where one is required.
        db().execute(QStringLiteral("UPDATE 单元出租状态 SET 终止日期 = ? WHERE 单元ID = ? AND 终止日期 IS NULL"),
                     {dateParam(QDate(2025, 8, 1)), u3});
        // With true as the last argument a unit also needs an open letting state. That of u3 has
        // just been closed, which leaves u1; the next check shows that without the argument the
        // links alone decide.
        QCOMPARE(currentUnits(db(), s.id, QDate(2025, 6, 1), true).size(), 1);
        QCOMPARE(currentUnits(db(), s.id, QDate(2025, 6, 1)).size(), 2);
        // The links ended with 2025-06-30, so the day after it no unit is current any more.
        QCOMPARE(currentUnits(db(), s.id, QDate(2025, 7, 1)).size(), 0);
        QVERIFY(!terminate(db(), s.id, QStringLiteral("2025-07-30"), QString()).ok); // final
        // Mind the two wordings: the list shows an ended contract as 已终止, while the state stored
        // in the header reads 已中止.
        const QList<ListEntry> ended = list(db(), QStringLiteral("32"), {m_building}, 1);
        QVERIFY(
            std::any_of(ended.begin(), ended.end(), [](const ListEntry& e) { return e.text() == QStringLiteral("HT-LIFE 李明 已终止"); }));

        // The unit is free again for a lease from the day after the termination.
        QVERIFY(linkBlocker(db(), 0, u1, QDate(2025, 7, 1), QDate(2026, 6, 30)).isEmpty());
        // The termination day still belongs to the old lease, so a start on it is blocked while
        // one on 2025-07-01 is not. An empty text means nothing is in the way; contract id 0 is
        // passed for a lease that is not stored yet.
        QVERIFY(!linkBlocker(db(), 0, u1, QDate(2025, 6, 30), QDate(2026, 6, 30)).isEmpty());
    }

    void signImmediatelyPutsInForce()
    {
        const SaveOutcome s = saveNew({newUnit()}, QDate(2025, 1, 1), QDate(2025, 12, 31), QStringLiteral("HT-IMM"));
        approve(s.id);
        // With true as its last argument sign uses the signing date as the effective date too and
        // goes straight to 履行中. A signing date well before the lease start of 2025-01-01 is
        // accepted.
        QVERIFY(sign(db(), s.id, QStringLiteral("2023-04-26"), QStringLiteral("A-1"), true).ok);
        const std::optional<ContractHeader> c = loadById(db(), s.id);
        QCOMPARE(c->signedOn, QDate(2023, 4, 26));
        QCOMPARE(c->effectiveOn, QDate(2023, 4, 26));
        QCOMPARE(c->state, QStringLiteral("履行中"));
        // The contract is in force already, so it cannot be put in force a second time.
        QVERIFY(!putInForce(db(), s.id, QStringLiteral("2023-05-01"), QStringLiteral("A-1")).ok);
    }

    // Saving a draft again lets its saved units again: a current state changed meanwhile
    // reads "已出租" once more; a unit without a current state is given none.
    void savingAgainLetsTheSavedUnits()
    {
        const qint64 changed = newUnit(), closed = newUnit();
        const SaveOutcome s = saveNew({changed, closed}, QDate(2025, 1, 1), QDate(2025, 12, 31), QStringLiteral("HT-RELET"));
        QVERIFY2(s.ok, qPrintable(s.message));
        // Changes the open row in place, without ending it or adding another, so the history still
        // has two entries before the second save.
        db().execute(QStringLiteral("UPDATE 单元出租状态 SET 状态 = '保留用房' WHERE 单元ID = ? AND 终止日期 IS NULL"), {changed});
        db().execute(QStringLiteral("UPDATE 单元出租状态 SET 终止日期 = ? WHERE 单元ID = ? AND 终止日期 IS NULL"),
                     {dateParam(QDate(2025, 2, 1)), closed});
        SaveInput again;
        again.header = *loadById(db(), s.id);
        again.units = s.units;
        const SaveOutcome resaved = save(db(), again, m_user, m_now);
        QVERIFY2(resaved.ok, qPrintable(resaved.message));
        // Still two entries: the save rewrote the open row's state rather than closing it and
        // starting a new one.
        QCOMPARE(history(changed), (QStringList{"2020-01-01..2025-01-01 可出租", "2025-01-01.. 已出租"}));
        QVERIFY(!property::units::openState(db(), closed));
        // Both links are kept once each, including that of the unit for which no state was opened.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM 合同单元信息 WHERE 合同ID = ?"), {s.id}), 2);
    }

    void deleteTakesEverythingWithIt()
    {
        const qint64 u = newUnit();
        const SaveOutcome s = saveNew({u}, QDate(2025, 1, 1), QDate(2025, 12, 31), QStringLiteral("HT-DEL"));
        QVERIFY(s.ok);
        // The form holds plain texts; checkPaymentMode turns them into what savePaymentMode
        // stores. An id of 0 adds a payment mode.
        PaymentForm pf{QStringLiteral("01"), QStringLiteral("2025-01-01"), QStringLiteral("2025-10-01"), QStringLiteral("3"),
                       QString()};
        QVERIFY(savePaymentMode(db(), s.id, 0, checkPaymentMode(pf), true, QString()).ok);
        QList<TierRow> rows{
            {0, QString(), QStringLiteral("2025-01-01"), QStringLiteral("2025-12-31"), QStringLiteral("1000"), QString(), QString()}};
        // The whole list is passed together with the index of the row to save, here 0. A row id of
        // 0 marks a tier that is not stored yet.
        QVERIFY(saveTier(db(), s.id, rows, 0, m_user, m_now).ok);
        db().execute(QStringLiteral("INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES (?, 'a.txt', ?, '文件')"),
                     {s.id, QByteArray("abc")});

        db().execute(QStringLiteral("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称) VALUES ('HT-DEL', '01', '租金')"));
        // Only the fee standard stands in the way: the payment mode, the tier and the attachment
        // are all still there when the second attempt succeeds. Callers can tell this refusal by
        // its code instead of by its text.
        const contracts::Outcome kept = remove(db(), s.id, m_now.date());
        QCOMPARE(kept.message, QStringLiteral("已设置合同对应的收费标准。如需删除合同信息，请先删除对应的收费标准和应收帐款！"));
        QCOMPARE(kept.refusal, contracts::Outcome::Refusal::FeeStandardsSet);
        QCOMPARE(feeItems(db(), QStringLiteral("HT-DEL")), (QList<FeeChoice>{{QStringLiteral("01"), QStringLiteral("租金")}}));
        db().execute(QStringLiteral("DELETE FROM 合同收费标准设置 WHERE 合同编号 = 'HT-DEL'"));

        QVERIFY(remove(db(), s.id, m_now.date()).ok);
        QVERIFY(!loadById(db(), s.id));
        // A table name cannot be bound as a parameter, so it is put into the text. The rent tiers
        // are checked separately below because their rows are found by contract number, not by
        // contract id.
        for (const char* t : {"合同单元信息", "合同信息附件", "合同支付方式设置"})
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE 合同ID = ?").arg(QString::fromUtf8(t)), {s.id}), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM 商铺基本租金设置 WHERE 合同编号 = 'HT-DEL'"), {}), 0);
        // Deleting on 2025-03-10 gives the unit back from the next day, as removing a single unit
        // does.
        QCOMPARE(history(u).last(), QStringLiteral("2025-03-11.. 可出租"));

        // A contract with nothing attached but its unit, so the refusal can only come from its
        // having been submitted.
        const SaveOutcome submitted = saveNew({newUnit()}, QDate(2025, 1, 1), QDate(2025, 12, 31), QStringLiteral("HT-DEL2"));
        approve(submitted.id);
        QVERIFY(!remove(db(), submitted.id, m_now.date()).ok);
    }

    void overlapRefusals_data()
    {
        QTest::addColumn<QDate>("terminated"); // the earlier lease's termination, null for none
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<bool>("refused");
        // The earlier lease runs 2025-01-01 .. 2025-12-31.
        QTest::newRow("inside") << QDate() << QDate(2025, 6, 1) << QDate(2026, 6, 1) << true;
        // Both end days belong to a lease, so one shared day is already an overlap: the new lease
        // ends on 2025-01-01, the day the earlier one starts.
        QTest::newRow("touches its start") << QDate() << QDate(2024, 6, 1) << QDate(2025, 1, 1) << true;
        QTest::newRow("touches its end") << QDate() << QDate(2025, 12, 31) << QDate(2026, 12, 31) << true;
        QTest::newRow("around it") << QDate() << QDate(2024, 1, 1) << QDate(2027, 1, 1) << true;
        QTest::newRow("after it") << QDate() << QDate(2026, 1, 1) << QDate(2026, 12, 31) << false;
        QTest::newRow("before it") << QDate() << QDate(2024, 1, 1) << QDate(2024, 12, 31) << false;
        // A termination date takes the place of the agreed end. After 2025-06-30 the unit is free
        // from 2025-07-01, although the earlier lease was to run until 2025-12-31.
        QTest::newRow("terminated, on its last day") << QDate(2025, 6, 30) << QDate(2025, 6, 30) << QDate(2026, 6, 30) << true;
        QTest::newRow("terminated, from the next day") << QDate(2025, 6, 30) << QDate(2025, 7, 1) << QDate(2026, 6, 30) << false;
        // Being terminated is not enough by itself: the earlier lease keeps the unit until
        // 2025-11-30, and a start on 2025-07-01 falls before that.
        QTest::newRow("ending in the future still holds") << QDate(2025, 11, 30) << QDate(2025, 7, 1) << QDate(2026, 6, 30) << true;
    }
    void overlapRefusals()
    {
        QFETCH(QDate, terminated);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(bool, refused);
        const qint64 u = newUnit();
        // Numbered automatically because the body runs once for each data row and a fixed number
        // would already be taken on the second run.
        const SaveOutcome first = saveNew({u}, QDate(2025, 1, 1), QDate(2025, 12, 31));
        QVERIFY2(first.ok, qPrintable(first.message));
        // Only a contract in force can be terminated, so the draft is first approved and then
        // signed with immediate effect.
        if (terminated.isValid()) {
            approve(first.id);
            QVERIFY(sign(db(), first.id, QStringLiteral("2025-01-01"), QStringLiteral("Z"), true).ok);
            QVERIFY(terminate(db(), first.id, userDateText(terminated), QStringLiteral("退租")).ok);
        }
        // Taken after the first lease is stored: a refused second save must not leave a contract
        // row behind.
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM 合同信息"), {});
        const SaveOutcome second = saveNew({u}, start, end);
        QCOMPARE(!second.ok, refused);
        if (refused) {
            QCOMPARE(second.message, QStringLiteral("您所选择的商铺中存在已经被租赁掉的商铺，请核对！\r\n"
                                                    "您重新进入房源选择，重新选择后再按确定按钮保存！"));
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM 合同信息"), {}), before);
        }
    }

    void oneUnitOnceInAContract()
    {
        const qint64 u = newUnit();
        QVERIFY(!saveNew({u, u}, QDate(2025, 1, 1), QDate(2025, 12, 31)).ok);
        const SaveOutcome s = saveNew({u}, QDate(2025, 1, 1), QDate(2025, 12, 31));
        SaveInput again;
        again.header = *loadById(db(), s.id);
        again.units = s.units;
        // The unit is listed twice now, once with its saved link and once as a new row, which is
        // refused just like the doubled unit in a new contract.
        again.units << row(u);
        QVERIFY(!save(db(), again, m_user, m_now).ok);
        // Passing the contract's own id makes no exception for a unit it already holds, so the
        // same unit cannot be picked for it again.
        QVERIFY(!linkBlocker(db(), s.id, u, QDate(2025, 1, 1), QDate(2025, 12, 31)).isEmpty());
    }

    void movingTheLeaseIntoAnotherIsRefused()
    {
        const qint64 u = newUnit();
        QVERIFY(saveNew({u}, QDate(2025, 1, 1), QDate(2025, 12, 31)).ok);
        // Back to back is allowed: the first lease ends on 2025-12-31 and this one starts the day
        // after.
        const SaveOutcome next = saveNew({u}, QDate(2026, 1, 1), QDate(2026, 12, 31));
        QVERIFY2(next.ok, qPrintable(next.message));
        SaveInput edit;
        edit.header = *loadById(db(), next.id);
        edit.units = next.units;
        edit.header.name = QStringLiteral("只改名称");
        // The contract's own saved links do not count against it here, otherwise no draft could be
        // saved twice.
        QVERIFY(save(db(), edit, m_user, m_now).ok);
        // The lease would now share October to December 2025 with the first one. The overlap check
        // therefore has to cover units already linked when the dates move, not just newly added
        // ones.
        edit.header.start = QDate(2025, 10, 1);
        QVERIFY(!save(db(), edit, m_user, m_now).ok);
        // The refused edit must leave the stored dates alone.
        QCOMPARE(loadById(db(), next.id)->start, QDate(2026, 1, 1));
    }

    void automaticNumbering()
    {
        // Worked out from the same rule, user and date that the save gets, so the test holds no
        // fixed prefix beyond the HT checked below.
        const QString prefix = DocumentNumberPrefix(db(), numberingRule(), m_user, m_now.date()) + QLatin1Char('-');
        QVERIFY(prefix.startsWith(QStringLiteral("HT")));
        const SaveOutcome a = saveNew({newUnit()}, QDate(2025, 1, 1), QDate(2025, 12, 31));
        QVERIFY2(a.ok, qPrintable(a.message));
        QVERIFY(a.number.startsWith(prefix));
        // Read back rather than assumed, because cases that ran earlier may have taken numbers
        // from the same series.
        const qint64 serial = loadById(db(), a.id)->serial;
        // A typed number equal to the next automatic one is stepped over.
        const QString next = prefix + QStringLiteral("%1").arg(serial + 1, 6, 10, QLatin1Char('0'));
        QVERIFY(saveNew({newUnit()}, QDate(2025, 1, 1), QDate(2025, 12, 31), next).ok);
        // If a has serial 7, the typed contract bears the number ending in 000008 but no serial.
        // Going by the serials alone would offer 8 again; the number itself has to be compared,
        // and b gets 000009.
        const SaveOutcome b = saveNew({newUnit()}, QDate(2025, 1, 1), QDate(2025, 12, 31));
        QCOMPARE(b.number, prefix + QStringLiteral("%1").arg(serial + 2, 6, 10, QLatin1Char('0')));

        // The number is taken between reading and writing it: the save tries again
        // (the competing row is written on this connection, so the retry's rollback
        // takes it away again and the same number comes back free).
        const qint64 other = newUnit();
        // The hook runs once the save has chosen its number and is about to insert, and takes
        // exactly that number. The unit is made before the save starts, so the rollback does not
        // remove it as well.
        RunningNumberSeries::setBeforeInsertHook([&] {
            db().execute(QStringLiteral("INSERT INTO 合同信息 (合同编号, 流水号) VALUES (?, ?)"),
                         {prefix + QStringLiteral("%1").arg(serial + 3, 6, 10, QLatin1Char('0')), serial + 3});
        });
        const SaveOutcome c = saveNew({other}, QDate(2025, 1, 1), QDate(2025, 12, 31));
        // The hook is shared state that outlives this case. It is cleared before the checks
        // because a failing QVERIFY2 returns from the function at once.
        RunningNumberSeries::setBeforeInsertHook({});
        QVERIFY2(c.ok, qPrintable(c.message));
        QCOMPARE(c.number, prefix + QStringLiteral("%1").arg(serial + 3, 6, 10, QLatin1Char('0')));

        // A taken typed number is refused by its trimmed text.
        const SaveOutcome taken = saveNew({newUnit()}, QDate(2025, 1, 1), QDate(2025, 12, 31), QLatin1Char(' ') + next + QLatin1Char(' '));
        // The message quotes the number without the blanks typed around it, and the refusal code
        // lets a caller recognise the case without reading the text.
        QCOMPARE(taken.message, next + QStringLiteral("编号的合同已经存在，请输入其他的合同编号"));
        QCOMPARE(taken.refusal, contracts::Outcome::Refusal::NumberTaken);

        // Without a numbering rule the prefix is empty: the dash and the next serial of the
        // one series over the whole table.
        {
            Transaction tx(db());
            db().execute(QStringLiteral("DELETE FROM Temp_Type WHERE TypeName = ?"), {numberingRule()});
            const SaveOutcome none = saveNew({newUnit()}, QDate(2025, 1, 1), QDate(2025, 12, 31));
            QVERIFY2(none.ok, qPrintable(none.message));
            // The serial runs on even though the prefix has changed: with 7 for a, b took 9 and c
            // took 10, so this one becomes -000011.
            QCOMPARE(none.number, QStringLiteral("-%1").arg(serial + 4, 6, 10, QLatin1Char('0')));
        } // rolled back: the rule is there again
    }

    void withoutLeaseTypeNothingIsSaved()
    {
        // Never committed, so the renamed type is put back when the case ends, also when a check
        // fails.
        Transaction tx(db());
        db().execute(QStringLiteral("UPDATE 合同类型 SET 合同类型 = '旧租赁' WHERE 合同类型 = '租赁合同'"));
        QCOMPARE(saveNew({newUnit()}, QDate(2025, 1, 1), QDate(2025, 12, 31), QStringLiteral("HT-NOTYPE")).message,
                 QStringLiteral("合同类型设置中尚未设置租赁合同，无法新增合同！"));
    }

    // The save checks the header's numbers itself, whoever calls it: nothing is stored
    // that the columns would round, cut or that means nothing below zero.
    void saveRefusesNumbersItCannotKeep_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<Decimal>("value");
        QTest::addColumn<QString>("message");
        // The values are parsed from text, so 0.000001 does not pass through a double on its way
        // into the table.
        const auto d = [](const char* t) { return *Decimal::parse(QString::fromLatin1(t)); };
        QTest::newRow("amount at the Decimal's largest") << "amount" << Decimal::max() << "合同金额最多保留两位小数，请核对！";
        // Twelve digits before the point, one more than the eleven the message allows.
        QTest::newRow("amount past the column") << "amount" << d("100000000000") << "合同金额超出可以保存的范围：整数部分最多11位，小数最多4位！";
        QTest::newRow("amount of a millionth") << "amount" << d("0.000001") << "合同金额最多保留两位小数，请核对！";
        // Three or four decimals would still fit the column, which keeps four, but an amount may
        // have two at most. The two limits are separate checks with their own messages.
        QTest::newRow("amount of three decimals") << "amount" << d("12.345") << "合同金额最多保留两位小数，请核对！";
        QTest::newRow("amount of four decimals") << "amount" << d("12.3456") << "合同金额最多保留两位小数，请核对！";
        QTest::newRow("negative amount") << "amount" << d("-1") << "合同金额不能为负数，请核对！";
        QTest::newRow("negative area") << "area" << d("-50") << "租赁面积不能为负数，请确认单元面积！";
        // Ten digits before the point, one more than the nine allowed for an area.
        QTest::newRow("area past the column") << "area" << d("1000000000") << "租赁面积超出可以保存的范围：整数部分最多9位，小数最多6位！";
        QTest::newRow("area of fifteen digits") << "area" << d("12345678901.123456") << "租赁面积超出可以保存的范围：整数部分最多9位，小数最多6位！";
        // An empty message marks the row that must be saved. Six decimals is the finest area
        // allowed, so the value has to come back exactly.
        QTest::newRow("area of a millionth is kept") << "area" << d("0.000001") << "";
    }
    void saveRefusesNumbersItCannotKeep()
    {
        QFETCH(QString, field);
        QFETCH(Decimal, value);
        QFETCH(QString, message);
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM 合同信息"), {});
        SaveInput in;
        // The number is derived from the data row's tag, which gives the rows different numbers
        // although they all go into one table.
        in.header.number = QStringLiteral("HT-NUM-%1").arg(QTest::currentDataTag() ? qHash(QString::fromUtf8(QTest::currentDataTag())) : 0);
        in.header.office = QStringLiteral("32");
        in.header.name = QStringLiteral("测试合同");
        in.header.tenantNo = QStringLiteral("KH-000003");
        in.header.tenantName = QStringLiteral("李明");
        in.header.location = QStringLiteral("[A座1层]T");
        in.header.area = Decimal(50);
        in.header.start = QDate(2031, 1, 1);
        in.header.end = QDate(2031, 12, 31);
        // Only the field under test is replaced; the rest of the header stays valid, so a refusal
        // can be put down to that field.
        if (field == QLatin1String("amount")) in.header.amount = value;
        if (field == QLatin1String("area")) in.header.area = value;
        in.units << row(newUnit());
        const SaveOutcome o = save(db(), in, m_user, m_now);
        QCOMPARE(o.message, message);
        QCOMPARE(o.ok, message.isEmpty());
        // One row more when the value is accepted, none when it is refused: the checks must leave
        // nothing half stored.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM 合同信息"), {}), before + (message.isEmpty() ? 1 : 0));
        if (message.isEmpty())
            QCOMPARE(Decimal::fromVariant(db().scalar(QStringLiteral("SELECT 面积 FROM 合同信息 WHERE ID = ?"), {o.id})), value);
    }

    void paymentModeOverlap_data()
    {
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("editFirst"); // change the existing mode instead of adding one
        QTest::addColumn<bool>("refused");
        // The body first stores two modes for item 01, 2023-01-01 to 2023-12-01 and 2024-01-01 to
        // 2024-12-01. A new mode is refused when its start lies in one of them, and both end days
        // count as inside.
        QTest::newRow("start on the existing end") << "01"
                                                   << "2023-12-01"
                                                   << "2024-06-01" << false << true;
        // Accepted although its end reaches into the second span: only the start date is compared.
        QTest::newRow("start the day after") << "01"
                                             << "2023-12-02"
                                             << "2024-06-01" << false << false;
        // The start lies in no stored span, so this is accepted even though the new mode covers
        // the whole of the first one. It also starts before the lease does, which is no obstacle
        // either.
        QTest::newRow("starts before and runs past") << "01"
                                                     << "2022-06-01"
                                                     << "2024-06-01" << false << false;
        QTest::newRow("other fee item") << "02"
                                        << "2023-06-01"
                                        << "2024-06-01" << false << false;
        // The start falls inside the second mode's span, which would refuse a new mode. Changing a
        // stored one is not held to that rule.
        QTest::newRow("edit into the other span is taken") << "01"
                                                           << "2024-03-01"
                                                           << "2024-06-01" << true << false;
        QTest::newRow("edit within its own span") << "01"
                                                  << "2023-02-01"
                                                  << "2023-11-01" << true << false;
    }
    void paymentModeOverlap()
    {
        QFETCH(QString, fee);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, editFirst);
        QFETCH(bool, refused);
        const SaveOutcome s = saveNew({newUnit()}, QDate(2023, 1, 1), QDate(2024, 12, 31));
        // Saves one mode for this contract: id 0 adds, the id of a stored mode changes it. The
        // padded remark is there to show below that it is stored trimmed.
        auto put = [&](qint64 id, const QString& f, const QString& a, const QString& b) {
            return savePaymentMode(db(), s.id, id, checkPaymentMode({f, a, b, QStringLiteral("3"), QStringLiteral(" 备注 ")}), false,
                                   QStringLiteral(" 备注 "));
        };
        const PaymentOutcome first = put(0, QStringLiteral("01"), QStringLiteral("2023-01-01"), QStringLiteral("2023-12-01"));
        QVERIFY(first.ok);
        QVERIFY(put(0, QStringLiteral("01"), QStringLiteral("2024-01-01"), QStringLiteral("2024-12-01")).ok);
        const PaymentOutcome o = put(editFirst ? first.id : 0, fee, start, end);
        QCOMPARE(!o.ok, refused);
        if (refused) QCOMPARE(o.message, QStringLiteral("设置的开始日期不能在已经设置的支付方式的时段中，请核对！"));
        const QList<PaymentMode> modes = paymentModes(db(), s.id);
        // The condition reads as (refused || editFirst) ? 2 : 3, since || binds tighter than ?:. A
        // refusal and a change both leave the two modes; only an accepted addition makes three.
        QCOMPARE(modes.size(), refused || editFirst ? 2 : 3);
        QCOMPARE(modes.first().remark, QStringLiteral("备注"));
        // Saved under the contract it was opened for: another contract's row is not touched.
        QVERIFY(!savePaymentMode(db(), s.id + 100000, first.id, checkPaymentMode({fee, start, end, QStringLiteral("3"), QString()}), false,
                                 QString())
                     .ok);
    }

    void tiersNumberAndGoInOrder()
    {
        const SaveOutcome s = saveNew({newUnit()}, QDate(2025, 1, 1), QDate(2027, 12, 31), QStringLiteral("HT-TIER"));
        // Appends a tier the way a table editor would: it reloads the stored tiers, adds a row
        // with id 0 and no tier number, and names that row by its index. The save gives the
        // number, so the third row becomes 03.
        auto add = [&](const QString& a, const QString& b, const QString& rent) {
            QList<TierRow> rows = tierRows(tiers(db(), QStringLiteral("HT-TIER")));
            rows.append({0, QString(), a, b, rent, QString(), QString()});
            return saveTier(db(), s.id, rows, int(rows.size()) - 1, m_user, m_now);
        };
        QVERIFY(add(QStringLiteral("2025-01-01"), QStringLiteral("2025-12-31"), QStringLiteral("1000")).ok);
        // Starting on the very day the previous tier ends is allowed. Only an earlier start is
        // refused, as 2026-12-30 is next against an end of 2026-12-31.
        QVERIFY(add(QStringLiteral("2025-12-31"), QStringLiteral("2026-12-31"), QStringLiteral("1100")).ok);
        const contracts::Outcome early = add(QStringLiteral("2026-12-30"), QStringLiteral("2027-12-31"), QStringLiteral("1200"));
        QCOMPARE(early.message, QStringLiteral("第03档位租金开始执行日期\n不能小于\n第02档位租金结束执行日期！\n\n请重新设置！"));
        QVERIFY(add(QStringLiteral("2027-01-01"), QStringLiteral("2027-12-31"), QStringLiteral("1200")).ok);
        QList<Tier> list = tiers(db(), QStringLiteral("HT-TIER"));
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.at(2).tier, QStringLiteral("03"));
        QCOMPARE(list.at(2).monthly.toString(2), QStringLiteral("1200.00"));
        // An empty daily rent is stored as no value, which is not the same as 0.
        QVERIFY(!list.at(2).daily);

        // Editing the middle tier is checked against the next one too.
        QList<TierRow> rows = tierRows(list);
        // The third tier starts on 2027-01-01, so an end on 2027-01-05 would run past it. After
        // the refusal the local copy still holds the bad date and has to be set back before the
        // next save.
        rows[1].end = QStringLiteral("2027-01-05");
        QVERIFY(!saveTier(db(), s.id, rows, 1, m_user, m_now).ok);
        rows[1].end = QStringLiteral("2026-12-31");
        rows[1].daily = QStringLiteral("36.5");
        QVERIFY(saveTier(db(), s.id, rows, 1, m_user, m_now).ok);
        QCOMPARE(tiers(db(), QStringLiteral("HT-TIER")).at(1).daily->toString(2), QStringLiteral("36.50"));

        // Only the last tier goes; the next new one takes its number again.
        QVERIFY(deleteLastTier(db(), s.id).ok);
        QCOMPARE(tiers(db(), QStringLiteral("HT-TIER")).size(), 2);
        QVERIFY(add(QStringLiteral("2027-01-01"), QStringLiteral("2027-06-30"), QStringLiteral("1250")).ok);
        QCOMPARE(tiers(db(), QStringLiteral("HT-TIER")).last().tier, QStringLiteral("03"));
    }

    void attachmentsRoundTrip()
    {
        const SaveOutcome s = saveNew({newUnit()}, QDate(2025, 1, 1), QDate(2025, 12, 31), QStringLiteral("HT-ATT"));
        // Has no attachments of its own; it is there to show that the first contract's cannot be
        // reached through it.
        const SaveOutcome other = saveNew({newUnit()}, QDate(2025, 1, 1), QDate(2025, 12, 31), QStringLiteral("HT-ATT2"));
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("x"));
        QDir(dir.path()).mkpath(QStringLiteral("y"));
        // Writes a file and returns its full path. The QFile closes when the lambda returns, so
        // the bytes are on disk before addAttachment reads them.
        auto write = [&](const QString& rel, const QByteArray& bytes) {
            QFile f(QDir(dir.path()).filePath(rel));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            return f.fileName();
        };
        const QByteArray big(5000, 'z');
        RecordingPrompter prompter;
        const AttachOutcome tiny = addAttachment(db(), s.id, write(QStringLiteral("x/合同.txt"), "abc"), prompter);
        // The same file name as the first one but from another folder. Only the name is stored, so
        // the two entries can be told apart by id alone.
        const AttachOutcome same = addAttachment(db(), s.id, write(QStringLiteral("y/合同.txt"), big), prompter);
        const AttachOutcome empty = addAttachment(db(), s.id, write(QStringLiteral("空.doc"), QByteArray()), prompter);
        QVERIFY(tiny.ok && same.ok && empty.ok);
        QCOMPARE(tiny.name, QStringLiteral("合同.txt"));
        // Nothing is written into the value for an empty file: it stays Null.
        QVERIFY(db().scalar(QStringLiteral("SELECT 附件 FROM 合同信息附件 WHERE ID = ?"), {empty.id}).isNull());
        QVERIFY(!db().scalar(QStringLiteral("SELECT 附件 FROM 合同信息附件 WHERE ID = ?"), {tiny.id}).isNull());
        QCOMPARE(attachments(db(), s.id).size(), 3);

        auto read = [](const QString& path) {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        };
        const QString p1 = extractAttachment(db(), s.id, tiny.id), p2 = extractAttachment(db(), s.id, same.id);
        // An empty attachment still gives a file. An empty path is how extractAttachment reports
        // failure, so the two must not be confused.
        const QString p3 = extractAttachment(db(), s.id, empty.id);
        QVERIFY(!p1.isEmpty() && !p2.isEmpty() && !p3.isEmpty());
        QVERIFY(p1 != p2); // equal names, each its own copy
        QVERIFY(p1.startsWith(attachmentFolder(s.id)));
        QCOMPARE(read(p1), QByteArray("abc"));
        QCOMPARE(read(p2), big);
        QCOMPARE(read(p3), QByteArray());

        // A stored name with folder parts stays inside the contract's folder.
        const qint64 odd = db().insert(QStringLiteral("INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES (?, ?, ?, '文件')"),
                                       {s.id, QStringLiteral("..\\..\\evil/../x.txt"), QByteArray("12")});
        const QString p4 = extractAttachment(db(), s.id, odd);
        QVERIFY(p4.startsWith(attachmentFolder(s.id) + QLatin1Char('/')));
        // The start of the path is not proof enough, since folder/../x.txt begins with the folder
        // as well. What follows the folder must therefore be a single name without a slash.
        QVERIFY(!p4.mid(attachmentFolder(s.id).size() + 1).contains(QLatin1Char('/')));

        // Another contract's attachment is neither extracted nor deleted through this one.
        QVERIFY(extractAttachment(db(), other.id, tiny.id).isEmpty());
        QVERIFY(!deleteAttachment(db(), other.id, tiny.id));
        QVERIFY(deleteAttachment(db(), s.id, tiny.id));
        // Three were added, the one with the odd name made four, and one has just been deleted.
        QCOMPARE(attachments(db(), s.id).size(), 3);

        // The ending is compared without regard to case, and a name with no ending at all counts
        // as executable.
        QVERIFY(isExecutableType(QStringLiteral("setup.EXE")));
        QVERIFY(isExecutableType(QStringLiteral("run.sh")));
        QVERIFY(isExecutableType(QStringLiteral("noextension")));
        QVERIFY(!isExecutableType(QStringLiteral("合同.docx")));

        // A missing file stores nothing and is told under the transfer's title.
        QVERIFY(prompter.messages.isEmpty());
        QVERIFY(!addAttachment(db(), s.id, QDir(dir.path()).filePath(QStringLiteral("missing.pdf")), prompter).ok);
        // The earlier additions, the empty file included, told the user nothing, so this one
        // message belongs to the missing file.
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].title, QStringLiteral("写图像数据出错!"));
        QCOMPARE(attachments(db(), s.id).size(), 3);
    }

    void termsTemplateRoundTrip()
    {
        // The blank line between the paragraphs and the CR LF line ends have to survive the round
        // trip.
        QVERIFY(writeTermsTemplate(QStringLiteral("第一条\r\n\r\n第二条")));
        QCOMPARE(readTermsTemplate(), QStringLiteral("第一条\r\n\r\n第二条"));
        // Replaces the text written above. Blank lines at the very beginning are dropped, unlike
        // those in the middle.
        QVERIFY(writeTermsTemplate(QStringLiteral("\r\n\r\n正文")));
        QCOMPARE(readTermsTemplate(), QStringLiteral("正文"));
    }

    void searchByUnitAndTenants()
    {
        // The unit's number is trimmed before the search, and an empty result means that no
        // contract was found.
        const QString number = contractWithUnit(db(), QStringLiteral("32"), QStringLiteral(" A104 "));
        QVERIFY(!number.isEmpty());
        QVERIFY(contractWithUnit(db(), QStringLiteral("33"), QStringLiteral("A104")).isEmpty());
        // The unit's building decides the office, not the office the contract names.
        const QVariant office = db().scalar(QStringLiteral("SELECT 区域代号 FROM 合同信息 WHERE 合同编号 = ?"), {number});
        // Names a different office in the contract for a moment. The old value was read first and
        // is written back below, because the later searches use the same rows.
        db().execute(QStringLiteral("UPDATE 合同信息 SET 区域代号 = '33' WHERE 合同编号 = ?"), {number});
        QCOMPARE(contractWithUnit(db(), QStringLiteral("32"), QStringLiteral("A104")), number);
        db().execute(QStringLiteral("UPDATE 合同信息 SET 区域代号 = ? WHERE 合同编号 = ?"), {office, number});
        const QList<Tenant> byName = tenants(db(), QStringLiteral("32"), true);
        // A lower bound rather than an exact count, so additional tenants do not break the case.
        QVERIFY(byName.size() >= 4);
        // With false the tenants are ordered by number, which makes the first one predictable.
        QCOMPARE(tenants(db(), QStringLiteral("32"), false).first().number, QStringLiteral("KH-000001"));
    }
};

// Provides main and runs the private slots in the order they are declared, feeding each _data
// slot's rows to the slot of the same name. The moc output is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestContracts)
#include "tst_contracts.moc"
