/*
 * Collects the sheet numbers for a reprint in a small frame that floats over the billing screen.
 * The screen hands in the choices it has checked through toggle, OK only calls onOk, and the owner
 * of that callback reads the numbers with takeRange and the stored choices with request and
 * natures.
 */
#include "ownerbilling/billreprintpanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/controls.h"
#include "common/messages.h"
#include "common/text.h"
#include "ownerbilling/billscreenparts.h"

namespace ownerbilling {

BillReprintPanel::BillReprintPanel(QWidget* screen) : QFrame(screen)
{
    setObjectName(S("Picture9"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setStyleSheet(S("QFrame#Picture9 { background: #e0ffff; }"));
    setFixedSize(260, 130);
    auto* g = new QGridLayout(this);
    auto* head = new QLabel(S("请输入重打票据编号"), this);
    head->setStyleSheet(S("color: darkred; font-weight: bold;"));
    g->addWidget(head, 0, 0, 1, 2);
    const char* captions[2] = {"开始票据号", "截止票据号"};
    for (int i = 0; i < 2; ++i) {
        g->addWidget(new QLabel(S(captions[i]), this), i + 1, 0);
        sheets[i] = narrowBox(this, QStringLiteral("Text1_%1").arg(i), 140);
        g->addWidget(sheets[i], i + 1, 1);
    }
    auto* buttons = new QHBoxLayout;
    okButton = namedButton(this, S("确定"), S("Command8"));
    closeButton = namedButton(this, S("关闭"), S("Command7"));
    buttons->addWidget(okButton);
    buttons->addWidget(closeButton);
    g->addLayout(buttons, 3, 0, 1, 2);
    // Starts closed; a child left alone would appear together with its parent.
    hide();
    connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);
    connect(okButton, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a click with no handler set does nothing.
        if (onOk) onOk();
    });
}

void BillReprintPanel::setOkEnabled(bool on)
{
    okButton->setEnabled(on);
}

void BillReprintPanel::toggle(const BillRequest& r, const QStringList& ticked, const QPoint& corner)
{
    m_request = r;
    m_natures = ticked;
    // The fixed size makes width and height valid before the first showing. A corner at (500, 400)
    // puts the 260 by 130 panel at (241, 269); near the screen's edge the position stops at 0.
    move(qMax(0, corner.x() - width() + 1), qMax(0, corner.y() - height() - 1));
    setVisible(!isVisible());
    raise();
}

bool BillReprintPanel::takeRange(QString& first, QString& last)
{
    if (sheets[0]->text().trimmed().isEmpty()) {
        Messages::tell(S("必须输入重打单据的开始编号!"));
        sheets[0]->setFocus();
        return false;
    }
    // Closes only once a first number is there, so a refused entry stays open for correction.
    hide();
    first = sheets[0]->text().trimmed();
    last = sheets[1]->text().trimmed().isEmpty() ? first : sheets[1]->text().trimmed();
    return true;
}

} // namespace ownerbilling
