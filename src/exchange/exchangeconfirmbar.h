#pragma once
// The bottom bar of the receipt exchange (Picture5): the red receipt (its book and
// sheet, or the number the printer gives), whether to issue it and whether to print,
// the exchange date with its calendar, and the confirm and exit buttons. The bar
// keeps the sheet chosen for the red receipt.
#include <QDate>
#include <QFrame>
#include <functional>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

class ExchangeConfirmBar : public QFrame {
    Q_OBJECT
public:
    explicit ExchangeConfirmBar(QWidget* screen);

    // Told when print mode is chosen or left (Check4), with whether the exchange is then recorded without printing.
    std::function<void(bool noPrint)> onPrintMode;

    // The red sheet list and the calendar over the screen, made once the screen's own controls are.
    void buildPopups();
    // The red receipt's books of a receipt type.
    void listRedBooks(const QString& code, bool restricted);
    // A type numbered when printed: its one book, the number given by the printer.
    void numberedWhenPrinted(const QString& code);
    // A type whose red receipt is not chosen here: the red controls off.
    void lockRedChoice();
    // The red sheet chosen forgotten, its box emptied.
    void clearRedSheet();
    void hidePopups();
    bool noPrint() const;
    bool red() const;
    qint64 redSheetId() const { return m_redSheetId; }
    // The exchange date shown the calendar's day / today.
    void showCalendarDate();
    void showToday();
    // `day` as the date and in the calendar.
    void showDay(const QDate& day);
    // The date as typed (Text3(5)), given, or emptied.
    QString dateText() const;
    void setDateText(const QString& text);
    void clearDate();
    // The red sheet's pick button shown; the red receipt offered (Check5 enabled) or not,
    // unticked when not.
    void showRedPick();
    void offerRed(bool offered);
    // The red book chosen (its number; empty when none) and the red number typed.
    QString redBookNo() const;
    QString redNumberText() const;
    // What "确定/打印" and "退出" ask of the screen.
    struct Requests {
        std::function<void()> confirm;
        std::function<void()> exit;
    };
    void setRequests(const Requests& requests);

    void Combo3_Click();
    void List3_Click();
    void Command9_Click();
    void Command10_Click();
    void Check4_Click();
    void Check5_Click();

private:
    QLabel* m_redBookLabel = nullptr;       // Label1(20): 负票票据簿
    QComboBox* m_redBook = nullptr;         // Combo3
    QLabel* m_redNumberLabel = nullptr;     // Label1(19): 负票编号
    QLineEdit* m_redNumber = nullptr;       // Text6
    QToolButton* m_redPick = nullptr;       // Command9: opens the red sheet list
    QCheckBox* m_redTick = nullptr;         // Check5: 开具负票
    QCheckBox* m_noPrintTick = nullptr;     // Check4: 无需打印
    QLineEdit* m_dateBox = nullptr;         // Text3(5): 换票日期
    QToolButton* m_datePick = nullptr;      // Command10: opens the calendar
    QPushButton* m_confirmButton = nullptr; // Command4: 确定/打印
    QPushButton* m_exitButton = nullptr;    // Command6: 退出
    QListWidget* m_redSheets = nullptr;     // List3: the red book's blank sheets
    QCalendarWidget* m_calendar = nullptr;  // MonthView1

    void enableRedChoice(bool on);
    QWidget* m_screen;
    qint64 m_redSheetId = 0; // the sheet chosen in the list for the red receipt
};
