#include "exchange/oldreceiptpanel.h"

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
    payerBox = box(0);
    issuedBox = box(1);
    drawerBox = box(2);
    amountBox = box(3);
    methodBox = box(8);
    bookBox = box(10);
    numberBox = box(11);
    addressBox = box(12);
    accountBox = box(13);
    taxNoBox = box(14);
    taxBox = box(18);
    remarkBox = box(21);
    auto* oh = new QGridLayout(this);
    oh->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* caption;
        int labelIndex;
        QLineEdit* box;
        int row, col, span;
    } oldBoxes[] = {{"入库单编号", 15, bookBox, 0, 0, 1},  {"原票据编号", 14, numberBox, 0, 1, 1}, {"开票人", 8, drawerBox, 0, 2, 1},
                    {"收款方式", 11, methodBox, 0, 3, 1},  {"开票日期", 5, issuedBox, 1, 0, 1},   {"付款人", 4, payerBox, 1, 1, 2},
                    {"纳税税号", 25, taxNoBox, 1, 3, 1},   {"地址、电话", 23, addressBox, 2, 0, 2}, {"开户账号", 24, accountBox, 2, 2, 2}};
    for (const auto& b : oldBoxes) {
        b.box->setReadOnly(true);
        oh->addWidget(namedLabel(this, S(b.caption), QStringLiteral("Label1"), b.labelIndex), b.row, b.col * 2);
        oh->addWidget(b.box, b.row, b.col * 2 + 1, 1, b.span * 2 - 1);
    }
    for (int c : {1, 3, 5, 7}) oh->setColumnStretch(c, 1);
    // A number and a taxpayer number are read whole.
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    taxNoBox->setMinimumWidth(digit * 20 + 12);
    strip = new QFrame(view);
    strip->setObjectName(S("Picture3"));
    auto* p3 = new QHBoxLayout(strip);
    p3->setContentsMargins(0, 0, 0, 0);
    p3->addWidget(namedLabel(strip, S("备注"), QStringLiteral("Label1"), 32));
    remarkBox->setParent(strip);
    p3->addWidget(remarkBox, 2);
    p3->addWidget(namedLabel(strip, S("金额合计"), QStringLiteral("Label1"), 6));
    amountBox->setParent(strip);
    p3->addWidget(amountBox, 1);
    p3->addWidget(namedLabel(strip, S("税额合计"), QStringLiteral("Label1"), 29));
    taxBox->setParent(strip);
    p3->addWidget(taxBox, 1);
    for (QLineEdit* t : {amountBox, taxBox}) {
        t->setReadOnly(true);
        t->setAlignment(Qt::AlignRight);
    }
}

void OldReceiptPanel::clear()
{
    for (QLineEdit* t : {payerBox, issuedBox, drawerBox, amountBox, methodBox, bookBox, numberBox, addressBox, accountBox, taxNoBox, taxBox,
                         remarkBox})
        t->clear();
}

void OldReceiptPanel::forget()
{
    m_id = 0;
    m_receipt = exchange::OldReceipt();
}

void OldReceiptPanel::showListed(const QString& book, const QString& number)
{
    bookBox->setText(book);
    numberBox->setText(number);
}

void OldReceiptPanel::show(qint64 id, const exchange::OldReceipt& r)
{
    m_id = id;
    m_receipt = r;
    if (!r.found) return;
    payerBox->setText(r.payer);
    issuedBox->setText(r.issued);
    drawerBox->setText(r.drawer);
    amountBox->setText(r.amount.toString(2));
    methodBox->setText(r.method);
    addressBox->setText(r.address);
    accountBox->setText(r.account);
    taxNoBox->setText(r.taxNo);
    taxBox->setText(r.tax.toString(2));
}

void OldReceiptPanel::fillRequest(exchange::ExchangeRequest& r) const
{
    r.oldBook = bookBox->text();
    r.oldNumber = numberBox->text();
    r.payer = payerBox->text();
    r.address = addressBox->text();
    r.taxNo = taxNoBox->text();
    r.account = accountBox->text();
    r.remark = remarkBox->text();
    r.oldAmount = exchange::leadingNumber(amountBox->text());
    r.oldTax = exchange::leadingNumber(taxBox->text());
    r.household = m_receipt.household;
    r.registration = m_receipt.registration;
    r.space = m_receipt.space;
    r.office = m_receipt.office;
    r.contract = m_receipt.contract;
    r.method = methodBox->text();
}
