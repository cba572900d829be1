#pragma once
// "租赁商铺信息": the units a contract leases. "商铺选择" opens the unit board for the
// office and the lease start and appends the units picked there; "删除商铺" removes
// a unit (a saved one's link at once); "关闭" hands the leased-units text and area
// back to the contract page.
#include <QList>
#include <functional>

#include "common/overlaypanel.h"
#include "contracts/contractrules.h"

class Grid;
class QPushButton;

namespace contracts {

class ContractUnitsPanel : public OverlayPanel {
    Q_OBJECT
public:
    explicit ContractUnitsPanel(QWidget* screen);

    // What the panel needs of the contract on the page when the user picks or removes:
    // the office, the lease start as typed, the saved contract (0: none) and whether
    // it is being added. The screen hands it in once.
    struct Page {
        QString office;
        QString leaseStart;
        qint64 contractId = 0;
        bool adding = false;
    };
    void setPage(std::function<Page()> page) { m_page = std::move(page); }

    // The grid's rows, and the rows shown in place of them.
    QList<UnitRow> rows() const;
    int count() const;
    void showRows(const QList<UnitRow>& rows);
    // Empties the grid and closes; picking is offered again.
    void clear();
    // Whether "商铺选择" and "删除商铺" are offered (only before submission).
    void setPicking(bool on);

    // "商铺选择": drops units picked and not saved, then opens the unit board.
    void pickClicked(); // Command21
    // The unit board's hand-back: appends the picked units and shows the panel.
    void takePickedUnits(const QList<UnitRow>& units);
    // "关闭".
    void closeClicked(); // Command22
    // "删除商铺", after a question.
    void removeClicked(); // Command23
    void unitClicked();   // MSFlexGrid2

    // Members by role, the control name beside each.

signals:
    // "关闭": the leased units as the page shows them.
    void unitsTaken(const contracts::LeasedUnitsText& units);

private:
    // Controls by role, the control name beside each.
    QPushButton* pickButton = nullptr;   // Command21 商铺选择
    QPushButton* closeButton = nullptr;  // Command22 关闭
    QPushButton* removeButton = nullptr; // Command23 删除商铺
    Grid* m_units = nullptr; // MSFlexGrid2: the leased units

    // The rows listed, in the grid's order (grid row r is m_rows[r - 1]): the grid only shows them.
    void addRow(const UnitRow& u);
    void removeRow(int gridRow);
    void clearRows();
    QList<UnitRow> m_rows;
    std::function<Page()> m_page;
};

} // namespace contracts
