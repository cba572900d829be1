#pragma once
// The average-rent statistics (caption "平均租金统计"): the ticked offices' average
// rent per square metre ("按面积") or per let unit and month ("按套数") for every day
// of a period, theoretical and actual, drawn between the rent bounds of the frame;
// the average let area over the period below.
#include "reports/statwindow.h"

class frm租金单价统计 : public StatisticsWindow {
public:
    explicit frm租金单价统计(QWidget* parent = nullptr);

    QLabel* Label1_3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLabel* Label1_4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLabel* Label1_5 = nullptr;
    QLineEdit* Text6 = nullptr;

protected:
    bool extraChecks() override;
    Compute compute(const QDate& from, const QDate& to, bool byArea) override;
    QString readout(float v) const override;
    reports::chart::Scale scale() const override;
    void runEnded(const Result& r) override;
    void attemptStarted() override;

private:
    double m_top = 5000, m_bottom = 0; // read once when a run starts
};
