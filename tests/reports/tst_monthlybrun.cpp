#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "reports/frm综合月报表B.h"
#include "support/demosession.h"
#include "support/monthlyscreens.h"
#include "support/testdb.h"

using namespace monthlyscreens::byname;

// How report B's run button ends on the demo when it has nothing to run and when the
// database fails it.
class TestMonthlyBRun : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    // One office ticked, every fee item, this month.
    static void chooseOneOffice(frm综合月报表B& w)
    {
        monthlyscreens::tickOffice(w, 0);
        ctl<QCheckBox>(w, "Check6")->click();
        ctl<QLineEdit>(w, "Text1")->setText(QDate::currentDate().toString(QStringLiteral("yyyyMM")));
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }

    // "全部" ticked and unticked leaves no daily grouping chosen; one office ticked again
    // enables the run. The run checks offices, items and month, then stops with the
    // header alone: no message, no panel folded, no status.
    void noGroupingChosenRunsNothing()
    {
        MessageRecorder rec;
        frm综合月报表B w;
        ctl<QCheckBox>(w, "Check3")->click();
        ctl<QCheckBox>(w, "Check3")->click();
        chooseOneOffice(w);
        QVERIFY(ctl<QPushButton>(w, "Command1")->isEnabled());
        for (int i = 0; i < 4; ++i) QVERIFY(!ctlAt<QRadioButton>(w, "Option1_", i)->isChecked());
        const bool leftShown = !ctl<QFrame>(w, "Picture6")->isHidden();
        const bool conditionsShown = !conditionsPanel(w)->isHidden();
        const QString status = ctl<QLabel>(w, "StatusBar1_8")->text();
        const QString toggle = ctl<QLabel>(w, "Label2")->text();
        QVERIFY(monthlyscreens::runAndWait(w));
        QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.last()));
        QCOMPARE(ctl<Grid>(w, "MSFlexGrid1")->Rows(), 3);
        QCOMPARE(!ctl<QFrame>(w, "Picture6")->isHidden(), leftShown);
        QCOMPARE(!conditionsPanel(w)->isHidden(), conditionsShown);
        QCOMPARE(ctl<QLabel>(w, "Label2")->text(), toggle);
        QCOMPARE(ctl<QLabel>(w, "StatusBar1_8")->text(), status);
        QVERIFY(!w.lastRun().has_value());

        // With an empty month the month check still speaks first.
        ctl<QLineEdit>(w, "Text1")->clear();
        QVERIFY(monthlyscreens::runAndWait(w));
        QCOMPARE(rec.texts(), QStringList{QString::fromUtf8("统计年月非法")});
    }

    // A statement the database refuses ends the run with its description in a box of
    // the default title without an icon; the panels stay as they were.
    void aFailedRunShowsTheDescriptionWithoutAnIcon()
    {
        MessageRecorder rec;
        frm综合月报表B w;
        chooseOneOffice(w);
        QVERIFY(ctl<QRadioButton>(w, "Option1_2")->isChecked());
        Db& db = Db::shared();
        db.exec(QStringLiteral("ALTER TABLE WYZQ RENAME TO WYZQ_aside"));
        const bool ran = monthlyscreens::runAndWait(w);
        db.exec(QStringLiteral("ALTER TABLE WYZQ_aside RENAME TO WYZQ"));
        QVERIFY(ran);
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY(rec.messages.first().text.contains(QStringLiteral("WYZQ"), Qt::CaseInsensitive));
        QCOMPARE(rec.messages.first().title, Messages::appTitle());
        QCOMPARE(int(rec.messages.first().icon), int(MsgIcon::None));
        QVERIFY(!ctl<QFrame>(w, "Picture6")->isHidden());
        QVERIFY(!w.lastRun().has_value());

        // The same choices run once the table is back.
        rec.clear();
        monthlyscreens::runToTotals(w, rec);
    }
};

QTEST_MAIN(TestMonthlyBRun)
#include "tst_monthlybrun.moc"
