#pragma once
// "合同续签处理": a leasing clerk chooses an office and one of its running contracts,
// checks its fee periods against their receivables ("数据核对"), types the new
// contract's data and renews it ("续签确定") in one transaction.
#include <QList>
#include <QString>
#include <QWidget>

#include "common/decimal.h"
#include "ending/renewal.h"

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

    // Shared with the check and the renewal.
    QString LeaseTypeCode;
    QList<qint64> BuildingRangeList;
    Decimal SettlementTolerance;
    bool DataChecked = false;
    int SearchPosition = 0;

    // The handlers, public so that a test drives the screen as a user would.
    void Combo1_Click();
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void loadContract(const QString& number);
    void Text4_KeyPress(int index, int key);
    void Command4_Click(); // 查询 / 下一个
    void Command1_Click(); // 数据核对
    void Command3_Click(); // 续签确定
    // The renewal itself; true when it was committed.
    bool MoAddContract(const QString& oldNumber, const QString& newNumber);

    // The amount of one fee period, with the contract's area from the number box's tag.
    Decimal 总金额(bool byDay, bool byQuantity, bool byArea, bool byReading, const Decimal& unitPrice, const Decimal& relief,
                   const Decimal& fixedAmount, const QString& start, const QString& end) const;
    void ClearTextBoxes();

    QComboBox* Combo1 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QGroupBox* Frame1 = nullptr; // 原合同信息
    QGroupBox* Frame2 = nullptr; // 续签合同信息
    QLineEdit* Text1[6] = {};
    QLineEdit* Text4[8] = {};
    Grid* MSFlexGrid1 = nullptr;
    Grid* MSFlexGrid2 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1_16 = nullptr;
    QWidget* Picture1 = nullptr;
    QLineEdit* Text13 = nullptr;
    QPushButton* Command4 = nullptr;
    DateBox* DTPicker1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QList<QLabel*> panels;

private:
    // A search under way: Command4 goes on to the next match ("下一个") instead of searching anew ("查询").
    void setSearchNext(bool on);
    bool m_searchNext = false;
    Decimal m_area; // the chosen contract's area, which priced-by-area periods multiply
    void loadScreen();
    // The periods checked, one per row of the check list.
    QList<renewal::CheckRow> m_checks;
    void clearChecks();
    void addCheckRow(const renewal::CheckRow& r);
    QString officeCode() const;
    void setStatus(const QString& text);
};
