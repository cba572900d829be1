#pragma once
// The customer screen (商户信息): the office, the search and the commands on the list
// (the action bar), the office's customers, one per list row (the list panel), and the
// details panel over the list for one customer (locking the list while it is open),
// with the rename frame within it. The screen wires them: it starts the edit of a
// listed customer, saves and deletes customers, searches, and shows a rename in the
// list and in the panel; it keeps the customer being edited.
#include "common/listscreen.h"

#include "parties/customeractionbar.h"
#include "parties/customerdetailspanel.h"
#include "parties/customerlistpanel.h"
#include "parties/customerrenameframe.h"
#include "parties/customers.h"

class QStatusBar;
class QVBoxLayout;

class frm客户信息 : public ListScreen {
public:
    explicit frm客户信息(QWidget* parent = nullptr);

    // Handlers (also driven by tests)
    void officeChosen();
    void 文本框清空();
    void addCustomer(); // 新增
    void editCustomer();   // 修改 (load for editing)
    void saveCustomer();   // 保存
    void removeCustomer(); // 删除
    void search();         // 查询
    void listClicked();
    void listDoubleClicked();
    void closePanel();
    // Rename (the screen's part: opening the frame, the new name shown, leaving it)
    void openRename();             // 更名处理
    void leaveRename();            // 退出更名

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildCustomerList(QVBoxLayout* root);
    void buildDetailsPanel();
    void wireUp();
    void renamed(const parties::customers::Change& change);
    void fitPanel();
    void openPanel();
    void hidePanel();

    // The office, the search and the commands on the list (Combo5 and Picture1).
    CustomerActionBar* m_actionBar = nullptr;
    QStatusBar* m_statusBar = nullptr;

    // The office's customers, one per row (MSFlexGrid1).
    CustomerListPanel* m_listPanel = nullptr;

    // The details panel (Picture3), with the rename frame (Frame2) within it.
    CustomerDetailsPanel* m_detailsPanel = nullptr;

    qint64 m_editId = 0; // the customer in the details panel; 0 for a new one
    QWidget* m_listArea = nullptr;
};
