// Commission modes, their bands and business types on a real database: automatic
// codes, the band checks in the screens' order, the number a cell takes, saves
// (refusing what the cell editor refuses) and deletes, and several users numbering at once.
#include <QtTest/QtTest>

#include <QSqlQuery>

#include "commission/businesstypes.h"
#include "commission/modes.h"
#include "common/db.h"
#include "common/session.h"
#include "common/text.h"
#include "property/units.h"
#include "support/savers.h"
#include "support/tablesnapshot.h"
#include "support/testdb.h"

namespace {

// Writes the row directly instead of through addMode, so a test can choose the serial. A null
// QVariant is stored as NULL, the state of a mode whose code was typed by hand. The name is built
// from the code because mode names must be unique.
qint64 insertModeRow(const QString& code, const QVariant& serial)
{
    return Db::shared().insert(S("INSERT INTO 提成模式设置 (编号, 名称, 取高收费, 提成上限金额, 流水号) VALUES (?, ?, 0, 0, ?)"),
                               {code, S("模式") + code, serial});
}

// Gives the least input addMode accepts: automatic numbering, so the code stays empty, a name, and
// a cap. The cap defaults to "0" because an empty one is refused while zero is valid.
commission::ModeInput modeInput(const QString& name, const QString& cap = QStringLiteral("0"))
{
    commission::ModeInput in;
    in.autoNumber = true;
    in.name = name;
    in.cap = cap;
    return in;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a test once per row of
// its _data slot. All of them share one database, so rows left by one test are there for the next.
// A test that depends on a table's contents therefore empties it first, takes a count or snapshot
// beforehand, or works under a mode of its own.
class TestCommissionSettings : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session::current().CurrentUserNo = QStringLiteral("0101");
    }
    void cleanupTestCase() { m_db.reset(); }

