#pragma once
// The report as a comprehensive monthly report screen shows it: the title over the
// grid, the grid (three heading rows, the run's rows, the totals row last) with the
// row clicked last marked, and the drill button laid over a figure's cell once it is
// clicked. It keeps the run's rows as shown; the screen lays the title and the grid
// out and drills.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Grid;
class QBoxLayout;
class QLabel;
class QObject;
class QRect;
class QToolButton;
class QWidget;

namespace reports::monthlyform {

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

    // The title, then the grid taking the spare height, in `column`.
    void placeIn(QBoxLayout* column);
    // The grid at `grid` on the screen, the title over its middle at `titleTop`.
    void placeAt(const QRect& grid, int titleTop);
    void setTitle(const QString& title);
    // The header of `form` for the grouping `groupingWord` over no rows.
    void resetHeader(const Descriptor& form, const QString& groupingWord);
    // The totals row made the current row, the grid not scrolled to it.
    void leaveTotalsRowCurrent();
    void refreshMerges();
    void hideDrillButton();
    // `clicked` runs on a click of the drill button.
    void whenDrillClicked(QObject* context, std::function<void()> clicked);
    // The grid's current cell and how many rows it has.
    int currentRow() const;
    int currentCol() const;
    int rowCount() const;
    // The grid's place on its parent and on `ancestor`; the title's top on its parent.
    QRect gridGeometry() const;
    QRect gridRectOn(const QWidget* ancestor) const;
    int titleTop() const;
    // The grid's rows as the month sheet takes them.
    QList<QStringList> sheetRows(const Descriptor& form) const;

private:
    QLabel* m_titleLabel = nullptr;       // Label1(0): the report's title over the grid
    Grid* m_reportGrid = nullptr;         // MSFlexGrid1: the report: three heading rows, the body, the totals row last
    QToolButton* m_drillButton = nullptr; // Command10: drill-down of the clicked figure, laid over its cell: "统计详细信息"

    QWidget* m_screen;
    const Descriptor& m_form;
    QList<QStringList> m_shownRows; // the body of the report shown
    QString m_drillTag;             // the column the drill button was last offered for
};

} // namespace reports::monthlyform
