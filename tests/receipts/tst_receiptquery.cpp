/*
 * Checks how the sheets of a receipt book are listed and described, and what collecting,
 * re-opening, voiding and changing the payment method write or refuse. State words, button rules,
 * grouping and wrapping are tested from plain tables without stored sheets. The actions work on a
 * sheet that makeSheet inserts in a given Kind, often with a closing in 封帐, and the linked tables
 * are counted afterwards. An action returns an empty string when it succeeds and the refusal text
 * when it does not, while a database failure throws DbError. Sheets pile up in one shared
 * database, so each gets its own number and closings are cleared after use.
 */
#include <QtTest/QtTest>

#include <QSqlQuery>

#include "common/db.h"
#include "common/session.h"
#include "receipts/receiptquery.h"
#include "support/testdb.h"

namespace receiptquery = receipts::receiptquery;
using namespace receipts::receiptquery;

namespace {
QString S(const char* s)
{
    return QString::fromUtf8(s);
}

const QString kBook = QStringLiteral("QB01");
// The department that acts as the signed-in one; unless a test says otherwise, it also issued the
// sheet.
const QString kDept = QStringLiteral("D9");
const QString kSharingDept = QStringLiteral("D8"); // issues receipts on kBook too
// Fixed starting point for the date offsets in the tables. A Used sheet is collected two days
// later, on 12 March 2024, so closings at offsets 0, 1 and 2 fall on or between its two dates.
const QDate kIssued(2024, 3, 10);

// What a test sheet starts as.
enum class Kind { Unused, PreIssued, Used, Voided, WrittenOff, Booked };
} // namespace

