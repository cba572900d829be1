/*
 * Builds the voucher screen's side panel: the choice between income and transfer voucher, the
 * inputs of each, and the command buttons. Each kind's inputs lie on their own page of a stack,
 * which kindChosen() switches. Picking a payment method sets the fee fields and the two accounts
 * that incomeInput() later passes on for checking. The owner supplies the button actions through
 * setRequests() and reports the voucher's state through the offer methods, which decide what can
 * be pressed. The payment methods must be loaded by 收费方式刷新() before one can be picked.
 */
#include "vouchers/vouchercommandpanel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/session.h"
#include "common/text.h"
#include "vouchers/vouchercolours.h"

using namespace vouchers;

namespace {

// The three icons of the payment methods: with fee, without, all without.
QIcon paymentMethodIcon(int kind)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor colours[] = {QColor(230, 120, 40), QColor(60, 150, 80), QColor(70, 110, 200)};
    // Kinds count from 1 and are clamped before the lookup, so 0 takes the first colour and 7 the
    // third instead of reading outside the array.
    g.setBrush(colours[qBound(1, kind, 3) - 1]);
    g.setPen(Qt::NoPen);
    if (kind == 3)
        g.drawRect(2, 2, 12, 12);
    else
        g.drawEllipse(2, 2, 12, 12);
    return QIcon(p);
}

} // namespace

VoucherCommandPanel::VoucherCommandPanel(QWidget* screen) : QFrame(screen)
{
    setObjectName(S("Frame1"));
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(190);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(6, 4, 6, 4);
    col->setSpacing(3);
    auto* kinds = new QHBoxLayout;
    m_kind[0] = new QRadioButton(S("收入凭证"), this);
    m_kind[1] = new QRadioButton(S("转帐凭证"), this);
    for (int i = 0; i < 2; ++i) {
        m_kind[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        kinds->addWidget(m_kind[i]);
        // The index is the kind, 0 for income and 1 for transfer. clicked comes from the user's
        // click and not from setChecked(), so the preset below does not run kindChosen().
        connect(m_kind[i], &QRadioButton::clicked, this, [this, i] { kindChosen(i); });
    }
    m_kind[0]->setChecked(true);
    col->addLayout(kinds);

    m_methodRows = new QWidget(this);
    auto* form = new QFormLayout(m_methodRows);
    form->setContentsMargins(0, 0, 0, 0);
    form->setVerticalSpacing(2);
    m_paymentMethod = new QComboBox(m_methodRows);
    m_paymentMethod->setObjectName(S("ImageCombo1"));
    form->addRow(S("收款方式"), m_paymentMethod);
    m_untilDate = new DateBox(m_methodRows, S("DTPicker1"), S("DTPicker1_button"));
    m_untilDate->setAlwaysDated(true);
    form->addRow(S("截止日期"), m_untilDate);
    m_feeRateCaption = namedLabel(m_methodRows, S("手续费费率"), S("Label1_7"));
    m_feeRate = new QLineEdit(QStringLiteral("0"), m_methodRows);
    m_feeRate->setObjectName(S("Text6"));
    m_feeRate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Admits 5, .5 and 1.25 but no sign and no second dot. An empty text and a lone dot also
    // match, so passing does not prove a number.
    m_feeRate->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), m_feeRate));
    // The rate stays locked until a chosen payment method opens it in paymentMethodChosen().
    m_feeRate->setEnabled(false);
    m_feeRate->setReadOnly(true);
    m_feeRateCaption->setEnabled(false);
    form->addRow(m_feeRateCaption, m_feeRate);
    m_choices = new QStackedWidget(this);
    m_choices->addWidget(m_methodRows);

    m_transferMonthBox = new QFrame(this);
    m_transferMonthBox->setObjectName(S("Picture2"));
    // Without the filled background the palette colour set below would not be painted.
    m_transferMonthBox->setAutoFillBackground(true);
    QPalette pal = m_transferMonthBox->palette();
    pal.setColor(QPalette::Window, voucherscreen::transferColour());
    m_transferMonthBox->setPalette(pal);
    auto* month = new QFormLayout(m_transferMonthBox);
    month->setContentsMargins(4, 4, 4, 4);
    m_transferMonth = new QDateEdit(m_transferMonthBox);
    m_transferMonth->setObjectName(S("DTPicker2"));
    m_transferMonth->setCalendarPopup(true);
    m_transferMonth->setDisplayFormat(S("yyyy年MM月"));
    month->addRow(S("转帐年月"), m_transferMonth);
    // The transfer month lies over the income draft's rows while "转帐凭证" is chosen.
    auto* monthPage = new QWidget;
    auto* monthPlace = new QVBoxLayout(monthPage);
    monthPlace->setContentsMargins(0, 0, 0, 0);
    monthPlace->addWidget(m_transferMonthBox);
    // The stretch keeps the coloured box at the top at its own height instead of letting it fill
    // the page.
    monthPlace->addStretch(1);
    // The stack takes ownership of this page, which was created without a parent. It must be added
    // second, since kindChosen() selects it as index 1.
    m_choices->addWidget(monthPage);
    col->addWidget(m_choices);
    col->addStretch(1);

    // Each entry holds the address of a button member, so the loop can create the button and store
    // it there. The table's order is the order on the panel.
    const struct {
        QPushButton** button;
        const char* caption;
        const char* name;
    } buttons[] = {{&m_fetch, "获取数据", "Command2"}, {&m_confirm, "确定", "Command3"},     {&m_printVoucher, "凭证打印", "Command6"},
                   {&m_exportAttachments, "导出附件", "Command9"}, {&m_printAttachments, "附件打印", "Command8"}, {&m_submit, "提交审核", "Command4"},
                   {&m_void, "作废", "Command5"}};
    for (const auto& b : buttons) {
        *b.button = namedButton(this, S(b.caption), S(b.name));
        (*b.button)->setFixedSize(96, 24);
        col->addWidget(*b.button, 0, Qt::AlignHCenter);
    }
    // Fetching and exporting stay available from the start; the other five wait for one of the
    // offer methods.
    for (QPushButton* b : {m_confirm, m_printVoucher, m_printAttachments, m_submit, m_void}) b->setEnabled(false);
    // activated fires on the user's choice only, so refilling the box or clearing its selection
    // does not run the handler.
    connect(m_paymentMethod, &QComboBox::activated, this, [this] { paymentMethodChosen(); });

    const QDate today = QDate::currentDate();
    m_untilDate->setDate(today);
    m_transferMonth->setDate(today);
}

