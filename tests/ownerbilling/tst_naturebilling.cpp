// Owner billing by house nature: the month groups of merged bills, the receipt choice,
// generation (months, start of charging, closings by office and department), bills (sums
// of 0, the difference option, tenants, a second print, another fee-item choice),
// deletion (batch and single, with and without receivables, closed months) and a failing
// last statement of each.
#include <QtTest/QtTest>

#include "common/amountwords.h"
#include "common/db.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/text.h"
#include "ownerbilling/naturebilling.h"
#include "reference/reference_data.h"
#include "support/savers.h"
#include "support/testdb.h"

using namespace ownerbilling;

namespace {
Db& ndb()
{
    return Db::shared();
}
int nCount(const char* sql, const QVariantList& binds = {})
{
    return ndb().scalar(S(sql), binds).toInt();
}
QString groupsText(const QList<QPair<int, int>>& groups)
{
    QStringList out;
    for (const auto& g : groups) out << QString::number(g.first) + u'-' + QString::number(g.second);
    return out.join(u' ');
}
} // namespace

class TestNatureBilling : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    qint64 m_building = 0;
    int m_units = 0;
    const QDate m_today = QDate::currentDate();

    // A current household of a unit of nature `nature` in office 95.
    qint64 household(const char* nature = "01", const QDate& start = {})
    {
        const qint64 sid = ndb().insert(S("INSERT INTO 室表 (L_ID, 室, 房屋性质, S_CYBH) VALUES (?, ?, ?, 'CY')"),
                                        {m_building, QStringLiteral("N%1").arg(++m_units), S(nature)}, S("S_ID"));
        return ndb().insert(S("INSERT INTO 业主表 (S_ID, 姓名, 开始收费日期, 说明) VALUES (?, '业户', ?, '新进户')"), {sid, dateParam(start)},
                            S("ZH_ID"));
    }
    void registration(qint64 zh, const char* item, const char* amount, const QVariant& tenant = {})
    {
        ndb().execute(S("INSERT INTO WYDJ (ZH_ID, ZL_ID, DH, JE, Histroy) VALUES (?, ?, ?, ?, 0)"),
                      {zh, tenant.isNull() ? QVariant(QMetaType(QMetaType::LongLong)) : tenant, S(item), S(amount)});
    }
    static NatureSelection selection(const QList<qint64>& ids, const char* first, const char* last, bool tenants = false)
    {
        NatureSelection s;
        s.office = S("95");
        s.first = S(first);
        s.last = S(last);
        s.items = QStringList{S("01"), S("02")};
        s.natures = QStringList{S("01")};
        s.ids = ids;
        s.tenants = tenants;
        return s;
    }
    static BillRequest request(const QList<qint64>& ids, const char* first, const char* last, int merge = 0)
    {
        BillRequest r;
        r.first = S(first);
        r.last = S(last);
        r.items = QStringList{S("01"), S("02")};
        r.ids = ids;
        r.merge = merge;
        return r;
    }
    qint64 receivable(qint64 zh, const char* month, const char* amount, const char* note = nullptr, bool collected = false)
    {
        return ndb().insert(S("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_BZ, ZJ_SKRQ) VALUES (?, '01', ?, ?, ?, ?)"),
                            {zh, S(month), S(amount), note ? QVariant(S(note)) : QVariant(QMetaType(QMetaType::QString)),
                             collected ? QVariant(QDateTime(QDate(2024, 1, 9), QTime(9, 0))) : QVariant(QMetaType(QMetaType::QDateTime))},
                            S("ZJ_ID"));
    }
    static QString refusalOf(const std::function<void()>& work)
    {
        try {
            work();
        } catch (const DbError& e) {
            return e.text();
        }
        return {};
    }

    // Makes the back end fail a statement on `table` (`event` INSERT, UPDATE or DELETE)
    // for the rows `when` names (NEW. or OLD. columns), as a lost connection or a full
    // disk would; dropFailure takes it away.
    static void failOn(const char* event, const char* table, const QString& when)
    {
        if (TestDb::isPostgres()) {
            ndb().exec(S("CREATE FUNCTION nb_fail() RETURNS trigger AS $$ BEGIN IF ") + when +
                       S(" THEN RAISE EXCEPTION 'injected failure'; END IF; IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$ "
                         "LANGUAGE plpgsql"));
            ndb().exec(S("CREATE TRIGGER nb_fail BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION nb_fail()").arg(S(event), S(table)));
        } else {
            ndb().exec(S("CREATE TRIGGER nb_fail BEFORE %1 ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, 'injected failure'); END")
                           .arg(S(event), S(table), when));
        }
    }
    // Runs `statement` after each insert into `table` of the rows `when` names (NEW.
    // columns): another user's change between a run's read and its writes.
    static void actOn(const char* table, const QString& when, const QString& statement)
    {
        if (TestDb::isPostgres()) {
            ndb().exec(S("CREATE FUNCTION nb_fail() RETURNS trigger AS $$ BEGIN IF ") + when + S(" THEN ") + statement +
                       S("; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
            ndb().exec(S("CREATE TRIGGER nb_fail AFTER INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION nb_fail()").arg(S(table)));
        } else {
            ndb().exec(S("CREATE TRIGGER nb_fail AFTER INSERT ON %1 WHEN %2 BEGIN %3; END").arg(S(table), when, statement));
        }
    }
    static void dropFailure(const char* table)
    {
        if (TestDb::isPostgres()) {
            ndb().exec(S("DROP TRIGGER nb_fail ON %1").arg(S(table)));
            ndb().exec(S("DROP FUNCTION nb_fail()"));
        } else {
            ndb().exec(S("DROP TRIGGER nb_fail"));
        }
    }
    static bool failsInjected(const std::function<void()>& work)
    {
        const QString text = refusalOf(work);
        return text.contains(S("injected failure")) && ndb().transactionDepth() == 0;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session::current().CurrentDeptNo = S("0101");
        m_building = ndb().insert(S("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('95', '性质', '楼')"), {}, S("L_ID"));
    }
    void cleanupTestCase() { m_db.reset(); }

    // The screen's offices: the commercial ones whose own department is the user's, by
    // the code's length and code, whatever the department-office links say; with the
    // review right every commercial office, by code.
    void officesOfTheDepartment_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<bool>("review");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("own department") << "0101" << false << QStringList{S("4"), S("32"), S("34")};
        QTest::newRow("linked only") << "0201" << false << QStringList{S("33")};
        QTest::newRow("review right") << "0999" << true << QStringList{S("32"), S("33"), S("34"), S("4")};
    }
    void officesOfTheDepartment()
    {
        QFETCH(QString, dept);
        QFETCH(bool, review);
        QFETCH(QStringList, expected);
        Db& db = ndb();
        const QString kept = AppSettings::commercialOffices().join(QLatin1Char(','));
        AppSettings::setValue(S("Installation/CommercialOffices"), S("34,32,4,33"));
        QStringList codes;
        {
            Transaction tx(db); // rolled back
            db.execute(S("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号) VALUES ('4', '新区', '0101')"));
            db.execute(S("UPDATE 设置管理处 SET 对应部门代号 = '0201' WHERE GYD_DH = '33'"));
            db.execute(S("DELETE FROM 职能部门对应管理项目设置"));
            db.execute(S("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('0101', '33'), ('0201', '32')"));
            Session s;
            s.CurrentUserNo = S("0001");
            s.CurrentDeptNo = dept;
            for (const reference::OfficeChoice& o : billingOffices(db, s, review)) codes << o.code;
        }
        AppSettings::setValue(S("Installation/CommercialOffices"), kept);
        QCOMPARE(codes, expected);
    }

    void mergeGroups_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("groups");
        QTest::newRow("three over October to March") << 202310 << 202403 << 3 << "202310-202312 202401-202403";
        QTest::newRow("three over November to April") << 202311 << 202404 << 3 << "202311-202401 202402-202404";
        QTest::newRow("six over two months") << 202401 << 202402 << 6 << "202401-202402";
        QTest::newRow("one a month") << 202312 << 202401 << 1 << "202312-202312 202401-202401";
        QTest::newRow("a short last group") << 202401 << 202404 << 3 << "202401-202403 202404-202404";
        QTest::newRow("reversed range") << 202402 << 202401 << 3 << "";
    }
    void mergeGroups()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, n);
        QFETCH(QString, groups);
        QCOMPARE(groupsText(ownerbilling::mergeGroups(first, last, n)), groups);
    }

    void typedValues_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("inOrder");
        QTest::addColumn<QString>("merge");
        QTest::addColumn<int>("count");
        QTest::newRow("one month, merge 3") << "202401" << "202401" << true << " 3 " << 3;
        QTest::newRow("reversed, merge 0") << "202402" << "202401" << false << "0" << 0;
        QTest::newRow("month 13, merge -1") << "202313" << "202401" << false << "-1" << 0;
        QTest::newRow("month 00, merge 0.5") << "202300" << "202401" << false << "0.5" << 0;
        QTest::newRow("five digits, empty merge") << "20241" << "202401" << false << "" << 0;
        // The count is the number the text begins with; a fraction gives its whole months.
        QTest::newRow("slash, merge with a word") << "2024/1" << "202401" << false << "3个" << 3;
        QTest::newRow("merge of two and a half") << "202401" << "202412" << true << "2.5" << 2;
        QTest::newRow("merge of one and a half") << "202401" << "202412" << true << "1.5" << 1;
        QTest::newRow("merge of a word") << "202401" << "202412" << true << "个" << 0;
    }
    void typedValues()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(bool, inOrder);
        QFETCH(QString, merge);
        QFETCH(int, count);
        QCOMPARE(monthsInOrder(first, last), inOrder);
        QCOMPARE(mergeCount(merge), count);
    }

    // Types with 税 or 电子 in their name, or fixed-value ones, are not offered; the
    // settings file's text chooses an entry, no entry, or (without file) the first.
    void receiptChoice_data()
    {
        QTest::addColumn<QString>("fileText");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("matching, with a comma") << "NB1 业主收据,1\r\n" << "NB1 业主收据";
        QTest::newRow("matching no entry") << "NB9 其他" << "";
        QTest::newRow("no file") << QString() << "NB1 业主收据";
    }
    void receiptChoice()
    {
        QFETCH(QString, fileText);
        QFETCH(QString, chosen);
        if (!nCount("SELECT COUNT(*) FROM 票据类型 WHERE 票据类型代号 LIKE 'NB%'")) {
            ndb().execute(S("DELETE FROM 票据类型"));
            ndb().execute(S("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('NB1', '业主收据', 0), ('NB2', '增值税发票', 0), "
                            "('NB3', '电子收据', 0), ('NB4', '定额收据', 1)"));
            ndb().execute(S("UPDATE 票据类型 SET 无票据编号 = 0"));
        }
        const QList<BillReceiptEntry> entries = billReceiptTypes(ndb(), S("0909"));
        QStringList texts;
        for (const auto& e : entries) texts << e.text;
        QCOMPARE(texts, QStringList{S("NB1 业主收据")});
        QCOMPARE(entries.first().kind, 1);
        const int i = defaultBillReceiptType(entries, fileText);
        QCOMPARE(i < 0 ? QString() : entries.at(i).text, chosen);
    }

    // Owner mode: November to February gives four months; the start of charging on 15
    // March over January to June gives March to June; a negative registration keeps
    // its sign and writes the capitals of its size; past months carry today's date.
    // A second run writes nothing; a tenant row blocks the owner's month.
    void generation()
    {
        const qint64 a = household();
        registration(a, "01", "-120");
        registration(a, "03", "50"); // not chosen
        const qint64 b = household("01", QDate(2023, 3, 15));
        registration(b, "02", "30");
        const qint64 c = household("02"); // nature not ticked
        registration(c, "01", "40");
        QCOMPARE(generateByNature(ndb(), selection({a, c}, "202211", "202302"), m_today, S("admin")), 4);
        QCOMPARE(nCount("SELECT COUNT(*) FROM WYZJ WHERE ZH_ID = ? AND ZJ_CNY IN ('202211', '202212', '202301', '202302')", {a}), 4);
        QCOMPARE(ndb().scalar(S("SELECT ZJ_DX FROM WYZJ WHERE ZH_ID = ? AND ZJ_CNY = '202301'"), {a}).toString(), AmountInCapitals(S("120.00")));
        QCOMPARE(Decimal::fromVariant(ndb().scalar(S("SELECT ZJ_JE FROM WYZJ WHERE ZH_ID = ? AND ZJ_CNY = '202301'"), {a})).toString(2),
                 S("-120.00"));
        QCOMPARE(nCount("SELECT COUNT(*) FROM WYZJ WHERE ZH_ID = ? AND ZJ_Bdrq IS NOT NULL AND GYD = '95' AND FWXZ_DH = '01' "
                        "AND 收款人ID = 'admin' AND ZJ_SKRQ IS NULL AND HBDJHM IS NULL",
                        {a}),
                 4);
        QCOMPARE(generateByNature(ndb(), selection({b}, "202301", "202306"), m_today, S("admin")), 4);
        QCOMPARE(ndb().scalar(S("SELECT MIN(ZJ_CNY) FROM WYZJ WHERE ZH_ID = ?"), {b}).toString(), S("202303"));
        // The status line hears the count of the rows the run writes, the months already there left out.
        QList<int> heard;
        QCOMPARE(generateByNature(ndb(), selection({a, b, c}, "202211", "202306"), m_today, S("admin"), [&](int n) { heard << n; }),
                 4); // a: March to June
        QCOMPARE(heard, QList<int>{4});

        // This month and next: no added-afterwards date.
        const QString now = monthKeyOf(m_today), next = monthKeyOf(m_today.addMonths(1));
        const qint64 d = household();
        registration(d, "01", "10");
        QCOMPARE(generateByNature(ndb(), selection({d}, qPrintable(now), qPrintable(next)), m_today, S("admin")), 2);
        QCOMPARE(nCount("SELECT COUNT(*) FROM WYZJ WHERE ZH_ID = ? AND ZJ_Bdrq IS NULL", {d}), 2);
    }

    // Tenant mode writes the tenant's registrations with its ZL_ID; a tenant who moved
    // out gets nothing; an owner row of the month blocks the tenant's.
    void tenantGeneration()
    {
        const qint64 zh = household();
        const qint64 t = ndb().insert(S("INSERT INTO 租赁户表 (ZH_ID, 租赁人) VALUES (?, '租户甲')"), {zh}, S("ZL_ID"));
        const qint64 gone = ndb().insert(S("INSERT INTO 租赁户表 (ZH_ID, 租赁人, 退租日期) VALUES (?, '租户乙', ?)"),
                                         {zh, dateParam(QDate(2023, 1, 1))}, S("ZL_ID"));
        registration(zh, "01", "70", t);
        registration(zh, "02", "20", gone);
        registration(zh, "02", "99"); // the owner's own
        receivable(zh, "202402", "5");
        QCOMPARE(generateByNature(ndb(), selection({t, gone}, "202401", "202403", true), m_today, S("admin")), 2);
        QCOMPARE(nCount("SELECT COUNT(*) FROM WYZJ WHERE ZH_ID = ? AND ZL_ID = ? AND ZJ_LX = '01'", {zh, t}), 2);
        QCOMPARE(nCount("SELECT COUNT(*) FROM WYZJ WHERE ZL_ID = ?", {gone}), 0);
    }

    // A closing on or after the earlier of the first and the current month refuses the
    // run (a range in the past too), whether the office's row or the signed-in
    // department's row without an office closed it; another office's or department's
    // closing does not.
    void generationClosings_data()
    {
        QTest::addColumn<QString>("office");     // 封帐.管理处, empty: none
        QTest::addColumn<QString>("department"); // 封帐.职能部门代号
        QTest::addColumn<int>("closedBack");     // months before today
        QTest::addColumn<int>("firstBack");
        QTest::addColumn<bool>("refused");
        QTest::newRow("office: this month closed, range from this month") << "95" << "0199" << 0 << 0 << true;
        QTest::newRow("office: last month closed, range from this month") << "95" << "0199" << 1 << 0 << false;
        QTest::newRow("office: past range, a later month closed") << "95" << "0199" << 1 << 3 << true;
        QTest::newRow("office: past range, an earlier month closed") << "95" << "0199" << 5 << 3 << false;
        QTest::newRow("another office closed") << "96" << "0199" << 0 << 3 << false;
        QTest::newRow("department: this month closed, range from this month") << "" << "0101" << 0 << 0 << true;
        QTest::newRow("department: last month closed, range from this month") << "" << "0101" << 1 << 0 << false;
        QTest::newRow("department: past range, a later month closed") << "" << "0101" << 1 << 3 << true;
        QTest::newRow("department: past range, an earlier month closed") << "" << "0101" << 5 << 3 << false;
        QTest::newRow("another department closed") << "" << "0199" << 0 << 3 << false;
    }
    void generationClosings()
    {
        QFETCH(QString, office);
        QFETCH(QString, department);
        QFETCH(int, closedBack);
        QFETCH(int, firstBack);
        QFETCH(bool, refused);
        ndb().execute(S("DELETE FROM 封帐 WHERE 管理处 IN ('95', '96')"));
        const qint64 closing = ndb().insert(S("INSERT INTO 封帐 (职能部门代号, 管理处, 封帐年月) VALUES (?, ?, ?)"),
                                            {department, office.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(office),
                                             monthKeyOf(m_today.addMonths(-closedBack))},
                                            S("ID"));
        const qint64 zh = household();
        registration(zh, "01", "8");
        const QString first = monthKeyOf(m_today.addMonths(-firstBack));
        const QString refusal = refusalOf([&] {
            generateByNature(ndb(), selection({zh}, qPrintable(first), qPrintable(monthKeyOf(m_today))), m_today, S("admin"));
        });
        QCOMPARE(refusal, refused ? S("该月已封帐,不能生成应收账!") : QString());
        QCOMPARE(nCount("SELECT COUNT(*) FROM WYZJ WHERE ZH_ID = ?", {zh}) == 0, refused);
        ndb().execute(S("DELETE FROM 封帐 WHERE ID = ?"), {closing});
    }

    void generationRefusals()
    {
        NatureSelection s = selection({1}, "202401", "202401");
        s.office.clear();
        QCOMPARE(refusalOf([&] { generateByNature(ndb(), s, m_today, S("admin")); }), S("请选择管理处！"));
        s = selection({1}, "202402", "202401");
        QCOMPARE(refusalOf([&] { generateByNature(ndb(), s, m_today, S("admin")); }), S("年月非法"));
        s = selection({}, "202401", "202401");
        QCOMPARE(refusalOf([&] { generateByNature(ndb(), s, m_today, S("admin")); }), S("请选择住户!"));
        // The closing is the third check: with a closed month and no household chosen,
        // the closing is what the user hears.
        const qint64 closing = ndb().insert(S("INSERT INTO 封帐 (职能部门代号, 管理处, 封帐年月) VALUES ('0199', '95', ?)"),
                                            {monthKeyOf(m_today)}, S("ID"));
        s = selection({}, qPrintable(monthKeyOf(m_today)), qPrintable(monthKeyOf(m_today)));
        s.items.clear();
        const GenerationRefusal closed = generationRefusal(ndb(), s, m_today);
        QCOMPARE(closed.text, generationClosedMessage());
        QCOMPARE(closed.kind, GenerationRefusal::Kind::Closed);
        // The months' refusal is of its own kind, which the screen answers with the focus on the months.
        QCOMPARE(generationRefusal(ndb(), selection({1}, "202402", "202401"), m_today).kind, GenerationRefusal::Kind::Months);
        ndb().execute(S("DELETE FROM 封帐 WHERE ID = ?"), {closing});
    }

    // The capitals are those of the amount as "#0.00" writes it, not of its four decimals.
    void capitalsOfTheAmountToTheCent()
    {
        const qint64 zh = household();
        registration(zh, "01", "1.2345");
        QCOMPARE(generateByNature(ndb(), selection({zh}, "202501", "202501"), m_today, S("admin")), 1);
        QCOMPARE(ndb().scalar(S("SELECT ZJ_DX FROM WYZJ WHERE ZH_ID = ?"), {zh}).toString(), AmountInCapitals(Decimal::fromText(S("1.23"))));
        QVERIFY(AmountInCapitals(Decimal::fromText(S("1.23"))) != AmountInCapitals(Decimal::fromText(S("1.2345"))));
    }

    // Monthly bills: a month that sums to 0 makes none and its rows stay free; collected
    // rows are neither summed nor marked; a second making makes nothing; bills print
    // only with the fee items they were made with.
    void monthlyBills()
    {
        const qint64 zh = household();
        receivable(zh, "202405", "100");
        receivable(zh, "202405", "23.5");
        const qint64 collected = receivable(zh, "202405", "7", nullptr, true);
        receivable(zh, "202406", "40");
        receivable(zh, "202406", "-40");
        QCOMPARE(makeBills(ndb(), request({zh}, "202405", "202406")), 1);
        QCOMPARE(nCount("SELECT COUNT(*) FROM HBDD WHERE ZH_ID = ? AND ZJ_CNY = '202405' AND JinE = 123.5 AND ZJ_CNY1 IS NULL "
                        "AND LXTJ = '01,02' AND FWXZ_DH = '01' AND S_CYBH = 'CY'",
                        {zh}),
                 1);
        QCOMPARE(nCount("SELECT COUNT(*) FROM WYZJ WHERE ZH_ID = ? AND HBDJHM IS NOT NULL", {zh}), 2);
        QCOMPARE(nCount("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND HBDJHM IS NULL", {collected}), 1);
        QCOMPARE(makeBills(ndb(), request({zh}, "202405", "202406")), 0);

        const QList<BillPrintRow> printed = billsToPrint(ndb(), request({zh}, "202405", "202406"), {S("01")});
        QCOMPARE(printed.size(), 1);
        QVERIFY(printed.first().address.startsWith(S("性质楼N")));
        QVERIFY(printed.first().address.endsWith(S("室")));
        QCOMPARE(printed.first().amount.toString(2), S("123.50"));
        BillRequest other = request({zh}, "202405", "202406");
        other.items = QStringList{S("01")};
        QVERIFY(billsToPrint(ndb(), other, {S("01")}).isEmpty());
        QVERIFY(billsToPrint(ndb(), request({zh}, "202405", "202406"), {S("02")}).isEmpty());
    }

    // Merged bills carry their group's months; the difference option takes only "差额"
    // rows and leaves the others for a later making.
    void mergedAndDifferenceBills()
    {
        const qint64 zh = household();
        receivable(zh, "202311", "10", "差额");
        receivable(zh, "202312", "20");
        receivable(zh, "202402", "30", "差额");
        BillRequest r = request({zh}, "202311", "202404", 3);
        r.differenceOnly = true;
        QCOMPARE(makeBills(ndb(), r), 2);
        QCOMPARE(nCount("SELECT COUNT(*) FROM HBDD WHERE ZH_ID = ? AND ((ZJ_CNY = '202311' AND ZJ_CNY1 = '202401' AND JinE = 10) "
                        "OR (ZJ_CNY = '202402' AND ZJ_CNY1 = '202404' AND JinE = 30))",
                        {zh}),
                 2);
        QCOMPARE(nCount("SELECT COUNT(*) FROM WYZJ WHERE ZH_ID = ? AND ZJ_CNY = '202312' AND HBDJHM IS NULL", {zh}), 1);
        r.differenceOnly = false;
        QCOMPARE(makeBills(ndb(), r), 1);
        QCOMPARE(householdBills(ndb(), zh).size(), 3);
        QCOMPARE(householdBills(ndb(), zh).first().months, S("202311-202401"));
    }

    // A tenant's bill holds the tenant's receivables only and bears the tenant's name;
    // the owner's bill leaves them out.
    void tenantBills()
    {
        const qint64 zh = household();
        const qint64 t = ndb().insert(S("INSERT INTO 租赁户表 (ZH_ID, 租赁人) VALUES (?, '租户丙')"), {zh}, S("ZL_ID"));
        receivable(zh, "202407", "15");
        ndb().execute(S("INSERT INTO WYZJ (ZH_ID, ZL_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, ?, '01', '202407', 60)"), {zh, t});
        BillRequest tenants = request({t}, "202407", "202407");
        tenants.tenants = true;
        QCOMPARE(makeBills(ndb(), tenants), 1);
        QCOMPARE(nCount("SELECT COUNT(*) FROM HBDD WHERE ZH_ID = ? AND ZL_ID = ? AND JinE = 60 AND ZH_Name = '租户丙'", {zh, t}), 1);
        QCOMPARE(makeBills(ndb(), request({zh}, "202407", "202407")), 1);
        QCOMPARE(nCount("SELECT COUNT(*) FROM HBDD WHERE ZH_ID = ? AND ZL_ID IS NULL AND JinE = 15", {zh}), 1);
        QCOMPARE(billsToPrint(ndb(), tenants, {S("01")}).size(), 1);
    }

    // Two users printing the same households' bills at once: each receivable on one
    // bill, each bill's amount the sum of its receivables.
    void twoUsersBillingAtOnce()
    {
        QStringList households;
        for (int i = 0; i < 12; ++i) {
            const qint64 zh = household();
            for (const char* month : {"202601", "202602", "202603"}) receivable(zh, month, "10");
            households << QString::number(zh);
        }
        const QStringList cmd = QStringList{S("ownerbills"), S("202601"), S("202603"), S("01,02"), S("0")} + households;
        SaverRun run({cmd, cmd});
        QVERIFY2(run.go(), qPrintable(run.diagnostics()));
        QVERIFY2(run.linesStarting(S("error")).isEmpty(), qPrintable(run.allLines().join(u'\n')));
        const QString mine = S(" IN (") + households.join(u',') + S(")");
        QCOMPARE(ndb().scalar(S("SELECT COUNT(*) FROM WYZJ WHERE ZJ_CNY >= '202601' AND ZJ_CNY <= '202603' AND HBDJHM IS NULL AND ZH_ID") + mine).toInt(),
                 0);
        QCOMPARE(nCount("SELECT COUNT(*) FROM HBDD WHERE ZJ_CNY >= '202601' AND ZJ_CNY <= '202603'"), 36);
        QCOMPARE(nCount("SELECT COUNT(*) FROM HBDD h WHERE h.ZJ_CNY >= '202601' AND h.ZJ_CNY <= '202603' AND h.JinE <> "
                        "(SELECT SUM(ZJ_JE) FROM WYZJ w WHERE w.HBDJHM = h.HB_ID)"),
                 0);
    }

    // Another user collects a row of a household after the run read the sums and before
    // it marks the rows: that household's bill is taken back, its rows left free; the
    // other household's bill stands.
    void billWhoseRowsChangedIsTakenBack()
    {
        const qint64 a = household(), b = household();
        const qint64 taken = receivable(a, "202801", "10");
        receivable(a, "202802", "20");
        receivable(b, "202801", "30");
        actOn("HBDD", S("NEW.ZH_ID = %1").arg(a), S("UPDATE WYZJ SET ZJ_SKRQ = '2028-01-09 09:00:00' WHERE ZJ_ID = %1").arg(taken));
        const int made = makeBills(ndb(), request({a, b}, "202801", "202803", 3));
        dropFailure("HBDD");
        QCOMPARE(made, 1);
        QCOMPARE(nCount("SELECT COUNT(*) FROM HBDD WHERE ZH_ID = ?", {a}), 0);
        QCOMPARE(nCount("SELECT COUNT(*) FROM WYZJ WHERE ZH_ID = ? AND HBDJHM IS NOT NULL", {a}), 0);
        QCOMPARE(nCount("SELECT COUNT(*) FROM HBDD WHERE ZH_ID = ? AND JinE = 30 AND ZJ_CNY1 = '202803'", {b}), 1);
        QCOMPARE(makeBills(ndb(), request({a, b}, "202801", "202803", 3)), 1);
        QCOMPARE(nCount("SELECT COUNT(*) FROM HBDD WHERE ZH_ID = ? AND JinE = 20", {a}), 1);
    }

    // Batch deletion with receivables: uncollected rows go and their readings are
    // marked not billed (单据ID kept); collected rows stay, released. Without
    // receivables every row is released. A closed first month refuses the batch.
    void batchDeletion()
    {
        const qint64 zh = household();
        const qint64 open = receivable(zh, "202501", "10");
        const qint64 paid = receivable(zh, "202501", "5");
        const qint64 other = receivable(zh, "202502", "8");
        const qint64 reading = ndb().insert(S("INSERT INTO 单元抄表信息 (年月, 单据生成, 单据ID) VALUES ('202501', 1, ?)"), {open}, S("ID"));
        QCOMPARE(makeBills(ndb(), request({zh}, "202501", "202502")), 2);
        ndb().execute(S("UPDATE WYZJ SET ZJ_SKRQ = ? WHERE ZJ_ID = ?"), {QDateTime(QDate(2025, 1, 9), QTime(9, 0)), paid});

        BatchDeletion d;
        d.office = S("95");
        d.scope = BatchScope::Household;
        d.key = zh;
        d.first = S("202502");
        d.last = S("202501");
        QCOMPARE(refusalOf([&] { deleteBillsInRange(ndb(), d); }), S("年月非法"));
        d.first = S("202501");
        ndb().execute(S("INSERT INTO 封帐 (职能部门代号, 管理处, 封帐年月) VALUES ('0199', '95', '202501')"));
        QCOMPARE(refusalOf([&] { deleteBillsInRange(ndb(), d); }), S("该月份范围已封帐,不能删除!"));
        ndb().execute(S("DELETE FROM 封帐 WHERE 管理处 = '95'"));

        d.last = S("202501");
        d.withReceivables = true;
        QCOMPARE(deleteBillsInRange(ndb(), d), 1);
        QCOMPARE(nCount("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ?", {open}), 0);
        QCOMPARE(nCount("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND HBDJHM IS NULL", {paid}), 1);
        QCOMPARE(nCount("SELECT COUNT(*) FROM 单元抄表信息 WHERE ID = ? AND 单据生成 = 0 AND 单据ID = ?", {reading, open}), 1);

        d.scope = BatchScope::Office;
        d.last = S("202502");
        d.withReceivables = false;
        QCOMPARE(deleteBillsInRange(ndb(), d), 1);
        QCOMPARE(nCount("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND HBDJHM IS NULL", {other}), 1);
        QCOMPARE(nCount("SELECT COUNT(*) FROM WYZJ w WHERE w.HBDJHM IS NOT NULL AND NOT EXISTS (SELECT 1 FROM HBDD h WHERE h.HB_ID = w.HBDJHM)"), 0);
    }

    // The single deletion with receivables is refused in a closed month; without
    // them it releases the rows, collected ones too.
    void singleDeletion()
    {
        const qint64 zh = household();
        receivable(zh, "202503", "10");
        const qint64 paid = receivable(zh, "202503", "4");
        QCOMPARE(makeBills(ndb(), request({zh}, "202503", "202503")), 1);
        ndb().execute(S("UPDATE WYZJ SET ZJ_SKRQ = ? WHERE ZJ_ID = ?"), {QDateTime(QDate(2025, 3, 9), QTime(9, 0)), paid});
        const qint64 bill = householdBills(ndb(), zh).first().id;
        QCOMPARE(billReceivables(ndb(), bill).size(), 2);
        ndb().execute(S("INSERT INTO 封帐 (职能部门代号, 管理处, 封帐年月) VALUES ('0199', '95', '202503')"));
        QCOMPARE(refusalOf([&] { deleteBill(ndb(), S("95"), bill, true); }), S("该月已封帐,不能删除单据!"));
        QCOMPARE(nCount("SELECT COUNT(*) FROM WYZJ WHERE HBDJHM = ?", {bill}), 2);
        deleteBill(ndb(), S("95"), bill, false);
        ndb().execute(S("DELETE FROM 封帐 WHERE 管理处 = '95'"));
        QCOMPARE(nCount("SELECT COUNT(*) FROM WYZJ WHERE ZH_ID = ? AND HBDJHM IS NULL", {zh}), 2);
        QCOMPARE(nCount("SELECT COUNT(*) FROM HBDD WHERE HB_ID = ?", {bill}), 0);
    }

    // A failure of the last statement of a unit leaves nothing of it: generation no
    // row, a run of bills neither a bill nor a mark, a deletion neither its deletes nor
    // its releases.
    void failingLastStatementLeavesNothing()
    {
        const qint64 zh = household();
        registration(zh, "01", "11");
        registration(zh, "02", "12");
        failOn("INSERT", "WYZJ", S("NEW.ZH_ID = %1 AND NEW.ZJ_LX = '02' AND NEW.ZJ_CNY = '202703'").arg(zh));
        QVERIFY(failsInjected([&] { generateByNature(ndb(), selection({zh}, "202701", "202703"), m_today, S("admin")); }));
        dropFailure("WYZJ");
        QCOMPARE(nCount("SELECT COUNT(*) FROM WYZJ WHERE ZH_ID = ?", {zh}), 0);

        QCOMPARE(generateByNature(ndb(), selection({zh}, "202701", "202703"), m_today, S("admin")), 6);
        failOn("UPDATE", "WYZJ", S("NEW.ZH_ID = %1 AND NEW.ZJ_CNY = '202703' AND NEW.HBDJHM IS NOT NULL").arg(zh));
        QVERIFY(failsInjected([&] { makeBills(ndb(), request({zh}, "202701", "202703")); }));
        dropFailure("WYZJ");
        QCOMPARE(nCount("SELECT COUNT(*) FROM HBDD WHERE ZH_ID = ?", {zh}), 0);
        QCOMPARE(nCount("SELECT COUNT(*) FROM WYZJ WHERE ZH_ID = ? AND HBDJHM IS NOT NULL", {zh}), 0);
        QCOMPARE(makeBills(ndb(), request({zh}, "202701", "202703")), 3);

        const qint64 bill = householdBills(ndb(), zh).first().id;
        const qint64 row = ndb().scalar(S("SELECT MIN(ZJ_ID) FROM WYZJ WHERE HBDJHM = ?"), {bill}).toLongLong();
        const qint64 reading = ndb().insert(S("INSERT INTO 单元抄表信息 (年月, 单据生成, 单据ID) VALUES ('202701', 1, ?)"), {row}, S("ID"));
        failOn("DELETE", "HBDD", S("OLD.HB_ID = %1").arg(bill));
        QVERIFY(failsInjected([&] { deleteBill(ndb(), S("95"), bill, true); }));
        dropFailure("HBDD");
        QCOMPARE(nCount("SELECT COUNT(*) FROM HBDD WHERE HB_ID = ?", {bill}), 1);
        QCOMPARE(nCount("SELECT COUNT(*) FROM WYZJ WHERE HBDJHM = ?", {bill}), 2);
        QCOMPARE(nCount("SELECT COUNT(*) FROM 单元抄表信息 WHERE ID = ? AND 单据生成 = 1", {reading}), 1);
        deleteBill(ndb(), S("95"), bill, true);
        QCOMPARE(nCount("SELECT COUNT(*) FROM WYZJ WHERE ZH_ID = ? AND ZJ_CNY = '202701'", {zh}), 0);
    }
};

QTEST_MAIN(TestNatureBilling)
#include "tst_naturebilling.moc"
