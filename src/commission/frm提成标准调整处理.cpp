/*
 * Lists a building's contracts for the picked fee item and carries their commission standards to a
 * chosen year, for one contract or for a ticked batch. Choosing an office fills the building list,
 * a building fills the contract grid, and a click in the grid opens the one-contract panel or
 * flips a tick. Grid row r and m_contracts[r - 1] stand for the same contract, so 楼宇合同列表 rebuilds
 * both together. The two adjustments work from m_rows and from the ticks, not from cell texts.
 * Each checks the typed value first, then asks the user, and only then calls the database.
 */
#include "commission/frm提成标准调整处理.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/text.h"

namespace {

// Positions in the nine-column list the constructor hands to CommissionFrame: 序 is 0, 选择 is 1,
// 提成标准 is 7 and the untitled zero-width column is 8. A column inserted there shifts these numbers,
// and the cells that 楼宇合同列表 adds must follow the same order.
enum ContractCol { kTick = 1, kAdjust = 7, kLastContractCol = 8 };
// The bands of one contract: its row number, the standard's shown cells, its ID hidden.
enum BandCol { kBandNumber = 0, kLastBandCol = 8, kBandId = 9 };

// By this rule a ratio of 10 with an adjustment of 2 becomes 12. It is a note for the user; no
// such sum is made in this file.
QString ratioRuleText()
{
    return S("如果提成标准是按比例提成，则调整后的提成标准＝调整前比例值＋调整值");
}
// Here the adjustment is a percentage: a fixed amount of 1000 with an adjustment of 5 becomes 1000
// × (1 + 5%) = 1050. The same typed number therefore acts differently on the two kinds of
// standard.
QString fixedRuleText()
{
    return S("如果提成标准是按固定额提成，则调整后的提成标准＝调整前固定额(1＋调整值%)");
}

QLabel* adjustNote(const QString& text, const QString& name, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: rgb(0,0,192);"));
    return l;
}

} // namespace

// The order of the body matters: both panels must be built before 调整年度列表 fills their year boxes,
// and openFrame comes last, when the widgets used by the overridden hooks exist, such as
// m_onePanel, which nodeClickHides dereferences.
frm提成标准调整处理::frm提成标准调整处理(QWidget* parent)
    : CommissionFrame(QStringLiteral("frm提成标准调整处理"), S("提成标准调整处理"), S("提成标准调整处理"), S("合同收费提成标准调整"),
                      S("商场楼宇列表"),
                      {{S("序"), 500, Grid::AlignCenter},
                       {S("选择"), 600, Grid::AlignCenter},
                       {S("合同编号"), 1400, Grid::AlignLeft},
                       {S("合同名称"), 2200, Grid::AlignLeft},
                       {S("商户编号"), 1200, Grid::AlignLeft},
                       {S("商户名称"), 2200, Grid::AlignLeft},
                       {S("商铺座落"), 2200, Grid::AlignLeft},
                       {S("提成标准"), 1000, Grid::AlignCenter},
                       {QString(), 0, Grid::AlignLeft}},
                      parent)
{
    m_batchButton = namedButton(m_buttonBarFrame, S("批处理调整"), QStringLiteral("Command1"));
    buttonBar()->insertWidget(0, m_batchButton);
    buildOnePanel();
    buildBatchPanel();
    m_progressPanel = makePanel(QStringLiteral("Picture7"), QString());
    auto* progress = new QLabel(S("正在批处理调整提成标准，请稍等......"), m_progressPanel);
    progress->setObjectName(QStringLiteral("Label5"));
    m_progressPanel->bodyLayout()->addWidget(progress);
    // With its close mark hidden the user has no button to dismiss this panel; adjustBatchClicked
    // opens it and closes it again.
    m_progressPanel->closeMark()->hide();
    m_progressPanel->setLocked({});

    connect(m_sideList, &QListWidget::itemClicked, this, [this] { buildingClicked(); });
    connect(m_rowGrid, &Grid::cellClickedAt, this, [this](int row, int col) { contractGridClicked(row, col); });
    connect(m_batchButton, &QPushButton::clicked, this, [this] { batchClicked(); });

    调整年度列表();
    const QString year = QString::number(QDate::currentDate().year());
    // On a combo box that is not editable, setCurrentText selects only an entry already in the
    // list, so the years have to be filled in before this.
    m_oneYear->setCurrentText(year);
    m_batchYear->setCurrentText(year);
    setTreeHeight(3855);
    openFrame();
}

