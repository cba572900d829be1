#pragma once
// The completion panel of the print file screen (Picture6 "票据打印完成处理"): the
// receipt book the printed receipts used, with its count of free sheets; for a single
// receipt also the sheet it was printed on (from the book's free sheets, List4), the
// number the printer gave it and the void of a spoiled sheet. It keeps the books
// (item data of Combo1) and the free sheets it listed; the screen confirms.
#include <QList>
#include <functional>
#include <optional>

#include "collection/deskchoices.h"
#include "common/overlaypanel.h"

class CodedCombo;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class PrintCompletionPanel : public OverlayPanel {
    Q_OBJECT

public:
    // `batch`: the batch gets its sheets in order, so no sheet is chosen here.
    PrintCompletionPanel(QWidget* screen, bool batch);

    // The free sheet list over the screen, made once the screen's other controls are
    // (so that the tab order keeps it last).
    void buildDropList();

    // The department's books of the receipt type, none chosen; the sheet emptied.
    void listBooks(const QString& typeCode, const QString& typeText);
    bool bookChosen() const;
    QString chosenBook() const; // the book of the chosen entry, empty when none
    QString bookText() const;   // its entry as shown
    // The book after the chosen one, when there is one, chosen (as if clicked).
    void chooseNextBook();
    // The free sheet chosen in the list, none before a book is.
    std::optional<collection::BlankSheet> chosenSheet() const;
    // The number the printer gave the single receipt, as typed, trimmed.
    QString printedNumber() const;
    // After an export of a single receipt: the box for the printed number shown.
    void showNumberEntry();

    // Told the book chosen, once its free sheets are listed here.
    std::function<void(const QString& book)> bookPicked;

    void Combo1_Click();    // a book chosen
    void List4_Click();     // a free sheet chosen
    void Command12_Click(); // 票据作废: the chosen sheet voided

signals:
    // Command10 "确定": the screen confirms.
    void confirmClicked();

private:
    QLabel* bookCaption;              // Label1(5) "票据簿"
    CodedCombo* bookChoice;           // Combo1: "book type", the book as item data and its free sheets as extra
    QLabel* freeCountLabel;           // Label1(7) "票据剩余张数：…"
    QLineEdit* sheetBox;              // Text16: the sheet chosen from List4
    QPushButton* sheetDrop;           // Command11 "▼": drops List4 under Text16
    QLabel* numberCaption;            // Label1(2) "输入打印完成的票据编号"
    QLineEdit* numberBox;             // Text2: the number printed on the sheet (single receipt)
    QPushButton* confirmButton;       // Command10 "确定"
    QPushButton* voidButton;          // Command12 "票据作废"
    QListWidget* sheetList = nullptr; // List4: the book's free sheets, IDs as row data

    void listSheets();

    QWidget* m_screen;
    QList<collection::BlankSheet> m_sheets; // one per row of List4
};
