#pragma once
// The window both unit boards share: the shop list board (frm房源一览表, as of a
// chosen date, coloured by letting state or business type, the contract screen's
// unit picker) and the shop status board (frm房产状态, as of today, owners'
// holdings and the sold share). Each is a thin class over this one; the layout
// is property::board::Engine's with the board's rules, the reads boarddata's.
//
// The board builds and draws an office's units (a build reads once and lays out,
// colour modes repaint from the layout), marks a clicked unit or picks it for a
// contract (picks and the marker hold a unit's identity), and wires its parts: the
// legend strips, the unit's details, the statistics cards drawn from the layout's
// building summaries, and the list board's business-type legend.
#include <QDate>
#include <QHash>
#include <QWidget>
#include <functional>

#include "property/board.h"
#include "property/board_data.h"
#include "property/boardstats.h"

class BoardLegends;
class BoardStatistics;
class BoardUnitDetails;
class BusinessTypeLegend;
class Grid;
class QComboBox;
class DateBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QVBoxLayout;

namespace property::board {

// A unit handed back to the contract screen by the picker.
struct PickedUnit {
    QString address; // the building address (商场楼域)
    QString unitNo;  // 室
    qint64 unitId = 0;
    Decimal area;
    QString businessText; // 商铺业态
    QString lettingState; // 状态 on the board's date
};

// The eight cells of the contract's unit grid for a picked unit: its row index,
// address, number, area as plain decimal text (85.5, 120), business type, state,
// unit id, and an empty saved-link id.
QStringList contractGridCells(const PickedUnit& u, int rowIndex);

} // namespace property::board

class UnitBoard : public QWidget {
public:
    using Kind = property::board::BoardKind;
    using PickHandler = std::function<void(const QList<property::board::PickedUnit>&)>;

    UnitBoard(Kind kind, QWidget* parent);
    ~UnitBoard() override;

    Kind kind() const { return m_kind; }

    // Builds the board for the chosen office: the list board as of DTPicker1's date,
    // the status board as of today.
    void officeChosen(); // Combo1
    // The colour modes: 0 letting state (rebuilds), 1 business type or owner
    // attribute, 2 tenant attribute.
    void colourModeClicked(int index); // Option1
    // Picking for a contract: enter or leave it, and confirm the picked units.
    void pickClicked();        // Command1
    void pickConfirmClicked(); // Command2
    // Opens or closes the statistics cards.
    void statisticsClicked(); // Command9
    // A click on the marker: the unit's details.
    void markerClicked(); // Picture3
    // A click on a board cell: picks and unpicks while picking, else marks it;
    // a right click on a picked unit shows its summary.
    void clickCell(int row, int col);
    void rightClickCell(int row, int col);

    // The contract screen's entry: picking mode for an office (its code) as of a
    // date (the contract's start). Confirming hands the picked units to
    // `onConfirm` and closes the board; units picked earlier on this board stay.
    void startContractPicking(const QString& officeCode, const QDate& date, PickHandler onConfirm);
    bool picking() const;

    const property::board::Layout& layout() const { return m_layout; }
    const property::board::Picker& picker() const { return m_picker; }
    // The unit the marker stands on (0 when hidden).
    qint64 markedUnit() const { return m_markerUnit; }
    QString OperatorBuildingList() const;
    // The status board's date is the day it is built; tests set another.
    void setToday(const QDate& d) { m_today = d; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Controls by role, the form's control name beside each.
    QPushButton* pickConfirmButton = nullptr; // Command2 "房源选择确定"
    QPushButton* exitButton = nullptr;        // Command8 "退出"
    QLabel* pickHint = nullptr;               // Label1(4): the picking hint
    QStatusBar* statusBar = nullptr;          // StatusBar1
    QLabel* selectedArea = nullptr;           // status bar panel 7
    QComboBox* m_office = nullptr;  // Combo1: offices "商场"
    DateBox* m_boardDate = nullptr; // DTPicker1: list board only: the board's date "日期"
    Grid* m_board = nullptr;        // MSFlexGrid1: the board: a building's floors and their units
    // Colour mode "显示按": 0 商铺状态 (status board 房源状态), 1 商铺业态 (status board 业主属性,
    // hidden), 2 租户属性 (hidden).
    QRadioButton* m_colourMode[3] = {};        // Option1
    QPushButton* m_statisticsButton = nullptr; // Command9: statistics: "统计信息"
    QPushButton* m_pickButton = nullptr;       // Command1: picking on and off: "选择房源"
    QLabel* m_marker = nullptr;                // Picture3: the marker

    // Units being picked ("选择房源" pressed; Command1 then ends the picking), with its caption.
    void setPicking(bool on);
    bool m_picking = false;
    // The statistics cards shown (Command9 then closes them), with its caption.
    void setStatisticsOpen(bool on);
    bool m_statisticsOpen = false;
    void buildUi();
    void buildTopBar(QVBoxLayout* v);
    void buildCommandBar(QVBoxLayout* v);
    void loadLists();
    const QList<property::board::Swatch>& legend() const;
    int boardColumns() const;
    QString officeCode() const;
    QDate boardDate() const;
    void clearBoard();
    void layoutBoard();
    void paintCell(int row, int col);
    void repaintUnits();
    QColor cellColour(const property::board::Cell& c) const;
    QColor attributeColour(const QList<property::boarddata::AttributeColour>& list, const QString& code) const;
    void refreshSelectedArea();
    QRect cellRect(int row, int col) const;
    void closeStatistics();

    Kind m_kind;
    QDate m_today;
    QList<int> m_buildings;
    property::board::Layout m_layout;
    property::board::Picker m_picker{false};
    PickHandler m_onPicked;
    bool m_building = false; // a build runs: the mode handler does nothing
    int m_mode = 0;
    int m_columns = 0;
    qint64 m_markerUnit = 0;
    QList<property::boarddata::AttributeColour> m_tenantAttributes, m_ownerAttributes;
    BoardLegends* m_legends = nullptr;            // Picture8, Picture10 and the letting states' swatches
    BoardUnitDetails* m_detailsPanel = nullptr;   // Picture4
    BoardStatistics* m_statisticsPanel = nullptr; // Picture5
    BusinessTypeLegend* m_legendPanel = nullptr;  // Picture12, list board only
};
