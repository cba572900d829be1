#pragma once
// The occupancy-rate statistics (caption "出租率统计"): the ticked offices' rate of let
// space, by area or by number of units, for every day of a period, theoretical and
// actual, drawn as two curves; the cursor reads the actual rate of one day.
#include "reports/statwindow.h"

class QGroupBox;
class QRadioButton;

class frm出租率统计 : public StatisticsWindow {
public:
    explicit frm出租率统计(QWidget* parent = nullptr);

protected:
    Compute compute(const QDate& from, const QDate& to, bool byArea) override;
    QString readout(float v) const override;

private:
    // The second frame's options: both series are always drawn, so they only say which is which.
    QGroupBox* m_seriesFrame = nullptr;        // Frame1_1: the series frame ("Frame1(1)"), under the by-area / by-units frame Frame1_0
    QRadioButton* m_actualRate = nullptr;      // Option1_2: "Option1(2)": "实际出租率", checked
    QRadioButton* m_theoreticalRate = nullptr; // Option1_3: "Option1(3)": "理论出租率"
};
