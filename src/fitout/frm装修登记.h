#pragma once
// "装修登记": fit-outs of an office in a tree (running, and ended within a range),
// a registration's fields, its fees and its documents. Four panels keep their own
// rows: the fee grid (FitoutFeePanel: fees collected on sheets of the department's
// books, ticked rows printed receipt by receipt), the party and units of a new
// registration (FitoutPartyPanel), the end of fit-out unit by unit (FitoutEndPanel)
// and the refund of a fee as a payment claim (FitoutRefundPanel).
#include <QList>
#include <QWidget>
#include <functional>

#include "common/fields.h"
#include "fitout/fitoutdata.h"
#include "fitout/fitoutendpanel.h"
#include "fitout/fitoutfeepanel.h"
#include "fitout/fitoutpartypanel.h"
#include "fitout/fitoutrefundpanel.h"

class DateBox;
class Grid;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

class frm装修登记 : public QWidget {
public:
    explicit frm装修登记(QWidget* parent = nullptr);

    CodedCombo* Combo1 = nullptr;      // office: "code name", the code as item data
    QTreeWidget* TreeView1 = nullptr;  // the registrations, running and ended
    // The registration's boxes: 0 registration date, 1 address, 2 party's name, 3 phone,
    // 4 start date, 5 fit-out company, 6 its manager, 7 the manager's phone; 8 and 9
    // the completion date range of the ended ones listed.
    QLineEdit* Text1[10] = {};
    QPushButton* Command1 = nullptr;  // 登记确定
    QPushButton* Command3 = nullptr;  // 装修结束处理
    QPushButton* Command16 = nullptr; // 违章处理
    QPushButton* Command17 = nullptr; // 新登记 / 取消登记
    QListWidget* ListView1 = nullptr; // 装修资料
    QPushButton* Command4 = nullptr;  // 添加资料
    QPushButton* Command5 = nullptr;  // 删除资料

    // The panels, and the controls of theirs that callers reach through the screen.
    FitoutFeePanel* feePanel = nullptr;   // the fees of the loaded registration, their receipts
    Grid* MSFlexGrid1 = nullptr;       // the fee panel's fees
    QLineEdit* Text2 = nullptr;        // the fee panel's cell editor
    QListWidget* List1 = nullptr;      // the fee panel's fee items
    QListWidget* List2 = nullptr;      // the fee panel's receipt types
    QListWidget* List3 = nullptr;      // the fee panel's books
    QListWidget* List4 = nullptr;      // the fee panel's sheets
    QPushButton* Command7 = nullptr;   // the fee panel's fee item arrow
    QLabel* Picture1 = nullptr;        // the fee panel's row marker
    QPushButton* Command8 = nullptr;   // the fee panel's 删除一行
    QPushButton* Command9 = nullptr;   // the fee panel's 票据打印/保存相关收费数据
    QPushButton* Command10 = nullptr;  // the fee panel's 退款处理
    QPushButton* Command20 = nullptr;  // the fee panel's 新增一行
    FitoutPartyPanel* Picture4 = nullptr; // party and units of a new registration: "新登记：选择装修户和单元"
    QCheckBox* Check2 = nullptr;       // Picture4's owners box
    Grid* MSFlexGrid2 = nullptr;       // Picture4's parties
    Grid* MSFlexGrid3 = nullptr;       // Picture4's units
    QLineEdit* const* Text7 = nullptr; // Picture4's name and address
    FitoutEndPanel* Picture5 = nullptr;   // ending the units: "装修结束处理"
    Grid* MSFlexGrid4 = nullptr;       // Picture5's units
    QCheckBox* Check3 = nullptr;       // Picture5's tick-all box
    FitoutRefundPanel* Picture2 = nullptr; // a collected fee's refund claim: "退款凭证"
    QLabel* Label1_19 = nullptr;       // Picture2's voucher number
    QLineEdit* const* Text3 = nullptr; // Picture2's summary, account, account name, amount
    QPushButton* Command6 = nullptr;   // Picture2's save
    QPushButton* Command15 = nullptr;  // Picture2's print

    void Combo1_Click();
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void Command17_Click();
    void Check2_Click() { Picture4->Check2_Click(); }
    void MSFlexGrid2_Click(int row) { Picture4->MSFlexGrid2_Click(row); }
    void MSFlexGrid3_Click(int row) { Picture4->MSFlexGrid3_Click(row); }
    void Command19_Click() { Picture4->Command19_Click(); }
    void Command18_Click() { Picture4->Command18_Click(); }
    void Command1_Click();
    void Command3_Click();
    void Check3_Click() { Picture5->Check3_Click(); }
    void Command21_Click() { Picture5->Command21_Click(); }
    void MSFlexGrid1_Click() { feePanel->MSFlexGrid1_Click(); }
    void Text2_Enter() { feePanel->Text2_Enter(); }
    void List1_Click(int index) { feePanel->List1_Click(index); }
    void List2_Click(int index) { feePanel->List2_Click(index); }
    void List3_Click(int index) { feePanel->List3_Click(index); }
    void List4_Click(int index) { feePanel->List4_Click(index); }
    void Command20_Click() { feePanel->Command20_Click(); }
    void Command8_Click() { feePanel->Command8_Click(); }
    void Command9_Click() { feePanel->Command9_Click(); }
    void Command10_Click() { feePanel->Command10_Click(); }
    void Command6_Click() { Picture2->Command6_Click(); }
    void Command15_Click() { Picture2->Command15_Click(); }
    void Command16_Click();
    void Command4_Click();
    void Command5_Click();
    void ListView1_DblClick();

    // The document chooser; tests replace it.
    static std::function<QString(QWidget*)>& chooseDocument();

    qint64 loadedId() const { return m_loaded; }
    QString officeCode() const;
    const QList<fitout::FeeRow>& feeRowRecords() const { return feePanel->rows(); }
    QTreeWidgetItem* nodeOf(const QString& key) const;
    // Opens the fee cell (row in grid numbers) as a click does.
    void clickFeeCell(int row, int col) { feePanel->clickFeeCell(row, col); }

private:
    void buildLeftSide(QHBoxLayout* main);
    void buildRightSide(QHBoxLayout* main);
    void buildBottomRow(QVBoxLayout* outer);
    void buildPanels();
    void resetRegistration(bool keepCaption);
    // A new registration being entered ("新登记" pressed; the button then cancels it), with Command17's caption.
    void setRegistering(bool on);
    // The loaded registration has ended (its last units with it).
    void registrationEnded();
    void rebuildTree();
    QTreeWidgetItem* addTreeNode(QTreeWidgetItem* branch, const fitout::TreeEntry& e);
    void loadDocuments(qint64 id);
    fitout::Operator user() const;

    qint64 m_loaded = 0;
    bool m_registering = false;
    bool m_loadedRunning = false;
    QList<qint64> m_buildings;
    QList<QLabel*> m_statusPanels;

    QCheckBox* m_formChecks[3] = {};      // Check1: design, rules handed over, design approved
    QPushButton* m_closeButton = nullptr; // Command2: 关闭
    QStatusBar* m_statusBar = nullptr;    // StatusBar1
};
