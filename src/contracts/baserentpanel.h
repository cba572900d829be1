#pragma once
// "商铺基本月租金设置": the base-rent tiers of a contract, edited in the list itself.
// Amount and remark cells take a box laid over the cell (Enter or leaving it writes
// the cell); date cells a calendar. "保存" stores the current row, "删除" the last
// tier. The panel spans the contract page and locks the screen while it is open.
#include <QList>

#include "common/overlaypanel.h"
#include "contracts/contractrules.h"

class Grid;
class QCalendarWidget;
class QLineEdit;
class QPushButton;

namespace contracts {

class BaseRentPanel : public OverlayPanel {
    Q_OBJECT
public:
    explicit BaseRentPanel(QWidget* screen);

    // Lists the contract's tiers and opens over `area` (the page, in the screen's
    // coordinates): as wide as it, centred on its height.
    void open(qint64 contractId, const QRect& area);
    // Keeps the panel over `area` when the screen is resized.
    void follow(const QRect& area);
    // Blanks the cell editor.
    void clear();

    void 基本租金列表();
    // "新增" / "取消新增": a new row at the end, or that row removed again.
    void addClicked(); // Command36
    // "保存": the current row, checked against its neighbours.
    void saveClicked(); // Command37
    // "删除": the last tier, after a question.
    void deleteClicked(); // Command38
    // The close mark and "关闭".
    void closeClicked(); // Image2
    // A cell: the calendar button on a date, the editor on an amount or remark.
    void tierCellClicked();                   // MSFlexGrid4
    void cellCommitted(bool enterPressed);    // Text7_Commit
    void calendarClicked();                   // Command40
    void calendarDateClicked(const QDate& d); // MonthView2_DateClick

    // Members by role, the control name beside each.

private:
    // Controls by role, the control name beside each.
    QPushButton* addButton = nullptr;      // Command36 新增 / 取消新增
    QPushButton* saveButton = nullptr;     // Command37 保存
    QPushButton* deleteButton = nullptr;   // Command38 删除
    QPushButton* closeButton = nullptr;    // Command39 关闭
    QPushButton* calendarButton = nullptr; // Command40 ▼ on a date cell
    QPushButton* closeCross = nullptr;     // Image2
    QCalendarWidget* calendar = nullptr;   // MonthView2
    Grid* m_tierGrid = nullptr;        // MSFlexGrid4: the tier list
    QLineEdit* m_cellEditor = nullptr; // Text7: the cell editor of amounts and remarks

    // A new base rent row being entered ("新增" pressed; addButton then cancels it), with its caption.
    void setAdding(bool on);
    bool m_adding = false;
    void hideEditors();
    // The tiers listed, grid row r is m_tiers[r - 1], with what was typed into their cells.
    QList<TierRow> m_tiers;
    // A tier's cell (row in grid numbers) as typed or picked: into the tier, then the grid.
    void setTypedText(int row, int col, const QString& text);
    QString typedText(int row, int col) const;

    qint64 m_contract = 0;
    int m_newRow = -1;
    int m_editRow = -1, m_editCol = -1;
};

} // namespace contracts
