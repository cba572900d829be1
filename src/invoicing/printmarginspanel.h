#pragma once
// "打印页边距设置" (Picture3) of the tax-control invoicing window: the department's key
// row of this workstation (department, place), the invoice printer and the print
// page's top and left margins, saved to the key row.
#include <functional>

#include "common/overlaypanel.h"

class QLineEdit;
class QPushButton;

class PrintMarginsPanel : public OverlayPanel {
    Q_OBJECT

public:
    explicit PrintMarginsPanel(QWidget* screen);

    // Empties the boxes, opens, and shows the printer and the department's key row
    // (saving stays off when the department has none).
    void openForDepartment();
    // Command6: saves the margins; a margin that is no whole number is refused with the
    // cursor in its box. `onSaved` gets the two margins saved.
    void saveClicked();
    std::function<void(int top, int left)> onSaved;

signals:
    // Command7 "关闭".
    void closeClicked();

private:
    QLineEdit* keyInfo[2] = {};          // Text4(0) "开票部门", Text4(1) "开票终端地点"
    QLineEdit* printer = nullptr;        // Text2 "当前打印机"
    QLineEdit* margins[2] = {};          // Text3(0) "打印页上边距", Text3(1) "打印页左边距"
    QPushButton* saveButton = nullptr;   // Command6 "保存"
    QPushButton* closeButton = nullptr;  // Command7 "关闭"
};
