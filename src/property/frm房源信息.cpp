/*
 * Shows one office's units as a coloured grid on which the operator picks units to split or merge.
 * Choosing an office reads its units, builds m_layout from them and reconciles m_picker with it;
 * painting, clicks and button states then work from those two without reading the database again.
 * The split and merge panels receive the picked units and call back after a save, which drops the
 * picks and rebuilds the board. A build needs a chosen office, and the grid keeps its last good
 * layout when a read fails.
 */
#include "property/frm房源信息.h"

#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/windowhost.h"
#include "property/board_data.h"
#include "property/boardgrid.h"
#include "property/buildingrange.h"
#include "property/editors.h"
#include "property/unitinfopanel.h"
#include "property/unitmergepanel.h"
#include "property/units.h"
#include "property/unitsplitpanel.h"
#include "reference/reference_data.h"

using namespace property;

frm房源信息::frm房源信息(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("商铺信息处理"));
    setObjectName(QStringLiteral("frm房源信息"));
    buildUi();
    // Comes after buildUi because it fills the office combo and hands the business types to the
    // split and merge panels created there.
    loadLists();
    maximiseOnActivation(this);
}

frm房源信息::~frm房源信息() = default;

void frm房源信息::buildUi()
{
    boardgrid::setBoardFont(this);
    // Qt holds back the resize event of a window that is not yet visible until it is shown, so
    // resizeEvent does not run here while the panels it uses are still null.
    resize(1290, 717);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 0);
    v->setSpacing(4);

    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    auto* officeCaption = new QLabel(QStringLiteral("商场"), this);
    officeCaption->setObjectName(QStringLiteral("Label1(0)"));
    top->addWidget(officeCaption);
    m_office = new CodedCombo(this, QStringLiteral("Combo1"));
    m_office->setMinimumWidth(250);
    top->addWidget(m_office);
    top->addSpacing(40);
    auto* legendCaption = new QLabel(QStringLiteral("图例："), this);
    legendCaption->setObjectName(QStringLiteral("Label5"));
    top->addWidget(legendCaption);
    // The swatches keep the board's own indices, left to right: (0) the default white,
    // (5) 保留用房, (1) 未出租, (2) 已出租, (3) 装修中, (4) 异常; each caption is the Label2
    // of its swatch's index.
    const auto indexOf = [](property::board::Shade s) {
        switch (s) {
        case property::board::Shade::Reserved: return 5;
        case property::board::Shade::Vacant: return 1;
        case property::board::Shade::Let: return 2;
        case property::board::Shade::FitOut: return 3;
        case property::board::Shade::Abnormal: return 4;
        default: return 0;
        }
    };
    for (const property::board::Swatch& s : property::board::recordsLegend()) {
        const int i = indexOf(s.shade);
        auto* sw = boardgrid::swatch(s.colour, this);
        sw->setObjectName(QStringLiteral("Picture2(%1)").arg(i));
        top->addWidget(sw);
        auto* cap = new QLabel(s.caption, this);
        cap->setObjectName(QStringLiteral("Label2(%1)").arg(i));
        top->addWidget(cap);
        top->addSpacing(10);
    }
    auto* pickSwatch = boardgrid::swatch(boardgrid::kPickBack, this);
    top->addWidget(pickSwatch);
    top->addWidget(new QLabel(QStringLiteral("已选择"), this));
    top->addStretch();
    v->addLayout(top);

    m_board = boardgrid::newBoard(
        this, [this](int r, int c) { clickCell(r, c); }, [this](int r, int c) { rightClickCell(r, c); });
    v->addWidget(m_board, 1);
    connect(m_board, &Grid::cellDoubleClickedAt, this, [this](int r, int c) { doubleClickCell(r, c); });

    commandBar = new QWidget(this);
    commandBar->setObjectName(QStringLiteral("Picture1"));
    auto* bar = new QHBoxLayout(commandBar);
    bar->setContentsMargins(40, 6, 40, 6);
    bar->setSpacing(12);
    // Takes the member pointer by reference, so the call both creates the button and stores it
    // where the later connects and enable rules find it. Buttons join the bar in the order of the
    // calls.
    auto button = [&](QPushButton*& b, const char* name, const QString& text, bool enabled) {
        b = namedButton(commandBar, text, QString::fromLatin1(name));
        b->setEnabled(enabled);
        b->setMinimumHeight(26);
        b->setMinimumWidth(95);
        bar->addWidget(b);
    };
    // Apart from 退出 the commands start disabled. officeChosen enables the two editors once a board
    // has been built, and refreshPickState sets the other three by the number of picks.
    button(m_buildingsButton, "Command3", QStringLiteral("添加/修改楼宇楼层信息"), false);
    button(unitEditorButton, "Command4", QStringLiteral("添加/修改商铺信息"), false);
    bar->addSpacing(60);
    button(m_splitButton, "Command1", QStringLiteral("商铺拆分"), false);
    button(m_mergeButton, "Command5", QStringLiteral("商铺合并"), false);
    button(unpickButton, "Command2", QStringLiteral("撤销商铺选择"), false);
    bar->addStretch();
    button(exitButton, "Command8", QStringLiteral("退出"), true);
    // 退出 stands as far from the bar's right edge as 添加/修改商铺信息 from its left.
    const int editorLeft = 40 + std::max(95, m_buildingsButton->sizeHint().width()) + bar->spacing();
    // The left side is the bar's margin, the first button's width and one gap. If that button's
    // size hint is 95 pixels or less, the right margin becomes 40 + 95 + 12 = 147.
    bar->setContentsMargins(40, 6, editorLeft, 6);
    v->addWidget(commandBar);

    statusBar = boardgrid::newBoardStatusBar(this, &pickedTotal);
    v->addWidget(statusBar);

    // The activated signal follows a choice by the user, not setCurrentIndex, so filling the combo
    // in loadLists does not start a build.
    connect(m_office, &QComboBox::activated, this, [this](int) { officeChosen(); });
    connect(m_splitButton, &QPushButton::clicked, this, [this] { splitClicked(); });
    connect(m_mergeButton, &QPushButton::clicked, this, [this] { mergeClicked(); });
    connect(unpickButton, &QPushButton::clicked, this, [this] { unpickClicked(); });
    connect(exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    // Either editor is modal; the board is rebuilt when it closes.
    auto openEditor = [this](void (*open)(QWidget*, const QString&, const QString&)) {
        // The office is read at the moment of the click, so the editor gets the current choice and
        // not the one from when the button was wired.
        open(this, officeCode(), OperatorBuildingList());
        officeChosen();
    };
    connect(m_buildingsButton, &QPushButton::clicked, this, [openEditor] { openEditor(&openBuildingEditor); });
    connect(unitEditorButton, &QPushButton::clicked, this, [openEditor] { openEditor(&openUnitEditor); });

    m_unitPanel = new UnitInfoPanel(this);
    m_splitPanel = new UnitSplitPanel(this, boardDate());
    m_splitPanel->onSaved = [this] { afterSave(); };
    m_mergePanel = new UnitMergePanel(this, boardDate());
    m_mergePanel->onSaved = [this] { afterSave(); };
    // The split and merge panels hold the board still while they are open.
    m_mergePanel->setLocked({m_board, commandBar, m_office});
    m_splitPanel->setLocked({m_board, commandBar, m_office});
}

