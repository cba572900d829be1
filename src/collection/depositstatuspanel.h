#pragma once
// "收款情况列表" of the deposit screen: a contract's deposits (with those of the
// contracts it renews) with their collections, by month or by fee item, coloured by
// due and collected. The panel keeps the rows it lists; the screen names the
// contract and shows the panel in place of its other lists.
#include <QGroupBox>
#include <QList>
#include <QStringList>
#include <functional>

#include "collection/deposits.h"

class Grid;
class QLabel;
class QPushButton;
class QRadioButton;

namespace collection {

class DepositStatusPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit DepositStatusPanel(QWidget* screen);

    // Runs the panel's read the way the screen runs its own (its failure message).
    std::function<bool(const std::function<void()>&)> guarded;
    // A sort choice was clicked: the screen lists its contract again.
    std::function<void()> sortChanged;
    // "关闭" was clicked and the panel hidden.
    std::function<void()> closed;

    // Lists the deposits of `contractNo` and of the contracts it renews, in the chosen order.
    void showStatus(const QString& contractNo, const QStringList& renewedContracts);
    // Whether the list runs by month ("按年月排序") rather than by fee item.
    bool byMonth() const;
    const QList<deposits::StatusRow>& rows() const { return m_rows; }

private:
    Grid* m_list = nullptr;                 // MSFlexGrid3
    QRadioButton* m_byMonthOrder = nullptr; // Option3(3)
    QRadioButton* m_byItem = nullptr;       // Option3(2)
    QPushButton* m_closeButton = nullptr;   // Command19

    QList<deposits::StatusRow> m_rows;
};

} // namespace collection
