/*
 * Ties the owner list to its action bar and the panels over it. The panels and the bar report
 * through callbacks; the methods here take the chosen row's record, call the database functions
 * and then bring the list up to date. A panel is filled, centred, shown and raised before the list
 * is locked, and leaving it unlocks the list. Saving, ending and deleting stop when runGuarded
 * returns false, so a refused change never reaches the list.
 */
#include "parties/frmowner.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "reference/reference_data.h"

using namespace parties::owners;

namespace {

// The refusals of terminating and deleting an owner are plain boxes: no icon, no title of their own.
void ownerNote(const QString& text)
{
    Messages::info(text, Messages::appTitle(), MsgIcon::None);
}

} // namespace

// buildUi comes first because the rest of the constructor fills the panels it creates.
Frm业主信息::Frm业主信息(QWidget* parent) : ListScreen(QStringLiteral("Frm业主信息"), QStringLiteral("商户信息"), parent)
{
    buildUi();
    maximiseOnActivation(this);
    const Session& s = Session::current();
    addStatusPanels(m_statusBar, operatorPanelTexts(s), 5);
    // The result is not looked at: the lines below put the screen in its starting state whether or
    // not the choices could be loaded.
    runGuarded([&] {
        Db& db = Db::shared();
        for (const reference::OfficeChoice& o : reference::userOffices(db, Session::current(), AppContext::current().HasSpecialReview))
            m_actionBar->addOffice(o.code, o.name);
        m_editPanel->loadAttributes();
        m_feePanel->loadChoices();
    });
    // Clearing the choices follows the filling, so the user starts with no office and no fee item
    // chosen. Adding stays off until officeChosen turns it on, because a new owner is stored under
    // the chosen office.
    m_actionBar->chooseNoOffice();
    m_feePanel->chooseNoItem();
    m_actionBar->enableAdd(false);
    enableOwnerCommands(false);
    resize(1100, 640);
}

void Frm业主信息::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 0);
    m_actionBar = new OwnerActionBar(this);
    root->addWidget(m_actionBar);
    auto* title = new QLabel(QStringLiteral("商户列表"), this);
    root->addWidget(title);

    m_area = new QWidget(this);
    auto* areaLayout = new QVBoxLayout(m_area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    m_listPanel = new OwnerListPanel(m_area);
    areaLayout->addWidget(m_listPanel);
    root->addWidget(m_area, 1);
    m_statusBar = newStatusBar(this);
    root->addWidget(m_statusBar);

    // These three have the list area as parent but are not added to its layout, so they lie over
    // the list and centre has to place them.
    m_editPanel = new OwnerEditPanel(m_area);
    m_holdingsPanel = new OwnerHoldingsPanel(m_area);
    m_feePanel = new OwnerFeePanel(m_area);
    // wireUp assigns to members of the bar and the panels, so it must come after the last of them
    // is created.
    wireUp();
}

void Frm业主信息::wireUp()
{
    m_actionBar->onOfficeChosen = [this] { officeChosen(); };
    m_listPanel->onClicked = [this] { rowClick(); };
    m_actionBar->onAdd = [this] { addOwner(); };
    m_actionBar->onEdit = [this] { editOwner(); };
    m_actionBar->onDelete = [this] { removeOwner(); };
    m_actionBar->onTerminate = [this] { endOwner(); };
    m_actionBar->onHoldings = [this] { showHoldings(); };
    m_actionBar->onExit = [this] { closeScreen(this); };

    m_editPanel->onClose = [this] { closeEdit(); };
    m_editPanel->onSave = [this] { saveOwner(); };
    m_editPanel->onCloseButton = [this] { closeEdit(); };

    // The holdings panel reports its total area and the list takes it over at once, without the
    // owners being read again.
    m_holdingsPanel->onTotal = [this](const Decimal& total) { m_listPanel->showArea(total); };
    m_holdingsPanel->onLeave = [this] { lockList(false); };
    m_holdingsPanel->onFees = [this] { openFees(); };

    m_feePanel->onLeave = [this] { lockList(false); };
}

