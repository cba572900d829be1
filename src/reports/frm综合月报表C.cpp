#include "reports/frm综合月报表C.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QDesktopServices>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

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
#include "reference/reference_data.h"
#include "reports/monthlychoices.h"
#include "reports/monthlycdrill.h"
#include "reports/monthlyform.h"
#include "reports/monthlypanels.h"
#include "reports/monthlysheet.h"
#include "reports/tablenumbers.h"

namespace monthlyb = reports::monthlyb;
namespace monthlyc = reports::monthlyc;
namespace monthlyform = reports::monthlyform;

namespace {

const QColor kCategoryBack(230, 240, 250);
const QColor kCategoryText(0, 0, 255);

// Window sizes of the form, in pixels (its twips / 15).
constexpr int kStripWidth = 17;      // Picture3
constexpr int kLeftPanelWidth = 245; // Picture6
constexpr int kFeeFrameHeight = 183; // Frame4
constexpr int kNatureFrameHeight = 203; // Frame6
constexpr int kBottomPanelHeight = 197; // Frame7
constexpr int kBarHeight = 65;       // Picture4
constexpr int kGridTop = 37;
constexpr int kGap = 6;              // 90 twips

const monthlyform::Descriptor& form()
{
    return monthlyform::reportC();
}

// A grey chevron that opens or closes a panel.
QToolButton* chevron(QWidget* parent, const QString& name, const QString& text, const QSize& size)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setAutoRaise(true);
    b->setFixedSize(size);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QToolButton { color: rgb(128, 128, 128); font-weight: bold; border: none; }"));
    return b;
}

} // namespace

frm综合月报表C::frm综合月报表C(QWidget* parent) : MonthlyScreen(monthlyform::reportC(), &monthlyc::messageTitle, parent)
{
    setObjectName(form().formName);
    setWindowTitle(form().caption);
    // The window's font, which the grid shares: its figure columns are measured in it.
    QFont windowFont(S("微软雅黑"));
    windowFont.setPointSizeF(9);
    setFont(windowFont);
    buildControls();
    maximiseOnActivation(this);
    resize(1000, 700);
    fillOnOpening();
    m_report.setTitle(S("综合月报表(营改增)"));
    layOut();
}

frm综合月报表C::~frm综合月报表C() = default;

