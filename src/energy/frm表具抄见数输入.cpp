#include "energy/frm表具抄见数输入.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressBar>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/gridfit.h"
#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/gridformat.h"
#include "common/gridprint.h"
#include "common/inputfilters.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/spreadsheet.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "energy/meterkinds.h"
#include "energy/meterrules.h"
#include "energy/frm表具抄见数输入_columns.h"
#include "energy/readings.h"
#include "energy/readingsheet.h"
#include "energy/screenkit.h"

namespace energy {

std::optional<LinkField> linkgrid::fieldOf(int column)
{
    switch (column) {
    case Last: return LinkField::Last;
    case Current: return LinkField::Current;
    case Date: return LinkField::Date;
    case Consumption: return LinkField::Consumption;
    case Multiplier: return LinkField::Multiplier;
    case Price: return LinkField::Price;
    case Subsidy: return LinkField::Subsidy;
    case Amount: return LinkField::Amount;
    case Rate: return LinkField::Rate;
    case Surcharge: return LinkField::Surcharge;
    default: return std::nullopt;
    }
}

int linkgrid::columnOf(LinkField field)
{
    switch (field) {
    case LinkField::Last: return Last;
    case LinkField::Current: return Current;
    case LinkField::Date: return Date;
    case LinkField::Consumption: return Consumption;
    case LinkField::Multiplier: return Multiplier;
    case LinkField::Price: return Price;
    case LinkField::Subsidy: return Subsidy;
    case LinkField::Amount: return Amount;
    case LinkField::Rate: return Rate;
    case LinkField::Surcharge: return Surcharge;
    }
    return -1;
}

QStringList linkgrid::cellsOf(const LinkReading& l, int no)
{
    QStringList c(Count);
    const EntryFigures& f = l.figures;
    c[No] = QString::number(no);
    c[Place] = l.place;
    c[Customer] = l.customer;
    c[Meter] = l.meter + (l.ended ? endedLinkMark() : QString());
    c[Last] = f.last;
    c[Current] = f.current;
    c[Date] = l.date;
    c[Consumption] = f.consumption;
    c[Multiplier] = f.multiplier;
    c[Price] = f.price;
    c[Subsidy] = f.subsidy;
    c[FeeItemName] = l.feeItemName;
    c[Amount] = f.amount;
    c[Rate] = f.rate;
    c[Surcharge] = f.surcharge;
    c[SurchargeItemName] = l.surchargeItemName;
    if (l.billed) c[Billed] = *l.billed ? S("是") : S("否");
    c[Contract] = l.contract;
    c[LinkId] = QString::number(l.linkId);
    c[FeeItem] = l.feeItem;
    c[SurchargeItem] = l.surchargeItem;
    if (l.receivableId > 0) c[ReceivableId] = QString::number(l.receivableId);
    if (l.rowId > 0) c[RowId] = QString::number(l.rowId);
    return c;
}

int metergrid::columnOf(MeterField field)
{
    switch (field) {
    case MeterField::Last: return Last;
    case MeterField::Current: return Current;
    case MeterField::Date: return Date;
    case MeterField::Multiplier: return Multiplier;
    case MeterField::Consumption: return Consumption;
    case MeterField::Amount: return Amount;
    case MeterField::Bill: return Bill;
    }
    return -1;
}

QStringList metergrid::cellsOf(const MeterReading& m, int no)
{
    QStringList c(Count);
    c[No] = QString::number(no);
    c[Meter] = m.meter + (m.attribute.isEmpty() ? QString() : S(" ") + m.attribute);
    c[Last] = m.last;
    c[Current] = m.current;
    c[Date] = m.date;
    c[Multiplier] = m.multiplier;
    c[Consumption] = m.consumption;
    c[Amount] = m.amount;
    c[Bill] = m.bill;
    c[Share] = m.shares ? S("√") : QString();
    if (m.rowId > 0) c[RowId] = QString::number(m.rowId);
    return c;
}

} // namespace energy

namespace {

using namespace energy;

const char* const kReadingLinkHeadings[] = {"序 ",     "座落   ", "客户",   "表具编号", "上月见抄数", "本月见抄数", "抄表日期", "耗量  ",
                                            "倍率",    "单价  ", "固定补额", "对应项目", "应收金额", "附加费率",  "附加费",   "对应附加费项目",
                                            "应收生成", "",       "",        "",        "",        "",         ""};
const char* const kReadingMeterHeadings[] = {"序 ",         "表具编号",           "上月见抄数     ", "本月见抄数     ", "抄表日期      ",
                                             "倍率   ",     "耗量        ",       "金额          ", "帐单金额          ", "分摊", "", ""};

} // namespace

