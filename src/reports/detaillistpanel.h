#pragma once
// The receivables behind a figure of a detail summary (Picture2, "统计详细信息"), laid
// over the summary grid as large as it: the order they are read in, the list with its
// summary lines merged and its even rows striped, its export through the export window
// and its close. The screen reads the list of the figure clicked; the panel shows it.
#include <QObject>
#include <functional>

#include "reports/detailsummary.h"

class Grid;
class OverlayPanel;
class QDate;
class QPushButton;
class QRadioButton;
class QRect;
class QWidget;

class DetailListPanel : public QObject {
public:
    // The panel lies over `screen`; its export caption is the report's own.
    DetailListPanel(reports::detailsummary::Kind kind, QWidget* screen);

    // The order chosen for the next list.
    reports::detailsummary::ListOrder order() const;
    // Fills the list with `list` and opens the panel over `over` (the screen's coordinates).
    void show(const reports::detailsummary::DetailList& list, const QRect& over);
    // The list to the export window, headed by the report month.
    void exportList(const QDate& month);
    bool isOpen() const;
    void close();
    // `clicked` runs on a click of "输出EXCEL".
    void whenExportClicked(std::function<void()> clicked);

private:
    // The controls by role, each with its form control name (its object name) beside it.
    OverlayPanel* m_panel = nullptr;                   // Picture2: the panel
    QRadioButton* m_listOrder[2] = {nullptr, nullptr}; // Option5: list order: 0 "按年月排序", 1 "按项目排序"
    QPushButton* m_exportButton = nullptr;             // Command11: export: "输出EXCEL" ("输出Excel" in 综合月明细汇总表)
    QPushButton* m_closeButton = nullptr;              // Command12: close: "关闭"
    Grid* m_listGrid = nullptr;                        // MSFlexGrid2: the list of receivables
    reports::detailsummary::Kind m_kind;
};
