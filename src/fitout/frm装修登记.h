#pragma once
// "装修登记": fit-outs of an office in a tree (running, and ended within a range),
// a registration's fields, its fee grid (fees collected on sheets of the
// department's books, ticked rows printed receipt by receipt), and three panels:
// party and units of a new registration, the end of fit-out unit by unit, and the
// refund of a fee as a payment claim.
#include <QList>
#include <QWidget>
#include <functional>

#include "common/fields.h"
#include "fitout/fitoutdata.h"

class DateBox;
class Grid;
class OverlayPanel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

class frm装修登记 : public QWidget {
public:
    explicit frm装修登记(QWidget* parent = nullptr);

    CodedCombo* Combo1 = nullptr; // office: "code name", the code as item data
    QTreeWidget* TreeView1 = nullptr;
    QLineEdit* Text1[10] = {};
    QCheckBox* Check1[3] = {};
    Grid* MSFlexGrid1 = nullptr; // fees
    QLineEdit* Text2 = nullptr;  // fee cell editor
    QListWidget* List1 = nullptr; // fee items
    QListWidget* List2 = nullptr; // receipt types
    QListWidget* List3 = nullptr; // books
    QListWidget* List4 = nullptr; // sheets
    QPushButton* Command7 = nullptr;
    QPushButton* Command11 = nullptr;
    QPushButton* Command12 = nullptr;
    QPushButton* Command13 = nullptr;
    QLabel* Picture1 = nullptr; // row marker
    QPushButton* Command1 = nullptr;  // 登记确定
    QPushButton* Command2 = nullptr;  // 关闭
    QPushButton* Command3 = nullptr;  // 装修结束处理
    QPushButton* Command8 = nullptr;  // 删除一行
    QPushButton* Command9 = nullptr;  // 票据打印/保存相关收费数据
    QPushButton* Command10 = nullptr; // 退款处理
    QPushButton* Command16 = nullptr; // 违章处理
    QPushButton* Command17 = nullptr; // 新登记 / 取消登记
    QPushButton* Command20 = nullptr; // 新增一行
    QStatusBar* StatusBar1 = nullptr;
    QListWidget* ListView1 = nullptr; // 装修资料
    QPushButton* Command4 = nullptr;  // 添加资料
    QPushButton* Command5 = nullptr;  // 删除资料

    // Party and units (Picture4).
    OverlayPanel* Picture4 = nullptr;
    QCheckBox* Check2 = nullptr;
    QLabel* Label1_27 = nullptr;
    Grid* MSFlexGrid2 = nullptr;
    Grid* MSFlexGrid3 = nullptr;
    QLineEdit* Text7[2] = {};
    QPushButton* Command18 = nullptr;
    QPushButton* Command19 = nullptr;

    // End of fit-out (Picture5).
    OverlayPanel* Picture5 = nullptr;
    Grid* MSFlexGrid4 = nullptr;
    QCheckBox* Check3 = nullptr;
    DateBox* DTPicker2 = nullptr;
    QPushButton* Command21 = nullptr;
    QPushButton* Command22 = nullptr;

    // Refund (Picture2).
    OverlayPanel* Picture2 = nullptr;
    QLabel* Label1_19 = nullptr; // voucher number
    QLabel* Label1_23 = nullptr; // maker
    DateBox* DTPicker1 = nullptr;
    QRadioButton* Option2[2] = {};
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text3[4] = {};
    QPushButton* Command6 = nullptr;
    QPushButton* Command14 = nullptr;
    QPushButton* Command15 = nullptr;

    void Combo1_Click();
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void Command17_Click();
    void Check2_Click();
    void MSFlexGrid2_Click(int row);
    void MSFlexGrid3_Click(int row);
    void Command19_Click();
    void Command18_Click();
    void Command1_Click();
    void Command3_Click();
    void Check3_Click();
    void MSFlexGrid4_Click(int row);
    void Command21_Click();
    void MSFlexGrid1_Click();
    void Text2_Enter();
    void List1_Click(int index);
    void List2_Click(int index);
    void List3_Click(int index);
    void List4_Click(int index);
    void Command20_Click();
    void Command8_Click();
    void Command9_Click();
    void Command10_Click();
    void Command6_Click();
    void Command15_Click();
    void Command16_Click();
    void Command4_Click();
    void Command5_Click();
    void ListView1_DblClick();

    // The document chooser; tests replace it.
    static std::function<QString(QWidget*)>& chooseDocument();

    qint64 loadedId() const { return m_loaded; }
    QString officeCode() const;
    const QList<fitout::FeeRow>& feeRowRecords() const { return m_rows; }
    QTreeWidgetItem* nodeOf(const QString& key) const;
    // Opens the fee cell (row in grid numbers) as a click does.
    void clickFeeCell(int row, int col);

private:
    void buildLeftSide(QHBoxLayout* main);
    void buildRightSide(QHBoxLayout* main);
    void buildBottomRow(QVBoxLayout* outer);
    void buildFeeGridEditors();
    void buildPanels();
    void resetRegistration(bool keepCaption);
    // The row marker over a fee row's first cell.
    void markFeeRow(int row);
    // A new registration being entered ("新登记" pressed; the button then cancels it), with Command17's caption.
    void setRegistering(bool on);
    void rebuildTree();
    QTreeWidgetItem* addTreeNode(QTreeWidgetItem* branch, const fitout::TreeEntry& e);
    void loadUnits(qint64 id);
    void loadDocuments(qint64 id);
    void loadFees(qint64 id, bool running);
    void appendNewRow();
    void showFeeRow(int index);
    void hideCellEditors();
    void placeOverCell(QWidget* w, int row, int col, bool rightEdge);
    void showListUnder(QListWidget* list, int row, int col);
    void fillBooks(int index);
    fitout::Operator user() const;
    int lastIndex() const { return int(m_rows.size()) - 1; }

    qint64 m_loaded = 0;
    bool m_registering = false;
    bool m_loadedRunning = false;
    QList<qint64> m_buildings;
    QList<fitout::FeeItem> m_items;
    QList<fitout::ReceiptType> m_types;
    QList<fitout::Party> m_parties;
    int m_party = -1; // the chosen party, whose units are listed
    QList<fitout::PartyUnit> m_units;
    QList<fitout::UnitRow> m_endUnits;
    QList<bool> m_endTicked;
    QList<fitout::FeeRow> m_rows; // one per fee grid row
    QList<qint64> m_listedSheetIds;
    qint64 m_refundFee = 0;
    QList<QLabel*> m_statusPanels;
};
