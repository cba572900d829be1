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

class frm房源信息 : public QWidget {
public:
    explicit frm房源信息(QWidget* parent = nullptr);
    ~frm房源信息() override;

    // Builds the board for the chosen office as of the board's date (today).
    void Combo1_Click();
    // The board's date; today unless a test sets another.
    void setBoardDate(const QDate& d) { m_date = d; }

    // A click on a board cell (picks and unpicks), a double-click (details of a let
    // unit) and a right click (short details of a picked unit).
    void clickCell(int row, int col);
    void doubleClickCell(int row, int col);
    void rightClickCell(int row, int col);

    void Command1_Click();  // 商铺拆分: opens the split panel
    void Command5_Click();  // 商铺合并: opens the merge panel
    void Command2_Click();  // 撤销商铺选择
    void Command10_Click(); // split: 确定
    void Command11_Click(); // split: 关闭
    void Command6_Click();  // merge: 确定
    void Command9_Click();  // merge: 关闭

    const board::Layout& layout() const { return m_layout; }
    const board::Picker& picker() const { return m_picker; }
    QString OperatorBuildingList() const;

    // Controls, by their names.
    CodedCombo* Combo1 = nullptr; // offices: "code name", the code as item data
    Grid* MSFlexGrid1 = nullptr;
    QWidget* Picture1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr, *Command5 = nullptr,
                *Command8 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* pickedTotal = nullptr;
    OverlayPanel *Picture4 = nullptr, *Picture5 = nullptr, *Picture6 = nullptr;
    // Unit panel
    QHash<int, QLabel*> Label4;
    QLabel* Label8 = nullptr;
    // Split panel
    QLineEdit *Text2_0 = nullptr, *Text2_1 = nullptr, *Text2_2 = nullptr, *Text2_3 = nullptr, *Text3_0 = nullptr, *Text3_1 = nullptr;
    QLabel* Label1_17 = nullptr;
    DateBox* DTPicker2 = nullptr;
    Grid* MSFlexGrid3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QComboBox* Combo2 = nullptr;
    // Merge panel
    QLineEdit *Text1_0 = nullptr, *Text1_1 = nullptr, *Text1_2 = nullptr, *Text1_3 = nullptr;
    QPlainTextEdit* Text1_5 = nullptr;
    QComboBox* Combo3 = nullptr;
    DateBox* DTPicker1 = nullptr;
    QCheckBox* Check1 = nullptr;
    Grid* MSFlexGrid2 = nullptr;

    // Split grid editing, as the mouse and keyboard drive it.
    void placeSplitEditor(int row, int col);
    void splitEditorEnter();
    void splitTypeChosen(int index);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildUi();
    void buildSplitPanel();
    void buildMergePanel();
    void buildUnitPanel();
    void loadLists();
    int boardColumns() const;
    void layoutBoard();
    void paintCell(int row, int col);
    void refreshPickState();
    OverlayPanel* makeFloatingPanel(const QString& name, const QString& title, const QString& closeName);
    void recomputeSplitTotals(bool onlyNumbered);
    QList<shops::SplitLine> splitLines() const;
    QString officeCode() const;
    void afterSave();

    QDate m_date;
    QList<int> m_buildings;
    board::Layout m_layout;
    board::Picker m_picker;
    board::Pick m_splitUnit; // the unit the split panel was opened for
    QList<board::Pick> m_mergeUnits;
    int m_splitEditRow = 1;
    int m_columns = 0;
};
