/*
 * Runs the customer screen by passing callbacks from the action bar, the list panel and the
 * details panel to the database functions in parties::customers. Choosing an office fills the list
 * and enables adding; picking or finding a row enables the commands on a customer. Adding and
 * editing both open the details panel, and saveCustomer tells them apart by mode() and takes the
 * customer to update from m_editId. The action bar is locked while the panel is open, so openPanel
 * and hidePanel have to stay paired.
 */
#include "parties/frmcustomer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "parties/customerdetailspanel.h"
#include "parties/customerrenameframe.h"
#include "reference/reference_data.h"

using namespace parties::customers;

namespace {

// A failed save (record or rename) names the error's number and description under the program's name.
void tellSaveFailure(const DbError& e)
{
    // A refusal, such as the one insertCustomer throws for a blank number, already is a sentence
    // for the user and is shown alone, without code or lead.
    Messages::error(e.isRefusal() ? e.text() : e.plainLead() + e.nativeCode() + QLatin1Char(' ') + e.description());
}

} // namespace

frm客户信息::frm客户信息(QWidget* parent) : ListScreen(QStringLiteral("frm客户信息"), QStringLiteral("商户信息"), parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 0);
    m_actionBar = new CustomerActionBar(this);
    root->addWidget(m_actionBar);
    // The order is fixed: the details panel needs the list area as its parent and the list panel
    // to lock, and wireUp sets callbacks on all three parts.
    buildCustomerList(root);
    buildDetailsPanel();
    wireUp();
    maximiseOnActivation(this);
    whenActivated(this, [this] { m_detailsPanel->fillFixedLists(); });

    // Opening the screen.
    文本框清空();
    const Session& s = Session::current();
    addStatusPanels(m_statusBar, operatorPanelTexts(s), 5);
    runGuarded([&] {
        for (const reference::OfficeChoice& o :
             reference::userOffices(Db::shared(), Session::current(), AppContext::current().HasSpecialReview))
            m_actionBar->addOffice(o.code, o.name);
        m_detailsPanel->loadAttributes();
    });
    m_actionBar->chooseNoOffice();
    m_detailsPanel->fillFixedLists();
    m_detailsPanel->chooseType(true);
    resize(1100, 640);
}

void frm客户信息::buildCustomerList(QVBoxLayout* root)
{
    // The list; the details panel floats over it.
    m_listArea = new QWidget(this);
    auto* listLayout = new QVBoxLayout(m_listArea);
    listLayout->setContentsMargins(0, 0, 0, 0);
    m_listPanel = new CustomerListPanel(m_listArea);
    listLayout->addWidget(m_listPanel);
    root->addWidget(m_listArea, 1);
    m_statusBar = newStatusBar(this);
    root->addWidget(m_statusBar);
}

void frm客户信息::buildDetailsPanel()
{
    // It is a child of the list area but in none of its layouts, so fitPanel gives it its size and
    // openCentred its place.
    m_detailsPanel = new CustomerDetailsPanel(m_listArea);
    // While the panel is open the list, the office choice and the tool strip wait (the
    // action bar's, from opening to hidePanel).
    m_detailsPanel->setLocked({m_listPanel});
    m_detailsPanel->onClose = [this] { closePanel(); };
    m_detailsPanel->onRenamed = [this](const Change& change) { renamed(change); };
    m_detailsPanel->onLeaveRename = [this] { leaveRename(); };
    // No office is chosen and no row picked yet: officeChosen enables adding, listClicked the
    // commands on a customer.
    m_actionBar->enableAdd(false);
    m_actionBar->enableCustomerCommands(false);
}

void frm客户信息::wireUp()
{
    // Wiring.
    m_actionBar->onOfficeChosen = [this] { officeChosen(); };
    m_actionBar->onSearch = [this] { search(); };
    m_actionBar->onAdd = [this] { addCustomer(); };
    m_actionBar->onEdit = [this] { editCustomer(); };
    m_actionBar->onDelete = [this] { removeCustomer(); };
    m_actionBar->onExit = [this] { closeScreen(this); };
    m_detailsPanel->onAutoNumberClicked = [this] {
        // The click counts only for a new customer; an update never writes the number, so an
        // existing one has to keep what it shows.
        if (mode() == Mode::Adding) m_detailsPanel->followAutoNumber();
    };
    m_detailsPanel->onSave = [this] { saveCustomer(); };
    m_detailsPanel->onCloseButton = [this] { closePanel(); };
    m_listPanel->onClicked = [this] { listClicked(); };
    m_listPanel->onDoubleClicked = [this] { listDoubleClicked(); };
    m_detailsPanel->onRename = [this] { openRename(); };
}

