#pragma once
// The contract screen (合同信息): the office's contract tree with its state filters
// and search on the left, the contract page on the right (record, leased units,
// attachments, signing and termination), and the floating panels of the units,
// the tenant choice, the payment modes and the base-rent tiers.
//
// Handlers are public so that tests drive the screen as a leasing user would.
#include <QHash>
#include <QList>
#include <QWidget>
#include <functional>

#include "common/listscreen.h"
#include "common/overlaypanel.h"
#include "contracts/contractrules.h"

class DateBox;
class Grid;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QStatusBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class Frm合同信息 : public ListScreen {
public:
    explicit Frm合同信息(QWidget* parent = nullptr);

    // Where "添加" gets its file and how an attachment is opened; tests replace them.
    static std::function<QString(QWidget*)>& chooseAttachmentFile();
    static std::function<void(const QString&)>& openAttachmentFile();

    // Left column
    QComboBox* Combo1 = nullptr; // 商场
    QPushButton *Command28 = nullptr, *Command29 = nullptr;
    QFrame* Picture5 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QRadioButton* Option2[8] = {};
    // Button bar
    QFrame* Picture1 = nullptr;
    QComboBox* Combo6 = nullptr;
    QLineEdit* Text13 = nullptr;
    QPushButton *Command4 = nullptr, *Command1 = nullptr, *Command2 = nullptr, *Command9 = nullptr, *Command3 = nullptr,
                *Command10 = nullptr, *Command30 = nullptr, *Command6 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    // Contract page
    QFrame* Picture2 = nullptr;
    QFrame* Picture3 = nullptr;
    QLineEdit* Text1[17] = {}; // index 8 is the main-terms box below, 13 does not exist
    QPlainTextEdit* Text1_8 = nullptr;
    QCheckBox* Check1 = nullptr; // 采用自动编号
    QLabel *Label1_17 = nullptr, *Label1_18 = nullptr;
    QPushButton *Command16 = nullptr, *Command5 = nullptr, *Command7 = nullptr, *Command35 = nullptr, *Command20 = nullptr,
                *Command17 = nullptr;
    // The date boxes Text1(6), (7), (11), (12) and (14); their calendar buttons:
    QHash<int, DateBox*> dateBoxes;
    QToolButton *Command13 = nullptr, *Command14 = nullptr, *Command15 = nullptr, *Command26 = nullptr, *Command12 = nullptr;
    // Attachments
    QGroupBox* Frame3 = nullptr;
    QFrame *Picture4 = nullptr, *Picture7 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QList<QLabel*> Label3;
    QPushButton *Command11 = nullptr, *Command8 = nullptr;
    // Status frame
    QGroupBox* Frame1 = nullptr;
    QCheckBox* Check2 = nullptr; // 签定即生效
    QPushButton *Command18 = nullptr, *Command19 = nullptr;
    // The route panel: the contract's steps with the decisions taken so far.
    QFrame* Picture10 = nullptr;
    Grid* MSFlexGrid1 = nullptr;
    QPushButton* Command27 = nullptr;
    // Units panel
    OverlayPanel* Picture8 = nullptr;
    Grid* MSFlexGrid2 = nullptr;
    QPushButton *Command21 = nullptr, *Command22 = nullptr, *Command23 = nullptr;
    // Tenant panel
    OverlayPanel* Picture9 = nullptr;
    QRadioButton* Option1[2] = {};
    QLineEdit* Text2 = nullptr;
    Grid* MSFlexGrid3 = nullptr;
    QPushButton *Command24 = nullptr, *Command25 = nullptr;
    // Payment-mode panel
    OverlayPanel* Picture12 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLineEdit *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr, *Text6 = nullptr;
    QCheckBox* Check3 = nullptr;
    QPushButton *Command31 = nullptr, *Command32 = nullptr, *Command33 = nullptr, *Command34 = nullptr;
    Grid* Grid4 = nullptr;
    // Base-rent panel
    OverlayPanel* Picture13 = nullptr;
    Grid* MSFlexGrid4 = nullptr;
    QPushButton *Command36 = nullptr, *Command37 = nullptr, *Command38 = nullptr, *Command39 = nullptr, *Command40 = nullptr,
                *Image2 = nullptr;
    QLineEdit* Text7 = nullptr;
    QCalendarWidget* MonthView2 = nullptr;

