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
    Picture3 = new QFrame(this);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setFixedWidth(21);
    auto* strip = new QVBoxLayout(Picture3);
    strip->setContentsMargins(0, 0, 0, 0);
    Label6 = new ClickLabel(vertical(S("隐藏条件")), Picture3, [this] { Label6_Click(); });
    Label6->setObjectName(QStringLiteral("Label6"));
    strip->addWidget(Label6);
    strip->addStretch(1);
    content->addWidget(Picture3);

    // The left panel: offices above, fee items below.
    Picture6 = new QFrame(this);
    Picture6->setObjectName(QStringLiteral("Picture6"));
    Picture6->setFixedWidth(245);
    auto* left = new QVBoxLayout(Picture6);
    left->setContentsMargins(2, 2, 2, 2);
    buildOfficeAndFeeFrames(Picture6, S("选择管理项目"), S("选择收费项目"));
    left->addWidget(Frame5, 1);
    left->addWidget(Frame4, 1);
    content->addWidget(Picture6);

    // The title, the grid and the conditions panel under it.
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    buildTitleAndGrid(S("综合月报表"));
    right->addWidget(Label1);
    right->addWidget(MSFlexGrid1, 1);
    buildConditions({{S("按管理项目"), S("按街坊(业委会)"), S("按楼(门牌号)"), S("按单元(室)")}, {S("按管理项目"), S("按性质"), S("按项目")}, false, false});
    Frame7->setFixedHeight(197);
    right->addWidget(Frame7);
    Frame7->hide();
    content->addLayout(right, 1);

    // The button bar and the status bar.
    Picture5 = new QFrame(this);
    Picture5->setObjectName(QStringLiteral("Picture5"));
    Picture5->setFrameShape(QFrame::StyledPanel);
    auto* bar = new QGridLayout(Picture5);
    bar->setContentsMargins(4, 1, 4, 2);
    bar->setVerticalSpacing(1);
    buildBarButtons(Picture5, S("统计"), S("输出"));
    ProgressBar1->setFixedHeight(10);
    bar->addWidget(ProgressBar1, 0, 0, 1, 6);
    Label2 = new ClickLabel(S("显示选择条件"), Picture5, [this] { Label2_Click(); });
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setMinimumWidth(90);
    bar->addWidget(Label2, 1, 0);
    bar->setColumnStretch(1, 1);
    bar->addWidget(cancelButton, 1, 2);
    bar->addWidget(Command1, 1, 3);
    bar->addWidget(Command13, 1, 4);
    bar->addWidget(Command4, 1, 5);
    root->addWidget(Picture5);
    root->addWidget(buildStatusBar());

    // The floating parts: the picker, the detail panel, the output panel, the drill button.
    buildFloatingParts();
    Frame2->loadUnits = [](qint64 building) {
        QList<monthlyform::PlaceChoice> units;
        runGuarded([&] { units = monthlyform::buildingUnits(Db::shared(), building); },
                   [](const DbError& e) { ShowErrorNumber(e.nativeCode().toInt(), QStringLiteral("加载单元")); });
        return units;
    };
    Picture1->setDragLimited(true);
    Picture1->onClose = [this] { Picture1->hide(); };
    wireShared();
}

void frm综合月报表B::loadLists()
{
    // Filling the office list ticks nothing: no office handler runs.
    m_applying = true;
    runGuarded([&] {
        Db& db = Db::shared();
        for (const reference::OfficeChoice& o : reference::userOffices(db, Session::current()))
            tickEntry(Combo1, o.text(), o.code);
        feeitems::fillTree(TreeView2, db, feeitems::TreeLeaves::All, {.icons = true, .expanded = true});
    });
    m_applying = false;
}

std::optional<QList<monthlyform::PlaceChoice>> frm综合月报表B::officeBuildingList(const QString& office) const
{
    // Every building of the office, whoever the operator; a failed read is told with the
    // handler's name and keeps the lists as they were.
    QList<monthlyform::PlaceChoice> buildings;
    if (!runGuarded([&] { buildings = monthlyform::officeBuildings(Db::shared(), office); },
                    [](const DbError& e) { ShowErrorNumber(e.nativeCode().toInt(), QStringLiteral("Combo1_Click")); }))
        return std::nullopt;
    return buildings;
}

const monthlyb::Choices* frm综合月报表B::lastChoices() const
{
    return m_lastRun ? &*m_lastRun : nullptr;
}

// ---- the scope choices -------------------------------------------------------

