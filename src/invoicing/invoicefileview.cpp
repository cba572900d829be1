/*
 * Builds the invoice display on a window in steps and then fills it from a request. The
 * constructor makes the title, and addGrids and addTotals make the remaining controls, so both
 * must have run before show, which writes into all of them. Row 0 of both grids holds headings, so
 * invoice lines and buyer details start at row 1.
 */
#include "invoicing/invoicefileview.h"

#include <QBoxLayout>
#include <QLabel>

#include "common/controls.h"
#include "common/grid.h"
#include "invoicing/frm增值税发票打印_columns.h"

namespace invoicing {
namespace FL = invoicefilewindow::linegrid;
namespace FB = invoicefilewindow::buyergrid;
} // namespace invoicing

using namespace invoicing;

// The window is the parent of this object and of the grids, so they are deleted along with it.
InvoiceFileView::InvoiceFileView(QWidget* window) : QObject(window), m_window(window)
{
    title = namedLabel(window, QString(), QStringLiteral("Label1_9"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
}

void InvoiceFileView::placeTitle(QBoxLayout* column)
{
    column->addWidget(title);
}

void InvoiceFileView::addGrids(QBoxLayout* linesColumn, QBoxLayout* buyerRow)
{
    linesCaption = namedLabel(m_window, QStringLiteral("发票项目明细"), QStringLiteral("Label1_1"));
    lines = new Grid(m_window);
    lines->setObjectName(QStringLiteral("MSFlexGrid1"));
    lines->setCols(FL::Count);
    lines->setRows(1);
    lines->setFixedRows(1);
    lines->setFixedCols(0);
    // The headings, the widths and the cells built in show are all indexed by the FL columns, so a
    // new or moved column has to change in all three. The last column, the goods code, has no
    // heading and width 0.
    const QStringList heads{QStringLiteral("项目"), QStringLiteral("规格型号"), QStringLiteral("单位"),
                            QStringLiteral("数量"), QStringLiteral("单价"),     QStringLiteral("金额"),
                            QStringLiteral("税率"), QStringLiteral("税额"),     QString()};
    const int widths[] = {2200, 1800, 700, 800, 1200, 1300, 700, 1100, 0};
    for (int c = 0; c < FL::Count; ++c) {
        lines->setTextMatrix(0, c, heads[c]);
        lines->setFixedAlignment(c, Grid::AlignCenter);
        lines->setColWidth(c, widths[c]);
        // Relies on quantity, unit price, amount, rate and tax being neighbouring columns.
        lines->setColAlignment(c, c >= FL::Quantity && c <= FL::Tax ? Grid::AlignRight : Grid::AlignLeft);
    }

    buyer = new Grid(m_window);
    buyer->setObjectName(QStringLiteral("MSFlexGrid2"));
    buyer->setCols(FB::Count);
    buyer->setRows(FB::kLastRow + 1);
    buyer->setFixedRows(1);
    buyer->setFixedCols(1);
    buyer->setTextMatrix(0, FB::Caption, QStringLiteral("内容名称"));
    buyer->setTextMatrix(0, FB::Content, QStringLiteral("内容"));
    buyer->setFixedAlignment(-1, Grid::AlignCenter);
    const QStringList captions{QStringLiteral("名称"), QStringLiteral("纳税人税别号"), QStringLiteral("地址、电话"),
                               QStringLiteral("开户行及账号"), QStringLiteral("备注")};
    // Needs one caption for every row from kFirstRow to kLastRow, in the order of the request's
    // buyer list, since show fills the contents by the same offset.
    for (int r = FB::kFirstRow; r <= FB::kLastRow; ++r) buyer->setTextMatrix(r, FB::Caption, captions[r - FB::kFirstRow]);
    buyer->setColWidth(FB::Caption, 1500);
    buyer->setColWidth(FB::Content, 6000);
    buyer->setMinimumHeight(150);
    linesColumn->addWidget(linesCaption);
    linesColumn->addWidget(lines, 2);
    buyerRow->addWidget(buyer, 3);
}

void InvoiceFileView::addTotals(QBoxLayout* row)
{
    totals = namedLabel(m_window, QStringLiteral("合计："), QStringLiteral("Label1_2"));
    row->addWidget(totals, 1);
}

void InvoiceFileView::show(const collection::InvoiceFileRequest& request)
{
    if (!request.title.isEmpty()) title->setText(request.title);
    // Sizing the grid to the request also drops the rows of a longer invoice shown before; with no
    // lines just the heading row is left.
    lines->setRows(request.lines.size() + 1);
    for (int i = 0; i < request.lines.size(); ++i) {
        const collection::InvoiceFileLine& l = request.lines[i];
        const QStringList cells{l.goodsName, l.model, l.unit, l.quantity, l.unitPrice, l.amount, l.rate, l.tax, l.goodsCode};
        for (int c = 0; c < FL::Count; ++c) lines->setTextMatrix(i + 1, c, cells[c]);
    }
    // A buyer list that is too short blanks the remaining rows, so nothing of the previous buyer
    // stays visible.
    for (int r = FB::kFirstRow; r <= FB::kLastRow; ++r) buyer->setTextMatrix(r, FB::Content, request.buyer.value(r - FB::kFirstRow));
    // Unlike the title, missing totals go back to the bare caption instead of keeping the old
    // text.
    totals->setText(request.totals.isEmpty() ? QStringLiteral("合计：") : request.totals);
}
