// The collection screen's state without a window: month runs, ticks with their
// receipt lines and totals, merged lists and the locate bar.
#include <QtTest>

#include "collection/frontdesk.h"

using namespace collection;

namespace {

// Builds an open receivable with just the fields the state works on. Code "01" gets the rent name
// and any other code the management fee name; the payer is HT1 unless a test needs several payers.
OpenReceivable row(qint64 id, const char* code, const char* month, const char* amount, const char* payer = "HT1")
{
    OpenReceivable r;
    r.id = id;
    r.itemCode = QString::fromLatin1(code);
    r.itemName = r.itemCode == QLatin1String("01") ? QStringLiteral("租金") : QStringLiteral("物业管理费");
    r.month = QString::fromLatin1(month);
    r.amount = Decimal::fromText(QString::fromLatin1(amount));
    r.hasAmount = true;
    r.payerKey = QString::fromLatin1(payer);
    return r;
}

} // namespace

// Each test builds its own state, list or search object and no database is involved, so the tests
// do not depend on each other or on their order.
class TestFrontDesk : public QObject {
    Q_OBJECT

private slots:
    // The summary follows the order of the months as given and does not sort them. A month joins a
    // run when it is the one right after the month before it.
    void monthRuns_data()
    {
        QTest::addColumn<QStringList>("months");
        QTest::addColumn<QString>("summary");
        QTest::newRow("run and a gap") << QStringList{"202401", "202402", "202403", "202405"} << "202401-202403,202405";
        QTest::newRow("same month twice") << QStringList{"202401", "202401"} << "202401";
        // 202501 follows 202412 although the numbers are 89 apart, so the step to the next month
        // must follow the calendar and not add 1.
        QTest::newRow("over the year end") << QStringList{"202412", "202501"} << "202412-202501";
        QTest::newRow("gap") << QStringList{"202401", "202403"} << "202401,202403";
        QTest::newRow("single") << QStringList{"202401"} << "202401";
        QTest::newRow("none") << QStringList{} << "";
        // 202413 is kept as it stands but joins nothing. It also separates 202401 from 202402,
        // which would otherwise form a run.
        QTest::newRow("month 13 stands alone") << QStringList{"202401", "202413", "202402"} << "202401,202413,202402";
        QTest::newRow("earlier month ends a run") << QStringList{"202403", "202404", "202401"} << "202403-202404,202401";
        QTest::newRow("not a number") << QStringList{"abc", "202401"} << "abc,202401";
        QTest::newRow("run ended by a text that is no month") << QStringList{"202401", "202402", "202403", "abc"} << "202401-202403,abc";
    }
    void monthRuns()
    {
        QFETCH(QStringList, months);
        QFETCH(QString, summary);
        QCOMPARE(monthSummary(months), summary);
    }

    // mergeMonthRun takes the index by reference and leaves it on the last month it used, not on
    // the one after. From 0 it covers 202401 and 202402 and stops at 1, so a loop's own increment
    // goes on with 202404.
    void runMovesTheIndex()
    {
        const QStringList m{"202401", "202402", "202404"};
        int i = 0;
        QCOMPARE(mergeMonthRun(m, i), QStringLiteral("202401-202402"));
        QCOMPARE(i, 1);
        i = 2;
        QCOMPARE(mergeMonthRun(m, i), QStringLiteral("202404"));
        QCOMPARE(i, 2);
    }

    // Ticking makes lines by fee item and amount with their month runs; unticking
    // gives every figure back and drops an empty line.
    void tickAndUntick()
    {
        FrontDeskState s;
        Payer p;
        p.kind = PayerKind::Contract;
        p.keys = QStringList{"HT1"};
        // Rows are ticked by position but reported by id, which here is the position plus one. Row
        // 4 has the same fee item with another amount and stays unticked, which leaves 202403 out
        // of the rent line.
        s.load(p, {row(1, "01", "202401", "1000"), row(2, "01", "202402", "1000"), row(3, "02", "202401", "0.5"),
                   row(4, "01", "202404", "1000"), row(5, "01", "202403", "900")});
        QVERIFY(s.tick(0).ok);
        QVERIFY(s.tick(1).ok);
        QVERIFY(s.tick(3).ok);
        // Three rents of 1000 share one line and the 0.50 fee gets its own, so four ticks make two
        // lines and 3000.50 in total.
        QVERIFY(s.tick(2).ok);
        QCOMPARE(s.tickedTotalText(), QStringLiteral("3000.50"));
        QVERIFY(s.dailyCollectionInProgress());
        QCOMPARE(s.lines().size(), 2);
        QCOMPARE(s.lines().at(0).line.数量, Decimal(3));
        QCOMPARE(s.lines().at(0).line.摘要, QStringLiteral("202401-202402,202404"));
        QCOMPARE(s.linesTotal(), s.tickedTotal());
        // Takes 202402 out of the line. The month text is made anew, so the run 202401-202402
        // shrinks to 202401 and the amount falls from 3000 to 2000.
        QVERIFY(s.untick(1).ok);
        QCOMPARE(s.lines().at(0).line.摘要, QStringLiteral("202401,202404"));
        QCOMPARE(s.lines().at(0).line.金额.toString(2), QStringLiteral("2000.00"));
        // Row 2 was alone on its line, so the line goes with it. Rows 0 and 3 stay ticked, which
        // are the ids 1 and 4.
        QVERIFY(s.untick(2).ok);
        QCOMPARE(s.lines().size(), 1);
        QCOMPARE(s.tickedTotalText(), QStringLiteral("2000.00"));
        QCOMPARE(s.tickedIds(), (QList<qint64>{1, 4}));
        s.untickAll();
        QVERIFY(s.lines().isEmpty());
        QCOMPARE(s.tickedTotalText(), QStringLiteral("0.00"));
    }

