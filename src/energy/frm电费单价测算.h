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
    Grid* MSFlexGrid1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* labShow = nullptr;
    QLineEdit *txtJB1 = nullptr, *txtJB2 = nullptr, *txtJB3 = nullptr;
    QLineEdit *txtFS1 = nullptr, *txtFS2 = nullptr, *txtFS3 = nullptr;
    QLineEdit *txtGS1 = nullptr, *txtGS2 = nullptr, *txtGS3 = nullptr;
    QLineEdit *txtPS1 = nullptr, *txtPS2 = nullptr, *txtPS3 = nullptr;
    QLineEdit* txtLV = nullptr;
    QLineEdit* Text2 = nullptr; // 峰谷平金额
    QLineEdit* labCS = nullptr; // the price
    QLineEdit* txtXS = nullptr; // decimals
    QPushButton* comQi = nullptr;
    QPushButton* comSum = nullptr;
    QPushButton* comOK = nullptr;
    QStatusBar* StatusBar1 = nullptr;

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
