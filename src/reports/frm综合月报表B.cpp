#include "reports/frm综合月报表B.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/inputfilters.h"
#include "common/messages.h"
#include "common/reportframe.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "reference/feeitemtree.h"
#include "reference/reference_data.h"
#include "reports/monthlychoices.h"
#include "reports/monthlydrill.h"
#include "reports/monthlyform.h"
#include "reports/monthlypanels.h"
#include "reports/monthlysheet.h"
#include "reports/tablenumbers.h"

namespace monthlyb = reports::monthlyb;
namespace monthlyform = reports::monthlyform;

namespace {

// A label that runs its handler when clicked (the panel toggles).
class ClickLabel : public QLabel {
public:
    ClickLabel(const QString& text, QWidget* parent, std::function<void()> onClick) : QLabel(text, parent), m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
        setFrameShape(QFrame::Panel);
        setFrameShadow(QFrame::Raised);
        setAlignment(Qt::AlignCenter);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

QString vertical(const QString& text)
{
    QStringList chars;
    for (QChar c : text)
        chars << QString(c);
    return chars.join(QLatin1Char('\n'));
}

} // namespace

frm综合月报表B::frm综合月报表B(QWidget* parent) : MonthlyScreen(monthlyform::reportB(), &Messages::programName, parent)
{
    setObjectName(S("frm综合月报表B"));
    setWindowTitle(S("综合月报表"));
    // A failed drill shows the database's words alone.
    m_drillFailureIcon = MsgIcon::None;
    buildControls();
    maximiseOnActivation(this);
    resize(1000, 700);
    fillOnOpening();
}

frm综合月报表B::~frm综合月报表B() = default;

void frm综合月报表B::buildControls()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* content = new QHBoxLayout;
    content->setSpacing(2);
    root->addLayout(content, 1);

    // The left strip with its toggle.
    m_leftStrip = new QFrame(this);
    m_leftStrip->setObjectName(QStringLiteral("Picture3"));
    m_leftStrip->setFixedWidth(21);
    auto* strip = new QVBoxLayout(m_leftStrip);
    strip->setContentsMargins(0, 0, 0, 0);
    m_leftToggle = new ClickLabel(vertical(S("隐藏条件")), m_leftStrip, [this] { leftToggleClicked(); });
    m_leftToggle->setObjectName(QStringLiteral("Label6"));
    strip->addWidget(m_leftToggle);
    strip->addStretch(1);
    content->addWidget(m_leftStrip);

    // The left panel: offices above, fee items below.
    m_leftPanel = new QFrame(this);
    m_leftPanel->setObjectName(QStringLiteral("Picture6"));
    m_leftPanel->setFixedWidth(245);
    auto* left = new QVBoxLayout(m_leftPanel);
    left->setContentsMargins(2, 2, 2, 2);
    buildOfficeAndFeeFrames(m_leftPanel, S("选择管理项目"), S("选择收费项目"));
    left->addWidget(m_officeFrame, 1);
    left->addWidget(m_feeItemFrame, 1);
    content->addWidget(m_leftPanel);

    // The title, the grid and the conditions panel under it.
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    m_report.buildTitleAndGrid(S("综合月报表"));
    m_report.placeIn(right);
    m_conditionsPanel = new monthlyform::ConditionsPanel(
        this, {{S("按管理项目"), S("按街坊(业委会)"), S("按楼(门牌号)"), S("按单元(室)")}, {S("按管理项目"), S("按性质"), S("按项目")}, false, false},
        m_scope);
    m_conditionsPanel->setFixedHeight(197);
    right->addWidget(m_conditionsPanel);
    m_conditionsPanel->hide();
    content->addLayout(right, 1);