    // List and loading
    void Combo1_Click();
    void TreeView1_NodeClick(const QString& key);
    void 合同界面清空();
    void 租赁商铺列表(qint64 contractId);
    void Command4_Click(); // 查询 / 下一个
    void Command28_Click();
    void Command29_Click();
    // Record
    void Command1_Click(); // 新增 / 取消
    void Check1_Click();
    void Command2_Click(); // 确定
    void Command3_Click(); // 删除
    void Command6_Click(); // 退出
    void Command9_Click(); // 提交, or the route's steps once submitted
    void Text1_Change(int index);
    // Tenant
    void Command16_Click();
    void 商户列表(int byName);
    void MSFlexGrid3_Click();
    void Text2_Change();
    void Command24_Click();
    // Units
    void Command5_Click();
    void Command21_Click();
    void Command22_Click();
    void Command23_Click();
    void MSFlexGrid2_Click();
    void Command7_Click();
    // Signing
    void Command18_Click();
    void Command19_Click();
    // Attachments and template
    void 附件列表(qint64 contractId);
    void 清空附件();
    void Label3_Click(int index);
    void Label3_DblClick(int index);
    void VScroll1_Change();
    void Command11_Click();
    void Command8_Click();
    void Command17_Click();
    void Command30_Click();
    // Payment modes
    void Command20_Click();
    void 支付方式列表(qint64 contractId);
    void Grid4_Click();
    void Text5_Change();
    void Command31_Click();
    void Command32_Click();
    void Command33_Click();
    // Base-rent tiers
    void Command35_Click();
    void 基本租金列表();
    void Command36_Click();
    void Command37_Click();
    void Command38_Click();
    void Image2_Click();
    void MSFlexGrid4_Click();
    void Text7_Commit(bool enterPressed);
    void Command40_Click();
    void MonthView2_DateClick(const QDate& d);

    // The unit board's hand-back: appends the picked units to the unit grid.
    void takePickedUnits(const QList<contracts::UnitRow>& units);
    // The contract on screen (0 when none).
    qint64 contractId() const;
    // The tenant's customer number shown in the tenant box (chosen in the tenant panel).
    QString tenantNo() const { return m_tenantNo; }
    void setTenant(const QString& name, const QString& customerNo);
    // The unit grid's rows.
    QList<contracts::UnitRow> unitRows() const;
    // The selected attachment (0 when none).
    qint64 selectedAttachmentId() const { return m_selectedAttachment; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    qint64 m_contractId = 0;
    QString m_tenantNo;
    void buildLeft();
    void buildBar();
    void buildPage();
    void buildUnitsPanel();
    void buildTenantPanel();
    void buildPaymentPanel();
    void buildTierPanel();
    void placeBelow(OverlayPanel* panel, QWidget* button);
    void setPanelsBlocking(bool blocked);
    void showContract(const contracts::ContractHeader& c);
    void applyCommands(const contracts::ContractHeader& c);
    void addUnitRow(const contracts::UnitRow& r);
    void placeAttachments();
    void layoutAttachmentViewport();
    QString officeCode() const;
    bool isNewMode() const;
    void selectTreeEntry(const QString& number);
    QList<contracts::TierRow> tierGridRows() const;

    QList<qint64> m_buildings;
    QString m_rangeText;
    int m_searchPos = 0;
    QList<qint64> m_fileIds;
    QList<QString> m_filePaths;
    qint64 m_selectedAttachment = 0;
    int m_selectedIndex = -1;
    qint64 m_paymentContract = 0;
    QString m_paymentLeaseEnd;
    qint64 m_tierContract = 0;
    int m_newTierRow = -1;
    int m_editRow = -1, m_editCol = -1;
    bool m_textChanging = false;
};
