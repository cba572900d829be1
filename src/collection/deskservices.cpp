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

template <typename T> T* DeskServices::control(const QString& name) const
{
    return m_screen.findChild<T*>(name);
}

DeskServices::DeskServices(frm前台收款处理& screen) : m_screen(screen)
{
    QWidget* receipt = control<QWidget>(QStringLiteral("Picture4"));
    QWidget* host = receipt ? receipt : &screen;

    // One row of the receipt details: the fixed-amount switch, scan-to-pay, the buyer
    // title library, the invoice kind and the buyer's phone and e-mail for e-invoices.
    auto* row = new QHBoxLayout;
    // The fixed-amount switch sits on the other-items strip of the receipt panel.
    Check3 = control<QCheckBox>(QStringLiteral("Check3"));
    if (!Check3) {
        Check3 = new QCheckBox(QStringLiteral("采用定额发票"), host);
        Check3->setObjectName(QStringLiteral("Check3"));
        row->addWidget(Check3);
    }
    Command10 = namedButton(host, QStringLiteral("扫码收款"), QStringLiteral("Command10"));
    Command10->setEnabled(false);
    buyerTitlesButton = namedButton(host, QStringLiteral("专票抬头库"), QStringLiteral("Command17"));
    Option2[0] = new QRadioButton(QStringLiteral("电子发票"), host);
    Option2[0]->setObjectName(QStringLiteral("Option2_0"));
    Option2[1] = new QRadioButton(QStringLiteral("纸质发票"), host);
    Option2[1]->setObjectName(QStringLiteral("Option2_1"));
    Option2[1]->setChecked(true);
    for (QRadioButton* o : Option2) o->setEnabled(false);
    row->addWidget(Command10);
    row->addWidget(buyerTitlesButton);
    row->addWidget(Option2[0]);
    row->addWidget(Option2[1]);
    const char* contactLabels[2] = {"移动电话", "邮箱"};
    for (int i = 0; i < 2; ++i) {
        QLineEdit* box = control<QLineEdit>(QStringLiteral("Text1_%1").arg(4 + i));
        if (!box) continue;
        box->setParent(host);
        box->setReadOnly(false);
        box->setMinimumWidth(110);
        row->addWidget(new QLabel(QString::fromUtf8(contactLabels[i]), host));
        row->addWidget(box, 1);
        box->show();
    }
    if (auto* v = qobject_cast<QBoxLayout*>(host->layout())) v->insertLayout(1, row);

    Picture2 = new FixedAmountPanel(&screen);
    if (auto* methods = control<QComboBox>(QStringLiteral("Combo10"))) Picture2->adoptMethodList(methods);
    Picture2->onClose = [this] { Check3->setChecked(false); };
    Picture2->showTotal = [this](const QString& total) {
        if (auto* t = control<QLineEdit>(QStringLiteral("Text1_1"))) t->setText(total);
    };
    Picture2->context = [this] {
        FixedAmountContext c;
        c.payerName = text(QStringLiteral("Text5_0"));
        c.payer = receiptPayer();
        c.office = officeCode();
        c.issued = dateOf(QStringLiteral("DTPicker2"));
        c.collected = dateOf(QStringLiteral("DTPicker1"));
        c.issuer = text(QStringLiteral("Combo6"));
        c.payee = text(QStringLiteral("Combo7"));
        return c;
    };

    Picture7 = new ScanPayPanel(&screen);
    Picture7->context = [this] {
        ScanPayContext c;
        c.url = m_scanPayUrl;
        c.plainHttpAllowed = m_plainHttpAllowed;
        c.office = officeCode();
        c.method = text(QStringLiteral("Combo1"));
        c.goods = goodsDescription(lineItems());
        c.total = Decimal::fromText(text(QStringLiteral("Text1_1")));
        return c;
    };
    Picture7->onWaiting = [this](bool on) {
        Command10->setEnabled(!on);
        if (auto* confirm = control<QPushButton>(QStringLiteral("Command1")); confirm && on) confirm->setEnabled(false);
    };
    Picture7->onPaid = [this](const ScanPayment& p) {
        m_paid = p;
        if (auto* confirm = control<QPushButton>(QStringLiteral("Command1"))) confirm->setEnabled(true);
        m_disabledConfirm = false;
    };

    Picture8 = new BuyerTitlePanel(&screen);
    Picture8->setBuyerFields(control<QLineEdit>(QStringLiteral("Text5_0")), control<QLineEdit>(QStringLiteral("Text5_1")),
                             control<QLineEdit>(QStringLiteral("Text5_2")), control<QLineEdit>(QStringLiteral("Text5_3")));

    // Toggled, not clicked: the receipt panel clears the box when the mode changes, and
    // clearing it must close the panel as a click does.
    QObject::connect(Check3, &QCheckBox::toggled, &screen, [this] { Check3_Click(); });
    QObject::connect(Command10, &QPushButton::clicked, &screen, [this] { Command10_Click(); });
    QObject::connect(buyerTitlesButton, &QPushButton::clicked, &screen, [this] { Command17_Click(); });
    if (auto* methods = control<QComboBox>(QStringLiteral("Combo1")))
        QObject::connect(methods, &QComboBox::currentIndexChanged, &screen, [this] { Combo1_Click(); });
    if (auto* offices = control<QComboBox>(QStringLiteral("Combo3")))
        QObject::connect(offices, &QComboBox::currentIndexChanged, &screen, [this] { officeChanged(); });
}