class TestReceiptQuery : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    // Runs on through the whole test class, so no two sheets share a number although they lie in
    // the same book.
    int m_next = 0;

    // A sheet of kBook in the given state with one line, two receivables carrying it
    // and a contract and an actual collection record; returns its number.
    QString makeSheet(Kind kind, const QString& issuer = kDept)
    {
        Db& db = Db::shared();
        // Padded to eight digits, so the first sheet is 00000001.
        const QString number = QStringLiteral("%1").arg(++m_next, 8, 10, QLatin1Char('0'));
        // Any kind except Unused counts as issued and has a department, an issue date and amounts.
        const bool issued = kind != Kind::Unused;
        // The state lies in which columns are filled. PreIssued has an issue date and 预开 = 1 but
        // no collection date; Used adds collection date, collector and method; Voided, WrittenOff
        // and Booked each add their own mark to an issued sheet without a collection. The values
        // are bound by position, so they must follow the order of the column list.
        const qint64 id = db.insert(
            S("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 金额, 税额, 付款人, 开票人, 收款日期, 收款人, 收款方式, "
              "作废日期, 核销日期, 收款凭证编号, 预开) VALUES (?, ?, ?, ?, ?, ?, '甲商户', '开票员', ?, ?, ?, ?, ?, ?, ?)"),
            {kBook, number, issued ? QVariant(issuer) : QVariant(), issued ? dateTimeParam(QDateTime(kIssued, QTime(9, 0))) : QVariant(),
             issued ? QVariant(S("100.00")) : QVariant(), issued ? QVariant(S("6.00")) : QVariant(),
             kind == Kind::Used ? dateTimeParam(QDateTime(kIssued.addDays(2), QTime(0, 0))) : QVariant(),
             kind == Kind::Used ? QVariant(S("收款员")) : QVariant(), kind == Kind::Used ? QVariant(S("现金")) : QVariant(),
             kind == Kind::Voided ? dateTimeParam(QDateTime(kIssued, QTime(0, 0))) : QVariant(),
             kind == Kind::WrittenOff ? dateTimeParam(QDateTime(kIssued, QTime(0, 0))) : QVariant(),
             kind == Kind::Booked ? QVariant(S("V7")) : QVariant(), kind == Kind::PreIssued ? 1 : 0});
        // A blank sheet has nothing linked to it, so its counts in the other tables are all 0.
        if (!issued) return number;
        db.execute(S("INSERT INTO 票据开票数据 (票据ID, 票据编号, 入库单编号, 项目, 金额, 税额) VALUES (?, ?, ?, '租金', 100, 6)"),
                   {id, number, kBook});
        // Two receivables of 50 make up the 100 of the sheet. This is why the tests expect 2 for
        // carried or collected receivables, and only a Used sheet starts with both collected.
        for (int i = 0; i < 2; ++i)
            db.execute(S("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_JE, 票据入库单编号, 发票号码, ZJ_SKRQ, 收款方式, 收款人) "
                         "VALUES ('01', '202403', 50, ?, ?, ?, ?, ?)"),
                       {kBook, number, kind == Kind::Used ? dateTimeParam(QDateTime(kIssued.addDays(2), QTime(0, 0))) : QVariant(),
                        kind == Kind::Used ? QVariant(S("现金")) : QVariant(), kind == Kind::Used ? QVariant(S("收款员")) : QVariant()});
        db.execute(S("INSERT INTO 合同收款记录 (入库单编号, 票据编号) VALUES (?, ?)"), {kBook, number});
        db.execute(S("INSERT INTO 实际收款表 (入库单编号, 票据编号) VALUES (?, ?)"), {kBook, number});
        return number;
    }

    // All closings are removed first, so at most one is in force afterwards. An invalid date only
    // clears, which is how tests tidy up after themselves.
    void setClosing(const QString& dept, const QDate& d)
    {
        Db::shared().execute(S("DELETE FROM 封帐"));
        if (d.isValid())
            Db::shared().execute(S("INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES (?, ?, ?)"), {dept, monthKeyOf(d), d});
    }

    // Works for statements with exactly two placeholders, the book first and the number second.
    int count(const char* sql, const QString& number) { return Db::shared().scalar(S(sql), {kBook, number}).toInt(); }
    // Receivables still carrying the receipt; of them the collected ones.
    int carrying(const QString& n) { return count("SELECT COUNT(*) FROM WYZJ WHERE 票据入库单编号 = ? AND 发票号码 = ?", n); }
    // A receivable counts as collected once its ZJ_SKRQ is filled.
    int collectedRows(const QString& n)
    {
        return count("SELECT COUNT(*) FROM WYZJ WHERE 票据入库单编号 = ? AND 发票号码 = ? AND ZJ_SKRQ IS NOT NULL", n);
    }
    int lines(const QString& n) { return count("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = ? AND 票据编号 = ?", n); }
    int contractRecords(const QString& n) { return count("SELECT COUNT(*) FROM 合同收款记录 WHERE 入库单编号 = ? AND 票据编号 = ?", n); }
    int actualRecords(const QString& n) { return count("SELECT COUNT(*) FROM 实际收款表 WHERE 入库单编号 = ? AND 票据编号 = ?", n); }
    // A column name cannot be bound as a value, so it is put into the statement text, while book
    // and number are bound.
    QVariant sheetValue(const QString& column, const QString& n)
    {
        return Db::shared().scalar(S("SELECT %1 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?").arg(column), {kBook, n});
    }

    // The data tables carry the kind as an int, which needs no metatype for the enum.
    static Kind kindOf(int k) { return Kind(k); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(false);
        Session::current().CurrentDeptNo = kDept;
        Session::current().CurrentUserName = S("收款员");
    }
    void cleanupTestCase() { m_db.reset(); }

    // The rows fix the order of precedence: voucher, then written off, then voided, and after
    // these the issue and collection dates. An exchange never replaces a word; it adds 换票 behind a
    // space.
    void stateWords_data()
    {
        QTest::addColumn<QString>("voucher");
        QTest::addColumn<bool>("writtenOff");
        QTest::addColumn<bool>("voided");
        QTest::addColumn<bool>("issued");
        QTest::addColumn<bool>("collected");
        QTest::addColumn<bool>("exchanged");
        QTest::addColumn<QString>("word");
        // The sheet has a void date as well, yet the voucher decides the word.
        QTest::newRow("voucher beats a void date") << "V7" << false << true << true << true << false << S("已生成凭证[V7]");
        QTest::newRow("voided and written off") << "" << true << true << true << true << false << S("已核销");
        QTest::newRow("voided") << "" << false << true << true << true << false << S("已作废");
        // Issued but not collected is what makes a sheet pre-issued here; no separate flag is set
        // on the row.
        QTest::newRow("pre-issued") << "" << false << false << true << false << false << S("预开");
        QTest::newRow("used") << "" << false << false << true << true << false << S("已使用");
        QTest::newRow("used exchanged") << "" << false << false << true << true << true << S("已使用 换票");
        QTest::newRow("voided exchanged") << "" << false << true << true << true << true << S("已作废 换票");
        QTest::newRow("booked exchanged") << "V8" << false << false << true << true << true << S("已生成凭证[V8] 换票");
        QTest::newRow("unused") << "" << false << false << false << false << false << S("未使用");
    }
    void stateWords()
    {
        QFETCH(QString, voucher);
        QFETCH(bool, writtenOff);
        QFETCH(bool, voided);
        QFETCH(bool, issued);
        QFETCH(bool, collected);
        QFETCH(bool, exchanged);
        QFETCH(QString, word);
        // Starts without dates or voucher, and only the flags of the row fill something in, so the
        // last row tests an untouched SheetRow.
        receipts::SheetRow sheet;
        const QDate day(2024, 5, 3);
        sheet.collectionVoucher = voucher;
        if (writtenOff) sheet.writtenOff = day;
        if (voided) sheet.voided = day;
        if (issued) sheet.issued = day;
        if (collected) sheet.collected = day;
        if (exchanged) sheet.exchanged = day;
        QCOMPARE(stateWord(sheet), word);
        // The list shows the number with the word in brackets, for example 00000012 (已使用).
        QCOMPARE(sheetLine(QStringLiteral("00000012"), word), QStringLiteral("00000012 (") + word + QLatin1Char(')'));
    }

    // Every state word sets every button.
    void availability_data()
    {
        QTest::addColumn<QString>("word");
        // One digit per property in the order named at the end of the line. "10011" means that
        // voiding is on, collecting and re-opening are off, and the payment method is shown and
        // enabled.
        QTest::addColumn<QString>("expected"); // void collect reopen methodShown methodEnabled
        QTest::newRow("pre-issued") << S("预开") << "11111";
        QTest::newRow("used") << S("已使用") << "10111";
        // Compared with a plain used sheet, the exchange takes away re-opening and nothing else.
        QTest::newRow("used exchanged") << S("已使用 换票") << "10011";
        QTest::newRow("voided") << S("已作废") << "00000";
        QTest::newRow("voided exchanged") << S("已作废 换票") << "00000";
        QTest::newRow("booked") << S("已生成凭证[V7]") << "00000";
        QTest::newRow("written off") << S("已核销") << "10011";
        QTest::newRow("written off exchanged") << S("已核销 换票") << "10011";
        // Here the method is shown but cannot be changed, since there is no payment yet.
        QTest::newRow("unused") << S("未使用") << "10010";
    }
    void availability()
    {
        QFETCH(QString, word);
        QFETCH(QString, expected);
        // availabilityFor is given the whole list entry with its number, as it stands in the list,
        // so it has to find the state word inside that text.
        const Availability a = availabilityFor(sheetLine(QStringLiteral("00000001"), word));
        // The flags are joined in the same order as the expected string, and a failure then shows
        // all five at once.
        const QString got = QStringLiteral("%1%2%3%4%5")
                                .arg(int(a.voidEnabled))
                                .arg(int(a.collectEnabled))
                                .arg(int(a.reopenEnabled))
                                .arg(int(a.methodVisible))
                                .arg(int(a.methodEnabled));
        QCOMPARE(got, expected);
    }

    // A receipt with lines can be voided and re-opened here only if it has no paper receipt.
    // Without lines there is nothing to re-open, but voiding stays available for the blank sheet.
    void visibility_data()
    {
        QTest::addColumn<bool>("hasLines");
        QTest::addColumn<bool>("noPaper");
        QTest::addColumn<bool>("voidShown");
        QTest::addColumn<bool>("reopenShown");
        QTest::newRow("no lines") << false << false << true << false;
        QTest::newRow("lines, no paper receipt") << true << true << true << true;
        QTest::newRow("lines, printed") << true << false << false << false;
    }
    void visibility()
    {
        QFETCH(bool, hasLines);
        QFETCH(bool, noPaper);
        QFETCH(bool, voidShown);
        QFETCH(bool, reopenShown);
        const Visibility v = visibilityFor(hasLines, noPaper);
        QCOMPARE(v.voidShown, voidShown);
        QCOMPARE(v.reopenShown, reopenShown);
    }

    // The number of groups is rounded up: 500 books fit into one group of 500, the 501st opens a
    // second, and 1,001 need a third. No books give no group.
    void groups_data()
    {
        QTest::addColumn<int>("books");
        QTest::addColumn<int>("groups");
        QTest::newRow("500") << 500 << 1;
        QTest::newRow("501") << 501 << 2;
        QTest::newRow("1,001") << 1001 << 3;
        QTest::newRow("none") << 0 << 0;
    }
    void groups()
    {
        QFETCH(int, books);
        QFETCH(int, groups);
        QCOMPARE(groupCount(books, 500), groups);
    }
    void groupOfEntries()
    {
        // Entries and groups both count from 1, so entry 500 still belongs to group 1 and entry
        // 501 begins group 2. Counting entries from 0 would shift each border by one.
        QCOMPARE(groupOfEntry(500, 500), 1);
        QCOMPARE(groupOfEntry(501, 500), 2);
        QCOMPARE(groupOfEntry(1001, 500), 3);
        // Both numbers are padded to three digits.
        QCOMPARE(groupCaption(1, 3), S("第 001 组 共 003 组"));
        QCOMPARE(bookLine(S("RK01"), S("收据")), S("RK01【收据】"));
        // For a type without a fixed value the caption stays bare, even though a value is passed
        // in.
        QCOMPARE(faceValueCaption(false, S("RK01【定额】"), Decimal(50)), S("面值："));
        // The type comes from the bracketed part of the book line, and the trailing zero of 12.50
        // is dropped.
        QCOMPARE(faceValueCaption(true, S("RK01【定额】"), *Decimal::parse(QStringLiteral("12.50"))), S("面值：【定额】 12.5 元"));
    }

    // The rows agree with the width divided by the column, rounded up, plus one line: 4200 / 2100
    // gives 2 + 1 = 3, 4201 gives 3 + 1 = 4, and 2000 gives 1 + 1 = 2.
    void wrap_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lines");
        QTest::newRow("exactly twice the column") << 4200 << 3;
        QTest::newRow("one twip more") << 4201 << 4;
        QTest::newRow("narrower than the column") << 2000 << 2;
    }
    void wrap()
    {
        QFETCH(int, width);
        QFETCH(int, lines);
        QCOMPARE(wrapLineCount(width, 2100), lines);
        // ASCII commas are turned into full-width ones.
        QCOMPARE(fullWidthCommas(QStringLiteral("a,b,c")), S("a，b，c"));
    }

    // The books of the department and those shared with it, sorted by lengths first,
    // then its own layouts. A type's tax control and category are its own columns: a
    // printing device set up for a type does not make it tax-controlled.
    void books()
    {
        Db& db = Db::shared();
        // T4 has a fixed value of 50, tax control and a category; T2 has none of these, so the two
        // types can be told apart in each checked field.
        db.execute(S("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 面值, 税控, 类别) VALUES ('T4', '四字类型', 1, 50, 1, '发票'), "
                     "('T2', '收据', 0, NULL, 0, NULL)"));
        // This device is set up for T2, whose books must still come back without tax control
        // below.
        db.execute(S("INSERT INTO 票据税控机 (对应票据类型) VALUES ('T2')"));
        db.execute(S("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('100', 'T2'), ('99', 'T2'), ('7', 'T4'), ('55', 'T2')"));
        // L1 goes to the department itself, L2 to OTHER and L3 to FAR.
        db.execute(S("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('L1', ?), ('L2', 'OTHER'), ('L3', 'FAR')"),
                   {kDept});
        db.execute(S("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('L1', '100'), ('L1', '7'), ('L2', '99'), ('L3', '55')"));
        // OTHER shares its books with the department, which brings in book 99. FAR shares nothing,
        // so book 55 must stay out.
        db.execute(S("INSERT INTO 票据共用设置 (领用部门编号, 共用部门编号) VALUES ('OTHER', ?)"), {kDept});
        db.execute(S("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES (?, '自印收据', 'ZY', 0)"), {kDept});
        const QList<ReceiptBookEntry> b = loadBooks(db, kDept);
        QStringList got;
        for (const ReceiptBookEntry& e : b) got << QStringLiteral("%1:%2:%3").arg(e.EntryNo).arg(e.BookNo, e.TypeName);
        // Type names are ordered by length before the book numbers: both 收据 books come ahead of
        // book 7, whose type name has four characters. Within one type 99 precedes 100, which
        // plain text order would reverse. The entry number runs on into the department's own
        // layouts.
        QCOMPARE(got, (QStringList{S("1:99:收据"), S("2:100:收据"), S("3:7:四字类型"), S("4:ZY:自印收据")}));
        // Index 2 is book 7 of type T4, as the expected list above shows.
        QVERIFY(b[2].FixedValue && b[2].TaxControl);
        QCOMPARE(b[2].Category, S("发票"));
        QVERIFY(!b[0].TaxControl && !b[1].TaxControl);
        // A null category is read as an empty string.
        QVERIFY(b[0].Category.isEmpty());
        QCOMPARE(b[2].FaceValue, Decimal(50));
        // Own layouts have no row in 票据类型, and their category is 自定义.
        QCOMPARE(b[3].Category, S("自定义"));
    }

    void sheetsOnlyIssuedByTheDepartment()
    {
        const QString used = makeSheet(Kind::Used);
        const QString unused = makeSheet(Kind::Unused);
        // Without a department argument the whole book is listed, blank sheets included.
        QList<SheetEntry> all = sheetsOfBook(Db::shared(), kBook);
        // A blank sheet has no issuing department, so asking for the department's sheets leaves it
        // out.
        QList<SheetEntry> mine = sheetsOfBook(Db::shared(), kBook, kDept);
        // A ticked box without a department lists nothing rather than every sheet.
        QVERIFY(sheetsOfBook(Db::shared(), kBook, QString()).isEmpty());
        // The book also holds sheets of other tests, so the lists are searched for single numbers
        // and not compared in full.
        auto has = [](const QList<SheetEntry>& l, const QString& n) {
            return std::any_of(l.begin(), l.end(), [&](const SheetEntry& e) { return e.number == n; });
        };
        QVERIFY(has(all, used) && has(all, unused));
        QVERIFY(has(mine, used) && !has(mine, unused));
        const ReceiptDetail d = loadDetail(Db::shared(), kBook, used);
        QCOMPARE(d.lines.size(), 1);
        // makeSheet stores neither quantity nor price, and both are shown as zeros, the price with
        // two decimals.
        QCOMPARE(d.lines[0].quantity, QStringLiteral("0"));
        QCOMPARE(d.lines[0].price, QStringLiteral("0.00"));
        QCOMPARE(d.total, Decimal(100));
    }

    // Collecting a pre-issued receipt, with the closings around its date.
    void collect_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("closingDept");
        QTest::addColumn<int>("closingOffset"); // days from the collection date; 999: none
        QTest::addColumn<int>("dateOffset");    // collection date from the issue date
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no closing") << int(Kind::PreIssued) << QString() << 999 << 1 << S("现金") << QString();
        // A closing covers its own day. Collection is on 11 March, so a closing on the 11th
        // refuses it, while one on the 10th, in the next row, lets it through.
        QTest::newRow("closed on the date") << int(Kind::PreIssued) << kDept << 0 << 1 << S("现金") << S("该月已封帐,不能收款!");
        QTest::newRow("closed the day before") << int(Kind::PreIssued) << kDept << -1 << 1 << S("现金") << QString();
        // Only the closing of the department that collects counts.
        QTest::newRow("other department closed") << int(Kind::PreIssued) << S("D0") << 0 << 1 << S("现金") << QString();
        // Money that came in before the receipt was written is recorded on its own day.
        QTest::newRow("before the issue date") << int(Kind::PreIssued) << QString() << 999 << -1 << S("现金") << QString();
        QTest::newRow("no payment method") << int(Kind::PreIssued) << QString() << 999 << 1 << QString() << S("请选择收款方式");
        // The state of the sheet is refused with the same text whether it was collected before or
        // voided.
        QTest::newRow("already collected") << int(Kind::Used) << QString() << 999 << 3 << S("现金") << S("该票据不是预开票据，不能收款！");
        QTest::newRow("voided") << int(Kind::Voided) << QString() << 999 << 1 << S("现金") << S("该票据不是预开票据，不能收款！");
    }
    void collect()
    {
        QFETCH(int, kind);
        QFETCH(QString, closingDept);
        QFETCH(int, closingOffset);
        QFETCH(int, dateOffset);
        QFETCH(QString, method);
        QFETCH(QString, refusal);
        const QString n = makeSheet(kindOf(kind));
        const QDate date = kIssued.addDays(dateOffset);
        // The closing is set relative to the collection date, so that date has to be worked out
        // first.
        setClosing(closingDept, closingOffset == 999 ? QDate() : date.addDays(closingOffset));
        // A Used sheet already starts with 2 collected receivables, so a refusal is checked
        // against this count and not against 0.
        const int before = collectedRows(n);
        const QString got = collectPreIssued(Db::shared(), {kBook, n, date, S("收款员"), method, kDept});
        QCOMPARE(got, refusal);
        if (refusal.isEmpty()) {
            // Collecting the sheet has to mark both receivables that carry it, not the sheet
            // alone.
            QCOMPARE(collectedRows(n), 2);
            QCOMPARE(toDate(sheetValue(S("收款日期"), n)), date);
            QCOMPARE(sheetValue(S("收款方式"), n).toString(), method);
            QCOMPARE(
                Db::shared().scalar(S("SELECT MIN(收款人) FROM WYZJ WHERE 发票号码 = ? AND 票据入库单编号 = ?"), {n, kBook}).toString(),
                S("收款员"));
        } else {
            QCOMPARE(collectedRows(n), before);
        }
        // Cleared for the next rows and tests, which would otherwise be refused by this closing.
        setClosing(QString(), QDate());
    }

    // Two cashiers collect one receipt: the second is told, nothing is written twice.
    void twoConnectionsCollectOneReceipt()
    {
        // Both calls go for the same sheet, each over a connection of its own and with its own
        // date, collector and method, so a second write would be noticed.
        const QString n = makeSheet(Kind::PreIssued);
        Db second(QStringLiteral("second"));
        m_db->openSecond(second);
        QCOMPARE(collectPreIssued(Db::shared(), {kBook, n, kIssued.addDays(1), S("甲"), S("现金"), kDept}), QString());
        // The second connection already sees the first collection, so the sheet is no longer
        // pre-issued for it.
        QCOMPARE(collectPreIssued(second, {kBook, n, kIssued.addDays(2), S("乙"), S("刷卡"), kDept}), S("该票据不是预开票据，不能收款！"));
        QCOMPARE(sheetValue(S("收款人"), n).toString(), S("甲"));
        // Both receivables keep the first collector as well.
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = ? AND 收款人 = '甲'"), {n}).toInt(), 2);
        second.close();
    }

    // The state of the sheet and the closing are tried separately: the rows for a wrong state have
    // no closing, so their refusal can only come from the state.
    void reopen_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("closingOffset"); // from the issue date; 999: none
        QTest::addColumn<QString>("refusal");
        QTest::newRow("used") << int(Kind::Used) << 999 << QString();
        QTest::newRow("pre-issued, closed the day before") << int(Kind::PreIssued) << -1 << QString();
        QTest::newRow("closed on the issue date") << int(Kind::PreIssued) << 0 << S("开票日期小于封帐日期，不能重开票据！");
        // The closing on 12 March covers the issue as well as the collection, and the text names
        // the issue date because that one is tested first.
        QTest::newRow("closed on the collection date") << int(Kind::Used) << 2 << S("开票日期小于封帐日期，不能重开票据！");
        // 11 March lies after the issue on the 10th and before the collection on the 12th, which
        // is enough for a refusal.
        QTest::newRow("closed between") << int(Kind::Used) << 1 << S("开票日期小于封帐日期，不能重开票据！");
        QTest::newRow("voided") << int(Kind::Voided) << 999 << S("票据已作废，不能重开！");
        QTest::newRow("written off") << int(Kind::WrittenOff) << 999 << S("票据已核销，不能重开！");
        QTest::newRow("booked") << int(Kind::Booked) << 999 << S("票据已生成凭证，不能重开！");
        QTest::newRow("unused") << int(Kind::Unused) << 999 << S("票据未使用，不能重开！");
    }
    void reopen()
    {
        QFETCH(int, kind);
        QFETCH(int, closingOffset);
        QFETCH(QString, refusal);
        const QString n = makeSheet(kindOf(kind));
        setClosing(kDept, closingOffset == 999 ? QDate() : kIssued.addDays(closingOffset));
        // Taken per sheet, because a blank one has no lines and no receivables to begin with.
        const int linesBefore = lines(n), carryingBefore = carrying(n);
        // The name is written out in full because this slot is called reopen too and would hide
        // the function.
        QCOMPARE(receipts::receiptquery::reopen(Db::shared(), kBook, n, kDept), refusal);
        if (refusal.isEmpty()) {
            QCOMPARE(lines(n), 0);
            // The receivables are released and can be billed on another receipt.
            QCOMPARE(carrying(n), 0);
            QCOMPARE(contractRecords(n), 0);
            // Re-opening keeps the actual collection record but removes the contract one. Voiding
            // does it the other way round.
            QCOMPARE(actualRecords(n), 1);
            // Issue date, tax and amount are emptied, which turns the sheet back into a blank one.
            QVERIFY(sheetValue(S("开票日期"), n).isNull());
            QVERIFY(sheetValue(S("税额"), n).isNull());
            QVERIFY(sheetValue(S("金额"), n).isNull());
            QCOMPARE(stateWord(receipts::SheetRow{}), S("未使用"));
        } else {
            QCOMPARE(lines(n), linesBefore);
            QCOMPARE(carrying(n), carryingBefore);
        }
        setClosing(QString(), QDate());
    }

    // The collection date is tested on its own: a closing after the issue date that
    // covers the collection.
    void reopenRefusedByCollectionDate()
    {
        const QString n = makeSheet(Kind::Used);
        // Issue date before the closing is refused first; so close only the collection by
        // moving the issue date after the closing.
        Db::shared().execute(S("UPDATE 票据 SET 开票日期 = ? WHERE 入库单编号 = ? AND 票据编号 = ?"),
                             {dateTimeParam(QDateTime(kIssued.addDays(5), QTime(0, 0))), kBook, n});
        // The issue date is now 15 March and the closing 13 March, so the issue passes. The
        // collection on 12 March is still covered, and its own message has to appear.
        setClosing(kDept, kIssued.addDays(3));
        QCOMPARE(receipts::receiptquery::reopen(Db::shared(), kBook, n, kDept), S("收款日期小于封帐日期，不能重开票据！"));
        setClosing(QString(), QDate());
    }

    // A failure part-way changes nothing: the lines, receivables and the sheet stay.
    void reopenFailureChangesNothing()
    {
        const QString n = makeSheet(Kind::Used);
        Db& db = Db::shared();
        // With this table gone, one of the statements of re-opening fails after the action has
        // started.
        db.execute(S("ALTER TABLE 合同收款记录 RENAME TO 合同收款记录_x"));
        QVERIFY_THROWS_EXCEPTION(DbError, receipts::receiptquery::reopen(db, kBook, n, kDept));
        // Renamed back before the checks, since contractRecords reads this table and the later
        // tests need it.
        db.execute(S("ALTER TABLE 合同收款记录_x RENAME TO 合同收款记录"));
        // Lines, receivables, collection dates, issue date and contract record are all as
        // makeSheet left them, so whatever was written before the failure has been undone.
        QCOMPARE(lines(n), 1);
        QCOMPARE(carrying(n), 2);
        QCOMPARE(collectedRows(n), 2);
        QVERIFY(!sheetValue(S("开票日期"), n).isNull());
        QCOMPARE(contractRecords(n), 1);
    }

    void voiding_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("closingOffset"); // from the issue date; 999: none
        QTest::addColumn<int>("voidOffset");    // void date from the issue date
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("used") << int(Kind::Used) << 999 << 5 << S("数据错误") << QString();
        // An empty reason is stored as null, while the blanks in the next row are kept exactly as
        // typed.
        QTest::newRow("empty reason") << int(Kind::PreIssued) << 999 << 5 << QString() << QString();
        QTest::newRow("reason of blanks, as typed") << int(Kind::Used) << 999 << 5 << S("  ") << QString();
        // Voiding takes a sheet that was never issued, which re-opening refuses.
        QTest::newRow("blank sheet") << int(Kind::Unused) << 999 << 5 << S("无") << QString();
        QTest::newRow("closed the day before the issue") << int(Kind::PreIssued) << -1 << 5 << QString() << QString();
        QTest::newRow("closed on the issue date") << int(Kind::PreIssued) << 0 << 5 << QString() << S("开票日期小于封帐日期，不能作废！");
        // Only the issue and collection dates are held to the closing, not the void date.
        QTest::newRow("void date closed") << int(Kind::Unused) << 3 << 2 << QString() << QString();
        QTest::newRow("already voided") << int(Kind::Voided) << 999 << 5 << QString() << S("票据已作废！");
        // A written-off receipt can still be voided, although it cannot be re-opened.
        QTest::newRow("written off") << int(Kind::WrittenOff) << 999 << 5 << S("无") << QString();
        QTest::newRow("booked") << int(Kind::Booked) << 999 << 5 << QString() << S("票据已生成凭证，不能作废！");
    }
    void voiding()
    {
        QFETCH(int, kind);
        QFETCH(int, closingOffset);
        QFETCH(int, voidOffset);
        QFETCH(QString, reason);
        QFETCH(QString, refusal);
        const QString n = makeSheet(kindOf(kind));
        setClosing(kDept, closingOffset == 999 ? QDate() : kIssued.addDays(closingOffset));
        const int carryingBefore = carrying(n), actualBefore = actualRecords(n);
        // The Voided kind already has a void date, so a refusal must leave that date as it was and
        // not empty.
        const QVariant voidedBefore = sheetValue(S("作废日期"), n);
        QCOMPARE(voidReceipt(Db::shared(), {kBook, n, kIssued.addDays(voidOffset), reason, S("收款员"), kDept}), refusal);
        if (refusal.isEmpty()) {
            // The date handed in is stored, not the current day.
            QCOMPARE(toDate(sheetValue(S("作废日期"), n)), kIssued.addDays(voidOffset));
            QCOMPARE(sheetValue(S("作废人"), n).toString(), S("收款员"));
            if (reason.isEmpty())
                QVERIFY(sheetValue(S("作废原因"), n).isNull());
            else
                QCOMPARE(sheetValue(S("作废原因"), n).toString(), reason);
            QCOMPARE(carrying(n), 0);
            // Voiding deletes the actual collection record along with releasing the receivables.
            QCOMPARE(actualRecords(n), 0);
            // The contract record outlives the voiding; a blank sheet never had one.
            QCOMPARE(contractRecords(n), kindOf(kind) == Kind::Unused ? 0 : 1);
        } else {
            QCOMPARE(carrying(n), carryingBefore);
            QCOMPARE(actualRecords(n), actualBefore);
            QCOMPARE(sheetValue(S("作废日期"), n), voidedBefore);
        }
        setClosing(QString(), QDate());
    }

    void voidingAMissingSheetReleasesNothing()
    {
        // A receivable that carries a number for which the book has no sheet.
        Db::shared().execute(S("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, 票据入库单编号, 发票号码) VALUES ('01', '202403', ?, 'NOSUCH')"), {kBook});
        QCOMPARE(voidReceipt(Db::shared(), {kBook, S("NOSUCH"), kIssued, QString(), S("收款员"), kDept}), S("未找到相应票据！"));
        // The sheet is looked up before anything is released, so the receivable still carries the
        // number.
        QCOMPARE(carrying(S("NOSUCH")), 1);
    }

    void voidFailureChangesNothing()
    {
        const QString n = makeSheet(Kind::Used);
        Db& db = Db::shared();
        // Voiding writes to this table, so its absence makes the action fail part-way. The void
        // date and the receivables checked below must then be untouched.
        db.execute(S("ALTER TABLE 实际收款表 RENAME TO 实际收款表_x"));
        QVERIFY_THROWS_EXCEPTION(DbError, voidReceipt(db, {kBook, n, kIssued.addDays(5), QString(), S("收款员"), kDept}));
        db.execute(S("ALTER TABLE 实际收款表_x RENAME TO 实际收款表"));
        QVERIFY(sheetValue(S("作废日期"), n).isNull());
        QCOMPARE(carrying(n), 2);
    }

    void methodChange_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("closingOffset");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("used") << int(Kind::Used) << 999 << QString();
        QTest::newRow("pre-issued") << int(Kind::PreIssued) << 999 << QString();
        // Changing the method is held to the closing as well, with a text of its own.
        QTest::newRow("closed on the issue date") << int(Kind::Used) << 0 << S("该月已封帐,不能做任何处理!");
        // Voided and booked sheets share one refusal text, so the message does not tell which of
        // the two it was.
        QTest::newRow("voided") << int(Kind::Voided) << 999 << S("票据已作废或已生成凭证，不能更改收款方式！");
        QTest::newRow("booked") << int(Kind::Booked) << 999 << S("票据已作废或已生成凭证，不能更改收款方式！");
        QTest::newRow("unused") << int(Kind::Unused) << 999 << S("票据未使用，不能更改收款方式！");
    }
    void methodChange()
    {
        QFETCH(int, kind);
        QFETCH(int, closingOffset);
        QFETCH(QString, refusal);
        const QString n = makeSheet(kindOf(kind));
        setClosing(kDept, closingOffset == 999 ? QDate() : kIssued.addDays(closingOffset));
        // Used sheets start with 现金 and the others without a method, so a refusal is compared with
        // the value found here.
        const QVariant before = sheetValue(S("收款方式"), n);
        QCOMPARE(changeMethod(Db::shared(), kBook, n, S("微信"), kDept), refusal);
        // Counts the receivables that took over the new method; on success it has to be both of
        // them.
        const int changed =
            Db::shared()
                .scalar(S("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = ? AND 票据入库单编号 = ? AND 收款方式 = '微信'"), {n, kBook})
                .toInt();
        if (refusal.isEmpty()) {
            QCOMPARE(sheetValue(S("收款方式"), n).toString(), S("微信"));
            QCOMPARE(changed, 2);
        } else {
            QCOMPARE(sheetValue(S("收款方式"), n), before);
            QCOMPARE(changed, 0);
        }
        setClosing(QString(), QDate());
        // Runs after the closing is cleared, so the missing sheet is the sole reason for the
        // refusal.
        QCOMPARE(changeMethod(Db::shared(), kBook, S("NOSUCH2"), S("微信"), kDept), S("未找到相应票据！"));
    }

    // A department sharing the book of another sees the other's sheets but voids,
    // re-opens, collects and changes none of them, and its own sheets stay behind
    // its own closing.
    void sharedBookActions_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("issuerClosed");   // the closing of the department that issued the sheet
        QTest::addColumn<bool>("signedInClosed"); // the closing of the signed-in department (kDept)
        QTest::addColumn<bool>("own");            // the sheet is kDept's own, else kSharingDept's
        QTest::addColumn<QString>("refusal");
        // The three arrays share one index: 0 is voiding, 1 is re-opening.
        const QString closed[] = {S("开票日期小于封帐日期，不能作废！"), S("开票日期小于封帐日期，不能重开票据！")};
        const QString other[] = {S("该票据由其他部门（D8）开具，不能作废！"), S("该票据由其他部门（D8）开具，不能重开！")};
        const char* names[] = {"void", "reopen"};
        for (int a = 0; a < 2; ++a) {
            const QString act = S(names[a]);
            // Puts the action in front of the row name, as in "void: own, open", so the rows of
            // both actions stay distinct.
            auto row = [&](const char* what) -> QTestData& { return QTest::newRow(qPrintable(act + S(": ") + S(what))); };
            // An own sheet: the issuer is the signed-in department, one closing for both.
            row("own, open") << act << false << false << true << QString();
            // The issuer is the signed-in department here, so both flags stand for the same
            // closing.
            row("own, closed") << act << true << true << true << closed[a];
            // Another department's sheet, whatever is closed.
            row("other's, open") << act << false << false << false << other[a];
            // The refusal names the other department even where a closing would refuse too, so the
            // issuer is tested before the closing.
            row("other's, issuer closed") << act << true << false << false << other[a];
            row("other's, signed-in closed") << act << false << true << false << other[a];
            row("other's, both closed") << act << true << true << false << other[a];
        }
    }
    void sharedBookActions()
    {
        QFETCH(QString, action);
        QFETCH(bool, issuerClosed);
        QFETCH(bool, signedInClosed);
        QFETCH(bool, own);
        QFETCH(QString, refusal);
        const QString issuer = own ? kDept : kSharingDept;
        const QString n = makeSheet(Kind::Used, issuer);
        Db& db = Db::shared();
        // setClosing keeps a single closing, but two departments may be closed at once here, so
        // the rows are written directly.
        db.execute(S("DELETE FROM 封帐"));
        const QDate closing = kIssued.addDays(3); // covers the issue and the collection
        auto close = [&](const QString& dept) {
            db.execute(S("INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES (?, ?, ?)"), {dept, monthKeyOf(closing), closing});
        };
        if (issuerClosed) close(issuer);
        // For an own sheet the issuer is kDept and its closing was just inserted; without this
        // test it would be inserted twice.
        if (signedInClosed && !(own && issuerClosed)) close(kDept);
        const QString got = action == S("void") ? voidReceipt(db, {kBook, n, kIssued.addDays(5), QString(), S("收款员"), kDept})
                                                : receipts::receiptquery::reopen(db, kBook, n, kDept);
        QCOMPARE(got, refusal);
        // A refused action leaves both receivables on the sheet, a successful one releases them.
        QCOMPARE(carrying(n), refusal.isEmpty() ? 0 : 2);
        // The issuing department is emptied by a successful re-opening and in no other case; a
        // voided sheet keeps it.
        QCOMPARE(sheetValue(S("开票部门编号"), n).isNull(), refusal.isEmpty() && action == S("reopen"));
        // The counterpart for voiding: the void date is filled exactly when the sheet was voided.
        QCOMPARE(sheetValue(S("作废日期"), n).isNull(), !(refusal.isEmpty() && action == S("void")));
        db.execute(S("DELETE FROM 封帐"));
    }

    // Collecting and changing the method of another department's sheet are refused the same way.
    void sharedBookCollectAndMethod()
    {
        // Issued by D8 but handled by D9, so the state would allow collecting and only the issuer
        // stands in the way.
        const QString pre = makeSheet(Kind::PreIssued, kSharingDept);
        QCOMPARE(collectPreIssued(Db::shared(), {kBook, pre, kIssued.addDays(1), S("收款员"), S("现金"), kDept}),
                 S("该票据由其他部门（D8）开具，不能收款！"));
        QCOMPARE(collectedRows(pre), 0);
        const QString used = makeSheet(Kind::Used, kSharingDept);
        QCOMPARE(changeMethod(Db::shared(), kBook, used, S("微信"), kDept), S("该票据由其他部门（D8）开具，不能更改收款方式！"));
        QCOMPARE(sheetValue(S("收款方式"), used).toString(), S("现金"));
        // The department that issued them still can.
        QCOMPARE(collectPreIssued(Db::shared(), {kBook, pre, kIssued.addDays(1), S("收款员"), S("现金"), kSharingDept}), QString());
        // The same sheet and method as in the refused call above; the department alone makes the
        // difference.
        QCOMPARE(changeMethod(Db::shared(), kBook, used, S("微信"), kSharingDept), QString());
    }

    void findAndPreIssuedList()
    {
        const QString pre = makeSheet(Kind::PreIssued);
        const QString used = makeSheet(Kind::Used);
        // A sheet of the department whose issue date is missing is listed with an empty date.
        const QString undated = makeSheet(Kind::PreIssued);
        Db::shared().execute(S("UPDATE 票据 SET 开票日期 = NULL WHERE 入库单编号 = ? AND 票据编号 = ?"), {kBook, undated});
        QCOMPARE(findReceiptBook(Db::shared(), kDept, pre).value_or(QString()), kBook);
        // The number exists, but a department that did not issue it gets no book.
        QVERIFY(!findReceiptBook(Db::shared(), S("D0"), pre));
        // Pre-issued sheets of earlier tests are in the list too, so entries are looked up by
        // number.
        const QList<PreIssuedLine> l = preIssued(Db::shared(), kDept);
        // Returns an iterator into l, with l.end() for a number that is not listed.
        auto find = [&](const QString& n) { return std::find_if(l.begin(), l.end(), [&](const PreIssuedLine& x) { return x.number == n; }); };
        QVERIFY(find(pre) != l.end());
        QVERIFY(find(used) == l.end());
        QVERIFY(find(undated) != l.end());
        // Following the iterator is sound here because the check before it ends the test if the
        // sheet is not listed.
        QVERIFY(find(undated)->issued.isEmpty());
        // The item comes from the sheet's line in 票据开票数据, so the missing issue date does not
        // affect it.
        QCOMPARE(find(undated)->item, S("租金"));
    }
};

QTEST_MAIN(TestReceiptQuery)
#include "tst_receiptquery.moc"