    // The button bar and the status bar.
    m_buttonBar = new QFrame(this);
    m_buttonBar->setObjectName(QStringLiteral("Picture5"));
    m_buttonBar->setFrameShape(QFrame::StyledPanel);
    auto* bar = new QGridLayout(m_buttonBar);
    bar->setContentsMargins(4, 1, 4, 2);
    bar->setVerticalSpacing(1);
    m_run.build(m_buttonBar, S("统计"), S("输出"));
    m_run.placeProgressInGrid(bar);
    m_conditionsToggle = new ClickLabel(S("显示选择条件"), m_buttonBar, [this] { conditionsToggleClicked(); });
    m_conditionsToggle->setObjectName(QStringLiteral("Label2"));
    m_conditionsToggle->setMinimumWidth(90);
    bar->addWidget(m_conditionsToggle, 1, 0);
    bar->setColumnStretch(1, 1);
    m_run.placeButtonsInGrid(bar);
    root->addWidget(m_buttonBar);
    root->addWidget(buildStatusBar());

    // The floating parts: the picker, the detail panel, the output panel, the drill button.
    buildFloatingParts();
    m_placePicker->loadUnits = [](qint64 building) {
        QList<monthlyform::PlaceChoice> units;
        runGuarded([&] { units = monthlyform::buildingUnits(Db::shared(), building); },
                   [](const DbError& e) { ShowErrorNumber(e, QStringLiteral("加载单元")); });
        return units;
    };
    m_drillPanel->setDragLimited(true);
    m_drillPanel->onClose = [this] { m_drillPanel->hide(); };
    wireShared();
}

void frm综合月报表B::loadLists()
{
    // Filling the office list ticks nothing: no office handler runs. A list that cannot
    // be read is told as the opening's failure; the header, the month and the table
    // numbers still follow.
    runGuarded(
        [&] {
            Db& db = Db::shared();
            for (const reference::OfficeChoice& o : reference::userOffices(db, Session::current())) m_officeFrame->addEntry(o.text(), o.code);
            m_feeItemFrame->fillFrom(db);
        },
        [](const DbError& e) { ShowErrorNumber(e, QStringLiteral("Form_Load")); });
}

std::optional<QList<monthlyform::PlaceChoice>> frm综合月报表B::officeBuildingList(const QString& office) const
{
    // Every building of the office, whoever the operator; a failed read is told with the
    // handler's name and keeps the lists as they were.
    QList<monthlyform::PlaceChoice> buildings;
    if (!runGuarded([&] { buildings = monthlyform::officeBuildings(Db::shared(), office); },
                    [](const DbError& e) { ShowErrorNumber(e, QStringLiteral("Combo1_Click")); }))
        return std::nullopt;
    return buildings;
}

const monthlyb::Choices* frm综合月报表B::lastChoices() const
{
    return m_lastRun ? &*m_lastRun : nullptr;
}

// ---- the scope choices -------------------------------------------------------

void frm综合月报表B::pickPlacesClicked()
{
    const bool buildings = m_scope.dailyGrouping == 2;
    m_placePicker->open(buildings ? monthlyform::PlacePicker::Mode::Buildings : monthlyform::PlacePicker::Mode::Units,
                        monthlyform::pickerDropsBuildingTicks(m_scope));
    // Over the left end of the conditions panel, wholly inside the screen.
    const QPoint at =
        m_conditionsPanel->isVisible() ? m_conditionsPanel->mapTo(this, QPoint(0, 0)) : m_report.gridRectOn(this).topLeft();
    const int h = qMin(473, height() - 10);
    const int bottom = m_conditionsPanel->isVisible() ? at.y() + m_conditionsPanel->height() : height() - 10;
    m_placePicker->setGeometry(at.x(), qMax(0, bottom - h), 250, h);
    m_placePicker->raise();
}

monthlyb::Choices frm综合月报表B::choices() const
{
    monthlyb::Choices c;
    fillChoices(c);
    return c;
}

// ---- the run -----------------------------------------------------------------