    void lineLimit()
    {
        FrontDeskState s;
        // The two values are whether the receipt is recorded and how many lines it may have. With
        // a limit of 1, the second fee item has no line to go to.
        s.setReceiptChoice({true, 1});
        s.load(Payer{PayerKind::Contract, {"HT1"}, {}, {}}, {row(1, "01", "202401", "10"), row(2, "02", "202401", "20")});
        QVERIFY(s.tick(0).ok);
        const Outcome o = s.tick(1);
        QVERIFY(!o.ok);
        QCOMPARE(o.message, QStringLiteral("您所选发票只能输入1个收费项目"));
        // A refused tick changes nothing: the row stays unticked and its 20 is not in the total.
        QVERIFY(!s.isTicked(1));
        QCOMPARE(s.tickedTotalText(), QStringLiteral("10.00"));
    }

    // A row ticked under a receipt type and unticked after choosing "不记录票据信息"
    // leaves no line behind.
    void untickAfterSwitchingToNoRecord()
    {
        FrontDeskState s;
        s.load(Payer{PayerKind::Contract, {"HT1"}, {}, {}}, {row(1, "01", "202401", "10"), row(2, "01", "202402", "10")});
        s.tick(0);
        s.setReceiptChoice({false, 200});
        // Under the new choice the row counts as ticked but is not added to the line, whose
        // quantity stays at 1.
        s.tick(1);
        QCOMPARE(s.lines().size(), 1);
        QCOMPARE(s.lines().first().line.数量, Decimal(1));
        s.untick(0);
        QVERIFY(s.lines().isEmpty());
        // Row 1 is still ticked without a line. In this mode the ticked total can therefore be
        // higher than the total of the lines.
        QCOMPARE(s.tickedTotalText(), QStringLiteral("10.00"));
    }

    void tickDueRows()
    {
        FrontDeskState s;
        s.load(Payer{PayerKind::Household, {"5"}, {}, {}},
               {row(1, "01", "202401", "10", "5"), row(2, "01", "202402", "10", "5"), row(3, "01", "202403", "10", "6")});
        // Due means up to and including the given month, so 202401 and 202402 are ticked and
        // 202403 is not.
        s.tickDue(QStringLiteral("202402"));
        QCOMPARE(s.tickedRows(), (QList<int>{0, 1}));
        s.tick(2);
        // Two ticked rows belong to payer 5, yet its key is listed once.
        QCOMPARE(s.tickedPayerKeys(), (QStringList{"5", "6"}));
        s.untickAll();
        QVERIFY(s.tickedRows().isEmpty());
    }

    // At the line limit the due rows that join a line already made are still ticked;
    // the refusal of the others is told once.
    void tickDueGoesOnPastTheLineLimit()
    {
        FrontDeskState s;
        s.setReceiptChoice({true, 1});
        s.load(Payer{PayerKind::Contract, {"HT1"}, {}, {}},
               {row(1, "01", "202401", "10"), row(2, "02", "202401", "20"), row(3, "01", "202402", "10")});
        const ::Outcome o = s.tickDue(QStringLiteral("202402"));
        QVERIFY(!o.ok);
        QCOMPARE(o.message, QStringLiteral("您所选发票只能输入1个收费项目"));
        // Row 0 makes the one permitted line, row 1 would need a second and is refused, and row 2
        // joins the line of row 0. Stopping at the first refusal would have left row 2 unticked.
        QCOMPARE(s.tickedRows(), (QList<int>{0, 2}));
        QCOMPARE(s.tickedTotalText(), QStringLiteral("20.00"));
        QCOMPARE(s.lines().size(), 1);
    }

