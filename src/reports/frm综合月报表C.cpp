#include "reports/frm综合月报表C.h"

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
#include "common/messages.h"
#include "common/reportframe.h"
#include "common/session.h"
#include "common/settings.h"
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

namespace {

const QColor kHighlighted(192, 192, 255);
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

QRadioButton* radioC(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QRadioButton(text, parent);
    b->setObjectName(name);
    return b;
}

QPushButton* buttonC(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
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

// Un-chooses every button of an exclusive group (choosing none runs no handler).
void chooseNoneOf(QButtonGroup* group)
{
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

QString codeBeforeBlank(const QString& text)
{
    return text.section(QLatin1Char(' '), 0, 0);
}

QListWidgetItem* tickEntry(QListWidget* list, const QString& text)
{
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return item;
}

QStringList tickedCodes(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            out << codeBeforeBlank(list->item(i)->text());
    return out;
}

report::Rows asRows(const QList<QStringList>& texts)
{
    report::Rows rows;
    rows.reserve(texts.size());
    for (const QStringList& t : texts) {
        QVariantList r;
        r.reserve(t.size());
        for (const QString& s : t)
            r << s;
        rows << r;
    }
    return rows;
}

QList<QStringList> textsOfRows(const report::Rows& rows)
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

} // namespace

frm综合月报表C::frm综合月报表C(QWidget* parent) : QWidget(parent)
{
    setObjectName(form().formName);
    setWindowTitle(form().caption);
    buildControls();
    maximiseOnActivation(this);
    resize(1000, 700);

    const Session& s = Session::current();
    StatusBar1[1]->setText(s.CurrentUserName);
    StatusBar1[3]->setText(s.CurrentDeptName);
    StatusBar1[5]->setText(s.CurrentPostName);
    loadLists();
    monthlyform::layoutHeader(MSFlexGrid1, form(), S("按小区统计"));
    MSFlexGrid1->setRows(3);
    Text1->setText(QDate::currentDate().toString(QStringLiteral("yyyyMM")));
    Frame3->title->clear();
    Label1->setText(S("综合月报表(营改增)"));
    Frame10->load(monthlyform::tableNumbersPath());
    apply();
    layOut();
}

frm综合月报表C::~frm综合月报表C() = default;

void frm综合月报表C::buildControls()
{
    // The title and the grid.
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1_0"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont titleFont = Label1->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    Label1->setFont(titleFont);
    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // The left strip with its chevrons.
    Picture3 = new QFrame(this);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setAutoFillBackground(true);
    Image1[0] = chevron(Picture3, QStringLiteral("Image1_0"), QStringLiteral("»"), QSize(kStripWidth, 69));
    Image1[1] = chevron(Picture3, QStringLiteral("Image1_1"), QStringLiteral("«"), QSize(kStripWidth, 69));
    Image1[0]->setToolTip(S("显示选择条件"));
    Image1[1]->setToolTip(S("隐藏选择条件"));

    // The left panel: offices, fee items, property natures.
    Picture6 = new QFrame(this);
    Picture6->setObjectName(QStringLiteral("Picture6"));
    Picture6->setFrameShape(QFrame::StyledPanel);
    Picture6->setAutoFillBackground(true);
    Frame5 = new QGroupBox(S("请选择管理项目"), Picture6);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    auto* f5 = new QVBoxLayout(Frame5);
    f5->setContentsMargins(4, 2, 4, 4);
    Check3 = new QCheckBox(S("全部"), Frame5);
    Check3->setObjectName(QStringLiteral("Check3"));
    Combo1 = new QListWidget(Frame5);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    f5->addWidget(Check3);
    f5->addWidget(Combo1, 1);
    Frame4 = new QGroupBox(S("请选择收费项目"), Picture6);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto* f4 = new QVBoxLayout(Frame4);
    f4->setContentsMargins(4, 2, 4, 4);
    Check6 = new QCheckBox(S("全部"), Frame4);
    Check6->setObjectName(QStringLiteral("Check6"));
    TreeView2 = new TickTree(Frame4, QStringLiteral("TreeView2"));
    TreeView2->setHeaderHidden(true);
    f4->addWidget(Check6);
    f4->addWidget(TreeView2, 1);
    Frame6 = new QGroupBox(S("请选择房屋性质"), Picture6);
    Frame6->setObjectName(QStringLiteral("Frame6"));
    auto* f6 = new QVBoxLayout(Frame6);
    f6->setContentsMargins(4, 2, 4, 4);
    Check7 = new QCheckBox(S("全部"), Frame6);
    Check7->setObjectName(QStringLiteral("Check7"));
    List1 = new QListWidget(Frame6);
    List1->setObjectName(QStringLiteral("List1"));
    f6->addWidget(Check7);
    f6->addWidget(List1, 1);
    Picture6->hide();

    // The bottom panel: month and table numbers, daily fees, parking fees, garages.
    Frame7 = new QFrame(this);
    Frame7->setObjectName(QStringLiteral("Frame7"));
    Frame7->setFrameShape(QFrame::StyledPanel);
    Frame7->setAutoFillBackground(true);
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
    monthRow->addStretch(1);
    monthColumn->addLayout(monthRow);
    Frame10 = new monthlyform::TableNumbersBox(Frame7);
    monthColumn->addWidget(Frame10);
    monthColumn->addStretch(1);
    f7->addLayout(monthColumn);

    auto* dailyColumn = new QVBoxLayout;
    Option3[0] = radioC(Frame7, QStringLiteral("Option3_0"), S("日常收费统计范围设置"));
    dailyColumn->addWidget(Option3[0]);
    Frame1 = new QGroupBox(Frame7);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QGridLayout(Frame1);
    f1->setVerticalSpacing(2);
    const char* dailyTexts[] = {"按管理处(小区)统计", "按街坊(业委会)统计", "按楼(门牌号)统计", "按单元(室)统计"};
    m_daily = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        Option1[i] = radioC(Frame1, QStringLiteral("Option1_%1").arg(i), S(dailyTexts[i]));
        m_daily->addButton(Option1[i], i);
        f1->addWidget(Option1[i], i, 0);
    }
    Picture2 = new QFrame(Frame1);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setFrameShape(QFrame::StyledPanel);
    auto* p2 = new QVBoxLayout(Picture2);
    p2->setContentsMargins(4, 2, 4, 2);
    auto* subGroup = new QButtonGroup(this);
    const char* subTexts[] = {"按管理处", "按房屋性质", "按收费项目"};
    for (int i = 0; i < 3; ++i) {
        Option6[i] = radioC(Picture2, QStringLiteral("Option6_%1").arg(i), S(subTexts[i]));
        subGroup->addButton(Option6[i], i);
        p2->addWidget(Option6[i]);
    }
    Option6[0]->setChecked(true);
    f1->addWidget(Picture2, 0, 1, 3, 1);
    Check4 = new QCheckBox(S("有选择统计"), Frame1);
    Check4->setObjectName(QStringLiteral("Check4"));
    Command5 = buttonC(Frame1, QStringLiteral("Command5"), S("门牌号/室选择"));
    f1->addWidget(Check4, 3, 1);
    f1->addWidget(Command5, 4, 0, 1, 2);
    dailyColumn->addWidget(Frame1, 1);
    f7->addLayout(dailyColumn);

    auto* parkingColumn = new QVBoxLayout;
    Option3[1] = radioC(Frame7, QStringLiteral("Option3_1"), S("停车收费统计范围设置"));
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
        Option4[i] = radioC(Frame8, QStringLiteral("Option4_%1").arg(i), S(parkingTexts[i]));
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
        Option2[i] = radioC(frame9, QStringLiteral("Option2_%1").arg(i), S(rowTexts[i]));
        rowsGroup->addButton(Option2[i], i);
        f9->addWidget(Option2[i]);
    }
    Option2[0]->setChecked(true);
    f8->addWidget(frame9, 0, 1, 4, 1);
    Command9 = buttonC(Frame8, QStringLiteral("Command9"), S("选择车库"));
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
    List3->hide();
    Check5->hide();
    Frame7->hide();

