// Reminders: the settings of a department and post, the rules file's records and
// cut-off months, and the lists of expiring contracts and due receivables.
#include <QtTest/QtTest>

#include "common/db.h"
#include "ending/reminders.h"
#include "support/testdb.h"

using namespace ending::reminders;

namespace {

// Decodes the literal as UTF-8, so the Chinese table and column names reach the database
// unchanged.
QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// The list functions filter by 室表.L_ID, so tests name a room and look its value up here instead of
// fixing ids.
qint64 buildingOf(Db& db, const char* room)
{
    return db.scalar(S("SELECT L_ID FROM 室表 WHERE 室 = ?"), {S(room)}).toLongLong();
}

// The lease starts one year before `end`. With `terminated` the contract also gets a 合同中止日期 30
// days before `end`, while 合同状态 stays 履行中, so the date is the one thing that marks it as ended
// early. Otherwise a typed null is bound.
qint64 addContract(Db& db, const QString& number, const QDate& end, const QStringList& rooms, bool terminated = false)
{
    const qint64 id = db.insert(S("INSERT INTO 合同信息 (合同编号, 区域代号, 对方单位, 座落, 起租日期, 终止日期, 合同中止日期, 合同状态) "
                                  "VALUES (?, '32', ?, ?, ?, ?, ?, '履行中')"),
                                {number, S("租户") + number, S("座落") + number, dateParam(end.addYears(-1)), dateParam(end),
                                 terminated ? dateParam(end.addDays(-30)) : QVariant(QMetaType(QMetaType::QString))});
    // INSERT ... SELECT links the contract by room number. A room missing from 室表 adds no row and
    // raises no error, so a mistyped room shows up later as a contract absent from the lists.
    for (const QString& r : rooms)
        db.execute(S("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) SELECT ?, S_ID, ? FROM 室表 WHERE 室 = ?"),
                   {id, dateParam(end.addYears(-1)), r});
    return id;
}

// `item` is the item's code, such as "01", while the lists return its name. Open and collected
// rows differ in ZJ_SKRQ alone: null while open, a timestamp once collected.
void addReceivable(Db& db, const QString& contract, const char* item, const char* month, const char* amount, bool collected = false)
{
    db.execute(S("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 发票号码) VALUES (?, ?, ?, ?, ?, 'NO-1')"),
               {contract, S(item), S(month), S(amount),
                collected ? dateTimeParam(QDateTime(QDate(2024, 1, 5), QTime(9, 0))) : QVariant(QMetaType(QMetaType::QString))});
}

} // namespace

