#include "reports/Frm月报表.h"

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/gridprint.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/reportframe.h"
#include "common/session.h"
#include "common/windowhost.h"
#include "reference/reference_data.h"

namespace {

constexpr int kItemRole = Qt::UserRole;
const QString kAll = QStringLiteral("(所有)");
const QString kCaption = QStringLiteral("月报表");

// The wait cursor while the window prints, the normal one again on every way out.
class MonthlyWaitCursor {
public:
    MonthlyWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~MonthlyWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    MonthlyWaitCursor(const MonthlyWaitCursor&) = delete;
    MonthlyWaitCursor& operator=(const MonthlyWaitCursor&) = delete;
};

QListWidgetItem* addTickRow(QListWidget* list, const QString& text, const QVariant& data = QVariant())
{
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(kItemRole, data);
    return item;
}

// A text's width in twips in a font.
int twipsOf(const QFont& font, const QString& text)
{
    return QFontMetrics(font).horizontalAdvance(text) * Grid::kTwipsPerPixel;
}

} // namespace

Frm月报表::Frm月报表(QWidget* parent) : ListScreen(QStringLiteral("Frm月报表"), kCaption, parent), m_runner(new ReportRunner(this))
{
    m_font = QFont(QStringLiteral("微软雅黑"), 9);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 0);

    auto* top = new QHBoxLayout;
    m_titleCaption = new QLabel(QStringLiteral("打印标题"), this);
    m_titleCaption->setObjectName(QStringLiteral("Label1"));
    m_printTitle = new QLineEdit(this);
    m_printTitle->setObjectName(QStringLiteral("txt标题"));
    top->addWidget(m_titleCaption);
    top->addWidget(m_printTitle, 1);
    root->addLayout(top);

    auto* body = new QHBoxLayout;
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("STab"));
    const auto makeGrid = [this](const QString& name, bool unitGrid) {
        auto* g = new Grid;
        g->setObjectName(name);
        g->setCols(reports::monthly::kColumns);
        g->setFixedRows(1);
        g->setRows(2);
        g->setFixedCols(2);
        const QStringList heads = reports::monthly::columnHeadings(unitGrid);
        for (int c = 0; c < heads.size(); ++c) {
            g->setTextMatrix(0, c, heads[c].trimmed());
            g->setColAlignment(c, c < 2 ? Grid::AlignLeft : Grid::AlignRight);
            g->setFixedAlignment(c, c < 2 ? Grid::AlignLeft : Grid::AlignRight);
            g->setColWidth(c, twipsOf(font(), heads[c]) + 120);
        }
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QWidget::customContextMenuRequested, this, [this, g] { offerExport(g); });
        return g;
    };

    auto* tab0 = new QWidget;
    auto* unitLayout = new QHBoxLayout(tab0);
    auto* unitSide = new QVBoxLayout;
    m_unitOffice = new QComboBox(tab0);
    m_unitOffice->setObjectName(QStringLiteral("cbo小区_0"));
    m_unitBuilding = new QComboBox(tab0);
    m_unitBuilding->setObjectName(QStringLiteral("cbo楼"));
    m_units = new QListWidget(tab0);
    m_units->setObjectName(QStringLiteral("lst单元"));
    unitSide->addWidget(namedLabel(tab0, QStringLiteral("选择管理项目"), QStringLiteral("Label1")));
    unitSide->addWidget(m_unitOffice);
    unitSide->addWidget(namedLabel(tab0, QStringLiteral("选择楼"), QStringLiteral("Label1")));
    unitSide->addWidget(m_unitBuilding);
    unitSide->addWidget(namedLabel(tab0, QStringLiteral("选择单元"), QStringLiteral("Label1")));
    unitSide->addWidget(m_units, 1);
    m_unitGrid = makeGrid(QStringLiteral("Grd单元"), true);
    unitLayout->addLayout(unitSide);
    unitLayout->addWidget(m_unitGrid, 1);

    auto* tab1 = new QWidget;
    auto* buildingLayout = new QHBoxLayout(tab1);
    auto* buildingSide = new QVBoxLayout;
    m_buildingOffice = new QComboBox(tab1);
    m_buildingOffice->setObjectName(QStringLiteral("cbo小区_1"));
    m_buildings = new QListWidget(tab1);
    m_buildings->setObjectName(QStringLiteral("lst楼"));
    buildingSide->addWidget(namedLabel(tab1, QStringLiteral("选择管理项目"), QStringLiteral("Label1")));
    buildingSide->addWidget(m_buildingOffice);
    buildingSide->addWidget(namedLabel(tab1, QStringLiteral("选择楼"), QStringLiteral("Label1")));
    buildingSide->addWidget(m_buildings, 1);
    m_buildingGrid = makeGrid(QStringLiteral("Grd楼"), false);
    buildingLayout->addLayout(buildingSide);
    buildingLayout->addWidget(m_buildingGrid, 1);

    auto* tab2 = new QWidget;
    auto* officeLayout = new QHBoxLayout(tab2);
    m_offices = new QListWidget(tab2);
    m_offices->setObjectName(QStringLiteral("List1"));
    m_officeGrid = makeGrid(QStringLiteral("MSFlexGrid1"), false);
    officeLayout->addWidget(m_offices);
    officeLayout->addWidget(m_officeGrid, 1);
    for (QWidget* w : {static_cast<QWidget*>(m_unitOffice), static_cast<QWidget*>(m_unitBuilding), static_cast<QWidget*>(m_units),
                       static_cast<QWidget*>(m_buildingOffice), static_cast<QWidget*>(m_buildings), static_cast<QWidget*>(m_offices)})
        w->setFixedWidth(150);

    m_tabs->addTab(tab0, QStringLiteral("按单元统计"));
    m_tabs->addTab(tab1, QStringLiteral("按楼统计"));
    m_tabs->addTab(tab2, QStringLiteral("按管理项目统计"));
    body->addWidget(m_tabs, 1);

    m_feeItemFrame = new QGroupBox(QStringLiteral("选择收费项目"), this);
    m_feeItemFrame->setObjectName(QStringLiteral("Frame1"));
    m_feeItemFrame->setFixedWidth(170);
    auto* side = new QVBoxLayout(m_feeItemFrame);
    m_allFeeItems = new QCheckBox(QStringLiteral("全选"), m_feeItemFrame);
    m_allFeeItems->setObjectName(QStringLiteral("Check1"));
    m_feeItems = new QListWidget(m_feeItemFrame);
    m_feeItems->setObjectName(QStringLiteral("List3"));
    side->addWidget(m_allFeeItems);
    side->addWidget(m_feeItems, 1);
    side->addWidget(namedLabel(m_feeItemFrame, QStringLiteral("统计年月"), QStringLiteral("Label1")));
    m_fromMonth = new QLineEdit(m_feeItemFrame);
    m_fromMonth->setObjectName(QStringLiteral("txtNY_0"));
    m_toMonth = new QLineEdit(m_feeItemFrame);
    m_toMonth->setObjectName(QStringLiteral("txtNY_1"));
    side->addWidget(m_fromMonth);
    side->addWidget(m_toMonth);
    const auto button = [this, side](const QString& name, const QString& text) {
        QPushButton* b = namedButton(m_feeItemFrame, text, name);
        side->addWidget(b);
        return b;
    };
    m_runButton = button(QStringLiteral("cmd统计"), QStringLiteral("统计(&T)"));
    m_printButton = button(QStringLiteral("cmd打印"), QStringLiteral("打印(&P)"));
    m_fontButton = button(QStringLiteral("Command1"), QStringLiteral("字体设置(&F)"));
    m_printerSetupButton = button(QStringLiteral("Command2"), QStringLiteral("打印设置(&S)"));
    body->addWidget(m_feeItemFrame);
    root->addLayout(body, 1);

    auto* progress = new QHBoxLayout;
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_cancelButton = new QPushButton(QStringLiteral("取消"), this);
    m_cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    m_cancelButton->setEnabled(false);
    progress->addWidget(m_progress, 1);
    progress->addWidget(m_cancelButton);
    root->addLayout(progress);
    QStatusBar* bar = makeStatusBar();
    messagePanel = new QLabel(bar);
    messagePanel->setObjectName(QStringLiteral("StatusBar1_7"));
    bar->addWidget(messagePanel, 1);
    root->addWidget(bar);

    const QString month = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    m_fromMonth->setText(month);
    m_toMonth->setText(month);
    m_tabs->setCurrentIndex(0);
    guarded([this] {
        Db& db = Db::shared();
        for (const reference::OfficeChoice& o : reference::departmentOffices(db, Session::current(), AppContext::current().HasSpecialReview)) {
            m_unitOffice->addItem(o.text(), o.code);
            m_buildingOffice->addItem(o.text(), o.code);
            addTickRow(m_offices, o.text(), o.code);
        }
        m_unitOffice->setCurrentIndex(-1);
        m_buildingOffice->setCurrentIndex(-1);
        for (const reports::monthly::FeeItemEntry& item : reports::monthly::feeItemEntries(db))
            addTickRow(m_feeItems, item.text(), item.code);
    });

    connect(m_unitOffice, &QComboBox::activated, this, [this] { officeChosen(0); });
    connect(m_buildingOffice, &QComboBox::activated, this, [this] { officeChosen(1); });
    connect(m_unitBuilding, &QComboBox::activated, this, [this] { buildingChosen(); });
    connect(m_buildings, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) { applyAllRule(m_buildings, i); });
    connect(m_units, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) { applyAllRule(m_units, i); });
    connect(m_buildings, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { m_buildings->setToolTip(i->text()); });
    connect(m_allFeeItems, &QCheckBox::clicked, this, [this](bool on) {
        for (int r = 0; r < m_feeItems->count(); ++r) m_feeItems->item(r)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
    for (QLineEdit* box : {m_fromMonth, m_toMonth}) selectAllOnFocus({box});
    connect(m_runButton, &QPushButton::clicked, this, [this] { runClicked(); });
    connect(m_printButton, &QPushButton::clicked, this, [this] { printClicked(); });
    connect(m_fontButton, &QPushButton::clicked, this, [this] { fontClicked(); });
    connect(m_printerSetupButton, &QPushButton::clicked, this, [this] { printerClicked(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancelRun(); });
    connect(m_runner, &ReportRunner::progress, this, [this](const QString& text) { messagePanel->setText(text); });
    maximiseOnActivation(this);
}

Frm月报表::~Frm月报表() = default;

std::function<std::optional<QFont>(QWidget*, const QFont&)>& Frm月报表::fontChooser()
{
    static std::function<std::optional<QFont>(QWidget*, const QFont&)> chooser = [](QWidget* parent, const QFont& current) -> std::optional<QFont> {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, current, parent, QStringLiteral("字体设置"));
        if (!ok) return std::nullopt;
        return f;
    };
    return chooser;
}

std::function<void(QWidget*)>& Frm月报表::printerSetup()
{
    static std::function<void(QWidget*)> setup = [](QWidget* parent) {
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
        QPrinter* printer = nullptr;
        if (auto* p = dynamic_cast<PreviewSurface*>(&PrintSurface::shared())) printer = p->printer();
        if (auto* p = dynamic_cast<PrinterSurface*>(&PrintSurface::shared())) printer = p->printer();
        if (!printer) return;
        QPageSetupDialog dlg(printer, parent);
        dlg.exec();
    };
    return setup;
}

void Frm月报表::officeChosen(int index)
{
    QComboBox* combo = index == 0 ? m_unitOffice : m_buildingOffice;
    const QString office = combo->currentData(kItemRole).toString();
    if (index == 1) {
        m_ticking = true;
        m_buildings->clear();
        addTickRow(m_buildings, kAll);
        m_ticking = false;
    } else {
        m_unitBuilding->clear();
        m_units->clear();
    }
    if (!runGuarded([&] {
            m_ticking = true;
            for (const reports::monthly::ListEntry& b : reports::monthly::officeBuildings(Db::shared(), office)) {
                if (index == 1)
                    addTickRow(m_buildings, b.text, b.id);
                else
                    m_unitBuilding->addItem(b.text, b.id);
            }
            m_ticking = false;
            if (index == 0) m_unitBuilding->setCurrentIndex(-1);
        }))
        m_ticking = false;
}

void Frm月报表::buildingChosen()
{
    m_ticking = true;
    m_units->clear();
    addTickRow(m_units, kAll);
    const qint64 building = m_unitBuilding->currentData().toLongLong();
    runGuarded([&] {
        for (const reports::monthly::ListEntry& u : reports::monthly::buildingUnits(Db::shared(), building))
            addTickRow(m_units, u.text, u.id);
    });
    m_ticking = false;
}

void Frm月报表::applyAllRule(QListWidget* list, QListWidgetItem* changed)
{
    if (m_ticking || list->count() <= 1) return;
    m_ticking = true;
    const int row = list->row(changed);
    if (row != 0) {
        list->item(0)->setCheckState(Qt::Unchecked);
    } else {
        const Qt::CheckState state = changed->checkState();
        for (int r = 1; r < list->count(); ++r) list->item(r)->setCheckState(state);
    }
    m_ticking = false;
}

bool Frm月报表::DateCheck()
{
    bool swap = false;
    const int failing = reports::monthly::failingMonthBox(m_fromMonth->text(), m_toMonth->text(), &swap);
    if (failing >= 0) {
        Messages::show(QStringLiteral("非法年月设置"), kCaption, MsgIcon::None, MsgButtons::Ok);
        QLineEdit* box = failing == 0 ? m_fromMonth : m_toMonth;
        box->setFocus();
        box->selectAll();
        return false;
    }
    if (swap) {
        const QString from = m_fromMonth->text();
        m_fromMonth->setText(m_toMonth->text());
        m_toMonth->setText(from);
    }
    return true;
}

QStringList Frm月报表::tickedItems() const
{
    QStringList codes;
    for (int r = 0; r < m_feeItems->count(); ++r)
        if (m_feeItems->item(r)->checkState() == Qt::Checked) codes << m_feeItems->item(r)->data(kItemRole).toString();
    return codes;
}

reports::monthly::BuildingConditions Frm月报表::buildingConditions() const
{
    reports::monthly::BuildingConditions c;
    // The first row "(所有)" only ticks the others.
    for (int r = 1; r < m_buildings->count(); ++r)
        if (m_buildings->item(r)->checkState() == Qt::Checked) c.buildings << m_buildings->item(r)->data(kItemRole).toLongLong();
    c.items = tickedItems();
    c.fromMonth = reports::monthly::monthNumber(m_fromMonth->text());
    c.toMonth = reports::monthly::monthNumber(m_toMonth->text());
    return c;
}

reports::monthly::OfficeConditions Frm月报表::officeConditions() const
{
    reports::monthly::OfficeConditions c;
    for (int r = 0; r < m_offices->count(); ++r)
        if (m_offices->item(r)->checkState() == Qt::Checked) c.offices << m_offices->item(r)->data(kItemRole).toString();
    c.items = tickedItems();
    c.fromMonth = reports::monthly::monthNumber(m_fromMonth->text());
    c.toMonth = reports::monthly::monthNumber(m_toMonth->text());
    return c;
}

bool Frm月报表::isRunning() const
{
    return m_runner->isRunning();
}

void Frm月报表::cancelRun()
{
    m_runner->cancel();
}

bool Frm月报表::runClicked()
{
    if (m_runner->isRunning()) return false;
    if (!DateCheck()) return false;
    switch (m_tabs->currentIndex()) {
    case 0:
        Messages::show(QStringLiteral("商用物业无法按单元进行统计！"), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        return false;
    case 1: {
        reports::monthly::BuildingConditions c = buildingConditions();
        if (c.buildings.isEmpty()) {
            Messages::show(QStringLiteral("请选择楼号"), kCaption, MsgIcon::None, MsgButtons::Ok);
            return false;
        }
        if (c.items.isEmpty()) {
            Messages::show(QStringLiteral("请选择收费项目"), Messages::programName(), MsgIcon::None, MsgButtons::Ok);
            return false;
        }
        return startRun(m_buildingGrid, QStringLiteral("按楼统计"), &c, nullptr);
    }
    default: {
        reports::monthly::OfficeConditions c = officeConditions();
        const QString refusal = reports::monthly::officeRefusal(c);
        if (!refusal.isEmpty()) {
            Messages::show(refusal, Messages::programName(), MsgIcon::None, MsgButtons::Ok);
            return false;
        }
        return startRun(m_officeGrid, QStringLiteral("按小区统计"), nullptr, &c);
    }
    }
}

bool Frm月报表::startRun(Grid* grid, const QString& operation, reports::monthly::BuildingConditions* building,
                         reports::monthly::OfficeConditions* office)
{
    const QDateTime start = QDateTime::currentDateTime();
    ReportRunner::Work work;
    if (building)
        work = [c = *building, start](Db& db, report::RunControl& run) { return reports::monthly::byBuilding(db, c, start, run); };
    else
        work = [c = *office, start](Db& db, report::RunControl& run) { return reports::monthly::byOffice(db, c, start, run); };

    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto links = std::make_shared<QList<QMetaObject::Connection>>();
    const auto done = [this, links](const QString& text) {
        for (const QMetaObject::Connection& c : *links) disconnect(c);
        m_progress->setRange(0, 100);
        m_progress->setValue(100);
        m_cancelButton->setEnabled(false);
        m_runButton->setEnabled(true);
        messagePanel->setText(text);
    };
    const auto elapsed = [clock] {
        return QStringLiteral("统计完成!耗时") + QString::number(double(clock->elapsed()) / 1000.0) + QStringLiteral("秒");
    };
    *links << connect(m_runner, &ReportRunner::finished, this, [this, grid, done, elapsed](const report::Rows& rows, qint64) {
        showRows(grid, reports::monthly::texts(rows));
        done(elapsed());
    });
    // A failed run leaves no figures of an earlier run that could be read as its own: the
    // header and one empty row; a failure in the office tab's month pass is told as it
    // stands, over the laid-out months.
    auto inMonthPass = std::make_shared<bool>(false);
    if (office)
        *links << connect(m_runner, &ReportRunner::progress, this,
                          [inMonthPass](const QString& text) { *inMonthPass = text == reports::monthly::classifyStepText(); });
    const QList<int> months = office ? reports::monthly::monthRange(office->fromMonth, office->toMonth) : QList<int>();
    *links << connect(m_runner, &ReportRunner::failed, this,
                      [this, grid, operation, done, elapsed, inMonthPass, months, isOffice = office != nullptr](const QString& message) {
                          done(elapsed());
                          if (isOffice && *inMonthPass) {
                              showRows(grid, reports::monthly::laidOutRows(months));
                              Messages::error(message);
                              return;
                          }
                          resetGrid(grid);
                          Err_Msg(operation, message);
                      });
    *links << connect(m_runner, &ReportRunner::cancelled, this, [done] { done(ReportScreen::cancelledText()); });
    if (!m_runner->start(work)) {
        for (const QMetaObject::Connection& c : *links) disconnect(c);
        return false;
    }
    messagePanel->setText(QStringLiteral("正在统计..."));
    m_progress->setRange(0, 0);
    m_cancelButton->setEnabled(true);
    m_runButton->setEnabled(false);
    return true;
}

void Frm月报表::resetGrid(Grid* grid)
{
    grid->setRows(2);
    for (int c = 0; c < grid->Cols(); ++c) grid->setTextMatrix(1, c, QString());
}

void Frm月报表::showRows(Grid* grid, const QList<QStringList>& rows)
{
    if (rows.isEmpty()) {
        resetGrid(grid);
        return;
    }
    grid->setRedraw(false);
    grid->setRows(1 + int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size() && c < grid->Cols(); ++c) grid->setTextMatrix(r + 1, c, rows[r][c]);
    widenTo(grid, rows);
    grid->setRedraw(true);
}

void Frm月报表::widenTo(Grid* grid, const QList<QStringList>& rows)
{
    // Columns widen to their texts plus 100 twips in the window's font; they never narrow.
    // The grid draws in its own font and pads its cells: measured in the wider of the
    // two with the padding added, so that no amount loses its first figures.
    const int padding = 100 + 2 * 4 * Grid::kTwipsPerPixel;
    for (const QStringList& row : rows)
        for (int c = 0; c < row.size() && c < grid->Cols(); ++c) {
            const int w = std::max(twipsOf(m_font, row[c]), twipsOf(grid->font(), row[c])) + padding;
            if (w > grid->ColWidth(c)) grid->setColWidth(c, w);
        }
}

Grid* Frm月报表::gridOfTab(int tab) const
{
    return tab == 0 ? m_unitGrid : tab == 1 ? m_buildingGrid : m_officeGrid;
}

void Frm月报表::Err_Msg(const QString& procedure, const QString& description)
{
    QGuiApplication::restoreOverrideCursor();
    Messages::show(procedure + QStringLiteral("出错\n错误为：") + description, QStringLiteral("Quillmere"), MsgIcon::None, MsgButtons::Ok);
}

void Frm月报表::printClicked()
{
    printTab(m_tabs->currentIndex(), PrintSurface::shared());
}

void Frm月报表::printTab(int tab, PrintSurface& printer)
{
    MonthlyWaitCursor wait;
    messagePanel->setText(QStringLiteral("正在输出到打印机..."));
    QStringList ticked;
    for (int r = 0; r < m_feeItems->count(); ++r)
        if (m_feeItems->item(r)->checkState() == Qt::Checked) ticked << m_feeItems->item(r)->text();
    const QString current = m_feeItems->currentItem() ? m_feeItems->currentItem()->text() : QString();
    const QString title = reports::monthly::printTitle(current, ticked);
    const QString subtitle = reports::monthly::printSubtitle(m_printTitle->text(), m_fromMonth->text(), m_toMonth->text());
    const double sample = twipsOf(m_font, QStringLiteral("测试123"));
    int rowsPerPage = 22;
    runGuarded(
        [&] {
            // A table wider than the paper prints smaller rather than losing its right-hand columns.
            Grid& grid = *gridOfTab(tab);
            const double size = reports::monthly::printFontSize(printer, grid, m_font.family(), m_font.pointSizeF(), sample, sample / 9.0);
            PrintGrid(grid, title, subtitle, m_font.family(), size, sample, rowsPerPage, true, sample / 9.0, true, printer);
        },
        {}, [](const PrintError& e) { Messages::info(printFailureText(e), Messages::programName()); });
    messagePanel->setText(QStringLiteral("输出到打印机完成"));
}

void Frm月报表::fontClicked()
{
    // Only the name and size are carried over.
    if (const std::optional<QFont> f = fontChooser()(this, m_font)) {
        m_font.setFamily(f->family());
        m_font.setPointSizeF(f->pointSizeF());
    }
}

void Frm月报表::printerClicked()
{
    printerSetup()(this);
}

void Frm月报表::offerExport(Grid* grid)
{
    if (!Messages::askYesNo(QStringLiteral("是否要输出到Execl文件?"), Messages::programName(), MsgIcon::None)) return;
    report::exportGrid(grid, QString(), QString(), QString());
}
