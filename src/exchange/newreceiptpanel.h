#pragma once
// The new receipts of an exchange (Picture2). Each job is a part of its own: what the
// receipt is issued as and to whom (NewReceiptChoices: type, book and sheet, office,
// payer's boxes, remark and drawer), its lines copied from the old receipt and edited
// in their cell editor with the receipt's totals (NewReceiptLines), and the set of
// receipts stored so far, paged through one by one with its totals (NewReceiptPager).
// The panel lays them out, the choices and lines above the strip (Picture4) the three
// share, and lets a change of the lines reach the stored receipt shown.
#include <QFrame>

#include "exchange/newreceiptchoices.h"
#include "exchange/newreceiptlines.h"
#include "exchange/newreceiptpager.h"

class NewReceiptPanel : public QFrame {
public:
    explicit NewReceiptPanel(QWidget* screen);

    void clearBoxes(); // every box but the drawer

    // The choices: the popups made once the screen's own controls are, the print mode,
    // the lists read at opening, the old receipt's buyer taken, the default type chosen.
    void buildPopups();
    void printModeChanged(bool noPrint);
    void listDrawers();
    void listOffices();
    void setTypes(const QList<exchange::TypeEntry>& types);
    void hidePopups();
    void takeOldReceipt(const exchange::OldReceipt& old);
    void chooseTypeNamed(const QString& text);
    // The office of the tax rates, and its fee-item tax mapping.
    QString officeCode() const;
    QString officeName() const;
    exchange::FeeItemTaxTable& taxes();

    // The lines: none, the cell editor closed, an old receipt's line copied.
    void clearLines();
    void hideEditor();
    void copyLine(const QStringList& old);

    // The set of new receipts: stored so far, emptied, its position caption and amount total.
    exchange::NewReceiptSet& receipts();
    void clearSet();
    void showPosition(const QString& caption);
    QString setAmountText() const;
    // What the set asks of the screen: the print mode, the screen's part of a record, the issue date shown.
    void setPagerHooks(const std::function<bool()>& noPrint, const std::function<void(exchange::NewReceipt&)>& completeRecord,
                       const std::function<void(const QString&)>& showIssueDate);

private:
    NewReceiptChoices* m_choices = nullptr; // Combo4, Combo1, Text4, Command2, Combo6, Text3(4/6/15/16/17/22), Command5, List1/2
    NewReceiptLines* m_lines = nullptr;     // MSFlexGrid2, Text5, Text3(7), Text3(19), Command7
    NewReceiptPager* m_pager = nullptr;     // Text3(9), Text3(20), Label1(13), Command8, Command3(0/1)
};
