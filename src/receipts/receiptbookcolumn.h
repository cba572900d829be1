#pragma once
// The receipt query's book column: the department's receipt books in groups of
// BooksPerGroup, paged through; the chosen book's face value and its sheets with their
// state words (only the used ones when Check1 is ticked); and finding a receipt by its
// number, which brings its group, book and sheet up.
#include <QList>
#include <QWidget>
#include <functional>

#include "receipts/receiptquery.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

class ReceiptBookColumn : public QWidget {
    Q_OBJECT
public:
    explicit ReceiptBookColumn(QWidget* parent);

    void LoadReceiptBooks();
    void ShowBookGroup(int group);
    void groupPageClicked(int index); // Image2
    void bookChosen(); // Combo4
    void findClicked(); // Command5: find a receipt by the number typed
    // Finds receipt `number` as if it were typed into Text1 and found.
    void find(const QString& number);
    // Only the sheets the department used (Check1).
    void setOnlyUsed(bool on);

    // The chosen book's number and the chosen sheet's (empty: none).
    QString chosenBook() const;
    QString chosenNumber() const;
    QListWidgetItem* chosenSheet() const;
    // A sheet line's state word, and a sheet line showing `number` in state `word`.
    static QString sheetWord(const QListWidgetItem* item);
    static void showSheet(QListWidgetItem* item, const QString& number, const QString& word);
    // Takes a sheet line out of the list, leaving no sheet chosen (a neighbour does not
    // become the chosen receipt).
    void dropSheet(QListWidgetItem* item);

    // Called where the receipt shown must go: no books left, or another book's sheets listed.
    std::function<void()> onShownReceiptGone;
    // Called when a book is chosen, with whether it is a tax-control book.
    std::function<void(bool taxControl)> onBookChosen;

signals:
    // List1's current row changed (a sheet chosen, or none: -1).
    void sheetRowChanged(int row);

private:
    int BooksPerGroup = 500;
    int GroupCount = 0;
    int CurrentGroup = 1;
    QList<receipts::receiptquery::ReceiptBookEntry> ReceiptBooks;

    QComboBox* m_books = nullptr;        // Combo4: the receipt books of the group shown (ReceiptBooks)
    QToolButton* m_groupPages[4] = {};   // Image2: the book groups: 0 首页, 1 上一页, 2 下一页, 3 尾页
    QLabel* m_groupPosition = nullptr;   // Label19: "第 n 组 共 m 组"
    QLabel* m_groupSizeLabel = nullptr;  // Label7 "每组500个票据簿"
    QLabel* m_faceValue = nullptr;       // Label1(10)
    QCheckBox* m_onlyUsed = nullptr;     // Check1: "只显示已使用票据"
    QListWidget* m_sheets = nullptr;     // List1: the chosen book's sheets, with their state words
    QLineEdit* m_findNumber = nullptr;   // Text1: a receipt number to find ("票据编号")
    QPushButton* m_findButton = nullptr; // Command5 "查询"

    QString bookAt(int index) const; // the book number of Combo4's entry `index`; empty for none
};
