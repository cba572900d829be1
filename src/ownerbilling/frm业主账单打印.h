#pragma once
// The bill print window: previews the bills a print or reprint request of the owner
// billing screen hands it, one a page, and prints them on the program's printer. It
// takes no receipt sheet and writes nothing.
#include <QDialog>

#include "ownerbilling/billprint.h"

class QLabel;
class QPushButton;
class RecordingSurface;
class BillPageView;

class frm业主账单打印 : public QDialog {
public:
    explicit frm业主账单打印(QWidget* parent = nullptr);
    ~frm业主账单打印() override;

    void setRequest(const ownerbilling::BillPrintRequest& r);
    const ownerbilling::BillPrintRequest& request() const { return m_request; }
    int page() const { return m_page; }
    int pageCount() const;
    void showPage(int page);
    void printBills(); // 打印

private:
    // Label1: 0 the receipt type "票据类型：", 1 the sheets (print or reprint), 2 the bill count "共 n 份"
    QLabel* m_heading[3] = {};
    QPushButton* m_previous = nullptr; // Command1: 上一页
    QPushButton* m_next = nullptr;     // Command2: 下一页
    QPushButton* m_print = nullptr;    // Command3: 打印
    QPushButton* m_close = nullptr;    // Command4: 关闭
    BillPageView* m_pageView = nullptr; // Picture1: the page shown

    ownerbilling::BillPrintRequest m_request;
    std::unique_ptr<RecordingSurface> m_preview;
    int m_page = 1;
};
