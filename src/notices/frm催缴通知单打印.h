#pragma once
// The second dunning screen ("催缴通知单打印", hidden menu entry "催缴通知单"): the
// ticked contracts of the arrears tree are handed to the print control window, one
// head and one list condition each, detailed ("明细") or summed by fee item ("汇总"),
// and printed there on a dunning format of the user's department.
#include "notices/dunningframe.h"

class QPushButton;
class QRadioButton;
class QTreeWidgetItem;
class frm打印控制;

class frm催缴通知单打印 : public DunningFrame {
public:
    explicit frm催缴通知单打印(QWidget* parent = nullptr);

    // Handlers, public so that a test drives them as a user would.
    void Command2_Click(); // 刷新合同列表
    // 打印: hands the ticked contracts over; false when no format was there to print on.
    bool Command3_Click();
    void nodeTicked(QTreeWidgetItem* n); // spreads a group's tick to its members

    const QStringList& feeItems() const { return m_items; }
    // The print control window of the last hand-over (tests read and close it).
    frm打印控制* printControl() const { return m_control; }
    // Shows the print control window; tests put a function in its place.
    std::function<void(frm打印控制*)> showControl;

private:
    // Controls by role, the control name beside each.
    QRadioButton* Option1[2] = {};       // 0 明细, 1 汇总
    QPushButton* printButton = nullptr;  // Command3 "打印"
    QPushButton* closeButton = nullptr;  // Command1 "退出"

    QStringList m_items; // 收费项目列表
    frm打印控制* m_control = nullptr;
    bool m_spreading = false;
};
