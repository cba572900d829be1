#pragma once
// The violations of one registration on the violation screen (MSFlexGrid1): one row a
// violation under a heading row, its id kept as the row's data (and in a hidden
// column). It knows which violation is picked; the screen says when.
#include "common/grid.h"
#include "fitout/violations.h"

class ViolationList : public Grid {
public:
    explicit ViolationList(QWidget* screen);

    // The heading row and the violations, in the order given.
    void showAll(const QList<fitout::Violation>& list);
    // Writes a violation into a row (its number, fields, state and id).
    void fillRow(int row, const fitout::Violation& v);
    // Adds a row at the end for a violation just recorded, makes it current and picked.
    void appendCurrent();
    // The state column of the current row.
    void setCurrentHandling(const QString& text);
    // Selects the current row across every column.
    void selectWholeRow();

    // The violation of the current row, 0 for none.
    qint64 currentViolation() const;
    bool hasViolations() const { return Rows() > 1; }
    // A violation picked since the list was loaded.
    bool picked() const { return m_picked; }
    void setPicked() { m_picked = true; }

private:
    bool m_picked = false;
};
