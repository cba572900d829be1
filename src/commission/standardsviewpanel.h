#pragma once
// "收费时段对应提成标准" (Picture6) on the turnover screen: the commission standard of
// the chosen period and mode for a row's contract, its bands in a grid under the
// contract, fee item, algorithm and period. Opened from a row's "查看".
#include <QList>
#include <QString>
#include <functional>

#include "common/overlaypanel.h"

class Grid;
class QLineEdit;
class QPushButton;

class TurnoverStandardsPanel : public OverlayPanel {
public:
    TurnoverStandardsPanel(QWidget* screen, const QList<QWidget*>& locked);

    // Reads the standard of `periodId` and `modeCode` and opens centred with it; a
    // failed read leaves it closed with the contract shown, no standard says so.
    void showFor(const QString& contractNo, const QString& contractName, const QString& feeItemName, qint64 periodId,
                 const QString& modeCode);
    // Command9 clicked.
    std::function<void()> onCloseClicked;

private:
    QList<QLineEdit*> headBoxes;        // Text1: contract number, contract name, fee item, algorithm, period
    Grid* bandGrid = nullptr;           // MSFlexGrid2: the standard's bands
    QPushButton* closeButton = nullptr; // Command9: 关闭
};
