#pragma once
// The receipt a large payer's collection is booked on: the receipt type, the switch
// "无需打印票据" and, for a collection booked without printing, the book and blank
// sheet (or a sheet located by its number). The choice keeps the types it offers;
// the last type records no receipt at all and locks the switch on.
#include <QList>
#include <QObject>
#include <functional>
#include <optional>

#include "collection/bulkdata.h"
#include "collection/confirmation.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace collection {

class BulkSheetChoice : public QObject {
    Q_OBJECT
public:
    // Lays its two rows out from `firstRow` of `rows`, its controls on the rows' widget.
    BulkSheetChoice(QGridLayout* rows, int firstRow, QObject* parent);

    // The receipt types with the one chosen (-1: none), the book choice following the type.
    void setTypes(const QList<BulkReceiptType>& types, int chosen);

    // Handlers, public for the wiring and for tests.
    void Combo2_Click();
    void Check6_Click();
    void Combo5_Click();
    void Text10_Enter();

    const BulkReceiptType* chosenType() const;
    bool noPrint() const; // "无需打印票据"
    // The blank sheet chosen for a collection without printing; none when no sheet is.
    std::optional<SheetRef> chosenSheet() const;
    // The chosen sheet is used: the next one of the book is chosen.
    void dropChosenSheet();

    // Runs database work (the books and sheets read, a sheet located): the screen's
    // busy pointer and failure message.
    std::function<bool(const QString& what, const std::function<void()>& work)> guard;
    // The switch applied: on, the dates are the cashier's to give; off, printing
    // takes today's.
    std::function<void(bool on)> switched;

private:
    QComboBox* m_receiptType = nullptr;   // Combo2 "票据类型"
    QCheckBox* m_noPrintSwitch = nullptr; // Check6 "无需打印票据"
    QLineEdit* m_locateBox = nullptr;     // Text10 "定位票据": a sheet number to locate
    QLabel* m_bookLabel = nullptr;        // Label1(18) "票据簿"
    QComboBox* m_bookChoice = nullptr;    // Combo5: the receipt book
    QLabel* m_sheetLabel = nullptr;       // Label1(19) "票据"
    QComboBox* m_sheetChoice = nullptr;   // Combo8: the blank sheet of the book

    void refreshBooks();
    void refreshSheets();
    // The switch "无需打印票据": off leaves the sheet to the printer.
    void applySwitch();
    void setBookChoiceEnabled(bool on);
    // The book numbers Combo5 lists, in its order.
    QStringList listedBooks() const;
    bool runWork(const QString& what, const std::function<void()>& work);

    QList<BulkReceiptType> m_types;
};

} // namespace collection
