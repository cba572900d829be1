// The voucher rules a test can call without a database or a window: state words,
// the list filter's date checks, pages of seven with their totals, the transfer
// voucher's groups and line pairs, the payment-method choice and attachment counts.
#include <QtTest/QtTest>

#include "common/text.h"
#include "vouchers/transfer.h"
#include "vouchers/voucherpages.h"
#include "vouchers/voucherrecords.h"

using namespace vouchers;

// Lets QTest::addColumn and QFETCH carry the enum in a QVariant. The macro specialises a Qt
// template, so it has to stand outside any namespace and name the type in full.
Q_DECLARE_METATYPE(vouchers::ListFilter)

namespace {

// The default accounts let a test vary only what should separate groups: month, item or one of the
// accounts. Month and accounts are plain ASCII and go through fromLatin1, while the item may be
// Chinese and needs S().
GatheredReceivable gathered(qint64 id, const char* month, int amount, const char* item, const char* credit = "510102",
                            const char* debit = "220301")
{
    GatheredReceivable r;
    r.id = id;
    r.collectedMonth = QString::fromLatin1(month);
    r.amount = Decimal(amount);
    r.creditAccount = QString::fromLatin1(credit);
    r.creditName = S("收入科目");
    r.itemName = S(item);
    r.debitAccount = QString::fromLatin1(debit);
    r.debitName = S("预收科目");
    return r;
}

// Flattens each line to summary, side and amount, so a whole voucher can be compared as one list
// that also fixes the order. The debit is shown if there is one; otherwise the line counts as
// credit.
QStringList lineTexts(const VoucherPages& p)
{
    QStringList out;
    for (const VoucherLine& l : p.lines())
        out << l.summary + (l.debit ? S(" 借 ") + amountCell(l.debit) : S(" 贷 ") + amountCell(l.credit));
    return out;
}

} // namespace

// The functions under test take all their input as arguments, even the transfer date, so no set-up
// is needed and the results do not depend on today's date.
class TestVoucherRules : public QObject {
    Q_OBJECT

private slots:
    void stateWords_data()
    {
        QTest::addColumn<QDate>("submitted");
        QTest::addColumn<QDate>("voided");
        QTest::addColumn<QDate>("decided");
        QTest::addColumn<int>("approval"); // -1: empty
        QTest::addColumn<QString>("word");
        const QDate d(2020, 3, 10);
        QTest::newRow("saved") << QDate() << QDate() << QDate() << -1 << S("未提交");
        QTest::newRow("voided") << QDate() << d << QDate() << -1 << S("已作废");
        QTest::newRow("submitted") << d << QDate() << QDate() << -1 << S("审核中");
        QTest::newRow("approved") << d << QDate() << d << 1 << S("审核通过");
        QTest::newRow("rejected") << d << QDate() << d << 0 << S("审核未通过");
        // A decision date without an approval flag reads as rejected; only a flag of 1 gives
        // approval.
        QTest::newRow("decided without flag") << d << QDate() << d << -1 << S("审核未通过");
        // The voided date counts only for a voucher that was never submitted. Once submitted, the
        // approval decides the word, even with a voided date present.
        QTest::newRow("submitted and voided follows approval") << d << d << d << 1 << S("审核通过");
    }
    void stateWords()
    {
        QFETCH(QDate, submitted);
        QFETCH(QDate, voided);
        QFETCH(QDate, decided);
        QFETCH(int, approval);
        QFETCH(QString, word);
        // The column is a plain int, so -1 stands for a missing flag and is turned into nullopt
        // here; 0 must stay a real value because it means rejected.
        QCOMPARE(stateWord(submitted, voided, decided, approval < 0 ? std::nullopt : std::optional<int>(approval)), word);
    }

    // The rows fix the order of the checks as well as their messages: blank start, blank end,
    // unreadable date, then end before start. The first that fails gives the message.
    void filterDates_data()
    {
        QTest::addColumn<ListFilter>("filter");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::newRow("default ignores the boxes") << ListFilter::Default << QString() << S("x") << QString();
        QTest::newRow("pending ignores the boxes") << ListFilter::NotSubmitted << S("x") << QString() << QString();
        QTest::newRow("both blank: start first") << ListFilter::Approved << QString() << QString() << S("起始日期不能为空!");
        // "3月" is no date, yet the blank end is reported, so both boxes are checked for content
        // before either is parsed. A single space counts as blank.
        QTest::newRow("no date and blank end: end first") << ListFilter::Approved << S("3月") << S(" ") << S("结束日期不能为空!");
        // 2020 is a leap year, but February still ends on the 29th, so a well-formed text is
        // refused when the day does not exist.
        QTest::newRow("not a date") << ListFilter::Rejected << S("2020-02-30") << S("2020-03-15") << S("日期格式输入不正确!");
        QTest::newRow("end before start") << ListFilter::Rejected << S("2020-03-15") << S("2020-03-14") << S("结束日期不能小于起始日期!");
        // Slashes and a month without a leading zero are accepted, and a range of one day is
        // valid.
        QTest::newRow("same day passes") << ListFilter::Approved << S("2020-03-15") << S("2020/3/15") << QString();
    }
    void filterDates()
    {
        QFETCH(ListFilter, filter);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        QDate from, to;
        QCOMPARE(filterRefusal(filter, start, end, &from, &to), message);
        // Only an accepted filter that uses the boxes fills the two dates; the Default and
        // NotSubmitted rows pass without reading them, so there is nothing to compare.
        if (message.isEmpty() && filter == ListFilter::Approved) {
            QCOMPARE(from, QDate(2020, 3, 15));
            QCOMPARE(to, QDate(2020, 3, 15));
        }
    }

