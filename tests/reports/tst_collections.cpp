/*
 * Checks four collection reports of March 2024, and their three windows, against hand-worked
 * figures. addCollections puts one small set of receipts, charges without receipt and refunds into
 * both databases of the shared ReportCheck, and daily() and wholeMarch() build the conditions
 * under which the tests read it back. Some tests compare rows or whole grids, others drive the
 * windows through their controls and wait for the run to end. The data set lives as long as the
 * test object, so a test that alters a row or renames a table must undo that before its first
 * check, because a failed check leaves the function at once.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "common/db.h"
#include "common/decimal.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/spreadsheet.h"
#include "reference/feeitemtree.h"
#include "reports/collectionlists.h"
#include "reports/collectionsummary.h"
#include "reports/collectiontrees.h"
#include "reports/dailycollections.h"
#include "reports/frm收款日报表.h"
#include "reports/frm收款汇总表.h"
#include "reports/frm收退款明细统计.h"
#include "support/findcontrol.h"
#include "support/exportwindow.h"
#include "support/reportcheck.h"

namespace feeitems = reference::feeitems;

#ifndef CORVANTA_REPORTS_EXPECTED
#error "CORVANTA_REPORTS_EXPECTED names the folder of the expected tables (tests/reports/CMakeLists.txt)"
#endif

// A date control by its name: the name is its text box's, inside the date box.
static DateBox* dateControl(const QObject* owner, const QString& name)
{
    // The lookup finds the text box and its parent is the date box, so the cast gives null if the
    // named control sits in anything but a DateBox. The callers use the result directly, so the
    // name must be that of a date control.
    return qobject_cast<DateBox*>(ui::control<QLineEdit>(owner, name)->parentWidget());
}

namespace {

QString collectionsExpected(const QString& name)
{
    // The macro and the slash are adjacent literals that the compiler joins, so the macro must be
    // a quoted string. Only the file name is added at run time.
    return QStringLiteral(CORVANTA_REPORTS_EXPECTED "/") + name;
}

QVariant cash(const char* text)
{
    // The parse result is dereferenced directly, so the text must be a valid number such as
    // "20.50". Going through Decimal keeps the amount exact, where a double could not hold most
    // cents.
    return QVariant::fromValue(*Decimal::parse(QString::fromLatin1(text)));
}

QDateTime at(int y, int m, int d, int h = 10, int min = 0)
{
    // Without a time the moment is 10:00, well inside the day. A test of a day's edge passes the
    // time itself, as C1/0001 does with 23:59.
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// Receipts, collections without receipt and refunds of March 2024 added to the report
// fixture (whose own collections start in December 2024):
//
// office 41 (department 41), receipts:
//   B1/0001 甲公司 03-05 张三 现金: 01 租金 100.00 "2024年3月租金", 02 物业管理费 20.50 (no tax)
//   B1/0002 乙公司 03-05 李四 转帐: 01 租金 7.00
//   B1/0003 refunded, B1/0004 voided, B2/0011 the document given for B1/0010 (collected
//   in February, exchanged for B2/0011, its book and number), B3/0020 issued in a receipt exchange:
//   all 03 电费, none counts; B4/0020 丁公司 03 电费 10.00, same number of another book, counts.
// office 41, contracts without receipt (张三, 现金):
//   H41-01 01 202401..202403 3 × 40.00 on 03-06, 收入 empty;   H41-02 02 202402 35.00 on
//   02-20, refunded 03-07;   H41-03 02 202401 50.00 on 03-08;   H41-04 02 202403 60.00 on
//   03-09, refunded 04-02;   H41-09 (units B103 ended, C103, D103) 02 202403 80.00 on 03-10.
//   H41-01 01 202404 100.00 on 03-05 on receipt B1/0001, refunded 03-20.
// office 42: receipt C1/0001 丙公司 03-31 23:59 01 租金 106.00 tax 6.00; parking 赵车主
//   06 停车费 202403 300.00 on 03-12 without receipt.
// Items 07 (物业, display name 租金) and 08 (租金, no display name) carry nothing.
void addCollections(Db& db)
{
    // The rows below refer to one another by ID and by number, so they go in under one transaction
    // that is committed as the last step.
    Transaction tx(db);
    // This must run before items 07 and 08 are added below. Run after them, it would overwrite
    // 07's display name 租金 with 租金补差 and give 08 the name 杂项, and the test of the display name
    // tree would find other leaves.
    db.execute(QStringLiteral("UPDATE SetupSFXM SET 显示名称 = XM"));
    // Department 41 serves both offices. 张三 holds two of its posts; 李四 is linked to
    // the third, which nobody holds.
    db.execute(QStringLiteral("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('41', '41'), ('41', '42')"));
    // Both people are employees, so what separates them in the list of collectors is only how each
    // is tied to a post.
    db.execute(QStringLiteral("INSERT INTO 员工档案 (工号, 姓名) VALUES ('E41', '张三'), ('E42', '李四')"));
    // The holder is the 工号 on the post itself: E41 stands on P41 and P43, while P42 has none. That
    // is why collectorsAreThePostHolders expects 张三 twice.
    db.execute(QStringLiteral("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 工号) VALUES ('P41', '收银员', '41', 'E41'), "
                              "('P43', '出纳', '41', 'E41'), ('P42', '收银员', '41', NULL)"));
    // E42 is tied to P42 through this link table alone. A list of collectors read from here
    // instead of from the posts would wrongly show 李四.
    db.execute(QStringLiteral("INSERT INTO 岗位员工new (员工代号, 岗位代号) VALUES ('E41', 'P41'), ('E42', 'P42')"));
    // 07 puts the display name 租金 under the category 物业 as well, so the same name must appear
    // under two categories. 08 has no display name and must vanish from the tree without taking
    // its category 租金 with it.
    db.execute(QStringLiteral("INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别) VALUES ('07', '租金补差', '租金', '物业'), "
                              "('08', '杂项', NULL, '租金')"));
    // One receipt head. The last two fields set a single further column after the insert, which is
    // how a receipt becomes refunded, voided or exchanged without a longer insert for all of them.
    struct Receipt {
        const char* book;
        const char* number;
        const char* dept;
        const char* payer;
        QDateTime collected;
        const char* collector;
        const char* method;
        const char* column; // a mark set on the receipt, or nullptr
        QVariant mark;
    };
    // None of these rows sets 管理处, so at first the receipts belong to an office only through their
    // issuing department. Tests that need a receipt naming its office set that column and clear it
    // again.
    const Receipt receipts[] = {
        {"B1", "0001", "41", "甲公司", at(2024, 3, 5), "张三", "现金", "备注", QStringLiteral("三月")},
        {"B1", "0002", "41", "乙公司", at(2024, 3, 5, 11), "李四", "转帐", nullptr, {}},
        {"B1", "0003", "41", "退票户", at(2024, 3, 5), "张三", "现金", "退票日期", at(2024, 3, 6)},
        {"B1", "0004", "41", "作废户", at(2024, 3, 5), "张三", "现金", "作废日期", at(2024, 3, 5, 12)},
        {"B1", "0010", "41", "内换户", at(2024, 2, 1), "张三", "现金", "内换票据编号", QStringLiteral("0011")},
        {"B2", "0011", "41", "换票户", at(2024, 3, 5), "张三", "现金", nullptr, {}},
        {"B3", "0020", "41", "新票户", at(2024, 3, 5), "张三", "现金", "被换票票据编号", QStringLiteral("0005")},
        {"B4", "0020", "41", "丁公司", at(2024, 3, 5), "张三", "现金", nullptr, {}},
        {"C1", "0001", "42", "丙公司", at(2024, 3, 31, 23, 59), "张三", "现金", nullptr, {}},
    };
    // Receipt IDs by book and number run together, for example "B10001" for B1/0001. The charge
    // lines further down name their receipt by the same key.
    QHash<QString, qint64> ids;
    for (const Receipt& r : receipts) {
        // The insert hands back the new row's ID, which the charge lines need. The collection time
        // is bound twice, so each receipt is issued at the moment it is collected.
        const qint64 id = db.insert(
            QStringLiteral("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 付款人, 收款日期, 收款人, 收款方式, 开票人, 开票日期) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, '王五', ?)"),
            {QString::fromLatin1(r.book), QString::fromLatin1(r.number), QString::fromLatin1(r.dept), QString::fromUtf8(r.payer), r.collected,
             QString::fromUtf8(r.collector), QString::fromUtf8(r.method), r.collected},
            QStringLiteral("ID"));
        ids.insert(QString::fromLatin1(r.book) + QString::fromLatin1(r.number), id);
        // A column name cannot be a bound value, so it is put into the statement text, while the
        // mark itself is bound. The name comes from the fixed table above.
        if (r.column)
            db.execute(QStringLiteral("UPDATE 票据 SET %1 = ? WHERE ID = ?").arg(QString::fromUtf8(r.column)), {r.mark, id});
    }
    // The loop set only the replacing number on B1/0010. The exchange date and the counterpart's
    // book and number complete it, and the book is what lets the reports leave out B2/0011 and
    // still count a receipt 0011 of another book.
    db.execute(QStringLiteral("UPDATE 票据 SET 内换日期 = ?, 对应调换票据入库单 = 'B2', 对应调换票据编号 = '0011' "
                              "WHERE 入库单编号 = 'B1' AND 票据编号 = '0010'"),
               {at(2024, 3, 1)});
    // The charge lines of the receipts. A null summary or tax is stored as NULL. The lines of item
    // 03 have amounts that all differ, so a wrong total shows which receipt slipped in: 14.00
    // instead of 10.00 would point to the 4.00 of B2/0011.
    const struct {
        const char* receipt;
        const char* item;
        const char* text;
        const char* summary;
        const char* amount;
        const char* tax;
    } lines[] = {
        {"B10001", "01", "租金", "2024年3月租金", "100.00", nullptr}, {"B10001", "02", "物业管理费", nullptr, "20.50", nullptr},
        {"B10002", "01", "租金", nullptr, "7.00", nullptr},          {"B10003", "03", "电费", nullptr, "1.00", nullptr},
        {"B10004", "03", "电费", nullptr, "2.00", nullptr},          {"B10010", "03", "电费", nullptr, "3.00", nullptr},
        {"B20011", "03", "电费", nullptr, "4.00", nullptr},          {"B30020", "03", "电费", nullptr, "5.00", nullptr},
        {"B40020", "03", "电费", nullptr, "10.00", nullptr},         {"C10001", "01", "租金", nullptr, "106.00", "6.00"},
    };
    for (const auto& l : lines) {
        // The key is split again into book and number, "B20011" into "B2" and "0011", which works
        // only while book names have two characters. A key missing from ids would yield ID 0, so
        // the spelling must match the receipts above.
        const QString key = QString::fromLatin1(l.receipt);
        db.execute(QStringLiteral("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 收费项目代号, 项目, 摘要, 金额, 税额) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {ids.value(key), key.left(2), key.mid(2), QString::fromLatin1(l.item), QString::fromUtf8(l.text),
                    l.summary ? QVariant(QString::fromUtf8(l.summary)) : QVariant(), cash(l.amount), l.tax ? cash(l.tax) : QVariant()});
    }

    // A contract of office 41 whose units lie in both offices: its first unit is B103.
    const auto unit = [&db](const char* name) { return db.scalar(QStringLiteral("SELECT S_ID FROM 室表 WHERE 室 = ?"), {QString::fromLatin1(name)}); };
    // The contract itself says office 41, while its units lie in both offices, so a report that
    // placed it by an arbitrary unit could count its 80.00 in office 42.
    const qint64 h9 = db.insert(QStringLiteral("INSERT INTO 合同信息 (合同编号, 区域代号, 对方单位) VALUES ('H41-09', '41', '商户H41-09')"), {},
                                QStringLiteral("ID"));
    db.execute(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID, 终止日期) VALUES (?, ?, ?)"), {h9, unit("C103"), QVariant()});
    // B103 is entered second and its link has ended, yet it is the unit that places the contract.
    // Neither the order of entry nor a filter on running links would find it.
    db.execute(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID, 终止日期) VALUES (?, ?, ?)"), {h9, unit("B103"), at(2024, 1, 31)});
    db.execute(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID, 终止日期) VALUES (?, ?, ?)"), {h9, unit("D103"), QVariant()});

    // A null variant, bound as NULL for the columns a charge leaves open.
    const QVariant none;
    // One charge of a contract. With income false the column 收入 stays NULL although the charge was
    // collected, as for H41-01, whose three months must still count with 3 × 40.00 = 120.00.
    const struct {
        const char* contract;
        const char* item;
        const char* month;
        const char* amount;
        QDateTime collected;
        bool income;
        QVariant book, number;
        QVariant refunded;
    } rows[] = {
        {"H41-01", "01", "202401", "40.00", at(2024, 3, 6), false, none, none, none},
        {"H41-01", "01", "202402", "40.00", at(2024, 3, 6), false, none, none, none},
        {"H41-01", "01", "202403", "40.00", at(2024, 3, 6), false, none, none, none},
        {"H41-02", "02", "202402", "35.00", at(2024, 2, 20), true, QStringLiteral(""), none, at(2024, 3, 7)},
        {"H41-03", "02", "202401", "50.00", at(2024, 3, 8), true, none, QStringLiteral(""), none},
        {"H41-04", "02", "202403", "60.00", at(2024, 3, 9), true, none, none, at(2024, 4, 2)},
        {"H41-09", "02", "202403", "80.00", at(2024, 3, 10), true, none, none, none},
        {"H41-01", "01", "202404", "100.00", at(2024, 3, 5), true, QStringLiteral("B1"), QStringLiteral("0001"), at(2024, 3, 20)},
    };
    // Collector and method are the same for all these charges, so filtering by 李四 or by 转帐 must
    // drop them all as collections.
    for (const auto& r : rows)
        db.execute(QStringLiteral("INSERT INTO WYZJ (ZJ_LX, 合同编号, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收入, 收款人, 收款方式, 票据入库单编号, 发票号码, "
                                  "ZJ_TKRQ) VALUES (?, ?, ?, ?, ?, ?, '张三', '现金', ?, ?, ?)"),
                   {QString::fromLatin1(r.item), QString::fromLatin1(r.contract), QString::fromLatin1(r.month), cash(r.amount), r.collected,
                    r.income ? cash(r.amount) : QVariant(), r.book, r.number, r.refunded});
    // A parking charge hangs on a registration and not on a contract, so its ID is looked up by
    // the owner's name in the same statement. If the fixture had no such owner, the SELECT would
    // give no row and nothing would be added, without an error.
    db.execute(QStringLiteral("INSERT INTO WYZJ (ZJ_LX, DJ_ID, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收入, 收款人, 收款方式) "
                              "SELECT '06', 登记ID, '202403', 300, ?, 300, '张三', '现金' FROM 车位申请登记表 WHERE 车主姓名 = '赵车主'"),
               {at(2024, 3, 12)});
    tx.commit();
}

reports::DailyConditions daily(const QStringList& items, const QDate& from, const QDate& to, const QString& collector = QString(),
                               const QStringList& methods = {QStringLiteral("现金"), QStringLiteral("转帐")})
{
    // Conditions for office 41, with an empty collector meaning that nobody is singled out. The
    // daily report takes item codes such as "01" here, whereas receiptsAndRefunds takes display
    // names such as 租金, so the caller must pass the kind its report reads.
    reports::DailyConditions c;
    c.office = QStringLiteral("41");
    c.items = items;
    c.methods = methods;
    c.collector = collector;
    c.from = from;
    c.to = to;
    return c;
}

QList<QStringList> cellsOf(const QList<reports::ShownRow>& rows)
{
    // Only the texts are kept, so the comparisons with the expected tables say nothing of colours
    // or bold type. Those are checked on the windows' grids.
    QList<QStringList> out;
    for (const reports::ShownRow& r : rows) out << r.cells;
    return out;
}

reports::SummaryConditions wholeMarch()
{
    // The mode is left at its default, and tests that need another one set it. The user's
    // department matters to the mode ByDepartment, and 07 and 08 are left out because they carry
    // nothing.
    reports::SummaryConditions c;
    c.offices = {QStringLiteral("41"), QStringLiteral("42")};
    c.items = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("06")};
    c.methods = {QStringLiteral("现金"), QStringLiteral("转帐")};
    c.userDept = QStringLiteral("41");
    c.from = QDate(2024, 3, 1);
    c.to = QDate(2024, 3, 31);
    return c;
}

// A row of a collection read as the reports take it: its first `columns` cells (the
// order key after them is no figure), the dates of `dates` by their time, the sums of
// `sums` as Dialect::exactValue reads them from a text of that back end, the other cells
// as namedqueries::cellText gives them.
namedqueries::RowReader collectionRow(int columns, const QList<int>& dates, const QList<int>& sums = {})
{
    // Everything is captured by copy, because the reader is called long after this function and
    // its arguments are gone.
    return [=](const QSqlQuery& q, const Dialect& text) {
        QStringList row;
        for (int col = 0; col < columns; ++col) {
            const QVariant v = q.value(col);
            // Null is tested first and written as a word of its own, so a NULL on one back end and
            // an empty text on the other count as a difference. Sums get four decimals, so that
            // 100 and 100.00 compare equal.
            if (v.isNull())
                row << QStringLiteral("<null>");
            else if (dates.contains(col))
                row << toDateTime(v).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            else if (sums.contains(col))
                row << text.exactValue(v).toString(4);
            else
                row << namedqueries::cellText(v);
        }
        return row;
    };
}

} // namespace

// The daily collection report, the collection summary with its detail and the
// receipts-and-refunds list on the report fixture with March 2024's collections, both
// back ends in each test.
class TestCollections : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportCheck> m_check;

private slots:
    void initTestCase()
    {
        // Runs once before the tests, so the databases and the added rows are shared by all of
        // them.
        m_check = std::make_unique<ReportCheck>();
        for (Db* db : m_check->both()) addCollections(*db);
        // Department and offices are application-wide settings that the windows read for
        // themselves, unlike the report functions, which get theirs in the conditions. They must
        // be set before the first window opens.
        Session::current().CurrentDeptNo = QStringLiteral("41");
        AppSettings::setValue(QStringLiteral("Installation/CommercialOffices"), QStringLiteral("41,42"));
    }
    void cleanupTestCase() { m_check.reset(); }

    void dailyReportMatchesTheHandWorkedTable()
    {
        // Expected are 100.00 and 20.50 of B1/0001 and 120.00 of H41-01, together 240.50, less
        // H41-02's refund of 35.00 on the last day. 李四's 7.00 stays out because a collector is
        // named. An empty answer from check means that the tables agree.
        const reports::DailyConditions c = daily({QStringLiteral("01"), QStringLiteral("02")}, QDate(2024, 3, 5), QDate(2024, 3, 7), QStringLiteral("张三"));
        const QString why = m_check->check([c](Db& db) { return cellsOf(reports::dailyGrid(reports::dailyCollections(db, c, report::quietRun()))); },
                                           collectionsExpected(QStringLiteral("daily.tsv")));
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // Each read of the daily report, the receipts-and-refunds list, the summary and its
    // detail: the SQLite and the PostgreSQL text (contract rows placed by their first
    // unit each in its own way; H41-09's first unit is its ended link) give the same
    // rows on one data set.
    void bothTextsGiveTheSameRows_data()
    {
        // The number chooses the read in the switch of the test, so a new row here needs its case
        // there. A number without a case ends in the default, the detail.
        QTest::addColumn<int>("read");
        QTest::newRow("daily collections") << 0;
        QTest::newRow("daily refunds") << 1;
        QTest::newRow("receipts and refunds") << 2;
        QTest::newRow("summary, every receipt") << 3;
        QTest::newRow("summary by office") << 4;
        QTest::newRow("summary by department") << 5;
        QTest::newRow("summary detail") << 6;
    }
    void bothTextsGiveTheSameRows()
    {
        QFETCH(int, read);
        const QStringList rentAndFee{QStringLiteral("01"), QStringLiteral("02")};
        const reports::DailyConditions march = daily(rentAndFee, QDate(2024, 3, 1), QDate(2024, 3, 31));
        reports::DailyConditions named = march;
        // The receipts-and-refunds read compares display names, so the codes would match nothing.
        // 停车费 is added although office 41 has no parking.
        named.items = {QStringLiteral("租金"), QStringLiteral("物业管理费"), QStringLiteral("停车费")};
        reports::SummaryConditions summary = wholeMarch();
        reports::collected::CollectionRead r;
        namedqueries::RowReader row;
        // The summary's rows are put office by office after the read (ties of class, item
        // and source across offices fall in either order); the others' order is the list's.
        bool anyOrder = false;
        switch (read) {
        case 0:
            // The read gives its query and the values to bind, and the reader says how many
            // leading columns count and which hold a time. Both belong to one query's column
            // order, so a changed SELECT list needs its numbers changed here too.
            r = reports::dailyCollectionsRead(march);
            row = collectionRow(9, {7});
            break;
        case 1:
            r = reports::dailyRefundsRead(march);
            row = collectionRow(8, {7});
            break;
        case 2:
            r = reports::receiptsAndRefundsRead(named);
            row = collectionRow(9, {6});
            break;
        case 3:
        case 4:
        case 5:
            // Reads 3, 4 and 5 differ only in the mode. Columns 6 and 7 are sums, which the back
            // ends may return in different types, so they are read as exact decimals.
            summary.mode = read == 3 ? reports::SummaryMode::AllReceipts : read == 4 ? reports::SummaryMode::ByOffice : reports::SummaryMode::ByDepartment;
            r = reports::summaryRead(summary);
            row = collectionRow(8, {}, {6, 7});
            anyOrder = true;
            break;
        default:
            // Item 02 is chosen because for office 41 it has both a receipt line and charges
            // without receipt, among them H41-09, whose first unit is the ended one.
            r = reports::detailRead({QStringLiteral("41"), QStringLiteral("02"), {QStringLiteral("现金"), QStringLiteral("转帐")}, QDate(2024, 3, 1),
                                     QDate(2024, 3, 31)});
            row = collectionRow(13, {7, 10});
            break;
        }
        // The values are the same for both back ends, so the callback ignores the database it is
        // given. Named initialisers set the options, and they must stay in the order in which the
        // options type declares them.
        const QString why = m_check->sameRows(r.query, [&](Db&) { return r.values; }, {.sqliteTextOnServer = true, .anyOrder = anyOrder, .read = row});
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // Variants of the conditions: only refunds, one charge month, a collector or a method
    // (which limit the collections, never the refunds), the receipts an exchange, a
    // refund or a void leaves out.
    void dailyConditions_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("collector");
        QTest::addColumn<QStringList>("methods");
        QTest::addColumn<QList<QStringList>>("grid");
        const QStringList rentAndFee{QStringLiteral("01"), QStringLiteral("02")};
        const QStringList all{QStringLiteral("现金"), QStringLiteral("转帐")};
        // The refund has its amount and date in the last two cells, and the cells for collections
        // stay empty. A single month is still written as a range, [202402-202402].
        const QStringList refundRow{"1", "", "", "A座A102室 商户H41-02", "物业管理费", "[202402-202402]", "", "", "", "35", "2024-03-07"};
        // Nothing was collected on 7 March, so the band 收款小计 is missing altogether instead of
        // showing zero, and the balance is 0 less 35.00.
        QTest::newRow("refunds only") << rentAndFee << QDate(2024, 3, 7) << QDate(2024, 3, 7) << QString() << all
                                      << QList<QStringList>{refundRow,
                                                            {"", "", "", "退款小计：", "", "", "", "", "", "35.00", ""},
                                                            {"", "", "", "余额：", "", "", "-35.00", "", "", "", ""}};
        // The mirror case, with a collection and no refund band. Lines show the amount as it is,
        // 50, while the bands show two decimals, 50.00.
        QTest::newRow("one month") << rentAndFee << QDate(2024, 3, 8) << QDate(2024, 3, 8) << QString() << all
                                   << QList<QStringList>{{"1", "", "", "B座B101室 商户H41-03", "物业管理费", "[202401-202401]", "50", "2024-03-08", "张三", "", ""},
                                                         {"", "", "", "收款小计：", "", "", "50.00", "", "", "", ""},
                                                         {"", "", "", "余额：", "", "", "50.00", "", "", "", ""}};
        // The refund is numbered 3 because the subtotal band above it uses up number 2 without
        // showing it. The balance is 7.00 - 35.00 = -28.00.
        QList<QStringList> byLi{{"1", "B1", "0002", "乙公司", "租金", "", "7", "2024-03-05", "李四", "", ""},
                                {"", "", "", "收款小计：", "", "", "7.00", "", "", "", ""},
                                {"3", "", "", "A座A102室 商户H41-02", "物业管理费", "[202402-202402]", "", "", "", "35", "2024-03-07"},
                                {"", "", "", "退款小计：", "", "", "", "", "", "35.00", ""},
                                {"", "", "", "余额：", "", "", "-28.00", "", "", "", ""}};
        // This row and the next reach the same grid in two ways, since B1/0002 is both the only
        // one collected by 李四 and the only one paid by 转帐. The refund of 张三's cash charge stays in
        // both.
        QTest::newRow("collector") << rentAndFee << QDate(2024, 3, 5) << QDate(2024, 3, 7) << QStringLiteral("李四") << all << byLi;
        QTest::newRow("method") << rentAndFee << QDate(2024, 3, 5) << QDate(2024, 3, 7) << QString() << QStringList{QStringLiteral("转帐")} << byLi;
        // An empty list of methods must still give a valid query and must not remove the refund.
        QTest::newRow("no method listed") << rentAndFee << QDate(2024, 3, 7) << QDate(2024, 3, 7) << QString() << QStringList()
                                          << QList<QStringList>{refundRow,
                                                                {"", "", "", "退款小计：", "", "", "", "", "", "35.00", ""},
                                                                {"", "", "", "余额：", "", "", "-35.00", "", "", "", ""}};
        // Six receipts carry item 03 and only B4/0020 is left. It shares its number with B3/0020,
        // so it also proves that a receipt is told by book and number together.
        QTest::newRow("exclusions") << QStringList{QStringLiteral("03")} << QDate(2024, 3, 1) << QDate(2024, 3, 31) << QString() << all
                                    << QList<QStringList>{{"1", "B4", "0020", "丁公司", "电费", "", "10", "2024-03-05", "张三", "", ""},
                                                          {"", "", "", "收款小计：", "", "", "10.00", "", "", "", ""},
                                                          {"", "", "", "余额：", "", "", "10.00", "", "", "", ""}};
        // Parking money came in during March, but in office 42. Without any line for office 41 the
        // grid has no bands either, not even a balance of zero.
        QTest::newRow("nothing") << QStringList{QStringLiteral("06")} << QDate(2024, 3, 1) << QDate(2024, 3, 31) << QString() << all
                                 << QList<QStringList>{};
    }
    void dailyConditions()
    {
        QFETCH(QStringList, items);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, collector);
        QFETCH(QStringList, methods);
        QFETCH(QList<QStringList>, grid);
        const reports::DailyConditions c = daily(items, from, to, collector, methods);
        // One expected grid serves both back ends, so a difference in how either formats numbers
        // or dates shows as well.
        for (Db* db : m_check->both()) QCOMPARE(cellsOf(reports::dailyGrid(reports::dailyCollections(*db, c, report::quietRun()))), grid);
    }

    // Receipt numbers repeat in every book. B1/0010 was exchanged for B2/0011 and the
    // exchange recorded that book: B5/0011, an ordinary receipt of the same number in
    // another book, counts in the daily report, the receipts-and-refunds list, the
    // summary and its detail; B2/0011 stays out of all four.
    void anExchangedNumberLeavesOutOnlyTheBookRecordedBesideIt()
    {
        for (Db* db : m_check->both()) {
            // There is no commit, so the added receipt does not outlive this pass of the loop.
            // summaryModes runs later and still expects 10.00 for 电费, not 18.00.
            Transaction tx(*db);
            // B5/0011 differs from B2/0011 in the book alone: same number, department, day,
            // collector and method. If it is missing from a report, that report has compared the
            // number without the book.
            const qint64 id =
                db->insert(QStringLiteral("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 付款人, 收款日期, 收款人, 收款方式, "
                                          "开票人, 开票日期) VALUES ('B5', '0011', '41', '戊公司', ?, '张三', '现金', '王五', ?)"),
                           {at(2024, 3, 5), at(2024, 3, 5)}, QStringLiteral("ID"));
            db->execute(QStringLiteral("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 收费项目代号, 项目, 金额) "
                                       "VALUES (?, 'B5', '0011', '03', '电费', ?)"),
                        {id, cash("8.00")});
            const reports::DailyConditions c = daily({QStringLiteral("03")}, QDate(2024, 3, 1), QDate(2024, 3, 31));
            QStringList daily;
            for (const reports::DailyLine& l : reports::dailyCollections(*db, c, report::quietRun()).collections)
                daily << l.book + l.number;
            QCOMPARE(daily, (QStringList{QStringLiteral("B40020"), QStringLiteral("B50011")}));
            QStringList refunds;
            reports::DailyConditions named = c;
            // The same conditions with the item given by display name, as receiptsAndRefunds needs
            // it.
            named.items = {QStringLiteral("电费")};
            for (const reports::RefundLine& l : reports::receiptsAndRefunds(*db, named, report::quietRun())) refunds << l.book + l.number;
            QCOMPARE(refunds, (QStringList{QStringLiteral("B40020"), QStringLiteral("B50011")}));
            reports::SummaryConditions s = wholeMarch();
            s.offices = {QStringLiteral("41")};
            s.items = {QStringLiteral("03")};
            Decimal power;
            // collectionSummary returns the lines without the subtotal and total that summaryGrid
            // adds, so adding them up counts no amount twice: 10.00 of B4/0020 and 8.00 of B5/0011
            // make 18.00.
            for (const reports::SummaryRow& r : reports::collectionSummary(*db, s, report::quietRun()))
                power += Decimal::fromVariant(r.amount);
            QCOMPARE(power.toString(2), QStringLiteral("18.00"));
            const reports::DetailConditions d{
                QStringLiteral("41"), QStringLiteral("03"), {QStringLiteral("现金")}, QDate(2024, 3, 1), QDate(2024, 3, 31)};
            QStringList detail;
            for (const reports::ShownRow& r : reports::collectionDetail(*db, d, report::quietRun()))
                detail << r.cells.at(1) + r.cells.at(2);
            // The detail brings its total as a last row of its own. Its cells 1 and 2 join to 合计,
            // which therefore belongs in the expected list.
            QCOMPARE(detail, (QStringList{QStringLiteral("B40020"), QStringLiteral("B50011"), QStringLiteral("合计")}));
        }
    }

    // The collectors are the holders of the department's posts, by post: one who holds
    // two posts is listed twice, one merely linked to a post nobody holds is not.
    void collectorsAreThePostHolders()
    {
        // The entry for all collectors comes first, so 张三 stands at index 1 and again at index 2.
        // dailyScreenRunsAndExports counts on that index.
        for (Db* db : m_check->both())
            QCOMPARE(reports::collectorEntries(*db, QStringLiteral("41")),
                     (QStringList{QStringLiteral("选择全部"), QStringLiteral("张三"), QStringLiteral("张三")}));
    }

    void refusalsComeBeforeAnyQuery_data()
    {
        QTest::addColumn<QString>("office");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title"); // "app": the system's title, "program": the program's name
        QTest::addColumn<int>("icon");
        // Each row breaks one rule and keeps the others, so the message can come from that rule
        // alone. The start date is fixed at 5 March in the test, which makes an end on 4 March
        // reversed.
        QTest::newRow("no office") << QString() << QStringList{"01"} << QDate(2024, 3, 5) << QStringLiteral("请选择统计区域！")
                                   << QStringLiteral("app") << int(MsgIcon::Information);
        QTest::newRow("reversed") << QStringLiteral("41") << QStringList{"01"} << QDate(2024, 3, 4)
                                  << QStringLiteral("收款日期起始日期不能大于终止日期，请重新选择！") << QStringLiteral("program")
                                  << int(MsgIcon::Critical);
        QTest::newRow("no item") << QStringLiteral("41") << QStringList() << QDate(2024, 3, 5) << QStringLiteral("请选择收费项目!")
                                 << QStringLiteral("提示") << int(MsgIcon::Information);
        // Equal dates are a valid range of one day. An empty message stands for no refusal, and
        // title and icon are then not compared.
        QTest::newRow("same day") << QStringLiteral("41") << QStringList{"01"} << QDate(2024, 3, 5) << QString() << QString()
                                  << int(MsgIcon::Information);
    }
    void refusalsComeBeforeAnyQuery()
    {
        QFETCH(QString, office);
        QFETCH(QStringList, items);
        QFETCH(QDate, to);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(int, icon);
        reports::DailyConditions c = daily(items, QDate(2024, 3, 5), to);
        c.office = office;
        // The refusal is worked out from the conditions alone, with no database passed, so it
        // cannot depend on a query.
        const MessageRequest box = reports::dailyRefusal(c);
        QCOMPARE(box.text, message);
        if (!message.isEmpty()) {
            // The two markers are replaced here and not in the data table, and a title such as 提示
            // stands for itself.
            QCOMPARE(box.title, title == QStringLiteral("app") ? Messages::appTitle() : title == QStringLiteral("program") ? Messages::programName() : title);
            QCOMPARE(int(box.icon), icon);
        }
        reports::SummaryConditions s = wholeMarch();
        // An empty office becomes an empty list and not a list holding one empty code, since the
        // summary takes several offices and may have none.
        s.offices = office.isEmpty() ? QStringList() : QStringList{office};
        s.items = items;
        s.from = QDate(2024, 3, 5);
        s.to = to;
        // No office ticked is no refusal of the summary: its run shows the head row alone.
        const QString summaryMessage = office.isEmpty() ? QString() : QString(message).replace(QStringLiteral("项目!"), QStringLiteral("项目！"));
        // The two reports differ in one character of one message: the daily report ends 请选择收费项目
        // with the half-width mark, the summary with the full-width one. The replacement touches
        // only that text, and the date message passes through unchanged.
        const MessageRequest summaryBox = reports::summaryRefusal(s);
        QCOMPARE(summaryBox.text, summaryMessage);
        if (!summaryMessage.isEmpty()) QCOMPARE(summaryBox.title, box.title);
    }

    void summaryMatchesTheHandWorkedTable()
    {
        // The grand total is 853.50. Office 41 has 137.50 on receipts and 310.00 without, office
        // 42 has 106.00 and 300.00. H41-02 was collected in February and is not in it, and refunds
        // are not deducted.
        const reports::SummaryConditions c = wholeMarch();
        const QString why = m_check->check(
            [c](Db& db) { return cellsOf(reports::summaryGrid(reports::collectionSummary(db, c, report::quietRun()))); },
            collectionsExpected(QStringLiteral("summary.tsv")));
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // "按部门统计" counts only receipts of the user's department that carry no office,
    // once, under their own office; "按管理项目统计" those that carry the office.
    // A department serving two offices: its receipt that names office 42 counts there
    // alone, in the daily report and the summary alike; its receipts that name no office
    // count in both offices, as the department's.
    void aReceiptCountsInTheOfficeItNames()
    {
        for (Db* db : m_check->both()) {
            // Office 42 is moved under department 41, so that one department serves two offices.
            // The receipt C1/0001 keeps department 42 and thereby drops out of office 42's
            // figures.
            db->execute(QStringLiteral("UPDATE 设置管理处 SET 对应部门代号 = '41' WHERE GYD_DH = '42'"));
            // The one receipt that names its office. B1/0001 stays without one, so the two show
            // both rules side by side.
            db->execute(QStringLiteral("UPDATE 票据 SET 管理处 = '42' WHERE 入库单编号 = 'B1' AND 票据编号 = '0002'"));
            QHash<QString, QStringList> numbers;
            QHash<QString, Decimal> rent;
            // Each office is asked for alone, so a receipt that counts in both can appear under
            // each without the sums mixing.
            for (const QString& office : {QStringLiteral("41"), QStringLiteral("42")}) {
                reports::DailyConditions c = daily({QStringLiteral("01")}, QDate(2024, 3, 1), QDate(2024, 3, 31));
                c.office = office;
                // Lines with an empty book are collections without receipt, to which the rule
                // about the named office does not apply.
                for (const reports::DailyLine& l : reports::dailyCollections(*db, c, report::quietRun()).collections)
                    if (!l.book.isEmpty()) numbers[office] << l.book + l.number;
                reports::SummaryConditions s = wholeMarch();
                s.offices = {office};
                s.items = {QStringLiteral("01")};
                for (const reports::SummaryRow& r : reports::collectionSummary(*db, s, report::quietRun()))
                    if (r.office == office) rent[office] += Decimal::fromVariant(r.amount);
            }
            // Both changes are undone before the first comparison. A failed QCOMPARE returns from
            // the function, and the tests after this one would otherwise read altered data.
            db->execute(QStringLiteral("UPDATE 票据 SET 管理处 = NULL WHERE 入库单编号 = 'B1' AND 票据编号 = '0002'"));
            db->execute(QStringLiteral("UPDATE 设置管理处 SET 对应部门代号 = '42' WHERE GYD_DH = '42'"));
            QCOMPARE(numbers.value(QStringLiteral("41")), QStringList{QStringLiteral("B10001")});
            // B1/0001 names no office and so appears for both, while B1/0002 appears for office 42
            // only, although its department also serves 41.
            QCOMPARE(numbers.value(QStringLiteral("42")), (QStringList{QStringLiteral("B10001"), QStringLiteral("B10002")}));
            // 41: B1/0001's 100.00 and H41-01's 120.00 without receipt; 42: B1/0001 and B1/0002.
            QCOMPARE(rent.value(QStringLiteral("41")).toString(2), QStringLiteral("220.00"));
            // 100.00 of B1/0001 and 7.00 of B1/0002. C1/0001's 106.00 is missing because its
            // department no longer belongs to this office.
            QCOMPARE(rent.value(QStringLiteral("42")).toString(2), QStringLiteral("107.00"));
        }
    }

    void summaryModes()
    {
        for (Db* db : m_check->both()) {
            // With this, B1/0002 names office 41 while B1/0001 and B4/0020 name none, so the two
            // modes must divide the office's receipts between them.
            db->execute(QStringLiteral("UPDATE 票据 SET 管理处 = '41' WHERE 入库单编号 = 'B1' AND 票据编号 = '0002'"));
            reports::SummaryConditions c = wholeMarch();
            // Rent is 100.00 and not 107.00, since B1/0002 names an office. Charges without
            // receipt are absent, so the total is 20.50 + 100.00 + 10.00 = 130.50.
            c.mode = reports::SummaryMode::ByDepartment;
            const QList<QStringList> byDepartment = cellsOf(reports::summaryGrid(reports::collectionSummary(*db, c, report::quietRun())));
            c.mode = reports::SummaryMode::ByOffice;
            const QList<QStringList> byOffice = cellsOf(reports::summaryGrid(reports::collectionSummary(*db, c, report::quietRun())));
            // Cleared before the comparisons, so that a failing one leaves the receipt as the
            // other tests expect it.
            db->execute(QStringLiteral("UPDATE 票据 SET 管理处 = NULL WHERE 入库单编号 = 'B1' AND 票据编号 = '0002'"));
            // The subtotal and the total take running numbers like the lines, but carry neither 明细
            // nor a key. On a line the last cell joins office and item code, "41 02".
            QCOMPARE(byDepartment, (QList<QStringList>{{"1", "东区商场", "物业", "物业管理费", "20.50", "0.00", "20.50", "明细", "41 02"},
                                                       {"2", "东区商场", "租金", "租金", "100.00", "0.00", "100.00", "明细", "41 01"},
                                                       {"3", "东区商场", "能源", "电费", "10.00", "0.00", "10.00", "明细", "41 03"},
                                                       {"4", "小计", "", "", "130.50", "0.00", "130.50", "", ""},
                                                       {"5", "合计", "", "", "130.50", "0.00", "130.50", "", ""}}));
            // 190.00 is 50.00 + 60.00 + 80.00 of H41-03, H41-04 and H41-09, all without receipt.
            // The 20.50 of B1/0001 is missing because that receipt names no office.
            QCOMPARE(byOffice.first(), (QStringList{"1", "东区商场", "物业", "物业管理费", "190.00", "0.00", "190.00", "明细", "41 02"}));
            // Rent from receipts is the 7.00 of B1/0002 alone. H41-01's 120.00 is not in it, as
            // receipts and collections without receipt keep separate lines.
            QCOMPARE(byOffice.at(1), (QStringList{"2", "东区商场", "租金", "租金", "7.00", "0.00", "7.00", "明细", "41 01"}));
        }
    }

    void detailMatchesTheHandWorkedTable()
    {
        // Office 41's rent in March comes to 227.00: 100.00 and 7.00 on receipts and 120.00
        // without.
        reports::DetailConditions c{QStringLiteral("41"), QStringLiteral("01"), {QStringLiteral("现金"), QStringLiteral("转帐")}, QDate(2024, 3, 1),
                                    QDate(2024, 3, 31)};
        const QString why = m_check->check([c](Db& db) { return cellsOf(reports::collectionDetail(db, c, report::quietRun())); },
                                           collectionsExpected(QStringLiteral("summary_detail.tsv")));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        // The other office's receipt with its tax, collected at 23:59 of the last day.
        c.office = QStringLiteral("42");
        for (Db* db : m_check->both()) {
            const QList<QStringList> rows = cellsOf(reports::collectionDetail(*db, c, report::quietRun()));
            // One receipt and the total row. If the end of the range were taken as midnight at the
            // start of 31 March, the receipt of 23:59 would be lost and no line would be left.
            QCOMPARE(rows.size(), 2);
            // Cells 6 to 9 are amount, tax, amount less tax and date: 106.00 - 6.00 = 100.00. The
            // time of day is not shown.
            QCOMPARE(rows.at(0).mid(6, 4), (QStringList{"106.00", "6.00", "100.00", "2024-03-31"}));
            QCOMPARE(rows.at(1).mid(6, 3), (QStringList{"106.00", "6.00", "100.00"}));
        }
    }

    void receiptsAndRefundsMatchTheHandWorkedTable()
    {
        // 停车费 is asked for although only office 42 has it, so a read that ignored the office would
        // show up in the table.
        const reports::DailyConditions c =
            daily({QStringLiteral("租金"), QStringLiteral("物业管理费"), QStringLiteral("电费"), QStringLiteral("停车费")}, QDate(2024, 3, 1), QDate(2024, 3, 31));
        const QString why = m_check->check([c](Db& db) { return cellsOf(reports::refundsGrid(reports::receiptsAndRefunds(db, c, report::quietRun()))); },
                                           collectionsExpected(QStringLiteral("receipts_refunds.tsv")));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        for (Db* db : m_check->both()) {
            const reports::DailyConditions none = daily({QStringLiteral("停车费")}, QDate(2024, 3, 1), QDate(2024, 3, 31));
            // With parking as the only item, office 41 has no line, and the list must be empty and
            // not hold a lone total.
            QVERIFY(reports::receiptsAndRefunds(*db, none, report::quietRun()).isEmpty());
        }
    }

    // Display names: one under each category that uses it, an item without one left out
    // and its category's other names kept.
    void displayNameTreeKeepsEveryCategory()
    {
        for (Db* db : m_check->both()) {
            // The tree is asked for display names as leaves, the form the receipts-and-refunds
            // window uses. The leaf's key is compared here, which is the bare name.
            const QList<reference::feeitems::TreeCategory> tree =
                reference::feeitems::treeCategories(*db, reference::feeitems::TreeLeaves::DisplayNames);
            QStringList shown;
            for (const reference::feeitems::TreeCategory& cat : tree) {
                QStringList names;
                for (const reference::feeitems::TreeLeaf& leaf : cat.leaves) names << leaf.key;
                shown << cat.name + QLatin1Char(':') + names.join(QLatin1Char(','));
            }
            // Categories follow the code points of their characters, 停 before 物 before 租 before 能.
            // A database that sorted them by pronunciation would put 能源 first, so both back ends
            // must give this order.
            QCOMPARE(shown, (QStringList{"停车:停车费", "物业:物业管理费,租金", "租金:租金", "能源:电费"}));
        }
    }

    void mergeSummaryMonths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("merged");
        QTest::newRow("one month") << "202401" << "202401";
        // A range that is already written stays as it is, also when it is the whole text.
        QTest::newRow("dash, no comma") << "202401-202403" << "202401-202403";
        QTest::newRow("run") << "202401,202402,202403" << "202401-202403";
        // A run ends where the next month does not follow: 202403 is followed by 202405, so the
        // text splits into two ranges joined by a comma.
        QTest::newRow("two runs") << "202401,202402,202403,202405,202406" << "202401-202403,202405-202406";
        // A repeated month neither breaks the run nor lengthens it.
        QTest::newRow("repeat") << "202401,202401,202402" << "202401-202402";
        // A word that is no month keeps its place, and the months after it start a run of their
        // own.
        QTest::newRow("word first") << "租金,202401,202402" << "租金,202401-202402";
        QTest::newRow("gap") << "202401,202405" << "202401,202405";
        QTest::newRow("word last") << "202401,202402,租金" << "202401-202402,租金";
        QTest::newRow("range first") << "202401-202403,202405" << "202401-202403,202405";
        // December is followed by January of the next year, so comparing the bare numbers, 202412
        // and 202501, would wrongly see a gap.
        QTest::newRow("over the year") << "202411,202412,202501" << "202411-202501";
        // Month 13 does not exist. The text looks like a month but is kept like a word, and the
        // order is not changed either.
        QTest::newRow("not a month") << "202413,202401" << "202413,202401";
    }
    void mergeSummaryMonths()
    {
        QFETCH(QString, text);
        QFETCH(QString, merged);
        QCOMPARE(reports::mergeSummaryMonths(text), merged);
    }

    // The daily window: conditions read from its controls, the run's grid with its grey
    // bold bands, and the export of the grid with the date range.
    void dailyScreenRunsAndExports()
    {
        // The recorder stands before the window, so that messages from opening it are caught as
        // well.
        MessageRecorder rec;
        frm收款日报表 screen;
        auto* office = ui::control<QComboBox>(&screen, QStringLiteral("Combo1"));
        auto* feeItems = ui::control<TickTree>(&screen, QStringLiteral("TreeView1"));
        auto* runButton = ui::control<QPushButton>(&screen, QStringLiteral("Command1_0"));
        auto* paymentMethod = ui::control<QComboBox>(&screen, QStringLiteral("Combo2"));
        auto* fromDate = dateControl(&screen, QStringLiteral("DTPicker1"));
        auto* toDate = dateControl(&screen, QStringLiteral("DTPicker2"));
        auto* collector = ui::control<QComboBox>(&screen, QStringLiteral("Combo3"));
        auto* exportButton = ui::control<QPushButton>(&screen, QStringLiteral("Command1_1"));
        // The window opens with no office chosen, which the silent first click below depends on.
        QCOMPARE(office->currentIndex(), -1);
        // Categories and items show pictures of their own.
        const QTreeWidgetItem* category = feeItems->topLevelItem(0);
        QVERIFY(!category->icon(0).isNull() && !category->child(0)->icon(0).isNull());
        // An icon's cache key differs between different pictures, so this tells that categories
        // and items do not share one.
        QVERIFY(category->icon(0).cacheKey() != category->child(0)->icon(0).cacheKey());
        // The list stands in its frame "收费清单".
        QCOMPARE(qobject_cast<QGroupBox*>(screen.resultGrid()->parentWidget())->title(), QStringLiteral("收费清单"));
        // Without an office, and without a payment method, "统计" does nothing and says nothing.
        runButton->click();
        QVERIFY(rec.messages.isEmpty());
        QVERIFY(!screen.isRunning());
        office->setCurrentIndex(office->findText(QStringLiteral("41 东区商场")));
        QVERIFY(office->currentIndex() >= 0);
        // The dates are reversed as well in this step. That no message comes shows that the
        // payment method is looked at before the dates.
        paymentMethod->setCurrentIndex(-1);
        fromDate->setDate(QDate(2024, 3, 8));
        toDate->setDate(QDate(2024, 3, 7));
        QVERIFY(!screen.runClicked());
        QVERIFY(rec.messages.isEmpty());
        paymentMethod->setCurrentIndex(0);
        // Reversed dates: the program's name and the critical icon; no item: "提示".
        fromDate->setDate(QDate(2024, 3, 8));
        toDate->setDate(QDate(2024, 3, 7));
        QVERIFY(!screen.runClicked());
        QCOMPARE(rec.last(), QStringLiteral("收款日期起始日期不能大于终止日期，请重新选择！"));
        QCOMPARE(rec.messages.last().title, Messages::programName());
        QCOMPARE(rec.messages.last().icon, MsgIcon::Critical);
        // The range is valid now and no item is ticked, so the next check in line answers.
        fromDate->setDate(QDate(2024, 3, 5));
        QVERIFY(!screen.runClicked());
        QCOMPARE(rec.last(), QStringLiteral("请选择收费项目!"));
        QCOMPARE(rec.messages.last().title, QStringLiteral("提示"));
        QCOMPARE(rec.messages.last().icon, MsgIcon::Information);
        // Nodes are found by a letter and the name, S for a category. Ticking the category takes
        // in its items, here 01 and 02 together with 07 and 08, which carry nothing.
        feeItems->setTicked(QStringLiteral("S租金"), true);
        feeItems->setTicked(QStringLiteral("S物业"), true);
        fromDate->setDate(QDate(2024, 3, 5));
        toDate->setDate(QDate(2024, 3, 7));
        collector->setCurrentIndex(collector->findText(QStringLiteral("张三")));
        // 张三 is listed twice and findText gives the first match, after the entry for all
        // collectors.
        QCOMPARE(collector->currentIndex(), 1);
        // The run ends later through a signal, so the spy must exist before the click. wait()
        // keeps the event loop turning until the signal comes and gives up after 20 seconds.
        QSignalSpy ended(&screen, &ReportScreen::runEnded);
        QVERIFY(screen.runClicked());
        QVERIFY(ended.wait(20000));
        Grid* g = screen.resultGrid();
        // Rows 1 to 3 are the two lines of B1/0001 and H41-01, whose three months share one line.
        // The subtotal follows in row 4: 100.00 + 20.50 + 120.00 = 240.50.
        QCOMPARE(g->TextMatrix(4, 3), QStringLiteral("收款小计："));
        QCOMPARE(g->TextMatrix(4, 6), QStringLiteral("240.50"));
        QCOMPARE(g->CellBackColor(4, 1), QColor(224, 224, 224));
        screen.resize(1024, 700);
        // The picture goes to the temporary folder to be looked at by eye. No check reads it.
        screen.grab().save(QDir::temp().filePath(QStringLiteral("collection_daily.png")));
        QVERIFY(g->CellFontBold(4, 3));
        QCOMPARE(g->TextMatrix(g->Rows() - 1, 3), QStringLiteral("余额："));
        QCOMPARE(screen.messagePanel()->text(), QStringLiteral("统计完成，请核对！"));
        // Every text fits its column: dates, amounts and the bold bands included.
        QFont bold = g->font();
        // Bold text is wider than normal text, so the bands are measured in the bold form of the
        // grid's font.
        bold.setBold(true);
        for (int r = 1; r < g->Rows(); ++r)
            for (int c = 1; c < g->Cols(); ++c) {
                const QFontMetrics fm(g->CellFontBold(r, c) ? bold : g->font());
                // Text is measured in pixels while the grid keeps its widths in twips, hence the
                // factor. The text must be strictly narrower than its column.
                QVERIFY2(fm.horizontalAdvance(g->TextMatrix(r, c)) * Grid::kTwipsPerPixel < g->ColWidth(c),
                         qPrintable(QStringLiteral("row %1 column %2: %3").arg(r).arg(c).arg(g->TextMatrix(r, c))));
            }

        // The folder and the exported file in it are removed when the test leaves this function.
        QTemporaryDir dir;
        exportButton->click();
        // The export window is one shared object, so it must be closed after use, or the next test
        // that exports would meet it still open.
        frmToExcel* x = frmToExcel::shared();
        // The title takes the office's name without its code 41.
        QCOMPARE(exportwindow::field(x, 1)->text(), QStringLiteral("(东区商场) 收款日报表"));
        const QString file = dir.filePath(QStringLiteral("日报.xlsx"));
        exportwindow::field(x, 0)->setText(file);
        QVERIFY2(x->To_Execl(g, exportwindow::field(x, 1)->text(), exportwindow::field(x, 2)->text()), qPrintable(x->lastError()));
        x->close();
        Worksheet back;
        QString error;
        // The file is read back by the name of its sheet, so this also checks what the sheet is
        // called.
        QVERIFY2(readWorksheet(file, QStringLiteral("收款日报表"), &back, &error), qPrintable(error));
        // The range comes from the dates in the window, with months and days padded to two digits.
        QCOMPARE(back.text(1, 0), QStringLiteral("日期范围:2024年03月05日至2024年03月07日"));
        QCOMPARE(back.text(4, 3), QStringLiteral("甲公司"));
    }

    // The toggle folds the conditions; the receipts-and-refunds window opens the same way
    // with display names and its own columns.
    void receiptsAndRefundsScreen()
    {
        MessageRecorder rec;
        frm收退款明细统计 screen;
        auto* feeItems = ui::control<TickTree>(&screen, QStringLiteral("TreeView1"));
        auto* office = ui::control<QComboBox>(&screen, QStringLiteral("Combo1"));
        auto* allFeeItems = ui::control<QCheckBox>(&screen, QStringLiteral("Check2"));
        auto* fromDate = dateControl(&screen, QStringLiteral("DTPicker1"));
        auto* toDate = dateControl(&screen, QStringLiteral("DTPicker2"));
        // The absence is tested with findChild, which gives null for a missing control.
        QVERIFY(!screen.findChild<QComboBox*>(QStringLiteral("Combo3"))); // no collector
        QCOMPARE(qobject_cast<QGroupBox*>(screen.resultGrid()->parentWidget())->title(), QStringLiteral("清单"));
        QCOMPARE(screen.resultGrid()->Cols(), 10);
        // Leaves have the letter X and the display name as their key, where the daily window's
        // categories begin with S.
        QVERIFY(feeItems->node(QStringLiteral("X物业管理费")));
        QVERIFY(!feeItems->node(QStringLiteral("X物业管理费"))->icon(0).isNull());
        office->setCurrentIndex(office->findText(QStringLiteral("41 东区商场")));
        // A click and not setChecked, because only a click also emits clicked, as it does for a
        // user.
        allFeeItems->click();
        fromDate->setDate(QDate(2024, 3, 1));
        toDate->setDate(QDate(2024, 3, 31));
        QSignalSpy ended(&screen, &ReportScreen::runEnded);
        QVERIFY(screen.runClicked());
        QVERIFY(ended.wait(20000));
        const Grid* g = screen.resultGrid();
        QCOMPARE(g->TextMatrix(g->Rows() - 1, 1), QStringLiteral("合计"));
        // The 160.00 is what was refunded of March's collections, 100.00 of H41-01 and 60.00 of
        // H41-04, the latter although its refund came in April. H41-02's 35.00 is missing, since
        // it was collected in February.
        QCOMPARE(g->TextMatrix(g->Rows() - 1, 9), QStringLiteral("160.00"));
        // The total here stays in normal type, unlike the bands of the daily report.
        QVERIFY(!g->CellFontBold(g->Rows() - 1, 1));
        QTest::mouseClick(screen.panelToggle(), Qt::LeftButton);
        QCOMPARE(screen.panelToggle()->text(), QStringLiteral("显示条件"));
    }

    // A failed opening is told by the error number, one blank and the database's
    // description, in both windows; a daily run that fails leaves no "please wait" text.
    void failuresAreToldByTheirNumber()
    {
        MessageRecorder rec;
        Db& db = Db::shared();
        // Runs a statement directly to learn the error number this back end gives, so the test
        // needs no number of its own for each database.
        const auto failureOf = [&db](const QString& sql) {
            try {
                db.exec(sql);
            } catch (const DbError& e) {
                return e;
            }
            return DbError(QString());
        };
        // Both windows read this table when they open, so renaming it makes the opening itself
        // fail.
        db.execute(QStringLiteral("ALTER TABLE 收款方式列表 RENAME TO 收款方式列表_away"));
        const DbError missing = failureOf(QStringLiteral("SELECT 收款方式 FROM 收款方式列表"));
        {
            // Both windows live only inside this block and are gone before the table gets its name
            // back.
            frm收款日报表 daily;
            frm收款汇总表 summary;
        }
        // Renamed back before anything is checked, since a failing check would leave the later
        // tests without the table.
        db.execute(QStringLiteral("ALTER TABLE 收款方式列表_away RENAME TO 收款方式列表"));
        // One message for each window, not one for each list it could not fill.
        QCOMPARE(rec.messages.size(), 2);
        for (const MessageRequest& m : rec.messages) {
            QVERIFY2(m.text.startsWith(missing.nativeCode() + QLatin1Char(' ')), qPrintable(m.text));
            QVERIFY2(m.text.contains(QStringLiteral("收款方式列表")), qPrintable(m.text));
            QCOMPARE(m.title, Messages::programName());
            QCOMPARE(m.icon, MsgIcon::Information);
        }

        rec.clear();
        frm收款日报表 screen;
        auto* office = ui::control<QComboBox>(&screen, QStringLiteral("Combo1"));
        auto* allFeeItems = ui::control<QCheckBox>(&screen, QStringLiteral("Check2"));
        office->setCurrentIndex(office->findText(QStringLiteral("41 东区商场")));
        allFeeItems->click();
        // The table is moved only after the window is open and its conditions are set, so that the
        // opening succeeds and the run is what fails.
        db.execute(QStringLiteral("ALTER TABLE 票据开票数据 RENAME TO 票据开票数据_away"));
        QSignalSpy ended(&screen, &ReportScreen::runEnded);
        // The results are kept in variables and checked further down, because a check at this
        // point could return while the table is still renamed. If the run did not start, the short
        // circuit also saves the wait.
        const bool started = screen.runClicked();
        const bool endedInTime = started && ended.wait(20000);
        db.execute(QStringLiteral("ALTER TABLE 票据开票数据_away RENAME TO 票据开票数据"));
        QVERIFY(endedInTime);
        // The signal's first argument tells whether the run succeeded.
        QCOMPARE(ended.takeFirst().at(0).toBool(), false);
        QCOMPARE(rec.messages.size(), 1);
        // The waiting text must be taken away on failure too, or the window would seem to be still
        // at work.
        QCOMPARE(screen.messagePanel()->text(), QString());
    }

    // The summary window: two offices, a "明细" opening the detail over the summary, the
    // print with its title, and "打印" with only the head row printing nothing.
    void summaryScreenRunsOpensADetailAndPrints()
    {
        MessageRecorder rec;
        // The company name goes into the printed title, which is checked at the end of this test.
        AppContext::current().CompanyName = QStringLiteral("某某公司");
        AppContext::current().HasSpecialReview = true;
        frm收款汇总表 screen;
        auto* feeItems = ui::control<TickTree>(&screen, QStringLiteral("TreeView1"));
        auto* fromDate = dateControl(&screen, QStringLiteral("DTPicker1"));
        auto* toDate = dateControl(&screen, QStringLiteral("DTPicker2"));
        auto* allFeeItems = ui::control<QCheckBox>(&screen, QStringLiteral("Check2"));
        auto* allOffices = ui::control<QCheckBox>(&screen, QStringLiteral("Check1"));
        auto* offices = ui::control<QListWidget>(&screen, QStringLiteral("List1"));
        auto* detailGrid = ui::control<Grid>(&screen, QStringLiteral("MSFlexGrid2"));
        auto* detailFrame = ui::control<QGroupBox>(&screen, QStringLiteral("Frame3"));
        auto* runButton = ui::control<QPushButton>(&screen, QStringLiteral("Command1_0"));
        const QTreeWidgetItem* category = feeItems->topLevelItem(0);
        QVERIFY(!category->icon(0).isNull() && !category->child(0)->icon(0).isNull());
        QVERIFY(category->icon(0).cacheKey() != category->child(0)->icon(0).cacheKey());
        // Printing before any run: the grid holds just its head row, so not a single page may come
        // out.
        RecordingSurface idle;
        screen.printClicked(idle);
        QCOMPARE(idle.pageCount(), 0);
        // Reversed dates: the program's name and the critical icon; no item: "提示".
        fromDate->setDate(QDate(2024, 3, 8));
        toDate->setDate(QDate(2024, 3, 7));
        QVERIFY(!screen.runClicked());
        QCOMPARE(rec.last(), QStringLiteral("收款日期起始日期不能大于终止日期，请重新选择！"));
        QCOMPARE(rec.messages.last().title, Messages::programName());
        QCOMPARE(rec.messages.last().icon, MsgIcon::Critical);
        fromDate->setDate(QDate(2024, 3, 1));
        toDate->setDate(QDate(2024, 3, 31));
        QVERIFY(!screen.runClicked());
        QCOMPARE(rec.last(), QStringLiteral("请选择收费项目！"));
        QCOMPARE(rec.messages.last().title, QStringLiteral("提示"));
        QCOMPARE(rec.messages.last().icon, MsgIcon::Information);
        rec.clear();
        // No office ticked: the run shows the head row alone and says nothing; the message
        // panel tells of the run while it goes and is emptied after it.
        allFeeItems->click();
        // One spy serves both runs of this test, as each wait() waits for the next signal and not
        // for an earlier one.
        QSignalSpy ended(&screen, &ReportScreen::runEnded);
        QVERIFY(screen.runClicked());
        // Read before the event loop turns again, while the run cannot yet have reported its end.
        QCOMPARE(screen.messagePanel()->text(), QStringLiteral(" 请稍候，正在进行统计..."));
        QVERIFY(ended.wait(20000));
        QVERIFY(rec.messages.isEmpty());
        // Only the head row is left, with no total of zero below it.
        QCOMPARE(screen.resultGrid()->Rows(), 1);
        QCOMPARE(screen.messagePanel()->text(), QString());
        allOffices->click();
        // The tick box for all offices must select every entry of the list, or the total below
        // would lack an office.
        QCOMPARE(report::selectedCodes(offices).size(), offices->count());
        QVERIFY(screen.runClicked());
        QVERIFY(ended.wait(20000));
        const Grid* g = screen.resultGrid();
        QCOMPARE(g->TextMatrix(g->Rows() - 1, 1), QStringLiteral("合计"));
        // 447.50 of office 41 and 406.00 of office 42 make 853.50.
        QCOMPARE(g->TextMatrix(g->Rows() - 1, 4), QStringLiteral("853.50"));
        // Column 8 holds the key of office and item, for example "41 01". It is kept in the grid
        // at width zero, so that a row can be traced to its detail without showing the key.
        QCOMPARE(g->ColWidth(8), 0);
        QCOMPARE(g->CellForeColor(1, 7), QColor(0, 0, 255));
        // Office 41 has five lines: 物业管理费 and 租金 each with and without receipt, and 电费 from
        // receipts. Its subtotal is therefore row 6, and the grey would move if a line were added
        // to the fixture.
        QCOMPARE(g->CellBackColor(6, 1), QColor(224, 224, 224));
        QCOMPARE(g->CellBackColor(g->Rows() - 1, 1), g->palette().color(QPalette::Button));
        // The run leaves the total row current: "…" lists nothing, and the detail's
        // export is titled after it.
        QCOMPARE(g->Row(), g->Rows() - 1);
        screen.ellipsisClicked();
        // The detail is read in the background, so the check is repeated while events are handled,
        // until it holds or the time is up.
        QTRY_VERIFY(!screen.isDetailRunning());
        QCOMPARE(detailGrid->Rows(), 1);
        screen.exportDetail();
        // The title starts with column 1 of the current row, here the total's 合计 where a data row
        // would give the office's name.
        QCOMPARE(exportwindow::field(frmToExcel::shared(), 1)->text(), QStringLiteral("合计收款汇总明细统计"));
        // The shared export window is closed before the test goes on with the summary window.
        frmToExcel::shared()->close();
        screen.closeDetail();

        // 租金 of office 41 from the receipts: row 3.
        screen.summaryClicked(3, 7);
        QVERIFY(!detailFrame->isHidden());
        // While the detail lies over the summary, a new run is blocked, as it would replace the
        // rows the detail was opened from.
        QVERIFY(!runButton->isEnabled());
        QCOMPARE(screen.messagePanel()->text(), QStringLiteral(" 请稍候，正在统计明细..."));
        QTRY_VERIFY(!screen.isDetailRunning());
        QCOMPARE(screen.messagePanel()->text(), QString());
        // The row clicked shows receipts only, 107.00, but the detail covers the item in the
        // office as a whole and adds H41-01's 120.00.
        QCOMPARE(detailGrid->TextMatrix(detailGrid->Rows() - 1, 6), QStringLiteral("227.00"));
        screen.resize(1024, 700);
        screen.grab().save(QDir::temp().filePath(QStringLiteral("collection_detail.png")));
        screen.closeDetail();
        QVERIFY(detailFrame->isHidden());
        QVERIFY(runButton->isEnabled());
        // A subtotal's "明细" does nothing; a click elsewhere on a data row marks it.
        screen.summaryClicked(6, 7);
        QVERIFY(detailFrame->isHidden());
        // Any column but 7 will do for marking. The colour is read in column 1 although column 3
        // was clicked, so the mark must reach beyond the clicked cell.
        screen.summaryClicked(2, 3);
        QCOMPARE(g->CellBackColor(2, 1), QColor(208, 255, 253));

        RecordingSurface printer;
        screen.printClicked(printer);
        // Exactly one document must be finished, and the earlier attempt went to a surface of its
        // own and does not count here.
        QCOMPARE(printer.documentsEnded(), 1);
        QVERIFY(printer.findText(QStringLiteral("(某某公司收款汇总统计表)收款汇总统计表")));
        QVERIFY(printer.findText(QStringLiteral("日期范围:2024年03月01日-2024年03月31日")));
        QVERIFY(printer.findText(QStringLiteral("853.50")));
        // The flag belongs to the whole application and not to the window, so it is set back by
        // hand.
        AppContext::current().HasSpecialReview = false;
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the generated
// meta-object code has to be included after it, or the program does not link.
QTEST_MAIN(TestCollections)
#include "tst_collections.moc"
