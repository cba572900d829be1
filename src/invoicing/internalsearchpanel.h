#pragma once
// The search panel of the internal receipt exchange ("Picture2", 票据检索): receipt
// type, date range and one optional payer condition. The panel keeps the receipt types
// it offers and the contract a pick named, and reads its boxes into a search request.
#include <QFrame>
#include <QList>

#include "exchange/exchangedata.h"
#include "invoicing/internalexchange.h"

class DateBox;
class QDate;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class InternalSearchPanel : public QFrame {
    Q_OBJECT

public:
    explicit InternalSearchPanel(QWidget* screen);

    // Combo1: "全部类型", then the types in their order.
    void setTypes(const QList<exchange::TypeEntry>& types);
    // Every option cleared, every box emptied, the picked contract forgotten.
    void reset();
    // The contract a payer pick named, shown in the customer box.
    void setPickedContract(const QString& text, const QString& contract);
    invoicing::internalexchange::SearchRequest request(const QString& department) const;
    // The date range shown (DTPicker1, DTPicker2).
    void setDates(const QDate& from, const QDate& to);
    // The payer box (Text1(0)) emptied.
    void clearPayerText();

signals:
    void searchClicked();    // Command1
    void cancelClicked();    // Command11, or the close mark
    void pickPayerClicked(); // Command10

private:
    QComboBox* types = nullptr;        // Combo1
    DateBox* from = nullptr;           // DTPicker1
    DateBox* to = nullptr;             // DTPicker2
    // Option1(0) … Option1(3) with their boxes Text1(0) … Text1(3): payer, customer
    // (read only, filled by a pick), car owner, space owner.
    QRadioButton* options[4] = {};
    QLineEdit* texts[4] = {};
    QComboBox* carMode = nullptr;      // Combo4
    QToolButton* pickPayer = nullptr;  // Command10
    QPushButton* search = nullptr;     // Command1
    QPushButton* cancel = nullptr;     // Command11

    QList<exchange::TypeEntry> m_types;
    QString m_chosenContract; // the contract number the customer box was filled from
};
