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
    Q_OBJECT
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

    // What the strip's buttons ask of the screen: "收款确定", "票据打印", "退款处理",
    // "票据信息" and "关闭".
    struct Requests {
        std::function<void()> collect;
        std::function<void()> print;
        std::function<void()> refund;
        std::function<void()> receiptInfo;
        std::function<void()> close;
    };
    void setRequests(const Requests& requests);
    void setPrintEnabled(bool on);
    // "收款确定" and "退款处理" together, and "关闭" (all wait while a conversion is entered).
    void setCollectAndRefundEnabled(bool on);
    void setCloseEnabled(bool on);
    // Today as the collection date; the first receipt kind and the first payment method chosen.
    void showToday();
    void chooseFirstKindAndMethod();
    QString kindText() const; // Combo2 as it reads

private:
    QLineEdit* m_totalBox = nullptr;            // Text1(0) "合计金额"
    DateBox* m_dateBox = nullptr;               // DTPicker1 "收款日期"
    QComboBox* m_methodChoice = nullptr;        // Combo1 "收款方式": methods, ids as item data
    QComboBox* m_kindChoice = nullptr;          // Combo2 "票据类型"
    QCheckBox* m_noPrintTick = nullptr;         // Check6 "无需打印票据"
    QLabel* m_bookCaption = nullptr;            // Label1(18) "票据簿"
    QComboBox* m_bookChoice = nullptr;          // Combo5: the books, book numbers as item data
    QLabel* m_sheetCaption = nullptr;           // Label1(19) "票据"
    QComboBox* m_sheetChoice = nullptr;         // Combo8: the free sheets, ids as item data
    QPushButton* m_collectButton = nullptr;     // Command1 "收款确定"
    QPushButton* m_receiptInfoButton = nullptr; // Command17 "票据信息" / "关闭票据信息"
    QPushButton* m_printButton = nullptr;       // Command16 "票据打印"
    QPushButton* m_refundButton = nullptr;      // Command2 "退款处理"
    QPushButton* m_closeButton = nullptr;       // Command18 "关闭"

    QString m_totalText; // the ticked total as Text1(0) shows it
    Decimal m_total;     // and its amount, to the cent
    void 票据簿列表();
    void 未用票据列表();
    bool m_receiptInfoOpen = false;
};

} // namespace collection
