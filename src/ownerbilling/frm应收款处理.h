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
    // Combo1: the receipt type "票据类型"; Combo3: the door "门牌" of the deletion panel;
    // Combo5: the book's blank sheets (kept, never shown), the sheet id as item data.
    QComboBox *Combo1, *Combo3, *Combo5;
    // Text5: the generation months "应收账生成 年月范围设置", 0 from, 1 to; Text7: "合并月份数";
    // Text1: the reprint sheets, 0 "开始票据号", 1 "截止票据号"; Text8: the batch deletion months,
    // 0 from, 1 to; Text6 (read-only): 0 "业户姓名", 1 "通知单数".
    QLineEdit *Text5[2], *Text7, *Text1[2], *Text8[2], *Text6[2];
    // Command2 "生成应收", CmdPrint "打印通知单", Command6 "重打通知单", Command1 "通知单删除" (opens
    // the deletion panel), Command5 "退出"; on the deletion panel Command11 "删除所选通知单", Command4
    // "开始批处理删除", Command3 "返回生成界面"; on the reprint panel Command8 "确定", Command7 "关闭".
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Command8, *Command11, *CmdPrint;
    // Option1: who is billed, 0 "业主", 1 "租赁户"; Option2: the batch deletion's scope,
    // 0 "按小区/管理处", 1 "按所选门牌", 2 "按所选住户".
    QRadioButton *Option1[2], *Option2[3];
    // "全选": Check1 the doors, Check2 the fee items, Check3 the house kinds, Check4 the rooms;
    // Check5 "按月份合并打印", Check8 "只打印差额（备注为差额的应收）"; on the deletion panel
    // Check6 "显示已退户的业户", Check7 "同时删除应收账".
    QCheckBox *Check1, *Check2, *Check3, *Check4, *Check5, *Check6, *Check7, *Check8;
    // List1 "地址(门牌)", List2 "选择收费项目", List3 "选择房屋性质", List4 "地址(室号)列表";
    // List5 the deletion panel's "室/住户". Each entry keeps its record's number as item data;
    // List2 and List3 their codes beside it.
    QListWidget *List1, *List2, *List3, *List4, *List5;
    // labText: the note "说明:生成应收账后,才能打印通知单!"; Label2_4: the room list's caption, naming who is billed.
    QLabel *labText, *Label2_4;
    // Picture2: the office and generation strip; Picture3: the left column of Picture4 (doors),
    // Picture5 (fee items) and Picture6 (house kinds); Picture7: the rooms; Picture8: "打印通知单".
    QWidget *Picture2, *Picture3, *Picture4, *Picture5, *Picture6, *Picture7, *Picture8;
    // Picture1: the notice deletion panel; Picture9: the reprint panel "请输入重打票据编号".
    QFrame *Picture1, *Picture9;
    // Grid2: the notices "付款通知单列表", the bill's id and book in hidden columns;
    // Grid3: the chosen notice's receivables "对应通知单应收明细列表".
    Grid *Grid2, *Grid3;
    QStatusBar* StatusBar1; // the panels of m_panel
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
