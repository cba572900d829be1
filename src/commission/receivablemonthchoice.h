#pragma once
// The receivable month on the turnover screen (Combo1 year, Combo2 month), the first
// row of the selection panel: the years from 2018 to twenty years ahead and the twelve
// months, the chosen month as "YYYYMM", and the month a yearly commission falls in
// shown on a confirm.
#include <QObject>
#include <QString>
#include <functional>

class QComboBox;
class QWidget;

class ReceivableMonthChoice : public QObject {
public:
    // Builds the boxes as the first row of `selectionPanel`'s layout, both lists filled.
    ReceivableMonthChoice(QWidget* selectionPanel, QObject* parent);

    // Called when the user picks a year or a month.
    std::function<void()> onChanged;

    // The chosen month, "YYYYMM"; January of its year; the month before it in the same
    // year (empty in January).
    QString chosenMonth() const;
    QString yearStart() const;
    QString earlierMonthOfYear() const;
    // Whether the year of `month` ("YYYYMM") is listed, and `month` chosen (its year
    // must be listed).
    bool listsYearOf(const QString& month) const;
    void choose(const QString& month);

private:
    QComboBox* yearBox = nullptr;  // Combo1: year
    QComboBox* monthBox = nullptr; // Combo2: month
};