void frm房源信息::loadLists()
{
    // One guard covers these reads in turn: an error in one of them skips the rest and is reported
    // once.
    runGuarded(
        [&] {
            Db& db = Db::shared();
            const QList<BusinessType> types = property::units::businessTypes(Db::shared());
            m_splitPanel->setBusinessTypes(types);
            m_mergePanel->setBusinessTypes(types);
            const Session& s = Session::current();
            m_office->clear();
            const bool everyOffice = AppContext::current().HasSpecialReview;
            QList<reference::OfficeChoice> offices = reference::userOffices(db, s, everyOffice);
            // The department's own offices by code length, then code; every office by code as text.
            if (!everyOffice)
                std::stable_sort(offices.begin(), offices.end(), [](const reference::OfficeChoice& a, const reference::OfficeChoice& b) {
                    // Comparing lengths first puts "9" before "10", which plain text order would
                    // reverse; codes of equal length, such as "10" and "12", compare as text.
                    return a.code.size() != b.code.size() ? a.code.size() < b.code.size() : a.code < b.code;
                });
            for (const auto& o : offices) m_office->addCoded(o.code, o.name);
            // Adding entries would leave the first one selected. Index -1 means no office yet,
            // which officeChosen and resizeEvent take as nothing to build.
            m_office->setCurrentIndex(-1);
            m_buildings.clear();
            for (qint64 id : property::buildingrange::buildingIds(Db::shared(), s.CurrentUserNo)) m_buildings << int(id);
        },
        [&](const DbError& e) { Messages::tell(QStringLiteral("错误描述：") + e.text()); });
}

