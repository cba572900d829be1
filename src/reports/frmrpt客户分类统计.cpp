#include "reports/frmrpt客户分类统计.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/reportframe.h"
#include "common/session.h"
#include "common/windowhost.h"
#include "reference/reference_data.h"
#include "reports/customerclasses.h"

namespace {

const QColor kEvenRow(239, 239, 239);

} // namespace

frmrpt客户分类统计::frmrpt客户分类统计(QWidget* parent)
    : ListScreen(QStringLiteral("frmrpt客户分类统计"), QStringLiteral("客户分类统计"), parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(2);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* bar = new QHBoxLayout(Picture1);
    bar->setContentsMargins(6, 4, 8, 4);
    bar->addStretch(1);
    const auto button = [](QWidget* owner, const QString& name, const QString& text) {
        auto* b = new QPushButton(text, owner);
        b->setObjectName(name);
        return b;
    };
    cmdTJ = button(Picture1, QStringLiteral("cmdTJ"), QStringLiteral("统计"));
    cmdExcel = button(Picture1, QStringLiteral("cmdExcel"), QStringLiteral("输出"));
    cmdExit = button(Picture1, QStringLiteral("cmdExit"), QStringLiteral("退出"));
    bar->addWidget(cmdTJ);
    bar->addWidget(cmdExcel);
    bar->addWidget(cmdExit);
    root->addWidget(Picture1);
    GridKH = makeGrid(QStringLiteral("GridKH"), {});
    root->addWidget(GridKH, 1);
    root->addWidget(makeStatusBar());

    // The start header and one empty row.
    setHeader({QStringLiteral("序号"), QStringLiteral("所属行业"), QStringLiteral("数量"), QStringLiteral("数量百分比"), QStringLiteral("面积"),
               QStringLiteral("面积百分比")},
              {Grid::AlignLeft, Grid::AlignLeft, Grid::AlignRight, Grid::AlignRight, Grid::AlignRight, Grid::AlignRight},
              {700, 2800, 1400, 1100, 1700, 1100});
    GridKH->setRows(2);

    showPic = makePanel(QStringLiteral("showPic"), QStringLiteral("统计条件"), QStringLiteral("cmdsubExit_mark"), {Picture1});
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* l1 = new QLabel(QStringLiteral("区域"), showPic->body());
    l1->setObjectName(QStringLiteral("Label1"));
    TreeView1 = new TickTree(showPic->body(), QStringLiteral("TreeView1"));
    TreeView1->setMinimumSize(220, 200);
    left->addWidget(l1);
    left->addWidget(TreeView1, 1);
    auto* right = new QVBoxLayout;
    auto* l3 = new QLabel(QStringLiteral("其它条件"), showPic->body());
    l3->setObjectName(QStringLiteral("Label3"));
    Check3 = new QCheckBox(QStringLiteral("含无合同客户"), showPic->body());
    Check3->setObjectName(QStringLiteral("Check3"));
    Check1 = new QCheckBox(QStringLiteral("按区域分类统计"), showPic->body());
    Check1->setObjectName(QStringLiteral("Check1"));
    right->addWidget(l3);
    right->addWidget(Check3);
    right->addWidget(Check1);
    right->addStretch(1);
    auto* okRow = new QHBoxLayout;
    Command5 = button(showPic->body(), QStringLiteral("Command5"), QStringLiteral("确定"));
    cmdsubExit = button(showPic->body(), QStringLiteral("cmdsubExit"), QStringLiteral("取消"));
    okRow->addWidget(Command5);
    okRow->addWidget(cmdsubExit);
    right->addLayout(okRow);
    columns->addLayout(left, 1);
    columns->addLayout(right);
    showPic->bodyLayout()->addLayout(columns);

    guarded([this] {
        const Session& s = Session::current();
        const QList<reference::OfficeChoice> offices = AppContext::current().HasSpecialReview
                                                           ? reference::currentOffices(Db::shared(), 3)
                                                           : reference::userOffices(Db::shared(), s);
        for (const reference::OfficeChoice& o : offices) TreeView1->addNode(nullptr, QStringLiteral("X") + o.code, o.name);
    });

    connect(cmdTJ, &QPushButton::clicked, this, [this] { showPic->openCentred(); });
    connect(cmdsubExit, &QPushButton::clicked, this, [this] { showPic->close(); });
    connect(Command5, &QPushButton::clicked, this, [this] { runClicked(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { layoutChanged(); });
    connect(cmdExcel, &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(this); });
    resize(900, 560);
    centreWhenFirstShown(this);
}

void frmrpt客户分类统计::setHeader(const QStringList& heads, const QList<int>& aligns, const QList<int>& widths)
{
    GridKH->setRows(1);
    GridKH->setCols(int(heads.size()));
    GridKH->setFixedRows(1);
    GridKH->setFixedCols(1);
    for (int c = 0; c < heads.size(); ++c) {
        GridKH->setTextMatrix(0, c, heads.at(c));
        GridKH->setColAlignment(c, aligns.at(c));
        GridKH->setColWidth(c, widths.at(c));
    }
}

void frmrpt客户分类统计::layoutChanged()
{
    if (Check1->isChecked())
        setHeader({QStringLiteral("序号"), QStringLiteral("区域名称"), QStringLiteral("所属行业"), QStringLiteral("数量"), QStringLiteral("数量百分比"),
                   QStringLiteral("面积"), QStringLiteral("面积百分比")},
                  {Grid::AlignGeneral, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft},
                  {700, 1800, 1500, 1100, 1100, 1400, 1100});
    else
        setHeader({QStringLiteral("序号"), QStringLiteral("所属行业"), QStringLiteral("数量"), QStringLiteral("数量百分比"), QStringLiteral("面积"),
                   QStringLiteral("面积百分比")},
                  {Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft},
                  {700, 1500, 1100, 1100, 1400, 1100});
}

void frmrpt客户分类统计::showRows(const QList<QStringList>& rows, bool totalsRow)
{
    GridKH->setRows(1 + int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const int row = r + 1;
        for (int c = 0; c < rows.at(r).size() && c < GridKH->Cols(); ++c) GridKH->setTextMatrix(row, c, rows.at(r).at(c));
        // Even rows shaded from the second column on; the totals row never.
        const bool totals = totalsRow && r == rows.size() - 1;
        if (row % 2 == 0 && !totals)
            for (int c = 1; c < GridKH->Cols(); ++c) GridKH->setCellBackColor(row, c, kEvenRow);
    }
}

bool frmrpt客户分类统计::runClicked()
{
    const QStringList offices = TreeView1->tickedKeys(QStringLiteral("X"));
    const QString refusal = reports::customerClassRefusal(offices);
    if (!refusal.isEmpty()) {
        Messages::info(refusal, QStringLiteral("提示"));
        return false;
    }
    const bool byOffice = Check1->isChecked();
    const bool done = guarded([&] {
        const QList<reports::CustomerClass> classes = reports::customerClasses(Db::shared(), offices, Check3->isChecked(), byOffice);
        GridKH->setRows(1);
        if (byOffice) {
            showRows(reports::customerClassRowsByOffice(classes), false);
            GridKH->setMergeMode(Grid::MergeRestrictColumns);
            GridKH->setMergeCells(true);
            GridKH->setMergeCol(1, true);
        } else {
            GridKH->setMergeCells(false);
            showRows(reports::customerClassRowsByTrade(classes), !classes.isEmpty());
        }
    });
    showPic->close();
    return done;
}

void frmrpt客户分类统计::exportClicked()
{
    report::exportGrid(GridKH, QStringLiteral("客户分类信息统计表"), QStringLiteral("客户分类信息统计表"),
                       QStringLiteral("统计日期:") + QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日")));
}
