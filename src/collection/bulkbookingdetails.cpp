#include "collection/bulkbookingdetails.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "common/controls.h"
#include "common/fields.h"
#include "common/text.h"

namespace collection {

BulkBookingDetails::BulkBookingDetails(QGridLayout* g, int firstRow, QObject* parent) : QObject(parent)
{
    QWidget* w = g->parentWidget();
    auto label = [&](const char* text, int row, int col) { g->addWidget(namedLabel(w, S(text)), row, col); };
    const int row = firstRow;
    label("收款日期", row, 0);
    collectionDay = new DateBox(w, S("DTPicker1"));
    collectionDay->setAlwaysDated(true);
    g->addWidget(collectionDay, row, 1);
    label("收款方式", row, 2);
    methodChoice = namedComboBox(w, S("Combo1"));
    g->addWidget(methodChoice, row, 3);
    label("开票日期", row, 4);
    issueDay = new DateBox(w, S("DTPicker2"));
    issueDay->setAlwaysDated(true);
    g->addWidget(issueDay, row, 5);
    label("开票人", row + 1, 0);
    issuer = namedComboBox(w, S("Combo6"));
    g->addWidget(issuer, row + 1, 1);
    label("收款人", row + 1, 2);
    payee = namedComboBox(w, S("Combo7"));
    g->addWidget(payee, row + 1, 3);
}

void BulkBookingDetails::setMethods(const QList<PaymentMethod>& methods)
{
    methodChoice->clear();
    for (const PaymentMethod& m : methods) methodChoice->addItem(m.name, m.id);
    methodChoice->setCurrentIndex(methodChoice->count() > 0 ? 0 : -1);
}

void BulkBookingDetails::setStaff(const QStringList& staff, const QString& userName)
{
    issuer->clear();
    payee->clear();
    issuer->addItems(staff);
    payee->addItems(staff);
    int at = -1;
    for (int i = 0; i < staff.size() && at < 0; ++i)
        if (staff.at(i).trimmed() == userName.trimmed()) at = i;
    issuer->setCurrentIndex(at);
    payee->setCurrentIndex(at);
}

void BulkBookingDetails::setDatesOpen(bool open)
{
    collectionDay->setEnabled(open);
    issueDay->setEnabled(open);
    if (!open) {
        collectionDay->setDate(QDate::currentDate());
        issueDay->setDate(QDate::currentDate());
    }
}

QDate BulkBookingDetails::collectionDate() const
{
    return collectionDay->date();
}

QDate BulkBookingDetails::issueDate() const
{
    return issueDay->date();
}

bool BulkBookingDetails::methodChosen() const
{
    return methodChoice->currentIndex() >= 0;
}

QString BulkBookingDetails::paymentMethod() const
{
    return methodChoice->currentText();
}

QString BulkBookingDetails::issuerName() const
{
    return issuer->currentText();
}

QString BulkBookingDetails::payeeName() const
{
    return payee->currentText();
}

} // namespace collection
