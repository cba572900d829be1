/*
 * Builds the two panels that open over the approval page: one lists the contract's units, the
 * other its fee periods with the receivables of the selected period. Both are created hidden and
 * are filled by calls with the contract's id or number; their close buttons only hide them, so the
 * lists stay filled. In the fee panel control runs from listPeriods to the first period and on to
 * periodClicked, the same method a click reaches. Rows carry their record's key as row data, and
 * periodClicked queries by that key, not by visible text.
 */
#include "contracts/approvalpanels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/gridformat.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "contracts/contractdata.h"
#include "contracts/route.h"

using namespace contracts;

namespace {

constexpr int kApprovalTwips = Grid::kTwipsPerPixel;

int approvalPixels(int twips)
{
    return twips / kApprovalTwips;
}

// Headers of a grid with one fixed row: text, alignment code, and width in twips
// (0: a key column that never shows).
struct ApprovalColumn {
    const char* header;
    int align;
    int width;
};
// Leaves the grid with its header row only, so a grid holding data has Rows() above 1, which the
// fee panel tests for. The number of entries fixes the number of columns, and rows added later
// have to match it.
void setApprovalColumns(Grid* g, std::initializer_list<ApprovalColumn> cols)
{
    g->setFixedCols(0);
    g->setCols(int(cols.size()));
    g->setRows(1);
    g->setFixedRows(1);
    int c = 0;
    for (const ApprovalColumn& col : cols) {
        g->setTextMatrix(0, c, QString::fromUtf8(col.header));
        g->setColAlignment(c, col.align);
        // The header follows right-aligned columns; any other code, AlignGeneral included, gets a
        // left-aligned header.
        g->setFixedAlignment(c, col.align == Grid::AlignRight ? Grid::AlignRight : Grid::AlignLeft);
        const int w = col.width > 0 ? col.width : 0;
        g->setColWidth(c, w);
        if (w == 0) g->setColumnHidden(c, true);
        ++c;
    }
}

// Widens the columns first..last of a row to their texts plus 90 twips; columns
// never narrow.
void widenApprovalColumns(Grid* g, const QWidget* window, int row, int first, int last)
{
    const QFontMetrics fm(window->font());
    for (int c = first; c <= last; ++c) {
        // Text width in pixels plus 12 for padding, turned into twips, plus 90: a text of 40
        // pixels needs 52 * kApprovalTwips + 90.
        const int need = (fm.horizontalAdvance(g->TextMatrix(row, c)) + 12) * kApprovalTwips + 90;
        if (need > g->ColWidth(c)) g->setColWidth(c, need);
    }
}

// Rows after a running number, keyed by their id; the columns up to lastCol widen to fit.
// A listed row's id and its cells between the number and the id.
qint64 approvalRowId(const FeePeriodRow& r)
{
    return r.period.id;
}
QStringList approvalRowCells(const FeePeriodRow& r)
{
    return feePeriodCells(r);
}
qint64 approvalRowId(const ReceivableRow& r)
{
    return r.id;
}
QStringList approvalRowCells(const ReceivableRow& r)
{
    return r.cells;
}

// Works for both row types through the overloads above, picked by Row. A grid row becomes the
// running number, the cells and the id, so the overload has to deliver two cells fewer than the
// grid has columns: 14 for the 16 columns of periods, 11 for the 13 of receivables.
template <typename Row> void addNumberedApprovalRows(Grid* grid, const QWidget* screen, const QList<Row>& rows, int lastCol)
{
    int n = 0;
    for (const Row& r : rows) {
        const qint64 id = approvalRowId(r);
        QStringList cells{QString::number(++n)};
        cells << approvalRowCells(r) << QString::number(id);
        const int at = grid->AddItem(cells);
        // The id is kept as row data too; periodClicked() reads it from there, not from the hidden
        // last column.
        grid->setRowData(at, id);
        widenApprovalColumns(grid, screen, at, 0, lastCol);
    }
}

// A panel laid over the page: boxed, filled, hidden until its button opens it.
void makeApprovalPopup(QFrame* f, const QString& name, int w, int h)
{
    f->setObjectName(name);
    f->setFrameShape(QFrame::Box);
    f->setAutoFillBackground(true);
    f->resize(w, h);
    // An explicit hide() keeps the panel shut when the page itself is shown; a child not hidden
    // this way would appear with it.
    f->hide();
}

} // namespace

