#pragma once
// What every other screen chooses from: the current fee items, the offices the
// signed-in user may work with, office names and the fee-item categories.
// Screens take their office and fee-item choice lists from here.
#include <QList>
#include <QString>
#include <QStringList>

#include "common/decimal.h"

class Db;
struct Session;

namespace reference {

struct FeeItemChoice {
    qint64 id = 0;
    QString code;        // DH
    QString name;        // XM
    QString displayName; // 显示名称
    QString category;    // 收费类别
    QString account;     // 对应科目
    QString taxAccount;  // 应税科目
    QString receiptType; // 票据类型
    Decimal rate;        // 税率 in percent, 0 when Null
    // "code name", as choice lists show an item.
    QString text() const { return code + QLatin1Char(' ') + name; }
};

// The current fee items (no 终止日期), by code length, then code. An empty `category`
// takes every category; otherwise only items of that category.
QList<FeeItemChoice> currentFeeItems(Db& db, const QString& category = QString());
// The categories found in SetupSFXM, each once, in text order (empty ones left out).
QStringList feeItemCategories(Db& db);

struct OfficeChoice {
    qint64 id = 0;
    QString code;       // GYD_DH
    QString name;       // GYD_Name
    int kind = -1;      // 商用物业
    QString department; // 对应部门代号
    // "code name", as choice lists show an office.
    QString text() const { return code + QLatin1Char(' ') + name; }
};

// Every current office (no 终止日期) by code as text; `kind` >= 0 keeps only that kind.
QList<OfficeChoice> currentOffices(Db& db, int kind = -1);
// The offices a user may work in, among the installation's commercial offices.
// With `everyCommercial` (the review right), and for the super user who
// has no department: every commercial office, by code. Otherwise the offices
// linked to the user's department (职能部门对应管理项目设置, link not ended), by
// the length of the code, then the code.
QList<OfficeChoice> userOffices(Db& db, const Session& user, bool everyCommercial = false);
// The commercial offices linked to a department (职能部门对应管理项目设置, link not
// ended), by the length of the code, then the code; widened for nobody, so a user
// without a department (the super user) gets none.
QList<OfficeChoice> departmentLinkedOffices(Db& db, const QString& departmentNo);
// The commercial offices whose own department (对应部门代号) is the user's, by code;
// every commercial office with `everyCommercial` (the review right).
QList<OfficeChoice> departmentOffices(Db& db, const Session& user, bool everyCommercial = false);
// The commercial offices whose own department is that of one of the posts the user
// holds (every commercial office with the review right, or for the super user).
QList<OfficeChoice> postOffices(Db& db, const Session& user, bool everyCommercial = false);
// The name of an office code, retired offices included; empty when there is none.
QString officeName(Db& db, const QString& code);

} // namespace reference
