#include "support/monthlyscreens.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "common/grid.h"
#include "common/messages.h"
#include "common/reportframe.h"
#include "reports/monthlyscreen.h"
#include "reports/tablenumbers.h"

namespace monthlyscreens {

void tickEntryOf(QListWidget* list, int index, bool on)
{
    list->item(index)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void tickOffice(monthlyform::MonthlyScreen& w, int index, bool on)
{
    tickEntryOf(w.Combo1, index, on);
}

bool runAndWait(monthlyform::MonthlyScreen& w)
{
    w.Command1_Click();
    return QTest::qWaitFor([&] { return !w.isRunning(); }, 20000);
}

void runToTotals(monthlyform::MonthlyScreen& w, const MessageRecorder& rec)
{
    QVERIFY(runAndWait(w));
    QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.last()));
    QCOMPARE(w.StatusBar1[7]->text(), QString::fromUtf8("统计完成"));
    Grid* g = w.MSFlexGrid1;
    QVERIFY(g->Rows() >= 5);
    QCOMPARE(g->TextMatrix(g->Rows() - 1, 1), QString::fromUtf8("合计"));
}

void checkOpening(monthlyform::MonthlyScreen& w, int columns)
{
    QVERIFY(w.Combo1->count() > 0);
    QVERIFY(w.TreeView2->topLevelItemCount() > 0);
    QVERIFY(!w.Command1->isEnabled()); // no office ticked
    QVERIFY(w.Option1[2]->isChecked());
    QVERIFY(w.Option4[0]->isChecked());
    QCOMPARE(w.Text1->text(), QDate::currentDate().toString(QStringLiteral("yyyyMM")));
    QCOMPARE(w.MSFlexGrid1->Rows(), 3);
    QCOMPARE(w.MSFlexGrid1->Cols(), columns);
    QCOMPARE(w.Frame10->receivables->text(), QString::fromUtf8("统01-1表"));
    QCOMPARE(w.Frame10->collections->text(), QString::fromUtf8("统01-2表"));
    QCOMPARE(w.StatusBar1.size(), 10);
}

} // namespace monthlyscreens
