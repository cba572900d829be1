#pragma once
// The occupancy-rate statistics (caption "出租率统计"): the ticked offices' rate of let
// space, by area or by number of units, for every day of a period, theoretical and
// actual, drawn as two curves; the cursor reads the actual rate of one day.
#include "reports/statwindow.h"

class QRadioButton;

class frm出租率统计 : public StatisticsWindow {
public:
    explicit frm出租率统计(QWidget* parent = nullptr);

    // The second frame's options: both series are always drawn, so they only say which is which.
    QGroupBox* Frame1_1 = nullptr;     // the series frame ("Frame1(1)"), under the by-area / by-units frame Frame1_0
    QRadioButton* Option1_2 = nullptr; // "Option1(2)": "实际出租率", checked
    QRadioButton* Option1_3 = nullptr; // "Option1(3)": "理论出租率"

protected:
    Compute compute(const QDate& from, const QDate& to, bool byArea) override;
    QString readout(float v) const override;
};
