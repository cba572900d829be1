#pragma once
// The print box of the second owner billing screen (frm应收款处理, Picture8 "打印通知单"):
// the receipt type bills are printed on, its book and the book's blank sheets, merged
// months, difference only, and the command buttons (print, reprint, the deletion panel,
// exit) the screen runs. It keeps the receipt types it lists and tells, for a print or
// a reprint, whether the type and book chosen will do.
#include <QWidget>
#include <functional>

#include "ownerbilling/naturebilling.h"

class CodedCombo;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ownerbilling {

struct BillPrintRequest;

class BillPrintBox : public QWidget {
public:
    explicit BillPrintBox(QWidget* screen);

    void receiptTypeChosen(); // Combo1: its note, and its books when it needs one
    void bookChosen(); // Combo4: the book's blank sheets

    // The receipt types listed, the default one (the desk's receipt type file) chosen.
    void listReceiptTypes(const QList<BillReceiptEntry>& types);

    // The receipt type chosen; told "请选择票据类型！" and nullptr when none is.
    const BillReceiptEntry* chosenType();
    // The checks before a print: a receipt type chosen; a type that needs a book has
    // one. Before a reprint: a type chosen; a book chosen when it needs one. The first
    // that fails is told and false given.
    bool readyToPrint();
    bool readyToReprint();
    // Merged months asked for: their count, at least 1 (told and focused else).
    bool takeMerge(BillRequest& r);
    // What a reprint looks the sheets up by: the book chosen, or the type's code for a
    // type without books. A type must be chosen.
    QString bookOrType() const;
    // The receipt type chosen and the types listed, for the bill print window.
    void describe(BillPrintRequest& p) const;
    // Whether only the differences are printed (Check8).
    bool differenceOnlyTicked() const;

    // CmdPrint, Command6, Command1 and Command5 clicked.
    std::function<void()> onPrint;
    std::function<void()> onReprint;
    std::function<void()> onDeletion;
    std::function<void()> onExit;
    // The print, reprint and deletion commands open or held off.
    void setCommandsEnabled(bool on);
    // The top right corner of the reprint command, in `screen`'s coordinates.
    QPoint reprintCorner(const QWidget* screen) const;

private:
    QComboBox* receiptTypeBox = nullptr;     // Combo1: the receipt type "票据类型"
    CodedCombo* receiptBook = nullptr;       // Combo4: the receipt book: "book type", the book as item data
    QComboBox* blankSheets = nullptr;        // Combo5: the book's blank sheets (kept, never shown), the sheet id as item data
    QLineEdit* monthsPerBill = nullptr;      // Text7: "合并月份数"
    QCheckBox* mergeMonths = nullptr;        // Check5: "按月份合并打印"
    QCheckBox* differenceOnly = nullptr;     // Check8: "只打印差额（备注为差额的应收）"
    QPushButton* printButton = nullptr;      // CmdPrint: "打印通知单"
    QPushButton* openReprint = nullptr;      // Command6: "重打通知单"
    QPushButton* openDeletion = nullptr;     // Command1: "通知单删除" (opens the deletion panel)
    QPushButton* exitButton = nullptr;       // Command5: "退出"
    QLabel* note = nullptr;                  // labText: the note "说明:生成应收账后,才能打印通知单!"
    QList<BillReceiptEntry> m_receiptTypes;
};

} // namespace ownerbilling
