#pragma once
// The shop records board "商铺信息处理": an office's units floor by floor as of
// today, coloured by letting state, contract and fit-out; vacant units are picked
// with the mouse to be split or merged in the two floating panels; let units
// show their tenant and contract. The screen only wires controls: the layout is
// board::Engine's, the reads boarddata's, the saves shops::split / shops::merge.
#include <QDate>
#include <QHash>
#include <QWidget>
#include <functional>

#include "common/fields.h"
#include "common/overlaypanel.h"
#include "property/board.h"
#include "property/board_data.h"
#include "property/shop_split.h"

class Grid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class UnitInfoPanel;
class UnitSplitPanel;

class frm房源信息 : public QWidget {
public:
    explicit frm房源信息(QWidget* parent = nullptr);
    ~frm房源信息() override;

    // Builds the board for the chosen office as of the board's date (today).
    void officeChosen(); // Combo1
    // The board's date; today unless a test sets another.
    void setBoardDate(const QDate& d) { m_date = d; }

    // A click on a board cell (picks and unpicks), a double-click (details of a let
    // unit) and a right click (short details of a picked unit).
    void clickCell(int row, int col);
    void doubleClickCell(int row, int col);
    void rightClickCell(int row, int col);

    void splitClicked();        // Command1: 商铺拆分: opens the split panel
    void mergeClicked();        // Command5: 商铺合并: opens the merge panel
    void unpickClicked();       // Command2: 撤销商铺选择
    void mergeConfirmClicked(); // Command6: merge: 确定
    void mergeCloseClicked();   // Command9: merge: 关闭

    const board::Layout& layout() const { return m_layout; }
    const board::Picker& picker() const { return m_picker; }
    QString OperatorBuildingList() const;

    // The panels.
    UnitInfoPanel* unitPanel() const { return m_unitPanel; }    // Picture4 "商铺信息"
    UnitSplitPanel* splitPanel() const { return m_splitPanel; } // Picture6 "商铺拆分"

    // Controls by role, the form's control name beside each.
    CodedCombo* m_office = nullptr;           // Combo1: offices "商场": "code name", the code as item data
    Grid* m_board = nullptr;                  // MSFlexGrid1: the board: a building's floors and their units
    QWidget* commandBar = nullptr;            // Picture1
    QPushButton* m_buildingsButton = nullptr; // Command3: buildings: "添加/修改楼宇楼层信息"
    QPushButton* unitEditorButton = nullptr;  // Command4 "添加/修改商铺信息"
    QPushButton* m_splitButton = nullptr;     // Command1: split: "商铺拆分"
    QPushButton* m_mergeButton = nullptr;     // Command5: merge: "商铺合并"
    QPushButton* unpickButton = nullptr;      // Command2 "撤销商铺选择"
    QPushButton* exitButton = nullptr;        // Command8 "退出"
    QStatusBar* statusBar = nullptr;          // StatusBar1
    QLabel* pickedTotal = nullptr;            // the status bar's panel of the picked area
    OverlayPanel* m_mergePanel = nullptr; // Picture5: merge "商铺合并"
    // Merge panel
    QLineEdit* mergePlaceBox = nullptr;       // Text1(3) "商铺楼宇及楼层"
    Grid* mergeUnitGrid = nullptr;            // MSFlexGrid2 "待合并商铺"
    QLineEdit* m_mergeUnitBox = nullptr;      // Text1_0: the new unit "新商铺编号"
    QLineEdit* m_mergeFloorBox = nullptr;     // Text1_1: its floor "商铺楼层"
    QLineEdit* m_mergeAreaBox = nullptr;      // Text1_2: its area "商铺面积"
    QComboBox* m_mergeTypeBox = nullptr;      // Combo3: its business type "商铺业态"
    DateBox* mergeDateBox = nullptr;          // DTPicker1 "合并日期"
    QPlainTextEdit* mergeRemarkBox = nullptr; // Text1(5) "备注"
    QCheckBox* mergeEquipmentBox = nullptr;   // Check1 "合并设备设施"

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildUi();
    void buildMergePanel();
    void loadLists();
    int boardColumns() const;
    void layoutBoard();
    void paintCell(int row, int col);
    void refreshPickState();
    OverlayPanel* makeFloatingPanel(const QString& name, const QString& title, const QString& closeName);
    QString officeCode() const;
    void afterSave();

    QDate m_date;
    QList<int> m_buildings;
    board::Layout m_layout;
    board::Picker m_picker;
    QList<board::Pick> m_mergeUnits;
    int m_columns = 0;

    UnitInfoPanel* m_unitPanel = nullptr;   // Picture4
    UnitSplitPanel* m_splitPanel = nullptr; // Picture6
};
