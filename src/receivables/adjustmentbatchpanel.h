#pragma once
// The batch panel of the receivable adjustment screens (Picture1), over the ticked
// rows: their count and total, a collection date to give them all, and on the
// contract screen an amount to copy them with. The screen runs the change and the
// copy; the panel shows what they work on.
#include "common/decimal.h"
#include "common/overlaypanel.h"

#include <QDate>
#include <optional>

class DateBox;
class NumberBox;
class QLineEdit;
class QPushButton;

class AdjustmentBatchPanel : public OverlayPanel {
    Q_OBJECT
public:
    AdjustmentBatchPanel(bool contract, QWidget* screen);

    // Shows `count` ticked rows and their `total`, the date today, and opens below
    // `anchor` (its right edge at the anchor's), the cursor in the date box.
    void openFor(int count, const Decimal& total, QWidget* anchor);
    // The cursor back in the date box, its text chosen.
    void focusDate();

    // The collection date box holds a date that can be read (or is empty and allowed).
    bool dateAcceptable() const;
    QDate date() const;
    // The copies' amount (contracts): read as a number, and as typed.
    std::optional<Decimal> copyAmount() const;
    QString copyAmountText() const;

signals:
    void changeDatesRequested();  // Command1
    void copyOrCancelRequested(); // Command2

private:
    DateBox* m_date = nullptr;                   // Text3: the collection date
    QLineEdit* m_tickedCount = nullptr;          // Text4: ticked rows
    QLineEdit* m_tickedTotal = nullptr;          // Text5: their total
    NumberBox* m_copyAmount = nullptr;           // Text7: the copies' amount (contracts)
    QLineEdit* m_copyCount = nullptr;            // Text2: ticked rows (copy frame)
    QLineEdit* m_copyTotal = nullptr;            // Text6: their total (copy frame)
    QPushButton* m_changeDatesButton = nullptr;  // Command1: "修改确定" (parking "确认"): the collection date
    QPushButton* m_copyOrCancelButton = nullptr; // Command2: "复制确定" (contracts), "取消" (parking)
};
