/*
 * Lets the user browse an office's contracts and add, change, submit, delete or print them, using
 * a list, a page, a command bar and panels that open over the screen. Choosing an office fills the
 * list and opens adding; choosing a contract clears the screen, loads it by number and applies the
 * commands its state allows. The mode and m_contractId are the shared state: together they tell a
 * new contract from a stored one, and the id is 0 when no stored contract is on screen. The page
 * and panels reach the screen through callbacks and signals connected in the constructor. Saving a
 * new contract and submitting one both end by loading it again, so the commands match what is
 * stored.
 */
#include "contracts/frm合同信息.h"

#include <QDir>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "contracts/contractdata.h"
#include "contracts/openers.h"
#include "contracts/route.h"
#include "contracts/routepanel.h"
#include "contracts/screenkit.h"

using namespace contracts;

namespace {

const int kScreenTwips = Grid::kTwipsPerPixel;

} // namespace

// The list, page and bar are built first because the panels and callbacks refer to them. The
// screen starts empty with the page locked and adding, saving and printing off: choosing an office
// turns adding on, and the others wait for a new or loaded contract.
Frm合同信息::Frm合同信息(QWidget* parent) : ListScreen(QStringLiteral("Frm合同信息"), QStringLiteral("合同信息"), parent)
{
    resize(17460 / kScreenTwips, 11760 / kScreenTwips);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 0);
    root->setSpacing(4);

    m_list = new ContractListPanel(this);
    m_pageArea = new QFrame(this);
    m_pageArea->setObjectName(QStringLiteral("Picture2"));
    m_pageArea->setFrameShape(QFrame::StyledPanel);
    m_pageArea->setAutoFillBackground(true);
    QPalette pal = m_pageArea->palette();
    pal.setColor(QPalette::Window, QColor(171, 171, 171));
    m_pageArea->setPalette(pal);
    auto* centre = new QHBoxLayout(m_pageArea);
    centre->setContentsMargins(2, 2, 2, 2);
    m_page = new ContractPage(m_pageArea);
    centre->addStretch(1);
    // Stretch factors of 1, 100 and 1 give the page nearly all the width: of 1020 pixels it gets
    // 1000 and each side 10, as far as its own size limits allow and leaving spacing aside.
    centre->addWidget(m_page, 100);
    centre->addStretch(1);
    // A callback instead of a stored flag, so the page sees the mode as it is when it asks.
    m_page->setAdding([this] { return isNewMode(); });
    auto* middle = new QHBoxLayout;
    middle->setSpacing(4);
    middle->addWidget(m_list);
    middle->addWidget(m_pageArea, 1);
    root->addLayout(middle, 1);
    m_bar = new ContractActionBar(this, m_list);
    root->addWidget(m_bar);
    operatorStatus = makeOperatorStatusBar(this);
    root->addWidget(operatorStatus);

    // The panels over the screen talk to the page through what they hand back.
    m_unitsPanel = new ContractUnitsPanel(this);
    // The values are collected anew on each call, so the panel works with the office, lease start,
    // contract and mode of that moment.
    m_unitsPanel->setPage([this] { return ContractUnitsPanel::Page{officeCode(), m_page->leaseStart(), contractId(), isNewMode()}; });
    connect(m_unitsPanel, &ContractUnitsPanel::unitsTaken, m_page, &ContractPage::showLeasedUnits);
    m_tenantPanel = new TenantPicker(this);
    connect(m_tenantPanel, &TenantPicker::tenantChosen, m_page, &ContractPage::setTenant);
    m_paymentModes = new PaymentModePanel(this);
    m_paymentModes->setLeaseEnd([this] { return m_page->leaseEnd(); });
    m_baseRent = new BaseRentPanel(this);
    m_list->lockWhileOpen(m_baseRent, {m_bar, m_pageArea});
    m_route = makeRoutePanel(m_page, 9825 / kScreenTwips - 8);

    // The status frame signs and terminates the contract on screen and has it shown anew.
    m_page->setStatusPage([this] { return ContractStatusFrame::Page{contractId(), typedForm()}; });
    connect(m_page, &ContractPage::terminated, this,
            [this](const QString& number) { m_list->markTerminated(number); });
    // contractClicked expects a list key, so the bare number gets its "H" in front: 123 becomes
    // H123.
    connect(m_page, &ContractPage::contractChanged, this,
            [this](const QString& number) { contractClicked(QStringLiteral("H") + number); });
    // The page's buttons open the panels over the screen.
    m_page->setRequests({
        .tenant = [this] { tenantClicked(); },
        .units = [this] { unitsClicked(); },
        .baseRent = [this] { baseRentClicked(); },
        .paymentModes = [this] { paymentModesClicked(); },
    });
    // The bar's commands act on the contract on screen.
    m_bar->setRequests({
        .addNew = [this] { addNewClicked(); },
        .confirm = [this] { confirmClicked(); },
        .submit = [this] { submitClicked(); },
        .remove = [this] { deleteClicked(); },
        .makeDocument = [this] { makeDocumentClicked(); },
        .close = [this] { closeClicked(); },
    });
    connect(m_list, &ContractListPanel::officeChosen, this, [this] { officeChosen(); });
    connect(m_list, &ContractListPanel::contractChosen, this, [this](const QString& key) { contractClicked(key); });
    QDir().mkpath(QDir(AppSettings::dataFolder()).filePath(QStringLiteral("Temp")));
    合同界面清空();
    m_page->setEnabled(false);
    using Command = ContractActionBar::Command;
    m_bar->enable(Command::AddNew, false);
    m_bar->enable(Command::Confirm, false);
    m_bar->enable(Command::MakeDocument, false);
}

