#pragma once
// "押金处理": the deposits of a lease contract from collection to refund or rent.
// The cashier picks a contract in the tree of the operator's buildings; its open
// deposits, with those of the contracts it renews, are ticked and collected on a
// receipt; the collected ones are listed with their state, refunded through a
// payment claim or turned into rent by settling the contract's other receivables.
// Each job is a panel with its own state: the office, tree and search
// (DepositContractTree), the contract header with its renewal chain
// (DepositContractHeader), the open deposits (DepositOpenPanel), their collection
// status (DepositStatusPanel), the refund list (DepositRefundPanel) with the
// conversion's receivables inside it (DepositConversionPanel), the receipt lines
// (DepositReceiptPanel) and the collection strip with the commands
// (DepositCollectionStrip). The screen places and wires them, runs the collection,
// the refund, the conversion and the printing, and keeps the booking that awaits its
// printed receipt.
#include <QDate>
#include <QList>
#include <QWidget>
#include <functional>

#include "collection/depositbooking.h"
#include "collection/depositcollectionstrip.h"
#include "collection/depositcontractheader.h"
#include "collection/depositcontracttree.h"
#include "collection/depositopenpanel.h"
#include "collection/depositreceiptpanel.h"
#include "collection/depositrefundpanel.h"
#include "collection/deposits.h"
#include "collection/depositstatuspanel.h"

class QHBoxLayout;
class QLabel;
class QStatusBar;
class QTreeWidgetItem;
class QVBoxLayout;

class frm押金处理 : public QWidget {
public:
    explicit frm押金处理(QWidget* parent = nullptr);

    // Handlers, public for the screen's wiring and for tests. Grid rows count from 1.
    void TreeView4_NodeClick(QTreeWidgetItem* node);
    void MSFlexGrid1_Click(int row); // an open deposit ticked
    void MSFlexGrid5_Click(int row); // a conversion's receivable ticked
    void Command1_Click();  // 收款确定
    void Command16_Click(); // 票据打印
    void Command2_Click();  // 退款处理: the refund list
    void Command3_Click();  // closes the refund list
    void Command4_Click();  // 退款确定
    void Command5_Click();  // 押金转换 / 取消转换
    void Command7_Click();  // 转换确定
    void Command17_Click(); // 票据信息
    void Command20_Click(); // 收款情况查询

    // Books the receipt a print window handed back on the last collection's receivables.
    void 票据最终处理(const collection::deposits::Sheet& handBack);

private:
    // The panels, each with the controls it owns.
    collection::DepositContractTree* m_contracts = nullptr;          // Combo3, TreeView4 and the search bar Picture4
    collection::DepositContractHeader* m_header = nullptr;           // Frame10
    collection::DepositOpenPanel* m_openDeposits = nullptr;          // Frame3: MSFlexGrid1, Command20
    collection::DepositStatusPanel* m_status = nullptr;              // Frame8
    collection::DepositRefundPanel* m_refunds = nullptr;             // Frame1, with the conversion's Picture1
    collection::DepositReceiptPanel* m_receipt = nullptr;            // Frame5
    collection::DepositCollectionStrip* m_collectionStrip = nullptr; // Frame4
    QStatusBar* m_statusBar = nullptr;                               // StatusBar1
    QLabel* m_progressPanel = nullptr;                               // StatusBar1's seventh panel: the progress text

    void buildControls();
    void connectControls();
    void openingLists();
    void clearContract();
    void fillConvertible();
    // A tick of a row of `rows` (the open deposits or the conversion's receivables).
    void tickSource(collection::TickedSourceRows& rows, int row);
    bool 票据明细处理(const collection::deposits::SourceRow& row, bool adding);
    void fillRefundList();
    void fillStatusList();
    collection::deposits::Operator user() const;
    collection::deposits::ReceiptBooking receiptBooking() const;
    void afterBookingWithoutPrint();
    void setProgress(const QString& text);
    // Runs database work; a failure shows the lists again, clears the progress text and gives false.
    bool guarded(const std::function<void()>& work);
    // The same, the failure told by its number, a blank and its description.
    bool guardedNumbered(const std::function<void()>& work);

    // The booking that awaits its printed receipt: the receivables of the last
    // collection or conversion, which it was, and the collection's date.
    QList<qint64> m_pending;
    bool m_pendingConversion = false;
    QDate m_pendingDate;
};
