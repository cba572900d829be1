#pragma once
// "请选择合同对应单元" (Picture1): the contract-unit picker of the link screen, laid over
// it. It lists the approved contracts of the operator's buildings with their units
// (running ones, or the terminated), each unit marked with the meter linked to it, and
// hands the unit picked, with its contract, to the screen.
#include <QString>
#include <functional>

#include "common/overlaypanel.h"

class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace energy {

struct LinkScope;

class LinkUnitPicker : public OverlayPanel {
    Q_OBJECT

public:
    explicit LinkUnitPicker(QWidget* screen);

    // A unit picked: its ID, its contract's number and the link as the screen shows it
    // ("→" contract line, then the unit line).
    struct Picked {
        qint64 unitId = 0;
        QString contract;
        QString link;
    };
    // Option2 switched to another view: the screen opens the picker again.
    std::function<void()> viewChanged;
    // Command4 on a unit of a running contract.
    std::function<void(const Picked&)> unitPicked;
    // Command5 pressed.
    std::function<void()> closePressed;

    // Lists the contracts and units of `scope` in the chosen view, opened out.
    void fill(const LinkScope& scope);
    void pickUnitClicked(); // Command4

private:
    QTreeWidget* m_unitTree = nullptr;  // TreeView3: contracts and their units
    QRadioButton* m_unitView[2] = {};   // Option2: view: 0 "显示履行中", 1 "显示已中止合同单元"
    QPushButton* m_pickOk = nullptr;    // Command4: 确定
    QPushButton* m_pickClose = nullptr; // Command5: 关闭
};

} // namespace energy
