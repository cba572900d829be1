/*
 * Shows an overlay on its parent screen, sends a scanned payment code with the receipt's total and
 * acts on the reply. Opening fills the boxes; Enter in the code box then builds a request from the
 * `context` callback, posts it and reads the outcome. A paid reply is recorded in the database and
 * handed to the screen through `onPaid`. `m_waiting` is shared by sending, Enter and cancel, so a
 * second request cannot start, nor the cancel button close the panel, before the first ends.
 */
#include "collection/scanpaypanel.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/http.h"
#include "common/listscreen.h"
#include "common/messages.h"

namespace collection {

ScanPayPanel::ScanPayPanel(QWidget* screen) : QFrame(screen)
{
    setObjectName(QStringLiteral("Picture7"));
    setAutoFillBackground(true);
    setFrameShape(QFrame::StyledPanel);
    auto* outer = new QVBoxLayout(this);
    outer->addStretch(1);
    auto* box = new QFrame(this);
    box->setFrameShape(QFrame::StyledPanel);
    auto* form = new QFormLayout(box);
    auto* title = new QLabel(QStringLiteral("扫码收款"), box);
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    title->setFont(f);
    form->addRow(title);
    for (int i = 0; i < 2; ++i) {
        m_boxes[i] = namedLineEdit(box, QStringLiteral("Text12_%1").arg(i));
        m_boxes[i]->setMinimumWidth(320);
        QFont big = m_boxes[i]->font();
        big.setPointSize(big.pointSize() + 4);
        m_boxes[i]->setFont(big);
    }
    // The amount is the receipt's total: the payment must match what is booked.
    m_boxes[1]->setReadOnly(true);
    form->addRow(QStringLiteral("条码"), m_boxes[0]);
    form->addRow(QStringLiteral("金额"), m_boxes[1]);
    form->addRow(new QLabel(QStringLiteral("扫码前请把光标置于条码框内"), box));
    m_cancelButton = namedButton(box, QStringLiteral("取消"), QStringLiteral("Command19"));
    form->addRow(m_cancelButton);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(box);
    row->addStretch(1);
    outer->addLayout(row);
    // Stretch 1 above against 2 below puts the box above the middle: of 300 spare pixels, 100 go
    // above it and 200 below.
    outer->addStretch(2);
    hide();
    screen->installEventFilter(this);

    connect(m_boxes[0], &QLineEdit::returnPressed, this, [this] {
        if (!m_waiting) send(m_boxes[0]->text());
    });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        if (!m_waiting) hide();
    });
}

// No layout of the screen places the panel here, so it copies the screen's size on each resize.
// The event is passed on to the base class, not consumed, so the screen still handles it.
bool ScanPayPanel::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == parentWidget() && e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QFrame::eventFilter(watched, e);
}

void ScanPayPanel::open()
{
    if (parentWidget()) setGeometry(parentWidget()->rect());
    // Without a `context` callback the default values apply and the total shows as zero.
    const ScanPayContext ctx = context ? context() : ScanPayContext{};
    m_boxes[1]->setText(ctx.total.toString(2));
    m_boxes[0]->clear();
    show();
    raise();
    m_boxes[0]->setFocus();
}

void ScanPayPanel::setWaiting(bool on)
{
    m_waiting = on;
    m_boxes[0]->setEnabled(!on);
    m_cancelButton->setEnabled(!on);
    if (onWaiting) onWaiting(on);
}

ScanPayReply::Outcome ScanPayPanel::send(const QString& barcode)
{
    // A call during a running request sends nothing and shows no message, yet returns the same
    // outcome as an unanswered request.
    if (m_waiting) return ScanPayReply::NoReply;
    // Read afresh for each request; this one copy also supplies the office and payment kind for
    // the record after the reply.
    const ScanPayContext ctx = context ? context() : ScanPayContext{};
    ScanPayRequest req;
    req.type = scanPayType(ctx.method);
    req.amount = ctx.total;
    req.barcode = barcode;
    req.office = ctx.office;
    req.goods = ctx.goods;
    m_boxes[1]->setText(ctx.total.toString(2));

    setWaiting(true);
    // A negative `timeoutMs` takes the setting; zero or more is passed on as milliseconds.
    const QString replyText = HttpPost(ctx.url, scanPayBody(req), HttpReplyText, this, timeoutMs < 0 ? scanPayTimeoutMs() : timeoutMs,
                                       ctx.plainHttpAllowed ? HttpScheme::PlainAllowed : HttpScheme::HttpsOnly)
                                  .toString();
    setWaiting(false);

    const ScanPayReply reply = readScanPayReply(replyText);
    const QString message = scanPayMessage(reply);
    switch (reply.outcome) {
    case ScanPayReply::Paid: {
        const QString kind = scanPayKind(ctx.method);
        const bool recorded = runGuarded([&] { recordScanPayment(Db::shared(), reply.payment, ctx.office, kind); },
                                         [&](const DbError& e) {
                                             Messages::show(QStringLiteral("支付已成功（交易单号 %1，金额 %2），但支付记录保存失败：%3\n\n"
                                                                           "请记下交易单号，并按【收款确定】完成票据处理。")
                                                                .arg(reply.payment.orderNumber, reply.payment.amount.toString(2), e.text()),
                                                            Messages::systemTitle(), MsgIcon::Warning, MsgButtons::Ok);
                                         });
        hide();
        // Runs even when saving the record failed: the money has moved, so the screen must still
        // get the order number.
        if (onPaid) onPaid(reply.payment);
        if (recorded) Messages::tell(message);
        break;
    }
    case ScanPayReply::Rescan:
        Messages::show(message, QString(), MsgIcon::None, MsgButtons::Ok);
        m_boxes[0]->clear();
        // Disabling the box during the request took its focus away, and the next scan needs it
        // back.
        m_boxes[0]->setFocus();
        break;
    case ScanPayReply::Other: break;
    default: Messages::show(message, QString(), MsgIcon::None, MsgButtons::Ok); break;
    }
    return reply.outcome;
}

} // namespace collection
