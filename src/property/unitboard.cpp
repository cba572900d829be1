/*
 * Shows the units of a chosen office as a coloured board, where the user can look at a unit,
 * change the colouring or pick vacant units for a caller. officeChosen is the centre: it loads the
 * data, builds m_layout, brings the picks into line and fills the grid, and painting, clicks,
 * details and statistics then read m_layout. m_kind selects the rules, legend and controls of the
 * status or the list board. m_markerUnit holds the unit under the marker and goes back to 0
 * whenever the marker is hidden. startContractPicking opens the board for picking, and
 * pickConfirmClicked hands over the picks and closes it.
 */
#include "property/unitboard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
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
#include "property/boardlegends.h"
#include "property/boardstatistics.h"
#include "property/boardunitdetails.h"
#include "property/businesstypelegend.h"
#include "property/buildingrange.h"
#include "property/units.h"
#include "reference/reference_data.h"

using namespace property;

namespace property::board {

QStringList contractGridCells(const PickedUnit& u, int rowIndex)
{
    // Eight cells in column order: the unit's id travels as text in the seventh, and the eighth
    // starts empty.
    return {QString::number(rowIndex), u.address, u.unitNo, u.area.toPlainString(), u.businessText, u.lettingState,
            QString::number(u.unitId), QString()};
}

} // namespace property::board

namespace {

const QColor kMarkerBack(0, 0, 192);
// Each caption tells what the next click does, so the button reads kStatsOpen while the panel is
// open and kPickOn while picking is on.
const QString kStatsClosed = QStringLiteral("统计信息");
const QString kStatsOpen = QStringLiteral("关闭统计信息");
const QString kPickOn = QStringLiteral("取消房源选择");
const QString kPickOff = QStringLiteral("选择房源");

using property::boardgrid::px;

// Keeps the build flag set for one build and clears it however the build ends.
struct BuildFlag {
    explicit BuildFlag(bool& f) : flag(f) { flag = true; }
    ~BuildFlag() { flag = false; }
    bool& flag;
};

} // namespace

UnitBoard::UnitBoard(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    // The widgets have to exist first, since loadLists fills the office box and hands the
    // attribute colours to m_legends.
    buildUi();
    loadLists();
    // The board takes the whole inner area of the main window whenever it becomes active.
    maximiseOnActivation(this);
}

UnitBoard::~UnitBoard() = default;

const QList<property::board::Swatch>& UnitBoard::legend() const
{
    // Besides feeding the legend strip, this list colours the cells and supplies the vacant colour
    // that clickCell compares with, so a change here also affects which units can be picked.
    return m_kind == Kind::Status ? property::board::statusLegend() : property::board::listLegend();
}

