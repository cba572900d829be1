/*
 * Builds the overlay in which a new payment method is picked; it reads the list of methods but
 * stores no change itself. Opening refills the list, showReceipt sets the number on display, and
 * the confirm button raises changeRequested, after which chosenMethod gives the choice.
 */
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

namespace receiptquery = receipts::receiptquery;

ReceiptMethodPanel::ReceiptMethodPanel(QWidget* screen) : OverlayPanel(screen, S("Frame1"), S("更改收款方式"))
{
    auto* fl = new QGridLayout;
    bodyLayout()->addLayout(fl);
    fl->addWidget(new QLabel(S("当前票据编号"), body()), 0, 0);
    m_receiptNumber = new QLabel(body());
    m_receiptNumber->setObjectName(S("Label4"));
    fl->addWidget(m_receiptNumber, 0, 1);
    fl->addWidget(new QLabel(S("新收款方式"), body()), 1, 0);
    m_newMethod = new QComboBox(body());
    m_newMethod->setObjectName(S("Combo5"));
    m_newMethod->setMinimumWidth(160);
    fl->addWidget(m_newMethod, 1, 1);
    auto* fb = new QHBoxLayout;
    m_changeButton = noDefaultButton(body(), S("确定"), S("Command7"));
    m_closeButton = noDefaultButton(body(), S("关闭"), S("Command8"));
    fb->addStretch();
    fb->addWidget(m_changeButton);
    fb->addWidget(m_closeButton);
    bodyLayout()->addLayout(fb);
    hide();
    // The click is passed straight on as the panel's own signal; nothing in this connection closes
    // the panel.
    connect(m_changeButton, &QPushButton::clicked, this, &ReceiptMethodPanel::changeRequested);
    connect(m_closeButton, &QPushButton::clicked, this, [this] { close(); });
}

void ReceiptMethodPanel::openWithMethods()
{
    // Emptied first, or each opening would add the methods to those already listed.
    m_newMethod->clear();
    runGuarded([&] {
        // The id travels as item data, while chosenMethod hands back the name.
        for (const receipts::receiptquery::PaymentMethod& m : receipts::receiptquery::paymentMethods(Db::shared()))
            m_newMethod->addItem(m.name, m.id);
    });
    if (m_newMethod->count() > 0) m_newMethod->setCurrentIndex(0);
    openCentred();
}

void ReceiptMethodPanel::showReceipt(const QString& number)
{
    m_receiptNumber->setText(number);
}

QString ReceiptMethodPanel::chosenMethod() const
{
    // An empty list has index -1, which gives an empty string.
    return m_newMethod->currentIndex() >= 0 ? m_newMethod->currentText() : QString();
}
