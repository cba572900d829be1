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

    // The meter grid's columns.
    enum Column { No = 0, MeterText, Price, Meter, RegisterId, BillId, Mode, Count };

    void listClicked(); // Command1
    void meterGridClicked(); // MSFlexGrid1
    void contractShareClicked(); // comQi
    void computeClicked(); // comSum
    void saveClicked(); // comOK

    energy::TouBill bill() const;

private:
    CodedCombo* m_officeBox = nullptr; // Combo1: office
    QLineEdit* m_monthBox = nullptr; // Text1: month
    QPushButton* m_listButton = nullptr; // Command1: 表具显示
    Grid* m_meterGrid = nullptr; // MSFlexGrid1: the month's time-of-use master meters and their prices
    QGroupBox* m_billFrame = nullptr; // Frame1: the chosen meter's bill "帐单信息"
    QLabel* m_priceMode = nullptr; // labShow: the price mode: "不计契约电费测算" / "计契约电费测算"
    // Each bill line: 1 千瓦时, 2 单价, 3 金额.
    QLineEdit *m_basicKwh = nullptr, *m_basicPrice = nullptr, *m_basicAmount = nullptr; // txtJB1, txtJB2, txtJB3: 基本电费(契约电费)
    QLineEdit *m_peakKwh = nullptr, *m_peakPrice = nullptr, *m_peakAmount = nullptr; // txtFS1, txtFS2, txtFS3: 峰时电费
    QLineEdit *m_valleyKwh = nullptr, *m_valleyPrice = nullptr, *m_valleyAmount = nullptr; // txtGS1, txtGS2, txtGS3: 谷时电费
    QLineEdit *m_flatKwh = nullptr, *m_flatPrice = nullptr, *m_flatAmount = nullptr; // txtPS1, txtPS2, txtPS3: 平时电费
    QLineEdit* m_powerFactorAmount = nullptr; // txtLV: 力率金额 (力率调整金额)
    QLineEdit* m_touAmount = nullptr; // Text2: 峰谷平金额
    QLineEdit* m_unitPrice = nullptr; // labCS: the price
    QLineEdit* m_decimals = nullptr; // txtXS: decimals
    QPushButton* m_contractShareButton = nullptr; // comQi: "契约电费按建筑面积分摊": the contract charge's amount
    QPushButton* m_computeButton = nullptr; // comSum: "测算单价"
    QPushButton* m_saveButton = nullptr; // comOK: "保 存": bill and price
    QStatusBar* m_clockStatus = nullptr; // StatusBar1: date and time

    void amountRule(QLineEdit* quantity, QLineEdit* unitPrice, QLineEdit* amount, QLineEdit* changed);
    QString m_listMonth;
    // The meters as listed, one per grid line; a save keeps its bill row's ID.
    QList<energy::TouMeter> m_meters;
};
