#pragma once
// "表具终止合同单元关联操作" (Picture2): ends the chosen meter's link on a date, laid over
// the link screen. It shows the link being ended as the screen shows it and keeps the
// date picked last (today when the screen opened); the screen ends the link once it is
// confirmed.
#include <QDate>
#include <functional>

#include "common/overlaypanel.h"

class DateBox;
class QPlainTextEdit;
class QPushButton;

namespace energy {

class LinkEndPanel : public OverlayPanel {
    Q_OBJECT

public:
    explicit LinkEndPanel(QWidget* screen);

    // Command10 pressed: the screen ends the link on endDate().
    std::function<void()> confirmed;

    // Opens centred over the screen on `link`, the end date as it was left.
    void openFor(const QString& link);
    // The picked date; today when none is picked.
    QDate endDate() const;

private:
    QPlainTextEdit* m_endingLink = nullptr; // Text2: the link being ended (Text6's text), read-only
    DateBox* m_endDate = nullptr;           // DTPicker1: "终止日期"
    QPushButton* m_confirmEnd = nullptr;    // Command10: 确定终止
    QPushButton* m_endClose = nullptr;      // Command11: 关闭
};

} // namespace energy