void frm综合月报表C::buildControls()
{
    m_drillFailurePrefix = S("统计详细信息失败: ");
    // The title and the grid.
    m_report.buildTitleAndGrid(QString());

    // The left strip with its chevrons.
    m_leftStrip = new QFrame(this);
    m_leftStrip->setObjectName(QStringLiteral("Picture3"));
    m_leftStrip->setAutoFillBackground(true);
    m_leftChevrons[0] = chevron(m_leftStrip, QStringLiteral("Image1_0"), QStringLiteral("»"), QSize(kStripWidth, 69));
    m_leftChevrons[1] = chevron(m_leftStrip, QStringLiteral("Image1_1"), QStringLiteral("«"), QSize(kStripWidth, 69));
    m_leftChevrons[0]->setToolTip(S("显示选择条件"));
    m_leftChevrons[1]->setToolTip(S("隐藏选择条件"));

    // The left panel: offices, fee items, property natures.
    m_leftPanel = new QFrame(this);
    m_leftPanel->setObjectName(QStringLiteral("Picture6"));
    m_leftPanel->setFrameShape(QFrame::StyledPanel);
    m_leftPanel->setAutoFillBackground(true);
    buildOfficeAndFeeFrames(m_leftPanel, S("请选择管理项目"), S("请选择收费项目"));
    m_officeFrame->layout()->setContentsMargins(4, 2, 4, 4);
    m_feeItemFrame->layout()->setContentsMargins(4, 2, 4, 4);
    m_natureFrame = new monthlyform::TickListFrame(S("请选择房屋性质"), m_leftPanel, QStringLiteral("Frame6"), QStringLiteral("Check7"),
                                                   QStringLiteral("List1"));
    m_natureFrame->layout()->setContentsMargins(4, 2, 4, 4);
    m_leftPanel->hide();

    // The bottom panel: month and table numbers, daily fees, parking fees, garages.
    m_conditionsPanel = new monthlyform::ConditionsPanel(this,
                                                         {{S("按管理处(小区)统计"), S("按街坊(业委会)统计"), S("按楼(门牌号)统计"), S("按单元(室)统计")},
                                                          {S("按管理处"), S("按房屋性质"), S("按收费项目")},
                                                          true,
                                                          true},
                                                         m_scope);
    m_conditionsPanel->setAutoFillBackground(true);
    m_conditionsPanel->hide();

    // The button bar with its chevron strip, and the status bar.
    m_bottomBar = new QFrame(this);
    m_bottomBar->setObjectName(QStringLiteral("Picture4"));
    m_bottomBar->setFrameShape(QFrame::StyledPanel);
    m_bottomBar->setAutoFillBackground(true);
    m_run.build(m_bottomBar, S("统计确定"), S("输出Excel"));
    m_buttonBar = new QFrame(m_bottomBar);
    m_buttonBar->setObjectName(QStringLiteral("Picture5"));
    m_bottomChevrons[0] = chevron(m_buttonBar, QStringLiteral("Image2_0"), QStringLiteral("︽"), QSize(81, 16));
    m_bottomChevrons[1] = chevron(m_buttonBar, QStringLiteral("Image2_1"), QStringLiteral("︾"), QSize(81, 16));
    m_bottomChevrons[0]->setToolTip(S("显示统计条件"));
    m_bottomChevrons[1]->setToolTip(S("隐藏统计条件"));

    buildStatusBar()->setObjectName(QStringLiteral("StatusBar1"));

    // The floating parts: the picker, the detail panel, the output panel, the drill button.
    buildFloatingParts();
    m_drillPanel->setDragLimited(false);
    m_drillPanel->listExport = {S("详细信息"), S("详细信息"), S("详细信息.xlsx"), report::Showing::Modeless};
    m_drillPanel->mergedColumns = {1};
    m_drillPanel->onClose = [this] { closeDrill(); };
    // The title stands in the middle of the panel's title row.
    m_drillPanel->titleRow()->insertStretch(0);
    m_drillPanel->titleRow()->insertSpacing(1, m_drillPanel->closeMark()->width());
    // A building's units that cannot be read are told with the load's name.
    m_placePicker->loadUnits = [](qint64 building) {
        QList<monthlyform::PlaceChoice> units;
        runGuarded([&] { units = monthlyform::buildingUnits(Db::shared(), building); },
                   [](const DbError& e) { ShowErrorNumber(e, QStringLiteral("Form_Load")); });
        return units;
    };

    wireShared();
    // Every click on the office list runs its handling, also one that changes no tick:
    // with one office ticked its buildings are listed again, their ticks dropped. A click
    // that changed a tick was handled with the change.
    m_officeFrame->clickedUnchanged = [this] { officesClicked(); };
    for (int i = 0; i < 2; ++i) {
        connect(m_leftChevrons[i], &QToolButton::clicked, this, [this, i] { leftChevronClicked(i); });
        connect(m_bottomChevrons[i], &QToolButton::clicked, this, [this, i] { bottomChevronClicked(i); });
    }
    m_natureFrame->whenAllClicked([frame = m_natureFrame](bool on) { frame->tickAll(on); });
    // A click on the nature list keeps the picker's building ticks at its next opening.
    m_natureFrame->ticked = [this] { m_scope = monthlyform::natureListClicked(m_scope); };
    m_natureFrame->whenEntryClicked([this] { m_scope = monthlyform::natureListClicked(m_scope); });
}

