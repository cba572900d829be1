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

    QComboBox* Combo1 = nullptr; // office
    TickTree* TreeView1 = nullptr;
    QCheckBox* Check2 = nullptr;
    DateBox* DTPicker1 = nullptr;
    DateBox* DTPicker2 = nullptr;
    QComboBox* Combo2 = nullptr; // payment methods
    QComboBox* Combo3 = nullptr; // collectors (daily report only)
    QPushButton* Command1[3] = {};

protected:
    void fillGrid(const report::Rows& rows) override;

private:
    void loadLists();
    Kind m_kind;
};
