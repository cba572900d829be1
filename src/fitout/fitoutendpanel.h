#pragma once
// "装修结束处理": the units of the loaded fit-out registration, ticked and ended
// with one completion date; the registration ends once every unit has.
#include <QList>
#include <functional>

#include "common/overlaypanel.h"
#include "fitout/fitoutdata.h"

class DateBox;
class Grid;
class QCheckBox;
class QPushButton;

class FitoutEndPanel : public OverlayPanel {
public:
    explicit FitoutEndPanel(QWidget* screen);

    // The registration the screen has loaded (0: none), handed in once.
    void setRegistration(std::function<qint64()> loaded);
    // Called once the registration itself has ended, before the panel closes.
    std::function<void()> onEnded;

    // Lists the registration's units, those ended greyed.
    void showUnits(qint64 registration);

    Grid* unitGrid = nullptr;           // MSFlexGrid4
    QCheckBox* tickAllBox = nullptr;    // Check3
    DateBox* finishedDate = nullptr;    // DTPicker2
    QPushButton* endButton = nullptr;   // Command21
    QPushButton* closeButton = nullptr; // Command22

    void tickAllClicked();      // Check3
    void unitClicked(int row);  // MSFlexGrid4
    void endUnitsClicked();     // Command21

private:
    std::function<qint64()> m_loaded;
    QList<fitout::UnitRow> m_units;
    QList<bool> m_ticked;
};