// ---------------------------------------------------------------- leased units

ApprovalUnitsPanel::ApprovalUnitsPanel(QWidget* page) : QFrame(page)
{
    makeApprovalPopup(this, QStringLiteral("Picture8"), 560, 230);
    auto* l8 = new QVBoxLayout(this);
    units = new Grid(this);
    units->setObjectName(QStringLiteral("MSFlexGrid2"));
    setApprovalColumns(units, {{"序", Grid::AlignLeft, 500},
                               {"楼域", Grid::AlignLeft, 3600},
                               {"单元名称", Grid::AlignLeft, 1500},
                               {"面积", Grid::AlignRight, 1100},
                               {"", Grid::AlignGeneral, 0},
                               {"", Grid::AlignGeneral, 0}});
    l8->addWidget(units);
    closeButton = namedButton(this, QStringLiteral("关闭"), QStringLiteral("Command22"));
    l8->addWidget(closeButton, 0, Qt::AlignRight);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);
}

void ApprovalUnitsPanel::listUnits(qint64 contractId)
{
    // Emptied before the query, so the units of the contract listed before do not stay if the
    // query throws.
    units->clearBody();
    const QList<UnitRow> rows = currentUnits(Db::shared(), contractId, QDate::currentDate());
    int n = 0;
    for (const UnitRow& r : rows) {
        // The two ids fill the two unlabelled columns of width 0, so six cells meet six columns;
        // the link id, not the unit id, becomes the row data.
        const int row = units->AddItem(
            {QString::number(++n), r.location, r.number, r.storedArea, QString::number(r.unitId), QString::number(r.linkId)});
        units->setRowData(row, r.linkId);
    }
}

// ---------------------------------------------------------------- fee periods

void ApprovalUnitsPanel::clearUnits()
{
    units->clearBody();
}

ApprovalFeePanel::ApprovalFeePanel(QWidget* page) : QFrame(page)
{
    makeApprovalPopup(this, QStringLiteral("Picture6"), approvalPixels(9795) - 8, 420);
    auto* l6 = new QVBoxLayout(this);
    periods = new Grid(this);
    periods->setObjectName(QStringLiteral("MSFlexGrid3"));
    setApprovalColumns(periods, {{"序", Grid::AlignLeft, 450},
                                 {"收费项目名称", Grid::AlignLeft, 1300},
                                 {"起始日期", Grid::AlignLeft, 1200},
                                 {"终止日期", Grid::AlignLeft, 1200},
                                 {"收费方式", Grid::AlignLeft, 2600},
                                 {"金额", Grid::AlignRight, 1100},
                                 {"减免月份", Grid::AlignRight, 900},
                                 {"减免天数", Grid::AlignGeneral, 900},
                                 {"计费间隔", Grid::AlignRight, 900},
                                 {"计费日期", Grid::AlignLeft, 900},
                                 {"账期", Grid::AlignRight, 600},
                                 {"滞纳金", Grid::AlignRight, 700},
                                 {"打印月数", Grid::AlignGeneral, 900},
                                 {"打印起始月", Grid::AlignGeneral, 1100},
                                 {"首月独立", Grid::AlignGeneral, 900},
                                 {"", Grid::AlignGeneral, 0}});
    // The periods keep this height; the receivables grid is added with a stretch factor and takes
    // what is left of the panel.
    periods->setFixedHeight(150);
    l6->addWidget(periods);
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("应收帐款列表"), this));
    line->addStretch(1);
    receivableCount = new QLabel(this);
    receivableCount->setObjectName(QStringLiteral("Label4"));
    line->addWidget(receivableCount);
    l6->addLayout(line);
    receivables = new Grid(this);
    receivables->setObjectName(QStringLiteral("MSFlexGrid4"));
    setApprovalColumns(receivables, {{"序", Grid::AlignLeft, 450},
                                     {"收费月份", Grid::AlignLeft, 1000},
                                     {"起止日期", Grid::AlignLeft, 2800},
                                     {"收费金额", Grid::AlignRight, 1000},
                                     {"单价", Grid::AlignRight, 800},
                                     {"数量(天)", Grid::AlignRight, 800},
                                     {"说明", Grid::AlignGeneral, 1300},
                                     {"收费日期", Grid::AlignLeft, 1100},
                                     {"票据簿编号", Grid::AlignLeft, 1100},
                                     {"票据编号", Grid::AlignLeft, 1000},
                                     {"退款日期", Grid::AlignGeneral, 1000},
                                     {"核对结果", Grid::AlignGeneral, 900},
                                     {"", Grid::AlignGeneral, 0}});
    l6->addWidget(receivables, 1);
    closeButton = namedButton(this, QStringLiteral("关闭"), QStringLiteral("Command5"));
    l6->addWidget(closeButton, 0, Qt::AlignRight);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);
    // The clicked position is ignored: periodClicked() reads the grid's current row, which lets
    // listPeriods() call it without a click.
    connect(periods, &Grid::cellClickedAt, this, [this](int, int) { periodClicked(); });
}

