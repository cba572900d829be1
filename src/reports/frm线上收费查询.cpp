/*
 * Builds a query screen for online collections: conditions above, a result grid, and a strip of
 * buttons with an export progress bar. The constructor sets up the controls, fills the office tree
 * through load() and only then connects the signals. A query takes a snapshot of the controls,
 * checks it for a refusal and hands it to the report run; when that run ends with a result shown,
 * dressRows() finishes the grid. Export reads its cells back from the grid instead of the
 * database, so it needs a filled grid.
 */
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
#include <QStyle>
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
    m_fromDate = dates.first;
    m_toDate = dates.second;
    // addMonths keeps the date valid at a month's end: 31 March gives the last day of February.
    m_fromDate->setDate(QDate::currentDate().addMonths(-1));
    m_offices = addTickTree(QStringLiteral("TreeView1"), QStringLiteral("选择管理项目"));
    m_offices->setCascade(false);
    m_allOffices = tickAllBox(m_offices);
    m_allOffices->setObjectName(QStringLiteral("Check1"));
    auto* orders = new QGroupBox(QStringLiteral("查询列表排序方式"), conditionPanel());
    auto* orderLayout = new QVBoxLayout(orders);
    orderLayout->setContentsMargins(2, 2, 2, 2);
    auto* group = new QButtonGroup(orders);
    // The position of a caption is its OnlineOrder value, because conditions() casts the index of
    // the checked button. The third caption, for example, has index 2 and is sent as OnlineOrder
    // 2. Reordering the captions therefore means reordering the enum as well.
    const char* captions[] = {"按收费日期升序", "按收费日期降序", "按收费项目", "按地址"};
    for (int i = 0; i < 4; ++i) {
        m_listOrder[i] = new QRadioButton(QString::fromUtf8(captions[i]), orders);
        m_listOrder[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        group->addButton(m_listOrder[i], i);
        orderLayout->addWidget(m_listOrder[i]);
    }
    m_listOrder[3]->setChecked(true);
    addCondition(orders);

    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Picture3"));
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(0, 2, 0, 2);
    m_queryButton = namedButton(strip, QStringLiteral("查询"), QStringLiteral("Command3"));
    m_exportButton = namedButton(strip, QStringLiteral("导出Excel"), QStringLiteral("Command2"));
    m_exitButton = namedButton(strip, QStringLiteral("退出"), QStringLiteral("Command1"));
    m_progress = new QProgressBar(strip);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->hide();
    stripRow->addWidget(m_queryButton);
    stripRow->addWidget(m_progress, 1);
    // While the progress bar is hidden, this stretch alone keeps the query button at the left and
    // the other two at the right.
    stripRow->addStretch(1);
    stripRow->addWidget(m_exportButton);
    stripRow->addWidget(m_exitButton);
    addBelowGrid(strip);

    // The rows keep the grid's own colours; only merging shapes them.
    setRowBands(report::RowBands::Plain);
    setColumns(reports::onlineColumns());
    reports::setPaddedHeadWidths(resultGrid(), reports::onlinePaddedHeads());
    resultGrid()->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A workbook of the chosen name is replaced without a question (the name written
    // also differs from the one chosen by its ending).
    chooseFile = [this](const QString& proposal) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("导出Excel"), proposal, QStringLiteral("电子表 (*.xls *.xlsx)"), nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };
    load();

    connect(m_queryButton, &QPushButton::clicked, this, [this] { queryClicked(); });
    connect(m_exportButton, &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(m_exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    // idClicked comes from a user's click, not from setChecked, so preselecting an order runs no
    // query. Clicking the order already chosen queries again.
    connect(group, &QButtonGroup::idClicked, this, [this](int) { queryClicked(); });
    connect(this, &ReportScreen::runEnded, this, [this](bool shown) {
        if (shown) dressRows();
    });
}

// Special review or a super user sets the flag passed to departmentOffices. The tree is cleared
// before the offices are read, so a read that throws leaves it empty and the message box tells
// why.
void frm线上收费查询::load()
{
    runGuarded(
        [this] {
            const Session& user = Session::current();
            const bool every = AppContext::current().HasSpecialReview || user.isSuperUser();
            m_offices->clear();
            const QIcon picture = m_offices->style()->standardIcon(QStyle::SP_DirIcon);
            for (const reference::OfficeChoice& o : reference::departmentOffices(Db::shared(), user, every))
                m_offices->addNode(nullptr, QStringLiteral("L") + o.code, o.text())->setIcon(0, picture);
        },
        [](const DbError& e) {
            Messages::info(e.plainLead() + QStringLiteral("错误码: ") + e.nativeCode() + QStringLiteral(" 错误描述: ") + e.description(),
                           Messages::systemTitle());
        });
}

reports::OnlineConditions frm线上收费查询::conditions() const
{
    reports::OnlineConditions c;
    c.from = m_fromDate->date();
    c.to = m_toDate->date();
    // The prefix has to stay the same as the one load() puts before each office code.
    c.offices = m_offices->tickedKeys(QStringLiteral("L"));
    for (int i = 0; i < 4; ++i)
        if (m_listOrder[i]->isChecked()) c.order = static_cast<reports::OnlineOrder>(i);
    return c;
}

bool frm线上收费查询::queryClicked()
{
    const reports::OnlineConditions c = conditions();
    if (const reports::ReportRefusal refusal = reports::onlineRefusal(c); !refusal.isEmpty()) {
        Messages::info(refusal.text, refusal.title);
        // The focus moves only for a reversed range, such as 5 May to 1 May; after another refusal
        // it stays where it was.
        if (c.from > c.to) m_fromDate->setFocus();
        return false;
    }
    // The job holds its own copy of the conditions, so changing the controls during the run does
    // not affect it.
    return runReport(QString(), [c](Db& db, report::RunControl& run) { return reports::onlineRows(db, c, run); });
}

// Called after each run that showed a result. Redrawing is off while widths and merge flags
// change, and the merges are refreshed once it is on again.
void frm线上收费查询::dressRows()
{
    Grid* g = resultGrid();
    g->setRedraw(false);
    // Widths only grow, and the hidden last column stays hidden.
    widenToRows(g, 90);
    g->setMergeCells(true);
    // Each column is set to true or false, so no flag from an earlier filling survives.
    for (int c = 0; c < g->Cols(); ++c) g->setMergeCol(c, reports::onlineMergedColumns().contains(c));
    g->setRedraw(true);
    g->refreshMerges();
    reports::showFromStart(g);
}

bool frm线上收费查询::exportClicked()
{
    Grid* g = resultGrid();
    // Fixed rows are the heads: with one head row and no data, 1 <= 1 ends the export before any
    // dialog opens.
    if (g->Rows() <= g->FixedRows()) return false;
    const QList<QPushButton*> buttons{m_exitButton, m_exportButton, m_queryButton};
    // Hidden buttons cannot start a query, a second export or a close while this one is under way.
    for (QPushButton* b : buttons) b->hide();
    const QString chosen = chooseFile(reports::onlineWorkbookProposal(QDate::currentDate()));
    bool written = false;
    // An empty name means the dialog was cancelled; the buttons still come back below and the
    // result is false.
    if (!chosen.isEmpty()) {
        QList<QStringList> table;
        QList<int> widths;
        for (int c = 0; c < g->Cols(); ++c) widths << g->ColWidth(c);
        // Starts at row 0, so the head rows go into the table too, and hidden columns are copied
        // with the rest to keep cells and widths aligned.
        for (int r = 0; r < g->Rows(); ++r) {
            QStringList row;
            for (int c = 0; c < g->Cols(); ++c) row << g->TextMatrix(r, c);
            table << row;
        }
        m_progress->setRange(0, g->Rows());
        m_progress->setValue(0);
        m_progress->show();
        // The sheet is built and written on this thread, so the bar needs this chance to be
        // painted first. Clicks and keys are held back, which keeps them from re-entering the
        // screen here.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const reports::OnlineConditions c = conditions();
        const Worksheet sheet = reports::onlineWorksheet(table, widths, c.from, c.to);
        // The bar makes one step, from 0 to the full row count, once the sheet is built and before
        // it is written.
        m_progress->setValue(g->Rows());
        QString error;
        written = reports::writeOnlineWorkbook(reports::onlineWorkbookPath(chosen), sheet, &error);
        if (written)
            Messages::info(QStringLiteral("线上收费查询表导出成功!"), Messages::systemTitle());
        else
            Messages::info(QStringLiteral("导出失败：") + error, Messages::systemTitle());
        m_progress->hide();
    }
    // Cancel, failure and success all pass here, so the strip gets its buttons back in each case.
    for (QPushButton* b : buttons) b->show();
    return written;
}
