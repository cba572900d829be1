#pragma once
// The report as a comprehensive monthly report screen shows it: the title over the
// grid, the grid (three heading rows, the run's rows, the totals row last) with the
// row clicked last marked, and the drill button laid over a figure's cell once it is
// clicked. It keeps the run's rows as shown; the screen lays the title and the grid
// out and drills.
#include <QList>
#include <QString>
#include <QStringList>

class Grid;
class QLabel;
class QToolButton;
class QWidget;

namespace monthlyform {

struct Descriptor;

class ReportView {
public:
    // The parts lie on `screen` and follow `form`'s columns.
    ReportView(QWidget* screen, const Descriptor& form);

    // The title and the grid on the screen.
    void buildTitleAndGrid(const QString& title);
    // The drill button on the screen, hidden.
    void buildDrillButton();

    // The run's rows under the heading rows; the label column widens to its longest
    // label, so that no office or address is cut.
    void showRows(const QList<QStringList>& rows);
    // The texts of the report row shown on grid row `gridRow` (the body begins under the
    // three heading rows), as the run gave them; empty outside the body.
    QStringList shownRow(int gridRow) const { return m_shownRows.value(gridRow - 3); }
    // The column the drill button was last offered for (its tag), empty before.
    QString drillTag() const { return m_drillTag; }

    // A data row's figures marked, and the drill button over the cell of a drill column.
    void reportCellClicked(int row, int col); // MSFlexGrid1

    int MarkedRow = 0; // the grid row marked last, 0 when none

    QLabel* m_titleLabel = nullptr;       // Label1(0): the report's title over the grid
    Grid* m_reportGrid = nullptr;         // MSFlexGrid1: the report: three heading rows, the body, the totals row last
    QToolButton* m_drillButton = nullptr; // Command10: drill-down of the clicked figure, laid over its cell: "统计详细信息"

private:
    QWidget* m_screen;
    const Descriptor& m_form;
    QList<QStringList> m_shownRows; // the body of the report shown
    QString m_drillTag;             // the column the drill button was last offered for
};

} // namespace monthlyform
