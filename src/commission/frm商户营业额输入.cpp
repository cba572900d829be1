/*
 * Records the monthly turnover of a contract, works out the commission on it and turns the lines
 * into receivables. The user goes from office to contract, fee period and commission mode, and
 * confirming the mode fills the grid. The period and mode are read from their panels long after
 * these have closed, so the panels' choices are shared state for calculating, saving and
 * generating. m_turnoverLines holds the lines behind the grid rows; a settled line takes no more
 * editing or deleting. Generating first saves and lists the lines again, then hands the rows that
 * qualify to the database code.
 */
#include "commission/frm商户营业额输入.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "commission/authorisationpanel.h"
#include "commission/chosenperiodband.h"
#include "commission/dbfailuretext.h"
#include "commission/frm商户营业额输入_columns.h"
#include "commission/periodchoicepanels.h"
#include "commission/processors.h"
#include "commission/receivablemonthchoice.h"
#include "commission/standardsviewpanel.h"
#include "commission/turnoverlines.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/text.h"

using namespace commission;

// The order of the headings has to match the turnover::Col constants by which gridClicked() tells
// the cells apart. The nameless columns of width 0 at the end exist in the grid but aren't seen.
frm商户营业额输入::frm商户营业额输入(QWidget* parent)
    : CommissionFrame(QStringLiteral("frm商户营业额输入"), S("商户营业额提成处理"), S("商户营业额提成应收账处理"), S("商户营业额数据采集"),
                      S("商场合同列表(双击合同弹出收费时段)"),
                      {{S("序"), 400, Grid::AlignLeft},
                       {S("商户编号"), 1100, Grid::AlignLeft},
                       {S("商户名称"), 1500, Grid::AlignLeft},
                       {S("合同编号"), 1300, Grid::AlignLeft},
                       {S("合同名称"), 1600, Grid::AlignLeft},
                       {S("应收年月"), 900, Grid::AlignCenter},
                       {S("营业额"), 1400, Grid::AlignRight},
                       {S("采集日期"), 1100, Grid::AlignLeft},
                       {S("应收金额"), 1100, Grid::AlignRight},
                       {S("备注"), 2600, Grid::AlignLeft},
                       {S("应收生成"), 850, Grid::AlignCenter},
                       {S("提成算法"), 850, Grid::AlignCenter},
                       {S("提成标准"), 850, Grid::AlignCenter},
                       {QString(), 0, Grid::AlignLeft},
                       {QString(), 0, Grid::AlignLeft},
                       {QString(), 0, Grid::AlignLeft},
                       {QString(), 0, Grid::AlignLeft},
                       {QString(), 0, Grid::AlignLeft},
                       {QString(), 0, Grid::AlignLeft},
                       {QString(), 0, Grid::AlignLeft},
                       {QString(), 0, Grid::AlignLeft},
                       {QString(), 0, Grid::AlignLeft}},
                      parent)
{
    m_periodBand = new ChosenPeriodBand(m_titleBand, m_gridPanel, this);
    m_monthChoice = new ReceivableMonthChoice(m_selectionPanel, this);
    m_saveButton = namedButton(m_buttonBarFrame, S("保存"), QStringLiteral("Command1"));
    m_deleteButton = namedButton(m_buttonBarFrame, S("删除"), QStringLiteral("Command4"));
    m_generateButton = namedButton(m_buttonBarFrame, S("生成应收账"), QStringLiteral("Command5"));
    m_generationRun = namedButton(m_buttonBarFrame, S("应收账处理"), QStringLiteral("Command3"));
    m_generationRun->hide();
    buttonBar()->insertWidget(0, m_saveButton);
    buttonBar()->insertWidget(1, m_deleteButton);
    buttonBar()->insertWidget(2, m_generateButton);

    m_turnoverLines = new TurnoverLines(m_rowGrid);
    // Asked at the time of typing, because the basis changes with the period: on a yearly basis
    // the amount may be entered by hand.
    m_turnoverLines->amountIsTyped = [this] { return m_periodBand->yearlyBasis(); };
    m_turnoverLines->onTurnoverTyped = [this](int row, const QString& number) { computeCommission(row, number); };

    // The period and mode panels hold the office and the grid while the user chooses: the
    // modes and the load take the contract still chosen in List1. The standards panel
    // holds nothing, a click on another cell closes it. Both dragged panels go as far as
    // the user takes them.
    const QList<QWidget*> officeAndGrid{m_office, m_rowGrid};
    m_periodsPanel = new TurnoverPeriodsPanel(this, officeAndGrid);
    m_periodsPanel->setDragLimited(false);
    m_periodsPanel->onClose = [this] { closePeriodPanels(); };
    m_periodsPanel->onPeriodClicked = [this] { periodClicked(); };
    m_modesPanel = new TurnoverModesPanel(this, officeAndGrid);
    m_modesPanel->onConfirmed = [this] { confirmClicked(); };
    m_standardsPanel = new TurnoverStandardsPanel(this, {});
    m_standardsPanel->setDragLimited(false);
    m_standardsPanel->onClose = [this] { closeStandards(); };
    m_standardsPanel->onCloseClicked = [this] { closeStandards(); };
    m_authorisationPanel = new GenerationAuthorisationPanel(this, {m_selectionPanel, m_gridPanel, m_buttonBarFrame});
    m_authorisationPanel->onAuthorised = [this](const QString& account) {
        setPanesEnabled(true);
        // The account has to be set before the run starts, since runGeneration() copies it into
        // the requests as the authoriser.
        当前授权账号 = account;
        runGeneration();
    };
    m_authorisationPanel->onCancelled = [this] {
        setPanesEnabled(true);
        当前授权账号.clear();
    };
    m_progressPanel = makePanel(QStringLiteral("Picture7"), QString());
    auto* progress = new QLabel(S("正在生成应收账，请稍等......"), m_progressPanel);
    progress->setObjectName(QStringLiteral("Label5"));
    m_progressPanel->bodyLayout()->addWidget(progress);
    // The user can't close this panel; finish() in runGeneration() takes it away.
    m_progressPanel->closeMark()->hide();
    m_progressPanel->setLocked({});

    connect(m_sideList, &QListWidget::itemClicked, this, [this] { contractClicked(); });
    connect(m_sideList, &QListWidget::itemDoubleClicked, this, [this] { contractDoubleClicked(); });
    connect(m_rowGrid, &Grid::cellClickedAt, this, [this](int row, int col) { gridClicked(row, col); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(m_generateButton, &QPushButton::clicked, this, [this] { generateClicked(); });
    connect(m_generationRun, &QPushButton::clicked, this, [this] { runGeneration(); });

    // The first month is chosen before the callback is set, so this choice can't run
    // monthChanged().
    m_monthChoice->choose(turnover::previousMonth(QDate::currentDate()));
    m_monthChoice->onChanged = [this] { monthChanged(); };
    setTreeHeight(2280);
    openFrame();
}

QString frm商户营业额输入::所选应收年月() const
{
    return m_monthChoice->chosenMonth();
}

QString frm商户营业额输入::chosenContract() const
{
    QListWidgetItem* item = m_sideList->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void frm商户营业额输入::officeChosenHere(const QString& officeCode)
{
    QList<turnover::ContractChoice> contracts;
    if (!runGuarded([&] { contracts = turnover::officeContracts(Db::shared(), officeCode, 楼域范围); },
                    [](const DbError& e) { Messages::tell(e.plainLead() + S("错误代码：") + e.nativeCode() + S(" 错误描述：") + e.description()); }))
        return;
    // The old list goes only after the new one has been read; a database failure leaves the former
    // contracts in place.
    m_sideList->clear();
    // The visible text joins number and tenant name, so the bare contract number is stored beside
    // it for chosenContract().
    for (const turnover::ContractChoice& c : contracts)
        (new QListWidgetItem(c.contractNo + QLatin1Char(' ') + c.tenantName, m_sideList))->setData(Qt::UserRole, c.contractNo);
}

void frm商户营业额输入::nodeClickHides()
{
    // Another node makes the earlier period, mode and standards stale, so their panels close, the
    // editor hides and the band is emptied.
    m_standardsPanel->close();
    m_periodsPanel->close();
    m_modesPanel->close();
    m_turnoverLines->hideEditor();
    m_periodBand->clear();
}

void frm商户营业额输入::monthChanged()
{
    // The lines belong to the month they were read for. The chosen period and mode stay, and
    // confirming again fills the grid for the new month.
    m_turnoverLines->clear();
    m_periodBand->clearMode();
    m_standardsPanel->close();
    m_turnoverLines->hideEditor();
}

void frm商户营业额输入::contractClicked()
{
    // The reset comes before the checks, so the former contract's mode is gone from the band even
    // when the click is then refused.
    m_standardsPanel->close();
    m_modesPanel->close();
    m_turnoverLines->hideEditor();
    m_periodBand->clearMode();
    if (officeCode().isEmpty()) {
        Messages::tell(S("请选择商场！"));
        return;
    }
    if (m_sideList->count() == 0 || !m_sideList->currentItem()) return;
    if (选中收费项目代号.isEmpty()) {
        Messages::tell(S("请先选择一个收费项目！"));
        return;
    }
    m_turnoverLines->clear();
    QList<contracts::FeePeriod> periods;
    runGuarded([&] { periods = contracts::readPeriods(Db::shared(), chosenContract(), 选中收费项目代号); },
               [](const DbError& e) { Messages::tell(commission::dbFailureText(e)); });
    // After a failed read the list is empty, and the panel is shown without periods rather than
    // with those of the former contract.
    m_periodsPanel->showPeriods(选中收费项目代号 + QLatin1Char(' ') + 选中收费项目名称, m_sideList->currentItem()->text(), periods);
    // Until a period is clicked, the band shows the basis of the last one read; periodClicked()
    // replaces it with that of the chosen period.
    if (!periods.isEmpty()) m_periodBand->showBasis(periods.last().annualCommission);
    m_periodBand->clearDays();
}

void frm商户营业额输入::contractDoubleClicked()
{
    // Qt reports the first click of a double click as itemClicked, so contractClicked() has
    // already run by now. The y values are added up because a widget's position counts from its
    // parent.
    m_periodsPanel->openAt(QPoint(m_selectionPanel->width(), m_selectionPanel->y() + m_officePanel->y() + m_sideList->y()));
    m_periodsPanel->raise();
}

void frm商户营业额输入::periodClicked()
{
    const contracts::FeePeriod* period = m_periodsPanel->chosen();
    if (!period) return;
    m_periodBand->showPeriod(*period);
    const bool yearly = period->annualCommission;
    const QDate start = period->start, end = period->end;
    QList<turnover::ModeChoice> modes;
    // A failed read leaves the modes empty, which confirmClicked() treats like a period without
    // any mode.
    runGuarded([&] { modes = turnover::periodModes(Db::shared(), chosenContract(), 选中收费项目代号, m_periodsPanel->chosenPeriod()); },
               [](const DbError& e) { Messages::tell(commission::dbFailureText(e)); });
    m_modesPanel->showModes(modes);
    m_modesPanel->openAt(QPoint(m_periodsPanel->x() + m_periodsPanel->width() + 1,
                                m_periodsPanel->y() + m_periodsPanel->listTop()));
    m_modesPanel->raise();
    m_modesPanel->showYearlyMonths(yearly, turnover::yearlyMonths(start, end));
}

void frm商户营业额输入::confirmClicked()
{
    const bool yearly = m_periodBand->yearlyBasis();
    // Without modes a monthly period stops here, while a yearly one may go on if the user agrees
    // to enter the commission by hand. With modes present, a monthly period still needs one
    // chosen; a yearly one doesn't.
    if (!m_modesPanel->hasModes()) {
        const QString head = S("所选收费时段没有设置收费提成模式！\n");
        if (!yearly) {
            Messages::tell(head + S("请去设置该收费时段营业额提成模式！"));
            return;
        }
        if (!Messages::ask(head + S("您是否允许手动处理年营业额提成？"))) return;
    }
    if (!yearly && m_modesPanel->chosenModeEntry().isEmpty()) {
        Messages::tell(S("请选择一个提成模式！"));
        return;
    }
    if (yearly) {
        if (!m_modesPanel->monthChosen()) {
            Messages::tell(S("请选择年营业额提成的应收年月！"));
            m_modesPanel->focusMonth();
            return;
        }
        const QString chosen = m_modesPanel->chosenMonth();
        // A yearly commission falls due in a month picked in the modes panel. It becomes the
        // screen's month, so its year has to be among those listed there.
        if (!m_monthChoice->listsYearOf(chosen)) {
            Messages::tell(S("年度提成应收年月【") + chosen + S("】不在应收年份列表内！"));
            return;
        }
        m_monthChoice->choose(chosen);
    }
    // Comes after the month is chosen, because monthChanged() clears the band's mode and could
    // wipe it if the order were reversed.
    m_periodBand->showMode(m_modesPanel->chosenModeEntry());
    m_gridPanel->setEnabled(false);
    m_turnoverLines->clear();
    const turnover::ListRequest r{选中收费项目代号, {m_periodsPanel->chosenPeriod()}, 所选应收年月(), QDate::currentDate()};
    // The period's earlier months (none in January), then the month.
    const QString before = m_monthChoice->earlierMonthOfYear();
    QList<turnover::TurnoverLine> rows;
    const bool read = runGuarded([&] { rows = turnover::turnoverRows(Db::shared(), r, QString(), before, true); },
                                 [](const DbError& e) { Messages::tell(commission::dbFailureText(e)); });
    m_turnoverLines->append(rows);
    m_gridPanel->setEnabled(true);
    // The chosen month's line comes last, after the earlier months, so the last row is made
    // current. Column 0 highlights the row without opening an editor.
    if (read && m_rowGrid->Rows() > 1) {
        m_rowGrid->setRow(m_rowGrid->Rows() - 1);
        m_rowGrid->setCol(0);
        gridClicked(m_rowGrid->Rows() - 1, 0);
    }
    m_periodsPanel->close();
    m_modesPanel->close();
}

void frm商户营业额输入::本年营业额列表()
{
    // Replaces the lines with those read from the start of the year to the chosen month. After a
    // save this brings in the record ids that deleteClicked() and runGeneration() take from the
    // lines.
    m_turnoverLines->clear();
    const turnover::ListRequest r{选中收费项目代号, {m_periodsPanel->chosenPeriod()}, 所选应收年月(), QDate::currentDate()};
    QList<turnover::TurnoverLine> rows;
    runGuarded([&] { rows = turnover::turnoverRows(Db::shared(), r, m_monthChoice->yearStart(), 所选应收年月(), false); },
               [](const DbError& e) { Messages::tell(commission::dbFailureText(e)); });
    m_turnoverLines->append(rows);
}

void frm商户营业额输入::gridClicked(int row, int col)
{
    m_turnoverLines->hideEditor();
    m_standardsPanel->close();
    if (m_rowGrid->Rows() <= 1 || row < 1 || row >= m_rowGrid->Rows()) return;
    // Lines of earlier months are there to be read only: with March chosen, a click on February's
    // line is refused, whichever column it hits.
    if (m_turnoverLines->holds(row) && m_turnoverLines->lineAt(row).month != 所选应收年月()) {
        Messages::tell(S("只允许编辑当前应收年月的营业额数据！\n当前应收年月是【") + 所选应收年月() + S("】！"));
        return;
    }
    m_turnoverLines->highlight(row);
    m_rowGrid->setRow(row);
    m_rowGrid->setCol(col);
    if (!m_turnoverLines->holds(row)) return;
    const turnover::TurnoverLine& line = m_turnoverLines->lineAt(row);
    // Handled before the settled check, so the standard can still be looked up once the receivable
    // exists.
    if (col == turnover::ColStandard) {
        if (line.hasStandard)
            m_standardsPanel->showFor(line.contractNo, line.contractName, 选中收费项目名称, m_periodsPanel->chosenPeriod(), m_modesPanel->chosenModeCode());
        return;
    }
    if (line.settled) return;
    // The turnover can be typed on either basis, the amount only on a yearly one; otherwise the
    // amount comes from computeCommission().
    if (col == turnover::ColTurnover || (col == turnover::ColAmount && m_periodBand->yearlyBasis())) m_turnoverLines->openEditor(row, col, true);
    if (col == turnover::ColRemark) m_turnoverLines->openEditor(row, col, false);
}

void frm商户营业额输入::computeCommission(int row, const QString& typed)
{
    // A line without a standard keeps its amount, as there is nothing to calculate from.
    if (!m_turnoverLines->holds(row) || !m_turnoverLines->lineAt(row).hasStandard) return;
    const QString mode = m_modesPanel->chosenModeCode();
    turnover::Standard standard;
    const bool read = runGuarded(
        [&] {
            // Thrown inside the guard so that a missing mode is told in the same way as a database
            // error and ends the calculation.
            if (mode.isEmpty()) throw DbError(S("没有选择提成模式"));
            standard = turnover::readStandard(Db::shared(), m_periodsPanel->chosenPeriod(), mode);
        },
        [](const DbError& e) { Messages::tell(e.plainLead() + S("提成模式计算应收金额出错！\n错误码: ") + e.nativeCode() + S(" 错误描述: ") + e.description()); });
    if (!read) return;
    // Text that isn't a number counts as 0.
    const Decimal t = Decimal::parse(typed).value_or(Decimal());
    const turnover::TurnoverLine& line = m_turnoverLines->lineAt(row);
    // Only the algorithm 区间 takes the band calculation; any other value falls to the progressive
    // one.
    const turnover::Commission c = line.algorithm == S("区间") ? turnover::bandCommission(t, standard) : turnover::progressiveCommission(t, standard);
    const QString message = turnover::commissionFaultMessage(c.fault, line.contractName, 选中收费项目名称);
    if (!message.isEmpty()) Messages::tell(message);
    // The result is taken over even after a fault has been told, so the row doesn't keep the
    // amount of the former turnover.
    m_turnoverLines->takeCommission(row, c);
}

void frm商户营业额输入::closeStandards()
{
    m_standardsPanel->close();
    m_turnoverLines->forgetHighlight();
}

void frm商户营业额输入::closePeriodPanels()
{
    m_periodsPanel->close();
    m_modesPanel->close();
}

void frm商户营业额输入::saveClicked()
{
    m_turnoverLines->hideEditor();
    if (m_rowGrid->Rows() <= 1) return;
    for (int row = 1; row < m_rowGrid->Rows() && m_turnoverLines->holds(row); ++row) {
        // Empty or unreadable text counts as 0 and is refused like a typed 0. If row 3 is empty,
        // the message comes, the cell becomes current and gridClicked() is called by hand, since
        // setting the row isn't a click. The check stops at the first row without a line.
        if (Decimal::parse(m_turnoverLines->lineAt(row).turnover).value_or(Decimal()) <= Decimal()) {
            Messages::tell(S("营业额数据必须大于零，请重新输入！"));
            m_rowGrid->setRow(row);
            m_rowGrid->setCol(turnover::ColTurnover);
            gridClicked(row, turnover::ColTurnover);
            return;
        }
    }
    if (!Messages::ask(S("您确定要保存营业额数据吗？"))) return;
    const turnover::TurnoverSave s = saveRequest();
    if (!runGuarded([&] { turnover::saveTurnover(Db::shared(), s); }, [](const DbError& e) { Messages::tell(commission::dbFailureText(e)); })) return;
    Messages::tell(S("商户营业额数据保存成功！"));
    本年营业额列表();
}

void frm商户营业额输入::deleteClicked()
{
    m_turnoverLines->hideEditor();
    const int row = m_rowGrid->Row();
    if (m_rowGrid->Rows() <= 1 || !m_turnoverLines->holds(row)) return;
    if (m_turnoverLines->lineAt(row).settled) {
        Messages::tell(S("已生成应收账，数据不可删除！"));
        return;
    }
    const qint64 id = m_turnoverLines->lineAt(row).id;
    // 0 marks a line not stored yet, so there is no record to delete.
    if (id == 0) {
        Messages::tell(S("数据没有保存，不可删除！"));
        return;
    }
    if (!Messages::ask(S("您确定要删除选择的数据？"))) return;
    bool deleted = false;
    if (!runGuarded([&] { deleted = turnover::deleteTurnover(Db::shared(), id); }, [](const DbError& e) { Messages::tell(commission::dbFailureText(e)); }))
        return;
    // The settled check above uses the line as it was listed. Another user may have generated or
    // deleted the record since, and only the database can tell.
    if (!deleted) {
        Messages::tell(S("数据已生成应收账或已被其他用户删除，请重新打开！"));
        return;
    }
    // The grid isn't read again after a delete; this alone brings the row up to date.
    m_turnoverLines->forgetRecord(row);
    Messages::tell(S("数据删除成功！"));
}

turnover::TurnoverSave frm商户营业额输入::saveRequest() const
{
    // Saving and generating both build their request here, so the two write the same lines.
    // Office, fee item and period are the current choices, not values kept from when the grid was
    // filled.
    turnover::TurnoverSave s{officeCode(), 选中收费项目代号, m_periodsPanel->chosenPeriod(), Session::current().CurrentUserNo, {}};
    s.rows = m_turnoverLines->lines();
    return s;
}

QList<QWidget*> frm商户营业额输入::panes() const
{
    return {m_selectionPanel, m_gridPanel, m_buttonBarFrame};
}

void frm商户营业额输入::setPanesEnabled(bool on)
{
    for (QWidget* w : panes()) w->setEnabled(on);
}

void frm商户营业额输入::generateClicked()
{
    m_turnoverLines->hideEditor();
    if (m_rowGrid->Rows() <= 1 || m_running) return;
    // The panes stay locked while the authorisation panel is open; its two callbacks unlock them.
    // The paths that don't reach the panel unlock them here.
    setPanesEnabled(false);
    bool processor = false;
    if (!runGuarded([&] { processor = processors::isCurrentCommissionProcessor(Db::shared(), Session::current().CurrentUserNo); },
                    [](const DbError& e) { Messages::tell(commission::dbFailureText(e)); })) {
        setPanesEnabled(true);
        return;
    }
    if (processor) {
        setPanesEnabled(true);
        // A commission processor authorises the run with their own account; any other user has to
        // go through the panel.
        当前授权账号 = Session::current().CurrentUserNo;
        runGeneration();
        return;
    }
    // Emptied before asking, so that the account of an earlier run can't count for this one.
    当前授权账号.clear();
    m_authorisationPanel->ask();
}

void frm商户营业额输入::runGeneration()
{
    if (m_running) return;
    if (!Messages::ask(S("您确定要生成【") + 选中收费项目名称 + QLatin1Char(' ') + 所选应收年月() + S("】应收账吗？")))
        return;
    m_running = true;
    setPanesEnabled(false);
    m_progressPanel->openCentred();
    m_progressPanel->raise();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The work below blocks this thread, so the progress panel has to be painted now. User input
    // is held back, which keeps clicks from starting anything in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Undoes the whole running state. Each way out from here on calls it before its message;
    // otherwise the wait cursor and the progress panel would stay up behind the message box.
    const auto finish = [this] {
        m_rowGrid->setRedraw(true);
        m_progressPanel->close();
        QApplication::restoreOverrideCursor();
        setPanesEnabled(true);
        m_running = false;
    };
    const turnover::TurnoverSave s = saveRequest();
    QString failure;
    if (!runGuarded([&] { turnover::saveTurnover(Db::shared(), s); }, [&](const DbError& e) { failure = commission::dbFailureText(e); })) {
        finish();
        Messages::tell(failure);
        return;
    }
    // Generation works on the lines as stored, so they are read again: a line typed just now gets
    // its record id only this way.
    本年营业额列表();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_rowGrid->setRedraw(false);
    // The fields common to the rows are set once; the loop fills in the rest and appends a copy
    // per row.
    turnover::GenerationRequest r;
    r.feeItem = 选中收费项目代号;
    r.periodId = m_periodsPanel->chosenPeriod();
    r.selectedMonth = 所选应收年月();
    r.modeEntry = m_modesPanel->chosenModeEntry();
    r.yearly = m_periodBand->yearlyBasis();
    r.authoriser = 当前授权账号;
    QList<turnover::GenerationRequest> requests;
    QList<int> gridRows; // the grid row of each request
    for (int row = 1; row < m_rowGrid->Rows() && m_turnoverLines->holds(row); ++row) {
        const turnover::TurnoverLine& l = m_turnoverLines->lineAt(row);
        r.row = {l.month, l.turnover, l.amount, l.takeHigher, l.rate, l.fixed, l.settled};
        // Skipped rows make request index and grid row differ, hence gridRows. If rows 1 and 2 of
        // four are skipped, gridRows is {3, 4} and request 0 belongs to row 3.
        if (turnover::roadOf(r.row) == turnover::Road::Skip) continue;
        r.recordId = l.id;
        r.contractNo = l.contractNo;
        r.tenantCode = l.tenantCode;
        requests << r;
        gridRows << row;
    }
    turnover::GenerationRun run;
    if (!runGuarded([&] { run = turnover::generateRows(Db::shared(), requests); }, [&](const DbError& e) { failure = commission::dbFailureText(e); })) {
        finish();
        Messages::tell(failure);
        return;
    }
    // Done before looking at the failure, because the rows finished ahead of it have their
    // receivables and must be closed to editing.
    for (int i = 0; i < run.rows.size(); ++i) m_turnoverLines->markSettled(gridRows.at(i), run.rows.at(i).receivableId);
    if (run.failure) {
        finish();
        // The count of finished rows is the index of the one that failed. With gridRows {3, 4} and
        // one row finished, requests.at(1) is the failed request and the message names row 4.
        const turnover::GenerationRequest& f = requests.at(run.rows.size());
        Messages::tell(S("第") + QString::number(gridRows.at(run.rows.size())) + S("行（合同【") + f.contractNo + S("】") + f.row.month +
                       S("）没有生成应收账：\n") + commission::dbFailureText(*run.failure));
        return;
    }
    finish();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Messages::tell(S("应收帐生成完毕！"));
}
