#pragma once
// "收费处理" of the deposit screen (Frame4): the ticked total, the collection date and
// payment method, the receipt kind, whether the receipt is printed or booked at once on
// a sheet chosen from the department's books, and the screen's command buttons. The
// strip keeps the books and free sheets it lists (book numbers and sheet ids as item
// data) and whether the receipt lines are shown; the screen runs the commands.
#include <QDate>
#include <QGroupBox>
#include <functional>

#include "collection/depositbooking.h"

class DateBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace collection {

class DepositCollectionStrip : public QGroupBox {
public:
    explicit DepositCollectionStrip(QWidget* screen);

    // Run the strip's reads the way the screen runs its own: its failure message, or
    // the failure told by its number.
    std::function<bool(const std::function<void()>&)> guarded;
    std::function<bool(const std::function<void()>&)> guardedNumbered;

    void Check6_Click(); // 无需打印票据: the books and sheets offered
    void Combo5_Click(); // a book chosen: its free sheets listed

    // The payment methods listed afresh.
    void 收款方式刷新();
    deposits::ReceiptKind kind() const;
    bool noRecord() const; // "不记录票据信息", the last kind
    bool noPrint() const;
    QDate collectedOn() const;
    QString method() const;
    QString bookNo() const; // the book chosen, as item data
    deposits::Sheet chosenSheet() const;
    // The checks before a collection or conversion is written: the month closed, no
    // payment method, no sheet chosen to book on at once. The stop is shown and false given.
    bool readyToBook();
    // After a booking without print: the sheet used leaves the list, the next is chosen.
    void dropUsedSheet();

    // The ticked total as Text1(0) shows it: "0" after a booking, empty when cleared.
    QString totalText() const;
    // The total shown as `text` ("0", or empty to clear it); its amount is what the text reads.
    void setTotalText(const QString& text);
    void addToTotal(const Decimal& amount);

    // The receipt lines shown ("票据信息" then closes them), with the button's caption.
    void setReceiptInfoOpen(bool on);
    bool receiptInfoOpen() const { return m_receiptInfoOpen; }

    QLineEdit* totalBox = nullptr;        // Text1(0) "合计金额"
    DateBox* dateBox = nullptr;           // DTPicker1 "收款日期"
    QComboBox* methodChoice = nullptr;    // Combo1 "收款方式": methods, ids as item data
    QComboBox* kindChoice = nullptr;      // Combo2 "票据类型"
    QCheckBox* noPrintTick = nullptr;     // Check6 "无需打印票据"
    QLabel* bookCaption = nullptr;        // Label1(18) "票据簿"
    QComboBox* bookChoice = nullptr;      // Combo5: the books, book numbers as item data
    QLabel* sheetCaption = nullptr;       // Label1(19) "票据"
    QComboBox* sheetChoice = nullptr;     // Combo8: the free sheets, ids as item data
    QPushButton* collectButton = nullptr; // Command1 "收款确定"
    QPushButton* receiptInfoButton = nullptr; // Command17 "票据信息" / "关闭票据信息"
    QPushButton* printButton = nullptr;   // Command16 "票据打印"
    QPushButton* refundButton = nullptr;  // Command2 "退款处理"
    QPushButton* closeButton = nullptr;   // Command18 "关闭"

private:
    QString m_totalText; // the ticked total as Text1(0) shows it
    Decimal m_total;     // and its amount, to the cent
    void 票据簿列表();
    void 未用票据列表();
    bool m_receiptInfoOpen = false;
};

} // namespace collection
