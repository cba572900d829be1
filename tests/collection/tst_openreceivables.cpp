// The open-receivables read of the four payer kinds, merged payers, the payer trees
// and the collection history, on one fixture database.
#include <QtTest>

#include "collection/openreceivables.h"
#include "collection/payers.h"
#include "common/db.h"
#include "support/testdb.h"

using namespace collection;

// Lets the enum be stored in the test tables through addColumn and QFETCH. The macro has to stand
// at global scope, hence the qualified name.
Q_DECLARE_METATYPE(collection::PayerKind)

class TestOpenReceivables : public QObject {
    Q_OBJECT

private:
    // Lives from initTestCase to cleanupTestCase. The tests don't go through this pointer but
    // reach the database by Db::shared().
    TestDb* m_db = nullptr;
    // Counts up across the whole run and is not reset. Rows stay in the database between tests, so
    // fresh keys keep one test's receivables out of another's result.
    int m_payer = 0;

    // One receivable of a fresh payer of this kind; returns the payer key.
    QString insertRow(PayerKind kind, const QString& state, const QString& item = QStringLiteral("01"),
                      const QString& month = QStringLiteral("202401"), const QString& amount = QStringLiteral("100.00"),
                      QString key = QString())
    {
        Db& db = Db::shared();
        // The first generated key is 900001. Passing a key that an earlier call returned adds a
        // further row to that same payer.
        if (key.isEmpty()) key = QString::number(900000 + ++m_payer);
        QString column;
        // The two contract kinds write the same column, so a difference between them in openRule
        // comes from how the rows are read, not from how they are stored.
        switch (kind) {
        case PayerKind::Contract:
        case PayerKind::ContractMerge: column = QStringLiteral("合同编号"); break;
        case PayerKind::Household: column = QStringLiteral("ZH_ID"); break;
        case PayerKind::ParkingRegistration: column = QStringLiteral("DJ_ID"); break;
        case PayerKind::ParkingOwned: column = QStringLiteral("CW_ID"); break;
        }
        // Contract numbers are bound as text, the other payer keys as integers.
        const bool text = column == QStringLiteral("合同编号");
        // A column name can't be a bound parameter, so it is put into the statement text; the
        // values are bound. The row starts with a fee period and with none of the state columns
        // below set, which makes it open for every kind.
        const qint64 id =
            db.insert(QStringLiteral("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_JE, %1, 收费时段ID) VALUES (?, ?, ?, ?, 7)").arg(column),
                      {item, month, amount, text ? QVariant(key) : QVariant(key.toLongLong())}, QStringLiteral("ZJ_ID"));
        // A fixed moment keeps the expected texts stable; history looks for this date in a note.
        const QDateTime when(QDate(2024, 2, 1), QTime(9, 0));
        if (state == QLatin1String("collected"))
            db.execute(QStringLiteral("UPDATE WYZJ SET ZJ_SKRQ = ? WHERE ZJ_ID = ?"), {dateTimeParam(when), id});
        if (state == QLatin1String("receipt")) db.execute(QStringLiteral("UPDATE WYZJ SET 发票号码 = '00000001' WHERE ZJ_ID = ?"), {id});
        if (state == QLatin1String("preissued")) db.execute(QStringLiteral("UPDATE WYZJ SET 票据入库单编号 = 'RK1' WHERE ZJ_ID = ?"), {id});
        // Settled means three dates at once. Single dates are separate states, since adjusted
        // alone leaves a household's row open and refunded alone leaves a contract's row open.
        if (state == QLatin1String("settled"))
            db.execute(QStringLiteral("UPDATE WYZJ SET ZJ_Jzrq = ?, ZJ_TZRQ = ?, ZJ_TKRQ = ? WHERE ZJ_ID = ?"),
                       {dateTimeParam(when), dateTimeParam(when), dateTimeParam(when), id});
        if (state == QLatin1String("adjusted"))
            db.execute(QStringLiteral("UPDATE WYZJ SET ZJ_TZRQ = ? WHERE ZJ_ID = ?"), {dateTimeParam(when), id});
        if (state == QLatin1String("refunded"))
            db.execute(QStringLiteral("UPDATE WYZJ SET ZJ_TKRQ = ? WHERE ZJ_ID = ?"), {dateTimeParam(when), id});
        if (state == QLatin1String("noperiod")) db.execute(QStringLiteral("UPDATE WYZJ SET 收费时段ID = NULL WHERE ZJ_ID = ?"), {id});
        // Puts a tenant on the row beside its payer. The payer key is unchanged, so a read that
        // drops the row does so because of the tenant.
        if (state == QLatin1String("tenant")) db.execute(QStringLiteral("UPDATE WYZJ SET ZL_ID = 5 WHERE ZJ_ID = ?"), {id});
        // An empty or unknown state matches none of the branches above and leaves the row open, so
        // a misspelt state shows up as an unexpected open row.
        return key;
    }

private slots:
    // TestDb has to exist before Db::shared() is used. The fee items entered here supply the names
    // and accounts that the tests expect, such as 510101 for item 01.
    void initTestCase()
    {
        m_db = new TestDb(false);
        Db& db = Db::shared();
        db.execute(
            QStringLiteral("INSERT INTO SetupSFXM (DH, XM, 对应科目) VALUES ('01', '租金', '510101'), ('02', '物业管理费', '510102'), "
                           "('06', '停车费', '510103')"));
    }
    void cleanupTestCase() { delete m_db; }

