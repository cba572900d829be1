#pragma once
// The renewal screen's check list ("应收账款信息"): each fee period of the old contract
// checked against its receivables, one row per period with its tick ("√") or what is
// still to do, the note that only a fully ticked list renews, and the office's
// tolerance ("差额基数") the check allows. The list keeps the rows it checked and
// whether the last check went through every period. Its controls stand in the frame
// it is given; the screen lays them out.
#include <QList>
#include <QObject>

#include "common/decimal.h"
#include "ending/renewal.h"

class Grid;
class QBoxLayout;
class QLabel;
class QWidget;

class RenewalCheckList : public QObject {
    Q_OBJECT
public:
    // Builds the controls in `frame`.
    explicit RenewalCheckList(QWidget* frame);

    // The list into the screen's frame.
    void placeList(QBoxLayout* frame, int stretch);
    // The note (stretching) and the tolerance into the line over the list.
    void placeNotes(QBoxLayout* line);
    // The office's tolerance, shown beside the list when it is not zero.
    void setTolerance(const Decimal& tolerance);
    Decimal tolerance() const { return m_tolerance; }

    // Empties the list; whether it was checked stays as it was.
    void clear();
    // The list counts as not checked (another contract was chosen).
    void forget() { m_checked = false; }
    // Empties the list and checks `periods` in turn with the contract's `area`; the
    // check counts only when it went through every period.
    void check(const QList<qint64>& periods, const Decimal& area);
    // Whether the last check went through every period.
    bool checked() const { return m_checked; }
    // Every row of the list ticked ("√"); true for an empty list.
    bool allTicked() const;

private:
    // Controls by role, the control name beside each.
    QLabel* checkNote = nullptr;      // Label2: only fully ticked lists can be renewed
    QLabel* toleranceLabel = nullptr; // Label1_16 "差额基数：…"
    Grid* m_receivables = nullptr; // MSFlexGrid2: the receivables to check, with their tick column

    void addRow(const ending::renewal::CheckRow& r);

    QList<ending::renewal::CheckRow> m_rows; // one per row of the list
    Decimal m_tolerance;
    bool m_checked = false;
};