QString frm房源信息::OperatorBuildingList() const
{
    return boardgrid::buildingListText(m_buildings);
}

QString frm房源信息::officeCode() const
{
    return m_office->code();
}

// Asked afresh at each build and resize, because the answer depends on the grid as it stands;
// m_columns keeps the count of the board now shown.
int frm房源信息::boardColumns() const
{
    return boardgrid::columnsFor(m_board);
}

void frm房源信息::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The panel was placed from a cell's position, which a resize can move.
    m_unitPanel->close();
    if (m_mergePanel->isVisible()) m_mergePanel->closeClicked();
    // A rebuild reads the database, so it happens only if the column count or the date has
    // changed. A board built for 12 columns that still takes 12 is left alone on the same day;
    // after midnight the next resize rebuilds it even at the same width.
    if (m_office->currentIndex() >= 0 && (boardColumns() != m_columns || boardDate() != m_layout.date)) officeChosen();
}

void frm房源信息::officeChosen()
{
    if (m_office->currentIndex() < 0) return;
    // Taken once, so that the units read and the layout built from them share one date even if
    // midnight passes in between.
    const QDate date = boardDate();
    if (!runGuarded(
            [&] {
                // The assignment comes last: if the load or the build raises a database error, the
                // previous layout stays, and the early return below leaves picks and grid as they
                // were.
                m_layout = property::board::Engine().build(property::boarddata::load(Db::shared(), officeCode(), m_buildings, date), date,
                                                           boardColumns());
            },
            [&](const DbError& e) { Messages::tell(QStringLiteral("商铺信息读取出错！\r\n错误描述：") + e.text()); }))
        return;
    // The picks are matched to the new layout before painting, because paintCell asks the picker
    // about each unit; the buttons and the area total follow from what remains picked.
    m_picker.reconcile(m_layout);
    layoutBoard();
    refreshPickState();
    m_buildingsButton->setEnabled(true);
    unitEditorButton->setEnabled(true);
}

void frm房源信息::layoutBoard()
{
    // Remembered for resizeEvent, which compares it with the count the grid takes then.
    m_columns = m_layout.columns;
    // Slots without a unit take the board's background, so that they never read as a white unit.
    boardgrid::fill(m_board, m_layout, QColor(224, 224, 224), [this](int r, int c) { paintCell(r, c); });
}

void frm房源信息::paintCell(int r, int c)
{
    // Null for a slot without a unit, which keeps the background given by layoutBoard. Both
    // m_layout and m_picker must be up to date before a cell is painted.
    const property::board::Cell* cell = m_layout.cellAt(r, c);
    if (!cell) return;
    boardgrid::paintUnit(m_board, r, c, *cell, m_picker.isPicked(cell->unitId), boardgrid::kPickBack,
                         property::board::colourOf(cell->shade));
}