    void openRule_data()
    {
        QTest::addColumn<PayerKind>("kind");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("open");
        const struct {
            const char* name;
            PayerKind kind;
        } kinds[] = {{"contract", PayerKind::Contract},
                     {"merged", PayerKind::ContractMerge},
                     {"household", PayerKind::Household},
                     {"registration", PayerKind::ParkingRegistration},
                     {"owned space", PayerKind::ParkingOwned}};
        // Closed for every kind: collected, on a receipt, pre-issued, settled.
        for (const auto& k : kinds) {
            // Without this open row for each kind, the closed rows below would also pass with a
            // read that returns nothing at all.
            QTest::addRow("%s, untouched", k.name) << k.kind << QString() << true;
            for (const char* s : {"collected", "receipt", "preissued", "settled"})
                QTest::addRow("%s, %s", k.name, s) << k.kind << QString::fromLatin1(s) << false;
        }
        // What differs by kind.
        QTest::newRow("contract, adjusted") << PayerKind::Contract << "adjusted" << false;
        // A refund date alone leaves a contract's receivable open, while the same date closes it
        // in a merged read.
        QTest::newRow("contract, refunded") << PayerKind::Contract << "refunded" << true;
        // A contract needs a fee period on the row. The merged, household and registration reads
        // do without one.
        QTest::newRow("contract, without fee period") << PayerKind::Contract << "noperiod" << false;
        QTest::newRow("merged, without fee period") << PayerKind::ContractMerge << "noperiod" << true;
        QTest::newRow("merged, refunded") << PayerKind::ContractMerge << "refunded" << false;
        QTest::newRow("merged, adjusted") << PayerKind::ContractMerge << "adjusted" << false;
        QTest::newRow("merged, billed to a tenant") << PayerKind::ContractMerge << "tenant" << false;
        // The adjustment date closes a row for the four other kinds but not for a household.
        QTest::newRow("household, adjusted") << PayerKind::Household << "adjusted" << true;
        QTest::newRow("household, without fee period") << PayerKind::Household << "noperiod" << true;
        QTest::newRow("household, billed to a tenant") << PayerKind::Household << "tenant" << false;
        QTest::newRow("registration, adjusted") << PayerKind::ParkingRegistration << "adjusted" << false;
        QTest::newRow("registration, without fee period") << PayerKind::ParkingRegistration << "noperiod" << true;
        QTest::newRow("owned space, adjusted") << PayerKind::ParkingOwned << "adjusted" << false;
    }
    void openRule()
    {
        QFETCH(PayerKind, kind);
        QFETCH(QString, state);
        QFETCH(bool, open);
        // The key is new, so the read can return this one row or nothing.
        const QString key = insertRow(kind, state);
        const QList<OpenReceivable> rows = openReceivables(Db::shared(), kind, {key});
        // QCOMPARE leaves the function when it fails, so first() below is not reached on an empty
        // list.
        QCOMPARE(rows.size(), open ? 1 : 0);
        if (open) {
            QCOMPARE(rows.first().payerKey, key);
            QCOMPARE(rows.first().account, QStringLiteral("510101"));
        }
    }

