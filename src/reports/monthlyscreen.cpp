#include "reports/monthlyscreen.h"

#include <QFontMetrics>
#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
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

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "reports/monthlyform.h"
#include "reports/monthlypanels.h"
#include "reports/monthlysheet.h"
#include "reports/tablenumbers.h"

namespace monthlyform {


QRadioButton* MonthlyScreen::namedRadio(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QRadioButton(text, parent);
    b->setObjectName(name);
    return b;
}

QListWidgetItem* MonthlyScreen::tickEntry(QListWidget* list, const QString& text, const QString& code)
{
    auto* item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, code);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return item;
}

QStringList MonthlyScreen::tickedCodes(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            out << list->item(i)->data(Qt::UserRole).toString();
    return out;
}

void MonthlyScreen::chooseNone(QButtonGroup* group)
{
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

QList<QStringList> MonthlyScreen::rowTexts(const report::Rows& rows)
{
    QList<QStringList> out;
    out.reserve(rows.size());
    for (const QVariantList& r : rows) {
        QStringList cells;
        cells.reserve(r.size());
        for (const QVariant& v : r)
            cells << v.toString();
        out << cells;
    }
    return out;
}

MonthlyScreen::MonthlyScreen(const Descriptor& form, QString (*messageTitle)(), QWidget* parent)
    : QWidget(parent), m_form(form), m_messageTitle(messageTitle)
{
}

MonthlyScreen::~MonthlyScreen() = default;

// ---- building ------------------------------------------------------------------

void MonthlyScreen::buildTitleAndGrid(const QString& title)
{
    m_titleLabel = new QLabel(title, this);
    m_titleLabel->setObjectName(QStringLiteral("Label1_0"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    QFont titleFont = m_titleLabel->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);
    m_reportGrid = new Grid(this);
    m_reportGrid->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_reportGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void MonthlyScreen::buildOfficeAndFeeFrames(QWidget* panel, const QString& officeCaption, const QString& feeCaption)
{
    m_officeFrame = new QGroupBox(officeCaption, panel);
    m_officeFrame->setObjectName(QStringLiteral("Frame5"));
    auto* f5 = new QVBoxLayout(m_officeFrame);
    m_allOffices = new QCheckBox(S("全部"), m_officeFrame);
    m_allOffices->setObjectName(QStringLiteral("Check3"));
    m_offices = new QListWidget(m_officeFrame);
    m_offices->setObjectName(QStringLiteral("Combo1"));
    f5->addWidget(m_allOffices);
    f5->addWidget(m_offices, 1);
    m_feeItemFrame = new QGroupBox(feeCaption, panel);
    m_feeItemFrame->setObjectName(QStringLiteral("Frame4"));
    auto* f4 = new QVBoxLayout(m_feeItemFrame);
    m_allFeeItems = new QCheckBox(S("全部"), m_feeItemFrame);
    m_allFeeItems->setObjectName(QStringLiteral("Check6"));
    m_feeItems = new TickTree(m_feeItemFrame, QStringLiteral("TreeView2"));
    m_feeItems->setHeaderHidden(true);
    f4->addWidget(m_allFeeItems);
    f4->addWidget(m_feeItems, 1);
}

void MonthlyScreen::buildConditions(const Conditions& texts)
{
    m_conditionsPanel = new QFrame(this);
    m_conditionsPanel->setObjectName(QStringLiteral("Frame7"));
    m_conditionsPanel->setFrameShape(QFrame::StyledPanel);
    auto* f7 = new QHBoxLayout(m_conditionsPanel);
    f7->setContentsMargins(4, 2, 4, 2);
    auto* monthColumn = new QVBoxLayout;
    auto* monthRow = new QHBoxLayout;
    monthRow->addWidget(new QLabel(S("统计年月"), m_conditionsPanel));
    m_month = new QLineEdit(m_conditionsPanel);
    m_month->setObjectName(QStringLiteral("Text1"));
    m_month->setMaxLength(6);
    m_month->setFixedWidth(70);
    monthRow->addWidget(m_month);
    if (texts.monthStretch)
        monthRow->addStretch(1);
    monthColumn->addLayout(monthRow);
    m_tableNumbers = new TableNumbersBox(m_conditionsPanel);
    monthColumn->addWidget(m_tableNumbers);
    monthColumn->addStretch(1);
    f7->addLayout(monthColumn);

    auto* dailyColumn = new QVBoxLayout;
    m_feeKind[0] = namedRadio(m_conditionsPanel, QStringLiteral("Option3_0"), S("日常收费统计范围设置"));
    dailyColumn->addWidget(m_feeKind[0]);
    m_dailyFrame = new QGroupBox(m_conditionsPanel);
    m_dailyFrame->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QGridLayout(m_dailyFrame);
    f1->setVerticalSpacing(2);
    m_daily = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        m_dailyGrouping[i] = namedRadio(m_dailyFrame, QStringLiteral("Option1_%1").arg(i), texts.dailyTexts.value(i));
        m_daily->addButton(m_dailyGrouping[i], i);
        f1->addWidget(m_dailyGrouping[i], i, 0);
    }
    m_officeBreakdownStrip = new QFrame(m_dailyFrame);
    m_officeBreakdownStrip->setObjectName(QStringLiteral("Picture2"));
    m_officeBreakdownStrip->setFrameShape(QFrame::StyledPanel);
    auto* p2 = new QVBoxLayout(m_officeBreakdownStrip);
    p2->setContentsMargins(4, 2, 4, 2);
    auto* subGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_officeBreakdown[i] = namedRadio(m_officeBreakdownStrip, QStringLiteral("Option6_%1").arg(i), texts.subTexts.value(i));
        subGroup->addButton(m_officeBreakdown[i], i);
        p2->addWidget(m_officeBreakdown[i]);
    }
    m_officeBreakdown[0]->setChecked(true);
    f1->addWidget(m_officeBreakdownStrip, 0, 1, 3, 1);
    m_onlyPicked = new QCheckBox(S("有选择统计"), m_dailyFrame);
    m_onlyPicked->setObjectName(QStringLiteral("Check4"));
    m_pickPlaces = namedButton(m_dailyFrame, S("门牌号/室选择"), QStringLiteral("Command5"));
    f1->addWidget(m_onlyPicked, 3, 1);
    f1->addWidget(m_pickPlaces, 4, 0, 1, 2);
    dailyColumn->addWidget(m_dailyFrame, 1);
    f7->addLayout(dailyColumn);

    auto* parkingColumn = new QVBoxLayout;
    m_feeKind[1] = namedRadio(m_conditionsPanel, QStringLiteral("Option3_1"), S("停车收费统计范围设置"));
    parkingColumn->addWidget(m_feeKind[1]);
    auto* kindGroup = new QButtonGroup(this);
    kindGroup->addButton(m_feeKind[0], 0);
    kindGroup->addButton(m_feeKind[1], 1);
    m_feeKind[0]->setChecked(true);
    m_parkingFrame = new QGroupBox(m_conditionsPanel);
    m_parkingFrame->setObjectName(QStringLiteral("Frame8"));
    auto* f8 = new QGridLayout(m_parkingFrame);
    f8->setVerticalSpacing(2);
    const char* parkingTexts[] = {"按管理处(小区)统计", "按小区车库统计", "按车主及车位产权人统计"};
    m_parking = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_parkingGrouping[i] = namedRadio(m_parkingFrame, QStringLiteral("Option4_%1").arg(i), S(parkingTexts[i]));
        m_parking->addButton(m_parkingGrouping[i], i);
        f8->addWidget(m_parkingGrouping[i], i, 0);
    }
    auto* frame9 = new QGroupBox(S("统计方式"), m_parkingFrame);
    frame9->setObjectName(QStringLiteral("Frame9"));
    auto* f9 = new QVBoxLayout(frame9);
    f9->setContentsMargins(4, 2, 4, 2);
    auto* rowsGroup = new QButtonGroup(this);
    const char* rowTexts[] = {"按车位业主和租用户统计", "按车位业主统计", "按租用户统计"};
    for (int i = 0; i < 3; ++i) {
        m_parkingWhose[i] = namedRadio(frame9, QStringLiteral("Option2_%1").arg(i), S(rowTexts[i]));
        rowsGroup->addButton(m_parkingWhose[i], i);
        f9->addWidget(m_parkingWhose[i]);
    }
    m_parkingWhose[0]->setChecked(true);
    f8->addWidget(frame9, 0, 1, 4, 1);
    m_garagesButton = namedButton(m_parkingFrame, S("选择车库"), QStringLiteral("Command9"));
    if (texts.garagesOverParking) {
        m_allGarages = new QCheckBox(S("全部"), m_parkingFrame);
        m_allGarages->setObjectName(QStringLiteral("Check5"));
        f8->addWidget(m_allGarages, 3, 0, Qt::AlignLeft);
        f8->addWidget(m_garagesButton, 4, 0);
        parkingColumn->addWidget(m_parkingFrame, 1);
        f7->addLayout(parkingColumn);
        f7->addStretch(1);
        // The garage list lies over the parking groupings while it is shown.
        m_garages = new QListWidget(m_parkingFrame);
        m_garages->setObjectName(QStringLiteral("List3"));
    } else {
        f8->addWidget(m_garagesButton, 3, 0);
        parkingColumn->addWidget(m_parkingFrame, 1);
        f7->addLayout(parkingColumn);
        auto* garageColumn = new QVBoxLayout;
        m_allGarages = new QCheckBox(S("全部"), m_conditionsPanel);
        m_allGarages->setObjectName(QStringLiteral("Check5"));
        m_garages = new QListWidget(m_conditionsPanel);
        m_garages->setObjectName(QStringLiteral("List3"));
        m_garages->setFixedWidth(150);
        garageColumn->addWidget(m_allGarages);
        garageColumn->addWidget(m_garages, 1);
        f7->addLayout(garageColumn);
        f7->addStretch(1);
    }
    m_garages->hide();
    m_allGarages->hide();
}

