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
    Label1 = new QLabel(title, this);
    Label1->setObjectName(QStringLiteral("Label1_0"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont titleFont = Label1->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    Label1->setFont(titleFont);
    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void MonthlyScreen::buildOfficeAndFeeFrames(QWidget* panel, const QString& officeCaption, const QString& feeCaption)
{
    Frame5 = new QGroupBox(officeCaption, panel);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    auto* f5 = new QVBoxLayout(Frame5);
    Check3 = new QCheckBox(S("全部"), Frame5);
    Check3->setObjectName(QStringLiteral("Check3"));
    Combo1 = new QListWidget(Frame5);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    f5->addWidget(Check3);
    f5->addWidget(Combo1, 1);
    Frame4 = new QGroupBox(feeCaption, panel);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto* f4 = new QVBoxLayout(Frame4);
    Check6 = new QCheckBox(S("全部"), Frame4);
    Check6->setObjectName(QStringLiteral("Check6"));
    TreeView2 = new TickTree(Frame4, QStringLiteral("TreeView2"));
    TreeView2->setHeaderHidden(true);
    f4->addWidget(Check6);
    f4->addWidget(TreeView2, 1);
}

void MonthlyScreen::buildConditions(const Conditions& texts)
{
    Frame7 = new QFrame(this);
    Frame7->setObjectName(QStringLiteral("Frame7"));
    Frame7->setFrameShape(QFrame::StyledPanel);
    auto* f7 = new QHBoxLayout(Frame7);
    f7->setContentsMargins(4, 2, 4, 2);
    auto* monthColumn = new QVBoxLayout;
    auto* monthRow = new QHBoxLayout;
    monthRow->addWidget(new QLabel(S("统计年月"), Frame7));
    Text1 = new QLineEdit(Frame7);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(6);
    Text1->setFixedWidth(70);
    monthRow->addWidget(Text1);
    if (texts.monthStretch)
        monthRow->addStretch(1);
    monthColumn->addLayout(monthRow);
    Frame10 = new TableNumbersBox(Frame7);
    monthColumn->addWidget(Frame10);
    monthColumn->addStretch(1);
    f7->addLayout(monthColumn);

    auto* dailyColumn = new QVBoxLayout;
    Option3[0] = namedRadio(Frame7, QStringLiteral("Option3_0"), S("日常收费统计范围设置"));
    dailyColumn->addWidget(Option3[0]);
    Frame1 = new QGroupBox(Frame7);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QGridLayout(Frame1);
    f1->setVerticalSpacing(2);
    m_daily = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        Option1[i] = namedRadio(Frame1, QStringLiteral("Option1_%1").arg(i), texts.dailyTexts.value(i));
        m_daily->addButton(Option1[i], i);
        f1->addWidget(Option1[i], i, 0);
    }
    Picture2 = new QFrame(Frame1);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setFrameShape(QFrame::StyledPanel);
    auto* p2 = new QVBoxLayout(Picture2);
    p2->setContentsMargins(4, 2, 4, 2);
    auto* subGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        Option6[i] = namedRadio(Picture2, QStringLiteral("Option6_%1").arg(i), texts.subTexts.value(i));
        subGroup->addButton(Option6[i], i);
        p2->addWidget(Option6[i]);
    }
    Option6[0]->setChecked(true);
    f1->addWidget(Picture2, 0, 1, 3, 1);
    Check4 = new QCheckBox(S("有选择统计"), Frame1);
    Check4->setObjectName(QStringLiteral("Check4"));
    Command5 = namedButton(Frame1, S("门牌号/室选择"), QStringLiteral("Command5"));
    f1->addWidget(Check4, 3, 1);
    f1->addWidget(Command5, 4, 0, 1, 2);
    dailyColumn->addWidget(Frame1, 1);
    f7->addLayout(dailyColumn);

    auto* parkingColumn = new QVBoxLayout;
    Option3[1] = namedRadio(Frame7, QStringLiteral("Option3_1"), S("停车收费统计范围设置"));
    parkingColumn->addWidget(Option3[1]);
    auto* kindGroup = new QButtonGroup(this);
    kindGroup->addButton(Option3[0], 0);
    kindGroup->addButton(Option3[1], 1);
    Option3[0]->setChecked(true);
    Frame8 = new QGroupBox(Frame7);
    Frame8->setObjectName(QStringLiteral("Frame8"));
    auto* f8 = new QGridLayout(Frame8);
    f8->setVerticalSpacing(2);
    const char* parkingTexts[] = {"按管理处(小区)统计", "按小区车库统计", "按车主及车位产权人统计"};
    m_parking = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        Option4[i] = namedRadio(Frame8, QStringLiteral("Option4_%1").arg(i), S(parkingTexts[i]));
        m_parking->addButton(Option4[i], i);
        f8->addWidget(Option4[i], i, 0);
    }
    auto* frame9 = new QGroupBox(S("统计方式"), Frame8);
    frame9->setObjectName(QStringLiteral("Frame9"));
    auto* f9 = new QVBoxLayout(frame9);
    f9->setContentsMargins(4, 2, 4, 2);
    auto* rowsGroup = new QButtonGroup(this);
    const char* rowTexts[] = {"按车位业主和租用户统计", "按车位业主统计", "按租用户统计"};
    for (int i = 0; i < 3; ++i) {
        Option2[i] = namedRadio(frame9, QStringLiteral("Option2_%1").arg(i), S(rowTexts[i]));
        rowsGroup->addButton(Option2[i], i);
        f9->addWidget(Option2[i]);
    }
    Option2[0]->setChecked(true);
    f8->addWidget(frame9, 0, 1, 4, 1);
    Command9 = namedButton(Frame8, S("选择车库"), QStringLiteral("Command9"));
    if (texts.garagesOverParking) {
        Check5 = new QCheckBox(S("全部"), Frame8);
        Check5->setObjectName(QStringLiteral("Check5"));
        f8->addWidget(Check5, 3, 0, Qt::AlignLeft);
        f8->addWidget(Command9, 4, 0);
        parkingColumn->addWidget(Frame8, 1);
        f7->addLayout(parkingColumn);
        f7->addStretch(1);
        // The garage list lies over the parking groupings while it is shown.
        List3 = new QListWidget(Frame8);
        List3->setObjectName(QStringLiteral("List3"));
    } else {
        f8->addWidget(Command9, 3, 0);
        parkingColumn->addWidget(Frame8, 1);
        f7->addLayout(parkingColumn);
        auto* garageColumn = new QVBoxLayout;
        Check5 = new QCheckBox(S("全部"), Frame7);
        Check5->setObjectName(QStringLiteral("Check5"));
        List3 = new QListWidget(Frame7);
        List3->setObjectName(QStringLiteral("List3"));
        List3->setFixedWidth(150);
        garageColumn->addWidget(Check5);
        garageColumn->addWidget(List3, 1);
        f7->addLayout(garageColumn);
        f7->addStretch(1);
    }
    List3->hide();
    Check5->hide();
}

