#pragma once
// Roads through the screens on the demo installation that several suites take the
// same way, so that each suite checks what it needs of the result.
#include <QString>
#include <QStringList>

#include "collection/receiptdispatch.h"

namespace demoroads {

// The program's receipt printer, printing on a recording instead of paper: the
// department's layout window opened on the receipt, printed and handed back.
struct RecordingReceiptPrinter : collection::ReceiptPrinter {
    receipts::ReceiptHandBack print(const receipts::ReceiptData& data, QWidget* parent) override;
};

// What the deposit road took: the sheet of RK0001 and the messages the screen showed.
struct DepositsTaken {
    QString sheet;
    QStringList messages;
};

// 押金处理 on office 32's contract HT32-0103: its two deposits ticked and collected on
// the first free sheet of RK0001 (收据) without printing, by the given method (empty:
// the one the screen offers first).
DepositsTaken collectDemoDepositsWithoutPrinting(const QString& method = QString());

} // namespace demoroads
