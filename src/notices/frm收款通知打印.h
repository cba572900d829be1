#pragma once
// The payment notice screen: the user chooses an office, a charge month and a notice
// type, lists the lease contracts (or parking holders) due a notice, ticks them,
// generates their notices, pages through the month's notices on the preview, prints
// a range of them, deletes one, runs the check for contracts whose fee periods or
// receivables are missing, shows, filters, prints and exports a notice's detail list
// and edits the type's layout as text. The rules and the SQL are
// notices/noticerules.h, noticedata.h, noticecontent.h and detaillist.h; the drawing
// is notices/noticeengine.h. Each job is a panel with its own state: the choices
// (NoticeChoiceStrip), the notices of the month (NoticeListPanel), the payers ticked
// for a run (PayerSelection), the preview (NoticePreviewPanel), the bottom bar
// (NoticeActionBar), the missing fee period check (MissingPeriodPanel), the detail
// list (NoticeDetailList) and the layout text (NoticeLayoutText). The screen keeps the
// chosen type's layout, the notice loaded and a print run's notices (NoticeDrawing),
// places the panels and wires them: listing, generating, deleting, paging and printing.
#include <QWidget>
#include <functional>
#include <optional>

#include "common/guarded.h"
#include "notices/layoutfile.h"
#include "notices/missingperiodpanel.h"
#include "notices/noticeactionbar.h"
#include "notices/noticechoicestrip.h"
#include "notices/noticecontent.h"
#include "notices/noticedata.h"
#include "notices/noticedetaillist.h"
#include "notices/noticedrawing.h"
#include "notices/noticeengine.h"
#include "notices/noticelayouttext.h"
#include "notices/noticelistpanel.h"
#include "notices/noticepreviewpanel.h"
#include "notices/payerselection.h"

class PrintSurface;
class QPrinter;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QTabBar;
class QVBoxLayout;

class frm收款通知打印 : public QWidget {
public:
    explicit frm收款通知打印(QWidget* parent = nullptr);

    // The total of one fee item on the notice in the grid's current row (to the cent).
    Decimal SumHj(const QString& itemCode) const;
    // The fee item codes printed as detail lines (second screen; empty: every item).
    const QStringList& detailItemCodes() const { return drawing.detailCodes(); }

    // Handlers, public so that a test drives them as a user would.
    void Combo1_Click();    // notice type chosen
    void Combo2_Click();    // office chosen
    void Combo3_Click();    // building chosen
    void Combo4_Click();    // garage chosen
    void Option1_Click();   // mode switched
    void Command4_Click();  // 合同筛选 / 车主筛选
    void Command2_Click();  // 通知单生成
    void Command16_Click(); // 通知单删除
    void Command10_Click(); // the missing fee period check
    void MSFlexGrid1_Click();
    void Command6_Click(int index); // paging
    void picPrint_Click();          // zoom between full and half size
    void Command3_Click();          // 打印
    void Command7_Click();          // 显示明细
    void Command11_Click();         // 格式编辑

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
    // The print dialog of a run: sets up `printer` and the range from..to of `count`
    // notices; false when cancelled. Tests put their own in its place.
    std::function<bool(QPrinter& printer, int count, int& from, int& to)> printDialog;

    bool parkingMode() const { return choices->parkingMode(); }
    QString officeCode() const { return choices->officeCode(); }
    const QList<notices::DueFeePeriod>& dueFeePeriods() const { return m_due; }

    // The chosen type's layout, the notice loaded last and a print run's notices.
    NoticeDrawing drawing;
    notices::OfficeContact m_office;

protected:
    // The second notice screen (付费通知单打印) is this screen with its own notice
    // list and position texts, "全选" box, print data (item sums, detail lines) and
    // drawing options, and without the detail list.
    struct SecondScreen {};
    frm收款通知打印(SecondScreen, QWidget* parent);
    const bool m_second = false;

private:
    // The panels and the screen's own controls, the control name beside each.
    NoticeChoiceStrip* choices;       // the strip of choices: Combo1, Combo2, Option1, Command11, Label2
    QWidget* columnStrip;             // Picture6: hides and shows the left column
    QPushButton* hideColumnButton;    // Command29 "◀"
    QPushButton* showColumnButton;    // Command28 "▶"
    QWidget* leftColumn;              // leftColumn: the tabs and their panes
    QTabBar* paneTabs;                // TabStrip1: "通知单" and the selection pane of the mode
    QStackedWidget* panes;            // the notices, or the payer selection
    NoticeListPanel* noticeList;      // Picture3: Combo3, Combo4, MSFlexGrid1
    PayerSelection* selection;        // Picture1 (lease) and Picture5 (parking)
    NoticePreviewPanel* preview;      // PicBOX, picPrint and their scroll bars
    NoticeActionBar* actions;         // Picture2: the bottom bar
    QStatusBar* statusBar;            // StatusBar1
    QLabel* statusPanels[4];          // StatusBar1's panels, in their order
    QProgressBar* progressBar;        // ProgressBar1: the generation's progress, over the first panel
    NoticeDetailList* detailList;     // PicMX
    NoticeLayoutText* layoutText;     // PicTxt
    MissingPeriodPanel* missingCheck; // Picture4

    // The status bar's panels by what they show; the two screens order them differently.
    enum class StatusPanel { Printer, Position, Progress, Zoom };
    QLabel* statusPanel(StatusPanel what) const;

    frm收款通知打印(bool second, QWidget* parent);
    void buildUi();
    void buildMiddle(QVBoxLayout* root);
    void buildDetailPanes();
    void buildStatusBar(QVBoxLayout* root);
    void wireUp();
    notices::Choice choice() const;
    // The chosen type's fee items, in the payer panes and the detail list.
    void setTypeItems(const QList<notices::TypeItem>& items);
    void resetResults();
    // How a loader's database failure is told: the second screen's named box, or the
    // system's message on the first screen.
    FailureReport secondScreenFailure(const QString& head) const;
    void fillBuildingsOrGarages();
    void listNotices();
    void contractList();
    void holderList();
    void showPosition();
    // 通知单数据 for a change of the shown notice. The second screen tells a failed load
    // itself (its number and description) and answers false, so that the caller draws
    // no figure of another notice; the first screen's failure goes to the caller.
    bool loadPrintData();
    void showPayer(int row); // the detail list's payer line
    void setZoom(int zoom);
    notices::noticeprint::Context context() const;
    void drawPreview(int divisor);
    void placeTextPane();
    bool choosePrintRange(QPrinter& printer, int count, int& from, int& to);
    QPoint checkPanePlace();
    void showLeftColumn(bool show);
    void resizeEvent(QResizeEvent* e) override;

    QList<notices::DueFeePeriod> m_due;
    QList<qint64> m_buildingRange; // the buildings the operator may see
};
