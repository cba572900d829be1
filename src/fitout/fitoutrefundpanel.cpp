/*
 * Shows the refund voucher of one fee in one of two states. openFor looks up a stored refund: if
 * there is none, it fills a draft from the fee row that can be saved; if there is one, it shows
 * the stored values, which can be printed. saveClicked stores the draft and switches the panel to
 * the printable state, and printClicked reads the stored refund back for its claim ID. m_fee, set
 * by openFor, tells the other two which fee is meant, and saving also needs listsFee to be set.
 */
#include "fitout/fitoutrefundpanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "collection/claimprint.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"
#include "fitout/fitoutscreenparts.h"

using namespace fitout::fitoutscreen;

FitoutRefundPanel::FitoutRefundPanel(QWidget* screen) : OverlayPanel(screen, S("Picture2"), S("退款凭证"))
{
    auto* p2 = bodyLayout();
    auto* head = new QGridLayout;
    QWidget* b = body();
    auto* voucherTitle = new QLabel(S("退款凭证"), b);
    voucherTitle->setAlignment(Qt::AlignCenter);
    QFont titleFont(S("宋体"), 12);
    titleFont.setBold(true);
    voucherTitle->setFont(titleFont);
    p2->addWidget(voucherTitle);
    head->addWidget(new QLabel(S("凭证编号"), b), 0, 0);
    m_voucherLabel = new QLabel(S("<保存时自动获取>"), b);
    m_voucherLabel->setObjectName(S("Label1_19"));
    m_voucherLabel->setMinimumWidth(150);
    head->addWidget(m_voucherLabel, 0, 1);
    head->addWidget(new QLabel(S("退款日期"), b), 0, 2);
    m_refundDate = new DateBox(b, S("DTPicker1"));
    head->addWidget(m_refundDate, 0, 3);
    head->addWidget(new QLabel(S("付款方式：现金"), b), 1, 0);
    head->addWidget(new QLabel(S("报销类型"), b), 1, 2);
    auto* kinds = new QHBoxLayout;
    const char* kindText[] = {"预算", "非预算"};
    for (int i = 0; i < 2; ++i) {
        m_budgetKind[i] = new QRadioButton(S(kindText[i]), b);
        m_budgetKind[i]->setObjectName(S("Option2_%1").arg(i));
        kinds->addWidget(m_budgetKind[i]);
    }
    head->addLayout(kinds, 1, 3);
    head->addWidget(new QLabel(S("收款人"), b), 2, 0);
    m_payeeBox = namedLineEdit(b, S("Text5"));
    head->addWidget(m_payeeBox, 2, 1, 1, 3);
    p2->addLayout(head);
    auto* table = new QGridLayout;
    const char* heads[] = {"摘  要", "科目代号", "科目名称", "借方金额"};
    for (int i = 0; i < 4; ++i) {
        table->addWidget(new QLabel(S(heads[i]), b), 0, i);
        m_lineBoxes[i] = namedLineEdit(b, S("Text3_%1").arg(i));
        table->addWidget(m_lineBoxes[i], 1, i);
    }
    // The account code and name come from the fee and are not for typing, while the summary and
    // the amount beside them can be changed before saving.
    m_lineBoxes[1]->setReadOnly(true);
    m_lineBoxes[2]->setReadOnly(true);
    p2->addLayout(table);
    auto* note = new QHBoxLayout;
    note->addWidget(new QLabel(S("相关情况说明"), b));
    m_explanationBox = namedLineEdit(b, S("Text6"));
    note->addWidget(m_explanationBox, 1);
    p2->addLayout(note);
    auto* b2 = new QHBoxLayout;
    m_makerLabel = new QLabel(b);
    m_makerLabel->setObjectName(S("Label1_23"));
    b2->addWidget(m_makerLabel);
    b2->addStretch(1);
    m_saveButton = namedButton(b, S("确定"), S("Command6"));
    m_closeButton = namedButton(b, S("关闭/取消"), S("Command14"));
    m_printButton = namedButton(b, S("凭证打印"), S("Command15"));
    for (QPushButton* x : {m_saveButton, m_closeButton, m_printButton}) b2->addWidget(x);
    p2->addLayout(b2);
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { close(); });
    connect(m_printButton, &QPushButton::clicked, this, [this] { printClicked(); });
}