void frm综合月报表C::loadLists()
{
    // Filling the lists ticks nothing: no handler runs. A list that cannot be read is told
    // with the load's name; the lists after it stay empty and the rest of the opening
    // (the header, the month, the numbers) goes on.
    m_feeItemFrame->clearItems();
    runGuarded([&] {
        Db& db = Db::shared();
        const Session& s = Session::current();
        // The offices by the length of their code, then the code.
        QList<reference::OfficeChoice> offices = reference::departmentOffices(db, s, AppContext::current().HasSpecialReview);
        std::stable_sort(offices.begin(), offices.end(), [](const reference::OfficeChoice& a, const reference::OfficeChoice& b) {
            return a.code.size() != b.code.size() ? a.code.size() < b.code.size() : a.code < b.code;
        });
        for (const reference::OfficeChoice& o : offices) m_officeFrame->addEntry(o.text(), o.code);
        const QStringList uncategorised = m_feeItemFrame->fillByCategory(monthlyform::feeItemNodes(db), kCategoryBack, kCategoryText);
        for (const monthlyform::PlaceChoice& n : monthlyform::natureEntries(db)) m_natureFrame->addEntry(n.text, n.code);
        if (!uncategorised.isEmpty())
            setStatus(S("收费项目没有收费类别: ") + uncategorised.join(S("、")));
    }, [](const DbError& e) { ShowErrorNumber(e, QStringLiteral("Form_Load")); });
}

// ---- the layout and the panels -------------------------------------------------

void frm综合月报表C::layOut()
{
    const int w = width();
    const int h = height();
    const int statusHeight = m_statusPanels.isEmpty() ? 21 : m_statusPanels[0]->parentWidget()->sizeHint().height();
    QWidget* status = m_statusPanels.isEmpty() ? nullptr : m_statusPanels[0]->parentWidget();
    while (status && status->parentWidget() != this)
        status = status->parentWidget();
    if (status)
        status->setGeometry(0, h - statusHeight, w, statusHeight);
    m_placePicker->hide();

    const int stripHeight = qMax(0, h - statusHeight);
    m_leftStrip->setGeometry(1, 0, kStripWidth, stripHeight);
    m_leftPanel->setGeometry(2, 0, kLeftPanelWidth, stripHeight);
    m_leftPanel->hide();
    const int inner = m_leftPanel->contentsRect().height();
    const int natureTop = qMax(0, inner - kNatureFrameHeight - kGap);
    const int feeTop = qMax(0, natureTop - kFeeFrameHeight - kGap);
    m_natureFrame->setGeometry(4, natureTop, kLeftPanelWidth - 8, kNatureFrameHeight);
    m_feeItemFrame->setGeometry(4, feeTop, kLeftPanelWidth - 8, kFeeFrameHeight);
    m_officeFrame->setGeometry(4, 4, kLeftPanelWidth - 8, qMax(0, feeTop - 4 - kGap));

    const int panelLeft = m_leftStrip->x() + kStripWidth;
    m_conditionsPanel->setGeometry(panelLeft, h - statusHeight - kBottomPanelHeight, qMax(0, w - panelLeft - 2), kBottomPanelHeight);
    m_conditionsPanel->hide();
    // The garage list over the upper part of the parking frame.
    m_conditionsPanel->placeGarages(QRect(4, 4, 223, 59));

    const int imageTop = (stripHeight - m_leftChevrons[0]->height()) / 2;
    m_leftChevrons[0]->move(0, imageTop);
    m_leftChevrons[1]->move(0, imageTop);
    m_leftChevrons[0]->show();
    m_leftChevrons[1]->hide();

    const int barWidth = qMax(0, w - panelLeft);
    m_bottomBar->setGeometry(panelLeft, h - statusHeight - kBarHeight, barWidth, kBarHeight);
    m_run.setGeometries(QRect(2, 35, qMax(0, barWidth - 4), 10), QRect(566, 6, 84, 25), QRect(660, 6, 84, 25), QRect(472, 6, 84, 25),
                        QRect(qMax(0, barWidth - 77 - 20), 6, 77, 25));
    m_buttonBar->setGeometry(0, 48, barWidth, 17);
    const int imageLeft = (barWidth - m_bottomChevrons[0]->width()) / 2;
    m_bottomChevrons[0]->move(imageLeft, 0);
    m_bottomChevrons[1]->move(imageLeft, 0);
    m_bottomChevrons[0]->show();
    m_bottomChevrons[1]->hide();

    const int gridLeft = panelLeft + 2;
    m_report.placeAt(QRect(gridLeft, kGridTop, qMax(0, w - gridLeft - 2), qMax(0, m_bottomBar->y() - kGridTop - kGap)), 6);

    m_drillPanel->move((w - m_drillPanel->width()) / 2, (h - m_drillPanel->height()) / 2);
}

