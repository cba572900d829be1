#pragma once
// Receipt exchange: an issued receipt of the department is found, replaced by one
// or more new receipts copied line by line from it (items and totals must match),
// and optionally cancelled by a red receipt; the exchange is printed through the
// invoice-file window or recorded on sheets chosen by hand, and stored at once.
#include <QWidget>

#include "collection/deskchoices.h"
#include "exchange/exchangedata.h"
#include "exchange/exchangerules.h"
#include "exchange/receiptfinder.h"
#include "exchange/taxmapping.h"

class DateBox;
class Grid;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class frm票据调换处理 : public QWidget {
public:
    explicit frm票据调换处理(QWidget* parent = nullptr);

    // Fee-item tax mapping of the office in Combo6.
    void 收费项目设置刷新();
    // Lines a new receipt of the chosen type may hold.
    int lineLimit() const { return m_lineLimit; }
    Decimal 查找当前税率(const QString& code);
    void 票据簿列表();
    // The new-receipt set.
    void 显示数据(int p);
    bool 新增票据数据();
    bool 修改票据数据(int p);
    void 下一张();

    void Combo6_Click();
    void Label2_Click();
    void Command1_Click(); // search
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void Combo2_Click();
    void Combo4_Click();
    void Combo1_Click();
    void Combo3_Click();
    void List1_Click();
    void List3_Click();
    void List2_Click();
    void Command3_Click(int index); // 0 下一张, 1 上一张
    void Command5_Click();
    void Command7_Click(); // 删除一行
    void Command8_Click(); // 删除一张
    void MSFlexGrid1_Click();
    void MSFlexGrid2_Click();
    // A key typed into the cell editor; false when it was refused.
    bool Text5_KeyPress(int code);
    void Command2_Click();
    void Command9_Click();
    void Command10_Click();
    void Check4_Click();
    void Check5_Click();
    void Command4_Click(); // confirm / print
    void Command6_Click();

    QGroupBox* Frame1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QCheckBox* Check3 = nullptr;
    DateBox* DTPicker1[2] = {};
    QComboBox* Combo2 = nullptr;
    QPushButton* Command1 = nullptr;
    // The found receipts and the old receipt's lines; its list, mark and grid.
    ReceiptFinder* Finder = nullptr;
    QPushButton* Label2 = nullptr;
    QTreeWidget* TreeView1 = nullptr;

    QWidget* Picture1 = nullptr;
    QFrame* Picture2 = nullptr;
    QFrame* Picture3 = nullptr;
    QFrame* Picture4 = nullptr;
    QFrame* Picture5 = nullptr;
    QLineEdit* Text3[23] = {};
    Grid* MSFlexGrid1 = nullptr;
    Grid* MSFlexGrid2 = nullptr;
    QLineEdit* Text5 = nullptr;

    QComboBox* Combo4 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLineEdit* Text4 = nullptr;
    QToolButton* Command2 = nullptr;
    QListWidget* List1 = nullptr;
    QComboBox* Combo6 = nullptr;
    QListWidget* List2 = nullptr;
    QToolButton* Command5 = nullptr;
    QLabel* Label1_13 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command3[2] = {};

    QLabel* Label1_19 = nullptr;
    QLabel* Label1_20 = nullptr;
    QComboBox* Combo3 = nullptr;
    QLineEdit* Text6 = nullptr;
    QToolButton* Command9 = nullptr;
    QListWidget* List3 = nullptr;
    QCheckBox* Check5 = nullptr;
    QCheckBox* Check4 = nullptr;
    QToolButton* Command10 = nullptr;
    QCalendarWidget* MonthView1 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command6 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    exchange::FeeItemTaxTable Taxes;
    exchange::NewReceiptSet Set;
    QList<exchange::TypeEntry> Types;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_lineLimit = 12;      // lines a new receipt of the chosen type may hold
    qint64 m_newSheetId = 0;   // the sheet chosen for the new receipt's number
    qint64 m_redSheetId = 0; // the sheet chosen in the list for the red receipt
    QList<exchange::FoundReceipt> m_found; // the receipts listed
    qint64 m_oldId = 0;                     // the old receipt loaded, with its links
    exchange::OldReceipt m_old;
    // The panels, each declared once, the wiring and the opening.
    QWidget* buildFinder();
    void buildNewReceiptPanel();
    QWidget* buildBottomBar();
    void wire();
    void open();
    void 票据类型加载();
    void 开票人加载();
    void 管理处列表();
    void clearText3();
    void hidePopups();
    void fillBooks(QComboBox* box, const QString& code, collection::BookTypeCheck shared);
    void fillSheets(QListWidget* list, const QString& book);
    int kindOf(const QComboBox* box) const;
    exchange::NewReceipt panelRecord() const;
    QList<QStringList> gridLines(const Grid* g) const;
    void showLines(const QList<QStringList>& lines);
    void receiptTotals();
    void exchangeTotals();
    void startNewReceipt();
    void resetExchange();
    void openSheetList();
    void placeEditor();
    void hideEditor();
    void shareWidth(Grid* g, int widthPx);
};
