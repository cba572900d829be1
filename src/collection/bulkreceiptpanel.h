#pragma once
// "票据详细信息": the receipt of a large payer's collection, laid over the screen. Its
// parts, each owning its controls: the receipt chosen (type, the switch "无需打印票据",
// book and sheet), the buyer, the receipt line with its totals, and what the
// collection is booked with (dates, payment method, issuer, payee). The panel lays
// them out and ties the switch to the dates; the screen forms the line from the
// ticked list and books on "收款确定".
#include <functional>
#include <optional>

#include "collection/bulkbookingdetails.h"
#include "collection/bulkbuyerfields.h"
#include "collection/bulklineeditor.h"
#include "collection/bulksheetchoice.h"
#include "common/overlaypanel.h"

class QPushButton;

namespace collection {

class BulkReceiptPanel : public OverlayPanel {
    Q_OBJECT
public:
    explicit BulkReceiptPanel(QWidget* screen);

    // The receipt chosen: the types offered with the one chosen, and the sheet.
    void setTypes(const QList<BulkReceiptType>& types, int chosen);
    const BulkReceiptType* chosenType() const;
    bool noPrint() const; // "无需打印票据"
    std::optional<SheetRef> chosenSheet() const;
    void dropChosenSheet();
    // Runs the sheet choice's database work: the screen's busy pointer and failure message.
    void setGuard(const std::function<bool(const QString& what, const std::function<void()>& work)>& guard);

    // The buyer: blank, or only the payer given; and as the boxes read.
    void clearBuyer();
    void setPayer(const QString& name);
    Buyer buyer() const;
    QStringList buyerTexts() const; // 付款人, 税号, 地址, 账号, 备注
    QString payer() const;
    QString address() const;
    QString remark() const;

    // The receipt line shown with its totals, as the receipt and the booking take it;
    // the fee item settings of the office it takes its tax from.
    void setLine(const receipts::ReceiptLine& line);
    const receipts::ReceiptLine& line() const;
    bool lineShown() const;
    void setTaxLookup(const std::function<const FeeItemTax*(const QString& itemCode)>& taxOf);

    // What the collection is booked with.
    void showToday();
    void setMethods(const QList<PaymentMethod>& methods);
    void setStaff(const QStringList& staff, const QString& userName);
    QDate collectionDate() const;
    QDate issueDate() const;
    bool methodChosen() const;
    QString paymentMethod() const;
    QString issuerName() const;
    QString payeeName() const;

    // Blanks the buyer and the totals.
    void clearBoxes();

    // "收款确定".
    std::function<void()> confirmed;

private:
    QPushButton* m_confirmButton = nullptr; // Command1 "收款确定"
    QPushButton* m_quit = nullptr;          // Command3 "退出"

    BulkSheetChoice* m_sheet = nullptr;
    BulkBuyerFields* m_buyer = nullptr;
    BulkLineEditor* m_line = nullptr;
    BulkBookingDetails* m_details = nullptr;
};

} // namespace collection
