#include "reports/frmrpt客户信息统计.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/db.h"
#include "common/grid.h"
#include "common/overlaypanel.h"
#include "reports/customerclasses.h"

namespace {

const QString kProfile = QStringLiteral("企业简介");

} // namespace

frmrpt客户信息统计::frmrpt客户信息统计(QWidget* parent)
    : CustomerReportScreen(QStringLiteral("frmrpt客户信息统计"), QStringLiteral("客户信息统计"), QStringLiteral("客户信息统计表"), StatusPanels::DepartmentAndPost, parent)
{
    // The start header and one empty row.
    setHeaderFormat(QStringLiteral("<序号 |<客户编号       |<客户名称                           |<客户类别|<行业                  |<坐落                                           |>租赁面积|<联系人  |<联系电话         |注册地址                |<企业法人|>注册资金|<企业简介                      |>公司人数|<办公时间|<备注"));
    GridKH->setRows(2);

    auto* l3 = new QLabel(QStringLiteral("合同条件"), showPic->body());
    l3->setObjectName(QStringLiteral("Label3"));
    List1 = new QListWidget(showPic->body());
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    List1->addItems({QStringLiteral("合同在履行客户"), QStringLiteral("无在履行合同客户")});
    List1->setMaximumHeight(48);
    Check2 = new QCheckBox(QStringLiteral("全选"), showPic->body());
    Check2->setObjectName(QStringLiteral("Check2"));
    Frame2 = new QGroupBox(QStringLiteral("排序"), showPic->body());
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* sorts = new QGridLayout(Frame2);
    auto* group = new QButtonGroup(Frame2);
    const char* captions[] = {"按客户编号", "按客户名称", "按所属行业", "按租赁面积", "按坐落", "按公司人数"};
    for (int i = 0; i < 6; ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf8(captions[i]), Frame2);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        group->addButton(Option1[i], i);
        sorts->addWidget(Option1[i], i / 2, i % 2);
    }
    Check1 = new QCheckBox(QStringLiteral("按区域分类统计"), showPic->body());
    Check1->setObjectName(QStringLiteral("Check1"));
    conditionsColumn()->addWidget(l3);
    conditionsColumn()->addWidget(List1);
    conditionsColumn()->addWidget(Check2);
    conditionsColumn()->addWidget(Frame2);
    conditionsColumn()->addWidget(Check1);

    connect(Check2, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            List1->selectAll();
        else
            List1->clearSelection();
    });
    connect(Check1, &QCheckBox::clicked, this, [this] { layoutChanged(); });
    connect(Command5, &QPushButton::clicked, this, [this] { runClicked(); });
}

void frmrpt客户信息统计::layoutChanged()
{
    const QString tail = QStringLiteral("<客户编号   |<客户名称                            |<客户类别|<行业        |<坐落                     |<租赁面积|<联系人  |<联系电话        |<注册地址                |<企业法人|>注册资金  |<企业简介              |<公司人数|<办公时间|<备注");
    setHeaderFormat(QStringLiteral("序 |") + (Check1->isChecked() ? QStringLiteral("<区域名称|") : QString()) + tail);
}

bool frmrpt客户信息统计::runClicked()
{
    const QStringList offices = tickedOffices();
    if (offices.isEmpty()) return false;
    reports::CustomerListConditions c;
    c.offices = offices;
    c.filter = reports::contractFilterOf(List1->item(0)->isSelected(), List1->item(1)->isSelected());
    c.byOffice = Check1->isChecked();
    for (int i = 0; i < 6; ++i)
        if (Option1[i]->isChecked()) c.order = i;
    const bool done = guarded([&] {
        const QList<QStringList> listed = reports::customerListRows(Db::shared(), c);
        QList<QStringList> rows;
        rows.reserve(listed.size());
        for (qsizetype i = 0; i < listed.size(); ++i) rows << (QStringList{QString::number(i + 1)} + listed.at(i));
        GridKH->setMergeCells(false);
        showRows(rows, false);
        // Columns grow to their longest text, the company profile keeps its width.
        const QFontMetrics metrics(font());
        for (int col = 1; col < GridKH->Cols(); ++col) {
            if (GridKH->TextMatrix(0, col) == kProfile) continue;
            int widest = 0;
            for (const QStringList& r : rows) widest = qMax(widest, metrics.horizontalAdvance(r.value(col)));
            const int twips = widest * Grid::kTwipsPerPixel + 150;
            if (twips > GridKH->ColWidth(col)) GridKH->setColWidth(col, twips);
        }
        GridKH->setMergeMode(Grid::MergeRestrictColumns);
        GridKH->setMergeCells(true);
        GridKH->setMergeCol(1, true);
    });
    showPic->close();
    return done;
}