void frm综合月报表C::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layOut();
}

void frm综合月报表C::leftChevronClicked(int index)
{
    if (index == 0) {
        m_leftPanel->show();
        m_leftPanel->raise();
        m_leftStrip->move(m_leftPanel->x() + m_leftPanel->width(), m_leftStrip->y());
        m_leftStrip->raise();
        m_leftChevrons[1]->show();
        m_leftChevrons[0]->hide();
        bottomChevronClicked(1);
        m_placePicker->hide();
    } else {
        m_leftPanel->hide();
        m_leftStrip->move(1, m_leftStrip->y());
        m_leftChevrons[0]->show();
        m_leftChevrons[1]->hide();
    }
}

void frm综合月报表C::bottomChevronClicked(int index)
{
    if (index == 0) {
        m_conditionsPanel->show();
        m_conditionsPanel->raise();
        m_bottomBar->move(m_bottomBar->x(), m_conditionsPanel->y() - m_bottomBar->height());
        m_bottomBar->raise();
        m_bottomChevrons[1]->show();
        m_bottomChevrons[0]->hide();
        leftChevronClicked(1);
    } else {
        // The building and unit picker stays as it is: only its own buttons, the left
        // panel and a new layout close it.
        m_conditionsPanel->hide();
        m_bottomBar->move(m_bottomBar->x(), m_conditionsPanel->y() + m_conditionsPanel->height() - m_bottomBar->height());
        m_bottomChevrons[0]->show();
        m_bottomChevrons[1]->hide();
    }
}

// ---- the scope choices -------------------------------------------------------

std::optional<QList<monthlyform::PlaceChoice>> frm综合月报表C::officeBuildingList(const QString& office) const
{
    // The building list and tree are emptied before the read and stay so when it fails;
    // the failure is told with the handler's name and the office's handling stops there.
    m_placePicker->clearBuildings();
    QList<monthlyform::PlaceChoice> buildings;
    if (!runGuarded([&] { buildings = monthlyform::officeBuildings(Db::shared(), office); },
                    [](const DbError& e) { ShowErrorNumber(e, QStringLiteral("Combo1_Click")); }))
        return std::nullopt;
    return buildings;
}

const monthlyb::Choices* frm综合月报表C::lastChoices() const
{
    return m_lastRun ? &*m_lastRun : nullptr;
}

QStringList frm综合月报表C::sheetItemNames() const
{
    return m_sheetItemNames;
}

void frm综合月报表C::pickPlacesClicked()
{
    const bool buildings = m_scope.dailyGrouping == 2;
    m_placePicker->open(buildings ? monthlyform::PlacePicker::Mode::Buildings : monthlyform::PlacePicker::Mode::Units,
                        monthlyform::pickerDropsBuildingTicks(m_scope));
    // Its bottom at the picker button's top, at the daily frame's left, inside the window.
    const QPoint frame = m_conditionsPanel->dailyFrameOn(this);
    const int h = qMin(463, height() - 10);
    const int bottom = m_conditionsPanel->isVisible() ? m_conditionsPanel->y() + m_conditionsPanel->pickPlacesTop() : height() - 10;
    m_placePicker->setGeometry(qMax(0, frame.x()), qBound(0, bottom - h, qMax(0, height() - h)), 250, h);
    m_placePicker->raise();
}


