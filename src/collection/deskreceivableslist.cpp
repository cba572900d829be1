/*
 * Shows the open receivables of the current payer in a grid and turns clicks on it into ticks or
 * splits. Rows and ticks belong to the FrontDeskState shared with the screen; the grid is only a
 * picture of them, and grid row g stands for state row g - 1 because row 0 holds the headings. The
 * state must be loaded before fill(), which draws each row unticked; showTick() and showTicks()
 * then copy the ticks over. Work beyond the list, such as reading again or reacting to new ticks,
 * goes through callbacks that may be left unset.
 */
#include "collection/deskreceivableslist.h"
#include "collection/frm前台收款处理_columns.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "receivables/frm应收金额调整.h"

namespace collection {

namespace {

const QColor kDeskDue(249, 243, 214);
const QString kDeskUnticked = QStringLiteral("☐");
const QString kDeskTicked = QStringLiteral("☑");

// The columns that widen to their texts, and the margin in twips each text gets: a
// contract's item to note with 150, parking's with 600, the banded lists (merged
// contracts, households) from the row number on with 90.
struct Widening {
    int first;
    int margin;
};
// The switch has no default, so a compiler can warn when a new kind is not handled; the return
// after it serves values outside the listed cases.
Widening wideningOf(PayerKind kind)
{
    switch (kind) {
    case PayerKind::Contract: return {frontdesk::kRecFirstWidened, 150};
    case PayerKind::ParkingRegistration:
    case PayerKind::ParkingOwned: return {frontdesk::kRecFirstWidened, 600};
    case PayerKind::ContractMerge:
    case PayerKind::Household: return {frontdesk::kRecSeq, 90};
    }
    return {frontdesk::kRecFirstWidened, 150};
}

} // namespace

// The state is held by reference and must outlive this widget.
DeskReceivablesList::DeskReceivablesList(FrontDeskState& state, QWidget* screen)
    : QGroupBox(QStringLiteral("应收列表"), screen), m_state(state), m_screen(screen)
{
    setObjectName(QStringLiteral("Frame3"));
    auto* f3 = new QVBoxLayout(this);
    auto* opts = new QHBoxLayout;
    m_order[0] = new QRadioButton(QStringLiteral("按项目排序"), this);
    m_order[1] = new QRadioButton(QStringLiteral("按应收年月排序"), this);
    for (int i = 0; i < 2; ++i) {
        m_order[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        opts->addWidget(m_order[i]);
    }
    m_order[0]->setChecked(true);
    m_tickDue = new QCheckBox(QStringLiteral("全部已到期的应收账"), this);
    m_tickDue->setObjectName(QStringLiteral("Check1"));
    opts->addWidget(m_tickDue);
    opts->addStretch(1);
    m_historyButton = namedButton(this, QStringLiteral("收款情况"), QStringLiteral("Command20"));
    opts->addWidget(m_historyButton);
    f3->addLayout(opts);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_grid->setCols(frontdesk::kRecCols);
    m_grid->setRows(1);
    m_grid->setFixedRows(1);
    const QStringList heads{QStringLiteral("序"),
                            QStringLiteral("收"),
                            QStringLiteral("项目"),
                            QStringLiteral("应收年月"),
                            QStringLiteral("应收金额"),
                            QStringLiteral("对应科目"),
                            QStringLiteral("拆分"),
                            QStringLiteral("备注"),
                            QString(),
                            QString()};
    // Widths are in twips. The last two columns have no heading and width 0, yet fill() still
    // writes the item code and the receivable's ID into them.
    const int widths[frontdesk::kRecCols] = {500, 400, 1800, 1000, 1200, 1100, 500, 3600, 0, 0};
    for (int c = 0; c < frontdesk::kRecCols; ++c) {
        m_grid->setTextMatrix(0, c, heads.at(c));
        m_grid->setColWidth(c, widths[c]);
        m_grid->setColAlignment(c, Grid::AlignCenter);
    }
    f3->addWidget(m_grid, 1);

    connect(m_grid, &Grid::cellClickedAt, this, [this](int r, int c) { rowClicked(r, c); });
    connect(m_historyButton, &QPushButton::clicked, this, [this] {
        if (historyRequested) historyRequested();
    });
    // Listening to clicked rather than toggled matters: clearTickDue() unticks the box by code,
    // and that must not run tickDueClicked() and drop the ticks in the state.
    connect(m_tickDue, &QCheckBox::clicked, this, [this](bool on) { tickDueClicked(on); });
    for (QRadioButton* o : m_order)
        connect(o, &QRadioButton::clicked, this, [this] {
            if (orderChosen) orderChosen();
        });
}

ReceivableOrder DeskReceivablesList::order() const
{
    return m_order[1]->isChecked() ? ReceivableOrder::ByMonth : ReceivableOrder::ByItem;
}

// Empties the grid alone; the rows and ticks in m_state are untouched.
void DeskReceivablesList::clear()
{
    m_grid->clearBody();
}

void DeskReceivablesList::clearTickDue()
{
    m_tickDue->setChecked(false);
}

void DeskReceivablesList::showGrid()
{
    m_grid->setVisible(true);
}

void DeskReceivablesList::setGridEnabled(bool on)
{
    m_grid->setEnabled(on);
}

// Expects the state to hold the payer and its rows already, since the kind decides texts, shading
// and widths. The grid is hidden while it is filled and is visible on return, even if it was
// hidden before.
void DeskReceivablesList::fill()
{
    m_grid->setVisible(false);
    m_grid->clearBody();
    const QList<OpenReceivable>& rows = m_state.rows();
    const PayerKind kind = m_state.payer().kind;
    const QList<bool> shaded = shadedRows(kind, rows, monthKeyOf(QDate::currentDate()));
    m_grid->setRows(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        const OpenReceivable& r = rows.at(i);
        const int g = i + 1;
        // The order must follow the kRec column numbers, because the loop below takes cells by
        // position; a missing entry would make cells.at(c) run past the end.
        const QStringList cells{QString::number(g),  kDeskUnticked,
                                itemText(kind, r),   r.month,
                                amountText(kind, r), r.account,
                                QStringLiteral("…"), r.note,
                                r.itemCode,          QString::number(r.id)};
        for (int c = 0; c < frontdesk::kRecCols; ++c) m_grid->setTextMatrix(g, c, cells.at(c));
        if (shaded.at(i))
            for (int c = shadedFromTickCell(kind) ? frontdesk::kRecTick : frontdesk::kRecItem; c < frontdesk::kRecCols; ++c)
                m_grid->setCellBackColor(g, c, kDeskDue);
    }
    // The columns widen to their longest text and its margin; they never narrow while
    // the screen is open.
    const QFontMetrics fm(m_grid->font());
    const Widening widening = wideningOf(kind);
    for (int c = widening.first; c <= frontdesk::kRecLastWidened; ++c) {
        int widest = 0;
        for (int g = 1; g <= rows.size(); ++g) widest = std::max(widest, fm.horizontalAdvance(m_grid->TextMatrix(g, c)));
        if (rows.isEmpty()) continue;
        const int twips = widest * Grid::kTwipsPerPixel + widening.margin;
        if (twips > m_grid->ColWidth(c)) m_grid->setColWidth(c, twips);
    }
    m_grid->setVisible(true);
}

// Takes the state's position, from 0, and reads the tick from the state, so the mark cannot differ
// from what is held there.
void DeskReceivablesList::showTick(int row)
{
    m_grid->setTextMatrix(row + 1, frontdesk::kRecTick, m_state.isTicked(row) ? kDeskTicked : kDeskUnticked);
}

void DeskReceivablesList::showTicks()
{
    for (int i = 0; i < m_state.rows().size(); ++i) showTick(i);
}

// Here row is the grid's, from 1, so a click on the heading is ignored. The receipt is hidden
// before either action, even when a split is then refused. After a toggle the mark is redrawn from
// the state whether or not a message came back, so a refused tick does not appear as set.
void DeskReceivablesList::rowClicked(int row, int col)
{
    if (row < 1 || row > m_state.rows().size()) return;
    if (hideReceipt) hideReceipt();
    if (col == frontdesk::kRecSplit) {
        splitRow(row);
        return;
    }
    const ::Outcome o = m_state.toggle(row - 1);
    if (!o.message.isEmpty()) Messages::tell(o.message);
    showTick(row - 1);
    if (ticksChanged) ticksChanged();
}

// Also takes the grid's row. When the split dialog returns false, nothing is read again and
// ticksChanged is not called.
void DeskReceivablesList::splitRow(int row)
{
    if (m_state.isTicked(row - 1)) {
        Messages::show(QStringLiteral("您已经选择了该行作收款，不能拆分！\n先取消选择，然后再作拆分"), Messages::appTitle(), MsgIcon::None,
                       MsgButtons::Ok);
        return;
    }
    // This refers into the state's own list, which readAgain may replace, so it must not be used
    // after that call.
    const OpenReceivable& r = m_state.rows().at(row - 1);
    SplitSource source;
    source.id = r.id;
    const PayerKind kind = m_state.payer().kind;
    source.itemText = itemText(kind, r);
    source.month = r.month;
    source.amountText = amountText(kind, r);
    source.account = r.account;
    source.itemCode = r.itemCode;
    // The parts are open rows of the same payer: the list is read again to show them,
    // and the rows ticked before keep their ticks.
    const Payer payer = m_state.payer();
    // Ticks are remembered by ID because positions can shift: if a split adds a part above the row
    // at position 2, that row comes back at position 3.
    const QList<qint64> ticked = m_state.tickedIds();
    if (!frm应收金额调整::splitRow(source, m_screen)) return;
    if (readAgain) readAgain(payer);
    for (int i = 0; i < m_state.rows().size(); ++i)
        if (ticked.contains(m_state.rows().at(i).id)) {
            m_state.tick(i);
            showTick(i);
        }
    if (ticksChanged) ticksChanged();
}

// Ticking the box passes the current month to the state, which picks the rows; unticking it goes
// through untickAll(), not through a due-only counterpart. Many rows may change at once, so all
// marks are redrawn.
void DeskReceivablesList::tickDueClicked(bool on)
{
    if (on) {
        const ::Outcome o = m_state.tickDue(monthKeyOf(QDate::currentDate()));
        if (!o.message.isEmpty()) Messages::tell(o.message);
    } else {
        m_state.untickAll();
    }
    showTicks();
    if (ticksChanged) ticksChanged();
}

} // namespace collection
