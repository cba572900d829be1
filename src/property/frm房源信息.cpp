#include "property/frm房源信息.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/mousewheel.h"
#include "common/overlaypanel.h"
#include "common/prompter.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "property/boardgrid.h"
#include "property/buildingrange.h"
#include "property/editors.h"
#include "property/unitinfopanel.h"
#include "property/unitsplitpanel.h"
#include "property/units.h"
#include "reference/reference_data.h"

frm房源信息::frm房源信息(QWidget* parent) : QWidget(parent), m_date(QDate::currentDate())
{
    setWindowTitle(QStringLiteral("商铺信息处理"));
    setObjectName(QStringLiteral("frm房源信息"));
    buildUi();
    loadLists();
    maximiseOnActivation(this);
}

frm房源信息::~frm房源信息() = default;

void frm房源信息::buildUi()
{
    boardgrid::setBoardFont(this);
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
    int i = 0;
    for (const board::Swatch& s : board::recordsLegend()) {
        auto* sw = boardgrid::swatch(s.colour, this);
        sw->setObjectName(QStringLiteral("Picture2(%1)").arg(i));
        top->addWidget(sw);
        auto* cap = new QLabel(s.caption, this);
        cap->setObjectName(QStringLiteral("Label2(%1)").arg(i++));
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
    auto button = [&](QPushButton*& b, const char* name, const QString& text, bool enabled) {
        b = namedButton(commandBar, text, QString::fromLatin1(name));
        b->setEnabled(enabled);
        b->setMinimumHeight(26);
        b->setMinimumWidth(95);
        bar->addWidget(b);
    };
    button(m_buildingsButton, "Command3", QStringLiteral("添加/修改楼宇楼层信息"), false);
    button(unitEditorButton, "Command4", QStringLiteral("添加/修改商铺信息"), false);
    bar->addSpacing(60);
    button(m_splitButton, "Command1", QStringLiteral("商铺拆分"), false);
    button(m_mergeButton, "Command5", QStringLiteral("商铺合并"), false);
    button(unpickButton, "Command2", QStringLiteral("撤销商铺选择"), false);
    bar->addStretch();
    button(exitButton, "Command8", QStringLiteral("退出"), true);
    v->addWidget(commandBar);

    statusBar = boardgrid::newBoardStatusBar(this, &pickedTotal);
    v->addWidget(statusBar);

    connect(m_office, &QComboBox::activated, this, [this](int) { officeChosen(); });
    connect(m_splitButton, &QPushButton::clicked, this, [this] { splitClicked(); });
    connect(m_mergeButton, &QPushButton::clicked, this, [this] { mergeClicked(); });
    connect(unpickButton, &QPushButton::clicked, this, [this] { unpickClicked(); });
    connect(exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    // Either editor is modal; the board is rebuilt when it closes.
    auto openEditor = [this](void (*open)(QWidget*, const QString&, const QString&)) {
        open(this, officeCode(), OperatorBuildingList());
        officeChosen();
    };
    connect(m_buildingsButton, &QPushButton::clicked, this, [openEditor] { openEditor(&openBuildingEditor); });
    connect(unitEditorButton, &QPushButton::clicked, this, [openEditor] { openEditor(&openUnitEditor); });

    m_unitPanel = new UnitInfoPanel(this);
    m_splitPanel = new UnitSplitPanel(this, m_date);
    m_splitPanel->onSaved = [this] { afterSave(); };
    buildMergePanel();
    // The split and merge panels hold the board still while they are open.
    m_mergePanel->setLocked({m_board, commandBar, m_office});
    m_splitPanel->setLocked({m_board, commandBar, m_office});
}

OverlayPanel* frm房源信息::makeFloatingPanel(const QString& name, const QString& title, const QString& closeName)
{
    auto* p = new OverlayPanel(this, name, title, closeName);
    p->bodyLayout()->setContentsMargins(0, 0, 0, 0);
    // Dragged wherever the user likes, even beyond the board's edge; opened inside it.
    p->setDragLimited(false);
    return p;
}

void frm房源信息::buildMergePanel()
{
    m_mergePanel = makeFloatingPanel(QStringLiteral("Picture5"), QStringLiteral("商铺合并"), QStringLiteral("Image1(1)"));
    m_mergePanel->resize(560, 380);
    m_mergePanel->onClose = [this] { mergeCloseClicked(); };
    auto* g = new QGridLayout;
    m_mergePanel->bodyLayout()->addLayout(g);
    g->setContentsMargins(10, 4, 10, 4);
    mergePlaceBox = boardgrid::lockedBox(m_mergePanel->body());
    g->addWidget(namedLabel(m_mergePanel->body(), QStringLiteral("商铺楼宇及楼层")), 0, 0);
    g->addWidget(mergePlaceBox, 0, 1, 1, 3);
    g->addWidget(namedLabel(m_mergePanel->body(), QStringLiteral("待合并商铺")), 1, 0, 1, 2);
    g->addWidget(namedLabel(m_mergePanel->body(), QStringLiteral("设置新商铺信息")), 1, 2, 1, 2);
    mergeUnitGrid = new Grid(m_mergePanel->body());
    mergeUnitGrid->setObjectName(QStringLiteral("MSFlexGrid2"));
    mergeUnitGrid->setCols(5);
    mergeUnitGrid->setFixedRows(1);
    mergeUnitGrid->setRows(1);
    const QStringList heads = {QStringLiteral("商铺编号"), QStringLiteral("面积"), QStringLiteral("商铺业态"), QString(), QString()};
    const int widths[] = {1200, 1100, 1400, 0, 0};
    for (int c = 0; c < 5; ++c) {
        mergeUnitGrid->setTextMatrix(0, c, heads.at(c));
        mergeUnitGrid->setFixedAlignment(c, Grid::AlignCenter);
        mergeUnitGrid->setColWidth(c, widths[c]);
    }
    mergeUnitGrid->setColAlignment(1, Grid::AlignRight);
    g->addWidget(mergeUnitGrid, 2, 0, 6, 2);
    m_mergeUnitBox = new QLineEdit(m_mergePanel->body());
    m_mergeFloorBox = boardgrid::lockedBox(m_mergePanel->body());
    m_mergeAreaBox = boardgrid::lockedBox(m_mergePanel->body());
    m_mergeTypeBox = new QComboBox(m_mergePanel->body());
    mergeDateBox = new DateBox(m_mergePanel->body(), QStringLiteral("DTPicker1"));
    mergeDateBox->setDisplayFormat(QStringLiteral("yyyy-M-dd"));
    mergeDateBox->setDate(m_date);
    mergeDateBox->setAlwaysDated(true);
    mergeRemarkBox = new QPlainTextEdit(m_mergePanel->body());
    mergeRemarkBox->setMaximumHeight(70);
    mergeEquipmentBox = new QCheckBox(QStringLiteral("合并设备设施"), m_mergePanel->body());
    const struct {
        const char* caption;
        QWidget* w;
    } rows[] = {{"新商铺编号", m_mergeUnitBox}, {"商铺楼层", m_mergeFloorBox},   {"商铺面积", m_mergeAreaBox},
                {"商铺业态", m_mergeTypeBox},    {"合并日期", mergeDateBox}, {"备注", mergeRemarkBox}};
    int r = 2;
    for (const auto& row : rows) {
        g->addWidget(namedLabel(m_mergePanel->body(), QString::fromUtf8(row.caption)), r, 2);
        g->addWidget(row.w, r++, 3);
    }
    g->addWidget(mergeEquipmentBox, r++, 3);
    auto* ok = namedButton(m_mergePanel->body(), QStringLiteral("确定"), QStringLiteral("Command6"));
    auto* close = namedButton(m_mergePanel->body(), QStringLiteral("关闭"), QStringLiteral("Command9"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    g->addLayout(buttons, r, 0, 1, 4);
    g->setColumnStretch(3, 1);
    connect(ok, &QPushButton::clicked, this, [this] { mergeConfirmClicked(); });
    connect(close, &QPushButton::clicked, this, [this] { mergeCloseClicked(); });
}

void frm房源信息::loadLists()
{
    runGuarded(
        [&] {
            Db& db = Db::shared();
            const QList<BusinessType> types = units::businessTypes(Db::shared());
            m_splitPanel->setBusinessTypes(types);
            m_mergeTypeBox->clear();
            for (const BusinessType& t : types) m_mergeTypeBox->addItem(t.entryText(), t.colour);
            m_mergeTypeBox->setCurrentIndex(-1);
            const Session& s = Session::current();
            m_office->clear();
            const bool everyOffice = AppContext::current().HasSpecialReview;
            QList<reference::OfficeChoice> offices = reference::userOffices(db, s, everyOffice);
            // The department's own offices by code length, then code; every office by code as text.
            if (!everyOffice)
                std::stable_sort(offices.begin(), offices.end(), [](const reference::OfficeChoice& a, const reference::OfficeChoice& b) {
                    return a.code.size() != b.code.size() ? a.code.size() < b.code.size() : a.code < b.code;
                });
            for (const auto& o : offices) m_office->addCoded(o.code, o.name);
            m_office->setCurrentIndex(-1);
            m_buildings.clear();
            for (qint64 id : buildingrange::buildingIds(Db::shared(), s.CurrentUserNo)) m_buildings << int(id);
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

int frm房源信息::boardColumns() const
{
    return boardgrid::columnsFor(m_board);
}

void frm房源信息::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    m_unitPanel->close();
    if (m_mergePanel->isVisible()) mergeCloseClicked();
    if (m_office->currentIndex() >= 0 && boardColumns() != m_columns) officeChosen();
}

void frm房源信息::officeChosen()
{
    if (m_office->currentIndex() < 0) return;
    if (!runGuarded(
            [&] {
                m_layout = board::Engine().build(boarddata::load(Db::shared(), officeCode(), m_buildings, m_date), m_date, boardColumns());
            },
            [&](const DbError& e) { Messages::tell(QStringLiteral("商铺信息读取出错！\r\n错误描述：") + e.text()); }))
        return;
    m_picker.reconcile(m_layout);
    layoutBoard();
    refreshPickState();
    m_buildingsButton->setEnabled(true);
    unitEditorButton->setEnabled(true);
}

void frm房源信息::layoutBoard()
{
    m_columns = m_layout.columns;
    // Slots without a unit take the board's background, so that they never read as a white unit.
    boardgrid::fill(m_board, m_layout, QColor(224, 224, 224), [this](int r, int c) { paintCell(r, c); });
}

void frm房源信息::paintCell(int r, int c)
{
    const board::Cell* cell = m_layout.cellAt(r, c);
    if (!cell) return;
    boardgrid::paintUnit(m_board, r, c, *cell, m_picker.isPicked(cell->unitId), boardgrid::kPickBack, board::colourOf(cell->shade));
}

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
    m_unitPanel->close();
    m_mergePanel->close();
    m_splitPanel->close();
    const board::Cell* cell = m_layout.cellAt(row, col);
    if (!cell) return;
    const auto result = m_picker.click(*cell);
    switch (result) {
    case board::Picker::Result::Picked:
    case board::Picker::Result::Unpicked:
        paintCell(row, col);
        refreshPickState();
        break;
    case board::Picker::Result::OtherBuilding:
    case board::Picker::Result::OtherOwner: Messages::tell(board::Picker::refusal(result)); break;
    case board::Picker::Result::NotPickable: break;
    }
}

void frm房源信息::rightClickCell(int row, int col)
{
    const board::Cell* cell = m_layout.cellAt(row, col);
    if (!cell || !m_picker.isPicked(cell->unitId)) return;
    const QRect rect = m_board->visualRect(m_board->model()->index(row, col));
    m_unitPanel->showPickedUnit(*cell, QRect(m_board->viewport()->mapTo(this, rect.topLeft()), rect.size()));
}

void frm房源信息::doubleClickCell(int row, int col)
{
    const board::Cell* cell = m_layout.cellAt(row, col);
    if (!cell || cell->unitNo.isEmpty() || cell->shade != board::Shade::Let) return;
    m_unitPanel->showLetUnit(*cell, m_date);
}

void frm房源信息::unpickClicked()
{
    m_picker.clear();
    for (int r = 0; r < m_layout.rows.size(); ++r)
        for (int c = 0; c < m_layout.rows.at(r).cells.size(); ++c) paintCell(r, c);
    m_office->setEnabled(true);
    refreshPickState();
}

void frm房源信息::splitClicked()
{
    if (!m_picker.canSplit()) return;
    m_splitPanel->openFor(m_picker.picks().first());
}

// ---- Merge -----------------------------------------------------------------

void frm房源信息::mergeClicked()
{
    if (!m_picker.canMerge()) return;
    m_mergeUnits = m_picker.picks();
    mergeUnitGrid->setRows(1);
    for (const board::Pick& p : m_mergeUnits) {
        mergeUnitGrid->AddItem({p.unitNo, board::areaText(p.area), p.businessText, QString(), QString::number(p.unitId)});
        mergePlaceBox->setText(p.address);
    }
    m_mergeAreaBox->setText(board::areaText(shops::mergedArea(m_mergeUnits)));
    m_mergePanel->openCentred();
    mergeRemarkBox->setPlainText(shops::mergeRemark(m_mergeUnits));
    BoxPrompter boxes;
    if (!shops::checkSameFloor(m_mergeUnits, boxes)) {
        m_mergePanel->close();
        return;
    }
    m_mergeFloorBox->setText(m_mergeUnits.first().floor);
}

void frm房源信息::mergeConfirmClicked()
{
    shops::MergeRequest r;
    r.units = m_mergeUnits;
    r.unitNo = m_mergeUnitBox->text();
    r.type = m_mergeTypeBox->currentIndex() >= 0 ? m_mergeTypeBox->currentText() : QString();
    r.date = mergeDateBox->date();
    r.remark = mergeRemarkBox->toPlainText();
    r.copyFacilities = mergeEquipmentBox->isChecked();
    BoxPrompter boxes;
    const auto out = shops::merge(Db::shared(), r, boxes);
    if (!out.ok) {
        if (out.focus == shops::MergeOutcome::UnitNo) m_mergeUnitBox->setFocus();
        if (out.focus == shops::MergeOutcome::Type) m_mergeTypeBox->setFocus();
        return;
    }
    m_mergePanel->close();
    afterSave();
}

void frm房源信息::mergeCloseClicked()
{
    m_mergePanel->close();
}

void frm房源信息::afterSave()
{
    m_picker.clear();
    officeChosen();
    refreshPickState();
}
