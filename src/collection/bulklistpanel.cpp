/*
 * Fills a grid from a list of receivables and keeps its own copy of them, in which the ticks live.
 * showRows sets the first ticks and fills the grid, and a click then flips one tick in the copy
 * and rewrites that mark and the totals. The totals and both exports read the copy rather than the
 * grid, so a change to a row must be made in m_rows first and then shown. Entry i of the copy sits
 * in grid row i + 1, below the heading, and the click handling and showTick rely on that.
 */
#include "collection/bulklistpanel.h"
#include "collection/frm大业主收款处理_columns.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "collection/bulkexport.h"
#include "common/controls.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/text.h"

namespace collection {

namespace {

const QColor kDue(249, 243, 214);
const QString kTicked = QStringLiteral("☑");
const QString kUnticked = QStringLiteral("☐");

} // namespace

BulkListPanel::BulkListPanel(QWidget* screen) : QFrame(screen)
{
    setObjectName(S("Picture2"));
    auto* list = new QVBoxLayout(this);
    list->setContentsMargins(3, 3, 3, 3);
    m_title = namedLabel(this, S("应收列表"), S("Label1(0)"));
    list->addWidget(m_title);
    m_grid = new Grid(this);
    m_grid->setObjectName(S("MSFlexGrid1"));
    m_grid->setCols(bulkview::kListCols);
    m_grid->setRows(1);
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(2);
    // The loop below reads one entry for each of the kListCols columns, so a new column needs a
    // heading here, blank if it is hidden.
    const char* headings[] = {"序", "收", "地址", "姓名（名称）", "收费项目", "应收年月", "应收金额", "对应科目", "", "", "", "", ""};
    for (int c = 0; c < bulkview::kListCols; ++c) {
        m_grid->setTextMatrix(0, c, S(headings[c]));
        m_grid->setFixedAlignment(c, Grid::AlignCenter);
    }
    m_grid->setColAlignment(bulkview::kListSeq, Grid::AlignCenter);
    m_grid->setColAlignment(bulkview::kListTick, Grid::AlignCenter);
    m_grid->setColAlignment(bulkview::kListAmount, Grid::AlignRight);
    // Hidden columns have width 0 but still receive their texts in showRows.
    for (int c = bulkview::kListFirstHidden; c < bulkview::kListCols; ++c) m_grid->setColWidth(c, 0);
    list->addWidget(m_grid, 1);
    auto* totals = new QHBoxLayout;
    m_totalCaption = namedLabel(this, S("合计金额："), S("Label1(10)"));
    m_total = namedLabel(this, S("0.00"), S("Label1(9)"));
    m_tickedCaption = namedLabel(this, S("勾选合计金额："), S("Label1(1)"));
    m_tickedSum = namedLabel(this, S("0.00"), S("Label1(2)"));
    for (QLabel* l : {m_totalCaption, m_total, m_tickedCaption, m_tickedSum}) totals->addWidget(l);
    totals->addStretch(1);
    m_exportTicked = namedButton(this, S("导出勾选清单"), S("Label2(0)"));
    m_exportAll = namedButton(this, S("导出清单"), S("Label2(1)"));
    for (QPushButton* b : {m_exportTicked, m_exportAll}) {
        b->setFlat(true);
        b->setStyleSheet(S("color: #1f4e9c; text-decoration: underline;"));
        b->setCursor(Qt::PointingHandCursor);
        totals->addWidget(b);
        // Taken as a value per button, because the lambda runs long after the loop variable b is
        // gone.
        const bool tickedOnly = b == m_exportTicked;
        connect(b, &QPushButton::clicked, this, [this, tickedOnly] {
            // A cancelled dialog returns an empty path, and then nothing is exported.
            const QString path = QFileDialog::getSaveFileName(this, S("导出"), QString(), S("Excel2007 (*.xlsx);;Excel2003 (*.xls)"));
            if (!path.isEmpty()) exportList(tickedOnly, path);
        });
    }
    list->addLayout(totals);

    connect(m_grid, &Grid::cellClickedAt, this, [this](int row, int) { MSFlexGrid1_Click(row); });
}

void BulkListPanel::showRows(const QList<BulkListRow>& rows, const CodeName& item, const QString& thisMonth, bool dueOnly)
{
    // The ticks are set on this copy, so the caller's list stays as it was passed.
    m_rows = rows;
    // Drawing stays off while rows are added and is turned back on once the widths are set.
    m_grid->setRedraw(false);
    m_grid->clearBody();
    const QFontMetrics fm(m_grid->font());
    // Columns widen to their longest text; each text is measured once (months, amounts
    // and a payer's address repeat down the list).
    QHash<QString, int> measured[bulkview::kListLastWidened + 1];
    // Starts from the present widths, so a column can grow with a new list but does not shrink
    // again for a shorter one.
    int widths[bulkview::kListLastWidened + 1];
    for (int c = 0; c <= bulkview::kListLastWidened; ++c) widths[c] = m_grid->ColWidth(c);
    for (int i = 0; i < m_rows.size(); ++i) {
        BulkListRow& r = m_rows[i];
        // Months are compared as text, which follows time when they have the same number of
        // digits: "202309" comes before "202310". A row with no month is not due.
        const bool due = !r.r.month.isEmpty() && r.r.month <= thisMonth;
        // With dueOnly a later month starts unticked; without it the row is ticked whether due or
        // not. A tick already in the passed row is overwritten.
        r.r.ticked = due || !dueOnly;
        // The order must match the column constants and the headings. The tick cell is left blank
        // here and written by showTick.
        QStringList cells{QString::number(i + 1), QString(), r.address, r.payerName, r.itemName, r.r.month,
                          r.hasAmount ? r.r.amount.toPlainString() : S("0"), r.account,
                          // An owner household's row shows no contract, whatever the receivable carries.
                          r.tenant ? r.r.contractNo : QString(),
                          r.r.householdId ? QString::number(r.r.householdId) : QString(), r.r.nature, r.r.itemCode,
                          QString::number(r.r.id)};
        const int row = m_grid->AddItem(cells);
        m_grid->setRowData(row, r.r.id);
        showTick(i);
        // Puts the mark into the local texts too, so that the tick column is measured with it.
        cells[bulkview::kListTick] = tickText(i);
        if (due)
            for (int c = bulkview::kListTick; c < bulkview::kListCols; ++c) m_grid->setCellBackColor(row, c, kDue);
        for (int c = 0; c <= bulkview::kListLastWidened; ++c) {
            const QString& text = cells.at(c);
            auto it = measured[c].constFind(text);
            // The text's pixel width plus 6 is turned into the grid's twips, with 90 twips more as
            // margin.
            if (it == measured[c].constEnd()) it = measured[c].insert(text, (fm.horizontalAdvance(text) + 6) * Grid::kTwipsPerPixel + 90);
            widths[c] = std::max(widths[c], *it);
        }
    }
    for (int c = 0; c <= bulkview::kListLastWidened; ++c)
        if (widths[c] > m_grid->ColWidth(c)) m_grid->setColWidth(c, widths[c]);
    m_grid->setRedraw(true);
    m_listItem = item;
    showTotals();
}

void BulkListPanel::showTick(int i)
{
    m_grid->setTextMatrix(i + 1, bulkview::kListTick, tickText(i));
}

QString BulkListPanel::tickText(int i) const
{
    return m_rows.at(i).r.ticked ? kTicked : kUnticked;
}

// Summed afresh from the copy at each call, so it needs no upkeep when a tick changes.
Decimal BulkListPanel::tickedTotal() const
{
    Decimal t;
    for (const BulkListRow& r : m_rows)
        if (r.r.ticked) t += r.r.amount;
    return t;
}

// With rows of 100 and 50 and the first one ticked, the labels show 150.00 and 100.00.
void BulkListPanel::showTotals()
{
    Decimal all;
    for (const BulkListRow& r : m_rows) all += r.r.amount;
    m_total->setText(all.toString(2));
    m_tickedSum->setText(tickedTotal().toString(2));
}

void BulkListPanel::MSFlexGrid1_Click(int row)
{
    // Row 0 is the heading, so valid rows run from 1 to the number of listed rows.
    if (m_rows.isEmpty() || row < 1 || row > m_rows.size()) return;
    // Runs before the tick changes, so the screen still sees the old state. The row was checked
    // above, so the callback must not shorten the list.
    if (ticking) ticking();
    m_rows[row - 1].r.ticked = !m_rows.at(row - 1).r.ticked;
    showTick(row - 1);
    showTotals();
}

// The fee item of the last list is kept; showRows replaces it.
void BulkListPanel::clearRows()
{
    m_rows.clear();
    m_grid->clearBody();
    m_tickedSum->setText(S("0.00"));
    m_total->setText(S("0.00"));
}

void BulkListPanel::redraw()
{
    m_grid->setRedraw(true);
}

void BulkListPanel::exportList(bool tickedOnly, const QString& path)
{
    if (m_rows.isEmpty()) return;
    QList<ExportRow> rows;
    for (const BulkListRow& r : m_rows) {
        // With no row ticked, the ticked export still goes on, with an empty row list.
        if (tickedOnly && !r.r.ticked) continue;
        // An amount that is absent is written as "0", as in the grid.
        rows << ExportRow{r.address, r.payerName, r.itemName, r.r.month, r.hasAmount ? r.r.amount.toPlainString() : S("0")};
    }
    QString error;
    if (!exportReceivables(path, rows, &error)) {
        Messages::info(S("导出清单失败。\n") + error);
        return;
    }
    // Left open for the cashier, as the spreadsheet shows it.
    if (workbookShower()) workbookShower()(workbookPath(path));
}

} // namespace collection
