// Fixed-amount receipts: the books a department sees (own, shared, written off), the
// sheets in numeric order, the sheets a write-off takes, the tax and the amount stored,
// the write-off in one transaction that takes only blank sheets, and the panel.
#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTreeWidget>

#include "collection/fixedamount.h"
#include "collection/fixedamountpanel.h"
#include "collection/frontdesk.h"
#include "collection/frontdesknodes.h"
#include "collection/receiptpanel.h"
#include "common/db.h"
#include "common/messages.h"
#include "common/session.h"
#include "support/deskcontrols.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

using namespace collection;

namespace {

// Registers one book of sheets the way the queries expect to find it: the stock entry, the issue
// to a department, the link between the two, then the sheets. The issue number, not the book,
// carries the department, so books passed with the same issue number belong to the same
// department.
void addBook(Db& db, const QString& type, const QString& book, const QString& issue, const QString& dept, const QStringList& numbers,
             const QString& amount = QString())
{
    db.execute(QStringLiteral("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, ?)"), {book, type});
    // DE-B and DE-W both go out under LY-T1. Without this check the second call would add the same
    // issue record again; with it, the department given on a repeated call is ignored.
    if (!db.exists(QStringLiteral("SELECT 1 FROM 票据领用记录 WHERE 票据领用记录编号 = ?"), {issue}))
        db.execute(QStringLiteral("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES (?, ?)"), {issue, dept});
    db.execute(QStringLiteral("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES (?, ?)"), {issue, book});
    // An empty amount is stored as NULL rather than as zero or empty text.
    // sheetUsedMeanwhileWritesNothing depends on this: it counts the DE-B sheets whose amount is
    // not NULL to find out whether anything was written.
    for (const QString& n : numbers)
        db.execute(QStringLiteral("INSERT INTO 票据 (入库单编号, 票据编号, 金额) VALUES (?, ?, ?)"),
                   {book, n, amount.isEmpty() ? QVariant() : QVariant(amount)});
}

// Keeps the order of the list, so comparing the result checks the sequence of the books as well as
// which ones are there.
QStringList bookNames(const QList<FixedAmountBook>& books)
{
    QStringList out;
    for (const FixedAmountBook& b : books) out << b.book;
    return out;
}

// Also keeps the order. It serves both the blank sheets of a book and the sheets a choice has
// picked, so the two can be compared with the same kind of list.
QStringList numbers(const QList<FixedAmountSheet>& sheets)
{
    QStringList out;
    for (const FixedAmountSheet& s : sheets) out << s.number;
    return out;
}

// Builds a complete fee item that differs between tests in its tax rate alone. The rate is percent
// text such as "1.5", and the parse result is dereferenced without a check, so the text must be a
// valid number.
FixedAmountItem rentItem(const QString& rate)
{
    return FixedAmountItem{QStringLiteral("01"),     QStringLiteral("租金"), QStringLiteral("6001"),
                           QStringLiteral("222101"), *Decimal::parse(rate),  QStringLiteral("租赁")};
}

} // namespace