void MonthlyScreen::buildBarButtons(QWidget* bar, const QString& runText, const QString& sheetText)
{
    m_progress = new QProgressBar(bar);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_runButton = namedButton(bar, runText, QStringLiteral("Command1"));
    m_monthSheetButton = namedButton(bar, sheetText, QStringLiteral("Command13"));
    m_exitButton = namedButton(bar, S("退出"), QStringLiteral("Command4"));
    cancelButton = namedButton(bar, S("取消统计"), QStringLiteral("CommandCancel"));
    cancelButton->hide();
}

QStatusBar* MonthlyScreen::buildStatusBar()
{
    QStatusBar* status = newStatusBar(this);
    m_statusPanels = addStatusPanels(
        status, {S("操作员"), QString(), S("部门"), QString(), S("岗位"), QString(), S("状态"), QString(), QString(), QString()}, 7);
    m_statusPanels[8]->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    runStatusClock(m_statusPanels[9], QStringLiteral("HH:mm:ss"));
    return status;
}

void MonthlyScreen::buildFloatingParts()
{
    m_placePicker = new PlacePicker(this);
    m_placePicker->loadUnits = [](qint64 building) {
        QList<PlaceChoice> units;
        runGuarded([&] { units = buildingUnits(Db::shared(), building); });
        return units;
    };
    m_drillPanel = new DrillPanel(this);
    m_monthSheetPanel = new MonthSheetPanel(this);
    m_monthSheetPanel->filters = m_form.workbookFilters;
    m_drillButton = new QToolButton(this);
    m_drillButton->setObjectName(QStringLiteral("Command10"));
    m_drillButton->setAutoFillBackground(true);
    m_drillButton->setStyleSheet(QStringLiteral("QToolButton { background: rgb(0, 0, 160); border: 1px solid white; }"));
    m_drillButton->setToolTip(S("统计详细信息"));
    m_drillButton->setFixedWidth(11);
    m_drillButton->hide();

    m_runner = new ReportRunner(this);
    connect(m_runner, &ReportRunner::progress, this, [this](const QString& t) { setStatus(t); });
    connect(m_runner, &ReportRunner::finished, this, [this](const report::Rows& rows, qint64) {
        const Work work = m_work;
        runEnded();
        const QList<QStringList> texts = rowTexts(rows);
        if (work == Work::Drill) {
            showDrill(texts);
            return;
        }
        m_shownRows = texts;
        m_reportGrid->setRedraw(false);
        // The label column widens to its longest label, so that no office or address is cut.
        const QFontMetrics fm(m_reportGrid->font());
        int labelWidth = m_reportGrid->ColWidth(1);
        for (const QStringList& cells : texts) {
            m_reportGrid->AddItem(cells);
            labelWidth = std::max(labelWidth, (fm.horizontalAdvance(cells.value(1)) + 12) * Grid::kTwipsPerPixel);
        }
        m_reportGrid->setColWidth(1, labelWidth);
        m_reportGrid->setRedraw(true);
        gridFilled();
    });
    connect(m_runner, &ReportRunner::failed, this, [this](const QString& message) {
        const Work work = m_work;
        runEnded();
        // A failed run shows the database's description alone, without an icon.
        if (work == Work::Report)
            Messages::info(message, Messages::appTitle(), MsgIcon::None);
        else
            Messages::info(work == Work::Drill ? m_drillFailurePrefix + message : message);
    });
    connect(m_runner, &ReportRunner::cancelled, this, [this] {
        runEnded();
        setStatus(ReportScreen::cancelledText());
    });
}

