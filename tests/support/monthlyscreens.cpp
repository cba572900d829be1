#include "support/monthlyscreens.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>

#include "common/grid.h"
#include "common/messages.h"
#include "common/reportframe.h"
#include "reports/monthlyscreen.h"
#include "reports/tablenumbers.h"

namespace monthlyform = reports::monthlyform;

namespace monthlyscreens {

using namespace byname;

void tickEntryOf(QListWidget* list, int index, bool on)
{
    list->item(index)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void tickOffice(monthlyform::MonthlyScreen& w, int index, bool on)
{
    tickEntryOf(ctl<QListWidget>(w, "Combo1"), index, on);
}

bool runAndWait(monthlyform::MonthlyScreen& w)
{
    w.runClicked();
    return QTest::qWaitFor([&] { return !w.isRunning(); }, 20000);
}

void runToTotals(monthlyform::MonthlyScreen& w, const MessageRecorder& rec)
{
    QVERIFY(runAndWait(w));
    QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.last()));
    QCOMPARE(ctl<QLabel>(w, "StatusBar1_8")->text(), QString::fromUtf8("统计完成"));
    Grid* g = ctl<Grid>(w, "MSFlexGrid1");
    QVERIFY(g->Rows() >= 5);
    QCOMPARE(g->TextMatrix(g->Rows() - 1, 1), QString::fromUtf8("合计"));
}

void checkOpening(monthlyform::MonthlyScreen& w, int columns)
{
    QVERIFY(ctl<QListWidget>(w, "Combo1")->count() > 0);
    QVERIFY(ctl<TickTree>(w, "TreeView2")->topLevelItemCount() > 0);
    QVERIFY(!ctl<QPushButton>(w, "Command1")->isEnabled()); // no office ticked
    QVERIFY(ctl<QRadioButton>(w, "Option1_2")->isChecked());
    QVERIFY(ctl<QRadioButton>(w, "Option4_0")->isChecked());
    QCOMPARE(ctl<QLineEdit>(w, "Text1")->text(), QDate::currentDate().toString(QStringLiteral("yyyyMM")));
    QCOMPARE(ctl<Grid>(w, "MSFlexGrid1")->Rows(), 3);
    QCOMPARE(ctl<Grid>(w, "MSFlexGrid1")->Cols(), columns);
    QCOMPARE(ctl<QLineEdit>(w, "Text3_1")->text(), QString::fromUtf8("统01-1表"));
    QCOMPARE(ctl<QLineEdit>(w, "Text3_2")->text(), QString::fromUtf8("统01-2表"));
    QCOMPARE(w.findChildren<QLabel*>(QRegularExpression(QStringLiteral("^StatusBar1_\\d+$"))).size(), 10);
}

} // namespace monthlyscreens
