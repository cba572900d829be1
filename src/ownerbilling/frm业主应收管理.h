#pragma once
// The owner billing screen (业主应收管理): the clerk chooses an office, ticks owners
// or their household accounts, fee items and a range of months and generates their
// receivables or views those stored (page "应收管理"); on the notice page
// ("通知单打印") the clerk ticks owners, chooses a notice format and a month,
// generates or searches the owner notices, previews them one by one and prints
// them. Rules: ownerbilling/billingrules.h; data: billingdata.h, ownernotices.h;
// drawing: ownernoticedrawing.h. This class wires the controls.
#include <QWidget>

#include "notices/layoutfile.h"
#include "notices/printformats.h"
#include "ownerbilling/billingdata.h"
#include "ownerbilling/ownernoticedrawing.h"

class Grid;
class NoticePreview;
class PrintSurface;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QStatusBar;
class QTabBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

class frm业主应收管理 : public QWidget {
public:
    explicit frm业主应收管理(QWidget* parent = nullptr);

    // Handlers, public so that a test drives them as a user would.
    void areaChosen(); // Combo1: office chosen
    void ownerClicked(QTreeWidgetItem* node); // TreeView1_NodeClick
    void ownerTicked(QTreeWidgetItem* node); // TreeView1_NodeCheck
    void allOwnersClicked(); // Check1
    void allItemsClicked(); // Check2
    void allNoticeOwnersClicked(); // Check3
    void allNoticeItemsClicked(); // Check4
    void generateClicked(); // Command1: 应收生成
    void viewClicked(); // Command2: 应收查看
    void searchNoticesClicked(); // Command3: 通知单检索
    void formatChosen(); // Combo2: format chosen
    void noticeClicked(); // MSFlexGrid2
    void hideClicked(); // Label5: 隐藏
    void navigate(int which);   // 0 第一份, 1 上一份, 2 下一份, 3 最后
    void GenerateOwnerNotices(); // 通知单检索及生成
    void printNotices();         // 通知单打印: the listed notices, one a page
    // The owner's difference row of one month for the selected fee items, from the
    // registrations the last generation collected; its rows join the grid.
    void 应收生成(int month, const QString& owner, const QString& label);

    // Prints the notices of the list on `surface`, one a page, and ends the document;
    // a drawing failure shows its message once and throws the document away.
    bool printListed(PrintSurface& surface);

    const QList<ownerbilling::FeeRegistration>& collectedRegistrations() const { return m_collected; }
    const QList<NoticeLayoutRecord>& layoutElements() const { return m_elements; }

    QComboBox* m_area = nullptr;   // Combo1: the area "区域"
    QTabBar* m_tabs = nullptr;     // TabStrip1: "应收管理", "通知单打印", "催缴单打印" (disabled)
    QStackedWidget* m_pages = nullptr;
    // The receivable page
    QWidget* m_receivablePage = nullptr;   // Picture1
    QWidget* m_receivableChoice = nullptr; // Picture2: the item and month choice with the buttons
    QTreeWidget* m_owners = nullptr;       // TreeView1: the owners "业主列表"
    QCheckBox* m_allOwners = nullptr;      // Check1: select all the owners
    QListWidget* m_feeItems = nullptr;     // List1: the fee items "收费项目"
    QCheckBox* m_allItems = nullptr;       // Check2: select all the fee items
    QLineEdit* m_months[2] = {};           // Text1: "收费年月范围": 0 from, 1 to
    QPushButton* m_generate = nullptr;     // Command1: "应收生成"
    QPushButton* m_view = nullptr;         // Command2: "应收查看"
    Grid* m_receivables = nullptr;         // MSFlexGrid1: the receivables "应收列表"
    // The notice page
    QWidget* m_noticePage = nullptr;        // Picture3
    QWidget* m_noticeLeft = nullptr;        // Picture5: its left column
    QWidget* m_noticeChoice = nullptr;      // Picture4: the notice item and month choice
    QWidget* m_noticeListBox = nullptr;     // Picture6: the notice list
    QTreeWidget* m_noticeOwners = nullptr;  // TreeView2: the owners "业主列表"
    QCheckBox* m_allNoticeOwners = nullptr; // Check3: select all the owners
    QListWidget* m_noticeItems = nullptr;   // List2: the fee items "收费项目"
    QCheckBox* m_allNoticeItems = nullptr;  // Check4: select all the fee items
    QLineEdit* m_noticeMonth = nullptr;     // Text2: the notice month "收费年月"
    QComboBox* m_format = nullptr;          // Combo2: the notice format "选择通知单格式"
    QPushButton* m_searchNotices = nullptr; // Command3: "通知单检索"
    Grid* m_notices = nullptr;              // MSFlexGrid2: the notices "通知单列表"
    QToolBar* m_toolbar = nullptr;          // Toolbar1: the notice page's actions
    QAction *m_searchAndGenerate, *m_print;
    QStackedWidget* m_ownerOrList; // Picture5's upper part: the owners or the notice list
    QLabel* m_shownNotice = nullptr;        // Label4: the notice shown "共 0 份第 0 份"
    QPushButton* m_hide = nullptr;          // Label5: " 隐藏 "
    QPushButton* m_nav[4]; // "第一份", "上一份", "下一份", "最后"
    QScrollArea* m_viewer = nullptr;        // PicBOX: the notice viewer
    NoticePreview* m_noticeView = nullptr;  // picPrint: the notice page drawn
    QStatusBar* m_statusBar = nullptr;      // StatusBar1: operator, department, post and m_panel
    QLabel* m_panel[4];

private:
    void buildUi();
    void buildAreaAndTabs(QVBoxLayout* root);
    void buildReceivablePage();
    void buildNoticePage();
    void buildStatusBar(QVBoxLayout* root);
    void loadFormats();
    QString itemEntry(const QString& code) const;
    QStringList tickedItems(QListWidget* list) const;
    QStringList tickedOwners(QTreeWidget* tree) const;
    void loadAccounts(QTreeWidgetItem* owner);
    void setChecks(QTreeWidget* tree, Qt::CheckState state);
    void appendGeneratedRows(const ownerbilling::GenerationRun& run);
    void showNotices(const QList<ownerbilling::OwnerNoticeRecord>& records);
    void preview();
    ownerbilling::OwnerNoticeDrawing drawingOf(int row);
    double paperWidth() const;
    double paperHeight() const;

    QList<ownerbilling::FeeItemEntry> m_items;
    QList<ownerbilling::FeeRegistration> m_collected;
    struct OfficeRecord {
        QString code, name, address, phone;
    };
    QList<OfficeRecord> m_offices; // one per Combo1 entry
    QList<printformats::PrintFormat> m_formats; // one per Combo2 entry
    int m_formatIndex = -1;                     // the format whose items were loaded last
    QList<NoticeLayoutRecord> m_elements;
    QList<ownerbilling::OwnerNoticeRecord> m_records; // one per notice list row
    bool m_settingChecks = false;
};
