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

using namespace owners;

namespace {

// The refusals of terminating and deleting an owner are plain boxes: no icon, no title of their own.
void ownerNote(const QString& text)
{
    Messages::info(text, Messages::appTitle(), MsgIcon::None);
}

} // namespace

Frm业主信息::Frm业主信息(QWidget* parent) : ListScreen(QStringLiteral("Frm业主信息"), QStringLiteral("商户信息"), parent)
{
    buildUi();
    maximiseOnActivation(this);
    const Session& s = Session::current();
    addStatusPanels(statusBar, operatorPanelTexts(s), 5);
    runGuarded([&] {
        Db& db = Db::shared();
        for (const reference::OfficeChoice& o : reference::userOffices(db, Session::current(), AppContext::current().HasSpecialReview))
            actionBar->officeChoice->addCoded(o.code, o.name);
        editPanel->loadAttributes();
        feePanel->loadChoices();
    });
    actionBar->officeChoice->setCurrentIndex(-1);
    feePanel->itemChoice->setCurrentIndex(-1);
    actionBar->addButton->setEnabled(false);
    enableOwnerCommands(false);
    resize(1100, 640);
}

void Frm业主信息::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 0);
    actionBar = new OwnerActionBar(this);
    root->addWidget(actionBar);
    auto* title = new QLabel(QStringLiteral("商户列表"), this);
    root->addWidget(title);

    m_area = new QWidget(this);
    auto* areaLayout = new QVBoxLayout(m_area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    listPanel = new OwnerListPanel(m_area);
    areaLayout->addWidget(listPanel);
    root->addWidget(m_area, 1);
    statusBar = newStatusBar(this);
    root->addWidget(statusBar);

    editPanel = new OwnerEditPanel(m_area);
    holdingsPanel = new OwnerHoldingsPanel(m_area);
    feePanel = new OwnerFeePanel(m_area);
    wireUp();
}

void Frm业主信息::wireUp()
{
    connect(actionBar->officeChoice, &QComboBox::activated, this, [this](int) { officeChosen(); });
    connect(listPanel->grid, &Grid::cellClickedAt, this, [this](int, int) { rowClick(); });
    connect(actionBar->addButton, &QPushButton::clicked, this, [this] { addOwner(); });
    connect(actionBar->editButton, &QPushButton::clicked, this, [this] { editOwner(); });
    connect(actionBar->deleteButton, &QPushButton::clicked, this, [this] { removeOwner(); });
    connect(actionBar->terminateButton, &QPushButton::clicked, this, [this] { endOwner(); });
    connect(actionBar->holdingsButton, &QPushButton::clicked, this, [this] { showHoldings(); });
    connect(actionBar->exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });

    editPanel->onClose = [this] { closeEdit(); };
    connect(editPanel->save, &QPushButton::clicked, this, [this] { saveOwner(); });
    connect(editPanel->closeButton, &QPushButton::clicked, this, [this] { closeEdit(); });

    holdingsPanel->onTotal = [this](const Decimal& total) { listPanel->showArea(total); };
    holdingsPanel->onLeave = [this] { lockList(false); };
    connect(holdingsPanel->feesButton, &QPushButton::clicked, this, [this] { openFees(); });

    feePanel->onLeave = [this] { lockList(false); };
}

void Frm业主信息::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    for (QWidget* p : {static_cast<QWidget*>(editPanel), static_cast<QWidget*>(holdingsPanel), static_cast<QWidget*>(feePanel)})
        if (p->isVisible()) centre(p);
}

void Frm业主信息::centre(QWidget* panel)
{
    panel->move(centredIn(m_area->rect(), panel->size()));
}

void Frm业主信息::enableOwnerCommands(bool on)
{
    actionBar->enableOwnerCommands(on);
    holdingsPanel->feesButton->setEnabled(on);
}

void Frm业主信息::lockList(bool locked)
{
    actionBar->lock(locked);
    holdingsPanel->feesButton->setEnabled(!locked);
    listPanel->grid->setEnabled(!locked);
}

void Frm业主信息::officeChosen()
{
    const QString office = actionBar->officeChoice->code();
    holdingsPanel->unitPickerTitle->setText(QStringLiteral("商场：") + actionBar->officeChoice->name());
    Grid* g = listPanel->grid;
    g->setRedraw(false);
    listPanel->clear();
    runGuarded([&] {
        listPanel->showOwners(listOwners(Db::shared(), office, QDate::currentDate()));
        holdingsPanel->fillUnits(office);
    });
    g->setRedraw(true);
    actionBar->addButton->setEnabled(true);
    enableOwnerCommands(false);
}

