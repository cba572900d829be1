#include "commission/frm收费标准设置.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "commission/feeitemchoice.h"
#include "commission/feeperiodlist.h"
#include "commission/frm收费标准设置_columns.h"
#include "commission/periodcommissionpanel.h"
#include "commission/periodstandard.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/gridformat.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "contracts/contractheader.h"
#include "receivables/feeperiodpanel.h"
#include "receivables/feestandardgrids.h"
#include "receivables/feestandardrules.h"
#include "receivables/feestandardtexts.h"
#include "receivables/periodreceivablespanel.h"
#include "receivables/periodrows.h"
#include "receivables/renttierpanel.h"

using namespace feestandardscreen;

namespace {

QPointer<frm收费标准设置> s_openFeeStandards;

} // namespace

frm收费标准设置::frm收费标准设置(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm收费标准设置"));
    setWindowTitle(QStringLiteral("收费设置"));
    setAttribute(Qt::WA_DeleteOnClose);
    s_openFeeStandards = this;
    m_itemChoice = new FeeItemChoice(this);
    m_periods = new FeePeriodList(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->setSpacing(4);
    layout->addWidget(buildTop());
    auto* split = new QSplitter(Qt::Horizontal);
    split->setChildrenCollapsible(false);
    split->addWidget(buildPeriods());
    m_receivables = new PeriodReceivablesPanel(this);
    split->addWidget(m_receivables);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    layout->addWidget(makeOperatorStatusBar(this));

    m_commissionPanel = new PeriodCommissionPanel(this);
    m_commissionPanel->setLocked({m_periodFrame, m_receivables, m_itemChoice->itemsBox, m_itemChoice->contractItemsBox, m_close});
    m_commissionPanel->onSaved = [this](const QString& code, const QString& name) { commissionSaved(code, name); };
    m_tierPanel = new RentTierPanel(this);
    m_tierPanel->setLocked({m_periodFrame, m_receivables});
    m_tierPanel->onCopy = [this] { copyTier(); };
    wire();

    // Until a fee item is chosen the periods and the receivables stay closed.
    m_periodFrame->setEnabled(false);
    m_save->setEnabled(false);
    m_openCommission->setEnabled(false);
    m_openTiers->setEnabled(false);
    m_openTiers->hide();
    maximiseOnActivation(this);
    resize(1000, 700);
}

frm收费标准设置::~frm收费标准设置() = default;

frm收费标准设置* frm收费标准设置::openInstance()
{
    return s_openFeeStandards.data();
}

// ---------------------------------------------------------------- building

QWidget* frm收费标准设置::buildTop()
{
    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral("Label2(0)"));
    m_summary->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // A long contract summary wraps instead of widening the screen past its window.
    m_summary->setWordWrap(true);
    m_contract = new QLabel(m_summary);
    m_contract->setObjectName(QStringLiteral("Text2"));
    m_contract->hide();
    m_close = new QPushButton(QStringLiteral("关闭"));
    m_close->setObjectName(QStringLiteral("Command15"));
    m_periodAmount = new QLabel;
    m_periodAmount->setObjectName(QStringLiteral("Label6(0)"));
    m_periodCount = new QLabel;
    m_periodCount->setObjectName(QStringLiteral("Label6(1)"));
    for (QLabel* l : {m_periods->totalBox, m_periods->daysBox, m_periodAmount, m_periodCount}) {
        l->setMinimumWidth(70);
        l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 160); font-weight: bold;"));
    }

    auto* top = new QWidget;
    auto* row1 = new QHBoxLayout;
    row1->addWidget(m_summary, 1);
    row1->addWidget(buddyCaption(QStringLiteral("已设置的收费项目"), m_itemChoice->contractItemsBox));
    row1->addWidget(m_itemChoice->contractItemsBox);
    row1->addWidget(m_close);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(buddyCaption(QStringLiteral("收费项目"), m_itemChoice->itemsBox));
    row2->addWidget(m_itemChoice->itemsBox);
    row2->addSpacing(16);
    row2->addWidget(buddyCaption(QStringLiteral("时段金额：")));
    row2->addWidget(m_periodAmount);
    row2->addWidget(buddyCaption(QStringLiteral("时段天(月)数：")));
    row2->addWidget(m_periodCount);
    row2->addSpacing(16);
    row2->addWidget(buddyCaption(QStringLiteral("合计金额：")));
    row2->addWidget(m_periods->totalBox);
    row2->addWidget(buddyCaption(QStringLiteral("总天(月)数：")));
    row2->addWidget(m_periods->daysBox);
    row2->addStretch(1);
    auto* tl = new QVBoxLayout(top);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->addLayout(row1);
    tl->addLayout(row2);
    return top;
}

