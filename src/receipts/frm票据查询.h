#pragma once
// The cashier's receipt query: the department's receipt books in groups, the
// sheets of a book with their state, a receipt's detail, and collecting,
// re-opening, voiding and changing the payment method of a receipt.
#include <QDialog>

#include "receipts/receiptquery.h"

class CodedCombo;
class DateBox;
class Grid;
class OverlayPanel;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;
class QToolButton;
class QVBoxLayout;

class frm票据查询 : public QDialog {
public:
    explicit frm票据查询(QWidget* parent = nullptr);

    // Opened from the front desk: only receipts the department issued, shown modally.
    static void openFromFrontDesk(QWidget* parent);

    void LoadReceiptBooks();
    void ShowBookGroup(int group);
    void Combo4_Click();
    void List1_Click();
    void Image2_Click(int index);
    void Command2_Click(); // collect a pre-issued receipt
    void Command3_Click(); // re-open
    void Command1_Click(); // void
    void Command6_Click(); // payment method panel
    void Command7_Click(); // change the payment method
    void Command5_Click(); // find a receipt
    void Command9_Click(); // pre-issued list
    void Command11_Click();
    void Command12_Click();

    int BooksPerGroup = 500;
    int GroupCount = 0;
    int CurrentGroup = 1;
    QList<receiptquery::ReceiptBookEntry> ReceiptBooks;

    QComboBox* Combo4 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* FaceValue = nullptr; // Label1(10)
    QToolButton* Image2[4] = {};
    QListWidget* List1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command5 = nullptr;
    QLineEdit* Text3[13] = {};
    QComboBox* Combo1 = nullptr;
    QLabel* Label5 = nullptr;
    Grid* MSFlexGrid1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    DateBox* DTPicker1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command9 = nullptr;
    OverlayPanel* Frame1 = nullptr;
    QComboBox* Combo5 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command8 = nullptr;
    OverlayPanel* Picture2 = nullptr;
    Grid* MSFlexGrid2 = nullptr;
    QPushButton* Command10 = nullptr;
    QPushButton* Command11 = nullptr;
    QPushButton* Command12 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

private:
    void buildBookColumn(QHBoxLayout* top);
    void buildReceiptDetail(QHBoxLayout* top);
    void buildCommandStrip(QVBoxLayout* outer);
    void buildPaymentMethodPanel();
    void buildPreIssuedPanel();
    void connectSignals();
    QString chosenBook() const;
    QString bookAt(int index) const; // the book number of Combo4's entry `index`; empty for none
    QString chosenNumber() const;
    void clearDetail();
    void applyAvailability(const QString& state); // the chosen sheet's state word
    void selectTrimmed(QComboBox* box, const QString& text);
};
