#pragma once
// The cashier's collection screen (frm前台收款处理) as its tests reach it: each panel
// and control found by its object name under the screen, as findcontrol.h finds them.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTreeWidget>
#include <QWidget>

#include "collection/buyertitlepanel.h"
#include "collection/deskhistorypanel.h"
#include "collection/deskmergepanel.h"
#include "collection/deskpayerfinder.h"
#include "collection/deskpayerheader.h"
#include "collection/deskreceivableslist.h"
#include "collection/fixedamountpanel.h"
#include "collection/otheritemsstrip.h"
#include "collection/receiptchoices.h"
#include "collection/receiptlineseditor.h"
#include "collection/receiptpanel.h"
#include "collection/scanpaypanel.h"
#include "common/grid.h"
#include "support/findcontrol.h"

namespace desk {

template <class T> T* named(const QWidget& owner, const char* name)
{
    return ui::control<T>(&owner, QString::fromUtf8(name));
}

// The payer column: office, payer trees, locate bar.
inline collection::DeskPayerFinder* finder(const QWidget& w)
{
    return named<collection::DeskPayerFinder>(w, "payerFinder");
}
inline QComboBox* office(const QWidget& w)
{
    return named<QComboBox>(w, "Combo3");
}
inline QTreeWidget* merchantTree(const QWidget& w)
{
    return named<QTreeWidget>(w, "TreeView4");
}
inline QTreeWidget* householdTree(const QWidget& w)
{
    return named<QTreeWidget>(w, "TreeView1");
}
inline QComboBox* locateBy(const QWidget& w)
{
    return named<QComboBox>(w, "Combo9");
}
inline QLineEdit* locateValue(const QWidget& w)
{
    return named<QLineEdit>(w, "Text13");
}
inline QPushButton* locateButton(const QWidget& w)
{
    return named<QPushButton>(w, "Command21");
}

// The payer header: the payer's boxes Text2(0-13), the kinds Option3(0, 1, 4) and Label5.
inline collection::DeskPayerHeader* header(const QWidget& w)
{
    return named<collection::DeskPayerHeader>(w, "payerHeader");
}
inline QLineEdit* payerBox(const QWidget& w, int i)
{
    return ui::control<QLineEdit>(header(w), QStringLiteral("Text2_%1").arg(i));
}
inline QRadioButton* payerKind(const QWidget& w, int i)
{
    return ui::control<QRadioButton>(header(w), QStringLiteral("Option3_%1").arg(i));
}
inline QLabel* payerKindLabel(const QWidget& w)
{
    return named<QLabel>(w, "Label5");
}

// The open receivables (Frame3) and the ticked total Text1(0).
inline collection::DeskReceivablesList* receivables(const QWidget& w)
{
    return named<collection::DeskReceivablesList>(w, "Frame3");
}
inline Grid* receivablesGrid(const QWidget& w)
{
    return named<Grid>(w, "MSFlexGrid1");
}
inline QRadioButton* order(const QWidget& w, int i)
{
    return ui::control<QRadioButton>(receivables(w), QStringLiteral("Option1_%1").arg(i));
}
inline QCheckBox* tickDue(const QWidget& w)
{
    return ui::control<QCheckBox>(receivables(w), QStringLiteral("Check1"));
}
inline QLineEdit* tickedTotal(const QWidget& w)
{
    return named<QLineEdit>(w, "Text1_0");
}
// Text1(4), Text1(5): the buyer's phone and e-mail for e-invoices.
inline QLineEdit* contact(const QWidget& w, int i)
{
    return ui::control<QLineEdit>(&w, QStringLiteral("Text1_%1").arg(4 + i));
}

// The merge lists and the collection history over the receivables.
inline collection::DeskMergePanel* mergePanel(const QWidget& w)
{
    return named<collection::DeskMergePanel>(w, "Picture3");
}
inline QListWidget* mergeList(const QWidget& w)
{
    return ui::control<QListWidget>(mergePanel(w), QStringLiteral("List5"));
}
inline collection::DeskMergePanel* parkingMergePanel(const QWidget& w)
{
    return named<collection::DeskMergePanel>(w, "Picture5");
}
inline QListWidget* parkingMergeList(const QWidget& w)
{
    return ui::control<QListWidget>(parkingMergePanel(w), QStringLiteral("List1"));
}
inline collection::DeskHistoryPanel* historyPanel(const QWidget& w)
{
    return named<collection::DeskHistoryPanel>(w, "Picture6");
}
inline Grid* historyGrid(const QWidget& w)
{
    return named<Grid>(w, "MSFlexGrid3");
}
inline Grid* otherItemsGrid(const QWidget& w)
{
    return named<Grid>(w, "MSFlexGrid4");
}
inline QCheckBox* showOtherItems(const QWidget& w)
{
    return named<QCheckBox>(w, "Check7");
}

// The receipt details (Picture4): its choices, its lines with their totals Text1(1-3),
// and the other-items strip (Picture1).
inline collection::ReceiptPanel* receipt(const QWidget& w)
{
    return named<collection::ReceiptPanel>(w, "Picture4");
}
inline collection::ReceiptChoices* choices(const QWidget& w)
{
    return named<collection::ReceiptChoices>(w, "receiptChoices");
}
inline collection::ReceiptLinesEditor* linesEditor(const QWidget& w)
{
    return named<collection::ReceiptLinesEditor>(w, "receiptLines");
}
inline Grid* receiptLines(const QWidget& w)
{
    return named<Grid>(w, "MSFlexGrid2");
}
inline QLineEdit* lineTotal(const QWidget& w, int i)
{
    return ui::control<QLineEdit>(linesEditor(w), QStringLiteral("Text1_%1").arg(i));
}
inline QLineEdit* cellEditor(const QWidget& w)
{
    return named<QLineEdit>(w, "Text4");
}
inline QTreeWidget* feeItemTree(const QWidget& w)
{
    return ui::control<QTreeWidget>(receipt(w), QStringLiteral("TreeView3"));
}
inline collection::OtherItemsStrip* otherStrip(const QWidget& w)
{
    return named<collection::OtherItemsStrip>(w, "Picture1");
}
// A control of the receipt's choices by its name ("Combo1", "Text5_0" …).
template <class T> T* choice(const QWidget& w, const char* name)
{
    return ui::control<T>(choices(w), QString::fromUtf8(name));
}

// Combo10: the payment methods of fixed-amount receipts (hidden).
inline QComboBox* fixedAmountMethods(const QWidget& w)
{
    return named<QComboBox>(w, "Combo10");
}

// The desk services: the invoice kind Option2, the scan-to-pay button Command10 and
// the panels over the screen (fixed-amount receipts, scan-to-pay, buyer titles).
inline QRadioButton* invoiceKind(const QWidget& w, int i)
{
    return ui::control<QRadioButton>(&w, QStringLiteral("Option2_%1").arg(i));
}
inline QPushButton* scanPayButton(const QWidget& w)
{
    return named<QPushButton>(w, "Command10");
}
inline collection::FixedAmountPanel* fixedAmountPanel(const QWidget& w)
{
    return named<collection::FixedAmountPanel>(w, "Picture2");
}
inline collection::ScanPayPanel* scanPayPanel(const QWidget& w)
{
    return named<collection::ScanPayPanel>(w, "Picture7");
}
inline collection::BuyerTitlePanel* buyerTitlePanel(const QWidget& w)
{
    return named<collection::BuyerTitlePanel>(w, "Picture8");
}

// The fixed-amount panel's controls, under the panel or the screen that holds it.
inline QComboBox* fixedBook(const QWidget& owner)
{
    return named<QComboBox>(owner, "Combo4");
}
inline QListWidget* fixedSheets(const QWidget& owner)
{
    return named<QListWidget>(owner, "List3");
}
inline QCheckBox* fixedTickAll(const QWidget& owner)
{
    return named<QCheckBox>(owner, "Check5");
}
inline QTreeWidget* fixedFeeItems(const QWidget& owner)
{
    return named<QTreeWidget>(owner, "TreeView5");
}
inline QLineEdit* fixedFirstSheet(const QWidget& owner)
{
    return named<QLineEdit>(owner, "Text6");
}
inline QLineEdit* fixedSheetCount(const QWidget& owner)
{
    return named<QLineEdit>(owner, "Text7");
}
inline QLineEdit* fixedAmount(const QWidget& owner)
{
    return named<QLineEdit>(owner, "Text9");
}
inline QPushButton* fixedWriteOff(const QWidget& owner)
{
    return named<QPushButton>(owner, "Command9");
}
// The scan-to-pay panel's boxes Text12 (0 the payer's code, 1 the total) and its cancel.
inline QLineEdit* scanBox(const QWidget& owner, int i)
{
    return ui::control<QLineEdit>(&owner, QStringLiteral("Text12_%1").arg(i));
}
inline QPushButton* scanCancel(const QWidget& owner)
{
    return named<QPushButton>(owner, "Command19");
}
// The buyer title library's keyword Text11, titles List2 and close button Command29.
inline QLineEdit* titleKeyword(const QWidget& owner)
{
    return named<QLineEdit>(owner, "Text11");
}
inline QListWidget* titleList(const QWidget& owner)
{
    return named<QListWidget>(owner, "List2");
}
inline QPushButton* titleClose(const QWidget& owner)
{
    return named<QPushButton>(owner, "Command29");
}

} // namespace desk