void MonthlyScreen::buildBarButtons(QWidget* bar, const QString& runText, const QString& sheetText)
{
    ProgressBar1 = new QProgressBar(bar);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    Command1 = namedButton(bar, runText, QStringLiteral("Command1"));
    Command13 = namedButton(bar, sheetText, QStringLiteral("Command13"));
    Command4 = namedButton(bar, S("退出"), QStringLiteral("Command4"));
    cancelButton = namedButton(bar, S("取消统计"), QStringLiteral("CommandCancel"));
    cancelButton->hide();
}

QStatusBar* MonthlyScreen::buildStatusBar()
{
    QStatusBar* status = newStatusBar(this);
    StatusBar1 = addStatusPanels(status, {S("操作员"), QString(), S("部门"), QString(), S("岗位"), QString(), S("状态"), QString(), QString(), QString()}, 7);
    StatusBar1[8]->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    runStatusClock(StatusBar1[9], QStringLiteral("HH:mm:ss"));
    return status;
}

void MonthlyScreen::buildFloatingParts()
{
    Frame2 = new PlacePicker(this);
    Frame2->loadUnits = [](qint64 building) {
        QList<PlaceChoice> units;
        runGuarded([&] { units = buildingUnits(Db::shared(), building); });
        return units;
    };
    Picture1 = new DrillPanel(this);
    Frame3 = new MonthSheetPanel(this);
    Frame3->filters = m_form.workbookFilters;
    Command10 = new QToolButton(this);
    Command10->setObjectName(QStringLiteral("Command10"));
    Command10->setAutoFillBackground(true);
    Command10->setStyleSheet(QStringLiteral("QToolButton { background: rgb(0, 0, 160); border: 1px solid white; }"));
    Command10->setToolTip(S("统计详细信息"));
    Command10->setFixedWidth(11);
    Command10->hide();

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
        MSFlexGrid1->setRedraw(false);
        // The label column widens to its longest label, so that no office or address is cut.
        const QFontMetrics fm(MSFlexGrid1->font());
        int labelWidth = MSFlexGrid1->ColWidth(1);
        for (const QStringList& cells : texts) {
            MSFlexGrid1->AddItem(cells);
            labelWidth = std::max(labelWidth, (fm.horizontalAdvance(cells.value(1)) + 12) * Grid::kTwipsPerPixel);
        }
        MSFlexGrid1->setColWidth(1, labelWidth);
        MSFlexGrid1->setRedraw(true);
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
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cancelButton, &QPushButton::clicked, m_runner, &ReportRunner::cancel);
    connect(Command4, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(Command10, &QToolButton::clicked, this, [this] { Command10_Click(); });
    connect(Frame3->Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Frame10->Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int r, int c) { MSFlexGrid1_Click(r, c); });
    connect(MSFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, Command10, &QWidget::hide);
    connect(MSFlexGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, Command10, &QWidget::hide);
    connect(Combo1, &QListWidget::itemChanged, this, [this] {
        if (!m_applying)
            officesClicked();
    });
    connect(Check3, &QCheckBox::clicked, this, [this](bool on) { allOfficesClicked(on); });
    connect(Check6, &QCheckBox::clicked, TreeView2, &TickTree::tickAll);
    connect(Check5, &QCheckBox::clicked, this, [this](bool on) {
        for (int i = 0; i < List3->count(); ++i)
            List3->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
    connect(Check4, &QCheckBox::toggled, this, [this](bool on) {
        if (m_applying)
            return;
        m_scope = onlyTickedClicked(m_scope, on);
        apply();
    });
    connect(Option3[0], &QRadioButton::toggled, this, [this](bool on) {
        if (m_applying)
            return;
        m_scope = feeKindChosen(m_scope, on);
        apply();
    });
    for (int i = 0; i < 4; ++i)
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !m_applying)
                dailyChosen(i);
        });
    for (int i = 0; i < 3; ++i)
        connect(Option4[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !m_applying)
                parkingChosen(i);
        });
    connect(Frame2, &PlacePicker::unitTreeTicked, this, [this] { m_scope = unitTreeTicked(m_scope); });
}

