// Invoicing items of an office and the file channel's numbering: the save and the
// apply as transactions keyed by (office, fee item), the checks of incomplete rows
// and rates, and the export prefix and start number.
#include <QtTest>

#include "common/db.h"
#include "invoicing/invoiceitems.h"
#include "support/testdb.h"

using namespace invoicing;
namespace accounts = reference::accounts;

namespace {

// Fetched anew at each use, so the fixture SQL here and the functions under test, which take the
// database as an argument, work on one shared connection.
Db& db()
{
    return Db::shared();
}

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// Counts stored rows, not displayed ones. The tests use it to show that a refused save wrote
// nothing and that a repeated save added nothing.
int rowsOf(const QString& office)
{
    return db().scalar(S("SELECT COUNT(*) FROM 税控盘收费项目设置 WHERE 管理处 = ?"), {office}).toInt();
}

// Works in two steps: the fee items first give one row each, then the office's stored settings are
// laid over them in place. The list is therefore as long as the fee items even for an office with
// nothing stored, and an index means a fee item: rows[1] is item 02, rows[3] is item 04.
QList<InvoiceItemRow> rowsFor(const QString& office)
{
    QList<InvoiceItemRow> rows = currentItemRows(db(), buildHierarchy(accounts::load(db())));
    showOfficeItems(db(), office, rows);
    return rows;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and the slots build on one
// database. checks() needs office 34 without rows, the first save fills office 33, and the apply
// then copies 33 to 34. Moving a slot breaks the counts of those after it.
class TestInvoiceItems : public QObject {
    Q_OBJECT

private slots:
    // Offices 33 and 34 are emptied because later tests count their rows from zero. Office 32
    // keeps its six stored rows and serves as the filled example.
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        db().execute(S("DELETE FROM 税控盘收费项目设置 WHERE 管理处 IN ('33', '34')"));
    }

    void rowsShowTheOfficeSetting()
    {
        const QList<InvoiceItemRow> rows = rowsFor(S("32"));
        QCOMPARE(rows.size(), 8); // the two fit-out items included
        QCOMPARE(rows[0].feeText(), S("01 租金"));
        QCOMPARE(rows[0].goodsCode, S("30405"));
        QCOMPARE(rows[0].rate, S("9"));
        // An id other than 0 marks a row that is stored in the table; the office without rows
        // shows 0 below.
        QVERIFY(rows[0].id != 0);
        // An office without rows: the fee items with their own accounts only.
        const QList<InvoiceItemRow> empty = rowsFor(S("33"));
        QCOMPARE(empty[0].account, S("222101 应交增值税"));
        QVERIFY(empty[0].goodsCode.isEmpty() && empty[0].id == 0);
    }

    // The row column is a zero-based list index while the message counts from one, so index 2 is
    // reported as 第3行. An empty message means the rows pass.
    void checks_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("message");
        QTest::newRow("complete") << 2 << S("301") << S("物业") << S("6") << QString();
        // A row with code, name and rate all empty counts as unused, not as incomplete; otherwise
        // an office could not leave a fee item unset.
        QTest::newRow("all empty skipped") << 2 << QString() << QString() << QString() << QString();
        QTest::newRow("row 3 without rate") << 2 << S("301") << S("物业") << QString() << S("第3行，数据不完整，请核对");
        QTest::newRow("name only") << 0 << QString() << S("租金") << QString() << S("第1行，数据不完整，请核对");
        // A lone point is made of permitted characters but is no number, so it gets the rate
        // message and not the one for incomplete rows.
        QTest::newRow("rate a point") << 1 << S("301") << S("物业") << S(".") << S("第2行，税率不是有效的数字，请核对");
        QTest::newRow("rate above 100") << 1 << S("301") << S("物业") << S("101") << S("第2行，税率不是有效的数字，请核对");
        QTest::newRow("rate 6.5") << 1 << S("301") << S("物业") << S("6.5") << QString();
    }
    void checks()
    {
        QFETCH(int, row);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, rate);
        QFETCH(QString, message);
        // Read afresh for each data row, so an edit made for one case does not reach the next.
        QList<InvoiceItemRow> rows = rowsFor(S("34"));
        rows[row].goodsCode = code;
        rows[row].goodsName = name;
        rows[row].rate = rate;
        QCOMPARE(checkItemRows(rows), message);
        if (!message.isEmpty()) {
            // The save refuses the same rows and writes nothing.
            try {
                saveItemRows(db(), S("34"), rows);
                QFAIL("saved");
            } catch (const DbError& e) {
                QVERIFY(e.isRefusal());
                QCOMPARE(e.text(), message);
            }
            QCOMPARE(rowsOf(S("34")), 0);
        }
    }

    void firstSaveInsertsThenUpdates()
    {
        QList<InvoiceItemRow> rows = rowsFor(S("33"));
        rows[1].goodsCode = S("3040801");
        rows[1].goodsName = S("物业服务");
        rows[1].rate = S("6");
        rows[3].goodsCode = S("1100301");
        rows[3].goodsName = S("水");
        rows[3].rate = S("9");
        // A cleared account must be stored as NULL, not as an empty string; the isNull check below
        // holds that.
        rows[3].account.clear();
        saveItemRows(db(), S("33"), rows);
        // Eight rows were passed in, but only the two that were filled are written.
        QCOMPARE(rowsOf(S("33")), 2);
        // The grid shows an account as code and name, such as "222101 应交增值税"; the table takes the
        // code alone.
        QCOMPARE(db().scalar(S("SELECT 应税科目 FROM 税控盘收费项目设置 WHERE 管理处 = '33' AND DH = '02'")).toString(), S("222101"));
        QVERIFY(db().scalar(S("SELECT 应税科目 FROM 税控盘收费项目设置 WHERE 管理处 = '33' AND DH = '04'")).isNull());

        // A grid read before the first save (no ids) saves again: rows are updated, not doubled.
        rows[1].rate = S("5");
        saveItemRows(db(), S("33"), rows);
        QCOMPARE(rowsOf(S("33")), 2);
        QCOMPARE(Decimal::fromVariant(db().scalar(S("SELECT 税率 FROM 税控盘收费项目设置 WHERE 管理处 = '33' AND DH = '02'"))), Decimal(5));
        // A second insert of one (office, item) is refused by the key.
        QVERIFY_THROWS_EXCEPTION(DbError, db().execute(S("INSERT INTO 税控盘收费项目设置 (管理处, DH) VALUES ('33', '02')")));
    }

    void applyReplacesTheTargetsRows()
    {
        // Item 99 does not exist in office 33. If the apply merged instead of replacing, office 34
        // would end with three rows (99, 02, 04) and not two.
        db().execute(S("INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率) VALUES ('34', '99', '1', '旧', 3)"));
        const QList<InvoiceItemRow> rows = rowsFor(S("33"));
        applyItemRows(db(), rows, {S("34")});
        QCOMPARE(rowsOf(S("34")), 2);
        QCOMPARE(db().scalar(S("SELECT SKXM FROM 税控盘收费项目设置 WHERE 管理处 = '34' AND DH = '04'")).toString(), S("水"));
        // Rows never stored (no id): nothing is applied and the target keeps its rows.
        QList<InvoiceItemRow> unsaved = rowsFor(S("34"));
        // Office 34 has stored rows by now, so the ids are zeroed by hand to imitate rows that
        // were not saved.
        for (InvoiceItemRow& r : unsaved) r.id = 0;
        applyItemRows(db(), unsaved, {S("32")});
        QCOMPARE(rowsOf(S("32")), 6);
    }

    // The cases form a sequence, because each one starts from what the previous one stored. Office
    // 33 goes from 5 to 9, is refused 8 and keeps 9, then moves to prefix 77, which office 34 is
    // refused right after.
    void numbering_data()
    {
        QTest::addColumn<QString>("office");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("storedStart");
        QTest::newRow("first numbering") << S("33") << S("777") << S("5") << QString() << S("5");
        QTest::newRow("raised") << S("33") << S("777") << S("9") << QString() << S("9");
        QTest::newRow("lower under one prefix") << S("33") << S("777") << S("8") << S("起始编号必须大于等于9") << S("9");
        QTest::newRow("same") << S("33") << S("777") << S("9") << QString() << S("9");
        // The lower limit belongs to the prefix: with 77 in place of 777 the start may fall from 9
        // back to 1.
        QTest::newRow("new prefix, any start") << S("33") << S("77") << S("1") << QString() << S("1");
        QTest::newRow("another office's prefix")
            << S("34") << S("77") << S("1") << S("[77]已经被其他项目使用，请设置另外的编号字") << S("1");
        QTest::newRow("empty") << S("34") << QString() << S("1") << S("编号字和起始编号不能为空") << S("1");
        QTest::newRow("leading zero") << S("34") << S("07") << S("1") << S("编号字必须是1到3位数字，第一位不能为0") << S("1");
        QTest::newRow("four digits") << S("34") << S("1234") << S("1") << S("编号字必须是1到3位数字，第一位不能为0") << S("1");
    }
    void numbering()
    {
        QFETCH(QString, office);
        QFETCH(QString, prefix);
        QFETCH(QString, start);
        QFETCH(QString, message);
        QFETCH(QString, storedStart);
        // The function returns its refusal as text, empty on success. The start is then read back,
        // so a refusal that still changed the stored value would fail here.
        QCOMPARE(saveNumbering(db(), office, prefix, start), message);
        QCOMPARE(readNumbering(db(), office).start, storedStart);
    }

    // Relies on the numbering attempts for office 34 having been refused above. The defaults 888
    // and 1 come from the read itself: the stored prefix is still NULL afterwards.
    void numberingDefaultsAndExplanation()
    {
        const ExportNumbering n = readNumbering(db(), S("34"));
        QCOMPARE(n.prefix, S("888"));
        QCOMPARE(n.start, S("1"));
        QVERIFY(db().scalar(S("SELECT 编号字 FROM 设置管理处 WHERE GYD_DH = '34'")).isNull());
        // The start is padded to eight digits behind the prefix: 888 and 1 give 888 + 00000001.
        // With an empty start there is no padding, and the prefix stands alone.
        QCOMPARE(numberingExplanation(S("888"), S("1")), S("【说明】导出文件的编号将从88800000001开始"));
        QCOMPARE(numberingExplanation(QString(), S("12")), S("【说明】导出文件的编号将从00000012开始"));
        QCOMPARE(numberingExplanation(S("9"), QString()), S("【说明】导出文件的编号将从9开始"));
        // The prefix is a unique key: two offices never hold one.
        QVERIFY_THROWS_EXCEPTION(DbError, db().execute(S("UPDATE 设置管理处 SET 编号字 = '77' WHERE GYD_DH = '34'")));
    }

private:
    std::unique_ptr<TestDb> m_db;
};

// No widgets are used, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestInvoiceItems)
#include "tst_invoiceitems.moc"
