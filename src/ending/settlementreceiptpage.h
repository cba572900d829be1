#pragma once
// The receipt of the make-up amount on the early settlement screen (Picture1, the tab
// "收款及票据打印处理"): how it is collected, the receipt type, whether it is printed, the
// book and blank sheet it is recorded on, and its lines with their accounts. It loads
// the books of the chosen type and the blank sheets of the chosen book; the screen is
// told when what the receipt allows changed (`changed`).
#include <QWidget>
#include <functional>

#include "ending/settlementdata.h"

class Grid;
class QCheckBox;
class QComboBox;
class QLabel;
class QVariant;

class SettlementReceiptPage : public QWidget {
    Q_OBJECT
public:
    SettlementReceiptPage();

    void typeChosen();       // Combo2
    void noPrintClicked();   // Check6
    void bookChosen();       // Combo5

    // The receipt books of the chosen type issued to (or shared with) the department, and
    // the blank sheets of the chosen book.
    void LoadReceiptBooks();
    void LoadReceiptSheets();

    // The receipt is recorded (any type but "不记录票据信息!").
    bool recorded() const;
    // Recorded without printing: "无需打印票据" ticked while it may be.
    bool unprinted() const;
    void showLines(const QList<ending::settlement::ReceiptEntry>& receipt);

    std::function<void()> changed;

    // The collection methods ("收款方式"), the first chosen when there is one.
    void addMethod(const QString& name, const QVariant& id);
    void chooseFirstMethod();
    bool hasMethod() const;
    QString methodText() const;
    // No receipt type chosen.
    void chooseNoType();
    // "无需打印票据" ticked.
    bool noPrintTicked() const;
    // The book and the blank sheet chosen: whether they are, the book's code, the
    // sheet's number and id.
    bool hasBook() const;
    bool hasSheet() const;
    QString bookCode() const;
    QString sheetNumber() const;
    qint64 sheetId() const;
    // Puts the focus in the box a refusal names when it is one of this page's.
    void focusBox(ending::settlement::ConfirmBox box);

private:
    // Controls by role, the control name beside each.
    QComboBox* receiptMethods = nullptr; // Combo3 "收款方式"
    QComboBox* receiptType = nullptr;    // Combo2: the receipt type ("票据类型")
    QCheckBox* noReceiptPrint = nullptr; // Check6: "无需打印票据"
    QLabel* receiptBookLabel = nullptr;  // Label18 "票据簿"
    QComboBox* receiptBook = nullptr;    // Combo5: the receipt book ("票据簿")
    QLabel* receiptLabel = nullptr;      // Label19 "票据"
    QComboBox* receiptSheet = nullptr;   // Combo8: the blank sheet of the book ("票据")
    Grid* lines = nullptr;               // MSFlexGrid3: the receipt lines with their accounts

    void tellChanged();
};