bool ApprovalFeePanel::listPeriods(const QString& contractNo)
{
    // Redrawing has to come on again on both ways out: the error handler does it before its
    // message, the normal path after the rows are in.
    periods->setRedraw(false);
    periods->clearBody();
    QList<FeePeriodRow> rows;
    if (!runGuarded([&] { rows = feePeriods(Db::shared(), contractNo); },
                    [this](const DbError& e) {
                        periods->setRedraw(true);
                        Messages::error(e.text());
                    }))
        return false;
    // Column 14 is the last labelled one; column 15 holds the id and must stay at width 0.
    addNumberedApprovalRows(periods, this, rows, 14);
    StripeGrid(*periods, periods->Rows());
    periods->setRedraw(true);
    if (periods->Rows() > 1) periods->setCurrentCell(1, 0);
    periods->horizontalScrollBar()->setValue(0);
    // The receivables always belong to this contract: the first period's, or none.
    if (periods->Rows() > 1) {
        // periodClicked() takes its period from the current row, so row 1 has to be current before
        // the call.
        periods->setRow(1);
        periodClicked();
    } else {
        receivables->clearBody();
        receivableCount->clear();
    }
    return true;
}

void ApprovalFeePanel::periodClicked()
{
    const int row = periods->Row();
    // Row 0 is the header and has no period behind it; an empty grid also ends here.
    if (periods->Rows() <= 1 || row < 1) return;
    const qint64 period = periods->RowData(row).toLongLong();
    QList<ReceivableRow> rows;
    if (!runGuarded([&] { rows = periodReceivables(Db::shared(), period); })) return;
    receivables->setRedraw(false);
    receivables->clearBody();
    // Widening stops at column 10: column 11 keeps its set width and column 12 is the hidden id.
    addNumberedApprovalRows(receivables, this, rows, 10);
    receivableCount->setText(QStringLiteral("生成了%1份应收帐").arg(rows.size()));
    StripeGrid(*receivables, receivables->Rows());
    receivables->setRedraw(true);
    // Selects the last receivable, where listPeriods() selects the first period: with 5
    // receivables Rows() is 6 and row 5 becomes current.
    if (receivables->Rows() > 1) receivables->setCurrentCell(receivables->Rows() - 1, 0);
    receivables->horizontalScrollBar()->setValue(0);
}

void ApprovalFeePanel::clear()
{
    periods->clearBody();
    receivables->clearBody();
    // An empty label means no period is selected, while a period without receivables shows a count
    // of 0.
    receivableCount->clear();
}
