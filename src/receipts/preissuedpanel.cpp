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

using namespace receiptquery;

PreIssuedPanel::PreIssuedPanel(QWidget* screen) : OverlayPanel(screen, S("Picture2"), S("预开票据清单"), S("Image1"))
{
    grid = new Grid(body());
    grid->setObjectName(S("MSFlexGrid2"));
    declareColumns(grid, {{S("序"), 500, Grid::AlignLeft},
                          {S("票据本编号"), 1200, Grid::AlignLeft},
                          {S("票据编号"), 1200, Grid::AlignLeft},
                          {S("付款人信息"), 2000, Grid::AlignLeft},
                          {S("项目"), 1200, Grid::AlignLeft},
                          {S("摘要"), 2400, Grid::AlignLeft},
                          {S("单价"), 900, Grid::AlignRight},
                          {S("数量"), 700, Grid::AlignRight},
                          {S("金额"), 1000, Grid::AlignRight},
                          {S("开票日期"), 1200, Grid::AlignLeft}});
    bodyLayout()->addWidget(grid, 1);
    auto* pb = new QHBoxLayout;
    closeButton = noDefaultButton(body(), S("关闭"), S("Command10"));
    exportButton = noDefaultButton(body(), S("输出EXCEL"), S("Command11"));
    collectButton = noDefaultButton(body(), S("去收款"), S("Command12"));
    pb->addStretch();
    pb->addWidget(collectButton);
    pb->addWidget(exportButton);
    pb->addWidget(closeButton);
    bodyLayout()->addLayout(pb);
    hide();

    connect(closeButton, &QPushButton::clicked, this, [this] {
        grid->clearBody();
        close();
    });
    onClose = [this] {
        grid->clearBody();
        close();
    };
    connect(exportButton, &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(collectButton, &QPushButton::clicked, this, [this] { collectClicked(); });
    connect(grid, &Grid::cellClickedAt, this, [this](int row, int) {
        if (grid->Rows() <= 1 || row < 1) return;
        collectButton->setEnabled(true);
        // The clicked row across every column.
        grid->setCurrentCell(row, 0);
        grid->setColSel(grid->Cols() - 1);
    });
}

bool PreIssuedPanel::listAndOpen(const QSize& size)
{
    QList<PreIssuedLine> lines;
    if (!runGuarded([&] { lines = preIssued(Db::shared(), Session::current().CurrentDeptNo); })) return false;
    const QFontMetrics metrics(font());
    grid->setRedraw(false);
    grid->clearBody();
    int n = 0;
    for (const PreIssuedLine& l : lines) {
        const QStringList cells{QString::number(++n), l.book, l.number, l.payer, l.item, l.summary, l.price, l.quantity, l.amount, l.issued};
        appendGridRow(grid, l.number, cells); // the sheet number rides as row data
        for (int c = 0; c < grid->Cols(); ++c) {
            const int w = metrics.horizontalAdvance(cells.value(c)) * Grid::kTwipsPerPixel + 90;
            if (w > grid->ColWidth(c)) grid->setColWidth(c, w);
        }
    }
    grid->setRedraw(true);
    collectButton->setEnabled(false);
    resize(size);
    openAt(QPoint(2, 2));
    raise();
    return true;
}

void PreIssuedPanel::exportClicked()
{
    frmToExcel* x = frmToExcel::shared();
    x->Tag = S("开票部门：") + Session::current().CurrentDeptName;
    x->Config(grid, S("预开票据清单"), S(" 预开票据清单"));
    x->setWindowModality(Qt::ApplicationModal);
    showChildWindow(x);
}

void PreIssuedPanel::collectClicked()
{
    const int row = grid->Row();
    if (row < 1) return;
    if (onCollect) onCollect(grid->RowData(row).toString());
    grid->clearBody();
    close();
}
