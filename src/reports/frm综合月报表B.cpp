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
#include "common/messages.h"
#include "common/reportframe.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "contracts/ending/reminders.h"
#include "reference/reference_data.h"
#include "reports/monthlychoices.h"
#include "reports/monthlydrill.h"
#include "reports/monthlyform.h"
#include "reports/monthlypanels.h"
#include "reports/monthlysheet.h"
#include "reports/tablenumbers.h"

namespace {

const QColor kMarkedRow(192, 192, 255);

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

QRadioButton* radio(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QRadioButton(text, parent);
    b->setObjectName(name);
    return b;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// Un-chooses every button of an exclusive group (choosing none runs no handler).
void chooseNone(QButtonGroup* group)
{
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

QString beforeBlank(const QString& text)
{
    return text.section(QLatin1Char(' '), 0, 0);
}

} // namespace

frm综合月报表B::frm综合月报表B(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm综合月报表B"));
    setWindowTitle(S("综合月报表"));
    buildControls();
    maximiseOnActivation(this);
    resize(1000, 700);

    const monthlyform::Descriptor& d = monthlyform::reportB();
    const Session& s = Session::current();
    StatusBar1[1]->setText(s.CurrentUserName);
    StatusBar1[3]->setText(s.CurrentDeptName);
    StatusBar1[5]->setText(s.CurrentPostName);
    loadLists();
    monthlyform::layoutHeader(MSFlexGrid1, d, S("按小区统计"));
    MSFlexGrid1->setRows(3);
    Text1->setText(QDate::currentDate().toString(QStringLiteral("yyyyMM")));
    Frame3->title->clear();
    Frame10->load(monthlyform::tableNumbersPath());
    apply();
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
    Frame5 = new QGroupBox(S("选择管理项目"), Picture6);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    auto* f5 = new QVBoxLayout(Frame5);
    Check3 = new QCheckBox(S("全部"), Frame5);
    Check3->setObjectName(QStringLiteral("Check3"));
    Combo1 = new QListWidget(Frame5);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    f5->addWidget(Check3);
    f5->addWidget(Combo1, 1);
    Frame4 = new QGroupBox(S("选择收费项目"), Picture6);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto* f4 = new QVBoxLayout(Frame4);
    Check6 = new QCheckBox(S("全部"), Frame4);
    Check6->setObjectName(QStringLiteral("Check6"));
    TreeView2 = new TickTree(Frame4, QStringLiteral("TreeView2"));
    TreeView2->setHeaderHidden(true);
    f4->addWidget(Check6);
    f4->addWidget(TreeView2, 1);
    left->addWidget(Frame5, 1);
    left->addWidget(Frame4, 1);
    content->addWidget(Picture6);

    // The title, the grid and the conditions panel under it.
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    Label1 = new QLabel(S("综合月报表"), this);
    Label1->setObjectName(QStringLiteral("Label1_0"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont titleFont = Label1->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    Label1->setFont(titleFont);
    right->addWidget(Label1);
    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    right->addWidget(MSFlexGrid1, 1);

    Frame7 = new QFrame(this);
    Frame7->setObjectName(QStringLiteral("Frame7"));
    Frame7->setFrameShape(QFrame::StyledPanel);
    Frame7->setFixedHeight(197);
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
    monthColumn->addLayout(monthRow);
    Frame10 = new monthlyform::TableNumbersBox(Frame7);
    monthColumn->addWidget(Frame10);
    monthColumn->addStretch(1);
    f7->addLayout(monthColumn);

    auto* dailyColumn = new QVBoxLayout;
    Option3[0] = radio(Frame7, QStringLiteral("Option3_0"), S("日常收费统计范围设置"));
    dailyColumn->addWidget(Option3[0]);
    Frame1 = new QGroupBox(Frame7);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QGridLayout(Frame1);
    f1->setVerticalSpacing(2);
    const char* dailyTexts[] = {"按管理项目", "按街坊(业委会)", "按楼(门牌号)", "按单元(室)"};
    m_daily = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        Option1[i] = radio(Frame1, QStringLiteral("Option1_%1").arg(i), S(dailyTexts[i]));
        m_daily->addButton(Option1[i], i);
        f1->addWidget(Option1[i], i, 0);
    }
    Picture2 = new QFrame(Frame1);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setFrameShape(QFrame::StyledPanel);
    auto* p2 = new QVBoxLayout(Picture2);
    p2->setContentsMargins(4, 2, 4, 2);
    auto* subGroup = new QButtonGroup(this);
    const char* subTexts[] = {"按管理项目", "按性质", "按项目"};
    for (int i = 0; i < 3; ++i) {
        Option6[i] = radio(Picture2, QStringLiteral("Option6_%1").arg(i), S(subTexts[i]));
        subGroup->addButton(Option6[i], i);
        p2->addWidget(Option6[i]);
    }
    Option6[0]->setChecked(true);
    f1->addWidget(Picture2, 0, 1, 3, 1);
    Check4 = new QCheckBox(S("有选择统计"), Frame1);
    Check4->setObjectName(QStringLiteral("Check4"));
    Command5 = button(Frame1, QStringLiteral("Command5"), S("门牌号/室选择"));
    f1->addWidget(Check4, 3, 1);
    f1->addWidget(Command5, 4, 0, 1, 2);
    dailyColumn->addWidget(Frame1, 1);
    f7->addLayout(dailyColumn);

    auto* parkingColumn = new QVBoxLayout;
    Option3[1] = radio(Frame7, QStringLiteral("Option3_1"), S("停车收费统计范围设置"));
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
        Option4[i] = radio(Frame8, QStringLiteral("Option4_%1").arg(i), S(parkingTexts[i]));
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
        Option2[i] = radio(frame9, QStringLiteral("Option2_%1").arg(i), S(rowTexts[i]));
        rowsGroup->addButton(Option2[i], i);
        f9->addWidget(Option2[i]);
    }
    Option2[0]->setChecked(true);
    f8->addWidget(frame9, 0, 1, 4, 1);
    Command9 = button(Frame8, QStringLiteral("Command9"), S("选择车库"));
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
    List3->hide();
    Check5->hide();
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
    ProgressBar1 = new QProgressBar(Picture5);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(10);
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    bar->addWidget(ProgressBar1, 0, 0, 1, 6);
    Label2 = new ClickLabel(S("显示选择条件"), Picture5, [this] { Label2_Click(); });
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setMinimumWidth(90);
    Command1 = button(Picture5, QStringLiteral("Command1"), S("统计"));
    Command13 = button(Picture5, QStringLiteral("Command13"), S("输出"));
    Command4 = button(Picture5, QStringLiteral("Command4"), S("退出"));
    cancelButton = button(Picture5, QStringLiteral("CommandCancel"), S("取消统计"));
    cancelButton->hide();
    bar->addWidget(Label2, 1, 0);
    bar->setColumnStretch(1, 1);
    bar->addWidget(cancelButton, 1, 2);
    bar->addWidget(Command1, 1, 3);
    bar->addWidget(Command13, 1, 4);
    bar->addWidget(Command4, 1, 5);
    root->addWidget(Picture5);

    QStatusBar* status = newStatusBar(this);
    StatusBar1 = addStatusPanels(status, {S("操作员"), QString(), S("部门"), QString(), S("岗位"), QString(), S("状态"), QString(), QString(), QString()}, 7);
    StatusBar1[8]->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    runStatusClock(StatusBar1[9], QStringLiteral("HH:mm:ss"));
    root->addWidget(status);

    // The floating parts: the picker, the detail panel, the output panel, the drill button.
    Frame2 = new monthlyform::PlacePicker(this);
    Frame2->loadUnits = [](qint64 building) {
        QList<monthlyform::PlaceChoice> units;
        runGuarded([&] { units = monthlyform::buildingUnits(Db::shared(), building); });
        return units;
    };
    Picture1 = new monthlyform::DrillPanel(this);
    Picture1->setDragLimited(true);
    Picture1->onClose = [this] { Picture1->hide(); };
    Frame3 = new monthlyform::MonthSheetPanel(this);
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
        QList<QStringList> texts;
        texts.reserve(rows.size());
        for (const QVariantList& r : rows) {
            QStringList cells;
            for (const QVariant& v : r)
                cells << v.toString();
            texts << cells;
        }
        if (work == Work::Drill) {
            showDrill(texts);
            return;
        }
        MSFlexGrid1->setRedraw(false);
        for (const QStringList& cells : texts)
            MSFlexGrid1->AddItem(cells);
        MSFlexGrid1->setRedraw(true);
        m_lastRun = m_running;
        Label6_Click();
        Label2_Click();
        setStatus(S("统计完成"));
    });
    connect(m_runner, &ReportRunner::failed, this, [this](const QString& message) {
        runEnded();
        Messages::info(message);
    });
    connect(m_runner, &ReportRunner::cancelled, this, [this] {
        runEnded();
        setStatus(ReportScreen::cancelledText());
    });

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
        m_scope = monthlyform::onlyTickedClicked(m_scope, on);
        apply();
    });
    connect(Option3[0], &QRadioButton::toggled, this, [this](bool on) {
        if (m_applying)
            return;
        m_scope = monthlyform::feeKindChosen(m_scope, on);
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
    connect(Frame2, &monthlyform::PlacePicker::unitTreeTicked, this, [this] { m_scope = monthlyform::unitTreeTicked(m_scope); });
}

void frm综合月报表B::loadLists()
{
    // Filling the office list ticks nothing: no office handler runs.
    m_applying = true;
    runGuarded([&] {
        Db& db = Db::shared();
        for (const reference::OfficeChoice& o : reference::userOffices(db, Session::current())) {
            auto* item = new QListWidgetItem(o.text(), Combo1);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
        const QIcon file = style()->standardIcon(QStyle::SP_FileIcon);
        for (const reminders::FeeCategory& cat : reminders::feeItemTree(db)) {
            QTreeWidgetItem* node = TreeView2->addNode(nullptr, QStringLiteral("S") + cat.name, cat.name);
            node->setIcon(0, folder);
            for (const reminders::FeeCategory::Item& item : cat.items)
                TreeView2->addNode(node, QStringLiteral("X") + item.code, item.name)->setIcon(0, file);
        }
        TreeView2->expandAll();
    });
    m_applying = false;
}

// ---- the scope choices -------------------------------------------------------

void frm综合月报表B::apply()
{
    m_applying = true;
    const monthlyform::ScopeState& s = m_scope;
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

int frm综合月报表B::tickedOffices() const
{
    int n = 0;
    for (int i = 0; i < Combo1->count(); ++i)
        if (Combo1->item(i)->checkState() == Qt::Checked)
            ++n;
    return n;
}

QString frm综合月报表B::firstTickedOffice() const
{
    for (int i = 0; i < Combo1->count(); ++i)
        if (Combo1->item(i)->checkState() == Qt::Checked)
            return beforeBlank(Combo1->item(i)->text());
    return QString();
}

void frm综合月报表B::officesClicked()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int n = tickedOffices();
    if (n == 1) {
        QList<monthlyform::PlaceChoice> buildings;
        runGuarded([&] { buildings = monthlyform::officeBuildings(Db::shared(), firstTickedOffice(), Session::current().CurrentUserNo); });
        Frame2->setBuildings(buildings);
    } else {
        Frame2->clearBuildings();
    }
    m_scope = monthlyform::officesTicked(m_scope, n);
    if (m_scope.parkingGrouping == 0)
        parkingChosen(0);
    apply();
    QApplication::restoreOverrideCursor();
}

void frm综合月报表B::allOfficesClicked(bool on)
{
    const int before = tickedOffices();
    m_applying = true;
    for (int i = 0; i < Combo1->count(); ++i)
        Combo1->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    m_applying = false;
    Frame2->hide();
    const int n = tickedOffices();
    if (n == 1 && on) {
        QList<monthlyform::PlaceChoice> buildings;
        runGuarded([&] { buildings = monthlyform::officeBuildings(Db::shared(), firstTickedOffice(), Session::current().CurrentUserNo); });
        Frame2->setBuildings(buildings);
    } else {
        Frame2->clearBuildings();
    }
    m_scope = monthlyform::allOfficesClicked(m_scope, on, Combo1->count(), before);
    apply();
}

void frm综合月报表B::dailyChosen(int index)
{
    m_scope = monthlyform::dailyGroupingChosen(m_scope, index);
    apply();
}

void frm综合月报表B::parkingChosen(int index)
{
    m_scope = monthlyform::parkingGroupingChosen(m_scope, index);
    Command9->setText(S("选择车库"));
    if (index == 2) {
        QList<monthlyform::PlaceChoice> list;
        runGuarded([&] { list = monthlyform::garages(Db::shared(), firstTickedOffice()); });
        List3->clear();
        for (const monthlyform::PlaceChoice& g : list) {
            auto* item = new QListWidgetItem(g.text, List3);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    apply();
}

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

void frm综合月报表B::Command9_Click()
{
    const bool show = List3->isHidden();
    List3->setVisible(show);
    Check5->setVisible(show);
    Command9->setText(show ? S("选择确定") : S("选择车库"));
}

monthlyb::Choices frm综合月报表B::choices() const
{
    monthlyb::Choices c;
    c.month = Text1->text();
    for (int i = 0; i < Combo1->count(); ++i)
        if (Combo1->item(i)->checkState() == Qt::Checked)
            c.offices << beforeBlank(Combo1->item(i)->text());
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
    for (int i = 0; i < List3->count(); ++i)
        if (List3->item(i)->checkState() == Qt::Checked)
            c.garages << beforeBlank(List3->item(i)->text());
    return c;
}

// ---- the run -----------------------------------------------------------------

bool frm综合月报表B::isRunning() const
{
    return m_runner->isRunning();
}

void frm综合月报表B::setStatus(const QString& text)
{
    StatusBar1[7]->setText(text);
}

void frm综合月报表B::runEnded()
{
    m_work = Work::None;
    QApplication::restoreOverrideCursor();
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    cancelButton->hide();
}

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
        Messages::info(refusal);
        return;
    }
    MarkedRow = 0;
    m_running = c;
    if (!m_runner->start([c](Db& db, report::RunControl& control) { return monthlyb::run(db, c, control); }))
        return;
    m_work = Work::Report;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgressBar1->setRange(0, 0);
    cancelButton->show();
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

void frm综合月报表B::Command2_Click()
{
    Frame10->save(monthlyform::tableNumbersPath());
}

// ---- the drill-down ----------------------------------------------------------

void frm综合月报表B::placeDrillButton(int row, int col)
{
    // A panel shown or hidden just before moves the grid only when the layout runs.
    if (layout())
        layout()->activate();
    QTableWidgetItem* item = MSFlexGrid1->item(row, col);
    const QRect cell = item ? MSFlexGrid1->visualItemRect(item) : QRect();
    if (!cell.isValid()) {
        Command10->hide();
        return;
    }
    const QPoint at = MSFlexGrid1->viewport()->mapTo(this, cell.topLeft());
    Command10->setGeometry(at.x(), at.y(), Command10->width(), cell.height());
    Command10->show();
    Command10->raise();
}

void frm综合月报表B::MSFlexGrid1_Click(int row, int col)
{
    Grid* g = MSFlexGrid1;
    if (g->Rows() <= 3 || row < 3)
        return;
    if (row == g->Rows() - 1) {
        Command10->hide();
        return;
    }
    const int last = monthlyform::reportB().lastFigure();
    if (MarkedRow != 0 && MarkedRow < g->Rows())
        for (int c = 2; c <= last; ++c)
            g->setCellBackColor(MarkedRow, c, QColor());
    for (int c = 2; c <= last; ++c)
        g->setCellBackColor(row, c, kMarkedRow);
    MarkedRow = row;
    g->setRow(row);
    g->setCol(col);
    if (monthlyform::reportB().isDrillColumn(col))
        placeDrillButton(row, col);
    else
        Command10->hide();
}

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
    r.key = g->TextMatrix(row, monthlyform::reportB().keyColumn());
    r.ownerRow = g->TextMatrix(row, 1).contains(S("[产权人]"));
    r.byMonth = Picture1->byMonth();
    if (!m_runner->start([r](Db& db, report::RunControl& control) {
            QList<monthlyb::DrillLine> lines = monthlyb::drillLines(db, r, control);
            lines += monthlyb::openingLines(db, r, control);
            report::Rows rows;
            for (const QStringList& cells : monthlyb::drillTable(lines)) {
                QVariantList v;
                for (const QString& s : cells)
                    v << s;
                rows << v;
            }
            return rows;
        }))
        return;
    m_work = Work::Drill;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgressBar1->setRange(0, 0);
    cancelButton->show();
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

// ---- the month sheet ---------------------------------------------------------

void frm综合月报表B::Command13_Click()
{
    const QRect over(MSFlexGrid1->mapTo(this, QPoint(0, 0)), MSFlexGrid1->size());
    Frame3->adjustSize();
    Frame3->openAt(QPoint(over.x() + (over.width() - Frame3->width()) / 2, over.y() + (over.height() - Frame3->height()) / 2));
    Frame3->raise();
}

QString frm综合月报表B::groupingHead() const
{
    static const char* daily[] = {"按小区统计", "按街坊统计", "按门牌统计", "按室号统计"};
    static const char* parking[] = {"按小区统计_车位", "按车库_车位", "按车主_车位"};
    const int index = Option3[0]->isChecked() ? m_daily->checkedId() : m_parking->checkedId();
    if (index < 0)
        return QString();
    const QString word = S(Option3[0]->isChecked() ? daily[index] : parking[index]);
    const monthlyform::Grouping* g = monthlyform::reportB().grouping(word);
    return g ? g->sheetHead : QString();
}

void frm综合月报表B::Command8_Click()
{
    if (Frame3->Text2->text().isEmpty()) {
        Messages::info(S("请输入输出文件名"), Messages::programName());
        return;
    }
    const monthlyform::Descriptor& d = monthlyform::reportB();
    monthlyform::MonthSheetInput in;
    in.month = Text1->text();
    in.title = Frame3->title->text();
    in.itemNames = m_lastRun ? m_lastRun->itemNames.join(S("、")) : QString();
    in.tableNumber = Frame10->collections->text();
    in.groupingHead = groupingHead();
    in.rows = monthlyform::gridRowsForSheet(*MSFlexGrid1, d);
    const QString path = monthlyform::monthWorkbookPath(Frame3->Text2->text());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString why;
    const bool written = monthlyform::writeMonthSheet(path, d, in, &why);
    QApplication::restoreOverrideCursor();
    if (!written) {
        Messages::info(why, Messages::programName(), MsgIcon::Critical);
        return;
    }
    Frame3->close();
    if (Frame3->Check1->isChecked())
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