frm表具抄见数输入::frm表具抄见数输入(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm表具抄见数输入"));
    setWindowTitle(S("抄见数输入"));
    // Two wide grids of a building's or an office's meters: the screen takes the main window.
    maximiseOnActivation(this);
    QFont f(S("微软雅黑"));
    f.setPointSizeF(9);
    setFont(f);
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Combo1 = addOfficeChoice(this, top, S("区域"), S("Combo1"), 150);
    Combo2 = addNamedChoice(this, top, S("表具种类"), S("Combo2"), 90);
    CbLou = addNamedChoice(this, top, S("楼域"), S("CbLou"), 180);
    top->addWidget(new QLabel(S("年月"), this));
    Text1 = addMonthStepper(this, top, Command7);
    top->addStretch(1);
    outer->addLayout(top);

    auto* options = new QHBoxLayout;
    Check2 = new QCheckBox(S("上级表及非租户表抄见数"), this);
    Check2->setObjectName(S("Check2"));
    options->addWidget(Check2);
    QGroupBox* precisionBox = makePrecisionBox(this, S("精度"), Option1);
    options->addWidget(precisionBox);
    auto* directionBox = new QGroupBox(S("输入方式"), this);
    auto* directionRow = new QHBoxLayout(directionBox);
    directionRow->setContentsMargins(6, 0, 6, 0);
    Option2[0] = new QRadioButton(S("横向"), directionBox);
    Option2[1] = new QRadioButton(S("纵向"), directionBox);
    for (int i = 0; i < 2; ++i) {
        Option2[i]->setObjectName(S("Option2_%1").arg(i));
        directionRow->addWidget(Option2[i]);
    }
    Option2[0]->setChecked(true);
    options->addWidget(directionBox);
    options->addStretch(1);
    outer->addLayout(options);

    auto* grids = new QWidget(this);
    m_stack = new QStackedLayout(grids);
    MSFlexGrid1 = new Grid(grids);
    MSFlexGrid1->setObjectName(S("MSFlexGrid1"));
    MSFlexGrid2 = new Grid(grids);
    MSFlexGrid2->setObjectName(S("MSFlexGrid2"));
    m_stack->addWidget(MSFlexGrid1);
    m_stack->addWidget(MSFlexGrid2);
    outer->addWidget(grids, 1);
    QList<GridColumn> linkColumns, meterColumns;
    for (const char* h : kReadingLinkHeadings) linkColumns << GridColumn{S(h), -1, Grid::AlignCenter};
    for (const char* h : kReadingMeterHeadings) meterColumns << GridColumn{S(h), -1, Grid::AlignCenter};
    for (int c = linkgrid::Contract; c < linkgrid::Count; ++c) linkColumns[c].width = 0;
    for (int c = metergrid::Spare; c < metergrid::Count; ++c) meterColumns[c].width = 0;
    declareColumns(MSFlexGrid1, linkColumns);
    declareColumns(MSFlexGrid2, meterColumns);
    for (Grid* g : {MSFlexGrid1, MSFlexGrid2}) {
        g->setFixedCols(1);
        g->setColAlignment(-1, Grid::AlignCenter);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    MSFlexGrid1->setRowHeight(-1, 270);
    // A date column holds a whole date, also while the editor offers one in an empty cell.
    const int dateWidth = QFontMetrics(MSFlexGrid1->font()).horizontalAdvance(S("0000-00-00")) * Grid::kTwipsPerPixel + 180;
    MSFlexGrid1->setColWidth(linkgrid::Date, std::max(MSFlexGrid1->ColWidth(linkgrid::Date), dateWidth));
    MSFlexGrid2->setColWidth(metergrid::Date, std::max(MSFlexGrid2->ColWidth(metergrid::Date), dateWidth));
    Text2 = new QLineEdit(MSFlexGrid1->viewport());
    Text2->setObjectName(S("Text2"));
    Text3 = new QLineEdit(MSFlexGrid2->viewport());
    Text3->setObjectName(S("Text3"));
    for (QLineEdit* e : {Text2, Text3}) {
        e->hide();
        e->installEventFilter(this);
    }
    // The link grid's editor selects its whole text whenever it takes the focus back.
    selectAllOnFocus({Text2});
    Text1->installEventFilter(this);

    auto* commands = new QHBoxLayout;
    Command1 = namedButton(this, S("存盘"), S("Command1"));
    Command4 = namedButton(this, S("生成应收帐"), S("Command4"));
    Command5 = namedButton(this, S("删除"), S("Command5"));
    Command2 = namedButton(this, S("打印"), S("Command2"));
    Command3 = namedButton(this, S("输出至Excel"), S("Command3"));
    Command8 = namedButton(this, S("抄表数导入"), S("Command8"));
    Command6 = namedButton(this, S("退出"), S("Command6"));
    commands->addStretch(1);
    for (QPushButton* b : {Command1, Command4, Command5, Command2, Command3, Command8, Command6}) commands->addWidget(b);
    outer->addLayout(commands);
    Picture2 = new QWidget(this);
    Picture2->setObjectName(S("Picture2"));
    Picture2->setAttribute(Qt::WA_StyledBackground);
    Picture2->setStyleSheet(S("#Picture2 { background: #fffbe6; border: 1px solid #c0a000; }"));
    {
        auto* busy = new QVBoxLayout(Picture2);
        busy->setContentsMargins(12, 12, 12, 12);
        auto* text = new QLabel(S("正在导入数据，请稍等......"), Picture2);
        text->setAlignment(Qt::AlignCenter);
        busy->addWidget(text);
        ProgressBar1 = new QProgressBar(Picture2);
        ProgressBar1->setObjectName(S("ProgressBar1"));
        ProgressBar1->setRange(0, 1000);
        ProgressBar1->setTextVisible(false);
        busy->addWidget(ProgressBar1);
        Command9 = namedButton(Picture2, S("取消"), S("Command9"));
        busy->addWidget(Command9, 0, Qt::AlignCenter);
    }
    Picture2->hide();

    StatusBar1 = newStatusBar(this);
    QStringList panels = operatorPanelTexts(Session::current());
    panels << QString();
    loadPanel = addStatusPanels(StatusBar1, panels, panels.size() - 1).constLast();
    loadPanel->setObjectName(S("StatusBar1_7"));
    outer->addWidget(StatusBar1);
    resize(1000, 600);

    connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
    connect(Combo2, &QComboBox::activated, this, [this](int) {
        if (!meterMode() && CbLou->currentIndex() < 0) {
            Messages::info(S("请选择小区或者楼号！"), Messages::appTitle(), MsgIcon::None);
            return;
        }
        loadCurrentMode();
    });
    connect(CbLou, &QComboBox::activated, this, [this](int) { loadCurrentMode(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    connect(Command7[0], &QPushButton::clicked, this, [this] { Command7_Click(0); });
    connect(Command7[1], &QPushButton::clicked, this, [this] { Command7_Click(1); });
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int, int) { MSFlexGrid1_Click(); });
    connect(MSFlexGrid2, &Grid::cellClickedAt, this, [this](int, int) { MSFlexGrid2_Click(); });
    for (Grid* g : {MSFlexGrid1, MSFlexGrid2}) {
        connect(g->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideEditors(); });
        connect(g->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideEditors(); });
    }
    for (QRadioButton* o : Option2)
        connect(o, &QRadioButton::clicked, this, [this] {
            if (Text2->isVisible()) Text2->setFocus();
        });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] {
        if (m_importControl) m_importControl->cancel.store(true);
    });
    connect(Command6, &QPushButton::clicked, this, [this] { closeScreen(this); });

    runGuarded(
        [&] {
            Db& db = Db::shared();
            addMeterKinds(Combo2, db);
            addUserOffices(Combo1, db);
        },
        reportFailure);
    Combo1->setCurrentIndex(-1);
    Combo2->setCurrentIndex(-1);
    CbLou->setCurrentIndex(-1);
    m_defaultDate = QDate::currentDate();
    Text1->setText(monthKeyOf(m_defaultDate));
    m_stack->setCurrentWidget(MSFlexGrid1);
}