    // The button bar with its chevron strip, and the status bar.
    Picture4 = new QFrame(this);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    Picture4->setFrameShape(QFrame::StyledPanel);
    Picture4->setAutoFillBackground(true);
    Command1 = buttonC(Picture4, QStringLiteral("Command1"), S("统计确定"));
    Command13 = buttonC(Picture4, QStringLiteral("Command13"), S("输出Excel"));
    Command4 = buttonC(Picture4, QStringLiteral("Command4"), S("退出"));
    cancelButton = buttonC(Picture4, QStringLiteral("CommandCancel"), S("取消统计"));
    cancelButton->hide();
    ProgressBar1 = new QProgressBar(Picture4);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    Picture5 = new QFrame(Picture4);
    Picture5->setObjectName(QStringLiteral("Picture5"));
    Image2[0] = chevron(Picture5, QStringLiteral("Image2_0"), QStringLiteral("︽"), QSize(81, 16));
    Image2[1] = chevron(Picture5, QStringLiteral("Image2_1"), QStringLiteral("︾"), QSize(81, 16));
    Image2[0]->setToolTip(S("显示统计条件"));
    Image2[1]->setToolTip(S("隐藏统计条件"));

    QStatusBar* status = newStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1 = addStatusPanels(status, {S("操作员"), QString(), S("部门"), QString(), S("岗位"), QString(), S("状态"), QString(), QString(), QString()}, 7);
    StatusBar1[8]->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    runStatusClock(StatusBar1[9], QStringLiteral("HH:mm:ss"));

