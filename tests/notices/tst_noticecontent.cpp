// What a payment notice prints and lists, read from the database: the fee lines by
// display name and per receivable, the total, and the detail list with its meter
// columns, consumption ratio, total line and item filter; the footer box rules.
#include <QtTest/QtTest>

#include "common/db.h"
#include "common/settings.h"
#include "common/textcodec.h"
#include "notices/detaillist.h"
#include "notices/noticecontent.h"
#include "support/testdb.h"

using namespace notices;

namespace {

// Used for SQL as well as for values, since table and column names are Chinese too.
QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// A null pointer becomes an invalid QVariant, which is bound as NULL. This keeps a missing amount
// apart from "0", a difference the ratio and meter columns depend on.
QVariant dec(const char* v)
{
    return v ? QVariant::fromValue(Decimal::fromText(QString::fromLatin1(v))) : QVariant();
}

// One row of WYZJ. The calls below fill it by position, so a new member belongs at the end, or the
// existing values would slide into other columns. Members left out stay null, and a registration
// of 0 stands for none; both are stored as NULL.
struct Receivable {
    qint64 notice;
    const char* item;
    const char* month;
    const char* amount;
    const char* range = nullptr;
    const char* meter = nullptr;
    const char* usage = nullptr;
    const char* price = nullptr;
    const char* shared = nullptr;
    const char* subsidy = nullptr;
    qint64 registration = 0;
};

void add(const Receivable& r)
{
    // The values are bound in the order of the column list, so the two lists have to be changed
    // together.
    Db::shared().execute(
        S("INSERT INTO WYZJ (收费通知ID, ZJ_LX, ZJ_CNY, ZJ_JE, 日期范围, 表具编号, 实耗数, 单价, 分摊金额, 固定补贴金额, DJ_ID) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {r.notice, QString::fromLatin1(r.item), QString::fromLatin1(r.month), dec(r.amount),
         r.range ? QVariant(QString::fromUtf8(r.range)) : QVariant(), r.meter ? QVariant(QString::fromLatin1(r.meter)) : QVariant(),
         dec(r.usage), dec(r.price), dec(r.shared), dec(r.subsidy), r.registration ? QVariant(r.registration) : QVariant()});
}

} // namespace

