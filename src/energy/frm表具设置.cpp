/*
 * Keeps an office's meters as a tree, with a record panel for the meter picked and commands to
 * add, save, move and delete. The panels report to this screen through callbacks, and it carries
 * the chosen office and kind into the tree and a tree click into the record. Such a click has two
 * meanings, ruled by m_masterPick: normally it shows the meter, but while one is being added or
 * moved it picks that meter's master. Choosing an office, like a successful save, rebuilds the
 * tree and ends those modes.
 */
#include "energy/frm表具设置.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "energy/meterkeys.h"
#include "energy/meterrecordpanel.h"
#include "energy/meterregister.h"
#include "energy/registercommandbar.h"
#include "energy/registerscopechoice.h"
#include "energy/registertree.h"
#include "energy/screenkit.h"

frm表具设置::frm表具设置(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm表具设置"));
    setWindowTitle(S("表具设置"));
    centreWhenFirstShown(this);
    auto* outer = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    m_scope = new energy::RegisterScopeChoice(this, top);
    outer->addLayout(top);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    m_tree = new energy::RegisterTree(this, left);
    body->addLayout(left, 2);
    m_record = new energy::MeterRecordPanel(this);
    body->addWidget(m_record, 3);
    outer->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    m_commands = new energy::RegisterCommandBar(this, buttons);
    outer->addLayout(buttons);
    m_operatorStatus = newStatusBar(this);
    const QList<QLabel*> panels = addStatusPanels(m_operatorStatus, {S("就绪"), operatorPanelTexts(Session::current()).join(QLatin1Char(' '))}, 0);
    // value(0) gives null if there is no panel, which is why message() and setMessage() test the
    // pointer.
    m_message = panels.value(0);
    outer->addWidget(m_operatorStatus);
    resize(940, 600);

    m_commands->enableShownCommands(false);

    m_scope->officeChosen = [this] { officeChosen(); };
    m_scope->kindChosen = [this] { kindChosen(); };
    // A meter found by the search takes the same path as a clicked one, so while a master is being
    // picked the search can supply it too.
    m_tree->nodeFound = [this](QTreeWidgetItem* node) { meterNodeClicked(node); };
    m_record->kindName = [this] { return m_scope->kindName(); };
    m_record->adding = [this] { return m_commands->adding(); };
    m_tree->nodeClicked = [this](QTreeWidgetItem* it) { meterNodeClicked(it); };
    m_commands->setRequests({
        .add = [this] { addClicked(); },
        .save = [this] { saveClicked(); },
        .remove = [this] { deleteClicked(); },
        .move = [this] { moveClicked(); },
        .stop = [this] { stopClicked(); },
        .restart = [this] { restartClicked(); },
        .exit = [this] { closeScreen(this); },
    });
    m_record->onStopDateButton = [this] { setMessage(S("请输入停用日期")); };
    m_record->onStartDateButton = [this] { setMessage(S("请输入启用日期")); };

    // Loaded last, when the callbacks are in place, so that a choice made during loading can reach
    // them.
    m_scope->loadOffices();
    m_scope->loadKinds();
}

QString frm表具设置::message() const
{
    return m_message ? m_message->text() : QString();
}

void frm表具设置::setMessage(const QString& text)
{
    if (m_message) m_message->setText(text);
}

// The order matters: the attributes are listed before officeChosen() rebuilds the tree, whose
// loading asks the record panel for attribute lines.
void frm表具设置::kindChosen()
{
    m_record->hideDateButtons();
    m_tree->restartSearch();
    // A failure of the picture or of the attribute list is told with its number and
    // description, and the steps after it are not done.
    if (!m_scope->showKindPicture()) return;
    if (!m_record->listAttributes([](const DbError& e) { Messages::tell(energy::errorNumberText(e)); })) return;
    officeChosen();
}

