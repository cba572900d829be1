/*
 * Runs the fit-out registration screen as a coordinator: the panels keep their own controls, while
 * the code here holds the loaded registration's id, whether its works go on, and the registering
 * mode. Choosing an office rebuilds the tree; clicking a node reads that registration and hands it
 * to the form, fees, documents and end panel. A new registration goes from the party panel through
 * the form to a single save, after which it counts as the loaded one. Panels ask for the shared
 * state through callbacks at the moment they need it, so a change of m_loaded reaches them without
 * being announced.
 */
#include "fitout/frm装修登记.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "property/buildingrange.h"
#include "reference/reference_data.h"
#include "fitout/fitoutdata.h"
#include "fitout/fitoutfeechoices.h"
#include "fitout/fitoutrules.h"
#include "fitout/fitoutscreenparts.h"
#include "fitout/frm装修违章处理.h"

using namespace fitout::fitoutscreen;

// The build order matters. buildRightSide makes the form whose date box buildBottomRow places, and
// the fee panel whose callbacks buildPanels sets. The handlers use the tree, the command buttons
// and the status panels, so they are attached last.
frm装修登记::frm装修登记(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm装修登记"));
    setWindowTitle(S("装修登记"));
    maximiseOnActivation(this);
    auto* outer = new QVBoxLayout(this);
    auto* main = new QHBoxLayout;
    outer->addLayout(main, 1);

    buildLeftSide(main);
    buildRightSide(main);
    buildBottomRow(outer);
    // The fee grid's cell editor, lists and arrows, and the row marker.
    m_fees->buildEditors();

    buildPanels();

    // Opening: offices, building range, receipt types and fee items, read at once and handed to the panels.
    const Session& s = Session::current();
    Db& db = Db::shared();
    // Declared outside the guarded read: if a query fails, the lists not yet read stay empty and
    // the screen still opens with them.
    QList<fitout::ReceiptType> types;
    QList<fitout::FeeItem> items;
    runGuarded(
        [&] {
            m_tree->setOffices(reference::userOffices(db, s));
            m_tree->setBuildings(property::buildingrange::buildingIds(db, s.CurrentUserNo));
            types = fitout::receiptTypes(db);
            items = fitout::feeItems(db);
        },
        reportFitOutFailure);
    // The building list is handed over once, but the office code is asked for through a function,
    // because the operator can choose another office later.
    m_party->setSource(m_tree->buildings(), [this] { return m_tree->officeCode(); });
    m_fees->setChoices(items, types);
    // Nothing can be done before an office is chosen: officeChosen enables the new registration,
    // and loading or saving a registration enables the commands on it.
    for (QPushButton* b : {m_register, m_endFitout, m_violations, m_newRegistration}) b->setEnabled(false);

    // Attached after the offices are filled in, so officeChosen does not run from the filling
    // above.
    m_tree->onOfficeChosen = [this] { officeChosen(); };
    m_tree->onNodeClicked = [this](QTreeWidgetItem* n) { registrationClicked(n); };
    connect(m_newRegistration, &QPushButton::clicked, this, [this] { newRegistrationClicked(); });
    connect(m_register, &QPushButton::clicked, this, [this] { registerClicked(); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(m_endFitout, &QPushButton::clicked, this, [this] { endFitoutClicked(); });
    connect(m_violations, &QPushButton::clicked, this, [this] { violationsClicked(); });
}

// Left: the tree with its range, the documents.
void frm装修登记::buildLeftSide(QHBoxLayout* main)
{
    auto* left = new QVBoxLayout;
    m_tree = new FitoutTreePanel(this);
    left->addWidget(m_tree, 1);
    m_documents = new FitoutDocumentsPanel(this);
    // Passed as functions, not values: at this point m_loaded is still 0, and the panel has to see
    // the id of whatever is loaded later.
    m_documents->setRegistration([this] { return m_loaded; }, [this] { return m_loadedRunning; });
    left->addWidget(m_documents);
    main->addLayout(left, 0);
}

// Right: the registration's fields, the fees.
void frm装修登记::buildRightSide(QHBoxLayout* main)
{
    auto* right = new QVBoxLayout;
    m_form = new FitoutRegistrationForm(this);
    right->addWidget(m_form);
    m_fees = new FitoutFeePanel(this);
    right->addWidget(m_fees, 1);
    main->addLayout(right, 1);
}

// Bottom row: the registration date, the buttons and the status bar.
void frm装修登记::buildBottomRow(QVBoxLayout* outer)
{
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(namedLabel(this, S("登记日期")));
    m_form->placeDateIn(bottom);
    bottom->addStretch(1);
    m_newRegistration = namedButton(this, S("新登记"), S("Command17"));
    m_register = namedButton(this, S("登记确定"), S("Command1"));
    m_violations = namedButton(this, S("违章处理"), S("Command16"));
    m_endFitout = namedButton(this, S("装修结束处理"), S("Command3"));
    m_closeButton = namedButton(this, S("关闭"), S("Command2"));
    for (QPushButton* b : {m_newRegistration, m_register, m_violations, m_endFitout, m_closeButton}) bottom->addWidget(b);
    outer->addLayout(bottom);
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(S("StatusBar1"));
    outer->addWidget(m_statusBar);
    // "部门" and "岗位" stand before panels left empty; the fifth tells a finished
    // registration's completion; the date and the time close the bar.
    m_statusPanels = addStatusPanels(m_statusBar, {S("部门"), QString(), S("岗位"), QString(), QString(), QString(), QString()}, 4);
    // Panels count from 0: indexes 5 and 6 are the last two of the seven, and index 4 is kept for
    // the completion text set when a registration is loaded or ended.
    runStatusClock(m_statusPanels.at(5), S("yyyy-MM-dd"), 60000);
    runStatusClock(m_statusPanels.at(6), S("HH:mm:ss"));
}

// The three panels over the screen, each with its own rows (the fee panel is made with the right side); what they change on the screen comes back through their callbacks.
void frm装修登记::buildPanels()
{
    m_party = new FitoutPartyPanel(this);
    m_party->onChosen = [this](const QString& address, const QString& name) {
        m_form->setParty(address, name);
    };
    // Cancelling the choice leaves registering mode too; otherwise the next press of "新登记" would
    // cancel once more instead of starting a new entry.
    m_party->onCancelled = [this] {
        setRegistering(false);
        m_register->setEnabled(false);
    };

    m_end = new FitoutEndPanel(this);
    m_end->setRegistration([this] { return m_loaded; });
    m_end->onEnded = [this] { registrationEnded(); };

    m_refund = new FitoutRefundPanel(this);
    m_refund->listsFee = [this](qint64 fee) { return m_fees->listsFee(fee); };
    m_refund->onRefunded = [this](qint64 fee) { m_fees->markRefunded(fee); };
    m_fees->context = [this] {
        // The values are matched by position, so a change to Context must be repeated here in the
        // same order. They are gathered anew on each call and reflect the form as it stands then.
        return FitoutFeePanel::Context{m_loaded,
                                       m_loadedRunning,
                                       m_tree->officeCode(),
                                       m_tree->officeName(),
                                       m_form->contractor(),
                                       m_form->partyName(),
                                       m_form->registered(),
                                       currentOperator()};
    };
    m_fees->onRefund = [this](const fitout::FeeRow& fee, const QString& accountName, const QPoint& at) {
        m_refund->openFor(fee, m_form->partyName(), accountName, at);
    };
}

// --- office, tree, loading ------------------------------------------------------------

void frm装修登记::resetRegistration(bool keepCaption)
{
    m_fees->clear();
    m_form->clear();
    // "新登记" is not in this list, since it stays usable with nothing loaded.
    for (QPushButton* b : {m_register, m_endFitout, m_violations}) b->setEnabled(false);
    m_documents->clear();
    m_loaded = 0;
    m_refund->close();
    m_party->close();
    m_end->close();
    // newRegistrationClicked keeps the caption because it turns the mode on itself right after the
    // reset.
    if (!keepCaption) setRegistering(false);
}

// With no office chosen the screen is left untouched. Otherwise the old registration goes before
// the tree is rebuilt, so fields of one office never stand beside the tree of another.
void frm装修登记::officeChosen()
{
    if (!m_tree->hasOffice()) return;
    resetRegistration(false);
    m_tree->rebuild();
    m_newRegistration->setEnabled(true);
}

// The reset comes before the checks, so a click on a node that names no registration (key id 0),
// or a failed read, leaves an empty screen and not the previous registration.
void frm装修登记::registrationClicked(QTreeWidgetItem* node)
{
    resetRegistration(false);
    if (!node) return;
    const QString key = node->data(0, Qt::UserRole).toString();
    const qint64 id = fitout::keyId(key);
    if (id == 0) return;
    std::optional<fitout::Registration> r;
    if (!runGuarded([&] { r = fitout::registration(Db::shared(), id); }, reportFitOutFailure)) return;
    if (r) {
        m_form->showRegistration(*r);
        // The id and the running flag are set before the fee and document panels fill, because
        // those panels' callbacks read both.
        m_loaded = id;
        // The finish date carries the state: an invalid one means the works go on and the status
        // text is empty, a valid one gives "在", the date and "装修结束".
        const bool running = !r->finished.isValid();
        m_loadedRunning = running;
        m_statusPanels.value(4)->setText(running ? QString() : S("在") + userDateText(r->finished) + S("装修结束"));
        // Both commands open for an ended registration as well; the running flag is what the fee
        // and document panels are told apart by.
        for (QPushButton* b : {m_endFitout, m_violations}) b->setEnabled(true);
        m_fees->showRegistration(id, running);
        m_documents->load(id);
    }
    m_end->showUnits(id);
}

// --- new registration ----------------------------------------------------------------

void frm装修登记::setRegistering(bool on)
{
    m_registering = on;
    m_newRegistration->setText(on ? S("取消登记") : S("新登记"));
}

// One button starts and cancels. Starting must reset first: the reset disables "登记确定" and clears
// the form, so done later it would undo the enabling and the date set by startNew.
void frm装修登记::newRegistrationClicked()
{
    if (m_registering) {
        resetRegistration(false);
        return;
    }
    resetRegistration(true);
    m_register->setEnabled(true);
    setRegistering(true);
    m_form->startNew(QDate::currentDate());
    m_party->start();
}

void frm装修登记::registerClicked()
{
    // The party and units come from the panel: refused while it is open.
    if (m_party->isVisible() || m_form->address().isEmpty()) {
        Messages::info(fitout::partyRefusal(m_party->ownerSide()), Messages::appTitle(), MsgIcon::None);
        return;
    }
    fitout::NewRegistration r;
    m_party->fillParty(r);
    r.office = m_tree->officeCode();
    m_form->fill(r);
    r.userName = Session::current().CurrentUserName;
    // Taken once, so that the saved date and the one shown afterwards agree even if midnight
    // passes during the save.
    const QDate today = QDate::currentDate();
    qint64 id = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool saved = runGuarded([&] { id = fitout::saveRegistration(Db::shared(), r, today); }, [](const DbError& e) {
        // Qt stacks override cursors, so each path restores exactly once: a failure here, before
        // its message box opens, and a success at the end of the method.
        QApplication::restoreOverrideCursor();
        // A missing field is told in a plain box.
        if (e.isRefusal())
            Messages::info(e.text(), Messages::appTitle(), MsgIcon::None);
        else
            reportFitOutFailure(e);
    });
    if (!saved) return;
    // From here the new registration counts as loaded and running. Both fields are set before the
    // panels are called, as they read them back.
    m_loaded = id;
    m_loadedRunning = true;
    m_form->showRegistered(today);
    m_tree->addRunning({id, r.owner, false, fitout::nodeText(r.address, r.name)});
    m_end->showUnits(id);
    for (QPushButton* b : {m_violations, m_endFitout}) b->setEnabled(true);
    m_documents->clear();
    m_register->setEnabled(false);
    m_fees->startNew();
    QApplication::restoreOverrideCursor();
}

// --- end of fit-out ----------------------------------------------------------------------

void frm装修登记::endFitoutClicked()
{
    // The units are already in the panel: showUnits ran when the registration was clicked or
    // saved.
    m_end->openCentred();
}

void frm装修登记::registrationEnded()
{
    // The node moves under "装修结束" with the finished key at once.
    m_tree->moveToEnded(m_loaded);
    // The fees of an ended registration are read only: no new row, no fee save.
    m_loadedRunning = false;
    // Today's date is shown here; clicking the registration again shows its stored finish date
    // instead.
    m_statusPanels.value(4)->setText(S("在") + userDateText(QDate::currentDate()) + S("装修结束"));
    // Called after the running flag is cleared, since the fee and document panels read that flag
    // through their callbacks.
    m_fees->worksEnded(m_loaded);
    m_documents->worksEnded();
}

void frm装修登记::violationsClicked()
{
    frm装修违章处理 d(this);
    // The id must be set before exec, because the dialog reads its list once, on its first show.
    d.setRegistrationId(m_loaded);
    d.exec();
}