ContractForm Frm合同信息::typedForm() const
{
    ContractForm f = m_page->typedForm();
    // The office is chosen in the list and not typed on the page, so it is added here.
    f.office = officeCode();
    return f;
}

void Frm合同信息::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The base rent panel lies over the page area outside any layout, so it has to be moved along
    // while it is open.
    if (m_baseRent && m_baseRent->isVisible()) m_baseRent->follow(m_pageArea->geometry());
}

void Frm合同信息::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The screen works maximised in the main window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !sub->isMaximized()) sub->showMaximized();
}

// ---------------------------------------------------------------- state

QString Frm合同信息::officeCode() const
{
    return m_list->officeCode();
}

bool Frm合同信息::isNewMode() const
{
    return mode() == Mode::Adding;
}

qint64 Frm合同信息::contractId() const
{
    return m_contractId;
}

// ---------------------------------------------------------------- the office

void Frm合同信息::officeChosen()
{
    // Without an office the method stops before the clearing, so the contract in view stays.
    if (!m_list->hasOffice()) return;
    合同界面清空();
    // The clearing has been done by now, so an office without buildings leaves an empty page, and
    // the commands are not opened.
    if (!m_list->hasBuildings()) {
        Messages::show(QStringLiteral("尚未设置该操作人员对应的楼域范围，请先设置楼域范围！"), Messages::programName(), MsgIcon::None,
                       MsgButtons::Ok);
        return;
    }
    if (!m_list->list()) return;
    m_pageArea->setEnabled(true);
    m_bar->enable(ContractActionBar::Command::AddNew, true);
    // Ends an unfinished addition as well. The area is open from here on, but the page inside it
    // stays locked until a contract is chosen or a new one is started.
    setMode(Mode::Browse);
    m_page->setEnabled(false);
}

// ---------------------------------------------------------------- loading

void Frm合同信息::合同界面清空()
{
    m_page->clear();
    // With id 0 deleting and submitting do nothing, and saving works only in Adding mode. The mode
    // itself is not changed by the clearing, so callers set it.
    m_contractId = 0;
    m_unitsPanel->clear();
    m_tenantPanel->clear();
    m_paymentModes->clear();
    m_baseRent->clear();
    m_bar->clear();
}

// The key is "H" followed by the contract number, so H123 looks up 123; any other key only empties
// the page. Other handlers build such a key to have a contract shown anew.
void Frm合同信息::contractClicked(const QString& key)
{
    m_page->setEnabled(true);
    合同界面清空();
    if (!key.startsWith(QLatin1Char('H'))) return;
    guarded([&] {
        const std::optional<ContractHeader> c = loadByNumber(Db::shared(), key.mid(1));
        if (!c) return;
        showContract(*c);
        m_page->listAttachments(c->id);
        m_unitsPanel->showRows(currentUnits(Db::shared(), c->id, QDate::currentDate(), true));
    });
}

