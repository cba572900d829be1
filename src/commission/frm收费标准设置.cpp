#include "commission/frm收费标准设置.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "commission/feeitemchoice.h"
#include "commission/feeperiodeditor.h"
#include "commission/feeperiodlist.h"
#include "commission/periodcommissionpanel.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "contracts/contractheader.h"
#include "receivables/feeperiodpanel.h"
#include "receivables/feestandardrules.h"
#include "receivables/periodreceivablespanel.h"
#include "receivables/renttierpanel.h"

namespace feestandard = receivables::feestandard;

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
    m_editor = new FeePeriodEditor(this, *m_itemChoice, *m_periods);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->setSpacing(4);
    layout->addWidget(buildTop());
    auto* split = new QSplitter(Qt::Horizontal);
    split->setChildrenCollapsible(false);
    split->addWidget(buildPeriods());
    m_receivables = new PeriodReceivablesPanel(this);
    m_editor->setReceivables(m_receivables);
    split->addWidget(m_receivables);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    layout->addWidget(makeOperatorStatusBar(this));

    m_commissionPanel = new PeriodCommissionPanel(this);
    m_itemChoice->lockWhileOpen(*m_commissionPanel, {m_periodFrame, m_receivables}, {m_close});
    m_commissionPanel->onSaved = [this](const QString& code, const QString& name) { commissionSaved(code, name); };
    m_tierPanel = new RentTierPanel(this);
    m_tierPanel->setLocked({m_periodFrame, m_receivables});
    m_tierPanel->onCopy = [this] { copyTier(); };
    wire();

    // Until a fee item is chosen the periods and the receivables stay closed.
    m_periodFrame->setEnabled(false);
    m_editor->waitForItem();
    maximiseOnActivation(this);
    resize(1000, 700);
}

frm收费标准设置::~frm收费标准设置() = default;

frm收费标准设置* frm收费标准设置::openInstance()
{
    return s_openFeeStandards.data();
}

qint64 frm收费标准设置::currentPeriodId() const
{
    return m_periods->currentPeriodId();
}

bool frm收费标准设置::addingPeriod() const
{
    return m_editor->adding();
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

    auto* top = new QWidget;
    auto* row1 = new QHBoxLayout;
    row1->addWidget(m_summary, 1);
    m_itemChoice->addContractItemsTo(row1);
    row1->addWidget(m_close);
    auto* row2 = new QHBoxLayout;
    m_itemChoice->addItemsTo(row2);
    row2->addSpacing(16);
    m_editor->addFiguresTo(row2);
    row2->addSpacing(16);
    m_periods->addTotalsTo(row2);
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
    auto* l = new QVBoxLayout(m_periodFrame);
    l->setContentsMargins(4, 4, 4, 4);
    m_periods->addListTo(l);
    m_editor->addPanelTo(l);
    return m_periodFrame;
}

void frm收费标准设置::wire()
{
    // Fee items: the drop-down of every item, and the shortcut list of those with periods.
    m_itemChoice->listItems();
    m_editor->setSurchargeItems(m_itemChoice->items());
    m_itemChoice->onChosen = [this] { listPeriods(); };
    m_periods->onRowClicked = [this](int row) { loadPeriod(row); };
    // The receivables follow the period list's current row, as every command of the screen does.
    m_periods->onCurrentChanged = [this] { m_receivables->setPeriod(m_periods->currentPeriodId()); };
    connect(m_close, &QPushButton::clicked, this, [this] { closeScreen(this); });

    m_editor->onNewClicked = [this] { toggleNewPeriod(); };
    m_editor->onSaved = [this](const QString& itemCode, qint64) { periodSaved(itemCode); };
    m_editor->onDeleted = [this] { periodDeleted(); };
    m_editor->onCommissionClicked = [this] { openCommission(); };
    m_editor->onTiersClicked = [this] { openTiers(); };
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
    m_editor->setContract(m_contractNo, m_settled);
    m_receivables->setSettled(m_settled);
    m_itemChoice->listContractItems(m_contractNo);
    // The user chooses the fee item; one already chosen is listed again for this contract.
    if (m_itemChoice->chosen()) listPeriods();
}

void frm收费标准设置::chooseItem(const QString& code)
{
    if (m_itemChoice->choose(code)) listPeriods();
}

// ---------------------------------------------------------------- periods