    void orderAndTexts()
    {
        // The three rows are entered in neither of the two orders tested: item 02 for 202402, item
        // 01 for 202403, item 02 for 202401. Insertion order therefore can't pass for a sorted
        // result.
        const QString key = insertRow(PayerKind::Contract, {}, QStringLiteral("02"), QStringLiteral("202402"), QStringLiteral("50"));
        insertRow(PayerKind::Contract, {}, QStringLiteral("01"), QStringLiteral("202403"), QStringLiteral("1200"), key);
        insertRow(PayerKind::Contract, {}, QStringLiteral("02"), QStringLiteral("202401"), QStringLiteral("0.5"), key);
        QList<OpenReceivable> byItem = openReceivables(Db::shared(), PayerKind::Contract, {key}, ReceivableOrder::ByItem);
        QCOMPARE(byItem.size(), 3);
        // By item, the code decides before the month: item 01 comes first although its month is
        // the latest, then the two rows of item 02 by month.
        QCOMPARE(byItem.at(0).month, QStringLiteral("202403"));
        QCOMPARE(byItem.at(1).month, QStringLiteral("202401"));
        // Amount texts depend on the kind passed in, not on how the row was read: a contract shows
        // two decimals, 0.5 as 0.50, and a household shows 1200 without any.
        QCOMPARE(amountText(PayerKind::Contract, byItem.at(1)), QStringLiteral("0.50"));
        QCOMPARE(amountText(PayerKind::Household, byItem.at(0)), QStringLiteral("1200"));
        // The two trailing spaces belong to the expected text.
        QCOMPARE(itemText(PayerKind::Contract, byItem.at(0)), QStringLiteral("租金  "));
        const QList<OpenReceivable> byMonth = openReceivables(Db::shared(), PayerKind::Contract, {key}, ReceivableOrder::ByMonth);
        QCOMPARE(byMonth.at(0).month, QStringLiteral("202401"));
        QCOMPARE(byMonth.at(2).month, QStringLiteral("202403"));
        // Due rows shaded for a contract; fee-item groups for a household.
        QCOMPARE(shadedRows(PayerKind::Contract, byMonth, QStringLiteral("202402")), (QList<bool>{true, true, false}));
        // A household's bands follow the item name: the single row of item 01 is shaded, the two
        // rows of item 02 are not. For the contract above, months up to and including 202402 count
        // as due.
        QCOMPARE(shadedRows(PayerKind::Household, byItem, QStringLiteral("202402")), (QList<bool>{true, false, false}));
        // The band turns at a change of name from an empty one: a first group without
        // a name stays plain, the next is shaded.
        QList<OpenReceivable> unnamed = byItem;
        // The list is a copy, so byItem keeps its names. With the first name empty there is no
        // change at row one, and the shading starts at row two, the reverse of the result above.
        unnamed[0].itemName.clear();
        for (PayerKind kind : {PayerKind::Household, PayerKind::ContractMerge})
            QCOMPARE(shadedRows(kind, unnamed, QStringLiteral("202402")), (QList<bool>{false, true, true}));
    }

    // Merged collection loads every chosen payer's rows, each once, however often listed.
    void mergedPayers_data()
    {
        QTest::addColumn<PayerKind>("kind");
        QTest::newRow("two contracts") << PayerKind::ContractMerge;
        QTest::newRow("two households") << PayerKind::Household;
        QTest::newRow("two registrations") << PayerKind::ParkingRegistration;
    }
    void mergedPayers()
    {
        QFETCH(PayerKind, kind);
        // Payer a has open rows for 202401 and 202403, payer b for 202402, so sorting by month
        // must interleave the payers. The collected row of b for 202404 must stay out.
        const QString a = insertRow(kind, {}, QStringLiteral("02"), QStringLiteral("202401"));
        insertRow(kind, {}, QStringLiteral("02"), QStringLiteral("202403"), QStringLiteral("100.00"), a);
        const QString b = insertRow(kind, {}, QStringLiteral("02"), QStringLiteral("202402"));
        insertRow(kind, QStringLiteral("collected"), QStringLiteral("02"), QStringLiteral("202404"), QStringLiteral("100.00"), b);
        // Payer a is listed twice and the last key is blank. Neither may add rows or make the read
        // fail, for text keys and numeric keys alike.
        const QList<OpenReceivable> rows = openReceivables(Db::shared(), kind, {a, b, a, QStringLiteral(" ")});
        QCOMPARE(rows.size(), 3);
        QStringList months, payers;
        for (const OpenReceivable& r : rows) months << r.month, payers << r.payerKey;
        QCOMPARE(months, (QStringList{QStringLiteral("202401"), QStringLiteral("202402"), QStringLiteral("202403")}));
        QCOMPARE(payers, (QStringList{a, b, a}));
    }

