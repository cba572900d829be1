#pragma once
// Commission modes (提成模式设置) and their turnover bands (提成模式详细设置): the
// named templates a contract's commission standard is set up from. The checks a
// band passes are the period standard's band check (checkCommission) with the
// percentage limit of the band screens; the number a cell editor takes is read here.
#include <QList>
#include <QString>
#include <QVariant>

#include "common/numbering.h"
#include "common/outcome.h"

class Db;

namespace commission {

// ---- Modes

struct ModeEntry {
    qint64 id = 0;
    QString code; // 编号
    QString name; // 名称
    // "code name", as the mode list shows it.
    QString text() const { return code + QLatin1Char(' ') + name; }
};
// Every mode by code.
QList<ModeEntry> listModes(Db& db);

struct Mode {
    qint64 id = 0;
    QString code;
    QString name;
    QString note;  // 备注, empty when none
    QString cap;   // 提成上限金额 as "0.00", empty when none
    bool takeHigher = false;
    QVariant serial; // 流水号, null for a typed code
};
// The mode of a list entry; id 0 when it is gone.
Mode readMode(Db& db, qint64 id);
// The note of a mode by its code (the band screen's description); empty when none.
QString modeNote(Db& db, const QString& code);
bool modeExists(Db& db, const QString& code);

// "TC" and at least two digits over 流水号, stepping over codes typed by hand.
RunningNumberSeries modeSeries();

// What the mode screen's boxes hold, as typed.
struct ModeInput {
    QString code;          // Text1; ignored when numbered automatically
    bool autoNumber = false; // Check1
    QString name;          // Text2
    QString note;          // Text3
    QString cap;           // Text4
    bool takeHigher = false; // chkUp
};
// The box a refusal sends the focus to.
enum class ModeBox { None, Code, Name, Cap };
struct ModeOutcome : ::Outcome { // the message: the refusal, as the screen shows it
    ModeBox box = ModeBox::None;
    qint64 id = 0;   // the row saved
    QString code;    // its code
};
// The checks before a save, in the screen's order; ok when none refuses. `adding`:
// a new mode (the code is required unless numbered automatically).
ModeOutcome checkModeInput(const ModeInput& in, bool adding);
// Adds a mode in one transaction: a typed code and the name may not be taken yet;
// an automatic code is the next of modeSeries(). Refusals come back as the outcome.
ModeOutcome addMode(Db& db, const ModeInput& in, const QString& operatorNo);
// Updates the mode of `code`: name and note as typed (an empty note stores NULL),
// flag and cap. The code, operator, time and serial stay. A name another mode has
// is refused (the names are a unique key).
ModeOutcome updateMode(Db& db, const QString& code, const ModeInput& in);
// Deletes a mode unless it has a band ("提成模式有详细设置,不能删除！", returned).
// Contract standards that name it keep their own rows. Empty when deleted.
QString deleteMode(Db& db, qint64 id);

// ---- Bands

// One band as the band grid holds it: texts as shown ("0.00"), the value being the
// percentage of a "按比例" band or the amount of any other.
struct BandRow {
    qint64 id = 0;    // 0: a new band
    QString seq;      // "序", empty on a new row
    QString method;   // 提成额方式
    QString lower;    // 营业额下限
    QString upper;    // 营业额上限
    QString value;    // 提成比例 or 提成固定额
    QString note;     // 提成说明
};
// The bands of a mode by lower limit; the seq numbers 1, 2, ...
QList<BandRow> readBands(Db& db, const QString& modeCode);

// A refusal of a grid: its message, the row (index into the list) and which cell
// the screen opens: Method, Lower, Upper, Value; None when the current cell stays.
struct BandRefusal {
    enum Cell { None, Method, Lower, Value, Upper };
    QString message;
    int row = -1;
    Cell cell = None;
    bool refused() const { return !message.isEmpty(); }
};
// The checks of one band, in order: each filled number cell (lower, upper, value) a
// number not below zero, as the cell editor reads it (readCellNumber's refusals);
// method chosen, limits not both zero, upper not below lower, value not zero, a
// percentage at most 100 (the message names the row's seq). The band check of the
// contracts' standards, which both band screens share.
BandRefusal checkBand(const BandRow& band, int row);
// The first refusal of the rows from the top.
BandRefusal checkBands(const QList<BandRow>& rows);

// What a number cell editor makes of its text: the cell text ("0.00") or the
// refusal: "数据必须大于等于零！" for a leading number below zero, "请输入数字！"
// for a text that is no number as a whole (an empty one included).
struct CellNumber {
    QString text;
    QString refusal;
};
CellNumber readCellNumber(const QString& typed);

// Stores the grid's rows in one transaction: a row with an id updates that band,
// one without is inserted under the mode. Every row is written, with the operator
// and the time. Refuses (DbError::refusal) what checkBands refuses, a mode that is
// gone and a band deleted meanwhile.
void saveBands(Db& db, const QString& modeCode, const QList<BandRow>& rows, const QString& operatorNo);
// Deletes one band.
void deleteBand(Db& db, qint64 id);

} // namespace commission
