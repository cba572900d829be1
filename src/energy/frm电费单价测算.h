#pragma once
// The monthly price per kWh of an office's time-of-use master electricity meters:
// the meters of a month, the chosen meter's bill, the contract charge, the price in
// the meter's price mode and the save of bill and price.
#include <QString>
#include <QWidget>

#include "energy/unitprice.h"

class CodedCombo;
class Grid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

class frm电费单价测算 : public QWidget {
public:
    explicit frm电费单价测算(QWidget* parent = nullptr);

    CodedCombo* Combo1 = nullptr; // office
    QLineEdit* Text1 = nullptr;   // month
    QPushButton* Command1 = nullptr; // 表具显示
    Grid* MSFlexGrid1 = nullptr;   // the month's time-of-use master meters and their prices
    QGroupBox* Frame1 = nullptr;   // the chosen meter's bill "帐单信息"
    QLabel* labShow = nullptr;     // the price mode: "不计契约电费测算" / "计契约电费测算"
    // Each bill line: 1 千瓦时, 2 单价, 3 金额.
    QLineEdit *txtJB1 = nullptr, *txtJB2 = nullptr, *txtJB3 = nullptr; // 基本电费(契约电费)
    QLineEdit *txtFS1 = nullptr, *txtFS2 = nullptr, *txtFS3 = nullptr; // 峰时电费
    QLineEdit *txtGS1 = nullptr, *txtGS2 = nullptr, *txtGS3 = nullptr; // 谷时电费
    QLineEdit *txtPS1 = nullptr, *txtPS2 = nullptr, *txtPS3 = nullptr; // 平时电费
    QLineEdit* txtLV = nullptr;   // 力率金额 (力率调整金额)
    QLineEdit* Text2 = nullptr; // 峰谷平金额
    QLineEdit* labCS = nullptr; // the price
    QLineEdit* txtXS = nullptr; // decimals
    QPushButton* comQi = nullptr;  // "契约电费按建筑面积分摊": the contract charge's amount
    QPushButton* comSum = nullptr; // "测算单价"
    QPushButton* comOK = nullptr;  // "保 存": bill and price
    QStatusBar* StatusBar1 = nullptr; // date and time

    // The meter grid's columns.
    enum Column { No = 0, MeterText, Price, Meter, RegisterId, BillId, Mode, Count };

    void Command1_Click();
    void MSFlexGrid1_Click();
    void comQi_Click();
    void comSum_Click();
    void comOK_Click();

    energy::TouBill bill() const;

private:
    void amountRule(QLineEdit* quantity, QLineEdit* unitPrice, QLineEdit* amount, QLineEdit* changed);
    QString m_listMonth;
    // The meters as listed, one per grid line; a save keeps its bill row's ID.
    QList<energy::TouMeter> m_meters;
};