void frm客户信息::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // A hidden panel can be skipped, because openPanel fits it again before showing it.
    if (!m_detailsPanel->isVisible()) return;
    fitPanel();
    m_detailsPanel->keepInside();
}

// With a size hint of 600 by 640, a list area 500 high gives a panel of 720 by 500; one only 200
// high still gives 720 by 300.
void frm客户信息::fitPanel()
{
    // At least 720 wide; as tall as its contents, but no taller than the list (nor under 300).
    const int h = qMin(m_detailsPanel->sizeHint().height(), qMax(300, m_listArea->height()));
    m_detailsPanel->resize(qMax(m_detailsPanel->sizeHint().width(), 720), h);
}

void frm客户信息::openPanel()
{
    // An open panel is only brought to the front and keeps its size and place.
    if (m_detailsPanel->isVisible()) {
        m_detailsPanel->raise();
        return;
    }
    fitPanel();
    m_detailsPanel->openCentred();
    m_actionBar->setLocked(true);
}

// Closing has to go through here: closing the panel directly would leave the action bar locked.
void frm客户信息::hidePanel()
{
    m_detailsPanel->close();
    m_actionBar->setLocked(false);
}

void frm客户信息::文本框清空()
{
    // findChildren searches the whole widget tree, so the boxes of the action bar and the details
    // panel are included. An editable combo box owns a line edit of its own, and clearing that
    // would wipe the combo's shown text.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        if (e->parent() && qobject_cast<QComboBox*>(e->parent())) continue; // editable combo
        e->clear();
    }
    for (QPlainTextEdit* e : findChildren<QPlainTextEdit*>()) e->clear();
}

void frm客户信息::officeChosen()
{
    m_listPanel->refresh(m_actionBar->office());
    m_actionBar->enableAdd(true);
    // The refreshed list has no picked customer yet, so these commands wait for the next click or
    // search hit.
    m_actionBar->enableCustomerCommands(false);
    hidePanel();
    m_detailsPanel->hideTitle();
}

void frm客户信息::addCustomer()
{
    setMode(Mode::Adding);
    // With 0 here, a rename cannot match the new entry in renamed().
    m_editId = 0;
    // Every box of the screen is emptied, the search text too.
    文本框清空();
    // This has to follow the emptying, which would wipe any text startNew puts into the boxes.
    m_detailsPanel->startNew();
    m_actionBar->enableCustomerCommands(false);
    openPanel();
}

void frm客户信息::editCustomer()
{
    if (!m_listPanel->hasRows() || m_listPanel->currentRow() < 0) return;
    m_detailsPanel->startEdit();
    setMode(Mode::Editing);
    const qint64 id = m_listPanel->listedId(m_listPanel->currentRow());
    // The save uses this id and not the list's current row, so moving in the list cannot redirect
    // an update to another customer.
    m_editId = id;
    runGuarded([&] {
        if (auto c = loadCustomer(Db::shared(), id)) {
            m_detailsPanel->chooseType(c->isCompany());
            m_detailsPanel->showCustomer(*c);
        }
    });
    m_detailsPanel->lockNumbers();
    openPanel();
    m_detailsPanel->enableRecordCommands(true);
    m_actionBar->enableDelete(true);
}

