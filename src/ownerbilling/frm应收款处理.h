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
    void officeChosen(); // cobGYD
    void doorsClicked(); // List1
    void fillRooms(); // ShouDatatoList4
    void allTicked(int which); // Check1..Check4: select all or none
    void receiptTypeChosen(); // Combo1
    void deletionOfficeChosen(); // Combo2
    void deletionDoorChosen(); // Combo3
    void deletionRoomClicked(); // List5
    void noticeClicked(); // Grid2
    void generateClicked(); // Command2: 生成应收
    void printClicked(); // CmdPrint: 打印通知单
    void openReprintClicked(); // Command6: 重打通知单
    void reprintClicked(); // Command8: 确定 (reprint)
    void openDeletionClicked(); // Command1: 通知单删除
    void backToGenerationClicked(); // Command3: 返回生成界面
    void batchDeleteClicked(); // Command4: 开始批处理删除
    void deleteChosenClicked(); // Command11: 删除所选通知单

    // The bill print window is shown modally by default; a test takes the request instead.
    std::function<void(const ownerbilling::BillPrintRequest&)> showBillWindow;

    // The generation side
    QWidget* m_officeStrip = nullptr;     // Picture2: the office and generation strip
    CodedCombo* m_office = nullptr;       // cobGYD: the office bills are made for: "code name", the code as item data
    QLineEdit* m_months[2] = {};          // Text5: the generation months "应收账生成 年月范围设置", 0 from, 1 to
    QRadioButton* m_billed[2] = {};       // Option1: who is billed, 0 "业主", 1 "租赁户"
    QPushButton* m_generate = nullptr;    // Command2: "生成应收"
    QLabel* m_note = nullptr;             // labText: the note "说明:生成应收账后,才能打印通知单!"
    QPushButton* m_exit = nullptr;        // Command5: "退出"
    // Picture3: the left column of the doors, fee items and house kinds boxes
    QWidget* m_leftColumn = nullptr;
    QWidget* m_doorsBox = nullptr;        // Picture4: the doors
    QListWidget* m_doors = nullptr;       // List1: "地址(门牌)"
    QCheckBox* m_allDoors = nullptr;      // Check1: "全选" the doors
    QWidget* m_feeItemsBox = nullptr;     // Picture5: the fee items
    QListWidget* m_feeItems = nullptr;    // List2: "选择收费项目", the code beside the number
    QCheckBox* m_allFeeItems = nullptr;   // Check2: "全选" the fee items
    QWidget* m_naturesBox = nullptr;      // Picture6: the house kinds
    QListWidget* m_natures = nullptr;     // List3: "选择房屋性质", the code beside the number
    QCheckBox* m_allNatures = nullptr;    // Check3: "全选" the house kinds
    QWidget* m_roomsBox = nullptr;        // Picture7: the rooms
    QLabel* m_roomsCaption = nullptr;     // Label2_4: the room list's caption, naming who is billed
    QListWidget* m_rooms = nullptr;       // List4: "地址(室号)列表"
    QCheckBox* m_allRooms = nullptr;      // Check4: "全选" the rooms
    // Each list entry keeps its record's number as item data.
    // The print box
    QWidget* m_printBox = nullptr;             // Picture8: "打印通知单"
    QComboBox* m_receiptTypeBox = nullptr;     // Combo1: the receipt type "票据类型"
    CodedCombo* m_receiptBook = nullptr;       // Combo4: the receipt book: "book type", the book as item data
    QComboBox* m_blankSheets = nullptr;        // Combo5: the book's blank sheets (kept, never shown), the sheet id as item data
    QLineEdit* m_monthsPerBill = nullptr;      // Text7: "合并月份数"
    QCheckBox* m_mergeMonths = nullptr;        // Check5: "按月份合并打印"
    QCheckBox* m_differenceOnly = nullptr;     // Check8: "只打印差额（备注为差额的应收）"
    QPushButton* m_print = nullptr;            // CmdPrint: "打印通知单"
    QPushButton* m_openReprint = nullptr;      // Command6: "重打通知单"
    QPushButton* m_openDeletion = nullptr;     // Command1: "通知单删除" (opens the deletion panel)
    // The reprint panel
    QFrame* m_reprintPanel = nullptr;          // Picture9: "请输入重打票据编号"
    QLineEdit* m_reprintSheets[2] = {};        // Text1: the reprint sheets, 0 "开始票据号", 1 "截止票据号"
    QPushButton* m_reprintOk = nullptr;        // Command8: "确定"
    QPushButton* m_closeReprint = nullptr;     // Command7: "关闭"
    // The notice deletion panel
    QFrame* m_deletionPanel = nullptr;         // Picture1
    CodedCombo* m_deletionOffice = nullptr;    // Combo2: the office whose bills are deleted: "code name", the code as item data
    QComboBox* m_deletionDoor = nullptr;       // Combo3: the door "门牌"
    QListWidget* m_deletionRooms = nullptr;    // List5: "室/住户", each entry's record number as item data
    QCheckBox* m_showLeft = nullptr;           // Check6: "显示已退户的业户"
    QLineEdit* m_householdInfo[2] = {};        // Text6 (read-only): 0 "业户姓名", 1 "通知单数"
    Grid* m_notices = nullptr;                 // Grid2: the notices "付款通知单列表", the bill's id and book in hidden columns
    Grid* m_noticeLines = nullptr;             // Grid3: the chosen notice's receivables "对应通知单应收明细列表"
    QPushButton* m_deleteChosen = nullptr;     // Command11: "删除所选通知单"
    QCheckBox* m_withReceivables = nullptr;    // Check7: "同时删除应收账"
    QLineEdit* m_deletionMonths[2] = {};       // Text8: the batch deletion months, 0 from, 1 to
    QRadioButton* m_deletionScope[3] = {};     // Option2: the batch deletion's scope, 0 "按小区/管理处", 1 "按所选门牌", 2 "按所选住户"
    QPushButton* m_batchDelete = nullptr;      // Command4: "开始批处理删除"
    QPushButton* m_backToGeneration = nullptr; // Command3: "返回生成界面"
    QStatusBar* m_statusBar = nullptr;         // StatusBar1: the panels of m_panel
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