monthlyc::Choices frm综合月报表C::choices() const
{
    monthlyc::Choices c;
    fillChoices(c);
    c.natures = m_natureFrame->tickedCodes();
    return c;
}

// ---- the run -----------------------------------------------------------------

void frm综合月报表C::runClicked()
{
    if (isRunning())
        return;
    leftChevronClicked(1);
    bottomChevronClicked(1);
    m_report.hideDrillButton();
    const monthlyc::Choices c = choices();
    // The fee items are taken once the offices pass their check, also when a later check
    // or the database stops the run: the month sheet names them.
    if (!c.offices.isEmpty())
        m_sheetItemNames = c.itemNames;
    m_report.resetHeader(form(), monthlyb::groupingWord(c.grouping));
    m_report.MarkedRow = 0;
    if (const MessageRequest box = monthlyc::refusal(c); !box.text.isEmpty()) {
        Messages::info(box.text, box.title, box.icon);
        return;
    }
    m_running = c;
    m_run.start([c](Db& db, report::RunControl& control) { return monthlyc::run(db, c, control); }, Work::Report);
}

void frm综合月报表C::gridFilled()
{
    m_report.refreshMerges();
    m_lastRun = m_running;
    m_report.MarkedRow = 0;
    setStatus(S("统计完成"));
}

// ---- the drill-down ----------------------------------------------------------

void frm综合月报表C::drillClicked()
{
    // A row key only means something under the grouping of the run that made it.
    if (!m_lastRun || isRunning())
        return;
    const int row = m_report.currentRow();
    const int col = m_report.drillTag().toInt();
    if (row < 3 || row >= m_report.rowCount() - 1 || !monthlyc::isDrillColumn(col))
        return;
    monthlyc::DrillRequest r;
    r.choices = *m_lastRun;
    r.column = col;
    const QStringList shown = m_report.shownRow(row);
    r.key = shown.value(form().keyColumn());
    r.ownerRow = shown.value(1).contains(S("[产权人]"));
    r.byMonth = m_drillPanel->byMonth();
    for (const QString& code : m_lastRun->items)
        r.itemTexts.insert(code, QString());
    // Each item's text as the fee tree shows it (an ended item with its end date).
    const QHash<QString, QString> texts = m_feeItemFrame->itemTexts();
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) r.itemTexts.insert(it.key(), it.value());
    m_run.start(
        [r](Db& db, report::RunControl& control) {
            QList<monthlyc::DrillLine> lines = monthlyc::drillLines(db, r, control);
            lines += monthlyc::openingLines(db, r, control);
            return report::textRows(monthlyc::drillTable(lines));
        },
        Work::Drill);
}

void frm综合月报表C::showDrill(const QList<QStringList>& table)
{
    m_drillPanel->showTable(monthlyc::drillHeads(), table);
    // Over the report grid, from the title's top to the bar's bottom.
    const QRect grid = m_report.gridGeometry();
    m_drillPanel->resize(grid.width(), grid.height() + m_bottomBar->height());
    m_drillPanel->openAt(QPoint(grid.x(), m_report.titleTop()));
    m_drillPanel->raise();
    m_feeItemFrame->setEnabled(false);
    m_officeFrame->setEnabled(false);
    m_natureFrame->setEnabled(false);
    m_conditionsPanel->setEnabled(false);
    // The status keeps the listing's last text.
}

void frm综合月报表C::closeDrill()
{
    m_drillPanel->hide();
    m_feeItemFrame->setEnabled(true);
    m_officeFrame->setEnabled(true);
    m_natureFrame->setEnabled(true);
    m_conditionsPanel->setEnabled(true);
}
