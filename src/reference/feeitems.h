#pragma once
// The fee-item catalogue (SetupSFXM): reading it in the screen's five orders,
// checking and writing one item, and refusing to delete an item still in use.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "common/decimal.h"
#include "common/outcome.h"

class Db;

namespace reference::feeitems {

// The category words, in the order of the screen's option buttons.
QStringList categories();
// The receipt-type words.
QStringList receiptTypes();

struct Record {
    qint64 id = 0;
    QString code;                // DH
    QString name;                // XM
    QString displayName;         // 显示名称
    QString category;            // 收费类别
    QString account;             // 对应科目
    QString taxAccount;          // 应税科目
    QString receiptType;         // 票据类型
    std::optional<Decimal> rate; // 税率; empty when Null
    QString remarks;             // bz
    QDate endDate;               // 终止日期
};

// How the catalogue can be listed: by the length of the key, then the key.
enum class Order { Code, Name, Account, Category, ReceiptType };

QList<Record> list(Db& db, Order order = Order::Code);
// The rate as the grid shows it: two decimals, "0" for Null.
QString rateText(const std::optional<Decimal>& rate);

// What the screen's fields hold when 保存 is pressed.
// The name and the remarks are stored as typed (empty remarks as Null); the code,
// the display name and the account codes, which other tables join on, without
// surrounding blanks.
struct Input {
    QString code;
    QString name;
    QString displayName;
    QString account;    // the account code (before the first blank of the field)
    QString taxAccount; // empty for none
    QString rate;       // as typed; empty means 0
    QString remarks;
    QString category;    // empty when no option is chosen: the stored value stays
    QString receiptType; // likewise
};

// The first failed check as the message to show (titled Messages::systemTitle()), empty when all pass.
// Blank-only boxes count as empty; a rate that is not a number is refused.
QString validate(const Input& in);

struct Outcome : ::Outcome {
    qint64 id = 0; // the row written
};

// Adds a new item. A code already present (also when another user saved it a moment
// earlier) gives "该代号已存在，不能新增！".
Outcome insert(Db& db, const Input& in);
// Writes the fields into the item with this identity. A changed code is taken only when
// no other item has it and the old code is not in use; a vanished row is reported.
Outcome update(Db& db, qint64 id, const Input& in);

// Where other rows still use a fee-item code: a short description such as
// "应收款", empty when nothing refers to it. Only tables present in the database are looked at.
QString usage(Db& db, const QString& code);
// Deletes an item unless it is in use.
Outcome remove(Db& db, qint64 id);

} // namespace reference::feeitems
