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

    NewReceiptChoices* choices = nullptr; // Combo4, Combo1, Text4, Command2, Combo6, Text3(4/6/15/16/17/22), Command5, List1/2
    NewReceiptLines* lines = nullptr;     // MSFlexGrid2, Text5, Text3(7), Text3(19), Command7
    NewReceiptPager* pager = nullptr;     // Text3(9), Text3(20), Label1(13), Command8, Command3(0/1)
};
