#pragma once
// Owner notices: one payment notice (收费通知单信息, by 业主编号) per owner and month
// over the owner's open receivables of the department and the chosen fee items,
// the notice search, and the receivables a notice covers (its item lines and total)
// for the drawing. Data access only: takes Db&, throws DbError.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/decimal.h"

class Db;

namespace ownerbilling {

// One listed notice.
struct OwnerNoticeRecord {
    QString owner;     // 业主编号
    QString ownerName; // search: 业主姓名; generation: left to the caller
    QString month;     // 单据年月
    QString amountDue; // 本月应收, plain
    QString total;     // 合计金额: left empty
    QString inWords;   // 大写
    QString created;   // 生成日期, the short date form
    Decimal area;      // search: the owner's holdings valid in the month
    qint64 id = 0;
};

// The notices of the owners in the month and format, by owner; a notice whose owner
// is no longer registered is not listed.
QList<OwnerNoticeRecord> searchOwnerNotices(Db& db, const QStringList& owners, const QString& month, const QString& format);

// One notice per owner (in code order) that has receivables open and on no notice
// yet, of department `deptNo`, charged in the month, of one of the items; each notice
// stored with its receivables linked in one transaction (the notices' shared step),
// so two users generating at once never put one receivable on two notices. Rows that
// cancel out give a notice of 0.
QList<OwnerNoticeRecord> generateOwnerNotices(Db& db, const QString& deptNo, const QStringList& owners, const QString& month,
                                              const QString& format, const QStringList& items, const QDate& today);

// One receivable of a notice, as the drawing reads it. Money and quantities exact;
// missing numbers 0, missing texts empty.
struct NoticeItemLine {
    QString itemCode, itemName;
    Decimal previousReading, currentReading, usage, unitPrice, amount;
    QString dateRange, feeNote, multiplier, fixedSubsidy, surchargeRate, surcharge, sharedAmount, meterKind, meterNo;
    QString spaceNo, garageNo, plateNo, permitNo;
};

struct NoticeItems {
    QList<NoticeItemLine> lines; // by fee item code; one empty line when there is none
    QString total;               // "0.00" form; empty when the notice covers nothing
};

// The receivables of a notice whose fee item is known, with their parking data, and
// the sum of all its receivables.
NoticeItems noticeItems(Db& db, qint64 noticeId);

} // namespace ownerbilling
