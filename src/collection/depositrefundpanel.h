#pragma once
// "押金收退款情况列表" of the deposit screen (Frame1): the collected deposits of the
// contract and of those it renews, ticked for a refund through a payment claim or for
// a conversion into rent, with the running total of the ticked ones and their ledger
// account groups. The conversion's receivables are its own panel inside this one
// (Picture1), shown while "押金转换" is on. The panel keeps the deposits it lists,
// their ticks, the total and the groups; the screen runs the refund and the conversion.
#include <QGroupBox>
#include <QList>
#include <QStringList>
#include <functional>

#include "collection/depositconversionpanel.h"
#include "collection/deposits.h"

class Grid;
class QLineEdit;
class QPushButton;

namespace collection {

class DepositRefundPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit DepositRefundPanel(QWidget* screen);

    // Runs the panel's read the way the screen runs its own (its failure message).
    std::function<bool(const std::function<void()>&)> guarded;

    // Lists the collected deposits of `contractNo` and of the contracts it renews, none ticked.
    void showDeposits(const QString& contractNo, const QStringList& renewedContracts);
    bool isEmpty() const { return m_rows.isEmpty(); }
    // The ids of the ticked deposits, in list order.
    QList<qint64> tickedIds() const;
    // The ticked deposits marked "已退" in the list.
    void markTickedRefunded();
    // The ticked deposits' running total, in cents, as Text3 shows it; emptied.
    Decimal tickedTotal() const { return m_total; }
    void clearTotal();
    // The ticked deposits grouped by ledger account (the claim's lines).
    QList<deposits::AccountGroup> 押金科目汇总() const { return m_groups; }

    // A conversion being entered ("押金转换" pressed; the button then cancels it), with its caption.
    void setConverting(bool on);
    bool converting() const { return m_converting; }

    void MSFlexGrid4_Click(int row); // a tick, rows counted from 1

    // What the panel's buttons ask of the screen: "关闭", "退款确定", "押金转换".
    struct Requests {
        std::function<void()> close;
        std::function<void()> refund;
        std::function<void()> convert;
    };
    void setRequests(const Requests& requests);
    void setRefundEnabled(bool on);

    // The conversion into rent (Picture1): its receivables with their ticks, shown or
    // hidden, a row of it clicked (from 1) and "转换确定".
    TickedSourceRows& conversionRows();
    void showConversion();
    void hideConversion();
    void showConversionList();
    std::function<void(int row)> conversionRowClicked;
    std::function<void()> conversionConfirmed;

private:
    Grid* m_list = nullptr;                         // MSFlexGrid4: the collected deposits, ids in row data
    QLineEdit* m_totalBox = nullptr;                // Text3 "合计金额"
    QPushButton* m_refundButton = nullptr;          // Command4 "退款确定"
    QPushButton* m_convertButton = nullptr;         // Command5 "押金转换" / "取消转换"
    QPushButton* m_closeButton = nullptr;           // Command3 "关闭"
    DepositConversionPanel* m_conversion = nullptr; // Picture1

    QList<deposits::StatusRow> m_rows; // one per list row
    QList<bool> m_ticks;               // one per row
    Decimal m_total;                   // the ticked rows' running total, in cents
    QList<deposits::AccountGroup> m_groups;
    bool m_converting = false;
};

} // namespace collection