void MonthlyScreen::wireShared()
{
    connect(m_runButton, &QPushButton::clicked, this, [this] { runClicked(); });
    connect(cancelButton, &QPushButton::clicked, m_runner, &ReportRunner::cancel);
    connect(m_exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(m_monthSheetButton, &QPushButton::clicked, this, [this] { openMonthSheetClicked(); });
    connect(m_drillButton, &QToolButton::clicked, this, [this] { drillClicked(); });
    connect(m_monthSheetPanel->m_writeButton, &QPushButton::clicked, this, [this] { writeMonthSheetClicked(); });
    connect(m_tableNumbers->m_saveButton, &QPushButton::clicked, this, [this] { saveNumbersClicked(); });
    connect(m_pickPlaces, &QPushButton::clicked, this, [this] { pickPlacesClicked(); });
    connect(m_garagesButton, &QPushButton::clicked, this, [this] { garagesClicked(); });
    connect(m_reportGrid, &Grid::cellClickedAt, this, [this](int r, int c) { reportCellClicked(r, c); });
    connect(m_reportGrid->verticalScrollBar(), &QScrollBar::valueChanged, m_drillButton, &QWidget::hide);
    connect(m_reportGrid->horizontalScrollBar(), &QScrollBar::valueChanged, m_drillButton, &QWidget::hide);
    connect(m_offices, &QListWidget::itemChanged, this, [this] {
        if (!m_applying)
            officesClicked();
    });
    connect(m_allOffices, &QCheckBox::clicked, this, [this](bool on) { allOfficesClicked(on); });
    connect(m_allFeeItems, &QCheckBox::clicked, m_feeItems, &TickTree::tickAll);
    connect(m_allGarages, &QCheckBox::clicked, this, [this](bool on) {
        for (int i = 0; i < m_garages->count(); ++i) m_garages->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
    connect(m_onlyPicked, &QCheckBox::toggled, this, [this](bool on) {
        if (m_applying)
            return;
        m_scope = onlyTickedClicked(m_scope, on);
        apply();
    });
    connect(m_feeKind[0], &QRadioButton::toggled, this, [this](bool on) {
        if (m_applying)
            return;
        m_scope = feeKindChosen(m_scope, on);
        apply();
    });
    for (int i = 0; i < 4; ++i)
        connect(m_dailyGrouping[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !m_applying)
                dailyChosen(i);
        });
    for (int i = 0; i < 3; ++i)
        connect(m_parkingGrouping[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !m_applying)
                parkingChosen(i);
        });
    connect(m_placePicker, &PlacePicker::unitTreeTicked, this, [this] { m_scope = unitTreeTicked(m_scope); });
}

void MonthlyScreen::fillOnOpening()
{
    const Session& s = Session::current();
    m_statusPanels[1]->setText(s.CurrentUserName);
    m_statusPanels[3]->setText(s.CurrentDeptName);
    m_statusPanels[5]->setText(s.CurrentPostName);
    loadLists();
    layoutHeader(m_reportGrid, m_form, S("按小区统计"));
    m_reportGrid->setRows(3);
    m_month->setText(QDate::currentDate().toString(QStringLiteral("yyyyMM")));
    m_monthSheetPanel->title->clear();
    m_tableNumbers->load(tableNumbersPath());
    apply();
}

// ---- the scope choices -------------------------------------------------------

void MonthlyScreen::apply()
{
    m_applying = true;
    const ScopeState& s = m_scope;
    m_dailyFrame->setEnabled(s.dailyFrameEnabled);
    m_parkingFrame->setEnabled(s.parkingFrameEnabled);
    m_runButton->setEnabled(s.runEnabled);
    for (int i = 1; i < 4; ++i) m_dailyGrouping[i]->setEnabled(s.finerGroupingsEnabled);
    m_onlyPicked->setEnabled(s.onlyTickedEnabled);
    m_onlyPicked->setChecked(s.onlyTicked);
    m_pickPlaces->setEnabled(s.pickerEnabled);
    m_parkingGrouping[1]->setEnabled(s.garageGroupingEnabled);
    m_parkingGrouping[2]->setEnabled(s.carGroupingEnabled);
    m_officeBreakdownStrip->setVisible(s.subGroupingShown);
    m_garagesButton->setEnabled(s.garageButtonEnabled);
    if (s.dailyGrouping >= 0)
        m_dailyGrouping[s.dailyGrouping]->setChecked(true);
    else
        chooseNone(m_daily);
    if (s.parkingGrouping >= 0)
        m_parkingGrouping[s.parkingGrouping]->setChecked(true);
    else
        chooseNone(m_parking);
    m_applying = false;
}

int MonthlyScreen::tickedOffices() const
{
    return int(tickedCodes(m_offices).size());
}

QString MonthlyScreen::firstTickedOffice() const
{
    return tickedCodes(m_offices).value(0);
}

void MonthlyScreen::officesClicked()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int n = tickedOffices();
    if (n == 1) {
        const std::optional<QList<PlaceChoice>> buildings = officeBuildingList(firstTickedOffice());
        if (!buildings) {
            // Only the daily frame's enabling came before the read.
            m_scope.dailyFrameEnabled = true;
            apply();
            QApplication::restoreOverrideCursor();
            return;
        }
        m_placePicker->setBuildings(*buildings);
    } else {
        m_placePicker->clearBuildings();
    }
    m_scope = officesTicked(m_scope, n);
    if (m_scope.parkingGrouping == 0)
        parkingChosen(0);
    apply();
    QApplication::restoreOverrideCursor();
}

