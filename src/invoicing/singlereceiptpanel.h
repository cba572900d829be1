#pragma once
// The single receipt on the print file screen (singleReceipt): the invoice kind and
// invoicing item with their drop lists, the payer, the payee and tax office, five
// detail lines, the total and the note. It shows what the caller gave and the
// defaults the settings file keeps, and reads the receipt back from its boxes. The
// kind and item also serve a batch, whose area covers this one.
#include <QFrame>
#include <array>
#include <functional>

#include "invoicing/printfile.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QToolButton;

class SingleReceiptPanel : public QFrame {
    Q_OBJECT

public:
    explicit SingleReceiptPanel(QWidget* parent);

    // The drop lists of the kinds and items over the screen, made once the screen's
    // other controls are (so that the tab order keeps them last).
    void buildDropLists(QWidget* screen);
    void hideDropLists();

    // What the caller gave: payer, detail lines, total and note.
    void showReceipt(const invoicing::printfile::SingleReceipt& r);
    invoicing::printfile::SingleReceipt receipt() const;
    QString kind() const; // Text4
    QString item() const; // Text3

    // The defaults the settings file keeps: item, kind, payee, tax office and ID type.
    void showSettings(const invoicing::printfile::Settings& s);
    void putSettings(invoicing::printfile::Settings& s) const;

    // Told to drop the screen's ID-type list under this panel's ID type box.
    std::function<void(QLineEdit* box)> dropIdTypes;
    // The payer's ID type (Text7), as chosen from the screen's list.
    void setIdType(const QString& type);

private:
    QLabel* dateLabel;              // Label1(3) "开票日期": today
    QLineEdit* kindBox;             // Text4 "发票种类", filled from List1
    QToolButton* kindDrop;          // Picture3: drops List1 under Text4
    QLineEdit* itemBox;             // Text3 "开票项目", filled from List2
    QToolButton* itemDrop;          // Picture4: drops List2 under Text3
    QRadioButton* organisationKind; // Option1(0) payer kind "单位"
    QRadioButton* personKind;       // Option1(1) payer kind "个人"
    QLineEdit* phoneBox;            // Text5 "付款方手机号码"
    QLineEdit* payerBox;            // Text6 "付款方名称"
    QLineEdit* idTypeBox;           // Text7 the payer's ID type, filled from the screen's List3
    QToolButton* idTypeDrop;        // Picture5: drops List3 under Text7
    QLineEdit* idNumberBox;         // Text8 "付款方证件号码"
    QLineEdit* payeeBox;            // Text9 "收款方名称"
    QLineEdit* payeeIdBox;          // Text10 "收款方证件号码"
    QLineEdit* taxOfficeBox;        // Text11 "主管税务机关"
    // Text12: the lines, 0-4 "开票项目说明", 5-9 "金额", 10-14 "备注"
    std::array<QLineEdit*, 15> lineBoxes{};
    QLineEdit* totalBox;             // Text14 "合计金额(元)"
    QLineEdit* noteBox;              // Text13 "附注"
    QListWidget* kindList = nullptr; // List1: the invoice kinds
    QListWidget* itemList = nullptr; // List2: the invoicing items
};
