// Receivables corrected by hand: saving, deleting, re-dating, copying and splitting
// rows, each refused with nothing changed where the row is processed or its month
// is closed.
#include <QtTest/QtTest>

#include "collection/openreceivables.h"
#include "common/amountwords.h"
#include "common/db.h"
#include "common/session.h"
#include "parties/owners.h"
#include "receivables/adjustments.h"
#include "receivables/monthclosing.h"
#include "receivables/ownerreceivables.h"
#include "receivables/receivable.h"
#include "support/testdb.h"

using namespace receivables;

namespace {

// The closing rows are stored for this department and the operations are called with it, so the
// closings made in the tests apply to them.
const QString kDept = QStringLiteral("0101");

// Inserts a receivable of contract HT-1 directly, without the checks of saveAdjustment. That lets
// a test start from rows the save would not produce, such as an amount of 1000.005. The extra
// columns are a comma-separated list, with the extra values in the same order.
qint64 addRow(Db& db, const QString& month, const QString& amount, const QString& extraColumns = QString(),
              const QVariantList& extraValues = {})
{
    // Month and amount come first because their marks stand first in the statement; the extra
    // values follow.
    QVariantList binds{month, amount};
    binds += extraValues;
    QString marks;
    // One mark per extra value. For the columns "ZJ_SKRQ, 收款人" with two values the list ends in ?,
    // ?, ?, ?, the first two being month and amount.
    for (int i = 0; i < extraValues.size(); ++i) marks += QStringLiteral(", ?");
    return db.insert(QStringLiteral("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE%1) VALUES ('HT-1', '01', ?, ?%2)")
                         .arg(extraColumns.isEmpty() ? QString() : QStringLiteral(", ") + extraColumns, marks),
                     binds, QStringLiteral("ZJ_ID"));
}

// Counts the whole table. init() empties it, so a test sees just the rows it made itself.
int rowCount(Db& db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ")).toInt();
}

// Builds the input of a row opened for editing with nothing changed yet. A test then alters one
// field, so a refusal can be put down to that field. Settlement and refund dates, payer and fee
// item are not carried over.
AdjustmentInput editOf(Db& db, qint64 id)
{
    // The result is dereferenced without a check, so the row must exist.
    const AdjustmentRow r = *readAdjustmentRow(db, id);
    AdjustmentInput in;
    in.id = id;
    in.chargeMonth = r.chargeMonth;
    // The amount goes in as text, just as typed input does, and is parsed again by the save.
    in.amount = r.amountText();
    // A row without a collection date gives an empty text, not a formatted invalid date.
    in.collected = r.collected.isValid() ? r.collected.toString(Qt::ISODate) : QString();
    in.receiptBook = r.receiptBook;
    in.receiptNo = r.receiptNo;
    in.remark = r.remark;
    return in;
}

// Input for a row that does not exist yet: with no id set, saveAdjustment adds one. The payer key
// and item code match the contract and fee item stored in initTestCase.
AdjustmentInput newRow(const QString& month, const QString& amount)
{
    AdjustmentInput in;
    in.payerKey = QStringLiteral("HT-1");
    in.itemCode = QStringLiteral("01");
    in.chargeMonth = month;
    in.amount = amount;
    return in;
}

} // namespace

// The suite shares one database. init() clears the receivables and closings, while contracts,
// owners, buildings and parking registrations stay, so tests that add those use keys of their own,
// such as the management offices T7, T8 and T9.
class TestAdjustments : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    Db& db() { return Db::shared(); }

