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
    m_total = namedLineEdit(screen, QStringLiteral("Text1_0"));
    m_total->setReadOnly(true);
    for (int i = 0; i < 2; ++i) m_contact[i] = namedLineEdit(screen, QStringLiteral("Text1_%1").arg(i + 4));
    f4->addWidget(new QLabel(QStringLiteral("合计金额"), this));
    f4->addWidget(m_total);
    f4->addStretch(1);
    receiptButton = namedButton(this, QStringLiteral("下一步    票据信息"), QStringLiteral("Command27"));
    quitButton = namedButton(this, QStringLiteral("退出日常收费"), QStringLiteral("Command18"));
    f4->addWidget(receiptButton);
    f4->addWidget(quitButton);
    for (QLineEdit* box : m_contact) box->hide();
}

void DeskChargeStrip::showTotal(const QString& text)
{
    m_total->setText(text);
}

void DeskChargeStrip::clear()
{
    m_total->clear();
    for (QLineEdit* box : m_contact) box->clear();
}

} // namespace collection
