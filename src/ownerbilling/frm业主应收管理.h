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
    void Combo1_Click(); // office chosen
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void TreeView1_NodeCheck(QTreeWidgetItem* node);
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Check4_Click();
    void Command1_Click(); // 应收生成
    void Command2_Click(); // 应收查看
    void Command3_Click(); // 通知单检索
    void Combo2_Click();   // format chosen
    void MSFlexGrid2_Click();
    void Label5_Click();        // 隐藏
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

    // Combo1: the area "区域"; Combo2: the notice format "选择通知单格式".
    QComboBox *Combo1, *Combo2;
    QTabBar* TabStrip1; // "应收管理", "通知单打印", "催缴单打印" (disabled)
    QStackedWidget* m_pages;
    // Picture1: the receivable page; Picture2: its item and month choice with the buttons;
    // Picture3: the notice page; Picture5: its left column; Picture4: the notice item and month
    // choice; Picture6: the notice list.
    QWidget *Picture1, *Picture2, *Picture3, *Picture4, *Picture5, *Picture6;
    // The owners "业主列表": TreeView1 on the receivable page, TreeView2 on the notice page.
    QTreeWidget *TreeView1, *TreeView2;
    // Select all: Check1 the owners, Check2 the fee items (receivable page); Check3 the owners,
    // Check4 the fee items (notice page).
    QCheckBox *Check1, *Check2, *Check3, *Check4;
    // The fee items "收费项目": List1 on the receivable page, List2 on the notice page.
    QListWidget *List1, *List2;
    QLineEdit* Text1[2]; // "收费年月范围": 0 from, 1 to
    QLineEdit* Text2;    // the notice month "收费年月"
    // Command1 "应收生成", Command2 "应收查看", Command3 "通知单检索".
    QPushButton *Command1, *Command2, *Command3;
    // MSFlexGrid1: the receivables "应收列表"; MSFlexGrid2: the notices "通知单列表".
    Grid *MSFlexGrid1, *MSFlexGrid2;
    QToolBar* Toolbar1; // the notice page's actions
    QAction *m_searchAndGenerate, *m_print;
    QStackedWidget* m_ownerOrList; // Picture5's upper part: the owners or the notice list
    QLabel* Label4; // the notice shown "共 0 份第 0 份"
    QPushButton* Label5; // " 隐藏 "
    QPushButton* m_nav[4]; // "第一份", "上一份", "下一份", "最后"
    QScrollArea* PicBOX;   // the notice viewer
    NoticePreview* picPrint; // the notice page drawn
    QStatusBar* StatusBar1; // operator, department, post and m_panel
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