energy::Precision frm表具抄见数输入::precision() const
{
    if (Option1[0]->isChecked()) return Precision::Yuan;
    if (Option1[2]->isChecked()) return Precision::Fen;
    return Precision::Jiao;
}

bool frm表具抄见数输入::meterMode() const
{
    return Check2->isChecked();
}

QString frm表具抄见数输入::officeCode() const
{
    return Combo1->code();
}

QString frm表具抄见数输入::kindName() const
{
    return Combo2->currentIndex() < 0 ? QString() : Combo2->currentText();
}

void frm表具抄见数输入::setLoadText(const QString& text)
{
    loadPanel->setText(text);
}

void frm表具抄见数输入::Combo1_Click()
{
    fillReadingBuildings(CbLou, officeCode());
}

void frm表具抄见数输入::hideEditors()
{
    Text2->hide();
    Text3->hide();
}

void frm表具抄见数输入::Check2_Click()
{
    setLoadText(QString());
    loadCurrentMode();
}

void frm表具抄见数输入::loadCurrentMode()
{
    hideEditors();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QElapsedTimer clock;
    clock.start();
    if (meterMode()) {
        m_stack->setCurrentWidget(MSFlexGrid2);
        Command4->setEnabled(false);
        Command8->setEnabled(false);
        CbLou->setEnabled(false);
        loadMeterGrid();
    } else {
        m_stack->setCurrentWidget(MSFlexGrid1);
        Command4->setEnabled(true);
        Command8->setEnabled(true);
        CbLou->setEnabled(true);
        loadLinkGrid();
    }
    setLoadText(loadPanel->text() + S(" 耗时") + QString::number(clock.elapsed() / 1000.0, 'f', 3) + S("秒"));
    QApplication::restoreOverrideCursor();
}

void frm表具抄见数输入::loadLinkGrid()
{
    // Without its choices a load changes nothing, the count included.
    if (officeCode().isEmpty() || kindName().isEmpty() || CbLou->currentIndex() < 0) return;
    setLoadText(S("记录数0"));
    const qint64 building = CbLou->currentData().toLongLong();
    const QString buildingText = CbLou->currentText();
    // A failed read leaves the grid empty, not the previous choice's rows.
    fillWideningGrid(MSFlexGrid1, linkgrid::Billed, {});
    m_linkRows.clear();
    m_links = Loaded{};
    QList<LinkReading> lines;
    if (!runGuarded([&] { lines = linkLines(Db::shared(), building, buildingText, kindName(), Text1->text()); }, reportFailure)) return;
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) rows << linkgrid::cellsOf(lines.at(i), i + 1);
    MSFlexGrid1->hide();
    fillWideningGrid(MSFlexGrid1, linkgrid::Billed, rows);
    m_linkRows = std::move(lines);
    StripeGrid(*MSFlexGrid1, int(m_linkRows.size()) + 1);
    MSFlexGrid1->setRow(m_linkRows.isEmpty() ? 0 : 1);
    MSFlexGrid1->setCol(1);
    m_links = Loaded{officeCode(), kindName(), Text1->text(), buildingText, building, true};
    setLoadText(S("记录数%1").arg(m_linkRows.size()));
}

