#pragma once
// "请选择票据编号" (Picture4): the book and the sheet the receipt prints on, for a layout
// whose receipts come from the department's books. It lists the open books and a
// book's free sheets, confirms the sheet chosen, and voids a sheet that came out wrongly.
#include <QWidget>
#include <functional>

#include "receipts/receiptstore.h"

class DbError;
class QComboBox;
class QPushButton;

namespace receipts {
// A void that failed on every attempt: the cashier keeps the number and the dialog stays open.
QString voidFailedText(const QString& number, const DbError& e);
} // namespace receipts

class SheetChoicePanel : public QWidget {
    Q_OBJECT
public:
    explicit SheetChoicePanel(QWidget* screen);

    // The receipt type the books are read for, its name beside a book without its own, and who lists and voids.
    void setStock(const QString& layoutCode, const QString& layoutName, const receipts::Issuer& who);

    void 票据簿列表();
    void 票据编号列表();
    void 确定编号(); // Command5: a sheet is wanted; the panel closes and `onConfirmed` is called
    void 票据作废(); // Command6: the chosen sheet voided as printed wrongly, once the cashier agrees

    // Shows "作废票据" (Command6), hidden until a print may have gone wrong.
    void offerVoid();

    // The chosen sheet's ID, 0 when none is chosen.
    qint64 chosenSheetId() const;

    // The receipt stored and printed but not confirmed: its sheet is listed first in its book.
    std::function<receipts::StoredReceipt()> pending;
    std::function<void()> onConfirmed;
    // A sheet voided from the panel, by ID.
    std::function<void(qint64 id)> onVoided;

private:
    QComboBox* m_books = nullptr;           // Combo1: the open books, the book as item data
    QComboBox* m_sheets = nullptr;          // Combo2: the book's sheets, ID and number as item data
    QPushButton* m_confirmButton = nullptr; // Command5 "确定"
    QPushButton* m_voidButton = nullptr;    // Command6 "作废票据"
    QString m_layoutCode;
    QString m_layoutName;
    receipts::Issuer m_who;
};