void FitoutRefundPanel::openFor(const fitout::FeeRow& f, const QString& payee, const QString& accountName, const QPoint& at)
{
    m_fee = f.id;
    // Kept apart from the boxes because the summary, which starts out containing the item, can be
    // edited and could not give it back when saving.
    m_item = f.item;
    std::optional<fitout::StoredRefund> stored;
    // A failed read is not taken as "no refund yet": the panel is not opened, so no new draft is
    // offered for a fee that may already have a voucher.
    if (!runGuarded([&] { stored = fitout::storedRefund(Db::shared(), f.id); }, reportFitOutFailure)) return;
    if (!stored) {
        m_voucherLabel->setText(S("<保存时自动获取>"));
        m_refundDate->setDate(QDate::currentDate());
        // The panel is reused from fee to fee, and a stored voucher shown earlier will have
        // switched the date off.
        m_refundDate->setEnabled(true);
        m_budgetKind[0]->setChecked(true);
        m_payeeBox->setText(payee);
        m_explanationBox->clear();
        // The item 押金, for example, gives the summary 退押金.
        m_lineBoxes[0]->setText(S("退") + f.item);
        m_lineBoxes[1]->setText(f.account);
        m_lineBoxes[2]->setText(accountName);
        m_lineBoxes[3]->setText(f.amount);
        m_makerLabel->setText(S("制单人：") + Session::current().CurrentUserName);
        m_saveButton->setEnabled(true);
        m_printButton->setEnabled(false);
    } else {
        m_voucherLabel->setText(stored->voucher);
        m_refundDate->setDate(stored->date);
        m_refundDate->setEnabled(false);
        // Any stored text other than 预算 selects the second button. The two share a parent, so
        // checking one unchecks the other.
        m_budgetKind[stored->budgetKind == S("预算") ? 0 : 1]->setChecked(true);
        m_payeeBox->setText(stored->payee);
        m_explanationBox->setText(stored->explanation);
        m_lineBoxes[0]->setText(stored->summary);
        m_lineBoxes[1]->setText(stored->account);
        m_lineBoxes[2]->setText(stored->accountName);
        m_lineBoxes[3]->setText(stored->amount.toString(2));
        m_makerLabel->setText(S("制单人：") + stored->maker);
        // The voucher already exists, so it can be printed but not saved again; the draft branch
        // sets the two buttons the other way round.
        m_saveButton->setEnabled(false);
        m_printButton->setEnabled(true);
    }
    openAt(at);
}

void FitoutRefundPanel::saveClicked()
{
    // Nothing is saved, and nothing is said, when no fee was opened, when listsFee is not set, or
    // when the fee is no longer among the listed rows.
    if (m_fee == 0 || !listsFee || !listsFee(m_fee)) return;
    // The amount is checked by the save, against the fee as stored.
    fitout::Refund r;
    r.feeId = m_fee;
    // An invalid date in the box is replaced by today's.
    r.date = m_refundDate->date().isValid() ? m_refundDate->date() : QDate::currentDate();
    r.budget = m_budgetKind[0]->isChecked();
    r.payee = m_payeeBox->text();
    r.explanation = m_explanationBox->text();
    r.summary = m_lineBoxes[0]->text();
    r.account = m_lineBoxes[1]->text();
    r.item = m_item;
    r.amountText = m_lineBoxes[3]->text();
    r.user = currentOperator();
    fitout::RefundDone done;
    // On failure the buttons and the typed values stay as they are, so the user can correct the
    // draft and save again.
    if (!runGuarded([&] { done = fitout::saveRefund(Db::shared(), r, QDate::currentDate()); }, reportFitOutFailure)) return;
    // From here the panel stands as openFor would show a stored refund. Switching save off keeps a
    // second click from storing the same refund twice.
    m_saveButton->setEnabled(false);
    m_printButton->setEnabled(true);
    // The number is known only once the save has returned, and replaces the placeholder text.
    m_voucherLabel->setText(done.voucher);
    if (onRefunded) onRefunded(m_fee);
}

void FitoutRefundPanel::printClicked()
{
    std::optional<fitout::StoredRefund> stored;
    // Read again because saveClicked does not keep the claim ID, and the panel may also have been
    // opened on an older refund. With no refund stored, the click does nothing.
    if (!runGuarded([&] { stored = fitout::storedRefund(Db::shared(), m_fee); }, reportFitOutFailure) || !stored) return;
    if (!collection::claims::claimPrintOpener()(S("frm财务凭证打印"), stored->claimId)) Messages::info(S("凭证打印暂不可用"));
}