    // "TC" + two digits and "YT-" + three over the serial, stepping over codes in use.
    void automaticCodes_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("existing"); // "code:serial", serial "-" for none
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("serial");
        // With no rows at all the numbering starts at serial 1.
        QTest::newRow("first mode") << "mode" << QStringList{} << "TC01" << 1;
        // The highest serial is 4, so 5 is next, but TC05 is held by a row without a serial. Both
        // code and serial move on to 6, which keeps the two in step.
        QTest::newRow("typed TC05 stepped over") << "mode" << QStringList{"TC04:4", "TC05:-"} << "TC06" << 6;
        // Two digits are a minimum width, not a limit: 99 is followed by the three-digit 100. The
        // YT-999 row below checks the same for three digits.
        QTest::newRow("after TC99") << "mode" << QStringList{"TC99:99"} << "TC100" << 100;
        // A typed code such as A1 has no serial and does not disturb the count, which goes on from
        // 2 to 3.
        QTest::newRow("typed code keeps numbering") << "mode" << QStringList{"A1:-", "TC02:2"} << "TC03" << 3;
        QTest::newRow("type after 41") << "type" << QStringList{"YT-041:41"} << "YT-042" << 42;
        QTest::newRow("YT-005 taken at 4") << "type" << QStringList{"YT-004:4", "YT-005:-"} << "YT-006" << 6;
        QTest::newRow("after YT-999") << "type" << QStringList{"YT-999:999"} << "YT-1000" << 1000;
        // No row has a serial, so counting starts at 1 and steps over the three codes in use until
        // 4 is free.
        QTest::newRow("demo codes without serial") << "type" << QStringList{"YT-001:-", "YT-002:-", "YT-003:-"} << "YT-004" << 4;
    }
    void automaticCodes()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, existing);
        QFETCH(QString, code);
        QFETCH(int, serial);
        Db& db = Db::shared();
        const bool mode = table == QLatin1String("mode");
        // Leftover rows would shift the next serial, so each data row starts from an empty table.
        db.execute(mode ? S("DELETE FROM 提成模式设置") : S("DELETE FROM 业态表设置"));
        for (const QString& e : existing) {
            // Splits at the first colon: "TC04:4" gives code TC04 and serial 4, while "TC05:-"
            // gives a null QVariant and so a NULL serial.
            const QVariant s = e.section(QLatin1Char(':'), 1) == QLatin1String("-") ? QVariant() : QVariant(e.section(QLatin1Char(':'), 1).toInt());
            if (mode)
                insertModeRow(e.section(QLatin1Char(':'), 0, 0), s);
            else
                db.execute(S("INSERT INTO 业态表设置 (业态编号, 业态名称, 颜色, 流水号) VALUES (?, 'x', 0, ?)"), {e.section(QLatin1Char(':'), 0, 0), s});
        }
        QString got;
        if (mode) {
            const commission::ModeOutcome o = commission::addMode(db, modeInput(S("新模式")), QStringLiteral("0101"));
            QVERIFY2(o.ok, qPrintable(o.message));
            got = o.code;
            // The serial is looked up under the code just returned, which proves that the row was
            // stored under that code and that code and serial belong together.
            QCOMPARE(db.scalar(S("SELECT 流水号 FROM 提成模式设置 WHERE 编号 = ?"), {got}).toInt(), serial);
        } else {
            commission::BusinessType t;
            t.name = S("新业态");
            // A colour has to be set, since a type without one is refused; which palette entry it
            // is does not matter here.
            t.colour = commission::businessTypePalette().at(3);
            got = commission::saveBusinessType(db, t).code;
            QCOMPARE(db.scalar(S("SELECT 流水号 FROM 业态表设置 WHERE 业态编号 = ?"), {got}).toInt(), serial);
        }
        QCOMPARE(got, code);
    }

    void typeSerialBeyondSixteenBitsRefused()
    {
        Db& db = Db::shared();
        db.execute(S("DELETE FROM 业态表设置"));
        // 32767 is the largest signed 16-bit value, so the next automatic serial would be 32768.
        // The save must report this as a refusal, which isRefusal() tells apart from other
        // database errors.
        db.execute(S("INSERT INTO 业态表设置 (业态编号, 业态名称, 颜色, 流水号) VALUES ('YT-32767', 'x', 0, 32767)"));
        commission::BusinessType t;
        t.name = S("超出");
        t.colour = commission::businessTypePalette().at(0);
        try {
            commission::saveBusinessType(db, t);
            QFAIL("a serial beyond 32767 was stored");
        } catch (const DbError& e) {
            QVERIFY(e.isRefusal());
        }
        // The count is still 1, the row inserted above, so the refused type left nothing behind.
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 业态表设置")).toInt(), 1);
        // If the 32767 row stayed, the next test's new type would be numbered after it and refused
        // as well.
        db.execute(S("DELETE FROM 业态表设置"));
    }

    // A type's name is stored as typed (blanks are a name), its note NULL when empty,
    // and the unit boards read its colour.
    void typeSavedAndEditedForTheBoards()
    {
        Db& db = Db::shared();
        commission::BusinessType t;
        // An empty type lacks both name and colour, and the name is reported first. Two blanks
        // then satisfy the name check, so the next refusal is about the colour.
        QCOMPARE(commission::businessTypeRefusal(t), S("请输入业态名称！"));
        t.name = QStringLiteral("  ");
        QCOMPARE(commission::businessTypeRefusal(t), S("请选择颜色！"));
        t.colour = commission::businessTypePalette().at(13);
        const commission::BusinessType saved = commission::saveBusinessType(db, t);
        QVERIFY(db.scalar(S("SELECT 备注 FROM 业态表设置 WHERE ID = ?"), {saved.id}).isNull());
        // The copy keeps the ID of the saved row, which makes the second save rewrite that row and
        // keep its code instead of numbering a new type.
        commission::BusinessType edit = saved;
        edit.name = S("电玩");
        edit.note = S("二楼");
        edit.colour = commission::businessTypePalette().at(17);
        QCOMPARE(commission::saveBusinessType(db, edit).code, saved.code);
        QSqlQuery q = db.exec(S("SELECT 业态编号, 流水号, 业态名称, 备注 FROM 业态表设置 WHERE ID = ?"), {saved.id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), saved.code);
        QCOMPARE(q.value(2).toString(), S("电玩"));
        QCOMPARE(q.value(3).toString(), S("二楼"));
        // Without this flag the test would pass even if the boards' list lacked the type, because
        // the comparison in the loop would not run.
        bool found = false;
        for (const BusinessType& b : property::units::businessTypes(db))
            if (b.code == saved.code) {
                found = true;
                // The boards hand back the colour in its stored form; storedColour turns it into a
                // QColor, here palette entry 17 with red 128, green 128 and blue 0.
                QCOMPARE(commission::storedColour(b.colour), QColor(128, 128, 0));
            }
        QVERIFY(found);
    }

    void modeChecks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("autoNumber");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cap");
        QTest::addColumn<QString>("message");
        // The code is required because automatic numbering is off. The rows below switch it on and
        // leave the code empty without being refused for it.
        QTest::newRow("typed code blank") << "  " << false << "n" << "0" << S("请输入提成模式编号！");
        QTest::newRow("name blank") << "" << true << " " << "0" << S("请输入提成模式名称!");
        QTest::newRow("cap blanks") << "" << true << "n" << "   " << S("请输入提成上限金额!");
        // The middle character is the letter O, so the cap is present but no number. That gets a
        // different message from the cap of blanks above, which counts as missing.
        QTest::newRow("cap no number") << "" << true << "n" << "1O0" << S("提成上限金额输入有误!");
        QTest::newRow("cap 0 accepted") << "" << true << "n" << "0" << QString();
    }
    void modeChecks()
    {
        QFETCH(QString, code);
        QFETCH(bool, autoNumber);
        QFETCH(QString, name);
        QFETCH(QString, cap);
        QFETCH(QString, message);
        commission::ModeInput in;
        in.code = code;
        in.autoNumber = autoNumber;
        in.name = name;
        in.cap = cap;
        // This check works on the input alone and is given no database. Codes and names already
        // taken are covered through addMode in modeAddAndEdit.
        QCOMPARE(commission::checkModeInput(in, true).message, message);
    }

    // Adding trims and refuses a taken code or name; editing stores name and note as
    // typed and leaves code, operator, time and serial alone.
    void modeAddAndEdit()
    {
        Db& db = Db::shared();
        commission::ModeInput typed = modeInput(S(" 季度模式 "), QStringLiteral("1000"));
        typed.autoNumber = false;
        typed.code = QStringLiteral(" Q1 ");
        typed.note = S(" 说明 ");
        const commission::ModeOutcome added = commission::addMode(db, typed, QStringLiteral("0101"));
        QVERIFY2(added.ok, qPrintable(added.message));
        QCOMPARE(added.code, QStringLiteral("Q1"));
        // The same input now clashes on both code and name; the code's message shows that it is
        // checked first. The next attempt numbers itself and clashes on the name alone.
        QCOMPARE(commission::addMode(db, typed, QStringLiteral("0101")).message, S("提成模式编号不能重复,请重新输入！"));
        commission::ModeInput sameName = modeInput(S("季度模式"));
        QCOMPARE(commission::addMode(db, sameName, QStringLiteral("0101")).message, S("提成模式名称不能重复,请重新输入！"));

        const commission::Mode before = commission::readMode(db, added.id);
        QCOMPARE(before.name, S("季度模式"));
        QCOMPARE(before.note, S("说明"));
        // A typed code is stored without a serial, which is why it does not move the automatic
        // numbering on.
        QVERIFY(before.serial.isNull());
        const QVariant stamp = db.scalar(S("SELECT updatedate FROM 提成模式设置 WHERE ID = ?"), {added.id});
        // The input's own code is left empty: updateMode finds the row by the code passed beside
        // it, and the edit must not renumber the mode.
        commission::ModeInput edit = modeInput(S(" 季度模式二 "), QStringLiteral("0"));
        edit.note = QString();
        edit.takeHigher = true;
        QVERIFY(commission::updateMode(db, QStringLiteral("Q1"), edit).ok);
        QSqlQuery q = db.exec(S("SELECT 名称, 备注, czydh, updatedate, 取高收费 FROM 提成模式设置 WHERE ID = ?"), {added.id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), S(" 季度模式二 "));
        // A null note is written as NULL, replacing the earlier text.
        QVERIFY(q.value(1).isNull());
        QCOMPARE(q.value(2).toString(), QStringLiteral("0101"));
        QCOMPARE(toDateTime(q.value(3)), toDateTime(stamp));
        QCOMPARE(q.value(4).toInt(), 1);
        // The names are a unique key: an edit cannot take another mode's name either.
        const commission::ModeOutcome other = commission::addMode(db, modeInput(S("另一模式")), QStringLiteral("0101"));
        QVERIFY(other.ok);
        // The name is given with its blanks because the edit above stored it untrimmed.
        QCOMPARE(commission::updateMode(db, other.code, modeInput(S(" 季度模式二 "))).message, S("提成模式名称不能重复,请重新输入！"));
    }

    // Only a band blocks a delete; a contract standard naming the mode keeps its rows.
    void deleteBlockedOnlyByBands()
    {
        Db& db = Db::shared();
        const commission::ModeOutcome m = commission::addMode(db, modeInput(S("待删模式")), QStringLiteral("0101"));
        QVERIFY(m.ok);
        // The fields are ID, number, method, lower limit, upper limit, value and note. ID 0 marks
        // a band not stored yet, which saveBands inserts.
        commission::BandRow band{0, QString(), S("按比例"), QStringLiteral("0"), QStringLiteral("10000"), QStringLiteral("5"), QString()};
        commission::saveBands(db, m.code, {band}, QStringLiteral("0101"));
        QCOMPARE(commission::deleteMode(db, m.id), S("提成模式有详细设置,不能删除！"));
        QVERIFY(commission::modeExists(db, m.code));
        // The database assigns the band's ID on insert, so the band is read back to learn it
        // before the delete.
        const qint64 bandId = commission::readBands(db, m.code).first().id;
        commission::deleteBand(db, bandId);
        db.execute(S("INSERT INTO 合同收费提成标准设置 (合同编号, 收费项目代号, 提成模式代号, 提成额方式, 营业额下限, 营业额上限, 提成比例) "
                     "VALUES ('HT-X', '01', ?, '按比例', 0, 100, 3)"),
                   {m.code});
        // deleteMode returns the refusal text, so an empty string means the mode was deleted. The
        // contract standard inserted above still carries its code afterwards.
        QCOMPARE(commission::deleteMode(db, m.id), QString());
        QVERIFY(!commission::modeExists(db, m.code));
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 合同收费提成标准设置 WHERE 提成模式代号 = ?"), {m.code}).toInt(), 1);
    }

    void bandChecks_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("cell");
        // The cells are held as plain int so that the data column needs no registered enum type.
        const int method = commission::BandRefusal::Method, lower = commission::BandRefusal::Lower,
                  value = commission::BandRefusal::Value, none = commission::BandRefusal::None, upper = commission::BandRefusal::Upper;
        // An empty limit counts as zero, so this is 0 to 0. In the next row the same rule makes
        // 5000 larger than the empty upper limit.
        QTest::newRow("0 to 0") << S("按比例") << "0.00" << "" << "5" << S("营业额下限和营业额上限不能同时为零！") << lower;
        QTest::newRow("lower 5000 upper empty") << S("按比例") << "5000.00" << "" << "5" << S("营业额下限不能大于营业额上限，请重新输入！")
                                                << lower;
        QTest::newRow("no method") << "" << "0" << "10000" << "5" << S("请选择提成额方式！") << method;
        QTest::newRow("ratio 0") << S("按比例") << "0" << "10000" << "0.00" << S("请输入提成比例！") << value;
        QTest::newRow("fixed 0") << S("固定额") << "0" << "10000" << "" << S("请输入提成固定额！") << value;
        QTest::newRow("100 accepted") << S("按比例") << "0" << "10000" << "100.00" << QString() << none;
        // The percentage limit is 100 inclusive. Going over it is reported for the whole band by
        // its number, so no cell is named. A fixed amount has no such limit, as the 3000.00 row
        // shows.
        QTest::newRow("100.01 refused") << S("按比例") << "0" << "10000" << "100.01" << S("序号为2这条记录中提成比例输入错误！") << none;
        QTest::newRow("fixed above 100 accepted") << S("固定额") << "0" << "10000" << "3000.00" << QString() << none;
        QTest::newRow("rate -5") << S("按比例") << "0" << "10000" << "-5" << S("数据必须大于等于零！") << value;
        QTest::newRow("fixed -300") << S("固定额") << "0" << "10000" << "-300.00" << S("数据必须大于等于零！") << value;
        QTest::newRow("lower -1") << S("按比例") << "-1" << "10000" << "5" << S("数据必须大于等于零！") << lower;
        QTest::newRow("upper -10000") << S("按比例") << "0" << "-10000" << "5" << S("数据必须大于等于零！") << upper;
        QTest::newRow("rate letters") << S("按比例") << "0" << "10000" << "abc" << S("请输入数字！") << value;
    }
    void bandChecks()
    {
        QFETCH(QString, method);
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(int, cell);
        // A valid band goes first so that the refused one has index 1. The check must get past the
        // first band, and an index left at 0 would be noticed.
        const commission::BandRow good{1, QStringLiteral("1"), S("固定额"), QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("1"), {}};
        const commission::BandRow row{2, QStringLiteral("2"), method, lower, upper, value, {}};
        const commission::BandRefusal r = commission::checkBands({good, row});
        QCOMPARE(r.message, message);
        if (!message.isEmpty()) {
            QCOMPARE(r.row, 1);
            QCOMPARE(int(r.cell), cell);
        }
    }

    void cellNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("12") << "12" << "12.00" << QString();
        QTest::newRow("-5") << "-5" << QString() << S("数据必须大于等于零！");
        // The minus sign is judged before the rest of the text, so this is refused as negative and
        // not as letters, unlike 12abc below.
        QTest::newRow("-5abc") << "-5abc" << QString() << S("数据必须大于等于零！");
        QTest::newRow("12abc") << "12abc" << QString() << S("请输入数字！");
        QTest::newRow("letters") << "abc" << QString() << S("请输入数字！");
        QTest::newRow("empty") << "" << QString() << S("请输入数字！");
        // The asterisk stands for any refusal: the test requires a message but does not fix its
        // wording.
        QTest::newRow("too large") << "123456789012345" << QString() << QString("*");
    }
    void cellNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        const commission::CellNumber n = commission::readCellNumber(typed);
        QCOMPARE(n.text, text);
        if (refusal == QLatin1String("*"))
            QVERIFY(!n.refusal.isEmpty());
        else
            QCOMPARE(n.refusal, refusal);
    }

    // Saved together in one transaction: new rows inserted, stored ones rewritten; a
    // band whose method changed moves its value to the other column; a refused grid
    // writes nothing.
    void bandsSavedTogether()
    {
        Db& db = Db::shared();
        const commission::ModeOutcome m = commission::addMode(db, modeInput(S("带区间模式")), QStringLiteral("0101"));
        QVERIFY(m.ok);
        // The ranges 0 to 10000 and 5000 to 20000 overlap, which is allowed. The rate 3.456 has
        // one decimal too many and comes back rounded as 3.46.
        QList<commission::BandRow> rows{{0, QString(), S("按比例"), QStringLiteral("0.00"), QStringLiteral("10000.00"), QStringLiteral("3.456"), S("低档")},
                                        {0, QString(), S("固定额"), QStringLiteral("5000.00"), QStringLiteral("20000.00"), QStringLiteral("800.00"), QString()}};
        commission::saveBands(db, m.code, rows, QStringLiteral("0101"));
        QList<commission::BandRow> stored = commission::readBands(db, m.code);
        QCOMPARE(stored.size(), 2); // overlapping ranges are stored as entered
        QCOMPARE(stored[0].value, QStringLiteral("3.46"));
        QCOMPARE(stored[0].note, S("低档"));
        // The two stored bands swap methods, so each value has to change columns and leave NULL in
        // the old one. The first keeps its 3.46, now as a fixed amount.
        stored[0].method = S("固定额");
        stored[1].method = S("按比例");
        stored[1].value = QStringLiteral("12.00");
        stored << commission::BandRow{0, QString(), S("按比例"), QStringLiteral("20000"), QStringLiteral("90000"), QStringLiteral("9"), {}};
        // This grid mixes two rewrites with one insert, saved by a second user. A rewritten band
        // takes over the new operator, whereas editing a mode leaves its operator alone.
        commission::saveBands(db, m.code, stored, QStringLiteral("0102"));
        QSqlQuery q = db.exec(S("SELECT 提成比例, 提成固定额, czydh FROM 提成模式详细设置 WHERE 模式编号 = ? ORDER BY 营业额下限"), {m.code});
        QVERIFY(q.next());
        QVERIFY(q.value(0).isNull());
        QCOMPARE(Decimal::fromVariant(q.value(1)), Decimal::fromText(QStringLiteral("3.46")));
        QCOMPARE(q.value(2).toString(), QStringLiteral("0102"));
        QVERIFY(q.next());
        QCOMPARE(Decimal::fromVariant(q.value(0)), Decimal(12));
        QVERIFY(q.value(1).isNull());
        QVERIFY(q.next());

        QList<commission::BandRow> bad = commission::readBands(db, m.code);
        // The first band is changed validly and the third made invalid. Had the save written bands
        // one by one without undoing them, the first would now read 1.00 instead of 3.46.
        bad[0].value = QStringLiteral("1.00");
        bad[2].method = QString();
        try {
            commission::saveBands(db, m.code, bad, QStringLiteral("0101"));
            QFAIL("a band without method was stored");
        } catch (const DbError& e) {
            QCOMPARE(e.text(), S("请选择提成额方式！"));
        }
        QCOMPARE(commission::readBands(db, m.code)[0].value, QStringLiteral("3.46"));

        // A band another user deleted meanwhile: nothing of the grid is written.
        QList<commission::BandRow> gone = commission::readBands(db, m.code);
        gone[0].value = QStringLiteral("7.00");
        // Deletes the second band behind the grid's back, so its ID no longer exists when the grid
        // is saved. The valid change of the first band to 7.00 must be dropped along with it.
        db.execute(S("DELETE FROM 提成模式详细设置 WHERE ID = ?"), {gone[1].id});
        QVERIFY_THROWS_EXCEPTION(DbError, commission::saveBands(db, m.code, gone, QStringLiteral("0101")));
        QCOMPARE(commission::readBands(db, m.code)[0].value, QStringLiteral("3.46"));
    }

    // saveBands refuses on its own what the cell editor refuses: the table stays as it
    // was, and an accepted band reads back as stored.
    void bandsRefusedByTheSaveItself_data()
    {
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("rate -5%") << "0.00" << "10000.00" << "-5" << S("数据必须大于等于零！");
        QTest::newRow("lower below zero") << "-0.01" << "10000.00" << "5" << S("数据必须大于等于零！");
        QTest::newRow("upper below zero") << "0.00" << "-1" << "5" << S("数据必须大于等于零！");
        // The percent sign is not stripped, so "5%" does not count as a number.
        QTest::newRow("rate no number") << "0.00" << "10000.00" << "5%" << S("请输入数字！");
        QTest::newRow("accepted") << "0.00" << "10000.50" << "4.25" << QString();
    }
    void bandsRefusedByTheSaveItself()
    {
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QFETCH(QString, value);
        QFETCH(QString, message);
        Db& db = Db::shared();
        // The counter outlives the data rows and gives each one a mode with its own name, since a
        // repeated name would be refused.
        static int made = 0;
        const commission::ModeOutcome m = commission::addMode(db, modeInput(S("符号模式%1").arg(++made)), QStringLiteral("0101"));
        QVERIFY(m.ok);
        // The snapshot covers the whole table, so a stray row under any mode would show up, not
        // just one under this mode.
        const QStringList before = tableSnapshot(db, {S("提成模式详细设置")});
        const commission::BandRow band{0, QString(), S("按比例"), lower, upper, value, {}};
        try {
            commission::saveBands(db, m.code, {band}, QStringLiteral("0101"));
            QVERIFY2(message.isEmpty(), "a refused band was saved");
        } catch (const DbError& e) {
            QCOMPARE(e.text(), message);
            QCOMPARE(tableSnapshot(db, {S("提成模式详细设置")}), before);
            // A refused row ends here; what follows the try block applies to the accepted band.
            return;
        }
        const QList<commission::BandRow> stored = commission::readBands(db, m.code);
        QCOMPARE(stored.size(), 1);
        // The limits are compared as decimals, so a different number of decimal places in the text
        // would not matter. The value is compared as text because 4.25 already has the two
        // decimals it is read back with.
        QCOMPARE(Decimal::fromText(stored[0].lower), Decimal::fromText(lower));
        QCOMPARE(Decimal::fromText(stored[0].upper), Decimal::fromText(upper));
        QCOMPARE(stored[0].value, value);
    }

    // Users adding modes and business types at the same moment get distinct codes.
    void usersNumberAtOnce_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("codeColumn");
        QTest::newRow("modes") << "modes" << S("提成模式设置") << S("编号");
        QTest::newRow("business types") << "businesstypes" << S("业态表设置") << S("业态编号");
    }
    void usersNumberAtOnce()
    {
        QFETCH(QString, command);
        QFETCH(QString, table);
        QFETCH(QString, codeColumn);
        constexpr int kUsers = 4;
        constexpr int kEach = 15;
        Db& db = Db::shared();
        // Earlier tests have left rows in both tables, so the final count is measured from this
        // one.
        const int before = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
        // Builds four identical argument lists, each holding the command and 15, for 60 saves in
        // all.
        SaverRun run(QList<QStringList>(kUsers, {command, QString::number(kEach)}));
        QVERIFY2(run.go(), qPrintable(run.diagnostics()));
        const QStringList ok = run.linesStarting(QStringLiteral("ok"));
        QVERIFY2(ok.size() == kUsers * kEach, qPrintable(run.allLines().join(QLatin1Char('\n')).left(2000)));
        // The set drops repeated lines, so 60 remain only if no two savers reported the same
        // result.
        QCOMPARE(QSet<QString>(ok.begin(), ok.end()).size(), kUsers * kEach);
        // Confirms in the table what the savers reported: a code given out twice would leave the
        // distinct count short of 60 more. Table and column names cannot be bound as query
        // parameters, so they are put into the text.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(DISTINCT %1) FROM %2").arg(codeColumn, table)).toInt(), before + kUsers * kEach);
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
QTEST_MAIN(TestCommissionSettings)
#include "tst_commissionsettings.moc"