void UnitBoard::buildUi()
{
    boardgrid::setBoardFont(this);
    // Qt holds back the resize event of a widget not yet shown, so resizeEvent does not run before
    // the marker and panels it uses have been made.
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

    // As a child of the viewport the marker shares its coordinates, so a cell's visualRect can be
    // used as its geometry unchanged.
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
    // A QLabel has no clicked signal; eventFilter picks up the press instead.
    m_marker->installEventFilter(this);
    m_marker->hide();

    m_statisticsPanel = new BoardStatistics(m_kind, this);
    v->addWidget(m_statisticsPanel);
    buildCommandBar(v);

    statusBar = boardgrid::newBoardStatusBar(this, &selectedArea);
    v->addWidget(statusBar);

    m_detailsPanel = new BoardUnitDetails(m_kind, this);
    // The status board goes without this panel, which is why loadLists and colourModeClicked test
    // the pointer before using it.
    if (m_kind == Kind::List) m_legendPanel = new BusinessTypeLegend(this);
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
    // activated fires only when the user chooses, not on setCurrentIndex. Filling the box in
    // loadLists therefore starts no build, and startContractPicking has to call officeChosen
    // itself.
    connect(m_office, &QComboBox::activated, this, [this](int) { officeChosen(); });
    if (m_kind == Kind::List) {
        top->addSpacing(20);
        auto* dateCaption = new QLabel(QStringLiteral("日期"), this);
        dateCaption->setObjectName(QStringLiteral("Label9"));
        top->addWidget(dateCaption);
        // Only the list board has a date box. Nothing is connected to it here, so a new date takes
        // effect at the next build: an office chosen, the first colour mode clicked, or a resize.
        m_boardDate = new DateBox(this, QStringLiteral("DTPicker1"));
        m_boardDate->setObjectName(QStringLiteral("boardDate"));
        m_boardDate->setDate(QDate::currentDate());
        m_boardDate->setAlwaysDated(true);
        m_boardDate->setFixedWidth(px(1560));
        top->addWidget(m_boardDate);
    }
    top->addSpacing(30);

    // Mode 0's letting-state legend; modes 1 and 2 put their strips in its place.
    m_legends = new BoardLegends(m_kind, legend(), this);
    // The panel is looked up when the callback runs, because buildUi creates it only after this
    // bar.
    m_legends->onShowTypes = [this] { m_legendPanel->openCentred(); };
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
    // Stays disabled until officeChosen has something to show.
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
        // clicked reports the user's clicks and not setChecked. With toggled, officeChosen
        // checking the first button would come back into colourModeClicked.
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
    // Both buttons stay hidden until startContractPicking shows them; a board opened just for
    // viewing offers no picking.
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

void UnitBoard::loadLists()
{
    // The attribute legends show what was read however the load ends ("无" at least).
    m_ownerAttributes.clear();
    m_tenantAttributes.clear();
    const auto legends = qScopeGuard([this] { m_legends->showAttributes(m_ownerAttributes, m_tenantAttributes); });
    try {
        Db& db = Db::shared();
        const Session& s = Session::current();
        m_office->clear();
        // The status board always lists the department's offices.
        const bool every = m_kind == Kind::List && AppContext::current().HasSpecialReview;
        for (const reference::OfficeChoice& o : reference::userOffices(db, s, every)) m_office->addItem(o.text(), o.code);
        // A combo box selects the first item added to it; going back to -1 leaves the board empty
        // until an office is chosen.
        m_office->setCurrentIndex(-1);
        m_buildings.clear();
        for (qint64 id : property::buildingrange::buildingIds(Db::shared(), s.CurrentUserNo)) m_buildings << int(id);
        if (m_legendPanel) m_legendPanel->load();
        // The owner attributes, then the tenant ones; a row without a colour ends the
        // load, and the legends show the entries read before it.
        property::boarddata::attributeColours(db, QStringLiteral("业主属性"), m_ownerAttributes);
        property::boarddata::attributeColours(db, QStringLiteral("客户属性"), m_tenantAttributes);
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
    // No office chosen gives an empty code.
    return m_office->currentIndex() >= 0 ? m_office->currentData().toString() : QString();
}

QDate UnitBoard::boardDate() const
{
    // The date box decides where there is one. Without it the board uses m_today, or the
    // computer's date while m_today is not valid.
    if (m_boardDate) return m_boardDate->date();
    return m_today.isValid() ? m_today : QDate::currentDate();
}

int UnitBoard::boardColumns() const
{
    return boardgrid::columnsFor(m_board);
}

bool UnitBoard::picking() const
{
    // Picking is read from the confirm button's enabled state, not from m_picking. Code that
    // enables or disables that button thereby changes what a click on a cell does.
    return pickConfirmButton->isEnabled();
}

void UnitBoard::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The marker and the details panel were placed by cell positions that no longer hold after a
    // resize.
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
    if (watched == m_marker) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            // A press opens the details, and returning true keeps it from travelling on to the
            // board.
            markerClicked();
            return true;
        // The rest of the click, and a double click, end at the marker: passed on, the
        // release would reach the board as a click on the cell beneath, which hides
        // the details again.
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void UnitBoard::clearBoard()
{
    m_board->setRows(0);
    // The layout goes together with the rows, so no cell lookup finds a unit the grid no longer
    // shows.
    m_layout = property::board::Layout();
}

void UnitBoard::officeChosen()
{
    // Everything tied to the former board goes first: marker, statistics and colour mode. Each
    // build therefore starts in mode 0, also when a resize caused it.
    m_marker->hide();
    m_markerUnit = 0;
    closeStatistics();
    // The flag holds until the method returns by whichever path, and colourModeClicked ignores the
    // other colour modes meanwhile.
    BuildFlag flag(m_building);
    m_mode = 0;
    m_colourMode[0]->setChecked(true);
    if (m_kind == Kind::List) m_colourMode[1]->setEnabled(true);
    m_legends->showMode(0);
    if (m_office->currentIndex() < 0) {
        clearBoard();
        return;
    }
    // Without buildings the status board stops with a message, while the list board goes on with
    // an empty layout and its buttons enabled.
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
        // The status board asks for holdings at the present time of day on the board's date; the
        // list board passes a null time instead.
        const QDateTime holdingsAt = m_kind == Kind::Status ? QDateTime(date, QTime::currentTime()) : QDateTime();
        const property::board::Rules rules = m_kind == Kind::Status ? property::board::statusRules() : property::board::listRules();
        // The loaded data goes through the engine with this kind's rules and the number of columns
        // that fit now, and comes back as the rows and cells that everything else reads.
        m_layout = property::board::Engine(rules).build(
            property::boarddata::load(Db::shared(), officeCode(), m_buildings, date, holdingsAt), date, boardColumns());
    } catch (const DbError& e) {
        if (m_kind == Kind::Status)
            Messages::info(e.plainLead() + e.nativeCode() + QStringLiteral("错误，错误为：") + e.description(), Messages::appTitle(),
                           MsgIcon::None);
        else
            Messages::tell(e.plainLead() + QStringLiteral("商铺信息读取出错！\r\n错误代码：%1 错误描述：%2").arg(e.nativeCode(), e.description()));
        return;
    }
    // The picks are brought into line before the grid is filled, because paintCell asks the picker
    // which units to mark. The total is refreshed afterwards, since picks may have been dropped.
    m_picker.reconcile(m_layout);
    layoutBoard();
    refreshSelectedArea();
    m_pickButton->setEnabled(true);
    m_statisticsButton->setEnabled(true);
}

void UnitBoard::layoutBoard()
{
    // Kept for resizeEvent, which builds again only when a different number of columns fits.
    m_columns = m_layout.columns;
    // A unit row's slots without a unit take the default colour, as its units do.
    boardgrid::fill(m_board, m_layout, property::board::colourOf(property::board::Shade::Other, legend()),
                    [this](int r, int c) { paintCell(r, c); });
}

QColor UnitBoard::attributeColour(const QList<property::boarddata::AttributeColour>& list, const QString& code) const
{
    const QColor fallback = property::board::colourOf(property::board::Shade::Other, legend());
    // An empty code and a code missing from the list both end in the default colour; of several
    // entries with the same code the first one counts.
    if (code.isEmpty()) return fallback;
    for (const auto& a : list)
        if (a.code == code) return property::board::colourFromNumber(QString::number(a.colour));
    return fallback;
}

QColor UnitBoard::cellColour(const property::board::Cell& c) const
{
    const QColor fallback = property::board::colourOf(property::board::Shade::Other, legend());
    // Mode 0 colours by letting state on both boards. Mode 1 is the business type on the list
    // board and the owner's attribute on the status board; mode 2 is the tenant's attribute on the
    // status board and the default colour on the list board. A unit without an owner or customer
    // number takes the default in its attribute mode.
    if (m_mode == 0) return property::board::colourOf(c.shade, legend());
    if (m_kind == Kind::List) return m_mode == 1 ? property::board::businessColour(c, fallback) : fallback;
    if (m_mode == 1) return c.holderNo.isEmpty() ? fallback : attributeColour(m_ownerAttributes, c.holderAttribute);
    return c.customerNo.isEmpty() ? fallback : attributeColour(m_tenantAttributes, c.customerAttribute);
}

void UnitBoard::paintCell(int r, int c)
{
    const property::board::Cell* cell = m_layout.cellAt(r, c);
    // Slots that hold no unit keep the colour the fill gave them.
    if (!cell) return;
    // The owner line is added only when there is a name, so other units get no empty caption.
    const QString owner = cell->holderName.isEmpty() ? QString() : QStringLiteral("\n业主：") + cell->holderName;
    boardgrid::paintUnit(m_board, r, c, *cell, m_picker.isPicked(cell->unitId), boardgrid::kPickBack, cellColour(*cell), owner);
}

void UnitBoard::repaintUnits()
{
    // Redrawing is held back during the loop so that the grid is drawn once, not after each cell.
    m_board->setRedraw(false);
    for (int r = 0; r < m_layout.rows.size(); ++r)
        for (int c = 0; c < m_layout.rows.at(r).cells.size(); ++c) paintCell(r, c);
    m_board->setRedraw(true);
}

void UnitBoard::colourModeClicked(int index)
{
    if (m_kind == Kind::List && m_office->currentIndex() < 0) {
        // The click has already moved the radio mark, so it is put back on the mode still in force
        // before the message appears.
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
        // Going back to the letting state reads the data again, while the other modes only
        // recolour the cells already loaded.
        officeChosen();
        return;
    }
    m_mode = index;
    m_colourMode[index]->setChecked(true);
    m_legends->showMode(index);
    repaintUnits();
}

void UnitBoard::refreshSelectedArea()
{
    // The total shows while picking is on, even with nothing picked, and stays as long as picks
    // remain; otherwise the field is cleared.
    selectedArea->setText(picking() || m_picker.count() > 0 ? QStringLiteral("所选面积合计：") + m_picker.totalArea().toString(2)
                                                            : QString());
}

QRect UnitBoard::cellRect(int row, int col) const
{
    const QRect r = m_board->visualRect(m_board->model()->index(row, col));
    // The details panel is a child of this widget, so the cell's place in the viewport is
    // translated into the widget's coordinates.
    return QRect(m_board->viewport()->mapTo(this, r.topLeft()), r.size());
}

void UnitBoard::clickCell(int row, int col)
{
    m_marker->hide();
    m_markerUnit = 0;
    m_detailsPanel->hide();
    const property::board::Cell* cell = m_layout.cellAt(row, col);
    // Any click first takes away the marker and details, so clicking an empty slot simply closes
    // them.
    if (!cell || cell->unitNo.isEmpty()) return;
    if (picking()) {
        // Only a unit shown in the vacant colour is picked: after a colour mode has
        // repainted the board, a vacant unit in another colour is not.
        if (!m_picker.isPicked(cell->unitId) && cellColour(*cell) != property::board::colourOf(property::board::Shade::Vacant, legend()))
            return;
        switch (m_picker.click(*cell)) {
        case property::board::Picker::Result::Picked:
        case property::board::Picker::Result::Unpicked:
            // One click changes one unit, so repainting its cell and the total is enough.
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
    // The marker remembers the unit by id, and markerClicked looks its cell up again from that.
    m_markerUnit = cell->unitId;
}

void UnitBoard::rightClickCell(int row, int col)
{
    const property::board::Cell* cell = m_layout.cellAt(row, col);
    // The right click answers only for picked units, as the hint in the command bar tells the
    // user.
    if (!cell || !m_picker.isPicked(cell->unitId)) return;
    m_detailsPanel->showPicked(*cell, cellRect(row, col));
}

void UnitBoard::markerClicked()
{
    const auto pos = m_layout.find(m_markerUnit);
    // With no unit marked, or one the layout no longer holds, the press does nothing.
    if (!pos) return;
    const property::board::Cell* cell = m_layout.cellAt(pos->row, pos->col);
    if (!cell) return;
    // Beside the marker, the fields in the colour the unit is drawn; the contract as of
    // the board's own date.
    const QRect marker = m_marker->geometry().translated(m_board->viewport()->mapTo(this, QPoint(0, 0)));
    // The colour is read from the grid, so it agrees with the colour mode in use without being
    // worked out again.
    m_detailsPanel->showMarked(*cell, m_board->CellBackColor(pos->row, pos->col), marker, m_layout.date);
    if (m_kind == Kind::List) m_marker->raise();
}

void UnitBoard::setPicking(bool on)
{
    // This changes only the toggle and its caption. Callers must also set the confirm button,
    // because picking() goes by that.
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
        // Leaving picking drops the picks. They are cleared before the repaint, so the cells
        // return to their normal colours.
        m_picker.clear();
        repaintUnits();
        pickHint->setVisible(false);
    }
    refreshSelectedArea();
}

void UnitBoard::startContractPicking(const QString& officeCode, const QDate& date, PickHandler onConfirm)
{
    m_onPicked = std::move(onConfirm);
    // The date and picking state are set before officeChosen runs, so the one build below already
    // uses the caller's date.
    if (m_boardDate && date.isValid()) m_boardDate->setDate(date);
    setPicking(true);
    pickConfirmButton->setEnabled(true);
    m_pickButton->setVisible(true);
    pickConfirmButton->setVisible(true);
    // findData gives -1 for an office missing from the user's list; nothing is built then, and the
    // user chooses an office by hand.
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
    QList<property::board::PickedUnit> units;
    // The picks are copied out before the picker is cleared below, so the handler gets a list of
    // its own.
    for (const property::board::Pick& p : m_picker.picks())
        units.append({p.address, p.unitNo, p.unitId, p.area, p.businessText, p.lettingState});
    // The handler is taken out of the member before it is called, so one confirmation uses it up
    // and a later one finds none. It runs before the screen is closed, and an empty list is passed
    // on as well.
    const PickHandler handler = m_onPicked;
    m_onPicked = nullptr;
    m_picker.clear();
    if (handler) handler(units);
    closeScreen(this);
}

// ---- Statistics -----------------------------------------------------------------

void UnitBoard::setStatisticsOpen(bool on)
{
    // The flag and the caption change together here, so the button's text agrees with what
    // statisticsClicked will do next.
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
    // The cards show the summaries of the last build. officeChosen closes the panel before
    // building, so figures of an earlier office don't stay open beside a new board.
    m_statisticsPanel->showCards(m_layout.summaries);
    setStatisticsOpen(true);
}
