#pragma once
// The owner screen: the office and the commands on its owners (the action bar), the
// owners of the office, one per list row (the list panel), and three panels over the
// list: one owner's edit panel, the holdings of an owner with the unit picker, and the
// fee standards of a household account. The screen wires them: it starts and saves
// an owner's edit, ends and deletes owners, opens the panels over the list and locks
// the list while one is open.
#include "common/listscreen.h"

#include "parties/owneractionbar.h"
#include "parties/ownereditpanel.h"
#include "parties/ownerfeepanel.h"
#include "parties/ownerholdingspanel.h"
#include "parties/ownerlistpanel.h"

class QStatusBar;

class Frm业主信息 : public ListScreen {
public:
    explicit Frm业主信息(QWidget* parent = nullptr);

    // The owner list and its commands
    void officeChosen();
    void rowClick();
    void addOwner();    // 新增
    void editOwner();   // 修改
    void saveOwner();   // 保存
    void closeEdit();   // 关闭
    void endOwner();    // 终止
    void removeOwner(); // 删除
    // The panels over the list
    void showHoldings(); // 产业设置
    void openFees();     // 收费标准设置

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildUi();
    void wireUp();
    // The commands on a chosen owner, with the holdings panel's 收费标准设置 beside them.
    void enableOwnerCommands(bool on);
    void lockList(bool locked);
    void centre(QWidget* panel);

    OwnerActionBar* m_actionBar = nullptr;         // Combo1 and Command1 … Command6
    OwnerListPanel* m_listPanel = nullptr;         // MSFlexGrid1
    OwnerEditPanel* m_editPanel = nullptr;         // Picture4
    OwnerHoldingsPanel* m_holdingsPanel = nullptr; // Picture2, with its unit picker Picture5
    OwnerFeePanel* m_feePanel = nullptr;           // Picture7
    QStatusBar* m_statusBar = nullptr;
    QWidget* m_area = nullptr; // the list's area, the panels laid over it
};
