#pragma once
// "票据详细信息": the receipt of a large payer's collection. The cashier chooses the
// receipt type, and for a collection booked without printing the book and blank sheet
// (or locates a sheet by its number); fills in the buyer; edits the receipt line's
// summary, unit price or amount in place; and gives the dates, the payment method,
// the issuer and the payee. The panel keeps the types it offers and the receipt line;
// the screen forms the line from the ticked list and books on "收款确定".
#include <QDate>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

#include "collection/bulkdata.h"
#include "collection/confirmation.h"
#include "collection/deskchoices.h"
#include "collection/receiptbooking.h"
#include "common/overlaypanel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace collection {

class BulkBookingDetails;
class BulkBuyerFields;
class BulkLineEditor;

class BulkReceiptPanel : public OverlayPanel {
public:
    explicit BulkReceiptPanel(QWidget* screen);

    // The receipt types with the one chosen (-1: none), the book choice following the type.
    void setTypes(const QList<BulkReceiptType>& types, int chosen);
    // Blanks the buyer and the totals.
    void clearBoxes();
    BulkBuyerFields& buyerFields() const { return *m_buyerFields; }
    BulkLineEditor& lineEditor() const { return *m_lineEditor; }
    BulkBookingDetails& details() const { return *m_details; }

    // Handlers, public for the wiring and for tests.
    void Combo2_Click();
    void Check6_Click();
    void Combo5_Click();
    void Text10_Enter();

    // What the receipt is booked with.
    const BulkReceiptType* chosenType() const;
    bool noPrint() const; // "无需打印票据"
    // The blank sheet chosen for a collection without printing; none when no sheet is.
    std::optional<SheetRef> chosenSheet() const;
    // The chosen sheet is used: the next one of the book is chosen.
    void dropChosenSheet();

    // "收款确定".
    std::function<void()> confirmed;
    // Runs database work for the panel: the screen's busy pointer and failure message.
    std::function<bool(const QString& what, const std::function<void()>& work)> guard;

    QComboBox* receiptType = nullptr;   // Combo2 "票据类型"
    QCheckBox* noPrintSwitch = nullptr; // Check6 "无需打印票据"
    QLineEdit* locateBox = nullptr;     // Text10 "定位票据": a sheet number to locate
    QLabel* bookLabel = nullptr;        // Label1(18) "票据簿"
    QComboBox* bookChoice = nullptr;    // Combo5: the receipt book
    QLabel* sheetLabel = nullptr;       // Label1(19) "票据"
    QComboBox* sheetChoice = nullptr;   // Combo8: the blank sheet of the book
    QPushButton* confirmButton = nullptr; // Command1 "收款确定"
    QPushButton* quit = nullptr;        // Command3 "退出"

private:
    void buildBody();
    void refreshBooks();
    void refreshSheets();
    // The switch "无需打印票据": printing takes today's dates and leaves the sheet to the printer.
    void applySwitch();
    void setBookChoiceEnabled(bool on);
    bool runWork(const QString& what, const std::function<void()>& work);

    QList<BulkReceiptType> m_types;
    BulkBuyerFields* m_buyerFields = nullptr;
    BulkLineEditor* m_lineEditor = nullptr;
    BulkBookingDetails* m_details = nullptr;
};

} // namespace collection