void frm提成标准调整处理::buildOnePanel()
{
    m_onePanel = makePanel(QStringLiteral("Picture6"), S("合同收费提成标准调整"), QStringLiteral("Image1"));
    m_onePanel->setLocked({m_selectionPanel, m_gridPanel});
    // The panel's own close goes through closeOne, as the 关闭 button does, so the highlight index
    // is reset either way.
    m_onePanel->onClose = [this] { closeOne(); };
    QWidget* body = m_onePanel->body();
    auto* heads = new QGridLayout;
    const char* labels[] = {"合同编号", "合同名称", "当前提成标准收费项目", "当前提成标准收费年度"};
    for (int i = 0; i < 4; ++i) {
        QLineEdit* e = namedLineEdit(body, QStringLiteral("Text1(%1)").arg(i));
        e->setReadOnly(true);
        m_contractBoxes << e;
        // Two label-and-box pairs to a row: i = 3 gives row 1, label in column 2, box in column 3.
        // The order of the labels also fixes the indexes that 当前提成标准显示 writes to: 0 number, 1
        // name, 2 fee item, 3 year.
        heads->addWidget(new QLabel(S(labels[i]), body), i / 2, (i % 2) * 2);
        heads->addWidget(e, i / 2, (i % 2) * 2 + 1);
    }
    m_bands = new Grid(body);
    m_bands->setObjectName(QStringLiteral("MSFlexGrid2"));
    declareColumns(m_bands, commission::standardPanelColumns());
    m_bands->setFixedCols(1);
    m_bands->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_bands->setMinimumSize(760, 160);
    auto* frame = new QGroupBox(S("提成标准调整设置"), body);
    frame->setObjectName(QStringLiteral("Frame1"));
    m_oneYear = new QComboBox(frame);
    m_oneYear->setObjectName(QStringLiteral("Combo1"));
    m_oneAdjustment = namedLineEdit(frame, QStringLiteral("Text4"));
    m_oneAdjustment->setMaximumWidth(120);
    auto* fl = new QGridLayout(frame);
    fl->addWidget(new QLabel(S("调整年度"), frame), 0, 0);
    fl->addWidget(m_oneYear, 0, 1);
    fl->addWidget(new QLabel(S("年"), frame), 0, 2);
    fl->addWidget(new QLabel(S("调整值"), frame), 0, 3);
    fl->addWidget(m_oneAdjustment, 0, 4);
    // The empty column 5 takes the spare width, so the inputs stay together on the left while the
    // rule notes below span columns 1 to 5.
    fl->setColumnStretch(5, 1);
    fl->addWidget(adjustNote(S("说明："), QStringLiteral("Label7(0)"), frame), 1, 0);
    fl->addWidget(adjustNote(ratioRuleText(), QStringLiteral("Label7(1)"), frame), 1, 1, 1, 5);
    fl->addWidget(adjustNote(fixedRuleText(), QStringLiteral("Label7(2)"), frame), 2, 1, 1, 5);
    m_adjustOneButton = namedButton(body, S("调整"), QStringLiteral("Command9"));
    m_closeOneButton = namedButton(body, S("关闭"), QStringLiteral("Command8"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_adjustOneButton);
    buttons->addWidget(m_closeOneButton);
    m_onePanel->bodyLayout()->addLayout(heads);
    m_onePanel->bodyLayout()->addWidget(m_bands, 1);
    m_onePanel->bodyLayout()->addWidget(frame);
    m_onePanel->bodyLayout()->addLayout(buttons);
    connect(m_adjustOneButton, &QPushButton::clicked, this, [this] { adjustOneClicked(); });
    connect(m_closeOneButton, &QPushButton::clicked, this, [this] { closeOne(); });
}

void frm提成标准调整处理::buildBatchPanel()
{
    m_batchPanel = makePanel(QStringLiteral("Picture9"), S("合同收费提成标准调整批处理"), QStringLiteral("Image3"));
    m_batchPanel->setLocked({m_selectionPanel, m_gridPanel});
    m_batchPanel->onClose = [this] { closeBatch(); };
    QWidget* body = m_batchPanel->body();
    m_batchYear = new QComboBox(body);
    m_batchYear->setObjectName(QStringLiteral("Combo2"));
    m_batchAdjustment = namedLineEdit(body, QStringLiteral("Text5"));
    m_batchAdjustment->setMaximumWidth(120);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(S("调整年度"), body), 0, 0);
    g->addWidget(m_batchYear, 0, 1);
    g->addWidget(new QLabel(S("年"), body), 0, 2);
    g->addWidget(new QLabel(S("调整值"), body), 0, 3);
    g->addWidget(m_batchAdjustment, 0, 4);
    g->setColumnStretch(5, 1);
    g->addWidget(adjustNote(S("说明："), QStringLiteral("Label7(5)"), body), 1, 0);
    auto* ratio = adjustNote(ratioRuleText(), QStringLiteral("Label7(4)"), body);
    // A word-wrapped label can be squeezed very narrow. This minimum gives the batch panel its
    // width, which the one-contract panel gets from its 760-wide grid.
    ratio->setMinimumWidth(420);
    g->addWidget(ratio, 1, 1, 1, 5);
    g->addWidget(adjustNote(fixedRuleText(), QStringLiteral("Label7(3)"), body), 2, 1, 1, 5);
    m_adjustBatchButton = namedButton(body, S("调整"), QStringLiteral("Command3"));
    m_closeBatchButton = namedButton(body, S("关闭"), QStringLiteral("Command4"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_adjustBatchButton);
    buttons->addWidget(m_closeBatchButton);
    m_batchPanel->bodyLayout()->addLayout(g);
    m_batchPanel->bodyLayout()->addLayout(buttons);
    connect(m_adjustBatchButton, &QPushButton::clicked, this, [this] { adjustBatchClicked(); });
    connect(m_closeBatchButton, &QPushButton::clicked, this, [this] { closeBatch(); });
}

// Offers the current year and the next: in 2024 the boxes hold 2024 and 2025. Items are appended
// without clearing, so this is meant to run once, from the constructor.
void frm提成标准调整处理::调整年度列表()
{
    const int year = QDate::currentDate().year();
    for (QComboBox* c : {m_oneYear, m_batchYear}) {
        c->addItem(QString::number(year));
        c->addItem(QString::number(year + 1));
    }
}

void frm提成标准调整处理::officeChosenHere(const QString& officeCode)
{
    QList<commission::BuildingChoice> buildings;
    if (!runGuarded([&] { buildings = commission::officeBuildings(Db::shared(), officeCode, 楼域范围); },
                    [](const DbError& e) { Messages::tell(e.plainLead() + S("错误代码：") + e.nativeCode() + S(" 错误描述：") + e.description()); }))
        return;
    // Cleared only after the read has succeeded; a database error leaves the former building list
    // in place.
    m_sideList->clear();
    for (const commission::BuildingChoice& b : buildings) {
        auto* item = new QListWidgetItem(b.address, m_sideList);
        // The address is only what the user sees. The id kept here is what buildingClicked reads
        // back to fetch the contracts, so two buildings with the same address stay distinct.
        item->setData(Qt::UserRole, b.id);
    }
}

void frm提成标准调整处理::nodeClickHides()
{
    if (m_onePanel->isVisible()) closeOne();
}

// Needs an office, a current list entry and a fee item, checked in that order. The open contract
// panel is closed first, because it belongs to a contract of the list about to be replaced.
void frm提成标准调整处理::buildingClicked()
{
    if (m_onePanel->isVisible()) closeOne();
    if (officeCode().isEmpty()) {
        Messages::tell(S("请选择商场！"));
        return;
    }
    QListWidgetItem* item = m_sideList->currentItem();
    if (!item) return;
    if (选中收费项目代号.isEmpty()) {
        Messages::tell(S("请先选择一个收费项目！"));
        return;
    }
    // The remembered row belongs to the old contents of the grid, which the next call throws away.
    m_highlighted = -1;
    楼宇合同列表(officeCode(), item->data(Qt::UserRole).toLongLong());
}

// Unlike the building list, the contract list is emptied even when the read fails, so the former
// building's contracts are never left under the newly chosen one. Each contract starts unticked,
// hence changing or reloading the building drops the ticks.
void frm提成标准调整处理::楼宇合同列表(const QString& officeCode, qint64 buildingId)
{
    QList<commission::BuildingContract> contracts;
    const bool read = runGuarded([&] { contracts = commission::buildingContracts(Db::shared(), officeCode, buildingId); },
                                 [](const DbError& e) { Messages::tell(e.plainLead() + S("错误代码：") + e.nativeCode() + S(" 错误描述：") + e.description()); });
    m_rowGrid->setRedraw(false);
    m_rowGrid->clearBody();
    m_contracts.clear();
    if (read)
        for (const commission::BuildingContract& c : contracts) {
            m_contracts << ListedContract{c, false};
            // Rows() counts the heading row and is read before the new row is added, so the first
            // contract is numbered 1, the second 2.
            const int row = m_rowGrid->AddItem({QString::number(m_rowGrid->Rows()), QString(), c.contractNo, c.name, c.tenantCode,
                                                  c.tenantName, c.location, S("调整"), QString()});
            m_rowGrid->setCellForeColor(row, kAdjust, QColor(0, 0, 255));
            commission::widenColumns(m_rowGrid, row, kAdjust);
        }
    m_rowGrid->setColWidth(kLastContractCol, 0);
    m_rowGrid->setRedraw(true);
}

void frm提成标准调整处理::contractGridClicked(int row, int col)
{
    if (m_onePanel->isVisible()) closeOne();
    if (m_rowGrid->Rows() <= 1 || row < 1) return;
    m_highlighted = commission::moveHighlight(m_rowGrid, m_highlighted, row, kLastContractCol);
    // Must come before 当前提成标准显示, which takes its contract from the grid's current row and not from
    // a parameter.
    m_rowGrid->setRow(row);
    m_rowGrid->setCol(col);
    if (col == kAdjust) {
        当前提成标准显示();
    } else if (col == kTick && row <= m_contracts.size()) {
        // The flag is the real state and tickedContracts reads it; the √ in the cell only mirrors
        // it.
        bool& ticked = m_contracts[row - 1].ticked;
        ticked = !ticked;
        m_rowGrid->setTextMatrix(row, kTick, ticked ? S("√") : QString());
        m_rowGrid->setCellForeColor(row, kTick, QColor(255, 0, 0));
    }
}

// Turns a grid row into a list entry: with three contracts, row 1 gives index 0, row 3 gives index
// 2, and rows 0 and 4 give nullptr. The pointer holds only until 楼宇合同列表 rebuilds m_contracts.
const frm提成标准调整处理::ListedContract* frm提成标准调整处理::listedAt(int row) const
{
    return row >= 1 && row <= m_contracts.size() ? &m_contracts[row - 1] : nullptr;
}

// Loads the current row's contract into the panel and opens it only once standards were found. A
// failed read or an empty answer ends in a message with the panel still closed.
void frm提成标准调整处理::当前提成标准显示()
{
    const ListedContract* listed = listedAt(m_rowGrid->Row());
    if (!listed) return;
    const QString contractNo = listed->contract.contractNo;
    m_contractBoxes[0]->setText(contractNo);
    m_contractBoxes[1]->setText(listed->contract.name);
    m_contractBoxes[2]->setText(选中收费项目名称);
    m_oneAdjustment->clear();
    QList<commission::StandardRow> rows;
    if (!runGuarded([&] { rows = commission::contractStandards(Db::shared(), contractNo, 选中收费项目代号); },
                    [](const DbError& e) { Messages::tell(e.plainLead() + S("错误码: ") + e.nativeCode() + S(" 错误描述: ") + e.description()); }))
        return;
    if (rows.isEmpty()) {
        m_bands->clearBody();
        // The kept rows go together with the shown ones, since m_rows is what adjustOneClicked
        // sends to be adjusted.
        m_rows.clear();
        Messages::tell(S("没有设置合同收费提成标准！"));
        return;
    }
    m_rows = rows;
    m_bands->setRedraw(false);
    m_bands->clearBody();
    for (const commission::StandardRow& r : rows) {
        QStringList cells{QString::number(m_bands->Rows())};
        cells += r.cells();
        const int at = m_bands->AddItem(cells);
        // Every row overwrites the year, so the last row decides m_shownYear and the fourth box.
        // adjustOneClicked compares that value with the year picked.
        m_shownYear = r.year;
        m_contractBoxes[3]->setText(m_shownYear);
        commission::widenColumns(m_bands, at, kLastBandCol);
    }
    m_bands->setColWidth(kBandId, 0);
    m_bands->setRedraw(true);
    m_onePanel->openCentred();
    m_onePanel->raise();
}

void frm提成标准调整处理::closeOne()
{
    m_onePanel->close();
    m_highlighted = -1;
}

void frm提成标准调整处理::closeBatch()
{
    m_batchPanel->close();
}

void frm提成标准调整处理::adjustOneClicked()
{
    const commission::AdjustValue a = commission::readAdjustValue(m_oneAdjustment->text());
    if (!a.refusal.isEmpty()) {
        Messages::tell(a.refusal);
        m_oneAdjustment->setFocus();
        return;
    }
    const QString year = m_oneYear->currentText();
    const QString current = m_shownYear;
    // The year only changes the wording, and either question can be answered yes. With 2024 shown,
    // picking 2024 warns that the year is already set, while picking 2025 asks whether to carry
    // 2024 over to 2025.
    const QString question = current == year ? S("调整年度【") + year + S("】的提成标准已设置！\n您确定要调整提成标准吗？")
                                             : S("您确定将【") + current + S("】年度的的提成标准\n调整为【") + year + S("】年度的提成标准吗？");
    if (!Messages::ask(question)) return;
    commission::AdjustOutcome o;
    if (!runGuarded([&] { o = commission::adjustStandards(Db::shared(), m_rows, a.value, year); })) return;
    // A call that ran can still be refused. The panel then stays open with the value and year as
    // entered, so the user can correct them and try again.
    if (!o.ok) {
        Messages::tell(o.message);
        return;
    }
    Messages::tell(S("提成标准调整完成！"));
    closeOne();
}

// Built afresh from the flags at each call: batchClicked needs only the count, adjustBatchClicked
// the numbers themselves.
QStringList frm提成标准调整处理::tickedContracts() const
{
    QStringList out;
    for (const ListedContract& c : m_contracts)
        if (c.ticked) out << c.contract.contractNo;
    return out;
}

// A batch takes two contracts or more: none ticked and one ticked each get their own message, and
// a single contract goes through the 调整 cell of its row instead.
void frm提成标准调整处理::batchClicked()
{
    if (m_rowGrid->Rows() <= 1) return;
    const int n = int(tickedContracts().size());
    if (n == 0) {
        Messages::info(S("请勾选要调整提成标准的合同！"), QString());
        return;
    }
    if (n == 1) {
        Messages::tell(S("批处理调整合同提成标准必须选择两份及以上的合同！"));
        return;
    }
    if (!Messages::ask(S("您确定要批处理调整【") + QString::number(n) + S("】份合同的提成标准？"))) return;
    // Only the value is emptied for the new batch; the year box keeps the last choice.
    m_batchAdjustment->clear();
    m_batchPanel->openCentred();
    m_batchPanel->raise();
}

void frm提成标准调整处理::adjustBatchClicked()
{
    const commission::AdjustValue a = commission::readAdjustValue(m_batchAdjustment->text());
    if (!a.refusal.isEmpty()) {
        Messages::tell(a.refusal);
        m_batchAdjustment->setFocus();
        return;
    }
    const QString year = m_batchYear->currentText();
    if (!Messages::ask(S("您确定要将合同的提成标准\n批处理调整为【") + year + S("】年度的的提成标准吗？"))) return;
    m_progressPanel->openCentred();
    m_progressPanel->raise();
    // The adjustment below blocks the event loop, so pending events are handled here to let the
    // progress panel be painted. User input is held back, otherwise a second click on 调整 could
    // enter this method again.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    commission::AdjustOutcome o;
    const bool ran = runGuarded([&] { o = commission::adjustBatch(Db::shared(), tickedContracts(), 选中收费项目代号, a.value, year); });
    // Closed before the result is looked at, so the progress panel also goes away after an error
    // or a refusal.
    m_progressPanel->close();
    if (!ran) return;
    if (!o.ok) {
        Messages::tell(o.message);
        return;
    }
    Messages::tell(S("批处理调整提成标准完成！"));
    closeBatch();
}
