#pragma once
// The owner billing screen (业主应收管理): the clerk chooses an office, ticks owners
// or their household accounts, fee items and a range of months and generates their
// receivables or views those stored (page "应收管理"); on the notice page
// ("通知单打印") the clerk ticks owners, chooses a notice format and a month,
// generates or searches the owner notices, previews them one by one and prints
// them. Rules: ownerbilling/billingrules.h; data: billingdata.h, ownernotices.h;
// drawing: ownernoticedrawing.h.
// The screen wires its panels: the receivable page (OwnerReceivablePanel), and on the
// notice page the format (OwnerNoticeFormat), the owners (OwnerTickTree), the items and
// month (OwnerNoticeChoice), the notices listed (OwnerNoticeList) and the notice shown
// and printed (OwnerNoticeViewer). It holds the offices and the fee items both pages
// list, and runs the notice search and generation, which take from more than one panel.
#include <QWidget>

#include "ownerbilling/billingdata.h"
#include "ownerbilling/ownernotices.h"

class QAction;
class QComboBox;
class QLabel;
class QStackedWidget;
class QStatusBar;
class QTabBar;
class QToolBar;
class QVBoxLayout;
namespace ownerbilling {
class OwnerNoticeChoice;
class OwnerNoticeFormat;
class OwnerNoticeList;
class OwnerNoticeViewer;
class OwnerReceivablePanel;
class OwnerTickTree;
struct OwnerNoticeDrawing;
}

class frm业主应收管理 : public QWidget {
public:
    explicit frm业主应收管理(QWidget* parent = nullptr);

    // Handlers, public so that a test drives them as a user would.
    void areaChosen(); // Combo1: office chosen
    void searchNoticesClicked(); // Command3: 通知单检索
    void hideClicked(); // Label5: 隐藏
    void GenerateOwnerNotices(); // 通知单检索及生成

private:
    QComboBox* m_area = nullptr;   // Combo1: the area "区域"
    QTabBar* m_tabs = nullptr;     // TabStrip1: "应收管理", "通知单打印", "催缴单打印" (disabled)
    QStackedWidget* m_pages = nullptr;
    ownerbilling::OwnerReceivablePanel* m_receivablePage = nullptr; // Picture1: the receivable page
    // The notice page
    QWidget* m_noticePage = nullptr;        // Picture3
    QToolBar* m_toolbar = nullptr;          // Toolbar1: the notice page's actions
    QAction* m_searchAndGenerate = nullptr; // "通知单检索及生成"
    QAction* m_print = nullptr;             // "通知单打印"
    ownerbilling::OwnerNoticeFormat* m_format = nullptr;     // Combo2: the notice format "选择通知单格式"
    QWidget* m_noticeLeft = nullptr;        // Picture5: its left column
    QStackedWidget* m_ownerOrList = nullptr; // Picture5's upper part: the owners or the notice list
    ownerbilling::OwnerTickTree* m_noticeOwners = nullptr;   // TreeView2 with Check3: the owners "业主列表"
    ownerbilling::OwnerNoticeList* m_noticeList = nullptr;   // Picture6: the notices "通知单列表"
    ownerbilling::OwnerNoticeChoice* m_noticeChoice = nullptr; // Picture4: the notice item and month choice
    ownerbilling::OwnerNoticeViewer* m_viewer = nullptr;     // Label2, Label3, Label4, PicBOX: the notice shown
    QStatusBar* m_statusBar = nullptr;      // StatusBar1: operator, department, post and m_panel
    QLabel* m_panel[4];

    void buildUi();
    void buildAreaAndTabs(QVBoxLayout* root);
    void buildNoticePage();
    void buildStatusBar(QVBoxLayout* root);
    void showNotices(const QList<ownerbilling::OwnerNoticeRecord>& records);
    ownerbilling::OwnerNoticeDrawing drawingOf(int row);

    QList<ownerbilling::FeeItemEntry> m_items; // the fee items both pages list
    struct OfficeRecord {
        QString code, name, address, phone;
    };
    QList<OfficeRecord> m_offices; // one per Combo1 entry
};
