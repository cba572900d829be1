#pragma once
// The second owner billing screen (应收帐处理): the clerk chooses an office, ticks
// buildings, fee items, house natures and the owners' households (or their tenants),
// generates their receivables for a range of months, prints their bills (one a month
// or merged months) on a chosen receipt type, reprints a range, and on the deletion
// panel deletes bills with or without their receivables. Rules and data:
// ownerbilling/naturebilling.h; the bill print window: frm业主账单打印. This class
// wires the controls.
#include <QWidget>

#include "common/fields.h"
#include "ownerbilling/naturebilling.h"

class Grid;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStatusBar;
namespace ownerbilling {
struct BillPrintRequest;
}

class frm应收款处理 : public QWidget {
public:
    explicit frm应收款处理(QWidget* parent = nullptr);

    // Handlers, public so that a test drives them as a user would.
    void cobGYD_Click();
    void List1_Click();
    void ShouDatatoList4();
    void Check_Click(int which); // Check1..Check4: select all or none
    void Combo1_Click();
    void Combo2_Click();
    void Combo3_Click();
    void List5_Click();
    void Grid2_Click();
    void Command2_Click();  // 生成应收
    void CmdPrint_Click();  // 打印通知单
    void Command6_Click();  // 重打通知单
    void Command8_Click();  // 确定 (reprint)
    void Command1_Click();  // 通知单删除
    void Command3_Click();  // 返回生成界面
    void Command4_Click();  // 开始批处理删除
    void Command11_Click(); // 删除所选通知单

    // The bill print window is shown modally by default; a test takes the request instead.
    std::function<void(const ownerbilling::BillPrintRequest&)> showBillWindow;

    CodedCombo* cobGYD;               // the office bills are made for: "code name", the code as item data
    CodedCombo* Combo2;               // the office whose bills are deleted, likewise
    CodedCombo* Combo4;               // the receipt book: "book type", the book as item data
    QComboBox *Combo1, *Combo3, *Combo5;
    QLineEdit *Text5[2], *Text7, *Text1[2], *Text8[2], *Text6[2];
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Command8, *Command11, *CmdPrint;
    QRadioButton *Option1[2], *Option2[3];
    QCheckBox *Check1, *Check2, *Check3, *Check4, *Check5, *Check6, *Check7, *Check8;
    QListWidget *List1, *List2, *List3, *List4, *List5;
    QLabel *labText, *Label2_4;
    QWidget *Picture2, *Picture3, *Picture4, *Picture5, *Picture6, *Picture7, *Picture8;
    QFrame *Picture1, *Picture9;
    Grid *Grid2, *Grid3;
    QStatusBar* StatusBar1;
    QLabel* m_panel[9];

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildUi();
    QWidget* buildDeletionPanel();
    QWidget* buildReprintPanel();
    QString officeCode(const CodedCombo* box) const;
    // The kept bill of a Grid2 row; nullptr for none.
    const ownerbilling::HouseholdBill* billAt(int row) const;
    QList<ownerbilling::HouseholdBill> m_bills; // the household's bills, one per Grid2 row
    QStringList tickedCodes(QListWidget* list) const;
    QList<qint64> tickedIds(QListWidget* list) const;
    bool selectionChecks(ownerbilling::BillRequest& r, QStringList& natures);
    void handOver(ownerbilling::BillPrintRequest r);
    void setBusy(bool busy);
    void placeDeletionPanel();

    QList<ownerbilling::BillReceiptEntry> m_receiptTypes;
    QList<ownerbilling::ListEntry> m_items;
    bool m_clearingBuildings = false;
    // The selection the last reprint check built.
    ownerbilling::BillRequest m_reprint;
    QStringList m_reprintNatures;
};
