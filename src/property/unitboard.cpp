#include "property/unitboard.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/fields.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/mousewheel.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "property/boardgrid.h"
#include "property/boardstatistics.h"
#include "property/buildingrange.h"
#include "property/frm房源信息.h"
#include "property/units.h"
#include "reference/reference_data.h"

namespace board {

QStringList contractGridCells(const PickedUnit& u, int rowIndex)
{
    return {QString::number(rowIndex), u.address, u.unitNo, u.area.toPlainString(), u.businessText, u.lettingState,
            QString::number(u.unitId), QString()};
}

} // namespace board

namespace {

const QColor kMarkerBack(0, 0, 192);
const QColor kBlank(224, 224, 224); // slots without a unit
const QString kStatsClosed = QStringLiteral("统计信息");
const QString kStatsOpen = QStringLiteral("关闭统计信息");
const QString kPickOn = QStringLiteral("取消房源选择");
const QString kPickOff = QStringLiteral("选择房源");

// Twips of the design, in screen pixels.
int px(int twips)
{
    return qRound(twips / double(Grid::kTwipsPerPixel));
}

void setBack(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Keeps the build flag set for one build and clears it however the build ends.
struct BuildFlag {
    explicit BuildFlag(bool& f) : flag(f) { flag = true; }
    ~BuildFlag() { flag = false; }
    bool& flag;
};

} // namespace

UnitBoard::UnitBoard(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    buildUi();
    loadLists();
}

UnitBoard::~UnitBoard() = default;

const QList<board::Swatch>& UnitBoard::legend() const
{
    return m_kind == Kind::Status ? board::statusLegend() : board::listLegend();
}

void UnitBoard::buildUi()
{
    boardgrid::setBoardFont(this);
    resize(px(16995), px(9495));

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 0);
    v->setSpacing(4);
    buildTopBar(v);

    m_board = boardgrid::newBoard(
        this, [this](int r, int c) { clickCell(r, c); }, [this](int r, int c) { rightClickCell(r, c); });
    v->addWidget(m_board, 1);
    // The marker stands over a cell; scrolling the board takes it away.
    connect(m_board->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        m_marker->hide();
        m_markerUnit = 0;
    });

    m_marker = new QLabel(m_board->viewport());
    m_marker->setObjectName(QStringLiteral("Picture3"));
    m_marker->setAlignment(Qt::AlignCenter);
    // The board's style sheet reaches the viewport's children: the marker sets its own.
    m_marker->setStyleSheet(QStringLiteral("QLabel { background: rgb(%1,%2,%3); color: white; }")
                                .arg(kMarkerBack.red())
                                .arg(kMarkerBack.green())
                                .arg(kMarkerBack.blue()));
    m_marker->setCursor(Qt::PointingHandCursor);
    m_marker->setToolTip(QStringLiteral("单击查看商铺信息"));
    m_marker->installEventFilter(this);
    m_marker->hide();

    m_statisticsPanel = new BoardStatistics(m_kind, this);
    v->addWidget(m_statisticsPanel);
    buildCommandBar(v);

    statusBar = boardgrid::newBoardStatusBar(this, &selectedArea);
    v->addWidget(statusBar);

    buildDetails();
    if (m_kind == Kind::List) buildLegendPanel();
}

