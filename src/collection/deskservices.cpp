#include "collection/deskservices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "collection/buyertitlepanel.h"
#include "collection/fixedamountpanel.h"
#include "collection/frm前台收款处理.h"
#include "collection/receiptpanel.h"
#include "collection/scanpaypanel.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/session.h"

namespace collection {

DeskServices::DeskServices(frm前台收款处理& screen, const DeskControls& controls) : m_screen(screen), m_c(controls)
{
    ReceiptPanel* receipt = m_c.receipt;

    // One row of the receipt details: scan-to-pay, the buyer title library, the invoice
    // kind and the buyer's phone and e-mail for e-invoices. The fixed-amount switch sits
    // on the other-items strip of the receipt panel.
    auto* row = new QHBoxLayout;
    Check3 = receipt->Check3;
    Command10 = namedButton(receipt, QStringLiteral("扫码收款"), QStringLiteral("Command10"));
    Command10->setEnabled(false);
    buyerTitlesButton = namedButton(receipt, QStringLiteral("专票抬头库"), QStringLiteral("Command17"));
    Option2[0] = new QRadioButton(QStringLiteral("电子发票"), receipt);
    Option2[0]->setObjectName(QStringLiteral("Option2_0"));
    Option2[1] = new QRadioButton(QStringLiteral("纸质发票"), receipt);
    Option2[1]->setObjectName(QStringLiteral("Option2_1"));
    Option2[1]->setChecked(true);
    for (QRadioButton* o : Option2) o->setEnabled(false);
    row->addWidget(Command10);
    row->addWidget(buyerTitlesButton);
    row->addWidget(Option2[0]);
    row->addWidget(Option2[1]);
    const char* contactLabels[2] = {"移动电话", "邮箱"};
    for (int i = 0; i < 2; ++i) {
        QLineEdit* box = m_c.contact[i];
        if (!box) continue;
        box->setParent(receipt);
        box->setReadOnly(false);
        box->setMinimumWidth(110);
        row->addWidget(new QLabel(QString::fromUtf8(contactLabels[i]), receipt));
        row->addWidget(box, 1);
        box->show();
    }
    if (auto* v = qobject_cast<QBoxLayout*>(receipt->layout())) v->insertLayout(1, row);

    Picture2 = new FixedAmountPanel(&screen);
    if (m_c.fixedAmountMethods) Picture2->adoptMethodList(m_c.fixedAmountMethods);
    Picture2->onClose = [this] { Check3->setChecked(false); };
    Picture2->showTotal = [this](const Decimal& total) { m_c.receipt->showTotalInstead(total); };
    Picture2->context = [this] {
        ReceiptPanel* r = m_c.receipt;
        FixedAmountContext c;
        c.payerName = r->Text5[0]->text();
        c.payer = receiptPayer();
        c.office = officeCode();
        c.issued = dateOf(r->DTPicker2);
        c.collected = dateOf(r->DTPicker1);
        c.issuer = r->Combo6->currentText();
        c.payee = r->Combo7->currentText();
        return c;
    };

    Picture7 = new ScanPayPanel(&screen);
    Picture7->context = [this] {
        ScanPayContext c;
        c.url = m_scanPayUrl;
        c.plainHttpAllowed = m_plainHttpAllowed;
        c.office = officeCode();
        c.method = m_c.receipt->Combo1->currentText();
        c.goods = goodsDescription(lineItems());
        c.total = m_c.receipt->shownTotal();
        return c;
    };
    Picture7->onWaiting = [this](bool on) {
        Command10->setEnabled(!on);
        if (on) m_c.receipt->Command1->setEnabled(false);
    };
    Picture7->onPaid = [this](const ScanPayment& p) {
        m_paid = p;
        m_c.receipt->Command1->setEnabled(true);
        m_disabledConfirm = false;
    };

    Picture8 = new BuyerTitlePanel(&screen);
    Picture8->setBuyerFields(receipt->Text5[0], receipt->Text5[1], receipt->Text5[2], receipt->Text5[3]);

    // Toggled, not clicked: the receipt panel clears the box when the mode changes, and
    // clearing it must close the panel as a click does.
    QObject::connect(Check3, &QCheckBox::toggled, &screen, [this] { Check3_Click(); });
    QObject::connect(Command10, &QPushButton::clicked, &screen, [this] { Command10_Click(); });
    QObject::connect(buyerTitlesButton, &QPushButton::clicked, &screen, [this] { Command17_Click(); });
    QObject::connect(receipt->Combo1, &QComboBox::currentIndexChanged, &screen, [this] { Combo1_Click(); });
    if (m_c.offices) QObject::connect(m_c.offices, &QComboBox::currentIndexChanged, &screen, [this] { officeChanged(); });
}

QString DeskServices::officeCode() const
{
    // The office list keeps each office's code as its item data.
    return m_c.offices ? m_c.offices->currentData().toString() : QString();
}

QDate DeskServices::dateOf(const DateBox* box)
{
    return box->date().isValid() ? box->date() : QDate::currentDate();
}

ReceiptPayer DeskServices::receiptPayer() const
{
    ReceiptPayer p;
    p.noLink = m_c.receipt->Check4->isChecked();
    p.type = m_screen.payerType();
    const Payer& payer = m_screen.state().payer();
    const QString key = payer.keys.value(0);
    switch (p.type) {
    case PayerType::Merchant: p.contract = key; break;
    case PayerType::Household: p.household = key; break;
    case PayerType::Parking:
        p.parking = key;
        p.parkingKind = payer.parkingKind;
        break;
    }
    return p;
}

QStringList DeskServices::lineItems() const
{
    QStringList items;
    for (const ReceiptLine& l : m_screen.state().lines()) items << lineCells(l).at(ColItem);
    return items;
}

void DeskServices::load()
{
    runGuarded([&] {
        Db& db = Db::shared();
        Picture2->listBooks(db, Session::current().CurrentDeptNo);
        m_scanPayUrl = scanPayServiceUrl(db);
        m_plainHttpAllowed = servicesAllowPlainHttp(db);
        const QString url = eInvoiceServiceUrl(db);
        if (!url.isNull()) {
            m_eInvoiceUrl = url;
            for (QRadioButton* o : Option2) o->setEnabled(true);
        }
    });
    officeChanged();
}

void DeskServices::officeChanged()
{
    const QString office = officeCode();
    runGuarded([&] { Picture2->setItems(office.isEmpty() ? QList<FixedAmountItem>{} : fixedAmountItems(Db::shared(), office)); });
}

void DeskServices::Check3_Click()
{
    const bool on = Check3->isChecked();
    ReceiptPanel* r = m_c.receipt;
    for (QPushButton* b : {r->Command5, r->removeItemButton, r->saveReceiptButton}) b->setEnabled(!on);
    if (!on) {
        Picture2->hide();
        return;
    }
    Picture2->Text6->clear();
    Picture2->Text7->setText(QStringLiteral("0"));
    Picture2->Command9->setEnabled(false);
    Picture2->openCentred();
    Picture2->raise();
    if (Picture2->Combo4->count() > 0) {
        Picture2->Combo4->setCurrentIndex(0);
        Picture2->Combo4_Click();
    }
    Picture2->Combo4->setFocus();
}

void DeskServices::Command10_Click()
{
    Picture7->open();
}

void DeskServices::Command17_Click()
{
    Picture8->Command17_Click();
}

void DeskServices::Combo1_Click()
{
    QPushButton* confirm = m_c.receipt->Command1;
    const bool scan = scanPayType(m_c.receipt->Combo1->currentText()) != 0 && !m_scanPayUrl.isEmpty();
    Command10->setEnabled(scan && !Picture7->isWaiting());
    if (scan && !m_paid) {
        if (confirm->isEnabled()) {
            confirm->setEnabled(false);
            m_disabledConfirm = true;
        }
        return;
    }
    Picture7->hide();
    if (m_disabledConfirm) confirm->setEnabled(true);
    m_disabledConfirm = false;
}

bool DeskServices::eInvoiceChosen() const
{
    return Option2[0]->isEnabled() && Option2[0]->isChecked();
}

EInvoiceIssue DeskServices::eInvoiceRecord() const
{
    EInvoiceIssue rec;
    EInvoiceRequest& r = rec.request;
    const ReceiptPanel* panel = m_c.receipt;
    r.buyerName = panel->Text5[0]->text();
    r.buyerTaxNo = panel->Text5[1]->text();
    r.buyerAddress = panel->Text5[2]->text();
    r.buyerAccount = panel->Text5[3]->text();
    r.remark = panel->Text5[4]->text();
    r.phone = m_c.contact[0] ? m_c.contact[0]->text() : QString();
    r.email = m_c.contact[1] ? m_c.contact[1]->text() : QString();
    r.issuer = panel->Combo6->currentText();
    r.payee = panel->Combo7->currentText();
    QList<QString> receivableLines;
    for (const ReceiptLine& l : m_screen.state().lines()) receivableLines << l.itemCode;
    // Each line with its figures as the receipt shows them.
    for (const ReceiptLine& shown : m_screen.state().lines()) {
        const QStringList cells = lineCells(shown);
        auto number = [&](int c) { return Decimal::fromText(cells.at(c)); };
        EInvoiceLine l;
        l.item = cells.at(ColItem);
        l.summary = cells.at(ColSummary);
        l.unit = cells.at(ColUnit);
        l.quantity = number(ColQuantity);
        l.unitPrice = number(ColPrice);
        l.amount = number(ColAmount);
        l.rate = number(ColRate);
        l.tax = number(ColTax);
        l.account = cells.at(ColAccount);
        l.itemCode = cells.at(ColItemCode);
        l.taxAccount = cells.at(ColTaxAccount);
        l.goodsCode = cells.at(ColGoodsCode);
        l.goodsName = cells.at(ColGoodsName);
        l.exTaxUnitPrice = number(ColNetPrice);
        l.exTaxAmount = number(ColNetAmount);
        l.fromReceivables = !l.itemCode.isEmpty() && receivableLines.contains(l.itemCode);
        r.lines << l;
        r.total += l.amount;
        r.tax += l.tax;
    }
    // The totals are the lines' sums, never a typed box.
    r.net = r.total - r.tax;
    rec.department = Session::current().CurrentDeptNo;
    rec.office = officeCode();
    rec.method = panel->Combo1->currentText();
    rec.date = QDate::currentDate();
    rec.payer = receiptPayer().link();
    rec.typeWord = eInvoiceTypeWord(Picture2->bookEntries());
    return rec;
}

bool DeskServices::issueEInvoice(const std::function<bool()>& matchFirst, const std::function<QString(const EInvoiceRecord&)>& book)
{
    EInvoiceService service{m_eInvoiceUrl, -1, &m_screen, m_plainHttpAllowed};
    // One request at a time: the confirmation and the invoice choice wait with it.
    QPushButton* confirm = m_c.receipt->Command1;
    const bool confirmWasEnabled = confirm->isEnabled();
    QList<QWidget*> waiting{Option2[0], Option2[1], buyerTitlesButton, confirm};
    for (QWidget* w : waiting) w->setEnabled(false);
    const EInvoiceIssue rec = eInvoiceRecord();
    const bool ok = collection::issueEInvoice(service, rec, matchFirst, [&](const EInvoiceReply& reply) {
        EInvoiceRecord e;
        e.code = reply.invoiceCode;
        e.number = reply.invoiceNumber;
        e.typeWord = rec.typeWord;
        e.office = rec.office;
        e.pdfUrl = reply.pdfUrl;
        e.spUrl = reply.spUrl;
        e.mobile = rec.request.phone;
        e.email = rec.request.email;
        return book ? book(e) : QString();
    }, m_prompter);
    for (QWidget* w : waiting) w->setEnabled(w != confirm || confirmWasEnabled);
    return ok;
}

} // namespace collection