    // The garage lookup must not list a household's or registration's row once per
    // garage of the same number.
    void garagesSharingANumber()
    {
        Db& db = Db::shared();
        // Two garages share number G9 in the same management office, so a plain join on office and
        // number would return a matching row twice.
        db.execute(QStringLiteral("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('77', 'G9', '北库'), ('77', 'G9', '南库')"));
        const qint64 dj = db.insert(QStringLiteral("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号, 车主姓名) "
                                                   "VALUES ('77', 'G9', '12', NULL, '甲')"),
                                    {}, QStringLiteral("登记ID"));
        const QString zh = insertRow(PayerKind::Household, {}, QStringLiteral("06"));
        // Links the household's receivable to the registration as well, so the same row can be
        // read from both sides below.
        db.execute(QStringLiteral("UPDATE WYZJ SET DJ_ID = ? WHERE ZH_ID = ?"), {dj, zh.toLongLong()});
        const QList<OpenReceivable> rows = openReceivables(db, PayerKind::Household, {zh});
        QCOMPARE(rows.size(), 1);
        // Of the two garage names one is used, 北库, and the note ends with the registration key.
        QCOMPARE(rows.first().note, QStringLiteral("北库 第12() %1").arg(dj));
        const QList<OpenReceivable> parking = openReceivables(db, PayerKind::ParkingRegistration, {QString::number(dj)});
        QCOMPARE(parking.size(), 1);
        // Read through the registration, the note gives the garage number instead of a name.
        QCOMPARE(parking.first().note, QStringLiteral("车库:G9 车位:12"));
        const QList<Garage> tree = parkingTree(db, QStringLiteral("77"));
        // The tree, too, shows the shared number as one garage with the registration once beneath
        // it.
        QCOMPARE(tree.size(), 1);
        QCOMPARE(tree.first().rented.size(), 1);
        // The plate is NULL in the table and leaves an empty place between its label and the
        // owner.
        QCOMPARE(tree.first().rented.first().text, QStringLiteral("车位：12 车牌： 甲"));
    }

    void keysThatNameNoPayer()
    {
        // An empty key list means no payers, not every payer.
        QVERIFY(openReceivables(Db::shared(), PayerKind::Household, {}).isEmpty());
        // Household keys are numeric. Text that is not a number yields no rows instead of an
        // error.
        QVERIFY(openReceivables(Db::shared(), PayerKind::Household, {QStringLiteral("abc")}).isEmpty());
        // An unknown registration comes back as an empty optional, so callers must test it before
        // use.
        QVERIFY(!registration(Db::shared(), 987654321).has_value());
    }

    void history()
    {
        Db& db = Db::shared();
        // Starts a series of five consecutive months for one registration, so a row's place in the
        // result can be told from its month.
        const QString key = insertRow(PayerKind::ParkingRegistration, QStringLiteral("collected"), QStringLiteral("06"),
                                      QStringLiteral("202401"), QStringLiteral("0.5"));
        insertRow(PayerKind::ParkingRegistration, {}, QStringLiteral("06"), QStringLiteral("202402"), QStringLiteral("12"), key);
        insertRow(PayerKind::ParkingRegistration, QStringLiteral("settled"), QStringLiteral("06"), QStringLiteral("202403"),
                  QStringLiteral("12"), key);
        insertRow(PayerKind::ParkingRegistration, QStringLiteral("refunded"), QStringLiteral("06"), QStringLiteral("202404"),
                  QStringLiteral("12"), key);
        // A row without an amount shows an empty amount cell.
        db.execute(QStringLiteral("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, DJ_ID) VALUES ('06', '202405', ?)"), {key.toLongLong()});
        const QList<HistoryRow> rows = collectionHistory(db, HistoryPayer::ParkingRegistration, key, true);
        // Five rows were entered and four come back: unlike the open read, the history keeps
        // collected receivables, but it still leaves one row out.
        QCOMPARE(rows.size(), 4);
        QVERIFY(rows.at(0).collected);
        QCOMPARE(rows.at(0).amountText(), QStringLiteral("0.50"));
        QCOMPARE(rows.at(3).month, QStringLiteral("202405"));
        // A missing amount stays empty and is not shown as 0.00, which would look like a real
        // charge of nothing.
        QCOMPARE(rows.at(3).amountText(), QString());
        // The colour combines two questions: is the month due by 202402, that month included, and
        // has the row been collected. 202401 is due and collected, 202402 is due and open.
        QCOMPARE(historyColour(rows.at(0), QStringLiteral("202402")), HistoryColour::DueCollected);
        QCOMPARE(historyColour(rows.at(1), QStringLiteral("202402")), HistoryColour::DueOpen);
        // This row lies after 202402 and has a refund date but no collection date, so it counts as
        // open.
        QCOMPARE(historyColour(rows.at(2), QStringLiteral("202402")), HistoryColour::AheadOpen);
        // The date is the one set by insertRow, shown without its time of day.
        QCOMPARE(rows.at(2).note, QStringLiteral("退款日期:2024/02/01"));
    }
};

// Supplies main() and the application object. The moc include after it is needed because the
// Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestOpenReceivables)
#include "tst_openreceivables.moc"
