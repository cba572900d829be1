#pragma once
// "商铺变更记录" (Frame3): the letting-state history of the unit shown (Grid2), one
// row a state with its dates, an empty row last for a new one. A row clicked fills
// the state and date boxes below; saving corrects that row, or adds one from the
// empty row; a row can be deleted.
#include <QGroupBox>
#include <QList>
#include <functional>

#include "property/units.h"

class DateBox;
class Grid;
class QComboBox;

class UnitHistoryPanel : public QGroupBox {
public:
    explicit UnitHistoryPanel(QWidget* parent);

    // The unit shown (0 for none); handed in once.
    std::function<qint64()> unit;
    // Command10 "关闭": the screen puts the facilities back.
    std::function<void()> onClose;

    // The states offered, the boxes empty and the history listed.
    void open();
    // Lists the history again, no row chosen.
    void list();

    void rowClicked(int row); // Grid2
    void saveClicked();       // Command9 "保存"
    void deleteClicked();     // Command8 "删除"

private:
    // The kept row of a row of the grid; nullptr for the empty row.
    const StateRow* rowAt(int row) const;

    QList<StateRow> m_rows; // the history as listed, one per row of the grid
    int m_row = 0;          // the row clicked, 0 for none

    Grid* m_grid = nullptr;       // Grid2
    QComboBox* m_state = nullptr; // Combo1 "单元状态"
    DateBox* m_from = nullptr;    // Text3 "设置日期"
    DateBox* m_to = nullptr;      // Text4 "取消日期"
};
