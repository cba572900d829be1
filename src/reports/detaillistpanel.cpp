/*
 * Shows a list of receivables in a panel laid over the summary grid. The constructor builds the
 * panel with its order choice, two buttons and grid; show() then refills that same grid for each
 * list and opens the panel. The grid keeps its column widths between lists, while row merges and
 * body are cleared at each show(). The list itself comes from outside, read in the order that
 * order() reports, and the month for the export is passed in by the caller.
 */
#include "reports/detaillistpanel.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/overlaypanel.h"
#include "common/reportframe.h"

using namespace reports::detailsummary;

DetailListPanel::DetailListPanel(Kind kind, QWidget* screen) : QObject(screen), m_kind(kind)
{
    m_panel = new OverlayPanel(screen, QStringLiteral("Picture2"), QStringLiteral("统计详细信息"));
    auto* listBar = new QHBoxLayout;
    m_listOrder[0] = new QRadioButton(QStringLiteral("按年月排序"), m_panel->body());
    m_listOrder[0]->setObjectName(QStringLiteral("Option5_0"));
    m_listOrder[1] = new QRadioButton(QStringLiteral("按项目排序"), m_panel->body());
    m_listOrder[1]->setObjectName(QStringLiteral("Option5_1"));
    // The list is ordered by item until the user picks otherwise. The two radio buttons exclude
    // each other because they share a parent, so order() needs to look at the first one only.
    m_listOrder[1]->setChecked(true);
    m_exportButton = namedButton(m_panel->body(), kind == Kind::Detail ? QStringLiteral("输出EXCEL") : QStringLiteral("输出Excel"),
                                 QStringLiteral("Command11"));
    m_closeButton = namedButton(m_panel->body(), QStringLiteral("关闭"), QStringLiteral("Command12"));
    listBar->addWidget(m_listOrder[0]);
    listBar->addWidget(m_listOrder[1]);
    listBar->addStretch(1);
    listBar->addWidget(m_exportButton);
    listBar->addWidget(m_closeButton);
    m_panel->bodyLayout()->addLayout(listBar);
    m_listGrid = new Grid(m_panel->body());
    m_listGrid->setObjectName(QStringLiteral("MSFlexGrid2"));
    m_panel->bodyLayout()->addWidget(m_listGrid, 1);
    // 综合月明细汇总表's headings carry no alignment marks: every column, headings too,
    // keeps the grid's general alignment (numbers right, texts left).
    const bool general = kind == Kind::Monthly;
    QList<ReportColumn> cols;
    for (const QString& h : detailHeadings()) cols << ReportColumn{h, -1, general ? Grid::AlignGeneral : Grid::AlignLeft};
    report::declareReportColumns(m_listGrid, cols);
    if (general) {
        m_listGrid->setFixedAlignment(-1, Grid::AlignGeneral);
    } else {
        // Columns 6 to 10 are headed as dates, yet the summary lines put sums of money there, so
        // they are aligned right like the amount in column 5. Column 2 is the floor area, also a
        // number.
        for (int c = 5; c <= 10; ++c) m_listGrid->setColAlignment(c, Grid::AlignRight);
        m_listGrid->setColAlignment(2, Grid::AlignRight);
    }
    m_listGrid->setFixedCols(1);
    connect(m_closeButton, &QPushButton::clicked, this, [this] { close(); });
}

ListOrder DetailListPanel::order() const
{
    return m_listOrder[0]->isChecked() ? ListOrder::ByMonth : ListOrder::ByItem;
}

void DetailListPanel::show(const DetailList& list, const QRect& over)
{
    Grid* d = m_listGrid;
    // The widths start from the present ones and can only grow, so a column stays as wide as the
    // widest text shown in it so far. Columns 0 and 1 are left as they are.
    QList<int> widths;
    for (int c = 0; c < d->Cols(); ++c) widths << d->ColWidth(c);
    d->setRedraw(false);
    d->clearBody();
    d->setMergeCells(true);
    // Clears the merge flags over the old rows and the new ones together, since a summary line of
    // the last list may be an ordinary row now. With 6 rows in the grid and a list of 3, rows 0 to
    // 9 are cleared.
    for (int r = 0; r < d->Rows() + int(list.rows.size()) + 1; ++r) d->setMergeRow(r, false);
    d->setRows(1 + int(list.rows.size()));
    const QColor stripe = m_kind == Kind::Detail ? QColor(224, 224, 224) : QColor(208, 218, 250);
    const QFontMetrics fm(d->font());
    for (int i = 0; i < list.rows.size(); ++i) {
        const int r = 1 + i;
        const QVariantList& cells = list.rows.at(i);
        for (int c = 0; c < cells.size() && c < d->Cols(); ++c) {
            const QString text = cells.at(c).toString();
            d->setTextMatrix(r, c, text);
            if (c >= 2) widths[c] = qMax(widths.at(c), fm.horizontalAdvance(text) * Grid::kTwipsPerPixel + 120);
        }
        // summaryLines counts from the first list row, not from the heading, so it is tested with
        // i while the grid is addressed with r. A merged line draws its repeated label as one cell
        // and gets no stripe.
        if (list.summaryLines.contains(i))
            d->setMergeRow(r, true);
        else if (r % 2 == 0)
            for (int c = 3; c < d->Cols(); ++c) d->setCellBackColor(r, c, stripe);
    }
    for (int c = 0; c < d->Cols(); ++c) d->setColWidth(c, widths.at(c));
    if (m_kind == Kind::Monthly) {
        // Neighbouring rows with the same address, and with the same floor area, are drawn as one
        // cell in this kind.
        d->setMergeCol(1, true);
        d->setMergeCol(2, true);
        // Its rows are at least 400 twips high.
        for (int r = 0; r < d->Rows(); ++r)
            if (d->RowHeight(r) < 400) d->setRowHeight(r, 400);
    }
    d->setRedraw(true);
    d->refreshMerges();
    d->horizontalScrollBar()->setValue(0);
    d->verticalScrollBar()->setValue(0);

    m_panel->resize(over.size());
    m_panel->openAt(over.topLeft());
    m_panel->raise();
}

// The heading line carries the month given by the caller: March 2024 gives "统计年月：2024年03月".
void DetailListPanel::exportList(const QDate& month)
{
    report::exportGridOwnList(m_listGrid, QStringLiteral("明细汇总表清单"), QStringLiteral("明细汇总表清单"),
                              QStringLiteral("统计年月：") + month.toString(QStringLiteral("yyyy年MM月")), report::Showing::Modal);
}

bool DetailListPanel::isOpen() const
{
    return m_panel->isVisible();
}

void DetailListPanel::close()
{
    m_panel->close();
}

// Unlike the close button, the export button is not connected in the constructor. Its handler
// comes from the caller because exportList needs the report month, which the panel does not keep.
void DetailListPanel::whenExportClicked(std::function<void()> clicked)
{
    connectRequest(m_exportButton, this, std::move(clicked));
}
