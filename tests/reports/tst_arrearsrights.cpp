// The report screens' office lists as the demo's users find them. The arrears and
// overpayment screens: the demo manager's department holds the budget review right, so
// every commercial office is open to choose and none is chosen for him, and the
// street's contract prepayment is reached by choosing it. The detail summaries list the
// offices linked to the user's department, for the super user too (who has none).
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QtTest>

#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/text.h"
#include "reports/arrears.h"
#include "common/session.h"
#include "reports/arrearsscreen.h"
#include "reports/Frm明细汇总表.h"
#include "reports/frm月分析报表.h"
#include "reports/Frm综合月明细汇总表.h"
#include "support/demosession.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

// The screens' controls by their form control names.
static TickTree* arOffices(ArrearsReportScreen& s) { return ui::control<TickTree>(&s, S("List1")); }
static QCheckBox* arAllOffices(ArrearsReportScreen& s) { return ui::control<QCheckBox>(&s, S("Check1")); }
static TickTree* arFeeItems(ArrearsReportScreen& s) { return ui::control<TickTree>(&s, S("List2")); }
static QCheckBox* arAllFeeItems(ArrearsReportScreen& s) { return ui::control<QCheckBox>(&s, S("Check2")); }
static QListWidget* dsOffices(DetailSummaryScreen& s) { return ui::control<QListWidget>(&s, S("Combo1")); }
static TickTree* dsFeeItems(DetailSummaryScreen& s) { return ui::control<TickTree>(&s, S("TreeView2")); }

using reports::ArrearsKind;