QWidget* frm收费标准设置::buildPeriods()
{
    m_periodFrame = new QGroupBox(QStringLiteral("收费标准明细"));
    m_periodFrame->setObjectName(QStringLiteral("Frame1"));
    m_periodEditor = new FeePeriodPanel(FeePeriodPanel::Editable);
    m_openCommission = new QPushButton(QStringLiteral("收费时段提成设置"));
    m_openCommission->setObjectName(QStringLiteral("Command26"));
    m_openTiers = new QPushButton(QStringLiteral("基本租金设置"));
    m_openTiers->setObjectName(QStringLiteral("Command23"));
    m_periodEditor->datesRow()->addWidget(m_openCommission);
    m_periodEditor->methodRow()->addWidget(m_openTiers);
    m_save = new QPushButton(QStringLiteral("存盘[&S]"));
    m_save->setObjectName(QStringLiteral("Command4"));
    m_delete = new QPushButton(QStringLiteral("删除一个时段"));
    m_delete->setObjectName(QStringLiteral("Command2"));
    m_newPeriod = new QPushButton(kNewPeriod);
    m_newPeriod->setObjectName(QStringLiteral("Command1"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_newPeriod);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_save);
    static_cast<QVBoxLayout*>(m_periodEditor->layout())->addLayout(buttons);

    auto* l = new QVBoxLayout(m_periodFrame);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(m_periods->grid, 1);
    l->addWidget(m_periodEditor);
    return m_periodFrame;
}

