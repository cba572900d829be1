#pragma once
// The editor of the fee item screen: code, name, display name, the account and tax
// account boxes, rate, remarks, and the category and receipt-type radios. Its controls
// stay children of the screen (radios group by parent widget); the screen lays out the
// two radio frames and the fields grid it hands over.
#include <QList>
#include <QObject>
#include <QRect>

#include "reference/feeitems.h"

class QBoxLayout;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QWidget;
class PickerBox;

class FeeItemEditor : public QObject {
    Q_OBJECT
public:
    explicit FeeItemEditor(QWidget* screen);

    // Shows an item; an empty record clears the editor (first category checked).
    // The account boxes take their texts as the account tree gives them.
    void show(const reference::feeitems::Record& r, const QString& rateText, const QString& accountText, const QString& taxAccountText);
    // What is typed: accounts by their code (the first word of the box).
    reference::feeitems::Input input() const;

    // Puts the receipt-type frame at the end of `middle`, then the fields grid and the
    // category frame at the end of `editor` (the grid then belongs to that layout).
    void placeIn(QBoxLayout* middle, QBoxLayout* editor);

    // Lets `filter` watch the boxes the screen's key handling deals with (Enter moves on,
    // the text is selected on entry): code, name, rate, remarks and the account box.
    void watchKeys(QObject* filter) const;
    bool isCode(const QObject* box) const;
    bool isRemarks(const QObject* box) const;
    bool isAccount(const QObject* box) const;
    // The code is typed only for a new item; Ctrl in the code box lets a chosen item's
    // code be typed over.
    void lockCode(bool locked);
    // The cursor on the code (a new item) or the name, when shown.
    void focusFirst(bool newItem);
    // An account picked in the tree ("code name"): into the tax account box, or into the
    // account box with the name taken for an empty item name.
    void takeAccount(const QString& entry, bool forTaxAccount);
    // The account box (or the tax account box): where it lies on the screen, and its text.
    QRect accountBoxRect(bool forTaxAccount) const;
    QString accountBoxText(bool forTaxAccount) const;

signals:
    // A picker button clicked: Command5 (the account) or Command4 (the tax account).
    void accountPickRequested(bool forTaxAccount);

private:
    PickerBox* m_account = nullptr;    // Text2 "对应科目" with its picker Command5
    PickerBox* m_taxAccount = nullptr; // Text4 "税收科目" with its picker Command4
    QGroupBox* m_receiptFrame = nullptr;
    QGroupBox* m_categoryFrame = nullptr;
    QGridLayout* m_fieldsLayout = nullptr; // for the screen to place; owned by the screen's layout once added
    QWidget* m_screen;                     // the screen the controls are children of
    QLineEdit* m_code = nullptr; // Text1_0: code "项目代号"
    QLineEdit* m_name = nullptr; // Text1_1: name "项目名称"
    QPlainTextEdit* m_remarks = nullptr; // Text1_2: remarks "备注"
    QLineEdit* m_rate = nullptr;         // Text1_3: rate "税率" (any characters, checked on saving)
    QLineEdit* m_displayName = nullptr; // Text3: display name "显示名称"
    QList<QRadioButton*> m_categories; // Option1: categories "费用类别", in their order
    QList<QRadioButton*> m_receiptTypes; // Option2: receipt types "票据类型", in their order

    static void clearOptions(const QList<QRadioButton*>& group);
    static QString checkedCaption(const QList<QRadioButton*>& group);
    static void checkCaption(const QList<QRadioButton*>& group, const QString& caption);
};
