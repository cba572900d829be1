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

    // The controls keep the form's names (tests reach them by these names).
    QComboBox* Combo1 = nullptr;   // office ("选择管理处"), code in the item data
    TickTree* TreeView1 = nullptr; // fee items ("收费项目"), ticked, leaves keyed "X" + code (display name in the other)
    QCheckBox* Check2 = nullptr;   // fee items: tick all over TreeView1
    DateBox* DTPicker1 = nullptr;  // collection date ("收款日期") from
    DateBox* DTPicker2 = nullptr;  // collection date to
    QComboBox* Combo2 = nullptr;   // payment methods ("收款方式")
    QComboBox* Combo3 = nullptr;   // collector ("收款人"), daily report only (nullptr in the other)
    QPushButton* Command1[3] = {}; // 0 run "统计", 1 export "输出", 2 close "退出"

protected:
    void fillGrid(const report::Rows& rows) override;

private:
    void loadLists();
    Kind m_kind;
};