void UnitBoard::buildTopBar(QVBoxLayout* v)
{
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    auto* officeCaption = new QLabel(QStringLiteral("商场"), this);
    officeCaption->setObjectName(QStringLiteral("Label1(0)"));
    top->addWidget(officeCaption);
    m_office = namedComboBox(this, QStringLiteral("Combo1"));
    m_office->setFixedWidth(px(3075));
    top->addWidget(m_office);
    connect(m_office, &QComboBox::activated, this, [this](int) { officeChosen(); });
    if (m_kind == Kind::List) {
        top->addSpacing(20);
        auto* dateCaption = new QLabel(QStringLiteral("日期"), this);
        dateCaption->setObjectName(QStringLiteral("Label9"));
        top->addWidget(dateCaption);
        m_boardDate = new DateBox(this, QStringLiteral("DTPicker1"));
        m_boardDate->setDate(QDate::currentDate());
        m_boardDate->setAlwaysDated(true);
        m_boardDate->setFixedWidth(px(1560));
        top->addWidget(m_boardDate);
    }
    top->addSpacing(30);

    // Mode 0's letting-state legend; modes 1 and 2 put their strips in its place.
    m_legends = new QStackedWidget(this);
    auto* states = new QWidget(m_legends);
    auto* sh = new QHBoxLayout(states);
    sh->setContentsMargins(0, 0, 0, 0);
    sh->setSpacing(6);
    auto* caption = new QLabel(QStringLiteral("图例："), states);
    caption->setObjectName(QStringLiteral("Label2(5)"));
    sh->addWidget(caption);
    int i = 0;
    for (const board::Swatch& s : legend()) {
        auto* sw = boardgrid::swatch(s.colour, states);
        sw->setObjectName(QStringLiteral("Picture2(%1)").arg(i));
        sh->addWidget(sw);
        auto* cap = new QLabel(s.caption, states);
        cap->setObjectName(QStringLiteral("Label2(%1)").arg(i++));
        sh->addWidget(cap);
        sh->addSpacing(8);
    }
    sh->addStretch();
    m_legends->addWidget(states);

    auto strip = [&](const QString& name) {
        auto* w = new QWidget(m_legends);
        w->setObjectName(name);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        h->addWidget(new QLabel(QStringLiteral("图例："), w));
        m_legends->addWidget(w);
        return w;
    };
    mode1Legend = strip(QStringLiteral("Picture8"));
    tenantLegend = strip(QStringLiteral("Picture10"));
    if (m_kind == Kind::List) {
        auto* link = new QLabel(QStringLiteral("<a href=\"#\" style=\"color:#0000c0\">查看图例</a>"), mode1Legend);
        link->setObjectName(QStringLiteral("Label13"));
        connect(link, &QLabel::linkActivated, this, [this] { m_legendPanel->openCentred(); });
        mode1Legend->layout()->addWidget(link);
    }
    top->addWidget(m_legends, 1);
    v->addLayout(top);
}

