#pragma once
// The plain rules of the monthly meter readings: the month step, which last reading
// a month starts from, a link's unit price, and the consumption, amount and
// surcharge of a reading line at the chosen precision, as the entry, the grid load
// and the spreadsheet import compute them. Figures are exact (Decimal); an amount is
// rounded once, at the precision.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "common/decimal.h"

namespace energy {

// Amounts to whole yuan ("0"), to the jiao ("0.0") or to the fen ("0.00").
enum class Precision { Yuan = 0, Jiao = 1, Fen = 2 };
int precisionPlaces(Precision p);
// "元", "角", "分".
QString precisionCaption(Precision p);
// The amount rounded half away from zero to the precision, with its places.
QString atPrecision(Decimal v, Precision p);
// A figure as plain number text: no grouping, no trailing zeros, "0" for zero.
QString plainNumber(Decimal v);

// "日期输入格式错误,请重新输入! 格式[yyyymm]".
QString monthFormatRefusal();
// A write of the rows listed for the month `listed` while the month box shows `shown`
// (typed, or refused as no month, since the list was made): refused with the month
// format message when the box holds no month, else with a message naming both months
// when they differ; empty when the box shows the listed month. A write never stores
// another month than the box shows.
QString shownMonthRefusal(const QString& listed, const QString& shown);
// The month one back (-1) or forward (+1); nullopt for a text that is not YYYYMM.
std::optional<QString> stepMonth(const QString& month, int by);

// The last reading a month starts from: the month's own stored last reading; else the
// reading of the latest stored month before it (a link), or up to and including it (a
// meter), when that row holds one; else the link's start reading or the meter's
// initial reading; else 0. A month without a row is skipped over, a row without a
// reading is not.
Decimal lastReading(const std::optional<Decimal>& savedLast, const std::optional<Decimal>& latestReading,
                    const std::optional<Decimal>& startReading);

// What a link's unit price is chosen from.
struct PriceSources {
    std::optional<Decimal> saved;     // the month's stored price
    std::optional<int> method;        // 处理流程; empty when unset
    std::optional<Decimal> estimated; // 测算单价 of the meter's master for the month; empty when no row
    std::optional<Decimal> fixedPrice;
};
// The price cell ("0.00"): the stored price; else, under billing method 1 or 2, the
// master's estimated price of the month (empty when it has none: the fixed price does
// not stand in); else the fixed price; empty when there is none.
QString priceText(const PriceSources& s);
// The contract share a link under billing method 1 adds to its amount: the master's
// share coefficient of the month times the unit's floor area; 0 under other methods
// or without a month row.
Decimal contractShare(const std::optional<int>& method, const std::optional<Decimal>& coefficient, const std::optional<Decimal>& area);

// One link line's figures as the grid holds them (texts), and its contract share.
struct EntryFigures {
    QString last, current, consumption, multiplier, price, subsidy, amount, rate, surcharge;
    Decimal share;
};
// The figures of a reading line, as a cell, a refusal or a recomputation names them.
enum class LinkField { Last, Current, Date, Consumption, Multiplier, Price, Subsidy, Amount, Rate, Surcharge };
enum class MeterField { Last, Current, Date, Multiplier, Consumption, Amount, Bill };
// After a confirmed cell: a reading or the multiplier recomputes the consumption,
// the amount and the surcharge; the consumption, price or subsidy the amount and the
// surcharge; the date nothing. An empty rate keeps the surcharge.
void confirmLinkCell(EntryFigures& f, LinkField field, Precision p);
// After a spreadsheet import: a line without a reading this month gets consumption 0,
// so its amount is its subsidy (and share); a zero or empty rate keeps the surcharge.
void recomputeImported(EntryFigures& f, Precision p);
// The amount of consumption × price + subsidy + share at the precision.
QString amountText(const EntryFigures& f, Precision p);

// What becomes of the date a cell editor shows over a date cell (holding `cell`) when
// the user leaves it without Enter, by clicking another cell or saving: kept in the
// cell when it is a date and was typed, or offered over an empty cell; left when the
// cell holds it already or the editor only offered it over a dated cell; refused when
// it is no date. The date shown is the date kept.
enum class ShownDate { Leave, Keep, NoDate };
ShownDate shownDate(const QString& cell, const QString& shown, bool typed);

// The amount and surcharge a link's reading is stored with when its consumption comes
// from elsewhere than the entry (the phone app): consumption × price + subsidy + share,
// and rate × consumption (none without a rate), each to the fen.
struct ReadingAmounts {
    Decimal amount;
    std::optional<Decimal> surcharge;
};
ReadingAmounts readingAmounts(const Decimal& consumption, const Decimal& price, const Decimal& subsidy, const Decimal& share, const Decimal& rate);

// A reading's consumption, on either grid: (this − last reading) × multiplier, plain.
QString meterConsumption(const QString& last, const QString& current, const QString& multiplier);

// A grid cell that is stored as a number: empty, or a number. The message names the
// line and the column (a number with more decimals than can be read is said to have
// too many decimals, not to be no number); empty when the cell can be stored.
QString numberCellRefusal(int line, const QString& heading, const QString& text, NumberColumn column);


} // namespace energy