// The tests share one database and Qt Test runs the slots in the order they are declared. DE-B has
// to keep its five blank sheets until panelWritesOffTheTickedSheets takes two of them, so a test
// that changes DE-B before that must put it back, and moving a test can break the counts in
// others.
class TestFixedAmount : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    // Runs once before the tests. The rows added here form the cases that booksOwnThenShared
    // separates: a book of the department itself, one it has written off, and one it shares with
    // another department.
    void initTestCase()
    {
        // Comes before Db::shared() is used below, so that the rows go into the test database.
        m_db = std::make_unique<TestDb>(true);
        // The same department code is used for the own books, the write-off record and the closed
        // months further down.
        Session::current().CurrentDeptNo = QStringLiteral("0101");
        Session::current().CurrentUserName = QStringLiteral("管理员");
        Db& db = Db::shared();
        // The face value of 50 is set on the type, not on the sheets. The books read it from here,
        // and the totals in the panel test are multiples of it.
        db.execute(QStringLiteral("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 面值) VALUES ('DE50', '定额伍拾元', 1, 50)"));
        // Own: DE-B (numbers as text would put 100 before 99), DE-W written off by the department.
        addBook(db, QStringLiteral("DE50"), QStringLiteral("DE-B"), QStringLiteral("LY-T1"), QStringLiteral("0101"),
                {QStringLiteral("99"), QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")});
        addBook(db, QStringLiteral("DE50"), QStringLiteral("DE-W"), QStringLiteral("LY-T1"), QStringLiteral("0101"), {QStringLiteral("1")});
        // Shared by 0202, also in a write-off record of 0101: still listed.
        addBook(db, QStringLiteral("DE50"), QStringLiteral("DE-S"), QStringLiteral("LY-T2"), QStringLiteral("0202"), {QStringLiteral("1")},
                QStringLiteral("45"));
        // The owner is stored with a trailing blank, while the issue record of DE-S says '0202'
        // without one. DE-S is still expected in the list, so the match between the two must not
        // depend on that blank.
        db.execute(QStringLiteral("INSERT INTO 票据共用设置 (领用部门编号, 共用部门编号) VALUES ('0202 ', '0101')"));
        db.execute(QStringLiteral("INSERT INTO 票据核销记录 (核销记录编号, 核销部门代号) VALUES ('HX1', '0101')"));
        // Both books stand in the same write-off record of 0101. DE-W has to disappear from the
        // list and DE-S has to stay, which shows that the record counts against a department's own
        // books and not against shared ones.
        db.execute(QStringLiteral("INSERT INTO 票据核销 (入库单编号, 核销记录编号) VALUES ('DE-W', 'HX1'), ('DE-S', 'HX1')"));
    }
    void cleanupTestCase() { m_db.reset(); }

    void booksOwnThenShared()
    {
        const QList<FixedAmountBook> books = fixedAmountBooks(Db::shared(), QStringLiteral("0101"));
        // DE0001 is not added by this class; it comes with the test database. By plain character
        // order DE-S would stand before DE0001, because '-' sorts below '0', so its last place
        // shows that shared books follow the department's own.
        QCOMPARE(bookNames(books), (QStringList{QStringLiteral("DE-B"), QStringLiteral("DE0001"), QStringLiteral("DE-S")}));
        QCOMPARE(books.first().entryText(), QStringLiteral("DE-B 定额伍拾元"));
        QCOMPARE(books.first().face.toString(2), QStringLiteral("50.00"));
    }

    void sheetsInNumericOrder()
    {
        // The tick positions in choice_data and in the panel test count along this order: position
        // 2 is 101 and position 4 is 103. With text order they would point at other sheets.
        QCOMPARE(numbers(fixedAmountSheets(Db::shared(), QStringLiteral("DE-B"))),
                 (QStringList{QStringLiteral("99"), QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("102"),
                              QStringLiteral("103")}));
    }

    // The ticks are zero-based positions in the list of blank sheets, not sheet numbers. The
    // refusal column holds a piece of the expected message, and an empty one means the choice is
    // accepted.
    void choice_data()
    {
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("none ticked: the first n") << QList<int>{} << 2 << QStringList{"99", "100"} << QString();
        // Positions 2 and 4 of 99, 100, 101, 102, 103 are 101 and 103. Ticks win over the first-n
        // rule, which would have given 99 and 100.
        QTest::newRow("ticked further down") << QList<int>{2, 4} << 2 << QStringList{"101", "103"} << QString();
        QTest::newRow("all five") << QList<int>{} << 5 << QStringList{"99", "100", "101", "102", "103"} << QString();
        // The choice is all or nothing: asking for six of five gives no sheets at all rather than
        // the five that are left.
        QTest::newRow("six of five") << QList<int>{} << 6 << QStringList{} << QStringLiteral("票据剩余不够，不能核销");
        QTest::newRow("zero") << QList<int>{} << 0 << QStringList{} << QStringLiteral("请输入核销的票据数量");
        QTest::newRow("negative") << QList<int>{} << -2 << QStringList{} << QStringLiteral("请输入核销的票据数量");
        // One tick with a count of 3 is refused. The choice is not filled up with two more sheets
        // from the front, which would take sheets the cashier did not pick.
        QTest::newRow("count differs from ticks") << QList<int>{1} << 3 << QStringList{} << QStringLiteral("不一致");
    }
    // Works on the list alone and writes nothing, so the rows do not influence each other and DE-B
    // stays as it was.
    void choice()
    {
        QFETCH(QList<int>, ticked);
        QFETCH(int, count);
        QFETCH(QStringList, taken);
        QFETCH(QString, refusal);
        const SheetChoice c = chooseSheets(fixedAmountSheets(Db::shared(), QStringLiteral("DE-B")), ticked, count);
        // Compared for refused rows too, where the expected list is empty: a refusal must not hand
        // back sheets that a caller could go on to write.
        QCOMPARE(numbers(c.sheets), taken);
        // The empty case needs its own check, because every string contains the empty string. With
        // contains() alone, an accepted choice that came with an unexpected refusal would pass.
        if (refusal.isEmpty())
            QVERIFY(c.refusal.isEmpty());
        else
            QVERIFY2(c.refusal.contains(refusal), qPrintable(c.refusal));
    }

    // The amount includes the tax, so the tax is amount × rate / (100 + rate). For 3 percent of
    // 100 that is 300 / 103 = 2.9126, shown as 2.91, where tax added on top would be 3.00.
    void tax_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("tax");
        QTest::newRow("3 percent of 100") << "3"
                                          << "100"
                                          << "2.91";
        QTest::newRow("6 percent of 50") << "6"
                                         << "50"
                                         << "2.83";
        // 150 / 101.5 = 1.4778, which becomes 1.48. This row tells rounding from cutting off,
        // which would give 1.47.
        QTest::newRow("1.5 percent of 100") << "1.5"
                                            << "100"
                                            << "1.48";
        QTest::newRow("no rate") << "0"
                                 << "100"
                                 << "0.00";
    }
    void tax()
    {
        QFETCH(QString, rate);
        QFETCH(QString, amount);
        QFETCH(QString, tax);
        QCOMPARE(fixedSheetTax(*Decimal::parse(rate), *Decimal::parse(amount)).toString(2), tax);
    }

    // Calls the write-off directly, without the panel, and reads back the sheet with its line to
    // check where each value ends up. It uses up the one sheet of DE-S.
    void writeOffStoresTheFaceValueNotTheRegisteredAmount()
    {
        Db& db = Db::shared();
        FixedAmountWriteOff w;
        w.book = QStringLiteral("DE-S");
        w.face = Decimal(50);
        // The sheet of DE-S is listed as blank although it already holds an amount of 45, so a
        // registered amount does not make a sheet count as used.
        w.sheets = fixedAmountSheets(db, w.book);
        w.item = rentItem(QStringLiteral("1.5"));
        w.payerName = QStringLiteral("顾客");
        w.payer.zhId = 7;
        w.department = QStringLiteral("0101");
        w.office = QStringLiteral("32");
        w.issued = w.collected = QDate::currentDate();
        w.method = QStringLiteral("现金");
        // The sheet was registered with 45; it is sold for the type's face value of 50,
        // which is what the panel shows and what is stored.
        QCOMPARE(writeOffTotal(w).toString(2), QStringLiteral("50.00"));
        writeOffFixedAmount(db, w);
        // The values are read by position below. Positions 0 to 3 and 13 to 14 come from the
        // sheet, 4 to 12 from its line, so a column added in the middle shifts the checks after
        // it.
        QSqlQuery q = db.exec(QStringLiteral("SELECT p.金额, p.税额, p.ZH_ID, p.管理处, l.金额, l.税率, l.非日常, l.收费项目代号, "
                                             "l.数量, l.单价, l.不含税单价, l.不含税金额, l.单位, p.开票人, p.收款人 "
                                             "FROM 票据 p JOIN 票据开票数据 l ON l.票据ID = p.ID WHERE p.入库单编号 = 'DE-S'"));
        QVERIFY(q.next());
        QCOMPARE(Decimal::fromVariant(q.value(0)).toString(2), QStringLiteral("50.00"));
        // 50 × 1.5 / 101.5 = 0.7389, stored as 0.74. Worked out from the registered 45 it would be
        // 0.67.
        QCOMPARE(Decimal::fromVariant(q.value(1)).toString(2), QStringLiteral("0.74"));
        QCOMPARE(q.value(2).toLongLong(), 7);
        QCOMPARE(q.value(3).toString(), QStringLiteral("32"));
        QCOMPARE(Decimal::fromVariant(q.value(4)).toString(2), QStringLiteral("50.00"));
        // The item carries 1.5 as a percentage and the line stores it as a fraction, 1.5 / 100 =
        // 0.015. Three decimals are compared because two could not show it.
        QCOMPARE(Decimal::fromVariant(q.value(5)).toString(3), QStringLiteral("0.015"));
        QCOMPARE(q.value(6).toInt(), 1);
        QCOMPARE(q.value(7).toString(), QStringLiteral("01"));
        // The line holds its amount and tax only; the issuer and payee as the boxes
        // read, empty text when empty.
        for (int c : {8, 9, 10, 11, 12}) QVERIFY2(q.value(c).isNull(), qPrintable(QString::number(c)));
        // The issuer and the payee. A NULL also reads as empty text through toString(), so
        // isNull() has to be checked first to tell the two apart.
        for (int c : {13, 14}) {
            QVERIFY2(!q.value(c).isNull(), qPrintable(QString::number(c)));
            QCOMPARE(q.value(c).toString(), QString());
        }
        // One sheet with one line gives one joined row; a second would mean that the line was
        // stored twice.
        QVERIFY(!q.next());
        // Once written, the sheet is no longer offered, so it cannot be chosen for another
        // write-off.
        QVERIFY(fixedAmountSheets(db, w.book).isEmpty());
    }

    // The sheets are read first and one of them is used before the write, as can happen with two
    // cashiers on one book. The write-off has to check the sheets again at the moment of writing
    // instead of relying on the list it was given.
    void sheetUsedMeanwhileWritesNothing()
    {
        Db& db = Db::shared();
        FixedAmountWriteOff w;
        w.book = QStringLiteral("DE-B");
        w.face = Decimal(50);
        // Takes 99, 100 and 101. The sheet used meanwhile is the last of them, so 99 and 100 are
        // the ones that would stay written if the refusal did not undo the whole write-off.
        w.sheets = fixedAmountSheets(db, w.book).mid(0, 3);
        w.item = rentItem(QStringLiteral("3"));
        w.issued = w.collected = QDate::currentDate();
        // Another cashier issues the third sheet after the list was read.
        db.execute(QStringLiteral("UPDATE 票据 SET 开票日期 = ? WHERE 入库单编号 = 'DE-B' AND 票据编号 = '101'"),
                   {dateTimeParam(QDateTime::currentDateTime())});
        // Caught by hand because the exception itself is examined: it must be marked as a refusal,
        // not as a database failure, and its text must name the sheet concerned.
        try {
            writeOffFixedAmount(db, w);
            QFAIL("a used sheet was written over");
        } catch (const DbError& e) {
            QVERIFY(e.isRefusal());
            QVERIFY(e.text().contains(QStringLiteral("101")));
        }
        // The sheets of DE-B were registered without an amount, so any amount found here would
        // come from the refused write-off.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'DE-B' AND 金额 IS NOT NULL")).toInt(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'DE-B'")).toInt(), 0);
        // Makes 101 blank again. The next test and the panel test both expect five blank sheets in
        // DE-B.
        db.execute(QStringLiteral("UPDATE 票据 SET 开票日期 = NULL WHERE 入库单编号 = 'DE-B' AND 票据编号 = '101'"));
    }

    void closedMonthRefusesTheWriteOff()
    {
        Db& db = Db::shared();
        // The closed month lies far ahead of the receipt's date of today. The refusal therefore
        // shows that closing a month also shuts the dates before it.
        db.execute(QStringLiteral("INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES ('0101', '209912', ?)"),
                   {dateParam(QDate(2099, 12, 31))});
        FixedAmountWriteOff w;
        w.book = QStringLiteral("DE-B");
        w.face = Decimal(50);
        w.sheets = fixedAmountSheets(db, w.book).mid(0, 1);
        w.item = rentItem(QStringLiteral("3"));
        w.issued = w.collected = QDate::currentDate();
        QVERIFY_THROWS_EXCEPTION(DbError, writeOffFixedAmount(db, w));
        QCOMPARE(fixedAmountSheets(db, w.book).size(), 5);
        // Opens the books again; otherwise the panel test, which writes off for the same
        // department with today's date, would be refused.
        db.execute(QStringLiteral("DELETE FROM 封帐 WHERE 封帐年月 = '209912'"));
    }

    // The receipt lines' tree and the fixed-amount tree show the same nodes: one per run
    // of a category keyed by the category itself, so items without one never join a
    // category that happens to be called "其他".
    void bothFeeTreesKeyCategoriesByTheCategory()
    {
        // The first two rows end up with the same caption, 其他, but one has no category and the
        // other is really called that. The last two are neighbours in one category and have to
        // share a node.
        const struct {
            const char* category;
            const char* code;
            const char* name;
        } rows[] = {{"", "01", "杂费"}, {"其他", "02", "其他费"}, {"租金", "03", "铺租"}, {"租金", "04", "场租"}};
        QList<FixedAmountItem> fixedItems;
        QList<FeeItemTax> taxItems;
        // Both item types are filled from the same rows, so a difference between the two trees can
        // only come from how the trees are built.
        for (const auto& r : rows) {
            FixedAmountItem f;
            f.category = QString::fromUtf8(r.category);
            f.code = QString::fromUtf8(r.code);
            f.name = QString::fromUtf8(r.name);
            fixedItems << f;
            FeeItemTax t;
            t.category = f.category;
            t.code = f.code;
            t.name = f.name;
            taxItems << t;
        }
        // Declared before the two panels so that it is destroyed after them. A parent widget
        // deletes the children it still has, and these live on the stack.
        QWidget screen;
        FixedAmountPanel fixed(&screen);
        fixed.setItems(fixedItems);
        FrontDeskState state;
        ReceiptPanel receipt(state, &screen);
        receipt.setFeeItems(taxItems);
        for (QTreeWidget* tree : {desk::fixedFeeItems(fixed), ui::control<QTreeWidget>(&receipt, QStringLiteral("TreeView3"))}) {
            QStringList tops;
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* n = tree->topLevelItem(i);
                // Packs a node into one text as key=caption/children, so that a single comparison
                // covers key, caption, child count and order.
                tops << n->data(0, desknodes::kKeyRole).toString() + QLatin1Char('=') + n->text(0) + QLatin1Char('/') +
                            QString::number(n->childCount());
                QVERIFY(n->isExpanded());
            }
            QCOMPARE(tops, (QStringList{QStringLiteral("L=其他/1"), QStringLiteral("L其他=其他/1"), QStringLiteral("L租金=租金/2")}));
            const QTreeWidgetItem* leaf = tree->topLevelItem(2)->child(1);
            QCOMPARE(leaf->data(0, desknodes::kKeyRole).toString(), QStringLiteral("X04"));
            QCOMPARE(leaf->text(0), QStringLiteral("场租"));
            // The leaf holds the item's position in the whole list, counted from zero. It is the
            // second child of its category but the fourth item, so the value is 3 and not 1.
            QCOMPARE(leaf->data(0, Qt::UserRole).toInt(), 3);
        }
    }

    // Takes the panel through a whole write-off in the cashier's order: choose a book, meet the
    // refusals one by one, tick sheets, confirm. Each step builds on the state the previous one
    // left in the panel.
    void panelWritesOffTheTickedSheets()
    {
        QWidget screen;
        screen.resize(1024, 768);
        FixedAmountPanel panel(&screen);
        // The payment methods belong to the surrounding screen and are lent to the panel. The
        // first entry added to an empty combo box becomes the current one, and 现金 is the method
        // the stored sheets are checked for at the end.
        auto* methods = new QComboBox(&screen);
        methods->setObjectName(QStringLiteral("Combo10"));
        methods->addItems({QStringLiteral("现金"), QStringLiteral("刷卡")});
        panel.adoptMethodList(methods);
        panel.listBooks(Db::shared(), QStringLiteral("0101"));
        panel.setItems(fixedAmountItems(Db::shared(), QStringLiteral("32")));
        QString total;
        panel.showTotal = [&](const Decimal& t) { total = t.toString(2); };
        FixedAmountContext ctx;
        ctx.payerName = QStringLiteral("周建国");
        ctx.payer.type = PayerType::Household;
        ctx.issued = ctx.collected = QDate::currentDate();
        ctx.office = QStringLiteral("32");
        // Captures ctx by reference, so a change made to it later in the test is seen the next
        // time the panel asks for its context.
        panel.context = [&] { return ctx; };
        screen.show();
        panel.openCentred();
        // The panel lists the books in the order booksOwnThenShared checks, so entry 0 is DE-B.
        desk::fixedBook(panel)->setCurrentIndex(0);
        panel.chooseBook();
        QCOMPARE(desk::fixedSheets(panel)->count(), 5);
        QCOMPARE(desk::fixedFirstSheet(panel)->text(), QStringLiteral("99"));
        QVERIFY(desk::fixedWriteOff(panel)->isEnabled());

        MessageRecorder rec;
        // Nothing counted, then too many.
        panel.writeOffClicked();
        QCOMPARE(rec.last(), QStringLiteral("请输入核销的票据数量"));
        desk::fixedSheetCount(panel)->setText(QStringLiteral("6"));
        panel.writeOffClicked();
        QCOMPARE(rec.last(), QStringLiteral("票据剩余不够，不能核销"));

        // Two sheets ticked further down: the count and the amounts follow.
        desk::fixedSheets(panel)->item(2)->setCheckState(Qt::Checked);
        desk::fixedSheets(panel)->item(4)->setCheckState(Qt::Checked);
        // The ticks replace the 6 typed before: two sheets at 50 make 100.00, both in the panel's
        // own box and in the total handed to showTotal.
        QCOMPARE(desk::fixedSheetCount(panel)->text(), QStringLiteral("2"));
        QCOMPARE(desk::fixedAmount(panel)->text(), QStringLiteral("100.00"));
        QCOMPARE(total, QStringLiteral("100.00"));

        // A category is not an item; a household kind without a household is refused.
        desk::fixedFeeItems(panel)->setCurrentItem(desk::fixedFeeItems(panel)->topLevelItem(0));
        panel.writeOffClicked();
        QCOMPARE(rec.last(), QStringLiteral("没有选择项目"));
        desk::fixedFeeItems(panel)->setCurrentItem(desk::fixedFeeItems(panel)->topLevelItem(0)->child(0));
        panel.writeOffClicked();
        QVERIFY(rec.last().startsWith(QStringLiteral("请确定业主")));
        // Supplies what the last refusal asked for. The same number is looked for as ZH_ID in the
        // stored sheets.
        ctx.payer.household = QStringLiteral("11");

        const QString dir = qEnvironmentVariable("CORVANTA_SCREENSHOTS");
        // The position check runs at both sizes whether or not pictures are wanted; they are saved
        // when the environment variable names a folder.
        for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)}) {
            screen.resize(size);
            // Lets the pending resize events be handled before the panel's geometry is read.
            QCoreApplication::processEvents();
            QVERIFY(screen.rect().contains(panel.geometry()));
            if (!dir.isEmpty()) screen.grab().save(dir + QStringLiteral("/fixedamount_%1.png").arg(size.width()));
        }

        // Drops the earlier refusals so that messages.first() below is the confirmation question.
        // The answer has to be set beforehand, because the question is asked inside
        // writeOffClicked().
        rec.clear();
        rec.answers = {MsgAnswer::Yes};
        QVERIFY(panel.writeOffClicked());
        QVERIFY(rec.messages.first().text.contains(QStringLiteral("3) 总张数：2")));
        QVERIFY(rec.messages.first().text.contains(QStringLiteral("4) 总金额：100.00")));
        // Sheets 101 and 103 were ticked and are gone; 99, 100 and 102 are left. The tests after
        // this one find DE-B with three sheets.
        QCOMPARE(numbers(fixedAmountSheets(Db::shared(), QStringLiteral("DE-B"))),
                 (QStringList{QStringLiteral("99"), QStringLiteral("100"), QStringLiteral("102")}));
        QCOMPARE(Db::shared()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'DE-B' AND ZH_ID = 11 AND 收款方式 = '现金' "
                                            "AND 付款人 = '周建国'"))
                     .toInt(),
                 2);
        // The book is listed again and the count reads 0.
        QCOMPARE(desk::fixedSheets(panel)->count(), 3);
        QCOMPARE(desk::fixedSheetCount(panel)->text(), QStringLiteral("0"));
        QCOMPARE(desk::fixedAmount(panel)->text(), QStringLiteral("0.00"));
    }

    void selectAllTicksEverySheet()
    {
        QWidget screen;
        FixedAmountPanel panel(&screen);
        panel.listBooks(Db::shared(), QStringLiteral("0101"));
        desk::fixedBook(panel)->setCurrentIndex(1); // the demo book of twenty ten-yuan sheets
        panel.chooseBook();
        // setChecked() does not emit clicked(), so the handler is called directly, here and again
        // after the tick is taken off.
        desk::fixedTickAll(panel)->setChecked(true);
        panel.tickAllClicked();
        QCOMPARE(panel.tickedRows().size(), desk::fixedSheets(panel)->count());
        // Worked out from the number of sheets listed: twenty sheets at 10 make 200.00.
        QCOMPARE(desk::fixedAmount(panel)->text(), Decimal(10 * desk::fixedSheets(panel)->count()).toString(2));
        desk::fixedTickAll(panel)->setChecked(false);
        panel.tickAllClicked();
        QCOMPARE(desk::fixedAmount(panel)->text(), QStringLiteral("0.00"));
    }

    // A closed month is told before the cashier is asked to confirm the write-off, and
    // nothing is written.
    void closedMonthRefusesBeforeTheConfirmation()
    {
        Db& db = Db::shared();
        db.execute(QStringLiteral("INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES ('0101', '209912', ?)"),
                   {dateParam(QDate(2099, 12, 31))});
        // A failed check leaves the test function early. The guard opens the month again on that
        // way out as well.
        auto reopen = qScopeGuard([&] { db.execute(QStringLiteral("DELETE FROM 封帐 WHERE 封帐年月 = '209912'")); });
        QWidget screen;
        FixedAmountPanel panel(&screen);
        panel.listBooks(db, QStringLiteral("0101"));
        panel.setItems(fixedAmountItems(db, QStringLiteral("32")));
        FixedAmountContext ctx;
        ctx.payerName = QStringLiteral("周建国");
        // A payer without a link needs no household, so the write-off is not stopped by the payer
        // check seen in the panel test.
        ctx.payer.noLink = true;
        ctx.issued = ctx.collected = QDate::currentDate();
        panel.context = [&] { return ctx; };
        desk::fixedBook(panel)->setCurrentIndex(0);
        panel.chooseBook();
        // Read at run time because earlier tests have taken sheets from this book. At least one
        // must be left, or the count of 1 would be refused for lack of sheets instead of the
        // closed month.
        const int left = desk::fixedSheets(panel)->count();
        QVERIFY(left > 0);
        desk::fixedSheetCount(panel)->setText(QStringLiteral("1"));
        desk::fixedFeeItems(panel)->setCurrentItem(desk::fixedFeeItems(panel)->topLevelItem(0)->child(0));
        MessageRecorder rec;
        QVERIFY(!panel.writeOffClicked());
        // A single message means the confirmation question was not asked. The buttons cannot show
        // this, since the refusal itself comes with Yes and No; its text does.
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.last(), QStringLiteral("该月已封帐,不能收款!"));
        QCOMPARE(rec.messages.last().buttons, MsgButtons::YesNo);
        QCOMPARE(fixedAmountSheets(db, panel.books().first().book).size(), left);
    }
};

// Creates a QApplication, which the panel tests need for their widgets. The .moc include below is
// required because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestFixedAmount)
#include "tst_fixedamount.moc"