void UnitBoard::buildCommandBar(QVBoxLayout* v)
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Picture1"));
    bar->setFixedHeight(px(615));
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(14, 4, 14, 4);
    h->setSpacing(10);
    m_statisticsButton = namedButton(bar, kStatsClosed, QStringLiteral("Command9"));
    m_statisticsButton->setEnabled(false);
    m_statisticsButton->setMinimumWidth(95);
    h->addWidget(m_statisticsButton);
    h->addSpacing(20);
    auto* modeCaption = new QLabel(QStringLiteral("显示按"), bar);
    modeCaption->setObjectName(QStringLiteral("Label2(6)"));
    h->addWidget(modeCaption);
    const QStringList captions = m_kind == Kind::List
                                     ? QStringList{QStringLiteral("商铺状态"), QStringLiteral("商铺业态"), QStringLiteral("租户属性")}
                                     : QStringList{QStringLiteral("房源状态"), QStringLiteral("业主属性"), QStringLiteral("租户属性")};
    for (int i = 0; i < 3; ++i) {
        m_colourMode[i] = new QRadioButton(captions.at(i), bar);
        m_colourMode[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        h->addWidget(m_colourMode[i]);
        connect(m_colourMode[i], &QRadioButton::clicked, this, [this, i] { colourModeClicked(i); });
    }
    m_colourMode[0]->setChecked(true);
    // The attribute modes stay out of sight; the list board's business-type mode
    // waits for the first build.
    m_colourMode[2]->setVisible(false);
    if (m_kind == Kind::Status)
        m_colourMode[1]->setVisible(false);
    else
        m_colourMode[1]->setEnabled(false);
    h->addSpacing(30);
    m_pickButton = namedButton(bar, kPickOff, QStringLiteral("Command1"));
    pickConfirmButton = namedButton(bar, QStringLiteral("房源选择确定"), QStringLiteral("Command2"));
    for (QPushButton* b : {m_pickButton, pickConfirmButton}) {
        b->setEnabled(false);
        b->setVisible(false);
        b->setMinimumWidth(95);
        h->addWidget(b);
    }
    pickHint = new QLabel(QStringLiteral("【提示】鼠标单击选择，再次鼠标单击取消选择。鼠标右键单击可查看面积。"), bar);
    pickHint->setObjectName(QStringLiteral("Label1(4)"));
    QPalette hp = pickHint->palette();
    hp.setColor(QPalette::WindowText, QColor(0, 0, 255));
    pickHint->setPalette(hp);
    pickHint->setVisible(false);
    h->addWidget(pickHint);
    h->addStretch();
    exitButton = namedButton(bar, QStringLiteral("退出"), QStringLiteral("Command8"));
    exitButton->setFixedWidth(px(1365));
    h->addWidget(exitButton);
    // The status board keeps its exit button in the middle of the bar.
    if (m_kind == Kind::Status) h->addStretch();
    v->addWidget(bar);

    connect(m_statisticsButton, &QPushButton::clicked, this, [this] { statisticsClicked(); });
    connect(m_pickButton, &QPushButton::clicked, this, [this] { pickClicked(); });
    connect(pickConfirmButton, &QPushButton::clicked, this, [this] { pickConfirmClicked(); });
    connect(exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void UnitBoard::buildDetails()
{
    const bool list = m_kind == Kind::List;
    m_detailsPanel = new QFrame(this);
    m_detailsPanel->setObjectName(QStringLiteral("Picture4"));
    m_detailsPanel->setFrameShape(QFrame::Box);
    setBack(m_detailsPanel, palette().color(QPalette::Window));
    m_detailsPanel->resize(list ? px(6555) : px(5655), list ? px(6360) : px(3045));
    auto* g = new QGridLayout(m_detailsPanel);
    g->setContentsMargins(8, 8, 8, 8);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(5);
    auto value = [&](int index) {
        auto* l = new QLabel(m_detailsPanel);
        l->setObjectName(QStringLiteral("Label4(%1)").arg(index));
        l->setAutoFillBackground(true);
        l->setMinimumHeight(18);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_detailFields.insert(index, l);
        return l;
    };
    auto areaWithUnit = [&] {
        auto* h = new QHBoxLayout;
        h->setSpacing(2);
        h->addWidget(value(0), 1);
        h->addWidget(new QLabel(QStringLiteral("M²"), m_detailsPanel));
        return h;
    };
    detailsCloseButton = namedButton(m_detailsPanel, list ? QStringLiteral("关闭") : QStringLiteral("关闭窗口"), QStringLiteral("Command7"));
    connect(detailsCloseButton, &QPushButton::clicked, m_detailsPanel, &QWidget::hide);
    if (list) {
        g->addWidget(namedLabel(m_detailsPanel, QStringLiteral("商铺编号")), 0, 0);
        g->addWidget(value(7), 0, 1);
        g->addWidget(namedLabel(m_detailsPanel, QStringLiteral("商铺面积")), 0, 2);
        g->addLayout(areaWithUnit(), 0, 3);
        g->addWidget(namedLabel(m_detailsPanel, QStringLiteral("所在楼层")), 0, 4);
        g->addWidget(value(2), 0, 5);
        g->addWidget(namedLabel(m_detailsPanel, QStringLiteral("商铺业态")), 1, 0);
        auto* typeBox = new QHBoxLayout;
        typeBox->addWidget(value(12), 1);
        detailTypeSwatch = boardgrid::swatch(palette().color(QPalette::Base), m_detailsPanel, 41, 15);
        detailTypeSwatch->setObjectName(QStringLiteral("Label12"));
        typeBox->addWidget(detailTypeSwatch);
        g->addLayout(typeBox, 1, 1, 1, 3);
        g->addWidget(namedLabel(m_detailsPanel, QStringLiteral("商铺状态")), 1, 4);
        g->addWidget(value(4), 1, 5);
        const struct {
            const char* caption;
            int index;
        } wide[] = {{"商户编号", 5}, {"商户名称", 1}, {"商户行业", 6}};
        int r = 2;
        for (const auto& w : wide) {
            g->addWidget(namedLabel(m_detailsPanel, QString::fromUtf8(w.caption)), r, 0);
            g->addWidget(value(w.index), r++, 1, 1, 5);
        }
        g->addWidget(namedLabel(m_detailsPanel, QStringLiteral("店招名称")), r, 0);
        g->addWidget(value(13), r, 1, 1, 3);
        g->addWidget(namedLabel(m_detailsPanel, QStringLiteral("商铺装修")), r, 4);
        g->addWidget(value(3), r++, 5);
        g->addWidget(namedLabel(m_detailsPanel, QStringLiteral("备注")), r, 0);
        g->addWidget(value(11), r++, 1, 1, 5);
        g->addWidget(namedLabel(m_detailsPanel, QStringLiteral("合同编号")), r, 0);
        g->addWidget(value(8), r, 1, 1, 3);
        g->addWidget(namedLabel(m_detailsPanel, QStringLiteral("起止日期")), r, 4);
        g->addWidget(value(10), r++, 5);
        g->addWidget(namedLabel(m_detailsPanel, QStringLiteral("合同名称")), r, 0);
        g->addWidget(value(9), r++, 1, 1, 5);
        auto* heading = new QLabel(QStringLiteral("合同收费项目信息"), m_detailsPanel);
        heading->setAlignment(Qt::AlignCenter);
        QPalette hp = heading->palette();
        hp.setColor(QPalette::WindowText, QColor(0, 0, 192));
        heading->setPalette(hp);
        g->addWidget(heading, r++, 0, 1, 6);
        detailFeeGrid = new Grid(m_detailsPanel);
        detailFeeGrid->setObjectName(QStringLiteral("MSFlexGrid3"));
        detailFeeGrid->setCols(5);
        detailFeeGrid->setFixedRows(1);
        detailFeeGrid->setFixedCols(1);
        detailFeeGrid->setRows(1);
        const QStringList heads = {QStringLiteral("序"), QStringLiteral("项目名称"), QStringLiteral("收费时段"), QStringLiteral("单价"),
                                   QStringLiteral("金额")};
        const int widths[] = {400, 1400, 2400, 800, 1100};
        const int aligns[] = {Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignRight, Grid::AlignRight};
        for (int c = 0; c < 5; ++c) {
            detailFeeGrid->setTextMatrix(0, c, heads.at(c));
            detailFeeGrid->setColWidth(c, widths[c]);
            detailFeeGrid->setColAlignment(c, aligns[c]);
            detailFeeGrid->setFixedAlignment(c, Grid::AlignCenter);
        }
        g->addWidget(detailFeeGrid, r++, 0, 1, 6);
        g->setRowStretch(r - 1, 1);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(5, 1);
    } else {
        g->addWidget(namedLabel(m_detailsPanel, QStringLiteral("商铺编号")), 0, 0);
        g->addWidget(value(7), 0, 1, 1, 3);
        g->addWidget(namedLabel(m_detailsPanel, QStringLiteral("商铺面积")), 1, 0);
        g->addLayout(areaWithUnit(), 1, 1);
        g->addWidget(namedLabel(m_detailsPanel, QStringLiteral("层次")), 1, 2);
        g->addWidget(value(2), 1, 3);
        g->addWidget(namedLabel(m_detailsPanel, QStringLiteral("商户名称")), 2, 0);
        g->addWidget(value(1), 2, 1, 1, 3);
        g->addWidget(value(5), 3, 1, 1, 3);
        g->addWidget(value(3), 4, 1);
        g->addWidget(value(4), 4, 2, 1, 2);
        g->addWidget(namedLabel(m_detailsPanel, QStringLiteral("业主名称")), 5, 0);
        g->addWidget(value(6), 5, 1, 1, 3);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(detailsCloseButton);
    g->addLayout(buttons, g->rowCount(), 0, 1, g->columnCount());
    m_detailsPanel->hide();
}

void UnitBoard::buildLegendPanel()
{
    m_legendPanel = new OverlayPanel(this, QStringLiteral("Picture12"), QStringLiteral("业态图例"));
    m_legendPanel->resize(px(3195), px(4200));
    // Dragged wherever the user likes, as the boards' panels are.
    m_legendPanel->setDragLimited(false);
    auto* v = m_legendPanel->bodyLayout();
    v->setContentsMargins(2, 0, 2, 0);
    legendGrid = new Grid(m_legendPanel->body());
    legendGrid->setObjectName(QStringLiteral("MSFlexGrid4"));
    legendGrid->setFixedRows(0);
    legendGrid->setFixedCols(0);
    legendGrid->setCols(1);
    legendGrid->setRows(0);
    legendGrid->setColWidth(0, 2700);
    legendGrid->setSelectionMode(QAbstractItemView::NoSelection);
    v->addWidget(legendGrid, 1);
    auto* h = new QHBoxLayout;
    h->addStretch();
    legendCloseButton = namedButton(m_legendPanel->body(), QStringLiteral("关闭"), QStringLiteral("Command3"));
    connect(legendCloseButton, &QPushButton::clicked, m_legendPanel, &OverlayPanel::close);
    h->addWidget(legendCloseButton);
    v->addLayout(h);
}

void UnitBoard::loadLists()
{
    try {
        Db& db = Db::shared();
        const Session& s = Session::current();
        m_office->clear();
        // The status board always lists the department's offices.
        const bool every = m_kind == Kind::List && AppContext::current().HasSpecialReview;
        for (const reference::OfficeChoice& o : reference::userOffices(db, s, every)) m_office->addItem(o.text(), o.code);
        m_office->setCurrentIndex(-1);
        m_buildings.clear();
        for (qint64 id : buildingrange::buildingIds(Db::shared(), s.CurrentUserNo)) m_buildings << int(id);
        if (legendGrid) {
            // The business types report their own failure; the load goes on without them.
            try {
                const QList<BusinessType> types = units::businessTypes(Db::shared());
                legendGrid->setRedraw(false);
                legendGrid->setRows(int(types.size()));
                for (int r = 0; r < types.size(); ++r) {
                    legendGrid->setTextMatrix(r, 0, types.at(r).name);
                    legendGrid->setCellBackColor(r, 0, board::colourFromNumber(QString::number(types.at(r).colour)));
                    legendGrid->setCellAlignment(r, 0, Grid::AlignCenter);
                    legendGrid->setRowHeight(r, 330);
                }
                legendGrid->setRedraw(true);
            } catch (const DbError& e) {
                legendGrid->setRedraw(true);
                Messages::tell(e.plainLead() + QStringLiteral("加载业态颜色出错！\r\n错误代码：%1 错误描述：%2").arg(e.nativeCode(), e.description()));
            }
        }
        m_tenantAttributes = boarddata::attributeColours(db, QStringLiteral("客户属性"));
        m_ownerAttributes = boarddata::attributeColours(db, QStringLiteral("业主属性"));
        // The attribute legends: "无" first, then one swatch per attribute.
        auto fill = [this](QWidget* strip, const QList<boarddata::AttributeColour>& list) {
            auto* h = static_cast<QHBoxLayout*>(strip->layout());
            h->addWidget(boardgrid::swatch(palette().color(QPalette::Window), strip));
            h->addWidget(new QLabel(QStringLiteral("无"), strip));
            for (const auto& a : list) {
                h->addSpacing(8);
                h->addWidget(boardgrid::swatch(board::colourFromNumber(QString::number(a.colour)), strip));
                h->addWidget(new QLabel(a.name, strip));
            }
            h->addStretch();
        };
        if (m_kind == Kind::Status) fill(mode1Legend, m_ownerAttributes);
        fill(tenantLegend, m_tenantAttributes);
        if (m_kind == Kind::List) static_cast<QHBoxLayout*>(mode1Legend->layout())->addStretch();
    } catch (const DbError& e) {
        Messages::tell(e.plainLead() + QStringLiteral("程序启动未知错误！\r\n错误代码：%1 错误描述：%2").arg(e.nativeCode(), e.description()));
    }
}

QString UnitBoard::OperatorBuildingList() const
{
    return boardgrid::buildingListText(m_buildings);
}

QString UnitBoard::officeCode() const
{
    return m_office->currentIndex() >= 0 ? m_office->currentData().toString() : QString();
}

QDate UnitBoard::boardDate() const
{
    if (m_boardDate) return m_boardDate->date();
    return m_today.isValid() ? m_today : QDate::currentDate();
}

int UnitBoard::boardColumns() const
{
    return boardgrid::columnsFor(m_board);
}

bool UnitBoard::picking() const
{
    return pickConfirmButton->isEnabled();
}

void UnitBoard::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The board takes the whole inner area of the main window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
}

void UnitBoard::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    m_marker->hide();
    m_markerUnit = 0;
    m_detailsPanel->hide();
    if (m_statisticsPanel->isVisible()) closeStatistics();
    // The board is built again when what it shows would change: other columns, or a date
    // picked since the last build (the board shows the same otherwise, so a resize keeps
    // the colour mode chosen).
    if (m_office->currentIndex() >= 0 && (boardColumns() != m_columns || boardDate() != m_layout.date)) officeChosen();
}

bool UnitBoard::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_marker && e->type() == QEvent::MouseButtonPress) {
        markerClicked();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void UnitBoard::clearBoard()
{
    m_board->setRows(0);
    m_layout = board::Layout();
}

void UnitBoard::officeChosen()
{
    m_marker->hide();
    m_markerUnit = 0;
    closeStatistics();
    BuildFlag flag(m_building);
    m_mode = 0;
    m_colourMode[0]->setChecked(true);
    if (m_kind == Kind::List) m_colourMode[1]->setEnabled(true);
    showStrip(0);
    if (m_office->currentIndex() < 0) {
        clearBoard();
        return;
    }
    if (m_buildings.isEmpty()) {
        clearBoard();
        if (m_kind == Kind::Status) {
            Messages::info(QStringLiteral("尚未设置对应的楼域范围，请设置楼域范围！"), Messages::programName());
            return;
        }
        layoutBoard();
        m_pickButton->setEnabled(true);
        m_statisticsButton->setEnabled(true);
        return;
    }
    const QDate date = boardDate();
    try {
        const QDateTime holdingsAt = m_kind == Kind::Status ? QDateTime(date, QTime::currentTime()) : QDateTime();
        const board::Rules rules = m_kind == Kind::Status ? board::statusRules() : board::listRules();
        m_layout =
            board::Engine(rules).build(boarddata::load(Db::shared(), officeCode(), m_buildings, date, holdingsAt), date, boardColumns());
    } catch (const DbError& e) {
        if (m_kind == Kind::Status)
            Messages::info(e.plainLead() + e.nativeCode() + QStringLiteral("错误，错误为：") + e.description());
        else
            Messages::tell(e.plainLead() + QStringLiteral("商铺信息读取出错！\r\n错误代码：%1 错误描述：%2").arg(e.nativeCode(), e.description()));
        return;
    }
    m_picker.reconcile(m_layout);
    layoutBoard();
    refreshSelectedArea();
    m_pickButton->setEnabled(true);
    m_statisticsButton->setEnabled(true);
}

void UnitBoard::layoutBoard()
{
    m_columns = m_layout.columns;
    boardgrid::fill(m_board, m_layout, kBlank, [this](int r, int c) { paintCell(r, c); });
}

QColor UnitBoard::attributeColour(const QList<boarddata::AttributeColour>& list, const QString& code) const
{
    const QColor fallback = board::colourOf(board::Shade::Other, legend());
    if (code.isEmpty()) return fallback;
    for (const auto& a : list)
        if (a.code == code) return board::colourFromNumber(QString::number(a.colour));
    return fallback;
}

QColor UnitBoard::cellColour(const board::Cell& c) const
{
    const QColor fallback = board::colourOf(board::Shade::Other, legend());
    if (m_mode == 0) return board::colourOf(c.shade, legend());
    if (m_kind == Kind::List) return m_mode == 1 ? board::businessColour(c, fallback) : fallback;
    if (m_mode == 1) return c.holderNo.isEmpty() ? fallback : attributeColour(m_ownerAttributes, c.holderAttribute);
    return c.customerNo.isEmpty() ? fallback : attributeColour(m_tenantAttributes, c.customerAttribute);
}

void UnitBoard::paintCell(int r, int c)
{
    const board::Cell* cell = m_layout.cellAt(r, c);
    if (!cell) return;
    const QString owner = cell->holderName.isEmpty() ? QString() : QStringLiteral("\n业主：") + cell->holderName;
    boardgrid::paintUnit(m_board, r, c, *cell, m_picker.isPicked(cell->unitId), boardgrid::kPickBack, cellColour(*cell), owner);
}

void UnitBoard::repaintUnits()
{
    m_board->setRedraw(false);
    for (int r = 0; r < m_layout.rows.size(); ++r)
        for (int c = 0; c < m_layout.rows.at(r).cells.size(); ++c) paintCell(r, c);
    m_board->setRedraw(true);
}

void UnitBoard::showStrip(int mode)
{
    m_legends->setCurrentIndex(mode);
}

void UnitBoard::colourModeClicked(int index)
{
    if (m_kind == Kind::List && m_office->currentIndex() < 0) {
        m_colourMode[m_mode]->setChecked(true);
        Messages::tell(QStringLiteral("请选择管理处！"));
        m_office->setFocus();
        return;
    }
    if (m_building) return;
    if (index == 0) {
        // Choosing the letting state closes the business-type legend panel; a build for
        // another reason (an office, a resize) leaves it open.
        if (m_legendPanel) m_legendPanel->hide();
        officeChosen();
        return;
    }
    m_mode = index;
    m_colourMode[index]->setChecked(true);
    showStrip(index);
    repaintUnits();
}

void UnitBoard::refreshSelectedArea()
{
    selectedArea->setText(picking() || m_picker.count() > 0 ? QStringLiteral("所选面积合计：") + m_picker.totalArea().toString(2)
                                                            : QString());
}

QRect UnitBoard::cellRect(int row, int col) const
{
    const QRect r = m_board->visualRect(m_board->model()->index(row, col));
    return QRect(m_board->viewport()->mapTo(this, r.topLeft()), r.size());
}

void UnitBoard::clickCell(int row, int col)
{
    m_marker->hide();
    m_markerUnit = 0;
    m_detailsPanel->hide();
    const board::Cell* cell = m_layout.cellAt(row, col);
    if (!cell || cell->unitNo.isEmpty()) return;
    if (picking()) {
        // Only a unit shown in the vacant colour is picked: after a colour mode has
        // repainted the board, a vacant unit in another colour is not.
        if (!m_picker.isPicked(cell->unitId) && cellColour(*cell) != board::colourOf(board::Shade::Vacant, legend())) return;
        switch (m_picker.click(*cell)) {
        case board::Picker::Result::Picked:
        case board::Picker::Result::Unpicked:
            paintCell(row, col);
            refreshSelectedArea();
            break;
        default: break;
        }
        return;
    }
    m_marker->setGeometry(m_board->visualRect(m_board->model()->index(row, col)));
    m_marker->setText(cell->unitNo);
    m_marker->show();
    m_marker->raise();
    m_markerUnit = cell->unitId;
}

void UnitBoard::placeBeside(QWidget* panel, const QRect& anchor, int belowOffset)
{
    int x = anchor.right() + 1;
    if (x + panel->width() > width()) x = anchor.left() - panel->width();
    int y = anchor.top();
    if (y + panel->height() > height()) y = anchor.bottom() + 1 - panel->height() + belowOffset;
    // Never beyond the window's edges.
    x = qBound(0, x, qMax(0, width() - panel->width()));
    y = qBound(0, y, qMax(0, height() - panel->height()));
    panel->move(x, y);
}

void UnitBoard::rightClickCell(int row, int col)
{
    const board::Cell* cell = m_layout.cellAt(row, col);
    if (!cell || !m_picker.isPicked(cell->unitId)) return;
    boardgrid::fillPickedArea(m_detailFields, *cell, 7);
    placeBeside(m_detailsPanel, cellRect(row, col), 0);
    m_detailsPanel->show();
    m_detailsPanel->raise();
}

void UnitBoard::markerClicked()
{
    const auto pos = m_layout.find(m_markerUnit);
    if (!pos) return;
    const board::Cell* cell = m_layout.cellAt(pos->row, pos->col);
    if (!cell) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QColor shown = m_board->CellBackColor(pos->row, pos->col);
    for (QLabel* l : std::as_const(m_detailFields)) setBack(l, shown);
    m_detailFields.value(0)->setText(cell->area.toPlainString());
    m_detailFields.value(1)->setText(cell->customerName);
    m_detailFields.value(2)->setText(cell->floor);
    m_detailFields.value(3)->setText(cell->underFitOut ? QStringLiteral("正在装修中") : QString());
    m_detailFields.value(7)->setText(cell->unitNo);
    if (m_kind == Kind::Status) {
        m_detailFields.value(5)->setText(QStringLiteral("【客户编号】  ") + cell->customerNo);
        QString state = !cell->holderNo.isEmpty() ? QStringLiteral("业主自用") : QStringLiteral("单元不可出租");
        if (cell->lettable)
            state = !cell->customerName.isEmpty() ? QStringLiteral("单元已出租")
                    : cell->underFitOut           ? QStringLiteral("单元装修之中")
                                                  : QStringLiteral("单元可出租");
        m_detailFields.value(4)->setText(state);
        m_detailFields.value(6)->setText(cell->holderName);
        placeBeside(m_detailsPanel, m_marker->geometry().translated(m_board->viewport()->mapTo(this, QPoint(0, 0))), 0);
        m_detailsPanel->show();
        m_detailsPanel->raise();
        QApplication::restoreOverrideCursor();
        return;
    }
    m_detailFields.value(5)->setText(cell->customerNo);
    m_detailFields.value(12)->setText(cell->businessName);
    const QColor type = board::colourFromNumber(cell->businessColour);
    setBack(detailTypeSwatch, type.isValid() && !cell->businessColour.isEmpty() ? type : palette().color(QPalette::Base));
    QString state = cell->lettingState;
    if (cell->lettable)
        state = !cell->customerName.isEmpty() ? QStringLiteral("商铺已出租")
                : cell->underFitOut           ? QStringLiteral("商铺装修之中")
                                              : QStringLiteral("商铺可出租");
    m_detailFields.value(4)->setText(state);
    m_detailFields.value(6)->setText(cell->trade);
    for (int i : {8, 9, 10, 11, 13}) m_detailFields.value(i)->clear();
    detailFeeGrid->setRows(1);
    // The unit's contract on the board's own date: a link that ends on that day still
    // counts, as does one that starts later.
    try {
        Db& db = Db::shared();
        if (const auto d = boarddata::contractDetail(db, cell->unitId, m_layout.date)) {
            m_detailFields.value(8)->setText(d->contractNo);
            m_detailFields.value(9)->setText(d->contractName);
            m_detailFields.value(10)->setText(d->start.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("至") +
                                      d->end.toString(QStringLiteral("yyyy-MM-dd")));
            m_detailFields.value(11)->setText(d->remark);
            m_detailFields.value(13)->setText(d->signName);
            const QList<boarddata::FeeLine> lines = boarddata::feeLines(db, d->contractNo);
            const QFontMetrics fm(detailFeeGrid->font());
            int n = 0;
            for (const boarddata::FeeLine& l : lines) {
                const QStringList cells = {QString::number(++n), l.item, l.period, l.price, l.amount};
                const int r = detailFeeGrid->AddItem(cells);
                // Columns grow to the widest text shown, never shrink.
                for (int c = 0; c < 5; ++c) {
                    const int w = fm.horizontalAdvance(detailFeeGrid->TextMatrix(r, c)) * Grid::kTwipsPerPixel + 90;
                    if (w > detailFeeGrid->ColWidth(c)) detailFeeGrid->setColWidth(c, w);
                }
            }
        }
    } catch (const DbError& e) {
        QApplication::restoreOverrideCursor();
        Messages::tell(e.plainLead() + QStringLiteral("读取商铺合同信息出错！\r\n错误代码：%1 错误描述：%2").arg(e.nativeCode(), e.description()));
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    placeBeside(m_detailsPanel, m_marker->geometry().translated(m_board->viewport()->mapTo(this, QPoint(0, 0))), px(800));
    m_detailsPanel->show();
    m_detailsPanel->raise();
    m_marker->raise();
    QApplication::restoreOverrideCursor();
}

void UnitBoard::setPicking(bool on)
{
    m_picking = on;
    m_pickButton->setText(on ? kPickOn : kPickOff);
}

void UnitBoard::pickClicked()
{
    if (!m_picking) {
        setPicking(true);
        pickConfirmButton->setEnabled(true);
        m_marker->hide();
        m_markerUnit = 0;
        pickHint->setVisible(true);
    } else {
        setPicking(false);
        pickConfirmButton->setEnabled(false);
        m_picker.clear();
        repaintUnits();
        pickHint->setVisible(false);
    }
    refreshSelectedArea();
}

void UnitBoard::startContractPicking(const QString& officeCode, const QDate& date, PickHandler onConfirm)
{
    m_onPicked = std::move(onConfirm);
    if (m_boardDate && date.isValid()) m_boardDate->setDate(date);
    setPicking(true);
    pickConfirmButton->setEnabled(true);
    m_pickButton->setVisible(true);
    pickConfirmButton->setVisible(true);
    const int i = m_office->findData(officeCode);
    if (i >= 0) {
        m_office->setCurrentIndex(i);
        officeChosen();
    }
    refreshSelectedArea();
    showChildWindow(this);
}

void UnitBoard::pickConfirmClicked()
{
    // The picks as the last build shows them: units no longer vacant on the board's
    // date have been dropped, and each unit comes once.
    QList<board::PickedUnit> units;
    for (const board::Pick& p : m_picker.picks()) units.append({p.address, p.unitNo, p.unitId, p.area, p.businessText, p.lettingState});
    const PickHandler handler = m_onPicked;
    m_onPicked = nullptr;
    m_picker.clear();
    if (handler) handler(units);
    closeScreen(this);
}

// ---- Statistics -----------------------------------------------------------------

void UnitBoard::setStatisticsOpen(bool on)
{
    m_statisticsOpen = on;
    m_statisticsButton->setText(on ? kStatsOpen : kStatsClosed);
}

void UnitBoard::closeStatistics()
{
    m_statisticsPanel->hide();
    setStatisticsOpen(false);
}

void UnitBoard::statisticsClicked()
{
    if (m_statisticsOpen) {
        closeStatistics();
        return;
    }
    m_statisticsPanel->showCards(m_layout.summaries);
    setStatisticsOpen(true);
}
