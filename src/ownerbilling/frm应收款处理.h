#pragma once
// The second owner billing screen (应收帐处理): the clerk chooses an office, ticks
// buildings, fee items, house natures and the owners' households (or their tenants),
// generates their receivables for a range of months, prints their bills (one a month
// or merged months) on a chosen receipt type, reprints a range, and on the deletion
// panel deletes bills with or without their receivables. Rules and data:
// ownerbilling/naturebilling.h; the bill print window: frm业主账单打印.
// The screen wires its panels: the choices (BillSelection), the print box
// (BillPrintBox), the reprint panel (BillReprintPanel) and the deletion panel
// (BillDeletionPanel). It runs the generation and the prints, which take from more than
// one panel, and holds the office strip, the status line and what is held off while a
// command runs.
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QStatusBar;
namespace ownerbilling {
struct BillPrintRequest;
class BillDeletionPanel;
class BillPrintBox;
class BillReprintPanel;
class BillSelection;
}

class frm应收款处理 : public QWidget {
public:
    explicit frm应收款处理(QWidget* parent = nullptr);

    // Handlers, public so that a test drives them as a user would.
    void generateClicked(); // Command2: 生成应收
    void printClicked(); // CmdPrint: 打印通知单
    void openReprintClicked(); // Command6: 重打通知单
    void reprintClicked(); // Command8: 确定 (reprint)
    void openDeletionClicked(); // Command1: 通知单删除
    void backToGenerationClicked(); // Command3: 返回生成界面

    // The bill print window is shown modally by default; a test takes the request instead.
    std::function<void(const ownerbilling::BillPrintRequest&)> showBillWindow;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* m_officeStrip = nullptr;                     // Picture2: the office and generation strip
    ownerbilling::BillSelection* m_selection = nullptr;   // the office, months and ticked lists (cobGYD, Text5, Picture3, Picture7)
    QPushButton* m_generate = nullptr;                    // Command2: "生成应收"
    ownerbilling::BillPrintBox* m_printBox = nullptr;     // Picture8: "打印通知单"
    ownerbilling::BillReprintPanel* m_reprintPanel = nullptr; // Picture9: "请输入重打票据编号"
    ownerbilling::BillDeletionPanel* m_deletionPanel = nullptr; // Picture1: the notice deletion panel
    QStatusBar* m_statusBar = nullptr;                    // StatusBar1: the panels of m_panel
    QLabel* m_panel[9];

    void buildUi();
    void handOver(ownerbilling::BillPrintRequest r);
    void setBusy(bool busy);
    void placeDeletionPanel();
};
