/*
 * Counts the ticked offices' customers by trade, with area and shares, either over all those
 * offices together or split by office. A click on the office tick makes layoutChanged declare the
 * matching columns, and runClicked then queries and fills them in one guarded step.
 */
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
    m_resultGrid->setRows(2);

    auto* l3 = new QLabel(QStringLiteral("其它条件"), m_conditionsPanel->body());
    l3->setObjectName(QStringLiteral("Label3"));
    m_withoutContract = new QCheckBox(QStringLiteral("含无合同客户"), m_conditionsPanel->body());
    m_withoutContract->setObjectName(QStringLiteral("Check3"));
    m_byOffice = new QCheckBox(QStringLiteral("按区域分类统计"), m_conditionsPanel->body());
    m_byOffice->setObjectName(QStringLiteral("Check1"));
    conditionsColumn()->addWidget(l3);
    conditionsColumn()->addWidget(m_withoutContract);
    conditionsColumn()->addWidget(m_byOffice);

    connect(m_panelOkButton, &QPushButton::clicked, this, [this] { runClicked(); });
    connect(m_byOffice, &QCheckBox::clicked, this, [this] { layoutChanged(); });
}

void frmrpt客户分类统计::layoutChanged()
{
    // Only the split layout has the office name, at column 1; the trade and the figures move one
    // to the right.
    setHeaderFormat(m_byOffice->isChecked() ? QStringLiteral("序号 |<区域名称|<所属行业     |<数量     |<数量百分比|<面积|<面积百分比")
                                            : QStringLiteral("<序号 |<所属行业     |<数量     |<数量百分比|<面积|<面积百分比"));
}

bool frmrpt客户分类统计::runClicked()
{
    const QStringList offices = tickedOffices();
    if (offices.isEmpty()) return false;
    // Read once, so that the query, the row layout and the merging follow the same choice.
    const bool byOffice = m_byOffice->isChecked();
    const bool done = guarded([&] {
        const QList<reports::CustomerClass> classes =
            reports::customerClasses(Db::shared(), offices, m_withoutContract->isChecked(), byOffice);
        m_resultGrid->setRows(1);
        if (byOffice) {
            showRows(reports::customerClassRowsByOffice(classes), false);
            m_resultGrid->setMergeMode(Grid::MergeRestrictColumns);
            m_resultGrid->setMergeCells(true);
            // Neighbouring rows of one office share a single name cell.
            m_resultGrid->setMergeCol(1, true);
        } else {
            // Here column 1 is the trade, and merging left on by an earlier split run has to be
            // cleared.
            m_resultGrid->setMergeCells(false);
            showRows(reports::customerClassRowsByTrade(classes), !classes.isEmpty());
        }
    });
    // The panel closes after a failure as well; the caller learns of it from the result.
    m_conditionsPanel->close();
    return done;
}
