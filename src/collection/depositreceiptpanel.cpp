/*
 * Shows the receipt lines that ReceiptLines keeps and lets the user choose the two staff names.
 * Each tick goes through apply() into m_lines, and the grid and total box are then redrawn from
 * m_lines by showLines(); nothing is ever read back from the grid. A refused tick leaves both the
 * lines and the display as they were.
 */
#include "collection/depositreceiptpanel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "collection/depositgrid.h"
#include "collection/frm押金处理_columns.h"
#include "common/controls.h"
#include "common/grid.h"

namespace collection {

namespace {

const QColor kNewLine(253, 254, 205);

} // namespace

DepositReceiptPanel::DepositReceiptPanel(QWidget* screen) : QGroupBox(QStringLiteral("票据"), screen)
{
    setObjectName(QStringLiteral("Frame5"));
    setStyleSheet(QStringLiteral("QGroupBox#Frame5 { font-weight: bold; }"));
    auto* f5 = new QVBoxLayout(this);
    f5->setContentsMargins(4, 2, 4, 4);
    m_lineList = depositview::newGrid(this, QStringLiteral("MSFlexGrid2"),
                                      {{QStringLiteral("项  目"), Grid::AlignLeft},
                                       {QStringLiteral("摘  要"), Grid::AlignLeft},
                                       {QStringLiteral("单位"), Grid::AlignLeft},
                                       {QStringLiteral("数量"), Grid::AlignRight},
                                       {QStringLiteral("单价"), Grid::AlignRight},
                                       {QStringLiteral("金额"), Grid::AlignRight},
                                       {QString(), Grid::AlignLeft},
                                       {QStringLiteral("对应科目"), Grid::AlignLeft},
                                       {QString(), Grid::AlignLeft}},
                                      0);
    m_lineList->setColWidth(depositview::kLineItem, 2200);
    m_lineList->setColWidth(depositview::kLineSummary, 2600);
    // Zero width hides a column from the user while it keeps its place, so the column indexes
    // after it stay the same.
    m_lineList->setColWidth(depositview::kLineSpare, 0);
    m_lineList->setColWidth(depositview::kLineItemCode, 0);
    m_lineList->setMinimumHeight(110);
    f5->addWidget(m_lineList, 1);
    auto* f5b = new QHBoxLayout;
    m_issuerChoice = namedComboBox(this, QStringLiteral("Combo6"));
    m_collectorChoice = namedComboBox(this, QStringLiteral("Combo7"));
    m_totalBox = namedLineEdit(this, QStringLiteral("Text1_1"));
    m_totalBox->setReadOnly(true);
    m_totalBox->setAlignment(Qt::AlignRight);
    m_totalBox->setText(QStringLiteral("0.00"));
    f5b->addWidget(namedLabel(this, QStringLiteral("开票人"), QStringLiteral("Label6_1")));
    f5b->addWidget(m_issuerChoice);
    f5b->addWidget(namedLabel(this, QStringLiteral("收款人"), QStringLiteral("Label6_2")));
    f5b->addWidget(m_collectorChoice);
    f5b->addStretch(1);
    f5b->addWidget(namedLabel(this, QStringLiteral("票据合计金额"), QStringLiteral("Label1_4")));
    f5b->addWidget(m_totalBox);
    f5->addLayout(f5b);
    // Must come after the last child is created: findChildren() returns only the widgets that
    // already exist below this box.
    for (QWidget* w : findChildren<QWidget*>()) w->setFont(screen->font());
}

void DepositReceiptPanel::setStaff(const QStringList& staff, int chosen)
{
    // addItems() appends, so a second call would list the names twice.
    m_collectorChoice->addItems(staff);
    m_issuerChoice->addItems(staff);
    // Set after the items are in, because a combo box selects its first entry by itself when an
    // empty list is filled. With -1 that selection is taken away again and no one is chosen.
    m_issuerChoice->setCurrentIndex(chosen);
    m_collectorChoice->setCurrentIndex(chosen);
}

QString DepositReceiptPanel::apply(const deposits::SourceRow& row, bool adding, deposits::ReceiptKind kind, bool noPrint)
{
    const QString refusal = m_lines.apply(row, adding, kind, noPrint);
    // A refusal means m_lines did not change, so the redraw is needed only on success.
    if (refusal.isEmpty()) showLines();
    return refusal;
}

void DepositReceiptPanel::clear()
{
    m_lines.clear();
    showLines();
}

QString DepositReceiptPanel::issuer() const
{
    return m_issuerChoice->currentText();
}

QString DepositReceiptPanel::collector() const
{
    return m_collectorChoice->currentText();
}

void DepositReceiptPanel::showLines()
{
    // The body is rebuilt whole, since one untick can shorten a line's summary or remove the line
    // and move those below it up.
    m_lineList->clearBody();
    for (const receipts::ReceiptLine& l : m_lines.lines()) {
        // The cells follow the heading order given in the constructor, including the blank seventh
        // one; a new column has to be added in both places.
        const int row = m_lineList->AddItem({l.项目, l.摘要, l.单位, deposits::quantityText(l.数量), deposits::amountText(l.单价),
                                             deposits::amountText(l.金额), QString(), l.科目代号, l.收费项目代号});
        m_lineList->setCellBackColor(row, depositview::kLineAccount, kNewLine);
    }
    // An empty receipt shows "0", while lines adding up to 800 show "800.00"; compare such texts
    // by number, not as strings.
    m_totalBox->setText(m_lines.isEmpty() ? QStringLiteral("0") : deposits::amountText(m_lines.total()));
}

} // namespace collection