void frm综合月报表B::runClicked()
{
    if (isRunning())
        return;
    m_report.hideDrillButton();
    const monthlyb::Choices c = choices();
    m_report.resetHeader(monthlyform::reportB(), monthlyb::groupingWord(c.grouping));
    if (const MessageRequest box = monthlyb::refusal(c); !box.text.isEmpty()) {
        Messages::info(box.text, box.title, box.icon);
        return;
    }
    // No grouping chosen: the header alone, quietly; the panels and the status stay.
    if (c.grouping == monthlyb::Grouping::None)
        return;
    m_report.MarkedRow = 0;
    m_running = c;
    m_run.start([c](Db& db, report::RunControl& control) { return monthlyb::run(db, c, control); }, Work::Report);
}

void frm综合月报表B::gridFilled()
{
    m_lastRun = m_running;
    // The totals row, written last, is left the current row; the grid is not scrolled to it.
    m_report.leaveTotalsRowCurrent();
    leftToggleClicked();
    conditionsToggleClicked();
    setStatus(S("统计完成"));
}

// ---- the panels --------------------------------------------------------------

void frm综合月报表B::conditionsToggleClicked()
{
    const bool show = m_conditionsPanel->isHidden();
    m_conditionsPanel->setVisible(show);
    m_conditionsToggle->setText(show ? S("隐藏条件") : S("显示条件"));
    m_report.hideDrillButton(); // the grid's cells move
}

void frm综合月报表B::leftToggleClicked()
{
    const bool show = m_leftPanel->isHidden();
    m_leftPanel->setVisible(show);
    m_report.hideDrillButton(); // the grid's cells move
    m_leftToggle->setText(vertical(show ? S("隐藏条件") : S("显示条件")));
    if (show) m_placePicker->hide();
    drillPanelOverGrid();
    m_feeItemFrame->setEnabled(true);
    m_officeFrame->setEnabled(true);
    m_conditionsPanel->setEnabled(true);
}

void frm综合月报表B::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Every resize shows the left panel and hides the conditions panel; the detail
    // panel keeps lying over the grid, as wide as it.
    m_conditionsPanel->hide();
    m_leftPanel->show();
    m_leftToggle->setText(vertical(S("隐藏条件")));
    m_conditionsToggle->setText(S("显示条件"));
    m_report.hideDrillButton();
    drillPanelOverGrid();
}

void frm综合月报表B::drillPanelOverGrid()
{
    if (!m_drillPanel->isVisible())
        return;
    layout()->activate(); // the grid's place after the panels shown or hidden
    const QRect grid = m_report.gridRectOn(this);
    m_drillPanel->setGeometry(grid.x(), m_drillPanel->y(), grid.width(), m_drillPanel->height());
    m_drillPanel->keepInside();
}

// ---- the drill-down ----------------------------------------------------------

void frm综合月报表B::drillClicked()
{
    // A row key only means something under the grouping of the run that made it.
    if (!m_lastRun || isRunning())
        return;
    const int row = m_report.currentRow();
    const int col = m_report.currentCol();
    if (row < 3 || row >= m_report.rowCount() - 1 || !monthlyb::isDrillColumn(col))
        return;
    monthlyb::DrillRequest r;
    r.choices = *m_lastRun;
    r.column = col;
    const QStringList shown = m_report.shownRow(row);
    r.key = shown.value(monthlyform::reportB().keyColumn());
    r.ownerRow = shown.value(1).contains(S("[产权人]"));
    r.byMonth = m_drillPanel->byMonth();
    m_run.start(
        [r](Db& db, report::RunControl& control) {
            QList<monthlyb::DrillLine> lines = monthlyb::drillLines(db, r, control);
            lines += monthlyb::openingLines(db, r, control);
            return report::textRows(monthlyb::drillTable(lines));
        },
        Work::Drill);
}

void frm综合月报表B::showDrill(const QList<QStringList>& table)
{
    m_drillPanel->showTable(monthlyb::drillHeads(), table);
    // Over the report grid, the same place and size.
    const QRect over = m_report.gridRectOn(this);
    m_drillPanel->resize(over.size());
    m_drillPanel->openAt(over.topLeft());
    m_drillPanel->raise();
    m_feeItemFrame->setEnabled(false);
    m_officeFrame->setEnabled(false);
    m_conditionsPanel->setEnabled(false);
    // The status keeps the listing's last step.
}
