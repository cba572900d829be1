/*
 * Builds the screen that lists vacant units and those whose contracts end soon, starts its run and
 * exports the grid. The constructor fills the office tree, reads the detail names and declares the
 * columns from them; the same names later go into the run's conditions, so columns and rows stay
 * in step. runClicked copies the inputs and hands them to the base class's runReport. The warning
 * day travels with the rows: m_runWarning is set when a run starts, becomes m_shownWarning when
 * its rows are shown, and exportClicked tags the export with it.
 */
#include "reports/frmRpt空置单元明细表.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/windowhost.h"
#include "property/unitextras.h"
#include "reference/reference_data.h"

frmRpt空置单元明细表::frmRpt空置单元明细表(QWidget* parent)
    : ReportScreen(QStringLiteral("frmRpt空置单元明细表"), QStringLiteral("空置单元明细表"), parent)
{
    useUserStrip();
    m_offices = addTickTree(QStringLiteral("List1"), QStringLiteral("选择管理项目"));
    if (QCheckBox* all = tickAllBox(m_offices)) all->setObjectName(QStringLiteral("Check1"));

    auto* input = new QGroupBox(this);
    input->setObjectName(QStringLiteral("Picture1"));
    auto* grid = new QGridLayout(input);
    grid->setContentsMargins(4, 4, 4, 4);
    m_cutOff = new DateBox(input, QStringLiteral("DTPicker1"));
    m_cutOff->setAlwaysDated(true);
    m_cutOff->setDate(QDate::currentDate());
    m_dayCount = namedLineEdit(input, QStringLiteral("Text1"));
    grid->addWidget(new QLabel(QStringLiteral("截止日期"), input), 0, 0);
    grid->addWidget(m_cutOff, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("天    数"), input), 1, 0);
    grid->addWidget(m_dayCount, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("天"), input), 1, 2);
    addCondition(input);
    m_runButton = addButton(QStringLiteral("Command1"), QStringLiteral("统计"));
    m_exportButton = addButton(QStringLiteral("Command2"), QStringLiteral("导出EXCEL"));
    m_exitButton = addButton(QStringLiteral("Command3"), QStringLiteral("退出"));
    titleLabel()->setObjectName(QStringLiteral("Label2"));
    resultGrid()->setObjectName(QStringLiteral("Grid1"));

    runGuarded([this] {
        // Every commercial office, whatever the user's department: code length, then code.
        QList<reference::OfficeChoice> offices = reference::userOffices(Db::shared(), Session::current(), true);
        std::stable_sort(offices.begin(), offices.end(), [](const reference::OfficeChoice& a, const reference::OfficeChoice& b) {
            // Shorter codes come first, so codes without leading zeros keep number order: "9"
            // sorts before "10", which plain text order would reverse.
            return a.code.size() != b.code.size() ? a.code.size() < b.code.size() : a.code < b.code;
        });
        // The nodes go in after the whole list is read and sorted, so a read that throws adds
        // none. The key is the office code, which conditions() gets back through tickedKeys.
        for (const reference::OfficeChoice& o : offices) m_offices->addNode(nullptr, o.code, o.text());
    });
    // A template that is there but cannot be read is told; the screen still opens, with
    // the placeholder header.
    QString unreadable;
    m_detailNames = property::roomdetails::readTemplate(property::roomdetails::templatePath(), &unreadable);
    if (!unreadable.isEmpty()) Messages::show(unreadable, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
    setColumns(reports::vacancyColumns(m_detailNames));
    resultGrid()->setFixedCols(1);
    resultGrid()->setRows(resultGrid()->FixedRows() + 1); // the header and one empty row

    connect(m_runButton, &QPushButton::clicked, this, [this] { runClicked(); });
    connect(m_exportButton, &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(m_exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(this, &ReportScreen::runEnded, this, [this](bool shown) {
        // A run that ended without showing rows leaves the shown warning day, the texts and the
        // widths as they were.
        if (!shown) return;
        m_shownWarning = m_runWarning;
        progressLine()->setText(QStringLiteral("统计完成，请核对！"));
        if (QLabel* panel = messagePanel()) panel->setText(QStringLiteral("统计完成，请核对！"));
        // The columns start at their captions' width; a longer office name or address widens its column.
        Grid* g = resultGrid();
        const QFontMetrics fm(g->font());
        for (int col = 0; col < g->Cols(); ++col) {
            // Starting from the present width means a column can only grow. The 12 is a margin in
            // pixels, added before the conversion to twips.
            int widest = g->ColWidth(col);
            for (int row = g->FixedRows(); row < g->Rows(); ++row)
                widest = qMax(widest, (fm.horizontalAdvance(g->TextMatrix(row, col)) + 12) * Grid::kTwipsPerPixel);
            g->setColWidth(col, widest);
        }
    });
}

reports::VacancyConditions frmRpt空置单元明细表::conditions() const
{
    return {m_offices->tickedKeys(), m_detailNames, m_cutOff->date(), m_dayCount->text()};
}

bool frmRpt空置单元明细表::runClicked()
{
    const reports::VacancyConditions c = conditions();
    // An empty text means the conditions are accepted. Otherwise the box is chosen from the
    // conditions themselves: no office first, then no detail names, and whatever is left is put
    // down to the day count, which gets the focus with its text selected for retyping.
    const QString refusal = reports::vacancyRefusal(c);
    if (!refusal.isEmpty()) {
        if (c.offices.isEmpty()) {
            Messages::info(refusal, Messages::appTitle(), MsgIcon::None);
        } else if (c.detailNames.isEmpty()) {
            Messages::tell(refusal); // titled "系统提示"
        } else {
            Messages::info(refusal);
            m_dayCount->setFocus();
            m_dayCount->selectAll();
        }
        return false;
    }
    if (!runReport(QString(), [c](Db& db, report::RunControl& run) { return reports::vacantUnits(db, c, run); })) return false;
    // Set only after the start succeeded: a click turned down while a run is going must not
    // replace that run's day.
    m_runWarning = reports::warningDate(c.date, c.dayText);
    if (QLabel* panel = messagePanel()) panel->setText(QStringLiteral("正在进行统计，请稍候！"));
    return true;
}

void frmRpt空置单元明细表::showRunFailure(const QString& message)
{
    Messages::show(message, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
}

void frmRpt空置单元明细表::exportClicked()
{
    // Once rows with a valid warning day are shown, changed inputs no longer alter the tag. Before
    // that the day is worked out from the inputs as they stand.
    const QDate warning = m_shownWarning.isValid() ? m_shownWarning : reports::warningDate(m_cutOff->date(), m_dayCount->text());
    report::exportGrid(resultGrid(), QStringLiteral("空置单元明细表"), QStringLiteral("空置单元明细表"), reports::vacancyExportTag(warning));
}
