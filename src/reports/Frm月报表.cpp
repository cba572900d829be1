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
#include "reports/monthwindowprint.h"
#include "reports/monthwindowtabs.h"

using namespace reports::monthwindow;

namespace {

const QString kCaption = QStringLiteral("月报表");

} // namespace

Frm月报表::Frm月报表(QWidget* parent) : ListScreen(QStringLiteral("Frm月报表"), kCaption, parent), m_runner(new ReportRunner(this))
{
    m_printing = new Printing(this);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 0);

    auto* top = new QHBoxLayout;
    m_printing->placeTitle(top);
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
    m_runButton = namedButton(m_choices, QStringLiteral("统计(&T)"), QStringLiteral("cmd统计"));
    m_choices->commandColumn()->addWidget(m_runButton);
    m_printing->placeButtons(m_choices, m_choices->commandColumn());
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
    connect(m_printing->m_printButton, &QPushButton::clicked, this, [this] { printClicked(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancelRun(); });
    connect(m_runner, &ReportRunner::progress, this, [this](const QString& text) { messagePanel->setText(text); });
    maximiseOnActivation(this);
}

Frm月报表::~Frm月报表() = default;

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
        showRows(grid, reports::monthly::texts(rows), m_printing->font());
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
                              showRows(grid, reports::monthly::laidOutRows(months), m_printing->font());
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
    m_printing->print(*gridOfTab(tab), m_choices->currentItemText(), m_choices->tickedTexts(), m_choices->m_fromMonth->text(),
                      m_choices->m_toMonth->text(), printer, [this](const QString& text) { messagePanel->setText(text); });
}
