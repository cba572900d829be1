/*
 * Shows and edits the commission standard of one fee period, from loading its modes to storing the
 * bands. open loads the modes and the contract header, then chooseMode fills the grid with the
 * stored bands or, failing those, the bands of the mode's template. Grid row r always belongs to
 * m_bands[r - 1]: showBands builds both together, and later cell changes are copied into the band.
 * Saving builds the standard from m_bands and the choice boxes, not from the grid. While m_filling
 * is set, the code's own writes to the grid are not taken for edits.
 */
#include "commission/periodcommissionpanel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "commission/periodcommission_columns.h"
#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "contracts/contractheader.h"
#include "contracts/feeperiods.h"
#include "receivables/feestandardgrids.h"

namespace feestandard = receivables::feestandard;

namespace {

// The band grid's columns beside the band fields (periodcommission_columns.h).
constexpr int kBandColTakeHigher = 8;
constexpr int kBandColId = 9;
constexpr int kContractColLast = 6; // the lease term, the last cell of contractHeaderCells

} // namespace

PeriodCommissionPanel::PeriodCommissionPanel(QWidget* screen)
    : OverlayPanel(screen, QStringLiteral("Picture4"), QStringLiteral("合同收费时段提成标准设置"), QStringLiteral("Image1"))
{
    titleLabel()->setObjectName(QStringLiteral("Label13"));
    m_contract = new Grid;
    m_contract->setObjectName(QStringLiteral("MSFlexGrid3"));
    // The headings stand in the order of the cells from contractHeaderCells, which open adds as
    // one row. chooseMode takes the contract name from cell 3, so a moved column has to be
    // followed there.
    feestandard::setHeadings(m_contract, {QStringLiteral("商户编号      "), QStringLiteral("商户名称      "), QStringLiteral("合同编号      "),
                                          QStringLiteral("合同名称      "), QStringLiteral("承租商铺      "), QStringLiteral("承租面积      "),
                                          QStringLiteral("承租期        "), QString()});
    m_contract->setFixedHeight(64);
    m_modes = new CodedCombo(nullptr, QStringLiteral("Combo5"));
    m_modes->setMinimumWidth(180);
    m_takeHigher = new QCheckBox(QStringLiteral("取高收费"));
    m_takeHigher->setObjectName(QStringLiteral("Check6"));
    m_takeHigherItem = new CodedCombo(nullptr, QStringLiteral("Combo7"));
    m_takeHigherItem->setMinimumWidth(150);
    m_bandRule = new QRadioButton(QStringLiteral("区间"));
    m_bandRule->setObjectName(QStringLiteral("Option6"));
    m_progressive = new QRadioButton(QStringLiteral("进阶"));
    m_progressive->setObjectName(QStringLiteral("Option7"));
    m_periodStart = new QLineEdit;
    m_periodStart->setObjectName(QStringLiteral("Text12(0)"));
    m_periodEnd = new QLineEdit;
    m_periodEnd->setObjectName(QStringLiteral("Text12(1)"));
    for (QLineEdit* e : {m_periodStart, m_periodEnd}) {
        e->setReadOnly(true);
        e->setMaximumWidth(100);
    }
    auto* choices = new QHBoxLayout;
    choices->addWidget(buddyCaption(QStringLiteral("提成模式"), m_modes));
    choices->addWidget(m_modes);
    choices->addWidget(m_takeHigher);
    choices->addWidget(buddyCaption(QStringLiteral("选择取高收费对应收费项目"), m_takeHigherItem));
    choices->addWidget(m_takeHigherItem);
    choices->addSpacing(12);
    choices->addWidget(buddyCaption(QStringLiteral("提成算法")));
    choices->addWidget(m_bandRule);
    choices->addWidget(m_progressive);
    choices->addStretch(1);
    auto* range = new QHBoxLayout;
    range->addStretch(1);
    range->addWidget(buddyCaption(QStringLiteral("收费时段：从"), m_periodStart));
    range->addWidget(m_periodStart);
    range->addWidget(buddyCaption(QStringLiteral("至"), m_periodEnd));
    range->addWidget(m_periodEnd);
    range->addStretch(1);
    auto* title = new QLabel(QStringLiteral("合同收费时段对应提成标准设置"));
    title->setObjectName(QStringLiteral("Label15(2)"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_bandList = new Grid;
    m_bandList->setObjectName(QStringLiteral("MSFlexGrid4"));
    // The position of each heading must match the BandColumn values and the two constants above:
    // method at 3, limits at 4 and 5, rate at 6, fixed amount at 7, take-higher item at 8, and the
    // untitled band ID at 9.
    feestandard::setHeadings(m_bandList,
                             {QStringLiteral("序 "), QStringLiteral("收费项目      "), QStringLiteral("提成模式            "),
                              QStringLiteral("提成额方式      "), QStringLiteral("营业额下限(含)    "), QStringLiteral("营业额上限        "),
                              QStringLiteral("提成比例% "), QStringLiteral("提成固定额  "), QStringLiteral("取高收费对应收费项目      "), QString()});
    for (int c : {commission::BandColLower, commission::BandColUpper, commission::BandColRate, commission::BandColFixedAmount}) m_bandList->setColAlignment(c, Grid::AlignRight);
    m_bandList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* note = new QLabel(QStringLiteral("说明：取高收费是指两种不同收费方式计算出来的收费项目应收账金额，取其中最高值生成应收账！"));
    note->setObjectName(QStringLiteral("Label16"));
    note->setWordWrap(true);
    m_save = new QPushButton(QStringLiteral("保存"));
    m_save->setObjectName(QStringLiteral("Command19"));
    m_quit = new QPushButton(QStringLiteral("退出"));
    m_quit->setObjectName(QStringLiteral("Command17"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_quit);
    buttons->addStretch(1);
    QVBoxLayout* l = bodyLayout();
    l->addWidget(m_contract);
    l->addLayout(choices);
    l->addWidget(title);
    l->addLayout(range);
    l->addWidget(m_bandList, 1);
    l->addWidget(note);
    l->addLayout(buttons);

    onClose = [this] { closePanel(); };
    connect(m_quit, &QPushButton::clicked, this, [this] { closePanel(); });
    connect(m_save, &QPushButton::clicked, this, [this] { saveClicked(); });
    // activated fires only for a choice made by the user. Code that sets the mode itself, as open
    // and saveClicked do, therefore has to call chooseMode afterwards.
    connect(m_modes, &QComboBox::activated, this, [this] { chooseMode(); });
    // toggled also fires when code changes the state, but not when the state stays the same. Each
    // change refills the item list and leaves nothing chosen, so an item must be selected after
    // the box is set. Switching off also blanks the item column of the bands.
    connect(m_takeHigher, &QCheckBox::toggled, this, [this](bool on) {
        fillTakeHigherItems();
        m_takeHigherItem->setEnabled(on);
        if (!on) showTakeHigherItems(QString());
    });
    connect(m_takeHigherItem, &QComboBox::activated, this, [this] {
        // The bands show the item's name; the save takes code and name from the choice.
        showTakeHigherItems(m_takeHigherItem->name());
        feestandard::fitColumns(m_bandList, 1, kBandColTakeHigher);
    });
    // The band grid is where the bands are typed: a changed cell goes into its band.
    connect(m_bandList, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { bandCellChanged(item); });
    connect(m_bandList, &Grid::cellClickedAt, this, [this](int row, int) { bandClicked(row); });
}

void PeriodCommissionPanel::bandClicked(int row)
{
    // Row 0 is the heading and counts in Rows(), so a grid with one row has no bands to mark.
    if (m_bandList->Rows() <= 1 || row < 1 || row >= m_bandList->Rows()) return;
    const int col = m_bandList->Col();
    const int last = m_bandList->Cols() - 1;
    m_filling = true; // painting is no typing
    m_bandList->setRedraw(false);
    // The earlier mark is removed only if its row still exists and is another one than the row
    // clicked. 0 means that no row is marked.
    if (m_bandMarked != row && m_bandMarked >= 1 && m_bandMarked < m_bandList->Rows())
        for (int c = 1; c <= last; ++c) m_bandList->setCellBackColor(m_bandMarked, c, QColor());
    for (int c = 1; c <= last; ++c) m_bandList->setCellBackColor(row, c, QColor(229, 248, 252));
    m_bandMarked = row;
    m_bandList->setRedraw(true);
    m_filling = false;
    // Row and column are set again after the painting. The column was read at the start, so a cell
    // picked by the caller beforehand, such as the refused one in saveClicked, stays current.
    m_bandList->setRow(row);
    m_bandList->setCol(col);
}

void PeriodCommissionPanel::clearDates()
{
    showStandardDates(QString(), QString());
}

void PeriodCommissionPanel::showStandardDates(const QString& start, const QString& end)
{
    m_periodStart->setText(start);
    m_periodEnd->setText(end);
    // The parsed dates, not the texts in the boxes, are what saveClicked stores. Both boxes are
    // read-only, so setting texts and dates together here keeps them in step.
    m_standardStart = parseUserDate(start);
    m_standardEnd = parseUserDate(end);
}

void PeriodCommissionPanel::fitInto(const QRect& area)
{
    // A hidden panel needs no resizing, since open takes the current area itself.
    if (!isVisible()) return;
    resize(area.size());
    keepInside();
}

void PeriodCommissionPanel::open(const Period& period, const QRect& area)
{
    if (period.id == 0) return;
    // Everything is read into locals first. If the reading fails or there are no modes, the
    // function returns with the panel's earlier period, header and lists untouched.
    QList<commission::CommissionMode> modes;
    QStringList header;
    if (!runGuarded([&] {
            modes = commission::commissionModes(Db::shared());
            header = contracts::contractHeaderCells(Db::shared(), period.contractNo);
        }))
        return;
    if (modes.isEmpty()) {
        Messages::tell(QStringLiteral("收费提成模式没有设置，请先去设置！"));
        return;
    }
    // Set before the lists are filled: fillTakeHigherItems reads the contract number from
    // m_period, and showBands and chooseMode use its item name, ID and dates.
    m_period = period;
    m_header = header;
    m_modes->clear();
    for (const commission::CommissionMode& m : modes) m_modes->addCoded(m.code, m.name, m.takeHigher);
    // Adding to an empty combo box makes the first entry current. Without this reset, a period
    // that has no mode would appear to have the first one.
    m_modes->setCurrentIndex(-1);
    m_contract->clearBody();
    if (!header.isEmpty()) {
        m_contract->AddItem(header);
        feestandard::fitColumns(m_contract, 1, kContractColLast);
    }
    showBands({});
    m_bandRule->setChecked(true);
    showStandardDates(period.startText, period.endText);
    m_takeHigher->setChecked(false);
    m_takeHigher->setEnabled(false);
    m_takeHigherItem->setEnabled(false);
    // Called directly because the setChecked(false) above emits toggled only if the box was
    // checked. Otherwise the list would still hold the items of the contract opened before.
    fillTakeHigherItems();

    resize(area.size());
    openAt(area.topLeft());
    raise();

    // A stored code that the mode list cannot select is handled like a period without a mode.
    // m_storedMode keeps the mode on record while the user tries others, and saveClicked compares
    // against it.
    if (!period.modeCode.isEmpty() && m_modes->setCode(period.modeCode)) {
        m_storedMode = period.modeCode;
        chooseMode();
    } else {
        m_storedMode.clear();
        Messages::tell(QStringLiteral("选择的收费时段尚未设置对应的提成模式！"));
    }
}

void PeriodCommissionPanel::fillTakeHigherItems()
{
    m_takeHigherItem->clear();
    runGuarded([this] {
        for (const auto& [code, name] : contracts::contractPeriodItems(Db::shared(), m_period.contractNo))
            m_takeHigherItem->addCoded(code, name);
    });
    // Runs even when the reading failed, so that the list never ends with an item chosen by
    // default. saveClicked relies on this to notice a missing choice.
    m_takeHigherItem->setCurrentIndex(-1);
}

void PeriodCommissionPanel::showTakeHigherItems(const QString& text)
{
    // Only the display changes here. bandCellChanged ignores this column, and a save takes the
    // item from the combo box.
    for (int r = 1; r < m_bandList->Rows(); ++r) m_bandList->setTextMatrix(r, kBandColTakeHigher, text);
}

void PeriodCommissionPanel::showBands(const QList<commission::ShownBand>& bands)
{
    // Adding cells can emit itemChanged while m_bands is still being rebuilt. Without the flag,
    // those signals would be treated as typing against a half-filled list.
    m_filling = true;
    m_bandList->setRedraw(false);
    m_bandList->clearBody();
    m_bands.clear();
    for (const commission::ShownBand& b : bands) {
        // Rows() is read before the row is added and includes the heading, so the first band gets
        // number 1 and the second number 2. The mode column shows the combo box's current text, so
        // the mode must be selected before the bands are shown.
        const int row = m_bandList->AddItem({QString::number(m_bandList->Rows()), b.itemName.isEmpty() ? m_period.itemName : b.itemName,
                                             m_modes->currentText(), b.band.method, b.band.lower, b.band.upper, b.band.rate,
                                             b.band.fixedFee, b.takeHigherItems, b.id ? QString::number(b.id) : QString()});
        feestandard::fitColumns(m_bandList, row, kBandColTakeHigher);
        m_bands << Band{b.id, b.band};
    }
    // The ID column stays in the grid at width 0. Template bands without an ID leave its cell
    // empty.
    m_bandList->setColWidth(kBandColId, 0);
    // The rows are new and carry no mark, so the old row number must not be used to clear a
    // colour.
    m_bandMarked = 0;
    m_bandList->setRedraw(true);
    m_filling = false;
}

void PeriodCommissionPanel::bandCellChanged(QTableWidgetItem* item)
{
    if (m_filling || !item) return;
    const int row = item->row();
    // Row 1 maps to m_bands[0], so the last valid row equals the size of the list. With three
    // bands, rows 1 to 3 pass, while the heading and row 4 are ignored.
    if (row < 1 || row > m_bands.size()) return;
    // The text is copied as typed, without checking. Faulty numbers are only refused at saving, by
    // checkCommission.
    commission::CommissionBand& b = m_bands[row - 1].band;
    switch (item->column()) {
    case commission::BandColMethod: b.method = item->text(); break;
    case commission::BandColLower: b.lower = item->text(); break;
    case commission::BandColUpper: b.upper = item->text(); break;
    case commission::BandColRate: b.rate = item->text(); break;
    case commission::BandColFixedAmount: b.fixedFee = item->text(); break;
    default: break;
    }
}

void PeriodCommissionPanel::chooseMode()
{
    const QString mode = m_modes->code();
    if (mode.isEmpty()) return;
    m_takeHigher->setEnabled(true);
    // The template is read only when this period has no stored bands for the mode. Both results go
    // into locals, so a failed read leaves the bands on show as they were.
    commission::ShownStandard stored;
    QList<commission::ShownBand> bands;
    if (!runGuarded([&] {
            stored = commission::readCommissionStandard(Db::shared(), m_period.id, mode);
            if (stored.bands.isEmpty()) bands = commission::modeTemplate(Db::shared(), mode);
        }))
        return;
    if (!stored.bands.isEmpty()) {
        showBands(stored.bands);
        (stored.progressive ? m_progressive : m_bandRule)->setChecked(true);
        // A stored standard has dates of its own, which replace those of the fee period on screen
        // and in the next save. The other branch goes back to the period's dates, so that none
        // remain from a mode viewed before.
        showStandardDates(userDateText(stored.periodStart), userDateText(stored.periodEnd));
    } else {
        showStandardDates(m_period.startText, m_period.endText);
        // value(3) gives an empty name when the header has no such cell, as with a contract for
        // which open got no header cells.
        const QString contractName = m_header.value(3);
        Messages::show(QStringLiteral("合同【") + m_period.contractNo + QLatin1Char(' ') + contractName + QStringLiteral("】\r\n收费项目【") +
                           m_period.itemText + QStringLiteral("】\r\n收费时段【") + m_period.startText + QStringLiteral("至") +
                           m_period.endText +
                           QStringLiteral("】\r\n没有设置收费提成标准，\r\n需要从设置模板中调入并保存！\r\n也可以直接新增收费提成标准！"),
                       Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        m_bandRule->setChecked(true);
        // Template bands are only displayed at this point. Nothing reaches the database until the
        // user saves.
        showBands(bands);
    }
    // Take-higher is on if the mode carries the flag, which open stored as the entry's extra
    // value, or if the stored standard names items. A standard with items therefore stays on even
    // when its mode's flag is off.
    const bool takeHigher = m_modes->extra().toBool() || !stored.takeHigherCodes.isEmpty();
    // Must precede the selection of the stored item below: a change of state refills the list
    // through the toggled handler, which would drop a selection made earlier.
    m_takeHigher->setChecked(takeHigher);
    m_takeHigherItem->setEnabled(takeHigher);
    // The first of the stored take-higher items is the one chosen.
    if (!stored.takeHigherCodes.isEmpty())
        m_takeHigherItem->setCode(stored.takeHigherCodes.section(QLatin1Char(','), 0, 0).section(QLatin1Char(' '), 0, 0));
    // Switching the box off above blanks this column, so the names of each stored band are written
    // again. Grid row r takes stored.bands[r - 1].
    if (!stored.bands.isEmpty())
        for (int r = 1; r < m_bandList->Rows(); ++r) m_bandList->setTextMatrix(r, kBandColTakeHigher, stored.bands[r - 1].takeHigherItems);
}

void PeriodCommissionPanel::saveClicked()
{
    if (m_period.id == 0) return;
    if (m_bands.isEmpty()) {
        Messages::tell(QStringLiteral("请选择一个收费提成标准模板！"));
        m_modes->setFocus();
        return;
    }
    if (!Messages::askYesNo(QStringLiteral("您确定要保存当前的提成标准设置吗？"))) return;
    // The extra question appears only when a mode is on record and another one is chosen. A first
    // standard, or a new save of the same mode, goes through with the general confirmation alone.
    if (!m_storedMode.isEmpty() && m_storedMode != m_modes->code()) {
        const int stored = m_modes->indexOfCode(m_storedMode);
        // If the recorded mode is not in the list, the question shows its bare code instead of the
        // listed text.
        const QString storedText = stored >= 0 ? m_modes->itemText(stored) : m_storedMode;
        if (!Messages::ask(QStringLiteral("该收费时段已设置对应提成标准【") + storedText + QStringLiteral("】\n您确定要替换为新的【") +
                           m_modes->currentText() + QStringLiteral("】提成标准吗？"))) {
            m_modes->setCode(m_storedMode);
            // Declining returns to the recorded mode and loads its bands afresh, so edits made
            // under the other mode are lost. The call is needed because setCode does not count as
            // a user's choice.
            chooseMode();
            return;
        }
    }
    if (m_takeHigher->isChecked() && m_takeHigherItem->currentIndex() < 0) {
        Messages::tell(QStringLiteral("取高收费，必须选择对应的收费项目！"));
        m_takeHigherItem->setFocus();
        return;
    }
    commission::CommissionStandard s;
    s.modeCode = m_modes->code();
    s.modeName = m_modes->name();
    s.takeHigher = m_takeHigher->isChecked();
    // Code and name come from the combo box even when take-higher is off. Unchecking the box
    // refills the list with nothing chosen, so no earlier item is carried along.
    s.takeHigherCodes = m_takeHigherItem->code();
    s.takeHigherNames = m_takeHigherItem->name();
    s.progressive = m_progressive->isChecked();
    s.periodStart = m_standardStart;
    s.periodEnd = m_standardEnd;
    // The bands go in grid order, which lets the row of a refusal be traced back to the grid.
    // Their IDs are not passed on.
    for (const Band& b : m_bands) s.bands << b.band;
    s.itemName = m_period.itemName;
    if (const commission::CommissionRefusal refusal = commission::checkCommission(s); !refusal.message.isEmpty()) {
        Messages::tell(refusal.message);
        if (refusal.row >= 0) {
            // Refusal rows count from 0 and grid rows from 1 below the heading. A refused rate in
            // refusal row 2 thus opens grid row 3, column 6. The column is set before bandClicked,
            // which reads it and restores it after painting. A negative row means that no band is
            // to be opened.
            m_bandList->setRow(refusal.row + 1);
            m_bandList->setCol(commission::bandColumnOf(refusal.field));
            bandClicked(refusal.row + 1);
        }
        return;
    }
    Outcome r;
    // There are two ways to fail: runGuarded returns false when the call did not complete, while
    // an outcome that is not ok carries a message to show. Both leave the panel open with its
    // bands, and neither reaches onSaved.
    if (!runGuarded([&] { r = commission::saveCommission(Db::shared(), m_period.id, s, Session::current().CurrentUserNo); })) return;
    if (!r.ok) {
        Messages::tell(r.message);
        return;
    }
    // m_period is the panel's own copy, so the new mode has to be entered here as well as reported
    // through onSaved.
    m_period.modeCode = s.modeCode;
    if (onSaved) onSaved(s.modeCode, s.modeName);
    // From now on the saved mode counts as the one on record, so saving it again does not ask
    // about replacing a standard.
    m_storedMode = s.modeCode;
    Messages::tell(QStringLiteral("收费时段提成标准保存成功！"));
}

void PeriodCommissionPanel::closePanel()
{
    // The quit button and the close mark both end here. No question about unsaved bands is asked
    // at this point, and the next open fills the panel anew.
    close();
}