void MonthlyScreen::allOfficesClicked(bool on)
{
    const int before = tickedOffices();
    m_applying = true;
    for (int i = 0; i < m_offices->count(); ++i) m_offices->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    m_applying = false;
    m_placePicker->hide();
    if (tickedOffices() == 1 && on) {
        if (const std::optional<QList<PlaceChoice>> buildings = officeBuildingList(firstTickedOffice()))
            m_placePicker->setBuildings(*buildings);
    } else {
        m_placePicker->clearBuildings();
    }
    m_scope = monthlyform::allOfficesClicked(m_scope, on, m_offices->count(), before);
    apply();
}

void MonthlyScreen::dailyChosen(int index)
{
    m_scope = dailyGroupingChosen(m_scope, index);
    apply();
}

void MonthlyScreen::parkingChosen(int index)
{
    m_scope = parkingGroupingChosen(m_scope, index);
    if (index == 2) {
        QList<PlaceChoice> list;
        if (runGuarded([&] { list = garages(Db::shared(), firstTickedOffice()); })) {
            m_garages->clear();
            for (const PlaceChoice& g : list) tickEntry(m_garages, g.text, g.code);
        }
    }
    apply();
}

void MonthlyScreen::garagesClicked()
{
    const bool show = m_garages->isHidden();
    m_garages->setVisible(show);
    m_allGarages->setVisible(show);
    if (show) m_garages->raise();
    m_garagesButton->setText(show ? S("选择确定") : S("选择车库"));
}