    // The floating parts: the picker, the detail panel, the output panel, the drill button.
    Frame2 = new monthlyform::PlacePicker(this);
    Frame2->loadUnits = [](qint64 building) {
        QList<monthlyform::PlaceChoice> units;
        runGuarded([&] { units = monthlyform::buildingUnits(Db::shared(), building); });
        return units;
    };
    Picture1 = new monthlyform::DrillPanel(this);
    Picture1->setDragLimited(false);
    Picture1->listExport = {S("详细信息"), S("详细信息"), S("详细信息.xlsx"), report::Showing::Modeless};
    Picture1->mergedColumns = {1};
    Picture1->onClose = [this] { closeDrill(); };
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
        const QList<QStringList> texts = textsOfRows(rows);
        if (work == Work::Drill) {
            showDrill(texts);
            return;
        }
        MSFlexGrid1->setRedraw(false);
        for (const QStringList& cells : texts)
            MSFlexGrid1->AddItem(cells);
        MSFlexGrid1->setRedraw(true);
        MSFlexGrid1->refreshMerges();
        m_lastRun = m_running;
        HighlightedRow = 0;
        setStatus(S("统计完成"));
    });
    connect(m_runner, &ReportRunner::failed, this, [this](const QString& message) {
        const Work work = m_work;
        runEnded();
        Messages::info(work == Work::Drill ? S("统计详细信息失败: ") + message : message);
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
    for (int i = 0; i < 2; ++i) {
        connect(Image1[i], &QToolButton::clicked, this, [this, i] { Image1_Click(i); });
        connect(Image2[i], &QToolButton::clicked, this, [this, i] { Image2_Click(i); });
    }
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int r, int c) { MSFlexGrid1_Click(r, c); });
    connect(MSFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, Command10, &QWidget::hide);
    connect(MSFlexGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, Command10, &QWidget::hide);
    connect(Combo1, &QListWidget::itemChanged, this, [this] {
        if (!m_applying)
            officesClicked();
    });
    connect(Check3, &QCheckBox::clicked, this, [this](bool on) { allOfficesClicked(on); });
    connect(Check6, &QCheckBox::clicked, TreeView2, &TickTree::tickAll);
    connect(Check7, &QCheckBox::clicked, this, [this](bool on) {
        for (int i = 0; i < List1->count(); ++i)
            List1->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
    // A click on the nature list keeps the picker's building ticks at its next opening.
    connect(List1, &QListWidget::itemChanged, this, [this] {
        if (!m_applying)
            m_scope = monthlyform::natureListClicked(m_scope);
    });
    connect(List1, &QListWidget::itemClicked, this, [this] { m_scope = monthlyform::natureListClicked(m_scope); });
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

void frm综合月报表C::loadLists()
{
    // Filling the lists ticks nothing: no handler runs.
    m_applying = true;
    TreeView2->clear();
    runGuarded([&] {
        Db& db = Db::shared();
        const Session& s = Session::current();
        // The offices by the length of their code, then the code.
        QList<reference::OfficeChoice> offices = reference::departmentOffices(db, s, AppContext::current().HasSpecialReview);
        std::stable_sort(offices.begin(), offices.end(), [](const reference::OfficeChoice& a, const reference::OfficeChoice& b) {
            return a.code.size() != b.code.size() ? a.code.size() < b.code.size() : a.code < b.code;
        });
        for (const reference::OfficeChoice& o : offices)
            tickEntry(Combo1, o.text());
        QFont bold = TreeView2->font();
        bold.setBold(true);
        QString category;
        QTreeWidgetItem* node = nullptr;
        QStringList uncategorised;
        for (const monthlyform::FeeItemNode& item : monthlyform::feeItemNodes(db)) {
            if (item.category.isEmpty())
                uncategorised << item.code;
            if (!node || item.category != category) {
                category = item.category;
                // An item without a category stands under a node of its own.
                const QString text = category.isEmpty() ? S("（无类别）") : category;
                node = TreeView2->addNode(nullptr, QStringLiteral("L") + category, text);
                node->setBackground(0, kCategoryBack);
                node->setForeground(0, kCategoryText);
                node->setFont(0, bold);
            }
            TreeView2->addNode(node, QStringLiteral("X") + item.code, item.text);
        }
        for (const QString& n : monthlyform::natureEntries(db))
            tickEntry(List1, n);
        if (!uncategorised.isEmpty())
            setStatus(S("收费项目没有收费类别: ") + uncategorised.join(S("、")));
    });
    m_applying = false;
}

// ---- the layout and the panels -------------------------------------------------

void frm综合月报表C::layOut()
{
    const int w = width();
    const int h = height();
    const int statusHeight = StatusBar1.isEmpty() ? 21 : StatusBar1[0]->parentWidget()->sizeHint().height();
    QWidget* status = StatusBar1.isEmpty() ? nullptr : StatusBar1[0]->parentWidget();
    while (status && status->parentWidget() != this)
        status = status->parentWidget();
    if (status)
        status->setGeometry(0, h - statusHeight, w, statusHeight);
    Frame2->hide();

    const int stripHeight = qMax(0, h - statusHeight);
    Picture3->setGeometry(1, 0, kStripWidth, stripHeight);
    Picture6->setGeometry(2, 0, kLeftPanelWidth, stripHeight);
    Picture6->hide();
    const int inner = Picture6->contentsRect().height();
    const int natureTop = qMax(0, inner - kNatureFrameHeight - kGap);
    const int feeTop = qMax(0, natureTop - kFeeFrameHeight - kGap);
    Frame6->setGeometry(4, natureTop, kLeftPanelWidth - 8, kNatureFrameHeight);
    Frame4->setGeometry(4, feeTop, kLeftPanelWidth - 8, kFeeFrameHeight);
    Frame5->setGeometry(4, 4, kLeftPanelWidth - 8, qMax(0, feeTop - 4 - kGap));

    const int panelLeft = Picture3->x() + kStripWidth;
    Frame7->setGeometry(panelLeft, h - statusHeight - kBottomPanelHeight, qMax(0, w - panelLeft - 2), kBottomPanelHeight);
    Frame7->hide();
    // The garage list over the upper part of the parking frame.
    List3->setGeometry(4, 4, 223, 59);

    const int imageTop = (stripHeight - Image1[0]->height()) / 2;
    Image1[0]->move(0, imageTop);
    Image1[1]->move(0, imageTop);
    Image1[0]->show();
    Image1[1]->hide();

    const int barWidth = qMax(0, w - panelLeft);
    Picture4->setGeometry(panelLeft, h - statusHeight - kBarHeight, barWidth, kBarHeight);
    ProgressBar1->setGeometry(2, 35, qMax(0, barWidth - 4), 10);
    Command1->setGeometry(566, 6, 84, 25);
    Command13->setGeometry(660, 6, 84, 25);
    cancelButton->setGeometry(472, 6, 84, 25);
    Command4->setGeometry(qMax(0, barWidth - 77 - 20), 6, 77, 25);
    Picture5->setGeometry(0, 48, barWidth, 17);
    const int imageLeft = (barWidth - Image2[0]->width()) / 2;
    Image2[0]->move(imageLeft, 0);
    Image2[1]->move(imageLeft, 0);
    Image2[0]->show();
    Image2[1]->hide();

    const int gridLeft = panelLeft + 2;
    MSFlexGrid1->setGeometry(gridLeft, kGridTop, qMax(0, w - gridLeft - 2), qMax(0, Picture4->y() - kGridTop - kGap));
    Label1->adjustSize();
    Label1->move(gridLeft + (MSFlexGrid1->width() - Label1->width()) / 2, 6);

    Picture1->move((w - Picture1->width()) / 2, (h - Picture1->height()) / 2);
    Command10->hide();
}

void frm综合月报表C::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layOut();
}

void frm综合月报表C::Image1_Click(int index)
{
    if (index == 0) {
        Picture6->show();
        Picture6->raise();
        Picture3->move(Picture6->x() + Picture6->width(), Picture3->y());
        Picture3->raise();
        Image1[1]->show();
        Image1[0]->hide();
        Image2_Click(1);
        Frame2->hide();
    } else {
        Picture6->hide();
        Picture3->move(1, Picture3->y());
        Image1[0]->show();
        Image1[1]->hide();
    }
}

void frm综合月报表C::Image2_Click(int index)
{
    if (index == 0) {
        Frame7->show();
        Frame7->raise();
        Picture4->move(Picture4->x(), Frame7->y() - Picture4->height());
        Picture4->raise();
        Image2[1]->show();
        Image2[0]->hide();
        Image1_Click(1);
    } else {
        Frame7->hide();
        Frame2->hide();
        Picture4->move(Picture4->x(), Frame7->y() + Frame7->height() - Picture4->height());
        Image2[0]->show();
        Image2[1]->hide();
    }
}

// ---- the scope choices -------------------------------------------------------

void frm综合月报表C::apply()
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
        chooseNoneOf(m_daily);
    if (s.parkingGrouping >= 0)
        Option4[s.parkingGrouping]->setChecked(true);
    else
        chooseNoneOf(m_parking);
    m_applying = false;
}

