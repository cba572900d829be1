/*
 * Checks the list of collections paid online and the workbook written from it. A small set of
 * payments is added to both databases once, and the expected rows, their order and their total
 * follow from those amounts. The workbook test sends the same rows through the sheet builder and
 * the writer, then reads the file back, so it checks what is stored and not what was meant to be
 * stored. Refusals and file names are tested as plain functions without a database.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "common/db.h"
#include "common/spreadsheet.h"
#include "reports/onlinepayments.h"
#include "support/collectionextras.h"
#include "support/reportcheck.h"

namespace {

// Twenty digits, more than a double can hold exactly, so the number would lose its last digits if
// a sheet stored it as numeric.
const QString kLongOrder = QStringLiteral("42000020240301123456");

// Building O1 of office 41: one payment settling two receivables, a refunded online
// collection, and rows the query leaves out.
void addOnlineCases(Db& db)
{
    Transaction tx(db);
    extras::addBuilding(db, QStringLiteral("41"), QStringLiteral("O1"));
    extras::addContract(db, {QStringLiteral("O-1"), QStringLiteral("41"), {QStringLiteral("O1-1")}});
    // An empty order number marks a payment not made online, and the default for refunded is an
    // invalid date, meaning no refund.
    const auto paid = [&db](const char* item, const char* month, const char* amount, QDateTime at, const QString& order, QDateTime refunded = {}) {
        extras::ReceivableSpec r{QStringLiteral("O-1"), QString::fromLatin1(item), QString::fromLatin1(month), QString::fromLatin1(amount), at};
        r.order = order;
        r.refunded = refunded;
        extras::addReceivable(db, r);
    };
    const QDateTime payment(QDate(2024, 3, 1), QTime(10, 0));
    // Both receivables carry the same moment and the same order number, which is what makes them
    // one payment.
    paid("01", "202403", "100.00", payment, kLongOrder);
    paid("02", "202403", "50.00", payment, kLongOrder);
    // The refund also falls inside the queried range, yet the row stays in the list with its full
    // 80.00.
    paid("01", "202402", "80.00", QDateTime(QDate(2024, 2, 20), QTime(11, 0)), QStringLiteral("X2"),
         QDateTime(QDate(2024, 2, 25), QTime(9, 0)));
    paid("01", "202404", "90.00", QDateTime(QDate(2024, 3, 16), QTime(9, 0)), QStringLiteral("X3")); // after the range
    paid("01", "202401", "70.00", QDateTime(QDate(2024, 3, 2), QTime(9, 0)), QString());          // paid at the desk
    tx.commit();
}

// The range takes in the payments of 02-20 and 03-01 and ends one day before the one of 03-16.
reports::OnlineConditions onlineConditions(reports::OnlineOrder order)
{
    return {QDate(2024, 2, 15), QDate(2024, 3, 15), {QStringLiteral("41")}, order};
}

} // namespace

// The collections paid online and their workbook, on SQLite and PostgreSQL.
class TestOnlinePayments : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportCheck> m_check;

private slots:
    void initTestCase()
    {
        m_check = std::make_unique<ReportCheck>();
        for (Db* db : m_check->both()) addOnlineCases(*db);
    }
    void cleanupTestCase() { m_check.reset(); }

    // The two receivables of one payment are two rows with one payer, date and number;
    // the refunded collection is listed and counted.
    void listedInTheChosenOrder()
    {
        const QStringList a{"1", "O1 O1-1室", "商户O-1", "2024-02-20", "租金", "202402", "80.00", "X2", ""};
        const QStringList b{"2", "O1 O1-1室", "商户O-1", "2024-03-01", "租金", "202403", "100.00", kLongOrder, ""};
        const QStringList c{"3", "O1 O1-1室", "商户O-1", "2024-03-01", "物业管理费", "202403", "50.00", kLongOrder, ""};
        // 80.00 + 100.00 + 50.00 = 230.00. The refund is not taken off, and the total row has no
        // sequence number.
        const QStringList total{"", "合计", "", "", "", "", "230.00", "", ""};
        // The sequence number follows the place in the sorted list, so one row carries different
        // numbers in different orders. The row is taken by value, which leaves a, b and c
        // untouched.
        const auto renumbered = [](QStringList row, int n) {
            row[0] = QString::number(n);
            return row;
        };
        for (Db* db : m_check->both()) {
            QCOMPARE(ReportCheck::textOf(reports::onlineRows(*db, onlineConditions(reports::OnlineOrder::DateAscending))),
                     (QList<QStringList>{a, b, c, total}));
            // Descending moves the later payment to the front but does not turn round its two
            // receivables: 租金 still comes before 物业管理费.
            QCOMPARE(ReportCheck::textOf(reports::onlineRows(*db, onlineConditions(reports::OnlineOrder::DateDescending))),
                     (QList<QStringList>{renumbered(b, 1), renumbered(c, 2), renumbered(a, 3), total}));
            // By fee item: 物业管理费 sorts before 租金 (character codes).
            QCOMPARE(ReportCheck::textOf(reports::onlineRows(*db, onlineConditions(reports::OnlineOrder::FeeItem))),
                     (QList<QStringList>{renumbered(c, 1), renumbered(a, 2), renumbered(b, 3), total}));
            reports::OnlineConditions other = onlineConditions(reports::OnlineOrder::Address);
            other.offices = QStringList{QStringLiteral("42")};
            // Without collections the result is empty altogether, with no total row of zero.
            QVERIFY(reports::onlineRows(*db, other).isEmpty());
        }
    }

    void refusals()
    {
        reports::OnlineConditions c = onlineConditions(reports::OnlineOrder::Address);
        c.offices.clear();
        QCOMPARE(reports::onlineRefusal(c).text, QStringLiteral("请选择小区！"));
        // The office list is still empty here, so the message also shows that the dates are
        // checked before the offices.
        c.from = QDate(2024, 3, 16);
        QCOMPARE(reports::onlineRefusal(c).text, QStringLiteral("开始日期不能大于终止日期，请重新选择！"));
        QCOMPARE(reports::onlineRefusal(c).title, QStringLiteral("系统提示"));
        c = onlineConditions(reports::OnlineOrder::Address);
        c.to = c.from;
        // A range of a single day is valid.
        QVERIFY(reports::onlineRefusal(c).isEmpty());
    }

    void workbookNames_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        // The old extension is replaced, not kept with a second one behind it.
        QTest::newRow("xls") << "/data/x.xls" << "/data/x.xlsx";
        QTest::newRow("xlsx") << "/data/x.xlsx" << "/data/x.xlsx";
        QTest::newRow("no dot") << "/data/线上收费查询_20240315" << "/data/线上收费查询_20240315.xlsx";
        // A dot counts only in the file name after the last slash; otherwise this path would be
        // cut inside the folder's name.
        QTest::newRow("dot in a folder") << "/data/a.b/report" << "/data/a.b/report.xlsx";
        // Only the part after the last dot is taken as the extension, so the first dot survives.
        QTest::newRow("two dots") << "/data/a.b.xls" << "/data/a.b.xlsx";
    }
    void workbookNames()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QCOMPARE(reports::onlineWorkbookPath(chosen), written);
        // The proposed name has no extension; onlineWorkbookPath adds it, as the "no dot" row
        // shows.
        QCOMPARE(reports::onlineWorkbookProposal(QDate(2024, 3, 15)), QStringLiteral("线上收费查询_20240315"));
    }

    // The sheet read back: title, date line, filled heads, amounts and dates as numbers
    // with their formats, charge months and long numbers as text, the total row last.
    void workbookReadBack()
    {
        const report::Rows rows = reports::onlineRows(m_check->sqlite(), onlineConditions(reports::OnlineOrder::DateAscending));
        // Row 0 of the table holds the heads. The ninth column has an empty head and width 0 and
        // is not checked in the sheet below.
        QList<QStringList> table{{"序", "地址", "姓名", "缴费日期", "缴费项目", "缴费年月", "缴费金额", "交易单号", ""}};
        table << ReportCheck::textOf(rows);
        const QList<int> widths{550, 2200, 1100, 1650, 2200, 1100, 1320, 5500, 0};
        QTemporaryDir dir;
        const QString path = reports::onlineWorkbookPath(dir.filePath(QStringLiteral("x.xls")));
        QString err;
        QVERIFY2(reports::writeOnlineWorkbook(path, reports::onlineWorksheet(table, widths, QDate(2024, 2, 15), QDate(2024, 3, 15)), &err),
                 qPrintable(err));
        // Hidden files are listed too, so a temporary file left behind by the writer would fail
        // this.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"x.xlsx"});
        Worksheet ws;
        QVERIFY2(readWorksheet(path, QString(), &ws, &err), qPrintable(err));
        QCOMPARE(ws.text(0, 0), QStringLiteral("线上收费查询"));
        // A merge is a QRect with the column first, while text() and the cell keys take the row
        // first. This one spans eight columns of row 0, and the one for the date line three
        // columns of row 2.
        QVERIFY(ws.merges().contains(QRect(0, 0, 8, 1)));
        QVERIFY(ws.cells().value({0, 0}).format.bold);
        QCOMPARE(ws.cells().value({0, 0}).format.fontName, QStringLiteral("微软雅黑"));
        QCOMPARE(ws.text(2, 0), QStringLiteral(" 收费日期: 2024-02-15 至 2024-03-15"));
        QVERIFY(ws.merges().contains(QRect(0, 2, 3, 1)));
        for (int c = 0; c < 8; ++c) {
            QCOMPARE(ws.text(3, c), table.at(0).at(c));
            QCOMPARE(ws.cells().value({3, c}).format.fill, QColor(192, 192, 255));
            // Sheet widths are the given widths divided by 110, so 550 becomes 5 and 5500 becomes
            // 50.
            QVERIFY(qAbs(ws.columnWidths().value(c) - widths.at(c) / 110.0) < 0.01);
        }
        // The heads stand in row 3 and the data starts in row 4. With three payments and the total
        // there are four rows, so the total is in row 7.
        const int last = 3 + int(rows.size()); // the total row
        QCOMPARE(worksheetMatrix(ws).size(), last + 1); // the total row is the last with values
        QCOMPARE(ws.text(last, 1), QStringLiteral("合计"));
        // The total is read back as 230, without the two decimals it has in the text table.
        QCOMPARE(ws.text(last, 6), QStringLiteral("230"));
        for (int c = 0; c < 8; ++c) QCOMPARE(ws.cells().value({last, c}).format.fill, QColor(192, 192, 255));
        // Row 5 is the second payment in ascending order, the 100.00 of 202403 paid on 03-01.
        const SheetCell amount = ws.cells().value({5, 6});
        QVERIFY(amount.numeric);
        QCOMPARE(amount.format.numFmtCode, QStringLiteral("#0.00"));
        const SheetCell day = ws.cells().value({5, 3});
        QVERIFY(day.numeric);
        QCOMPARE(day.format.numFmtCode, QStringLiteral("yyyy-mm-dd"));
        // The month looks like a number but must stay text, or it would be handled as an amount.
        const SheetCell month = ws.cells().value({5, 5});
        QVERIFY(!month.numeric);
        QCOMPARE(month.text, QStringLiteral("202403"));
        const SheetCell order = ws.cells().value({5, 7});
        QVERIFY(!order.numeric);
        QCOMPARE(order.text, kLongOrder);
        QVERIFY(order.format.border);
        QCOMPARE(order.format.fontSize, 9.0);

        // A folder that cannot be written: the error, and no file.
        QVERIFY(!reports::writeOnlineWorkbook(dir.filePath(QStringLiteral("missing/y.xlsx")), ws, &err));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing/y.xlsx"))));
    }
};

QTEST_MAIN(TestOnlinePayments)
#include "tst_onlinepayments.moc"
