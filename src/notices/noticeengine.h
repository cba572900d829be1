#pragma once
// The notice layout engine: draws one payment notice on a PrintSurface from the
// elements of its type's element file, element by element, in millimetres from the
// paper's top-left corner. It only draws: it does not clear the surface, start or
// end pages, or load data. Both notice screens use it over plain data; the second
// screen's additions (two-decimal amounts per receivable, item sums in total
// elements, detail lines of kind 10, failures reported by the engine) are options.
//
// How a screen calls it:
//
//     notices::noticeprint::Notice notice = ...;        // header, fee lines, total (noticecontent.h loads them)
//     notices::noticeprint::Context context{...};       // item naming, the type's item list, office texts
//     target.setScaleMode(UnitMillimeters);
//     notices::noticeprint::Outcome out = notices::noticeprint::PrintSource(target, 1, elements, notice, context);
//     // show out.problems (pictures left out) once per preview or run
//
// The second notice screen passes Options::secondScreen(itemSum) and shows
// out.failure, when set, as the message of the notice whose drawing ended there.
//
// The divisor (1 at paper size, 2 for the half-size preview) divides every layout
// coordinate and font size, and the bar code's sizes, but not a picture's place or
// size. Texts are placed by their top-left corner; the line height is the height
// of "等" in the current font; list rows are 1.5 line heights apart.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/decimal.h"
#include "notices/layoutfile.h"

class PrintSurface;

namespace notices::noticeprint {

// The header values of a notice, as its notice list row gives them.
struct Header {
    QString ContractNo;
    QString CustomerNo;
    QString CustomerName;
    QString Address;
    QString BillMonth; // YYYYMM
    QString AmountDue; // plain number text
    QString AmountInWords;
    QString CreatedOn; // the system's date form
    Decimal Area;
    QString Number; // what the bar code encodes: the notice's ID
};

// One fee line of a type that names its items by display name.
struct Item {
    QString MonthText; // YYYYMM, or first-last when the line spans months
    QString DisplayName;
    Decimal Amount;
    QString DateRange; // earliest start 至 latest end
};

// One receivable of a type that names its items by code. Numbers kept as texts are
// the stored values without any format; a missing number is 0, a missing text empty.
struct Detail {
    QString ItemCode;
    Decimal PreviousReading, CurrentReading, Usage, UnitPrice, Amount;
    QString DateRange, FeeNote, Multiplier, FixedSubsidy, SurchargeRate, Surcharge, SharedAmount, MeterKind, MeterNo;
    QString SpaceNo, GarageNo, PlateNo, PermitNo, ChargeMonth, AccountPeriod;
};

// One detail line (kind-10 elements of the second notice screen).
struct DetailLine {
    QString ItemCode, ItemName, ChargeMonth;
    Decimal Amount;
    QString DateRange, MeterKind, MeterNo;
    Decimal PreviousReading, CurrentReading, Usage, UnitPrice;
    QString Multiplier, FixedSubsidy, SurchargeRate, Surcharge, SharedAmount, Remark, FeeNote;
    QString SpaceNo, GarageNo, PlateNo, PermitNo, AccountPeriod;
};

// The notice being drawn.
struct Notice {
    Header header;
    QList<Item> items;     // read when the type names its items by display name
    QList<Detail> details; // read otherwise
    QList<DetailLine> detailLines;
    QString total = QStringLiteral("0"); // "#0.00", "0" without receivables
};

// What the screen around the notice gives.
struct Context {
    bool byDisplayName = false;
    QStringList itemEntries; // the type's item list: "code name" entries (or display names)
    QString officeName, officeAddress, officePhone;
    QDate printDate = QDate::currentDate();
};

struct Options {
    // Per-receivable 本月应收 written "0.00" (measured as written).
    bool twoDecimalAmounts = false;
    // When set, a total element whose name holds "_" and whose tag is not empty
    // writes the sum of the fee item its tag names (the tag up to its first blank).
    std::function<Decimal(const QString& itemCode)> itemSum;
    // Kind-10 elements write the notice's detail lines.
    bool detailLines = false;
    // A database failure of an element (an item sum) ends the drawing of the notice
    // and comes back as Outcome::failure instead of being thrown.
    bool reportFailures = false;

    static Options secondScreen(std::function<Decimal(const QString&)> itemSum);
};

struct Outcome {
    QStringList problems; // elements left out, each once (a picture that cannot be loaded)
    QString failure;      // with reportFailures: why drawing ended early
};

// Draws the printed elements (print flag -1) in file order. Database failures
// reach the caller unless Options::reportFailures; a printer failure (PrintError)
// always does.
Outcome PrintSource(PrintSurface& target, int divisor, const QList<NoticeLayoutRecord>& elements, const Notice& notice,
                    const Context& context, const Options& options = {});

// ---- rules the engine writes by, for its callers and tests ----

// A number in the general form: at most `digits` significant digits, no fixed
// decimals, no grouping ("12.5", "-3", "0"); beyond `digits` integer digits the
// exponent form ("1.234568E+08").
QString generalNumber(const Decimal& v, int digits);
// The text a header element writes for a value and format code; empty for none.
QString headerText(const QString& value, const QString& formatCode);
// The header value of a header element's name ("" for names outside the table).
QString headerValue(const Header& h, const QString& name);

} // namespace notices::noticeprint