void frm客户信息::saveCustomer()
{
    const bool company = m_detailsPanel->companyChosen();
    Customer c = m_detailsPanel->readCustomer();
    if (c.name.isEmpty()) {
        Messages::tell(company ? QStringLiteral("单位名称不能为空,请填写单位名称！") : QStringLiteral("客户姓名不能为空,请填写客户姓名！"));
        m_detailsPanel->focusName();
        return;
    }
    Db& db = Db::shared();
    // A false from the lambda or a reported error returns with the panel still open, so the entry
    // can be corrected and saved again. Only success reaches hidePanel.
    if (!runGuarded([&] {
            if (mode() != Mode::Adding) {
                c.id = m_editId;
                if (!updateCustomer(db, c)) {
                    Messages::tell(QStringLiteral("未找到您要修改的客户资料，如果要新增客户信息请点击新增按钮！"));
                    return false;
                }
                const int row = m_listPanel->currentRow();
                if (row > 0 && m_listPanel->listedId(row) == c.id) m_listPanel->showEdited(row, c);
                Messages::tell(QStringLiteral("商户信息修改保存成功！"));
            } else {
                // A new customer belongs to the office chosen in the action bar; an update leaves
                // the office alone.
                c.office = m_actionBar->office();
                if (!insertCustomer(db, c, m_detailsPanel->autoNumbered(), Session::current().CurrentUserName, QDate::currentDate())) {
                    Messages::info(QStringLiteral("已经存在相同编号的客户信息，请重新输入客户编号！"), Messages::programName());
                    return false;
                }
                // insertCustomer has put the generated or trimmed number into c, so the panel and
                // the list show what was stored. Before that call c holds only what the panel
                // supplied.
                m_detailsPanel->showNumber(c.number);
                m_listPanel->appendAdded(c);
                Messages::tell(QStringLiteral("新增商户信息保存成功！"));
                m_detailsPanel->hideTitle();
            }
            return true;
        }, tellSaveFailure))
        return;
    hidePanel();
}

void frm客户信息::removeCustomer()
{
    const int row = m_listPanel->currentRow();
    if (!m_listPanel->hasRows() || row < 0) return;
    const ListRow* listed = m_listPanel->listedAt(row);
    if (!listed) return;
    const QString number = listed->number;
    if (!Messages::askYesNo(QStringLiteral("确定要删除 %1 的客户信息吗？").arg(number), QStringLiteral("提醒"), MsgIcon::Warning)) return;
    if (!runGuarded([&] {
            // An empty answer also covers a customer someone else has already deleted; the refresh
            // below then drops the row from the list.
            const QString refused = deleteCustomer(Db::shared(), listed->id);
            if (!refused.isEmpty()) {
                Messages::info(refused, QStringLiteral("提醒"));
                return false;
            }
            return true;
        }))
        return;
    Messages::info(QStringLiteral("删除操作完成！"), Messages::appTitle(), MsgIcon::None);
    m_listPanel->refresh(m_actionBar->office());
}

void frm客户信息::search()
{
    const QString typed = m_actionBar->searchText();
    if (typed.isEmpty()) return;
    const SearchMode mode = m_actionBar->searchMode();
    std::optional<qint64> id;
    // The office only ranks the matches, so the hit may belong to another office and not be in the
    // present list. That is why an id and not a row is handed on.
    if (!runGuarded([&] { id = findCustomer(Db::shared(), mode, typed, m_actionBar->office()); })) return;
    if (!id) {
        Messages::tell(QStringLiteral("未找到您要查询的客户信息！"));
        return;
    }
    m_listPanel->showFound(*id);
    // A hit is treated like a click on its row, which enables the commands on the customer.
    listClicked();
}

void frm客户信息::listClicked()
{
    if (!m_listPanel->hasRows()) return;
    m_actionBar->enableCustomerCommands(true);
    m_listPanel->selectCurrent();
}

void frm客户信息::listDoubleClicked()
{
    if (!m_listPanel->hasRows()) return;
    editCustomer();
}

void frm客户信息::closePanel()
{
    hidePanel();
    m_detailsPanel->hideTitle();
}

void frm客户信息::openRename()
{
    // The rename starts from the list's current row, not from the fields of the panel, and does
    // nothing if that row has no customer.
    const ListRow* listed = m_listPanel->listedAt(m_listPanel->currentRow());
    if (!listed) return;
    m_detailsPanel->openRename(*listed);
}

// The name is trimmed again because saveRename trims only its own copy of the Change; untrimmed,
// the list could differ from the stored name.
void frm客户信息::renamed(const Change& change)
{
    // The list and the record fields now show the new name, so that a later save of
    // the record does not write the old English name back.
    m_listPanel->showNewName(change.customerId, change.newName.trimmed());
    // The fields are refilled only if they belong to the renamed customer, and from the stored
    // row, so they match what the save wrote.
    if (m_editId == change.customerId) {
        if (auto c = loadCustomer(Db::shared(), change.customerId)) {
            m_detailsPanel->showRenamed(*c);
        }
    }
}

void frm客户信息::leaveRename()
{
    m_detailsPanel->leaveRename();
}
