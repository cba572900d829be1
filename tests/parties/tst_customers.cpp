/*
 * Calls the customer functions on one test database kept for the whole class, and checks both what
 * they return and what they leave in the tables. The tables concerned are emptied before each
 * test, which then builds its own customers with the small helpers. Where the functions cannot
 * produce a state, or would hide the difference between empty and NULL, the tests use SQL
 * directly. All helpers share the same connection and a fixed day, so dates and numbers containing
 * the year stay predictable.
 */
#include <QtTest/QtTest>

#include "common/db.h"
#include "parties/customers.h"
#include "support/testdb.h"

using namespace parties::customers;

// The customer record, list, search, deletion and rename against a real database.
class TestCustomers : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    // Fixed, because a numbering rule puts this day's year into the number: the expected KH2025
    // depends on it.
    const QDate today{2025, 3, 14};

    Db& db() { return Db::shared(); }

    // An unsaved company with only type, office and name set. Its default office is the one hit()
    // searches for by default.
    Customer company(const QString& name, const QString& office = QStringLiteral("32"))
    {
        Customer c;
        c.type = kCompany;
        c.office = office;
        c.name = name;
        return c;
    }
    // A null number asks for an automatic one. Anything else, even an empty text that is not null,
    // goes the way of a typed number. The customer is taken by value, so the caller's record does
    // not receive the id and number that insertCustomer fills in; only the id comes back.
    qint64 add(Customer c, const QString& number = QString())
    {
        if (number.isNull()) {
            insertCustomer(db(), c, true, QStringLiteral("测试员"), today);
        } else {
            c.number = number;
            insertCustomer(db(), c, false, QStringLiteral("测试员"), today);
        }
        return c.id;
    }
    // Turns "nothing found" into -1, so that a test can compare plain ids.
    qint64 hit(SearchMode mode, const QString& text, const QString& office = QStringLiteral("32"))
    {
        return findCustomer(db(), mode, text, office).value_or(-1);
    }
    // Empties more than the customers: leftover contracts or parking registrations would block a
    // deletion, and a numbering rule left in Temp_Type would change the automatic numbers of the
    // next test.
    void clearCustomers()
    {
        for (const char* t : {"客户信息", "客户信息变更", "合同信息", "车位申请登记表", "Temp_Type"})
            db().execute(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(t)));
    }

