#pragma once
// The fee period chosen on the turnover screen as it is shown: the basis and the
// period's first and last day in the title band (Text5, read-only), and over the grid
// the period's commission mode once confirmed (Label8).
#include <QList>
#include <QObject>
#include <QString>

#include "contracts/feeperiods.h"

class QLabel;
class QLineEdit;
class QWidget;

class ChosenPeriodBand : public QObject {
public:
    // The boxes go into `titleBand`'s row, the label over the grid of `gridPanel`.
    ChosenPeriodBand(QWidget* titleBand, QWidget* gridPanel, QObject* parent);

    // Whether the basis shown is the yearly turnover's (kept as shown, not read back).
    bool yearlyBasis() const { return m_yearly; }
    void showBasis(bool yearly);
    // The period's basis and days; the days alone emptied.
    void showPeriod(const contracts::FeePeriod& period);
    void clearDays();
    // The confirmed mode as listed ("code name"), and the label back to no mode.
    void showMode(const QString& modeEntry);
    void clearMode();
    // Boxes and label emptied.
    void clear();

private:
    QList<QLineEdit*> periodBoxes; // Text5: basis, period start, period end
    QLabel* periodLabel = nullptr; // Label8: the chosen period ("收费时段：")
    bool m_yearly = false; // the basis shown; none shown is not yearly
};
