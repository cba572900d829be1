#pragma once
// The fee period being edited on the fee standard screen: the period panel
// (Frame2(0)) with its commands (新增下一个时段 / 取消新增时段, 删除一个时段, 存盘),
// the period's amount and count (时段金额, 时段天(月)数), the 365/12 rule and the
// notice start month of a new period, the save and the delete. The editor knows
// whether it holds a new period; the screen lays it out, wires the new-period
// command and the buttons that open the commission and base-rent panels, and lists
// the periods again after a save or a delete.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "contracts/feeperiods.h"
#include "contracts/renttiers.h"

class FeeItemChoice;
class FeePeriodList;
class FeePeriodPanel;
class PeriodReceivablesPanel;
class QBoxLayout;
class QPoint;
class QLabel;
class QPushButton;
class QWidget;

class FeePeriodEditor : public QObject {
public:
    // The editor reads the chosen item and the list's current period.
    FeePeriodEditor(QObject* owner, const FeeItemChoice& item, const FeePeriodList& periods);
    // The receivables of the period, made after the editor: their precision, the total
    // held against the period's amount, and their list asked about before a delete.
    void setReceivables(PeriodReceivablesPanel* receivables) { m_receivables = receivables; }

    // The contract the editor writes for; a settled one keeps the writing commands
    // disabled. Saving waits for a period either way.
    void setContract(const QString& contractNo, bool settled);
    bool adding() const { return m_adding; } // the editor holds a new period ("取消新增时段")

    // The boxes blanked; the method switches keep their state.
    void clear();
    // The item has no period yet: the editor waits for its first one.
    void waitForFirstPeriod();
    // A new period begun: deleting closed, saving open.
    void beginNew();
    void focusStart();
    // Shows the stored period `id` with its amount and count; none (told) when it is gone.
    std::optional<contracts::PeriodInput> loadStored(qint64 id);
    // No period loaded: deleting and saving closed.
    void closeWrites();
    // The period's amount and count as shown; the receivables' total is held against the amount.
    void showFigures(const QString& amount, const QString& count);
    // A base-rent tier copied into the new period.
    void showTier(const contracts::RentTier& tier);

    void savePeriodClicked();   // Command4
    void deletePeriodClicked(); // Command2

    // After a save: the item saved and the period written.
    std::function<void(const QString& itemCode, qint64 periodId)> onSaved;
    // After a delete.
    std::function<void()> onDeleted;
    // Command1, Command26 and Command23 clicked: the screen begins or drops a new period
    // and opens the commission and base-rent panels.
    std::function<void()> onNewClicked;
    std::function<void()> onCommissionClicked;
    std::function<void()> onTiersClicked;

    // No fee item chosen yet: saving and the commission closed, the base-rent tiers
    // closed and hidden.
    void waitForItem();
    // Command26 (the period's commission) and Command23 (the base-rent tiers) open or closed.
    void setCommissionOpen(bool open);
    void setTiersOpen(bool open);

    // The period panel with its commands into `column`; the period's amount and count
    // with their captions ("时段金额：", "时段天(月)数：") into `row`.
    void addPanelTo(QBoxLayout* column) const;
    void addFiguresTo(QBoxLayout* row) const;
    // The fee items a surcharge may be reckoned on, (code, name).
    void setSurchargeItems(const QList<std::pair<QString, QString>>& items);
    // The period's first and last day as typed, and where the panel sits in its frame.
    QString startText() const;
    QString endText() const;
    QPoint panelPos() const;

private:
    FeePeriodPanel* panel = nullptr;          // Frame2(0)
    QPushButton* commissionButton = nullptr;  // Command26: 收费时段提成设置
    QPushButton* tiersButton = nullptr;       // Command23: 基本租金设置
    QPushButton* newButton = nullptr;         // Command1: 新增下一个时段 / 取消新增时段
    QPushButton* deleteButton = nullptr;      // Command2: 删除一个时段
    QPushButton* saveButton = nullptr;        // Command4: 存盘
    QLabel* amountLabel = nullptr;            // Label6(0): 时段金额
    QLabel* countLabel = nullptr;             // Label6(1): 时段天(月)数

    void setAdding(bool adding);
    void enableLocked(QWidget* w, bool on);
    // The 365/12 rule while its box is ticked: the fixed amount from the unit price.
    void applyAreaRule();
    void showStoredFigures(qint64 periodId);
    contracts::PeriodInput typedInput() const;

    const FeeItemChoice& m_item;
    const FeePeriodList& m_periods;
    PeriodReceivablesPanel* m_receivables = nullptr;
    QString m_contractNo;
    bool m_settled = false;
    bool m_adding = false; // a new period being entered: newButton cancels it, with its caption
};