private slots:
    void initTestCase() { m_db = std::make_unique<TestDb>(); }
    void cleanupTestCase() { m_db.reset(); }
    // Qt Test calls this before each test function and again before each of its data rows.
    void init() { clearCustomers(); }

    void autoNumberForm_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<qint64>("serial");
        QTest::addColumn<QString>("number");
        // Without a prefix there is no dash either, just the serial filled with zeros to six
        // digits.
        QTest::newRow("no rule") << QString() << qint64(1) << QStringLiteral("000001");
        QTest::newRow("rule") << QStringLiteral("KH2025") << qint64(42) << QStringLiteral("KH2025-000042");
        // Six digits are a minimum: a longer serial is written in full, not cut.
        QTest::newRow("past six digits") << QString() << qint64(1000000) << QStringLiteral("1000000");
    }
    void autoNumberForm()
    {
        QFETCH(QString, prefix);
        QFETCH(qint64, serial);
        QFETCH(QString, number);
        QCOMPARE(numberSeries(prefix).format(serial), number);
    }

    void automaticNumberSkipsTypedNumbersAndFollowsSerial()
    {
        Customer a = company(QStringLiteral("甲"));
        QVERIFY(insertCustomer(db(), a, true, QStringLiteral("测试员"), today));
        QCOMPARE(a.number, QStringLiteral("000001"));
        QCOMPARE(a.serial.toLongLong(), 1);
        // The number is typed, so this row takes up 000002 without having a serial of its own.
        add(company(QStringLiteral("乙")), QStringLiteral("000002")); // typed earlier, same as the next automatic one
        Customer c = company(QStringLiteral("丙"));
        insertCustomer(db(), c, true, QStringLiteral("测试员"), today);
        QCOMPARE(c.number, QStringLiteral("000003"));
        // The serial moves along with the number. Had it stayed at 2, it would no longer agree
        // with 000003.
        QCOMPARE(c.serial.toLongLong(), 3);

        // With a numbering rule the prefix and a dash come first; the serial goes on.
        db().execute(QStringLiteral("INSERT INTO Temp_Type (TypeName, Value, Character) VALUES ('商用物业客户', '年份', 'KH')"));
        // The prefix is the rule's KH followed by the year of today, giving KH2025. The serial
        // goes from 3 to 4 and does not start again for the new prefix.
        Customer d = company(QStringLiteral("丁"));
        insertCustomer(db(), d, true, QStringLiteral("测试员"), today);
        QCOMPARE(d.number, QStringLiteral("KH2025-000004"));
    }

    void typedNumberIsTrimmedAndMustBeFree()
    {
        Customer a = company(QStringLiteral("甲"));
        a.number = QStringLiteral("  A-7 ");
        QVERIFY(insertCustomer(db(), a, false, QString(), today));
        // The trimmed number is written back into the caller's record, so it shows what was
        // stored.
        QCOMPARE(a.number, QStringLiteral("A-7"));
        // A typed number leaves the serial null; only automatic numbers carry one.
        QVERIFY(a.serial.isNull());
        Customer b = company(QStringLiteral("乙"));
        b.number = QStringLiteral("A-7");
        // A number already in use is answered with false, while a missing number, below, is thrown
        // as a DbError. Callers have to handle both.
        QVERIFY(!insertCustomer(db(), b, false, QString(), today));
        // A number of blanks (or none) is no number: refused with its message, nothing stored.
        for (const QString& blank : {QStringLiteral("   "), QString()}) {
            Customer e = company(QStringLiteral("丙"));
            e.number = blank;
            try {
                insertCustomer(db(), e, false, QString(), today);
                QFAIL("a customer without a number was stored");
            } catch (const DbError& err) {
                QVERIFY(err.isRefusal());
                QCOMPARE(err.text(), QStringLiteral("客户编号不能为空，请输入客户编号！"));
            }
        }
        // Only the first customer is there: neither the duplicate nor the two blank numbers left a
        // row.
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM 客户信息")).toInt(), 1);
    }

    // The type decides which fields are stored. A value in a field of the other type is dropped
    // without an error, as the ID card of this company shows.
    void insertWritesOnlyTheTypesColumns()
    {
        Customer c = company(QStringLiteral("只有名称"));
        c.idCard = QStringLiteral("330101199001011234"); // not a company field
        insertCustomer(db(), c, true, QStringLiteral("测试员"), today);
        auto row = loadCustomer(db(), c.id);
        QVERIFY(row);
        QCOMPARE(row->name, QStringLiteral("只有名称"));
        QVERIFY(row->idCard.isEmpty());
        // Read with SQL because the loaded record shows an empty text where the column may hold
        // NULL. Fields left unset must be stored as NULL.
        QSqlQuery q =
            db().exec(QStringLiteral("SELECT 简称, 客户属性, 合同, 首次输入日期, 输入人, 联系电话 FROM 客户信息 WHERE ID = ?"), {c.id});
        QVERIFY(q.next());
        QVERIFY(q.value(0).isNull());
        QVERIFY(q.value(1).isNull());
        QCOMPARE(q.value(2).toInt(), 0);
        QCOMPARE(toDate(q.value(3)), today);
        QCOMPARE(q.value(4).toString(), QStringLiteral("测试员"));
        QVERIFY(q.value(5).isNull());
    }

    void updateKeepsNameAndStoresEmptyAsNull()
    {
        Customer c = company(QStringLiteral("原名称"));
        c.phone = QStringLiteral("123");
        c.attribute = QStringLiteral("S-0001");
        insertCustomer(db(), c, true, QString(), today);
        // The new name is passed along but must not be stored: updateCustomer leaves the name
        // alone, and a change of name goes through saveRename, which also records it.
        c.name = QStringLiteral("改过的名称");
        c.phone.clear();
        c.attribute.clear();
        c.contact = QStringLiteral("联系人甲");
        QVERIFY(updateCustomer(db(), c));
        auto row = loadCustomer(db(), c.id);
        QCOMPARE(row->name, QStringLiteral("原名称"));
        QCOMPARE(row->contact, QStringLiteral("联系人甲"));
        // The column held 123 before, so NULL here shows that clearing a field removes the old
        // value and does not skip the column.
        QVERIFY(db().scalar(QStringLiteral("SELECT 联系电话 FROM 客户信息 WHERE ID = ?"), {c.id}).isNull());
        QVERIFY(db().scalar(QStringLiteral("SELECT 客户属性 FROM 客户信息 WHERE ID = ?"), {c.id}).isNull());
        // A customer deleted meanwhile is reported, not silently "saved".
        db().execute(QStringLiteral("DELETE FROM 客户信息 WHERE ID = ?"), {c.id});
        QVERIFY(!updateCustomer(db(), c));
    }

    // insertCustomer stores the type it is given, so the NULL is set afterwards with SQL. Loading
    // such a row must work and must not yield a company.
    void nullTypeLoadsAsIndividual()
    {
        const qint64 id = add(company(QStringLiteral("无类别")));
        db().execute(QStringLiteral("UPDATE 客户信息 SET 客户类别 = NULL WHERE ID = ?"), {id});
        QVERIFY(!loadCustomer(db(), id)->isCompany());
    }

    // The flag needs everything at once: a lease, its routing ended and passed, no stop date, and
    // a unit in a building of the listed office. The first case meets all of it and each other
    // case breaks a single condition, so a wrong flag points to the condition at fault.
    void listShowsLeaseFlagForApprovedLeasesInThisOffice()
    {
        Db& d = db();
        // clearCustomers() does not touch these four tables, so they are emptied here.
        for (const char* t : {"合同类型", "合同单元信息", "室表", "楼表"})
            d.execute(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(t)));
        d.execute(QStringLiteral("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('01', '租赁合同'), ('02', '物业合同')"));
        // The office belongs to the building. A contract reaches it through its unit and the
        // unit's building, hence one unit here and one in office 33.
        const qint64 here = d.insert(QStringLiteral("INSERT INTO 楼表 (管理处) VALUES ('32')"), {}, QStringLiteral("L_ID"));
        const qint64 there = d.insert(QStringLiteral("INSERT INTO 楼表 (管理处) VALUES ('33')"), {}, QStringLiteral("L_ID"));
        const qint64 uHere = d.insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室) VALUES (?, '1')"), {here}, QStringLiteral("S_ID"));
        const qint64 uThere = d.insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室) VALUES (?, '2')"), {there}, QStringLiteral("S_ID"));
        const QVariant ended = dateTimeParam(QDateTime(today, QTime(10, 0)));
        struct Case {
            const char* name;
            const char* type;
            QVariant routeEnd;
            int passed;
            QVariant stopped;
            qint64 unit;
            bool flag;
        };
        // The columns are contract type, end of routing, passed, stop date, unit and the expected
        // flag. 他处在租 differs from the first case only in its unit.
        const Case cases[] = {
            {"在租", "01", ended, 1, QVariant(), uHere, true},    {"他处在租", "01", ended, 1, QVariant(), uThere, false},
            {"已中止", "01", ended, 1, ended, uHere, false},      {"审批中", "01", QVariant(), 1, QVariant(), uHere, false},
            {"未通过", "01", ended, 0, QVariant(), uHere, false}, {"物业合同", "02", ended, 1, QVariant(), uHere, false},
        };
        int n = 0;
        for (const Case& c : cases) {
            Customer cu = company(QString::fromUtf8(c.name));
            cu.contact = QStringLiteral("联系人");
            insertCustomer(d, cu, true, QString(), today);
            const qint64 h =
                d.insert(QStringLiteral("INSERT INTO 合同信息 (合同编号, 合同类型, 客户编号, 流转结束日期, 流转通过, 合同中止日期) "
                                        "VALUES (?, ?, ?, ?, ?, ?)"),
                         {QStringLiteral("HT-%1").arg(++n), QString::fromLatin1(c.type), cu.number, c.routeEnd, c.passed, c.stopped});
            d.execute(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)"), {h, c.unit});
            // The extra row ties the first contract to the same unit again. A plain join over the
            // units would then return that customer twice, and the row count below would be 7
            // instead of 6.
            if (n == 1) // a second qualifying lease lists the customer once
                d.execute(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)"), {h, uHere});
        }
        const QList<ListRow> rows = listCustomers(d, QStringLiteral("32"));
        QCOMPARE(rows.size(), int(std::size(cases)));
        // Comparing by index also checks the order: the list follows the order in which the
        // customers were added.
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].name, QString::fromUtf8(cases[i].name));
            QCOMPARE(rows[i].leaseInForce, cases[i].flag);
            QCOMPARE(rows[i].contact, QStringLiteral("联系人"));
        }
        // Office 34 has no customers, which gives an empty list and no error.
        QVERIFY(listCustomers(d, QStringLiteral("34")).isEmpty());
    }

    // Typed % and _ act as in SQL LIKE, for any run of characters and for a single one, while a
    // backslash is an ordinary character.
    void searchTakesTypedWildcards()
    {
        // The look-alikes come first in the search order, so the wildcards find them.
        const qint64 plain = add(company(QStringLiteral("1005纯棉")));
        const qint64 axb = add(company(QStringLiteral("AXB商行")));
        add(company(QStringLiteral("100%纯棉")));
        add(company(QStringLiteral("A_B商行")));
        const qint64 slash = add(company(QStringLiteral("C\\D商行")));
        // Read literally, 100% would find 100%纯棉. As a wildcard it also fits 1005纯棉, which was
        // added earlier and therefore wins.
        QCOMPARE(hit(SearchMode::Name, QStringLiteral("100%")), plain);
        // The blanks around the text are trimmed before searching, and the underscore stands for
        // the X.
        QCOMPARE(hit(SearchMode::Name, QStringLiteral(" A_B ")), axb);
        QCOMPARE(hit(SearchMode::Name, QStringLiteral("A%行")), axb);
        QCOMPARE(hit(SearchMode::Name, QStringLiteral("1005")), plain);
        QCOMPARE(hit(SearchMode::Name, QStringLiteral("不存在")), qint64(-1));
        QCOMPARE(hit(SearchMode::Name, QStringLiteral("C\\D")), slash);
        // If the backslash were an escape character, this would search for 商 alone and find
        // several customers. Taken as it is, it matches nothing, since no name has a backslash
        // directly before 商.
        QCOMPARE(hit(SearchMode::Name, QStringLiteral("\\商")), qint64(-1));
    }

    void searchByEachWayPrefersTheChosenOffice()
    {
        // Added first and in office 33, so it would win a search that ignored the office.
        Customer other = company(QStringLiteral("海风商贸"), QStringLiteral("33"));
        other.shortName = QStringLiteral("海风");
        const qint64 otherId = add(other);
        Customer mine = company(QStringLiteral("海风商贸二店"));
        mine.shortName = QStringLiteral("海风二店");
        const qint64 mineId = add(mine);
        Customer person;
        person.type = kPerson;
        person.office = QStringLiteral("32");
        person.name = QStringLiteral("王五");
        person.idCard = QStringLiteral("330101199001011234");
        const qint64 personId = add(person);

        // Both names contain 海风, so only the office given decides which of the two is returned.
        QCOMPARE(hit(SearchMode::Name, QStringLiteral("海风"), QStringLiteral("32")), mineId);
        QCOMPARE(hit(SearchMode::Name, QStringLiteral("海风"), QStringLiteral("33")), otherId);
        // The office is a preference and not a filter: the only match is in office 32 and is found
        // although 33 was asked for.
        QCOMPARE(hit(SearchMode::ShortName, QStringLiteral("二店"), QStringLiteral("33")), mineId);
        // A part from the middle of the ID card number is enough.
        QCOMPARE(hit(SearchMode::IdCard, QStringLiteral("19900101"), QStringLiteral("32")), personId);
    }

    // Each statement takes the customer's number as its single parameter. The first row leaves
    // both columns empty: nothing uses the customer, and the deletion goes through.
    void deleteRefusedWhileUsed_data()
    {
        QTest::addColumn<QString>("useSql");
        QTest::addColumn<QString>("reason");
        QTest::newRow("free") << QString() << QString();
        QTest::newRow("contract") << QStringLiteral("INSERT INTO 合同信息 (合同编号, 客户编号) VALUES ('HT-1', ?)")
                                  << QStringLiteral("该商户还有合同，不能删除！");
        QTest::newRow("parking") << QStringLiteral("INSERT INTO 车位申请登记表 (客户编号, 车主姓名) VALUES (?, '某某')")
                                 << QStringLiteral("该商户还有车位登记，不能删除！");
    }
    void deleteRefusedWhileUsed()
    {
        QFETCH(QString, useSql);
        QFETCH(QString, reason);
        Customer c = company(QStringLiteral("待删除"));
        insertCustomer(db(), c, true, QString(), today);
        if (!useSql.isEmpty()) db().execute(useSql, {c.number});
        // The result is the reason for refusing, and an empty one means the customer was deleted.
        QCOMPARE(deleteCustomer(db(), c.id), reason);
        // Checks the table against the answer: the customer is still there exactly when a reason
        // was given.
        QCOMPARE(loadCustomer(db(), c.id).has_value(), !reason.isEmpty());
    }

    void renameRecordsEverySaveAndUpdatesCustomer()
    {
        Customer c = company(QStringLiteral("旧名称"));
        c.nameEn = QStringLiteral("Old Name");
        insertCustomer(db(), c, true, QString(), today);
        // Creating a customer does not count as a change of name.
        QVERIFY(!latestChange(db(), c.id));

        // The blanks around the names test the trimming, and the type switches from company to
        // person to show that a rename can change that too.
        Change ch{c.id,
                  QDateTime(QDate(2025, 2, 1), QTime()),
                  QStringLiteral(" 旧名称 "),
                  QStringLiteral(" 新名称 "),
                  QStringLiteral("New Name"),
                  kPerson};
        QCOMPARE(saveRename(db(), ch), RenameResult::Saved);
        auto row = loadCustomer(db(), c.id);
        QCOMPARE(row->name, QStringLiteral("新名称"));
        QCOMPARE(row->nameEn, QStringLiteral("New Name"));
        QCOMPARE(row->type, kPerson);
        // The number stays the same through a rename, which matters because contracts and parking
        // registrations refer to the customer by it.
        QCOMPARE(row->number, c.number);
        // The same change saved again is recorded again.
        QCOMPARE(saveRename(db(), ch), RenameResult::Saved);
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM 客户信息变更 WHERE 客户ID = ?"), {c.id}).toInt(), 2);

        // The latest change is the one with the greatest date, not the last saved.
        Change later{c.id,    QDateTime(QDate(2025, 3, 1), QTime()), QStringLiteral("新名称"), QStringLiteral("第三名称"), QString(),
                     kCompany};
        // Saved after the March change but dated a year before it, so the last row saved and the
        // latest date point to different changes.
        Change earlier{c.id, QDateTime(QDate(2024, 1, 1), QTime()), QStringLiteral("x"), QStringLiteral("更早名称"), QString(), kCompany};
        QCOMPARE(saveRename(db(), later), RenameResult::Saved);
        QCOMPARE(saveRename(db(), earlier), RenameResult::Saved);
        auto last = latestChange(db(), c.id);
        QVERIFY(last);
        QCOMPARE(last->newName, QStringLiteral("第三名称"));
        QCOMPARE(last->date.date(), QDate(2025, 3, 1));
        // The March change had no English name, so this must be empty and not filled from the
        // earlier change.
        QVERIFY(last->newNameEn.isEmpty());

        Change gone = ch;
        gone.customerId = 999999;
        // The unknown customer is reported through the result, and the count below shows that no
        // change is recorded for it either.
        QCOMPARE(saveRename(db(), gone), RenameResult::NoCustomer);
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM 客户信息变更 WHERE 客户ID = 999999")).toInt(), 0);
    }

    // Contracts and parking registrations hold their own copy of the name, which saveRename is not
    // asked to touch here. Contracts change one by one as ticked, parking registrations all
    // together for the customer.
    void renameCarriesNameIntoTickedContractsAndParking()
    {
        Customer c = company(QStringLiteral("旧名称"));
        insertCustomer(db(), c, true, QString(), today);
        Customer other = company(QStringLiteral("别家"));
        insertCustomer(db(), other, true, QString(), today);
        QList<qint64> ids;
        for (int i = 1; i <= 5; ++i)
            ids << db().insert(QStringLiteral("INSERT INTO 合同信息 (合同编号, 客户编号, 对方单位) VALUES (?, ?, '旧名称')"),
                               {QStringLiteral("HT-%1").arg(i), c.number});
        // A contract of another customer, whose id is later put among the ticked ones.
        const qint64 foreign =
            db().insert(QStringLiteral("INSERT INTO 合同信息 (合同编号, 客户编号, 对方单位) VALUES ('HT-X', ?, '别家')"), {other.number});
        // Six contracts exist by now, and only the five with this customer's number are returned.
        QCOMPARE(contractsOf(db(), c.number).size(), 5);

        // Only the ticked contracts of this customer change.
        QCOMPARE(renameContracts(db(), c.number, {ids[1], ids[3], foreign}, QStringLiteral(" 新名称 ")), 2);
        QSqlQuery q = db().exec(QStringLiteral("SELECT ID, 对方单位 FROM 合同信息"));
        // Goes through all six contracts, so a change to one that was not ticked is noticed too.
        while (q.next()) {
            const qint64 id = q.value(0).toLongLong();
            const QString expect = id == ids[1] || id == ids[3] ? QStringLiteral("新名称")
                                   : id == foreign              ? QStringLiteral("别家")
                                                                : QStringLiteral("旧名称");
            QCOMPARE(q.value(1).toString(), expect);
        }

        db().execute(QStringLiteral("INSERT INTO 车位申请登记表 (客户编号, 车主姓名) VALUES (?, '旧名称'), (?, '旧名称'), (?, '别家')"),
                     {c.number, c.number, other.number});
        // An empty new name never blanks the registrations.
        QCOMPARE(renameParking(db(), c.number, QStringLiteral("   ")), 0);
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM 车位申请登记表 WHERE 车主姓名 = '旧名称'")).toInt(), 2);
        // The customer number is trimmed as well; with its blanks it would match no registration.
        QCOMPARE(renameParking(db(), QStringLiteral(" %1 ").arg(c.number), QStringLiteral("新名称")), 2);
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM 车位申请登记表 WHERE 车主姓名 = '新名称'")).toInt(), 2);
        // The third registration carries the other customer's number and has to keep its name.
        QCOMPARE(db().scalar(QStringLiteral("SELECT 车主姓名 FROM 车位申请登记表 WHERE 客户编号 = ?"), {other.number}).toString(),
                 QStringLiteral("别家"));
    }
};

QTEST_MAIN(TestCustomers)
#include "tst_customers.moc"
