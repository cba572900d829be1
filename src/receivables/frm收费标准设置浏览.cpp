/*
 * Builds a window that lists the fee periods of one contract and one fee item, shows the chosen
 * period in a panel and lists its notice lines beside it. Control runs one way: setContract,
 * chooseItem or a pick in the combo box leads to listPeriods, which fills the period grid and
 * hands the current period to showPeriod, which fills the panel and the notice grid. The notice
 * editor works on m_noticeLines and the grid's cells, both in memory, so its changes are gone once
 * showPeriod fills them again. Row 0 of both grids is the heading, so list index i always belongs
 * to grid row i + 1.
 */
#include "receivables/frm收费标准设置浏览.h"

#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/db.h"
#include "common/grid.h"
#include "common/gridformat.h"
#include "common/inputfilters.h"
#include "common/listscreen.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "contracts/feeperiods.h"
#include "receivables/feeperiodpanel.h"
#include "receivables/feestandardrules.h"
#include "receivables/periodrows.h"

namespace feestandard = receivables::feestandard;

namespace {

// Leaves the grid with its heading row alone and sizes each column from its heading text. Trailing
// spaces in a heading are therefore deliberate padding that makes the column wider, and an empty
// heading gives width 0, which hides the column that carries the row's id.
void setHeadings(Grid* grid, const QStringList& heads)
{
    grid->setCols(int(heads.size()));
    grid->setRows(1);
    for (int c = 0; c < heads.size(); ++c) {
        grid->setTextMatrix(0, c, heads[c]);
        grid->setFixedAlignment(c, Grid::AlignCenter);
        const int w = QFontMetrics(grid->font()).horizontalAdvance(heads[c]) * Grid::kTwipsPerPixel + 180;
        grid->setColWidth(c, heads[c].isEmpty() ? 0 : w);
    }
}

// Only ever makes columns wider, so calling it after each new row ends with every column fitting
// its longest text. Widths are in twips while the font metrics give pixels, hence the factor.
// Columns after lastColumn are left alone, which keeps a hidden id column at width 0.
void widen(Grid* grid, int row, int lastColumn)
{
    const QFontMetrics fm(grid->font());
    for (int c = 0; c <= lastColumn; ++c) {
        const int want = fm.horizontalAdvance(grid->TextMatrix(row, c)) * Grid::kTwipsPerPixel + 90 + 120;
        if (want > grid->ColWidth(c)) grid->setColWidth(c, want);
    }
}

} // namespace

