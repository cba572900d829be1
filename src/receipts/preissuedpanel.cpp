/*
 * Lists the department's pre-issued receipts in a grid, to be exported together or taken one at a
 * time to collection. listAndOpen reads the list anew at each opening, and closing or collecting
 * empties the grid. Each row carries its receipt number as row data, which collectClicked reads
 * back and passes to onCollect. The collect button stays disabled until a body row is clicked.
 */
#include "receipts/preissuedpanel.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/listscreen.h"
#include "common/session.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "receipts/receiptquery.h"

using namespace receipts::receiptquery;

PreIssuedPanel::PreIssuedPanel(QWidget* screen) : OverlayPanel(screen, S("Picture2"), S("预开票据清单"), S("Image1"))
{
    m_grid = new Grid(body());
    m_grid->setObjectName(S("MSFlexGrid2"));
    declareColumns(m_grid, {{S("序"), 500, Grid::AlignLeft},
                            {S("票据本编号"), 1200, Grid::AlignLeft},
                            {S("票据编号"), 1200, Grid::AlignLeft},
                            {S("付款人信息"), 2000, Grid::AlignLeft},
                            {S("项目"), 1200, Grid::AlignLeft},
                            {S("摘要"), 2400, Grid::AlignLeft},
                            {S("单价"), 900, Grid::AlignRight},
                            {S("数量"), 700, Grid::AlignRight},
                            {S("金额"), 1000, Grid::AlignRight},
                            {S("开票日期"), 1200, Grid::AlignLeft}});
    bodyLayout()->addWidget(m_grid, 1);
    auto* pb = new QHBoxLayout;
    m_closeButton = noDefaultButton(body(), S("关闭"), S("Command10"));
    m_exportButton = noDefaultButton(body(), S("输出EXCEL"), S("Command11"));
    m_collectButton = noDefaultButton(body(), S("去收款"), S("Command12"));
    pb->addStretch();
    pb->addWidget(m_collectButton);
    pb->addWidget(m_exportButton);
    pb->addWidget(m_closeButton);
    bodyLayout()->addLayout(pb);
    hide();

    connect(m_closeButton, &QPushButton::clicked, this, [this] {
        m_grid->clearBody();
        close();
    });
    // The same ending as the close button: the rows are emptied, then the panel closes.
    onClose = [this] {
        m_grid->clearBody();
        close();
    };
    connect(m_exportButton, &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(m_collectButton, &QPushButton::clicked, this, [this] { collectClicked(); });
    connect(m_grid, &Grid::cellClickedAt, this, [this](int row, int) {
        // Row 0 is the heading: a click there, or in a grid without body rows, must not enable
        // collecting.
        if (m_grid->Rows() <= 1 || row < 1) return;
        m_collectButton->setEnabled(true);
        // The clicked row across every column.
        m_grid->setCurrentCell(row, 0);
        m_grid->setColSel(m_grid->Cols() - 1);
    });
}

bool PreIssuedPanel::listAndOpen(const QSize& size)
{
    QList<PreIssuedLine> lines;
    // Read before the grid is touched, so a failed read changes nothing in the panel.
    if (!runGuarded([&] { lines = preIssued(Db::shared(), Session::current().CurrentDeptNo); })) return false;
    const QFontMetrics metrics(font());
    m_grid->setRedraw(false);
    m_grid->clearBody();
    int n = 0;
    for (const PreIssuedLine& l : lines) {
        const QStringList cells{QString::number(++n), l.book, l.number, l.payer, l.item, l.summary, l.price, l.quantity, l.amount, l.issued};
        appendGridRow(m_grid, l.number, cells); // the sheet number rides as row data
        for (int c = 0; c < m_grid->Cols(); ++c) {
            // Widths are in twips, so the pixel width is converted and 90 added. At 15 twips a
            // pixel, a text of 100 pixels needs 1590 and widens a column of 1200; a shorter text
            // never narrows one.
            const int w = metrics.horizontalAdvance(cells.value(c)) * Grid::kTwipsPerPixel + 90;
            if (w > m_grid->ColWidth(c)) m_grid->setColWidth(c, w);
        }
    }
    m_grid->setRedraw(true);
    // Nothing in the new list has been clicked yet.
    m_collectButton->setEnabled(false);
    resize(size);
    openAt(QPoint(2, 2));
    raise();
    return true;
}

void PreIssuedPanel::exportClicked()
{
    frmToExcel* x = frmToExcel::shared();
    // The export window is a shared instance, so its tag, grid and titles are set again before
    // each showing.
    x->Tag = S("开票部门：") + Session::current().CurrentDeptName;
    x->Config(m_grid, S("预开票据清单"), S(" 预开票据清单"));
    // Set before the window is shown, since Qt does not apply a new modality to a window already
    // visible.
    x->setWindowModality(Qt::ApplicationModal);
    showChildWindow(x);
}

void PreIssuedPanel::collectClicked()
{
    const int row = m_grid->Row();
    if (row < 1) return;
    // The number is taken from the row before clearBody removes the rows. The panel closes even
    // when onCollect is empty.
    if (onCollect) onCollect(m_grid->RowData(row).toString());
    m_grid->clearBody();
    close();
}
