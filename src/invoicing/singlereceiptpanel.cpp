#include "invoicing/singlereceiptpanel.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>

#include "common/controls.h"
#include "common/text.h"
#include "invoicing/printfilecontrols.h"

using namespace invoicing::printfile;
using namespace invoicing::printfilewindow;

SingleReceiptPanel::SingleReceiptPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("singleReceipt"));
    QWidget* area = this;
    auto* g = new QGridLayout(area);
    g->setHorizontalSpacing(8);
    int row = 0;
    g->addWidget(namedLabel(area, S("开票日期")), row, 0);
    dateLabel = namedLabel(area, S(""), QStringLiteral("Label1(3)"));
    dateLabel->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    g->addWidget(dateLabel, row, 1);
    ++row;

    auto withDrop = [&](QLineEdit*& box, const QString& boxName, QToolButton*& button, const QString& buttonName) {
        auto* w = new QWidget(area);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(0);
        box = namedLineEdit(w, boxName);
        box->setReadOnly(true);
        button = dropButton(w, buttonName);
        h->addWidget(box, 1);
        h->addWidget(button);
        return w;
    };
    g->addWidget(namedLabel(area, S("发票种类")), row, 0);
    g->addWidget(withDrop(kindBox, QStringLiteral("Text4"), kindDrop, QStringLiteral("Picture3")), row, 1, 1, 3);
    g->addWidget(namedLabel(area, S("开票项目")), row, 4);
    g->addWidget(withDrop(itemBox, QStringLiteral("Text3"), itemDrop, QStringLiteral("Picture4")), row, 5);
    ++row;

    g->addWidget(namedLabel(area, S("付款方类型")), row, 0);
    auto* kinds = new QWidget(area);
    auto* kh = new QHBoxLayout(kinds);
    kh->setContentsMargins(0, 0, 0, 0);
    organisationKind = new QRadioButton(S("单位"), kinds);
    organisationKind->setObjectName(QStringLiteral("Option1(0)"));
    personKind = new QRadioButton(S("个人"), kinds);
    personKind->setObjectName(QStringLiteral("Option1(1)"));
    organisationKind->setChecked(true);
    kh->addWidget(organisationKind);
    kh->addWidget(personKind);
    kh->addStretch();
    g->addWidget(kinds, row, 1, 1, 3);
    g->addWidget(namedLabel(area, S("付款方手机号码")), row, 4);
    phoneBox = namedLineEdit(area, QStringLiteral("Text5"));
    g->addWidget(phoneBox, row, 5);
    ++row;

    g->addWidget(namedLabel(area, S("付款方名称")), row, 0);
    payerBox = namedLineEdit(area, QStringLiteral("Text6"));
    g->addWidget(payerBox, row, 1, 1, 3);
    g->addWidget(namedLabel(area, S("付款方证件号码")), row, 4);
    auto* idw = new QWidget(area);
    auto* idh = new QHBoxLayout(idw);
    idh->setContentsMargins(0, 0, 0, 0);
    idh->setSpacing(0);
    idTypeBox = namedLineEdit(idw, QStringLiteral("Text7"));
    idTypeBox->setReadOnly(true);
    idTypeBox->setMaximumWidth(110);
    idTypeDrop = dropButton(idw, QStringLiteral("Picture5"));
    idNumberBox = namedLineEdit(idw, QStringLiteral("Text8"));
    idh->addWidget(idTypeBox);
    idh->addWidget(idTypeDrop);
    idh->addSpacing(4);
    idh->addWidget(idNumberBox, 1);
    g->addWidget(idw, row, 5);
    ++row;

    g->addWidget(namedLabel(area, S("收款方名称")), row, 0);
    payeeBox = namedLineEdit(area, QStringLiteral("Text9"));
    g->addWidget(payeeBox, row, 1);
    g->addWidget(namedLabel(area, S("收款方证件号码")), row, 2);
    payeeIdBox = namedLineEdit(area, QStringLiteral("Text10"));
    g->addWidget(payeeIdBox, row, 3);
    g->addWidget(namedLabel(area, S("主管税务机关")), row, 4);
    taxOfficeBox = namedLineEdit(area, QStringLiteral("Text11"));
    g->addWidget(taxOfficeBox, row, 5);
    ++row;

    g->addWidget(namedLabel(area, S("开票项目说明")), row, 1);
    g->addWidget(namedLabel(area, S("金额")), row, 3);
    g->addWidget(namedLabel(area, S("备注")), row, 5);
    ++row;
    for (int n = 0; n < 5; ++n) {
        g->addWidget(new QLabel(QString::number(n + 1), area), row, 0, Qt::AlignRight);
        for (int part = 0; part < 3; ++part) {
            const int index = n + 5 * part;
            lineBoxes[index] = namedLineEdit(area, QStringLiteral("Text12(%1)").arg(index));
            g->addWidget(lineBoxes[index], row, 1 + 2 * part, 1, 1);
        }
        ++row;
    }
    g->addWidget(namedLabel(area, S("合计金额(元)")), row, 0);
    totalBox = namedLineEdit(area, QStringLiteral("Text14"));
    g->addWidget(totalBox, row, 1);
    g->addWidget(namedLabel(area, S("附注")), row, 2);
    noteBox = namedLineEdit(area, QStringLiteral("Text13"));
    g->addWidget(noteBox, row, 3, 1, 3);
    ++row;
    g->setRowStretch(row, 1);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 3);
}