    // Lines 1.00, 2.00, ... n.00 on the credit side, every third also a debit of 1.
    void pagesOfSeven_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("lastPageLines");
        QTest::addColumn<QString>("lastPageCredit");
        QTest::addColumn<QString>("credit");
        QTest::newRow("7") << 7 << 1 << 7 << S("28.00") << S("28.00");
        QTest::newRow("8") << 8 << 2 << 1 << S("8.00") << S("36.00");
        QTest::newRow("14") << 14 << 2 << 7 << S("77.00") << S("105.00");
        QTest::newRow("15") << 15 << 3 << 1 << S("15.00") << S("120.00");
        // Without lines there are no pages, so the checks below ask for page 0 and must get an
        // empty page with a zero sum.
        QTest::newRow("none") << 0 << 0 << 0 << S("0.00") << S("0.00");
    }
    void pagesOfSeven()
    {
        QFETCH(int, lines);
        QFETCH(int, pages);
        QFETCH(int, lastPageLines);
        QFETCH(QString, lastPageCredit);
        QFETCH(QString, credit);
        VoucherPages p;
        for (int i = 1; i <= lines; ++i)
            p.append({QStringLiteral("L%1").arg(i), QString(), QString(), Decimal(i), i % 3 == 0 ? std::optional<Decimal>(Decimal(1)) : std::nullopt});
        QCOMPARE(p.pageCount(), pages);
        QCOMPARE(p.page(pages).size(), lastPageLines);
        QCOMPARE(p.pageCredit(pages).toString(2), lastPageCredit);
        QCOMPARE(p.credit().toString(2), credit);
        // Integer division counts the lines that carry a debit of 1: with 8 lines these are L3 and
        // L6, so the total is 2.
        QCOMPARE(p.debit(), Decimal(lines / 3));
        // A page past the last is empty rather than an error.
        QVERIFY(p.page(pages + 1).isEmpty());
        if (lines > 7) QCOMPARE(p.page(2).first().summary, QStringLiteral("L8"));
    }

    void pageTexts()
    {
        QCOMPARE(pageLabel(3, 3), S("第 3 张 共 3 张"));
        QCOMPARE(pageNumberText(QStringLiteral("I202003000012"), 2), QStringLiteral("I202003000012-02"));
        QCOMPARE(pageNumberText(QString(), 1), QStringLiteral("-01"));
        // A missing amount gives an empty cell, unlike a zero.
        QCOMPARE(amountCell(std::nullopt), QString());
        QCOMPARE(amountCell(Decimal::fromText(QStringLiteral("-3.5"))), QStringLiteral("-3.50"));
    }

    // Four groups give eight lines: the fourth group's credit opens page 2, so page 1's
    // debit exceeds its credit by that sum while the voucher's totals agree.
    void transferPairsBreakAcrossPages()
    {
        const QDate march(2020, 3, 10);
        const QList<TransferGroup> groups =
            groupTransfer({gathered(1, "202002", 100, "物业管理费", "510101"), gathered(2, "202002", 200, "物业管理费", "510102"),
                           gathered(3, "202001", 300, "停车费", "510103"), gathered(4, "202002", 400, "水费", "510104")},
                          march);
        // The four credit accounts differ, so no two receivables merge.
        QCOMPARE(groups.size(), 4);
        const VoucherPages p = transferPages(groups);
        QCOMPARE(p.pageCount(), 2);
        QCOMPARE(p.lines().size(), 8);
        const VoucherLine eighth = p.page(2).first();
        QVERIFY(eighth.credit && !eighth.debit);
        // Compared with the line's own credit instead of a fixed sum, so the test does not depend
        // on which group comes last.
        QCOMPARE(p.pageDebit(1) - p.pageCredit(1), *eighth.credit);
        QCOMPARE(p.debit(), Decimal(1000));
        QCOMPARE(p.credit(), Decimal(1000));
    }

    // Collected before January of the transfer year: previous years, listed first. A
    // receivable that comes twice (two nature rows of its item) counts once.
    void transferGroupsByCollectionYear()
    {
        // The two 2019 receivables merge into 100 + 50 = 150. Id 3 appears twice, and adding it
        // twice would give 200. Month 202001 already belongs to the transfer year and forms its
        // own group of 300.
        const QList<GatheredReceivable> rows{gathered(1, "201912", 100, "物业管理费"), gathered(2, "202001", 300, "物业管理费"),
                                             gathered(3, "201911", 50, "物业管理费"), gathered(3, "201911", 50, "物业管理费")};
        QCOMPARE(lineTexts(transferPages(groupTransfer(rows, QDate(2020, 3, 1)))),
                 (QStringList{S("历年预收物业管理费款 借 150.00"), S("物业管理费收入 贷 150.00"), S("今年预收物业管理费款 借 300.00"),
                              S("物业管理费收入 贷 300.00")}));
        // A January transfer gathers only what was collected in earlier years.
        QCOMPARE(lineTexts(transferPages(groupTransfer({rows[0], rows[2]}, QDate(2020, 1, 20)))),
                 (QStringList{S("历年预收物业管理费款 借 150.00"), S("物业管理费收入 贷 150.00")}));
    }

    void transferLinesOfAnUnnamedItem()
    {
        // The item name is placed inside fixed wording: "物业管理费" gives "历年预收物业管理费款" and "物业管理费收入".
        // With an empty name only the wording is left.
        const VoucherPages p = transferPages(groupTransfer({gathered(1, "201905", 10, "")}, QDate(2020, 4, 1)));
        QCOMPARE(p.lines().at(0).summary, S("历年预收款"));
        QCOMPARE(p.lines().at(1).summary, S("收入"));
        QCOMPARE(p.lines().at(0).accountCode, QStringLiteral("220301"));
        QCOMPARE(p.lines().at(1).accountCode, QStringLiteral("510102"));
    }

    void sevenGroupsFillTwoPages()
    {
        QList<GatheredReceivable> rows;
        // Only the debit account differs, 220300 to 220306, and that alone keeps the seven groups
        // apart. Each gives a debit and a credit line, so 14 lines fill both pages exactly. The
        // temporary behind qPrintable lives until the call has copied it.
        for (int i = 0; i < 7; ++i) rows << gathered(i + 1, "202002", 10 * (i + 1), "物业管理费", "510102", qPrintable(QStringLiteral("22030%1").arg(i)));
        const VoucherPages p = transferPages(groupTransfer(rows, QDate(2020, 3, 5)));
        QCOMPARE(p.lines().size(), 14);
        QCOMPARE(p.pageCount(), 2);
    }

    // The key has four parts separated by "*". The second and third together become the method
    // tag, and a last part of 1 switches the fee field on.
    void paymentMethodChoice_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("methodTag");
        QTest::addColumn<QString>("feeTag");
        QTest::newRow("rate 0.006") << S("3*660301*手续费*1") << S("0.006") << true << false << S("手续费费率") << S("0.006")
                                    << S("660301*手续费") << QString();
        // With a zero rate the fee cannot be calculated, so the field becomes editable and starts
        // empty, and its caption asks for an amount instead of a rate.
        QTest::newRow("fee without rate") << S("4*660301*手续费*1") << S("0") << true << true << S("手续费费用") << QString()
                                          << S("660301*手续费") << S("0");
        // The rate of 0.01 has no effect here: the last part of the key is 0, so the field is off
        // and shows "0".
        QTest::newRow("no fee") << S("1***0") << S("0.01") << false << false << QString() << S("0") << QString() << QString();
        // A last part of 2 marks the entry for all methods: the fee is off and the tag is "全部"
        // instead of an account.
        QTest::newRow("all without fee") << S("***2") << S("0") << false << false << QString() << S("0") << S("全部") << QString();
    }
    void paymentMethodChoice()
    {
        QFETCH(QString, key);
        QFETCH(QString, rate);
        PaymentMethodItem it;
        it.key = key;
        it.rate = Decimal::fromText(rate);
        const FeeChoice c = chooseMethod(it);
        // QTEST compares with the named column of the current row, so the expected values need no
        // QFETCH.
        QTEST(c.feeEnabled, "enabled");
        QTEST(c.feeEditable, "editable");
        QTEST(c.caption, "caption");
        QTEST(c.feeText, "text");
        QTEST(c.methodTag, "methodTag");
        QTEST(c.feeTag, "feeTag");
    }

    void attachmentCounts()
    {
        AttachmentRow one;
        one.id = 7;
        AttachmentRow range;
        range.number = QStringLiteral("000101-000105");
        AttachmentRow marked;
        marked.number = S("000110-000111(退票)");
        // A row without a number counts as one attachment. A range includes both ends, so 101 to
        // 105 makes 5, and a remark in brackets after it is ignored, so 110 to 111 makes 2.
        QCOMPARE(attachmentCount({one, range, marked}), 1 + 5 + 2);
        QCOMPARE(attachmentCount({}), 0);
    }
};

QTEST_MAIN(TestVoucherRules)
#include "tst_voucherrules.moc"
