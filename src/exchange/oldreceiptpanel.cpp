/*
 * Shows the receipt being exchanged in named line edits and passes it on as part of an exchange
 * request. It is filled in two steps: showListed sets the book and number, then show fills the
 * boxes it has values for and keeps the record behind them. fillRequest later takes texts and
 * totals from the boxes but the links from the kept record, so both must belong to the same
 * receipt. Boxes and record are reset separately, by clear and forget.
 */
#include "exchange/oldreceiptpanel.h"
#include "exchange/receiptfinder.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>

#include "common/controls.h"
#include "common/text.h"
#include "exchange/exchangerules.h"
#include "exchange/taxmapping.h"

OldReceiptPanel::OldReceiptPanel(QWidget* view) : QWidget(view)
{
    const auto box = [this](int index) { return namedLineEdit(this, QStringLiteral("Text3_%1").arg(index)); };
    m_payerBox = box(0);
    m_issuedBox = box(1);
    m_drawerBox = box(2);
    m_amountBox = box(3);
    m_methodBox = box(8);
    m_bookBox = box(10);
    m_numberBox = box(11);
    m_addressBox = box(12);
    m_accountBox = box(13);
    m_taxNoBox = box(14);
    m_taxBox = box(18);
    m_remarkBox = box(21);
    auto* oh = new QGridLayout(this);
    oh->setContentsMargins(0, 0, 0, 0);
    // Each logical column takes two grid columns, caption then box, so a box spanning n of them
    // covers 2n - 1. The payer at column 1 with span 2 has its caption in grid column 2 and its
    // box in 3 to 5, which leaves 6 and 7 for the tax number.
    const struct {
        const char* caption;
        int labelIndex;
        QLineEdit* box;
        int row, col, span;
    } oldBoxes[] = {
        {"入库单编号", 15, m_bookBox, 0, 0, 1}, {"原票据编号", 14, m_numberBox, 0, 1, 1},  {"开票人", 8, m_drawerBox, 0, 2, 1},
        {"收款方式", 11, m_methodBox, 0, 3, 1}, {"开票日期", 5, m_issuedBox, 1, 0, 1},     {"付款人", 4, m_payerBox, 1, 1, 2},
        {"纳税税号", 25, m_taxNoBox, 1, 3, 1},  {"地址、电话", 23, m_addressBox, 2, 0, 2}, {"开户账号", 24, m_accountBox, 2, 2, 2}};
    for (const auto& b : oldBoxes) {
        b.box->setReadOnly(true);
        oh->addWidget(namedLabel(this, S(b.caption), QStringLiteral("Label1"), b.labelIndex), b.row, b.col * 2);
        oh->addWidget(b.box, b.row, b.col * 2 + 1, 1, b.span * 2 - 1);
    }
    for (int c : {1, 3, 5, 7}) oh->setColumnStretch(c, 1);
    // A number and a taxpayer number are read whole.
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    m_taxNoBox->setMinimumWidth(digit * 20 + 12);
    // The strip is a child of `view`, not of this panel, because joinFinder places the two apart,
    // above and below the lines. Its three boxes were created under the panel and so are moved
    // over.
    m_strip = new QFrame(view);
    m_strip->setObjectName(S("Picture3"));
    auto* p3 = new QHBoxLayout(m_strip);
    p3->setContentsMargins(0, 0, 0, 0);
    p3->addWidget(namedLabel(m_strip, S("备注"), QStringLiteral("Label1"), 32));
    m_remarkBox->setParent(m_strip);
    p3->addWidget(m_remarkBox, 2);
    p3->addWidget(namedLabel(m_strip, S("金额合计"), QStringLiteral("Label1"), 6));
    m_amountBox->setParent(m_strip);
    p3->addWidget(m_amountBox, 1);
    p3->addWidget(namedLabel(m_strip, S("税额合计"), QStringLiteral("Label1"), 29));
    m_taxBox->setParent(m_strip);
    p3->addWidget(m_taxBox, 1);
    // Only the two totals are locked here; the remark is left as it was created.
    for (QLineEdit* t : {m_amountBox, m_taxBox}) {
        t->setReadOnly(true);
        t->setAlignment(Qt::AlignRight);
    }
}

void OldReceiptPanel::clear()
{
    for (QLineEdit* t : {m_payerBox, m_issuedBox, m_drawerBox, m_amountBox, m_methodBox, m_bookBox, m_numberBox, m_addressBox, m_accountBox,
                         m_taxNoBox, m_taxBox, m_remarkBox})
        t->clear();
}

// Drops the id and the links but leaves the texts, just as clear does the reverse.
void OldReceiptPanel::forget()
{
    m_id = 0;
    m_receipt = exchange::OldReceipt();
}

void OldReceiptPanel::showListed(const QString& book, const QString& number)
{
    m_bookBox->setText(book);
    m_numberBox->setText(number);
}

void OldReceiptPanel::show(qint64 id, const exchange::OldReceipt& r)
{
    m_id = id;
    m_receipt = r;
    // Id and record are already replaced at this point, so a receipt that was not found leaves no
    // links of the previous one behind. The boxes keep their texts in that case.
    if (!r.found) return;
    m_payerBox->setText(r.payer);
    m_issuedBox->setText(r.issued);
    m_drawerBox->setText(r.drawer);
    m_amountBox->setText(r.amount.toString(2));
    m_methodBox->setText(r.method);
    m_addressBox->setText(r.address);
    m_accountBox->setText(r.account);
    m_taxNoBox->setText(r.taxNo);
    m_taxBox->setText(r.tax.toString(2));
}

void OldReceiptPanel::fillRequest(exchange::ExchangeRequest& r) const
{
    r.oldBook = m_bookBox->text();
    r.oldNumber = m_numberBox->text();
    r.payer = m_payerBox->text();
    r.address = m_addressBox->text();
    r.taxNo = m_taxNoBox->text();
    r.account = m_accountBox->text();
    r.remark = m_remarkBox->text();
    // The totals are read back from their shown two-decimal text; an empty box gives zero.
    r.oldAmount = exchange::leadingNumber(m_amountBox->text());
    r.oldTax = exchange::leadingNumber(m_taxBox->text());
    r.household = m_receipt.household;
    r.registration = m_receipt.registration;
    r.space = m_receipt.space;
    r.office = m_receipt.office;
    r.contract = m_receipt.contract;
    r.method = m_methodBox->text();
}
void OldReceiptPanel::joinFinder(ReceiptFinder& finder)
{
    finder.setReceiptParts(this, m_strip);
}

QString OldReceiptPanel::method() const
{
    return m_methodBox->text();
}

QString OldReceiptPanel::amountText() const
{
    return m_amountBox->text();
}
