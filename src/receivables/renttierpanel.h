#pragma once
// The base-rent tiers of a contract ("Picture9", 商铺基本月租金档位选择), over the fee
// standard screen: the tiers listed, one chosen to copy into a new fee period. The
// panel keeps the tiers it listed; the screen copies the chosen one.
#include <QList>
#include <functional>
#include <optional>

#include "common/overlaypanel.h"
#include "contracts/renttiers.h"

class Grid;
class QPushButton;

class RentTierPanel : public OverlayPanel {
public:
    explicit RentTierPanel(QWidget* screen);

    // Lists the contract's tiers and opens at `at`; copying waits for a new period.
    void open(const QString& contractNo, bool newPeriod, const QPoint& at);
    // The tier of the chosen row; none while no row is chosen.
    std::optional<contracts::RentTier> chosenTier() const;

    // The copy command (Command24): the screen copies chosenTier() into its editor.
    std::function<void()> onCopy;

private:
    QList<contracts::RentTier> m_tiers; // one per list row, in list order
    Grid* m_list = nullptr;             // MSFlexGrid5
    QPushButton* m_copy = nullptr;      // Command24
    QPushButton* m_close = nullptr;     // Command25
};
