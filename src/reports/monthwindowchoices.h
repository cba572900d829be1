#pragma once
// "选择收费项目" (Frame1), the side of the monthly report window: the fee items ticked
// for a run ("全选" ticks or unticks them all) and the range of months ("统计年月"),
// checked before a run. The window places its commands in the frame under the months.
#include <QGroupBox>
#include <QList>
#include <QStringList>

#include "reports/monthlyreport.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QVBoxLayout;

namespace reports::monthwindow {

class FeeItemsAndMonths : public QGroupBox {
    Q_OBJECT
public:
    explicit FeeItemsAndMonths(QWidget* screen);
    void listFeeItems(const QList<reports::monthly::FeeItemEntry>& items);

    // True when both month boxes hold months (the earlier one then in the first box);
    // otherwise "非法年月设置" and the focus in the failing box.
    bool DateCheck();
    // The ticked fee items' codes, and their texts as the list shows them.
    QStringList tickedItems() const;
    QStringList tickedTexts() const;
    // The text of the fee item the list's cursor is on; empty when none.
    QString currentItemText() const;
    // The months as numbers (yyyyMM), as the boxes hold them, and the boxes' texts.
    int fromMonth() const;
    int toMonth() const;
    QString fromMonthText() const;
    QString toMonthText() const;
    // Where the window places its commands, under the months.
    QVBoxLayout* commandColumn() const { return m_column; }

private:
    QCheckBox* m_allFeeItems = nullptr; // Check1: fee items: "全选" over List3
    QListWidget* m_feeItems = nullptr;  // List3: fee items, ticked, code in the item data
    QLineEdit* m_fromMonth = nullptr;   // txtNY_0: month range ("统计年月", yyyyMM) from
    QLineEdit* m_toMonth = nullptr;     // txtNY_1: month range to

    QVBoxLayout* m_column = nullptr;
};

} // namespace reports::monthwindow
