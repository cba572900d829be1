#pragma once
// The bottom bar of the payment notice screens (Picture2): the month due, listing the
// payers, generating, deleting and printing notices, paging through them, the detail
// list, the missing fee period check and the exit. It holds no state; the screen wires
// its buttons and enables them.
#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;

class NoticeActionBar : public QWidget {
    Q_OBJECT
public:
    explicit NoticeActionBar(QWidget* screen);

    // What the bar's buttons ask of the screen: Command4, 2, 16, 10, 3, 7, 9 and the
    // paging buttons Command6 (0 first, 1 back, 2 next, 3 last).
    struct Requests {
        std::function<void()> filter, generate, remove, check, print, detail, close;
        std::function<void(int)> page;
    };
    void setRequests(const Requests& requests);
    enum class Command { Filter, Generate, Delete, Print, Detail, Check };
    void enable(Command c, bool on);
    void enablePaging(bool on);
    // The captions of "合同筛选" / "车主筛选" and "显示明细"; the detail button hidden.
    void setFilterCaption(const QString& text);
    void setDetailCaption(const QString& text);
    void hideDetail();
    // The month due ("应收年月", Text5_0) as typed, "YYYYMM".
    QString month() const;
    void setMonth(const QString& month);

private:
    // Controls by role, the control name beside each.
    QLineEdit* monthBox;          // Text5_0 "应收年月": the month due, "YYYYMM"
    QPushButton* filterButton;    // Command4 "合同筛选" / "车主筛选": lists the payers due
    QPushButton* generateButton;  // Command2 "通知单生成"
    QPushButton* deleteButton;    // Command16 "通知单删除"
    QPushButton* printButton;     // Command3 "打印": the print run of a range
    QPushButton* pageButtons[4];  // Command6: 0 first, 1 back, 2 next, 3 last
    QPushButton* detailButton;    // Command7 "显示明细"
    QPushButton* checkButton;     // Command10 "应收帐可能未生成的客户"
    QPushButton* closeButton;     // Command9 "退出"

    Requests m_requests;
};