void frm收费标准设置::wire()
{
    // Fee items: the drop-down of every item, and the shortcut list of those with periods.
    runGuarded([this] {
        m_itemChoice->listItems(Db::shared());
        m_periodEditor->setSurchargeItems(m_itemChoice->items());
    });
    m_itemChoice->itemsBox->setCurrentIndex(-1);
    m_itemChoice->onChosen = [this] { listPeriods(); };
    connect(m_periods->grid, &Grid::cellClickedAt, this, [this](int row, int) { loadPeriod(row); });
    // The receivables follow the period list's current row, as every command of the screen does.
    connect(m_periods->grid, &QTableWidget::currentCellChanged, this, [this] { m_receivables->setPeriod(m_periods->currentPeriodId()); });
    connect(m_close, &QPushButton::clicked, this, [this] { closeScreen(this); });

    // The 365/12 rule works on the price the user types or copies from a base-rent tier;
    // a loaded period keeps its stored amount.
    connect(m_periodEditor->areaPriceBox(), &QLineEdit::textEdited, this, [this] { applyAreaRule(); });
    // A new period's notice start month follows its start date.
    connect(m_periodEditor->startBox(), &DateBox::dateChanged, this, [this](const QDate& d) {
        if (addingPeriod() && !m_periodEditor->loading()) m_periodEditor->term(7)->setText(feestandard::noticeStartMonth(d));
    });

    connect(m_newPeriod, &QPushButton::clicked, this, [this] { toggleNewPeriod(); });
    connect(m_save, &QPushButton::clicked, this, [this] { savePeriodClicked(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { deletePeriodClicked(); });
    connect(m_openCommission, &QPushButton::clicked, this, [this] { openCommission(); });
    connect(m_openTiers, &QPushButton::clicked, this, [this] { openTiers(); });
}

// ---------------------------------------------------------------- contract and items

void frm收费标准设置::setContract(const QString& contractNo, const QString& description)
{
    m_contractNo = contractNo;
    m_contract->setText(contractNo);
    m_summary->setText(description.isEmpty() ? QStringLiteral("【%1】").arg(contractNo) : description);
    // The opening steps run for every contract handed over, so the lists and the lock
    // of a settled contract always belong to the contract on screen.
    runGuarded([this] { m_settled = contracts::contractSettled(Db::shared(), m_contractNo); });
    // A settled contract keeps its period and receivable commands disabled for as long
    // as it is on screen; the next contract starts from the commands as laid out.
    for (QPushButton* b : {m_newPeriod, m_delete}) b->setEnabled(!m_settled);
    m_save->setEnabled(false);
    m_receivables->setSettled(m_settled);
    m_itemChoice->listContractItems(m_contractNo);
    // The user chooses the fee item; one already chosen is listed again for this contract.
    if (m_itemChoice->chosen()) listPeriods();
}

void frm收费标准设置::chooseItem(const QString& code)
{
    if (m_itemChoice->choose(code)) listPeriods();
}

void frm收费标准设置::enableLocked(QWidget* w, bool on)
{
    // The new-period, delete and save commands write: a settled contract keeps them disabled.
    w->setEnabled(on && !m_settled);
}

bool frm收费标准设置::addingPeriod() const
{
    return m_addingPeriod;
}

void frm收费标准设置::listPeriods()
{
    m_receivables->clear();
    clearEditor();
    m_periods->clear();
    m_receivables->setPeriod(0);
    showPeriodFigures(QString(), QString());
    m_receivables->setCommandsEnabled(false);
    const QString item = m_itemChoice->code();
    if (m_contractNo.isEmpty() || item.isEmpty()) return;
    m_openTiers->setEnabled(m_itemChoice->rentChosen());
    m_openCommission->setEnabled(true);
    m_periodFrame->setEnabled(true);
    const QList<QDate> ends = m_periods->list(m_contractNo, item);

    if (ends.isEmpty()) {
        // The item waits for its first period.
        m_newPeriod->setText(kCancelNew);
        m_addingPeriod = true;
        enableLocked(m_save, true);
        m_delete->setEnabled(false);
        m_openCommission->setEnabled(false);
        return;
    }
    const int current = feestandard::currentPeriodIndex(ends, QDate::currentDate());
    if (current >= 0)
        loadPeriod(current + 1);
    else
        m_periods->grid->setRow(-1);
}

// ---------------------------------------------------------------- the period editor

void frm收费标准设置::clearEditor()
{
    // Every box of the screen: the period's own, the receivable cell editor, the due-month
    // boxes and the commission period's dates, so that nothing typed for one period is
    // still there for the next.
    m_periodEditor->clear();
    m_receivables->clearBoxes();
    m_commissionPanel->clearDates();
}

contracts::PeriodInput frm收费标准设置::editorInput() const
{
    contracts::PeriodInput in = m_periodEditor->input();
    in.contractNo = m_contractNo;
    in.itemCode = m_itemChoice->code();
    in.itemName = m_itemChoice->name();
    return in;
}

void frm收费标准设置::showPeriodFigures(const QString& amount, const QString& count)
{
    m_periodAmount->setText(amount);
    m_periodCount->setText(count);
    // The receivables' total is held against the amount as shown.
    m_receivables->setPeriodAmount(Decimal::fromText(amount));
}

void frm收费标准设置::showPeriodAmount(qint64 periodId)
{
    showPeriodFigures(QStringLiteral("0.00"), QStringLiteral("0.00"));
    const int places = m_receivables->precision();
    runGuarded([&] {
        const std::optional<contracts::FeePeriod> t = contracts::readPeriodTerms(Db::shared(), periodId);
        if (!t) return;
        const contracts::PeriodAmount a = contracts::periodAmount(*t, contracts::contractLeaseArea(Db::shared(), m_contractNo), places);
        if (!contracts::methodGeneratesReceivables(contracts::periodMethod(*t))) return;
        showPeriodFigures(a.amount.toString(places), QString::number(a.count));
    });
}

void frm收费标准设置::loadPeriod(int row)
{
    m_receivables->hideRowButton();
    const contracts::FeePeriod* period = m_periods->periodAt(row);
    if (!period) return;
    const qint64 id = period->id;
    clearEditor();
    m_periods->grid->setRow(row);
    m_periods->grid->setCol(1);
    m_receivables->setPeriod(id);
    std::optional<contracts::FeePeriod> stored;
    runGuarded([&] { stored = contracts::readPeriodTerms(Db::shared(), id); });
    if (!stored) {
        Messages::tell(QStringLiteral("该收费时段已不存在，请刷新后重试！"));
        return;
    }
    const contracts::PeriodInput shown = contracts::editorInputOf(*stored);
    m_periodEditor->showPeriod(shown);
    m_newPeriod->setText(kNewPeriod);
    m_addingPeriod = false;
    enableLocked(m_newPeriod, true);
    enableLocked(m_delete, true);
    enableLocked(m_save, true);
    m_openCommission->setEnabled(true);
    showPeriodAmount(id);
    m_receivables->listReceivables();
    const feestandard::EditorSwitches s = feestandard::editorSwitches(shown.usageBased, shown.usage, shown.quantityIsDays);
    m_receivables->setCommandsEnabled(s.receivables);
}

void frm收费标准设置::toggleNewPeriod()
{
    if (!addingPeriod()) {
        m_newPeriod->setText(kCancelNew);
        m_addingPeriod = true;
        m_delete->setEnabled(false);
        enableLocked(m_save, true);
        clearEditor();
        m_periodEditor->startBox()->edit()->setFocus();
        m_receivables->hideCellEditor();
        m_receivables->disableRowCommands();
        m_receivables->setCommandsEnabled(false);
        m_openCommission->setEnabled(false);
        m_openTiers->setEnabled(m_itemChoice->rentChosen());
        return;
    }
    // Back to the current period; with none in the list the editor keeps waiting for one.
    m_openCommission->setEnabled(m_periods->grid->Rows() > 1);
    loadPeriod(m_periods->grid->Row() >= 1 ? m_periods->grid->Row() : 1);
}

void frm收费标准设置::savePeriodClicked()
{
    if (!m_itemChoice->chosen()) {
        Messages::tell(QStringLiteral("请选择收费项目！"));
        return;
    }
    const bool adding = addingPeriod();
    if (!adding && m_periods->currentPeriodId() == 0) {
        Messages::tell(QStringLiteral("请先选择一个收费时段！"));
        return;
    }
    if (!Messages::ask(adding ? QStringLiteral("您确定要保存新增的收费时段设置吗？") : QStringLiteral("您确定要保存收费标准设置吗？")))
        return;
    contracts::PeriodInput in = editorInput();
    // The questions come before the save opens its transaction: the dates and the
    // interval are checked first, then a zero amount is asked about, then the rest.
    if (const QString refusal = contracts::checkPeriodDatesAndInterval(in); !refusal.isEmpty()) {
        Messages::tell(refusal);
        return;
    }
    if (const QString q = contracts::zeroAmountQuestion(in); !q.isEmpty() && !Messages::ask(q)) {
        (in.usageBased ? m_periodEditor->unitPriceBox() : m_periodEditor->fixedAmountBox())->setFocus();
        return;
    }
    // The check tidies the rent-free lists; the boxes show them tidied either way.
    const QString refusal = contracts::checkPeriodInput(in);
    m_periodEditor->term(0)->setText(in.rentFreeMonths);
    m_periodEditor->term(5)->setText(in.rentFreeDays);
    if (!refusal.isEmpty()) {
        Messages::tell(refusal);
        return;
    }
    contracts::PeriodSaveResult r;
    if (!runGuarded([&] { r = contracts::savePeriod(Db::shared(), in, adding ? 0 : m_periods->currentPeriodId()); })) return;
    if (!r.ok) {
        Messages::tell(r.message);
        return;
    }
    Messages::tell(QStringLiteral("收费标准保存成功！"));
    // The list is read again, so that it shows what is stored; the saved period is loaded.
    if (!m_itemChoice->contractHasItem(in.itemCode)) m_itemChoice->listContractItems(m_contractNo);
    listPeriods();
    if (const int row = m_periods->rowOf(r.id)) loadPeriod(row);
}

void frm收费标准设置::deletePeriodClicked()
{
    const qint64 id = m_periods->currentPeriodId();
    if (id == 0) return;
    const QString range = QStringLiteral("【从") + m_periodEditor->startText() + QStringLiteral("至") + m_periodEditor->endText() +
                          QStringLiteral("】");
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
    m_itemChoice->listContractItems(m_contractNo);
    listPeriods();
    // With the last period gone the total of days is left empty.
    if (m_periods->grid->Rows() <= 1) m_periods->clearDays();
    if (m_periods->grid->Rows() > 1) {
        // No period is loaded after a delete: the user picks the next one.
        clearEditor();
        m_periods->grid->setRow(-1);
        m_receivables->setPeriod(0);
        m_receivables->clearList();
        m_delete->setEnabled(false);
        m_save->setEnabled(false);
        m_receivables->setCommandsEnabled(false);
        showPeriodFigures(QString(), QString());
    }
}

// ---------------------------------------------------------------- receivables

void frm收费标准设置::listReceivables()
{
    m_receivables->listReceivables();
}

void frm收费标准设置::receivableClicked(int row, int column)
{
    m_receivables->receivableClicked(row, column);
}

void frm收费标准设置::editorEnter()
{
    m_receivables->editorEnter();
}

// ---------------------------------------------------------------- commission standard

QRect frm收费标准设置::commissionArea() const
{
    // Over the periods and the receivables, as high as the period frame.
    const QRect frame = m_periodFrame->geometry();
    return {frame.topLeft(), QSize(qMax(200, width() - 2 * frame.left()), frame.height())};
}

void frm收费标准设置::openCommission()
{
    const contracts::FeePeriod* p = m_periods->currentPeriod();
    if (!p) return;
    PeriodCommissionPanel::Period period;
    period.id = p->id;
    period.contractNo = m_contractNo;
    period.itemText = m_itemChoice->shownText();
    period.itemName = m_itemChoice->name();
    period.startText = m_periodEditor->startText();
    period.endText = m_periodEditor->endText();
    period.modeCode = p->modeCode;
    const QRect frame = m_periodFrame->geometry();
    m_commissionPanel->open(period, QRect(frame.topLeft(), QSize(width() - 2 * frame.left(), frame.height())));
}

void frm收费标准设置::chooseMode()
{
    m_commissionPanel->chooseMode();
}

void frm收费标准设置::saveCommissionClicked()
{
    m_commissionPanel->saveClicked();
}

void frm收费标准设置::commissionSaved(const QString& code, const QString& name)
{
    m_periods->setMode(m_periods->grid->Row(), code, name);
}

// ---------------------------------------------------------------- base-rent tiers

void frm收费标准设置::openTiers()
{
    m_tierPanel->open(m_contractNo, addingPeriod(), m_periodFrame->geometry().topLeft() + m_periodEditor->pos());
}

void frm收费标准设置::applyAreaRule()
{
    if (!m_periodEditor->areaRuleChecked()) return;
    const int places = m_receivables->precision();
    const Decimal area = contracts::contractLeaseArea(Db::shared(), m_contractNo);
    // The typed price read as the save reads it (blank or no number: 0; beyond the range:
    // the overflow refusal).
    const Decimal price = Decimal::fromText(m_periodEditor->input().fixedUnitPrice);
    m_periodEditor->fixedAmountBox()->setDecimal(contracts::monthlyAmountFromAreaPrice(area, price, places), places);
}

void frm收费标准设置::copyTier()
{
    if (!addingPeriod()) return;
    const std::optional<contracts::RentTier> t = m_tierPanel->chosenTier();
    if (!t) return;
    m_periodEditor->showTier(t->start, t->end, t->monthly.toString(2), nullableMoneyText(t->daily), t->remark);
    // The copied unit price reaches the fixed amount as a typed one does.
    applyAreaRule();
    m_tierPanel->close();
}

void frm收费标准设置::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (m_receivables) m_receivables->hideCellEditor();
    if (m_commissionPanel) m_commissionPanel->fitInto(commissionArea());
}
