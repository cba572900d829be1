/*
 * Builds the deposit status panel and fills its grid. The constructor lays out the grid, the two
 * sort choices, the colour legend and the close button. showStatus reads the rows through
 * deposits::depositStatus in the order the sort choice gives, keeps them in m_rows and paints each
 * by due and collected. The panel doesn't remember the contract, so a click on a sort choice only
 * calls sortChanged and relies on the owner to call showStatus again.
 */
#include "collection/depositstatuspanel.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <tuple>

#include "collection/depositgrid.h"
#include "collection/frm押金处理_columns.h"
#include "collection/frm押金处理_legend.h"
#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/text.h"

namespace collection {

DepositStatusPanel::DepositStatusPanel(QWidget* screen) : QGroupBox(QStringLiteral("收款情况列表"), screen)
{
    setObjectName(QStringLiteral("Frame8"));
    // The selector names the object, so the bold applies to this box alone and depends on the
    // object name set just before.
    setStyleSheet(QStringLiteral("QGroupBox#Frame8 { font-weight: bold; }"));
    auto* f8 = new QVBoxLayout(this);
    f8->setContentsMargins(4, 2, 4, 4);
    // The order of the headings is a contract with showStatus, which adds its twelve cells by
    // position, and with the depositview::kSta column constants used for colouring and widening.
    m_list = depositview::newGrid(this, QStringLiteral("MSFlexGrid3"),
                                  {{QStringLiteral("序"), Grid::AlignLeft},
                                   {QStringLiteral("收"), Grid::AlignCenter},
                                   {QStringLiteral("项目").leftJustified(10), Grid::AlignLeft},
                                   {QStringLiteral("应收年月"), Grid::AlignLeft},
                                   {QStringLiteral("应收金额"), Grid::AlignRight},
                                   {QStringLiteral("收款日期").leftJustified(10), Grid::AlignLeft},
                                   {QStringLiteral("收款方式"), Grid::AlignLeft},
                                   {QStringLiteral("收款人"), Grid::AlignGeneral},
                                   {QStringLiteral("发票号码"), Grid::AlignLeft},
                                   {QStringLiteral("票据入库单编号"), Grid::AlignLeft},
                                   {QStringLiteral("换票信息"), Grid::AlignLeft},
                                   {QStringLiteral("备注"), Grid::AlignLeft}},
                                  1);
    m_list->setFont(screen->font());
    depositview::narrow(m_list, {500, 600});
    f8->addWidget(m_list, 1);
    auto* f8b = new QHBoxLayout;
    m_byMonthOrder = new QRadioButton(QStringLiteral("按年月排序"), this);
    m_byMonthOrder->setObjectName(QStringLiteral("Option3_3"));
    m_byItem = new QRadioButton(QStringLiteral("按项目排序"), this);
    m_byItem->setObjectName(QStringLiteral("Option3_2"));
    m_byMonthOrder->setChecked(true);
    f8b->addWidget(m_byMonthOrder);
    f8b->addWidget(m_byItem);
    // The legend takes the same four colour constants as the rows in showStatus, so the two can't
    // drift apart.
    const std::tuple<int, const char*, QColor> legend[] = {
        {23, "到期已收", depositlegend::kDueCollected}, {22, "到期未收", depositlegend::kDueOpen}, {21, "未到期已收", depositlegend::kAheadCollected}, {20, "未到期未收", depositlegend::kAheadOpen}};
    for (const auto& [index, text, colour] : legend) {
        QLabel* l = namedLabel(this, S(text), QStringLiteral("Label1"), index);
        // A label doesn't paint its Window colour unless it fills its background, so without this
        // the legend colours would not show.
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, colour);
        l->setPalette(p);
        l->setMargin(3);
        f8b->addWidget(l);
    }
    f8b->addStretch(1);
    m_closeButton = namedButton(this, QStringLiteral("关闭"), QStringLiteral("Command19"));
    f8b->addWidget(m_closeButton);
    f8->addLayout(f8b);
    // The list's controls in the screen's own (plain) font, the caption bold.
    for (QWidget* w : findChildren<QWidget*>()) w->setFont(screen->font());

    // The clicked signal comes once for a user's click and not from setChecked, whereas toggled
    // would fire for both buttons at each change and list the contract twice.
    for (QRadioButton* r : {m_byItem, m_byMonthOrder})
        connect(r, &QRadioButton::clicked, this, [this] {
            if (sortChanged) sortChanged();
        });
    connect(m_closeButton, &QPushButton::clicked, this, [this] {
        // Hidden first, so the callback already finds the panel gone.
        hide();
        if (closed) closed();
    });
}

bool DepositStatusPanel::byMonth() const
{
    return m_byMonthOrder->isChecked();
}

void DepositStatusPanel::showStatus(const QString& contractNo, const QStringList& renewedContracts)
{
    // Grid and m_rows are emptied before the read, so a read that doesn't finish leaves no rows of
    // the former contract behind.
    m_list->setVisible(false);
    m_list->clearBody();
    m_rows.clear();
    const QString current = monthKeyOf(QDate::currentDate());
    // The lambda holds references to locals and parameters, so guarded has to run it before
    // returning and must not store it.
    const auto work = [&] {
        const QList<deposits::StatusRow> rows = deposits::depositStatus(Db::shared(), contractNo, renewedContracts, false, byMonth());
        m_rows = rows;
        for (int i = 0; i < rows.size(); ++i) {
            const deposits::StatusRow& r = rows[i];
            const int row = m_list->AddItem({QString::number(i + 1), r.collected ? QStringLiteral("已收") : QString(), r.item, r.month,
                                             deposits::amountText(r.amount), userDateText(r.collectedOn), r.method, r.collector,
                                             r.receiptNo, r.book, r.exchange, QString()});
            // Months are compared as text, which needs both in the same fixed-width, year-first
            // form. The current month itself counts as due, and so does an empty month.
            const bool due = r.month <= current;
            const QColor c = due ? (r.collected ? depositlegend::kDueCollected : depositlegend::kDueOpen) : (r.collected ? depositlegend::kAheadCollected : depositlegend::kAheadOpen);
            for (int col = depositview::kStaCollected; col < depositview::kStaCols; ++col) m_list->setCellBackColor(row, col, c);
        }
    };
    if (guarded)
        guarded(work);
    else
        work();
    // Done outside the guarded work, so the grid is shown again even when guarded reports a
    // failure.
    depositview::widen(m_list, depositview::kStaItem, depositview::kStaCols - 1);
    m_list->setVisible(true);
}

} // namespace collection
