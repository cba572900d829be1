#pragma once
// The choices across the top of the readings screen: the office, the meter kind, the
// building, the month with its steps, whether the master and other meters are shown
// instead of the tenants' links, the amounts' precision and the way the link grid's
// editor moves on. It answers what is chosen and refuses a write whose choices are
// missing; the screen hears when a grid is to be loaded again.
#include <QString>
#include <QWidget>
#include <functional>

#include "energy/readingrules.h"

class CodedCombo;
class QCheckBox;
class QComboBox;
class QDate;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The choices a grid was loaded with: its lines are saved, billed and filled from a
// workbook under them, whatever the strip shows meanwhile.
struct LoadedChoices {
    QString office, kind, month, buildingText;
    qint64 building = 0;
    bool valid = false;
};

class ReadingChoiceStrip : public QWidget {
    Q_OBJECT

public:
    explicit ReadingChoiceStrip(QWidget* screen);

    // The offices and meter kinds listed, none chosen, and the month of `day`.
    void loadChoices(const QDate& day);

    QString officeCode() const;
    QString officeName() const;
    QString officeText() const; // as the box shows it: "code name"
    QString kindName() const; // empty when none is chosen
    bool buildingChosen() const;
    qint64 buildingId() const; // L_ID
    QString buildingText() const;
    // The building is chosen for the link grid only.
    void setBuildingEnabled(bool enabled);
    QString monthText() const; // as typed
    energy::Precision precision() const;
    bool meterMode() const;
    // The link grid's editor moves across a line (横向) rather than down a column.
    bool acrossEntry() const;

    void officeChosen(); // Combo1: the office's buildings listed, none chosen
    void monthStepClicked(int index); // Command7
    // Tells the first missing choice (the building only when `needBuilding`) or a month
    // that is no month; true when one was told.
    bool choicesRefused(bool needBuilding);

    // Called when the grid of the mode shown is to be loaded again: a kind or building
    // chosen, a month stepped or entered.
    std::function<void()> onLoad;
    std::function<void()> onModeClicked; // Check2
    std::function<void()> onOrientationClicked; // Option2

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    CodedCombo* officeBox = nullptr; // Combo1: office
    QComboBox* buildingBox = nullptr; // CbLou: building (item data: L_ID)
    QLineEdit* monthBox = nullptr; // Text1: month
    QComboBox* kindBox = nullptr; // Combo2: meter kind
    QPushButton* monthSteps[2] = {}; // Command7: month steps: 0 "◄" earlier, 1 "►" later
    QCheckBox* meterModeCheck = nullptr; // Check2: "上级表及非租户表抄见数": the meter grid instead of the link grid
    QRadioButton* precisionChoice[3] = {}; // Option1: 元 角 分
    QRadioButton* printOrientation[2] = {}; // Option2: 横向 纵向
};