int frm综合月报表C::tickedOffices() const
{
    return int(tickedCodes(Combo1).size());
}

QString frm综合月报表C::firstTickedOffice() const
{
    return tickedCodes(Combo1).value(0);
}

void frm综合月报表C::officesClicked()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int n = tickedOffices();
    if (n == 1) {
        QList<monthlyform::PlaceChoice> buildings;
        runGuarded([&] { buildings = monthlyform::officeBuildings(Db::shared(), firstTickedOffice()); });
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

void frm综合月报表C::allOfficesClicked(bool on)
{
    const int before = tickedOffices();
    m_applying = true;
    for (int i = 0; i < Combo1->count(); ++i)
        Combo1->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    m_applying = false;
    Frame2->hide();
    if (tickedOffices() == 1 && on) {
        QList<monthlyform::PlaceChoice> buildings;
        runGuarded([&] { buildings = monthlyform::officeBuildings(Db::shared(), firstTickedOffice()); });
        Frame2->setBuildings(buildings);
    } else {
        Frame2->clearBuildings();
    }
    m_scope = monthlyform::allOfficesClicked(m_scope, on, Combo1->count(), before);
    apply();
}

void frm综合月报表C::dailyChosen(int index)
{
    m_scope = monthlyform::dailyGroupingChosen(m_scope, index);
    apply();
}

void frm综合月报表C::parkingChosen(int index)
{
    m_scope = monthlyform::parkingGroupingChosen(m_scope, index);
    if (index == 2) {
        QList<monthlyform::PlaceChoice> list;
        if (runGuarded([&] { list = monthlyform::garages(Db::shared(), firstTickedOffice()); })) {
            List3->clear();
            for (const monthlyform::PlaceChoice& g : list)
                tickEntry(List3, g.text);
        }
    }
    apply();
}

void frm综合月报表C::Command5_Click()
{
    const bool buildings = m_scope.dailyGrouping == 2;
    Frame2->open(buildings ? monthlyform::PlacePicker::Mode::Buildings : monthlyform::PlacePicker::Mode::Units,
                 monthlyform::pickerDropsBuildingTicks(m_scope));
    // Its bottom at the picker button's top, at the daily frame's left, inside the window.
    const QPoint frame = Frame1->mapTo(this, QPoint(0, 0));
    const int h = qMin(463, height() - 10);
    const int bottom = Frame7->isVisible() ? Frame7->y() + Frame1->y() + Frame1->height() - Command5->height() : height() - 10;
    Frame2->setGeometry(qMax(0, frame.x()), qBound(0, bottom - h, qMax(0, height() - h)), 250, h);
    Frame2->raise();
}

void frm综合月报表C::Command9_Click()
{
    const bool show = List3->isHidden();
    List3->setVisible(show);
    Check5->setVisible(show);
    if (show)
        List3->raise();
    Command9->setText(show ? S("选择确定") : S("选择车库"));
}

monthlyc::Choices frm综合月报表C::choices() const
{
    monthlyc::Choices c;
    c.month = Text1->text();
    c.offices = tickedCodes(Combo1);
    for (const QString& key : TreeView2->tickedKeys(QStringLiteral("X"))) {
        c.items << key;
        if (QTreeWidgetItem* n = TreeView2->node(QStringLiteral("X") + key))
            c.itemNames << n->text(0);
    }
    c.natures = tickedCodes(List1);
    using G = monthlyc::Grouping;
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
    c.parkingLines = Option2[1]->isChecked()   ? monthlyc::ParkingLines::OwnersOnly
                     : Option2[2]->isChecked() ? monthlyc::ParkingLines::RentersOnly
                                               : monthlyc::ParkingLines::RentersAndOwners;
    if (c.grouping == G::Building)
        c.places = Check4->isChecked() ? Frame2->tickedBuildings() : Frame2->allBuildings();
    else if (c.grouping == G::Unit)
        c.places = Frame2->tickedUnits();
    c.garages = tickedCodes(List3);
    return c;
}

// ---- the run -----------------------------------------------------------------

bool frm综合月报表C::isRunning() const
{
    return m_runner->isRunning();
}

void frm综合月报表C::setStatus(const QString& text)
{
    StatusBar1[7]->setText(text);
}

void frm综合月报表C::runEnded()
{
    m_work = Work::None;
    QApplication::restoreOverrideCursor();
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    cancelButton->hide();
}

void frm综合月报表C::startWork(const std::function<QList<QStringList>(Db&, report::RunControl&)>& work, bool drill)
{
    if (!m_runner->start([work](Db& db, report::RunControl& control) { return asRows(work(db, control)); }))
        return;
    m_work = drill ? Work::Drill : Work::Report;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgressBar1->setRange(0, 0);
    cancelButton->show();
}

void frm综合月报表C::Command1_Click()
{
    if (isRunning())
        return;
    Image1_Click(1);
    Image2_Click(1);
    Command10->hide();
    const monthlyc::Choices c = choices();
    monthlyform::layoutHeader(MSFlexGrid1, form(), monthlyb::groupingWord(c.grouping));
    MSFlexGrid1->setRows(3);
    HighlightedRow = 0;
    const QString refusal = monthlyc::refusal(c);
    if (!refusal.isEmpty()) {
        Messages::info(refusal, monthlyc::messageTitle());
        return;
    }
    m_running = c;
    startWork([c](Db& db, report::RunControl& control) { return monthlyc::runTexts(db, c, control); }, false);
}

// ---- the drill-down ----------------------------------------------------------

QString frm综合月报表C::drillTag() const
{
    return Command10->property("Tag").toString();
}

void frm综合月报表C::MSFlexGrid1_Click(int row, int col)
{
    Grid* g = MSFlexGrid1;
    if (g->Rows() <= 3 || row < 3)
        return;
    if (row == g->Rows() - 1) {
        Command10->hide();
        return;
    }
    const int last = form().lastFigure();
    if (HighlightedRow != 0 && HighlightedRow < g->Rows())
        for (int c = 2; c <= last; ++c)
            g->setCellBackColor(HighlightedRow, c, QColor());
    for (int c = 2; c <= last; ++c)
        g->setCellBackColor(row, c, kHighlighted);
    HighlightedRow = row;
    g->setRow(row);
    g->setCol(col);
    QTableWidgetItem* item = g->item(row, col);
    const QRect cell = item ? g->visualItemRect(item) : QRect();
    if (!form().isDrillColumn(col) || !cell.isValid()) {
        Command10->hide();
        return;
    }
    Command10->setProperty("Tag", QString::number(col));
    const QPoint at = g->viewport()->mapTo(this, cell.topLeft());
    Command10->setGeometry(at.x(), at.y(), Command10->width(), cell.height());
    Command10->show();
    Command10->raise();
}

void frm综合月报表C::Command10_Click()
{
    // A row key only means something under the grouping of the run that made it.
    if (!m_lastRun || isRunning())
        return;
    Grid* g = MSFlexGrid1;
    const int row = g->Row();
    const int col = drillTag().toInt();
    if (row < 3 || row >= g->Rows() - 1 || !monthlyc::isDrillColumn(col))
        return;
    monthlyc::DrillRequest r;
    r.choices = *m_lastRun;
    r.column = col;
    r.key = g->TextMatrix(row, form().keyColumn());
    r.ownerRow = g->TextMatrix(row, 1).contains(S("[产权人]"));
    r.byMonth = Picture1->byMonth();
    for (const QString& code : m_lastRun->items)
        r.itemTexts.insert(code, QString());
    // Each item's text as the fee tree shows it (an ended item with its end date).
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
        const QString key = n->data(0, TickTree::kKeyRole).toString();
        if (key.startsWith(QLatin1Char('X')))
            r.itemTexts.insert(key.mid(1).trimmed(), n->text(0));
        for (int i = 0; i < n->childCount(); ++i)
            walk(n->child(i));
    };
    for (int i = 0; i < TreeView2->topLevelItemCount(); ++i)
        walk(TreeView2->topLevelItem(i));
    startWork(
        [r](Db& db, report::RunControl& control) {
            QList<monthlyc::DrillLine> lines = monthlyc::drillLines(db, r, control);
            lines += monthlyc::openingLines(db, r, control);
            return monthlyc::drillTable(lines);
        },
        true);
}

