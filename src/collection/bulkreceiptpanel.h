#pragma once
// "票据详细信息": the receipt of a large payer's collection, laid over the screen. Its
// parts, each owning its controls: the receipt chosen (type, the switch "无需打印票据",
// book and sheet), the buyer, the receipt line with its totals, and what the
// collection is booked with (dates, payment method, issuer, payee). The panel lays
// them out and ties the switch to the dates; the screen forms the line from the
// ticked list and books on "收款确定".
#include <functional>

#include "common/overlaypanel.h"

class QPushButton;

namespace collection {

class BulkBookingDetails;
class BulkBuyerFields;
class BulkLineEditor;
class BulkSheetChoice;

class BulkReceiptPanel : public OverlayPanel {
public:
    explicit BulkReceiptPanel(QWidget* screen);

    BulkSheetChoice& receiptChoice() const { return *m_sheet; }
    BulkBuyerFields& buyerFields() const { return *m_buyer; }
    BulkLineEditor& lineEditor() const { return *m_line; }
    BulkBookingDetails& details() const { return *m_details; }

    // Blanks the buyer and the totals.
    void clearBoxes();

    // "收款确定".
    std::function<void()> confirmed;

    QPushButton* confirmButton = nullptr; // Command1 "收款确定"
    QPushButton* quit = nullptr;          // Command3 "退出"

private:
    BulkSheetChoice* m_sheet = nullptr;
    BulkBuyerFields* m_buyer = nullptr;
    BulkLineEditor* m_line = nullptr;
    BulkBookingDetails* m_details = nullptr;
};

} // namespace collection
