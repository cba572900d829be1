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
    title = namedLabel(this, S("应收列表"), S("Label1(0)"));
    list->addWidget(title);
    grid = new Grid(this);
    grid->setObjectName(S("MSFlexGrid1"));
    grid->setCols(bulkview::kListCols);
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setFixedCols(2);
    const char* headings[] = {"序", "收", "地址", "姓名（名称）", "收费项目", "应收年月", "应收金额", "对应科目", "", "", "", "", ""};
    for (int c = 0; c < bulkview::kListCols; ++c) {
        grid->setTextMatrix(0, c, S(headings[c]));
        grid->setFixedAlignment(c, Grid::AlignCenter);
    }
    grid->setColAlignment(bulkview::kListSeq, Grid::AlignCenter);
    grid->setColAlignment(bulkview::kListTick, Grid::AlignCenter);
    grid->setColAlignment(bulkview::kListAmount, Grid::AlignRight);
    for (int c = bulkview::kListFirstHidden; c < bulkview::kListCols; ++c) grid->setColWidth(c, 0);
    list->addWidget(grid, 1);
    auto* totals = new QHBoxLayout;
    totalCaption = namedLabel(this, S("合计金额："), S("Label1(10)"));
    total = namedLabel(this, S("0.00"), S("Label1(9)"));
    tickedCaption = namedLabel(this, S("勾选合计金额："), S("Label1(1)"));
    tickedSum = namedLabel(this, S("0.00"), S("Label1(2)"));
    for (QLabel* l : {totalCaption, total, tickedCaption, tickedSum}) totals->addWidget(l);
    totals->addStretch(1);
    exportTicked = namedButton(this, S("导出勾选清单"), S("Label2(0)"));
    exportAll = namedButton(this, S("导出清单"), S("Label2(1)"));
    for (QPushButton* b : {exportTicked, exportAll}) {
        b->setFlat(true);
        b->setStyleSheet(S("color: #1f4e9c; text-decoration: underline;"));
        b->setCursor(Qt::PointingHandCursor);
        totals->addWidget(b);
        const bool tickedOnly = b == exportTicked;
        connect(b, &QPushButton::clicked, this, [this, tickedOnly] {
            const QString path = QFileDialog::getSaveFileName(this, S("导出"), QString(), S("Excel2007 (*.xlsx);;Excel2003 (*.xls)"));
            if (!path.isEmpty()) exportList(tickedOnly, path);
        });
    }
    list->addLayout(totals);

    connect(grid, &Grid::cellClickedAt, this, [this](int row, int) { MSFlexGrid1_Click(row); });
}

void BulkListPanel::showRows(const QList<BulkListRow>& rows, const CodeName& item, const QString& thisMonth, bool dueOnly)
{
    m_rows = rows;
    grid->setRedraw(false);
    grid->clearBody();
    const QFontMetrics fm(grid->font());
    // Columns widen to their longest text; each text is measured once (months, amounts
    // and a payer's address repeat down the list).
    QHash<QString, int> measured[bulkview::kListLastWidened + 1];
    int widths[bulkview::kListLastWidened + 1];
    for (int c = 0; c <= bulkview::kListLastWidened; ++c) widths[c] = grid->ColWidth(c);
    for (int i = 0; i < m_rows.size(); ++i) {
        BulkListRow& r = m_rows[i];
        const bool due = !r.r.month.isEmpty() && r.r.month <= thisMonth;
        r.r.ticked = due || !dueOnly;
        QStringList cells{QString::number(i + 1), QString(), r.address, r.payerName, r.itemName, r.r.month,
                          r.hasAmount ? r.r.amount.toPlainString() : S("0"), r.account,
                          // An owner household's row shows no contract, whatever the receivable carries.
                          r.tenant ? r.r.contractNo : QString(),
                          r.r.householdId ? QString::number(r.r.householdId) : QString(), r.r.nature, r.r.itemCode,
                          QString::number(r.r.id)};
        const int row = grid->AddItem(cells);
        grid->setRowData(row, r.r.id);
        showTick(i);
        cells[bulkview::kListTick] = tickText(i);
        if (due)
            for (int c = bulkview::kListTick; c < bulkview::kListCols; ++c) grid->setCellBackColor(row, c, kDue);
        for (int c = 0; c <= bulkview::kListLastWidened; ++c) {
            const QString& text = cells.at(c);
            auto it = measured[c].constFind(text);
            if (it == measured[c].constEnd()) it = measured[c].insert(text, (fm.horizontalAdvance(text) + 6) * Grid::kTwipsPerPixel + 90);
            widths[c] = std::max(widths[c], *it);
        }
    }
    for (int c = 0; c <= bulkview::kListLastWidened; ++c)
        if (widths[c] > grid->ColWidth(c)) grid->setColWidth(c, widths[c]);
    grid->setRedraw(true);
    m_listItem = item;
    showTotals();
}

void BulkListPanel::showTick(int i)
{
    grid->setTextMatrix(i + 1, bulkview::kListTick, tickText(i));
}

QString BulkListPanel::tickText(int i) const
{
    return m_rows.at(i).r.ticked ? kTicked : kUnticked;
}

Decimal BulkListPanel::tickedTotal() const
{
    Decimal t;
    for (const BulkListRow& r : m_rows)
        if (r.r.ticked) t += r.r.amount;
    return t;
}

void BulkListPanel::showTotals()
{
    Decimal all;
    for (const BulkListRow& r : m_rows) all += r.r.amount;
    total->setText(all.toString(2));
    tickedSum->setText(tickedTotal().toString(2));
}

void BulkListPanel::MSFlexGrid1_Click(int row)
{
    if (m_rows.isEmpty() || row < 1 || row > m_rows.size()) return;
    if (ticking) ticking();
    m_rows[row - 1].r.ticked = !m_rows.at(row - 1).r.ticked;
    showTick(row - 1);
    showTotals();
}

void BulkListPanel::clearRows()
{
    m_rows.clear();
    grid->clearBody();
    tickedSum->setText(S("0.00"));
    total->setText(S("0.00"));
}

void BulkListPanel::redraw()
{
    grid->setRedraw(true);
}

void BulkListPanel::exportList(bool tickedOnly, const QString& path)
{
    if (m_rows.isEmpty()) return;
    QList<ExportRow> rows;
    for (const BulkListRow& r : m_rows) {
        if (tickedOnly && !r.r.ticked) continue;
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
