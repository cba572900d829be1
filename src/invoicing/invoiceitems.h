#pragma once
// The invoicing items of an office (税控盘收费项目设置): how each current fee item
// appears on a VAT invoice (goods code, goods name, rate in percent, taxable
// account), and the file channel's per-office settings kept beside them: the
// export numbering (设置管理处.编号字, 起始编号) and the four exchange folders of
// the office's ".Cfg" file in the program folder.
#include <QList>
#include <QString>
#include <QStringList>

#include "reference/hierarchy.h"

class Db;

namespace invoicing {

// One row of the item grid: a current fee item with the office's setting.
struct InvoiceItemRow {
    QString feeCode;     // SetupSFXM.DH
    QString feeName;     // XM
    QString displayName; // 显示名称
    QString account;     // "code name" of the taxable account, or empty
    QString goodsCode;   // SKDH
    QString goodsName;   // SKXM
    QString rate;        // 税率, percent, as typed
    qint64 id = 0;       // the office's row, 0 when none
    QString feeText() const { return feeCode + QLatin1Char(' ') + feeName; }
    // The account code: the account text before its first blank.
    QString accountCode() const { return account.section(QLatin1Char(' '), 0, 0); }
};

// Every current fee item (no 终止日期), in stored order, with its own taxable
// account shown when the chart of accounts knows it.
QList<InvoiceItemRow> currentItemRows(Db& db, const QList<HierarchyNode>& accounts);

// Puts the office's stored rows into the grid rows: goods code, name, rate and
// id of the row whose fee item matches; the account when the stored one is known
// (a stored code without a name keeps "code "). Rows of retired or unknown fee
// items are not shown. The office's columns of every row are emptied first.
void showOfficeItems(Db& db, const QString& office, QList<InvoiceItemRow>& rows);

// Why the rows cannot be saved ("第n行，…"), or empty: a row with some but not all
// of goods code, name and rate; a rate that is not a number a rate column holds.
QString checkItemRows(const QList<InvoiceItemRow>& rows);

// Saves every row with a goods code for the office, in one transaction: a row of
// (office, fee item) that exists is updated, else one is added. Throws DbError
// (a refusal for rows checkItemRows refuses).
void saveItemRows(Db& db, const QString& office, const QList<InvoiceItemRow>& rows);

// Replaces each target office's rows by the stored rows of the grid (those with
// an id), each office in a transaction of its own. No stored row: nothing is done.
void applyItemRows(Db& db, const QList<InvoiceItemRow>& rows, const QStringList& targetOffices);

// --- export numbering --------------------------------------------------------

struct ExportNumbering {
    QString prefix; // 编号字; "888" when none is set
    QString start;  // 起始编号; "1" when none is set
};
ExportNumbering readNumbering(Db& db, const QString& office);
// "【说明】导出文件的编号将从" + prefix + start as eight digits + "开始".
QString numberingExplanation(const QString& prefix, const QString& start);
// Stores the office's numbering in one transaction; the message that refuses it
// (empty box, a prefix that is not one to three digits without a leading zero, a
// prefix of another office, a start below the stored one under the same prefix),
// or empty when stored.
QString saveNumbering(Db& db, const QString& office, const QString& prefix, const QString& start);

// --- exchange folders ---------------------------------------------------------

// The folders file of an office by its name (GYD_Name): the name's first word +
// ".Cfg" in the program folder. Empty when the name is blank or its first word
// cannot be a file name.
QString folderFileName(const QString& officeName);
QString folderFilePath(const QString& officeName);
// The four folders (export, write-back, backup, manual); lines the file lacks are
// empty. False when the file cannot be read (missing).
bool readFolders(const QString& path, QStringList* folders);
// Why a folder may not be exchange folder `index` (0 export, 1 write-back, 2 backup,
// 3 manual), or empty (an empty path, no folder, passes). The channel writes into
// these folders and clears its own files out of the write-back and manual ones, so
// none may be the root, the home folder, the program folder or a folder holding it,
// nor the folder of the program's executable or one holding it; and the write-back and
// manual folders must hold no file but the channel's own.
QString exchangeFolderRefusal(int index, const QString& folder);
// Writes the four lines (GBK, CR LF) and makes each named folder that is missing
// (one level), after every folder passed exchangeFolderRefusal: the first refusal
// is returned and nothing is written. The failure in words, or empty.
QString writeFolders(const QString& path, const QStringList& folders);
// The first free name among "新建文件夹", "新建文件夹1", ... in `parent`.
QString newFolderName(const QString& parent);

} // namespace invoicing
