/*
 * Lists the collected deposits, lets the user tick them for refund or conversion, and keeps the
 * running total and account groups of the ticked ones. showDeposits() fills m_rows and m_ticks
 * side by side, and entry i of both belongs to grid row i + 1 below the heading. A click changes
 * tick, total and groups together, and the screen then reads them through the accessors. The
 * buttons and the nested conversion panel only pass requests on to the screen. `guarded` must be
 * set before showDeposits(), because calling an empty std::function throws.
 */
#include "collection/depositrefundpanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "collection/depositgrid.h"
#include "collection/frm押金处理_columns.h"
#include "collection/frm押金处理_legend.h"
#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/grid.h"

namespace collection {

DepositRefundPanel::DepositRefundPanel(QWidget* screen) : QGroupBox(QStringLiteral("押金收退款情况列表"), screen)
{
    setObjectName(QStringLiteral("Frame1"));
    setStyleSheet(QStringLiteral("QGroupBox#Frame1 { font-weight: bold; }"));
    auto* f1 = new QVBoxLayout(this);
    f1->setContentsMargins(4, 2, 4, 4);
    m_list = depositview::newGrid(this, QStringLiteral("MSFlexGrid4"),
                                  {{QStringLiteral("序"), Grid::AlignLeft},
                                   {QStringLiteral("收"), Grid::AlignCenter},
                                   {QStringLiteral("退"), Grid::AlignCenter},
                                   {QStringLiteral("项目"), Grid::AlignLeft},
                                   {QStringLiteral("科目代号"), Grid::AlignGeneral},
                                   {QStringLiteral("应收年月"), Grid::AlignLeft},
                                   {QStringLiteral("应收金额"), Grid::AlignRight},
                                   {QStringLiteral("收款日期"), Grid::AlignLeft},
                                   {QStringLiteral("收款方式"), Grid::AlignLeft},
                                   {QStringLiteral("收款人"), Grid::AlignGeneral},
                                   {QStringLiteral("票据号码"), Grid::AlignLeft},
                                   {QStringLiteral("票据入库单编号"), Grid::AlignLeft},
                                   {QStringLiteral("换票信息"), Grid::AlignLeft},
                                   {QStringLiteral("备注"), Grid::AlignLeft}},
                                  1);
    depositview::narrow(m_list, {450, 600, 600});
    f1->addWidget(m_list, 1);
    auto* f1b = new QHBoxLayout;
    auto* l3 = namedLabel(this, QStringLiteral("合计金额"), QStringLiteral("Label3"));
    m_totalBox = namedLineEdit(this, QStringLiteral("Text3"));
    m_totalBox->setReadOnly(true);
    m_totalBox->setAlignment(Qt::AlignRight);
    m_totalBox->setMaximumWidth(130);
    m_refundButton = namedButton(this, QStringLiteral("退款确定"), QStringLiteral("Command4"));
    m_convertButton = namedButton(this, QStringLiteral("押金转换"), QStringLiteral("Command5"));
    m_closeButton = namedButton(this, QStringLiteral("关闭"), QStringLiteral("Command3"));
    f1b->addWidget(l3);
    f1b->addWidget(m_totalBox);
    f1b->addStretch(1);
    f1b->addWidget(m_refundButton);
    f1b->addWidget(m_convertButton);
    f1b->addWidget(m_closeButton);
    f1->addLayout(f1b);
    // Created before the font loop below, which searches recursively and so reaches the widgets
    // inside this nested panel too. It stays hidden until showConversion().
    m_conversion = new DepositConversionPanel(this);
    f1->addWidget(m_conversion, 1);
    m_conversion->hide();
    for (QWidget* w : findChildren<QWidget*>()) w->setFont(screen->font());

    connect(m_list, &Grid::cellClickedAt, this, [this](int row, int) { MSFlexGrid4_Click(row); });
    // Forwarded through a lambda rather than copied, because conversionRowClicked is still empty
    // here and is set by the screen after construction.
    m_conversion->rowClicked = [this](int row) {
        if (conversionRowClicked) conversionRowClicked(row);
    };
    m_conversion->confirmRequested = [this] {
        if (conversionConfirmed) conversionConfirmed();
    };
}

void DepositRefundPanel::setConverting(bool on)
{
    // Changes only the flag and the caption; showing or hiding the conversion panel is a separate
    // call.
    m_converting = on;
    m_convertButton->setText(on ? QStringLiteral("取消转换") : QStringLiteral("押金转换"));
}

void DepositRefundPanel::clearTotal()
{
    // Text and number are reset together, since a click adds to m_total instead of summing the
    // ticked rows again. The box becomes blank, not "0.00".
    m_totalBox->clear();
    m_total = Decimal();
}

void DepositRefundPanel::showDeposits(const QString& contractNo, const QStringList& renewedContracts)
{
    // The list is hidden while it is filled and shown again at the end, whether or not there are
    // rows.
    m_list->setVisible(false);
    m_list->clearBody();
    clearTotal();
    m_rows.clear();
    m_ticks.clear();
    // m_rows was emptied above, so a read that fails inside `guarded` leaves an empty list instead
    // of the previous contract's deposits.
    guarded([&] { m_rows = deposits::depositStatus(Db::shared(), contractNo, renewedContracts, true, true); });
    // Sized from the rows just read, because the other methods use one index for both lists.
    m_ticks = QList<bool>(m_rows.size(), false);
    for (const deposits::StatusRow& r : m_rows) {
        // A refunded deposit gets an empty tick cell, matching the click handler, which does not
        // tick such rows.
        const int row =
            m_list->AddItem({r.refunded ? QString() : depositview::kUnticked, r.collected ? QStringLiteral("已收") : QString(),
                             r.refunded ? QStringLiteral("已退") : QString(), r.item, r.account, r.month, deposits::amountText(r.amount),
                             userDateText(r.collectedOn), r.method, r.collector, r.receiptNo, r.book, r.exchange, r.remark});
        m_list->setRowData(row, r.id);
        if (r.refunded)
            for (int col = depositview::kRefCollected; col < depositview::kRefCols; ++col)
                m_list->setCellBackColor(row, col, depositlegend::kDueCollected);
    }
    // Done after the rows are in, because the widths come from the cell texts. widen() starts from
    // the current width, so columns grow but do not shrink.
    depositview::widen(m_list, depositview::kRefRefunded, depositview::kRefCols - 1);
    m_list->setVisible(true);
}

QList<qint64> DepositRefundPanel::tickedIds() const
{
    QList<qint64> ids;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_ticks[i]) ids << m_rows[i].id;
    return ids;
}