// Must run after every change to the picks. One pick enables split and unpick; three picks enable
// merge and unpick; none disables these three and leaves the total of an empty selection.
void frm房源信息::refreshPickState()
{
    const int n = m_picker.count();
    m_splitButton->setEnabled(n == 1);
    m_mergeButton->setEnabled(n >= 2);
    unpickButton->setEnabled(n >= 1);
    pickedTotal->setText(QStringLiteral("所选面积合计：") + m_picker.totalArea().toString(2));
}

void frm房源信息::clickCell(int row, int col)
{
    // The floating panels close before the cell is looked up, so a click on an empty slot
    // dismisses them too.
    m_unitPanel->close();
    m_mergePanel->close();
    m_splitPanel->close();
    const property::board::Cell* cell = m_layout.cellAt(row, col);
    if (!cell) return;
    // The picker changes its own set and reports what it did. A pick or unpick touches one unit,
    // so repainting this cell is enough.
    const auto result = m_picker.click(*cell);
    switch (result) {
    case property::board::Picker::Result::Picked:
    case property::board::Picker::Result::Unpicked:
        paintCell(row, col);
        refreshPickState();
        break;
    case property::board::Picker::Result::OtherBuilding:
    // A unit of another building or owner is refused with the picker's own message; one that
    // cannot be picked at all is passed over in silence.
    case property::board::Picker::Result::OtherOwner: Messages::tell(property::board::Picker::refusal(result)); break;
    case property::board::Picker::Result::NotPickable: break;
    }
}

void frm房源信息::rightClickCell(int row, int col)
{
    const property::board::Cell* cell = m_layout.cellAt(row, col);
    // Only picked units answer a right click; other units and empty slots do nothing.
    if (!cell || !m_picker.isPicked(cell->unitId)) return;
    const QRect rect = m_board->visualRect(m_board->model()->index(row, col));
    // visualRect is in the viewport's coordinates while the panel is a child of this window, so
    // the corner is mapped across. The size needs no mapping.
    m_unitPanel->showPickedUnit(*cell, QRect(m_board->viewport()->mapTo(this, rect.topLeft()), rect.size()));
}

void frm房源信息::doubleClickCell(int row, int col)
{
    const property::board::Cell* cell = m_layout.cellAt(row, col);
    if (!cell || cell->unitNo.isEmpty() || cell->shade != property::board::Shade::Let) return;
    // Passes the date the layout was built for, not boardDate(), so the details match the board on
    // screen even after midnight.
    m_unitPanel->showLetUnit(*cell, m_layout.date);
}

void frm房源信息::unpickClicked()
{
    // Cleared before the repaint, so that paintCell finds no unit picked and gives each its own
    // colour again. The picks may lie anywhere on the board, so the loop visits every cell, with
    // no database read.
    m_picker.clear();
    for (int r = 0; r < m_layout.rows.size(); ++r)
        for (int c = 0; c < m_layout.rows.at(r).cells.size(); ++c) paintCell(r, c);
    m_office->setEnabled(true);
    refreshPickState();
}

void frm房源信息::splitClicked()
{
    // The button is enabled by count alone; the picker has the final say here. first() relies on
    // this check, since it needs a non-empty list.
    if (!m_picker.canSplit()) return;
    m_splitPanel->openFor(m_picker.picks().first());
}

void frm房源信息::mergeClicked()
{
    // As with the split, two or more picks enable the button, but the picker decides whether they
    // can be merged.
    if (!m_picker.canMerge()) return;
    m_mergePanel->openFor(m_picker.picks());
}

void frm房源信息::afterSave()
{
    // The saved units may no longer exist as picked, so the picks go before the rebuild and
    // reconcile has nothing to carry over.
    m_picker.clear();
    officeChosen();
    // officeChosen returns early when its read fails, without touching the buttons. This call
    // still brings them and the total into line with the emptied picks.
    refreshPickState();
}
