/*
 * Shows one contract with its fee periods and passes the two button clicks on to the callbacks its
 * owner sets. showContract replaces the kept contract and lines together with the boxes, and clear
 * empties both, so the getters for the kept data agree with the display. The lease area and the
 * period amounts are worked out from the kept contract, not parsed back from the box texts.
 */
#include "ending/settlementcontractframe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/controls.h"
#include "common/grid.h"
#include "common/text.h"
#include "ending/frm合同中止结账处理_columns.h"
#include "ending/settlementrules.h"

SettlementContractFrame::SettlementContractFrame(QWidget* screen) : QGroupBox(screen)
{
    setObjectName(S("Frame1"));
    auto* frame = new QGridLayout(this);
    frame->setContentsMargins(6, 6, 6, 6);
    const char* labels[8] = {"合同编号", "合同名", "合同起始日期", "合同中止日期", "租赁天数", "商户名", "租赁商铺", "租赁面积"};
    // Four label and box pairs to a row: box 5 goes to row 1, with its label in column 2 and the
    // box in column 3. The index is also how showContract and the getters find a box.
    for (int i = 0; i < 8; ++i) {
        fields[i] = new QLineEdit(this);
        fields[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        fields[i]->setReadOnly(true);
        frame->addWidget(new QLabel(S(labels[i]), this), i / 4, (i % 4) * 2);
        frame->addWidget(fields[i], i / 4, (i % 4) * 2 + 1);
    }
    // The contract's and the merchant's names take the room the dates and figures spare.
    for (int c = 1; c < 8; c += 2) frame->setColumnStretch(c, c == 3 ? 3 : 1);
    feePeriods = new Grid(this);
    feePeriods->setObjectName(S("MSFlexGrid1"));
    frame->addWidget(feePeriods, 2, 0, 1, 8);
    auto* frameButtons = new QHBoxLayout;
    frameButtons->addStretch();
    settleButton = namedButton(this, S("结账"), S("Command1"));
    closeButton = namedButton(this, S("退出"), S("Command2"));
    frameButtons->addWidget(settleButton);
    frameButtons->addWidget(closeButton);
    frame->addLayout(frameButtons, 3, 0, 1, 8);
    frame->setRowStretch(2, 1);

    // Ten columns, the last two without a heading: showContract puts the item code and the line's
    // key there. The values it adds must keep this order.
    ending::settlementview::setupGrid(feePeriods,
              {S("序"), S("项目"), S("设置时段"), S("计费方式"), S("收费标准"), S("减免天数"), S("时段总金额"), S("需结账"), QString(),
               QString()},
              {Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignRight, Grid::AlignRight, Grid::AlignRight,
               Grid::AlignCenter},
              2);
    // The callback is tested at the click, so the owner may set it after construction or not at
    // all; calling an empty std::function would throw.
    connect(settleButton, &QPushButton::clicked, this, [this] {
        if (settle) settle();
    });
    connect(closeButton, &QPushButton::clicked, this, [this] {
        if (leave) leave();
    });
}

QString SettlementContractFrame::shownNumber() const
{
    return fields[0]->text();
}

QString SettlementContractFrame::shownName() const
{
    return fields[1]->text();
}

QString SettlementContractFrame::shownTenant() const
{
    return fields[5]->text();
}

Decimal SettlementContractFrame::leaseArea() const
{
    // Rounding to two decimals keeps amounts computed from the area in line with the box: an area
    // of 123.456 counts as 123.46.
    return m_contract ? m_contract->area.round(2) : Decimal();
}

Decimal SettlementContractFrame::总金额(const contracts::FeePeriod& terms) const
{
    return ending::settlement::periodTotal(terms, leaseArea());
}

void SettlementContractFrame::clear()
{
    // The kept data goes with the display, so after this contract() is empty and leaseArea() is
    // zero.
    m_contract.reset();
    m_lines.clear();
    for (QLineEdit* t : fields) t->clear();
    feePeriods->clearBody();
}

void SettlementContractFrame::showContract(const ending::settlement::ContractHeader& h, const QList<ending::settlement::PeriodListLine>& lines)
{
    // Both are kept as copies, so the caller's objects need not outlive this call. Nothing here
    // empties the grid; the rows of an earlier contract are removed by clear().
    m_contract = h;
    m_lines = lines;
    fields[0]->setText(h.number);
    fields[1]->setText(h.name);
    fields[2]->setText(h.start.isValid() ? h.start.toString(QStringLiteral("yyyy-MM-dd")) : QString());
    fields[3]->setText(h.terminated.isValid() ? h.terminated.toString(QStringLiteral("yyyy-MM-dd")) : QString());
    // The days are derived from the dates, and show as 0 when the start or the termination date is
    // missing.
    fields[4]->setText(QString::number(h.leaseDays()));
    fields[5]->setText(h.tenant);
    fields[6]->setText(h.location);
    fields[7]->setText(h.area.toString(2));
    // A text longer than its box shows from its start, and whole as the box's tip.
    for (QLineEdit* box : fields) {
        box->setCursorPosition(0);
        box->setToolTip(box->text());
    }

    // Redrawing is held back while rows are added and must be switched on again after the loop.
    feePeriods->setRedraw(false);
    int n = 0;
    for (const ending::settlement::PeriodListLine& l : lines) {
        ++n;
        // Numbering starts at 1 and each line starts ticked. A commission line leaves the
        // rent-free column blank, while a fee period without such days shows 0.
        const int row = feePeriods->AddItem({QString::number(n), l.itemText(), l.spanText, l.methodText, l.standardText,
                                             l.commission ? QString() : l.rentFreeText, l.total.toString(2), S("√"), l.itemCode,
                                             QString::number(l.key)});
        ending::settlementview::fitColumns(feePeriods, row, 2);
    }
    feePeriods->setRedraw(true);
}
