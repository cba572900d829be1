#pragma once
// Tenants (customers, shown as merchants): the record, the office list with its
// lease flag, the searches, deletion with its guards, and the rename with its history.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "common/numbering.h"

class Db;

namespace parties::customers {

inline const QString kCompany = QStringLiteral("单位");
inline const QString kPerson = QStringLiteral("个人");
inline const QString kAutoPlaceholder = QStringLiteral("<保存时自动生成编号>");
inline const QString kNumberingType = QStringLiteral("商用物业客户");

struct Customer {
    qint64 id = 0;
    QString number;         // 客户编号
    QVariant serial;        // 流水号, null for a typed number
    QString type;           // 客户类别
    QString office;         // 区域
    QString name;           // 客户名称
    QString shortName;      // 简称
    QString nameEn;         // 客户名称_Eng
    QString nature;         // 公司性质
    QString industry;       // 行业
    QString capital;        // 注册资金
    QString enterpriseCode; // 企业代码
    QString legalRep;       // 法人代表
    QString regAddress;     // 注册地址
    QString business;       // 主营范围
    QString staffCount;     // 员工人数
    QString phone;          // 联系电话
    QString contact;        // 联系人
    QString remark;         // 备注
    QString taxNo;          // 税号
    QString account;        // 账号
    QString idCard;         // 身份证号码
    QString attribute;      // 客户属性 (the attribute's 编号), empty for none
    // A row holding anything but "单位" is an individual.
    bool isCompany() const { return type == kCompany; }
};

// One row of the customer list of an office.
struct ListRow {
    qint64 id = 0;
    QString number, name, shortName, type, contact, phone, taxNo, account, attribute;
    bool leaseInForce = false;
};

// Automatic numbers: the prefix of the numbering rule, a dash when there is one,
// and the serial with at least six digits.
RunningNumberSeries numberSeries(const QString& prefix);

// Inserts a new customer. With `automatic` the number is made at the save (and
// stored in c.number / c.serial); otherwise c.number is trimmed and must be free.
// Returns false when a typed number is in use (nothing written); a blank typed
// number is refused (DbError::refusal).
bool insertCustomer(Db& db, Customer& c, bool automatic, const QString& userName, const QDate& today);
// Writes the editable columns of the customer's type (never number, name, type,
// office, serial or creation columns). False when the row no longer exists.
bool updateCustomer(Db& db, const Customer& c);
std::optional<Customer> loadCustomer(Db& db, qint64 id);

// Why a customer may not be deleted: the first place that still uses its number,
// as a sentence for the user; empty when nothing does.
QString usedBy(Db& db, const QString& number);
// Deletes the customer unless it is still used; returns the reason when refused.
QString deleteCustomer(Db& db, qint64 id);

// The customers of an office, ordered by number length, number, name, each with
// its lease flag (an approved, unterminated lease on a unit of this office).
QList<ListRow> listCustomers(Db& db, const QString& office);

enum class SearchMode { Name, ShortName, IdCard };
// The customer whose column contains the typed text (trimmed; "%" and "_" in it act
// as wildcards). Customers of `preferOffice` come first. Nullopt when none matches.
std::optional<qint64> findCustomer(Db& db, SearchMode mode, const QString& text, const QString& preferOffice);

// ---- Rename ----------------------------------------------------------------

struct Change {
    qint64 customerId = 0;
    QDateTime date;
    QString oldName, newName, newNameEn, newType;
};

// The latest change of a customer (greatest 变更日期), if any.
std::optional<Change> latestChange(Db& db, qint64 customerId);

enum class RenameResult { Saved, NoCustomer };
// Records the change and writes the new name, English name and type into the
// customer, in one transaction. Every save is recorded, the same change saved
// again too: the history shows what was saved, and when.
RenameResult saveRename(Db& db, Change change);

struct ContractRow {
    qint64 id = 0;
    QString number, name, party;
};
QList<ContractRow> contractsOf(Db& db, const QString& customerNumber);
// The new name into the counterpart name of the given contracts of this customer.
int renameContracts(Db& db, const QString& customerNumber, const QList<qint64>& contractIds, const QString& newName);
// The new name into the car owner's name of the customer's parking registrations.
// An empty name changes nothing.
int renameParking(Db& db, const QString& customerNumber, const QString& newName);

} // namespace parties::customers
