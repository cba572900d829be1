#pragma once
// The frame of the commission screens (the turnover entry and the standard
// adjustment): a title band, a selection panel on the left (fee items with
// contract periods in a tree, the office choice and a list below it), a grid panel,
// a button bar and the operator's status bar, with panels laid over the screen
// that can be dragged about. A screen derives from it, fills its own parts and
// calls openFrame() at the end of its constructor.
#include <QList>
#include <QString>

#include "common/listscreen.h"

class QFrame;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

namespace commission {
// Widens each of columns 0..lastCol of `grid` to the text of `row` in it plus 90
// twips where that is wider; columns never narrow.
void widenColumns(Grid* grid, int row, int lastCol);
// Moves the highlight of a clicked row: columns 1..lastCol of row `from` lose it
// and those of row `to` get it (no row for one below 1). Returns `to`.
int moveHighlight(Grid* grid, int from, int to, int lastCol);
// The columns of a contract's standards list in a panel: 序, mode, cap, method, the
// limits, rate, fixed amount, take-higher items and the hidden ID.
QList<GridColumn> standardPanelColumns();
} // namespace commission

class CommissionFrame : public ListScreen {
public:
    // `title` goes into the title band, `gridTitle` over the grid, `listCaption` over List1.
    CommissionFrame(const QString& formName, const QString& caption, const QString& title, const QString& gridTitle,
                    const QString& listCaption, const QList<GridColumn>& columns, QWidget* parent = nullptr);

    QString 选中收费项目代号;
    QString 选中收费项目名称;
    // The signed-in user's buildings (楼域范围), read when the screen opens.
    QList<qint64> 楼域范围;

    // Whether the opening found a building range (otherwise the screen closes).
    bool opened() const { return m_opened; }

    // A click on a node of the fee-item tree.
    void treeNodeClicked();

protected:
    QFrame* m_titleBand = nullptr;        // Picture1: title band
    QFrame* m_selectionPanel = nullptr;   // Picture2: selection panel
    QFrame* m_gridPanel = nullptr;        // Picture3: grid panel
    QFrame* m_buttonBarFrame = nullptr;   // Picture4: button bar
    QFrame* m_officePanel = nullptr;      // Picture5: office and list
    CodedCombo* m_office = nullptr;       // Combo3: the office ("选择商场")
    QListWidget* m_sideList = nullptr;    // List1: the list under the office, captioned by the screen
    Grid* m_rowGrid = nullptr;            // MSFlexGrid1: the screen's rows, columns as the screen declares

    // The button bar's layout, for the screen's buttons before 退出.
    QHBoxLayout* buttonBar() const { return m_buttons; }
    // Opening: the offices, the building range (an empty one closes the screen with
    // its message), then the fee-item tree. Run by the screen after its own parts.
    void openFrame();
    // The fee-item tree keeps the height it is given (twips) whatever the window's; the
    // list below it takes the rest of the selection panel.
    void setTreeHeight(int twips);
    // What the screen does when an office is chosen, when a node is clicked (before
    // the fee item is taken) and when the list's entry is to be re-read after a node click.
    virtual void officeChosenHere(const QString& officeCode) = 0;
    virtual void nodeClickHides() {}
    virtual void listEntryClicked() {}

private:
    void 商场列表();
    void 楼域范围读取();
    void 收费项目列表();
    QLabel* m_title = nullptr;            // Label1: the title text
    QLabel* m_gridTitle = nullptr;        // Label3: the title over the grid
    QTreeWidget* m_feeItemTree = nullptr; // TreeView1: the fee-item tree
    QPushButton* m_exitButton = nullptr;  // Command2: 退出
    QHBoxLayout* m_buttons = nullptr;
    bool m_opened = false;
};