void frm表具抄见数输入::loadMeterGrid()
{
    if (officeCode().isEmpty() || kindName().isEmpty()) return;
    setLoadText(S("记录数0"));
    fillWideningGrid(MSFlexGrid2, metergrid::Spare, {});
    m_meterRows.clear();
    m_meters = Loaded{};
    QList<MeterReading> lines;
    if (!runGuarded([&] { lines = meterLines(Db::shared(), officeCode(), kindName(), Text1->text()); }, reportFailure)) return;
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) rows << metergrid::cellsOf(lines.at(i), i + 1);
    fillWideningGrid(MSFlexGrid2, metergrid::Spare, rows);
    m_meterRows = std::move(lines);
    m_meters = Loaded{officeCode(), kindName(), Text1->text(), QString(), 0, true};
    setLoadText(S("记录数%1").arg(m_meterRows.size()));
}

void frm表具抄见数输入::Command7_Click(int index)
{
    const std::optional<QString> month = stepMonth(Text1->text(), index == 0 ? -1 : 1);
    if (!month) {
        Messages::info(monthFormatRefusal(), Messages::appTitle(), MsgIcon::None);
        return;
    }
    Text1->setText(*month);
    loadCurrentMode();
}

energy::EntryFigures frm表具抄见数输入::figuresOf(int row) const
{
    using namespace linkgrid;
    const Grid* g = MSFlexGrid1;
    return EntryFigures{g->TextMatrix(row, Last),  g->TextMatrix(row, Current), g->TextMatrix(row, Consumption),
                        g->TextMatrix(row, Multiplier), g->TextMatrix(row, Price), g->TextMatrix(row, Subsidy),
                        g->TextMatrix(row, Amount), g->TextMatrix(row, Rate),  g->TextMatrix(row, Surcharge),
                        row >= 1 && row <= m_linkRows.size() ? m_linkRows.at(row - 1).figures.share : Decimal(0)};
}

void frm表具抄见数输入::putFigures(int row, const energy::EntryFigures& f)
{
    using namespace linkgrid;
    MSFlexGrid1->setTextMatrix(row, Consumption, f.consumption);
    MSFlexGrid1->setTextMatrix(row, Amount, f.amount);
    MSFlexGrid1->setTextMatrix(row, Surcharge, f.surcharge);
    MSFlexGrid1->setTextMatrix(row, Current, f.current);
}

void frm表具抄见数输入::MSFlexGrid1_Click()
{
    Text2->hide();
    const int row = MSFlexGrid1->Row();
    const int col = MSFlexGrid1->Col();
    if (MSFlexGrid1->Rows() <= 1 || row < 1) return;
    if (linkBilled(row)) return;
    if (col < linkgrid::Last || col > linkgrid::Subsidy) return;
    QString text = MSFlexGrid1->TextMatrix(row, col);
    if (col == linkgrid::Date && text.isEmpty()) text = userDateText(m_defaultDate);
    Text2->setText(text);
    placeCellEditor(Text2, MSFlexGrid1, row, col);
}

void frm表具抄见数输入::MSFlexGrid2_Click()
{
    Text3->hide();
    const int row = MSFlexGrid2->Row();
    const int col = MSFlexGrid2->Col();
    if (MSFlexGrid2->Rows() <= 1 || row < 1) return;
    Text3->setReadOnly(row <= m_meterRows.size() && m_meterRows.at(row - 1).shares);
    if (col < metergrid::Last || col > metergrid::Bill) return;
    // The meter grid's date cell offers today's date, whatever it holds.
    const QString text = col == metergrid::Date ? userDateText(QDate::currentDate()) : MSFlexGrid2->TextMatrix(row, col);
    Text3->setText(text);
    placeCellEditor(Text3, MSFlexGrid2, row, col);
    m_meterEditColumn = col;
}

bool frm表具抄见数输入::confirmLinkEditor()
{
    using namespace linkgrid;
    const int row = MSFlexGrid1->Row();
    const int col = MSFlexGrid1->Col();
    if (row < 1 || row >= MSFlexGrid1->Rows()) return false;
    if (col == Date && !parseUserDate(Text2->text()).isValid()) {
        Messages::info(S("输入日期格式不正确"), Messages::appTitle(), MsgIcon::None);
        Text2->setFocus();
        return false;
    }
    MSFlexGrid1->setTextMatrix(row, col, Text2->text());
    if (const std::optional<LinkField> field = fieldOf(col)) {
        EntryFigures f = figuresOf(row);
        confirmLinkCell(f, *field, precision());
        putFigures(row, f);
    }
    // Moving on.
    const bool across = Option2[0]->isChecked();
    const bool lastRow = row >= MSFlexGrid1->Rows() - 1;
    int nextRow = row, nextCol = col;
    if (across) {
        if (col == Date)
            nextCol = Multiplier;
        else if (col == Price) {
            nextRow = row + 1;
            nextCol = Current;
        } else
            nextCol = col + 1;
    } else {
        nextRow = row + 1;
    }
    if (nextRow > row && lastRow) {
        Text2->hide();
        return true;
    }
    MSFlexGrid1->setRow(nextRow);
    MSFlexGrid1->setCol(nextCol);
    MSFlexGrid1_Click();
    return true;
}

