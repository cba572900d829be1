/*
 * Lays out a read-only total and two buttons. The strip computes nothing: the screen passes in the
 * finished total text and, through setRequests, what the buttons do.
 */
#include "collection/deskchargestrip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/controls.h"

namespace collection {

DeskChargeStrip::DeskChargeStrip(QWidget* screen) : QGroupBox(QStringLiteral("收费处理"), screen)
{
    setObjectName(QStringLiteral("Frame4"));
    auto* f4 = new QHBoxLayout(this);
    // Created on the screen, but adding it to this box's layout makes the strip its parent.
    m_total = namedLineEdit(screen, QStringLiteral("Text1_0"));
    m_total->setReadOnly(true);
    f4->addWidget(new QLabel(QStringLiteral("合计金额"), this));
    f4->addWidget(m_total);
    f4->addStretch(1);
    m_receiptButton = namedButton(this, QStringLiteral("下一步    票据信息"), QStringLiteral("Command27"));
    m_quitButton = namedButton(this, QStringLiteral("退出日常收费"), QStringLiteral("Command18"));
    f4->addWidget(m_receiptButton);
    f4->addWidget(m_quitButton);
}

void DeskChargeStrip::setRequests(const Requests& requests)
{
    // Until setRequests has run, the constructor's buttons have no action attached here.
    connectRequest(m_receiptButton, this, requests.receiptDetails);
    connectRequest(m_quitButton, this, requests.quit);
}

void DeskChargeStrip::showTotal(const QString& text)
{
    m_total->setText(text);
}

void DeskChargeStrip::clear()
{
    m_total->clear();
}

} // namespace collection