void frm综合月报表C::showDrill(const QList<QStringList>& table)
{
    Picture1->showTable(monthlyc::drillHeads(), table);
    // Over the report grid, from the title's top to the bar's bottom.
    Picture1->resize(MSFlexGrid1->width(), MSFlexGrid1->height() + Picture4->height());
    Picture1->openAt(QPoint(MSFlexGrid1->x(), Label1->y()));
    Picture1->raise();
    Frame4->setEnabled(false);
    Frame5->setEnabled(false);
    Frame6->setEnabled(false);
    Frame7->setEnabled(false);
    setStatus(S("统计完成"));
}

void frm综合月报表C::closeDrill()
{
    Picture1->hide();
    Frame4->setEnabled(true);
    Frame5->setEnabled(true);
    Frame6->setEnabled(true);
    Frame7->setEnabled(true);
}

// ---- the table numbers and the month sheet -----------------------------------

void frm综合月报表C::Command2_Click()
{
    Frame10->save(monthlyform::tableNumbersPath());
}

void frm综合月报表C::Command13_Click()
{
    Frame3->adjustSize();
    const QRect over = MSFlexGrid1->geometry();
    Frame3->openAt(QPoint(over.x() + (over.width() - Frame3->width()) / 2, over.y() + (over.height() - Frame3->height()) / 2));
    Frame3->raise();
}