void Frm业主信息::rowClick()
{
    editPanel->hide();
    holdingsPanel->hide();
    const int row = listPanel->currentRow();
    if (row < 0) return;
    listPanel->grid->selectRow(row);
    const ListedOwner* kept = listPanel->ownerAt(row);
    enableOwnerCommands(!kept || !kept->owner.terminated);
}

void Frm业主信息::addOwner()
{
    setMode(Mode::Adding);
    editPanel->startNew();
    centre(editPanel);
    editPanel->show();
    editPanel->raise();
    lockList(true);
}

void Frm业主信息::editOwner()
{
    const ListedOwner* kept = listPanel->ownerAt(listPanel->currentRow());
    if (!kept) return;
    editPanel->startEditing(kept->owner, kept->area);
    setMode(Mode::Editing);
    centre(editPanel);
    editPanel->show();
    editPanel->raise();
    lockList(true);
}

void Frm业主信息::saveOwner()
{
    if (!editPanel->requiredFilled()) return;
    Owner o;
    editPanel->readOwner(o);
    Db& db = Db::shared();
    int row = listPanel->currentRow();
    if (!runGuarded([&] {
            if (mode() != Mode::Adding) {
                const ListedOwner* kept = listPanel->ownerAt(row);
                if (!kept) return false;
                o.id = kept->owner.id;
                o.number = kept->owner.number;
                if (!updateOwner(db, o)) {
                    Messages::tell(QStringLiteral("出现未知错误！"));
                    return false;
                }
                o.terminated = kept->owner.terminated;
            } else {
                o.office = actionBar->officeChoice->code();
                if (!insertOwner(db, o, editPanel->autoNumber->isChecked())) {
                    Messages::tell(QStringLiteral("您输入的业主编号已经被使用，请输入新的编号！"));
                    return false;
                }
                editPanel->boxes[0]->setText(o.number);
                row = listPanel->appendRow();
            }
            return true;
        }))
        return;
    listPanel->writeOwner(row, o);
    rowClick();
    editPanel->hide();
    lockList(false);
    rowClick();
}

void Frm业主信息::closeEdit()
{
    editPanel->hide();
    lockList(false);
    enableOwnerCommands(false);
    rowClick();
}

void Frm业主信息::endOwner()
{
    const int row = listPanel->currentRow();
    const ListedOwner* kept = listPanel->ownerAt(row);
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
            if (terminateOwner(db, number, QDate::currentDate()) == EndResult::HoldingsOpen) {
                ownerNote(name + QStringLiteral("的产业未全部终止或删除，不能终止该业主！"));
                return false;
            }
            return true;
        }))
        return;
    listPanel->markTerminated(row);
    enableOwnerCommands(false);
}

void Frm业主信息::removeOwner()
{
    const int row = listPanel->currentRow();
    const ListedOwner* kept = listPanel->ownerAt(row);
    if (!kept) return;
    const QString number = kept->owner.number;
    const QString name = kept->owner.name;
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
            switch (deleteOwner(db, number, QDate::currentDate())) {
            case EndResult::HoldingsOpen: ownerNote(openText); return false;
            case EndResult::Collected: ownerNote(paidText); return false;
            case EndResult::MonthClosed: Messages::info(QStringLiteral("该月已封帐,不能删除!")); return false;
            default: break;
            }
            return true;
        }))
        return;
    listPanel->removeRow(row);
    actionBar->addButton->setEnabled(true);
    enableOwnerCommands(false);
}

void Frm业主信息::showHoldings()
{
    const ListedOwner* kept = listPanel->ownerAt(listPanel->currentRow());
    if (!kept) return;
    const OwnerHoldingsPanel::Holder holder{kept->owner.number, kept->owner.name, kept->owner.contact};
    if (!runGuarded([&] { holdingsPanel->load(holder); })) return;
    centre(holdingsPanel);
    holdingsPanel->show();
    holdingsPanel->raise();
    holdingsPanel->boxes[0]->setFocus();
    lockList(true);
}

void Frm业主信息::openFees()
{
    const std::optional<qint64> account = holdingsPanel->chosenAccount();
    if (!account) return;
    if (!feePanel->open(*account)) return;
    centre(feePanel);
    feePanel->show();
    feePanel->raise();
    lockList(true);
}
