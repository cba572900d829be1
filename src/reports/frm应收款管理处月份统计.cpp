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
    TreeView1 = addTickTree(QStringLiteral("TreeView1"), QStringLiteral("管理处"));
    const auto months = addMonthRange(QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("年月（yyyyMM）"));
    Text1 = months.first;
    Text2 = months.second;
    Command1 = addButton(QStringLiteral("Command1"), QStringLiteral("统计"));
    Command2 = addButton(QStringLiteral("Command2"), QStringLiteral("输出"));
    Command3 = addButton(QStringLiteral("Command3"), QStringLiteral("打印"));
    Command4 = addButton(QStringLiteral("Command4"), QStringLiteral("退出"));
    resultGrid()->setObjectName(QStringLiteral("Grid1"));
    setColumns(reports::officeMonthColumns());
    const QDate now = QDate::currentDate();
    Text1->setText(QDate(now.year(), 1, 1).toString(QStringLiteral("yyyyMM")));
    Text2->setText(now.toString(QStringLiteral("yyyyMM")));

    runGuarded([this] {
        for (const reference::OfficeChoice& o :
             reference::userOffices(Db::shared(), Session::current(), AppContext::current().HasSpecialReview))
            TreeView1->addNode(nullptr, o.code, o.text());
    });
    connect(Command1, &QPushButton::clicked, this, [this] { runClicked(); });
    connect(Command2, &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(Command3, &QPushButton::clicked, this, [this] { printClicked(); });
    connect(Command4, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

reports::OfficeMonthConditions frm应收款管理处月份统计::conditions() const
{
    return {TreeView1->tickedKeys(), report::monthOf(Text1->text()), report::monthOf(Text2->text())};
}

bool frm应收款管理处月份统计::runClicked()
{
    const reports::OfficeMonthConditions c = conditions();
    return runReport(reports::officeMonthRefusal(c),
                     [c](Db& db, report::RunControl& run) { return reports::receivablesByOfficeMonth(db, c, run); });
}

QString frm应收款管理处月份统计::conditionLine() const
{
    return QStringLiteral("年月：%1至%2").arg(Text1->text().trimmed(), Text2->text().trimmed());
}

void frm应收款管理处月份统计::exportClicked()
{
    if (resultGrid()->Rows() <= resultGrid()->FixedRows()) return;
    report::exportGrid(resultGrid(), QStringLiteral("管理处月度应收"), QStringLiteral("管理处月度应收统计"), conditionLine());
}

void frm应收款管理处月份统计::printClicked()
{
    if (resultGrid()->Rows() <= resultGrid()->FixedRows()) return;
    runGuarded([&] { report::printGrid(*resultGrid(), QStringLiteral("管理处月度应收统计"), conditionLine()); });
}
