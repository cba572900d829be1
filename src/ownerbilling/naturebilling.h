#pragma once
// Owner billing by house nature (the screen 应收帐处理): the receipt choice of bill
// printing, generation of the chosen households' (or tenants') receivables by house
// nature, owner bills (HBDD) over one month or merged months, the bills a print
// request hands the bill print window, and the deletion of bills with or without
// their receivables. Data access takes Db&, throws DbError (a refusal the user can
// mend as DbError::refusal with the message to show) and never shows a message.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/decimal.h"
#include "reference/reference_data.h"

class Db;
struct Session;

namespace ownerbilling {

// ---- the screen's lists ----

struct ListEntry {
    QString text;
    qint64 id = 0; // the record's number
    QString code;  // the record's code, for the lists ticked by code (fee items, natures)
};
// The offices the screen lists: the commercial offices whose own department
// (对应部门代号) is the user's, by the code's length and code; with `everyCommercial`
// (the review right) every commercial office, by code.
QList<reference::OfficeChoice> billingOffices(Db& db, const Session& user, bool everyCommercial);
// The office's buildings (address, L_ID) by the address parts' lengths and texts.
QList<ListEntry> officeBuildings(Db& db, const QString& office);
// The units of the buildings with their current household: owner mode "address
// 业主：name" (ZH_ID) by building address and unit; tenant mode the same followed by
// " 租赁户：" and each staying tenant (ZL_ID), by unit.
QList<ListEntry> unitEntries(Db& db, const QList<qint64>& buildings, bool tenants);
// Fee items in use of category "日常收费" ("DH XM", ID, DH) by the code's length and code.
QList<ListEntry> dailyFeeItems(Db& db);
// House natures ("FWXZ_DH FWXZ_xz", ID, FWXZ_DH) by the code's length and code.
QList<ListEntry> houseNatures(Db& db);
// One household of a building as its list shows it: "室室 姓名 ZH_ID", the record's
// number, and the household's part "姓名 ZH_ID" that the name box shows.
struct HouseholdEntry {
    QString text;
    qint64 id = 0;
    QString household;
};
// The households of a building: the current ones, or with `movedOut` only those that
// moved out; by the unit's length and unit.
QList<HouseholdEntry> buildingHouseholds(Db& db, qint64 building, bool movedOut);

// ---- receipt choice ----

// What a bill is printed on: 1 a numbered receipt type, 2 a receipt layout of the
// department, 3 a receipt layout kept in books, 4 a receipt type without numbers.
struct BillReceiptEntry {
    QString text; // "代号 名称" or "编号字 格式名称"
    QString code; // the text before its first blank: the type code books are kept under
    int kind = 0;
    bool needsBook() const { return kind == 1 || kind == 3; }
};
// Receipt types with 定额 = 0 whose name holds neither "税" nor "电子" (by code), the
// layouts kept in books, then the department's own layouts.
QList<BillReceiptEntry> billReceiptTypes(Db& db, const QString& department);
// The entry "ZPDYPJLX.INI" names (fileText: the file's text, null without a file):
// the first entry equal to its first value; -1 when none; the first entry without a file.
int defaultBillReceiptType(const QList<BillReceiptEntry>& entries, const QString& fileText);
// The note the printing panel shows for a kind.
QString receiptKindNote(int kind);
// The books of the entry (kinds 1 and 3): issued to the department and in use, then
// those shared with it; each with the type name's first word, shown after the book
// number and a blank.
struct BillBook {
    QString book;
    QString typeName;
};
QList<BillBook> billReceiptBooks(Db& db, const QString& department, const BillReceiptEntry& entry);

// ---- plain rules ----

// Two typed months "YYYYMM" in order: true when both are six digits of a year and a
// month 01..12 and the first does not sort after the second.
bool monthsInOrder(const QString& first, const QString& last);
// The merge count typed in 合并月份数: the whole months of the number the text
// begins with ("3个" 3, "2.5" 2), or 0 when that number is below 1
// ("合并月份数必须大于等于1").
int mergeCount(const QString& typed);
// The month n - 1 months after m.
int monthsAfter(int month, int n);
// The groups of months a merged making bills: from the first month, n months each,
// the last group ending at the last month. first > last gives none.
QList<QPair<int, int>> mergeGroups(int first, int last, int n);

// ---- generation ----

struct NatureSelection {
    QString office;        // 管理处 code
    QString first, last;   // YYYYMM
    QStringList items;     // fee item codes
    QStringList natures;   // house nature codes
    QList<qint64> ids;     // ZH_ID (owner mode) or ZL_ID (tenant mode)
    bool tenants = false;
};

// The first refusal of the choices, in the screen's order, or none: "请选择管理处！",
// "年月非法" (the months), the month closing (generationClosedMessage, see
// generateByNature), "请选择收费项目!", "请选择房屋性质!", "请选择住户!". Its kind tells the
// screen how to tell it.
struct GenerationRefusal {
    enum class Kind { None, Months, Closed, Other };
    Kind kind = Kind::None;
    QString text;
    bool isEmpty() const { return kind == Kind::None; }
};
GenerationRefusal generationRefusal(Db& db, const NatureSelection& s, const QDate& today);
QString generationClosedMessage(); // "该月已封帐,不能生成应收账!"

// One transaction: for every current registration of the chosen households (or the
// chosen tenants' registrations of their households), fee items and natures, every
// month of the range from the account's start of charging on, one open receivable
// unless the household already has a row of the item and month. Refused (nothing
// written) with "该月已封帐,不能生成应收账!" when the office or the signed-in
// department has closed the earlier of the first and the current month, or a later
// one. `progress` hears the count of rows to write once they are made, before the
// one insert. Returns the number of rows written.
int generateByNature(Db& db, const NatureSelection& s, const QDate& today, const QString& userNo,
                     const std::function<void(int)>& progress = {});

// ---- bills ----

struct BillRequest {
    QString first, last;
    QStringList items;
    QList<qint64> ids; // ZH_ID (owner mode) or ZL_ID (tenant mode)
    bool tenants = false;
    bool differenceOnly = false; // only rows whose ZJ_BZ is "差额"
    int merge = 0;               // months a bill merges; 0: one bill per month
};

// Makes the missing bills of the request: per household (tenant) and month, or group
// of months, the sum of its open receivables on no bill; a sum of 0 makes none. The run
// is one transaction, bill runs taking turns: the bills are written as one block, each
// marks exactly the rows it summed (still open and on no bill) and carries their sum; a
// bill whose rows changed meanwhile (another user collected one) is taken back within
// the run and left for the next one. A failure leaves no bill of the run.
// `progress` hears the count of bills made. Returns the count.
int makeBills(Db& db, const BillRequest& r, const std::function<void(int)>& progress = {});

// The office fields printed on a bill (GLC, GLCDZ, YWDH, BXDH, JKRQ, DYRQ, YHZH, KHYH).
struct PrintFields {
    QList<QPair<QString, QString>> fields;
    QString value(const QString& name) const;
};
PrintFields officePrintFields(Db& db, const QString& office, const QDate& today);

// One bill to print.
struct BillPrintRow {
    QString address; // building address, unit, "室"
    qint64 id = 0;   // HB_ID
    QString month, lastMonth;
    Decimal amount;
    QString words, name, cybh, nature, natureName;
};
// The bills of the request's households whose first month lies in the range, made
// with exactly these fee items, of the ticked natures; by address, unit and month.
QList<BillPrintRow> billsToPrint(Db& db, const BillRequest& r, const QStringList& natures);

// ---- the deletion panel ----

struct HouseholdBill {
    qint64 id = 0;
    QString months; // "YYYYMM" or "YYYYMM-YYYYMM"
    QString receiptNo, book;
};
QList<HouseholdBill> householdBills(Db& db, qint64 household);

struct BillReceivable {
    QString month, item;
    Decimal amount;
};
QList<BillReceivable> billReceivables(Db& db, qint64 bill);

enum class BatchScope { Office, Building, Household };
struct BatchDeletion {
    QString office;
    BatchScope scope = BatchScope::Household;
    qint64 key = 0; // L_ID or ZH_ID
    QString first, last;
    bool withReceivables = false;
};
// One transaction: the bills of the scope whose first month lies in the range go;
// with receivables, their uncollected receivables are deleted (their readings marked
// not billed, 单据ID kept); every other receivable of them is released. Refused with
// "年月非法" for a range that is not two months in order, and with
// "该月份范围已封帐,不能删除!" when the range's first month or a later one is closed.
// Returns the number of bills deleted.
int deleteBillsInRange(Db& db, const BatchDeletion& d);
// Whether the batch range starting at `first` reaches a closed month of the office
// (the deletion's own closing test), for the screen to tell before it asks.
bool batchRangeClosed(Db& db, const QString& office, const QString& first);
// One bill, the same way; with receivables refused with "该月已封帐,不能删除单据!"
// when the bill's first month or a later one is closed for the office.
void deleteBill(Db& db, const QString& office, qint64 bill, bool withReceivables);

} // namespace ownerbilling
