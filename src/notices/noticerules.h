#pragma once
// The rules of payment notices that need no database: the due-month cycle of a fee
// period, the last month a notice covers, the month typed on the screen, the place
// and scroll ranges of the preview page and the opening's timing text.
#include <QString>
#include <QStringList>

namespace notices::noticerules {

// Whether the month of year of `chargeMonth` ("YYYYMM") lies on the cycle that starts
// at the month of `startMonth` (its last two decimal digits: 200803 -> 3, 12 -> 12)
// and advances `count` months at a time. A count of 0 gives the start month only.
bool isDueMonth(qint64 startMonth, int count, const QString& chargeMonth);

// The last month ("YYYYMM") a notice of `month` covering `count` months reaches:
// month + count - 1 in true month arithmetic, so a count of 0 reaches the month
// before; a count below 0 counts as 0. Within the next year this is the month the
// two-digit carry (+88 from a month part of 13 on) gives; beyond it the carry would
// give no month at all (month part 13 and up), so the true month is taken.
QString endMonth(const QString& month, int count);

// Six digits YYYYMM with a month of 01 to 12.
bool isValidMonth(const QString& month);

// The text a number stored as text starts with, read as a number (no digits: 0).
qint64 leadingNumber(const QString& text);

// The maximum of a preview scroll bar: page − viewport + 7 millimetres, to the
// nearest whole number (halves to the even one).
int scrollMaximum(double page, double viewport);

// Where the preview page lies in its viewport (all in millimetres): viewport W x H,
// page w x h. A side larger than the viewport starts at 0 with a scroll bar of
// maximum page - viewport + 7; a side that fits is centred, unless the other side's
// bar leaves it too little room (7 mm across, 8 mm down), when it starts at 0 with a
// bar of its own.
struct PreviewPlace {
    double left = 0, top = 0;
    bool hBar = false, vBar = false;
    int hMax = 0, vMax = 0;
};
PreviewPlace previewPlace(double W, double H, double w, double h);

// A measured time in seconds as a plain number, to the microsecond, without
// trailing zeros: 1500000 ns -> "0.0015", 2 s -> "2".
QString secondsText(qint64 nsecs);

// The paper check: the message when the printer's paper (width, height in mm)
// differs from the notice type's paper size by a tenth of a millimetre or more;
// empty when they agree.
QString paperCheckMessage(double printerWidth, double printerHeight, double paperWidth, double paperHeight);

// The notice list's address: the text after the first "]" (all of it when there is none).
QString shortAddress(const QString& location);

// A loader's failure on the second notice screen: the head of the step that failed
// ("加载商场信息出错！", "选择通知书格式出错！"; none for the notice types), two line
// breaks, "错误代码：", the number, " 错误描述：" and the description.
QString loaderFailureText(const QString& head, const QString& number, const QString& description);

} // namespace notices::noticerules