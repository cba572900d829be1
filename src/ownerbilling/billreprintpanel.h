#pragma once
// The reprint panel of the second owner billing screen (frm应收款处理, Picture9
// "请输入重打票据编号"): the first and last sheet numbers of a reprint. It opens above
// the reprint button and keeps the choices the check before it built, which the reprint
// then prints.
#include <QFrame>
#include <functional>

#include "ownerbilling/naturebilling.h"

class QLineEdit;
class QPushButton;

namespace ownerbilling {

class BillReprintPanel : public QFrame {
public:
    explicit BillReprintPanel(QWidget* screen);

    // Keeps the checked choices and opens the panel with its lower right corner at
    // `corner` (the top right of the reprint button, in the screen's coordinates), or
    // closes it when it is open.
    void toggle(const BillRequest& r, const QStringList& ticked, const QPoint& corner);
    // The range typed: the first number is required (told and focused, false else),
    // the last is the first when left empty. The panel closes.
    bool takeRange(QString& first, QString& last);
    const BillRequest& request() const { return m_request; }
    const QStringList& natures() const { return m_natures; }
    // Command8 clicked, and Command8 open or held off.
    std::function<void()> onOk;
    void setOkEnabled(bool on);

private:
    QLineEdit* sheets[2] = {};           // Text1: the reprint sheets, 0 "开始票据号", 1 "截止票据号"
    QPushButton* okButton = nullptr;     // Command8: "确定"
    QPushButton* closeButton = nullptr;  // Command7: "关闭"

    // The choices the last reprint check built.
    BillRequest m_request;
    QStringList m_natures;
};

} // namespace ownerbilling