void frm收费标准设置::listPeriods()
{
    m_receivables->clear();
    clearEditor();
    m_periods->clear();
    m_receivables->setPeriod(0);
    m_editor->showFigures(QString(), QString());
    m_receivables->setCommandsEnabled(false);
    const QString item = m_itemChoice->code();
    if (m_contractNo.isEmpty() || item.isEmpty()) return;
    m_editor->setTiersOpen(m_itemChoice->rentChosen());
    m_editor->setCommissionOpen(true);
    m_periodFrame->setEnabled(true);
    const QList<QDate> ends = m_periods->list(m_contractNo, item);

    if (ends.isEmpty()) {
        // The item waits for its first period.
        m_editor->waitForFirstPeriod();
        return;
    }
    const int current = feestandard::currentPeriodIndex(ends, QDate::currentDate());
    if (current >= 0)
        loadPeriod(current + 1);
    else
        m_periods->setCurrentRow(-1);
}

void frm收费标准设置::clearEditor()
{
    // So that nothing typed for one period is still there for the next.
    m_editor->clear();
    m_receivables->clearBoxes();
    m_commissionPanel->clearDates();
}

void frm收费标准设置::loadPeriod(int row)
{
    m_receivables->hideRowButton();
    const contracts::FeePeriod* period = m_periods->periodAt(row);
    if (!period) return;
    const qint64 id = period->id;
    clearEditor();
    m_periods->select(row);
    m_receivables->setPeriod(id);
    const std::optional<contracts::PeriodInput> shown = m_editor->loadStored(id);
    if (!shown) return;
    m_receivables->listReceivables();
    const feestandard::EditorSwitches s = feestandard::editorSwitches(shown->usageBased, shown->usage, shown->quantityIsDays);
    m_receivables->setCommandsEnabled(s.receivables);
}

void frm收费标准设置::toggleNewPeriod()
{
    if (!m_editor->adding()) {
        m_editor->beginNew();
        clearEditor();
        m_editor->focusStart();
        m_receivables->hideCellEditor();
        m_receivables->disableRowCommands();
        m_receivables->setCommandsEnabled(false);
        m_editor->setCommissionOpen(false);
        m_editor->setTiersOpen(m_itemChoice->rentChosen());
        return;
    }
    // Back to the current period; with none in the list the editor keeps waiting for one.
    m_editor->setCommissionOpen(m_periods->lastRow() >= 1);
    loadPeriod(m_periods->currentRow() >= 1 ? m_periods->currentRow() : 1);
}

void frm收费标准设置::periodSaved(const QString& itemCode)
{
    // The list is read again, so that it shows what is stored; the last period of the
    // list is then the current one and loaded, whichever period was saved.
    if (!m_itemChoice->contractHasItem(itemCode)) m_itemChoice->listContractItems(m_contractNo);
    listPeriods();
    if (const int last = m_periods->lastRow(); last >= 1) loadPeriod(last);
}

void frm收费标准设置::periodDeleted()
{
    m_itemChoice->listContractItems(m_contractNo);
    listPeriods();
    // With the last period gone the total of days is left empty.
    if (m_periods->lastRow() < 1) m_periods->clearDays();
    if (m_periods->lastRow() >= 1) {
        // No period is loaded after a delete: the user picks the next one.
        clearEditor();
        m_periods->setCurrentRow(-1);
        m_receivables->setPeriod(0);
        m_receivables->clearList();
        m_editor->closeWrites();
        m_receivables->setCommandsEnabled(false);
        m_editor->showFigures(QString(), QString());
    }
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
    period.startText = m_editor->startText();
    period.endText = m_editor->endText();
    period.modeCode = p->modeCode;
    const QRect frame = m_periodFrame->geometry();
    m_commissionPanel->open(period, QRect(frame.topLeft(), QSize(width() - 2 * frame.left(), frame.height())));
}

void frm收费标准设置::commissionSaved(const QString& code, const QString& name)
{
    m_periods->setMode(m_periods->currentRow(), code, name);
}

// ---------------------------------------------------------------- base-rent tiers

void frm收费标准设置::openTiers()
{
    m_tierPanel->open(m_contractNo, m_editor->adding(), m_periodFrame->geometry().topLeft() + m_editor->panelPos());
}

void frm收费标准设置::copyTier()
{
    if (!m_editor->adding()) return;
    const std::optional<contracts::RentTier> t = m_tierPanel->chosenTier();
    if (!t) return;
    m_editor->showTier(*t);
    m_tierPanel->close();
}

void frm收费标准设置::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (m_receivables) m_receivables->hideCellEditor();
    if (m_commissionPanel) m_commissionPanel->fitInto(commissionArea());
}