// No layout moves the floating panels, so a visible one is centred anew when the window changes
// size. A hidden one can wait, as it is centred when opened.
void Frm业主信息::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    for (QWidget* p : {static_cast<QWidget*>(m_editPanel), static_cast<QWidget*>(m_holdingsPanel), static_cast<QWidget*>(m_feePanel)})
        if (p->isVisible()) centre(p);
}

void Frm业主信息::centre(QWidget* panel)
{
    panel->move(centredIn(m_area->rect(), panel->size()));
}

void Frm业主信息::enableOwnerCommands(bool on)
{
    m_actionBar->enableOwnerCommands(on);
    m_holdingsPanel->enableFees(on);
}

void Frm业主信息::lockList(bool locked)
{
    m_actionBar->lock(locked);
    m_holdingsPanel->enableFees(!locked);
    m_listPanel->setLocked(locked);
}

void Frm业主信息::officeChosen()
{
    const QString office = m_actionBar->office();
    m_holdingsPanel->showOfficeName(m_actionBar->officeName());
    // Redrawing is off while the list is emptied and refilled. It is turned on again outside the
    // guarded block, so a failed load does not leave the list frozen.
    m_listPanel->setRedraw(false);
    m_listPanel->clear();
    runGuarded([&] {
        m_listPanel->showOwners(listOwners(Db::shared(), office, QDate::currentDate()));
        m_holdingsPanel->fillUnits(office);
    });
    m_listPanel->setRedraw(true);
    m_actionBar->enableAdd(true);
    // The reload leaves no owner chosen, so the commands on one stay off until rowClick.
    enableOwnerCommands(false);
}

void Frm业主信息::rowClick()
{
    m_editPanel->hide();
    m_holdingsPanel->hide();
    const int row = m_listPanel->currentRow();
    if (row < 0) return;
    m_listPanel->selectRow(row);
    const ListedOwner* kept = m_listPanel->ownerAt(row);
    // A terminated owner gets no commands. A row without a kept record counts as not terminated,
    // and the methods behind the commands then return without doing anything.
    enableOwnerCommands(!kept || !kept->owner.terminated);
}

void Frm业主信息::addOwner()
{
    // The mode set here is what later makes saveOwner insert instead of update.
    setMode(Mode::Adding);
    m_editPanel->startNew();
    centre(m_editPanel);
    m_editPanel->show();
    m_editPanel->raise();
    lockList(true);
}

// Without a kept record for the current row nothing opens, and mode and lock stay as they were.
void Frm业主信息::editOwner()
{
    const ListedOwner* kept = m_listPanel->ownerAt(m_listPanel->currentRow());
    if (!kept) return;
    m_editPanel->startEditing(kept->owner, kept->area);
    setMode(Mode::Editing);
    centre(m_editPanel);
    m_editPanel->show();
    m_editPanel->raise();
    lockList(true);
}

void Frm业主信息::saveOwner()
{
    if (!m_editPanel->requiredFilled()) return;
    Owner o;
    m_editPanel->readOwner(o);
    Db& db = Db::shared();
    // Starts as the edited row; when adding, the guarded block replaces it with the appended row,
    // so writeOwner below serves both cases.
    int row = m_listPanel->currentRow();
    if (!runGuarded([&] {
            if (mode() != Mode::Adding) {
                const ListedOwner* kept = m_listPanel->ownerAt(row);
                if (!kept) return false;
                // Id and number come from the kept record, not from the panel, so an edit cannot
                // move the change to another owner.
                o.id = kept->owner.id;
                o.number = kept->owner.number;
                if (!updateOwner(db, o)) {
                    Messages::tell(QStringLiteral("出现未知错误！"));
                    return false;
                }
                // The mark is carried over so that the rewritten row keeps showing it.
                o.terminated = kept->owner.terminated;
            } else {
                o.office = m_actionBar->office();
                if (!insertOwner(db, o, m_editPanel->autoNumbered())) {
                    Messages::tell(QStringLiteral("您输入的业主编号已经被使用，请输入新的编号！"));
                    return false;
                }
                m_editPanel->showNumber(o.number);
                // The row is appended after the insert has succeeded, so a number already in use
                // leaves no empty line behind.
                row = m_listPanel->appendRow();
            }
            return true;
        }))
        return;
    m_listPanel->writeOwner(row, o);
    rowClick();
    m_editPanel->hide();
    lockList(false);
    // lockList(false) has just enabled the fee command whatever the owner's state, so rowClick
    // runs again to set it by the terminated mark.
    rowClick();
}

