#pragma once
// The pane of the payment notice screen that lists the contracts whose fee periods or
// receivables may be missing for the chosen office, month and type (Picture4,
// "应收帐可能未生成的客户"). It runs the check itself; the screen places it.
#include "common/overlaypanel.h"
#include "notices/noticedata.h"

class Grid;
class QPushButton;

class MissingPeriodPanel : public OverlayPanel {
    Q_OBJECT
public:
    explicit MissingPeriodPanel(QWidget* screen);

    // Clears the list and fills it for `choice` over the type's fee `items`; false
    // (with the message told) when the type has no fee items or the check failed.
    bool check(const notices::Choice& choice, const QList<notices::TypeItem>& items);

    // Its own controls, named by role, the control name beside.

private:
    // Controls by role, the control name beside each.
    Grid* contractGrid;       // MSFlexGrid2: the contracts found, one per row
    QPushButton* closeButton; // Command12 "关闭": closes the pane
};
