#pragma once
// The payment notice screen: the user chooses an office, a charge month and a notice
// type, lists the lease contracts (or parking holders) due a notice, ticks them,
// generates their notices, pages through the month's notices on the preview, prints
// a range of them, deletes one, runs the check for contracts whose fee periods or
// receivables are missing, shows, filters, prints and exports a notice's detail list
// and edits the type's layout as text. The rules and the SQL are
// notices/noticerules.h, noticedata.h, noticecontent.h and detaillist.h; the drawing
// is notices/noticeengine.h. Three jobs are parts of their own, each with its state:
// the missing fee period check (MissingPeriodPanel), the detail list
// (NoticeDetailList) and the layout text (NoticeLayoutText); this class chooses,
// generates, previews and prints, places the parts and wires them.
#include <QWidget>
#include <functional>
#include <optional>

#include "common/guarded.h"
#include "notices/layoutfile.h"
#include "notices/missingperiodpanel.h"
#include "notices/noticecontent.h"
#include "notices/noticedata.h"
#include "notices/noticedetaillist.h"
#include "notices/noticeengine.h"
#include "notices/noticelayouttext.h"

class Grid;
class NoticePreview;
class PrintSurface;
class QPlainTextEdit;
class QPrinter;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QStackedWidget;
class QStatusBar;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

class frm收款通知打印 : public QWidget {
public:
    explicit frm收款通知打印(QWidget* parent = nullptr);

    // The total of one fee item on the notice in the grid's current row (to the cent).
    Decimal SumHj(const QString& itemCode) const;
    // The fee item codes printed as detail lines (second screen; empty: every item).
    const QStringList& detailItemCodes() const { return m_detailCodes; }

    // Handlers, public so that a test drives them as a user would.
    void Combo1_Click();    // notice type chosen
    void Combo2_Click();    // office chosen
    void Combo3_Click();    // building chosen
    void Combo4_Click();    // garage chosen
    void Option1_Click();   // mode switched
    void Command4_Click();  // 合同筛选 / 车主筛选
    void Command2_Click();  // 通知单生成
    void Command16_Click(); // 通知单删除
    void Command1_Click();  // tick all contracts / none
    void Command5_Click();  // tick all holders / none
    void Command10_Click(); // the missing fee period check
    void MSFlexGrid1_Click();
    void Command6_Click(int index); // paging
    void List3_Click();
    void picPrint_Click();          // zoom between full and half size
    void Command3_Click();          // 打印
    void Command7_Click();          // 显示明细
    void Command19_Click();         // 筛选
    void Command18_Click();         // the detail item list, shown or hidden
    void Command13_Click();         // 打印明细
    void Command14_Click();         // 保存格式 (the detail list's footer)
    void Command15_Click();         // 输出明细
    void Command11_Click();         // 格式编辑
    void Command8_Click(int index); // 保存 / 退出 of the layout text

    // Loads the fee lines and the total of the notice in the grid's current row.
    void 通知单数据();
    // Draws the loaded notice on the preview page at the page's scale (full size, or
    // half size after a click on the page).
    void ToPictrue();
    // The print run: the print dialog, then one page per notice of the chosen range.
    void ToPrint();
    // Prints the notices of grid rows from..to on `printer`, one per page, and ends
    // the document; a failure discards it and names the notice it stopped at.
    void printNotices(PrintSurface& printer, int from, int to);
    // The paper check: the program printer's paper against the type's paper size.
    void 刷新();
    // The detail list of the chosen notice.
    void 明细列表();
    // The print dialog of a run: sets up `printer` and the range from..to of `count`
    // notices; false when cancelled. Tests put their own in its place.
    std::function<bool(QPrinter& printer, int count, int& from, int& to)> printDialog;

    // The chosen type's fee items, shown in List1, List2 and the detail list's List3.
    void setTypeItems(const QList<notices::TypeItem>& items);
    bool parkingMode() const;
    QString officeCode() const;
    QString detailItemFilter() const;
    const QList<notices::DueFeePeriod>& dueFeePeriods() const { return m_due; }

