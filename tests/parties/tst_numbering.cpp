/*
 * Checks how owners, customers and attributes get their numbers, and how attributes are edited,
 * refused, deleted and converted to colours. Most tests call the functions in the parties
 * namespaces directly, while two go through the attribute screens and read the message recorder.
 * The four tables involved are emptied before each test function and each data row, so an expected
 * number follows from the rows that the test itself inserts. The database object lives for the
 * whole class.
 */
#include <QtTest/QtTest>

#include <QPushButton>
#include <QTreeWidget>

#include "common/db.h"
#include "common/messages.h"
#include "parties/attributescreen.h"
#include "parties/attributes.h"
#include "parties/customers.h"
#include "common/numbering.h"
#include "parties/owners.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace {

// The attribute screen's controls, found by their control names.
QTreeWidget* attributeTree(const QWidget& w)
{
    return ui::control<QTreeWidget>(&w, QStringLiteral("TreeView1"));
}
QLineEdit* attributeBox(const QWidget& w, int i)
{
    return ui::control<QLineEdit>(&w, QStringLiteral("Text1_%1").arg(i));
}
QPushButton* attributeButton(const QWidget& w, const char* name)
{
    return ui::control<QPushButton>(&w, QString::fromLatin1(name));
}

} // namespace

// Customer, owner and attribute numbers: serial rules (several users at once: tst_concurrent_saves).
class TestNumbering : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    // Made without the argument the customer screen test passes; the tests here insert the rows
    // they need.
    void initTestCase() { m_db = std::make_unique<TestDb>(); }
    void cleanupTestCase() { m_db.reset(); }
    // Qt Test calls this before each data row as well. Without it the numbers taken by one row
    // would shift those expected by the next.
    void init()
    {
        for (const char* t : {"客户信息", "业主信息", "客户属性", "业主属性"})
            Db::shared().execute(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(t)));
    }

    void serialsSkipNumbersInUse_data()
    {
        // The column names and types have to match the QFETCH lines in the test. "kind" is a table
        // name that also selects the function to call.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<qint64>("serial");
        // C-00006 was typed and has serial 0, so the highest serial is 5. The next candidate, 6,
        // gives a number already in use and is skipped, which leads to C-00007 with serial 7.
        QTest::newRow("owner after typed C-00006")
            << QStringLiteral("业主信息")
            << QStringLiteral("INSERT INTO 业主信息 (业主编号, 流水号, 业主姓名) VALUES ('C-00005', 5, 'a'), ('C-00006', 0, 'b')")
            << QStringLiteral("C-00007") << qint64(7);
        // 99999 + 1 needs six digits. Padding to five is a minimum width, so the number grows to
        // C-100000 and is not cut.
        QTest::newRow("owner six digits") << QStringLiteral("业主信息")
                                          << QStringLiteral(
                                                 "INSERT INTO 业主信息 (业主编号, 流水号, 业主姓名) VALUES ('C-99999', 99999, 'a')")
                                          << QStringLiteral("C-100000") << qint64(100000);
        // The same skipping for attributes, where the occupied S-0006 has a NULL serial and so
        // does not count towards the highest.
        QTest::newRow("attribute after S-0006")
            << QStringLiteral("客户属性")
            << QStringLiteral("INSERT INTO 客户属性 (编号, 性质, 颜色, LSH) VALUES ('S-0005', 'a', 1, 5), ('S-0006', 'b', 1, NULL)")
            << QStringLiteral("S-0007") << qint64(7);
        // 40000 is above 32767, the limit of a signed 16-bit integer, so the serial must be read,
        // raised and stored in a wider type.
        QTest::newRow("attribute past 16 bits")
            << QStringLiteral("客户属性")
            << QStringLiteral("INSERT INTO 客户属性 (编号, 性质, 颜色, LSH) VALUES ('S-40000', 'a', 1, 40000)") << QStringLiteral("S-40001")
            << qint64(40001);
        QTest::newRow("customer seven digits") << QStringLiteral("客户信息")
                                               << QStringLiteral(
                                                      "INSERT INTO 客户信息 (客户编号, 流水号, 客户名称) VALUES ('999999', 999999, 'a')")
                                               << QStringLiteral("1000000") << qint64(1000000);
    }
    void serialsSkipNumbersInUse()
    {
        QFETCH(QString, kind);
        QFETCH(QString, setup);
        QFETCH(QString, expected);
        QFETCH(qint64, serial);
        Db& db = Db::shared();
        // Runs after init() has emptied the tables, so these are the rows the next number is
        // worked out from.
        db.execute(setup);
        if (kind == QStringLiteral("业主信息")) {
            parties::owners::Owner o;
            o.name = QStringLiteral("新业主");
            // With true the number is assigned by the function, which writes number and serial
            // back into the passed owner.
            QVERIFY(parties::owners::insertOwner(db, o, true));
            QCOMPARE(o.number, expected);
            QCOMPARE(o.serial, serial);
        } else if (kind == QStringLiteral("客户属性")) {
            const parties::attributes::Attribute a = parties::attributes::insert(db, kind, QStringLiteral("新属性"), 65280);
            QCOMPARE(a.number, expected);
            QCOMPARE(a.serial, serial);
            // The returned record could be right while the column holds something else, so the
            // serial is also read from the table.
            QCOMPARE(db.scalar(QStringLiteral("SELECT LSH FROM 客户属性 WHERE ID = ?"), {a.id}).toLongLong(), serial);
        } else {
            parties::customers::Customer c;
            // Reached for the remaining kind, 客户信息. The person type gets a plain number here,
            // without the KH and year seen on the customer screen for a company.
            c.type = parties::customers::kPerson;
            c.name = QStringLiteral("新客户");
            parties::customers::insertCustomer(db, c, true, QString(), QDate(2025, 1, 1));
            QCOMPARE(c.number, expected);
            QCOMPARE(c.serial.toLongLong(), serial);
        }
    }

    void attributeEditKeepsNumber()
    {
        Db& db = Db::shared();
        // The table is empty, so the first attribute gets S-0001. The update is addressed by id
        // and passes a name and colour but no number.
        const parties::attributes::Attribute a =
            parties::attributes::insert(db, parties::attributes::kOwnerTable, QStringLiteral("自营 业主"), 255);
        QCOMPARE(a.number, QStringLiteral("S-0001"));
        QVERIFY(parties::attributes::update(db, parties::attributes::kOwnerTable, a.id, QStringLiteral("出租业主"), 65535));
        const QList<parties::attributes::Attribute> all = parties::attributes::list(db, parties::attributes::kOwnerTable);
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].number, QStringLiteral("S-0001"));
        QCOMPARE(all[0].name, QStringLiteral("出租业主"));
        QCOMPARE(all[0].colour, qint64(65535));
        // The caption is number, space and name, taken from the list read again after the update.
        QCOMPARE(all[0].caption(), QStringLiteral("S-0001 出租业主"));
    }

    void blankAttributeNameIsRefused()
    {
        Db& db = Db::shared();
        const parties::attributes::Attribute a =
            parties::attributes::insert(db, parties::attributes::kCustomerTable, QStringLiteral("连锁"), 255);
        // Covers a name made of spaces and a null string. Both insert and update must throw; the
        // list read afterwards shows that no row was added and the old name was kept.
        for (const QString& blank : {QStringLiteral("  "), QString()}) {
            QVERIFY_THROWS_EXCEPTION(DbError, parties::attributes::insert(db, parties::attributes::kCustomerTable, blank, 255));
            QVERIFY_THROWS_EXCEPTION(DbError, parties::attributes::update(db, parties::attributes::kCustomerTable, a.id, blank, 255));
        }
        const QList<parties::attributes::Attribute> all = parties::attributes::list(db, parties::attributes::kCustomerTable);
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].name, QStringLiteral("连锁"));
    }

    // An attribute goes only while no customer (owner) carries its number; the screen's
    // "删除" asks first and leaves the list ready for a new entry.
    void attributeDeletedOnlyWhileUnused()
    {
        Db& db = Db::shared();
        // The first attribute gets S-0001 and the second S-0002, and they appear in this order in
        // the tree below.
        const parties::attributes::Attribute used =
            parties::attributes::insert(db, parties::attributes::kCustomerTable, QStringLiteral("连锁"), 255);
        const parties::attributes::Attribute spare =
            parties::attributes::insert(db, parties::attributes::kCustomerTable, QStringLiteral("测试属性"), 255);
        // The customer refers to the attribute by its number, not by its id, while the removal is
        // asked for by id.
        db.execute(QStringLiteral("INSERT INTO 客户信息 (客户编号, 客户名称, 客户属性) VALUES ('KH-ATTR', '属性商户', ?)"), {used.number});
        QCOMPARE(parties::attributes::remove(db, parties::attributes::kCustomerTable, used.id),
                 QStringLiteral("该属性已有商户使用，不能删除！"));

        MessageRecorder rec;
        frm客户属性设置 w;
        QCOMPARE(attributeTree(w)->topLevelItemCount(), 2);
        attributeTree(w)->setCurrentItem(attributeTree(w)->topLevelItem(1));
        // The handler is called directly after the item is made current, which puts tree and form
        // in the state a user's click would leave.
        w.attributeClicked(attributeTree(w)->topLevelItem(1));
        // click() on a disabled button does nothing, so this check keeps a failure here apart from
        // a deletion that did not work.
        QVERIFY(attributeButton(w, "Command4")->isEnabled());
        attributeButton(w, "Command4")->click();
        // value(0) yields an empty string when no message was recorded, so the comparison fails
        // instead of reading past the list.
        QCOMPARE(rec.texts().value(0), QStringLiteral("确定要删除属性【%1】吗？").arg(spare.caption()));
        QCOMPARE(attributeTree(w)->topLevelItemCount(), 1);
        // Command1 with 取消 and Command4 disabled mean that the form is back at a new entry with
        // nothing chosen to delete.
        QCOMPARE(attributeButton(w, "Command1")->text(), QStringLiteral("取消"));
        QVERIFY(!attributeButton(w, "Command4")->isEnabled());
        const QList<parties::attributes::Attribute> all = parties::attributes::list(db, parties::attributes::kCustomerTable);
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].id, used.id);
        // The one in use stays, with its message.
        attributeTree(w)->setCurrentItem(attributeTree(w)->topLevelItem(0));
        w.attributeClicked(attributeTree(w)->topLevelItem(0));
        attributeButton(w, "Command4")->click();
        QCOMPARE(rec.last(), QStringLiteral("该属性已有商户使用，不能删除！"));
        QCOMPARE(attributeTree(w)->topLevelItemCount(), 1);
    }

    // The screen checks the name before the colour, each a plain box under the program's title.
    void attributeScreenChecksNameThenColour()
    {
        MessageRecorder rec;
        frm业主属性设置 w;
        w.saveClicked();
        attributeBox(w, 1)->setText(QStringLiteral("自用 业主"));
        w.saveClicked();
        // The whole list is compared, so a further message, or the two in another order, would
        // fail as well.
        QCOMPARE(rec.texts(), (QStringList{QStringLiteral("请输入属性"), QStringLiteral("请选择颜色")}));
        for (const MessageRequest& m : rec.messages) {
            QCOMPARE(m.icon, MsgIcon::None);
            QCOMPARE(m.title, Messages::appTitle());
        }
        // Neither refused save may select an item in the tree.
        QCOMPARE(attributeTree(w)->currentItem(), nullptr);
    }

    void colourValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        // 0x80000005 is 2147483653 and above the 32-bit signed maximum of 2147483647, so it has to
        // stay a positive 64-bit value.
        QTest::newRow("window background") << QStringLiteral("&H80000005") << qint64(0x80000005LL);
        QTest::newRow("decimal") << QStringLiteral("12632319") << qint64(12632319);
        // The same colour as the decimal row: 0xC0C0FF is 192*65536 + 192*256 + 255 = 12632319.
        QTest::newRow("hex with trailing &") << QStringLiteral("&HC0C0FF&") << qint64(0xC0C0FF);
    }
    void colourValues()
    {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QCOMPARE(parties::attributes::parseColourText(text), value);
    }

    void paletteRoundTrip()
    {
        // Red sits in the low byte: RGB(255,192,192) is 255 + 192*256 + 192*65536.
        QCOMPARE(parties::attributes::toColourValue(parties::attributes::palette().at(0)), qint64(12632319));
        // The way back: the low byte 0xFF becomes red 255, and the next two bytes 0xC0 become
        // green and blue 192.
        QCOMPARE(parties::attributes::fromColourValue(12632319), QColor(255, 192, 192));
        QCOMPARE(parties::attributes::palette().size(), 18);
    }
};

QTEST_MAIN(TestNumbering)
#include "tst_numbering.moc"