bool frm表具抄见数输入::confirmMeterEditor()
{
    using namespace metergrid;
    const int row = MSFlexGrid2->Row();
    const int t = m_meterEditColumn;
    if (row < 1 || row >= MSFlexGrid2->Rows()) return false;
    if (t == Date && !parseUserDate(Text3->text()).isValid()) {
        Messages::info(S("输入非法的抄表日期"), Messages::appTitle(), MsgIcon::None);
        Text3->setFocus();
        return false;
    }
    MSFlexGrid2->setTextMatrix(row, t, Text3->text());
    if (t != Consumption)
        MSFlexGrid2->setTextMatrix(row, Consumption, meterConsumption(MSFlexGrid2->TextMatrix(row, Last), MSFlexGrid2->TextMatrix(row, Current),
                                                                     MSFlexGrid2->TextMatrix(row, Multiplier)));
    widenToRow(MSFlexGrid2, row, 0, Share, 90);
    if (t < Bill) {
        MSFlexGrid2->setCol(t == Multiplier ? Amount : t + 1);
    } else {
        if (MSFlexGrid2->Rows() == row + 1) {
            Text3->hide();
            Command1->setFocus();
            return true;
        }
        MSFlexGrid2->setRow(row + 1);
        MSFlexGrid2->setCol(Current);
    }
    MSFlexGrid2_Click();
    return true;
}

bool frm表具抄见数输入::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, e);
    auto* key = static_cast<QKeyEvent*>(e);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == Text1) {
        if (enter) {
            loadCurrentMode();
            return true;
        }
        return false;
    }
    if (watched != Text2 && watched != Text3) return QWidget::eventFilter(watched, e);
    auto* box = static_cast<QLineEdit*>(watched);
    if (enter) {
        if (box == Text2)
            confirmLinkEditor();
        else
            confirmMeterEditor();
        return true;
    }
    const int code = NumberKeyFilter::characterCode(key->key(), key->modifiers(), key->text());
    if (code == 0) return false; // cursor and editing keys
    const bool dateColumn = box == Text2 ? MSFlexGrid1->Col() == linkgrid::Date : m_meterEditColumn == metergrid::Date;
    if (dateColumn && (code == '/' || (box == Text2 && code == '-'))) return false;
    return FilterDecimalKey(code, box) == 0;
}

bool frm表具抄见数输入::linkBilled(int row) const
{
    return row >= 1 && row <= m_linkRows.size() && m_linkRows.at(row - 1).billed.value_or(false);
}

QList<energy::LinkReading> frm表具抄见数输入::linkLinesOfGrid() const
{
    using namespace linkgrid;
    QList<LinkReading> lines;
    lines.reserve(m_linkRows.size());
    for (int r = 1; r < MSFlexGrid1->Rows() && r <= m_linkRows.size(); ++r) {
        LinkReading l = m_linkRows.at(r - 1);
        l.figures = figuresOf(r);
        l.date = MSFlexGrid1->TextMatrix(r, Date);
        lines << std::move(l);
    }
    return lines;
}

QList<energy::MeterReading> frm表具抄见数输入::meterLinesOfGrid() const
{
    using namespace metergrid;
    QList<MeterReading> lines;
    lines.reserve(m_meterRows.size());
    const Grid* g = MSFlexGrid2;
    for (int r = 1; r < g->Rows() && r <= m_meterRows.size(); ++r) {
        MeterReading m = m_meterRows.at(r - 1);
        m.last = g->TextMatrix(r, Last);
        m.current = g->TextMatrix(r, Current);
        m.date = g->TextMatrix(r, Date);
        m.multiplier = g->TextMatrix(r, Multiplier);
        m.consumption = g->TextMatrix(r, Consumption);
        m.amount = g->TextMatrix(r, Amount);
        m.bill = g->TextMatrix(r, Bill);
        lines << std::move(m);
    }
    return lines;
}

bool frm表具抄见数输入::choicesRefused(bool needBuilding)
{
    QString why;
    if (officeCode().isEmpty())
        why = S("请选择小区!");
    else if (needBuilding && CbLou->currentIndex() < 0)
        why = S("请选择楼号!");
    else if (kindName().isEmpty())
        why = S("请选择表具类型!");
    else if (!isMonthText(Text1->text()))
        why = monthFormatRefusal();
    if (why.isEmpty()) return false;
    Messages::info(why, Messages::appTitle(), MsgIcon::None);
    return true;
}