void MonthlyScreen::fillChoices(monthlyb::Choices& c) const
{
    c.month = m_month->text();
    c.offices = tickedCodes(m_offices);
    for (const QString& key : m_feeItems->tickedKeys(QStringLiteral("X"))) {
        c.items << key;
        if (QTreeWidgetItem* n = m_feeItems->node(QStringLiteral("X") + key)) c.itemNames << n->text(0);
    }
    using G = monthlyb::Grouping;
    if (m_feeKind[0]->isChecked()) {
        const int sub = m_officeBreakdown[1]->isChecked() ? 1 : m_officeBreakdown[2]->isChecked() ? 2 : 0;
        switch (m_daily->checkedId()) {
        case 0: c.grouping = sub == 1 ? G::Nature : sub == 2 ? G::FeeItem : G::Office; break;
        case 1: c.grouping = G::Committee; break;
        case 2: c.grouping = G::Building; break;
        case 3: c.grouping = G::Unit; break;
        default: c.grouping = G::None; break;
        }
    } else {
        switch (m_parking->checkedId()) {
        case 0: c.grouping = G::ParkingOffice; break;
        case 1: c.grouping = G::ParkingGarage; break;
        case 2: c.grouping = G::ParkingCar; break;
        default: c.grouping = G::None; break;
        }
    }
    c.parkingLines = m_parkingWhose[1]->isChecked()   ? monthlyb::ParkingLines::OwnersOnly
                     : m_parkingWhose[2]->isChecked() ? monthlyb::ParkingLines::RentersOnly
                                                      : monthlyb::ParkingLines::RentersAndOwners;
    if (c.grouping == G::Building)
        c.places = m_onlyPicked->isChecked() ? m_placePicker->tickedBuildings() : m_placePicker->allBuildings();
    else if (c.grouping == G::Unit)
        c.places = m_placePicker->tickedUnits();
    c.garages = tickedCodes(m_garages);
}