void SingleReceiptPanel::buildDropLists(QWidget* screen)
{
    kindList = dropList(screen, QStringLiteral("List1"), invoiceKinds(), kindBox);
    itemList = dropList(screen, QStringLiteral("List2"), invoicingItems(), itemBox);
    connect(kindDrop, &QToolButton::clicked, this, [this, screen] { toggleListUnder(screen, kindList, kindBox); });
    connect(itemDrop, &QToolButton::clicked, this, [this, screen] { toggleListUnder(screen, itemList, itemBox); });
    connect(idTypeDrop, &QToolButton::clicked, this, [this] {
        if (dropIdTypes) dropIdTypes(idTypeBox);
    });
}

void SingleReceiptPanel::hideDropLists()
{
    kindList->hide();
    itemList->hide();
}

void SingleReceiptPanel::showReceipt(const SingleReceipt& r)
{
    organisationKind->setChecked(r.organisation);
    personKind->setChecked(!r.organisation);
    phoneBox->setText(r.phone);
    payerBox->setText(r.payer);
    idNumberBox->setText(r.idNumber);
    for (int n = 0; n < 5; ++n) {
        lineBoxes[n]->setText(r.lines[n].item);
        lineBoxes[n + 5]->setText(r.lines[n].amount);
        lineBoxes[n + 10]->setText(r.lines[n].remark);
    }
    totalBox->setText(r.total);
    noteBox->setText(r.note);
}

SingleReceipt SingleReceiptPanel::receipt() const
{
    SingleReceipt r;
    r.kind = kindBox->text();
    r.item = itemBox->text();
    r.organisation = organisationKind->isChecked();
    r.phone = phoneBox->text();
    r.payer = payerBox->text();
    r.idType = idTypeBox->text();
    r.idNumber = idNumberBox->text();
    for (int n = 0; n < 5; ++n) r.lines[n] = DetailLine{lineBoxes[n]->text(), lineBoxes[n + 5]->text(), lineBoxes[n + 10]->text()};
    r.total = totalBox->text();
    r.note = noteBox->text();
    return r;
}

QString SingleReceiptPanel::kind() const
{
    return kindBox->text();
}

QString SingleReceiptPanel::item() const
{
    return itemBox->text();
}

void SingleReceiptPanel::setIdType(const QString& type)
{
    idTypeBox->setText(type);
}

void SingleReceiptPanel::showSettings(const Settings& s)
{
    itemBox->setText(s.item);
    kindBox->setText(s.kind);
    payeeBox->setText(s.payeeName);
    payeeIdBox->setText(s.payeeId);
    taxOfficeBox->setText(s.taxOffice);
    idTypeBox->setText(s.idType);
}

void SingleReceiptPanel::putSettings(Settings& s) const
{
    s.item = itemBox->text();
    s.kind = kindBox->text();
    s.payeeName = payeeBox->text();
    s.payeeId = payeeIdBox->text();
    s.taxOffice = taxOfficeBox->text();
    s.idType = idTypeBox->text();
}
