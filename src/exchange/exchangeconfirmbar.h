#pragma once
// The bottom bar of the receipt exchange (Picture5): the red receipt (its book and
// sheet, or the number the printer gives), whether to issue it and whether to print,
// the exchange date with its calendar, and the confirm and exit buttons. The bar
// keeps the sheet chosen for the red receipt.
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

    void Combo3_Click();
    void List3_Click();
    void Command9_Click();
    void Command10_Click();
    void Check4_Click();
    void Check5_Click();

    QLabel* redBookLabel = nullptr;      // Label1(20): 负票票据簿
    QComboBox* redBook = nullptr;        // Combo3
    QLabel* redNumberLabel = nullptr;    // Label1(19): 负票编号
    QLineEdit* redNumber = nullptr;      // Text6
    QToolButton* redPick = nullptr;      // Command9: opens the red sheet list
    QCheckBox* redTick = nullptr;        // Check5: 开具负票
    QCheckBox* noPrintTick = nullptr;    // Check4: 无需打印
    QLineEdit* dateBox = nullptr;        // Text3(5): 换票日期
    QToolButton* datePick = nullptr;     // Command10: opens the calendar
    QPushButton* confirmButton = nullptr; // Command4: 确定/打印
    QPushButton* exitButton = nullptr;    // Command6: 退出
    QListWidget* redSheets = nullptr;    // List3: the red book's blank sheets
    QCalendarWidget* calendar = nullptr; // MonthView1

private:
    void enableRedChoice(bool on);
    QWidget* m_screen;
    qint64 m_redSheetId = 0; // the sheet chosen in the list for the red receipt
};