// ---- the run -----------------------------------------------------------------

bool MonthlyScreen::isRunning() const
{
    return m_runner->isRunning();
}

void MonthlyScreen::setStatus(const QString& text)
{
    m_statusPanels[7]->setText(text);
}

void MonthlyScreen::runEnded()
{
    m_work = Work::None;
    QApplication::restoreOverrideCursor();
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    cancelButton->hide();
}

void MonthlyScreen::startWork(ReportRunner::Work work, Work kind)
{
    if (!m_runner->start(std::move(work)))
        return;
    m_work = kind;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_progress->setRange(0, 0);
    cancelButton->show();
}


// ---- the drill button ----------------------------------------------------------

QString MonthlyScreen::drillTag() const
{
    return m_drillTag;
}

void MonthlyScreen::reportCellClicked(int row, int col)
{
    Grid* g = m_reportGrid;
    if (g->Rows() <= 3 || row < 3)
        return;
    if (row == g->Rows() - 1) {
        m_drillButton->hide();
        return;
    }
    const int last = m_form.lastFigure();
    if (MarkedRow != 0 && MarkedRow < g->Rows())
        for (int c = 2; c <= last; ++c)
            g->setCellBackColor(MarkedRow, c, QColor());
    for (int c = 2; c <= last; ++c)
        g->setCellBackColor(row, c, QColor(192, 192, 255));
    MarkedRow = row;
    g->setRow(row);
    g->setCol(col);
    if (!m_form.isDrillColumn(col)) {
        m_drillButton->hide();
        return;
    }
    // A panel shown or hidden just before moves the grid only when the layout runs.
    if (layout())
        layout()->activate();
    QTableWidgetItem* item = g->item(row, col);
    const QRect cell = item ? g->visualItemRect(item) : QRect();
    if (!cell.isValid()) {
        m_drillButton->hide();
        return;
    }
    m_drillTag = QString::number(col);
    const QPoint at = g->viewport()->mapTo(this, cell.topLeft());
    m_drillButton->setGeometry(at.x(), at.y(), m_drillButton->width(), cell.height());
    m_drillButton->show();
    m_drillButton->raise();
}

