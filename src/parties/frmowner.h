#pragma once
// The owner screen: the owners of an office, the owner edit panel, the holdings
// panel with the unit picker, and the fee-standard panel of a household account.
#include <QWidget>

#include "parties/ownerfees.h"
#include "parties/owners.h"

class Grid;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

class Frm业主信息 : public QWidget {
public:
    explicit Frm业主信息(QWidget* parent = nullptr);

    QComboBox* Combo1 = nullptr;
    Grid* MSFlexGrid1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr, *Command5 = nullptr,
                *Command6 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    // Owner edit panel
    QFrame* Picture4 = nullptr;
    QLabel* Label1_34 = nullptr;
    QLineEdit* Text1[7] = {};
    QCheckBox* Check1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton *Command8 = nullptr, *Command9 = nullptr;

    // Holdings panel
    QFrame* Picture2 = nullptr;
    Grid* MSFlexGrid2 = nullptr;
    QLineEdit* Text2[9] = {};
    QPushButton* Command20[9] = {};
    QPushButton* Command21 = nullptr;
    QLabel* Picture6 = nullptr; // hint strip over the transfer row
    QLabel* Message = nullptr;
    QLabel* TotalArea = nullptr;
    QCheckBox *Check2 = nullptr, *Check3 = nullptr;
    QPushButton *Command10 = nullptr, *Command11 = nullptr, *Command22 = nullptr, *Command7 = nullptr, *Command12 = nullptr;
    QCalendarWidget* MonthView2 = nullptr;

    // Unit picker
    QFrame* Picture5 = nullptr;
    QLabel* Label1_9 = nullptr;
    QTreeWidget* TreeView1 = nullptr;

    // Fee standard panel
    QFrame* Picture7 = nullptr;
    Grid* MSFlexGrid3 = nullptr;
    QComboBox *Combo3 = nullptr, *Combo4 = nullptr;
    QLineEdit *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr, *Text6 = nullptr, *Text7 = nullptr;
    QCheckBox* Check4 = nullptr;
    QRadioButton* Option1[3] = {};
    QPushButton *Command13 = nullptr, *Command14 = nullptr, *Command15 = nullptr, *Command16 = nullptr, *Command17 = nullptr,
                *Command18 = nullptr, *Command19 = nullptr;
    QTreeWidget* TreeView2 = nullptr;
    QCalendarWidget* MonthView1 = nullptr;

    // Owner list and edit panel
    void Combo1_Click();
    void rowClick();
    void Command1_Click(); // 新增
    void Command2_Click(); // 修改
    void Command8_Click(); // 保存
    void Command9_Click(); // 关闭
    void Command4_Click(); // 终止
    void Command3_Click(); // 删除
    void Check1_Click();
    // Holdings
    void Command6_Click(); // 产业设置
    void chooseUnit(QTreeWidgetItem* node);
    void loadHolding();     // a click on the holdings list
    void Command10_Click(); // 新增 / 取消新增
    void Command11_Click(); // 保存
    void Command22_Click(); // 转让 / 取消转让
    void Command12_Click(); // 取消/返回
    // Fee standards
    void Command7_Click(); // 收费标准设置
    void feeLineClick();
    void Command16_Click(); // 新增 / 取消新增
    void Command17_Click(); // 保存
    void Command18_Click(); // 删除
    void Command19_Click(); // 取消/返回

    QString mode() const { return m_mode; }
    QString panelOwner() const { return m_panelOwner; }

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildUi();
    void buildEditPanel(QWidget* host);
    void buildHoldingsPanel(QWidget* host);
    void buildFeePanel(QWidget* host);
    void lockList(bool locked);
    void centre(QWidget* panel);
    void paintAttribute();
    void fillUnitTree(const QString& office);
    void fillDepartmentTree();
    void refreshHoldings();
    void showTotal();
    void writeOwnerRow(int row, const owners::Owner& o);
    void showFeeLine(int row, const ownerfees::Standard& s, const QString& itemEntry, const QString& deptEntry);
    QString feeItemEntry(const QString& code) const;
    QString departmentEntry(const QString& number) const;
    int ownerRow() const;

    QString m_mode;        // 新增 / 修改
    QStringList m_colours; // attribute colours by entry
    QString m_panelOwner;
    qint64 m_unitId = 0;
    bool m_loadedLettable = false;
    int m_calendarTarget = 0;
    qint64 m_account = 0;
    bool m_feeEndTarget = false;
    QWidget* m_area = nullptr;
};
