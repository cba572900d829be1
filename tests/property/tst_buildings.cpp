/*
 * Checks the storage functions for buildings, for staff members' building ranges and for
 * departments directly against the database, without a screen. Records are inserted, loaded,
 * changed and removed, and each step is read back through the same functions or by plain SQL. The
 * range test files ticked buildings for one staff member in two saves and compares the returned
 * counts with what is stored. All tests share one database, and some rows stay behind, so a new
 * test should use numbers and offices that do not collide with them.
 */
#include <QtTest>

#include "common/db.h"
#include "property/buildingrange.h"
#include "reference/reference_data.h"
#include "common/session.h"
#include "property/buildings.h"
#include "property/propertyids.h"
#include "support/testdb.h"

class TestBuildings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_db = std::make_unique<TestDb>(true); }
    void cleanupTestCase() { m_db.reset(); }

    void buildingRoundTrip()
    {
        BuildingRecord b;
        b.office = QStringLiteral("34");
        b.number = QStringLiteral("C");
        // The address parts and their words are joined in turn: C, 座, 3, 层 give C座3层, and the two
        // empty pairs add nothing.
        b.addr = {QStringLiteral("C"), QStringLiteral("3"), QString(), QString()};
        b.word = {QStringLiteral("座"), QStringLiteral("层"), QString(), QString()};
        b.addrEng[0] = QStringLiteral("Block C");
        b.area = Decimal::parse(QStringLiteral("1234.567"));
        b.start = QDate(2022, 3, 1);
        b.remark = QStringLiteral(" 两行\n备注 ");
        const qint64 id = property::buildings::insert(Db::shared(), b);
        std::optional<BuildingRecord> r = property::buildings::load(Db::shared(), id);
        QVERIFY(r);
        QCOMPARE(r->address(), QStringLiteral("C座3层"));
        QCOMPARE(r->area->toString(3), QStringLiteral("1234.567"));
        QCOMPARE(r->remark, b.remark);
        // The record was inserted without a floor, which reads back as an empty string; the
        // missing end date reads back as an invalid QDate.
        QCOMPARE(r->floor, QString());
        QVERIFY(!r->end.isValid());
        QVERIFY(Db::shared().scalar(QStringLiteral("SELECT 楼层 FROM 楼表 WHERE L_ID = ?"), {id}).isValid());
        // An address part left unset is stored as NULL, not as an empty text.
        QVERIFY(Db::shared().scalar(QStringLiteral("SELECT 地址3 FROM 楼表 WHERE L_ID = ?"), {id}).isNull());

        // A number is taken only within its own office: C in 34 leaves C free in 33.
        QVERIFY(property::buildings::numberTaken(Db::shared(), QStringLiteral("34"), QStringLiteral("C")));
        QVERIFY(!property::buildings::numberTaken(Db::shared(), QStringLiteral("33"), QStringLiteral("C")));

        r->end = QDate(2024, 1, 1);
        // An area taken away must overwrite the stored 1234.567; if update() skipped empty values,
        // the old area would survive.
        r->area.reset();
        QVERIFY(property::buildings::update(Db::shared(), *r));
        QCOMPARE(property::buildings::load(Db::shared(), id)->end, QDate(2024, 1, 1));
        QVERIFY(!property::buildings::load(Db::shared(), id)->area);

        // The editor lists ended buildings too; the board only the ones in use.
        QCOMPARE(property::buildings::listForEditor(Db::shared(), QStringLiteral("34"), {id}).size(), 1);
        // The end date is the first day out of use: with an end of 2024-01-01 the building still
        // counts on 2023-12-31 and no longer on the day itself.
        QCOMPARE(property::buildings::inUse(Db::shared(), QStringLiteral("34"), {id}, QDate(2023, 12, 31)).size(), 1);
        QCOMPARE(property::buildings::inUse(Db::shared(), QStringLiteral("34"), {id}, QDate(2024, 1, 1)).size(), 0);
        // An empty id list means no buildings at all; it does not lift the restriction.
        QVERIFY(property::buildings::listForEditor(Db::shared(), QStringLiteral("34"), {}).isEmpty());

        property::buildings::remove(Db::shared(), id);
        QVERIFY(!property::buildings::load(Db::shared(), id));
        // The record still carries the id of the removed row, and update() reports with false that
        // it found nothing to change.
        QVERIFY(!property::buildings::update(Db::shared(), *r));
    }

    // A taken number is refused at the add itself (also when another user stored it
    // after the editor looked); an edit may share it; an area past its column is refused.
    void takenNumberAndUnstorableAreaAreRefused()
    {
        BuildingRecord b;
        b.office = QStringLiteral("34");
        b.number = QStringLiteral("T");
        b.addr[0] = QStringLiteral("T");
        const qint64 first = property::buildings::insert(Db::shared(), b);
        // Runs f and returns the message of its refusal, or an empty string when nothing was
        // thrown. Any other database error gets the prefix "raw: ", so it can never pass for the
        // expected message.
        auto refusal = [](const std::function<void()>& f) {
            try {
                f();
            } catch (const DbError& e) {
                return e.isRefusal() ? e.text() : QStringLiteral("raw: ") + e.text();
            }
            return QString();
        };
        QCOMPARE(refusal([&] { property::buildings::insert(Db::shared(), b); }),
                 QStringLiteral("楼号及楼层【T】已经被使用，请重新输入地址1！"));
        // The same number in another office is accepted.
        BuildingRecord other = b;
        other.office = QStringLiteral("33");
        QVERIFY(property::buildings::insert(Db::shared(), other) > 0);
        BuildingRecord second = b;
        // The second building is first stored under the free number T2, because an insert as T
        // would be refused. Renaming it to T through update() is then allowed.
        second.number = second.addr[0] = QStringLiteral("T2");
        second.id = property::buildings::insert(Db::shared(), second);
        second.number = QStringLiteral("T");
        QVERIFY(property::buildings::update(Db::shared(), second));
        // Ten digits before the point, one more than the column takes.
        second.area = Decimal::parse(QStringLiteral("1000000000"));
        QCOMPARE(refusal([&] { property::buildings::update(Db::shared(), second); }),
                 QStringLiteral("建筑面积超出可以保存的范围：整数部分最多9位，小数最多6位！"));
        // The first building and the renamed one. The refused area change did not undo the rename
        // before it, and the T of office 33 is not counted.
        QCOMPARE(Db::shared().scalar(QStringLiteral("SELECT COUNT(*) FROM 楼表 WHERE 管理处 = '34' AND 楼编号 = 'T'")).toInt(), 2);
        property::buildings::remove(Db::shared(), first);
        property::buildings::remove(Db::shared(), second.id);
    }

    void rangeGrowsAndShrinks()
    {
        const QString office = QStringLiteral("32");
        const QList<BuildingEntry> all = property::buildingrange::buildingsOfOffice(Db::shared(), office);
        // At least two buildings are needed, so that the second save below has one already filed
        // and one still to add.
        QVERIFY(all.size() >= 2);
        QList<property::buildingrange::TickedBuilding> ticked;
        for (const BuildingEntry& b : all) ticked.append({b.id, office, QStringLiteral("购物中心一期"), b.address});

        // Nothing is filed without a staff member.
        QCOMPARE(property::buildingrange::add(Db::shared(), QString(), QString(), ticked, QDate::currentDate()), 0);
        QVERIFY(!Db::shared().exists(QStringLiteral("SELECT 1 FROM 楼域范围设置 WHERE 工号 = ''")));

        // Files only the first building, dated 6 May.
        QCOMPARE(
            property::buildingrange::add(Db::shared(), QStringLiteral("S01"), QStringLiteral("张三"), ticked.mid(0, 1), QDate(2024, 5, 6)),
            1);
        // Saving again adds only the buildings not yet in the range.
        QCOMPARE(property::buildingrange::add(Db::shared(), QStringLiteral("S01"), QStringLiteral("张三"), ticked, QDate(2024, 5, 7)),
                 all.size() - 1);
        QCOMPARE(property::buildingrange::buildingIds(Db::shared(), QStringLiteral("S01")).size(), all.size());
        QCOMPARE(property::buildingrange::buildingIds(Db::shared(), QStringLiteral("S01"), QStringLiteral("33")).size(), 0);

        const QList<property::buildingrange::RangeRow> rows =
            property::buildingrange::rangeOf(Db::shared(), QStringLiteral("S01"), {office});
        QCOMPARE(rows.size(), all.size());
        // The row filed first keeps its date of 6 May although the save of 7 May named that
        // building again.
        QCOMPARE(rows.first().setDate, QDate(2024, 5, 6));
        QCOMPARE(rows.first().buildingName, all.first().address);
        QVERIFY(property::buildingrange::rangeOf(Db::shared(), QStringLiteral("S01"), {QStringLiteral("33")}).isEmpty());

        // A key list is bound, never pasted.
        QCOMPARE(property::propertyids::parse(QStringLiteral("1,x, 3,,4) OR 1=1")), (QList<qint64>{1, 3}));
        QCOMPARE(property::propertyids::join({4, 5}), QStringLiteral("4,5"));
    }

    void departmentsAndPosts()
    {
        Db& db = Db::shared();
        db.execute(QStringLiteral("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 职能部门类别代号) VALUES "
                                  "('010101', '招商组', '01'), ('0102', '已撤部门', '01'), ('010201', '孤儿组', '01')"));
        // Ends department 0102, which must then be missing from the list.
        db.execute(QStringLiteral("UPDATE 职能部门new SET 终止日期 = ? WHERE 职能部门编号 = '0102'"), {dateParam(QDate(2023, 1, 1))});
        // 010101 gets two parent rows, 9999 from 2020 and 0101 from 2022; the list must show the
        // later one.
        db.execute(QStringLiteral("INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期) VALUES "
                                  "('010101', '9999', ?), ('010101', '0101', ?), ('010201', '0102', ?)"),
                   {dateParam(QDate(2020, 1, 1)), dateParam(QDate(2022, 1, 1)), dateParam(QDate(2022, 1, 1))});
        QStringList seen;
        // Each department becomes one text, number<parent, so number and parent are checked
        // together. A department without a parent ends in the bare sign, such as "0101<".
        for (const auto& r : property::buildingrange::departments(Db::shared())) seen << r.no + QLatin1Char('<') + r.parent;
        QVERIFY(seen.contains(QStringLiteral("010101<0101")));
        QVERIFY(seen.contains(QStringLiteral("0101<")));
        // contains() compares whole entries. 0102 was given no parent row here, so "0102<" is the
        // form it would appear in.
        QVERIFY(!seen.contains(QStringLiteral("0102<")));

        const QList<property::buildingrange::PostRow> posts = property::buildingrange::postsOf(Db::shared(), QStringLiteral("0101"));
        QVERIFY(posts.size() >= 2);
        QCOMPARE(posts.first().code, QStringLiteral("P01"));
        QCOMPARE(posts.first().staffNo, QStringLiteral("admin"));
        QCOMPARE(reference::userOffices(Db::shared(), Session::current(), true).first().code, QStringLiteral("32"));
    }

private:
    std::unique_ptr<TestDb> m_db;
};

QTEST_MAIN(TestBuildings)
#include "tst_buildings.moc"