    void mergeList()
    {
        MergeList m;
        // No contract chosen: its blank entry is listed and names no payer.
        m.open(PayerKind::ContractMerge, {{QStringLiteral(" "), QString()}});
        QCOMPARE(m.entries().size(), 1);
        QVERIFY(m.keys().isEmpty());
        m.remove(0);
        QVERIFY(m.add({QStringLiteral("HT1 甲"), QStringLiteral("HT1")}));
        QString msg;
        // Contracts are compared by key and not by caption: the same HT1 with an overdue mark in
        // its text is still a duplicate.
        QVERIFY(!m.add({QStringLiteral("HT1 甲 [已超期]"), QStringLiteral("HT1")}, &msg));
        QCOMPARE(msg, QStringLiteral("列表中已存在相同的合同信息，请重新选择"));
        QVERIFY(m.add({QStringLiteral("HT2 乙"), QStringLiteral("HT2")}));
        m.remove(0);
        QCOMPARE(m.keys(), QStringList{"HT2"});

        // The same household twice is listed twice and loaded once.
        m.open(PayerKind::Household, {{QStringLiteral("A101 张三"), QStringLiteral("7")}});
        QVERIFY(m.add({QStringLiteral("A101 张三"), QStringLiteral("7")}));
        // open() starts a new list. The HT2 entry left from the contracts is gone, otherwise there
        // would be three entries.
        QCOMPARE(m.entries().size(), 2);
        QCOMPARE(m.keys(), QStringList{"7"});
    }

    // Matches at 3, 8 and 15: three hits, then "查询结束！", then from the top again.
    void locateSteps()
    {
        // Positions are counted from 1, which leaves 0 free to mean no hit or nothing to un-mark.
        QStringList texts;
        for (int i = 1; i <= 16; ++i)
            texts << (i == 3 || i == 8 || i == 15 ? QStringLiteral("甲%1").arg(i) : QStringLiteral("乙%1").arg(i));
        LocateSearch l;
        // The search text is trimmed first; with its blanks it would match none of these texts.
        QCOMPARE(l.next(texts, QStringLiteral(" 甲 ")).found, 3);
        QCOMPARE(l.caption(), QStringLiteral("下一个"));
        LocateSearch::Step s = l.next(texts, QStringLiteral("甲"));
        QCOMPARE(s.found, 8);
        QCOMPARE(s.unmark, 3);
        QCOMPARE(l.next(texts, QStringLiteral("甲")).found, 15);
        // Only text 16 is left after the hit at 15 and it does not match, so the walk ends and
        // hands back 15 to be un-marked.
        s = l.next(texts, QStringLiteral("甲"));
        QCOMPARE(s.found, 0);
        QCOMPARE(s.unmark, 15);
        QCOMPARE(s.message, QStringLiteral("查询结束！"));
        QCOMPARE(l.caption(), QStringLiteral("查询"));
        QCOMPARE(l.next(texts, QStringLiteral("甲")).found, 3);
        // The message for a miss depends on what came before. The hit at 3 is still remembered, so
        // the first miss just ends the walk; the second has no hit behind it and says that nothing
        // was found.
        QCOMPARE(l.next(texts, QStringLiteral("丙")).message, QStringLiteral("查询结束！"));
        QCOMPARE(l.next(texts, QStringLiteral("丙")).message, QStringLiteral("未能定位到您所查询的客户信息！"));
    }

    // A rebuilt tree or another payer type starts the search at the top but keeps the
    // old hit's position: a hit there un-marks nothing, a miss ends the walk with
    // "查询结束！" (not "未能定位…"), and no position outside the tree is touched.
    void locateAfterRebuild()
    {
        LocateSearch l;
        QStringList big;
        for (int i = 1; i <= 20; ++i) big << QStringLiteral("x%1").arg(i);
        QCOMPARE(l.next(big, QStringLiteral("x20")).found, 20);
        l.restart();
        const QStringList small{QStringLiteral("x20"), QStringLiteral("y")};
        const LocateSearch::Step s = l.next(small, QStringLiteral("x20"));
        QCOMPARE(s.found, 1);
        QCOMPARE(s.unmark, 0);
        l.restart();
        const LocateSearch::Step miss = l.next(small, QStringLiteral("z"));
        QCOMPARE(miss.message, QStringLiteral("查询结束！"));
        // The hit at 1 lies inside the two-entry tree, so it is handed back to be un-marked.
        // Further down the old hit is at 20, outside the same tree, and 0 comes back instead.
        QCOMPARE(miss.unmark, 1);
        QCOMPARE(l.position(), 0);
        QCOMPARE(l.next(small, QStringLiteral("z")).message, QStringLiteral("未能定位到您所查询的客户信息！"));
        l.next(big, QStringLiteral("x20"));
        l.restart();
        const LocateSearch::Step outside = l.next(small, QStringLiteral("z"));
        QCOMPARE(outside.message, QStringLiteral("查询结束！"));
        QCOMPARE(outside.unmark, 0);
        // Stepping past a tree that shrank without a reset un-marks nothing outside it.
        LocateSearch k;
        k.next(big, QStringLiteral("x2"));
        // "x2" is found in x2 first and then in x20, so the remembered position is 20 when the
        // list shrinks to one entry.
        k.next(big, QStringLiteral("x2"));
        const LocateSearch::Step t = k.next(QStringList{QStringLiteral("a")}, QStringLiteral("x2"));
        QCOMPARE(t.unmark, 0);
        QCOMPARE(t.message, QStringLiteral("查询结束！"));
    }
};

QTEST_MAIN(TestFrontDesk)
#include "tst_frontdesk.moc"