void DepositRefundPanel::markTickedRefunded()
{
    // Changes the cell text alone; m_rows, the ticks and the total stay as they are until the next
    // showDeposits().
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_ticks[i]) m_list->setTextMatrix(i + 1, depositview::kRefRefunded, QStringLiteral("已退"));
}

void DepositRefundPanel::MSFlexGrid4_Click(int row)
{
    // A click on the heading row gives -1 and is ignored, as is one beyond the last deposit.
    const int i = row - 1;
    if (i < 0 || i >= m_rows.size()) return;
    if (!m_rows[i].refunded) {
        m_ticks[i] = !m_ticks[i];
        m_list->setTextMatrix(row, depositview::kRefTick, m_ticks[i] ? depositview::kTicked : depositview::kUnticked);
        // Adds or takes away just this row: ticking 500 and then 300 gives 800.00, and unticking
        // the 500 leaves 300.00.
        m_total = (m_total + (m_ticks[i] ? m_rows[i].amount : -m_rows[i].amount)).round(2);
        m_totalBox->setText(deposits::amountText(m_total));
    }
    // The groups are built anew from all ticked rows in list order, so the joined months do not
    // depend on the order of the clicks.
    QList<deposits::RefundRow> ticked;
    for (int k = 0; k < m_rows.size(); ++k) {
        if (!m_ticks[k]) continue;
        const deposits::StatusRow& r = m_rows[k];
        ticked << deposits::RefundRow{r.id, r.item, r.account, r.month, r.amount, r.collected, r.refunded};
    }
    m_groups = deposits::accountGroups(ticked);
}

void DepositRefundPanel::setRequests(const Requests& requests)
{
    connectRequest(m_closeButton, this, requests.close);
    connectRequest(m_refundButton, this, requests.refund);
    connectRequest(m_convertButton, this, requests.convert);
}

void DepositRefundPanel::setRefundEnabled(bool on)
{
    m_refundButton->setEnabled(on);
}

TickedSourceRows& DepositRefundPanel::conversionRows()
{
    // Returns the nested panel's own object by reference, so what the caller changes is what that
    // panel shows.
    return m_conversion->rows;
}

void DepositRefundPanel::showConversion()
{
    m_conversion->show();
}

void DepositRefundPanel::hideConversion()
{
    m_conversion->hide();
}

void DepositRefundPanel::showConversionList()
{
    m_conversion->showList();
}

} // namespace collection