// Being stored is enough for the document command to be opened here. What depends on the
// contract's state follows in applyCommands.
void Frm合同信息::showContract(const ContractHeader& c)
{
    m_page->showContract(c);
    m_contractId = c.id;
    m_bar->enable(ContractActionBar::Command::MakeDocument, true);
    applyCommands(c);
}

// A single Commands value drives the mode, the bar, the page and the units panel, so they agree
// with one another. A contract that can be saved puts the screen in Editing, any other in Browse;
// loading one therefore also ends Adding.
void Frm合同信息::applyCommands(const ContractHeader& c)
{
    const Commands k = commandsFor(c);
    setMode(k.save ? Mode::Editing : Mode::Browse);
    m_bar->applyCommands(k);
    m_page->applyCommands(k);
    m_unitsPanel->setPicking(k.unitPicking);
}

// ---------------------------------------------------------------- record

void Frm合同信息::addNewClicked()
{
    // The command works as a switch: pressed again while adding, it drops the new contract and
    // locks the page.
    if (isNewMode()) {
        setMode(Mode::Browse);
        合同界面清空();
        m_page->setEnabled(false);
        m_bar->enable(ContractActionBar::Command::Confirm, false);
        return;
    }
    // The mode is set before the page is cleared and opened, because the page asks for it through
    // the callback given to setAdding.
    setMode(Mode::Adding);
    合同界面清空();
    m_page->setEnabled(true);
    m_bar->enable(ContractActionBar::Command::Confirm, true);
    m_page->openForNew();
}

