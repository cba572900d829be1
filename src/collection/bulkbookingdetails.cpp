/*
 * Builds two rows of booking controls inside a grid owned by the screen, fills their lists, and
 * hands the chosen values back as plain dates and texts. The controls themselves hold the state,
 * so each getter returns what is on display at the time of the call.
 */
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
    setObjectName(S("bookingDetails"));
    // The grid must already be set on a widget, because that widget becomes the parent of the
    // controls created here.
    QWidget* w = g->parentWidget();
    auto label = [&](const char* text, int row, int col) { g->addWidget(namedLabel(w, S(text)), row, col); };
    const int row = firstRow;
    label("收款日期", row, 0);
    m_collectionDay = new DateBox(w, S("DTPicker1"));
    m_collectionDay->setObjectName(S("DTPicker1"));
    m_collectionDay->setAlwaysDated(true);
    g->addWidget(m_collectionDay, row, 1);
    label("收款方式", row, 2);
    m_methodChoice = namedComboBox(w, S("Combo1"));
    g->addWidget(m_methodChoice, row, 3);
    label("开票日期", row, 4);
    m_issueDay = new DateBox(w, S("DTPicker2"));
    m_issueDay->setObjectName(S("DTPicker2"));
    m_issueDay->setAlwaysDated(true);
    g->addWidget(m_issueDay, row, 5);
    label("开票人", row + 1, 0);
    m_issuer = namedComboBox(w, S("Combo6"));
    g->addWidget(m_issuer, row + 1, 1);
    label("收款人", row + 1, 2);
    m_payee = namedComboBox(w, S("Combo7"));
    g->addWidget(m_payee, row + 1, 3);
}

void BulkBookingDetails::showToday()
{
    m_collectionDay->setDate(QDate::currentDate());
    m_issueDay->setDate(QDate::currentDate());
}

void BulkBookingDetails::setMethods(const QList<PaymentMethod>& methods)
{
    m_methodChoice->clear();
    for (const PaymentMethod& m : methods) m_methodChoice->addItem(m.name, m.id);
    // An empty list leaves index -1, which is how methodChosen reports that there is nothing to
    // book with.
    m_methodChoice->setCurrentIndex(m_methodChoice->count() > 0 ? 0 : -1);
}

void BulkBookingDetails::setStaff(const QStringList& staff, const QString& userName)
{
    // Clearing first keeps a repeated call from appending the staff a second time.
    m_issuer->clear();
    m_payee->clear();
    m_issuer->addItems(staff);
    m_payee->addItems(staff);
    // Stays -1 when the user isn't among the staff; both boxes then start with no one chosen
    // instead of the first name.
    int at = -1;
    // The search ends at the first match. Both sides are trimmed, so a stored name padded with
    // blanks still matches the user, but the list keeps the padded text.
    for (int i = 0; i < staff.size() && at < 0; ++i)
        if (staff.at(i).trimmed() == userName.trimmed()) at = i;
    m_issuer->setCurrentIndex(at);
    m_payee->setCurrentIndex(at);
}

void BulkBookingDetails::setDatesOpen(bool open)
{
    m_collectionDay->setEnabled(open);
    m_issueDay->setEnabled(open);
    // Closing discards dates the cashier entered; opening again leaves today's dates in place and
    // doesn't bring the earlier ones back.
    if (!open) {
        m_collectionDay->setDate(QDate::currentDate());
        m_issueDay->setDate(QDate::currentDate());
    }
}

QDate BulkBookingDetails::collectionDate() const
{
    return m_collectionDay->date();
}

QDate BulkBookingDetails::issueDate() const
{
    return m_issueDay->date();
}

bool BulkBookingDetails::methodChosen() const
{
    return m_methodChoice->currentIndex() >= 0;
}

QString BulkBookingDetails::paymentMethod() const
{
    return m_methodChoice->currentText();
}

QString BulkBookingDetails::issuerName() const
{
    // Returned as listed, without the trimming used to find the user.
    return m_issuer->currentText();
}

QString BulkBookingDetails::payeeName() const
{
    return m_payee->currentText();
}

} // namespace collection
