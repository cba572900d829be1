/*
 * Lists the customers of the ticked offices in a grid, filtered by contract condition, sorted by
 * one of six orders and optionally with an office column. The base class supplies the panel, the
 * office choice and the helpers for header and rows; the constructor adds this screen's own
 * conditions. layoutChanged has to run whenever the office tick changes, because runClicked fills
 * the columns already declared and does not set the header itself.
 */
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

// runClicked finds the profile column by this caption because its index moves: 12 without the
// office column, 13 with it.
const QString kProfile = QStringLiteral("企业简介");

} // namespace

frmrpt客户信息统计::frmrpt客户信息统计(QWidget* parent)
    : CustomerReportScreen(QStringLiteral("frmrpt客户信息统计"), QStringLiteral("客户信息统计"), QStringLiteral("客户信息统计表"), StatusPanels::DepartmentAndPost, parent)
{
    // The start header and one empty row.
    setHeaderFormat(QStringLiteral("<序号 |<客户编号       |<客户名称                           |<客户类别|<行业                  |<坐落                                           |>租赁面积|<联系人  |<联系电话         |注册地址                |<企业法人|>注册资金|<企业简介                      |>公司人数|<办公时间|<备注"));
    m_resultGrid->setRows(2);

    auto* l3 = new QLabel(QStringLiteral("合同条件"), m_conditionsPanel->body());
    l3->setObjectName(QStringLiteral("Label3"));
    m_contractConditions = new QListWidget(m_conditionsPanel->body());
    m_contractConditions->setObjectName(QStringLiteral("List1"));
    // Each click toggles one entry, so one, both or neither can be selected.
    m_contractConditions->setSelectionMode(QAbstractItemView::MultiSelection);
    m_contractConditions->addItems({QStringLiteral("合同在履行客户"), QStringLiteral("无在履行合同客户")});
    m_contractConditions->setMaximumHeight(48);
    m_allContractConditions = new QCheckBox(QStringLiteral("全选"), m_conditionsPanel->body());
    m_allContractConditions->setObjectName(QStringLiteral("Check2"));
    m_sortFrame = new QGroupBox(QStringLiteral("排序"), m_conditionsPanel->body());
    m_sortFrame->setObjectName(QStringLiteral("Frame2"));
    auto* sorts = new QGridLayout(m_sortFrame);
    auto* group = new QButtonGroup(m_sortFrame);
    const char* captions[] = {"按客户编号", "按客户名称", "按所属行业", "按租赁面积", "按坐落", "按公司人数"};
    // The index is at once the button's id, the sort order runClicked passes on and the cell in a
    // two-column grid: 3, "按租赁面积", lands in row 1, column 1.
    for (int i = 0; i < 6; ++i) {
        m_sortBy[i] = new QRadioButton(QString::fromUtf8(captions[i]), m_sortFrame);
        m_sortBy[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        group->addButton(m_sortBy[i], i);
        sorts->addWidget(m_sortBy[i], i / 2, i % 2);
    }
    m_byOffice = new QCheckBox(QStringLiteral("按区域分类统计"), m_conditionsPanel->body());
    m_byOffice->setObjectName(QStringLiteral("Check1"));
    conditionsColumn()->addWidget(l3);
    conditionsColumn()->addWidget(m_contractConditions);
    conditionsColumn()->addWidget(m_allContractConditions);
    conditionsColumn()->addWidget(m_sortFrame);
    conditionsColumn()->addWidget(m_byOffice);

    connect(m_allContractConditions, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            m_contractConditions->selectAll();
        else
            m_contractConditions->clearSelection();
    });
    connect(m_byOffice, &QCheckBox::clicked, this, [this] { layoutChanged(); });
    connect(m_panelOkButton, &QPushButton::clicked, this, [this] { runClicked(); });
}

void frmrpt客户信息统计::layoutChanged()
{
    const QString tail = QStringLiteral("<客户编号   |<客户名称                            |<客户类别|<行业        |<坐落                     |<租赁面积|<联系人  |<联系电话        |<注册地址                |<企业法人|>注册资金  |<企业简介              |<公司人数|<办公时间|<备注");
    // The office column goes in at index 1 and moves the customer columns one to the right.
    setHeaderFormat(QStringLiteral("序 |") + (m_byOffice->isChecked() ? QStringLiteral("<区域名称|") : QString()) + tail);
}

bool frmrpt客户信息统计::runClicked()
{
    const QStringList offices = tickedOffices();
    if (offices.isEmpty()) return false;
    reports::CustomerListConditions c;
    c.offices = offices;
    c.filter = reports::contractFilterOf(m_contractConditions->item(0)->isSelected(), m_contractConditions->item(1)->isSelected());
    c.byOffice = m_byOffice->isChecked();
    // No button starts checked; until one is, c.order keeps its default.
    for (int i = 0; i < 6; ++i)
        if (m_sortBy[i]->isChecked()) c.order = i;
    const bool done = guarded([&] {
        const QList<QStringList> listed = reports::customerListRows(Db::shared(), c);
        QList<QStringList> rows;
        rows.reserve(listed.size());
        // The running number takes column 0, so a position in the row equals the grid column,
        // which the width loop below relies on.
        for (qsizetype i = 0; i < listed.size(); ++i) rows << (QStringList{QString::number(i + 1)} + listed.at(i));
        m_resultGrid->setMergeCells(false);
        showRows(rows, false);
        // Columns grow to their longest text, the company profile keeps its width.
        const QFontMetrics metrics(font());
        for (int col = 1; col < m_resultGrid->Cols(); ++col) {
            if (m_resultGrid->TextMatrix(0, col) == kProfile) continue;
            int widest = 0;
            for (const QStringList& r : rows) widest = qMax(widest, metrics.horizontalAdvance(r.value(col)));
            // The 150 is a margin in twips, added after the conversion from pixels.
            const int twips = widest * Grid::kTwipsPerPixel + 150;
            if (twips > m_resultGrid->ColWidth(col)) m_resultGrid->setColWidth(col, twips);
        }
        m_resultGrid->setMergeMode(Grid::MergeRestrictColumns);
        m_resultGrid->setMergeCells(true);
        // Column 1 holds the office name or, without that column, the customer number, so
        // neighbouring rows of one customer with several contracts share a cell.
        m_resultGrid->setMergeCol(1, true);
    });
    // Reached after a failed run too; only the missing office above leaves the panel open.
    m_conditionsPanel->close();
    return done;
}
