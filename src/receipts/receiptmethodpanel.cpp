#include "receipts/receiptmethodpanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/text.h"
#include "receipts/receiptquery.h"

ReceiptMethodPanel::ReceiptMethodPanel(QWidget* screen) : OverlayPanel(screen, S("Frame1"), S("更改收款方式"))
{
    auto* fl = new QGridLayout;
    bodyLayout()->addLayout(fl);
    fl->addWidget(new QLabel(S("当前票据编号"), body()), 0, 0);
    receiptNumber = new QLabel(body());
    receiptNumber->setObjectName(S("Label4"));
    fl->addWidget(receiptNumber, 0, 1);
    fl->addWidget(new QLabel(S("新收款方式"), body()), 1, 0);
    newMethod = new QComboBox(body());
    newMethod->setObjectName(S("Combo5"));
    newMethod->setMinimumWidth(160);
    fl->addWidget(newMethod, 1, 1);
    auto* fb = new QHBoxLayout;
    changeButton = noDefaultButton(body(), S("确定"), S("Command7"));
    closeButton = noDefaultButton(body(), S("关闭"), S("Command8"));
    fb->addStretch();
    fb->addWidget(changeButton);
    fb->addWidget(closeButton);
    bodyLayout()->addLayout(fb);
    hide();
    connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
}

void ReceiptMethodPanel::openWithMethods()
{
    newMethod->clear();
    runGuarded([&] {
        for (const receiptquery::PaymentMethod& m : receiptquery::paymentMethods(Db::shared())) newMethod->addItem(m.name, m.id);
    });
    if (newMethod->count() > 0) newMethod->setCurrentIndex(0);
    openCentred();
}

void ReceiptMethodPanel::showReceipt(const QString& number)
{
    receiptNumber->setText(number);
}

QString ReceiptMethodPanel::chosenMethod() const
{
    return newMethod->currentIndex() >= 0 ? newMethod->currentText() : QString();
}
