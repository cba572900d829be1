#pragma once
// What the two customer statistics screens share: the button bar ("统计" opens the
// condition panel, "输出" hands the grid to the export window with the date tag, "退出"),
// the result grid GridKH with its even rows shaded, the operator's status bar, and the
// condition panel showPic with the offices (TreeView1) on the left, the screen's own
// conditions on the right above "确定" and "取消".
#include <QList>
#include <QStringList>

#include "common/listscreen.h"

class Grid;
class OverlayPanel;
class QPushButton;
class QVBoxLayout;
class TickTree;

class CustomerReportScreen : public ListScreen {
public:
    // The status bar: the operator's nine panels ("操作员", name, "部门", department, "岗位",
    // post, a spare panel, date, time), or three (a spare panel, " department",
    // " post name").
    enum class StatusPanels { Operator, DepartmentAndPost };
    CustomerReportScreen(const QString& formName, const QString& caption, const QString& exportTitle, StatusPanels status,
                         QWidget* parent = nullptr);

    void exportClicked();

protected:
    // The controls the screens built on this one fill and wire, each with its form control name beside it.
    Grid* m_resultGrid = nullptr;               // GridKH: result grid, numbered rows, even rows shaded
    OverlayPanel* m_conditionsPanel = nullptr;  // showPic: condition panel ("统计条件")
    QPushButton* m_panelOkButton = nullptr;     // Command5: condition panel's "确定": each screen runs its report on it

    // The right side of the panel, above "确定" and "取消".
    QVBoxLayout* conditionsColumn() const { return m_conditions; }
    // The ticked offices' codes; empty after telling "请选择区域!" when none is ticked.
    QStringList tickedOffices() const;
    // The header from a format string: columns split at "|", a leading "<" aligns left and
    // ">" right (no mark: the grid's general alignment), the caption with its trailing
    // blanks sets the column's width; the captions are shown without the blanks. The body emptied.
    void setHeaderFormat(const QString& format);
    // The rows after the header, numbered by the caller; even rows shaded from the second
    // column on, except the last row when it is a totals row.
    void showRows(const QList<QStringList>& rows, bool lastIsTotals);

private:
    // The controls by role, each with its form control name (its object name) beside it.
    QWidget* m_buttonBar = nullptr;             // Picture1: button bar over the grid
    QPushButton* m_runButton = nullptr;         // cmdTJ: run: "统计", opens the condition panel
    QPushButton* m_exportButton = nullptr;      // cmdExcel: export: "输出"
    QPushButton* m_exitButton = nullptr;        // cmdExit: close: "退出"
    TickTree* m_offices = nullptr;              // TreeView1: offices ("区域"), ticked, keys "X" + code
    QPushButton* m_panelCancelButton = nullptr; // cmdsubExit: condition panel's "取消": closes it
    QString m_exportTitle;
    QVBoxLayout* m_conditions = nullptr;
};
