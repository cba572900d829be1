#pragma once
// The window of the daily collection report (收款日报表) and of the receipts-and-refunds
// list (收退款明细统计), which is the same window without the collector list, with the
// display names of the fee items for leaves and its own computation and grid.
#include <QComboBox>

#include "common/reportframe.h"
#include "reports/dailycollections.h"

class DateBox;
class QCheckBox;
class QPushButton;

class DailyCollectionScreen : public ReportScreen {
public:
    enum class Kind { Daily, ReceiptsAndRefunds };
    DailyCollectionScreen(Kind kind, const QString& formName, const QString& caption, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    reports::DailyConditions conditions() const;
    // "统计", "输出".
    bool runClicked();
    void exportClicked();

protected:
    void fillGrid(const report::Rows& rows) override;

private:
    // The controls by role, each with its form control name (its object name) beside it.
    QComboBox* m_office = nullptr;  // Combo1: office ("选择管理处"), code in the item data
    TickTree* m_feeItems = nullptr; // TreeView1: fee items ("收费项目"), ticked, leaves keyed "X" + code (display name in the other)
    QCheckBox* m_allFeeItems = nullptr;   // Check2: fee items: tick all over TreeView1
    DateBox* m_fromDate = nullptr;        // DTPicker1: collection date ("收款日期") from
    DateBox* m_toDate = nullptr;          // DTPicker2: collection date to
    QComboBox* m_paymentMethod = nullptr; // Combo2: payment methods ("收款方式")
    QComboBox* m_collector = nullptr;     // Combo3: collector ("收款人"), daily report only (nullptr in the other)
    QPushButton* m_barButtons[3] = {};    // Command1: 0 run "统计", 1 export "输出", 2 close "退出"

    void loadLists();
    Kind m_kind;
};
