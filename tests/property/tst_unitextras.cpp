/*
 * Checks how one unit's facility lines, detail lines and detail-name template are stored and read
 * back. A TestDb built before the first slot supplies the database, the unit and a folder for
 * template files. The slots write through the property functions and read back through the same
 * functions or with direct SQL, which tells NULL from empty text. They share the unit and leave
 * rows behind, so a count is compared either with one taken just before or with a state that the
 * slot has set up itself.
 */
#include <QtTest>

#include "common/db.h"
#include "property/unitextras.h"
#include "support/testdb.h"

class TestUnitExtras : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Nothing in this class inserts a unit, so the TestDb must already hold one. With an empty
        // 室表 the MIN would be NULL and m_unit would become 0.
        m_db = std::make_unique<TestDb>(true);
        m_unit = Db::shared().scalar(QStringLiteral("SELECT MIN(S_ID) FROM 室表")).toLongLong();
    }
    void cleanupTestCase() { m_db.reset(); }

    void facilitiesRoundTrip()
    {
        // Id 0 marks a line not stored yet. F1 appears twice on purpose: neither the check nor the
        // save asks for distinct numbers. The later indexes also rely on list() returning lines in
        // the order they were saved.
        QList<FacilityLine> lines{
            {0, QStringLiteral("F1"), QStringLiteral("空调"), QStringLiteral("5P"), QString(), QStringLiteral("2"), QString()},
            {0, QString(), QString(), QString(), QString(), QString(), QStringLiteral("只有备注")},
            {0, QStringLiteral("F1"), QStringLiteral("灯"), QString(), QString(), QStringLiteral("12.5"), QString()},
            {}};
        QVERIFY(checkFacilityLines(lines).isEmpty());
        property::facilities::save(Db::shared(), m_unit, lines);
        QList<FacilityLine> stored = property::facilities::list(Db::shared(), m_unit);
        QCOMPARE(stored.size(), 3); // the blank line is not stored, the remark-only one is
        QCOMPARE(stored[0].quantity, QStringLiteral("2"));
        QCOMPARE(stored[2].quantity, QStringLiteral("12.5"));
        // A null and an empty QString compare equal, so this line alone would also pass for NULL.
        // The next one settles it: a missing number is stored as empty text.
        QCOMPARE(Db::shared().scalar(QStringLiteral("SELECT 编号 FROM 单元设施设备 WHERE ID = ?"), {stored[1].id}).toString(), QString());
        QVERIFY(!Db::shared().scalar(QStringLiteral("SELECT 编号 FROM 单元设施设备 WHERE ID = ?"), {stored[1].id}).isNull());

        // The lines now carry ids, so saving them updates the rows in place. A cleared name
        // becomes NULL, unlike the empty number above.
        stored[0].name.clear();
        stored[0].quantity = QStringLiteral("3");
        property::facilities::save(Db::shared(), m_unit, stored);
        QVERIFY(Db::shared().scalar(QStringLiteral("SELECT 名称 FROM 单元设施设备 WHERE ID = ?"), {stored[0].id}).isNull());
        QCOMPARE(property::facilities::list(Db::shared(), m_unit)[0].quantity, QStringLiteral("3"));

        property::facilities::remove(Db::shared(), stored[1].id);
        // 3 stored lines less 1 removed gives 2, which also shows that the second save added none.
        QCOMPARE(property::facilities::list(Db::shared(), m_unit).size(), 2);
    }

    // An empty message means the line is accepted. A name needs a number, but a number needs no
    // name, so the last row gets as far as the quantity check. The message counts lines from 1.
    void facilityChecks_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("message");
        QTest::newRow("fine") << "F9"
                              << "柜"
                              << "1"
                              << "";
        QTest::newRow("name without number") << ""
                                             << "柜"
                                             << ""
                                             << "请输入设备编号";
        QTest::newRow("quantity not a number") << "F9"
                                               << ""
                                               << "两个"
                                               << "第1行的数量必须是数字！";
    }
    void facilityChecks()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        FacilityLine l;
        l.number = number;
        l.name = name;
        l.quantity = quantity;
        QCOMPARE(checkFacilityLines({l}), message);
    }

    void badQuantityStoresNothing()
    {
        // Counted first because the unit may already have lines. G1 is valid and comes before the
        // bad G2, so a save that was not all-or-nothing would leave before + 1 lines.
        const int before = property::facilities::list(Db::shared(), m_unit).size();
        QList<FacilityLine> lines{{0, QStringLiteral("G1"), QString(), QString(), QString(), QStringLiteral("1"), QString()},
                                  {0, QStringLiteral("G2"), QString(), QString(), QString(), QStringLiteral("x"), QString()}};
        QVERIFY_THROWS_EXCEPTION(DbError, property::facilities::save(Db::shared(), m_unit, lines));
        QCOMPARE(property::facilities::list(Db::shared(), m_unit).size(), before);
    }

    void detailsAndTemplate()
    {
        // The loop runs over the list already returned, so removing rows does not disturb it. The
        // unit must end up without details for the counts below to hold.
        for (const DetailLine& demo : property::roomdetails::list(Db::shared(), m_unit))
            property::roomdetails::remove(Db::shared(), demo.id); // the demo's
        property::roomdetails::save(
            Db::shared(), m_unit, {{0, QStringLiteral("层高"), QStringLiteral("4.5米"), QString()}, {0, QString(), QString(), QString()}});
        QList<DetailLine> stored = property::roomdetails::list(Db::shared(), m_unit);
        // A blank detail line is stored, whereas a blank facility line is dropped.
        QCOMPARE(stored.size(), 2);

        const QString path = m_db->folder() + QStringLiteral("/SXX.INI");
        QFile::remove(path); // the demo's template
        QString failure;
        QVERIFY(property::roomdetails::readTemplate(path, &failure).isEmpty());
        QVERIFY(failure.isEmpty()); // no file: no template, nothing to tell
        // A template that is there but cannot be read is told.
        const QString unreadable = m_db->folder() + QStringLiteral("/unreadable.INI");
        // A directory with the template's name exists but cannot be read as a file, which forces
        // the failure on any platform.
        QVERIFY(QDir().mkpath(unreadable));
        QVERIFY(property::roomdetails::readTemplate(unreadable, &failure).isEmpty());
        QVERIFY(!failure.isEmpty());
        // The comma separates names on reading, so these three entries come back as four. The
        // blank one keeps its place.
        const QStringList names{QStringLiteral("层高"), QString(), QStringLiteral("排烟,排污")};
        QVERIFY(property::roomdetails::writeTemplate(path, names));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().endsWith("\r\n"));
        QCOMPARE(property::roomdetails::readTemplate(path),
                 (QStringList{QStringLiteral("层高"), QString(), QStringLiteral("排烟"), QStringLiteral("排污")}));

        // Loading the template twice and saving adds each missing name once.
        QList<DetailLine> lines = mergeTemplate(stored, property::roomdetails::readTemplate(path));
        // 层高 and the blank are already among the 2 stored lines, so the first merge adds just 排烟
        // and 排污, making 4, and the second adds nothing.
        lines = mergeTemplate(lines, property::roomdetails::readTemplate(path));
        QCOMPARE(lines.size(), 4);
        property::roomdetails::save(Db::shared(), m_unit, lines);
        property::roomdetails::save(
            Db::shared(), m_unit,
            mergeTemplate(property::roomdetails::list(Db::shared(), m_unit), property::roomdetails::readTemplate(path)));
        QCOMPARE(property::roomdetails::list(Db::shared(), m_unit).size(), 4);
        QCOMPARE(property::roomdetails::list(Db::shared(), m_unit).first().value, QStringLiteral("4.5米"));

        // This id was read before the two later saves and still finds its row, so saving keeps the
        // ids of existing lines.
        property::roomdetails::remove(Db::shared(), stored.first().id);
        QCOMPARE(property::roomdetails::list(Db::shared(), m_unit).size(), 3);
    }

private:
    std::unique_ptr<TestDb> m_db;
    // S_ID of the unit that the slots share, set in initTestCase.
    qint64 m_unit = 0;
};

QTEST_MAIN(TestUnitExtras)
#include "tst_unitextras.moc"