// The rows are inserted once in initTestCase and read by the tests after it, with expected figures
// worked out from them. A changed or added receivable can therefore alter the results of several
// tests. A test that adds rows of its own has to remove them again.
class TestNoticeContent : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    // The ID of the parking registration, which receivables refer to through DJ_ID.
    qint64 m_registration = 0;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(false);
        Db& db = Db::shared();
        // E1 and E2 share a display name so that they are summed, and N1 has none. Codes 10 and 2
        // are there because they sort differently as text and as numbers.
        const struct {
            const char* code;
            const char* name;
            const char* shown;
        } items[] = {{"E1", "电费一", "电费"}, {"E2", "电费二", "电费"}, {"W1", "水费", "水费"},
                     {"N1", "杂项", nullptr},  {"10", "租金", "租金"},   {"2", "管理费", "管理费"}};
        for (const auto& i : items)
            db.execute(S("INSERT INTO SetupSFXM (DH, XM, 显示名称) VALUES (?, ?, ?)"),
                       {QString::fromLatin1(i.code), S(i.name), i.shown ? QVariant(S(i.shown)) : QVariant()});
        m_registration = db.insert(S("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 车主姓名, 牌照号, 停车证编号) "
                                     "VALUES ('32', 'G1', 'P-07', '王五', '浙A12345', 'TC-9')"),
                                   {}, S("登记ID"));
        // Notice 77: lines by display name and per receivable.
        add({77, "E1", "202403", "10", "从2024-03-01至2024-03-31止", "M1"});
        add({77, "E2", "202405", "20.5", "从2024-04-01至2024-04-30止"});
        add({77, "W1", "202404", "5", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, m_registration});
        // The range has a start but no closing date, so it cannot be read and neither side of it
        // is used.
        add({77, "N1", "202404", "1", "从2024-03-01至"});
        add({77, "X9", "202404", "100"}); // an item without a SetupSFXM row
        // Notice 80: the lease detail list.
        add({80, "E1", "202405", "12.5", nullptr, "M1", "123", "0.789", "25", "10"});
        // No meter number, but a subsidy: the line must show the subsidy while its meter columns
        // stay empty.
        add({80, "E2", "202405", "7.5", nullptr, nullptr, nullptr, nullptr, nullptr, "3"});
        add({80, "E1", "202405", "0", nullptr, "M3", nullptr, nullptr, "0"});
        // The two lines of 202404 have amount 0, so they test the order of the list without
        // changing its total.
        add({80, "2", "202404", "0"});
        add({80, "10", "202404", "0"});
        // M1 belongs to two masters, Z1 with 25 + 175 = 200 and Z9 with 999, so its ratio is taken
        // from 1199. The shares of Z2 add up to 0, which leaves M3 with nothing to divide by.
        for (const auto& share : {std::tuple{"Z1", "M1", "25"}, std::tuple{"Z1", "M2", "175"}, std::tuple{"Z2", "M3", "0"},
                                  std::tuple{"Z2", "M4", "0"}, std::tuple{"Z9", "M1", "999"}})
            db.execute(S("INSERT INTO 差额分摊 (总表编号, 表具编号, 年月, 分摊金额) VALUES (?, ?, '202405', ?)"),
                       {QString::fromLatin1(std::get<0>(share)), QString::fromLatin1(std::get<1>(share)), dec(std::get<2>(share))});
        // Another month's share of M1's master does not count.
        db.execute(S("INSERT INTO 差额分摊 (总表编号, 表具编号, 年月, 分摊金额) VALUES ('Z1', 'M2', '202404', 1000)"));
        // Notice 81: parking; notice 82: lines that cancel out.
        add({81, "W1", "202405", "1200", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, m_registration});
        // 5 and -5 cancel out, so the notice has lines but a total of zero.
        add({82, "W1", "202405", "5"});
        add({82, "W1", "202406", "-5"});
    }
    void cleanupTestCase() { m_db.reset(); }

    void dateRanges_data()
    {
        // The text has to have the full form 从…至…止. If a mark is missing both dates are invalid,
        // even where one could be read. If the form is right but a date is impossible, such as
        // month 13, only that side is invalid.
        QTest::addColumn<QString>("range");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::newRow("whole") << S("从2024-03-01至2024-03-31止") << QDate(2024, 3, 1) << QDate(2024, 3, 31);
        QTest::newRow("no 止") << S("从2024-03-01至2024-03-31") << QDate() << QDate();
        QTest::newRow("no 至") << S("从2024-03-01") << QDate() << QDate();
        QTest::newRow("a side no date") << S("从2024-13-01至2024-03-31止") << QDate() << QDate(2024, 3, 31);
        QTest::newRow("empty") << QString() << QDate() << QDate();
    }
    void dateRanges()
    {
        QFETCH(QString, range);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        const DateBounds b = dateRangeBounds(range);
        QCOMPARE(b.start, start);
        QCOMPARE(b.end, end);
    }

    // One line per display name: no name first, shared names summed, months spanned,
    // the date range from the earliest start to the latest end; unknown items left out
    // of the lines but counted in the total.
    void itemsByDisplayName()
    {
        const QList<notices::noticeprint::Item> items = noticeItems(Db::shared(), 77);
        // Five receivables give three lines: E1 and E2 fall together, and X9 is left out because
        // it has no SetupSFXM row.
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0].DisplayName, QString());
        QCOMPARE(items[0].DateRange, S("至")); // a malformed range gives no date
        // 水费 stands before 电费 although code E1 sorts before W1, so the lines do not follow the
        // item codes.
        QCOMPARE(items[1].DisplayName, S("水费"));
        QCOMPARE(items[1].MonthText, S("202404"));
        QCOMPARE(items[2].DisplayName, S("电费"));
        QCOMPARE(items[2].MonthText, S("202403-202405"));
        // E1 and E2 together: 10 + 20.5 = 30.5. Their months 202403 and 202405 become a span, as
        // do their date ranges.
        QCOMPARE(items[2].Amount, Decimal::fromText(S("30.5")));
        QCOMPARE(items[2].DateRange, S("2024-03-01至2024-04-30"));
        // 10 + 20.5 + 5 + 1 + 100 = 136.50, with the 100 of X9 included although no line shows it.
        QCOMPARE(noticeTotal(Db::shared(), 77), S("136.50"));
    }

    void detailsPerReceivable()
    {
        const QList<notices::noticeprint::Detail> details = noticeDetails(Db::shared(), 77);
        QStringList codes;
        for (const notices::noticeprint::Detail& d : details) codes << d.ItemCode;
        // Here each receivable has its own entry, in order of item code, and X9 appears too. The
        // indexes used below rely on this order: 0 is E1 and 3 is W1.
        QCOMPARE(codes, (QStringList{S("E1"), S("E2"), S("N1"), S("W1"), S("X9")}));
        QCOMPARE(details[0].MeterNo, S("M1"));
        // The receivable has a meter number but no reading was stored, so the reading is zero and
        // the multiplier is empty text.
        QCOMPARE(details[0].PreviousReading, Decimal());
        QCOMPARE(details[0].Multiplier, QString());
        // The parking fields come from the registration that the W1 receivable points to by DJ_ID.
        QCOMPARE(details[3].SpaceNo, S("P-07"));
        QCOMPARE(details[3].PlateNo, S("浙A12345"));
        QCOMPARE(details[3].PermitNo, S("TC-9"));
        QCOMPARE(details[3].GarageNo, S("G1"));
    }

    void noticeWithoutReceivables()
    {
        QVERIFY(noticeItems(Db::shared(), 78).isEmpty());
        const QList<notices::noticeprint::Detail> details = noticeDetails(Db::shared(), 78);
        // The two lists differ when there is nothing to show: items are empty, while details hold
        // one blank entry. The total is then 0 without decimals.
        QCOMPARE(details.size(), 1);
        QCOMPARE(details.first().ItemCode, QString());
        QCOMPARE(noticeTotal(Db::shared(), 78), S("0"));
        // Loading by one kind leaves the other list as it was.
        notices::noticeprint::Notice n;
        // One blank item serves as a marker. Loading per receivable must fill the details and
        // total and leave this list untouched.
        n.items = {notices::noticeprint::Item{}};
        loadNoticeContent(Db::shared(), 77, false, n);
        QCOMPARE(n.items.size(), 1);
        QCOMPARE(n.details.size(), 5);
        QCOMPARE(n.total, S("136.50"));
    }

    // A print run's read of many notices gives each notice what its own reads give,
    // with the same number of statements for 100 notices as for 10.
    void manyNoticesAtOnce_data()
    {
        QTest::addColumn<bool>("byDisplayName");
        QTest::newRow("per receivable") << false;
        QTest::newRow("by display name") << true;
    }
    void manyNoticesAtOnce()
    {
        QFETCH(bool, byDisplayName);
        Db& db = Db::shared();
        // 78 has no receivables but was asked for, so fill must succeed for it. 79 was not asked
        // for, and further down both fill and itemSum must report that.
        const QList<qint64> fixture{77, 78, 80, 81, 82};
        const QStringList codes{S("E1"), S("W1")};
        const NoticeContents run = NoticeContents::load(db, fixture, byDisplayName, true, codes);
        const QHash<qint64, QList<DetailListRow>> lists = detailListRows(db, fixture, byDisplayName, {}, true);
        // The lists are flattened to text so that QCOMPARE can compare them and show the
        // difference when they do not match.
        auto itemsText = [](const QList<notices::noticeprint::Item>& items) {
            QStringList out;
            for (const notices::noticeprint::Item& i : items) out << i.DisplayName + i.MonthText + i.Amount.toPlainString() + i.DateRange;
            return out;
        };
        auto detailsText = [](const QList<notices::noticeprint::Detail>& details) {
            QStringList out;
            for (const notices::noticeprint::Detail& d : details)
                out << d.ItemCode + d.Amount.toPlainString() + d.MeterNo + d.SpaceNo + d.ChargeMonth + d.DateRange;
            return out;
        };
        auto linesText = [](const QList<notices::noticeprint::DetailLine>& lines) {
            QStringList out;
            for (const notices::noticeprint::DetailLine& l : lines) out << l.ItemCode + l.ItemName + l.Amount.toPlainString() + l.PlateNo;
            return out;
        };
        for (qint64 id : fixture) {
            notices::noticeprint::Notice own, batch;
            loadNoticeContent(db, id, byDisplayName, own);
            // The batch read delivers the details already arranged for printing, so the single
            // read has to go through itemPrintRows before the two can be equal.
            if (!byDisplayName) own.details = itemPrintRows(own.details);
            own.detailLines = noticeDetailLines(db, id, byDisplayName, codes);
            QVERIFY(run.fill(id, batch));
            QCOMPARE(itemsText(batch.items), itemsText(own.items));
            QCOMPARE(detailsText(batch.details), detailsText(own.details));
            QCOMPARE(linesText(batch.detailLines), linesText(own.detailLines));
            QCOMPARE(batch.total, own.total);
            // Besides a plain code this tries one with a trailing blank, one without a SetupSFXM
            // row and one with no receivables. The batch must treat each as the single read does.
            for (const QString& code : {S("E1"), S("W1 "), S("X9"), S("ZZ")})
                QCOMPARE(*run.itemSum(id, code), noticeItemSum(db, id, code));
            auto listText = [](const QList<QStringList>& lines) {
                QStringList out;
                for (const QStringList& l : lines) out << l.join(QLatin1Char('|'));
                return out;
            };
            QCOMPARE(listText(detailListLines(lists.value(id), true)),
                     listText(detailListLines(detailListRows(db, id, byDisplayName, {}, true), true)));
        }
        notices::noticeprint::Notice untouched;
        QVERIFY(!run.fill(79, untouched));
        QVERIFY(!run.itemSum(79, S("E1")));

        // Statements of a run of 10 and of 100 notices.
        QList<qint64> ids;
        {
            Transaction tx(db);
            QList<QVariantList> rows;
            for (int i = 0; i < 100; ++i) {
                ids << 5000 + i;
                // Notice number i gets i for E1 and 1 for W1, so the last of n notices has the
                // total (n - 1) + 1 = n, which is checked below.
                rows << QVariantList{ids.last(), S("E1"), S("202405"), QVariant::fromValue(Decimal(i)), S("M1")};
                rows << QVariantList{ids.last(), S("W1"), S("202405"), QVariant::fromValue(Decimal(1)), QVariant()};
            }
            db.insertRows(S("WYZJ"), {S("收费通知ID"), S("ZJ_LX"), S("ZJ_CNY"), S("ZJ_JE"), S("表具编号")}, rows);
            tx.commit();
        }
        auto statements = [&](int n) {
            const qint64 before = db.statementCount();
            const QList<qint64> some = ids.mid(0, n);
            const NoticeContents c = NoticeContents::load(db, some, byDisplayName, true, codes);
            const auto rows = detailListRows(db, some, byDisplayName, {}, true);
            // QVERIFY and QCOMPARE return without a value when they fail, which would not compile
            // in a lambda that returns a count. The inner lambda returns nothing and gives them a
            // place to do so.
            [&] {
                notices::noticeprint::Notice last;
                QVERIFY(c.fill(some.last(), last));
                QCOMPARE(last.total, Decimal(n).toString(2));
                QCOMPARE(rows.value(some.last()).size(), 2);
            }();
            return db.statementCount() - before;
        };
        // An equal count means that no statement is issued per notice; a single one would make the
        // difference 90.
        QCOMPARE(statements(100), statements(10));
        // The second data row inserts the same IDs again, so rows left here would double its
        // totals and line counts.
        db.execute(S("DELETE FROM WYZJ WHERE 收费通知ID >= 5000"));
    }

    // The lease list: months first, then codes as text; meter columns on meter lines
    // only; the ratio of the line's share to its masters' shares of the month.
    void leaseDetailList()
    {
        const QList<DetailListRow> rows = detailListRows(Db::shared(), 80, false, {}, true);
        const QList<QStringList> lines = detailListLines(rows, true);
        // Five receivables and the total line.
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[0][1], S("租金")); // code 10 before code 2 in 202404
        QCOMPARE(lines[1][1], S("管理费"));
        const QStringList& meter = lines[2];
        QCOMPARE(meter[0], S("3"));
        QCOMPARE(meter[2], S("M1"));
        QCOMPARE(meter[7], S("123"));
        QCOMPARE(meter[8], S("0.789"));
        // Own use is usage times price, 123 * 0.789 = 97.047, rounded to one place and then shown
        // with two: 97.00, not 97.05.
        QCOMPARE(meter[9], S("97.00"));
        QCOMPARE(meter[10], S("10.00"));
        // 25 / (200 + 999) = 2.085 percent, shown as 2.09%. The 1000 stored for 202404 would lower
        // it if months were mixed.
        QCOMPARE(meter[11], S("2.09%")); // 25 of Z1's 200 and Z9's 999
        QCOMPARE(meter[12], S("25.00"));
        QCOMPARE(meter[13], S("12.50"));
        QCOMPARE(lines[3][2], S("M3"));
        QCOMPARE(lines[3][11], QString()); // masters whose shares add up to zero
        const QStringList& plain = lines[4];
        QCOMPARE(plain[7], QString());
        QCOMPARE(plain[8], QString());
        QCOMPARE(plain[9], QString());
        QCOMPARE(plain[10], S("3.00"));
        QCOMPARE(plain[11], QString());
        QCOMPARE(plain[13], S("7.50"));
        // Only the name and the amount are filled in the total line: 12.5 + 7.5 = 20.00.
        QCOMPARE(lines[5], (QStringList{QString(), S("总计"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, S("20.00")}));
    }

    void ratioAndOwnUse_data()
    {
        // An absent master total and one of 0 both leave the ratio empty, the second because it
        // cannot be divided by.
        QTest::addColumn<QString>("shared");
        QTest::addColumn<QString>("master");
        QTest::addColumn<QString>("ratio");
        QTest::newRow("25 of 200") << "25"
                                   << "200"
                                   << "12.50%";
        QTest::newRow("no master") << "25" << QString() << QString();
        QTest::newRow("master 0") << "0"
                                  << "0" << QString();
    }
    void ratioAndOwnUse()
    {
        QFETCH(QString, shared);
        QFETCH(QString, master);
        QFETCH(QString, ratio);
        DetailListRow r;
        r.meterNo = S("M1");
        r.shared = Decimal::fromText(shared);
        // An empty column leaves masterTotal unset, which is a different case from setting it to
        // 0.
        if (!master.isEmpty()) r.masterTotal = Decimal::fromText(master);
        r.usage = Decimal(123);
        r.unitPrice = Decimal::fromText(S("0.789"));
        const QStringList line = detailListLines({r}, true).first();
        QCOMPARE(line[11], ratio);
        // Own use does not depend on the master, so it is the same in every row even when the
        // ratio is empty.
        QCOMPARE(line[9], S("97.00"));
    }

    void roundingHalfEven_data()
    {
        // Only exact halves go to the even digit: 0.25 gives 0.2 and 0.35 gives 0.4. Decimal holds
        // these values exactly, whereas a double could fall just beside the half. Trailing zeros
        // do not appear, so 97.047 gives 97.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("97.047") << "97.047"
                                << "97";
        QTest::newRow("0.25 down") << "0.25"
                                   << "0.2";
        QTest::newRow("0.35 up") << "0.35"
                                 << "0.4";
        QTest::newRow("-0.25") << "-0.25"
                               << "-0.2";
        // Past the half, so it goes to the nearer value, -0.3, and the even rule does not apply.
        QTest::newRow("-0.26") << "-0.26"
                               << "-0.3";
    }
    void roundingHalfEven()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(roundHalfEven(Decimal::fromText(value), 1).toPlainString(), expected);
    }

    void parkingAndZeroTotals()
    {
        // With the last argument false the lines have five columns instead of fourteen. The total
        // line fills only the name and the last column.
        const QList<QStringList> parking = detailListLines(detailListRows(Db::shared(), 81, false, {}, false), false);
        QCOMPARE(parking, (QList<QStringList>{{S("1"), S("水费"), S("1200"), S("202405"), S("1200.00")},
                                              {QString(), S("总计"), QString(), QString(), S("1200.00")}}));
        // The amounts add up to 0, so the total line is left out and only the two receivables
        // remain.
        const QList<QStringList> zero = detailListLines(detailListRows(Db::shared(), 82, false, {}, false), false);
        QCOMPARE(zero.size(), 2); // no total line
    }

    // The item filter goes by display name or by code, as bound values.
    void itemFilter_data()
    {
        // The flag decides what the filter is compared with. By code, 2 matches one row of notice
        // 80 and E1 two more; by name, 电费 covers both E1 rows and the E2 row.
        QTest::addColumn<bool>("byDisplayName");
        QTest::addColumn<QStringList>("filter");
        QTest::addColumn<int>("rows");
        QTest::newRow("by code") << false << QStringList{S("2")} << 1;
        QTest::newRow("by code, two") << false << QStringList{S("2"), S("E1")} << 3;
        QTest::newRow("by display name") << true << QStringList{S("电费")} << 3;
        // Pasted into the SQL text this would turn the condition true for all rows. As a bound
        // value it is just a name that no item has.
        QTest::newRow("a quote is a value") << true << QStringList{S("电费') OR ('1'='1")} << 0;
        QTest::newRow("none: all") << false << QStringList{} << 5;
    }
    void itemFilter()
    {
        QFETCH(bool, byDisplayName);
        QFETCH(QStringList, filter);
        QFETCH(int, rows);
        QCOMPARE(detailListRows(Db::shared(), 80, byDisplayName, filter, true).size(), rows);
    }

    // The footer: leading empty lines dropped, the rest joined by CR LF; saved with
    // CR LF line ends and one line end after the text.
    void footer()
    {
        // Only the empty lines before the first text are dropped. The one between the two texts
        // stays and shows as a doubled CR LF.
        QCOMPARE(footerBoxText({QString(), QString(), S("经办人："), QString(), S("电话：")}), S("经办人：\r\n\r\n电话："));
        QVERIFY(writeFooter(S("商铺通知"), S("第一行\n第二行")));
        QString text;
        QVERIFY(readAnsiTextFile(AppSettings::dataFile(S("商铺通知明细清单尾部.INI")), &text));
        // The single line feed passed in has become CR LF, and one more line end closes the text.
        QCOMPARE(text, S("第一行\r\n第二行\r\n"));
        QString error;
        // The type name goes into the file name, so a name with a path in it is refused and the
        // reason is put into error.
        QVERIFY(!writeFooter(S("../x"), S("y"), &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_MAIN(TestNoticeContent)
#include "tst_noticecontent.moc"