frm收费标准设置浏览::frm收费标准设置浏览(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm收费标准设置浏览"));
    setWindowTitle(QStringLiteral("收费设置浏览"));
    // Closing the window deletes the object, so a pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    m_contract = new QLabel;
    m_contract->setObjectName(QStringLiteral("Text2"));
    m_contract->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_items = new QComboBox;
    m_items->setObjectName(QStringLiteral("Combo3"));
    m_items->setMinimumWidth(150);
    m_total = new QLabel;
    m_total->setObjectName(QStringLiteral("Text6"));
    m_totalDays = new QLabel;
    m_totalDays->setObjectName(QStringLiteral("Label3"));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("合同信息")));
    top->addWidget(m_contract, 1);
    top->addWidget(new QLabel(QStringLiteral("收费项目")));
    top->addWidget(m_items);
    top->addWidget(new QLabel(QStringLiteral("合计金额")));
    top->addWidget(m_total);
    top->addWidget(new QLabel(QStringLiteral("总天数")));
    top->addWidget(m_totalDays);

    m_periodFrame = new QGroupBox;
    m_periodFrame->setObjectName(QStringLiteral("Frame1"));
    m_periods = new Grid;
    m_periods->setObjectName(QStringLiteral("MSFlexGrid1"));
    setHeadings(m_periods,
                {QStringLiteral("序"), QStringLiteral("起始日期    "), QStringLiteral("终止日期    "),
                 QStringLiteral("收费方式                     "), QStringLiteral("金额    "), QStringLiteral("减免"),
                 QStringLiteral("计费间隔"), QStringLiteral("计费日期"), QStringLiteral("账期"), QStringLiteral("滞纳金"), QString()});
    m_periods->setFixedCols(1);
    for (int c : {4, 5, 6, 8, 9}) m_periods->setColAlignment(c, Grid::AlignRight);
    m_periods->setSelectionBehavior(QAbstractItemView::SelectRows);

    m_panel = new FeePeriodPanel(FeePeriodPanel::ReadOnly);
    auto* f1 = new QVBoxLayout(m_periodFrame);
    f1->addWidget(m_periods, 1);
    f1->addWidget(m_panel);

    m_noticeFrame = new QGroupBox(QStringLiteral("应收帐信息"));
    m_noticeFrame->setObjectName(QStringLiteral("Frame4"));
    m_notices = new Grid;
    m_notices->setObjectName(QStringLiteral("MSFlexGrid2"));
    setHeadings(m_notices, {QStringLiteral("序"), QStringLiteral("收费月份"), QStringLiteral("起止日期     "), QStringLiteral("收费金额 "),
                            QStringLiteral("单价   "), QStringLiteral("数量(天)"), QStringLiteral("说明          "), QString()});
    m_notices->setFixedCols(1);
    for (int c : {3, 4, 5}) m_notices->setColAlignment(c, Grid::AlignRight);
    auto* f4 = new QVBoxLayout(m_noticeFrame);
    f4->addWidget(m_notices);
    // The editor is a child of the viewport, not of the grid, so the rectangle from visualRect can
    // be used as its geometry without conversion.
    m_noticeEditor = new QLineEdit(m_notices->viewport());
    m_noticeEditor->setObjectName(QStringLiteral("Text7"));
    m_noticeEditor->setStyleSheet(QStringLiteral("background: rgb(182, 250, 192);"));
    m_noticeEditor->hide();
    m_noticeFilter = new NumberKeyFilter(m_noticeEditor, NumberKeyFilter::Decimal);
    // The editor starts without the number filter; openNoticeEditor puts it on or takes it off for
    // the column being edited.
    m_noticeEditor->removeEventFilter(m_noticeFilter);

    auto* split = new QSplitter(Qt::Horizontal);
    split->setChildrenCollapsible(false);
    split->addWidget(m_periodFrame);
    split->addWidget(m_noticeFrame);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    split->setSizes({560, 440});

    auto* quit = new QPushButton(QStringLiteral("退出[&E]"));
    quit->setObjectName(QStringLiteral("Command5"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(quit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addLayout(top);
    layout->addWidget(split, 1);
    layout->addLayout(bottom);
    layout->addWidget(makeOperatorStatusBar(this));

    // Both frames start disabled. listPeriods enables the period frame once a contract and an item
    // are known, and showPeriod decides about the notice frame for each period.
    m_periodFrame->setEnabled(false);
    m_noticeFrame->setEnabled(false);

    const QList<std::pair<QString, QString>> items = receivables::feeItemChoices();
    // The bare code is kept as item data beside the visible "code name" text; chooseItem searches
    // by it and listPeriods queries with it.
    for (const auto& [code, name] : items) m_items->addItem(code + QLatin1Char(' ') + name, code);
    m_panel->setSurchargeItems(items);
    // Adding the first entry to an empty combo box selects it, so the choice is reset here. The
    // activated signal comes only from the user, which is why chooseItem has to call listPeriods
    // itself.
    m_items->setCurrentIndex(-1);
    connect(m_items, &QComboBox::activated, this, [this] { listPeriods(); });
    connect(m_periods, &Grid::cellClickedAt, this, [this](int row, int) { showPeriod(row); });
    connect(m_notices, &Grid::cellClickedAt, this, [this](int row, int column) { noticeClicked(row, column); });
    connect(m_noticeEditor, &QLineEdit::returnPressed, this, [this] { noticeEnter(); });
    // Scrolling moves the cells but not the editor, so the editor is hidden; text not yet
    // confirmed with Enter is dropped.
    for (QScrollBar* bar : {m_notices->verticalScrollBar(), m_notices->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { hideNoticeEditor(); });
    connect(quit, &QPushButton::clicked, this, [this] { closeScreen(this); });
    resize(1000, 680);
}

void frm收费标准设置浏览::setContract(const QString& contractNo, const QString& description)
{
    m_contractNo = contractNo;
    m_contract->setText(description.isEmpty() ? contractNo : description);
    // Works in either order with chooseItem: if the item was chosen first, its listing stopped at
    // the empty contract number and is made up for here.
    if (m_items->currentIndex() >= 0) listPeriods();
}

void frm收费标准设置浏览::chooseItem(const QString& code)
{
    const int i = m_items->findData(code);
    // An unknown code leaves the present choice and lists as they are.
    if (i < 0) return;
    m_items->setCurrentIndex(i);
    listPeriods();
}

void frm收费标准设置浏览::listPeriods()
{
    // Everything that belongs to the previous contract or item is emptied before the check below,
    // so an early return leaves no old rows on the screen.
    m_periods->clearBody();
    m_notices->clearBody();
    hideNoticeEditor();
    m_markedNotice = 0;
    m_noticeFrame->setEnabled(false);
    m_panel->clear();
    const QString item = m_items->currentData().toString();
    if (m_contractNo.isEmpty() || item.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Filled in step with the grid rows, so a position in this list can be turned into a row
    // number.
    QList<QDate> ends;
    runGuarded([&] {
        Db& db = Db::shared();
        QList<contracts::FeePeriod> all;
        for (const contracts::FeePeriod& p : contracts::readPeriods(db, m_contractNo, item)) {
            // Rows() is read before the row is added and so equals the new row's number: with only
            // the heading present it is 1, and the first period is numbered 1. showPeriod later
            // reads the id back from the row's data.
            const int row = appendGridRow(m_periods, p.id, feestandard::browserPeriodCells(p, m_periods->Rows()));
            widen(m_periods, row, feestandard::kBrowserPeriodLastShown);
            all << p;
            ends << p.end;
        }
        // The same totals as the fee standards screen shows for these periods.
        const contracts::PeriodTotals totals = contracts::periodTotals(all, contracts::contractLeaseArea(db, m_contractNo));
        m_total->setText(totals.amount.toString(2));
        m_totalDays->setText(QString::number(totals.days));
    });
    if (!ends.isEmpty()) StripeGrid(*m_periods, m_periods->Rows());
    m_periods->setColWidth(feestandard::kBrowserPeriodId, 0);
    QApplication::restoreOverrideCursor();
    m_periodFrame->setEnabled(true);
    // The index counts from 0 and the heading takes row 0, so index 2 selects row 3. A negative
    // index leaves no row selected until the user clicks one.
    const int current = feestandard::currentPeriodIndex(ends, QDate::currentDate());
    if (current >= 0)
        showPeriod(current + 1);
    else
        m_periods->setRow(-1);
}

void frm收费标准设置浏览::showPeriod(int row)
{
    // Rejects the heading row and rows past the end, as the row can come straight from a click.
    if (row < 1 || row >= m_periods->Rows()) return;
    m_periods->setRow(row);
    const qint64 id = m_periods->RowData(row).toLongLong();
    std::optional<contracts::FeePeriod> stored;
    QList<QStringList> lines;
    runGuarded([&] {
        // The terms and the notice lines are both read before anything is displayed. Without terms
        // the method returns below, with the panel and notice grid untouched.
        stored = contracts::readPeriodTerms(Db::shared(), id);
        lines = receivables::readNoticeLines(Db::shared(), id);
    });
    if (!stored) return;
    contracts::PeriodInput shown = contracts::editorInputOf(*stored);
    // No fixed amount stored: its box stays empty.
    if (!stored->fixedAmountStored) shown.fixedAmount.clear();
    m_panel->showPeriod(shown);
    const feestandard::EditorSwitches s = feestandard::editorSwitches(shown.usageBased, shown.usage, shown.quantityIsDays);
    // The grid and m_noticeLines are emptied and refilled together, because the editor finds the
    // entry for a row at row - 1. The editor and the marker are reset too, since they point at
    // rows of the previous period.
    m_notices->clearBody();
    m_noticeLines.clear();
    hideNoticeEditor();
    m_markedNotice = 0;
    for (const QStringList& l : lines) {
        // Each line must bring at least seven strings, in the order of NoticeLine's members; the
        // first is converted to a number.
        const feestandard::NoticeLine line{l[0].toLongLong(), l[1], l[2], l[3], l[4], l[5], l[6]};
        m_noticeLines << line;
        const int r = m_notices->AddItem(feestandard::noticeLineCells(line, m_notices->Rows()));
        widen(m_notices, r, feestandard::kNoticeDescriptionCol);
    }
    if (!lines.isEmpty()) StripeGrid(*m_notices, m_notices->Rows());
    m_notices->setColWidth(feestandard::kNoticeIdCol, 0);
    // The lines are listed either way; when the frame is disabled its grid takes no clicks, so the
    // editor cannot be opened.
    m_noticeFrame->setEnabled(s.receivables);
}

// ---------------------------------------------------------------- notice editor

namespace {
constexpr int kNoticeDateRange = feestandard::kNoticeDateRangeCol;
constexpr int kNoticeDescription = feestandard::kNoticeDescriptionCol; // the last column the editor opens on

// The text of a notice line the editor opens on (the date range to the description).
QString* noticeField(feestandard::NoticeLine& l, int column)
{
    // The cases are grid column numbers; columns 0 and 1 have no editable text and give null. The
    // pointer leads into the caller's line, so writing through it changes that line, and it is
    // valid only while the list holding the line is unchanged.
    switch (column) {
    case 2: return &l.dateRange;
    case 3: return &l.amount;
    case 4: return &l.unitPrice;
    case 5: return &l.quantity;
    case 6: return &l.description;
    default: return nullptr;
    }
}
} // namespace

void frm收费标准设置浏览::hideNoticeEditor()
{
    if (m_noticeEditor) m_noticeEditor->hide();
}

void frm收费标准设置浏览::noticeClicked(int row, int column)
{
    if (m_notices->Rows() <= 1 || row < 1 || row >= m_notices->Rows()) return;
    // A click on column 0 or 1 opens column 2, the date range; a click on column 4 opens column 4.
    openNoticeEditor(row, std::max(column, kNoticeDateRange));
    // The row marker moves to the clicked row.
    if (m_markedNotice >= 1 && m_markedNotice < m_notices->Rows() && m_markedNotice != row)
        m_notices->setTextMatrix(m_markedNotice, 0, QString::number(m_markedNotice));
    // When the marker moves from row 2 to row 5, row 2 shows its number "2" again and row 5 shows
    // ">".
    m_markedNotice = row;
    m_notices->setTextMatrix(row, 0, QStringLiteral(">"));
}

void frm收费标准设置浏览::openNoticeEditor(int row, int column)
{
    column = std::min(column, kNoticeDescription);
    // The grid's current cell records which cell is being edited; noticeEnter reads it back from
    // there. The rectangle is taken afterwards, so any scrolling this causes is already included.
    m_notices->setRow(row);
    m_notices->setCol(column);
    const QRect cell = m_notices->visualRect(m_notices->model()->index(row, column));
    if (!cell.isValid()) return;
    // Amount, unit price and quantity take numbers only.
    m_noticeEditor->removeEventFilter(m_noticeFilter);
    if (column >= 3 && column <= 5) m_noticeEditor->installEventFilter(m_noticeFilter);
    m_noticeEditor->setGeometry(cell);
    const QString* field = row <= m_noticeLines.size() ? noticeField(m_noticeLines[row - 1], column) : nullptr;
    m_noticeEditor->setText(field ? *field : QString());
    m_noticeEditor->show();
    m_noticeEditor->raise();
    m_noticeEditor->setFocus();
}

void frm收费标准设置浏览::noticeEnter()
{
    const int row = m_notices->Row(), column = m_notices->Col();
    if (!m_noticeEditor->isVisible() || row < 1 || row >= m_notices->Rows()) return;
    // The text goes to both the stored line and the grid cell, because openNoticeEditor loads from
    // the line and not from the cell.
    if (QString* field = row <= m_noticeLines.size() ? noticeField(m_noticeLines[row - 1], column) : nullptr)
        *field = m_noticeEditor->text();
    m_notices->setTextMatrix(row, column, m_noticeEditor->text());
    // Starting at column 2, four Enters step through columns 3 to 6 and the fifth closes the
    // editor; it does not go on to the next row.
    if (column < kNoticeDescription)
        openNoticeEditor(row, column + 1);
    else
        hideNoticeEditor();
}
