#pragma once
// The vouchers of the department on the voucher screen: the conditions they are
// listed by (the state chosen and the date range, with the legend of the transfer
// colour) over the list itself (MSFlexGrid1), one row a voucher with its state. It
// keeps the vouchers it lists, one per row, and writes a row again when the screen
// stores a change of its voucher. The strip also carries the screen's exit button,
// which the screen wires.
#include <QList>
#include <QWidget>
#include <functional>

#include "vouchers/voucherrecords.h"

class DateBox;
class Grid;
class QLabel;
class QPushButton;
class QRadioButton;

class VoucherListPanel : public QWidget {
    Q_OBJECT

public:
    explicit VoucherListPanel(QWidget* screen);

    // Lists the vouchers of the conditions chosen; dates that cannot be read are told
    // and the list stays as it is.
    void fillList();       // ShouDataToGrid1
    void refreshClicked(); // Command7: 刷新

    // Writes a voucher into a list row and keeps it as that row's voucher.
    void writeRow(int row, const vouchers::VoucherRow& v);
    // A voucher just saved: a row at the end, made current.
    void appendCurrent(const vouchers::VoucherRow& v);
    // The current row of the list, -1 when it is on no voucher row.
    int currentRow() const;
    // The kept voucher of a list row; nullptr for none.
    const vouchers::VoucherRow* listedAt(int row) const;
    // The id of a row's voucher, 0 for none.
    qint64 idAt(int row) const;
    // Selects the current row across the shown columns.
    void selectWholeRow();

    // "退出" pressed; a voucher row of the list clicked; the list filled afresh (its
    // current row is then the last one, which nobody chose).
    std::function<void()> exitRequested;
    std::function<void()> voucherClicked;
    std::function<void()> listRefilled;

private:
    // The conditions.
    QRadioButton* m_statusFilter[5] = {}; // Option4: "查询条件：": 0 默认, 1 未提交审批, 2 审批中, 3 审批通过, 4 审批未通过
    DateBox* m_dateRange[2] = {}; // Text11: "日期范围": 0 from, 1 to
    QPushButton* m_refresh = nullptr; // Command7: "刷新"
    QLabel* m_transferLegend = nullptr; // Label1_11: the legend: "转帐凭证" in its colour
    QPushButton* m_exit = nullptr; // Command11: "退出", told by exitRequested
    // The list.
    Grid* m_vouchers = nullptr; // MSFlexGrid1: the vouchers listed

    QList<vouchers::VoucherRow> m_listed; // the listed vouchers, one per MSFlexGrid1 row
};