void Frm业主信息::closeEdit()
{
    m_editPanel->hide();
    lockList(false);
    // rowClick returns early when no row is chosen, so the commands are switched off first and
    // stay off in that case.
    enableOwnerCommands(false);
    rowClick();
}

void Frm业主信息::endOwner()
{
    const int row = m_listPanel->currentRow();
    const ListedOwner* kept = m_listPanel->ownerAt(row);
    if (!kept) return;
    const QString number = kept->owner.number;
    const QString name = kept->owner.name;
    if (!runGuarded([&] {
            Db& db = Db::shared();
            if (openHoldings(db, number) > 0) {
                ownerNote(name + QStringLiteral("的产业未全部终止或删除，不能终止该业主！"));
                return false;
            }
            if (!Messages::askYesNo(QStringLiteral("确认要终止") + name + QStringLiteral("？"))) return false;
            // Holdings are checked before the question and again through this result, since they
            // may change while the question is open.
            if (terminateOwner(db, number, QDate::currentDate()) == EndResult::HoldingsOpen) {
                ownerNote(name + QStringLiteral("的产业未全部终止或删除，不能终止该业主！"));
                return false;
            }
            return true;
        }))
        return;
    // The owner stays in the list, marked, and loses its commands just as rowClick would decide.
    m_listPanel->markTerminated(row);
    enableOwnerCommands(false);
}

void Frm业主信息::removeOwner()
{
    const int row = m_listPanel->currentRow();
    const ListedOwner* kept = m_listPanel->ownerAt(row);
    if (!kept) return;
    const QString number = kept->owner.number;
    const QString name = kept->owner.name;
    // Both refusals can come from the checks before the question or from deleteOwner itself, so
    // their texts are prepared once.
    const QString openText = name + QStringLiteral("的产业未全部终止或删除，业主不能删除！");
    const QString paidText = name + QStringLiteral("已经建立应收帐并有收款记录，业主不能删除！");
    if (!runGuarded([&] {
            Db& db = Db::shared();
            if (openHoldings(db, number) > 0) {
                ownerNote(openText);
                return false;
            }
            if (hasCollections(db, number)) {
                ownerNote(paidText);
                return false;
            }
            if (!Messages::askYesNo(QStringLiteral("确认要删除") + name + QStringLiteral("？"))) return false;
            // A closed month is reported by the deletion alone, after the user has confirmed.
            // Results other than the three refusals count as deleted, and the row is then removed.
            switch (deleteOwner(db, number, QDate::currentDate())) {
            case EndResult::HoldingsOpen: ownerNote(openText); return false;
            case EndResult::Collected: ownerNote(paidText); return false;
            case EndResult::MonthClosed: Messages::info(QStringLiteral("该月已封帐,不能删除!")); return false;
            default: break;
            }
            return true;
        }))
        return;
    m_listPanel->removeRow(row);
    m_actionBar->enableAdd(true);
    enableOwnerCommands(false);
}

void Frm业主信息::showHoldings()
{
    const ListedOwner* kept = m_listPanel->ownerAt(m_listPanel->currentRow());
    if (!kept) return;
    const OwnerHoldingsPanel::Holder holder{kept->owner.number, kept->owner.name, kept->owner.contact};
    // Loading comes before showing, so a failure leaves the panel as it was and the list unlocked.
    if (!runGuarded([&] { m_holdingsPanel->load(holder); })) return;
    centre(m_holdingsPanel);
    m_holdingsPanel->show();
    m_holdingsPanel->raise();
    m_holdingsPanel->focusFirstBox();
    lockList(true);
}

void Frm业主信息::openFees()
{
    const std::optional<qint64> account = m_holdingsPanel->chosenAccount();
    if (!account) return;
    // The fee panel appears only for a chosen account that it could open; otherwise nothing on the
    // screen changes here.
    if (!m_feePanel->open(*account)) return;
    centre(m_feePanel);
    m_feePanel->show();
    m_feePanel->raise();
    lockList(true);
}