QString DeskServices::text(const QString& name) const
{
    if (auto* e = control<QLineEdit>(name)) return e->text();
    if (auto* c = control<QComboBox>(name)) return c->currentText();
    return QString();
}

QString DeskServices::officeCode() const
{
    // The office list keeps each office's code as its item data.
    if (auto* offices = control<QComboBox>(QStringLiteral("Combo3"))) return offices->currentData().toString();
    return QString();
}

QDate DeskServices::dateOf(const QString& name) const
{
    if (auto* d = control<DateBox>(name); d && d->date().isValid()) return d->date();
    return QDate::currentDate();
}

ReceiptPayer DeskServices::receiptPayer() const
{
    ReceiptPayer p;
    auto* noLink = control<QCheckBox>(QStringLiteral("Check4"));
    p.noLink = noLink && noLink->isChecked();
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
    for (const char* name : {"Command5", "Command6", "Command7"})
        if (auto* b = control<QPushButton>(QString::fromLatin1(name))) b->setEnabled(!on);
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
    auto* confirm = control<QPushButton>(QStringLiteral("Command1"));
    const bool scan = scanPayType(text(QStringLiteral("Combo1"))) != 0 && !m_scanPayUrl.isEmpty();
    Command10->setEnabled(scan && !Picture7->isWaiting());
    if (scan && !m_paid) {
        if (confirm && confirm->isEnabled()) {
            confirm->setEnabled(false);
            m_disabledConfirm = true;
        }
        return;
    }
    Picture7->hide();
    if (confirm && m_disabledConfirm) confirm->setEnabled(true);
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
    r.buyerName = text(QStringLiteral("Text5_0"));
    r.buyerTaxNo = text(QStringLiteral("Text5_1"));
    r.buyerAddress = text(QStringLiteral("Text5_2"));
    r.buyerAccount = text(QStringLiteral("Text5_3"));
    r.remark = text(QStringLiteral("Text5_4"));
    r.phone = text(QStringLiteral("Text1_4"));
    r.email = text(QStringLiteral("Text1_5"));
    r.issuer = text(QStringLiteral("Combo6"));
    r.payee = text(QStringLiteral("Combo7"));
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
    rec.method = text(QStringLiteral("Combo1"));
    rec.date = QDate::currentDate();
    rec.payer = receiptPayer().link();
    rec.typeWord = eInvoiceTypeWord(Picture2->bookEntries());
    return rec;
}

bool DeskServices::issueEInvoice(const std::function<bool()>& matchFirst, const std::function<QString(const EInvoiceRecord&)>& book)
{
    EInvoiceService service{m_eInvoiceUrl, -1, &m_screen, m_plainHttpAllowed};
    // One request at a time: the confirmation and the invoice choice wait with it.
    auto* confirm = control<QPushButton>(QStringLiteral("Command1"));
    const bool confirmWasEnabled = confirm && confirm->isEnabled();
    QList<QWidget*> waiting{Option2[0], Option2[1], buyerTitlesButton};
    if (confirm) waiting << confirm;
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
