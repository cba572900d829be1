#pragma once
// "原票据查询" (Frame1): the conditions the old receipts are found by: the payer, the
// receipt number and the issue date range, each ticked to count, and the receipt
// type. The panel reads its boxes into a search.
#include <QGroupBox>

#include "exchange/exchangedata.h"

class DateBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class ExchangeSearchPanel : public QGroupBox {
public:
    explicit ExchangeSearchPanel(QWidget* screen);

    // Why the boxes cannot be searched by ("请选择查询条件"); empty when they can.
    QString refusal() const;
    exchange::SearchRequest request(const QString& department, const exchange::TypeEntry& type) const;

    QCheckBox* payerTick = nullptr;  // Check1: 根据付款人
    QLineEdit* payerBox = nullptr;   // Text1
    QCheckBox* numberTick = nullptr; // Check2: 根据票据编号
    QLineEdit* numberBox = nullptr;  // Text2
    QCheckBox* datesTick = nullptr;  // Check3: 根据开票日期范围
    DateBox* dates[2] = {};          // DTPicker1(0), DTPicker1(1): from, to
    QComboBox* types = nullptr;      // Combo2: the receipt type, its kind as item data
    QPushButton* search = nullptr;   // Command1: 查询
};
