#include "reports/frm线上收费查询.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/gridfit.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/spreadsheet.h"
#include "common/windowhost.h"
#include "reference/reference_data.h"
#include "reports/floatingconditions.h"

// Opened centred and left at the size the user gives it: this window is not maximised
// when it becomes active.
frm线上收费查询::frm线上收费查询(QWidget* parent)
    : ReportScreen(QStringLiteral("frm线上收费查询"), QStringLiteral("线上收费查询"), parent, Placement::Centred)
{
    useUserStrip();
    titleLabel()->setText(QStringLiteral("线上收费查询"));
    titleLabel()->setObjectName(QStringLiteral("Label1_7"));
    resultGrid()->setObjectName(QStringLiteral("MSFlexGrid1"));
    const auto dates = addDateRange(QStringLiteral("DTPicker1"), QStringLiteral("DTPicker2"), QStringLiteral("收费日期范围"));
    DTPicker1 = dates.first;
    DTPicker2 = dates.second;
    DTPicker1->setDate(QDate::currentDate().addMonths(-1));
    TreeView1 = addTickTree(QStringLiteral("TreeView1"), QStringLiteral("选择管理项目"));
    TreeView1->setCascade(false);
    Check1 = tickAllBox(TreeView1);
    Check1->setObjectName(QStringLiteral("Check1"));
    auto* orders = new QGroupBox(QStringLiteral("查询列表排序方式"), conditionPanel());
    auto* orderLayout = new QVBoxLayout(orders);
    orderLayout->setContentsMargins(2, 2, 2, 2);
    auto* group = new QButtonGroup(orders);
    const char* captions[] = {"按收费日期升序", "按收费日期降序", "按收费项目", "按地址"};
    for (int i = 0; i < 4; ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf8(captions[i]), orders);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        group->addButton(Option1[i], i);
        orderLayout->addWidget(Option1[i]);
    }
    Option1[3]->setChecked(true);
    addCondition(orders);

    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Picture3"));
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(0, 2, 0, 2);
    Command3 = namedButton(strip, QStringLiteral("查询"), QStringLiteral("Command3"));
    Command2 = namedButton(strip, QStringLiteral("导出Excel"), QStringLiteral("Command2"));
    Command1 = namedButton(strip, QStringLiteral("退出"), QStringLiteral("Command1"));
    ProgressBar1 = new QProgressBar(strip);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    stripRow->addWidget(Command3);
    stripRow->addWidget(ProgressBar1, 1);
    stripRow->addStretch(1);
    stripRow->addWidget(Command2);
    stripRow->addWidget(Command1);
    addBelowGrid(strip);

    setColumns(reports::onlineColumns());
    resultGrid()->setSelectionBehavior(QAbstractItemView::SelectRows);
    chooseFile = [this](const QString& proposal) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("导出Excel"), proposal, QStringLiteral("电子表 (*.xls *.xlsx)"));
    };
    load();

    connect(Command3, &QPushButton::clicked, this, [this] { queryClicked(); });
    connect(Command2, &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(Command1, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(group, &QButtonGroup::idClicked, this, [this](int) { queryClicked(); });
    connect(this, &ReportScreen::runEnded, this, [this](bool shown) {
        if (shown) dressRows();
    });
}

void frm线上收费查询::load()
{
    runGuarded(
        [this] {
            const Session& user = Session::current();
            const bool every = AppContext::current().HasSpecialReview || user.isSuperUser();
            TreeView1->clear();
            for (const reference::OfficeChoice& o : reference::departmentOffices(Db::shared(), user, every))
                TreeView1->addNode(nullptr, QStringLiteral("L") + o.code, o.text());
        },
        [](const DbError& e) {
            Messages::info(e.plainLead() + QStringLiteral("错误码: ") + e.nativeCode() + QStringLiteral(" 错误描述: ") + e.description(),
                           Messages::systemTitle());
        });
}

reports::OnlineConditions frm线上收费查询::conditions() const
{
    reports::OnlineConditions c;
    c.from = DTPicker1->date();
    c.to = DTPicker2->date();
    c.offices = TreeView1->tickedKeys(QStringLiteral("L"));
    for (int i = 0; i < 4; ++i)
        if (Option1[i]->isChecked()) c.order = static_cast<reports::OnlineOrder>(i);
    return c;
}

bool frm线上收费查询::queryClicked()
{
    const reports::OnlineConditions c = conditions();
    if (const reports::ReportRefusal refusal = reports::onlineRefusal(c); !refusal.isEmpty()) {
        Messages::info(refusal.text, refusal.title);
        if (c.from > c.to) DTPicker1->setFocus();
        return false;
    }
    return runReport(QString(), [c](Db& db, report::RunControl& run) { return reports::onlineRows(db, c, run); });
}

void frm线上收费查询::dressRows()
{
    Grid* g = resultGrid();
    g->setRedraw(false);
    // Widths only grow, and the hidden last column stays hidden.
    widenToRows(g, 90);
    g->setMergeCells(true);
    for (int c = 0; c < g->Cols(); ++c) g->setMergeCol(c, reports::onlineMergedColumns().contains(c));
    g->setRedraw(true);
    g->refreshMerges();
    reports::showFromStart(g);
}

bool frm线上收费查询::exportClicked()
{
    Grid* g = resultGrid();
    if (g->Rows() <= g->FixedRows()) return false;
    const QList<QPushButton*> buttons{Command1, Command2, Command3};
    for (QPushButton* b : buttons) b->hide();
    const QString chosen = chooseFile(reports::onlineWorkbookProposal(QDate::currentDate()));
    bool written = false;
    if (!chosen.isEmpty()) {
        QList<QStringList> table;
        QList<int> widths;
        for (int c = 0; c < g->Cols(); ++c) widths << g->ColWidth(c);
        for (int r = 0; r < g->Rows(); ++r) {
            QStringList row;
            for (int c = 0; c < g->Cols(); ++c) row << g->TextMatrix(r, c);
            table << row;
        }
        ProgressBar1->setRange(0, g->Rows());
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const reports::OnlineConditions c = conditions();
        const Worksheet sheet = reports::onlineWorksheet(table, widths, c.from, c.to);
        ProgressBar1->setValue(g->Rows());
        QString error;
        written = reports::writeOnlineWorkbook(reports::onlineWorkbookPath(chosen), sheet, &error);
        if (written)
            Messages::info(QStringLiteral("线上收费查询表导出成功!"), Messages::systemTitle());
        else
            Messages::info(QStringLiteral("导出失败：") + error, Messages::systemTitle());
        ProgressBar1->hide();
    }
    for (QPushButton* b : buttons) b->show();
    return written;
}
