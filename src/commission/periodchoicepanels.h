#pragma once
// The choice of a contract's fee period and its commission mode on the turnover
// screen: the periods panel (Picture9) lists the contract's periods under the fee
// item, the modes panel (Picture10) beside it lists the chosen period's commission
// modes and, for a yearly basis, the month the yearly commission is due in.
#include <QList>
#include <QString>
#include <functional>

#include "commission/turnover.h"
#include "common/overlaypanel.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TurnoverPeriodsPanel : public OverlayPanel {
public:
    // `locked`: what is disabled while the panel is open.
    TurnoverPeriodsPanel(QWidget* screen, const QList<QWidget*>& locked);

    // The fee item and the contract shown over the list, and the contract's periods.
    void showPeriods(const QString& feeItem, const QString& contract, const QList<contracts::FeePeriod>& periods);
    // The chosen period's ID (0: none) and the period itself (nullptr: none).
    qint64 chosenPeriod() const;
    const contracts::FeePeriod* chosen() const;
    // A period clicked in the list.
    std::function<void()> onPeriodClicked;
    // The top of the list, in the panel's coordinates.
    int listTop() const;

private:
    QList<QLineEdit*> headerBoxes;     // Text4: fee item, contract
    QListWidget* periodList = nullptr; // List2: the fee periods, each period's ID as its data
    QList<contracts::FeePeriod> m_periods; // one per list row, in order
};

class TurnoverModesPanel : public OverlayPanel {
public:
    TurnoverModesPanel(QWidget* screen, const QList<QWidget*>& locked);

    // The period's modes, the first one current.
    void showModes(const QList<commission::turnover::ModeChoice>& modes);
    // The months a yearly commission may fall in (none chosen); the box is enabled
    // only on a yearly basis.
    void showYearlyMonths(bool yearly, const QStringList& months);
    // The chosen mode as listed ("code name") and its code; empty when none is selected.
    QString chosenModeEntry() const;
    QString chosenModeCode() const;
    bool hasModes() const;
    // Whether a month of the yearly commission is chosen, the month as listed
    // ("YYYYMM"), and the focus put on its box.
    bool monthChosen() const;
    QString chosenMonth() const;
    void focusMonth();
    // Command8 clicked.
    std::function<void()> onConfirmed;

private:
    QListWidget* modeList = nullptr;      // List3: the period's commission modes, each mode's code as its data
    QComboBox* commissionMonth = nullptr; // Combo4: the month of the yearly commission
    QPushButton* confirmButton = nullptr; // Command8: 确定
};
