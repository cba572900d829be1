/*
 * Builds the refund page and gives the screen access to its choices without exposing the controls.
 * Methods, the claim maker and the voucher lines are put in from outside, and the choices are read
 * back through the getters. A click on the bank button is passed on through `bankClicked`;
 * openBesideBank then lets a panel be placed against that private button.
 */
#include "ending/settlementrefundpage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/grid.h"
#include "common/text.h"
#include "ending/settlementaccountpanel.h"
#include "ending/frm合同中止结账处理_columns.h"

SettlementRefundPage::SettlementRefundPage()
{
    setObjectName(S("Picture2"));
    auto* p2 = new QVBoxLayout(this);
    p2->setContentsMargins(3, 3, 3, 3);
    auto* claimRow = new QHBoxLayout;
    claimRow->addWidget(new QLabel(S("退款方式"), this));
    refundMethods = new QComboBox(this);
    refundMethods->setObjectName(S("Combo4"));
    claimRow->addWidget(refundMethods);
    claimRow->addWidget(new QLabel(S("报销类型：非预算"), this));
    claimRow->addWidget(new QLabel(S("付款方式：转账-网上银行"), this));
    claimRow->addWidget(new QLabel(S("制单人"), this));
    claimMakers = new QComboBox(this);
    claimMakers->setObjectName(S("Combo9"));
    // Editable because no entries are added to this box here: the name comes from setClaimMaker or
    // from typing.
    claimMakers->setEditable(true);
    claimRow->addWidget(claimMakers);
    claimRow->addWidget(new QLabel(S("报销类别：结账退款"), this));
    bankButton = namedButton(this, S("开户银行信息"), S("Command5"));
    claimRow->addWidget(bankButton);
    claimRow->addStretch();
    p2->addLayout(claimRow);
    lines = new Grid(this);
    lines->setObjectName(S("MSFlexGrid4"));
    p2->addWidget(lines, 1);

    ending::settlementview::setupGrid(lines, {S("序"), S("摘要"), S("科目编号"), S("科目名称"), S("借方金额"), QString()},
              {Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignRight}, 1);
    connect(bankButton, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a click without a handler is ignored.
        if (bankClicked) bankClicked();
    });
}

void SettlementRefundPage::addMethod(const QString& name, const QVariant& id)
{
    refundMethods->addItem(name, id);
}

void SettlementRefundPage::chooseFirstMethod()
{
    // An empty list gets index -1, which hasMethod() reports as no method.
    refundMethods->setCurrentIndex(refundMethods->count() > 0 ? 0 : -1);
}

bool SettlementRefundPage::hasMethod() const
{
    return refundMethods->currentIndex() >= 0;
}

QString SettlementRefundPage::methodText() const
{
    return refundMethods->currentText();
}

void SettlementRefundPage::setClaimMaker(const QString& name)
{
    // Sets the text alone and not the current index, which is why claimMaker() reads the text. A
    // name of blanks comes back empty.
    claimMakers->setEditText(name);
}

QString SettlementRefundPage::claimMaker() const
{
    return claimMakers->currentText().trimmed();
}

void SettlementRefundPage::focusBox(ending::settlement::ConfirmBox box)
{
    if (box == ending::settlement::ConfirmBox::RefundMethod) refundMethods->setFocus();
    if (box == ending::settlement::ConfirmBox::ClaimMaker) claimMakers->setFocus();
}

void SettlementRefundPage::openBesideBank(RefundAccountPanel& panel)
{
    panel.openBeside(bankButton);
}

void SettlementRefundPage::showLines(const QList<ending::settlement::RefundLine>& refund)
{
    lines->setRedraw(false);
    lines->clearBody();
    for (int i = 0; i < refund.size(); ++i) {
        const ending::settlement::RefundLine& l = refund.at(i);
        // The unnamed last column holds the claim line's id when there is one, else the fee item
        // code: id 57 gives "57", id 0 gives itemCode.
        const int row = lines->AddItem({QString::number(i + 1), l.summary, l.accountCode, l.accountName, l.amount.toString(2),
                                        l.claimLineId ? QString::number(l.claimLineId) : l.itemCode});
        ending::settlementview::fitColumns(lines, row, 1);
    }
    lines->setRedraw(true);
}
