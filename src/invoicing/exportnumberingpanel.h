#pragma once
// "接口文件编号设置" (Picture4): the prefix and first number of the office's exported
// invoicing files, with the number they give, saved unless another office has the
// prefix. The boxes take digits only, the prefix no leading 0.
#include <QString>
#include <functional>

#include "common/overlaypanel.h"

class QLabel;
class QLineEdit;
class QPushButton;

class ExportNumberingPanel : public OverlayPanel {
    Q_OBJECT

public:
    explicit ExportNumberingPanel(QWidget* screen);

    // The chosen office's code.
    std::function<QString()> officeCode;

    // Shows the office's numbering with what it gives, and opens.
    void showNumbering();
    // Reads the office's prefix and first number into the boxes.
    void 获取编号();
    // Command10: saves the numbering (refused: the panel stays open with the reason).
    void confirmNumberingClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLineEdit* numbering[2] = {};          // Text5: 0 "编号字", 1 "起始编号"
    QLabel* example = nullptr;             // Label1_11: what the numbering gives
    QPushButton* confirmButton = nullptr;  // Command10: "确定"

    void updateExplanation();
};