void VoucherCommandPanel::收费方式刷新()
{
    // The list and the box must be filled together and in the same order, because
    // paymentMethodChosen() uses the box's row as an index into the list.
    HandlingFeeItems = readPaymentMethods(Db::shared());
    m_paymentMethod->clear();
    for (const PaymentMethodItem& it : HandlingFeeItems) m_paymentMethod->addItem(paymentMethodIcon(it.icon), it.text, it.key);
    // A box takes its first entry as current when it is filled; -1 undoes that, so the user has to
    // pick a method.
    m_paymentMethod->setCurrentIndex(-1);
}

void VoucherCommandPanel::paymentMethodChosen()
{
    const int i = m_paymentMethod->currentIndex();
    if (i < 0 || i >= HandlingFeeItems.size()) return;
    const FeeChoice c = chooseMethod(HandlingFeeItems.at(i));
    // A method without a caption of its own leaves the label as it stands.
    if (!c.caption.isEmpty()) m_feeRateCaption->setText(c.caption);
    m_feeRateCaption->setEnabled(c.feeEnabled);
    m_feeRate->setText(c.feeText);
    m_feeRate->setReadOnly(!c.feeEditable);
    m_feeRate->setEnabled(c.feeEnabled);
    // The two accounts are not displayed; they are kept here for incomeInput().
    m_feeAccount = c.feeTag;
    m_methodAccount = c.methodTag;
}

void VoucherCommandPanel::kindChosen(int index)
{
    const bool transfer = index == 1;
    m_choices->setCurrentIndex(transfer ? 1 : 0);
    // Each click on the transfer option sets the month back to today's, even when that option was
    // already chosen, so a month picked earlier is lost.
    if (transfer) m_transferMonth->setDate(QDate::currentDate());
}

bool VoucherCommandPanel::incomeChosen() const
{
    return m_kind[0]->isChecked();
}

// Writes through the pointer at once, so it must not be null. The department comes from the
// current session and not from the panel; the other inputs go unchecked to incomeDraftRefusal(),
// whose text is returned as it is.
QString VoucherCommandPanel::incomeInput(IncomeDraftInput* in) const
{
    in->dept = Session::current().CurrentDeptNo;
    return incomeDraftRefusal(HandlingFeeItems, m_paymentMethod->currentIndex(), m_methodAccount, m_feeRate->text(), m_feeAccount, m_untilDate->date(),
                              in);
}

QDate VoucherCommandPanel::transferMonth() const
{
    // The date has a day as well, though the box shows only year and month. Right after the
    // transfer option is clicked it is today's.
    return m_transferMonth->date();
}

// A draft is not stored yet, so it can only be confirmed, and only if it has lines; submitting,
// voiding and both printing commands are switched off.
void VoucherCommandPanel::offerDraft(bool hasLines)
{
    m_confirm->setEnabled(hasLines);
    for (QPushButton* b : {m_submit, m_void, m_printVoucher, m_printAttachments}) b->setEnabled(false);
}

// Confirming is switched off so that the same draft is not saved again. The two printing buttons
// keep their state, which is off after offerDraft().
void VoucherCommandPanel::offerSaved()
{
    m_confirm->setEnabled(false);
    m_submit->setEnabled(true);
    m_void->setEnabled(true);
}

// A stored voucher can be printed whatever its state, but submitted or voided only while pending.
void VoucherCommandPanel::offerStored(bool pending)
{
    m_submit->setEnabled(pending);
    m_void->setEnabled(pending);
    m_confirm->setEnabled(false);
    m_printVoucher->setEnabled(true);
    m_printAttachments->setEnabled(true);
}

// Takes away submitting and voiding and leaves confirming and printing as they are.
void VoucherCommandPanel::offerNoStateChange()
{
    m_submit->setEnabled(false);
    m_void->setEnabled(false);
}

bool VoucherCommandPanel::voidOffered() const
{
    // The button itself is the record of the offer, with no separate flag. Qt also reports it as
    // disabled while the panel or a parent of it is disabled.
    return m_void->isEnabled();
}

// The constructor connects none of the command buttons, so their actions come from this call.
void VoucherCommandPanel::setRequests(const Requests& r)
{
    connectRequest(m_fetch, this, r.fetch);
    connectRequest(m_confirm, this, r.confirm);
    connectRequest(m_submit, this, r.submit);
    connectRequest(m_void, this, r.voidVoucher);
    connectRequest(m_printVoucher, this, r.printVoucher);
    connectRequest(m_printAttachments, this, r.printAttachments);
    connectRequest(m_exportAttachments, this, r.exportAttachments);
}
