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
    Label1 = new QLabel(QStringLiteral("打印标题"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txt标题 = new QLineEdit(this);
    txt标题->setObjectName(QStringLiteral("txt标题"));
    top->addWidget(Label1);
    top->addWidget(txt标题, 1);
    root->addLayout(top);

    auto* body = new QHBoxLayout;
    STab = new QTabWidget(this);
    STab->setObjectName(QStringLiteral("STab"));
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
    cbo小区_0 = new QComboBox(tab0);
    cbo小区_0->setObjectName(QStringLiteral("cbo小区_0"));
    cbo楼 = new QComboBox(tab0);
    cbo楼->setObjectName(QStringLiteral("cbo楼"));
    lst单元 = new QListWidget(tab0);
    lst单元->setObjectName(QStringLiteral("lst单元"));
    unitSide->addWidget(namedLabel(tab0, QStringLiteral("选择管理项目"), QStringLiteral("Label1")));
    unitSide->addWidget(cbo小区_0);
    unitSide->addWidget(namedLabel(tab0, QStringLiteral("选择楼"), QStringLiteral("Label1")));
    unitSide->addWidget(cbo楼);
    unitSide->addWidget(namedLabel(tab0, QStringLiteral("选择单元"), QStringLiteral("Label1")));
    unitSide->addWidget(lst单元, 1);
    Grd单元 = makeGrid(QStringLiteral("Grd单元"), true);
    unitLayout->addLayout(unitSide);
    unitLayout->addWidget(Grd单元, 1);

    auto* tab1 = new QWidget;
    auto* buildingLayout = new QHBoxLayout(tab1);
    auto* buildingSide = new QVBoxLayout;
    cbo小区_1 = new QComboBox(tab1);
    cbo小区_1->setObjectName(QStringLiteral("cbo小区_1"));
    lst楼 = new QListWidget(tab1);
    lst楼->setObjectName(QStringLiteral("lst楼"));
    buildingSide->addWidget(namedLabel(tab1, QStringLiteral("选择管理项目"), QStringLiteral("Label1")));
    buildingSide->addWidget(cbo小区_1);
    buildingSide->addWidget(namedLabel(tab1, QStringLiteral("选择楼"), QStringLiteral("Label1")));
    buildingSide->addWidget(lst楼, 1);
    Grd楼 = makeGrid(QStringLiteral("Grd楼"), false);
    buildingLayout->addLayout(buildingSide);
    buildingLayout->addWidget(Grd楼, 1);

    auto* tab2 = new QWidget;
    auto* officeLayout = new QHBoxLayout(tab2);
    List1 = new QListWidget(tab2);
    List1->setObjectName(QStringLiteral("List1"));
    MSFlexGrid1 = makeGrid(QStringLiteral("MSFlexGrid1"), false);
    officeLayout->addWidget(List1);
    officeLayout->addWidget(MSFlexGrid1, 1);
    for (QWidget* w : {static_cast<QWidget*>(cbo小区_0), static_cast<QWidget*>(cbo楼), static_cast<QWidget*>(lst单元),
                       static_cast<QWidget*>(cbo小区_1), static_cast<QWidget*>(lst楼), static_cast<QWidget*>(List1)})
        w->setFixedWidth(150);

    STab->addTab(tab0, QStringLiteral("按单元统计"));
    STab->addTab(tab1, QStringLiteral("按楼统计"));
    STab->addTab(tab2, QStringLiteral("按管理项目统计"));
    body->addWidget(STab, 1);

    Frame1 = new QGroupBox(QStringLiteral("选择收费项目"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFixedWidth(170);
    auto* side = new QVBoxLayout(Frame1);
    Check1 = new QCheckBox(QStringLiteral("全选"), Frame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    List3 = new QListWidget(Frame1);
    List3->setObjectName(QStringLiteral("List3"));
    side->addWidget(Check1);
    side->addWidget(List3, 1);
    side->addWidget(namedLabel(Frame1, QStringLiteral("统计年月"), QStringLiteral("Label1")));
    txtNY_0 = new QLineEdit(Frame1);
    txtNY_0->setObjectName(QStringLiteral("txtNY_0"));
    txtNY_1 = new QLineEdit(Frame1);
    txtNY_1->setObjectName(QStringLiteral("txtNY_1"));
    side->addWidget(txtNY_0);
    side->addWidget(txtNY_1);
    const auto button = [this, side](const QString& name, const QString& text) {
        QPushButton* b = namedButton(Frame1, text, name);
        side->addWidget(b);
        return b;
    };
    cmd统计 = button(QStringLiteral("cmd统计"), QStringLiteral("统计(&T)"));
    cmd打印 = button(QStringLiteral("cmd打印"), QStringLiteral("打印(&P)"));
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("字体设置(&F)"));
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("打印设置(&S)"));
    body->addWidget(Frame1);
    root->addLayout(body, 1);

    auto* progress = new QHBoxLayout;
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setEnabled(false);
    progress->addWidget(ProgressBar1, 1);
    progress->addWidget(cmdCancel);
    root->addLayout(progress);
    QStatusBar* bar = makeStatusBar();
    messagePanel = new QLabel(bar);
    messagePanel->setObjectName(QStringLiteral("StatusBar1_7"));
    bar->addWidget(messagePanel, 1);
    root->addWidget(bar);

    const QString month = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    txtNY_0->setText(month);
    txtNY_1->setText(month);
    STab->setCurrentIndex(0);
    guarded([this] {
        Db& db = Db::shared();
        for (const reference::OfficeChoice& o : reference::departmentOffices(db, Session::current(), AppContext::current().HasSpecialReview)) {
            cbo小区_0->addItem(o.text(), o.code);
            cbo小区_1->addItem(o.text(), o.code);
            addTickRow(List1, o.text(), o.code);
        }
        cbo小区_0->setCurrentIndex(-1);
        cbo小区_1->setCurrentIndex(-1);
        for (const reports::monthly::FeeItemEntry& item : reports::monthly::feeItemEntries(db)) addTickRow(List3, item.text(), item.code);
    });

    connect(cbo小区_0, &QComboBox::activated, this, [this] { officeChosen(0); });
    connect(cbo小区_1, &QComboBox::activated, this, [this] { officeChosen(1); });
    connect(cbo楼, &QComboBox::activated, this, [this] { buildingChosen(); });
    connect(lst楼, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) { applyAllRule(lst楼, i); });
    connect(lst单元, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) { applyAllRule(lst单元, i); });
    connect(lst楼, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { lst楼->setToolTip(i->text()); });
    connect(Check1, &QCheckBox::clicked, this, [this](bool on) {
        for (int r = 0; r < List3->count(); ++r) List3->item(r)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
    for (QLineEdit* box : {txtNY_0, txtNY_1}) selectAllOnFocus({box});
    connect(cmd统计, &QPushButton::clicked, this, [this] { runClicked(); });
    connect(cmd打印, &QPushButton::clicked, this, [this] { printClicked(); });
    connect(Command1, &QPushButton::clicked, this, [this] { fontClicked(); });
    connect(Command2, &QPushButton::clicked, this, [this] { printerClicked(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancelRun(); });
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
    QComboBox* combo = index == 0 ? cbo小区_0 : cbo小区_1;
    const QString office = combo->currentData(kItemRole).toString();
    if (index == 1) {
        m_ticking = true;
        lst楼->clear();
        addTickRow(lst楼, kAll);
        m_ticking = false;
    } else {
        cbo楼->clear();
        lst单元->clear();
    }
    if (!runGuarded([&] {
            m_ticking = true;
            for (const reports::monthly::ListEntry& b : reports::monthly::officeBuildings(Db::shared(), office)) {
                if (index == 1)
                    addTickRow(lst楼, b.text, b.id);
                else
                    cbo楼->addItem(b.text, b.id);
            }
            m_ticking = false;
            if (index == 0) cbo楼->setCurrentIndex(-1);
        }))
        m_ticking = false;
}

void Frm月报表::buildingChosen()
{
    m_ticking = true;
    lst单元->clear();
    addTickRow(lst单元, kAll);
    const qint64 building = cbo楼->currentData().toLongLong();
    runGuarded([&] {
        for (const reports::monthly::ListEntry& u : reports::monthly::buildingUnits(Db::shared(), building)) addTickRow(lst单元, u.text, u.id);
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
    const int failing = reports::monthly::failingMonthBox(txtNY_0->text(), txtNY_1->text(), &swap);
    if (failing >= 0) {
        Messages::show(QStringLiteral("非法年月设置"), kCaption, MsgIcon::None, MsgButtons::Ok);
        QLineEdit* box = failing == 0 ? txtNY_0 : txtNY_1;
        box->setFocus();
        box->selectAll();
        return false;
    }
    if (swap) {
        const QString from = txtNY_0->text();
        txtNY_0->setText(txtNY_1->text());
        txtNY_1->setText(from);
    }
    return true;
}

QStringList Frm月报表::tickedItems() const
{
    QStringList codes;
    for (int r = 0; r < List3->count(); ++r)
        if (List3->item(r)->checkState() == Qt::Checked) codes << List3->item(r)->data(kItemRole).toString();
    return codes;
}

reports::monthly::BuildingConditions Frm月报表::buildingConditions() const
{
    reports::monthly::BuildingConditions c;
    // The first row "(所有)" only ticks the others.
    for (int r = 1; r < lst楼->count(); ++r)
        if (lst楼->item(r)->checkState() == Qt::Checked) c.buildings << lst楼->item(r)->data(kItemRole).toLongLong();
    c.items = tickedItems();
    c.fromMonth = reports::monthly::monthNumber(txtNY_0->text());
    c.toMonth = reports::monthly::monthNumber(txtNY_1->text());
    return c;
}

reports::monthly::OfficeConditions Frm月报表::officeConditions() const
{
    reports::monthly::OfficeConditions c;
    for (int r = 0; r < List1->count(); ++r)
        if (List1->item(r)->checkState() == Qt::Checked) c.offices << List1->item(r)->data(kItemRole).toString();
    c.items = tickedItems();
    c.fromMonth = reports::monthly::monthNumber(txtNY_0->text());
    c.toMonth = reports::monthly::monthNumber(txtNY_1->text());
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
    switch (STab->currentIndex()) {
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
        return startRun(Grd楼, QStringLiteral("按楼统计"), &c, nullptr);
    }
    default: {
        reports::monthly::OfficeConditions c = officeConditions();
        const QString refusal = reports::monthly::officeRefusal(c);
        if (!refusal.isEmpty()) {
            Messages::show(refusal, Messages::programName(), MsgIcon::None, MsgButtons::Ok);
            return false;
        }
        return startRun(MSFlexGrid1, QStringLiteral("按小区统计"), nullptr, &c);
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
        ProgressBar1->setRange(0, 100);
        ProgressBar1->setValue(100);
        cmdCancel->setEnabled(false);
        cmd统计->setEnabled(true);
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
    ProgressBar1->setRange(0, 0);
    cmdCancel->setEnabled(true);
    cmd统计->setEnabled(false);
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
    return tab == 0 ? Grd单元 : tab == 1 ? Grd楼 : MSFlexGrid1;
}

void Frm月报表::Err_Msg(const QString& procedure, const QString& description)
{
    QGuiApplication::restoreOverrideCursor();
    Messages::show(procedure + QStringLiteral("出错\n错误为：") + description, QStringLiteral("Quillmere"), MsgIcon::None, MsgButtons::Ok);
}

void Frm月报表::printClicked()
{
    printTab(STab->currentIndex(), PrintSurface::shared());
}

void Frm月报表::printTab(int tab, PrintSurface& printer)
{
    MonthlyWaitCursor wait;
    messagePanel->setText(QStringLiteral("正在输出到打印机..."));
    QStringList ticked;
    for (int r = 0; r < List3->count(); ++r)
        if (List3->item(r)->checkState() == Qt::Checked) ticked << List3->item(r)->text();
    const QString current = List3->currentItem() ? List3->currentItem()->text() : QString();
    const QString title = reports::monthly::printTitle(current, ticked);
    const QString subtitle = reports::monthly::printSubtitle(txt标题->text(), txtNY_0->text(), txtNY_1->text());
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