void frm表具抄见数输入::Command1_Click()
{
    if (choicesRefused(!meterMode())) return;
    const Loaded& loaded = meterMode() ? m_meters : m_links;
    Grid* grid = meterMode() ? MSFlexGrid2 : MSFlexGrid1;
    QElapsedTimer clock;
    clock.start();
    if (!loaded.valid || grid->Rows() <= 1) {
        Text3->hide(); // the link grid's editor stays where it is
        setLoadText(S("数据保存完成! 耗时") + QString::number(clock.elapsed() / 1000.0, 'f', 3) + S("秒"));
        Messages::info(S("抄见数存盘完毕!"), S("抄见数存盘!"));
        return;
    }
    // New rows belong to the month, office and kind the grid was loaded with.
    if (!isMonthText(loaded.month)) {
        Messages::info(monthFormatRefusal(), Messages::appTitle(), MsgIcon::None);
        return;
    }
    const QList<LinkReading> links = meterMode() ? QList<LinkReading>() : linkLinesOfGrid();
    const QList<MeterReading> meters = meterMode() ? meterLinesOfGrid() : QList<MeterReading>();
    const ReadingRefusal refusal = meterMode() ? checkMeterLines(meters) : checkLinkLines(links);
    if (!refusal.ok()) {
        Messages::tell(refusal.message);
        grid->setRow(refusal.line);
        grid->setCol(meterMode() ? metergrid::columnOf(MeterField(refusal.field)) : linkgrid::columnOf(LinkField(refusal.field)));
        if (meterMode())
            MSFlexGrid2_Click();
        else
            MSFlexGrid1_Click();
        return;
    }
    const ReadingScope scope{loaded.office, loaded.kind, loaded.month, Session::current().CurrentUserName};
    SaveResult saved;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = runGuarded(
        [&] { saved = meterMode() ? saveMeterLines(Db::shared(), scope, meters) : saveLinkLines(Db::shared(), scope, links); }, reportFailure);
    QApplication::restoreOverrideCursor();
    if (!ok) return;
    const int idColumn = meterMode() ? int(metergrid::RowId) : int(linkgrid::RowId);
    for (auto it = saved.rowIds.cbegin(); it != saved.rowIds.cend(); ++it) {
        grid->setTextMatrix(it.key() + 1, idColumn, QString::number(it.value()));
        if (meterMode())
            m_meterRows[it.key()].rowId = it.value();
        else
            m_linkRows[it.key()].rowId = it.value();
    }
    Text3->hide();
    setLoadText(S("数据保存完成! 耗时") + QString::number(clock.elapsed() / 1000.0, 'f', 3) + S("秒"));
    Messages::info(S("抄见数存盘完毕!"), S("抄见数存盘!"));
}

void frm表具抄见数输入::Command5_Click()
{
    if (meterMode()) {
        const int r = MSFlexGrid2->Row();
        if (r < 1 || r >= MSFlexGrid2->Rows()) return;
        using namespace metergrid;
        if (!Messages::askYesNo(S("是否要删除总表编号为 ") + MSFlexGrid2->TextMatrix(r, Meter) + S("的抄表数据？"), Messages::appTitle(), MsgIcon::Warning))
            return;
        if (r > m_meterRows.size()) return;
        const qint64 id = m_meterRows.at(r - 1).rowId;
        if (id > 0 && !runGuarded([&] { deleteMeterReading(Db::shared(), id); }, [](const DbError& e) {
                if (e.isRefusal())
                    Messages::info(e.text(), S("提醒"));
                else
                    reportFailure(e);
            }))
            return;
        for (int c : {Current, Date, Multiplier, Consumption, Amount, Bill, RowId}) MSFlexGrid2->setTextMatrix(r, c, QString());
        m_meterRows[r - 1].rowId = 0;
        return;
    }
    using namespace linkgrid;
    const int r = MSFlexGrid1->Row();
    if (r < 1 || r >= MSFlexGrid1->Rows() || r > m_linkRows.size()) return;
    if (!Messages::askYesNo(S("是否要删除") + MSFlexGrid1->TextMatrix(r, Meter) + S("的数据？"), Messages::appTitle(), MsgIcon::Warning)) return;
    if (linkBilled(r)) {
        Messages::info(S("单据已经生成,不能删除!"), S("提醒"));
        return;
    }
    const qint64 id = m_linkRows.at(r - 1).rowId;
    bool billedMeanwhile = false;
    if (id > 0 && !runGuarded([&] { deleteLinkReading(Db::shared(), id); }, [&](const DbError& e) {
            if (e.isRefusal()) {
                billedMeanwhile = true;
                Messages::info(e.text(), S("提醒"));
            } else {
                reportFailure(e);
            }
        })) {
        if (billedMeanwhile) {
            MSFlexGrid1->setTextMatrix(r, Billed, S("是"));
            m_linkRows[r - 1].billed = true;
        }
        return;
    }
    for (int c : {Current, Date, Consumption, Amount, Surcharge, RowId}) MSFlexGrid1->setTextMatrix(r, c, QString());
    m_linkRows[r - 1].rowId = 0;
}

