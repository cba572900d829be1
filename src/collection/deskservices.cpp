/*
 * Puts the side controls into the receipt panel, supplies their panels with the receipt's current
 * values and decides with them when the receipt may be confirmed. The panels get callbacks that
 * read the receipt when called, so they see the payer, office and method of that moment. A scan
 * payment goes from the scan panel into m_paid, is read through pendingScanPayment() and is
 * dropped by collectionConfirmed(). The confirm button is shared: the method choice, a waiting
 * scan and an outstanding e-invoice all switch it, with m_disabledConfirm and m_eInvoiceWaiting
 * keeping track. load() has to run before scan-to-pay or e-invoices can be offered, since it reads
 * their addresses.
 */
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
#include "collection/deskreceipt.h"
#include "collection/fixedamountpanel.h"
#include "collection/receiptpanel.h"
#include "collection/scanpaypanel.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/session.h"

namespace collection {

// The window and the receipt panel must be set, while fixedAmountMethods may be null. The lambdas
// hold this object but the connections end with the window, so this object has to live as long as
// the window can deliver signals.
DeskServices::DeskServices(const DeskScreen& desk, const DeskControls& controls) : m_screen(desk), m_c(controls)
{
    QWidget& screen = *desk.window;
    ReceiptPanel* receipt = m_c.receipt;

    // One row of the receipt details: scan-to-pay, the buyer title library, the invoice
    // kind and the buyer's phone and e-mail for e-invoices. The fixed-amount switch sits
    // on the other-items strip of the receipt panel.
    auto* row = new QHBoxLayout;
    m_scanPayButton = namedButton(receipt, QStringLiteral("扫码收款"), QStringLiteral("Command10"));
    // Stays off until paymentMethodChosen() finds both a scan method and a service address.
    m_scanPayButton->setEnabled(false);
    m_buyerTitlesButton = namedButton(receipt, QStringLiteral("专票抬头库"), QStringLiteral("Command17"));
    m_invoiceKind[0] = new QRadioButton(QStringLiteral("电子发票"), receipt);
    m_invoiceKind[0]->setObjectName(QStringLiteral("Option2_0"));
    m_invoiceKind[1] = new QRadioButton(QStringLiteral("纸质发票"), receipt);
    m_invoiceKind[1]->setObjectName(QStringLiteral("Option2_1"));
    // Paper is the default and both choices are off until load() finds an e-invoice address, so
    // eInvoiceChosen() is false until then.
    m_invoiceKind[1]->setChecked(true);
    for (QRadioButton* o : m_invoiceKind) o->setEnabled(false);
    row->addWidget(m_scanPayButton);
    row->addWidget(m_buyerTitlesButton);
    row->addWidget(m_invoiceKind[0]);
    row->addWidget(m_invoiceKind[1]);
    const char* contactLabels[2] = {"移动电话", "邮箱"};
    for (int i = 0; i < 2; ++i) {
        // The boxes become Text1_4 (phone) and Text1_5 (e-mail); eInvoiceRecord() reads them by
        // the indexes 0 and 1.
        QLineEdit* box = m_contact[i] = namedLineEdit(receipt, QStringLiteral("Text1_%1").arg(i + 4));
        box->setMinimumWidth(110);
        row->addWidget(new QLabel(QString::fromUtf8(contactLabels[i]), receipt));
        row->addWidget(box, 1);
        box->show();
    }
    receipt->insertServiceRow(row);

    m_fixedAmountPanel = new FixedAmountPanel(&screen);
    if (m_c.fixedAmountMethods) m_fixedAmountPanel->adoptMethodList(m_c.fixedAmountMethods);
    // Closing the panel from inside must also clear the receipt's switch, or it would stay on with
    // no panel open.
    m_fixedAmountPanel->onClose = [this] { m_c.receipt->setFixedAmountOn(false); };
    m_fixedAmountPanel->showTotal = [this](const Decimal& total) { m_c.receipt->showTotalInstead(total); };
    m_fixedAmountPanel->context = [this] {
        const ReceiptChoiceValues v = m_c.receipt->choiceValues();
        FixedAmountContext c;
        c.payerName = v.buyer.name;
        c.payer = receiptPayer();
        c.office = officeCode();
        c.issued = dayOr(v.issueDate);
        c.collected = dayOr(v.collectionDate);
        c.issuer = v.issuer;
        c.payee = v.collector;
        return c;
    };

    m_scanPayPanel = new ScanPayPanel(&screen);
    // The address and the HTTP permission are read through this object at call time; copies taken
    // here would predate load().
    m_scanPayPanel->context = [this] {
        ScanPayContext c;
        c.url = m_scanPayUrl;
        c.plainHttpAllowed = m_plainHttpAllowed;
        c.office = officeCode();
        c.method = m_c.receipt->choiceValues().method;
        c.goods = goodsDescription(lineItems());
        c.total = m_c.receipt->shownTotal();
        return c;
    };
    // The end of waiting gives back only the scan button. Confirm is opened by onPaid or by a
    // later method choice, so a scan that ends unpaid does not open it.
    m_scanPayPanel->onWaiting = [this](bool on) {
        m_scanPayButton->setEnabled(!on);
        if (on) m_c.receipt->setButtonEnabled(ReceiptPanel::Button::Confirm, false);
    };
    // The payment is stored before Confirm opens, so a click finds it. The flag is cleared because
    // nothing is left for paymentMethodChosen() to give back.
    m_scanPayPanel->onPaid = [this](const ScanPayment& p) {
        m_paid = p;
        m_c.receipt->setButtonEnabled(ReceiptPanel::Button::Confirm, true);
        m_disabledConfirm = false;
    };

    m_buyerTitlePanel = new BuyerTitlePanel(&screen);
    m_buyerTitlePanel->titleTaken = [this](const BuyerTitle& t) { m_c.receipt->takeBuyerTitle(t.name, t.taxNo, t.address, t.account); };

    QObject::connect(receipt, &ReceiptPanel::fixedAmountToggled, &screen, [this] { fixedAmountClicked(); });
    QObject::connect(m_scanPayButton, &QPushButton::clicked, &screen, [this] { scanPayClicked(); });
    QObject::connect(m_buyerTitlesButton, &QPushButton::clicked, &screen, [this] { buyerTitlesClicked(); });
    QObject::connect(receipt, &ReceiptPanel::paymentMethodChanged, &screen, [this] { paymentMethodChosen(); });
}

void DeskServices::clearContacts()
{
    for (QLineEdit* box : m_contact) box->clear();
}

QString DeskServices::officeCode() const
{
    return m_screen.officeCode ? m_screen.officeCode() : QString();
}

QDate DeskServices::dayOr(const QDate& shown)
{
    return shown.isValid() ? shown : QDate::currentDate();
}

ReceiptPayer DeskServices::receiptPayer() const
{
    // Only the key of the chosen payer kind is filled. A payer without keys gives an empty key,
    // which ReceiptPayer::refusal() can then report. The payerType hook is called unchecked and
    // must be set.
    ReceiptPayer p;
    p.noLink = m_c.receipt->choiceValues().noPayerLink;
    p.type = m_screen.payerType();
    const Payer& payer = m_screen.state->payer();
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
    for (const DeskLine& l : m_screen.state->lines()) items << lineCells(l).at(ColItem);
    return items;
}

void DeskServices::load()
{
    // An error thrown by one step skips those after it, and their members keep their earlier
    // values: on a first load, no addresses, plain HTTP refused and the invoice choice off.
    runGuarded([&] {
        Db& db = Db::shared();
        m_fixedAmountPanel->listBooks(db, Session::current().CurrentDeptNo);
        m_scanPayUrl = scanPayServiceUrl(db);
        m_plainHttpAllowed = servicesAllowPlainHttp(db);
        const QString url = eInvoiceServiceUrl(db);
        // Null means the setting has no row. A row with a NULL value comes back as empty text, not
        // null, and still enables the choice.
        if (!url.isNull()) {
            m_eInvoiceUrl = url;
            for (QRadioButton* o : m_invoiceKind) o->setEnabled(true);
        }
    });
    officeChanged();
}

void DeskServices::officeChanged()
{
    const QString office = officeCode();
    // Without an office the item list is emptied and the database is not asked.
    runGuarded([&] { m_fixedAmountPanel->setItems(office.isEmpty() ? QList<FixedAmountItem>{} : fixedAmountItems(Db::shared(), office)); });
}

void DeskServices::fixedAmountClicked()
{
    const bool on = m_c.receipt->fixedAmountOn();
    // Set before the early return so that switching the panel off gives the strip commands back.
    m_c.receipt->setStripCommandsEnabled(!on);
    if (!on) {
        m_fixedAmountPanel->hide();
        return;
    }
    m_fixedAmountPanel->openForWriteOff();
}

void DeskServices::scanPayClicked()
{
    m_scanPayPanel->open();
}

void DeskServices::buyerTitlesClicked()
{
    m_buyerTitlePanel->openLibrary();
}

void DeskServices::paymentMethodChosen()
{
    ReceiptPanel* receipt = m_c.receipt;
    constexpr auto confirm = ReceiptPanel::Button::Confirm;
    // Without a service address a scan method is treated like any other and needs no scanned
    // payment before Confirm.
    const bool scan = scanPayType(receipt->choiceValues().method) != 0 && !m_scanPayUrl.isEmpty();
    m_scanPayButton->setEnabled(scan && !m_scanPayPanel->isWaiting());
    if (scan && !m_paid) {
        // The flag is set only if Confirm was open. Cash to a scan method closes Confirm and sets
        // it; a second scan method finds Confirm closed and leaves the flag set; back to cash
        // reopens Confirm and clears it.
        if (receipt->buttonEnabled(confirm)) {
            receipt->setButtonEnabled(confirm, false);
            m_disabledConfirm = true;
        }
        return;
    }
    // A scan method gets here too once m_paid holds a payment, since there is nothing left to
    // scan.
    m_scanPayPanel->hide();
    // Any other method confirms at "收款确定" again (also after a printed invoice whose
    // sheet was not in the stock), except while the other-items strip holds the receipt,
    // a scan payment is awaited or an e-invoice request is out.
    if (m_disabledConfirm || (!receipt->otherItemsMode() && !m_scanPayPanel->isWaiting() && !m_eInvoiceWaiting))
        receipt->setButtonEnabled(confirm, true);
    m_disabledConfirm = false;
}

bool DeskServices::eInvoiceChosen() const
{
    // Being enabled counts too, so the answer is also false while issueEInvoice() holds the
    // choices closed. Ask before issuing.
    return m_invoiceKind[0]->isEnabled() && m_invoiceKind[0]->isChecked();
}

EInvoiceIssue DeskServices::eInvoiceRecord() const
{
    EInvoiceIssue rec;
    EInvoiceRequest& r = rec.request;
    const ReceiptChoiceValues chosen = m_c.receipt->choiceValues();
    r.buyerName = chosen.buyer.name;
    r.buyerTaxNo = chosen.buyer.taxNumber;
    r.buyerAddress = chosen.buyer.address;
    r.buyerAccount = chosen.buyer.account;
    r.remark = chosen.buyer.remark;
    r.phone = m_contact[0]->text();
    r.email = m_contact[1]->text();
    r.issuer = chosen.issuer;
    r.payee = chosen.collector;
    // Every line of the grid with its figures as the grid shows them.
    r.lines = shownLinesOfReceipt(*m_screen.state);
    // Line amounts include tax, so the net is what remains: amounts 106.00 and 53.00 with tax 6.00
    // and 3.00 give total 159.00, tax 9.00 and net 150.00.
    for (const receipts::ReceiptLine& l : r.lines) {
        r.total += l.金额;
        r.tax += l.税额;
    }
    // The totals are the lines' sums, never a typed box.
    r.net = r.total - r.tax;
    rec.department = Session::current().CurrentDeptNo;
    rec.office = officeCode();
    rec.method = chosen.method;
    rec.date = QDate::currentDate();
    rec.payer = receiptPayer().link();
    rec.typeWord = eInvoiceTypeWord(m_fixedAmountPanel->bookEntries());
    return rec;
}

bool DeskServices::issueEInvoice(const std::function<bool()>& matchFirst, const std::function<QString(const EInvoiceRecord&)>& book)
{
    // The timeout of -1 makes the issuing function take it from eInvoiceTimeoutMs().
    EInvoiceService service{m_eInvoiceUrl, -1, m_screen.window, m_plainHttpAllowed};
    // One request at a time: the confirmation and the invoice choice wait with it.
    constexpr auto confirm = ReceiptPanel::Button::Confirm;
    // Kept because Confirm may already be off, and finishing the request must not open it.
    const bool confirmWasEnabled = m_c.receipt->buttonEnabled(confirm);
    QList<QWidget*> waiting{m_invoiceKind[0], m_invoiceKind[1], m_buyerTitlesButton};
    for (QWidget* w : waiting) w->setEnabled(false);
    m_c.receipt->setButtonEnabled(confirm, false);
    // Keeps paymentMethodChosen() from treating Confirm as free to open while the request is out.
    m_eInvoiceWaiting = true;
    // Taken once before sending, so the office, type word and contacts that are booked are those
    // of the request, even if the boxes change meanwhile.
    const EInvoiceIssue rec = eInvoiceRecord();
    // The namespace is spelled out because the plain name would find this method instead.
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
        // Empty text means booked, so without a book function an issued invoice counts as success.
        return book ? book(e) : QString();
    }, m_prompter);
    m_eInvoiceWaiting = false;
    // These are switched on whatever their state was before, which suits a call made while
    // eInvoiceChosen() is true.
    for (QWidget* w : waiting) w->setEnabled(true);
    m_c.receipt->setButtonEnabled(confirm, confirmWasEnabled);
    return ok;
}

} // namespace collection
