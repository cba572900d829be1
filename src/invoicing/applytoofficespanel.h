#pragma once
// "应用到其他项目" (Picture1): the offices the chosen office's invoicing items are
// copied to, over what they had, after the user agrees.
#include <QList>
#include <functional>

#include "common/overlaypanel.h"
#include "invoicing/invoiceitems.h"

class QComboBox;
class QListWidget;
class QPushButton;

class ApplyToOfficesPanel : public OverlayPanel {
    Q_OBJECT

public:
    explicit ApplyToOfficesPanel(QWidget* screen);

    // Lists every office of `offices` but the chosen one, its code as item data.
    void listOffices(const QComboBox* offices);
    // The rows to copy, as the screen shows them.
    std::function<QList<invoicing::InvoiceItemRow>()> shownRows;

    // Command4: copies the rows to the offices chosen, then closes the panel.
    void applyClicked();

private:
    QListWidget* targets = nullptr;    // List1: the offices to apply the rows to ("请选择应用到的项目")
    QPushButton* applyButton = nullptr; // Command4: "应用"
};
