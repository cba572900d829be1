#pragma once
// "原票据查询" (Frame1): the conditions the old receipts are found by: the payer, the
// receipt number and the issue date range, each ticked to count, and the receipt
// type. The panel reads its boxes into a search.
#include <QDate>
#include <QGroupBox>
#include <functional>

#include "exchange/exchangedata.h"

class DateBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class ExchangeSearchPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ExchangeSearchPanel(QWidget* screen);

    // "查询" pressed or Enter in the payer's box; a receipt type chosen by the cashier (Combo2).
    std::function<void()> searchRequested;
    std::function<void()> typeChosen;
    // Both dates set to `day`.
    void showDay(const QDate& day);
    // The receipt types offered, their kinds as item data; none chosen.
    void setTypes(const QList<exchange::TypeEntry>& types);
    void chooseNoType();
    // The type chosen: its position in the list and its kind (-1 when none).
    int typeIndex() const;
    int typeKind() const;

    // Why the boxes cannot be searched by ("请选择查询条件"); empty when they can.
    QString refusal() const;
    exchange::SearchRequest request(const QString& department, const exchange::TypeEntry& type) const;

private:
    QCheckBox* m_payerTick = nullptr;  // Check1: 根据付款人
    QLineEdit* m_payerBox = nullptr;   // Text1
    QCheckBox* m_numberTick = nullptr; // Check2: 根据票据编号
    QLineEdit* m_numberBox = nullptr;  // Text2
    QCheckBox* m_datesTick = nullptr;  // Check3: 根据开票日期范围
    DateBox* m_dates[2] = {};          // DTPicker1(0), DTPicker1(1): from, to
    QComboBox* m_types = nullptr;      // Combo2: the receipt type, its kind as item data
    QPushButton* m_search = nullptr;   // Command1: 查询
};