void Frm合同信息::confirmClicked()
{
    // Remembered at the start, because the reload after saving changes the mode while the steps
    // there still need to know whether the contract was new.
    const bool isNew = isNewMode();
    if (!isNew && contractId() == 0) return;
    ContractForm f = typedForm();
    f.isNew = isNew;
    f.automaticNumber = m_page->automaticNumber();
    // The check gets only the number of chosen units; the rows themselves go to save in the input
    // below.
    f.unitRows = m_unitsPanel->count();
    const FormCheck check = checkForm(f);
    auto focus = [this](const QString& name) {
        m_page->focusBox(name);
    };
    if (!check.ok) {
        // A failed check may carry no message, and then only the focus moves to the box concerned.
        if (!check.message.isEmpty()) Messages::tell(check.message);
        focus(check.focus);
        return;
    }
    SaveInput in;
    in.header = check.header;
    // An id of 0 marks a contract to be inserted; any other id names the stored one to change.
    in.header.id = isNew ? 0 : contractId();
    in.automaticNumber = isNew && m_page->automaticNumber();
    in.units = m_unitsPanel->rows();
    SaveOutcome out;
    // A database error is told with its code and ends the method here, with the typed values still
    // on the page.
    if (!guarded([&] { out = save(Db::shared(), in, Session::current(), QDateTime::currentDateTime()); },
                 [](const DbError& e) { Messages::tell(failureWithCode(QStringLiteral("合同保存出错！"), e)); }))
        return;
    if (!out.ok) {
        if (out.refusal == contracts::Outcome::Refusal::NumberTaken)
            Messages::show(out.message, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        else
            Messages::tell(out.message);
        focus(out.focus);
        return;
    }
    // From here on the contract counts as stored, so a further confirmation outside Adding mode
    // updates it instead of stopping at the id test.
    m_contractId = out.id;
    m_unitsPanel->showRows(out.units);
    m_page->openSaved();
    m_unitsPanel->setPicking(true);
    if (isNew) {
        m_list->addSaved(out.number, in.header.tenantName);
        // The reload normally ends Adding through applyCommands. The mode test below covers a
        // reload that finds no contract.
        contractClicked(QStringLiteral("H") + out.number);
    }
    // A saved contract stays on the page for changes.
    if (isNewMode()) setMode(Mode::Editing);
}

void Frm合同信息::deleteClicked()
{
    const qint64 id = contractId();
    if (id == 0) return;
    // guarded reports only that no error occurred, and the early returns for a missing, locked,
    // declined or refused contract count as success there. This flag is set after a real removal,
    // so the closing message appears for nothing else.
    bool removed = false;
    const bool ran = guarded(
        [&] {
            Db& db = Db::shared();
            // Read again from the database, so the test below judges the stored state and not what
            // the page shows.
            const std::optional<ContractHeader> c = loadById(db, id);
            if (!c) return;
            if (!isEditable(*c)) {
                Messages::tell(QStringLiteral("该合同已经提交审批或已经中止，不能删除！"));
                return;
            }
            if (Messages::show(QStringLiteral("确定要删除合同编号为 %1 的合同信息吗？").arg(c->number), Messages::appTitle(), MsgIcon::None,
                               MsgButtons::YesNo) == MsgAnswer::No)
                return;
            const contracts::Outcome o = remove(db, id, QDate::currentDate());
            if (!o.ok) {
                Messages::info(o.message, o.refusal == contracts::Outcome::Refusal::FeeStandardsSet ? QStringLiteral("提醒！")
                                                                                                           : Messages::systemTitle());
                return;
            }
            removed = true;
        },
        [](const DbError& e) { Messages::tell(failureWithCode(QStringLiteral("合同删除出错！"), e)); });
    if (!ran || !removed) return;
    Messages::tell(QStringLiteral("删除操作完成！"));
    // Lists the office again without the deleted contract and empties the page, which also resets
    // m_contractId.
    officeChosen();
}

void Frm合同信息::closeClicked()
{
    closeScreen(this);
}

void Frm合同信息::submitClicked()
{
    const qint64 id = contractId();
    if (id <= 0) return;
    guarded([&] {
        // The same button has two uses: when the bar is not set to submit, it shows the steps of
        // the contract's route and leaves the contract unchanged.
        if (!m_bar->submits()) {
            const std::optional<ContractHeader> c = loadById(Db::shared(), id);
            if (!c) return;
            m_route.fill(this, routeSteps(Db::shared(), c->number), Session::current(), true);
            showRoutePanel(m_route, m_page);
            return;
        }
        // Without a route the user may approve the contract at once.
        SubmitOutcome o = submit(Db::shared(), id, QDate::currentDate(), false);
        // The first attempt does not permit approval without a route. Only after the user agrees
        // is submit called again with true; a refusal ends here with nothing submitted.
        if (o.result == SubmitOutcome::NoRoute) {
            if (!Messages::ask(noRouteQuestion())) return;
            o = submit(Db::shared(), id, QDate::currentDate(), true);
        }
        if (!o.ok) {
            Messages::tell(o.message);
            return;
        }
        // The contract again with the commands its new state allows.
        const std::optional<ContractHeader> c = loadById(Db::shared(), id);
        if (c) contractClicked(QStringLiteral("H") + c->number);
        // Must follow the reload, because contractClicked clears the bar and applies its commands
        // anew.
        m_bar->showSubmitted();
    });
}

// ---------------------------------------------------------------- the panels

void Frm合同信息::tenantClicked()
{
    m_page->openTenantPicker(m_tenantPanel, officeCode());
}

void Frm合同信息::unitsClicked()
{
    // The units panel receives the lease start through its page callback, so it is not opened
    // while that is empty.
    if (m_page->leaseStart().isEmpty()) {
        Messages::tell(QStringLiteral("请输入承租期范围！"));
        return;
    }
    m_page->openBelowUnits(m_unitsPanel);
}

void Frm合同信息::paymentModesClicked()
{
    // The panel opens only when its load for the current contract succeeds.
    if (m_paymentModes->load(contractId())) m_page->openBelowPaymentModes(m_paymentModes);
}

void Frm合同信息::baseRentClicked()
{
    // Takes the page area's present geometry; resizeEvent keeps the panel in line with it
    // afterwards.
    m_baseRent->open(contractId(), m_pageArea->geometry());
}

// ---------------------------------------------------------------- the document

void Frm合同信息::makeDocumentClicked()
{
    // The printer may not be set, so it is tested before it is called.
    if (!contractPrinter()) {
        Messages::tell(QStringLiteral("合同文本生成的功能尚未开放！"));
        return;
    }
    // The fields come from the page as it stands; the database is not read here.
    contractPrinter()(m_page->printFields());
}
