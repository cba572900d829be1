/*
 * Edits one fee period of a contract: it shows the stored terms in a panel, collects what is
 * typed, and saves or deletes after its checks and questions. setContract() supplies the contract
 * number and the settled flag that the later steps rely on. Either a stored period is loaded or a
 * new one is begun, and that adding state decides what a save writes to. Results and the clicks it
 * does not handle itself go out through callbacks, while the figures shown are passed on to the
 * receivables panel.
 */
#include "commission/feeperiodeditor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "commission/feeitemchoice.h"
#include "commission/feeperiodlist.h"
#include "commission/periodstandard.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "receivables/feeperiodpanel.h"
#include "receivables/feestandardtexts.h"
#include "receivables/periodreceivablespanel.h"
#include "receivables/periodrows.h"

using namespace receivables::feestandardscreen;

FeePeriodEditor::FeePeriodEditor(QObject* owner, const FeeItemChoice& item, const FeePeriodList& periods)
    : QObject(owner), m_item(item), m_periods(periods)
{
    panel = new FeePeriodPanel(FeePeriodPanel::Editable);
    commissionButton = new QPushButton(QStringLiteral("收费时段提成设置"));
    commissionButton->setObjectName(QStringLiteral("Command26"));
    tiersButton = new QPushButton(QStringLiteral("基本租金设置"));
    tiersButton->setObjectName(QStringLiteral("Command23"));
    panel->datesRow()->addWidget(commissionButton);
    panel->methodRow()->addWidget(tiersButton);
    saveButton = new QPushButton(QStringLiteral("存盘[&S]"));
    saveButton->setObjectName(QStringLiteral("Command4"));
    deleteButton = new QPushButton(QStringLiteral("删除一个时段"));
    deleteButton->setObjectName(QStringLiteral("Command2"));
    newButton = new QPushButton(kNewPeriod);
    newButton->setObjectName(QStringLiteral("Command1"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(newButton);
    buttons->addWidget(deleteButton);
    buttons->addWidget(saveButton);
    // The cast relies on the panel's own layout being a QVBoxLayout; the buttons go below its
    // existing rows.
    static_cast<QVBoxLayout*>(panel->layout())->addLayout(buttons);
    amountLabel = new QLabel;
    amountLabel->setObjectName(QStringLiteral("Label6(0)"));
    countLabel = new QLabel;
    countLabel->setObjectName(QStringLiteral("Label6(1)"));
    for (QLabel* l : {amountLabel, countLabel}) {
        l->setMinimumWidth(70);
        l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 160); font-weight: bold;"));
    }

    // The 365/12 rule works on the price the user types or copies from a base-rent tier;
    // a loaded period keeps its stored amount.
    panel->onAreaPriceEdited = [this] { applyAreaRule(); };
    connect(saveButton, &QPushButton::clicked, this, [this] { savePeriodClicked(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { deletePeriodClicked(); });
    connect(newButton, &QPushButton::clicked, this, [this] {
        // The callbacks are tested before use, since calling an empty std::function throws.
        if (onNewClicked) onNewClicked();
    });
    connect(commissionButton, &QPushButton::clicked, this, [this] {
        if (onCommissionClicked) onCommissionClicked();
    });
    connect(tiersButton, &QPushButton::clicked, this, [this] {
        if (onTiersClicked) onTiersClicked();
    });
}

void FeePeriodEditor::waitForItem()
{
    saveButton->setEnabled(false);
    commissionButton->setEnabled(false);
    tiersButton->setEnabled(false);
    tiersButton->hide();
}

void FeePeriodEditor::setCommissionOpen(bool open)
{
    commissionButton->setEnabled(open);
}

void FeePeriodEditor::setTiersOpen(bool open)
{
    tiersButton->setEnabled(open);
}

void FeePeriodEditor::addPanelTo(QBoxLayout* column) const
{
    column->addWidget(panel);
}

void FeePeriodEditor::addFiguresTo(QBoxLayout* row) const
{
    row->addWidget(buddyCaption(QStringLiteral("时段金额：")));
    row->addWidget(amountLabel);
    row->addWidget(buddyCaption(QStringLiteral("时段天(月)数：")));
    row->addWidget(countLabel);
}

void FeePeriodEditor::setSurchargeItems(const QList<std::pair<QString, QString>>& items)
{
    panel->setSurchargeItems(items);
}

QString FeePeriodEditor::startText() const
{
    return panel->startText();
}

QString FeePeriodEditor::endText() const
{
    return panel->endText();
}

QPoint FeePeriodEditor::panelPos() const
{
    return panel->pos();
}

// The save button stays disabled even for an open contract until loadStored(), beginNew() or
// waitForFirstPeriod() enables it, so nothing can be saved before there is something to save.
void FeePeriodEditor::setContract(const QString& contractNo, bool settled)
{
    m_contractNo = contractNo;
    m_settled = settled;
    for (QPushButton* b : {newButton, deleteButton}) b->setEnabled(!m_settled);
    saveButton->setEnabled(false);
}

// One button both starts and cancels a new period, so its caption has to change together with the
// flag.
void FeePeriodEditor::setAdding(bool adding)
{
    newButton->setText(adding ? kCancelNew : kNewPeriod);
    m_adding = adding;
    // A new period's notice start month follows its start date.
    panel->setNoticeMonthFollowsStart(adding);
}

void FeePeriodEditor::enableLocked(QWidget* w, bool on)
{
    // The new-period, delete and save commands write: a settled contract keeps them disabled.
    w->setEnabled(on && !m_settled);
}

void FeePeriodEditor::clear()
{
    panel->clear();
}

// For an item without periods: the editor goes straight into adding. The commission button is
// closed because there is no stored period yet to set commission for; beginNew() leaves that
// button as it is.
void FeePeriodEditor::waitForFirstPeriod()
{
    setAdding(true);
    enableLocked(saveButton, true);
    deleteButton->setEnabled(false);
    commissionButton->setEnabled(false);
}

void FeePeriodEditor::beginNew()
{
    setAdding(true);
    deleteButton->setEnabled(false);
    enableLocked(saveButton, true);
}

void FeePeriodEditor::focusStart()
{
    panel->focusStart();
}

void FeePeriodEditor::closeWrites()
{
    deleteButton->setEnabled(false);
    saveButton->setEnabled(false);
}

// Returns nothing, with the panel and buttons left as they were, when the period is gone or could
// not be read. Otherwise it ends any adding, opens the buttons as far as the settled flag allows
// and returns the input as shown.
std::optional<contracts::PeriodInput> FeePeriodEditor::loadStored(qint64 id)
{
    std::optional<contracts::FeePeriod> stored;
    runGuarded([&] { stored = contracts::readPeriodTerms(Db::shared(), id); });
    if (!stored) {
        Messages::tell(QStringLiteral("该收费时段已不存在，请刷新后重试！"));
        return std::nullopt;
    }
    const contracts::PeriodInput shown = contracts::editorInputOf(*stored);
    panel->showPeriod(shown);
    setAdding(false);
    enableLocked(newButton, true);
    enableLocked(deleteButton, true);
    enableLocked(saveButton, true);
    commissionButton->setEnabled(true);
    showStoredFigures(id);
    return shown;
}

// The panel knows only its own boxes; contract and fee item are filled in here, so an input taken
// directly from the panel would lack them.
contracts::PeriodInput FeePeriodEditor::typedInput() const
{
    contracts::PeriodInput in = panel->input();
    in.contractNo = m_contractNo;
    in.itemCode = m_item.code();
    in.itemName = m_item.name();
    return in;
}

// The amount is parsed back from its text, so the receivables are compared with the rounded figure
// the user sees and not with a more exact one.
void FeePeriodEditor::showFigures(const QString& amount, const QString& count)
{
    amountLabel->setText(amount);
    countLabel->setText(count);
    // The receivables' total is held against the amount as shown.
    m_receivables->setPeriodAmount(Decimal::fromText(amount));
}

// Works from the stored terms and not from the boxes, so unsaved typing does not change the
// figures.
void FeePeriodEditor::showStoredFigures(qint64 periodId)
{
    // Zeros go in first, so a failed read, a missing period or a method that generates no
    // receivables does not leave the previous period's figures on show.
    showFigures(QStringLiteral("0.00"), QStringLiteral("0.00"));
    const int places = m_receivables->precision();
    runGuarded([&] {
        const std::optional<contracts::FeePeriod> t = contracts::readPeriodTerms(Db::shared(), periodId);
        if (!t) return;
        const contracts::PeriodAmount a = contracts::periodAmount(*t, contracts::contractLeaseArea(Db::shared(), m_contractNo), places);
        if (!contracts::methodGeneratesReceivables(contracts::periodMethod(*t))) return;
        showFigures(a.amount.toString(places), QString::number(a.count));
    });
}

void FeePeriodEditor::applyAreaRule()
{
    // The lease area is passed as a function, so the database is read only if the panel calls it.
    panel->applyAreaRule([this] { return contracts::contractLeaseArea(Db::shared(), m_contractNo); }, m_receivables->precision());
}

// Only fills the boxes; the copied tier is stored when the user saves the period.
void FeePeriodEditor::showTier(const contracts::RentTier& tier)
{
    panel->showTier(tier.start, tier.end, tier.monthly.toString(2), nullableMoneyText(tier.daily), tier.remark);
    // The copied unit price reaches the fixed amount as a typed one does.
    applyAreaRule();
}

// Each step can end the save with the typed values still in the panel. The order is item, selected
// period, confirmation, checks, write, and onSaved is called only after a successful write.
void FeePeriodEditor::savePeriodClicked()
{
    if (!m_item.chosen()) {
        Messages::tell(QStringLiteral("请选择收费项目！"));
        return;
    }
    // Taken once, so that the question asked and the ID passed to the save agree.
    const bool newPeriod = adding();
    // ID 0 stands for a new period in the save call below, so changing an existing one without a
    // selected row must stop here.
    if (!newPeriod && m_periods.currentPeriodId() == 0) {
        Messages::tell(QStringLiteral("请先选择一个收费时段！"));
        return;
    }
    if (!Messages::ask(newPeriod ? QStringLiteral("您确定要保存新增的收费时段设置吗？") : QStringLiteral("您确定要保存收费标准设置吗？")))
        return;
    // Not const, because checkPeriodRefusal() tidies the rent-free lists in it, and the tidied
    // lists are what is saved.
    contracts::PeriodInput in = typedInput();
    // The questions come before the save opens its transaction: the dates and the
    // interval are checked first, then a zero amount is asked about, then the rest.
    if (const QString refusal = contracts::checkPeriodDatesAndInterval(in); !refusal.isEmpty()) {
        Messages::tell(refusal);
        return;
    }
    if (const QString q = contracts::zeroAmountQuestion(in); !q.isEmpty() && !Messages::ask(q)) {
        // After a No the cursor goes to the amount box that fits the usage-based setting, ready
        // for correction.
        panel->focusAmount(in.usageBased);
        return;
    }
    // The check tidies the rent-free lists; the boxes show them tidied either way.
    const contracts::PeriodRefusal refusal = contracts::checkPeriodRefusal(in);
    panel->showRentFree(in.rentFreeMonths, in.rentFreeDays);
    if (!refusal.message.isEmpty()) {
        if (refusal.plain)
            Messages::show(refusal.message, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        else
            Messages::tell(refusal.message);
        return;
    }
    contracts::PeriodSaveResult r;
    // A save can fail in two ways: a database error ends here through runGuarded(), while a
    // refusal comes back as a result with ok false and its own message.
    if (!runGuarded([&] { r = contracts::savePeriod(Db::shared(), in, newPeriod ? 0 : m_periods.currentPeriodId()); })) return;
    if (!r.ok) {
        Messages::tell(r.message);
        return;
    }
    Messages::tell(QStringLiteral("收费标准保存成功！"));
    // Passes the saved item's code and the ID from the result, which for a new period is known
    // only now, so the receiver can find the period again.
    if (onSaved) onSaved(in.itemCode, r.id);
}

// Without a selected period this does nothing. The second question is asked only when receivables
// are listed, because they are deleted along with the period.
void FeePeriodEditor::deletePeriodClicked()
{
    // Read before the questions, so the period deleted is the one that was current when the button
    // was clicked.
    const qint64 id = m_periods.currentPeriodId();
    if (id == 0) return;
    // The dates come from the panel's boxes, so the question shows them as they stand there.
    const QString range = QStringLiteral("【从") + panel->startText() + QStringLiteral("至") + panel->endText() + QStringLiteral("】");
    if (!Messages::ask(QStringLiteral("是否要删除") + range + QStringLiteral("时段的设置？"))) return;
    if (m_receivables->hasRows() &&
        !Messages::ask(QStringLiteral("删除") + range + QStringLiteral("时段的设置，\n将删除该时段的应收帐，您确认要删除吗？")))
        return;
    receivables::PeriodRowsResult r;
    if (!runGuarded([&] { r = commission::deleteFeePeriod(Db::shared(), id, Session::current().CurrentDeptNo); })) return;
    if (!r.ok) {
        Messages::tell(r.message);
        // The list shows what stopped the delete (a collection made meanwhile, say).
        m_receivables->listReceivables();
        return;
    }
    if (onDeleted) onDeleted();
}
