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
#include "reports/monthwindowchoices.h"
#include "reports/monthwindowtabs.h"

using namespace reports::monthwindow;

namespace {

const QString kCaption = QStringLiteral("月报表");

// The wait cursor while the window prints, the normal one again on every way out.
class MonthlyWaitCursor {
public:
    MonthlyWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~MonthlyWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    MonthlyWaitCursor(const MonthlyWaitCursor&) = delete;
    MonthlyWaitCursor& operator=(const MonthlyWaitCursor&) = delete;
};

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
    m_unitTab = new UnitTab(font());
    m_buildingTab = new BuildingTab(font());
    m_officeTab = new OfficeTab(font());
    m_tabs->addTab(m_unitTab, QStringLiteral("按单元统计"));
    m_tabs->addTab(m_buildingTab, QStringLiteral("按楼统计"));
    m_tabs->addTab(m_officeTab, QStringLiteral("按管理项目统计"));
    body->addWidget(m_tabs, 1);

    m_choices = new FeeItemsAndMonths(this);
    QVBoxLayout* side = m_choices->commandColumn();
    const auto button = [this, side](const QString& name, const QString& text) {
        QPushButton* b = namedButton(m_choices, text, name);
        side->addWidget(b);
        return b;
    };
    m_runButton = button(QStringLiteral("cmd统计"), QStringLiteral("统计(&T)"));
    m_printButton = button(QStringLiteral("cmd打印"), QStringLiteral("打印(&P)"));
    m_fontButton = button(QStringLiteral("Command1"), QStringLiteral("字体设置(&F)"));
    m_printerSetupButton = button(QStringLiteral("Command2"), QStringLiteral("打印设置(&S)"));
    body->addWidget(m_choices);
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

    m_tabs->setCurrentIndex(0);
    guarded([this] {
        Db& db = Db::shared();
        const QList<reference::OfficeChoice> offices = reference::departmentOffices(db, Session::current(), AppContext::current().HasSpecialReview);
        m_unitTab->listOffices(offices);
        m_buildingTab->listOffices(offices);
        m_officeTab->listOffices(offices);
        m_choices->listFeeItems(reports::monthly::feeItemEntries(db));
    });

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

reports::monthly::BuildingConditions Frm月报表::buildingConditions() const
{
    reports::monthly::BuildingConditions c;
    c.buildings = m_buildingTab->tickedBuildings();
    c.items = m_choices->tickedItems();
    c.fromMonth = m_choices->fromMonth();
    c.toMonth = m_choices->toMonth();
    return c;
}

reports::monthly::OfficeConditions Frm月报表::officeConditions() const
{
    reports::monthly::OfficeConditions c;
    c.offices = m_officeTab->tickedOffices();
    c.items = m_choices->tickedItems();
    c.fromMonth = m_choices->fromMonth();
    c.toMonth = m_choices->toMonth();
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
    if (!m_choices->DateCheck()) return false;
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
        return startRun(m_buildingTab->m_buildingGrid, QStringLiteral("按楼统计"), &c, nullptr);
    }
    default: {
        reports::monthly::OfficeConditions c = officeConditions();
        const QString refusal = reports::monthly::officeRefusal(c);
        if (!refusal.isEmpty()) {
            Messages::show(refusal, Messages::programName(), MsgIcon::None, MsgButtons::Ok);
            return false;
        }
        return startRun(m_officeTab->m_officeGrid, QStringLiteral("按小区统计"), nullptr, &c);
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
        showRows(grid, reports::monthly::texts(rows), m_font);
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
                              showRows(grid, reports::monthly::laidOutRows(months), m_font);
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

Grid* Frm月报表::gridOfTab(int tab) const
{
    return tab == 0 ? m_unitTab->m_unitGrid : tab == 1 ? m_buildingTab->m_buildingGrid : m_officeTab->m_officeGrid;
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
    const QString title = reports::monthly::printTitle(m_choices->currentItemText(), m_choices->tickedTexts());
    const QString subtitle = reports::monthly::printSubtitle(m_printTitle->text(), m_choices->m_fromMonth->text(), m_choices->m_toMonth->text());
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
