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

using namespace customers;

namespace {

// A failed save (record or rename) names the error's number and description under the program's name.
void tellSaveFailure(const DbError& e)
{
    Messages::error(e.isRefusal() ? e.text() : e.plainLead() + e.nativeCode() + QLatin1Char(' ') + e.description());
}

} // namespace

frm客户信息::frm客户信息(QWidget* parent) : ListScreen(QStringLiteral("frm客户信息"), QStringLiteral("商户信息"), parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 0);
    actionBar = new CustomerActionBar(this);
    root->addWidget(actionBar);
    buildCustomerList(root);
    buildDetailsPanel();
    wireUp();
    maximiseOnActivation(this);
    whenActivated(this, [this] { detailsPanel->fillFixedLists(); });

    // Opening the screen.
    文本框清空();
    const Session& s = Session::current();
    addStatusPanels(statusBar, operatorPanelTexts(s), 5);
    runGuarded([&] {
        for (const reference::OfficeChoice& o :
             reference::userOffices(Db::shared(), Session::current(), AppContext::current().HasSpecialReview))
            actionBar->officeChoice->addCoded(o.code, o.name);
        detailsPanel->loadAttributes();
    });
    actionBar->officeChoice->setCurrentIndex(-1);
    detailsPanel->fillFixedLists();
    detailsPanel->chooseType(true);
    resize(1100, 640);
}

void frm客户信息::buildCustomerList(QVBoxLayout* root)
{
    // The list; the details panel floats over it.
    m_listArea = new QWidget(this);
    auto* listLayout = new QVBoxLayout(m_listArea);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listPanel = new CustomerListPanel(m_listArea);
    listLayout->addWidget(listPanel);
    root->addWidget(m_listArea, 1);
    statusBar = newStatusBar(this);
    root->addWidget(statusBar);
}

void frm客户信息::buildDetailsPanel()
{
    detailsPanel = new CustomerDetailsPanel(m_listArea);
    // While the panel is open the list, the office choice and the tool strip wait.
    detailsPanel->setLocked({listPanel->grid, actionBar->officeChoice, actionBar->toolStrip});
    detailsPanel->onClose = [this] { closePanel(); };
    detailsPanel->renameFrame->onRenamed = [this](const Change& change) { renamed(change); };
    detailsPanel->renameFrame->onLeave = [this] { leaveRename(); };
    actionBar->addButton->setEnabled(false);
    actionBar->enableCustomerCommands(false);
}

void frm客户信息::wireUp()
{
    // Wiring.
    connect(actionBar->officeChoice, &QComboBox::activated, this, [this](int) { officeChosen(); });
    connect(actionBar->searchButton, &QPushButton::clicked, this, [this] { search(); });
    connect(actionBar->searchText, &QLineEdit::returnPressed, this, [this] { search(); });
    connect(actionBar->addButton, &QPushButton::clicked, this, [this] { addCustomer(); });
    connect(actionBar->editButton, &QPushButton::clicked, this, [this] { editCustomer(); });
    connect(actionBar->deleteButton, &QPushButton::clicked, this, [this] { removeCustomer(); });
    connect(actionBar->exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(detailsPanel->autoNumber, &QCheckBox::clicked, this, [this] {
        if (mode() == Mode::Adding) detailsPanel->followAutoNumber();
    });
    connect(detailsPanel->save, &QPushButton::clicked, this, [this] { saveCustomer(); });
    connect(detailsPanel->closeButton, &QPushButton::clicked, this, [this] { closePanel(); });
    connect(listPanel->grid, &Grid::cellClickedAt, this, [this](int, int) { listClicked(); });
    connect(listPanel->grid, &Grid::cellDoubleClickedAt, this, [this](int, int) { listDoubleClicked(); });
    connect(detailsPanel->rename, &QPushButton::clicked, this, [this] { openRename(); });
}

void frm客户信息::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (!detailsPanel->isVisible()) return;
    fitPanel();
    detailsPanel->keepInside();
}

void frm客户信息::fitPanel()
{
    // At least 720 wide; as tall as its contents, but no taller than the list (nor under 300).
    const int h = qMin(detailsPanel->sizeHint().height(), qMax(300, m_listArea->height()));
    detailsPanel->resize(qMax(detailsPanel->sizeHint().width(), 720), h);
}

void frm客户信息::openPanel()
{
    if (detailsPanel->isVisible()) {
        detailsPanel->raise();
        return;
    }
    fitPanel();
    detailsPanel->openCentred();
}

void frm客户信息::文本框清空()
{
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        if (e->parent() && qobject_cast<QComboBox*>(e->parent())) continue; // editable combo
        e->clear();
    }
    for (QPlainTextEdit* e : findChildren<QPlainTextEdit*>()) e->clear();
}

void frm客户信息::officeChosen()
{
    listPanel->refresh(actionBar->officeChoice->code());
    actionBar->addButton->setEnabled(true);
    actionBar->enableCustomerCommands(false);
    detailsPanel->close();
    detailsPanel->title->hide();
}

void frm客户信息::addCustomer()
{
    setMode(Mode::Adding);
    m_editId = 0;
    // Every box of the screen is emptied, the search text too.
    文本框清空();
    detailsPanel->startNew();
    actionBar->enableCustomerCommands(false);
    openPanel();
}

