#pragma once
// What the deposit screen reads: the tree of the operator's buildings with their
// contracts, a contract's header and renewal chain, its open deposits, the
// collection and refund lists, the receivables a conversion may settle, and the
// receipt books and free sheets of a receipt kind. A deposit is a receivable whose
// fee item has the category "押金". Each list is read in a fixed number of statements.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "collection/depositrules.h"
#include "common/decimal.h"

class Db;

namespace collection::deposits {

struct ContractNode {
    QString contractNo;
    QString party;    // 对方单位
    QString location; // 座落
    bool overdue = false;
    QString text() const; // "合同编号 对方单位[ [已超期]]"
};
struct BuildingNode {
    qint64 id = 0;
    QString address;
    QList<ContractNode> inForce; // no termination date, whatever the type or state
    QList<ContractNode> ended;   // lease contracts with a termination date
};
// The office's buildings within the operator's range (an empty range: none), each
// with the contracts that have units in it. Overdue: the end date is today or earlier.
QList<BuildingNode> contractTree(Db& db, const QString& office, const QList<qint64>& range, const QDate& today);

struct ContractHeader {
    QString contractNo;
    QString party;
    QString location;
    QString area;
    QString amount;
    QDate start;
    QDate end;
};
std::optional<ContractHeader> contractHeader(Db& db, const QString& contractNo);
// The contracts `contractNo` renews, nearest first (stops on a missing contract and on a cycle).
QStringList predecessors(Db& db, const QString& contractNo);

// Open deposits (no collection, settlement or adjustment date) of the contract and
// of its predecessors, each once, by month and item.
QList<SourceRow> openDeposits(Db& db, const QString& contractNo, const QStringList& predecessors);
// Open receivables of the contract that are not deposits and carry no receipt
// number, oldest month first: what a conversion may settle.
QList<SourceRow> convertibleReceivables(Db& db, const QString& contractNo);

// A deposit of the status and refund lists.
struct StatusRow {
    qint64 id = 0;
    bool collected = false;
    bool refunded = false;
    QString item;
    QString account;
    QString month;
    Decimal amount;
    QDate collectedOn;
    QString method;
    QString collector;
    QString receiptNo;
    QString book;
    QString exchange; // "换票日期：yyyy/MM/dd 发票号码：n" when both are set
    QString remark;
};
// Every deposit of the contract and its predecessors that is neither settled nor
// adjusted; `collectedOnly` keeps the collected ones (the refund list). The status
// list orders by month then item, or by item then month; the refund list by month.
QList<StatusRow> depositStatus(Db& db, const QString& contractNo, const QStringList& predecessors, bool collectedOnly, bool byMonth);

// --- receipt books and sheets ---------------------------------------------------------

struct BookEntry {
    QString book;
    QString typeName;
    QString text() const { return book + QLatin1Char(' ') + typeName; }
};
// The department's books of the receipt kind, then those of each department sharing
// its books: in use (neither written off nor returned), of a type marked not
// fixed-amount (定额 0, a type without the mark left out), and of a receipt type
// whose flags 摘要, 项目, 单价 and 数量 are all 1. "税控发票": books with
// 税控 = 1; the others: books without 税控 of the category ("非税控发票" is "发票").
QList<BookEntry> receiptBooks(Db& db, const QString& department, std::optional<ReceiptKind> kind);
struct FreeSheet {
    QString number;
    qint64 id = 0;
};
// The book's sheets neither issued nor voided, by number.
QList<FreeSheet> freeSheets(Db& db, const QString& book);

} // namespace collection::deposits
