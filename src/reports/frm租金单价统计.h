#pragma once
// The average-rent statistics (caption "平均租金统计"): the ticked offices' average
// rent per square metre ("按面积") or per let unit and month ("按套数") for every day
// of a period, theoretical and actual, drawn between the rent bounds of the frame;
// the average let area over the period below.
#include "reports/statwindow.h"

class QLabel;
class QLineEdit;

class frm租金单价统计 : public StatisticsWindow {
public:
    explicit frm租金单价统计(QWidget* parent = nullptr);

protected:
    bool extraChecks() override;
    Compute compute(const QDate& from, const QDate& to, bool byArea) override;
    QString readout(float v) const override;
    reports::chart::Scale scale() const override;
    void runEnded(const Result& r) override;
    void attemptStarted() override;

private:
    // The rent bounds, in the frame of the basis options (Frame1_0); they bound the chart
    QLabel* m_topRentCaption = nullptr;    // Label1_3: caption of Text4: "最高租金"
    QLineEdit* m_topRent = nullptr;        // Text4: top rent bound, 5000 to start with
    QLabel* m_bottomRentCaption = nullptr; // Label1_4: caption of Text5: "最低租金"
    QLineEdit* m_bottomRent = nullptr;     // Text5: bottom rent bound, 0 to start with
    // The run's average let area, below the readout
    QLabel* m_letAreaCaption = nullptr;    // Label1_5: caption of Text6: "平均已出租面积"
    QLineEdit* m_averageLetArea = nullptr; // Text6: average let area over the period, read-only

    double m_top = 5000, m_bottom = 0; // read once when a run starts
};
