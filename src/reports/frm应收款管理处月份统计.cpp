/*
 * Sums receivables by office and month for ticked offices and a typed month range, and exports or
 * prints the result. The constructor fills the office tree and the default months, conditions()
 * gathers the controls into one value, and runClicked() gives that value and its refusal to the
 * report frame. Export and print take the grid as it stands.
 */
#include "reports/frm应收款管理处月份统计.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/db.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/windowhost.h"
#include "reference/reference_data.h"

frm应收款管理处月份统计::frm应收款管理处月份统计(QWidget* parent)
    : ReportScreen(QStringLiteral("frm应收款管理处月份统计"), QStringLiteral("管理处月度应收统计"), parent)
{
    m_offices = addTickTree(QStringLiteral("TreeView1"), QStringLiteral("管理处"));
    const auto months = addMonthRange(QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("年月（yyyyMM）"));
    m_fromMonth = months.first;
    m_toMonth = months.second;
    m_runButton = addButton(QStringLiteral("Command1"), QStringLiteral("统计"));
    m_exportButton = addButton(QStringLiteral("Command2"), QStringLiteral("输出"));
    m_printButton = addButton(QStringLiteral("Command3"), QStringLiteral("打印"));
    m_exitButton = addButton(QStringLiteral("Command4"), QStringLiteral("退出"));
    resultGrid()->setObjectName(QStringLiteral("Grid1"));
    setColumns(reports::officeMonthColumns());
    const QDate now = QDate::currentDate();
    m_fromMonth->setText(QDate(now.year(), 1, 1).toString(QStringLiteral("yyyyMM")));
    m_toMonth->setText(now.toString(QStringLiteral("yyyyMM")));

    // The offices are all top-level nodes keyed by their bare code, which is why conditions() can
    // take tickedKeys() without a prefix.
    runGuarded([this] {
        for (const reference::OfficeChoice& o :
             reference::userOffices(Db::shared(), Session::current(), AppContext::current().HasSpecialReview))
            m_offices->addNode(nullptr, o.code, o.text());
    });
    connect(m_runButton, &QPushButton::clicked, this, [this] { runClicked(); });
    connect(m_exportButton, &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(m_printButton, &QPushButton::clicked, this, [this] { printClicked(); });
    connect(m_exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

// The months are typed text, so report::monthOf converts them here, before the refusal check sees
// them.
reports::OfficeMonthConditions frm应收款管理处月份统计::conditions() const
{
    return {m_offices->tickedKeys(), report::monthOf(m_fromMonth->text()), report::monthOf(m_toMonth->text())};
}

// The frame receives the refusal together with the work; the work holds its own copy of the
// conditions, so later edits do not reach it.
bool frm应收款管理处月份统计::runClicked()
{
    const reports::OfficeMonthConditions c = conditions();
    return runReport(reports::officeMonthRefusal(c),
                     [c](Db& db, report::RunControl& run) { return reports::receivablesByOfficeMonth(db, c, run); });
}

// Boxes holding 202401 and 202405 give 年月：202401至202405. The text is read at export or print, not
// kept from the run.
QString frm应收款管理处月份统计::conditionLine() const
{
    return QStringLiteral("年月：%1至%2").arg(m_fromMonth->text().trimmed(), m_toMonth->text().trimmed());
}

void frm应收款管理处月份统计::exportClicked()
{
    // A grid with nothing below its headings is not exported.
    if (resultGrid()->Rows() <= resultGrid()->FixedRows()) return;
    report::exportGrid(resultGrid(), QStringLiteral("管理处月度应收"), QStringLiteral("管理处月度应收统计"), conditionLine());
}

void frm应收款管理处月份统计::printClicked()
{
    if (resultGrid()->Rows() <= resultGrid()->FixedRows()) return;
    runGuarded([&] { report::printGrid(*resultGrid(), QStringLiteral("管理处月度应收统计"), conditionLine()); });
}
