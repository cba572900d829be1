#pragma once
// The collection summary window (menu "收款汇总表"): per ticked office, fee class and
// fee item what was collected, with office subtotals and a total; "明细" (or "…")
// opens the receipt lines and collections without receipt behind a row in the
// detail frame laid over the summary.
#include <QComboBox>

#include "common/reportframe.h"
#include "reports/collectionsummary.h"

class DateBox;
class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;

class frm收款汇总表 : public ReportScreen {
public:
    explicit frm收款汇总表(QWidget* parent = nullptr);

    reports::SummaryConditions conditions() const;
    bool runClicked();
    void exportClicked();
    void printClicked();
    void printClicked(PrintSurface& printer);
    // A click on the summary grid: "明细" opens the detail, elsewhere the row is highlighted.
    void summaryClicked(int row, int col);
    // "…": the detail of the current row, the button bar left usable.
    void ellipsisClicked();
    void closeDetail();
    void exportDetail();
    void detailClicked(int row);
    // The title of the summary frame ("收款汇总统计表" until a run).
    QString frameCaption() const { return m_frameCaption; }
    bool isDetailRunning() const;

protected:
    void fillGrid(const report::Rows& rows) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The controls by role, each with its form control name (its object name) beside it.
    // Conditions
    QListWidget* m_offices = nullptr;      // List1: offices ("管理项目"), chosen by selection, code in the item data
    QCheckBox* m_allOffices = nullptr;     // Check1: offices: select all
    TickTree* m_feeItems = nullptr;        // TreeView1: fee items ("收费项目"), ticked, current items, leaves keyed "X" + code
    QCheckBox* m_allFeeItems = nullptr;    // Check2: fee items: tick all over TreeView1
    QComboBox* m_summaryMode = nullptr;    // Combo4: summary mode ("统计方式")
    QComboBox* m_paymentMethod = nullptr;  // Combo2: payment methods ("收款方式")
    DateBox* m_fromDate = nullptr;         // DTPicker1: collection date ("收款日期") from
    DateBox* m_toDate = nullptr;           // DTPicker2: collection date to
    QPushButton* m_barButtons[4] = {};     // Command1: 0 run "统计", 1 export "输出EXCEL", 2 close "退出", 3 print "打印"
    QPushButton* m_detailButton = nullptr; // Command2: "…" under the grid: the current row's detail, the bar left usable
    // The detail frame ("收费明细清单"), over the summary
    QGroupBox* m_detailFrame = nullptr;          // Frame3: the frame itself, hidden until a detail opens
    Grid* m_detailGrid = nullptr;                // MSFlexGrid2: receipt lines and collections without receipt behind the row
    QPushButton* m_detailCloseButton = nullptr;  // Command3: close the detail: "关闭"
    QPushButton* m_detailExportButton = nullptr; // Command4: export the detail: "输出EXCEL"

    void openDetail(bool lockBar);
    void placeDetail();
    void setBarEnabled(bool on);
    void showDetail(const report::Rows& rows);
    // Highlights a row unless its label names a total.
    void highlight(Grid* grid, int row, const QString& label, int& remembered, const QStringList& totals);
    ReportRunner* m_detailRunner = nullptr;
    QString m_frameCaption;
    QList<reports::ShownRow> m_summary; // the summary as listed, one per grid row
    QList<reports::ShownRow> m_detail;  // the detail as listed
    int m_summaryMark = 0;
    int m_detailMark = 0;
};