void frm表具抄见数输入::Command4_Click()
{
    if (choicesRefused(true)) return;
    // Nothing loaded bills nothing, after the same closing test and question.
    const Loaded loaded = m_links.valid ? m_links : Loaded{officeCode(), kindName(), Text1->text(), QString(), 0, false};
    QString closed;
    if (!runGuarded([&] { closed = closedMonthRefusal(Db::shared(), loaded.office, loaded.month); }, reportFailure)) return;
    if (!closed.isEmpty()) {
        Messages::info(closed, Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (!Messages::askYesNo(S("请确认金额精度为[") + precisionCaption(precision()) + S("]\r\n是否要继续？"), Messages::appTitle(), MsgIcon::None))
        return;
    QElapsedTimer clock;
    clock.start();
    Command4->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<qint64> links;
    QHash<qint64, int> rowOfLink;
    for (int r = 1; r < MSFlexGrid1->Rows() && r <= m_linkRows.size(); ++r) {
        const qint64 link = m_linkRows.at(r - 1).linkId;
        links << link;
        rowOfLink.insert(link, r);
    }
    const ReadingScope scope{loaded.office, loaded.kind, loaded.month, Session::current().CurrentUserName};
    BillingResult result;
    const bool ok = runGuarded([&] { result = billReadings(Db::shared(), scope, links, precision()); }, reportFailure);
    for (const BilledReading& b : result.billed) {
        const int r = rowOfLink.value(b.linkId);
        if (r <= 0) continue;
        MSFlexGrid1->setTextMatrix(r, linkgrid::Billed, S("是"));
        MSFlexGrid1->setTextMatrix(r, linkgrid::ReceivableId, QString::number(b.receivableId));
        MSFlexGrid1->setTextMatrix(r, linkgrid::RowId, QString::number(b.rowId));
        LinkReading& kept = m_linkRows[r - 1];
        kept.billed = true;
        kept.receivableId = b.receivableId;
        kept.rowId = b.rowId;
    }
    QApplication::restoreOverrideCursor();
    Command4->setEnabled(true);
    if (!ok) return;
    if (!result.ok) {
        Messages::info(result.message, Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (result.failure) {
        Messages::tell(S("第") + QString::number(rowOfLink.value(result.failedLink)) + S("行（表具【") + result.failedMeter +
                       S("】）没有生成单据，之前的行已生成：\n") + failureText(*result.failure));
        return;
    }
    setLoadText(S("正在生成单据...完成") + QString::number(100.0, 'f', 2) + S("%"));
    setLoadText(S("生成单据完成!耗时") + QString::number(clock.elapsed() / 1000.0, 'f', 3) + S("秒"));
    Messages::info(S("应收帐生成完毕!"), S("应收帐生成"));
}

void frm表具抄见数输入::Command2_Click()
{
    if (MSFlexGrid1->Rows() <= 1 || MSFlexGrid1->Row() < 1 || MSFlexGrid1->TextMatrix(MSFlexGrid1->Row(), MSFlexGrid1->Col()).isEmpty()) {
        Messages::info(S("没有打印信息,不能设置打印!"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    const QString subtitle = S("区域：") + Combo1->currentText() + S("表具种类：") + kindName() + S("月份：") + Text1->text();
    // The shared list print of the link grid, in meter mode too: widths scaled by the
    // sample text, hidden columns kept off the paper.
    const double sample = QFontMetrics(font()).horizontalAdvance(S("测试123")) * Grid::kTwipsPerPixel;
    int rowsPerPage = 22;
    runGuarded([&] { PrintGrid(*MSFlexGrid1, S("抄见数一览表"), subtitle, S("微软雅黑"), 9, sample, rowsPerPage, true, sample / 9, true); }, {},
               printFailureNote(MsgIcon::None));
}

void frm表具抄见数输入::Command3_Click()
{
    frmToExcel* w = frmToExcel::shared();
    Grid* grid = meterMode() ? MSFlexGrid2 : MSFlexGrid1;
    w->Tag = S(" 统计年月:") + Text1->text();
    w->Config(grid, S("抄见数输入"), Combo1->name() + S(" ") + CbLou->currentText() + S("抄见数一览表"));
    showChildWindow(w);
}

void frm表具抄见数输入::Command8_Click()
{
    if (MSFlexGrid1->Rows() <= 1 || meterMode()) return;
    const QString path = QFileDialog::getOpenFileName(this, S("抄表数导入"), QString(), S("电子表 (*.xls *.xlsx)"));
    if (path.isEmpty()) {
        Messages::tell(S("您没有选择要导入的抄表数据Excel文件！"));
        return;
    }
    importWorkbook(path);
}

energy::SheetImport frm表具抄见数输入::readWorkbookAside(const QString& path, const QString& month)
{
    hideEditors();
    ProgressBar1->setValue(0);
    Command9->setEnabled(true);
    Picture2->adjustSize();
    Picture2->move((width() - Picture2->width()) / 2, (height() - Picture2->height()) / 2);
    Picture2->raise();
    Picture2->show();
    // The screen takes no other input meanwhile; the notice's cancel stays live.
    QList<QWidget*> locked;
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != Picture2 && w->isEnabled()) {
            w->setEnabled(false);
            locked << w;
        }
    SheetReadControl control;
    m_importControl = &control;
    QFutureWatcher<SheetImport> watcher;
    QEventLoop loop;
    connect(&watcher, &QFutureWatcher<SheetImport>::finished, &loop, &QEventLoop::quit);
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&] { ProgressBar1->setValue(control.permille.load()); });
    tick.start(100);
    watcher.setFuture(QtConcurrent::run([path, month, &control] { return readReadingsWorkbook(path, month, &control); }));
    if (!watcher.isFinished()) loop.exec();
    tick.stop();
    m_importControl = nullptr;
    for (QWidget* w : locked) w->setEnabled(true);
    Picture2->hide();
    return watcher.result();
}

void frm表具抄见数输入::finishImport(const QString& message, const QStringList& skipped, const QStringList& taken)
{
    m_importReport = taken + skipped;
    QString text = message;
    if (!skipped.isEmpty()) {
        // The message shows the first rows skipped; the whole list is kept as a file.
        constexpr int kShown = 20;
        text += S("\r\n") + skipped.mid(0, kShown).join(S("\r\n"));
        if (skipped.size() > kShown) text += S("\r\n……（共%1行）").arg(skipped.size());
    }
    if (!m_importReport.isEmpty()) {
        QString error;
        const QString kept = keepImportRecord(S("抄表数导入"), QStringList{message} + m_importReport, &error);
        text += kept.isEmpty() ? S("\r\n") + error : S("\r\n全部清单已保存在：") + QDir::toNativeSeparators(kept);
    }
    Messages::tell(text);
    if (m_closeAfterImport) {
        m_closeAfterImport = false;
        closeScreen(this);
    }
}

void frm表具抄见数输入::closeEvent(QCloseEvent* e)
{
    if (m_importControl) {
        // Closing asks the running import to stop; the screen closes once it has.
        m_importControl->cancel.store(true);
        m_closeAfterImport = true;
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void frm表具抄见数输入::importWorkbook(const QString& path)
{
    if (m_importControl) return;
    // The workbook must hold the month of the grid shown, which the readings are saved
    // under; the closing message names that same month.
    const QString month = m_links.valid ? m_links.month : Text1->text();
    const SheetImport read = readWorkbookAside(path, month);
    if (!read.refusal.isEmpty()) {
        finishImport(read.refusal, {}, {});
        return;
    }
    using namespace linkgrid;
    QStringList meters;
    QList<bool> billed;
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r) {
        meters << MSFlexGrid1->TextMatrix(r, Meter);
        billed << linkBilled(r);
    }
    const SheetPlan plan = planSheetImport(read.rows, meters, billed);
    const QStringList skipped = skippedLines(plan.skipped);
    if (plan.taken.isEmpty()) {
        finishImport(S("工作簿中没有可导入的抄表数据，抄见数列表未改动。") + (skipped.isEmpty() ? QString() : S("未导入%1行：").arg(skipped.size())),
                     skipped, {});
        return;
    }
    // Every row's figures as the import leaves them, checked before the grid changes.
    const QString today = userDateText(QDate::currentDate());
    QHash<int, const SheetTake*> takenAt;
    for (const SheetTake& t : plan.taken) takenAt.insert(t.gridRow, &t);
    struct Changed {
        int row;
        EntryFigures figures;
        QString date, price;
    };
    QList<Changed> changed;
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r) {
        if (billed.at(r - 1)) continue;
        Changed c{r, figuresOf(r), MSFlexGrid1->TextMatrix(r, Date), MSFlexGrid1->TextMatrix(r, Price)};
        const SheetTake* t = takenAt.value(r);
        if (t) {
            if (!t->reading.reading.isZero()) c.figures.current = plainNumber(t->reading.reading);
            c.date = t->reading.date.isValid() ? userDateText(t->reading.date) : today;
            if (!t->reading.price.isZero()) c.price = c.figures.price = t->reading.price.toString(2);
            const QString tooLarge = importedFiguresRefusal(c.figures, t->sheetRow);
            if (!tooLarge.isEmpty()) {
                finishImport(tooLarge + S("\r\n抄见数列表未改动。"), {}, {});
                return;
            }
        }
        recomputeImported(c.figures, precision());
        changed << c;
    }
    MSFlexGrid1->setRedraw(false);
    for (const Changed& c : changed) {
        if (takenAt.contains(c.row)) {
            MSFlexGrid1->setTextMatrix(c.row, Date, c.date);
            MSFlexGrid1->setTextMatrix(c.row, Price, c.price);
        }
        putFigures(c.row, c.figures);
        if (takenAt.contains(c.row)) widenToRow(MSFlexGrid1, c.row, 0, SurchargeItemName, 90);
    }
    MSFlexGrid1->setRedraw(true);
    QString message = month + S("月份 ") + kindName() + S(" 抄表数据导入成功!") + S("\r\n导入%1行").arg(plan.taken.size());
    message += skipped.isEmpty() ? S("。") : S("，未导入%1行：").arg(skipped.size());
    QStringList taken;
    taken.reserve(plan.taken.size());
    for (const SheetTake& t : plan.taken)
        taken << S("第%1行 表具%2：已导入抄见数列表第%3行").arg(t.sheetRow).arg(t.reading.meter).arg(t.gridRow);
    finishImport(message, skipped, taken);
}