// One database serves all slots, and Qt Test runs them in the order of declaration, so rows
// written by one test are still there for the next. Each database test therefore keeps to keys of
// its own: 0199/P09, EX-... and DU-1.
class TestReminders : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase() { m_db = std::make_unique<TestDb>(true); }
    void cleanupTestCase() { m_db.reset(); }

    // The number at the start of the text counts and whatever follows is dropped; a text without
    // one gives 0 rather than an error.
    void daysTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("days");
        QTest::newRow("a unit after it") << "15天" << 15;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("a blank first") << " 7" << 7;
        QTest::newRow("negative") << "-5" << -5;
    }
    void daysTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, days);
        QCOMPARE(leadingInteger(text), days);
    }

    // A save returns true when it adds the row and false when the row was already there. The first
    // read must come before any save, as it expects an empty result.
    void settingsPerDepartmentAndPost()
    {
        Db& db = Db::shared();
        QVERIFY(!readExpirySetting(db, S("0199"), S("P09")));
        QVERIFY(saveExpirySetting(db, S("0199"), S("P09"), {15, true}));
        QVERIFY(!saveExpirySetting(db, S("0199"), S("P09"), {15, true})); // again: an update
        QVERIFY(!readArrearsSetting(db, S("0199"), S("P09")));            // the other table untouched
        QVERIFY(saveArrearsSetting(db, S("0199"), S("P09"), true));
        QVERIFY(!saveArrearsSetting(db, S("0199"), S("P09"), false));
        const std::optional<ExpirySetting> e = readExpirySetting(db, S("0199"), S("P09"));
        QVERIFY(e && e->daysAhead == 15 && e->enabled);
        // The second save replaced true by false. An optional holding false means "switched off",
        // which differs from the empty optional of a pair without a setting.
        QCOMPARE(readArrearsSetting(db, S("0199"), S("P09")), std::optional<bool>(false));
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 合同提醒设置 WHERE 部门代号 = '0199'")).toInt(), 1);
        // One row per department and post, also when two users insert at once.
        bool refused = false;
        // The insert goes past saveExpirySetting to show that the table itself refuses a second
        // row for the pair, and that the error can be recognised as a unique violation.
        try {
            db.execute(S("INSERT INTO 合同提醒设置 (部门代号, 岗位代号, 提前天数, 启用提醒) VALUES ('0199', 'P09', 1, 0)"));
        } catch (const DbError& err) {
            refused = err.isUniqueViolation();
        }
        QVERIFY(refused);
    }

    // A record is a name and three numbers: due day, months up to the due day, months after it.
    // `count` is the number of records kept, and `error` can be true together with kept records.
    void rulesRecords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<bool>("error");
        QTest::newRow("quoted name") << "\"租金, 商铺\",10,0,1\r\n" << 1 << "租金, 商铺" << QList<int>{10, 0, 1} << false;
        QTest::newRow("plain name, blanks around numbers")
            << "物业管理费 , 15 , -1 ,  2" << 1 << "物业管理费" << QList<int>{15, -1, 2} << false;
        QTest::newRow("empty value is 0") << "\"电费\",,3,\r\n\"水费\",1,1,1\r\n" << 2 << "电费" << QList<int>{0, 3, 0} << false;
        QTest::newRow("16-bit range") << "\"租金\",32767,-32768,0\r\n" << 1 << "租金" << QList<int>{32767, -32768, 0} << false;
        // 32768 is one above the 16-bit maximum. The bad second record sets the error, but the
        // first one is still returned.
        QTest::newRow("out of range") << "\"租金\",10,0,1\r\n\"电费\",32768,0,0\r\n" << 1 << "租金" << QList<int>{10, 0, 1} << true;
        QTest::newRow("no number") << "\"租金\",十,0,1\r\n" << 0 << "" << QList<int>{} << true;
        // The blank line is taken as a record and fails, although the record before it is kept.
        QTest::newRow("an empty line after the last record") << "\"租金\",10,0,1\r\n\r\n" << 1 << "租金" << QList<int>{10, 0, 1} << true;
    }
    void rulesRecords()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QList<int>, numbers);
        QFETCH(bool, error);
        const RulesRead r = parseRules(text);
        QCOMPARE(r.rules.size(), count);
        QCOMPARE(!r.error.isEmpty(), error);
        // first() needs a non-empty list, so rows that expect no record stop here.
        if (count > 0) {
            QCOMPARE(r.rules.first().itemName, first);
            QCOMPARE((QList<int>{r.rules.first().dueDay, r.rules.first().monthsByDueDay, r.rules.first().monthsAfterDueDay}), numbers);
        }
    }

    // The rule adds 0 months up to the due day and 1 month after it. The cut-off itself is
    // excluded: 202405 on 10 May takes in receivables up to 202404.
    void cutOffMonths_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("dueDay");
        QTest::addColumn<QString>("cutOff");
        QTest::newRow("on the due day: months before this one") << QDate(2024, 5, 10) << 10 << "202405";
        QTest::newRow("the day after: this month too") << QDate(2024, 5, 11) << 10 << "202406";
        // 20 December is past day 10, so 2024-12 plus one month must carry into the next year.
        QTest::newRow("December, n = 1: January") << QDate(2024, 12, 20) << 10 << "202501";
        QTest::newRow("due day below 1: always after") << QDate(2024, 5, 1) << 0 << "202406";
        QTest::newRow("due day 31: always by") << QDate(2024, 5, 31) << 31 << "202405";
    }
    void cutOffMonths()
    {
        QFETCH(QDate, today);
        QFETCH(int, dueDay);
        QFETCH(QString, cutOff);
        QCOMPARE(cutOffMonth({S("租金"), dueDay, 0, 1}, today), cutOff);
        // The first record of a name counts.
        const QList<ReminderRule> rules{{S("租金"), 10, 0, 1}, {S("租金"), 10, -5, -5}};
        // The second record would give -5, so 0 proves that the first was taken.
        QCOMPARE(ruleFor(rules, S("租金"))->monthsByDueDay, 0);
        QVERIFY(!ruleFor(rules, S("电费")));
    }

    void expiringContracts_data()
    {
        QTest::addColumn<bool>("daysMode");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("days: on or before today + 30, past ends too") << true << QStringList{"EX-PAST", "EX-SOON", "EX-TWO", "EX-TWO"};
        QTest::newRow("range: both ends included") << false << QStringList{"EX-SOON", "EX-TWO", "EX-TWO"};
    }
    void expiringContracts()
    {
        QFETCH(bool, daysMode);
        QFETCH(QStringList, listed);
        Db& db = Db::shared();
        const QDate today(2030, 6, 1);
        // This slot runs once per data row on the same database; the contracts are added on the
        // first run only.
        if (!db.exists(S("SELECT 1 FROM 合同信息 WHERE 合同编号 = 'EX-SOON'"))) {
            addContract(db, S("EX-PAST"), today.addDays(-3), {S("A105")});
            addContract(db, S("EX-SOON"), today.addDays(30), {S("A105"), S("A202")}); // two units, one office: once
            addContract(db, S("EX-TWO"), today, {S("A103"), S("B103")});              // two offices: once each
            addContract(db, S("EX-LATER"), today.addDays(31), {S("A105")});
            addContract(db, S("EX-ENDED"), today.addDays(5), {S("A105")}, true);
        }
        const QList<qint64> buildings{buildingOf(db, "A105"), buildingOf(db, "A202"), buildingOf(db, "B103")};
        // The qualified name is needed: inside the class the plain name finds this slot. In days
        // mode the limit is 2030-07-01, so EX-SOON is just inside and EX-LATER one day outside.
        // The range starts at `today`, which drops EX-PAST.
        const QList<ExpiryRow> rows = daysMode ? ending::reminders::expiringContracts(db, buildings, 30, today, {}, {})
                                               : ending::reminders::expiringContracts(db, buildings, std::nullopt, today, today, today.addDays(30));
        QStringList numbers, offices;
        for (const ExpiryRow& r : rows)
            if (r.contractNumber.startsWith(S("EX-"))) {
                numbers << r.contractNumber;
                if (r.contractNumber == S("EX-TWO")) offices << r.officeCode;
            }
        numbers.sort();
        QCOMPARE(numbers, listed);
        // `numbers` is sorted before comparing but `offices` is not, so this also checks that
        // office 32 comes before 33.
        QCOMPARE(offices, (QStringList{S("32"), S("33")}));
    }

    void dueReceivablesPerOfficeContractAndItem()
    {
        Db& db = Db::shared();
        addContract(db, S("DU-1"), QDate(2030, 12, 31), {S("A202"), S("B104")});
        addReceivable(db, S("DU-1"), "01", "202401", "100.50");
        addReceivable(db, S("DU-1"), "01", "202402", "100.50");
        addReceivable(db, S("DU-1"), "01", "202403", "100.00", true); // collected: not open
        addReceivable(db, S("DU-1"), "01", "202405", "999");          // past the cut-off
        addReceivable(db, S("DU-1"), "02", "202401", "50");
        const QList<qint64> buildings{buildingOf(db, "A202"), buildingOf(db, "B104")};
        // Each item has its own cut-off, which is excluded: item 01 stops before 202405, so the
        // 999 of that month stays out.
        const QList<DueRow> rows = dueReceivables(db, buildings, {{S("01"), S("202405")}, {S("02"), S("202402")}});
        QStringList lines;
        for (const DueRow& r : rows)
            if (r.contractNumber == S("DU-1"))
                lines << QStringList{r.officeCode, r.itemName, r.firstMonth + S("-") + r.lastMonth, r.amount->toString(2)}.join(S("|"));
        // 100.50 + 100.50 = 201.00. The contract has units in two offices, and each office shows
        // the full sums, not a share.
        QCOMPARE(lines, (QStringList{S("32|物业管理费|202401-202401|50.00"), S("32|租金|202401-202402|201.00"),
                                     S("33|物业管理费|202401-202401|50.00"), S("33|租金|202401-202402|201.00")}));
        // The detail lists every receivable of the span, collected ones too.
        QCOMPARE(dueDetail(db, S("DU-1"), S("租金"), S("202401"), S("202403")).size(), 3);
        // No buildings means no rows, not a list without a building filter.
        QVERIFY(dueReceivables(db, {}, {{S("01"), S("202405")}}).isEmpty());
    }
};

// Supplies main() and runs the slots. The .moc include below is needed because the Q_OBJECT class
// is declared in a .cpp.
QTEST_MAIN(TestReminders)
#include "tst_reminders.moc"
