#pragma once
// What a large payer's collection is booked with besides its receipt and line: the
// collection and issue dates, the payment method, the issuer and the payee.
#include <QDate>
#include <QList>
#include <QObject>
#include <QStringList>

#include "collection/deskchoices.h"

class DateBox;
class QComboBox;
class QGridLayout;

namespace collection {

class BulkBookingDetails : public QObject {
    Q_OBJECT
public:
    // Lays its two rows out from `firstRow` of `rows` (columns 0 to 5 of the first,
    // 0 to 3 of the second), its controls on the rows' widget.
    BulkBookingDetails(QGridLayout* rows, int firstRow, QObject* parent);

    // The payment methods (the first chosen), the staff as issuers and payees (the
    // signed-in user chosen).
    void setMethods(const QList<PaymentMethod>& methods);
    void setStaff(const QStringList& staff, const QString& userName);
    // Booked without printing the cashier gives the dates; printing takes today's.
    void setDatesOpen(bool open);
    // Both dates set to today (the collection's first).
    void showToday();

    QDate collectionDate() const;
    QDate issueDate() const;
    bool methodChosen() const;
    QString paymentMethod() const;
    QString issuerName() const;
    QString payeeName() const;

private:
    DateBox* m_collectionDay = nullptr;  // DTPicker1 "收款日期"
    QComboBox* m_methodChoice = nullptr; // Combo1 "收款方式"
    DateBox* m_issueDay = nullptr;       // DTPicker2 "开票日期"
    QComboBox* m_issuer = nullptr;       // Combo6 "开票人"
    QComboBox* m_payee = nullptr;        // Combo7 "收款人"
};

} // namespace collection
