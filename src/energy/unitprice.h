#pragma once
// The monthly price per kWh of a time-of-use master electricity meter from its bill
// (分时电表信息): the plain rules of the bill's figures and the price, and the meters,
// bills and the save as stored. Figures are exact (Decimal).
#include <QList>
#include <QString>
#include <optional>

#include "common/decimal.h"
#include "common/outcome.h"

class Db;

namespace energy {

// The bill as its boxes hold it (texts).
struct TouBill {
    QString jb1, jb2, jb3; // contract charge: kWh, unit price, amount
    QString fs1, fs2, fs3; // peak
    QString ps1, ps2, ps3; // flat
    QString gs1, gs2, gs3; // valley
    QString lv;            // power-factor adjustment
    QString price;         // labCS
};

// A box's figure: a whole number text; nullopt when it is no number.
std::optional<Decimal> billFigure(const QString& text);
// quantity × unit price as plain number text (the amount boxes); empty when either is empty.
QString billProduct(const QString& quantity, const QString& unitPrice);
// The three period amounts' sum as plain text.
QString periodSum(const TouBill& b);

// The decimals box: a whole number, halves rounded to even (2.5 → 2, 3.5 → 4); nullopt for
// a text that is no number or beyond a 16-bit integer.
std::optional<int> priceDecimals(const QString& text);

struct PriceResult : ::Outcome { // the message: the refusal to show; empty when computed
    QString price;                  // labCS
    // What a refusal is about, where the screen tells it its own way: a box left empty
    // (quantities, prices, decimals) or a meter whose mode is not measured; None for a
    // price computed or any other refusal.
    enum class Refusal { None, EmptyBox, NotMeasured };
    Refusal refusal = Refusal::None;
};
// The price of a bill in price mode 1 (without the contract charge) or 2 (with it),
// rounded half away from zero to the decimals ("0." followed by the whole number when
// there are none), with the screen's checks in their order.
PriceResult computePrice(int mode, const TouBill& b, const QString& decimalsText);

// The checks of a save before anything is written: the three quantities and unit prices
// filled, a price, and every figure a number.
QString saveRefusal(const TouBill& b);

// The contract-charge coefficient: the amount over the area (0 when the area is 0).
Decimal contractCoefficient(const Decimal& amount, const Decimal& area);

// "<meter> [使用中]" / "[已停用]".
QString touMeterCell(const QString& meter, const std::optional<bool>& inUse);

struct TouMeter {
    QString number;
    qint64 registerId = 0;
    bool inUse = true;
    std::optional<bool> state;
    int mode = 0;      // 单价测算
    qint64 billId = 0; // the month's row; 0 when none
    QString price;     // its 测算单价
};
// The office's top-level time-of-use electricity meters with a price mode, installed
// by the month, each with its bill row of the month, by number. One statement.
QList<TouMeter> touMeters(Db& db, const QString& office, const QString& month);

// The stored bill of a row (null figures as "0"); nullopt when the row is gone.
std::optional<TouBill> readTouBill(Db& db, qint64 billId);

// The floor area of the units linked to the master's sub-meters and held by contracts,
// each unit once.
Decimal subMeterArea(Db& db, const QString& master);

struct TouSave {
    QString meter;
    QString month; // the month of the list
    int mode = 0;
    qint64 billId = 0;
    QString operatorNo;
};
// Saves the bill with its contract-charge coefficient in one transaction: the row of
// the key; without one the meter's row of the month (made when missing). Gives the
// row's ID, 0 when the keyed row no longer exists (nothing written). Refuses a figure
// that is no number and a month that is no YYYYMM (monthFormatRefusal).
qint64 saveTouBill(Db& db, const TouSave& s, const TouBill& b);

} // namespace energy
