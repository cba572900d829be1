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
    Label1->setText(S("综合月报表(营改增)"));
    layOut();
}

frm综合月报表C::~frm综合月报表C() = default;

void frm综合月报表C::buildControls()
{
    m_drillFailurePrefix = S("统计详细信息失败: ");
    // The title and the grid.
    buildTitleAndGrid(QString());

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
    buildOfficeAndFeeFrames(Picture6, S("请选择管理项目"), S("请选择收费项目"));
    Frame5->layout()->setContentsMargins(4, 2, 4, 4);
    Frame4->layout()->setContentsMargins(4, 2, 4, 4);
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
    buildConditions({{S("按管理处(小区)统计"), S("按街坊(业委会)统计"), S("按楼(门牌号)统计"), S("按单元(室)统计")},
                     {S("按管理处"), S("按房屋性质"), S("按收费项目")},
                     true,
                     true});
    Frame7->setAutoFillBackground(true);
    Frame7->hide();

    // The button bar with its chevron strip, and the status bar.
    Picture4 = new QFrame(this);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    Picture4->setFrameShape(QFrame::StyledPanel);
    Picture4->setAutoFillBackground(true);
    buildBarButtons(Picture4, S("统计确定"), S("输出Excel"));
    Picture5 = new QFrame(Picture4);
    Picture5->setObjectName(QStringLiteral("Picture5"));
    Image2[0] = chevron(Picture5, QStringLiteral("Image2_0"), QStringLiteral("︽"), QSize(81, 16));
    Image2[1] = chevron(Picture5, QStringLiteral("Image2_1"), QStringLiteral("︾"), QSize(81, 16));
    Image2[0]->setToolTip(S("显示统计条件"));
    Image2[1]->setToolTip(S("隐藏统计条件"));

    buildStatusBar()->setObjectName(QStringLiteral("StatusBar1"));

    // The floating parts: the picker, the detail panel, the output panel, the drill button.
    buildFloatingParts();
    Picture1->setDragLimited(false);
    Picture1->listExport = {S("详细信息"), S("详细信息"), S("详细信息.xlsx"), report::Showing::Modeless};
    Picture1->mergedColumns = {1};
    Picture1->onClose = [this] { closeDrill(); };

    wireShared();
    for (int i = 0; i < 2; ++i) {
        connect(Image1[i], &QToolButton::clicked, this, [this, i] { Image1_Click(i); });
        connect(Image2[i], &QToolButton::clicked, this, [this, i] { Image2_Click(i); });
    }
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
            tickEntry(Combo1, o.text(), o.code);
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
        for (const monthlyform::PlaceChoice& n : monthlyform::natureEntries(db))
            tickEntry(List1, n.text, n.code);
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
        // The building and unit picker stays as it is: only its own buttons, the left
        // panel and a new layout close it.
        Frame7->hide();
        Picture4->move(Picture4->x(), Frame7->y() + Frame7->height() - Picture4->height());
        Image2[0]->show();
        Image2[1]->hide();
    }
}

// ---- the scope choices -------------------------------------------------------

std::optional<QList<monthlyform::PlaceChoice>> frm综合月报表C::officeBuildingList(const QString& office) const
{
    QList<monthlyform::PlaceChoice> buildings;
    runGuarded([&] { buildings = monthlyform::officeBuildings(Db::shared(), office); });
    return buildings;
}

const monthlyb::Choices* frm综合月报表C::lastChoices() const
{
    return m_lastRun ? &*m_lastRun : nullptr;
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


monthlyc::Choices frm综合月报表C::choices() const
{
    monthlyc::Choices c;
    fillChoices(c);
    c.natures = tickedCodes(List1);
    return c;
}

// ---- the run -----------------------------------------------------------------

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
        Messages::info(refusal, monthlyc::messageTitle(), monthlyc::refusalIcon(refusal));
        return;
    }
    m_running = c;
    startWork([c](Db& db, report::RunControl& control) { return monthlyc::run(db, c, control); }, Work::Report);
}

void frm综合月报表C::gridFilled()
{
    MSFlexGrid1->refreshMerges();
    m_lastRun = m_running;
    HighlightedRow = 0;
    setStatus(S("统计完成"));
}

// ---- the drill-down ----------------------------------------------------------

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
    const QStringList shown = shownRow(row);
    r.key = shown.value(form().keyColumn());
    r.ownerRow = shown.value(1).contains(S("[产权人]"));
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
            return report::textRows(monthlyc::drillTable(lines));
        },
        Work::Drill);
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
