/*
 * Checks the receivables report by office and month from its figures up to its screen. The
 * expected table lies in a file outside the code, and ReportCheck runs a table function against
 * both databases and returns a text that is empty when they match. Since the other tests lean on
 * that check, one test feeds it wrong files to prove that it can fail. The last test drives the
 * real form through its controls, waits for the run to end and then reads the grid and the
 * recorded messages.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "common/db.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "reports/frm应收款管理处月份统计.h"
#include "reports/officemonth.h"
#include "support/findcontrol.h"
#include "support/reportcheck.h"

#ifndef CORVANTA_REPORTS_EXPECTED
#error "CORVANTA_REPORTS_EXPECTED names the folder of the expected tables (tests/reports/CMakeLists.txt)"
#endif

namespace {

// The screen's controls, found by their form names.
template <class T> T* ctl(const QWidget& w, const char* name)
{
    return ui::control<T>(&w, QString::fromUtf8(name));
}

// A printer that cannot start a document.
class StoppedPrinter : public RecordingSurface {
protected:
    // Throws before a document exists, so the screen's handling of a print error can be tested
    // without a device.
    void beginDoc() override { throw PrintError("打印机无法开始打印"); }
};

QString expectedFile(const QString& name)
{
    // The macro must be a string literal, because the compiler joins it to the slash next to it.
    return QStringLiteral(CORVANTA_REPORTS_EXPECTED "/") + name;
}

// Both offices over the fourteen months from 202412 to 202601. A month is given as its first day,
// and the last month is included.
reports::OfficeMonthConditions wholeFixture()
{
    return {{QStringLiteral("41"), QStringLiteral("42")}, QDate(2024, 12, 1), QDate(2026, 1, 1)};
}

ReportCheck::Table officeMonthTable(const reports::OfficeMonthConditions& c)
{
    // The conditions are captured by value: callers pass a temporary that is gone by the time the
    // check calls the function with a database.
    return [c](Db& db) { return report::shownRows(reports::officeMonthColumns(), reports::receivablesByOfficeMonth(db, c)); };
}

} // namespace

// The demonstration report (receivables by office and month) against the hand-worked
// table of tests/reports/expected/officemonth.tsv, on SQLite and PostgreSQL in one test.
class TestOfficeMonth : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportCheck> m_check;

private slots:
    void initTestCase() { m_check = std::make_unique<ReportCheck>(); }
    void cleanupTestCase() { m_check.reset(); }

    void figuresMatchTheHandWorkedTableOnBothBackEnds()
    {
        // The returned text doubles as the failure message, so a mismatch is explained in the test
        // output.
        const QString why = m_check->check(officeMonthTable(wholeFixture()), expectedFile(QStringLiteral("officemonth.tsv")));
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // One office and a window of months: only its rows, the totals of those.
    void oneOfficeAndAWindowOfMonths()
    {
        const reports::OfficeMonthConditions c{{QStringLiteral("42")}, QDate(2025, 12, 1), QDate(2026, 1, 1)};
        for (Db* db : {&m_check->sqlite(), &m_check->postgres()}) {
            const QList<QStringList> shown = report::shownRows(reports::officeMonthColumns(), reports::receivablesByOfficeMonth(*db, c));
            // The totals row covers the shown months alone: 4 + 7 = 11 and 5399.99 + 4200.01 =
            // 9600.00. The same call must give identical text from either database.
            QCOMPARE(shown, (QList<QStringList>{{"42 西区商场", "202512", "4", "5399.99"},
                                                 {"42 西区商场", "202601", "7", "4200.01"},
                                                 {"合计", "", "11", "9600.00"}}));
        }
    }

    // The check fails on a changed figure, a missing row and a missing file.
    void checkFailsOnAChangedFigureOrAMissingFile()
    {
        QFile original(expectedFile(QStringLiteral("officemonth.tsv")));
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(original.readAll());
        QTemporaryDir dir;
        // Returns the path of the copy, or an empty text if it cannot be created. The file object
        // is closed when the lambda returns, so the content is on disk before the check reads it.
        const auto writeCopy = [&](const QString& name, const QString& content) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::WriteOnly)) return QString();
            f.write(content.toUtf8());
            return f.fileName();
        };
        // The edit below silently does nothing when this text is absent, so its presence is
        // asserted first. The tab and line break tie the match to a whole last field.
        QVERIFY(text.contains(QStringLiteral("\t4200.01\n")));
        // The replacement works on a copy, as the unchanged text is needed again for the shortened
        // file.
        const QString changed = writeCopy(QStringLiteral("changed.tsv"), QString(text).replace(QStringLiteral("\t4200.01\n"), QStringLiteral("\t4200.00\n")));
        QVERIFY(m_check->check(officeMonthTable(wholeFixture()), changed).contains(QStringLiteral("4200.00")));
        QString shorter = text;
        shorter.remove(QStringLiteral("42 西区商场\t202412\t3\t3700.00\n"));
        QVERIFY(!m_check->check(officeMonthTable(wholeFixture()), writeCopy(QStringLiteral("short.tsv"), shorter)).isEmpty());
        // This path was never written. The check has to report that itself and not take a missing
        // table for an empty one.
        QVERIFY(m_check->check(officeMonthTable(wholeFixture()), dir.filePath(QStringLiteral("none.tsv"))).startsWith(QStringLiteral("missing")));
    }

    void conditionsAreCheckedBeforeAnyQuery_data()
    {
        QTest::addColumn<QStringList>("offices");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::newRow("no office") << QStringList{} << "202501" << "202502" << "请选择管理处！";
        QTest::newRow("month 13") << QStringList{"41"} << "202513" << "202601" << "年月非法";
        // A blank field is refused like an impossible month, not read as an open range.
        QTest::newRow("blank month") << QStringList{"41"} << "202501" << "" << "年月非法";
        QTest::newRow("reversed") << QStringList{"41"} << "202502" << "202501" << "起始年月不能大于终止年月！";
        // Both spellings of a month are accepted, with and without the hyphen, and a range of one
        // month is valid.
        QTest::newRow("fine") << QStringList{"41"} << "2025-01" << "202501" << "";
    }
    void conditionsAreCheckedBeforeAnyQuery()
    {
        QFETCH(QStringList, offices);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        // The refusal works from the conditions alone and gets no database, so no query can have
        // run by then.
        QCOMPARE(reports::officeMonthRefusal({offices, report::monthOf(from), report::monthOf(to)}), message);
    }

    // The screen: ticked office and months in, the figures and the totals row in the grid.
    void screenShowsTheFiguresOfItsConditions()
    {
        MessageRecorder rec;
        frm应收款管理处月份统计 screen;
        screen.resize(1024, 768);
        screen.show();
        // The tree is emptied and refilled with two known offices, so the ticks below do not
        // depend on what the form loaded by itself.
        ctl<TickTree>(screen, "TreeView1")->clear();
        ctl<TickTree>(screen, "TreeView1")->addNode(nullptr, QStringLiteral("41"), QStringLiteral("41 东区商场"));
        ctl<TickTree>(screen, "TreeView1")->addNode(nullptr, QStringLiteral("42"), QStringLiteral("42 西区商场"));
        // No office is ticked yet: the run must not start, and the user gets exactly one message.
        QVERIFY(!screen.runClicked());
        QCOMPARE(rec.texts(), QStringList{"请选择管理处！"});

        ctl<TickTree>(screen, "TreeView1")->setTicked(QStringLiteral("41"), true);
        ctl<QLineEdit>(screen, "Text1")->setText(QStringLiteral("202503"));
        ctl<QLineEdit>(screen, "Text2")->setText(QStringLiteral("202504"));
        // The spy has to exist before the click, or the end of a quick run could go unseen.
        QSignalSpy ended(&screen, &ReportScreen::runEnded);
        QTest::mouseClick(ctl<QPushButton>(screen, "Command1"), Qt::LeftButton);
        // wait() sees only signals that arrive after it is called, so this also relies on the run
        // ending after the click has returned. The limit is 30 seconds.
        QVERIFY(ended.wait(30000));
        QVERIFY(ended.at(0).at(0).toBool());
        const Grid* g = screen.resultGrid();
        // One head row, two months and the totals row.
        QCOMPARE(g->Rows(), 4);
        QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("4839.38"));
        QCOMPARE(g->TextMatrix(2, 2), QStringLiteral("7"));
        QCOMPARE(g->TextMatrix(3, 0), QStringLiteral("合计"));
        // The first month shows 4839.38, which leaves 4739.38 for the second.
        QCOMPARE(g->TextMatrix(3, 3), QStringLiteral("9578.76"));
        // Still the one refusal from before; a successful run adds no message.
        QCOMPARE(rec.messages.size(), 1);

        // A printer that cannot start says so, and the screen keeps its figures.
        StoppedPrinter stopped;
        // Declared after the printer, so the scope ends before the printer it refers to is
        // destroyed.
        SharedPrinterScope scope(stopped);
        screen.printClicked();
        // The print error is caught by the screen and becomes a second message; it must not escape
        // from printClicked().
        QCOMPARE(rec.messages.size(), 2);
        QCOMPARE(rec.last(), QStringLiteral("打印机无法开始打印"));
        QCOMPARE(g->Rows(), 4);
        QCOMPARE(stopped.documentsEnded(), 0);
    }
};

QTEST_MAIN(TestOfficeMonth)
#include "tst_officemonth.moc"