// The common reset of the screen, run for a new office, a new kind and after a save. It leaves no
// meter shown and add, move and master picking all off.
void frm表具设置::officeChosen()
{
    m_record->hideDateButtons();
    m_tree->load(m_scope->officeCode(), m_scope->kindName(), [this](const QString& code) { return m_record->attributeLineOf(code); });
    // A meter is added to the chosen office: without one there is nothing to add to.
    m_commands->enableAdd(!m_scope->officeCode().isEmpty());
    m_commands->setAdding(false);
    // The record's meter is not one of the rebuilt tree until a node is shown again: it
    // is emptied, and the commands on a shown meter wait for that.
    showNoMeter();
    if (m_commands->moving()) m_commands->setMoving(false);
    m_masterPick = false;
}

void frm表具设置::showNoMeter()
{
    m_record->clear();
    // No master and level 1 is how a meter directly under the root is described.
    m_record->setMaster(QString(), 1);
    m_commands->enableShownCommands(false);
}

// The commands on a shown meter come on after the panel has really taken it; if it reports false,
// they stay as they were.
void frm表具设置::showMeter(const QString& number)
{
    if (!m_record->showMeter(number)) return;
    m_commands->enableShownCommands(true);
    m_commands->setAdding(false);
}

// Without an office a click does nothing. Outside master picking the root empties the record and a
// meter is shown; during picking the root means no master, and a meter becomes the master of the
// one in the panel.
void frm表具设置::meterNodeClicked(QTreeWidgetItem* node)
{
    if (!node || m_scope->officeCode().isEmpty()) return;
    m_record->hideDateButtons();
    const QString key = node->data(0, Qt::UserRole).toString();
    const bool root = key == energy::rootKey();
    if (!m_masterPick) {
        setMessage(S("就绪"));
        if (root) {
            showNoMeter();
            return;
        }
        showMeter(energy::meterOfRegisterKey(key));
        return;
    }
    if (root) {
        m_record->setMaster(QString(), 1);
        setMessage(S("无上级表"));
        return;
    }
    const QString number = energy::meterOfRegisterKey(key);
    // A meter cannot be its own master. Picking stays on after the message, so the next click can
    // choose another.
    if (number == m_record->number()) {
        Messages::tell(S("上级表具号非法,请重新选择表具!"));
        m_record->clearMaster();
        return;
    }
    // The node's second role holds its level, and the meter goes one below it: a master at level 2
    // gives level 3.
    m_record->setMaster(number, node->data(0, Qt::UserRole + 1).toInt() + 1);
    setMessage(S("上级表：") + node->text(0));
}

// Works as a toggle: pressed again during adding, it cancels and goes back to the tree's current
// node.
void frm表具设置::addClicked()
{
    m_record->showDateButtons();
    if (m_commands->adding()) {
        m_commands->setAdding(false);
        // Cleared before meterNodeClicked runs below, which would otherwise take the node as a
        // master instead of showing it.
        m_masterPick = false;
        m_record->hideDateButtons();
        QTreeWidgetItem* node = m_tree->currentNode() ? m_tree->currentNode() : m_tree->root();
        if (node) {
            m_tree->bringUp(node);
            meterNodeClicked(node);
        }
        return;
    }
    m_commands->setAdding(true);
    if (m_commands->moving()) m_commands->setMoving(false);
    setMessage(S("默认添加同级表具，如要修改上级表，请在表具列表中点击对应表具"));
    if (!m_tree->currentNode() && m_tree->root()) m_tree->setCurrentNode(m_tree->root());
    QTreeWidgetItem* selected = m_tree->currentNode();
    QTreeWidgetItem* parentNode = selected ? selected->parent() : nullptr;
    // The new meter starts as a sibling of the selected one. With a level 3 meter selected under a
    // level 2 one, it gets that level 2 meter as master and level 2 + 1 = 3. With the root or a
    // meter directly under it selected, it gets no master and level 1.
    if (parentNode && parentNode != m_tree->root())
        m_record->startNew(energy::meterOfRegisterKey(parentNode->data(0, Qt::UserRole).toString()), parentNode->data(0, Qt::UserRole + 1).toInt() + 1);
    else
        m_record->startNew(QString(), 1);
    m_commands->enableSaveAndDelete(true, false);
    // From here a click in the tree changes the proposed master and leaves the entry open.
    m_masterPick = true;
}