    // The strip of choices.
    QComboBox* Combo1;       // the notice type ("通知单格式")
    QComboBox* Combo2;       // the office ("区域")
    QRadioButton* Option1[2]; // 0 租赁费用, 1 停车费用
    QPushButton* layoutButton; // Command11 "格式编辑": the layout text pane
    QLabel* locationLabel;   // Label2: "座落：…" of the building clicked in TreeView1
    QProgressBar* ProgressBar1; // the generation's progress, over the status bar's first panel
    // The left column.
    QWidget* Picture6;       // the strip that hides (Command29 "◀") and shows (Command28 "▶") the column
    QPushButton* Command29;  // "◀": hides the left column
    QPushButton* Command28;  // "▶": shows it again
    QTabBar* TabStrip1;      // "通知单" and the selection pane of the mode (lease or parking)
    QStackedWidget* m_panes;
    QWidget* noticePane;     // Picture3: the notices of the month
    QLabel* Label3;          // "楼域"
    QComboBox* Combo3;       // the building
    QLabel* garageCaption;   // Label4 "车库", shown in parking mode
    QComboBox* Combo4;       // the garage
    Grid* MSFlexGrid1;       // the notices listed, one per row
    QWidget* Picture1;       // the lease selection pane
    QTreeWidget* TreeView1;  // buildings and their contracts, ticked to generate
    QPushButton* Command1;   // "选择全部客户"
    QCheckBox* Check2;       // "本月应打印客户"
    QListWidget* List1;      // the type's fee items for leases ("对应收费项目")
    QWidget* Picture5;       // the parking selection pane
    QTreeWidget* TreeView2;  // garages and their holders, ticked to generate
    QPushButton* Command5;   // "选择全部车主"
    QCheckBox* Check1;       // "相同车主合并"
    QListWidget* List2;      // the type's fee items for parking ("对应收费项目")
    QCheckBox* Check3 = nullptr; // "全选" (second screen)
    // The preview.
    QWidget* PicBOX;         // the viewport round the page
    NoticePreview* picPrint; // the page shown
    QScrollBar* VScroll1;    // the preview's vertical bar
    QScrollBar* HScroll1;    // the preview's horizontal bar
    // The bottom bar.
    QWidget* Picture2;       // the bottom bar itself
    QLineEdit* Text5;        // the month due, "YYYYMM" ("应收年月")
    QPushButton* Command4;   // "合同筛选"
    QPushButton* Command2;   // generate: "通知单生成"
    QPushButton* Command16;  // delete: "通知单删除"
    QPushButton* Command3;   // print: "打印"
    QPushButton* Command6[4]; // the pages: 0 first, 1 back, 2 next, 3 last
    QPushButton* Command7;   // the detail list: "显示明细"
    QPushButton* Command10;  // the missing fee period check: "应收帐可能未生成的客户"
    QPushButton* closeButton; // Command9 "退出"
    QStatusBar* StatusBar1;  // printer, position, progress and zoom (m_panel)
    // The panes' own controls, kept here under their names.
    // The detail list; Label5 to Label7, MSFlexGrid3, Text1, Text2, PicmxAction, List3,
    // Command13 to Command15 and Command17 to Command19 are its own.
    NoticeDetailList* PicMX;
    QLabel *Label5, *Label6, *Label7;
    Grid* MSFlexGrid3;
    QPlainTextEdit* Text1;
    QLineEdit* Text2;
    QWidget* PicmxAction;
    QListWidget* List3;
    QPushButton *Command13, *Command14, *Command15, *Command17, *Command18, *Command19;
    NoticeLayoutText* PicTxt; // the layout text pane; Text4 and Command8 are its own
    QPlainTextEdit* Text4;
    QPushButton* Command8[2];
    Grid* MSFlexGrid2;       // the missing fee period check's list (Picture4's)
    QPushButton* Command12;  // its close button
    QLabel* m_panel[4];
    // The status bar's panels by what they show; the two screens order them differently.
    enum class StatusPanel { Printer, Position, Progress, Zoom };
    QLabel* statusPanel(StatusPanel what) const;
    MissingPeriodPanel* Picture4; // the missing fee period check; MSFlexGrid2 and Command12 are its own

    QList<NoticeLayoutRecord> m_elements;
    // NoticeHeaders: the header of the notice in each grid row (row 0 blank).
    QList<noticeprint::Header> m_headers;
    QList<notices::NoticeRow> m_listed; // the notices listed, one per grid row
    // The listed notice of a grid row; an empty one outside the list.
    notices::NoticeRow listedNotice(int row) const;
    // The notice loaded last: its header, fee lines and total.
    noticeprint::Notice m_notice;
    // A print run's notices, read before its first page; empty outside a run.
    std::optional<notices::NoticeContents> m_runContents;
    double m_paperWidth = 0, m_paperHeight = 0;
    int PreviewZoom = 2;
    QList<qint64> m_buildingRange;
    QList<qint64> m_buildingIds; // the rows of Combo3
    notices::OfficeContact m_office;

protected:
    // The second notice screen (付费通知单打印) is this screen with its own notice
    // list and position texts, "全选" box, print data (item sums, detail lines) and
    // drawing options, and without the detail list.
    struct SecondScreen {};
    frm收款通知打印(SecondScreen, QWidget* parent);
    const bool m_second = false;

private:
    frm收款通知打印(bool second, QWidget* parent);
    noticeprint::Options drawOptions() const;
    void Check3_Click();
    void buildUi();
    void buildChoiceStrip(QVBoxLayout* root);
    QWidget* buildMiddle(QVBoxLayout* root);
    void buildDetailPanes();
    void buildBottomBar(QVBoxLayout* root);
    void wireUp(QWidget* left);
    notices::Choice choice() const;
    QStringList itemEntries() const; // the entries of m_items, as List1 and List2 show them
    void resetResults();
    // How a loader's database failure is told: the second screen's named box, or the
    // system's message on the first screen.
    FailureReport secondScreenFailure(const QString& head) const;
    void fillBuildingsOrGarages();
    void noticeList();
    void contractList();
    void holderList();
    void showPosition();
    // 通知单数据 for a change of the shown notice. The second screen tells a failed load
    // itself (its number and description) and answers false, so that the caller draws
    // no figure of another notice; the first screen's failure goes to the caller.
    bool loadPrintData();
    void showPayer(int row); // the detail list's payer line
    void placePage();
    void setZoom(int zoom);
    noticeprint::Context context() const;
    void drawPreview(int divisor);
    qint64 currentNoticeId() const;
    void placeTextPane();
    bool choosePrintRange(QPrinter& printer, int count, int& from, int& to);
    QPoint checkPanePlace();
    void tickChildren(QTreeWidgetItem* item);
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    QList<notices::DueFeePeriod> m_due;
    QList<notices::TypeItem> m_items; // the chosen type's fee items, one per row of List1 and List2
    QStringList m_detailCodes; // DetailItemCodes
    bool m_ticking = false;
    // Command1 / Command5 last ticked every customer / car owner ("全部不选" then unticks them all), with their captions.
    bool m_customersAllTicked = false;
    bool m_ownersAllTicked = false;
};
