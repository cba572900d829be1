#pragma once
// "收款情况列表": what a front desk payer has been charged and paid, by fee item or
// by month, coloured by due and collected; ticking "显示本客户其他收费" shows the
// payer's other-items receipts in its place. The panel keeps the rows it lists;
// the screen names the payer and lays the panel over its receivables.
#include <QFrame>
#include <QList>
#include <functional>

#include "collection/deskchoices.h"
#include "collection/payers.h"

class Grid;
class QCheckBox;
class QRadioButton;

namespace collection {

class DeskHistoryPanel : public QFrame {
    Q_OBJECT
public:
    explicit DeskHistoryPanel(QWidget* screen);

    // Runs the panel's reads the way the screen runs its own (busy pointer, its
    // failure message naming the step).
    std::function<void(const QString& what, const std::function<void()>& work)> guarded;
    // A sort choice was clicked: the screen lists its payer again.
    std::function<void()> sortChanged;
    // "显示本客户其他收费" (Check7) clicked: the screen names the payer to list.
    std::function<void()> otherItemsClicked;

    // Lists the payer's receivables and collections in the chosen order.
    void showHistory(HistoryPayer kind, const QString& key);
    // "显示本客户其他收费": the other-items receipts of the payer named `payerName`
    // issued by `department`, or the history again when unticked.
    void Check7_Click(const QString& department, const QString& payerName);
    // Empties the history list.
    void clear();
    // The history list shown again (after a failed read).
    void showHistoryList();
    // Whether the lists run by month ("按年月排序") rather than by fee item.
    bool byMonth() const;

    const QList<HistoryRow>& historyRows() const { return m_history; }
    const QList<OtherItemLine>& otherItemLines() const { return m_otherItems; }

private:
    QRadioButton* m_byItem = nullptr;       // Option3(2)
    QRadioButton* m_byMonthOrder = nullptr; // Option3(3)
    QCheckBox* m_showOtherItems = nullptr;  // Check7
    Grid* m_historyGrid = nullptr;          // MSFlexGrid3
    Grid* m_otherItemsGrid = nullptr;       // MSFlexGrid4

    void run(const QString& what, const std::function<void()>& work);
    QList<HistoryRow> m_history;
    QList<OtherItemLine> m_otherItems;
};

} // namespace collection
