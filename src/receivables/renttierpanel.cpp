/*
 * Fills a list of a contract's base-rent tiers from the database when it is opened and hands the
 * chosen tier to the screen. open puts a tier into the grid and into m_tiers in the same pass, so
 * both keep one order, and chosenTier turns the grid's current row back into a tier through that
 * order. The copy button merely calls onCopy; the panel itself stores nothing in the database.
 */
#include "receivables/renttierpanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "receivables/feestandardgrids.h"

namespace feestandard = receivables::feestandard;

namespace {

// The positions must match both the headings and the values given to AddItem, since either list is
// filled by order alone.
enum TierColumn {
    TierColNumber = 0,
    TierColTier = 1,
    TierColStart = 2,
    TierColEnd = 3,
    TierColMonthly = 4,
    TierColDaily = 5,
    TierColRemark = 6,
    TierColId = 7,
};

} // namespace

RentTierPanel::RentTierPanel(QWidget* screen)
    : OverlayPanel(screen, QStringLiteral("Picture9"), QStringLiteral("商铺基本月租金档位选择"), QStringLiteral("Image2"))
{
    titleLabel()->setObjectName(QStringLiteral("Label17"));
    m_list = new Grid;
    m_list->setObjectName(QStringLiteral("MSFlexGrid5"));
    feestandard::setHeadings(m_list, {QStringLiteral("序"), QStringLiteral("租金档位"), QStringLiteral("开始执行日期"),
                                      QStringLiteral("结束执行日期"), QStringLiteral("月租金"), QStringLiteral("日租金"),
                                      QStringLiteral("备注"), QString()});
    m_list->setColAlignment(TierColMonthly, Grid::AlignRight);
    m_list->setColAlignment(TierColDaily, Grid::AlignRight);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setMinimumSize(560, 180);
    m_copy = new QPushButton(QStringLiteral("确定"));
    m_copy->setObjectName(QStringLiteral("Command24"));
    m_close = new QPushButton(QStringLiteral("关闭"));
    m_close->setObjectName(QStringLiteral("Command25"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_copy);
    buttons->addWidget(m_close);
    bodyLayout()->addWidget(m_list, 1);
    bodyLayout()->addLayout(buttons);
    connect(m_close, &QPushButton::clicked, this, &OverlayPanel::close);
    // onCopy is tested at the click, so the screen may set it after construction; unset, the
    // button does nothing.
    connect(m_copy, &QPushButton::clicked, this, [this] {
        if (onCopy) onCopy();
    });
}

void RentTierPanel::open(const QString& contractNo, bool newPeriod, const QPoint& at)
{
    m_list->setRedraw(false);
    m_list->clearBody();
    // Cleared along with the grid body: leftovers would make row 1 stand for the previous
    // contract's first tier.
    m_tiers.clear();
    runGuarded([&] {
        for (const contracts::RentTier& t : contracts::readRentTiers(Db::shared(), contractNo)) {
            const int row = m_list->AddItem({QString::number(m_list->Rows()), t.tier, userDateText(t.start), userDateText(t.end),
                                             t.monthly.toString(2), nullableMoneyText(t.daily), t.remark, QString::number(t.id)});
            m_tiers << t;
            feestandard::fitColumns(m_list, row, TierColRemark);
        }
    });
    m_list->setColWidth(TierColId, 0);
    m_list->setRedraw(true);
    // A contract without tiers, or a period that is not new, leaves nothing to copy.
    m_copy->setEnabled(!m_tiers.isEmpty() && newPeriod);
    openAt(at);
    raise();
}

std::optional<contracts::RentTier> RentTierPanel::chosenTier() const
{
    const int row = m_list->Row();
    // Row 0 is the headings. With three tiers, rows 1 to 3 give m_tiers[0] to m_tiers[2], and row
    // 4 gives none.
    if (row < 1 || row > m_tiers.size()) return std::nullopt;
    return m_tiers[row - 1];
}
