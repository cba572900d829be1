#pragma once
// The edit area of the receivable adjustment screens (Frame1): one receivable's
// boxes (month, number, amount and its capitals, the five dates and the issue date,
// payment method, property nature, flag word, receipt book and number, remark, and on
// the contract screen the meter), shown from a listed row, emptied for a new one, and
// read into what the save checks.
#include <QGroupBox>
#include <QList>

#include "receivables/adjustments.h"

class CodedCombo;
class DateBox;
class Db;
class NumberBox;
class QComboBox;
class QLineEdit;

class AdjustmentEditArea : public QGroupBox {
public:
    AdjustmentEditArea(bool contract, QWidget* parent);

    // The choices of the boxes, nothing chosen: the property natures and payment
    // methods, then (contracts) the meter kinds.
    void loadNaturesAndMethods(Db& db);
    void loadMeterKinds(Db& db);

    // Shows a listed row: its stored remark (the parking list shows the space there).
    void showRow(const receivables::AdjustmentRow& r);
    // Empties the boxes; no nature, no flag word.
    void clearBoxes();
    // Empties everything for a new row and puts the cursor in the month box.
    void clearForNew();
    // The typed boxes into `in` (the payer, row, payer key and fee item are the screen's).
    void fillInput(receivables::AdjustmentInput& in) const;
    // The cursor in the box a refusal names (none when it names none).
    void focusBox(receivables::AdjustField f) const;
    // A stored row's number, and the amount's capitals, into their boxes.
    void showNumber(const QString& number);
    void showCapitals(const QString& capitals);

private:
    QLineEdit* boxOf(receivables::AdjustField f) const;

    QList<QLineEdit*> m_fields;           // Text1: 0 … 12 (12, the meter number, on the contract screen only)
    DateBox* m_dates[13] = {};            // Text1(3), (5) … (9) as date boxes, by the same index
    NumberBox* m_amount = nullptr;        // Text1(2): the amount
    QComboBox* m_paymentMethod = nullptr; // Combo1: payment method
    CodedCombo* m_nature = nullptr;       // Combo2: property nature
    QComboBox* m_meterKind = nullptr;     // Combo4: meter kind (contracts)
    QComboBox* m_flag = nullptr;          // Combo5: flag word
    QLineEdit* m_receiptBook = nullptr;   // TxtPZ: receipt book
    bool m_contract;
};
