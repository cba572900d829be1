#pragma once
// The period a statistics window runs over and its basis: the first and last day, and
// by area or by number of units (the average-rent window adds its bounds to the frame).
#include <QDate>
#include <QObject>
#include <utility>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QRect;
class QWidget;

class StatPeriodPanel : public QObject {
public:
    // Makes the day boxes with their captions and the basis frame on the window's surface.
    explicit StatPeriodPanel(QWidget* surface);

    // The day boxes' texts as typed, for the checks.
    QString firstDayText() const;
    QString lastDayText() const;
    // The days as typed, read once the checks passed.
    QDate firstDay() const;
    QDate lastDay() const;
    bool byArea() const;
    // Puts the focus on the day box a refusal names: 0 the first day, 1 the last.
    void focusDay(int day);
    // The average-rent window's taller basis frame: the frame and its two choices placed
    // at their rectangles (pixels).
    void placeBasis(const QRect& frame, const QRect& perArea, const QRect& perUnit);
    // A control of the window's own made in the basis frame (the rent window's bounds),
    // as `new W(args…, frame)`.
    template <class W, class... Args> W* makeInBasis(Args&&... args) { return new W(std::forward<Args>(args)..., basisSurface()); }

private:
    QWidget* basisSurface() const;

    QLabel* m_fromCaption = nullptr;   // Label1(0), caption of Text1_0: "起始日期"
    QLabel* m_toCaption = nullptr;     // Label1(1), caption of Text1_1: "截止日期"
    QLineEdit* m_fromDay = nullptr;    // Text1(0): first day, 1 January of this year to start with
    QLineEdit* m_toDay = nullptr;      // Text1(1): last day, today to start with
    QGroupBox* m_basisFrame = nullptr; // Frame1(0): the basis (the rent window adds its bounds)
    QRadioButton* m_perArea = nullptr; // Option1(0): per area, "按面积" (chosen to start with)
    QRadioButton* m_perUnit = nullptr; // Option1(1): per unit, "按套数"
};