void MonthlyScreen::fillOnOpening()
{
    const Session& s = Session::current();
    StatusBar1[1]->setText(s.CurrentUserName);
    StatusBar1[3]->setText(s.CurrentDeptName);
    StatusBar1[5]->setText(s.CurrentPostName);
    loadLists();
    layoutHeader(MSFlexGrid1, m_form, S("按小区统计"));
    MSFlexGrid1->setRows(3);
    Text1->setText(QDate::currentDate().toString(QStringLiteral("yyyyMM")));
    Frame3->title->clear();
    Frame10->load(tableNumbersPath());
    apply();
}

// ---- the scope choices -------------------------------------------------------

void MonthlyScreen::apply()
{
    m_applying = true;
    const ScopeState& s = m_scope;
    Frame1->setEnabled(s.dailyFrameEnabled);
    Frame8->setEnabled(s.parkingFrameEnabled);
    Command1->setEnabled(s.runEnabled);
    for (int i = 1; i < 4; ++i)
        Option1[i]->setEnabled(s.finerGroupingsEnabled);
    Check4->setEnabled(s.onlyTickedEnabled);
    Check4->setChecked(s.onlyTicked);
    Command5->setEnabled(s.pickerEnabled);
    Option4[1]->setEnabled(s.garageGroupingEnabled);
    Option4[2]->setEnabled(s.carGroupingEnabled);
    Picture2->setVisible(s.subGroupingShown);
    Command9->setEnabled(s.garageButtonEnabled);
    if (s.dailyGrouping >= 0)
        Option1[s.dailyGrouping]->setChecked(true);
    else
        chooseNone(m_daily);
    if (s.parkingGrouping >= 0)
        Option4[s.parkingGrouping]->setChecked(true);
    else
        chooseNone(m_parking);
    m_applying = false;
}

int MonthlyScreen::tickedOffices() const
{
    return int(tickedCodes(Combo1).size());
}

QString MonthlyScreen::firstTickedOffice() const
{
    return tickedCodes(Combo1).value(0);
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
        Frame2->setBuildings(*buildings);
    } else {
        Frame2->clearBuildings();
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
    for (int i = 0; i < Combo1->count(); ++i)
        Combo1->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    m_applying = false;
    Frame2->hide();
    if (tickedOffices() == 1 && on) {
        if (const std::optional<QList<PlaceChoice>> buildings = officeBuildingList(firstTickedOffice()))
            Frame2->setBuildings(*buildings);
    } else {
        Frame2->clearBuildings();
    }
    m_scope = monthlyform::allOfficesClicked(m_scope, on, Combo1->count(), before);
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
            List3->clear();
            for (const PlaceChoice& g : list)
                tickEntry(List3, g.text, g.code);
        }
    }
    apply();
}

void MonthlyScreen::Command9_Click()
{
    const bool show = List3->isHidden();
    List3->setVisible(show);
    Check5->setVisible(show);
    if (show)
        List3->raise();
    Command9->setText(show ? S("选择确定") : S("选择车库"));
}