void frm综合月报表B::Command5_Click()
{
    const bool buildings = m_scope.dailyGrouping == 2;
    Frame2->open(buildings ? monthlyform::PlacePicker::Mode::Buildings : monthlyform::PlacePicker::Mode::Units,
                 monthlyform::pickerDropsBuildingTicks(m_scope));
    // Over the left end of the conditions panel, wholly inside the screen.
    const QPoint at = Frame7->isVisible() ? Frame7->mapTo(this, QPoint(0, 0)) : MSFlexGrid1->mapTo(this, QPoint(0, 0));
    const int h = qMin(473, height() - 10);
    const int bottom = Frame7->isVisible() ? at.y() + Frame7->height() : height() - 10;
    Frame2->setGeometry(at.x(), qMax(0, bottom - h), 250, h);
    Frame2->raise();
}

monthlyb::Choices frm综合月报表B::choices() const
{
    monthlyb::Choices c;
    fillChoices(c);
    return c;
}

// ---- the run -----------------------------------------------------------------

void frm综合月报表B::Command1_Click()
{
    if (isRunning())
        return;
    Command10->hide();
    const monthlyb::Choices c = choices();
    monthlyform::layoutHeader(MSFlexGrid1, monthlyform::reportB(), monthlyb::groupingWord(c.grouping));
    MSFlexGrid1->setRows(3);
    const QString refusal = monthlyb::refusal(c);
    if (!refusal.isEmpty()) {
        const monthlyb::RefusalBox box = monthlyb::refusalBox(refusal);
        Messages::info(refusal, box.title, box.icon);
        return;
    }
    // No grouping chosen: the header alone, quietly; the panels and the status stay.
    if (c.grouping == monthlyb::Grouping::None)
        return;
    MarkedRow = 0;
    m_running = c;
    startWork([c](Db& db, report::RunControl& control) { return monthlyb::run(db, c, control); }, Work::Report);
}

void frm综合月报表B::gridFilled()
{
    m_lastRun = m_running;
    Label6_Click();
    Label2_Click();
    setStatus(S("统计完成"));
}

// ---- the panels --------------------------------------------------------------

void frm综合月报表B::Label2_Click()
{
    const bool show = Frame7->isHidden();
    Frame7->setVisible(show);
    Label2->setText(show ? S("隐藏条件") : S("显示条件"));
    Command10->hide(); // the grid's cells move
}

void frm综合月报表B::Label6_Click()
{
    const bool show = Picture6->isHidden();
    Picture6->setVisible(show);
    Command10->hide(); // the grid's cells move
    Label6->setText(vertical(show ? S("隐藏条件") : S("显示条件")));
    if (show)
        Frame2->hide();
    Frame4->setEnabled(true);
    Frame5->setEnabled(true);
    Frame7->setEnabled(true);
}

void frm综合月报表B::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Every resize shows the left panel and hides the conditions panel; the detail
    // panel keeps lying over the grid.
    Frame7->hide();
    Picture6->show();
    Label6->setText(vertical(S("隐藏条件")));
    Label2->setText(S("显示条件"));
    Command10->hide();
    if (Picture1->isVisible())
        Picture1->keepInside();
}

// ---- the drill-down ----------------------------------------------------------

void frm综合月报表B::Command10_Click()
{
    // A row key only means something under the grouping of the run that made it.
    if (!m_lastRun || isRunning())
        return;
    Grid* g = MSFlexGrid1;
    const int row = g->Row();
    const int col = g->Col();
    if (row < 3 || row >= g->Rows() - 1 || !monthlyb::isDrillColumn(col))
        return;
    monthlyb::DrillRequest r;
    r.choices = *m_lastRun;
    r.column = col;
    const QStringList shown = shownRow(row);
    r.key = shown.value(monthlyform::reportB().keyColumn());
    r.ownerRow = shown.value(1).contains(S("[产权人]"));
    r.byMonth = Picture1->byMonth();
    startWork(
        [r](Db& db, report::RunControl& control) {
            QList<monthlyb::DrillLine> lines = monthlyb::drillLines(db, r, control);
            lines += monthlyb::openingLines(db, r, control);
            return report::textRows(monthlyb::drillTable(lines));
        },
        Work::Drill);
}

void frm综合月报表B::showDrill(const QList<QStringList>& table)
{
    Picture1->showTable(monthlyb::drillHeads(), table);
    // Over the report grid, the same place and size.
    const QRect over(MSFlexGrid1->mapTo(this, QPoint(0, 0)), MSFlexGrid1->size());
    Picture1->resize(over.size());
    Picture1->openAt(over.topLeft());
    Picture1->raise();
    Frame4->setEnabled(false);
    Frame5->setEnabled(false);
    Frame7->setEnabled(false);
    setStatus(S("统计完成"));
}
