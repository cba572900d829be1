#pragma once
// The conditions panel of the comprehensive monthly report screens (Frame7): the
// month and the table numbers, the fee kind, the daily groupings with the office
// grouping's breakdown and the building and unit choice, the parking groupings with
// whose lines count, and the garages. It shows the scope the screen holds, moves it
// on from its own choices and reads its part of the run's choices; the screen applies
// the scope after each change and opens the picker.
#include <QFrame>
#include <QStringList>
#include <functional>

#include "reports/monthlyb.h"
#include "reports/monthlyscope.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPoint;
class QPushButton;
class QRect;
class QRadioButton;

namespace reports::monthlyform {

class PlacePicker;
class TableNumbersBox;
struct Descriptor;

class ConditionsPanel : public QFrame {
    Q_OBJECT
public:
    // The texts and arrangement that differ by edition.
    struct Texts {
        QStringList dailyTexts;          // Option1, four
        QStringList subTexts;            // Option6, three
        bool monthStretch = false;       // the month box kept to the left of its row
        bool garagesOverParking = false; // the garage list lies over the parking frame
    };
    // Shows and moves on `scope`, which the screen holds.
    ConditionsPanel(QWidget* screen, const Texts& texts, ScopeState& scope);

    // The scope's enabling and choices on the controls; no handler runs meanwhile.
    void apply();
    void dailyChosen(int index);   // Option1
    void parkingChosen(int index); // Option4: the owners' grouping lists the garages of the office
    void garagesClicked();         // Command9: the garage list shown or hidden
    void saveNumbersClicked();     // Command2: 保存编号
    // This month and the table numbers from their file, on opening.
    void fillOnOpening();

    // Daily fees chosen (else parking fees).
    bool dailyFees() const;
    // The month, the grouping, whose parking lines, the places `picker` holds for the
    // grouping and the ticked garages.
    void fillChoices(monthlyb::Choices& c, const PlacePicker& picker) const;
    // The month sheet's head of the label column for the grouping chosen; empty when none.
    QString groupingHead(const Descriptor& form) const;

    // After a handler here moved the scope on: the screen applies it.
    std::function<void()> scopeChanged;
    // The office whose garages the list offers (the first ticked one).
    std::function<QString()> garageOffice;

    // The month box's text; the collections' table number as typed.
    QString monthText() const;
    QString collectionsTableNumber() const;
    // `clicked` runs on a click of "门牌号/室选择".
    void whenPickPlacesClicked(std::function<void()> clicked);
    // The garage list placed at `r` in the parking frame.
    void placeGarages(const QRect& r);
    // Where the picker opens from: the daily frame's top left on `ancestor`, and the top
    // of the picker button at the frame's bottom, on the panel.
    QPoint dailyFrameOn(const QWidget* ancestor) const;
    int pickPlacesTop() const;

private:
    QLineEdit* m_month = nullptr; // Text1: month: "统计年月", yyyyMM, this month to start with
    // The fee kind: 0 daily fees "日常收费统计范围设置" (chosen to start with), 1 parking "停车收费统计范围设置"
    QRadioButton* m_feeKind[2] = {};   // Option3
    QGroupBox* m_dailyFrame = nullptr; // Frame1: the daily groupings, enabled with the daily fee kind
    // The daily groupings, captioned by the edition: 0 by office, 1 by committee,
    // 2 by building (门牌号), 3 by unit (室)
    QRadioButton* m_dailyGrouping[4] = {};    // Option1
    QFrame* m_officeBreakdownStrip = nullptr; // Picture2: the office grouping's breakdowns (Option6), shown only while it can apply
    // The office grouping's breakdown, captioned by the edition: 0 by office (chosen to
    // start with), 1 by property nature, 2 by fee item
    QRadioButton* m_officeBreakdown[3] = {}; // Option6
    QCheckBox* m_onlyPicked = nullptr;       // Check4: only the buildings ticked in the picker: "有选择统计"
    QPushButton* m_pickPlaces = nullptr;     // Command5: open the building and unit picker: "门牌号/室选择" (the screen wires it)
    QGroupBox* m_parkingFrame = nullptr;     // Frame8: the parking groupings, enabled with the parking fee kind
    // The parking groupings: 0 "按管理处(小区)统计", 1 "按小区车库统计", 2 "按车主及车位产权人统计"
    QRadioButton* m_parkingGrouping[3] = {}; // Option4
    // Whose parking lines, in the frame "统计方式": 0 "按车位业主和租用户统计" (chosen to start
    // with), 1 "按车位业主统计", 2 "按租用户统计"
    QRadioButton* m_parkingWhose[3] = {};   // Option2
    QPushButton* m_garagesButton = nullptr; // Command9: shows or hides the garage list: "选择车库" / "选择确定"
    QListWidget* m_garages = nullptr;  // List3: garages of the office, each ticked or not, the code in the item data; hidden to start with
    QCheckBox* m_allGarages = nullptr; // Check5: ticks or clears every garage of List3: "全部", shown with the list
    TableNumbersBox* m_tableNumbers = nullptr; // Frame10: the table numbers, under the month

    void wire();

    ScopeState& m_scope;
    QButtonGroup* m_daily = nullptr;
    QButtonGroup* m_parking = nullptr;
    bool m_applying = false;
};

} // namespace reports::monthlyform
