#pragma once
// The shop records board "商铺信息处理": an office's units floor by floor as of
// today, coloured by letting state, contract and fit-out. The screen wires the
// board and its panels floating over it: the unit's details (a let unit's on a
// double-click, a picked unit's on a right click), the split of one picked vacant
// unit and the merge of several. It holds what they share: the office, the board's
// layout and date, the picks, and the commands on them. The layout is
// property::board::Engine's, the reads boarddata's, the saves the panels'.
#include <QDate>
#include <QWidget>

#include "common/fields.h"
#include "property/board.h"

class Grid;
class QLabel;
class QPushButton;
class QStatusBar;
class UnitInfoPanel;
class UnitMergePanel;
class UnitSplitPanel;

class frm房源信息 : public QWidget {
public:
    explicit frm房源信息(QWidget* parent = nullptr);
    ~frm房源信息() override;

    // Builds the board for the chosen office as of the board's date.
    void officeChosen(); // Combo1
    // The board's date: the computer's date at each build, unless a test fixes one
    // (an invalid date follows the clock again).
    void setBoardDate(const QDate& d) { m_fixedDate = d; }
    QDate boardDate() const { return m_fixedDate.isValid() ? m_fixedDate : QDate::currentDate(); }

    // A click on a board cell (picks and unpicks), a double-click (details of a let
    // unit) and a right click (short details of a picked unit).
    void clickCell(int row, int col);
    void doubleClickCell(int row, int col);
    void rightClickCell(int row, int col);

    void splitClicked();  // Command1: 商铺拆分: opens the split panel
    void mergeClicked();  // Command5: 商铺合并: opens the merge panel
    void unpickClicked(); // Command2: 撤销商铺选择

    const property::board::Layout& layout() const { return m_layout; }
    const property::board::Picker& picker() const { return m_picker; }
    QString OperatorBuildingList() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // Controls by role, the form's control name beside each.
    QWidget* commandBar = nullptr;           // Picture1
    QPushButton* unitEditorButton = nullptr; // Command4 "添加/修改商铺信息"
    QPushButton* unpickButton = nullptr;     // Command2 "撤销商铺选择"
    QPushButton* exitButton = nullptr;       // Command8 "退出"
    QStatusBar* statusBar = nullptr;         // StatusBar1
    QLabel* pickedTotal = nullptr;           // the status bar's panel of the picked area
    CodedCombo* m_office = nullptr;           // Combo1: offices "商场": "code name", the code as item data
    Grid* m_board = nullptr;                  // MSFlexGrid1: the board: a building's floors and their units
    QPushButton* m_buildingsButton = nullptr; // Command3: buildings: "添加/修改楼宇楼层信息"
    QPushButton* m_splitButton = nullptr;     // Command1: split: "商铺拆分"
    QPushButton* m_mergeButton = nullptr;     // Command5: merge: "商铺合并"

    void buildUi();
    void loadLists();
    int boardColumns() const;
    void layoutBoard();
    void paintCell(int row, int col);
    void refreshPickState();
    QString officeCode() const;
    void afterSave();

    QDate m_fixedDate;
    QList<int> m_buildings;
    property::board::Layout m_layout;
    property::board::Picker m_picker;
    int m_columns = 0;

    UnitInfoPanel* m_unitPanel = nullptr;   // Picture4
    UnitSplitPanel* m_splitPanel = nullptr; // Picture6
    UnitMergePanel* m_mergePanel = nullptr; // Picture5
};
