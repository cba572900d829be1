#pragma once
// The window both unit boards share: the shop list board (frm房源一览表, as of a
// chosen date, coloured by letting state or business type, the contract screen's
// unit picker) and the shop status board (frm房产状态, as of today, owners'
// holdings and the sold share). Each is a thin class over this one; the layout
// is board::Engine's with the board's rules, the reads boarddata's.
//
// The board only wires controls: a build reads once and lays out, colour modes
// repaint from the layout, picks and the marker hold a unit's identity, the
// statistics cards draw from the layout's building summaries.
#include <QDate>
#include <QHash>
#include <QImage>
#include <QWidget>
#include <functional>

#include "property/board.h"
#include "property/board_data.h"
#include "property/boardstats.h"

class Grid;
class QComboBox;
class DateBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class OverlayPanel;
class QScrollBar;
class QStackedWidget;
class QStatusBar;
class QVBoxLayout;

namespace board {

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

} // namespace board

class UnitBoard : public QWidget {
public:
    using Kind = board::BoardKind;
    using PickHandler = std::function<void(const QList<board::PickedUnit>&)>;

    UnitBoard(Kind kind, QWidget* parent);
    ~UnitBoard() override;

    Kind kind() const { return m_kind; }

    // Builds the board for the chosen office: the list board as of DTPicker1's date,
    // the status board as of today.
    void Combo1_Click();
    // The colour modes: 0 letting state (rebuilds), 1 business type or owner
    // attribute, 2 tenant attribute.
    void Option1_Click(int index);
    // Picking for a contract: enter or leave it, and confirm the picked units.
    void Command1_Click();
    void Command2_Click();
    // Opens or closes the statistics cards.
    void Command9_Click();
    // A click on the marker: the unit's details.
    void Picture3_Click();
    // A click on a board cell: picks and unpicks while picking, else marks it;
    // a right click on a picked unit shows its summary.
    void clickCell(int row, int col);
    void rightClickCell(int row, int col);

    // The contract screen's entry: picking mode for an office (its code) as of a
    // date (the contract's start). Confirming hands the picked units to
    // `onConfirm` and closes the board; units picked earlier on this board stay.
    void startContractPicking(const QString& officeCode, const QDate& date, PickHandler onConfirm);
    bool picking() const;

    const board::Layout& layout() const { return m_layout; }
    const board::Picker& picker() const { return m_picker; }
    // The unit the marker stands on (0 when hidden).
    qint64 markedUnit() const { return m_markerUnit; }
    QString OperatorBuildingList() const;
    int statisticsCards() const { return int(m_cards.size()); }
    // The chart of card i as drawn (tests, screenshots).
    QImage cardImage(int i) const;
    // The status board's date is the day it is built; tests set another.
    void setToday(const QDate& d) { m_today = d; }

    // Controls, by their names.
    QComboBox* Combo1 = nullptr;
    DateBox* DTPicker1 = nullptr; // list board only
    Grid* MSFlexGrid1 = nullptr;
    QRadioButton* Option1[3] = {nullptr, nullptr, nullptr};
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command7 = nullptr, *Command8 = nullptr,
                *Command9 = nullptr;
    QLabel* Label1_4 = nullptr;  // picking hint
    QLabel* Picture3 = nullptr;  // the marker
    QFrame* Picture4 = nullptr;  // unit details
    QWidget* Picture5 = nullptr; // statistics
    QScrollBar* FlatScrollBar1 = nullptr;
    QWidget *Picture8 = nullptr, *Picture10 = nullptr; // legend strips of modes 1 and 2
    OverlayPanel* Picture12 = nullptr;                 // business-type legend (list board)
    Grid* MSFlexGrid3 = nullptr;                       // fee list of the details (list board)
    Grid* MSFlexGrid4 = nullptr;                       // business-type legend list
    QLabel* Label12 = nullptr;                         // business-type swatch of the details
    QHash<int, QLabel*> Label4;                        // detail fields
    QStatusBar* StatusBar1 = nullptr;
    QLabel* selectedArea = nullptr; // status bar panel 7

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Units being picked ("选择房源" pressed; Command1 then ends the picking), with its caption.
    void setPicking(bool on);
    bool m_picking = false;
    // The statistics cards shown (Command9 then closes them), with its caption.
    void setStatisticsOpen(bool on);
    bool m_statisticsOpen = false;
    void buildUi();
    void buildTopBar(QVBoxLayout* v);
    void buildCommandBar(QVBoxLayout* v);
    void buildStatistics();
    void buildDetails();
    void buildLegendPanel();
    void loadLists();
    const QList<board::Swatch>& legend() const;
    int boardColumns() const;
    QString officeCode() const;
    QDate boardDate() const;
    void clearBoard();
    void layoutBoard();
    void paintCell(int row, int col);
    void repaintUnits();
    QColor cellColour(const board::Cell& c) const;
    QColor attributeColour(const QList<boarddata::AttributeColour>& list, const QString& code) const;
    void showStrip(int mode);
    void refreshSelectedArea();
    void placeBeside(QWidget* panel, const QRect& anchor, int belowOffset);
    QRect cellRect(int row, int col) const;
    void closeStatistics();
    void positionCards();

    Kind m_kind;
    QDate m_today;
    QList<int> m_buildings;
    board::Layout m_layout;
    board::Picker m_picker{false};
    PickHandler m_onPicked;
    bool m_building = false; // a build runs: the mode handler does nothing
    int m_mode = 0;
    int m_columns = 0;
    qint64 m_markerUnit = 0;
    QStackedWidget* m_legends = nullptr;
    QList<boarddata::AttributeColour> m_tenantAttributes, m_ownerAttributes;
    QWidget* m_cardsHost = nullptr;
    QList<QFrame*> m_cards;
    QList<QImage> m_cardImages;
};