void MonthlyScreen::fillChoices(monthlyb::Choices& c) const
{
    c.month = Text1->text();
    c.offices = tickedCodes(Combo1);
    for (const QString& key : TreeView2->tickedKeys(QStringLiteral("X"))) {
        c.items << key;
        if (QTreeWidgetItem* n = TreeView2->node(QStringLiteral("X") + key))
            c.itemNames << n->text(0);
    }
    using G = monthlyb::Grouping;
    if (Option3[0]->isChecked()) {
        const int sub = Option6[1]->isChecked() ? 1 : Option6[2]->isChecked() ? 2 : 0;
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
    c.parkingLines = Option2[1]->isChecked()   ? monthlyb::ParkingLines::OwnersOnly
                     : Option2[2]->isChecked() ? monthlyb::ParkingLines::RentersOnly
                                               : monthlyb::ParkingLines::RentersAndOwners;
    if (c.grouping == G::Building)
        c.places = Check4->isChecked() ? Frame2->tickedBuildings() : Frame2->allBuildings();
    else if (c.grouping == G::Unit)
        c.places = Frame2->tickedUnits();
    c.garages = tickedCodes(List3);
}

// ---- the run -----------------------------------------------------------------

bool MonthlyScreen::isRunning() const
{
    return m_runner->isRunning();
}

void MonthlyScreen::setStatus(const QString& text)
{
    StatusBar1[7]->setText(text);
}

void MonthlyScreen::runEnded()
{
    m_work = Work::None;
    QApplication::restoreOverrideCursor();
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    cancelButton->hide();
}

void MonthlyScreen::startWork(ReportRunner::Work work, Work kind)
{
    if (!m_runner->start(std::move(work)))
        return;
    m_work = kind;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgressBar1->setRange(0, 0);
    cancelButton->show();
}


// ---- the drill button ----------------------------------------------------------

QString MonthlyScreen::drillTag() const
{
    return m_drillTag;
}

void MonthlyScreen::MSFlexGrid1_Click(int row, int col)
{
    Grid* g = MSFlexGrid1;
    if (g->Rows() <= 3 || row < 3)
        return;
    if (row == g->Rows() - 1) {
        Command10->hide();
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
        Command10->hide();
        return;
    }
    // A panel shown or hidden just before moves the grid only when the layout runs.
    if (layout())
        layout()->activate();
    QTableWidgetItem* item = g->item(row, col);
    const QRect cell = item ? g->visualItemRect(item) : QRect();
    if (!cell.isValid()) {
        Command10->hide();
        return;
    }
    m_drillTag = QString::number(col);
    const QPoint at = g->viewport()->mapTo(this, cell.topLeft());
    Command10->setGeometry(at.x(), at.y(), Command10->width(), cell.height());
    Command10->show();
    Command10->raise();
}

// ---- the table numbers and the month sheet -----------------------------------

void MonthlyScreen::Command2_Click()
{
    Frame10->save(tableNumbersPath());
}

void MonthlyScreen::Command13_Click()
{
    Frame3->adjustSize();
    const QRect over = MSFlexGrid1->geometry();
    Frame3->openAt(QPoint(over.x() + (over.width() - Frame3->width()) / 2, over.y() + (over.height() - Frame3->height()) / 2));
    Frame3->raise();
}

QString MonthlyScreen::groupingHead() const
{
    static const char* daily[] = {"按小区统计", "按街坊统计", "按门牌统计", "按室号统计"};
    static const char* parking[] = {"按小区统计_车位", "按车库_车位", "按车主_车位"};
    const int index = Option3[0]->isChecked() ? m_daily->checkedId() : m_parking->checkedId();
    if (index < 0)
        return QString();
    const Grouping* g = m_form.grouping(S(Option3[0]->isChecked() ? daily[index] : parking[index]));
    return g ? g->sheetHead : QString();
}

void MonthlyScreen::Command8_Click()
{
    if (Frame3->Text2->text().isEmpty()) {
        Messages::info(S("请输入输出文件名"), m_messageTitle(), m_form.emptyPathNoteIcon ? MsgIcon::Information : MsgIcon::None);
        return;
    }
    const monthlyb::Choices* last = lastChoices();
    MonthSheetInput in;
    in.month = Text1->text();
    in.title = Frame3->title->text();
    in.itemNames = last ? last->itemNames.join(S("、")) : QString();
    in.tableNumber = Frame10->collections->text();
    in.groupingHead = groupingHead();
    in.rows = gridRowsForSheet(*MSFlexGrid1, m_form);
    const QString path = monthWorkbookPath(Frame3->Text2->text());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString why;
    const bool written = writeMonthSheet(path, m_form, in, &why);
    QApplication::restoreOverrideCursor();
    if (!written) {
        Messages::info(why, Messages::programName(), MsgIcon::Critical);
        return;
    }
    Frame3->close();
    if (Frame3->Check1->isChecked())
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace monthlyform