// ---- the table numbers and the month sheet -----------------------------------

void MonthlyScreen::saveNumbersClicked()
{
    m_tableNumbers->save(tableNumbersPath());
}

void MonthlyScreen::openMonthSheetClicked()
{
    m_monthSheetPanel->adjustSize();
    const QRect over = m_reportGrid->geometry();
    m_monthSheetPanel->openAt(
        QPoint(over.x() + (over.width() - m_monthSheetPanel->width()) / 2, over.y() + (over.height() - m_monthSheetPanel->height()) / 2));
    m_monthSheetPanel->raise();
}

QString MonthlyScreen::groupingHead() const
{
    static const char* daily[] = {"按小区统计", "按街坊统计", "按门牌统计", "按室号统计"};
    static const char* parking[] = {"按小区统计_车位", "按车库_车位", "按车主_车位"};
    const int index = m_feeKind[0]->isChecked() ? m_daily->checkedId() : m_parking->checkedId();
    if (index < 0)
        return QString();
    const Grouping* g = m_form.grouping(S(m_feeKind[0]->isChecked() ? daily[index] : parking[index]));
    return g ? g->sheetHead : QString();
}

void MonthlyScreen::writeMonthSheetClicked()
{
    if (m_monthSheetPanel->m_workbookPath->text().isEmpty()) {
        Messages::info(S("请输入输出文件名"), m_messageTitle(), m_form.emptyPathNoteIcon ? MsgIcon::Information : MsgIcon::None);
        return;
    }
    const monthlyb::Choices* last = lastChoices();
    MonthSheetInput in;
    in.month = m_month->text();
    in.title = m_monthSheetPanel->title->text();
    in.itemNames = last ? last->itemNames.join(S("、")) : QString();
    in.tableNumber = m_tableNumbers->collections->text();
    in.groupingHead = groupingHead();
    in.rows = gridRowsForSheet(*m_reportGrid, m_form);
    const QString path = monthWorkbookPath(m_monthSheetPanel->m_workbookPath->text());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString why;
    const bool written = writeMonthSheet(path, m_form, in, &why);
    QApplication::restoreOverrideCursor();
    if (!written) {
        Messages::info(why, Messages::programName(), MsgIcon::Critical);
        return;
    }
    m_monthSheetPanel->close();
    if (m_monthSheetPanel->m_openWhenWritten->isChecked()) QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace monthlyform