void frm客户信息::editCustomer()
{
    if (!listPanel->hasRows() || listPanel->currentRow() < 0) return;
    detailsPanel->customerType[0]->setEnabled(false);
    detailsPanel->customerType[1]->setEnabled(false);
    detailsPanel->autoNumber->setEnabled(false);
    setMode(Mode::Editing);
    detailsPanel->title->hide();
    const qint64 id = listPanel->listedId(listPanel->currentRow());
    m_editId = id;
    runGuarded([&] {
        if (auto c = loadCustomer(Db::shared(), id)) {
            detailsPanel->chooseType(c->isCompany());
            detailsPanel->showCustomer(*c);
        }
    });
    detailsPanel->companyNo->setReadOnly(true);
    detailsPanel->personNo->setReadOnly(true);
    openPanel();
    detailsPanel->save->setEnabled(true);
    actionBar->deleteButton->setEnabled(true);
    detailsPanel->rename->setEnabled(true);
}

void frm客户信息::saveCustomer()
{
    const bool company = detailsPanel->customerType[0]->isChecked();
    Customer c = detailsPanel->readCustomer();
    if (c.name.isEmpty()) {
        Messages::tell(company ? QStringLiteral("单位名称不能为空,请填写单位名称！") : QStringLiteral("客户姓名不能为空,请填写客户姓名！"));
        (company ? detailsPanel->companyName : detailsPanel->personName)->setFocus();
        return;
    }
    Db& db = Db::shared();
    if (!runGuarded([&] {
            if (mode() != Mode::Adding) {
                c.id = m_editId;
                if (!updateCustomer(db, c)) {
                    Messages::tell(QStringLiteral("未找到您要修改的客户资料，如果要新增客户信息请点击新增按钮！"));
                    return false;
                }
                const int row = listPanel->currentRow();
                if (row > 0 && listPanel->listedId(row) == c.id) listPanel->showEdited(row, c);
                Messages::tell(QStringLiteral("商户信息修改保存成功！"));
            } else {
                c.office = actionBar->officeChoice->code();
                if (!insertCustomer(db, c, detailsPanel->autoNumber->isChecked(), Session::current().CurrentUserName, QDate::currentDate())) {
                    Messages::info(QStringLiteral("已经存在相同编号的客户信息，请重新输入客户编号！"), Messages::programName());
                    return false;
                }
                (company ? detailsPanel->companyNo : detailsPanel->personNo)->setText(c.number);
                listPanel->appendAdded(c);
                Messages::tell(QStringLiteral("新增商户信息保存成功！"));
                detailsPanel->title->hide();
            }
            return true;
        }, tellSaveFailure))
        return;
    detailsPanel->close();
}

void frm客户信息::removeCustomer()
{
    const int row = listPanel->currentRow();
    if (!listPanel->hasRows() || row < 0) return;
    const ListRow* listed = listPanel->listedAt(row);
    if (!listed) return;
    const QString number = listed->number;
    if (!Messages::askYesNo(QStringLiteral("确定要删除 %1 的客户信息吗？").arg(number), QStringLiteral("提醒"), MsgIcon::Warning)) return;
    if (!runGuarded([&] {
            const QString refused = deleteCustomer(Db::shared(), listed->id);
            if (!refused.isEmpty()) {
                Messages::info(refused, QStringLiteral("提醒"));
                return false;
            }
            return true;
        }))
        return;
    Messages::info(QStringLiteral("删除操作完成！"), Messages::appTitle(), MsgIcon::None);
    listPanel->refresh(actionBar->officeChoice->code());
}

void frm客户信息::search()
{
    const QString typed = actionBar->searchText->text();
    if (typed.isEmpty()) return;
    const SearchMode mode = actionBar->searchMode();
    std::optional<qint64> id;
    if (!runGuarded([&] { id = findCustomer(Db::shared(), mode, typed, actionBar->officeChoice->code()); })) return;
    if (!id) {
        Messages::tell(QStringLiteral("未找到您要查询的客户信息！"));
        return;
    }
    listPanel->showFound(*id);
    listClicked();
}

void frm客户信息::listClicked()
{
    if (!listPanel->hasRows()) return;
    actionBar->enableCustomerCommands(true);
    listPanel->selectCurrent();
}

void frm客户信息::listDoubleClicked()
{
    if (!listPanel->hasRows()) return;
    editCustomer();
}

void frm客户信息::closePanel()
{
    detailsPanel->close();
    detailsPanel->title->hide();
}

void frm客户信息::openRename()
{
    const ListRow* listed = listPanel->listedAt(listPanel->currentRow());
    if (!listed) return;
    detailsPanel->save->setEnabled(false);
    detailsPanel->rename->setEnabled(false);
    detailsPanel->companyFrame->hide();
    detailsPanel->personFrame->hide();
    detailsPanel->renameFrame->open(*listed);
}

void frm客户信息::renamed(const Change& change)
{
    // The list and the record fields now show the new name, so that a later save of
    // the record does not write the old English name back.
    listPanel->showNewName(change.customerId, change.newName.trimmed());
    if (m_editId == change.customerId) {
        if (auto c = loadCustomer(Db::shared(), change.customerId)) {
            detailsPanel->customerType[c->isCompany() ? 0 : 1]->setChecked(true);
            detailsPanel->showCustomer(*c);
        }
    }
}

void frm客户信息::leaveRename()
{
    detailsPanel->renameFrame->hide();
    detailsPanel->chooseType(detailsPanel->companyChosen());
    detailsPanel->save->setEnabled(true);
    detailsPanel->rename->setEnabled(true);
    detailsPanel->closeButton->setEnabled(true);
}