private slots:
    // Stores what the helper rows refer to: contract HT-1, the fee item 01 and the property nature
    // 01. The last two share a code but live in different tables.
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>();
        db().execute(QStringLiteral("INSERT INTO 合同信息 (合同编号, 客户编号) VALUES ('HT-1', 'KH-1')"));
        db().execute(QStringLiteral("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES ('01', '租金', '日常收费')"));
        db().execute(QStringLiteral("INSERT INTO FWXZK (FWXZ_DH, FWXZ_xz) VALUES ('01', '商铺')"));
    }
    void cleanupTestCase() { m_db.reset(); }
    // Runs before each test function and also before each data row of one, so no case sees the
    // rows or closings of another.
    void init()
    {
        db().execute(QStringLiteral("DELETE FROM WYZJ"));
        db().execute(QStringLiteral("DELETE FROM 封帐"));
    }

    // A hand change of a row is refused when its month, or a later one, is closed; the
    // save only when a later one is, so a row of the closed month itself can be saved
    // (not deleted); a row added afterwards is tested by its 补打日期, not its month.
    void closingBlocksTheClosedMonthAndBefore_data()
    {
        // Seven operations by three months: one before the closed month 202403, the closed month
        // itself and the one after.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("month");
        QTest::addColumn<bool>("allowed");
        for (const char* op : {"save", "delete", "batch", "copy", "split", "add", "add-later"}) {
            const QString o = QString::fromLatin1(op);
            // These two operations are still allowed in the closed month and refused just for
            // earlier ones: "save 202403" expects true, "delete 202403" false.
            const bool savesClosedMonth = o == QLatin1String("save") || o == QLatin1String("add");
            // Expected to succeed in all three months, because its 补打日期, 1 June, lies after the
            // closing date of 5 April.
            const bool later = o == QLatin1String("add-later");
            QTest::addRow("%s 202402", op) << o << QStringLiteral("202402") << later;
            QTest::addRow("%s 202403", op) << o << QStringLiteral("202403") << (later || savesClosedMonth);
            QTest::addRow("%s 202404", op) << o << QStringLiteral("202404") << true;
        }
    }
    void closingBlocksTheClosedMonthAndBefore()
    {
        QFETCH(QString, operation);
        QFETCH(QString, month);
        QFETCH(bool, allowed);
        // Closes March 2024 with the closing date 5 April. Months are tested against the first
        // value and dates against the second.
        db().execute(QStringLiteral("INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES (?, '202403', ?)"),
                     {kDept, dateParam(QDate(2024, 4, 5))});
        // The row is also made for the two add operations, which do not use it; the checks at the
        // end read it whatever the operation was.
        const qint64 id = addRow(db(), month, QStringLiteral("1000"));
        const int before = rowCount(db());
        AdjustmentOutcome o;
        if (operation == QLatin1String("save")) {
            AdjustmentInput in = editOf(db(), id);
            // A new amount makes a save that slipped through visible, since the row must still
            // hold 1000 after a refusal.
            in.amount = QStringLiteral("900");
            o = saveAdjustment(db(), in, kDept, QStringLiteral("op"), QStringLiteral("操作员"));
        } else if (operation == QLatin1String("delete")) {
            o = deleteAdjustment(db(), AdjustPayer::Contract, id, kDept);
        } else if (operation == QLatin1String("batch")) {
            // The collection date lies well after the closing date, so the month of the row is the
            // one thing that can refuse the change.
            o = setCollectionDates(db(), {id}, QDate(2024, 6, 1), kDept);
        } else if (operation == QLatin1String("copy")) {
            o = copyReceivables(db(), {id}, QStringLiteral("50"), kDept, QStringLiteral("op"), QDate(2024, 6, 1));
        } else if (operation == QLatin1String("split")) {
            // The parts add up to the stored 1000, so the split cannot fail for its amounts.
            o = splitReceivable(db(), id, Decimal(1000), {QStringLiteral("600"), QStringLiteral("400")}, kDept, QStringLiteral("op"));
        } else {
            AdjustmentInput in = newRow(month, QStringLiteral("100"));
            // The single difference between the two add operations: with this date filled in, the
            // row's month no longer decides.
            if (operation == QLatin1String("add-later")) in.addedLater = QStringLiteral("2024-06-01");
            o = saveAdjustment(db(), in, kDept, QStringLiteral("op"), QStringLiteral("操作员"));
        }
        QCOMPARE(o.ok, allowed);
        if (!allowed) {
            QVERIFY(o.closing);
            QVERIFY(o.message.startsWith(QStringLiteral("该月已封帐")));
            // Only a month closed for saving turns deleting off on the screen.
            QCOMPARE(o.saveClosed, o.message == MonthClosing::saveRefused());
            QCOMPARE(rowCount(db()), before);
            // Together with the row count, this and the next check cover what the operations could
            // have written: a copy or a new row, another amount, a collection date.
            QCOMPARE(Decimal::fromVariant(db().scalar(QStringLiteral("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?"), {id})), Decimal(1000));
            QVERIFY(db().scalar(QStringLiteral("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?"), {id}).isNull());
        }
    }

    // An owner's receivables leave with the owner, but a closed month keeps its rows:
    // the owner stays, and so does every row.
    void ownerDeletionKeepsClosedMonths_data()
    {
        // The month of one of the owner's two receivables decides the case; the other row is
        // always in an open month.
        QTest::addColumn<QString>("month");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("closed month") << QStringLiteral("202403") << false;
        QTest::newRow("open month") << QStringLiteral("202404") << true;
    }
    void ownerDeletionKeepsClosedMonths()
    {
        QFETCH(QString, month);
        QFETCH(bool, allowed);
        // deleteOwner takes no department, so the one the closing is stored for is set on the
        // session.
        Session::current().CurrentDeptNo = kDept;
        db().execute(QStringLiteral("INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES (?, '202403', ?)"),
                     {kDept, dateParam(QDate(2024, 4, 5))});
        // The month is part of the owner's number because init() does not clear the owners. The
        // owner of the closed case stays in the table and would otherwise meet the one of the open
        // case.
        const QString owner = QStringLiteral("C-9") + month;
        db().execute(QStringLiteral("INSERT INTO 业主信息 (区域, 业主编号, 业主姓名) VALUES ('32', ?, '业主')"), {owner});
        // The second receivable, in 202405, could be deleted on its own. It shows that one row in
        // a closed month keeps the rest as well.
        for (const QString& m : {month, QStringLiteral("202405")})
            db().execute(QStringLiteral("INSERT INTO WYZJ (业主编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '01', ?, 100)"), {owner, m});
        QCOMPARE(parties::owners::deleteOwner(db(), owner, QDate(2024, 6, 1)),
                 allowed ? parties::owners::EndResult::Done : parties::owners::EndResult::MonthClosed);
        // Either both rows are gone or both are still there; a count of 1 would mean a deletion
        // that stopped halfway.
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ WHERE 业主编号 = ?"), {owner}).toInt(), allowed ? 0 : 2);
        QCOMPARE(db().exists(QStringLiteral("SELECT 1 FROM 业主信息 WHERE 业主编号 = ?"), {owner}), !allowed);
    }

    // The row's month is open here, so what is tested is the collection date against the closing
    // date of 5 April.
    void collectionOnOrBeforeTheClosingDateIsRefused()
    {
        db().execute(QStringLiteral("INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES (?, '202403', ?)"),
                     {kDept, dateParam(QDate(2024, 4, 5))});
        const qint64 id = addRow(db(), QStringLiteral("202404"), QStringLiteral("1000"));
        AdjustmentInput in = editOf(db(), id);
        // The closing date itself already belongs to the closed span.
        in.collected = QStringLiteral("2024-04-05");
        AdjustmentOutcome o = saveAdjustment(db(), in, kDept, QStringLiteral("op"), QStringLiteral("操作员"));
        QCOMPARE(o.message, MonthClosing::collectionRefused());
        // The batch change follows the same rule as the save, here with a date before the closing.
        o = setCollectionDates(db(), {id}, QDate(2024, 4, 1), kDept);
        QCOMPARE(o.message, MonthClosing::collectionRefused());
        QVERIFY(db().scalar(QStringLiteral("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?"), {id}).isNull());

        // Any save that shows a collection date in the closed span is refused, even
        // one that leaves the date as it was.
        const qint64 collected = addRow(db(), QStringLiteral("202404"), QStringLiteral("1000"), QStringLiteral("ZJ_SKRQ"),
                                        {dateParam(QDate(2024, 4, 1))});
        in = editOf(db(), collected);
        // Just the remark differs; the date of 1 April comes along unchanged from editOf and is
        // enough for the refusal.
        in.remark = QStringLiteral("改备注");
        QCOMPARE(saveAdjustment(db(), in, kDept, QStringLiteral("op"), QString()).message, MonthClosing::collectionRefused());

        // A row added afterwards is refused only when the closing covers its 补打日期
        // and its collection date.
        AdjustmentInput later = newRow(QStringLiteral("202402"), QStringLiteral("100"));
        // One day after the closing date, so the row is accepted although it was collected on 1
        // April and its month is closed.
        later.addedLater = QStringLiteral("2024-04-06");
        later.collected = QStringLiteral("2024-04-01");
        QVERIFY(saveAdjustment(db(), later, kDept, QStringLiteral("op"), QString()).ok);
        // Moved back onto the closing date, the same input is refused. It still has no id, so this
        // is a second new row and not a change of the first.
        later.addedLater = QStringLiteral("2024-04-05");
        QCOMPARE(saveAdjustment(db(), later, kDept, QStringLiteral("op"), QString()).message, MonthClosing::collectionRefused());
    }

    // A new row comes back with its key and number, so that the next save updates it.
    void newRowThenSecondSaveUpdatesIt()
    {
        // Follows one screen state through two saves: the first inserts, and the id it returns
        // turns the second into an update.
        AdjustmentInput in = newRow(QStringLiteral("202405"), QStringLiteral("1234.5"));
        in.remark = QStringLiteral("补收");
        // The date is typed with slashes on purpose; it must be read as 20 May 2024.
        in.collected = QStringLiteral("2024/05/20");
        in.method = QStringLiteral("现金");
        const AdjustmentOutcome first = saveAdjustment(db(), in, kDept, QStringLiteral("op"), QStringLiteral("操作员"));
        QVERIFY2(first.ok, qPrintable(first.message));
        QVERIFY(first.inserted);
        const AdjustmentRow saved = *readAdjustmentRow(db(), first.id);
        // The number is worked out from the key the database gave the row, so it can be checked
        // without knowing the key in advance.
        QCOMPARE(saved.number, receivableNumber(first.id));
        QCOMPARE(saved.capitals, AmountInCapitals(Decimal::fromText(QStringLiteral("1234.5"))));
        QCOMPARE(saved.collected, QDate(2024, 5, 20));
        QCOMPARE(saved.remark, QStringLiteral("补收"));
        // Saving a new row with a collection date records the name passed to the save as its
        // collector.
        QCOMPARE(db().scalar(QStringLiteral("SELECT 收款人 FROM WYZJ WHERE ZJ_ID = ?"), {first.id}).toString(), QStringLiteral("操作员"));

        // The second save of the same screen state names the row now.
        in.id = first.id;
        in.remark = QStringLiteral("补收二");
        in.amount = saved.amountText();
        // A different operator and name are passed to show that an update does not hand the
        // collection over to whoever saved last.
        const AdjustmentOutcome second = saveAdjustment(db(), in, kDept, QStringLiteral("op2"), QStringLiteral("别人"));
        QVERIFY2(second.ok, qPrintable(second.message));
        QVERIFY(!second.inserted);
        QCOMPARE(rowCount(db()), 1);
        QCOMPARE(readAdjustmentRow(db(), first.id)->remark, QStringLiteral("补收二"));
        // The collector stays the one of the first save.
        QCOMPARE(db().scalar(QStringLiteral("SELECT 收款人 FROM WYZJ WHERE ZJ_ID = ?"), {first.id}).toString(), QStringLiteral("操作员"));
    }

    void saveKeepsPropertyNatureAndRecomputesCapitals()
    {
        // The stored capitals are deliberately not those of the amount. A save that kept them, or
        // forgot to work them out again, is caught below.
        const qint64 id = addRow(db(), QStringLiteral("202405"), QStringLiteral("100"), QStringLiteral("FWXZ_DH, ZJ_DX, 备注"),
                                 {QStringLiteral("01"), QStringLiteral("旧大写"), QStringLiteral("原备注")});
        AdjustmentInput in = editOf(db(), id);
        QCOMPARE(in.remark, QStringLiteral("原备注"));
        in.amount = QStringLiteral("88.8");
        QVERIFY(saveAdjustment(db(), in, kDept, QStringLiteral("op"), QString()).ok);
        const AdjustmentRow r = *readAdjustmentRow(db(), id);
        // editOf does not pass the nature code on, so the save must leave that column alone and
        // not clear it.
        QCOMPARE(r.natureCode, QStringLiteral("01"));
        // The words follow the new amount 88.8.
        QCOMPARE(r.capitals, AmountInCapitals(Decimal::fromText(QStringLiteral("88.8"))));
        QCOMPARE(r.remark, QStringLiteral("原备注"));
        // The operator code, in contrast, is that of the latest save.
        QCOMPARE(db().scalar(QStringLiteral("SELECT CZY_ID FROM WYZJ WHERE ZJ_ID = ?"), {id}).toString(), QStringLiteral("op"));
    }

    // The remark box is free text: stored as typed, blanks included; only an empty box
    // stores no remark.
    void remarkStoredAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("blanks around") << QStringLiteral(" 补录 ") << QVariant(QStringLiteral(" 补录 "));
        QTest::newRow("blanks only") << QStringLiteral("  ") << QVariant(QStringLiteral("  "));
        // The invalid variant stands for NULL: an empty box must not be stored as an empty string.
        QTest::newRow("empty") << QString() << QVariant();
    }
    // Checks the insert first and then an edit of the same row, since each writes the remark in
    // its own statement.
    void remarkStoredAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        AdjustmentInput in = newRow(QStringLiteral("202405"), QStringLiteral("100"));
        in.remark = typed;
        const AdjustmentOutcome added = saveAdjustment(db(), in, kDept, QStringLiteral("op"), QString());
        QVERIFY2(added.ok, qPrintable(added.message));
        const QVariant remark = db().scalar(QStringLiteral("SELECT 备注 FROM WYZJ WHERE ZJ_ID = ?"), {added.id});
        // NULL and an empty string give the same toString(), so the two are told apart here before
        // the texts are compared.
        QCOMPARE(remark.isNull(), stored.isNull());
        QCOMPARE(remark.toString(), stored.toString());
        // An edit stores it the same way.
        in = editOf(db(), added.id);
        // One more blank makes the edit a real change. For the empty case the box then holds a
        // single blank, which is stored and not treated as empty.
        in.remark = typed + QStringLiteral(" ");
        QVERIFY(saveAdjustment(db(), in, kDept, QStringLiteral("op"), QString()).ok);
        QCOMPARE(db().scalar(QStringLiteral("SELECT 备注 FROM WYZJ WHERE ZJ_ID = ?"), {added.id}).toString(), typed + QStringLiteral(" "));
    }

    // Each row names one change to an otherwise valid input: either field=value, or a keyword that
    // saveRefusals knows. The expected message is compared in full, including the typed text it
    // quotes.
    void saveRefusals_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("month 13") << "month=202413"
                                  << "202413为非法年月!";
        QTest::newRow("five-character month") << "month=20241"
                                              << "20241为非法年月!";
        QTest::newRow("no amount") << "amount="
                                   << "请输入应收金额!";
        QTest::newRow("amount not a number") << "amount=abc"
                                             << "abc为非法金额!";
        // Receivables are kept to the cent: more decimals are refused, never rounded.
        const QString cents = QStringLiteral("应收金额超出可以保存的范围：整数部分最多11位，小数最多2位！");
        QTest::newRow("amount of three decimals") << "amount=12.345" << cents;
        QTest::newRow("amount of four decimals") << "amount=12.3456" << cents;
        // Twelve digits before the decimal point, one more than the eleven the message allows.
        QTest::newRow("amount past the column") << "amount=100000000000" << cents;
        // Sends 0.005 through the adding of a row, as the rows above just cover the editing of
        // one.
        QTest::newRow("new row of three decimals") << "new-decimals" << cents;
        // Well formed, but February 2024 has 29 days.
        QTest::newRow("bad date") << "settled=2024-02-30"
                                  << "2024-02-30为非法日期";
        // The row under edit was never collected, so there is nothing to refund.
        QTest::newRow("refund without collection") << "refunded=2024-05-01"
                                                   << "单据未收过款，不能做退款处理！";
        QTest::newRow("receipt typed") << "receiptNo=00000001"
                                       << "票据簿编号或票据编号不能输入或修改，只能在前台收款中选择或重开票据！";
        QTest::newRow("book typed") << "receiptBook=RK01"
                                    << "票据簿编号或票据编号不能输入或修改，只能在前台收款中选择或重开票据！";
        QTest::newRow("new row without contract") << "new-no-payer"
                                                  << "请先在左边选择合同！";
        // The key chosen for this case belongs to a parking space in a garage; a parking row needs
        // a car owner's registration instead.
        QTest::newRow("new parking row on a garage") << "new-parking-garage"
                                                     << "请先在左边选择车主登记！";
        QTest::newRow("new row without fee item") << "new-no-item"
                                                  << "请选择收费项目";
        QTest::newRow("amount of a collected row") << "collected-amount"
                                                   << "该应收帐已收款或记账，不能修改金额！";
        // The row is already on a receipt, so it cannot be saved by hand even though the receipt
        // fields themselves are unchanged.
        QTest::newRow("date of a receipted row") << "receipted-date"
                                                 << "票据簿编号或票据编号不能输入或修改，只能在前台收款中选择或重开票据！";
    }
    // Applies the change to a valid input and expects the save to fail with exactly the given
    // message and to leave the row of 100 as it was.
    void saveRefusals()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        const qint64 id = addRow(db(), QStringLiteral("202405"), QStringLiteral("100"));
        AdjustmentInput in = editOf(db(), id);
        // These cases replace the edit by a fresh row and spoil one field of it. The row inserted
        // above stays and must not change either.
        if (change.startsWith(QLatin1String("new"))) {
            in = newRow(QStringLiteral("202405"), QStringLiteral("10"));
            if (change == QLatin1String("new-no-payer")) in.payerKey.clear();
            if (change == QLatin1String("new-no-item")) in.itemCode.clear();
            if (change == QLatin1String("new-decimals")) in.amount = QStringLiteral("0.005");
            if (change == QLatin1String("new-parking-garage")) {
                in.payer = AdjustPayer::Parking;
                // A space key as the parking tree forms it, K and garage, then W and space. For
                // parking the payer key has to be the registration's ID as text.
                in.payerKey = QStringLiteral("KG1 WP-01");
            }
        } else if (change == QLatin1String("collected-amount")) {
            // The row is collected first and then read again, so the input agrees with what is
            // stored and the amount is the one difference.
            db().execute(QStringLiteral("UPDATE WYZJ SET ZJ_SKRQ = ? WHERE ZJ_ID = ?"), {dateParam(QDate(2024, 5, 3)), id});
            in = editOf(db(), id);
            in.amount = QStringLiteral("99");
        } else if (change == QLatin1String("receipted-date")) {
            // Both book and number are set, which puts the row on a receipt; reading it again
            // brings them into the input unchanged.
            db().execute(QStringLiteral("UPDATE WYZJ SET 发票号码 = '0001', 票据入库单编号 = 'RK01' WHERE ZJ_ID = ?"), {id});
            in = editOf(db(), id);
            in.settled = QStringLiteral("2024-06-01");
        } else {
            // Splits at the equals sign: "month=202413" gives month and 202413, while "amount="
            // gives an empty value, the case of a missing amount.
            const QString field = change.section(QLatin1Char('='), 0, 0), value = change.section(QLatin1Char('='), 1);
            // A field name not handled by one of these lines would leave the input valid, and the
            // test would fail because the save succeeds. A new field in the data needs a line
            // here.
            if (field == QLatin1String("month")) in.chargeMonth = value;
            if (field == QLatin1String("amount")) in.amount = value;
            if (field == QLatin1String("settled")) in.settled = value;
            if (field == QLatin1String("refunded")) in.refunded = value;
            if (field == QLatin1String("receiptNo")) in.receiptNo = value;
            if (field == QLatin1String("receiptBook")) in.receiptBook = value;
        }
        const int before = rowCount(db());
        const AdjustmentOutcome o = saveAdjustment(db(), in, kDept, QStringLiteral("op"), QString());
        QVERIFY(!o.ok);
        QCOMPARE(o.message, message);
        QCOMPARE(rowCount(db()), before);
        // Holds for the new-row cases too, where it shows that the existing row was not taken for
        // the one to save.
        QCOMPARE(Decimal::fromVariant(db().scalar(QStringLiteral("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?"), {id})), Decimal(100));
    }

    // Rows on a receipt keep their collection; the others get the date alone, their
    // collector and method as they were; or lose all three.
    void batchDateChangeSkipsReceiptedRows()
    {
        // Four rows cover the kinds told apart: untouched, collected without a receipt, with a
        // receipt number but no book, and with a book but no number.
        const qint64 open = addRow(db(), QStringLiteral("202405"), QStringLiteral("100"));
        const qint64 collected = addRow(db(), QStringLiteral("202405"), QStringLiteral("100"), QStringLiteral("ZJ_SKRQ, 收款人, 收款方式"),
                                        {dateParam(QDate(2024, 5, 6)), QStringLiteral("乙"), QStringLiteral("现金")});
        // The number alone puts a row on a receipt, even without a book.
        const qint64 numbered = addRow(db(), QStringLiteral("202405"), QStringLiteral("100"), QStringLiteral("发票号码, ZJ_SKRQ, 收款人"),
                                       {QStringLiteral("0007"), dateParam(QDate(2024, 5, 2)), QStringLiteral("甲")});
        // So does the book alone, without a number.
        const qint64 booked =
            addRow(db(), QStringLiteral("202405"), QStringLiteral("100"), QStringLiteral("票据入库单编号"), {QStringLiteral("RK01")});
        AdjustmentOutcome o =
            setCollectionDates(db(), {open, numbered, booked}, QDate(2024, 6, 3), kDept);
        QVERIFY(o.ok);
        // Receipted rows do not refuse the batch. Of the three rows given one is changed and two
        // are reported as skipped.
        QCOMPARE(o.changed, 1);
        QCOMPARE(o.skipped, 2);
        QSqlQuery q = db().exec(QStringLiteral("SELECT ZJ_SKRQ, 收款人, 收款方式 FROM WYZJ WHERE ZJ_ID = ?"), {open});
        QVERIFY(q.next());
        QCOMPARE(toDate(q.value(0)), QDate(2024, 6, 3));
        // Setting a date does not fill in a collector or method that were never stored.
        QVERIFY(q.value(1).isNull() && q.value(2).isNull());
        QCOMPARE(toDate(db().scalar(QStringLiteral("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?"), {numbered})), QDate(2024, 5, 2));
        QVERIFY(db().scalar(QStringLiteral("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?"), {booked}).isNull());

        // The row already collected keeps 乙 and 现金 while its day moves from 6 May to 4 June.
        o = setCollectionDates(db(), {collected}, QDate(2024, 6, 4), kDept);
        QCOMPARE(o.changed, 1);
        q = db().exec(QStringLiteral("SELECT ZJ_SKRQ, 收款人, 收款方式 FROM WYZJ WHERE ZJ_ID = ?"), {collected});
        QVERIFY(q.next());
        QCOMPARE(toDate(q.value(0)), QDate(2024, 6, 4));
        QCOMPARE(q.value(1).toString(), QStringLiteral("乙"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("现金"));

        // An invalid date means removing the collection. The receipted row is again passed along
        // to show that it keeps its own.
        o = setCollectionDates(db(), {open, numbered}, QDate(), kDept);
        QCOMPARE(o.changed, 1);
        q = db().exec(QStringLiteral("SELECT ZJ_SKRQ, 收款人, 收款方式 FROM WYZJ WHERE ZJ_ID = ?"), {open});
        QVERIFY(q.next());
        QVERIFY(q.value(0).isNull() && q.value(1).isNull() && q.value(2).isNull());
        QCOMPARE(db().scalar(QStringLiteral("SELECT 收款人 FROM WYZJ WHERE ZJ_ID = ?"), {numbered}).toString(), QStringLiteral("甲"));
    }

    // A collected row without a receipt takes a refund date and keeps its collector;
    // its amount stays what was collected. The contract screen's hand saves and copies
    // store the day alone.
    void collectedRowTakesARefundDate()
    {
        const qint64 id = addRow(db(), QStringLiteral("202405"), QStringLiteral("100"), QStringLiteral("ZJ_SKRQ, 收款人, 收款方式"),
                                 {dateParam(QDate(2024, 5, 6)), QStringLiteral("乙"), QStringLiteral("现金")});
        // editOf passes the stored amount on, so the rule against changing the amount of a
        // collected row does not come into play.
        AdjustmentInput in = editOf(db(), id);
        in.refunded = QStringLiteral("2024-06-02");
        in.settled = QStringLiteral("2024-06-01");
        const AdjustmentOutcome o = saveAdjustment(db(), in, kDept, QStringLiteral("op"), QStringLiteral("操作员"));
        QVERIFY2(o.ok, qPrintable(o.message));
        QSqlQuery q = db().exec(QStringLiteral("SELECT ZJ_TKRQ, ZJ_Jzrq, 收款人, 收款方式, updatedate FROM WYZJ WHERE ZJ_ID = ?"), {id});
        QVERIFY(q.next());
        QCOMPARE(toDate(q.value(0)), QDate(2024, 6, 2));
        QCOMPARE(toDate(q.value(1)), QDate(2024, 6, 1));
        // The save was made under another name, 操作员, yet collector and method stay as they were
        // when the money was taken.
        QCOMPARE(q.value(2).toString(), QStringLiteral("乙"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("现金"));
        // Compared as a full date and time: the stored value must be midnight of today, not the
        // moment of the save.
        QCOMPARE(q.value(4).toDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));

        // The copy takes its day from the date passed in, so 10 June is expected and not the
        // current day.
        const AdjustmentOutcome copy = copyReceivables(db(), {id}, QStringLiteral("50"), kDept, QStringLiteral("op"), QDate(2024, 6, 10));
        QVERIFY(copy.ok);
        QCOMPARE(db().scalar(QStringLiteral("SELECT updatedate FROM WYZJ WHERE ZJ_ID = ?"), {copy.newIds.value(0)}).toDateTime(),
                 QDateTime(QDate(2024, 6, 10), QTime(0, 0)));
    }

    // The parking screen stores the time of its save with the day; the contract
    // screen the day alone (above).
    void parkingSaveStoresTheTimeOfDay()
    {
        // A parking receivable hangs on a registration, so one is made first and its ID, as text,
        // serves as payer key.
        const qint64 reg = db().insert(QStringLiteral("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号) VALUES ('T7', 'G1', 'P1')"), {},
                                       QStringLiteral("登记ID"));
        AdjustmentInput in = newRow(QStringLiteral("202405"), QStringLiteral("80"));
        in.payer = AdjustPayer::Parking;
        in.payerKey = QString::number(reg);
        // Taking off a second allows for a stored time without milliseconds: a save at
        // 12:00:00.700 kept as 12:00:00 would otherwise count as earlier than the start of the
        // test.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const AdjustmentOutcome added = saveAdjustment(db(), in, kDept, QStringLiteral("op"), QStringLiteral("操作员"));
        QVERIFY2(added.ok, qPrintable(added.message));
        // Queries again on each call, so the same check serves after the insert and after the
        // update.
        const auto updated = [&] { return db().scalar(QStringLiteral("SELECT updatedate FROM WYZJ WHERE ZJ_ID = ?"), {added.id}).toDateTime(); };
        QVERIFY2(updated() >= before, qPrintable(updated().toString(Qt::ISODate)));

        // Emptied so that the second check cannot pass on the time left by the insert; the update
        // has to write its own.
        db().execute(QStringLiteral("UPDATE WYZJ SET updatedate = NULL WHERE ZJ_ID = ?"), {added.id});
        in.id = added.id;
        in.amount = QStringLiteral("90");
        QVERIFY(saveAdjustment(db(), in, kDept, QStringLiteral("op"), QStringLiteral("操作员")).ok);
        QVERIFY2(updated() >= before, qPrintable(updated().toString(Qt::ISODate)));
    }

    void copyTakesTheSourceKeysAndTheNewAmount()
    {
        // The source carries a description, a number, a collection date and a period ID, so the
        // checks can tell which of them a copy takes along.
        const qint64 earlier =
            addRow(db(), QStringLiteral("202401"), QStringLiteral("100"), QStringLiteral("费用说明, ZJ_HM, ZJ_SKRQ, 收费时段ID"),
                   {QStringLiteral("说明"), QStringLiteral("00000001"), dateParam(QDate(2024, 1, 5)), 77});
        const qint64 later = addRow(db(), QStringLiteral("202406"), QStringLiteral("100"));
        // Text that is not a number is refused with the message for a missing amount. This comes
        // before the valid copy, whose row IDs are checked afterwards.
        QCOMPARE(copyReceivables(db(), {earlier}, QStringLiteral("abc"), kDept, QStringLiteral("op"), QDate(2024, 6, 10)).message,
                 QStringLiteral("请输入应收金额！"));
        const AdjustmentOutcome o =
            copyReceivables(db(), {earlier, later}, QStringLiteral("-50"), kDept, QStringLiteral("op"), QDate(2024, 6, 10));
        QVERIFY2(o.ok, qPrintable(o.message));
        // One copy per source, and the checks below take the IDs in the order of the sources.
        QCOMPARE(o.newIds.size(), 2);
        QSqlQuery q =
            db().exec(QStringLiteral("SELECT 合同编号, ZJ_CNY, ZJ_JE, 备注, 费用说明, ZJ_HM, ZJ_SKRQ, ZJ_Bdrq, 收费时段ID, CZY_ID "
                                     "FROM WYZJ WHERE ZJ_ID = ?"),
                      {o.newIds.at(0)});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("HT-1"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("202401"));
        QCOMPARE(Decimal::fromVariant(q.value(2)), Decimal(-50));
        QCOMPARE(q.value(3).toString(), QStringLiteral("复制"));
        // Description, number and collection date belong to the source row; the copy starts
        // without them.
        QVERIFY(q.value(4).isNull() && q.value(5).isNull() && q.value(6).isNull());
        // The source month 202401 lies before the copying date, so the copy gets that date in
        // ZJ_Bdrq.
        QCOMPARE(toDate(q.value(7)), QDate(2024, 6, 10));
        // The link to the fee period is kept, unlike the description and number.
        QCOMPARE(q.value(8).toLongLong(), 77);
        QCOMPARE(q.value(9).toString(), QStringLiteral("op"));
        // This source is of 202406, the month of the copying itself, so no such date is stored.
        QVERIFY(db().scalar(QStringLiteral("SELECT ZJ_Bdrq FROM WYZJ WHERE ZJ_ID = ?"), {o.newIds.at(1)}).isNull());
    }

    // A negative copy is a credit (kept); an amount the row cannot hold to the cent is
    // refused with no copy made.
    void copyRefusals_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        const QString cents = QStringLiteral("应收金额超出可以保存的范围：整数部分最多11位，小数最多2位！");
        QTest::newRow("three decimals") << "12.345" << cents;
        QTest::newRow("four decimals") << "12.3456" << cents;
        // Not zero, so it passes as an amount and is refused for its decimals; it is not rounded
        // to nothing.
        QTest::newRow("less than a cent") << "0.001" << cents;
        // The limit of eleven digits counts for credits as well: the sign does not matter.
        QTest::newRow("past the column") << "-100000000000" << cents;
        // Zero is treated like a missing amount, whatever decimals are typed.
        QTest::newRow("zero") << "0.00" << "请输入应收金额！";
    }
    void copyRefusals()
    {
        QFETCH(QString, amount);
        QFETCH(QString, message);
        const qint64 id = addRow(db(), QStringLiteral("202405"), QStringLiteral("100"));
        const AdjustmentOutcome o = copyReceivables(db(), {id}, amount, kDept, QStringLiteral("op"), QDate(2024, 6, 10));
        QVERIFY(!o.ok);
        QCOMPARE(o.message, message);
        // The source is the one row left, so the refusal came before any copy was stored.
        QCOMPARE(rowCount(db()), 1);
    }

    // Each row sets one column that ties the receivable to later work. addRow stores it directly,
    // and the message tells which check stopped the deletion.
    void deleteRefusals_data()
    {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("message");
        QTest::newRow("collected") << "ZJ_SKRQ" << QVariantList{dateParam(QDate(2024, 5, 3))} << "已经进行过收款处理，不能删除该条记录！";
        QTest::newRow("booked") << "凭证号码" << QVariantList{QStringLiteral("PZ1")} << "已经进行过收款处理，不能删除该条记录！";
        QTest::newRow("receipted") << "发票号码" << QVariantList{QStringLiteral("0001")} << "已经使用过票据，不能删除该条记录！";
        QTest::newRow("noticed") << "收费通知ID" << QVariantList{5} << "该应收帐已经列入收费通知单，不能删除该条记录！";
        QTest::newRow("settled") << "ZJ_Jzrq" << QVariantList{dateParam(QDate(2024, 5, 3))} << "该应收帐已经结帐或调整，不能删除该条记录！";
        // A different column from the row above with the same message; both are listed so that
        // neither check can be dropped unnoticed.
        QTest::newRow("adjusted") << "ZJ_TZRQ" << QVariantList{dateParam(QDate(2024, 5, 3))}
                                  << "该应收帐已经结帐或调整，不能删除该条记录！";
        QTest::newRow("refunded") << "ZJ_TKRQ" << QVariantList{dateParam(QDate(2024, 5, 3))} << "该应收帐已经退款，不能删除该条记录！";
        // It is the amount that blocks, not the column being filled: deleteReleasesTheMeterReading
        // deletes a row whose apportioned amount is 0.
        QTest::newRow("apportioned") << "分摊金额" << QVariantList{QStringLiteral("12.5")}
                                     << "本条应收帐款的金额存在分摊金额，不能删除该记录，必须恢复分摊！";
    }
    // The columns above are the one difference from a row that can be deleted, and the row must
    // still be there after the refusal.
    void deleteRefusals()
    {
        QFETCH(QString, columns);
        QFETCH(QVariantList, values);
        QFETCH(QString, message);
        const qint64 id = addRow(db(), QStringLiteral("202405"), QStringLiteral("100"), columns, values);
        const AdjustmentOutcome o = deleteAdjustment(db(), AdjustPayer::Contract, id, kDept);
        QVERIFY(!o.ok);
        QCOMPARE(o.message, message);
        QCOMPARE(rowCount(db()), 1);
    }

    void deleteReleasesTheMeterReading()
    {
        // The meter register keeps the readings; a bare table stands in for it here.
        if (!db().tableExists(QStringLiteral("单元抄表信息")))
            db().exec(QStringLiteral("CREATE TABLE 单元抄表信息 (ID INTEGER, 单据ID BIGINT, 单据生成 INTEGER)"));
        // A stored apportionment of 0 must not stand in the way of the deletion.
        const qint64 id = addRow(db(), QStringLiteral("202405"), QStringLiteral("100"), QStringLiteral("分摊金额"), {0});
        // Two readings, one billed by this row and one by a row with another ID. The second shows
        // that the release is limited to the deleted receivable.
        db().execute(QStringLiteral("INSERT INTO 单元抄表信息 (ID, 单据ID, 单据生成) VALUES (1, ?, 1), (2, ?, 1)"), {id, id + 1000});
        const AdjustmentOutcome o = deleteAdjustment(db(), AdjustPayer::Contract, id, kDept);
        QVERIFY2(o.ok, qPrintable(o.message));
        QCOMPARE(rowCount(db()), 0);
        QSqlQuery q = db().exec(QStringLiteral("SELECT 单据ID, 单据生成 FROM 单元抄表信息 ORDER BY ID"));
        QVERIFY(q.next());
        // The reading loses its link and its billed flag together, so it no longer points to a row
        // that is gone.
        QVERIFY(q.value(0).isNull());
        QCOMPARE(q.value(1).toInt(), 0);
        QVERIFY(q.next());
        // The second reading keeps its flag.
        QCOMPARE(q.value(1).toInt(), 1);
    }

    // A household's receivable split at the desk: both parts stay in its open list.
    void splitKeepsBothPartsOpenForTheHousehold()
    {
        // The row gets the household and the other keys that the open list and the new part depend
        // on.
        const qint64 id =
            addRow(db(), QStringLiteral("202405"), QStringLiteral("1000"), QStringLiteral("ZH_ID, FWXZ_DH, ZJ_NY, 收费项目ID"),
                   {4242, QStringLiteral("01"), QStringLiteral("202405"), 3});
        // addRow writes contract HT-1 into each row; it is removed here so that the receivable
        // belongs to the household alone.
        db().execute(QStringLiteral("UPDATE WYZJ SET 合同编号 = NULL WHERE ZJ_ID = ?"), {id});
        const AdjustmentOutcome o =
            splitReceivable(db(), id, Decimal(1000), {QStringLiteral("600"), QStringLiteral("400")}, kDept, QStringLiteral("op"));
        QVERIFY2(o.ok, qPrintable(o.message));
        // Two parts but one new row: the source row stays and holds one part itself.
        QCOMPARE(o.newIds.size(), 1);
        const QList<collection::OpenReceivable> open =
            collection::openReceivables(db(), collection::PayerKind::Household, {QStringLiteral("4242")});
        QCOMPARE(open.size(), 2);
        // Collected as a set because the order of the open list is not what is tested; two
        // decimals give the texts a fixed form.
        QSet<QString> amounts;
        for (const auto& r : open) amounts << r.amount.toString(2);
        QCOMPARE(amounts, (QSet<QString>{QStringLiteral("600.00"), QStringLiteral("400.00")}));
        // Reads the inserted part. Nature, household, month, fee item ID and fee item must equal
        // those of the source.
        QSqlQuery q = db().exec(QStringLiteral("SELECT ZJ_BZ, 备注, FWXZ_DH, ZH_ID, ZJ_NY, 收费项目ID, ZJ_LX FROM WYZJ WHERE ZJ_ID = ?"),
                                {o.newIds.first()});
        QVERIFY(q.next());
        // The mark in ZJ_BZ is for the source, 被拆分; the new part has none and says 拆分 in its
        // remark instead.
        QVERIFY(q.value(0).isNull());
        QCOMPARE(q.value(1).toString(), QStringLiteral("拆分"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("01"));
        QCOMPARE(q.value(3).toLongLong(), 4242);
        QCOMPARE(q.value(4).toString(), QStringLiteral("202405"));
        QCOMPARE(q.value(5).toLongLong(), 3);
        QCOMPARE(q.value(6).toString(), QStringLiteral("01"));
        QCOMPARE(db().scalar(QStringLiteral("SELECT ZJ_BZ FROM WYZJ WHERE ZJ_ID = ?"), {id}).toString(), QStringLiteral("被拆分"));

        // The same split again finds the source changed and writes nothing.
        const AdjustmentOutcome again =
            splitReceivable(db(), id, Decimal(1000), {QStringLiteral("600"), QStringLiteral("400")}, kDept, QStringLiteral("op"));
        // The call still names 1000 as the amount to split, but the source no longer holds that,
        // so pressing the button twice cannot split twice.
        QVERIFY(!again.ok);
        QCOMPARE(rowCount(db()), 2);
    }

    void splitRefusals_data()
    {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("message");
        // Three equal parts of 333.33 make 999.99; the missing cent is not added to one of them.
        QTest::newRow("short by a cent") << QStringList{"333.33", "333.33", "333.33"}
                                         << "拆分后金额合计为：999.99 与被拆分金额不符，请核对";
        // The parts add up to 1000, so it is the zero itself that is refused.
        QTest::newRow("zero part") << QStringList{"1000", "0"} << "拆分金额必须大于0，请核对";
        QTest::newRow("empty part") << QStringList{"1000", ""} << "拆分金额“”不是有效的数字，请核对";
        // 1100 and -100 also make 1000; the sum alone would let this pass.
        QTest::newRow("negative part") << QStringList{"1100", "-100"} << "拆分金额必须大于0，请核对";
        // 999.995 and 0.005 add up exactly, which leaves the number of decimals as the reason. The
        // message names the first part at fault.
        QTest::newRow("three decimals") << QStringList{"999.995", "0.005"}
                                        << "拆分金额“999.995”超出可以保存的范围：整数部分最多11位，小数最多2位！";
        // The first part is fine, so the message must name the second, 399.9999.
        QTest::newRow("four decimals") << QStringList{"600", "399.9999", "0.0001"}
                                       << "拆分金额“399.9999”超出可以保存的范围：整数部分最多11位，小数最多2位！";
        // The parts are valid; splitRefusals collects the row first, and it recognises this case
        // by its name.
        QTest::newRow("collected meanwhile") << QStringList{"600", "400"} << "该应收帐已被收款或修改，不能拆分，请刷新后重试！";
    }
    void splitRefusals()
    {
        QFETCH(QStringList, parts);
        QFETCH(QString, message);
        const qint64 id = addRow(db(), QStringLiteral("202405"), QStringLiteral("1000"));
        // Depends on the row name in splitRefusals_data; renaming it there alone would leave the
        // row uncollected and the split would succeed.
        if (QByteArray(QTest::currentDataTag()) == "collected meanwhile")
            db().execute(QStringLiteral("UPDATE WYZJ SET ZJ_SKRQ = ? WHERE ZJ_ID = ?"), {dateParam(QDate(2024, 5, 9)), id});
        // The third argument is the amount the user saw when starting the split, checked against
        // the row as it is now.
        const AdjustmentOutcome o = splitReceivable(db(), id, Decimal(1000), parts, kDept, QStringLiteral("op"));
        QVERIFY(!o.ok);
        QCOMPARE(o.message, message);
        QCOMPARE(rowCount(db()), 1);
        QCOMPARE(Decimal::fromVariant(db().scalar(QStringLiteral("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?"), {id})), Decimal(1000));
    }

    // A stored amount with more decimals than the cent (written before amounts were
    // checked) is split only by parts that add up to it exactly.
    void splitOfAFractionalRowMustAddUpExactly()
    {
        // Stored through addRow, since a save would refuse three decimals.
        const qint64 id = addRow(db(), QStringLiteral("202405"), QStringLiteral("1000.005"));
        // The amount given and the parts, 600 and 400.01, agree with each other at 1000.01, yet
        // the row holds 1000.005. Rounding the stored amount to the cent would hide the difference
        // of 0.005.
        const AdjustmentOutcome o =
            splitReceivable(db(), id, *Decimal::parse(QStringLiteral("1000.01")), {QStringLiteral("600"), QStringLiteral("400.01")}, kDept,
                            QStringLiteral("op"));
        QVERIFY(!o.ok);
        QCOMPARE(o.message, QStringLiteral("拆分后金额合计为：1000.01 与被拆分金额不符，请核对"));
        QCOMPARE(rowCount(db()), 1);
        QCOMPARE(Decimal::fromVariant(db().scalar(QStringLiteral("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?"), {id})),
                 *Decimal::parse(QStringLiteral("1000.005")));
    }

    // Lease contracts under each building of their units: in force (marked when ended by
    // today) or terminated; other contract types and buildings out of range never.
    void contractTreeSortsContractsByState()
    {
        Db& d = db();
        d.execute(QStringLiteral("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('L1', '租赁合同'), ('S1', '物业服务合同')"));
        // Three buildings, of which the last is not asked for below. The lists of buildings and
        // units share their indexes.
        QList<qint64> buildings;
        for (const char* no : {"1", "2", "3"})
            buildings << d.insert(QStringLiteral("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) VALUES ('T9', ?, ?, '座')"),
                                  {QString::fromLatin1(no), QStringLiteral("T%1").arg(QString::fromLatin1(no))}, QStringLiteral("L_ID"));
        // One unit per building, so a contract's place can be given as a building index.
        QList<qint64> units;
        for (qint64 b : buildings)
            units << d.insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室) VALUES (?, 'R')"), {b}, QStringLiteral("S_ID"));
        // A fixed day, passed on to contractTree, keeps the expired mark independent of the day
        // the test runs.
        const QDate today(2024, 6, 10);
        // C-today and C-tomorrow stand on either side of the expiry limit, C-ended has been
        // terminated, C-service is of another type, and C-far lies in the building left out.
        const struct {
            const char* no;
            const char* type;
            QDate end;
            QDate terminated;
            // Indexes into units. C-today has two and must therefore appear under two buildings.
            QList<int> at;
        } contracts[] = {{"C-today", "L1", today, {}, {0, 1}}, {"C-tomorrow", "L1", today.addDays(1), {}, {0}},
                         {"C-open", "L1", {}, {}, {0}},        {"C-ended", "L1", today.addDays(-30), today.addDays(-40), {0}},
                         {"C-service", "S1", {}, {}, {0}},     {"C-far", "L1", {}, {}, {2}}};
        for (const auto& c : contracts) {
            // Contracts without an end or termination date pass an invalid date here.
            const qint64 id = d.insert(QStringLiteral("INSERT INTO 合同信息 (合同编号, 合同类型, 对方单位, 终止日期, 合同中止日期, 座落) "
                                                      "VALUES (?, ?, '某公司', ?, ?, 'A1')"),
                                       {QString::fromLatin1(c.no), QString::fromLatin1(c.type), dateParam(c.end), dateParam(c.terminated)},
                                       QStringLiteral("ID"));
            for (int u : c.at) d.execute(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)"), {id, units.at(u)});
        }
        const QList<PayerNode> nodes = contractTree(d, QStringLiteral("T9"), {buildings.at(0), buildings.at(1)}, today);
        QStringList shown;
        // Drops the part of the parent key up to the first blank, so the expected list needs no
        // generated IDs. What is left is LX or ZZ for a contract and nothing for a building or
        // group.
        for (const PayerNode& n : nodes) shown << n.parentKey.section(QLatin1Char(' '), 1) + QLatin1Char('|') + n.text;
        const QString l0 = QStringLiteral("L%1").arg(buildings.at(0)), l1 = QStringLiteral("L%1").arg(buildings.at(1));
        // A contract whose end date is today is already marked as expired, one ending tomorrow is
        // not. C-ended has passed its end date as well but stands under the terminated ones
        // without a mark. The second building shows its terminated group although that is empty.
        QCOMPARE(shown,
                 (QStringList{QStringLiteral("|T1座"), QStringLiteral("|履行中合同"), QStringLiteral("LX|C-open 某公司"),
                              QStringLiteral("LX|C-today 某公司 [已超期]"), QStringLiteral("LX|C-tomorrow 某公司"),
                              QStringLiteral("|已中止合同"), QStringLiteral("ZZ|C-ended 某公司"), QStringLiteral("|T2座"),
                              QStringLiteral("|履行中合同"), QStringLiteral("LX|C-today 某公司 [已超期]"), QStringLiteral("|已中止合同")}));
        // Nodes 3 and 9 are the same contract in two buildings. The building at the end keeps the
        // node keys distinct, while the payer key is the plain contract number.
        QCOMPARE(nodes.at(3).key, QStringLiteral("HC-today") + l0);
        QCOMPARE(nodes.at(3).payerKey, QStringLiteral("C-today"));
        QCOMPARE(nodes.at(3).tag, QStringLiteral("A1"));
        QCOMPARE(nodes.at(9).key, QStringLiteral("HC-today") + l1);
        // No buildings means no nodes; it is not read as asking for all of them.
        QVERIFY(contractTree(d, QStringLiteral("T9"), {}, today).isEmpty());
    }

    void parkingTreeShowsCancelledOnlyWhenAsked()
    {
        // Everything here is stored under office T8, so registrations left by the other parking
        // tests do not enter the tree.
        Db& d = db();
        d.execute(QStringLiteral("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('T8', 'GA', '一号库')"));
        d.execute(QStringLiteral("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) VALUES ('T8', 'GA', 'S1'), ('T8', 'GA', 'S2')"));
        // A registration without plate or permit number, to show how the text looks when they are
        // missing.
        const qint64 kept = d.insert(QStringLiteral("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 车主姓名, 登记日期) "
                                                    "VALUES ('T8', 'GA', 'S1', '甲', ?)"),
                                     {dateParam(QDate(2024, 1, 1))}, QStringLiteral("登记ID"));
        // The cancellation date is what hides this one. It is the sole registration of space S2.
        const qint64 gone = d.insert(QStringLiteral("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 车主姓名, 牌照号, 停车证编号, "
                                                    "登记日期, 注销日期) VALUES ('T8', 'GA', 'S2', '乙', '浙A1', 'P9', ?, ?)"),
                                     {dateParam(QDate(2024, 1, 1)), dateParam(QDate(2024, 3, 1))}, QStringLiteral("登记ID"));
        QStringList texts;
        for (const PayerNode& n : parkingTree(d, QStringLiteral("T8"), false)) texts << n.key + QLatin1Char('|') + n.text;
        // With its registration hidden the space S2 is missing too, so three nodes remain: garage,
        // space S1 and its registration. The labels for plate and permit stay although both are
        // empty.
        QCOMPARE(texts, (QStringList{QStringLiteral("KGA|GA 一号库"), QStringLiteral("KGA WS1|S1"),
                                     QStringLiteral("D%1|甲 车牌： 停车证：").arg(kept)}));
        texts.clear();
        for (const PayerNode& n : parkingTree(d, QStringLiteral("T8"), true)) texts << n.key + QLatin1Char('|') + n.text;
        // The three nodes from before plus S2 and its cancelled registration.
        QCOMPARE(texts.size(), 5);
        QCOMPARE(texts.at(3), QStringLiteral("KGA WS2|S2"));
        QCOMPARE(texts.at(4), QStringLiteral("D%1|乙 车牌：浙A1 停车证：P9[已注销]").arg(gone));
    }

    // The list's remark column: each of garage, space and plate only when stored, the
    // space and plate each opening with a blank.
    void parkingListShowsTheStoredPartsOfTheSpace_data()
    {
        QTest::addColumn<QVariant>("garage");
        QTest::addColumn<QVariant>("space");
        QTest::addColumn<QVariant>("plate");
        QTest::addColumn<QString>("text");
        QTest::newRow("all") << QVariant(QStringLiteral("G1")) << QVariant(QStringLiteral("P-01")) << QVariant(QStringLiteral("浙A1"))
                             << QStringLiteral("车库:G1 车位:P-01 车牌:浙A1");
        // The blank in front belongs to the space part and stays when there is no garage before
        // it.
        QTest::newRow("no garage") << QVariant() << QVariant(QStringLiteral("P-01")) << QVariant(QStringLiteral("浙A1"))
                                   << QStringLiteral(" 车位:P-01 车牌:浙A1");
        QTest::newRow("none") << QVariant() << QVariant() << QVariant() << QString();
    }
    void parkingListShowsTheStoredPartsOfTheSpace()
    {
        QFETCH(QVariant, garage);
        QFETCH(QVariant, space);
        QFETCH(QVariant, plate);
        QFETCH(QString, text);
        // Turns a missing value into a null of string type, so that the statement binds a typed
        // NULL for the text column.
        const auto orNull = [](const QVariant& v) { return v.isNull() ? QVariant(QMetaType(QMetaType::QString)) : v; };
        const qint64 reg = db().insert(QStringLiteral("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号) VALUES ('T9', ?, ?, ?)"),
                                       {orNull(garage), orNull(space), orNull(plate)}, QStringLiteral("登记ID"));
        db().execute(QStringLiteral("INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '01', '202405', 10)"), {reg});
        // The list is asked for by registration ID as text and by fee item, and must find the
        // single row linked through DJ_ID.
        const QList<AdjustmentRow> rows = listAdjustmentRows(db(), AdjustPayer::Parking, QString::number(reg), QStringLiteral("01"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().parkingText, text);
    }

    void splitThreeWaysAddsUp()
    {
        // 1000 does not divide by three to the cent, so the last part carries the extra one:
        // 333.33, 333.33 and 333.34.
        const qint64 id = addRow(db(), QStringLiteral("202405"), QStringLiteral("1000"));
        const AdjustmentOutcome o =
            splitReceivable(db(), id, Decimal(1000), {QStringLiteral("333.33"), QStringLiteral("333.33"), QStringLiteral("333.34")}, kDept,
                            QStringLiteral("op"));
        QVERIFY2(o.ok, qPrintable(o.message));
        // Summing by contract number also shows that the new parts were stored under the contract
        // of the source.
        QCOMPARE(Decimal::fromVariant(db().scalar(QStringLiteral("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 合同编号 = 'HT-1'"))), Decimal(1000));
        // The source and two new rows, one row per part.
        QCOMPARE(rowCount(db()), 3);
    }
};

// Makes this file a separate test program with its own main(); the moc include below belongs to
// the Q_OBJECT class defined above.
QTEST_MAIN(TestAdjustments)
#include "tst_adjustments.moc"
