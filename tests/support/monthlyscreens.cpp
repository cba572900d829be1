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
    tickEntryOf(w.m_officeFrame->m_list, index, on);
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
    QCOMPARE(w.m_statusPanels[7]->text(), QString::fromUtf8("统计完成"));
    Grid* g = w.m_report.m_reportGrid;
    QVERIFY(g->Rows() >= 5);
    QCOMPARE(g->TextMatrix(g->Rows() - 1, 1), QString::fromUtf8("合计"));
}

void checkOpening(monthlyform::MonthlyScreen& w, int columns)
{
    QVERIFY(w.m_officeFrame->m_list->count() > 0);
    QVERIFY(w.m_feeItemFrame->m_tree->topLevelItemCount() > 0);
    QVERIFY(!w.m_run.m_runButton->isEnabled()); // no office ticked
    QVERIFY(w.m_conditionsPanel->m_dailyGrouping[2]->isChecked());
    QVERIFY(w.m_conditionsPanel->m_parkingGrouping[0]->isChecked());
    QCOMPARE(w.m_conditionsPanel->m_month->text(), QDate::currentDate().toString(QStringLiteral("yyyyMM")));
    QCOMPARE(w.m_report.m_reportGrid->Rows(), 3);
    QCOMPARE(w.m_report.m_reportGrid->Cols(), columns);
    QCOMPARE(w.m_conditionsPanel->m_tableNumbers->receivables->text(), QString::fromUtf8("统01-1表"));
    QCOMPARE(w.m_conditionsPanel->m_tableNumbers->collections->text(), QString::fromUtf8("统01-2表"));
    QCOMPARE(w.m_statusPanels.size(), 10);
}

} // namespace monthlyscreens
