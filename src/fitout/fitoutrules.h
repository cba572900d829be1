#pragma once
// The plain rules of fit-out registration: the address of the ticked units, the
// required fields of a registration, the fee grid's row record, the checks before
// a fee save, the print groups of ticked rows and the refund amount check.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "common/decimal.h"

namespace fitout {

// One unit of a party as the chooser lists it.
struct PartyUnit {
    qint64 unitId = 0;  // 室表.S_ID
    QString building;   // the building's composed address
    QString unit;       // 室 + 字
    bool ticked = false;
};

// "[1号楼 101、102] [2号楼 201]": the ticked units top to bottom, a bracketed group
// each time the building changes; empty when none is ticked.
QString composeAddress(const QList<PartyUnit>& units);

// The registration form as typed.
struct RegistrationForm {
    QString phone;        // 业主联系方法
    QString startText;    // 开工日期 as typed
    QString contractor;   // 装修单位
    QString manager;      // 装修负责人
    QString managerPhone; // 装修负责人联系方法
};
// The first refusal of the form: the first empty required field's message, then a
// start date that is no date; empty when it may be saved.
QString formRefusal(const RegistrationForm& f);

// The chooser's message when no party is chosen or no unit ticked.
QString partyRefusal(bool owner);

// One row of the fee grid, kept with its row when rows move.
struct FeeRow {
    qint64 id = 0;       // 装修收款.ID; 0 for a new row
    QString item;        // 收费项目
    QString itemCode;    // 收费项目代号 (empty when the name was typed)
    QString account;     // 科目编号
    QString quantity, unitPrice, amount; // as typed (saved rows: "0.00")
    QString typeText;    // 票据类型: code, blank, name
    bool taxControl = false;
    bool ticked = false;      // a new row ticked for printing
    bool printLocked = false; // book and sheet no longer chosen by hand
    QString book, number;     // 票据入库单编号, 票据编号
    qint64 sheetId = 0;       // 票据.ID
    bool ended = false;       // 处理结束 (refunded)
    bool printed = false;     // 票据打印 of a saved row

    bool isNew() const { return id == 0; }
    // The type code: column 6 up to its first blank.
    QString typeCode() const;
};

// Whether the grid's last row takes part in a save: it holds an item or an amount.
bool lastRowTakesPart(const FeeRow& last);
// Whether a row's cells from the item to the sheet number hold any text ("新增一行"
// reuses a last row that holds none).
bool holdsText(const FeeRow& row);

struct FeeRefusal {
    // What is refused: a row's data (its item cell is opened) or a missing sheet number
    // (the focus stays where it is).
    enum class Kind { None, RowData, SheetNumber };
    Kind kind = Kind::None;
    QString message;
    int row = -1; // index into the rows handed in; -1 none
    bool ok() const { return kind == Kind::None; }
};
// The checks before a fee save over the rows taking part (grid rows 1..n as indexes
// 0..n-1): a row without item (blanks are none) or amount, or whose quantity, unit price or amount is
// not a number, is "第N行数据不完整，请核对"; then a new row's money that no receipt
// should carry: a quantity, unit price or amount below zero, an amount with more than
// two decimals, or, with both quantity and unit price other than zero, an amount other
// than their product to the cent; then an unticked new row without a sheet number is
// "请输入票据编号". Saved rows take part only in the first check's numbering.
FeeRefusal feeRefusal(const QList<FeeRow>& rows);

// The ticked new rows printed together: the tax-control group first (every
// tax-control row whatever its type), then one group per other type text in row
// order of first appearance; each group's rows on sheets of at most three.
struct PrintGroup {
    bool taxControl = false;
    QString typeText;
    QList<QList<int>> sheets; // row indexes, row order
};
QList<PrintGroup> printGroups(const QList<FeeRow>& rows);

// The number a row's cell reads: empty is 0, anything else must be a number.
std::optional<Decimal> cellNumber(const QString& text);
// A cell's figure as the fixed receipt form gets it: the plain number, without a fixed
// number of decimals ("800.00" is "800"); a blank or unreadable cell as it stands.
QString formNumber(const QString& text);

// The refund amount typed against the collected amount: no number, 0 or less, or
// more than collected is refused; empty when it may be refunded.
QString refundRefusal(const QString& amountText, const Decimal& collected);

} // namespace fitout
