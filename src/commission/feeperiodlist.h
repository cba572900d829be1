#pragma once
// The fee periods of one contract's fee item on the fee standard screen: the list
// (MSFlexGrid1) with the totals over the periods (合计金额, 总天(月)数). The list
// keeps the periods it read, one stored period per list row; the screen lays the
// list and the totals out and loads the period the user clicks.
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

#include "contracts/feeperiods.h"

class Grid;
class QBoxLayout;
class QLabel;

class FeePeriodList : public QObject {
public:
    explicit FeePeriodList(QObject* owner);

    // The list, its rows and the totals emptied.
    void clear();
    // Lists the periods of the contract's fee item with their totals; gives the
    // listed periods' ends, in list order.
    QList<QDate> list(const QString& contractNo, const QString& itemCode);
    // The total of days (months) left empty, as it is once the last period is gone.
    void clearDays();

    // The period of a list row, nullptr for none.
    const contracts::FeePeriod* periodAt(int row) const;
    // The period of the current row (0, nullptr: none).
    qint64 currentPeriodId() const;
    const contracts::FeePeriod* currentPeriod() const;
    // The row listing the period `id`, 0 when none does.
    int rowOf(qint64 id) const;
    // The commission mode saved for the period of `row`, shown in its hidden cells.
    void setMode(int row, const QString& code, const QString& name);

    // The list's last row (0: no period listed) and its current row (-1: none).
    int lastRow() const;
    int currentRow() const;
    // Makes `row` current (-1: none); select() also moves to its first column.
    void setCurrentRow(int row);
    void select(int row);

    // The list into `column`, taking its free height; the totals with their captions
    // ("合计金额：", "总天(月)数：") into `row`.
    void addListTo(QBoxLayout* column) const;
    void addTotalsTo(QBoxLayout* row) const;
    // A row clicked by the user, and the current row changed (by a click or a command).
    std::function<void(int row)> onRowClicked;
    std::function<void()> onCurrentChanged;

private:
    Grid* grid = nullptr;       // MSFlexGrid1: 收费标准明细
    QLabel* totalBox = nullptr; // Text6: 合计金额
    QLabel* daysBox = nullptr;  // Label3: 总天(月)数
    QList<contracts::FeePeriod> m_rows; // one per list row, in list order
};
