#include "reports/frmrpt客户分类统计.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/db.h"
#include "common/grid.h"
#include "common/overlaypanel.h"
#include "reports/customerclasses.h"

frmrpt客户分类统计::frmrpt客户分类统计(QWidget* parent)
    : CustomerReportScreen(QStringLiteral("frmrpt客户分类统计"), QStringLiteral("客户分类统计"), QStringLiteral("客户分类信息统计表"), StatusPanels::Operator, parent)
{
    // The start header and one empty row.
    setHeaderFormat(QStringLiteral("<序号 |<所属行业                      |>数量          |>数量百分比|>面积             |>面积百分比"));
    GridKH->setRows(2);

    auto* l3 = new QLabel(QStringLiteral("其它条件"), showPic->body());
    l3->setObjectName(QStringLiteral("Label3"));
    Check3 = new QCheckBox(QStringLiteral("含无合同客户"), showPic->body());
    Check3->setObjectName(QStringLiteral("Check3"));
    Check1 = new QCheckBox(QStringLiteral("按区域分类统计"), showPic->body());
    Check1->setObjectName(QStringLiteral("Check1"));
    conditionsColumn()->addWidget(l3);
    conditionsColumn()->addWidget(Check3);
    conditionsColumn()->addWidget(Check1);

    connect(Command5, &QPushButton::clicked, this, [this] { runClicked(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { layoutChanged(); });
}

void frmrpt客户分类统计::layoutChanged()
{
    setHeaderFormat(Check1->isChecked() ? QStringLiteral("序号 |<区域名称|<所属行业     |<数量     |<数量百分比|<面积|<面积百分比")
                                        : QStringLiteral("<序号 |<所属行业     |<数量     |<数量百分比|<面积|<面积百分比"));
}

bool frmrpt客户分类统计::runClicked()
{
    const QStringList offices = tickedOffices();
    if (offices.isEmpty()) return false;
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