QString frm综合月报表C::groupingHead() const
{
    static const char* daily[] = {"按小区统计", "按街坊统计", "按门牌统计", "按室号统计"};
    static const char* parking[] = {"按小区统计_车位", "按车库_车位", "按车主_车位"};
    const int index = Option3[0]->isChecked() ? m_daily->checkedId() : m_parking->checkedId();
    if (index < 0)
        return QString();
    const monthlyform::Grouping* g = form().grouping(S(Option3[0]->isChecked() ? daily[index] : parking[index]));
    return g ? g->sheetHead : QString();
}

void frm综合月报表C::Command8_Click()
{
    if (Frame3->Text2->text().isEmpty()) {
        Messages::info(S("请输入输出文件名"), monthlyc::messageTitle());
        return;
    }
    monthlyform::MonthSheetInput in;
    in.month = Text1->text();
    in.title = Frame3->title->text();
    in.itemNames = m_lastRun ? m_lastRun->itemNames.join(S("、")) : QString();
    in.tableNumber = Frame10->collections->text();
    in.groupingHead = groupingHead();
    in.rows = monthlyform::gridRowsForSheet(*MSFlexGrid1, form());
    const QString path = monthlyform::monthWorkbookPath(Frame3->Text2->text());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString why;
    const bool written = monthlyform::writeMonthSheet(path, form(), in, &why);
    QApplication::restoreOverrideCursor();
    if (!written) {
        Messages::info(why, Messages::programName(), MsgIcon::Critical);
        return;
    }
    Frame3->close();
    if (Frame3->Check1->isChecked())
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
