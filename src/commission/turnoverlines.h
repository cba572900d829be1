#pragma once
// The turnover records listed in the turnover screen's grid (MSFlexGrid1), one kept
// line per grid row in order (the grid is neither sorted nor thinned), and the cell
// editor (Text2) that takes a typed turnover, yearly amount or remark into its row's
// line. The grid shows the lines; nothing is read back from its cells.
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

#include "commission/turnover.h"

class Grid;
class QEvent;
class QLineEdit;

class TurnoverLines : public QObject {
    Q_OBJECT
public:
    // Owned by the grid's viewport and made before the editor in it, so that it goes
    // first when the screen closes and the editor's last focus-out reaches no filter.
    explicit TurnoverLines(Grid* grid);

    // Whether 应收金额 takes a typed figure when the editor is left (a yearly basis).
    std::function<bool()> amountIsTyped;
    // A typed turnover taken into its row's line (the editor hidden), to compute its commission.
    std::function<void(int row, const QString& number)> onTurnoverTyped;

    // The grid and the kept lines emptied, no row highlighted.
    void clear();
    void append(const QList<commission::turnover::TurnoverLine>& rows);
    const QList<commission::turnover::TurnoverLine>& lines() const { return m_lines; }
    // Whether grid row `row` (from 1) has a kept line, and that line.
    bool holds(int row) const { return row >= 1 && row <= m_lines.size(); }
    const commission::turnover::TurnoverLine& lineAt(int row) const { return m_lines.at(row - 1); }

    // The row shown highlighted (one at a time); no row remembered as highlighted.
    void highlight(int row);
    void forgetHighlight();

    // The editor over the cell with the line's text (a figure in its typed form).
    void openEditor(int row, int col, bool formatted);
    void hideEditor();
    // Enter in the editor: false when the typed text is refused (the editor kept).
    bool editorEntered();
    // The editor losing the focus.
    void editorLeft();

    // The row's line after its commission was computed: the figures and the standard's
    // terms taken, or the turnover (and the amount) dropped on a refusal.
    void takeCommission(int row, const commission::turnover::Commission& c);
    // The row's record deleted: its figures, remark and id dropped.
    void forgetRecord(int row);
    // The row's receivable generated.
    void markSettled(int row, qint64 receivableId);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLineEdit* cellEditor = nullptr; // Text2: cell editor, over the cell being edited
    int 编辑行号 = -1;               // the grid row and column the editor was opened on
    int 编辑列号 = -1;

    commission::turnover::TurnoverLine& line(int row) { return m_lines[row - 1]; }
    void showLine(int row);
    // A figure the editor accepted (turnover, or the yearly amount) into the row's line.
    void setTypedFigure(int row, int col, const QString& number);

    Grid* m_grid;
    QList<commission::turnover::TurnoverLine> m_lines;
    int m_highlighted = -1;
    bool m_editorBusy = false;
};
