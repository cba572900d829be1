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
    Q_OBJECT
public:
    explicit FitoutEndPanel(QWidget* screen);

    // The registration the screen has loaded (0: none), handed in once.
    void setRegistration(std::function<qint64()> loaded);
    // Called once the registration itself has ended, before the panel closes.
    std::function<void()> onEnded;

    // Lists the registration's units, those ended greyed.
    void showUnits(qint64 registration);

    void tickAllClicked();      // Check3
    void unitClicked(int row);  // MSFlexGrid4
    void endUnitsClicked();     // Command21

private:
    Grid* m_unitGrid = nullptr;           // MSFlexGrid4
    QCheckBox* m_tickAllBox = nullptr;    // Check3
    DateBox* m_finishedDate = nullptr;    // DTPicker2
    QPushButton* m_endButton = nullptr;   // Command21
    QPushButton* m_closeButton = nullptr; // Command22

    std::function<qint64()> m_loaded;
    QList<fitout::UnitRow> m_units;
    QList<bool> m_ticked;
};