// Runs from checks to writing to rebuilding. A refusal or a failure returns before the rebuild, so
// the mode and the typed values stay and the user can correct them and save again.
void frm表具设置::saveClicked()
{
    const energy::MeterPanelRead read = energy::readMeterPanel(m_record->typed());
    // A new meter's number is checked against the register right after it is found
    // not empty, before the other boxes.
    if (m_commands->adding() && read.box != energy::MeterBox::Number) {
        // Any other refused box means that the number itself passed, so it can be looked up
        // although the rest is not yet valid.
        bool taken = false;
        if (!runGuarded([&] { taken = energy::meterNumberTaken(Db::shared(), read.row.number); }, energy::reportFailure)) return;
        if (taken) {
            Messages::tell(energy::takenNumberMessage(read.row.number));
            return;
        }
    }
    if (!read.ok()) {
        // An empty number gets the warning icon; other refusals, a number that is filled in but
        // refused among them, get the information icon.
        const bool warn = read.box == energy::MeterBox::Number && m_record->number().isEmpty();
        Messages::tell(read.refusal, warn ? MsgIcon::Warning : MsgIcon::Information);
        m_record->pointAt(read.box);
        return;
    }
    const bool adding = m_commands->adding();
    const bool moving = m_commands->moving();
    // Adding wins over moving if both are on.
    const energy::MeterSaveMode mode = adding ? energy::MeterSaveMode::Add : moving ? energy::MeterSaveMode::Move : energy::MeterSaveMode::Edit;
    if (!runGuarded([&] { energy::saveMeter(Db::shared(), mode, m_scope->officeCode(), m_scope->kindName(), read.row); },
                    [&](const DbError& e) {
                        energy::reportFailure(e);
                        setMessage(S("存在错误！"));
                    }))
        return;
    // This empties the record panel and ends master picking. The node is therefore looked up by
    // the number read earlier, and the click below shows the saved meter instead of picking it. If
    // the rebuilt tree has no such node, the panel stays empty.
    officeChosen();
    m_commands->setMoving(false);
    if (QTreeWidgetItem* node = m_tree->nodeOf(read.row.number)) {
        m_tree->bringUp(node);
        meterNodeClicked(node);
    }
    m_commands->setAdding(false);
}

void frm表具设置::deleteClicked()
{
    const QString number = m_record->number();
    if (number.isEmpty()) return;
    if (!Messages::ask(S("是否删除编号为【 ") + number + S("】的计量器具?"), MsgIcon::Information)) return;
    if (!runGuarded([&] { energy::deleteMeter(Db::shared(), number); },
                    [&](const DbError& e) {
                        // A refusal is reported as such and leaves the status bar alone; other
                        // errors are told with their number and also marked there.
                        if (e.isRefusal()) {
                            energy::reportFailure(e);
                            return;
                        }
                        Messages::tell(energy::errorNumberText(e));
                        setMessage(S("存在错误！"));
                    }))
        return;
    // The tree loses this meter without being reloaded, so the panel and its buttons are reset
    // here by hand.
    m_tree->removeMeter(number);
    m_record->clear();
    m_commands->enableSaveAndDelete(false, false);
}

// Brings up the panel's date button; the request for the date then appears in the status bar when
// that button is pressed.
void frm表具设置::stopClicked()
{
    m_record->showStopDateButton();
}

void frm表具设置::restartClicked()
{
    m_record->showRestartDateButton();
}

// Works as a toggle. Starting it changes nothing in the database: clicks in the tree set the
// master in the panel, and Save writes it in Move mode.
void frm表具设置::moveClicked()
{
    if (!m_commands->moving()) {
        m_commands->setMoving(true);
        m_masterPick = true;
        setMessage(S("请在表具列表中单击其调整的上级表具"));
        return;
    }
    // Cancelled: the stored master and level come back.
    m_commands->setMoving(false);
    m_masterPick = false;
    setMessage(QString());
    // Clicks made during the move have overwritten the master and level in the panel, so they are
    // read again from the database. If the read fails or finds no such meter, the panel keeps what
    // it shows.
    if (!m_record->number().isEmpty()) {
        std::optional<energy::StoredMeter> m;
        if (runGuarded([&] { m = energy::readMeter(Db::shared(), m_record->number()); }, energy::reportFailure) && m)
            m_record->setMaster(m->row.master, m->row.level);
    }
}