// A single TestDb serves the whole suite, so a test that adds rows or changes the session has to
// put things back itself.
class TestArrearsRights : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    // Runs once, ahead of the tests. The sign-in follows the creation of the database, and a
    // failed check here makes Qt Test skip the test functions.
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }
    void cleanupTestCase() { m_db.reset(); }

    // The kind travels as an int and is cast back to ArrearsKind in the test, so the enum needs no
    // metatype declaration.
    void demoManagerChoosesAnyOffice_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("项目欠费汇总统计") << int(ArrearsKind::ArrearsByOffice);
        QTest::newRow("项目欠费统计") << int(ArrearsKind::ArrearsByAccount);
        QTest::newRow("项目溢收汇总统计") << int(ArrearsKind::AdvanceByOffice);
        QTest::newRow("项目溢收统计") << int(ArrearsKind::AdvanceByAccount);
    }
    void demoManagerChoosesAnyOffice()
    {
        QFETCH(int, kind);
        // Declared before the screen, so it is destroyed after it and still stands while the
        // screen is torn down.
        MessageRecorder rec;
        ArrearsReportScreen screen{ArrearsKind(kind)};
        QVERIFY(arOffices(screen)->isEnabled());
        QVERIFY(arAllOffices(screen)->isEnabled());
        QVERIFY(arOffices(screen)->tickedKeys().isEmpty());
        // The office code doubles as the failure text, so a failed run names the office that is
        // missing from the tree.
        for (const char* office : {"32", "33", "34"}) QVERIFY2(arOffices(screen)->node(S(office)), office);
    }

    // Fee items by code as text, a retired one too.
    void feeItemsByCodeAsText()
    {
        Db& db = Db::shared();
        // Both rows must be in place before the screen is built, because its list is read without
        // the screen being shown. '9' carries an end date in the past and is the retired item;
        // '100' has none.
        db.exec(S("INSERT INTO SetupSFXM (DH, XM, 终止日期) VALUES ('9', '九号项目', ?), ('100', '百号项目', NULL)"), {dateParam(QDate(2024, 1, 1))});
        QStringList codes;
        {
            // The codes are copied out inside this block, so the screen is gone before its rows
            // are deleted.
            ArrearsReportScreen screen(ArrearsKind::ArrearsByAccount);
            for (int i = 0; i < arFeeItems(screen)->topLevelItemCount(); ++i)
                codes << arFeeItems(screen)->topLevelItem(i)->data(0, TickTree::kKeyRole).toString();
        }
        // Deleted ahead of the checks: a failing QVERIFY returns from the function at once, and
        // the two rows would stay behind for the tests that follow.
        db.exec(S("DELETE FROM SetupSFXM WHERE DH IN ('9', '100')"));
        QVERIFY(codes.contains(S("9")));
        QStringList sorted = codes;
        // The comparison goes by character code, so "100" comes before "9" because '1' is below
        // '9'. An order by number would put 9 first and fail.
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return QString::compare(a, b) < 0; });
        QCOMPARE(codes, sorted);
        QVERIFY(codes.indexOf(S("100")) < codes.indexOf(S("9")));
    }

    void streetPrepaymentIsReached()
    {
        MessageRecorder rec;
        ArrearsReportScreen screen(ArrearsKind::AdvanceByOffice);
        screen.show();
        arOffices(screen)->setTicked(S("34"), true);
        arAllFeeItems(screen)->click();
        // wait() returns true for a signal that arrives while it is waiting, so the run has to end
        // from the event loop and not inside runClicked().
        QSignalSpy ended(&screen, &ReportScreen::runEnded);
        QVERIFY(screen.runClicked());
        QVERIFY(ended.wait(30000));
        // The signal's first argument tells whether the run succeeded; if not, the recorded
        // messages become the failure text.
        QVERIFY2(ended.at(0).at(0).toBool(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
        const Grid* g = screen.resultGrid();
        QVERIFY(g->Rows() > 2);
        QCOMPARE(g->TextMatrix(g->Rows() - 1, 1), S("合计"));
        QCOMPARE(g->TextMatrix(g->Rows() - 1, 7), S("600.00"));
        QCOMPARE(screen.statusLine()->text(), S("统计完成！"));
    }

    void detailSummariesListTheDepartmentsOffices()
    {
        MessageRecorder rec;
        // Cuts each entry at its first blank, so an entry "32 name" is compared as "32".
        auto texts = [](const QListWidget* list) {
            QStringList out;
            for (int i = 0; i < list->count(); ++i) out << list->item(i)->text().section(QLatin1Char(' '), 0, 0);
            return out;
        };
        {
            Frm明细汇总表 detail;
            Frm综合月明细汇总表 monthly;
            QCOMPARE(texts(dsOffices(detail)), (QStringList{S("32"), S("33"), S("34")}));
            QCOMPARE(texts(dsOffices(monthly)), (QStringList{S("32"), S("33"), S("34")}));
            // Categories and items carry their pictures.
            QVERIFY(!dsFeeItems(detail)->topLevelItem(0)->icon(0).isNull());
            QVERIFY(!dsFeeItems(detail)->topLevelItem(0)->child(0)->icon(0).isNull());
        }
        // A copy by value, so becoming super user changes the current session and leaves this one
        // intact for the way back.
        const Session kept = Session::current();
        Session::current().becomeSuperUser();
        {
            // A new screen is needed after the switch, as the office list is already filled when
            // the constructor returns.
            Frm明细汇总表 detail;
            QCOMPARE(dsOffices(detail)->count(), 0);
        }
        Session::current() = kept;
    }

    // The monthly analysis lists the department's offices too; the super user, who has no
    // department, none.
    void monthlyAnalysisListsTheDepartmentsOffices()
    {
        MessageRecorder rec;
        {
            frm月分析报表 analysis;
            QStringList codes;
            for (int i = 0; i < ui::control<QComboBox>(&analysis, S("Combo1"))->count(); ++i)
                codes << ui::control<QComboBox>(&analysis, S("Combo1"))->itemText(i).section(QLatin1Char(' '), 0, 0);
            QCOMPARE(codes, (QStringList{S("32"), S("33"), S("34")}));
            // Qt selects the first entry when items are added to an empty combo box, so -1 shows
            // that the screen cleared the choice after filling.
            QCOMPARE(ui::control<QComboBox>(&analysis, S("Combo1"))->currentIndex(), -1);
        }
        const Session kept = Session::current();
        Session::current().becomeSuperUser();
        {
            frm月分析报表 analysis;
            QCOMPARE(ui::control<QComboBox>(&analysis, S("Combo1"))->count(), 0);
        }
        Session::current() = kept;
    }
};

QTEST_MAIN(TestArrearsRights)
#include "tst_arrearsrights.moc"
