#pragma once
// "合同续签处理": a leasing clerk chooses an office and one of its running contracts
// (the contract picker lists them and finds them by tenant name),
// checks its fee periods against their receivables ("数据核对", the check list keeps
// the rows and whether the check went through), types the new contract's data and
// renews it ("续签确定") in one transaction.
#include <QList>
#include <QString>
#include <QWidget>

#include "common/decimal.h"
#include "ending/renewal.h"
#include "ending/renewalchecklist.h"
#include "ending/renewalcontractpicker.h"

class DateBox;
class Grid;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

class frm合同续签处理 : public QWidget {
public:
    explicit frm合同续签处理(QWidget* parent = nullptr);

    // Shared with the renewal.
    QString LeaseTypeCode;
    QList<qint64> BuildingRangeList;

    // The handlers, public so that a test drives the screen as a user would.
    void officeChosen();                         // Combo1
    void contractClicked(QTreeWidgetItem* node); // TreeView1_NodeClick
    void loadContract(const QString& number);
    void renewalKeyPressed(int index, int key); // Text4_KeyPress
    void checkClicked();                        // Command1: 数据核对
    void renewClicked();                        // Command3: 续签确定
    // The renewal itself; true when it was committed.
    bool MoAddContract(const QString& oldNumber, const QString& newNumber);

    // The amount of one fee period, with the contract's area from the number box's tag.
    Decimal 总金额(bool byDay, bool byQuantity, bool byArea, bool byReading, const Decimal& unitPrice, const Decimal& relief,
                   const Decimal& fixedAmount, const QString& start, const QString& end) const;
    void ClearTextBoxes();

private:
    // Controls by role, the control name beside each.
    QGroupBox* oldContractFrame = nullptr; // Frame1 "原合同信息"
    QGroupBox* renewalFrame = nullptr;     // Frame2 "续签合同信息"
    QWidget* commandBar = nullptr;         // Picture1
    QPushButton* checkButton = nullptr;    // Command1 "数据核对"
    QPushButton* renewButton = nullptr;    // Command3 "续签确定"
    QPushButton* closeButton = nullptr;    // Command2 "退出"
    QStatusBar* operatorStatus = nullptr;  // StatusBar1
    QList<QLabel*> panels;
    QComboBox* m_office = nullptr;             // Combo1: the office
    RenewalContractPicker* m_picker = nullptr; // TreeView1 with its search Text13 and Command4: the office's contracts to renew
    QLineEdit* m_oldFields[6] = {}; // Text1: the old contract: 0 合同编号, 1 客户名称, 2 合同起始日期, 3 合同终止日期, 4 租赁天数, 5 座落
    QLineEdit* m_renewalFields[8] = {}; // Text4: the renewal: 0 续签合同编号, 1 合同起始日期, 2 合同终止日期, 3 合同金额, 4 续签日期,
                                        // 5 本方经办人, 6 对方经办人, 7 租赁天数
    Grid* m_oldPeriods = nullptr;            // MSFlexGrid1: the old contract's fee periods
    RenewalCheckList* m_checkList = nullptr; // MSFlexGrid2 with its note and tolerance: the periods checked and their ticks
    DateBox* m_actualEnd = nullptr;          // DTPicker1: "原合同实际中止日期": the old contract's actual end

    Decimal m_area; // the chosen contract's area, which priced-by-area periods multiply
    void loadScreen();
    QString officeCode() const;
    void setStatus(const QString& text);
};
