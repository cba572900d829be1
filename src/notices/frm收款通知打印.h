#pragma once
// The payment notice screen: the user chooses an office, a charge month and a notice
// type, lists the lease contracts (or parking holders) due a notice, ticks them,
// generates their notices, pages through the month's notices, deletes one, and runs
// the check for contracts whose fee periods or receivables are missing. The rules
// and the SQL are notices/noticerules.h and notices/noticedata.h; this class wires
// the controls.
#include <QWidget>

#include "notices/layoutfile.h"
#include "notices/noticedata.h"

class Grid;
class OverlayPanel;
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

class frm收款通知打印 : public QWidget {
public:
    explicit frm收款通知打印(QWidget* parent = nullptr);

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
    void picPrint_Click(); // zoom between full and half size

    bool parkingMode() const;
    QString officeCode() const;
    QString detailItemFilter() const { return m_detailFilter; }
    const QList<notices::DueFeePeriod>& dueFeePeriods() const { return m_due; }

    QComboBox *Combo1, *Combo2, *Combo3, *Combo4;
    QLineEdit *Text5, *Text2;
    QRadioButton* Option1[2];
    QTabBar* TabStrip1;
    QStackedWidget* m_panes;
    QWidget *Picture1, *Picture3, *Picture5, *Picture2, *Picture6, *PicBOX, *PicMX, *PicTxt;
    QFrame* picPrint;
    QScrollBar *VScroll1, *HScroll1;
    QTreeWidget *TreeView1, *TreeView2;
    QListWidget *List1, *List2, *List3;
    QCheckBox *Check1, *Check2;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command7, *Command9, *Command10, *Command11, *Command12, *Command13,
        *Command14, *Command15, *Command16, *Command17, *Command18, *Command19, *Command28, *Command29;
    QPushButton* Command6[4];
    QPushButton* Command8[2];
    Grid *MSFlexGrid1, *MSFlexGrid2, *MSFlexGrid3;
    QLabel *Label2, *Label3, *Label4, *Label6;
    QProgressBar* ProgressBar1;
    QStatusBar* StatusBar1;
    QLabel* m_panel[4];
    OverlayPanel* Picture4;

    QList<NoticeLayoutRecord> m_elements;
    double m_paperWidth = 0, m_paperHeight = 0;
    int PreviewZoom = 2;
    QList<qint64> m_buildingRange;
    QList<qint64> m_buildingIds; // the rows of Combo3
    notices::OfficeContact m_office;

private:
    void buildUi();
    notices::Choice choice() const;
    QStringList listEntries(QListWidget* list) const;
    void resetResults();
    void fillBuildingsOrGarages();
    void noticeList();
    void contractList();
    void holderList();
    void showPosition();
    void placePage();
    void setZoom(int zoom);
    QPoint checkPanePlace();
    void tickChildren(QTreeWidgetItem* item);
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    QList<notices::DueFeePeriod> m_due;
    QString m_detailFilter;
    bool m_ticking = false;
};
